// What a host sees when it lacks an interface that the module asks for: a factory's call is skipped and its caller goes
// on without the object, which most callers cannot do.

#include <set>
#include <string>
#include <string_view>

#include "tests/support/fixture.h"

namespace test {
namespace {

/// A call's answer, then what was reported meanwhile: the port's error, or what reached the binder.
std::string Outcome(std::string answer, const std::vector<std::string>& reports) {
  // The answer "0" with one report becomes 0 "invalid container"; without reports the answer
  // stands alone.
  for (const std::string& report : reports) answer += " \"" + report + "\"";
  return answer;
}

/// What a port drew, once its error has been taken.
std::string Drawn(const Canvas& canvas, const Movie& movie) {
  // Drawing may still be pending, and its error would come up only on the flush, so the flush has
  // to precede TakeError.
  canvas.timeline.FlushGraphics();
  const std::string error = canvas.TakeError();
  // An empty string stands for no error and must not turn into an empty pair of quotes.
  std::string outcome = Outcome("drawn", error.empty() ? std::vector<std::string>{} : std::vector{error});
  const Bytes swf = movie.ToSwf();
  // A failed export tells the binder and not the port, so its cause is looked for in the reports.
  if (swf.empty()) return Outcome(outcome + ", no movie", TakeReports());
  return outcome + ", " + std::to_string(swf::Read(swf).shapes.size()) + " shapes";
}

/// Draws on a port opened once the interface has gone.
template <class Draw>
std::string DrawnWithout(std::string_view interface_name, Draw draw) {
  Withdraw(interface_name);
  const Page page;
  draw(page);
  return Drawn(page.canvas, page.movie);
}

/// Opens a port once the interface has gone, and fills with red.
std::string NewPort2Without(std::string_view interface_name) {
  const Movie movie(10, 10);
  const Frame frame = movie.NewFrame();
  // The movie and its frame exist by now, so NewPort2 alone has to manage without the interface.
  Withdraw(interface_name);
  const Handle port = Handle::Adopt(Fetch<QuorSWFNewPortInterface>().NewPort2(10, 10, 8, frame, movie));
  if (!port) return Outcome("no port", TakeReports());
  const Canvas canvas(port);
  LigoContainer* paint = nullptr;
  // Asks for the paint that the port starts with. The port can exist without one, and the rows
  // below tell the two cases apart.
  canvas.state.GetColorServer(&paint, nullptr, nullptr);
  const std::string made = paint ? "a port with a paint: " : "a port without a paint: ";
  // Setting a paint makes up for a missing first one, which is why ports of both kinds go on to
  // draw one shape.
  canvas.SetPaint(Red());
  canvas.Rect(0, 0, 5, 5);
  canvas.Fill();
  return made + Drawn(canvas, movie);
}

/// Fills with a paint that the port has to render into an image.
void FillWithRadialShading(const Page& page) {
  page.FillRect(0, 0, 10, 10, quor::RadialShading({0, 0, 0}, {0, 0, 2}, quor::Stops({{0, {1, 0, 0}}, {1, {0, 0, 1}}})));
}

/// A group whose soft mask the port renders over black.
void FillMaskedGroup(const Page& page) {
  // The mask is the paint that is current when the group opens, so it is set first; the fill
  // inside brings its own red.
  page.canvas.SetPaint(quor::SoftMask(quor::DisplayList({{quor::RectPath(0, 0, 5, 5), Red()}}), {0, 0, 10, 10}));
  page.StartGroup({0, 0, 10, 10});
  page.FillRect(0, 0, 10, 10, Red());
  page.canvas.EndTransparencyGroup();
}

void FillText(const Page& page) { page.canvas.FillText(qelt::Text(qelt::LoadFont("DejaVuSans.ttf"), U"x")); }

// One combination of a gap and a call. The function in run decides for itself when to withdraw,
// because some rows need objects made beforehand and others need the port opened afterwards.
struct Row {
  // Serves as a label in failures too, so it need not be a bare interface name: one row cuts it at
  // a comma and the last row ignores it.
  const char* withdrawn;
  const char* call;
  std::string (*run)(std::string_view withdrawn);
  // Compared as a whole, so it fixes the number of messages and their order as well as the shapes.
  std::string expected;
};

const Row kRows[] = {
    {"LigoStreamFactoryInterface", "Export2",
     [](std::string_view name) {
       const Movie movie(10, 10);
       // Withdrawn after the movie is made, so that the export alone meets the gap.
       Withdraw(name);
       const bool exported = !movie.ToSwf().empty();
       return Outcome(exported ? "1" : "0", TakeReports());
     },
     "0 \"invalid container\""},
    {"LigoStreamFactoryInterface", "Fill with a radial shading",
     [](std::string_view name) { return DrawnWithout(name, FillWithRadialShading); },
     "drawn \"invalid container\", no movie \"invalid container\""},
    {"QuorNewDictionaryInterface", "NewPort2", NewPort2Without, "no port \"couldn't get signature\""},
    {"QuorNewColorSpaceInterface", "NewPort2", NewPort2Without, "a port without a paint: drawn, 1 shapes"},
    {"QuorNewPaintInterface", "NewPort2", NewPort2Without, "a port without a paint: drawn, 1 shapes"},
    {"NewQuorVantleErrorObserverInterface", "NewPort2 after a first port",
     [](std::string_view name) {
       // Opens a port while the factory is still there. The second port is then expected to come
       // out complete, though the factory has gone.
       const Page first;
       return NewPort2Without(name);
     },
     "a port with a paint: drawn, 1 shapes"},
    {"QuorNewColorSpaceInterface", "Fill with a composite paint",
     [](std::string_view name) {
       return DrawnWithout(name, [](const Page& page) {
         page.FillRect(0, 0, 5, 5, quor::Composite({Red(), Green()}));
       });
     },
     "drawn \"invalid container\", 0 shapes"},
    {"QuorNewFunctionListInterface", "Fill with a shading whose stitching function answers no sub-functions",
     [](std::string_view name) {
       // Looks for the one proc by its method name and replaces it alone; the interface's other
       // procs stay registered.
       for (const LigoProcNameEntry& names : host::Names<QuorFunctionInterface>::kProcs) {
         if (std::string_view(names.method) != "GetStitchFunctionData") continue;
         const auto no_list = [](LigoContainer*, LigoContainer** functions, const float** bounds,
                                 const float** encode) {
           *functions = nullptr;
           *bounds = nullptr;
           *encode = nullptr;
         };
         // The plus sign turns the captureless lambda into a function pointer, which
         // reinterpret_cast can take where it couldn't take the lambda itself.
         host::Register(host::Names<QuorFunctionInterface>::kInterface, names,
                        reinterpret_cast<LigoProc>(+no_list));  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
       }
       return DrawnWithout(name, [](const Page& page) {
         page.FillRect(0, 0, 10, 10,
                       quor::AxialShading({0, 0}, {10, 0}, quor::Stops({{0, {1, 0, 0}}, {1, {0, 0, 1}}})));
       });
     },
     "drawn, 1 shapes"},
    {"QuorNewPaintInterface", "Image as a stencil",
     [](std::string_view name) {
       return DrawnWithout(name, [](const Page& page) {
         page.canvas.SetPaint(Red());
         const Handle mask = quor::Image({.space = quor::GraySpace(), .bounds = {0, 0, 8, 1}, .bits_per_pixel = 1});
         page.canvas.Image(mask, nullptr, kQuorImageStencil);
       });
     },
     "drawn \"invalid container\", 0 shapes"},
    {"QuorNewPaintInterface", "EndTransparencyGroup with a soft mask",
     [](std::string_view name) {
       // Goes its own way instead of through DrawnWithout, because the result wanted is the mask's
       // pixels and not the number of shapes.
       Withdraw(name);
       const Page page;
       FillMaskedGroup(page);
       // The mask's luminances: red where its display list fills, black elsewhere.
       const swf::Bitmap mask = page.Read().bitmaps.at(3);
       // The colour table comes first with four bytes an entry; past it each byte is a pixel. The
       // set keeps the distinct values in rising order.
       std::set<int> levels(mask.data.begin() + mask.table_entries * 4, mask.data.end());
       std::string outcome = "levels";
       // Red has a luminance of about 0.3, and 0.3 of 255 gives the 76 expected below; black gives
       // 0.
       for (const int level : levels) outcome.append(" ").append(std::to_string(level));
       return outcome;
     },
     "levels 0 76"},
    {"QuorNewColorSpaceInterface", "EndTransparencyGroup with a soft mask",
     [](std::string_view name) { return DrawnWithout(name, FillMaskedGroup); },
     "drawn \"invalid container\", 1 shapes"},
    {"QuorNewImageInterface", "Fill with a radial shading",
     [](std::string_view name) { return DrawnWithout(name, FillWithRadialShading); },
     "drawn \"invalid container\", 0 shapes"},
    {"QuorNewRasterPortInterface", "Fill with a radial shading",
     [](std::string_view name) { return DrawnWithout(name, FillWithRadialShading); },
     "drawn \"invalid container\", 0 shapes"},
    {"QuorNewPathInterface", "Fill within a clip",
     [](std::string_view name) {
       const Page page;
       // The clip is set while paths can still be made, so the gap is met by the fill inside it.
       page.canvas.ClipPath(quor::RectPath(0, 0, 5, 5));
       Withdraw(name);
       page.FillRect(0, 0, 5, 5, Red());
       return Drawn(page.canvas, page.movie);
     },
     "drawn \"invalid container\", 0 shapes"},
    {"QeltNewTextInterface", "ShowNoList", [](std::string_view name) { return DrawnWithout(name, FillText); },
     "drawn \"invalid container\", 0 shapes"},
    {"QeltNewTextListInterface", "ShowNoList", [](std::string_view name) { return DrawnWithout(name, FillText); },
     "drawn \"invalid container\", 0 shapes"},
    {"QeltNewTextListInterface", "Stroke with a composite paint",
     [](std::string_view name) {
       return DrawnWithout(name, [](const Page& page) {
         page.canvas.SetPaint(quor::Composite({Red(), Green()}));
         page.StrokeLine(0, 0, 5, 5);
       });
     },
     "drawn, 2 shapes"},
    {"QuorNewGraphixToGStatePortInterface", "BeginGroup \"FilterAttributes\"",
     [](std::string_view name) {
       return DrawnWithout(name, [](const Page& page) {
         // One atom both opens and closes the group, so the two names agree.
         const Atom group = NewAtom("FilterAttributes");
         page.canvas.BeginGroup(group,
                                quor::FilterDictionary(quor::DisplayList({{quor::RectPath(0, 0, 5, 5), Red()}})));
         page.canvas.EndGroup(group);
       });
     },
     "drawn \"invalid container\", 0 shapes"},
    {"VantleMovieClipInterface", "Fill in a blend mode that a symbol context names",
     [](std::string_view name) {
       const Page page;
       const auto named = [](void*, LigoContainer*, uint32_t, uint32_t* use) -> LigoStringAtom* {
         *use = 1;
         // Detach passes the atom's reference on to the caller; otherwise the temporary would
         // release the name on return.
         return NewAtom("named").Detach();
       };
       const Canvas canvas =
           page.movie.OpenPort(page.frame, nullptr,
                               Handle::Adopt(Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(
                                   nullptr, nullptr, named)));
       // The port is already open with its symbol context, so only the drawing goes without the
       // interface.
       Withdraw(name);
       canvas.SetBlendingMode(kQuorBlendExclusion);
       canvas.FillPath(quor::RectPath(0, 0, 1, 1));
       canvas.timeline.FlushGraphics();
       const std::string error = canvas.TakeError();
       // The first placement must still carry the name that the context gave. An error is answered
       // in its place, so that a failing row shows the cause.
       return error.empty() ? page.Read().placements.at(0).name.value_or("unnamed") : error;
     },
     "named"},
    {"QuorDisplayListPortInterface, whose NewPort answers null", "SetColorServer with a pattern",
     [](std::string_view name) {
       const Page page;
       // Here the interface stays but its NewPort makes nothing. Only the part of the label before
       // the comma is the interface's name.
       Provide(QuorDisplayListPortInterface{.NewPort = [](LigoContainer*, void*) -> LigoContainer* { return nullptr; }},
               name.substr(0, name.find(',')));
       page.canvas.SetPaint(quor::Pattern(quor::DisplayList({}), {0, 0, 1, 1}, {1, 1}));
       return Drawn(page.canvas, page.movie);
     },
     "drawn \"invalid container\", 0 shapes"},
    {"a pattern's display list", "SetColorServer with the pattern",
     [](std::string_view) {
       const Page page;
       // Nothing is withdrawn in this row: the pattern itself comes without a display list, and
       // the port must report that in the same way.
       page.canvas.SetPaint(quor::Pattern({}, {0, 0, 1, 1}, {1, 1}));
       return Drawn(page.canvas, page.movie);
     },
     "drawn \"invalid container\", 0 shapes"},
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing row, in
// place of the struct's raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << "without " << row.withdrawn << ", " << row.call; }

// GoogleTest makes a new fixture for each row, so the setup is done afresh every time.
class WithdrawnInterfaceTest : public ModuleTest, public testing::WithParamInterface<Row> {};

TEST_P(WithdrawnInterfaceTest, TheCallGoesOnWithoutIt) {
  const Row& row = GetParam();
  EXPECT_EQ(row.run(row.withdrawn), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, WithdrawnInterfaceTest, testing::ValuesIn(kRows));

class ObserverFactoryTest : public LeakCheckedTest {
 protected:
  using Factory = decltype(NewQuorVantleErrorObserverInterface::NewExternalQuorVantleErrorObserver);
  // Both members are static so that the captureless lambda in the test can use them.
  static inline Factory modules_own = nullptr;
  static inline int made = 0;
};

TEST_F(ObserverFactoryTest, EachStartTakesTheFactoryThatItsBinderAnswers) {
  {
    // This session lasts to the end of the block. The page is declared after it and so is
    // destroyed before it, while the module still runs.
    const Session first(ModuleUnderTest());
    quor::Install();
    // Kept beyond the session, so that the wrapper provided later has a real factory to forward
    // to.
    modules_own = Fetch<NewQuorVantleErrorObserverInterface>().NewExternalQuorVantleErrorObserver;
    const Page page;  // Its port's observer comes from the module's own factory.
  }
  const Session second(ModuleUnderTest());
  quor::Install();
  // Provided after the second start but before a port is opened, so the count rises only if the
  // port's observer is made through the factory that the binder answers now.
  Provide(NewQuorVantleErrorObserverInterface{
      .NewExternalQuorVantleErrorObserver = [](void* client, VantleDestroyFn destroy, VantleConditionFn warning,
                                               VantleConditionFn fatal_error) {
        ++made;
        // Forwards all arguments unchanged, so the port gets a working observer and the wrapper
        // adds nothing but the count.
        return modules_own(client, destroy, warning, fatal_error);
      }});
  const Page page;
  EXPECT_EQ(made, 1) << "the second start went on with what the first one found";
}

}  // namespace
}  // namespace test
