#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "host/ligo/container.h"
#include "host/quor/color_space.h"

namespace host::quor {

/// The values are the families that GetFamily answers.
enum class ColorModel : int32_t {
  Gray = 0,
  Rgb = kQuorBaseRGB,
  Cmyk = kQuorBaseCMYK,
  Separation = kQuorFamilySeparation,
  Indexed = kQuorFamilyIndexed,
};

struct ColorSpaceObject final : Object {
  static constexpr const char* kName = "QuorColorSpace";

  /// CMYK with alpha.
  static constexpr size_t kMaxComponents = 5;

  ColorSpaceObject(ColorModel color_model, bool alpha, Handle tint_function = {}, std::vector<uint8_t> entries = {})
      : model(color_model), has_alpha(alpha), tint(std::move(tint_function)), table(std::move(entries)) {}

  size_t ColorComponents() const;

  /// The alpha of an indexed space is in its table, and is no component.
  size_t Components() const { return ColorComponents() + (has_alpha && model != ColorModel::Indexed ? 1 : 0); }
  size_t EntrySize() const { return has_alpha ? 4 : 3; }

  /// Throws for an indexed space, which only images can have.
  Color ToColor(std::span<const float> components, float alpha) const;

  const ColorModel model;
  const bool has_alpha;
  const Handle tint;
  const std::vector<uint8_t> table;
};

}  // namespace host::quor
