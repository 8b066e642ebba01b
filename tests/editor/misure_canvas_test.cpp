// The two measuring tools of the canvas and the hints of the recompute boxes: the texts and
// the node search by themselves, then a person measuring and hovering on the editor.
#include "editor/misure_canvas.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/driver_canvas.h"
#include "../support/finestra_modale.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno_sintesi.h"
#include "model/array_util.h"
#include "model/file_progetto.h"
#include "model/numeri.h"
#include "platform/canvas.h"
#include "platform/utilita_qt.h"
#include "render/frm_mappacolori.h"

namespace vardo {
namespace {

// Checks the text for a segment from (10, 20) to an offset point. Starting away from the origin
// shows that the difference counts and not the end point itself. The angle runs anticlockwise from
// the positive x axis: (0, -5) gives 270, and (3, 4) gives length 5 and atan(4/3) = 53.13.
TEST(DistanceMeasure, TheCommandBoxTextGivesLengthAndDirectionInShortestForm) {
  // The decimal separator is an argument: the offset (1, 1) has length 1.414 and gives "1,41" with
  // a comma. 0.125 is exact in binary, so that row is a true tie. \xC2\xB0 is the degree sign in
  // UTF-8.
  const struct {
    float x, y;
    char separatore;
    const char* atteso;
  } casi[] = {
      {0, 5, '.', "D=5 A=90\xC2\xB0"},        {-5, 0, '.', "D=5 A=180\xC2\xB0"},
      {0, -5, '.', "D=5 A=270\xC2\xB0"},      {5, 0, '.', "D=5 A=0\xC2\xB0"},
      {3, 4, '.', "D=5 A=53.13\xC2\xB0"},     {1, 1, ',', "D=1,41 A=45\xC2\xB0"},
      {0.125f, 0, '.', "D=0.12 A=0\xC2\xB0"},  // a half goes to the even digit
      {0, 0, '.', "D=0 A=0\xC2\xB0"},
  };
  for (const auto& c : casi)
    EXPECT_EQ(TestoDistanza(10, 20, 10 + c.x, 20 + c.y, c.separatore), c.atteso) << c.atteso;
  // A measure is recognised from the very start of the text, so a single leading space is enough
  // to refuse it.
  EXPECT_TRUE(TestoMisura("D=5 A=0\xC2\xB0"));
  EXPECT_FALSE(TestoMisura("xc=1 yc=2"));
  EXPECT_FALSE(TestoMisura(" D=5"));
}

// A 2 x 2 grid of centres with step 10 whose nodes carry surfaces 1..3.
Progetto Analizzato() {
  Progetto p;
  DatiMaglia& d = p.ModelloSezione.DatiMaglia;
  d.MagliaXMin = 0;
  d.MagliaXMax = 20;
  d.MagliaYMin = 0;
  d.MagliaYMax = 20;
  d.MagliaNumX = 2;
  d.MagliaNumY = 2;
  // Both (0, 0) and (2, 2) are used below, so the arguments of Redim are the highest indices: two
  // steps have three nodes per side.
  p.MagliaCentri.Redim(2, 2);
  p.MagliaCentriSfalsata.Redim(2, 2);
  // The node's own 1.5 differs from the 1.1 that surface 1 has in the list, so a test can tell
  // which of the two was returned.
  p.MagliaCentri(1, 1) = {10, 10, 1.5f, 8, 1, 1};
  p.MagliaCentriSfalsata(1, 1) = {11, 11, 1.1f,
                                  9,  1,  2};  // also within the tolerance of (10.5, 10.5)
  p.MagliaCentriSfalsata(0, 0) = {5, 5, 1.3f, 7, 1, 3};
  p.MagliaCentri(2, 2) = {20, 20, 0.9f, 6, 0, 4};  // not analysed
  auto& el = p.StatoSuperfici.ElencoSuperfici;
  // Entry 0 is a placeholder. Surfaces 1 to 4 get the factors 1.1, 1.2, 1.3 and 1.4.
  el.assign(5, RecordSuperficie{});
  for (int i = 1; i <= 4; ++i)
    el[static_cast<std::size_t>(i)].Fs = 1.0f + 0.1f * static_cast<float>(i);
  // Surface 3 and the filtered view are the starting state, chosen so that a switch to surface 1
  // or to another view mode can be seen.
  p.StatoSuperfici.SuperficieCorrente = 3;
  p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaFiltrate;
  p.ModelloSezione.AnalisiEseguita = 1;
  return p;
}

// The point (10.5, 10.5) is equally far from the main node (10, 10) and the staggered node (11,
// 11), so only the search order can decide. The hit also changes the project: the surface becomes
// the current one and the view mode becomes 3.
TEST(FattoreAlPuntatore, TheNodeWithinAQuarterStepBecomesTheSurfaceShownTheMainMeshFirst) {
  Progetto p = Analizzato();
  const FattoreAlPuntatore f = CercaFattoreAlPuntatore(p, 10.5f, 10.5f);
  EXPECT_EQ(f.Superficie, 1);
  EXPECT_EQ(f.Xc, 10.0f);
  EXPECT_EQ(f.Rc, 8.0f);
  EXPECT_FLOAT_EQ(f.Fs, 1.1f);  // the factor of surface 1 in the list
  // rfind with position 0 can match only at the start, so this is a "starts with" test.
  EXPECT_EQ(f.Riepilogo.rfind("xc=", 0), 0u);
  EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, 1);
  EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 3);
  // The staggered node alone.
  EXPECT_EQ(CercaFattoreAlPuntatore(p, 5.4f, 4.6f).Superficie, 3);
}

