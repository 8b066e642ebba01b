/*
 * Tests the editor's side panel on two levels. The first tests call the plain rule functions,
 * which decide from project state and program mode which tabs are enabled or shown, how wide the
 * pane is and how far the wheel zooms. The later ones use a fixture that opens the real main
 * window with the editor in it and checks that the same rules reach the dock, ribbon and status
 * bar. Project, shell state and preferences are global, so the fixture resets them before a test;
 * a setting the window reads while loading must be written before it is opened.
 */
#include <QApplication>
#include <QDockWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "editor/frm_disegno.h"
#include "editor/pannello_laterale.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "shell/barra_stato.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

// Vertices count from 1: entry 0 is a filler, so three entries go with NumeroVertici = 2. The
// section line and the ground profile get the same points.
void ConProfilo(Progetto& p) {
  RecordLineaSezione l;
  l.Vertici = {{}, {0, 10, kFalso}, {50, 20, kFalso}};
  l.NumeroVertici = 2;
  p.ModelloSezione.LineeSezione = {l};
  p.ModelloSezione.ProfiloTerreno = l.Vertici;
}

// ---- tab rules --------------------------------------------------------------------------

TEST(SideTabs, EnabledTabsFollowTheProjectState) {
  // Rows give the expected enabled state by tab index. The last tab shows how the rules differ:
  // with type 0 a profile is enough, type 1 also needs surfaces and type 2 needs results.
  struct Caso {
    int16_t tipo;
    bool profilo, superfici, risultati;
    int32_t modo;
    bool blocca;
    SchedeAbilitate attese;
    bool selezionaPrima;
  };
  const SchedeAbilitate T = {true, true, true, true, true, true, true, true};
  const Caso casi[] = {
      // An empty project: only properties, coordinates and works.
      {0, false, false, false, 1, false, {1, 1, 0, 1, 0, 0, 0, 0}, true},
      {0, true, false, false, 1, false, T, true},
      {1, true, false, false, 1, false, {1, 1, 1, 1, 1, 1, 1, 0}, true},
      {1, true, true, false, 1, false, T, true},
      {2, true, false, false, 1, false, {1, 1, 0, 1, 1, 1, 1, 0}, true},
      {2, true, false, true, 1, false, {1, 1, 0, 1, 1, 1, 1, 1}, true},
      {1, true, true, false, 11, false, {1, 1, 1, 0, 1, 1, 1, 1}, true},
      // While a line is entered: the coordinates and works tabs, works never in mode 11.
      {1, true, true, true, 1, true, {0, 1, 0, 1, 0, 0, 0, 0}, false},
      {1, true, true, true, 11, true, {0, 1, 0, 0, 0, 0, 0, 0}, false},
  };
  for (const Caso& c : casi) {
    Progetto p;
    p.ModoProgetto = c.modo;
    p.ModelloSezione.TipoSuperficie = c.tipo;
    if (c.profilo) ConProfilo(p);
    if (c.superfici) p.StatoSuperfici.ElencoSuperfici.resize(2);
    if (c.risultati) p.RisultatiRicerca.resize(2);
    // Starts false, so the rows expecting true prove that the function sets it. While a line is
    // being entered it stays false, and the current tab is not moved.
    bool prima = false;
    const SchedeAbilitate s = CalcolaSchedeAbilitate(p, T, 1, c.blocca, prima);
    EXPECT_EQ(s, c.attese) << "tipo " << c.tipo << " modo " << c.modo << " blocca " << c.blocca;
    EXPECT_EQ(prima, c.selezionaPrima);
  }
}

