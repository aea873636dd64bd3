/*
 * Answers the engine's font calls from the FontDict behind a handle and registers the answers in
 * two interface tables. A call runs its body in Guard, where As checks the handle; a null or wrong
 * one throws there, before an output is written. Names and metrics come from FaceInfo, component
 * data from ComponentAt, and glyph classes and widths from Find and FindCode. A font instance only
 * holds a reference to its font, so GetWidth goes from the instance to the font and on to the
 * glyph.
 */
#include "host/qelt/font_procs.h"

#include <algorithm>

#include "host/ligo/atom.h"
#include "host/ligo/error.h"
#include "host/ligo/registry.h"
#include "host/qelt/encoding.h"
#include "host/qelt/font.h"

namespace host::qelt {
namespace {

constexpr int32_t kPlainTechnology = 1;
constexpr uint32_t kNoClass = 0;
constexpr uint32_t kBaseClass = 1;

/// Advances are unhinted and in ems, so an instance needs nothing but its font.
struct FontInstance final : QeltObject {
  static constexpr const char* kName = "font instance";

  explicit FontInstance(QeltObject* of) : font(RetainAs<FontDict>(of)) {}
  Font font;
};

const FaceInfo& InfoOf(QeltObject* font) { return As<FontDict>(font).info(); }
const Component& ComponentOf(QeltObject* font, int32_t index) { return As<FontDict>(font).ComponentAt(index); }

/// Fonts that come from files have no platform values.
LigoError* GetValue(QeltObject* font, void** value, LigoStringAtom*) {
  return Guard([&] {
    // The result is dropped: the call is here to throw when the handle is no font.
    As<FontDict>(font);
    *value = nullptr;
  });
}

LigoError* GetFontName(QeltObject* font, LigoStringAtom** name, void*, void*, uint32_t) {
  return Guard([&] { *name = NewAtom(InfoOf(font).font_name).Detach(); });
}

LigoError* GetFamilyName(QeltObject* font, int32_t* found, uint16_t* buffer, uint64_t* length, uint32_t) {
  return Guard([&] {
    // The length counts UTF-16 units, going in as the buffer's room and coming out as the number
    // copied. An 11-unit name fills 11 of 32 units, or gives only its first 4 where there is room
    // for 4. No terminator is added, and an empty name gives found 0 and length 0.
    const std::u16string& name = InfoOf(font).family_name;
    *found = !name.empty();
    *length = std::min<uint64_t>(*length, name.size());
    std::copy_n(name.begin(), *length, buffer);
  });
}

LigoError* GetTechnology(QeltObject* font, int32_t* technology) {
  return Guard([&] { *technology = As<FontDict>(font).is_composite() ? kQeltCompositeFont : kPlainTechnology; });
}

LigoError* GetUnitsPerEm(QeltObject* font, int32_t* found, uint16_t* units) {
  return Guard([&] {
    *units = InfoOf(font).units_per_em;
    *found = 1;
  });
}

LigoError* GetMetrics(QeltObject* font, float* ascent, float* descent, float* leading) {
  return Guard([&] {
    const FaceInfo& info = InfoOf(font);
    *ascent = info.ascent;
    *descent = info.descent;
    *leading = info.leading;
  });
}

LigoError* GetEmBox(QeltObject* font, VantleRect* box) {
  return Guard([&] { *box = InfoOf(font).em_box; });
}

LigoError* GetStyle(QeltObject* font, uint32_t* style) {
  return Guard([&] { *style = InfoOf(font).style; });
}

LigoError* GetComponentFont(QeltObject* font, int32_t index, QeltObject** component, void*, uint32_t) {
  // The copied Font takes a reference of its own, which Detach hands to the caller; the component
  // keeps its own.
  return Guard([&] { *component = Font(ComponentOf(font, index).font).Detach(); });
}

LigoError* GetComponentMatrix(QeltObject* font, int32_t index, VantleMatrix* matrix) {
  return Guard([&] { *matrix = ComponentOf(font, index).matrix; });
}

LigoError* GetComponentEncoding(QeltObject* font, int32_t index, QeltObject** encoding, void*, uint32_t) {
  return Guard([&] { *encoding = New<Encoding>(ComponentOf(font, index).cmap_name).Detach(); });
}

LigoError* GetCfma(QeltObject* font, int32_t* found, void* buffer, uint64_t* size) {
  return Guard([&] {
    const auto& dict = As<FontDict>(font);
    if (buffer) {
      // Without a buffer the caller only learns the size. With one, size is first the room: 10
      // bytes of data against a room of 4 throw before a byte is copied, and size stays 4.
      if (*size < dict.cfma().size()) throw std::length_error("the buffer is too small for the CFMA data");
      std::ranges::copy(dict.cfma(), static_cast<uint8_t*>(buffer));
    }
    *found = dict.is_composite();
    *size = dict.cfma().size();
  });
}

uint32_t ClassOf(const Glyph* glyph) {
  // A record that names no glyph gets a class as well, so it does not stop the rest of the run.
  if (!glyph) return kNoClass;
  return glyph->is_mark ? uint32_t{kQeltCombiningMark} : kBaseClass;
}

LigoError* GetGlyphClasses(QeltObject* font, uint32_t* written, const QeltGlyphRecord* glyphs, uint32_t count,
                           uint32_t* classes) {
  return Guard([&] {
    const auto& dict = As<FontDict>(font);
    for (uint32_t i = 0; i < count; ++i) classes[i] = ClassOf(dict.Find(glyphs[i]));
    *written = count;
  });
}

LigoError* NewFontInstance(QeltObject** result, QeltObject* font, const VantleMatrix*, uint32_t, QeltObject* encoding,
                           void*, void*, void*, uint32_t, void*, void*) {
  return Guard([&] {
    // The encoding may be null, but another kind of object is refused. It is not kept.
    if (encoding) As<Encoding>(encoding);
    *result = New<FontInstance>(font).Detach();
  });
}

LigoError* GetWidth(QeltObject* instance, float* width, uint32_t code, uint32_t, uint32_t) {
  return Guard([&] {
    // Code 0x00020005 is glyph 5 of component 2. The width is the glyph's own advance, without the
    // component's matrix.
    const Glyph* glyph = As<FontDict>(As<FontInstance>(instance).font).FindCode(code);
    *width = glyph ? glyph->advance : 0;
  });
}

}  // namespace

void ProvideFonts() {
  Provide(QeltFontDictInterface{
      .GetValue = GetValue,
      .GetFontName = GetFontName,
      .GetFamilyName = GetFamilyName,
      .GetFontTechnology = GetTechnology,
      .GetUnitsPerEm = GetUnitsPerEm,
      .GetHorizontalMetrics = GetMetrics,
      .GetIdeoEmBBox = GetEmBox,
      .GetStyle = GetStyle,
      .GetNthUmbelComponent = GetComponentFont,
      .GetNthUmbelMatrix = GetComponentMatrix,
      .GetNthUmbelEncoding = GetComponentEncoding,
      .GetUmbelCFMA = GetCfma,
      .GetGlyphClassValues = GetGlyphClasses,
  });
  Provide(QeltFontInstanceInterface{.NewFontInstance = NewFontInstance, .GetWidth = GetWidth});
}

}  // namespace host::qelt
