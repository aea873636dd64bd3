// The shapes and texts of a Sketra package.

#include <array>
#include <string>
#include <vector>

#include "movie/shape.h"
#include "movie/swf/numbers.h"
#include "movie/text.h"
#include "package/sketra_library.h"
#include "package/sketra_values.h"

namespace vantle {
namespace {

using sketra::Element;
using sketra::Real;

// Works in double, so parts of a unit are kept, to the six significant digits of Real.
std::string Units(double twips) { return Real(twips / kTwipsPerUnit); }

std::string formatPoint(TwipPoint point) { return Units(point.x) + ',' + Units(point.y); }

// Coordinates are absolute: each segment gives the point where it ends, not the distance to it. A
// displacement moves without drawing, and any kind besides the two named is written as a quadratic
// curve, with its control point before its end.
std::string WritePathData(const SwfSegment& segment) {
  switch (segment.kind) {
    case SwfSegment::Kind::Displacement: return "M " + formatPoint(segment.end);
    case SwfSegment::Kind::Straight: return "L " + formatPoint(segment.end);
    default: return "Q " + formatPoint(segment.control) + ' ' + formatPoint(segment.end);
  }
}

/// Without its bitmap, a bitmap fill is left empty, as a gradient is: its name would lead nowhere.
void WriteFill(XMLStream& xml, const SwfFillStyle& fill, const SketraLibrary& library) {
  // The fill element is written in every case, and only its content depends on the kind.
  Element(xml, "fill", {}, [&] {
    const auto* bitmap = std::get_if<SwfBitmapFill>(&fill);
    // The colour is written as red, green and blue alone, so a solid fill's alpha does not reach
    // the document.
    if (const auto* solid = std::get_if<SwfSolidFill>(&fill)) {
      Element(xml, "SolidColor", {{"color", sketra::Color(solid->color)}});
    } else if (bitmap && library.HoldsBitmap(bitmap->bitmap_id())) {
      // The path is the name of the bitmap item, built by the same function that names it in the
      // media list, so the two must go on sharing it.
      Element(xml, "BitmapFill", {{"bitmapPath", sketra::BitmapName(bitmap->bitmap_id())}},
              [&] { TagMatrix(bitmap->matrix()).WriteMatrixElement(xml, false); });
    }
  });
}

// The enum values serve directly as indices into the two arrays, so the names must stay in the
// order of the enums, and a new cap or join needs a name here.
void WriteStroke(XMLStream& xml, const SwfStrokeStyle& stroke, const SketraLibrary& library) {
  constexpr std::array kCaps = {"round", "butt", "square"};
  constexpr std::array kJoins = {"round", "bevel", "miter"};
  Element(xml, "stroke", {}, [&] {
    // The colour is wrapped as a solid fill to reuse WriteFill, so the library is passed on but
    // not consulted for a stroke.
    Element(xml, "Stroke",
            {{"weight", Real(stroke.width)},
             {"caps", kCaps[static_cast<size_t>(stroke.cap)]},
             {"joints", kJoins[static_cast<size_t>(stroke.join)]},
             {"miterLimit", Real(stroke.miter_limit)}},
            [&] { WriteFill(xml, SwfSolidFill{stroke.color}, library); });
  });
}

const char* Boolean(bool value) { return value ? "true" : "false"; }

}  // namespace

// Writes only the terms that differ from the identity: a matrix with a = 2, d = 1 and no
// translation gives a="2" alone. When no term is left, no element is written at all, unless
// force_ty asks for ty even at zero.
void TagMatrix::WriteMatrixElement(XMLStream& xml, bool force_ty) const {
  std::vector<XMLAttribute> terms;
  if (has_scale_ && matrix_.a != 1) terms.push_back({"a", Real(matrix_.a)});
  if (has_scale_ && matrix_.d != 1) terms.push_back({"d", Real(matrix_.d)});
  if (has_rotate_ && matrix_.b != 0) terms.push_back({"b", Real(matrix_.b)});
  if (has_rotate_ && matrix_.c != 0) terms.push_back({"c", Real(matrix_.c)});
  // Translations are lengths in twips and are turned into units. The four terms above are ratios
  // and are written as they are.
  if (matrix_.tx != 0) terms.push_back({"tx", Real(matrix_.tx / kTwipsPerUnit)});
  if (matrix_.ty != 0 || force_ty) terms.push_back({"ty", Real(matrix_.ty / kTwipsPerUnit)});
  if (terms.empty()) return;
  Element(xml, "matrix", {}, [&] {
    xml.StartElement("Matrix", terms);
    xml.EndElement("Matrix");
  });
}

// Each segment is followed by a space, the last one too, as in "M 0,0 L 5,0 ". A path without
// segments gives an empty string.
std::string SwfOutlinePath::GetSketraPathData() const {
  std::string data;
  for (const SwfSegment& segment : segments) data.append(WritePathData(segment)).push_back(' ');
  return data;
}

// All paths of an outline share its fill, while each has its own stroke. An outline without a fill
// gets no fill element, which differs from the empty one that WriteFill leaves for a gradient.
void SwfOutline::WritePathElements(XMLStream& xml, const SketraLibrary& library) const {
  for (const SwfOutlinePath& path : paths_) {
    Element(xml, "Path", {{"data", path.GetSketraPathData()}}, [&] {
      if (fill_) WriteFill(xml, *fill_, library);
      if (path.stroke) WriteStroke(xml, *path.stroke, library);
    });
  }
}

void SwfShape::WriteDOMShape(XMLStream& xml, const SketraLibrary& library) const {
  Element(xml, "DOMShape", {}, [&] {
    Element(xml, "paths", {}, [&] {
      // Outlines keep the order in which the shape holds them.
      for (const SwfOutline& outline : outlines_) outline.WritePathElements(xml, library);
    });
  });
}

void SwfText::WriteDOMText(XMLStream& xml) const {
  // Multiplying by a double first makes the subtraction one of doubles, so bounds far apart cannot
  // overflow the type of the coordinates.
  Element(xml, "DOMText",
          {{"textType", "static"},
           {"top", Units(bounds_.y0)},
           {"left", Units(bounds_.x0)},
           {"width", Units(double{1} * bounds_.x1 - bounds_.x0)},
           {"height", Units(double{1} * bounds_.y1 - bounds_.y0)}},
          [&] {
            // The identity would otherwise write nothing. Forcing ty makes a text carry a matrix
            // element with ty="0".
            TagMatrix(kIdentityMatrix).WriteMatrixElement(xml, true);
            Element(xml, "textRuns", {}, [&] {
              for (const SwfGlyphRun& run : runs_) run.WriteDOMTextRun(xml);
            });
          });
}

// Turns the glyph codes of a run back into characters through its font. The run must have a font,
// and each code a glyph in it, as the result of the lookup is used at once.
void SwfGlyphRun::WriteDOMTextRun(XMLStream& xml) const {
  std::string characters;
  for (const SwfGlyphEntry& entry : entries) {
    sketra::AppendCharacter(characters, font->FindGlyph(entry.glyph_code)->character_code);
  }
  // Bold, italic, face, colour and size come from the run and its font; the other attributes are
  // the same for every run. A run without a colour gets that of a default FloatColor, and the
  // font's name is converted because its encoding is not known.
  Element(xml, "DOMTextRun", {}, [&] {
    Element(xml, "characters", {}, [&] { xml.Characters(characters); });
    Element(xml, "textAttrs", {}, [&] {
      Element(xml, "DOMTextAttrs",
              {{"aliasText", "false"},
               {"alignment", "left"},
               {"autoKern", "true"},
               {"bold", Boolean(font->flags.bold)},
               {"characterPosition", "normal"},
               {"characterSpacing", "0"},
               {"face", sketra::ToXmlText(font->name())},
               {"fillColor", sketra::Color(color.value_or(FloatColor()))},
               {"indent", "0"},
               {"italic", Boolean(font->flags.italic)},
               {"leftMargin", "0"},
               {"letterSpacing", "0"},
               {"lineSpacing", "2"},
               {"rightMargin", "0"},
               {"size", Units(size)},
               {"target", ""},
               {"url", ""}});
    });
  });
}

}  // namespace vantle
