// The pore-pressure data window of a soil layer, and the data text it writes.
#include "soils/frm_geotecincrementopneutre.h"

#include <clocale>
#include <string>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "engine/sovrapressione.h"
#include "model/dati_sovrapressione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "model/unita.h"

namespace vardo {
namespace {

// Gives each test a project with three layers, the Italian texts and fixed display units. The
// language table and both locales are process-wide, so TearDown resets them.
class PorePressureWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    // Valid layer indices are 0 to 2; the test of a layer outside the table relies on 7 being
    // beyond them.
    p.StratiTerreno.resize(3);
    // Pressures in kN/m², so that the moduli show as stored.
    int32_t l = 11, w = 2, pr = 6, f = 15;
    ImpostaUnita(l, w, pr, f);
  }
  void TearDown() override {
    ImpostaTabellaLingua({});
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
  }

  // Returns a reference, so a test can both seed the layer's record and read what the window
  // wrote.
  std::string& Dati(int strato) { return p.StratiTerreno[strato].DatiAggiuntivi; }

  // Shown and active, so that focus moves as it does for the user.
  static void Mostra(FRM_GEOTECINCREMENTOPNEUTRE& f) {
    f.show();
    f.activateWindow();
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  static void Fuoco(QWidget* w) {
    // Pending events are processed before returning, so the checks that follow see the window
    // after its focus handling.
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
  static bool Rosso(const QLabel* l) {
    return l->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
  }

  Progetto p;
};

TEST_F(PorePressureWindow, EmptyTextOpensAsZerosWithOcrOneAndOkStoresThem) {
  // A lone space counts as an empty record.
  Dati(2) = " ";
  FRM_GEOTECINCREMENTOPNEUTRE f(p, 2);
  for (QLineEdit* e : {f.TBGo, f.TBG, f.TBDr, f.TbIp, f.TbNL}) EXPECT_EQ(e->text(), "0");
  EXPECT_EQ(f.TBOCR->text(), "1");
  ASSERT_EQ(f.CmbCorportamentoGeo->count(), 3);
  EXPECT_EQ(f.CmbCorportamentoGeo->itemText(2), "Incoerente-Coesivo");
  EXPECT_EQ(f.CmbCorportamentoGeo->currentIndex(), 0);
  EXPECT_EQ(f.LblInfo->text().toStdString(), TestoLingua(30898, ""));
  f.CmdOk->click();
  // The record holds seven fields separated by bars: Go, G, Dr and OCR come first, and the last is
  // the index of the behaviour combo.
  EXPECT_EQ(Dati(2), "0|0|0|1|0|0|0");
  EXPECT_EQ(Dati(1), "");
}

// The moduli show in the project's pressure unit; the record keeps the kPa the engine reads.
TEST_F(PorePressureWindow, ModuliFollowTheDisplayPressureUnit) {
  int32_t l = 12, w = 4, pr = 9, f = 17;  // a feet project: Kip/ft²
  ImpostaUnita(l, w, pr, f);
  Dati(1) = "4788|3591|70|2|15|12|0";
  {
    FRM_GEOTECINCREMENTOPNEUTRE finestra(p, 1);
    // The stored 4788 kPa becomes 4788 × 0.10197 / 4.88244, about 100.0 Kip/ft², and 3591 becomes
    // about 75.0.
    EXPECT_NEAR(ValoreNumerico(finestra.TBGo->text().toStdString()), 4788 * 0.10197 / 4.88244,
                0.01);
    EXPECT_NEAR(ValoreNumerico(finestra.TBG->text().toStdString()), 3591 * 0.10197 / 4.88244, 0.01);
    EXPECT_EQ(finestra.TBDr->text(), "70");
    // No label may still say kPa, and at least one must carry the project's unit.
    bool etichetta = false;
    for (QLabel* e : finestra.findChildren<QLabel*>()) {
      EXPECT_NE(e->text(), "kPa");
      etichetta = etichetta || e->text() == "Kip/ft²";
    }
    EXPECT_TRUE(etichetta);
    finestra.TBGo->setText("100");
    finestra.CmdOk->click();
  }
  const CampiPressioniNeutre c = LeggiDatiPressioniNeutre(Dati(1));
  // The typed 100 goes back through the inverse factor, giving about 4788 kPa. G was not edited,
  // so it must come back as exactly 3591 and not as a reconversion of its rounded display text.
  EXPECT_NEAR(c.Go, 100 * 4.88244 / 0.10197, 0.5);
  EXPECT_EQ(c.G, 3591.0f) << "an untouched modulus keeps its stored value";
}

TEST_F(PorePressureWindow, FieldsLoadAndStoreAsTheEngineReadsThem) {
  struct Caso {
    const char* dati;
    const char* atteso;  // after OK without edits
  };
  // Text is read up to where the number ends, so "12 kPa" gives 12 and "abc" gives 0. A decimal
  // comma is accepted and written back as a point. In the short record the missing OCR reads 0 and
  // is therefore stored as 1.
  const Caso casi[] = {
      {"100|75|70|2|15|12|2", "100|75|70|2|15|12|2"},
      {"100|75|70|-1|15|12|0", "100|75|70|1|15|12|0"},  // OCR not above 0 shows 1
      {"5000|3750,5", "5000|3750.5|0|1|0|0|0"},         // missing fields read 0
      {"abc|12 kPa|0.1|1|0|0|1", "0|12|0.1|1|0|0|1"},
  };
  for (const Caso& c : casi) {
    Dati(1) = c.dati;
    FRM_GEOTECINCREMENTOPNEUTRE f(p, 1);
    f.CmdOk->click();
    EXPECT_EQ(Dati(1), c.atteso) << c.dati;
    const CampiPressioniNeutre a = LeggiDatiPressioniNeutre(c.atteso);
    const CampiPressioniNeutre b = LeggiDatiPressioniNeutre(Dati(1));
    EXPECT_EQ(a.G, b.G) << c.dati;
  }
}

TEST_F(PorePressureWindow, EnteringGFillsItFromGoOnlyWhileItHoldsZero) {
  struct Caso {
    const char* g;
    const char* atteso;
  };
  for (const Caso& c : {Caso{"0", "150"}, Caso{"", "150"}, Caso{"80", "80"}}) {
    Dati(1) = "200|0|0|1|0|0|0";
    FRM_GEOTECINCREMENTOPNEUTRE f(p, 1);
    // The fill and the hints hang on focus changes, which need an active window.
    Mostra(f);
    f.TBG->setText(c.g);
    Fuoco(f.TBGo);
    EXPECT_EQ(f.LblInfo->text().toStdString(), TestoLingua(30900, ""));
    // Entering G does the filling: with Go at 200, a G of "0" or "" becomes 150, three quarters of
    // it, while 80 stays.
    Fuoco(f.TBG);
    EXPECT_EQ(f.TBG->text(), c.atteso) << c.g;
    EXPECT_EQ(f.LblInfo->text().toStdString(), TestoLingua(30899, ""));
  }
}

TEST_F(PorePressureWindow, RelativeDensityOutsideFiftyToNinetyGivesTheRedHintOnly) {
  struct Caso {
    const char* dr;
    bool rosso;
  };
  // Both limits belong to the accepted range: 50 and 90 give no warning, 49.9 and 90,1 do.
  const Caso casi[] = {{"49.9", true}, {"50", false}, {"90", false}, {"90,1", true}};
  for (const Caso& c : casi) {
    FRM_GEOTECINCREMENTOPNEUTRE f(p, 1);
    Mostra(f);
    Fuoco(f.TBDr);
    f.TBDr->setText(c.dr);
    // The check runs when the focus leaves Dr, so the field is left after typing. Without a
    // warning the hint is 30898, the text the window opens with.
    Fuoco(f.TbNL);
    EXPECT_EQ(Rosso(f.LblInfo), c.rosso) << c.dr;
    EXPECT_EQ(f.LblInfo->text().toStdString(), TestoLingua(c.rosso ? 30911 : 30898, "")) << c.dr;
    f.CmdOk->click();
    // The red hint does not block OK: the value outside the range is stored too. The expected text
    // is rewritten with a point because std::stod under the C locale would stop at the comma and
    // yield 90.
    EXPECT_EQ(LeggiDatiPressioniNeutre(Dati(1)).Dr,
              static_cast<float>(std::stod(std::string(c.dr) == "90,1" ? "90.1" : c.dr)));
  }
}

TEST_F(PorePressureWindow, CohesiveBehaviourDisablesDrAndNlButKeepsAndStoresThem) {
  Dati(1) = "100|75|70|2|15|12|0";
  FRM_GEOTECINCREMENTOPNEUTRE f(p, 1);
  EXPECT_TRUE(f.TBDr->isEnabled());
  f.CmbCorportamentoGeo->setCurrentIndex(1);
  EXPECT_FALSE(f.TBDr->isEnabled());
  EXPECT_FALSE(f.TbNL->isEnabled());
  // The background marks the state as well: it matches the window colour while the field is
  // enabled and differs while it is disabled.
  EXPECT_NE(f.TbNL->palette().color(QPalette::Base), f.palette().color(QPalette::Window));
  SalvaScreenshot(f, "pore-pressure");
  f.CmbCorportamentoGeo->setCurrentIndex(2);
  EXPECT_TRUE(f.TbNL->isEnabled());
  EXPECT_EQ(f.TbNL->palette().color(QPalette::Base), f.palette().color(QPalette::Window));
  // Leaving the combo on 1 for OK shows that 70 and 12 are stored from disabled fields; only the
  // last field changes, from 0 to 1.
  f.CmbCorportamentoGeo->setCurrentIndex(1);
  f.CmdOk->click();
  EXPECT_EQ(Dati(1), "100|75|70|2|15|12|1");
}

TEST_F(PorePressureWindow, ItalianLocaleShowsCommasAndStoresPoints) {
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  std::setlocale(LC_ALL, "it_IT.UTF-8");  // where installed, the C library's locale too
  Dati(1) = "1|0,75|0|1|0|0|0";
  FRM_GEOTECINCREMENTOPNEUTRE f(p, 1);
  EXPECT_EQ(f.TBG->text(), "0,75");
  f.TBGo->setText("2,5");
  f.CmdOk->click();
  // The display follows the locale but the record does not: 2,5 is stored as 2.5, and the 0,75
  // that was read with a comma is normalised too.
  EXPECT_EQ(Dati(1), "2.5|0.75|0|1|0|0|0");
  EXPECT_FLOAT_EQ(LeggiDatiPressioniNeutre(Dati(1)).G, 0.75f);
  // The formatter is also called directly for a tiny value, which must come out in exponent form
  // with a point even under the Italian locale.
  EXPECT_EQ(FormattaDatiPressioniNeutre({0.75f, 1e-5f, 0, 1, 0, 0}, 2), "0.75|1E-05|0|1|0|0|2");
}

TEST_F(PorePressureWindow, CancelStoresNothing) {
  Dati(1) = "100|75|70|2|15|12|0";
  FRM_GEOTECINCREMENTOPNEUTRE f(p, 1);
  f.TBGo->setText("999");
  f.CmbCorportamentoGeo->setCurrentIndex(1);
  f.CmdAnnulla->click();
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(Dati(1), "100|75|70|2|15|12|0");
}

TEST_F(PorePressureWindow, ALayerOutsideTheTableOpensEmptyAndStoresNothing) {
  FRM_GEOTECINCREMENTOPNEUTRE f(p, 7);
  EXPECT_EQ(f.TBOCR->text(), "1");
  // With three layers, OK on index 7 must neither write a record nor enlarge the vector.
  f.CmdOk->click();
  EXPECT_EQ(p.StratiTerreno.size(), 3u);
}

TEST_F(PorePressureWindow, ClickOnTheGroupPointsToTheHelp) {
  FRM_GEOTECINCREMENTOPNEUTRE f(p, 1);
  // The click is sent to the group box itself, not to one of the fields inside it.
  QTest::mouseClick(f.GroupBox1, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(f.LblInfo->text().toStdString(), TestoLingua(30902, ""));
}

}  // namespace
}  // namespace vardo
