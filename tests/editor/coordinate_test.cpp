/*
 * Checks how the vertices of a line are edited as rows of a grid, first on bare buffers through
 * ModificaCellaCoordinate and then in the shown editor. The buffers count from 1: index 0 is a
 * filler, so their size is the vertex count plus one. In the editor a command starts the input,
 * cell edits fill the project's buffers, and the Apply button, a right click or Esc stores them in
 * the section line and sets the count back to 0. Choosing a stratum drops the points instead.
 */
#include <map>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/comandi_linee.h"
#include "editor/frm_disegno.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// ---- cell edits on the buffers ------------------------------------------------------------

struct Griglia {
  // A row that is not in the map reads as an empty number cell; the lambdas test count() first
  // because operator[] would insert the row.
  std::map<int, std::string> numeri;  // number cells by row
  int righe = 40;
};

// Vertex i becomes (10·i, i), so n = 2 gives (10, 1) and (20, 2). No real vertex lies at the
// origin, which lets the tests tell a new or zeroed vertex from an old one.
void Buffer(Progetto& p, int n) {
  p.VerticiLineaX.assign(static_cast<std::size_t>(n) + 1, 0.0f);
  p.VerticiLineaY.assign(static_cast<std::size_t>(n) + 1, 0.0f);
  for (int i = 1; i <= n; ++i) {
    p.VerticiLineaX[static_cast<std::size_t>(i)] = static_cast<float>(10 * i);
    p.VerticiLineaY[static_cast<std::size_t>(i)] = static_cast<float>(i);
  }
  p.NumeroVerticiLinea = static_cast<int16_t>(n);
}

Griglia Numerata(int n) {
  Griglia g;
  for (int i = 1; i <= n; ++i) g.numeri[i] = std::to_string(i);
  return g;
}

TEST(CoordinateCell, EditsFollowTheNumberColumnAndApplyOnlyUpToTheLastVertex) {
  struct Caso {
    const char* nome;
    int vertici;
    int riga, colonna;
    const char* numero;  // typed into the number cell of `riga` (nullptr: unchanged)
    const char* x;
    const char* y;
    int attesi;  // vertices after the edit
    // Expected return value. Edits of X or Y give true even when the row has no vertex to change;
    // the number column cases give false.
    bool ridisegna;
    float xRiga, yRiga;  // vertex `riga` after the edit, when it exists
  };
  // The number column decides how many vertices exist. With 4 numbered rows, a 5 in row 5 extends
  // the line to 5, but an 8 in row 8 leaves 4 because rows 5 to 7 are still blank. Clearing row 1
  // leaves none.
  const Caso casi[] = {
      {"empty line, x typed in row 1", 0, 1, 2, nullptr, "5", "6", 0, true, 0, 0},
      {"row 1's number cleared", 3, 1, 1, "", "10", "1", 0, false, 0, 0},
      {"5 typed in row 5 of 4", 4, 5, 1, "5", "", "", 5, false, 0, 0},
      {"8 typed in row 8 of 4", 4, 8, 1, "8", "", "", 4, false, 0, 0},
      {"x of row 3 of a 2-vertex line", 2, 3, 2, nullptr, "99", "98", 2, true, 0, 0},
      {"comma", 3, 2, 2, nullptr, "1,5", "2,25", 3, true, 1.5f, 2.25f},
      {"point", 3, 2, 3, nullptr, "1.5", "2.25", 3, true, 1.5f, 2.25f},
      {"not a number", 3, 2, 2, nullptr, "abc", "", 3, true, 0, 0},
  };
  for (const Caso& c : casi) {
    Progetto p;
    Buffer(p, c.vertici);
    Griglia g = Numerata(c.vertici);
    // An empty string is not a null pointer: it clears the number cell, while nullptr leaves the
    // cell as Numerata filled it.
    if (c.numero) g.numeri[c.riga] = c.numero;
    // The kind is passed in lower case with blanks around it and the edits still apply, so the
    // comparison must ignore both.
    const bool r = ModificaCellaCoordinate(
        p, c.riga, c.colonna,
        [&](int i) { return g.numeri.count(i) ? g.numeri[i] : std::string(); }, g.righe, c.x, c.y,
        " vertice ");
    EXPECT_EQ(r, c.ridisegna) << c.nome;
    EXPECT_EQ(p.NumeroVerticiLinea, c.attesi) << c.nome;
    EXPECT_EQ(p.VerticiLineaX.size(), static_cast<std::size_t>(c.attesi) + 1) << c.nome;
    EXPECT_EQ(p.VerticiLineaY.size(), p.VerticiLineaX.size()) << c.nome;
    // Vertex `riga` can be indexed only if it survived the edit, and a number column case carries
    // no coordinates worth comparing.
    if (c.riga <= c.attesi && c.colonna != 1) {
      EXPECT_FLOAT_EQ(p.VerticiLineaX[static_cast<std::size_t>(c.riga)], c.xRiga) << c.nome;
      EXPECT_FLOAT_EQ(p.VerticiLineaY[static_cast<std::size_t>(c.riga)], c.yRiga) << c.nome;
    }
  }
}

