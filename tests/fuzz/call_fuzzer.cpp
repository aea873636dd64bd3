// Reads its input as calls on an animation and its ports, with wild numbers, wrong handles and a host that fails now
// and then. An export that answers 1 must be well-formed, and nothing may be alive at the end.
//
// The calls come from the lists in the public headers: an argument is chosen by the type and name of its parameter.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "host/ligo/accounting.h"
#include "host/ligo/atom.h"
#include "host/ligo/container.h"
#include "host/ligo/error.h"
#include "host/ligo/memory.h"
#include "host/ligo/stream.h"
#include "host/qelt/qelt.h"
#include "host/quor/quor.h"
#include "host/session/movie.h"
#include "host/session/session.h"
#include "tests/faults/alive.h"
#include "tests/faults/props.h"
#include "tests/support/scratch.h"
#include "tests/support/swf_reader.h"

namespace {

using namespace host;

/// Wild bounds ask for huge rasters, which would make runs slow without reaching new code.
constexpr uint64_t kBlockLimit = 1 << 18;

/// The outline of an outline has twice its points, so the same goes for a long chain of those.
constexpr int kMaxOutlines = 2;

// Also the highest `count` that Choose passes, since a longer dash pattern would be read past the
// end of Argument's values.
constexpr size_t kMaxDashes = 4;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Aborts rather than asserts, so that the check also holds in builds with NDEBUG, and the fuzzer
// sees a crash.
void Require(bool condition, const char* complaint) {
  if (condition) return;
  std::fprintf(stderr, "%s\n", complaint);
  std::abort();
}

/// Answers zeros once it has run out. Low bytes give tame values, so that calls mostly get past the first check.
class Input {
 public:
  explicit Input(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool empty() const { return bytes_.empty(); }
  // True for 16 of a byte's 256 values, and false once the input has run out.
  bool Rarely() { return Byte() >= 240; }

  uint8_t Byte() {
    if (empty()) return 0;
    return std::exchange(bytes_, bytes_.subspan(1)).front();
  }

  // Spends one byte, so entries past the 256th are out of reach, and an exhausted input gets the
  // first. The list must not be empty.
  template <class Choices>
  const auto& OneOf(const Choices& choices) {
    return choices[Byte() % std::size(choices)];
  }

  // A first byte below 192 gives 0 to 31, as 70 gives 6. Below 240, a second byte picks an edge:
  // 200 and then 14 gives 14 % 12 = 2, so 103. Higher ones take the next four bytes as they are.
  uint32_t Integer() {
    static constexpr uint32_t kEdges[] = {100,   102,   103,     255,       256,        32767,
                                          65534, 65535, 0x10000, INT32_MAX, 0x80000000, UINT32_MAX};
    const uint8_t kind = Byte();
    return kind < 192 ? kind % 32 : kind < 240 ? OneOf(kEdges) : Bits();
  }

  // Bytes below 128 give quarters from 0 to 31.75, and those below 192 give -0.25 down to -16: 6
  // is 1.5, and 131 is -1. Those below 240 take an edge, negated if the byte is odd. The rest take
  // four raw bytes, which can also spell denormals and unusual NaNs.
  float Number() {
    static constexpr float kEdges[] = {1e-45F, 1e-20F, 1e-5F, 0.1F, 255.999F, 3276.8F, 16384,     65536,
                                       1e6F,   4.9e7F, 1e8F,  3e9F, 1e20F,    3.4e38F, kInfinity, kNaN};
    const uint8_t kind = Byte();
    if (kind < 192) return static_cast<float>(kind < 128 ? kind : 127 - kind) / 4;
    return kind < 240 ? OneOf(kEdges) * (kind % 2 ? -1.0F : 1.0F) : std::bit_cast<float>(Bits());
  }

 private:
  uint32_t Bits() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
    return bits;
  }

