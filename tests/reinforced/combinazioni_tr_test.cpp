/*
 * Checks how load combinations are built, kept in step with the typology's loads, and turned into
 * design values for the calculation. CombinazioniDefault creates a standard's set,
 * ApplicaSovraccarichi rebuilds its load actions when the loads change, and ImpostaCombinazione
 * reads one combination of one typology, converts units, applies the factors and stores the
 * results in the engine state. Combinations, actions, loads and partial factors count from 1, so
 * expected arrays starting at 0 are read one place lower. The engine state can be reused between
 * calls, so nothing from an earlier combination may remain in it.
 */
#include "reinforced/combinazioni_tr.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_tr.h"

namespace vardo {
namespace {

using test::ConTestiTR;

// Load names start at index 1; the empty first entry is a placeholder and produces no action.
const std::vector<std::string> kNomiABC = {"", "A", "B", "C"};

// Lists the codes in order from element 1. A combination with no elements, or with the placeholder
// alone, gives an empty list.
std::vector<std::string> Codici(const CombinationTR& c) {
  std::vector<std::string> v;
  for (std::size_t i = 1; i < c.Azioni.size(); ++i) v.push_back(c.Azioni[i].Codice);
  return v;
}

// Picks the factors of load actions alone, recognised by codes such as "1CD", so the result has
// one entry per load whatever other actions stand around them.
std::vector<float> FattoriCarichi(const CombinationTR& c) {
  std::vector<float> v;
  for (std::size_t i = 1; i < c.Azioni.size(); ++i)
    if (CodiceCarico(c.Azioni[i].Codice)) v.push_back(c.Azioni[i].Coefficiente);
  return v;
}

// ---- default sets --------------------------------------------------------------------

struct AttesaCombinazione {
  std::string coda;  // name after the text of 2117
  int32_t colore;
  std::array<float, 6> azioni;        // PPM, STE, SPF, SSX, SSY, each load
  std::array<float, 8> coefficienti;  // the partial factors in Coefficienti[1] to [8]
};

struct CasoSet {
  int16_t codice;
  std::vector<AttesaCombinazione> combinazioni;
};

class CombinazioniDefaultTest : public ConTestiTR {};

TEST_F(CombinazioniDefaultTest,
       EveryStandardGivesItsSetWithTheLoadActionsAfterTheFiveStandardOnes) {
  const std::string sisma = TestoLingua(kTestoSisma, "Sisma");
  const std::array<float, 8> uno = {1, 1, 1, 1, 1, 1, 1, 1};
  // The 1.25 values reduce the tangent of the friction angle and the drained cohesion, and 1.4 the
  // undrained cohesion, as the design value tests below show.
  const std::array<float, 8> m2 = {1.25f, 1.25f, 1.4f, 1, 1, 1, 1, 1};
  const std::vector<AttesaCombinazione> approccio = {
      {" 1 (A1+M1)", 255, {1.0f, 1.3f, 1.3f, 0, 0, 1.5f}, uno},
      {" 2 (A2+M2)", 0xFF0000, {1.0f, 1.0f, 1.0f, 0, 0, 1.3f}, m2},
      {" 3 (EQU+M2)", 0xFF0000, {0.9f, 1.1f, 1.1f, 0, 0, 1.5f}, m2},
      {" 4 (" + sisma + ")", 0xFF0000, {1, 1, 1, 1, 1, 1}, uno}};
  std::vector<CasoSet> casi = {
      {0, {{" 1", 255, {1, 1, 1, 1, 1, 1}, uno}}},
      {6,
       {{" 1 (A1+M1+R2)", 255, {1.0f, 1.35f, 1.35f, 0, 0, 1.0f}, {1, 1, 1, 1, 1, 1.4f, 1.1f, 1.4f}},
        {" 2 (EQU+M2+R2)",
         0xFF0000,
         {0.9f, 1.1f, 1.1f, 0, 0, 1.0f},
         {1.25f, 1.25f, 1.4f, 1, 1, 1.4f, 1.1f, 1.4f}},
        {" 3 (A1+M1+" + sisma + ")", 0xFF0000, {1, 1, 1, 0, 0, 1}, uno},
        {" 4 (EQU+M2+" + sisma + ")", 0xFF0000, {1, 1, 1, 1, 1, 1}, m2}}}};
  // Codes 1 to 5 share the same four combinations; 0 and 6 have sets of their own.
  for (int16_t codice = 1; codice <= 5; ++codice) casi.push_back({codice, approccio});

  const std::vector<std::string> codiciAttesi = {"PPM", "STE", "SPF", "SSX",
                                                 "SSY", "1CD", "2CD", "3CD"};
  const std::vector<std::string> descrizioniAttese = {TestoLingua(2099, ""),
                                                      TestoLingua(2100, ""),
                                                      TestoLingua(2101, ""),
                                                      TestoLingua(2102, ""),
                                                      TestoLingua(2103, ""),
                                                      "A",
                                                      "B",
                                                      "C"};
  for (const CasoSet& caso : casi) {
    SCOPED_TRACE("standard " + std::to_string(caso.codice));
    // Seven elements are more than any set here needs: the largest result has five, element 0 and
    // four combinations. Leftovers would therefore show in the size check.
    std::vector<CombinationTR> lista(7);  // a longer previous list is discarded
    lista[2].Nome = "old";
    CombinazioniDefault(caso.codice, lista, kNomiABC);
    // Must stop on a mismatch, because the size bounds the index into the expected combinations
    // below.
    ASSERT_EQ(lista.size(), caso.combinazioni.size() + 1);
    for (std::size_t c = 1; c < lista.size(); ++c) {
      SCOPED_TRACE("combination " + std::to_string(c));
      const AttesaCombinazione& a = caso.combinazioni[c - 1];
      const CombinationTR& comb = lista[c];
      EXPECT_EQ(comb.Nome, TestoLingua(2117, "") + a.coda);
      EXPECT_EQ(comb.Colore, a.colore);
      EXPECT_EQ(Codici(comb), codiciAttesi);
      // Element 0, five standard actions and three loads.
      ASSERT_EQ(comb.Azioni.size(), 9u);
      for (std::size_t i = 1; i <= 8; ++i) {
        EXPECT_EQ(comb.Azioni[i].Descrizione, descrizioniAttese[i - 1]);
        // Every load shares the sixth expected value: for i = 7, the smaller of 7 and 6 less 1
        // gives index 5.
        EXPECT_FLOAT_EQ(comb.Azioni[i].Coefficiente, a.azioni[std::min<std::size_t>(i, 6) - 1]);
        EXPECT_FLOAT_EQ(comb.Coefficienti[i], a.coefficienti[i - 1]);
      }
    }
  }
}

TEST_F(CombinazioniDefaultTest, TheStandardTextsHaveWordsInBothLanguages) {
  for (const char* lingua : {"EN", "IT"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    // The empty fallback makes an id without words in the loaded language fail the comparison.
    for (int32_t id : {1091, 2083, 2099, 2100, 2101, 2102, 2103, 2117, 2150, 91400, 91401, 91402,
                       91403, 91404, 91405, 91406, 91410})
      EXPECT_NE(TestoLingua(id, ""), "") << lingua << " " << id;
  }
}

// ---- load actions --------------------------------------------------------------------

TEST(ApplicaSovraccarichi, ReapplyingKeepsFactorsAndNewOrRenamedLoadsTakeTheFactorOfTheLoadBefore) {
  // Two factors are changed by hand so that a kept value can be told from the set's own 1.3, which
  // C still has.
  std::vector<CombinationTR> lista;
  CombinazioniDefault(1, lista, kNomiABC);
  lista[2].Azioni[6].Coefficiente = 2.0f;  // A
  lista[2].Azioni[7].Coefficiente = 7.0f;  // B

  // With the same names each action finds its old factor again, so the call can be repeated
  // without losing edits.
  ApplicaSovraccarichi(kNomiABC, lista);
  EXPECT_EQ(FattoriCarichi(lista[1]), (std::vector<float>{1.5f, 1.5f, 1.5f}));
  EXPECT_EQ(FattoriCarichi(lista[2]), (std::vector<float>{2.0f, 7.0f, 1.3f}));

  // B renamed X, D added at the end.
  ApplicaSovraccarichi({"", "A", "X", "C", "D"}, lista);
  EXPECT_EQ(Codici(lista[2]), (std::vector<std::string>{"PPM", "STE", "SPF", "SSX", "SSY", "1CD",
                                                        "2CD", "3CD", "4CD"}));
  EXPECT_EQ(lista[2].Azioni[7].Descrizione, "X");
  // Factors follow the load name, not the position. A keeps 2.0; X is unknown, so it takes A's 2.0
  // and not the 7.0 that stood in its place; C keeps 1.3 and the new D takes it from C.
  EXPECT_EQ(FattoriCarichi(lista[2]), (std::vector<float>{2.0f, 2.0f, 1.3f, 1.3f}));
  EXPECT_EQ(FattoriCarichi(lista[4]), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(ApplicaSovraccarichi, NoNamesRemovesEveryLoadActionAndKeepsTheOthersInOrder) {
  std::vector<CombinationTR> lista;
  CombinazioniDefault(6, lista, kNomiABC);
  // "SSPL" is not a load code, so it has to survive the removal. It is added to combination 1
  // alone and stands after the three loads until they are removed.
  AggiungiAzione(1, "SSPL", lista, "other", 0.5f);
  ApplicaSovraccarichi({""}, lista);
  EXPECT_EQ(Codici(lista[1]),
            (std::vector<std::string>{"PPM", "STE", "SPF", "SSX", "SSY", "SSPL"}));
  for (std::size_t c = 2; c < lista.size(); ++c)
    EXPECT_EQ(Codici(lista[c]), (std::vector<std::string>{"PPM", "STE", "SPF", "SSX", "SSY"}));

  // With names again, the rebuilt load actions follow the others.
  ApplicaSovraccarichi({"", "A"}, lista);
  EXPECT_EQ(Codici(lista[1]),
            (std::vector<std::string>{"PPM", "STE", "SPF", "SSX", "SSY", "SSPL", "1CD"}));
}

TEST(ApplicaSovraccarichi, LoadsAddedWhereNoCombinationHadLoadActionsActUnfactored) {
  std::vector<CombinationTR> lista;
  // The set is made without loads, so no earlier factor exists to hand on. New loads then get 1.0,
  // not the 1.5 or 1.3 that this standard gives when created with loads.
  CombinazioniDefault(1, lista, {""});
  ApplicaSovraccarichi({"", "A", "B"}, lista);
  for (std::size_t c = 1; c < lista.size(); ++c)
    EXPECT_EQ(FattoriCarichi(lista[c]), (std::vector<float>{1.0f, 1.0f})) << c;
}

TEST(ApplicaSovraccarichi, ACombinationWithoutLoadActionsTakesTheFactorsOfTheLastOneThatHad) {
  std::vector<CombinationTR> lista;
  CombinazioniDefault(1, lista, {"", "A", "B"});
  lista[1].Azioni[6].Coefficiente = 2.0f;
  lista[1].Azioni[7].Coefficiente = 3.0f;
  // Combination 2 loses both of its load actions, while 1 and 3 keep theirs.
  RimuoviAzione(2, "1CD", lista);
  RimuoviAzione(2, "2CD", lista);
  ApplicaSovraccarichi({"", "A", "B"}, lista);
  // The factors 2.0 and 3.0 come from combination 1, the last one before it that had load actions.
  // Combination 3 uses its own 1.5 again, so borrowed values do not spread further.
  EXPECT_EQ(FattoriCarichi(lista[2]), (std::vector<float>{2.0f, 3.0f}));
  EXPECT_EQ(FattoriCarichi(lista[3]), (std::vector<float>{1.5f, 1.5f}));
}

// A zero result can mean that nothing was removed: the code is absent, or the combination number
// is 0 or past the list. In those cases the list must stay as it was.
TEST(RimuoviAzione, ReturnsTheFactorOfTheFirstMatchOrZeroWithoutChange) {
  struct Caso {
    const char* nome;
    int16_t c;
    std::string codice;
    float atteso;
    std::vector<std::string> restano;
  };
  const std::vector<Caso> casi = {
      {"the only action", 1, "STE", 1.3f, {}},
      {"a code no action has", 1, "PPM", 0.0f, {"STE"}},
      {"combination 0", 0, "STE", 0.0f, {"STE"}},
      {"a combination past the list", 2, "STE", 0.0f, {"STE"}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    std::vector<CombinationTR> lista(2);
    // The new combination has no elements at all, so adding the first action must also create
    // element 0 for "STE" to land at index 1.
    AggiungiAzione(1, "STE", lista, "thrust", 1.3f);
    EXPECT_FLOAT_EQ(RimuoviAzione(caso.c, caso.codice, lista), caso.atteso);
    EXPECT_EQ(Codici(lista[1]), caso.restano);
    EXPECT_TRUE(lista[0].Azioni.empty());
  }
}

// ---- design values -------------------------------------------------------------------

// A typology in display units: the three soils, blocks and two loads " A " (named with blanks)
// and "B" (stored factor 0.7), with the code-1 set whose load actions name "A " and "Z".
ReinforcedEarthTypology TipologiaFattori() {
  ReinforcedEarthTypology t;
  t.InclinazionePendio = 12;
  // The values are distinct so that each can be traced: the last one, 0.8, arrives as the pullout
  // coefficient, and the backfill's 20 as DeltaTR.
  t.TerrenoRinforzato = {"fill", 19.0f, 0, 30.0f, 5.0f, 0, 24.0f, 0, 0.8f};
  t.TerrenoRiempimento = {"backfill", 18.0f, 0, 28.0f, 10.0f, 0, 0, 20.0f, 0};
  t.TerrenoFondazione = {"foundation", 20.0f, 0, 32.0f, 25.0f, 0, 0, 0, 0};
  t.PesoBlocco = 21.0f;
  t.ResistenzaTraBlocchi = 40.0f;
  t.Sovraccarichi.resize(3);
  // The blanks differ from those in the action name "A " on purpose, so the two match only if
  // blanks around names are ignored. Action "Z" matches no load, and load B has no action.
  t.Sovraccarichi[1].Nome = " A ";
  t.Sovraccarichi[1].Q = 10.0f;
  t.Sovraccarichi[2].Nome = "B";
  ImpostaFattoreCombinazione(t.Sovraccarichi[2], 0.7f);
  CombinazioniDefault(1, t.Combinazioni, {"", "A ", "Z"});
  return t;
}

// The partial factor divides the tangent, not the angle: 30 degrees with 1.25 gives atan(0.5774 /
// 1.25), about 24.79 degrees, where dividing the angle would give 24.
float AngoloDiProgetto(double gradi, double gammaPhi) {
  return static_cast<float>(std::atan(std::tan(gradi * M_PI / 180.0) / gammaPhi) * 180.0 / M_PI);
}

TEST(ImpostaCombinazione, CombinationTwoOfTheApproachFactorsSoilsBlocksAndLoads) {
  Progetto p;
  // A fresh project already holds element 0, so the typology added here is number 1.
  p.TerreRinforzate.push_back(TipologiaFattori());
  const UnitaVisualizzazione u = test::UnitaPiediKN();
  StatoMotoreTR s;
  ImpostaCombinazione(p, s, u, 1, 2);

  EXPECT_EQ(s.InclinazioneTerrapienoTR, 12);
  EXPECT_FLOAT_EQ(s.FattorePPM, 1.0f);
  EXPECT_FLOAT_EQ(s.FattoreSTE, 1.0f);
  EXPECT_FLOAT_EQ(s.FattoreSSX, 0.0f);
  EXPECT_FLOAT_EQ(s.GammaRCapacitaPortanteTR, 1.0f);
  const std::array<float, 4> peso = {0, 19.0f, 18.0f, 20.0f};
  const std::array<float, 4> phi = {0, 30.0f, 28.0f, 32.0f};
  const std::array<float, 4> coesione = {0, 5.0f, 10.0f, 25.0f};
  for (std::size_t k = 1; k <= 3; ++k) {
    // Forces given in kN are stored multiplied by 0.10197, so the fill's 19 becomes about 1.937.
    // No partial factor shows here because the one for weight is 1 in this set.
    EXPECT_NEAR(s.PesoTerreniTR[k], 0.10197 * peso[k], 1e-5) << k;
    EXPECT_NEAR(s.AttritoTerreniTR[k], AngoloDiProgetto(phi[k], 1.25), 1e-4) << k;
    // Cohesion is converted and then reduced: 5 becomes 0.50985, divided by 1.25 about 0.408.
    EXPECT_NEAR(s.CoesioneTerreniTR[k], 0.10197 * coesione[k] / 1.25, 1e-5) << k;
  }
  EXPECT_NEAR(s.AttritoTerreniTR[1], 24.79, 0.01);
  // The angle is passed on without the reduction applied to the friction angles.
  EXPECT_FLOAT_EQ(s.DeltaTR, 20.0f);
  EXPECT_FLOAT_EQ(s.CoefficientePulloutTR, 0.8f);
  EXPECT_NEAR(s.PesoBlocchiTR, 0.10197 * 21.0, 1e-5);
  EXPECT_NEAR(s.ResistenzaTraBlocchiTR, 0.10197 * 40.0, 1e-5);

  ASSERT_EQ(s.SovraccarichiTR.size(), 3u);
  // The load is only converted, 10 to 1.0197; its factor is kept beside it and not multiplied in.
  EXPECT_NEAR(s.SovraccarichiTR[1].Q, 1.0197, 1e-5);
  EXPECT_FLOAT_EQ(FattoreCombinazione(s.SovraccarichiTR[1]), 1.3f);  // " A " named by "A "
  EXPECT_FLOAT_EQ(FattoreCombinazione(s.SovraccarichiTR[2]), 0.7f);  // named by no action
  // The factor is set on the engine's copy of the load, so the project's own load must still have
  // none.
  EXPECT_FLOAT_EQ(FattoreCombinazione(p.TerreRinforzate[1].Sovraccarichi[1]), 0.0f);
}

TEST(ImpostaCombinazione,
     UndrainedUsesTheUndrainedCohesionFactorAndZeroesBackfillAndFoundationAngles) {
  Progetto p;
  ReinforcedEarthTypology t = TipologiaFattori();
  // In this condition the backfill and foundation lose their friction, while the reinforced fill
  // keeps its reduced angle. The foundation cohesion is divided by 1.4 instead of 1.25, so 25
  // becomes about 17.86.
  t.Condizione = "CU";
  t.TerrenoRinforzato.Extra3 = 0.0f;
  t.PesoBlocco = 0.0f;
  p.TerreRinforzate.push_back(t);
  StatoMotoreTR s;
  ImpostaCombinazione(p, s, test::UnitaMetri(), 1, 2);
  EXPECT_NEAR(s.AttritoTerreniTR[1], AngoloDiProgetto(30.0, 1.25), 1e-4);
  EXPECT_FLOAT_EQ(s.AttritoTerreniTR[2], 0.0f);
  EXPECT_FLOAT_EQ(s.AttritoTerreniTR[3], 0.0f);
  EXPECT_NEAR(s.CoesioneTerreniTR[3], 25.0 / 1.4, 1e-5);
  // A pullout coefficient of zero is replaced by 1 and, below, a block weight of zero by 2.
  EXPECT_FLOAT_EQ(s.CoefficientePulloutTR, 1.0f);
  EXPECT_FLOAT_EQ(s.PesoBlocchiTR, 2.0f);
}

TEST(ImpostaCombinazione, FactorsNotPositiveCountAsOne) {
  Progetto p;
  ReinforcedEarthTypology t = TipologiaFattori();
  // Covers both zero and negative factors. Either would spoil the results, by a division by zero
  // or a changed sign, so each is replaced by 1 and the angle stays at 30.
  t.Combinazioni[2].Coefficienti = {};
  t.Combinazioni[2].Coefficienti[1] = -2.0f;
  p.TerreRinforzate.push_back(t);
  StatoMotoreTR s;
  ImpostaCombinazione(p, s, test::UnitaMetri(), 1, 2);
  EXPECT_FLOAT_EQ(s.AttritoTerreniTR[1], AngoloDiProgetto(30.0, 1.0));
  EXPECT_FLOAT_EQ(s.PesoTerreniTR[1], 19.0f);
  EXPECT_FLOAT_EQ(s.CoesioneTerreniTR[1], 5.0f);
  EXPECT_FLOAT_EQ(s.GammaRScorrimentoTR, 1.0f);
}

TEST(ImpostaCombinazione, ResultsDoNotDependOnTheOrderOfTheCombinations) {
  Progetto p;
  ReinforcedEarthTypology t = TipologiaFattori();
  // Combination 1 carries only a load action: every standard code is missing.
  t.Combinazioni[1].Azioni.resize(1);
  // Goes in after element 0, so the combination has a single load action and none of the five
  // standard ones.
  AggiungiAzione(1, "1CD", t.Combinazioni, "A", 1.5f);
  p.TerreRinforzate.push_back(t);
  const UnitaVisualizzazione u = test::UnitaMetri();

  StatoMotoreTR dopoSisma;
  ImpostaCombinazione(p, dopoSisma, u, 1, 4);  // PPM, STE, SPF, SSX, SSY all 1
  // Combination 4 gives 1 here, which is also the value used when the action is missing, so a
  // leftover could not be seen without this change.
  dopoSisma.FattorePPM = 0.9f;
  ImpostaCombinazione(p, dopoSisma, u, 1, 1);
  StatoMotoreTR solo;
  ImpostaCombinazione(p, solo, u, 1, 1);
  // Compares the whole state, so any value carried over from combination 4 would fail, not just
  // the four factors checked below.
  EXPECT_EQ(dopoSisma, solo);
  EXPECT_FLOAT_EQ(solo.FattorePPM, 1.0f);
  EXPECT_FLOAT_EQ(solo.FattoreSTE, 1.0f);
  EXPECT_FLOAT_EQ(solo.FattoreSSX, 0.0f);
  EXPECT_FLOAT_EQ(solo.FattoreSSY, 0.0f);
}

TEST(ImpostaCombinazione, TheSameLoadsInMetresAndInFeetGiveTheSameInternalLoads) {
  auto tipologia = [](float l) {
    ReinforcedEarthTypology t = TipologiaFattori();
    SurchargeTR& q = t.Sovraccarichi[1];
    // The same position is written in display units: 2 m stays 2 with l = 1 and becomes about 6.56
    // with l = 0.3048. The conversion has to undo this.
    q.X = 2.0f / l;
    q.Y = 6.0f / l;
    q.X2 = 5.0f / l;
    q.Y2 = 6.5f / l;
    q.Lx = 3.0f / l;
    q.Ly = 10.0f / l;
    return t;
  };
  Progetto metri, piedi;
  metri.TerreRinforzate.push_back(tipologia(1.0f));
  piedi.TerreRinforzate.push_back(tipologia(0.3048f));
  UnitaVisualizzazione uPiedi = test::UnitaMetri();
  // Only the length factor differs from the metric units, so Q must come out equal without any
  // scaling.
  uPiedi.FattoreLunghezze = 0.3048f;
  StatoMotoreTR sm, sp;
  ImpostaCombinazione(metri, sm, test::UnitaMetri(), 1, 1);
  ImpostaCombinazione(piedi, sp, uPiedi, 1, 1);
  const SurchargeTR& a = sm.SovraccarichiTR[1];
  const SurchargeTR& b = sp.SovraccarichiTR[1];
  for (auto [x, y] : {std::pair{a.X, b.X},
                      {a.Y, b.Y},
                      {a.X2, b.X2},
                      {a.Y2, b.Y2},
                      {a.Lx, b.Lx},
                      {a.Ly, b.Ly},
                      {a.Q, b.Q}})
    EXPECT_NEAR(x, y, 1e-5);
  // Ties the result to metres, since equality alone would also hold if both were wrong in the same
  // way.
  EXPECT_FLOAT_EQ(a.X2, 5.0f);
}

TEST(ImpostaCombinazione, AMissingTypologyOrCombinationChangesNothing) {
  Progetto p;
  p.TerreRinforzate.push_back(TipologiaFattori());
  StatoMotoreTR s;
  // A value that no call sets by itself here, so even a reset to defaults before the range check
  // would be noticed.
  s.FattorePPM = 0.25f;
  const StatoMotoreTR prima = s;
  // Index 0 is refused even though the element exists. Typology 2 and combination 5 lie one past
  // the end, since there is one typology with four combinations.
  for (auto [t, c] : {std::pair<int16_t, int16_t>{0, 1}, {2, 1}, {1, 0}, {1, 5}, {-1, -1}}) {
    ImpostaCombinazione(p, s, test::UnitaMetri(), t, c);
    EXPECT_EQ(s, prima) << t << " " << c;
  }
}

}  // namespace
}  // namespace vardo
