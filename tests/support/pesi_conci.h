#pragma once
// A hand weight of a slice from its own geometry: the unit weight times the area between the
// ground and the slip surface over the slice's width, both sides read from the table (the
// right side of slice i is stored with slice i, the left one with slice i - 1).
#include <cmath>
#include <optional>

#include "model/progetto.h"

namespace vardo::test {

// The slice area in display lengths²; nothing for the first slice or a table that does not
// close (its sides do not lie one width apart).
inline std::optional<double> AreaConcio(const RecordSuperficie& s, int i) {
  if (i < 2 || i >= static_cast<int>(s.Conci.size())) return std::nullopt;
  const RecordConcio& a = s.Conci[static_cast<std::size_t>(i - 1)];
  const RecordConcio& b = s.Conci[static_cast<std::size_t>(i)];
  const double larghezza = b.XLato - a.XLato;
  if (std::fabs(larghezza - b.Larghezza) > 0.01 * std::fabs(b.Larghezza)) return std::nullopt;
  return larghezza * ((a.YProfiloLato - a.YSuperficieLato) + (b.YProfiloLato - b.YSuperficieLato)) /
         2;
}

// The heaviest slice of the surface, by the weight its table stores.
inline int ConcioPiuPesante(const RecordSuperficie& s) {
  int migliore = 2;
  for (int i = 2; i < static_cast<int>(s.Conci.size()); ++i)
    if (s.Conci[static_cast<std::size_t>(i)].Peso >
        s.Conci[static_cast<std::size_t>(migliore)].Peso)
      migliore = i;
  return migliore;
}

// 120 lb/ft³ in kips per cubic display length of `metriPerUnita` metres.
inline double PesoUnitaEsempio(double metriPerUnita) {
  return 0.120 * std::pow(metriPerUnita / 0.3048, 3);
}

}  // namespace vardo::test
