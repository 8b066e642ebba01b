#pragma once
// The user scale of a drawing surface (the editor canvas, a preview page) and the routines that
// fit, zoom and pan it. The surface keeps one ScalaUtente; tools work in world units and the
// conversions below turn them into pixels of the surface and back.
#include <string_view>

#include "model/tipi_record.h"

namespace vardo {

struct ScalaUtente {
  // World units. Height is negative on a surface whose y grows upward.
  double Left = 0.0;
  double Top = 0.0;
  double Width = 1.0;
  double Height = -1.0;
  // Size of the surface in pixels.
  int PixelWidth = 0;
  int PixelHeight = 0;

  // Sets the scale so that (x1, y1) is the top-left corner and (x2, y2) the bottom-right one.
  void Imposta(double x1, double y1, double x2, double y2) {
    Left = x1;
    Top = y1;
    Width = x2 - x1;
    Height = y2 - y1;
  }

  // World point -> pixel (0,0 at the top-left pixel). A degenerate scale gives 0.
  double XInPixel(double x) const { return Width != 0 ? (x - Left) * PixelWidth / Width : 0.0; }
  double YInPixel(double y) const { return Height != 0 ? (y - Top) * PixelHeight / Height : 0.0; }
  // Pixel -> world point.
  double XDaPixel(double px) const {
    return PixelWidth != 0 ? Left + px * Width / PixelWidth : Left;
  }
  double YDaPixel(double py) const {
    return PixelHeight != 0 ? Top + py * Height / PixelHeight : Top;
  }
  // Signed lengths: world -> pixels and pixels -> world. On a y-up surface a positive pixel
  // height is a negative world height.
  double DxInPixel(double dx) const { return Width != 0 ? dx * PixelWidth / Width : 0.0; }
  double DyInPixel(double dy) const { return Height != 0 ? dy * PixelHeight / Height : 0.0; }
  double DxDaPixel(double dpx) const { return PixelWidth != 0 ? dpx * Width / PixelWidth : 0.0; }
  double DyDaPixel(double dpy) const { return PixelHeight != 0 ? dpy * Height / PixelHeight : 0.0; }

  friend bool operator==(const ScalaUtente&, const ScalaUtente&) = default;
};

// Fits the window xmin..xmax, ymin..ymax (world units) into the surface with a margin of one
// eighth of its larger side, at the given zoom; a zoom of 0 is replaced by the fitting zoom.
// rapportoScala is the vertical to horizontal drawing-scale ratio (0 or 1: the surface's own
// pixel aspect). An empty or unset window (xmax = -1e30) or a surface with no pixels leaves
// everything unchanged.
void AdattaScala(ScalaUtente& superficie, float xmax, float xmin, float ymax, float ymin,
                 float& zoom, float rapportoScala);

// One zoom step of 0.1: in for "+", out for any other text, never below 0.1; the zoom before the
// step goes to zoomPrecedente. Then refits.
void ZoomIncrementale(ScalaUtente& superficie, float xmax, float xmin, float ymax, float ymin,
                      float& zoom, std::string_view direzione, float& zoomPrecedente,
                      float rapportoScala);

// Zoom by a vertical drag: the drag start zoom plus the drag height over the surface's height
// (world units), never below 0.1; then refits. A surface of no height changes nothing.
void ZoomDinamico(ScalaUtente& superficie, double yCorrente, const Punto& inizio, float zoomInizio,
                  float xmax, float xmin, float ymax, float ymin, float& zoom, float rapportoScala);

// Narrows the width by `quanto` world units (widens when negative) about the centre of the view,
// the height in the surface's pixel aspect. Refused beyond 4 times (zooming in) or below 0.3
// times (zooming out) the reference width, and for a change under one unit.
void ZoomCentrato(ScalaUtente& superficie, float quanto, float larghezzaRiferimento);

// Pans by the drag from `inizio` to (x, y), world units.
void SpostaVista(ScalaUtente& superficie, double x, double y, const Punto& inizio);

// Zooms to the dragged rectangle: the corners are put in order in place (x1 left, y1 top) and
// the rectangle is widened to the surface's aspect; zoom becomes finestraXMax / width or
// finestraYMax / height. A surface with no pixels changes nothing. The caller repaints.
void ZoomFinestra(ScalaUtente& superficie, float& x1, float& x2, float& y1, float& y2, float& zoom,
                  float finestraXMax, float finestraYMax);

}  // namespace vardo
