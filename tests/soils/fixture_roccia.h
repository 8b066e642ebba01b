#pragma once
// The three-layer section of fixture_strati.h as a rock slope: each layer has its own rock
// values besides the hidden soil fields, texts and DEM data that tell the layers apart.
#include "fixture_strati.h"

namespace vardo::test {

inline Progetto ProgettoTreStratiRoccia() {
  Progetto p = ProgettoTreStrati();
  p.ModelloSezione.TipoTerreno = 1;
  // Values as a person types them, so that they read back as they were written.
  const float peso[] = {0, 2.6f, 2.7f, 2.8f};
  const float a[] = {0, 0.6f, 0.4f, 0.2f};
  const float b[] = {0, 0.66f, 0.67f, 0.68f};
  const float t[] = {0, -0.01f, -0.02f, -0.03f};
  for (int k = 1; k <= 3; ++k) {
    RecordStrato& s = p.StratiTerreno[static_cast<std::size_t>(k)];
    const auto i = static_cast<std::size_t>(k);
    s.PesoUnita = peso[i];
    s.RocciaA = a[i];
    s.RocciaB = b[i];
    s.RocciaT = t[i];
    s.RocciaSigmaC = 1000.0f * static_cast<float>(k);
  }
  return p;
}

}  // namespace vardo::test
