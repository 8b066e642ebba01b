// The design window's calculation run, its results page, the result charts and the
// information icon.
#include <stdexcept>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "../reinforced/fixture_tr.h"
#include "../support/screenshot.h"
#include "finestra_tr_prova.h"
#include "model/archivio_rinforzi.h"
#include "platform/chart.h"
#include "platform/flex_grid.h"
#include "platform/user_gif.h"
#include "shell/guardia_analisi.h"

namespace vardo {
namespace {

// Runs the window's calculation and checks what it leaves behind: the drawing state, the page
// shown, the result grids, the charts and the messages. The run goes through a replaceable set of
// engine routines, so most tests use recording fakes to watch or stop it at a given step, and one
// leaves the window's own routines in place. Results are stored per combination, and the
// typology's own layers then take the envelope. Other tests skip the run, write results into a
// combination and have the window show them. Lists in the window count from 0, combinations,
// layers and blocks from 1.
constexpr int kIdSalvaTR = 213;  // the ribbon's Save

class ReinforcedEarthWindowResults : public ProvaFinestraTR {
 protected:
  // The engine tests' block wall, here of three blocks, in the display units in use.
  void MuroABlocchi(bool conBlocchi = true) {
    // The archive comes first, then the typology is sized, given its defaults and turned into the
    // block wall. Calling this again on an open window replaces the wall, and false gives it no
    // blocks.
    p.ArchivioRinforzi = ProdottiRinforzoPredefiniti();
    p.TerreRinforzate.resize(2);
    DimensionaNuovaTipologia(p.TerreRinforzate[1]);
    InitTiplogia(p.TerreRinforzate, 1, FattorePesi(), FattorePressioni());
    test::MuroABlocchiTR(p.TerreRinforzate[1], unitaVisualizzazione(), conBlocchi ? 3 : 0);
  }
  ReinforcedEarthTypology& Tip() { return p.TerreRinforzate[1]; }

  // Engine routines that only record and copy: combination k's layers get Lt = k.
  RoutineCalcoloTR Finte() {
    RoutineCalcoloTR r;
    r.ControllaGeometria = [this](const Progetto&, StatoMotoreTR& s, const UnitaVisualizzazione&,
                                  int16_t, Flag&) {
      ++preparazioni;
      s.QuotaSommitaTR = 6;
      // Starts the calculation again from inside itself, as a second click during the run would.
      // The window must ignore it, or the preparations would nest.
      if (rientra) f->CmdCalcle_Design_Click();
    };
    r.ImpostaCombinazione = [](const Progetto&, StatoMotoreTR&, const UnitaVisualizzazione&,
                               int16_t, int16_t) {};
    r.CalcolaSpinta = [this](StatoMotoreTR&, int16_t, int16_t) {
      // The counter is raised before the comparison, so the first thrust is number 1 and a limit
      // of 0 never stops the run.
      if (++spinte == fermaAllaSpinta) throw std::runtime_error("stop");
    };
    r.SalvaRisultatiSpinta = [](Progetto& pr, const StatoMotoreTR&, const UnitaVisualizzazione&,
                                int16_t t, int16_t k) {
      ReinforcedEarthTypology& tip = pr.TerreRinforzate[static_cast<std::size_t>(t)];
      auto& c = tip.Combinazioni[static_cast<std::size_t>(k)];
      // Copies the typology's layers to the combination and then gives them the length k. Each
      // result thus shows which combination it came from. The loop starts at 1 to pass over the
      // placeholder.
      c.Rinforzi = tip.Rinforzi;
      for (std::size_t j = 1; j < c.Rinforzi.size(); ++j) c.Rinforzi[j].Lt = k;
    };
    r.VerificaCombinazione = [](Progetto&, StatoMotoreTR&, const UnitaVisualizzazione&, int16_t,
                                int16_t) {};
    r.VerificaMassaRinforzata = [this](StatoMotoreTR&, float) {
      // Records the first call and no later one, -1 meaning not yet recorded. That call marks the
      // start of the second step, when the window should have redrawn without a combination.
      if (combinazioneAlSecondoPasso < 0) {
        combinazioneAlSecondoPasso = statoAnteprima().CombinazioneVisualizzata;
        ridisegnatoAlSecondoPasso = Ridisegnato();
      }
    };
    r.SalvaRisultatiVerifiche = [](Progetto&, const StatoMotoreTR&, const UnitaVisualizzazione&,
                                   int16_t, int16_t) {};
    return r;
  }

