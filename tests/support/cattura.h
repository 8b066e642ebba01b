#pragma once
// A widget saved as a PNG as it would look on screen, at one device pixel per pixel. Shared by
// the window tests' screenshots and the tool that renews the pictures of the help and the docs.
#include <QString>

class QWidget;

namespace vardo {

// Lays the widget out and writes it to percorso (the folder must exist); false on failure.
bool CatturaWidget(QWidget& widget, const QString& percorso);

}  // namespace vardo
