/*
 * Drives the results dialog of the compound checks as a user would, through the command table,
 * mouse and keyboard, and judges it by its grid, the clipboard and the visibility flags it leaves
 * in the project. The fixture fills the project with series of points and with surfaces, tied
 * together by labels: "1*2" is the second point of series 1. The dialog is modeless and goes away
 * through a deferred delete, so a test that checks its end first has to send those events itself.
 * One test puts a small search in place of the engine's to see the open dialog refilled by a run.
 */
#include "reinforced/frm_out_terrarinforzata.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "../editor/comandi_fixture.h"
#include "../reinforced/verifiche_fixture.h"
#include "../support/screenshot.h"
#include "app/installa_terra_rinforzata.h"
#include "engine/analisi.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "platform/flex_grid.h"
#include "platform/utilita_qt.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

using test::Elenco;
using test::Serie;
using test::Superficie;

// Three series (the user's and two of the works) over the example section: point 1*2 fails,
// point 2*1 has no surface of its own.
class CompositeChecks : public EditorSezione {
 protected:
  // The base set-up comes first, because the checks are installed on its editor ed_ and the data
  // go into its project.
  void SetUp() override {
    EditorSezione::SetUp();
    InstallaVerificheComposite(*ed_);
    Progetto& p = progetto();
    // The limit for the colours: 1.52 and 1.45 reach 1.3 and pass, 1.18 fails.
    p.ModelloSezione.FattoreSicurezzaRichiesto = 1.3f;
    p.SerieVincoli = {Serie(0, {{35.25f, 12.5f}}), Serie(1, {{48, 18}, {60.75f, 25}}),
                      Serie(2, {{70, 25}})};
    // The surfaces take slots 1 to 5. Point 1*1 has slots 2 and 3 with the lower factor in the
    // second, point 1*2 has slots 4 and 5 with the lower one first, so taking simply the first or
    // the last of a label would be noticed.
    p.StatoSuperfici.ElencoSuperfici =
        Elenco({Superficie("0*1", 1.52f, 40.5f, 48.25f, 36.5f),
                Superficie("1*1", 1.61f, 52, 50, 33.75f), Superficie("1*1", 1.45f, 54, 47.5f, 30),
                Superficie("1*2", 1.18f, 66.25f, 52, 30.5f), Superficie("1*2", 1.3f, 68, 55, 32)});
  }
  // A dialog still open is deleted while the editor it was installed on exists; a test may already
  // have closed it, hence the check.
  void TearDown() override {
    if (VerificheCompositeAperte()) delete VerificheCompositeAperte();
    ed_->FineAnalisi = nullptr;
    EditorSezione::TearDown();
  }
  // Uses EXPECT, since ASSERT cannot stand in a function that returns a value.
  FRM_OUT_TERRARINFORZATA& Apri() {
    EXPECT_TRUE(tabellaComandi().Esegui(kComandoRisultatiVerificheComposte));
    QApplication::processEvents();
    FRM_OUT_TERRARINFORZATA* d = VerificheCompositeAperte();
    EXPECT_NE(d, nullptr);
    return *d;
  }
  // Row and column count the fixed ones, as in TextMatrix, while item() starts after them: with
  // one fixed row, grid row 3 is item row 2.
  static void Clic(FlexGrid& g, int riga, int colonna) {
    const QRect r = g.visualItemRect(g.item(riga - g.FixedRows(), colonna - g.FixedCols()));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r.center());
  }
  // The slots of the surfaces flagged visible, in rising order. Slot 0 holds no surface, so the
  // count starts at 1 and agrees with the "ID Sup" column.
  std::vector<int> Mostrate() const {
    std::vector<int> r;
    const auto& s = progetto().StatoSuperfici.ElencoSuperfici;
    for (std::size_t i = 1; i < s.size(); ++i)
      if (s[i].Visibile == kVero) r.push_back(static_cast<int>(i));
    return r;
  }
};

