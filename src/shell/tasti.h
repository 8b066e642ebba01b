#pragma once
// The main window's key bindings: each raises the execute event of its command id, as the
// ribbon control of that id would.
#include <cstdint>
#include <vector>

#include <QKeySequence>

namespace vardo {

struct TastoComando {
  QKeyCombination tasti;
  int32_t id;
};

// In the order they are added.
const std::vector<TastoComando>& TabellaTasti();

}  // namespace vardo
