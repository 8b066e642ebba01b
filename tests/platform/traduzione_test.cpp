/*
 * Builds small widget trees whose texts are placeholders, runs the translation over them and reads
 * back what each widget shows. An id reaches a widget through a dynamic property or, for tabs and
 * menus, through the visible text itself, and is looked up in a language table that the fixture
 * installs before each test. That table and the style hook are process-wide state, so the fixture
 * resets both afterwards. A last test, outside the fixture, covers the stay-on-top flag of a
 * window.
 */
#include "platform/traduzione.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

class TraduciFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 3 picks the text field counted from zero: in "10;;;&Finestra" field 0 is the id and
    // field 3 the text, with the two between left empty.
    ImpostaTabellaLingua(
        LeggiTabellaLingua("10;;;&Finestra\n"
                           "11;;;Etichetta & co\n"
                           "12;;;Pulsante\n"
                           "13;;;Arrotondato\n"
                           "14;;;Scheda\n"
                           "15;;;Colonna\n"
                           "16;;;Voce di menu\n"
                           "17;;;Gruppo\n",
                           3));
  }
  void TearDown() override {
    ImpostaTabellaLingua({});
    // A test may install a hook that captures its locals by reference, so the hook must not
    // outlive the test.
    ImpostaApplicaStileForm({});
  }
};

// Returns the widget with its own type, so a widget can be created, tagged and assigned in one
// expression.
template <class W>
W* Con(W* w, QVariant id) {
  w->setProperty(kProprietaIdTesto, id);
  return w;
}

TEST_F(TraduciFormTest, EachKindOfWidgetTakesTheTextOfItsId) {
  QWidget form;
  form.setProperty(kProprietaIdTesto, "10");
  auto* layout = new QVBoxLayout(&form);
  auto* etichetta = Con(new QLabel("design"), 11);
  // Ids may be ints, doubles or strings: "12." reads as 12, and the fraction below is rounded
  // rather than cut.
  auto* pulsante = Con(new QPushButton("design"), "12.");
  auto* casella = Con(new QCheckBox("design"), 12.6);  // 12.6 is id 13
  auto* gruppo = Con(new QGroupBox("design"), 17);
  auto* testo = Con(new QLineEdit("design"), 12);
  auto* senzaId = new QLabel("resta");
  auto* schede = new QTabWidget;
  schede->addTab(Con(new QWidget, 14), "x");
  schede->addTab(new QWidget, "15");  // the tab text itself as the id
  schede->addTab(new QWidget, "libero");
  auto* elenco = new QTreeWidget;
  elenco->setColumnCount(2);
  // One id per column, separated by commas: column 0 takes id 15 and column 1 takes id 0, which
  // blanks its heading.
  elenco->setProperty(kProprietaIdColonne, "15,0");
  for (QWidget* w : std::initializer_list<QWidget*>{etichetta, pulsante, casella, gruppo, testo,
                                                    senzaId, schede, elenco})
    layout->addWidget(w);
  auto* barra = new QMenuBar(&form);
  // The menu carries no property; its title "16" is the id, as with the tab "15", while its action
  // is tagged like a widget.
  QMenu* menu = barra->addMenu("16");
  QAction* voce = menu->addAction("design");
  voce->setProperty(kProprietaIdTesto, 12);

  TraduciForm(&form, false);

  EXPECT_EQ(form.windowTitle(), "Finestra");       // "&" removed from the title
  EXPECT_EQ(etichetta->text(), "Etichetta & co");  // kept in a label
  EXPECT_EQ(pulsante->text(), "Pulsante");
  EXPECT_EQ(casella->text(), "Arrotondato");
  EXPECT_EQ(gruppo->title(), "Gruppo");
  EXPECT_EQ(testo->text(), "Pulsante");
  EXPECT_EQ(senzaId->text(), "resta");
  EXPECT_EQ(schede->tabText(0), "Scheda");
  EXPECT_EQ(schede->tabText(1), "Colonna");
  EXPECT_EQ(schede->tabText(2), "libero");
  EXPECT_EQ(elenco->headerItem()->text(0), "Colonna");
  EXPECT_EQ(elenco->headerItem()->text(1), "");  // id 0: the empty default
  EXPECT_EQ(menu->title(), "Voce di menu");
  EXPECT_EQ(voce->text(), "Pulsante");
}

TEST_F(TraduciFormTest, AnIdMissingFromTheTableEmptiesTheTitleButNotALabel) {
  QWidget form;
  form.setWindowTitle("design");
  form.setProperty(kProprietaIdTesto, 999);
  auto* etichetta = Con(new QLabel("design", &form), 999);
  auto* pulsante = Con(new QPushButton("design", &form), 999);
  // A value that does not read as a number counts as no id, so this button keeps its text, while
  // the one with the unknown id 999 is emptied.
  auto* nonNumero = Con(new QPushButton("design", &form), "abc");
  TraduciForm(&form, false);
  EXPECT_EQ(form.windowTitle(), "");
  EXPECT_EQ(etichetta->text(), "design");
  EXPECT_EQ(pulsante->text(), "");
  EXPECT_EQ(nonNumero->text(), "design");
}

TEST_F(TraduciFormTest, OwnedWindowsAreLeftToTranslateThemselvesAndTheSkinRunsOnRequest) {
  QWidget form;
  // The dialog is a child of the form but a window of its own, so the walk stops there even though
  // id 11 is in the table.
  auto* dialogo = new QDialog(&form);
  auto* interno = Con(new QLabel("design", dialogo), 11);
  int stili = 0;
  ImpostaApplicaStileForm([&](QWidget* w) { stili += w == &form; });
  TraduciForm(&form, false);
  EXPECT_EQ(interno->text(), "design");
  EXPECT_EQ(stili, 0);
  TraduciForm(&form, true);
  EXPECT_EQ(stili, 1);
}

TEST(SempreInPrimoPiano, SetsAndClearsTheStayOnTopHint) {
  QWidget w;
  w.setGeometry(50, 60, 200, 100);
  // -1 sets the flag and 1 clears it, so the argument cannot be read as a plain C++ truth value.
  SempreInPrimoPiano(&w, -1);
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w.size(), QSize(200, 100));
  SempreInPrimoPiano(&w, 1);
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace vardo