TEST_F(CompositeChecks, Command2163OpensOneModelessDialogListingEveryPoint) {
  EXPECT_FALSE(tabellaComandi().NonDisponibile(kComandoRisultatiVerificheComposte));
  FRM_OUT_TERRARINFORZATA& d = Apri();
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(d.isModal());
  EXPECT_EQ(d.windowTitle().toStdString(), TestoLingua(2160, ""));
  FlexGrid& g = *d.Fg3;
  // One header row and 1 + 2 + 1 points.
  ASSERT_EQ(g.Rows(), 5);
  ASSERT_EQ(g.Cols(), 7);
  const QStringList intestazioni = {
      "",      "Nr", "X;Y", "Xc, Yc, Rc", "Fs Min", QString::fromStdString(TestoLingua(2163, "")),
      "ID Sup"};
  for (int c = 0; c < 7; ++c) EXPECT_EQ(g.TextMatrix(0, c), intestazioni[c]);
  // Expected numbers are written with a point and turned to the user's separator, so the test
  // holds under any regional setting.
  const char sep = SeparatoreDecimaleUtente();
  auto N = [sep](const char* t) {
    std::string s = t;
    std::replace(s.begin(), s.end(), '.', sep);
    return QString::fromStdString(s);
  };
  EXPECT_EQ(g.TextMatrix(1, 2), N("35.25/12.5"));
  EXPECT_EQ(g.TextMatrix(1, 3), N("40.5/48.25/36.5"));
  // Series 0, the user's, reads as compound; a series of the works, as in row 2, reads as tieback.
  EXPECT_EQ(g.TextMatrix(1, 5), " Compound");
  // Of 1.61 in slot 2 and 1.45 in slot 3 the row shows the lower factor, and its slot as the id.
  EXPECT_EQ(g.TextMatrix(2, 4), N("1.45"));
  EXPECT_EQ(g.TextMatrix(2, 5), " Tieback");
  EXPECT_EQ(g.TextMatrix(2, 6), "3");
  EXPECT_EQ(g.TextMatrix(3, 4), N("1.18"));
  EXPECT_EQ(g.TextMatrix(4, 1), "2*1");
  EXPECT_EQ(g.TextMatrix(4, 4), "--");
  EXPECT_EQ(g.CellForeColor(1, 4), QColor(0, 192, 0));
  EXPECT_EQ(g.CellForeColor(3, 4), QColor(255, 0, 0));
  // A point without a surface is red like a failing one, though it has no factor to compare.
  EXPECT_EQ(g.CellForeColor(4, 4), QColor(255, 0, 0));
  // Widths are given in points and turned to pixels: at 96 dpi, 18 * 96 / 72 = 24.
  EXPECT_EQ(g.ColWidth(0), 18 * d.logicalDpiX() / 72);
  EXPECT_GE(g.ColWidth(6), static_cast<int>(72.75 * d.logicalDpiX() / 72));
  EXPECT_GE(g.ColWidth(3), g.fontMetrics().horizontalAdvance(g.TextMatrix(1, 3))) << "nothing cut";
  for (int r = 1; r < g.Rows(); ++r) EXPECT_FALSE(g.CellChecked(r, 5));

  // Opened again it comes forward as it stands.
  progetto().SerieVincoli.resize(1);
  // The series were cut to the first one just before. The same address and the same five rows show
  // that a second opening neither builds a dialog nor refills the grid.
  EXPECT_EQ(&Apri(), &d);
  EXPECT_EQ(g.Rows(), 5);

  // A project being replaced closes it.
  QPointer<FRM_OUT_TERRARINFORZATA> aperto = &d;
  ed_->ScaricaForm();
  // The deletion is only posted, so it has to be carried out here before the QPointer can read
  // null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(aperto);
}

