/*
 * Drives a project's undo history through real snapshot files in temporary folders and checks what
 * each step brings back. The fixture holds one project and one list: an edit sets a number,
 * SalvaStatoAnnulla writes the next numbered .tmp file after the current position, and
 * AnnullaRipristina moves that position and loads the snapshot there into the same project.
 * Analysis results sit in files of their own, found by fingerprint, so several snapshots can name
 * the same one. Undo has to be switched on in the project before a save, or nothing is written.
 * The free tests build their own lists to check folders, modes, links and unusable roots.
 */
#include "model/annulla.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../support/ambiente.h"
#include "model/file_progetto.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

class CartellaTemporanea {
 public:
  CartellaTemporanea() {
    // mkdtemp writes the generated name over the six X characters, so the template has to be a
    // writable string; percorso_ takes its copy before that string goes out of scope.
    std::string modello = (fs::temp_directory_path() / "vardo-annulla-XXXXXX").string();
    percorso_ = ::mkdtemp(modello.data());
  }
  ~CartellaTemporanea() {
    std::error_code ec;
    // The overload with an error code does not throw, so a failed removal leaves the folder behind
    // instead of ending the test program from a destructor.
    fs::remove_all(percorso_, ec);
  }
  std::string operator/(const std::string& nome) const { return (percorso_ / nome).string(); }
  std::string Testo() const { return percorso_.string(); }

 private:
  fs::path percorso_;
};

using test::Ambiente;

// A project whose edits are numbered: edit n sets the number of slices and the title.
struct HistoryFixture : ::testing::Test {
  CartellaTemporanea base;
  RisponditoreTest risponditore;
  Progetto p;
  // Built from base, so it has to stay declared after it. Members are destroyed in reverse order,
  // which lets the list clean up its own folder before base removes the whole tree.
  ElencoStatiAnnulla elenco{base.Testo()};
  int ripristini = 0;

  HistoryFixture() {
    // With this flag off a save writes nothing, and the tests that count snapshots would find an
    // empty list.
    p.UndoAttivo = kVero;
    // The callback captures this and counts completed restores, so a test can tell a reload of the
    // same state from a call that did nothing.
    elenco.DopoRipristino = [this](Progetto&) { ++ripristini; };
  }
  void Modifica(int n) {
    // Number and title change together, so a restore that brought back just one part of the
    // project would show up as a mismatch.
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
    // List counts from 0 while the file names count from 01: List(0) is 01.tmp.
    for (long i = 0; i < elenco.ListCount(); ++i) nomi.push_back(elenco.List(i));
    return nomi;
  }
};

TEST_F(HistoryFixture, UndoAndRedoWalkTheSnapshotsAndStopAtBothEnds) {
  for (int n = 1; n <= 3; ++n) ModificaESalva(n);
  ASSERT_EQ(Nomi(), (std::vector<std::string>{"01.tmp", "02.tmp", "03.tmp"}));
  // The position counts from 1 and names the snapshot the project now matches; 0 means that there
  // is none.
  EXPECT_EQ(elenco.PosizioneAnnulla, 3);

  // The first undo at the start reloads the first snapshot; redo at the end the last one.
  const std::vector<std::pair<std::string, int>> passi = {{"U", 2}, {"U", 1}, {"U", 1}, {"R", 2},
                                                          {"R", 3}, {"R", 3}, {"U", 2}};
  // Raised once per step, the two steps at the ends included: reloading the end snapshot is a full
  // restore and runs the callback too.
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

  // An unknown direction returns false and leaves even the unsaved edit 7 in place, whereas a
  // valid step would have overwritten it.
  Modifica(7);
  EXPECT_FALSE(AnnullaRipristina(elenco, p, "X"));
  EXPECT_EQ(Stato(), 7);
}

TEST_F(HistoryFixture, EditAfterUndoDropsTheNewerSnapshots) {
  for (int n = 1; n <= 3; ++n) ModificaESalva(n);
  // The position goes from 3 to 2 to 1, so 02.tmp and 03.tmp are now newer than the project.
  AnnullaRipristina(elenco, p, "U");
  AnnullaRipristina(elenco, p, "U");
  ASSERT_EQ(Stato(), 1);

  // The save continues from position 1: states 2 and 3 are dropped and state 4 is written as
  // 02.tmp. A file number is therefore a place in the history, not the number of the edit.
  ModificaESalva(4);
  EXPECT_EQ(Nomi(), (std::vector<std::string>{"01.tmp", "02.tmp"}));
  EXPECT_EQ(elenco.PosizioneAnnulla, 2);
  EXPECT_FALSE(fs::exists(elenco.Percorso("03.tmp")));

  AnnullaRipristina(elenco, p, "U");
  EXPECT_EQ(Stato(), 1);
  AnnullaRipristina(elenco, p, "R");
  EXPECT_EQ(Stato(), 4);
  // Position 2 is now the last one, so this second redo reloads state 4.
  AnnullaRipristina(elenco, p, "R");
  EXPECT_EQ(Stato(), 4) << "the dropped states 2 and 3 never come back";
}

