/*
 * Checks how the program starts: how its mode, titles, product code, units and language are found,
 * and what the main window and the international set-up dialog then show. The mode comes from an
 * existing file named on the command line, or else from the mode file in the data folder, and it
 * also fixes the settings name under which units are read. The start-up tests then run
 * SequenzaAvvio, whose callbacks are replaced by counters. Project, shell and start-up state,
 * language and settings are global, so the fixture resets them before a test and works in a
 * temporary folder with settings in memory.
 */
#include "shell/avvio.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/modo_programma.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "shell/barra_stato.h"
#include "shell/frm_impostaz.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/traduzioni_qt.h"
#include "versione.h"

namespace fs = std::filesystem;

namespace vardo {
namespace {

// A program folder of its own: the executable's place, data/Language with the program's
// tables, settings in memory.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sends QStandardPaths to its test locations, so that files placed in the user's folders stay
    // apart from the real ones.
    QStandardPaths::setTestModeEnabled(true);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    // Process id and test name keep tests running at the same time out of each other's folder.
    // What an earlier run with the same name left behind is removed before the folder is filled.
    cartella_ = fs::temp_directory_path() /
                ("vardo_avvio_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(cartella_);
    dati_ = cartella_ / "data";
    fs::create_directories(dati_ / "Language");
    for (const char* f : {"Vardo_IT.csv", "Vardo_EN.csv"})
      fs::copy_file(fs::path(VARDO_DATA_DIR) / "Language" / f, dati_ / "Language" / f);
    // The path is set but no file is created there; the data folder sits beside it. The version
    // test writes its own file at this place.
    ambiente_.fileProgramma = cartella_ / "vardo";
    ambiente_.intervalloSplash = 0;
    // These objects outlive a test, so a mode, unit or title left by an earlier one would
    // otherwise carry over. A fresh project has unit indexes of 0, which the unit tests rely on.
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    statoAvvio() = StatoAvvio{};
    ImpostaCodiceLingua("IT");
    preferenze().Visualizzazione.MostraNumeriConci = 0;
  }
  void TearDown() override {
    // Drops the set-up callback first, since it may hold references to local variables of the test
    // that has just ended. The previous archive must be reinstalled here too, before the member
    // impostazioni_ is destroyed and the global pointer is left dangling.
    ImpostaRispostaImpostaz({});
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
    ImpostaCodiceLingua("IT");
    ImpostaTitoloApplicazione("Vardo");
    fs::remove_all(cartella_);
  }
  // Binary mode keeps \r\n and the odd bytes of the cases exactly as given. Opening the stream
  // replaces any earlier content.
  void FileModo(const std::string& contenuto) {
    std::ofstream(dati_ / kFileModo, std::ios::binary) << contenuto;
  }
  std::string Impostazione(const std::string& app, const std::string& chiave) {
    return impostazioni_.Leggi(app, kSezioneImpostazioni, chiave, "<none>");
  }
  void Imposta(const std::string& app, const std::string& chiave, const std::string& v) {
    impostazioni_.Scrivi(app, kSezioneImpostazioni, chiave, v);
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
  fs::path cartella_, dati_;
  AmbienteAvvio ambiente_;
};

TEST_F(StartUp, ModeFileGivesModeTitlesAndProductCode) {
  struct Caso {
    const char* nome;
    std::optional<std::string> contenuto;  // none: no mode file
    int32_t modo;
    const char* titoloIniziale;
    const char* titolo;
    const char* codice;
    size_t messaggi;
  };
  // Only the first line counts. Blanks around the keyword, its case, quotes and whatever follows a
  // comma are ignored, so "  k-vor , more text" gives mode 9, while "K-VOR" on the second line
  // gives the standard entry. The garbage case passes its length explicitly because a plain
  // literal would end at the NUL. An absent file is silent; an empty one costs a message.
  const Caso casi[] = {
      {"none", std::nullopt, 1, "Vardo", "Vardo", "9", 0},
      {"keyword in lower case with blanks and more text", "  k-vor , more text\r\nsecond line", 9,
       "K-VOR - ZELT S.R.L.", "K-VOR", "53", 0},
      {"second edition, quoted", "\"calvom\"\n", 11, "VARDO - CALVOM", "VARDO - CALVOM", "54", 0},
      {"keyword on the second line only", "\nK-VOR", 1, "Vardo", "Vardo", "9", 0},
      {"garbage", std::string("\x01\xff\xfe K-VORX\x00,", 11), 1, "Vardo", "Vardo", "9", 0},
      {"unreadable (empty)", "", 1, "Vardo", "Vardo", "9", 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    fs::remove(dati_ / kFileModo);
    if (c.contenuto) FileModo(*c.contenuto);
    risposte_.messaggi.clear();
    std::string chiave;
    // Reading an empty mode file may throw. The empty key then has to lead to the standard entry,
    // the same as an unknown keyword.
    try {
      chiave = LeggiParolaChiaveModo(dati_);
    } catch (const std::exception&) {
      chiave = "";
    }
    const VoceModoFile& v = VoceModo(chiave);
    EXPECT_EQ(v.modo, c.modo);
    EXPECT_STREQ(v.titoloIniziale, c.titoloIniziale);
    // The command-line step with no file re-reads the mode file and takes the second title.
    progetto().ModoProgetto = kModoStandard;
    ModoDaRigaComando(dati_);
    EXPECT_EQ(progetto().ModoProgetto, c.modo);
    EXPECT_EQ(statoAvvio().TitoloApplicazione, c.titolo);
    EXPECT_EQ(statoAvvio().CodiceArticolo, c.codice);
    EXPECT_EQ(statoShell().NomeAppRegistro, kNomeApplicazione);
    // The file is read twice in each case, once directly and once by the command-line step, yet
    // the empty file must leave exactly one message.
    EXPECT_EQ(risposte_.messaggi.size(), c.messaggi);
  }
}

TEST_F(StartUp, NamedFileOverridesTheModeFileByItsExtensionAndUnitsAreReadUnderItsName) {
  fs::create_directories(cartella_ / "my models.v2");
  const fs::path rpx = cartella_ / "my models.v2" / "Bridge.RPXTOVARDO";
  const fs::path sta = cartella_ / "my models.v2" / "slope.sta";
  const fs::path senzaPunto = cartella_ / "noext";
  // The files must exist, because a name that leads to no file does not override the mode file.
  // Their content plays no part in these checks.
  for (const fs::path& f : {rpx, sta, senzaPunto}) std::ofstream(f) << "x";
  FileModo("K-VOR");
  // Different length units under the two names, 13 and 12, show which name the unit reading used.
  Imposta("BRENNIK RPX", "Lunghezze", "13");
  // A code stored under the registry name of the named file becomes the product code. Nothing is
  // stored under the application's own name, which is why the project case expects an empty one.
  Imposta("BRENNIK RPX", "CODE", "77");
  Imposta(kNomeApplicazione, "Lunghezze", "12");

  struct Caso {
    const char* nome;
    std::vector<std::string> argomenti;
    int32_t modo;
    const char* titolo;
    std::string registro;
    const char* codice;
    int32_t lunghezze;
  };
  // The first path reaches the program as two arguments, split at its blank, and has to be joined
  // again and freed of its quotes. The point in the folder name must not be taken for the
  // extension. An existing file without a point still overrides the mode file and gives mode 1; a
  // missing file or no argument leaves mode 9 and code 53 from the mode file.
  const Caso casi[] = {
      {"quoted path with a point in a folder and blanks",
       {"\"" + cartella_.string() + "/my", "models.v2/Bridge.RPXTOVARDO\""},
       3,
       "Vardo/RPX",
       "BRENNIK RPX",
       "77",
       13},
      {"project while the mode file says K-VOR",
       {sta.string()},
       1,
       "Vardo",
       kNomeApplicazione,
       "",
       12},
      {"a name without a point", {senzaPunto.string()}, 1, "Vardo", kNomeApplicazione, "", 12},
      {"a file that does not exist",
       {(cartella_ / "missing.RPXTOVARDO").string()},
       9,
       "K-VOR",
       kNomeApplicazione,
       "53",
       12},
      {"no argument", {}, 9, "K-VOR", kNomeApplicazione, "53", 12},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // A value that no case expects, so the step must write the name itself even when it falls back
    // to the application's own.
    statoShell().NomeAppRegistro = "stale";
    statoAvvio().RigaComando = RigaComando(c.argomenti);
    ModoDaRigaComando(dati_);
    EXPECT_EQ(progetto().ModoProgetto, c.modo);
    EXPECT_EQ(statoAvvio().TitoloApplicazione, c.titolo);
    EXPECT_EQ(statoShell().NomeAppRegistro, c.registro);
    EXPECT_EQ(statoAvvio().CodiceArticolo, c.codice);
    // Must follow ModoDaRigaComando, since the units are looked up under the name that step has
    // just set.
    LeggiUnitaVisualizzazione();
    EXPECT_EQ(progetto().UnitaLunghezze, c.lunghezze);
  }
  EXPECT_TRUE(risposte_.messaggi.empty());
}

TEST_F(StartUp, ExtensionTableHoldsOnlyItsFixedEntries) {
  struct Caso {
    const char* percorso;
    const char* estensione;
    int32_t modo;
    const char* registro;
  };
  // The extension runs from the last point to the end of the path and is put in capitals. A slash
  // does not stop it, so "/a.b/c" gives ".B/C", which matches no entry and falls back to mode 1.
  // ".ESP" changes the mode but keeps the application's own settings name. ".VKBTOVARDO" looks
  // like its neighbours but gets the same result as no extension.
  const Caso casi[] = {
      {"/a/b.QLNTOVARDO", ".QLNTOVARDO", 7, "BRENNIK QLN"},
      {"/a/b.hzttovardo", ".HZTTOVARDO", 6, "BRENNIK HZT"},
      {"/a/b.esp", ".ESP", 2, kNomeApplicazione},
      {"/a/b.TermolaToVardo", ".TERMOLATOVARDO", 8, "BRENNIK TERMOLA"},
      {"/a/b.VKBTOVARDO", ".VKBTOVARDO", 1, kNomeApplicazione},
      {"/a.b/c", ".B/C", 1, kNomeApplicazione},
      {"/a/b", "", 1, kNomeApplicazione},
  };
  for (const Caso& c : casi) {
    EXPECT_EQ(EstensionePercorso(c.percorso), c.estensione) << c.percorso;
    const VoceEstensione& v = VoceDaEstensione(EstensionePercorso(c.percorso));
    EXPECT_EQ(v.modo, c.modo) << c.percorso;
    EXPECT_STREQ(v.nomeRegistro, c.registro) << c.percorso;
  }
}

// A unit setting that was no number left the index at 0, a unit that does not exist.
TEST_F(StartUp, UnitSettingsThatAreNoNumberOrNoUnitBecomeTheDefaultWithAMessage) {
  struct Caso {
    const char* testo;  // nullptr: absent
    int32_t atteso;
    size_t messaggi;
  };
  // An absent setting takes the default 11 silently, whereas one that is present but unusable also
  // raises a message. Blanks around a number are accepted. "0x0D" would be the valid 13 in
  // hexadecimal, but it has to be refused.
  const Caso casi[] = {
      {nullptr, 11, 0}, {"13", 13, 0}, {" 12 ", 12, 0}, {"abc", 11, 1},
      {"", 11, 1},      {"99", 11, 1}, {"0x0D", 11, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.testo ? c.testo : "absent");
    impostazioni_.valori.clear();
    if (c.testo) Imposta(kNomeApplicazione, "Lunghezze", c.testo);
    risposte_.messaggi.clear();
    // Starts from the index that means no unit, so the expected value can only come from the
    // reading.
    progetto().UnitaLunghezze = 0;
    LeggiUnitaVisualizzazione();
    EXPECT_EQ(progetto().UnitaLunghezze, c.atteso);
    EXPECT_EQ(risposte_.messaggi.size(), c.messaggi);
    EXPECT_GT(FattoreLunghezze(), 0.0f);
    // The other three settings are absent in every case and take their defaults 1, 8 and 16,
    // whatever happens to the length.
    EXPECT_EQ(progetto().UnitaPesi, 1);
    EXPECT_EQ(progetto().UnitaPressioni, 8);
    EXPECT_EQ(progetto().UnitaForze, 16);
  }
}

TEST_F(StartUp, VersionPaneRemindsOfUpdatesOnlyForAProgramFileOlderThan405Days) {
  const fs::path programma = cartella_ / "vardo";
  std::ofstream(programma) << "x";
  const auto data = fs::last_write_time(programma);
  const auto giorno = std::chrono::hours(24);
  // The file time belongs to file_clock and may have a finer or coarser tick than system_clock. It
  // is moved to the system clock and cast to that clock's duration, so that whole days can be
  // added to it.
  const auto quando = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(data));
  ImpostaTitoloApplicazione("Vardo");
  // The text begins with one blank and ends with two, and the reminder is appended directly after
  // them. The 6 between minor version and revision is fixed text.
  const std::string versione = " Vardo " + std::to_string(kVersioneMaggiore) + "." +
                               std::to_string(kVersioneMinore) + ".6." +
                               std::to_string(kRevisione) + "  ";
  EXPECT_EQ(TestoVersione(), versione);
  struct Caso {
    const char* nome;
    fs::path file;
    int giorni;
    bool avviso;
  };
  // The limit itself, 405 days, gives no reminder; one day more does. A missing file has no date
  // to compare, so even 4000 days leave the plain version text.
  const Caso casi[] = {
      {"405 days", programma, 405, false},
      {"406 days", programma, 406, true},
      {"missing file", cartella_ / "missing", 4000, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    StatusBarPane pane(10, nullptr);
    // The present moment is passed in, so the age is set by adding days to the file's own time
    // instead of changing the file. The new pane of each case has no colours from the one before.
    ScriviTestoVersione(pane, c.file, quando + c.giorni * giorno);
    EXPECT_EQ(pane.Text(), versione + (c.avviso ? "- CHECK FOR UPDATES..." : ""));
    // A default QColor is invalid, which here means that the pane was given no colour of its own.
    EXPECT_EQ(pane.BackgroundColor(), c.avviso ? QColor(255, 0, 0) : QColor());
    EXPECT_EQ(pane.TextColor(), c.avviso ? QColor(Qt::white) : QColor());
  }
}

TEST_F(StartUp, StartUpRunsThroughTheSplashIntoTheMainWindowWithItsStatusBar) {
  // A valid stored code lets the start-up go on without the set-up dialog, hence the count of 0
  // below.
  Imposta(kNomeApplicazione, "language", "EN");
  int inizializzazioni = 0, suggerimenti = 0, aperture = 0, setup = 0;
  ambiente_.Inizializza = [&] { ++inizializzazioni; };
  ambiente_.MostraSuggerimento = [&] { ++suggerimenti; };
  ambiente_.OpenCommand = [&](const std::string&) { ++aperture; };
  ImpostaRispostaImpostaz([&](FRM_Impostaz&) { ++setup; });
  MDIForm1 w;
  ASSERT_TRUE(SequenzaAvvio(w, ambiente_));

  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(statoAvvio().AttesaSplash, 0);
  EXPECT_EQ(setup, 0);
  EXPECT_EQ(inizializzazioni, 1);
  EXPECT_EQ(suggerimenti, 1);
  EXPECT_EQ(aperture, 0);
  EXPECT_EQ(CodiceLingua(), "EN");
  // Text 906 reads "Language" in the English table and "Lingua" in the Italian one, so it shows
  // which table was really loaded, beyond the code alone.
  EXPECT_EQ(TestoLingua(906, ""), "Language");
  // The start-up also writes settings: the program's path and the product code, which is 9 because
  // there is no mode file here.
  EXPECT_EQ(Impostazione(kNomeApplicazione, "Path"), ambiente_.fileProgramma.string());
  EXPECT_EQ(Impostazione(kNomeApplicazione, "CODE"), "9");
  // The unnamed project lives in the user's folder, not in the program's.
  EXPECT_EQ(fs::path(progetto().NomeFileProgetto).filename(), "Noname.sta");
  EXPECT_NE(fs::path(progetto().NomeFileProgetto).parent_path(), cartella_);
  EXPECT_FALSE(fs::exists(cartella_ / "Noname.sta"));
  EXPECT_EQ(progetto().UnitaLunghezze, 11);
  EXPECT_EQ(progetto().UnitaForze, 16);
  // The pane pointers are filled during start-up; a null one has to end the test before its text
  // is read.
  ASSERT_NE(w.PaneInformazioniVersione, nullptr);
  EXPECT_EQ(w.PaneInformazioniVersione->Text(), TestoVersione());
  EXPECT_EQ(w.PaneInformazioniLanguage->Text(), "Language-EN");
  EXPECT_EQ(w.TxtInfo->text().toStdString(), TestoLingua(30920, "") + " <LIST>");
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(risposte_.messaggi.empty()) << risposte_.messaggi.front();
  // Wide enough for the whole status bar (the off-screen display is small).
  w.setWindowState(Qt::WindowNoState);
  w.resize(1500, 800);
  EXPECT_FALSE(SalvaScreenshot(w, "start-up").isEmpty());
}

TEST_F(StartUp, NamedFileIsHandedToTheOpenCommandAndTipsSetToOneShowsNoSuggestion) {
  const fs::path sta = cartella_ / "slope.sta";
  std::ofstream(sta) << "x";
  Imposta(kNomeApplicazione, "language", "IT");
  Imposta(kNomeApplicazione, "Tips", "1");
  // The quotes belong to the argument and must be gone when the path reaches OpenCommand.
  ambiente_.argomenti = {"\"" + sta.string() + "\""};
  std::vector<std::string> aperti;
  int suggerimenti = 0;
  ambiente_.OpenCommand = [&](const std::string& f) { aperti.push_back(f); };
  ambiente_.MostraSuggerimento = [&] { ++suggerimenti; };
  MDIForm1 w;
  ASSERT_TRUE(SequenzaAvvio(w, ambiente_));
  // Comparing the whole list also proves that the file is opened exactly once.
  EXPECT_EQ(aperti, std::vector<std::string>{sta.string()});
  EXPECT_EQ(suggerimenti, 0);
}

TEST_F(StartUp, LanguageCodeOfFourLettersIsUsedAndALongerOneAsksOnceForTheSetUp) {
  struct Caso {
    const char* nome;
    const char* memorizzato;
    const char* scelta;  // language chosen in the set-up, nullptr: left unchanged
    int setup;
    const char* testo906;
  };
  // Four letters are accepted without asking, even when no table of that name exists, and the
  // texts then come from the Italian table. A longer code, no code or one with other characters
  // opens the set-up once. The case with nothing stored runs after English was chosen, so it also
  // shows that the earlier choice does not linger.
  const Caso casi[] = {
      {"four letters, no table of its own", "ABCD", nullptr, 0, "Lingua"},
      {"seven letters left unchanged", "ENGLISH", nullptr, 1, "Lingua"},
      {"seven letters, English chosen", "ENGLISH", "EN", 1, "Language"},
      {"nothing stored", nullptr, nullptr, 1, "Lingua"},
      {"not letters", "../x", nullptr, 1, "Lingua"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    impostazioni_.valori.clear();
    if (c.memorizzato) Imposta(kNomeApplicazione, "language", c.memorizzato);
    int setup = 0;
    ImpostaRispostaImpostaz([&](FRM_Impostaz& d) {
      ++setup;
      if (!c.scelta) return;
      const int i = d.ComboBox1->findText(c.scelta);
      // A failed assertion returns from this callback only, not from the test. It still keeps the
      // index -1 of a language that was not found from being used.
      ASSERT_GE(i, 0);
      d.ComboBox1->setCurrentIndex(i);
      // Setting the index in code does not emit activated, which Qt keeps for a user's choice, so
      // the signal is sent by hand to run the dialog's handler.
      emit d.ComboBox1->activated(i);
    });
    MDIForm1 w;
    ASSERT_TRUE(SequenzaAvvio(w, ambiente_));
    EXPECT_EQ(setup, c.setup);
    EXPECT_EQ(TestoLingua(906, ""), c.testo906);
    // Whatever was stored and whatever the dialog did, the start-up must end with a code that
    // passes the validity check, even after "../x".
    EXPECT_TRUE(CodiceLinguaValido(CodiceLingua())) << CodiceLingua();
  }
}

TEST_F(StartUp, NoLanguageTableInAnyLanguageEndsTheStartUpBeforeTheSplash) {
  // Without the folder neither the chosen language nor a fallback can be loaded, so the start-up
  // has to give up.
  fs::remove_all(dati_ / "Language");
  Imposta(kNomeApplicazione, "language", "IT");
  int inizializzazioni = 0;
  ambiente_.Inizializza = [&] { ++inizializzazioni; };
  MDIForm1 w;
  EXPECT_FALSE(SequenzaAvvio(w, ambiente_));
  EXPECT_FALSE(w.isVisible());
  // The status bar is still null, so the sequence returned before it began to fill the main
  // window.
  EXPECT_EQ(w.StatusBar, nullptr);
  EXPECT_EQ(inizializzazioni, 0);
  // The size has to be certain before the first message is read.
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], "Language file not found.");
}

// ---- the international set-up on its own ------------------------------------------------------

// The first prompt is English; a pick speaks the picked language at once, Qt's own buttons too.
TEST_F(StartUp, SetUpSpeaksTheLanguagePickedAndQtsOwnTextsFollow) {
  ImpostaCartellaDatiImpostaz(dati_);
  // Asks the installed translators for the text of Qt's own button. When none of them knows it,
  // translate returns the source text "Cancel", which is therefore also the English result.
  const auto annulla = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  FRM_Impostaz d(dati_, nullptr);
  EXPECT_EQ(d.windowTitle(), "International setup");
  EXPECT_EQ(d.Optl->title(), "Lengths");
  // Italian comes first because the dialog opens in English, so the first pick has to change
  // something. English after it proves that the Italian texts are taken away again, Qt's included.
  const struct {
    const char* codice;
    const char *titolo, *lunghezze, *lingua, *annulla;
  } casi[] = {
      {"IT", "Impostazioni internazionali", "Lunghezze", "Lingua", "Annulla"},
      {"EN", "International setup", "Lengths", "Language", "Cancel"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.codice);
    const int i = d.ComboBox1->findText(c.codice);
    ASSERT_GE(i, 0);
    d.ComboBox1->setCurrentIndex(i);
    emit d.ComboBox1->activated(i);
    EXPECT_EQ(d.windowTitle(), c.titolo);
    EXPECT_EQ(d.Optl->title(), c.lunghezze);
    EXPECT_EQ(d.LabelLingua->text(), c.lingua);
    EXPECT_EQ(annulla(), c.annulla)
        << "Debian's Qt translations are installed by the install script";
    d.show();
    SalvaScreenshot(
        d, QStringLiteral("international-setup-") + QString::fromLatin1(c.codice).toLower());
  }
  // The start-up of a session in the stored language loads Qt's texts in it too.
  Imposta(kNomeApplicazione, "language", "IT");
  // The loop ended on English, so the Italian button text below can only come from this start-up.
  MDIForm1 w;
  ASSERT_TRUE(SequenzaAvvio(w, ambiente_));
  EXPECT_EQ(annulla(), "Annulla");
  // Translators belong to the application, not to the fixture; English is loaded again so that
  // later tests do not find Italian buttons.
  CaricaTraduzioniQt("EN");
}

TEST_F(StartUp, SetUpListsTheLanguagesOfTheLanguageFolderAndSelectsTheStoredOne) {
  // The folder already holds the IT and EN tables. The .chm file adds DE and the .bak file a
  // second EN, since the extension does not matter and repeated codes are not merged. readme.txt
  // and x_12.csv add nothing.
  for (const char* f : {"readme.txt", "Vardo_DE.chm", "Vardo_EN.bak", "x_12.csv"})
    std::ofstream(dati_ / "Language" / f) << "x";
  ImpostaCartellaDatiImpostaz(dati_);
  {
    FRM_Impostaz d(dati_, nullptr);
    QStringList voci;
    for (int i = 0; i < d.ComboBox1->count(); ++i) voci << d.ComboBox1->itemText(i);
    EXPECT_EQ(voci, (QStringList{"DE", "EN", "EN", "IT"}));
    // No language is stored, so Italian is selected. The code in use becomes the lower-case "it"
    // although the list shows capitals.
    EXPECT_EQ(d.ComboBox1->currentText(), "IT");
    EXPECT_EQ(CodiceLingua(), "it");
    // FIndIndex gives the index of the option selected in a group. The fresh project holds zeros,
    // which the dialog replaces with the defaults 11, 1, 8 and 16.
    EXPECT_EQ(d.FIndIndex(*d.Optl), 11);
    EXPECT_EQ(d.FIndIndex(*d.OptW), 1);
    EXPECT_EQ(d.FIndIndex(*d.OptP), 8);
    EXPECT_EQ(d.FIndIndex(*d.OptF), 16);
    d.reject();
  }
  // A valid index already in the project must survive opening the dialog instead of being replaced
  // by the default 8.
  progetto().UnitaPressioni = 20;
  Imposta(kNomeApplicazione, "language", "en");
  FRM_Impostaz d(dati_, nullptr);
  // The stored "en" finds the entry "EN", so case is ignored in the search.
  EXPECT_EQ(d.ComboBox1->currentText(), "EN");
  EXPECT_EQ(d.FIndIndex(*d.OptP), 20);
  // Selecting the current options while the dialog is built must not count as a change, or closing
  // it untouched would write units and end the program.
  EXPECT_EQ(d.UnitaModificate, 0);
  d.accept();
}

TEST_F(StartUp, SetUpWritesTheUnitsAndClosesTheMainWindowOnlyAfterAUnitClick) {
  ImpostaCartellaDatiImpostaz(dati_);
  MDIForm1 w;
  w.show();
  // Closed untouched: the language only.
  ImpostaRispostaImpostaz([](FRM_Impostaz&) {});
  MostraImpostazioniInternazionali(&w);
  EXPECT_EQ(Impostazione(kNomeApplicazione, "language"), "it");
  // The absent key shows that the units were not written at all, not even with their defaults.
  EXPECT_EQ(Impostazione(kNomeApplicazione, "PRESSIONI"), "<none>");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(progetto().UnitaLunghezze, 11);  // zero indexes take their defaults

  // Only the language changed: stored, the window stays open, the units in use stay.
  ImpostaRispostaImpostaz([](FRM_Impostaz& d) {
    // The handler takes the language from the index carried by the signal; the current entry of
    // the list is not moved here.
    const int i = d.ComboBox1->findText("EN");
    emit d.ComboBox1->activated(i);
    EXPECT_EQ(CodiceLingua(), "EN");
  });
  // The callback acts on the dialog opened by this call, so the choice is made and stored before
  // the call returns.
  MostraImpostazioniInternazionali(&w);
  EXPECT_EQ(Impostazione(kNomeApplicazione, "language"), "EN");
  EXPECT_EQ(Impostazione(kNomeApplicazione, "PRESSIONI"), "<none>");
  EXPECT_TRUE(w.isVisible());

  // A pressure clicked: all four written, the program closes.
  ImpostaRispostaImpostaz([](FRM_Impostaz& d) { d.Opzione(*d.OptP, 6)->click(); });
  MostraImpostazioniInternazionali(&w);
  EXPECT_EQ(Impostazione(kNomeApplicazione, "PRESSIONI"), "6");
  EXPECT_EQ(Impostazione(kNomeApplicazione, "Lunghezze"), "11");
  EXPECT_EQ(Impostazione(kNomeApplicazione, "PESI"), "1");
  EXPECT_EQ(Impostazione(kNomeApplicazione, "FORZE"), "16");
  // The clicked unit 6 goes into the settings alone. The running project keeps 8 until units are
  // read again, and the main window is closed rather than left showing the old ones.
  EXPECT_EQ(progetto().UnitaPressioni, 8);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(StartUp, SetUpWithoutALanguageFolderSaysSoAndStillOpens) {
  fs::remove_all(dati_ / "Language");
  FRM_Impostaz d(dati_, nullptr);
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(d.ComboBox1->count(), 0);
  // With no folder the dialog selects no unit either: the group reports 0 here, not the default
  // 11.
  EXPECT_EQ(d.FIndIndex(*d.Optl), 0);
  // Accepting has to work with an empty language list as well.
  d.accept();
}

}  // namespace
}  // namespace vardo
