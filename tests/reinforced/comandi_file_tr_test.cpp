/*
 * Drives the open, recent, new and save commands for typology files against a real temporary
 * folder, with the questions, dialogs and caption recorded instead of shown. The fixture owns the
 * project, window variables and drawing state and passes them to the commands through one
 * environment object, so a test prepares an answer, runs a command, then inspects those members
 * and the disk. Answers must be set before the command, because the question is asked while it
 * runs. Typologies and products count from 1; element 0 is a placeholder.
 */
#include "reinforced/comandi_file_tr.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_tr.h"
#include "model/array_util.h"
#include "model/unita.h"
#include "reinforced/file_tipologie_tr.h"
#include "reinforced/tipologia_tr.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Returns the file byte for byte, so two reads can be compared to show that it was left untouched.
// A file that cannot be opened gives an empty string.
std::string Leggi(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A window's worth of state around the commands, with recorded dialogs and caption.
class ReinforcedEarthFileCommands : public test::ConTestiTR {
 protected:
  // Runs before each test and again for every row of the table test, so it empties the folder and
  // resets the project, the counters and the recorded questions itself instead of relying on a new
  // fixture object.
  void SetUp() override {
    test::ConTestiTR::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder.
    base = fs::temp_directory_path() / ("vardo_cmd_dtv_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    AzzeraProgetto(p);
    // These four codes equal the ones FileCon writes by default, so opening such a file raises no
    // question about units.
    p.UnitaLunghezze = 11;
    p.UnitaPesi = 1;
    p.UnitaPressioni = 8;
    p.UnitaForze = 16;
    ImpostaUnita(p);
    v = {};
    stato = "I";
    mostraDati = 0;
    dialoghiSalva.clear();
    dialoghiApri = letture = nuovi = 0;
    titolo = "prima";
    risposte.domande.clear();
    risposte.messaggi.clear();
    // The code "Attuale" and the three products mark the project's own data. After FileCon's file
    // is read, the code differs and the last product index moves from 2 to 4.
    p.TerreRinforzate = Tipologie("Attuale", 2);
    p.ArchivioRinforzi.assign(3, ReinforcementProduct{});
    // The callbacks read the answer members when called, so a test can change an answer between
    // two commands. An empty name stands for a cancelled dialog.
    a.DialogoSalva = [this](const std::string& nome) {
      dialoghiSalva.push_back(nome);
      return rispostaSalva;
    };
    a.DialogoApri = [this] {
      ++dialoghiApri;
      return rispostaApri;
    };
    a.Titolo = [this](const std::string& t) { titolo = t; };
    a.DopoLettura = [this] { ++letture; };
    a.DopoNuovo = [this] { ++nuovi; };
  }
  void TearDown() override {
    // Write permission has to come back first: one test takes it from the folder, and without it
    // remove_all could not delete the entries inside.
    fs::permissions(base, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(base);
    test::ConTestiTR::TearDown();
  }

  // Typology list 0..1 whose typology 1 has `vertici` vertices after element 0.
  static std::vector<ReinforcedEarthTypology> Tipologie(const std::string& codice, int vertici) {
    std::vector<ReinforcedEarthTypology> t(2);
    DimensionaNuovaTipologia(t[1]);
    t[1].Codice = codice;
    t[1].Vertici.resize(static_cast<std::size_t>(vertici) + 1);
    return t;
  }

  // A file on disk with one typology coded `codice`, in the units given.
  std::string FileCon(const std::string& nome, const std::string& codice, int32_t lunghezze = 11) {
    DatiFileTipologie d;
    d.Tipologie = Tipologie(codice, 3);
    d.Prodotti.assign(5, ReinforcementProduct{});
    d.UnitaLunghezze = lunghezze;
    d.UnitaPesi = 1;
    d.UnitaPressioni = 8;
    d.UnitaForze = 16;
    d.StatoDisegnoTR = "C";
    std::string errore;
    const std::string f = (base / nome).string();
    // EXPECT and not ASSERT, because the fatal form needs a function returning void.
    EXPECT_TRUE(SalvaFileTipologie(f, d, errore)) << errore;
    return f;
  }

  std::string CodiceUno() const { return p.TerreRinforzate.at(1).Codice; }

  fs::path base;
  Progetto p;
  VariabiliFinestraTR v;
  int16_t mostraDati = 0;
  std::string stato = "I";
  ImpostazioniMemoria archivio;
  // Refers to the members above, so what a command changes shows up directly in p, v and stato.
  // The callbacks start empty and are set in SetUp.
  AmbienteFileTR a{p, v, mostraDati, stato, archivio, {}, {}, {}, {}, {}};
  std::vector<std::string> dialoghiSalva;
  int dialoghiApri = 0;
  std::string rispostaSalva, rispostaApri, titolo = "prima";
  int letture = 0, nuovi = 0;
};

// Crosses three commands with four outcomes of the save question. Only No, or Yes followed by a
// successful save, may replace the typologies; a cancelled question or a failed save must leave
// them as they were.
TEST_F(ReinforcedEarthFileCommands, OpenRecentAndNewUnderEveryAnswer) {
  enum Comando { Apri, Recente, Nuovo };
  struct Caso {
    const char* nome;
    Comando comando;
    Risposta risposta;
    bool salvataggioRiesce;  // the save dialog gives a writable name
    bool sostituito;         // the typologies were replaced
    bool salvato;            // the old typologies reached a file
  };
  const Caso casi[] = {
      {"open no", Apri, Risposta::No, true, true, false},
      {"open yes saved", Apri, Risposta::Si, true, true, true},
      {"open yes failed", Apri, Risposta::Si, false, false, false},
      {"open cancel", Apri, Risposta::Annulla, true, false, false},
      {"recent no", Recente, Risposta::No, true, true, false},
      {"recent yes saved", Recente, Risposta::Si, true, true, true},
      {"recent yes failed", Recente, Risposta::Si, false, false, false},
      {"recent cancel", Recente, Risposta::Annulla, true, false, false},
      {"new no", Nuovo, Risposta::No, true, true, false},
      {"new yes saved", Nuovo, Risposta::Si, true, true, true},
      {"new yes failed", Nuovo, Risposta::Si, false, false, false},
      {"new cancel", Nuovo, Risposta::Annulla, true, false, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Clears what the previous row left, above all salvato.dtv, whose existence is checked below.
    // FileCon has to come after it, since the folder is emptied here.
    SetUp();
    const std::string altro = FileCon("altro.dtv", "Letto");
    v.FileRecentiTR[1] = altro;
    rispostaApri = altro;
    const std::string salva = (base / "salvato.dtv").string();
    // The folder "manca" is never created, so saving under this name fails.
    rispostaSalva = c.salvataggioRiesce ? salva : (base / "manca" / "x.dtv").string();
    v.NomeFileTipologie = "vecchio.dtv";
    risposte.Rispondi(c.risposta);

    if (c.comando == Apri)
      ComandoApriTR(a);
    else if (c.comando == Recente)
      ComandoRecenteTR(a, 1);
    else
      CmdNew_Click(a);

    ASSERT_EQ(risposte.domande.size(), 1u);
    EXPECT_EQ(risposte.domande[0],
              c.comando == Nuovo ? "Save changes?" : "Save changes: vecchio.dtv?");
    // The open dialog may appear only once the old typologies are dealt with, so a cancelled
    // question or failed save leaves the count at 0.
    EXPECT_EQ(dialoghiApri, c.comando == Apri && c.sostituito ? 1 : 0);
    // Only the save dialog returns this name. Its existence after Yes shows that the dialog is
    // used even though NomeFileTipologie already holds a name.
    EXPECT_EQ(fs::exists(salva), c.salvato);
    if (!c.sostituito) {
      EXPECT_EQ(CodiceUno(), "Attuale");
      EXPECT_EQ(titolo, "prima");
      EXPECT_EQ(v.NomeFileTipologie, "vecchio.dtv");
      continue;
    }
    EXPECT_EQ(p.ProgettoModificato, kVero);
    EXPECT_EQ(v.TipologiaCorrente, 1);
    if (c.comando == Nuovo) {
      EXPECT_EQ(CodiceUno(), "");
      EXPECT_EQ(UBound(p.TerreRinforzate), 1);
      EXPECT_EQ(UBound(p.TerreRinforzate[1].Vertici), 0);
      EXPECT_EQ(stato, "I");
      EXPECT_EQ(v.NomeFileTipologie, "");
      EXPECT_EQ(nuovi, 1);
    } else {
      EXPECT_EQ(CodiceUno(), "Letto");
      // FileCon stores five products, elements 0 to 4, so the product list is replaced together
      // with the typologies.
      EXPECT_EQ(UBound(p.ArchivioRinforzi), 4);
      EXPECT_EQ(stato, "C");
      EXPECT_EQ(v.NomeFileTipologie, altro);
      EXPECT_EQ(titolo, altro);
      EXPECT_EQ(v.FileRecentiTR[1], altro);
      EXPECT_EQ(letture, 1);
    }
  }
}

// Half a file must fail as a whole: no part of it may reach the project, the current name, the
// recent list or the caption, and DopoLettura must not run.
TEST_F(ReinforcedEarthFileCommands, ADamagedFileChangesNothing) {
  const std::string f = FileCon("rotto.dtv", "X");
  std::string b = Leggi(f);
  // The temporary stream is closed at the end of this statement, so the shortened file is complete
  // on disk before it is read.
  std::ofstream(f, std::ios::binary | std::ios::trunc) << b.substr(0, b.size() / 2);
  v.FileRecentiTR[1] = "r1.dtv";
  v.NomeFileTipologie = "vecchio.dtv";
  const auto prima = p.TerreRinforzate;
  EXPECT_FALSE(LeggiFile(a, f));
  EXPECT_EQ(p.TerreRinforzate, prima);
  EXPECT_EQ(UBound(p.ArchivioRinforzi), 2);
  EXPECT_EQ(v.NomeFileTipologie, "vecchio.dtv");
  EXPECT_EQ(v.FileRecentiTR[1], "r1.dtv");
  EXPECT_EQ(titolo, "prima");
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find(f), std::string::npos);
  EXPECT_EQ(letture, 0);
}

TEST_F(ReinforcedEarthFileCommands, OtherUnitsOverASectionWithAProfileAskFirst) {
  const std::string f = FileCon("piedi.dtv", "Piedi", 12);
  p.ModelloSezione.ProfiloTerreno.resize(3);
  // The file has length unit 12 and the project 11, and the section has a profile, so the reader
  // asks. No makes it return false with typologies and unit unchanged.
  risposte.Rispondi(Risposta::No);
  EXPECT_FALSE(LeggiFile(a, f));
  EXPECT_EQ(CodiceUno(), "Attuale");
  EXPECT_EQ(p.UnitaLunghezze, 11);
  risposte.Rispondi(Risposta::Si);
  EXPECT_TRUE(LeggiFile(a, f));
  EXPECT_EQ(CodiceUno(), "Piedi");
  EXPECT_EQ(p.UnitaLunghezze, 12);
  EXPECT_EQ(risposte.domande.size(), 2u);

  // Without a profile nothing is asked.
  p.ModelloSezione.ProfiloTerreno.clear();
  // The project is now in unit 12 and this file in 11, so the units differ again; the question
  // count stays at 2 and the unit simply returns to 11.
  EXPECT_TRUE(LeggiFile(a, FileCon("metri.dtv", "Metri")));
  EXPECT_EQ(risposte.domande.size(), 2u);
  EXPECT_EQ(p.UnitaLunghezze, 11);
}

TEST_F(ReinforcedEarthFileCommands, AFileWithoutTypologiesLeavesANewTypologyOne) {
  DatiFileTipologie d;
  d.Tipologie.resize(1);
  d.Prodotti.resize(1);
  std::string errore;
  const std::string f = (base / "zero.dtv").string();
  ASSERT_TRUE(SalvaFileTipologie(f, d, errore));
  // Index 2 would lie past the list after reading, so the reader has to bring the current typology
  // back to 1.
  v.TipologiaCorrente = 2;
  EXPECT_TRUE(LeggiFile(a, f));
  ASSERT_EQ(UBound(p.TerreRinforzate), 1);
  EXPECT_EQ(v.TipologiaCorrente, 1);
  EXPECT_GT(p.TerreRinforzate[1].TerrenoRinforzato.Attrito, 0.0f);  // the defaults
}

TEST_F(ReinforcedEarthFileCommands, SaveAsksForANameOnlyWhenItHasNoFile) {
  rispostaSalva = (base / "a.dtv").string();
  // New clears the current file name, which is why the save that follows has to ask and offers an
  // empty name.
  CmdNew_Click(a);  // answered No by default
  EXPECT_TRUE(SaveTypologyFile(a, false));
  ASSERT_EQ(dialoghiSalva.size(), 1u);
  EXPECT_EQ(dialoghiSalva[0], "");
  EXPECT_EQ(v.NomeFileTipologie, rispostaSalva);
  EXPECT_EQ(v.FileRecentiTR[1], rispostaSalva);
  EXPECT_EQ(archivio.Leggi("BRENNIK VARDO DTV", "Settings", "RecentTr1", ""), rispostaSalva);
  EXPECT_EQ(titolo, "prima");  // the caption does not change

  // The name is known now, so no dialog opens; passing true below opens it all the same.
  EXPECT_TRUE(SaveTypologyFile(a, false));
  EXPECT_EQ(dialoghiSalva.size(), 1u);
  EXPECT_TRUE(SaveTypologyFile(a, true));
  EXPECT_EQ(dialoghiSalva.size(), 2u);
  rispostaSalva.clear();
  EXPECT_FALSE(SaveTypologyFile(a, true));  // cancelled
  EXPECT_EQ(v.NomeFileTipologie, (base / "a.dtv").string());

  // After a recent open, Save writes that file.
  const std::string r = FileCon("recente.dtv", "R");
  v.FileRecentiTR[1] = r;
  ComandoRecenteTR(a, 1);
  // Changed in memory only; reading the file back below proves that Save wrote to the recently
  // opened path.
  p.TerreRinforzate[1].Codice = "Cambiato";
  EXPECT_TRUE(SaveTypologyFile(a, false));
  // Still 3, because the cancelled dialog was counted too and this save asked nothing.
  EXPECT_EQ(dialoghiSalva.size(), 3u);
  DatiFileTipologie letti;
  std::string errore;
  ASSERT_TRUE(CaricaFileTipologie(r, letti, errore));
  EXPECT_EQ(letti.Tipologie[1].Codice, "Cambiato");
}

TEST_F(ReinforcedEarthFileCommands, AFailedSaveKeepsTheOldFileAndTheRecentList) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string f = FileCon("a.dtv", "Vecchio");
  const std::string prima = Leggi(f);
  v.NomeFileTipologie = f;
  v.FileRecentiTR[1] = "r1.dtv";
  // The folder can still be searched and listed, but no entry can be created or replaced in it.
  // The save must fail although a.dtv itself stays writable, so it cannot simply write over the
  // old file in place.
  fs::permissions(base, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(SaveTypologyFile(a, false));
  EXPECT_EQ(Leggi(f), prima);
  EXPECT_EQ(v.FileRecentiTR[1], "r1.dtv");
  EXPECT_EQ(risposte.messaggi.size(), 1u);
}

TEST_F(ReinforcedEarthFileCommands, ARecentEntryWhoseFileHasGoneIsNotAvailable) {
  v.FileRecentiTR[1] = FileCon("c.dtv", "C");
  v.FileRecentiTR[2] = (base / "sparito.dtv").string();
  EXPECT_TRUE(RecenteDisponibileTR(v, 1));
  EXPECT_FALSE(RecenteDisponibileTR(v, 2));
  // Slot 3 was never filled, and an empty entry counts as unavailable just like a missing file.
  EXPECT_FALSE(RecenteDisponibileTR(v, 3));
}

}  // namespace
}  // namespace vardo
