#pragma once
// Our command ribbon, built from plain Qt widgets. It gives no meaning to an id: controls carry
// ids and raise events, the owner decides what they do and what state they show.
// A control is an object apart from its widget: the update pass writes the object and the widget
// follows, so the states can be read (and tested) without looking at pixels.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QPixmap>
#include <QWidget>

class QColor;
class QHBoxLayout;
class QPainter;
class QPoint;
class QRect;
class QStackedWidget;
class QTabBar;

namespace vardo {

class Ribbon;
class RibbonControl;
class RibbonGalleryItems;
class RibbonGroup;
class RibbonTab;

// Control kinds, with the numbers the command tables use.
enum RibbonControlType : int {
  kRibbonButton = 1,
  kRibbonPopup = 3,  // drop-down button: opens the menu of its command bar
  kRibbonComboBox = 5,
  kRibbonEdit = 6,
  kRibbonCheckBox = 9,
  kRibbonGallery = 10,
  kRibbonPopupBar = 2,    // opens its pop-up bar, like kRibbonPopup
  kRibbonSplitPopup = 4,  // the button runs its command, the arrow opens the pop-up
  kRibbonLabel = 8,
  kRibbonSlider = 11,           // a horizontal slider between Minimum() and Maximum()
  kRibbonColorSelector = 12,    // a grid of colours; the pick becomes Color()
  kRibbonLowerEdgeButton = 13,  // a button on a menu's lower edge, right-aligned under the entries
};

// Button styles of a command bar shown as a menu: the plain menu entry, or a 32-pixel icon beside
// the caption in bold with the description under it.
constexpr int kRibbonStyleMenu = 0;
constexpr int kRibbonStyleCaptionAndDescription = 5;

// Control-changed notifications raised by the spin buttons of an edit box.
constexpr int kNotifySpinUp = 4104;
constexpr int kNotifySpinDown = 4105;

// An ordered list of controls: a group's, a menu's, the quick-access bar's or a pop-up bar's.
class RibbonControls {
 public:
  explicit RibbonControls(Ribbon& ribbon) : ribbon_(ribbon) {}
  RibbonControls(const RibbonControls&) = delete;
  RibbonControls& operator=(const RibbonControls&) = delete;
  ~RibbonControls();

  Ribbon& Owner() const { return ribbon_; }
  // Null for an unknown kind.
  RibbonControl* Add(int type, int id, const std::string& caption);
  int Count() const { return static_cast<int>(controls_.size()); }
  RibbonControl* At(int index) const;  // 0-based; null outside
  void Clear();

  // The widget host (a group, the quick-access bar) builds a widget for each control added.
  void SetOnAdd(std::function<void(RibbonControl&)> f) { onAdd_ = std::move(f); }

  // How the buttons show when this bar opens as a menu.
  int ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(int style) { buttonStyle_ = style; }

 private:
  Ribbon& ribbon_;
  int buttonStyle_ = kRibbonStyleMenu;
  std::vector<std::unique_ptr<RibbonControl>> controls_;
  std::function<void(RibbonControl&)> onAdd_;
};

class RibbonControl : public QObject {
  Q_OBJECT
 public:
  RibbonControl(Ribbon& ribbon, int type, int id);
  ~RibbonControl() override;

  Ribbon& Owner() const { return ribbon_; }
  int Type() const { return type_; }
  int Id() const { return id_; }
  void SetId(int id);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  const std::string& ToolTip() const { return toolTip_; }
  void SetToolTip(const std::string& s);
  const std::string& Description() const { return description_; }
  void SetDescription(const std::string& s);
  // The letters that reach the control from the keyboard in the kit's key-tip mode.
  const std::string& KeyTip() const { return keyTip_; }
  void SetKeyTip(const std::string& s) { keyTip_ = s; }
  // Combo box and edit box: what the field holds.
  const std::string& Text() const { return text_; }
  void SetText(const std::string& s);

  bool BeginGroup() const { return beginGroup_; }
  void SetBeginGroup(bool b);
  bool Visible() const { return visible_; }
  void SetVisible(bool b);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool b);
  bool Checked() const { return checked_; }
  void SetChecked(bool b);

