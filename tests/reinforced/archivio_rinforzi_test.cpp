/*
 * Checks how the reinforcement products go to and from their binary archive. Products are turned
 * into bytes, written in the user's folder and read back, with the program's data folder as the
 * fallback while the user has no copy. The fixture gives each test its own folder tree and a
 * project p, and risposte collects the messages shown. Index 0 of a product vector is a
 * placeholder that the file stores too; real products start at index 1.
 */
#include "model/archivio_rinforzi.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_tr.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

std::string Leggi(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Scrivi(const fs::path& f, const std::string& byte) {
  std::ofstream(f, std::ios::binary) << byte;
}

class ReinforcementArchive : public test::ConTestiTR {
 protected:
  void SetUp() override {
    test::ConTestiTR::SetUp();
    base = fs::temp_directory_path() /
           ("vardo_archivio_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The folder is named after the test, so tests run in parallel do not meet; one left by an
    // aborted run is removed first.
    fs::remove_all(base);
    fs::create_directories(base / "dati");
    // Only the path is set: a save has to create the folder itself, and a test that writes a file
    // there by hand must create it first.
    utente = (base / "utente").string();
  }
  void TearDown() override {
    fs::remove_all(base);
    test::ConTestiTR::TearDown();
  }

  // The defaults and one product with every field set, texts outside ASCII among them.
  static std::vector<ReinforcementProduct> ProdottiPieni() {
    std::vector<ReinforcementProduct> a = ProdottiRinforzoPredefiniti();
    ReinforcementProduct r;
    r.Id = 12;
    r.Descrizione = "Geogriglia è";
    r.Geogriglia = "GG 80 = 80";
    r.Tipo = 2;
    for (std::size_t k = 0; k < 7; ++k) {
      r.Resistenza[k] = 10.5f + k;
      r.FattoreSicurezza[k] = 1.3f;
      r.Colore[k] = 0x123456 + static_cast<int32_t>(k);
    }
    r.Riservato1.fill(0xA5);
    r.Diametro = 16.0f;
    r.Larghezza = 0.5f;
    r.Spessore = 3.0f;
    r.Lunghezza = 2.5f;
    r.Altezza = 1.5f;
    r.FattoriRiduttivi = {0, 1.1f, 1.2f, 1.3f};
    r.Riservato3.fill(0x5A);
    r.Descrizione2 = "second";
    r.RiservatoTesto1 = "r1";
    r.RiservatoTesto2 = "r2";
    r.Riservato4 = {1, 2, 3, 4};
    a.push_back(r);
    return a;
  }

  fs::path base;
  std::string utente;
  Progetto p;
};

TEST_F(ReinforcementArchive, SaveThenLoadGivesTheSameProducts) {
  p.ArchivioRinforzi = ProdottiPieni();
  const std::string percorso = SalvaArchivioRinforzi(p, utente);
  EXPECT_EQ(percorso, (fs::path(utente) / "Archive_Reinforcements_Vardo.000").string());
  EXPECT_TRUE(risposte.messaggi.empty());

  const std::string byte = Leggi(percorso);
  // The count is a little-endian 16-bit number that leaves out the placeholder: 4 is the index of
  // the last product. The explicit length keeps the zero byte in the string.
  EXPECT_EQ(byte.substr(0, 2), std::string("\x04\x00", 2));
  // The literal is split because a hex escape takes in every hex digit after it, and 20 would
  // become part of the character code. The single byte D8 stands for a letter that takes two bytes
  // in UTF-8.
  EXPECT_NE(byte.find("BAR\xD8"
                      "20"),
            std::string::npos);  // Windows-1252 in the file

  Progetto letto;
  EXPECT_EQ(CaricaArchivioRinforzi(letto, base / "dati", utente), percorso);
  EXPECT_TRUE(risposte.messaggi.empty());
  EXPECT_EQ(letto.ArchivioRinforzi, p.ArchivioRinforzi);
  EXPECT_EQ(letto.ArchivioRinforzi[2].Descrizione, "BAR\u00D820");
}

TEST_F(ReinforcementArchive, TheArchiveOfThePlaceholderAloneIsACountAndOneEmptyRecord) {
  for (const std::vector<ReinforcementProduct>& archivio :
       {std::vector<ReinforcementProduct>(1), std::vector<ReinforcementProduct>{}}) {
    std::string byte, errore;
    ASSERT_TRUE(ByteArchivioRinforzi(archivio, byte, errore));
    EXPECT_EQ(byte.size(), 2u + 274u);
    EXPECT_EQ(byte, std::string(276, '\0'));
  }
  // The target starts full, so the reader must replace its contents and not append to them.
  std::vector<ReinforcementProduct> letti = ProdottiPieni();
  std::string errore;
  ASSERT_TRUE(LeggiByteArchivioRinforzi(std::string(276, '\0'), letti, errore));
  EXPECT_EQ(letti, std::vector<ReinforcementProduct>(1));
}

TEST_F(ReinforcementArchive, ADamagedFileLeavesTheProductsInUseWithAMessage) {
  p.ArchivioRinforzi = ProdottiPieni();
  std::string buono, errore;
  ASSERT_TRUE(ByteArchivioRinforzi(p.ArchivioRinforzi, buono, errore));
  std::string testoLungo = buono;
  // Product 1 starts after the count and the 274-byte placeholder; two bytes further, past its Id,
  // comes the length of its name. FF 7F is 32767 in little-endian order, the largest positive
  // 16-bit value, so a check for negative lengths alone would not catch it.
  testoLungo[2 + 274 + 2] = '\xFF';  // length of product 1's name past the end
  testoLungo[2 + 274 + 3] = '\x7F';
  std::string contoGrande = buono;
  // The low byte of the count becomes 0x40: 64 products are announced and four are there.
  contoGrande[0] = '\x40';
  const std::vector<std::pair<const char*, std::string>> casi = {
      {"empty file", ""},
      {"one byte", buono.substr(0, 1)},
      {"count only", buono.substr(0, 2)},
      {"cut inside the placeholder", buono.substr(0, 100)},
      {"cut inside product 2", buono.substr(0, 2 + 274 + 300)},
      {"last byte missing", buono.substr(0, buono.size() - 1)},
      {"count -1", std::string("\xFF\xFF", 2) + buono.substr(2)},
      {"count larger than the file", contoGrande},
      {"text length past the end", testoLungo},
  };
  fs::create_directories(utente);
  const fs::path file = fs::path(utente) / "Archive_Reinforcements_Vardo.000";
  // The file holds one product more than the archive in use, so a reader that stored products
  // before failing at the last byte would be caught.
  const std::vector<ReinforcementProduct> inUso = ProdottiRinforzoPredefiniti();
  for (const auto& [nome, byte] : casi) {
    SCOPED_TRACE(nome);
    Scrivi(file, byte);
    p.ArchivioRinforzi = inUso;
    risposte.messaggi.clear();
    // The path comes back even though the load failed, so it does not tell success; the message
    // and the unchanged products do.
    EXPECT_EQ(CaricaArchivioRinforzi(p, base / "dati", utente), file.string());
    EXPECT_EQ(p.ArchivioRinforzi, inUso);
    ASSERT_EQ(risposte.messaggi.size(), 1u);
    EXPECT_NE(risposte.messaggi[0].find(file.string()), std::string::npos);
    EXPECT_EQ(risposte.messaggi[0].find(TestoLingua(kTestoArchivioDanneggiato, "")), 0u);
  }
}

TEST_F(ReinforcementArchive, TheFileNameFollowsTheProgramModeAndAMissingFileIsReported) {
  for (auto [modo, nome] : {std::pair{9, "Archive_Reinforcements_ZELT.000"},
                            {11, "Archive_Reinforcements_CALVOM.000"},
                            {1, "Archive_Reinforcements_Vardo.000"},
                            {3, "Archive_Reinforcements_Vardo.000"}}) {
    EXPECT_EQ(NomeFileArchivioRinforzi(modo), nome);
  }
  p.ModoProgetto = kModoCalvom;
  p.ArchivioRinforzi = ProdottiRinforzoPredefiniti();
  // An archive of another mode is not taken.
  fs::create_directories(utente);
  // This file is valid and holds the placeholder alone: reading it by mistake would leave one
  // element in place of the defaults.
  Scrivi(fs::path(utente) / "Archive_Reinforcements_Vardo.000", std::string(276, '\0'));
  // With no file of this mode in either folder, the path returned is the one in the user's folder.
  EXPECT_EQ(CaricaArchivioRinforzi(p, base / "dati", utente),
            (fs::path(utente) / "Archive_Reinforcements_CALVOM.000").string());
  EXPECT_EQ(risposte.messaggi, (std::vector<std::string>{"Archives not found"}));
  EXPECT_EQ(p.ArchivioRinforzi, ProdottiRinforzoPredefiniti());

  p.ModoProgetto = kModoKVor;
  p.ArchivioRinforzi.resize(1);
  ASSERT_EQ(SalvaArchivioRinforzi(p, utente),
            (fs::path(utente) / "Archive_Reinforcements_ZELT.000").string());
}

TEST_F(ReinforcementArchive, AnInstalledArchiveIsReadUntilTheUserSavesTheirOwn) {
  p.ArchivioRinforzi = ProdottiRinforzoPredefiniti();
  std::string byte, errore;
  ASSERT_TRUE(ByteArchivioRinforzi(p.ArchivioRinforzi, byte, errore));
  const fs::path installato = base / "dati" / "Archive_Reinforcements_Vardo.000";
  Scrivi(installato, byte);

  Progetto q;
  EXPECT_EQ(CaricaArchivioRinforzi(q, base / "dati", utente), installato.string());
  EXPECT_EQ(q.ArchivioRinforzi, p.ArchivioRinforzi);

  // One product is left, so the size tells the user's copy from the installed one once both exist.
  q.ArchivioRinforzi.resize(2);
  const std::string proprio = SalvaArchivioRinforzi(q, utente);
  EXPECT_EQ(proprio, (fs::path(utente) / "Archive_Reinforcements_Vardo.000").string());
  EXPECT_EQ(Leggi(installato), byte);
  Progetto r;
  EXPECT_EQ(CaricaArchivioRinforzi(r, base / "dati", utente), proprio);
  EXPECT_EQ(r.ArchivioRinforzi.size(), 2u);
  EXPECT_TRUE(risposte.messaggi.empty());
}

// A fresh installation said "Archives not found" at every opening: the products archive ships
// in the program's data folder, whole, and is read while the user has no copy of their own.
TEST_F(ReinforcementArchive, TheShippedArchiveIsReadWithoutAWord) {
  Progetto q;
  const fs::path dati(VARDO_DATA_DIR);
  EXPECT_EQ(CaricaArchivioRinforzi(q, dati, utente),
            (dati / "Archive_Reinforcements_Vardo.000").string());
  EXPECT_TRUE(risposte.messaggi.empty());
  // The shipped file and the products built into the program must agree, so a change to one needs
  // the same change in the other.
  EXPECT_EQ(q.ArchivioRinforzi, ProdottiRinforzoPredefiniti());
}

TEST_F(ReinforcementArchive, ASaveThatCannotBeWrittenIsReportedAndGivesNoPath) {
  // A regular file stands where a folder is needed, so nothing can be created below it; the empty
  // string is the other refused folder.
  Scrivi(base / "un_file", "x");
  p.ArchivioRinforzi = ProdottiRinforzoPredefiniti();
  for (const std::string& cartella : {(base / "un_file" / "sotto").string(), std::string()}) {
    risposte.messaggi.clear();
    EXPECT_EQ(SalvaArchivioRinforzi(p, cartella), "") << cartella;
    ASSERT_EQ(risposte.messaggi.size(), 1u);
    EXPECT_EQ(risposte.messaggi[0].find(TestoLingua(kTestoArchivioNonSalvato, "")), 0u);
  }
}

TEST(TrovaProdottoRinforzo, TheFirstProductWithTheIdFromIndexOne) {
  std::vector<ReinforcementProduct> a(5);
  a[0].Id = 5;
  a[1].Id = 3;
  a[2].Id = 7;
  a[3].Id = 3;
  a[4].Id = -2;
  struct Caso {
    int16_t id;
    int16_t atteso;
  };
  // Id 3 occurs at 1 and 3 and gives 1; 5 belongs to the placeholder alone and gives -1; -2 shows
  // that a negative Id is found like the others.
  for (const Caso& c :
       {Caso{3, 1}, Caso{7, 2}, Caso{-2, 4}, Caso{5, -1}, Caso{0, -1}, Caso{9, -1}}) {
    EXPECT_EQ(TrovaProdottoRinforzo(a, c.id), c.atteso) << c.id;
    EXPECT_EQ(IndiceProdottoRinforzo(a, c.id), c.atteso) << c.id;
  }
  EXPECT_EQ(TrovaProdottoRinforzo({}, 0), -1);
  // The placeholder's Id is 0, the very value sought, yet index 0 is skipped.
  EXPECT_EQ(TrovaProdottoRinforzo(std::vector<ReinforcementProduct>(1), 0), -1);
}

}  // namespace
}  // namespace vardo
