/*
 * Checks the path, image and painting procedures of host/quor, mostly by drawing and looking at
 * the pixels. Canvas owns a small ARGB image with a port on it and returns a copy of the pixels
 * after each drawing call. PlayedArea builds on it to measure a path as the sum of its coverage,
 * so path operations can be compared with areas known from geometry, whatever segments they
 * produce. Made turns the result of a procedure into an owned handle, and the fixture checks after
 * each test that no container or block is left alive.
 */
#include "host/quor/quor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "host/ligo/accounting.h"
#include "host/ligo/binder.h"
#include "host/ligo/container.h"
#include "host/ligo/error.h"
#include "host/ligo/memory.h"

namespace host::quor {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ElementsAre;

constexpr double kPi = std::numbers::pi;
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Fits procedures that write their result through a first parameter. The result is adopted, so it
// must come with a reference of its own, even when the procedure hands back its argument, as
// Optimize does with a path it leaves alone.
template <class Proc, class... Arguments>
Handle Made(Proc proc, const Arguments&... arguments) {
  LigoContainer* result = nullptr;
  Check(proc(&result, arguments...));
  return Handle::Adopt(result);
}

bool HasCurves(LigoContainer* path) { return std::ranges::count(ElementsOf(path).operations, kQuorCurveTo) > 0; }

/// An ARGB image and a raster port on it.
class Canvas {
 public:
  explicit Canvas(VantleIntRect bounds)
      : image_(Made(Fetch<QuorNewImageInterface>().NewAlloc, RgbaSpace(), &bounds, 32, 0, 0, nullptr, nullptr, nullptr,
                    nullptr)),
        port_(Handle::Adopt(Fetch<QuorNewRasterPortInterface>().NewImagePort(image_, nullptr))),
        procs_(MethodsOf<QuorVantleInterface>(port_)) {}

  Canvas& Under(VantleMatrix matrix) {
    MethodsOf<QuorGStatePort>(port_).SetMatrix(port_, &matrix);
    return *this;
  }

  // Sets both paints on each call, so nothing carries over from an earlier Fill, and a null alpha
  // clears a previous mask. The matrix applies to the colour and the alpha alike. The image is not
  // cleared first, so repeated calls draw over each other.
  Bytes Fill(LigoContainer* path, LigoContainer* color, LigoContainer* alpha = nullptr, VantleMatrix set = kIdentity) {
    procs_.SetColorServer(port_, color, &set, 0);
    procs_.SetAlphaServer(port_, alpha, &set, 0);
    Check(procs_.FillPath(port_, path));
    return Pixels();
  }

  Bytes Draw(LigoContainer* image) {
    Check(procs_.Image(port_, image, nullptr, 0));
    return Pixels();
  }

 private:
  // The bytes are copied because a Canvas is often a temporary that is gone before its pixels are
  // compared.
  Bytes Pixels() const {
    const auto bytes = BytesOf(Fetch<QuorImageInterface>().GetSharedBuffer(image_));
    return {bytes.begin(), bytes.end()};
  }

  // The order of these members matters: the port is made on the image, and the procedures are
  // looked up from the port.
  Handle image_;
  Handle port_;
  QuorVantleInterface procs_;
};

// Pixels are four bytes in the order alpha, red, green, blue, so channel 0 is the coverage and
// channel 1 is red.
Bytes Channel(const Bytes& pixels, size_t channel) {
  Bytes values;
  for (size_t i = channel; i < pixels.size(); i += 4) values.push_back(pixels[i]);
  return values;
}

class QuorTest : public testing::Test {
 protected:
  // Install has to come before the Fetch, which looks up what it has put in place.
  void SetUp() override {
    Install();
    paths_ = Fetch<QuorPathInterface>();
  }

  void TearDown() override {
    EXPECT_EQ(Alive(Resource::Container), 0);
    EXPECT_EQ(Alive(Resource::Block), 0);
  }

