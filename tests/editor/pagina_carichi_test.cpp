/*
 * Drives the loads tab of the section editor, where the project's point and distributed loads
 * appear as text in two grids and return to the project when Apply is clicked. Selecting tab 4
 * fills the grids, so a test changes the project first and selects the tab afterwards, passing
 * through tab 0 when it needs a second fill. The load lists are one-based: element 0 is a
 * placeholder, and UBound gives the number of loads. The scale fields differ from the grids in
 * that typing writes to the project at once.
 */
#include "editor/pagina_carichi.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno.h"
#include "editor/frm_disegno_carichi.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

RecordCaricoConcentrato Concentrato(float x, float y, float fx, float fy, float m) {
  RecordCaricoConcentrato c;
  c.Punto = {x, y};
  c.Fx = fx;
  c.Fy = fy;
  c.M = m;
  return c;
}

// Fine stays at its default, so an end point seen after Apply was worked out from the start, the
// length and the profile.
RecordCaricoDistribuito Distribuito(float x, float y, float l, float q) {
  RecordCaricoDistribuito d;
  d.Inizio = {x, y};
  d.L = l;
  d.Q = q;
  return d;
}

class LoadsPage : public EditorSezione {
 protected:
  // The controls are taken from the editor after the base SetUp; a failed assertion here keeps the
  // test body from running with a null k_.
  void SetUp() override {
    EditorSezione::SetUp();
    k_ = ed_->Carichi;
    ASSERT_NE(k_, nullptr);
  }
  void Applica() { QTest::mouseClick(k_->CmdApplicaDistriBuiti, Qt::LeftButton); }
  FlexGrid& C() { return *k_->Fg2_CarichiC; }
  FlexGrid& D() { return *k_->Fg2_CarichiD; }
  // Expected texts are built with the user's own separator, so they hold under a comma or a point
  // locale.
  std::string Sep() const { return std::string(1, SeparatoreDecimaleUtente()); }

  ControlliCarichi* k_ = nullptr;
};

TEST_F(LoadsPage, TheGridsShowTheLoadsWithUnitHeadingsAndApplyReadsThemBack) {
  Progetto& p = progetto();
  p.CarichiConcentrati = {RecordCaricoConcentrato{},
                          Concentrato(12.345f, 10.125f, -5.5f, 20, 1.25f)};
  p.CarichiDistribuiti = {RecordCaricoDistribuito{}, Distribuito(35, 12.5f, 10, 15)};
  ed_->SelezionaScheda(4);

  EXPECT_EQ(C().Rows(), kRigheCarichi);
  EXPECT_EQ(C().Cols(), kColonneConcentrati);
  EXPECT_EQ(D().Cols(), kColonneDistribuiti);
  EXPECT_EQ(C().TextMatrix(0, 2), "X\n(m)");
  EXPECT_EQ(C().TextMatrix(0, 6),
            "M\n(" + QString::fromStdString(EtichettaForze()).trimmed() + "\u00b7m)");
  EXPECT_EQ(D().TextMatrix(0, 5),
            "Q.\n(" + QString::fromStdString(EtichettaPressioni()).trimmed() + ")");
  EXPECT_EQ(C().RowHeight(0), 42);
  EXPECT_EQ(C().TextMatrix(1, 1), "1");
  // 12.345 as a float lies slightly above the half and goes up to 12.35, whereas 10.125 is exact
  // in binary and is a true tie.
  EXPECT_EQ(C().TextMatrix(1, 2).toStdString(), "12" + Sep() + "35");
  EXPECT_EQ(C().TextMatrix(1, 3).toStdString(), "10" + Sep() + "12")
      << "a half goes to the even digit";
  EXPECT_EQ(C().TextMatrix(1, 4).toStdString(), "-5" + Sep() + "5");
  EXPECT_EQ(D().TextMatrix(1, 5), "15");
  EXPECT_EQ(k_->Label1_4->text().toStdString(), TestoLingua(31103, ""));
  EXPECT_EQ(p.ProgettoModificato, kFalso);

  // Values typed with a comma, a point and no number; xi left of the profile.
  C().SetTextMatrix(2, 1, "2");
  C().SetTextMatrix(2, 4, "1,5");
  C().SetTextMatrix(2, 5, "1.5");
  C().SetTextMatrix(2, 6, "abc");
  D().SetTextMatrix(2, 1, "2");
  D().SetTextMatrix(2, 2, "-10");
  D().SetTextMatrix(2, 3, "7");
  D().SetTextMatrix(2, 4, "5");
  // Counted before Apply, so that the later checks measure only the snapshots Apply takes.
  const long fotografie = Fotografie();
  Applica();
  ASSERT_EQ(UBound(p.CarichiConcentrati), 2);
  EXPECT_EQ(p.CarichiConcentrati[1].Punto, (Punto{12.35f, 10.12f})) << "stored as shown";
  // The untouched X and Y cells and "abc" all read as 0, and both "1,5" and "1.5" give 1.5
  // whatever the user's separator is.
  EXPECT_EQ(p.CarichiConcentrati[2], Concentrato(0, 0, 1.5f, 1.5f, 0));
  ASSERT_EQ(UBound(p.CarichiDistribuiti), 2);
  EXPECT_EQ(p.CarichiDistribuiti[1].Fine, (Punto{45, 12.5f + 0.5f * 10}))
      << "along the profile's slope";
  // Left of the profile there is no slope to follow: the end is -10 + 5 = -5 at the starting
  // height, 7.
  EXPECT_EQ(p.CarichiDistribuiti[2].Fine, (Punto{-5, 7}));
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(Fotografie(), fotografie + 1);
  // The first Apply already replaced 12.345 by the displayed 12.35, so reading the same cells
  // again finds no difference.
  Applica();
  EXPECT_EQ(Fotografie(), fotografie + 1) << "an Apply that changed nothing takes no snapshot";
}

