/*
 * Tests how hatch textures are found and named. A list file chosen by language is parsed into a
 * table from number to name, a folder listing gives each image the number its file name starts
 * with, and the description joins the two. Further checks cover the folder of each category, which
 * a stored setting can replace, and the cutting of captions and paths. Files are real ones in a
 * temporary folder, while the settings are kept in memory.
 */
#include "soils/retini.h"

#include <fstream>

#include <gtest/gtest.h>

namespace vardo {
namespace {

namespace fs = std::filesystem;

// A scratch folder of texture files (their contents do not matter to the listing).
class TestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    cartella = fs::temp_directory_path() /
               ("vardo_retini_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears the remains of an interrupted run, because the listing test expects an exact set of
    // files.
    fs::remove_all(cartella);
    fs::create_directories(cartella);
  }
  void TearDown() override { fs::remove_all(cartella); }
  void Scrivi(const std::string& nome, const std::string& testo = "x") {
    // Binary mode lets single bytes such as 0xE8 reach the disk unchanged.
    std::ofstream(cartella / nome, std::ios::binary) << testo;
  }
  fs::path cartella;
};

struct CasoNomi {
  const char* nome;
  const char* contenuto;
  // The whole table expected, so an entry too many fails as well as a missing one.
  std::map<int, std::string> attese;
};

// A line is an entry only if its number is above the last one taken; otherwise its text is held
// and put before the next entry's name. In A 1, B 3, C 2, D 4 the C is held because 2 is below 3,
// and 4 becomes "CD". A newly held text replaces the older one ("uno" is lost to "due"), and a
// text still held at the end is dropped, like B after G 7.
TEST(HatchNames, EntriesFollowTheHeldBeginningAndTheRisingNumbers) {
  const CasoNomi casi[] = {
      {"held beginning", "Roccia\r\nCalcarea\t3\r\n", {{3, "RocciaCalcarea"}}},
      {"later line replaces the held one", "uno\ndue\nTre\t1\n", {{1, "dueTre"}}},
      {"one two five", "A\t1\nB\t2\nE\t5\n", {{1, "A"}, {2, "B"}, {5, "E"}}},
      {"a lower number goes before the next",
       "A\t1\nB\t3\nC\t2\nD\t4\n",
       {{1, "A"}, {3, "B"}, {4, "CD"}}},
      {"zero is no entry", "Z\t0\nA\t1\n", {{1, "ZA"}}},
      {"number rounded", "A\t2.6\n", {{3, "A"}}},
      {"text after the first tab only", "A\t2\tcommento\n", {{2, "A"}}},
      {"empty", "", {}},
      {"three and seven", "Sabbia\t3\nGhiaia\t7\n", {{3, "Sabbia"}, {7, "Ghiaia"}}},
      {"one five four", "A\t1\nE\t5\nD\t4\nF\t6\n", {{1, "A"}, {5, "E"}, {6, "DF"}}},
      {"seven the highest", "A\t2\nG\t7\nB\t3\n", {{2, "A"}, {7, "G"}}},
      // The table is numbered with 16 bits: a larger number is no entry and holds its name.
      {"a number of 10^9", "A\t1000000000\nB\t2\n", {{2, "AB"}}},
      {"32767 is the last", "A\t32767\nB\t32768\n", {{32767, "A"}}},
  };
  for (const CasoNomi& c : casi) EXPECT_EQ(LeggiNomiRetini(c.contenuto), c.attese) << c.nome;
}

TEST_F(TestFolder, TheNameListOfTheLanguageElseEnglishElseNone) {
  EXPECT_FALSE(FileNomiRetini(cartella, "IT").has_value()) << "neither list";
  Scrivi("bmp_en.fil", "Limestone\t1\n");
  // German has no list here, so the English one stands in, found although its name is in lower
  // case.
  ASSERT_TRUE(FileNomiRetini(cartella, "DE").has_value());
  EXPECT_EQ(FileNomiRetini(cartella, "DE")->filename(), "bmp_en.fil");
  EXPECT_FALSE(FileNomiRetini(cartella, "DE", false).has_value()) << "no fallback asked";
  Scrivi("BMP_IT.FIL", "Calcare\t1\n");
  EXPECT_EQ(FileNomiRetini(cartella, "IT")->filename(), "BMP_IT.FIL");
  EXPECT_EQ(LeggiFileNomiRetini(*FileNomiRetini(cartella, "IT")).at(1), "Calcare");
  // A list written in Windows-1252 reads as UTF-8.
  Scrivi("BMP_FR.FIL", "Gr\xE8s\t2\n");
  // The single byte 0xE8 has to come out as the two bytes C3 A8.
  EXPECT_EQ(LeggiFileNomiRetini(*FileNomiRetini(cartella, "FR")).at(2), "Gr\xC3\xA8s");
}

TEST_F(TestFolder, ListingTakesBmpAndJpgOfAnyCaseOrderedByNameWithTheirNumbers) {
  for (const char* n : {"4_scisto.BMP", "10_marna.jpg", "2_granito.bmp", "calcare.Jpg",
                        "Basalto.bmp", "nota.txt", "foto.png", "BMP_EN.FIL"})
    Scrivi(n);
  // A folder whose name ends in .bmp must not be listed as a texture.
  fs::create_directories(cartella / "cartella.bmp");
  const std::vector<FileRetino> e = ElencaRetini(cartella);
  std::vector<std::string> nomi;
  std::vector<int> numeri;
  for (const FileRetino& f : e) {
    nomi.push_back(f.Nome);
    numeri.push_back(f.Numero);
  }
  // Names are ordered as text, not by number, so "10_" comes before "2_".
  EXPECT_EQ(nomi, (std::vector<std::string>{"10_marna.jpg", "2_granito.bmp", "4_scisto.BMP",
                                            "Basalto.bmp", "calcare.Jpg"}));
  // The number is read from the digits at the start of the name; 0 stands for none.
  EXPECT_EQ(numeri, (std::vector<int>{10, 2, 4, 0, 0}));
  EXPECT_EQ(e[0].Percorso, cartella / "10_marna.jpg");
  // A missing folder gives an empty list rather than an exception.
  EXPECT_TRUE(ElencaRetini(cartella / "non_esiste").empty());

  const std::map<int, std::string> nomiLista{{1, "Uno"}, {2, "Due"}, {5, "Cinque"}};
  // The table is searched by the file's number, not by its place in the listing: e[1] is
  // 2_granito.bmp and takes entry 2.
  EXPECT_EQ(DescrizioneRetino(e[1], nomiLista), "Due");
  EXPECT_EQ(DescrizioneRetino(e[2], nomiLista), "") << "4 has no entry";
  EXPECT_EQ(DescrizioneRetino(e[3], nomiLista), "") << "no number";
}

TEST(HatchNames, FoldersFileNamesAndCaptions) {
  ImpostazioniMemoria archivio;
  // The store is still empty, so the folder under the data directory applies.
  EXPECT_EQ(CartellaRetini("Rocce", archivio, "/dati"), fs::path("/dati/Textures/Rocks"));
  EXPECT_EQ(CartellaRetini("Altri", archivio, "/dati"), fs::path("/dati/Textures/Others"));
  // The setting's key is "Terreni Coesivi" although the category is asked for as "Coesivi"; once
  // present it replaces the default folder.
  archivio.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "Terreni Coesivi", "/mie/coesive");
  EXPECT_EQ(CartellaRetini("Coesivi", archivio, "/dati"), fs::path("/mie/coesive"));
  // An unknown category gives an empty path, not the data folder itself.
  EXPECT_EQ(CartellaRetini("Nessuna", archivio, "/dati"), fs::path());

  // Both slash and backslash count as separators on any platform, which std::filesystem would not
  // do with a backslash outside Windows.
  EXPECT_EQ(ExtractFileFromString("C:\\Retini\\Rocce\\1.bmp"), "1.bmp");
  EXPECT_EQ(ExtractFileFromString("/usr/share/a\\b/c.jpg"), "c.jpg");
  EXPECT_EQ(ExtractFileFromString("solo.bmp"), "solo.bmp");

  EXPECT_EQ(DescrizioneDaDidascalia("Calcare.bmp"), "Calcare");
  // Both endings go, not just the last one. Only lower-case .bmp is cut, so the next two captions
  // stay whole.
  EXPECT_EQ(DescrizioneDaDidascalia("a.bmp.bmp"), "a");
  EXPECT_EQ(DescrizioneDaDidascalia("Granito.BMP"), "Granito.BMP");
  EXPECT_EQ(DescrizioneDaDidascalia("Scisto.jpg"), "Scisto.jpg");
}

}  // namespace
}  // namespace vardo
