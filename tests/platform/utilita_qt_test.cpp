/*
 * Exercises the desktop helpers through their visible effects. Grid tests drive one function by
 * operation number and read the cells and the system clipboard, which is shared, so a test that
 * pastes first copies or sets the text it needs. Save tests replace the file dialog with a canned
 * answer and record what was asked of it. Rotated text is drawn into an image and judged by the
 * box of its dark pixels, and form placement is compared with computed positions.
 */
#include "platform/utilita_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/porta_utente.h"
#include "platform/appunti_griglia.h"
#include "platform/dialoghi_file.h"

namespace vardo {
namespace {

// A grid of 4 x 4 cells in its own coordinates: row 0 and column 0 fixed, cell (r, c) holding
// "rc" (the heading cells too).
class Griglia : public ::testing::Test {
 protected:
  Griglia() {
    g.SetRows(4);
    g.SetCols(4);
    // Because each text names its own position, a cell changed by mistake or shifted by one shows
    // up directly in a comparison.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) g.SetTextMatrix(r, c, QString("%1%2").arg(r).arg(c));
  }
  QString T(int r, int c) const { return g.TextMatrix(r, c); }
  FlexGrid g;
};

TEST_F(Griglia, CopyTakesTheSelectionFromTheFirstDataCellAndPasteFillsFromTheCurrentCell) {
  g.SetTextMatrix(2, 2, "a\r\nb");  // a line break inside a cell does not split the row
  g.SetSelection(1, 1, 2, 2);
  AppuntiGriglia(g, 1);
  // Cells are joined by tabs and rows by a single line feed, with none after the last row, so
  // pasting it back adds no extra row.
  EXPECT_EQ(QApplication::clipboard()->text(), "11\t12\n21\tab");

  // One selected cell is enough: the size of the pasted block comes from the clipboard, not from
  // the selection.
  g.SetSelection(2, 2, 2, 2);
  AppuntiGriglia(g, 2);
  EXPECT_EQ(T(2, 2), "11");
  EXPECT_EQ(T(2, 3), "12");
  EXPECT_EQ(T(3, 2), "21");
  EXPECT_EQ(T(3, 3), "ab");
  EXPECT_EQ(T(1, 1), "11");  // the source is untouched
}

TEST_F(Griglia, ACopyOfAGivenRangeTakesTheHeadingRowAndTheFixedColumn) {
  g.SetTextMatrix(0, 2, "x\r\n(m)");  // a heading of two lines copies as one
  const GridRange tutto{0, 0, 3, 3};
  AppuntiGriglia(g, 1, &tutto);
  const QStringList righe = QApplication::clipboard()->text().split('\n');
  ASSERT_EQ(righe.size(), 4);
  EXPECT_EQ(righe[0].split('\t').mid(1), (QStringList{"01", "x(m)", "03"}));
  EXPECT_EQ(righe[1], "10\t11\t12\t13");
  EXPECT_EQ(righe[3], "30\t31\t32\t33");
}

TEST_F(Griglia, PasteReadsAnyRowSeparatorAndDropsWhatFallsOutsideTheGrid) {
  // Three separators are mixed here (CR LF, CR and LF), giving the rows "a b c", "d", "e" and "f
  // g". Pasted from (1, 2) they would need rows 1 to 4 and columns 2 to 4, one more of each than
  // the grid has.
  QApplication::clipboard()->setText("a\tb\tc\r\nd\re\nf\tg\r\n");
  g.SetSelection(1, 2, 1, 2);
  AppuntiGriglia(g, 2);
  EXPECT_EQ(T(1, 2), "a");
  EXPECT_EQ(T(1, 3), "b");  // "c" lies beyond the last column
  EXPECT_EQ(T(2, 2), "d");
  EXPECT_EQ(T(2, 3), "23");  // a short row leaves the rest of the row alone
  EXPECT_EQ(T(3, 2), "e");   // "f\tg" lies beyond the last row
  EXPECT_EQ(T(1, 1), "11");
  EXPECT_EQ(T(0, 2), "02");
}

TEST_F(Griglia, ClearOperationsBlankTheSelectionOrEverythingButTheFixedRowAndColumn) {
  g.SetSelection(2, 2, 3, 3);
  AppuntiGriglia(g, 3);
  // A cleared cell holds one space, not an empty string.
  EXPECT_EQ(T(2, 2), " ");
  EXPECT_EQ(T(3, 3), " ");
  EXPECT_EQ(T(1, 1), "11");

  AppuntiGriglia(g, 4);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const QString atteso = (r == 0 || c == 0) ? QString("%1%2").arg(r).arg(c) : " ";
      EXPECT_EQ(T(r, c), atteso) << r << "," << c;
    }
  }

