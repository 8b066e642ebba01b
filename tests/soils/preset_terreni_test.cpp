/*
 * Checks the path of a soil preset from a text file to a row of the layer grid. A file is chosen
 * by language, its text is cut into records of twelve items, and a chosen record is written into
 * the grid row in the units on display. Preset lists count from 1 behind an unused element 0, so a
 * list of size 1 holds no preset. Reading reports a fault through its returned text and keeps the
 * records that came before it.
 */
#include "soils/preset_terreni.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace vardo {
namespace {
namespace fs = std::filesystem;

// Each test gets a folder named after itself, so tests running side by side do not share files.
class CartellaPreset : public ::testing::Test {
 protected:
  void SetUp() override {
    dati = fs::temp_directory_path() /
           ("vardo_preset_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removes what an interrupted run may have left, since a stray file could win the choice by
    // language.
    fs::remove_all(dati);
    fs::create_directories(dati / "Soils");
  }
  void TearDown() override { fs::remove_all(dati); }
  void Scrivi(const std::string& nome, const std::string& testo) {
    // Binary mode keeps the line endings as given. The stream is a temporary, so the file is
    // closed and complete when the statement ends.
    std::ofstream(dati / "Soils" / nome, std::ios::binary) << testo;
  }
  fs::path dati;
};

TEST(SoilPresets, RecordsOfTwelveItemsInAnyLayout) {
  std::vector<RecordMateriale> m(1);
  // Line ends separate items just as commas do, so a record may begin in the middle of a line or
  // span several: the one with id 7 starts behind the one with id -4 and ends two lines later. The
  // quoted comma belongs to the name. Of the twelve items the first six and the last are checked;
  // the nines in between should turn up in none of those fields.
  const std::string testo =
      "1, \"Sabbia, fine\" ,1800,2000,32,0.1,9,9,9,9,9,0.3\r\n"
      "0,\"scartato\",1,1,1,1,1,1,1,1,1,1\r\n"
      "\r\n"
      "-4,\"scartato\",1,1,1,1,1,1,1,1,1,1, 7,Limo\n"
      "1900,2050\n"
      "28,0.2,0,0,0,0,0,0.5\n";
  EXPECT_EQ(LeggiPresetTerreni(testo, m), "");
  // Four records are read, but those with ids 0 and -4 are dropped, leaving two behind element 0.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[1].name, "Sabbia, fine");
  EXPECT_FLOAT_EQ(m[1].PesoUnita, 1800.0f);
  EXPECT_FLOAT_EQ(m[1].PesoSaturo, 2000.0f);
  EXPECT_FLOAT_EQ(m[1].AngoloAttrito, 32.0f);
  EXPECT_FLOAT_EQ(m[1].Coesione, 0.1f);
  EXPECT_FLOAT_EQ(m[1].CoesioneNonDrenata, 0.3f);
  EXPECT_EQ(m[2].id, 7) << "records with id 0 or below take no preset number";
  EXPECT_EQ(m[2].name, "Limo");
  EXPECT_FLOAT_EQ(m[2].CoesioneNonDrenata, 0.5f);
}

// A record is added only when it is complete and sound, so half of B never appears. Reading also
// ends at the fault: C, after the id 40000, is sound and still left out.
TEST(SoilPresets, AFaultStopsTheReadingAndKeepsWhatCameBefore) {
  const struct {
    const char* nome;
    const char* testo;
  } casi[] = {
      {"id beyond 16 bits",
       "1,A,1,1,1,1,1,1,1,1,1,1\n40000,B,1,1,1,1,1,1,1,1,1,1\n3,C,1,1,1,1,1,1,1,1,1,1\n"},
      {"short last record", "1,A,1,1,1,1,1,1,1,1,1,1\n2,B,1,1,1\n"},
      {"text for a number", "1,A,1,1,1,1,1,1,1,1,1,1\n2,B,x,1,1,1,1,1,1,1,1,1\n"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    std::vector<RecordMateriale> m(1);
    EXPECT_NE(LeggiPresetTerreni(c.testo, m), "");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].name, "A");
  }
}

TEST_F(CartellaPreset, TheLastFileOfTheLanguageWinsElseItalian) {
  Scrivi("it.txt", "1,Italiano,1,1,1,1,1,1,1,1,1,1\n");
  EXPECT_EQ(FilePresetTerreni(dati, "DE"), dati / "Soils" / "it.txt");
  Scrivi("en_a.txt", "1,Primo,1,1,1,1,1,1,1,1,1,1\n");
  Scrivi("EN_b.txt", "1,Secondo,1,1,1,1,1,1,1,1,1,1\n");
  // The language is trimmed and compared without regard to case. A plain byte sort would put
  // EN_b.txt before en_a.txt and make the latter the last, so this result cannot rest on one.
  EXPECT_EQ(FilePresetTerreni(dati, " en "), dati / "Soils" / "EN_b.txt");
  std::vector<RecordMateriale> m;
  EXPECT_EQ(Open_FileMater(dati, "EN", m), "");
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].name, "Secondo");
  fs::remove(dati / "Soils" / "it.txt");
  // The list still holds a preset from the call above. It has to shrink to element 0, or presets
  // of another language would stay on offer.
  EXPECT_EQ(Open_FileMater(dati, "FR", m), "");
  EXPECT_EQ(m.size(), 1u) << "no file: no presets, no message";
}