TEST_F(HistoryFixture, TheTwentySecondSnapshotStartsTheHistoryOver) {
  for (int n = 1; n <= 21; ++n) ModificaESalva(n);
  ASSERT_EQ(elenco.ListCount(), 21) << "the 21st snapshot is written normally";
  // Positions 8 and 9 straddle the change from one digit to two; the leading zero keeps name order
  // and numeric order the same.
  EXPECT_EQ(elenco.List(8), "09.tmp");
  EXPECT_EQ(elenco.List(9), "10.tmp");
  EXPECT_EQ(elenco.List(20), "21.tmp");

  // Emptied here so that the count below covers the 22nd save alone: 21 old snapshots deleted, 21
  // entries.
  risponditore.progressi.clear();
  ModificaESalva(22);
  EXPECT_EQ(Nomi(), (std::vector<std::string>{"01.tmp"}));
  EXPECT_EQ(elenco.PosizioneAnnulla, 1);
  EXPECT_EQ(risponditore.progressi.size(), 21u) << "pending work runs between the deletions";

  // With a single snapshot both ends of the history coincide, so undo and redo each reload state
  // 22 and the edit to 0 is lost.
  Modifica(0);
  EXPECT_TRUE(AnnullaRipristina(elenco, p, "U"));
  EXPECT_EQ(Stato(), 22);
  EXPECT_TRUE(AnnullaRipristina(elenco, p, "R"));
  EXPECT_EQ(Stato(), 22);
}

TEST_F(HistoryFixture, NothingIsWrittenWhileUndoIsOffOrReadWithoutSnapshots) {
  p.UndoAttivo = kFalso;
  // The edit itself still reaches the project; what is skipped is the snapshot. That is why the
  // state below stays 1 after the refused undo and redo.
  ModificaESalva(1);
  EXPECT_EQ(elenco.ListCount(), 0);
  EXPECT_EQ(elenco.PosizioneAnnulla, 0);

  for (const char* direzione : {"U", "R"}) {
    EXPECT_FALSE(AnnullaRipristina(elenco, p, direzione));
    EXPECT_EQ(Stato(), 1);
  }
  EXPECT_EQ(ripristini, 0);
}

TEST_F(HistoryFixture, DeletingARangeSkipsFilesAlreadyGone) {
  for (int n = 1; n <= 4; ++n) ModificaESalva(n);
  // Removed behind the list's back, so the next call meets a name with no file under it.
  fs::remove(elenco.Percorso("02.tmp"));
  EliminaStatiAnnulla(elenco, 1, 2);  // the list still names 02 until refreshed
  // The range is inclusive and counts from 0: entries 1 and 2 are 02.tmp and 03.tmp. The survivor
  // keeps the name 04.tmp, as deleting does not renumber.
  EXPECT_EQ(Nomi(), (std::vector<std::string>{"01.tmp", "04.tmp"}));
  EliminaStatiAnnulla(elenco, 0, static_cast<int16_t>(elenco.ListCount() - 1));
  EXPECT_EQ(elenco.ListCount(), 0);
}

// Surfaces with slices, all values set, as a search leaves them.
std::vector<RecordSuperficie> Superfici(int n, float base) {
  // Element 0 is a placeholder, as surfaces are numbered from 1; a result for n surfaces has n + 1
  // elements and UBound gives n.
  std::vector<RecordSuperficie> elenco(1);
  for (int k = 1; k <= n; ++k) {
    RecordSuperficie s;
    s.Visibile = k == 1 ? kVero : kFalso;
    s.Colore = 255 * k;
    s.Numero = static_cast<int16_t>(k);
    s.Fs = base + 0.1f * k;
    s.Xc = 10.0f * k;
    s.Etichetta = "0";
    s.Lambda = 0.25f;
    s.Pali.assign(2, RecordPaloSuperficie{1.5f, 2.5f});
    // Six elements make five slices: index 0 keeps its defaults and the loop fills 1 to 5.
    s.Conci.assign(6, RecordConcio{});
    for (std::size_t i = 1; i < s.Conci.size(); ++i) {
      s.Conci[i].Sommerso = static_cast<uint8_t>(i & 1);
      s.Conci[i].Peso = 3.0f * static_cast<float>(i);
      s.Conci[i].C = base;
    }
    elenco.push_back(std::move(s));
  }
  return elenco;
}

