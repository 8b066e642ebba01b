#include "render/mappa_colori.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/superfici.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "render/riempimenti.h"
#include "render/stili_testo.h"

namespace vardo {

std::string TestoDueDecimali(float valore) {
  if (!std::isfinite(valore)) return std::to_string(valore);
  // nearbyint rounds halves to even in the default rounding mode.
  const double centesimi = std::nearbyint(static_cast<double>(valore) * 100.0);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", centesimi / 100.0);
  std::string testo = buffer;
  testo.erase(testo.find_last_not_of('0') + 1);
  if (testo.back() == '.') testo.pop_back();
  if (testo == "-0") testo = "0";
  return testo;
}

std::size_t PuntoEtichettaIsolinea(std::size_t p) {
  const double meta = std::nearbyint(static_cast<double>(p) / 2.0);
  return std::max<std::size_t>(1, static_cast<std::size_t>(meta));
}

namespace {

// The smallest size, in points, at which an isoline's value stays readable on the screen and
// the paper, whatever text height the style gives in a small length unit.
constexpr double kPuntiMinimiEtichettaIsolinea = 7.0;
constexpr Colore kBiancoEtichetta = 0xFFFFFF;
// The mesh in the isolines' own colour would read as more isolines: it then takes this grey.
constexpr Colore kGrigioMesh = 0xA0A0A0;

// The value centred on its point, on a white box that keeps the lines and the map from
// running through it.
void EtichettaIsolinea(ContestoDisegno& c, const PuntoIsolinea& q, const std::string& testo) {
  SuperficieDisegno& s = c.superficie;
  const double x = c.t.X(q.X), y = c.t.Y(q.Y);
  const double w = s.TextWidth(testo), h = s.TextHeight(testo);
  const double x0 = x - w / 2, y0 = y - h / 2;
  s.Line(x0, y0, x0 + w, y0 + h, kBiancoEtichetta, ModoLinea::RiquadroPieno);
  s.CurrentX = x0;
  s.CurrentY = y0;
  s.Print(testo);
}

}  // namespace

void DisegnaIsolinee(ContestoDisegno& c) {
  SuperficieDisegno& s = c.superficie;
  const RecordImpostazioniMappa& m = c.progetto.ImpostazioniMappa;
  const auto& isolinee = c.progetto.Isolinee.Isolinee;
  for (const RecordIsolinea& linea : isolinee) {
    if (linea.Punti.size() < 2) continue;
    const std::size_t p = linea.Punti.size() - 1;
    for (std::size_t i = 1; i < p; ++i) {
      const PuntoUtente a = c.t.P(linea.Punti[i].X, linea.Punti[i].Y);
      const PuntoUtente b = c.t.P(linea.Punti[i + 1].X, linea.Punti[i + 1].Y);
      s.Line(a.x, a.y, b.x, b.y, m.ColoreIsolinee);
      c.eco.Linea(a.x, a.y, b.x, b.y, kColoreDxfIsolinee);
    }
  }
  if (m.EtichetteIsolinee != 1) return;
  // The labels after every line, so that no later line crosses a label.
  const double dimensione = s.FontSize;
  s.FontSize = std::max(dimensione, kPuntiMinimiEtichettaIsolinea);
  for (const RecordIsolinea& linea : isolinee) {
    if (linea.Punti.size() < 2) continue;
    const PuntoIsolinea& q = linea.Punti[PuntoEtichettaIsolinea(linea.Punti.size() - 1)];
    const std::string testo = TestoDueDecimali(linea.Valore);
    EtichettaIsolinea(c, q, testo);
    c.eco.Testo(testo, c.t.X(q.X), c.t.Y(q.Y));
  }
  s.FontSize = dimensione;
}

void DisegnaMeshIsolinee(ContestoDisegno& c) {
  const RecordImpostazioniMappa& m = c.progetto.ImpostazioniMappa;
  if (m.VistaMeshIsolinee == 0) return;
  // Dotted, and never in the isolines' colour, so that the triangles are told from the lines.
  const Colore colore =
      m.ColoreMeshIsolinee == m.ColoreIsolinee ? kGrigioMesh : m.ColoreMeshIsolinee;
  SuperficieDisegno& s = c.superficie;
  const StileTratto tratto = s.DrawStyle;
  s.DrawStyle = StileTratto::Punto;
  const auto& triangoli = c.progetto.Isolinee.TriangoliCurve;
  for (std::size_t i = 1; i < triangoli.size(); ++i) {
    const auto& v = triangoli[i].Vertici;
    for (std::size_t k = 0; k < 3; ++k) {
      const auto& a = v[k];
      const auto& b = v[(k + 1) % 3];
      s.Line(c.t.X(a.X), c.t.Y(a.Y), c.t.X(b.X), c.t.Y(b.Y), colore);
    }
  }
  s.DrawStyle = tratto;
}

void DisegnaValoriNodi(ContestoDisegno& c) {
  SuperficieDisegno& s = c.superficie;
  const double dimensione = s.FontSize;
  s.FontSize = dimensione / 2.0;
  const EcoDxf eco(c.dxf, c.impostazioni.AltezzaTestoDXFCorrente / 2.0f);
  const Progetto& p = c.progetto;
  const DatiMaglia& d = p.ModelloSezione.DatiMaglia;
  for (long riga = 0; riga <= d.MagliaNumY; ++riga) {
    for (long colonna = 0; colonna <= d.MagliaNumX; ++colonna) {
      for (const auto* maglia : {&p.MagliaCentri, &p.MagliaCentriSfalsata}) {
        const RecordNodoMaglia* n = maglia->Elemento(colonna, riga);
        if (!n || !(n->Yc > 0)) continue;
        const std::string testo = TestoDueDecimali(n->Fs);
        s.CurrentX = c.t.X(n->Xc);
        s.CurrentY = c.t.Y(n->Yc);
        s.Print(testo);
        eco.Testo(testo, c.t.X(n->Xc), c.t.Y(n->Yc));
      }
    }
  }
  s.FontSize = dimensione;
}

namespace {

// Cells along the longer side stay bounded even for a box far longer than high.
constexpr long kMassimoCelleLato = 4000;

void CelleMappa(ContestoDisegno& c, const ClassiMappa& classi) {
  SuperficieDisegno& s = c.superficie;
  const auto& triangoli = c.progetto.Isolinee.TriangoliCurve;
  double xMin = 1e30, yMin = 1e30, xMax = -1e30, yMax = -1e30;
  for (std::size_t i = 1; i < triangoli.size(); ++i) {
    for (const auto& v : triangoli[i].Vertici) {
      xMin = std::min(xMin, v.X);
      xMax = std::max(xMax, v.X);
      yMin = std::min(yMin, v.Y);
      yMax = std::max(yMax, v.Y);
    }
  }
  const double larghezza = xMax - xMin;
  const double altezza = yMax - yMin;
  // Float cells as the map has always used; a box of no width or height (a grid of zero width)
  // would give a cell of no size and a loop that never ends.
  const float lato =
      static_cast<float>(std::min(larghezza / kCelleLatoMappa, altezza / kCelleLatoMappa));
  if (!(larghezza > 0) || !(altezza > 0) || !(lato > 0) || !std::isfinite(lato)) return;
  // Counted steps rather than a running sum, which could stop advancing far from the origin.
  const long righe = static_cast<long>(std::floor(altezza / lato + 1e-6));
  const long colonne = static_cast<long>(std::floor(larghezza / lato + 1e-6));
  if (righe > kMassimoCelleLato || colonne > kMassimoCelleLato) return;
  const IndiceTriangoli& indice = componenteCurve().Indice(triangoli);
  const Colore bordoMesh =
      c.progetto.ImpostazioniMappa.VistaMeshGradiente == 1 ? kColoreFacciaPulsante : Colore{-1};
  const int32_t n = classi.Ultima();
  s.FillStyle = kFillSolido;
  for (long r = 0; r <= righe; ++r) {
    const double y = yMin + static_cast<double>(r) * lato;
    for (long k = 0; k <= colonne; ++k) {
      const double x = xMin + static_cast<double>(k) * lato;
      const double xc = x + lato / 2.0;
      const double yc = y + lato / 2.0;
      const int32_t t = indice.Trova(xc, yc);
      if (t <= 0) continue;
      const auto& v = triangoli[static_cast<std::size_t>(t)].Vertici;
      const float z = InterpolaTriangolo(
          static_cast<float>(xc), static_cast<float>(yc), static_cast<float>(v[0].X),
          static_cast<float>(v[0].Y), static_cast<float>(v[0].Z), static_cast<float>(v[1].X),
          static_cast<float>(v[1].Y), static_cast<float>(v[1].Z), static_cast<float>(v[2].X),
          static_cast<float>(v[2].Y), static_cast<float>(v[2].Z));
      const int32_t classe = IndiceClasseMappa(z, classi.Limiti);
      if (classe < 1 || classe > n) continue;
      const Colore colore = classi.Colori[static_cast<std::size_t>(classe)];
      s.FillColor = colore;
      s.Line(c.t.X(x), c.t.Y(y + lato), c.t.X(x + lato), c.t.Y(y),
             bordoMesh == Colore{-1} ? colore : bordoMesh, ModoLinea::Riquadro);
    }
  }
}

}  // namespace

void DisegnaMappaColori(ContestoDisegno& c, const ClassiMappa& classi) {
  if (c.progetto.StatoSuperfici.ElencoSuperfici.size() < 2) return;
  if (c.progetto.Isolinee.TriangoliCurve.size() < 2) return;
  try {
    CelleMappa(c, classi);
  } catch (const std::exception&) {
    RegistraPassoFallito("DisegnaMappaColori: CelleMappa");
    c.progetto.Isolinee.TriangoliCurve.assign(1, RecordTriangoloCurve{});
    c.progetto.Isolinee.Isolinee.assign(1, RecordIsolinea{});
  }
  c.superficie.FillStyle = kFillTrasparente;
}

// The rulers' size: below it the legend's numbers cannot be read on the canvas.
constexpr double kPuntiMinimiLegenda = 8.0;

void DisegnaLegendaMappa(ContestoDisegno& c, const ClassiMappa& classi) {
  SuperficieDisegno& s = c.superficie;
  Progetto& p = c.progetto;
  const int32_t n = classi.Ultima();
  const double dimensione = s.FontSize;
  const int16_t spessore = s.DrawWidth;
  // The legend reads at the size of the canvas's base text (style 6), never below the rulers'.
  const double altezza = AltezzaTestoSezione(AltezzaTestoBase(p)) / c.t.scala;
  s.FontSize = altezza > 0.0 && std::isfinite(altezza)
                   ? std::max(kPuntiMinimiLegenda, DimensioneTestoDaAltezza(s, altezza))
                   : kPuntiMinimiLegenda;
  const double h = s.TextHeight("A");
  RecordModelloSezione& m = p.ModelloSezione;
  if (m.LegendaMappaY == 0.0f) {
    m.LegendaMappaY = m.DatiMaglia.MagliaYMax;
    m.LegendaMappaX = static_cast<float>(p.FinestraXMax + 6.0 * h);
  }
  const double cx = c.t.X(m.LegendaMappaX);
  const double cy = c.t.Y(m.LegendaMappaY);
  const double yLontano = cy + 1.5 * n * h + 2.5 * h;
  s.FillStyle = kFillSolido;
  s.FillColor = kColoreMenu;
  s.Line(cx, cy, cx - 5.0 * h, yLontano, kColoreMenu, ModoLinea::Riquadro);
  s.FillColor = 0;
  s.DrawWidth = 2;
  s.FillStyle = kFillTrasparente;
  s.Line(cx, yLontano, cx - 5.0 * h, yLontano, ColorePalette(8));
  s.Line(cx - 5.0 * h, yLontano, cx - 5.0 * h, cy, ColorePalette(8));
  // The title says what the colours grade: the safety factor.
  s.CurrentX = cx - 4.5 * h;
  s.CurrentY = cy + 0.25 * h;
  s.Print("Fs");
  for (int32_t i = 1; i <= n; ++i) {
    const double sy = cy + 1.5 * i * h;
    s.Line(cx - h, sy, cx - 2.0 * h, sy + h, classi.Colori[static_cast<std::size_t>(i)],
           ModoLinea::RiquadroPieno);
    s.CurrentX = cx - 2.5 * h;
    s.CurrentY = sy;
    s.Print(FormatoNumero(classi.Limiti[static_cast<std::size_t>(i)], "0.00",
                          c.impostazioni.SeparatoreDecimale));
  }
  if (c.t.scala == 1.0f) {
    s.CurrentX = cx;
    s.CurrentY = cy;
    s.Print("*");
  }
  s.DrawWidth = spessore;
  s.FontSize = dimensione;
}

}  // namespace vardo
