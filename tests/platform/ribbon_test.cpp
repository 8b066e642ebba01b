/*
 * Builds one small ribbon per test and checks its control model, its Qt widgets and its signals
 * against each other. The fixture fills the system menu, quick access bar, tab row and two tabs,
 * then connects handlers that log each signal. State flows one way: a test writes the wanted state
 * into a map, an update pass asks for it by id, and the handler copies it onto the control, which
 * the widgets must then show. User input goes the other way, from simulated clicks and keys to
 * logged executions. Setup runs one pass and empties the execution and update logs, so later
 * counts start from zero.
 */
#include "platform/ribbon.h"

#include <algorithm>
#include <map>

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../support/screenshot.h"

namespace vardo {
namespace {

// State the Update handler copies onto every control with a given id. The defaults describe an
// ordinary control, so a test spells out just what differs.
struct Stato {
  bool enabled = true, checked = false, visible = true;
};

// Values copied out of the control at the moment Execute fires. Later changes to the control
// therefore cannot alter what a test compares.
struct Eseguito {
  int id, type;
  std::string text;
  int listIndex, selectedItem;
};

// The modulo keeps the hue within the 0 to 359 that HSV accepts: id 211 gives 9917 % 360 = 197.
// Neighbouring ids get clearly different colours, and the white frame leaves a one-pixel margin on
// each side.
QPixmap IconaProva(int id, int size) {
  QPixmap p(size, size);
  p.fill(QColor::fromHsv((id * 47) % 360, 120, 210));
  QPainter g(&p);
  g.setPen(Qt::white);
  g.drawRect(1, 1, size - 3, size - 3);
  return p;
}

// A small ribbon of two tabs with one control of each kind, ids used as in the program:
// 2162 names a tab, a group and a button; group 237 stands on both tabs; 230 and 728 twice.
class RibbonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r.SetIconProvider([](int id, int size) -> QPixmap {
      // The second number is the icon's stored size. An entry of 48 is served at whatever size is
      // asked for, the others at their exact size: 728 yields a pixmap at 16 but a null one at 32,
      // as does an id missing from the map.
      static const std::map<int, int> icone = {{211, 48}, {212, 48}, {2162, 48}, {728, 16},
                                               {729, 16}, {604, 48}, {230, 16},  {312, 32}};
      auto it = icone.find(id);
      if (it == icone.end() || (it->second != 48 && it->second != size)) return {};
      return IconaProva(id, size);
    });
    const TestoPerId testo = [](int id) { return "T" + std::to_string(id); };

    r.SystemButton().SetCaption("&File");
    RibbonControls& menu = r.SystemButton().CommandBar();
    // Menus are nested two deep here, 1030 holding 777 and 777 holding 778, so that a search has
    // to descend more than one level to find the last button.
    AggiungiComandoLingua(menu, kRibbonButton, 211, false, "", 0, testo);
    RibbonControl* importa = AggiungiComandoLingua(menu, kRibbonPopup, 1030, true, "", 0, testo);
    AggiungiComandoLingua(importa->CommandBar(), kRibbonButton, 254, false, "", 0, testo);
    RibbonControl* annidato =
        AggiungiComandoLingua(importa->CommandBar(), kRibbonPopup, 777, true, "", 0, testo);
    AggiungiComandoLingua(annidato->CommandBar(), kRibbonButton, 778, false, "", 0, testo);

    r.QuickAccess().Add(kRibbonButton, 211, "New");
    r.QuickAccess().Add(kRibbonButton, 728, "Undo");
    r.QuickAccess().Add(kRibbonButton, 729, "Redo");

    RibbonControl* opzioni = r.AddTabRowControl(kRibbonPopup, 308, "Options");
    opzioni->CommandBar().Add(kRibbonButton, 312, "Options...");
    opzioni->CommandBar().Add(kRibbonButton, 901, "Language-IT");
    opzioni->SetBeginGroup(true);

