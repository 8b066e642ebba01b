/*
 * Turns wall data and results into strokes and labels on the caller's surface. The layer routine
 * takes coordinates ready to draw, while the pressure diagrams and the cross work in model lengths
 * and divide positions by scala at each drawing call. The foundation diagram gets the lower end of
 * its hatch lines from the segment intersection at the end. Nothing is remembered between calls,
 * but a routine that changes pen width, line style or text colour leaves a fixed value behind, not
 * the caller's former one.
 */
#include "render/disegno_rinforzi_tr.h"

#include <algorithm>
#include <cmath>

#include "model/array_util.h"
#include "model/geometria.h"
#include "model/numeri.h"
#include "model/unita.h"
#include "render/eco_dxf.h"

namespace vardo {
namespace {

constexpr Colore kGiallo = 65535;
constexpr Colore kRosso = 255;
constexpr Colore kBlu = 16711680;
constexpr Colore kVerde = 65280;

// Sets the text position and prints there.
void TestoIn(SuperficieDisegno& s, double x, double y, const std::string& testo) {
  s.CurrentX = x;
  s.CurrentY = y;
  s.Print(testo);
}

}  // namespace

void DisegnaRinforzo(SuperficieDisegno& s, float angolo, float x, float y, float L, float Lf,
                     float Lrip, float Le, int16_t tipo, int16_t etichette, int16_t dxf,
                     Colore colore, const std::string& nome, char separatore) {
  const double alfa = GradiInRadianti(angolo);
  const float le = Le > L ? L : Le;
  // The wrap stops an eightieth of Lf short: Lf 0.8 gives 0.01, so p4 lies 0.79 above the layer.
  const float delta = Lf / 80.0f;
  // Horizontal run of the facing per unit of rise: 90 degrees gives practically 0, 45 degrees
  // gives 1, so p4 then moves towards p1 as far as it rises.
  const double tanFacciata = std::tan(1.570796326794895 - alfa);
  const PuntoUtente p1{static_cast<double>(x) + L, y};
  const PuntoUtente p2{p1.x - le, y};
  const PuntoUtente p3{x, y};
  const PuntoUtente p4{x + (Lf - delta) * tanFacciata, static_cast<double>(y) + Lf - delta};
  const PuntoUtente p5{p4.x + Lrip, p4.y};

  // The points run from the far end to the front, then up the facing, so that neighbouring pairs
  // are segments; the surface loop and the DXF loop both rely on this order.
  std::vector<PuntoUtente> polilinea{p1, p2, p3};
  if (Lrip != 0.0f && tipo != kRinforzoStrisce && tipo != kRinforzoBarre) {
    polilinea.push_back(p4);
    polilinea.push_back(p5);
  }
  for (std::size_t i = 0; i + 1 < polilinea.size(); ++i)
    s.Line(polilinea[i].x, polilinea[i].y, polilinea[i + 1].x, polilinea[i + 1].y, colore);

  // The highlights cover segments already drawn, so they must come after the loop above.
  if (le > 0.0f && etichette == -1) {
    s.DrawWidth = 2;
    s.Line(p2.x, p2.y, p1.x, p1.y, kGiallo);
    s.Line(p3.x, p3.y, p2.x, p2.y, kRosso);
    if (tipo == kRinforzoGeosintetico) {
      s.Line(p3.x, p3.y, p4.x, p4.y, kBlu);
      s.Line(p4.x, p4.y, p5.x, p5.y, kVerde);
    }
    s.DrawWidth = 1;
  }

  if (dxf != 0) {
    // EcoDxf answers only to the flag -1, while any dxf other than 0 counts here, hence the
    // constant. The height 0 has no effect because only lines are echoed; highlights and labels
    // stay out of the export.
    const EcoDxf eco(-1, 0.0f);
    for (std::size_t i = 0; i + 1 < polilinea.size(); ++i)
      eco.Linea(polilinea[i].x, polilinea[i].y, polilinea[i + 1].x, polilinea[i + 1].y, 0);
  }

  if (etichette != -1) return;
  if (le > 0.0f) {
    const std::string t = "Le=" + FormatoNumero(le, "0.00", separatore);
    TestoIn(s, (p1.x + p2.x) / 2 - s.TextWidth(t) / 2, p1.y, t);
  }
  // As le is at most L, this cannot go below 0: L 5 with Le 1.5 gives 3.50, and Le 6 gives 0 and
  // no label.
  const float lr = L - le;
  if (lr > 0.0f) {
    const std::string t = "Lr=" + FormatoNumero(lr, "0.00", separatore);
    TestoIn(s, (p3.x + p2.x) / 2 - s.TextWidth(t) / 2, p3.y, t);
  }
  if (tipo == kRinforzoGeosintetico) {
    const std::string t = " Lf=" + FormatoNumero(Lf, "0.00", separatore);
    TestoIn(s, p4.x, (p4.y + p3.y) / 2 - s.TextHeight(t) / 2, t);
  }
  const std::string t = " Lo=" + FormatoNumero(L, "0.00", separatore) + " " + nome;
  TestoIn(s, p1.x, p1.y - s.TextHeight(t), t);
}

void DisegnaDiagrammaPressioni(SuperficieDisegno& s, float x0, float y0,
                               const ReinforcedEarthTypology& t, float scala, Colore colore,
                               char separatore) {
  // Outline and layers count from 1.
  const long n = UBound(t.Vertici);
  const long m = UBound(t.Rinforzi);
  if (n < 2 || m < 1 || scala == 0.0f) return;
  const auto strato = [&](long i) -> const LayerTR& {
    return t.Rinforzi[static_cast<std::size_t>(i)];
  };
  // Starting from 0 makes a set of layers without a positive pressure return below, before pmax is
  // used as a divisor.
  float pmax = 0.0f;
  for (long i = 1; i <= m; ++i) pmax = std::max(pmax, strato(i).Pressione);
  if (pmax == 0.0f) return;
  // The top of the block's back is the outline vertex before the last.
  const VertexTR& retro = t.Vertici[static_cast<std::size_t>(n - 1)];
  const float xb = x0 + retro.X + 0.5f;
  const float ytop = y0 + retro.Y;
  s.ForeColor = colore;
  s.DrawStyle = StileTratto::Punto;
  s.Line(xb / scala, y0 / scala, xb / scala, ytop / scala);
  // With pressures 10 and 20 the points lie four and eight letter widths from the axis, measured
  // before the division by scala.
  const double k = 8.0 * s.TextWidth("A") / pmax;
  // Each layer gets its tick and its own value at its own point; consecutive layers are joined.
  for (long i = 1; i <= m; ++i) {
    const double yi = y0 + strato(i).Y;
    const double xi = xb + k * strato(i).Pressione;
    // The last layer has no successor to join, and strato(i + 1) would run past m.
    if (i < m) {
      const double yj = y0 + strato(i + 1).Y;
      const double xj = xb + k * strato(i + 1).Pressione;
      s.Line(xi / scala, yi / scala, xj / scala, yj / scala);
    }
    s.Line(xb / scala, yi / scala, xi / scala, yi / scala);
    TestoIn(s, xi / scala, yi / scala,
            " " + FormatoNumero(strato(i).Pressione, "0.00", separatore) + EtichettaPressioni());
  }
  s.DrawStyle = StileTratto::Continuo;
  s.ForeColor = 0;
}

void DisegnaPressioniFondazione(SuperficieDisegno& s, double livello,
                                const ListaSingoli2D& pressioni, float scala, char separatore) {
  if (pressioni.Superiore1() < 2 || pressioni.Superiore2() < 3 || scala == 0.0f) return;
  const float fl = FattoreLunghezze();
  if (fl <= 0.0f) return;
  const float p1 = pressioni.Valore(1, 2);
  const float p2 = pressioni.Valore(1, 3);
  const float pm = Massimo(p1, p2);
  // The negated comparison also turns away a NaN maximum, besides the zero that k could not divide
  // by.
  if (!(pm > 0.0f)) return;
  // With fl 1 and pressures 50 and 100, k is 0.02 and the ends hang 1 and 2 below the base line.
  const double k = 2.0 / fl / pm;
  s.ForeColor = kVerde;
  const double xa = pressioni.Valore(2, 2);
  const double xb = pressioni.Valore(2, 3);
  const double y = livello;
  s.Line(0, y / scala, xb / scala, y / scala, kVerde);
  const double ha = k * p1;
  const double hb = k * p2;
  if (p1 != 0.0f || p2 != 0.0f) {
    // Only the xb end gets an edge of its own; at xa the first hatch line, i = 0, closes the
    // figure.
    s.Line(xb / scala, y / scala, xb / scala, (y - hb) / scala, kVerde);
    s.Line(xa / scala, (y - ha) / scala, xb / scala, (y - hb) / scala, kVerde);
    const std::string e1 = FormatoNumero(p1, "##0.0#", separatore) + " " + EtichettaPressioni();
    TestoIn(s, xa / scala - s.TextWidth(e1), y / scala - 0.5 * ha / scala, e1);
    const std::string e2 = FormatoNumero(p2, "##0.0#", separatore) + " " + EtichettaPressioni();
    TestoIn(s, xb / scala, y / scala - 0.5 * hb / scala, " " + e2);
    // With fl 1 the hatch lines are 0.1 apart, so a base 2 wide takes 20 steps and 21 lines.
    const double passo = 0.1 / fl;
    // Counted steps, so a last step that lands on xb is drawn and rounding adds none.
    const long passi = static_cast<long>(std::floor((xb - xa) / passo + 1e-6));
    for (long i = 0; i <= passi; ++i) {
      const double tx = xa + static_cast<double>(i) * passo;
      // The second segment is vertical at tx, so p.y is the height of the sloping edge there;
      // codice is not consulted.
      const Intersezione p = IntersezioneSegmenti(xa, y - ha, xb, y - hb, tx, y, tx, y - 10000.0);
      s.Line(tx / scala, y / scala, tx / scala, p.y / scala, kVerde);
    }
  }
  s.ForeColor = 0;
}

// 0.994 rounds to 0.99 and falls short, while 0.997 rounds to 1.00 and does not.
bool FattoreSottoUnoTR(float fattore) {
  if (fattore == -100.0f) return false;
  return ArrotondaPari(fattore, 2) < 1.0;
}

// One factor at -100 is enough to answer false, even when the other is 0.5.
bool StratoCedeTR(const LayerTR& strato) {
  if (strato.FsSfilamento == -100.0f || strato.FsRottura == -100.0f) return false;
  return FattoreSottoUnoTR(strato.FsSfilamento) || FattoreSottoUnoTR(strato.FsRottura);
}

void DisegnaCroceRottura(SuperficieDisegno& s, float x, float y, float scala) {
  // The angle is 45 degrees, so each arm reaches about 0.177 along x and y from the centre before
  // the division by scala.
  const float c = static_cast<float>(std::cos(0.7853981633974483));
  const float sn = static_cast<float>(std::sin(0.7853981633974483));
  const float r = 0.25f;
  s.DrawWidth = 2;
  s.Line((x - r * c) / scala, (y + r * sn) / scala, (x + r * c) / scala, (y - r * sn) / scala,
         kRosso);
  s.DrawWidth = 1;
  s.DrawWidth = 2;
  s.Line((x + r * c) / scala, (y + r * sn) / scala, (x - r * c) / scala, (y - r * sn) / scala,
         kRosso);
  s.DrawWidth = 1;
}

// Orders each segment's ends by x, intersects the endless lines through them, then tests the point
// against each segment's range. For codice 0, 1 and 2 the point is still filled in, on the
// extended lines. (0,0)-(2,2) with (0,2)-(2,0) has gradients 1 and -1 and intercepts 0 and 2,
// which gives (1, 1) and codice 3.
Intersezione IntersezioneSegmenti(double x1, double y1, double x2, double y2, double x3, double y3,
                                  double x4, double y4) {
  constexpr double kTolleranza = 0.005;
  constexpr double kParallele = 0.1;
  double xa = x1, ya = y1, xb = x2, yb = y2;
  if (xa > xb) {
    Scambia(xa, xb);
    Scambia(ya, yb);
  }
  double xc = x3, yc = y3, xd = x4, yd = y4;
  if (xc > xd) {
    Scambia(xc, xd);
    Scambia(yc, yd);
  }
  const auto pendenza = [](double xp, double yp, double xq, double yq) {
    return (yq - yp) / (xq - xp);
  };
  const auto quota = [](double xp, double yp, double xq, double yq) {
    return (yp * xq - yq * xp) / (xq - xp);
  };
  Intersezione r;
  bool su1 = false;
  bool su2 = false;
  // Exact comparisons keep zero out of the divisions by xq - xp; a nearly vertical segment still
  // passes here with a steep gradient.
  if (xb != xa && xd != xc) {
    const double m1 = pendenza(xa, ya, xb, yb), q1 = quota(xa, ya, xb, yb);
    const double m2 = pendenza(xc, yc, xd, yd), q2 = quota(xc, yc, xd, yd);
    // Must precede the division by m2 - m1, which could be 0. Gradients 1 and 1.05 already count
    // as parallel.
    if (std::abs(m1 - m2) < kParallele) {
      r.codice = std::abs(q1 - q2) < kParallele ? 4 : 5;
      return r;
    }
    r.x = -(q2 - q1) / (m2 - m1);
    r.y = r.x * m1 + q1;
    su1 = xa - kTolleranza <= r.x && r.x <= xb + kTolleranza;
    su2 = xc - kTolleranza <= r.x && r.x <= xd + kTolleranza;
  } else if (std::abs(xa - xb) <= kTolleranza && std::abs(xc - xd) >= kTolleranza) {
    const double m2 = pendenza(xc, yc, xd, yd), q2 = quota(xc, yc, xd, yd);
    r.x = xa;
    r.y = r.x * m2 + q2;
    // The ordering by x leaves ends at the same x as they came, so the range test on y needs its
    // own swap.
    if (ya > yb) Scambia(ya, yb);
    su1 = ya - kTolleranza <= r.y && r.y <= yb + kTolleranza;
    su2 = xc - kTolleranza <= r.x && r.x <= xd + kTolleranza;
  } else if (std::abs(xc - xd) <= kTolleranza && std::abs(xa - xb) >= kTolleranza) {
    const double m1 = pendenza(xa, ya, xb, yb), q1 = quota(xa, ya, xb, yb);
    r.x = xc;
    r.y = r.x * m1 + q1;
    su1 = xa - kTolleranza <= r.x && r.x <= xb + kTolleranza;
    if (yc > yd) Scambia(yc, yd);
    su2 = yc - kTolleranza <= r.y && r.y <= yd + kTolleranza;
  } else {
    // Both segments are narrower than 0.005 in x here and only their x is compared, so two
    // vertical pieces of one line give 4 even when they do not touch.
    r.codice = std::abs(xa - xc) <= kTolleranza ? 4 : 5;
    return r;
  }
  if (su1 && su2)
    r.codice = 3;
  else if (su1)
    r.codice = 1;
  else if (su2)
    r.codice = 2;
  return r;
}

}  // namespace vardo
