/*
 * Checks the window that reads the ground acceleration ag off a coloured map of Romania and turns
 * it into coefficients. A pointer move puts the ag of the pixel's colour in Text1, and a press
 * carries it to TB_ag and computes kh = 0.5 · gammaI · ag and kv = 0.7 · kh. Typing an ag, or
 * Enter in the importance factor, computes too. The tests paint their own map from the legend's
 * colours and save it in a temporary folder, so they know which value lies under which point.
 */
#include "seismic/frm_parametrisismici_ro.h"

#include <memory>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "seismic/mappa_romania.h"

namespace vardo {
namespace {

// Where the synthetic map has each colour.
const QPoint kPatch030(240, 120);       // 0.30 g
const QPoint kPatchSpostato(240, 300);  // 0.30 g a few units off
const QPoint kBianco(600, 420);
// Inside the solid black block and not on a letter, so the colour does not depend on how the font
// is drawn.
const QPoint kScritta(20, 400);
// The decimal has red in the low byte: 250 + 250 · 256 + 253 · 65536 = 16644858.
const QPoint kQuasiBianco(500, 300);  // 250, 250, 253: decimal 16644858

// A 641 × 448 map of legend patches on white, with black lettering and a near-white area.
QImage MappaSintetica() {
  QImage m(kLarghezzaMappaRomania, kAltezzaMappaRomania, QImage::Format_RGB32);
  m.fill(Qt::white);
  QPainter p(&m);
  // Patches are 80 wide and start every 88 pixels: 10, 98, 186 and so on. kPatch030 at x 240 falls
  // in the third, 186 to 265, so it relies on the third legend entry being 0.30 g.
  int x = 10;
  for (const VoceLegendaRomania& v : LegendaMappaRomania()) {
    p.fillRect(x, 60, 80, 160, QColor(v.rosso, v.verde, v.blu));
    x += 88;
  }
  p.fillRect(200, 260, 80, 80, QColor(249, 129, 3));
  p.fillRect(460, 260, 100, 80, QColor(250, 250, 253));
  p.fillRect(10, 390, 60, 20, Qt::black);
  p.setPen(Qt::black);
  p.drawText(80, 405, "ROMANIA ag IMR=225");
  return m;
}

class RomaniaMapWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    ASSERT_TRUE(cartella_.isValid());
    file_ = QDir(cartella_.path()).filePath("mappa.png").toStdString();
    // PNG is lossless, so the window reads back exactly the colours painted.
    ASSERT_TRUE(MappaSintetica().save(QString::fromStdString(file_.string())));
  }
  void TearDown() override {
    f_.reset();
    ImpostaTabellaLingua({});
  }
  FRM_PARAMETRISISMICI_RO& Apri(const std::filesystem::path& mappa) {
    // A second call in one test destroys the first window, and references to it become invalid.
    f_ = std::make_unique<FRM_PARAMETRISISMICI_RO>(mappa);
    f_->TipoCalcolo = 1;
    f_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f_.get()));
    return *f_;
  }
  // The move must come first: the press handler takes no position and uses the ag that the last
  // move read.
  void Clic(FRM_PARAMETRISISMICI_RO& f, QPoint punto) {
    QTest::mouseMove(f.Picture1, punto);
    QTest::mousePress(f.Picture1, Qt::LeftButton, {}, punto);
    QTest::mouseRelease(f.Picture1, Qt::LeftButton, {}, punto);
  }
  // The text is set by program, and the Return key is what starts the computation with it.
  static void Invio(FRM_PARAMETRISISMICI_RO& f, const QString& gamma) {
    f.Text_Coef_importanza->setText(gamma);
    QTest::keyClick(f.Text_Coef_importanza, Qt::Key_Return);
  }
  static double Numero(const QLineEdit* t) { return ValoreNumerico(t->text().toStdString()); }

  QTemporaryDir cartella_;
  std::filesystem::path file_;
  std::unique_ptr<FRM_PARAMETRISISMICI_RO> f_;
};

