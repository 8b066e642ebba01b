/*
 * Drives a FlexGrid through direct calls and simulated keys and mouse events, then checks text,
 * cell data, ranges, signals, painted pixels and tool tips. The fixture shows a small filled grid,
 * and the tests reach the delegate's editors through its viewport, turning the event loop where a
 * commit or a repaint has to happen first. Positions passed to the grid count the heading row and
 * the fixed column, while positions in its Qt model do not. Separate tests cover the key list
 * parser, the replaceable colour dialog, the image loader and the question asked about data below
 * a list's end.
 */
#include "platform/flex_grid.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/porta_utente.h"
#include "platform/immagine_file.h"
#include "platform/scelta_colore.h"

namespace vardo {
namespace {

// The coordinates pane's grid: a heading row, a fixed first column, number, x and y.
class FlexGridTest : public ::testing::Test {
 protected:
  // Fills rows 1 to 3 and leaves 4 and 5 blank, which several tests rely on. Row 3, for example,
  // reads 3, 4.50 and -6.00.
  void SetUp() override {
    g.SetCols(4);
    g.SetRows(6);
    const char* titoli[] = {"", "No.", "X", "Y"};
    for (int c = 0; c < 4; ++c) g.SetTextMatrix(0, c, titoli[c]);
    for (int r = 1; r <= 3; ++r) {
      g.SetTextMatrix(r, 1, QString::number(r));
      g.SetTextMatrix(r, 2, QString::number(r * 1.5, 'f', 2));
      g.SetTextMatrix(r, 3, QString::number(r * -2.0, 'f', 2));
    }
    g.resize(320, 220);
    // The grid must be on screen: Open accepts only visible editors, and a child of a hidden
    // widget is not visible.
    g.show();
    QApplication::processEvents();
  }

  // Opens the cell's editor with F2, then types and ends as a person does.
  void Edit(int row, int col, const QString& typed, Qt::Key end) {
    // F2 opens the editor of the current cell, so row and column are set before the key is sent.
    g.SetRow(row);
    g.SetCol(col);
    QTest::keyClick(&g, Qt::Key_F2);
    QLineEdit* editor = Open<QLineEdit>();
    // A failed ASSERT leaves only this helper; the calling test runs on with the cell unedited.
    ASSERT_NE(editor, nullptr);
    // With the old text selected, the first typed character replaces it; typing 7,5 over 3.00
    // leaves just 7,5.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, end);
    QApplication::processEvents();  // the delegate commits at the next turn of the loop
  }

  // The open editor; closed ones linger hidden until their deferred deletion.
  template <class E>
  E* Open() {
    // Item views make their editors children of the viewport, so the search starts there and not
    // at the grid.
    for (E* e : g.viewport()->findChildren<E*>())
      if (e->isVisible()) return e;
    return nullptr;
  }