TEST(FattoreAlPuntatore, BeforeAnAnalysisAwayFromEveryNodeOrWithoutAGridNothingChanges) {
  struct Caso {
    const char* nome;
    void (*prepara)(Progetto&);
    float x, y;
  };
  // The step is 20 / 2 = 10 and a quarter of it is 2.5. The point at x = 7.5 is exactly that far
  // from the node at 10 and must not hit, so the limit itself is outside. The node at (20, 20)
  // exists but is not marked valid.
  const Caso casi[] = {
      {"no analysis", [](Progetto& p) { p.ModelloSezione.AnalisiEseguita = 0; }, 10, 10},
      {"a quarter step away", [](Progetto&) {}, 7.5f, 10},
      {"a node not analysed", [](Progetto&) {}, 20, 20},
      {"no grid", [](Progetto& p) { p.ModelloSezione.DatiMaglia.MagliaNumX = 0; }, 10, 10},
  };
  for (const Caso& c : casi) {
    // A new project for each case, since `prepara` changes the one it is given.
    Progetto p = Analizzato();
    c.prepara(p);
    const FattoreAlPuntatore f = CercaFattoreAlPuntatore(p, c.x, c.y);
    // Surfaces count from 1, so 0 can stand for "no node found".
    EXPECT_EQ(f.Superficie, 0) << c.nome;
    EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, 3) << c.nome;
    EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 1) << c.nome;
  }
}

// Runs the measuring tools on a window that is really shown, because the tests send pointer events
// to the canvas.
class MeasureTools : public ComandiRibbon {
 protected:
  void SetUp() override {
    ComandiRibbon::SetUp();
    w_.resize(1100, 700);
    w_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
    ed_->show();
    QApplication::processEvents();
  }
  // Loads an example and calculates it through the same command as the ribbon, so the tests work
  // on real surfaces. It returns void because the gtest ASSERT macros require that.
  void Analizza() {
    ASSERT_TRUE(CaricaProgetto(progetto(),
                               std::string(VARDO_DATA_DIR) + "/../examples/fredlund_krahn_1.sta"));
    ImpostaUnita(progetto());
    ed_->Mnu_Visualizza_Zoom_All();
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoCalcola));
    ASSERT_GE(progetto().ModelloSezione.AnalisiEseguita, 1);
  }
  QString Info() const { return w_.TxtInfo->text(); }
};

