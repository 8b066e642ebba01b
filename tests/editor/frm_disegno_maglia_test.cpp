/*
 * Drives two pages of the section editor's tabs, the grid and the analysis options, through
 * simulated key presses and mouse clicks. Selecting a tab copies the project's values into its
 * fields, and a click on the page's button writes them back; the tests then read the project, the
 * preferences, the snapshot count and the recorded messages. The two buttons differ: the grid page
 * refuses bad input as a whole and redraws when it accepts, while the options page can refuse one
 * field, store others and leave the picture as it was.
 */
#include "editor/frm_disegno_maglia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno.h"
#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/utilita_qt.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

constexpr Colore kColoreProva = RGB(201, 13, 177);

// Counts the pixels of exactly one colour. The image is brought to 32 bits first and the mask
// drops the top byte, so alpha cannot spoil the comparison.
long ContaColore(const QImage& img, Colore c) {
  const ComponentiColore k = Componenti(c);
  const QRgb cercato = qRgb(k.r, k.g, k.b) & 0xFFFFFF;
  const QImage i = img.convertToFormat(QImage::Format_RGB32);
  long n = 0;
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if ((i.pixel(x, y) & 0xFFFFFF) == cercato) ++n;
  return n;
}

// The shown editor over the example section.
class AnalysisPages : public EditorSezione {
 protected:
  QSize DimensioneFinestra() const override { return {1100, 760}; }
  void SetUp() override {
    EditorSezione::SetUp();
    k_ = ed_->ControlliAnalisi;
    ASSERT_NE(k_, nullptr);
  }
  // Replaces a field's text by way of key events, so textEdited is emitted as it is for a user;
  // setText would not emit it.
  static void Scrivi(QLineEdit* e, const QString& testo) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, testo);
  }
  QLineEdit* Campo(int i) { return k_->TxtMagliaC[static_cast<std::size_t>(i)]; }

  ControlliPagineAnalisi* k_ = nullptr;
};

TEST_F(AnalysisPages, GridPageFillsOnItsTabAppliesTypedValuesAndRedraws) {
  ed_->SelezionaScheda(2);
  EXPECT_EQ(ed_->Pict_Maglia, ed_->TabControl->widget(2));
  EXPECT_EQ(k_->FrameMaglia->title().toStdString(), TestoLingua(451, ""));
  EXPECT_EQ(k_->CmdOkMaglia->text().toStdString(), TestoLingua(662, ""));
  EXPECT_EQ(Campo(kCampoNumX)->text(), "10");
  EXPECT_EQ(Campo(kCampoXMin)->text(), "40");
  EXPECT_EQ(Campo(kCampoYMax)->text(), "60");

  // A half goes to the even neighbour: 13,5 is stored as 14 and 12,5 as 12. The comma is read as
  // the decimal sign, as in 75,5 for 75.5.
  Scrivi(Campo(kCampoNumX), "13,5");
  Scrivi(Campo(kCampoNumY), "12,5");
  Scrivi(Campo(kCampoXMax), "75,5");
  k_->ChKQuotaMaglia->setChecked(true);  // lines in the grid's colour, not grey dots
  k_->ColorPickerMaglia->ImpostaColore(kColoreProva);
  // The colour is absent before the click, so the pixels found after it come from the redraw that
  // applying sets off.
  EXPECT_EQ(ContaColore(ed_->Canvas->Superficie().Immagine(), kColoreProva), 0);
  const long prima = Fotografie();
  QTest::mouseClick(k_->CmdOkMaglia, Qt::LeftButton);

  const DatiMaglia& g = progetto().ModelloSezione.DatiMaglia;
  EXPECT_EQ(g.MagliaNumX, 14);
  EXPECT_EQ(g.MagliaNumY, 12);
  EXPECT_EQ(g.MagliaXMax, 75.5f);
  // The colour is kept in a float; its 24 bits fit the mantissa, so the exact comparison holds.
  EXPECT_EQ(g.ColoreMaglia, static_cast<float>(kColoreProva));
  EXPECT_EQ(preferenze().Visualizzazione.MostraQuoteMaglia, 1);
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
  EXPECT_EQ(Fotografie(), prima + 1);
  EXPECT_GT(ContaColore(ed_->Canvas->Superficie().Immagine(), kColoreProva), 0);
  EXPECT_TRUE(risposte_.messaggi.empty());
}