  // GoogleTest builds a new fixture for each test, so sizes, colours and column settings do not
  // carry over to the next one.
  FlexGrid g;
};

TEST_F(FlexGridTest, GrowingRowsAndColumnsKeepsTheContents) {
  // The count includes the heading row: 200 rows are numbered 0 to 199, and row 200 is the first
  // one outside.
  g.SetRows(200);
  g.SetCols(6);
  EXPECT_EQ(g.Rows(), 200);
  EXPECT_EQ(g.Cols(), 6);
  EXPECT_EQ(g.TextMatrix(0, 2), "X");
  EXPECT_EQ(g.TextMatrix(3, 3), "-6.00");
  EXPECT_EQ(g.TextMatrix(199, 5), "");
  EXPECT_EQ(g.TextMatrix(0, 5), "");    // a new heading starts blank, not numbered
  EXPECT_EQ(g.TextMatrix(200, 1), "");  // outside reads empty, writes nothing
  g.SetTextMatrix(200, 1, "x");
  EXPECT_EQ(g.Rows(), 200);
  // Three rows means 0, 1 and 2, so row 2 is the last to survive the cut.
  g.SetRows(3);
  EXPECT_EQ(g.TextMatrix(2, 1), "2");
}

TEST_F(FlexGridTest, TextAndDataOfACellAreSeparate) {
  g.SetCellData(2, 2, 42);
  EXPECT_EQ(g.TextMatrix(2, 2), "3.00");
  g.SetTextMatrix(2, 2, "9");
  EXPECT_EQ(g.CellData(2, 2).toInt(), 42);
  // Data never set reads as an invalid QVariant, which callers can tell apart from a stored 0.
  EXPECT_FALSE(g.CellData(1, 2).isValid());
  g.SetCellBackColor(2, 2, QColor(255, 0, 0));
  EXPECT_EQ(g.CellBackColor(2, 2), QColor(255, 0, 0));
  EXPECT_FALSE(g.CellBackColor(1, 1).isValid());
  // Both corners are included in the cleared range. Only text is emptied; the 42 stored in cell
  // 2,2 outlives it.
  g.ClearRange(1, 1, g.Rows() - 1, g.Cols() - 1);
  for (int r = 1; r < g.Rows(); ++r)
    for (int c = 1; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(r, c), "") << r << "," << c;
  EXPECT_EQ(g.TextMatrix(0, 1), "No.");  // headings stay
  EXPECT_EQ(g.CellData(2, 2).toInt(), 42);
}

TEST_F(FlexGridTest, AnUpwardSelectionGivesTheSameOrderedRangeAsADownwardOne) {
  g.SetRow(5);
  g.SetCol(1);
  // Three steps up take the moving end from row 5 to row 2, and one step right takes it from
  // column 1 to 2. The anchor stays at 5,1, while Row and Col report the moving end.
  for (int i = 0; i < 3; ++i) QTest::keyClick(&g, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(&g, Qt::Key_Right, Qt::ShiftModifier);
  const GridRange su = g.Selection();
  EXPECT_EQ(su, (GridRange{5, 1, 2, 2}));  // where it began, where it went
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 2);

  g.SetSelection(2, 1, 5, 2);
  EXPECT_EQ(g.Selection(), (GridRange{2, 1, 5, 2}));
  EXPECT_EQ(g.SelectionOrdered(), (GridRange{2, 1, 5, 2}));
  // Selection keeps the corners in the order given, here 5,1 then 2,2; SelectionOrdered puts the
  // smaller row and column first, giving 2,1 to 5,2.
  g.SetSelection(5, 1, 2, 2);
  EXPECT_EQ(g.SelectionOrdered(), (GridRange{2, 1, 5, 2}));
  EXPECT_EQ(g.Selection(), su);
}

TEST_F(FlexGridTest, ClipTextRoundTripsWithAnyRowEnd) {
  // Tabs part the cells and a lone carriage return parts the rows, with nothing after the last
  // row.
  EXPECT_EQ(g.ClipText(1, 1, 2, 3), "1\t1.50\t-2.00\r2\t3.00\t-4.00");
  for (const char* fine : {"\r", "\n", "\r\n"}) {
    FlexGrid h;
    h.SetCols(4);
    h.SetRows(4);
    const QString e = QString::fromLatin1(fine);
    // The empty field between two tabs still takes a column, so f lands in column 3. The returned
    // range covers the cells written, not the whole grid.
    const GridRange scritto = h.PasteClip(1, 1, "a\tb\tc" + e + "d\t\tf" + e);
    EXPECT_EQ(scritto, (GridRange{1, 1, 2, 3})) << fine;
    EXPECT_EQ(h.ClipText(1, 1, 2, 3), "a\tb\tc\rd\t\tf") << fine;
    EXPECT_EQ(h.TextMatrix(3, 1), "") << fine;  // the last row end adds no row
  }
  // What falls outside the grid is dropped.
  const GridRange scritto = g.PasteClip(4, 2, "p\tq\tr\rs\tt\ru\tv");
  // Pasting starts at 4,2 in a grid whose last cell is 5,3: r would need column 4 and the third
  // line row 6, so the range ends at 5,3, where t lands.
  EXPECT_EQ(scritto, (GridRange{4, 2, 5, 3}));
  EXPECT_EQ(g.TextMatrix(5, 3), "t");
  EXPECT_EQ(g.Rows(), 6);
}

TEST_F(FlexGridTest, OneAfterEditPerFinishedEdit) {
  QSignalSpy spy(&g, &FlexGrid::AfterEdit);
  // The comma comes back as typed: the grid stores the text and does not turn it into a number.
  Edit(2, 2, "7,5", Qt::Key_Return);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
  EXPECT_EQ(spy.at(0).at(1).toInt(), 2);
  EXPECT_EQ(g.TextMatrix(2, 2), "7,5");

  Edit(3, 3, "1", Qt::Key_Escape);  // cancelled
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(g.TextMatrix(3, 3), "-6.00");

  Edit(4, 1, "4", Qt::Key_Tab);  // into an empty cell, leaving with Tab
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(1).at(0).toInt(), 4);
  EXPECT_EQ(g.TextMatrix(4, 1), "4");
  EXPECT_EQ(g.Col(), 2);  // moved on without opening the next cell
  EXPECT_EQ(Open<QLineEdit>(), nullptr);

