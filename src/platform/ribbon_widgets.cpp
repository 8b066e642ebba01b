/*
 * Builds the Qt widgets and menus that show ribbon controls and turns what the user does in them
 * into commands. CreateControlWidget picks a builder by control kind; the builder hands Follow a
 * refresh closure that copies the control's state into the widget, once at creation and again on
 * each Changed signal. User input goes the other way: a handler writes the new value into the
 * control, then calls Invoke on the owning ribbon, or Notify for the spin arrows. Menus are not
 * kept in step like this: CreateMenu makes an empty one that runs the owner's update pass and is
 * refilled each time it is about to show. Widgets hold plain references to their controls, so
 * connections name the control or the widget as context and end with it.
 */
#include "platform/ribbon_widgets.h"

#include <algorithm>
#include <memory>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QWidgetAction>

namespace vardo::ribbon_detail {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Menus of the system button show 32-pixel icons.
class LargeIconStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    // Answers this one metric and leaves the rest to the base style, so a menu given this style
    // differs from the others in icon size alone.
    if (m == PM_SmallIconSize) return 32;
    return QProxyStyle::pixelMetric(m, o, w);
  }
};

// Made on the first call and shared by the large-icon menus. QWidget::setStyle does not take
// ownership, so the application object is made the parent and frees it; the application must exist
// before the first call.
QStyle* LargeIconMenuStyle() {
  static QStyle* style = [] {
    auto* s = new LargeIconStyle;
    s->setParent(qApp);
    return s;
  }();
  return style;
}

// Takes Enter before the field sees it, so a combo box cannot raise a second execute of its own.
class EnterFilter : public QObject {
 public:
  EnterFilter(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  // Returning true ends the key event here, so the field never handles it. Return and the keypad's
  // Enter both run the callback; other keys and events pass through.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    f_();
    return true;
  }

 private:
  std::function<void()> f_;
};

// Null pixmaps are left out, so the icon itself is null when the ribbon has neither size.
// MakeButton relies on that to fall back to a text-only button.
QIcon IconOf(const RibbonControl& c) {
  QIcon icon;
  const QPixmap small = c.Owner().Icon(c.Id(), 16);
  const QPixmap large = c.Owner().Icon(c.Id(), 32);
  if (!small.isNull()) icon.addPixmap(small);
  if (!large.isNull()) icon.addPixmap(large);
  return icon;
}

// The properties shared by the controls' widgets. A refresh calls it last, with the outer widget,
// so disabling or hiding a control takes its caption and field along.
void Common(QWidget* w, const RibbonControl& c) {
  w->setToolTip(Q(c.ToolTip()));
  w->setStatusTip(Q(c.Description()));
  w->setEnabled(c.Enabled());
  // A widget waiting for its menu has no parent yet: showing it would open a window.
  if (w->parentWidget()) w->setVisible(c.Visible());
}

// setFixedWidth sets both the minimum and the maximum, so going back to the natural width has to
// release both. A width of 80 and then 0 leaves the widget free again instead of stuck at 80.
void ApplyWidth(QWidget* w, int px) {
  if (px > 0) {
    w->setFixedWidth(px);
  } else {
    w->setMinimumWidth(0);
    w->setMaximumWidth(QWIDGETSIZE_MAX);
  }
}

// Runs the refresh once so the widget starts in the control's state, then on every change. The
// widget is the connection's context: if either it or the control is destroyed the connection
// goes, and the closure never touches a dead widget.
void Follow(RibbonControl& c, QWidget* w, const std::function<void()>& refresh) {
  refresh();
  QObject::connect(&c, &RibbonControl::Changed, w, refresh);
}

// An editable box narrower than its text would show the text's end only (").75" for 0.75):
// it grows to the text, its list arrow and frame included.
int LarghezzaTesto(const QComboBox& combo, int px) {
  // A width of 0 stays 0 so that ApplyWidth still reads it as natural, and a pick-only box keeps
  // the width it was given. Otherwise the larger width wins: 40 asked for and 52 needed gives 52,
  // 90 asked for and 52 needed gives 90.
  if (px <= 0 || !combo.isEditable()) return px;
  QStyleOptionComboBox opzione;
  opzione.initFrom(&combo);
  opzione.editable = true;
  const QSize testo(combo.fontMetrics().horizontalAdvance(combo.currentText()) + 6,
                    combo.fontMetrics().height());
  return std::max(
      px, combo.style()->sizeFromContents(QStyle::CT_ComboBox, &opzione, testo, &combo).width());
}

// The kinds whose whole button opens a menu and runs no command. A split button is not among them:
// its main part has a command, so MakeButton wires its click.
bool OpensPopup(const RibbonControl& c) {
  return c.Type() == kRibbonPopup || c.Type() == kRibbonPopupBar;
}

