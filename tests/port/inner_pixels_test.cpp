/*
 * Converts a one-pixel image to three-byte RGB, with alpha first and alpha last, from direct
 * samples and through a palette.
 */
#include "port/pixels.h"
#include "tests/support/fixture.h"

namespace test {
namespace {

using PixelsTest = ModuleTest;

TEST_F(PixelsTest, ThreeByteOutputDropsAlphaWhereverItLies) {
  // Of the bytes 10, 20, 30, 40, encoding 0 loses the 10 and the alpha-last encoding the 40.
  for (const auto& [encoding, expected] : {std::pair{0U, Bytes{20, 30, 40}}, {kQuorEncodingAlphaLast, {10, 20, 30}}}) {
    const Bytes color = {10, 20, 30, 40};
    for (const auto& [space, pixels] : {std::pair{quor::RgbaSpace(), color}, {quor::IndexedSpace(color, 4), {0}}}) {
      const Handle image =
          quor::Image({.space = space, .bounds = {0, 0, 1, 1}, .pixels = pixels, .encoding = encoding});
      const vantle::CQuorImage client(vantle::ContainerRef::Retain(image));
      EXPECT_THAT(ConvertImageToRGBA(client, vantle::PixelLayout::RGB).bytes(), testing::ElementsAreArray(expected));
    }
  }
}

}  // namespace
}  // namespace test
