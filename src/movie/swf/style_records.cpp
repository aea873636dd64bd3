#include "movie/swf/style_records.h"

#include <algorithm>
#include <cstdint>

#include "binder/checked.h"
#include "movie/swf/numbers.h"

namespace vantle {
namespace {

/// The record holds the factor in 8.8 bits, which players read as signed: a factor of 128 or more would come out
/// negative there and cut every join flat.
constexpr double kMaxMiterFactor = INT16_MAX / 256.0;

}  // namespace

void TagSolidFill::Write(BitWriter& writer, bool with_alpha) const {
  writer.writeU8(0x00);
  color.Write(writer, with_alpha);
}

void TagGradientFill::Write(BitWriter& writer, bool with_alpha) const {
  constexpr uint32_t kPad = 0;
  constexpr uint32_t kLinearRGB = 1;
  writer.writeU8(static_cast<uint8_t>(type));
  matrix.Write(writer);
  writer.writeBits(kPad, 2);
  writer.writeBits(kLinearRGB, 2);
  writer.writeBits(static_cast<uint32_t>(stops.size()), 4);
  for (const TagGradient& stop : stops) {
    writer.writeU8(stop.ratio);
    stop.color.Write(writer, with_alpha);
  }
  if (type == GradientType::Focal) writer.writeU16(ToFixed8(focal_point));
}

void TagTiledBitmapFill::Write(BitWriter& writer, bool /*with_alpha*/) const {
  writer.writeU8(0x40);
  writer.writeU16(bitmap_id);
  matrix.Write(writer);
}

void TagLineStyle::Write(BitWriter& writer, bool with_alpha) const {
  writer.writeU16(width);
  color.Write(writer, with_alpha);
}

void TagLineStyle2::Write(BitWriter& writer, bool /*with_alpha*/) const {
  writer.writeU16(width);
  writer.writeBits(static_cast<uint32_t>(cap), 2);
  writer.writeBits(static_cast<uint32_t>(join), 2);
  writer.writeBits(0, 4);  // No fill, scaled both ways, no pixel hinting.
  writer.writeBits(0, 5);  // Reserved.
  writer.writeFlag(!closed);
  writer.writeBits(static_cast<uint32_t>(cap), 2);
  if (join == SwfJoin::Miter) {
    const double factor = std::min<double>(miter_limit, kMaxMiterFactor);
    writer.writeU16(Narrow<uint16_t>(Truncate(factor * 256.0), "miter limit is out of range"));
  }
  color.Write(writer, true);
}

}  // namespace vantle
