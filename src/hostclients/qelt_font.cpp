#include "hostclients/qelt_font.h"

#include <algorithm>
#include <array>

namespace vantle {

CLigoStringAtom CQeltCMap::GetName() const {
  return CLigoStringAtom(
      Borrowed<LigoStringAtom>([&](auto* name) { return procs().GetName(handle(), name, nullptr, nullptr, 0); }));
}

CQeltEncoding CQeltEncoding::NewPredefinedEncoding(uint32_t number) {
  return CQeltEncoding(Borrowed<QeltObject>(
      [&](auto* result) { return Require<QeltEncodingInterface>().NewFromPreDefEncoding(result, number); }));
}

CQeltCMap CQeltEncoding::GetCMap() const {
  return CQeltCMap(
      Created<QeltObject>([&](auto* cmap) { return procs().GetCMap(handle(), cmap, nullptr, nullptr, 0); }));
}

void* CQeltFontDict::GetValue(const CLigoStringAtom& key) const {
  return Result<void*>([&](void** value) { return procs().GetValue(handle(), value, key.handle()); });
}

CLigoStringAtom CQeltFontDict::GetFontName() const {
  return CLigoStringAtom(
      Created<LigoStringAtom>([&](auto* name) { return procs().GetFontName(handle(), name, nullptr, nullptr, 0); }));
}

std::string CQeltFontDict::GetFamilyName() const {
  std::array<uint16_t, 256> units = {};
  uint64_t length = units.size();
  int32_t found = 0;
  Check(procs().GetFamilyName(handle(), &found, units.data(), &length, 1));
  std::string name(found ? std::min<uint64_t>(length, units.size() - 1) : 0, '\0');
  std::transform(units.begin(), units.begin() + name.size(), name.begin(),
                 [](uint16_t unit) { return static_cast<char>(unit & 0xFF); });
  return name;
}

uint32_t CQeltFontDict::GetStyle() const {
  return Result<uint32_t>([&](auto* style) { return procs().GetStyle(handle(), style); });
}

uint16_t CQeltFontDict::GetUnitsPerEm() const {
  int32_t found = 0;
  return Result<uint16_t>([&](auto* units) { return procs().GetUnitsPerEm(handle(), &found, units); });
}

HorizontalMetrics CQeltFontDict::GetHorizontalMetrics() const {
  HorizontalMetrics metrics;
  Check(procs().GetHorizontalMetrics(handle(), &metrics.ascent, &metrics.descent, &metrics.leading));
  return metrics;
}

FloatRect CQeltFontDict::GetIdeoEmBBox() const {
  return Result<FloatRect>([&](auto* box) { return procs().GetIdeoEmBBox(handle(), box); });
}

bool CQeltFontDict::IsCombiningMark(const QeltGlyphRecord& glyph) const {
  uint32_t count = 0;
  uint32_t glyph_class = 0;
  Check(procs().GetGlyphClassValues(handle(), &count, &glyph, 1, &glyph_class));
  return count != 0 && glyph_class == kQeltCombiningMark;
}

bool CQeltFontDict::IsComposite() const {
  return Result<int32_t>([&](auto* technology) { return procs().GetFontTechnology(handle(), technology); }) ==
         kQeltCompositeFont;
}

CQeltFontDict CQeltFontDict::GetNthUmbelComponent(int32_t index) const {
  return CQeltFontDict(
      Created<QeltObject>([&](auto* font) { return procs().GetNthUmbelComponent(handle(), index, font, nullptr, 0); }));
}

CQeltEncoding CQeltFontDict::GetNthUmbelEncoding(int32_t index) const {
  return CQeltEncoding(Created<QeltObject>(
      [&](auto* encoding) { return procs().GetNthUmbelEncoding(handle(), index, encoding, nullptr, 0); }));
}

FloatMatrix CQeltFontDict::GetNthUmbelMatrix(int32_t index) const {
  return Result<FloatMatrix>([&](auto* matrix) { return procs().GetNthUmbelMatrix(handle(), index, matrix); });
}

CLigoSharedBuff CQeltFontDict::GetUmbelCFMA() const {
  int32_t found = 0;
  uint64_t size = 0;
  Check(procs().GetUmbelCFMA(handle(), &found, nullptr, &size));
  if (size == 0) return {};
  CLigoSharedBuff data(size);
  std::ranges::fill(data.bytes(), 0);
  Check(procs().GetUmbelCFMA(handle(), &found, data.bytes().data(), &size));
  return data;
}

CQeltFontInstance::CQeltFontInstance(const CQeltFontDict& font, const CQeltEncoding& encoding)
    : StaticClient(Created<QeltObject>([&](auto* result) {
        return Require<QeltFontInstanceInterface>().NewFontInstance(result, font.handle(), &kIdentityMatrix, 0,
                                                                    encoding.handle(), nullptr, nullptr, nullptr,
                                                                    kQeltDefaultOptions, nullptr, nullptr);
      })) {}

float CQeltFontInstance::GetWidth(uint32_t glyph, GlyphOwner owner) const {
  return Result<float>(
      [&](float* width) { return procs().GetWidth(handle(), width, glyph, 0, static_cast<uint32_t>(owner)); });
}

CQeltTranslator::CQeltTranslator(const CQeltEncoding& encoding, const CQeltFontDict& font)
    : StaticClient(Created<QeltObject>([&](auto* result) {
        return Require<QeltTranslatorInterface>().NewTranslator(result, encoding.handle(), font.handle());
      })) {}

std::optional<uint8_t> CQeltTranslator::TranslateGlyphID(uint32_t glyph) const {
  std::array<uint8_t, 5> code = {};
  uint32_t count = 0;
  uint64_t length = 0;
  Check(procs().TranslateGlyphID(handle(), &count, glyph, code.data(), code.size(), &length, 1));
  return count != 0 ? std::optional(code[0]) : std::nullopt;
}

}  // namespace vantle