TEST_F(MeasureTools, ADragMeasuresInTheCommandBoxAndTheReleasePrintsOnlyAMeasure) {
  Progetto& p = progetto();
  SezioneEsempio(p);
  SnapUnitario(p);
  ed_->Mnu_Visualizza_Zoom_All();
  DriverCanvas d(*ed_->Canvas);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoDistanza));
  ASSERT_EQ(ed_->ModoComando, kModoDistanza);

  // A click with another text in the box prints nothing.
  w_.TxtInfo->setText("xc=1");
  // copy() makes a separate image, which later drawing on the canvas cannot change.
  const QImage prima = ed_->Canvas->Superficie().Immagine().copy();
  d.Clic(30, 20);
  EXPECT_EQ(ed_->Canvas->Superficie().Immagine(), prima);
  EXPECT_EQ(Info(), "xc=1");

  // The text follows the last position: from (20, 10) to (20, 15) is 5 upwards, so 90 degrees. The
  // move through (30, 10) in between must leave no trace.
  d.Premi(20, 10);
  d.Muovi(30, 10);
  d.Muovi(20, 15);
  EXPECT_EQ(Info(), QString::fromUtf8("D=5 A=90°"));
  // Two moves, but still one figure: the temporary line is replaced and not added to. It lies over
  // the drawing in invert mode until the release removes it and the measure goes into the picture
  // itself.
  ASSERT_EQ(ed_->Canvas->Figure().size(), 1u);
  EXPECT_EQ(ed_->Canvas->Figure().begin()->second.modo, ModoDisegno::Inverti);
  SalvaScreenshot(w_, "distance-tool");
  d.Rilascia(20, 15);
  EXPECT_NE(ed_->Canvas->Superficie().Immagine(), prima);
  EXPECT_TRUE(ed_->Canvas->Figure().empty());
  EXPECT_EQ(ed_->ModoComando, kModoDistanza);  // the next press starts a new segment
}

TEST_F(MeasureTools, TheSafetyFactorFollowsThePointerOverTheGridOfCentresUntilALeftPress) {
  Analizza();
  Progetto& p = progetto();
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoFsNelPunto));
  ASSERT_EQ(ed_->ModoComando, kModoFattoreSicurezza);
  // A valid node of the main mesh that is not the critical one.
  const RecordNodoMaglia* nodo = nullptr;
  // The critical surface is left out because it may already be the current one after the
  // calculation, and then a change would not show. The loop has no break, so the last match is
  // used.
  for (const RecordNodoMaglia& n : p.MagliaCentri.Dati())
    if (n.Valido == 1 && n.IndiceSuperficie != p.StatoSuperfici.SuperficieCritica) nodo = &n;
  ASSERT_NE(nodo, nullptr);
  DriverCanvas d(*ed_->Canvas);
  d.Sorvola(nodo->Xc, nodo->Yc);
  EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, nodo->IndiceSuperficie);
  EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 3);
  EXPECT_TRUE(Info().startsWith("xc=")) << Info().toStdString();
  PaginaSintesi& g = *ed_->Sintesi;
  const RecordSuperficie& s =
      p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(nodo->IndiceSuperficie)];
  // The expected texts are formatted with the user's decimal separator, so the test holds under
  // any regional setting. Centre and radius come from the node, the factor from the surface list.
  EXPECT_EQ(g.TxtRicalcolaXc->text().toStdString(),
            TestoValore(nodo->Xc, SeparatoreDecimaleUtente()));
  EXPECT_EQ(g.TxtRicalcolaRc->text().toStdString(),
            TestoValore(nodo->R, SeparatoreDecimaleUtente()));
  EXPECT_EQ(g.TxtRicalcolaFs->text().toStdString(), TestoValore(s.Fs, SeparatoreDecimaleUtente()));
  SalvaScreenshot(w_, "fs-at-pointer");

  // Far from every node nothing changes; a right press keeps the tool, a left one leaves it.
  const QString riga = Info();
  // 50 units beyond the largest x and y of the grid.
  d.Sorvola(p.ModelloSezione.DatiMaglia.MagliaXMax + 50,
            p.ModelloSezione.DatiMaglia.MagliaYMax + 50);
  EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, nodo->IndiceSuperficie);
  EXPECT_EQ(Info(), riga);
  d.Premi(0, 0, Qt::RightButton);
  d.Rilascia(0, 0, Qt::RightButton);
  EXPECT_EQ(ed_->ModoComando, kModoFattoreSicurezza);
  d.Premi(0, 0);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  d.Rilascia(0, 0);
  // Leaving the tool does not bring back the earlier surface; the last one pointed at stays
  // current.
  EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, nodo->IndiceSuperficie);
}

