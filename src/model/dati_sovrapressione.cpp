/*
 * Builds one text from six numbers, each followed by a bar, and the behaviour code, which closes
 * it without one.
 */
#include "model/dati_sovrapressione.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/numeri.h"

namespace vardo {

std::string FormattaDatiPressioniNeutre(
    const std::array<float, kCampiNumericiPressioniNeutre>& valori, int16_t comportamento) {
  std::string testo;
  for (float v : valori) testo += TestoSingolo(v) + "|";
  return testo + std::to_string(comportamento);
}

}  // namespace vardo
