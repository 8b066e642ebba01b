// The texture picker and the colour palette of the soil editor: the four folders and their
// settings, the name lists without a fallback language, the folders button, the hint box, the
// drops on the grid and what OK stores of them.
#include <filesystem>
#include <fstream>
#include <memory>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "fixture_strati.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/indirizzo_web.h"
#include "soils/frm_geotec.h"
#include "soils/pannello_retini.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Turns the std::string paths and names of the model into the QString that the drag-data factories
// expect.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Each test gets its own temporary folder and in-memory settings store, and the four categories
// are prepared in four different states: pictures with an English name list, a picture with only
// an Italian list, a path that does not exist, and an existing empty folder. A test must change
// the settings before it builds the window or switches to the tab concerned, because the folder is
// read then.
class SoilHatches : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    radice_ = dir_.path().toStdString();
    p = test::ProgettoTreStrati();
    ImpostaUnita(p);
    FRM_GEOTEC::ImpostaCartellaDati(VARDO_DATA_DIR);
    // The previous store is kept so that TearDown can put it back; the installed one is a member
    // and dies with the fixture.
    precedente_ = InstallaArchivioImpostazioni(&impostazioni);
    codicePrima_ = CodiceLingua();
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    Imposta("language", "EN");
    // Cohesionless: pictures numbered 3 and 7 (one with an upper-case extension), 9 and none.
    incoerenti_ =
        Cartella("incoerenti", {"3_sabbia.bmp", "7_ghiaia.BMP", "9_limo.jpg", "ciottoli.bmp"});
    // Each line pairs a name with the number that starts a picture's file name, so "Sand" and 3
    // label 3_sabbia.bmp. The pictures 9_limo.jpg and ciottoli.bmp have no entry and must appear
    // under their file names.
    std::ofstream(incoerenti_ / "BMP_EN.FIL", std::ios::binary) << "Sand\t3\nGravel\t7\n";
    Imposta("Terreni Incoerenti", incoerenti_.string());
    coesivi_ = Cartella("coesivi", {"1_argilla.jpg"});
    std::ofstream(coesivi_ / "BMP_IT.FIL", std::ios::binary) << "Argilla\t1\n";  // no English list
    Imposta("Terreni Coesivi", coesivi_.string());
    // This folder is never created, whereas the next one exists and is empty; the tests rely on
    // the two being treated differently.
    Imposta("Rocce", (fs::path(radice_) / "manca").string());
    Imposta("Altri Retini", Cartella("vuota", {}).string());
  }
  void TearDown() override {
    InstallaArchivioImpostazioni(precedente_);
    ImpostaCodiceLingua(codicePrima_);  // the panel sets the code from the setting
    ImpostaTabellaLingua({});
  }

  void Imposta(const char* chiave, const std::string& valore) {
    impostazioni.Scrivi(kNomeApplicazione, kSezioneImpostazioni, chiave, valore);
  }
  // Creates the folder under the temporary root and writes one 16 by 16 picture per name. The hue
  // moves on by 70 degrees for each file (70, 140, 210, 280), so the swatches can be told apart.
  // An empty list gives just the empty folder.
  fs::path Cartella(const char* nome, std::initializer_list<const char*> figure) {
    const fs::path c = fs::path(radice_) / nome;
    fs::create_directories(c);
    int tono = 0;
    for (const char* f : figure) {
      QImage img(16, 16, QImage::Format_RGB32);
      img.fill(QColor::fromHsv((tono += 70) % 360, 200, 220));
      const std::string estensione = fs::path(f).extension().string();
      // The format is passed explicitly and depends on an exact ".jpg" match, so 7_ghiaia.BMP is
      // written as a bitmap whatever the case of its extension.
      EXPECT_TRUE(
          img.save(QString::fromStdString((c / f).string()), estensione == ".jpg" ? "JPG" : "BMP"));
    }
    return c;
  }
  static QStringList Voci(const FRM_GEOTEC& f) {
    QStringList v;
    for (int i = 0; i < f.Retini->LV->count(); ++i) v << f.Retini->LV->item(i)->text();
    return v;
  }
  // The full path sits in the item's user data, while the visible text is a translated name or the
  // bare file name.
  static QString Percorso(const FRM_GEOTEC& f, int i) {
    return f.Retini->LV->item(i)->data(Qt::UserRole).toString();
  }

  Progetto p;
  ImpostazioniMemoria impostazioni;
  RisponditoreTest risposte;
  fs::path incoerenti_;
  fs::path coesivi_;

 private:
  // Deletes the folder and its pictures when the fixture is destroyed, which is after TearDown has
  // run.
  QTemporaryDir dir_;
  std::string radice_;
  std::string codicePrima_;
  ArchivioImpostazioni* precedente_ = nullptr;
};

