/*
 * Draws bitmaps, image and gradient paints, masks and transparency groups, plays the resulting
 * movie and compares colours at chosen points, each given as x, y, colour and sometimes a
 * tolerance. page_ and canvas_ draw on the same page, so paint, pen, alpha and matrix stay in
 * force across calls on either until they are changed. Points are in page units with y running up.
 * GroupScene adds a second way to check, which rebuilds the movie through WriteTags before it
 * samples colours. Points lie on both sides of an edge, so a shifted or uncut shape fails too.
 */
#include "tests/player/scene.h"

namespace test {
namespace {

/// A square whose first rows are red, then green, and whose last are blue, then yellow. With `grain` it has too many
/// colours for a table.
quor::ImageDescription Quarters(int side, bool grain, std::optional<uint8_t> alpha = {}) {
  // With `alpha` a pixel is four bytes, alpha first, and without it three. Only the right half
  // takes the given alpha; the left stays at 255.
  quor::ImageDescription image = {.space = alpha ? quor::RgbaSpace() : quor::RgbSpace(), .bounds = {0, 0, side, side}};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool right = 2 * x >= side;
      const Rgb color = 2 * y < side ? (right ? kGreen : kRed) : (right ? kYellow : kBlue);
      if (alpha) image.pixels.push_back(right ? *alpha : 255);
      // XOR with at most 4 keeps each level within 4 of the plain one, inside the tolerance of 10
      // that the spots allow. The noise has 5 * 5 * 4 = 100 combinations in each quarter.
      for (const auto& [level, noise] : {std::pair{color.r, x % 5}, {color.g, y % 5}, {color.b, (x / 5 + y / 5) % 4}}) {
        image.pixels.push_back(static_cast<uint8_t>(grain ? level ^ noise : level));
      }
    }
  }
  return image;
}

/// Upright, on the square from (20, 10) to (100, 90).
VantleMatrix Upright(float side) { return {80 / side, 0, 0, -80 / side, 20, 90}; }

// Flat up to 0.4 and from 0.6 on, so a spot outside that middle band has a pure colour and a small
// shift in position does not matter.
quor::Ramp RedToBlue() { return quor::Stops({{0, {1, 0, 0}}, {0.4F, {1, 0, 0}}, {0.6F, {0, 0, 1}}, {1, {0, 0, 1}}}); }

using PaintScene = SceneTest;