TEST_F(RomaniaMapWindow, ClickReadsAgAndEnterAppliesTheImportanceFactor) {
  FRM_PARAMETRISISMICI_RO& f = Apri(file_);
  ASSERT_TRUE(f.MappaCaricata());
  EXPECT_TRUE(f.Text1->text().isEmpty());
  Clic(f, kPatch030);
  EXPECT_EQ(f.Text1->text(), "0.3");
  EXPECT_EQ(f.TB_ag->text(), "0.3");
  // The click takes the Enter rule with gammaI 1, not kh = ag.
  EXPECT_NEAR(Numero(f.TB_Kh), 0.15, 1e-12);
  EXPECT_NEAR(Numero(f.TB_Kv), 0.105, 1e-12);
  SalvaScreenshot(f, "romanian-map");

  struct Caso {
    const char* gamma;
    const char* kh;
    double kv;
  };
  // With ag 0.3 and factor 1.5, kh = 0.5 · 1.5 · 0.3 = 0.225 and kv = 0.7 · 0.225 = 0.1575. The
  // factor passes through single precision, which holds 1.5 exactly but turns 1.2 into
  // 1.20000004768, hence the long kh. Zero and text that is no number count as 1.
  const Caso casi[] = {{"1.5", "0.225", 0.1575},
                       {"1,2", "0.180000007152557", 0.180000007152557 * 0.7},
                       {"0", "0.15", 0.105},
                       {"abc", "0.15", 0.105}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.gamma);
    Invio(f, c.gamma);
    EXPECT_EQ(f.TB_Kh->text().toStdString(), c.kh);
    EXPECT_NEAR(Numero(f.TB_Kv), c.kv, 1e-12);
  }
  // Other keys in the field compute nothing.
  f.TB_Kh->clear();
  // kh was emptied just before, so a computation started by this key would show.
  QTest::keyClicks(f.Text_Coef_importanza, "2");
  EXPECT_TRUE(f.TB_Kh->text().isEmpty());
}

TEST_F(RomaniaMapWindow, InEnglishEveryCaptionIsEnglish) {
  // Replaces the Italian table of SetUp before the window is built.
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
  FRM_PARAMETRISISMICI_RO& f = Apri(file_);
  EXPECT_EQ(f.windowTitle().toStdString(), TestoLingua(108010, ""));
  EXPECT_EQ(f.CmdClose->text().toStdString(), "&Cancel");
  // The words are Romanian and Italian. Their spelling matters: the English "Coefficient" contains
  // neither "Coeficient", with a single f, nor "Coefficiente".
  for (QLabel* l : f.findChildren<QLabel*>())
    for (const char* straniero : {"Coeficient", "Valoarea", "Harta", "Coefficiente", "Mappa"})
      EXPECT_EQ(l->text().toStdString().find(straniero), std::string::npos)
          << l->text().toStdString();
  Clic(f, kPatch030);
  SalvaScreenshot(f, "romanian-map-en");
}

TEST_F(RomaniaMapWindow, ColoursOutsideTheLegendGiveNoValue) {
  FRM_PARAMETRISISMICI_RO& f = Apri(file_);
  for (QPoint punto : {kBianco, kScritta, kQuasiBianco}) {
    SCOPED_TRACE(punto.x());
    // A valid reading comes first, so the empty fields below prove that the second click cleared
    // them.
    Clic(f, kPatch030);
    Clic(f, punto);
    EXPECT_TRUE(f.Text1->text().isEmpty());
    EXPECT_TRUE(f.TB_ag->text().isEmpty());
    EXPECT_FALSE(f.LabelNota->text().isEmpty());
    EXPECT_EQ(Numero(f.TB_Kh), 0.0);
  }
  // The match tolerates a few units: 249, 129, 3 still reads as 0.30 g, while the near-white above
  // matches nothing. A valid reading also removes the note.
  Clic(f, kPatchSpostato);
  EXPECT_EQ(f.TB_ag->text(), "0.3");
  EXPECT_TRUE(f.LabelNota->text().isEmpty());
}

