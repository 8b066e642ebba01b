/*
 * Draws the concentrated and distributed loads on the surface and repeats them in the DXF echo.
 * DisegnaCarichi sets the font, gathers the scales and separator into one context and then draws
 * the concentrated loads before the distributed ones. The font must come first, because arrowheads
 * and fallback lengths are measured from its letters. Concentrated loads arrive already divided by
 * the drawing scale, while distributed loads arrive in world units and are transformed inside.
 * Labels use the chosen decimal separator on the surface and a point in the DXF.
 */
#include "render/carichi.h"

#include <algorithm>
#include <cmath>

#include "model/geometria.h"
#include "model/numeri.h"
#include "model/unita.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

constexpr Colore kRosso = RGB(255, 0, 0);
constexpr double kPi = 3.14159265358979;
// Labels whose x lies this close (device units) to the one before would overprint it.
constexpr double kDistanzaEtichette = 0.5;

double Segno(float v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// The colour reaches the surface only; the echo gets the bare coordinates.
void Tratto(SuperficieDisegno& s, const EcoDxf& eco, double x1, double y1, double x2, double y2,
            Colore colore) {
  s.Line(x1, y1, x2, y2, colore);
  eco.Linea(x1, y1, x2, y2);
}

std::string TestoForza(float f, char separatore) {
  return FormatoNumero(f, "####0.00 ", separatore) + " " + EtichettaForze();
}

}  // namespace

void DisegnaCarichi(ContestoDisegno& c, Colore& colore) {
  SuperficieDisegno& s = c.superficie;
  const Progetto& p = c.progetto;
  ImpostaFontTesto(s, StileTesto(p, kStileCarichiOpere), c.t.scala);
  const ContestoCarichi k{c.eco, c.t, p.FattoriParziali.ScalaCarichiDistribuiti,
                          p.FattoriParziali.ScalaCarichiConcentrati,
                          c.impostazioni.SeparatoreDecimale};
  const auto& concentrati = p.CarichiConcentrati;
  for (std::size_t i = 1; i < concentrati.size(); ++i) {
    const RecordCaricoConcentrato& r = concentrati[i];
    DisegnaCaricoConcentrato(s, k, r.Punto.X / c.t.scala, r.Punto.Y / c.t.scala, r.Fx, r.Fy, r.M);
  }
  float ultimaXEtichetta = 0.0f;
  const auto& distribuiti = p.CarichiDistribuiti;
  for (std::size_t i = 1; i < distribuiti.size(); ++i) {
    const RecordCaricoDistribuito& r = distribuiti[i];
    // The caller's colour is overwritten for each load and ends as that of the last one; without
    // distributed loads it keeps its value.
    colore = r.Colore;
    DisegnaCaricoDistribuito(s, k, colore, r.Inizio.X, r.Inizio.Y, r.Fine.X, r.Fine.Y, r.Q,
                             ultimaXEtichetta);
  }
}

void DisegnaCaricoDistribuito(SuperficieDisegno& s, const ContestoCarichi& k, Colore colore,
                              float xi, float yi, float xf, float yf, float q,
                              float& ultimaXEtichetta) {
  const Trasformazione& t = k.t;
  // A load of 20 with a load scale of 10 and a drawing scale of 0.5 gives 20 / 10 / 0.5 = 4. A
  // missing load scale or a load not above 0 falls back to two text heights, so the band can still
  // be seen.
  const double h = k.scalaDistribuiti > 0 && q > 0 ? q / k.scalaDistribuiti / t.scala
                                                   : 2.0 * std::fabs(s.TextHeight("1"));
  const PuntoUtente p1 = t.P(xi, yi);
  const PuntoUtente p2 = t.P(xf, yf);
  // The lower edge on the ground chord, the upper one raised by h, then the two ends.
  Tratto(s, k.eco, p1.x, p1.y, p2.x, p2.y, colore);
  Tratto(s, k.eco, p1.x, p1.y + h, p2.x, p2.y + h, colore);
  Tratto(s, k.eco, p2.x, p2.y, p2.x, p2.y + h, colore);
  Tratto(s, k.eco, p1.x, p1.y, p1.x, p1.y + h, colore);
  // The start point, on the surface only.
  if (t.x0 == 0.0f) s.Circle(p1.x, p1.y, 0.1 / t.scala, colore);
  // A load not above 0 keeps its outline but gets no arrows or label, and the remembered label
  // position stays as it was.
  if (!(q > 0)) return;
  // Three arrows down onto the ground show which way the load acts; a band the scale makes
  // too thin to see still gets arrows of text height.
  const double freccia = std::max(std::fabs(h), 2.0 * std::fabs(s.TextHeight("1")));
  // An arrow of length 2 has a head 0.6 high, with each stroke ending 0.3 to the side of the
  // shaft.
  const double punta = 0.3 * freccia;
  for (const double f : {0.25, 0.5, 0.75}) {
    const double xa = p1.x + f * (p2.x - p1.x), ya = p1.y + f * (p2.y - p1.y);
    Tratto(s, k.eco, xa, ya + freccia, xa, ya, colore);
    Tratto(s, k.eco, xa, ya, xa - 0.5 * punta, ya + punta, colore);
    Tratto(s, k.eco, xa, ya, xa + 0.5 * punta, ya + punta, colore);
  }
  const std::string unita = " " + EtichettaPressioni();
  double x = p1.x + 0.5 / t.scala;
  // The height comes from the end point, not the start, so on sloping ground the label is level
  // with the band's top at its far end.
  const double y = p2.y + h;
  // With the previous label at 10.2 and this one due at 10, the gap of 0.2 sends it to the end of
  // the load. Only the last label is remembered, and the new place is not tested again.
  if (std::fabs(x - ultimaXEtichetta) <= kDistanzaEtichette) x = p2.x;
  s.TestoRuotato(90, x, y, FormatoNumero(q, "##0.00", k.separatore) + unita, 0);
  k.eco.Testo(FormatoNumero(q, "##0.00", '.') + unita, x, y, 0.0, 1);
  ultimaXEtichetta = static_cast<float>(x);
}

