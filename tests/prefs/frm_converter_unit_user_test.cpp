/*
 * Drives the converter window as a user would, through the tree, the unit options and the text
 * box, and reads back the result box and labels. Selecting a node changes the family and clears
 * both boxes, while an edit or a unit click converts at once. The last tests cover the setting
 * written on close and ColoraForm, which colours a form's group boxes and fixed grid cells.
 */
#include "prefs/frm_converter_unit_user.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/archivio_impostazioni.h"
#include "platform/flex_grid.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

using F = FamigliaConvertitore;

// Expected numbers are written with a point and turned to the user's decimal separator, so the
// tests pass under any regional setting.
QString ConSeparatore(QString t) { return t.replace('.', QChar(SeparatoreDecimaleUtente())); }

TEST(FrmConverterUnitUser, OpensOnForcesWithTheTreeExpanded) {
  FRM_CONVERTER_UNIT_USER w;
  EXPECT_EQ(w.windowTitle(), "Converter By Brennik");
  ASSERT_EQ(w.TreeView1->topLevelItemCount(), 1);
  QTreeWidgetItem* radice = w.TreeView1->topLevelItem(0);
  EXPECT_EQ(radice->text(0), "Conversions");
  EXPECT_EQ(radice->child(0)->childCount(), 7);
  EXPECT_TRUE(radice->isExpanded() && radice->child(0)->isExpanded());
  EXPECT_EQ(w.TreeView1->currentItem()->text(0), "Forces");
  EXPECT_EQ(w.Label4->text(), "Conversion");
  EXPECT_EQ(w.Label1->text(), "kN");
  EXPECT_EQ(w.Label2->text(), "Kg");
  // A child widget reports itself visible only once its window is shown, so the frame checks must
  // follow this call.
  w.show();
  EXPECT_TRUE(w.Frame1[0]->isVisible());
  EXPECT_FALSE(w.Frame1[1]->isVisible());
  w.Text1->setText("1");
  SalvaScreenshot(w, "converter-forces");
  w.SelezionaNodo(4);
  EXPECT_TRUE(w.Text1->text().isEmpty()) << "a force is no pressure";
  EXPECT_TRUE(w.Text2->text().isEmpty());
  w.Text1->setText("1");
  // The left unit is still the first, Kg/cm², and index 11 on the right is kPa: 98066.5 Pa / 1000
  // = 98.0665.
  w.ScegliUnita(F::Pressioni, false, 11);
  EXPECT_EQ(w.Text2->text(), ConSeparatore("98.0665"));
  SalvaScreenshot(w, "converter-pressures");
}

