/*
 * Paints images, masks and shadings onto a page and checks which kind of bitmap or fill the movie
 * holds, down to single pixels. Most tests describe a source, run it through BitmapOf or
 * FilledWith, each of which builds a page of its own, and compare what is read back. PixelsOf
 * brings the lossless formats to one layout, so that different sources can be compared. The rest
 * covers JPEG data that is copied, errors, and the point at which a gradient has to become a
 * bitmap.
 */
#include <random>

#include "tests/support/fixture.h"

namespace test {
namespace {

using quor::ImageDescription;

/// Smooth, and of far more than 256 colours.
ImageDescription Photo(int side, bool with_alpha = false, uint8_t alpha = 255) {
  ImageDescription image = {.space = with_alpha ? quor::RgbaSpace() : quor::RgbSpace(), .bounds = {0, 0, side, side}};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      if (with_alpha) image.pixels.push_back(alpha);
      for (const int level : {2 * x, 2 * y, x + y}) image.pixels.push_back(static_cast<uint8_t>(level));
    }
  }
  return image;
}

// The paint matters only to masks, which take their colour from it. The bitmap is looked up under
// id 1, the first the page hands out, so nothing may be drawn before the image.
swf::Bitmap BitmapOf(LigoContainer* image, uint32_t version = 8, uint32_t compression = 0, uint32_t flags = 0) {
  const Page page(version);
  page.movie.SetRasterCompression(compression);
  page.canvas.SetPaint(quor::Rgba(1, 0.5F, 0.25F, 0.9F));
  page.canvas.Image(image, nullptr, flags);
  return page.Read().bitmaps.at(1);
}

/// Premultiplied R, G, B, A.
std::vector<Bytes> PixelsOf(const swf::Bitmap& bitmap) {
  std::vector<Bytes> pixels;
  // Tag 36 is the lossless bitmap with alpha, whose colour table has four bytes to an entry; tag
  // 20 has three.
  const int entry = bitmap.code == 36 ? 4 : 3;
  for (int i = 0; i < bitmap.width * bitmap.height; ++i) {
    if (bitmap.format == 5) {
      // Format 5 stores alpha first, so it is moved to the end here.
      const uint8_t* argb = &bitmap.data[size_t{4} * i];
      pixels.push_back({argb[1], argb[2], argb[3], argb[0]});
    } else {
      // The indices follow the colour table, and each row is padded to a multiple of 4 bytes: 11
      // pixels take 12, 2 take 4.
      const int row = bitmap.table_entries * entry + i / bitmap.width * ((bitmap.width + 3) / 4 * 4);
      const auto color = bitmap.data.begin() + ptrdiff_t{entry} * bitmap.data[row + i % bitmap.width];
      // A three-byte entry has no alpha, so the resize adds 255 for opaque.
      pixels.emplace_back(color, color + entry).resize(4, 255);
    }
  }
  return pixels;
}

using ImagesTest = ModuleTest;

TEST_F(ImagesTest, SizeContentAndSettingsChooseTheKindOfBitmap) {
  ImageDescription noise = Photo(64);
  // The fixed seed gives the same noise on every run and platform, so the choice between lossless
  // and JPEG cannot vary.
  std::mt19937 random(1);
  for (uint8_t& byte : noise.pixels) byte = static_cast<uint8_t>(random());
  ImageDescription keyed = Photo(64);
  // A lower and an upper limit for each component. The 25 pixels with x and y up to 4 fall within
  // them and become transparent, so the bitmap needs alpha.
  keyed.chroma_key = {{0, 0, 0}, {9, 9, 9}};
  struct Case {
    ImageDescription image;
    uint32_t version, compression;
    int code;
  };
  // Codes 20 and 36 are lossless, 21 and 35 JPEG, the second of each pair with alpha. At version 8
  // a side of 63 stays lossless even when JPEG is asked for. At 100 and 102 even a side of 20 is
  // JPEG, and alpha that is 255 throughout is dropped.
  for (const Case& c : std::vector<Case>{{Photo(63), 8, kVantleRasterJPEG, 20},
                                         {Photo(64), 8, kVantleRasterAutomatic, 21},
                                         {noise, 8, kVantleRasterAutomatic, 20},
                                         {noise, 8, kVantleRasterJPEG, 21},
                                         {Photo(64), 8, kVantleRasterLossless, 20},
                                         {Photo(64, true), 8, kVantleRasterJPEG, 36},
                                         {keyed, 8, kVantleRasterJPEG, 36},
                                         {Photo(20), 100, kVantleRasterLossless, 21},
                                         {Photo(20, true), 102, 0, 21},
                                         {Photo(20, true, 77), 102, 0, 35}}) {
    const swf::Bitmap bitmap = BitmapOf(quor::Image(c.image), c.version, c.compression);
    EXPECT_EQ(bitmap.code, c.code) << "side " << c.image.bounds.x1 << ", version " << c.version;
    EXPECT_EQ(bitmap.width, c.image.bounds.x1);
    // Holds trivially for an empty alpha plane, so in effect it tests the last row, the one JPEG
    // with alpha.
    EXPECT_THAT(bitmap.alpha, testing::Each(77));
  }
}