long Dimensione(const std::string& percorso) { return static_cast<long>(fs::file_size(percorso)); }

// Snapshots while the results stay the same name one results file, and every undo and redo reads
// exactly the bytes a whole snapshot of that moment held.
TEST_F(HistoryFixture, SnapshotsShareTheResultsOfOneAnalysisAndGiveBackTheWholeBytes) {
  std::vector<std::string> attesi;  // the whole project bytes of each snapshot, when it was taken
  // An ASSERT inside the lambda returns from the lambda alone, not from the test. Snapshot n lands
  // in attesi[n - 1], so the calls have to run in order from 1 without gaps.
  auto salva = [&](int n) {
    ModificaESalva(n);
    std::string byte;
    ASSERT_TRUE(ByteProgetto(p, byte));
    attesi.push_back(byte);
  };
  p.StatoSuperfici.ElencoSuperfici = Superfici(40, 1.0f);
  p.StatoSuperfici.SuperficieCritica = 1;
  salva(1);
  salva(2);
  p.StatoSuperfici.SuperficieCorrente = 3;  // a selection is not a new analysis
  salva(3);
  EXPECT_EQ(elenco.ContaRisultati(), 1);
  // The size of the surface list is the yardstick: a snapshot that still carried its 40 surfaces
  // could not be under a quarter of it.
  const long elencoByte = static_cast<long>(ByteElencoSuperfici(p).size());
  for (const std::string& nome : Nomi())
    EXPECT_LT(Dimensione(elenco.Percorso(nome)), elencoByte / 4) << nome;

  // The display filter changes the shown flags: that is a change of the results.
  p.StatoSuperfici.ElencoSuperfici[2].Visibile = kVero;
  salva(4);
  p.StatoSuperfici.ElencoSuperfici = Superfici(3, 2.0f);  // a new analysis
  salva(5);
  // Snapshots 1 to 3 share the first results, 4 has those with the changed flag and 5 those of the
  // new analysis, which makes three files for five snapshots.
  EXPECT_EQ(elenco.ContaRisultati(), 3);
  ASSERT_TRUE(risponditore.messaggi.empty());

  // From position 5 down to 1 and back up, so results are met both where they change between
  // neighbours, as from 5 to 4, and where they stay the same, as from 3 to 2.
  const std::vector<std::pair<std::string, int>> passi = {{"U", 4}, {"U", 3}, {"U", 2}, {"U", 1},
                                                          {"R", 2}, {"R", 3}, {"R", 4}, {"R", 5}};
  for (const auto& [direzione, stato] : passi) {
    ASSERT_TRUE(AnnullaRipristina(elenco, p, direzione)) << direzione << stato;
    EXPECT_EQ(Stato(), stato);
    std::string letti, errore;
    ASSERT_TRUE(elenco.LeggiStato(elenco.List(stato - 1), letti, errore)) << errore;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two long binary strings; the
    // snapshot number says which one differed.
    EXPECT_TRUE(letti == attesi[static_cast<std::size_t>(stato - 1)]) << "snapshot " << stato;
    const std::string percorso = base / ("intero" + std::to_string(stato) + ".sta");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // CaricaProgetto reads them.
    std::ofstream(percorso, std::ios::binary) << attesi[static_cast<std::size_t>(stato - 1)];
    Progetto intero;
    ASSERT_TRUE(CaricaProgetto(intero, percorso));
    // The model read back is the one the whole bytes give, whether the results were read or kept.
    std::string daStato, daIntero;
    ASSERT_TRUE(ByteProgetto(p, daStato));
    ASSERT_TRUE(ByteProgetto(intero, daIntero));
    EXPECT_TRUE(daStato == daIntero) << "snapshot " << stato;
    EXPECT_TRUE(p.StatoSuperfici == intero.StatoSuperfici) << "snapshot " << stato;
  }

  // Back at snapshot 2, an edit drops snapshots 3 to 5 and the results only they named; the new
  // snapshot shares the results that were read back.
  AnnullaRipristina(elenco, p, "U");
  AnnullaRipristina(elenco, p, "U");
  AnnullaRipristina(elenco, p, "U");
  ASSERT_EQ(Stato(), 2);
  // Looked up from the surfaces now in memory, not from a remembered name. It is found only if
  // reading the results back reproduces the fingerprint they were saved under.
  const std::string condivisi =
      elenco.TrovaRisultati(CalcolaImprontaRisultati(p.StatoSuperfici.ElencoSuperfici));
  ASSERT_FALSE(condivisi.empty())
      << "results read back have the fingerprint they were written with";
  ModificaESalva(6);
  EXPECT_EQ(Nomi(), (std::vector<std::string>{"01.tmp", "02.tmp", "03.tmp"}));
  // The results named by the dropped snapshots 4 and 5 are gone, and the new 03.tmp uses the file
  // that 01.tmp and 02.tmp already name.
  EXPECT_EQ(elenco.ContaRisultati(), 1);
  EXPECT_EQ(elenco.TrovaRisultati(CalcolaImprontaRisultati(p.StatoSuperfici.ElencoSuperfici)),
            condivisi);

  // Starting the history over keeps the results the new snapshot names instead of rewriting them.
  for (int n = 7; n <= 25; ++n) ModificaESalva(n);
  ASSERT_EQ(Nomi(), (std::vector<std::string>{"01.tmp"}));
  EXPECT_EQ(elenco.TrovaRisultati(CalcolaImprontaRisultati(p.StatoSuperfici.ElencoSuperfici)),
            condivisi);
  EXPECT_EQ(elenco.ContaRisultati(), 1);
  // With its last snapshot deleted no one names the results file any longer, so it goes as well.
  EliminaStatiAnnulla(elenco, 0, 0);
  EXPECT_EQ(elenco.ContaRisultati(), 0);
  EXPECT_FALSE(fs::exists(elenco.Percorso(condivisi)));
  EXPECT_TRUE(risponditore.messaggi.empty());
}