TEST_F(PaintScene, EveryKindOfBitmapStandsUpright) {
  // Draws one image on a page of its own, checks the code of the bitmap in the movie, then the
  // colours inside and just outside the square. The right-hand colours are parameters because
  // alpha and colour keys change only those. Returns the bitmap's JPEG data, which the last case
  // feeds back in.
  const auto play = [](const char* name, LigoContainer* image, int code, uint32_t version, Rgb upper_right = kGreen,
                       Rgb lower_right = kYellow) {
    SCOPED_TRACE(name);
    const Page page(version, 200, 100);
    page.movie.SetRasterCompression(code == 21 ? kVantleRasterJPEG : kVantleRasterLossless);
    const VantleMatrix matrix = Upright(64);
    page.canvas.Image(image, &matrix, 0);
    const swf::Bitmap bitmap = page.Read().bitmaps.at(1);
    EXPECT_EQ(bitmap.code, code);
    ExpectSpots(PlayPage(page, name), {{24, 86, kRed, 10},
                                       {55, 55, kRed, 10},
                                       {80, 70, upper_right, 10},
                                       {40, 30, kBlue, 10},
                                       {96, 14, lower_right, 10},
                                       {18, 70, kWhite},
                                       {102, 30, kWhite},
                                       {60, 92, kWhite}});
    return bitmap.jpeg;
  };
  play(".direct", quor::Image(Quarters(64, true)), 20, 8);
  play(".mapped", quor::Image(Quarters(64, false)), 20, 8);
  play(".tiled", quor::TiledImage(quor::Image(Quarters(64, true)), {24, 20, -5, -7}), 20, 8);
  play(".direct_alpha", quor::Image(Quarters(64, true, 128)), 36, 8, {127, 255, 127}, {255, 255, 127});
  play(".mapped_alpha", quor::Image(Quarters(64, false, 128)), 36, 8, {127, 255, 127}, {255, 255, 127});
  play(".jpeg_alpha", quor::Image(Quarters(64, false, 0)), 35, 102, kWhite, kWhite);

  // Turns each pixel from alpha first to alpha last. Every alpha is 255, so the expected code is
  // 21, as for an image without alpha, and not the 35 of the case before.
  quor::ImageDescription alpha_last = Quarters(64, false, 255);
  for (auto pixel = alpha_last.pixels.begin(); pixel != alpha_last.pixels.end(); pixel += 4)
    std::rotate(pixel, pixel + 1, pixel + 4);
  alpha_last.encoding = kQuorEncodingAlphaLast;
  play(".jpeg_alpha_last", quor::Image(alpha_last), 21, 102);

  quor::ImageDescription keyed = Quarters(64, false);
  // Both ends of the key are pure green, so just the upper right quarter drops out and shows the
  // white page.
  keyed.chroma_key = {{0, 255, 0}, {0, 255, 0}};
  play(".keyed", quor::Image(keyed), 36, 8, kWhite);

  quor::ImageDescription indexed = {.space = quor::IndexedSpace({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}),
                                    .bounds = {0, 0, 64, 64}};
  // The table holds red, green, blue and yellow. Pixel 2090 is in row 32, column 42: 2090 / 2048 *
  // 2 is 2 and 42 / 32 is 1, so it takes entry 3, yellow.
  for (int i = 0; i < 64 * 64; ++i) indexed.pixels.push_back(static_cast<uint8_t>(i / 2048 * 2 + i % 64 / 32));
  play(".indexed", quor::Image(indexed), 20, 8);

  // Its pixels are black, so only the stream can give the picture.
  quor::ImageDescription passed = {
      .space = quor::RgbSpace(), .bounds = {0, 0, 64, 64}, .pixels = Bytes(size_t{3} * 64 * 64)};
  passed.compressed = play(".jpeg", quor::Image(Quarters(64, true)), 21, 10);
  play(".passed_through", quor::Image(passed), 21, 8);
}

TEST_F(PaintScene, StencilsImagePaintsAndOneColourImages) {
  quor::ImageDescription stencil = {.space = quor::GraySpace(), .bounds = {0, 0, 16, 16}, .bits_per_pixel = 1};
  // Sixteen pixels of one bit make two bytes a row. Zero bits take the paint, so only the left
  // half of the first eight rows turns blue.
  for (int row = 0; row < 16; ++row)
    stencil.pixels.insert(stencil.pixels.end(), {row < 8 ? uint8_t{0} : uint8_t{0xFF}, 0xFF});
  const VantleMatrix matrix = Upright(16);
  canvas_.SetPaint(quor::Rgba(0, 0, 1, 1));
  canvas_.Image(quor::Image(stencil), &matrix, kQuorImageStencil);

  // An image paint lies on the image's bounds with its first row at the lowest y, unlike the
  // flipped matrix above. Red is therefore expected at (142, 62), below yellow at (158, 78). The
  // spot (132, 52) is inside the bounds but about 25 from the centre of a circle of radius 20.
  quor::ImageDescription shifted = Quarters(40, false);
  shifted.bounds = {130, 50, 170, 90};
  canvas_.SetAlpha(0.5F, 0);
  canvas_.Paint(quor::CirclePath(150, 70, 20), quor::ImagePaint(quor::Image(shifted)));
  canvas_.SetAlpha(1, 0);
  canvas_.Image(quor::Image({.space = quor::RgbSpace(), .bounds = {190, 0, 191, 1}, .pixels = {0, 255, 0}}), nullptr,
                0);
  Expect({{40, 70, kBlue},
          {80, 70, kWhite},
          {40, 30, kWhite},
          {142, 62, {255, 127, 127}},
          {158, 78, {255, 255, 127}},
          {132, 52, kWhite},
          {190, 0, kGreen}});
}