TEST_F(MeasureTools, BeforeAnAnalysisTheSafetyFactorToolChangesNothing) {
  SezioneEsempio(progetto());
  ed_->Mnu_Visualizza_Zoom_All();
  // The mode is set directly and not through the command, so the hover itself is tested without an
  // analysis.
  ed_->ModoComando = kModoFattoreSicurezza;
  w_.TxtInfo->setText("prima");
  DriverCanvas d(*ed_->Canvas);
  d.Sorvola(50, 50);
  EXPECT_EQ(Info(), "prima");
  EXPECT_EQ(progetto().ModelloSezione.ModoVisualizzazioneSuperfici, 0);
}

TEST_F(MeasureTools, TheRecomputeHintsShowTheRadiusBoxTextOnFocusAndAfterANewFactor) {
  PaginaSintesi& g = *ed_->Sintesi;
  // The event is sent straight to the box and handled before sendEvent returns, so the test does
  // not depend on the window being active.
  const auto fuoco = [](QLineEdit* c) {
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(c, &e);
  };
  g.TxtRicalcolaRc->setText("12.5");
  fuoco(g.TxtRicalcolaRc);
  EXPECT_EQ(g.TxtRicalcolaRc->toolTip(), "12.5");
  // A later change leaves the hint until the next focus.
  g.TxtRicalcolaRc->setText("13");
  EXPECT_EQ(g.TxtRicalcolaRc->toolTip(), "12.5");
  g.TxtRicalcolaXc->setText("4");
  fuoco(g.TxtRicalcolaXc);
  EXPECT_EQ(g.TxtRicalcolaXc->toolTip(), "4");
  EXPECT_EQ(g.TxtRicalcolaYc->toolTip(), "");
  // A new factor written by code while another box has the focus.
  g.TxtRicalcolaRc->setText("14");
  // Writing the factor refreshes the hint of the radius box from "12.5" to "14", although that box
  // receives no focus event. The factor box gets no hint itself.
  g.TxtRicalcolaFs->setText("1.37");
  EXPECT_EQ(g.TxtRicalcolaRc->toolTip(), "14");
  EXPECT_TRUE(g.TxtRicalcolaFs->toolTip().isEmpty());
}

TEST_F(MeasureTools, TheResultsPageOpensTheSettingsWindowModally) {
  PaginaSintesi& g = *ed_->Sintesi;
  ed_->TabControl->setCurrentIndex(7);
  // The click is passed in as a function because a modal window keeps control until it is closed;
  // the helper has to be ready to close it before the click is sent.
  const bool aperta =
      ChiudiFinestraModale<FRM_MAPPACOLORI>([&g] { emit g.PushIsolinee->clicked(); });
  EXPECT_TRUE(aperta);
  EXPECT_TRUE(risposte_.messaggi.empty());
}

}  // namespace
}  // namespace vardo
