/*
 * Draws the works of a section from their placement records and the types these point to.
 * DisegnaOpere sets the label font, goes through the lists from element 1, with each item in its
 * own guarded step, and puts the text font back at the end. An item's routine looks up its type,
 * builds the outline, converts it with the Trasformazione, and draws it and echoes it to DXF. Some
 * zero dimensions are replaced in the type record itself, so drawing can change the project and a
 * later item of the same type sees the new value.
 */
#include "render/opere.h"

#include <cmath>
#include <vector>

#include "model/geometria.h"
#include "model/muri.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/preferenze.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

constexpr Colore kRosso = RGB(255, 0, 0);
constexpr Colore kVerde = RGB(0, 255, 0);
constexpr Colore kGrigioMuro = RGB(215, 215, 215);
constexpr double kPi = 3.14159265358979;
constexpr double kMezzoPi = 1.570796326794895;

// The item's type, element 0 included; nullptr outside the list.
template <class T>
T* Tipo(std::vector<T>& tipi, int16_t indice) {
  if (indice < 0 || static_cast<std::size_t>(indice) >= tipi.size()) return nullptr;
  return &tipi[static_cast<std::size_t>(indice)];
}

// Unlike Tipo, this refuses element 0, which is unused in the section lists. The negative case is
// excluded before the cast, which would turn it into a huge index.
template <class T>
T* Voce(std::vector<T>& voci, int indice) {
  if (indice < 1 || static_cast<std::size_t>(indice) >= voci.size()) return nullptr;
  return &voci[static_cast<std::size_t>(indice)];
}

// The solid fill of a work, outlined by the surface's current pen.
void Riempi(SuperficieDisegno& s, const std::vector<PuntoUtente>& punti, Colore colore) {
  Pennello pennello;
  pennello.tipo = Pennello::Tipo::Solido;
  pennello.colore = colore;
  s.RiempiPoligono(punti, std::nullopt, pennello, false);
}

// Joins consecutive points only; the last side appears just when the caller repeats the first
// point at the end, as DisegnaTirante does. Writing the test as i + 1 < size keeps an empty list
// from wrapping below zero.
void Contorno(const EcoDxf& eco, const std::vector<PuntoUtente>& punti) {
  for (std::size_t i = 0; i + 1 < punti.size(); ++i)
    eco.Linea(punti[i].x, punti[i].y, punti[i + 1].x, punti[i + 1].y);
}

void Asterisco(SuperficieDisegno& s, double x, double y) {
  s.CurrentX = x;
  s.CurrentY = y;
  s.Print("*");
}

// A label up a dash-dot line from (x, y1) to (x, y2), the text at (x, yt), turned upward.
void Quota(SuperficieDisegno& s, const EcoDxf& eco, const std::string& testo, double x, double y1,
           double y2, double yt) {
  // The line style is a property of the surface, so it goes back to solid straight after the line;
  // the works drawn next would otherwise get dash-dot outlines.
  s.DrawStyle = StileTratto::TrattoPunto;
  s.Line(x, y1, x, y2);
  s.DrawStyle = StileTratto::Continuo;
  eco.Linea(x, y1, x, y2);
  eco.Testo(testo, x, yt, 90.0, 0);
  s.TestoRuotato(90, x, yt, testo, 2);
}

}  // namespace

// One shared slot for the routine that draws reinforced-earth blocks. It is created on the first
// call and holds nothing until a caller stores something through the reference; until then
// DisegnaOpere skips the blocks.
DisegnoTerraRinforzata& DisegnaTerraRinforzata() {
  static DisegnoTerraRinforzata disegno;
  return disegno;
}

