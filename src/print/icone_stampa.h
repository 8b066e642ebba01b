#pragma once
// Icons of the printing windows' commands: the main window's image store where it has a drawn
// icon for the id, otherwise the desktop theme's icon of the generic command.
#include <QPixmap>

namespace vardo {

// A null pixmap when neither has one.
QPixmap IconaStampa(int id, int dimensione);

}  // namespace vardo
