#include "model/annulla.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "../support/ambiente.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

class CartellaTemporanea {
 public:
  CartellaTemporanea() {
    std::string modello = (fs::temp_directory_path() / "vardo-annulla-XXXXXX").string();
    percorso_ = ::mkdtemp(modello.data());
  }
  ~CartellaTemporanea() {
    std::error_code ec;
    fs::remove_all(percorso_, ec);
  }
  std::string operator/(const std::string& nome) const { return (percorso_ / nome).string(); }
  std::string Testo() const { return percorso_.string(); }

 private:
  fs::path percorso_;
};

using test::Ambiente;

// A project whose edits are numbered: edit n sets the number of slices and the title.
struct StoriaFixture : ::testing::Test {
  CartellaTemporanea base;
  RisponditoreTest risponditore;
  Progetto p;
  ElencoStatiAnnulla elenco{base.Testo()};
  int ripristini = 0;

  StoriaFixture() {
    p.UndoAttivo = kVero;
    elenco.DopoRipristino = [this](Progetto&) { ++ripristini; };
  }
  void Modifica(int n) {
    p.ModelloSezione.NumeroConci = static_cast<int16_t>(n);
    p.DatiProgetto.TitoloProgetto = "stato " + std::to_string(n);
  }
  void ModificaESalva(int n) {
    Modifica(n);
    SalvaStatoAnnulla(elenco, p);
  }
  int Stato() const { return p.ModelloSezione.NumeroConci; }
  std::vector<std::string> Nomi() const {
    std::vector<std::string> nomi;
    for (long i = 0; i < elenco.ListCount(); ++i) nomi.push_back(elenco.List(i));
    return nomi;
  }
};

TEST_F(StoriaFixture, UndoAndRedoWalkTheSnapshotsAndStopAtBothEnds) {
  for (int n = 1; n <= 3; ++n) ModificaESalva(n);
  ASSERT_EQ(Nomi(), (std::vector<std::string>{"01.tmp", "02.tmp", "03.tmp"}));
  EXPECT_EQ(elenco.PosizioneAnnulla, 3);

  // The first undo at the start reloads the first snapshot; redo at the end the last one.
  const std::vector<std::pair<std::string, int>> passi = {
      {"U", 2}, {"U", 1}, {"U", 1}, {"R", 2}, {"R", 3}, {"R", 3}, {"U", 2}};
  int attesi = 0;
  for (const auto& [direzione, stato] : passi) {
    Modifica(99);  // a change not yet snapshotted is what undo throws away
    EXPECT_TRUE(AnnullaRipristina(elenco, p, direzione)) << direzione;
    EXPECT_EQ(Stato(), stato) << direzione;
    EXPECT_EQ(p.DatiProgetto.TitoloProgetto, "stato " + std::to_string(stato));
    EXPECT_EQ(ripristini, ++attesi);
  }
  EXPECT_EQ(elenco.ListCount(), 3) << "undo and redo never delete snapshots";
  EXPECT_TRUE(risponditore.messaggi.empty());

  Modifica(7);
  EXPECT_FALSE(AnnullaRipristina(elenco, p, "X"));
  EXPECT_EQ(Stato(), 7);
}

TEST_F(StoriaFixture, EditAfterUndoDropsTheNewerSnapshots) {
  for (int n = 1; n <= 3; ++n) ModificaESalva(n);
  AnnullaRipristina(elenco, p, "U");
  AnnullaRipristina(elenco, p, "U");
  ASSERT_EQ(Stato(), 1);

  ModificaESalva(4);
  EXPECT_EQ(Nomi(), (std::vector<std::string>{"01.tmp", "02.tmp"}));
  EXPECT_EQ(elenco.PosizioneAnnulla, 2);
  EXPECT_FALSE(fs::exists(elenco.Percorso("03.tmp")));

  AnnullaRipristina(elenco, p, "U");
  EXPECT_EQ(Stato(), 1);
  AnnullaRipristina(elenco, p, "R");
  EXPECT_EQ(Stato(), 4);
  AnnullaRipristina(elenco, p, "R");
  EXPECT_EQ(Stato(), 4) << "the dropped states 2 and 3 never come back";
}

TEST_F(StoriaFixture, TheTwentySecondSnapshotStartsTheHistoryOver) {
  for (int n = 1; n <= 21; ++n) ModificaESalva(n);
  ASSERT_EQ(elenco.ListCount(), 21) << "the 21st snapshot is written normally";
  EXPECT_EQ(elenco.List(8), "09.tmp");
  EXPECT_EQ(elenco.List(9), "10.tmp");
  EXPECT_EQ(elenco.List(20), "21.tmp");

  risponditore.progressi.clear();
  ModificaESalva(22);
  EXPECT_EQ(Nomi(), (std::vector<std::string>{"01.tmp"}));
  EXPECT_EQ(elenco.PosizioneAnnulla, 1);
  EXPECT_EQ(risponditore.progressi.size(), 21u) << "pending work runs between the deletions";

  Modifica(0);
  EXPECT_TRUE(AnnullaRipristina(elenco, p, "U"));
  EXPECT_EQ(Stato(), 22);
  EXPECT_TRUE(AnnullaRipristina(elenco, p, "R"));
  EXPECT_EQ(Stato(), 22);
}

