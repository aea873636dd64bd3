#pragma once

#include <clipper.hpp>
#include <vector>

#include "host/quor/path_object.h"

namespace host::quor {

using Polygons = ClipperLib::Paths;

/// Two sets of polygons on an integer grid that suits their size, and Clipper's operations on them.
class PolygonClipper {
 public:
  /// Throws for polygons so entangled that Clipper would take more than a moment.
  PolygonClipper(const std::vector<Polyline>& subject, const std::vector<Polyline>& clip);

  Polygons Unite(bool even_odd) const { return Run(ClipperLib::ctUnion, even_odd, even_odd); }
  Polygons Intersect(bool subject_even_odd, bool clip_even_odd) const {
    return Run(ClipperLib::ctIntersection, subject_even_odd, clip_even_odd);
  }

  /// Both take results of this clipper.
  bool HaveEqualAreas(const Polygons& first, const Polygons& second) const;
  PathElements ToElements(const Polygons& polygons) const;

 private:
  Polygons ToGrid(const std::vector<Polyline>& polylines) const;
  Polygons Run(ClipperLib::ClipType operation, bool subject_even_odd, bool clip_even_odd) const;

  Box bounds_;
  double scale_ = 1;
  Polygons subject_;
  Polygons clip_;
};

}  // namespace host::quor