  // Combo box (pick-only unless editable) and edit box; widths in pixels, 0 = natural.
  bool Editable() const { return editable_; }
  void SetEditable(bool b);
  int Width() const { return width_; }
  void SetWidth(int px);
  int ListWidth() const { return listWidth_; }
  void SetListWidth(int px);
  int Height() const { return height_; }  // gallery only
  void SetHeight(int px);
  void AddItem(const std::string& s);
  void ResetContent();
  int ListCount() const { return static_cast<int>(items_.size()); }
  std::string List(int index) const;  // 1-based; empty outside
  const std::vector<std::string>& Items() const { return items_; }
  // 1-based, 0 = none. Setting it never raises execute; the text follows the entry.
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int index);

  // Edit box.
  bool SpinButtons() const { return spin_; }
  void SetSpinButtons(bool b);

  // Gallery: the item collection it shows (may be shared) and the selected item id, 0 = none.
  void SetGalleryItems(std::shared_ptr<RibbonGalleryItems> items);
  RibbonGalleryItems* GalleryItems() const { return gallery_.get(); }
  int SelectedItem() const { return selectedItem_; }
  void SetSelectedItem(int id);

  // The menu of a drop-down button or of the system button, or the pop-up bar of a gallery;
  // made on first use.
  RibbonControls& CommandBar();
  bool HasCommandBar() const { return bar_ != nullptr; }

  // Slider: range and position (kept within the range).
  int Minimum() const { return minimo_; }
  int Maximum() const { return massimo_; }
  void SetRange(int minimo, int massimo);
  int Position() const { return posizione_; }
  void SetPosition(int p);
  // Colour selector and colour pop-up: the colour shown or picked, 0xRRGGBB.
  uint32_t Color() const { return colore_; }
  void SetColor(uint32_t rgb);

 signals:
  void Changed();

 private:
  template <class T>
  void Set(T& field, const T& value);

  Ribbon& ribbon_;
  int type_;
  int id_;
  std::string caption_, toolTip_, description_, text_, keyTip_;
  bool beginGroup_ = false, visible_ = true, enabled_ = true, checked_ = false;
  bool editable_ = false, spin_ = false;
  int width_ = 0, listWidth_ = 0, height_ = 0;
  std::vector<std::string> items_;
  int listIndex_ = 0;
  std::shared_ptr<RibbonGalleryItems> gallery_;
  int selectedItem_ = 0;
  std::unique_ptr<RibbonControls> bar_;
  int minimo_ = 0, massimo_ = 100, posizione_ = 0;
  uint32_t colore_ = 0;
};