QWidget* MakeButton(RibbonControl& c, QWidget* parent, Look look) {
  auto* b = new QToolButton(parent);
  b->setAutoRaise(true);
  if (OpensPopup(c)) {
    b->setPopupMode(QToolButton::InstantPopup);
    // The menu is a child of the button and goes with it. CommandBar() makes the bar if there is
    // none yet, so the menu always has a list to read when it opens.
    b->setMenu(CreateMenu(c.CommandBar(), b, false));
  } else if (c.Type() == kRibbonSplitPopup) {
    b->setPopupMode(QToolButton::MenuButtonPopup);
    b->setMenu(CreateMenu(c.CommandBar(), b, false));
  }
  auto refresh = [b, &c, look] {
    const QIcon icon = IconOf(c);
    // Large needs both a group's look and a 32-pixel icon. It is worked out again on every
    // refresh, so a change of icon provider can turn a small button large or back.
    const bool large = look == Look::Auto && IsLarge(c);
    b->setIcon(icon);
    b->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    // Large puts the caption under the icon. Small without an icon shows text alone even on the
    // quick-access bar, where an icon would otherwise stand without its caption.
    if (large)
      b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    else if (icon.isNull())
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    else
      b->setToolButtonStyle(look == Look::QuickAccess ? Qt::ToolButtonIconOnly
                                                      : Qt::ToolButtonTextBesideIcon);
    // A large button takes the full height it is offered; a small one keeps its own height so that
    // several can be stacked.
    b->setSizePolicy(QSizePolicy::Preferred, large ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    b->setText(large ? TwoLineCaption(Q(c.Caption()), b->fontMetrics()) : Q(c.Caption()));
    // Checkable only while checked: a click on an unchecked button then cannot light it up by
    // itself.
    b->setCheckable(c.Checked());
    b->setChecked(c.Checked());
    Common(b, c);
  };
  Follow(c, b, refresh);
  // The refresh in the click handler undoes the toggle Qt has just made on a checked button,
  // before the command runs. A button showing checked thus stays so until the owner changes the
  // control's state.
  if (!OpensPopup(c)) {
    // The checked state is the update pass's, not the click's.
    QObject::connect(b, &QToolButton::clicked, &c, [refresh, &c] {
      refresh();
      c.Owner().Invoke(c);
    });
  }
  return b;
}

QWidget* MakeCheckBox(RibbonControl& c, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  Follow(c, box, [box, &c] {
    box->setText(Q(c.Caption()));
    box->setChecked(c.Checked());
    Common(box, c);
  });
  // Qt has already flipped the box when clicked arrives. It is set back to the control's state
  // first, and the command decides whether that state changes. setChecked does not raise clicked,
  // so this does not loop.
  QObject::connect(box, &QCheckBox::clicked, &c, [box, &c] {
    box->setChecked(c.Checked());
    c.Owner().Invoke(c);
  });
  return box;
}

// The gallery a combo box's drop-down holds, if any.
RibbonControl* DropDownGallery(RibbonControl& c) {
  // Asks HasCommandBar() first because CommandBar() would make an empty bar just by being called.
  // The first gallery that has an item collection wins.
  if (!c.HasCommandBar()) return nullptr;
  RibbonControls& bar = c.CommandBar();
  for (int i = 0; i < bar.Count(); ++i)
    if (bar.At(i)->Type() == kRibbonGallery && bar.At(i)->GalleryItems()) return bar.At(i);
  return nullptr;
}

// The drop-down list of a combo box shows its gallery's items at the gallery's size; a label
// heads the items after it, in bold, and cannot be picked.
void FillFromGallery(QComboBox& combo, const RibbonControl& g) {
  const RibbonGalleryItems& items = *g.GalleryItems();
  // The list is rebuilt only when the number of items or a caption differs, so an ordinary refresh
  // leaves the existing entries alone.
  bool same = combo.count() == items.Count();
  for (int i = 0; same && i < combo.count(); ++i)
    same = combo.itemText(i) == Q(items.ItemCaption(i));
  if (!same) {
    combo.clear();
    auto* model = qobject_cast<QStandardItemModel*>(combo.model());
    for (int i = 0; i < items.Count(); ++i) {
      // The item id travels as the entry's data; the activated handler in MakeCombo reads it back
      // to set the gallery's selected item.
      combo.addItem(Q(items.ItemCaption(i)), items.ItemId(i));
      QStandardItem* it = model ? model->item(i) : nullptr;
      if (!it) continue;
      it->setSizeHint(QSize(std::max(0, g.Width() - 4), items.ItemHeight()));
      // Id 0 marks a label. Without any flags the entry is neither enabled nor selectable, so the
      // list skips it as a choice.
      if (items.ItemId(i) == 0) {
        it->setFlags(Qt::NoItemFlags);
        QFont f = combo.font();
        f.setBold(true);
        it->setFont(f);
      }
    }
  }
  // No entry stays current, so the field does not take its text from the list. In an editable box
  // this also empties the field, and the refresh that called here then writes the control's text
  // back.
  combo.setCurrentIndex(-1);
  if (g.Width() > 0) combo.view()->setMinimumWidth(g.Width());
  // The gallery's height becomes a count of rows: 200 pixels with items 24 high gives 8. Both
  // inner limits of 1 matter, against a division by zero and against a list with no rows.
  if (g.Height() > 0)
    combo.setMaxVisibleItems(std::max(1, g.Height() / std::max(1, items.ItemHeight())));
}

QWidget* MakeCombo(RibbonControl& c, QWidget* parent, Look look) {
  auto* w = new QWidget(parent);
  // In a group the caption stands above the field, as wide as the column needs; elsewhere
  // beside it.
  QBoxLayout* row = look == Look::Auto ? static_cast<QBoxLayout*>(new QVBoxLayout(w))
                                       : static_cast<QBoxLayout*>(new QHBoxLayout(w));
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(look == Look::Auto ? 1 : 3);
  auto* label = new QLabel(w);
  row->addWidget(label);
  auto* combo = new QComboBox(w);
  // Text typed into the field must not become a list entry: the list mirrors the control's items,
  // and an extra one would make the next refresh see a difference and rebuild it.
  combo->setInsertPolicy(QComboBox::NoInsert);
  row->addWidget(combo, 1);
  // The last text a command was run for. The control's own text cannot serve for this, since it
  // follows each keystroke. It is shared because several closures that outlive this function read
  // and write it.
  auto committed = std::make_shared<std::string>();

  // Looks for the typed text among the entries, counting from 1: "b" typed over a list of a, b, c
  // gives index 2, an unlisted text gives 0. The text is set after the index because setting the
  // index makes the text follow the entry, which would replace what was typed.
  auto commitTyped = [&c, combo, committed] {
    const std::string t = combo->currentText().toStdString();
    int index = 0;
    for (int i = 1; i <= c.ListCount() && index == 0; ++i)
      if (c.List(i) == t) index = i;
    c.SetListIndex(index);
    c.SetText(t);
    *committed = t;
    // The text is recorded as committed before the command runs. If the command takes the focus
    // away, editingFinished finds the same text and does not run it a second time.
    c.Owner().Invoke(c);
  };
  // Qt makes a new line edit each time a box becomes editable, so the refresh calls this on every
  // such switch. The filter is a child of the edit and goes with the old one.
  auto wireEdit = [&c, combo, committed, commitTyped] {
    QLineEdit* edit = combo->lineEdit();
    edit->installEventFilter(new EnterFilter(edit, commitTyped));
    QObject::connect(edit, &QLineEdit::textEdited, &c,
                     [&c](const QString& t) { c.SetText(t.toStdString()); });
    // Catches a text typed and then left with Tab or a click elsewhere. Enter does not come this
    // way, as the filter has already taken it.
    QObject::connect(edit, &QLineEdit::editingFinished, &c, [edit, committed, commitTyped] {
      if (edit->text().toStdString() != *committed) commitTyped();
    });
  };

  Follow(c, w, [&c, w, label, combo, wireEdit] {
    label->setText(Q(c.Caption()));
    label->setVisible(!c.Caption().empty());
    // Setting the entries, index and text below would raise the combo's change signals. They are
    // muted for the whole refresh, which only mirrors the control.
    QSignalBlocker block(combo);
    if (combo->isEditable() != c.Editable()) {
      combo->setEditable(c.Editable());
      if (c.Editable()) wireEdit();
    }
    if (RibbonControl* g = DropDownGallery(c)) {
      FillFromGallery(*combo, *g);
    } else {
      bool same = combo->count() == c.ListCount();
      for (int i = 0; same && i < combo->count(); ++i)
        same = combo->itemText(i) == Q(c.List(i + 1));
      if (!same) {
        combo->clear();
        for (const std::string& s : c.Items()) combo->addItem(Q(s));
      }
      // The control counts from 1 with 0 for none, Qt from 0 with -1 for none, so subtracting 1
      // maps both: 3 becomes 2 and 0 becomes -1.
      if (combo->currentIndex() != c.ListIndex() - 1) combo->setCurrentIndex(c.ListIndex() - 1);
      if (c.ListWidth() > 0) combo->view()->setMinimumWidth(c.ListWidth());
    }
    // Each keystroke goes to the control and may come back here as a change. Writing only a
    // differing text keeps the cursor where the user is typing. It has to happen before the width
    // is worked out below, since that measures the current text.
    if (c.Editable() && combo->currentText() != Q(c.Text())) {
      combo->setEditText(Q(c.Text()));
      // A text set from code shows from its start; the user's typing keeps its cursor.
      if (combo->lineEdit() != nullptr && !combo->lineEdit()->hasFocus())
        combo->lineEdit()->setCursorPosition(0);
    }
    // The width is the field's: the caption beside it is never squeezed.
    ApplyWidth(combo, LarghezzaTesto(*combo, c.Width()));
    Common(w, c);
  });
  // activated comes from the user only, never from code setting the index or the list.
  QObject::connect(combo, &QComboBox::activated, &c, [&c, combo, committed](int i) {
    if (RibbonControl* g = DropDownGallery(c)) {
      // A pick in the drop-down gallery becomes the box's text and runs the box's command.
      g->SetSelectedItem(combo->itemData(i).toInt());
      c.SetText(combo->itemText(i).toStdString());
    } else {
      // Qt's row 0 is the control's entry 1. The control's text follows the entry, which is why
      // the committed text is read back from the control afterwards.
      c.SetListIndex(i + 1);
    }
    *committed = c.Text();
    c.Owner().Invoke(c);
  });
  return w;
}

QWidget* MakeEdit(RibbonControl& c, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  auto* label = new QLabel(w);
  row->addWidget(label);
  auto* edit = new QLineEdit(w);
  row->addWidget(edit, 1);
  auto* spin = new QWidget(w);
  auto* arrows = new QVBoxLayout(spin);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  auto* up = new QToolButton(spin);
  auto* down = new QToolButton(spin);
  up->setObjectName("RibbonSpinUp");
  down->setObjectName("RibbonSpinDown");
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    b->setFixedSize(14, 10);
    arrows->addWidget(b);
  }
  row->addWidget(spin);
  auto committed = std::make_shared<std::string>();

  Follow(c, w, [&c, w, label, edit, spin] {
    label->setText(Q(c.Caption()));
    label->setVisible(!c.Caption().empty());
    // setText moves the cursor to the end, so it is skipped when the text already matches, as it
    // does while the user types.
    if (edit->text() != Q(c.Text())) edit->setText(Q(c.Text()));
    spin->setVisible(c.SpinButtons());
    ApplyWidth(edit, c.Width());
    Common(w, c);
  });
  // Enter raises returnPressed and then editingFinished. The first runs this and records the text,
  // so the comparison in the second finds no difference and one Enter gives one command.
  auto commit = [&c, edit, committed] {
    c.SetText(edit->text().toStdString());
    *committed = c.Text();
    c.Owner().Invoke(c);
  };
  QObject::connect(edit, &QLineEdit::textEdited, &c,
                   [&c](const QString& t) { c.SetText(t.toStdString()); });
  QObject::connect(edit, &QLineEdit::returnPressed, &c, commit);
  QObject::connect(edit, &QLineEdit::editingFinished, &c, [edit, committed, commit] {
    if (edit->text().toStdString() != *committed) commit();
  });
  // The arrows do not touch the text. They only report the direction, and a new value shows when
  // the owner sets the control's text.
  QObject::connect(up, &QToolButton::clicked, &c, [&c] { c.Owner().Notify(c, kNotifySpinUp, 0); });
  QObject::connect(down, &QToolButton::clicked, &c,
                   [&c] { c.Owner().Notify(c, kNotifySpinDown, 0); });
  return w;
}

