// The ribbon's labels, split buttons, sliders, colour selectors, gallery drawing hook and the
// ribbon folded to its tab row.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

#include "platform/ribbon.h"

namespace vardo {
namespace {

class RibbonControlli : public ::testing::Test {
 protected:
  void SetUp() override {
    QObject::connect(&r, &Ribbon::Execute, [this](RibbonControl& c) {
      eseguiti.push_back({c.Id(), c.Type() == kRibbonSlider ? c.Position() : static_cast<int>(c.Color())});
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

TEST_F(RibbonControlli, OgniTipoHaIlSuoWidget) {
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
  auto* s = qobject_cast<QSlider*>(widgets[3]);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->maximum(), 200);
  EXPECT_EQ(s->value(), 100);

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

TEST_F(RibbonControlli, GanciaDiDisegnoEMinimizzata) {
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
