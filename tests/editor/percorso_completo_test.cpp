// A new project set up and analysed from the program's windows alone, as a person would: the
// ribbon's commands, clicks on the canvas, fields typed in the modal forms and on the side
// panel's pages, then F5 and the results viewed in every view.
#include <cmath>
#include <functional>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno_maglia.h"
#include "editor/frm_disegno_sintesi.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/numeri.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/ribbon.h"
#include "soils/frm_datigen.h"
#include "soils/frm_geotec.h"
#include "soils/frm_geotec_rock.h"
#include "soils/frm_tablerock.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

// The no-result factor of a surface the search could not analyse.
constexpr float kFsNessunRisultato = 20.0f;

class FullSession : public ComandiRibbon {
 protected:
  void SetUp() override {
    ComandiRibbon::SetUp();
    FRM_GEOTEC::ImpostaCartellaDati(VARDO_DATA_DIR);
    w_.resize(1200, 800);
    w_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
    ed_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    FRM_GEOTEC::ImpostaCartellaDati({});
    ComandiRibbon::TearDown();
  }

  // Runs a command that opens a modal form; `compila` works on the form once it is up. A form
  // still open after that (or one of another kind) is closed, so that the test never hangs.
  template <class Finestra>
  void ConFinestraModale(int id, const std::function<void(Finestra&)>& compila) {
    bool vista = false;
    QTimer attesa;
    attesa.setInterval(10);
    int giri = 0;
    QObject::connect(&attesa, &QTimer::timeout, [&] {
      QWidget* m = QApplication::activeModalWidget();
      if (m == nullptr) {
        if (++giri > 500) attesa.stop();
        return;
      }
      attesa.stop();
      if (auto* f = qobject_cast<Finestra*>(m)) {
        vista = true;
        compila(*f);
      }
      if (auto* aperta = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        aperta->reject();
    });
    attesa.start();
    Esegui(id);
    ASSERT_TRUE(vista) << id;
  }

  // A cell typed as a person does: clicked, F2, the text, Enter.
  static void ScriviCella(FlexGrid& g, int r, int c, const QString& testo) {
    const QModelIndex i = g.model()->index(r - g.FixedRows(), c - g.FixedCols());
    g.scrollTo(i);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(i).center());
    ASSERT_EQ(g.Row(), r);
    ASSERT_EQ(g.Col(), c);
    QTest::keyClick(&g, Qt::Key_F2);
    // The cell's editor, wherever the focus is (the offscreen platform activates no window).
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g.viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr) << r << "," << c;
    editor->selectAll();
    QTest::keyClicks(editor, testo);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits Enter on the next turn of the loop
    ASSERT_EQ(g.TextMatrix(r, c), testo);
  }
  static void Scrivi(QLineEdit* e, const QString& testo) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, testo);
  }
  void ScegliScheda(int n) {
    QTabBar* barra = ed_->TabControl->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(n).center());
    ASSERT_EQ(ed_->TabControl->currentIndex(), n);
  }
  // An entry chosen as a person does: the list opened, the entry clicked.
  static void ScegliDallaLista(QComboBox& c, int indice) {
    c.showPopup();
    QAbstractItemView* lista = c.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lista->window()));
    const QRect r = lista->visualRect(lista->model()->index(indice, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_FALSE(lista->window()->isVisible());
  }
  QImage Immagine() {
    QApplication::processEvents();
    return ed_->Canvas->grab().toImage();
  }
};