// Hands a gallery's items to the drawing hook of their collection.
class HookDelegate : public QStyledItemDelegate {
 public:
  // The collection is looked up through the control at each paint, so a gallery given other items
  // also uses their hook without a new delegate.
  HookDelegate(QObject* parent, const RibbonControl& c) : QStyledItemDelegate(parent), c_(c) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    const RibbonGalleryItems* items = c_.GalleryItems();
    if (items && items->DrawItem()) {
      p->save();
      // The row serves as the item index because the list is filled in item order. The painter is
      // saved around the call so that pens, fonts or clipping set by the hook do not leak into the
      // next item, or into the default drawing when the hook returns false.
      const bool done = items->DrawItem()(*p, o.rect, i.row(), o.state & QStyle::State_Selected);
      p->restore();
      if (done) return;
    }
    QStyledItemDelegate::paint(p, o, i);
  }

 private:
  const RibbonControl& c_;
};

QWidget* MakeGallery(RibbonControl& c, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* list = new QListWidget(w);
  list->setObjectName("RibbonGallery");
  list->setViewMode(QListView::IconMode);
  list->setMovement(QListView::Static);
  list->setResizeMode(QListView::Adjust);
  list->setFlow(QListView::LeftToRight);
  list->setWrapping(true);
  list->setSpacing(1);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setItemDelegate(new HookDelegate(list, c));
  row->addWidget(list);
  auto* drop = new QToolButton(w);
  drop->setObjectName("RibbonGalleryDrop");
  drop->setArrowType(Qt::DownArrow);
  drop->setPopupMode(QToolButton::InstantPopup);
  drop->setFixedWidth(14);
  drop->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  row->addWidget(drop);

  // Rebuilds the list from the collection; no collection leaves it empty. The refresh calls it
  // when the control gets another collection, and the collection's own Changed signal calls it
  // when its items change.
  auto fill = [list, &c] {
    QSignalBlocker block(list);
    list->clear();
    const RibbonGalleryItems* items = c.GalleryItems();
    if (!items) return;
    const QSize size(items->ItemWidth(), items->ItemHeight());
    list->setIconSize(size);
    // Uniform sizes let the view measure one item and use that for all. A label is wider and
    // flatter than a picture, so a single one in the collection turns this off.
    bool etichette = false;
    for (int i = 0; i < items->Count(); ++i)
      etichette = etichette || (items->ItemId(i) == 0 && !items->ItemCaption(i).empty());
    list->setUniformItemSizes(!etichette);
    for (int i = 0; i < items->Count(); ++i) {
      auto* it = new QListWidgetItem(QIcon(items->Picture(i)), Q(items->ItemCaption(i)), list);
      it->setData(Qt::UserRole, items->ItemId(i));
      it->setSizeHint(size + QSize(4, 4));
      // An item with id 0 and a caption is a label heading a row of its own.
      if (items->ItemId(i) == 0 && !items->ItemCaption(i).empty()) {
        // Enabled but not selectable, so the label keeps its normal colours and never shows as the
        // gallery's selected item.
        it->setFlags(Qt::ItemIsEnabled);
        it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Nearly the full width of the list, so no picture fits beside the label: a gallery 200
        // wide gives 192, one without a width counts as 160 and gives 152.
        it->setSizeHint(
            QSize((c.Width() > 0 ? c.Width() : 160) - 8, list->fontMetrics().height() + 2));
      }
    }
  };
  // The collection now shown and the connection to it, kept from one refresh to the next. They are
  // shared pointers because the refresh closure is copied into the connection and outlives this
  // function.
  auto seen = std::make_shared<RibbonGalleryItems*>(nullptr);
  auto watch = std::make_shared<QMetaObject::Connection>();
  Follow(c, w, [&c, w, list, drop, fill, seen, watch] {
    if (c.GalleryItems() != *seen) {
      // Drops the link to the former collection, which other galleries may go on showing and
      // changing. The handle is enough for this; the old pointer is not followed, as its object
      // may be gone.
      QObject::disconnect(*watch);
      *seen = c.GalleryItems();
      if (*seen) *watch = QObject::connect(*seen, &RibbonGalleryItems::Changed, list, fill);
      fill();
    }
    // The selection is rebuilt from the control's id. Id 0 means none, so it matches no item, not
    // even the labels that carry it.
    QSignalBlocker block(list);
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
      if (c.SelectedItem() != 0 && list->item(i)->data(Qt::UserRole).toInt() == c.SelectedItem())
        list->item(i)->setSelected(true);
    list->setFixedSize(c.Width() > 0 ? c.Width() : 160, c.Height() > 0 ? c.Height() : 66);
    // The menu is made once, when the control first has a bar. HasCommandBar() is asked before
    // CommandBar(), which would otherwise make a bar and give every gallery a drop-down arrow.
    if (c.HasCommandBar() && !drop->menu()) drop->setMenu(CreateMenu(c.CommandBar(), drop, false));
    drop->setVisible(c.HasCommandBar());
    Common(w, c);
  });
  QObject::connect(list, &QListWidget::itemClicked, &c, [&c, list](QListWidgetItem* it) {
    // A gallery on a pop-up bar closes it before the command runs.
    for (QWidget* p = list->parentWidget(); p; p = p->parentWidget())
      if (auto* m = qobject_cast<QMenu*>(p)) m->hide();
    c.SetSelectedItem(it->data(Qt::UserRole).toInt());
    c.Owner().Invoke(c);
  });
  return w;
}

