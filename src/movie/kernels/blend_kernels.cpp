#include "movie/kernels/blend_kernels.h"

#include <array>
#include <string_view>
#include <utility>

#include "movie/kernels/shader_assembler.h"

// C++ leaves open which operand of an operator is evaluated first, and here evaluating means writing instructions. So
// that every compiler assembles the same bytes, no operator or call below has more than one computed operand.

namespace vantle {
namespace {

using shader::Assembler;
using shader::Value;

/// Stands in for a divisor of 0. It is far below any step of a sample, so 0 / 0 gives 0 and anything else over 0 gives
/// a finite number above 1, which is what the formulas want at their singular points.
constexpr float kSmallestDivisor = 1e-9F;

Value SafeDivide(Value dividend, Value divisor) { return dividend / Max(divisor, kSmallestDivisor); }

/// The quotient of two numbers that are not negative, but at most 1.
Value Ratio(Value dividend, Value divisor) { return Min(SafeDivide(dividend, divisor), 1); }

/// A sample's colour, no longer premultiplied.
Value ColorOf(Value sample) { return Ratio(sample.Rgb(), sample.Alpha()); }

/// 1 - ColorOf(sample), but exactly 0 for a full channel even on hardware that rounds x / x to less than 1.
Value ComplementOf(Value sample) { return Ratio(Max(sample.Alpha() - sample.Rgb(), 0), sample.Alpha()); }

Value Lowest(Value color) { return Min(Min(color.Channel(0), color.Channel(1)), color.Channel(2)); }

Value Highest(Value color) { return Max(Max(color.Channel(0), color.Channel(1)), color.Channel(2)); }

Value Sat(Value color) {
  const Value lowest = Lowest(color);
  return Highest(color) - lowest;
}

Value Lum(Value color) {
  const Value red = 0.3F * color.Channel(0);
  const Value green = 0.59F * color.Channel(1);
  const Value blue = 0.11F * color.Channel(2);
  return red + green + blue;
}

/// The colour of `color` with the saturation of `model`.
Value WithSatOf(Value color, Value model) {
  const Value above_lowest = color - Lowest(color);
  const Value stretched = SafeDivide(above_lowest, Highest(above_lowest));
  return stretched * Sat(model);
}

/// The colour of `color` with the luminosity of `model`, drawn towards grey as far as it takes to fit into 0..1.
Value WithLumOf(Assembler& code, Value color, Value model) {
  const Value lum = Min(Lum(model), 1);
  const Value chroma = color - Lum(color);
  const Value room_above = 1 - lum;
  const Value reach_below = 0 - Lowest(chroma);
  const Value reach_above = Highest(chroma);

  code.IfLess(lum, reach_below);
  code.Assign(chroma, chroma * lum / reach_below);
  code.EndIf();
  code.IfLess(room_above, reach_above);
  code.Assign(chroma, chroma * room_above / reach_above);
  code.EndIf();
  return lum + chroma;
}

// The blend functions B(Cb, Cs), of colours that are not premultiplied.

Value Normal(Assembler&, Value /*backdrop*/, Value source) { return source; }

Value Exclusion(Assembler&, Value backdrop, Value source) {
  const Value twice_product = 2 * backdrop * source;
  return backdrop + source - twice_product;
}

Value ColorDodge(Assembler&, Value backdrop, Value source) { return Ratio(backdrop, 1 - source); }

Value ColorBurn(Assembler& code, Value /*backdrop*/, Value source) {
  return 1 - Ratio(ComplementOf(code.backdrop()), source);
}

Value SoftLight(Assembler& code, Value backdrop, Value source) {
  const Value darkening = backdrop * (1 - backdrop);
  const Value cubic_lightening = ((16 * backdrop - 12) * backdrop + 4) * backdrop - backdrop;
  const Value root_lightening = Sqrt(backdrop) - backdrop;

  const Value change = code.NewValue(3);
  code.Assign(change, root_lightening);
  for (int i = 0; i < change.width; ++i) {
    code.IfLess(backdrop.Channel(i), 0.25F);
    code.Assign(change.Channel(i), cubic_lightening.Channel(i));
    code.EndIf();
    code.IfLess(source.Channel(i), 0.5F);
    code.Assign(change.Channel(i), darkening.Channel(i));
    code.EndIf();
  }
  return backdrop + (2 * source - 1) * change;
}

Value Hue(Assembler& code, Value backdrop, Value source) {
  return WithLumOf(code, WithSatOf(source, backdrop), backdrop);
}

Value Saturation(Assembler& code, Value backdrop, Value source) {
  return WithLumOf(code, WithSatOf(backdrop, source), backdrop);
}

Value Color(Assembler& code, Value backdrop, Value source) { return WithLumOf(code, source, backdrop); }

Value Luminosity(Assembler& code, Value backdrop, Value source) { return WithLumOf(code, backdrop, source); }

/// The general formula: each image shows where the other does not cover it, and their blend where both do.
template <Value (*Blend)(Assembler&, Value, Value)>
void Composite(Assembler& code) {
  const Value backdrop = code.backdrop();
  const Value source = code.source();
  const Value backdrop_color = ColorOf(backdrop);
  const Value source_color = ColorOf(source);

  const Value blend = code.NewValue(4);
  code.Assign(blend, 1);
  code.Assign(blend.Rgb(), Blend(code, backdrop_color, source_color));

  const Value source_alone = source * (1 - backdrop.Alpha());
  const Value backdrop_alone = backdrop * (1 - source.Alpha());
  const Value both = source.Alpha() * backdrop.Alpha() * blend;
  code.Assign(code.result(), source_alone + backdrop_alone + both);
}

void SourceOver(Assembler& code) {
  code.Assign(code.result(), code.source() + code.backdrop() * (1 - code.source().Alpha()));
}

struct Kernel {
  std::string_view name;
  void (*write)(Assembler&);
};

/// Hosts may know the kernels by name, so the misspelling stays.
constexpr std::array<Kernel, kBlendKernelCount> kKernels = {{
    {"Color", Composite<Color>},
    {"ColorBurn", Composite<ColorBurn>},
    {"ColorDodge", Composite<ColorDodge>},
    {"Exclusion", Composite<Exclusion>},
    {"Hue", Composite<Hue>},
    {"Luminosity", Composite<Luminosity>},
    {"TransparecnyMode", Composite<Normal>},
    {"TransparecnyMode", SourceOver},
    {"Saturation", Composite<Saturation>},
    {"SoftLight", Composite<SoftLight>},
}};

}  // namespace

std::vector<uint8_t> AssembleBlendKernel(uint32_t index) {
  if (index >= kBlendKernelCount) return {};
  Assembler code(kKernels[index].name);
  kKernels[index].write(code);
  return std::move(code).TakeBytecode();
}

}  // namespace vantle