  /// What a player would fill: the optimised path by the even-odd rule, whatever rule the path has.
  double PlayedArea(LigoContainer* path) const {
    const Handle optimized = Made(paths_.Optimize, path);
    const PathElements& elements = ElementsOf(optimized);
    // Points and operations have one entry each per step, so a single count serves both arrays.
    const Handle played = Made(Fetch<QuorNewPathInterface>().NewPath, elements.points.size(), elements.points.data(),
                               elements.operations.data(), nullptr, 1, 0, nullptr);
    double area = 0;
    // A partly covered pixel counts by its alpha, so the sum approximates the area in square
    // units: a 10 by 10 square on pixel edges gives 100. Shapes must stay between -20 and 140 on
    // both axes, as anything outside the canvas is not counted.
    for (const uint8_t alpha : Channel(Canvas({-20, -20, 140, 140}).Fill(played, nullptr), 0)) area += alpha / 255.0;
    return area;
  }

  // The parameters point into the style's dashes, so the style must outlive the call.
  Handle Stroke(const PathBuilder& line, const StrokeStyle& style) const {
    const QuorStrokeParams params = {
        style.width,         style.cap,       style.join, style.miter_limit, static_cast<uint32_t>(style.dashes.size()),
        style.dashes.data(), style.dash_phase};
    return Made(paths_.Stroke, line.Build(), &params, 0, nullptr);
  }

