/*
 * Runs the editor's analysis command from start to end and checks what it leaves in the project,
 * the results page, the status bar and the messages. Most tests put a small replacement engine
 * behind the command, which records the calls and stores canned surfaces; a few use the real
 * search. Control passes from AnalisiID, or a command in the table, through the data and
 * constraint checks to the engine, and then back to the tail that refreshes the editor. Callbacks
 * on the editor and the engine let a test act in the middle of a run. Result lists keep a
 * placeholder at index 0, so an upper bound of 0 means no results.
 */
#include "engine/analisi.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno.h"
#include "editor/frm_disegno_sintesi.h"
#include "editor/frm_lista.h"
#include "engine/ricerca_qualsiasi.h"
#include "engine/servizi_sezione.h"
#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/controllo_dati.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "shell/guardia_analisi.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// The arguments of one search call that the tests compare: the constraint point and the label.
// Equality on the floats is exact, so expected points are written as a coordinate times
// FattoreLunghezze().
struct Chiamata {
  float x, y;
  std::string etichetta;
  friend bool operator==(const Chiamata&, const Chiamata&) = default;
};

// The engine's search replaced: records each call and stores one canned surface.
struct MotoreFinto {
  std::vector<Chiamata> chiamate;
  // Called inside the search, before its surface is stored. Tests use it to act while a run is in
  // progress, or to throw, in which case the call is recorded but leaves no surface.
  std::function<void()> durante;
  MotoreAnalisi motore;
  // The lambda captures this, so the object must stay where it was built; a copy would still
  // record into the original.
  MotoreFinto() {
    motore.RicercaCerchi = [this](Progetto& p, SessioneRicerca&, float, float, float x, float y,
                                  int, const std::string& etichetta) {
      chiamate.push_back({x, y, etichetta});
      if (durante) durante();
      RecordSuperficie s;
      s.Fs = 1.25f;
      s.Etichetta = etichetta;
      // Appended behind the placeholder, so the first surface gets index 1. UBound then gives that
      // same index, and the newest surface is the critical one.
      p.StatoSuperfici.ElencoSuperfici.push_back(s);
      p.StatoSuperfici.SuperficieCritica =
          static_cast<int16_t>(UBound(p.StatoSuperfici.ElencoSuperfici));
      p.ModelloSezione.AnalisiEseguita = 1;
      EsitoRicerca e;
      e.FsMinimo = 1.25f;
      e.Eseguita = true;
      e.CerchiAnalizzati = 1;
      return e;
    };
  }
};

Progetto& EsempioInCorso() {
  progetto() = EsempioFredlundKrahn();
  ImpostaUnita(progetto());
  return progetto();
}

// Loads the example project on top of what ComandiRibbon prepares and puts the recording engine
// behind the editor. The window is not shown unless a test calls Mostra(), which those that need a
// painted canvas, key presses or mouse clicks do.
class AnalysisCommand : public ComandiRibbon {
 protected:
  void SetUp() override {
    ComandiRibbon::SetUp();
    // Counts the redraws of the search constraints; the real drawing hook is replaced for the
    // whole test.
    ed_->Agganci.DisegnaVincoliRicerca = [this] { ++ridisegni_; };
    Progetto& p = progetto();
    p = EsempioFredlundKrahn();
    ImpostaUnita(p);
    // The editor holds a pointer into finto_, so a test can swap single functions of the engine
    // later on. Setting the pointer to nullptr selects the real engine.
    ed_->MotoreAnalisiSostitutivo = &finto_.motore;
  }
  void Mostra() {
    w_.resize(1000, 700);
    w_.show();
    ed_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
    ed_->Mnu_Visualizza_Zoom_All();
  }
  std::string Info() const { return w_.TxtInfo->text().toStdString(); }

  MotoreFinto finto_;
  int ridisegni_ = 0;
};

// Looks the expected message up as the command does, by id with an Italian fallback text, so the
// comparison holds whether or not a language table is loaded. Every id without a case of its own
// gives text 30943.
std::string Testo(int id) {
  switch (id) {
    case 804:
      return TestoLingua(804, "Assegnare il punto di passaggio dei cerchi.");
    case 805:
      return TestoLingua(805, "Vincoli della ricerca non validi.");
    case 806:
      return TestoLingua(806, "Tipo di ricerca non disponibile.");
    default:
      return TestoLingua(
          30943,
          "E' stato scelto un calcolo vincolato su una serie di punti, ma non sono stati "
          "assegnati i vincoli.");
  }
}

