#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <latch>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "tests/support/fixture.h"
#include "tests/support/package_check.h"
#include "tests/support/scratch.h"

namespace test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class SketraTest : public ModuleTest {
 protected:
  /// Exports, has independent tools check the archive and every document, and answers the entries' names.
  std::vector<std::string> Export() {
    const swf::Movie movie = swf::Read(page_.ToSwf());
    EXPECT_TRUE(page_.movie.ToPackage(path_, "Main.xml"));
    return ExpectWholePackage(path_, scratch_.Path("out"), &movie);
  }

  std::string Entry(const std::string& name) const { return ReadFile(scratch_.Path("out/" + name)); }

  /// Without indentation and line ends.
  std::string Flat(const std::string& name) const {
    std::string flat;
    std::istringstream lines(Entry(name));
    for (std::string line; std::getline(lines >> std::ws, line);) flat += line;
    return flat;
  }

  std::string Symbol(int id) const { return Flat("library/Symbol " + std::to_string(id) + ".xml"); }

  /// What each frame of the main document shows, as `Shows` tells it.
  std::vector<std::string> MainFrames() const { return FramesShown(Flat("Main.xml")); }

  /// What a symbol that the package holds shows: a clip its frames in braces, with " | " between them; a shape the
  /// colours of its fills and strokes, and "bitmap" for a bitmap fill; a text its characters in quotes. An instance
  /// whose type is not that of its symbol shows "mistyped".
  std::string Shows(const std::string& name, const std::string& type) const {
    const std::string symbol = Flat("library/" + name + ".xml");
    const bool is_clip =
        symbol.starts_with(R"(<DOMSymbolItem xmlns="sketra.*" name=")" + name + R"(" symbolType="movie clip">)");
    if (is_clip != (type == "movie clip") || (!is_clip && type != "graphic")) return "mistyped";
    if (is_clip) return "{" + Join(FramesShown(symbol), " | ") + "}";
    if (symbol.find("<DOMText ") != std::string::npos) return '"' + Between(symbol, "<characters>", "<") + '"';
    std::vector<std::string> paints;
    for (size_t at = 0; (at = symbol.find(" color=\"#", at)) != std::string::npos; ++at) {
      paints.push_back(symbol.substr(at + 8, 7));
    }
    for (size_t at = 0; (at = symbol.find("<BitmapFill ", at)) != std::string::npos; ++at)
      paints.emplace_back("bitmap");
    return Join(paints, " ");
  }

  std::vector<std::string> FramesShown(const std::string& document) const {
    std::vector<std::string> frames;
    for (size_t frame = document.find("<DOMFrame "); frame != std::string::npos;) {
      const size_t end = document.find("</DOMFrame>", frame);
      std::vector<std::string> shown;
      const std::string instance = "<DOMSymbolInstance libraryItemName=\"";
      for (size_t at = document.find(instance, frame); at < end; at = document.find(instance, at + 1)) {
        const std::string attributes = document.substr(at, document.find('>', at) - at);
        shown.push_back(
            Shows(Between(attributes, "libraryItemName=\"", "\""), Between(attributes, "symbolType=\"", "\"")));
      }
      frames.push_back(Join(shown, ", "));
      frame = document.find("<DOMFrame ", end);
    }
    return frames;
  }

  static std::string Between(const std::string& text, const std::string& before, const std::string& after) {
    const size_t start = text.find(before) + before.size();
    return text.substr(start, text.find(after, start) - start);
  }

  static std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i == 0 ? "" : separator) + parts[i];
    return joined;
  }

  /// In the file's own format.
  Bytes Pixels(int id) const {
    const std::string file = Entry("library/Bitmap " + std::to_string(id) + ".png");
    png_image image = {.version = PNG_IMAGE_VERSION};
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size()));
    Bytes pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    return pixels;
  }

  ScratchDirectory scratch_;
  std::string path_ = scratch_.Path("package.zip");
  Page page_;
  const Canvas& canvas_ = page_.canvas;
};

TEST_F(SketraTest, TheMainDocumentListsMediaSymbolsAndPlacements) {
  page_.movie.SetFrameRate(12.9F);
  page_.movie.SetBackgroundColor(0, 0.5F, 1);
  page_.FillRect(0, 0, 1, 1, Red());
  canvas_.Image(quor::Image({.space = quor::GraySpace(), .bounds = {0, 0, 2, 1}, .pixels = {1, 2}}), nullptr, 0);
  const MovieClip clip = page_.movie.NewMovieClip();
  clip.BeginDefinition();
  clip.EndDefinition();
  const DisplayObject object = clip.NewObject();
  object.Scale(1, 2.5F);
  object.Translate(1, 0);
  Frame(page_.movie.NewFrame()).Show(object);

  // The animation's own characters come first, as in its dictionary.
  EXPECT_THAT(Export(), ElementsAre("library/Bitmap 2.png", "library/Symbol 4.xml", "library/Symbol 1.xml",
                                    "library/Symbol 3.xml", "Main.xml"));
  EXPECT_EQ(Entry("Main.xml"), R"(<DOMDocument xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns="sketra.*" )"
                               R"(xsi:schemaLocation="sketra.* ../Javascript/Scripts/Sketra_schema.xsd" )"
                               R"(width="100" height="100" frameRate="12" backgroundColor="#0080FF">
    <media>
        <DOMBitmapItem name="Bitmap 2" originalCompressionType="lossless" href="library/Bitmap 2.png"></DOMBitmapItem>
    </media>
    <symbols>
        <Include href="library/Symbol 4.xml"></Include>
        <Include href="library/Symbol 1.xml"></Include>
        <Include href="library/Symbol 3.xml"></Include>
    </symbols>
    <timelines>
        <DOMTimeline name="Scene 1">
            <layers>
                <DOMLayer name="Layer 1" frameCount="2">
                    <frames>
                        <DOMFrame index="0">
                            <elements>
                                <DOMSymbolInstance libraryItemName="Symbol 1" symbolType="graphic"></DOMSymbolInstance>
                                <DOMSymbolInstance libraryItemName="Symbol 3" symbolType="graphic"></DOMSymbolInstance>
                            </elements>
                        </DOMFrame>
                        <DOMFrame index="1">
                            <elements>
                                <DOMSymbolInstance libraryItemName="Symbol 4" symbolType="movie clip">
                                    <matrix>
                                        <Matrix d="2.5" tx="1"></Matrix>
                                    </matrix>
                                </DOMSymbolInstance>
                            </elements>
                        </DOMFrame>
                    </frames>
                </DOMLayer>
            </layers>
        </DOMTimeline>
    </timelines>
</DOMDocument>
)");
  EXPECT_THAT(Symbol(3), HasSubstr(R"(<fill><BitmapFill bitmapPath="Bitmap 2"><matrix><Matrix d="-1" ty="100">)"));
  EXPECT_EQ(Symbol(4), R"(<DOMSymbolItem xmlns="sketra.*" name="Symbol 4" symbolType="movie clip"><timeline>)"
                       R"(<DOMTimeline name="Symbol 4"><layers><DOMLayer name="Layer 1" current="true" frameCount="0">)"
                       R"(<frames></frames></DOMLayer></layers></DOMTimeline></timeline></DOMSymbolItem>)");
}

