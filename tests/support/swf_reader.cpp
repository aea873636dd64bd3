/*
 * Reads an SWF file strictly into a Movie and throws at the first fault found. Read takes the
 * header, inflates the rest where needed and hands one Input to TagReader, whose loop cuts the
 * stream into tags. Each tag body gets an Input of its own, which its reader must use up exactly,
 * so a field of the wrong size shows up at its own tag. A sprite goes through the same loop, with
 * its own Timeline but the same Movie. Glyph indices are checked last, once every font is known.
 */
#include "tests/support/swf_reader.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "tests/support/swf_input.h"

namespace test::swf {
namespace {

// The flag for the add terms comes first, yet the multiply terms are stored first. Without alpha
// the fourth term is the neutral one: 256, which is 1, to multiply and 0 to add.
void ReadColorTransform(Input& in, bool has_alpha, Placement& placement) {
  const bool has_add = in.Flag();
  const bool has_multiply = in.Flag();
  const int bits = in.Bits(4);
  const auto read_terms = [&](int neutral) -> std::array<int, 4> {
    // A braced list evaluates from left to right, which keeps the reads in stream order; function
    // arguments would not promise that.
    return {in.SignedBits(bits), in.SignedBits(bits), in.SignedBits(bits), has_alpha ? in.SignedBits(bits) : neutral};
  };
  if (has_multiply) placement.multiply = read_terms(256);
  if (has_add) placement.add = read_terms(0);
  in.Align();
}

int ReadFilters(Input& in) {
  constexpr int kColorMatrixFilter = 6;
  const int count = in.U8();
  for (int i = 0; i < count; ++i) {
    Require(in.U8() == kColorMatrixFilter, "a filter is not a colour matrix");
    // The 20 floats of a matrix, 80 bytes, are passed over; only the number of filters is kept.
    in.Take(20 * sizeof(float));
  }
  return count;
}

// PlaceObject has no flags: its colour transform is there if bytes remain after the matrix. The
// later tags announce their optional fields in flag bits, so 0x26 means an id, a matrix and a
// name.
Placement ReadPlacement(Input& in, int code, int frame) {
  Placement placement;
  placement.code = code;
  placement.frame = frame;
  if (code == kPlaceObject) {
    placement.id = in.U16();
    placement.depth = in.U16();
    placement.matrix = in.ReadMatrix();
    if (!in.AtEnd()) ReadColorTransform(in, false, placement);
    return placement;
  }
  const int flags = in.U8();
  const int more_flags = code == kPlaceObject3 ? in.U8() : 0;
  // A field that is not understood has an unknown length, and all fields after it would be read
  // from the wrong place.
  Require(flags < 0x80 && more_flags < 0x08, "a placement has fields that this reader does not know");
  Require(flags & 0x03, "a placement has no character and is no move");
  placement.move = flags & 0x01;
  placement.depth = in.U16();
  // The fields carry no marks of their own, so these lines must stay in stream order, and a field
  // must be read even if its value is dropped.
  if (flags & 0x02) placement.id = in.U16();
  if (flags & 0x04) placement.matrix = in.ReadMatrix();
  if (flags & 0x08) ReadColorTransform(in, true, placement);
  if (flags & 0x10) placement.ratio = in.U16();
  if (flags & 0x20) placement.name = in.ReadString();
  if (flags & 0x40) placement.clip_depth = in.U16();
  if (more_flags & 0x01) placement.filter_count = ReadFilters(in);
  if (more_flags & 0x02) placement.blend_mode = in.U8();
  if (more_flags & 0x04) in.U8();  // Whether to cache as a bitmap.
  return placement;
}

void SkipActions(Input& in) {
  while (const int action = in.U8()) {
    // Actions from 0x80 up carry a 16-bit length and that many bytes; lower ones are a single
    // byte. A zero byte ends the list.
    if (action >= 0x80) in.Take(in.U16());
  }
}

Button ReadButton(Input& in) {
  Button button;
  Require(in.U8() <= 1, "reserved bits of a button are set");
  // Each link counts from its own first byte. Here the field is at 3, after the id and the flag
  // byte, so a link of 40 puts the actions at 43. A link of 0 in this first field means no
  // actions.
  size_t link_position = in.position();
  size_t link = in.U16();
  while (const int states = in.U8()) {
    Require(states < 0x10, "a button record has fields that this reader does not know");
    button.records.push_back({states, in.U16(), in.U16(), in.ReadMatrix()});
    // The record's colour transform is read only to get past it.
    Placement unused;
    ReadColorTransform(in, true, unused);
  }
  while (link != 0) {
    // Checked at the start of each action list, so records that end early or late are caught. The
    // last list has link 0, and its end is left to ExpectEnd in ReadTimeline.
    Require(in.position() == link_position + link, "a button's actions are not at their offset");
    link_position = in.position();
    link = in.U16();
    button.conditions.push_back(in.U16());
    SkipActions(in);
  }
  return button;
}

void SkipSymbols(Input& in) {
  for (int left = in.U16(); left > 0; --left) {
    in.U16();
    in.ReadString();
  }
}

Tag ReadTag(Input& in) {
  constexpr int kLongLength = 0x3F;
  Require(!in.AtEnd(), "the End tag is missing");
  const int header = in.U16();
  // The low six bits of the header are the length and the rest is the code: 0x0043 is code 1 with
  // 3 bytes. A length of 0x3F means that a 32-bit length follows, so 0x00BF is code 2 in the long
  // form. The long form may also hold a short body, which is why it is recorded.
  const bool long_header = (header & kLongLength) == kLongLength;
  const auto body = in.Take(long_header ? in.U32() : header & kLongLength);
  return {header >> 6, long_header, Bytes(body.begin(), body.end())};
}

/// Fills a movie from its tags.
class TagReader {
 public:
  explicit TagReader(Movie& movie) : movie_(movie) {}

