/*
 * Checks the functions behind the results page on a bare Progetto, without opening a window. Most
 * tests fill the project by hand, call one function and read back its return value, the Visibile
 * flags or ProgettoModificato. The surface, class and result lists are 1-based: element 0 is a
 * placeholder and UBound gives the last index. The recompute tests on the engine run a real
 * analysis first, since RicalcolaCerchio works on a session and on computed factors.
 */
#include "editor/sintesi_risultati.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "engine/analisi.h"
#include "engine/stato_lavoro.h"
#include "engine/superfici.h"
#include "model/array_util.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"

namespace vardo {
namespace {

// Surfaces 1..n with the given factors, centre (i, 2i), radius 3i, and their critical one.
Progetto ConSuperfici(const std::vector<float>& fs) {
  Progetto p;
  // A new project's list already holds its placeholder, so the first push_back lands at index 1
  // and index and Numero agree.
  auto& el = p.StatoSuperfici.ElencoSuperfici;
  for (std::size_t i = 0; i < fs.size(); ++i) {
    RecordSuperficie s;
    s.Numero = static_cast<int16_t>(i + 1);
    s.Xc = static_cast<float>(i + 1);
    s.Yc = 2.0f * static_cast<float>(i + 1);
    s.R = 3.0f * static_cast<float>(i + 1);
    s.Fs = fs[i];
    el.push_back(s);
  }
  IndiceSuperficieCritica(p);
  return p;
}

std::vector<int> Mostrate(const Progetto& p) {
  std::vector<int> v;
  const auto& el = p.StatoSuperfici.ElencoSuperfici;
  for (long i = 1; i <= UBound(el); ++i)
    if (el[static_cast<std::size_t>(i)].Visibile == kVero) v.push_back(static_cast<int>(i));
  return v;
}

// Replaces the whole class table, so one test can call it twice. The colour is 0x10 times the
// class number: class 6 gets 0x60, and a shifted index shows in the colour too.
void Classi(Progetto& p, const std::vector<std::pair<float, float>>& limiti) {
  auto& c = p.ModelloSezione.IntervalliColoriFs;
  c.assign(1, {});
  for (std::size_t i = 0; i < limiti.size(); ++i)
    c.push_back({limiti[i].first, limiti[i].second, static_cast<float>(0x10 * (i + 1))});
}

// ---- what the page shows ---------------------------------------------------------------------

TEST(SummaryOverview, CountsTheCriticalAndTheLargestFactorWithoutTheNoResultValue) {
  struct Caso {
    std::vector<float> fs;
    std::string critica, massima;
  };
  // The single nearest to 2.345 lies just above it, so two decimals give 2.35.
  const Caso casi[] = {
      {{1.4f, 1.2f, 2.345f}, "1.20", "2.35"},
      // The methods' no-result value is never the largest factor shown.
      {{1.4f, kFsNessunRisultato, 1.25f}, "1.25", "1.40"},
      {{kFsNessunRisultato}, "", ""},
      {{}, "", ""},
  };
  for (const Caso& c : casi) {
    const Progetto p = ConSuperfici(c.fs);
    const RiepilogoRisultati r = RiepilogoSuperfici(p);
    EXPECT_EQ(r.Superfici, static_cast<long>(c.fs.size()));
    EXPECT_EQ(r.FsCritica, c.critica);
    EXPECT_EQ(r.FsMassima, c.massima) << c.fs.size();
  }
}

TEST(SummaryOverview, AtMostSixClassOptionsCaptionedByTheirBounds) {
  Progetto p;
  Classi(p,
         {{1, 1.5f}, {1.5f, 2}, {2, 2.5f}, {2.5f, 3}, {3, 3.5f}, {3.5f, 4}, {4, 4.5f}, {4.5f, 5}});
  // Eight classes go in and the first six come out. Options count from 0 and classes from 1, so
  // o[5] is class 6, with bounds 3.5 and 4.
  const std::vector<OpzioneClasse> o = OpzioniClassi(p);
  ASSERT_EQ(o.size(), 6u);
  EXPECT_EQ(o[0].Didascalia, "1.00 - 1.50");
  EXPECT_EQ(o[5].Didascalia, "3.50 - 4.00");
  EXPECT_EQ(o[5].Colore, 0x60);
  Classi(p, {{0.9f, 1.25f}});
  ASSERT_EQ(OpzioniClassi(p).size(), 1u);
}

TEST(SummaryView, ListPositionsViewsAndTheSearchKindsThatAllowThem) {
  // Each pair is a view and its place in the list. The orders differ: view 1, the colour map,
  // stands last at position 3, which moves views 2 and 3 up to positions 1 and 2.
  const std::pair<int16_t, int> coppie[] = {{0, 0}, {2, 1}, {3, 2}, {1, 3}};
  for (auto [vista, posizione] : coppie) {
    EXPECT_EQ(PosizioneDaVista(vista), posizione);
    EXPECT_EQ(VistaDaPosizione(posizione), vista);
  }
  EXPECT_EQ(PosizioneDaVista(4), -1);
  EXPECT_EQ(VistaDaPosizione(4), -1);
  for (int16_t t = 0; t <= 9; ++t) {
    const bool attesa = t != 3 && t != 4 && t != 7 && t != 8 && t != 9;
    EXPECT_EQ(VistaScelta(t), attesa) << t;
  }
}

TEST(SummaryView, EachRoutineSetsItsViewAndSaysWhatToRebuild) {
  struct Caso {
    int posizione;
    int16_t vista;
    bool legenda;
    PulsanteIsolinee pulsante;
    bool modoLegenda, isolinee, classi;
  };
  // Positions 2 and 3 both ask for new isolines, but only 3 also asks for new classes and switches
  // on the legend and its mode.
  const Caso casi[] = {
      {0, 0, false, PulsanteIsolinee::Spento, false, false, false},
      {1, 2, false, PulsanteIsolinee::Invariato, false, false, false},
      {2, 3, false, PulsanteIsolinee::Mostrato, false, true, false},
      {3, 1, true, PulsanteIsolinee::Spento, true, true, true},
  };
  for (const Caso& c : casi) {
    Progetto p;
    // 7 is none of the expected views, so each case proves that the view was written.
    p.ModelloSezione.VistaRisultati = 7;
    const EffettoVista e = ApplicaVista(p, c.posizione);
    ASSERT_TRUE(e.Valida);
    EXPECT_EQ(p.ModelloSezione.VistaRisultati, c.vista);
    EXPECT_EQ(p.ProgettoModificato, kVero);
    EXPECT_EQ(e.LegendaVisibile, c.legenda);
    EXPECT_EQ(e.Pulsante, c.pulsante);
    EXPECT_EQ(e.ModoLegenda, c.modoLegenda);
    EXPECT_EQ(e.RicostruisciIsolinee, c.isolinee);
    EXPECT_EQ(e.RicostruisciClassi, c.classi);
  }
  Progetto p;
  p.ModelloSezione.VistaRisultati = kVistaFsNodi;
  EXPECT_FALSE(ApplicaVista(p, 9).Valida);
  EXPECT_EQ(p.ModelloSezione.VistaRisultati, 2);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
}

// ---- surfaces to draw --------------------------------------------------------------------------

TEST(SummarySurfaces, TheCountListDrawsTheLowestAndTipsTheFactorOfThatStoredSurface) {
  Progetto p =
      ConSuperfici({1.9f, 1.3f, 1.75f, 1.2f, 2.2f, 1.5f, 1.1f, 2.0f, 1.8f, 1.6f, 2.4f, 1.45f});
  p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
  // The argument is a 0-based list index, so 2 asks for three surfaces. The lowest of the twelve
  // factors are 1.1, 1.2 and 1.3, stored as surfaces 7, 4 and 2.
  const std::string suggerimento = ScegliNumeroSuperfici(p, 2);
  EXPECT_EQ(Mostrate(p), (std::vector<int>{2, 4, 7}));
  EXPECT_EQ(suggerimento, "Fs=1.750");  // stored surface 3, not the third lowest
  EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 2);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  // Index 20 asks for 21 surfaces where twelve exist: all are drawn, and the tip is empty because
  // there is no stored surface 21.
  EXPECT_EQ(ScegliNumeroSuperfici(p, 20), "");
  EXPECT_EQ(Mostrate(p).size(), 12u);
}

TEST(SummarySurfaces, OptionsSetTheModeTheLabelAndTheFlags) {
  struct Caso {
    int indice, posizione;
    int16_t modo;
    float etichetta;
    std::vector<int> mostrate;
  };
  // With the factors used below, option 1 draws critical surface 2, option 2 all four, and option
  // 3 the posizione + 1 lowest, here 1.1 and 1.2. Options 2 and 3 share mode 1, so the flags tell
  // them apart.
  const Caso casi[] = {
      {1, 0, 2, 0.0f, {2}},
      {2, 0, 1, 1.0f, {1, 2, 3, 4}},
      {3, 1, 1, 1.0f, {2, 4}},
  };
  for (const Caso& c : casi) {
    Progetto p = ConSuperfici({1.5f, 1.1f, 1.9f, 1.2f});
    ScegliSuperfici(p, c.indice, c.posizione);
    EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, c.modo) << c.indice;
    EXPECT_EQ(p.ModelloSezione.EtichettaSuperficieCritica, c.etichetta) << c.indice;
    EXPECT_EQ(Mostrate(p), c.mostrate) << c.indice;
    EXPECT_EQ(p.ProgettoModificato, kVero);
  }
}

