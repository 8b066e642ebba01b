#pragma once
// Undo and redo over whole-project snapshots. After each change of the model the editor writes
// the project, in the project-file form, to a numbered file of the snapshot history; undo and
// redo read one of them back.
//
// The list of analysed surfaces, which can be hundreds of megabytes after a large search, is
// written once per analysis: a snapshot holds the project file with an empty list and names the
// shared results file that holds the list as it was; the snapshots taken while the results stay
// the same name the same file, which goes with the last snapshot that names it. Reading a
// snapshot back puts the list in its place, so it gives exactly the bytes of a whole snapshot.
//
// The history lives in a folder private to this running instance (owner-only rights, under the
// user's cache folder). Snapshot files are created exclusively without following links, and only
// files this instance created are ever listed or deleted, so two running programs never touch
// each other's history. The folder and its files go when the history is destroyed.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// A fingerprint of the list of analysed surfaces: equal lists give equal fingerprints, and lists
// that differ in any field give different ones but for a chance of about 2^-128. Reading the
// memory of the slices directly, it costs a small part of writing the list.
struct ImprontaRisultati {
  uint64_t a = 0, b = 0, conteggio = 0;
  friend bool operator==(const ImprontaRisultati&, const ImprontaRisultati&) = default;
};
ImprontaRisultati CalcolaImprontaRisultati(const std::vector<RecordSuperficie>& elenco);

// Where the instance folders are made: $XDG_CACHE_HOME/vardo/snapshots, or ~/.cache/... when
// the variable is unset or not an absolute path. Empty when no home folder is known.
std::string CartellaBaseStatiAnnulla();

// The snapshot file list: the history in name order and the position in it.
class ElencoStatiAnnulla {
 public:
  // Creates the private folder <base>/<pid>-<random> (and base itself, owner-only, when missing).
  // When that fails the list stays empty, Valido() is false and every snapshot save reports it.
  explicit ElencoStatiAnnulla(const std::string& cartellaBase = CartellaBaseStatiAnnulla());
  ~ElencoStatiAnnulla();
  ElencoStatiAnnulla(const ElencoStatiAnnulla&) = delete;
  ElencoStatiAnnulla& operator=(const ElencoStatiAnnulla&) = delete;

  bool Valido() const { return !cartella_.empty(); }
  // The private folder, without a trailing slash; empty when it could not be made.
  const std::string& Cartella() const { return cartella_; }

  // The list as last refreshed: file names in name order.
  long ListCount() const { return static_cast<long>(elenco_.size()); }
  // Name at list index i (0-based); empty out of range.
  std::string List(long i) const;
  std::string Percorso(const std::string& nome) const { return cartella_ + "/" + nome; }
  // Re-reads which of this instance's snapshots are still on disk.
  void Refresh();

  // Writes the bytes to a new file of the folder; fails when the name exists. On failure nothing
  // of it is left behind and errore says why.
  bool CreaFile(const std::string& nome, const std::string& byte, std::string& errore);
  // Deletes a file this instance created; any other name is left alone. A snapshot gives up its
  // results file, which goes with the last snapshot that names it.
  void EliminaFile(const std::string& nome);

  // The shared results files. TrovaRisultati gives the live file with that fingerprint (empty
  // when none); CreaRisultati writes a new one. Trattieni and Rilascia hold a file while the
  // snapshots that name it are replaced.
  std::string TrovaRisultati(const ImprontaRisultati& impronta) const;
  bool CreaRisultati(const ImprontaRisultati& impronta, const std::string& byte, std::string& nome,
                     std::string& errore);
  void Trattieni(const std::string& risultati);
  void Rilascia(const std::string& risultati);
  // Deletes the results files no snapshot names and nobody holds.
  void EliminaRisultatiInutili();
  // Snapshot nome holds an empty list whose bytes [posizione, posizione + lunghezza) the
  // results file stands for.
  bool Riferisci(const std::string& nome, const std::string& risultati, std::size_t posizione,
                 std::size_t lunghezza);
  // The whole bytes of snapshot nome, its results put in place. False, with the reason, when a
  // file cannot be read or the snapshot does not match what was written.
  bool LeggiStato(const std::string& nome, std::string& byte, std::string& errore) const;
  // The bytes of the snapshot file alone, and the results file it names (empty when none).
  bool LeggiFileStato(const std::string& nome, std::string& byte, std::string& errore) const;
  std::string RisultatiDi(const std::string& nome) const;
  // Results files on disk (for the checks of the history).
  long ContaRisultati() const { return static_cast<long>(risultati_.size()); }

  // 1-based position of the current snapshot; 0 = none.
  int16_t PosizioneAnnulla = 0;
  // 0-based list index of the current snapshot.
  long MarcaLista = 0;

  // Runs after a snapshot has been read back: the editor redraws its canvas.
  std::function<void(Progetto&)> DopoRipristino;

 private:
  struct Riferimento {
    std::string risultati;
    std::size_t posizione = 0, lunghezza = 0;
  };
  struct Risultati {
    ImprontaRisultati impronta;
    long riferimenti = 0;  // snapshots naming it, and holds
  };
  void Lascia(const std::string& risultati);

  std::string cartella_;
  std::vector<std::string> creati_;  // names created here and not deleted, in name order
  std::vector<std::string> elenco_;
  std::map<std::string, Riferimento> riferimenti_;  // snapshot name -> its results
  std::map<std::string, Risultati> risultati_;      // results files on disk
  long prossimiRisultati_ = 1;
};

// The history of the running program, made on first use and removed at exit.
ElencoStatiAnnulla& statiAnnulla();

// Writes a snapshot of the project: nothing when UndoAttivo is 0; more than 20 files start the
// history over; after an undo the newer snapshots are dropped first.
void SalvaStatoAnnulla(ElencoStatiAnnulla& elenco, Progetto& p);
void SalvaStatoAnnulla();

// Reads back the previous ("U") or the next ("R") snapshot. True when one was read.
bool AnnullaRipristina(ElencoStatiAnnulla& elenco, Progetto& p, const std::string& direzione);
bool AnnullaRipristina(const std::string& direzione);

// Deletes the snapshots at list indexes primo..ultimo, letting pending work run between
// deletions; a file already gone is skipped. The list is refreshed at the end.
void EliminaStatiAnnulla(ElencoStatiAnnulla& elenco, int16_t primo, int16_t ultimo);

}  // namespace vardo