TEST_F(HistoryFixture, ASnapshotWhoseResultsAreGoneChangesNothing) {
  p.StatoSuperfici.ElencoSuperfici = Superfici(4, 1.0f);
  ModificaESalva(1);
  // The name has to be taken now, while the project still holds the first surfaces; after the next
  // assignment the fingerprint would lead to the second file.
  const std::string risultati =
      elenco.TrovaRisultati(CalcolaImprontaRisultati(p.StatoSuperfici.ElencoSuperfici));
  ASSERT_FALSE(risultati.empty());
  p.StatoSuperfici.ElencoSuperfici = Superfici(4, 2.0f);
  ModificaESalva(2);
  // 01.tmp itself stays intact and just the results it names are missing, so the failure appears
  // halfway through a restore.
  fs::remove(elenco.Percorso(risultati));
  EXPECT_FALSE(AnnullaRipristina(elenco, p, "U"));
  EXPECT_EQ(Stato(), 2);
  // Both analyses have four surfaces, so this checks that the list was not emptied; the state
  // number above shows that the rest of the project was kept.
  EXPECT_EQ(UBound(p.StatoSuperfici.ElencoSuperfici), 4);
  ASSERT_EQ(risponditore.messaggi.size(), 1u);
  // The message names the snapshot the user was going back to, not the results file that is
  // missing.
  EXPECT_NE(risponditore.messaggi[0].find("01.tmp"), std::string::npos);
}

// Any field of a surface or of a slice changes the fingerprint; the padding of a slice, which no
// file holds, does not.
TEST(ImprontaRisultati, EveryFieldCountsAndNothingElse) {
  const std::vector<RecordSuperficie> base = Superfici(3, 1.0f);
  const ImprontaRisultati riferimento = CalcolaImprontaRisultati(base);
  // Each entry makes one change to a fresh copy of the base. The factor moves by the smallest
  // possible float step, and the swaps keep the same values in another order, so a fingerprint
  // that rounded or just added up its input would fail.
  const std::vector<std::pair<const char*, std::function<void(std::vector<RecordSuperficie>&)>>>
      modifiche = {
          {"shown flag", [](auto& e) { e[2].Visibile = kVero; }},
          {"colour", [](auto& e) { e[3].Colore += 1; }},
          {"number", [](auto& e) { e[1].Numero = 7; }},
          {"factor", [](auto& e) { e[1].Fs = std::nextafter(e[1].Fs, 2.0f); }},
          {"label", [](auto& e) { e[3].Etichetta = "1*1"; }},
          {"lambda", [](auto& e) { e[2].Lambda = -0.0f; }},
          {"reserved word", [](auto& e) { e[1].Riservato2[7] = 1; }},
          {"pile", [](auto& e) { e[2].Pali[1].Spessore = 0.0f; }},
          {"slice byte", [](auto& e) { e[1].Conci[2].Sommerso = 9; }},
          {"first slice field", [](auto& e) { e[1].Conci[5].ResistenzaTaglio = 1.0f; }},
          {"last slice field", [](auto& e) { e[3].Conci[1].C = 0.0f; }},
          {"one slice more", [](auto& e) { e[2].Conci.push_back(RecordConcio{}); }},
          {"slices swapped", [](auto& e) { std::swap(e[1].Conci[1], e[1].Conci[2]); }},
          {"surfaces swapped", [](auto& e) { std::swap(e[1], e[2]); }},
          {"one surface less", [](auto& e) { e.pop_back(); }},
      };
  for (const auto& [nome, modifica] : modifiche) {
    std::vector<RecordSuperficie> e = base;
    modifica(e);
    EXPECT_FALSE(CalcolaImprontaRisultati(e) == riferimento) << nome;
  }
  // Bytes 1 to 3 of each slice are the padding. Overwriting them must change nothing, which rules
  // out hashing a slice as one raw block of memory.
  std::vector<RecordSuperficie> copia = base;
  for (auto& s : copia)
    for (auto& c : s.Conci)
      for (int b = 1; b <= 3; ++b) reinterpret_cast<unsigned char*>(&c)[b] = 0xA5;
  EXPECT_TRUE(CalcolaImprontaRisultati(copia) == riferimento);
}

