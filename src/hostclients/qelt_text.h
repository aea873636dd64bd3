#pragma once

#include <cstdint>

#include "binder/instance_table.h"
#include "binder/shared_buffer.h"
#include "hostclients/qelt_font.h"
#include "hostclients/quor_path.h"

namespace vantle {

struct TextGlyphs {
  CLigoSharedBuff record_bytes;
  CLigoSharedBuff characters;  ///< UTF-16.
  CLigoSharedBuff table;       ///< Which characters each glyph stands for.
  uint32_t byte_order = 0;

  std::span<const QeltGlyphRecord> records() const { return record_bytes.As<QeltGlyphRecord>(); }
};

struct DesignVector {
  const float* vector = nullptr;
  void* value = nullptr;
};

/// What a new text may take over from the one that it is cut from.
struct TextOptions {
  CQeltEncoding encoding;
  bool vertical_glyphs = false;
  DesignVector design;
  int32_t direction = 0;
};

class CQeltText : public InstanceClient<QeltText, LazyOrder::TextCache> {
 public:
  using InstanceClient::InstanceClient;

  /// A text of one glyph.
  static CQeltText New(const CQeltFontDict& font, const FloatMatrix& char_matrix, const QeltGlyphRecord& glyph,
                       const TextOptions& options = {});

  CQeltFontDict GetFont() const;
  CQeltEncoding GetEncoding() const;
  FloatMatrix GetCharMatrix() const;
  TextGlyphs GetGlyphs() const;
  DesignVector GetDesignVector() const;
  int32_t GetWritingDirection() const;
  bool HasVertGlyphs() const;
  bool IsVertical() const { return HasVertGlyphs() || GetWritingDirection() == kQeltVertical; }
  IntRect GetBoundingBox(const FloatMatrix& matrix) const;

  /// All outlines, in text space.
  CQuorPath GetOutlines() const;
};

class CQeltTextList : public InstanceClient<QeltTextList, LazyOrder::TextListCache> {
 public:
  using InstanceClient::InstanceClient;

  /// A list of that one text.
  static CQeltTextList New(const CQeltText& text);

  /// An empty client when the host has no font engine.
  static CQeltTextList NewEmpty();

  uint32_t GetNumText() const;

  /// Empty where the list has no text.
  CQeltText GetNthText(uint32_t index) const;
};

}  // namespace vantle