  // The two options of the analysis page: the page's own, or stand-ins by their names.
  void OpzioniAnalisi() {
    angolo = f->findChild<QLineEdit*>("FlatEditAngoloRottutaImposto");
    if (!angolo) {
      angolo = new QLineEdit(f->PagineDati[7]);
      angolo->setObjectName("FlatEditAngoloRottutaImposto");
    }
    opzioni = f->findChild<QComboBox*>("ComboBoxOpzioniAnalisi");
    if (!opzioni) {
      opzioni = new QComboBox(f->PagineDati[7]);
      opzioni->setObjectName("ComboBoxOpzioniAnalisi");
    }
    // The tests choose entries 0 and 1, so the list must have at least two before an index is set.
    if (opzioni->count() < 2) opzioni->addItems({"drained", "undrained"});
  }

  int preparazioni = 0, spinte = 0, fermaAllaSpinta = 0;
  bool rientra = false;
  // Starts at -1 because 0 is a real value here, the one that stands for no single combination.
  int combinazioneAlSecondoPasso = -1;
  bool ridisegnatoAlSecondoPasso = false;
  QLineEdit* angolo = nullptr;
  QComboBox* opzioni = nullptr;
};

TEST_F(ReinforcedEarthWindowResults, AnalysisPageOptions) {
  MuroDiQuattroStrati();
  Tip().Combinazioni.resize(2);
  Tip().Combinazioni[1].Nome = "C1";
  // Neither 0 nor any of the expected angles, so the first case proves that the value was really
  // written.
  Tip().AngoloRotturaImposto = 33;
  Apri();
  OpzioniAnalisi();
  f->RoutineCalcolo = Finte();
  struct Caso {
    const char* testo;
    int indice;
    int16_t angolo;
    const char* condizione;
  } casi[] = {
      {"", 0, 0, "CD"}, {"12,5", 1, 12, "CU"}, {"13,5", -1, 14, "CU"}, {"70000", 0, 14, "CD"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo);
    angolo->setText(c.testo);
    opzioni->setCurrentIndex(c.indice);
    f->CmdCalcle_Design_Click();
    EXPECT_EQ(Tip().AngoloRotturaImposto, c.angolo);
    EXPECT_EQ(Tip().Condizione, c.condizione);
  }
}

TEST_F(ReinforcedEarthWindowResults, AFullCalculationRedrawsAndOpensTheResults) {
  MuroABlocchi();
  Tip().TipoCalcolo = 0;  // design: the longest layer governs
  Apri();
  f->RoutineCalcolo = Finte();
  // Starts on the analysis page, so the change to page 8 at the end is the work of the run.
  f->TabControl2->setCurrentIndex(7);
  Spia();
  // Through the analysis page's own button.
  ASSERT_TRUE(f->CmdCalcle_Design);
  EXPECT_EQ(f->CmdCalcle_Design->parentWidget(), f->PagineDati[7]);
  f->CmdCalcle_Design->click();
  // Between the two steps the display goes back to 0 and the drawing is redrawn, before the first
  // combination is selected at the end.
  EXPECT_EQ(combinazioneAlSecondoPasso, 0);
  EXPECT_TRUE(ridisegnatoAlSecondoPasso);
  EXPECT_EQ(statoAnteprima().StatoDisegnoTR, "C");
  EXPECT_EQ(f->TabControl2->currentIndex(), 8);
  EXPECT_EQ(f->CmbCombinazioni->count(), 2);
  EXPECT_EQ(f->CmbCombinazioni->currentIndex(), 0);
  EXPECT_EQ(statoAnteprima().CombinazioneVisualizzata, 1);
  // The fakes gave combination 1 layers of length 1 and combination 2 layers of length 2. The grid
  // shows the first, while the typology takes the larger of the two.
  EXPECT_EQ(f->Fgout->TextMatrix(1, 8), "1");  // Lt of combination 1
  EXPECT_EQ(Tip().Rinforzi[1].Lt, 2.0f);       // the envelope: combination 2 governs
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_TRUE(risposte.messaggi.empty());
  // Run again while already on the results page: it is shown afresh.
  f->CmbCombinazioni->setCurrentIndex(1);
  f->CmdCalcle_Design_Click();
  EXPECT_EQ(f->CmbCombinazioni->currentIndex(), 0);
  EXPECT_EQ(statoAnteprima().CombinazioneVisualizzata, 1);
}

TEST_F(ReinforcedEarthWindowResults, AStoppedCalculationSaysSoAndShowsNoResults) {
  MuroABlocchi();
  Tip().Combinazioni[2].Nome = "STR 2";
  Apri();
  f->RoutineCalcolo = Finte();
  // There is one thrust for each combination, so stopping at the second makes combination 2 the
  // one named in the message.
  fermaAllaSpinta = 2;
  f->TabControl2->setCurrentIndex(7);
  // Set to C as if earlier results existed. A stopped run must take them out of use by going back
  // to I.
  statoAnteprima().StatoDisegnoTR = "C";
  f->CmdCalcle_Design_Click();
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find("STR 2"), std::string::npos) << risposte.messaggi[0];
  EXPECT_NE(risposte.messaggi[0].find("computing the thrust"), std::string::npos)
      << risposte.messaggi[0];
  EXPECT_EQ(statoAnteprima().StatoDisegnoTR, "I");
  EXPECT_EQ(f->TabControl2->currentIndex(), 7);