TEST(CoordinateCell, ANewVertexStartsAtTheOriginAndRowsOfAnotherKindAreNotApplied) {
  Progetto p;
  Buffer(p, 2);
  // Three numbers over two vertices: the edit in row 3 brings the count from 2 to 3 and the
  // buffers gain one zero element each.
  Griglia g = Numerata(3);
  ModificaCellaCoordinate(
      p, 3, 1, [&](int i) { return g.numeri.count(i) ? g.numeri[i] : ""; }, g.righe, "", "",
      "Vertice");
  ASSERT_EQ(p.NumeroVerticiLinea, 3);
  EXPECT_EQ(p.VerticiLineaX[3], 0.0f);
  EXPECT_EQ(p.VerticiLineaY[3], 0.0f);
  // With the kind "Carico" the typed 77 must not replace the 10 of vertex 1.
  ModificaCellaCoordinate(
      p, 1, 2, [&](int i) { return g.numeri.count(i) ? g.numeri[i] : ""; }, g.righe, "77", "7",
      "Carico");
  EXPECT_EQ(p.VerticiLineaX[1], 10.0f);
}

// ---- the page in the editor ---------------------------------------------------------------

class CoordinatesPage : public EditorMostrato {
 protected:
  // Setting the cell text does not stand for an edit by itself, so the handler that reacts to a
  // finished edit is called right after it.
  void Digita(int r, int c, const QString& testo) {
    ed_->Fg2->SetTextMatrix(r, c, testo);
    ed_->Fg2_AfterEdit(r, c);
  }
};

TEST_F(CoordinatesPage, GridHeadingsAndAFillWithTwoDecimals) {
  FlexGrid& g = *ed_->Fg2;
  EXPECT_EQ(g.TextMatrix(0, 1), "No.");
  EXPECT_EQ(g.TextMatrix(0, 2), "X");
  EXPECT_EQ(g.TextMatrix(0, 3), "Y");
  EXPECT_TRUE(ed_->TxtTipo->isHidden());
  // Row 9 lies below the two vertices, so the fill has to blank the rows it does not use.
  g.SetTextMatrix(9, 2, "stale");
  Progetto& p = progetto();
  p.VerticiLineaX = {0, 1.5f, -2};
  p.VerticiLineaY = {0, 3, 4.125f};
  ed_->Riempi_fg2();
  EXPECT_EQ(g.TextMatrix(1, 1), "1");
  EXPECT_EQ(g.TextMatrix(1, 2), "1.50");
  EXPECT_EQ(g.TextMatrix(2, 2), "-2.00");
  // 4.125 is exact in binary, so this pins the rounding of a tie away from zero; rounding to even
  // would show 4.12.
  EXPECT_EQ(g.TextMatrix(2, 3), "4.13");
  EXPECT_EQ(g.TextMatrix(9, 2), "");
  ed_->Svuota();
  EXPECT_EQ(g.TextMatrix(1, 2), "");
}

