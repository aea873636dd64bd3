#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/ligo/owned.h"
#include "vantle/qelt.h"

// Beside QeltObject, where Owned finds them. Each reference counts as one Resource::EngineObject.
void AddReference(QeltObject* object) noexcept;
void DropReference(QeltObject* object) noexcept;

/// The reference font engine. Its functions report failure by throwing. A font reads its glyphs on first use, so it
/// belongs to one thread at a time, together with all that is made from it; separately loaded fonts share nothing.
namespace host::qelt {

void Install();

using Font = Owned<QeltObject>;

struct FontOptions {
  std::optional<std::u16string> family_name;  ///< In place of the file's. With an empty one the font has none.
  std::optional<std::string> font_name;       ///< In place of the file's PostScript name.
  std::optional<uint32_t> glyph_count;        ///< Glyph g is then the file's glyph g modulo the file's count.
};

/// Where the fonts are: the folder that the environment's VANTLE_FONT_DIR names; without it, on Windows the folder
/// "fonts" beside the program, and elsewhere the DejaVu folder that the build found.
std::string FontFolder();

/// Loads a file of the font folder, such as "DejaVuSans.ttf".
Font LoadFont(std::string_view file_name, const FontOptions& options = {});

struct Component {
  Font font;  ///< A plain one.
  /// In glyph space. Glyphs move against its translation: by (-tx, -ty), or by (ty, tx) in vertical text.
  VantleMatrix matrix = {1, 0, 0, 1, 0, 0};
  std::u32string characters;      ///< Those that it serves; empty for all. The first component that serves one has it.
  bool centred = false;           ///< On the composite's em box, in horizontal text. Keeps the unscaled advance.
  bool centred_vertical = false;  ///< The same in vertical text.
  std::string cmap_name = "Unicode";
};

/// Has the names, style and metrics of its first component, which also takes the characters that none serves. `cfma`
/// stands in for the data that the centring flags would give, and may have any length.
Font CompositeFont(std::vector<Component> components, std::optional<std::vector<uint8_t>> cfma = {});

/// Glyph 0 for a character that the font lacks. In a composite font, the glyph of the component that serves it.
uint16_t GlyphOf(const Font& font, char32_t character);

/// In ems, in horizontal text. Combining marks have none.
float AdvanceOf(const Font& font, char32_t character);

struct TextStyle {
  float size = 12;
  float x = 0;  ///< The first glyph's origin.
  float y = 0;
  bool vertical = false;               ///< Upright glyphs, each one em further along the y axis of glyph space.
  std::optional<VantleMatrix> matrix;  ///< The character matrix, in place of (size, 0, 0, -size).
  float letter_spacing = 0;            ///< In ems. It never parts a combining mark from its base.
  bool big_endian = false;
  bool character_table = true;  ///< Without it, only a translator tells which character a glyph stands for.
};

/// One glyph for each character, set along a line.
Handle Text(const Font& font, std::u32string_view characters, const TextStyle& style = {});

/// What a text answers, sound or not. A record that names no glyph of the font draws nothing.
struct TextData {
  std::vector<QeltGlyphRecord> records;
  std::optional<std::vector<uint8_t>> characters;  ///< UTF-16.
  std::optional<std::vector<uint32_t>> table;      ///< For each glyph, a count and that many byte offsets.
  VantleMatrix matrix = {12, 0, 0, -12, 0, 0};
  bool vertical = false;         ///< The writing direction.
  bool vertical_glyphs = false;  ///< What HasVertGlyphs answers.
  bool big_endian = false;
};

Handle RawText(const Font& font, const TextData& data);

/// The texts are not looked at, so they may be null.
Handle TextList(std::vector<Handle> texts);

}  // namespace host::qelt
