// The ribbon's labels, split buttons, sliders, colour selectors, gallery drawing hook and the
// ribbon folded to its tab row.
#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include "platform/ribbon.h"

namespace vardo {
namespace {

class RibbonControlWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    QObject::connect(&r, &Ribbon::Execute, [this](RibbonControl& c) {
      eseguiti.push_back(
          {c.Id(), c.Type() == kRibbonSlider ? c.Position() : static_cast<int>(c.Color())});
    });
    RibbonTab* t = r.InsertTab(1, "Home");
    g = t->AddGroup("Group", 1);
    r.resize(900, 160);
    r.show();
  }
  Ribbon r;
  RibbonGroup* g = nullptr;
  std::vector<std::pair<int, int>> eseguiti;
};

TEST_F(RibbonControlWidgets, EachTypeHasItsWidget) {
  g->Controls().Add(kRibbonLabel, 61, "Indent");
  RibbonControl* divisa = g->Controls().Add(kRibbonSplitPopup, 5, "Save as");
  divisa->CommandBar().Add(kRibbonButton, 50, "DOCX");
  RibbonControl* barra = g->Controls().Add(kRibbonPopupBar, 30, "Colour");
  barra->CommandBar().Add(kRibbonColorSelector, 23, "");
  RibbonControl* slider = g->Controls().Add(kRibbonSlider, 153, "100");
  slider->SetRange(0, 200);
  slider->SetPosition(250);  // kept within the range
  EXPECT_EQ(slider->Position(), 200);
  slider->SetPosition(100);
  QApplication::processEvents();
  const auto widgets = g->ControlWidgets();
  ASSERT_EQ(widgets.size(), 4u);
  auto* label = qobject_cast<QLabel*>(widgets[0]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Indent");
  auto* split = qobject_cast<QToolButton*>(widgets[1]);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->popupMode(), QToolButton::MenuButtonPopup);
  auto* pop = qobject_cast<QToolButton*>(widgets[2]);
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->popupMode(), QToolButton::InstantPopup);
  auto* s = widgets[3]->findChild<QSlider*>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->maximum(), 200);
  EXPECT_EQ(s->value(), 100);
  // The slider shows its caption beside the track, and follows it.
  auto* testoSlider = widgets[3]->findChild<QLabel*>("RibbonSliderCaption");
  ASSERT_NE(testoSlider, nullptr);
  EXPECT_EQ(testoSlider->text(), "100");
  slider->SetCaption("120");
  EXPECT_EQ(testoSlider->text(), "120");

  // The split button's own part runs its command.
  split->click();
  QApplication::processEvents();
  ASSERT_EQ(eseguiti.size(), 1u);
  EXPECT_EQ(eseguiti[0].first, 5);
  // A click on the slider's track reports the new position; code setting it reports nothing.
  eseguiti.clear();
  slider->SetPosition(120);
  EXPECT_TRUE(eseguiti.empty());
  s->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_EQ(eseguiti.size(), 1u);
  EXPECT_EQ(eseguiti[0], std::make_pair(153, 120 + s->pageStep()));
  EXPECT_EQ(slider->Position(), 120 + s->pageStep());

  // A colour picked in the selector becomes the control's colour and runs its command.
  eseguiti.clear();
  // The menu runs its own loop: the pick is made from a timer, and the menu always closes.
  QTimer::singleShot(300, [] {
    QMenu* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m) {
      ADD_FAILURE() << "no menu";
      return;
    }
    std::vector<QToolButton*> celle;
    for (QToolButton* b : m->findChildren<QToolButton*>())
      if (b->objectName() == "RibbonColorCell") celle.push_back(b);
    EXPECT_EQ(celle.size(), 40u);
    if (celle.size() > 2) celle[2]->click();  // 0x333300
    m->close();
  });
  pop->showMenu();
  ASSERT_EQ(eseguiti.size(), 1u);
  EXPECT_EQ(eseguiti[0], std::make_pair(23, 0x333300));
}

TEST_F(RibbonControlWidgets, BoxWithADropDownGallery) {
  RibbonControl* font = g->Controls().Add(kRibbonComboBox, 402, "Font");
  font->SetEditable(true);
  auto voci = std::make_shared<RibbonGalleryItems>(400);
  voci->SetItemSize(290, 26);
  voci->AddItem(0, "Recently Used Fonts");
  voci->AddItem(1, "Tahoma");
  voci->AddItem(0, "All Fonts");
  voci->AddItem(1, "Serif");
  RibbonControl* galleria = font->CommandBar().Add(kRibbonGallery, 400, "");
  galleria->SetGalleryItems(voci);
  galleria->SetWidth(290);
  galleria->SetHeight(508);
  font->SetText("Tahoma");
  QApplication::processEvents();
  auto* combo = g->ControlWidgets().at(0)->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->itemText(3), "Serif");
  EXPECT_EQ(combo->currentText(), "Tahoma");
  // Labels head the items and cannot be picked.
  auto* model = qobject_cast<QStandardItemModel*>(combo->model());
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->item(0)->flags() & Qt::ItemIsEnabled);
  EXPECT_FALSE(model->item(2)->flags() & Qt::ItemIsSelectable);
  EXPECT_TRUE(model->item(3)->flags() & Qt::ItemIsSelectable);
  EXPECT_GE(combo->view()->minimumWidth(), 290);
  // A pick becomes the box's text and runs the box's command, not the gallery's.
  emit combo->activated(3);
  ASSERT_EQ(eseguiti.size(), 1u);
  EXPECT_EQ(eseguiti[0].first, 402);
  EXPECT_EQ(font->Text(), "Serif");
}

