/*
 * Draws text on pages and checks the pictures that the player makes of them. Some scenes go
 * through ExpectTheSameEveryWay, which plays one drawing as outlines, as SWF text and as shapes
 * and compares the pictures pixel by pixel. The others draw once on the fixture's page and check
 * single spots. Where nothing is played, the movies are still written and the checks of texts
 * still run, but pixels are not compared.
 */
#include <cstdlib>
#include <functional>

#include "tests/player/scene.h"

namespace test {
namespace {

class TextScene : public SceneTest {
 protected:
  using Drawing = std::function<void(const Canvas&)>;

  /// Draws as outlines, which a gradient of one colour forces, then as SWF text and as shapes, under several version
  /// codes of the movie and of the port, and expects the same ink in the same places. Answers the first picture.
  static Picture ExpectTheSameEveryWay(const Drawing& draw) {
    const Page outlines(8, 200, 100);
    outlines.canvas.SetPaint(quor::AxialShading({0, 0}, {1, 0}, quor::Stops({{0, {}}, {1, {}}})));
    draw(outlines.canvas);
    EXPECT_THAT(outlines.Read().texts, IsEmpty());
    Picture expected = PlayPage(outlines, ".outlines");

    struct Way {
      const char* name;
      uint32_t movie_code;
      uint32_t port_code;
      uint32_t flags = 0;
    };
    // The movie's version and the port's are set apart, so that the mixed ways cover a port whose
    // code differs from that of the movie it draws into.
    for (const Way& way : {Way{".7", 7, 7},
                           {".8", 8, 8},
                           {".101", 101, 101},
                           {".104", 104, 104},
                           {".movie8port7", 8, 7},
                           {".movie7port8", 7, 8},
                           {".shapes7", 7, 7, kVantleExportTextAsShapes},
                           {".shapes8", 8, 8, kVantleExportTextAsShapes},
                           {".shapes104", 104, 104, kVantleExportTextAsShapes}}) {
      const Page page(way.port_code, 200, 100);
      page.movie.SetSwfVersion(way.movie_code);
      page.movie.SetExportFlags(way.flags);
      draw(page.canvas);
      // Shows that the way was really taken: without the flag the movie must hold texts, with it
      // none. Otherwise equal pictures could come from the same road twice.
      EXPECT_EQ(page.Read().texts.empty(), way.flags != 0) << way.name;
      const Picture actual = PlayPage(page, way.name);
      if (!expected.played()) continue;
      int inked = 0;
      int different = 0;
      for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
          // The drawings compared are black on white, so one channel tells ink from paper. A pixel
          // differs only if it changes by more than half the range: 0 against 200 counts, 100
          // against 200 does not, which forgives smoothed edges.
          inked += expected.At(x, y).g < 128;
          different += std::abs(expected.At(x, y).g - actual.At(x, y).g) > 128;
        }
      }
      // Two blank pictures would agree perfectly, so some ink is required. The limit on
      // differences then grows with it: 1000 inked pixels allow at most 49 that differ.
      EXPECT_GT(inked, 300) << way.name;
      EXPECT_LT(different, inked / 20) << way.name;
    }
    return expected;
  }

  qelt::Font font_ = qelt::LoadFont("DejaVuSans-Bold.ttf");
};

TEST_F(TextScene, UprightAccentedAndRotated) {
  const Picture picture = ExpectTheSameEveryWay([&](const Canvas& canvas) {
    canvas.FillText(qelt::Text(font_, U"Lé", {.size = 60, .x = 5, .y = 45}));
    canvas.FillText(qelt::Text(font_, U"re\u0301sume\u0301", {.size = 24, .x = 5, .y = 10}));
    // A turn without scaling, since 0.8 and 0.6 are the sides of a right triangle whose long side
    // is 1. The text starts at (125, 10).
    const VantleMatrix turned = {0.8F, 0.6F, -0.6F, 0.8F, 125, 10};
    canvas.ShowNoList(qelt::Text(font_, U"Slant", {.size = 28}), kQuorTextFill, &turned);
  });
  // The stem and the foot of the L.
  ExpectSpots(picture, {{15, 85, kBlack}, {36, 48, kBlack}, {36, 85, kWhite}});
}

