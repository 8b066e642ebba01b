/*
 * Holds the shared drawing settings in a function-local static, built on first call.
 */
#include "reinforced/impostazioni_disegno_tr.h"

namespace vardo {

ImpostazioniDisegnoTR& impostazioniDisegnoTR() {
  static ImpostazioniDisegnoTR impostazioni;
  return impostazioni;
}

}  // namespace vardo
