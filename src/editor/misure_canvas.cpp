/*
 * Formats a dragged segment as command-box text and looks up the safety factor at the pointer.
 * TestoMisura recognises what TestoDistanza writes by its "D=" prefix, so the two have to change
 * together. The factor lookup reads the finished analysis, and a hit also changes which surface
 * the project shows.
 */
#include "editor/misure_canvas.h"

#include <cmath>

#include "engine/ricerca_cerchi.h"
#include "engine/visualizza_ricerca.h"
#include "model/array_util.h"
#include "model/geometria.h"
#include "model/numeri.h"

namespace vardo {

std::string TestoDistanza(float x0, float y0, float x, float y, char separatoreDecimale) {
  const double dx = static_cast<double>(x) - x0;
  const double dy = static_cast<double>(y) - y0;
  const double gradi = AngoloVettore(x0, y0, x, y) * 180.0 / 3.14159265358979;
  return "D=" + TestoArrotondatoPari(std::sqrt(dx * dx + dy * dy), 2, separatoreDecimale) +
         " A=" + TestoArrotondatoPari(gradi, 2, separatoreDecimale) + "\xC2\xB0";
}

bool TestoMisura(const std::string& testo) { return testo.rfind("D=", 0) == 0; }

FattoreAlPuntatore CercaFattoreAlPuntatore(Progetto& p, float x, float y) {
  FattoreAlPuntatore f;
  if (p.ModelloSezione.AnalisiEseguita < 1) return f;
  const DatiMaglia& m = p.ModelloSezione.DatiMaglia;
  float dx = 0.0f;
  float dy = 0.0f;
  PassoMaglia(m.MagliaXMax, m.MagliaXMin, m.MagliaYMax, m.MagliaYMin, m.MagliaNumX, m.MagliaNumY,
              dx, dy);
  // The reach follows the mesh separately in x and y: steps of 2 and 4 give 0.5 and 1.
  const NodoMagliaTrovato nodo = TrovaCentroMaglia(p, x, y, 0.25f * dx, 0.25f * dy, &f.Riepilogo);
  f.Superficie = nodo.Superficie;
  f.Xc = nodo.Xc;
  f.Yc = nodo.Yc;
  f.Rc = nodo.Rc;
  if (f.Superficie < 1) {
    f.Superficie = 0;
    return f;
  }
  p.StatoSuperfici.SuperficieCorrente = f.Superficie;
  p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCorrente;
  const auto& elenco = p.StatoSuperfici.ElencoSuperfici;
  // Fs stays 0 when the surface number lies beyond the list's upper bound.
  if (f.Superficie <= UBound(elenco)) f.Fs = elenco[static_cast<std::size_t>(f.Superficie)].Fs;
  return f;
}

}  // namespace vardo