    // Tab positions count from one here, while QTabBar counts from zero: Home is position 1 and
    // index 0.
    home = r.InsertTab(1, "Home");
    home->SetId(2162);
    RibbonGroup* dati = home->AddGroup("General data", 2162);
    AggiungiComandoLingua(*dati, kRibbonButton, 2162, false, "", 0, testo);
    // The caption replaces the generated "T728" so that this button and the quick access one carry
    // the same text and a single lookup by "Undo" returns both.
    AggiungiComandoLingua(*dati, kRibbonButton, 728, true, "", 0, testo)->SetCaption("Undo");
    RibbonGroup* font = home->AddGroup("Text font", 704);
    font->SetControlsGrouping(true);
    fontName = font->Controls().Add(kRibbonComboBox, 2006, "Font");
    fontName->SetEditable(true);
    fontName->SetWidth(150);
    fontName->SetListWidth(150);
    for (const char* f : {"Arial", "Courier New", "Times New Roman"}) fontName->AddItem(f);
    strato = font->Controls().Add(kRibbonComboBox, 113, "Layer");
    strato->SetWidth(120);
    for (const char* s : {"Profile", "Line 1", "Line 2"}) strato->AddItem(s);
    RibbonGroup* strumenti = home->AddGroup("Tools", 237);
    strumenti->SetControlsCentering(true);
    AggiungiComandoLingua(*strumenti, kRibbonButton, 230, false, "", 0, testo);
    AggiungiComandoLingua(*strumenti, kRibbonCheckBox, 641, false, "", 0, testo);
    margine = strumenti->Controls().Add(kRibbonEdit, 634, "Top");
    margine->SetWidth(110);
    margine->SetSpinButtons(true);
    // The comma is kept as plain text. The spin handler below writes a point instead, which makes
    // its values easy to tell from this one.
    margine->SetText("2,5");
    RibbonGroup* analisi = home->AddGroup("Analysis", 782);
    AggiungiComandoLingua(*analisi, kRibbonButton, 604, false, "", 0, testo);
    analisi->ShowOptionButton(true);
    analisi->OptionButton().SetToolTip("Fellenius (1936)");

    falda = r.InsertTab(2, "Water table");
    falda->SetId(955);
    RibbonGroup* piezo = falda->AddGroup("Piezometric lines", 893);
    AggiungiComandoLingua(*piezo, kRibbonButton, 894, false, "", 0, testo);
    RibbonGroup* strumenti2 = falda->AddGroup("Tools", 237);
    AggiungiComandoLingua(*strumenti2, kRibbonButton, 230, false, "", 0, testo);
    RibbonGroup* modelli = falda->AddGroup("Template", 130);
    // One item list is shared by the gallery on the tab and the one in its pop-up bar. The items
    // are common to both, but each control keeps its own selection.
    stili = std::make_shared<RibbonGalleryItems>(97);
    stili->SetItemSize(36, 28);
    // Six cells of 36 x 28 in a row, matching the item size set above. Each coloured block is
    // inset by 4 pixels, so the magenta around it shows whether the transparent colour was
    // applied.
    QPixmap strip(36 * 6, 28);
    strip.fill(QColor(255, 0, 255));
    {
      QPainter g(&strip);
      for (int i = 0; i < 6; ++i)
        g.fillRect(i * 36 + 4, 4, 28, 20, QColor::fromHsv(i * 60, 160, 220));
    }
    stili->SetPictures(strip, QColor(255, 0, 255));
    // Items are numbered from one, which leaves 0 free to mean that nothing is selected.
    for (int i = 1; i <= 6; ++i) stili->AddItem(i, "");
    galleria = modelli->Controls().Add(kRibbonGallery, 97, "Styles");
    galleria->SetGalleryItems(stili);
    galleria->SetWidth(170);
    RibbonControl* secondo = galleria->CommandBar().Add(kRibbonGallery, 97, "Styles");
    secondo->SetGalleryItems(stili);
    secondo->SetWidth(230);
    secondo->SetHeight(120);
    galleria->CommandBar().Add(kRibbonButton, 0, "Save Style");

    home->SetSelected(true);

