/*
 * Keeps one map from id to handler, in which an entry with an empty handler means known but not
 * available and a missing entry means unknown.
 */
#include "shell/tabella_comandi.h"

namespace vardo {

void TabellaComandi::Registra(int id, Gestore gestore) { voci_[id].gestore = std::move(gestore); }

// try_emplace leaves an existing entry alone, so a handler registered earlier survives.
void TabellaComandi::RegistraNonDisponibile(int id) { voci_.try_emplace(id); }

bool TabellaComandi::Esegui(int id) const {
  const auto it = voci_.find(id);
  if (it == voci_.end() || !it->second.gestore) return false;
  it->second.gestore();
  return true;
}

bool TabellaComandi::HaGestore(int id) const {
  const auto it = voci_.find(id);
  return it != voci_.end() && static_cast<bool>(it->second.gestore);
}

bool TabellaComandi::NonDisponibile(int id) const {
  const auto it = voci_.find(id);
  return it != voci_.end() && !it->second.gestore;
}

TabellaComandi& tabellaComandi() {
  static TabellaComandi t;
  return t;
}

}  // namespace vardo
