/*
 * Draws what surrounds the section: pictures, a banded elevation column at one side, and a table
 * of elevations and distances hung below the view. For the table, PuntiMarcati collects the marked
 * vertices, OrdinaPuntiPerX sorts them, and the drawing loop subtracts neighbours, so it relies on
 * that order. Lists start at element 1; element 0 is a filler that the loops and the sort pass
 * over. The table is sized by text measured on the surface, so its font must be chosen before the
 * call.
 */
#include "render/cornice_sezione.h"

#include <cmath>
#include <string>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "render/immagini.h"

namespace vardo {
namespace {

// Nearest whole number, halves to the even one.
double CInt(double v) { return std::nearbyint(v); }

double Sgn(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// Makes the fill transparent just for the box and then puts the caller's style back, so what lies
// inside the outline stays visible.
void RiquadroVuoto(SuperficieDisegno& s, double x1, double y1, double x2, double y2) {
  const int16_t riempimento = s.FillStyle;
  s.FillStyle = kFillTrasparente;
  s.Line(x1, y1, x2, y2, {}, ModoLinea::Riquadro);
  s.FillStyle = riempimento;
}

// The stored count and the list can disagree, and the smaller wins: a list of 5 elements holds
// vertices 1 to 4, so numero 6 gives 4, and -1 gives 0.
int VerticiUsati(const std::vector<RecordVertice>& v, int16_t numero) {
  const int presenti = v.empty() ? 0 : static_cast<int>(v.size()) - 1;
  return numero < 0 ? 0 : (numero < presenti ? numero : presenti);
}

void AggiungiMarcati(std::vector<PuntoMarcato>& punti, const std::vector<RecordVertice>& v,
                     int16_t numero) {
  const int n = VerticiUsati(v, numero);
  for (int i = 1; i <= n; ++i)
    if (v[static_cast<std::size_t>(i)].Selezionato != 0)
      punti.push_back({v[static_cast<std::size_t>(i)].X, v[static_cast<std::size_t>(i)].Y});
}

}  // namespace

void DisegnaImmaginiRaster(ContestoDisegno& c, int16_t modificaRaster) {
  SuperficieDisegno& s = c.superficie;
  const Trasformazione& t = c.t;
  const double h = 0.4 / t.scala;
  auto& immagini = c.progetto.ImmaginiRaster;
  for (std::size_t i = 1; i < immagini.size(); ++i) {
    try {
      RecordImmagineRaster& r = immagini[i];
      const Immagine* figura = ImmagineDaFile(r.Percorso);
      if (figura == nullptr || figura->Vuota()) continue;
      // Both must be exactly 0. The size found is written into the record, so the next pass skips
      // the measuring.
      if (r.Larghezza == 0.0 && r.Altezza == 0.0) {
        // Measured on this surface, kept in world units, so any pass gives the same size.
        r.Larghezza = s.ScaleX(figura->Larghezza, UnitaScala::Pixel, UnitaScala::Utente) * t.scala;
        // Where y grows upward on the surface, a pixel height converts to a negative length; the
        // minus makes the stored height positive.
        r.Altezza = -s.ScaleY(figura->Altezza, UnitaScala::Pixel, UnitaScala::Utente) * t.scala;
      }
      const double xl = r.Ancoraggio.X / t.scala + t.x0;
      // With a positive height the anchor is the lower left corner: for anchor Y 10, height 4,
      // scala 2 and y0 0, the top lands at 7 and the bottom at 5.
      const double yt = (r.Ancoraggio.Y + r.Altezza) / t.scala - t.y0;
      const double xr = xl + r.Larghezza / t.scala;
      const double yb = yt - r.Altezza / t.scala;
      s.PaintPicture(*figura, xl, yt, r.Larghezza / t.scala, -r.Altezza / t.scala);
      if (modificaRaster == 0 || r.Selezionata == 0) continue;
      s.DrawStyle = StileTratto::Punto;
      RiquadroVuoto(s, xl, yt, xr, yb);
      s.DrawStyle = StileTratto::Continuo;
      for (const PuntoUtente& v :
           {PuntoUtente{xl, yt}, PuntoUtente{xr, yt}, PuntoUtente{xr, yb}, PuntoUtente{xl, yb}})
        s.Line(v.x - h, v.y - h, v.x + h, v.y + h, s.ForeColor, ModoLinea::RiquadroPieno);
    } catch (...) {
      // One image that fails leaves the others to be drawn.
      RegistraPassoFallito("DisegnaImmaginiRaster: immagine " + std::to_string(i));
    }
  }
}

void DisegnaScalaQuote(ContestoDisegno& c, float xRiferimento, float yBasso, float yAlto,
                       int16_t lato) {
  SuperficieDisegno& s = c.superficie;
  const double scala = c.t.scala;
  const double e = lato == 1 ? xRiferimento - 1.0 : xRiferimento + 1.0;
  const double x1 = e / scala;
  const double x2 = (e + 0.5) / scala;
  // For yBasso 3.2 and yAlto 12.3 the top rounds to 13, the base to 3 and the bands to 3, so the
  // column runs from 3 to 15. A negative yBasso is pushed away from 0: -3.2 gives a base of -5.
  const double cima = CInt(static_cast<double>(yAlto) + 0.99);
  const double b = static_cast<double>(yBasso) - 1.0;
  const double base = CInt(b + 0.99 * Sgn(b));
  const double bande = CInt((cima - base) / 4.0 + 0.99);
  const char sep = c.impostazioni.SeparatoreDecimale;
  const double mezzaRiga = s.TextHeight("1") / 2.0;
  auto etichetta = [&](double valore) {
    const std::string testo = FormatoNumero(valore, " 0.00", sep);
    s.CurrentX = lato == 1 ? x1 - s.TextWidth(" " + testo) : x2;
    s.CurrentY = valore / scala - mezzaRiga;
    s.Print(testo);
  };
  if (bande >= 1) etichetta(base);
  for (int i = 1; i <= static_cast<int>(bande); ++i) {
    const double ya = (base + 4.0 * (i - 1)) / scala;
    const double yb = (base + 4.0 * i) / scala;
    if (i % 2 == 1)
      RiquadroVuoto(s, x1, ya, x2, yb);
    else
      s.Line(x1, ya, x2, yb, s.ForeColor, ModoLinea::RiquadroPieno);
    etichetta(base + 4.0 * i);
  }
}

void OrdinaPuntiPerX(std::vector<PuntoMarcato>& punti) {
  const std::size_t n = punti.empty() ? 0 : punti.size() - 1;
  // n is unsigned, so the bound is written i + 1 <= n; with no points n - 1 would wrap round.
  for (std::size_t i = 1; i + 1 <= n; ++i)
    for (std::size_t j = i + 1; j <= n; ++j)
      if (punti[i].x > punti[j].x) std::swap(punti[i], punti[j]);
}

std::vector<PuntoMarcato> PuntiMarcati(const Progetto& p) {
  // Starts with the filler element, so size() - 1 is the number of points and cannot wrap, even
  // with nothing marked.
  std::vector<PuntoMarcato> punti(1);
  for (const RecordLineaSezione& l : p.ModelloSezione.LineeSezione)
    AggiungiMarcati(punti, l.Vertici, l.NumeroVertici);
  const RecordFalda& falda = p.ModelloSezione.FaldaCorrente;
  AggiungiMarcati(punti, falda.Vertici, falda.NumeroVertici);
  return punti;
}

void DisegnaDistanzeProgressive(ContestoDisegno& c) {
  std::vector<PuntoMarcato> punti = PuntiMarcati(c.progetto);
  const std::size_t n = punti.size() - 1;
  if (n == 0) return;
  OrdinaPuntiPerX(punti);
  SuperficieDisegno& s = c.superficie;
  const Progetto& p = c.progetto;
  const EcoDxf& eco = c.eco;
  const double scala = c.t.scala;
  const double a = s.TextWidth("00");
  // The values are written turned by 90 degrees, so a row has to be as high as a number is wide;
  // this width serves as the row height.
  const double r = s.TextWidth("000.000");
  const double cc = 1.2 * s.TextWidth(" Distanze Progressive");
  const double yTop = p.FinestraYMin / scala - a;
  const double xL = p.FinestraXMin / scala - cc;
  const double xR = p.FinestraXMax / scala + 0.25 * cc;

  s.Line(xL, yTop, xR, yTop - 3.0 * r, {}, ModoLinea::Riquadro);
  s.Line(xL, yTop - r, xR, yTop - r);
  s.Line(xL, yTop - 2.0 * r, xR, yTop - 2.0 * r);
  eco.Box(xL, yTop, xR, yTop - 3.0 * r);
  eco.Linea(xL, yTop - r, xR, yTop - r);
  eco.Linea(xL, yTop - 2.0 * r, xR, yTop - 2.0 * r);

  const double altezzaA = s.TextHeight("A");
  const int32_t righe[3] = {kTestoRigaQuota, kTestoRigaParziale, kTestoRigaProgressiva};
  for (int k = 1; k <= 3; ++k) {
    const std::string testo = " " + TestoLingua(righe[k - 1], "");
    const double y = yTop - k * r + (r - altezzaA) / 2.0;
    s.CurrentX = xL;
    s.CurrentY = y;
    s.Print(testo);
    eco.Testo(testo, xL, y);
  }

  s.DrawStyle = StileTratto::TrattoPunto;
  const double tA = s.TextWidth("A");
  const char sep = c.impostazioni.SeparatoreDecimale;
  for (std::size_t i = 1; i <= n; ++i) {
    // The distance is taken from the previous point in the sorted list, drawn or not. With tA 1
    // and x at 0, 0.6 and 5, the second point is left out and the third shows partial 4.4 and
    // progressive 5.
    const double dx = i == 1 ? 0.0 : punti[i].x - punti[i - 1].x;
    if (i != 1 && !(dx > tA)) continue;
    const double px = punti[i].x / scala;
    const double py = punti[i].y / scala;
    s.Line(px, py, px, yTop);
    eco.Linea(px, py, px, yTop);
    const double valori[3] = {punti[i].y, dx, punti[i].x - punti[1].x};
    for (int k = 1; k <= 3; ++k) {
      const double yRiga = yTop - k * r;
      s.TestoRuotato(90, px, yRiga, FormatoNumero(valori[k - 1], "#0.00", sep), 2);
      eco.Testo(FormatoNumero(valori[k - 1], "#0.00", '.'), px, yRiga, 90.0);
    }
  }
  s.DrawStyle = StileTratto::Continuo;
}

}  // namespace vardo