    QObject::connect(&r, &Ribbon::Execute, [this](RibbonControl& c) {
      eseguiti.push_back({c.Id(), c.Type(), c.Text(), c.ListIndex(), c.SelectedItem()});
    });
    QObject::connect(&r, &Ribbon::Update, [this](RibbonControl& c) {
      // Logged before the state lookup, so the counts include controls for which no test has set a
      // state.
      aggiornati.push_back(c.Id());
      auto it = stati.find(c.Id());
      if (it == stati.end()) return;
      c.SetEnabled(it->second.enabled);
      c.SetChecked(it->second.checked);
      c.SetVisible(it->second.visible);
    });
    QObject::connect(&r, &Ribbon::ControlChanged,
                     [this](RibbonControl& c, int code, int, bool& handled) {
                       // The handler takes over the step: it marks the notification handled and
                       // writes a fixed text by direction, whatever the field held before.
                       notifiche.push_back({c.Id(), code});
                       handled = true;
                       c.SetText(code == kNotifySpinUp ? "2.6" : "2.4");
                     });
    r.resize(1000, 150);
    r.show();
    // Lets Qt show and lay out the ribbon before the first pass, because a pass covers the
    // controls that are on screen. The logs are emptied afterwards to drop what the setup itself
    // caused.
    QApplication::processEvents();
    r.UpdatePass();
    aggiornati.clear();
    eseguiti.clear();
  }

  // Matches the whole text, so a caption that is a part of another one is not picked up. W must be
  // a widget class with a text() method.
  template <class W>
  std::vector<W*> Widgets(const QString& text) {
    std::vector<W*> found;
    for (W* w : r.findChildren<W*>())
      if (w->text() == text) found.push_back(w);
    return found;
  }
  // Finds a control's box through the label beside its field. The label must be a direct child; a
  // deeper search would already match an outer container, and the field found in it could belong
  // to another control.
  QWidget* WidgetOf(const char* caption) {
    for (QWidget* w : r.findChildren<QWidget*>()) {
      auto* label = w->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
      if (label && label->text() == caption) return w;
    }
    return nullptr;
  }
  int Updates(int id) const {
    return static_cast<int>(std::count(aggiornati.begin(), aggiornati.end(), id));
  }

  Ribbon r;
  RibbonTab* home = nullptr;
  RibbonTab* falda = nullptr;
  RibbonControl* fontName = nullptr;
  RibbonControl* strato = nullptr;
  RibbonControl* margine = nullptr;
  RibbonControl* galleria = nullptr;
  std::shared_ptr<RibbonGalleryItems> stili;
  // Keyed by id rather than by control, so one entry drives every instance of a command. Ids
  // without an entry keep the state they have.
  std::map<int, Stato> stati;
  std::vector<Eseguito> eseguiti;
  // Ids in the order the passes asked for them, with repeats: an id shown twice is entered twice
  // per pass.
  std::vector<int> aggiornati;
  std::vector<std::pair<int, int>> notifiche;
};