  // No combinations: stopped before anything, named by its step.
  risposte.messaggi.clear();
  // Only the placeholder at index 0 is left, which counts as having no combinations.
  Tip().Combinazioni.resize(1);
  f->CmdCalcle_Design_Click();
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find("no load combinations"), std::string::npos)
      << risposte.messaggi[0];
  EXPECT_EQ(f->TabControl2->currentIndex(), 7);
}

TEST_F(ReinforcedEarthWindowResults, ASecondClickOrAClosingDuringTheCalculationDoNothing) {
  MuroABlocchi();
  Apri();
  f->RoutineCalcolo = Finte();
  rientra = true;
  // Both start at the value that would fail the checks, so the test cannot pass if the replaced
  // routine is never called.
  bool chiusa = false, salvaAbilitato = true;
  // Replaces one routine of the fakes. It is called in the middle of a run, which is the moment at
  // which the window must refuse to close or start again.
  f->RoutineCalcolo.ImpostaCombinazione = [&](const Progetto&, StatoMotoreTR&,
                                              const UnitaVisualizzazione&, int16_t, int16_t) {
    EXPECT_TRUE(AnalisiInCorso());
    f->CommandBars_Execute(278);
    // close() returns false when the window refuses, so a true value here means that the attempt
    // was turned down.
    chiusa = !f->close();
    const std::vector<RibbonControl*> salva = f->CommandBars->FindControls(kIdSalvaTR);
    ASSERT_FALSE(salva.empty());
    // Enabled by hand first, so it is the update that has to grey Save while the calculation is
    // running.
    salva[0]->SetEnabled(true);
    f->CommandBars_Update(*salva[0]);
    salvaAbilitato = salva[0]->Enabled();
  };
  f->CmdCalcle_Design_Click();
  // A single run prepares the geometry twice, once for each step. The fake also clicks the button
  // on both occasions, so a nested run would raise the count.
  EXPECT_EQ(preparazioni, 2);  // one run: its two preparations, none nested
  EXPECT_TRUE(chiusa);
  EXPECT_FALSE(salvaAbilitato);
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(AnalisiInCorso());
  EXPECT_EQ(statoAnteprima().StatoDisegnoTR, "C");
}

