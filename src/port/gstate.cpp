/*
 * Keeps a graphics state whose path is mapped into path space as it is built, and whose
 * transformation is split into a conformal current matrix and a base matrix. Matrix changes go
 * into the current one while it stays conformal; otherwise the base takes over, and the path and
 * line width are converted to match. Segments share one record of the last point, which serves to
 * drop repeats. The base is applied when the path is fetched for the stage.
 */
#include "port/gstate.h"

#include <cmath>

#include "movie/swf/numbers.h"

namespace vantle {
namespace {

/// Beyond this a translation stays with the base matrix, where it costs the path's points no precision.
constexpr float kMaxSplitTranslation = 16000;

/// Whether the matrix only turns, mirrors and scales evenly, with its terms compared as the 16.16 numbers that a
/// movie would hold. A turn has a = d and b = -c; a mirror, a = -d and b = c.
bool IsConformal(const FloatMatrix& m) {
  // Rounds to the nearest 1/65536, so that 1 and 1.000005 both give 65536 and count as equal.
  const auto fixed = [](float term) { return std::floor(term * 65536.0 + 0.5); };
  return (fixed(m.a) == fixed(m.d) && fixed(m.b) == fixed(-m.c)) ||
         (fixed(m.a) == fixed(-m.d) && fixed(m.b) == fixed(m.c));
}

const FloatMatrix& RequireFiniteTerms(const FloatMatrix& m) {
  for (const float term : {m.a, m.b, m.c, m.d, m.tx, m.ty}) RequireFinite(term);
  return m;
}

bool LiesOnChord(FloatPoint start, FloatPoint control, FloatPoint end) {
  // With equal ends both products below are zero whatever the control point is, and a loop would
  // pass for a straight line.
  if (AreEqual(start, end)) return AreEqual(control, start);
  return (start.y - control.y) * (start.x - end.x) == (start.x - control.x) * (start.y - end.y);
}

}  // namespace

// A translation leaves the current matrix conformal and its scale unchanged, so the base, the path
// and the line width can stay. The product is checked before it is stored.
void SWFGState::Translate(float tx, float ty) {
  transformation_.current = RequireFiniteTerms(ConcatMatrix(TranslationMatrix(tx, ty), transformation_.current));
}

void SWFGState::Rotate(float degrees) {
  transformation_.current = RequireFiniteTerms(RotateMatrix(transformation_.current, degrees));
}

void SWFGState::Concat(const FloatMatrix& matrix) {
  const FloatMatrix product = RequireFiniteTerms(ConcatMatrix(matrix, transformation_.current));
  const FloatMatrix linear = LinearPart(matrix);
  // A translation is the same before the linear part as after it, once it is mapped back through
  // that part. Scaling by (2, 1) and then moving by (10, 0) becomes a base that scales and a
  // current matrix that moves by (5, 0): (x + 5) * 2 = 2x + 10.
  if (!IsConformal(product) && (matrix.tx != 0 || matrix.ty != 0) && IsMatrixInvertible(linear)) {
    const FloatPoint offset = MapVector({matrix.tx, matrix.ty}, InvertMatrix(linear));
    if (std::abs(offset.x) <= kMaxSplitTranslation && std::abs(offset.y) <= kMaxSplitTranslation) {
      ConcatUnsplit(linear);
      return Translate(offset.x, offset.y);
    }
  }
  ConcatUnsplit(matrix);
}

void SWFGState::ConcatUnsplit(const FloatMatrix& matrix) {
  auto& [base, current] = transformation_;
  if (const FloatMatrix product = ConcatMatrix(matrix, current); IsConformal(product)) {
    current = product;
    line_width *= XScale(matrix);
    return;
  }
  // Taken before the current matrix is reset, since the path and the width need its inverse. With
  // a current scale of 2, a width of 4 and a new scale of (3, 1), the base becomes (6, 2), the
  // width 2, and the path point (10, 10) becomes (1.67, 5), which the base puts back at (10, 10).
  const FloatMatrix to_user = InvertMatrix(current);
  base = RequireFiniteTerms(ConcatMatrix(matrix, transformation_.effective()));
  current = kIdentityMatrix;
  line_width *= XScale(to_user);
  TransformPath(to_user);
  TransformPath(InvertMatrix(matrix));
}

void SWFGState::SetMatrix(const FloatMatrix& matrix) {
  // Replaces both matrices. One that is not conformal goes whole into the base, so that the
  // current one stays conformal.
  if (IsConformal(RequireFiniteTerms(matrix))) {
    transformation_ = {.current = matrix};
    line_width *= XScale(matrix);
  } else {
    transformation_ = {.base = matrix};
  }
}

void SWFGState::SetMatrices(const Transformation& transformation) noexcept {
  if (!AreEqual(transformation.base, transformation_.base)) {
    // Out through the old base and in through the new: from a base that doubles to identity, (10,
    // 10) becomes (20, 20).
    TransformPath(ConcatMatrix(transformation_.base, InvertMatrix(transformation.base)));
  }
  transformation_ = transformation;
}

void SWFGState::TransformPath(const FloatMatrix& matrix) noexcept {
  path_.Transform(matrix);
  current_point_ = MapPoint(current_point_, matrix);
}

void SWFGState::NewPath() noexcept {
  path_.Reset();
  has_segments_ = has_curve_since_line_ = has_zero_line_ = has_move_after_curve_ = false;
}

void SWFGState::NoteSegment(FloatPoint end, bool is_move) {
  current_point_ = end;
  has_segments_ = true;
  is_after_move_ = is_move;
}

bool SWFGState::RepeatsLastPoint(FloatPoint point) const { return has_segments_ && AreEqual(point, current_point_); }

void SWFGState::MoveTo(FloatPoint point) {
  point = MapPoint(point, transformation_.current);
  // Only a move right after a move is a repeat; after a line it begins a new subpath.
  if (RepeatsLastPoint(point) && is_after_move_) return;
  path_.MoveTo(point);
  has_move_after_curve_ |= has_curve_since_line_;
  NoteSegment(point, true);
}

void SWFGState::LineTo(FloatPoint point) {
  point = MapPoint(point, transformation_.current);
  if (RepeatsLastPoint(point) && !is_after_move_) return;
  path_.LineTo(point);
  // Has to come before NoteSegment, which overwrites both the point and the flag compared here.
  has_zero_line_ |= is_after_move_ && AreEqual(point, current_point_);
  has_curve_since_line_ = false;
  NoteSegment(point, false);
}

void SWFGState::CurveTo(FloatPoint first, FloatPoint second, FloatPoint end) {
  const FloatMatrix& matrix = transformation_.current;
  AppendCurve(MapPoint(first, matrix), MapPoint(second, matrix), MapPoint(end, matrix));
}

void SWFGState::CurveToV(FloatPoint second, FloatPoint end) {
  const FloatMatrix& matrix = transformation_.current;
  // The first control point is the point reached so far, which is in path space already and must
  // not be mapped again.
  AppendCurve(path_.empty() ? current_point_ : path_.data().points.back(), MapPoint(second, matrix),
              MapPoint(end, matrix));
}

void SWFGState::AppendCurve(FloatPoint first, FloatPoint second, FloatPoint end) {
  if (LiesOnChord(current_point_, first, end) && LiesOnChord(current_point_, second, end)) {
    if (RepeatsLastPoint(end) && !is_after_move_) return;
    path_.LineTo(end);
  } else {
    path_.CurveTo(first, second, end);
    has_curve_since_line_ = true;
  }
  NoteSegment(end, false);
}

void SWFGState::ClosePath() {
  if (!path_.empty()) {
    path_.ClosePath();
    current_point_ = path_.data().points.back();
  }
  // After a close, a segment to the same point is no repeat and has to be appended.
  has_segments_ = has_curve_since_line_ = false;
}

CQuorPath SWFGState::GetPath(FillRule rule) const {
  for (const FloatPoint point : path_.data().points) {
    RequireFinite(point.x);
    RequireFinite(point.y);
  }
  return path_.NewQuorPath(rule);
}

CQuorPath SWFGState::GetDevicePath(FillRule rule) const {
  CQuorPath path = GetPath(rule);
  return IsIdentityMatrix(transformation_.base) ? std::move(path) : path.Transform(transformation_.base);
}

void SWFGState::SetClip(CQuorPath path) {
  // A null path leaves the clip alone, and the first real one is taken whole.
  if (path) clip = clip ? clip.Intersect(path).Optimize() : std::move(path);
}

void SWFGState::SetLineDash(float phase, std::span<const float> lengths) {
  dashes_ = lengths.empty() ? CLigoSharedBuff() : CLigoSharedBuff::CopyOf(std::as_bytes(lengths));
  dash_phase_ = phase;
}

QuorStrokeParams SWFGState::GetStrokeParams() const {
  return {line_width,      line_cap,   line_join, miter_limit, static_cast<uint32_t>(dashes().size()),
          dashes().data(), dash_phase_};
}

}  // namespace vantle
