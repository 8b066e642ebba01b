/*
 * Draws the soil legend from strata and polygons that share one 1-based index. Entries in a single
 * column are first restacked in the project itself, then each requested entry gets its swatch,
 * description and parameter lines. The restacking relies on a line count that repeats the
 * conditions of the drawing loop, so the two must change together. Besides drawing, it writes
 * positions, the swatch size and the label boxes back.
 */
#include "render/legenda_terreni.h"

#include <optional>
#include <string>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/unita.h"
#include "render/immagini.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

// Only -1 shows an item; a flag of 1 hides it just as 0 does.
bool Mostra(int16_t flag) { return flag == -1; }

// Gives a reference, so the empty result has to be a static string. Only i is checked against its
// range; campo must be a valid field index.
const std::string& Testo(const Progetto& p, int i, int campo) {
  static const std::string vuoto;
  if (i < 0 || static_cast<std::size_t>(i) >= p.TestiStrati.size()) return vuoto;
  return p.TestiStrati[static_cast<std::size_t>(i)].Testi[static_cast<std::size_t>(campo)];
}

// Returned by reference because the drawing stores a default swatch size in it, either in the
// context's own options or in the shared preferences.
RecordOpzioniLegenda& Opzioni(ContestoDisegno& c) {
  return c.impostazioni.Legenda != nullptr ? *c.impostazioni.Legenda : preferenze().Legenda;
}

}  // namespace

// Counts the lines under the description. With all flags on, a layer with unit weight 18 and
// neither saturated weight nor undrained cohesion gives 3: weight, friction and cohesion.
int RigheParametriLegenda(const Progetto& p, const RecordOpzioniLegenda& o, int i) {
  if (i < 1 || static_cast<std::size_t>(i) >= p.StratiTerreno.size()) return 0;
  const RecordStrato& l = p.StratiTerreno[static_cast<std::size_t>(i)];
  int n = 0;
  if (l.PesoUnita > 0 && Mostra(o.LegendaPesoUnita)) ++n;
  if (l.PesoSaturo > 0 && Mostra(o.LegendaPesoSaturo)) ++n;
  // Friction and cohesion are printed whatever their value, so they take their line.
  if (Mostra(o.LegendaAttrito)) ++n;
  if (Mostra(o.LegendaCoesione)) ++n;
  if (l.CoesioneNonDrenata > 0 && Mostra(o.LegendaCoesioneNonDrenata)) ++n;
  return n;
}