TEST_F(AnalysisPages, GridPageRefusesAnUnusableGridWithAMessageAndKeepsTheStoredOne) {
  ed_->SelezionaScheda(2);
  const RecordModelloSezione prima = progetto().ModelloSezione;
  const long fotografie = Fotografie();
  Scrivi(Campo(kCampoNumX), "0");
  QTest::mouseClick(k_->CmdOkMaglia, Qt::LeftButton);
  // The count is put right again, so that the second click can fail on the x minimum alone.
  Scrivi(Campo(kCampoNumX), "10");
  Scrivi(Campo(kCampoXMin), "80");
  QTest::mouseClick(k_->CmdOkMaglia, Qt::LeftButton);

  ASSERT_EQ(risposte_.messaggi.size(), 2u);
  // Each message names the field at fault.
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(447, "") + ": " + TestoLingua(92200, ""));
  EXPECT_EQ(risposte_.messaggi[1], TestoLingua(454, "") + ": " + TestoLingua(92201, ""));
  EXPECT_FALSE(risposte_.messaggi[0].empty());
  EXPECT_EQ(progetto().ModelloSezione, prima);
  EXPECT_EQ(progetto().ProgettoModificato, kFalso);
  // A refused click takes no snapshot, so undo gains no step that changes nothing.
  EXPECT_EQ(Fotografie(), fotografie);
  EXPECT_EQ(Campo(kCampoXMin)->text(), "80");  // left for the user to mend
}

TEST_F(AnalysisPages, AGridDraggedOnTheCanvasWritesItsEdgesIntoThePage) {
  ed_->SelezionaScheda(2);
  ASSERT_TRUE(ed_->ScriviBordiMaglia);
  // The edges are passed as x min, y min, x max, y max. The expected texts of the two fractional
  // values go through the user's decimal separator, so the test holds on a machine set to comma or
  // to point.
  ed_->ScriviBordiMaglia(12.5f, 30, 48, 55.25f);
  EXPECT_EQ(Campo(kCampoXMin)->text().toStdString(),
            TestoSingoloRegionale(12.5f, SeparatoreDecimaleUtente()));
  EXPECT_EQ(Campo(kCampoYMin)->text(), "30");
  EXPECT_EQ(Campo(kCampoXMax)->text(), "48");
  EXPECT_EQ(Campo(kCampoYMax)->text().toStdString(),
            TestoSingoloRegionale(55.25f, SeparatoreDecimaleUtente()));
  EXPECT_EQ(Campo(kCampoNumX)->text(), "10");
}