  QApplication::clipboard()->setText("zz");
  g.SetSelection(1, 1, 1, 1);
  // Operation numbers other than 1 to 4, here 5 and 0, must touch neither the cell nor the
  // clipboard. The space comes from the clearing above.
  AppuntiGriglia(g, 5);
  AppuntiGriglia(g, 0);
  EXPECT_EQ(T(1, 1), " ");
  EXPECT_EQ(QApplication::clipboard()->text(), "zz");
}

class SaveBmp : public ::testing::Test {
 protected:
  SaveBmp() : immagine(30, 20, QImage::Format_RGB32) { immagine.fill(QColor(10, 200, 30)); }
  // The installed answer captures this fixture, so it must be removed before the fixture is
  // destroyed.
  ~SaveBmp() override { ImpostaRispostaDialogoFile({}); }
  // Makes the dialog answer at once with the given path, keeping a copy of the request for the
  // checks. An empty path stands for a cancelled dialog.
  void Rispondi(const QString& percorso) {
    ImpostaRispostaDialogoFile([this, percorso](const RichiestaDialogoFile& r) {
      richiesta = r;
      return percorso.toStdString();
    });
  }
  QTemporaryDir dir;
  QImage immagine;
  RichiestaDialogoFile richiesta;
};

TEST_F(SaveBmp, WritesAReadableBitmapUnderTheChosenName) {
  const QString percorso = dir.filePath("sezione.bmp");
  Rispondi(percorso);
  EXPECT_TRUE(SalvaImmagineBmp(immagine, "/home/u/progetto.sta"));
  EXPECT_TRUE(richiesta.salva);
  EXPECT_EQ(richiesta.filtro, "File bitmap (*.bmp)|*.bmp|PNG (*.png)|*.png");
  // The proposed name is the project path with its extension swapped for .bmp; the file is written
  // to the path the dialog returns, not to this one.
  EXPECT_EQ(richiesta.nomeFile, "/home/u/progetto.bmp");

  QImage letta;
  ASSERT_TRUE(letta.load(percorso, "BMP"));
  EXPECT_EQ(letta.size(), immagine.size());
  EXPECT_EQ(letta.pixelColor(5, 5), QColor(10, 200, 30));
}

TEST_F(SaveBmp, CancelWritesNothingAndAShortNameIsNotProposed) {
  Rispondi("");
  RisponditoreTest utente;
  EXPECT_FALSE(SalvaImmagineBmp(immagine, "a.sta"));
  EXPECT_EQ(richiesta.nomeFile, "");  // five characters or fewer: no name proposed
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  // Cancelling is not a failure: the result is false as for an error, but the user is told
  // nothing.
  EXPECT_TRUE(utente.messaggi.empty());
}

