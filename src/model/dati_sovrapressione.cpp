#include "model/dati_sovrapressione.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vardo {

std::string TestoValoreSingolo(float valore) {
  // to_chars ignores the C locale, so the separator is always a point.
  if (!std::isfinite(valore)) return "0";
  char testo[32];
  const auto [fine, errore] =
      std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::general, 7);
  if (errore != std::errc()) return "0";
  std::string s(testo, fine);
  std::replace(s.begin(), s.end(), 'e', 'E');
  return s == "-0" ? "0" : s;
}

std::string FormattaDatiPressioniNeutre(
    const std::array<float, kCampiNumericiPressioniNeutre>& valori, int16_t comportamento) {
  std::string testo;
  for (float v : valori) testo += TestoValoreSingolo(v) + "|";
  return testo + std::to_string(comportamento);
}

}  // namespace vardo