TEST_F(RibbonTest, FindsByKindAndIdThroughEveryBarAndNestedMenu) {
  struct Caso {
    int type, id;
    const char* caption;  // nullptr: not found
  };
  const Caso casi[] = {
      {kRibbonButton, 2162, "T2162"},    // one id: tab, group and button
      {kRibbonCheckBox, 2162, nullptr},  // the kind matters
      {kRibbonButton, 254, "T254"},      // system menu, sub-menu
      {kRibbonButton, 778, "T778"},      // system menu, sub-menu of a sub-menu
      {kRibbonPopup, 777, "T777"},      {kRibbonButton, 901, "Language-IT"},  // tab-row drop-down
      {kRibbonButton, 0, "Save Style"},                                       // gallery pop-up bar
      {kRibbonComboBox, 113, "Layer"},  {kRibbonEdit, 634, "Top"},
      {kRibbonButton, 99999, nullptr},
  };
  for (const Caso& c : casi) {
    // Kind and id must both match. Id 0 is searched like other ids, which is how "Save Style" is
    // found in the gallery's pop-up bar.
    RibbonControl* found = r.FindControl(c.type, c.id);
    if (!c.caption) {
      EXPECT_EQ(found, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(found, nullptr) << c.id;
    EXPECT_EQ(found->Caption(), c.caption);
    EXPECT_EQ(found->Type(), c.type);
  }
  ASSERT_NE(r.FindTab(2162), nullptr);
  EXPECT_EQ(r.FindTab(2162)->Caption(), "Home");
  ASSERT_NE(r.FindGroup(2162), nullptr);
  EXPECT_EQ(r.FindGroup(2162)->Caption(), "General data");
  const auto gruppi = r.FindGroups(237);
  ASSERT_EQ(gruppi.size(), 2u);
  // Same id but different owners: the two groups are separate objects, one on each tab.
  EXPECT_NE(&gruppi[0]->Tab(), &gruppi[1]->Tab());
  EXPECT_EQ(r.FindControls(230).size(), 2u);
  EXPECT_EQ(r.FindControls(728).size(), 2u);
  EXPECT_EQ(r.FindControls(211, kRibbonButton).size(), 2u);  // system menu and quick access
  EXPECT_EQ(r.FindControls(97).size(), 2u);
  // Compares pointers, so equal content in two separate lists would not pass.
  EXPECT_EQ(r.FindControls(97)[0]->GalleryItems(), r.FindControls(97)[1]->GalleryItems());
}

TEST_F(RibbonTest, OnePassGivesEveryVisibleInstanceTheSameStateAndBothRunTheSameId) {
  stati[728] = {false, true, true};
  r.UpdatePass();
  EXPECT_EQ(Updates(728), 2);  // quick access and the Home tab
  EXPECT_EQ(Updates(230), 1);  // only the Home tab's instance is on screen
  EXPECT_EQ(Updates(778), 0);  // a closed menu is not on screen
  for (RibbonControl* c : r.FindControls(728)) {
    EXPECT_FALSE(c->Enabled());
    EXPECT_TRUE(c->Checked());
  }
  // The model was checked above; these are the real buttons, which must have received the same
  // state. The pointers are used again after the next pass, so a pass has to update the widgets in
  // place.
  const auto bottoni = Widgets<QToolButton>("Undo");
  ASSERT_EQ(bottoni.size(), 2u);
  for (QToolButton* b : bottoni) {
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(b->isChecked());
  }

  // Enabled again because Qt ignores clicks on a disabled button. It stays checked, so a click
  // that toggled it would show.
  stati[728] = {true, true, true};
  r.UpdatePass();
  for (QToolButton* b : bottoni) QTest::mouseClick(b, Qt::LeftButton);
  ASSERT_EQ(eseguiti.size(), 2u);
  EXPECT_EQ(eseguiti[0].id, 728);
  EXPECT_EQ(eseguiti[1].id, 728);
  // A click does not toggle the state: the update pass owns it.
  for (QToolButton* b : bottoni) EXPECT_TRUE(b->isChecked());

  // Execute asks for a pass; requests coalesce into one at the next turn of the loop.
  aggiornati.clear();
  // The two clicks have already asked for a pass and the next line asks once more. One turn of the
  // loop must serve them all: 728 is on screen twice, so two updates mean one pass, and four would
  // mean two.
  EXPECT_TRUE(r.UpdatePending());
  r.RequestUpdate();
  QApplication::processEvents();
  EXPECT_FALSE(r.UpdatePending());
  EXPECT_EQ(Updates(728), 2);
}

TEST_F(RibbonTest, ComboCountsFromOneAndExecutesOnlyOnAUserPick) {
  EXPECT_EQ(strato->ListIndex(), 0);
  strato->SetListIndex(2);
  EXPECT_EQ(strato->Text(), "Line 1");
  strato->SetListIndex(9);  // outside the list: none
  EXPECT_EQ(strato->ListIndex(), 0);
  strato->SetListIndex(2);
  strato->AddItem("Line 3");
  EXPECT_TRUE(eseguiti.empty());  // code setting the index or filling the list runs nothing

  QComboBox* combo = WidgetOf("Layer")->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(combo->count(), 4);
  QTest::keyClick(combo, Qt::Key_Down);
  ASSERT_EQ(eseguiti.size(), 1u);
  EXPECT_EQ(eseguiti[0].id, 113);
  EXPECT_EQ(eseguiti[0].listIndex, 3);
  EXPECT_EQ(eseguiti[0].text, "Line 2");

  // Emptying the list also drops the selection, in the control and in the widget, and like the
  // other changes made by code it runs nothing.
  strato->ResetContent();
  EXPECT_EQ(strato->ListIndex(), 0);
  EXPECT_EQ(combo->count(), 0);
  EXPECT_EQ(eseguiti.size(), 1u);
}

TEST_F(RibbonTest, SpinStepsNotifyAndEnterOrAChangedFocusLossExecutesOnce) {
  QWidget* box = WidgetOf("Top");
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->findChild<QToolButton*>("RibbonSpinUp"), Qt::LeftButton);
  QTest::mouseClick(box->findChild<QToolButton*>("RibbonSpinDown"), Qt::LeftButton);
  ASSERT_EQ(notifiche.size(), 2u);
  EXPECT_EQ(notifiche[0], std::make_pair(634, kNotifySpinUp));
  EXPECT_EQ(notifiche[1], std::make_pair(634, kNotifySpinDown));
  // Up wrote "2.6" and then down wrote "2.4", so the later handler call decides the text. Stepping
  // notifies without executing, which is why the execution log is still empty.
  EXPECT_EQ(margine->Text(), "2.4");
  auto* edit = box->findChild<QLineEdit*>();
  EXPECT_EQ(edit->text(), "2.4");  // the widget follows what the handler wrote
  EXPECT_TRUE(eseguiti.empty());

  struct Caso {
    RibbonControl* control;
    const char* typed;
    int listIndex;
  };
  // The typed text is reported unchanged, comma included. A list index is given when the text
  // equals an entry: "Courier New" is the second font, whereas an unlisted font keeps its text and
  // reports 0.
  const Caso casi[] = {
      {margine, "1,75", 0},
      {fontName, "Courier New", 2},  // an entry of the list: still one execute
      {fontName, "Liberation Sans", 0},
  };
  for (const Caso& c : casi) {
    eseguiti.clear();
    QLineEdit* field = WidgetOf(c.control->Caption().c_str())->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->clear();
    QTest::keyClicks(field, c.typed);
    QTest::keyClick(field, Qt::Key_Return);
    // Sent straight to the field, so the check does not depend on the window being active.
    // sendEvent delivers at once and takes no ownership, so one event on the stack can be reused.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);  // unchanged since the Enter: nothing more
    ASSERT_EQ(eseguiti.size(), 1u) << c.typed;
    EXPECT_EQ(eseguiti[0].id, c.control->Id());
    EXPECT_EQ(eseguiti[0].text, c.typed);
    EXPECT_EQ(eseguiti[0].listIndex, c.listIndex);

    // The extra character makes the text differ from what Enter committed, for example "1,750"
    // after "1,75", so losing the focus now counts as a second commit.
    QTest::keyClicks(field, "0");
    QApplication::sendEvent(field, &out);
    ASSERT_EQ(eseguiti.size(), 2u) << c.typed;
    EXPECT_EQ(eseguiti[1].text, std::string(c.typed) + "0");
  }
}

TEST_F(RibbonTest, GalleryExecuteCarriesTheSelectedItemOrZero) {
  // The gallery sits on the second tab. It has to be shown and laid out first, since the click
  // below uses the rectangle of an item.
  falda->SetSelected(true);
  QApplication::processEvents();
  auto* list = r.findChild<QListWidget*>("RibbonGallery");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 6);
  EXPECT_FALSE(list->item(0)->icon().isNull());

  r.Invoke(*galleria);  // e.g. reached by a key binding, nothing picked yet
  // An item view receives its mouse events in the viewport, and visualItemRect uses the viewport's
  // coordinates. Row 2 counted from zero is the item added as 3.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(2)).center());
  ASSERT_EQ(eseguiti.size(), 2u);
  EXPECT_EQ(eseguiti[0].selectedItem, 0);
  EXPECT_EQ(eseguiti[1].id, 97);
  EXPECT_EQ(eseguiti[1].type, kRibbonGallery);
  EXPECT_EQ(eseguiti[1].selectedItem, 3);
  EXPECT_EQ(galleria->CommandBar().At(0)->SelectedItem(), 0);  // the pop-up's own gallery
}

