/*
 * Makes colour space objects, answers questions about them and turns component values into clamped
 * RGBA colours. The factories check what ToColor relies on, such as a tint function with three
 * outputs, so ToColor does not test it again. The query functions answer a handle of another kind
 * with -1, 0 or null instead of an error.
 */
#include "host/quor/color_space.h"

#include <array>

#include "host/quor/color_space_object.h"
#include "host/quor/function.h"
#include "host/quor/function_object.h"
#include "host/quor/geometry.h"
#include "host/quor/providers.h"

namespace host::quor {
namespace {

constexpr size_t kIndexedEntries = 256;

float Unit(float value) { return Confine(value, 0.0F, 1.0F); }

LigoError* NewBaseColorSpace(LigoContainer** result, uint32_t kind, uint32_t flags) {
  return MakeOrFail(result, [&] {
    // The cast below relies on ColorModel numbering these two kinds as the interface does.
    if (kind != kQuorBaseRGB && kind != kQuorBaseCMYK) throw std::invalid_argument("unknown kind of colour space");
    return Make<ColorSpaceObject>(static_cast<ColorModel>(kind), flags == kQuorColorSpaceWithAlpha);
  });
}

int32_t GetFamily(LigoContainer* handle) {
  const auto* space = TryCast<ColorSpaceObject>(handle);
  return space ? static_cast<int32_t>(space->model) : -1;
}

int32_t HasAlpha(LigoContainer* handle) {
  const auto* space = TryCast<ColorSpaceObject>(handle);
  return space && space->has_alpha;
}

const uint8_t* GetIndexedTable(LigoContainer* handle) {
  // The family is checked first, so Cast is reached only by an indexed space.
  return GetFamily(handle) == kQuorFamilyIndexed ? Cast<ColorSpaceObject>(handle).table.data() : nullptr;
}

int32_t GetIndexedNumComps(LigoContainer* handle) {
  return GetIndexedTable(handle) ? static_cast<int32_t>(Cast<ColorSpaceObject>(handle).EntrySize()) : 0;
}

}  // namespace

size_t ColorSpaceObject::ColorComponents() const {
  if (model == ColorModel::Rgb) return 3;
  return model == ColorModel::Cmyk ? 4 : 1;
}

Color ColorSpaceObject::ToColor(std::span<const float> components, float alpha) const {
  std::array<float, 3> rgb = {};
  switch (model) {
    case ColorModel::Gray: rgb.fill(components[0]); break;
    case ColorModel::Rgb: rgb = {components[0], components[1], components[2]}; break;
    case ColorModel::Cmyk:
      // Clamped before the product, as two negative factors would make a positive one: 2 and 2
      // would give 1. Components 1, 0.5, 0 and 0.2 give the colour 0, 0.4, 0.8.
      for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = (1 - Unit(components[i])) * (1 - Unit(components[3]));
      break;
    case ColorModel::Separation: Cast<FunctionObject>(tint).Evaluate(components[0], rgb); break;
    case ColorModel::Indexed: throw std::invalid_argument("only an image can have an indexed colour space");
  }
  return {Unit(rgb[0]), Unit(rgb[1]), Unit(rgb[2]), Unit(alpha)};
}

Handle RgbSpace() { return Make<ColorSpaceObject>(ColorModel::Rgb, false); }
Handle RgbaSpace() { return Make<ColorSpaceObject>(ColorModel::Rgb, true); }
Handle GraySpace() { return Make<ColorSpaceObject>(ColorModel::Gray, false); }
Handle CmykSpace() { return Make<ColorSpaceObject>(ColorModel::Cmyk, false); }

Handle IndexedSpace(std::vector<uint8_t> table, int32_t entry_size) {
  if (entry_size != 3 && entry_size != 4) throw std::invalid_argument("an entry has 3 or 4 bytes");
  // Cuts or pads with zeros to 256 entries, which is 768 bytes for an entry size of 3, so a
  // one-byte index lies inside the table.
  table.resize(kIndexedEntries * entry_size);
  return Make<ColorSpaceObject>(ColorModel::Indexed, entry_size == 4, Handle(), std::move(table));
}

Handle SeparationSpace(Handle tint_function) {
  // Evaluate writes into the three floats of ToColor, so another number of outputs is refused.
  if (Cast<FunctionObject>(tint_function).outputs() != 3) throw std::invalid_argument("a tint gives three values");
  return Make<ColorSpaceObject>(ColorModel::Separation, false, std::move(tint_function));
}

Handle SeparationSpace(Color full_tint) {
  // Tint 0 gives white and tint 1 the full colour, whose alpha is not used.
  return SeparationSpace(ExponentialFunction({1, 1, 1}, {full_tint.r, full_tint.g, full_tint.b}));
}

void ProvideColorSpaces() {
  Provide(QuorNewColorSpaceInterface{.NewBaseColorSpace = NewBaseColorSpace});
  Provide(QuorColorSpaceInterface{
      .GetFamily = GetFamily,
      .HasAlpha = HasAlpha,
      .GetIndexedTable = GetIndexedTable,
      .GetIndexedNumComps = GetIndexedNumComps,
  });
}

}  // namespace host::quor
