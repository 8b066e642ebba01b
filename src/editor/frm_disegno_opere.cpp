// The type editors of walls and anchors: a committed change can be undone, and nothing is
// stored while an analysis runs.
#include "editor/frm_disegno.h"
#include "model/annulla.h"
#include "shell/guardia_analisi.h"
#include "works/servizi_opere.h"

namespace vardo {

void RegistraOpere() {
  InstallaServiziOpere(
      {[](Progetto& p) { SalvaStatoAnnulla(statiAnnulla(), p); }, [] { return AnalisiInCorso(); }});
}

}  // namespace vardo
