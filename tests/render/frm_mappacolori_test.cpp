// The colour-map and isoline settings window, driven through its controls.
#include "render/frm_mappacolori.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/flex_grid.h"
#include "render/isolinee_progetto.h"
#include "render/proprieta_oggetti.h"

namespace vardo {
namespace {

// Two analysed nodes of each mesh, FS from 1.2 to 2.4.
void NodiAnalizzati(Progetto& p) {
  // One division per axis leaves node indices 0 and 1. Redim takes upper bounds, since (1, 1) is
  // written right after Redim(1, 1).
  DatiMaglia& d = p.ModelloSezione.DatiMaglia;
  d.MagliaXMin = 0;
  d.MagliaXMax = 10;
  d.MagliaYMin = 0;
  d.MagliaYMax = 10;
  d.MagliaNumX = 1;
  d.MagliaNumY = 1;
  p.MagliaCentri.Redim(1, 1);
  p.MagliaCentriSfalsata.Redim(1, 1);
  // The third value is FS. Both extremes, 1.2 and 2.4, sit in this mesh; the 1.8 of the other mesh
  // lies between them and does not move the range.
  p.MagliaCentri(0, 0) = {0, 0, 1.2f, 12, 1, 1};
  p.MagliaCentri(1, 1) = {10, 10, 2.4f, 12, 1, 2};
  p.MagliaCentriSfalsata(0, 0) = {5, 5, 1.8f, 12, 1, 3};
  p.ModelloSezione.AnalisiEseguita = 1;
  p.ModelloSezione.IntervalliColoriAutomatici = kFalso;
}

// Loads the English texts for each test and goes back to the Italian ones afterwards, also
// dropping any colour stub a test installed.
class FinestraMappaColori : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3)); }
  void TearDown() override {
    ImpostaSceltaColoreOggetti({});
    CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3);
  }
  // Replaces the content by keystrokes, so the field reports a user edit, which setText would not
  // do.
  static void Scrivi(QLineEdit* campo, const QString& testo) {
    campo->selectAll();
    QTest::keyClicks(campo, testo);
  }
  static QString Cella(const FRM_MAPPACOLORI& f, int r, int c) { return f.fg2->TextMatrix(r, c); }
  // Rows filled from row 1 on.
  static int Righe(const FRM_MAPPACOLORI& f) {
    // Row 0 is the header. Column 1, the upper limit, decides whether a row counts, and the first
    // empty one ends the count, so a gap hides the rows below it.
    int n = 0;
    while (n + 1 < f.fg2->Rows() && !Cella(f, n + 1, 1).isEmpty()) ++n;
    return n;
  }

  // The window writes into this project, so it must outlive the window; windows local to a test
  // body are destroyed before the fixture's members.
  Progetto p_;
  // Collects the messages meant for the user in messaggi, where a test can count and compare them.
  RisponditoreTest porta_;
};

TEST_F(FinestraMappaColori, AnEmptyProjectOpensWithTheDefaultIntervalsAndTheInvertedNodeRange) {
  FRM_MAPPACOLORI f(p_);
  EXPECT_EQ(f.windowTitle(), "Safety factor map");
  ASSERT_EQ(Righe(f), 2);
  EXPECT_EQ(Cella(f, 1, 0), "0");
  EXPECT_EQ(Cella(f, 1, 1), "1.3");
  // The low byte is red: FF at the end is RGB(255, 0, 0), and FF00 in the row below is green. The
  // two leading spaces are part of the cell text.
  EXPECT_EQ(Cella(f, 1, 2), "  &H000000FF&");
  EXPECT_EQ(Cella(f, 2, 1), "6");
  EXPECT_EQ(Cella(f, 2, 2), "  &H0000FF00&");
  EXPECT_FALSE(f.fg2->CellPicture(1, 2).isNull());  // the swatch
  EXPECT_EQ(Cella(f, 0, 0), "FS from");
  // No analysed node: the range is 300 to -300 and the empty fields take it.
  EXPECT_EQ(f.TxtValMin->text(), "300");
  EXPECT_EQ(f.TxtValMax->text(), "-300");
  EXPECT_EQ(f.TxtFattoreMinimo->text(), "300");
  EXPECT_EQ(f.TxtFattoreMassimo->text(), "-300");
  EXPECT_EQ(f.Pic1_1->Valore(), RGB(128, 255, 128));
  EXPECT_EQ(f.Pic1_2->Valore(), RGB(255, 128, 0));
  EXPECT_EQ(f.CmBPasso->currentText(), "Auto");
  EXPECT_EQ(f.CmbApprossimazioneCurve->itemText(0), "No interpolation");
  EXPECT_EQ(f.CmbVistaMesh->itemText(0), "No");
  // Opening stores nothing.
  EXPECT_EQ(p_.ModelloSezione.IntervalliColoriFs, Progetto{}.ModelloSezione.IntervalliColoriFs);
  EXPECT_EQ(p_.ImpostazioniMappa, RecordImpostazioniMappa{});
}