// The items of a gallery, shared by every gallery control that shows them. The pictures are cut
// from one strip holding the items side by side in item order, one item width each.
class RibbonGalleryItems : public QObject {
  Q_OBJECT
 public:
  explicit RibbonGalleryItems(int id) : id_(id) {}
  int Id() const { return id_; }
  int ItemWidth() const { return itemWidth_; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemSize(int width, int height);
  void AddItem(int id, const std::string& caption);
  int Count() const { return static_cast<int>(items_.size()); }
  int ItemId(int index) const;  // 0-based
  std::string ItemCaption(int index) const;
  // Pixels of the transparent colour become transparent.
  void SetPictures(const QPixmap& strip, const QColor& transparent);
  QPixmap Picture(int index) const;  // null when the strip does not reach it

  // Paints an item in place of its picture; returns false to leave the item to the gallery.
  using DrawItemHook = std::function<bool(QPainter& p, const QRect& r, int index, bool selected)>;
  void SetDrawItem(DrawItemHook hook) { draw_ = std::move(hook); }
  const DrawItemHook& DrawItem() const { return draw_; }

 signals:
  void Changed();

 private:
  int id_;
  int itemWidth_ = 32, itemHeight_ = 32;
  std::vector<std::pair<int, std::string>> items_;
  QPixmap strip_;
  DrawItemHook draw_;
};

class RibbonGroup {
 public:
  RibbonGroup(RibbonTab& tab, int id, const std::string& caption);
  ~RibbonGroup();
  RibbonTab& Tab() const { return tab_; }
  int Id() const { return id_; }
  void SetId(int id) { id_ = id; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  bool Visible() const { return visible_; }
  void SetVisible(bool b);
  // The kit's two layout flags: all controls in one compact row; controls centred vertically.
  bool ControlsGrouping() const { return grouping_; }
  void SetControlsGrouping(bool b);
  bool ControlsCentering() const { return centering_; }
  void SetControlsCentering(bool b);
  // The small launcher in the caption's corner; it raises execute with the group's id.
  void ShowOptionButton(bool b);
  bool OptionButtonVisible() const { return optionShown_; }
  RibbonControl& OptionButton() { return *option_; }

  RibbonControls& Controls() { return controls_; }
  QWidget* Widget() const { return frame_; }
  void Relayout();

  // A group too wide for the window folds into one drop-down button with the group's icon and
  // caption, which opens the whole group as a pop-up.
  bool Collapsed() const { return collapsed_; }
  void SetCollapsed(bool b);
  QWidget* CollapsedButton() const { return collapsedButton_; }
  // The widgets of the controls, in control order (for the layout checks).
  std::vector<QWidget*> ControlWidgets() const;

 private:
  struct Slot {
    RibbonControl* control;
    QWidget* widget;
    bool visible, beginGroup, large;
  };
  void Added(RibbonControl& c);
  void Refresh();

  RibbonTab& tab_;
  int id_;
  std::string caption_;
  bool visible_ = true, grouping_ = false, centering_ = false, optionShown_ = false;
  RibbonControls controls_;
  std::unique_ptr<RibbonControl> option_;
  QWidget* frame_;
  QWidget* area_;
  QWidget* captionLabel_;
  QWidget* optionWidget_;
  std::vector<Slot> slots_;
  std::vector<QWidget*> separators_;
  bool collapsed_ = false;
  QWidget* collapsedButton_;
  QWidget* popup_;
  void RefreshCollapsedButton();
};

class RibbonTab {
 public:
  RibbonTab(Ribbon& ribbon, const std::string& caption);
  ~RibbonTab();
  Ribbon& Owner() const { return ribbon_; }
  int16_t Id() const { return id_; }
  void SetId(int16_t id) { id_ = id; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  bool Visible() const { return visible_; }
  void SetVisible(bool b);
  bool Selected() const;
  void SetSelected(bool b);

  RibbonGroup* AddGroup(const std::string& caption, int id);
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  RibbonGroup* Group(int index) const;  // 0-based
  RibbonGroup* FindGroup(int id) const;

  QWidget* Page() const { return page_; }
  // Places the groups side by side, each as wide as its content; when they do not fit, groups
  // collapse from the right until they do.
  void Arrange();
  void RequestArrange();

 private:
  Ribbon& ribbon_;
  int16_t id_ = 0;
  std::string caption_;
  bool visible_ = true;
  bool arrangePending_ = false;
  QWidget* page_;
  std::vector<std::unique_ptr<RibbonGroup>> groups_;
};

// What a test hook sees of a pop-up bar entry, after the update pass.
struct PopupBarEntry {
  int id = 0;
  int type = 0;
  std::string caption;
  bool beginGroup = false, visible = true, enabled = true, checked = false;
};
// Returns the chosen id, 0 for none. An empty hook restores the real menu.
using PopupBarHook = std::function<int(const std::vector<PopupBarEntry>&)>;
void SetPopupBarHook(PopupBarHook hook);

// A menu of controls shown at a point (the canvas context menu); build it, then show it.
class RibbonPopupBar {
 public:
  explicit RibbonPopupBar(Ribbon& ribbon) : ribbon_(ribbon), controls_(ribbon) {}
  RibbonControls& Controls() { return controls_; }
  // Runs the update pass over the entries, shows them and raises execute for the entry chosen.
  // Returns its id, 0 when none was chosen.
  int ShowPopup(const QPoint& globalPos);

