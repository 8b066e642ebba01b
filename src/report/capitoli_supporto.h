#pragma once
// Small pieces the chapters of the calculation report share: the chapter rule, heading titles
// without line breaks, bracketed unit labels and layer colours in the document's form.
#include <cstdint>
#include <string>

#include "model/numeri.h"
#include "model/superficie_disegno.h"

namespace vardo {

// The rule under and over the lines of a chapter.
inline std::string RegolaCapitolo() { return std::string(72, '=') + "\r\n"; }

// A heading's title as the index registers it: without its line breaks.
inline std::string SenzaACapo(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (const char ch : s)
    if (ch != '\r' && ch != '\n') r += ch;
  return r;
}

// A unit label in round brackets, trimmed on a copy: the shared labels stay as they are, so
// every chapter shows the same unit whatever ran before it.
inline std::string UnitaTraParentesi(std::string etichetta) {
  return RacchiudiInParentesi(etichetta, "(");
}

// A project colour (red in the low byte) as the document takes it (0xRRGGBB).
inline uint32_t ColoreDocumento(int32_t colore) {
  const ComponentiColore k = Componenti(colore);
  return (static_cast<uint32_t>(k.r) << 16) | (static_cast<uint32_t>(k.g) << 8) |
         static_cast<uint32_t>(k.b);
}

}  // namespace vardo
