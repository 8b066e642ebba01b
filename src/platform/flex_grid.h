#pragma once
// The grid of our windows: a QTableWidget addressed the old way, row 0 and column 0 being the
// fixed heading row and fixed column when the grid has them (they stay in view as the headers).
// Rows and Cols count the fixed ones. Every (row, column) outside the grid reads as empty and
// writes nothing.
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>

namespace vardo {

// One entry of a keyed drop-down list.
struct VoceListaChiavi {
  QString chiave;
  QString testo;
  bool operator==(const VoceListaChiavi&) const = default;
};

// A keyed list written "#key;text|#key;text|". An item without "#" or ";" is a text without a
// key; empty items are skipped.
std::vector<VoceListaChiavi> LeggiListaChiavi(const QString& lista);

struct GridRange {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  bool operator==(const GridRange&) const = default;
};

class FlexGrid : public QTableWidget {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  int Rows() const;
  void SetRows(int n);  // growing keeps the contents
  int Cols() const;
  void SetCols(int n);
  // 0 or 1. Set them before filling: the cells do not move when they change.
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);

  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);
  // A value kept with the cell apart from its text.
  QVariant CellData(int row, int col) const;
  void SetCellData(int row, int col, const QVariant& value);
  QColor CellBackColor(int row, int col) const;  // invalid when not set
  void SetCellBackColor(int row, int col, const QColor& color);

  Qt::Alignment ColAlignment(int col) const;
  void SetColAlignment(int col, Qt::Alignment alignment);  // non-fixed cells of the column
  int ColWidth(int col) const;                             // pixels
  void SetColWidth(int col, int px);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int px);
  // A non-empty list makes the column's editor a drop-down of these choices.
  QStringList ColComboList(int col) const;
  void SetColComboList(int col, const QStringList& choices);

  // A keyed list ("#key;text|..."): a pick shows the text and stores its key as the cell's
  // data (CellData); a text written by code into the column carries no key (the data empties).
  void SetColComboKeyed(int col, const QString& lista);
  QStringList ColComboKeys(int col) const;  // parallel to ColComboList; empty when not keyed

  // A "..." button at the right of every non-fixed cell of the column; a click on it raises
  // CellButtonClick and neither edits nor selects.
  void SetColButton(int col, bool on);
  bool ColButton(int col) const;
  QRect CellButtonRect(int row, int col) const;  // viewport pixels; empty when the cell has none

  // A picture drawn over the whole cell (beside its button); a null one removes it.
  void SetCellPicture(int row, int col, const QPixmap& picture);
  QPixmap CellPicture(int row, int col) const;
  // The text colour of one cell; invalid = the grid's own.
  void SetCellForeColor(int row, int col, const QColor& color);
  QColor CellForeColor(int row, int col) const;

  // The pointer shape over the cells of a column; a column without one leaves the pointer alone.
  void SetColCursor(int col, Qt::CursorShape shape);
  std::optional<Qt::CursorShape> ColCursor(int col) const;

  // Check-box cells: every non-fixed cell of the column shows a box instead of its text, with a
  // state of its own that a click on the cell or Space on the current cell toggles (CellToggled
  // follows) and that code reads and writes. Such a cell opens no editor.
  void SetColCheckBox(int col, bool on);
  bool ColCheckBox(int col) const;
  bool CellChecked(int row, int col) const;
  void SetCellChecked(int row, int col, bool checked);

  // The hint shown while the pointer rests over the non-fixed cells of a column; an empty one
  // shows none.
  void SetColToolTip(int col, const QString& tip);
  QString ColToolTip(int col) const;
  // A hint of one cell; it takes the place of its column's. An empty one removes it.
  void SetCellToolTip(int row, int col, const QString& tip);
  QString CellToolTip(int row, int col) const;

  // The first row after `row` holding a non-blank text in columns col1..col2; -1 when none.
  // A list that ends at `row` uses it to find data the list would leave behind.
  int FirstFilledRowAfter(int row, int col1, int col2) const;

  // The current cell, in grid coordinates (-1 when there is none).
  int Row() const;
  int Col() const;
  void SetRow(int row);
  void SetCol(int col);
  // The selection as made: row1/col1 the corner it started from, row2/col2 the current cell.
  GridRange Selection() const;
  // The same rectangle with row1 <= row2 and col1 <= col2.
  GridRange SelectionOrdered() const;
  void SetSelection(int row1, int col1, int row2, int col2);

  int TopRow() const;  // first non-fixed row in view
  void SetTopRow(int row);

  // Empties the texts of the range at once (data and colours stay).
  void ClearRange(int row1, int col1, int row2, int col2);
  // TAB between cells, CR between rows, no row end after the last.
  QString ClipText(int row1, int col1, int row2, int col2) const;
  // Writes text laid out as ClipText from (row, col) on, rows ending in CR, LF or CRLF; what
  // falls outside the grid is dropped. Returns the range written (row2 < row1 when nothing).
  GridRange PasteClip(int row, int col, const QString& text);

 signals:
  // Once per finished edit of a cell (not for a cancelled one).
  void AfterEdit(int row, int col);
  // A click on the "..." button of a cell (SetColButton).
  void CellButtonClick(int row, int col);
  // The user toggled a check-box cell (not raised when code sets the state).
  void CellToggled(int row, int col);
  // The user picked entry `indice` in the drop-down editor of a cell, before the cell takes it.
  void ComboChange(int row, int col, int indice);

 protected:
  using QTableWidget::edit;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QTableWidgetItem* Item(int row, int col, bool create);
  const QTableWidgetItem* Item(int row, int col) const;
  bool Inside(int row, int col) const;
  void BlankHeaders();

  int fixedRows_ = 1, fixedCols_ = 1;
  int headingHeight_ = 0, fixedColWidth_ = 0;  // 0 = the header's own size
  QString corner_;
  QAbstractButton* cornerButton_ = nullptr;
  std::vector<Qt::Alignment> alignment_;
  std::vector<QStringList> choices_;
  std::vector<QStringList> keys_;
  std::vector<bool> buttons_;
  std::vector<std::optional<Qt::CursorShape>> cursors_;
  std::vector<bool> checkBoxes_;
  int checkRow_ = -1, checkCol_ = -1;  // the check-box cell the left button went down on
  std::vector<QString> toolTips_;
  void Toggle(int row, int col);
  int buttonRow_ = -1, buttonCol_ = -1;  // the cell whose button is held down
  QPersistentModelIndex editing_;
};

// Asks, when rows after the list's last row `fine` still hold data in columns col1..col2,
// whether to go on and leave them out (the question names the first such row). True when
// there are none or the answer is Yes.
bool ConfermaDatiOltreFine(const FlexGrid& griglia, int fine, int col1, int col2);

}  // namespace vardo
