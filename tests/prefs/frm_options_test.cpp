/*
 * Checks the options dialog from loading to OK or Cancel, against the three places where its
 * values live: the globals in memory, the preference file and the settings store. The fixture
 * redirects all three and puts them back, so a test may change them freely. A test calls Carica
 * first, edits the panel through UserPref1, then presses a button and compares what was stored. OK
 * must store everything or, if a value is refused, nothing.
 */
#include "prefs/frm_options.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "prefs/frm_userpref.h"

namespace vardo {
namespace {

// Returns the raw bytes, so that two reads can prove the file untouched. A file that cannot be
// opened reads as empty text; SetUp therefore insists that the preference file was saved.
std::string Leggi(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A private configuration folder, settings store and globals for each test.
class FrmOptions : public ::testing::Test {
 protected:
  // The configuration folder is redirected before PercorsoPreferenze is called, and the old
  // globals are copied before they are overwritten. The file is saved last, so that it starts out
  // with the grid values set here.
  void SetUp() override {
    const char* prima = std::getenv("XDG_CONFIG_HOME");
    xdgPrima_ = prima ? prima : "";
    setenv("XDG_CONFIG_HOME", dir_.path().toStdString().c_str(), 1);
    precedente_ = InstallaArchivioImpostazioni(&imp_);
    prefPrima_ = preferenze();
    aiutiPrima_ = progetto().AiutiDisegno;
    nomePrima_ = progetto().NomeFileProgetto;
    // Known starting values: the tests look for the step "5" after loading, and for 5 again after
    // a refused OK.
    progetto().AiutiDisegno.PassoGrigliaX = 5;
    progetto().AiutiDisegno.PassoGrigliaY = 5;
    progetto().AiutiDisegno.TolleranzaCursore = 0.5f;
    progetto().NomeFileProgetto = "/p/pendio.sta";
    ASSERT_TRUE(SalvaImpostazioni(PercorsoPreferenze()));
  }
  void TearDown() override {
    InstallaArchivioImpostazioni(precedente_);
    preferenze() = prefPrima_;
    progetto().AiutiDisegno = aiutiPrima_;
    progetto().NomeFileProgetto = nomePrima_;
    // An empty saved value stands for a variable that was not set, and setting it to empty text
    // would not be the same as removing it.
    if (xdgPrima_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", xdgPrima_.c_str(), 1);
  }
  // Writes straight to the memory store, before the dialog loads. The tests that expect an empty
  // store at the end must not use it.
  void Imposta(const char* k, const char* v) {
    imp_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, k, v);
  }

  QTemporaryDir dir_;
  ImpostazioniMemoria imp_;
  ArchivioImpostazioni* precedente_ = nullptr;
  Preferenze prefPrima_;
  RecordAiutiDisegno aiutiPrima_;
  std::string nomePrima_;
  std::string xdgPrima_;
};

TEST_F(FrmOptions, LoadFollowsTheSettingsAndLeavesTheLanguageCode) {
  Imposta("language", "de");
  const std::string codice = CodiceLingua();
  FRM_Options d;
  // The key must be set before Carica, which selects the tree node carrying it and shows its page.
  d.selezionanodokey = "retini";
  d.Carica();
  d.show();
  EXPECT_EQ(d.UserPref1->Language(), 2);
  // The panel follows the language setting, here index 2 for "de", but loading it must not switch
  // the language of the running program.
  EXPECT_EQ(CodiceLingua(), codice);
  // The proposed path is the project's own, /p/pendio.sta, with the extension changed.
  EXPECT_EQ(d.UserPref1->DXF_PathSave(), "/p/pendio.dxf");
  EXPECT_EQ(d.UserPref1->Step_Grid(), "5");
  EXPECT_EQ(d.UserPref1->UtenteRiga1(), "Brennik Software");
  EXPECT_EQ(d.UserPref1->TreeView1->currentItem()->data(0, Qt::UserRole).toString(), "retini");
  EXPECT_FALSE(d.UserPref1->pagine[1]->isHidden());
  // No texture package sits beside the program, yet no download link is offered: the package
  // is a Windows installer.
  ASSERT_FALSE(QDir(QCoreApplication::applicationDirPath() + "/../Textures").exists());
  EXPECT_TRUE(d.UserPref1->LabelDownLoadTextures->isHidden());
  EXPECT_TRUE(d.UserPref1->LabelDownLoadTextures->toolTip().isEmpty());
}

// The whole dialog with the program's language tables: caption and buttons from texts 308,
// 534 and 533, the panel in the language of the setting.
TEST_F(FrmOptions, DialogInBothLanguages) {
  // The language table is global, so a copy is kept and put back for the tests that follow.
  const TabellaLingua prima = tabellaLingua();
  for (const char* codice : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", codice, 3));
    Imposta("language", codice);
    FRM_Options d;
    d.Carica();
    d.show();
    EXPECT_EQ(d.windowTitle().toStdString(), TestoLingua(308, ""));
    EXPECT_EQ(d.cmdOK->text().toStdString(), TestoLingua(534, ""));
    EXPECT_EQ(d.cmdCancel->text().toStdString(), TestoLingua(533, ""));
    // Two empty texts would pass the comparisons above, so the caption must also be shown to hold
    // something.
    EXPECT_FALSE(d.cmdOK->text().isEmpty());
    SalvaScreenshot(d, QString("options-dialog-%1").arg(codice));
  }
  ImpostaTabellaLingua(prima);
}

TEST_F(FrmOptions, RefusedValueStoresNothingAndShowsItsPage) {
  // Collects the messages in a list, so that they can be counted and compared without anyone to
  // answer them.
  RisponditoreTest risposte;
  const std::string file = Leggi(PercorsoPreferenze());
  const Preferenze pref = preferenze();
  FRM_Options d;
  d.Carica();
  d.show();
  // This margin is valid and sits beside a bad grid step. If values were stored one by one as they
  // are checked, it would reach the preferences before the step is refused.
  d.UserPref1->Relaz_MargineDestro(std::string("9"));  // stored only if all passes
  d.UserPref1->Step_Grid(std::string("0,5"));
  d.cmdOK_Click();
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], TestoLingua(kMsgPassoGrigliaFuori, {}));
  // The page with the refused value is brought forward and the dialog stays open, so the user can
  // correct it.
  EXPECT_FALSE(d.UserPref1->pagine[2]->isHidden());
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(preferenze(), pref);
  EXPECT_EQ(progetto().AiutiDisegno.PassoGrigliaX, 5);
  EXPECT_EQ(Leggi(PercorsoPreferenze()), file);
  EXPECT_TRUE(imp_.valori.empty());
}

TEST_F(FrmOptions, OkStoresTheGlobalsTheFileAndTheSettings) {
  FRM_Options d;
  d.Carica();
  d.show();
  // The margin uses a decimal comma and the scale below a point; both must be read as fractions,
  // 2.5 and 1.5.
  d.UserPref1->Relaz_MargineSinistro(std::string("2,5"));
  d.UserPref1->Step_Grid(std::string("7"));
  d.UserPref1->DXF_Scale(std::string("1.5"));
  // Text that is no number does not block OK: the line thickness is stored as 1.
  d.UserPref1->Spes_Linee(std::string("abc"));
  d.UserPref1->backcolor(0x00C0C0C0);
  d.UserPref1->LinecolorPrimary(0x000000FF);
  d.UserPref1->Path_Terrain_Rocks(std::string("/rocce"));
  d.cmdOK_Click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(preferenze().Relazione.MargineSinistroRelazione, 2.5f);
  EXPECT_EQ(preferenze().Generali.ScalaDXF, 1.5f);
  EXPECT_EQ(preferenze().Generali.SpessoreLinee, 1.0f);
  // The panel's LinecolorPrimary is stored in ColoreLineeSecondario, so the two names do not pair
  // up by meaning.
  EXPECT_EQ(preferenze().Generali.ColoreLineeSecondario, 0x000000FF);
  // One grid step in the panel serves both axes: Y is checked here in memory and X below in the
  // file.
  EXPECT_EQ(progetto().AiutiDisegno.PassoGrigliaY, 7);
  EXPECT_EQ(imp_.Leggi(kNomeApplicazione, kSezioneImpostazioni, "Rocce", ""), "/rocce");
  Preferenze letto;
  RecordAiutiDisegno aiuti;
  // The file is decoded into fresh records, so the checks below see what reached the disk and not
  // the globals.
  EXPECT_EQ(LeggiBytePreferenze(Leggi(PercorsoPreferenze()), letto, aiuti), 5);
  EXPECT_EQ(letto.Generali.ColoreSfondo, 0x00C0C0C0);
  EXPECT_EQ(letto.Relazione.MargineSinistroRelazione, 2.5f);
  EXPECT_EQ(aiuti.PassoGrigliaX, 7);
}

// A preference file that cannot be written is told; the values stay in force for the run.
TEST_F(FrmOptions, UnwritableFileIsToldAndTheValuesStay) {
  const QString file = QString::fromStdString(PercorsoPreferenze());
  ASSERT_TRUE(QFile::remove(file));
  // Opening a folder for writing fails for every user, even one whom file permissions would not
  // stop.
  ASSERT_TRUE(QDir().mkpath(file));  // a folder where the file should be
  RisponditoreTest risposte;
  FRM_Options d;
  d.Carica();
  d.show();
  d.UserPref1->Step_Grid(std::string("8"));
  d.cmdOK_Click();
  EXPECT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(progetto().AiutiDisegno.PassoGrigliaX, 8);
}

TEST_F(FrmOptions, CancelAfterEditsChangesNothing) {
  // The file and globals are recorded before the dialog exists, so a change made by loading alone
  // would show up as well.
  const std::string file = Leggi(PercorsoPreferenze());
  const Preferenze pref = preferenze();
  const RecordAiutiDisegno aiuti = progetto().AiutiDisegno;
  FRM_Options d;
  d.Carica();
  d.show();
  d.UserPref1->Step_Grid(std::string("9"));
  d.UserPref1->Relaz_HeaderFooter(std::string("altro"));
  d.cmdCancel->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(preferenze(), pref);
  EXPECT_EQ(progetto().AiutiDisegno, aiuti);
  EXPECT_EQ(Leggi(PercorsoPreferenze()), file);
  EXPECT_TRUE(imp_.valori.empty());
}

TEST_F(FrmOptions, OneInstanceReachedThroughOneFunction) {
  FRM_Options* d = ApriOpzioni(nullptr, false, "retini");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->UserPref1->TreeView1->currentItem()->data(0, Qt::UserRole).toString(), "retini");
  // A second call with an empty key returns the window that is already open and makes no new one.
  EXPECT_EQ(ApriOpzioni(nullptr, false, ""), d);
  d->close();
  // No event loop runs here, so a deletion deferred by close would stay queued and the dialog
  // would outlive the fixture's settings store. This delivers it now, for all receivers.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace vardo