  /// Reads the frame count, and the tags up to End.
  void ReadTimeline(Input& in, Timeline& timeline) {
    timeline.frame_count = in.U16();
    int frame = 0;
    do {
      // The reference, and the Input on its body, stay valid throughout the step: a nested sprite
      // appends to its own tag list, not to this one.
      const Tag& tag = timeline.tags.emplace_back(ReadTag(in));
      try {
        Input body(tag.body);
        if (DefinesCharacter(tag.code)) {
          // This also keeps sprites from nesting, so ReadTimeline calls itself one level deep at
          // most.
          Require(&timeline == &movie_, "a definition inside a sprite");
          ReadDefinition(body, tag.code);
        } else if (tag.code == kPlaceObject || tag.code == kPlaceObject2 || tag.code == kPlaceObject3) {
          timeline.placements.push_back(ReadPlacement(body, tag.code, frame));
        } else {
          ReadOtherTag(body, tag.code);
        }
        body.ExpectEnd();
      } catch (const std::runtime_error& error) {
        // The index counts from 0 within its timeline. A fault inside a sprite is wrapped twice,
        // first with the inner tag and then with the sprite's.
        throw std::runtime_error("tag " + std::to_string(timeline.tags.size() - 1) + " (code " +
                                 std::to_string(tag.code) + "): " + error.what());
      }
      // Raised after the tag is handled, so a placement's frame is the number of ShowFrame tags
      // before it.
      if (tag.code == kShowFrame) ++frame;
    } while (timeline.tags.back().code != kEnd);
    Require(frame == timeline.frame_count, "the frame count differs from the number of ShowFrame tags");
  }

 private:
  void ReadDefinition(Input& in, int code) {
    const int id = in.U16();
    // The set also covers characters that have no map in Movie, such as sounds, so a sound and a
    // shape cannot share an id.
    Require(ids_.insert(id).second, "a character id is defined twice");
    switch (code) {
      case kDefineShape:
      case kDefineShape2:
      case kDefineShape3:
      case kDefineShape4: movie_.shapes[id] = ReadShape(in, code); break;
      case kDefineFont:
      case kDefineFont2:
      case kDefineFont3: movie_.fonts[id] = ReadFont(in, code); break;
      case kDefineText:
      case kDefineText2: movie_.texts[id] = ReadText(in, code); break;
      case kDefineBitsLossless:
      case kDefineBitsLossless2: movie_.bitmaps[id] = ReadLosslessBitmap(in, code); break;
      case kDefineBits:
      case kDefineBitsJpeg2:
      case kDefineBitsJpeg3: movie_.bitmaps[id] = ReadJpegBitmap(in, code); break;
      case kDefineButton2: movie_.buttons[id] = ReadButton(in); break;
      // A map does not move its elements, so the reference to the sprite holds during the nested
      // read.
      case kDefineSprite: ReadTimeline(in, movie_.sprites[id]); break;
      // Takes the body unread so that ExpectEnd passes; the bytes remain in the timeline's tags.
      default: in.Rest();
    }
  }

  void ReadOtherTag(Input& in, int code) {
    switch (code) {
      case kEnd:
      case kShowFrame: break;
      case kRemoveObject2: in.U16(); break;
      case kSetBackgroundColor: in.ReadColor(false); break;
      // For RemoveObject the four bytes are a 16-bit id and a 16-bit depth.
      case kRemoveObject:
      case kFileAttributes: in.U32(); break;
      case kExportAssets:
      case kSymbolClass: SkipSymbols(in); break;
      case kDefineFontInfo:
      case kDefineFontInfo2: {
        // The id here names an existing font, so the tag fills in that Font and has to come after
        // its definition.
        const auto font = movie_.fonts.find(in.U16());
        Require(font != movie_.fonts.end(), "font information comes without its font");
        ReadFontInfo(in, code, font->second);
        break;
      }
      case kDefineFontName:
        in.U16();
        in.ReadString();
        in.ReadString();
        break;
      default: in.Rest();
    }
  }