// ---- the circular branch by search type ------------------------------------------------------

TEST_F(AnalysisCommand, CircularSearchTypesCheckTheirConstraintsAndCallTheSearch) {
  const float fl = FattoreLunghezze();
  // With a factor of 1 a forgotten conversion would go unnoticed, so the test insists on units
  // where it shows.
  ASSERT_NE(fl, 1.0f);  // feet: the points must reach the engine in metres
  struct Caso {
    const char* nome;
    std::function<void(Progetto&)> imposta;
    // Ids for Testo(). In this table a case has either a message or calls, never both: a refused
    // constraint must stop the run before the engine is reached.
    std::vector<int> messaggi;
    std::vector<Chiamata> chiamate;
    int16_t tipoDopo;
    // The grid search is the only case that ends the pan mode the loop sets; with the other types
    // kModoPan has to survive the run.
    int modoComandoDopo;
  };
  auto tipo = [](int t) {
    return [t](Progetto& p) { p.ModelloSezione.TipoRicerca = static_cast<int16_t>(t); };
  };
  const std::vector<Caso> casi = {
      {"grid", tipo(0), {}, {{0, 0, "0"}}, 0, 0},
      {"point at elevation 0 is a point",
       [](Progetto& p) {
         // Only X is set and the elevation stays 0. That still counts as an entered point, while
         // the next case, with both left at 0, is refused with text 804.
         p.ModelloSezione.TipoRicerca = kRicercaPunto;
         p.ModelloSezione.VincoliRicerca.PuntoVincoloX = 120;
       },
       {},
       {{120 * fl, 0, "0"}},
       1,
       kModoPan},
      {"point never entered", tipo(1), {804}, {}, 1, kModoPan},
      {"three points, 1 and 2 on one vertical",
       [](Progetto& p) {
         // Points 1 and 2 share x = 40, so a slope between them would divide by zero. The three
         // still define a circle, and the search is called once.
         p.ModelloSezione.TipoRicerca = kRicercaTrePunti;
         p.ModelloSezione.VincoliRicerca.TrePuntiVincolo = {Punto{}, Punto{40, 20}, Punto{40, 30},
                                                            Punto{90, 45}};
       },
       {},
       {{0, 0, "0"}},
       3,
       kModoPan},
      {"three collinear points",
       [](Progetto& p) {
         // From (10, 20) to (20, 30) and on to (40, 50) the slope is 1 both times, so no circle
         // passes through all three and text 805 comes up.
         p.ModelloSezione.TipoRicerca = kRicercaTrePunti;
         p.ModelloSezione.VincoliRicerca.TrePuntiVincolo = {Punto{}, Punto{10, 20}, Punto{20, 30},
                                                            Punto{40, 50}};
       },
       {805},
       {},
       3,
       kModoPan},
      {"three points, two of them one",
       [](Progetto& p) {
         p.ModelloSezione.TipoRicerca = kRicercaTrePunti;
         p.ModelloSezione.VincoliRicerca.TrePuntiVincolo = {Punto{}, Punto{10, 20}, Punto{50, 30},
                                                            Punto{50, 30}};
       },
       {805},
       {},
       3,
       kModoPan},
      {"two points", tipo(4), {}, {{0, 0, "0"}}, 4, kModoPan},
      {"tangent line right to left",
       [](Progetto& p) {
         // The line runs from x = 50 back to x = 10; this direction is refused, not turned round.
         p.ModelloSezione.TipoRicerca = kRicercaTangente;
         p.ModelloSezione.VincoliRicerca.RettaVincolo = {Punto{}, Punto{50, 5}, Punto{10, 5}};
       },
       {805},
       {},
       6,
       kModoPan},
      {"zones with the entry drawn right to left",
       [](Progetto& p) {
         // Only the entry zone is reversed, from x = 50 to x = 40. The exit zone, 150 to 160, is
         // in order, so the refusal must come from the entry.
         p.ModelloSezione.TipoRicerca = kRicercaZone;
         p.ModelloSezione.VincoliRicerca.ZoneVincolo = {Punto{}, Punto{50, 20}, Punto{40, 20},
                                                        Punto{150, 60}, Punto{160, 60}};
       },
       {805},
       {},
       8,
       kModoPan},
      {"series: three points of series 0 and an empty series",
       [](Progetto& p) {
         // Each point of a series becomes a search of its own, converted to metres. The label
         // joins the index of the series and that of the point, so "1*2" is point 2 of entry 1.
         // Entry 0 of SerieVincoli has no points and adds no call.
         p.ModelloSezione.TipoRicerca = kRicercaSeriePunti;
         RecordSerieVincolo s;
         s.Punti = {RecordVertice{}, RecordVertice{10, 20, kFalso}, RecordVertice{20, 25, kFalso},
                    RecordVertice{30, 30, kFalso}};
         p.SerieVincoli = {RecordSerieVincolo{}, s};
       },
       {},
       {{10 * fl, 20 * fl, "1*1"}, {20 * fl, 25 * fl, "1*2"}, {30 * fl, 30 * fl, "1*3"}},
       9,
       kModoPan},
      {"series: no point in any series",
       [](Progetto& p) {
         p.ModelloSezione.TipoRicerca = kRicercaSeriePunti;
         p.SerieVincoli = {RecordSerieVincolo{}, RecordSerieVincolo{}};
       },
       {30943},
       {},
       9,
       kModoPan},
      {"type 2", tipo(2), {806}, {}, 2, kModoPan},
      {"type 5", tipo(5), {806}, {}, 5, kModoPan},
      {"type 7", tipo(7), {806}, {}, 7, kModoPan},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    Progetto& p = EsempioInCorso();
    k.imposta(p);
    p.ModelloSezione.AnalisiEseguita = 1;  // a previous run's results
    // Three old surfaces, at indices 1 to 3. They have to vanish even when the constraints are
    // refused, or the count checked below would include them.
    p.StatoSuperfici.ElencoSuperfici.resize(4);
    ed_->ModoComando = kModoPan;
    // Starts on another page, so that the move to page 7 is the command's doing.
    ed_->TabControl->setCurrentIndex(2);
    finto_.chiamate.clear();
    risposte_.messaggi.clear();
    ridisegni_ = 0;

    ed_->AnalisiID();

    std::vector<std::string> attesi;
    for (int id : k.messaggi) attesi.push_back(Testo(id));
    EXPECT_EQ(risposte_.messaggi, attesi);
    EXPECT_EQ(finto_.chiamate, k.chiamate);
    const bool cercato = !k.chiamate.empty();
    // The reset clears the flag with the results, whether or not a search then ran.
    EXPECT_EQ(p.ModelloSezione.AnalisiEseguita, cercato ? 1 : 0);
    // Each call stores one surface, so after the reset the upper bound equals the number of calls:
    // 3 for the series, 0 for a refused search.
    EXPECT_EQ(UBound(p.StatoSuperfici.ElencoSuperfici), static_cast<long>(k.chiamate.size()));
    EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 2);
    EXPECT_EQ(p.ModelloSezione.TipoRicerca, k.tipoDopo);
    EXPECT_EQ(ed_->ModoComando, k.modoComandoDopo);
    EXPECT_EQ(ed_->TabControl->currentIndex(), 7);
    EXPECT_GE(ridisegni_, 1);
    EXPECT_FALSE(AnalisiInCorso());
  }
}