TEST_F(LoadsPage, TheLoadsEndAtTheFirstRowWithoutANumberAndTheGridsOnlyGrow) {
  Progetto& p = progetto();
  struct Caso {
    const char* nome;
    long concentrati, distribuiti;
    int righeC, righeD;  // grid rows after the fill
    int nrVuoto;         // the point-load row whose "Nr" is blanked before Apply, 0 none
    long dopo;           // point loads after Apply
  };
  // The cases share one editor and depend on their order. Row 0 holds headings, so 100 rows take
  // 99 loads, and the hundredth grows the grid to 115. The last case has no distributed loads, yet
  // that grid keeps its 115 rows.
  const Caso casi[] = {
      {"empty lists", 0, 0, 100, 100, 0, 0},
      {"99 point loads fill 100 rows", 99, 0, 100, 100, 0, 99},
      {"100 distributed loads grow the grid", 0, 100, 100, 115, 0, 0},
      {"row 3 of 5 blanked", 5, 0, 100, 115, 3, 2},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    p.CarichiConcentrati.assign(static_cast<std::size_t>(k.concentrati) + 1,
                                Concentrato(1, 2, 3, 4, 5));
    p.CarichiDistribuiti.assign(static_cast<std::size_t>(k.distribuiti) + 1,
                                Distribuito(40, 20, 5, 10));
    ed_->SelezionaScheda(0);
    ed_->SelezionaScheda(4);
    EXPECT_EQ(C().Rows(), k.righeC);
    EXPECT_EQ(D().Rows(), k.righeD);
    // The row after the last load must be blank. With 99 loads this asks for row 100, past the
    // last row 99, and expects an empty text too; in the third case it shows that the 99 earlier
    // loads are gone.
    EXPECT_EQ(C().TextMatrix(static_cast<int>(k.concentrati) + 1, 1), "");
    // Blanking "Nr" in row 3 ends the list there: rows 4 and 5 still hold numbers but are dropped,
    // leaving 2 loads.
    if (k.nrVuoto > 0) C().SetTextMatrix(k.nrVuoto, 1, "");
    Applica();
    EXPECT_EQ(UBound(p.CarichiConcentrati), k.dopo);
    EXPECT_EQ(UBound(p.CarichiDistribuiti), k.distribuiti);
  }
}

TEST_F(LoadsPage, DeleteMovesTheRowsBelowAWholeRowSelectionUpOrBlanksOneCell) {
  Progetto& p = progetto();
  p.CarichiConcentrati.assign(1, RecordCaricoConcentrato{});
  for (int i = 1; i <= 5; ++i)
    p.CarichiConcentrati.push_back(Concentrato(static_cast<float>(i), 0, 0, 0, 0));
  ed_->SelezionaScheda(4);
  C().setFocus();
  // Columns 1 to the last make this a whole-row selection, the condition for Delete to move rows
  // instead of blanking cells.
  C().SetSelection(2, 1, 3, kColonneConcentrati - 1);
  QTest::keyClick(&C(), Qt::Key_Delete);
  std::vector<std::string> nr, x;
  for (int r = 1; r <= 5; ++r) {
    nr.push_back(C().TextMatrix(r, 1).toStdString());
    x.push_back(C().TextMatrix(r, 2).toStdString());
  }
  // Loads 4 and 5 move up into rows 2 and 3, but the "Nr" column still counts 1, 2, 3 without a
  // gap.
  EXPECT_EQ(nr, (std::vector<std::string>{"1", "2", "3", "", ""}));
  EXPECT_EQ(x, (std::vector<std::string>{"1", "4", "5", "", ""}));
  EXPECT_EQ(UBound(p.CarichiConcentrati), 5) << "the data change only at Apply";

  C().SetSelection(1, 4, 1, 4);
  QTest::keyClick(&C(), Qt::Key_Delete);
  EXPECT_EQ(C().TextMatrix(1, 4), "");
  // The number survives a one-cell delete, so the row still counts as a load at the next Apply.
  EXPECT_EQ(C().TextMatrix(1, 1), "1");
  Applica();
  EXPECT_EQ(UBound(p.CarichiConcentrati), 3);
  EXPECT_EQ(p.CarichiConcentrati[3].Punto.X, 5.0f);
}

