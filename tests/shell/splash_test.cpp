/*
 * Drives the splash window by hand: the tests that build it stop its timer and call the tick
 * handler or send a click, so no result depends on elapsed time. The fixture gives each test a
 * reset start-up state and a settings store in memory. The wait value in that state links splash
 * and start-up: it stays -1 while the splash is up and becomes 0 on closing. The last test runs
 * the real start-up sequence over a temporary data folder.
 */
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/modo_programma.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "shell/avvio.h"
#include "shell/frm_splash.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "versione.h"

namespace fs = std::filesystem;

namespace vardo {
namespace {

class Splash : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    // The installed store is a member of this fixture, so TearDown must put the previous pointer
    // back before the member is destroyed; otherwise the program would keep a dangling pointer.
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    statoAvvio() = StatoAvvio{};
    statoAvvio().CodiceArticolo = "9";
    statoAvvio().AttesaSplash = -1;
  }
  void TearDown() override {
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
  }
  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
};

TEST_F(Splash, FirstTickShowsTheMainWindowAndTheSixthClosesTheSplash) {
  int mostra = 0;
  frmSplash s([&] { ++mostra; });
  s.Timer1->stop();
  QSignalSpy chiuso(&s, &frmSplash::Chiuso);
  s.show();
  // The callback runs again on each of these ticks, so whatever it does must bear repetition. The
  // elapsed time grows by 500 a tick: 5 x 500 = 2500, and the tick after that closes.
  for (int tick = 1; tick <= 5; ++tick) {
    s.Timer1_Timer();
    EXPECT_EQ(mostra, tick);
    EXPECT_TRUE(s.isVisible()) << "tick " << tick;
    EXPECT_EQ(statoAvvio().AttesaSplash, -1);
  }
  EXPECT_EQ(s.TempoTrascorso, 2500);
  s.Timer1_Timer();
  EXPECT_FALSE(s.isVisible());
  EXPECT_EQ(statoAvvio().AttesaSplash, 0);
  EXPECT_EQ(chiuso.count(), 1);
  EXPECT_FALSE(s.Timer1->isActive());
}

TEST_F(Splash, AClickClosesItAtOnce) {
  int mostra = 0;
  frmSplash s([&] { ++mostra; });
  s.Timer1->stop();
  s.show();
  // The click lands on the picture, a child widget, and must still close the window around it.
  QTest::mouseClick(s.Picture1, Qt::LeftButton, {}, QPoint(300, 150));
  EXPECT_FALSE(s.isVisible());
  EXPECT_EQ(statoAvvio().AttesaSplash, 0);
  EXPECT_EQ(mostra, 0);
}

TEST_F(Splash, WindowIsFramelessOnTopBlueWithTheTitleAndIdentificationLines) {
  ImpostaTitoloApplicazione("Vardo");
  frmSplash s({});
  s.Timer1->stop();
  EXPECT_EQ(s.size(), QSize(514, 260));
  EXPECT_TRUE(s.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(s.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(s.cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(s.Label6->text().toStdString(), "Vardo " + std::to_string(kVersioneMaggiore));
  EXPECT_EQ(s.LabelCodiceArt->text().toStdString(),
            "ID:9 - V:" + NumeriVersione(kVersioneMaggiore, kVersioneMinore, 6, kRevisione));
  EXPECT_FALSE(s.LabelCodiceArt->isHidden());
  EXPECT_FALSE(s.Label1->text().isEmpty());
  const QImage img = s.grab().toImage();
  EXPECT_EQ(img.pixelColor(3, img.height() - 3), QColor(43, 87, 154));
  EXPECT_FALSE(SalvaScreenshot(s, "splash").isEmpty());

  statoAvvio().CodiceArticolo = "";
  frmSplash senzaCodice({});
  EXPECT_TRUE(senzaCodice.LabelCodiceArt->isHidden());
}

TEST(RigheSplash, TitleIsCutAtTheFirstStarAndTheIdentificationLineJoinsTheFourNumbers) {
  struct Caso {
    const char* titolo;
    const char* atteso;
  };
  // Blanks are trimmed before the cut, not after it: " Vardo *demo" becomes "Vardo *demo", then
  // "Vardo ", and the joining space makes two before the 7. A title that starts with the star
  // leaves just " 7".
  const Caso casi[] = {
      {"Vardo", "Vardo 7"},
      {"  Vardo  ", "Vardo 7"},
      {"Vardo Pro*demo*x", "Vardo Pro 7"},
      {" Vardo *demo", "Vardo  7"},
      {"*", " 7"},
  };
  for (const Caso& c : casi) EXPECT_EQ(RigaTitoloSplash(c.titolo, 7), c.atteso) << c.titolo;
  EXPECT_EQ(RigaIdentificazione("9", 7, 2, NumeroBuild, 31), "ID:9 - V:7.2.6.31");
  EXPECT_EQ(RigaIdentificazione("", 7, 2, NumeroBuild, 31), "");
  EXPECT_EQ(TestoVersione("K-VOR", 7, 2, 6, 31), " K-VOR 7.2.6.31  ");
  EXPECT_EQ(RigaComando({"\"/a b/c.sta\"", "x\"y"}), "/a b/c.sta xy");
}

// The start-up's wait ends on a click before any tick; the main window must still be shown.
TEST_F(Splash, StartUpEndsWithTheMainWindowShownWhenAClickClosesTheSplashBeforeTheFirstTick) {
  const fs::path cartella =
      fs::temp_directory_path() / ("vardo_splash_" + std::to_string(::getpid()));
  fs::create_directories(cartella / "data" / "Language");
  fs::copy_file(fs::path(VARDO_DATA_DIR) / "Language" / "Vardo_IT.csv",
                cartella / "data" / "Language" / "Vardo_IT.csv",
                fs::copy_options::overwrite_existing);
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", "IT");
  progetto() = Progetto{};
  statoShell() = StatoShell{};
  AmbienteAvvio a;
  a.fileProgramma = cartella / "vardo";
  // An hour between ticks, so that the click is what ends the wait.
  a.intervalloSplash = 3600 * 1000;
  bool cliccato = false;
  // Queued before the start-up begins, this runs once the sequence processes events. The splash is
  // created inside the sequence, so it has to be searched for among the top-level widgets.
  QTimer::singleShot(0, [&] {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* s = qobject_cast<frmSplash*>(t); s && s->isVisible()) {
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(10, 10));
        cliccato = true;
      }
  });
  MDIForm1 w;
  ASSERT_TRUE(SequenzaAvvio(w, a));
  // Without this check the test could pass although no splash was found and clicked.
  EXPECT_TRUE(cliccato);
  EXPECT_TRUE(w.isVisible());
  ASSERT_NE(w.PaneInformazioniVersione, nullptr);
  EXPECT_EQ(w.PaneInformazioniVersione->Text(), TestoVersione());
  fs::remove_all(cartella);
}

}  // namespace
}  // namespace vardo