void DisegnaCaricoConcentrato(SuperficieDisegno& s, const ContestoCarichi& k, double x, double y,
                              float fx, float fy, float m) {
  // One length for both arrows, from the larger component; text-sized without a scale.
  const float maggiore = Massimo(std::fabs(fx), std::fabs(fy));
  // For components 30 and -40 with a load scale of 20, both arrows are 40 / 20 = 2 long, so their
  // lengths do not compare the components. The drawing scale plays no part here, unlike in the
  // distributed loads. A moment alone leaves maggiore at 0 and takes the text width.
  const double L = k.scalaConcentrati > 0 && maggiore > 0 ? maggiore / k.scalaConcentrati
                                                          : s.TextWidth("AAAAAAAA");
  // Measured before the font shrinks, so the arrowheads do not follow the smaller label size.
  const double a = s.TextWidth("A");
  const double dimensione = s.FontSize;
  s.FontSize = 0.8 * dimensione;
  // The DXF text height serves as an estimate of the width of one character when the horizontal
  // force label is centred.
  const double H = k.eco.Attivo() ? k.eco.AltezzaTesto() : 0.0;

  if (fx != 0) {
    const double sg = Segno(fx);
    // The head sits on the load point and the shaft leaves on the side of the sign: a positive fx
    // puts the shaft to the right of the point.
    const double xe = x + L * sg;
    Tratto(s, k.eco, x, y, xe, y, kRosso);
    Tratto(s, k.eco, x, y, x + a * sg, y + a, kRosso);
    Tratto(s, k.eco, x, y, x + a * sg, y - a, kRosso);
    const std::string testo = TestoForza(fx, k.separatore);
    // The formula centres the text for either sign: with xe = x - 4 and a text 1 wide it starts at
    // x - 2.5 and ends at x - 1.5, around the middle x - 2.
    s.CurrentX = x + 0.5 * ((xe - x) - s.TextWidth(testo));
    s.CurrentY = y - s.TextHeight("A");
    s.Print(testo);
    const std::string testoDxf = TestoForza(fx, '.');
    k.eco.Testo(testoDxf, x + 0.5 * ((xe - x) - H * static_cast<double>(testoDxf.size())), y);
  }
  if (fy != 0) {
    const double sg = Segno(fy);
    const double ye = y + L * sg;
    Tratto(s, k.eco, x, y, x, ye, kRosso);
    Tratto(s, k.eco, x, y, x - a, y + a * sg, kRosso);
    Tratto(s, k.eco, x, y, x + a, y + a * sg, kRosso);
    const std::string testo = TestoForza(fy, k.separatore);
    // The text is turned to run along the shaft, so its width is taken off the vertical extent.
    s.TestoRuotato(90, x, y + 0.5 * ((ye - y) - s.TextWidth(testo)), testo, 2);
    k.eco.Testo(TestoForza(fy, '.'), x, y + 0.5 * (ye - y), 90.0, 1);
  }
  if (m != 0) {
    const double sg = Segno(m);
    const double r = 0.5 * L;
    const std::string unita = " " + EtichettaForze() + EtichettaLunghezze();
    s.Circle(x, y, r, kRosso, 0.0, kPi);
    // The arc is the upper half circle. The head stands at its right end for a positive moment and
    // at its left end for a negative one, with both strokes rising from the tip, so a positive
    // moment reads as clockwise.
    const double xm = x + r * sg;
    s.Line(xm, y, xm - a, y + a, kRosso);
    s.Line(xm, y, xm + a, y + a, kRosso);
    s.CurrentX = x + r;
    s.CurrentY = y + r;
    s.Print(FormatoNumero(m, "##### ", k.separatore) + unita);
    // The same half circle as on the surface, here with its angles in degrees instead of radians.
    k.eco.Arco(x, y, r, 0.0, 180.0);
    k.eco.Linea(xm, y, xm - a, y + a);
    k.eco.Linea(xm, y, xm + a, y + a);
    k.eco.Testo(FormatoNumero(m, "##### ", '.') + unita, x + r, y + r, 0.0, 1);
  }
  // Without this the reduction to 0.8 would build up from one load to the next, to 0.64 at the
  // second.
  s.FontSize = dimensione;
}

}  // namespace vardo