  // A column with choices edits through a drop-down and commits on the pick.
  g.SetColComboList(3, {"A", "B"});
  g.SetRow(1);
  g.SetCol(3);
  QTest::keyClick(&g, Qt::Key_F2);
  auto* combo = Open<QComboBox>();
  ASSERT_NE(combo, nullptr);
  QTest::keyClick(combo, Qt::Key_Down);
  QApplication::processEvents();
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(2).at(1).toInt(), 3);
  // The old text, -2.00, is neither choice, so either one proves that the pick was written; which
  // entry the Down key reaches is left open.
  EXPECT_TRUE(g.TextMatrix(1, 3) == "A" || g.TextMatrix(1, 3) == "B");
}

TEST(KeyList, ItemsSplitIntoKeyAndText) {
  // Entries are parted by bars and empty ones are dropped. A leading # makes everything up to the
  // first semicolon the key, so "#22;Venti; due" gives 22 and "Venti; due". An entry with # but no
  // semicolon stays whole as text, with an empty key.
  EXPECT_EQ(LeggiListaChiavi("#1;Uno|#22;Venti; due|Libero||#;x|#senza"),
            (std::vector<VoceListaChiavi>{
                {"1", "Uno"}, {"22", "Venti; due"}, {"", "Libero"}, {"", "x"}, {"", "#senza"}}));
  EXPECT_TRUE(LeggiListaChiavi("").empty());
}

TEST_F(FlexGridTest, AKeyedPickStoresItsKeyAndCodeTextCarriesNone) {
  // The bar at the end adds no empty choice: two texts come back, without their keys.
  g.SetColComboKeyed(3, "#a;Alfa|#b;Beta|");
  EXPECT_EQ(g.ColComboList(3), (QStringList{"Alfa", "Beta"}));
  g.SetRow(1);
  g.SetCol(3);
  QTest::keyClick(&g, Qt::Key_F2);
  auto* combo = Open<QComboBox>();
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(1);
  // QComboBox emits activated only for a user's pick, not for setCurrentIndex, so the signal is
  // raised by hand to make the editor commit.
  emit combo->activated(1);
  QApplication::processEvents();
  EXPECT_EQ(g.TextMatrix(1, 3), "Beta");
  EXPECT_EQ(g.CellData(1, 3).toString(), "b");
  // In a keyed column, text written by code drops the stored key, even when that text is one of
  // the choices. Otherwise the cell could show Alfa while still holding b.
  g.SetTextMatrix(1, 3, "Alfa");
  EXPECT_FALSE(g.CellData(1, 3).isValid());
  // A plain column keeps the data beside a text written by code.
  g.SetCellData(1, 2, 7);
  g.SetTextMatrix(1, 2, "x");
  EXPECT_EQ(g.CellData(1, 2).toInt(), 7);
}

