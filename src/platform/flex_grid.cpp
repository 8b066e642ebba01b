/*
 * Adapts QTableWidget to a grid whose row and column numbers include the fixed ones, so that (0,
 * 0) is the corner when both are present. Heading cells live in Qt's header views and the corner's
 * text in corner_; Item hides that split from the cell accessors. Column settings such as choices,
 * buttons and check boxes sit in vectors that grow when a column is first set, and GridDelegate
 * reads them back to paint and edit. The mouse and key handlers turn clicks on buttons and boxes
 * into signals.
 */
#include "platform/flex_grid.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {

namespace {

constexpr Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// The grid's own roles start after Qt::UserRole, which already holds the cell data and the keys of
// keyed lists.
constexpr int kRuoloFigura = Qt::UserRole + 1;
constexpr int kRuoloCasella = Qt::UserRole + 2;  // the state of a check-box cell
constexpr int kLarghezzaPulsante = 22;           // pixels of a cell's "..." button

// The button's place in a cell of the given rectangle.
QRect RettangoloPulsante(const QRect& cella) {
  const int w = std::min(kLarghezzaPulsante, cella.width());
  const int h = std::min(cella.height() - 2, 22);
  // QRect::right() is left + width - 1, so the button stops one pixel short of the cell's edge: in
  // a cell from 0 to 99 it covers 77 to 98. In a cell 30 pixels high it is 22 high and starts 4
  // below the top.
  return QRect(cella.right() - w, cella.top() + (cella.height() - h) / 2, w, h);
}

// Column alignment at paint time, so cells made later by typing follow it too; and the
// drop-down editor of a column that has choices.
class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  // Model indexes leave out the fixed column: with one fixed column, model column 0 asks for
  // ColAlignment(1). The column's alignment replaces one set on the item.
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    o->displayAlignment = grid_->ColAlignment(i.column() + grid_->FixedCols());
  }

  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    const int col = i.column() + grid_->FixedCols();
    if (grid_->ColCheckBox(col)) {
      // The cell's background and selection, then the box centred in place of the text.
      QStyleOptionViewItem sfondo = o;
      initStyleOption(&sfondo, i);
      // This has to follow initStyleOption, which fills in the cell's text.
      sfondo.text.clear();
      QStyle* stile = grid_->style();
      stile->drawControl(QStyle::CE_ItemViewItem, &sfondo, p, grid_);
      QStyleOptionButton casella;
      casella.initFrom(grid_);
      const int w = stile->pixelMetric(QStyle::PM_IndicatorWidth, &casella, grid_);
      const int h = stile->pixelMetric(QStyle::PM_IndicatorHeight, &casella, grid_);
      casella.rect = QRect(o.rect.center() - QPoint(w / 2, h / 2), QSize(w, h));
      // A cell that was never ticked has no value in this role, and toBool() then gives false.
      casella.state = QStyle::State_Enabled |
                      (i.data(kRuoloCasella).toBool() ? QStyle::State_On : QStyle::State_Off);
      stile->drawPrimitive(QStyle::PE_IndicatorCheckBox, &casella, p, grid_);
      return;
    }
    const bool pulsante = grid_->ColButton(col);
    QRect area = o.rect;
    // Text and picture end just left of the button, so that a long text does not run under it: in
    // the cell from 0 to 99 the area ends at 76.
    if (pulsante) area.setRight(RettangoloPulsante(o.rect).left() - 1);
    const QPixmap figura = i.data(kRuoloFigura).value<QPixmap>();
    QStyleOptionViewItem opt = o;
    if (pulsante) opt.rect = area;
    QStyledItemDelegate::paint(p, opt, i);
    if (pulsante) {
      // The cell's background behind the button too.
      const QVariant sfondo = i.data(Qt::BackgroundRole);
      // The base class has painted just the narrowed area, so the strip from there to the cell's
      // edge is filled here. Cells with no background of their own skip it.
      if (sfondo.canConvert<QBrush>())
        p->fillRect(
            QRect(area.right() + 1, o.rect.top(), o.rect.right() - area.right(), o.rect.height()),
            sfondo.value<QBrush>());
    }
    // The picture is drawn over any text and stretched to the area, without keeping its
    // proportions.
    if (!figura.isNull()) p->drawPixmap(area.adjusted(1, 1, -1, -1), figura);
    if (pulsante) {
      QStyleOptionButton b;
      b.rect = RettangoloPulsante(o.rect);
      b.text = QStringLiteral("...");
      b.state = QStyle::State_Enabled | QStyle::State_Raised;
      if (grid_->isEnabled()) b.state |= QStyle::State_Active;
      QStyle* stile = grid_->style();
      stile->drawControl(QStyle::CE_PushButton, &b, p, grid_);
    }
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                        const QModelIndex& i) const override {
    const QStringList choices = grid_->ColComboList(i.column() + grid_->FixedCols());
    if (choices.isEmpty()) return QStyledItemDelegate::createEditor(parent, o, i);
    auto* combo = new QComboBox(parent);
    combo->addItems(choices);
    // createEditor is const but the signals below are not, hence the cast. As the connection's
    // context object, the delegate also ends the connection when it is destroyed.
    auto* self = const_cast<GridDelegate*>(this);
    const int row = i.row() + grid_->FixedRows(), col = i.column() + grid_->FixedCols();
    FlexGrid* grid = grid_;
    // activated comes only from a choice by the user, so the selection made in setEditorData
    // commits nothing. ComboChange is emitted while the cell still holds its old text; commitData
    // then stores the new one and leads to AfterEdit.
    QObject::connect(combo, &QComboBox::activated, self, [self, combo, grid, row, col](int k) {
      emit grid->ComboChange(row, col, k);
      emit self->commitData(combo);
      emit self->closeEditor(combo);
    });
    return combo;
  }

  void setEditorData(QWidget* editor, const QModelIndex& i) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // A text that is not among the choices gives -1, and the drop-down then opens with nothing
      // selected.
      combo->setCurrentIndex(combo->findText(i.data(Qt::EditRole).toString()));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, i);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      m->setData(i, combo->currentText(), Qt::EditRole);
      const QStringList chiavi = grid_->ColComboKeys(i.column() + grid_->FixedCols());
      const int k = combo->currentIndex();
      // The key goes where CellData reads it: choosing Rosso from "#3;Rosso" stores the text
      // "Rosso" and the key "3". A list without keys leaves the role untouched.
      if (k >= 0 && k < chiavi.size()) m->setData(i, chiavi[k], Qt::UserRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, m, i);
  }

 private:
  FlexGrid* grid_;
};

