/*
 * Drives the movie classes directly: outlines, fonts and text are defined in a SwfAnimation,
 * written out by ReadBack and checked as parsed. EdgesOf does this for a single outline. A
 * definition has to be closed, by Finish or EndDefinition, before the movie is read back. Limits
 * show at different moments: too many styles throw while the shape is being defined, but oversized
 * fonts and glyph runs only when the movie is written. GlyphCharMap is tested on its own, from raw
 * bytes.
 */
#include <cmath>
#include <functional>

#include "movie/animation.h"
#include "movie/cubic.h"
#include "movie/font.h"
#include "movie/glyph_char_map.h"
#include "movie/shape.h"
#include "movie/swf/swf_exception.h"
#include "movie/text.h"
#include "tests/support/fixture.h"

namespace test {
namespace {

using namespace vantle;
using swf::EdgeKind;
using testing::StrEq;
using testing::ThrowsMessage;

swf::Movie ReadBack(const SwfAnimation& animation) {
  OStreamBuffer file;
  animation.WriteMovie(file);
  return swf::Read(file.bytes());
}

/// The edges after the first move, which is to the origin.
std::vector<swf::Edge> EdgesOf(const std::function<void(SwfOutline&)>& draw) {
  SwfAnimation animation;
  Draft shape(animation.NewShape2());
  shape->outline().MoveTo({});
  draw(shape->outline());
  shape.Finish();
  const auto edges = ReadBack(animation).shapes.at(1).layers.at(0).edges;
  return {edges.begin() + 1, edges.end()};
}

swf::Edge LineTo(int x, int y) { return {EdgeKind::Line, x, y}; }

using CharactersTest = ModuleTest;

// An edge spans at most 65535 twips on each axis. Along an axis the pieces are full ones and a
// remainder, 200000 being 3 * 65535 + 3395. A slanted line is cut into equal parts, here three of
// (-50000, 30001), so each piece keeps its slope.
TEST_F(CharactersTest, LongEdgesAreSplitAlongThemselves) {
  EXPECT_THAT(EdgesOf([](SwfOutline& o) {
                o.LineTo({200000, 0});
              }),
              ElementsAre(LineTo(65535, 0), LineTo(131070, 0), LineTo(196605, 0), LineTo(200000, 0)));
  EXPECT_THAT(EdgesOf([](SwfOutline& o) { o.LineTo({0, -65536}); }), ElementsAre(LineTo(0, -65535), LineTo(0, -65536)));
  EXPECT_THAT(EdgesOf([](SwfOutline& o) {
                o.LineTo({-150000, 90003});
              }),
              ElementsAre(LineTo(-50000, 30001), LineTo(-100000, 60002), LineTo(-150000, 90003)));

  // The parabola y = x (1 - x / 800000).
  const auto pieces = EdgesOf([](SwfOutline& o) { o.QuadTo({400000, 400000}, {800000, 0}); });
  EXPECT_EQ(pieces.back().x, 800000);
  for (const swf::Edge& piece : pieces) {
    EXPECT_EQ(piece.kind, EdgeKind::Curve);
    // At parameter t the curve is at x = 800000 t, y = 800000 t (1 - t). Each piece must end
    // within a twip of it.
    EXPECT_NEAR(piece.y, piece.x * (1 - piece.x / 800000.0), 1);
  }
}

TEST_F(CharactersTest, WhatIsFlatOrEmptyBecomesALineOrNothing) {
  EXPECT_THAT(EdgesOf([](SwfOutline& o) {
                o.LineTo({0, 0});
                // Ends 0.1 away on each axis, which rounds to no whole twip, so no edge is
                // written.
                appendCubic(o, {0.2, 0}, {0, 0.3}, {0.1, 0.1}, 1);
                appendCubic(o, {10, 20}, {20, 40}, {30, 60}, 1);
                // The controls stray 0.2 from the straight line, less than the tolerance of 1.
                appendCubic(o, {60, 60.2}, {90, 59.8}, {130, 60}, 1);
                o.QuadTo({1130, 61}, {2130, 62});
                o.ClosePath();  // Without a stroke to mark as closed.
              }),
              ElementsAre(LineTo(30, 60), LineTo(130, 60), LineTo(2130, 62), LineTo(0, 0)));
}

TEST_F(CharactersTest, CubicsTakeAsManyPiecesAsTheToleranceAsks) {
  // A raised quadratic is one piece again.
  EXPECT_THAT(EdgesOf([](SwfOutline& o) {
                // Both controls lie two thirds of the way from their end to (300, 600), the
                // control of the quadratic.
                appendCubic(o, {200, 400}, {400, 400}, {600, 0}, 1);
              }),
              ElementsAre(swf::Edge{EdgeKind::Curve, 600, 0, 300, 600}));

  // A quarter circle of radius 2000 about (0, 2000). One quadratic would be 46.7 twips off, and n are n^3 times better.
  for (const auto& [tolerance, count] : {std::pair{1.0, 4U}, {0.1, 8U}, {1e-9, 24U}}) {
    // 46.7 / 4^3 is 0.73, within 1, and 46.7 / 8^3 is 0.09, within 0.1. A tolerance of 1e-9 would
    // take thousands of pieces, so the cap of 24 applies.
    const auto pieces = EdgesOf([t = tolerance](SwfOutline& o) {
      appendCubic(o, {1104.57, 0}, {2000, 895.43}, {2000, 2000}, t);
    });
    EXPECT_GE(pieces.size(), count);
    EXPECT_LE(pieces.size(), std::min(2 * count, 24U));
    swf::Edge pen;
    for (const swf::Edge& piece : pieces) {
      // The middle of a quadratic, at t = 1/2, is (start + 2 * control + end) / 4.
      const double x = (pen.x + 2.0 * piece.cx + piece.x) / 4;
      const double y = (pen.y + 2.0 * piece.cy + piece.y) / 4;
      EXPECT_NEAR(std::hypot(x, y - 2000), 2000, 2);
      pen = piece;
    }
  }
}

TEST_F(CharactersTest, StyleTablesGrowUntilTheirIndexWouldNotFit) {
  SwfAnimation animation;
  const auto define = [&](int styles) {
    Draft shape(animation.NewShape());
    for (int i = 1; i <= styles; ++i) {
      shape->outline().NewPath(SwfStrokeStyle{.width = i == 1 ? 0.01F : 2});
      shape->outline().LineTo({-i, -7});
    }
    shape.Finish();
  };
  define(32767);
  EXPECT_THAT([&] { define(32768); }, ThrowsMessage<VarnException>(StrEq("Invalid size")));

  const swf::Movie read = ReadBack(animation);
  ASSERT_THAT(read.shapes, SizeIs(1));
  const swf::Shape& shape = read.shapes.at(1);
  EXPECT_EQ(shape.layers[0].edges.back().line, 32767);
  // 0.01 pixels is 0.2 twips, raised to the least width of 1.
  EXPECT_EQ(shape.layers[0].lines[0].width, 1);
  // A width of 2 is 40 twips and reaches 20 to either side: x runs from -32767 - 20 to -2 + 20,
  // and y from -7 - 20 to -7 + 20.
  EXPECT_EQ(shape.bounds, (swf::Rect{-32767 - 20, 18, -27, 13}));
}

TEST_F(CharactersTest, GradientStopsAreSortedAndAtMostFifteen) {
  SwfAnimation animation;
  SwfGradientFill gradient = SwfGradientFill::Radial(kIdentityMatrix, -0.5F);
  gradient.AddStop({1, 0, 0}, 200);
  gradient.AddStop({0, 1, 0}, 50);
  for (int i = 0; i < 20; ++i) gradient.AddStop({0, 0, 1}, 50);
  Draft shape(animation.NewShape2());
  shape->outline().SetFillStyle(gradient);
  shape.Finish();

  const swf::Fill fill = ReadBack(animation).shapes.at(1).layers[0].fills.at(0);
  EXPECT_EQ(fill.focal, -0.5);
  // Of 22 stops, 21 share position 50. Equal positions keep the order of adding, so green leads,
  // and the cut drops blue stops but keeps the red one at the end.
  ASSERT_THAT(fill.stops, SizeIs(15));
  EXPECT_EQ(fill.stops.front(), (swf::Stop{50, {0, 255, 0}}));
  EXPECT_EQ(fill.stops.back(), (swf::Stop{200, {255, 0, 0}}));
}

// Leaves the definition open; the caller has to end it.
SwfFont& FontOfZigzags(SwfAnimation& animation, uint32_t glyphs, int edges) {
  SwfFont& font = animation.NewFont();
  font.BeginDefinition();
  SwfGlyph glyph;
  glyph.MoveTo({});
  for (int i = 1; i <= edges; ++i) glyph.LineTo({static_cast<float>(i), i % 2 == 0 ? 0.0F : 1000.0F});
  for (uint32_t code = 0; code < glyphs; ++code) font.AddGlyph(code, glyph);
  return font;
}

TEST_F(CharactersTest, FontsAtTheirLimits) {
  SwfAnimation animation;
  FontOfZigzags(animation, 0, 0).EndDefinition();
  animation.SetSwfVersion(VersionCode(2));
  FontOfZigzags(animation, 0, 0).EndDefinition();
  FontOfZigzags(animation, 100, 100).EndDefinition();
  const swf::Movie read = ReadBack(animation);
  // The first font keeps tag 75 although the movie is at version 2 by the time it is written. The
  // empty font made at version 2 gets only its tag 88, and the full one gets 10, 88 and 13.
  EXPECT_THAT(read.Codes(), ElementsAre(69, 9, 75, 88, 88, 10, 88, 13, 0));
  EXPECT_THAT(read.tags[2].body, ElementsAre(1, 0, 0x08, 1, 1, 0, 0, 0));
  EXPECT_THAT(read.tags[4].body, ElementsAre(2, 0, 0, 0));

  // A hundred such glyphs fit, but two hundred push an offset past 16 bits, which is found only on
  // writing.
  FontOfZigzags(animation, 200, 100).EndDefinition();
  EXPECT_THAT([&] { ReadBack(animation); }, ThrowsMessage<VarnException>(StrEq("Invalid Offset")));
}

TEST_F(CharactersTest, ARunHoldsOnlyKnownGlyphsAndAtMost127) {
  SwfAnimation animation;
  SwfFont& font = FontOfZigzags(animation, 1, 1);
  font.EndDefinition();
  const auto define = [&](int glyphs) {
    Draft text(animation.NewText());
    SwfGlyphRun& run = text->NewGlyphRun(font, 10);
    // The font has no glyph 1, so this one is dropped and does not count towards the 127.
    run.AddGlyph(1, 0);
    for (int i = 0; i < glyphs; ++i) run.AddGlyph(0, -0.1F);
    text.Finish();
  };
  define(127);
  EXPECT_EQ(ReadBack(animation).texts.at(2).runs.at(0).advances, std::vector<int>(127, -2));
  define(128);
  EXPECT_THROW(ReadBack(animation), SwfException);
}

TEST(GlyphCharMapTest, ReadsSurrogatesAndTrustsNothing) {
  // A pair, a letter, a high surrogate before a letter and one at the end.
  const Bytes text = {0xD8, 0x3D, 0xDE, 0x00, 0x00, 0xE9, 0xD8, 0x00, 0x00, 0x41, 0xDB, 0xFF};
  // Each pair is a number of characters and a byte offset into the text: {1, 4} is the letter at
  // byte 4. From glyph 5 on, the entries ask for several characters, start at an odd byte, inside
  // the surrogate pair or past the end, or do not exist.
  const std::vector<uint32_t> table = {1, 4, 1, 0,  1, 6, 1, 8, 1, 10,         2,          0,
                                       4, 0, 1, 12, 1, 3, 1, 2, 1, 0xFFFFFFFE, 0xFFFFFFFF, 4};
  const GlyphCharMap map(text, true, table, 12);
  EXPECT_TRUE(map.is_one_to_one());
  EXPECT_EQ(map.SingleCharacter(0), U'é');
  EXPECT_EQ(map.SingleCharacter(1), U'\U0001F600');
  EXPECT_EQ(map.SingleCharacter(2), char32_t{0xD800});
  EXPECT_EQ(map.SingleCharacter(3), U'A');
  EXPECT_EQ(map.SingleCharacter(4), char32_t{0xDBFF});
  for (size_t glyph = 5; glyph < 14; ++glyph) EXPECT_EQ(map.SingleCharacter(glyph), std::nullopt) << glyph;
  EXPECT_FALSE(GlyphCharMap(text, true, table, 11).is_one_to_one());
}

}  // namespace
}  // namespace test
