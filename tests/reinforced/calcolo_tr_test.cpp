/*
 * Runs the whole calculation on a sample block wall with two combinations and checks what it
 * writes back into the project. The steps come in a table of functions, so a test can replace one
 * to record calls, set chosen results or throw. A first pass computes thrusts and layers for each
 * combination, then a callback runs, then a second pass checks the reinforced mass. Prepara must
 * run before Calcola, since it builds the typology at index 1; s and stato carry over from one run
 * to the next.
 */
#include "reinforced/calcolo_tr.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_tr.h"
#include "model/archivio_rinforzi.h"
#include "reinforced/combinazioni_tr.h"
#include "reinforced/spinta_tr.h"

namespace vardo {
namespace {

class ReinforcedEarthCalculation : public test::ConTestiTR {
 protected:
  static ReinforcedEarthTypology Muro(const UnitaVisualizzazione& u) {
    ReinforcedEarthTypology t;
    test::MuroABlocchiTR(t, u);
    return t;
  }

  // Rebuilds the archive and the typologies, dropping earlier results and changes, with the wall
  // at index 1 behind a placeholder. It leaves s and stato alone, so a test that needs a known
  // stato sets it itself.
  void Prepara(const UnitaVisualizzazione& unita = test::UnitaMetri()) {
    u = unita;
    p.ArchivioRinforzi = ProdottiRinforzoPredefiniti();
    p.TerreRinforzate = {ReinforcedEarthTypology{}, Muro(u)};
  }
  ReinforcedEarthTypology& Tip() { return p.TerreRinforzate[1]; }
  EsitoCalcoloTR Calcola(const RoutineCalcoloTR& r = RoutineMotoreTR(),
                         const std::function<void()>& dopo = {}) {
    return CalcoloTerraRinforzata(p, s, u, 1, "CD", 0, stato, dopo, r);
  }

