/*
 * Runs the free-form surface search on a small slope with one origin surface and checks the list
 * it leaves, along with the generation of origin surfaces, the drawing of a surface and the
 * sorting of results. Most searches go through one helper, which hooks callbacks into the search
 * and returns what they counted. The project carries the input in and the sorted results out,
 * while a separate state object holds the running flag, the stop request and the counts. Lists are
 * 1-based with a filler at index 0, which is why sizes are compared with one added or taken away.
 */
#include "engine/ricerca_qualsiasi.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "model/porta_utente.h"
#include "model/superficie_registrazione.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

using prova::Vertici;

// The count leaves out the filler at index 0: three points give a vector of four and NumeroVertici
// 3.
RecordSuperficieQualsiasi Origine(std::initializer_list<std::pair<float, float>> v) {
  RecordSuperficieQualsiasi s;
  s.Vertici = Vertici(v);
  s.NumeroVertici = static_cast<int16_t>(s.Vertici.size() - 1);
  return s;
}

// The simple slope with one origin surface from the toe flat to the crest.
Progetto ConOrigine() {
  Progetto p = prova::PendioSemplice(1.8f, 1.0f, 25.0f, 1);
  // Deep enough to leave the trials room below the toe; the view test lowers it to 2 and gets
  // fewer results.
  p.ModelloSezione.ProfonditaBedrock = 20;
  p.ModelloSezione.SuperficiQualsiasi = {{}, Origine({{8, 0}, {20, -2}, {40, 10}})};
  p.FinestraXMin = -5;
  p.FinestraXMax = 55;
  p.FinestraYMin = -25;
  p.FinestraYMax = 15;
  return p;
}

// What the callbacks saw during one search, to be compared with the results left in the project.
struct Esecuzione {
  int32_t risultati = 0;
  std::vector<std::string> informazioni;
  int memorizzate = 0;
  int critiche = 0;
  float fsMemorizzato = 0;
};

// Runs one search from origin 1 with counting callbacks. With fermaDopo above 0 the stop is
// requested from inside the information callback, when that many lines have been told; it cannot
// be set beforehand, because the search clears an earlier request as it starts. The default of -1
// lets the search run to its end.
Esecuzione Esegui(Progetto& p, StatoRicercaQualsiasi& stato, SuperficieDisegno* disegno = nullptr,
                  int fermaDopo = -1) {
  Esecuzione e;
  ServiziRicercaQualsiasi r;
  r.Disegno = disegno;
  r.Informazione = [&](const std::string& t) {
    e.informazioni.push_back(t);
    if (fermaDopo > 0 && static_cast<int>(e.informazioni.size()) == fermaDopo)
      stato.InterrompiRicerca = kVero;
  };
  // Appends a record holding just the factor, enough to show how often the search stores a surface
  // and which factor it picks.
  r.MemorizzaSuperficie = [&](Progetto& pr, LavoroQualsiasi& w) {
    ++e.memorizzate;
    e.fsMemorizzato = w.Stato.FsCorrente;
    pr.StatoSuperfici.ElencoSuperfici.push_back(RecordSuperficie{});
    pr.StatoSuperfici.ElencoSuperfici.back().Fs = w.Stato.FsCorrente;
  };
  r.IndiceSuperficieCritica = [&](Progetto&) { ++e.critiche; };
  LavoroQualsiasi w;
  int32_t origine = 1;
  e.risultati = RicercaSuperficiQualsiasi(p, {}, r, stato, origine, w);
  return e;
}

