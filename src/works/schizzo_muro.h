#pragma once
// The dimensioned sketch of a wall type, in the type's own units: the outline (the program's one
// wall outline, placed with the slab's lower front corner at the origin), a label with the x of
// every vertex, and the dimension lines of the foundation, the height and the three widths.
// x runs to the right (downhill side on the left), y upward.
#include <cstdint>
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

// One dimension line: a vertical one runs at x = Da.X from Da.Y to A.Y, a horizontal one at
// y = Da.Y from Da.X to A.X. Ticks of kTaccaQuota each side of both ends, circles of kRaggioQuota
// around them; the label stands kScostamentoQuota beside the line (a vertical line's label to
// its right, its middle level with the line's middle; a horizontal line's centred above it).
struct QuotaSchizzo {
  bool Verticale = false;
  Punto Da;
  Punto A;
  std::string Etichetta;
  friend bool operator==(const QuotaSchizzo&, const QuotaSchizzo&) = default;
};

inline constexpr float kTaccaQuota = 0.08f;
inline constexpr float kRaggioQuota = 0.03f;
inline constexpr float kScostamentoQuota = 0.03f;

struct EtichettaVertice {
  Punto Posizione;  // the label's top-left corner
  std::string Testo;
};

struct SchizzoMuro {
  bool Vuoto = true;  // a height of 0 draws nothing and keeps the old picture
  // The world window: 2 beyond the wall on every side.
  float XMin = 0.0f, XMax = 0.0f, YMin = 0.0f, YMax = 0.0f;
  std::vector<Punto> Contorno;            // from 1, the last repeating the first
  std::vector<EtichettaVertice> Vertici;  // every vertex of the outline but the last
  std::vector<QuotaSchizzo> Quote;
};

// The sketch of a type. A number of steps below 1 becomes 1, also in `numeroGradoni`.
SchizzoMuro CostruisciSchizzoMuro(int16_t& numeroGradoni, float Hm, float Bv, float Bm, float St,
                                  float Sb, float Sf);

}  // namespace vardo
