/*
 * Asks for a colour through one replaceable function kept in a static, or through the Qt dialog
 * while none is set.
 */
#include "platform/scelta_colore.h"

#include <QColorDialog>

namespace vardo {
namespace {
RispostaSceltaColore& Risposta() {
  static RispostaSceltaColore r;
  return r;
}
}  // namespace

std::optional<QColor> SceltaColore(QWidget* genitore, const QColor& iniziale) {
  if (Risposta()) return Risposta()(genitore, iniziale);
  const QColor c =
      QColorDialog::getColor(iniziale.isValid() ? iniziale : QColor(Qt::black), genitore);
  // A cancelled dialog returns an invalid colour.
  if (!c.isValid()) return std::nullopt;
  return c;
}

void ImpostaRispostaSceltaColore(RispostaSceltaColore risposta) {
  Risposta() = std::move(risposta);
}

}  // namespace vardo
