#include "platform/flex_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <algorithm>

namespace vardo {

namespace {

constexpr Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Column alignment at paint time, so cells made later by typing follow it too; and the
// drop-down editor of a column that has choices.
class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    o->displayAlignment = grid_->ColAlignment(i.column() + grid_->FixedCols());
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                        const QModelIndex& i) const override {
    const QStringList choices = grid_->ColComboList(i.column() + grid_->FixedCols());
    if (choices.isEmpty()) return QStyledItemDelegate::createEditor(parent, o, i);
    auto* combo = new QComboBox(parent);
    combo->addItems(choices);
    auto* self = const_cast<GridDelegate*>(this);
    QObject::connect(combo, &QComboBox::activated, self, [self, combo] {
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    });
    return combo;
  }

  void setEditorData(QWidget* editor, const QModelIndex& i) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      combo->setCurrentIndex(combo->findText(i.data(Qt::EditRole).toString()));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, i);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      m->setData(i, combo->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, m, i);
  }

 private:
  FlexGrid* grid_;
};

QString HeadingText(QString s) {
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new GridDelegate(this));
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  SetCols(2);
  SetRows(2);
}

int FlexGrid::Rows() const { return rowCount() + fixedRows_; }
int FlexGrid::Cols() const { return columnCount() + fixedCols_; }

void FlexGrid::SetRows(int n) {
  setRowCount(std::max(0, n - fixedRows_));
  BlankHeaders();
}

void FlexGrid::SetCols(int n) {
  setColumnCount(std::max(0, n - fixedCols_));
  BlankHeaders();
}

void FlexGrid::SetFixedRows(int n) {
  const int total = Rows();
  fixedRows_ = std::clamp(n, 0, 1);
  horizontalHeader()->setVisible(fixedRows_ == 1);
  SetRows(total);
}

void FlexGrid::SetFixedCols(int n) {
  const int total = Cols();
  fixedCols_ = std::clamp(n, 0, 1);
  verticalHeader()->setVisible(fixedCols_ == 1);
  SetCols(total);
}

