#pragma once
// The example project: Fredlund & Krahn (1977) case 1, a 2H:1V slope 40 ft high in one dry
// soil (c' = 600 lb/ft² = 0.6 kip/ft², φ' = 20°, γ = 120 lb/ft³) on a firm base at elevation 0,
// entered in the paper's own units and mirrored (x' = 200 - x) so that the ground rises with x.
// The published circle has centre (80, 90) and radius 80 in these coordinates. A 20 × 20 grid
// of centres over it, 10 radii per centre, 50 slices, simplified Bishop.
#include "model/progetto.h"

namespace vardo {

inline constexpr float kCentroFredlundX = 80.0f;  // ft
inline constexpr float kCentroFredlundY = 90.0f;
inline constexpr float kRaggioFredlund = 80.0f;

// Every partial factor of resistance and action at 1: the published cases are unfactored.
inline void FattoriUnitari(Progetto& p) {
  p.FattoriParziali.CoefficienteResistenza = 1.0f;
  p.FattoriParziali.FattoreTanPhi = 1.0f;
  p.FattoriParziali.FattoreCoesione = 1.0f;
  p.FattoriParziali.FattoreCoesioneNonDrenata = 1.0f;
  p.FattoriAzioni.FattorePermanentiSfavorevoli = 1.0f;
  p.FattoriAzioni.FattoreVariabiliSfavorevoli = 1.0f;
  p.FattoriAzioni.FattorePermanentiFavorevoli = 1.0f;
  p.FattoriAzioni.FattoreVariabiliFavorevoli = 1.0f;
}

inline Progetto EsempioFredlundKrahn() {
  Progetto p;
  p.UnitaLunghezze = 12;  // ft
  p.UnitaPesi = 3;        // lb/ft³
  p.UnitaPressioni = 9;   // kip/ft²
  p.UnitaForze = 17;      // kips
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiCircolari;
  ms.TipoRicerca = kRicercaMaglia;
  ms.MetodoCalcolo = kMetodoBishop;
  ms.NumeroConci = 50;
  ms.NumeroRaggi = 10;
  ms.SceltaAngoloAttrito = 1;
  ms.ProfonditaBedrock = 20.0f;  // below the toe at 20: the base at 0
  ms.IntervalliColoriAutomatici = kVero;

  RecordLineaSezione profilo;
  profilo.Vertici = {{}, {0, 20, kFalso}, {60, 20, kFalso}, {140, 60, kFalso}, {260, 60, kFalso}};
  profilo.NumeroVertici = 4;
  ms.LineeSezione = {profilo};
  ms.ProfiloTerreno = profilo.Vertici;
  RecordPoligonoStrato strato;
  strato.Punti = {{}, {0, 20}, {60, 20}, {140, 60}, {260, 60}, {260, 0}, {0, 0}};
  strato.NumeroVertici = 6;
  ms.PoligoniStrati = {{}, strato};

  DatiMaglia& g = ms.DatiMaglia;
  g.MagliaXMin = 40.0f;
  g.MagliaXMax = 120.0f;
  g.MagliaYMin = 70.0f;
  g.MagliaYMax = 150.0f;
  g.MagliaNumX = 20;
  g.MagliaNumY = 20;

  p.StratiTerreno.resize(2);
  p.TestiStrati.resize(2);
  RecordStrato& s = p.StratiTerreno[1];
  s.Descrizione = "Fredlund & Krahn case 1";
  s.Attivo = kVero;  // permeable, so a water table the user adds acts on it
  s.PesoUnita = 120.0f;
  s.PesoSaturo = 125.0f;
  s.Coesione = 0.6f;
  s.AngoloAttrito = 20.0f;
  s.AngoloPicco = 20.0f;
  s.AngoloResiduo = 20.0f;

  FattoriUnitari(p);
  return p;
}

}  // namespace vardo