// Regression: the critical circle's slice hatching stayed on the section after the switch to
// free-form surfaces, over a model that no longer has a circular analysis.
TEST_F(AnalysisCommand, SwitchingToFreeFormSurfacesTakesTheCirclesSlicesOffTheSection) {
  ed_->MotoreAnalisiSostitutivo = nullptr;  // the real search, whose critical circle has slices
  Mostra();
  // Repaints the canvas and counts its dark pixels, those with a grey value below 64. Drawn slices
  // raise the count, which lets the test see them without knowing where they lie.
  const auto scuri = [this] {
    ed_->Canvas_Paint_redraw();
    QApplication::processEvents();
    const QImage i = ed_->Canvas->Superficie().Immagine();
    long n = 0;
    for (int y = 0; y < i.height(); ++y)
      for (int x = 0; x < i.width(); ++x) n += qGray(i.pixel(x, y)) < 64 ? 1 : 0;
    return n;
  };
  const long prima = scuri();
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoCalcola));
  ASSERT_GE(progetto().StatoSuperfici.SuperficieCritica, 1);
  ASSERT_GT(UBound(progetto()
                       .StatoSuperfici
                       .ElencoSuperfici[static_cast<std::size_t>(
                           progetto().StatoSuperfici.SuperficieCritica)]
                       .Conci),
            1);
  const long conConci = scuri();
  EXPECT_GT(conConci, prima);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSuperficiQualsiasi));
  EXPECT_EQ(progetto().ModelloSezione.TipoSuperficie, 2);
  const long dopo = scuri();
  SalvaScreenshot(ed_->Canvas->Superficie().Immagine(), "free-form-after-circles");
  // The same view without any result: what the switch leaves is the section alone.
  const RecordStatoSuperfici risultati = progetto().StatoSuperfici;
  // Cutting the list down to its placeholder gives the picture of a project without results. The
  // results are put back afterwards for the second part of the test.
  progetto().StatoSuperfici.ElencoSuperfici.resize(1);
  EXPECT_EQ(dopo, scuri()) << "nothing of the circular run is drawn";
  progetto().StatoSuperfici = risultati;
  // Choosing free-form again keeps what a free-form run would have left.
  progetto().StatoSuperfici.SuperficieCritica = 1;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSuperficiQualsiasi));
  EXPECT_EQ(progetto().StatoSuperfici.SuperficieCritica, 1);
}

