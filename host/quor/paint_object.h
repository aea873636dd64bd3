#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "host/ligo/container.h"
#include "host/quor/color_space_object.h"
#include "host/quor/paint.h"

namespace host::quor {

struct ConstantData {
  /// Alpha first where the space has it. A single component is repeated, so that grey reads as red, green and blue.
  std::array<float, ColorSpaceObject::kMaxComponents> values = {};
};

struct ImagePaintData {
  Handle image;
  uint32_t flags = 0;
};

template <class Geometry>
struct ShadingData {
  Geometry geometry;
  Handle functions;
};

struct PatternData {
  Handle display_list;
  VantleRect cell = {};
  VantlePoint step = {};
  Handle backdrop_space;
  std::vector<float> backdrop;
  Handle transfer;

  bool IsSoftMask() const { return step.x == 0 || step.y == 0; }
};

struct LuminanceMaskData {
  Handle paint;
};

struct CompositeData {
  std::vector<Handle> components;
  Handle process;
};

struct PaintObject final : Object {
  static constexpr const char* kName = "QuorPaint";

  using Data = std::variant<std::monostate, ConstantData, ImagePaintData, ShadingData<QuorAxialShading>,
                            ShadingData<QuorRadialShading>, PatternData, LuminanceMaskData, CompositeData>;

  PaintObject(int32_t paint_type, Handle color_space, Data parameters, VantleMatrix own_matrix = kIdentity)
      : type(paint_type), space(std::move(color_space)), data(std::move(parameters)), matrix(own_matrix) {}

  /// Throws for a paint that is no constant.
  Color ConstantColor() const;

  const int32_t type;
  const Handle space;
  const Data data;
  const VantleMatrix matrix;
};

}  // namespace host::quor