TEST_F(SoilHatches, TheFirstCategoryOpensWithItsNamesAndTheHint) {
  FRM_GEOTEC f(p);
  EXPECT_EQ(f.Retini->TBS->currentIndex(), 0);
  EXPECT_EQ(f.Retini->TBS->tabText(1), "Cohesive");
  // Checks the order as well as the names: numbered pictures come first by file name, and the two
  // without a list entry keep their extension.
  EXPECT_EQ(Voci(f), (QStringList{"Sand", "Gravel", "9_limo.jpg", "ciottoli.bmp"}));
  EXPECT_TRUE(f.Retini->PushButtonDownloadTextures->isHidden());
  EXPECT_EQ(f.TxtInfo->text().toStdString(), TestoLingua(1095, ""));
  EXPECT_FALSE(f.TxtInfo->isHidden());
  EXPECT_EQ(f.Retini->LV->toolTip().toStdString(), TestoLingua(2020, ""));

  f.show();
  // The click below needs real item geometry and the focus change needs a live window, so the test
  // waits until the window is exposed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  const QRect r = f.Retini->LV->visualItemRect(f.Retini->LV->item(1));
  QTest::mouseClick(f.Retini->LV->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(f.TxtInfo->text().toStdString(), TestoLingua(2020, ""));
  // Moving the focus to the grid must bring back the general hint that the click on a picture had
  // replaced.
  f.Fg2->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(f.TxtInfo->text().toStdString(), TestoLingua(1095, ""));

  // The mode is read when a window is built, hence the second window. isHidden reports an explicit
  // hide, so it gives a valid answer although this window is never shown.
  p.ModoProgetto = kModoSezioni;
  FRM_GEOTEC g(p);
  EXPECT_TRUE(g.TxtInfo->isHidden());
}

TEST_F(SoilHatches, TabsFollowTheirSettingsAndMissingOrEmptyFoldersShowTheButton) {
  FRM_GEOTEC f(p);
  f.Retini->TBS->setCurrentIndex(1);
  ASSERT_EQ(f.Retini->LV->count(), 1);
  EXPECT_EQ(Percorso(f, 0).toStdString(), (coesivi_ / "1_argilla.jpg").string());
  EXPECT_EQ(Voci(f), QStringList{"1_argilla.jpg"}) << "no fallback to the Italian list";

  f.Retini->TBS->setCurrentIndex(2);  // a missing folder: the list stays as it was
  EXPECT_EQ(f.Retini->LV->count(), 1);
  EXPECT_FALSE(f.Retini->PushButtonDownloadTextures->isHidden());
  f.Retini->TBS->setCurrentIndex(0);
  EXPECT_EQ(f.Retini->LV->count(), 4);
  EXPECT_FALSE(f.Retini->PushButtonDownloadTextures->isHidden()) << "it stays once shown";
  f.Retini->TBS->setCurrentIndex(3);  // an empty folder: an empty, hidden list, no message
  EXPECT_EQ(f.Retini->LV->count(), 0);
  EXPECT_TRUE(f.Retini->LV->isHidden());
  EXPECT_TRUE(risposte.messaggi.empty());

  // Without a download address the button says so and names the four folders.
  f.Retini->PushButtonDownloadTextures->click();
  // Only the button has produced a message so far; going through the missing and the empty folder
  // added none.
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  const std::string& m = risposte.messaggi[0];
  EXPECT_NE(m.find(TestoLingua(107011, "")), std::string::npos);
  EXPECT_NE(m.find(incoerenti_.string()), std::string::npos);
  EXPECT_NE(m.find(coesivi_.string()), std::string::npos);
  EXPECT_NE(m.find("manca"), std::string::npos);
  EXPECT_NE(m.find("BMP"), std::string::npos);
}

// With the maker's download server set, the button shows the installer's address and hands
// it to the browser only when the user agrees; nothing is run.
TEST_F(SoilHatches, TheDownloadButtonShowsTheInstallersAddressAndOpensItOnRequest) {
  std::vector<QUrl> aperti;
  // Takes the place of the browser: it records the address and reports success, so nothing is
  // opened during the test.
  ImpostaApriIndirizzoWeb([&aperti](const QUrl& u) {
    aperti.push_back(u);
    return true;
  });
  const std::string atteso = "https://downloads.example.org/Software-WP-2017/TEXTURES_2017.exe";
  struct Caso {
    const char* impostato;
    Risposta risposta;
    bool apre;
  };
  // Both spellings must lead to the same address: one ends in a slash, the other has spaces around
  // it and no slash. The answers differ, so the first case must open nothing and the second
  // exactly one address.
  const Caso casi[] = {{"https://downloads.example.org/", Risposta::No, false},
                       {" https://downloads.example.org ", Risposta::Si, true}};
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.impostato);
    Imposta("IndirizzoDownload", k.impostato);
    FRM_GEOTEC f(p);
    aperti.clear();
    risposte.domande.clear();
    // The answer has to be queued before the click, since the question is asked and answered
    // inside the handler.
    risposte.Rispondi(k.risposta);
    f.Retini->PushButtonDownloadTextures_Click();
    ASSERT_EQ(risposte.domande.size(), 1u);
    EXPECT_NE(risposte.domande[0].find(atteso), std::string::npos);
    EXPECT_NE(risposte.domande[0].find(incoerenti_.string()), std::string::npos);
    ASSERT_EQ(aperti.size(), k.apre ? 1u : 0u);
    if (k.apre) EXPECT_EQ(aperti[0].toString().toStdString(), atteso);
  }
  // An address that is not a web page is never offered.
  Imposta("IndirizzoDownload", "file:///usr/bin");
  EXPECT_EQ(PannelloRetini::IndirizzoInstallatoreRetini(), "");
  // The installed function holds a reference to the local list of opened addresses, so it is
  // removed before that list goes out of scope.
  ImpostaApriIndirizzoWeb({});
}

