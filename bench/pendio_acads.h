#pragma once
// A slope like ACADS 1(a): the benchmarks' 2:1 slope (10 m high at 2H:1V from the toe at x 20 to
// the crest at x 40, on a firm base 10 m under the toe, the same grid, radii, slices and method)
// in one dry soil, c' 0.306 t/m², φ' 19.6°, γ 2.04 t/m³.
#include "pendio_due_a_uno.h"

namespace vardo {

inline Progetto PendioAcads(int16_t colonne = 35, int16_t righe = 30) {
  Progetto p = PendioDueAUno(colonne, righe);
  RecordModelloSezione& ms = p.ModelloSezione;
  // The ground profile alone: no boundary between strata, one polygon down to the base.
  ms.LineeSezione.resize(1);
  RecordPoligonoStrato suolo;
  suolo.Punti = {{}, {0, 0}, {20, 0}, {40, 10}, {70, 10}, {70, -10}, {0, -10}};
  suolo.NumeroVertici = 6;
  ms.PoligoniStrati = {{}, suolo};
  const Progetto asciutto;
  p.Falde = asciutto.Falde;
  p.FaldaAttiva = asciutto.FaldaAttiva;

  p.StratiTerreno.assign(2, RecordStrato{});
  p.TestiStrati.resize(2);
  RecordStrato& s = p.StratiTerreno[1];
  s.Descrizione = "ACADS 1(a) soil";
  s.Attivo = kVero;
  s.PesoUnita = 2.04f;
  s.PesoSaturo = 2.04f;
  s.Coesione = 0.306f;
  s.AngoloAttrito = 19.6f;
  s.AngoloPicco = 19.6f;
  s.AngoloResiduo = 19.6f;

  FattoriUnitari(p);
  return p;
}

}  // namespace vardo