TEST(RicercaSuperficiQualsiasi, KeepsUsableTrialsSortedAndStoresTheBest) {
  Progetto p = ConOrigine();
  StatoRicercaQualsiasi stato;
  SuperficieRegistrazione canvas;
  const Esecuzione e = Esegui(p, stato, &canvas);
  ASSERT_GT(e.risultati, 5);
  // The returned count must match the list without its filler.
  ASSERT_EQ(static_cast<std::size_t>(e.risultati), p.RisultatiRicerca.size() - 1);
  EXPECT_EQ(p.ModelloSezione.MetodoCalcolo, 3);  // Fellenius becomes Janbu
  // Distinct numbers with lowest 1 and highest equal to the count can only be 1 to n without gaps,
  // whatever order the sort by factor puts them in.
  std::set<double> numeri;
  for (std::size_t i = 1; i < p.RisultatiRicerca.size(); ++i) {
    const RecordRisultatoRicerca& r = p.RisultatiRicerca[i];
    EXPECT_GT(r.Fs, 0.5f);
    EXPECT_NE(r.Fs, kFsNessunRisultato);
    if (i > 1) {
      EXPECT_LE(p.RisultatiRicerca[i - 1].Fs, r.Fs);
    }
    // Filler plus four vertices: the origin's three became four, with the ends held at 8 and 40
    // and the two inner ones varied by the search.
    ASSERT_EQ(r.Vertici.size(), 5u);
    EXPECT_EQ(r.Vertici[1].X, 8.0f);
    EXPECT_EQ(r.Vertici[4].X, 40.0f);
    EXPECT_LT(r.Vertici[2].Y, 0.0f);  // the entry leg goes down
    EXPECT_EQ(r.Mostrata, kFalso);
    numeri.insert(r.Numero);
  }
  EXPECT_EQ(numeri.size(), p.RisultatiRicerca.size() - 1);
  EXPECT_EQ(*numeri.begin(), 1.0);
  EXPECT_EQ(*numeri.rbegin(), static_cast<double>(e.risultati));
  // One store for the whole search, not one per trial, and it takes the first entry of the sorted
  // list, the lowest factor.
  EXPECT_EQ(e.memorizzate, 1);
  EXPECT_EQ(e.critiche, 1);
  EXPECT_FLOAT_EQ(e.fsMemorizzato, p.RisultatiRicerca[1].Fs);
  ASSERT_EQ(p.StatoSuperfici.ElencoSuperfici.size(), 2u);
  // The closing line repeats the factor text of the line before it, whose first three characters
  // are cut off by substr(3).
  EXPECT_EQ(e.informazioni.back(), "Sup. T.=" + std::to_string(e.risultati) + " Fs=" +
                                       e.informazioni[e.informazioni.size() - 2].substr(3));
  // Trials are drawn in XOR and the surface goes back to copy drawing.
  EXPECT_EQ(canvas.DrawMode, ModoDisegno::CopyPen);
  ASSERT_FALSE(canvas.registro.empty());
  EXPECT_EQ(canvas.registro.front().penna.modo, ModoDisegno::XorPen);
  EXPECT_EQ(stato.RicercaQualsiasiInCorso, kFalso);
}

TEST(RicercaSuperficiQualsiasi, RegressionAdmissibilityDoesNotDependOnTheView) {
  Progetto base = ConOrigine();
  StatoRicercaQualsiasi stato;
  Esegui(base, stato);
  // The kept trials dip below Y = 0, so view bottoms of 0 and 9 would cut them all off if the view
  // counted, and -1000 would let deeper ones in. The whole lists are compared, not just their
  // sizes.
  for (float fondoVista : {0.0f, -1000.0f, 9.0f}) {
    Progetto p = ConOrigine();
    p.FinestraYMin = fondoVista;
    Esegui(p, stato);
    EXPECT_EQ(p.RisultatiRicerca, base.RisultatiRicerca) << fondoVista;
  }
  // The bedrock line bounds the trials instead: a shallow one rejects the deep legs.
  Progetto p = ConOrigine();
  p.ModelloSezione.ProfonditaBedrock = 2;
  Esegui(p, stato);
  EXPECT_LT(p.RisultatiRicerca.size(), base.RisultatiRicerca.size());
  for (std::size_t i = 1; i < p.RisultatiRicerca.size(); ++i)
    EXPECT_GT(p.RisultatiRicerca[i].Vertici[2].Y, -2.0f);
}

TEST(RicercaSuperficiQualsiasi, EscKeepsTheTrialsSoFarSortedAndStoresTheBest) {
  Progetto p = ConOrigine();
  StatoRicercaQualsiasi stato;
  stato.InterrompiRicerca = kVero;  // a stale request is cleared at the start
  // The stop is asked for on the fourth line told, so no more than four results can stand, and the
  // best of them is still stored once.
  const Esecuzione e = Esegui(p, stato, nullptr, 4);
  EXPECT_GE(e.risultati, 1);
  EXPECT_LE(e.risultati, 4);
  EXPECT_EQ(e.memorizzate, 1);
  EXPECT_EQ(stato.RicercaQualsiasiInCorso, kFalso);
}

