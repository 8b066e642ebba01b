#pragma once
// A slope like ACADS 1(a): 10 m high at 2H:1V from the toe at x 20 to the crest at x 40, one
// dry soil (c' 0.306 t/m², φ' 19.6°, γ 2.04 t/m³) on a firm base 10 m under the toe, in metres
// and t/m³. A grid of centres over the slope with the given counts, 10 radii per centre,
// 50 slices, simplified Bishop.
#include "esempio_fredlund.h"
#include "model/progetto.h"

namespace vardo {

inline Progetto PendioAcads(int16_t colonne = 35, int16_t righe = 30) {
  Progetto p;
  p.UnitaLunghezze = 11;
  p.UnitaPesi = 5;
  p.UnitaPressioni = 20;
  p.UnitaForze = 18;
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = 1;
  ms.TipoRicerca = 0;
  ms.MetodoCalcolo = 2;
  ms.NumeroConci = 50;
  ms.NumeroRaggi = 10;
  ms.SceltaAngoloAttrito = 1;
  ms.ProfonditaBedrock = 10.0f;
  ms.IntervalliColoriAutomatici = kVero;

  RecordLineaSezione profilo;
  profilo.Vertici = {{}, {0, 0, kFalso}, {20, 0, kFalso}, {40, 10, kFalso}, {70, 10, kFalso}};
  profilo.NumeroVertici = 4;
  ms.LineeSezione = {profilo};
  ms.ProfiloTerreno = profilo.Vertici;
  RecordPoligonoStrato suolo;
  suolo.Punti = {{}, {0, 0}, {20, 0}, {40, 10}, {70, 10}, {70, -10}, {0, -10}};
  suolo.NumeroVertici = 6;
  ms.PoligoniStrati = {{}, suolo};

  DatiMaglia& g = ms.DatiMaglia;
  g.MagliaXMin = 15.0f;
  g.MagliaXMax = 40.0f;
  g.MagliaYMin = 14.0f;
  g.MagliaYMax = 40.0f;
  g.MagliaNumX = colonne;
  g.MagliaNumY = righe;

  p.StratiTerreno.resize(2);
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