// Our own preset files, one per language, read whole.
TEST(SoilPresets, TheShippedFilesReadByLanguage) {
  std::vector<RecordMateriale> it, en;
  EXPECT_EQ(Open_FileMater(VARDO_DATA_DIR, "IT", it), "");
  EXPECT_EQ(Open_FileMater(VARDO_DATA_DIR, "EN", en), "");
  ASSERT_GT(it.size(), 5u);
  // Equal lengths let the same position be compared in both languages: the name is translated, the
  // weight is not.
  ASSERT_EQ(it.size(), en.size());
  EXPECT_NE(it[1].name, en[1].name);
  EXPECT_FLOAT_EQ(it[1].PesoUnita, en[1].PesoUnita);
  for (std::size_t i = 1; i < it.size(); ++i) {
    EXPECT_GT(it[i].PesoUnita, 0.0f);
    // Saturated soil cannot weigh less than the same soil unsaturated.
    EXPECT_GE(it[i].PesoSaturo, it[i].PesoUnita);
  }
}

TEST(SoilPresets, ARowFilledInTheDisplayUnits) {
  RecordMateriale m;
  m.name = "Sabbia";
  m.PesoUnita = 1800.0f;
  m.PesoSaturo = 2000.0f;
  m.AngoloAttrito = 32.0f;
  m.Coesione = 0.1f;
  m.CoesioneNonDrenata = 0.5f;
  RigaGrigliaStrati r;
  // These two cells are no part of a preset and are filled beforehand to show that they survive.
  r.Testi[kColAttritoResiduo] = "28";
  r.Testi[kColTexture] = "/t.bmp";
  // With these unit codes weights are multiplied by 0.00980665 and cohesions by 98.0665: 1800
  // gives 17.65197 and 0.1 gives 9.80665. The friction angle is not converted.
  ApplicaPreset(r, m, 2, 6, 0x102030);
  EXPECT_EQ(r.Testi[kColPeso], "17.65197");
  EXPECT_EQ(r.Testi[kColCoesione], "9.80665");
  EXPECT_EQ(r.Testi[kColCoesioneNonDrenata], "49.03325");
  EXPECT_EQ(r.Testi[kColAttritoPicco], "32");
  EXPECT_EQ(r.Testi[kColPesoSaturo], "19.6133");
  EXPECT_EQ(r.Testi[kColDescrizione], "Sabbia");
  EXPECT_EQ(r.ColoreSfondo, 0x102030);
  EXPECT_EQ(r.Testi[kColAttritoResiduo], "28");
  EXPECT_EQ(r.Testi[kColTexture], "/t.bmp");
  ApplicaPreset(r, m, 99, 99, 0);
  EXPECT_EQ(r.Testi[kColPeso], "0") << "a unit outside the tables gives 0";
  EXPECT_EQ(r.Testi[kColCoesione], "0");
}

// Each share is multiplied by 255 and rounded, then red fills the lowest byte, green the next and
// blue the third. So 0.999999 reaches 255, and a blue of 1/255 gives 1 * 65536.
TEST(SoilPresets, RandomColourRoundsEachChannel) {
  EXPECT_EQ(ColoreCasuale(0.0, 0.0, 0.0), 0);
  EXPECT_EQ(ColoreCasuale(0.999999, 0.0, 0.0), 255);
  EXPECT_EQ(ColoreCasuale(0.0, 0.5, 0.0), 128 * 256);  // 127.5 to even
  EXPECT_EQ(ColoreCasuale(0.0, 0.0, 1.0 / 255.0), 65536);
}

}  // namespace
}  // namespace vardo