QWidget* MakeLabel(RibbonControl& c, QWidget* parent) {
  auto* label = new QLabel(parent);
  Follow(c, label, [label, &c] {
    label->setText(Q(c.Caption()));
    ApplyWidth(label, c.Width());
    Common(label, c);
  });
  return label;
}

QWidget* MakeSlider(RibbonControl& c, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  auto* label = new QLabel(w);
  label->setObjectName("RibbonSliderCaption");
  row->addWidget(label);
  auto* slider = new QSlider(Qt::Horizontal, w);
  row->addWidget(slider, 1);
  Follow(c, w, [w, label, slider, &c] {
    label->setText(Q(c.Caption()));
    label->setVisible(!c.Caption().empty());
    // The slider's valueChanged runs the control's command. Without the block, a position set from
    // code would come back as if the user had moved it.
    QSignalBlocker block(slider);
    // The range goes first because setValue clamps to the current one: position 150 of 0 to 200
    // would stop at 99 on a new slider, whose range is still 0 to 99.
    slider->setRange(c.Minimum(), c.Maximum());
    slider->setValue(c.Position());
    // The width is the track's: the caption beside it is never squeezed.
    ApplyWidth(slider, c.Width());
    Common(w, c);
  });
  // A drag reports once, where it ends; a click on the track reports its step.
  auto report = [slider, &c] {
    // While the handle is held, valueChanged arrives for each step and is dropped here. On release
    // the handle is no longer down, so a drag from 10 to 40 runs the command once, with 40.
    if (slider->isSliderDown()) return;
    c.SetPosition(slider->value());
    c.Owner().Invoke(c);
  };
  QObject::connect(slider, &QSlider::valueChanged, &c, report);
  QObject::connect(slider, &QSlider::sliderReleased, &c, report);
  return w;
}