TEST_F(PaintScene, NativeGradients) {
  // The matrix moves the axis to x = 80 to 180, so red ends at 120 and blue starts at 140. The
  // spot at x = 10 relies on the ramp extending before its start.
  page_.FillRect(0, 60, 200, 100, quor::AxialShading({0, 0}, {100, 0}, RedToBlue(), {.matrix = {1, 0, 0, 1, 80, 0}}));
  // The unit circle becomes an ellipse 28 by 14. Ten units up from the centre is 10 / 14 = 0.71,
  // blue; on a circle of radius 28 it would be 0.36, still red.
  page_.FillRect(0, 0, 60, 60,
                 quor::RadialShading({0, 0, 0}, {0, 0, 1}, RedToBlue(), {.matrix = {28, 0, 0, 14, 30, 30}}));
  // The inner circle sits at y = 30 + 0.8 * 30 = 54, so (100, 53) is red. With both circles
  // concentric it would be 23 / 30 = 0.77 of the way out, and blue.
  page_.FillRect(70, 0, 130, 60,
                 quor::RadialShading({0, 0.8F, 0}, {0, 0, 1}, RedToBlue(), {.matrix = {30, 0, 0, 30, 100, 30}}));
  canvas_.SetPaint(quor::AxialShading({0, 0}, {0, 60}, RedToBlue()));
  canvas_.SetPen(16);
  page_.StrokeLine(170, 10, 170, 50);
  // No bitmap in the movie means that none of these gradients was turned into pixels.
  EXPECT_THAT(page_.Read().bitmaps, IsEmpty());
  Expect({{10, 80, kRed},
          {117, 80, kRed},
          {143, 80, kBlue},
          {38, 30, kRed},
          {30, 40, kBlue},
          {50, 30, kBlue},
          {100, 53, kRed},
          {100, 36, kRed},
          {100, 15, kBlue},
          {170, 15, kRed},
          {170, 45, kBlue},
          {150, 30, kWhite}});
}

TEST_F(PaintScene, ATranslucentGradientKeepsItsBlendMode) {
  page_.FillRect(0, 0, 200, 100, quor::Rgb(1, 1, 0));
  canvas_.SetBlendingMode(kQuorBlendMultiply);
  canvas_.SetAlpha(0.5F, 0);
  // Both stops are the same cyan, so this half must match the plain fill beside it at every point.
  page_.FillRect(0, 0, 100, 100, quor::AxialShading({0, 0}, {100, 0}, quor::Stops({{0, {0, 1, 1}}, {1, {0, 1, 1}}})));
  page_.FillRect(100, 0, 200, 100, quor::Rgb(0, 1, 1));
  // Cyan times yellow is green: half of it over the yellow.
  Expect({{50, 50, {127, 255, 0}}, {150, 50, {127, 255, 0}}});
}

TEST_F(PaintScene, RasterisedShadingsPatternsAndMasks) {
  canvas_.Paint(quor::CirclePath(30, 70, 28), quor::RadialShading({20, 80, 0}, {20, 80, 30}, RedToBlue()));
  // Not extended before x = 10, so (5, 15) stays white, while (55, 15), past the end, is still
  // blue.
  page_.FillRect(0, 0, 60, 30, quor::AxialShading({10, 0}, {50, 0}, RedToBlue(), {.extend = {false, true}}));
  // The domain starts halfway along the ramp: x = 96 gives 0.5 + 0.5 * 16 / 60 = 0.63, blue. Over
  // a domain from 0 to 1 it would be 0.27, red.
  page_.FillRect(80, 65, 140, 100, quor::AxialShading({80, 0}, {140, 0}, RedToBlue(), {.domain = {0.5F, 1}}));
  const Handle cell =
      quor::DisplayList({{quor::RectPath(0, 0, 10, 10), Red()}, {quor::RectPath(0, 10, 10, 20), Green()}});
  // Cells are 20 high but repeat every 30, which leaves a white gap at y = 20 to 30. The spot
  // (105, 35) is in the next cell both across and up.
  page_.FillRect(80, 0, 120, 60, quor::Pattern(cell, {0, 0, 20, 20}, {20, 30}));
  // Black masks out and white lets through: at y = 50, halfway from 20 to 80, the blue is half
  // covered.
  canvas_.SetPaint(quor::LuminanceMask(quor::AxialShading({0, 20}, {0, 80}, quor::Stops({{0, {}}, {1, {1, 1, 1}}}))));
  page_.FillRect(140, 0, 200, 100, Blue());
  Expect({{20, 80, kRed},
          {45, 60, kBlue},
          {4, 96, kWhite},
          {5, 15, kWhite},
          {15, 15, kRed},
          {55, 15, kBlue},
          {85, 5, kRed},
          {85, 15, kGreen},
          {85, 25, kWhite},
          {95, 5, kWhite},
          {105, 35, kRed},
          {96, 80, kBlue},
          {170, 10, kWhite},
          {170, 50, {127, 127, 255}},
          {170, 90, kBlue}});
}

