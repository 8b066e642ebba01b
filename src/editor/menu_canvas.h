#pragma once
// The entries of the canvas context menu, in their order: each a command id (its caption is
// the language text of the id) and whether a group starts with it.
#include <cstdint>
#include <vector>

namespace vardo {

struct VoceMenuCanvas {
  int id;
  bool iniziaGruppo;
};

const std::vector<VoceMenuCanvas>& VociMenuCanvas();

// Whether a right press opens the menu: with Shift alone in any mode, with no modifier only
// while no tool is current.
bool ApreMenuCanvas(int pulsante, int maiuscole, int32_t modo);

}  // namespace vardo