TEST_F(FinestraMappaColori, TheFieldsShowTheSettingsAndTheNodeRangeFillsTheEmptyOnes) {
  NodiAnalizzati(p_);
  RecordImpostazioniMappa& m = p_.ImpostazioniMappa;
  m.PassoIsolinee = 0.2f;
  m.ApprossimazioneCurve = 2;
  m.EtichetteIsolinee = 1;
  m.TensioneCurve = 4;
  // Only the maximum is set. The minimum stays empty and takes the node value 1.2, while the
  // maximum shows the stored 2 and not the node value 2.4.
  m.ValoreMassimoIsolinee = 2.0f;
  m.ColoreIsolinee = RGB(1, 2, 3);
  // Element 0 is a placeholder and intervals count from 1, so this vector of two fills one grid
  // row. Each entry is lower limit, upper limit and the colour held as a float.
  p_.ModelloSezione.IntervalliColoriFs = {{}, {0.5f, 1.5f, 255.0f}};
  FRM_MAPPACOLORI f(p_);
  EXPECT_EQ(f.Fmin, 1.2f);
  EXPECT_EQ(f.Fmax, 2.4f);
  EXPECT_EQ(f.TxtValMin->text(), "1.2");
  EXPECT_EQ(f.TxtValMax->text(), "2");
  EXPECT_EQ(f.TxtFattoreMassimo->text(), "2.4");
  EXPECT_EQ(f.CmBPasso->currentText(), "0.2");
  EXPECT_EQ(f.CmbApprossimazioneCurve->currentIndex(), 2);
  EXPECT_EQ(f.CmbEtichetta->currentText(), "Yes");
  EXPECT_EQ(f.CmbtensioneCurva->currentText(), "4");
  EXPECT_EQ(f.ColorPickerCurve->Valore(), RGB(1, 2, 3));
  ASSERT_EQ(Righe(f), 1);
  EXPECT_EQ(Cella(f, 1, 0), "0.5");
}