TEST_F(ReinforcedEarthWindowResults, TheRealEngineFillsEveryCombination) {
  MuroABlocchi();
  Apri();
  // RoutineCalcolo is not replaced in this test, so the window's own engine routines do the work.
  f->CmdCalcle_Design_Click();
  ASSERT_TRUE(risposte.messaggi.empty()) << risposte.messaggi[0];
  EXPECT_EQ(statoAnteprima().StatoDisegnoTR, "C");
  EXPECT_EQ(f->TabControl2->currentIndex(), 8);
  EXPECT_EQ(statoAnteprima().CombinazioneVisualizzata, 1);
  const ReinforcedEarthTypology& t = Tip();
  for (std::size_t j = 1; j <= 4; ++j) {
    // Starts below any layer length, so the first combination always sets the maximum. The stored
    // length of a layer must equal the larger of its two results.
    float massimo = -100;
    for (std::size_t k = 1; k <= 2; ++k) {
      // Five elements are the placeholder and four layers. ASSERT guards the index used on the
      // next line.
      ASSERT_EQ(t.Combinazioni[k].Rinforzi.size(), 5u) << k;
      massimo = std::max(massimo, t.Combinazioni[k].Rinforzi[j].Lt);
    }
    EXPECT_EQ(t.Rinforzi[j].Lt, massimo) << j;
  }
  for (std::size_t k = 1; k <= 2; ++k) EXPECT_GT(t.Combinazioni[k].CoeffCaricoLimite, 0.0f) << k;
  EXPECT_FALSE(f->TxtRibaltamento->text().isEmpty());
  // isHidden tells whether the box itself was hidden, regardless of whether the page around it is
  // on screen.
  EXPECT_FALSE(f->GroupBoxBlocchi->isHidden());
  EXPECT_FALSE(f->FgoutBlocchi->TextMatrix(1, 4).isEmpty());
  QApplication::processEvents();
  SalvaScreenshot(*f, "re-results-blocks");
  // The chart is filled when its tab is chosen; four rows are one point for each layer.
  f->Picture1->setCurrentIndex(2);
  EXPECT_EQ(f->Grafico[2]->Dati().Righe(), 4);
  QApplication::processEvents();
  SalvaScreenshot(*f, "re-chart-pullout");
  f->Picture1->setCurrentIndex(0);

  // The same window now gets a wall without blocks, and the next run must hide the box that the
  // first one showed.
  MuroABlocchi(false);
  f->CmdCalcle_Design_Click();
  EXPECT_TRUE(f->GroupBoxBlocchi->isHidden());
  QApplication::processEvents();
  SalvaScreenshot(*f, "re-results");
}

TEST_F(ReinforcedEarthWindowResults, ThePageInItalian) {
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
  MuroABlocchi();
  Apri();
  // The box with the block results gets its content from a run, so the calculation comes before
  // its captions are read.
  f->CmdCalcle_Design_Click();
  EXPECT_EQ(f->Command7->text(), "Inviluppo");
  EXPECT_EQ(f->GroupBoxBlocchi->findChild<QLabel*>()->text(),
            "Coef. sicurezza a ribaltamento (Csv)");
  QApplication::processEvents();
  SalvaScreenshot(*f, "re-results-blocks-it");
}