void DisegnaMuro(SuperficieDisegno& s, const ContestoOpere& k, RecordTipoMuro& tipo,
                 const RecordMuro& muro, Colore colore, int16_t etichette) {
  const Trasformazione& t = k.t;
  const float x = muro.Posizione.X;
  const float y = muro.Posizione.Y;
  int16_t gradoni = 1;
  // A negative St bypasses the step count and the zero-height test, so such a wall goes on with
  // one step. For the rest, the count is stored before the height test, so even a wall that is not
  // drawn can change its type.
  if (tipo.St >= 0.0f) {
    if (tipo.NumeroGradoni == 0) tipo.NumeroGradoni = 1;
    if (tipo.NumeroGradoni > 1) gradoni = tipo.NumeroGradoni;
    if (tipo.Hm == 0.0f) return;
  }
  // St equal to 0 still uses the steps but is not turned; only a positive St is.
  const int16_t rotazione = tipo.St > 0.0f ? RotazioneMuri() : int16_t{0};
  const std::vector<Punto> v =
      ContornoMuro(x, y, gradoni, tipo.Hm, tipo.Bv, tipo.Bm, tipo.St, tipo.Sb, tipo.Sf, rotazione);
  std::vector<PuntoUtente> punti;
  punti.reserve(v.size());
  // The outline is used from element 1, so element 0 is left out of both the fill and the echo.
  for (std::size_t i = 1; i < v.size(); ++i) punti.push_back(t.P(v[i].X, v[i].Y));
  Riempi(s, punti, muro.Attivo == kVero ? colore : kRosso);
  Contorno(k.eco, punti);

  if (etichette == -1 && preferenze().Visualizzazione.MostraQuoteMuri == 1 &&
      !tipo.Descrizione.empty()) {
    // x from the stem top of the wall as placed, the ends from the outline as drawn.
    const double h2 = 2.0 * tipo.Hm / t.scala;
    // With Hm 3 at scale 1, h2 is 6: the line ends 6 above outline point 2 and the text stands a
    // third lower, 4 above it.
    const double xl = t.X(x - tipo.St / 2.0);
    const double y1 = t.Y(v[1].Y);
    const double y2 = t.Y(v[2].Y) + h2;
    Quota(s, k.eco, tipo.Descrizione, xl, y1, y2, y2 - h2 / 3.0);
  }
  if (etichette != 0 && t.scala == 1.0f) Asterisco(s, t.X(x), t.Y(y));
}

void DisegnaTirante(SuperficieDisegno& s, const ContestoOpere& k, Progetto& p, int indice) {
  const RecordTirante* r = Voce(p.Opere.TirantiSezione, indice);
  if (!r) return;
  RecordTipoTirante* tipo = Tipo(p.Opere.TipiTirante, r->IndiceTipo);
  if (!tipo) return;
  // These defaults are written into the type before any geometry is computed, since a zero length
  // or diameter would flatten the shape. Other anchors of the same type then use them too.
  if (tipo->LunghezzaBulboTirante == 0.0f) tipo->LunghezzaBulboTirante = 8.0f;
  if (tipo->LunghezzaLiberaTirante == 0.0f) tipo->LunghezzaLiberaTirante = 4.0f;
  if (tipo->DiametroBulboTirante == 0.0f) tipo->DiametroBulboTirante = 0.7f;
  const Colore colore = tipo->ColoreTirante <= 0 ? kVerde : tipo->ColoreTirante;

  const Trasformazione& t = k.t;
  const double a = ConvertiInRadianti(tipo->InclinazioneTirante);
  const float Lf = static_cast<float>(t.L(tipo->LunghezzaLiberaTirante));
  const float Lb = static_cast<float>(t.L(tipo->LunghezzaBulboTirante));
  const float D = static_cast<float>(t.L(tipo->DiametroBulboTirante));
  // The step from the free band to the bonded one. With bulb 0.7 and bore 0.1 at scale 1, w is
  // 0.3, which leaves the free band 0.7 - 2 × 0.3 = 0.1 thick.
  const float w = static_cast<float>(
      t.L((tipo->DiametroBulboTirante - tipo->DiametroPerforazioneTirante) / 2.0));
  const double hs = t.L(0.25);

  // The free band under the axis, the bonded band centred on it, a small plate at the head.
  float X[12] = {}, Y[12] = {};
  // The outline runs from the head along the top and back underneath. With inclination 0, head (0,
  // 0), free length 4, bond 8, bulb 0.7 and bore 0.1, points 2 to 8 are (4, 0), (4, 0.3), (12,
  // 0.3), (12, -0.4), (4, -0.4), (4, -0.1) and (0, -0.1).
  X[1] = static_cast<float>(t.X(r->Posizione.X));
  Y[1] = static_cast<float>(t.Y(r->Posizione.Y));
  PuntoPolare(X[1], Y[1], -a, Lf, X[2], Y[2]);
  PuntoPolare(X[2], Y[2], kMezzoPi - a, w, X[3], Y[3]);
  PuntoPolare(X[3], Y[3], -a, Lb, X[4], Y[4]);
  PuntoPolare(X[4], Y[4], -a - kMezzoPi, D, X[5], Y[5]);
  PuntoPolare(X[5], Y[5], kPi - a, Lb, X[6], Y[6]);
  PuntoPolare(X[6], Y[6], kMezzoPi - a, w, X[7], Y[7]);
  PuntoPolare(X[7], Y[7], -kPi - a, Lf, X[8], Y[8]);
  // On an inclined anchor the square-cut end of the band would fall beside the head; forcing x
  // keeps the face against the plate vertical. Y[8] stays as computed.
  X[8] = X[1];
  X[9] = static_cast<float>(X[8] - hs);
  Y[9] = static_cast<float>(Y[8] - hs);
  X[10] = X[9];
  Y[10] = static_cast<float>(Y[1] + hs);
  // Point 11 repeats point 1 to close the echoed outline; the fill below takes only the first ten.
  X[11] = X[1];
  Y[11] = Y[1];
  std::vector<PuntoUtente> punti;
  for (int i = 1; i <= 11; ++i) punti.push_back({X[i], Y[i]});
  Riempi(s, {punti.begin(), punti.begin() + 10}, r->Attivo != 0 ? colore : kRosso);
  Contorno(k.eco, punti);

  if (t.scala == 1.0f) Asterisco(s, X[1], Y[1]);
  if (!tipo->DescrizioneTirante.empty() && preferenze().Visualizzazione.MostraQuoteTiranti == 1) {
    // The label is written upward, so its width decides the height of the line, here twice the
    // text. TextWidth measures in the surface's current font, which must therefore be set before
    // the call.
    const double tw = 2.0 * s.TextWidth(tipo->DescrizioneTirante);
    const double xl = X[11] + hs / 2.0;
    Quota(s, k.eco, tipo->DescrizioneTirante, xl, Y[9], Y[9] + tw, Y[1]);
  }
}

