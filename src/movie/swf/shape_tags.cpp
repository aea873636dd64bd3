#include "movie/swf/shape_tags.h"

#include <algorithm>
#include <cstdlib>

#include "movie/swf/numbers.h"

namespace vantle {
namespace {

/// An edge's deltas have at most 17 bits, one of which is the sign.
constexpr int32_t kMaxDelta = 65535;

/// The width of a style index has four bits.
constexpr uint32_t kMaxStyles = (1 << 15) - 1;

bool FitsRecord(TwipPoint from, TwipPoint to) {
  return std::abs(int64_t{to.x} - from.x) <= kMaxDelta && std::abs(int64_t{to.y} - from.y) <= kMaxDelta;
}

TwipPoint Delta(TwipPoint from, TwipPoint to) { return {to.x - from.x, to.y - from.y}; }

/// The point `step` of `steps` along the way.
TwipPoint Between(TwipPoint from, TwipPoint to, int64_t step, int64_t steps) {
  return {static_cast<int32_t>(from.x + (int64_t{to.x} - from.x) * step / steps),
          static_cast<int32_t>(from.y + (int64_t{to.y} - from.y) * step / steps)};
}

/// A count of styles from this on is written in two more bytes, which DefineShape does not have.
constexpr uint8_t kExtendedCount = 0xFF;

void WriteStyleArray(BitWriter& writer, uint32_t count, std::span<const uint8_t> styles) {
  writer.writeU8(static_cast<uint8_t>(std::min<uint32_t>(count, kExtendedCount)));
  if (count >= kExtendedCount) writer.writeU16(static_cast<uint16_t>(count));
  writer.writeBlock(styles);
}

}  // namespace

class TagShape::RecordWriter {
 public:
  RecordWriter(BitWriter& writer, uint32_t fill_count, uint32_t line_count)
      : writer_(writer), fill_bits_(BitLength(fill_count)), line_bits_(line_count == 0 ? 0 : BitLength(line_count)) {
    writer_.writeBits(fill_bits_, 4);
    writer_.writeBits(line_bits_, 4);
  }

  void operator()(const TagChangeRecord& change) {
    writer_.writeBits(0, 2);  // Not an edge, and no new styles.
    for (const bool flag :
         {change.line.has_value(), change.fill1.has_value(), change.fill0.has_value(), change.move.has_value()}) {
      writer_.writeFlag(flag);
    }
    if (change.move) WriteMove(*change.move, SignedBits({change.move->x, change.move->y}));
    if (change.fill0) writer_.writeBits(*change.fill0, fill_bits_);
    if (change.fill1) writer_.writeBits(*change.fill1, fill_bits_);
    if (change.line) writer_.writeBits(*change.line, line_bits_);
  }

  void operator()(const TagStraightLineRecord& line) {
    using enum TagStraightLineRecord::Direction;
    const uint32_t bits = WriteEdgeHead(true, SignedBits({line.delta.x, line.delta.y}));
    writer_.writeFlag(line.direction == General);
    if (line.direction != General) writer_.writeFlag(line.direction == Vertical);
    if (line.direction != Vertical) writer_.writeBits(line.delta.x, bits);
    if (line.direction != Horizontal) writer_.writeBits(line.delta.y, bits);
  }

  void operator()(const TagCurveRecord& curve) {
    const auto deltas = {curve.control_delta.x, curve.control_delta.y, curve.anchor_delta.x, curve.anchor_delta.y};
    const uint32_t bits = WriteEdgeHead(false, SignedBits(deltas));
    for (const int32_t delta : deltas) writer_.writeBits(delta, bits);
  }

  void WriteNewStyles() {
    constexpr uint32_t kAllChanges = 0x1F;
    writer_.writeBits(kAllChanges, 6);
    WriteMove({}, 1);
    writer_.writeBits(0, 2 * fill_bits_);
    writer_.writeBits(0, line_bits_);
  }

  void WriteEnd() { writer_.writeBits(0, 6); }

 private:
  void WriteMove(TwipPoint to, uint32_t bits) {
    writer_.writeBits(bits, 5);
    writer_.writeBits(to.x, bits);
    writer_.writeBits(to.y, bits);
  }

  uint32_t WriteEdgeHead(bool is_straight, uint32_t bits) {
    writer_.writeBits((is_straight ? 0x30 : 0x20) | (bits - 2), 6);
    return bits;
  }