// Regression: after a run that found nothing the contour lines and the factors of the run
// before stayed on the canvas and in the results page.
TEST_F(AnalysisCommand, ARunWithoutResultsLeavesNoneOfTheRunBefore) {
  Mostra();
  // The first run goes through the recording engine and stores one surface, so there is something
  // for the next run to clear.
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoCalcola));
  Progetto& p = progetto();
  ASSERT_GE(p.StatoSuperfici.SuperficieCritica, 1);
  p.StatoSuperfici.SuperficieCorrente = p.StatoSuperfici.SuperficieCritica;
  // Two contour lines behind the placeholder; after the empty run a size of 1 means that just the
  // placeholder is left.
  p.Isolinee.Isolinee.resize(3);
  // Fills the results page from the first run. The two ASSERTs make sure that the fields hold
  // text, as finding them empty later would otherwise prove nothing.
  ed_->CambioPagina(7);
  ASSERT_FALSE(ed_->Sintesi->TxtSupFs->text().isEmpty());
  ASSERT_FALSE(ed_->Sintesi->TxtRicalcolaXc->text().isEmpty());

  // A search that finds nothing: it leaves the project untouched and returns a default result.
  // Whatever is gone afterwards was therefore removed by the command itself.
  finto_.motore.RicercaCerchi = [](Progetto&, SessioneRicerca&, float, float, float, float, int,
                                   const std::string&) { return EsitoRicerca{}; };
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoCalcola));
  EXPECT_EQ(UBound(p.StatoSuperfici.ElencoSuperfici), 0);
  EXPECT_EQ(p.StatoSuperfici.SuperficieCritica, 0);
  EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, 0);
  EXPECT_EQ(p.ModelloSezione.AnalisiEseguita, 0);
  EXPECT_EQ(p.Isolinee.Isolinee.size(), 1u);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 7);
  EXPECT_TRUE(ed_->Sintesi->TxtSupFs->text().isEmpty());
  EXPECT_TRUE(ed_->Sintesi->TxtRicalcolaXc->text().isEmpty());
  EXPECT_EQ(ed_->Sintesi->TxtSupCalcolate->text(), "0");
}

// ---- the real engine ---------------------------------------------------------------------------

