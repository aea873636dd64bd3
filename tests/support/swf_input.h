#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tests/support/swf_reader.h"

/// What the files of the SWF reader share. Tests need only swf_reader.h.
namespace test::swf {

enum TagCode : int {
  kEnd = 0,
  kShowFrame = 1,
  kDefineShape = 2,
  kPlaceObject = 4,
  kRemoveObject = 5,
  kDefineBits = 6,
  kDefineButton = 7,
  kSetBackgroundColor = 9,
  kDefineFont = 10,
  kDefineText = 11,
  kDefineFontInfo = 13,
  kDefineSound = 14,
  kDefineBitsLossless = 20,
  kDefineBitsJpeg2 = 21,
  kDefineShape2 = 22,
  kPlaceObject2 = 26,
  kRemoveObject2 = 28,
  kDefineShape3 = 32,
  kDefineText2 = 33,
  kDefineButton2 = 34,
  kDefineBitsJpeg3 = 35,
  kDefineBitsLossless2 = 36,
  kDefineEditText = 37,
  kDefineSprite = 39,
  kDefineMorphShape = 46,
  kDefineFont2 = 48,
  kExportAssets = 56,
  kDefineVideoStream = 60,
  kDefineFontInfo2 = 62,
  kFileAttributes = 69,
  kPlaceObject3 = 70,
  kDefineFont3 = 75,
  kSymbolClass = 76,
  kDefineShape4 = 83,
  kDefineMorphShape2 = 84,
  kDefineBinaryData = 87,
  kDefineFontName = 88,
};

/// Whether the tag's body starts with the id of a new character.
bool DefinesCharacter(int code);

/// Throws std::runtime_error unless `condition` holds.
void Require(bool condition, const char* fault);

/// Inflates a zlib stream, which must fill `stream` and give exactly `size` bytes.
Bytes Inflate(std::span<const uint8_t> stream, size_t size);

/// Reads fields, and throws at the end of its bytes. Fields of whole bytes start at the next byte boundary.
class Input {
 public:
  explicit Input(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t position() const { return (bit_position_ + 7) / 8; }
  bool AtEnd() const { return position() == bytes_.size(); }
  void ExpectEnd();

  /// Skips the padding bits, which must be 0.
  void Align();

  int Bits(int count);
  int SignedBits(int count);
  bool Flag() { return Bits(1) != 0; }

  std::span<const uint8_t> Take(size_t count);
  std::span<const uint8_t> Rest() { return Take(bytes_.size() - position()); }
  int U8() { return Take(1)[0]; }
  int U16();
  int S16() { return static_cast<int16_t>(U16()); }
  uint32_t U32();

  std::string ReadString();
  Rgba ReadColor(bool has_alpha);
  Rect ReadRect();
  Matrix ReadMatrix();

 private:
  std::span<const uint8_t> bytes_;
  size_t bit_position_ = 0;
};

// The readers of definitions start after the character id.

Shape ReadShape(Input& in, int code);
std::vector<Edge> ReadGlyph(Input& in);
Font ReadFont(Input& in, int code);
void ReadFontInfo(Input& in, int code, Font& font);
Text ReadText(Input& in, int code);
Bitmap ReadLosslessBitmap(Input& in, int code);
Bitmap ReadJpegBitmap(Input& in, int code);

}  // namespace test::swf
