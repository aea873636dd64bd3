#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "movie/swf/primitives.h"
#include "movie/swf/tag.h"

namespace vantle {

struct TwipPoint {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const TwipPoint&) const = default;
};

/// Which of an edge's two fill styles is meant.
enum class FillSide : uint8_t { Left, Right };

/// The colours of a shape's styles. A glyph has no styles of its own.
enum class ShapeStyles : uint8_t { None, RGB, RGBA };

/// Builds a SHAPE or SHAPEWITHSTYLE. The width of a style index is known only when its table is complete, so the
/// records of one table wait; when the table ends they become bytes, which is all that a finished shape keeps.
class TagShape {
 public:
  explicit TagShape(ShapeStyles styles);

  /// Each appends a style to the current table, and selects it for the edges that follow.
  template <class Style>
  void AddFillStyle(const Style& style, FillSide side) {
    const uint32_t index = AddStyle(fills_, style);
    records_.emplace_back(side == FillSide::Left ? TagChangeRecord{.fill0 = index} : TagChangeRecord{.fill1 = index});
  }

  template <class Style>
  void AddLineStyle(const Style& style) {
    records_.emplace_back(TagChangeRecord{.line = AddStyle(lines_, style)});
  }

  /// In a glyph a move also selects the fill that every glyph has.
  void AddMove(TwipPoint to);

  /// An edge that is too long for one record is split.
  void AddLine(TwipPoint from, TwipPoint to);
  void AddCurve(TwipPoint from, TwipPoint control, TwipPoint to);

  /// Starts a new, empty table, with no style selected and the pen at the origin.
  void AddNewStyles();

  /// Whether only DefineShape2 and later can hold it: it has more than one table, or a table of 255 styles or more.
  bool NeedsDefineShape2() const;

  /// Ends the shape and answers its bytes.
  std::vector<uint8_t> Finish() &&;

 private:
  struct StyleArray {
    OStreamBuffer bytes;
    uint32_t count = 0;
  };

  struct TagChangeRecord {
    std::optional<TwipPoint> move = {};
    std::optional<uint32_t> fill0 = {};
    std::optional<uint32_t> fill1 = {};
    std::optional<uint32_t> line = {};
  };

  struct TagStraightLineRecord {
    enum class Direction : uint8_t { Horizontal, Vertical, General } direction;
    TwipPoint delta;
  };

  struct TagCurveRecord {
    TwipPoint control_delta;
    TwipPoint anchor_delta;
  };

  using TagShapeRecord = std::variant<TagChangeRecord, TagStraightLineRecord, TagCurveRecord>;
  class RecordWriter;

  template <class Style>
  uint32_t AddStyle(StyleArray& array, const Style& style) {
    BitWriter writer(&array.bytes);
    style.Write(writer, styles_ == ShapeStyles::RGBA);
    return CountStyle(array);
  }

  static uint32_t CountStyle(StyleArray& array);
  void EndTable(bool another_follows);

  ShapeStyles styles_;
  bool has_several_tables_ = false;
  uint32_t largest_ended_table_ = 0;
  StyleArray fills_;
  StyleArray lines_;
  std::vector<TagShapeRecord> records_;
  OStreamBuffer finished_;
};

struct DefineShapeTag : SwfDefinitionTag {
  using SwfDefinitionTag::SwfDefinitionTag;
  void Write(BitWriter& writer) const override;

  ShapeStyles styles() const {
    return code() == TagCode::DefineShape || code() == TagCode::DefineShape2 ? ShapeStyles::RGB : ShapeStyles::RGBA;
  }

  SwfRect bounds;
  std::vector<uint8_t> body;  ///< From TagShape. Without one the shape is empty.

 protected:
  void WriteBody(BitWriter& writer) const;
};

struct DefineShapeTag4 : DefineShapeTag {
  using DefineShapeTag::DefineShapeTag;
  void Write(BitWriter& writer) const override;

  SwfRect edge_bounds;
};

}  // namespace vantle
