#include "print/sorgente_anteprima.h"

#include "platform/utilita_qt.h"
#include "render/terra_rinforzata.h"

namespace vardo {

StatoAnteprima& statoAnteprima() {
  static StatoAnteprima stato;
  return stato;
}

void InstallaDisegnoTerraRinforzata(Progetto& p, ImpostazioniDisegnoTR& imp) {
  // The separator is the user's at the time of the drawing, not at start-up.
  const DisegnoTerraRinforzata disegno = [&p, &imp](SuperficieDisegno& s,
                                                    const ChiamataTerraRinforzata& c) {
    ProceduraTerraRinforzata(p, imp, SeparatoreDecimaleUtente())(s, c);
  };
  DisegnaTerraRinforzata() = disegno;
  statoAnteprima().DisegnaTerraRinforzata = disegno;
}

}  // namespace vardo