TEST_F(FlexGridTest, CellButtonsRaiseTheirClickAndNeitherEditNorSelect) {
  g.SetColButton(3, true);
  QSignalSpy spy(&g, &FlexGrid::CellButtonClick);
  // Row 1 is made current so that a click on the button in row 2 would show up as a changed Row.
  g.SetSelection(1, 1, 1, 1);
  const QRect b = g.CellButtonRect(2, 3);
  ASSERT_FALSE(b.isEmpty());
  EXPECT_TRUE(g.CellButtonRect(2, 2).isEmpty());
  EXPECT_TRUE(g.CellButtonRect(0, 3).isEmpty());
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, b.center());
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
  EXPECT_EQ(spy.at(0).at(1).toInt(), 3);
  EXPECT_EQ(g.Row(), 1);
  QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, b.center());
  EXPECT_EQ(Open<QLineEdit>(), nullptr);
  // The count is read after the double click, so the next check does not depend on how many clicks
  // that gesture raised.
  const qsizetype clic = spy.count();
  // The model leaves out the heading row and the fixed column, so both indexes are one lower: grid
  // cell 2,3 is model index 1,2.
  const QRect cella = g.visualRect(g.model()->index(1, 2));
  // Two pixels in from the left edge is inside the cell but clear of the button, so this click
  // selects row 2 as in an ordinary cell.
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(cella.left() + 2, cella.center().y()));
  EXPECT_EQ(spy.count(), clic) << "the cell beside the button";
  EXPECT_EQ(g.Row(), 2);
}

TEST_F(FlexGridTest, PicturesPaintOverTheCellAndTheFixedColumnSelectsWholeRows) {
  QPixmap rosso(8, 8);
  rosso.fill(Qt::red);
  g.SetCellPicture(2, 2, rosso);
  g.SetCellForeColor(2, 1, Qt::blue);
  EXPECT_EQ(g.CellForeColor(2, 1), QColor(Qt::blue));
  EXPECT_FALSE(g.CellForeColor(2, 2).isValid());
  QApplication::processEvents();
  const QImage vista = g.viewport()->grab().toImage();
  const QRect cella = g.visualRect(g.model()->index(1, 1));
  // A single pixel is sampled, so the picture has to cover the middle of the cell.
  EXPECT_EQ(QColor(vista.pixel(cella.center())), QColor(Qt::red));
  // Setting a null pixmap is the way to take a picture off a cell.
  g.SetCellPicture(2, 2, QPixmap());
  EXPECT_TRUE(g.CellPicture(2, 2).isNull());

  QHeaderView* fissa = g.verticalHeader();
  // Row position and height take model rows, so 2 here is grid row 3. The click falls halfway down
  // that row's header.
  QTest::mouseClick(fissa->viewport(), Qt::LeftButton, {},
                    QPoint(fissa->width() / 2, g.rowViewportPosition(2) + g.rowHeight(2) / 2));
  EXPECT_EQ(g.SelectionOrdered(), (GridRange{3, 1, 3, 3}));
  EXPECT_NE(g.Selection().col1, g.Selection().col2);
}

