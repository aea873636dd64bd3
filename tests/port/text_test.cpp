/*
 * Fills text through a port, exports the movie and checks the fonts, texts and placements read
 * back from it. Text that SWF can hold becomes glyph runs that refer to a font, whose glyph order
 * is settled at export; text that it cannot hold becomes shapes. Placements and run heights come
 * out in twentieths of a unit, and font outlines in 1024 or 20480 units to the em, depending on
 * the movie's version.
 */
#include <cmath>
#include <optional>

#include "tests/support/fixture.h"

namespace test {
namespace {

class TextTest : public ModuleTest {
 protected:
  /// With the port's version code, and the movie's where it is given.
  static swf::Movie Shown(LigoContainer* text, uint32_t version = 8, std::optional<uint32_t> movie_version = {}) {
    const Page page(version);
    if (movie_version) page.movie.SetSwfVersion(*movie_version);
    page.canvas.FillText(text);
    return page.Read();
  }

  // Reads run 0 alone, as a line that is split gives more texts and not more runs.
  static std::vector<size_t> RunLengths(const swf::Movie& movie) {
    std::vector<size_t> lengths;
    for (const auto& [id, text] : movie.texts) lengths.push_back(text.runs.at(0).glyphs.size());
    return lengths;
  }

  qelt::Font font_ = qelt::LoadFont("DejaVuSans.ttf");
};

TEST_F(TextTest, TheMoviesVersionChoosesTheFontsFlavourAndThatItsScale) {
  // DejaVu Sans has 2048 units to the em. Its I is 1493 high and 604 wide, and it ascends by 1901.
  const Handle text = qelt::Text(font_, U"I");
  for (const auto& [movie_version, port_version, code, em] : {std::tuple{2U, 2U, 10, 1024.0},
                                                              {7U, 7U, 48, 1024.0},
                                                              {8U, 8U, 75, 20480.0},
                                                              {101U, 101U, 75, 20480.0},
                                                              {104U, 104U, 75, 20480.0},
                                                              {103U, 103U, 48, 1024.0},
                                                              {8U, 7U, 75, 20480.0},
                                                              {7U, 8U, 48, 1024.0}}) {
    const swf::Font font = Shown(text, port_version, movie_version).fonts.at(1);
    SCOPED_TRACE(testing::Message() << "movie " << movie_version << ", port " << port_version);
    EXPECT_EQ(std::tuple(font.code, font.name, font.codes), std::tuple(code, "DejaVu Sans", std::vector<int>{'I'}));
    // The top of the glyph is the smallest y, because y grows downwards here.
    EXPECT_NEAR(std::ranges::min(font.glyphs.at(0), {}, &swf::Edge::y).y, -1493 * em / 2048, 1);
    EXPECT_EQ(font.flags, code == 10 ? 0x21 : 0xAC);
    if (code == 10) continue;
    EXPECT_NEAR(font.advances.at(0), 604 * em / 2048, 1);
    EXPECT_NEAR(font.ascent, 1901 * em / 2048, 1);
  }
  EXPECT_THAT(Shown(text, 100).fonts.at(1).glyphs, ElementsAre(IsEmpty()));
  EXPECT_EQ(Shown(qelt::Text(qelt::LoadFont("DejaVuSans-Bold.ttf"), U"I")).fonts.at(1).flags, 0xAD);
}

TEST_F(TextTest, TextsShareAFontWhoseGlyphsAreSortedAtExport) {
  const Page page;
  page.canvas.SetAlpha(0.5F, 0);
  page.canvas.FillText(qelt::Text(font_, U"zmz", {.size = 20, .x = 5, .y = 30}));
  page.canvas.SetAlpha(1, 0);
  page.canvas.Show(qelt::TextList({qelt::Text(font_, U"am"), {}, qelt::Text(font_, U"a", {.vertical = true})}),
                   kQuorTextFill | kQuorTextStroke, nullptr);
  // This export settles the first font, so the q drawn afterwards goes into another one. The
  // vertical text accounts for the third.
  page.Read();
  page.canvas.FillText(qelt::Text(font_, U"q"));

  const swf::Movie read = page.Read();
  EXPECT_THAT(read.shapes, IsEmpty());
  ASSERT_THAT(read.fonts, SizeIs(3));
  EXPECT_THAT(read.fonts.at(1).codes, ElementsAre('a', 'm', 'z'));
  const auto advance = [&](char32_t letter) {
    return static_cast<int>(std::lround(400 * qelt::AdvanceOf(font_, letter)));
  };
  // The z was drawn first but has glyph 2 in the sorted font. Size 20 gives a height of 400, alpha
  // 0.5 gives 128, and the last glyph has no advance.
  EXPECT_THAT(read.texts.at(2).runs,
              ElementsAre(swf::Run{1, {0, 0, 0, 128}, 400, 0, 0, {2, 1, 2}, {advance('z'), advance('m'), 0}}));
  EXPECT_EQ(read.texts.at(2).code, 33);
  EXPECT_EQ(read.texts.at(3).code, 11);
  EXPECT_EQ(read.placements.at(0).matrix, (swf::Matrix{1, 0, 0, 1, 100, 1400}));
}

TEST_F(TextTest, RunsEndAt127GlyphsAndAroundMarksAndTheirBoundsHoldThem) {
  // The combining accent gets a run to itself: abe, the accent, then cd.
  EXPECT_THAT(RunLengths(Shown(qelt::Text(font_, U"abe\u0301cd"))), ElementsAre(3, 1, 2));
  for (const bool vertical : {false, true}) {
    const Page page;
    page.canvas.Rotate(30);
    page.canvas.Scale(1, 2);
    page.canvas.FillText(qelt::Text(font_, std::u32string(299, 'g') + U'Å', {.x = 40, .y = 9, .vertical = vertical}));
    const swf::Movie read = page.Read();
    EXPECT_THAT(RunLengths(read), ElementsAre(127, 127, 46));
    for (const auto& [id, text] : read.texts) {
      const swf::Run& run = text.runs[0];
      const double scale = run.height / 20480.0;
      int pen = 0;
      // The pen moves on after the glyph is checked, and along x for vertical text too.
      for (size_t i = 0; i < run.glyphs.size(); pen += run.advances[i++]) {
        const double slack = 1 + 0.5 * static_cast<double>(i);  // Each advance is rounded.
        for (const swf::Edge& edge : read.fonts.at(1).glyphs[run.glyphs[i]]) {
          const double x = pen + edge.x * scale;
          const double y = edge.y * scale;
          ASSERT_TRUE(x >= text.bounds.x_min - slack && x <= text.bounds.x_max + slack && y >= text.bounds.y_min - 1 &&
                      y <= text.bounds.y_max + 1)
              << "vertical " << vertical << ", text " << id << ", glyph " << i;
        }
      }
    }
  }
}

TEST_F(TextTest, TheClippingLayerCoversEveryRun) {
  const Page page;
  page.canvas.ClipPath(quor::RectPath(0, 0, 50, 20));
  // Lies wholly outside the clip and is not placed at all.
  page.canvas.FillText(qelt::Text(font_, U"far", {.x = 60, .y = 60}));
  page.canvas.FillText(qelt::Text(font_, std::u32string(300, 'x'), {.x = 5, .y = 5}));
  // Lies wholly inside, so it follows unclipped: the layer ends at depth 4, that of the third run
  // of the long text.
  page.canvas.FillText(qelt::Text(font_, U"in", {.x = 5, .y = 5}));
  const auto placed = page.Read().placements;
  ASSERT_THAT(placed, SizeIs(1 + 3 + 1));
  EXPECT_EQ(placed[0].clip_depth, 4);
  // The layer is placed at the middle of the clip: 25 * 20 = 500 and (100 - 10) * 20 = 1800.
  EXPECT_EQ(placed[0].matrix, (swf::Matrix{.tx = 500, .ty = 1800}));
}

TEST_F(TextTest, WhatSwfTextCannotShowBecomesOutlines) {
  const Handle upright = qelt::Text(font_, U"a", {.y = 50});
  const auto shapes_of = [](LigoContainer* text, LigoContainer* paint, uint32_t flags) {
    const Page page;
    const VantleMatrix shift = {2, 0, 0, 1, 9, 0};
    page.canvas.SetPaint(paint);
    page.canvas.ShowNoList(text, flags, &shift);
    VantleMatrix after = {};
    page.canvas.state.GetMatrix(&after);
    EXPECT_EQ(std::tuple(after.a, after.tx, page.canvas.state.CurrentGStateLevel()), std::tuple(1.0F, 0.0F, 1U));
    const swf::Movie read = page.Read();
    EXPECT_THAT(read.fonts, IsEmpty());
    return read.shapes.size();
  };
  // The rows differ in what rules text out: a slant, a height of 4000 * 20 = 80000 that does not
  // fit 16 bits, a stroke alone, and a mask for a paint. Clipping alone draws nothing.
  EXPECT_EQ(shapes_of(qelt::Text(font_, U"a", {.matrix = {{12, 0, -3, -12, 0, 0}}}), Red(), kQuorTextFill), 1U);
  EXPECT_EQ(shapes_of(qelt::Text(font_, U"a", {.size = 4000}), Red(), kQuorTextFill), 1U);
  EXPECT_EQ(shapes_of(upright, Red(), kQuorTextStroke), 1U);
  EXPECT_EQ(shapes_of(upright, quor::LuminanceMask(Green()), kQuorTextFill), 1U);
  EXPECT_EQ(shapes_of(upright, Red(), kQuorTextClip), 0U);
}

TEST_F(TextTest, CharacterCodesComeFromTheTableOrTheTranslator) {
  const auto code_of = [](LigoContainer* text) { return Shown(text).fonts.at(1).codes.at(0); };
  EXPECT_EQ(code_of(qelt::Text(font_, U"Ω", {.big_endian = true})), 0x3A9);
  EXPECT_EQ(code_of(qelt::Text(font_, U"é", {.character_table = false})), 0xE9);
  EXPECT_EQ(code_of(qelt::Text(font_, U"\U0001F600")), ' ');
  EXPECT_EQ(code_of(qelt::Text(font_, U"\uFFFD")), ' ');
  for (const std::vector<uint32_t>& table : {std::vector<uint32_t>{2, 0, 2}, {1, 4000}, {4000, 0}}) {
    // None of the tables gives the glyph a code, so it gets a space. The text has four bytes, and
    // 4000 lies far past them.
    EXPECT_EQ(code_of(qelt::RawText(font_, {{{qelt::GlyphOf(font_, 'f')}}, Bytes{'f', 0, 'i', 0}, table})), ' ');
  }
}

TEST_F(TextTest, FontNamesLoseTheirSubsetTag) {
  const auto name_of = [](const qelt::FontOptions& options) {
    return Shown(qelt::Text(qelt::LoadFont("DejaVuSans.ttf", options), U"a")).fonts.at(1).name;
  };
  // The family name loses a tag of mixed letters together with the space behind it, while a tag in
  // font_name stays when one of its letters is small. A name of 40 characters is cut to 31.
  EXPECT_EQ(name_of({.family_name = u"Abcdefg+ Word"}), "Word");
  EXPECT_EQ(name_of({.family_name = u"", .font_name = "ABCDEF+Word"}), "Word");
  EXPECT_EQ(name_of({.family_name = u"", .font_name = "ABCDEf+Word"}), "ABCDEf+Word");
  EXPECT_EQ(name_of({.family_name = std::u16string(40, 'n')}), std::string(31, 'n'));
}

TEST_F(TextTest, ACompositeFontIsSplitIntoItsComponents) {
  const std::vector<qelt::Component> components = {
      {.font = qelt::LoadFont("DejaVuSans-Bold.ttf"), .characters = U"B"},
      {.font = font_, .matrix = {0.5F, 0, 0, 0.5F, 0, 0.25F}, .centred = true, .centred_vertical = true}};
  const auto origin_of_last = [&](const qelt::Font& font, bool vertical) {
    const swf::Movie read = Shown(qelt::Text(font, U"BI", {.size = 40, .x = 0, .y = 50, .vertical = vertical}));
    EXPECT_THAT(read.fonts, SizeIs(2));
    EXPECT_EQ(read.texts.rbegin()->second.runs.at(0).height, 400);
    return std::pair(read.placements.at(1).matrix->tx / 20.0, read.placements.at(1).matrix->ty / 20.0);
  };
  const double after_b = 40 * qelt::AdvanceOf(components[0].font, 'B');
  const double quarter_i = 10 * qelt::AdvanceOf(font_, 'I');
  const auto near = [](double x, double y) {
    return testing::Pair(testing::DoubleNear(x, 0.1), testing::DoubleNear(y, 0.1));
  };

  // With data too short for its flag the component is only moved against its translation.
  const qelt::Font uncentred = qelt::CompositeFont(components, Bytes(21, 1));
  EXPECT_THAT(origin_of_last(uncentred, false), near(after_b, 50 - 10));
  EXPECT_THAT(origin_of_last(uncentred, true), near(10, 50 + 40));
  const qelt::Font centred = qelt::CompositeFont(components);
  EXPECT_THAT(origin_of_last(centred, false),
              testing::Pair(testing::DoubleNear(after_b + quarter_i, 0.1), testing::Lt(38)));
  EXPECT_THAT(origin_of_last(centred, true), near(10, 50 + 40 + quarter_i));
}

}  // namespace
}  // namespace test
