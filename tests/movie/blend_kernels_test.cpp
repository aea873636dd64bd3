/*
 * Checks each assembled blend kernel against a plain double-precision model of its mode. Pairs of
 * premultiplied samples go through the shader interpreter and through Composite, which
 * unpremultiplies both pixels, calls the mode's function and mixes the answer back by alpha.
 * Separable modes work channel by channel, while Color, Hue, Luminosity and Saturation go through
 * SetLum, which ends in ClipColor. The table of modes is indexed by kernel number, so its order
 * must match that of AssembleBlendKernel.
 */
#include "movie/kernels/blend_kernels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/movie/shader_interpreter.h"

namespace vantle {
namespace {

using test::Pixel;
using Color = std::array<double, 3>;
using BlendFunction = Color (*)(Color backdrop, Color source);

// The formulas as W3C Compositing and Blending Level 1 writes them.

double ColorBurn(double cb, double cs) {
  // Tested first, so that a backdrop of 1 stays 1 even under a source of 0, where the next line
  // would give 0.
  if (cb == 1) return 1;
  return cs == 0 ? 0 : 1 - std::min(1.0, (1 - cb) / cs);
}

double ColorDodge(double cb, double cs) {
  // Likewise a backdrop of 0 stays 0 under a source of 1.
  if (cb == 0) return 0;
  return cs == 1 ? 1 : std::min(1.0, cb / (1 - cs));
}

double Exclusion(double cb, double cs) { return cb + cs - 2 * cb * cs; }

double SoftLight(double cb, double cs) {
  if (cs <= 0.5) return cb - (1 - 2 * cs) * cb * (1 - cb);
  // The two branches meet at cb = 0.25: ((4 - 12) * 0.25 + 4) * 0.25 is 0.5, the square root of
  // 0.25.
  const double d = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
  return cb + (2 * cs - 1) * (d - cb);
}

template <double (*Blend)(double, double)>
Color Separable(Color cb, Color cs) {
  return {Blend(cb[0], cs[0]), Blend(cb[1], cs[1]), Blend(cb[2], cs[2])};
}

double Lum(Color c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

double Sat(Color c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

Color ClipColor(Color c) {
  constexpr double kRounding = 1e-12;  // Black and white must not count as out of range.
  const double l = Lum(c);
  // The list form of minmax returns values, not references, so n and x keep the original extremes
  // while the loop overwrites c.
  const auto [n, x] = std::minmax({c[0], c[1], c[2]});
  for (double& channel : c) {
    if (n < -kRounding) channel = l + (channel - l) * l / (l - n);
    if (x > 1 + kRounding) channel = l + (channel - l) * (1 - l) / (x - l);
  }
  return c;
}

Color SetLum(Color c, double l) {
  const double d = l - Lum(c);
  // Red moved to a luminosity of 0.5 becomes {1.2, 0.2, 0.2}, which ClipColor pulls towards 0.5 to
  // about {1, 0.286, 0.286}, still of luminosity 0.5.
  return ClipColor({c[0] + d, c[1] + d, c[2] + d});
}

Color SetSat(Color c, double s) {
  std::array<int, 3> order = {0, 1, 2};
  std::sort(order.begin(), order.end(), [&](int a, int b) { return c[a] < c[b]; });
  // These are channel indices: {0.8, 0.2, 0.6} with s = 0.5 sorts to {1, 2, 0} and gives {0.5, 0,
  // 0.333}. A grey has no spread to scale and stays at zero, which also avoids a division by zero.
  const auto [min, mid, max] = order;
  Color result{};
  if (c[max] > c[min]) {
    result[mid] = (c[mid] - c[min]) * s / (c[max] - c[min]);
    result[max] = s;
  }
  return result;
}

Color Unpremultiply(const Pixel& pixel) {
  const double alpha = pixel[3];
  return alpha == 0 ? Color{} : Color{pixel[0] / alpha, pixel[1] / alpha, pixel[2] / alpha};
}

Pixel Composite(BlendFunction blend, const Pixel& backdrop, const Pixel& source) {
  const Color cb = Unpremultiply(backdrop);
  const Color cs = Unpremultiply(source);
  const Color blended = blend(cb, cs);
  const double ab = backdrop[3];
  const double as = source[3];
  Pixel result = {0, 0, 0, static_cast<float>(as + ab * (1 - as))};
  for (int i = 0; i < 3; ++i) {
    // The blend counts only as far as the backdrop covers; elsewhere the source colour shows as it
    // is.
    const double mixed = (1 - ab) * cs[i] + ab * blended[i];
    result[i] = static_cast<float>(as * mixed + ab * cb[i] * (1 - as));
  }
  return result;
}

/// Takes every branch of the formulas in every channel, and meets their singular points and the steps next to them.
std::vector<Pixel> Samples() {
  constexpr float kStep = 1.0F / 255;
  const std::array<float, 3> colors[] = {
      {0, 0, 0},           {1, 1, 1},
      {0.5F, 0.5F, 0.5F},  {1, 0, 0},
      {0, 1, 1},           {0, 0, 1},
      {0.1F, 0.4F, 0.9F},  {0.8F, 0.2F, 0.6F},
      {0.3F, 0.7F, 0.15F}, {0.25F, 0.25F, 0.55F},
      {kStep, 0, kStep},   {1 - kStep, 1, 1 - kStep},
  };
  std::vector<Pixel> samples = {{0, 0, 0, 0}};
  for (const float alpha : {kStep, 0.6F, 1.0F}) {
    for (const auto& [r, g, b] : colors) samples.push_back({r * alpha, g * alpha, b * alpha, alpha});
  }
  return samples;
}

TEST(BlendKernelsTest, EachComputesItsMode) {
  const struct {
    const char* name;
    BlendFunction blend;
  } modes[kBlendKernelCount] = {
      {"Color", [](Color cb, Color cs) { return SetLum(cs, Lum(cb)); }},
      {"ColorBurn", Separable<ColorBurn>},
      {"ColorDodge", Separable<ColorDodge>},
      {"Exclusion", Separable<Exclusion>},
      {"Hue", [](Color cb, Color cs) { return SetLum(SetSat(cs, Sat(cb)), Lum(cb)); }},
      {"Luminosity", [](Color cb, Color cs) { return SetLum(cb, Lum(cs)); }},
      {"TransparecnyMode", [](Color, Color cs) { return cs; }},
      {"TransparecnyMode", [](Color, Color cs) { return cs; }},
      {"Saturation", [](Color cb, Color cs) { return SetLum(SetSat(cb, Sat(cs)), Lum(cb)); }},
      {"SoftLight", Separable<SoftLight>},
  };
  const std::vector<Pixel> samples = Samples();
  for (uint32_t index = 0; index < kBlendKernelCount; ++index) {
    const test::ShaderInterpreter kernel(AssembleBlendKernel(index));
    EXPECT_EQ(kernel.name(), modes[index].name);
    for (const Pixel& backdrop : samples) {
      for (const Pixel& source : samples) {
        ASSERT_THAT(kernel.Run(backdrop, source),
                    testing::Pointwise(testing::FloatNear(1e-4F), Composite(modes[index].blend, backdrop, source)))
            << "kernel " << index << ": " << testing::PrintToString(source) << " over "
            << testing::PrintToString(backdrop);
      }
    }
  }
}

TEST(BlendKernelsTest, LongTransparencyKernelComesFirstAndNoneFollowsTheLast) {
  // Kernels 6 and 7 share a name and a formula in the table above, so only their size tells them
  // apart here.
  EXPECT_GT(AssembleBlendKernel(6).size(), AssembleBlendKernel(7).size());
  EXPECT_THAT(AssembleBlendKernel(kBlendKernelCount), testing::IsEmpty());
}

}  // namespace
}  // namespace vantle
