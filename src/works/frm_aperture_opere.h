#pragma once
// Openers of the type editors for the canvas keys (modeless) and the works pane's links (modal).
// A modeless window is returned, for the caller to register as a secondary window that goes
// before a project is replaced; it deletes itself when closed. A modal one has closed on return.
#include <QPointer>

#include "model/progetto.h"

class QDialog;
class QWidget;

namespace vardo {

QPointer<QDialog> MostraTipologieMuri(Progetto& p, QWidget* genitore, bool modale);
QPointer<QDialog> MostraTipologieTiranti(Progetto& p, QWidget* genitore, bool modale);

}  // namespace vardo