TEST_F(PaintScene, EveryRoadTakesTheConstantAlphaAlike) {
  // Red of its own alpha 0.5 at a constant alpha of 0.5, in ten columns of one road each, is a quarter red on white.
  const Handle red = quor::Rgba(1, 0, 0, 0.5F);
  const auto column = [](int index) {
    const auto x = static_cast<float>(20 * index);
    return VantleMatrix{10, 0, 0, 80, x + 5, 10};
  };
  const auto image = [](std::vector<Bytes> pixels, uint32_t bits = 0) {
    Bytes joined;
    for (const Bytes& pixel : pixels) joined.insert(joined.end(), pixel.begin(), pixel.end());
    const int32_t width = bits == 1 ? 8 : static_cast<int32_t>(pixels.size());
    return quor::Image({.space = bits == 1 ? quor::GraySpace() : quor::RgbaSpace(),
                        .bounds = {0, 0, width, 1},
                        .bits_per_pixel = bits,
                        .pixels = joined});
  };
  const quor::Ramp ramp = quor::Stops({{0, {1, 0, 0, 0.5F}}, {1, {1, 0, 0, 0.5F}}});
  // Longer than the 70 units of the line, so the dash pattern is in force and yet leaves no gap.
  static constexpr float kWholeLine = 200;

  canvas_.SetAlpha(0.5F, 0);
  page_.FillRect(5, 10, 15, 90, red);
  canvas_.SetPaint(red);
  canvas_.SetPen(10);
  page_.StrokeLine(30, 15, 30, 85);
  canvas_.SetLineDash(0, 1, &kWholeLine);
  page_.StrokeLine(50, 15, 50, 85);
  canvas_.SetLineDash(0, 0, nullptr);
  canvas_.FillText(qelt::Text(qelt::LoadFont("DejaVuSans.ttf"), U"\u2588", {.size = 20, .x = 61, .y = 25}));
  VantleMatrix place = column(4);
  canvas_.Image(image({{128, 255, 0, 0}}), &place, 0);
  // Two pixels, each 5 wide, that differ by one level of red: too little to see, but enough that
  // the image is not of one colour.
  place = {5, 0, 0, 80, 105, 10};
  canvas_.Image(image({{128, 255, 0, 0}, {128, 254, 0, 0}}), &place, 0);
  // One zero byte is eight stencil pixels, and 8 * 1.25 fills the ten units of the column. The
  // colour is the paint set before the strokes.
  place = {1.25F, 0, 0, 80, 125, 10};
  canvas_.Image(image({{0}}, 1), &place, kQuorImageStencil);
  page_.FillRect(145, 10, 155, 90, quor::AxialShading({145, 0}, {155, 0}, ramp));
  // The axis ends at 170 and is not extended, so the right half of this rectangle must stay empty.
  page_.FillRect(165, 10, 175, 90, quor::AxialShading({160, 0}, {170, 0}, ramp, {.extend = {false, false}}));
  // The constant alpha must count once for group and content together; counted on both it would
  // give an eighth of red, not a quarter.
  page_.StartGroup({180, 0, 200, 100});
  page_.FillRect(185, 10, 195, 90, red);
  canvas_.EndTransparencyGroup();

  const swf::Movie read = page_.Read();
  EXPECT_THAT(read.bitmaps, SizeIs(3));
  EXPECT_THAT(read.texts, SizeIs(1));
  constexpr Rgb kQuarterRed = {255, 191, 191};
  Expect({{10, 50, kQuarterRed},
          {30, 50, kQuarterRed},
          {50, 50, kQuarterRed},
          {68, 30, kQuarterRed},
          {82, 30, kWhite},
          {90, 50, kQuarterRed},
          {110, 50, kQuarterRed},
          {130, 50, kQuarterRed},
          {150, 50, kQuarterRed, 24},  // Interpolated in linear RGB, which shifts a translucent red a little.
          {167, 50, kQuarterRed},
          {173, 50, kWhite},
          {190, 50, kQuarterRed},
          {10, 95, kWhite}});
}