TEST_F(ImagesTest, TheAnimationsQualityReachesTheJpeg) {
  // By libjpeg's scaling, quality 40 makes the first step of 16 into 16 * 125 / 100 = 20. 200 is
  // treated as the highest quality, where the step is 1.
  for (const auto& [quality, first_step] : {std::pair<uint8_t, int>{40, 20}, {200, 1}}) {
    const Page page(9);
    page.movie.SetJPEGQuality(quality);
    page.canvas.Image(quor::Image(Photo(64)), nullptr, 0);
    const Bytes jpeg = page.Read().bitmaps.at(1).jpeg;
    // After the two marker bytes come two of length and one for precision and table number, so the
    // first step is at index 5.
    EXPECT_EQ(std::ranges::search(jpeg, Bytes{0xFF, 0xDB}).begin()[5], first_step);
  }
}

TEST_F(ImagesTest, EverySourceLayoutGivesTheSamePixels) {
  // Two pixels in one row, with an origin away from zero on both axes, so that an offset wrongly
  // applied to the data would show.
  const VantleIntRect bounds = {-1, 5, 1, 6};
  const std::vector<Bytes> opaque = {{10, 20, 30, 255}, {255, 0, 2, 255}};
  // Colours are premultiplied: at alpha 128, 255 becomes 128 and 2 becomes 1.
  const std::vector<Bytes> translucent = {{10, 20, 30, 255}, {128, 0, 1, 128}};
  Bytes reversed_table(size_t{256} * 3);
  // Fills the last two entries, 254 and 255. The decode array of that case runs from 255 down to
  // 0, so pixel 0 finds entry 255 and pixel 1 entry 254.
  std::ranges::copy(Bytes{255, 0, 2, 10, 20, 30}, reversed_table.end() - 6);
  const std::vector<std::pair<ImageDescription, std::vector<Bytes>>> cases = {
      {{.space = quor::RgbSpace(), .bounds = bounds, .pixels = {10, 20, 30, 255, 0, 2}}, opaque},
      {{.space = quor::IndexedSpace(reversed_table), .bounds = bounds, .pixels = {0, 1}, .decode = {{255, 0}}}, opaque},
      {{.space = quor::RgbaSpace(), .bounds = bounds, .pixels = {255, 10, 20, 30, 128, 255, 0, 2}}, translucent},
      {{.space = quor::RgbaSpace(),
        .bounds = bounds,
        .pixels = {10, 20, 30, 255, 255, 0, 2, 128},
        .encoding = kQuorEncodingAlphaLast},
       translucent},
      {{.space = quor::IndexedSpace({128, 255, 0, 2, 255, 10, 20, 30}, 4), .bounds = bounds, .pixels = {1, 0}},
       translucent},
      {{.space = quor::GraySpace(), .bounds = bounds, .pixels = {7, 9}}, {{7, 7, 7, 255}, {9, 9, 9, 255}}},
      {{.space = quor::RgbSpace(),
        .bounds = bounds,
        .pixels = {10, 20, 30, 1, 1, 1},
        .chroma_key = {{{0, 0, 0}, {5, 5, 5}}}},
       {{10, 20, 30, 255}, {0, 0, 0, 0}}},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(PixelsOf(BitmapOf(quor::Image(cases[i].first))), cases[i].second) << i;
}

TEST_F(ImagesTest, TilesGoToTheirOwnPlaces) {
  ImageDescription photo = Photo(21);
  photo.bounds = {3, -4, 24, 17};
  const Handle image = quor::Image(photo);
  const swf::Bitmap plain = BitmapOf(image);
  // Row 2, column 5 counted from the image's own corner, not from its bounds of (3, -4): 2 * 5, 2
  // * 2 and 5 + 2.
  EXPECT_EQ(PixelsOf(plain)[2 * 21 + 5], (Bytes{10, 4, 7, 255}));
  // The sizes include tiles that do not divide 21 evenly, grids that start before the image, and a
  // tile larger than all of it.
  for (const quor::Tiling& tiling : {quor::Tiling{}, {21, 4}, {8, 5, -3, -2}, {64, 64, -7, -9}}) {
    EXPECT_EQ(BitmapOf(quor::TiledImage(image, tiling)).data, plain.data) << tiling.width;
  }
}

TEST_F(ImagesTest, AMaskPaintsTheColourWhereItIsOpaque) {
  // Eleven by two, in rows of three bytes, the last of which is cut short.
  const ImageDescription bits = {.space = quor::GraySpace(),
                                 .bounds = {0, 0, 11, 2},
                                 .bits_per_pixel = 1,
                                 .pixels = {0b10110000, 0b01011111, 0xFF, 0b00000001, 0b10000000},
                                 .byte_width = 3};
  const Handle mask = quor::Image(bits);
  // Two table entries, clear and the paint's colour, then two rows of 11 indices padded to 12. The
  // paint's alpha of 0.9 is not in the table, where the colour stands at 255.
  const Bytes set = {0, 0, 0, 0, 255, 127, 63, 255, 1, 0, 1, 1, 0, 0, 0, 0,
                     0, 1, 0, 0, 0,   0,   0,  0,   0, 0, 0, 1, 1, 0, 0, 0};
  // A stencil paints where the bits are 0, so each index is flipped while the padding stays 0.
  const Bytes clear = {0, 0, 0, 0, 255, 127, 63, 255, 0, 1, 0, 0, 1, 1, 1, 1,
                       1, 0, 1, 0, 1,   1,   1,  1,   1, 1, 1, 0, 0, 1, 1, 0};
  for (const Handle& image : {mask, quor::TiledImage(mask, {5, 1, -3, 0}), quor::TiledImage(mask, {16, 4, -5, -1})}) {
    EXPECT_EQ(BitmapOf(image, 8, 0, kQuorImageAlphaMask).data, set);
    EXPECT_EQ(BitmapOf(image, 8, 0, kQuorImageStencil).data, clear);
  }
}

TEST_F(ImagesTest, AnExistingJpegIsCopiedWhole) {
  const Bytes jpeg = BitmapOf(quor::Image(Photo(64))).jpeg;
  ImageDescription image = Photo(2);
  image.compressed = {0xFF, 0xD8, 0xFF, 0xFE, 0xFF, 0xFF};  // A long comment.
  // Two bytes of start marker, two of comment marker, and a segment of 0xFFFF bytes, which
  // includes its length field. This is the longest segment a JPEG can have, and a reader must step
  // over it whole.
  image.compressed.resize(4 + 0xFFFF);
  // The start marker is already in place, so the copy leaves out the first two bytes of the real
  // JPEG.
  image.compressed.insert(image.compressed.end(), jpeg.begin() + 2, jpeg.end());
  EXPECT_TRUE(BitmapOf(quor::Image(image)).jpeg == image.compressed);
  // The data would now have to be inflated before it was a JPEG, so it is not copied; the 2 by 2
  // pixels are stored losslessly instead.
  image.filters = {"FlateDecode", "DCTDecode"};
  EXPECT_EQ(BitmapOf(quor::Image(image)).code, 20);
}

TEST_F(ImagesTest, AnImageOfOneColourIsASolidFill) {
  const Page page;
  page.canvas.SetAlpha(0.5F, 0);
  page.canvas.Image(quor::Image({.space = quor::RgbaSpace(), .bounds = {0, 0, 1, 1}, .pixels = {102, 1, 2, 3}}),
                    nullptr, 0);
  const swf::Movie read = page.Read();
  EXPECT_THAT(read.bitmaps, IsEmpty());
  // The image's alpha of 102 is 0.4, times the port's 0.5 gives 0.2, or 51 of 255. The colour
  // itself is not premultiplied.
  EXPECT_EQ(read.shapes.at(1).layers[0].fills.at(0).color, (swf::Rgba{1, 2, 3, 51}));

  // Under a clip the colour fills the path by the path's own rule, whatever rule the clipped path comes back with.
  const Page clipped;
  clipped.canvas.ClipPath(quor::RectPath(0, 0, 50, 50));
  clipped.canvas.SetPaint(
      quor::ImagePaint(quor::Image({.space = quor::RgbSpace(), .bounds = {0, 0, 1, 1}, .pixels = {4, 5, 6}})));
  clipped.canvas.Rect(10, 10, 20, 20);
  // The same rectangle twice: by the even-odd rule the two would cancel out and leave nothing, by
  // the winding rule they stay filled.
  clipped.canvas.Rect(10, 10, 20, 20);
  clipped.canvas.Fill();
  const swf::Movie twice = clipped.Read();
  ASSERT_THAT(twice.shapes, SizeIs(1));
  EXPECT_EQ(twice.shapes.begin()->second.bounds, (swf::Rect{200, 400, 1600, 1800}));
}

TEST_F(ImagesTest, WhatCannotBeReadOrHeldIsAnError) {
  const Page page;
  ImageDescription short_image = Photo(4);
  short_image.pixels.pop_back();
  page.canvas.Image(quor::Image(short_image), nullptr, 0);
  EXPECT_EQ(page.canvas.TakeError(), "Memory Copy Error");
  // Nine bits need two bytes a row, so two rows need four. The third byte only begins the last
  // row, and its ninth pixel is absent.
  page.canvas.Image(
      quor::Image({.space = quor::GraySpace(), .bounds = {0, 0, 9, 2}, .bits_per_pixel = 1, .pixels = {1, 2, 3}}),
      nullptr, kQuorImageStencil);
  EXPECT_EQ(page.canvas.TakeError(), "Memory Copy Error");
  // SWF keeps a bitmap's width in 16 bits, so 65535 is the most it can hold. The pixels are
  // complete, which leaves the size as the sole reason to refuse.
  page.canvas.Image(quor::Image({.space = quor::GraySpace(), .bounds = {0, 0, 65536, 1}, .pixels = Bytes(65536)}),
                    nullptr, 0);
  EXPECT_EQ(page.canvas.TakeError(), "bitmap size is out of range");
  page.FillRect(0, 0, 40000, 40000, quor::BarePaint(4));
  EXPECT_EQ(page.canvas.TakeError(), "out of memory");
#ifndef _WIN32  // The DLL has zlib linked in, out of a program's reach.
  {
    const BrokenZlib broken;
    page.canvas.Image(quor::Image(Photo(4)), nullptr, 0);
    EXPECT_EQ(page.canvas.TakeError(), "Vantle error");
  }
#endif
  // Only the movie's header tags, the frame and the end remain: no failed image left a definition
  // or a placement behind.
  EXPECT_THAT(page.Read().Codes(), ElementsAre(69, 9, 1, 0));
}

swf::Movie FilledWith(LigoContainer* paint, float alpha = 1) {
  const Page page;
  page.canvas.SetAlpha(alpha, 0);
  page.FillRect(0, 0, 2, 3, paint);
  return page.Read();
}

quor::Ramp Stitched(const std::vector<Handle>& pieces, const std::vector<float>& bounds = {}) {
  return {quor::RgbSpace(), {quor::StitchingFunction(pieces, bounds)}};
}

// Needs a count of at least 2, since a single stop would divide 0 by 0.
quor::Ramp EvenStops(int count) {
  std::vector<quor::ColorStop> stops;
  for (int i = 0; i < count; ++i) stops.push_back({static_cast<float>(i) / static_cast<float>(count - 1), {}});
  return quor::Stops(stops);
}

TEST_F(ImagesTest, AStopsAlphaOutsideZeroToOneIsClampedRatherThanWrapped) {
  const swf::Movie read =
      FilledWith(quor::AxialShading({0, 0}, {2, 0}, quor::Stops({{0, {1, 0, 0, 1.5F}}, {1, {0, 0, 1, -0.5F}}})));
  EXPECT_THAT(read.shapes.at(1).layers[0].fills.at(0).stops,
              ElementsAre(swf::Stop{0, {255, 0, 0, 255}}, swf::Stop{255, {0, 0, 255, 0}}));
}

TEST_F(ImagesTest, AGradientHasAStopAtEachBound) {
  const swf::Movie read = FilledWith(
      quor::AxialShading({0, 0}, {2, 0},
                         quor::Stops({{0, {1, 0, 0}}, {0.25F, {0, 1, 0}}, {0.5F, {0, 0, 1, 0.2F}}, {1, {}}})),
      0.5F);
  const swf::Fill fill = read.shapes.at(1).layers[0].fills.at(0);
  // Positions are cut to whole 255ths: 0.25 gives 63 and 0.5 gives 127. The stops keep their own
  // alpha, as in the blue one's 51; the port's 0.5 goes into the placement instead.
  EXPECT_THAT(fill.stops, ElementsAre(swf::Stop{0, {255, 0, 0}}, swf::Stop{63, {0, 255, 0}},
                                      swf::Stop{127, {0, 0, 255, 51}}, swf::Stop{255, {0, 0, 0}}));
  EXPECT_EQ(fill.interpolation, 1);
  EXPECT_EQ(read.placements.at(0).blend_mode, 2);
  EXPECT_THAT(*read.placements.at(0).multiply, ElementsAre(256, 256, 256, 128));
}

TEST_F(ImagesTest, AShadingThatSwfCannotExpressIsRasterised) {
  const auto axial = [](const quor::Ramp& ramp, quor::ShadingOptions options = {}) {
    return quor::AxialShading({0, 0}, {2, 0}, ramp, options);
  };
  // One piece of a ramp from 0 to 1 with a chosen middle. At 0.5 it is a straight line, and the
  // further off the middle is, the less two stops can stand for it.
  const auto sampled = [](float middle, size_t outputs = 3) {
    return quor::SampledFunction(
        {std::vector(outputs, 0.0F), std::vector(outputs, middle), std::vector(outputs, 1.0F)});
  };
  const quor::Ramp ramp = EvenStops(2);
  constexpr int kBitmap = 0x40;
  // Type 0x10 is a linear gradient, 0x12 a radial and 0x13 a focal one. 15 stops are the most SWF
  // allows. A middle of 0.55 still passes as straight, 0.7 does not. The radial rows stay
  // gradients when the start circle is a point inside the end circle and the end circle has radius
  // 1 about the origin; the matrix does the placing.
  const std::vector<std::pair<Handle, int>> cases = {
      {axial(EvenStops(15)), 0x10},
      {axial(EvenStops(16)), kBitmap},
      {axial(ramp, {.extend = {true, false}}), kBitmap},
      {axial({quor::RgbSpace(), {quor::ExponentialFunction({0, 0, 0}, {1, 1, 1})}}), kBitmap},
      {axial(Stitched({sampled(0.55F)})), 0x10},
      {axial(Stitched({sampled(0.7F)})), kBitmap},
      {axial(Stitched({sampled(0.5F, 5)})), kBitmap},
      {quor::RadialShading({0, 0, 0}, {0, 0, 1}, ramp), 0x12},
      {quor::RadialShading({0.5F, 0, 0}, {0, 0, 1}, ramp), 0x13},
      {quor::RadialShading({1.5F, 0, 0}, {0, 0, 1}, ramp), kBitmap},
      {quor::RadialShading({0, 0, 0}, {0.5F, 0, 1}, ramp), kBitmap},
      {quor::RadialShading({0, 0, 0.1F}, {0, 0, 1}, ramp), kBitmap},
      {quor::RadialShading({0, 0, 0}, {0, 0, 2}, ramp), kBitmap},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const swf::Movie read = FilledWith(cases[i].first);
    EXPECT_EQ(read.shapes.begin()->second.layers[0].fills.at(0).type, cases[i].second) << i;
    if (cases[i].second == kBitmap) {
      EXPECT_EQ(std::pair(read.bitmaps.at(1).width, read.bitmaps.at(1).height), std::pair(8, 8));
    }
  }

  // A focal gradient's DefineShape4 has its edges where its fill lies, away from the origin.
  const Page page;
  // The matrix puts the unit circle at (20, 30) with radius 10. The square around it is filled,
  // and with y counted from the top its 20 to 40 becomes 60 to 80 points, or 1200 to 1600 twips.
  page.FillRect(10, 20, 30, 40, quor::RadialShading({0.5F, 0, 0}, {0, 0, 1}, ramp, {.matrix = {10, 0, 0, 10, 20, 30}}));
  const swf::Shape focal = page.Read().shapes.at(1);
  EXPECT_EQ(focal.code, 83);
  EXPECT_EQ(focal.edge_bounds, (swf::Rect{200, 600, 1200, 1600}));
  EXPECT_EQ(focal.bounds, focal.edge_bounds);

  // Stays in force for the rest of the test, so the gradient cases have to run before it. A ramp
  // whose sampled piece cannot be evaluated falls back to a bitmap.
  Withdraw("QuorNewFunctionInterface");
  EXPECT_THAT(FilledWith(axial(Stitched({sampled(0.5F)}))).bitmaps, SizeIs(1));

  const Page rasterised;
  rasterised.movie.SetPreserveGradientsAsNative(0);
  rasterised.movie.OpenPort(rasterised.frame).Paint(quor::RectPath(0, 0, 2, 3), axial(ramp));
  EXPECT_THAT(rasterised.Read().bitmaps, SizeIs(1));
}

}  // namespace
}  // namespace test
