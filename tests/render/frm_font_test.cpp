/*
 * Drives the font chooser through its public controls, both as directly built dialogs and as the
 * shared instance that ScegliFont runs modally. A test of the modal path queues its user actions
 * with QuandoAperto first, because ScegliFont returns only when the chooser has been closed. The
 * shared instance, the colour hook, the language code and the default locale outlive a single
 * test, so the fixture puts them back each time.
 */
#include "render/frm_font.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"

namespace vardo {
namespace {

const QStringList kFont = {"Verdana", "Arial", "Tahoma", "Times New Roman"};

// Acts on the chooser once its modal loop runs.
void QuandoAperto(std::function<void(FRM_FONT&)> azione) {
  // A zero timer fires only once an event loop runs, so this must be queued before the ScegliFont
  // call. FormFont() is evaluated at that moment, inside the modal loop, and reaches the instance
  // on screen.
  QTimer::singleShot(0, [azione] { azione(FormFont()); });
}

class SceltaFontTest : public ::testing::Test {
 protected:
  void SetUp() override { ScaricaFormFont(); }
  void TearDown() override {
    FRM_FONT::ImpostaSceltaColore({});
    ScaricaFormFont();
    ImpostaCodiceLingua("IT");
    QLocale::setDefault(QLocale::c());
  }
};

TEST_F(SceltaFontTest, HeightListHasTwentyExactEntriesInTheUserSeparator) {
  FRM_FONT f(nullptr, kFont);
  // The entries run from 0.1 in steps of 0.5, so entry 19 is 0.1 + 19 × 0.5 = 9.6.
  ASSERT_EQ(f.Cmbsize->count(), 20);
  EXPECT_EQ(f.Cmbsize->itemText(0), "0.1");
  EXPECT_EQ(f.Cmbsize->itemText(1), "0.6");
  EXPECT_EQ(f.Cmbsize->itemText(19), "9.6");
  EXPECT_TRUE(f.Cmbsize->isEditable());
  EXPECT_EQ(f.CMBFONT->count(), kFont.size());
  EXPECT_EQ(f.CMBFONT->itemText(0), "Verdana");  // the system's order, not sorted
  EXPECT_EQ(f.CMBFONT->currentText(), "");

  // The separator is taken when the list is built, hence a second dialog constructed after the
  // locale change.
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  FRM_FONT it(nullptr, kFont);
  EXPECT_EQ(it.Cmbsize->itemText(0), "0,1");
  EXPECT_EQ(it.Cmbsize->itemText(19), "9,6");
}

TEST_F(SceltaFontTest, CaptionsFollowTheLanguageCode) {
  struct Caso {
    const char* codice;
    const char* titolo;
    const char* altezza;
    const char* colore;
  };
  // DE has no captions of its own and expects the English ones. The trailing space in "Font types
  // " is part of the expected title.
  const Caso casi[] = {
      {"IT", "Tipo di carattere", "Altezza in unità di disegno", "Colore"},
      {"ES", "Tipo de font", "Atura en unidad de dibujo.", "Color"},
      {"EN", "Font types ", "Height in drawing units", "Colour"},
      {"DE", "Font types ", "Height in drawing units", "Colour"},
  };
  for (const Caso& c : casi) {
    ImpostaCodiceLingua(c.codice);
    FRM_FONT f(nullptr, kFont);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titolo)) << c.codice;
    EXPECT_EQ(f.LblFont->text(), "Font") << c.codice;
    EXPECT_EQ(f.LblSize->text(), QString::fromUtf8(c.altezza)) << c.codice;
    EXPECT_EQ(f.LblColor->text(), QString::fromUtf8(c.colore)) << c.codice;
    EXPECT_EQ(f.CmdOk->text(), "&Ok") << c.codice;
    if (c.codice == std::string("IT") || c.codice == std::string("EN")) {
      f.CMBFONT->setEditText("Tahoma");
      f.Cmbsize->setEditText("0.6");
      f.ImpostaColore(QColor(0, 0, 200));
      SalvaScreenshot(f, c.codice == std::string("IT") ? "font-chooser-it" : "font-chooser-en");
    }
  }
}

TEST_F(SceltaFontTest, OkHandsBackTheThreeValuesAndKeepsTheChooserLoaded) {
  FRM_FONT::ImpostaSceltaColore([](QWidget*, const QColor&) { return QColor(10, 20, 30); });
  QuandoAperto([](FRM_FONT& f) {
    // 0.25 is not among the list entries, so it must survive as free text in the editable combo.
    EXPECT_EQ(f.CMBFONT->currentText(), "Arial");
    EXPECT_EQ(f.Cmbsize->currentText(), "0.25");
    EXPECT_EQ(f.Colore(), QColor(200, 0, 0));
    f.CMBFONT->setEditText("Verdana");
    f.Cmbsize->setEditText("1.1");
    f.CmdColore->click();
    f.CmdOk->click();
  });
  const auto s = ScegliFont({"Arial", "0.25", QColor(200, 0, 0)});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->NomeFont, "Verdana");
  EXPECT_EQ(s->Altezza, "1.1");
  EXPECT_EQ(s->Colore, QColor(10, 20, 30));
  // OK only hides the chooser, unlike the close box, which unloads it.
  EXPECT_TRUE(FormFontCaricato());
  EXPECT_FALSE(FormFont().isVisible());
}

TEST_F(SceltaFontTest, CancelledColourChooserLeavesTheSwatch) {
  FRM_FONT::ImpostaSceltaColore([](QWidget*, const QColor&) { return std::nullopt; });
  FRM_FONT f(nullptr, kFont);
  f.ImpostaColore(QColor(1, 2, 3));
  f.CmdColore->click();
  EXPECT_EQ(f.Colore(), QColor(1, 2, 3));
}

TEST_F(SceltaFontTest, CloseBoxUnloadsItAndTheCallerGetsNothing) {
  QuandoAperto([](FRM_FONT& f) {
    f.CMBFONT->setEditText("Verdana");
    f.close();
  });
  EXPECT_FALSE(ScegliFont({"Arial", "0.25", Qt::black}));
  // The next access is a fresh instance, not the one the user typed into.
  EXPECT_EQ(FormFont().CMBFONT->currentText(), "");
  EXPECT_FALSE(FormFont().Scaricato());
}

TEST_F(SceltaFontTest, EmptyFontNameOnOkChangesNothing) {
  QuandoAperto([](FRM_FONT& f) {
    f.CMBFONT->setEditText("");
    f.CmdOk->click();
  });
  // The caller's Arial is not used as a substitute: an empty name makes the whole result empty.
  EXPECT_FALSE(ScegliFont({"Arial", "0.25", Qt::black}));
}

}  // namespace
}  // namespace vardo
