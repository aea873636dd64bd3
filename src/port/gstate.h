#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "binder/shared_buffer.h"
#include "hostclients/matrix.h"
#include "hostclients/path_builder.h"
#include "hostclients/quor_paint.h"

namespace vantle {

/// The current matrix leads from user space into path space, and the base matrix from there onto the stage. The current
/// one is kept conformal, so that a stroke in path space still has one width and can become an SWF line style.
struct Transformation {
  FloatMatrix base = kIdentityMatrix;
  FloatMatrix current = kIdentityMatrix;

  FloatMatrix effective() const { return ConcatMatrix(current, base); }
};

struct PaintServer {
  CQuorPaint paint;
  FloatMatrix matrix = kIdentityMatrix;
  Transformation transformation;  ///< When it was set.
  bool kind = false;              ///< Bit 0 of the flags that it was set with.
};

/// One record of graphics state. Its path is stored in path space: points are mapped as they are appended.
class SWFGState {
 public:
  const Transformation& transformation() const { return transformation_; }
  FloatMatrix GetMatrix() const { return transformation_.effective(); }

  /// These refuse numbers that are not finite. All but the first two scale the line width.
  void Translate(float tx, float ty);
  void Rotate(float degrees);
  void Scale(float sx, float sy) { Concat(ScaleMatrix(sx, sy)); }
  void Concat(const FloatMatrix& matrix);
  void SetMatrix(const FloatMatrix& matrix);

  /// Changes nothing else, and the path stays where it is on the stage.
  void SetMatrices(const Transformation& transformation) noexcept;

  void NewPath() noexcept;
  void MoveTo(FloatPoint point);
  void LineTo(FloatPoint point);
  void CurveTo(FloatPoint first, FloatPoint second, FloatPoint end);
  void CurveToV(FloatPoint second, FloatPoint end);
  void ClosePath();

  /// In path space, and on the stage. Both refuse a path with a coordinate that is not finite.
  CQuorPath GetPath(FillRule rule = FillRule::NonZero) const;
  CQuorPath GetDevicePath(FillRule rule = FillRule::NonZero) const;

  /// Whether a line ended on the move just before it, and whether a move followed a curve.
  bool IsSubpathClosedByLine() const { return has_zero_line_; }
  bool HasMoveToAfterCurve() const { return has_move_after_curve_; }

  /// Narrows the clip to a path on the stage.
  void SetClip(CQuorPath path);

  void SetLineDash(float phase, std::span<const float> lengths);
  std::span<const float> dashes() const { return dashes_.As<float>(); }

  /// The dash lengths are borrowed from this record.
  QuorStrokeParams GetStrokeParams() const;

  CQuorPath clip;  ///< On the stage; empty for none.
  CQuorColorSpace color_space;
  PaintServer color_server;
  PaintServer alpha_server;
  CQuorFunction under_color_removal;
  CQuorFunction black_generation;
  float line_width = 1;
  uint32_t line_cap = kQuorButtCap;
  uint32_t line_join = kQuorMiterJoin;
  float miter_limit = 32767;
  float alpha = 1;
  uint32_t blend_mode = kQuorBlendNormal;

 private:
  void ConcatUnsplit(const FloatMatrix& matrix);
  void TransformPath(const FloatMatrix& matrix) noexcept;
  bool RepeatsLastPoint(FloatPoint point) const;
  void AppendCurve(FloatPoint first, FloatPoint second, FloatPoint end);
  void NoteSegment(FloatPoint end, bool is_move);

  Transformation transformation_;
  PathBuilder path_;
  FloatPoint current_point_ = {};
  bool has_segments_ = false;  // Since the path was last emptied or closed.
  bool is_after_move_ = false;
  bool has_curve_since_line_ = false;
  bool has_zero_line_ = false;
  bool has_move_after_curve_ = false;
  float dash_phase_ = 0;
  CLigoSharedBuff dashes_;
};

/// Never empty. A record stays where it is while others are pushed above it.
class SWFGStateStack {
 public:
  SWFGStateStack() { records_.emplace_back().color_space = CQuorColorSpace::NewRGB(); }

  SWFGState& current() { return records_.back(); }
  const SWFGState& current() const { return records_.back(); }
  size_t GetLevel() const { return records_.size(); }

  void GSave() { records_.push_back(current()); }
  void GRestore() noexcept {
    if (records_.size() > 1) records_.pop_back();
  }

 private:
  std::deque<SWFGState> records_;
};

/// A save of the port's own, which is restored however the scope is left.
class [[nodiscard]] SavedGState {
 public:
  explicit SavedGState(SWFGStateStack& stack) : stack_(stack) { stack_.GSave(); }
  SavedGState(const SavedGState&) = delete;
  SavedGState& operator=(const SavedGState&) = delete;
  ~SavedGState() { stack_.GRestore(); }

 private:
  SWFGStateStack& stack_;
};

}  // namespace vantle