QString HeadingText(QString s) {
  // The pair has to be replaced first; otherwise "A\r\nB" would end up with two line breaks.
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

}  // namespace

// Turns "#1;Rosso|#2;Verde|Altro" into three entries with the keys 1, 2 and none. An entry with
// '#' but no ';' is kept whole as text, and empty entries between bars are dropped.
std::vector<VoceListaChiavi> LeggiListaChiavi(const QString& lista) {
  std::vector<VoceListaChiavi> voci;
  for (const QString& voce : lista.split('|', Qt::SkipEmptyParts)) {
    // In "#12;Blu" the semicolon is at 3, so the key is the two characters from 1 and the text
    // starts at 4.
    const qsizetype punto = voce.indexOf(';');
    if (voce.startsWith('#') && punto > 0)
      voci.push_back({voce.mid(1, punto - 1), voce.mid(punto + 1)});
    else
      voci.push_back({QString(), voce});
  }
  return voci;
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new GridDelegate(this));
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // A header click never sorts: the lists' order is their meaning, and sorting would lift the
  // empty rows above the filled ones.
  setSortingEnabled(false);
  horizontalHeader()->setSortIndicatorShown(false);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The view's own corner button paints no text; the corner cell's text is drawn over it.
  cornerButton_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
  // The search above takes a direct child button of any name, so it belongs here, before others
  // could be added. Later uses of the pointer test it for null.
  if (cornerButton_) cornerButton_->installEventFilter(this);
  SetCols(2);
  SetRows(2);
}