TEST_F(RibbonTest, HiddenTabsAndGroupsAreFoundAndShownAgainById) {
  auto* tabBar = r.findChild<QTabBar*>();
  // Hiding takes the tab from the bar but not from the ribbon, so the id search still reaches it.
  // Showing it again is followed by an explicit selection, because the other tab has become the
  // current one.
  r.FindTab(2162)->SetVisible(false);
  EXPECT_FALSE(tabBar->isTabVisible(0));
  EXPECT_TRUE(r.FindTab(955)->Selected());  // the selection left the hidden tab
  r.FindTab(2162)->SetVisible(true);
  r.FindTab(2162)->SetSelected(true);
  EXPECT_TRUE(tabBar->isTabVisible(0));
  EXPECT_TRUE(home->Selected());

  RibbonGroup* strumenti = home->FindGroup(237);
  strumenti->SetVisible(false);
  // The update log is not cleared between these passes. A count of 0 now and 1 later therefore
  // shows that the second pass alone reached the button.
  r.UpdatePass();
  EXPECT_EQ(Updates(230), 0);  // a hidden group is not on screen
  // isHidden reports the widget's own state, whereas isVisible would also depend on its parents.
  EXPECT_TRUE(strumenti->Widget()->isHidden());
  r.FindGroup(237)->SetVisible(true);
  r.UpdatePass();
  EXPECT_EQ(Updates(230), 1);
  EXPECT_FALSE(strumenti->Widget()->isHidden());

  // A control the update routine hid is still updated, so the routine can show it again.
  stati[230] = {true, false, false};
  // The first pass hides the button and the second must still ask about it. If hidden controls
  // were skipped, the new state would not arrive and the button would stay hidden.
  r.UpdatePass();
  stati[230] = {true, false, true};
  r.UpdatePass();
  EXPECT_TRUE(r.FindControl(kRibbonButton, 230)->Visible());
  EXPECT_EQ(Widgets<QToolButton>("T230").front()->isHidden(), false);
}

