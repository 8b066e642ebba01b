/*
 * Drives the results page inside the real main window and checks its widgets against the project
 * behind them. Data flows both ways: RiempiSintesi fills the widgets and must leave the project as
 * it was, while clicks and typing write to the project. The page is tab 7 of TabControl; one test
 * reaches it by running the calculation, others write results into the project and open the tab by
 * hand. Project, settings, undo states and unit are global and shared with the widgets, so the
 * order of setting data, opening the tab and refilling matters.
 */
#include <string>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/finestra_modale.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno.h"
#include "editor/frm_disegno_sintesi.h"
#include "editor/progetto_comandi.h"
#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/utilita_qt.h"
#include "render/frm_mappacolori.h"
#include "render/isolinee_progetto.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// The editor as the ribbon tests build it, with the results page at hand.
class PaginaSintesiTest : public ComandiRibbon {
 protected:
  void SetUp() override {
    ComandiRibbon::SetUp();
    g_ = ed_->Sintesi;
    // A fatal failure in SetUp makes gtest skip the test body, which would otherwise use a null
    // g_.
    ASSERT_NE(g_, nullptr);
  }
  // Shows the window for real, because isVisible() is true only when all parents are shown too.
  // The zoom waits until the window is exposed and has its size. A failed ASSERT here ends this
  // helper, not the calling test.
  void Mostra() {
    w_.resize(1100, 750);
    w_.show();
    ed_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
    ed_->Mnu_Visualizza_Zoom_All();
  }
  void CaricaEsempio() {
    ASSERT_TRUE(CaricaProgetto(progetto(),
                               std::string(VARDO_DATA_DIR) + "/../examples/fredlund_krahn_1.sta"));
    ImpostaUnita(progetto());
  }
  const RecordSuperficie& S(long i) const {
    return progetto().StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(i)];
  }
  long Superfici() const { return UBound(progetto().StatoSuperfici.ElencoSuperfici); }
  long Fotografie() {
    statiAnnulla().Refresh();
    return statiAnnulla().ListCount();
  }
  // Sends keystrokes instead of calling setText, so the field emits textEdited after each one, as
  // it does for a user.
  static void Digita(QLineEdit* c, const std::string& t) {
    c->clear();
    QTest::keyClicks(c, QString::fromStdString(t));
  }

  PaginaSintesi* g_ = nullptr;
};

