#pragma once
// Other programs started by Vardo: always a program and a list of arguments, never a shell
// line, so no name or path the user typed can change what runs.
//
// A waiting run ends at a timeout, after which the process is killed; its exit code, its
// standard error and the file it was expected to write are all checked. A detached start does
// not wait; tests replace it with a launcher of their own.
#include <functional>
#include <string>
#include <vector>

namespace vardo {

struct RichiestaProgramma {
  std::string programma;  // a path, or a name looked up on PATH
  std::vector<std::string> argomenti;
  std::string cartella;  // working folder, empty for the current one
  int attesaMassimaMs = 60000;
  std::string fileAtteso;  // empty: no output file is checked
};

enum class StatoProgramma {
  Ok,
  NonTrovato,
  NonAvviato,
  Scaduto,
  Fallito,
  SenzaUscita,
  UscitaVuota
};

struct EsitoProgramma {
  StatoProgramma stato = StatoProgramma::Ok;
  int codiceUscita = 0;
  std::string erroreStandard;
  std::string uscitaStandard;
  // A sentence for the user: what went wrong, with the program's name and its own words.
  std::string descrizione;
  bool Riuscito() const { return stato == StatoProgramma::Ok; }
};

// Runs the program and waits for it (at most attesaMassimaMs).
EsitoProgramma EseguiProgramma(const RichiestaProgramma& r);

// The full path of an executable: `nome` as given when it holds a folder and is executable,
// else looked up on PATH; empty when there is none.
std::string TrovaProgramma(const std::string& nome);

// Starts the program without waiting. False, with errore set, when it cannot be started.
bool AvviaProgrammaStaccato(const std::string& programma, const std::vector<std::string>& argomenti,
                            std::string* errore = nullptr);

// Replaces the detached start (an empty function restores the real one).
using LanciatoreStaccato =
    std::function<bool(const std::string& programma, const std::vector<std::string>& argomenti)>;
void ImpostaLanciatoreStaccato(LanciatoreStaccato f);

}  // namespace vardo
