/*
 * Checks that preferences and text styles survive being written to a file and read back, and that
 * bad files do no harm to the values held. Preferences take five records in slots of 128 bytes, so
 * a damaged record does not shift the ones after it. Styles follow one another without slots, so a
 * short file is refused as a whole. Tests fill the records through Riempi, turn them into bytes or
 * save them in a temporary folder, and compare what is read with what was written or with the
 * defaults.
 */
#include "model/preferenze.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "../support/ambiente.h"
#include "model/file_binario.h"
#include "model/file_progetto.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for one test and deletes it with its contents. The destructor first gives
// the owner's rights back, because a test takes the write right away and the removal would then
// fail. Errors go to a code, since a destructor must not throw.
class CartellaTemporanea {
 public:
  CartellaTemporanea() {
    std::string modello = (fs::temp_directory_path() / "vardo-pref-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer.
    percorso_ = ::mkdtemp(modello.data());
  }
  ~CartellaTemporanea() {
    std::error_code ec;
    fs::permissions(percorso_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(percorso_, ec);
  }
  std::string operator/(const std::string& nome) const { return (percorso_ / nome).string(); }

 private:
  fs::path percorso_;
};

// A file that is missing reads as an empty string, the same as an empty file.
std::string LeggiTutto(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void ScriviTutto(const std::string& percorso, const std::string& byte) {
  std::ofstream(percorso, std::ios::binary) << byte;
}

// Copies the bytes because the offsets are not aligned; a float at 31 could not be read through a
// pointer. The caller must keep pos plus the size of T inside the string.
template <class T>
T Valore(const std::string& byte, std::size_t pos) {
  T v{};
  std::memcpy(&v, byte.data() + pos, sizeof(T));
  return v;
}

using test::Ambiente;

// Every record filled with values that differ from the defaults, reserved bytes included.
void Riempi(Preferenze& pref, RecordAiutiDisegno& aiuti) {
  // Several of these values are checked again by byte offset in
  // RecordsKeepTheirWidthsInTheirSlots, among them 1.25, 0x102030 and the 7 letters of "legenda",
  // so change both together.
  RecordPreferenze& g = pref.Generali;
  g.MostraBedrock = 1;
  g.RiservatoB2 = {7, 8};
  g.RiservatoB28.fill(0x5A);
  g.AltezzaTestoDXF = 1.25f;
  g.ScalaDXF = 200.0f;
  g.Riservato16a = -3;
  g.SpessoreLinee = 2.5f;
  g.RelazioneRidotta = 1;
  g.ColoreSfondo = 0x102030;
  g.ColoreLineePrimario = 0x405060;
  g.ColoreLineeSecondario = 0x708090;
  g.ColoreDXF = 9;
  aiuti.RetinaturaStrati = 1;
  aiuti.SnapGriglia = kVero;
  aiuti.StileGriglia.Imposta("POINT");
  aiuti.PassoGrigliaX = 5;
  aiuti.PassoGrigliaY = 10;
  aiuti.GrigliaXMax = 300;
  aiuti.TolleranzaCursore = 0.75f;
  aiuti.GrigliaVisibile = 1.0f;
  RecordOpzioniVisualizzazione& v = pref.Visualizzazione;
  v.MostraQuotePali = 1;
  v.MostraQuoteMuri = 1;
  v.MostraQuoteGradonatura = -1;
  v.MostraNumeriConci = 1;
  v.MostraScalaQuote = 1;
  RecordOpzioniLegenda& l = pref.Legenda;
  l.LegendaPesoUnita = -1;
  l.LegendaCoesioneNonDrenata = -1;
  l.LegendaDimensione = 80;
  l.RiservatoB8.fill(3);
  l.RiservatoTesto = "legenda";
  RecordOpzioniRelazione& r = pref.Relazione;
  r.MargineSinistroRelazione = 1.5f;
  r.MargineInferioreRelazione = 3.0f;
  r.ColoreIntestazioneTabelle = 0x00FF00;
  r.StileCelleTabelle = 1;
  r.CenniTeoriciRelazione = 1;
  r.IntestazioneRelazione = "Relazione di calcolo – pendio";
  r.RiservatoTesto1 = "a";
  r.RiservatoB24.fill(4);
  r.RiservatoTesto2 = "bb";
  r.RiservatoTesto3 = "ccc";
}

// An empty text still takes two bytes for its length: 30 + 2 = 32 for the legend and 60 + 4 * 2 =
// 68 for the report.
TEST(PreferencesFile, RecordsKeepTheirWidthsInTheirSlots) {
  EXPECT_EQ(ByteNelFile(RecordPreferenze{}), 59u);
  EXPECT_EQ(ByteNelFile(RecordAiutiDisegno{}), 52u);
  EXPECT_EQ(ByteNelFile(RecordOpzioniVisualizzazione{}), 20u);
  EXPECT_EQ(ByteNelFile(RecordOpzioniLegenda{}), 32u);    // 30 bytes and an empty text
  EXPECT_EQ(ByteNelFile(RecordOpzioniRelazione{}), 68u);  // 60 bytes and four empty texts

  Preferenze pref;
  RecordAiutiDisegno aiuti;
  Riempi(pref, aiuti);
  const std::string b = BytePreferenze(pref, aiuti);
  ASSERT_EQ(b.size(), 5 * kByteSlotPreferenze);
  EXPECT_EQ(Valore<uint8_t>(b, 0), 1);           // MostraBedrock
  EXPECT_EQ(Valore<float>(b, 31), 1.25f);        // AltezzaTestoDXF after 1 + 2 + 28 bytes
  // The height ends at 35, a four-byte float and a two-byte integer follow, so this field begins
  // at 41.
  EXPECT_EQ(Valore<float>(b, 41), 2.5f);         // SpessoreLinee
  EXPECT_EQ(Valore<int32_t>(b, 46), 0x102030);   // ColoreSfondo
  EXPECT_EQ(Valore<uint8_t>(b, 128), 1);         // RetinaturaStrati
  EXPECT_EQ(Valore<float>(b, 128 + 44), 0.75f);  // TolleranzaCursore
  EXPECT_EQ(Valore<int16_t>(b, 256 + 10), -1);   // MostraQuoteGradonatura, sixth flag
  EXPECT_EQ(Valore<uint8_t>(b, 256 + 19), 1);    // MostraScalaQuote
  EXPECT_EQ(Valore<int16_t>(b, 384 + 20), 80);   // LegendaDimensione
  EXPECT_EQ(Valore<uint16_t>(b, 384 + 30), 7u);  // length of the legend text
  EXPECT_EQ(Valore<float>(b, 512), 1.5f);        // MargineSinistroRelazione
  EXPECT_EQ(Valore<int16_t>(b, 512 + 26), 1);    // CenniTeoriciRelazione
  // The first record fills bytes 0 to 58, and this is the last byte before the second slot.
  EXPECT_EQ(Valore<char>(b, 127), '\0') << "the rest of a slot is padding";
}

TEST(PreferencesFile, SavedFileReadsBackEveryRecord) {
  CartellaTemporanea cartella;
  RisponditoreTest risponditore;
  Preferenze pref;
  RecordAiutiDisegno aiuti;
  Riempi(pref, aiuti);
  const std::string percorso = PercorsoPreferenze(cartella / "config/vardo");
  ASSERT_TRUE(SalvaImpostazioni(pref, aiuti, percorso)) << "the folder is made when missing";
  EXPECT_EQ(fs::file_size(percorso), 5 * kByteSlotPreferenze);

  Preferenze letta;
  RecordAiutiDisegno aiutiLetti;
  EXPECT_EQ(CaricaImpostazioni(letta, aiutiLetti, percorso), 5);
  // Equality covers the reserved fields too, so bytes with no known use must come back unchanged.
  EXPECT_EQ(letta, pref);
  EXPECT_EQ(aiutiLetti, aiuti);
  EXPECT_TRUE(risponditore.messaggi.empty());
}

TEST(PreferencesFile, LineWidthNotAboveZeroLoadsAsOne) {
  // NaN compares false with everything, so a test for "not above zero" catches it where a test for
  // "zero or less" would let it through.
  for (float spessore : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Preferenze pref;
    RecordAiutiDisegno aiuti;
    pref.Generali.SpessoreLinee = spessore;
    const std::string b = BytePreferenze(pref, aiuti);
    Preferenze letta;
    // Starts at 4 so that the 1 can only come from the load, not from a value left untouched.
    letta.Generali.SpessoreLinee = 4.0f;
    LeggiBytePreferenze(b, letta, aiuti);
    EXPECT_EQ(letta.Generali.SpessoreLinee, 1.0f) << spessore;
  }
}

TEST(PreferencesFile, TextsTooLongForTheSlotAreCutToFit) {
  struct Caso {
    std::string intestazione, testo1, testo2, testo3;
    std::string attesa, attesa1, attesa2, attesa3;
  };
  const std::string s70(70, 'h');
  const std::string s40(40, 'a');
  const std::string s30(30, 'b');
  // The report slot leaves 128 - 60 - 8 = 60 bytes for its four texts, handed out in order: 40
  // letters leave 20 for the second text and none for "x" and "y". In the last row 59 letters
  // follow the accented one, so it takes one place in the file, not its two UTF-8 bytes.
  const Caso casi[] = {
      {s70, "", "", "", s70.substr(0, 60), "", "", ""},
      {s40, s30, "x", "y", s40, s30.substr(0, 20), "", ""},
      {"a", "b", "c", std::string(100, 'd'), "a", "b", "c", std::string(57, 'd')},
      {"è" + s70, "", "", "", "è" + s70.substr(0, 59), "", "", ""},
  };
  for (const Caso& c : casi) {
    Preferenze pref;
    RecordAiutiDisegno aiuti;
    Riempi(pref, aiuti);
    pref.Relazione.IntestazioneRelazione = c.intestazione;
    pref.Relazione.RiservatoTesto1 = c.testo1;
    pref.Relazione.RiservatoTesto2 = c.testo2;
    pref.Relazione.RiservatoTesto3 = c.testo3;
    const Preferenze scritta = pref;
    Preferenze letta;
    RecordAiutiDisegno aiutiLetti;
    EXPECT_EQ(LeggiBytePreferenze(BytePreferenze(pref, aiuti), letta, aiutiLetti), 5);
    EXPECT_EQ(pref, scritta) << "writing does not cut the texts held";
    EXPECT_EQ(letta.Relazione.IntestazioneRelazione, c.attesa);
    EXPECT_EQ(letta.Relazione.RiservatoTesto1, c.attesa1);
    EXPECT_EQ(letta.Relazione.RiservatoTesto2, c.attesa2);
    EXPECT_EQ(letta.Relazione.RiservatoTesto3, c.attesa3);
    EXPECT_EQ(letta.Relazione.MargineInferioreRelazione, 3.0f) << "the rest of the record survives";
    EXPECT_EQ(letta.Legenda, pref.Legenda);
  }

  Preferenze pref;
  RecordAiutiDisegno aiuti;
  // The legend has 30 bytes of numbers and a two-byte length, which leaves 128 - 32 = 96 for its
  // text.
  pref.Legenda.RiservatoTesto = std::string(120, 'L');
  pref.Legenda.LegendaDimensione = 50;
  Preferenze letta;
  LeggiBytePreferenze(BytePreferenze(pref, aiuti), letta, aiuti);
  EXPECT_EQ(letta.Legenda.RiservatoTesto, std::string(96, 'L'));
  EXPECT_EQ(letta.Legenda.LegendaDimensione, 50);
}

TEST(PreferencesFile, DamagedOrShortFilesGiveTheDefaults) {
  Preferenze piena;
  RecordAiutiDisegno aiutiPieni;
  Riempi(piena, aiutiPieni);
  const std::string buona = BytePreferenze(piena, aiutiPieni);
  const Preferenze predefinite;
  const RecordAiutiDisegno aiutiPredefiniti;

  // A file that ends inside record 3: records 1 and 2 are read, the others keep the defaults.
  {
    Preferenze letta;
    RecordAiutiDisegno aiuti;
    // The result counts the records read whole; ten bytes of the third are not enough for its 20.
    EXPECT_EQ(LeggiBytePreferenze(std::string_view(buona).substr(0, 2 * 128 + 10), letta, aiuti),
              2);
    EXPECT_EQ(letta.Generali, piena.Generali);
    EXPECT_EQ(aiuti, aiutiPieni);
    EXPECT_EQ(letta.Visualizzazione, predefinite.Visualizzazione);
    EXPECT_EQ(letta.Relazione, predefinite.Relazione);
  }
  // A text length that runs past its slot is never read from the next slot: record 4 keeps its
  // numbers and loses its text, record 5 is read as written.
  {
    std::string b = buona;
    const uint16_t lunga = 200;
    std::memcpy(b.data() + 384 + 30, &lunga, 2);
    Preferenze letta;
    // The 33 differs from the 80 in the file, which shows that a refused record keeps the numbers
    // held before the load while its text is emptied.
    letta.Legenda.LegendaDimensione = 33;
    letta.Legenda.RiservatoTesto = "vecchio";
    RecordAiutiDisegno aiuti;
    EXPECT_EQ(LeggiBytePreferenze(b, letta, aiuti), 4);
    EXPECT_EQ(letta.Legenda.LegendaDimensione, 33);
    EXPECT_EQ(letta.Legenda.RiservatoTesto, "");
    EXPECT_EQ(letta.Relazione, piena.Relazione);
  }
  // Bytes that are no preference file at all, and no file.
  CartellaTemporanea cartella;
  // Long enough for all five slots, so it is the content that fails: a text length of 0xFFFF is
  // 65535, far past any slot. The same bytes read as a float are NaN, which makes the line width
  // check below meaningful.
  ScriviTutto(cartella / "rotto.ini", std::string(700, '\xFF'));
  ScriviTutto(cartella / "vuoto.ini", "");
  for (const char* nome : {"rotto.ini", "vuoto.ini", "assente.ini"}) {
    Preferenze letta;
    RecordAiutiDisegno aiuti;
    CaricaImpostazioni(letta, aiuti, cartella / nome);
    EXPECT_EQ(letta.Legenda, predefinite.Legenda) << nome;
    EXPECT_EQ(letta.Relazione, predefinite.Relazione) << nome;
    EXPECT_GT(letta.Generali.SpessoreLinee, 0.0f) << nome;
  }
  Preferenze letta;
  RecordAiutiDisegno aiuti;
  EXPECT_EQ(CaricaImpostazioni(letta, aiuti, cartella / "assente.ini"), 0);
  EXPECT_EQ(letta, predefinite);
  EXPECT_EQ(aiuti, aiutiPredefiniti);
}

TEST(PreferencesFile, FailedSaveSaysWhyAndKeepsTheOldFile) {
  CartellaTemporanea cartella;
  RisponditoreTest risponditore;
  Preferenze pref;
  RecordAiutiDisegno aiuti;
  const std::string percorso = cartella / "Vardo.ini";
  ASSERT_TRUE(SalvaImpostazioni(pref, aiuti, percorso));
  const std::string prima = LeggiTutto(percorso);

  ScriviTutto(cartella / "file", "x");
  // A plain file stands where the folder should be, so the folder cannot be made.
  EXPECT_FALSE(SalvaImpostazioni(pref, aiuti, cartella / "file/Vardo.ini"));
  // Permission bits do not stop root, so this part would fail there for no good reason.
  if (::geteuid() != 0) {
    // The file itself stays writable and just its folder is locked, so the save fails because it
    // needs a new entry in the folder; overwriting in place would succeed and break the check.
    fs::permissions(cartella / "", fs::perms::owner_write, fs::perm_options::remove);
    pref.Generali.MostraBedrock = 1;
    EXPECT_FALSE(SalvaImpostazioni(pref, aiuti, percorso));
    EXPECT_EQ(LeggiTutto(percorso), prima);
    EXPECT_EQ(risponditore.messaggi.size(), 2u);
  }
  // Outside the branch on purpose: the first failure is reported for root as well.
  ASSERT_FALSE(risponditore.messaggi.empty());
  EXPECT_NE(risponditore.messaggi[0].find("file/Vardo.ini"), std::string::npos);
}

TEST(StylesFile, StylesRoundTripAndStylesWithoutHeightGetTheirDefault) {
  CartellaTemporanea cartella;
  RisponditoreTest risponditore;
  Progetto p;
  for (int k = 0; k < kNumeroStiliTesto; ++k) {
    RecordStileTesto& s = p.StiliTesto[static_cast<std::size_t>(k)];
    s.Altezza = 0.1f * static_cast<float>(k + 1);
    s.NomeFont = "Font " + std::to_string(k);
    s.Colore = k * 1000;
    s.RiservatoB8.fill(static_cast<uint8_t>(k));
    // The text grows with k, so the styles differ in length and a reader assuming a fixed size
    // would go astray.
    s.RiservatoTesto = std::string(static_cast<std::size_t>(k), 'r');
  }
  p.StiliTesto[2].Altezza = 0.0f;
  const std::string percorso = PercorsoStili(cartella / "vardo");
  ASSERT_TRUE(SalvaStili(p, percorso));
  EXPECT_EQ(LeggiTutto(percorso).size(), ByteNelFile(p.StiliTesto)) << "no header and no count";

  Progetto letto;
  ASSERT_TRUE(CaricaStili(letto, percorso));
  // The expected table gets its defaults from the same routine and font as the load, so new
  // default values need no change here.
  Progetto atteso = p;
  ImpostaStiliTestoDefault(atteso, ambienteCaricamento().FontPredefinito);
  EXPECT_EQ(letto.StiliTesto, atteso.StiliTesto);
  EXPECT_GT(letto.StiliTesto[2].Altezza, 0.0f);
}

TEST(StylesFile, MissingOrDamagedStyleFileLeavesTheStylesAsTheyWere) {
  CartellaTemporanea cartella;
  Progetto p;
  p.StiliTesto[0].NomeFont = "Tenuto";  // no height: defaults would replace it
  const TabellaStiliTesto prima = p.StiliTesto;

  Progetto pieno;
  pieno.StiliTesto[14].NomeFont = "ultimo";
  ScrittoreBinario s;
  ScriviCampo(s, pieno.StiliTesto);
  // The cut falls inside the last style, after the others are complete, so the load must not touch
  // p until the whole table has been read.
  ScriviTutto(cartella / "corto.000", s.Dati().substr(0, s.Dati().size() - 3));
  for (const char* nome : {"assente.000", "corto.000"}) {
    EXPECT_FALSE(CaricaStili(p, cartella / nome)) << nome;
    EXPECT_EQ(p.StiliTesto, prima) << nome;
  }
}

TEST(PreferencesFile, FilesLiveInTheUserConfigurationFolder) {
  Ambiente casa("HOME", "/home/prova");
  {
    Ambiente config("XDG_CONFIG_HOME", "/etc/io");
    EXPECT_EQ(CartellaPreferenze(), "/etc/io/vardo");
  }
  // The cast gives the list one element type, as a bare nullptr would conflict with the strings. A
  // null, a relative or an empty value falls back to .config under HOME.
  for (const char* config : {static_cast<const char*>(nullptr), "relativa", ""}) {
    Ambiente c("XDG_CONFIG_HOME", config);
    EXPECT_EQ(CartellaPreferenze(), "/home/prova/.config/vardo");
  }
  EXPECT_EQ(PercorsoPreferenze("/c/vardo"), "/c/vardo/Vardo.ini");
  EXPECT_EQ(PercorsoStili("/c/vardo"), "/c/vardo/style.000");
  // An empty folder gives an empty path, not a file at the root.
  EXPECT_EQ(PercorsoStili(""), "");
}

}  // namespace
}  // namespace vardo