// Without items of their own the headers would show numbers; the fixed cells start blank.
void FlexGrid::BlankHeaders() {
  for (int r = 0; r < rowCount(); ++r)
    if (!verticalHeaderItem(r)) setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
  for (int c = 0; c < columnCount(); ++c)
    if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

bool FlexGrid::Inside(int row, int col) const {
  return row >= 0 && col >= 0 && row < Rows() && col < Cols();
}

const QTableWidgetItem* FlexGrid::Item(int row, int col) const {
  if (!Inside(row, col)) return nullptr;
  if (row < fixedRows_) return col < fixedCols_ ? nullptr : horizontalHeaderItem(col - fixedCols_);
  if (col < fixedCols_) return verticalHeaderItem(row - fixedRows_);
  return item(row - fixedRows_, col - fixedCols_);
}

QTableWidgetItem* FlexGrid::Item(int row, int col, bool create) {
  auto* it = const_cast<QTableWidgetItem*>(std::as_const(*this).Item(row, col));
  if (it || !create || !Inside(row, col)) return it;
  if (row < fixedRows_ && col < fixedCols_) return nullptr;  // the corner has no item
  it = new QTableWidgetItem;
  if (row < fixedRows_)
    setHorizontalHeaderItem(col - fixedCols_, it);
  else if (col < fixedCols_)
    setVerticalHeaderItem(row - fixedRows_, it);
  else
    setItem(row - fixedRows_, col - fixedCols_, it);
  return it;
}

QString FlexGrid::TextMatrix(int row, int col) const {
  if (Inside(row, col) && row < fixedRows_ && col < fixedCols_) return corner_;
  const QTableWidgetItem* it = Item(row, col);
  return it ? it->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  if (!Inside(row, col)) return;
  if (row < fixedRows_ && col < fixedCols_) {
    corner_ = text;
    return;
  }
  const bool fixed = row < fixedRows_ || col < fixedCols_;
  Item(row, col, true)->setText(fixed ? HeadingText(text) : text);
}

QVariant FlexGrid::CellData(int row, int col) const {
  const QTableWidgetItem* it = Item(row, col);
  return it ? it->data(Qt::UserRole) : QVariant();
}

void FlexGrid::SetCellData(int row, int col, const QVariant& value) {
  if (QTableWidgetItem* it = Item(row, col, true)) it->setData(Qt::UserRole, value);
}

QColor FlexGrid::CellBackColor(int row, int col) const {
  const QTableWidgetItem* it = Item(row, col);
  if (!it || it->background().style() == Qt::NoBrush) return {};
  return it->background().color();
}

void FlexGrid::SetCellBackColor(int row, int col, const QColor& color) {
  if (QTableWidgetItem* it = Item(row, col, true))
    it->setBackground(color.isValid() ? QBrush(color) : QBrush());
}

Qt::Alignment FlexGrid::ColAlignment(int col) const {
  if (col < 0 || col >= static_cast<int>(alignment_.size())) return kDefaultAlignment;
  return alignment_[static_cast<size_t>(col)];
}

void FlexGrid::SetColAlignment(int col, Qt::Alignment alignment) {
  if (col < 0 || col >= Cols()) return;
  if (col >= static_cast<int>(alignment_.size()))
    alignment_.resize(static_cast<size_t>(col) + 1, kDefaultAlignment);
  alignment_[static_cast<size_t>(col)] = alignment;
  viewport()->update();
}

int FlexGrid::ColWidth(int col) const {
  if (!Inside(0, col)) return 0;
  if (col < fixedCols_)
    return fixedColWidth_ > 0 ? fixedColWidth_ : verticalHeader()->sizeHint().width();
  return columnWidth(col - fixedCols_);
}

void FlexGrid::SetColWidth(int col, int px) {
  if (!Inside(0, col)) return;
  if (col < fixedCols_) {
    fixedColWidth_ = std::max(0, px);
    verticalHeader()->setFixedWidth(fixedColWidth_);
  } else {
    setColumnWidth(col - fixedCols_, px);
  }
}

int FlexGrid::RowHeight(int row) const {
  if (!Inside(row, 0)) return 0;
  if (row < fixedRows_)
    return headingHeight_ > 0 ? headingHeight_ : horizontalHeader()->sizeHint().height();
  return rowHeight(row - fixedRows_);
}

void FlexGrid::SetRowHeight(int row, int px) {
  if (!Inside(row, 0)) return;
  if (row < fixedRows_) {
    headingHeight_ = std::max(0, px);
    horizontalHeader()->setFixedHeight(headingHeight_);
  } else {
    setRowHeight(row - fixedRows_, px);
  }
}

QStringList FlexGrid::ColComboList(int col) const {
  if (col < 0 || col >= static_cast<int>(choices_.size())) return {};
  return choices_[static_cast<size_t>(col)];
}

void FlexGrid::SetColComboList(int col, const QStringList& choices) {
  if (col < 0 || col >= Cols()) return;
  if (col >= static_cast<int>(choices_.size())) choices_.resize(static_cast<size_t>(col) + 1);
  choices_[static_cast<size_t>(col)] = choices;
}

int FlexGrid::Row() const { return currentRow() < 0 ? -1 : currentRow() + fixedRows_; }
int FlexGrid::Col() const { return currentColumn() < 0 ? -1 : currentColumn() + fixedCols_; }

void FlexGrid::SetRow(int row) {
  if (row < fixedRows_ || row >= Rows()) return;
  setCurrentCell(row - fixedRows_, std::max(0, currentColumn()));
}

void FlexGrid::SetCol(int col) {
  if (col < fixedCols_ || col >= Cols()) return;
  setCurrentCell(std::max(0, currentRow()), col - fixedCols_);
}

GridRange FlexGrid::Selection() const {
  const int r = currentRow();
  const int c = currentColumn();
  if (r < 0 || c < 0) return {-1, -1, -1, -1};
  GridRange g{r, c, r, c};
  // The current cell is the corner the selection moved to; its opposite is where it began.
  for (const QTableWidgetSelectionRange& s : selectedRanges()) {
    if (r < s.topRow() || r > s.bottomRow() || c < s.leftColumn() || c > s.rightColumn())
      continue;
    g.row1 = r == s.topRow() ? s.bottomRow() : s.topRow();
    g.col1 = c == s.leftColumn() ? s.rightColumn() : s.leftColumn();
    break;
  }
  return {g.row1 + fixedRows_, g.col1 + fixedCols_, g.row2 + fixedRows_, g.col2 + fixedCols_};
}

GridRange FlexGrid::SelectionOrdered() const {
  const GridRange g = Selection();
  return {std::min(g.row1, g.row2), std::min(g.col1, g.col2), std::max(g.row1, g.row2),
          std::max(g.col1, g.col2)};
}

void FlexGrid::SetSelection(int row1, int col1, int row2, int col2) {
  if (rowCount() == 0 || columnCount() == 0) return;
  auto clampRow = [&](int r) { return std::clamp(r - fixedRows_, 0, rowCount() - 1); };
  auto clampCol = [&](int c) { return std::clamp(c - fixedCols_, 0, columnCount() - 1); };
  const int r1 = clampRow(row1), c1 = clampCol(col1), r2 = clampRow(row2), c2 = clampCol(col2);
  selectionModel()->setCurrentIndex(model()->index(r2, c2), QItemSelectionModel::NoUpdate);
  clearSelection();
  setRangeSelected(QTableWidgetSelectionRange(std::min(r1, r2), std::min(c1, c2),
                                              std::max(r1, r2), std::max(c1, c2)),
                   true);
}

int FlexGrid::TopRow() const { return std::max(0, rowAt(0)) + fixedRows_; }

void FlexGrid::SetTopRow(int row) {
  if (row < fixedRows_ || row >= Rows() || columnCount() == 0) return;
  scrollTo(model()->index(row - fixedRows_, 0), QAbstractItemView::PositionAtTop);
}

void FlexGrid::ClearRange(int row1, int col1, int row2, int col2) {
  const int top = std::max(0, std::min(row1, row2));
  const int bottom = std::min(Rows() - 1, std::max(row1, row2));
  const int left = std::max(0, std::min(col1, col2));
  const int right = std::min(Cols() - 1, std::max(col1, col2));
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      if (r < fixedRows_ && c < fixedCols_)
        corner_.clear();
      else if (QTableWidgetItem* it = Item(r, c, false))
        it->setText(QString());
    }
  setUpdatesEnabled(updates);
}

