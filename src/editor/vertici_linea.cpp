/*
 * Marks each entered point with two crossing strokes of length 2d and prints its index, shifted by
 * d in x and y.
 */
#include "editor/vertici_linea.h"

#include <string>

namespace vardo {

void DisegnaVerticiLinea(SuperficieDisegno& s, const std::vector<float>& xs,
                         const std::vector<float>& ys, int16_t n, double d) {
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Indices only grow, so the first missing point ends the loop.
    if (k >= xs.size() || k >= ys.size()) break;
    const double x = xs[k];
    const double y = ys[k];
    s.Line(x, y - d, x, y + d);
    s.Line(x - d, y, x + d, y);
    s.CurrentX = x + d;
    s.CurrentY = y + d;
    s.Print(std::to_string(i));
  }
}

}  // namespace vardo
