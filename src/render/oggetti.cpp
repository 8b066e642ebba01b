/*
 * Draws one free object on a surface, choosing the branch from its ClassType, and echoes it to
 * DXF. DisegnaOggetto checks the scale and prepares the echo; the branch divides the object's
 * coordinates by that scale and hands them to the polyline, polygon or text-box routines, whose
 * point arrays start at 1. Drawing steps run inside TentaPasso, so a failing one does not stop
 * those after it. Pen, fill and font are state of the surface, so what a branch changes carries
 * over to the next object unless it is put back.
 */
#include "render/oggetti.h"

#include <cmath>
#include <limits>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "render/riempimenti.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

constexpr double kPixelMarca = 3.0;
// Compared with coordinates already divided by the scale: at scale 100 a gap of 0.005 in the
// object's own units becomes 0.00005 and counts as closed.
constexpr double kTolleranzaChiusura = 0.0001;

void Marca(SuperficieDisegno& s, double x, double y, double d) {
  s.Line(x - d, y - d, x + d, y + d, std::nullopt, ModoLinea::RiquadroPieno);
}

// A width or style the surface cannot take leaves the one it has.
void ImpostaLarghezza(SuperficieDisegno& s, int32_t larghezza) {
  // DrawWidth is 16 bits wide, so the upper limit is tested before the cast: 40000 would otherwise
  // turn into a negative width.
  if (larghezza >= 1 && larghezza <= std::numeric_limits<int16_t>::max())
    s.DrawWidth = static_cast<int16_t>(larghezza);
}

void ImpostaStile(SuperficieDisegno& s, int32_t stile) {
  if (stile >= 0 && stile <= 3) s.DrawStyle = static_cast<StileTratto>(stile);
}

// Only the pair CR LF becomes a space, one for both characters: "A\r\nB" gives "A B". A lone CR or
// LF is copied as it is.
std::string SenzaACapo(const std::string& testo) {
  std::string r;
  r.reserve(testo.size());
  for (std::size_t i = 0; i < testo.size(); ++i) {
    if (testo[i] == '\r' && i + 1 < testo.size() && testo[i + 1] == '\n') {
      r += ' ';
      ++i;
    } else {
      r += testo[i];
    }
  }
  return r;
}

// The vertices 1..vCount divided by the scale into arrays from 1; with chiudi one more entry
// repeating the first.
void Vertici(const cObj& o, float scala, bool chiudi, std::vector<double>& xs,
             std::vector<double>& ys) {
  // Element 0 is only padding, so that indexes match the vertex numbers. Three vertices give 4
  // entries, or 5 with chiudi, which is the n + 2 that DisegnaPoligonoOggetto asks for. The scale
  // must not be 0; DisegnaOggetto has checked that.
  const int32_t n = o.vCount();
  xs.assign(static_cast<std::size_t>(n) + 1, 0.0);
  ys.assign(static_cast<std::size_t>(n) + 1, 0.0);
  for (int32_t i = 1; i <= n; ++i) {
    double x = 0.0;
    double y = 0.0;
    o.GetVert(i, x, y);
    xs[static_cast<std::size_t>(i)] = x / scala;
    ys[static_cast<std::size_t>(i)] = y / scala;
  }
  if (chiudi && n >= 1) {
    xs.push_back(xs[1]);
    ys.push_back(ys[1]);
  }
}

// Gives the surface back its font and fore colour however the text ends.
class GuardiaFont {
 public:
  // Holds a reference to the surface, which must outlive the guard. Copying is forbidden because a
  // second guard would restore the same values again at another moment.
  explicit GuardiaFont(SuperficieDisegno& s)
      : s_(s), nome_(s.FontName), dimensione_(s.FontSize), colore_(s.ForeColor) {}
  ~GuardiaFont() {
    s_.FontName = nome_;
    s_.FontSize = dimensione_;
    s_.ForeColor = colore_;
  }
  GuardiaFont(const GuardiaFont&) = delete;
  GuardiaFont& operator=(const GuardiaFont&) = delete;

 private:
  SuperficieDisegno& s_;
  std::string nome_;
  double dimensione_;
  Colore colore_;
};