int FlexGrid::Rows() const { return rowCount() + fixedRows_; }
int FlexGrid::Cols() const { return columnCount() + fixedCols_; }

// n is the total with the fixed row included: with one fixed row, SetRows(5) leaves four rows in
// the table. New rows need blank headers, or Qt would number them.
void FlexGrid::SetRows(int n) {
  setRowCount(std::max(0, n - fixedRows_));
  BlankHeaders();
}

void FlexGrid::SetCols(int n) {
  setColumnCount(std::max(0, n - fixedCols_));
  BlankHeaders();
}

void FlexGrid::SetFixedRows(int n) {
  // The total must be read before fixedRows_ changes, because Rows() depends on it. Going from
  // none to one fixed row in a grid of five leaves four table rows: the last is removed, and the
  // first does not move into the heading.
  const int total = Rows();
  // Qt's header view supplies just one heading line, so the count is limited to 0 or 1.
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
  // Only missing items are created, so headings already set survive a change of size.
  for (int r = 0; r < rowCount(); ++r)
    if (!verticalHeaderItem(r)) setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
  for (int c = 0; c < columnCount(); ++c)
    if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

bool FlexGrid::eventFilter(QObject* o, QEvent* e) {
  // Returning true keeps the button's own painting from covering the text. With an empty corner_
  // the button paints itself as usual.
  if (o == cornerButton_ && e->type() == QEvent::Paint && !corner_.isEmpty()) {
    QStyleOptionHeader opt;
    opt.initFrom(cornerButton_);
    opt.state |= QStyle::State_Raised;
    opt.position = QStyleOptionHeader::OnlyOneSection;
    opt.rect = cornerButton_->rect();
    opt.text = corner_;
    opt.textAlignment = Qt::AlignCenter;
    QPainter painter(cornerButton_);
    cornerButton_->style()->drawControl(QStyle::CE_Header, &opt, &painter, cornerButton_);
    return true;
  }
  return QTableWidget::eventFilter(o, e);
}

bool FlexGrid::Inside(int row, int col) const {
  return row >= 0 && col >= 0 && row < Rows() && col < Cols();
}

// Null stands for a position outside the grid, the corner, or a cell that has no item yet; the
// readers treat all three as empty. With one fixed row and column, (0, 3) is heading 2 and (4, 3)
// is table cell (3, 2).
const QTableWidgetItem* FlexGrid::Item(int row, int col) const {
  if (!Inside(row, col)) return nullptr;
  if (row < fixedRows_) return col < fixedCols_ ? nullptr : horizontalHeaderItem(col - fixedCols_);
  if (col < fixedCols_) return verticalHeaderItem(row - fixedRows_);
  return item(row - fixedRows_, col - fixedCols_);
}

// With create, a missing cell gets a blank item owned by the table. Even then the result is null
// outside the grid and for the corner, so writers test it.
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
    if (cornerButton_) cornerButton_->update();
    return;
  }
  const bool fixed = row < fixedRows_ || col < fixedCols_;
  // This cannot be null: positions outside the grid and the corner have been dealt with above.
  QTableWidgetItem* it = Item(row, col, true);
  it->setText(fixed ? HeadingText(text) : text);
  // A key left from the old text would no longer match, so it is dropped. A caller that wants a
  // key has to call SetCellData after this method, not before.
  if (!fixed && !ColComboKeys(col).isEmpty()) it->setData(Qt::UserRole, QVariant());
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
  // An unset brush would report black, so an invalid colour is returned to mean that the cell has
  // none of its own.
  if (!it || it->background().style() == Qt::NoBrush) return {};
  return it->background().color();
}

