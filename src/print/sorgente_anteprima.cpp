#include "print/sorgente_anteprima.h"

namespace vardo {

StatoAnteprima& statoAnteprima() {
  static StatoAnteprima stato;
  return stato;
}

}  // namespace vardo
