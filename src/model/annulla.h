#pragma once
// Undo and redo over whole-project snapshots. After each change of the model the editor writes
// the project, in the project-file form, to a numbered file of the snapshot history; undo and
// redo read one of them back.
//
// The history lives in a folder private to this running instance (owner-only rights, under the
// user's cache folder). Snapshot files are created exclusively without following links, and only
// files this instance created are ever listed or deleted, so two running programs never touch
// each other's history. The folder and its files go when the history is destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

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
  // Deletes a file this instance created; any other name is left alone.
  void EliminaFile(const std::string& nome);

  // 1-based position of the current snapshot; 0 = none.
  int16_t PosizioneAnnulla = 0;
  // 0-based list index of the current snapshot.
  long MarcaLista = 0;

  // Runs after a snapshot has been read back: the editor redraws its canvas.
  std::function<void(Progetto&)> DopoRipristino;

 private:
  std::string cartella_;
  std::vector<std::string> creati_;  // names created here and not deleted, in name order
  std::vector<std::string> elenco_;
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
