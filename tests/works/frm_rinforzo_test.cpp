/*
 * Drives the reinforcement editor through its grid, command bar and buttons and checks what
 * reaches the project's ElementiRinforzo list. The fixture builds a project with one section line
 * and one product, then gives the window callbacks that count redraws and record the assign value.
 * Tests type rows into the grid, call a handler and compare both the grid and the list. A row's
 * number cell marks it as used, so rows are stored from 1 up to the first unnumbered one, and a
 * store is followed by a redraw and an undo snapshot.
 */
#include "works/frm_rinforzo.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "model/array_util.h"
#include "model/gestione_modello.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "works/servizi_opere.h"

namespace vardo {
namespace {

class ReinforcementEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    InizializzaScalaColori(ScalaColori());
    ImpostaUnita(p);
    RecordLineaSezione profilo;
    // A face from (10, 0) up to (14, 8).
    profilo.Vertici = {{}, {0, 0, kFalso}, {10, 0, kFalso}, {14, 8, kFalso}, {30, 8, kFalso}};
    // Index 0 of Vertici is a placeholder, so the count is 4 while the vector holds 5 points. The
    // profile runs from x = 0 to x = 30.
    profilo.NumeroVertici = 4;
    p.ModelloSezione.LineeSezione = {profilo};
    ReinforcementProduct prodotto;
    prodotto.Id = 12;
    prodotto.Descrizione = "Griglia";
    prodotto.Lunghezza = 5;
    prodotto.Altezza = 0.5f;
    prodotto.Resistenza[2] = 40;
    prodotto.Colore[2] = 0x00AA00;
    // The product sits at index 1 but has Id 12, which lets a test tell a lookup by Id from one by
    // position.
    p.ArchivioRinforzi = {ReinforcementProduct{}, prodotto};
    // Both lambdas read the fixture when called, so a test can flip analisi while a window is
    // open. They capture this, so TearDown has to remove them before the fixture goes.
    InstallaServiziOpere({[this](Progetto&) { ++fotografie; }, [this] { return analisi; }});
  }
  void TearDown() override { InstallaServiziOpere({}); }

  std::unique_ptr<FRM_RINFORZO> Apri() {
    ServiziRinforzo s;
    // The window works on the fixture's own variable, so a test can change aggancia behind it and
    // see what the next command makes of that.
    s.aggancia = &aggancia;
    s.assegna = [this](int16_t v) { assegna = v; };
    s.ridisegna = [this] { ++ridisegni; };
    return std::make_unique<FRM_RINFORZO>(p, s);
  }
  // Writes straight into the cells without the grid's editor. The number is set along with the
  // data because a row without one ends the list.
  void Riga(FRM_RINFORZO& f, int r, const QString& x, const QString& descrizione = {}) {
    f.FG2->SetTextMatrix(r, kRinNumero, QString::number(r));
    f.FG2->SetTextMatrix(r, kRinX, x);
    f.FG2->SetTextMatrix(r, kRinDescrizione, descrizione);
  }

  Progetto p;
  int16_t aggancia = 0;
  int16_t assegna = 0;
  int ridisegni = 0;
  int fotografie = 0;
  bool analisi = false;
  RisponditoreTest risposte;
};

TEST_F(ReinforcementEditor, CommandBarStatesFollowTheGridAndTheSnapSwitch) {
  auto f = Apri();
  EXPECT_EQ(assegna, -1);
  EXPECT_EQ(f->RigaCorrente, 1);
  EXPECT_FALSE(f->Comando(kCmdDistribuisci)->isEnabled());
  EXPECT_FALSE(f->Comando(kCmdAgganciaProfilo)->isChecked());
  EXPECT_TRUE(f->mnudistribuisci->isEnabled());
  Riga(*f, 1, QStringLiteral("11"));
  EXPECT_TRUE(f->Comando(kCmdDistribuisci)->isEnabled());
  f->Comando(kCmdAgganciaProfilo)->trigger();
  EXPECT_EQ(aggancia, 1);
  EXPECT_TRUE(f->Comando(kCmdAgganciaProfilo)->isChecked());
  // A 5 counts as on just as 1 does, and the command then writes a plain 0 rather than flipping
  // bits.
  aggancia = 5;
  f->Comando(kCmdAgganciaProfilo)->trigger();
  EXPECT_EQ(aggancia, 0);
  EXPECT_FALSE(f->Comando(kCmdAgganciaProfilo)->isChecked());
  f->close();
  EXPECT_EQ(assegna, 0);
}

