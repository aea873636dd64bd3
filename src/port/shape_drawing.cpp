#include "port/shape_drawing.h"

#include <algorithm>
#include <cmath>

#include "movie/swf/numbers.h"

namespace vantle {

IntRect RoundOut(const FloatRect& rectangle) {
  const auto whole = [](double value) { return Truncate(std::clamp<double>(value, -INT32_MAX, INT32_MAX)); };
  return {whole(std::floor(rectangle.x0)), whole(std::floor(rectangle.y0)), whole(std::ceil(rectangle.x1)),
          whole(std::ceil(rectangle.y1))};
}

FloatRect Padded(const FloatRect& rectangle, float margin) {
  return {rectangle.x0 - margin, rectangle.y0 - margin, rectangle.x1 + margin, rectangle.y1 + margin};
}

float Opacity(float own_alpha, float constant_alpha) {
  const auto limited = [](float alpha) { return std::clamp(alpha, 0.0F, 1.0F); };
  return limited(own_alpha) * limited(constant_alpha);
}

FloatColor ConstantColorOf(const CQuorPaint& paint, float constant_alpha) {
  const float* values = paint.GetConstantValues();
  if (paint.GetColorSpace().HasAlpha()) return {values[1], values[2], values[3], Opacity(values[0], constant_alpha)};
  return {values[0], values[1], values[2], Opacity(1, constant_alpha)};
}

}  // namespace vantle