void DisegnaPalo(SuperficieDisegno& s, const ContestoOpere& k, Progetto& p, int indice) {
  const RecordPalo* r = Voce(p.Opere.PaliSezione, indice);
  if (!r) return;
  RecordTipoPalo* tipo = Tipo(p.Opere.TipiPalo, r->IndiceTipo);
  if (!tipo) return;
  // A pile type without an inclination (the methods that do not use it store 0) is drawn
  // vertical; the type keeps the 0 it was given, which the report prints.
  const float inclinazione = tipo->InclinazionePalo == 0.0f ? 90.0f : tipo->InclinazionePalo;
  if (tipo->DiametroPalo == 0.0f) tipo->DiametroPalo = 0.5f;
  if (tipo->LunghezzaPalo == 0.0f) tipo->LunghezzaPalo = 6.0f;
  // The angle from the vertical: 90 gives 0 and a pile straight down. With 80 and length 6, phi is
  // -10 degrees and the foot lies about 1.04 to the right of the head and 5.91 below it.
  const double phi = ConvertiInRadianti(inclinazione - 90.0f);
  const Colore colorePali = p.ModelloSezione.ColoriOpere.ColorePali;

  const Trasformazione& t = k.t;
  // The length stays in world units because it goes through t.P with the head, while the diameter
  // is converted now because it is added to points already converted.
  const double L = tipo->LunghezzaPalo;
  const double D = t.L(tipo->DiametroPalo);
  // The left edge is the pile's axis; its width is measured across, horizontally.
  const PuntoUtente p1 = t.P(r->Testa.X, r->Testa.Y);
  const PuntoUtente p2 = t.P(r->Testa.X - L * std::sin(phi), r->Testa.Y - L * std::cos(phi));
  const PuntoUtente p3{p2.x + D, p2.y};
  const PuntoUtente p4{p1.x + D, p1.y};
  Riempi(s, {p1, p2, p3, p4}, r->Attivo != 0 ? colorePali : kRosso);
  Contorno(k.eco, {p1, p2, p3, p4});

  // Only a pile with IndiceMuro 0 gets the box on its head, 0.7 high and 0.1 wider on each side,
  // and only such a pile can have a label.
  if (r->IndiceMuro == 0) {
    const double u = t.L(0.1);
    const double alto = p1.y + t.L(0.7);
    s.FillColor = colorePali;
    s.Line(p1.x - u, alto, p4.x + u, p1.y, std::nullopt, ModoLinea::Riquadro);
    s.FillColor = 0;
    k.eco.Box(p1.x - u, alto, p4.x + u, p1.y);
    if (!tipo->DescrizionePalo.empty() && preferenze().Visualizzazione.MostraQuotePali == 1) {
      // The line runs from the foot to two text widths above the head. With a text width of 3, tw
      // is 6 and the text starts 1 above the head.
      const double tw = 2.0 * s.TextWidth(tipo->DescrizionePalo);
      const double xl = p1.x + tipo->DiametroPalo * 0.5 / t.scala;
      Quota(s, k.eco, tipo->DescrizionePalo, xl, p2.y, p1.y + tw, p1.y + tw / 6.0);
    }
  }
  if (t.scala == 1.0f) Asterisco(s, p1.x, p1.y);
}

