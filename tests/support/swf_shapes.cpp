/*
 * Decodes shapes and glyph outlines into layers of styles and edges with absolute coordinates.
 * ReadShape reads the bounds and the first style tables, then RecordReader follows the bit-packed
 * records, keeping a pen that holds the current point and the selected styles. New style tables in
 * mid-stream start another layer and change the width of the style indices. A glyph goes through
 * the same record reader with one implied fill.
 */
#include <utility>

#include "tests/support/swf_input.h"

namespace test::swf {
namespace {

// Divisor for 8.8 fixed point: a raw 384 is 1.5.
constexpr double kFixed8One = 256;

bool HasAlpha(int code) { return code == kDefineShape3 || code == kDefineShape4; }

void ReadGradient(Input& in, int code, Fill& fill) {
  fill.matrix = in.ReadMatrix();
  fill.spread = in.Bits(2);
  fill.interpolation = in.Bits(2);
  Require(fill.spread < 3 && fill.interpolation < 2, "a gradient mode is reserved");
  // The count has four bits, so there are at most 15 stops.
  fill.stops.resize(in.Bits(4));
  Require(!fill.stops.empty(), "a gradient has no stops");
  int previous_ratio = 0;
  for (Stop& stop : fill.stops) {
    stop = {in.U8(), in.ReadColor(HasAlpha(code))};
    // The exchange returns the ratio before and stores the new one. Equal ratios pass: 0, 128,
    // 128, 255 is in order.
    Require(std::exchange(previous_ratio, stop.ratio) <= stop.ratio, "gradient stops are out of order");
  }
}

Fill ReadFill(Input& in, int code) {
  Fill fill;
  fill.type = in.U8();
  if (fill.type == 0x00) {
    fill.color = in.ReadColor(HasAlpha(code));
  } else if (fill.type == 0x10 || fill.type == 0x12 || fill.type == 0x13) {
    ReadGradient(in, code, fill);
    // The focal point comes after the stops and is signed: -128 gives -0.5.
    if (fill.type == 0x13) fill.focal = in.S16() / kFixed8One;
  } else {
    Require(fill.type >= 0x40 && fill.type <= 0x43, "unknown fill type");
    fill.bitmap_id = in.U16();
    fill.matrix = in.ReadMatrix();
  }
  return fill;
}

Line ReadLine(Input& in, int code) {
  constexpr int kMiterJoin = 2;
  Line line;
  line.width = in.U16();
  if (code == kDefineShape4) {
    // From here to the end cap the fields add up to 16 bits, so the next whole-byte field follows
    // without padding.
    line.cap = in.Bits(2);
    line.join = in.Bits(2);
    const bool has_fill = in.Flag();
    in.Bits(2);  // The axes along which the width does not scale.
    line.pixel_hinting = in.Flag();
    Require(in.Bits(5) == 0, "reserved bits of a line style are set");
    line.no_close = in.Flag();
    line.end_cap = in.Bits(2);
    Require(line.cap < 3 && line.end_cap < 3 && line.join < 3, "unknown cap or join");
    if (line.join == kMiterJoin) line.miter = in.U16() / kFixed8One;
    if (has_fill) line.fill = ReadFill(in, code);
  }
  // A line with a fill has no colour in the stream; reading one would shift all that follows.
  if (!line.fill) line.color = in.ReadColor(HasAlpha(code));
  return line;
}

/// DefineShape has no extended counts: 0xFF is 255 styles.
int ReadStyleCount(Input& in, int code) {
  const int count = in.U8();
  return count == 0xFF && code != kDefineShape ? in.U16() : count;
}

Layer ReadStyles(Input& in, int code) {
  Layer layer;
  for (int left = ReadStyleCount(in, code); left > 0; --left) layer.fills.push_back(ReadFill(in, code));
  for (int left = ReadStyleCount(in, code); left > 0; --left) layer.lines.push_back(ReadLine(in, code));
  return layer;
}

int Offset(int coordinate, int delta) {
  // Added in 64 bits because overflow of an int is undefined and could not be tested afterwards.
  const int64_t sum = int64_t{coordinate} + delta;
  Require(std::in_range<int>(sum), "a coordinate overflows");
  return static_cast<int>(sum);
}

/// Reads the index widths and the shape records that follow a style table. `code` is the enclosing tag's.
class RecordReader {
 public:
  RecordReader(Input& in, int code) : in_(in), code_(code) {}

  // Callable on a temporary only, as it moves the layers out. A set first bit means an edge; a
  // clear one is followed by five flags, and if these are all 0 the shape ends.
  std::vector<Layer> Read(Layer first) && {
    StartLayer(std::move(first));
    for (;;) {
      if (in_.Flag()) {
        ReadEdge();
      } else if (const int flags = in_.Bits(5)) {
        ReadChange(flags);
      } else {
        in_.Align();
        return std::move(layers_);
      }
    }
  }