TEST(RicercaSuperficiQualsiasi, RegressionEveryWayOutRestoresTheFlagAndTheDrawing) {
  // The analysis model cannot be built: the search stops after the first trial, with the
  // assembly's message once.
  RisponditoreTest utente;
  Progetto p = ConOrigine();
  // Resizing to 2 leaves a single water table at index 1, so the active index 5 points past the
  // list and the model cannot be built.
  p.Falde.resize(2);
  p.FaldaAttiva = 5;
  StatoRicercaQualsiasi stato;
  SuperficieRegistrazione canvas;
  const Esecuzione e = Esegui(p, stato, &canvas);
  EXPECT_EQ(e.risultati, 0);
  EXPECT_EQ(utente.messaggi.size(), 1u);
  EXPECT_EQ(stato.RicercaQualsiasiInCorso, kFalso);
  EXPECT_EQ(canvas.DrawMode, ModoDisegno::CopyPen);

  // Declined generation.
  Progetto vuoto = ConOrigine();
  // Only the filler remains, so there is no origin surface and the search asks whether to generate
  // some. No reply is queued, which counts as a refusal.
  vuoto.ModelloSezione.SuperficiQualsiasi.resize(1);
  canvas.DrawMode = ModoDisegno::XorPen;
  EXPECT_EQ(Esegui(vuoto, stato, &canvas).risultati, 0);
  EXPECT_EQ(utente.domande.size(), 1u);
  EXPECT_EQ(stato.RicercaQualsiasiInCorso, kFalso);
}

TEST(RicercaSuperficiQualsiasi, AFullListKeepsTheLowestFactorsWithTheCritical) {
  Progetto tutti = ConOrigine();
  StatoRicercaQualsiasi stato;
  LavoroQualsiasi w;
  int32_t origine = 1;
  const int32_t n = RicercaSuperficiQualsiasi(tutti, {}, {}, stato, origine, w);
  ASSERT_GT(n, 10);
  const ConteggiRicercaQualsiasi c = stato.Conteggi;
  EXPECT_EQ(c.Scartate, 0);
  EXPECT_EQ(c.Tenute, n);
  // Scartate stays out of this sum because a trial dropped from a full list has already been
  // counted in Tenute. With n = 12 and a limit of 5, Tenute is 12, Scartate 7, and 5 remain.
  EXPECT_EQ(c.Analizzate, c.Tenute + c.NonAmmissibili + c.SenzaRisultato);

  // A list of 5: the trials come in the same order and the list keeps the five lowest, the
  // critical first, with the numbers they had in the whole run.
  Progetto p = ConOrigine();
  LavoroQualsiasi v;
  int32_t o = 1;
  EXPECT_EQ(RicercaSuperficiQualsiasi(p, {}, {}, stato, o, v, 5), 5);
  // The same state object served the full run, so these values also show that the counts start
  // again with each search.
  EXPECT_EQ(stato.Conteggi.Scartate, n - 5);
  EXPECT_EQ(stato.Conteggi.Tenute, n);
  ASSERT_EQ(p.RisultatiRicerca.size(), 6u);
  for (std::size_t k = 1; k <= 5; ++k)
    EXPECT_EQ(p.RisultatiRicerca[k], tutti.RisultatiRicerca[k]) << k;
}

// Each kept trial owes its factor to itself alone: analysed on its own, in a fresh working
// state, it gives the factor the search gave it after all the trials before it; and trials of
// equal factor stand in the order they were tried.
TEST(RicercaSuperficiQualsiasi, AResultDoesNotDependOnTheTrialsBeforeIt) {
  for (int16_t metodo : {3, 4, 5, 6, 7, 8, 9}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    Progetto p = ConOrigine();
    p.ModelloSezione.MetodoCalcolo = metodo;
    StatoRicercaQualsiasi stato;
    LavoroQualsiasi w;
    int32_t origine = 1;
    RicercaSuperficiQualsiasi(p, {}, {}, stato, origine, w);
    const auto& r = p.RisultatiRicerca;
    for (std::size_t k = 1; k < r.size(); ++k) {
      float fs = 0;
      // Declared inside the loop so that nothing carries over from one trial to the next; the
      // factors are then compared exactly, without a tolerance.
      LavoroQualsiasi solo;
      ASSERT_EQ(AnalisiSuperficieQualsiasi(p, {}, p.ModelloSezione.CoefficienteSismicoKh,
                                           p.ModelloSezione.CoefficienteSismicoKv, r[k].Vertici, 0,
                                           fs, solo, Avvisi::Taciuti),
                kQualsiasiAnalizzata);
      EXPECT_EQ(fs, r[k].Fs) << k;
      if (k > 1 && r[k - 1].Fs == r[k].Fs) EXPECT_LT(r[k - 1].Numero, r[k].Numero) << k;
    }
  }
}