TEST_F(SoilHatches, AnEmptyFirstCategorySaysSoWithTheMakersSite) {
  Imposta("Terreni Incoerenti", (incoerenti_ / "nessuna").string());
  {
    FRM_GEOTEC f(p);
    EXPECT_EQ(f.TxtInfo->text().toStdString(), TestoLingua(2054, ""));
    EXPECT_FALSE(f.Retini->PushButtonDownloadTextures->isHidden());
  }
  Imposta("IndirizzoWeb", "https://example.org/");
  FRM_GEOTEC f(p);
  EXPECT_EQ(f.TxtInfo->text().toStdString(), TestoLingua(2054, "") + " https://example.org");
}

TEST_F(SoilHatches, DropsFillTheRowAndOkStoresThem) {
  FRM_GEOTEC f(p);
  const std::string sabbia = (incoerenti_ / "3_sabbia.bmp").string();
  const std::string limo = (incoerenti_ / "9_limo.jpg").string();
  // The factories hand over an object the caller owns. The name "Sand.bmp.BMP" carries its
  // extension twice, and the row must receive "Sand.BMP"; a name with one extension, such as
  // "9_limo.jpg", arrives unchanged.
  const std::unique_ptr<QMimeData> retino(
      PannelloRetini::DatiTrascinamentoRetino(Q(sabbia), "Sand.bmp.BMP"));
  const std::unique_ptr<QMimeData> jpg(
      PannelloRetini::DatiTrascinamentoRetino(Q(limo), "9_limo.jpg"));
  const std::unique_ptr<QMimeData> colore(
      PannelloRetini::DatiTrascinamentoColore(QColor(10, 20, 30)));
  const QString intestazione = f.Fg2->TextMatrix(0, kColDescrizione);

  EXPECT_FALSE(f.Fg2_DragDrop(0, *retino)) << "the header row takes nothing";
  EXPECT_EQ(f.Fg2->TextMatrix(0, kColDescrizione), intestazione);

  ASSERT_TRUE(f.Fg2_DragDrop(1, *retino));
  EXPECT_EQ(f.Fg2->TextMatrix(1, kColTexture).toStdString(), sabbia);
  EXPECT_EQ(f.Fg2->TextMatrix(1, kColDescrizione), "Sand.BMP");
  ASSERT_TRUE(f.Fg2_DragDrop(3, *jpg));
  EXPECT_EQ(f.Fg2->TextMatrix(3, kColDescrizione), "9_limo.jpg");

  // A colour on a textured row drops the texture.
  ASSERT_TRUE(f.Fg2_DragDrop(3, *colore));
  EXPECT_EQ(f.Fg2->TextMatrix(3, kColTexture), "");
  EXPECT_EQ(f.Fg2->CellBackColor(3, kColColore), QColor(10, 20, 30));
  // item() counts from zero without the header row and the fixed column, so grid row 3 is item row
  // 2. An invalid decoration means that the picture is gone from the cell, not just its path.
  EXPECT_FALSE(f.Fg2->item(2, kColColore - 1)->data(Qt::DecorationRole).isValid());

  f.Commandg3->click();
  EXPECT_EQ(p.StratiTerreno[1].FileTessitura, sabbia);
  EXPECT_EQ(p.StratiTerreno[1].Descrizione, "Sand.BMP");
  EXPECT_EQ(p.StratiTerreno[3].FileTessitura, "");
  // Red is the lowest byte, then green, then blue: 10 + 5120 + 1966080 = 1971210.
  EXPECT_EQ(p.StratiTerreno[3].Colore, 10 + 20 * 256 + 30 * 65536);
}

