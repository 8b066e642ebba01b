#pragma once
// One walk over every datum of the project that has a place in the section, so that moving
// and mirroring the section leave nothing behind. The walk names each datum by its kind; the
// operation decides what that kind becomes.
#include <vector>

#include "model/progetto.h"

namespace vardo {

class OperazionePosizione {
 public:
  virtual ~OperazionePosizione() = default;
  virtual void Punto(float& x, float& y) = 0;
  virtual void Punto(double& x, double& y) = 0;
  // A polyline kept in the order of x (vertices from 1).
  virtual void Linea(std::vector<RecordVertice>& vertici) = 0;
  // Two abscissae, the lower first (a range, the bounds of the centre grid).
  virtual void IntervalloX(float& xMin, float& xMax) = 0;
  // A level alone.
  virtual void Quota(float& y) = 0;
  // A box given by its left edge, its level and its width to the right.
  virtual void Riquadro(double& x, double& y, double larghezza) = 0;
  virtual void Riquadro(float& x, float& y, float larghezza) = 0;
  // A horizontal component whose sign says the side it acts toward (a force, a moment, an
  // offset from a wall).
  virtual void Verso(float& v) = 0;
  // The anchor of a raster image, calibrated on a background.
  virtual void Immagine(PuntoDoppio& ancoraggio) = 0;
};

// The section lines and the profile copy, water tables (the list and the working one),
// piezometric lines, origin surfaces, in-situ tests, piezometers, walls, anchors and piles
// (with their offsets from walls), reinforced-earth blocks, reinforcing elements, concentrated
// loads (with Fx and M) and distributed loads, raster images, drawing objects (a text box as a
// box, a material polygon's cohesion fields left out), the search constraints and point
// series, the centre grid, the excavation, the benching range and the imported outlines.
void PercorriDatiPosizionati(Progetto& p, OperazionePosizione& op);

}  // namespace vardo