void FlexGrid::SetCellBackColor(int row, int col, const QColor& color) {
  // An invalid colour removes the background instead of painting one.
  if (QTableWidgetItem* it = Item(row, col, true))
    it->setBackground(color.isValid() ? QBrush(color) : QBrush());
}

Qt::Alignment FlexGrid::ColAlignment(int col) const {
  if (col < 0 || col >= static_cast<int>(alignment_.size())) return kDefaultAlignment;
  return alignment_[static_cast<size_t>(col)];
}

void FlexGrid::SetColAlignment(int col, Qt::Alignment alignment) {
  if (col < 0 || col >= Cols()) return;
  // Columns skipped over get the default: setting column 4 first creates entries 0 to 4. Columns
  // past the end of the vector read as default too.
  if (col >= static_cast<int>(alignment_.size()))
    alignment_.resize(static_cast<size_t>(col) + 1, kDefaultAlignment);
  alignment_[static_cast<size_t>(col)] = alignment;
  viewport()->update();
}

int FlexGrid::ColWidth(int col) const {
  if (!Inside(0, col)) return 0;
  // Until SetColWidth has given the fixed column a width, the header's own size hint is reported.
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

// An empty list means that the column has no drop-down, and createEditor then falls back to Qt's
// ordinary editor.
QStringList FlexGrid::ColComboList(int col) const {
  if (col < 0 || col >= static_cast<int>(choices_.size())) return {};
  return choices_[static_cast<size_t>(col)];
}

void FlexGrid::SetColComboList(int col, const QStringList& choices) {
  if (col < 0 || col >= Cols()) return;
  if (col >= static_cast<int>(choices_.size())) choices_.resize(static_cast<size_t>(col) + 1);
  // keys_ grows along with choices_ so that SetColComboKeyed can index it directly. The old keys
  // are cleared below because they belong to the old choices.
  if (col >= static_cast<int>(keys_.size())) keys_.resize(static_cast<size_t>(col) + 1);
  choices_[static_cast<size_t>(col)] = choices;
  keys_[static_cast<size_t>(col)].clear();
}

void FlexGrid::SetColComboKeyed(int col, const QString& lista) {
  if (col < 0 || col >= Cols()) return;
  QStringList testi, chiavi;
  for (const VoceListaChiavi& v : LeggiListaChiavi(lista)) {
    testi << v.testo;
    chiavi << v.chiave;
  }
  // The keys have to be stored after this call, which clears them. They keep the order of the
  // texts, because setModelData finds a key by its position.
  SetColComboList(col, testi);
  keys_[static_cast<size_t>(col)] = chiavi;
}

QStringList FlexGrid::ColComboKeys(int col) const {
  if (col < 0 || col >= static_cast<int>(keys_.size())) return {};
  return keys_[static_cast<size_t>(col)];
}

void FlexGrid::SetColButton(int col, bool on) {
  if (col < 0 || col >= Cols()) return;
  if (col >= static_cast<int>(buttons_.size()))
    buttons_.resize(static_cast<size_t>(col) + 1, false);
  buttons_[static_cast<size_t>(col)] = on;
  viewport()->update();
}

bool FlexGrid::ColButton(int col) const {
  return col >= 0 && col < static_cast<int>(buttons_.size()) && buttons_[static_cast<size_t>(col)];
}

// The rectangle is in viewport coordinates, as the mouse events are. It is empty for fixed or
// hidden cells and for columns without a button, and an empty rectangle contains no point, so the
// mouse handlers need no extra test.
QRect FlexGrid::CellButtonRect(int row, int col) const {
  if (!ColButton(col) || row < fixedRows_ || col < fixedCols_ || !Inside(row, col)) return {};
  const QRect cella = visualRect(model()->index(row - fixedRows_, col - fixedCols_));
  return cella.isEmpty() ? QRect() : RettangoloPulsante(cella);
}

void FlexGrid::SetCellPicture(int row, int col, const QPixmap& picture) {
  if (picture.isNull()) {
    // Clearing a picture creates no item, since a cell without one has no picture anyway.
    if (QTableWidgetItem* it = Item(row, col, false)) it->setData(kRuoloFigura, QVariant());
    return;
  }
  if (QTableWidgetItem* it = Item(row, col, true)) it->setData(kRuoloFigura, picture);
}

QPixmap FlexGrid::CellPicture(int row, int col) const {
  const QTableWidgetItem* it = Item(row, col);
  return it ? it->data(kRuoloFigura).value<QPixmap>() : QPixmap();
}

void FlexGrid::SetCellForeColor(int row, int col, const QColor& color) {
  if (QTableWidgetItem* it = Item(row, col, true))
    it->setForeground(color.isValid() ? QBrush(color) : QBrush());
}

QColor FlexGrid::CellForeColor(int row, int col) const {
  const QTableWidgetItem* it = Item(row, col);
  if (!it || it->foreground().style() == Qt::NoBrush) return {};
  return it->foreground().color();
}

void FlexGrid::SetColCursor(int col, Qt::CursorShape shape) {
  if (col < 0 || col >= Cols()) return;
  if (col >= static_cast<int>(cursors_.size())) cursors_.resize(static_cast<size_t>(col) + 1);
  cursors_[static_cast<size_t>(col)] = shape;
  // Without tracking, move events arrive only while a button is held, and the cursor would not
  // change on hover.
  viewport()->setMouseTracking(true);
}

// No value means that the column has no cursor of its own, which differs from a column set to the
// arrow.
std::optional<Qt::CursorShape> FlexGrid::ColCursor(int col) const {
  if (col < 0 || col >= static_cast<int>(cursors_.size())) return std::nullopt;
  return cursors_[static_cast<size_t>(col)];
}

void FlexGrid::SetColCheckBox(int col, bool on) {
  if (col < 0 || col >= Cols()) return;
  if (col >= static_cast<int>(checkBoxes_.size()))
    checkBoxes_.resize(static_cast<size_t>(col) + 1, false);
  checkBoxes_[static_cast<size_t>(col)] = on;
  viewport()->update();
}

// A fixed column never counts as a check-box column, even if SetColCheckBox was called for it.
bool FlexGrid::ColCheckBox(int col) const {
  return col >= fixedCols_ && col < static_cast<int>(checkBoxes_.size()) &&
         checkBoxes_[static_cast<size_t>(col)];
}

bool FlexGrid::CellChecked(int row, int col) const {
  if (row < fixedRows_ || col < fixedCols_) return false;
  const QTableWidgetItem* it = Item(row, col);
  return it && it->data(kRuoloCasella).toBool();
}

void FlexGrid::SetCellChecked(int row, int col, bool checked) {
  if (row < fixedRows_ || col < fixedCols_) return;
  // checked doubles as the create flag: a cell without an item already reads as unticked, so
  // unticking it needs none.
  if (QTableWidgetItem* it = Item(row, col, checked)) it->setData(kRuoloCasella, checked);
}

void FlexGrid::Toggle(int row, int col) {
  if (!ColCheckBox(col) || row < fixedRows_ || !Inside(row, col)) return;
  // The state changes before the signal, so a handler reads the new value. SetCellChecked itself
  // emits nothing, so ticking a cell directly through it does not notify anyone.
  SetCellChecked(row, col, !CellChecked(row, col));
  emit CellToggled(row, col);
}

void FlexGrid::SetColToolTip(int col, const QString& tip) {
  if (col < 0 || col >= Cols()) return;
  if (col >= static_cast<int>(toolTips_.size())) toolTips_.resize(static_cast<size_t>(col) + 1);
  toolTips_[static_cast<size_t>(col)] = tip;
}

void FlexGrid::SetCellToolTip(int row, int col, const QString& tip) {
  if (!Inside(row, col) || row < fixedRows_ || col < fixedCols_) return;
  // An empty tip erases an existing one but creates no item for it.
  if (QTableWidgetItem* i = Item(row, col, !tip.isEmpty())) i->setToolTip(tip);
}

QString FlexGrid::CellToolTip(int row, int col) const {
  const QTableWidgetItem* i = Item(row, col);
  return i ? i->toolTip() : QString();
}

QString FlexGrid::ColToolTip(int col) const {
  if (col < 0 || col >= static_cast<int>(toolTips_.size())) return {};
  return toolTips_[static_cast<size_t>(col)];
}

// Searches only below the heading, whatever row is given, and cuts the columns to the grid. Cells
// holding nothing but spaces count as empty; -1 means no filled row was found.
int FlexGrid::FirstFilledRowAfter(int row, int col1, int col2) const {
  for (int r = std::max(row + 1, fixedRows_); r < Rows(); ++r)
    for (int c = std::max(0, col1); c <= std::min(col2, Cols() - 1); ++c)
      if (!TextMatrix(r, c).trimmed().isEmpty()) return r;
  return -1;
}

// With no current cell, adding the fixed row to Qt's -1 would give 0, the heading, so -1 is
// returned as it is.
int FlexGrid::Row() const { return currentRow() < 0 ? -1 : currentRow() + fixedRows_; }
int FlexGrid::Col() const { return currentColumn() < 0 ? -1 : currentColumn() + fixedCols_; }

void FlexGrid::SetRow(int row) {
  if (row < fixedRows_ || row >= Rows()) return;
  // Qt needs both coordinates, so the first column is used when no cell is current yet.
  setCurrentCell(row - fixedRows_, std::max(0, currentColumn()));
}

void FlexGrid::SetCol(int col) {
  if (col < fixedCols_ || col >= Cols()) return;
  setCurrentCell(std::max(0, currentRow()), col - fixedCols_);
}

// Returns the starting corner in row1 and col1 and the current cell in row2 and col2, so row1 may
// be the larger. Without a current cell all four are -1.
GridRange FlexGrid::Selection() const {
  const int r = currentRow();
  const int c = currentColumn();
  if (r < 0 || c < 0) return {-1, -1, -1, -1};
  GridRange g{r, c, r, c};
  // The current cell is the corner the selection moved to; its opposite is where it began.
  for (const QTableWidgetSelectionRange& s : selectedRanges()) {
    if (r < s.topRow() || r > s.bottomRow() || c < s.leftColumn() || c > s.rightColumn()) continue;
    // With rows 2 to 5 selected and row 5 current, the selection began at 2; with row 2 current,
    // it began at 5.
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
  // In an empty table the upper bounds below would be -1, and std::clamp requires a range that is
  // not reversed.
  if (rowCount() == 0 || columnCount() == 0) return;
  // Positions outside the table move to its nearest edge: in a grid of ten rows with one fixed,
  // row 0 selects grid row 1 and row 99 selects grid row 9.
  auto clampRow = [&](int r) { return std::clamp(r - fixedRows_, 0, rowCount() - 1); };
  auto clampCol = [&](int c) { return std::clamp(c - fixedCols_, 0, columnCount() - 1); };
  const int r1 = clampRow(row1), c1 = clampCol(col1), r2 = clampRow(row2), c2 = clampCol(col2);
  // NoUpdate moves the current cell without selecting anything. Placing it on the second corner
  // lets Selection() recognise the direction, since selecting the range afterwards does not move
  // it.
  selectionModel()->setCurrentIndex(model()->index(r2, c2), QItemSelectionModel::NoUpdate);
  clearSelection();
  setRangeSelected(QTableWidgetSelectionRange(std::min(r1, r2), std::min(c1, c2), std::max(r1, r2),
                                              std::max(c1, c2)),
                   true);
}

// rowAt gives -1 when there is no row at the top edge; the first row below the heading is then
// reported.
int FlexGrid::TopRow() const { return std::max(0, rowAt(0)) + fixedRows_; }

void FlexGrid::SetTopRow(int row) {
  if (row < fixedRows_ || row >= Rows() || columnCount() == 0) return;
  scrollTo(model()->index(row - fixedRows_, 0), QAbstractItemView::PositionAtTop);
}

// Empties the text alone: colours, pictures, ticks and cell data stay. The corners may come in
// either order, are cut to the grid and may include heading cells.
void FlexGrid::ClearRange(int row1, int col1, int row2, int col2) {
  const int top = std::max(0, std::min(row1, row2));
  const int bottom = std::min(Rows() - 1, std::max(row1, row2));
  const int left = std::max(0, std::min(col1, col2));
  const int right = std::min(Cols() - 1, std::max(col1, col2));
  // The earlier setting is restored at the end, not simply true, so that a caller who has paused
  // updates keeps them paused.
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

// Two rows of two cells give "a\tb\rc\td", with no break after the last row. PasteClip reads this
// form back; positions outside the grid contribute empty text.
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

// Writes from the given cell to the right and down; whatever falls outside the grid is dropped,
// and no rows or columns are added.
GridRange FlexGrid::PasteClip(int row, int col, const QString& text) {
  QString t = text;
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  QStringList lines = t.split('\n');
  // Without this, "a\nb\n" would count as three rows and the third would blank the cell below the
  // pasted ones.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last row's end
  // The range starts reversed, so when nothing is written the caller gets row2 below row1 and col2
  // below col1.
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
  // Check-box cells have no text editor; their state changes through Toggle, on a click or the
  // space bar.
  if (index.isValid() && ColCheckBox(index.column() + fixedCols_)) return false;
  const bool started = QTableWidget::edit(index, trigger, event);
  // The cell is remembered because commitData receives just the editor. A true result alone does
  // not prove that an editor opened, so the state is checked too.
  if (started && state() == QAbstractItemView::EditingState) editing_ = index;
  return started;
}

void FlexGrid::commitData(QWidget* editor) {
  // The base class stores the text first, so a handler of AfterEdit reads the new value.
  QTableWidget::commitData(editor);
  if (!editing_.isValid()) return;
  const int row = editing_.row() + fixedRows_;
  const int col = editing_.column() + fixedCols_;
  // Cleared before the signal, so that an edit started by the handler is not forgotten and a
  // second commit of the same editor emits nothing.
  editing_ = QPersistentModelIndex();
  emit AfterEdit(row, col);
}

// Tab ends the edit and moves on as it does outside one: an editor opens only when asked for,
// so leaving a cell untouched raises no after-edit event.
void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (hint != QAbstractItemDelegate::EditNextItem &&
      hint != QAbstractItemDelegate::EditPreviousItem) {
    QTableWidget::closeEditor(editor, hint);
    return;
  }
  // NoHint keeps the base class from opening an editor in the next cell; the move is made by hand
  // below.
  QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
  const QModelIndex next = moveCursor(
      hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
  if (next.isValid()) setCurrentIndex(next);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    const QModelIndex i = indexAt(e->position().toPoint());
    const int row = i.row() + fixedRows_, col = i.column() + fixedCols_;
    // A press on the button is kept from the base class, so it neither moves the current cell nor
    // starts an edit. The cell is only remembered here; the click counts on release.
    if (i.isValid() && CellButtonRect(row, col).contains(e->position().toPoint())) {
      buttonRow_ = row;
      buttonCol_ = col;
      e->accept();
      return;
    }
    // Forgets an earlier press. The base class still receives one on a check box, so the cell is
    // selected as usual.
    checkRow_ = checkCol_ = -1;
    if (i.isValid() && ColCheckBox(col)) {
      checkRow_ = row;
      checkCol_ = col;
    }
  }
  QTableWidget::mousePressEvent(e);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
  if (buttonRow_ >= 0 && e->button() == Qt::LeftButton) {
    const int row = buttonRow_, col = buttonCol_;
    // Reset before the signal, because a handler may open a dialog and let new mouse events in.
    // Releasing outside the button cancels the click.
    buttonRow_ = buttonCol_ = -1;
    e->accept();
    if (CellButtonRect(row, col).contains(e->position().toPoint())) emit CellButtonClick(row, col);
    return;
  }
  QTableWidget::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && checkRow_ >= 0) {
    const QModelIndex i = indexAt(e->position().toPoint());
    const int row = checkRow_, col = checkCol_;
    checkRow_ = checkCol_ = -1;
    // A press and release on the same cell: a drag across the column toggles nothing.
    if (i.isValid() && i.row() + fixedRows_ == row && i.column() + fixedCols_ == col)
      Toggle(row, col);
  }
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
  // Without a current cell Col() is -1, which ColCheckBox rejects, so the key goes on to the base
  // class.
  if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier && ColCheckBox(Col())) {
    Toggle(Row(), Col());
    e->accept();
    return;
  }
  QTableWidget::keyPressEvent(e);
}