TEST(SideTabs, ProgramModeTable) {
  // terreRinforzate has a default, so only the mode 5 row has to spell it out. The surfaces tab
  // has no column of its own, since it follows the analysis tab in these modes.
  struct Caso {
    int32_t modo;
    std::array<bool, kNumeroSchede> schede;
    bool tabAnalisi, gruppi, pannelli;
    bool terreRinforzate = false;
  };
  const Caso casi[] = {
      {0, {1, 1, 1, 1, 1, 1, 1, 1}, true, false, false},
      {1, {1, 1, 1, 1, 1, 1, 1, 1}, true, true, false},
      {2, {1, 1, 0, 0, 1, 0, 0, 0}, false, true, true},
      {5, {1, 1, 1, 1, 1, 1, 1, 1}, true, true, false, true},
      {9, {1, 1, 1, 1, 1, 1, 1, 1}, true, true, false},
      {11, {1, 1, 1, 1, 1, 1, 1, 1}, true, true, false},
  };
  for (const Caso& c : casi) {
    const ConfigurazioneModo m = ConfigurazionePerModo(c.modo);
    EXPECT_EQ(m.SchedeVisibili, c.schede) << c.modo;
    EXPECT_EQ(m.TabAnalisi, c.tabAnalisi) << c.modo;
    EXPECT_EQ(m.TabSuperfici, c.tabAnalisi) << c.modo;
    EXPECT_EQ(m.GruppiPiezometrici, c.gruppi) << c.modo;
    EXPECT_EQ(m.NascondiPannelliStato, c.pannelli) << c.modo;
    EXPECT_EQ(m.ApreTerreRinforzate, c.terreRinforzate) << c.modo;
  }
}

// The floor holds on saving, where 250 becomes 300, and unusable setting texts fall back to the
// same number. The wheel step depends on the sign of the turn, not on its size: 120 gives 8 and -1
// gives -8.
TEST(SideTabs, PaneWidthNeverBelowThreeHundredAndANonNumberGivesTheDefault) {
  EXPECT_EQ(LarghezzaPannelloDaSalvare(250), 300);
  EXPECT_EQ(LarghezzaPannelloDaSalvare(300), 300);
  EXPECT_EQ(LarghezzaPannelloDaSalvare(420), 420);
  EXPECT_EQ(LarghezzaPannelloDaImpostazione("abc"), 300);
  EXPECT_EQ(LarghezzaPannelloDaImpostazione(""), 300);
  EXPECT_EQ(LarghezzaPannelloDaImpostazione("0"), 300);
  EXPECT_EQ(LarghezzaPannelloDaImpostazione("360"), 360);
  EXPECT_EQ(ZoomRotella(120, true), 8.0f);
  EXPECT_EQ(ZoomRotella(-1, true), -8.0f);
  EXPECT_EQ(ZoomRotella(0, true), 0.0f);
  EXPECT_EQ(ZoomRotella(120, false), 0.0f);
}

// ---- the panel in the editor --------------------------------------------------------------

class Pannello : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt then answers with test locations, which keeps the user's own files out of the run.
    QStandardPaths::setTestModeEnabled(true);
    // The store is a member of the fixture, so the previous one is kept and must be put back
    // before this object is destroyed.
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    preferenze() = Preferenze{};
    // Works on the global project, so it has to come after the reset above.
    ImpostaUnita(progetto());
  }
  void TearDown() override {
    // The window goes first, while the settings store and language table it was opened with are
    // still installed. If a test never opened it, the pointer is null and delete does nothing.
    delete w_;
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
    progetto() = Progetto{};
  }
  // Kept out of SetUp so that a test can write settings first. The editor is installed before the
  // form loads, and the wait and the event round let the docks reach real sizes before they are
  // measured.
  void Apri() {
    w_ = new MDIForm1;
    ed_ = InstallaEditor(*w_);
    w_->MDIForm_Load();
    w_->resize(1100, 700);
    w_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w_));
    ed_->show();
    QApplication::processEvents();
    ASSERT_TRUE(ed_->Caricato());
  }
  // Returns indexes, not flags, so a failed comparison prints which tabs are on.
  std::vector<int> Abilitate() const {
    std::vector<int> v;
    for (int i = 0; i < kNumeroSchede; ++i)
      if (ed_->TabControl->isTabEnabled(i)) v.push_back(i);
    return v;
  }
  std::vector<int> Visibili() const {
    std::vector<int> v;
    for (int i = 0; i < kNumeroSchede; ++i)
      if (ed_->TabControl->isTabVisible(i)) v.push_back(i);
    return v;
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
  // TearDown deletes this one alone; the editor pointer below is not released separately.
  MDIForm1* w_ = nullptr;
  FRM_Disegno* ed_ = nullptr;
};

