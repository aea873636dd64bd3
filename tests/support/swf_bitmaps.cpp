/*
 * Parses bitmap tags into Bitmap values, and throws through Require when the data does not hold
 * together. Lossless pixels are inflated to exactly the size that format and dimensions imply.
 * JPEG bytes are kept as they are; their segments are walked just for the dimensions, which also
 * give the size of the alpha plane.
 */
#include "tests/support/swf_input.h"

namespace test::swf {
namespace {

constexpr int kColorMapped = 3;
constexpr int kRgb15 = 4;
constexpr int kRgb32 = 5;

constexpr int kStartOfImage = 0xFFD8;
constexpr int kEndOfImage = 0xFFD9;

/// Walks the segments to the frame header, past any stream of tables that comes first.
void ReadJpegSize(Bitmap& bitmap) {
  Input in(bitmap.jpeg);
  for (;;) {
    const int marker = in.Bits(16);
    Require(marker >> 8 == 0xFF, "a JPEG marker is missing");
    if (marker == kStartOfImage || marker == kEndOfImage) continue;
    // The length counts its own two bytes: 17 leaves 15 to take. A length below 2 wraps to a huge
    // count, which Take rejects.
    Input segment(in.Take(in.Bits(16) - size_t{2}));
    if (marker >= 0xFFC0 && marker <= 0xFFC2) {
      segment.U8();  // The precision.
      bitmap.height = segment.Bits(16);
      bitmap.width = segment.Bits(16);
      return;
    }
  }
}

}  // namespace

Bitmap ReadLosslessBitmap(Input& in, int code) {
  const bool has_alpha = code == kDefineBitsLossless2;
  Bitmap bitmap;
  bitmap.code = code;
  bitmap.format = in.U8();
  bitmap.width = in.U16();
  bitmap.height = in.U16();
  size_t pixel_size = 4;
  if (bitmap.format == kColorMapped) {
    bitmap.table_entries = in.U8() + 1;
    pixel_size = 1;
  } else if (bitmap.format == kRgb15 && !has_alpha) {
    pixel_size = 2;
  } else {
    Require(bitmap.format == kRgb32, "unknown bitmap format");
  }
  const size_t entry_size = has_alpha ? 4 : 3;
  // Rows are padded to a multiple of four bytes: five 2-byte pixels fill 10 and are stored as 12.
  const size_t row_size = (bitmap.width * pixel_size + 3) / 4 * 4;
  bitmap.data = Inflate(in.Rest(), bitmap.table_entries * entry_size + row_size * bitmap.height);
  return bitmap;
}

Bitmap ReadJpegBitmap(Input& in, int code) {
  Bitmap bitmap;
  bitmap.code = code;
  const auto jpeg = code == kDefineBitsJpeg3 ? in.Take(in.U32()) : in.Rest();
  bitmap.jpeg.assign(jpeg.begin(), jpeg.end());
  ReadJpegSize(bitmap);
  // ReadJpegSize has already thrown for anything under two bytes, so last(2) stays in range.
  Require(Input(jpeg.last(2)).Bits(16) == kEndOfImage, "a JPEG stream is incomplete");
  if (!in.AtEnd()) bitmap.alpha = Inflate(in.Rest(), static_cast<size_t>(bitmap.width) * bitmap.height);
  return bitmap;
}

}  // namespace test::swf
