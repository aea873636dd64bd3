#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

/// A strict reader of the published SWF format, which shares no code with the writer. Lengths are in twips.
namespace test::swf {

using Bytes = std::vector<uint8_t>;

struct Rect {
  int x_min = 0;
  int x_max = 0;
  int y_min = 0;
  int y_max = 0;

  bool operator==(const Rect&) const = default;
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  int tx = 0;
  int ty = 0;

  bool operator==(const Matrix&) const = default;
};

/// A colour written without alpha reads as opaque.
struct Rgba {
  int r = 0;
  int g = 0;
  int b = 0;
  int a = 255;

  bool operator==(const Rgba&) const = default;
};

struct Tag {
  int code = 0;
  bool long_header = false;
  Bytes body;

  bool operator==(const Tag&) const = default;
};

/// PlaceObject, PlaceObject2 or PlaceObject3.
struct Placement {
  int code = 0;
  int frame = 0;  ///< Counts from 0.
  bool move = false;
  int depth = 0;
  std::optional<int> id;
  std::optional<Matrix> matrix;
  std::optional<std::array<int, 4>> multiply;  ///< Red, green, blue and alpha; 256 is 1.
  std::optional<std::array<int, 4>> add;
  std::optional<int> ratio;
  std::optional<std::string> name;
  std::optional<int> clip_depth;
  std::optional<int> blend_mode;
  int filter_count = 0;

  bool operator==(const Placement&) const = default;
};

/// What the main timeline and a sprite have in common.
struct Timeline {
  int frame_count = 0;
  std::vector<Tag> tags;  ///< End included.
  std::vector<Placement> placements;

  std::vector<int> Codes() const;
};

using Sprite = Timeline;

struct Stop {
  int ratio = 0;
  Rgba color;

  bool operator==(const Stop&) const = default;
};

struct Fill {
  int type = 0;
  Rgba color;
  Matrix matrix;
  int bitmap_id = 0;
  std::vector<Stop> stops;
  double focal = 0;
  int spread = 0;
  int interpolation = 0;

  bool operator==(const Fill&) const = default;
};

/// All but the width and the colour come with DefineShape4 only.
struct Line {
  int width = 0;
  Rgba color;
  int cap = 0;
  int end_cap = 0;
  int join = 0;
  double miter = 0;
  bool no_close = false;
  bool pixel_hinting = false;
  std::optional<Fill> fill;

  bool operator==(const Line&) const = default;
};

enum class EdgeKind { Move, Line, Curve };

/// A step of the pen to the absolute point (x, y), with the styles then selected: they count from 1, and 0 is none.
struct Edge {
  EdgeKind kind = EdgeKind::Move;
  int x = 0;
  int y = 0;
  int cx = 0;  ///< A curve's control point; otherwise 0.
  int cy = 0;
  int fill0 = 0;
  int fill1 = 0;
  int line = 0;

  bool operator==(const Edge&) const = default;
};

/// One style table and the edges drawn with it. The move of a new-styles record sets the pen but is not listed.
struct Layer {
  std::vector<Fill> fills;
  std::vector<Line> lines;
  std::vector<Edge> edges;

  bool operator==(const Layer&) const = default;
};

struct Shape {
  int code = 0;
  Rect bounds;
  Rect edge_bounds;  ///< DefineShape4 only, like the flags.
  int flags = 0;
  std::vector<Layer> layers;
};

/// A DefineFont gets its flags, name and codes from its DefineFontInfo, whose flags have a layout of their own.
struct Font {
  int code = 0;
  int flags = 0;
  std::string name;
  std::vector<std::vector<Edge>> glyphs;
  std::vector<int> codes;
  int ascent = 0;
  int descent = 0;
  int leading = 0;
  std::vector<int> advances;
  std::vector<Rect> bounds;
};

/// A text record. Font, colour and height carry over from the record before when they are not given.
struct Run {
  int font_id = 0;
  Rgba color;
  int height = 0;
  std::optional<int> x_offset;
  std::optional<int> y_offset;
  std::vector<int> glyphs;
  std::vector<int> advances;

  bool operator==(const Run&) const = default;
};

struct Text {
  int code = 0;
  Rect bounds;
  Matrix matrix;
  std::vector<Run> runs;
};

struct Bitmap {
  int code = 0;
  int format = 0;  ///< 0 for a JPEG.
  int width = 0;   ///< A JPEG's size comes from its frame header.
  int height = 0;
  int table_entries = 0;
  Bytes data;  ///< Inflated: the colour table, then the padded rows.
  Bytes jpeg;
  Bytes alpha;  ///< Inflated.
};

struct ButtonRecord {
  int states = 0;
  int id = 0;
  int depth = 0;
  Matrix matrix;

  bool operator==(const ButtonRecord&) const = default;
};

/// DefineButton2.
struct Button {
  std::vector<ButtonRecord> records;
  std::vector<int> conditions;  ///< One to each action list.
};

struct Movie : Timeline {
  int version = 0;
  bool compressed = false;
  Rect stage;
  int frame_rate = 0;  ///< 8.8 fixed point.
  std::map<int, Shape> shapes;
  std::map<int, Sprite> sprites;
  std::map<int, Font> fonts;
  std::map<int, Text> texts;
  std::map<int, Bitmap> bitmaps;
  std::map<int, Button> buttons;
};

/// Reads a plain or compressed file and throws std::runtime_error if anything in it is malformed. The bodies of
/// script, sound and video tags, and of tags that it does not know, are kept without being checked.
Movie Read(std::span<const uint8_t> file);

/// Throws std::runtime_error if a placement, bitmap fill or text uses a character that is not yet defined or is of the
/// wrong kind, or if a placement that is not a move lands on a depth in use. What a placed sprite or button is built of
/// must be defined by the placement, and must not lead back to it.
void CheckReferences(const Movie& movie);

std::ostream& operator<<(std::ostream& out, const Rect& rect);
std::ostream& operator<<(std::ostream& out, const Matrix& matrix);
std::ostream& operator<<(std::ostream& out, const Rgba& color);
std::ostream& operator<<(std::ostream& out, const Stop& stop);
std::ostream& operator<<(std::ostream& out, const Edge& edge);

}  // namespace test::swf
