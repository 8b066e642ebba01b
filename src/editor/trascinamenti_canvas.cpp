/*
 * Picks and moves drawn items directly in the project data, which counts its records from 1. The
 * label functions share NumeroEtichette as their bound, so that they stay inside both the layer
 * list and the polygon list. No drag state is held here: each call works from the coordinates it
 * is given.
 */
#include "editor/trascinamenti_canvas.h"

#include <algorithm>
#include <cmath>

namespace vardo {

namespace {

constexpr double kDistanzaIniziale = 320000.0;

// The labels handled: one per soil layer, as far as the polygons go.
std::size_t NumeroEtichette(const Progetto& p) {
  // The empty case is separate because size() - 1 would wrap round to a huge unsigned number.
  const std::size_t strati = p.StratiTerreno.empty() ? 0 : p.StratiTerreno.size() - 1;
  const std::size_t poligoni =
      p.ModelloSezione.PoligoniStrati.empty() ? 0 : p.ModelloSezione.PoligoniStrati.size() - 1;
  // The cap keeps each label index within the int16_t that CercaLegendaStrato returns.
  return std::min({strati, poligoni, std::size_t{32767}});
}

}  // namespace

int16_t FinDProva(const std::vector<RecordProvaPenetrometrica>& prove, float x, float y) {
  int16_t trovata = 0;
  for (std::size_t i = 1; i < prove.size() && i <= 32767; ++i) {
    const RecordProvaPenetrometrica& r = prove[i];
    // One edge of each pair is left out, so columns side by side do not both claim their common
    // edge: with left 10 and width 5, x = 10 is inside and x = 15 is not.
    if (r.RiquadroSinistra <= x && x < r.RiquadroSinistra + r.RiquadroLarghezza &&
        r.RiquadroAlto - r.RiquadroAltezza < y && y <= r.RiquadroAlto)
      trovata = static_cast<int16_t>(i);
  }
  return trovata;
}

int16_t CercaLegendaStrato(const Progetto& p, float x, float y) {
  const auto& etichette = p.ModelloSezione.PoligoniStrati;
  double migliore = kDistanzaIniziale;
  int16_t trovata = 0;
  for (std::size_t i = 1; i <= NumeroEtichette(p); ++i) {
    const double dx = static_cast<double>(etichette[i].LegendaX) - x;
    const double dy = static_cast<double>(etichette[i].LegendaY) - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d < migliore) {
      migliore = d;
      trovata = static_cast<int16_t>(i);
    }
  }
  return trovata;
}

bool LegendaImpilata(const Progetto& p) {
  const auto& etichette = p.ModelloSezione.PoligoniStrati;
  // Exact comparison works because SpostaLegendaImpilata writes the same x into every label.
  return NumeroEtichette(p) >= 2 && etichette[1].LegendaX == etichette[2].LegendaX;
}

void SpostaLegendaImpilata(Progetto& p, float x, float y) {
  auto& etichette = p.ModelloSezione.PoligoniStrati;
  const std::size_t n = NumeroEtichette(p);
  if (n < 1) return;
  // Taken before the loop, whose first pass overwrites label 1. Labels at y 10, 7 and 4 moved to y
  // 20 end at 20, 17 and 14.
  const float y0 = etichette[1].LegendaY;
  for (std::size_t k = 1; k <= n; ++k) {
    etichette[k].LegendaY = y + (etichette[k].LegendaY - y0);
    etichette[k].LegendaX = x;
  }
}

void SpostaMaglia(DatiMaglia& m, float xInizio, float yInizio, float xSecondo, float ySecondo,
                  float x, float y) {
  // Both corners are computed from the anchors, not from m, so repeated calls during one drag do
  // not add up.
  const float dx = x - xInizio, dy = y - yInizio;
  m.MagliaXMin = xInizio + dx;
  m.MagliaYMin = yInizio + dy;
  m.MagliaXMax = xSecondo + dx;
  m.MagliaYMax = ySecondo + dy;
}

}  // namespace vardo
