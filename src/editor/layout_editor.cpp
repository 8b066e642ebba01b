/*
 * Turns the free client rectangle into a canvas position and size, or into nothing when there is
 * no usable area.
 */
#include "editor/layout_editor.h"

#include <cmath>

namespace vardo {

std::optional<GeometriaCanvas> LayoutCanvas(bool minimizzata, double larghezzaInterna,
                                            double sinistraInterna, RettangoloClient c) {
  // The negated comparison also refuses a NaN width, which would otherwise reach lround.
  if (minimizzata || !(larghezzaInterna > 0.0)) return std::nullopt;
  if (c.destra < c.sinistra) {
    c.destra = static_cast<int>(std::lround(larghezzaInterna));
    c.sinistra = static_cast<int>(std::lround(sinistraInterna));
    c.alto = 0;
  }
  if (c.destra - c.sinistra <= 0 || c.basso - c.alto <= 0) return std::nullopt;
  return GeometriaCanvas{c.sinistra, c.alto, c.destra - c.sinistra, c.basso - c.alto};
}

}  // namespace vardo
