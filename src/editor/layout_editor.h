#pragma once
// Where the canvas goes when the editor window changes size: the client rectangle the docked
// panes leave free, taken as it is, with a fallback when the pane manager has none. Layout
// units are the window's pixels.
#include <optional>

namespace vardo {

struct RettangoloClient {
  int sinistra = 0;
  int alto = 0;
  int destra = 0;
  int basso = 0;
};

struct GeometriaCanvas {
  int x = 0;
  int y = 0;
  int larghezza = 0;
  int altezza = 0;
  friend bool operator==(const GeometriaCanvas&, const GeometriaCanvas&) = default;
};

// Thickness of both rulers, pixels (they lie over the canvas's top and left strips).
inline constexpr int kSpessoreRighello = 20;

// The canvas's place, or nothing when it keeps the one it has: a minimised window, an inner
// width not above 0, or an empty rectangle. A rectangle with right < left is replaced by the
// window's inner width from its inner left edge, from top 0 down to the bottom returned.
std::optional<GeometriaCanvas> LayoutCanvas(bool minimizzata, double larghezzaInterna,
                                            double sinistraInterna, RettangoloClient client);

}  // namespace vardo