TEST_F(TextScene, LongerThanOneRunAndClipped) {
  // Digits that are whole twips wide, since SWF text rounds each advance. The seam of the two runs is on the stage.
  std::u32string digits;
  for (int i = 0; i < 20; ++i) digits += U"0123456789";
  const Picture picture = ExpectTheSameEveryWay([&](const Canvas& canvas) {
    canvas.ClipPath(quor::RectPath(0, 0, 100, 100));
    // Each digit is 28 units wide and the text starts 125 digits to the left, so digit 125 begins
    // at x = 0 and the clip cuts through digit 128, which runs from 84 to 112.
    canvas.FillText(qelt::Text(font_, digits, {.size = 28 / qelt::AdvanceOf(font_, '0'), .x = -125 * 28, .y = 40}));
  });
  // Starts two columns beyond the clip's edge at 100, where a pixel may be partly covered.
  for (int x = 102; x < 200; ++x) ExpectSpots(picture, {{x, 50, kWhite}});
}

TEST_F(TextScene, Vertical) {
  const Picture picture = ExpectTheSameEveryWay([&](const Canvas& canvas) {
    canvas.Scale(2, 1);
    canvas.FillText(qelt::Text(font_, U"LTF", {.size = 30, .x = 20, .y = 72, .vertical = true}));
  });
  ExpectSpots(picture, {{72, 74, kBlack}, {72, 90, kWhite}, {50, 15, kBlack}, {72, 15, kWhite}});
}

TEST_F(TextScene, LetterSpaced) {
  ExpectTheSameEveryWay([&](const Canvas& canvas) {
    canvas.FillText(qelt::Text(font_, U"IIII", {.size = 50, .x = 10, .y = 30, .letter_spacing = 0.6F}));
  });
}

TEST_F(TextScene, OneCallClipsToAllItsOutlines) {
  const qelt::Font composite = qelt::CompositeFont({{.font = font_, .characters = U"I"}, {.font = font_}});
  const VantleMatrix shift = {1, 0, 0, 1, 10, 20};
  canvas_.TextClip(
      qelt::TextList({qelt::Text(composite, U"IL", {.size = 80}), qelt::Text(font_, U"I", {.size = 80, .x = 130})}),
      kQuorTextFill, &shift);
  canvas_.NewPath();
  page_.FillRect(0, 0, 200, 50, Red());
  Expect({{25, 30, kRed}, {80, 25, kRed}, {155, 30, kRed}, {80, 45, kWhite}, {120, 30, kWhite}, {25, 60, kWhite}});
}

TEST_F(TextScene, ABlendModeGroupBlendsItsText) {
  page_.FillRect(0, 0, 200, 100, quor::Rgb(1, 1, 0));
  canvas_.BeginGroup(NewAtom("BlendMode"), quor::BlendModeDictionary(3));
  canvas_.SetPaint(quor::Rgb(0, 1, 1));
  canvas_.FillText(qelt::Text(font_, U"\u2588", {.size = 80, .x = 10, .y = 10}));
  canvas_.EndGroup(NewAtom("BlendMode"));
  EXPECT_THAT(page_.Read().texts, SizeIs(1));
  // Unblended text would show its own cyan. Green is the one channel that cyan and the yellow
  // below share, so it proves the blend.
  Expect({{30, 50, kGreen}, {150, 50, kYellow}});
}

TEST_F(TextScene, ThePaintLiesAsItWasSetAndTheGlyphsAsTheyWereDrawn) {
  canvas_.SetPaint(quor::AxialShading(
      {0, 0}, {200, 0}, quor::Stops({{0, {1, 0, 0}}, {0.45F, {1, 0, 0}}, {0.55F, {0, 0, 1}}, {1, {0, 0, 1}}})));
  canvas_.Scale(3, 1);
  canvas_.FillText(qelt::Text(font_, U"II", {.size = 80, .y = 20}));
  // The paint was set before the scale, so it still spans 200 units and x = 135 is at 0.675, in
  // the blue. Had the scale stretched it to 600, 135 would be at 0.225, in the red.
  Expect({{45, 50, kRed}, {135, 50, kBlue}, {90, 50, kWhite}, {15, 50, kWhite}});
}

}  // namespace
}  // namespace test