  Progetto p;
  StatoMotoreTR s;
  UnitaVisualizzazione u;
  // X is neither C, written on completion, nor I, written when results are undone, so an untouched
  // state can be recognised.
  std::string stato = "X";
};

TEST_F(ReinforcedEarthCalculation, OrderOfTheCallsWithTwoCombinations) {
  Prepara();
  std::vector<std::string> chiamate;
  RoutineCalcoloTR r = RoutineMotoreTR();
  // The wrappers call the real steps through this second table: going through r would call the
  // wrapper itself again, without end.
  const RoutineCalcoloTR vere = RoutineMotoreTR();
  r.ControllaGeometria = [&](const Progetto& a, StatoMotoreTR& b, const UnitaVisualizzazione& c,
                             int16_t t, Flag& e) {
    chiamate.push_back("G");
    vere.ControllaGeometria(a, b, c, t, e);
  };
  r.ImpostaCombinazione = [&](const Progetto& a, StatoMotoreTR& b, const UnitaVisualizzazione& c,
                              int16_t t, int16_t k) {
    chiamate.push_back("I" + std::to_string(k));
    vere.ImpostaCombinazione(a, b, c, t, k);
  };
  r.CalcolaSpinta = [&](StatoMotoreTR& b, int16_t tipo, int16_t angolo) {
    chiamate.push_back("S");
    vere.CalcolaSpinta(b, tipo, angolo);
  };
  r.SalvaRisultatiSpinta = [&](Progetto& a, const StatoMotoreTR& b, const UnitaVisualizzazione& c,
                               int16_t t, int16_t k) {
    chiamate.push_back("R" + std::to_string(k));
    vere.SalvaRisultatiSpinta(a, b, c, t, k);
  };
  r.VerificaCombinazione = [&](Progetto& a, StatoMotoreTR& b, const UnitaVisualizzazione& c,
                               int16_t t, int16_t k) {
    chiamate.push_back("V" + std::to_string(k));
    vere.VerificaCombinazione(a, b, c, t, k);
  };
  r.VerificaMassaRinforzata = [&](StatoMotoreTR& b, float larghezza) {
    chiamate.push_back("M");
    vere.VerificaMassaRinforzata(b, larghezza);
  };
  r.SalvaRisultatiVerifiche = [&](Progetto& a, const StatoMotoreTR& b,
                                  const UnitaVisualizzazione& c, int16_t t, int16_t k) {
    chiamate.push_back("W" + std::to_string(k));
    vere.SalvaRisultatiVerifiche(a, b, c, t, k);
  };
  const EsitoCalcoloTR esito = Calcola(r, [&] { chiamate.push_back("disegno"); });
  EXPECT_EQ(esito, (EsitoCalcoloTR{true, 0, PassoCalcoloTR::Nessuno}));
  // The geometry is checked once per pass, and each combination is set up again in both, since
  // they use the one engine state in turn. The callback falls between the passes, after the last V
  // and before the second G.
  const std::vector<std::string> attese = {"G",       "I1", "S",  "R1", "V1", "I2", "S", "R2", "V2",
                                           "disegno", "G",  "I1", "M",  "W1", "I2", "M", "W2"};
  EXPECT_EQ(chiamate, attese);
  EXPECT_EQ(stato, "C");
  EXPECT_EQ(Tip().Condizione, "CD");
  for (std::size_t k = 1; k <= 2; ++k) {
    const CombinationTR& c = Tip().Combinazioni[k];
    EXPECT_GT(c.CoeffRibaltamento, 1.0f) << k;
    EXPECT_GT(c.CoeffScorrimento, 1.0f) << k;
    EXPECT_GT(c.CoeffCaricoLimite, 0.0f) << k;
    EXPECT_EQ(c.BlocchiX.size(), 3u) << k;
    EXPECT_EQ(c.Rinforzi.size(), 5u) << k;
  }
  EXPECT_TRUE(risposte.messaggi.empty());
}

// Wraps the store of the layer results so that each combination's layers carry chosen values.
RoutineCalcoloTR ConStrati(const std::function<void(int16_t, std::vector<LayerTR>&)>& modifica) {
  RoutineCalcoloTR r = RoutineMotoreTR();
  r.SalvaRisultatiSpinta = [modifica](Progetto& a, const StatoMotoreTR& b,
                                      const UnitaVisualizzazione& c, int16_t t, int16_t k) {
    // The real store comes first because it fills Rinforzi; in the other order it would overwrite
    // the chosen values.
    SalvaRisultatiSpinta(a, b, c, t, k);
    modifica(k, a.TerreRinforzate[static_cast<std::size_t>(t)]
                    .Combinazioni[static_cast<std::size_t>(k)]
                    .Rinforzi);
  };
  return r;
}

TEST_F(ReinforcedEarthCalculation, DesignEnvelopeTakesTheLongestAndTheFirstOnATie) {
  Prepara();
  const EsitoCalcoloTR esito = Calcola(ConStrati([](int16_t k, std::vector<LayerTR>& l) {
    // Lrip tells which combination a layer was taken from, 10 or 20. Layer 1 ties at 7 and keeps
    // combination 1; layer 2 has 7 and then 8, so combination 2 wins; -100 marks a length with no
    // result.
    for (LayerTR& x : l) x.Lrip = 10.0f * k;
    l[1].Lt = 7;
    l[2].Lt = k == 2 ? 8.0f : 7.0f;
    l[3].Lt = -100;
  }));
  ASSERT_TRUE(esito.Completato);
  EXPECT_EQ(Tip().Rinforzi[1].Lrip, 10.0f);
  EXPECT_EQ(Tip().Rinforzi[1].Lt, 7.0f);
  EXPECT_EQ(Tip().Rinforzi[2].Lrip, 20.0f);
  // No combination above -100: the wall's layer stays as it was.
  EXPECT_EQ(Tip().Rinforzi[3].Lrip, 0.0f);
  EXPECT_EQ(Tip().Rinforzi[3].Lt, 4.0f);
}

TEST_F(ReinforcedEarthCalculation, CheckEnvelopeIsGovernedByTheLowestFactor) {
  Prepara();
  Tip().TipoCalcolo = 1;
  const EsitoCalcoloTR esito = Calcola(ConStrati([](int16_t k, std::vector<LayerTR>& l) {
    for (LayerTR& x : l) x.Lrip = 10.0f * k;
    // Layer 1 has its lowest factors, 1.5 and 2, in combination 2. In layer 2 the -100 values mean
    // not computed and must not count as minimums: 1.2 from combination 1 is below 1.6 from
    // combination 2, so combination 1 supplies Lrip, while FsSfilamento still comes from
    // combination 2.
    l[1].FsSfilamento = k == 1 ? 3.0f : 1.5f;
    l[1].FsRottura = k == 1 ? 4.0f : 2.0f;
    l[2].FsSfilamento = k == 1 ? -100.0f : 1.6f;
    l[2].FsRottura = k == 1 ? 1.2f : -100.0f;
  }));
  ASSERT_TRUE(esito.Completato);
  EXPECT_EQ(Tip().Rinforzi[1].Lrip, 20.0f);
  EXPECT_EQ(Tip().Rinforzi[1].FsSfilamento, 1.5f);
  EXPECT_EQ(Tip().Rinforzi[1].FsRottura, 2.0f);
  // Each factor the smallest over the combinations that computed it.
  EXPECT_EQ(Tip().Rinforzi[2].Lrip, 10.0f);
  EXPECT_EQ(Tip().Rinforzi[2].FsSfilamento, 1.6f);
  EXPECT_EQ(Tip().Rinforzi[2].FsRottura, 1.2f);
}

TEST_F(ReinforcedEarthCalculation, MissingDataStopTheCalculationWithTheStep) {
  struct Caso {
    const char* nome;
    std::function<void(ReinforcedEarthTypology&)> modifica;
    EsitoCalcoloTR esito;
    const char* stato;
  };
  // A wall without layers is still a complete calculation; the other cases stop before the first
  // combination, hence the 0, and leave stato as it was.
  const Caso casi[] = {
      {"no combinations",
       [](ReinforcedEarthTypology& t) { t.Combinazioni.resize(1); },
       {false, 0, PassoCalcoloTR::SenzaCombinazioni},
       "X"},
      {"no layers",
       [](ReinforcedEarthTypology& t) { t.Rinforzi.resize(1); },
       {true, 0, PassoCalcoloTR::Nessuno},
       "C"},
      {"no outline",
       [](ReinforcedEarthTypology& t) { t.Vertici.resize(1); },
       {false, 0, PassoCalcoloTR::Geometria},
       "X"},
      {"no height",
       [](ReinforcedEarthTypology& t) {
         // Moving every vertex down by the same amount keeps the outline's shape, so the height
         // tested depends on the wall's level and not on the distance between vertices.
         for (VertexTR& v : t.Vertici) v.Y -= 6;
       },
       {false, 0, PassoCalcoloTR::AltezzaNulla},
       "X"},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    Prepara();
    stato = "X";
    k.modifica(Tip());
    EXPECT_EQ(Calcola(), k.esito);
    EXPECT_EQ(stato, k.stato);
  }
  // The vector holds indexes 0 and 1, so typology 2 is out of range and must end as a geometry
  // failure rather than be read.
  EXPECT_EQ(CalcoloTerraRinforzata(p, s, u, 2, "CD", 0, stato),
            (EsitoCalcoloTR{false, 0, PassoCalcoloTR::Geometria}));
}

TEST_F(ReinforcedEarthCalculation, AFailedStepUndoesWhatTheCalculationHadWritten) {
  Prepara();
  ASSERT_TRUE(Calcola().Completato);
  const CombinationTR seconda = Tip().Combinazioni[2];

  RoutineCalcoloTR r = RoutineMotoreTR();
  int chiamate = 0;
  r.CalcolaSpinta = [&](StatoMotoreTR& b, int16_t tipo, int16_t angolo) {
    // There is one thrust per combination, so the second call fails after combination 1 has been
    // stored and before combination 2 has.
    if (++chiamate == 2) throw std::runtime_error("thrust");
    CalcolaSpinta(b, tipo, angolo);
  };
  EXPECT_EQ(Calcola(r), (EsitoCalcoloTR{false, 2, PassoCalcoloTR::CalcolaSpinta}));
  EXPECT_EQ(stato, "I");
  const CombinationTR& prima = Tip().Combinazioni[1];
  // Undoing means clearing: coefficients go to -100 and vectors to element 0 alone, and the
  // earlier run's results are not restored. Combination 2 was not written this time, so it keeps
  // its own.
  EXPECT_EQ(prima.CoeffScorrimento, -100.0f);
  EXPECT_EQ(prima.CoeffRibaltamento, -100.0f);
  EXPECT_EQ(prima.CoeffCaricoLimite, -100.0f);
  EXPECT_EQ(prima.Rinforzi.size(), 1u);
  EXPECT_EQ(prima.BlocchiX.size(), 1u);
  EXPECT_EQ(Tip().Combinazioni[2], seconda);

  // A failure in the second pass: every combination has been written by the first.
  r = RoutineMotoreTR();
  r.VerificaMassaRinforzata = [](StatoMotoreTR&, float) { throw std::runtime_error("mass"); };
  stato = "C";
  EXPECT_EQ(Calcola(r), (EsitoCalcoloTR{false, 1, PassoCalcoloTR::VerificaMassa}));
  EXPECT_EQ(stato, "I");
  for (std::size_t k = 1; k <= 2; ++k)
    EXPECT_EQ(Tip().Combinazioni[k].CoeffRibaltamento, -100.0f) << k;
}

TEST_F(ReinforcedEarthCalculation, OtherUnitsGiveTheSameResultsConverted) {
  Prepara();
  ASSERT_TRUE(Calcola().Completato);
  const ReinforcedEarthTypology metri = Tip();
  UnitaVisualizzazione kN = test::UnitaMetri();
  kN.FattorePesi = kN.FattorePressioni = kN.FattoreForze = 0.10197f;
  UnitaVisualizzazione cm;
  cm.FattoreLunghezze = 0.01f;
  cm.FattorePesi = cm.FattorePressioni = cm.FattoreForze = 0.001f;
  for (const UnitaVisualizzazione& unita : {kN, cm}) {
    SCOPED_TRACE(unita.FattoreLunghezze);
    Prepara(unita);
    ASSERT_TRUE(Calcola().Completato);
    // A factor turns a displayed value into the base one by multiplication: 600 in centimetres
    // times 0.01 is 6 metres. Results with a unit are multiplied before the comparison, and the
    // safety coefficients are compared directly.
    const float fl = unita.FattoreLunghezze, ff = unita.FattoreForze, fp = unita.FattorePressioni;
    const ReinforcedEarthTypology& t = Tip();
    for (std::size_t k = 1; k <= 2; ++k) {
      SCOPED_TRACE(k);
      const CombinationTR& a = metri.Combinazioni[k];
      const CombinationTR& b = t.Combinazioni[k];
      EXPECT_NEAR(b.CoeffRibaltamento, a.CoeffRibaltamento, 0.0101);
      EXPECT_NEAR(b.CoeffScorrimento, a.CoeffScorrimento, 0.0101);
      EXPECT_NEAR(b.CoeffCaricoLimite, a.CoeffCaricoLimite, 0.0101);
      EXPECT_NEAR(b.MomentoRibaltante * ff, a.MomentoRibaltante, 1e-3 * a.MomentoRibaltante);
      EXPECT_NEAR(b.ValoriVerifica[12] * ff, a.ValoriVerifica[12], 1e-3 * a.ValoriVerifica[12]);
      EXPECT_NEAR(b.PressioniContatto.Valore(1, 2) * fp, a.PressioniContatto.Valore(1, 2),
                  1e-3 * a.PressioniContatto.Valore(1, 2));
      ASSERT_EQ(b.BlocchiX.size(), 3u);
      for (std::size_t i = 1; i <= 2; ++i) {
        EXPECT_NEAR(b.BlocchiY[i] * fl, a.BlocchiY[i], 1e-4);
        EXPECT_NEAR(b.BlocchiFsRibaltamento[i], a.BlocchiFsRibaltamento[i],
                    1e-3 * a.BlocchiFsRibaltamento[i]);
        // No force factor here: the block thrusts come out the same in the three unit systems,
        // while MomentoRibaltante follows the display unit.
        EXPECT_NEAR(b.BlocchiSpinta[i], a.BlocchiSpinta[i], 1e-3 * a.BlocchiSpinta[i]);
      }
      EXPECT_NEAR(b.BlocchiFondazione[4], a.BlocchiFondazione[4], 0.0101);
    }
    for (std::size_t j = 1; j <= 4; ++j)
      EXPECT_NEAR(t.Rinforzi[j].Lt * fl, metri.Rinforzi[j].Lt, 1e-3) << j;
  }
  // Keeps the comparison of lengths from passing on zeros or on -100 alone: layer 4 at least has a
  // real length.
  EXPECT_GT(metri.Rinforzi[4].Lt, 0.0f);
}

}  // namespace
}  // namespace vardo
