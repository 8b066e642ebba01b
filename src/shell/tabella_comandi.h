#pragma once
// The editor's commands by id: the dispatcher runs the handler registered for an id, the
// update pass asks whether the id has one. Each group of commands (view, project files,
// analysis run, side panel, dialogs) registers its own handlers, so no single file lists them
// all. An id registered as not yet available is shown disabled and runs nothing.
#include <functional>
#include <map>

#include "shell/id_comandi.h"  // the ids by name, for those who register and run them

namespace vardo {

class TabellaComandi {
 public:
  using Gestore = std::function<void()>;

  // Registers (or replaces) the handler of an id.
  void Registra(int id, Gestore gestore);
  // Marks an id whose command is built later: shown disabled, runs nothing. A handler
  // registered afterwards takes its place; a later call never hides a handler.
  void RegistraNonDisponibile(int id);

  // Runs the handler of the id; false when the id has none (unknown or not yet available).
  bool Esegui(int id) const;
  bool HaGestore(int id) const;
  bool NonDisponibile(int id) const;
  // Known at all: with a handler or marked not yet available.
  bool Registrato(int id) const { return HaGestore(id) || NonDisponibile(id); }

  void Svuota() { voci_.clear(); }

 private:
  struct Voce {
    Gestore gestore;
  };
  std::map<int, Voce> voci_;
};

// The table of the running editor.
TabellaComandi& tabellaComandi();

}  // namespace vardo
