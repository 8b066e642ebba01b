/*
 * Draws the grid of trial centres and, separately, the tread and riser dimensions of the benched
 * profile. For the grid, the world corners become surface coordinates and a step per interval,
 * which go either to the line drawing or to the dot drawing; corner labels follow only in the line
 * form. The section variant merely gathers the options from the preferences and the context. The
 * labelling routines shrink the font for their own texts and put its size back.
 */
#include "render/maglia.h"

#include <cmath>

#include "model/numeri.h"
#include "model/preferenze.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

// Search types that place their circles without the centre grid.
bool RicercaSenzaMaglia(int16_t tipoRicerca) {
  return tipoRicerca == kRicercaTrePunti || tipoRicerca == kRicercaDuePunti ||
         tipoRicerca == kRicercaZone;
}

std::string EtichettaAngolo(double x, double y, char separatore) {
  return "(" + FormatoUnDecimale(x, separatore) + "," + FormatoUnDecimale(y, separatore) + ")";
}

// Draws one line more than there are intervals in each direction: 4 by 3 intervals give 5 vertical
// and 4 horizontal lines, each also sent to the echo.
void Righe(SuperficieDisegno& s, const EcoDxf& eco, Colore colore, double xi, double yi, double xf,
           double yf, double dx, double dy, int32_t nx, int32_t ny) {
  // Each line's offset is the previous one plus the step, from the bottom row and the left
  // column.
  double scarto = 0.0;
  for (int32_t k = 0; k <= ny; ++k) {
    s.Line(xi, yf + scarto, xf, yf + scarto, colore);
    eco.Linea(xi, yf + scarto, xf, yf + scarto);
    scarto += dy;
  }
  scarto = 0.0;
  for (int32_t k = 0; k <= nx; ++k) {
    s.Line(xi + scarto, yi, xi + scarto, yf, colore);
    eco.Linea(xi + scarto, yi, xi + scarto, yf);
    scarto += dx;
  }
}

// Leaves the line width at 1, whatever it was on entry.
void Punti(SuperficieDisegno& s, double xi, double yf, double dx, double dy, int32_t nx,
           int32_t ny) {
  s.DrawWidth = 2;
  for (int32_t k = 0; k <= ny; ++k) {
    for (int32_t j = 0; j <= nx; ++j) s.PSet(xi + j * dx, yf + k * dy, kColorePuntiMaglia);
  }
  s.DrawWidth = 1;
}

struct Angolo {
  std::string testo;
  std::string testoDxf;
  double x, y;        // where it is printed
  double xDxf, yDxf;  // its DXF insertion point
};

// Builds each label twice: with the chosen separator for the surface and with a point for the
// echo. Since y2 is the lower edge, the bottom labels pair it with x1 and x2.
void EtichetteAngoli(SuperficieDisegno& s, const EcoDxf& eco, float x1, float y1, float x2,
                     float y2, double xi, double yi, double xf, double yf, float altezzaDxf,
                     char separatore) {
  const double dimensione = s.FontSize;
  // The size is reduced before any measuring, as the height and widths below must be those of the
  // smaller text.
  s.FontSize = dimensione * 0.75;
  const double hA = s.TextHeight("A");
  const std::string bl = EtichettaAngolo(x1, y2, separatore);
  const std::string br = EtichettaAngolo(x2, y2, separatore);
  const std::string tl = EtichettaAngolo(x1, y1, separatore);
  const std::string tr = EtichettaAngolo(x2, y1, separatore);
  // Right-hand labels move left by their own width so that they end at the grid's edge, and the
  // top ones are shifted by a text height to stay clear of it. The echo points use the bare
  // corners, except the bottom left one, lowered by the DXF text height.
  const Angolo angoli[] = {
      {bl, EtichettaAngolo(x1, y2, '.'), xi, yf, xi, yf - altezzaDxf},
      {br, EtichettaAngolo(x2, y2, '.'), xf - s.TextWidth(br), yf, xf, yf},
      {tl, EtichettaAngolo(x1, y1, '.'), xi, yi - hA, xi, yi},
      {tr, EtichettaAngolo(x2, y1, '.'), xf - s.TextWidth(tr), yi - hA, xf, yi},
  };
  for (const Angolo& a : angoli) {
    s.CurrentX = a.x;
    s.CurrentY = a.y;
    s.Print(a.testo);
    eco.Testo(a.testoDxf, a.xDxf, a.yDxf);
  }
  s.FontSize = dimensione;
}

}  // namespace

std::string FormatoUnDecimale(double valore, char separatore) {
  return FormatoNumero(valore, "###.0", separatore);
}

