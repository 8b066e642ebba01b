/*
 * Operates the text-styles dialog as a user would and compares the project's style table before
 * and after. The font chooser and, in the last test, the dialog itself run modal loops, so the
 * answers are queued on a timer before the call that blocks. The fixture sends the settings folder
 * to a temporary place, loads the Italian texts and counts redraws. Edits stay in the dialog's
 * rows until Apply or OK moves them to the project.
 */
#include "render/frm_dimtesti.h"

#include <cstdlib>
#include <functional>
#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/preferenze.h"
#include "platform/ribbon.h"
#include "render/frm_font.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

constexpr Colore kRosso = RGB(255, 0, 0);

// Presses a row's font button and answers the chooser: OK with the values given, or the close
// box when font is empty.
void ScegliInRiga(FRM_DIMTESTI& d, int stile, const QString& font, const QString& altezza = {},
                  std::optional<QColor> colore = std::nullopt) {
  // Must be queued before the click at the end, which does not return until the chooser closes;
  // the timer then fires inside the chooser's own loop.
  QTimer::singleShot(0, [=] {
    FRM_FONT& f = FormFont();
    EXPECT_TRUE(f.isVisible());
    if (font.isEmpty()) {
      // A font is typed before closing so that a chooser which took it over anyway would be
      // caught.
      f.CMBFONT->setEditText("Garamond");
      f.close();
      return;
    }
    f.CMBFONT->setEditText(font);
    // An empty height leaves the one the chooser opened with.
    if (!altezza.isEmpty()) f.Cmbsize->setEditText(altezza);
    if (colore) f.ImpostaColore(*colore);
    f.CmdOk->click();
  });
  d.cFont[stile - 1]->click();
}

// Acts on the text-styles dialog once its modal loop shows it (its load runs pending events,
// so a timer may fire before it is shown: it tries again).
void QuandoAperto(std::function<void(FRM_DIMTESTI&)> azione, int tentativi = 200) {
  // Each try that finds no visible dialog queues another, up to tentativi times. The action is
  // copied along, so it outlives the caller's temporary.
  QTimer::singleShot(0, [azione, tentativi] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<FRM_DIMTESTI*>(w); d && d->isVisible()) return azione(*d);
    if (tentativi > 0) QuandoAperto(azione, tentativi - 1);
  });
}

void StiliDefault(Progetto& p) {
  ImpostaStiliTestoDefault(p, kFontStilePredefinito);
  // Gives style 3 a colour of its own, so that making the rows equal has a difference to remove.
  p.StiliTesto[2].Colore = RGB(0, 0, 255);
  p.StiliTesto[9].NomeFont = "slot 10";  // slots 7..15 are never touched
}

class TextStylesDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cartella.isValid());
    // PercorsoStili is used to read and write styles; with this folder in place the tests stay out
    // of the user's own settings.
    setenv("XDG_CONFIG_HOME", cartella.path().toLocal8Bit().constData(), 1);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    InstallaRidisegno([this] { ++ridisegni; });
  }
  void TearDown() override {
    // The callback holds a pointer to this fixture, so it has to go before the fixture does.
    InstallaRidisegno({});
    ImpostaTabellaLingua({});
    ScaricaFormFont();
    QLocale::setDefault(QLocale::c());
    unsetenv("XDG_CONFIG_HOME");
  }

  QTemporaryDir cartella;
  Progetto p;
  int ridisegni = 0;
};

