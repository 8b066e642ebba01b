/*
 * Turns a raw canvas position into the one the drawing tools use, keeping both in the result. The
 * ortho lock and the grid snap are alternatives, so a locked point may lie off the grid.
 */
#include "editor/puntatore.h"

#include <cmath>

#include "model/geometria.h"

namespace vardo {

void BloccoOrtogonale(const RecordVerticeOggetto& riferimento, const RecordVerticeOggetto& cursore,
                      float& x, float& y) {
  RecordVerticeOggetto orizzontale = riferimento;
  orizzontale.x = cursore.x;
  const float a = AngoloTrePunti(riferimento, cursore, orizzontale);
  if ((a >= 45.0f && a <= 135.0f) || (a >= 225.0f && a <= 315.0f))
    x = static_cast<float>(riferimento.x);
  else
    y = static_cast<float>(riferimento.y);
}

float AgganciaGriglia(float v, int16_t passo) {
  if (passo <= 0) return v;
  const double g = passo;
  // Adding half a step before floor rounds to the nearest grid line, with halves going up: at step
  // 5, 7 becomes 5, 7.5 becomes 10 and -7.5 becomes -5.
  return static_cast<float>(std::floor((static_cast<double>(v) + g / 2.0) / g) * g);
}

PosizionePuntatore PosizionaPuntatore(double x, double y, int maiuscole,
                                      const ImpostazioniPuntatore& imp) {
  PosizionePuntatore p;
  p.xGrezzo = p.x = static_cast<float>(x);
  p.yGrezzo = p.y = static_cast<float>(y);
  if (maiuscole == 1) {
    RecordVerticeOggetto riferimento, cursore;
    riferimento.x = imp.xInizio;
    riferimento.y = imp.yInizio;
    cursore.x = p.x;
    cursore.y = p.y;
    BloccoOrtogonale(riferimento, cursore, p.x, p.y);
  } else if (imp.snap) {
    p.x = AgganciaGriglia(p.x, imp.passoX);
    p.y = AgganciaGriglia(p.y, imp.passoY);
  }
  return p;
}

}  // namespace vardo
