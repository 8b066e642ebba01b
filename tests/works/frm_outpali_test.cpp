/*
 * Checks the window that lists, for each slip surface, the limit force and depth found for each
 * placed pile. The table has one row per surface and pile, so row = (surface - 1) * piles + pile,
 * and the way back from a row to its surface drives the double click. The window works on the
 * caller's project: a double click changes the current surface there and then calls the redraw
 * callback. Tests count rows and columns from 1, while the Qt model counts from 0.
 */
#include "works/frm_outpali.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/unita.h"
#include "works/frm_aperture_opere.h"

namespace vardo {
namespace {

RecordSuperficie Superficie(float xc, float fs, std::vector<RecordPaloSuperficie> voci) {
  RecordSuperficie s;
  s.Xc = xc;
  s.Yc = 30.25f;
  s.R = 18;
  s.Fs = fs;
  // Slot 0 is a placeholder, so the entries of a surface start at index 1.
  s.Pali.assign(1, RecordPaloSuperficie{});
  s.Pali.insert(s.Pali.end(), voci.begin(), voci.end());
  return s;
}

// Twelve surfaces and three placed piles, the second inactive, so the analysis gave each
// surface two entries; the largest force is on surface 3's third pile.
Progetto Risultati() {
  Progetto p;
  ImpostaUnita(p);
  p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  p.ModelloSezione.AnalisiEseguita = 1;
  RecordTipoPalo tipo;
  tipo.DescrizionePalo = "P60";
  tipo.MetodoPalo = 1;
  // Slot 0 is left empty here too, and the piles refer to the type by index 1.
  p.Opere.TipiPalo = {{}, tipo};
  p.Opere.PaliSezione.resize(1);
  for (int j = 0; j < 3; ++j) {
    RecordPalo palo;
    palo.IndiceTipo = 1;
    // The inactive pile takes no entry in the surfaces, so the second entry belongs to the third
    // pile.
    palo.Attivo = j == 1 ? 0 : 1;
    palo.Testa = {10.0f + 4 * j, 20.0f};
    p.Opere.PaliSezione.push_back(palo);
  }
  p.StatoSuperfici.ElencoSuperfici.resize(1);
  // The first pile gets 10 times the surface number, at most 120, so the 200 on surface 3 is the
  // single largest force.
  for (int i = 1; i <= 12; ++i)
    p.StatoSuperfici.ElencoSuperfici.push_back(
        Superficie(12.5f, 1.2345f, {{10.0f * i, 3.5f}, {i == 3 ? 200.0f : 5.0f, 0.0f}}));
  p.StatoSuperfici.SuperficieCorrente = 2;
  return p;
}

class PileWindow : public ::testing::Test {
 protected:
  void TearDown() override { ImpostaTabellaLingua({}); }
  static QString Cella(FRM_OUTPALI& f, int riga, int colonna) {
    return f.FG2->model()->index(riga - 1, colonna - 1).data().toString();
  }
  Progetto p = Risultati();
  int ridisegni = 0;
};

TEST_F(PileWindow, TheTableShowsTheResultsMarksTheLargestAndSelectsTheCurrentSurface) {
  FRM_OUTPALI f(p, [this] { ++ridisegni; });
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QAbstractItemModel* m = f.FG2->model();
  // 12 surfaces times 3 piles: the inactive pile keeps its row.
  ASSERT_EQ(m->rowCount(), 36);
  EXPECT_EQ(m->columnCount(), 3);
  EXPECT_EQ(m->headerData(0, Qt::Vertical).toString(), "1");
  // Only the first row of each surface carries the surface number.
  EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), "");
  EXPECT_EQ(m->headerData(3, Qt::Vertical).toString(), "2");
  // The label is taken by value because RacchiudiInParentesi changes its argument.
  auto unita = [](std::string u) {
    return QString::fromStdString("  \n" + RacchiudiInParentesi(u, "("));
  };
  EXPECT_TRUE(m->headerData(1, Qt::Horizontal).toString().endsWith(unita(EtichettaForze())));
  EXPECT_TRUE(m->headerData(2, Qt::Horizontal).toString().endsWith(unita(EtichettaLunghezze())));
  // The cell's tabs are gaps on screen; the table keeps them for the copy.
  EXPECT_EQ(Cella(f, 1, 1), "xc = 12.50  yc = 30.25  Rc = 18.00  Fs=1.2345");
  std::string forze = EtichettaForze();
  // Called only for its effect on the argument; the returned text is not needed.
  RacchiudiInParentesi(forze, "(");  // trims it
  const QString etichetta = QString::fromStdString(forze);
  EXPECT_EQ(QString::fromStdString(f.Tabella().Testo(1, 2)),
            "P60\tx=10.00\tY=20.00\tPlim=10.0 \t" + etichetta);
  EXPECT_EQ(Cella(f, 2, 2), "P60  x=14.00  Y=20.00  Plim=  " + etichetta)
      << "the inactive pile has no force";
  EXPECT_EQ(Cella(f, 1, 3), "3.50 ");
  // The third pile's depth is 0, which shows as an empty cell.
  EXPECT_EQ(Cella(f, 3, 3), "");
  // Surface 3, pile 3: row 9.
  for (int r = 1; r <= 36; ++r) {
    const QVariant colore = m->index(r - 1, 1).data(Qt::ForegroundRole);
    EXPECT_EQ(colore.isValid(), r == 9) << r;
  }
  EXPECT_EQ(m->index(8, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_FALSE(m->index(8, 0).data(Qt::ForegroundRole).isValid()) << "only column 2 is red";
  // Surface 2's first row is selected and at the top.
  const QModelIndexList scelte = f.FG2->selectionModel()->selectedRows();
  ASSERT_EQ(scelte.size(), 1);
  // (2 - 1) * 3 = 3, counted from 0.
  EXPECT_EQ(scelte[0].row(), 3);
  EXPECT_EQ(f.FG2->rowAt(0), 3);
}

TEST_F(PileWindow, ADoubleClickDrawsTheRowsSurfaceAndTheWindowStaysOpen) {
  FRM_OUTPALI f(p, [this] { ++ridisegni; });
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  // The window opens scrolled to surface 2, so without this row 3 would lie above the visible area
  // and the click would miss it.
  f.FG2->scrollToTop();
  const QRect cella = f.FG2->visualRect(f.FG2->model()->index(2, 1));  // row 3: surface 1
  ASSERT_EQ(f.FG2->indexAt(cella.center()).row(), 2);
  // Qt's item views report a double click only on the item that was pressed last, so a plain click
  // comes first.
  QTest::mouseClick(f.FG2->viewport(), Qt::LeftButton, {}, cella.center());
  QTest::mouseDClick(f.FG2->viewport(), Qt::LeftButton, {}, cella.center());
  EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, 1);
  EXPECT_EQ(p.ModelloSezione.ModoVisualizzazioneSuperfici, 3);
  EXPECT_EQ(ridisegni, 1);
  EXPECT_TRUE(f.isVisible());
  // Row 4 is the first row of surface 2: (4 - 1) / 3 + 1 = 2 in whole numbers.
  f.FG2_DblClick(4);
  EXPECT_EQ(p.StatoSuperfici.SuperficieCorrente, 2);
}

TEST_F(PileWindow, CtrlCAndTheRightButtonsMenuCopyTheWholeTable) {
  FRM_OUTPALI f(p, {});
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.activateWindow();
  // Known old content shows that the key press really replaced the clipboard.
  QApplication::clipboard()->setText("old");
  QTest::keyClick(f.FG2, Qt::Key_C, Qt::ControlModifier);
  const QString copia = QApplication::clipboard()->text();
  EXPECT_EQ(copia.toStdString(), f.Tabella().TestoCopia());
  // The copy keeps the tabs that the screen shows as gaps, and puts a carriage return and the
  // surface number before the first row.
  EXPECT_TRUE(copia.startsWith("\r1\txc = 12.50\tyc"));

  // Queued before the button is released, because a menu that runs its own event loop would not
  // return until closed. The wait below lets the timer run if the menu returns at once.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(f.mnufile->isVisible());
    f.mnufile->close();
  });
  const QPoint dove = f.FG2->visualRect(f.FG2->model()->index(0, 1)).center();
  QTest::mouseRelease(f.FG2->viewport(), Qt::RightButton, {}, dove);
  QTest::qWait(20);
  EXPECT_EQ(f.mnucopia->text(), "Copy");
}