TEST_F(ReinforcementEditor, AProductFillsItsRowAndAnUnknownKeyLeavesIt) {
  auto f = Apri();
  EXPECT_EQ(f->FG2->ColComboKeys(kRinProdotto), QStringList{QStringLiteral("12")});
  Riga(*f, 2, QStringLiteral("7"));
  f->ScegliProdotto(2, QStringLiteral("12"));
  EXPECT_EQ(f->FG2->TextMatrix(2, kRinDescrizione), QStringLiteral("Griglia"));
  EXPECT_EQ(f->FG2->TextMatrix(2, kRinLunghezza), QStringLiteral("5"));
  EXPECT_EQ(f->FG2->TextMatrix(2, kRinX), QStringLiteral("7"));
  EXPECT_EQ(f->FG2->CellBackColor(2, kRinColore), QColor(0x00, 0xAA, 0x00));
  // Id 99 matches no product, so the row does not even receive a number and stays outside the
  // list.
  f->ScegliProdotto(3, QStringLiteral("99"));
  EXPECT_TRUE(f->FG2->TextMatrix(3, kRinNumero).isEmpty());
}

TEST_F(ReinforcementEditor, DeleteClearsACellOrRemovesRowsWithTheirColours) {
  auto f = Apri();
  for (int r = 1; r <= 5; ++r) Riga(*f, r, QString::number(10 + r), QStringLiteral("E%1").arg(r));
  f->FG2->SetCellBackColor(4, kRinColore, Qt::red);
  f->FG2->SetRow(3);
  f->FG2->SetCol(kRinX);
  // A selection of one cell empties that cell only; the row and its description stay.
  f->FG2->SetSelection(3, kRinX, 3, kRinX);
  f->FG2_KeyDown(Qt::Key_Delete);
  EXPECT_TRUE(f->FG2->TextMatrix(3, kRinX).isEmpty());
  EXPECT_EQ(f->FG2->TextMatrix(3, kRinDescrizione), QStringLiteral("E3"));

  // A selection from the number to the colour column removes rows 2 and 3 instead. Old rows 4 and
  // 5 move up to 2 and 3, taking their back colours with them, and the numbers run from 1 without
  // a gap again.
  f->FG2->SetSelection(2, kRinNumero, 3, kRinColore);
  f->FG2_KeyDown(Qt::Key_Delete);
  EXPECT_EQ(f->FG2->TextMatrix(2, kRinDescrizione), QStringLiteral("E4"));
  EXPECT_EQ(f->FG2->TextMatrix(3, kRinDescrizione), QStringLiteral("E5"));
  EXPECT_EQ(f->FG2->CellBackColor(2, kRinColore), QColor(Qt::red));
  EXPECT_FALSE(f->FG2->CellBackColor(4, kRinColore).isValid());
  EXPECT_TRUE(f->FG2->TextMatrix(4, kRinNumero).isEmpty());
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(f->FG2->TextMatrix(r, kRinNumero), QString::number(r));
}

