/*
 * Fits, zooms and pans a surface by rewriting the world rectangle in its ScalaUtente.
 * ZoomIncrementale and ZoomDinamico only choose a zoom and leave the rectangle to AdattaScala,
 * which rebuilds it from the window and so discards an earlier pan. ZoomCentrato and SpostaVista
 * change the rectangle directly and leave the caller's zoom value alone.
 */
#include "model/vista.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vardo {
namespace {

constexpr float kFinestraNonImpostata = -1e30f;
constexpr float kZoomMinimo = 0.1f;
constexpr float kPassoZoom = 0.1f;

double AspettoPixel(const ScalaUtente& s) {
  return s.PixelHeight != 0
             ? std::fabs(static_cast<double>(s.PixelWidth) / static_cast<double>(s.PixelHeight))
             : 0.0;
}

}  // namespace

void AdattaScala(ScalaUtente& superficie, float xmax, float xmin, float ymax, float ymin,
                 float& zoom, float rapportoScala) {
  if (superficie.PixelHeight == 0) return;
  const double k = (rapportoScala > 0 && rapportoScala != 1) ? static_cast<double>(rapportoScala)
                                                             : AspettoPixel(superficie);
  if (k <= 0) return;

  const double W = std::fabs(static_cast<double>(xmax) - xmin);
  const double H = std::fabs(static_cast<double>(ymax) - ymin);
  const double M = std::max(W, H);
  if (M == 0 || xmax == kFinestraNonImpostata) return;
  const double l = M / 8;

  // The fitting zoom is stored in the caller's variable, so later calls keep it until the caller
  // sets 0 again.
  if (zoom == 0) {
    const double S = k * (H - l) > W ? k * (H - l) + l : W + l;
    zoom = static_cast<float>(M / S);
  }

  // Both branches give a rectangle whose width is k times its height. A window of 80 by 40 with k
  // = 2 has l = 10 and a fitting zoom of 80 / 90; then dx = 10 and dy = 5, and the surface shows
  // 100 by 50.
  double dx;
  double dy;
  if (W >= H) {
    dx = (M / zoom - W + l) / 2;
    dy = (M / zoom / k - H + l / k) / 2;
  } else {
    dx = (k * M / zoom - W + k * l) / 2;
    dy = (M / zoom - H + l) / 2;
  }
  superficie.Imposta(xmin - dx, ymax + dy, xmax + dx, ymin - dy);
}

void ZoomIncrementale(ScalaUtente& superficie, float xmax, float xmin, float ymax, float ymin,
                      float& zoom, std::string_view direzione, float& zoomPrecedente,
                      float rapportoScala) {
  zoomPrecedente = zoom;
  zoom = direzione == "+" ? zoom + kPassoZoom : zoom - kPassoZoom;
  // Without this floor a step down from 0.1 could reach 0, which AdattaScala takes as a request to
  // fit, or a negative zoom.
  if (zoom < kZoomMinimo) zoom = kZoomMinimo;
  AdattaScala(superficie, xmax, xmin, ymax, ymin, zoom, rapportoScala);
}

void ZoomDinamico(ScalaUtente& superficie, double yCorrente, const Punto& inizio, float zoomInizio,
                  float xmax, float xmin, float ymax, float ymin, float& zoom,
                  float rapportoScala) {
  const double altezza = std::fabs(superficie.Height);
  if (altezza == 0) return;
  zoom = static_cast<float>(zoomInizio + (yCorrente - inizio.Y) / altezza);
  if (zoom < kZoomMinimo) zoom = kZoomMinimo;
  AdattaScala(superficie, xmax, xmin, ymax, ymin, zoom, rapportoScala);
}

void ZoomCentrato(ScalaUtente& superficie, float quanto, float larghezzaRiferimento) {
  if (superficie.PixelHeight <= 0) return;
  const double r = AspettoPixel(superficie);
  if (r == 0 || superficie.Width == 0) return;
  const double a = quanto;
  const double dh = a / r;
  if (std::fabs(superficie.Width - a) < 1) return;
  // The limits test the zoom before this step, so an accepted step may end beyond them.
  const double z = larghezzaRiferimento / superficie.Width;
  if (a < 0 && z < 0.3) return;
  if (a > 0 && z > 4) return;
  if (superficie.Width - a < 0) return;
  // Height is negative here, so adding dh shrinks the view. From 100 by -50 at aspect 2, quanto 10
  // gives 90 by -45, with Left up 5 and Top down 2.5, and the centre stays put.
  superficie.Width -= a;
  superficie.Height += dh;
  superficie.Left += a / 2;
  superficie.Top -= dh / 2;
}

void SpostaVista(ScalaUtente& superficie, double x, double y, const Punto& inizio) {
  // Afterwards the pixel that showed (x, y) shows inizio, so the next drag position, converted
  // with the new scale, is compared with the same inizio.
  superficie.Left -= x - inizio.X;
  superficie.Top -= y - inizio.Y;
}

void ZoomFinestra(ScalaUtente& superficie, float& x1, float& x2, float& y1, float& y2, float& zoom,
                  float finestraXMax, float finestraYMax) {
  const double p = AspettoPixel(superficie);
  if (p == 0) return;
  if (y1 < y2) std::swap(y1, y2);
  if (x1 > x2) std::swap(x1, x2);
  const float e = std::fabs(x2 - x1);
  const float f = std::fabs(y1 - y2);
  if (e > f) {
    y2 = static_cast<float>(y1 - e / p);
    if (e > 0) zoom = finestraXMax / e;
  } else {
    x2 = static_cast<float>(x1 + f * p);
    if (f > 0) zoom = finestraYMax / f;
  }
  // A click without a drag leaves x1 equal to x2; skipping it avoids a scale of zero width.
  if (x1 != x2) superficie.Imposta(x1, y1, x2, y2);
}

}  // namespace vardo
