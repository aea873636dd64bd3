/* The plain geometric records that cross the boundary. */
#ifndef VANTLE_GEOMETRY_H
#define VANTLE_GEOMETRY_H

#include <stdint.h>

typedef struct VantlePoint {
  float x, y;
} VantlePoint;

/* Maps (x, y) to (a x + c y + tx, b x + d y + ty). */
typedef struct VantleMatrix {
  float a, b, c, d, tx, ty;
} VantleMatrix;

typedef struct VantleRect {
  float x0, y0, x1, y1;
} VantleRect;

typedef struct VantleIntRect {
  int32_t x0, y0, x1, y1;
} VantleIntRect;

#endif