TEST_F(FullSession, ANewProjectIsDrawnFilledAnalysedAndViewedFromTheWindowsAlone) {
  Esegui(kComandoNuovo);
  Progetto& p = progetto();
  ASSERT_LE(UBound(p.ModelloSezione.ProfiloTerreno), 0);
  DriverCanvas d(*ed_->Canvas);

  // The ground profile, clicked point by point and ended by a right click.
  Esegui(kComandoInserisciVerticiProfilo);
  ASSERT_EQ(ed_->ModoComando, kModoProfiloInserisci);
  for (const auto& [x, y] :
       {std::pair{0, 10}, std::pair{30, 10}, std::pair{60, 25}, std::pair{100, 25}})
    d.Clic(x, y);
  d.Clic(80, 40, Qt::RightButton);
  ASSERT_EQ(ed_->ModoComando, kModoNessuno);
  const auto& profilo = p.ModelloSezione.ProfiloTerreno;
  ASSERT_EQ(UBound(profilo), 4);
  EXPECT_NEAR(profilo[1].X, 0.0f, 0.5f);
  EXPECT_NEAR(profilo[3].Y, 25.0f, 0.5f);
  EXPECT_NEAR(profilo[4].X, 100.0f, 0.5f);

  // The soils: the new project's layer named, a second one typed into the next row.
  ConFinestraModale<FRM_GEOTEC>(kComandoTerreni, [](FRM_GEOTEC& f) {
    FlexGrid& g = *f.Fg2;
    ScriviCella(g, 1, kColDescrizione, "Sabbia");
    ScriviCella(g, 2, kColNumero, "2");
    ScriviCella(g, 2, kColPeso, "1900");
    ScriviCella(g, 2, kColPesoSaturo, "2000");
    ScriviCella(g, 2, kColCoesione, "0,1");
    ScriviCella(g, 2, kColAttritoPicco, "28");
    ScriviCella(g, 2, kColDescrizione, "Limo");
    QTest::mouseClick(f.Commandg3, Qt::LeftButton);
  });
  ASSERT_EQ(UBound(p.StratiTerreno), 2);
  EXPECT_EQ(p.StratiTerreno[1].Descrizione, "Sabbia");
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].AngoloAttrito, 36.0f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[2].PesoUnita, 1900.0f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[2].Coesione, 0.1f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[2].AngoloAttrito, 28.0f);
  EXPECT_EQ(p.StratiTerreno[2].Descrizione, "Limo");
  ASSERT_EQ(UBound(p.ModelloSezione.LineeSezione), 1);

  // The boundary between them: layer 1 chosen on the ribbon, the line clicked and ended on
  // the coordinates page's Apply.
  RibbonControl& strato = Controllo(kComandoSceltaStrato);
  ASSERT_EQ(strato.ListCount(), 1);
  strato.SetListIndex(1);
  w_.Ribbonbar().Invoke(strato);
  Esegui(kComandoInserisciVerticiStrato);
  ASSERT_EQ(ed_->ModoComando, kModoStratoInserisci);
  for (const auto& [x, y] :
       {std::pair{0, 6}, std::pair{30, 6}, std::pair{60, 16}, std::pair{100, 18}})
    d.Clic(x, y);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 1);
  QTest::mouseClick(ed_->Cmd_Applica_Coord, Qt::LeftButton);
  ASSERT_EQ(ed_->ModoComando, kModoNessuno);
  const RecordLineaSezione& confine = p.ModelloSezione.LineeSezione[1];
  ASSERT_GE(confine.NumeroVertici, 4);
  EXPECT_NEAR(confine.Vertici[1].X, 0.0f, 0.5f);
  EXPECT_NEAR(confine.Vertici[1].Y, 6.0f, 0.5f);
  EXPECT_NEAR(confine.Vertici[static_cast<std::size_t>(confine.NumeroVertici)].X, 100.0f, 0.5f);

  // The general data.
  ConFinestraModale<FRM_DATIGEN>(kComandoDatiGenerali, [](FRM_DATIGEN& f) {
    QTest::keyClicks(f.TBIntestazioneProgetto, "Pendio di prova");
    Scrivi(f.Text2[1], "1,3");
    Scrivi(f.Text2[5], "8");
    Scrivi(f.Text2[6], "20");
    QTest::mouseClick(f.Command1[3], Qt::LeftButton);
  });
  EXPECT_EQ(p.DatiProgetto.TitoloProgetto, "Pendio di prova");
  EXPECT_FLOAT_EQ(p.ModelloSezione.FattoreSicurezzaRichiesto, 1.3f);
  EXPECT_EQ(p.ModelloSezione.NumeroRaggi, 8);
  EXPECT_EQ(p.ModelloSezione.NumeroConci, 20);

  // The grid of centres above the slope, on its page.
  ScegliScheda(2);
  ControlliPagineAnalisi& k = *ed_->ControlliAnalisi;
  const std::pair<int, const char*> campi[] = {{kCampoXMin, "20"}, {kCampoYMin, "30"},
                                               {kCampoXMax, "60"}, {kCampoYMax, "60"},
                                               {kCampoNumX, "8"},  {kCampoNumY, "6"}};
  for (const auto& [campo, testo] : campi)
    Scrivi(k.TxtMagliaC[static_cast<std::size_t>(campo)], testo);
  QTest::mouseClick(k.CmdOkMaglia, Qt::LeftButton);
  const DatiMaglia& maglia = p.ModelloSezione.DatiMaglia;
  EXPECT_FLOAT_EQ(maglia.MagliaXMin, 20.0f);
  EXPECT_FLOAT_EQ(maglia.MagliaYMin, 30.0f);
  EXPECT_FLOAT_EQ(maglia.MagliaXMax, 60.0f);
  EXPECT_FLOAT_EQ(maglia.MagliaYMax, 60.0f);
  EXPECT_EQ(maglia.MagliaNumX, 8);
  EXPECT_EQ(maglia.MagliaNumY, 6);

  // Circular surfaces, Bishop, then F5 pressed on the canvas (command 604).
  Esegui(kComandoSuperficiCircolari);
  Esegui(kComandoMetodoBishop);
  EXPECT_EQ(p.ModelloSezione.TipoSuperficie, 1);
  EXPECT_EQ(p.ModelloSezione.MetodoCalcolo, 2);
  w_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w_));
  QTest::keyClick(ed_->Canvas, Qt::Key_F5);
  EXPECT_TRUE(risposte_.messaggi.empty()) << risposte_.messaggi.front();
  const int16_t critica = p.StatoSuperfici.SuperficieCritica;
  ASSERT_GE(critica, 1);
  ASSERT_LE(critica, UBound(p.StatoSuperfici.ElencoSuperfici));
  const RecordSuperficie& s = p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(critica)];
  EXPECT_TRUE(std::isfinite(s.Fs));
  EXPECT_GT(s.Fs, 0.0f);
  EXPECT_NE(s.Fs, kFsNessunRisultato);
  EXPECT_GT(s.R, 0.0f);
  // A slope of this shape has its least factor inside the grid, not on an edge.
  EXPECT_GT(s.Xc, maglia.MagliaXMin);
  EXPECT_LT(s.Xc, maglia.MagliaXMax);
  EXPECT_GT(s.Yc, maglia.MagliaYMin);
  EXPECT_LT(s.Yc, maglia.MagliaYMax);
  EXPECT_GT(UBound(s.Conci), 0);

  // The results page, through its four views, each drawn.
  ASSERT_EQ(ed_->TabControl->currentIndex(), 7);
  EXPECT_EQ(ed_->Sintesi->TxtSupCalcolate->text().toLongLong(),
            UBound(p.StatoSuperfici.ElencoSuperfici));
  EXPECT_EQ(ed_->Sintesi->TxtSupFs->text().toStdString(), FormattaDecimali(s.Fs, 2, true));
  QComboBox* vista = ed_->Sintesi->ComboBoxSintesiVisualizza;
  ASSERT_TRUE(vista->isEnabled());
  ASSERT_EQ(vista->count(), 4);
  const int16_t attese[] = {0, 2, 3, 1};  // surfaces, node values, isolines, colour map
  QImage prima = Immagine();
  for (int posizione = 0; posizione < 4; ++posizione) {
    ScegliDallaLista(*vista, posizione);
    EXPECT_EQ(vista->currentIndex(), posizione);
    EXPECT_EQ(p.ModelloSezione.VistaRisultati, attese[posizione]) << posizione;
    Esegui(kComandoRidisegna);
    const QImage dopo = Immagine();
    if (posizione > 0) {
      EXPECT_NE(dopo, prima) << posizione;
    }
    prima = dopo;
  }
  SalvaScreenshot(w_, "end-to-end");
}

