#pragma once
// The loads on the section: each distributed load as a band over the ground chord with its
// value written upward across it, each concentrated load as red arrows for its two components
// and a red half circle for its moment, with their values and units. The section editor calls
// the two single-load routines itself to show a load being placed.
#include <string>

#include "model/progetto.h"
#include "model/superficie_disegno.h"
#include "render/disegna_sezione.h"

namespace vardo {

// What the single-load routines draw with besides the surface: the echo, the transform, the
// load scales of the project (0 or less: text-sized bands and arrows) and the separator of
// the numbers on the surface.
struct ContestoCarichi {
  const EcoDxf& eco;
  Trasformazione t;
  float scalaDistribuiti = 0.0f;  // pressure per drawn length unit of a band
  float scalaConcentrati = 0.0f;  // force per drawn length unit of an arrow
  char separatore = '.';
};

// All loads: text style 5, then the concentrated loads, then the distributed ones, in list
// order. colore is left holding the colour of the last distributed load (untouched when there
// is none). The label places of the distributed loads are compared within this pass only, so
// a redraw or a preview page never moves the labels of another.
void DisegnaCarichi(ContestoDisegno& c, Colore& colore);

// One distributed load from (xi, yi) to (xf, yf), world units, of pressure q, in the colour.
// ultimaXEtichetta is the device x of the label drawn before it in the same pass (0 at the
// start of a pass); a label within 0.5 of it moves to the load's end. It is set to the x of
// this load's label when one is drawn.
void DisegnaCaricoDistribuito(SuperficieDisegno& s, const ContestoCarichi& k, Colore colore,
                              float xi, float yi, float xf, float yf, float q,
                              float& ultimaXEtichetta);

// One concentrated load at the device point (x, y): components fx, fy and moment m. The arrow
// length is not divided by the drawing scale. The surface's font size is given back.
void DisegnaCaricoConcentrato(SuperficieDisegno& s, const ContestoCarichi& k, double x, double y,
                              float fx, float fy, float m);

}  // namespace vardo
