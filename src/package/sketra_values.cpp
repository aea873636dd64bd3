/*
 * Turns numbers, colours, ids and names into the text that the package's documents hold. A name
 * passes through two stages: its bytes are decoded to code points, then each is encoded again as
 * UTF-8, with those that XML forbids replaced. Escaping of markup is left to the stream that
 * writes the text. Nothing here keeps state, so equal input gives equal text, which is what lets a
 * reference match the entry it names.
 */
#include "package/sketra_values.h"

#include <array>
#include <bit>
#include <charconv>
#include <optional>

#include "movie/swf/numbers.h"

namespace vantle::sketra {
namespace {

bool IsScalarValue(char32_t character) { return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF); }

// Below the space, XML allows only tab, line feed and carriage return.
bool IsXmlCharacter(char32_t character) {
  if (character < ' ') return character == '\t' || character == '\n' || character == '\r';
  return IsScalarValue(character) && character != 0xFFFE && character != 0xFFFF;
}

// How many bytes follow the first in the shortest UTF-8 form. The encoder uses it to choose a
// length, and the decoder to refuse longer forms.
int ContinuationsOf(char32_t character) {
  return character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
}

std::optional<std::u32string> DecodeUTF8(std::string_view bytes) {
  std::u32string text;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<uint8_t>(bytes[i++]);
    const int ones = std::countl_one(lead);
    // A single leading one marks a continuation byte, which cannot begin a character, and no valid
    // sequence has more than four.
    if (ones == 1 || ones > 4) return std::nullopt;
    const int continuations = ones == 0 ? 0 : ones - 1;
    // The shift binds before the mask. For the bytes C3 A9, two leading ones leave the mask 1F and
    // the value 3; the next byte then gives 3 << 6 | 29 hex = E9.
    char32_t character = lead & 0x7F >> ones;
    for (int left = continuations; left > 0; --left) {
      if (i == bytes.size() || (bytes[i] & 0xC0) != 0x80) return std::nullopt;
      character = character << 6 | (bytes[i++] & 0x3F);
    }
    // Refuses surrogates, values past 10FFFF and overlong forms: C0 80 decodes to 0, which needs
    // no continuation but came with one.
    if (!IsScalarValue(character) || ContinuationsOf(character) != continuations) return std::nullopt;
    text.push_back(character);
  }
  return text;
}

}  // namespace

// No terminator is written, so the string ends at the returned pointer. Large values take an
// exponent: 1234567 becomes "1.23457e+06".
std::string Real(double value) {
  constexpr int kSignificantDigits = 6;
  std::array<char, 32> text;
  return {
      text.data(),
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, kSignificantDigits).ptr};
}

std::string Color(const SwfColor& color) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text = "#";
  for (const uint8_t byte : {color.red, color.green, color.blue})
    text.append({kDigits[byte >> 4], kDigits[byte & 0xF]});
  return text;
}

std::string Color(const FloatColor& color) {
  return Color(
      SwfColor{TruncatedColorByte(color.red), TruncatedColorByte(color.green), TruncatedColorByte(color.blue)});
}

std::string SymbolName(uint16_t character_id) { return "Symbol " + std::to_string(character_id); }
std::string BitmapName(uint16_t character_id) { return "Bitmap " + std::to_string(character_id); }

void AppendCharacter(std::string& text, char32_t character) {
  constexpr std::array<char32_t, 4> kLeads = {0x00, 0xC0, 0xE0, 0xF0};
  // Replaced before the length is worked out, so that the "?" is written as one byte.
  if (!IsXmlCharacter(character)) character = '?';
  int continuations = ContinuationsOf(character);
  text.push_back(static_cast<char>(kLeads[continuations] | character >> 6 * continuations));
  while (continuations-- > 0) text.push_back(static_cast<char>(0x80 | (character >> 6 * continuations & 0x3F)));
}

std::string ToXmlText(std::string_view bytes) {
  std::string text;
  if (const auto decoded = DecodeUTF8(bytes)) {
    for (const char32_t character : *decoded) AppendCharacter(text, character);
  } else {
    // A single bad sequence sends the whole name down this path, one character for each byte. The
    // cast keeps bytes from 80 hex up from turning negative and then into huge code points.
    for (const char byte : bytes) AppendCharacter(text, static_cast<uint8_t>(byte));
  }
  return text;
}

}  // namespace vantle::sketra
