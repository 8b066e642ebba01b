/*
 * Fills polygons and rectangles with colours, hatches or tiled pictures, and draws the editor's
 * grid. RiempiPoligonoStile turns a fill type into a brush for the surface, but hands picture
 * fills on a printer to RiempiPoligonoBitmapStampante, which tiles them itself under a clip. Both
 * tiling routines use TileVisibili to limit their loops to what shows. The grid goes through
 * DisegnaLineaRiquadro, which applies the scale. Point lists start at index 1 and are copied
 * without element 0 before drawing.
 */
#include "render/riempimenti.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "render/immagini.h"

namespace vardo {
namespace {

// Vertices 1..n of two parallel arrays whose element 0 is unused.
std::vector<PuntoUtente> Vertici(const std::vector<double>& x, const std::vector<double>& y) {
  // The shorter array decides, so a mismatch in length cannot read past either. One element or
  // none gives an empty list, which the callers test for.
  const std::size_t n = std::min(x.size(), y.size());
  std::vector<PuntoUtente> v;
  for (std::size_t i = 1; i < n; ++i) v.push_back({x[i], y[i]});
  return v;
}

bool Finito(double v) { return std::isfinite(v); }

// First and last index k >= 0 of the tiles [a + k * passo, a + (k + 1) * passo] that can meet
// the visible range v0..v1, so that a picture tiled over a rectangle much larger than the
// surface paints only what shows. passo may be negative.
void TileVisibili(double a, double passo, double v0, double v1, long& primo, long& ultimo) {
  // Positions are counted in tiles from a. With a = 10, passo = 4 and a range of 15 to 22, t0 is
  // 1.25 and t1 is 3, so tiles 1 to 3 are kept. A negative passo reverses the two, hence the swap.
  double t0 = (v0 - a) / passo;
  double t1 = (v1 - a) / passo;
  if (t0 > t1) std::swap(t0, t1);
  primo = t0 > 0 ? static_cast<long>(std::floor(t0)) : 0;
  // When the visible range ends before the first tile, the last index of -1 makes the caller's
  // loop run zero times.
  ultimo = t1 > 0 ? static_cast<long>(std::floor(t1)) : -1;
}

void Polilinea(SuperficieDisegno& s, const std::vector<PuntoUtente>& v, Colore colore) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    // The modulo joins the last vertex back to the first and closes the outline.
    const PuntoUtente& b = v[(i + 1) % v.size()];
    s.Line(v[i].x, v[i].y, b.x, b.y, colore);
  }
}

}  // namespace

void RiempiPoligonoStile(SuperficieDisegno& s, const std::vector<double>& x,
                         const std::vector<double>& y, Colore coloreRiempimento, Colore coloreBordo,
                         int32_t tipoRiempimento, const std::string& fileImmagine,
                         int32_t stileTratteggio, int16_t maschera) {
  // Tested before the brush is built, because the printer form replaces the whole call, outline
  // included.
  if (tipoRiempimento == kRiempimentoImmagine && s.EStampante()) {
    RiempiPoligonoBitmapStampante(s, x, y, fileImmagine);
    return;
  }
  const std::vector<PuntoUtente> v = Vertici(x, y);
  if (v.empty()) return;
  Pennello pennello;
  pennello.colore = coloreRiempimento;
  switch (tipoRiempimento) {
    case kRiempimentoSolido:
      pennello.tipo = Pennello::Tipo::Solido;
      break;
    case kRiempimentoImmagine:
      // A file that gives no picture fills with the fill colour: the polygon stays visible.
      pennello.pattern = ImmagineDaFile(fileImmagine);
      // The brush colour was set before the switch, so the solid fallback needs nothing more.
      pennello.tipo = pennello.pattern ? Pennello::Tipo::Pattern : Pennello::Tipo::Solido;
      break;
    case kRiempimentoTratteggio:
      // A style the graphics layer does not know makes no brush, as any unknown fill type.
      pennello.tipo = stileTratteggio >= 0 && stileTratteggio <= 5 ? Pennello::Tipo::Tratteggio
                                                                   : Pennello::Tipo::Corrente;
      pennello.stileTratteggio = stileTratteggio;
      break;
    default:
      pennello.tipo = Pennello::Tipo::Corrente;
      break;
  }
  s.RiempiPoligono(v, coloreBordo, pennello, maschera != 0);
}