  Movie& movie_;
  std::set<int> ids_;
};

void CheckGlyphIndices(const Movie& movie) {
  for (const auto& [id, text] : movie.texts) {
    for (const Run& run : text.runs) {
      const auto font = movie.fonts.find(run.font_id);
      if (font == movie.fonts.end()) continue;  // That is for CheckReferences to find.
      for (const int glyph : run.glyphs) {
        // Indices count from 0, so a font of 3 glyphs allows 0 to 2.
        Require(glyph < std::ssize(font->second.glyphs), "a glyph index is out of range");
      }
    }
  }
}

}  // namespace

// Font information and font name tags also begin with an id, but it is that of an existing font,
// so they answer false. The reader and the reference checker both rely on this list.
bool DefinesCharacter(int code) {
  switch (code) {
    case kDefineShape:
    case kDefineShape2:
    case kDefineShape3:
    case kDefineShape4:
    case kDefineMorphShape:
    case kDefineMorphShape2:
    case kDefineBits:
    case kDefineBitsJpeg2:
    case kDefineBitsJpeg3:
    case kDefineBitsLossless:
    case kDefineBitsLossless2:
    case kDefineFont:
    case kDefineFont2:
    case kDefineFont3:
    case kDefineText:
    case kDefineText2:
    case kDefineEditText:
    case kDefineButton:
    case kDefineButton2:
    case kDefineSprite:
    case kDefineSound:
    case kDefineVideoStream:
    case kDefineBinaryData: return true;
    default: return false;
  }
}

std::vector<int> Timeline::Codes() const {
  std::vector<int> codes;
  codes.reserve(tags.size());
  for (const Tag& tag : tags) codes.push_back(tag.code);
  return codes;
}

Movie Read(std::span<const uint8_t> file) {
  Input header(file);
  Movie movie;
  const int form = header.U8();
  // The && runs from left to right, so the three signature bytes are read in order.
  Require((form == 'F' || form == 'C') && header.U8() == 'W' && header.U8() == 'S', "the signature is wrong");
  movie.compressed = form == 'C';
  movie.version = header.U8();
  const size_t length = header.U32();
  // The length counts the 8 header bytes and the body as it is when inflated. A compressed file
  // can thus only be held to a minimum, which keeps the subtraction below from wrapping; Inflate
  // then demands the exact size. A length of 108 calls for 100 inflated bytes.
  Require(movie.compressed ? length >= header.position() : length == file.size(), "the file length is wrong");

  const size_t body_size = length - header.position();
  const Bytes inflated = movie.compressed ? Inflate(header.Rest(), body_size) : Bytes();
  // Input only views its bytes, so `inflated` has to live until the reading is done.
  Input in(movie.compressed ? std::span(inflated) : header.Rest());
  movie.stage = in.ReadRect();
  movie.frame_rate = in.U16();
  // Passing the movie itself as the timeline is what marks it as the main one, where definitions
  // are allowed.
  TagReader(movie).ReadTimeline(in, movie);
  in.ExpectEnd();
  CheckGlyphIndices(movie);
  return movie;
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << "{x " << rect.x_min << ".." << rect.x_max << ", y " << rect.y_min << ".." << rect.y_max << "}";
}

std::ostream& operator<<(std::ostream& out, const Matrix& matrix) {
  return out << "[" << matrix.a << " " << matrix.b << " " << matrix.c << " " << matrix.d << " " << matrix.tx << " "
             << matrix.ty << "]";
}

std::ostream& operator<<(std::ostream& out, const Rgba& color) {
  return out << "rgba(" << color.r << ", " << color.g << ", " << color.b << ", " << color.a << ")";
}

std::ostream& operator<<(std::ostream& out, const Stop& stop) { return out << stop.color << " at " << stop.ratio; }

// Prints, for example, "line to (20, 40) styles 1/0/2": fill0, fill1, then line.
std::ostream& operator<<(std::ostream& out, const Edge& edge) {
  if (edge.kind == EdgeKind::Curve) {
    out << "curve by (" << edge.cx << ", " << edge.cy << ")";
  } else {
    out << (edge.kind == EdgeKind::Move ? "move" : "line");
  }
  return out << " to (" << edge.x << ", " << edge.y << ") styles " << edge.fill0 << "/" << edge.fill1 << "/"
             << edge.line;
}

}  // namespace test::swf