TEST_F(StoriaFixture, NothingIsWrittenWhileUndoIsOffOrReadWithoutSnapshots) {
  p.UndoAttivo = kFalso;
  ModificaESalva(1);
  EXPECT_EQ(elenco.ListCount(), 0);
  EXPECT_EQ(elenco.PosizioneAnnulla, 0);

  for (const char* direzione : {"U", "R"}) {
    EXPECT_FALSE(AnnullaRipristina(elenco, p, direzione));
    EXPECT_EQ(Stato(), 1);
  }
  EXPECT_EQ(ripristini, 0);
}

TEST_F(StoriaFixture, DeletingARangeSkipsFilesAlreadyGone) {
  for (int n = 1; n <= 4; ++n) ModificaESalva(n);
  fs::remove(elenco.Percorso("02.tmp"));
  EliminaStatiAnnulla(elenco, 1, 2);  // the list still names 02 until refreshed
  EXPECT_EQ(Nomi(), (std::vector<std::string>{"01.tmp", "04.tmp"}));
  EliminaStatiAnnulla(elenco, 0, static_cast<int16_t>(elenco.ListCount() - 1));
  EXPECT_EQ(elenco.ListCount(), 0);
}

TEST(StatiAnnulla, EachInstanceHasAPrivateFolderAndTouchesOnlyItsOwnFiles) {
  CartellaTemporanea base;
  RisponditoreTest risponditore;
  Progetto p;
  p.UndoAttivo = kVero;
  const std::string radice = base / "cache/vardo/snapshots";
  std::string cartella;
  {
    ElencoStatiAnnulla a(radice);
    ElencoStatiAnnulla b(radice);
    ASSERT_TRUE(a.Valido());
    ASSERT_TRUE(b.Valido());
    EXPECT_NE(a.Cartella(), b.Cartella());
    cartella = a.Cartella();
    EXPECT_EQ(fs::path(cartella).parent_path(), fs::path(radice));
    EXPECT_EQ(fs::path(cartella).filename().string().rfind(std::to_string(::getpid()) + "-", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(cartella.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    SalvaStatoAnnulla(a, p);
    SalvaStatoAnnulla(b, p);
    ASSERT_EQ(a.ListCount(), 1);
    ASSERT_EQ(::stat(a.Percorso("01.tmp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A file that some other program left in the folder is neither listed nor deleted.
    std::ofstream(a.Percorso("05.tmp")) << "x";
    a.Refresh();
    EXPECT_EQ(a.ListCount(), 1);
    EliminaStatiAnnulla(a, 0, 5);
    EXPECT_TRUE(fs::exists(a.Percorso("05.tmp")));
    EXPECT_EQ(b.ListCount(), 1) << "the other instance keeps its snapshot";
    fs::remove(a.Percorso("05.tmp"));

    SalvaStatoAnnulla(a, p);
  }
  EXPECT_FALSE(fs::exists(cartella)) << "the folder and its snapshots go with the history";
  EXPECT_TRUE(fs::is_empty(radice));
}

TEST(StatiAnnulla, ASnapshotNeverWritesThroughALink) {
  CartellaTemporanea base;
  RisponditoreTest risponditore;
  Progetto p;
  p.UndoAttivo = kVero;
  ElencoStatiAnnulla elenco(base / "s");
  const std::string bersaglio = base / "bersaglio";
  std::ofstream(bersaglio) << "intatto";
  fs::create_symlink(bersaglio, elenco.Percorso("01.tmp"));

  SalvaStatoAnnulla(elenco, p);
  EXPECT_EQ(elenco.ListCount(), 0);
  ASSERT_EQ(risponditore.messaggi.size(), 1u);
  EXPECT_NE(risponditore.messaggi[0].find("01.tmp"), std::string::npos);
  std::ifstream f(bersaglio);
  std::string contenuto;
  f >> contenuto;
  EXPECT_EQ(contenuto, "intatto");
}

TEST(StatiAnnulla, AFolderThatCannotBeMadeReportsEverySnapshot) {
  CartellaTemporanea base;
  RisponditoreTest risponditore;
  std::ofstream(base / "file") << "x";
  Progetto p;
  p.UndoAttivo = kVero;
  for (const std::string& radice : {base / "file/sotto", std::string("relativa"), std::string()}) {
    ElencoStatiAnnulla elenco(radice);
    EXPECT_FALSE(elenco.Valido()) << radice;
    SalvaStatoAnnulla(elenco, p);
    EXPECT_EQ(elenco.ListCount(), 0);
  }
  EXPECT_EQ(risponditore.messaggi.size(), 3u);
}

TEST(StatiAnnulla, BaseFolderComesFromTheUserCacheLocation) {
  Ambiente casa("HOME", "/home/prova");
  {
    Ambiente cache("XDG_CACHE_HOME", "/var/cache/io/");
    EXPECT_EQ(CartellaBaseStatiAnnulla(), "/var/cache/io/vardo/snapshots");
  }
  for (const char* cache : {static_cast<const char*>(nullptr), "relativa", ""}) {
    Ambiente c("XDG_CACHE_HOME", cache);
    EXPECT_EQ(CartellaBaseStatiAnnulla(), "/home/prova/.cache/vardo/snapshots");
  }
}

}  // namespace
}  // namespace vardo
