#pragma once
// Wall types and placed walls for the works tests.
#include "model/progetto.h"

namespace vardo {

inline RecordTipoMuro TipoMuroProva(float hm, float bv, float bm, float st, float sb, float sf,
                                    int32_t colore = 0, const char* nome = "W") {
  RecordTipoMuro t;
  t.Descrizione = nome;
  t.NumeroGradoni = 1;
  t.Hm = hm;
  t.Bv = bv;
  t.Bm = bm;
  t.St = st;
  t.Sb = sb;
  t.Sf = sf;
  t.Colore = colore;
  return t;
}

// Placed and active.
inline RecordMuro MuroPosato(float x, float y, int16_t tipo) {
  RecordMuro m;
  m.Posizione = {x, y};
  m.IndiceTipo = tipo;
  m.Attivo = kVero;
  m.Posizionato = kVero;
  return m;
}

}  // namespace vardo