TEST_F(RibbonTest, PopupBarShowsTheStatesOfThePassThroughTheHook) {
  RibbonPopupBar bar(r);
  const TestoPerId testo = [](int id) { return "T" + std::to_string(id); };
  const std::pair<int, bool> voci[] = {{998, false}, {604, true},  {293, false}, {292, false},
                                       {296, true},  {298, false}, {1074, true}};
  for (auto [id, gruppo] : voci)
    AggiungiComandoLingua(bar.Controls(), kRibbonButton, id, gruppo, "", 0, testo);
  // 296 is the fifth entry and 293 the third, which are the positions 4 and 2 checked below.
  stati[296] = {false, false, true};
  stati[293] = {true, true, true};

  std::vector<PopupBarEntry> visti;
  int risposta = 293;
  // The hook takes the place of a person at the menu: it receives the entries and returns the id
  // chosen. The answer is captured by reference, so changing the variable changes the next reply.
  SetPopupBarHook([&](const std::vector<PopupBarEntry>& e) {
    visti = e;
    return risposta;
  });
  EXPECT_EQ(bar.ShowPopup(QPoint(10, 10)), 293);
  ASSERT_EQ(visti.size(), 7u);
  for (size_t i = 0; i < visti.size(); ++i) {
    EXPECT_EQ(visti[i].id, voci[i].first);
    EXPECT_EQ(visti[i].beginGroup, voci[i].second);
    EXPECT_EQ(visti[i].caption, "T" + std::to_string(voci[i].first));
  }
  EXPECT_FALSE(visti[4].enabled);
  EXPECT_TRUE(visti[2].checked);
  // A valid choice is both returned and executed. The refused and empty answers below return 0 and
  // leave this count at one.
  ASSERT_EQ(eseguiti.size(), 1u);
  EXPECT_EQ(eseguiti[0].id, 293);

  risposta = 296;  // disabled: a person cannot choose it
  EXPECT_EQ(bar.ShowPopup(QPoint(10, 10)), 0);
  risposta = 0;
  EXPECT_EQ(bar.ShowPopup(QPoint(10, 10)), 0);
  EXPECT_EQ(eseguiti.size(), 1u);
  // The hook refers to local variables of this test, so it must be removed before they go out of
  // scope.
  SetPopupBarHook({});
}