TEST_F(AnalysisPages, OptionsPageListsAreFilledAtLoadAndApplyWritesWithoutRedraw) {
  EXPECT_EQ(k_->CmbOpzioniAnalisiD->count(), 2);
  EXPECT_EQ(k_->CmbOpzioniAnalisiD->itemText(1).toStdString(), TestoLingua(1025, ""));
  EXPECT_EQ(k_->CmbOpzioniAnalisiFalda->count(), 2);
  EXPECT_EQ(k_->CmbOpzioniAnalisiFunzMp->count(), 3);
  EXPECT_EQ(k_->CmbOpzioniAnalisiDEM->count(), 2);
  EXPECT_FALSE(k_->CmbOpzioniAnalisiDEM->isVisibleTo(ed_));
  EXPECT_EQ(k_->CmbJanbu->count(), 3);

  // A minimum width of 0 is not shown as it is: selecting the tab puts 5 into both the field and
  // the project.
  progetto().ModelloSezione.OpzioniVincolo.LarghezzaMinimaSuperficie = 0;
  // The box has the opposite sense to this field: 1 leaves it clear, and ticking it stores 0 on
  // applying.
  progetto().ModelloSezione.OpzioniVincolo.AmmettiStessoTratto = 1;
  ed_->SelezionaScheda(6);
  EXPECT_EQ(k_->TextE->text(), "5");
  EXPECT_EQ(progetto().ModelloSezione.OpzioniVincolo.LarghezzaMinimaSuperficie, 5.0f);
  EXPECT_EQ(k_->LblOpzAEseg->text().toStdString(), TestoLingua(785, "") + " (m)");
  EXPECT_FALSE(k_->ChkOpzAEsc->isChecked());
  EXPECT_TRUE(risposte_.messaggi.empty());

  Scrivi(k_->TextE, "0");
  // The caption beside the box ticks it, as a click on the box itself would.
  auto* didascalia = k_->ChkOpzAEsc->parentWidget()->findChild<QLabel*>();
  ASSERT_NE(didascalia, nullptr);
  EXPECT_EQ(didascalia->text().toStdString(), TestoLingua(784, ""));
  QTest::mouseClick(didascalia, Qt::LeftButton);
  EXPECT_TRUE(k_->ChkOpzAEsc->isChecked());
  k_->CmbJanbu->setFocus();
  k_->CmbJanbu->lineEdit()->selectAll();
  QTest::keyClicks(k_->CmbJanbu->lineEdit(), "1,15");
  k_->CmbOpzioniAnalisiD->setCurrentIndex(1);
  // The same unreadable text ends differently in the two fields: the iterations keep the project's
  // 300, while the tolerance becomes 0.
  Scrivi(k_->FlatEditDemMaxNumIteration, "abc");
  Scrivi(k_->FlatEditDemToll, "abc");
  progetto().ModelloSezione.MaxIterazioniDEM = 300;
  progetto().ModelloSezione.TolleranzaDEM = 0.01f;
  const QImage primaImmagine = ed_->Canvas->Superficie().Immagine();
  const long fotografie = Fotografie();
  QTest::mouseClick(k_->CmdApplicaOpzioniAnalisi, Qt::LeftButton);

  const RecordModelloSezione& m = progetto().ModelloSezione;
  // The one message is for the width of 0, which is refused with 5 kept; the other fields are
  // still stored and one snapshot is taken.
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(852, ""));
  EXPECT_EQ(m.OpzioniVincolo.LarghezzaMinimaSuperficie, 5.0f);
  EXPECT_EQ(m.OpzioniVincolo.AmmettiStessoTratto, 0);
  EXPECT_EQ(m.FattoreCorrezioneJanbu, 1.15f);
  EXPECT_EQ(m.CondizioneDrenaggio, 1);
  EXPECT_EQ(m.MaxIterazioniDEM, 300.0f);
  EXPECT_EQ(m.TolleranzaDEM, 0.0f);
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
  EXPECT_EQ(Fotografie(), fotografie + 1);
  EXPECT_EQ(ed_->Canvas->Superficie().Immagine(), primaImmagine);
}

TEST_F(AnalysisPages, TypedValuesNotAppliedAreLostWhenTheTabIsSelectedAgain) {
  progetto().ModelloSezione.VerificaFacceDEM = 1;
  ed_->SelezionaScheda(6);
  EXPECT_TRUE(k_->ChkridFacce->isChecked());
  Scrivi(k_->TextE, "9");
  progetto().ModelloSezione.VerificaFacceDEM = 0;  // another project opened meanwhile
  // Going by way of another tab makes the second selection a real change, which reads the project
  // again: the typed 9 and the tick both give way.
  ed_->SelezionaScheda(2);
  ed_->SelezionaScheda(6);
  EXPECT_EQ(
      k_->TextE->text().toStdString(),
      TestoSingoloRegionale(progetto().ModelloSezione.OpzioniVincolo.LarghezzaMinimaSuperficie,
                            SeparatoreDecimaleUtente()));
  EXPECT_FALSE(k_->ChkridFacce->isChecked());
}

TEST_F(AnalysisPages, Screenshot) {
  preferenze().Visualizzazione.MostraQuoteMaglia = 1;
  progetto().ModelloSezione.DatiMaglia.ColoreMaglia = static_cast<float>(RGB(0, 120, 215));
  ed_->SelezionaScheda(2);
  // Lets pending layout and paint events run before the pane is captured.
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(*ed_->PictureTABin, "grid-pane").isEmpty());
  ed_->SelezionaScheda(6);
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(*ed_->PictureTABin, "analysis-options-pane").isEmpty());
}

}  // namespace
}  // namespace vardo