// Opens the system menu and hands it to f from a timer; the menu always closes.
void ConMenuDiSistema(Ribbon& r, const std::function<void(QMenu&)>& f) {
  QToolButton* sistema = r.findChild<QToolButton*>("RibbonSystemButton");
  ASSERT_NE(sistema, nullptr);
  QTimer::singleShot(300, [f] {
    QMenu* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m) {
      ADD_FAILURE() << "no menu";
      return;
    }
    f(*m);
    if (m->isVisible()) m->close();
  });
  sistema->showMenu();
}

TEST_F(RibbonControlWidgets, SystemMenuPageAndBottomBorder) {
  RibbonControls& menu = r.SystemButton().CommandBar();
  menu.Add(kRibbonButton, 7, "Print");
  RibbonControl* salva = menu.Add(kRibbonSplitPopup, 5, "Save As");
  RibbonControls& pagina = salva->CommandBar();
  pagina.SetButtonStyle(kRibbonStyleCaptionAndDescription);
  pagina.Add(kRibbonLabel, 0, "Save document")->SetWidth(296);
  RibbonControl* docx = pagina.Add(kRibbonButton, 50, "DOCX Document");
  docx->SetDescription("Opens in every word processor");
  pagina.Add(kRibbonButton, 52, "PDF Document");
  menu.Add(kRibbonButton, 8, "Exit");
  menu.Add(kRibbonLowerEdgeButton, 8, "Exit");

  // The page: a heading, then buttons with caption and description; a pick closes every menu.
  ConMenuDiSistema(r, [](QMenu& m) {
    QMenu* sotto = nullptr;
    for (QAction* a : m.actions())
      if (a->menu()) sotto = a->menu();
    ASSERT_NE(sotto, nullptr);
    sotto->popup(m.mapToGlobal(QPoint(m.width(), 0)));
    QApplication::processEvents();
    auto* titolo = sotto->findChild<QLabel*>("RibbonPageHeading");
    ASSERT_NE(titolo, nullptr);
    EXPECT_EQ(titolo->text(), "Save document");
    EXPECT_GE(titolo->minimumWidth(), 296);
    std::vector<QAbstractButton*> bottoni;
    for (QAbstractButton* b : sotto->findChildren<QAbstractButton*>())
      if (b->objectName() == "RibbonPageButton") bottoni.push_back(b);
    ASSERT_EQ(bottoni.size(), 2u);
    EXPECT_EQ(bottoni[0]->text(), "DOCX Document");
    EXPECT_GE(bottoni[0]->sizeHint().height(), 40);  // room for the 32-pixel icon and two lines
    bottoni[0]->click();
    QApplication::processEvents();
    EXPECT_FALSE(m.isVisible());
  });
  ASSERT_EQ(eseguiti.size(), 1u);
  EXPECT_EQ(eseguiti[0].first, 50);

  // The lower edge: below a separator, after every entry, and it runs its command.
  eseguiti.clear();
  ConMenuDiSistema(r, [](QMenu& m) {
    const QList<QAction*> voci = m.actions();
    ASSERT_GE(voci.size(), 3);
    EXPECT_TRUE(voci[voci.size() - 2]->isSeparator());
    auto* bordo = qobject_cast<QWidgetAction*>(voci.last());
    ASSERT_NE(bordo, nullptr);
    ASSERT_EQ(bordo->defaultWidget()->objectName(), "RibbonMenuLowerEdge");
    auto* esci = bordo->defaultWidget()->findChild<QToolButton*>();
    ASSERT_NE(esci, nullptr);
    EXPECT_EQ(esci->text(), "Exit");
    // The entry list holds the other Exit once: the lower-edge one is not repeated there.
    int uscite = 0;
    for (QAction* a : voci) uscite += a->text() == "Exit";
    EXPECT_EQ(uscite, 1);
    esci->click();
  });
  ASSERT_EQ(eseguiti.size(), 1u);
  EXPECT_EQ(eseguiti[0].first, 8);
}

TEST_F(RibbonControlWidgets, DrawingHookAndMinimised) {
  auto items = std::make_shared<RibbonGalleryItems>(9);
  items->SetItemSize(17, 17);
  items->AddItem(0, "Theme Colors");
  items->AddItem(1, "");
  items->AddItem(2, "");
  std::vector<std::pair<int, bool>> dipinti;
  items->SetDrawItem([&dipinti](QPainter& p, const QRect& rc, int i, bool sel) {
    if (i == 0) return false;  // the label is the gallery's
    dipinti.push_back({i, sel});
    p.fillRect(rc, Qt::red);
    return true;
  });
  RibbonControl* gal = g->Controls().Add(kRibbonGallery, 2010, "Colors");
  gal->SetGalleryItems(items);
  gal->SetWidth(200);
  gal->SetHeight(80);
  gal->SetSelectedItem(2);
  QApplication::processEvents();
  auto* list = r.findChild<QListWidget*>("RibbonGallery");
  ASSERT_NE(list, nullptr);
  list->grab();
  EXPECT_NE(std::find(dipinti.begin(), dipinti.end(), std::make_pair(1, false)), dipinti.end());
  EXPECT_NE(std::find(dipinti.begin(), dipinti.end(), std::make_pair(2, true)), dipinti.end());
  // The label heads its own row and cannot be picked.
  EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsSelectable);
  EXPECT_GT(list->item(0)->sizeHint().width(), 150);

  auto* corpo = r.findChild<QStackedWidget*>("RibbonBody");
  ASSERT_NE(corpo, nullptr);
  const int alta = r.sizeHint().height();
  r.SetMinimized(true);
  EXPECT_TRUE(r.Minimized());
  EXPECT_TRUE(corpo->isHidden());
  EXPECT_LT(r.sizeHint().height(), alta);
  r.SetMinimized(false);
  EXPECT_FALSE(corpo->isHidden());
}

}  // namespace
}  // namespace vardo
