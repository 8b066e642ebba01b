#pragma once
// What the type editors need from the editor above them, installed by it at start-up: the
// undo snapshot of a committed change, and whether an analysis run is on (the editors then
// store nothing, as the project must stay still under the run).
#include <functional>

#include "model/progetto.h"

namespace vardo {

struct ServiziOpere {
  std::function<void(Progetto&)> Fotografia;
  std::function<bool()> AnalisiInCorso;
};

// Empty functions stand for "no snapshot" and "no run".
void InstallaServiziOpere(ServiziOpere servizi);
void FotografiaOpere(Progetto& p);
bool AnalisiOpereInCorso();

}  // namespace vardo
