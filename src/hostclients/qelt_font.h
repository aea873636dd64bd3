#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "binder/errors.h"
#include "binder/shared_buffer.h"
#include "hostclients/matrix.h"

/// Clients of the objects that the font engine counts itself.
namespace vantle {

template <>
struct RefTraits<QeltObject> {
  /// A refused reference leaves the holder empty.
  static QeltObject* Retain(QeltObject* object) {
    return Require<QeltBaseInterface>().AddRef(object) ? object : nullptr;
  }
  static void Release(QeltObject* object) noexcept {
    if (const auto* base = IfAvailable<QeltBaseInterface>()) base->Release(object);
  }
};

using CQeltBase = HostRef<QeltObject>;

class CQeltCMap : public StaticClient<QeltCMapInterface, QeltObject> {
 public:
  using StaticClient::StaticClient;

  CLigoStringAtom GetName() const;
};

class CQeltEncoding : public StaticClient<QeltEncodingInterface, QeltObject> {
 public:
  using StaticClient::StaticClient;

  static CQeltEncoding NewPredefinedEncoding(uint32_t number);

  CQeltCMap GetCMap() const;
};

/// In ems.
struct HorizontalMetrics {
  float ascent = 0;
  float descent = 0;
  float leading = 0;
};

class CQeltFontDict : public StaticClient<QeltFontDictInterface, QeltObject> {
 public:
  using StaticClient::StaticClient;

  void* GetValue(const CLigoStringAtom& key) const;
  CLigoStringAtom GetFontName() const;

  /// The low byte of each UTF-16 unit; empty when the font has no family name.
  std::string GetFamilyName() const;
  uint32_t GetStyle() const;
  uint16_t GetUnitsPerEm() const;
  HorizontalMetrics GetHorizontalMetrics() const;
  FloatRect GetIdeoEmBBox() const;
  bool IsCombiningMark(const QeltGlyphRecord& glyph) const;

  bool IsComposite() const;
  CQeltFontDict GetNthUmbelComponent(int32_t index) const;
  CQeltEncoding GetNthUmbelEncoding(int32_t index) const;
  FloatMatrix GetNthUmbelMatrix(int32_t index) const;
  CLigoSharedBuff GetUmbelCFMA() const;
};

enum class GlyphOwner : uint32_t { Font = 0, Component = 1 };

class CQeltFontInstance : public StaticClient<QeltFontInstanceInterface, QeltObject> {
 public:
  CQeltFontInstance() = default;
  explicit CQeltFontInstance(const CQeltFontDict& font, const CQeltEncoding& encoding = {});

  /// The advance in ems.
  float GetWidth(uint32_t glyph, GlyphOwner owner) const;
};

class CQeltTranslator : public StaticClient<QeltTranslatorInterface, QeltObject> {
 public:
  CQeltTranslator() = default;
  CQeltTranslator(const CQeltEncoding& encoding, const CQeltFontDict& font);

  /// The first byte of the glyph's character code, if it has one.
  std::optional<uint8_t> TranslateGlyphID(uint32_t glyph) const;
};

}  // namespace vantle
