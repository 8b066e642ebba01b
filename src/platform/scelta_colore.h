#pragma once
// The one colour chooser of the windows, over QColorDialog; tests answer in its place.
#include <functional>
#include <optional>

#include <QColor>

class QWidget;

namespace vardo {

// The colour chosen, starting from `iniziale` (black when invalid); nothing on cancel.
std::optional<QColor> SceltaColore(QWidget* genitore, const QColor& iniziale);

// Replaces the dialog (tests); an empty function restores it.
using RispostaSceltaColore = std::function<std::optional<QColor>(QWidget*, const QColor&)>;
void ImpostaRispostaSceltaColore(RispostaSceltaColore risposta);

}  // namespace vardo
