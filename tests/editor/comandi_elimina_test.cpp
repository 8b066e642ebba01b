/*
 * Runs the editor's delete commands and the raster image import inside the real main window, then
 * checks the project, the messages and the undo list they leave. All of them act on the one global
 * project, which the fixture fills with a small section before each test. Message boxes are
 * recorded in risposte_, and the file dialog is answered by a handler that the import fixture
 * installs. The image and load lists have a blank element 0, so UBound gives the number of real
 * items and a picked index of 0 means none.
 */
#include <cmath>

#include <QApplication>
#include <QColor>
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
#include "comandi_fixture.h"
#include "editor/frm_calibrazione_raster.h"
#include "editor/frm_disegno.h"
#include "editor/frm_disegno_carichi.h"
#include "editor/modo_comando.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

class DeleteCommands : public EditorSezione {
 protected:
  // Appends n records whose paths carry their index, so a test can tell which one was removed.
  // Only the paths matter; no such files are created.
  void Immagini(int n) {
    for (int i = 1; i <= n; ++i) {
      RecordImmagineRaster r;
      r.Percorso = "/immagine" + std::to_string(i) + ".bmp";
      progetto().ImmaginiRaster.push_back(r);
    }
  }
};

TEST_F(DeleteCommands, ThePointLoadsGoAndTheShownPageForgetsThem) {
  Progetto& p = progetto();
  RecordCaricoConcentrato c;
  c.Punto = {12, 10};
  c.Fy = 5;
  p.CarichiConcentrati = {RecordCaricoConcentrato{}, c, c};
  // The page has to be showing the two loads before the delete, or the empty cell checked
  // afterwards would prove nothing.
  ed_->SelezionaScheda(4);
  FlexGrid& griglia = *ed_->Carichi->Fg2_CarichiC;
  ASSERT_EQ(griglia.TextMatrix(2, 1), "2");

  ed_->mnudeleteallload_Click();
  EXPECT_EQ(UBound(p.CarichiConcentrati), 0);
  EXPECT_EQ(griglia.TextMatrix(1, 1), "");
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(934, ""));
  EXPECT_EQ(p.ProgettoModificato, kVero);

  QTest::mouseClick(ed_->Carichi->CmdApplicaDistriBuiti, Qt::LeftButton);
  EXPECT_EQ(UBound(p.CarichiConcentrati), 0) << "Apply must not write the removed rows back";

  // Both loads come back, so the command must have saved the project while they were still in it.
  ASSERT_TRUE(AnnullaRipristina("U"));
  EXPECT_EQ(UBound(progetto().CarichiConcentrati), 2);
}

TEST_F(DeleteCommands, RemovingWallsWithNoneStillTells) {
  // The example section has no walls, so nothing is removed, yet one message is still expected.
  ed_->mnudeltemuri_Click();
  EXPECT_EQ(UBound(progetto().Opere.MuriSezione), 0);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_FALSE(risposte_.messaggi[0].empty());
}

TEST_F(DeleteCommands, DeleteImagesOnlyRedrawsOnAnEmptyListAndCanBeUndone) {
  // With no images the command must add no undo state and leave the project unmodified.
  const long prima = Fotografie();
  Esegui(kComandoEliminaImmagini);
  EXPECT_EQ(Fotografie(), prima);
  EXPECT_EQ(progetto().ProgettoModificato, kFalso);

  Immagini(2);
  // The picked index has to fall back to 0 with the list; a leftover 2 would point past its end.
  ed_->ImmagineCorrente = 2;
  Esegui(kComandoEliminaImmagini);
  EXPECT_EQ(UBound(progetto().ImmaginiRaster), 0);
  EXPECT_EQ(ed_->ImmagineCorrente, 0);
  EXPECT_TRUE(risposte_.messaggi.empty()) << "228 tells nothing";
  ASSERT_TRUE(AnnullaRipristina("U"));
  ASSERT_EQ(UBound(progetto().ImmaginiRaster), 2);
  EXPECT_EQ(progetto().ImmaginiRaster[2].Percorso, "/immagine2.bmp");
}

TEST_F(DeleteCommands, RasterEditTogglesAndEntersTheRasterTool) {
  ASSERT_EQ(ed_->ModificaRaster, 0);
  Esegui(kComandoCalibraImmagini);
  EXPECT_EQ(ed_->ModoComando, kModoRaster);
  EXPECT_NE(ed_->ModificaRaster, 0);
  // Cleared so that the second check cannot pass on the mode left by the first run. The tool is
  // entered on both runs, even when the flag switches back to 0.
  ed_->ModoComando = kModoNessuno;
  Esegui(kComandoCalibraImmagini);
  EXPECT_EQ(ed_->ModoComando, kModoRaster);
  EXPECT_EQ(ed_->ModificaRaster, 0);
}

