#pragma once
// The display-properties page of the side panel (tab 0) and the placement of the strata labels,
// without widgets: what the page shows of the project and the preferences, how its controls go
// back, and the label positions of the three placements.
#include <array>
#include <cstdint>
#include <string>

#include "model/preferenze.h"
#include "model/progetto.h"

namespace vardo {

struct StatoPaginaProprieta {
  bool ChkQuotaScala = false;
  bool OptScalaL = false;
  bool OptScalaR = false;
  bool ChkQuotaBedrock = false;
  std::string TxtBedRock;
  std::string TextTollCur;
  bool ChKQuotaStratigrafia = false;
  // Check1(1) unit weight, (2) saturated weight, (3) friction, (4) cohesion, (5) undrained
  // cohesion, (6) description; index 0 unused.
  std::array<bool, 7> Check1{};
  std::string TxtBoxLegenda;
  bool ChKRetinaturaStrati = false;
};

// Load_Prop. Numbers show as stored; a legend size of 0 becomes 100 in the preferences; a side
// other than "0" and "1" checks neither option; a fill value other than 0 and 1 leaves the box.
void RiempiPaginaProprieta(StatoPaginaProprieta& s, const Progetto& p, Preferenze& pref,
                           char separatore);

// Apply. A text that is no number gives 0 (depth, tolerance); a legend size of 0 or one outside
// 16 bits keeps 100 or the stored size; neither side option keeps the side. True when a value
// the project file stores changed (depth, side, tolerance, strata fill).
bool ApplicaPaginaProprieta(const StatoPaginaProprieta& s, Progetto& p, Preferenze& pref);

// The strata-fill box at once: true when the stored value changed.
bool ApplicaRetinatura(bool casella, Progetto& p);

// Mnu_Legenda's placement. "R" gives every label back to the drawing; "A" stacks them in a
// column left of the view (x = window left − larghezzaTesti), "AD" and "AR" right of it
// (x = window right + larghezzaTrattini), from the top of the view down the line heights the
// drawing last wrote. The column covers the layers that have a polygon entry. Any other mode
// changes nothing; false then.
bool PosizionaEtichetteStrati(Progetto& p, const std::string& modo, float larghezzaTesti,
                              float larghezzaTrattini);

// The text whose width puts the right-hand column beside the view.
inline constexpr const char* kTrattiniLegenda = "--------";

}  // namespace vardo
