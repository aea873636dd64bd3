#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/qelt/geometry.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace host::qelt {

bool IsCombiningMark(char32_t character);

/// In glyph space, as are all measures here.
struct Glyph {
  std::vector<Point> points;
  std::vector<uint32_t> operations;  ///< One for each point. Curves are cubic, and every subpath is closed.
  Box box;
  float advance = 0;
  char32_t character = 0;  ///< The lowest that maps to the glyph; 0 for none.
  bool is_mark = false;
};

struct FaceInfo {
  std::u16string family_name;
  std::string font_name;
  uint32_t style = 0;
  uint16_t units_per_em = 0;
  float ascent = 0;  ///< Negative, for y grows downwards.
  float descent = 0;
  float leading = 0;
  VantleRect em_box = {};
};

/// A font file. Has a FreeType library to itself, so that faces on different threads need no lock.
class Face {
 public:
  explicit Face(const std::string& path);

  FaceInfo Describe() const;
  uint32_t glyph_count() const { return static_cast<uint32_t>(glyphs_.size()); }
  uint32_t IndexOf(char32_t character) const { return character < indices_.size() ? indices_[character] : 0; }

  /// The index wraps round at the glyph count. The glyph lives as long as the face.
  const Glyph& GlyphAt(uint32_t index) {
    if (index >= glyph_count()) index %= glyph_count();
    if (!glyphs_[index]) glyphs_[index] = ReadGlyph(index);
    return *glyphs_[index];
  }

 private:
  struct Closer {
    void operator()(FT_LibraryRec_* library) const;
  };

  std::unique_ptr<const Glyph> ReadGlyph(uint32_t index);

  std::unique_ptr<FT_LibraryRec_, Closer> library_;
  FT_FaceRec_* face_ = nullptr;       ///< Goes with the library.
  std::vector<char32_t> characters_;  ///< By glyph index.
  std::vector<uint32_t> indices_;     ///< By character, up to the highest. Far quicker than the file's own map.
  std::vector<std::unique_ptr<const Glyph>> glyphs_;
};

}  // namespace host::qelt