// A session prepares a table, presses buttons and then compares the untouched copy with the
// project and the dialog. The redraw count shows whether styles were stored: Apply and OK ask for
// one redraw each, Cancel for none.
TEST_F(TextStylesDialog, SessionsChangeTheStylesOnlyOnApplyAndOk) {
  struct Sessione {
    const char* nome;
    std::function<void(Progetto&)> prima;
    std::function<void(FRM_DIMTESTI&)> azioni;
    std::function<void(const Progetto& prima, const Progetto& dopo, const FRM_DIMTESTI&)> verifica;
    int ridisegniAttesi;
  };
  const Sessione sessioni[] = {
      {"fresh start shows the fill-ins; Cancel leaves the table unset", [](Progetto&) {},
       [](FRM_DIMTESTI& d) { d.CmdAnnulla->click(); },
       [](const Progetto& a, const Progetto& b, const FRM_DIMTESTI& d) {
         for (int s = 1; s <= 6; ++s) {
           EXPECT_EQ(d.RigaStile(s).NomeFont, "Times New Roman") << s;
           EXPECT_EQ(d.RigaStile(s).Tag, "0.25") << s;
           EXPECT_EQ(d.lblFont[s - 1]->text(), "Times New Roman 0.25") << s;
           EXPECT_EQ(d.lblFont[s - 1]->font().family(), "Times New Roman") << s;
         }
         // The fill-ins live in the rows only; showing them must not write them to the project.
         EXPECT_EQ(a.StiliTesto, b.StiliTesto);
       },
       0},
      {"make-equal after changing the first font, then Apply stores it in all six", StiliDefault,
       [](FRM_DIMTESTI& d) {
         ScegliInRiga(d, 1, "Verdana");
         d.CmdRendiUguale->click();
         for (int s = 1; s <= 6; ++s) EXPECT_EQ(d.lblFont[s - 1]->text(), "Verdana 0.4") << s;
         d.CmdApplica->click();
       },
       [](const Progetto& a, const Progetto& b, const FRM_DIMTESTI&) {
         for (int k = 0; k < 6; ++k) {
           EXPECT_EQ(b.StiliTesto[k].NomeFont, "Verdana") << k;
           EXPECT_FLOAT_EQ(b.StiliTesto[k].Altezza, 0.4f) << k;
           // Style 3 started with another colour, so this shows that make-equal copies the colour
           // as well as the font and height.
           EXPECT_EQ(b.StiliTesto[k].Colore, 0) << k;
         }
         for (int k = 6; k < kNumeroStiliTesto; ++k) EXPECT_EQ(b.StiliTesto[k], a.StiliTesto[k]);
       },
       1},
      {"make-equal then Cancel leaves the styles as they were", StiliDefault,
       [](FRM_DIMTESTI& d) {
         ScegliInRiga(d, 1, "Verdana", "2", QColor(255, 0, 0));
         d.CmdRendiUguale->click();
         EXPECT_EQ(d.lblFont[5]->text(), "Verdana 2");
         d.CmdAnnulla->click();
       },
       [](const Progetto& a, const Progetto& b, const FRM_DIMTESTI&) {
         EXPECT_EQ(a.StiliTesto, b.StiliTesto);
       },
       0},
      {"a height typed as text is stored as 0; OK stores the colour chosen", StiliDefault,
       [](FRM_DIMTESTI& d) {
         ScegliInRiga(d, 3, "Arial", "abc", QColor(255, 0, 0));
         d.CmdOk->click();
       },
       [](const Progetto& a, const Progetto& b, const FRM_DIMTESTI& d) {
         EXPECT_EQ(d.result(), QDialog::Accepted);
         // Text that is no number is stored as height 0 and does not block OK.
         EXPECT_FLOAT_EQ(b.StiliTesto[2].Altezza, 0.0f);
         EXPECT_EQ(b.StiliTesto[2].NomeFont, "Arial");
         EXPECT_EQ(b.StiliTesto[2].Colore, kRosso);
         EXPECT_EQ(b.StiliTesto[5], a.StiliTesto[5]);
       },
       1},
      {"the chooser's close box leaves the row as it was", StiliDefault,
       [](FRM_DIMTESTI& d) {
         ScegliInRiga(d, 2, "");
         EXPECT_EQ(d.RigaStile(2).NomeFont, "Tahoma");
         EXPECT_EQ(d.RigaStile(2).Tag, "0.4");
         // Apply stores the rows and redraws even when nothing has changed.
         d.CmdApplica->click();
       },
       [](const Progetto& a, const Progetto& b, const FRM_DIMTESTI&) {
         EXPECT_EQ(a.StiliTesto, b.StiliTesto);
       },
       1},
      {"Cancel after Apply keeps what Apply stored", StiliDefault,
       [](FRM_DIMTESTI& d) {
         ScegliInRiga(d, 6, "Verdana", "1.5");
         d.CmdApplica->click();
         ScegliInRiga(d, 6, "Arial", "3");
         d.CmdAnnulla->click();
       },
       [](const Progetto&, const Progetto& b, const FRM_DIMTESTI&) {
         EXPECT_EQ(b.StiliTesto[5].NomeFont, "Verdana");
         EXPECT_FLOAT_EQ(b.StiliTesto[5].Altezza, 1.5f);
       },
       1},
  };
  for (const Sessione& s : sessioni) {
    SCOPED_TRACE(s.nome);
    Progetto prima;
    s.prima(prima);
    // p is shared by all sessions, so its table is set again each time and nothing from the last
    // session remains.
    p.StiliTesto = prima.StiliTesto;
    ridisegni = 0;
    FRM_DIMTESTI d(p);
    s.azioni(d);
    s.verifica(prima, p, d);
    EXPECT_EQ(ridisegni, s.ridisegniAttesi);
  }
}

