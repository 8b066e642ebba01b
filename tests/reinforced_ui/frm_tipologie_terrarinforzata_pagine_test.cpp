// The design window's page navigation, typology strip, general page and grid editing, driven
// through its controls.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "finestra_tr_prova.h"
#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

// Tests here change pages, run commands by number and press buttons, then compare the window's
// controls with the project and with the shared preview state. What a test needs in the project is
// mostly placed there before Apri(), because loading the window fills lists, strip and boxes from
// it; text edits and page changes then write back.
class ReinforcedEarthPagesWindow : public ProvaFinestraTR {
 protected:
  void PrimaDelCaricamento(FRM_TIPOLOGIE_TERRARINFORZATA& w) override {
    // This plays the user who adds a product: the call is counted and the archive gets one usable
    // entry, at index 1, so it is no longer empty when the hook returns.
    w.ApriArchivioRinforzi = [this] {
      ++editorArchivio;
      p.ArchivioRinforzi.resize(2);
    };
  }

  // A complete typology: profile, both soils, one layer.
  ReinforcedEarthTypology Completa(const std::string& codice, float larghezza) {
    // The initialiser works on a list and an index, so a throwaway list of two is built and its
    // entry 1 copied out. Profile and layer are added after it, since they are what makes the
    // typology complete.
    std::vector<ReinforcedEarthTypology> l(2);
    DimensionaNuovaTipologia(l[1]);
    InitTiplogia(l, 1, FattorePesi(), FattorePressioni());
    ReinforcedEarthTypology t = l[1];
    t.Codice = codice;
    // The four corners run round a rectangle of the given width and height 6, the last at (0, 6);
    // the closing corner is not repeated.
    for (auto [x, y] : {std::pair{0.f, 0.f}, {larghezza, 0.f}, {larghezza, 6.f}, {0.f, 6.f}})
      t.Vertici.push_back({x, y, 0});
    t.Rinforzi.push_back(LayerTR{});
    return t;
  }

  int editorArchivio = 0;
};

// ---- navigation ----

TEST_F(ReinforcedEarthPagesWindow, PagesApplyTheOneBeforeAndTheOverlayFollows) {
  auto& w = Apri();
  std::vector<std::string> applicate;
  // The hooks take the place of the real storing, so the order of the calls can be read without
  // any page changing the typology.
  w.AgganciPagine.ApplicaGeometria = [&] { applicate.push_back("geometria"); };
  w.AgganciPagine.ApplicaRinforzi = [&] { applicate.push_back("rinforzi"); };
  ImpostazioniDisegnoTR& imp = impostazioniDisegnoTR();

  w.TabControl2->setCurrentIndex(1);
  EXPECT_EQ(imp.SchedaAttivaTR, 1);
  w.TabControl2->setCurrentIndex(3);
  EXPECT_EQ(imp.SchedaAttivaTR, 3);
  // The page applied is the one numbered just before the page entered, not the one being left.
  // Entering 3 from 1 therefore records nothing here, and entering 2 from 3 records the geometry.
  w.TabControl2->setCurrentIndex(2);
  // The overlay follows pages 1 and 3 by their own number, while the surcharge page sets it back
  // to 0.
  EXPECT_EQ(imp.SchedaAttivaTR, 0);
  EXPECT_EQ(applicate, std::vector<std::string>{"geometria"});

  // From page 0 straight to page 5: the reinforcement page is applied.
  w.TabControl2->setCurrentIndex(0);
  // Cleared after the move to page 0, so that the record holds the jump to page 5 alone.
  applicate.clear();
  w.CommandBars_Execute(2080);
  EXPECT_EQ(w.TabControl2->currentIndex(), 5);
  EXPECT_EQ(applicate, std::vector<std::string>{"rinforzi"});

  // A number that belongs to no page must leave the current one in place.
  w.SelezionaTab(1234);
  EXPECT_EQ(w.TabControl2->currentIndex(), 5);

  // The results page of a typology without combinations enables the charts all the same.
  w.CommandBars_Execute(2137);
  EXPECT_EQ(w.TabControl2->currentIndex(), 8);
  EXPECT_EQ(w.CmbCombinazioni->count(), 0);
  EXPECT_EQ(w.CmbCombinazioni->currentIndex(), -1);
  // The loop starts at 1 because tab 0 is not one of the result tabs that are switched on and off.
  for (int k = 1; k < w.Picture1->count(); ++k) EXPECT_TRUE(w.Picture1->isTabEnabled(k)) << k;
  w.CommandBars_Execute(442);
  for (int k = 1; k < w.Picture1->count(); ++k) EXPECT_FALSE(w.Picture1->isTabEnabled(k)) << k;

  // An empty archive: message 2070, the editor, and the general page at the end.
  p.ArchivioRinforzi.clear();
  // Earlier steps may have left messages, and the count of one below must cover this command
  // alone.
  risposte.messaggi.clear();
  w.CommandBars_Execute(2069);
  EXPECT_EQ(editorArchivio, 1);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], TestoLingua(2070, ""));
  // The hook has filled the archive by now, yet the window goes back to the general page instead
  // of the one asked for.
  EXPECT_EQ(w.TabControl2->currentIndex(), 0);
}