TEST_F(SketraTest, ShapesAreWrittenWithDecimalPointsWhateverTheLocale) {
  ASSERT_EQ(RunCommand({"localedef", "-i", "de_DE", "-f", "ISO-8859-1", scratch_.Path("de")}).status, 0);
  setenv("LOCPATH", scratch_.Path("").c_str(), 1);
  std::setlocale(LC_NUMERIC, "de");
  unsetenv("LOCPATH");
  ASSERT_STREQ(localeconv()->decimal_point, ",");

  canvas_.state.SetMatrix(nullptr);
  canvas_.SetPaint(quor::Rgba(0.999F, 1, 0, 0.5F));
  canvas_.SetPen(0.5F, kQuorButtCap, kQuorMiterJoin);
  canvas_.MoveTo(0, 0);
  canvas_.LineTo(0.05F, 1);
  canvas_.CurveTo(20.05F, 1, 30.05F, 11, 30.05F, 31);
  canvas_.Stroke();
  page_.FillRect(0, 0, 1, 1, quor::AxialShading({0, 0}, {1, 0}, quor::Stops({{0, {}}, {1, {}}})));
  Export();
  std::setlocale(LC_NUMERIC, "C");

  EXPECT_EQ(Symbol(1),
            R"(<DOMSymbolItem xmlns="sketra.*" name="Symbol 1"><timeline><DOMTimeline name="Symbol 1"><layers>)"
            R"(<DOMLayer name="Layer 1" current="true"><frames><DOMFrame index="0"><elements><DOMShape><paths>)"
            R"(<Path data="M 0,0 L 0.05,1 Q 30.05,1 30.05,31 "><stroke>)"
            R"(<Stroke weight="0.5" caps="butt" joints="miter" miterLimit="255"><fill><SolidColor color="#FEFF00">)"
            R"(</SolidColor></fill></Stroke></stroke></Path></paths></DOMShape></elements></DOMFrame></frames>)"
            R"(</DOMLayer></layers></DOMTimeline></timeline></DOMSymbolItem>)");
  EXPECT_THAT(Symbol(2), HasSubstr(R"( "><fill></fill></Path>)"));
}

TEST_F(SketraTest, AColourFarOutOfRangeKeepsTheLowBytesOfItsComponents) {
  // 255 x 1e7 is a float of 2^31 or more, and so a multiple of 256. The package truncates where the movie rounds.
  page_.FillRect(0, 0, 1, 1, quor::Rgb(1e7F, 0.5F, -0.2F));
  EXPECT_EQ(page_.Read().shapes.at(1).layers.at(0).fills.at(0).color, (swf::Rgba{0, 128, 256 - 51}));
  Export();
  EXPECT_THAT(Symbol(1), HasSubstr(R"(<SolidColor color="#007FCD">)"));
}

TEST_F(SketraTest, TextIsItsCharactersInUtf8) {
  canvas_.SetPaint(Blue());
  canvas_.FillText(
      qelt::Text(qelt::LoadFont("DejaVuSans-Bold.ttf", {.family_name = u"Café\x01"}), U"a<é☺\x02", {.size = 10.5F}));
  canvas_.FillText(qelt::Text(qelt::LoadFont("DejaVuSans.ttf", {.family_name = u"", .font_name = "Café"}), U"a"));
  Export();
  // The accent is 0.8 em high, and the host's bounds are whole units.
  EXPECT_THAT(Symbol(2), HasSubstr(R"(<DOMText textType="static" top="-9" left="0" width=)"));
  EXPECT_THAT(
      Symbol(2),
      HasSubstr(R"(<matrix><Matrix ty="0"></Matrix></matrix><textRuns><DOMTextRun><characters>a&lt;é☺?</characters>)"
                R"(<textAttrs><DOMTextAttrs aliasText="false" alignment="left" autoKern="true" bold="true" )"
                R"(characterPosition="normal" characterSpacing="0" face="Café?" fillColor="#0000FF" indent="0" )"
                R"(italic="false" leftMargin="0" letterSpacing="0" lineSpacing="2" rightMargin="0" size="10.5" )"
                R"(target="" url=""></DOMTextAttrs>)"));
  EXPECT_THAT(Symbol(4), HasSubstr(R"(face="Café")"));
}

TEST_F(SketraTest, BitmapsComeBackInTheirColours) {
  const auto draw = [&](const quor::ImageDescription& image) { canvas_.Image(quor::Image(image), nullptr, 0); };
  const Bytes few = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3};
  draw({.space = quor::RgbSpace(), .bounds = {0, 0, 2, 2}, .pixels = few});
  draw({.space = quor::RgbaSpace(), .bounds = {0, 0, 1, 2}, .pixels = {255, 1, 2, 3, 51, 255, 100, 0}});
  Bytes many;
  for (int i = 0; i < 70 * 70; ++i)
    many.insert(many.end(), {static_cast<uint8_t>(i % 70), static_cast<uint8_t>(i / 70), 9});
  page_.movie.SetRasterCompression(kVantleRasterLossless);
  draw({.space = quor::RgbSpace(), .bounds = {0, 0, 70, 70}, .pixels = many});
  page_.movie.SetRasterCompression(kVantleRasterJPEG);
  draw({.space = quor::RgbSpace(), .bounds = {0, 0, 70, 70}, .pixels = many});
  // Too many colours for a table, a fifth opaque: multiples of 5 survive premultiplying by 51 / 255 exactly.
  Bytes translucent;
  Bytes drawn;
  for (int i = 0; i < 70 * 70; ++i) {
    const auto red = static_cast<uint8_t>(5 * (i % 51));
    const auto green = static_cast<uint8_t>(5 * (i / 51 % 51));
    translucent.insert(translucent.end(), {51, red, green, 45});
    drawn.insert(drawn.end(), {red, green, 45});
  }
  page_.movie.SetRasterCompression(kVantleRasterLossless);
  draw({.space = quor::RgbaSpace(), .bounds = {0, 0, 70, 70}, .pixels = translucent});

  Export();
  EXPECT_EQ(Pixels(1), few);
  EXPECT_THAT(Pixels(3), ElementsAre(1, 2, 3, 255, 255, 100, 0, 51));
  EXPECT_EQ(Pixels(5), many);
  const std::string jpeg = Entry("library/Bitmap 7.jpg");
  EXPECT_EQ(Bytes(jpeg.begin(), jpeg.end()), page_.Read().bitmaps.at(7).jpeg);
  EXPECT_THAT(Entry("Main.xml"), HasSubstr(R"(name="Bitmap 7" originalCompressionType="photo")"));
  EXPECT_EQ(Pixels(9), drawn);
}

TEST_F(SketraTest, AClippingPathIsNotDrawnAsAShape) {
  page_.StartGroup({10, 10, 60, 60});
  page_.FillRect(20, 20, 40, 40, Green());
  canvas_.EndTransparencyGroup();
  canvas_.ClipPath(quor::CirclePath(50, 50, 10));
  canvas_.SetPaint(Blue());
  canvas_.FillText(qelt::Text(qelt::LoadFont("DejaVuSans.ttf"), U"Hi", {.size = 30, .x = 30, .y = 40}));
  Export();
  // Nothing red: the group's bounds and the circle clip, and are not shown.
  EXPECT_THAT(MainFrames(), ElementsAre(R"({#00FF00}, "Hi")"));
}

/// Draws a square of a colour on a frame, through a port of its own whose characters the parent frame defines. A depth
/// that an earlier frame holds would be refused.
void DrawSquare(const Page& page, LigoContainer* frame, LigoContainer* paint, LigoContainer* parent,
                uint16_t depth = 1) {
  const Canvas canvas = page.movie.OpenPort(frame, parent);
  canvas.timeline.SetCurrentDepth(depth);
  canvas.SetPaint(paint);
  canvas.Rect(0, 0, 10, 10);
  canvas.Fill();
  canvas.timeline.FlushGraphics();
  EXPECT_EQ(canvas.TakeError(), "");
}

/// A clip of one frame that the page's frame defines, with a square of a colour.
MovieClip ClipOfASquare(const Page& page, LigoContainer* paint) {
  const MovieClip clip = page.frame.NewMovieClip();
  clip.BeginDefinition();
  DrawSquare(page, clip.NewFrame(), paint, page.frame);
  clip.EndDefinition();
  return clip;
}

TEST_F(SketraTest, EveryClipThatAFrameShowsIsASymbolWithATimelineOfItsOwn) {
  // A group in a group.
  page_.StartGroup({0, 0, 50, 50});
  page_.FillRect(0, 0, 10, 10, Red());
  page_.StartGroup({0, 0, 50, 50}, true);
  page_.FillRect(5, 5, 20, 20, Green());
  canvas_.EndTransparencyGroup();
  canvas_.EndTransparencyGroup();
  canvas_.timeline.FlushGraphics();

  // A clip of three frames that shows another in two of them, itself shown twice.
  const MovieClip inner = ClipOfASquare(page_, Blue());
  const MovieClip outer = page_.movie.NewMovieClip();
  outer.BeginDefinition();
  const auto show_inner = [&](const Frame& frame, uint32_t depth = 10) {
    const DisplayObject object = inner.NewObject();
    object.SetDepth(depth);
    frame.Show(object);
  };
  const Frame first = outer.NewFrame();
  DrawSquare(page_, first, Red(), page_.frame);
  show_inner(first);
  DrawSquare(page_, outer.NewFrame(), Green(), page_.frame, 2);
  show_inner(outer.NewFrame());
  outer.EndDefinition();
  // The movie shows none of what comes after the definition.
  DrawSquare(page_, outer.NewFrame(), Red(), page_.frame, 3);
  show_inner(first, 11);

  // Beside it, what a package cannot hold: a button, a video, and a change to what a depth shows.
  const Frame second = page_.movie.NewFrame();
  const DisplayObject shown = outer.NewObject();
  second.Show(shown);
  shown.Translate(5, 0);
  second.Update(shown);
  const Button button = page_.movie.NewButton();
  button.BeginDefinition();
  button.SetUpMovie(inner);
  button.EndDefinition();
  const DisplayObject pressed = button.NewObject();
  pressed.SetDepth(2);
  second.Show(pressed);
  const VideoStream video = page_.movie.NewVideoStream();
  video.BeginDefinition();
  video.EndDefinition();
  const DisplayObject played = video.NewObject();
  played.SetDepth(3);
  second.Show(played);

  const std::vector<std::string> names = Export();
  EXPECT_THAT(MainFrames(), ElementsAre("{#FF0000, {#00FF00}}", "{#FF0000, {#0000FF} | #00FF00 | {#0000FF}}"));
  // Each once, though shown three times.
  EXPECT_EQ(std::ranges::count(names, "library/Symbol " + std::to_string(inner.GetID()) + ".xml"), 1);
  EXPECT_THAT(Entry("Main.xml"), Not(HasSubstr("Symbol 0")));
}

TEST_F(SketraTest, AMovieThatCannotDefineWhatItShowsFailsBothExportsAlike) {
  // Neither format can show what is never defined, nor a clip built of itself; a player would show nothing there, or
  // never stop building. The package, which has no order to keep, fails as the movie does, and leaves the file as it
  // was.
  struct Case {
    std::string what;
    std::function<void(const Movie&, const Frame&)> build;
    std::string message;
  };
  const auto defined = [](
                           const MovieClip& clip, const std::function<void()>& fill = [] {}) {
    clip.BeginDefinition();
    fill();
    clip.EndDefinition();
    return clip;
  };
  const std::vector<Case> cases = {
      {"an animation's clip begun and never ended",
       [](const Movie& movie, const Frame& frame) {
         const MovieClip clip = movie.NewMovieClip();
         clip.BeginDefinition();
         frame.Show(clip.NewObject());
       },
       "character 1 is used but its definition has not ended"},
      {"one never begun",
       [](const Movie& movie, const Frame& frame) { frame.Show(MovieClip(movie.NewMovieClip()).NewObject()); },
       "character 1 is used but its definition has not ended"},
      {"one that an ended clip places, which nothing shows",
       [&](const Movie& movie, const Frame& /*frame*/) {
         const MovieClip open = movie.NewMovieClip();
         const MovieClip clip = movie.NewMovieClip();
         defined(clip, [&] { Frame(clip.NewFrame()).Show(open.NewObject()); });
       },
       "character 1 is used but its definition has not ended"},
      {"a button's state",
       [&](const Movie& movie, const Frame& frame) {
         const MovieClip open = movie.NewMovieClip();
         const Button button = movie.NewButton();
         button.BeginDefinition();
         button.SetUpMovie(open);
         button.EndDefinition();
         frame.Show(button.NewObject());
       },
       "character 1 is used but its definition has not ended"},
      {"a video stream",
       [](const Movie& movie, const Frame& frame) { frame.Show(VideoStream(movie.NewVideoStream()).NewObject()); },
       "character 1 is used but its definition has not ended"},
      {"a sound that a frame starts",
       [](const Movie& movie, const Frame& frame) {
         frame.StartSound(EventSound(movie.NewEventSound()).NewSoundObject());
       },
       "character 1 is used but its definition has not ended"},
      {"a symbol that a frame names",
       [](const Movie& movie, const Frame& frame) {
         frame.AddSymbol(MovieClip(movie.NewMovieClip()).NewObject(), NewAtom("Open"));
       },
       "character 1 is used but its definition has not ended"},
      {"a clip that shows itself",
       [&](const Movie& movie, const Frame& frame) {
         const MovieClip clip = movie.NewMovieClip();
         defined(clip, [&] { Frame(clip.NewFrame()).Show(clip.NewObject()); });
         frame.Show(clip.NewObject());
       },
       "character 1 is placed inside itself"},
      {"two clips that show each other, which nothing shows",
       [&](const Movie& movie, const Frame& /*frame*/) {
         const MovieClip first = movie.NewMovieClip();
         const MovieClip second = movie.NewMovieClip();
         first.BeginDefinition();
         Frame(first.NewFrame()).Show(second.NewObject());
         defined(second, [&] { Frame(second.NewFrame()).Show(first.NewObject()); });
         first.EndDefinition();
       },
       "character 2 is placed inside itself"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    WriteFile(path_, "former");
    const Movie movie(10, 10);
    row.build(movie, movie.NewFrame());
    EXPECT_THAT(TakeReports(), IsEmpty());
    EXPECT_THAT(movie.ToSwf(), IsEmpty());
    EXPECT_FALSE(movie.ToPackage(path_, "Main.xml"));
    EXPECT_THAT(TakeReports(), ElementsAre(row.message, row.message));
    EXPECT_TRUE(ReadFile(path_) == "former");
    EXPECT_THAT(scratch_.Names(), ElementsAre("package.zip"));
  }
}

TEST_F(SketraTest, WhatAPortWithoutAParentFrameDrawsIsInThePackageToo) {
  const Frame frame = page_.movie.NewFrame();
  const Canvas canvas(Handle::Adopt(Fetch<QuorSWFNewPortInterface>().NewPort2(100, 100, 8, frame, page_.movie)));
  canvas.SetPaint(Red());
  canvas.Rect(0, 0, 10, 10);
  canvas.Fill();
  canvas.Image(quor::Image({.space = quor::GraySpace(), .bounds = {0, 0, 2, 1}, .pixels = {1, 2}}), nullptr, 0);
  VantleRect bounds = {0, 0, 50, 50};
  canvas.StartTransparencyGroup(&bounds, nullptr, false, false);
  canvas.SetPaint(Green());
  canvas.Rect(0, 0, 10, 10);
  canvas.Fill();
  canvas.EndTransparencyGroup();
  canvas.timeline.FlushGraphics();
  EXPECT_EQ(canvas.TakeError(), "");

  Export();
  EXPECT_THAT(MainFrames(), ElementsAre("", "#FF0000, bitmap, {#00FF00}"));
}

/// A port on a frame that defines its characters in the animation.
Canvas PortWithoutParentFrame(const Page& page, LigoContainer* frame) {
  return Canvas(Handle::Adopt(Fetch<QuorSWFNewPortInterface>().NewPort2(100, 100, 8, frame, page.movie)));
}

TEST_F(SketraTest, ALibraryHoldsWhatAFrameDefinesAndEveryClipShownOrNot) {
  // A clipping path over a text, which no path algebra can cut.
  canvas_.GSave();
  canvas_.ClipPath(quor::CirclePath(50, 50, 10));
  canvas_.SetPaint(Blue());
  canvas_.FillText(qelt::Text(qelt::LoadFont("DejaVuSans.ttf"), U"Hi", {.size = 30, .x = 30, .y = 40}));
  canvas_.GRestore();
  canvas_.timeline.FlushGraphics();

  // A button whose state is a clip; the button and its hit area, which the animation defines, have no place.
  const MovieClip face = ClipOfASquare(page_, Blue());
  const Button button = page_.frame.NewButton();
  button.BeginDefinition();
  button.SetUpMovie(face);
  button.SetHitArea(page_.movie, 0, 0, 5, 5);
  button.EndDefinition();
  const DisplayObject pressed = button.NewObject();
  pressed.SetDepth(10);
  page_.frame.Show(pressed);

  // A clip that the movie exports but places nowhere, and one of the animation's that nothing exports, whose shape
  // and clipping shape the animation defines too.
  const MovieClip exported = ClipOfASquare(page_, Red());
  page_.frame.AddSymbol(exported.NewObject(), NewAtom("Exported"));
  const MovieClip unplaced = page_.movie.NewMovieClip();
  unplaced.BeginDefinition();
  {
    const Canvas canvas = PortWithoutParentFrame(page_, unplaced.NewFrame());
    canvas.GSave();
    canvas.ClipPath(quor::CirclePath(50, 50, 10));
    canvas.FillText(qelt::Text(qelt::LoadFont("DejaVuSans.ttf"), U"Hi", {.size = 30, .x = 30, .y = 40}));
    canvas.GRestore();
    canvas.SetPaint(Green());
    canvas.Rect(0, 0, 10, 10);
    canvas.Fill();
    canvas.timeline.FlushGraphics();
    EXPECT_EQ(canvas.TakeError(), "");
  }
  unplaced.EndDefinition();

  // The ids, as the movie's own reader finds them.
  const swf::Movie movie = swf::Read(page_.ToSwf());
  const auto clipping = std::ranges::find_if(
      movie.placements, [](const swf::Placement& placed) { return placed.clip_depth.has_value(); });
  ASSERT_NE(clipping, movie.placements.end());
  const auto& unplaced_placements = movie.sprites.at(static_cast<int>(unplaced.GetID())).placements;
  const auto unplaced_clipping = std::ranges::find_if(
      unplaced_placements, [](const swf::Placement& placed) { return placed.clip_depth.has_value(); });
  ASSERT_NE(unplaced_clipping, unplaced_placements.end());
  ASSERT_THAT(movie.buttons, SizeIs(1));
  const auto& [button_id, defined_button] = *movie.buttons.begin();
  const int hit_area = defined_button.records.back().id;
  ASSERT_NE(hit_area, static_cast<int>(face.GetID()));

  const std::vector<std::string> names = Export();
  struct Held {
    std::string what;
    uint32_t id;
    std::string type;
    std::string shows;
  };
  for (const Held& held : std::vector<Held>{
           {"a clipping shape, red with a black outline in the movie", static_cast<uint32_t>(clipping->id.value()),
            "graphic", "#FF0000 #000000"},
           {"a button's state, and its shape", face.GetID(), "movie clip", "{#0000FF}"},
           {"a clip exported, and its shape", exported.GetID(), "movie clip", "{#FF0000}"},
           {"a clip unplaced, and the animation's text and shape that it places", unplaced.GetID(), "movie clip",
            R"({"Hi", #00FF00})"},
           {"the animation's clipping shape that the clip places", static_cast<uint32_t>(unplaced_clipping->id.value()),
            "graphic", "#FF0000 #000000"},
       }) {
    const std::string entry = "library/Symbol " + std::to_string(held.id) + ".xml";
    EXPECT_THAT(names, Contains(entry)) << held.what;
    EXPECT_THAT(Entry("Main.xml"), HasSubstr("<Include href=\"" + entry + "\">")) << held.what;
    EXPECT_EQ(Shows("Symbol " + std::to_string(held.id), held.type), held.shows) << held.what;
  }
  for (const int left_out : {button_id, hit_area}) {
    EXPECT_THAT(names, Not(Contains("library/Symbol " + std::to_string(left_out) + ".xml")));
  }
  // The clipping layer and the button are not placed.
  EXPECT_THAT(MainFrames(), ElementsAre(R"("Hi")"));
}

/// While one lives, no file of this process can grow beyond a size, as on a disk that is full.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t size) : ignored_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    const rlimit limit = {size, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, ignored_);
  }

 private:
  rlimit saved_ = {};
  void (*ignored_)(int);
};

/// Bytes that deflate cannot shrink.
Bytes Noise(size_t count, uint32_t seed = 1) {
  Bytes bytes(count);
  uint32_t state = seed;
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((state = state * 1664525 + 1013904223) >> 24);
  return bytes;
}

TEST_F(SketraTest, AFailedExportLeavesTheFormerPackageAsItWas) {
  page_.FillRect(0, 0, 1, 1, Red());
  Export();
  const std::string former = ReadFile(path_);
  page_.movie.SetRasterCompression(kVantleRasterLossless);
  canvas_.Image(quor::Image({.space = quor::RgbSpace(), .bounds = {0, 0, 100, 100}, .pixels = Noise(30000)}), nullptr,
                0);

  const auto fails = [&](const std::string& document_name, const std::string& report) {
    EXPECT_FALSE(page_.movie.ToPackage(path_, document_name)) << document_name;
    EXPECT_THAT(TakeReports(), ElementsAre(report));
    EXPECT_TRUE(ReadFile(path_) == former) << document_name;
    EXPECT_THAT(scratch_.Names(), ElementsAre("out", "package.zip"));
  };
  const auto clashes = [](const std::string& name) {
    return "Document name \"" + name + "\" clashes with a library entry";
  };
  const std::string leads_out = "Entry name leads out of the package";
  for (const auto& [name, report] : std::vector<std::pair<std::string, std::string>>{
           {"", "empty path"},
           {"library/", "File name must not end in \"/\""},
           {"library/Symbol 1.xml", clashes("library/Symbol 1.xml")},
           {"/library/./Symbol 1.xml", clashes("/library/./Symbol 1.xml")},
           {"library", clashes("library")},
           {"library/Bitmap 2.png/Main.xml", clashes("library/Bitmap 2.png/Main.xml")},
           {"..\\Main.xml", leads_out},
       }) {
    fails(name, report);
  }
  {
    const FileSizeLimit full_disk(former.size() + 4096);
    fails("Main.xml", "File too large");
  }
}

TEST_F(SketraTest, AnOpenGroupFailsBothExportsAlikeWhenItsPortHasAParentFrame) {
  WriteFile(path_, "former");
  for (const bool has_parent : {true, false}) {
    SCOPED_TRACE(has_parent ? "with a parent frame" : "without one");
    const Page page;
    const Canvas canvas = has_parent ? page.movie.OpenPort(page.frame) : PortWithoutParentFrame(page, page.frame);
    canvas.SetPaint(Red());
    canvas.Rect(0, 0, 10, 10);
    canvas.Fill();
    VantleRect bounds = {0, 0, 50, 50};
    canvas.StartTransparencyGroup(&bounds, nullptr, false, false);
    canvas.SetPaint(Green());
    canvas.Rect(0, 0, 10, 10);
    canvas.Fill();
    canvas.timeline.FlushGraphics();
    EXPECT_EQ(canvas.TakeError(), "");

    const Bytes movie = page.movie.ToSwf();
    if (has_parent) {
      EXPECT_THAT(movie, IsEmpty());
      EXPECT_FALSE(page.movie.ToPackage(path_, "Main.xml"));
      // Refused before the file is made: a folder that is missing is not even looked for.
      EXPECT_FALSE(page.movie.ToPackage(scratch_.Path("missing/package.zip")));
      EXPECT_THAT(TakeReports(), ElementsAre("a frame's character is not defined", "a frame's character is not defined",
                                             "a frame's character is not defined"));
      EXPECT_TRUE(ReadFile(path_) == "former");
      EXPECT_THAT(scratch_.Names(), ElementsAre("package.zip"));
    } else {
      ASSERT_THAT(movie, Not(IsEmpty()));
      const swf::Movie read = swf::Read(movie);
      EXPECT_TRUE(page.movie.ToPackage(path_, "Main.xml"));
      // Without the group and what is drawn in it, which nothing places.
      EXPECT_THAT(ExpectWholePackage(path_, scratch_.Path("out"), &read), SizeIs(2));
      EXPECT_THAT(MainFrames(), ElementsAre("#FF0000"));
    }
  }
}

TEST_F(SketraTest, ANewPackageKeepsThePermissionsAndLinksOfTheFormerOne) {
  WriteFile(path_, "former");
  ASSERT_EQ(chmod(path_.c_str(), 0604), 0);
  const std::string link = scratch_.Path("link.zip");
  std::filesystem::create_symlink(path_, link);
  page_.FillRect(0, 0, 1, 1, Red());
  ASSERT_TRUE(page_.movie.ToPackage(link));

  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(RunCommand({"unzip", "-tq", path_}).status, 0);
  struct stat status {};
  ASSERT_EQ(stat(path_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0604);
  EXPECT_THAT(scratch_.Names(), ElementsAre("link.zip", "package.zip"));
}

/// Mounts that only this thread sees, in a mount namespace of its own, undone at the end of their scope.
class Mounts {
 public:
  /// Whether this thread could be given a namespace of its own; only the first call makes it.
  static bool Available() {
    static const bool made =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
  }

  Mounts() = default;
  Mounts(const Mounts&) = delete;
  Mounts& operator=(const Mounts&) = delete;
  ~Mounts() {
    for (auto point = points_.rbegin(); point != points_.rend(); ++point) umount2(point->c_str(), MNT_DETACH);
  }

  /// An empty file system in memory of `bytes` at most, over a folder.
  void Memory(const std::string& folder, size_t bytes) {
    Mount("tmpfs", folder, "tmpfs", 0, "size=" + std::to_string(bytes));
  }
  void MakeReadOnly(const std::string& folder) { Mount("", folder, "", MS_REMOUNT | MS_RDONLY, ""); }
  /// As containers mount single files.
  void Bind(const std::string& from, const std::string& onto) { Mount(from, onto, "", MS_BIND, ""); }

 private:
  void Mount(const std::string& source, const std::string& target, const std::string& type, unsigned long flags,
             const std::string& options) {
    const auto text = [](const std::string& value) { return value.empty() ? nullptr : value.c_str(); };
    if (mount(text(source), target.c_str(), text(type), flags, text(options)) != 0) {
      throw std::system_error(errno, std::generic_category(), "mount " + target);
    }
    if ((flags & MS_REMOUNT) == 0) points_.push_back(target);
  }

  std::vector<std::string> points_;
};

/// A second process that holds an exclusive lock on a file, as another program may, from its making to its end.
class LockHolder {
 public:
  /// A lock of the whole file or one of its records, all of them, which on Linux do not see each other. Of record
  /// locks, one of a process and one of an open file do, so the first stands for both.
  enum class Kind { kWholeFile, kRecord };

  LockHolder(const std::string& path, Kind kind) {
    // One end for each process: the child says that it holds the lock, and holds it until the parent closes its end.
    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
      throw std::system_error(errno, std::generic_category(), "socketpair");
    }
    child_ = fork();
    if (child_ == 0) {
      close(ends[0]);
      Hold(path.c_str(), kind, ends[1]);
    }
    const int error = errno;
    close(ends[1]);
    end_ = ends[0];
    if (child_ < 0) {
      End();
      throw std::system_error(error, std::generic_category(), "fork");
    }
    char byte = 0;
    ssize_t count = 0;
    while ((count = read(end_, &byte, 1)) < 0 && errno == EINTR) {
    }
    if (count != 1) {
      End();
      throw std::runtime_error("the second process could not lock " + path);
    }
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  ~LockHolder() { End(); }

  /// Whether another open of the file finds it locked, by either kind of lock.
  static bool IsLocked(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "open " + path);
    struct flock record = WholeFile();
    const bool locked = (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
                        (fcntl(descriptor, F_OFD_GETLK, &record) == 0 && record.l_type != F_UNLCK);
    close(descriptor);
    return locked;
  }

 private:
  /// So that nothing waits on the lock for good, however the test goes.
  static constexpr int kLongestHoldMilliseconds = 60000;

  /// A write lock over all of a file, however long it grows.
  static struct flock WholeFile() {
    struct flock record {};
    record.l_type = F_WRLCK;
    record.l_whence = SEEK_SET;
    return record;
  }

  static bool Take(int descriptor, Kind kind) {
    if (kind == Kind::kWholeFile) return flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    // A lock of the process, as most programs that lock records take.
    struct flock record = WholeFile();
    return fcntl(descriptor, F_SETLK, &record) == 0;
  }

  /// In the child, which makes only calls that are safe after a fork, and never returns into the test.
  [[noreturn]] static void Hold(const char* path, Kind kind, int end) {
    // For writing, which a write lock on records needs.
    const int descriptor = open(path, O_RDWR | O_CLOEXEC);
    if (descriptor < 0 || !Take(descriptor, kind) || write(end, "", 1) != 1) _exit(1);
    pollfd closed = {.fd = end, .events = POLLIN, .revents = 0};
    while (poll(&closed, 1, kLongestHoldMilliseconds) < 0 && errno == EINTR) {
    }
    _exit(0);
  }

  void End() noexcept {
    if (end_ >= 0) close(std::exchange(end_, -1));  // Lets the child go.
    int status = 0;
    while (child_ > 0 && waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
  }

  pid_t child_ = -1;
  int end_ = -1;
};

/// The errno with which the system refuses to open `path` for writing, or 0 when it lets this process do so.
int WriteRefusal(const std::string& path, int flags = 0) {
  const int descriptor = open(path.c_str(), O_WRONLY | flags, 0666);
  if (descriptor < 0) return errno;
  close(descriptor);
  return 0;
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

/// A folder inside `base` whose path is so long that a name of one letter in it reaches the system's limit on paths.
std::string FolderAtPathLimit(const std::string& base) {
  constexpr size_t kLongestPath = PATH_MAX - 1;  // Without its terminator.
  constexpr size_t kNameLength = 200;
  std::string folder = base;
  while (folder.size() + 1 + kNameLength + 2 <= kLongestPath) folder += "/" + std::string(kNameLength, 'd');
  folder += "/" + std::string(kLongestPath - folder.size() - 3, 'e');
  std::filesystem::create_directories(folder);
  return folder;
}

/// What one path must give: the answer, the report, and what the row finds there afterwards.
struct PathCase {
  std::string what;
  /// Makes what the row needs in its folder, and answers the path to export to.
  std::function<std::string(const ScratchDirectory& folder, Mounts& mounts)> prepare;
  bool answer;
  std::string reason;  ///< Empty for none.
  std::function<void(const ScratchDirectory& folder)> left;
  bool needs_mounts = false;
};

TEST_F(SketraTest, EveryPathGetsATrueAnswerAndKeepsWhatItHad) {
  // A package bigger than the smallest file system below.
  page_.movie.SetRasterCompression(kVantleRasterLossless);
  canvas_.Image(quor::Image({.space = quor::RgbSpace(), .bounds = {0, 0, 100, 100}, .pixels = Noise(30000)}), nullptr,
                0);
  page_.ToSwf();
  const std::string former = "former";
  // The paths are long: a message names only the end of one.
  const auto tail = [](const std::string& path) {
    return path.substr(path.size() - std::min<size_t>(path.size(), 40));
  };
  const auto is_package = [&](const std::string& path) {
    // unzip may take no path as long as the longest that the system does.
    WriteFile(scratch_.Path("copy.zip"), ReadFile(path));
    const CommandResult check = RunCommand({"unzip", "-tq", scratch_.Path("copy.zip")});
    EXPECT_EQ(check.status, 0) << tail(path) << ": " << check.output;
  };
  const auto is_former = [&](const std::string& path) { EXPECT_TRUE(ReadFile(path) == former) << tail(path); };
  const auto is_link = [&](const std::string& link, const std::string& text) {
    if (std::filesystem::is_symlink(link)) {
      EXPECT_EQ(std::filesystem::read_symlink(link), text) << tail(link);
    } else {
      ADD_FAILURE() << tail(link) << " is no link";
    }
  };
  const auto holds = [&](const std::string& folder, std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    EXPECT_EQ(NamesIn(folder), names) << tail(folder);
  };
  const auto long_path = [](const ScratchDirectory& folder) {
    const std::string path = FolderAtPathLimit(folder.Path("long")) + "/p";
    // The system takes the path for a new file, but a longer name beside it would be too long.
    EXPECT_EQ(WriteRefusal(path, O_CREAT | O_EXCL), 0);
    EXPECT_EQ(unlink(path.c_str()), 0);
    EXPECT_EQ(WriteRefusal(path + "p", O_CREAT), ENAMETOOLONG);
    return path;
  };
  // All but a few of the names of one letter, the package's own aside.
  const std::vector<std::string> taken_names = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
                                                "o", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "0", "1", "2"};
  // Whoever may write a file without write permission (root) may replace it.
  const std::string probe = scratch_.Path("probe");
  WriteFile(probe, former);
  ASSERT_EQ(chmod(probe.c_str(), 0444), 0);
  const bool may_replace_read_only = WriteRefusal(probe) == 0;
  ASSERT_EQ(unlink(probe.c_str()), 0);

  const auto mounted_onto_itself = [&](const ScratchDirectory& folder, Mounts& mounts) {
    WriteFile(folder.Path("p.zip"), former);
    mounts.Bind(folder.Path("p.zip"), folder.Path("p.zip"));
    WriteFile(folder.Path("other"), "");
    EXPECT_NE(rename(folder.Path("other").c_str(), folder.Path("p.zip").c_str()), 0);
    EXPECT_EQ(errno, EBUSY);
    EXPECT_EQ(unlink(folder.Path("other").c_str()), 0);
    return folder.Path("p.zip");
  };
  // Ends its process when the test does, if not before.
  std::optional<LockHolder> lock_holder;
  const auto locked_by = [&](LockHolder::Kind kind) {
    return [&, kind](const ScratchDirectory& folder, Mounts& mounts) {
      const std::string path = mounted_onto_itself(folder, mounts);
      lock_holder.emplace(path, kind);
      return path;
    };
  };
  const auto left_locked = [&](const ScratchDirectory& folder) {
    // The export gave up while the lock was still held, rather than waiting for it.
    EXPECT_TRUE(LockHolder::IsLocked(folder.Path("p.zip")));
    lock_holder.reset();
    is_former(folder.Path("p.zip"));
    holds(folder.Path(""), {"p.zip"});
  };

  const std::vector<PathCase> cases = {
      {"a link to a package",
       [&](const ScratchDirectory& folder, Mounts&) {
         WriteFile(folder.Path("target.zip"), former);
         std::filesystem::create_symlink("target.zip", folder.Path("link.zip"));
         return folder.Path("link.zip");
       },
       true, "",
       [&](const ScratchDirectory& folder) {
         is_link(folder.Path("link.zip"), "target.zip");
         is_package(folder.Path("target.zip"));
         holds(folder.Path(""), {"link.zip", "target.zip"});
       }},
      {"a link to a file that does not exist yet",
       [&](const ScratchDirectory& folder, Mounts&) {
         std::filesystem::create_directory(folder.Path("sub"));
         std::filesystem::create_symlink("sub/new.zip", folder.Path("link.zip"));
         return folder.Path("link.zip");
       },
       true, "",
       [&](const ScratchDirectory& folder) {
         is_link(folder.Path("link.zip"), "sub/new.zip");
         is_package(folder.Path("sub/new.zip"));
         holds(folder.Path(""), {"link.zip", "sub"});
         holds(folder.Path("sub"), {"new.zip"});
       }},
      {"a loop of links",
       [&](const ScratchDirectory& folder, Mounts&) {
         std::filesystem::create_symlink("b.zip", folder.Path("a.zip"));
         std::filesystem::create_symlink("a.zip", folder.Path("b.zip"));
         EXPECT_EQ(WriteRefusal(folder.Path("a.zip"), O_CREAT), ELOOP);
         return folder.Path("a.zip");
       },
       false, "Too many levels of symbolic links",
       [&](const ScratchDirectory& folder) {
         is_link(folder.Path("a.zip"), "b.zip");
         is_link(folder.Path("b.zip"), "a.zip");
         holds(folder.Path(""), {"a.zip", "b.zip"});
       }},
      {"a file without write permission",
       [&](const ScratchDirectory& folder, Mounts&) {
         WriteFile(folder.Path("p.zip"), former);
         EXPECT_EQ(chmod(folder.Path("p.zip").c_str(), 0444), 0);
         return folder.Path("p.zip");
       },
       may_replace_read_only, may_replace_read_only ? "" : "Permission denied",
       [&](const ScratchDirectory& folder) {
         if (may_replace_read_only) {
           is_package(folder.Path("p.zip"));
           EXPECT_EQ(std::filesystem::status(folder.Path("p.zip")).permissions(), std::filesystem::perms(0444));
         } else {
           is_former(folder.Path("p.zip"));
         }
         holds(folder.Path(""), {"p.zip"});
       }},
      {"a path at the system's limit", [&](const ScratchDirectory& folder, Mounts&) { return long_path(folder); }, true,
       "",
       [&](const ScratchDirectory& folder) {
         const std::string long_folder = FolderAtPathLimit(folder.Path("long"));
         is_package(long_folder + "/p");
         holds(long_folder, {"p"});
       }},
      {"a path at the system's limit, beside most names that are short enough",
       [&](const ScratchDirectory& folder, Mounts&) {
         const std::string path = long_path(folder);
         for (const std::string& name : taken_names)
           WriteFile(FolderAtPathLimit(folder.Path("long")) + "/" + name, former);
         return path;
       },
       true, "",
       [&](const ScratchDirectory& folder) {
         const std::string long_folder = FolderAtPathLimit(folder.Path("long"));
         is_package(long_folder + "/p");
         for (const std::string& name : taken_names) is_former(long_folder + "/" + name);
         std::vector<std::string> names = taken_names;
         names.push_back("p");
         holds(long_folder, names);
       }},
      {"a file on a read-only file system",
       [&](const ScratchDirectory& folder, Mounts& mounts) {
         mounts.Memory(folder.Path(""), 1 << 20);
         WriteFile(folder.Path("p.zip"), former);
         mounts.MakeReadOnly(folder.Path(""));
         EXPECT_EQ(WriteRefusal(folder.Path("p.zip")), EROFS);
         return folder.Path("p.zip");
       },
       false, "Read-only file system",
       [&](const ScratchDirectory& folder) {
         is_former(folder.Path("p.zip"));
         holds(folder.Path(""), {"p.zip"});
       },
       true},
      {"a new file on a read-only file system",
       [&](const ScratchDirectory& folder, Mounts& mounts) {
         mounts.Memory(folder.Path(""), 1 << 20);
         mounts.MakeReadOnly(folder.Path(""));
         return folder.Path("p.zip");
       },
       false, "Read-only file system", [&](const ScratchDirectory& folder) { holds(folder.Path(""), {}); }, true},
      {"a file mounted onto itself", mounted_onto_itself, true, "",
       [&](const ScratchDirectory& folder) {
         is_package(folder.Path("p.zip"));
         holds(folder.Path(""), {"p.zip"});
       },
       true},
      {"a file mounted onto itself that another program keeps locked", locked_by(LockHolder::Kind::kWholeFile), false,
       "The file is locked by another program", left_locked, true},
      {"a file mounted onto itself of which another program keeps the records locked",
       locked_by(LockHolder::Kind::kRecord), false, "The file is locked by another program", left_locked, true},
      {"a file mounted from a device without room for the package",
       [&](const ScratchDirectory& folder, Mounts& mounts) {
         std::filesystem::create_directory(folder.Path("small"));
         mounts.Memory(folder.Path("small"), 16384);
         WriteFile(folder.Path("small/p.zip"), former);
         WriteFile(folder.Path("p.zip"), "");
         mounts.Bind(folder.Path("small/p.zip"), folder.Path("p.zip"));
         return folder.Path("p.zip");
       },
       false, "No space left on device",
       [&](const ScratchDirectory& folder) {
         is_former(folder.Path("p.zip"));
         holds(folder.Path(""), {"p.zip", "small"});
         holds(folder.Path("small"), {"p.zip"});
       },
       true},
  };

  std::vector<std::string> not_run;
  for (const PathCase& path_case : cases) {
    SCOPED_TRACE(path_case.what);
    if (path_case.needs_mounts && !Mounts::Available()) {
      not_run.push_back(path_case.what);
      continue;
    }
    const ScratchDirectory folder;
    try {
      Mounts mounts;
      const std::string path = path_case.prepare(folder, mounts);
      EXPECT_EQ(page_.movie.ToPackage(path), path_case.answer);
      const std::vector<std::string> reports = TakeReports();
      EXPECT_EQ(reports, path_case.reason.empty() ? std::vector<std::string>{} : std::vector{path_case.reason});
      path_case.left(folder);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();  // And on to the next row.
    }
  }
  if (!not_run.empty()) GTEST_SKIP() << "No mount namespace could be made for " << testing::PrintToString(not_run);
}

TEST_F(SketraTest, TwoExportsToOnePathAtOnceLeaveOneWholePackage) {
  // Big enough for the two to overlap, and of different sizes.
  Page other;
  const auto draw = [](const Page& page, int side) {
    page.movie.SetRasterCompression(kVantleRasterLossless);
    page.canvas.Image(quor::Image({.space = quor::RgbSpace(),
                                   .bounds = {0, 0, side, side},
                                   .pixels = Noise(3 * side * side, static_cast<uint32_t>(side))}),
                      nullptr, 0);
    page.ToSwf();
  };
  draw(page_, 300);
  draw(other, 200);
  // The second begins ever later, so that in some round it begins while the first is writing.
  for (int round = 0; round < 10 && !HasFailure(); ++round) {
    std::latch ready(2);
    const auto run = [&](const Page& page, std::chrono::milliseconds delay) {
      ready.arrive_and_wait();
      std::this_thread::sleep_for(delay);
      return page.movie.ToPackage(path_);
    };
    auto first = std::async(std::launch::async, run, std::cref(page_), std::chrono::milliseconds(0));
    auto second = std::async(std::launch::async, run, std::cref(other), std::chrono::milliseconds(3 * round));
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
    const CommandResult check = RunCommand({"unzip", "-tq", path_});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_THAT(scratch_.Names(), ElementsAre("package.zip"));
  }
}

TEST_F(SketraTest, APathThatCannotHoldAPackageIsReported) {
  const std::string folder = scratch_.Path("folder");
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(page_.movie.ToPackage(folder));
  EXPECT_FALSE(page_.movie.ToPackage("/dev/full"));
  EXPECT_FALSE(page_.movie.ToPackage(scratch_.Path("missing/package.zip")));
  EXPECT_THAT(TakeReports(), ElementsAre("Is a directory", "Not a regular file", "No such file or directory"));
  EXPECT_THAT(scratch_.Names(), ElementsAre("folder"));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(SketraTest, ADocumentNameMayWalkAnywhereInsideThePackage) {
  const std::string leads_out = "Entry name leads out of the package";
  // Of those refused, the last six lead a reader on Windows to a root, a server's share or a drive.
  const std::pair<const char*, const char*> cases[] = {
      {"a#b/../c.xml", "a#b/../c.xml"},
      {"Main\\..\\Main.xml", "Main\\..\\Main.xml"},
      {"a/../b/./c.xml", "b/c.xml"},
      {"x/C:y.xml", "x/C:y.xml"},
      {"..\\x.xml", nullptr},
      {"#/../../x.xml", nullptr},
      {"a\\..\\..\\x.xml", nullptr},
      {"\\x.xml", nullptr},
      {"/\\x.xml", nullptr},
      {"\\\\server\\share\\x.xml", nullptr},
      {"C:\\x.xml", nullptr},
      {"C:x.xml", nullptr},
      {"c:/x.xml", nullptr},
  };
  for (const auto& [name, entry] : cases) {
    std::remove(path_.c_str());
    if (entry == nullptr) {
      EXPECT_FALSE(page_.movie.ToPackage(path_, name)) << name;
      EXPECT_THAT(TakeReports(), ElementsAre(leads_out)) << name;
    } else {
      EXPECT_TRUE(page_.movie.ToPackage(path_, name)) << name;
      EXPECT_EQ(RunCommand({"unzip", "-Z1", path_}).output, std::string(entry) + "\n") << name;
    }
  }
}

}  // namespace
}  // namespace test
