#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "movie/styles.h"
#include "movie/swf/shape_tags.h"

namespace vantle {

class SketraLibrary;

/// One step of the pen. It starts where the one before it ended.
struct SwfSegment {
  enum class Kind : uint8_t { Displacement, Straight, Curve };

  TwipPoint end;
  TwipPoint control;  ///< Of a curve, which is quadratic.
  Kind kind;
};

/// Subpaths that share a stroke style.
struct SwfOutlinePath {
  std::optional<SwfStrokeStyle> stroke;
  std::vector<SwfSegment> segments;

  std::string GetSketraPathData() const;
};

/// Paths in whole twips that share a fill style.
class SwfOutline {
 public:
  void SetFillStyle(SwfFillStyle fill) { fill_ = std::move(fill); }
  const std::optional<SwfFillStyle>& fill_style() const { return fill_; }

  /// What is drawn from now on goes into a new path. Without a style of its own it keeps the one before it.
  void NewPath(std::optional<SwfStrokeStyle> stroke = {}) { paths_.push_back({stroke, {}}); }

  void MoveTo(TwipPoint point);

  /// A line of no length adds nothing.
  void LineTo(TwipPoint point);

  /// A curve that is flat to within a twip becomes a line.
  void QuadTo(TwipPoint control, TwipPoint anchor);

  /// A line back to the last move, which also marks the path's stroke, if it has one, as closed.
  void ClosePath();

  TwipPoint pen() const { return pen_; }

  /// Holds the origin, and every end point with half its stroke's width around it.
  const IntRect& bounds() const { return bounds_; }

  void EmitRecords(TagShape& target, bool for_shape4) const;

  /// For an outline that is complete.
  void ShrinkToFit();

  void WritePathElements(XMLStream& xml, const SketraLibrary& library) const;

 private:
  void AddSegment(const SwfSegment& segment);
  void growBounds(TwipPoint point, double margin);

  std::optional<SwfFillStyle> fill_;
  std::vector<SwfOutlinePath> paths_;
  IntRect bounds_ = {};
  TwipPoint pen_;
  TwipPoint subpath_start_;
};

}  // namespace vantle