TEST_F(ReinforcedEarthWindowResults, GlobalRatiosColoursAndWarnings) {
  MuroDiQuattroStrati();
  ReinforcedEarthTypology& t = Tip();
  // The required factor is 1.5 for all three checks, the limit that the cases below lie under, on
  // and above.
  t.FsRibaltamento = t.FsScorrimento = t.FsCaricoLimite = 1.5f;
  t.Combinazioni.resize(2);
  Apri();
  struct Caso {
    float valore;
    const char* testo;
    bool rosso;
  } casi[] = {
      {-100.0f, ">1", false}, {1.2f, "1.2", true}, {1.5f, "1.5", false}, {2.0f, "2", false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.valore);
    CombinationTR& k = Tip().Combinazioni[1];
    k.CoeffRibaltamento = k.CoeffScorrimento = c.valore;
    // Bearing capacity gets 1.0 in place of the marker. As that is below 1.5, its icon is expected
    // in the first case too, and the check at the end of the loop holds with -100 as well.
    k.CoeffCaricoLimite = c.valore == -100.0f ? 1.0f : c.valore;
    // Index 0 of the list is combination 1. The call fills the page from the stored values, with
    // no calculation.
    f->CmbCombinazioni_Click(0);
    for (auto [testo, immagine] :
         {std::pair{f->TxtRibaltamento, f->ImgFr}, {f->TxtScorrimento, f->ImgFs}}) {
      EXPECT_EQ(testo->text(), c.testo);
      EXPECT_EQ(testo->styleSheet().contains("red"), c.rosso);
      EXPECT_EQ(!immagine->isHidden(), c.rosso);
    }
    EXPECT_EQ(!f->ImgFQ->isHidden(), c.valore < 1.5f);
  }
  EXPECT_TRUE(f->GroupBoxBlocchi->isHidden());
  // A combination never calculated (no layers of its own) empties the layer grid.
  f->Command7_Click();
  EXPECT_EQ(f->Fgout->TextMatrix(1, 1), "1");
  f->CmbCombinazioni_Click(0);
  EXPECT_TRUE(f->Fgout->TextMatrix(1, 1).isEmpty());
  // A combination beyond the list shows nothing.
  f->CmbCombinazioni_Click(4);
  EXPECT_TRUE(f->TxtRibaltamento->text().isEmpty());
  EXPECT_TRUE(f->ImgFQ->isHidden());
}

TEST_F(ReinforcedEarthWindowResults, BlocksSplitForcesAndSlidingTwo) {
  MuroDiQuattroStrati();
  Tip().Combinazioni.resize(2);
  CombinationTR& c = Tip().Combinazioni[1];
  // Three blocks, with the first element of every list as placeholder. These records alone make
  // the block box appear.
  c.BlocchiX = {0, 0.5f, 0.5f, 0.5f};
  c.BlocchiY = {0, 0, 2, 4};
  c.BlocchiSpinta = {0, 3, 2, 1};
  c.BlocchiResistenzaGeogriglia = {0, 6, 6, 6};
  c.BlocchiFsRibaltamento = {0, 3, 4, 5};
  c.BlocchiFsScorrimento = {0, 1.5f, 1.8f, 2.0f};
  // The size is set first because the bearing factor is read from index 4; the other entries stay
  // 0.
  c.BlocchiFondazione.assign(15, 0.0f);
  c.BlocchiFondazione[4] = 2.5f;
  Apri();
  f->CmbCombinazioni_Click(0);
  ASSERT_FALSE(f->GroupBoxBlocchi->isHidden());
  EXPECT_EQ(f->FgoutBlocchi->TextMatrix(3, 7), "OK");
  EXPECT_EQ(f->TxtBlocchiScorrimento->text(), "Ok");
  // The stored thrust of 3 is divided by the force factor of the units in use and rounded to three
  // decimals. Both sides are compared as numbers, so trailing zeros make no difference.
  const QString forza = QString::number(3 / FattoreForze(), 'f', 3);
  EXPECT_EQ(f->FgoutBlocchi->TextMatrix(1, 4).toDouble(), forza.toDouble());
  EXPECT_TRUE(f->FgoutBlocchi->TextMatrix(0, 4).contains(
      "(" + QString::fromStdString(EtichettaForze()).trimmed() + ")"));
  EXPECT_EQ(f->TxtBlocchiCaricoLimite->text(), "2.5");
}