// Sends real drag events to the viewport, so it also covers acceptance and the search for the row,
// which the direct calls to Fg2_DragDrop skip.
TEST_F(SoilHatches, ADropSentAsEventsReachesTheRowUnderThePointer) {
  FRM_GEOTEC f(p);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  const std::unique_ptr<QMimeData> colore(
      PannelloRetini::DatiTrascinamentoColore(QColor(200, 0, 0)));
  // Item row 1 is grid row 2. The pointer is over the weight column on purpose: the colour must
  // still land in the colour column of that row.
  const QPoint punto = f.Fg2->visualItemRect(f.Fg2->item(1, kColPeso - 1)).center();
  // Drag events keep only a pointer to the mime data, so colore must outlive both of them.
  QDragEnterEvent entra(punto, Qt::CopyAction, colore.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.Fg2->viewport(), &entra);
  EXPECT_TRUE(entra.isAccepted());
  QDropEvent rilascio(QPointF(punto), Qt::CopyAction, colore.get(), Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.Fg2->viewport(), &rilascio);
  EXPECT_EQ(f.Fg2->CellBackColor(2, kColColore), QColor(200, 0, 0));
}

// Uses the pictures shipped with the program instead of the generated ones. The language table and
// the setting change together before each window is built, because the panel takes its language
// code from the setting.
TEST_F(SoilHatches, SavesTheTexturesScreenshots) {
  Imposta("Terreni Incoerenti", VARDO_DATA_DIR "/Textures/Cohesionless");
  for (const char* lingua : {"EN", "IT"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    Imposta("language", lingua);
    FRM_GEOTEC f(p);
    ASSERT_GT(f.Retini->LV->count(), 0);
    const std::unique_ptr<QMimeData> retino(PannelloRetini::DatiTrascinamentoRetino(
        f.Retini->LV->item(0)->data(Qt::UserRole).toString(), f.Retini->LV->item(0)->text()));
    ASSERT_TRUE(f.Fg2_DragDrop(1, *retino));
    f.show();  // at its default size
    QApplication::processEvents();
    EXPECT_FALSE(SalvaScreenshot(f, std::string(lingua) == "EN" ? "soil-editor-textures"
                                                                : "soil-editor-textures-it")
                     .isEmpty());
  }
}

}  // namespace
}  // namespace vardo