TEST_F(Pannello, DockedAtTheRightWithEightTabsAndOnlyThreeUsableOnAnEmptyProject) {
  Apri();
  ASSERT_NE(ed_->DockPannello, nullptr);
  EXPECT_EQ(ed_->PannelloLaterale, ed_->DockPannello);
  EXPECT_EQ(ed_->dockWidgetArea(ed_->DockPannello), Qt::RightDockWidgetArea);
  EXPECT_EQ(ed_->TabControl->count(), 8);
  EXPECT_EQ(ed_->TabControl->tabText(0).toStdString(), TestoLingua(1144, ""));
  EXPECT_EQ(ed_->DockPannello->windowTitle().toStdString(), TestoLingua(237, ""));
  // The same three tabs as the empty project row in the rule table, this time read from the real
  // widget.
  EXPECT_EQ(Abilitate(), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(ed_->TabControl->currentIndex(), 0);
  EXPECT_GE(ed_->PictureTABin->width(), 300);
}

TEST_F(Pannello, SelectingATabRunsItsFillerAndSelezionaSchedaShowsThePane) {
  Apri();
  ConProfilo(progetto());
  // The profile was put straight into the global project, so the tabs must be worked out again.
  // With a profile, tab 4 is enabled for the three surface types in the table.
  ed_->AbilitaSchede(1, false);
  int riempita = -1;
  // Replaces the page's own filler with one that only records the call.
  ed_->RiempiPagina[4] = [&] { riempita = 4; };
  // Hidden first, so the selection itself has to bring the pane back.
  ed_->DockPannello->hide();
  ed_->SelezionaScheda(4);
  EXPECT_EQ(riempita, 4);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 4);
  EXPECT_TRUE(ed_->DockPannello->isVisible());
}

TEST_F(Pannello, ANonNumericWidthSettingGivesAThreeHundredPixelPane) {
  // Must precede Apri, since the width is read during loading.
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "DokingPaneWP", "abc");
  Apri();
  EXPECT_EQ(ed_->LarghezzaPannelloLaterale, 300);
  EXPECT_GE(ed_->PictureTABin->width(), 290);
  ASSERT_FALSE(risposte_.messaggi.empty());  // the load still tells the bad setting
}

TEST_F(Pannello, ALayoutChangeStoresTheWidthNeverBelowThreeHundred) {
  Apri();
  ed_->resizeDocks({ed_->DockPannello}, {420}, Qt::Horizontal);
  QApplication::processEvents();
  // Measured rather than assumed: the dock layout may not grant the 420 asked for, so the expected
  // text comes from the width really reached.
  const int larga = ed_->PictureTABin->width();
  ed_->LayoutPannello();
  EXPECT_EQ(impostazioni_.Leggi(kNomeApplicazione, kSezioneImpostazioni, "DokingPaneWP", ""),
            std::to_string(std::max(300, larga)));
  // Asks for less than the floor; whatever width results, the stored text must be 300.
  ed_->resizeDocks({ed_->DockPannello}, {120}, Qt::Horizontal);
  QApplication::processEvents();
  ed_->LayoutPannello();
  EXPECT_EQ(impostazioni_.Leggi(kNomeApplicazione, kSezioneImpostazioni, "DokingPaneWP", ""),
            "300");
}

// Zoom all cut the centre grid above the slope and the colour-map legend beside it.
TEST_F(Pannello, ZoomAllTakesInTheCentreGridAndTheLegend) {
  Apri();
  Progetto& p = progetto();
  ConProfilo(p);
  ed_->Mnu_Visualizza_Zoom_All();
  // Copies, because the second zoom overwrites the window limits. The grid and the legend are then
  // placed outside these limits, the grid up to 25 above and the legend 30 to the right, so the
  // first view cannot contain them.
  const float alto = p.FinestraYMax, destra = p.FinestraXMax;
  DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  g.MagliaXMin = 10;
  g.MagliaXMax = 20;
  g.MagliaYMin = alto + 5;
  g.MagliaYMax = alto + 25;
  // The legend belongs to the colour-map view, so that view is switched on before its position is
  // set.
  p.ModelloSezione.VistaRisultati = kVistaMappaColori;
  p.ModelloSezione.LegendaMappaX = destra + 30;
  p.ModelloSezione.LegendaMappaY = alto + 10;
  ed_->Mnu_Visualizza_Zoom_All();
  EXPECT_GE(p.FinestraYMax, alto + 25);
  EXPECT_GE(p.FinestraXMax, destra + 30);
}

