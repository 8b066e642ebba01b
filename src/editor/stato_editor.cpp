/*
 * Holds both values in function-local statics, returned by reference so writes persist.
 */
#include "editor/stato_editor.h"

namespace vardo {

CerchioRiferimento& cerchioRiferimento() {
  static CerchioRiferimento cerchio;
  return cerchio;
}

float& ForzaBaseZengLiang() {
  static float forza = 0.0f;
  return forza;
}

}  // namespace vardo