// Ypos is the top edge and the height is taken downward from it: Ypos 10, Height 4 and scale 2
// give a top of 5 and a bottom of 3. The guard stands before the first step, so it saves the font
// that was there before the object.
void DisegnaTesto(const cObj& o, SuperficieDisegno& s, float scala, const EcoDxf& eco) {
  GuardiaFont guardia(s);
  const double sinistra = o.Xpos / scala;
  const double alto = o.Ypos / scala;
  const double destra = (o.Xpos + o.Width) / scala;
  const double basso = (o.Ypos - o.Height) / scala;
  TentaPasso([&] {
    s.FontName = o.Fontname.find("Swis721") != std::string::npos ? "Tahoma" : o.Fontname;
  });
  TentaPasso(
      [&] { s.FontSize = DimensioneTestoDaAltezza(s, AltezzaTestoSezione(o.FontSize) / scala); });
  TentaPasso([&] { s.ForeColor = o.Color; });
  TentaPasso(
      [&] { TestoInRettangolo(s, o.Text, sinistra, alto, destra, basso, kFormatoTestoACapo); });
  // The frame uses the current line style, so the dots are set first. DisegnaCorniceTesto goes
  // back to solid itself before it draws the corner marks.
  if (o.Selected != 0) {
    TentaPasso([&] {
      s.DrawStyle = StileTratto::Punto;
      DisegnaCorniceTesto(s, sinistra, alto, destra, basso, true);
      s.DrawStyle = StileTratto::Continuo;
    });
  }
  // The echo gets the text as one line, hence the folded line breaks, while the surface receives
  // the original text with its breaks.
  TentaPasso([&] { eco.Testo(SenzaACapo(o.Text), sinistra, alto, 0.0, 0, 0); });
}

void DisegnaLinea(const cObj& o, SuperficieDisegno& s, float scala, const EcoDxf& eco) {
  TentaPasso([&] { ImpostaLarghezza(s, o.DrawWidth); });
  TentaPasso([&] { ImpostaStile(s, o.DrawStyle); });
  // Declared outside the steps because the "V" label below reads the last vertex from the same
  // arrays.
  std::vector<double> xs;
  std::vector<double> ys;
  TentaPasso([&] {
    Vertici(o, scala, false, xs, ys);
    DisegnaPolilineaOggetto(s, xs, ys, o.vCount(), o.Color, o.Selected != 0, eco);
  });
  if (o.Text == "V") {
    TentaPasso([&] {
      const int32_t n = o.vCount();
      // If the step that fills the arrays failed, they can be empty or short; this test then drops
      // the label instead of reading past their end.
      if (n < 1 || static_cast<std::size_t>(n) >= xs.size()) return;
      s.CurrentX = xs[static_cast<std::size_t>(n)];
      s.CurrentY = ys[static_cast<std::size_t>(n)];
      s.Print(TestoLingua(kTestoVincoli, ""));
    });
  }
  // Outside the guarded steps, so the pen is reset even when the drawing failed.
  s.DrawStyle = StileTratto::Continuo;
  s.DrawWidth = 1;
}

void DisegnaPoligono(const cObj& o, SuperficieDisegno& s, float scala, const EcoDxf& eco) {
  TentaPasso([&] { ImpostaLarghezza(s, o.DrawWidth); });
  TentaPasso([&] { ImpostaStile(s, o.DrawStyle); });
  TentaPasso([&] {
    std::vector<double> xs;
    std::vector<double> ys;
    Vertici(o, scala, true, xs, ys);
    DisegnaPoligonoOggetto(s, xs, ys, o.vCount(), o.Color, o.Selected != 0, eco, o.LineMode,
                           o.bitmap, o.FillColor);
  });
  s.DrawStyle = StileTratto::Continuo;
  s.DrawWidth = 1;
}