TEST_F(ReinforcementEditor, InsertedRowsAreWrittenBackInactiveWithZeros) {
  auto f = Apri();
  for (int r = 1; r <= 3; ++r) Riga(*f, r, QString::number(10 + r), QStringLiteral("E%1").arg(r));
  f->FG2->SetCellBackColor(2, kRinColore, Qt::red);
  // Two selected rows insert two blank ones above row 2: E2 moves from 2 to 4, E3 from 3 to 5, and
  // the red cell goes with E2. The blank rows get numbers, so the store does not stop at them.
  f->FG2->SetSelection(2, kRinNumero, 3, kRinNumero);
  f->FG2_KeyDown(Qt::Key_Insert);
  EXPECT_EQ(f->FG2->TextMatrix(4, kRinDescrizione), QStringLiteral("E2"));
  EXPECT_EQ(f->FG2->CellBackColor(4, kRinColore), QColor(Qt::red));
  EXPECT_FALSE(f->FG2->CellBackColor(2, kRinColore).isValid());
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(f->FG2->TextMatrix(r, kRinNumero), QString::number(r));
  f->PushButtonApply_Click();
  ASSERT_EQ(UBound(p.ElementiRinforzo), 5);
  const RecordElementoRinforzo& inserito = p.ElementiRinforzo[2];
  EXPECT_EQ(inserito.Attivato, 0);
  EXPECT_EQ(inserito.X, 0);
  EXPECT_EQ(inserito.Descrizione, "");
  EXPECT_EQ(p.ElementiRinforzo[5].Descrizione, "E3");
  EXPECT_EQ(ridisegni, 1);
  EXPECT_EQ(fotografie, 1);
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

TEST_F(ReinforcementEditor, RowsPastAGapAskAndNoStoresNothing) {
  auto f = Apri();
  Riga(*f, 1, QStringLiteral("11"));
  Riga(*f, 3, QStringLiteral("12"));
  // Row 2 has no number, so row 3 lies beyond the gap. The answer is queued before the click
  // because the question is asked inside it.
  risposte.Rispondi(Risposta::No);
  f->PushButtonApply_Click();
  EXPECT_EQ(risposte.domande.size(), 1u);
  EXPECT_EQ(UBound(p.ElementiRinforzo), 0);
  EXPECT_EQ(fotografie, 0);
  risposte.Rispondi(Risposta::Si);
  // Redraws are counted from here and compared after the pending events have run, so one that is
  // merely posted by OK is included and a second one would show up.
  const int prima = ridisegni;
  f->Cmdok_Click();
  EXPECT_EQ(UBound(p.ElementiRinforzo), 1);
  QApplication::processEvents();
  EXPECT_EQ(ridisegni, prima + 1) << "the new element is drawn at once";
}

TEST_F(ReinforcementEditor, SnapListsTheElementsOffTheProfileAndARunningAnalysisStoresNothing) {
  auto f = Apri();
  // Between (10, 0) and (14, 8) the face rises 2 per unit of x, so x = 12 gives y = (12 - 10) * 2
  // = 4. The profile ends at x = 30, so 45 has no point to snap to: it keeps its x and its number
  // goes into the message.
  Riga(*f, 1, QStringLiteral("12"));
  Riga(*f, 2, QStringLiteral("45"));
  aggancia = 1;
  analisi = true;
  f->PushButtonApply_Click();
  // While the analysis runs the distribution does not even ask for its count, hence no recorded
  // input.
  f->mnudistribuisci_Click();
  EXPECT_EQ(UBound(p.ElementiRinforzo), 0);
  EXPECT_TRUE(risposte.immissioni.empty());
  analisi = false;
  f->PushButtonApply_Click();
  ASSERT_EQ(UBound(p.ElementiRinforzo), 2);
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[1].Y, 4);
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[2].X, 45);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find(" 2"), std::string::npos);
  // The grid keeps what was typed until it is filled again.
  EXPECT_TRUE(f->FG2->TextMatrix(1, kRinY).isEmpty());
}

TEST_F(ReinforcementEditor, DistributionWritesTheListAtOnceAndRefillsTheGrid) {
  auto f = Apri();
  Riga(*f, 1, QStringLiteral("11"));
  f->FG2->SetTextMatrix(1, kRinFacciata, QStringLiteral("0,5"));
  // Three more elements are asked for, so the list ends at 1 + 3 = 4. The x follows the face: y =
  // 3.5 gives 10 + 3.5 / 2 = 11.75.
  risposte.RispondiImmissione("3");
  f->mnudistribuisci_Click();
  // Snapping was off until now; the distribution switches it on itself.
  EXPECT_EQ(aggancia, 1);
  ASSERT_EQ(UBound(p.ElementiRinforzo), 4);
  // Snapped to (11, 2) on the face, then 2.5, 3 and 3.5 up it.
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[1].Y, 2);
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[4].Y, 3.5f);
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[4].X, 11.75f);
  EXPECT_EQ(f->FG2->TextMatrix(4, kRinNumero), QStringLiteral("4"));
  EXPECT_EQ(ridisegni, 1);
  EXPECT_EQ(fotografie, 1);
  EXPECT_TRUE(risposte.messaggi.empty());
  // Cancel does not undo it.
  f->Cmdcancel_Click();
  EXPECT_EQ(UBound(p.ElementiRinforzo), 4);

  // Above the profile's top the stack stops, keeping what was added before.
  auto g = Apri();
  // The new window starts from the stored list, whose last element is at y = 3.5. Steps of 3 give
  // 6.5 and then 9.5, which is above the top at 8, so one of the five requested is added and a
  // message is shown.
  g->FG2->SetTextMatrix(4, kRinFacciata, QStringLiteral("3"));
  risposte.RispondiImmissione("5");
  g->mnudistribuisci_Click();
  EXPECT_EQ(UBound(p.ElementiRinforzo), 5);
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[5].Y, 6.5f);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
}

}  // namespace
}  // namespace vardo
