/*
 * Implements font dictionaries of two kinds: a plain one reads its glyphs from a Face, and a
 * composite one refers to plain fonts as components. RecordOf picks the component and glyph for a
 * character, and Advance and Placement work out measures for such a choice. Centring flags live in
 * the bytes of cfma_, either given by the caller or encoded from the components, and IsCentred
 * reads them back.
 */
#include "host/qelt/font.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace host::qelt {
namespace {

// A glyph record has 16 bits for each.
constexpr uint32_t kMaxGlyphs = 1 << 16;
// Half the range, as a record's component is signed.
constexpr size_t kMaxComponents = std::numeric_limits<int16_t>::max();

constexpr size_t kCfmaHeaderSize = 12;
constexpr size_t kCfmaEntrySize = 8;

/// Where the big-endian 16-bit centring flag of a component lies.
size_t CfmaOffset(size_t component, bool vertical) {
  // For component 2 the horizontal flag is at 12 + 16 = 28 and the vertical one at 32.
  return kCfmaHeaderSize + kCfmaEntrySize * component + (vertical ? kCfmaEntrySize / 2 : 0);
}

std::vector<uint8_t> EncodeCfma(std::span<const Component> components) {
  std::vector<uint8_t> cfma(kCfmaHeaderSize + kCfmaEntrySize * components.size());
  for (size_t i = 0; i < components.size(); ++i) {
    // The low byte of the flag; the high one stays 0.
    cfma[CfmaOffset(i, false) + 1] = components[i].centred;
    cfma[CfmaOffset(i, true) + 1] = components[i].centred_vertical;
  }
  return cfma;
}

// An em box from -0.8 to 0.2 has its middle at -0.3.
double EmMiddle(const FontDict& font) { return (double{font.info().em_box.y0} + font.info().em_box.y1) / 2; }

}  // namespace

// Members are initialised in the order of their declaration, so info_ must be declared before
// face_, which takes the pointer, and glyph_count_ after it.
FontDict::FontDict(std::unique_ptr<Face> face, const FontOptions& options)
    : info_(face->Describe()),
      face_(std::move(face)),
      glyph_count_(options.glyph_count.value_or(face_->glyph_count())) {
  if (glyph_count_ == 0 || glyph_count_ > kMaxGlyphs) throw std::invalid_argument("invalid number of glyphs");
  if (options.family_name) info_.family_name = *options.family_name;
  if (options.font_name) info_.font_name = *options.font_name;
}

FontDict::FontDict(std::vector<Component> components, std::optional<std::vector<uint8_t>> cfma)
    : components_(std::move(components)), cfma_(cfma ? std::move(*cfma) : EncodeCfma(components_)) {
  if (components_.empty() || components_.size() > kMaxComponents) {
    throw std::invalid_argument("invalid number of components");
  }
  for (const Component& component : components_) {
    // RecordOf reads a component's face directly, and a composite font has none.
    if (As<FontDict>(component.font).is_composite()) throw std::invalid_argument("a component must be a plain font");
  }
  // Names and measures come from the first component, so its em box is also the one that Placement
  // centres others on.
  info_ = As<FontDict>(components_.front().font).info();
}

const Component& FontDict::ComponentAt(int32_t index) const {
  // The cast turns a negative index into a huge one, so one comparison rejects both ends.
  if (static_cast<size_t>(index) >= components_.size()) throw std::out_of_range("no such component");
  return components_[index];
}

// The first component that serves the character wins, and one without a list serves every
// character. Component 0 stands in when none does, and for a plain font. A glyph at or past the
// font's count becomes 0: with a count of 100, index 120 does.
QeltGlyphRecord FontDict::RecordOf(char32_t character) const {
  const auto serves = [&](const Component& component) {
    return component.characters.empty() || component.characters.find(character) != std::u32string::npos;
  };
  const auto server = std::ranges::find_if(components_, serves);
  const auto component = static_cast<int16_t>(server == components_.end() ? 0 : server - components_.begin());
  const FontDict& plain = is_composite() ? As<FontDict>(components_[component].font) : *this;
  const uint32_t glyph = plain.face_->IndexOf(character);
  return {.glyph = static_cast<uint16_t>(glyph < plain.glyph_count_ ? glyph : 0), .component = component};
}

float FontDict::Advance(const QeltGlyphRecord& record) const {
  const Glyph* glyph = Find(record);
  if (!glyph) return 0;
  // A centred glyph keeps its full advance. Otherwise the matrix scales it: 0.5 with a scale of
  // 0.8 gives 0.4.
  if (!is_composite() || IsCentred(record.component, false)) return glyph->advance;
  return glyph->advance * components_[record.component].matrix.a;
}

// The module places the glyphs of a composite font itself when it fills them, and leaves it to the engine when it
// strokes them. These are its rules, so that the two coincide.
Transform FontDict::Placement(int32_t component, double advance, bool vertical, bool vertical_glyphs) const {
  const Transform m = Transform::Of(ComponentAt(component).matrix);
  const bool downwards = vertical || vertical_glyphs;
  Point origin = downwards ? Point{m.ty, m.tx} : Point{-m.tx, -m.ty};
  if (IsCentred(component, downwards)) {
    const double half = advance / 2;
    const double middle = EmMiddle(As<FontDict>(ComponentAt(component).font));
    if (downwards) {
      // Downwards the advance runs along y, so the point held in place is (0, half).
      origin.x -= m.c * half;
      origin.y += half - m.d * half + (vertical ? 0 : EmMiddle(*this) - middle);
    } else {
      // Holds the glyph's middle in place while the matrix scales around it. With an advance of 1,
      // a scale of 0.8 and no slant, 0.5 would fall to 0.4, so x gains 0.1.
      origin.x += half - (m.a * half + m.c * middle);
      origin.y += EmMiddle(*this) - (m.b * half + m.d * middle);
    }
  }
  return m.WithOrigin(origin);
}

const Glyph* FontDict::FindInComponent(const QeltGlyphRecord& record) const {
  // Answers null for a component out of range, where ComponentAt throws.
  if (static_cast<size_t>(record.component) >= components_.size()) return nullptr;
  return As<FontDict>(components_[record.component].font).Find({.glyph = record.glyph});
}

bool FontDict::IsCentred(int32_t component, bool vertical) const {
  const size_t offset = CfmaOffset(component, vertical);
  // Bytes given by the caller may be too short, and a missing flag counts as not centred: with 20
  // bytes, component 1, whose flag starts at 20, isn't. Values other than 1 don't count either.
  return offset + 1 < cfma_.size() && cfma_[offset] == 0 && cfma_[offset + 1] == 1;
}

Font LoadFont(std::string_view file_name, const FontOptions& options) {
  return New<FontDict>(std::make_unique<Face>(FontFolder().append("/").append(file_name)), options);
}

Font CompositeFont(std::vector<Component> components, std::optional<std::vector<uint8_t>> cfma) {
  return New<FontDict>(std::move(components), std::move(cfma));
}

uint16_t GlyphOf(const Font& font, char32_t character) { return As<FontDict>(font).RecordOf(character).glyph; }

float AdvanceOf(const Font& font, char32_t character) {
  const auto& dict = As<FontDict>(font);
  return dict.Advance(dict.RecordOf(character));
}

}  // namespace host::qelt
