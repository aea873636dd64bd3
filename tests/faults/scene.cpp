/*
 * Provides the steps that lead the module through its interfaces, and the Stage on which they act.
 * A Stage makes an animation, a frame and a symbol context, then opens a port on them as its
 * canvas. Steps on the animation's interfaces pass their calls to the stage's Insist, while
 * drawing steps mostly call the canvas directly, where errors wait in the port until Clear or
 * TakeError fetches them. Listen does the same for the binder's reports, and both record a failure
 * in one flag. Steps builds the list on first use and then hands out the same one.
 */
#include "tests/faults/scene.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <memory>

#include "host/ligo/atom.h"
#include "host/ligo/memory.h"
#include "host/nox/nox.h"

// Hands the call over as a lambda and yields its answer. It needs a variable named stage in scope.
// Arguments are evaluated inside the lambda, so an atom written in the call is made only when the
// lambda runs.
#define INSIST(call) stage.Insist([&] { return call; })

namespace test {
namespace {

using namespace host;

// Moves by 2 and 3 without scaling, and serves wherever a step needs some matrix.
constexpr VantleMatrix kShift = {1, 0, 0, 1, 2, 3};
constexpr VantleRect kSmallBounds = {0, 0, 4, 4};

/// Client data for the module to destroy. The leak checker sees to it that it does so once.
void* NewClient() { return std::make_unique<int>().release(); }
// Deletes as an int, to match the make_unique in NewClient; another type there would need a change
// here.
void DestroyClient(void* client) { std::default_delete<int>()(static_cast<int*>(client)); }

Handle NewSymbolContext() {
  return Handle::Adopt(Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(
      NewClient(), DestroyClient, [](void*, LigoContainer*, uint32_t, uint32_t* use_name) {
        *use_name = 1;
        // Longer than the buffer that common std::string implementations hold inline, so copying
        // it allocates and gives a fault one more place to strike. Detach passes the reference on
        // to the caller.
        return NewAtom("a name too long to fit inside a string").Detach();
      }));
}

// ---- The animation's own interfaces ----

void Settings(Stage& stage) {
  const Animation& movie = stage.movie;
  INSIST(movie.SetBackgroundColor(1, 1, 0));
  INSIST(movie.SetCubicCurveTolerance(2));
  INSIST(movie.SetFrameRate(12));
  INSIST(movie.SetNetworkAccess(1));
  INSIST(movie.SetRasterCompression(kVantleRasterAutomatic));
  INSIST(movie.SetJPEGQuality(50));
  INSIST(movie.EnableAS3Support());
  INSIST(movie.GetSwfVersion());
  INSIST(movie.GetFrameCount());
  INSIST(movie.GetFrame(0));
  INSIST(Buffer::Adopt(Fetch<VantleAnimationInterface>().GetLumbra(kVantleKernelExclusion)));
}

// Gives the clip a single frame and ends its definition, so it is ready to be placed. Answering
// the clip lets callers wrap the call that creates it.
MovieClip DefineClip(Stage& stage, const MovieClip& clip) {
  INSIST(clip.BeginDefinition());
  INSIST(clip.NewFrame());
  INSIST(clip.EndDefinition());
  return clip;
}

void Timeline(Stage& stage) {
  // Made through the frame, whereas Buttons makes its clip through the movie, so both ways are
  // covered.
  const MovieClip clip = DefineClip(stage, INSIST(stage.frame.NewMovieClip()));
  const DisplayObject object = INSIST(clip.NewObject());
  INSIST(object.SetDepth(1000));
  INSIST(object.Scale(2, 2));
  INSIST(object.Rotate(1));
  INSIST(object.Skew(1, 1));
  INSIST(object.Translate(3, 4));
  INSIST(object.SetName(NewAtom("a name too long to fit inside a string")));
  INSIST(stage.frame.Show(object));
  // Update and Remove concern an object that is already on display, so they come in a frame after
  // the one that first showed it.
  const Frame next = INSIST(stage.movie.NewFrame());
  INSIST(object.SetMatrix(&kShift));
  INSIST(next.Update(object));
  INSIST(next.Remove(object));
  // Shows the object again after its removal, so that the same object is placed twice in its life.
  INSIST(next.Show(object));
  INSIST(next.AddSymbol(object, NewAtom("Clip")));
  const uint32_t id = INSIST(clip.GetID());
  INSIST(stage.movie.AddExportAsset(NewAtom("clip"), id));
}

void Buttons(Stage& stage) {
  const MovieClip clip = DefineClip(stage, INSIST(stage.movie.NewMovieClip()));
  // One button comes from the movie and one from the frame, and both go through the same
  // definition. The finished clip serves as all three of their states.
  for (const Button button : {INSIST(stage.movie.NewButton()), INSIST(stage.frame.NewButton())}) {
    INSIST(button.BeginDefinition());
    INSIST(button.SetUpMovie(clip));
    INSIST(button.SetOverMovie(clip));
    INSIST(button.SetDownMovie(clip));
    INSIST(button.SetHitArea(stage.movie, 0, 0, 5, 5));
    INSIST(button.EndDefinition());
    INSIST(button.NewObject());
  }
}

void Media(Stage& stage) {
  const EventSound sound = INSIST(stage.movie.NewEventSound());
  INSIST(sound.BeginDefinition());
  INSIST(sound.SetSoundData(NewBuffer(std::array<uint8_t, 2>{1, 2})));
  INSIST(sound.SetSampleCount(2));
  // The braced list works because the four setters have one type. Each gets the value 1.
  for (const auto& set : {sound.SetSoundFormat, sound.SetSoundRate, sound.SetSoundSize, sound.SetSoundType}) {
    INSIST(set(1));
  }
  INSIST(sound.EndDefinition());
  const SoundObject sound_object = INSIST(sound.NewSoundObject());
  INSIST(stage.frame.StartSound(sound_object));
  // The ID changes while the object is in use, between the start and the stop.
  INSIST(sound_object.SetSoundId(7));
  INSIST(stage.frame.StopSound(sound_object));

  const VideoStream video = INSIST(stage.movie.NewVideoStream());
  INSIST(video.BeginDefinition());
  INSIST(video.SetDimensions(4, 3));
  INSIST(video.EndDefinition());
  INSIST(video.NewObject());
}

void Scripts(Stage& stage) {
  // The same two bytes are passed as actions, as ABC and as binary data, so the calls that add
  // them must not depend on content made for each.
  const Buffer stop = NewBuffer(std::array<uint8_t, 2>{7, 0});
  INSIST(stage.frame.PlayMovie(NewAtom("video"), NewAtom("film.flv")));
  const Frame next = INSIST(stage.movie.NewFrame());
  INSIST(next.AddAction(stop, 0, nullptr));
  INSIST(next.AddAction(stop, 1, NewAtom("Init")));
  INSIST(next.AddABC(stop));
  INSIST(next.AddBinaryData(stop, NewAtom("Data")));
}

void Errors(Stage& stage) {
  // Does nothing, and is handed over twice, for warnings and for fatal errors.
  const auto hear = [](void*, LigoContainer*, LigoContainer*) {};
  const Handle observer =
      INSIST(Handle::Adopt(Fetch<NewQuorVantleErrorObserverInterface>().NewExternalQuorVantleErrorObserver(
          NewClient(), DestroyClient, hear, hear)));
  // Gives the same answer for whatever condition it is asked about.
  const auto resolve = [](void*, LigoContainer*, LigoContainer*) -> uint32_t { return kVantleResolveWarning; };
  const Handle resolver =
      INSIST(Handle::Adopt(Fetch<NewQuorVantleErrorResolverInterface>().NewExternalQuorVantleErrorResolver(
          NewClient(), DestroyClient, resolve)));
  const Strategist strategist =
      INSIST(Handle::Adopt(Fetch<QuorVantleErrorStrategistInterface>().NewQuorVantleErrorStrategist(resolver)));
  INSIST(strategist.AttachObserver(observer));
  INSIST(strategist.AddWarningConditions(nox::Array({nox::String("mild")})));
  INSIST(strategist.AddErrorConditions(nox::Array({nox::String("grave")})));
  INSIST(strategist.GetWarningConditions());
  INSIST(strategist.GetErrorConditions());
  // The first is on the warning list, the last on the error list and "new" on neither, so each way
  // of judging a condition is taken.
  for (const char* condition : {"mild", "new", "grave"}) {
    INSIST(strategist.Error(nox::String(condition), 1, nox::Number(1)));
  }
  INSIST(strategist.RemoveObserver(observer));
}

// ---- Drawing ----

void Fill(const Stage& stage, const char* paint, const char* path = "square") {
  // A name missing from the shelf throws from at, so a typing error can't pass as an empty handle.
  stage.canvas->Paint(stage.props.paths.at(path), stage.props.paints.at(paint));
}

void Stroke(const Stage& stage, const char* path = "line") { stage.canvas->StrokePath(stage.props.paths.at(path)); }
void Clip(const Stage& stage, const char* path) { stage.canvas->ClipPath(stage.props.paths.at(path)); }

void Show(const Stage& stage, const char* text, uint32_t flags = kQuorTextFill) {
  stage.canvas->ShowNoList(stage.props.texts.at(text), flags, &kShift);
}

template <class Content>
void Group(const Stage& stage, bool knockout, Content content) {
  // The content runs between the two ends, so groups started inside it are closed before this one,
  // as KnockoutGroup needs.
  stage.canvas->StartTransparencyGroup(&kSmallBounds, nullptr, 1, knockout);
  content();
  stage.canvas->EndTransparencyGroup();
}

template <class Content>
void NamedGroup(const Stage& stage, const char* name, const char* dictionary, Content content) {
  stage.canvas->BeginGroup(NewAtom(name), stage.props.dictionaries.at(dictionary));
  content();
  stage.canvas->EndGroup(NewAtom(name));
}

void Paths(Stage& stage) {
  const Canvas& canvas = *stage.canvas;
  canvas.Translate(1, 1);
  canvas.Rotate(10);
  canvas.Scale(2, 2);
  canvas.Concat(&kShift);
  canvas.Rect(0, 0, 3, 3);
  canvas.EOClip();
  // Drops the rectangle used for clipping, which would otherwise be part of the path that is
  // filled at the end.
  canvas.NewPath();
  canvas.MoveTo(0, 0);
  canvas.LineTo(4, 0);
  canvas.CurveTo(4, 1, 4, 2, 3, 3);
  canvas.CurveToV(1, 3, 0, 2);
  canvas.ClosePath();
  // Changes the matrix between building the path and using it, so the points were given under
  // another scale than the one in force for the stroke and the fill.
  canvas.Scale(1, 2);
  canvas.state.IteratePathSegs(nullptr, nullptr, nullptr, nullptr, nullptr);
  canvas.state.StrokePath();
  canvas.state.SimplifyPath();
  canvas.EOFill();
}

void State(Stage& stage) {
  const Canvas& canvas = *stage.canvas;
  const auto& function = stage.props.functions.at("transfer");
  canvas.SetColorConvertOptions(stage.props.dictionaries.at("blend"));
  canvas.SetUnderColorRemoval(function);
  canvas.SetBlackGeneration(function);
  canvas.Set(NewAtom("key"), &stage, nullptr, nullptr);
  void* value = nullptr;
  Fetch<QuorVantleInterface>().Get(&value, canvas, NewAtom("key"));
  // Borrows tx, which is 2, as an array of one dash length. The count of 1 matters, since a larger
  // one would read on into what follows.
  canvas.SetLineDash(0, 1, &kShift.tx);
  LigoContainer* paint = nullptr;
  canvas.state.GetColorServer(&paint, nullptr, nullptr);
  canvas.state.GetVarnMatrix();
  INSIST(canvas.state.IsGStatePort());
  const uint16_t depth = INSIST(canvas.timeline.GetCurrentDepth());
  // Counts from where the port stands instead of naming a fixed depth, since earlier drawing may
  // have used some already.
  INSIST(canvas.timeline.SetCurrentDepth(depth + 5));
}

void Batch(Stage& stage) {
  // The first two fills differ in their path only; then the clip, the paint and the kind of
  // drawing change in turn. The last fill sits in a group that asks not to be consolidated.
  Fill(stage, "red");
  Fill(stage, "red", "ring");
  Clip(stage, "all");
  Fill(stage, "cmyk", "circle");
  stage.canvas->SetPen(1);
  Stroke(stage, "circle");
  NamedGroup(stage, VANTLE_GROUP_NO_CONSOLIDATION, "empty", [&] { Fill(stage, "translucent"); });
}

void Strokes(Stage& stage) {
  stage.canvas->SetPen(2);
  Stroke(stage);
  Stroke(stage, "dashed");
  // The first two strokes used whatever paint was current; the third gets a new paint, clip and
  // pen.
  stage.canvas->SetPaint(stage.props.paints.at("process"));
  Clip(stage, "square");
  stage.canvas->SetPen(2, kQuorSquareCap, kQuorBevelJoin);
  Stroke(stage);
}

void ClippedText(Stage& stage) {
  // The slanted text becomes the clip through which the plain text is then shown.
  stage.canvas->TextClipNoList(stage.props.texts.at("slanted"), 0, nullptr);
  Show(stage, "plain");
}

void OutlinedText(Stage& stage) {
  Show(stage, "vertical", kQuorTextStroke);
  stage.canvas->SetPaint(stage.props.paints.at("process"));
  stage.canvas->Show(stage.props.text_lists.at("two"), kQuorTextFill, nullptr);
}

void TextAsShapes(Stage& stage) {
  INSIST(stage.movie.SetExportFlags(kVantleExportTextAsShapes | kVantleExportPostScriptPaths));
  Show(stage, "plain");
  // The flags belong to the movie and not to this drawing, so leaving them set would alter what
  // comes after.
  INSIST(stage.movie.SetExportFlags(0));
}

void Blending(Stage& stage) {
  // Blending is asked for in both ways: by a named group's dictionary, and then by the port's own
  // mode.
  NamedGroup(stage, VANTLE_GROUP_BLEND_MODE, "blend", [&] { Fill(stage, "red"); });
  stage.canvas->SetBlendingMode(kQuorBlendHue);
  Fill(stage, "red");
}

void Filter(Stage& stage) {
  NamedGroup(stage, VANTLE_GROUP_FILTER_ATTRIBUTES, "filter", [&] { Fill(stage, "red"); });
}

void PlainGroup(Stage& stage) {
  Clip(stage, "square");
  // The clip, alpha and blend mode are set before the group opens, so they apply to the group as a
  // whole.
  stage.canvas->SetAlpha(0.5F, 0);
  stage.canvas->SetBlendingMode(kQuorBlendColor);
  Group(stage, false, [&] {
    INSIST(stage.canvas->timeline.GetCurrentFrame());
    Fill(stage, "red");
  });
  // Nothing is drawn in this one, so closing a group without content is covered too.
  Group(stage, false, [] {});
}

void KnockoutGroup(Stage& stage) {
  Group(stage, true, [&] {
    // Both inner groups cover the same square. In a knockout group the later one replaces the
    // earlier instead of blending with it, which shows because the second is translucent.
    for (const char* paint : {"red", "translucent"}) Group(stage, false, [&] { Fill(stage, paint); });
  });
}

void MaskedGroup(Stage& stage) {
  stage.canvas->SetPaint(stage.props.paints.at("soft mask"));
  Group(stage, false, [&] { Fill(stage, "red"); });
}

void MaskedFill(Stage& stage) {
  stage.canvas->SetAlphaServer(stage.props.paints.at("luminance"), &kShift, 0);
  Fill(stage, "red");
  // Limits the mask to the one fill; otherwise it would stay on the shared canvas.
  stage.canvas->RemoveAlphaServer();
}

/// Releasing a port ends its groups and places what is pending.
void AbandonedPort(Stage& stage) {
  const Canvas canvas = stage.OpenPort();
  // Far from the fixed depths of other steps, which are 1000 in Timeline and 3000 in OldVersions.
  INSIST(canvas.timeline.SetCurrentDepth(2000));
  // Left open on purpose, so that the port's release finds a group to end.
  canvas.StartTransparencyGroup(&kSmallBounds, nullptr, 0, 0);
  canvas.FillPath(stage.props.paths.at("square"));
  // The port goes away at the end of this function, so its error has to be fetched before that.
  stage.Clear(canvas);
}

/// Ports of the oldest kinds, whose characters go into the animation's dictionary.
void OldVersions(Stage& stage) {
  const auto factory = Fetch<QuorSWFNewPortInterface>();
  const Frame frame = INSIST(stage.movie.NewFrame());
  // Set before the port is opened, so that the port is made and used under the old version.
  INSIST(stage.movie.SetSwfVersion(2));
  INSIST(stage.movie.SetExportFlags(kVantleExportPlainShapes));
  INSIST(stage.movie.SetPreserveGradientsAsNative(0));
  const Canvas canvas(INSIST(Handle::Adopt(factory.NewPort(9, 9, kVantleVersionCodeSwf7A, frame, frame, stage.movie))));
  INSIST(canvas.timeline.SetCurrentDepth(3000));
  canvas.FillText(stage.props.texts.at("plain"));
  canvas.Paint(stage.props.paths.at("square"), stage.props.paints.at("axial"));
  stage.Clear(canvas);
  // These settings belong to the movie, which the stage's own canvas shares, so each one that was
  // changed above is set again.
  INSIST(stage.movie.SetPreserveGradientsAsNative(1));
  INSIST(stage.movie.SetExportFlags(0));
  INSIST(stage.movie.SetSwfVersion(Stage::kVersion));
}

/// The host's mistakes, whose reporting can fail as well.
void Mistakes(Stage& stage) {
  // Each error is taken before the next mistake, so every check sees the message of its own call.
  stage.canvas->SetPaint(stage.props.paints.at("unknown"));
  EXPECT_NE(stage.canvas->TakeError(), "");
  // This step gives no MoveTo first, and a line needs a point to start from.
  stage.canvas->LineTo(1, 1);
  EXPECT_NE(stage.canvas->TakeError(), "");
  // No group has been opened in this step, so there is none to end.
  stage.canvas->EndTransparencyGroup();
  EXPECT_NE(stage.canvas->TakeError(), "");
}

/// "one bit" becomes "OneBit".
std::string Capitalised(std::string words) {
  // The first turn raises the first letter and erases nothing. Each later one erases the space it
  // found and raises the letter that moves into its place: in "one bit" that is position 3. The
  // words must not begin with a space, since position 0 is never erased and the loop would not
  // end.
  for (size_t at = 0; at != std::string::npos; at = words.find(' ')) {
    if (at != 0) words.erase(at, 1);
    words[at] = static_cast<char>(std::toupper(words[at]));
  }
  return words;
}

std::vector<Step> ListSteps() {
  // The macros take the label and the function from one identifier, so the two can't drift apart.
  // The steps marked true do not draw on the stage's canvas.
  std::vector<Step> steps = {
#define STEP(name) {#name, name}
#define INSISTING_STEP(name) \
  { #name, name, true }
      INSISTING_STEP(Settings),
      INSISTING_STEP(Timeline),
      INSISTING_STEP(Buttons),
      INSISTING_STEP(Media),
      INSISTING_STEP(Scripts),
      INSISTING_STEP(Errors),
      STEP(Paths),
      STEP(State),
      STEP(Batch),
      STEP(Strokes),
      STEP(ClippedText),
      STEP(OutlinedText),
      STEP(TextAsShapes),
      STEP(Blending),
      STEP(Filter),
      STEP(PlainGroup),
      STEP(KnockoutGroup),
      STEP(MaskedGroup),
      STEP(MaskedFill),
      STEP(AbandonedPort),
      STEP(OldVersions),
      STEP(Mistakes),
#undef INSISTING_STEP
#undef STEP
  };
  for (const char* paint : {"separation", "composite", "axial", "sampled", "focal", "unextended", "pattern", "image"}) {
    // The lambda copies the pointer, since a reference to the loop variable would dangle once the
    // loop moves on. What it points to is a literal and lives as long as the program.
    steps.push_back({Capitalised(paint) + "Fill", [=](Stage& stage) { Fill(stage, paint); }});
  }
  for (const char* text : {"marked", "vertical", "composite", "vertical composite", "nameless"}) {
    // The key gives the label as well, so "vertical composite" makes the step
    // VerticalCompositeText.
    steps.push_back({Capitalised(text) + "Text", [=](Stage& stage) { Show(stage, text); }});
  }
  const auto add_image = [&](const char* image, uint32_t flags) {
    steps.push_back({Capitalised(image) + "Image",
                     [=](Stage& stage) { stage.canvas->Image(stage.props.images.at(image), &kShift, flags); }});
  };
  // "mapped" is left out of this list, but the "image" paint above draws with it.
  for (const char* image : {"translucent", "one colour", "direct", "photograph", "jpeg", "translucent jpeg", "indexed",
                            "grey", "keyed", "tiled", "virtual"}) {
    add_image(image, 0);
  }
  // The one-bit images are used as a stencil and as a mask, so they need flags and stand outside
  // the loop.
  add_image("one bit", kQuorImageStencil);
  add_image("tiled one bit", kQuorImageAlphaMask);
  return steps;
}

}  // namespace

// Members are initialised in the order of their declaration, so movie must be declared before
// frame, which is made from it.
Stage::Stage(const Props& given_props)
    : props(given_props),
      movie(Insist([] { return Handle::Adopt(Fetch<VantleAnimationInterface>().NewSWFAnimation()); })),
      frame(Insist(movie.NewFrame)),
      symbol_context(Insist(NewSymbolContext)) {
  Insist([&] { movie.SetSwfVersion(kVersion); });
  Insist([&] { movie.SetFrameDimensions(kSide, kSide); });
  // Comes last because OpenPort uses the frame, the movie and the symbol context, and the movie
  // should have its version and size by then.
  canvas.emplace(OpenPort());
}

bool Stage::Listen() {
  // Taking the reports uses them up, so a second call answers false until something new arrives,
  // while the flag stays set.
  if (TakeReports().empty()) return false;
  has_heard_of_failure_ = true;
  return true;
}

void Stage::Clear(const Canvas& port) {
  // An error left in the port counts as a failure heard, just like a report to the binder.
  if (!port.TakeError().empty()) has_heard_of_failure_ = true;
}

Canvas Stage::OpenPort() {
  // Looked up outside the lambda, so that only the port's creation is left to Insist.
  const auto open = Fetch<QuorSWFNewPortInterface>().NewPort5;
  return Canvas(
      Insist([&] { return Handle::Adopt(open(kSide, kSide, kVersion, frame, frame, movie, symbol_context)); }));
}

const std::vector<Step>& Steps() {
  // Built once, on the first call, even if several threads arrive together. References to the
  // steps stay good, because the vector never changes afterwards.
  static const std::vector<Step> steps = ListSteps();
  return steps;
}

}  // namespace test