TEST_F(FinestraMappaColori, GenerateFillsTheGridOnlyAndCancelLeavesTheProjectAsItWas) {
  NodiAnalizzati(p_);
  p_.ModelloSezione.IntervalliColoriFs = {{}, {0.0f, 9.0f, 255.0f}};
  const Progetto prima = p_;
  FRM_MAPPACOLORI f(p_);
  // An empty count falls back to 20, and two identical end colours are replaced by the default
  // pair; the checks after the click rely on both.
  f.Txtcolor->clear();
  f.Pic1_1->ImpostaValore(RGB(10, 10, 10));
  f.Pic1_2->ImpostaValore(RGB(10, 10, 10));
  // From 1 to 1.2 in 20 intervals the width is 0.2 / 20 = 0.01, so row 2 starts at 1.01 and row 20
  // ends at 1.2.
  Scrivi(f.TxtFattoreMinimo, "1");
  Scrivi(f.TxtFattoreMassimo, "1.2");
  QTest::mouseClick(f.Cmdgenera, Qt::LeftButton);
  EXPECT_EQ(f.Txtcolor->text(), "20");
  ASSERT_EQ(Righe(f), 20);
  // Width 0.01: in the display decimals, the last interval ending at the maximum.
  EXPECT_EQ(Cella(f, 2, 0), "1.01");
  EXPECT_EQ(Cella(f, 20, 1), "1.2");
  EXPECT_EQ(f.Pic1_1->Valore(), RGB(128, 255, 128));
  EXPECT_EQ(f.Pic1_2->Valore(), RGB(255, 128, 0));
  // The last interval takes the second end colour exactly.
  EXPECT_EQ(ValoreCellaColore(Cella(f, 20, 2).toStdString()), RGB(255, 128, 0));
  EXPECT_EQ(p_.ModelloSezione.IntervalliColoriFs, prima.ModelloSezione.IntervalliColoriFs);

  // A count typed and generated without leaving the field stops at what the grid holds.
  f.Txtcolor->setText("35");
  // click() does not move the focus out of the count field, so the limit of 30 has to be applied
  // by the generate action itself.
  f.Cmdgenera->click();
  EXPECT_EQ(f.Txtcolor->text(), "30");
  EXPECT_EQ(Righe(f), 30);
  // Fewer intervals empty the rows of the earlier ones.
  f.Txtcolor->setText("3");
  f.Cmdgenera->click();
  EXPECT_EQ(f.Txtcolor->text(), "3");
  EXPECT_EQ(Righe(f), 3);
  // Row 4 was filled by the run of 30, so both its text and its swatch must be gone.
  EXPECT_TRUE(Cella(f, 4, 2).isEmpty());
  EXPECT_TRUE(f.fg2->CellPicture(4, 2).isNull());

  QTest::mouseClick(f.PushCancel, Qt::LeftButton);
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(p_.ModelloSezione.IntervalliColoriFs, prima.ModelloSezione.IntervalliColoriFs);
  EXPECT_EQ(p_.ImpostazioniMappa, prima.ImpostazioniMappa);
  EXPECT_EQ(p_.ProgettoModificato, prima.ProgettoModificato);
}

TEST_F(FinestraMappaColori, ABlackIntervalIsRefusedWithNothingStoredAndTheWindowStaysOpen) {
  // 255 is red and 65280 (255 × 256) is green, in the same byte order as the cell text.
  p_.ModelloSezione.IntervalliColoriFs = {{}, {0.0f, 1.0f, 255.0f}, {1.0f, 2.0f, 65280.0f}};
  const Progetto prima = p_;
  FRM_MAPPACOLORI f(p_);
  f.show();
  // A valid edit is pending alongside the black colour, which shows that the refusal stores
  // nothing at all and not just the settings that precede the bad row.
  Scrivi(f.TxtValMax, "7");
  f.fg2->SetTextMatrix(2, 2, "  &H00000000&");
  QTest::mouseClick(f.PushOk, Qt::LeftButton);
  ASSERT_EQ(porta_.messaggi.size(), 1u);
  EXPECT_EQ(porta_.messaggi[0], TestoLingua(kTestoColoreNero, ""));
  EXPECT_FALSE(porta_.messaggi[0].empty());
  EXPECT_TRUE(f.isVisible());
  // The refusal also moves the current row to the offending interval.
  EXPECT_EQ(f.fg2->Row(), 2);
  EXPECT_EQ(p_.ModelloSezione.IntervalliColoriFs, prima.ModelloSezione.IntervalliColoriFs);
  EXPECT_EQ(p_.ImpostazioniMappa, prima.ImpostazioniMappa);
  EXPECT_EQ(p_.ProgettoModificato, prima.ProgettoModificato);
}