TEST(SummarySurfaces, AClassOptionDrawsItsLowerBoundButNotItsUpperAndHidesTheLabel) {
  Progetto p = ConSuperfici({1.0f, 1.5f, 1.7f, 2.0f, 2.1f});
  Classi(p, {{1.0f, 1.5f}, {1.5f, 2.0f}, {2.0f, 2.5f}});
  p.ModelloSezione.EtichettaSuperficieCritica = 1.0f;
  // Class 2 runs from 1.5 up to but not including 2.0: surfaces 2 and 3 (1.5 and 1.7) are in,
  // while surface 4 (2.0) falls to class 3.
  ScegliClasse(p, 2);
  EXPECT_EQ(Mostrate(p), (std::vector<int>{2, 3}));
  EXPECT_EQ(p.ModelloSezione.EtichettaSuperficieCritica, 0.0f);
  EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 1);
}

TEST(SummarySurfaces, AChoiceWithoutAnalysisFlagsNothing) {
  Progetto p;
  ScegliSuperfici(p, 2, 0);
  ScegliClasse(p, 1);
  EXPECT_EQ(ScegliNumeroSuperfici(p, 0), "");
  EXPECT_TRUE(Mostrate(p).empty());
}

// ---- legend ----------------------------------------------------------------------------------

TEST(SummaryLegend, YReadsAnyTextXKeepsItsValueForANonNumber) {
  struct Caso {
    std::string testo;
    char separatore;
    float x, y;
  };
  // ScriviLegendaX wants the whole text to be a number under the given separator: with a decimal
  // comma, the point in "1.234,5" groups thousands and gives 1234.5. ScriviLegendaY gets no
  // separator; it reads the number at the start with either mark as the decimal one, hence 1.234
  // and, for "4 m", 4.
  const Caso casi[] = {
      {"", ',', 7.0f, 0.0f},  // cleared: x stays, y goes to 0
      {"abc", ',', 7.0f, 0.0f},
      {"12,5", ',', 12.5f, 12.5f},
      {"12.5", '.', 12.5f, 12.5f},
      {"1.234,5", ',', 1234.5f, 1.234f},
      {"12,5", '.', 7.0f, 12.5f},  // not a number in that locale: a mark goes before three digits
      {" -3E2 ", '.', -300.0f, -300.0f},
      {"4 m", '.', 7.0f, 4.0f},
  };
  for (const Caso& c : casi) {
    Progetto p;
    p.ModelloSezione.LegendaMappaX = 7.0f;
    p.ModelloSezione.LegendaMappaY = 7.0f;
    ScriviLegendaX(p, c.testo, c.separatore);
    ScriviLegendaY(p, c.testo);
    EXPECT_FLOAT_EQ(p.ModelloSezione.LegendaMappaX, c.x) << c.testo;
    EXPECT_FLOAT_EQ(p.ModelloSezione.LegendaMappaY, c.y) << c.testo;
  }
}

