/*
 * Works out one tower's outlines and stores them twice: as preview polylines around the block's
 * base centre, and as objects shifted to the insertion point. CalcolaTorre sets the preview
 * window, adds block and body, then has Bracci (Tipo 0) or Pale (Tipo 1) append the head to the
 * same DisegnoTorre; another Tipo gets no head. AggiungiTorre copies the objects into the
 * collection without reading Valido, so its caller must check that first.
 */
#include "model/torre.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace vardo {
namespace {

using Linea = std::vector<PuntoDoppio>;

// Copies at most the first n vertices. Pale passes 5 for its 6-vertex blades, which leaves the
// repeated closing vertex out of the objects.
Linea Sposta(const Linea& l, double dx, double dy, std::size_t n) {
  Linea r;
  for (std::size_t i = 0; i < n && i < l.size(); ++i) r.push_back({l[i].X + dx, l[i].Y + dy});
  return r;
}

void Aggiungi(DisegnoTorre& t, const char* tipo, double larghezza, int32_t colore, Linea vertici) {
  t.Oggetti.push_back({tipo, larghezza, colore, std::move(vertici)});
}

// A blade turned by the rotor's rule: the angle measured from the downward axis, the sixth
// vertex repeating the copy's first.
Linea RuotaPala(const Linea& pala, double base) {
  // With base 0 a vertex below the axis stays in place: (0.2, -13.33) has theta -0.015 and phi
  // about -1.556, which gives the same point again. A larger base turns it counterclockwise.
  Linea r;
  for (std::size_t i = 0; i + 1 < pala.size(); ++i) {
    const double x = pala[i].X, y = pala[i].Y;
    const double raggio = std::sqrt(x * x + y * y);
    const double theta = y == 0.0 ? -std::numbers::pi / 2 : std::atan(x / y);
    const double phi = (base - std::numbers::pi / 2) - theta;
    r.push_back({raggio * std::cos(phi), raggio * std::sin(phi)});
  }
  r.push_back(r.front());
  return r;
}

// With the constants in use the right arm leaves the body at top - 1, its end spans top - 2 to top
// + 1, and it returns to the body's corner at exactly top, because e is a third of b.
void Bracci(const DatiTorre& d, double wTop, double top, double X, double Y, DisegnoTorre& t) {
  const double e = kTorreE, a = kTorreA, b = kTorreB, c = kTorreC, dd = kTorreD;
  const double h = wTop / 2;
  const double g = ScostamentoBracciTorre(d);
  const Linea destro = {{h + g, top - e},
                        {h + dd, top - e},
                        {h + dd, top - 2 * e},
                        {h + dd + c, top - 2 * e},
                        {h + dd + c, top - 2 * e + b},
                        {h + dd, top - 2 * e + b},
                        {h + dd, top - 3 * e + b},
                        {h, top - 3 * e + b}};
  // Changing the sign of X mirrors the arm only while the tower's axis is x = 0, so this comes
  // before the shift by X.
  Linea sinistro = destro;
  for (PuntoDoppio& q : sinistro) q.X = -q.X;
  const Linea scatola = {{-a / 2, top - 2 * e},
                         {a / 2, top - 2 * e},
                         {a / 2, top - 2 * e + b},
                         {-a / 2, top - 2 * e + b},
                         {-a / 2, top - 2 * e}};
  t.Anteprima.push_back(destro);
  t.Anteprima.push_back({destro[1], destro[6]});
  t.Anteprima.push_back(sinistro);
  t.Anteprima.push_back(scatola);
  Aggiungi(t, "LINE", 0, 0, Sposta(destro, X, Y, 8));
  Aggiungi(t, "LINE", 0, 0, Sposta(sinistro, X, Y, 8));
  Aggiungi(t, "LINE", 0, 0, Sposta(scatola, X, Y, 5));
}

void Pale(const DatiTorre& d, double top, double X, double Y, DisegnoTorre& t) {
  const double k = ScalaPaleTorre(d.Ht);
  const double L = 2 * d.Ht / 3;
  Linea prima(6);
  prima[0] = {0.1 * k, 0};
  prima[1] = {0.2 * k, -L};
  prima[2] = {prima[1].X - 0.6 * k, prima[1].Y + 4 * L / 5};
  prima[3] = {prima[2].X + 0.25 * k, prima[2].Y + 0.3};
  prima[4] = {prima[3].X + 0.05 * k, 0};
  prima[5] = prima[0];
  const Linea pale[3] = {prima, RuotaPala(prima, 2 * std::numbers::pi / 3),
                         RuotaPala(prima, 4 * std::numbers::pi / 3)};
  for (const Linea& pala : pale) t.Anteprima.push_back(Sposta(pala, 0, top, 6));
  t.Mozzo = true;
  t.CentroMozzo = {0, top};
  for (const Linea& pala : pale) Aggiungi(t, "POLY", 0, d.Colori[2], Sposta(pala, X, Y + top, 5));
  Aggiungi(t, "CIRCLE", 0.4 * k, 0, Sposta(pale[2], X, Y + top, 5));
}

}  // namespace