/// Without the filter lists of its placements.
Bytes WriteTags(const swf::Movie& movie, const swf::Timeline& timeline) {
  // Fits a list of one fixed size only: 2 + 20 * 4 = 82 bytes. A filter of another length would
  // make the erase below cut into other fields.
  constexpr ptrdiff_t kFilterListSize = 2 + 20 * 4;
  Bytes bytes;
  for (swf::Tag tag : timeline.tags) {
    Bytes& body = tag.body;
    // The list is the last field but for one byte that follows when bit 2 is set. Its flag, bit 1,
    // has to be cleared along with it, or a reader would take other bytes for a list.
    if (tag.code == 70 && (body[1] & 1) != 0) {
      const auto end = body.end() - ((body[1] & 2) != 0 ? 1 : 0);
      body[1] &= 0xFE;
      body.erase(end - kFilterListSize, end);
    } else if (tag.code == 39) {
      // A sprite holds tags of its own after its first four bytes, the first two of which are its
      // id, low byte first. Those four are kept and the rest is written anew, to any depth.
      const Bytes inner = WriteTags(movie, movie.sprites.at(body[0] | body[1] << 8));
      body.resize(4);
      body.insert(body.end(), inner.begin(), inner.end());
    }
    // The long form of a tag header, used whatever the size: 0x3F in the low six bits says that a
    // 32-bit length follows. Code 39 with a body of 4 bytes gives FF 09 04 00 00 00.
    const uint64_t header = body.size() << 16 | tag.code << 6 | 0x3F;
    for (int shift = 0; shift < 48; shift += 8) bytes.push_back(static_cast<uint8_t>(header >> shift));
    bytes.insert(bytes.end(), body.begin(), body.end());
  }
  return bytes;
}

class GroupScene : public SceneTest {
 protected:
  /// Soft masks and knockouts lie in a layer that also has a filter, one that changes nothing. The test player skips
  /// the alpha and erase modes under any filter, so the movie is played as it is for complaints, and then without its
  /// filters for the colours.
  void ExpectWithoutFilters(std::initializer_list<Spot> spots) const {
    PlayPage(page_);
    Bytes file = page_.ToSwf();
    const swf::Movie movie = swf::Read(file);
    const Bytes tags = WriteTags(movie, movie);
    // Keeps the header alone: 8 bytes, the bounds, then 4 more. The bounds take 5 bits plus four
    // fields whose width is in the top 5 bits of byte 8; a width of 12 makes 53 bits, so 7 bytes.
    // The tags are read before this cuts them off.
    file.resize(8 + (5 + 4 * (file[8] >> 3) + 7) / 8 + 4);
    file.insert(file.end(), tags.begin(), tags.end());
    // The file's length, low byte first, can only be set once the new tags are in.
    for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<uint8_t>(file.size() >> 8 * i);
    ExpectSpots(Play(SceneName() + ".unfiltered", file), spots);
  }
};

TEST_F(GroupScene, NestedGroupsAreCutToTheirBoundsAndBlended) {
  page_.FillRect(0, 0, 200, 50, quor::Rgb(1, 1, 0));
  canvas_.Translate(10, 0);
  canvas_.SetBlendingMode(kQuorBlendMultiply);
  // On the page this group covers x = 10 to 160 and y = 20 to 80. The cyan starts at x = 0, so (5,
  // 70) is white only if the group cuts it.
  page_.StartGroup({0, 20, 150, 80}, true);
  page_.FillRect(-10, 0, 50, 100, quor::Rgb(0, 1, 1));
  canvas_.SetAlpha(0.5F, 0);
  // Starts at x = 80 on the page while its blue starts at 70, hence white at (75, 70). Over yellow
  // the blue multiplies to black, and half of that is {127, 127, 0}.
  page_.StartGroup({70, 0, 200, 100});
  page_.FillRect(60, 0, 190, 100, Blue());
  canvas_.EndTransparencyGroup();
  canvas_.EndTransparencyGroup();
  Expect({{30, 30, kGreen},
          {30, 70, {0, 255, 255}},
          {5, 70, kWhite},
          {30, 90, kWhite},
          {75, 70, kWhite},
          {100, 70, {127, 127, 255}},
          {100, 30, {127, 127, 0}},
          {170, 30, kYellow}});
}