// ---- recompute -------------------------------------------------------------------------------

TEST(SummaryRecalculation, MatchesTheFirstStoredCircleWithinTheToleranceAndTheCurrentFactor) {
  Progetto p = ConSuperfici({1.5f, 1.2f, 1.2f});
  // Makes surface 3 a twin of surface 2; as built, its circle (3, 6, 9) could not compete for the
  // match.
  p.StatoSuperfici.ElencoSuperfici[3] = p.StatoSuperfici.ElencoSuperfici[2];
  struct Caso {
    float xc, yc, r, fs;
    int16_t atteso;
  };
  // An offset of 0.0009 in a coordinate or in the factor still matches, 0.002 in a coordinate does
  // not. An expected 0 means that no stored surface fits.
  const Caso casi[] = {
      {2.0f, 4.0f, 6.0f, 1.2f, 2},  // the first of two equal circles
      {2.0009f, 3.9991f, 6.0005f, 1.2009f, 2},
      {2.0f, 4.0f, 6.0f, 1.5f, 0},  // the circle of surface 2 with another factor
      {2.002f, 4.0f, 6.0f, 1.2f, 0},
      {1.0f, 2.0f, 3.0f, 1.5f, 1},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(SuperficieCorrispondente(p, c.xc, c.yc, c.r, c.fs), c.atteso) << c.xc;
}

TEST(SummaryRecalculation, RapidDrawdownIsOfferedOnlyForAnActiveTableAboveTheProfile) {
  struct Caso {
    int falde;
    int16_t attiva;
    int vertici;
    float yFalda;
    bool profilo;
    bool offerto;
  };
  // The profile lies at y = 20 throughout: a table at 30 is above it, one at 10 below, and one at
  // exactly 20 does not count as above. With an index out of range or no profile the answer is
  // yes.
  const Caso casi[] = {
      {0, 0, 0, 0, true, false}, {1, 0, 2, 30, true, false}, {1, 1, 0, 30, true, false},
      {1, 1, 2, 30, true, true}, {1, 1, 2, 10, true, false}, {1, 1, 2, 20, true, false},
      {1, 2, 2, 30, true, true},  // an index beyond the tables: the comparison cannot be made
      {1, 1, 2, 5, false, true},  // no ground profile to compare with
  };
  for (const Caso& c : casi) {
    Progetto p;
    for (int k = 0; k < c.falde; ++k) {
      RecordFalda f;
      f.NumeroVertici = static_cast<int16_t>(c.vertici);
      f.Vertici.resize(static_cast<std::size_t>(c.vertici + 1));
      for (int v = 1; v <= c.vertici; ++v)
        f.Vertici[static_cast<std::size_t>(v)] = {static_cast<float>(v), c.yFalda, kFalso};
      p.Falde.push_back(f);
    }
    p.FaldaAttiva = c.attiva;
    if (c.profilo) {
      RecordLineaSezione l;
      l.Vertici = {{}, {0, 20, kFalso}, {50, 20, kFalso}};
      l.NumeroVertici = 2;
      p.ModelloSezione.LineeSezione = {l};
    }
    EXPECT_EQ(OffriSvasoRapido(p), c.offerto)
        << c.falde << " " << c.attiva << " " << c.vertici << " " << c.yFalda;
  }
}

// Gives each test stored surfaces whose factors come from a real run, so recomputed values can be
// compared with them.
class SummaryRecalculationEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    p_ = EsempioFredlundKrahn();
    // The display unit is global and taken from the project, so it must be set before the
    // conversion factors are derived from it.
    ImpostaUnita(p_);
    r_.Fattori = FattoriDaUnita(unitaVisualizzazione());
    ASSERT_EQ(EseguiAnalisi(p_, r_).Stato, StatoAnalisi::Eseguita);
    ASSERT_GE(UBound(p_.StatoSuperfici.ElencoSuperfici), 2);
  }
  // The unit outlives the fixture; setting it from an empty project keeps this example's unit out
  // of later tests.
  void TearDown() override {
    Progetto vuoto;
    ImpostaUnita(vuoto);
  }
  const RecordSuperficie& S(long i) const {
    return p_.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(i)];
  }
  Progetto p_;
  SessioneRicerca r_;
  RisponditoreTest risposte_;
};