void RiempiPoligonoBitmapStampante(SuperficieDisegno& s, const std::vector<double>& x,
                                   const std::vector<double>& y, const std::string& fileImmagine) {
  const std::vector<PuntoUtente> v = Vertici(x, y);
  if (v.empty()) return;
  const Immagine* figura = ImmagineDaFile(fileImmagine);
  if (figura) {
    const ScalaUtente mappa = s.Scala();
    double sinistra = 0, destra = 0, alto = 0, basso = 0;
    // True until a finite vertex has been found. The first one sets all four limits, as starting
    // from 0 would pull the box towards the device origin. If it stays true there is no box and
    // just the outline is drawn.
    bool primo = true;
    for (const auto& p : v) {
      const double px = std::round(mappa.XInPixel(p.x));
      const double py = std::round(mappa.YInPixel(p.y));
      if (!Finito(px) || !Finito(py)) continue;
      if (primo) {
        sinistra = destra = px;
        alto = basso = py;
        primo = false;
      }
      sinistra = std::min(sinistra, px);
      destra = std::max(destra, px);
      alto = std::min(alto, py);
      basso = std::max(basso, py);
    }
    if (!primo) {
      const double w = figura->Larghezza;
      const double h = figura->Altezza;
      long c0 = 0, c1 = -1, r0 = 0, r1 = -1;
      const double vx0 = std::max(sinistra, 0.0);
      const double vx1 = std::min(destra, static_cast<double>(mappa.PixelWidth));
      const double vy0 = std::max(alto, 0.0);
      const double vy1 = std::min(basso, static_cast<double>(mappa.PixelHeight));
      // If the polygon's box lies off the page, the ranges keep their initial last index of -1 and
      // nothing is tiled.
      if (vx0 <= vx1 && vy0 <= vy1) {
        // The range is cut to the page but the tiles are still counted from the polygon's own left
        // edge, so the pattern does not shift when part of the polygon is outside. With a left
        // edge of -250 and a picture 100 wide, the first tile is 2, at -50.
        TileVisibili(sinistra, w, vx0, vx1, c0, c1);
        TileVisibili(alto, h, vy0, vy1, r0, r1);
      }
      const UnitaScala modo = s.ScaleMode();
      // The clip is set before the switch to pixels because v is in user units. Tiles that stick
      // out of the polygon are cut by it, so no cropping is needed here.
      s.ImpostaClipPoligono(v);
      s.SetScaleMode(UnitaScala::Pixel);
      for (long c = c0; c <= c1; ++c) {
        const double tx = sinistra + static_cast<double>(c) * w;
        if (tx > destra) break;
        for (long r = r0; r <= r1; ++r) {
          const double ty = alto + static_cast<double>(r) * h;
          if (ty > basso) break;
          s.PaintPicture(*figura, tx, ty);
        }
      }
      // Undoes the switch to pixels: first the saved mapping, then the former mode if it was not
      // the user one. The outline below is in user coordinates and needs the mapping back.
      s.ImpostaScala(mappa);
      if (modo != UnitaScala::Utente) s.SetScaleMode(modo);
      // Removed before the outline is drawn; otherwise the half of the line outside the polygon
      // would be cut off.
      s.RimuoviClip();
    }
  }
  Polilinea(s, v, 0);
}

void RiempiPoligonoGDI(SuperficieDisegno& s, const std::vector<Punto>& punti, Colore colore,
                       int16_t tratteggio) {
  // Point 0 alone is no polygon.
  if (punti.size() < 2) return;
  std::vector<PuntoUtente> v;
  for (std::size_t i = 1; i < punti.size(); ++i) v.push_back({punti[i].X, punti[i].Y});
  Pennello pennello;
  pennello.colore = colore;
  if (tratteggio != 0) {
    pennello.tipo = Pennello::Tipo::Tratteggio;
    pennello.stileTratteggio = kTratteggioDiagonaleIndietro;
  }
  // No border colour is passed, which leaves the outline to the surface's current pen, and the
  // mask is off.
  s.RiempiPoligono(v, std::nullopt, pennello, false);
}

void RiempiPoligonoBlocco(SuperficieDisegno& s, const std::vector<Punto>& punti, Colore colore,
                          int16_t tratteggio) {
  RiempiPoligonoGDI(s, punti, colore, tratteggio);
}

void RiempiRettangoloImmagine(SuperficieDisegno& s, double x1, double y1, double x2, double y2,
                              const Immagine& figura, int16_t contorno) {
  const double w =
      figura.Vuota() ? 0.0 : s.ScaleX(figura.Larghezza, UnitaScala::Pixel, UnitaScala::Utente);
  // On a surface whose y grows upwards this is negative, and the rows then step downwards from y1.
  const double h =
      figura.Vuota() ? 0.0 : s.ScaleY(figura.Altezza, UnitaScala::Pixel, UnitaScala::Utente);
  constexpr double kAltezzaMinimaTile = 0.01;
  // An empty picture or a value that is not finite skips the tiling, but the box at the end is
  // still drawn if asked for. Zero sizes must not reach the divisions below.
  if (w > 0 && h != 0 && Finito(w) && Finito(h) && Finito(x1) && Finito(x2) && Finito(y1) &&
      Finito(y2)) {
    const double sinistra = s.ScaleLeft();
    const double alto = s.ScaleTop();
    long c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    TileVisibili(x1, w, sinistra, sinistra + s.ScaleWidth(), c0, c1);
    TileVisibili(y1, h, alto, alto + s.ScaleHeight(), r0, r1);
    for (long c = c0; c <= c1; ++c) {
      const double x = x1 + static_cast<double>(c) * w;
      if (x > x2) break;
      // The last column takes what is left and the same share of the picture, so it is cropped at
      // its natural scale. With w = 4 and a rectangle from 0 to 10, the third tile starts at 8, is
      // 2 wide and uses 50 of 100 pixels.
      const double larghezza = std::min(w, x2 - x);
      const int sorgenteW = static_cast<int>(std::lround(larghezza / w * figura.Larghezza));
      if (sorgenteW < 1) continue;
      for (long r = r0; r <= r1; ++r) {
        const double y = y1 + static_cast<double>(r) * h;
        // The test follows the sign of h. If y2 does not lie in the direction of h from y1, the
        // first row already ends the loop and nothing is painted.
        if (h < 0 ? y < y2 : y > y2) break;
        // Keeps the sign of h, so max picks the smaller size when both are negative: h = -5 with 2
        // units left gives -2. Dividing by h below then gives a positive share.
        const double altezza = h < 0 ? std::max(h, y2 - y) : std::min(h, y2 - y);
        if (std::fabs(altezza) <= kAltezzaMinimaTile) continue;
        const int sorgenteH = static_cast<int>(std::lround(altezza / h * figura.Altezza));
        if (sorgenteH < 1) continue;
        s.PaintPicture(figura, x, y, larghezza, altezza,
                       SuperficieDisegno::Sorgente{0, 0, sorgenteW, sorgenteH});
      }
    }
  }
  if (contorno != 0) s.Line(x1, y1, x2, y2, s.ForeColor, ModoLinea::Riquadro);
}

