#include "shell/mdiform1.h"

namespace vardo {

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MDIForm1");
  setWindowTitle("Vardo");
  resize(1200, 800);
}

}  // namespace vardo