// Factor 0.7 comes first with number 7, then the 1.0 pair as 1, 2 and the 2.0 group as 3, 5, 9. A
// stable sort on the factor alone would give 7, 2, 1, 9, 3, 5, so ties must be settled by Numero.
TEST(OrdinaRisultatiRicerca, EqualFactorsKeepTheirTrialOrderWhereverTheyStand) {
  // A list filled to its limit and then partly replaced holds its numbers out of order.
  std::vector<RecordRisultatoRicerca> r(1);
  const float fs[] = {2.0f, 1.0f, 2.0f, 0.7f, 1.0f, 2.0f};
  const double numeri[] = {9, 2, 3, 7, 1, 5};
  for (int i = 0; i < 6; ++i) {
    r.emplace_back();
    r.back().Fs = fs[i];
    r.back().Numero = numeri[i];
  }
  OrdinaRisultatiRicerca(r);
  std::vector<double> ordine;
  for (std::size_t i = 1; i < r.size(); ++i) ordine.push_back(r[i].Numero);
  EXPECT_EQ(ordine, (std::vector<double>{7, 1, 2, 3, 5, 9}));
}

TEST(RicercaSuperficiQualsiasi, OriginSurfacesTooShortOrMissing) {
  RisponditoreTest utente;
  StatoRicercaQualsiasi stato;
  // Two origin surfaces of two vertices: skipped without a question.
  Progetto p = ConOrigine();
  p.ModelloSezione.SuperficiQualsiasi = {
      {}, Origine({{8, 0}, {40, 10}}), Origine({{8, 0}, {40, 10}})};
  EXPECT_EQ(Esegui(p, stato).risultati, 0);
  EXPECT_TRUE(utente.domande.empty());
  // One surface of one vertex: generation is offered; Yes and a cancelled interval.
  p.ModelloSezione.SuperficiQualsiasi = {{}, Origine({{8, 0}})};
  // Replies are queued before the search that uses them: first the answer to the question, then
  // the text of the interval, where nullopt stands for a cancelled entry.
  utente.Rispondi(Risposta::Si);
  utente.RispondiImmissione(std::nullopt);
  EXPECT_EQ(Esegui(p, stato).risultati, 0);
  ASSERT_EQ(utente.domande.size(), 1u);
  ASSERT_EQ(utente.messaggi.size(), 1u);
  EXPECT_NE(utente.messaggi[0].find("automatiche"), std::string::npos);
  // Yes and an interval: the generated surfaces are searched, the project's list is kept.
  utente.Rispondi(Risposta::Si);
  utente.RispondiImmissione("10|45");
  EXPECT_GT(Esegui(p, stato).risultati, 0);
  ASSERT_GE(utente.messaggi.size(), 2u);
  // 1076 is 4 * 269, the number of surfaces an accepted interval generates.
  EXPECT_NE(utente.messaggi[1].find("1076"), std::string::npos);
  // Still the filler and the one-vertex surface: the generated origins are not written into the
  // project.
  EXPECT_EQ(p.ModelloSezione.SuperficiQualsiasi.size(), 2u);
}

TEST(GeneraSuperficiOrigine, CountsOverAnIntervalAndRefusals) {
  RisponditoreTest utente;
  Progetto p = ConOrigine();
  p.FinestraXMin = 1.234f;
  p.FinestraXMax = 48.6f;
  std::vector<RecordSuperficieQualsiasi> origini;
  utente.RispondiImmissione("5|45");
  GeneraSuperficiOrigine(p, origini);
  ASSERT_EQ(utente.immissioni.size(), 1u);
  ASSERT_EQ(origini.size(), 1u + 4 * 269);
  int conVertici = 0;
  for (std::size_t i = 1; i < origini.size(); ++i) {
    const auto& v = origini[i].Vertici;
    ASSERT_EQ(v.size(), 5u);
    // Entries with both end abscissas at 0 were left without vertices. They keep their place in
    // the list, so 420 of the 1076 are filled in.
    if (v[1].X == 0 && v[4].X == 0) continue;
    ++conVertici;
    EXPECT_LT(v[1].X, v[4].X);
  }
  EXPECT_EQ(conVertici, 4 * 105);

  // The later three lack the separator, run backwards and have no width. The list arrives full
  // from the accepted interval, so a size of 1 also shows that a refusal empties it.
  for (const char* risposta : {"", "5-45", "45|5", "5|5"}) {
    utente.RispondiImmissione(std::string(risposta));
    GeneraSuperficiOrigine(p, origini);
    EXPECT_EQ(origini.size(), 1u) << risposta;
  }
  utente.RispondiImmissione(std::nullopt);
  GeneraSuperficiOrigine(p, origini);
  EXPECT_EQ(origini.size(), 1u);
}

