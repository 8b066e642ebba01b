#pragma once
// Contour lines over a triangulation: the levels, the tracing of one level and the smoothing of
// a traced line. The tracer is ours and needs nothing of the triangulation library, so it sits
// beside the service rather than inside its adapter. No Qt here.
#include <cstdint>
#include <vector>

#include "model/record_sottosistemi.h"
#include "platform/triangolazione.h"

namespace vardo {

// The contour levels: the multiples of passo from zMin to zMax, both ends included when they
// fall on one. None when passo is not a positive finite number or zMax < zMin; at most
// kMassimoLivelli, from the lowest, so that a tiny step over a wide range stays bounded.
inline constexpr int kMassimoLivelli = 2000;
std::vector<float> LivelliIsolinee(float zMin, float zMax, float passo);

// The contour lines of the triangulation at one level, each with the level as its value and
// its points from 1 (entry 0 of Punti unused). A vertex lying on the level counts as above it,
// so every crossing is found once and the pieces of adjacent triangles join up. A line that
// closes on itself repeats its first point at the end. Lines that shrink to one point (a
// vertex touching the level from below) are left out.
std::vector<RecordIsolinea> TracciaLivello(const MagliaTriangoli& maglia, float livello);

// Smooths a line (points from 1): kSmussaturaBezier puts a quadratic Bezier arc round every
// inner vertex, between the midpoints of its two segments (the ends stay); kSmussaturaSpline
// passes a Catmull-Rom spline through every point. tensione (1..20) is the number of points
// added per segment. Any other smoothing, or a line of fewer than three points, is left as it
// is. A smoothed line no longer lies exactly on its level.
void SmussaIsolinea(RecordIsolinea& linea, int32_t smussatura, int16_t tensione);

}  // namespace vardo
