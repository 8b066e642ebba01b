// The ribbon's tool windows opened from the editor: the reinforcement element editor beside
// the canvas, the piezometer of the combo and the test-graph options.
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "model/array_util.h"
#include "model/numeri.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "soils/frm_opzpenetrometrie.h"
#include "soils/frm_piezometri.h"
#include "works/frm_rinforzo.h"

namespace vardo {
namespace {

// Editor on screen with the example section, undo switched on and one reinforcement product in the
// archive. ridisegni counts the redraws that commands ask for.
class Tools : public EditorMostrato {
 protected:
  // The base class comes first because it provides ed_ and the project. The project is filled
  // before Inizializza and the zoom, so both work on the example section.
  void SetUp() override {
    EditorMostrato::SetUp();
    Progetto& p = progetto();
    SezioneEsempio(p);
    p.UndoAttivo = kVero;
    ReinforcementProduct prodotto;
    prodotto.Id = 4;
    prodotto.Descrizione = "Geogriglia 40";
    prodotto.Lunghezza = 6;
    prodotto.Altezza = 0.6f;
    prodotto.Resistenza[2] = 40;
    prodotto.Colore[2] = 0x2080F0;
    // Entry 0 is a blank record; the product sits at index 1, as lists here count from 1.
    p.ArchivioRinforzi = {ReinforcementProduct{}, prodotto};
    ed_->Inizializza();
    ed_->Mnu_Visualizza_Zoom_All();
    // Counts the request and still paints, so the canvas stays up to date for the tests that look
    // at it.
    ed_->RidisegnoComando = [this] {
      ++ridisegni;
      ed_->Canvas_Paint_redraw();
    };
  }
  // The display hooks are static and the tests install lambdas that refer to their own locals.
  // Emptying them here keeps such a lambda from being called after its test has ended.
  void TearDown() override {
    FRM_PIEZOMETRI::ImpostaMostra({});
    FRM_OPZPENETROMETRIE::ImpostaMostra({});
    EditorMostrato::TearDown();
  }
  // Looks the window up among the editor's children at each call; null when none is open.
  FRM_RINFORZO* Rinforzo() { return ed_->findChild<FRM_RINFORZO*>(); }
  long Fotografie() { return statiAnnulla().ListCount(); }
  int ridisegni = 0;
};

TEST_F(Tools, ACanvasPressFillsTheCurrentRowAndOkSnapsOntoTheProfile) {
  Esegui(kComandoRinforzi);
  // A QPointer turns null when the window is deleted, so f can still be tested after OK has closed
  // it.
  QPointer<FRM_RINFORZO> f = Rinforzo();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(f->isModal());
  EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(ed_->RinforzoAssegna, -1);
  EXPECT_EQ(ed_->mostraAssi, -1);
  // Cleared so that the 1 read after the press can only come from the press.
  ed_->AgganciaRinforziProfilo = 0;

  // Row 2 is made current and is the one the press has to fill; row 1 is typed by hand and serves
  // as the element on flat ground.
  f->RigaCorrente = 2;
  f->FG2->SetTextMatrix(1, kRinNumero, QStringLiteral("1"));
  f->FG2->SetTextMatrix(1, kRinX, QStringLiteral("20"));
  DriverCanvas d(*ed_->Canvas);
  d.Clic(40, 30);
  EXPECT_EQ(ed_->AgganciaRinforziProfilo, 1);
  EXPECT_EQ(f->FG2->TextMatrix(2, kRinNumero), QStringLiteral("2"));
  // Half a unit of tolerance, since a press lands on a whole pixel. The value itself must be
  // rounded to two decimals, as the check against round(x * 100) / 100 shows.
  const double x = ValoreNumerico(f->FG2->TextMatrix(2, kRinX).toStdString());
  EXPECT_NEAR(x, 40, 0.5);
  EXPECT_NEAR(ValoreNumerico(f->FG2->TextMatrix(2, kRinY).toStdString()), 30, 0.5);
  EXPECT_EQ(x, std::round(x * 100) / 100);
  EXPECT_TRUE(f->Comando(kCmdAgganciaProfilo)->isChecked());

  const long prima = Fotografie();
  f->Cmdok->click();
  const Progetto& p = progetto();
  ASSERT_EQ(UBound(p.ElementiRinforzo), 2);
  // Read before the canvas repaints: drawing an element turns an inclination of 0 or less into
  // 90 (a vertical facing) in the project.
  const float inclinazionePiatta = p.ElementiRinforzo[1].Inclinazione;
  QApplication::processEvents();
  // Profile (30, 10) to (60, 25): y = 10 + (x - 30) / 2, direction atan(1/2).
  EXPECT_NEAR(p.ElementiRinforzo[2].Y, 10 + (p.ElementiRinforzo[2].X - 30) / 2, 1e-4);
  // Pressed at about (40, 30), the element drops to a height of about 15 on the slope, and
  // atan(0.5) is 26.5651 degrees. Element 1 at X 20 lies before the slope, so it gets height 10
  // and no inclination.
  EXPECT_NEAR(p.ElementiRinforzo[2].Inclinazione, 26.5651, 1e-3);
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[1].Y, 10);
  EXPECT_EQ(inclinazionePiatta, 0);
  EXPECT_EQ(p.ElementiRinforzo[1].AngoloProfilo, 0);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(Fotografie(), prima + 1);
  EXPECT_FALSE(f && f->isVisible());
  EXPECT_EQ(ed_->RinforzoAssegna, 0);
  EXPECT_EQ(ed_->mostraAssi, 0);
  EXPECT_EQ(ed_->AgganciaRinforziProfilo, 1);  // the switch outlives the window
}

TEST_F(Tools, UnloadingTheEditorsWindowsClosesTheToolWindowAndClearsBothFlags) {
  Esegui(kComandoRinforzi);
  QPointer<FRM_RINFORZO> f = Rinforzo();
  ASSERT_TRUE(f);
  ed_->ScaricaForm();
  QApplication::processEvents();
  // processEvents alone does not carry out deleteLater requests made at this loop level, so the
  // deferred deletions are sent explicitly before the pointer is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
  EXPECT_EQ(ed_->RinforzoAssegna, 0);
  EXPECT_EQ(ed_->mostraAssi, 0);
  // A press now reaches no editor and changes no flag.
  ed_->AgganciaRinforziProfilo = 0;
  DriverCanvas(*ed_->Canvas).Clic(40, 30);
  EXPECT_EQ(ed_->AgganciaRinforziProfilo, 0);
}

TEST_F(Tools, ScreenshotOfThreeElementsBesideTheSection) {
  for (const char* lingua : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    Progetto& p = progetto();
    // Back to the blank entry 0, so the second language shows three elements and not six.
    p.ElementiRinforzo.assign(1, RecordElementoRinforzo{});
    for (int i = 0; i < 3; ++i) {
      RecordElementoRinforzo e;
      e.Numero = static_cast<int16_t>(i + 1);
      e.Descrizione = "Geogriglia 40";
      // The three points lie on the slope y = 10 + (x - 30) / 2: (34, 12), (36.4, 13.2) and (38.8,
      // 14.4).
      e.X = 34.0f + 2.4f * static_cast<float>(i);
      e.Y = 12.0f + 1.2f * static_cast<float>(i);
      e.Lunghezza = 12;
      e.Inclinazione = 63.43f;
      e.LunghezzaFacciata = 1.2f;
      e.LunghezzaRipiegatura = 1;
      e.Tallow = 4.08f;
      e.AttritoTerrenoRinforzo = 32;
      e.CoefficientePullout = 1;
      e.Attivato = 1;
      e.Colore = 0xF08020;
      p.ElementiRinforzo.push_back(e);
    }
    Esegui(kComandoRinforzi);
    FRM_RINFORZO* f = Rinforzo();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QApplication::processEvents();
    const QImage sezione = w_.grab().toImage();
    const QImage finestra = f->grab().toImage();
    QImage insieme(std::max(sezione.width(), finestra.width()),
                   sezione.height() + finestra.height(), QImage::Format_RGB32);
    // The narrower of the two pictures leaves a strip uncovered, and a new QImage has undefined
    // contents.
    insieme.fill(Qt::white);
    QPainter pittore(&insieme);
    pittore.drawImage(0, 0, sezione);
    pittore.drawImage(0, sezione.height(), finestra);
    // The painter has to let go of the image before it is saved.
    pittore.end();
    const QString suffisso = std::string(lingua) == "IT" ? "" : "-en";
    EXPECT_FALSE(SalvaScreenshot(insieme, "reinforcement-editor" + suffisso).isEmpty());
    // The window is closed and really deleted before the next language, so that Rinforzo() finds
    // the new one and not this one.
    f->Cmdcancel->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(Tools, ThePiezometerOfTheComboIsEditedAndWrittenBack) {
  Progetto& p = progetto();
  RecordPiezometro a, b;
  a.Descrizione = "P1";
  b.Descrizione = "P2";
  b.X = 50;
  p.Piezometri = {RecordPiezometro{}, a, b};
  ed_->ComboPiezometriInizializza();
  RibbonControl& combo = Controllo(kComandoSceltaPiezometro);
  ASSERT_EQ(combo.ListCount(), 2);
  // The combo counts from 1, so 2 selects Piezometri[2], the one named P2.
  combo.SetListIndex(2);
  int mostrate = 0;
  // Plays the user: it checks which piezometer was loaded, types a new X and presses OK, all
  // before the command returns.
  FRM_PIEZOMETRI::ImpostaMostra([&](FRM_PIEZOMETRI& f) {
    ++mostrate;
    EXPECT_EQ(f.TbDescription->text(), QStringLiteral("P2"));
    f.TBX->setText(QStringLiteral("12.5"));
    f.CmdOk_Click();
  });
  const long prima = Fotografie();
  p.ProgettoModificato = kFalso;
  Esegui(kComandoSceltaPiezometro);
  EXPECT_EQ(mostrate, 1);
  EXPECT_EQ(p.Piezometri[2].X, 12.5);
  EXPECT_EQ(p.Piezometri[1], a);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(Fotografie(), prima + 1);
  // Accepting the window redraws once.
  EXPECT_EQ(ridisegni, 1);

  // Cancel writes back the unchanged copy: no change, no snapshot.
  FRM_PIEZOMETRI::ImpostaMostra([&](FRM_PIEZOMETRI& f) {
    ++mostrate;
    f.TBX->setText(QStringLiteral("99"));
    f.CmdCancel_Click();
  });
  Esegui(kComandoSceltaPiezometro);
  EXPECT_EQ(p.Piezometri[2].X, 12.5);
  EXPECT_EQ(Fotografie(), prima + 1);

  // Outside 1..n nothing opens.
  combo.SetListIndex(0);
  Esegui(kComandoSceltaPiezometro);
  EXPECT_EQ(mostrate, 2);
}

TEST_F(Tools, TheTestGraphOptionsStoreOnCloseAndRedraw) {
  Progetto& p = progetto();
  // Width and text size start at 0 and the hook below leaves them alone, yet 0.6 and 6 are
  // expected once the window has closed.
  p.ModelloSezione.LarghezzaGraficoProve = 0;
  p.ModelloSezione.DimensioneTestoProve = 0;
  const long prima = Fotografie();
  // Closes the window directly, with no OK press, so the storing has to hang on the close itself.
  FRM_OPZPENETROMETRIE::ImpostaMostra([](FRM_OPZPENETROMETRIE& f) {
    f.Check2->setChecked(true);
    f.close();
  });
  Esegui(kComandoOpzioniProve);
  EXPECT_FLOAT_EQ(p.ModelloSezione.LarghezzaGraficoProve, 0.6f);
  EXPECT_FLOAT_EQ(p.ModelloSezione.DimensioneTestoProve, 6);
  EXPECT_EQ(p.ModelloSezione.NascondiNomeProve, 1);
  EXPECT_EQ(Fotografie(), prima + 1);
  EXPECT_EQ(ridisegni, 1);
}

}  // namespace
}  // namespace vardo