TEST(AggiungiComandoLingua, TakesTheLanguageTextOrTheFallbackIdAndCaption) {
  Ribbon r;
  RibbonPopupBar bar(r);
  // Knows a single id. The empty string for the others shows how an id absent from the table is
  // treated.
  const TestoPerId testo = [](int id) { return id == 212 ? "Open" : ""; };
  struct Caso {
    int type, id, fallback;
    const char* caption;
    int idAtteso;
    const char* captionAttesa;
    const char* tooltipAtteso;
  };
  // A positive id takes caption and tooltip from the table and ignores the caption passed in, even
  // if the table text is empty. With 0 or -1 the fallback id and the given caption are used and
  // the tooltip stays empty: 0 with fallback 55 becomes control 55, "Save Style".
  const Caso casi[] = {
      {kRibbonButton, 212, 0, "ignored", 212, "Open", "Open"},
      {kRibbonButton, 213, 0, "ignored", 213, "", ""},  // not in the table: empty texts
      {kRibbonButton, 0, 55, "Save Style", 55, "Save Style", ""},
      {kRibbonCheckBox, -1, 0, "Grid", 0, "Grid", ""},
  };
  for (const Caso& c : casi) {
    RibbonControl* k =
        AggiungiComandoLingua(bar.Controls(), c.type, c.id, true, c.caption, c.fallback, testo);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Id(), c.idAtteso);
    EXPECT_EQ(k->Caption(), c.captionAttesa);
    EXPECT_EQ(k->ToolTip(), c.tooltipAtteso);
    EXPECT_TRUE(k->BeginGroup());
  }
  // An unknown kind gives a null pointer and adds nothing, so the bar still holds just the four
  // controls from the table above.
  EXPECT_EQ(AggiungiComandoLingua(bar.Controls(), 7, 212, false, "", 0, testo), nullptr);
  EXPECT_EQ(bar.Controls().Count(), 4);
}

TEST_F(RibbonTest, SavesTheRibbonScreenshot) {
  // One disabled button, one ticked box and a chosen entry in each list put these states into the
  // picture.
  stati[729] = {false, false, true};
  stati[641] = {true, true, true};
  fontName->SetText("Arial");
  strato->SetListIndex(1);
  galleria->SetSelectedItem(2);
  r.UpdatePass();
  // Both tabs, one above the other, in one picture.
  QWidget sheet;
  auto* column = new QVBoxLayout(&sheet);
  column->setContentsMargins(0, 0, 0, 0);
  for (RibbonTab* t : {home, falda}) {
    t->SetSelected(true);
    // Lets the newly selected tab lay itself out before it is grabbed. Each label holds its own
    // pixmap, so switching tabs afterwards does not alter the earlier picture.
    QApplication::processEvents();
    auto* shot = new QLabel(&sheet);
    shot->setPixmap(r.grab());
    column->addWidget(shot);
  }
  const QString path = SalvaScreenshot(sheet, "ribbon-widget");
  ASSERT_FALSE(path.isEmpty());
  EXPECT_GT(QFileInfo(path).size(), 0);
}

}  // namespace
}  // namespace vardo