TEST_F(CoordinatesPage, AProfileTypedIntoTheGridIsStoredByApplyAndTheViewRefitted) {
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoInserisciVerticiProfilo));
  EXPECT_EQ(ed_->ModoComando, 103);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 1);
  EXPECT_EQ(ed_->TxtTipo->text(), "Vertice");
  // Row 2 uses a decimal comma and row 3 a decimal point; both must arrive as numbers, 30.5 and
  // 25.5.
  const char* righe[][3] = {
      {"1", "0", "10"}, {"2", "30,5", "10"}, {"3", "60", "25.5"}, {"4", "100", "25"}};
  for (int r = 0; r < 4; ++r) {
    Digita(r + 1, 1, righe[r][0]);
    Digita(r + 1, 2, righe[r][1]);
    Digita(r + 1, 3, righe[r][2]);
  }
  EXPECT_EQ(w_.TxtInfo->text().toStdString(), ed_->AvvisoVersoSezione);
  ASSERT_EQ(progetto().NumeroVerticiLinea, 4);
  SalvaScreenshot(w_, "side-panel-coordinates");

  QTest::mouseClick(ed_->Cmd_Applica_Coord, Qt::LeftButton);
  const RecordModelloSezione& m = progetto().ModelloSezione;
  ASSERT_EQ(m.LineeSezione[0].NumeroVertici, 4);
  EXPECT_EQ(m.LineeSezione[0].Vertici[2].X, 30.5f);
  EXPECT_EQ(m.ProfiloTerreno[3].Y, 25.5f);
  EXPECT_EQ(progetto().NumeroVerticiLinea, 0);
  EXPECT_EQ(ed_->ModoComando, 0);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 0);
  // The last vertex lies at x = 100, so a refitted window has to reach at least that far.
  EXPECT_GE(progetto().FinestraXMax, 100.0f);
  EXPECT_TRUE(ed_->TabControl->isTabEnabled(2));
}

TEST_F(CoordinatesPage, RightClickAndEscOnTheCanvasStoreLikeApply) {
  for (bool esc : {false, true}) {
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoInserisciVerticiProfilo));
    progetto().VerticiLineaX = {0, 1, 2};
    progetto().VerticiLineaY = {0, 5, 6};
    progetto().NumeroVerticiLinea = 2;
    if (esc) {
      ed_->Canvas->setFocus();
      QTest::keyClick(ed_->Canvas, Qt::Key_Escape);
    } else {
      QTest::mouseClick(ed_->Canvas, Qt::RightButton, {}, QPoint(50, 50));
    }
    EXPECT_EQ(progetto().ModelloSezione.LineeSezione[0].NumeroVertici, 2) << esc;
    EXPECT_EQ(progetto().NumeroVerticiLinea, 0) << esc;
    EXPECT_EQ(ed_->ModoComando, 0) << esc;
  }
}

TEST_F(CoordinatesPage, ChoosingAStratumInTheComboDropsTheInput) {
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoInserisciVerticiProfilo));
  progetto().VerticiLineaX = {0, 1, 2};
  progetto().VerticiLineaY = {0, 5, 6};
  progetto().NumeroVerticiLinea = 2;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoSceltaStrato));
  EXPECT_EQ(progetto().NumeroVerticiLinea, 0);
  // Only the count is zeroed; the arrays keep their three elements. Whether points are pending
  // must therefore be read from NumeroVerticiLinea and not from the array size.
  EXPECT_EQ(progetto().VerticiLineaX.size(), 3u);
  EXPECT_EQ(ed_->ModoComando, 0);
  EXPECT_EQ(progetto().ModelloSezione.LineeSezione[0].NumeroVertici, 0);
}

}  // namespace
}  // namespace vardo