TEST_F(GroupScene, InAKnockoutGroupOnlyTheLastChildShows) {
  page_.StartGroup({0, 0, 200, 100}, true, true);
  for (const auto& [x, paint] : {std::pair{20.0F, Red()}, {80.0F, Blue()}}) {
    page_.StartGroup({x, 20, x + 100, 80});
    page_.FillRect(x, 20, x + 100, 80, paint);
    canvas_.EndTransparencyGroup();
    // Set after the first child is closed, so only the blue one is translucent. Where they
    // overlap, it must lie over the white page as if the red were not there.
    canvas_.SetAlpha(0.5F, 0);
  }
  canvas_.EndTransparencyGroup();
  ExpectWithoutFilters({{50, 50, kRed}, {150, 50, {127, 127, 255}}, {100, 50, {127, 127, 255}}});
}

TEST_F(GroupScene, ASoftMaskLiesOnItsGroup) {
  // The backdrop is not quite black, since the test player also skips the pixels of a mask whose alpha is 0.
  canvas_.Translate(30, 10);
  // The mask follows the translation in force here: its white part lies at (50, 60) to (90, 90) on
  // the page. The grey part runs on to x = 150, but the group ends at 140, so (145, 35) is white.
  canvas_.SetPaint(quor::SoftMask(quor::DisplayList({{quor::RectPath(20, 50, 60, 80), quor::Rgb(1, 1, 1)},
                                                     {quor::RectPath(60, 10, 120, 40), quor::Rgb(0.5F, 0.5F, 0.5F)}}),
                                  {0, 0, 200, 100}, {.backdrop = {0.01F, 0.01F, 0.01F}}));
  page_.StartGroup({10, 5, 110, 85});
  page_.FillRect(0, 0, 200, 100, Red());
  canvas_.EndTransparencyGroup();
  ExpectWithoutFilters({{52, 62, kRed},
                        {87, 87, kRed},
                        {47, 70, kWhite},
                        {70, 57, kWhite},
                        {110, 35, {255, 128, 128}},
                        {110, 70, kWhite},
                        {145, 35, kWhite}});
}

TEST_F(GroupScene, AMaskedGroupHasItsAlphaOnce) {
  // Half alpha under the white part of the mask gives 127. Taken twice it would give 191, the
  // value expected under the grey part.
  canvas_.SetAlpha(0.5F, 0);
  canvas_.SetPaint(quor::SoftMask(quor::DisplayList({{quor::RectPath(0, 0, 100, 100), quor::Rgb(1, 1, 1)},
                                                     {quor::RectPath(100, 0, 200, 100), quor::Rgb(0.5F, 0.5F, 0.5F)}}),
                                  {0, 0, 200, 100}));
  page_.StartGroup({0, 20, 200, 80});
  page_.FillRect(0, 0, 200, 100, Blue());
  canvas_.EndTransparencyGroup();
  ExpectWithoutFilters({{50, 50, {127, 127, 255}}, {150, 50, {191, 191, 255}}, {50, 90, kWhite}});
}

TEST_F(GroupScene, NamedGroupsBlendAndReplace) {
  page_.FillRect(0, 0, 100, 100, Red());
  canvas_.BeginGroup(NewAtom("BlendMode"), quor::BlendModeDictionary(8));
  page_.FillRect(10, 10, 50, 50, Green());
  canvas_.EndGroup(NewAtom("BlendMode"));

  // The graphic's port flips y once more, after the matrix of this one.
  canvas_.state.SetMatrix(nullptr);
  canvas_.Translate(120, 0);
  // The blue graphic stands in for what is drawn inside the group, so none of the green may show.
  canvas_.BeginGroup(NewAtom("FilterAttributes"),
                     quor::FilterDictionary(quor::DisplayList({{quor::RectPath(0, 0, 40, 20), Blue()}})));
  page_.FillRect(0, 0, 80, 100, Green());
  canvas_.EndGroup(NewAtom("FilterAttributes"));
  Expect({{30, 30, kYellow}, {70, 70, kRed}, {140, 10, kBlue}, {140, 90, kWhite}, {180, 50, kWhite}});
}

}  // namespace
}  // namespace test