// The colours of the selector: six rows of eight.
const uint32_t kSelectorColors[] = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
    0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
    0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x969696,
    0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
};

QWidget* MakeColorSelector(RibbonControl& c, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);
  int i = 0;
  for (uint32_t rgb : kSelectorColors) {
    auto* b = new QToolButton(w);
    b->setObjectName("RibbonColorCell");
    b->setFixedSize(16, 16);
    b->setAutoRaise(false);
    // Six hex digits padded with zeros, so 0x000080 gives #000080 and not #80, which a style sheet
    // would not read as that colour.
    b->setStyleSheet(QStringLiteral("background:#%1;border:1px solid #9a9a9a;")
                         .arg(rgb, 6, 16, QLatin1Char('0')));
    b->setToolTip(QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper());
    QObject::connect(b, &QToolButton::clicked, &c, [&c, b, rgb] {
      for (QWidget* p = b->parentWidget(); p; p = p->parentWidget())
        if (auto* m = qobject_cast<QMenu*>(p)) m->hide();
      c.SetColor(rgb);
      c.Owner().Invoke(c);
    });
    // Fills row by row, eight to a row: index 10 lands in row 1, column 2, both counted from 0.
    grid->addWidget(b, i / 8, i % 8);
    ++i;
  }
  // The cells are fixed, so a change of the control refreshes only its tooltip, enabled and
  // visible state.
  Follow(c, w, [w, &c] { Common(w, c); });
  return w;
}