  std::span<const uint8_t> bytes_;
};

/// Handles, by the name of the parameter that expects them.
using Pools = std::map<std::string_view, std::vector<Handle>>;

// A name without a pool passes through, and Pick then finds an empty one. The answer may become a
// key of the pools, which are views, so it must point to text that lasts, as literals and
// stringised parameter lists do.
std::string_view PoolOfParameter(std::string_view name) {
  if (name.ends_with("_frame")) return "frame";
  return name == "handle" ? "port" : name == "shading" ? "paint" : name;
}

// Throws for an implementation that is not listed, so a new kind of container needs an entry here
// before a call may answer it.
std::string_view PoolOfAnswer(const LigoContainer& answer) {
  static const std::map<std::string_view, std::string_view> kPools = {
      {"VantleAnimationLigoImpl", "animation"},     {"VantleFrameLigoImpl", "frame"},
      {"VantleMovieClipLigoImpl", "clip"},          {"VantleVideoStreamLigoImpl", "video"},
      {"VantleObjectLigoImpl", "object"},           {"VantleButtonLigoImpl", "button"},
      {"VantleEventSoundLigoImpl", "sound"},        {"QuorSWFNewPortLigoImpl", "port"},
      {"VantleSoundObjectLigoImpl", "sound_object"}};
  return kPools.at(answer.primary.implementation);
}

/// Takes the first parameter off a list such as "(LigoContainer* port, float x)", and answers its last word.
std::string_view TakeName(std::string_view& parameters) {
  // In the example, the first call answers "port" and leaves " float x)", and the second answers
  // "x". The delimiter is dropped too, so a parameter must be left at each call. A comma or
  // parenthesis within a type would be taken for its end.
  const std::string_view first = parameters.substr(0, parameters.find_first_of(",)"));
  parameters.remove_prefix(first.size() + 1);
  return first.substr(first.find_last_of(" (") + 1);
}

/// What outlives the runs. The module does not: each run starts it afresh, and so can be repeated alone.
struct World {
  World() {
    nox::Install();
    quor::Install();
    qelt::Install();
    SetBlockLimit(kBlockLimit);
    const test::Props props;
    // The first entry is spelt as a pair to give the list its element type, to which the braces
    // after it are converted.
    for (const auto& [name, shelf] : {std::pair("path", &props.paths),
                                      {"function", &props.functions},
                                      {"image", &props.images},
                                      {"paint", &props.paints},
                                      {"text", &props.texts},
                                      {"text_list", &props.text_lists},
                                      {"dictionary", &props.dictionaries}}) {
      for (const auto& entry : *shelf) pools[name].push_back(entry.second);
    }
    for (const char* text : {VANTLE_GROUP_BLEND_MODE, VANTLE_GROUP_FILTER_ATTRIBUTES, VANTLE_GROUP_NO_CONSOLIDATION,
                             "name", "", "<&\"\xFF/../"}) {
      atoms.push_back(NewAtom(text));
    }
    atoms.push_back(NewAtom(std::string(70000, 'n')));
    atoms.emplace_back();
    // Two bytes, none, and null. The tame one comes first, where an exhausted input finds it.
    buffers = {NewBuffer(std::array<uint8_t, 2>{7, 0}), NewBuffer(0), {}};
  }

