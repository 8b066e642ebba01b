/*
 * Drives the accelerogram window and the map window through their widgets and click handlers, with
 * the base fixture supplying settings, project, file dialog and browser. File() writes a text and
 * makes the dialog answer with it, then the read handler loads it into the window's own copy of
 * the record. Ok moves that copy into the project and Cancel drops it, so the tests look at both
 * sides. Messages to the user are caught by a RisponditoreTest, which is created before the action
 * that should produce them.
 */
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "fixture_sismica.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/dialoghi_file.h"
#include "platform/indirizzo_web.h"
#include "seismic/frm_arias.h"
#include "seismic/frm_maps.h"

namespace vardo {
namespace {

// Owns the accelerogram window of a test. Teardown destroys both windows before the base class
// runs, because the base replaces the project and removes the settings store they were opened
// with.
class AccelerogramWindow : public test::FinestreSismiche {
 protected:
  void TearDown() override {
    f_.reset();
    // The map is a single shared window, so one left open by a test would otherwise be handed to
    // the next.
    if (FRM_MAPS* m = FRM_MAPS::Aperta()) delete m;
    test::FinestreSismiche::TearDown();
  }
  FRM_ARIAS& Apri() {
    // The new window is built before the old one is released, so a test that reopens it resets f_
    // first. The returned reference is valid only until then.
    f_ = std::make_unique<FRM_ARIAS>(progetto());
    f_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f_.get()));
    return *f_;
  }
  // A record with a larger negative peak.
  static std::string Registrazione() {
    std::string s = "tempo;accelerazione\n";
    for (int i = 0; i <= 400; ++i) {
      const double t = i * 0.01;
      // At sample 120, t = 1.2, the sine term is about -0.68, so the spike reaches about -3.18.
      // Elsewhere the term stays within 1 in size, which makes the largest absolute value a
      // negative one.
      const double a = std::sin(t * 9.0) * std::exp(-0.3 * t) - (i == 120 ? 2.5 : 0.0);
      s += std::to_string(t) + ";" + std::to_string(a) + "\n";
    }
    return s;
  }

  std::unique_ptr<FRM_ARIAS> f_;
};

TEST_F(AccelerogramWindow, OpenReadsIntoTheWindowAndOkStoresEverything) {
  RecordDatiAccelerogramma& r = progetto().DatiAccelerogramma;
  // A stale measure is planted in the project so that the new one, stored by Ok, is seen to
  // replace it.
  r.IntensitaArias = 9.0f;
  FRM_ARIAS& f = Apri();
  EXPECT_EQ(f.cmb_SeparatoreFile->currentText(), "Space");
  EXPECT_EQ(f.txt_FattoreConversioneTempi->text(), "1");
  File("0 0\n0.01 1\n0.02 -1\n0.03 0\n");
  f.cmd_LetturaAccelerogramma_Click();
  EXPECT_EQ(f.FgImportazioneAccelerogramma->model()->rowCount(), 4);
  // Rows count from 0, so this is the acceleration of the third sample, shown with three decimals.
  EXPECT_EQ(f.FgImportazioneAccelerogramma->model()->index(2, 2).data().toString(), "-1.000");
  // Read at once: the measures and the peak velocity belong to the new samples.
  EXPECT_EQ(f.txt_IntensitaArias->text(), "0.003204");
  EXPECT_EQ(f.txt_IntensitaIncrociAsseTempi->text(), "33.333336");  // one change of sign in 0.03 s
  EXPECT_EQ(f.txt_DurataTrifunac->text(), "0.020000");
  EXPECT_EQ(f.Text_Vmax->text(), "0.005");
  EXPECT_EQ(r.NumeroCampioni, 0);  // nothing stored before Ok

  f.TbNomeAccelerogramma->setText("  Tolmezzo  ");
  // Changing the separator after reading does not reload the file: Ok still stores four samples,
  // together with the new index.
  f.cmb_SeparatoreFile->setCurrentIndex(4);
  f.PushOk_Click();
  EXPECT_EQ(r.NumeroCampioni, 4);
  EXPECT_EQ(r.NomeAccelerogramma, "Tolmezzo");
  EXPECT_EQ(r.IndiceSeparatore, 4);
  EXPECT_NEAR(r.IntensitaArias, 0.003204f, 1e-6);
  EXPECT_FLOAT_EQ(r.IntensitaIncroci, 1.0f / 0.03f);
  EXPECT_FLOAT_EQ(r.VelocitaMassima, 0.005f);
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
}

