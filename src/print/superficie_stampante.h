#pragma once
// The drawing surface on a printer: the painter surface over a QPainter that a print job has
// opened on a QPrinter. Its pixels are the printer's dots over the printable area, its
// resolution the printer's, so texts keep their points and pens their width on paper. A printer
// cannot mix with what is already on the sheet: the XOR, invert and mask mixes are drawn in
// copy mode.
#include "platform/superficie_pittore.h"

class QPainter;

namespace vardo {

class SuperficieStampante : public SuperficiePittore {
 public:
  // The painter must be active on its device for the life of the surface (not owned).
  explicit SuperficieStampante(QPainter& pittore);

  bool EStampante() const override { return true; }
  bool OperazioniRaster() const override { return false; }

 protected:
  QPainter& Pittore() override { return pittore_; }
  QPainter* PittoreAperto() override { return &pittore_; }
  QPaintDevice* DispositivoMisure() const override;

 private:
  QPainter& pittore_;
};

}  // namespace vardo
