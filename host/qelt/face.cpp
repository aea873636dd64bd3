/*
 * Reads a font file through FreeType and gives its measures and outlines in ems, with y growing
 * downwards. The constructor opens the face and builds the tables between characters and glyph
 * indices, which ReadGlyph and IndexOf then rely on. ReadGlyph loads a glyph into the face's
 * single slot, has OutlineReader turn the contours into points and operations, and derives the box
 * and advance. GlyphAt keeps the result, so each glyph is read once.
 */
#include "host/qelt/face.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <freetype/tttables.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "vantle/qelt.h"
#include "vantle/quor.h"

namespace host::qelt {
namespace {

/// Unicode's blocks of combining diacritical marks, each from its first to its last character.
constexpr std::array<std::pair<char32_t, char32_t>, 5> kCombiningBlocks = {
    {{0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}}};

// FreeType answers null for a name that the font lacks, and a string may not be built from null.
std::string_view OrEmpty(const char* text) { return text ? text : ""; }

/// Turns a FreeType outline in font units into a glyph's points and operations.
class OutlineReader {
 public:
  // At 1000 units per em the divisor is 2000: a coordinate of 500 arrives doubled as 1000 and
  // becomes 0.5.
  OutlineReader(Glyph& glyph, double units_per_em) : glyph_(glyph), divisor_(units_per_em * (1 << kShift)) {}

  void Read(FT_Outline& outline) {
    // No exception may cross FreeType, so the callbacks must find room: a curve for each point, and for each contour
    // a move, a last curve and a close.
    const size_t most = 3 * static_cast<size_t>(outline.n_points) + 5 * static_cast<size_t>(outline.n_contours);
    glyph_.points.reserve(most);
    glyph_.operations.reserve(most);
    const FT_Outline_Funcs callbacks = {MoveTo, LineTo, ConicTo, CubicTo, kShift, 0};
    if (FT_Outline_Decompose(&outline, &callbacks, this) != 0) throw std::runtime_error("invalid glyph outline");
    // FreeType doesn't report the end of a contour. MoveTo closes the one before it, which leaves
    // the last to this call.
    Close();
  }

 private:
  /// FreeType halves integers to find the point between two controls. Doubled coordinates keep that exact.
  static constexpr int kShift = 1;

  static int MoveTo(const FT_Vector* to, void* context) {
    auto& self = *static_cast<OutlineReader*>(context);
    self.Close();
    self.Add(kQuorMoveTo, self.Convert(to));
    return 0;
  }

  static int LineTo(const FT_Vector* to, void* context) {
    auto& self = *static_cast<OutlineReader*>(context);
    self.Add(kQuorLineTo, self.Convert(to));
    return 0;
  }

  static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* context) {
    auto& self = *static_cast<OutlineReader*>(context);
    const Point apex = self.Convert(control);
    // Raises a quadratic curve to a cubic, whose controls lie two thirds of the way from each end
    // to the apex. From (0, 0) by (0.3, 0.6) to (0.6, 0) they are (0.2, 0.4) and (0.4, 0.4). The
    // list copies the current point before the loop adds any.
    for (const Point end : {self.glyph_.points.back(), self.Convert(to)}) {
      self.Add(kQuorCurveTo, {end.x + (apex.x - end.x) * 2 / 3, end.y + (apex.y - end.y) * 2 / 3});
    }
    self.Add(kQuorCurveTo, self.Convert(to));
    return 0;
  }

  static int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* context) {
    auto& self = *static_cast<OutlineReader*>(context);
    for (const FT_Vector* point : {first, second, to}) self.Add(kQuorCurveTo, self.Convert(point));
    return 0;
  }

  Point Convert(const FT_Vector* point) const {
    // FreeType's y grows upwards, so it changes sign here.
    return {static_cast<double>(point->x) / divisor_, static_cast<double>(-point->y) / divisor_};
  }

  void Add(uint32_t operation, Point point) {
    glyph_.points.push_back(point);
    glyph_.operations.push_back(operation);
  }

  void RemoveLast() {
    glyph_.points.pop_back();
    glyph_.operations.pop_back();
  }