TEST_F(AnalysisCommand, F5OnTheExampleGivesTheCriticalCircleOfTheCommandLineRunAndShowsTheSearch) {
  // The expected values come from running the same file through EseguiAnalisi without the editor.
  // The editor then loads its own copy, so neither run can see the other's results.
  const std::string file = std::string(VARDO_DATA_DIR) + "/../examples/fredlund_krahn_1.sta";
  Progetto atteso;
  ASSERT_TRUE(CaricaProgetto(atteso, file));
  ImpostaUnita(atteso);
  SessioneRicerca r;
  r.Fattori = FattoriDaUnita(unitaVisualizzazione());
  const EsitoAnalisi esitoAtteso = EseguiAnalisi(atteso, r);
  ASSERT_EQ(esitoAtteso.Stato, StatoAnalisi::Eseguita);
  const RecordSuperficie& a =
      atteso.StatoSuperfici
          .ElencoSuperfici[static_cast<std::size_t>(atteso.StatoSuperfici.SuperficieCritica)];

  ASSERT_TRUE(CaricaProgetto(progetto(), file));
  ImpostaUnita(progetto());
  ed_->MotoreAnalisiSostitutivo = nullptr;
  Mostra();
  int scatti = 0;
  bool inCorsa = false;
  // The status bar counts the trial surfaces while the search runs, then gives count and time.
  StatusBarPane* avanzamento = w_.StatusBar->FindPane(200);
  ASSERT_NE(avanzamento, nullptr);
  std::vector<long> contati;
  ed_->DuranteAnalisi = [&] {
    inCorsa = inCorsa || AnalisiInCorso();
    if (!avanzamento->Text().empty()) {
      // stol reads the leading number of the pane's text. The pane may still be empty at a tick,
      // and stol would throw on that, hence the test above.
      contati.push_back(std::stol(avanzamento->Text()));
      EXPECT_EQ(avanzamento->ToolTip(), TestoAvanzamentoRicerca(contati.back()));
    }
    if (scatti++ == 0) SalvaScreenshot(w_, "analysis-mid-run");
  };
  ed_->TabControl->setCurrentIndex(0);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoCalcola));

  const Progetto& p = progetto();
  ASSERT_GE(p.StatoSuperfici.SuperficieCritica, 1);
  const RecordSuperficie& c =
      p.StatoSuperfici
          .ElencoSuperfici[static_cast<std::size_t>(p.StatoSuperfici.SuperficieCritica)];
  // Exact comparison on purpose: both runs use the same engine on the same data, so the editor
  // must not alter input or result, not even by rounding.
  EXPECT_EQ(c.Fs, a.Fs);
  EXPECT_EQ(c.Xc, a.Xc);
  EXPECT_EQ(c.Yc, a.Yc);
  EXPECT_EQ(c.R, a.R);
  EXPECT_GT(scatti, 0);
  EXPECT_TRUE(inCorsa);
  EXPECT_EQ(Info(), r.TestoRiepilogo);  // the last line is the summary of the critical circle
  ASSERT_FALSE(contati.empty());
  EXPECT_TRUE(std::is_sorted(contati.begin(), contati.end()));
  EXPECT_GT(contati.back(), 0);
  // The last tick can come before the last circle, so the count shown during the run may stay
  // below the total but not exceed it.
  EXPECT_LE(contati.back(), esitoAtteso.CerchiAnalizzati);
  const std::string conteggio = std::to_string(esitoAtteso.CerchiAnalizzati) + " - ";
  EXPECT_EQ(avanzamento->Text().substr(0, conteggio.size()), conteggio);
  EXPECT_EQ(avanzamento->Text().substr(avanzamento->Text().size() - 2), " s");
  const std::string fine = TestoFineAnalisi(esitoAtteso.CerchiAnalizzati, 0.0, '.');
  // The elapsed time differs from run to run. The expected text is built with 0.0 seconds, and its
  // last five characters, where the time stands, are left out of the comparison.
  EXPECT_EQ(avanzamento->ToolTip().substr(0, fine.size() - 5), fine.substr(0, fine.size() - 5));
  EXPECT_EQ(ed_->TabControl->currentIndex(), 7);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  QCoreApplication::processEvents();  // the status bar lays out its widened pane
  EXPECT_GE(avanzamento->width(), avanzamento->sizeHint().width());
  SalvaScreenshot(w_, "analysis-result");
}

// ---- the guard
// -----------------------------------------------------------------------------------

TEST_F(AnalysisCommand, NothingCutsIntoARunAndTheGuardEndsOnEveryWayOut) {
  Mostra();
  int premuti = 0;
  // Counts the clicks that reach the canvas: none may during the run, and one must after it.
  QObject::connect(ed_->Canvas, &Canvas::Premuto, [&](int, int, double, double) { ++premuti; });
  bool chiusa = true;
  Qt::CursorShape cursore = Qt::ArrowCursor;
  // Runs in the middle of the search and tries what a user could do meanwhile: start a second run,
  // close the window, click the canvas and press Esc. Only Esc may have an effect.
  finto_.durante = [&] {
    EXPECT_TRUE(AnalisiInCorso());
    cursore = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                : Qt::ArrowCursor;
    tabellaComandi().Esegui(kComandoCalcola);  // a second Run while this one runs
    chiusa = w_.close();
    QTest::mouseClick(ed_->Canvas, Qt::LeftButton);
    // Cleared first, so that the kVero found after the run can only come from the Esc key press on
    // the next line.
    statoRicercaQualsiasi().InterrompiRicerca = kFalso;
    QTest::keyClick(ed_->Canvas, Qt::Key_Escape);
  };
  ed_->AnalisiID();
  EXPECT_EQ(finto_.chiamate.size(), 1u);
  EXPECT_FALSE(chiusa);
  EXPECT_TRUE(w_.isVisible());
  EXPECT_EQ(premuti, 0);
  EXPECT_EQ(cursore, Qt::WaitCursor);
  EXPECT_EQ(statoRicercaQualsiasi().InterrompiRicerca, kVero);
  EXPECT_FALSE(AnalisiInCorso());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // An engine error: told, pointer back, the tail runs, the guard is gone.
  finto_.durante = [] { throw std::runtime_error("engine broke"); };
  // Back to page 0, so that reaching page 7 shows that the tail runs after an exception too.
  ed_->TabControl->setCurrentIndex(0);
  risposte_.messaggi.clear();
  ridisegni_ = 0;
  ed_->AnalisiID();
  EXPECT_EQ(risposte_.messaggi, std::vector<std::string>{"engine broke"});
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(AnalisiInCorso());
  EXPECT_EQ(ed_->TabControl->currentIndex(), 7);
  EXPECT_GE(ridisegni_, 2);  // before the search and at the end
  // Without this the next search would throw again. The click that follows must get through, which
  // shows that input is no longer held back.
  finto_.durante = {};
  QTest::mouseClick(ed_->Canvas, Qt::LeftButton);
  EXPECT_EQ(premuti, 1);
}