 private:
  Ribbon& ribbon_;
  RibbonControls controls_;
};

class Ribbon : public QWidget {
  Q_OBJECT
 public:
  // The icon of an id at 16 or 32 pixels; a null pixmap when there is none.
  using IconProvider = std::function<QPixmap(int id, int size)>;

  explicit Ribbon(QWidget* parent = nullptr);
  ~Ribbon() override;

  void SetIconProvider(IconProvider provider);
  QPixmap Icon(int id, int size) const;

  // The system button: its caption ("&File") and its menu, shown with 32-pixel icons.
  RibbonControl& SystemButton() { return *system_; }
  RibbonControls& QuickAccess() { return quick_; }
  // A control on the right end of the tab row.
  RibbonControl* AddTabRowControl(int type, int id, const std::string& caption);

  // Position 1 is the first; a position past the end appends.
  RibbonTab* InsertTab(int position, const std::string& caption);
  int TabCount() const { return static_cast<int>(tabs_.size()); }
  RibbonTab* Tab(int index) const;  // 0-based
  RibbonTab* SelectedTab() const;

  RibbonTab* FindTab(int id) const;
  RibbonGroup* FindGroup(int id) const;
  std::vector<RibbonGroup*> FindGroups(int id) const;
  // Through the system menu, the quick-access bar, the tab row, every group and every nested
  // menu or pop-up bar. Type 0 matches any kind.
  RibbonControl* FindControl(int type, int id) const;
  std::vector<RibbonControl*> FindControls(int id, int type = 0) const;

  // What a user's click, pick or Enter does: raises execute, then asks for an update pass.
  void Invoke(RibbonControl& control);
  // Raises control changed; returns the handled flag the owner left.
  bool Notify(RibbonControl& control, int notification, int value);

  // Coalesced into one pass at the next turn of the event loop.
  void RequestUpdate();
  // One update call per control of what is on screen: the quick-access bar, the tab row and
  // the visible groups of the selected tab. A control's own hidden flag does not exclude it, so
  // the owner can show it again.
  void UpdatePass();
  // One update call per control of a menu or pop-up bar about to show.
  void UpdateControls(RibbonControls& controls);
  bool UpdatePending() const { return updatePending_; }

  // Lets every control widget take its icons and look again (after the provider changes).
  void RefreshAll();

  // The ribbon folded to its tab row.
  void SetMinimized(bool b);
  bool Minimized() const { return minimized_; }

 signals:
  void Execute(vardo::RibbonControl& control);
  void Update(vardo::RibbonControl& control);
  void ControlChanged(vardo::RibbonControl& control, int notification, int value, bool& handled);
  // A tab became the selected one; its index counts from 0 in the order the tabs were made.
  void TabSelected(int index);

 private:
  friend class RibbonTab;
  int IndexOf(const RibbonTab* tab) const;
  void ForEachControl(const std::function<void(RibbonControl&)>& f) const;

  IconProvider icons_;
  mutable std::map<std::pair<int, int>, QPixmap> iconCache_;
  std::unique_ptr<RibbonControl> system_;
  RibbonControls quick_;
  RibbonControls tabRow_;
  std::vector<std::unique_ptr<RibbonTab>> tabs_;
  QTabBar* tabBar_;
  QStackedWidget* stack_;
  QHBoxLayout* quickLayout_;
  QHBoxLayout* tabRowLayout_;
  bool updatePending_ = false;
  bool minimized_ = false;
};

// The ribbon builders' control builder. For an id above 0 caption, tooltip and description
// become the language text of the id (testo(id)); otherwise the id becomes idRiserva, the caption
// the one given and the tooltip empty. Null when the kind cannot be added.
using TestoPerId = std::function<std::string(int id)>;
RibbonControl* AggiungiComandoLingua(RibbonControls& controlli, int32_t tipo, int32_t id,
                                     bool iniziaGruppo, const std::string& caption,
                                     int32_t idRiserva, const TestoPerId& testo);
RibbonControl* AggiungiComandoLingua(RibbonGroup& gruppo, int32_t tipo, int32_t id,
                                     bool iniziaGruppo, const std::string& caption,
                                     int32_t idRiserva, const TestoPerId& testo);

}  // namespace vardo