bool FlexGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* h = static_cast<QHelpEvent*>(e);
    const QModelIndex i = indexAt(h->pos());
    // A cell's own tip comes first; without one, the event falls through to the column's tip.
    const QString cella = i.isValid() ? i.data(Qt::ToolTipRole).toString() : QString();
    if (!cella.isEmpty()) {
      QToolTip::showText(h->globalPos(), cella, viewport());
      return true;
    }
  }
  if (e->type() == QEvent::ToolTip && !toolTips_.empty()) {
    auto* h = static_cast<QHelpEvent*>(e);
    // Only the x position counts, so the column's tip also appears in the blank area below the
    // last row.
    const int col = columnAt(h->pos().x());
    const QString tip = col < 0 ? QString() : ColToolTip(col + fixedCols_);
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(h->globalPos(), tip, viewport());
    return true;
  }
  return QTableWidget::viewportEvent(e);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  const QModelIndex i = indexAt(e->position().toPoint());
  // The second press of two quick clicks arrives as a double click. Over the button it is
  // swallowed, or it would open the cell's editor.
  if (i.isValid() && CellButtonRect(i.row() + fixedRows_, i.column() + fixedCols_)
                         .contains(e->position().toPoint())) {
    e->accept();
    return;
  }
  QTableWidget::mouseDoubleClickEvent(e);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
  QTableWidget::mouseMoveEvent(e);
  if (cursors_.empty()) return;
  const int col = columnAt(e->position().toPoint().x());
  if (col < 0) return;
  // A column without its own cursor has to reset it, or the shape of the column just left would
  // remain.
  if (const std::optional<Qt::CursorShape> forma = ColCursor(col + fixedCols_))
    viewport()->setCursor(*forma);
  else
    viewport()->unsetCursor();
}

// True means that the caller may go on: either no row after fine holds data in these columns, or
// the user agreed. The row named in the question is a grid number, counted with the heading.
bool ConfermaDatiOltreFine(const FlexGrid& griglia, int fine, int col1, int col2) {
  const int r = griglia.FirstFilledRowAfter(fine, col1, col2);
  if (r < 0) return true;
  std::string testo = TestoLingua(92500,
                                  "La riga %1 e le seguenti contengono dati fuori dall'elenco, che "
                                  "non saranno salvati. Continuare?");
  const std::string segnaposto = "%1";
  // A text without the placeholder is shown as it is.
  if (const auto at = testo.find(segnaposto); at != std::string::npos)
    testo.replace(at, segnaposto.size(), std::to_string(r));
  return ChiediSiNo(testo, kNomeApplicazione);
}

}  // namespace vardo