// ---- the paced observer
// --------------------------------------------------------------------------

TEST(OsservatoreCadenzato, ShowsAtMostOneFigurePerTickTheFinalLineAndKeepsEveryFigureWhenAsked) {
  // The smallest trial circle with a shape: two slices need three side positions, and the surface
  // dips to -1 in the middle below a flat ground line.
  StatoLavoro s;
  s.NumeroConci = 2;
  s.XLatiConci = {0, 1, 2};
  s.YSuperficieLatiConci = {0, -1, 0};
  s.YProfiloLatiConci = {0, 0, 0};
  for (bool tutte : {false, true}) {
    SCOPED_TRACE(tutte ? "keep all" : "newest only");
    double ora = 0;
    long figure = 0, tenute = 0, eventi = 0;
    std::string riga;
    OsservatoreCadenzato::Uscite u;
    u.Figura = [&](const FiguraProva&) { ++figure; };
    u.Tieni = [&](std::span<const FiguraProva> f) { tenute += static_cast<long>(f.size()); };
    u.Riga = [&](const std::string& t) { riga = t; };
    u.Eventi = [&] { ++eventi; };
    // The clock is a lambda over ora, so the test decides how much time passes and the result does
    // not depend on the machine's speed. A thousand circles 4 ms apart cover 0 to 3996 ms, and
    // with a tick every 40 ms that makes 100 ticks.
    OsservatoreCadenzato o(
        u, [&] { return ora; }, tutte ? ProveMostrate::Tutte : ProveMostrate::Ultima, 40.0);
    for (int i = 0; i < 1000; ++i) {
      s.XcCorrente = static_cast<float>(i);
      o.CerchioProva(s, 1.5f, 2.0f);
      ora += 4.0;  // 4 ms a circle: one circle in ten is shown
    }
    EXPECT_EQ(o.Scatti(), 100);
    EXPECT_EQ(eventi, o.Scatti());
    // The two modes use different outputs: newest only sends one figure per tick to Figura, while
    // keep all leaves Figura unused and hands all 1000 to Tieni. The total is checked after
    // Concludi().
    EXPECT_EQ(figure, tutte ? 0 : o.Scatti());
    o.Riepilogo("xc=1 yc=2 Rc=3 F=1.0000");
    o.Concludi();
    EXPECT_EQ(riga, "xc=1 yc=2 Rc=3 F=1.0000");
    EXPECT_EQ(tenute, tutte ? 1000 : 0);
  }
}

// ---- free-form surfaces ------------------------------------------------------------------------