void DisegnaElementoRinforzo(SuperficieDisegno& s, const ContestoOpere& k, Progetto& p,
                             int indice) {
  RecordElementoRinforzo* e = Voce(p.ElementiRinforzo, indice);
  if (!e) return;
  // An element without an inclination is drawn with a vertical facing; the element keeps the
  // value it was given.
  const double beta = GradiInRadianti(e->Inclinazione <= 0.0f ? 90.0f : e->Inclinazione);
  // Embedded length, facing and fold-back.
  const double x3 = e->X + e->LunghezzaFacciata / std::tan(beta);
  // LunghezzaFacciata is used as a height, not as a length along the slope: 0.6 at 60 degrees
  // rises 0.6 and shifts x by about 0.35. Above 90 degrees the tangent is negative and the facing
  // leans the other way.
  const double y3 = e->Y + e->LunghezzaFacciata;
  const std::vector<PuntoUtente> punti{k.t.P(e->X + e->Lunghezza, e->Y), k.t.P(e->X, e->Y),
                                       k.t.P(x3, y3), k.t.P(x3 + e->LunghezzaRipiegatura, y3)};
  // An open path from the far end of the embedded length to the end of the fold-back, so it is
  // drawn as lines and not filled.
  for (std::size_t i = 0; i + 1 < punti.size(); ++i)
    s.Line(punti[i].x, punti[i].y, punti[i + 1].x, punti[i + 1].y, e->Colore);
  Contorno(k.eco, punti);
}

void DisegnaOpere(ContestoDisegno& c) {
  SuperficieDisegno& s = c.superficie;
  Progetto& p = c.progetto;
  RecordOpere& o = p.Opere;
  const ContestoOpere k{c.eco, c.t};
  // Set before the lists because the label lengths of piles and anchors are measured in this font.
  ImpostaFontTesto(s, StileTesto(p, kStileCarichiOpere), c.t.scala);

  for (std::size_t i = 1; i < o.MuriSezione.size(); ++i) {
    TentaPasso([&] {
      const RecordMuro& muro = o.MuriSezione[i];
      RecordTipoMuro* tipo = Tipo(o.TipiMuro, muro.IndiceTipo);
      if (!tipo) return;
      // A type colour of 0 means none was chosen and gives the grey, so a wall cannot be black
      // through this value.
      const Colore colore = tipo->Colore != 0 ? tipo->Colore : kGrigioMuro;
      DisegnaMuro(s, k, *tipo, muro, colore, -1);
    });
  }
  const DisegnoTerraRinforzata& blocco = DisegnaTerraRinforzata();
  for (std::size_t i = 1; i < p.OpereTerraRinforzata.size() && blocco; ++i) {
    TentaPasso([&] {
      const RecordOperaTerraRinforzata& b = p.OpereTerraRinforzata[i];
      const int16_t tipologia = b.IndiceTipologia;
      // Type 0 is refused here, while Tipo accepts element 0 for walls, piles and anchors.
      if (tipologia <= 0 || static_cast<std::size_t>(tipologia) >= p.TerreRinforzate.size()) return;
      const auto& vertici = p.TerreRinforzate[static_cast<std::size_t>(tipologia)].Vertici;
      if (vertici.size() < 2) return;
      ChiamataTerraRinforzata chiamata;
      // The block is placed by its vertex 1, so that vertex's own x is taken off: b.X 12 with
      // vertex 1 at x 2 gives an offset of 10. The y is passed as it is. The size test above
      // ensures that vertex 1 exists.
      chiamata.xOffset = b.X - vertici[1].X;
      chiamata.yOffset = b.Y;
      chiamata.tipologia = tipologia;
      chiamata.combinazione = 0;
      chiamata.stato = "I";
      chiamata.coloreRiempimento = 0;
      chiamata.dxf = c.dxf;
      chiamata.scala = c.t.scala;
      chiamata.disegna = 0;
      blocco(s, chiamata);
    });
  }
  for (std::size_t i = 1; i < o.PaliSezione.size(); ++i)
    TentaPasso([&] { DisegnaPalo(s, k, p, static_cast<int>(i)); });
  for (std::size_t i = 1; i < o.TirantiSezione.size(); ++i)
    TentaPasso([&] { DisegnaTirante(s, k, p, static_cast<int>(i)); });
  for (std::size_t i = 1; i < p.ElementiRinforzo.size(); ++i)
    TentaPasso([&] { DisegnaElementoRinforzo(s, k, p, static_cast<int>(i)); });
  // Outside the guarded steps, so a work that failed does not leave the label font on the surface.
  ImpostaFontBarra(s);
}

}  // namespace vardo