TEST_F(PaginaSintesiTest, AfterF5ThePageShowsTheResultsAndDrivesViewsSurfacesAndTheRecompute) {
  CaricaEsempio();
  Mostra();
  // Starts on another tab, so that finding tab 7 afterwards shows that the calculation switched to
  // the results.
  ed_->TabControl->setCurrentIndex(0);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoCalcola));
  Progetto& p = progetto();
  ASSERT_EQ(ed_->TabControl->currentIndex(), 7);
  const long n = Superfici();
  ASSERT_GT(n, 3);
  const int16_t critica = p.StatoSuperfici.SuperficieCritica;
  ASSERT_GE(critica, 1);

  // The fill after the run.
  EXPECT_EQ(g_->TxtSupCalcolate->text().toLongLong(), n);
  EXPECT_EQ(g_->TxtSupFs->text().toStdString(), FormattaDecimali(S(critica).Fs, 2, true));
  EXPECT_FALSE(g_->TxtSupFsmax->text().isEmpty());
  EXPECT_GE(g_->TxtSupFsmax->text().toDouble(), g_->TxtSupFs->text().toDouble());
  EXPECT_EQ(g_->CmbColoriSup->count(), n);
  EXPECT_TRUE(g_->OpSupVis[1]->isChecked());  // the run draws the critical surface only
  EXPECT_TRUE(g_->OpSupVisI[1]->isVisible());
  EXPECT_TRUE(g_->ComboBoxSintesiVisualizza->isEnabled());
  // The recompute fields start out with the critical circle, which is why RicalcolaSup can replace
  // it further down without any typing.
  EXPECT_FLOAT_EQ(static_cast<float>(ValoreNumerico(g_->TxtRicalcolaXc->text().toStdString())),
                  S(critica).Xc);
  p.ProgettoModificato = kFalso;

  // The colour map.
  g_->ComboBoxSintesiVisualizza->setCurrentIndex(3);
  // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal is
  // sent by hand.
  emit g_->ComboBoxSintesiVisualizza->activated(3);
  EXPECT_EQ(p.ModelloSezione.VistaRisultati, 1);
  EXPECT_TRUE(g_->TxtMappaLegendaX->isVisible());
  EXPECT_TRUE(g_->TxtMappaLegendaY->isVisible());
  EXPECT_EQ(ed_->ModoComando, kModoLegendaMappa);
  EXPECT_GE(datiCurve().ClassiMappaColori.Ultima(), 1);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  QTest::qWait(20);  // the page's layout follows the fill
  SalvaScreenshot(w_, "results-pane-colour-map");

  // The isolines: their button opens the settings window.
  emit g_->ComboBoxSintesiVisualizza->activated(2);
  // The box itself still stands at 3, so the view comes from the signal's argument: position 2 is
  // view 3, where position 3 would have given view 1.
  EXPECT_EQ(p.ModelloSezione.VistaRisultati, 3);
  EXPECT_FALSE(g_->TxtMappaLegendaX->isVisible());
  ASSERT_TRUE(g_->PushIsolinee->isVisible());
  EXPECT_TRUE(ChiudiFinestraModale<FRM_MAPPACOLORI>(
      [this] { QTest::mouseClick(g_->PushIsolinee, Qt::LeftButton); }));
  EXPECT_TRUE(risposte_.messaggi.empty());

  // The three surfaces of lowest factor.
  QTest::mouseClick(g_->OpSupVis[3], Qt::LeftButton);
  EXPECT_TRUE(g_->CmbColoriSup->isVisible());
  g_->CmbColoriSup->setCurrentIndex(2);
  emit g_->CmbColoriSup->activated(2);
  long mostrate = 0;
  for (long i = 1; i <= n; ++i) mostrate += S(i).Visibile == kVero ? 1 : 0;
  EXPECT_EQ(mostrate, 3);
  EXPECT_EQ(S(critica).Visibile, kVero);
  // The tip belongs to stored surface 3 (index 2 + 1), which need not be the third lowest.
  EXPECT_EQ(g_->CmbColoriSup->toolTip().toStdString(), "Fs=" + FormattaDecimali(S(3).Fs, 3, true));
  QTest::mouseClick(g_->OpSupVis[1], Qt::LeftButton);
  EXPECT_FALSE(g_->CmbColoriSup->isVisible());

  // The recompute of the critical circle replaces it, with an undo snapshot.
  p.UndoAttivo = kVero;
  // Counted with undo switched on and just before the recompute, so the difference is the one
  // snapshot it takes.
  const long fotografie = Fotografie();
  ed_->RicalcolaSup();
  EXPECT_EQ(Superfici(), n);
  EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, critica);
  EXPECT_EQ(Fotografie(), fotografie + 1);
  // Another stored circle is appended and becomes the current one.
  const long altra = critica == 1 ? 2 : 1;
  // Only centre and radius are typed. The current factor is still that of the critical surface, so
  // this stored circle does not count as a match and a new surface is added.
  Digita(g_->TxtRicalcolaXc, TestoSingolo(S(altra).Xc));
  Digita(g_->TxtRicalcolaYc, TestoSingolo(S(altra).Yc));
  Digita(g_->TxtRicalcolaRc, TestoSingolo(S(altra).R));
  g_->mnuricalcolasup->trigger();
  ASSERT_EQ(Superfici(), n + 1);
  EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, n + 1);
  EXPECT_EQ(g_->TxtRicalcolaFs->text().toStdString(),
            TestoValore(S(n + 1).Fs, SeparatoreDecimaleUtente()));
  EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 3);

  // The reduced report (at the foot of the page, beyond the offscreen screen's 600 pixels).
  g_->ChkRelazioneRidotta->click();
  EXPECT_EQ(preferenze().Generali.RelazioneRidotta, 1);
  // The recompute menu: no water table, no rapid-drawdown item; the item flips the flag.
  QTest::mouseClick(g_->Command3, Qt::LeftButton);
  EXPECT_FALSE(g_->mnuricalcolaRapidoSvaso->isVisible());
  g_->mnuricalcola->hide();
  // The item can be triggered while it is hidden. Two triggers bring the global flag back to
  // kFalso, where it started.
  g_->mnuricalcolaRapidoSvaso->trigger();
  EXPECT_EQ(svasoRapido(), kVero);
  g_->mnuricalcolaRapidoSvaso->trigger();
  EXPECT_EQ(svasoRapido(), kFalso);
}