TEST(UndoStates, EachInstanceHasAPrivateFolderAndTouchesOnlyItsOwnFiles) {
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
    // Copied out because the list is destroyed at the end of the block, and the folder is checked
    // after that.
    cartella = a.Cartella();
    EXPECT_EQ(fs::path(cartella).parent_path(), fs::path(radice));
    // rfind with position 0 is a starts-with test: the folder name has to begin with the process
    // number and a dash.
    EXPECT_EQ(fs::path(cartella).filename().string().rfind(std::to_string(::getpid()) + "-", 0),
              0u);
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
    // The range runs past the single entry, 01.tmp. The excess indexes do no harm, and 05.tmp
    // survives because it was never in the list.
    EliminaStatiAnnulla(a, 0, 5);
    EXPECT_TRUE(fs::exists(a.Percorso("05.tmp")));
    EXPECT_EQ(b.ListCount(), 1) << "the other instance keeps its snapshot";
    fs::remove(a.Percorso("05.tmp"));

    // Gives the destructor a snapshot to delete, so the check below covers a folder in use rather
    // than an empty one.
    SalvaStatoAnnulla(a, p);
  }
  EXPECT_FALSE(fs::exists(cartella)) << "the folder and its snapshots go with the history";
  // Both lists removed their own folders, while the shared root stays.
  EXPECT_TRUE(fs::is_empty(radice));
}

TEST(UndoStates, ASnapshotNeverWritesThroughALink) {
  CartellaTemporanea base;
  RisponditoreTest risponditore;
  Progetto p;
  p.UndoAttivo = kVero;
  ElencoStatiAnnulla elenco(base / "s");
  const std::string bersaglio = base / "bersaglio";
  std::ofstream(bersaglio) << "intatto";
  // The link sits exactly where the first snapshot will be written, so a save that followed it
  // would overwrite the target.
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

TEST(UndoStates, AFolderThatCannotBeMadeReportsEverySnapshot) {
  CartellaTemporanea base;
  RisponditoreTest risponditore;
  std::ofstream(base / "file") << "x";
  Progetto p;
  p.UndoAttivo = kVero;
  // Three roots that cannot serve: one below a regular file, a relative path and an empty one.
  // Each gives an invalid list, and each save then reports once, hence three messages.
  for (const std::string& radice : {base / "file/sotto", std::string("relativa"), std::string()}) {
    ElencoStatiAnnulla elenco(radice);
    EXPECT_FALSE(elenco.Valido()) << radice;
    SalvaStatoAnnulla(elenco, p);
    EXPECT_EQ(elenco.ListCount(), 0);
  }
  EXPECT_EQ(risponditore.messaggi.size(), 3u);
}

TEST(UndoStates, BaseFolderComesFromTheUserCacheLocation) {
  Ambiente casa("HOME", "/home/prova");
  {
    Ambiente cache("XDG_CACHE_HOME", "/var/cache/io/");
    // The trailing slash of the variable does not end up doubled in the result.
    EXPECT_EQ(CartellaBaseStatiAnnulla(), "/var/cache/io/vardo/snapshots");
  }
  // The cast is needed because a bare nullptr beside string literals leaves the list without a
  // single element type. A relative or empty value is passed over in favour of .cache under HOME.
  for (const char* cache : {static_cast<const char*>(nullptr), "relativa", ""}) {
    Ambiente c("XDG_CACHE_HOME", cache);
    EXPECT_EQ(CartellaBaseStatiAnnulla(), "/home/prova/.cache/vardo/snapshots");
  }
}

}  // namespace
}  // namespace vardo