TEST_F(SummaryRecalculationEngine, TheCriticalCircleIsReplacedAnyOtherStoredCircleAppended) {
  const long n = UBound(p_.StatoSuperfici.ElencoSuperfici);
  const int16_t critica = p_.StatoSuperfici.SuperficieCritica;
  // A copy, because the recompute overwrites this record and a growing list may move its elements.
  const RecordSuperficie c = S(critica);
  EsitoRicalcolo e = RicalcolaCerchio(p_, r_, c.Xc, c.Yc, c.R, FsSuperficieCorrente(p_));
  EXPECT_EQ(e.Corrispondente, critica);
  EXPECT_TRUE(e.Memorizzato);
  EXPECT_EQ(UBound(p_.StatoSuperfici.ElencoSuperfici), n);
  EXPECT_EQ(p_.StatoSuperfici.SuperficieCorrente, critica);
  EXPECT_NEAR(S(critica).Fs, c.Fs, 1e-4);
  EXPECT_EQ(S(critica).Etichetta, "");  // stored again by the recompute
  EXPECT_EQ(p_.ModelloSezione.ModoVisualizzazioneSuperfici, 3);
  EXPECT_EQ(p_.ProgettoModificato, kVero);
  EXPECT_FLOAT_EQ(e.Fs, S(critica).Fs);

  const long altra = critica == 1 ? 2 : 1;
  const RecordSuperficie o = S(altra);
  // With factors closer than the tolerance the circle would match and be replaced instead of
  // appended.
  ASSERT_GT(std::fabs(o.Fs - c.Fs), 0.001f);
  // The circle is stored, but the factor passed still belongs to the critical surface, so nothing
  // matches and the result becomes surface n + 1.
  e = RicalcolaCerchio(p_, r_, o.Xc, o.Yc, o.R, FsSuperficieCorrente(p_));
  EXPECT_EQ(e.Corrispondente, 0);
  ASSERT_EQ(UBound(p_.StatoSuperfici.ElencoSuperfici), n + 1);
  EXPECT_EQ(p_.StatoSuperfici.SuperficieCorrente, n + 1);
  EXPECT_NEAR(S(n + 1).Fs, o.Fs, 1e-3);
  EXPECT_FLOAT_EQ(e.Xc, S(n + 1).Xc);
}