TEST_F(Pannello, WheelNarrowsOrWidensTheViewAboutTheCentre) {
  Apri();
  ConProfilo(progetto());
  ed_->Mnu_Visualizza_Zoom_All();
  const double prima = ed_->Canvas->Scala().Width;
  ed_->ZoomRotellaCanvas(120, true);
  const double avanti = ed_->Canvas->Scala().Width;
  EXPECT_LT(avanti, prima);
  // One step back could merely undo the step forward; after two the view must be wider than at the
  // start.
  ed_->ZoomRotellaCanvas(-120, true);
  ed_->ZoomRotellaCanvas(-120, true);
  EXPECT_GT(ed_->Canvas->Scala().Width, prima);
  const double ora = ed_->Canvas->Scala().Width;
  // With the second argument false the turn is ignored, so the width is compared exactly.
  ed_->ZoomRotellaCanvas(120, false);
  EXPECT_EQ(ed_->Canvas->Scala().Width, ora);

  // About the pointer: the world point under it stays at its pixel.
  const ScalaUtente s0 = ed_->Canvas->Scala();
  // Picks the world point 20% across and 70% down the canvas, away from the centre, so a zoom
  // about the centre would shift it. Half a pixel of tolerance covers the rounding of the point to
  // float.
  const Punto sotto{static_cast<float>(s0.XDaPixel(s0.PixelWidth * 0.2)),
                    static_cast<float>(s0.YDaPixel(s0.PixelHeight * 0.7))};
  ed_->ZoomRotellaCanvas(120, true, sotto);
  const ScalaUtente s1 = ed_->Canvas->Scala();
  EXPECT_LT(s1.Width, s0.Width);
  EXPECT_NEAR(s1.XInPixel(sotto.X), s0.PixelWidth * 0.2, 0.5);
  EXPECT_NEAR(s1.YInPixel(sotto.Y), s0.PixelHeight * 0.7, 0.5);
}

TEST_F(Pannello, ProgramModeTwoShowsThePropertiesCoordinatesAndLoadsTabsOnly) {
  Apri();
  progetto().ModoProgetto = kModoSezioni;
  ed_->ConfigurazioneVersione();
  // Matches the mode 2 row of the table, where only entries 0, 1 and 4 are set.
  EXPECT_EQ(Visibili(), (std::vector<int>{0, 1, 4}));
  Ribbon& r = w_->Ribbonbar();
  ASSERT_NE(r.FindTab(278), nullptr);
  EXPECT_FALSE(r.FindTab(278)->Visible());
  ASSERT_NE(r.FindTab(531), nullptr);
  EXPECT_FALSE(r.FindTab(531)->Visible());
  ASSERT_TRUE(w_->StatusBar && w_->StatusBar->Pane(4));
  EXPECT_FALSE(w_->StatusBar->Pane(4)->Visible());
  SalvaScreenshot(*w_, "side-panel-mode2");

  // Going back must undo what the other mode hid, so the eight tabs and the ribbon tab have to
  // reappear in the same window.
  progetto().ModoProgetto = kModoStandard;
  ed_->ConfigurazioneVersione();
  EXPECT_EQ(Visibili().size(), 8u);
  for (RibbonGroup* g : r.FindGroups(893)) EXPECT_FALSE(g->Visible());
  EXPECT_TRUE(r.FindTab(278)->Visible());
}

TEST_F(Pannello, ProgramModeFiveOpensTheReinforcedEarthWindow) {
  Apri();
  int aperture = 0;
  // Stands in for opening the window and counts the requests.
  ed_->FinestraTerraRinforzata = [&] { ++aperture; };
  // Another mode is configured first, to show that the request comes from the reinforced-earth
  // mode and not from every reconfiguration.
  progetto().ModoProgetto = kModoProfessionale;
  ed_->ConfigurazioneVersione();
  EXPECT_EQ(aperture, 0);
  progetto().ModoProgetto = kModoTerreRinforzate;
  ed_->ConfigurazioneVersione();
  EXPECT_EQ(aperture, 1);
  EXPECT_EQ(Visibili().size(), 8u);
}

}  // namespace
}  // namespace vardo