// One window driven step by step: each row acts, then reads the result box and both labels.
TEST(FrmConverterUnitUser, ConvertsOnEveryEditAndUnitClick) {
  FRM_CONVERTER_UNIT_USER w;
  w.show();
  struct Passo {
    int nodo;  // node to select first (0: keep)
    int lato;  // click on a length unit: 1 left, 2 right, 0 none
    int indice;
    const char* testo;  // nullptr: leave Text1 as it is
    const char* text2;
    const char* label1;
    const char* label2;
  };
  // The rows share one window and build on each other, so their order matters. After "1.2.3" the
  // box still reads as 1.2, and the click on inches then gives 1.2 * 0.083333 = 0.0999996 ft
  // without new typing.
  const Passo passi[] = {
      {0, 0, 0, "1", "101.97", "kN", "Kg"},
      {0, 0, 0, "abc", "0", "kN", "Kg"},
      {0, 0, 0, "1e400", "Error", "kN", "Kg"},
      {0, 0, 0, "1", "101.97", "kN", "Kg"},
      {0, 0, 0, "", "101.97", "kN", "Kg"},  // empty: the result stays, labels set
      {6, 0, 0, nullptr, "", "", ""},       // another quantity: both boxes empty
      {0, 1, 2, nullptr, "", "m", "mm"},    // click on an empty Text1
      {0, 2, 4, "2,5", "8.20209975", "m", "ft"},
      {0, 0, 0, "1 2,5", "41.01049875", "m", "ft"},
      {0, 0, 0, "1.2.3", "3.93700788", "m", "ft"},
      {0, 1, 3, nullptr, "0.0999996", "in", "ft"},
      {8, 0, 0, "1", "1000000000", "m³", "mm³"},  // volumes: no right option, index 0
      {1, 0, 0, "7", "", "", ""},                 // the upper nodes convert nothing
      {2, 0, 0, "8", "", "", ""},
  };
  // Within a row the node comes first, because selecting it empties the boxes, and the text comes
  // last, so that it is converted with the units just chosen.
  for (const Passo& p : passi) {
    if (p.nodo) w.SelezionaNodo(p.nodo);
    if (p.lato) w.ScegliUnita(F::Lunghezze, p.lato == 1, p.indice);
    if (p.testo) w.Text1->setText(p.testo);
    const QString atteso = ConSeparatore(p.text2);
    EXPECT_EQ(w.Text2->text(), atteso) << (p.testo ? p.testo : "(click)");
    EXPECT_EQ(w.Label1->text(), QString::fromUtf8(p.label1)) << (p.testo ? p.testo : "");
    EXPECT_EQ(w.Label2->text(), QString::fromUtf8(p.label2)) << (p.testo ? p.testo : "");
  }
  w.SelezionaNodo(1);
  EXPECT_EQ(w.Label4->text(), "  Dati Generali");
  // The upper nodes belong to no family, so none of the unit frames may stay on screen.
  for (QGroupBox* g : w.Frame1) EXPECT_FALSE(g->isVisible());
}

TEST(FrmConverterUnitUser, CloseWritesThePathSetting) {
  ImpostazioniMemoria memoria;
  // The memory store takes the place of the installed one, which is kept to be put back, so the
  // test leaves the real settings alone.
  ArchivioImpostazioni* prima = InstallaArchivioImpostazioni(&memoria);
  {
    // The inner block closes and destroys the window while the memory store is still installed;
    // whatever it writes on the way out lands there.
    FRM_CONVERTER_UNIT_USER w;
    w.show();
    w.close();
  }
  InstallaArchivioImpostazioni(prima);
  const std::string path = memoria.Leggi("Converter", "Settings", "Path", "");
  EXPECT_TRUE(path.ends_with("/ConversioniBK.exe")) << path;
}

TEST(FrmConverterUnitUser, ColoraFormColoursTheListedKindsOnly) {
  QWidget form;
  auto* gruppo = new QGroupBox(&form);
  auto* saltato = new QGroupBox(&form);
  // A group box with this object name is left out of the colouring, although its kind is on the
  // list.
  saltato->setObjectName("GrpDatiProfiloRinforzo");
  auto* testo = new QLabel("x", &form);
  auto* griglia = new FlexGrid(&form);
  // With one fixed row and one fixed column in a grid of 3 by 2, cell (0, 1) is a row heading, (2,
  // 0) a column heading and (2, 1) plain data.
  griglia->SetRows(3);
  griglia->SetCols(2);
  griglia->SetFixedRows(1);
  griglia->SetFixedCols(1);
  const QColor c(10, 200, 30);
  FRM_CONVERTER_UNIT_USER::ColoraForm(&form, c);
  EXPECT_EQ(form.palette().color(form.backgroundRole()), c);
  // Children inherit the form's palette; the coloured ones carry a palette and a filled back.
  EXPECT_TRUE(gruppo->testAttribute(Qt::WA_SetPalette) && gruppo->autoFillBackground());
  EXPECT_FALSE(saltato->testAttribute(Qt::WA_SetPalette));
  EXPECT_FALSE(testo->testAttribute(Qt::WA_SetPalette));
  EXPECT_EQ(griglia->CellBackColor(0, 1), c);
  EXPECT_EQ(griglia->CellBackColor(2, 0), c);
  // An invalid colour means that none was set: data cells keep their default background.
  EXPECT_FALSE(griglia->CellBackColor(2, 1).isValid());
}

}  // namespace
}  // namespace vardo