 private:
  enum ChangeFlag { kMove = 0x01, kFill0 = 0x02, kFill1 = 0x04, kLine = 0x08, kNewStyles = 0x10 };

  void StartLayer(Layer layer) {
    layers_.push_back(std::move(layer));
    // The index widths follow each pair of style tables, so the tables must have been read before
    // this call.
    fill_bits_ = in_.Bits(4);
    line_bits_ = in_.Bits(4);
  }

  void ReadChange(int flags) {
    if (flags & kMove) {
      const int bits = in_.Bits(5);
      // A move gives an absolute point, unlike the deltas of an edge.
      pen_.x = in_.SignedBits(bits);
      pen_.y = in_.SignedBits(bits);
    }
    // The old selection has no meaning in the new tables. Indices given in this same record still
    // have the old width, so they are read before StartLayer replaces it, but they select from the
    // new tables.
    if (flags & kNewStyles) pen_.fill0 = pen_.fill1 = pen_.line = 0;
    if (flags & kFill0) pen_.fill0 = in_.Bits(fill_bits_);
    if (flags & kFill1) pen_.fill1 = in_.Bits(fill_bits_);
    if (flags & kLine) pen_.line = in_.Bits(line_bits_);
    if (flags & kNewStyles) {
      Require(code_ != kDefineFont, "a glyph has styles");
      Require(code_ != kDefineShape, "a DefineShape has new styles");
      StartLayer(ReadStyles(in_, code_));
    } else if (flags & kMove) {
      layers_.back().edges.push_back(pen_);
    }
    const Layer& layer = layers_.back();
    // Checked after a possible StartLayer, hence against the current tables. Index 0 selects
    // nothing, so with two fills 0 to 2 are valid.
    Require(pen_.fill0 <= std::ssize(layer.fills) && pen_.fill1 <= std::ssize(layer.fills),
            "a fill index is out of range");
    Require(pen_.line <= std::ssize(layer.lines), "a line index is out of range");
  }

  void ReadEdge() {
    // The copy brings the selected styles, and also the coordinate that a horizontal or vertical
    // line does not store.
    Edge edge = pen_;
    edge.kind = in_.Flag() ? EdgeKind::Line : EdgeKind::Curve;
    // The field holds the width less 2, so deltas have 2 to 17 bits.
    const int bits = in_.Bits(4) + 2;
    if (edge.kind == EdgeKind::Curve) {
      edge.cx = Offset(pen_.x, in_.SignedBits(bits));
      edge.cy = Offset(pen_.y, in_.SignedBits(bits));
      // The end point is relative to the control point, not to the pen. From (100, 100), deltas
      // (10, 0) and (0, 20) give the control point (110, 100) and the end (110, 120).
      edge.x = Offset(edge.cx, in_.SignedBits(bits));
      edge.y = Offset(edge.cy, in_.SignedBits(bits));
    } else {
      const bool is_general = in_.Flag();
      const bool is_vertical = !is_general && in_.Flag();
      if (!is_vertical) edge.x = Offset(pen_.x, in_.SignedBits(bits));
      if (is_general || is_vertical) edge.y = Offset(pen_.y, in_.SignedBits(bits));
    }
    layers_.back().edges.push_back(edge);
    pen_.x = edge.x;
    pen_.y = edge.y;
  }

  Input& in_;
  int code_;
  std::vector<Layer> layers_;
  Edge pen_;
  int fill_bits_ = 0;
  int line_bits_ = 0;
};

}  // namespace

Shape ReadShape(Input& in, int code) {
  Shape shape;
  shape.code = code;
  shape.bounds = in.ReadRect();
  if (code == kDefineShape4) {
    shape.edge_bounds = in.ReadRect();
    const Rect& outer = shape.bounds;
    const Rect& edges = shape.edge_bounds;
    // Touching edges are allowed; only edge bounds that reach beyond the shape's own are refused.
    Require(outer.x_min <= edges.x_min && edges.x_max <= outer.x_max && outer.y_min <= edges.y_min &&
                edges.y_max <= outer.y_max,
            "the edge bounds stick out of the shape bounds");
    Require(in.Bits(5) == 0, "reserved bits of a shape are set");
    shape.flags = in.Bits(3);
  }
  shape.layers = RecordReader(in, code).Read(ReadStyles(in, code));
  return shape;
}

std::vector<Edge> ReadGlyph(Input& in) {
  Layer implied_styles;
  // A glyph has no style tables, so one default fill is supplied to make fill index 1 valid; any
  // line index but 0 is refused. The code kDefineFont rules out new styles, so the front layer is
  // the only one.
  implied_styles.fills.emplace_back();
  return RecordReader(in, kDefineFont).Read(std::move(implied_styles)).front().edges;
}

}  // namespace test::swf
