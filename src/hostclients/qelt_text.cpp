#include "hostclients/qelt_text.h"

namespace vantle {

CQeltText CQeltText::New(const CQeltFontDict& font, const FloatMatrix& char_matrix, const QeltGlyphRecord& glyph,
                         const TextOptions& options) {
  const auto record = CLigoSharedBuff::CopyOf(std::as_bytes(std::span(&glyph, 1)));
  return CQeltText(Required(CreatedBy<QeltNewTextInterface>([&](auto& factory, auto* result) {
    return factory.NewText(font.handle(), &char_matrix, record.handle(), options.encoding.handle(),
                           options.vertical_glyphs, options.design.vector, options.design.value, options.direction,
                           nullptr, nullptr, kQeltTextMode, nullptr, kQeltDefaultOptions, nullptr, result);
  })));
}

CQeltFontDict CQeltText::GetFont() const {
  return CQeltFontDict(
      Borrowed<QeltObject>([&](auto* font) { return procs().GetFont(handle(), font, nullptr, nullptr, 0); }));
}

CQeltEncoding CQeltText::GetEncoding() const {
  return CQeltEncoding(Borrowed<QeltObject>(
      [&](auto* encoding) { return procs().GetEncoding(handle(), encoding, nullptr, nullptr, 0); }));
}

FloatMatrix CQeltText::GetCharMatrix() const {
  return Result<FloatMatrix>([&](auto* matrix) { return procs().GetCharMatrix(handle(), matrix); });
}

TextGlyphs CQeltText::GetGlyphs() const {
  LigoSharedBuff* records = nullptr;
  LigoSharedBuff* characters = nullptr;
  LigoSharedBuff* table = nullptr;
  uint32_t byte_order = 0;
  Check(procs().GetGlyphs(handle(), &records, &characters, &table, &byte_order));
  return {CLigoSharedBuff::Retain(records), CLigoSharedBuff::Retain(characters), CLigoSharedBuff::Retain(table),
          byte_order};
}

DesignVector CQeltText::GetDesignVector() const {
  DesignVector design;
  Check(procs().GetDesignVector(handle(), &design.vector, &design.value));
  return design;
}

int32_t CQeltText::GetWritingDirection() const {
  return Result<int32_t>([&](auto* direction) { return procs().GetWritingDirection(handle(), direction); });
}

bool CQeltText::HasVertGlyphs() const {
  return Result<int32_t>([&](auto* vertical) { return procs().HasVertGlyphs(handle(), vertical); }) != 0;
}

IntRect CQeltText::GetBoundingBox(const FloatMatrix& matrix) const {
  return Result<IntRect>([&](auto* bounds) { return procs().GetBoundingBox(handle(), &matrix, bounds); });
}

CQuorPath CQeltText::GetOutlines() const {
  constexpr IntRect kEverything = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  const CQuorSharedBezierPath outlines;
  int32_t result = 0;
  Check(procs().GetOutlines(handle(), nullptr, &kEverything, kQeltOutlineMode, outlines.handle(), &result));
  return outlines.ToPath();
}

CQeltTextList CQeltTextList::New(const CQeltText& text) {
  return CQeltTextList(Required(CreatedBy<QeltNewTextListInterface>(
      [&](auto& factory, auto* result) { return factory.NewTextList(text.handle(), result); })));
}

CQeltTextList CQeltTextList::NewEmpty() {
  return CQeltTextList(CreatedBy<QeltNewTextListInterface>(
      [](auto& factory, auto* result) { return factory.NewEmptyTextList(result); }));
}

uint32_t CQeltTextList::GetNumText() const {
  return Result<uint32_t>([&](auto* count) { return procs().GetNumText(handle(), count); });
}

CQeltText CQeltTextList::GetNthText(uint32_t index) const {
  ContainerRef text = Borrowed([&](auto* result) { return procs().GetNthText(handle(), index, result); });
  if (text) IfAvailable<QeltNewTextInterface>();
  return CQeltText(std::move(text));
}

}  // namespace vantle