TEST_F(FlexGridTest, TheCornerCellShowsItsText) {
  // Qt's table view draws its corner as a button that is its direct child, outside the model.
  // Looking only at direct children keeps buttons nested deeper out of the result.
  QAbstractButton* angolo = g.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(angolo, nullptr);
  // Widened before the first picture, so that both pictures have the same size and can differ only
  // in what is painted.
  g.verticalHeader()->setMinimumWidth(40);
  QApplication::processEvents();
  const QImage vuoto = angolo->grab().toImage();
  g.SetTextMatrix(0, 0, "Nr");
  EXPECT_EQ(g.TextMatrix(0, 0), "Nr");
  QApplication::processEvents();
  const QImage scritto = angolo->grab().toImage();
  ASSERT_EQ(vuoto.size(), scritto.size());
  EXPECT_NE(vuoto, scritto);
}

TEST_F(FlexGridTest, ThePointerFollowsTheColumnShape) {
  g.SetColCursor(2, Qt::PointingHandCursor);
  auto muovi = [&](int colonna) {
    const QRect cella = g.visualRect(g.model()->index(0, colonna - 1));
    QMouseEvent e(QEvent::MouseMove, QPointF(cella.center()),
                  g.viewport()->mapToGlobal(QPointF(cella.center())), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the cursor shape can be read straight
    // away.
    QApplication::sendEvent(g.viewport(), &e);
    return g.viewport()->cursor().shape();
  };
  EXPECT_EQ(muovi(2), Qt::PointingHandCursor);
  // Asked after column 2, this shows that the arrow comes back once the pointer leaves the column
  // with its own shape.
  EXPECT_EQ(muovi(1), Qt::ArrowCursor);
  EXPECT_FALSE(g.ColCursor(1).has_value());
}

TEST_F(FlexGridTest, DataBelowAListEndIsFoundAndAsked) {
  // Takes the user's place: it collects the questions in domande and hands out the answers given
  // through Rispondi.
  RisponditoreTest r;
  // The arguments are the last row of the list and the first and last column to search; -1 means
  // nothing is filled below. No question is asked in that case.
  EXPECT_EQ(g.FirstFilledRowAfter(3, 1, 3), -1);
  EXPECT_TRUE(ConfermaDatiOltreFine(g, 3, 1, 3));
  EXPECT_TRUE(r.domande.empty());
  g.SetTextMatrix(5, 2, "  ");
  g.SetTextMatrix(5, 3, "x");
  EXPECT_EQ(g.FirstFilledRowAfter(3, 1, 3), 5);
  // Without column 3 the x is not seen, and the two spaces in column 2 count as blank.
  EXPECT_EQ(g.FirstFilledRowAfter(3, 1, 2), -1);
  EXPECT_EQ(g.FirstFilledRowAfter(1, 1, 3), 2);
  // No answer has been prepared yet, and the result is a refusal. The question must name row 5,
  // where the data was found.
  EXPECT_FALSE(ConfermaDatiOltreFine(g, 3, 1, 3));
  ASSERT_EQ(r.domande.size(), 1u);
  EXPECT_NE(r.domande[0].find('5'), std::string::npos);
  r.Rispondi(Risposta::Si);
  EXPECT_TRUE(ConfermaDatiOltreFine(g, 3, 1, 3));
}

TEST(SceltaColore, TheTestAnswerReplacesTheDialog) {
  std::vector<QColor> iniziali;
  // The installed function receives the starting colour; an empty optional stands for a dialog
  // closed without a choice.
  ImpostaRispostaSceltaColore([&](QWidget*, const QColor& c) -> std::optional<QColor> {
    iniziali.push_back(c);
    if (c == QColor(Qt::red)) return QColor(Qt::green);
    return std::nullopt;
  });
  EXPECT_EQ(SceltaColore(nullptr, Qt::red), QColor(Qt::green));
  EXPECT_FALSE(SceltaColore(nullptr, Qt::blue).has_value());
  EXPECT_EQ(iniziali.size(), 2u);
  // The function is held outside this test and refers to the local iniziali, so it must be taken
  // out before that vector goes away.
  ImpostaRispostaSceltaColore({});
}

// Regression guard: pictures named by a project open only as regular files.
TEST(ImageFile, OnlyRegularFilesWithAPictureGiveOne) {
  EXPECT_FALSE(CaricaImmagineFile(VARDO_TEST_DATA "/mattoni.bmp").isNull());
  EXPECT_TRUE(CaricaImmagineFile(VARDO_TEST_DATA).isNull()) << "a folder";
  // This path can be opened and read without end, so it has to be refused by its file type, not by
  // a failed read.
  EXPECT_TRUE(CaricaImmagineFile("/dev/zero").isNull()) << "a device";
  EXPECT_TRUE(CaricaImmagineFile("/non/esiste.bmp").isNull());
  EXPECT_TRUE(CaricaImmagineFile("").isNull());
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here. A
  // leftover from an earlier run is removed first, because mkfifo fails when the name exists.
  const std::string fifo = "/tmp/vardo_immagine_fifo";
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(CaricaImmagineFile(fifo).isNull()) << "a FIFO neither hangs nor gives a picture";
  ::unlink(fifo.c_str());
}

TEST_F(FlexGridTest, TopRowScrollsAndSavesTheGridScreenshot) {
  for (int c = 1; c < 4; ++c) g.SetColAlignment(c, Qt::AlignCenter);
  g.SetRowHeight(0, g.RowHeight(0) * 2);
  g.SetColWidth(0, 14);
  g.SetCellBackColor(2, 2, QColor(255, 255, 170));
  g.SetCellData(2, 2, 1);
  g.SetSelection(1, 1, 1, 3);
  const QString path = SalvaScreenshot(g, "grid");
  ASSERT_FALSE(path.isEmpty());
  EXPECT_GT(QFileInfo(path).size(), 0);
  EXPECT_EQ(g.ColAlignment(2), Qt::AlignCenter);
  EXPECT_EQ(g.ColWidth(0), 14);

  // Sixty rows are far more than the 220 pixel window can show, which gives the scroll bar enough
  // range to bring row 20 to the top.
  g.SetRows(60);
  QApplication::processEvents();
  g.SetTopRow(20);
  EXPECT_EQ(g.TopRow(), 20);
  g.SetTopRow(1);
  EXPECT_EQ(g.TopRow(), 1);
}

TEST_F(FlexGridTest, CheckBoxCellsToggleByClickOrSpaceOpenNoEditorAndKeepTheirText) {
  g.SetColCheckBox(3, true);
  QSignalSpy toggled(&g, &FlexGrid::CellToggled);
  g.SetCellChecked(2, 3, true);
  EXPECT_TRUE(g.CellChecked(2, 3));
  EXPECT_FALSE(g.CellChecked(1, 3));
  EXPECT_EQ(toggled.count(), 0) << "code setting a state is no user's toggle";

  const QRect cella = g.visualRect(g.model()->index(0, 2));  // row 1, column 3
  // The click also makes the cell current, so the Space that follows acts on it without SetRow or
  // SetCol: the click checks the box and Space clears it, two toggles in all.
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cella.center());
  EXPECT_TRUE(g.CellChecked(1, 3));
  QTest::keyClick(&g, Qt::Key_Space);
  EXPECT_FALSE(g.CellChecked(1, 3));
  ASSERT_EQ(toggled.count(), 2);
  EXPECT_EQ(toggled[0][0].toInt(), 1);
  EXPECT_EQ(toggled[0][1].toInt(), 3);

  QTest::keyClick(&g, Qt::Key_F2);
  QTest::keyClick(&g, Qt::Key_A);
  EXPECT_EQ(Open<QLineEdit>(), nullptr);
  EXPECT_EQ(g.TextMatrix(1, 3), "-2.00") << "the state lives beside the text";

  // Space in a plain column toggles nothing; out of the grid nothing is read or written.
  g.SetCol(2);
  QTest::keyClick(&g, Qt::Key_Space);
  EXPECT_EQ(toggled.count(), 2);
  QTest::keyClick(&g, Qt::Key_Escape);
  // Row 99 is outside the grid, so the write is dropped and the state reads back as unchecked, as
  // it does for the heading row.
  g.SetCellChecked(99, 3, true);
  EXPECT_FALSE(g.CellChecked(99, 3));
  EXPECT_FALSE(g.CellChecked(0, 3));
}

