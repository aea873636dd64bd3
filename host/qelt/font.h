#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/qelt/face.h"
#include "host/qelt/object.h"

namespace host::qelt {

/// A plain font, which has a face, or a composite one, which has components.
class FontDict final : public QeltObject {
 public:
  static constexpr const char* kName = "font";

  FontDict(std::unique_ptr<Face> face, const FontOptions& options);
  FontDict(std::vector<Component> components, std::optional<std::vector<uint8_t>> cfma);

  const FaceInfo& info() const { return info_; }
  bool is_composite() const { return !face_; }
  std::span<const uint8_t> cfma() const { return cfma_; }
  const Component& ComponentAt(int32_t index) const;

  /// The record of a character, at the origin.
  QeltGlyphRecord RecordOf(char32_t character) const;

  /// Null when the record names no glyph of this font.
  const Glyph* Find(const QeltGlyphRecord& record) const {
    if (is_composite()) return FindInComponent(record);
    return record.component == 0 && record.glyph < glyph_count_ ? &face_->GlyphAt(record.glyph) : nullptr;
  }

  /// The same for a number with the glyph in its low half and the component in its high half.
  const Glyph* FindCode(uint32_t code) const {
    return Find({.glyph = static_cast<uint16_t>(code), .component = static_cast<int16_t>(code >> 16)});
  }

  /// In horizontal text, with a component's scale.
  float Advance(const QeltGlyphRecord& record) const;

  /// From the glyph space of a component to that of this composite font, for a glyph of that advance.
  Transform Placement(int32_t component, double advance, bool vertical, bool vertical_glyphs) const;

 private:
  const Glyph* FindInComponent(const QeltGlyphRecord& record) const;
  bool IsCentred(int32_t component, bool vertical) const;

  FaceInfo info_;
  std::unique_ptr<Face> face_;
  uint32_t glyph_count_ = 0;
  std::vector<Component> components_;
  std::vector<uint8_t> cfma_;
};

}  // namespace host::qelt
