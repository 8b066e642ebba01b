/*
 * Keeps one program-wide set of callbacks, replaced whole by each installation; an empty callback
 * makes the snapshot do nothing and the run query answer false.
 */
#include "works/servizi_opere.h"

namespace vardo {
namespace {
// A function-local static is built on first use, so an installation during start-up can't meet an
// unbuilt object.
ServiziOpere& servizi() {
  static ServiziOpere s;
  return s;
}
}  // namespace

void InstallaServiziOpere(ServiziOpere s) { servizi() = std::move(s); }

void FotografiaOpere(Progetto& p) {
  if (servizi().Fotografia) servizi().Fotografia(p);
}

bool AnalisiOpereInCorso() { return servizi().AnalisiInCorso && servizi().AnalisiInCorso(); }

}  // namespace vardo
