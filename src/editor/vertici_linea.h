#pragma once
// Marks of the points of the line being entered: a cross of half-size d on each point and its
// number beside it, in the surface's drawing colour.
#include <cstdint>
#include <vector>

#include "model/superficie_disegno.h"

namespace vardo {

// Points 1..n of xs, ys (world units); points the arrays do not hold are skipped.
void DisegnaVerticiLinea(SuperficieDisegno& s, const std::vector<float>& xs,
                         const std::vector<float>& ys, int16_t n, double d);

}  // namespace vardo