void DisegnaLegendaTerreni(ContestoDisegno& c, int primo, int ultimo) {
  SuperficieDisegno& s = c.superficie;
  Progetto& p = c.progetto;
  const EcoDxf& eco = c.eco;
  const Trasformazione& t = c.t;
  RecordOpzioniLegenda& o = Opzioni(c);
  auto& poligoni = p.ModelloSezione.PoligoniStrati;
  const int numeroPoligoni = poligoni.empty() ? 0 : static_cast<int>(poligoni.size()) - 1;
  const int numeroStrati =
      p.StratiTerreno.empty() ? 0 : static_cast<int>(p.StratiTerreno.size()) - 1;

  // The font comes before the measurements, since W, h and everything placed with them depend on
  // it.
  ImpostaFontTesto(s, StileTesto(p, kStileLegenda), t.scala);
  const double W = s.TextWidth(" G =  1800   Kg/m3 ");
  // The sign is turned so that subtracting h from y goes one line down.
  const double h = -s.TextHeight("A");

  // Only the first two entries are compared; the x of the others is neither tested nor changed.
  if (numeroPoligoni >= 2 && poligoni[1].LegendaX == poligoni[2].LegendaX) {
    const int fine = numeroStrati < numeroPoligoni ? numeroStrati : numeroPoligoni;
    for (int i = 2; i <= fine; ++i) {
      // The step of n + 2 covers the description, the n parameter lines and one blank line: with n
      // = 3 the next entry starts five lines lower. Multiplying by the scale turns surface units
      // into the world units of LegendaY. The order must be ascending, as each entry starts from
      // the new position of the one above.
      const int n = RigheParametriLegenda(p, o, i - 1);
      poligoni[static_cast<std::size_t>(i)].LegendaY = static_cast<float>(
          poligoni[static_cast<std::size_t>(i - 1)].LegendaY - (n + 2) * h * t.scala);
    }
  }
  if (o.LegendaDimensione < 1) o.LegendaDimensione = kDimensioneLegendaPredefinita;
  // The option is a percentage of the line height: 150 gives a swatch of one and a half lines.
  const double lato = o.LegendaDimensione / 100.0 * h;
  s.FillStyle = kFillSolido;

  for (int i = primo; i <= ultimo; ++i) {
    try {
      if (i < 1 || i > numeroPoligoni || i > numeroStrati) continue;
      RecordPoligonoStrato& poligono = poligoni[static_cast<std::size_t>(i)];
      const RecordStrato& strato = p.StratiTerreno[static_cast<std::size_t>(i)];
      // A coordinate of exactly 0 or the description "*" keeps an entry from being drawn, yet the
      // restacking above still leaves room for it.
      if (poligono.LegendaX == 0 || poligono.LegendaY == 0 || strato.Descrizione == "*") continue;
      s.FillColor = strato.Colore;
      const double xa = t.X(poligono.LegendaX);
      const double ya = t.Y(poligono.LegendaY);
      const double x1 = xa - h - lato;
      const double x2 = xa - h;
      if (EsisteFile(strato.FileTessitura) != kFalso) {
        // A texture that cannot be painted leaves the outline alone.
        const Immagine* figura = ImmagineDaFile(strato.FileTessitura);
        if (figura != nullptr && !figura->Vuota()) s.PaintPicture(*figura, x1, ya, lato, -lato);
        // Set before the box is drawn, or its solid fill would cover the texture just painted.
        s.FillStyle = kFillTrasparente;
        s.Line(x1, ya, x2, ya - lato, s.ForeColor, ModoLinea::Riquadro);
      } else {
        // Set again for each plain swatch, because a textured entry before it leaves the fill
        // transparent.
        s.FillStyle = kFillSolido;
        s.Line(x1, ya, x2, ya - lato, s.ForeColor, ModoLinea::Riquadro);
      }
      s.CurrentX = xa;
      s.CurrentY = ya;
      eco.Testo(strato.Descrizione, xa, ya);
      if (Mostra(o.LegendaDescrizione)) {
        s.CurrentX = xa;
        s.CurrentY = ya;
        s.Print(strato.Descrizione.empty()
                    ? TestoLingua(kTestoStratoSenzaDescrizione, "") + std::to_string(i)
                    : strato.Descrizione);
      }
      // Starts at 1 because the description keeps its line even when its flag hides it.
      int k = 1;
      if (p.ModelloSezione.TipoTerreno == 0) {
        // Line k: its top k line heights below the anchor.
        auto riga = [&](const std::string& testo, std::optional<double> x = {}) {
          s.CurrentX = x.value_or(xa);
          s.CurrentY = ya - k * h;
          s.Print(testo);
        };
        if (strato.PesoUnita > 0 && Mostra(o.LegendaPesoUnita)) {
          const std::string testo = "g=" + Testo(p, i, 0);
          eco.Testo(testo + " " + EtichettaPesi(), xa, ya - k * h);
          riga(testo);
          // The unit goes on the same line, after the measured text; k may rise only when both
          // pieces are printed, since riga reads its current value.
          riga(EtichettaPesi(), xa + s.TextWidth(testo));
          ++k;
        }
        if (strato.PesoSaturo > 0 && Mostra(o.LegendaPesoSaturo)) {
          const std::string testo = "s=" + Testo(p, i, 1);
          riga("g");
          riga(testo, xa + s.TextWidth("g"));
          eco.Testo("g" + testo + " " + EtichettaPesi(), xa, ya - k * h);
          // The offset measures the text without the leading "g"; the two blanks move the unit
          // further right.
          riga("  " + EtichettaPesi(), xa + s.TextWidth(testo));
          ++k;
        }
        auto semplice = [&](const std::string& testo) {
          eco.Testo(testo, xa, ya - k * h);
          riga(testo);
          ++k;
        };
        if (Mostra(o.LegendaAttrito)) semplice("Fi=" + Testo(p, i, 6) + "°");
        if (Mostra(o.LegendaCoesione)) semplice("c=" + Testo(p, i, 2) + " " + EtichettaPressioni());
        if (strato.CoesioneNonDrenata > 0 && Mostra(o.LegendaCoesioneNonDrenata))
          semplice("cu=" + Testo(p, i, 3) + " " + EtichettaPressioni());
      }
      if (c.etichette == -1) {
        poligono.LegendaLarghezza = static_cast<float>(W);
        // By now k is the number of lines including the description, so three parameters give a
        // box of four lines. The width is that of the sample text, not of the printed lines.
        poligono.LegendaAltezza = static_cast<float>(-k * h);
      }
    } catch (...) {
      // An entry that fails leaves the others to be drawn.
      RegistraPassoFallito("DisegnaLegendaTerreni: strato " + std::to_string(i));
    }
  }
  // A plain swatch leaves the fill solid, which would fill the boxes drawn later.
  s.FillStyle = kFillTrasparente;
}

}  // namespace vardo
