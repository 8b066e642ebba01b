#pragma once
// The drawing-aids dialog without widgets: what it shows of the drawing-aids record when it
// opens and what its OK stores.
#include <array>
#include <string>

#include "model/progetto.h"

namespace vardo {

// Indexes of Text1: 6, 7 the grid steps; 8..11 start x, start y, end x, end y; 12, 13 the two
// further spacings (hidden); 14 the pick tolerance.
struct StatoAiutiDisegno {
  std::array<std::string, 15> Text1;
  bool ChkVisualizzaGriglia = false;
  bool ChkSnap = false;
  bool CheckBoxStyle = false;  // "MESH"
};

// The dialog's load: the project counts as changed, a grid-shown value other than 0 and 1
// becomes 0 in the record; a grid with both ends 0 is proposed from the world window (steps of
// a twentieth of its width), in the fields only.
void RiempiAiutiDisegno(StatoAiutiDisegno& s, Progetto& p, char separatore);

// OK: the fields into the record (a step or extent outside 16 bits keeps its stored value, a
// tolerance not above 0 becomes the x step), then the grid is checked.
void ApplicaAiutiDisegno(const StatoAiutiDisegno& s, Progetto& p);

}  // namespace vardo