// Each page change applies a page: walking through the general, geometry, soils and water
// pages without editing anything leaves the project unmarked, and one edit marks it.
TEST_F(ReinforcedEarthPagesWindow, WalkingThroughThePagesMarksNothingUntilAFieldChanges) {
  // Slot 0 is a placeholder, so the typology under test sits at index 1, the one the window shows
  // first.
  p.TerreRinforzate = {ReinforcedEarthTypology{}, Completa("A", 4)};
  p.TerreRinforzate[1].Vertici.push_back({0, 0, 0});  // closed: the store adds no vertex
  auto& w = Apri();
  // Loading may set the mark, so it is cleared once the window is open.
  p.ProgettoModificato = kFalso;
  // (The layers page is left out: its layout panel stores the defaults it showed.)
  for (int pagina : {1, 2, 3, 2, 1, 0}) {
    w.TabControl2->setCurrentIndex(pagina);
    // Pending events are handled first, so that a delayed change would still be caught by the
    // check.
    QApplication::processEvents();
    EXPECT_EQ(p.ProgettoModificato, kFalso) << "after entering page " << pagina;
  }
  w.TabControl2->setCurrentIndex(1);
  // Vertex 2 was at x 4. The edit is not stored by itself: entering page 2 applies the geometry
  // and sets the mark.
  w.Fg2->SetTextMatrix(2, 2, "4.5");
  w.TabControl2->setCurrentIndex(2);
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

TEST_F(ReinforcedEarthPagesWindow, TheRibbonsCalculationAndHelpTabsShowTheAnalysisPage) {
  auto& w = Apri();
  // Position 99 lies past the end, so each tab is appended and the names get the indices 0 to 3.
  for (const char* nome : {"Data", "View", "Calculation", "Help"})
    w.CommandBars->InsertTab(99, nome);
  const int attesa[] = {0, 0, 7, 7};
  for (int scheda = 0; scheda < 4; ++scheda) {
    SCOPED_TRACE(scheda);
    // Each turn starts from page 0; otherwise page 7 left by the third tab would let the fourth
    // pass without doing anything.
    w.TabControl2->setCurrentIndex(0);
    w.CommandBars->Tab(scheda)->SetSelected(true);
    // The command carries no tab index: the window has to look up the selected tab, which is why
    // the selection comes first.
    w.CommandBars_Execute(9604);
    EXPECT_EQ(w.TabControl2->currentIndex(), attesa[scheda]);
  }
}

TEST_F(ReinforcedEarthPagesWindow, TheStripShowsEveryTypologyAndAClickRefitsOnTheGeneralPage) {
  p.TerreRinforzate.resize(4);
  p.TerreRinforzate[1] = Completa("Wall A", 4.0f);
  p.TerreRinforzate[2] = Completa("", 10.0f);
  p.TerreRinforzate[3] = Completa("Wall C", 20.0f);
  auto& w = Apri();
  ASSERT_EQ(w.TabStrip1->count(), 3);
  EXPECT_EQ(w.TabStrip1->tabText(0), "Wall A");
  // A typology without a code is listed under the standard text followed by its own number, 2
  // here, so that its tab is never blank.
  EXPECT_EQ(w.TabStrip1->tabText(1), QString::fromStdString(TestoLingua(390, "")) + "...2");
  EXPECT_EQ(w.TabStrip1->tabText(2), "Wall C");
  EXPECT_EQ(w.TxtDescrCodice->text(), "Wall A");

  w.TabControl2->setCurrentIndex(3);
  // Entering the water page stored the surcharges: only the showing is looked at below.
  p.ProgettoModificato = kFalso;
  // Taken while the wall 4 wide is shown; the third one is 20 wide, so a refit must raise this
  // limit.
  const float xPrima = statoAnteprima().IngombroTerraArmataXMax;
  w.TabStrip1->setCurrentIndex(2);
  // Strip tabs count from 0 and typologies from 1: tab 2 is typology 3.
  EXPECT_EQ(variabiliFinestraTR().TipologiaCorrente, 3);
  EXPECT_EQ(w.TabControl2->currentIndex(), 0);
  EXPECT_EQ(w.TxtDescrCodice->text(), "Wall C");
  EXPECT_GT(statoAnteprima().IngombroTerraArmataXMax, xPrima);
  EXPECT_EQ(p.ProgettoModificato, kFalso) << "showing a typology changes nothing";
}

// ---- general page ----

TEST_F(ReinforcedEarthPagesWindow, TheGeneralPageShowsAndStoresTheTypology) {
  p.TerreRinforzate.resize(2);
  p.TerreRinforzate[1] = Completa("W1", 4.0f);
  // A zero here is replaced on loading by the section's coefficient, 0.1, and the replacement is
  // stored as well as shown.
  p.TerreRinforzate[1].Kh = 0.0f;
  p.TerreRinforzate[1].TipoCalcolo = 1;
  p.ModelloSezione.CoefficienteSismicoKh = 0.1f;
  auto& w = Apri();
  // The boxes write numbers with the user's own decimal sign, so the expected text is built from
  // it.
  const QString sep(SeparatoreDecimaleUtente());
  EXPECT_EQ(w.TxtGenKx->text(), "0" + sep + "1");
  EXPECT_FLOAT_EQ(p.TerreRinforzate[1].Kh, 0.1f);
  EXPECT_EQ(w.TXTINFO->text(), QString::fromStdString(TestoLingua(2152, "")));
  EXPECT_EQ(w.CmbDesignStandard->count(), 7);
  EXPECT_EQ(w.CmbDesignStandard->itemText(6), "Eurocode 7");
  EXPECT_EQ(w.CmbDesignTipologia->count(), 3);
  EXPECT_EQ(w.CmbTipoCalcolo->count(), 2);

  // The code edit is live on the tab, without its blanks.
  w.TxtDescrCodice->setText("  North wall ");
  EXPECT_EQ(p.TerreRinforzate[1].Codice, "North wall");
  EXPECT_EQ(w.TabStrip1->tabText(0), "North wall");
  EXPECT_EQ(p.ProgettoModificato, kVero);

  // Standard 1 alone serves the seismic button; the inertial effects show Khi.
  w.CmbDesignStandard->setCurrentIndex(0);
  EXPECT_FALSE(w.PushButton1->isEnabled());
  w.CmbDesignStandard->setCurrentIndex(1);
  EXPECT_TRUE(w.PushButton1->isEnabled());
  w.ChkEffettiInerziali->setChecked(true);
  EXPECT_TRUE(w.TxtGenKhi->isVisible());
  EXPECT_TRUE(w.LblKhi->isVisible());
  SalvaScreenshot(w, "re-page-general");

  // One value has a comma and the next two a point; both signs must be read, whatever the user's
  // setting is.
  w.TxtGenKx->setText("0,81");
  w.TxtGenKy->setText("0.04");
  w.TxtGenKhi->setText("0.07");
  // Entry 0 is also the stored value, so after Apply the status text changes from 2152 to 2151.
  w.CmbTipoCalcolo->setCurrentIndex(0);
  risposte.messaggi.clear();
  QTest::mouseClick(w.CmdApplicaGeneral, Qt::LeftButton);
  const ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  EXPECT_FLOAT_EQ(t.Kh, 0.81f);
  EXPECT_FLOAT_EQ(t.Kv, 0.04f);
  EXPECT_FLOAT_EQ(t.Khi, 0.07f);
  EXPECT_EQ(t.EffettiInerziali, kVero);
  EXPECT_EQ(t.Normativa, 1);
  // This factor was not typed on the page: it comes with the move to standard 1.
  EXPECT_FLOAT_EQ(t.FsStabilitaGlobale, 1.1f) << "a changed standard sets its factors";
  EXPECT_EQ(risposte.messaggi, std::vector<std::string>{TestoLingua(30875, "")});
  EXPECT_EQ(w.TXTINFO->text(), QString::fromStdString(TestoLingua(2151, "")));

  w.ChkEffettiInerziali->setChecked(false);
  EXPECT_FALSE(w.TxtGenKhi->isVisible());

  // The ribbon's text-height box shows 0.2 for a height of 0, which stays stored.
  RibbonControl* altezza = w.CommandBars->QuickAccess().Add(kRibbonComboBox, 1104, "");
  ASSERT_NE(altezza, nullptr);
  p.TerreRinforzate[1].AltezzaTesti = {0.0f, 0.0f};
  // The combo was added after loading, so the boxes are filled again to reach it. The 0.2 is for
  // display and must not be written back.
  w.RiempiTextbox(1);
  EXPECT_EQ(altezza->Text(), "0" + std::string(1, SeparatoreDecimaleUtente()) + "2");
  EXPECT_EQ(p.TerreRinforzate[1].AltezzaTesti[1], 0.0f);
}

// A new typology verifies the lengths it is given (calculation type 1) and the first entry of
// the list designs them (0): the list, the status text and the resistance-factor header read
// so in either language.
TEST_F(ReinforcedEarthPagesWindow, TheCalculationTypeReadsAsTheRunGoes) {
  // One row for each language, with the captions expected in it; the steps below are the same for
  // both.
  struct Lingua {
    const char* codice;
    const char* progetto;
    const char* verifica;
    const char* intestazione;
    const char* capacita;
    const char* scorrimento;
  };
  const Lingua lingue[] = {
      {"EN", "Design calculation", "Check calculation", "Check", "Bearing capacity", "Sliding"},
      {"IT", "Calcolo di progetto", "Calcolo di verifica", "Verifica", "Carico limite",
       "Scorrimento"}};
  for (const Lingua& l : lingue) {
    SCOPED_TRACE(l.codice);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", l.codice, 3));
    p.TerreRinforzate.resize(2);
    // Both calls run again in the second round, where typology 1 comes back with type 0 from the
    // first; the assertion below makes sure that it starts from 1 again.
    DimensionaNuovaTipologia(p.TerreRinforzate[1]);
    InitTiplogia(p.TerreRinforzate, 1, FattorePesi(), FattorePressioni());
    ASSERT_EQ(p.TerreRinforzate[1].TipoCalcolo, 1);
    auto& w = Apri();
    EXPECT_EQ(w.CmbTipoCalcolo->itemText(0), l.progetto);
    EXPECT_EQ(w.CmbTipoCalcolo->itemText(1), l.verifica);
    EXPECT_EQ(w.CmbTipoCalcolo->currentText(), l.verifica);
    EXPECT_EQ(w.TXTINFO->text(), l.verifica);
    // The heading may hold line breaks and padding, which simplified() turns into single blanks
    // before the comparison.
    EXPECT_EQ(w.Fg44->TextMatrix(0, 2).simplified(), l.intestazione);
    EXPECT_EQ(w.Fg44->TextMatrix(1, 2), l.capacita);
    EXPECT_EQ(w.Fg44->TextMatrix(2, 2), l.scorrimento);
    w.CmbTipoCalcolo->setCurrentIndex(0);
    QTest::mouseClick(w.CmdApplicaGeneral, Qt::LeftButton);
    // The list index is stored as it is: 0 designs, 1 checks.
    EXPECT_EQ(p.TerreRinforzate[1].TipoCalcolo, 0) << "the design entry asks the engine to design";
    EXPECT_EQ(w.TXTINFO->text(), l.progetto);
    w.TabControl2->setCurrentIndex(0);
    SalvaScreenshot(w, QStringLiteral("re-calculation-type-") + l.codice);
  }
}

// Apply on the general page drops the last run's results: the result tabs and the drawing's
// failure marks go together.
TEST_F(ReinforcedEarthPagesWindow, ApplyOnTheGeneralPageClearsTheResultsFromTheDrawing) {
  MuroDiQuattroStrati();
  // Taken after the wall has been built, since a reference into the list would not survive a
  // rebuild of it.
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  t.Combinazioni.resize(2);
  // Combination 1 gets its own copy of the layers, and layer 1 is given one factor below 1 and one
  // above, like the outcome of a run.
  t.Combinazioni[1].Rinforzi = t.Rinforzi;
  t.Combinazioni[1].Rinforzi[1].FsSfilamento = 0.5f;
  t.Combinazioni[1].Rinforzi[1].FsRottura = 2.0f;
  auto& w = Apri();
  // State "C" and the enabled tabs imitate a finished calculation. Without them the tabs might
  // already be off and the checks below would prove nothing.
  statoAnteprima().StatoDisegnoTR = "C";
  w.GestioneTabDestro(true);
  QTest::mouseClick(w.CmdApplicaGeneral, Qt::LeftButton);
  EXPECT_EQ(statoAnteprima().StatoDisegnoTR, "I");
  for (int k = 1; k < w.Picture1->count(); ++k) EXPECT_FALSE(w.Picture1->isTabEnabled(k)) << k;
}

TEST_F(ReinforcedEarthPagesWindow, TheResultsGridHintsAtColumn9AndOpensTheMenu) {
  auto& w = Apri();
  w.TabControl2->setCurrentIndex(8);
  QApplication::processEvents();
  FlexGrid& g = *w.Fgout;
  QWidget* vista = g.viewport();
  const QPoint punto = vista->rect().center();
  // Column 4 gives no hint. The same mouse event at the same point is sent again with column 9
  // selected, so it is the selected column that decides, not the cell under the pointer.
  g.SetSelection(2, 4, 2, 4);
  QMouseEvent mossa(QEvent::MouseMove, punto, vista->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(vista, &mossa);
  EXPECT_TRUE(g.toolTip().isEmpty());
  g.SetSelection(2, 9, 2, 9);
  QApplication::sendEvent(vista, &mossa);
  EXPECT_EQ(g.toolTip(), QString::fromStdString(TestoLingua(2041, "")));
  // As in the profile grid, releasing the right button opens the menu.
  QMouseEvent rilascio(QEvent::MouseButtonRelease, punto, vista->mapToGlobal(punto),
                       Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(vista, &rilascio);
  EXPECT_TRUE(w.mnufile->isVisible());
  for (QAction* a : w.mnufile->actions()) EXPECT_TRUE(a->isEnabled());
  w.mnufile->hide();
}

TEST_F(ReinforcedEarthPagesWindow, TheSeismicButtonTakesTheReferenceLimitState) {
  auto& w = Apri();
  RecordParametriSismiciSito& s = p.ParametriSismiciSito;
  s.TipoOperaSismica = 0;
  // The reference chosen below is 3 and the values are read from entry 4, so the entry is the
  // reference plus one.
  s.StatiLimite[4].StatiLimiteKh = 0.2;
  s.StatiLimite[4].StatiLimiteKv = 0.1;
  s.StatiLimite[4].StatiLimiteAmax = 3.5;
  int16_t riferimento = 3;
  int aperture = 0;
  // The hook stands in for the seismic window. It checks that the type of work was set to 2 before
  // opening and leaves the chosen limit state behind.
  w.ApriParametriSismici = [&] {
    ++aperture;
    EXPECT_EQ(s.TipoOperaSismica, 2);
    s.StatoLimiteRiferimento = riferimento;
  };
  w.CmbDesignStandard->setCurrentIndex(0);
  // Calling the handler directly gets past the disabled button, so the handler's own check of the
  // standard is tested.
  w.PushButton1_Click();
  EXPECT_EQ(aperture, 0) << "only standard 1 opens the window";
  w.CmbDesignStandard->setCurrentIndex(1);
  QTest::mouseClick(w.PushButton1, Qt::LeftButton);
  const QString sep(SeparatoreDecimaleUtente());
  EXPECT_EQ(aperture, 1);
  EXPECT_EQ(w.TxtGenKx->text(), "0" + sep + "2");
  EXPECT_EQ(w.TxtGenKy->text(), "0" + sep + "1");
  EXPECT_DOUBLE_EQ(s.AmaxRiferimento, 3.5);
  // A reference of -1 means that no limit state was chosen; the 9 typed in the box must then stay.
  riferimento = -1;
  w.TxtGenKx->setText("9");
  w.PushButton1_Click();
  EXPECT_EQ(w.TxtGenKx->text(), "9");
}

TEST_F(ReinforcedEarthPagesWindow, Mode9ListsTwoStandardsAndHidesTheBlockColumn) {
  p.ModoProgetto = kModoKVor;
  auto& w = Apri();
  EXPECT_EQ(w.CmbDesignStandard->count(), 2);
  EXPECT_EQ(w.CmbDesignStandard->itemText(1),
            QString::fromStdString(TestoLingua(2120, "")) + " (NTC)");
  // Grid columns are counted with the fixed ones, view columns without them, so column 4 is view
  // column 3 when one column is fixed.
  EXPECT_TRUE(w.Fg2->isColumnHidden(4 - w.Fg2->FixedCols()));
}

// ---- validation and new typology ----

TEST_F(ReinforcedEarthPagesWindow, ANewTypologyWaitsForTheOthersToBeComplete) {
  auto& w = Apri();  // typology 1 of the load: no profile, no layers
  // A trace left in the profile grid, looked for at the end: the new typology must show an empty
  // grid.
  w.Fg2->SetTextMatrix(1, 1, "1");
  // One message lists everything that is lacking, both profile and layers, and no typology is
  // added.
  QTest::mouseClick(w.Command3, Qt::LeftButton);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  const std::string& m = risposte.messaggi[0];
  EXPECT_NE(m.find(TestoLingua(2083, "")), std::string::npos);
  EXPECT_NE(m.find(TestoLingua(2081, "")), std::string::npos);
  EXPECT_EQ(UBound(p.TerreRinforzate), 1);
  EXPECT_EQ(w.TabStrip1->count(), 1);
  {
    // The recorded text is put in a real box for the picture; show() is used because exec() would
    // wait for someone to close it.
    QMessageBox box(QMessageBox::Information, w.windowTitle(), QString::fromStdString(m),
                    QMessageBox::Ok, &w);
    box.show();
    QApplication::processEvents();
    SalvaScreenshot(box, "re-validation");
  }

  p.TerreRinforzate[1] = Completa("W1", 4.0f);
  risposte.messaggi.clear();
  // Starting from another page makes the return to page 0 visible.
  w.TabControl2->setCurrentIndex(2);
  // This command takes the same path as the button above, now that typology 1 is complete.
  w.CommandBars_Execute(2036);
  EXPECT_TRUE(risposte.messaggi.empty());
  // The last index is 2, so exactly one typology was added, and it becomes the current one.
  ASSERT_EQ(UBound(p.TerreRinforzate), 2);
  EXPECT_EQ(variabiliFinestraTR().TipologiaCorrente, 2);
  ASSERT_EQ(w.TabStrip1->count(), 2);
  EXPECT_EQ(w.TabStrip1->currentIndex(), 1);
  const QString codice = QString::fromStdString(TestoLingua(390, "")) + "...2";
  EXPECT_EQ(w.TabStrip1->tabText(1), codice);
  EXPECT_EQ(w.TxtDescrCodice->text(), codice);
  EXPECT_EQ(w.TabControl2->currentIndex(), 0);
  EXPECT_EQ(w.Fg2->TextMatrix(1, 1), "");
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

// ---- grids ----

TEST_F(ReinforcedEarthPagesWindow, GridHeadersFollowTheUnits) {
  p.UnitaLunghezze = 12;  // feet
  // Units are set before the window is opened, because the headers are written while it loads.
  ImpostaUnita(p);
  // Kept for comparison: building the headers must not alter the label that the rest of the
  // program shares.
  const std::string etichetta = EtichettaLunghezze();
  auto& w = Apri();
  EXPECT_EQ(w.Fg2->TextMatrix(0, 2), "x\n(ft)");
  EXPECT_EQ(w.Fg3->TextMatrix(0, 2), "x\n(ft)");
  EXPECT_EQ(w.Fg3->TextMatrix(0, 10), "Id");
  EXPECT_EQ(w.FGFalda->TextMatrix(0, 3), "y\n(ft)");
  // The profile generator's base width and height are lengths too.
  for (const char* nome : {"LblGenCoordUnita", "LblGeometriaPianoPosaProf"}) {
    QLabel* l = w.findChild<QLabel*>(nome);
    ASSERT_NE(l, nullptr) << nome;
    EXPECT_EQ(l->text(), "ft") << nome;
  }
  EXPECT_EQ(w.Fg2->Rows(), 200);
  EXPECT_EQ(w.Fgout->Rows(), 500);
  EXPECT_EQ(w.Fgout->Cols(), 15);
  // Widths are given in twips, 1440 to the inch. At 96 dots per inch 1072 twips become 71 pixels,
  // the fraction being dropped.
  EXPECT_EQ(w.Fgout->ColWidth(0), 1072 * w.logicalDpiX() / 1440);
  // The results grid is for reading, so no action may start an edit in it.
  EXPECT_EQ(w.Fgout->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_FALSE(w.Fg2->isColumnHidden(3));
  EXPECT_EQ(EtichettaLunghezze(), etichetta) << "the shared label is never trimmed";
  w.TabControl2->setCurrentIndex(1);
  QApplication::processEvents();
  SalvaScreenshot(w, "re-grids-feet");
}

TEST_F(ReinforcedEarthPagesWindow, GridKeysAndThePopUpMenu) {
  auto& w = Apri();
  FlexGrid& g = *w.FGFalda;
  // Rows 1 to 3 get their number and the values 10, 20 and 30, so that each row can be recognised
  // after it has moved.
  for (int r = 1; r <= 3; ++r) {
    g.SetTextMatrix(r, 1, QString::number(r));
    g.SetTextMatrix(r, 2, QString::number(r * 10));
  }
  w.TabControl2->setCurrentIndex(3);
  // Keys and menu commands act on the grid that has the focus, which it can take once its page is
  // shown.
  g.setFocus();
  g.SetSelection(2, 1, 2, 3);
  // Insert pushes row 2 down: its 20 moves to row 3, row 2 is left empty, and the numbers are
  // written anew up to 4.
  QTest::keyClick(&g, Qt::Key_Insert);
  EXPECT_EQ(g.TextMatrix(3, 2), "20");
  EXPECT_EQ(g.TextMatrix(2, 2), "");
  EXPECT_EQ(g.TextMatrix(4, 1), "4");
  g.SetSelection(2, 1, 2, 3);
  // Delete undoes that: 20 comes back to row 2, the numbers end at 3 and the cell that held 4 is
  // emptied.
  QTest::keyClick(&g, Qt::Key_Delete);
  EXPECT_EQ(g.TextMatrix(2, 2), "20");
  EXPECT_EQ(g.TextMatrix(3, 1), "3");
  EXPECT_EQ(g.TextMatrix(4, 1), "");

  // Copy of one cell takes the grid with its header; of a block, the block.
  g.SetSelection(1, 2, 1, 2);
  w.MenuGriglia(225);
  const QString tutto = QGuiApplication::clipboard()->text();
  // Each line starts with a tab because the fixed column is copied too, with nothing in it.
  EXPECT_TRUE(tutto.startsWith("\tNr.\tx(m)\ty(m)\n\t1\t10\t")) << tutto.toStdString();
  g.SetSelection(1, 1, 2, 2);
  w.MenuGriglia(225);
  // A block is copied without header or fixed column: cells part at tabs and rows at line breaks.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1\t10\n2\t20");
  // Paste from the current cell on.
  g.SetSelection(5, 2, 5, 2);
  // The four values land on rows 5 and 6, columns 2 and 3, so 7 is at the starting cell and 10 at
  // the far corner.
  QGuiApplication::clipboard()->setText("7\t8\n9\t10");
  w.MenuGriglia(226);
  EXPECT_EQ(g.TextMatrix(5, 2), "7");
  EXPECT_EQ(g.TextMatrix(6, 3), "10");
  // Clear all: a blank in every cell but the header and the fixed column.
  w.MenuGriglia(227);
  // Cleared cells hold one blank and not an empty text, down to the last row.
  EXPECT_EQ(g.TextMatrix(1, 1), " ");
  EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 3), " ");
  EXPECT_EQ(g.TextMatrix(0, 1), "Nr.");

  // No grid focused: the drawing is copied and the paste does nothing.
  w.PicDraw->setFocus();
  // The clipboard still holds text from the steps above; emptied first, it can have an image only
  // from this copy.
  QGuiApplication::clipboard()->clear();
  w.MenuGriglia(225);
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
  // Without a focused grid this command has no cells to work on and must simply return.
  w.MenuGriglia(227);
}

TEST_F(ReinforcedEarthPagesWindow, TheGeneralPageInItalian) {
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
  auto& w = Apri();
  // A label without text would mean a caption that the Italian table did not supply; the object
  // name in the message tells which one.
  for (QLabel* l : w.PagineDati[0]->findChildren<QLabel*>())
    EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
  EXPECT_FALSE(w.CmbTipoCalcolo->itemText(0).isEmpty());
  SalvaScreenshot(w, "re-page-general-it");
}

}  // namespace
}  // namespace vardo
