/*
 * Pairs key combinations with command ids in one constant list, built at the first call and handed
 * to every caller by reference.
 */
#include "shell/tasti.h"

#include "shell/id_comandi.h"

namespace vardo {

const std::vector<TastoComando>& TabellaTasti() {
  // One command may have two combinations, as kComandoApri has Ctrl+O and Ctrl+F12, but each
  // combination must stand here only once.
  static const std::vector<TastoComando> tasti = {
      {Qt::CTRL | Qt::Key_N, kComandoNuovo},
      {Qt::CTRL | Qt::Key_O, kComandoApri},
      {Qt::CTRL | Qt::Key_F12, kComandoApri},
      {Qt::CTRL | Qt::Key_S, kComandoSalva},
      {Qt::CTRL | Qt::Key_R, kComandoRecente1},
      {QKeyCombination(Qt::Key_F12), kComandoSalvaConNome},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_F12, kComandoAnteprimaStampa},
      {Qt::CTRL | Qt::Key_G, kComandoTerreni},
      {Qt::CTRL | Qt::Key_C, kComandoCopia},
      {Qt::CTRL | Qt::Key_V, kComandoIncolla},
      {QKeyCombination(Qt::Key_F5), kComandoCalcola},
      {Qt::CTRL | Qt::Key_D, kComandoDistanza},
      {Qt::CTRL | Qt::Key_Z, kComandoAnnulla},
      {Qt::CTRL | Qt::Key_Y, kComandoRipeti},
  };
  return tasti;
}

}  // namespace vardo