TEST_F(ReinforcedEarthWindowResults, InformationIconShowsTheSummary) {
  MuroDiQuattroStrati();
  Tip().Combinazioni.resize(2);
  Tip().Combinazioni[1].Nome = "str";
  Apri();
  // Before a combination has been shown there is no summary, and the icon still brings up a
  // message, an empty one.
  emit f->UserControl11->Click();
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], "");
  f->CmbCombinazioni_Click(0);
  emit f->UserControl11->Click();
  ASSERT_EQ(risposte.messaggi.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // summary opens with the combination's name in capitals.
  EXPECT_EQ(risposte.messaggi[1].rfind("STR\r\n", 0), 0u);
  EXPECT_EQ(risposte.messaggi[1], variabiliFinestraTR().TestoInfoVerifiche);
}

TEST_F(ReinforcedEarthWindowResults, ChartsFromTheRecordsOfTheShownCombination) {
  MuroDiQuattroStrati();
  ReinforcedEarthTypology& t = Tip();
  t.Combinazioni.resize(2);
  std::vector<LayerTR>& s = t.Combinazioni[1].Rinforzi;
  s = t.Rinforzi;
  // An elevation of 0 is a real value and must give a point, not a gap or the end of the list.
  s[3].Y = 0;  // a layer at elevation 0 in row 3
  // The marker -100 appears as >1 in the grid. A chart needs a number, so the point is drawn at 1.
  s[1].FsSfilamento = -100.0f;
  s[2].FsSfilamento = 1.7f;
  Apri();
  f->TabControl2->setCurrentIndex(8);
  Chart& g = *f->Grafico[2];
  // A copy, not a reference, so it can be compared after the tab has changed.
  const GrigliaGrafico prima = g.Dati();
  f->Picture1->setCurrentIndex(0);  // the drawing tab builds nothing
  EXPECT_EQ(g.Dati(), prima);
  f->Picture1->setCurrentIndex(2);
  ASSERT_EQ(g.Dati().Righe(), 4);
  EXPECT_EQ(g.Dati().Cella(1, 2), 1.0);  // ">1" in the grid
  // Compared with a tolerance because the stored value is a float, and 1.7 as a float differs
  // slightly from the double.
  EXPECT_NEAR(*g.Dati().Cella(2, 2), 1.7, 1e-6);
  EXPECT_EQ(g.Dati().Cella(3, 1), 0.0);
  EXPECT_EQ(g.TitoloAsseX(), "Y");
  EXPECT_EQ(g.Titolo(), "Pull-out safety factor");
  EXPECT_TRUE(g.Colore(1).isValid());

  // One layer: one point.
  Tip().Combinazioni[1].Rinforzi.resize(2);
  // Showing the combination again rebuilds the chart whose tab is open, so the shorter list takes
  // effect at once.
  f->CmbCombinazioni_Click(0);
  EXPECT_EQ(g.Dati().Righe(), 1);

  // The right button records the chart and pops up the preview menu.
  g.TastoDestro(f->mapToGlobal(QPoint(100, 100)));
  EXPECT_EQ(variabiliFinestraTR().GraficoAnteprima, 2);
  EXPECT_TRUE(f->mnuprintpreview->isVisible());
  f->mnuprintpreview->close();

  // The envelope leaves the chart as it was.
  const GrigliaGrafico mostrata = g.Dati();
  // Showing the envelope sets the combination to 0. The layer grid changes to the typology's four
  // layers, while the chart keeps its single point.
  f->Command7_Click();
  EXPECT_EQ(statoAnteprima().CombinazioneVisualizzata, 0);
  EXPECT_EQ(g.Dati(), mostrata);
  EXPECT_EQ(f->Fgout->TextMatrix(4, 1), "4");
}

}  // namespace
}  // namespace vardo
