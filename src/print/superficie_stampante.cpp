/*
 * Sets up a drawing surface on an already active QPainter, taking resolution and pixel size from
 * its device, or 96 dpi and one pixel without a device.
 */
#include "print/superficie_stampante.h"

#include <QPaintDevice>
#include <QPainter>

namespace vardo {

SuperficieStampante::SuperficieStampante(QPainter& pittore) : pittore_(pittore) {
  QPaintDevice* d = pittore_.device();
  ImpostaPuntiPerPollice(d ? d->logicalDpiY() : 96.0);
  ImpostaDimensioniPixel(d ? d->width() : 1, d ? d->height() : 1);
  PreparaPittore(pittore_);
  SetScaleMode(UnitaScala::Pixel);
}

QPaintDevice* SuperficieStampante::DispositivoMisure() const { return pittore_.device(); }

}  // namespace vardo
