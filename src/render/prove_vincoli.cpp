/*
 * Draws the in-situ test columns of the section and the markers of the circular search constraint.
 * DisegnaProve finds the largest reading first and passes it to DisegnaBarreProva for each test,
 * so bar lengths can be compared between tests. A column is drawn from its position downwards:
 * bars to the right of the axis, stratigraphy strip to the left, then the enclosing box, whose
 * height depends on what was drawn before. DisegnaVincoliRicerca is independent of this and works
 * directly in the units of the constraint points, without a scale.
 */
#include "render/prove_vincoli.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/numeri.h"
#include "render/immagini.h"
#include "render/riempimenti.h"

namespace vardo {
namespace {

// Halves go to the even integer in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
double CInt(double v) { return std::nearbyint(v); }

Colore ColoreDi(const Variante& v) {
  if (!std::isfinite(v.numero)) return 0;
  // The clamp comes before the integer conversion because converting a double that does not fit is
  // undefined. NaN would pass through the clamp, hence the test above.
  return static_cast<Colore>(
      static_cast<int64_t>(std::clamp(v.numero, -2147483648.0, 2147483647.0)));
}

void Etichetta(SuperficieDisegno& s, double x, double y, const std::string& testo) {
  s.CurrentX = x;
  s.CurrentY = y;
  s.Print(testo);
}

void Croce(SuperficieDisegno& s, double x, double y, double d, std::optional<Colore> colore = {}) {
  s.Line(x - d, y + d, x + d, y - d, colore);
  s.Line(x + d, y + d, x - d, y - d, colore);
}

}  // namespace

void DisegnaProve(ContestoDisegno& c) {
  const auto& prove = c.progetto.ModelloSezione.ProvePenetrometriche;
  // If no test has readings this stays at -100, and DisegnaBarreProva then skips the bars but
  // still draws the stratigraphy.
  int32_t massima = -100;
  for (std::size_t i = 1; i < prove.size(); ++i)
    for (std::size_t k = 1; k < prove[i].Letture.size(); ++k)
      massima = std::max<int32_t>(massima, prove[i].Letture[k]);
  for (std::size_t i = 1; i < prove.size(); ++i)
    DisegnaBarreProva(c, static_cast<int>(i), massima, ColoreDi(prove[i].ColoreProva));
}

void DisegnaBarreProva(ContestoDisegno& c, int indice, int32_t letturaMassima, Colore colore) {
  auto& prove = c.progetto.ModelloSezione.ProvePenetrometriche;
  if (indice < 1 || static_cast<std::size_t>(indice) >= prove.size()) return;
  RecordModelloSezione& m = c.progetto.ModelloSezione;
  RecordProvaPenetrometrica& prova = prove[static_cast<std::size_t>(indice)];
  SuperficieDisegno& s = c.superficie;
  const EcoDxf& eco = c.eco;
  const double scala = c.t.scala;
  // The negated comparison catches NaN as well as zero and negative values. m refers to the
  // project's own record, so the default is stored there and not just used for this drawing.
  if (!(m.LarghezzaGraficoProve > 0)) m.LarghezzaGraficoProve = kLarghezzaGraficoProvePredefinita;
  if (!(m.DimensioneTestoProve > 0)) m.DimensioneTestoProve = kDimensioneTestoProvePredefinita;
  // Length of the bar for the largest reading. With a chart width of 0.5 and a scale of 0.5, W is
  // 4, and a reading of 10 against a maximum of 20 gives a bar 2 long.
  const double W = 4.0 * m.LarghezzaGraficoProve / scala;
  const double X = prova.Posizione.X / scala;
  const double Y = prova.Posizione.Y / scala;
  const double dz = prova.PassoLetture / scala;
  const std::size_t letture = prova.Letture.empty() ? 0 : prova.Letture.size() - 1;

  bool barre = false;
  double yUltima = Y;
  // The maximum is the divisor of the bar length, so it must be above 0. A non-zero
  // NascondiNomeProve leaves out bars and axis along with the name.
  if (letturaMassima > 0 && m.NascondiNomeProve == 0) {
    if (!prova.Nome.empty()) s.TestoRuotato(90, X, Y, prova.Nome, 2);
    s.FillStyle = kFillSolido;
    s.PSet(X, Y, s.ForeColor);
    for (std::size_t k = 1; k <= letture; ++k) {
      // y1 is the lower edge of reading k: the first one covers Y - dz to Y and the next lies
      // directly below it.
      const double y1 = Y - static_cast<double>(k) * dz;
      const double L = W * prova.Letture[k] / letturaMassima;
      const double x2 = X + L;
      s.FillColor = colore;
      // Type 0 gives a filled box per reading. Any other type gives a profile: a segment to the
      // reading's point (x2, y1) and a grey horizontal from the axis to the same point. The DXF
      // echo gets a box in both cases.
      if (prova.TipoProva == 0) {
        s.Line(X, y1, x2, y1 + dz, kColoreBordoBarre, ModoLinea::Riquadro);
      } else {
        s.LineTo(x2, y1, s.ForeColor);
        s.Line(X, y1, x2, y1, kColoreOrizzontaliProfilo);
      }
      eco.Box(X, y1, x2, y1 + dz);
      yUltima = y1;
      barre = true;
    }
    // A test without readings has no lower end for its axis.
    if (barre) {
      s.Line(X, Y, X, yUltima, s.ForeColor);
      eco.Linea(X, Y, X, yUltima);
    }
    s.FillStyle = kFillTrasparente;
  }

  const double cw = m.LarghezzaGraficoProve / scala;
  // The strip is one chart width wide and ends 0.2 widths to the left of the axis, which leaves a
  // gap between it and the bars.
  const double xL = X - 1.2 * cw;
  const double xR = xL + cw;
  s.FontSize = m.DimensioneTestoProve;
  // Measured after the font size is set, since the width depends on it. It is the space kept to
  // the left of the strip for the depth figures.
  const double tw = s.TextWidth("12.0");
  const char sep = c.impostazioni.SeparatoreDecimale;
  double somma = 0.0;
  double yFondo = Y;
  for (std::size_t j = 1; j < prova.Stratigrafia.size(); ++j) {
    const RecordStrato& strato = prova.Stratigrafia[j];
    // The sum stays in unscaled units because it is also printed as the depth. With Y at 20, a
    // scale of 0.5 and layers of 2 and 3, the second layer has a sum of 5 and runs from 16 down to
    // 10.
    somma += strato.Spessore;
    const double yb = Y - somma / scala;
    const double yt = yb + strato.Spessore / scala;
    yFondo = yb;
    const Immagine* figura =
        strato.FileTessitura.empty() ? nullptr : ImmagineDaFile(strato.FileTessitura);
    // A missing or empty picture falls back to the layer's colour, so the layer still shows. The
    // top edge is passed first because the tiling runs from the first y towards the second.
    if (figura != nullptr && !figura->Vuota()) {
      RiempiRettangoloImmagine(s, xL, yt, xR, yb, *figura, -1);
    } else {
      s.FillStyle = kFillSolido;
      s.FillColor = strato.Colore;
      s.Line(xL, yt, xR, yb, s.ForeColor, ModoLinea::Riquadro);
      s.FillStyle = kFillTrasparente;
      eco.Box(xL, yt, xR, yb);
    }
    s.CurrentX = xL - tw;
    s.CurrentY = yb;
    if (m.MostraProfonditaSondaggi == 1) s.Print(FormatoNumero(somma, "0.00", sep));
    if (m.MostraDescrizioneStratiProve == 1)
      Etichetta(s, xR, (yb + yt) / 2.0, " " + strato.Descrizione);
  }
  s.FillStyle = kFillTrasparente;

  const double sinistra = X - cw;
  const double larghezza = 4.0 * cw;
  // The box reaches down to the last bar, or to the bottom of the strip when no bar was drawn. Its
  // width runs from one chart width left of the axis to three on the right.
  const double altezza = Y - (barre ? yUltima : yFondo);
  if (c.etichette == -1) {
    prova.RiquadroSinistra = static_cast<float>(sinistra);
    prova.RiquadroAlto = static_cast<float>(Y);
    prova.RiquadroLarghezza = static_cast<float>(larghezza);
    prova.RiquadroAltezza = static_cast<float>(altezza);
    prova.RiquadroScostamento = static_cast<float>(prova.Posizione.X - sinistra);
  }
  if (prova.Selezionata != 0) {
    s.DrawStyle = StileTratto::Punto;
    s.Line(sinistra, Y, sinistra + larghezza, Y - altezza, s.ForeColor, ModoLinea::Riquadro);
    // The style goes back to continuous, not to whatever was set before the call.
    s.DrawStyle = StileTratto::Continuo;
  }
}

void DisegnaVincoliRicerca(SuperficieDisegno& s, const Progetto& p, double d) {
  const RecordModelloSezione& m = p.ModelloSezione;
  if (m.TipoSuperficie != kSuperficiCircolari) return;
  const VincoliRicerca& v = m.VincoliRicerca;
  switch (m.TipoRicerca) {
    case kRicercaPunto: {
      const double x = v.PuntoVincoloX, y = v.PuntoVincoloY;
      // Coordinates of exactly (0, 0) count as no point set, so a constraint at the origin is not
      // drawn.
      if (x == 0 && y == 0) return;
      Croce(s, x, y, d);
      Etichetta(s, x - 1.5 * d, y + d, "1");
      return;
    }
    case kRicercaTrePunti:
      for (int k = 1; k <= 3; ++k) {
        const double x = v.TrePuntiVincolo[k].X, y = v.TrePuntiVincolo[k].Y;
        // A triangle with its apex on the point and its base d below it.
        s.Line(x - d, y - d, x + d, y - d);
        s.Line(x + d, y - d, x, y);
        s.Line(x, y, x - d, y - d);
        Etichetta(s, x + d, y, std::to_string(k));
      }
      return;
    case kRicercaDuePunti: {
      const Punto& a = v.DuePuntiVincolo[1];
      const Punto& b = v.DuePuntiVincolo[2];
      // Two points with the same X draw nothing, which also covers two points both left at zero.
      if (a.X == b.X) return;
      for (const Punto& q : {a, b}) {
        s.Line(q.X - d, q.Y, q.X + d, q.Y);
        s.Line(q.X, q.Y - d, q.X, q.Y + d);
      }
      Etichetta(s, a.X - d, a.Y, "1");
      Etichetta(s, b.X + d, b.Y, "2");
      return;
    }
    case kRicercaTangente: {
      // Set before the early return, so the pen width is 1 however this case ends. The width of 4
      // below lasts just for the line and its end points.
      s.DrawWidth = 1;
      const Punto& a = v.RettaVincolo[1];
      const Punto& b = v.RettaVincolo[2];
      if (a.X == b.X) return;
      s.DrawWidth = 4;
      s.Line(a.X, a.Y, b.X, b.Y);
      s.PSet(a.X, a.Y);
      s.PSet(b.X, b.Y);
      s.DrawWidth = 1;
      Etichetta(s, a.X - d, a.Y, "1");
      Etichetta(s, b.X + d, b.Y, "2");
      return;
    }
    case kRicercaZone: {
      const Punto& A = v.ZoneVincolo[1];
      const Punto& B = v.ZoneVincolo[2];
      const Punto& C = v.ZoneVincolo[3];
      const Punto& D = v.ZoneVincolo[4];
      s.Line(A.X, A.Y, B.X, B.Y);
      s.Line(C.X, C.Y, D.X, D.Y);
      s.DrawStyle = StileTratto::Punto;
      // Half the width of the first zone, rounded. With A at (0, 10) and B at (6, 10), t is 3 and
      // both dotted sides run from 13 down to 7. A width of 1 or less rounds to 0.
      const double t = CInt((static_cast<double>(B.X) - A.X) / 2.0);
      s.Line(A.X, A.Y + t, A.X, B.Y - t);
      s.Line(B.X, A.Y + t, B.X, B.Y - t);
      const double g = CInt((static_cast<double>(D.X) - C.X) / 2.0);
      // The sides of the second zone are centred on their own end point, so they follow a sloping
      // line C-D.
      s.Line(C.X, C.Y + g, C.X, C.Y - g);
      s.Line(D.X, D.Y + g, D.X, D.Y - g);
      s.DrawStyle = StileTratto::Continuo;
      Etichetta(s, A.X - d, A.Y, "1");
      Etichetta(s, B.X + d, B.Y, "2");
      Etichetta(s, C.X - d, C.Y, "3");
      Etichetta(s, D.X + d, D.Y, "4");
      return;
    }
    case kRicercaSeriePunti:
      for (const RecordSerieVincolo& serie : p.SerieVincoli)
        for (std::size_t j = 1; j < serie.Punti.size(); ++j) {
          const RecordVertice& q = serie.Punti[j];
          // A skipped point still counts in j, so the labels keep matching the positions in the
          // list.
          if (q.X == 0 && q.Y == 0) continue;
          Croce(s, q.X, q.Y, d, serie.Colore);
          if (q.Selezionato == -1) Etichetta(s, q.X, q.Y, std::to_string(j));
        }
      return;
    default:
      return;
  }
}

}  // namespace vardo
