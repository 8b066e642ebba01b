/*
 * Feeds the results window hand-made results and checks the texts of its grid, labels, tooltip and
 * copy, with no analysis run. The values are chosen so that each displayed number tells which
 * block, face and field it came from. Each test builds its own project and sets the units before
 * opening a window. A user's choice in the list or the grid is imitated by setting the value and
 * then emitting the signal that goes with it.
 */
#include "dem/frm_demout.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "model/array_util.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

RecordConcioDEM Blocco(float base) {
  RecordConcioDEM b;
  // Faces are numbered 1 to 4 and each gets its own values: base 10 gives normal stress 14 on face
  // 4 and 13 on face 3, so a mixed-up face shows in the text. Only face 4 is marked as yielded.
  for (int f = 1; f <= 4; ++f) {
    b.TensioneNormale[f] = base + f;
    b.TensioneTangenziale[f] = base + f / 10.0f;
    b.Resistenza[f] = 2 * base;
    b.SpostamentoTangenziale[f] = 0.00125f * f;
    b.IterazioniFaccia[f] = static_cast<int16_t>(f);
    b.Plasticizzata[f].Imposta(f == 4 ? "YES" : "NO");
    b.ParametriFaccia[0][f] = 0.5f;  // radians
    b.ParametriFaccia[1][f] = 1.25f;
  }
  return b;
}

// Three free-form surfaces: 1 a linear run of two blocks, 2 a nonlinear one of three blocks on
// other slices, 3 without a result.
Progetto DueSuperfici() {
  Progetto p;
  p.UnitaPressioni = 6;
  ImpostaUnita(p);
  p.ModelloSezione.SuperficiQualsiasi.resize(4);
  // The surfaces reach number 3 but the results stop at 2, so surface 3 is listed without any
  // entry to read.
  p.RisultatiDEM.resize(3);
  RecordRisultatoDEM& a = p.RisultatiDEM[1];
  a.Fs = 1.0625f;
  a.ResistenzaTotale = 12.125f;
  a.AzioneTotale = 10.0f;
  // The second block's factor is 0 on purpose: it shows whether the mean leaves such blocks out.
  // Here (1.5 + 0) / 2 = 0.75.
  a.FsConci = {0, 1.5f, 0};
  a.Conci = {{}, Blocco(10), Blocco(20)};
  a.AlfaConci = {0, 0.1f, 0.2f};
  a.LunghezzaBaseConci = {0, 2.0f, 3.0f};
  a.AnalisiNonLineare = 0;
  RecordRisultatoDEM& b = p.RisultatiDEM[2];
  b.Fs = 2;
  b.FsConci = {0, 1, 2, 4};
  b.Conci = {{}, Blocco(1), Blocco(2), Blocco(3)};
  b.AlfaConci = {0, -0.3f, 0, 0.3f};
  b.LunghezzaBaseConci = {0, 5.0f, 5.0f, 5.0f};
  b.AnalisiNonLineare = -1;
  b.Iterazioni = 7;
  return p;
}

void Scegli(FRM_DEMOUT& f, int indice) {
  // Changing the index from code doesn't emit activated, so the signal is sent by hand, as if a
  // user had picked the item. Index 0 is surface 1.
  f.ComboBox1->setCurrentIndex(indice);
  emit f.ComboBox1->activated(indice);
}