  // Ends the open subpath, if there is one. A square arrives as a move and four lines, the last
  // back to its start, and leaves as a move, three lines and a close.
  void Close() {
    if (glyph_.points.size() == subpath_start_) return;
    // FreeType ends each contour at its start. Where it does so with a line, the close stands for that line.
    if (glyph_.operations.back() == kQuorLineTo) RemoveLast();
    if (glyph_.operations.back() == kQuorMoveTo) {
      RemoveLast();  // A lone point is an anchor for hints, and draws nothing.
    } else {
      // The close repeats the start point, which keeps points and operations equal in number.
      Add(kQuorClosePath, glyph_.points[subpath_start_]);
    }
    subpath_start_ = glyph_.points.size();
  }

  Glyph& glyph_;
  double divisor_;
  size_t subpath_start_ = 0;
};

}  // namespace

bool IsCombiningMark(char32_t character) {
  return std::ranges::any_of(kCombiningBlocks,
                             [&](const auto& block) { return character >= block.first && character <= block.second; });
}

void Face::Closer::operator()(FT_Library library) const { FT_Done_FreeType(library); }

Face::Face(const std::string& path) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
  // Owned from here on, so the throws below release the library, and the face with it.
  library_.reset(library);
  // A face without glyphs is refused, as GlyphAt divides by their number.
  if (FT_New_Face(library, path.c_str(), 0, &face_) != 0 || !FT_IS_SCALABLE(face_) || face_->num_glyphs <= 0) {
    throw std::runtime_error("cannot read an outline font from " + path);
  }
  glyphs_.resize(face_->num_glyphs);
  characters_.resize(face_->num_glyphs);
  FT_UInt index = 0;
  for (FT_ULong code = FT_Get_First_Char(face_, &index); index != 0; code = FT_Get_Next_Char(face_, code, &index)) {
    // Codes ascend, so the first to reach a glyph is its lowest.
    if (characters_.at(index) == 0) characters_[index] = static_cast<char32_t>(code);
    // Fills the gap with 0, the missing glyph, so that the index lands at its own code. After 65,
    // the code 97 first adds 31 zeros.
    indices_.resize(code);  // The codes ascend.
    indices_.push_back(index);
  }
}

FaceInfo Face::Describe() const {
  const auto ems = [&](int units) { return static_cast<float>(units) / static_cast<float>(face_->units_per_EM); };
  const std::string_view family = OrEmpty(face_->family_name);
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  // Fonts without an OS/2 table fall back on the general descender. At 1000 units per em, -200
  // puts the bottom at 0.2 and the em box from -0.8 to 0.2.
  const float em_bottom = ems(-(os2 ? os2->sTypoDescender : face_->descender));
  // Leading is what the line height leaves over: a height of 1200, an ascender of 800 and a
  // descender of -200 leave 200 units.
  return {
      .family_name = {family.begin(), family.end()},  // FreeType answers ASCII.
      .font_name = std::string(OrEmpty(FT_Get_Postscript_Name(face_))),
      .style = (face_->style_flags & FT_STYLE_FLAG_ITALIC ? uint32_t{kQeltItalic} : 0) |
               (face_->style_flags & FT_STYLE_FLAG_BOLD ? uint32_t{kQeltBold} : 0),
      .units_per_em = face_->units_per_EM,
      .ascent = ems(-face_->ascender),
      .descent = ems(-face_->descender),
      .leading = ems(face_->height - face_->ascender + face_->descender),
      .em_box = {0, em_bottom - 1, 1, em_bottom},
  };
}

std::unique_ptr<const Glyph> Face::ReadGlyph(uint32_t index) {
  // Unscaled loading keeps outline and metrics in font units, which is why both are divided by the
  // units per em.
  if (FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE) != 0) throw std::runtime_error("cannot read a glyph");
  auto glyph = std::make_unique<Glyph>();
  OutlineReader(*glyph, face_->units_per_EM).Read(face_->glyph->outline);
  // Control points count too, so the box holds every curve but may be larger than the ink.
  for (const Point& point : glyph->points) glyph->box.Add({point.x, point.y, point.x, point.y});
  glyph->character = characters_[index];
  glyph->is_mark = IsCombiningMark(glyph->character);
  // A mark keeps an advance of 0, whatever the file says.
  if (!glyph->is_mark) {
    glyph->advance = static_cast<float>(face_->glyph->metrics.horiAdvance) / static_cast<float>(face_->units_per_EM);
  }
  return glyph;
}

}  // namespace host::qelt