TEST_F(FinestraMappaColori, ApplyStoresTheWindowRebuildsTheClassesAndMarksTheProject) {
  NodiAnalizzati(p_);
  FRM_MAPPACOLORI f(p_);
  f.show();
  // The decimal comma is accepted and stored as 1.1. The maximum is not typed, so the 2.4 filled
  // in from the nodes is what gets stored.
  Scrivi(f.TxtValMin, "1,1");
  f.CmbtensioneCurva->setCurrentText("6,5");
  f.CmbEtichetta->setCurrentIndex(1);
  f.CmbVistaMesh->setCurrentIndex(1);
  f.ChkVistaMeshGradiente->setChecked(true);
  // The project starts with the two default intervals, so row 3 is the first free one. Its colour
  // has FF in the blue byte, hence RGB(0, 0, 255) further down.
  f.fg2->SetTextMatrix(3, 0, "6");
  f.fg2->SetTextMatrix(3, 1, "9");
  f.fg2->SetTextMatrix(3, 2, "  &H00FF0000&");
  QTest::mouseClick(f.PushApplica, Qt::LeftButton);
  EXPECT_TRUE(porta_.messaggi.empty());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(p_.ProgettoModificato, kVero);
  const RecordImpostazioniMappa& m = p_.ImpostazioniMappa;
  EXPECT_FLOAT_EQ(m.ValoreMinimoIsolinee, 1.1f);
  EXPECT_FLOAT_EQ(m.ValoreMassimoIsolinee, 2.4f);
  EXPECT_EQ(m.TensioneCurve, 6);  // 6.5 to the even 6
  EXPECT_EQ(m.EtichetteIsolinee, 1);
  EXPECT_EQ(m.VistaMeshIsolinee, 1);
  EXPECT_EQ(m.VistaMeshGradiente, 1);
  EXPECT_EQ(m.ColoreGradiente1, RGB(128, 255, 128));
  // "Auto" is stored as 0 and the rebuild takes 0.1 for it.
  EXPECT_FLOAT_EQ(m.PassoIsolinee, 0.1f);
  const auto& v = p_.ModelloSezione.IntervalliColoriFs;
  // Three intervals plus the placeholder at index 0.
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[3].Colore, static_cast<float>(RGB(0, 0, 255)));
  const ClassiMappa& c = datiCurve().ClassiMappaColori;
  // The drawing classes must be rebuilt from the stored intervals: they too count from 1, and
  // class 3 carries the upper limit 9 and the blue just typed.
  ASSERT_EQ(c.Ultima(), 3);
  EXPECT_EQ(c.Limiti[3], 9.0f);
  EXPECT_EQ(c.Colori[3], RGB(0, 0, 255));
  EXPECT_GE(datiCurve().PuntiCurve.size(), 4u);  // the three nodes

  // Apply left the window open; OK stores again and then closes it.
  QTest::mouseClick(f.PushOk, Qt::LeftButton);
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(FinestraMappaColori, AutoStepIsStoredAsZeroWithoutAnAnalysis) {
  FRM_MAPPACOLORI f(p_);
  // Entry 0 is "Auto". With no analysed node the stored 0 stays, whereas after an analysis the
  // rebuild replaces it with 0.1.
  f.CmBPasso->setCurrentIndex(0);
  ASSERT_TRUE(f.SalvaDati());
  EXPECT_EQ(p_.ImpostazioniMappa.PassoIsolinee, 0.0f);
}