TEST(DemResultsWindow, OpensOnSurfaceOneWithFaceFourAndTheUnitInTheHeaders) {
  Progetto p = DueSuperfici();
  FRM_DEMOUT f(p);
  EXPECT_EQ(f.windowTitle(), "DEM results");
  EXPECT_EQ(f.ComboBox1->count(), 3);
  EXPECT_EQ(f.SuperficieCorrente(), 1);
  for (int c : {2, 3, 5, 10}) EXPECT_TRUE(f.FG3->TextMatrix(0, c).contains("[kN/m²]")) << c;
  EXPECT_EQ(f.FG3->TextMatrix(0, 2), "Normal stress\n[kN/m²]");
  EXPECT_EQ(f.FG3->TextMatrix(1, 0), "1");
  EXPECT_EQ(f.FG3->TextMatrix(1, 1), "4");
  // Face 4 of the block with base 10: 10 + 4. The displacement below is 0.00125 x 4 = 0.005.
  EXPECT_EQ(f.FG3->TextMatrix(1, 2), "14");
  EXPECT_EQ(f.FG3->TextMatrix(1, 4), "0.005");
  EXPECT_EQ(f.FG3->TextMatrix(1, 7), "Yielded");
  EXPECT_EQ(f.FG3->TextMatrix(1, 8), "1.5");
  EXPECT_EQ(f.FG3->TextMatrix(1, 9), "28.7") << "0.5 rad x 57.35, not 180/pi";
  // The slice width, base length times the cosine of the base angle: 2 x cos 0.1 = 1.99. The next
  // column is the angle in degrees, 0.1 x 57.35 = 5.735, shown with two decimals.
  EXPECT_EQ(f.FG3->TextMatrix(1, 11), "1.99");
  EXPECT_EQ(f.FG3->TextMatrix(1, 12), "5.74");
  // Surface 1 has two blocks, so the third row stays blank, its face number included.
  EXPECT_EQ(f.FG3->TextMatrix(3, 1), "");
  EXPECT_EQ(f.Label20->text(), "[Linear analysis]");
  EXPECT_EQ(f.Label1TauR->text(), "12.12") << "half to even, internal units";
  EXPECT_EQ(f.LabelFs->text(), "1.062");
  EXPECT_EQ(f.Label1TauF->text(), "10");
  EXPECT_EQ(f.LabelFsMed->text(), "0.75") << "the mean counts the zero factor";

  // The displacement column tells its value in mm under the mouse.
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  // Item indices leave out the heading row and the number column: item (0, 3) is the cell that
  // TextMatrix(1, 4) reads as 0.005, hence the 5 mm expected below.
  const QRect cella = f.FG3->visualItemRect(f.FG3->item(0, 3));
  QMouseEvent mossa(QEvent::MouseMove, QPointF(cella.center()), QPointF(cella.center()),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(f.FG3->viewport(), &mossa);
  EXPECT_EQ(f.FG3->toolTip(), "5 mm");

  p.UnitaPressioni = 8;
  ImpostaUnita(p);
  // A new window is built after the unit change, because this check concerns the headers a window
  // gets when it opens.
  FRM_DEMOUT g(p);
  EXPECT_TRUE(g.FG3->TextMatrix(0, 10).startsWith("c\n[kg/cm²]"));
}

TEST(DemResultsWindow, EachSurfaceShowsItsOwnSlicesRunKindAndNothingWithoutResult) {
  Progetto p = DueSuperfici();
  FRM_DEMOUT f(p);
  Scegli(f, 1);
  EXPECT_EQ(f.FG3->TextMatrix(3, 0), "3");
  // The sign of the base angle is kept: -0.3 x 57.35 = -17.205. The width doesn't depend on the
  // sign: 5 x cos 0.3 = 4.78.
  EXPECT_EQ(f.FG3->TextMatrix(1, 12), "-17.21");
  EXPECT_EQ(f.FG3->TextMatrix(3, 13), "5");
  EXPECT_EQ(f.FG3->TextMatrix(1, 11), "4.78");
  EXPECT_EQ(f.Label20->text(), "[Nonlinear analysis. Number of iterations=7]");
  // (1 + 2 + 4) / 3 = 2.33.
  EXPECT_EQ(f.LabelFsMed->text(), "2.33");

  // Moving from a filled surface to one without result must also clear what the previous one left
  // in the grid and labels.
  Scegli(f, 2);
  for (int c = 0; c <= 13; ++c) EXPECT_EQ(f.FG3->TextMatrix(1, c), "") << c;
  EXPECT_EQ(f.LabelFs->text(), "");
  EXPECT_EQ(f.LabelFsMed->text(), "");
  EXPECT_EQ(f.Label1TauR->text(), "");
  EXPECT_EQ(f.Label20->text(), "");
}

TEST(DemResultsWindow, FaceTwoHidesTheStressesButKeepsTheStrengthParameters) {
  Progetto p = DueSuperfici();
  FRM_DEMOUT f(p);
  // Block 2 is switched from face 4 to face 2 by typing the number in column 1; the row is
  // refilled on AfterEdit.
  f.FG3->SetTextMatrix(2, 1, "2");
  emit f.FG3->AfterEdit(2, 1);
  for (int c = 2; c <= 7; ++c) EXPECT_EQ(f.FG3->TextMatrix(2, c), "--") << c;
  // The slice factor goes blank, unlike the six columns before it, which show dashes.
  EXPECT_EQ(f.FG3->TextMatrix(2, 8), "");
  EXPECT_EQ(f.FG3->TextMatrix(2, 9), "28.7");
  EXPECT_EQ(f.FG3->TextMatrix(2, 10), "1.25");
  EXPECT_TRUE(f.Label12->font().bold());
  EXPECT_FALSE(f.Label14->font().bold());
  f.FG3->SetTextMatrix(2, 1, "3");
  emit f.FG3->AfterEdit(2, 1);
  // Back on a face with stresses the row fills again: 20 + 3 = 23 for face 3, which Blocco marked
  // "NO" for yielding.
  EXPECT_EQ(f.FG3->TextMatrix(2, 2), "23");
  EXPECT_EQ(f.FG3->TextMatrix(2, 7), "Elastic");
  EXPECT_TRUE(f.Label13->font().bold());
}

TEST(DemResultsWindow, CopyPutsColumnsOneToThirteenOfEveryRowWithCarriageReturns) {
  Progetto p = DueSuperfici();
  FRM_DEMOUT f(p);
  f.mnucopia->trigger();
  const QString t = QApplication::clipboard()->text();
  // Column 0, the block number, is not copied. Each of the 13 cells is followed by a tab, the last
  // one too, and then comes the carriage return.
  const QString riga1 = "4\t14\t10.4\t0.005\t20\t4\tYielded\t1.5\t28.7\t1.25\t1.99\t5.74\t2\t\r";
  const QString riga2 = "4\t24\t20.4\t0.005\t40\t4\tYielded\t0\t28.7\t1.25\t2.94\t11.47\t3\t\r";
  // The unused rows are copied as well: 2 filled and 497 empty rows make the 499 of the grid.
  const QString vuota = QString(13, '\t') + '\r';
  EXPECT_EQ(t, riga1 + riga2 + vuota.repeated(497));
  EXPECT_FALSE(t.contains('\n'));
}

TEST(DemResultsWindow, ManyBlocksGrowTheGridAndTheCopy) {
  Progetto p = DueSuperfici();
  RecordRisultatoDEM& a = p.RisultatiDEM[1];
  // Only the blocks and their factors grow to 520; angles and base lengths stay at two slices, so
  // the window must fill the later rows without reading past those arrays.
  Redim(a.Conci, 520);
  Redim(a.FsConci, 520);
  FRM_DEMOUT f(p);
  EXPECT_EQ(f.FG3->TextMatrix(520, 0), "520");
  EXPECT_EQ(f.TestoCopia().count('\r'), 520);
}

}  // namespace
}  // namespace vardo
