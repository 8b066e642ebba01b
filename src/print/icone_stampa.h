#pragma once
// Icons of the printing windows' commands: the main window's image store by command id, and
// the desktop theme's icon of the generic commands the store does not name.
#include <QPixmap>

namespace vardo {

// A null pixmap when neither has one.
QPixmap IconaStampa(int id, int dimensione);

}  // namespace vardo
