#include "editor/menu_canvas.h"

#include <cstdint>

namespace vardo {

const std::vector<VoceMenuCanvas>& VociMenuCanvas() {
  static const std::vector<VoceMenuCanvas> voci = {
      {998, false}, {604, true}, {293, false}, {292, false},
      {296, true},  {298, false}, {1074, true},
  };
  return voci;
}

bool ApreMenuCanvas(int pulsante, int maiuscole, int32_t modo) {
  constexpr int kDestro = 2;
  return pulsante == kDestro && (maiuscole == 1 || (maiuscole == 0 && modo == 0));
}

}  // namespace vardo
