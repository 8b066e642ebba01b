#pragma once
// A slope of the benchmarks' own: 10 m high at 2H:1V from the toe at x 20 to the crest at x 40,
// two strata parted at y 4 and a water table from 2 m under the toe to 4 m under the crest, on a
// firm base 10 m under the toe, in metres and t/m³. A grid of centres over the slope with the
// given counts, 10 radii per centre, 50 slices, simplified Bishop.
#include "esempio_fredlund.h"
#include "model/progetto.h"

namespace vardo {

inline Progetto PendioDueAUno(int16_t colonne = 35, int16_t righe = 30) {
  Progetto p;
  p.UnitaLunghezze = 11;
  p.UnitaPesi = 5;
  p.UnitaPressioni = 20;
  p.UnitaForze = 18;
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiCircolari;
  ms.TipoRicerca = kRicercaMaglia;
  ms.MetodoCalcolo = kMetodoBishop;
  ms.NumeroConci = 50;
  ms.NumeroRaggi = 10;
  ms.SceltaAngoloAttrito = 1;
  ms.ProfonditaBedrock = 10.0f;
  ms.IntervalliColoriAutomatici = kVero;

  RecordLineaSezione profilo;
  profilo.Vertici = {{}, {0, 0, kFalso}, {20, 0, kFalso}, {40, 10, kFalso}, {70, 10, kFalso}};
  profilo.NumeroVertici = 4;
  RecordLineaSezione confine;
  confine.Vertici = {{}, {28, 4, kFalso}, {70, 4, kFalso}};
  confine.NumeroVertici = 2;
  ms.LineeSezione = {profilo, confine};
  ms.ProfiloTerreno = profilo.Vertici;
  RecordPoligonoStrato alto, basso;
  alto.Punti = {{}, {28, 4}, {40, 10}, {70, 10}, {70, 4}};
  alto.NumeroVertici = 4;
  basso.Punti = {{}, {0, 0}, {20, 0}, {28, 4}, {70, 4}, {70, -10}, {0, -10}};
  basso.NumeroVertici = 6;
  ms.PoligoniStrati = {{}, alto, basso};

  RecordFalda falda;
  falda.Vertici = {{}, {0, -2, kFalso}, {20, -2, kFalso}, {40, 6, kFalso}, {70, 6, kFalso}};
  falda.NumeroVertici = 4;
  p.Falde = {{}, falda};
  p.FaldaAttiva = 1;

  DatiMaglia& g = ms.DatiMaglia;
  g.MagliaXMin = 15.0f;
  g.MagliaXMax = 40.0f;
  g.MagliaYMin = 14.0f;
  g.MagliaYMax = 40.0f;
  g.MagliaNumX = colonne;
  g.MagliaNumY = righe;

  p.StratiTerreno.resize(3);
  p.TestiStrati.resize(3);
  auto strato = [&](int k, const char* nome, float gamma, float saturo, float c, float phi) {
    RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(k)];
    s.Descrizione = nome;
    s.Attivo = kVero;
    s.PesoUnita = gamma;
    s.PesoSaturo = saturo;
    s.Coesione = c;
    s.AngoloAttrito = phi;
    s.AngoloPicco = phi;
    s.AngoloResiduo = phi;
  };
  strato(1, "silty sand", 1.8f, 1.95f, 0.5f, 28.0f);
  strato(2, "stiff clay", 1.9f, 2.0f, 1.5f, 22.0f);

  FattoriUnitari(p);
  return p;
}

// The same section without its water table.
inline Progetto PendioAsciutto(Progetto p) {
  p.Falde = {{}};
  p.FaldaAttiva = 0;
  return p;
}

// The same section with the water table standing over the toe, free water on the lower face.
inline Progetto PendioAcquaSulPiede(Progetto p) {
  p.Falde[1].Vertici = {{}, {0, 3, kFalso}, {20, 3, kFalso}, {40, 8, kFalso}, {70, 8, kFalso}};
  return p;
}

}  // namespace vardo