TEST_F(PileWindow, WithoutComputedForcesTheRowsAreEmptyAndWithoutPilesNothingOpens) {
  // With this method the piles have no computed force: the table keeps its 36 rows but leaves them
  // blank.
  p.Opere.TipiPalo[1].MetodoPalo = 0;
  {
    FRM_OUTPALI f(p, {});
    EXPECT_EQ(f.FG2->model()->rowCount(), 36);
    EXPECT_EQ(Cella(f, 1, 1), "");
    EXPECT_EQ(f.FG2->model()->headerData(0, Qt::Vertical).toString(), "");
  }
  // Only the placeholder slot remains, which means no piles. The window above is already
  // destroyed, so it does not see its project change.
  p.Opere.PaliSezione.resize(1);
  EXPECT_FALSE(MostraRisultatiPali(p, nullptr, {}));
}

TEST_F(PileWindow, ScreenshotsOfThePileResultsInBothLanguages) {
  for (const char* lingua : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    const QString suffisso = std::string(lingua) == "IT" ? "" : "-en";
    // The name is part of the text in column 2, so it must be set before the window builds its
    // table.
    p.Opere.TipiPalo[1].DescrizionePalo = "Pali trivellati";
    FRM_OUTPALI f(p, {});
    f.show();
    // The picture is taken only once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_FALSE(SalvaScreenshot(f, "pile-results" + suffisso).isEmpty());
  }
}

}  // namespace
}  // namespace vardo
