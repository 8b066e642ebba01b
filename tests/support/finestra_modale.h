#pragma once
// Runs what opens a modal window and closes the window of that kind once it is shown, so that
// a test never hangs on it. True when such a window came up.
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace vardo {

template <class Finestra>
bool ChiudiFinestraModale(const std::function<void()>& apri,
                          const std::function<void(Finestra&)>& compila = {}) {
  bool vista = false;
  QTimer attesa;
  attesa.setInterval(10);
  QObject::connect(&attesa, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* f = qobject_cast<Finestra*>(w);
      if (f == nullptr || !f->isVisible()) continue;
      attesa.stop();
      vista = true;
      if (compila) compila(*f);
      if (f->isVisible()) f->reject();
      return;
    }
  });
  attesa.start();
  apri();
  attesa.stop();
  return vista;
}

}  // namespace vardo
