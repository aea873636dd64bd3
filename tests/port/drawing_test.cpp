/*
 * Draws through a port, reads the resulting movie back, and compares its shapes, placements and
 * texts with exact values; no player takes part. Calls use units counted from the bottom of the
 * page, while what is read is in twips, 20 to the unit, counted from the top. Fills wait in a
 * batch until something flushes them, so many tests turn on when that happens, what merges, and
 * what survives a flush that fails. Later tests let a symbol context call back into the port in
 * the middle of a flush, or make the host's calls fail.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/fixture.h"

namespace test {
namespace {

using swf::Placement;
using swf::Rgba;

constexpr VantleRect kStage = {0, 0, 100, 100};

class DrawingTest : public ModuleTest {
 protected:
  // Tests that loop over cases open a Page of their own in each round, so that ids, depths and
  // errors do not carry over from one case to the next.
  Page page_;
  const Canvas& canvas_ = page_.canvas;
};

// Answers the number of layers in each shape, in the order of the movie's shapes. Together the
// numbers show both where a batch ended and what was merged inside it.
std::vector<size_t> OutlineCounts(const swf::Movie& movie) {
  std::vector<size_t> counts;
  for (const auto& [id, shape] : movie.shapes) counts.push_back(shape.layers.size());
  return counts;
}

TEST_F(DrawingTest, FillsAreBatchedAndMergedByColour) {
  // The first 129 fills are red and fill one batch. The three left over are red, blue and red: the
  // blue between them keeps the two reds apart, since merging them would change the order of
  // painting.
  for (int i = 0; i < 129 + 3; ++i) {
    const auto x = static_cast<float>(i);
    page_.FillRect(x, 0, x + 0.5F, 1, i == 130 ? Blue() : Red());
  }
  const Atom name = NewAtom(VANTLE_GROUP_NO_CONSOLIDATION);
  canvas_.BeginGroup(name, nullptr);
  page_.FillRect(0, 0, 1, 1, Red());
  page_.FillRect(2, 0, 3, 1, Red());
  canvas_.EndGroup(name);
  page_.FillRect(4, 0, 5, 1, Blue());

  const swf::Movie read = page_.Read();
  // One layer for the 129 reds, three for the rest. Then the group's first fill stands alone, and
  // its second, of the same colour, is not merged with it but shares the last shape with the blue
  // fill that follows the group.
  EXPECT_THAT(OutlineCounts(read), ElementsAre(1, 3, 1, 2));
  // The last rectangle of the batch ends at 128.5, which is widened to the whole unit 129. From
  // the bottom it spans 0 to 1, hence 99 to 100 from the top, or 1980 to 2000 twips.
  EXPECT_EQ(read.shapes.at(1).bounds, (swf::Rect{0, 129 * 20, 1980, 2000}));
  EXPECT_THAT(read.shapes.at(1).layers[0].edges, SizeIs(129 * 5));
}

TEST_F(DrawingTest, AStrokeInsideTheClipJoinsTheFillOfItsPath) {
  canvas_.ClipPath(quor::RectPath(0, 0, 100, 100));
  canvas_.SetPen(2);
  const Handle circle = quor::CirclePath(50, 50, 20);
  canvas_.Paint(circle, Red());
  canvas_.SetPaint(Blue());
  canvas_.StrokePath(circle);
  // The circle is filled and then stroked, the square stroked and then filled. Both orders must
  // give one layer that holds the fill and the line, because the two calls use the same path.
  const Handle square = quor::RectPath(10, 10, 20, 20);
  canvas_.StrokePath(square);
  canvas_.Paint(square, Green());
  page_.StrokeLine(30, 30, 40, 30);

  const auto layers = page_.Read().shapes.at(1).layers;
  ASSERT_THAT(layers, SizeIs(3));
  for (const size_t joined : {0, 1}) {
    EXPECT_THAT(layers[joined].lines, ElementsAre(swf::Line{40, {0, 0, 255}}));
    EXPECT_EQ(layers[joined].fills.at(0).color, (joined == 0 ? Rgba{255, 0, 0} : Rgba{0, 255, 0}));
  }
  // The line has no fill to join, so it is a layer of its own, with a move and one straight edge.
  EXPECT_THAT(layers[2].edges, SizeIs(2));
}

TEST_F(DrawingTest, AMagnifiedStrokeThatReachesOverTheClipIsClipped) {
  canvas_.Rect(0, 0, 100, 100);
  canvas_.Clip();
  canvas_.Scale(20, 20);
  canvas_.SetLineWidth(1);
  page_.StrokeLine(0.25, 2, 0.25, 3);  // 5 units from the edge, and 10 wide on either side.
  const auto placed = page_.Read().placements;
  ASSERT_THAT(placed, SizeIs(2));
  // The first placement is the clipping layer, and it reaches exactly as far as the stroke's
  // depth, so later objects are not clipped by it.
  EXPECT_EQ(placed[0].clip_depth, placed[1].depth);
}

/// The greatest alpha that the bitmap's pixels have, from 0 to 1.
double MostOpaqueOf(const swf::Bitmap& bitmap) {
  int most = 0;
  // In this format a pixel is four bytes with alpha first. In the other ones a colour table leads
  // the data, and alpha is the last of an entry's four bytes.
  if (bitmap.format == 5) {
    for (size_t i = 0; i < bitmap.data.size(); i += 4) most = std::max<int>(most, bitmap.data[i]);
  } else {
    for (int entry = 0; entry < bitmap.table_entries; ++entry) most = std::max<int>(most, bitmap.data[entry * 4 + 3]);
  }
  return most / 255.0;
}

/// How opaque the topmost object of a timeline is, by the colours of its character and the colour transforms down to
/// them. Clipping layers show nothing.
double AlphaOnTop(const swf::Movie& movie, const swf::Timeline& timeline) {
  // Placements are searched from the back, as the last one drawn lies on top.
  const auto drawn = std::ranges::find_if(timeline.placements.rbegin(), timeline.placements.rend(),
                                          [](const Placement& placement) { return !placement.clip_depth; });
  if (drawn == timeline.placements.rend()) throw std::runtime_error("nothing is drawn");
  // The transform's factors are fixed-point numbers in which 256 means 1, so 128 halves the alpha.
  // The factors of nested sprites multiply on the way down through the recursion.
  const double factor = drawn->multiply ? (*drawn->multiply)[3] / 256.0 : 1;
  const int id = drawn->id.value();
  if (movie.sprites.contains(id)) return factor * AlphaOnTop(movie, movie.sprites.at(id));
  if (movie.texts.contains(id)) return factor * movie.texts.at(id).runs.at(0).color.a / 255;

  // What is neither a sprite nor a text must be a shape; at() throws for any other character. The
  // first layer answers for the whole shape, which is enough for drawings of one object.
  const swf::Layer& layer = movie.shapes.at(id).layers.at(0);
  if (layer.fills.empty()) return factor * layer.lines.at(0).color.a / 255;
  const swf::Fill& fill = layer.fills[0];
  if (fill.type == 0) return factor * fill.color.a / 255;
  if (fill.type >= 0x40) return factor * MostOpaqueOf(movie.bitmaps.at(fill.bitmap_id));
  // What remains is a gradient. Its first stop can answer for it because the ramps drawn below
  // give both stops the same alpha.
  return factor * fill.stops.at(0).color.a / 255;
}

// Draws one object by every road in the table, under several constant alphas and with an opaque
// and a half-transparent paint. Whether a road puts the alpha into a colour, a bitmap or a colour
// transform is left open: AlphaOnTop multiplies whatever it finds.
TEST_F(DrawingTest, TheConstantAlphaMultipliesThePaintsOwnOnEveryRoad) {
  static constexpr float kDash = 2;
  static constexpr VantleMatrix kTenfold = {10, 0, 0, 10, 0, 0};
  const qelt::Font font = qelt::LoadFont("DejaVuSans.ttf");
  const auto pixel = [](float alpha, std::initializer_list<uint8_t> rgb) {
    // Alpha goes first and the colours are not multiplied by it: pixel(0.5, {255, 0, 0}) gives
    // 128, 255, 0, 0.
    Bytes argb(rgb.size() + 1, static_cast<uint8_t>(std::lround(alpha * 255)));
    std::copy(rgb.begin(), rgb.end(), argb.begin() + 1);
    return argb;
  };
  const auto ramp = [](float alpha) { return quor::Stops({{0, {1, 0, 0, alpha}}, {1, {0, 0, 1, alpha}}}); };

  struct Road {
    const char* name;
    std::function<void(const Page&, float paint_alpha)> draw;
  };
  const std::vector<Road> roads = {
      {"solid fill", [](auto& page, float a) { page.FillRect(10, 10, 20, 20, quor::Rgba(1, 0, 0, a)); }},
      {"native stroke",
       [](auto& page, float a) {
         page.canvas.SetPaint(quor::Rgba(1, 0, 0, a));
         page.canvas.SetPen(2);
         page.StrokeLine(10, 10, 40, 30);
       }},
      {"outlined stroke",
       [](auto& page, float a) {
         page.canvas.SetPaint(quor::Rgba(1, 0, 0, a));
         page.canvas.SetPen(2);
         // A dash cannot be a line style, so this stroke is written as a filled outline and takes
         // its alpha from the fill.
         page.canvas.SetLineDash(0, 1, &kDash);
         page.StrokeLine(10, 10, 40, 30);
       }},
      {"text",
       [&](auto& page, float a) {
         page.canvas.SetPaint(quor::Rgba(1, 0, 0, a));
         page.canvas.FillText(qelt::Text(font, U"x", {.x = 10, .y = 10}));
       }},
      {"one pixel",
       [&](auto& page, float a) {
         const Handle image =
             quor::Image({.space = quor::RgbaSpace(), .bounds = {0, 0, 1, 1}, .pixels = pixel(a, {255, 0, 0})});
         page.canvas.Image(image, &kTenfold, 0);
       }},
      {"bitmap fill",
       [&](auto& page, float a) {
         Bytes pixels = pixel(a, {255, 0, 0});
         const Bytes blue = pixel(a, {0, 0, 255});
         pixels.insert(pixels.end(), blue.begin(), blue.end());
         page.canvas.Image(quor::Image({.space = quor::RgbaSpace(), .bounds = {0, 0, 2, 1}, .pixels = pixels}),
                           &kTenfold, 0);
       }},
      {"stencil",
       [](auto& page, float a) {
         page.canvas.SetPaint(quor::Rgba(1, 0, 0, a));
         const Handle bits = quor::Image(
             {.space = quor::GraySpace(), .bounds = {0, 0, 8, 1}, .bits_per_pixel = 1, .pixels = {0b00001111}});
         page.canvas.Image(bits, &kTenfold, kQuorImageStencil);
       }},
      {"native gradient",
       [&](auto& page, float a) {
         page.FillRect(0, 0, 20, 20, quor::AxialShading({0, 0}, {20, 0}, ramp(a)));
       }},
      {"rasterised paint",
       [&](auto& page, float a) {
         // Differs from the road above only in not extending beyond its ends, which is enough to
         // leave the native gradient.
         page.FillRect(0, 0, 20, 20, quor::AxialShading({0, 0}, {20, 0}, ramp(a), {.extend = {false, false}}));
       }},
      {"group",
       [](auto& page, float a) {
         page.StartGroup();
         page.FillRect(10, 10, 20, 20, quor::Rgba(1, 0, 0, a));
         page.canvas.EndTransparencyGroup();
       }},
  };

  struct Alpha {
    float constant;
    float expected;  // For a paint that is opaque; its own alpha multiplies it.
  };
  // Values outside 0 to 1 are brought to the nearer end: 1.5 acts as 1 and -0.5 as 0. One that is
  // not a number is refused and must leave the earlier alpha in force.
  for (const Alpha alpha : {Alpha{0.5F, 0.5F}, {1.5F, 1}, {0, 0}, {-0.5F, 0}, {kNaN, 0.5F}}) {
    for (const float paint_alpha : {1.0F, 0.5F}) {
      for (const Road& road : roads) {
        SCOPED_TRACE(testing::Message() << road.name << " at " << alpha.constant << " of " << paint_alpha);
        const Page page;
        // Sets 0.5 beforehand, so that a refused value which reset the alpha to 1 would be
        // noticed.
        if (std::isnan(alpha.constant)) page.canvas.SetAlpha(0.5F, 0);
        page.canvas.SetAlpha(alpha.constant, 0);
        EXPECT_EQ(page.canvas.TakeError(), std::isnan(alpha.constant) ? "number is not finite" : "");
        road.draw(page, paint_alpha);
        const swf::Movie read = page.Read();
        // Alpha is stored in steps of 1/255, so it may be one step off: 0.5 becomes 128 / 255,
        // about 0.502.
        EXPECT_NEAR(AlphaOnTop(read, read), alpha.expected * paint_alpha, 1.0 / 255);
      }
    }
  }
}

TEST_F(DrawingTest, AStrokeIsNativeOnlyWhereALineStyleWillDo) {
  static constexpr float kDash = 2;
  struct Case {
    const char* name;
    uint32_t version;
    std::function<void(const Canvas&)> prepare;
    int native_tag;  // 0 for a filled outline.
  };
  // Tag 32 is DefineShape3, whose lines are round; 83 is DefineShape4, which came with SWF 8 and
  // has caps and joins. A butt cap is therefore native in 8 but an outline in 7, and the codes 101
  // and 102 fall on different sides too. A width of 3300 units is 66000 twips, more than the 16
  // bits of a record hold.
  for (const Case& c : std::vector<Case>{
           {"round", 7, [](auto&) {}, 32},
           {"closed", 7, [](auto& canvas) { canvas.Rect(1, 1, 5, 5); }, 32},
           {"butt", 8, [](auto& canvas) { canvas.SetLineCap(kQuorButtCap); }, 83},
           {"butt in 101", 101, [](auto& canvas) { canvas.SetLineCap(kQuorButtCap); }, 83},
           {"butt in 7", 7, [](auto& canvas) { canvas.SetLineCap(kQuorButtCap); }, 0},
           {"butt in 102", 102, [](auto& canvas) { canvas.SetLineCap(kQuorButtCap); }, 0},
           {"thin miter", 8, [](auto& canvas) { canvas.SetPen(1, kQuorRoundCap, kQuorMiterJoin); }, 83},
           {"wide miter", 8, [](auto& canvas) { canvas.SetPen(1.5F, kQuorRoundCap, kQuorMiterJoin); }, 0},
           {"dashed", 8, [](auto& canvas) { canvas.SetLineDash(0, 1, &kDash); }, 0},
           {"stretched", 8, [](auto& canvas) { canvas.Scale(2, 1); }, 0},
           {"wider than a record", 8, [](auto& canvas) { canvas.SetLineWidth(3300); }, 0},
           {"dot", 8, [](auto& canvas) { canvas.MoveTo(1, 1), canvas.LineTo(1, 1); }, 0},
           {"move after curve", 8,
            [](auto& canvas) { canvas.SetLineCap(kQuorSquareCap), canvas.MoveTo(0, 0), canvas.CurveToV(9, 0, 9, 9); },
            0},
       }) {
    SCOPED_TRACE(c.name);
    const Page page(c.version);
    page.canvas.SetPen(2);
    // Runs after the common pen, so that a case can replace its settings. Some cases leave a path
    // behind as well, which is stroked together with the line below.
    c.prepare(page.canvas);
    page.StrokeLine(10, 10, 40, 30);
    const swf::Shape shape = page.Read().shapes.at(1);
    EXPECT_EQ(shape.layers[0].lines.empty() ? 0 : shape.code, c.native_tag);
    // The two forms exclude each other: a native stroke has a line style and no fill, an outlined
    // one a fill and no line style.
    EXPECT_EQ(shape.layers[0].fills.empty(), c.native_tag != 0);
  }
}

TEST_F(DrawingTest, ALineStyleHasTheStatesParameters) {
  canvas_.Scale(3, 3);
  canvas_.SetMiterLimit(1000);
  // This path carries a pen of its own, whose miter limit of 10 wins over the 1000 of the state.
  // Its width of 1 becomes 3 units under the scale, or 60 twips.
  canvas_.StrokePath(quor::PathBuilder().Rect(10, 10, 20, 20).Stroked({1, kQuorSquareCap, kQuorMiterJoin, 10}).Build());
  canvas_.SetLineWidth(1);
  page_.StrokeLine(0, 0, 10, 0);
  const swf::Movie read = page_.Read();
  EXPECT_THAT(read.shapes.at(1).layers[0].lines, ElementsAre(swf::Line{60, {}, 2, 2, 2, 10, false}));
  // Players read the factor as signed, so it stops short of 128.
  EXPECT_THAT(read.shapes.at(2).layers[0].lines, ElementsAre(swf::Line{60, {}, 1, 1, 2, 32767 / 256.0, true}));
  // The square from 30 to 60 and 40 to 70, and its mitred stroke 1.5 beyond it, out to whole units.
  EXPECT_EQ(read.shapes.at(1).bounds, (swf::Rect{560, 1240, 760, 1440}));
  // The path alone, without its stroke: 30 to 60 across and 40 to 70 down, times 20.
  EXPECT_EQ(read.shapes.at(1).edge_bounds, (swf::Rect{600, 1200, 800, 1400}));
}

TEST_F(DrawingTest, AShapesBoundsHoldItsStroke) {
  // A line from (10, 50) to (60, 50), 4 wide: players skip a shape whose bounds lie off the stage.
  struct Case {
    const char* name;
    uint32_t cap;
    uint32_t join;
    bool clipped;  // Inside a clip, a round stroke waits in the batch.
    swf::Rect bounds;
    swf::Rect edge_bounds;
  };
  // Round ends add half the width, so x runs from 8 to 62, or 160 to 1240 twips, and y from 48 to
  // 52. Butt ends add nothing along the line, so x stays 200 to 1200; the edge bounds then leave
  // out the width as well and are flat at 1000.
  for (const Case& c : {
           Case{"round", kQuorRoundCap, kQuorRoundJoin, false, {160, 1240, 960, 1040}, {}},
           Case{"round, batched", kQuorRoundCap, kQuorRoundJoin, true, {160, 1240, 960, 1040}, {}},
           Case{"butt", kQuorButtCap, kQuorBevelJoin, false, {200, 1200, 960, 1040}, {200, 1200, 1000, 1000}},
       }) {
    SCOPED_TRACE(c.name);
    const Page page;
    if (c.clipped) page.canvas.ClipPath(quor::RectPath(0, 0, 100, 100));
    page.canvas.SetPen(4, c.cap, c.join);
    page.StrokeLine(10, 50, 60, 50);
    const swf::Movie movie = page.Read();
    ASSERT_THAT(movie.shapes, testing::Not(IsEmpty()));
    const swf::Shape& shape = movie.shapes.begin()->second;
    EXPECT_EQ(shape.bounds, c.bounds);
    EXPECT_EQ(shape.edge_bounds, c.edge_bounds);
  }
}

TEST_F(DrawingTest, AStrokeUnderAMatrixThatFlattensItStaysFinite) {
  // Sends (x, y) to (x - y, 50), so everything falls on one horizontal line and the matrix has no
  // inverse. The stroke runs from (10, 50) to (35, 50) and must be drawn without an error.
  const VantleMatrix flattening = {1, 0, -1, 0, 0, 50};
  canvas_.state.SetMatrix(&flattening);
  page_.StrokeLine(10, 0, 40, 5);
  EXPECT_EQ(canvas_.TakeError(), "");
  page_.Read();
}

TEST_F(DrawingTest, AClippingLayerCoversWhatItsCallPlaces) {
  canvas_.ClipPath(quor::RectPath(0, 0, 50, 50));
  canvas_.SetPen(2);
  page_.StrokeLine(70, 70, 90, 90);
  page_.StrokeLine(40, 40, 60, 60);
  canvas_.SetBlendingMode(kQuorBlendHue);
  page_.StrokeLine(40, 40, 60, 60);

  // This one's path is well inside, but under the scale its width is not.
  canvas_.SetBlendingMode(kQuorBlendNormal);
  canvas_.Scale(20, 20);
  canvas_.SetLineWidth(1);
  // Lies at y = 45 on the page with a width of 20, so it reaches up to 55, beyond the clip's edge
  // at 50.
  page_.StrokeLine(1, 2.25F, 1.5F, 2.25F);
  // Four strokes give three pairs, as the first one lies wholly outside the clip. In each pair the
  // clipping layer ends at the depth that its stroke's object took; the Hue layer lands at 5 and
  // not right after its clip at 3, so the end cannot be assumed to be the next depth.
  EXPECT_THAT(page_.Read().placements,
              ElementsAre(Placement{.code = 26, .depth = 1, .id = 1, .clip_depth = 2},
                          Placement{.code = 26, .depth = 2, .id = 2},
                          Placement{.code = 26, .depth = 3, .id = 3, .clip_depth = 5},
                          Placement{.code = 70, .depth = 5, .id = 5, .name = "Hue", .blend_mode = 2},
                          Placement{.code = 26, .depth = 6, .id = 6, .clip_depth = 7},
                          Placement{.code = 26, .depth = 7, .id = 7}));
}

TEST_F(DrawingTest, BlendModesBecomeNumbersOrNamedLayers) {
  std::vector<std::string> placed;
  // Mode 16 lies past the last blend mode, Luminosity at 15, and is placed like mode 0.
  for (uint32_t mode = 0; mode <= 16; ++mode) {
    canvas_.GSave();
    canvas_.SetBlendingMode(mode);
    page_.FillRect(0, 0, 1, 1, Red());
    canvas_.GRestore();
  }
  for (const Placement& placement : page_.Read().placements) {
    // Joins number and name: a mode that SWF knows gives its number alone, such as "3", and any
    // other gives 2, the number of a plain layer, followed by the mode's name, such as "2Hue".
    placed.push_back(std::to_string(placement.blend_mode.value_or(0)) + placement.name.value_or(""));
  }
  EXPECT_THAT(placed, ElementsAre("0", "3", "4", "7", "6", "5", "2ColorDodge", "2ColorBurn", "2Exclusion", "14", "13",
                                  "2SoftLight", "2Hue", "2Saturation", "2Color", "2Luminosity", "0"));
}

TEST_F(DrawingTest, ASymbolContextMayNameTheLayer) {
  // Gives three kinds of answer. For Exclusion it sets the flag and returns a name, which is used;
  // for Hue it returns a name but leaves the flag, so the port's own name stays; for Color it sets
  // the flag and returns null, so the layer has no name.
  const auto name = [](void* client, LigoContainer* clip, uint32_t mode, uint32_t* use) -> LigoStringAtom* {
    (*static_cast<const Canvas**>(client))->timeline.FlushGraphics();  // From within a flush.
    if (mode != kQuorBlendHue) *use = 1;
    if (mode == kQuorBlendColor) return nullptr;
    return NewAtom("clip" + std::to_string(MovieClip(Handle::Retain(clip)).GetID())).Detach();
  };
  {
    const Canvas* asking = nullptr;
    const Canvas canvas =
        page_.movie.OpenPort(page_.frame, nullptr,
                             Handle::Adopt(Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(
                                 &asking, nullptr, name)));
    // The context needs the address before the port exists, so the pointer is filled in
    // afterwards. Nothing asks for a name until a fill is flushed.
    asking = &canvas;
    for (const uint32_t mode : {kQuorBlendExclusion, kQuorBlendHue, kQuorBlendColor}) {
      canvas.SetBlendingMode(mode);
      canvas.FillPath(quor::RectPath(0, 0, 1, 1));
    }
    canvas.timeline.FlushGraphics();
  }
  const auto placed = page_.Read().placements;
  ASSERT_THAT(placed, SizeIs(3));
  EXPECT_EQ(placed[0].name, "clip2");
  EXPECT_EQ(placed[1].name, "Hue");
  EXPECT_EQ(placed[2].name, std::nullopt);
}

TEST_F(DrawingTest, ASymbolContextThatDrawsOnItsPortFailsAndSpoilsNothing) {
  struct Asking {
    const Canvas* canvas = nullptr;
    std::function<void(const Canvas&)> act;
  };
  const auto name = [](void* client, LigoContainer*, uint32_t, uint32_t*) -> LigoStringAtom* {
    const auto& asking = *static_cast<const Asking*>(client);
    VantleMatrix matrix;
    asking.canvas->state.GetMatrix(&matrix);  // Reading is harmless.
    asking.act(*asking.canvas);
    return nullptr;
  };
  // Each act would change the port in the middle of its own work: add to the batch, drop a saved
  // state or open a group.
  const std::vector<std::pair<const char*, std::function<void(const Canvas&)>>> acts = {
      {"fill", [](auto& canvas) { canvas.Paint(quor::RectPath(50, 50, 60, 60), Blue()); }},
      {"restore", [](auto& canvas) { canvas.GRestore(); }},
      {"group", [](auto& canvas) { canvas.StartTransparencyGroup(&kStage, nullptr, 0, 0); }},
  };
  for (const bool in_group : {false, true}) {
    for (const auto& [act_name, act] : acts) {
      SCOPED_TRACE(testing::Message() << act_name << (in_group ? " at a group's end" : " in a flush"));
      const Page page;
      Asking asking = {nullptr, act};
      {
        const Canvas canvas =
            page.movie.OpenPort(page.frame, nullptr,
                                Handle::Adopt(Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(
                                    &asking, nullptr, name)));
        asking.canvas = &canvas;
        canvas.GSave();
        canvas.SetBlendingMode(kQuorBlendHue);
        // The blend mode is set before the group opens, so it applies to the group as a whole and
        // the name is asked for when the group ends.
        if (in_group) canvas.StartTransparencyGroup(&kStage, nullptr, 0, 0);
        canvas.Paint(quor::RectPath(0, 0, 10, 10), Red());
        if (in_group) {
          canvas.EndTransparencyGroup();
        } else {
          canvas.timeline.FlushGraphics();
        }
        EXPECT_EQ(canvas.TakeError(), "the port is asking its symbol context for a name");
        // The GSave above made this level 2. A restore that got through from the callback would
        // have left 1.
        EXPECT_EQ(canvas.state.CurrentGStateLevel(), 2U);
        // Draws again after the refusal, to show that the port is no longer taken to be asking.
        canvas.SetBlendingMode(kQuorBlendNormal);
        canvas.Paint(quor::RectPath(0, 0, 10, 10), Green());
      }
      const swf::Movie read = page.Read();
      EXPECT_THAT(read.shapes, SizeIs(in_group ? 3 : 2));  // With the group's clipping shape.
      ASSERT_THAT(read.placements, SizeIs(in_group ? 3 : 2));
      // The last placement is the green fill, so the one before it is the blended layer. It keeps
      // the port's name, as the callback returned none.
      EXPECT_EQ(read.placements.rbegin()[1].name, "Hue");
    }
  }
}

TEST_F(DrawingTest, APortThatASymbolContextLetsGoOfLastsUntilTheCallIsDone) {
  const auto name = [](void* client, LigoContainer*, uint32_t, uint32_t*) -> LigoStringAtom* {
    static_cast<std::optional<Canvas>*>(client)->reset();  // The host's last reference.
    return nullptr;
  };
  // A fill and FlushGraphics, then FlushGraphics while each of the host's calls fails in turn, a refused reference
  // among them: the port is never freed under the call.
  for (int64_t failing = -1; failing <= 12; ++failing) {
    const bool by_flush = failing >= 0;
    SCOPED_TRACE(testing::Message() << (by_flush ? "FlushGraphics" : "a fill") << ", call " << failing << " fails");
    const Page page;
    std::optional<Canvas> canvas;
    canvas.emplace(
        page.movie.OpenPort(page.frame, nullptr,
                            Handle::Adopt(Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(
                                &canvas, nullptr, name))));
    canvas->SetBlendingMode(kQuorBlendHue);
    canvas->Paint(quor::RectPath(0, 0, 10, 10), Red());
    // Either flushes the red square, whose layer then asks for a name.
    LigoContainer* const handle = *canvas;
    if (failing > 0) FailCall(failing);
    if (by_flush) {
      Fetch<QuorSWFNewPortInterface>().FlushGraphics(handle);
    } else {
      canvas->SetBlendingMode(kQuorBlendNormal);
    }
    if (failing > 0) {
      // Where a call failed, the callback may not have run, so the port is released here, after
      // the faults are off. The reports are taken so that they do not outlive the round, and the
      // movie's content is left unchecked.
      DisarmFaults();
      canvas.reset();
      TakeReports();
      continue;
    }
    // Proves that the callback ran and gave up the reference, without which the round would show
    // nothing.
    EXPECT_FALSE(canvas.has_value());
    const swf::Movie read = page.Read();
    ASSERT_THAT(read.placements, SizeIs(1));
    EXPECT_EQ(read.placements[0].name, "Hue");
  }
}

TEST_F(DrawingTest, ACallBackIntoAPortThatIsGoingNeitherRevivesNorEndsItAgain) {
  // While the last handle is released the port flushes its square, whose layer asks for a name.
  const auto name = [](void* client, LigoContainer*, uint32_t, uint32_t*) -> LigoStringAtom* {
    LigoContainer* port = *static_cast<LigoContainer**>(client);
    const auto& procs = Fetch<QuorVantleInterface>();
    VantleMatrix matrix;
    // These calls only read, but they arrive while the port is being released. They must be
    // answered without releasing it a second time.
    procs.GetPortType(port);
    Fetch<QuorSWFGStatePortInterface>().GetMatrix(port, &matrix);
    EXPECT_EQ(Fetch<QuorSWFNewPortInterface>().GetCurrentDepth(port), 3);
    return nullptr;
  };
  // Holds no reference. One held here would keep the port alive beyond the block, and the flush at
  // its release would not happen.
  LigoContainer* port = nullptr;
  {
    const Canvas canvas = page_.movie.OpenPort(
        page_.frame, nullptr,
        Handle::Adopt(Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(&port, nullptr, name)));
    port = canvas;
    canvas.SetBlendingMode(kQuorBlendHue);
    canvas.Paint(quor::RectPath(0, 0, 10, 10), Red());
  }
  const swf::Movie read = page_.Read();
  // Exactly one placement: the square was flushed at the release, and the calls from within did
  // not flush it again.
  ASSERT_THAT(read.placements, SizeIs(1));
  EXPECT_EQ(read.placements[0].name, "Hue");
}

TEST_F(DrawingTest, ASymbolContextCannotSetTheDepthOfTheAskingPort) {
  const auto name = [](void* client, LigoContainer*, uint32_t, uint32_t*) -> LigoStringAtom* {
    (*static_cast<const Canvas**>(client))->timeline.SetCurrentDepth(40);
    return nullptr;
  };
  const Canvas* asking = nullptr;
  const auto context =
      Handle::Adopt(Fetch<NewQuorSWFSymbolContextInterface>().NewExternalQuorSWFSymbolContext(&asking, nullptr, name));
  const Canvas canvas = page_.movie.OpenPort(page_.frame, nullptr, context);
  asking = &canvas;
  canvas.SetBlendingMode(kQuorBlendHue);
  canvas.Paint(quor::RectPath(0, 0, 10, 10), Red());
  canvas.timeline.FlushGraphics();
  // The refusal is seen in two places, as the port's own error and among the host's reports.
  EXPECT_EQ(canvas.TakeError(), "the port is asking its symbol context for a name");
  EXPECT_THAT(TakeReports(), ElementsAre("the port is asking its symbol context for a name"));
  // The depth moved on by the port's own drawing and not to the 40 that the callback wanted.
  EXPECT_EQ(canvas.timeline.GetCurrentDepth(), 3);
}

TEST_F(DrawingTest, CompositePaintsAreConvertedOrReplayed) {
  // The part that is a bare paint adds no colour, so red and green remain. In the next call the
  // second argument takes the place of the parts and gives blue, and the separation after it is
  // converted to magenta.
  page_.FillRect(0, 0, 1, 1, quor::Composite({Red(), quor::BarePaint(9), Green()}));
  page_.FillRect(0, 0, 1, 1, quor::Composite({Red(), Green()}, Blue()));
  page_.FillRect(0, 0, 1, 1, quor::Constant(quor::SeparationSpace(quor::Color{1, 0, 1}), {1}));
  // A composite without parts paints nothing, so no fifth colour appears below.
  page_.FillRect(0, 0, 99, 99, quor::Composite({}));
  canvas_.SetPaint(quor::Composite({Red(), Green()}));
  canvas_.Rect(0, 0, 99, 99);
  canvas_.ShadingFill(Red());
  page_.StrokeLine(0, 0, 1, 1);
  canvas_.FillText(qelt::Text(qelt::LoadFont("DejaVuSans.ttf"), U"x"));

  const swf::Movie read = page_.Read();
  std::vector<Rgba> colors;
  for (const swf::Layer& layer : read.shapes.at(1).layers) colors.push_back(layer.fills.at(0).color);
  EXPECT_THAT(colors, ElementsAre(Rgba{255, 0, 0}, Rgba{0, 255, 0}, Rgba{0, 0, 255}, Rgba{255, 0, 255}));
  // The composite replays the stroke once per part, so shape 3 is the second, green one. Its two
  // edges also show that the rectangle left before ShadingFill is no longer in the path.
  EXPECT_THAT(read.shapes.at(3).layers[0].edges, SizeIs(2));
  EXPECT_EQ(read.shapes.at(3).layers[0].lines.at(0).color, (Rgba{0, 255, 0}));
  EXPECT_THAT(read.texts, SizeIs(2));
  // Replaying must not leave a saved state behind.
  EXPECT_EQ(canvas_.state.CurrentGStateLevel(), 1U);
}

TEST_F(DrawingTest, DepthsRunOutUntilTheHostSetsOne) {
  // The last depth that 16 bits can hold. The red fill takes it, and the current depth becomes 0,
  // which stands for none left.
  canvas_.timeline.SetCurrentDepth(65535);
  page_.FillRect(0, 0, 1, 1, Red());
  EXPECT_EQ(canvas_.timeline.GetCurrentDepth(), 0);
  page_.FillRect(0, 0, 1, 1, Green());
  EXPECT_EQ(canvas_.TakeError(), "Invalid Depth");
  page_.StrokeLine(0, 0, 1, 1);
  EXPECT_EQ(canvas_.TakeError(), "Invalid Depth");
  canvas_.timeline.SetCurrentDepth(7);
  page_.FillRect(0, 0, 1, 1, Blue());
  // The green fill and the stroke are dropped and do not reappear once a depth is set again.
  EXPECT_THAT(page_.Read().placements,
              ElementsAre(testing::Field(&Placement::depth, 65535), testing::Field(&Placement::depth, 7)));
}

TEST_F(DrawingTest, FillsThatFindNoIdAreGivenUp) {
  page_.FillRect(0, 0, 1, 1, Red());
  // Uses up the ids while the red fill still waits in the batch without one, and stops at the
  // first stream that is refused.
  while (page_.movie.NewVideoStream()) {
  }
  canvas_.timeline.FlushGraphics();
  EXPECT_THAT(TakeReports(), ElementsAre("Invalid ID", "Invalid ID"));
  EXPECT_THAT(page_.Read().placements, IsEmpty());
}

TEST_F(DrawingTest, ABadCallSpoilsNothingBeforeOrAfterIt) {
  const Handle pixel = quor::Image({.space = quor::RgbSpace(), .bounds = {0, 0, 2, 1}, .pixels = {1, 2, 3, 4, 5, 6}});
  static constexpr VantleMatrix kEnormous = {1000, 0, 0, 1000, 0, 0};
  const std::vector<std::function<void(const Page&)>> bad_calls = {
      [](auto& page) { page.FillRect(0, 0, kNaN, 1, Red()); },
      [](auto& page) { page.FillRect(0, 0, 6e7, 1, Red()); },
      [](auto& page) { page.FillRect(0, 0, 1, 1, quor::Rgb(kInfinity, 0, 0)); },
      [](auto& page) { page.StrokeLine(0, 0, 6e7, 1); },
      [](auto& page) { page.canvas.StrokePath(quor::RectPath(0, 0, kInfinity, 1)); },
      [](auto& page) { page.canvas.ClipPath(quor::RectPath(0, 0, kNaN, 1)); },
      [&](auto& page) { page.canvas.Image(pixel, &kEnormous, 0); },
      [](auto& page) { page.canvas.FillText(qelt::Text(qelt::LoadFont("DejaVuSans.ttf"), U"x", {.x = 1e9})); },
      [](auto& page) { page.canvas.FillPath(Red()); },
  };
  // Each bad call stands between a red and a blue fill. It must leave an error, keep the level of
  // saved states, and let both fills reach the movie.
  for (size_t i = 0; i < bad_calls.size(); ++i) {
    SCOPED_TRACE(i);
    const Page page;
    page.FillRect(10, 10, 20, 20, Red());
    bad_calls[i](page);
    EXPECT_NE(page.canvas.TakeError(), "");
    EXPECT_EQ(page.canvas.state.CurrentGStateLevel(), 1U);
    page.FillRect(30, 10, 40, 20, Blue());
    const swf::Movie read = page.Read();
    // Red starts at 10 and blue ends at 40, so 200 and 800 twips. Front and back may be one
    // placement, where both fills share a shape.
    EXPECT_EQ(read.shapes.at(*read.placements.front().id).bounds.x_min, 200);
    EXPECT_EQ(read.shapes.at(*read.placements.back().id).bounds.x_max, 800);
  }
}

TEST_F(DrawingTest, AFailedFlushIsTriedAgainAndOnlyAHopelessPathIsDropped) {
  // Static, because the replacement below must be a plain function pointer and so its lambda
  // cannot capture.
  static QuorPathInterface real;
  real = Fetch<QuorPathInterface>();
  page_.FillRect(0, 0, 1, 1, Red());
  canvas_.Paint(quor::CirclePath(5, 5, 5), Green());
  page_.FillRect(0, 0, 1, 1, Blue());
  QuorPathInterface failing = real;
  failing.GetPathType = [](LigoContainer* path, uint32_t* type) {
    // Tells the paths apart by their number of points: the rectangles have at most 5 and pass
    // through, the circle has more and fails.
    return quor::ElementsOf(path).points.size() > 5 ? NewError("no circles").Detach() : real.GetPathType(path, type);
  };
  Provide(failing);
  canvas_.timeline.FlushGraphics();
  canvas_.timeline.FlushGraphics();
  EXPECT_THAT(TakeReports(), ElementsAre("no circles", "no circles"));
  // One shape with the red and the blue layer. The circle between them is lost, but the fills on
  // either side of it are not.
  EXPECT_THAT(OutlineCounts(page_.Read()), ElementsAre(2));
}

TEST_F(DrawingTest, AFlushThatFailsAtReleaseIsReported) {
  {
    const Canvas canvas = page_.movie.OpenPort(page_.frame);
    canvas.FillPath(quor::RectPath(0, 0, 1, 1));
    // Set after the fill is in the batch, so that it strikes the flush that the release at the end
    // of the block sets off.
    FailAllocation(1);
  }
  // The port is gone by now and cannot be asked for its error, so the failure has to show among
  // the reports.
  EXPECT_THAT(TakeReports(), ElementsAre("bad allocation"));
  EXPECT_THAT(page_.Read().shapes, IsEmpty());
}

}  // namespace
}  // namespace test
