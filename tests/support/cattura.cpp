/*
 * Settles style and layout before rendering the widget off screen to a PNG, since it may never
 * have been shown.
 */
#include "cattura.h"

#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace vardo {

bool CatturaWidget(QWidget& widget, const QString& percorso) {
  widget.ensurePolished();
  if (widget.layout()) widget.layout()->activate();
  QPixmap shot = widget.grab();
  shot.setDevicePixelRatio(1);
  return shot.save(percorso, "PNG");
}

}  // namespace vardo