// Closes every menu the widget stands in, then runs the control's command.
void RunFromMenu(QWidget* w, RibbonControl& c) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* m = qobject_cast<QMenu*>(p)) m->hide();
  c.Owner().Invoke(c);
}

// A button of a caption-and-description page: the 32-pixel icon, the caption in bold and the
// description under it, lit while the mouse is over it.
class PageButton : public QAbstractButton {
 public:
  // Takes the control's caption, icon and state once and does not follow later changes. That is
  // enough because FillMenu makes new buttons each time the menu opens, after the update pass.
  PageButton(RibbonControl& c, QWidget* parent) : QAbstractButton(parent), c_(c) {
    setObjectName("RibbonPageButton");
    setAttribute(Qt::WA_Hover);
    setText(Q(c.Caption()));
    setToolTip(Q(c.ToolTip()));
    setEnabled(c.Enabled());
    setIcon(IconOf(c));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QObject::connect(this, &QAbstractButton::clicked, &c, [this] { RunFromMenu(this, c_); });
  }
  QString Description() const { return Q(c_.Description()); }
  QSize sizeHint() const override {
    QFont bold = font();
    bold.setBold(true);
    const int w = std::max(QFontMetrics(bold).horizontalAdvance(text()),
                           fontMetrics().horizontalAdvance(Description()));
    // Room for the icon, the gaps and the wider of the two texts, with a lower limit: a text 200
    // wide gives 258 and so 296, one 300 wide gives 358. The height allows two lines of bold text
    // and is at least 44.
    return {std::max(296, 32 + 18 + w + 8), std::max(44, QFontMetrics(bold).height() * 2 + 12)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (isEnabled() && underMouse())
      p.fillRect(rect().adjusted(1, 1, -1, -1), QColor(0xFC, 0xE4, 0xB0));
    const QRect r = rect();
    // The icon is centred in height and spans 6 to 38 from the left; the text starts at 46, clear
    // of it.
    icon().paint(&p, QRect(6, (r.height() - 32) / 2, 32, 32), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    QFont bold = font();
    bold.setBold(true);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect testo = r.adjusted(32 + 14, 4, -6, -4);
    if (Description().isEmpty()) {
      p.setFont(bold);
      // The caption is drawn as plain text, so the '&' that marks the access key is taken out or
      // it would show.
      p.drawText(testo, Qt::AlignLeft | Qt::AlignVCenter, text().remove('&'));
      return;
    }
    const QRect sopra(testo.left(), testo.top(), testo.width(), testo.height() / 2);
    // Starts on the row after the upper half, since QRect's bottom is its last row, and takes what
    // is left, so an odd height loses nothing: 37 splits into 18 and 19.
    const QRect sotto(testo.left(), sopra.bottom() + 1, testo.width(),
                      testo.height() - sopra.height());
    p.setFont(bold);
    p.drawText(sopra, Qt::AlignLeft | Qt::AlignBottom, text().remove('&'));
    p.setFont(font());
    // The description uses the disabled text colour even on an enabled button, which sets it apart
    // from the caption.
    p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(sotto, Qt::AlignLeft | Qt::AlignTop, Description());
  }

 private:
  RibbonControl& c_;
};

// The heading of a caption-and-description page.
QWidget* PageHeading(const RibbonControl& c) {
  auto* label = new QLabel(Q(c.Caption()));
  label->setObjectName("RibbonPageHeading");
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  label->setContentsMargins(8, 4, 8, 4);
  // A label does not paint its own background by default; without this the window colour set below
  // would not show.
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
  label->setPalette(pal);
  if (c.Width() > 0) label->setMinimumWidth(c.Width());
  return label;
}

// The buttons of a menu's lower edge, right-aligned in one row.
QWidget* LowerEdge(const std::vector<RibbonControl*>& buttons) {
  auto* w = new QWidget;
  w->setObjectName("RibbonMenuLowerEdge");
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(4, 2, 4, 2);
  // The stretch comes before the buttons and takes the spare width, which pushes them to the
  // right.
  row->addStretch();
  for (RibbonControl* c : buttons) {
    auto* b = new QToolButton(w);
    b->setText(Q(c->Caption()));
    b->setIcon(IconOf(*c));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setToolTip(Q(c->ToolTip()));
    b->setEnabled(c->Enabled());
    QObject::connect(b, &QToolButton::clicked, c, [b, c] { RunFromMenu(b, *c); });
    row->addWidget(b);
  }
  return w;
}

void FillMenu(QMenu& menu, RibbonControls& controls, bool largeIcons) {
  menu.clear();
  // clear() removes the entries but not the submenus, which are children of this menu and would
  // pile up with each opening. Only direct children are needed, as each takes its own submenus
  // along. Deletion waits for the event loop, so none is destroyed while still handling an event.
  for (QMenu* sub : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) sub->deleteLater();
  const bool page = controls.ButtonStyle() == kRibbonStyleCaptionAndDescription;
  std::vector<RibbonControl*> lowerEdge;
  for (int i = 0; i < controls.Count(); ++i) {
    RibbonControl& c = *controls.At(i);
    // Skipped before the separator check, so a hidden control does not leave its group line
    // behind.
    if (!c.Visible()) continue;
    if (c.Type() == kRibbonLowerEdgeButton) {
      // Held back and added after the loop, so these buttons stand at the bottom wherever they are
      // in the list.
      lowerEdge.push_back(&c);
      continue;
    }
    // No line above the first entry: if the entries before a group's first control are all hidden,
    // the menu starts with that control.
    if (c.BeginGroup() && !menu.isEmpty()) menu.addSeparator();
    if (page && (c.Type() == kRibbonButton || c.Type() == kRibbonLabel)) {
      auto* action = new QWidgetAction(&menu);
      // The action takes ownership of the widget, which is therefore built without a parent, and
      // clear() removes both at the next filling.
      action->setDefaultWidget(c.Type() == kRibbonLabel ? PageHeading(c)
                                                        : new PageButton(c, nullptr));
      menu.addAction(action);
      continue;
    }
    switch (c.Type()) {
      case kRibbonLabel:
        menu.addSection(Q(c.Caption()));
        break;
      case kRibbonPopupBar:
      case kRibbonSplitPopup:
      case kRibbonPopup: {
        // The submenu is empty here and fills itself when it opens, with an update pass over its
        // own controls. Nested levels are thus built one at a time, as the user reaches them.
        QMenu* sub = CreateMenu(c.CommandBar(), &menu, largeIcons);
        sub->setTitle(Q(c.Caption()));
        sub->setIcon(IconOf(c));
        sub->setEnabled(c.Enabled());
        sub->menuAction()->setToolTip(Q(c.ToolTip()));
        menu.addMenu(sub);
        break;
      }
      case kRibbonComboBox:
      case kRibbonEdit:
      case kRibbonSlider:
      case kRibbonColorSelector:
      case kRibbonGallery: {
        auto* action = new QWidgetAction(&menu);
        // The same widgets as on the ribbon, with the same handlers. Without a parent, Common
        // leaves their visibility alone until the menu has taken them in.
        action->setDefaultWidget(CreateControlWidget(c, nullptr, Look::Small));
        menu.addAction(action);
        break;
      }
      default: {
        QAction* a = menu.addAction(IconOf(c), Q(c.Caption()));
        a->setToolTip(Q(c.ToolTip()));
        a->setStatusTip(Q(c.Description()));
        a->setEnabled(c.Enabled());
        // A check box always has its tick box; another entry is checkable only while checked. The
        // click's own toggle does not last, since the next opening builds the entry again from the
        // control.
        a->setCheckable(c.Checked() || c.Type() == kRibbonCheckBox);
        a->setChecked(c.Checked());
        a->setIconVisibleInMenu(true);
        QObject::connect(a, &QAction::triggered, &c, [&c] { c.Owner().Invoke(c); });
      }
    }
  }
  if (!lowerEdge.empty()) {
    menu.addSeparator();
    auto* action = new QWidgetAction(&menu);
    action->setDefaultWidget(LowerEdge(lowerEdge));
    menu.addAction(action);
  }
}

}  // namespace

// Breaks the caption at the space that makes the wider line narrowest; a caption without a space
// stays on one line. With all letters equally wide, "Save As Copy" measures 7 at either space, and
// the first wins a tie: "Save" over "As Copy".
QString TwoLineCaption(const QString& caption, const QFontMetrics& fm) {
  int best = -1;
  int bestWidth = 0;
  for (int i = caption.indexOf(' '); i >= 0; i = caption.indexOf(' ', i + 1)) {
    const int w =
        std::max(fm.horizontalAdvance(caption.left(i)), fm.horizontalAdvance(caption.mid(i + 1)));
    if (best < 0 || w < bestWidth) {
      best = i;
      bestWidth = w;
    }
  }
  if (best < 0) return caption;
  return caption.left(best) + '\n' + caption.mid(best + 1);
}

// Only the button kinds can be large, and only when the ribbon has a 32-pixel icon for the id; a
// check box stays small whatever icon it has.
bool IsLarge(const RibbonControl& c) {
  return (c.Type() == kRibbonButton || c.Type() == kRibbonPopup || c.Type() == kRibbonPopupBar ||
          c.Type() == kRibbonSplitPopup) &&
         !c.Owner().Icon(c.Id(), 32).isNull();
}

// The parent owns the result; with a null parent the caller must hand it on, as FillMenu does to
// its widget action. Kinds not listed, the drop-down and split buttons among them, become tool
// buttons.
QWidget* CreateControlWidget(RibbonControl& c, QWidget* parent, Look look) {
  switch (c.Type()) {
    case kRibbonComboBox:
      return MakeCombo(c, parent, look);
    case kRibbonEdit:
      return MakeEdit(c, parent);
    case kRibbonCheckBox:
      return MakeCheckBox(c, parent);
    case kRibbonGallery:
      return MakeGallery(c, parent);
    case kRibbonLabel:
      return MakeLabel(c, parent);
    case kRibbonSlider:
      return MakeSlider(c, parent);
    case kRibbonColorSelector:
      return MakeColorSelector(c, parent);
    default:
      return MakeButton(c, parent, look);
  }
}

// The menu keeps a reference to the controls, so the list must outlive it.
QMenu* CreateMenu(RibbonControls& controls, QWidget* parent, bool largeIcons) {
  auto* menu = new QMenu(parent);
  if (largeIcons) menu->setStyle(LargeIconMenuStyle());
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &controls, largeIcons] {
    // The update pass must come first: the owner sets captions, visibility and checks in it, and
    // FillMenu reads them only once per opening.
    controls.Owner().UpdateControls(controls);
    FillMenu(*menu, controls, largeIcons);
  });
  return menu;
}

}  // namespace vardo::ribbon_detail