TEST_F(SummaryRecalculationEngine, AZeroValueAnalysesNothingAndShowsTheMatchOrZeros) {
  const long n = UBound(p_.StatoSuperfici.ElencoSuperfici);
  const int16_t critica = p_.StatoSuperfici.SuperficieCritica;
  const RecordSuperficie c = S(critica);
  p_.ProgettoModificato = kFalso;
  // A zero x rules out an analysis. No stored circle matches either, so the current surface
  // becomes 0 and the values to show are zeros.
  EsitoRicalcolo e = RicalcolaCerchio(p_, r_, 0.0f, c.Yc, c.R, c.Fs);
  EXPECT_FALSE(e.Analizzato);
  EXPECT_EQ(p_.StatoSuperfici.SuperficieCorrente, 0);
  EXPECT_EQ(e.Xc, 0.0f);
  EXPECT_EQ(e.Fs, 0.0f);
  EXPECT_EQ(p_.ProgettoModificato, kFalso);
  // A match with a zero radius is impossible; a surface centred on x = 0 is matched and shown.
  p_.StatoSuperfici.ElencoSuperfici[1].Xc = 0.0f;
  // The match is looked for even though no analysis can run: surface 1 becomes current and
  // supplies the values shown, and the list does not grow.
  e = RicalcolaCerchio(p_, r_, 0.0f, S(1).Yc, S(1).R, S(1).Fs);
  EXPECT_EQ(e.Corrispondente, 1);
  EXPECT_FALSE(e.Analizzato);
  EXPECT_EQ(p_.StatoSuperfici.SuperficieCorrente, 1);
  EXPECT_FLOAT_EQ(e.R, S(1).R);
  EXPECT_EQ(UBound(p_.StatoSuperfici.ElencoSuperfici), n);
}