TEST_F(AnalysisCommand, FreeFormRunsTellNoSurfaceApartAndOpenTheDEMWindowWithoutARedraw) {
  Progetto& p = progetto();
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  p.ModelloSezione.MetodoCalcolo = kMetodoJanbu;
  RecordSuperficieQualsiasi s;
  s.Vertici = {RecordVertice{}, RecordVertice{40, 20, kFalso}, RecordVertice{100, 10, kFalso},
               RecordVertice{160, 60, kFalso}};
  // A placeholder and two identical surfaces, so the engine has to be called twice.
  p.ModelloSezione.SuperficiQualsiasi = {RecordSuperficieQualsiasi{}, s, s};
  int analizzate = 0, memorizzate = 0;
  finto_.motore.AnalisiSuperficieQualsiasi = [&](Progetto&, const ServiziQualsiasi&, float, float,
                                                 const std::vector<RecordVertice>&, int16_t, float&,
                                                 LavoroQualsiasi&) -> int16_t {
    ++analizzate;
    return kQualsiasiNonTaglia;
  };
  int fini = 0;
  // The callback refers to a local variable, so it is removed right after the run.
  ed_->FineAnalisi = [&fini] { ++fini; };
  ed_->AnalisiID();
  ed_->FineAnalisi = nullptr;
  EXPECT_EQ(fini, 1) << "a run without results ends too: the result windows refill";
  EXPECT_EQ(analizzate, 2);
  EXPECT_EQ(UBound(p.StatoSuperfici.ElencoSuperfici), 0);
  // The cause is named: neither surface cuts the ground twice.
  EXPECT_EQ(Info(),
            TestoLingua(kTestoNessunaSuperficieValida, "Nessuna superficie valida.") + " " +
                TestoLingua(kTestoCausaNessunIncrocioQualsiasi,
                            "Nessuna superficie taglia il profilo del terreno in due punti."));
  // Free-form runs leave view mode 1 and page 0, where the circular searches above end with mode 2
  // and page 7.
  EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 1);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 0);

  // The DEM runs on the DEM data of every layer; its window shows a surface with blocks.
  p.ModelloSezione.MetodoCalcolo = kMetodoDEM;
  p.ParametriDEMStrati.resize(p.StratiTerreno.size());
  // Layer 0 is the placeholder. The other layers all get the same DEM values, so that the data
  // check lets the run through.
  for (std::size_t k = 1; k < p.StratiTerreno.size(); ++k) {
    RecordParametriDEM& d = p.ParametriDEMStrati[k];
    d.Coesione = d.SpostamentiCoesione = d.SpostamentiAttrito = {0, 1};
    d.Attrito = {0, 30};
    d.RigidezzaNormale = {0, 1000};
    d.RigidezzaTangenziale = {0, 500};
  }
  finto_.motore.AnalisiSuperficieQualsiasi = [&](Progetto& q, const ServiziQualsiasi&, float, float,
                                                 const std::vector<RecordVertice>&, int16_t,
                                                 float& fs, LavoroQualsiasi&) -> int16_t {
    // Gives result 1 some blocks, which is what makes the DEM window open.
    q.RisultatiDEM.resize(2);
    q.RisultatiDEM[1].Conci.resize(2);
    fs = 1.5f;
    return kQualsiasiAnalizzata;
  };
  // Stands in for the storing step, which runs once for each surface analysed. The critical index
  // stays at 1, and although two surfaces are stored the DEM window opens once, with no redraw of
  // the constraints.
  finto_.motore.MemorizzaQualsiasi = [&](Progetto& q, LavoroQualsiasi&, const FattoriUnita&) {
    ++memorizzate;
    RecordSuperficie r;
    r.Fs = 1.5f;
    q.StatoSuperfici.ElencoSuperfici.push_back(r);
    q.StatoSuperfici.SuperficieCritica = 1;
  };
  int finestre = 0;
  ed_->FinestraDEM = [&] { ++finestre; };
  ridisegni_ = 0;
  ed_->AnalisiID();
  EXPECT_EQ(memorizzate, 2);
  EXPECT_EQ(finestre, 1);
  EXPECT_EQ(ridisegni_, 0);
  EXPECT_EQ(Info(), " Fs=1.5000");
}

TEST_F(AnalysisCommand, EscStopsTheFreeFormSearchOfTheCanvas) {
  Mostra();
  Progetto& p = progetto();
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  p.ModelloSezione.MetodoCalcolo = kMetodoJanbu;
  RecordSuperficieQualsiasi s;
  s.Vertici = {RecordVertice{}, RecordVertice{60, 20, kFalso}, RecordVertice{90, 5, kFalso},
               RecordVertice{120, 15, kFalso}, RecordVertice{150, 60, kFalso}};
  p.ModelloSezione.SuperficiQualsiasi = {RecordSuperficieQualsiasi{}, s};
  double ora = 0;
  ed_->OrologioAnalisi = [&] { return ora += 50; };  // every line is a tick
  // With fermaA at 0 the comparison is never true, because scatti is already 1 at the first test.
  // The first search therefore runs to its end and gives the full number of ticks.
  int scatti = 0, fermaA = 0;
  ed_->DuranteAnalisi = [&] {
    if (++scatti == fermaA) QTest::keyClick(ed_->Canvas, Qt::Key_Escape);
  };
  // The search changes the project, so the second one starts from this copy and differs from the
  // first only in the Esc press.
  const Progetto prima = p;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoRicercaAutomatica));
  const int intera = scatti;
  // Needs a clear distance from the limit of 7 ticks checked below, or a search that ignored Esc
  // could pass as well.
  ASSERT_GT(intera, 10);
  p = prima;
  scatti = 0;
  fermaA = 3;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoRicercaAutomatica));
  // The trial during which Esc came is the last; only the closing lines follow: the counts by
  // outcome, the sorting, the factor and the summary.
  EXPECT_LE(scatti, 3 + 4);
  EXPECT_FALSE(AnalisiInCorso());
}