TEST_F(CompositeChecks, ARowShowsItsLowestSurfaceOrAllOfThemWhenTicked) {
  FRM_OUT_TERRARINFORZATA& d = Apri();
  FlexGrid& g = *d.Fg3;
  progetto().ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
  Segna();
  Clic(g, 3, 2);
  // Row 3 is point 1*2: its lowest surface, 1.18, is in slot 4, and the tick adds slot 5.
  EXPECT_EQ(Mostrate(), std::vector<int>{4});
  EXPECT_EQ(progetto().ModelloSezione.ModoVisualizzazioneSuperfici, 1);
  EXPECT_TRUE(Ridisegnato());
  // The tick box: every surface through the point.
  Clic(g, 3, 5);
  EXPECT_TRUE(g.CellChecked(3, 5));
  EXPECT_EQ(Mostrate(), (std::vector<int>{4, 5}));
  Clic(g, 3, 5);
  EXPECT_EQ(Mostrate(), std::vector<int>{4});
  // The current cell moved by the keyboard selects too; a point without a surface shows none.
  g.setFocus();
  QTest::keyClick(&g, Qt::Key_Down);
  EXPECT_EQ(g.Row(), 4);
  // Point 2*1 has no surface, so the flags of the row left behind must be taken away too.
  EXPECT_TRUE(Mostrate().empty());
  // The flags and the mode stay once the dialog is gone.
  Clic(g, 2, 1);
  QTest::mouseClick(d.CmdOk, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(VerificheCompositeAperte(), nullptr);
  EXPECT_EQ(Mostrate(), std::vector<int>{3});
  EXPECT_EQ(progetto().ModelloSezione.ModoVisualizzazioneSuperfici, 1);
}

TEST_F(CompositeChecks, CopyPutsTheWholeGridOnTheClipboard) {
  FRM_OUT_TERRARINFORZATA& d = Apri();
  ASSERT_EQ(d.mnuPopup->actions().size(), 1);
  EXPECT_EQ(d.mnuPopup->actions().front()->text().toStdString(), TestoLingua(225, ""));
  d.mnuPopup->actions().front()->trigger();
  // Rows are parted by a carriage return and cells by a tab. Exactly five pieces also means no
  // separator after the last row, which would give a sixth, empty one.
  const QStringList righe = QApplication::clipboard()->text().split('\r');
  ASSERT_EQ(righe.size(), 5);
  EXPECT_EQ(righe[0], "\tNr\tX;Y\tXc, Yc, Rc\tFs Min\t" +
                          QString::fromStdString(TestoLingua(2163, "")) + "\tID Sup");
  EXPECT_EQ(righe[4].split('\t').size(), 7);
  // The leading tab stands for the empty first column.
  EXPECT_TRUE(righe[4].startsWith("\t2*1\t"));

  // No row limit: every point of a long series is listed and copied.
  std::vector<std::pair<float, float>> punti;
  for (int i = 0; i < 600; ++i) punti.push_back({static_cast<float>(i), 0.0f});
  progetto().SerieVincoli = {Serie(0, punti)};
  // Opening again would leave the old rows, so the grid is refilled directly: 600 points and the
  // header make 601 rows.
  d.Riempi();
  EXPECT_EQ(d.Fg3->Rows(), 601);
  d.Copia();
  const QStringList lunghe = QApplication::clipboard()->text().split('\r');
  ASSERT_EQ(lunghe.size(), 601);
  EXPECT_TRUE(lunghe.back().startsWith("\t0*600\t"));
}

TEST_F(CompositeChecks, EveryAnalysisRunRefillsTheOpenDialog) {
  FRM_OUT_TERRARINFORZATA& d = Apri();
  // A whole model, so that the run finds no missing data.
  Progetto esempio = EsempioFredlundKrahn();
  // The example takes over the old surfaces, so the dialog starts the run with results that the
  // run has to replace.
  esempio.StatoSuperfici = progetto().StatoSuperfici;
  progetto() = esempio;
  ImpostaUnita(progetto());
  MotoreAnalisi motore;
  // Stands in for the search at one point: it adds a single surface with the point's label and
  // factor 2, makes it the critical one and reports one circle. Two points therefore leave two
  // surfaces.
  motore.RicercaCerchi = [](Progetto& p, SessioneRicerca&, float, float, float, float, int,
                            const std::string& etichetta) {
    p.StatoSuperfici.ElencoSuperfici.push_back(Superficie(etichetta, 2.0f));
    p.StatoSuperfici.SuperficieCritica =
        static_cast<int16_t>(UBound(p.StatoSuperfici.ElencoSuperfici));
    EsitoRicerca e;
    e.FsMinimo = 2.0f;
    e.Eseguita = true;
    e.CerchiAnalizzati = 1;
    return e;
  };
  ed_->MotoreAnalisiSostitutivo = &motore;
  progetto().ModelloSezione.TipoRicerca = kRicercaSeriePunti;
  progetto().SerieVincoli = {Serie(0, {{100, 20}, {150, 40}})};
  ed_->AnalisiID();
  // The engine is local to this test, so the editor must not keep its address.
  ed_->MotoreAnalisiSostitutivo = nullptr;
  FlexGrid& g = *d.Fg3;
  ASSERT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(2, 1), "0*2");
  EXPECT_EQ(g.TextMatrix(2, 4), "2");
  EXPECT_EQ(g.CellForeColor(2, 4), QColor(0, 192, 0));
  // A row picks a surface of the new run, never one by an old index.
  const long indice = g.TextMatrix(2, 6).toLong();
  // Text that is no number, such as "--", would read as 0, and slot 0 is no surface; the id is
  // checked before it serves as an index.
  ASSERT_GE(indice, 1);
  EXPECT_EQ(progetto().StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(indice)].Etichetta,
            "0*2");
}

TEST_F(CompositeChecks, Screenshots) {
  for (const char* lingua : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    FRM_OUT_TERRARINFORZATA& d = Apri();
    EXPECT_FALSE(d.windowTitle().isEmpty());
    EXPECT_FALSE(d.Fg3->TextMatrix(0, 5).isEmpty());
    d.Fg3->SetCellChecked(2, 5, true);
    QApplication::processEvents();
    EXPECT_FALSE(
        SalvaScreenshot(d, QString("compound-checks") + (lingua == std::string("EN") ? "-en" : ""))
            .isEmpty());
    // Deleted in each round, because an open dialog would only come forward with the captions of
    // the language before.
    delete &d;
  }
}

}  // namespace
}  // namespace vardo