TEST_F(TextStylesDialog, RowsShowHeightsWithTheUserSeparatorAndApplyReadsThemBack) {
  // Set before the dialog is built, as the rows are filled while it loads. The height then reads
  // "0,25", and Apply has to turn it back into 0.25.
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  FRM_DIMTESTI d(p);
  EXPECT_EQ(d.lblFont[0]->text(), "Times New Roman 0,25");
  d.CmdApplica->click();
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(p.StiliTesto[k].Altezza, 0.25f) << k;
}

// Row 4 is applied as Verdana 1 and then edited to Arial 7 without Apply. The file gets Verdana,
// so Default saves the project's table and not the rows, and the project keeps its applied styles.
TEST_F(TextStylesDialog, DefaultSavesTheAppliedStylesNotTheRowsEditedSince) {
  StiliDefault(p);
  FRM_DIMTESTI d(p);
  ScegliInRiga(d, 4, "Verdana", "1");
  d.CmdApplica->click();
  const TabellaStiliTesto applicati = p.StiliTesto;
  ScegliInRiga(d, 4, "Arial", "7");
  d.CmdDefault->click();

  Progetto letto;
  ASSERT_TRUE(CaricaStili(letto, PercorsoStili()));
  EXPECT_EQ(letto.StiliTesto[3].NomeFont, "Verdana");
  EXPECT_FLOAT_EQ(letto.StiliTesto[3].Altezza, 1.0f);
  EXPECT_EQ(letto.StiliTesto[0].NomeFont, applicati[0].NomeFont);
  EXPECT_EQ(p.StiliTesto, applicati);
}

TEST_F(TextStylesDialog, RowCaptionsAreTranslatedAndTheStyle5RowJoinsTwoTexts) {
  FRM_DIMTESTI d(p);
  EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Proprietà testo"));
  EXPECT_EQ(d.Label[4]->text(), "Opere-Carichi");
  EXPECT_EQ(d.Label[5]->text(), "Testi liberi");
  EXPECT_EQ(d.CmdApplica->text(), "&Applica");
  EXPECT_EQ(d.CmdAnnulla->text(), "&Annulla");
  EXPECT_EQ(d.findChild<QLabel*>("lblFont_3"), d.lblFont[2]);  // control indexes skip 2
  // No font button was pressed, so building the dialog is enough to load the chooser.
  EXPECT_TRUE(FormFontCaricato());
}

// Command 30884 ends with the base font in the ribbon's boxes, after OK and after Cancel.
TEST_F(TextStylesDialog, Command30884PutsTheBaseFontIntoTheRibbonBoxes) {
  Ribbon ribbon;
  RibbonControl font(ribbon, kRibbonComboBox, 2006);
  RibbonControl altezza(ribbon, kRibbonComboBox, 2005);
  QuandoAperto([&](FRM_DIMTESTI& d) {
    ScegliInRiga(d, 6, "Verdana", "1.5", QColor(200, 0, 0));
    SalvaScreenshot(d, "text-styles");
    d.CmdOk->click();
  });
  MostraStiliTesto(p, &font, &altezza);
  EXPECT_EQ(font.Text(), "Verdana");
  EXPECT_EQ(altezza.Text(), "1.5");
  EXPECT_EQ(FontTestoBase(p), "Verdana");

  AltezzaTestoBase(p) = 0.75f;
  FontTestoBase(p) = "Tahoma";
  QuandoAperto([](FRM_DIMTESTI& d) { d.CmdAnnulla->click(); });
  MostraStiliTesto(p, &font, &altezza);
  EXPECT_EQ(font.Text(), "Tahoma");
  EXPECT_EQ(altezza.Text(), "0.75");
  QuandoAperto([](FRM_DIMTESTI& d) { d.CmdOk->click(); });
  MostraStiliTesto(p, nullptr, nullptr);  // without the boxes there is nothing to set
}

}  // namespace
}  // namespace vardo
