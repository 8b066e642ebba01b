/*
 * Checks the language table, the stored language code, the help book and the update reminder.
 * Table text is parsed from strings first, then loaded from files in a scratch folder, and finally
 * read from the files the program ships with. Loading puts the result in a table shared by the
 * whole process, which TestoLingua reads, and the help file path is shared in the same way. A test
 * that sets either has to clear it again, or later tests would see its values.
 */
#include "model/lingua.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "model/porta_utente.h"

namespace fs = std::filesystem;

namespace vardo {
namespace {

// A scratch data folder with a Language subfolder, removed at the end.
class TestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name goes into the folder name, so two tests of this fixture never share
    // files.
    dati_ = fs::temp_directory_path() /
            ("vardo_lingua_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed never reached TearDown, so its leftovers are cleared before the
    // folders are made.
    fs::remove_all(dati_);
    fs::create_directories(dati_ / "Language");
    fs::create_directories(dati_ / "Help");
  }
  void TearDown() override {
    ImpostaTabellaLingua({});
    AzzeraFileGuida();
    fs::remove_all(dati_);
  }
  // Binary mode writes line ends and bytes exactly as given. The parent folder must already exist,
  // because the stream does not create it. The temporary stream closes at the end of the
  // statement, so the file is complete when this returns.
  void Scrivi(const fs::path& relativo, const std::string& contenuto) {
    std::ofstream(dati_ / relativo, std::ios::binary) << contenuto;
  }
  fs::path dati_;
};

TEST(LeggiTabellaLingua, LinesAndFieldsFollowTheFileRules) {
  // Fields count from 0 and the last argument picks the text field: in "10;;;  Dieci  " field 3 is
  // the text, while "12;;" stops at field 2. Slots count from 1, and the line without a separator
  // takes none, so id 10 sits in voci[1].
  const TabellaLingua t = LeggiTabellaLingua(
      "no separator here\n"
      "10;;;  Dieci  \r\n"
      "x;;;not an id\n"
      "11;;;primo\n"
      "11;;;secondo\n"
      "12;;\n"
      "12.6;;;arrotondato\n"
      "99999999999;;;oltre\n"
      "14;;;ultimo senza a capo",
      3);
  EXPECT_FALSE(t.MostraIdLingua);
  EXPECT_EQ(t.Testo(10, "d"), "Dieci");        // trimmed at lookup, CR of CRLF dropped
  EXPECT_EQ(t.voci[1].testo, "  Dieci  ");     // stored as read
  EXPECT_EQ(t.Testo(11, "d"), "primo");        // first entry wins
  EXPECT_EQ(t.Testo(12, "d"), "");             // too few fields: empty, not the default
  EXPECT_EQ(t.Testo(13, "d"), "arrotondato");  // 12.6 is id 13
  EXPECT_EQ(t.Testo(14, "d"), "ultimo senza a capo");
  EXPECT_EQ(t.Testo(15, "d"), "d");
  EXPECT_EQ(t.Testo(0, "d"), "d");
  EXPECT_EQ(t.Testo(-10, "d"), "d");
  // Every line with ";" takes a slot, entries or not.
  EXPECT_EQ(t.NumeroVociLingua(), 8);
}

TEST(LeggiTabellaLingua, IdDisplayIsSwitchedOnlyByTheFirstLine) {
  struct Caso {
    const char* testo;
    bool acceso;
  };
  // Blanks inside the number are skipped, so " 1 00abc" reads as 100. The value has to be exactly
  // 100: 101 leaves the display off.
  const Caso casi[] = {
      {"1;100;x;Uno\n2;0;;Due", true},
      {"1; 1 00abc;;Uno", true},            // the leading number of field 1
      {"1;0;;Uno\n2;100;;Due", false},      // only line 1 counts
      {"intestazione\n2;100;;Due", false},  // line 1 without ";"
      {"x;100;;Uno", false},                // line 1 not an entry
      {"1;101;;Uno", false},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(LeggiTabellaLingua(c.testo, 3).MostraIdLingua, c.acceso) << c.testo;
}

TEST(LeggiTabellaLingua, IdDisplayPrefixesEveryLookupAboveZero) {
  const TabellaLingua t = LeggiTabellaLingua("1;100;;Uno\n", 3);
  EXPECT_EQ(t.Testo(1, "d"), "1-Uno");
  EXPECT_EQ(t.Testo(7, "d"), "7-d");  // also on the default
  EXPECT_EQ(t.Testo(0, "d"), "d");    // never for id 0
}

TEST(LeggiTabellaLingua, TextColumnIsTheCallers) {
  const TabellaLingua t = LeggiTabellaLingua("5;uno;due;tre", 1);
  EXPECT_EQ(t.Testo(5, ""), "uno");
}

TEST(LeggiTabellaLingua, WindowsCodePageAndUtf8LinesBothReadAsUtf8) {
  // The two encodings stand in one text, so the choice has to be made for each line and not once
  // for the file.
  const TabellaLingua t = LeggiTabellaLingua("1;;;Unit\xE0 kg/m\xB3\n2;;;Unità kg/m³\n", 3);
  EXPECT_EQ(t.Testo(1, ""), "Unità kg/m³");
  EXPECT_EQ(t.Testo(2, ""), "Unità kg/m³");
}

TEST(LeggiTabellaLingua, EmptyFileGivesEveryCallerItsDefault) {
  EXPECT_EQ(LeggiTabellaLingua("", 3).Testo(1, "d"), "d");
  EXPECT_EQ(LeggiTabellaLingua("solo testo\n\n", 3).Testo(1, "d"), "d");
}

TEST_F(TestFolder, LoadsTheFileOfTheUpperCasedCode) {
  Scrivi("Language/Vardo_EN.csv", "1;;;One\n");
  Scrivi("Language/Vardo_IT.csv", "1;;;Uno\n");
  ASSERT_TRUE(CaricaTabellaLingua(dati_, "Vardo", "en", 3));
  EXPECT_EQ(TestoLingua(1, "d"), "One");
  EXPECT_EQ(TestoLingua(2, "predefinito"), "predefinito");
}

TEST_F(TestFolder, MissingLanguageFallsBackToItalian) {
  Scrivi("Language/Vardo_IT.csv", "1;;;Uno\n");
  // Stands ready before the load to collect messages; the list staying empty shows that the
  // fallback is silent.
  RisponditoreTest r;
  ASSERT_TRUE(CaricaTabellaLingua(dati_, "Vardo", "RO", 3));
  EXPECT_EQ(TestoLingua(1, "d"), "Uno");
  EXPECT_TRUE(r.messaggi.empty());
}

TEST_F(TestFolder, NoFileAtAllIsReportedAndKeepsTheTable) {
  // A table is put in place first, so that the lookup after the failed load can show it was not
  // replaced or emptied.
  ImpostaTabellaLingua(LeggiTabellaLingua("1;;;Prima\n", 3));
  RisponditoreTest r;
  EXPECT_FALSE(CaricaTabellaLingua(dati_, "Vardo", "EN", 3));
  ASSERT_EQ(r.messaggi.size(), 1u);
  EXPECT_EQ(r.messaggi[0], "Language file not found.");
  EXPECT_EQ(TestoLingua(1, "d"), "Prima");
  EXPECT_FALSE(CaricaTabellaLingua(dati_, "Altro", "IT", 3));  // named after the program
}

// The files we ship: both carry the same ids, and a lookup of each gives a non-empty text.
TEST(ShippedLanguageFiles, ItalianAndEnglishCarryTheSameIds) {
  const fs::path dati = VARDO_DATA_DIR;
  ASSERT_TRUE(CaricaTabellaLingua(dati, "Vardo", "IT", 3));
  // Kept as a copy, because the next load replaces the shared table.
  const TabellaLingua it = tabellaLingua();
  ASSERT_TRUE(CaricaTabellaLingua(dati, "Vardo", "EN", 3));
  const TabellaLingua en = tabellaLingua();
  // No fixture cleans up after this test, so the shared table is emptied here; the checks below
  // use the copies.
  ImpostaTabellaLingua({});
  // With the display on, a lookup would return "7-" even for an absent text, and the checks for
  // non-empty texts below would pass wrongly.
  EXPECT_FALSE(it.MostraIdLingua);
  EXPECT_FALSE(en.MostraIdLingua);
  int voci = 0;
  for (const VoceLingua& v : it.voci) {
    // Lines without a usable id, such as headings, take a slot too.
    if (v.id <= 0) continue;
    ++voci;
    EXPECT_NE(it.Testo(v.id, ""), "") << v.id;
    EXPECT_NE(en.Testo(v.id, ""), "") << "English misses " << v.id;
    // A symbol (a Greek letter standing for a quantity) reads the same in both, as does a word
    // the two languages share ("No"); any other text with a Latin letter in it must be translated.
    const std::string t = it.Testo(v.id, "");
    // The cast is needed because isalpha is undefined for negative char values, which the bytes of
    // UTF-8 letters can be. In the default C locale those bytes are not letters, so a lone Greek
    // letter counts as a symbol.
    const bool simbolo = std::none_of(
        t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (!simbolo && t != "No") EXPECT_NE(t, en.Testo(v.id, "")) << v.id;
  }
  // The loop above finds ids absent from English; this one finds ids that are in English alone.
  for (const VoceLingua& v : en.voci) {
    if (v.id > 0) {
      EXPECT_NE(it.Testo(v.id, ""), "") << "Italian misses " << v.id;
    }
  }
  // With an empty table both loops would pass without checking anything.
  EXPECT_GT(voci, 0);
  EXPECT_EQ(it.Testo(90001, ""), "Codice di unità di misura non valido:");
}

TEST(CodiceLingua, OnlyOneToFourLettersCountAsSet) {
  struct Caso {
    const char* valore;
    const char* letto;
  };
  // The code is returned in the case it was stored; upper-casing is left to the loader. "à" fails
  // because its UTF-8 bytes are not plain letters.
  const Caso casi[] = {
      {"IT", "IT"},  {"en", "en"}, {"E", "E"}, {"ABCD", "ABCD"}, {"", ""},
      {"ABCDE", ""}, {"../x", ""}, {"E1", ""}, {"I T", ""},      {"à", ""},
  };
  for (const Caso& c : casi) {
    ImpostazioniMemoria s;
    s.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", c.valore);
    EXPECT_EQ(CodiceLinguaImpostato(s), c.letto) << c.valore;
  }
  EXPECT_EQ(CodiceLinguaImpostato(ImpostazioniMemoria{}), "");
}

TEST(IdDaEtichetta, ReadsTheLeadingNumberRoundedAndAboveZero) {
  struct Caso {
    const char* tag;
    int32_t id;
  };
  // Blanks are skipped, an exponent is honoured and a comma ends the number: " 1 2 " gives 12,
  // "1E2" gives 100, "12,4" gives 12. The result 0 stands for no id, which covers -5 and also 0.4,
  // since it rounds to 0.
  const Caso casi[] = {
      {"972", 972}, {"972.", 972}, {"12.6", 13}, {" 1 2 ", 12}, {"12,4", 12}, {"45abc", 45},
      {"1E2", 100}, {"", 0},       {"abc", 0},   {"0", 0},      {"-5", 0},    {"0.4", 0},
  };
  for (const Caso& c : casi) EXPECT_EQ(IdDaEtichetta(c.tag), c.id) << c.tag;
}

TEST(NomeFileSenzaEstensione, DropsFoldersAndTheLastFourCharacters) {
  struct Caso {
    const char* percorso;
    const char* nome;
  };
  // Both kinds of slash separate folders on any platform. Four characters are cut without looking
  // for a dot, so a name of four or fewer, such as "abc" or ".exe", leaves nothing.
  const Caso casi[] = {
      {"C:\\Programmi\\Vardo\\Vardo.exe", "Vardo"},
      {"/opt/vardo/Vardo.exe", "Vardo"},
      {"Vardo.exe", "Vardo"},
      {"", ""},
      {"/x/abc", ""},
      {"/x/.exe", ""},
  };
  for (const Caso& c : casi) EXPECT_EQ(NomeFileSenzaEstensione(c.percorso), c.nome) << c.percorso;
}

TEST_F(TestFolder, HelpBookAtStartUpIsFoundIgnoringCaseWithNoItalianFallback) {
  fs::create_directories(dati_ / "Help" / "Vardo_IT");
  Scrivi("Help/Vardo_IT/index.htm", "x");
  fs::create_directories(dati_ / "Help" / "Vardo_DE");  // a folder without its start page
  EXPECT_FALSE(ImpostaFileGuida("EN", dati_, "Vardo"));
  EXPECT_TRUE(FileGuida().empty());
  EXPECT_FALSE(ImpostaFileGuida("DE", dati_, "Vardo"));
  EXPECT_FALSE(ImpostaFileGuida("", dati_, "Vardo"));
  EXPECT_FALSE(ImpostaFileGuida("IT", dati_, ""));
  EXPECT_TRUE(ImpostaFileGuida("it", dati_, "Vardo"));
  EXPECT_EQ(FileGuida(), dati_ / "Help" / "Vardo_IT" / "index.htm");
  EXPECT_FALSE(ImpostaFileGuida("ES", dati_ / "nowhere", "Vardo"));
}

TEST_F(TestFolder, HelpBookInAFolderFallsBackToItalianUntested) {
  const fs::path cartella = dati_ / "Help";
  fs::create_directories(cartella / "Rinforzi_EN");
  Scrivi("Help/Rinforzi_EN/index.htm", "x");
  EXPECT_TRUE(ImpostaFileGuidaInCartella("en", cartella, "Rinforzi"));
  EXPECT_EQ(FileGuida(), cartella / "Rinforzi_EN" / "index.htm");
  // There is no Rinforzi_IT folder here, yet the call succeeds and sets its path: the Italian book
  // is assumed, not looked up.
  EXPECT_TRUE(ImpostaFileGuidaInCartella("RO", cartella, "Rinforzi"));
  EXPECT_EQ(FileGuida(), cartella / "Rinforzi_IT" / "index.htm");
}

TEST(IndirizzoGuida, ChoosesThePageByTheFilesEnding) {
  const fs::path h = "/d/Help";
  struct Caso {
    fs::path file;
    int32_t argomento;
    const char* pagina;
    fs::path atteso;
  };
  // A .chm file is returned whole, whatever the topic. For .htm and .html a topic above 0 wins
  // over the page name and gives 120.htm beside the file; with neither, the start page itself is
  // returned. A page name with folder parts, another ending or an empty file gives an empty path.
  const Caso casi[] = {
      {h / "Vardo_IT.chm", 120, "", h / "Vardo_IT.chm"},
      {h / "Vardo_IT.CHM", 0, "", h / "Vardo_IT.CHM"},
      {h / "index.htm", 120, "pagina", h / "120.htm"},
      {h / "index.html", 120, "", h / "120.htm"},
      {h / "index.htm", 0, "", h / "index.htm"},
      {h / "index.htm", 0, "pagina", h / "pagina.htm"},
      {h / "index.htm", 0, "../../etc/passwd", {}},
      {h / "index.pdf", 1, "", {}},
      {{}, 1, "", {}},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(IndirizzoGuida(c.file, c.argomento, c.pagina), c.atteso) << c.file;
}

TEST_F(TestFolder, UpdateReminderAfterMoreThan405Days) {
  Scrivi("Vardo", "x");
  const fs::path programma = dati_ / "Vardo";
  const auto modifica = fs::last_write_time(programma);
  // Today is counted from the file's own modification time, converted to the system clock, so the
  // ages of 405 and 406 days are exact whenever the test runs.
  const auto oggi = std::chrono::file_clock::to_sys(modifica);
  using std::chrono::days;
  // Starts as true so that the first call has to clear it; the call on the absent program likewise
  // finds it true from the call before.
  bool rosso = true;
  EXPECT_EQ(AvvisoAggiornamenti(programma, rosso, oggi + days(405)), "");
  EXPECT_FALSE(rosso);
  EXPECT_EQ(AvvisoAggiornamenti(programma, rosso, oggi + days(406)), "- CHECK FOR UPDATES...");
  EXPECT_TRUE(rosso);
  EXPECT_EQ(AvvisoAggiornamenti(dati_ / "manca", rosso, oggi + days(1000)), "");
  EXPECT_FALSE(rosso);
}

}  // namespace
}  // namespace vardo
