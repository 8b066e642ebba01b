#include "shell/tasti.h"

namespace vardo {

const std::vector<TastoComando>& TabellaTasti() {
  static const std::vector<TastoComando> tasti = {
      {Qt::CTRL | Qt::Key_N, 211},
      {Qt::CTRL | Qt::Key_O, 212},
      {Qt::CTRL | Qt::Key_F12, 212},
      {Qt::CTRL | Qt::Key_S, 213},
      {Qt::CTRL | Qt::Key_R, 22100},
      {QKeyCombination(Qt::Key_F12), 214},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_F12, 217},
      {Qt::CTRL | Qt::Key_G, 257},
      {Qt::CTRL | Qt::Key_C, 225},
      {Qt::CTRL | Qt::Key_V, 226},
      {QKeyCombination(Qt::Key_F5), 604},
      {Qt::CTRL | Qt::Key_D, 607},
      {Qt::CTRL | Qt::Key_Z, 728},
      {Qt::CTRL | Qt::Key_Y, 729},
  };
  return tasti;
}

}  // namespace vardo