  // Comes first, so that it is made before the font and destroyed after the handles.
  Binder binder;
  test::ScratchDirectory scratch;
  qelt::Font font = qelt::LoadFont("DejaVuSans.ttf");
  Pools pools;
  std::vector<Atom> atoms;
  std::vector<Buffer> buffers;
};

/// The storage behind one argument. This one serves the parameters that are passed by value.
template <class T>
struct Argument {
  // Stays zero where Choose sets nothing: for a void*, and for a callback that is left out.
  T value = {};
  operator T() const { return value; }
};

/// A record that is read, or a result that is written.
template <class T>
requires(std::is_scalar_v<T> || std::is_same_v<std::remove_const_t<T>, VantleMatrix> ||
         std::is_same_v<T, const VantleRect>) struct Argument<T*> {
  std::array<std::remove_const_t<T>, kMaxDashes> values = {};
  bool is_null = false;
  operator T*() { return is_null ? nullptr : values.data(); }
};

// Plays one input. The handles that calls answer go into the pools, from which later calls take
// their arguments. The symbol context holds `this`, so a Run must stay where it was built.
class Run {
 public:
  // Members are initialised in the order of their declaration, so the first byte decides
  // clears_errors_, the second mixes_animations_, and the next ones go to the movie: 0, 0, 10
  // clears errors, keeps animations apart and makes the movie with 10.
  Run(const World& world, std::span<const uint8_t> bytes)
      : world_(world), input_(bytes), movie_(20, 20, input_.Integer()), pools_(world.pools) {
    const Handle context = Handle::Adopt(Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(
        this, nullptr, [](void* run, LigoContainer* clip, uint32_t, uint32_t* use_name) {
          return static_cast<Run*>(run)->NameSymbol(clip, *use_name);
        }));
    // The null handle counts as the newest, so Pick answers null for an even byte below 240, and
    // the context for an odd one.
    pools_["symbol_context"] = {context, {}};
    pools_["stream"] = {NewBufferStream(NewBuffer(40))};
    const Handle frame = movie_.NewFrame();
    for (LigoContainer* handle : std::array<LigoContainer*, 2>{movie_, frame}) Keep(Handle::Retain(handle));
    Keep(Handle::Retain(movie_.OpenPort(frame, nullptr, context)));
  }

  // Ends because choosing an action takes at least one byte. A call that outlasts the input gets
  // zeros for the rest.
  void Play() {
    static const std::vector<Action> kActions = ListActions();
    while (!input_.empty()) {
      const auto [name, act] = input_.OneOf(kActions);
      // A skipped action takes no arguments, so the byte after it chooses the next action.
      if (name == std::string_view("QuorGStatePortStrokePathProc") && ++outlines_ > kMaxOutlines) continue;
      if (kTrace) std::fprintf(stderr, "%s\n", name);
      act(*this);
      if (clears_errors_) {
        for (const Handle& port : pools_["port"]) Procs<QuorVantleInterface>().SetLigoError(port, nullptr);
      }
    }
    while (!pools_["port"].empty()) ReleasePort();
    // The ports are released while a fault may still be armed, so that this can fail too. The last
    // export then runs without one, and none is left for the next run.
    DisarmFaults();
    Export();
  }

 private:
  using Action = std::pair<const char*, void (*)(Run&)>;

  /// Set VANTLE_FUZZ_TRACE to see which calls an input stands for.
  static inline const bool kTrace = std::getenv("VANTLE_FUZZ_TRACE") != nullptr;

  template <class Interface>
  static const Interface& Procs() {
    // Kept over all later runs, so these pointers must stay good when the module is terminated and
    // started again.
    static const Interface procs = Fetch<Interface>();
    return procs;
  }

