/*
 * Gives the module its way from a glyph code back to a character. An encoding yields a CMap that
 * carries its name, and a translator made from an encoding and a font looks codes up in that font.
 * Each procedure does its work within Guard, which yields the LigoError that it returns.
 */
#include "host/qelt/encoding.h"

#include <limits>

#include "host/ligo/atom.h"
#include "host/ligo/error.h"
#include "host/ligo/registry.h"
#include "host/qelt/font.h"

namespace host::qelt {
namespace {

struct CMap final : QeltObject {
  static constexpr const char* kName = "CMap";

  explicit CMap(std::string_view text) : name(NewAtom(text)) {}
  Atom name;
};

struct Translator final : QeltObject {
  static constexpr const char* kName = "translator";

  explicit Translator(QeltObject* of) : font(RetainAs<FontDict>(of)) {}
  Font font;
};

LigoError* GetPredefinedEncoding(QeltObject** result, uint32_t number) {
  return Guard([&] {
    if (number != kQeltCharacterEncoding) throw std::invalid_argument("no such predefined encoding");
    // Built at the first call and shared by all later ones. It isn't on the heap, hence the
    // permanent mark.
    static Encoding characters("Latin-1", /*predefined=*/true);
    *result = &characters;
  });
}

LigoError* GetCMap(QeltObject* encoding, QeltObject** cmap, void*, void*, uint32_t) {
  return Guard([&] { *cmap = New<CMap>(As<Encoding>(encoding).cmap_name).Detach(); });
}

LigoError* GetCMapName(QeltObject* cmap, LigoStringAtom** name, void*, void*, uint32_t) {
  // The name is lent: the CMap keeps the reference.
  return Guard([&] { *name = As<CMap>(cmap).name; });
}

LigoError* NewTranslator(QeltObject** result, QeltObject* encoding, QeltObject* font) {
  return Guard([&] {
    // Called for its check alone. The translator needs no encoding, as all of them map glyphs
    // alike.
    As<Encoding>(encoding);
    *result = New<Translator>(font).Detach();
  });
}

LigoError* TranslateGlyph(QeltObject* translator, uint32_t* count, uint32_t code, uint8_t* buffer, uint64_t capacity,
                          uint64_t* length, uint32_t max_codes) {
  return Guard([&] {
    const Glyph* glyph = As<FontDict>(As<Translator>(translator).font).FindCode(code);
    const char32_t character = glyph ? glyph->character : 0;
    // The answer is a single byte. U+00E9 gives the byte E9 with count and length 1, while U+0416
    // is over 255 and gives 0 for both, which is no error.
    const bool found =
        character != 0 && character <= std::numeric_limits<uint8_t>::max() && capacity > 0 && max_codes > 0;
    if (found) buffer[0] = static_cast<uint8_t>(character);
    *count = found;
    *length = found;
  });
}

}  // namespace

void ProvideEncodings() {
  Provide(QeltEncodingInterface{.NewFromPreDefEncoding = GetPredefinedEncoding, .GetCMap = GetCMap});
  Provide(QeltCMapInterface{.GetName = GetCMapName});
  Provide(QeltTranslatorInterface{.NewTranslator = NewTranslator, .TranslateGlyphID = TranslateGlyph});
}

}  // namespace host::qelt