void DisegnaLineaRiquadro(SuperficieDisegno& s, double x1, double y1, double x2, double y2,
                          Colore colore, std::string& modo, double scala) {
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : modo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ModoLinea m = ModoLinea::Linea;
  // Just the exact texts "B" and "BF" select a box; anything else draws a line.
  if (modo == "B") m = ModoLinea::Riquadro;
  if (modo == "BF") m = ModoLinea::RiquadroPieno;
  s.Line(x1 / scala, y1 / scala, x2 / scala, y2 / scala, colore, m);
}

double DimensioneTestoDaAltezza(const SuperficieDisegno& s, double altezza) {
  constexpr double kPuntiMinimi = 2.0;
  constexpr double kPuntiMassimi = 50.0;
  // The sign is turned because an upward height converts to a negative one on a y-up surface. A
  // height measured the other way comes out negative and gets the minimum size.
  const double punti = -s.ScaleY(altezza, UnitaScala::Utente, UnitaScala::Punti);
  if (!(punti >= kPuntiMinimi)) return kPuntiMinimi;  // a NaN as well
  return std::min(punti, kPuntiMassimi);
}

void DisegnaBandeGriglia(SuperficieDisegno& s, double xInizio, double xFine, double yInizio,
                         double yFine, double passoX, double passoY, double scala) {
  constexpr double kPassoMinimo = 0.01;
  if (!(passoX > kPassoMinimo) || !(passoY > kPassoMinimo) || s.EStampante()) return;
  // The loops below end when a coordinate passes its limit, which would never happen with NaN or
  // an infinite end.
  if (!Finito(xInizio) || !Finito(xFine) || !Finito(yInizio) || !Finito(yFine) || !Finito(passoX) ||
      !Finito(passoY)) {
    return;
  }
  xInizio = std::nearbyint(xInizio);
  yInizio = std::nearbyint(yInizio);
  // Adding 0.99 before truncating moves a positive end up to the next whole step unless it is less
  // than about 0.01 steps past one: with a step of 2, 10.2 becomes 12 while 10 stays 10.
  yFine = std::trunc(yFine / passoY + 0.99) * passoY;
  xFine = std::trunc(xFine / passoX + 0.99) * passoX;

  std::string pieno = "BF";
  // The loop's end is taken once, before the bands move it to the last band's right edge.
  const double fineBande = xFine;
  for (long i = 0;; ++i) {
    // Computed from the index instead of added up, so rounding errors do not build up across the
    // grid.
    const double x = xInizio + static_cast<double>(i) * 2.0 * passoX;
    if (x > fineBande) break;
    DisegnaLineaRiquadro(s, x, yInizio, x + passoX, yFine, kColoreBandaGriglia, pieno, scala);
    // With a start of 0, a step of 2 and an end of 12, bands start at 0, 4, 8 and 12, and the
    // right edge moves to 14. Both sets of lines below use this edge.
    xFine = x + passoX;
  }
  std::string linea = "L";
  for (long i = 0;; ++i) {
    const double x = xInizio + static_cast<double>(i) * passoX;
    // The half step of tolerance keeps the line on the right edge when rounding puts x slightly
    // past it. The lines come after the bands so that the fill does not cover them.
    if (x > xFine + passoX / 2.0) break;
    DisegnaLineaRiquadro(s, x, yInizio, x, yFine, kColoreLineaGriglia, linea, scala);
  }
  for (long i = 0;; ++i) {
    const double y = yInizio + static_cast<double>(i) * passoY;
    if (y > yFine) break;
    DisegnaLineaRiquadro(s, xInizio, y, xFine, y, kColoreLineaGriglia, linea, scala);
  }
}

}  // namespace vardo