  static std::vector<Action> ListActions() {
    std::vector<Action> actions = {
        {"export", [](Run& run) { run.Export(); }},
        {"release a port", [](Run& run) { run.ReleasePort(); }},
        {"fail an allocation", [](Run& run) { FailAllocation(run.input_.Byte()); }},
        {"fail a call", [](Run& run) { FailCall(run.input_.Byte()); }},
    };
// The parameter list serves only as text, from which Call takes the names. The types come from the
// proc's own signature.
#define ADD_PROC(result, method, proc_name, parameters) \
  actions.emplace_back(#proc_name, [](Run& run) { run.Call(Procs<Interface>().method, #parameters); });
// The braces give each list an Interface of its own, which ADD_PROC refers to.
#define ADD_INTERFACE(name, list) \
  {                               \
    using Interface = name;       \
    list(ADD_PROC, _)             \
  }
    ADD_INTERFACE(QuorSWFNewPortInterface, QUOR_SWF_NEW_PORT_PROCS)
    ADD_INTERFACE(QuorVantleInterface, QUOR_PORT_PROCS)
    ADD_INTERFACE(QuorSWFGStatePortInterface, QUOR_SWF_GSTATE_PORT_PROCS)
    ADD_INTERFACE(VantleAnimationInterface, VANTLE_ANIMATION_PROCS)
    ADD_INTERFACE(VantleFrameInterface, VANTLE_FRAME_PROCS)
    ADD_INTERFACE(VantleMovieClipInterface, VANTLE_MOVIE_CLIP_PROCS)
    ADD_INTERFACE(VantleVideoStreamInterface, VANTLE_VIDEO_STREAM_PROCS)
    ADD_INTERFACE(VantleObjectInterface, VANTLE_OBJECT_PROCS)
    ADD_INTERFACE(VantleButtonInterface, VANTLE_BUTTON_PROCS)
    ADD_INTERFACE(VantleEventSoundInterface, VANTLE_EVENT_SOUND_PROCS)
    ADD_INTERFACE(VantleSoundObjectInterface, VANTLE_SOUND_OBJECT_PROCS)
#undef ADD_INTERFACE
#undef ADD_PROC
    Require(actions.size() < 256, "one byte no longer reaches every action");

    // The byte's other values go to what has the most ground to cover.
    constexpr std::array<Action, 4> kFavourites = {{
        {"draw", [](Run& run) { run.Draw(); }},
        {"draw", [](Run& run) { run.Draw(); }},
        {"group", [](Run& run) { run.StartOrEndGroup(); }},
        {"make", [](Run& run) { run.MakeProp(); }},
    }};
    while (actions.size() < 256) actions.push_back(kFavourites[actions.size() % kFavourites.size()]);
    // With exactly 256 entries, each byte stands for one action. A new proc shifts those after it,
    // and so changes what saved inputs mean.
    return actions;
  }

  template <class Answer, class... Parameters>
  void Call(Answer (*proc)(Parameters...), [[maybe_unused]] std::string_view parameters) {
    // Holds what the pointers among the arguments point to, until the proc has returned.
    std::tuple<Argument<Parameters>...> arguments;
    // A fold over the comma runs from left to right, which keeps the names in step with the
    // parameters and the bytes in a fixed order.
    std::apply([&](auto&... argument) { (Choose(argument, TakeName(parameters)), ...); }, arguments);
    if constexpr (std::is_same_v<Answer, LigoContainer*>) {
      Keep(Handle::Adopt(std::apply(proc, arguments)));
    } else if constexpr (std::is_same_v<Answer, LigoError*> || std::is_same_v<Answer, LigoSharedBuff*>) {
      // The temporary owner releases the answer at once, which would otherwise count as still
      // alive.
      Owned<std::remove_pointer_t<Answer>>::Adopt(std::apply(proc, arguments));
    } else {
      std::apply(proc, arguments);
    }
  }

  // The type selects the branch at compile time, and the name only refines it. Pointers to the
  // host's own types must be caught before the last branch, which needs the is_null that just the
  // specialised Argument has.
  template <class T>
  void Choose(Argument<T>& argument, std::string_view name) {
    if constexpr (std::is_floating_point_v<T>) {
      argument.value = input_.Number();
      if (kTrace) std::fprintf(stderr, "  %g\n", argument.value);
    } else if constexpr (std::is_integral_v<T>) {
      argument.value = static_cast<T>(name == "count" ? input_.Byte() % (kMaxDashes + 1) : input_.Integer());
      if (kTrace) std::fprintf(stderr, "  %lld\n", static_cast<long long>(argument.value));
    } else if constexpr (std::is_same_v<T, LigoContainer*>) {
      argument.value = Pick(PoolOfParameter(name));
    } else if constexpr (std::is_same_v<T, LigoStringAtom*>) {
      // The package path is fixed, so that exports land in the scratch directory and not wherever
      // a wild atom points.
      argument.value = name == "package_path" ? package_path_ : input_.OneOf(world_.atoms);
    } else if constexpr (std::is_same_v<T, LigoSharedBuff*>) {
      argument.value = input_.OneOf(world_.buffers);
    } else if constexpr (std::is_same_v<T, LigoError*>) {
      // Detach gives up the reference, so the proc that gets the error has to release it.
      argument.value = input_.Rarely() ? NewError("the host's own").Detach() : nullptr;
    } else if constexpr (std::is_function_v<std::remove_pointer_t<T>>) {
      if (!input_.Rarely()) argument.value = [](auto...) {};
    } else if constexpr (!std::is_same_v<T, void*>) {
      // The numbers below are read even for a null pointer, so this choice does not shift the
      // bytes that follow.
      argument.is_null = input_.Rarely();
      if constexpr (std::is_same_v<T, const float*>) argument.values = Numbers<std::array<float, kMaxDashes>>();
      if constexpr (std::is_same_v<T, const VantleMatrix*>) argument.values[0] = Numbers<VantleMatrix>();
      if constexpr (std::is_same_v<T, const VantleRect*>) argument.values[0] = Numbers<VantleRect>();
    }
  }

  // Fits only records made of floats alone, as the bits are copied over whole.
  template <class Record>
  Record Numbers() {
    std::array<float, sizeof(Record) / sizeof(float)> numbers;
    for (float& number : numbers) {
      number = input_.Number();
      if (kTrace) std::fprintf(stderr, "  %g\n", number);
    }
    return std::bit_cast<Record>(numbers);
  }

  /// Mostly a handle of the right kind, counting from the newest; sometimes one of any kind, or null.
  LigoContainer* Pick(std::string_view kind) {
    const uint8_t choice = input_.Byte();
    if (choice == 255) return nullptr;
    if (choice >= 240) kind = std::next(pools_.begin(), input_.Byte() % std::ssize(pools_))->first;
    const std::vector<Handle>& pool = pools_[kind];
    if (pool.empty()) return nullptr;
    // With three handles, a choice of 0 gives index 2, the newest, and 4 gives 3 - 1 - 4 % 3 = 1.
    const size_t index = pool.size() - 1 - choice % pool.size();
    if (kTrace) std::fprintf(stderr, "  %s %zu\n", std::string(kind).c_str(), index);
    return pool[index];
  }

  void Keep(Handle handle) {
    if (!handle) return;
    const std::string_view kind = PoolOfAnswer(*handle.get());
    // Another animation is dropped here, and so released, unless the run mixes them. Handles
    // already in the pools stay put while a call runs, so the bare pointers from Pick remain valid
    // even if NameSymbol adds a clip.
    if (kind != "animation" || handle.get() == movie_ || mixes_animations_) pools_[kind].push_back(std::move(handle));
  }

  // Called by the module in the middle of a call, so it takes its bytes after that call's
  // arguments. The clip is retained to outlast the callback, and the atom is detached from a copy,
  // which leaves the world's own reference alone.
  LigoStringAtom* NameSymbol(LigoContainer* clip, uint32_t& use_name) {
    Keep(Handle::Retain(clip));
    use_name = input_.Byte() % 2;
    return Atom(input_.OneOf(world_.atoms)).Detach();
  }

  /// Sets a paint and uses it, which the fuzzer would be slow to put together.
  void Draw() {
    const auto& procs = Procs<QuorVantleInterface>();
    LigoContainer* port = Pick("port");
    procs.SetColorServer(port, Pick("paint"), nullptr, 0);
    // The low two bits choose the call and the rest are flags: 10 shows text with flags 2.
    const uint8_t choice = input_.Byte();
    const uint32_t flags = choice / 4;
    switch (choice % 4) {
      case 0: procs.FillPath(port, Pick("path")); break;
      case 1: procs.StrokePath(port, Pick("path")); break;
      case 2: procs.ShowNoList(port, Pick("text"), flags, nullptr); break;
      default: procs.Image(port, Pick("image"), nullptr, flags); break;
    }
  }

  void StartOrEndGroup() {
    const auto& procs = Procs<QuorVantleInterface>();
    LigoContainer* port = Pick("port");
    // An odd byte ends a group, and an even one starts it with bits 1 and 2 as its flags. Nothing
    // balances the two, so an end may come without a start.
    const uint8_t choice = input_.Byte();
    constexpr VantleRect kBounds = {0, 0, 9, 9};
    choice & 1 ? procs.EndTransparencyGroup(port)
               : procs.StartTransparencyGroup(port, &kBounds, nullptr, choice & 2, choice & 4);
  }

  /// A host object with wild numbers in it.
  void MakeProp() {
    const auto add = [&](std::string_view kind, Handle prop) { pools_[kind].push_back(std::move(prop)); };
    const auto n = Numbers<std::array<float, 6>>();
    const VantleMatrix matrix = input_.Byte() % 2 ? Numbers<VantleMatrix>() : quor::kIdentity;
    // The middle stop may fall outside the others: n[4] = 4 puts it at 0.5, but 12 puts it at 1.5,
    // past the last.
    const auto ramp = [&] { return quor::Stops({{0, {1, 0, 0}}, {n[4] / 8, {n[5], 1, 0}}, {1, {0, 0, 1}}}); };
    try {
      switch (input_.Byte() % 8) {
        case 0: return add("paint", quor::Rgba(n[0], n[1], n[2], n[3]));
        case 1: return add("paint", quor::AxialShading({n[0], n[1]}, {n[2], n[3]}, ramp(), {.matrix = matrix}));
        case 2: return add("paint", quor::RadialShading({n[0], n[1], n[2]}, {0, 0, 1}, ramp(), {.matrix = matrix}));
        case 3: return add("paint", quor::ImagePaint(Handle::Retain(Pick("image")), matrix));
        case 4:
          return add("path", quor::PathBuilder().MoveTo(1, 1).CurveTo(n[0], n[1], n[2], n[3], n[4], n[5]).Build());
        case 5: return add("dictionary", quor::BlendModeDictionary(n[0]));
        case 6: {
          const QeltGlyphRecord first = {input_.Byte(), 0, n[0], n[1]};
          const QeltGlyphRecord second = {static_cast<uint16_t>(input_.Integer()), 0, n[2], n[3]};
          return add("text",
                     qelt::RawText(world_.font, {.records = {first, second}, .matrix = matrix, .vertical = n[4] > 1}));
        }
        default: {
          // Braced lists are evaluated from left to right, so the bytes reach the same fields with
          // any compiler.
          const auto edge = [&] { return static_cast<int32_t>(input_.Integer()); };
          // There are at most 255 bytes of pixels, whatever the bounds and the width ask for.
          return add("image", quor::Image({.space = n[2] > 1 ? quor::RgbaSpace() : quor::IndexedSpace({1, 2, 3}),
                                           .bounds = {edge(), edge(), edge(), edge()},
                                           .bits_per_pixel = input_.Byte() % 2 == 0 ? 0U : 1U,
                                           .pixels = std::vector<uint8_t>(input_.Byte(), 200),
                                           .byte_width = input_.Integer(),
                                           .decode = {{n[0], n[1]}}}));
        }
      }
    } catch (const std::exception&) {
      // The host would not make it, so the module never meets it.
    }
  }

  void ReleasePort() {
    std::vector<Handle>& ports = pools_["port"];
    if (ports.empty()) return;
    // Released on return, after the pool has let go of it, so that a callback during the release
    // finds the pool in order.
    const Handle last = std::move(ports.back());
    ports.pop_back();
  }

  void Export() {
    const Handle stream = NewMemoryStream();
    // Text in the font of another animation is the host's own mistake, which no reader can get past.
    if (movie_.Export2(stream, input_.Byte() % 2) && !mixes_animations_) test::swf::Read(ContentsOf(stream));
  }

  const World& world_;
  // Must precede the members whose initialisers read from it.
  Input input_;
  bool clears_errors_ = !input_.Rarely();  // A port that holds one does little.
  bool mixes_animations_ = input_.Rarely();
  int outlines_ = 0;
  Atom package_path_ = NewAtom(world_.scratch.Path("package.zip"));
  Movie movie_;
  // Last, so that its handles are released before the movie.
  Pools pools_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made before the count below, so that what it holds is in both counts.
  static const World world;
  const auto before = test::CountAlive();
  Require(VantleInitialize(Acquire), "the module did not start");
  // The temporary dies with this statement, which releases its handles before the module ends and
  // the count is taken.
  Run(world, {data, size}).Play();
  VantleTerminate();
  TakeReports();
  Require(test::CountAlive() == before, "something of the host's is still alive");
  return 0;
}