TEST_F(AccelerogramWindow, CancelMissingFileAndNoSamplesChangeNothing) {
  RecordDatiAccelerogramma& r = progetto().DatiAccelerogramma;
  r.NumeroCampioni = 2;
  // Element 0 is a filler and samples start at 1, so two samples need arrays of three.
  r.TempiCampioni = {0, 0, 1};
  r.AccelerazioniCampioni = {0, 1, 2};
  r.IndiceSeparatore = -1;  // a separator once typed opens as "Space"
  const RecordDatiAccelerogramma prima = r;
  FRM_ARIAS& f = Apri();
  EXPECT_EQ(f.cmb_SeparatoreFile->currentText(), "Space");
  RisponditoreTest porta;
  File("1;2\n3;4\n");  // no blank anywhere
  f.cmd_LetturaAccelerogramma_Click();
  ASSERT_EQ(porta.messaggi.size(), 1u);
  // A failed read leaves the earlier samples in both the copy and the table.
  EXPECT_EQ(f.Copia().NumeroCampioni, 2);
  EXPECT_EQ(f.FgImportazioneAccelerogramma->model()->rowCount(), 2);
  ImpostaRispostaDialogoFile(
      [](const RichiestaDialogoFile&) { return std::string("/nonexistent/a.txt"); });
  f.cmd_LetturaAccelerogramma_Click();
  ASSERT_EQ(porta.messaggi.size(), 2u);
  EXPECT_EQ(porta.messaggi[1], "File inestistente!");
  File("0 5\n1 6\n2 7\n");
  // This read succeeds and changes the copy, which gives Cancel something to discard. The
  // comparison with prima also covers the separator index, still -1 although the box showed Space.
  f.cmd_LetturaAccelerogramma_Click();
  EXPECT_EQ(f.Copia().NumeroCampioni, 3);
  f.PushAnnulla_Click();
  EXPECT_TRUE(r == prima);
}

TEST_F(AccelerogramWindow, LongFilesListAtMost4999AndTheLimitIsTold) {
  FRM_ARIAS& f = Apri();
  f.cmb_SeparatoreFile->setCurrentIndex(1);
  std::string seimila, quarantamila;
  for (int i = 0; i < 6000; ++i) seimila += std::to_string(i * 0.01) + ";1\n";
  File(seimila);
  RisponditoreTest porta;
  f.cmd_LetturaAccelerogramma_Click();
  EXPECT_EQ(f.Copia().NumeroCampioni, 6000);
  // The table stops at 4999 rows while the copy keeps all 6000 samples, and this shortening is not
  // reported.
  EXPECT_EQ(f.FgImportazioneAccelerogramma->model()->rowCount(), 4999);
  EXPECT_TRUE(porta.messaggi.empty());
  for (int i = 0; i < 40000; ++i) quarantamila += std::to_string(i * 0.01) + ";1\n";
  File(quarantamila);
  f.cmd_LetturaAccelerogramma_Click();
  // 32767 is the largest value of the 16-bit sample count. Reading stops there, keeps what it has
  // and tells the user.
  EXPECT_EQ(f.Copia().NumeroCampioni, 32767);
  ASSERT_EQ(porta.messaggi.size(), 1u);
  EXPECT_NE(porta.messaggi[0].find("32767"), std::string::npos);
}

TEST_F(AccelerogramWindow, TabOneComputesAndTheCaptionsFollowTheSetting) {
  RecordDatiAccelerogramma& r = progetto().DatiAccelerogramma;
  r.NumeroCampioni = 4;
  r.TempiCampioni = {0, 0, 0.01f, 0.02f, 0.03f};
  r.AccelerazioniCampioni = {0, 0, 1, -1, 0};
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", "en");
  FRM_ARIAS& f = Apri();
  EXPECT_EQ(f.windowTitle(), "Accelerograms");
  EXPECT_EQ(f.TabControl1->tabText(1), "Parameters");
  EXPECT_EQ(f.cmd_LetturaAccelerogramma->text(), "Open");
  // Opening the window does not calculate anything, even with samples in the project; showing the
  // second tab does.
  EXPECT_EQ(f.txt_IntensitaArias->text(), "0");
  f.TabControl1->setCurrentIndex(1);
  EXPECT_EQ(f.txt_IntensitaArias->text(), "0.003204");
  // Captions are taken from the setting when a window opens, so the language is changed between
  // two windows.
  f_.reset();
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", "it");
  FRM_ARIAS& g = Apri();
  EXPECT_EQ(g.windowTitle(), "Accelerogramma");
  EXPECT_EQ(g.PushAnnulla->text(), "Annulla");
  EXPECT_EQ(g.TabControl1->tabText(0), "Accelerogramma");
}

