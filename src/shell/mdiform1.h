#pragma once
// The main window. Later work fills it with the ribbon, the status bar and the section editor.
#include <QMainWindow>

namespace vardo {

class MDIForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit MDIForm1(QWidget* parent = nullptr);
};

}  // namespace vardo
