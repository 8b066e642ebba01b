/*
 * Draws the ground model from the bottom up: stratum fills first, then section lines, benching
 * dimensions, water tables, piezometric lines and, if asked for, the bedrock line. The order
 * matters because fills drawn later would cover the lines. Drawing can also change the project,
 * since RiempiStrato may move a label point or store a default colour. The short
 * DisegnaStratiFalde only adds the preference flags.
 */
#include "render/strati.h"

#include <algorithm>

#include "exchange/layer_sezione_dxf.h"
#include "model/muri.h"
#include "model/numeri.h"
#include "model/preferenze.h"
#include "render/acqua.h"
#include "render/eco_dxf.h"
#include "render/maglia.h"
#include "render/riempimenti.h"

namespace vardo {
namespace {

int Vertici(const std::vector<RecordVertice>& v) {
  return v.empty() ? 0 : static_cast<int>(v.size()) - 1;
}

// The label point of a stratum: the centroid of its polygon, closed from the last vertex back
// to the first. Element 0 of the polygon is not part of it, so it takes the last vertex here;
// left at the origin it would pull the centroid towards (0, 0).
void PuntoEtichetta(RecordPoligonoStrato& poligono) {
  std::vector<Punto> chiuso = poligono.Punti;
  // Needs a non-empty polygon, which RiempiStrato ensures by leaving early for 2 vertices or
  // fewer. The work is done on a copy, so the stored polygon keeps its element 0.
  chiuso[0] = chiuso.back();
  float area = 0;
  float xg = poligono.LegendaX;
  float yg = poligono.LegendaY;
  AreaBaricentro(chiuso, area, xg, yg);
  poligono.LegendaX = xg;
  poligono.LegendaY = yg;
}

}  // namespace

void RiempiStrato(int16_t etichette, SuperficieDisegno& s, Progetto& p, int i, int32_t& colore,
                  const Trasformazione& t) {
  auto& poligoni = p.ModelloSezione.PoligoniStrati;
  if (i < 1 || static_cast<std::size_t>(i) >= poligoni.size()) return;
  RecordPoligonoStrato& poligono = poligoni[static_cast<std::size_t>(i)];
  const std::size_t n = poligono.Punti.empty() ? 0 : poligono.Punti.size() - 1;
  if (n <= 2) return;
  if (etichette != 0 && poligono.LegendaVisibile == kFalso) PuntoEtichetta(poligono);

  // Kept 1-based like Punti, so vertex j has the same index in both arrays and element 0 stays 0.
  std::vector<double> x(n + 1, 0.0), y(n + 1, 0.0);
  for (std::size_t j = 1; j <= n; ++j) {
    x[j] = t.X(poligono.Punti[j].X);
    y[j] = t.Y(poligono.Punti[j].Y);
  }
  const std::string tessitura = static_cast<std::size_t>(i) < p.StratiTerreno.size()
                                    ? p.StratiTerreno[static_cast<std::size_t>(i)].FileTessitura
                                    : std::string();
  if (EsisteFile(tessitura) == kVero) {
    RiempiPoligonoStile(s, x, y, colore, 0, kRiempimentoImmagine, tessitura, 0, 0);
  } else if (p.AiutiDisegno.RetinaturaStrati == 1) {
    // colore refers to the stratum's own record when called from DisegnaStratiFalde, so the
    // default is kept in the project and not just used for this fill.
    if (colore == 0) colore = kColoreStratoPredefinito;
    RiempiPoligonoStile(s, x, y, colore, 0, kRiempimentoSolido, "", 0, -1);
  }
}

void DisegnaLineeSezione(SuperficieDisegno& s, const Progetto& p, const EcoDxf& eco,
                         const Trasformazione& t) {
  for (const RecordLineaSezione& linea : p.ModelloSezione.LineeSezione) {
    const int n = Vertici(linea.Vertici);
    // Segment j joins vertices j and j + 1, so 5 vertices give 4 segments and a line with 0 or 1
    // vertex gives none.
    for (int j = 1; j < n; ++j) {
      const RecordVertice& a = linea.Vertici[static_cast<std::size_t>(j)];
      const RecordVertice& b = linea.Vertici[static_cast<std::size_t>(j + 1)];
      s.Line(t.X(a.X), t.Y(a.Y), t.X(b.X), t.Y(b.Y));
      eco.Linea(t.X(a.X), t.Y(a.Y), t.X(b.X), t.Y(b.Y));
    }
  }
}

void DisegnaSubstrato(SuperficieDisegno& s, const Progetto& p, const EcoDxf& eco,
                      const Trasformazione& t) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  if (linee.empty()) return;
  const auto& profilo = linee[0].Vertici;
  const int n = Vertici(profilo);
  if (n < 1) return;
  float ymin = 1e30f;
  for (int j = 1; j <= n; ++j) ymin = std::min(ymin, profilo[static_cast<std::size_t>(j)].Y);
  // The depth is only divided by the scale, while the origin t.y0 is taken off once. With ymin 10,
  // depth 5, scale 0.5 and y0 2 the result is 20 - 2 - 10 = 8.
  const double yb = ymin / t.scala - t.y0 - p.ModelloSezione.ProfonditaBedrock / t.scala;
  const double xa = t.X(profilo[1].X);
  const double xb = t.X(profilo[static_cast<std::size_t>(n)].X);
  s.DrawStyle = StileTratto::Tratteggio;
  s.Line(xa, yb, xb, yb, kColoreSubstrato);
  eco.Linea(xa, yb, xb, yb);
  s.DrawStyle = StileTratto::Continuo;
}

void DisegnaStratiFalde(ContestoDisegno& c, const OpzioniStrati& o) {
  Progetto& p = c.progetto;
  const std::size_t poligoni = p.ModelloSezione.PoligoniStrati.size();
  for (std::size_t i = 1; i < poligoni; ++i) {
    // A polygon without its stratum has no colour to draw with.
    if (i >= p.StratiTerreno.size()) continue;
    RiempiStrato(c.etichette, c.superficie, p, static_cast<int>(i), p.StratiTerreno[i].Colore, c.t);
  }
  DisegnaLineeSezione(c.superficie, p, c.eco, c.t);
  DisegnaSpessoriStrati(c.superficie, p, c.t, o.MostraQuoteGradonatura,
                        c.impostazioni.SeparatoreDecimale);
  {
    // The braces end this object's life before the next layer object is made, so each block has
    // its own layer name.
    const LayerEcoDxf layer(kLayerFalde.nome);
    DisegnaFalde(c);
  }
  // Set here for the piezometric lines and put back to solid afterwards, so the dotted style does
  // not carry over into later drawing.
  c.superficie.DrawStyle = StileTratto::Punto;
  {
    const LayerEcoDxf layer(kLayerPiezometriche.nome);
    DisegnaLineePiezometriche(c);
  }
  c.superficie.DrawStyle = StileTratto::Continuo;
  if (o.MostraBedrock == 1) {
    const LayerEcoDxf layer(kLayerSubstrato.nome);
    DisegnaSubstrato(c.superficie, p, c.eco, c.t);
  }
}

void DisegnaStratiFalde(ContestoDisegno& c) {
  const Preferenze& pref = preferenze();
  // The values fill OpzioniStrati by position, so their order must follow the order of its fields.
  DisegnaStratiFalde(c, {pref.Generali.MostraBedrock, pref.Visualizzazione.MostraQuoteGradonatura});
}

}  // namespace vardo