TEST_F(AccelerogramWindow, PlotShowsPositivePeaksAboveAndNegativeRecords) {
  FRM_ARIAS& f = Apri();
  // Counts blue pixels in the upper or lower half of the plot. The four rows around the middle are
  // skipped, so a trace lying on the zero axis counts for neither half.
  const auto blu = [](const QImage& im, bool sopra) {
    int n = 0;
    for (int y = sopra ? 0 : im.height() / 2 + 2; y < (sopra ? im.height() / 2 - 2 : im.height());
         ++y)
      for (int x = 0; x < im.width(); ++x) {
        const QColor c = im.pixelColor(x, y);
        // Blue must exceed both red and green by more than 60, which leaves out white, black and
        // grey.
        if (c.blue() - c.red() > 60 && c.blue() - c.green() > 60) ++n;
      }
    return n;
  };
  f.cmb_SeparatoreFile->setCurrentIndex(1);
  File("0;0\n1;0\n2;3\n3;0\n4;0\n");
  f.cmd_LetturaAccelerogramma_Click();
  QImage im = f.Picture1->grab().toImage();
  EXPECT_GT(blu(im, true), 0);
  EXPECT_EQ(blu(im, false), 0);
  // All samples are below zero, so nothing of the trace may appear in the upper half.
  File("0;-1\n1;-2\n2;-3\n3;-1\n");
  f.cmd_LetturaAccelerogramma_Click();
  im = f.Picture1->grab().toImage();
  EXPECT_GT(blu(im, false), 0);
  EXPECT_EQ(blu(im, true), 0);
}

TEST_F(AccelerogramWindow, Screenshots) {
  FRM_ARIAS& f = Apri();
  f.TbNomeAccelerogramma->setText("Registrazione di prova");
  f.cmb_SeparatoreFile->setCurrentIndex(1);
  File(Registrazione());
  f.cmd_LetturaAccelerogramma_Click();
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(f, "accelerogram-plot").isEmpty());
  f.TabControl1->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(f, "accelerogram-parameters").isEmpty());
  f_.reset();
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", "EN");
  FRM_ARIAS& g = Apri();
  g.cmb_SeparatoreFile->setCurrentIndex(1);
  // The dialog answer set by File() is still installed, so the new window reads the same
  // recording.
  g.cmd_LetturaAccelerogramma_Click();
  g.TabControl1->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(g, "accelerogram-parameters-EN").isEmpty());
}

TEST_F(AccelerogramWindow, TheMapOpensWebPagesOnlyInTheBrowser) {
  QWidget principale;
  FRM_MAPS& m = FRM_MAPS::Istanza(&principale);
  EXPECT_EQ(&FRM_MAPS::Istanza(&principale), &m);  // one window
  m.show();
  EXPECT_TRUE(m.CampoIndirizzo->text().isEmpty());
  m.LocalizeArea("https://example.org/qulden/bingmaps.aspx?dest=Roma&zoom=16");
  m.LocalizeArea("https://example.org/qulden/bingmaps.aspx?dest=Milano&zoom=16");
  // Both addresses reach the recorded opener, while the field keeps only the latest.
  ASSERT_EQ(aperti_.size(), 2u);
  EXPECT_EQ(m.CampoIndirizzo->text(),
            "https://example.org/qulden/bingmaps.aspx?dest=Milano&zoom=16");
  EXPECT_EQ(aperti_[1].query(), "dest=Milano&zoom=16");
  m.CampoIndirizzo->setText("https://example.org/qulden/bingmaps.aspx?dest=Torino");
  // Emitting the signal follows the same path as pressing Enter in the field, without needing
  // keyboard focus.
  emit m.CampoIndirizzo->returnPressed();
  ASSERT_EQ(aperti_.size(), 3u);
  EXPECT_EQ(aperti_[2].query(), "dest=Torino");
  RisponditoreTest porta;
  // Addresses that are not web pages are refused with one message each, and the count of opened
  // pages stays at three.
  for (const char* cattivo : {"file:///etc/passwd", "javascript:alert(1)"}) {
    m.CampoIndirizzo->setText(cattivo);
    m.ApriCampo();
  }
  EXPECT_EQ(aperti_.size(), 3u);
  EXPECT_EQ(porta.messaggi.size(), 2u);
  m.CampoIndirizzo->setText("https://example.org/qulden/bingmaps.aspx?latlng=45.5%7C9.2&zoom=16");
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(m, "site-map").isEmpty());
  // Deleting the window must also clear the shared pointer, or the next Istanza() would return a
  // destroyed object.
  delete &m;
  EXPECT_EQ(FRM_MAPS::Aperta(), nullptr);
}

}  // namespace
}  // namespace vardo
