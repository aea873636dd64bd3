/*
 * Tests the JPEG, PNG and zlib wrappers on reproducible noise, looking into the encoded bytes
 * where the result is not decoded. Noise matters because it hardly compresses, which pushes output
 * beyond the size of the input. Failures inside the libraries must arrive as CLigoError.
 */
#include <algorithm>
#include <random>

#include "binder/errors.h"
#include "movie/swf/jpeg_encoder.h"
#include "movie/swf/png_encoder.h"
#include "movie/swf/zlib_codec.h"
#include "tests/support/fixture.h"

namespace test {
namespace {

using namespace vantle;
using testing::Each;

// The fixed seed makes each run see the same bytes.
Bytes Noise(size_t size) {
  std::mt19937 random(1);
  Bytes bytes(size);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

/// The first table, in the order of the file.
std::span<const uint8_t> LuminanceTableOf(const Bytes& jpeg) {
  // Skips the two-byte marker, the two-byte length and the byte that identifies the table. The
  // span points into jpeg, so a temporary must be used within the same expression.
  return {std::ranges::search(jpeg, Bytes{0xFF, 0xDB}).begin() + 5, 64};
}

using CodecsTest = ModuleTest;

TEST_F(CodecsTest, QualityTablesPassThroughTheirAnchorsAndGetFiner) {
  const auto first_row = [](const QuantTable& table) { return std::vector(table.begin(), table.begin() + 8); };
  EXPECT_THAT(first_row(jpegQualityTables(1).luminance), ElementsAre(126, 101, 101, 158, 114, 158, 246, 145));
  EXPECT_THAT(first_row(jpegQualityTables(80).chrominance), ElementsAre(7, 7, 7, 13, 12, 13, 24, 16));
  // This is 5039 / 39, or 129 in whole numbers: quality 0 is a little coarser than the 126 of
  // quality 1.
  EXPECT_EQ(jpegQualityTables(0).luminance[0], (126U * 40 - 20 + 19) / 39);
  EXPECT_EQ(jpegQualityTables(1).luminance[63], 255U);
  EXPECT_EQ(jpegQualityTables(70).luminance[63], 48U);
  EXPECT_THAT(jpegQualityTables(100).chrominance, Each(1));
  for (uint32_t quality = 1; quality <= 100; ++quality) {
    const QuantTables coarser = jpegQualityTables(quality - 1);
    const QuantTables finer = jpegQualityTables(quality);
    for (size_t i = 8; i < 64; ++i) {
      EXPECT_LE(finer.luminance[i], coarser.luminance[i]) << quality << " " << i;
      EXPECT_LE(finer.chrominance[i], coarser.chrominance[i]) << quality << " " << i;
    }
  }
}

TEST_F(CodecsTest, TheVersionCodeChoosesTheQuantisation) {
  const Bytes pixels = Noise(size_t{3} * 16 * 16);
  const auto encode = [&](uint32_t code) { return EncodeJPEG(pixels, 16, 16, VersionCode(code), 80); };
  EXPECT_THAT(LuminanceTableOf(encode(8)), Each(1));
  EXPECT_THAT(LuminanceTableOf(encode(9)).first(2), ElementsAre(6, 4));
  const Bytes profile = encode(100);
  EXPECT_THAT(LuminanceTableOf(profile).first(4), ElementsAre(16, 11, 12, 14));
  // An end-of-image marker directly before a start-of-image marker: the tables form a stream of
  // their own ahead of the picture.
  EXPECT_FALSE(std::ranges::search(profile, Bytes{0xFF, 0xD9, 0xFF, 0xD8}).empty());
}

TEST_F(CodecsTest, AJpegLargerThanItsPixelsIsCompleteAndLibraryErrorsAreExceptions) {
  const Bytes pixels = Noise(size_t{3} * 65501);
  const Bytes jpeg = EncodeJPEG(pixels, 1, 60000, VersionCode(8), 0);
  EXPECT_THAT(std::span(jpeg).last(2), ElementsAre(0xFF, 0xD9));
  EXPECT_GT(jpeg.size(), 3 * 60000 + 4096U);

  // There are enough pixels for this width, so it is the library's limit of 65500 that refuses it.
  EXPECT_THAT([&] { EncodeJPEG(pixels, 65501, 1, VersionCode(8), 0); },
              testing::ThrowsMessage<CLigoError>(testing::HasSubstr("65500")));
  EXPECT_THROW(EncodeJPEG(pixels, 0, 0, VersionCode(8), 0), CLigoError);
  EXPECT_THROW(EncodePNG(pixels, 0, 0, 3), CLigoError);
}

TEST_F(CodecsTest, IncompressibleDataFitAndInflateToExactlyTheirSize) {
  const Bytes noise = Noise(16 << 20);  // Grows by more than any fixed margin of a few kilobytes.
  const DeflatedBytes deflated(noise);
  EXPECT_GT(deflated.bytes().size(), noise.size() + 4096);
  Bytes back(noise.size());
  EXPECT_EQ(InflateToBuffer(deflated.bytes(), back), noise.size());
  EXPECT_TRUE(back == noise);
  // One byte too few must throw rather than return a shortened result.
  back.pop_back();
  EXPECT_THAT([&] { InflateToBuffer(deflated.bytes(), back); },
              testing::ThrowsMessage<CLigoError>(testing::StrEq("Memory Copy Error")));
  EXPECT_EQ(InflateToBuffer({}, back), 0U);
}

}  // namespace
}  // namespace test
