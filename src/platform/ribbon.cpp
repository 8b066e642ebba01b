/*
 * Builds a command ribbon from Qt widgets: a quick access row, a row of tabs and a body of
 * captioned groups. Control objects hold the state and emit Changed; adding one to a list calls
 * that list's callback, which creates the widget. Groups arrange their controls, and tabs place
 * the groups and fold them from the right when space runs out. A command passes through Invoke and
 * a value change through Notify; both emit a signal and request an update pass, which runs later
 * and emits Update for the controls on show. Tabs, tab bar and page stack share one index.
 */
#include "platform/ribbon.h"

#include <algorithm>
#include <limits>

#include <QBitmap>
#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "platform/ribbon_widgets.h"

namespace vardo {

using ribbon_detail::CreateControlWidget;
using ribbon_detail::CreateMenu;
using ribbon_detail::IsLarge;
using ribbon_detail::Look;

namespace {

// The list of types that RibbonControls::Add accepts. A new control type must be added here too,
// or Add returns null for it.
bool KnownType(int type) {
  switch (type) {
    case kRibbonButton:
    case kRibbonPopup:
    case kRibbonComboBox:
    case kRibbonEdit:
    case kRibbonCheckBox:
    case kRibbonGallery:
    case kRibbonPopupBar:
    case kRibbonSplitPopup:
    case kRibbonLabel:
    case kRibbonSlider:
    case kRibbonColorSelector:
    case kRibbonLowerEdgeButton:
      return true;
    default:
      return false;
  }
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Empty by default, in which case ShowPopup opens a real menu.
PopupBarHook& Hook() {
  static PopupBarHook hook;
  return hook;
}

// Calls f for every control of the list and of the menus and pop-up bars below it.
void Walk(const RibbonControls& cs, const std::function<void(RibbonControl&)>& f) {
  for (int i = 0; i < cs.Count(); ++i) {
    RibbonControl& c = *cs.At(i);
    f(c);
    // HasCommandBar() is asked first because CommandBar() creates a missing bar and emits Changed,
    // which a mere visit must not do. A control is visited before those below it.
    if (c.HasCommandBar()) Walk(c.CommandBar(), f);
  }
}

// Calls a function on the events of one kind that reach the widget it watches.
class EventHook : public QObject {
 public:
  // The watched widget is the parent, so the hook is deleted with it and needs no other owner.
  EventHook(QObject* watched, QEvent::Type type, std::function<void()> f)
      : QObject(watched), type_(type), f_(std::move(f)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == type_) f_();
    // False lets the event go on to the widget; the function runs before the widget handles it.
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> f_;
};

// The body of a tab: the groups are placed by hand, so it follows its own size.
class TabPage : public QWidget {
 public:
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (onResize) onResize();
  }
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    // Arrange folds nothing while the page is hidden, so the groups must be placed again as soon
    // as it is shown, even at an unchanged size.
    if (onResize) onResize();
  }
};

// Qt style sheets write the :: of a C++ name as --, so the first rule matches vardo::Ribbon. The
// names after # are the object names set in the constructors and in Relayout; a rename on one side
// only silently loses the style. popupMode 2 is InstantPopup, and its wider right padding leaves
// room for the menu arrow.
const char* kStyleSheet = R"(
vardo--Ribbon { background: #f5f6f7; }
QWidget#RibbonTabRow { background: #f5f6f7; }
QToolButton#RibbonSystemButton { background: #2b579a; color: white; border: none;
  padding: 3px 14px; font-weight: bold; }
QToolButton#RibbonSystemButton::menu-indicator { image: none; }
QTabBar::tab { background: transparent; border: 1px solid transparent; padding: 3px 12px;
  margin-right: 1px; color: #333333; }
QTabBar::tab:selected { background: #ffffff; border: 1px solid #d0d3d8; border-bottom: none; }
QTabBar::tab:hover:!selected { background: #e6e9ee; }
QStackedWidget#RibbonBody { background: #ffffff; border-top: 1px solid #d0d3d8;
  border-bottom: 1px solid #d0d3d8; }
QFrame#RibbonGroup { background: #ffffff; border: none; border-right: 1px solid #e1e3e6; }
QLabel#RibbonGroupCaption { color: #666666; }
QFrame#RibbonSeparator { background: #e1e3e6; border: none; }
QToolButton { border: 1px solid transparent; border-radius: 2px; padding: 1px 1px; }
QToolButton[popupMode="2"] { padding-right: 10px; }
QToolButton:hover { background: #e5f1fb; border-color: #cce4f7; }
QToolButton:checked, QToolButton:pressed { background: #cce4f7; border-color: #99c9ef; }
QToolButton:disabled { color: #a0a0a0; }
QComboBox, QLineEdit { border: 1px solid #c8cbd0; background: #ffffff; padding: 1px 3px; }
QComboBox QAbstractItemView { background: #ffffff; color: #000000;
  selection-background-color: #cce4f7; selection-color: #000000; }
QToolButton#RibbonGalleryDrop::menu-indicator { image: none; }
QListWidget#RibbonGallery { border: 1px solid #d0d3d8; background: #ffffff; }
)";

}  // namespace

// ---------------------------------------------------------------------------- RibbonControls

RibbonControls::~RibbonControls() = default;

// Returns null for an unknown type. The list owns the control through a unique_ptr, so the
// returned pointer stays valid while the list grows, until Clear or the list's end.
RibbonControl* RibbonControls::Add(int type, int id, const std::string& caption) {
  if (!KnownType(type)) return nullptr;
  controls_.push_back(std::make_unique<RibbonControl>(ribbon_, type, id));
  RibbonControl* c = controls_.back().get();
  // The caption is set before the callback runs, so the widget made there can already read it.
  c->SetCaption(caption);
  if (onAdd_) onAdd_(*c);
  return c;
}

RibbonControl* RibbonControls::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return controls_[static_cast<size_t>(index)].get();
}

// Ends the life of each control in the list, so pointers from Add or At must not be used
// afterwards. The add callback stays set.
void RibbonControls::Clear() { controls_.clear(); }

// ----------------------------------------------------------------------------- RibbonControl

RibbonControl::RibbonControl(Ribbon& ribbon, int type, int id)
    : ribbon_(ribbon), type_(type), id_(id) {}

RibbonControl::~RibbonControl() = default;

template <class T>
void RibbonControl::Set(T& field, const T& value) {
  // Update handlers may write the same values on each pass; stopping here keeps an unchanged value
  // from emitting Changed and redoing work in the widgets.
  if (field == value) return;
  field = value;
  emit Changed();
}

void RibbonControl::SetId(int id) { Set(id_, id); }
void RibbonControl::SetCaption(const std::string& s) { Set(caption_, s); }
void RibbonControl::SetToolTip(const std::string& s) { Set(toolTip_, s); }
void RibbonControl::SetDescription(const std::string& s) { Set(description_, s); }
void RibbonControl::SetText(const std::string& s) { Set(text_, s); }
void RibbonControl::SetBeginGroup(bool b) { Set(beginGroup_, b); }
void RibbonControl::SetVisible(bool b) { Set(visible_, b); }
void RibbonControl::SetEnabled(bool b) { Set(enabled_, b); }
void RibbonControl::SetChecked(bool b) { Set(checked_, b); }
void RibbonControl::SetEditable(bool b) { Set(editable_, b); }
void RibbonControl::SetWidth(int px) { Set(width_, px); }
void RibbonControl::SetListWidth(int px) { Set(listWidth_, px); }
void RibbonControl::SetHeight(int px) { Set(height_, px); }
void RibbonControl::SetSpinButtons(bool b) { Set(spin_, b); }

void RibbonControl::SetRange(int minimo, int massimo) {
  minimo_ = minimo;
  // The upper bound is never below the lower one, as std::clamp requires. SetRange(10, 5) gives
  // the range 10 to 10 and moves the position to 10.
  massimo_ = std::max(minimo, massimo);
  posizione_ = std::clamp(posizione_, minimo_, massimo_);
  emit Changed();
}

// The value is clamped before it is compared: with range 0 to 100 and position 100, asking for 150
// changes nothing and emits nothing.
void RibbonControl::SetPosition(int p) { Set(posizione_, std::clamp(p, minimo_, massimo_)); }

void RibbonControl::SetColor(uint32_t rgb) { Set(colore_, rgb); }

void RibbonControl::AddItem(const std::string& s) {
  items_.push_back(s);
  emit Changed();
}

void RibbonControl::ResetContent() {
  if (items_.empty() && listIndex_ == 0) return;
  items_.clear();
  listIndex_ = 0;
  // An editable field keeps what was typed when its list is emptied; otherwise the text came with
  // the list and goes with it.
  if (!editable_) text_.clear();
  emit Changed();
}

// List positions count from 1, and 0 stands for no selection; an index outside the list gives an
// empty string.
std::string RibbonControl::List(int index) const {
  if (index < 1 || index > ListCount()) return {};
  return items_[static_cast<size_t>(index - 1)];
}

void RibbonControl::SetListIndex(int index) {
  if (index < 0 || index > ListCount()) index = 0;
  // The text is compared as well, because in an editable field it may differ from the selected
  // item. With item 2 selected and other text typed over it, SetListIndex(2) puts the item's text
  // back.
  if (index == listIndex_ && (index == 0 || text_ == List(index))) return;
  listIndex_ = index;
  if (index > 0)
    text_ = List(index);
  else if (!editable_)
    text_.clear();
  emit Changed();
}

// Unlike the plain setters this emits Changed even for the same pointer, so it can also be used to
// refresh.
void RibbonControl::SetGalleryItems(std::shared_ptr<RibbonGalleryItems> items) {
  gallery_ = std::move(items);
  emit Changed();
}

void RibbonControl::SetSelectedItem(int id) { Set(selectedItem_, id); }

// The bar is made on first request, so merely calling this turns the control into one that has a
// bar. Test HasCommandBar() where that is not wanted.
RibbonControls& RibbonControl::CommandBar() {
  if (!bar_) {
    bar_ = std::make_unique<RibbonControls>(ribbon_);
    emit Changed();
  }
  return *bar_;
}

// ------------------------------------------------------------------------ RibbonGalleryItems

void RibbonGalleryItems::SetItemSize(int width, int height) {
  // Picture multiplies and cuts by these sizes, so neither may drop below 1.
  itemWidth_ = std::max(1, width);
  itemHeight_ = std::max(1, height);
  emit Changed();
}

void RibbonGalleryItems::AddItem(int id, const std::string& caption) {
  items_.emplace_back(id, caption);
  emit Changed();
}

int RibbonGalleryItems::ItemId(int index) const {
  // 0 is the answer for an index outside the items, so an item whose own id is 0 cannot be told
  // apart from none.
  if (index < 0 || index >= Count()) return 0;
  return items_[static_cast<size_t>(index)].first;
}

std::string RibbonGalleryItems::ItemCaption(int index) const {
  if (index < 0 || index >= Count()) return {};
  return items_[static_cast<size_t>(index)].second;
}

void RibbonGalleryItems::SetPictures(const QPixmap& strip, const QColor& transparent) {
  strip_ = strip;
  // MaskInColor makes the pixels of the given colour transparent. A null strip has nothing to mask
  // and is stored as it is.
  if (!strip_.isNull()) strip_.setMask(strip_.createMaskFromColor(transparent, Qt::MaskInColor));
  emit Changed();
}

QPixmap RibbonGalleryItems::Picture(int index) const {
  const int x = index * itemWidth_;
  // The strip holds the pictures side by side, and only whole ones count. With items 16 wide and a
  // strip of 64, index 3 starts at 48 and just fits, while index 4 gives a null pixmap.
  if (strip_.isNull() || index < 0 || x + itemWidth_ > strip_.width()) return {};
  return strip_.copy(x, 0, itemWidth_, std::min(itemHeight_, strip_.height()));
}

// ------------------------------------------------------------------------------ RibbonGroup

RibbonGroup::RibbonGroup(RibbonTab& tab, int id, const std::string& caption)
    : tab_(tab), id_(id), caption_(caption), controls_(tab.Owner()) {
  // The option control is kept outside controls_, so the searches, RefreshAll and the update pass
  // do not visit it.
  option_ = std::make_unique<RibbonControl>(tab.Owner(), kRibbonButton, id);

  auto* frame = new QFrame(tab.Page());
  frame->setObjectName("RibbonGroup");
  frame->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  auto* box = new QVBoxLayout(frame);
  box->setContentsMargins(2, 2, 2, 1);
  box->setSpacing(0);
  area_ = new QWidget(frame);
  box->addWidget(area_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(0);
  auto* label = new QLabel(Q(caption), frame);
  label->setObjectName("RibbonGroupCaption");
  label->setAlignment(Qt::AlignCenter);
  bottom->addWidget(label, 1);
  auto* launcher = new QToolButton(frame);
  launcher->setObjectName("RibbonOptionButton");
  launcher->setArrowType(Qt::DownArrow);
  launcher->setFixedSize(14, 14);
  launcher->setAutoRaise(true);
  launcher->hide();
  // option_ is the context object, so the connection ends with the control even if the button
  // lives longer.
  QObject::connect(launcher, &QToolButton::clicked, option_.get(),
                   [this] { tab_.Owner().Invoke(*option_); });
  QObject::connect(option_.get(), &RibbonControl::Changed, launcher, [this, launcher] {
    launcher->setToolTip(Q(option_->ToolTip()));
    launcher->setStatusTip(Q(option_->Description()));
  });
  bottom->addWidget(launcher, 0, Qt::AlignRight | Qt::AlignBottom);
  box->addLayout(bottom);
  frame_ = frame;
  captionLabel_ = label;
  optionWidget_ = launcher;

  auto* folded = new QToolButton(tab.Page());
  folded->setObjectName("RibbonCollapsedGroup");
  folded->setAutoRaise(true);
  folded->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  folded->setIconSize(QSize(32, 32));
  folded->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  folded->hide();
  collapsedButton_ = folded;
  // A window of its own on screen, but still a child of the page, which therefore deletes it and
  // passes the style sheet down to it.
  auto* popup = new QFrame(tab.Page(), Qt::Popup);
  popup->setObjectName("RibbonGroupPopup");
  auto* popupBox = new QVBoxLayout(popup);
  popupBox->setContentsMargins(1, 1, 1, 1);
  popup_ = popup;
  QObject::connect(folded, &QToolButton::clicked, popup, [this, folded, popup] {
    // The size is worked out at each opening, since the controls inside may have changed since the
    // last one.
    popup->adjustSize();
    popup->move(folded->mapToGlobal(QPoint(0, folded->height())));
    popup->show();
  });
  // A command run from the pop-up closes it, as a menu would.
  QObject::connect(&tab.Owner(), &Ribbon::Execute, popup, [popup] { popup->hide(); });
  // A change of what the group holds may change its width, and so what fits in the tab.
  new EventHook(frame, QEvent::LayoutRequest, [this] { tab_.RequestArrange(); });

  // From here on each control added to the group gets its widget and its slot through Added.
  controls_.SetOnAdd([this](RibbonControl& c) { Added(c); });
  Relayout();
  RefreshCollapsedButton();
}

RibbonGroup::~RibbonGroup() = default;

void RibbonGroup::SetCollapsed(bool b) {
  // Arrange calls this for its groups on each pass, so an unchanged state must leave the frame's
  // parent alone.
  if (b == collapsed_) return;
  collapsed_ = b;
  if (b) {
    // The same frame moves between page and pop-up, so the controls have one set of widgets
    // whichever way the group is shown.
    popup_->layout()->addWidget(frame_);
  } else {
    popup_->hide();
    popup_->layout()->removeWidget(frame_);
    frame_->setParent(tab_.Page());
  }
  // Changing the parent hides a widget, so it has to be shown again. Inside a closed pop-up this
  // takes effect when the pop-up opens.
  frame_->setVisible(visible_);
  collapsedButton_->setVisible(b && visible_);
}

std::vector<QWidget*> RibbonGroup::ControlWidgets() const {
  std::vector<QWidget*> ws;
  for (const Slot& s : slots_) ws.push_back(s.widget);
  return ws;
}

// The folded group shows the group's own icon, or else that of its first control with one.
void RibbonGroup::RefreshCollapsedButton() {
  auto* b = static_cast<QToolButton*>(collapsedButton_);
  Ribbon& r = tab_.Owner();
  QPixmap icon = r.Icon(id_, 32);
  for (size_t i = 0; icon.isNull() && i < slots_.size(); ++i)
    icon = r.Icon(slots_[i].control->Id(), 32);
  // A small icon is used only after no control has offered one of 32 pixels.
  for (size_t i = 0; icon.isNull() && i < slots_.size(); ++i)
    icon = r.Icon(slots_[i].control->Id(), 16);
  b->setIcon(QIcon(icon));
  b->setText(ribbon_detail::TwoLineCaption(Q(caption_), b->fontMetrics()) +
             QStringLiteral(" \u25BE"));
  b->setToolTip(Q(caption_));
}

void RibbonGroup::SetCaption(const std::string& s) {
  caption_ = s;
  static_cast<QLabel*>(captionLabel_)->setText(Q(s));
  RefreshCollapsedButton();
  // The groups are placed by hand, so a caption that changes the width moves nothing until Arrange
  // runs.
  tab_.RequestArrange();
}

void RibbonGroup::SetVisible(bool b) {
  visible_ = b;
  frame_->setHidden(!b);
  // A folded group is represented by its button, an unfolded one by its frame; a hidden group
  // shows neither.
  collapsedButton_->setVisible(b && collapsed_);
  tab_.RequestArrange();
}

void RibbonGroup::SetControlsGrouping(bool b) {
  grouping_ = b;
  Relayout();
}

void RibbonGroup::SetControlsCentering(bool b) {
  centering_ = b;
  Relayout();
}

void RibbonGroup::ShowOptionButton(bool b) {
  optionShown_ = b;
  optionWidget_->setVisible(b);
}

void RibbonGroup::Added(RibbonControl& c) {
  QWidget* w = CreateControlWidget(c, area_, Look::Auto);
  // The slot remembers the three properties that affect the layout, as they were last laid out,
  // for Refresh to compare.
  slots_.push_back({&c, w, c.Visible(), c.BeginGroup(), IsLarge(c)});
  QObject::connect(&c, &RibbonControl::Changed, frame_, [this] { Refresh(); });
  Relayout();
  RefreshCollapsedButton();
}

// Called on each Changed of a control in the group, but lays out again only when visibility,
// begin-group flag or large size differs from the slot. One Relayout brings all the slots up to
// date, so the first difference ends the loop.
void RibbonGroup::Refresh() {
  for (const Slot& s : slots_) {
    if (s.visible != s.control->Visible() || s.beginGroup != s.control->BeginGroup() ||
        s.large != IsLarge(*s.control)) {
      Relayout();
      return;
    }
  }
}

// The kit's automatic style: a large control takes a column of its own; small ones stack three
// to a column; a begin-group flag starts a new column behind a separator line.
void RibbonGroup::Relayout() {
  // A widget accepts a new layout only once the old one is gone. Deleting the layout leaves the
  // control widgets alive, as they belong to area_; the separators are made afresh each time and
  // are deleted here.
  delete area_->layout();
  for (QWidget* s : separators_) delete s;
  separators_.clear();

  auto* row = new QHBoxLayout(area_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  QVBoxLayout* column = nullptr;
  int inColumn = 0;
  bool any = false;
  auto closeColumn = [&] {
    // The stretch at the end pushes a short column to the top; with centering, the one added at
    // its start balances it.
    if (column) column->addStretch();
    column = nullptr;
  };
  const Qt::Alignment vertical = centering_ ? Qt::AlignVCenter : Qt::AlignTop;
  for (Slot& s : slots_) {
    s.visible = s.control->Visible();
    s.beginGroup = s.control->BeginGroup();
    s.large = IsLarge(*s.control);
    s.widget->setVisible(s.visible);
    // A hidden control is skipped before its begin-group flag is looked at, so the separator
    // disappears with it.
    if (!s.visible) continue;
    // No line is drawn before the first visible control, even when it starts a group.
    if (s.beginGroup && any) {
      closeColumn();
      auto* line = new QFrame(area_);
      line->setObjectName("RibbonSeparator");
      line->setFixedWidth(1);
      separators_.push_back(line);
      row->addWidget(line);
    }
    any = true;
    // With grouping on, each control is placed directly in the row, and the column rules below do
    // not apply.
    if (grouping_) {
      row->addWidget(s.widget, 0, vertical);
    } else if (s.control->Type() == kRibbonComboBox) {
      // A combo shows its caption above the field: a column of its own.
      closeColumn();
      auto* own = new QVBoxLayout;
      own->addStretch();
      own->addWidget(s.widget, 0, Qt::AlignLeft);
      own->addStretch();
      row->addLayout(own);
    } else if (s.large) {
      closeColumn();
      row->addWidget(s.widget);
    } else {
      // Seven small controls in a row fill columns of 3, 3 and 1. A large control, a combo or a
      // separator closes the column early, and the next small control opens a new one.
      if (!column || inColumn == 3) {
        closeColumn();
        column = new QVBoxLayout;
        column->setSpacing(1);
        if (centering_) column->addStretch();
        row->addLayout(column);
        inColumn = 0;
      }
      column->addWidget(s.widget, 0, Qt::AlignLeft);
      ++inColumn;
    }
  }
  closeColumn();
}

// -------------------------------------------------------------------------------- RibbonTab

RibbonTab::RibbonTab(Ribbon& ribbon, const std::string& caption)
    : ribbon_(ribbon), caption_(caption) {
  auto* page = new TabPage;
  page->onResize = [this] { Arrange(); };
  page_ = page;
}

RibbonTab::~RibbonTab() = default;

void RibbonTab::RequestArrange() {
  // Several requests in one turn of the event loop end in a single Arrange. page_ is the timer's
  // context, so nothing fires once the page is gone.
  if (arrangePending_) return;
  arrangePending_ = true;
  QTimer::singleShot(0, page_, [this] { Arrange(); });
}

// Works out how many groups must fold and then places the visible ones from left to right. Widths
// come from size hints, which do not depend on whether a group is folded now, so the result does
// not swing with the previous state.
void RibbonTab::Arrange() {
  arrangePending_ = false;
  constexpr int kMargin = 2;
  const int height = std::max(0, page_->height() - 2 * kMargin);
  std::vector<RibbonGroup*> shown;
  for (const auto& g : groups_)
    if (g->Visible()) shown.push_back(g.get());
  auto fullWidth = [](RibbonGroup* g) { return g->Widget()->sizeHint().width(); };
  auto foldedWidth = [](RibbonGroup* g) { return g->CollapsedButton()->sizeHint().width(); };
  // Until the page is on screen its width means nothing: nothing folds.
  const int room =
      page_->isVisible() ? page_->width() - 2 * kMargin : std::numeric_limits<int>::max();
  int total = 0;
  for (RibbonGroup* g : shown) total += fullWidth(g);
  size_t folded = 0;
  // Folds from the last group back until the rest fits. Take groups of 200, 150 and 100 with
  // folded widths of 50 on a page 404 wide: room is 400 and total 450; folding the third gives
  // 400, which fits. The groups then start at x = 2, 202 and 352.
  for (size_t i = shown.size(); i > 0 && total > room; --i) {
    RibbonGroup* g = shown[i - 1];
    total += foldedWidth(g) - fullWidth(g);
    ++folded;
  }
  int x = kMargin;
  for (size_t i = 0; i < shown.size(); ++i) {
    RibbonGroup* g = shown[i];
    const bool fold = i >= shown.size() - folded;
    g->SetCollapsed(fold);
    QWidget* w = fold ? g->CollapsedButton() : g->Widget();
    const int width = fold ? foldedWidth(g) : fullWidth(g);
    w->setGeometry(x, kMargin, width, height);
    x += width;
  }
  // A hidden group is unfolded so that its frame returns to the page from the pop-up; the frame
  // itself stays hidden.
  for (const auto& g : groups_)
    if (!g->Visible()) g->SetCollapsed(false);
}

void RibbonTab::SetCaption(const std::string& s) {
  caption_ = s;
  // The tab's place in tabs_ is also its index in the tab bar, which InsertTab keeps true.
  ribbon_.tabBar_->setTabText(ribbon_.IndexOf(this), Q(s));
}

void RibbonTab::SetVisible(bool b) {
  visible_ = b;
  ribbon_.tabBar_->setTabVisible(ribbon_.IndexOf(this), b);
}

bool RibbonTab::Selected() const {
  return ribbon_.tabBar_->currentIndex() == ribbon_.IndexOf(this);
}

void RibbonTab::SetSelected(bool b) {
  // False is ignored: a tab loses the selection only when another one is selected.
  if (b) ribbon_.tabBar_->setCurrentIndex(ribbon_.IndexOf(this));
}

RibbonGroup* RibbonTab::AddGroup(const std::string& caption, int id) {
  groups_.push_back(std::make_unique<RibbonGroup>(*this, id, caption));
  // The page has no layout for its groups, so a new one gets its place only from Arrange.
  RequestArrange();
  return groups_.back().get();
}

RibbonGroup* RibbonTab::Group(int index) const {
  if (index < 0 || index >= GroupCount()) return nullptr;
  return groups_[static_cast<size_t>(index)].get();
}

RibbonGroup* RibbonTab::FindGroup(int id) const {
  for (const auto& g : groups_)
    if (g->Id() == id) return g.get();
  return nullptr;
}

// ----------------------------------------------------------------------------------- Ribbon

Ribbon::Ribbon(QWidget* parent)
    : QWidget(parent),
      system_(std::make_unique<RibbonControl>(*this, kRibbonPopup, 0)),
      quick_(*this),
      tabRow_(*this) {
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(kStyleSheet);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);

  auto* quickBar = new QWidget(this);
  quickBar->setObjectName("RibbonQuickAccess");
  quickLayout_ = new QHBoxLayout(quickBar);
  quickLayout_->setContentsMargins(4, 1, 4, 1);
  quickLayout_->setSpacing(1);
  // The stretch stays last and keeps the controls to the left.
  quickLayout_->addStretch();
  box->addWidget(quickBar);
  quick_.SetOnAdd([this, quickBar](RibbonControl& c) {
    // Inserts just before the final stretch: with two controls in place the count is 3, and the
    // new one goes in at 2.
    quickLayout_->insertWidget(quickLayout_->count() - 1,
                               CreateControlWidget(c, quickBar, Look::QuickAccess));
  });

  auto* tabRow = new QWidget(this);
  tabRow->setObjectName("RibbonTabRow");
  tabRow->setAttribute(Qt::WA_StyledBackground);
  auto* rowLayout = new QHBoxLayout(tabRow);
  rowLayout->setContentsMargins(0, 0, 4, 0);
  rowLayout->setSpacing(4);
  auto* sys = new QToolButton(tabRow);
  sys->setObjectName("RibbonSystemButton");
  sys->setPopupMode(QToolButton::InstantPopup);
  // Asking for the bar here creates it, so the system menu exists before any command is added to
  // it.
  sys->setMenu(CreateMenu(system_->CommandBar(), sys, true));
  QObject::connect(system_.get(), &RibbonControl::Changed, sys,
                   [this, sys] { sys->setText(Q(system_->Caption())); });
  rowLayout->addWidget(sys);
  tabBar_ = new QTabBar(tabRow);
  tabBar_->setDrawBase(false);
  tabBar_->setExpanding(false);
  rowLayout->addWidget(tabBar_);
  rowLayout->addStretch();
  tabRowLayout_ = new QHBoxLayout;
  tabRowLayout_->setSpacing(2);
  rowLayout->addLayout(tabRowLayout_);
  box->addWidget(tabRow);
  tabRow_.SetOnAdd([this, tabRow](RibbonControl& c) {
    tabRowLayout_->addWidget(CreateControlWidget(c, tabRow, Look::Small));
  });

  stack_ = new QStackedWidget(this);
  stack_->setObjectName("RibbonBody");
  // A large button with a two-line caption, and the group caption below it.
  stack_->setFixedHeight(32 + 3 * fontMetrics().height() + 30);
  box->addWidget(stack_);

  // The tab bar leads and the stack follows. An update is requested because the pass covers only
  // the selected tab, so the controls of a newly chosen one may be out of date.
  QObject::connect(tabBar_, &QTabBar::currentChanged, this, [this](int i) {
    if (i >= 0 && i < stack_->count()) stack_->setCurrentIndex(i);
    if (i >= 0) emit TabSelected(i);
    RequestUpdate();
  });
}

Ribbon::~Ribbon() {
  // The control objects go first, so no widget signal reaches a control being destroyed.
  tabs_.clear();
  quick_.Clear();
  tabRow_.Clear();
  system_.reset();
}

void Ribbon::SetIconProvider(IconProvider provider) {
  // Both steps after this are needed: the old provider's pictures leave the cache, and Changed
  // then tells the controls to take new ones.
  icons_ = std::move(provider);
  iconCache_.clear();
  RefreshAll();
}

QPixmap Ribbon::Icon(int id, int size) const {
  if (!icons_) return {};
  const auto key = std::make_pair(id, size);
  auto it = iconCache_.find(key);
  // An empty answer is cached too, so the provider is asked once for each id and size, and an icon
  // it gains later is not seen until SetIconProvider is called again.
  if (it == iconCache_.end()) it = iconCache_.emplace(key, icons_(id, size)).first;
  return it->second;
}

void Ribbon::SetMinimized(bool b) {
  minimized_ = b;
  // Hides only the body; the rows above it stay usable.
  stack_->setVisible(!b);
}

void Ribbon::RefreshAll() {
  ForEachControl([](RibbonControl& c) { emit c.Changed(); });
}

RibbonControl* Ribbon::AddTabRowControl(int type, int id, const std::string& caption) {
  return tabRow_.Add(type, id, caption);
}

RibbonTab* Ribbon::InsertTab(int position, const std::string& caption) {
  // Positions count from 1 and are clamped. With three tabs, 0 and 1 both insert at the front, and
  // 10 appends at index 3.
  const int index = std::clamp(position - 1, 0, TabCount());
  auto tab = std::make_unique<RibbonTab>(*this, caption);
  RibbonTab* t = tab.get();
  tabs_.insert(tabs_.begin() + index, std::move(tab));
  // The tab and its page go in before the tab bar entry, because inserting the first entry emits
  // currentChanged at once, and its handler expects the page to be there.
  stack_->insertWidget(index, t->Page());
  tabBar_->insertTab(index, Q(caption));
  // An insertion can move the current index in the bar and in the stack in different ways, so the
  // stack is aligned again.
  stack_->setCurrentIndex(tabBar_->currentIndex());
  return t;
}

RibbonTab* Ribbon::Tab(int index) const {
  if (index < 0 || index >= TabCount()) return nullptr;
  return tabs_[static_cast<size_t>(index)].get();
}

// Null when there are no tabs, since the current index is then -1.
RibbonTab* Ribbon::SelectedTab() const { return Tab(tabBar_->currentIndex()); }

int Ribbon::IndexOf(const RibbonTab* tab) const {
  for (int i = 0; i < TabCount(); ++i)
    if (tabs_[static_cast<size_t>(i)].get() == tab) return i;
  return -1;
}

RibbonTab* Ribbon::FindTab(int id) const {
  for (const auto& t : tabs_)
    if (t->Id() == id) return t.get();
  return nullptr;
}

RibbonGroup* Ribbon::FindGroup(int id) const {
  const auto all = FindGroups(id);
  return all.empty() ? nullptr : all.front();
}

std::vector<RibbonGroup*> Ribbon::FindGroups(int id) const {
  std::vector<RibbonGroup*> found;
  for (const auto& t : tabs_)
    for (int g = 0; g < t->GroupCount(); ++g)
      if (t->Group(g)->Id() == id) found.push_back(t->Group(g));
  return found;
}

// The order is system menu, quick access, tab row, then the tabs with their groups, each with its
// nested menus. FindControl returns the first match in this order.
void Ribbon::ForEachControl(const std::function<void(RibbonControl&)>& f) const {
  Walk(system_->CommandBar(), f);
  Walk(quick_, f);
  Walk(tabRow_, f);
  for (const auto& t : tabs_)
    for (int g = 0; g < t->GroupCount(); ++g) Walk(t->Group(g)->Controls(), f);
}

RibbonControl* Ribbon::FindControl(int type, int id) const {
  // Mind the argument order: this function takes type then id, FindControls takes id then type. As
  // both are int, the compiler does not catch a swap.
  const auto all = FindControls(id, type);
  return all.empty() ? nullptr : all.front();
}

std::vector<RibbonControl*> Ribbon::FindControls(int id, int type) const {
  std::vector<RibbonControl*> found;
  ForEachControl([&](RibbonControl& c) {
    // Type 0 matches any type.
    if (c.Id() == id && (type == 0 || c.Type() == type)) found.push_back(&c);
  });
  return found;
}

void Ribbon::Invoke(RibbonControl& control) {
  emit Execute(control);
  // Directly connected handlers have finished by now, so the pass that follows sees the state the
  // command left.
  RequestUpdate();
}

bool Ribbon::Notify(RibbonControl& control, int notification, int value) {
  // Starts false, so the caller gets true only when a handler has set it.
  bool handled = false;
  emit ControlChanged(control, notification, value, handled);
  RequestUpdate();
  return handled;
}

void Ribbon::RequestUpdate() {
  if (updatePending_) return;
  updatePending_ = true;
  QTimer::singleShot(0, this, [this] {
    // A pass run directly in the meantime has cleared the flag, and the timer then has nothing
    // left to do.
    if (updatePending_) UpdatePass();
  });
}

void Ribbon::UpdateControls(RibbonControls& controls) {
  // Covers the list's own entries, not the menus below them.
  for (int i = 0; i < controls.Count(); ++i) emit Update(*controls.At(i));
}

void Ribbon::UpdatePass() {
  // Cleared before the signals go out, so a handler that asks for another update gets one instead
  // of being ignored.
  updatePending_ = false;
  UpdateControls(quick_);
  UpdateControls(tabRow_);
  RibbonTab* t = SelectedTab();
  // Only the selected tab is updated, which keeps the pass short; the others wait until they are
  // selected.
  if (!t || !t->Visible()) return;
  for (int g = 0; g < t->GroupCount(); ++g)
    if (t->Group(g)->Visible()) UpdateControls(t->Group(g)->Controls());
}

// --------------------------------------------------------------------------- RibbonPopupBar

void SetPopupBarHook(PopupBarHook hook) { Hook() = std::move(hook); }

// Shows the bar at a screen position, waits for the choice and returns the id of the command run,
// or 0 for none. A hook, when set, replaces the menu and chooses from a list of entries.
int RibbonPopupBar::ShowPopup(const QPoint& globalPos) {
  int chosen = 0;
  if (Hook()) {
    // The entries are copies, so the states must be brought up to date before they are taken.
    ribbon_.UpdateControls(controls_);
    std::vector<PopupBarEntry> entries;
    for (int i = 0; i < controls_.Count(); ++i) {
      const RibbonControl& c = *controls_.At(i);
      entries.push_back(
          {c.Id(), c.Type(), c.Caption(), c.BeginGroup(), c.Visible(), c.Enabled(), c.Checked()});
    }
    chosen = Hook()(entries);
    // Only what a person could click: a shown, enabled entry.
    for (int i = 0; chosen != 0 && i < controls_.Count(); ++i) {
      RibbonControl& c = *controls_.At(i);
      // Choosing a disabled or hidden entry returns 0 and runs nothing. If ids repeat, the first
      // usable entry is the one invoked.
      if (c.Id() == chosen && c.Visible() && c.Enabled()) {
        ribbon_.Invoke(c);
        return chosen;
      }
    }
    return 0;
  }
  // The menu runs the update pass itself when it is about to show.
  QMenu* menu = CreateMenu(controls_, &ribbon_, false);
  RibbonControl* picked = nullptr;
  // The choice is learned from Execute, so a command in a submenu counts too. The lambda refers to
  // a local variable, so the connection must not outlive this call; deleting the menu, its context
  // object, ends it.
  QObject::connect(&ribbon_, &Ribbon::Execute, menu, [&picked](RibbonControl& c) { picked = &c; });
  menu->exec(globalPos);
  if (picked) chosen = picked->Id();
  delete menu;
  return chosen;
}

// ------------------------------------------------------------------------ AggiungiComandoLingua

RibbonControl* AggiungiComandoLingua(RibbonControls& controlli, int32_t tipo, int32_t id,
                                     bool iniziaGruppo, const std::string& caption,
                                     int32_t idRiserva, const TestoPerId& testo) {
  // The widget already exists when Add returns, so the changes below reach it through Changed.
  RibbonControl* c = controlli.Add(tipo, id, caption);
  if (!c) return nullptr;
  c->SetId(id);
  c->SetBeginGroup(iniziaGruppo);
  if (id > 0) {
    // The looked-up text replaces the caption passed in, even when it is empty, as it is with no
    // testo function.
    const std::string t = testo ? testo(id) : std::string();
    c->SetCaption(t);
    c->SetToolTip(t);
    c->SetDescription(t);
  } else {
    // Without a text id the control takes the reserve id and the given caption. With id 0,
    // idRiserva 500 and caption "Zoom", it is found under 500, reads "Zoom" and has no tooltip.
    c->SetId(idRiserva);
    c->SetCaption(caption);
    c->SetToolTip("");
  }
  return c;
}

RibbonControl* AggiungiComandoLingua(RibbonGroup& gruppo, int32_t tipo, int32_t id,
                                     bool iniziaGruppo, const std::string& caption,
                                     int32_t idRiserva, const TestoPerId& testo) {
  // Going through the group's own list makes its add callback create the widget and lay the group
  // out again.
  return AggiungiComandoLingua(gruppo.Controls(), tipo, id, iniziaGruppo, caption, idRiserva,
                               testo);
}

}  // namespace vardo