// Each test relies on the ones before it. A height of 19 gives 1.9, 20 gives 1.0 and 30 about
// 1.33.
double ScalaPaleTorre(double ht) {
  if (ht < 10) return 1.0;
  if (ht < 20) return ht / 10;
  if (ht < 30) return ht / 20;
  if (ht < 50) return ht * ht / 1000 + ht / 70;
  return ht * ht / 1000;
}

double ScostamentoBracciTorre(const DatiTorre& d) {
  const double altezza = d.Ht + d.Hp;
  // The negated form also catches NaN sizes, which would pass a plain <= test. With Wt 3 and a
  // total height of 20 the result is 1 * (3 - 2) / 20 = 0.05.
  if (!(d.Wt > 0.0) || !(altezza > 0.0)) return 0.0;
  return kTorreE * (d.Wt - 2 * (d.Wt / 3)) / altezza;
}

DisegnoTorre CalcolaTorre(const DatiTorre& d) {
  DisegnoTorre t;
  const double wTop = d.Wt / 3;
  const double top = d.Hp + d.Ht;
  if (d.Tipo == 1) {
    // The two upper blades rise about Ht / 3 above the hub, so 1.35 Ht leaves room for them. Hp 2
    // and Ht 20 give s = 29 and a square window of side 31.
    const double s = d.Hp + 1.35 * d.Ht;
    t.Sinistra = -s / 2 - 1;
    t.Destra = s / 2 + 1;
    t.Alto = s + 1;
    t.Basso = -1;
  } else {
    t.Sinistra = -d.Wp / 2 - 3;
    t.Destra = d.Wp / 2 + 3;
    t.Alto = d.Ht + d.Hp + 3;
    t.Basso = -3;
  }
  // The outlines are centred on x = 0 but InsX is the block's left edge, hence the added half
  // width.
  const double X = d.InsX + d.Wp / 2;
  const double Y = d.InsY;

  const Linea blocco = {
      {-d.Wp / 2, 0}, {d.Wp / 2, 0}, {d.Wp / 2, d.Hp}, {-d.Wp / 2, d.Hp}, {-d.Wp / 2, 0}};
  t.Anteprima.push_back(blocco);
  Aggiungi(t, "POLY", 0, d.Colori[0], Sposta(blocco, X, Y, 5));
  const Linea corpo = {
      {-d.Wt / 2, d.Hp}, {d.Wt / 2, d.Hp}, {wTop / 2, top}, {-wTop / 2, top}, {-d.Wt / 2, d.Hp}};
  t.Anteprima.push_back(corpo);
  Aggiungi(t, "POLY", 0, d.Colori[1], Sposta(corpo, X, Y, 5));

  if (d.Tipo == 0) {
    // The arms' offset follows the body's taper, which a body of no width or height lacks.
    t.Valido = d.Wt > 0.0 && top > 0.0;
    if (t.Valido) Bracci(d, wTop, top, X, Y, t);
  } else if (d.Tipo == 1) {
    Pale(d, top, X, Y, t);
  }
  return t;
}

void AggiungiTorre(CollezioneOggetti& oggetti, const DisegnoTorre& t) {
  for (const FiguraTorre& f : t.Oggetti) {
    cObj o;
    o.ClassType = f.ClassType;
    o.Width = f.Width;
    o.FillColor = f.Colore;
    o.LineMode = kLineModeTorre;
    for (const PuntoDoppio& q : f.Vertici) o.AddVert(q.X, q.Y);
    oggetti.Add(std::move(o));
  }
}

}  // namespace vardo