// ---- the data-check list -----------------------------------------------------------------------

TEST_F(AnalysisCommand, MissingDataOpenTheRunsListAndKeepThePreviousResults) {
  Progetto& p = progetto();
  // Two earlier results that must survive: the data check comes before the reset, so a refused run
  // leaves them and the flag as they were.
  p.StatoSuperfici.ElencoSuperfici.resize(3);
  p.ModelloSezione.AnalisiEseguita = 1;
  p.StratiTerreno[1].PesoUnita = 0;
  const std::string elenco = ControllaDatiAnalisi(p).Elenco;
  ASSERT_FALSE(elenco.empty());
  std::string mostrato, titolo;
  bool modale = false;
  QTimer attesa;
  // AnalisiID blocks while the modal list is open, so the list is read and closed from a timer
  // that runs in the list's event loop. If it were never rejected, the call below would not
  // return.
  QObject::connect(&attesa, &QTimer::timeout, [&] {
    auto* l = qobject_cast<FRM_Lista*>(QApplication::activeModalWidget());
    if (l == nullptr) return;
    attesa.stop();
    modale = l->isModal();
    mostrato = l->Text1->toPlainText().toStdString();
    titolo = l->windowTitle().toStdString();
    l->reject();
  });
  attesa.start(5);
  ed_->AnalisiID();
  EXPECT_TRUE(modale);
  // The check joins its lines with CR LF, but QPlainTextEdit gives back plain line feeds, so the
  // expected text is converted first.
  EXPECT_EQ(QString::fromStdString(mostrato), QString::fromStdString(elenco).replace("\r\n", "\n"));
  EXPECT_EQ(titolo, TitoloElencoDati());
  EXPECT_EQ(UBound(p.StatoSuperfici.ElencoSuperfici), 2);
  EXPECT_EQ(p.ModelloSezione.AnalisiEseguita, 1);
  EXPECT_TRUE(finto_.chiamate.empty());
}

TEST_F(AnalysisCommand, TheDataCheckCommandRefreshesItsListOnActivation) {
  TabellaLingua t;
  // The menu text carries a mnemonic mark and a doubled ampersand. The window title is taken from
  // it, and neither may show up there.
  t.voci = {VoceLingua{}, VoceLingua{279, "&Controllo && dati"}};
  ImpostaTabellaLingua(t);
  Mostra();
  Progetto& p = progetto();
  p.StratiTerreno[1].PesoUnita = 0;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoVerificaDati));
  // This list is not modal, so the command returns while it is still open and the editor keeps the
  // pointer to it.
  QDialog* d = ed_->ElencoDatiAperto;
  ASSERT_NE(d, nullptr);
  auto* l = static_cast<FRM_Lista*>(d);
  EXPECT_FALSE(l->isModal());
  EXPECT_FALSE(l->windowTitle().contains('&'));
  EXPECT_EQ(l->size(), QSize(624, 290));
  EXPECT_EQ(l->Text1->geometry(), QRect(3, 3, 618, 284));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(l));
  SalvaScreenshot(*l, "data-check");
  EXPECT_EQ(
      l->Text1->toPlainText().toStdString(),
      QString::fromStdString(ControllaDatiAnalisi(p).Elenco).replace("\r\n", "\n").toStdString());

  p.StratiTerreno[1].PesoUnita = 120;  // corrected while the window is open
  // The event is sent directly, so the refresh does not depend on the window system really moving
  // the focus. Activation has to run the data check again on the current project.
  QEvent attiva(QEvent::WindowActivate);
  QApplication::sendEvent(l, &attiva);
  // With the weight corrected nothing is missing any more, and the window shows the text made for
  // an empty list.
  EXPECT_EQ(l->Text1->toPlainText(),
            QString::fromStdString(TestoElencoDati({})).replace("\r\n", "\n"));
  l->close();
}

}  // namespace
}  // namespace vardo
