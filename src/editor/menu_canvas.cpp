/*
 * Supplies the canvas context menu's entries and decides which presses open it.
 */
#include "editor/menu_canvas.h"

#include <cstdint>

#include "shell/id_comandi.h"

namespace vardo {

const std::vector<VoceMenuCanvas>& VociMenuCanvas() {
  // Built once, on the first call; the returned reference stays valid afterwards.
  static const std::vector<VoceMenuCanvas> voci = {
      {kComandoSelezione, false},     {kComandoCalcola, true},
      {kComandoSintesi, false},       {kComandoRisultati, false},
      {kComandoFsNelPunto, true},     {kComandoSuperficiCalcolate, false},
      {kComandoEsciDalComando, true},
  };
  return voci;
}

bool ApreMenuCanvas(int pulsante, int maiuscole, int32_t modo) {
  constexpr int kDestro = 2;
  // The mask is compared whole, so Shift with another modifier opens nothing.
  return pulsante == kDestro && (maiuscole == 1 || (maiuscole == 0 && modo == 0));
}

}  // namespace vardo