TEST(GeneraSuperficiOrigine, TheDefaultIntervalIsTheViewsXRange) {
  struct Osservatore : RisponditoreTest {
    std::string predefinito;
    std::optional<std::string> Immissione(const std::string& prompt, const std::string& titolo,
                                          const std::string& d) override {
      // Records the offered default, then hands over to the base class so that replies work as in
      // the other tests.
      predefinito = d;
      return RisponditoreTest::Immissione(prompt, titolo, d);
    }
  } utente;
  Progetto p = ConOrigine();
  p.FinestraXMin = 1.234f;
  p.FinestraXMax = 48.6f;
  std::vector<RecordSuperficieQualsiasi> origini;
  GeneraSuperficiOrigine(p, origini);
  // The two ends are rounded differently: 1.234 gives 1.23, while 48.6 goes to the whole number
  // 49.
  EXPECT_EQ(utente.predefinito, "1.23|49");
}

TEST(DisegnaSuperficieQualsiasi, SegmentsInTheTransformWithTheirDxfEcho) {
  SuperficieRegistrazione s;
  std::vector<std::vector<float>> dxf;
  const auto v = Vertici({{10, 20}, {30, 40}, {50, 20}});
  DisegnaSuperficieQualsiasi(
      s, v, 3, RGB(1, 2, 3), kVero, 5, 2, 2,
      [&](const std::string& strato, float x1, float y1, float x2, float y2, int c) {
        EXPECT_EQ(strato, "1");
        EXPECT_EQ(c, 0);
        dxf.push_back({x1, y1, x2, y2});
      });
  ASSERT_EQ(s.registro.size(), 2u);
  // Here x becomes x / 2 + 5 and y becomes y / 2 - 2: (10, 20) lands on (10, 8) and (30, 40) on
  // (20, 18).
  EXPECT_EQ(s.registro[0].punti[0], (PuntoUtente{10, 8}));
  EXPECT_EQ(s.registro[0].punti[1], (PuntoUtente{20, 18}));
  EXPECT_EQ(s.registro[1].punti[1], (PuntoUtente{30, 8}));
  EXPECT_EQ(s.registro[0].penna.larghezza, 3);
  EXPECT_EQ(s.registro[0].penna.colore, RGB(1, 2, 3));
  // The pen was 3 wide for the segments, and the width must be back at 1 afterwards.
  EXPECT_EQ(s.DrawWidth, 1);
  ASSERT_EQ(dxf.size(), 2u);
  // The writer receives the transformed coordinates, the same as those drawn, not the project's
  // own.
  EXPECT_EQ(dxf[1], (std::vector<float>{20, 18, 30, 8}));
  // Without the flag nothing reaches the writer.
  DisegnaSuperficieQualsiasi(
      s, v, 1, 0, kFalso, 0, 0, 1,
      [&](const std::string&, float, float, float, float, int) { ADD_FAILURE(); });
}

// Moving 1.5 to the end by exchanging it directly with the last entry would leave 3, 2, 1; the
// tied pair must come out as 2, 3.
TEST(OrdinaRisultatiRicerca, AscendingAndEqualFactorsNeverSwappedWithEachOther) {
  std::vector<RecordRisultatoRicerca> r(4);
  r[1].Fs = 1.5f;
  r[1].Numero = 1;
  r[2].Fs = 1.2f;
  r[2].Numero = 2;
  r[3].Fs = 1.2f;
  r[3].Numero = 3;
  OrdinaRisultatiRicerca(r);
  EXPECT_EQ(r[1].Numero, 2);
  EXPECT_EQ(r[2].Numero, 3);
  EXPECT_EQ(r[3].Numero, 1);
  EXPECT_FLOAT_EQ(r[3].Fs, 1.5f);
}

}  // namespace
}  // namespace vardo
