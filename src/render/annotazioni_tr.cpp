/*
 * Draws the notes around the reinforced-earth wall, each function working on its own from the
 * typology and the surface. The point lists are read from index 1 up to UBound, and a scale of 0
 * ends a drawing function before it divides. The functions pass state to one another only through
 * the surface, whose current position, line style and text colour they change.
 * ControllaDimensioniBlocchiTR is the one that alters the typology, so it has to run before
 * DisegnaBlocchiFacciataTR for the corrected sizes to be drawn.
 */
#include "render/annotazioni_tr.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/array_util.h"
#include "model/geometria.h"
#include "model/numeri.h"
#include "model/unita.h"
#include "render/riempimenti.h"

namespace vardo {
namespace {

constexpr Colore kBlu = 16711680;
constexpr Colore kRosso = 255;

// There is no range check: callers must keep i between 1 and UBound of the same vector.
template <class T>
const T& Voce(const std::vector<T>& v, long i) {
  return v[static_cast<std::size_t>(i)];
}

}  // namespace

void DisegnaFaldaTR(SuperficieDisegno& s, const ReinforcedEarthTypology& t, float x0, float y0,
                    float scala, int16_t schedaAttiva) {
  if (scala == 0.0f) return;
  const long m = UBound(t.PuntiFalda);
  const auto q = [&](long i) {
    const VertexTR& v = Voce(t.PuntiFalda, i);
    return PuntoUtente{(x0 + v.X) / scala, (y0 + v.Y) / scala};
  };
  s.DrawStyle = StileTratto::Punto;
  // Half the side of the marker: dividing by the scale keeps the box 0.1 world units wide at any
  // scale.
  const double d = 0.05 / scala;
  for (long i = 1; i <= m; ++i) {
    const PuntoUtente a = q(i);
    if (i < m) {
      const PuntoUtente b = q(i + 1);
      s.Line(a.x, a.y, b.x, b.y, kBlu);
    }
    // The box comes after the segment that leaves the point, and the one that reaches it was drawn
    // in the previous pass, so it covers both line ends.
    if (schedaAttiva == 3) {
      s.Line(a.x - d, a.y + d, a.x + d, a.y - d, kBlu, ModoLinea::RiquadroPieno);
      s.CurrentX = a.x;
      s.CurrentY = a.y;
      s.Print(std::to_string(i));
    }
  }
  // Sets the continuous style whatever was in force before the call; otherwise later lines would
  // come out dotted.
  s.DrawStyle = StileTratto::Continuo;
}

void DisegnaSovraccarichiTR(SuperficieDisegno& s, const ReinforcedEarthTypology& t, float scala,
                            char separatore) {
  if (scala == 0.0f) return;
  const long n = UBound(t.Sovraccarichi);
  float hq = 0.0f;
  for (long i = 1; i <= n; ++i) hq = std::max(hq, Voce(t.Sovraccarichi, i).Q);
  // Length per unit of load. With a letter height of 0.2 and a largest load of 4, u is 0.2, so
  // that load stands 0.8 high and a load of 2 stands 0.4. Without a positive load u is 0, which
  // avoids the division and leaves the blocks flat on their base line.
  const double u = hq > 0.0f ? 4.0 * std::abs(s.TextHeight("A")) / hq : 0.0;
  for (long i = 1; i <= n; ++i) {
    const SurchargeTR& c = Voce(t.Sovraccarichi, i);
    const float h = static_cast<float>(u * c.Q);
    const float ax = c.X / scala, ay = c.Y / scala, bx = c.X2 / scala, by = c.Y2 / scala;
    float axs = 0, ays = 0, bxs = 0, bys = 0;
    // The angle is π/2, so both sides rise vertically by the same h and the top stays parallel to
    // the base even when the base slopes.
    PuntoPolare(ax, ay, 1.5707964f, h, axs, ays);
    PuntoPolare(bx, by, 1.5707964f, h, bxs, bys);
    s.Line(ax, ay, bx, by, c.Colore);
    s.Line(ax, ay, axs, ays, c.Colore);
    s.Line(bx, by, bxs, bys, c.Colore);
    s.Line(axs, ays, bxs, bys, c.Colore);
    const std::string etichetta =
        c.Nome + " " + TestoSingoloRegionale(c.Q, separatore) + " " + EtichettaPressioni();
    // In the default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    const int angolo = static_cast<int>(std::nearbyint(c.Angolo));
    s.TestoRuotato(angolo, (ax + bx) / 2.0 - s.TextWidth(etichetta) / 2.0,
                   (static_cast<double>(ay) + ays) / 2.0, etichetta, 0);
  }
}

void DisegnaDatiTerreniTR(SuperficieDisegno& s, const ReinforcedEarthTypology& t, float scala,
                          double ytop, char separatore) {
  if (scala == 0.0f) return;
  const double sinistra = -5.0 / scala;
  const SoilTR* terreni[3] = {&t.TerrenoRinforzato, &t.TerrenoRiempimento, &t.TerrenoFondazione};
  PuntoUtente inizio[3];
  bool disegnato[3] = {false, false, false};
  // Print goes back to the surface's left edge: each line is put at the legend's own.
  const auto riga = [&](const std::string& testo) {
    s.CurrentX = sinistra;
    s.Print(testo);
  };
  const auto blocco = [&](int k) {
    const SoilTR& z = *terreni[k];
    // The start height is kept before any text is printed, because the soil's square is drawn at
    // the end and CurrentY will have moved on by then.
    inizio[k] = {sinistra, s.CurrentY};
    disegnato[k] = true;
    riga(z.Nome);
    riga(TestoSingoloRegionale(z.PesoVolume, separatore) + " " + EtichettaPesi());
    riga("ø=" + TestoSingoloRegionale(z.Attrito, separatore) + "°");
    riga("c=" + TestoSingoloRegionale(z.Coesione, separatore) + " " + EtichettaPressioni());
  };
  // Only this block places CurrentY. When it is skipped, the next soil drawn starts at the height
  // the surface already has, so the caller must have set it.
  if (ytop > 0 && terreni[0]->PesoVolume > 0.0f) {
    s.CurrentY = ytop;
    blocco(0);
    riga(" ");
  }
  if (ytop > 0 && terreni[1]->PesoVolume > 0.0f) {
    blocco(1);
    s.ForeColor = 0;
    riga("");
  }
  if (terreni[2]->PesoVolume > 0.0f) {
    blocco(2);
    s.ForeColor = 0;
  }
  // Fixed sizes, not divided by the scale.
  for (int k = 0; k < 3; ++k) {
    // The squares wait until all the text is out, so drawing them cannot disturb the position from
    // which the next line of text continues.
    if (!disegnato[k]) continue;
    const PuntoUtente& p = inizio[k];
    s.Line(p.x - 0.36, p.y, p.x - 0.06, p.y - 0.3, terreni[k]->Colore, ModoLinea::RiquadroPieno);
  }
}

void DisegnaMarcatoriProfiloTR(SuperficieDisegno& s, const ReinforcedEarthTypology& t, float x0,
                               float y0, float scala) {
  if (scala == 0.0f) return;
  const double d = 0.05 / scala;
  const long n = UBound(t.Vertici);
  double xPrecedente = 0.0;
  for (long i = 1; i <= n; ++i) {
    const VertexTR& v = Voce(t.Vertici, i);
    const double x = (x0 + v.X) / scala;
    const double y = (y0 + v.Y) / scala;
    s.CurrentX = x;
    s.CurrentY = y;
    s.Line(x - d, y + d, x + d, y - d, kRosso, ModoLinea::RiquadroPieno);
    // Only the point just before is compared. For points at x 0, 0 and 1 the numbers 1 and 3
    // appear, so the labels of a vertical face do not pile up. The test on i is needed because
    // xPrecedente starts at 0, a position the first point may really have.
    if (i == 1 || x != xPrecedente) s.Print(std::to_string(i));
    xPrecedente = x;
  }
}

void ControllaDimensioniBlocchiTR(ReinforcedEarthTypology& t, float fattoreLunghezze) {
  // Besides refusing a useless factor, this protects the divisions below.
  if (!(fattoreLunghezze > 0.0f)) return;
  if (t.BaseBlocco * fattoreLunghezze > 10.0f || t.AltezzaBlocco * fattoreLunghezze > 10.0f) {
    // With a factor of 0.01, a width of 1200 is 12 m and exceeds the limit; both sizes then become
    // 1 / 0.01 = 100, which is 1 m in display lengths.
    t.BaseBlocco = 1.0f / fattoreLunghezze;
    t.AltezzaBlocco = 1.0f / fattoreLunghezze;
  }
}

void DisegnaBlocchiFacciataTR(SuperficieDisegno& s, const ReinforcedEarthTypology& t, float x0,
                              float y0, float scala, int32_t& coloreBlocco) {
  const Colore grigio = RGB(210, 210, 210);
  // Set before the early return, so the caller receives the grey even when no block is drawn.
  coloreBlocco = grigio;
  if (scala == 0.0f || !(t.BaseBlocco > 0.0f)) return;
  const float w = t.BaseBlocco, h = t.AltezzaBlocco;
  const long n = UBound(t.Vertici);
  for (long j = 1; j <= n; ++j) {
    const VertexTR& v = Voce(t.Vertici, j);
    if (v.Blocco == kFalso) continue;
    // Element 0 is not part of the polygon.
    const std::vector<double> xs{0, (x0 + v.X) / scala, (x0 + v.X) / scala, (x0 + v.X + w) / scala,
                                 (x0 + v.X + w) / scala};
    // The corners run up, right and down from the vertex, which is the block's lower left corner:
    // a vertex at (2, 3) with w 0.5 and h 1 covers x 2 to 2.5 and y 3 to 4 before offset and
    // scale.
    const std::vector<double> ys{0, (y0 + v.Y) / scala, (y0 + v.Y + h) / scala,
                                 (y0 + v.Y + h) / scala, (y0 + v.Y) / scala};
    RiempiPoligonoStile(s, xs, ys, grigio, 0, kRiempimentoSolido, "", 0, -1);
  }
}

}  // namespace vardo