  BitWriter& writer_;
  uint32_t fill_bits_;
  uint32_t line_bits_;
};

TagShape::TagShape(ShapeStyles styles) : styles_(styles) {
  // Most shapes are small, and growing these from nothing would be most of their allocations.
  constexpr size_t kTypicalRecords = 24;
  constexpr size_t kTypicalBytes = 128;
  records_.reserve(kTypicalRecords);
  finished_.Reserve(kTypicalBytes);
}

uint32_t TagShape::CountStyle(StyleArray& array) {
  if (array.count == kMaxStyles) throw VarnException("Invalid size");
  return ++array.count;
}

void TagShape::AddMove(TwipPoint to) {
  const bool is_glyph = styles_ == ShapeStyles::None;
  records_.emplace_back(is_glyph ? TagChangeRecord{.move = to, .fill1 = 1, .line = 0} : TagChangeRecord{.move = to});
}

void TagShape::AddLine(TwipPoint from, TwipPoint to) {
  using enum TagStraightLineRecord::Direction;
  const auto direction = from.x == to.x ? Vertical : from.y == to.y ? Horizontal : General;
  const int64_t length = std::max(std::abs(int64_t{to.x} - from.x), std::abs(int64_t{to.y} - from.y));
  const int64_t pieces = (length + kMaxDelta - 1) / kMaxDelta;
  TwipPoint pen = from;
  for (int64_t piece = 1; piece < pieces; ++piece) {
    // Upright and level edges go in the longest steps; equal ones keep a slanted edge closest to its line.
    const TwipPoint next =
        direction == General ? Between(from, to, piece, pieces) : Between(from, to, piece * kMaxDelta, length);
    records_.emplace_back(TagStraightLineRecord{direction, Delta(pen, next)});
    pen = next;
  }
  records_.emplace_back(TagStraightLineRecord{direction, Delta(pen, to)});
}

void TagShape::AddCurve(TwipPoint from, TwipPoint control, TwipPoint to) {
  if (FitsRecord(from, control) && FitsRecord(control, to)) {
    records_.emplace_back(TagCurveRecord{Delta(from, control), Delta(control, to)});
    return;
  }
  const TwipPoint first_control = Between(from, control, 1, 2);
  const TwipPoint second_control = Between(control, to, 1, 2);
  const TwipPoint middle = Between(first_control, second_control, 1, 2);
  AddCurve(from, first_control, middle);
  AddCurve(middle, second_control, to);
}

void TagShape::AddNewStyles() {
  EndTable(true);
  has_several_tables_ = true;
}

bool TagShape::NeedsDefineShape2() const {
  return has_several_tables_ || std::max({largest_ended_table_, fills_.count, lines_.count}) >= kExtendedCount;
}

std::vector<uint8_t> TagShape::Finish() && {
  EndTable(false);
  return {finished_.bytes().begin(), finished_.bytes().end()};
}

void TagShape::EndTable(bool another_follows) {
  BitWriter writer(&finished_);
  if (styles_ != ShapeStyles::None) {
    WriteStyleArray(writer, fills_.count, fills_.bytes.bytes());
    WriteStyleArray(writer, lines_.count, lines_.bytes.bytes());
  }
  RecordWriter record_writer(writer, fills_.count, lines_.count);
  for (const TagShapeRecord& record : records_) std::visit(record_writer, record);
  another_follows ? record_writer.WriteNewStyles() : record_writer.WriteEnd();
  writer.Align();

  largest_ended_table_ = std::max({largest_ended_table_, fills_.count, lines_.count});
  for (StyleArray* array : {&fills_, &lines_}) {
    array->bytes.Clear();
    array->count = 0;
  }
  records_.clear();
}

void DefineShapeTag::WriteBody(BitWriter& writer) const {
  if (body.empty()) {
    writer.writeBlock(TagShape(styles()).Finish());
  } else {
    writer.writeBlock(body);
  }
}

void DefineShapeTag::Write(BitWriter& writer) const {
  writer.writeU16(character_id);
  bounds.Write(writer);
  WriteBody(writer);
}

void DefineShapeTag4::Write(BitWriter& writer) const {
  constexpr uint8_t kUsesScalingStrokes = 0x01;
  writer.writeU16(character_id);
  bounds.Write(writer);
  edge_bounds.Write(writer);
  writer.writeU8(kUsesScalingStrokes);
  WriteBody(writer);
}

}  // namespace vantle