// Without an ag nothing is computed, so the general data must not take zeros over the
// coefficients they had.
TEST_F(RomaniaMapWindow, ClickBeforeAnyMoveComputesNothing) {
  FRM_PARAMETRISISMICI_RO& f = Apri(file_);
  // Called directly, because Clic would move the pointer first and so supply an ag.
  f.Picture1_MouseDown();
  EXPECT_TRUE(f.TB_ag->text().isEmpty());
  EXPECT_TRUE(f.TB_Kh->text().isEmpty());
  EXPECT_TRUE(f.TB_Kv->text().isEmpty());
}

// A typed ag gives its coefficients at once, and OK hands back only what was computed.
TEST_F(RomaniaMapWindow, TypedAgGivesItsCoefficients) {
  FRM_PARAMETRISISMICI_RO& f = Apri(file_);
  // With the factor at 1, kh = 0.5 · 0.24 = 0.12 and kv = 0.7 · 0.12 = 0.084, without Enter.
  QTest::keyClicks(f.TB_ag, "0.24");
  EXPECT_NEAR(Numero(f.TB_Kh), 0.12, 1e-9);
  EXPECT_NEAR(Numero(f.TB_Kv), 0.084, 1e-9);
  f.TB_ag->setText("abc");  // set, not typed: OK computes before it hands back
  QTest::mouseClick(f.Command1, Qt::LeftButton);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_TRUE(f.TB_Kh->text().isEmpty());
  EXPECT_TRUE(f.TB_Kv->text().isEmpty());
}

TEST_F(RomaniaMapWindow, OkAcceptsAndAnnullaRejects) {
  {
    FRM_PARAMETRISISMICI_RO& f = Apri(file_);
    Clic(f, kPatch030);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
    // Accepting hides the dialog but f_ still owns it, so its fields can be read after it closes.
    EXPECT_EQ(f.TB_ag->text(), "0.3");
  }
  {
    FRM_PARAMETRISISMICI_RO& f = Apri(file_);
    Clic(f, kPatch030);
    QTest::mouseClick(f.CmdClose, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Rejected);
  }
}

TEST_F(RomaniaMapWindow, WithoutThePictureTypedAgStillGivesTheCoefficients) {
  const std::filesystem::path mancante =
      std::filesystem::path(cartella_.path().toStdString()) / "nessuna.png";
  FRM_PARAMETRISISMICI_RO& f = Apri(mancante);
  EXPECT_FALSE(f.MappaCaricata());
  EXPECT_TRUE(f.Picture1->text().contains(QString::fromStdString(mancante.string())));
  f.Picture1_MouseMove(kPatch030);
  EXPECT_TRUE(f.Text1->text().isEmpty());
  f.TB_ag->setText("0.2");
  // Setting ag by program is followed by Enter to compute: kh = 0.5 · 1 · 0.2 = 0.1 and kv = 0.07.
  Invio(f, "1");
  EXPECT_NEAR(Numero(f.TB_Kh), 0.1, 1e-12);
  EXPECT_NEAR(Numero(f.TB_Kv), 0.07, 1e-12);
  SalvaScreenshot(f, "romanian-map-missing");

  // A smaller picture is read only where it has pixels.
  QImage piccola(100, 50, QImage::Format_RGB32);
  piccola.fill(QColor(0, 118, 254));
  const std::filesystem::path file =
      std::filesystem::path(cartella_.path().toStdString()) / "piccola.png";
  ASSERT_TRUE(piccola.save(QString::fromStdString(file.string())));
  // This call destroys the window behind f, which must not be used from here on.
  FRM_PARAMETRISISMICI_RO& g = Apri(file);
  g.Picture1_MouseMove({10, 10});
  EXPECT_EQ(g.Text1->text(), "0.1");
  // The point lies outside the 100 × 50 pixels. The last reading stays, unlike over a colour
  // outside the legend, which clears it.
  g.Picture1_MouseMove({300, 300});
  EXPECT_EQ(g.Text1->text(), "0.1");
}

}  // namespace
}  // namespace vardo