// Vertex 1 is the centre and Width is the radius, not the diameter. The raw DXF flag is passed in
// place of the shared echo because that echo treats any non-zero flag alike, while a circle is
// echoed only for -1.
void DisegnaCerchio(const cObj& o, SuperficieDisegno& s, float scala, int16_t dxf, double d) {
  TentaPasso([&] { ImpostaLarghezza(s, o.DrawWidth); });
  TentaPasso([&] { ImpostaStile(s, o.DrawStyle); });
  // Without a centre there is nothing to draw, but the fill style is still left transparent, as
  // after a drawn circle.
  if (o.vCount() < 1) {
    s.FillStyle = kFillTrasparente;
    return;
  }
  double cx = 0.0;
  double cy = 0.0;
  o.GetVert(1, cx, cy);
  cx /= scala;
  cy /= scala;
  const double r = o.Width / scala;
  // The marks go on the centre and on the corners of the square around the circle: centre (5, 5)
  // and radius 2 put them at (3, 3), (3, 7), (7, 3) and (7, 7).
  if (o.Selected != 0) {
    TentaPasso([&] {
      Marca(s, cx, cy, d);
      Marca(s, cx - r, cy - r, d);
      Marca(s, cx - r, cy + r, d);
      Marca(s, cx + r, cy - r, d);
      Marca(s, cx + r, cy + r, d);
    });
  }
  // A filled circle takes its own fill colour; the surface's is given back after it.
  const Colore riempimentoPrecedente = s.FillColor;
  if (o.LineMode == kModoRiempito) {
    s.FillStyle = kFillSolido;
    s.FillColor = o.FillColor;
  }
  TentaPasso([&] { s.Circle(cx, cy, r, o.Color); });
  s.FillStyle = kFillTrasparente;
  s.FillColor = riempimentoPrecedente;
  if (dxf == -1) {
    TentaPasso([&] { EcoDxf(-1, 0.0f).Cerchio(cx, cy, r); });
  }
}

}  // namespace

// Measured along x, yet Marca applies the same distance to y as well.
double MezzoLatoMarca(const SuperficieDisegno& s) {
  return s.ScaleX(kPixelMarca, UnitaScala::Pixel, UnitaScala::Utente);
}

void DisegnaOggetto(const cObj& o, SuperficieDisegno& s, float scala, int16_t dxf,
                    ImpostazioniDisegno& imp) {
  // Stays 0 if the conversion fails, so a selected circle is still drawn, with its marks shrunk to
  // points.
  double d = 0.0;
  TentaPasso([&] { d = MezzoLatoMarca(s); });
  // Set before the scale test, so the height is updated even for an object that is then not drawn.
  imp.AltezzaTestoDXFCorrente = imp.AltezzaTestoDXF > 0 ? imp.AltezzaTestoDXF : 1.0f;
  // Both tests are needed: 0 is finite, so only the first stops it, while NaN and infinity pass
  // the first and are stopped by the second. The branches divide by the scale without checking it
  // again.
  if (!(scala != 0.0f) || !std::isfinite(scala)) return;
  const EcoDxf eco(dxf != 0 ? int16_t{-1} : int16_t{0}, &imp.AltezzaTestoDXFCorrente);
  if (o.ClassType == "TEXT") {
    DisegnaTesto(o, s, scala, eco);
  } else if (o.ClassType == "LINE") {
    DisegnaLinea(o, s, scala, eco);
  } else if (o.ClassType == "POLY") {
    DisegnaPoligono(o, s, scala, eco);
  } else if (o.ClassType == "CIRCLE") {
    DisegnaCerchio(o, s, scala, dxf, d);
  }
}

void DisegnaOggettoSezione(ContestoDisegno& c, cObj& oggetto) {
  DisegnaOggetto(oggetto, c.superficie, c.t.scala, c.dxf, c.impostazioni);
}

void DisegnaPolilineaOggetto(SuperficieDisegno& s, const std::vector<double>& xs,
                             const std::vector<double>& ys, int n, Colore colore, bool marche,
                             const EcoDxf& eco) {
  // Index n must exist in both arrays, so they need at least n + 1 entries. One point is accepted:
  // the loop does not run and only its mark can appear.
  if (n < 1 || static_cast<std::size_t>(n) >= xs.size() || static_cast<std::size_t>(n) >= ys.size())
    return;
  const double d = MezzoLatoMarca(s);
  for (int i = 1; i < n; ++i) {
    const auto a = static_cast<std::size_t>(i);
    s.Line(xs[a], ys[a], xs[a + 1], ys[a + 1], colore);
    eco.Linea(xs[a], ys[a], xs[a + 1], ys[a + 1], 0);
    if (marche) Marca(s, xs[a], ys[a], d);
  }
  // The loop marks the start of each segment, so the last point is left for here: 4 points make 3
  // segments, with marks 1 to 3 in the loop and mark 4 now.
  if (marche) Marca(s, xs[static_cast<std::size_t>(n)], ys[static_cast<std::size_t>(n)], d);
}