TEST_F(FinestraMappaColori, AnUpperFsIsCopiedIntoTheNextRowAndTheColourButtonAsksForAColour) {
  FRM_MAPPACOLORI f(p_);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  // The last row has no successor, so its upper limit must not be copied anywhere, not even into
  // its own lower limit.
  const int ultima = f.fg2->Rows() - 1;
  f.fg2->SetTextMatrix(1, 1, "1.5");
  // Setting a cell from code is not a user edit, so the signal is emitted by hand to run the
  // window's handler.
  emit f.fg2->AfterEdit(1, 1);
  EXPECT_EQ(Cella(f, 2, 0), "1.5");
  f.fg2->SetTextMatrix(ultima, 1, "40");
  emit f.fg2->AfterEdit(ultima, 1);
  EXPECT_TRUE(Cella(f, ultima, 0).isEmpty());

  QColor proposto;
  // Stands in for the colour dialog and records the colour it is offered, which should be the
  // cell's current one: the green of default interval 2.
  ImpostaSceltaColoreOggetti([&](QWidget*, const QColor& iniziale) -> std::optional<QColor> {
    proposto = iniziale;
    return QColor(0, 0, 255);
  });
  emit f.fg2->CellButtonClick(2, 2);
  EXPECT_EQ(proposto, QColor(0, 255, 0));
  EXPECT_EQ(Cella(f, 2, 2), "  &H00FF0000&");
  // An empty optional means the user cancelled, and the cell must keep the blue chosen before.
  ImpostaSceltaColoreOggetti([](QWidget*, const QColor&) { return std::optional<QColor>{}; });
  emit f.fg2->CellButtonClick(2, 2);
  EXPECT_EQ(Cella(f, 2, 2), "  &H00FF0000&");
  // The count field keeps at most what the grid holds when it is left.
  Scrivi(f.Txtcolor, "45");
  // Typing alone does not finish the edit; the signal is raised here as if the focus had left the
  // field.
  emit f.Txtcolor->editingFinished();
  EXPECT_EQ(f.Txtcolor->text(), "30");
}

TEST_F(FinestraMappaColori, DeleteEmptiesTheCurrentCellOrRemovesTheRowsOfAWideSelection) {
  p_.ModelloSezione.IntervalliColoriFs = {{}, {0, 1, 255}, {1, 2, 255}, {2, 3, 65280}};
  FRM_MAPPACOLORI f(p_);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.fg2->setFocus();
  // A selection of one cell empties just that cell and leaves its row in place.
  f.fg2->SetSelection(1, 2, 1, 2);
  QTest::keyClick(f.fg2, Qt::Key_Delete);
  EXPECT_TRUE(Cella(f, 1, 2).isEmpty());
  EXPECT_EQ(Cella(f, 2, 2), "  &H000000FF&");
  // Spanning rows 1 and 2 across the columns removes both rows. The third interval, 2 to 3 in
  // green, moves up to row 1 and is the only one left.
  f.fg2->SetSelection(1, 0, 2, 2);
  QTest::keyClick(f.fg2, Qt::Key_Delete);
  EXPECT_EQ(Cella(f, 1, 0), "2");
  EXPECT_EQ(Cella(f, 1, 2), "  &H0000FF00&");
  EXPECT_EQ(Righe(f), 1);
}

TEST_F(FinestraMappaColori, ScreenshotsInBothLanguages) {
  NodiAnalizzati(p_);
  for (const char* lingua : {"EN", "IT"}) {
    // The table is loaded before the window is built, so its captions come from the language under
    // test.
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    FRM_MAPPACOLORI f(p_);
    f.Txtcolor->setText("8");
    f.Cmdgenera->click();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    for (QWidget* w : f.findChildren<QWidget*>()) {
      auto* b = qobject_cast<QAbstractButton*>(w);
      // The two end-colour buttons are exempt from the caption check, as are buttons without an
      // object name.
      if (b && !b->objectName().isEmpty() && b != f.Pic1_1 && b != f.Pic1_2) {
        EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
      }
      if (auto* l = qobject_cast<QLabel*>(w)) {
        EXPECT_FALSE(l->text().isEmpty()) << lingua;
      }
      if (auto* g = qobject_cast<QGroupBox*>(w)) {
        EXPECT_FALSE(g->title().isEmpty()) << lingua;
      }
    }
    EXPECT_EQ(f.Cmdgenera->text(), QString::fromStdString(TestoLingua(94500, "")));
    const QString nome =
        std::string(lingua) == "EN" ? "colour-map-settings" : "colour-map-settings-it";
    EXPECT_FALSE(SalvaScreenshot(f, nome).isEmpty());
  }
}

}  // namespace
}  // namespace vardo