TEST_F(PaginaSintesiTest, TheFillChangesNoDatumAndEnablesTheViewsOnlyForAGridOfCentres) {
  Mostra();
  Progetto& p = progetto();
  p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  p.StatoSuperfici.ElencoSuperfici.assign(1, {});
  for (float fs : {1.3f, 1.1f, 1.6f}) {
    RecordSuperficie s;
    s.Fs = fs;
    s.Visibile = kVero;
    p.StatoSuperfici.ElencoSuperfici.push_back(s);
  }
  p.StatoSuperfici.SuperficieCritica = 2;
  p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCorrente;
  p.ModelloSezione.VistaRisultati = kVistaMappaColori;
  p.ModelloSezione.LegendaMappaX = 0.0f;
  p.ModelloSezione.LegendaMappaY = 12.5f;
  p.ProgettoModificato = kFalso;
  // No calculation runs in this test, so the results tab is enabled by hand.
  ed_->TabControl->setTabEnabled(7, true);
  ed_->TabControl->setCurrentIndex(7);
  for (int16_t tipo = 0; tipo <= 9; ++tipo) {
    p.ModelloSezione.TipoRicerca = tipo;
    ed_->RiempiSintesi();
    const bool attesa = tipo != 3 && tipo != 4 && tipo != 7 && tipo != 8 && tipo != 9;
    EXPECT_EQ(g_->ComboBoxSintesiVisualizza->isEnabled(), attesa) << tipo;
    EXPECT_EQ(g_->PushIsolinee->isEnabled(), attesa) << tipo;
  }
  // Position 3 is view 1, the colour map. The loop ended on kind 9, so the list is disabled by now
  // and still shows the stored view.
  EXPECT_EQ(g_->ComboBoxSintesiVisualizza->currentIndex(), 3);
  EXPECT_TRUE(g_->TxtMappaLegendaX->isHidden());  // at 0: placed automatically
  EXPECT_FALSE(g_->TxtMappaLegendaY->isHidden());
  EXPECT_EQ(g_->TxtSupFsmax->text(), "1.60");
  EXPECT_EQ(g_->GruppoSuperfici->checkedButton(), nullptr);  // mode 3 selects no option
  // Showing a stored colour map does not start the legend mode; in the test above, choosing that
  // view from the list does.
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_EQ(p.ModelloSezione.VistaRisultati, 1);
  for (long i = 1; i <= 3; ++i)
    EXPECT_EQ(p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(i)].Visibile, kVero);

  // Legend fields as typed: a cleared x keeps its value, a cleared y is 0.
  p.ModelloSezione.LegendaMappaX = 40.0f;
  // One character is set and then deleted by key, so the clearing arrives as a user's edit;
  // setText with an empty string would not emit textEdited.
  for (QLineEdit* c : {g_->TxtMappaLegendaX, g_->TxtMappaLegendaY}) {
    c->setText("5");
    QTest::keyClick(c, Qt::Key_Backspace);
  }
  EXPECT_FLOAT_EQ(p.ModelloSezione.LegendaMappaX, 40.0f);
  EXPECT_FLOAT_EQ(p.ModelloSezione.LegendaMappaY, 0.0f);
  Digita(g_->TxtMappaLegendaX, "55");
  EXPECT_FLOAT_EQ(p.ModelloSezione.LegendaMappaX, 55.0f);

  // The label opens the class settings window only without automatic classes.
  QTest::mouseClick(g_->ChkColoriIntervalli, Qt::LeftButton);
  EXPECT_EQ(p.ModelloSezione.IntervalliColoriAutomatici, kFalso);
  EXPECT_TRUE(g_->LblColoriSupC->isEnabled());
  EXPECT_TRUE(ChiudiFinestraModale<FRM_MAPPACOLORI>(
      [this] { QTest::mouseClick(g_->LblColoriSupC, Qt::LeftButton); }));
  EXPECT_TRUE(risposte_.messaggi.empty());
}