  Binder binder_;
  QuorPathInterface paths_ = {};
};

// Each of the five points lies 144 degrees on from the last, on a circle of radius 50 about (50,
// 50). The outline goes round twice, so the pentagon in the middle has a winding number of 2:
// filled by the nonzero rule, empty by the even-odd rule.
PathBuilder Star() {
  PathBuilder star;
  star.MoveTo(100, 50);
  for (int i = 1; i < 5; ++i) {
    star.LineTo(static_cast<float>(50 + 50 * std::cos(i * 0.8 * kPi)),
                static_cast<float>(50 + 50 * std::sin(i * 0.8 * kPi)));
  }
  return star.Close();
}

TEST_F(QuorTest, OptimizeKeepsTheAreaOfEachRuleAndLeavesAloneWhatIsResolved) {
  // The distance from the centre to the star's inner corners, about 19.1. The whole star is then
  // about 2806 and the pentagon between those corners about 867, so the even-odd star covers about
  // 1939.
  const double inner_radius = 50 * std::cos(0.4 * kPi) / std::cos(0.2 * kPi);
  const double star = 5 * 50 * inner_radius * std::sin(0.2 * kPi);
  const double pentagon = 2.5 * inner_radius * inner_radius * std::sin(0.4 * kPi);
  const struct {
    const char* name;
    PathBuilder path;
    double area;
    // True where both fill rules already agree or the path is even-odd, so Optimize can return the
    // very same container. The circle nested in the same direction must change: nonzero fills the
    // whole disc, while even-odd would leave a ring. Likewise the square drawn twice round would
    // vanish under even-odd.
    bool untouched;
  } cases[] = {
      {"circle", PathBuilder().Circle(50, 50, 40), kPi * 1600, true},
      {"ring", PathBuilder().Circle(50, 50, 40).Circle(50, 50, 20, true), kPi * 1200, true},
      {"nested alike", PathBuilder().Circle(50, 50, 40).Circle(50, 50, 20), kPi * 1600, false},
      {"star", Star(), star, false},
      {"even-odd star", Star().EvenOdd(), star - pentagon, true},
      {"twice round", PathBuilder().Rect(0, 0, 10, 10).LineTo(10, 0).LineTo(10, 10).LineTo(0, 10).Close(), 100, false},
      {"open", PathBuilder().MoveTo(0, 0).LineTo(40, 0).LineTo(0, 40), 800, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const Handle path = test.path.Build();
    const Handle optimized = Made(paths_.Optimize, path);
    EXPECT_EQ(optimized.get() == path.get(), test.untouched);
    // The open triangle ends in a line, so closing it is part of the work. Its area is 40 * 40 / 2
    // = 800.
    EXPECT_EQ(ElementsOf(optimized).operations.back(), kQuorClosePath);
    EXPECT_NEAR(PlayedArea(path), test.area, test.area / 200);
  }
}

TEST_F(QuorTest, UnionAndIntersectResolveOverlapsAndKeepOtherCurves) {
  const Handle circle = CirclePath(20, 20, 20);
  const Handle diagonal = Made(paths_.Union, circle, CirclePath(52, 52, 20));
  // The bounding boxes overlap, but the centres are about 45 apart and the radii add up to 40, so
  // the circles do not meet. Both keep their curves: 2 circles of 4 curves with 3 entries each
  // make 24.
  EXPECT_EQ(std::ranges::count(ElementsOf(diagonal).operations, kQuorCurveTo), 24);

  const Handle apart = Made(paths_.Union, circle, RectPath(60, 60, 80, 80));
  const Handle united = Made(paths_.Union, apart, RectPath(70, 70, 90, 90));
  EXPECT_TRUE(HasCurves(united));
  // The two squares of 400 share a corner of 100, giving 700 beside the untouched circle of radius
  // 20.
  EXPECT_NEAR(PlayedArea(united), kPi * 400 + 700, 5);
  // The square lies wholly within the circle and adds nothing to it.
  EXPECT_NEAR(PlayedArea(Made(paths_.Union, circle, RectPath(15, 15, 25, 25))), kPi * 400, 5);

  EXPECT_TRUE(HasCurves(Made(paths_.Intersect, RectPath(0, 0, 40, 40), circle)));
  // The rectangle's corner is at the circle's centre, which leaves a quarter of 400 pi.
  EXPECT_NEAR(PlayedArea(Made(paths_.Intersect, RectPath(20, 20, 90, 90), circle)), kPi * 100, 2);
  const Handle frame = PathBuilder().Rect(0, 0, 30, 30).Rect(10, 10, 20, 20).EvenOdd().Build();
  // The 20 by 20 square covers the whole hole of 100, so 400 - 100 = 300 remains. The smaller
  // square below lies inside the hole, and the answer is an empty path, not an error.
  EXPECT_NEAR(PlayedArea(Made(paths_.Intersect, frame, RectPath(5, 5, 25, 25))), 300, 0.1);
  EXPECT_TRUE(ElementsOf(Made(paths_.Intersect, frame, RectPath(12, 12, 18, 18))).points.empty());
}

TEST_F(QuorTest, StrokesHaveTheirCapsJoinsAndDashes) {
  const PathBuilder line = PathBuilder().MoveTo(0, 50).LineTo(100, 50);
  const PathBuilder square = PathBuilder().Rect(10, 10, 60, 60);
  // The line is 100 long. Dashes of {30} repeat as 30 on and 30 off, covering 0 to 30 and 60 to
  // 90, hence 600. With {30, 10} and a phase of -20 the pattern starts 20 along, covering 0 to 10,
  // 20 to 50 and 60 to 90, hence 700. Dashes of length 0 with round caps become discs of radius 5
  // at 0, 30, 60 and 90.
  const struct {
    PathBuilder path;
    StrokeStyle style;
    double area;
  } cases[] = {
      {line, {.width = 10}, 1000},
      {line, {.width = 10, .cap = kQuorRoundCap}, 1000 + kPi * 25},
      {line, {.width = 10, .cap = kQuorSquareCap}, 1100},
      {line, {.width = 10, .dashes = {30}}, 600},
      {line, {.width = 10, .dashes = {30, 10}, .dash_phase = -20}, 700},
      {line, {.width = 10, .cap = kQuorRoundCap, .dashes = {0, 30}}, 4 * kPi * 25},
      {square, {.width = 10}, 2000},
      {square, {.width = 10, .join = kQuorRoundJoin}, 1900 + kPi * 25},
      {square, {.width = 10, .miter_limit = 1.4F}, 1950},
  };
  // The square's mitred stroke is 60 * 60 - 40 * 40 = 2000. Round joins replace four corners of 25
  // by quarter discs. A right angle needs a miter limit of about 1.414, so 1.4 cuts each corner to
  // a bevel and takes off 4 * 12.5 = 50.
  for (const auto& test : cases) EXPECT_NEAR(PlayedArea(Stroke(test.path, test.style)), test.area, 3);
}

TEST_F(QuorTest, RefusesWhatItCannotComputeWith) {
  const PathBuilder line = PathBuilder().MoveTo(0, 0).LineTo(100, 0);
  // The last style is well formed, but its dashes would number in the tens of billions along a
  // line of 100, so it has to be refused rather than worked through.
  const StrokeStyle styles[] = {{.width = kNan}, {.cap = 3}, {.join = 3}, {.dashes = {-1, 2}}, {.dashes = {1e-9F}}};
  for (const StrokeStyle& style : styles) EXPECT_THROW(Stroke(line, style), std::runtime_error);
  EXPECT_THROW(Made(paths_.Optimize, RectPath(0, 0, kNan, 1)), std::runtime_error);
  EXPECT_THROW(Made(paths_.Optimize, Rgb(0, 0, 0)), std::runtime_error);
  // About a thousand dashes, each with round caps of radius 25, overlap heavily. Stroking them
  // succeeds, and it is resolving the overlaps that is refused.
  const Handle tangle = Stroke(line, {.width = 50, .cap = kQuorRoundCap, .dashes = {0.05F}});
  EXPECT_THROW(Made(paths_.Optimize, tangle), std::runtime_error);
  // Four RGB pixels need 12 bytes. Making the image with 11 is accepted, and the shortage is
  // reported when it is drawn.
  const Handle too_short = Image({.space = RgbSpace(), .bounds = {0, 0, 2, 2}, .pixels = Bytes(11)});
  EXPECT_THROW(Canvas({0, 0, 2, 2}).Draw(too_short), std::runtime_error);
}

TEST_F(QuorTest, BoundsAndInPathFollowTheCurves) {
  VantleRect bounds = {};
  Check(paths_.GetBoundingBox(PathBuilder().MoveTo(0, 0).CurveTo(0, 40, 10, 40, 10, 0).Build(), &bounds, nullptr));
  // The curve's top, at its middle, is 0.75 * 40 = 30. Taking the box of the control points would
  // give 40.
  EXPECT_THAT((std::array{bounds.x0, bounds.y0, bounds.x1, bounds.y1}), ElementsAre(0, 0, 10, 30));

  const Handle ring = PathBuilder().Circle(0, 0, 40).Circle(0, 0, 20, true).Build();
  const auto locate = [&](VantleIntRect rectangle) { return paths_.InPath(ring, &rectangle, 0); };
  EXPECT_EQ(locate({25, -5, 35, 5}), kQuorInside);
  EXPECT_EQ(locate({-5, -5, 5, 5}), kQuorOutside);
  // The nearest corner is about 45 from the centre, beyond the radius of 40, though the rectangle
  // lies inside the ring's bounding box.
  EXPECT_EQ(locate({32, 32, 39, 39}), kQuorOutside);
  EXPECT_EQ(locate({15, -5, 25, 5}), kQuorCrossing);
  // A rectangle that surrounds the whole ring counts as crossing, not as inside.
  EXPECT_EQ(locate({-50, -50, 50, 50}), kQuorCrossing);
}

TEST_F(QuorTest, ImagesAreDrawnExactly) {
  const VantleIntRect bounds = {-1, 5, 1, 7};
  // Some colours here exceed their alpha, so the exact match also shows that drawing does not
  // multiply colour by alpha.
  const Bytes argb = {1, 2, 3, 4, 128, 200, 100, 7, 255, 9, 8, 7, 30, 0, 255, 1};
  // The one-bit image has rows of two bytes, so 0xFF is padding and the second row starts at 0x00;
  // its decode array is reversed, making a set bit black. In the indexed image the chroma key
  // hides index 0, which becomes transparent but keeps its colour. In the CMYK image a black of 55
  // gives 255 - 55 = 200 in each channel.
  const struct {
    ImageDescription image;
    Bytes expected;
  } cases[] = {
      {{.space = RgbaSpace(), .pixels = argb}, argb},
      {{.space = GraySpace(), .bits_per_pixel = 1, .pixels = {0x80, 0xFF, 0x00}, .byte_width = 2, .decode = {{1, 0}}},
       {255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
      {{.space = IndexedSpace({1, 2, 3, 4, 5, 6}), .pixels = {0, 1, 1, 1}, .chroma_key = ChromaKey{{0}, {0}}},
       {0, 1, 2, 3, 255, 4, 5, 6, 255, 4, 5, 6, 255, 4, 5, 6}},
      {{.space = CmykSpace(), .pixels = {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 55}},
       {255, 0, 255, 255, 255, 255, 0, 255, 255, 255, 255, 0, 255, 200, 200, 200}},
  };
  for (auto test : cases) {
    test.image.bounds = bounds;
    EXPECT_EQ(Canvas(bounds).Draw(Image(test.image)), test.expected);
  }
}

TEST_F(QuorTest, TilesHoldEachPixelInItsPlace) {
  const Handle image =
      TiledImage(Image({.space = GraySpace(), .bounds = {10, 20, 13, 22}, .pixels = {1, 2, 3, 4, 5, 6}}),
                 {.width = 2, .height = 3, .offset_x = 1, .offset_y = -1});
  const auto images = Fetch<QuorImageInterface>();
  LigoContainer* answer = nullptr;
  Check(images.InstantiateImage(image, nullptr, &answer, kQuorInstantiateTiles, nullptr, nullptr, nullptr, nullptr,
                                nullptr));
  const Handle iterator = Handle::Adopt(answer);
  const auto next = [&] {
    Check(MethodsOf<QuorVirtualImageIterator>(iterator).GetTileImage(iterator, &answer));
    return BytesOf(images.GetSharedBuffer(answer));
  };
  // Tile edges lie at multiples of the tile size less the offset, so the first tile starts at (9,
  // 19), one pixel left of and above the image. Pixels outside the image read 0xA5, and only 1 and
  // 4, the image's first column, fall into this tile.
  EXPECT_TRUE(std::ranges::equal(next(), Bytes{0xA5, 0xA5, 0xA5, 1, 0xA5, 4}));
  EXPECT_THAT((std::array{images.GetBounds(answer)->x0, images.GetBounds(answer)->y0}), ElementsAre(9, 19));
  EXPECT_TRUE(std::ranges::equal(next(), Bytes{0xA5, 0xA5, 2, 3, 5, 6}));
  next();
  // The image is covered by two tiles, and the third request succeeds with a null image to mark
  // the end.
  EXPECT_EQ(answer, nullptr);
}

TEST_F(QuorTest, ImagesAreJudgedByTheirPixels) {
  const auto images = Fetch<QuorImageInterface>();
  // The row holds x * step modulo 256. A step of 1 gives a ramp of all 256 greys, which is smooth
  // and has one colour too many for a palette. A step of 128 alternates 0 and 128, which is not
  // smooth and gives a palette of two RGB entries.
  const auto judge = [&](int step) {
    Bytes row(256);
    for (size_t x = 0; x < row.size(); ++x) row[x] = static_cast<uint8_t>(x * step);
    const Handle image = Image({.space = GraySpace(), .bounds = {0, 0, 256, 1}, .pixels = row});
    int32_t smooth = 0;
    LigoSharedBuff* palette = nullptr;
    Check(images.IsSmoothSmelter(image, &smooth, nullptr));
    Check(images.UsesLessThan256Colors(image, nullptr, &palette, nullptr));
    const Buffer owned = Buffer::Adopt(palette);
    return std::pair(smooth, Bytes(BytesOf(owned).begin(), BytesOf(owned).end()));
  };
  EXPECT_EQ(judge(1), std::pair(1, Bytes()));
  EXPECT_EQ(judge(128), std::pair(0, Bytes{0, 0, 0, 128, 128, 128}));
}

TEST_F(QuorTest, PaintsLieUnderTheirThreeMatrices) {
  const Handle all = RectPath(-50, -50, 50, 50);
  const Ramp ramp = Stops({{0, {0, 0, 0}}, {1, {1, 0, 0}}});

  // The axis runs from 0 to 1, then to 2, then from 1 to 3, and on the device from 2 to 6.
  const Handle axial = AxialShading({0, 0}, {1, 0}, ramp, {.matrix = {2, 0, 0, 1, 0, 0}, .extend = {false, true}});
  const Bytes pixels = Canvas({1, 0, 7, 1}).Under({2, 0, 0, 1, 0, 0}).Fill(all, axial, nullptr, {1, 0, 0, 1, 1, 0});
  // The first pixel lies before the axis, which is not extended there, and stays clear. The last
  // lies past the end, which is extended.
  EXPECT_THAT(Channel(pixels, 0), ElementsAre(0, 255, 255, 255, 255, 255));
  // Colours are taken at pixel centres: at 2.5 the ramp is at (2.5 - 2) / 4 = 0.125, which is 32
  // of 255.
  EXPECT_THAT(Channel(pixels, 1), ElementsAre(0, 32, 96, 159, 223, 255));

  const Handle focal = RadialShading({1.5F, 0.5F, 0}, {2.5F, 0.5F, 4}, ramp);
  // At s the circle has its centre at 1.5 + s and radius 4s. The first pixel's centre, 0.5, meets
  // the left edge, 1.5 - 3s, at s = 1/3, giving 85. The third, 2.5, meets the right edge, 1.5 +
  // 5s, at s = 0.2, giving 51.
  EXPECT_THAT(Channel(Canvas({0, 0, 4, 1}).Fill(all, focal), 1), ElementsAre(85, 0, 51, 102));

  const Handle list = DisplayList({{RectPath(0, 0, 1, 1), Rgb(1, 1, 1)}});
  const Handle pattern = Pattern(list, {0, 0, 2, 1}, {3, 1});
  // The cell is 2 wide but repeats every 3, so the painted square appears at -3 and 0, with clear
  // pixels between.
  EXPECT_THAT(Channel(Canvas({-3, 0, 2, 1}).Fill(all, pattern), 0), ElementsAre(255, 0, 0, 255, 0));

  const Handle mask =
      SoftMask(list, {0, 0, 2, 1}, {.backdrop = {1, 0, 0}, .transfer = ExponentialFunction({1}, {0.2F})});
  // The transfer function runs from 1 down to 0.2. The white square has luminosity 1 and gives
  // 0.2, or 51. The red backdrop, of luminosity about 0.3, gives 1 - 0.8 * 0.3 = 0.76, or 194, and
  // it also applies to the third pixel, outside the mask's box.
  EXPECT_THAT(Channel(Canvas({0, 0, 3, 1}).Fill(all, Rgb(0, 0, 1), mask), 0), ElementsAre(51, 194, 194));
  // Used as a colour, the mask paints its own list, and neither the backdrop nor the transfer
  // function shows.
  EXPECT_THAT(Channel(Canvas({0, 0, 3, 1}).Fill(all, mask), 0), ElementsAre(255, 0, 0));
}

}  // namespace
}  // namespace host::quor
