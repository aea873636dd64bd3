#pragma once

#include <optional>
#include <vector>

#include "movie/character.h"
#include "movie/outline.h"

namespace vantle {

/// A character of outlines, each with a style table of its own. It is drawn on, in host units, while its definition is
/// open.
class SwfShape : public SwfCharacter {
 public:
  explicit SwfShape(SwfShapeFactory& home);

  /// The one that is drawn on.
  SwfOutline& outline() { return outlines_.back(); }
  void NewOutline() { outlines_.emplace_back(); }

  void MoveTo(FloatPoint point);
  void LineTo(FloatPoint point);
  void CubicTo(FloatPoint first, FloatPoint second, FloatPoint end);
  void ClosePath() { outline().ClosePath(); }

  /// Rounded outwards to whole units. Without them the shape has the bounds of its outlines.
  void SetBounds(const FloatRect& bounds);

  const std::vector<SwfOutline>& outlines() const { return outlines_; }

  /// Leaves empty a bitmap fill whose bitmap the package lacks.
  void WriteDOMShape(XMLStream& xml, const SketraLibrary& library) const;

 protected:
  SwfShape(SwfShapeFactory& home, TagCode code);

  bool FinishDefinition() override;

  /// In twips: the explicit bounds, or else those of the outlines.
  IntRect Bounds() const;

  DefineShapeTag* tag_;

 private:
  double tolerance_;
  std::vector<SwfOutline> outlines_;
  std::optional<IntRect> bounds_;
};

/// A DefineShape4, which can have caps, joins and focal gradients.
class SwfShape2 final : public SwfShape {
 public:
  explicit SwfShape2(SwfShapeFactory& home) : SwfShape(home, TagCode::DefineShape4) {}

  void SetEdgeBounds(const FloatRect& bounds);

 private:
  bool FinishDefinition() override;

  std::optional<IntRect> edge_bounds_;
};

/// The shape of a clipping layer. Its colours are never seen, but it needs a fill to have an inside.
class SwfClippingShape final : public SwfShape {
 public:
  explicit SwfClippingShape(SwfShapeFactory& home);
};

}  // namespace vantle