// Regression: under View two bare numbers (the colour-map legend's place, 241.49 and 150 in the
// feet example) stood without a caption and stayed on into a new project.
TEST_F(PaginaSintesiTest, TheLegendFieldsAreNamedInTheLengthUnitAndANewProjectEmptiesThem) {
  Mostra();
  for (const char* lingua : {"EN", "IT"}) {
    SCOPED_TRACE(lingua);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    CaricaEsempio();
    Progetto& p = progetto();
    p.StatoSuperfici.ElencoSuperfici.assign(1, {});
    for (float fs : {1.3f, 1.1f}) {
      RecordSuperficie s;
      s.Fs = fs;
      p.StatoSuperfici.ElencoSuperfici.push_back(s);
    }
    p.StatoSuperfici.SuperficieCritica = 2;
    p.ModelloSezione.VistaRisultati = kVistaMappaColori;
    p.ModelloSezione.LegendaMappaX = 241.49f;
    p.ModelloSezione.LegendaMappaY = 150.0f;
    p.ProgettoModificato = kFalso;
    ed_->TabControl->setTabEnabled(7, true);
    ed_->TabControl->setCurrentIndex(7);
    ed_->RiempiSintesi();
    // Lets the pending layout run, so that the label widths compared below are the final ones.
    QApplication::processEvents();
    EXPECT_EQ(g_->TxtMappaLegendaX->text(), "241.49");
    for (QLabel* l : {g_->LblMappaLegendaX, g_->LblMappaLegendaY}) {
      EXPECT_TRUE(l->isVisible());
      EXPECT_TRUE(l->text().endsWith("(ft)")) << l->text().toStdString();
      // sizeHint is the width the caption needs; a label narrower than that would cut it off, in
      // either language.
      EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
    }
    SalvaScreenshot(w_, QString("results-pane-legend-") + lingua);

    ASSERT_TRUE(tabellaComandi().Esegui(kComandoNuovo));
    QApplication::processEvents();
    // p still refers to the live project: the new one is written into the same object.
    EXPECT_EQ(p.ModelloSezione.LegendaMappaX, 0.0f);
    for (QLineEdit* c : {g_->TxtMappaLegendaX, g_->TxtMappaLegendaY}) {
      EXPECT_TRUE(c->isHidden());
      EXPECT_TRUE(c->text().isEmpty());
    }
    for (QLabel* l : {g_->LblMappaLegendaX, g_->LblMappaLegendaY}) {
      EXPECT_TRUE(l->isHidden());
      EXPECT_TRUE(l->text().endsWith("(m)")) << "the new project's unit";
    }
  }
}