QString FlexGrid::ClipText(int row1, int col1, int row2, int col2) const {
  const int top = std::min(row1, row2), bottom = std::max(row1, row2);
  const int left = std::min(col1, col2), right = std::max(col1, col2);
  QString out;
  for (int r = top; r <= bottom; ++r) {
    if (r > top) out += '\r';
    for (int c = left; c <= right; ++c) {
      if (c > left) out += '\t';
      out += TextMatrix(r, c);
    }
  }
  return out;
}

GridRange FlexGrid::PasteClip(int row, int col, const QString& text) {
  QString t = text;
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  QStringList lines = t.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last row's end
  GridRange written{row, col, row - 1, col - 1};
  for (int i = 0; i < lines.size(); ++i) {
    const int r = row + i;
    if (r < 0 || r >= Rows()) continue;
    const QStringList cells = lines[i].split('\t');
    for (int j = 0; j < cells.size(); ++j) {
      const int c = col + j;
      if (c < 0 || c >= Cols()) continue;
      SetTextMatrix(r, c, cells[j]);
      written.row2 = std::max(written.row2, r);
      written.col2 = std::max(written.col2, c);
    }
  }
  return written;
}

bool FlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool started = QTableWidget::edit(index, trigger, event);
  if (started && state() == QAbstractItemView::EditingState) editing_ = index;
  return started;
}

void FlexGrid::commitData(QWidget* editor) {
  QTableWidget::commitData(editor);
  if (!editing_.isValid()) return;
  const int row = editing_.row() + fixedRows_;
  const int col = editing_.column() + fixedCols_;
  editing_ = QPersistentModelIndex();
  emit AfterEdit(row, col);
}

// Tab ends the edit and moves on as it does outside one: an editor opens only when asked for,
// so leaving a cell untouched raises no after-edit event.
void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) {
    QTableWidget::closeEditor(editor, hint);
    return;
  }
  QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  const QModelIndex next = moveCursor(
      hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
  if (next.isValid()) setCurrentIndex(next);
}

}  // namespace vardo