TEST_F(FlexGridTest, ToolTipFollowsTheColumnUnderThePointer) {
  g.SetColToolTip(2, "Length (m)");
  EXPECT_EQ(g.ColToolTip(2), "Length (m)");
  EXPECT_EQ(g.ColToolTip(3), "");
  auto tipAt = [&](int col) {
    const QRect cella = g.visualRect(g.model()->index(0, col - 1));
    QHelpEvent e(QEvent::ToolTip, cella.center(), g.viewport()->mapToGlobal(cella.center()));
    QApplication::sendEvent(g.viewport(), &e);
    // QToolTip may still hold a text when nothing is shown, so visibility is checked first.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // Column 3 is asked before column 2 has raised a tip that could still be showing.
  EXPECT_EQ(tipAt(3), "") << "a column without a hint shows none";
  EXPECT_EQ(tipAt(2), "Length (m)");
}

TEST_F(FlexGridTest, ACellHintTakesThePlaceOfItsColumnsAndAHeaderClickNeverSorts) {
  g.SetColToolTip(2, "Length (m)");
  g.SetCellToolTip(2, 2, "Vertex 2");
  EXPECT_EQ(g.CellToolTip(2, 2), "Vertex 2");
  EXPECT_EQ(g.CellToolTip(1, 2), "");
  auto tipAt = [&](int row, int col) {
    QToolTip::hideText();
    const QRect cella = g.visualRect(g.model()->index(row - 1, col - 1));
    QHelpEvent e(QEvent::ToolTip, cella.center(), g.viewport()->mapToGlobal(cella.center()));
    QApplication::sendEvent(g.viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(tipAt(2, 2), "Vertex 2");
  // Row 1 has no hint of its own, so it falls back to its column's.
  EXPECT_EQ(tipAt(1, 2), "Length (m)");

  // Rows 4 and 5 are empty: a sort would lift them above the list.
  const QRect titolo(g.horizontalHeader()->sectionViewportPosition(2), 0,
                     g.horizontalHeader()->sectionSize(2), g.horizontalHeader()->height());
  // Clicked twice because a sortable header reverses its order on the second click. Column 3 holds
  // -2, -4 and -6, so an ascending sort would also turn the first three rows around.
  QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, titolo.center());
  QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {}, titolo.center());
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(g.TextMatrix(r, 1), QString::number(r));
  EXPECT_EQ(g.TextMatrix(4, 1), "");
}

TEST_F(FlexGridTest, APickInTheDropDownEditorIsToldWithItsCell) {
  g.SetColComboList(3, {"Alfa", "Beta", "Gamma"});
  std::vector<std::tuple<int, int, int>> scelte;
  QObject::connect(&g, &FlexGrid::ComboChange,
                   [&](int r, int c, int k) { scelte.emplace_back(r, c, k); });
  g.SetRow(2);
  g.SetCol(3);
  QTest::keyClick(&g, Qt::Key_F2);
  auto* combo = Open<QComboBox>();
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(2);
  // Changing the index by code leaves ComboChange silent; the pick is told only once activated is
  // raised.
  EXPECT_TRUE(scelte.empty()) << "only the user's pick is told";
  emit combo->activated(2);
  QApplication::processEvents();
  // Row, column and the choice's position counted from 0: the last 2 is the third choice, Gamma.
  EXPECT_EQ(scelte, (std::vector<std::tuple<int, int, int>>{{2, 3, 2}}));
  EXPECT_EQ(g.TextMatrix(2, 3), "Gamma");
}

}  // namespace
}  // namespace vardo
