#pragma once
// The graph plotter of the DEM soil-data window: a polyline of test points or of the strength
// envelope on a small picture, with markers, value labels, dotted projections, the axes, a live
// read-out at a cursor abscissa and, on the envelope, the Mohr circle touching it there.
// Graph units are those of the data (mm against a pressure or an angle, or σ against τ).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/superficie_disegno.h"

namespace vardo {

// What the plotter takes from the window around it: how its picture is cleared, the desktop's
// button-face colour of the projections, and the user's decimal separator of the labels.
struct AmbienteGrafico {
  std::function<void()> Pulisci;
  Colore ColoreFacciaPulsante = RGB(240, 240, 240);
  char SeparatoreDecimale = '.';
};

// Clears the picture and draws the polyline of points 0..n (n the upper bound of Y) on a scale
// fitted to points 1..n. Xcorr > 0 reads the polyline off at that abscissa into px2, py2 (left
// untouched when nothing is found) and, with Flag0, draws the Mohr circle there.
void Draw(SuperficieDisegno& Picture1, const std::vector<float>& X, const std::vector<float>& Y,
          Colore Color1, Colore Color2, int16_t Assi, const std::string& EtichettaX,
          const std::string& EtichettaY, bool VisualizzaValori, float Xcorr, float& px2, float& py2,
          bool Flag0, bool rapportoscala, const AmbienteGrafico& ambiente);

// The point P where the line through A and B meets the line through C and D, with r its place
// along A→B (0 at A, 1 at B) and s along C→D. Parallel lines give r = s = −1 and leave P.
void Intersezionirette(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Dx,
                       float Dy, float& Px, float& Py, float& r, float& s);

// A circle of centre (xo, yo) and radius R in graph units, as 629 short segments in the
// picture's current pen.
void dwcerchio(SuperficieDisegno& Picture1, float xo, float yo, float R);

// The one-letter axis labels as the graphs show them: d, f, s, t become δ, φ, σ, τ.
std::string EtichettaGreca(const std::string& etichetta);

// The value rounded to the decimals, halves to even, in its shortest text with the separator.
std::string TestoArrotondato(double valore, int decimali, char separatore);

}  // namespace vardo