// ---- free-form results -----------------------------------------------------------------------

TEST(SummarySearch, TheGridGrowsNeverShrinksAndItsRowsFollowTheResults) {
  // One row goes to the header: 60 results need 61 rows, 49 fit the 50 there are, and 10 leave a
  // grid of 61 alone.
  EXPECT_EQ(RigheGrigliaRicerca(50, 60), 61);
  EXPECT_EQ(RigheGrigliaRicerca(61, 10), 61);
  EXPECT_EQ(RigheGrigliaRicerca(50, 49), 50);
  Progetto p;
  p.RisultatiRicerca.push_back({17.0, {}, 1.234f, kFalso, {}});
  p.RisultatiRicerca.push_back({3.0, {}, 1.5f, kVero, {}});
  const std::vector<RigaRicerca> r = RigheRicerca(p);
  // Element 0 stands for the header row, so two results give three elements. Nr is the place in
  // the list, Id the stored identifier.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].Nr, "1");
  EXPECT_EQ(r[1].Id, "17");
  EXPECT_EQ(r[1].Fs, "1.23");
  EXPECT_EQ(r[2].Id, "3");
}

TEST(SummarySearch, TicksSetTheShownFlagsAndRowsPickTheHighlight) {
  Progetto p;
  for (int i = 0; i < 3; ++i)
    p.RisultatiRicerca.push_back({static_cast<double>(i + 1), {}, 1.0f, kVero, {}});
  MostraDaSpunte(p, {false, true, false});  // a grid of two rows: result 3 keeps its flag
  EXPECT_EQ(p.RisultatiRicerca[1].Mostrata, kVero);
  EXPECT_EQ(p.RisultatiRicerca[2].Mostrata, kFalso);
  EXPECT_EQ(p.RisultatiRicerca[3].Mostrata, kVero);
  EXPECT_EQ(p.ProgettoModificato, kVero);

  // 5 is no result of this project; finding it unchanged shows that row -1 is ignored. Row 0 is
  // the header and clears the highlight.
  p.SuperficieRicercaEvidenziata = 5;
  EvidenziaRiga(p, -1, "2");
  EXPECT_EQ(p.SuperficieRicercaEvidenziata, 5);
  EvidenziaRiga(p, 2, "2");
  EXPECT_EQ(p.SuperficieRicercaEvidenziata, 2);
  EvidenziaRiga(p, 0, "Nr");
  EXPECT_EQ(p.SuperficieRicercaEvidenziata, 0);
}

}  // namespace
}  // namespace vardo