TEST_F(DeleteCommands, DeletePickedImageTakesASnapshotAndMarksTheProject) {
  Immagini(3);
  ed_->ImmagineCorrente = 2;
  const long prima = Fotografie();
  ed_->mnuelimina_Click();
  ASSERT_EQ(UBound(progetto().ImmaginiRaster), 2);
  EXPECT_EQ(progetto().ImmaginiRaster[2].Percorso, "/immagine3.bmp");
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
  EXPECT_EQ(Fotografie(), prima + 1);
  // Index 2 is still valid, as the third image moved into it. Had the first delete not cleared the
  // pick, this call would remove that image too.
  ed_->mnuelimina_Click();
  EXPECT_EQ(UBound(progetto().ImmaginiRaster), 2) << "nothing picked: nothing removed";
}

class RasterImport : public DeleteCommands {
 protected:
  void SetUp() override {
    // The base goes first: it builds the window and resets the project the import works on.
    DeleteCommands::SetUp();
    ASSERT_TRUE(cartella_.isValid());
    file_ = cartella_.filePath("Rilievo.BMP").toStdString();
    QImage immagine(120, 80, QImage::Format_RGB32);
    immagine.fill(QColor(200, 220, 240));
    for (int x = 0; x < 120; ++x) immagine.setPixelColor(x, 40, Qt::darkGreen);
    ASSERT_TRUE(immagine.save(QString::fromStdString(file_), "BMP"));
    // The handler reads risposta_ at the time of the call, so a test can change the answer between
    // two commands. An empty string stands for a cancelled dialog. The filters offered are
    // collected for checking.
    ImpostaRispostaDialogoFile([this](const RichiestaDialogoFile& r) {
      filtri_.push_back(r.filtro);
      return risposta_;
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be taken out before the fixture is destroyed;
    // otherwise a later dialog would call into a dead object.
    ImpostaRispostaDialogoFile({});
    DeleteCommands::TearDown();
  }
  QTemporaryDir cartella_;
  std::string file_, risposta_;
  std::vector<std::string> filtri_;
};

TEST_F(RasterImport, TheImportPlacesTheCornerAndTheDialogCalibratesIt) {
  // Cancelled, or a file that does not exist: nothing imported.
  for (const std::string& r : {std::string(), file_ + ".manca"}) {
    risposta_ = r;
    Esegui(kComandoInserisciImmagini);
    EXPECT_EQ(UBound(progetto().ImmaginiRaster), 0);
    EXPECT_EQ(ed_->CalibrazioneAperta(), nullptr);
  }
  ASSERT_FALSE(filtri_.empty());
  // Bracketed letter pairs let the pattern match the capital extension of Rilievo.BMP where
  // matching is case-sensitive.
  EXPECT_NE(filtri_[0].find("*.[bB][mM][pP]"), std::string::npos);

  risposta_ = file_;
  Esegui(kComandoInserisciImmagini);
  ASSERT_EQ(UBound(progetto().ImmaginiRaster), 1);
  // A reference into the live list. The size is copied below because the dialog changes this same
  // record, and the comparison needs the values from before.
  RecordImmagineRaster& r = progetto().ImmaginiRaster[1];
  EXPECT_EQ(r.Percorso, file_);
  const ScalaUtente s = ed_->Canvas->Scala();
  EXPECT_DOUBLE_EQ(r.Ancoraggio.X, s.Left);
  // The anchor takes the left edge and the end of the vertical range opposite Top; adding Height
  // holds whichever sign it has.
  EXPECT_DOUBLE_EQ(r.Ancoraggio.Y, s.Top + s.Height);
  EXPECT_GT(r.Larghezza, 0.0) << "the redraw gives the natural size";
  const double larghezza = r.Larghezza, altezza = r.Altezza;

  FRM_Calibrazione_Raster* d = ed_->CalibrazioneAperta();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->isModal()) << "the editor stays usable after an import";
  QApplication::processEvents();
  EXPECT_EQ(d->size(), QSize(369, 229));
  EXPECT_EQ(d->Textx->text().toStdString(), TestoValore(r.Ancoraggio.X, '.'));
  // The dialog is its own window: painted over the editor where it stands.
  QImage vista = w_.grab().toImage();
  {
    QPainter pittore(&vista);
    pittore.drawPixmap(w_.mapFromGlobal(d->mapToGlobal(QPoint(0, 0))), d->grab());
  }
  SalvaScreenshot(vista, "raster-calibration");

  // A comma is read as the decimal separator here, giving 12.5.
  d->Textx->setText("12,5");
  d->Texty->setText("-3");
  // A real distance of 10 is entered against 0 measured pixels, so no scale can be formed and the
  // picture must keep its size while the anchor still moves.
  d->Text1_1->setText("0");
  d->Text1_2->setText("10");
  QTest::mouseClick(d->Cmdok, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(progetto().ImmaginiRaster[1].Ancoraggio.X, 12.5);
  EXPECT_DOUBLE_EQ(progetto().ImmaginiRaster[1].Ancoraggio.Y, -3);
  EXPECT_DOUBLE_EQ(progetto().ImmaginiRaster[1].Larghezza, larghezza)
      << "measured 0 keeps the size";
  EXPECT_DOUBLE_EQ(progetto().ImmaginiRaster[1].Altezza, altezza);
}

// Regression: 400 pixels calibrated to 100 gave a 20 ft picture, the measured distance being
// read at the zoom of the import. It counts the picture's pixels, in every unit system.
TEST_F(RasterImport, MeasuredPixelsOfThePictureBecomeTheRealDistanceInMetresAndFeet) {
  // Replaces the fixture's smaller picture under the same path. 400 pixels measured as 100 make
  // 0.25 per pixel, so the width becomes 400 * 0.25 = 100 and the height 200 * 0.25 = 50, the same
  // numbers in metres and in feet.
  QImage immagine(400, 200, QImage::Format_RGB32);
  immagine.fill(QColor(200, 220, 240));
  ASSERT_TRUE(immagine.save(QString::fromStdString(file_), "BMP"));
  struct Caso {
    int32_t codice;
    const char* etichetta;
  };
  for (const Caso& c : {Caso{11, "(m)"}, Caso{12, "(ft)"}}) {
    SCOPED_TRACE(c.etichetta);
    progetto().UnitaLunghezze = c.codice;
    // The unit code is stored first, because the units are set up from the project.
    ImpostaUnita(progetto());
    // Drops the image of the previous pass but keeps the blank element, so the import lands on
    // index 1 again.
    progetto().ImmaginiRaster.resize(1);
    risposta_ = file_;
    Esegui(kComandoInserisciImmagini);
    ASSERT_EQ(UBound(progetto().ImmaginiRaster), 1);
    FRM_Calibrazione_Raster* d = ed_->CalibrazioneAperta();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->findChild<QLabel*>("Label1_2")->text().endsWith("(px)"));
    EXPECT_TRUE(d->findChild<QLabel*>("Label1_1")->text().endsWith(c.etichetta));
    d->Text1_1->setText("400");
    d->Text1_2->setText("100");
    QTest::mouseClick(d->Cmdok, Qt::LeftButton);
    EXPECT_NEAR(progetto().ImmaginiRaster[1].Larghezza, 100.0, 1e-4);
    EXPECT_NEAR(progetto().ImmaginiRaster[1].Altezza, 50.0, 1e-4);
    QApplication::processEvents();
  }
}

TEST_F(RasterImport, AnImageDeletedWhileTheDialogIsOpenIsLeftAlone) {
  // An image already in the list puts the imported one at index 2, the last. Once it is deleted,
  // the index held by the open dialog lies past the end of the list.
  Immagini(1);
  risposta_ = file_;
  Esegui(kComandoInserisciImmagini);
  FRM_Calibrazione_Raster* d = ed_->CalibrazioneAperta();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Imagex, 2);
  ed_->ImmagineCorrente = 2;
  ed_->mnuelimina_Click();
  ASSERT_EQ(UBound(progetto().ImmaginiRaster), 1);
  // The whole list is compared, so neither a write to the wrong image nor a record added again by
  // the dialog would go unnoticed.
  const auto prima = progetto().ImmaginiRaster;
  d->Textx->setText("99");
  QTest::mouseClick(d->Cmdok, Qt::LeftButton);
  EXPECT_EQ(progetto().ImmaginiRaster, prima);
}

TEST_F(RasterImport, TheDialogHasEveryCaptionInBothLanguages) {
  for (const char* lingua : {"IT", "EN"}) {
    SCOPED_TRACE(lingua);
    // The table is loaded before the dialog is constructed, so the captions checked belong to this
    // pass's language.
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    FRM_Calibrazione_Raster d(ed_);
    d.show();
    QApplication::processEvents();
    EXPECT_FALSE(d.windowTitle().isEmpty());
    for (QLabel* l : d.findChildren<QLabel*>()) {
      if (l->objectName() != "Icona") {
        EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
      }
    }
    EXPECT_EQ(d.Label_panel->text().trimmed().toStdString(), TestoLingua(746, ""));
    EXPECT_FALSE(d.Cmdok->text().isEmpty());
    EXPECT_FALSE(d.cmdcancel->text().isEmpty());
    SalvaScreenshot(d, QString("raster-calibration-") + lingua);
  }
}

}  // namespace
}  // namespace vardo