TEST_F(LoadsPage, TheDistributedGridHintsItsColumnsAndTheScalesActOnTyping) {
  ed_->SelezionaScheda(4);
  EXPECT_EQ(D().ColToolTip(4).toStdString(), TestoLingua(779, "") + " (m)");
  EXPECT_EQ(D().ColToolTip(5), QString::fromStdString(TestoLingua(886, "")) + " (" +
                                   QString::fromStdString(EtichettaPressioni()).trimmed() + ")");
  EXPECT_EQ(D().ColToolTip(3), "");
  // Without this, a missing text would be empty on both sides of the comparison above and pass
  // unnoticed.
  EXPECT_FALSE(TestoLingua(886, "").empty());

  int ridisegni = 0;
  // Replacing the hook counts the redraws that typing asks for.
  ed_->Agganci.DisegnaVincoliRicerca = [&] { ++ridisegni; };
  k_->TxtScalaCarichiC->setFocus();
  k_->TxtScalaCarichiC->selectAll();
  QTest::keyClicks(k_->TxtScalaCarichiC, "2,5");
  EXPECT_EQ(progetto().FattoriParziali.ScalaCarichiConcentrati, 2.5f);
  EXPECT_EQ(ridisegni, 3) << "one redraw per keystroke";
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
  k_->TxtScalaCarichiC->selectAll();
  QTest::keyClick(k_->TxtScalaCarichiC, Qt::Key_Delete);
  // An emptied field reads as 0 rather than keeping the last value.
  EXPECT_EQ(progetto().FattoriParziali.ScalaCarichiConcentrati, 0.0f);

  // A fill writes the fields without touching the project.
  progetto().FattoriParziali.ScalaCarichiDistribuiti = 7.5f;
  // Cleared first, because the typing above set the flag and would hide a change made by the fill.
  progetto().ProgettoModificato = kFalso;
  ed_->SelezionaScheda(0);
  ed_->SelezionaScheda(4);
  EXPECT_EQ(k_->TxtScalaCarichiD->text().toStdString(), "7" + Sep() + "5");
  EXPECT_EQ(progetto().ProgettoModificato, kFalso);
}

TEST_F(LoadsPage, InsertdistrAppendsAnEmptyLoadForTheCanvas) {
  progetto().CarichiDistribuiti = {RecordCaricoDistribuito{}, Distribuito(40, 20, 5, 10)};
  ed_->Insertdistr();
  ASSERT_EQ(UBound(progetto().CarichiDistribuiti), 2);
  // The new load goes after the existing one and stays at its defaults; the cross cursor shows
  // that the canvas is waiting for it to be drawn.
  EXPECT_EQ(progetto().CarichiDistribuiti[2], RecordCaricoDistribuito{});
  EXPECT_EQ(progetto().CarichiDistribuiti[1].Q, 10.0f);
  EXPECT_EQ(ed_->Canvas->cursor().shape(), Qt::CrossCursor);
}

TEST_F(LoadsPage, Screenshot) {
  Progetto& p = progetto();
  p.CarichiConcentrati = {RecordCaricoConcentrato{}, Concentrato(20, 10, 0, -50, 0),
                          Concentrato(45.5f, 17.75f, 12.5f, -30, 0),
                          Concentrato(80, 25, 0, -100, 15)};
  p.CarichiDistribuiti = {RecordCaricoDistribuito{}, Distribuito(5, 10, 15, 20),
                          Distribuito(65, 25, 20, 12.5f)};
  p.FattoriParziali.ScalaCarichiConcentrati = 10;
  p.FattoriParziali.ScalaCarichiDistribuiti = 5;
  ed_->SelezionaScheda(4);
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(*ed_->PictureTABin, "pane-loads").isEmpty());

  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
  // Loading the table does not retitle a page already built, so the hooks run again, and the
  // detour through tab 0 refills the grids with the new headings.
  ed_->Agganci.EtichettaCarichi();
  ed_->Agganci.CombiPagine();
  ed_->Agganci.SchedeLaterali();
  ed_->SelezionaScheda(0);
  ed_->SelezionaScheda(4);
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(*ed_->PictureTABin, "pane-loads-en").isEmpty());
}

}  // namespace
}  // namespace vardo
