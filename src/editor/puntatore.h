#pragma once
// The pointer position the canvas press, move and release handlers share: the raw point as it
// arrived, then either the ortho lock against the anchor (Shift alone) or the grid snap.
#include <cstdint>

#include "model/record_sottosistemi.h"

namespace vardo {

// Makes the point lie straight above, below or beside the reference: x takes the reference's
// x when the direction from the reference to the cursor lies in [45, 135] or [225, 315]
// degrees, otherwise y takes its y. Exactly one of x and y changes.
void BloccoOrtogonale(const RecordVerticeOggetto& riferimento, const RecordVerticeOggetto& cursore,
                      float& x, float& y);

// Int((v + g/2) / g) * g in double, stored back as float; a step of 0 or less leaves v as it
// is (the division would have no meaning).
float AgganciaGriglia(float v, int16_t passo);

struct PosizionePuntatore {
  float xGrezzo = 0.0f, yGrezzo = 0.0f;  // as the event brought it
  float x = 0.0f, y = 0.0f;              // after the ortho lock or the snap
};

struct ImpostazioniPuntatore {
  bool snap = false;
  int16_t passoX = 0, passoY = 0;
  float xInizio = 0.0f, yInizio = 0.0f;  // anchor of the ortho lock
};

// Only the modifier mask 1 (Shift alone) locks; the lock replaces the snap.
PosizionePuntatore PosizionaPuntatore(double x, double y, int maiuscole,
                                      const ImpostazioniPuntatore& imp);

}  // namespace vardo
