// The slope model reads the layer strengths that a reinforced-earth design run stores.
#include <gtest/gtest.h>

#include "engine/modello_analisi.h"
#include "model/porta_utente.h"
#include "reinforced/spinta_tr.h"

namespace vardo {
namespace {

// One strip layer 4 m long, 1.5 m below the top of a 3 m wall; checked in internal units.
StatoMotoreTR StatoCalcolato() {
  // Slot 0 of each list is filler, so real data starts at index 1: the profile runs from (0, 0) to
  // (0, 3) and there is a single layer. The lists must stay equally long.
  StatoMotoreTR s;
  s.AttritoTerreniTR[1] = 30;
  s.PesoTerreniTR[1] = 2;
  s.ProfiloTR = {PointTR{}, PointTR{0, 0}, PointTR{0, 3}};
  s.ProfonditaRinforziTR = {0, 1.5f};
  s.PosizioneRinforziTR = {PointTR{}, PointTR{0, 1.5f}};
  s.InterasseRinforziTR = {0, 1};
  s.LarghezzaRinforziTR = {0, 0.05f};
  s.LunghezzaRinforziTR = {0, 4};
  s.SpessoreRinforziTR = {0, 0.004f};
  s.TipoRinforziTR = {0, 0};
  // With spacing 1, the 6 expected below equals 30000 × 0.05 × 0.004, this strength times the
  // strip's width and thickness.
  s.ResistenzaRinforziTR = {0, 30000};
  CalcolaSpinta(s, 1, 0);
  return s;
}

// Makes a round trip: the engine results are stored in the display units of u, then read back
// through factors taken from the same u, so the returned layer should not depend on u.
RecordLivelloRinforzoModello LivelloNelModello(const UnitaVisualizzazione& u) {
  Progetto p;
  ReinforcedEarthTypology tipo;
  tipo.Rinforzi.assign(2, LayerTR{});
  tipo.Combinazioni.assign(2, CombinationTR{});
  p.TerreRinforzate.push_back(tipo);
  SalvaRisultatiSpinta(p, StatoCalcolato(), u, 1, 1);
  // The design run makes the governing combination's layers the typology's own.
  p.TerreRinforzate[1].Rinforzi = p.TerreRinforzate[1].Combinazioni[1].Rinforzi;
  // The block points to typology 1, the one filled above.
  RecordOperaTerraRinforzata blocco;
  blocco.IndiceTipologia = 1;
  blocco.Attiva = kVero;
  p.OpereTerraRinforzata = {{}, blocco};
  ModelloAnalisi m;
  PreparaTerreRinforzate(p, FattoriDaUnita(u), m);
  return m.TerreRinforzateModello.at(1).Livelli.at(1);
}

TEST(PreparaTerreRinforzate, EqualStrengthsInEveryUnit) {
  UnitaVisualizzazione tonnellate;
  tonnellate.FattoreLunghezze = 1.0f;
  tonnellate.FattorePesi = 1.0f;
  tonnellate.FattorePressioni = 1.0f;
  tonnellate.FattoreForze = 1.0f;
  UnitaVisualizzazione kN;
  // A display length is the internal one over this factor, so the 4 m strip is stored as 400.
  kN.FattoreLunghezze = 0.01f;
  kN.FattorePesi = 0.10197f;
  kN.FattorePressioni = 0.10197f;
  kN.FattoreForze = 0.10197f;
  const RecordLivelloRinforzoModello a = LivelloNelModello(tonnellate);
  const RecordLivelloRinforzoModello b = LivelloNelModello(kN);
  const StatoMotoreTR s = StatoCalcolato();
  EXPECT_GT(a.ResistenzaUnitaria, 0.0f);
  EXPECT_FLOAT_EQ(a.ResistenzaUnitaria, s.ResistenzaSfilamentoTR[1]);
  EXPECT_FLOAT_EQ(b.ResistenzaUnitaria, a.ResistenzaUnitaria);
  EXPECT_FLOAT_EQ(a.ResistenzaMassima, 6.0f);
  EXPECT_FLOAT_EQ(b.ResistenzaMassima, a.ResistenzaMassima);
  EXPECT_NEAR(b.Lunghezza, a.Lunghezza, 1e-4);
}

}  // namespace
}  // namespace vardo