void DisegnaMagliaCentri(SuperficieDisegno& s, const Progetto& p, float x1, float y1, float x2,
                         float y2, const EcoDxf& eco, int32_t colore, int16_t senzaEtichette,
                         const Trasformazione& t, const OpzioniMaglia& o) {
  const DatiMaglia& m = p.ModelloSezione.DatiMaglia;
  // Also protects the divisions by the interval counts below.
  if (m.MagliaNumY < 1 || m.MagliaNumX < 1) return;
  const double xi = t.X(x1), yi = t.Y(y1);
  const double xf = t.X(x2), yf = t.Y(y2);
  const RecordModelloSezione& ms = p.ModelloSezione;
  if (ms.TipoSuperficie == kSuperficiCircolari && !RicercaSenzaMaglia(ms.TipoRicerca) && x1 != x2) {
    // World extent over intervals, then over the scale, gives surface units: x from 10 to 30 in 10
    // intervals at scale 0.5 makes dx = 4. With y1 the upper edge, dy is positive and the rows
    // climb from yf.
    const double dy = (static_cast<double>(y1) - y2) / m.MagliaNumY / t.scala;
    const double dx = (static_cast<double>(x2) - x1) / m.MagliaNumX / t.scala;
    if (o.MostraMagliaQuotata == 1) {
      Righe(s, eco, colore, xi, yi, xf, yf, dx, dy, m.MagliaNumX, m.MagliaNumY);
    } else {
      Punti(s, xi, yf, dx, dy, m.MagliaNumX, m.MagliaNumY);
    }
    // Needed before the labels, which take 0.75 of the size set here.
    ImpostaFontTesto(s, StileTesto(p, kStileMaglia), t.scala);
    if (senzaEtichette == 0 && m.MagliaXMax > 0 && m.MagliaYMax > 0 && o.MostraMagliaQuotata == 1) {
      EtichetteAngoli(s, eco, x1, y1, x2, y2, xi, yi, xf, yf, o.AltezzaTestoDXFCorrente,
                      o.SeparatoreDecimale);
    }
  }
  // Reached even when the search type or a zero width keeps the grid from being drawn.
  ImpostaFontBarra(s);
}

void DisegnaMagliaCentriSezione(ContestoDisegno& c, float x1, float y1, float x2, float y2,
                                int32_t colore, int16_t senzaEtichette) {
  // The options are read at each call, so a changed preference shows at the next drawing.
  const OpzioniMaglia o{preferenze().Visualizzazione.MostraQuoteMaglia,
                        c.impostazioni.AltezzaTestoDXFCorrente, c.impostazioni.SeparatoreDecimale};
  DisegnaMagliaCentri(c.superficie, c.progetto, x1, y1, x2, y2, c.eco, colore, senzaEtichette, c.t,
                      o);
}

void DisegnaSpessoriStrati(SuperficieDisegno& s, const Progetto& p, const Trasformazione& t,
                           int16_t mostra, char separatore) {
  const auto& g = p.ProfiloGradonato;
  if (g.size() < 2 || mostra == 0) return;
  const double dimensione = s.FontSize;
  s.FontSize = dimensione * 0.8;
  const double w = 0.5 * s.TextWidth("A");
  // Pairs start at point 1, element 0 being unused: four elements give the pieces 1-2 and 2-3.
  for (std::size_t i = 1; i + 1 < g.size(); ++i) {
    const Punto& a = g[i];
    const Punto& b = g[i + 1];
    const float meta = (a.X + b.X) / 2;
    // The negated form also skips a piece whose middle is not a number.
    if (!(p.GradonaturaXInizio < meta && meta < p.GradonaturaXFine)) continue;
    s.CurrentX = meta / t.scala + t.x0;
    // Exact equality of the heights makes a tread, labelled with its length: x from 3 to 4.5
    // prints "1.5". Any other piece, even a sloping one, is labelled with its signed height
    // difference, so y from 10 to 8.5 prints "-1.5".
    if (a.Y == b.Y) {
      s.CurrentY = a.Y / t.scala - t.y0;
      s.Print(" " + FormatoUnDecimale(b.X - a.X, separatore));
    } else {
      // Starts half a letter width above the middle of the riser, so that the text does not hang
      // wholly below it.
      s.CurrentY = ((a.Y + b.Y) / 2) / t.scala + w - t.y0;
      s.Print(" " + FormatoUnDecimale(b.Y - a.Y, separatore));
    }
  }
  s.FontSize = dimensione;
}

}  // namespace vardo