TEST_F(PaginaSintesiTest, TheSearchResultsGridGrowsNeverShrinksAndItsTicksDriveTheDrawing) {
  Progetto& p = progetto();
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  // Fills the list with n shown results, with identifiers base + 1 to base + n and factors 1.01,
  // 1.02 and so on. The base tells two fillings apart in the grid.
  auto risultati = [&p](int n, double base) {
    p.RisultatiRicerca.assign(1, {});
    for (int i = 1; i <= n; ++i)
      p.RisultatiRicerca.push_back({base + i, {}, 1.0f + 0.01f * static_cast<float>(i), kVero, {}});
  };
  Mostra();
  risultati(60, 100.0);
  ed_->TabControl->setTabEnabled(7, true);
  // Opening the tab fills the grid by itself: no RiempiSintesi call comes before the row checks.
  ed_->TabControl->setCurrentIndex(7);
  FlexGrid& f = *g_->FG2S;
  ASSERT_TRUE(g_->PictureSintesiSearchSlip->isVisible());
  EXPECT_EQ(g_->PictureSintesiSearchSlip->geometry(), g_->Pict_Sintesi->rect());
  ASSERT_EQ(f.Rows(), 61);
  EXPECT_EQ(f.TextMatrix(60, 1), "60");
  EXPECT_EQ(f.TextMatrix(60, 2), "160");
  EXPECT_EQ(f.TextMatrix(60, 3), "1.60");

  risultati(10, 500.0);
  ed_->RiempiSintesi();
  // Ten results rewrite rows 1 to 10 only: row 10 shows 500 + 10, while row 11 keeps 100 + 11 from
  // the first filling.
  ASSERT_EQ(f.Rows(), 61);
  EXPECT_EQ(f.TextMatrix(10, 2), "510");
  EXPECT_EQ(f.TextMatrix(11, 2), "111");  // left as it was
  EXPECT_EQ(f.TextMatrix(60, 2), "160");
  for (long i = 1; i <= 10; ++i)
    EXPECT_EQ(p.RisultatiRicerca[static_cast<std::size_t>(i)].Mostrata, kVero);

  // The user ticks row 2: it is highlighted; a click in the grid draws the ticked results only.
  f.item(1, 3)->setCheckState(Qt::Checked);
  // Items are counted without the header row, so item(1, 3) is grid row 2 and item(3, 1), clicked
  // next, is row 4.
  EXPECT_EQ(p.SuperficieRicercaEvidenziata, 2);
  const QRect cella = f.visualItemRect(f.item(3, 1));
  QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, cella.center());
  EXPECT_EQ(p.SuperficieRicercaEvidenziata, 4);
  // The click copies the ticks into the flags: row 2 is the one ticked, so the other nine go from
  // kVero to kFalso, including the highlighted row 4.
  for (long i = 1; i <= 10; ++i)
    EXPECT_EQ(p.RisultatiRicerca[static_cast<std::size_t>(i)].Mostrata, i == 2 ? kVero : kFalso)
        << i;
  emit f.horizontalHeader()->sectionPressed(1);
  EXPECT_EQ(p.SuperficieRicercaEvidenziata, 0);

  // Without results the page is left as it was.
  p.RisultatiRicerca.assign(1, {});
  ed_->RiempiSintesi();
  EXPECT_TRUE(g_->PictureSintesiSearchSlip->isVisible());
  EXPECT_EQ(f.TextMatrix(10, 2), "510");
}

TEST_F(PaginaSintesiTest, TheReducedReportBoxFollowsTheSettingOnActivationAndAfterALoad) {
  preferenze().Generali.RelazioneRidotta = 1;
  QEvent attiva(QEvent::WindowActivate);
  QCoreApplication::sendEvent(ed_, &attiva);
  EXPECT_TRUE(g_->ChkRelazioneRidotta->isChecked());
  // The opposite value makes the second route visible: the box ticked on window activation has to
  // be cleared by AggiornaDopoCaricamento.
  preferenze().Generali.RelazioneRidotta = 0;
  ed_->AggiornaDopoCaricamento(progetto(), "");
  EXPECT_FALSE(g_->ChkRelazioneRidotta->isChecked());
}

}  // namespace
}  // namespace vardo