void DisegnaPoligonoOggetto(SuperficieDisegno& s, const std::vector<double>& xs,
                            const std::vector<double>& ys, int n, Colore colore, bool marche,
                            const EcoDxf& eco, int32_t modoLinea, const std::string& bitmap,
                            Colore coloreRiempimento) {
  // Element 0, the n points and the repeated first point make n + 2 entries: a triangle needs 5.
  if (n < 3 || xs.size() < static_cast<std::size_t>(n) + 2 ||
      ys.size() < static_cast<std::size_t>(n) + 2)
    return;
  const double d = MezzoLatoMarca(s);
  for (int i = 1; i < n; ++i) {
    const auto a = static_cast<std::size_t>(i);
    s.Line(xs[a], ys[a], xs[a + 1], ys[a + 1], colore);
    eco.Linea(xs[a], ys[a], xs[a + 1], ys[a + 1], 0);
    if (marche) Marca(s, xs[a], ys[a], d);
  }
  const auto ultimo = static_cast<std::size_t>(n);
  // A polygon whose last point already lies on the first would otherwise get a side of almost no
  // length, on the surface and in the echo. A gap in either x or y is enough to draw it.
  if (std::abs(xs[ultimo] - xs[1]) > kTolleranzaChiusura ||
      std::abs(ys[ultimo] - ys[1]) > kTolleranzaChiusura) {
    s.Line(xs[ultimo], ys[ultimo], xs[1], ys[1], colore);
    eco.Linea(xs[ultimo], ys[ultimo], xs[1], ys[1], 0);
  }
  if (modoLinea == kModoRiempito) {
    // The fill receives elements 0 to n + 1, padding and repeated first point included; any
    // further entries are cut off.
    std::vector<double> px(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n) + 2);
    std::vector<double> py(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(n) + 2);
    if (EsisteFile(bitmap) != kFalso)
      RiempiPoligonoStile(s, px, py, 0, 0, kRiempimentoImmagine, bitmap, 0, -1);
    else
      RiempiPoligonoStile(s, px, py, coloreRiempimento, 0, kRiempimentoSolido, "", 0, -1);
  }
  if (marche) Marca(s, xs[ultimo], ys[ultimo], d);
}

void TestoInRettangolo(SuperficieDisegno& s, const std::string& testo, double sinistra, double alto,
                       double destra, double basso, int32_t formato) {
  (void)formato;
  std::string righe;
  righe.reserve(testo.size());
  for (std::size_t i = 0; i < testo.size(); ++i) {
    // CR LF and a lone CR both become one LF, and an LF passes through: "a\r\nb\rc" gives three
    // lines, with no empty one between a and b.
    if (testo[i] == '\r') {
      if (i + 1 < testo.size() && testo[i + 1] == '\n') ++i;
      righe += '\n';
    } else {
      righe += testo[i];
    }
  }
  s.TestoACapo(sinistra, alto, destra, basso, righe, AllineamentoTesto::Sinistra);
}

void DisegnaCorniceTesto(SuperficieDisegno& s, double sinistra, double alto, double destra,
                         double basso, bool maniglie) {
  s.Line(sinistra, alto, destra, basso, std::nullopt, ModoLinea::Riquadro);
  // Restored before the handles test, so the style is solid on return in both cases and the marks
  // never take the style of the frame.
  s.DrawStyle = StileTratto::Continuo;
  if (!maniglie) return;
  const double d = MezzoLatoMarca(s);
  Marca(s, sinistra, alto, d);
  Marca(s, destra, basso, d);
  Marca(s, sinistra, basso, d);
  Marca(s, destra, alto, d);
}

}  // namespace vardo