TEST_F(FullSession, ARockSlopeIsEnteredFromItsEditorAndAnalysed) {
  Esegui(kComandoNuovo);
  Progetto& p = progetto();
  DriverCanvas d(*ed_->Canvas);
  Esegui(kComandoInserisciVerticiProfilo);
  for (const auto& [x, y] :
       {std::pair{0, 10}, std::pair{30, 10}, std::pair{60, 25}, std::pair{100, 25}})
    d.Clic(x, y);
  d.Clic(80, 40, Qt::RightButton);
  ASSERT_EQ(UBound(p.ModelloSezione.ProfiloTerreno), 4);

  ConFinestraModale<FRM_DATIGEN>(kComandoDatiGenerali, [](FRM_DATIGEN& f) {
    f.Cbmtipoter->setCurrentIndex(1);
    Scrivi(f.Text2[5], "8");
    Scrivi(f.Text2[6], "20");
    QTest::mouseClick(f.Command1[3], Qt::LeftButton);
  });
  ASSERT_EQ(p.ModelloSezione.TipoTerreno, 1);

  // Two rock layers: the first from the Hoek-Brown table, the second typed.
  FRM_GEOTEC_ROCK::ImpostaMostraTabellaRoccia([](FRM_TableRock& t) {
    t.Fg_Table->SetSelection(3, 4, 3, 4);
    t.Cmdassegna->click();
  });
  const int16_t fotografie = statiAnnulla().PosizioneAnnulla;
  ConFinestraModale<FRM_GEOTEC_ROCK>(kComandoTerreni, [](FRM_GEOTEC_ROCK& f) {
    FlexGrid& g = *f.Fg2;
    // In the new project's units: Kg/m³ and kg/cm².
    ScriviCella(g, 1, kRocPeso, "2600");
    ScriviCella(g, 1, kRocSigmaC, "50");
    f.Fg2_CellButtonClick(1, kRocTabella);
    ScriviCella(g, 2, kRocNumero, "2");
    ScriviCella(g, 2, kRocPeso, "2700");
    ScriviCella(g, 2, kRocA, "0.5");
    ScriviCella(g, 2, kRocB, "0.7");
    ScriviCella(g, 2, kRocT, "-0.004");
    ScriviCella(g, 2, kRocSigmaC, "80");
    QTest::mouseClick(f.Commandg3, Qt::LeftButton);
  });
  FRM_GEOTEC_ROCK::ImpostaMostraTabellaRoccia({});
  ASSERT_EQ(UBound(p.StratiTerreno), 2);
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].RocciaA, 0.501f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].RocciaT, -0.003f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[1].PesoUnita, 2600.0f);
  EXPECT_FLOAT_EQ(p.StratiTerreno[2].RocciaSigmaC, 80.0f);
  ASSERT_EQ(UBound(p.ModelloSezione.LineeSezione), 1);
  EXPECT_EQ(Controllo(kComandoSceltaStrato).ListCount(), 1)
      << "the stratum list follows the layers";
  EXPECT_GT(statiAnnulla().PosizioneAnnulla, fotografie) << "an undo snapshot";

  // The boundary under layer 1, then the centres and F5.
  RibbonControl& strato = Controllo(kComandoSceltaStrato);
  strato.SetListIndex(1);
  w_.Ribbonbar().Invoke(strato);
  Esegui(kComandoInserisciVerticiStrato);
  for (const auto& [x, y] :
       {std::pair{0, 6}, std::pair{30, 6}, std::pair{60, 16}, std::pair{100, 18}})
    d.Clic(x, y);
  QTest::mouseClick(ed_->Cmd_Applica_Coord, Qt::LeftButton);
  ScegliScheda(2);
  ControlliPagineAnalisi& k = *ed_->ControlliAnalisi;
  const std::pair<int, const char*> campi[] = {{kCampoXMin, "20"}, {kCampoYMin, "30"},
                                               {kCampoXMax, "60"}, {kCampoYMax, "60"},
                                               {kCampoNumX, "6"},  {kCampoNumY, "5"}};
  for (const auto& [campo, testo] : campi)
    Scrivi(k.TxtMagliaC[static_cast<std::size_t>(campo)], testo);
  QTest::mouseClick(k.CmdOkMaglia, Qt::LeftButton);
  Esegui(kComandoSuperficiCircolari);
  Esegui(kComandoMetodoBishop);
  w_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w_));
  QTest::keyClick(ed_->Canvas, Qt::Key_F5);
  EXPECT_TRUE(risposte_.messaggi.empty()) << risposte_.messaggi.front();
  const int16_t critica = p.StatoSuperfici.SuperficieCritica;
  ASSERT_GE(critica, 1);
  const RecordSuperficie& s = p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(critica)];
  EXPECT_TRUE(std::isfinite(s.Fs));
  EXPECT_GT(s.Fs, 0.0f);
  EXPECT_NE(s.Fs, kFsNessunRisultato);
}

}  // namespace

}  // namespace vardo