TEST_F(SaveBmp, AFailedSaveIsToldAndLeavesTheOldFileWhole) {
  RisponditoreTest utente;
  Rispondi(dir.filePath("missing/folder/x.bmp"));
  EXPECT_FALSE(SalvaImmagineBmp(immagine, "progetto.sta"));
  ASSERT_EQ(utente.messaggi.size(), 1u);
  EXPECT_NE(utente.messaggi[0].find("missing/folder/x.bmp"), std::string::npos);

  const QString vecchio = dir.filePath("old.bmp");
  ASSERT_TRUE(immagine.save(vecchio, "BMP"));
  Rispondi(vecchio);
  // A null image must be caught before the target is replaced, otherwise the existing file would
  // be lost or cut short.
  EXPECT_FALSE(SalvaImmagineBmp(QImage(), "progetto.sta"));  // nothing to save
  EXPECT_EQ(utente.messaggi.size(), 2u);
  QImage letta;
  ASSERT_TRUE(letta.load(vecchio, "BMP"));
  EXPECT_EQ(letta.size(), immagine.size());
}

// Bounding box of the dark pixels of an image.
QRect Inchiostro(const QImage& img) {
  // Uniting with a null rectangle gives the other one, so the first dark pixel starts the box. An
  // image without ink returns an empty rectangle.
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) r = r.united(QRect(x, y, 1, 1));
  return r;
}

QRect Disegna(int angolo, int allineamento) {
  QImage img(400, 400, QImage::Format_RGB32);
  img.fill(Qt::white);
  ScalaUtente s;
  s.Imposta(0, 400, 400, 0);  // y up, one world unit per pixel
  s.PixelWidth = 400;
  s.PixelHeight = 400;
  QFont font("DejaVu Sans");
  font.setPointSize(20);
  {
    // The inner scope ends the painter before the image is read.
    QPainter p(&img);
    // With y running from 0 at the bottom to 400 at the top, the point (200, 200) falls on the
    // middle pixel of the image, so the checks can compare against 200 with 2 pixels of slack.
    TestoRuotato(angolo, s, font, 200, 200, p, "MMMM", allineamento);
  }
  return Inchiostro(img);
}

TEST(TestoRuotato, TurnsCounterClockwiseFromTheTopLeftCornerAndShiftsByTheSignedHeight) {
  const QRect orizzontale = Disegna(0, 0);
  ASSERT_FALSE(orizzontale.isEmpty());
  EXPECT_GT(orizzontale.width(), orizzontale.height());
  EXPECT_GE(orizzontale.left(), 198);
  EXPECT_GE(orizzontale.top(), 198);  // hangs below the point

  const QRect verticale = Disegna(90, 0);
  EXPECT_GT(verticale.height(), verticale.width());
  EXPECT_GE(verticale.left(), 198);
  EXPECT_LE(verticale.bottom(), 202);  // reads upward from the point

  const QRect sopra = Disegna(0, 1);
  EXPECT_LE(sopra.bottom(), 202);  // on a y-up surface alignment 1 puts it above the point
  // Alignment moves the text without scaling it, so the size must match that of the unshifted
  // drawing.
  EXPECT_EQ(sopra.width(), orizzontale.width());

  const QRect sinistra = Disegna(90, 2);
  EXPECT_LE(sinistra.right(), 202);  // and alignment 2 to the left of it
  EXPECT_EQ(sinistra.height(), verticale.height());
}

TEST(CentraForm, PlacesTheFormAcrossTheMiddleAndAFifthDown) {
  QMainWindow principale;
  principale.setGeometry(100, 50, 800, 600);
  QWidget form;
  form.resize(200, 100);
  CentraForm(form, principale);
  const QPoint origine = principale.mapToGlobal(QPoint(0, 0));
  // Across: (800 - 200) / 2 = 300. Down: a fifth of the free height, (600 - 100) / 5 = 100. A
  // separate window is placed in screen coordinates, so the main window's origin is added.
  EXPECT_EQ(form.frameGeometry().topLeft(), origine + QPoint(300, 100));

  QWidget figlio(&principale);
  figlio.resize(400, 100);
  CentraForm(figlio, principale);
  // A child is positioned relative to its parent, so no origin is added: (800 - 400) / 2 = 200
  // across and again 100 down.
  EXPECT_EQ(figlio.pos(), QPoint(200, 100));
}

}  // namespace
}  // namespace vardo
