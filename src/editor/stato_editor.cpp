#include "editor/stato_editor.h"

namespace vardo {

CerchioRiferimento& cerchioRiferimento() {
  static CerchioRiferimento cerchio;
  return cerchio;
}

}  // namespace vardo
