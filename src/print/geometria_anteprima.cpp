/*
 * Computes the layout of a print preview from plain numbers; only DrawRif draws. C_Scala settles
 * the print scale, CalcolaFinestraPagina turns that scale and the model extents into the page's
 * coordinate window, and the reference grid is computed from that window before DrawRif puts it on
 * the surface. A scale of 0 means "not set": ScalaDaCampo returns it for unusable text, and
 * C_Scala answers it with a fit. The functions keep no state between calls; C_Scala writes its
 * result into the caller's variable.
 */
#include "print/geometria_anteprima.h"

#include <array>
#include <cfenv>
#include <cmath>

#include "model/numeri.h"

namespace vardo {
namespace {

constexpr int kPassiMassimiPagina = 10;      // the loop gives up after the eleventh pass
constexpr double kMargineAdattamento = 4.0;  // cm kept free in each direction by the fit

// Half to the even neighbour, whatever rounding mode the process runs in.
double ArrotondaPari(double v) {
  // nearbyint follows the current rounding mode, so the mode is switched for this one call and
  // then put back for the rest of the process.
  const int modo = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v);
  std::fesetround(modo);
  return r;
}

// Papersize finds names by position, so inserting or removing an entry shifts the name of every
// later code.
constexpr std::array<const char*, 40> kNomiCarta = {
    "Letter (21,6 x 27,9 cm).",
    "Tabloid (27,9 x 43,2 cm).",
    "Ledger (43,2 x 27,9 cm).",
    "Legale (21,6 x 35,6 cm).",
    "Statement (14 x 21,7 cm).",
    "Executive (18,4 x 26,7 cm).",
    "A3 (29,7 x 42 cm).",
    "A4 (21 x 29,7 cm)",
    "A4 ridotto (21 x 29,7 cm).",
    "A5 (14,8 x 21 cm).",
    "B4 (25 x 35,4 cm).",
    "B5 (18,2 x 25,7 cm).",
    "Folio (21,6 x 33 cm).",
    "Quarto (21,5 x 27,5 cm).",
    "25,3 x 35,6 cm.",
    "27,9 x 43,2 cm.",
    "Nota (21,6 x 27,9 cm).",
    "Busta #9, 3 7/8 x 8 7/8",
    "Busta #10, 4 1/8 x 9 1/2",
    "Busta #11, 4 1/2 x 10 3/8",
    "Busta #12, 4 1/2 x 11",
    "Busta #14, 5 x 11 1/2",
    "Foglio dimensioni C",
    "Foglio dimensioni D",
    "Foglio dimensioni E",
    "Busta DL, 110 x 220 mm",
    "Busta C5, 162 x 229 mm",
    "Busta C3, 324 x 458 mm",
    "Busta C4, 229 x 324 mm",
    "Busta C6, 114 x 162 mm",
    "Busta C65, 114 x 229 mm",
    "Busta B4, 250 x 353 mm",
    "Busta B5, 176 x 250 mm",
    "Busta B6, 176 x 125 mm",
    "Busta, 110 x 230 mm",
    "Busta Monarch, 3 7/8 x 7 1/2",
    "Busta, 3 5/8 x 6 1/2",
    "Modulo continuo americano standard, 14 7/8 x 11",
    "Modulo continuo tedesco Standard, 8 1/2 x 12",
    "Uso bollo modulo continuo tedesco, 8 1/2 x 13",
};

}  // namespace

RettangoloPagina CalcolaRettangoloPagina(double pw, double ph, double sw, double sh, double m) {
  RettangoloPagina r;
  // Written as a negated test so that NaN is refused too; the caller then gets a rectangle of
  // zeros.
  if (!(pw > 0) || !(ph > 0)) return r;
  const double a = pw / ph;
  const double hMax = sh - 2.0 * m;
  double w = 0.0;
  double h = 0.0;
  if (ph >= pw) {
    h = hMax;
    w = a * h;
  } else {
    w = sw - 2.0 * m;
    h = w / a;
    int k = 0;
    while (h > hMax) {
      // Page 30 x 20 (a = 1.5), sw = 38, sh = 22, m = 1: hMax is 20 and h starts at 24. The passes
      // give h = 20.53, 24.69 and 19.70, which ends the loop a little below the limit.
      const double d = 1.2 * a * (h - hMax);
      // From the full window width every pass, so the width swings about the fit.
      w = sw - d;
      h = w / a;
      ++k;
      // When the swings do not settle, or overshoot to no height at all, the exact fit to hMax is
      // taken, which also ends the loop.
      if (k > kPassiMassimiPagina || h <= 0) {
        h = hMax;
        w = a * hMax;
      }
    }
  }
  r.Larghezza = w;
  r.Altezza = h;
  r.Left = (sw - w) * 0.5;
  // A page of height hMax leaves 2m free: 1.3m goes above it and 0.7m below.
  r.Top = (sh - h) * 0.65;
  r.OmbraLeft = r.Left + 0.1;
  r.OmbraTop = r.Top + 0.1;
  return r;
}

float C_Scala(float& scalaStampa, double pw, double ph, const EstensioniModello& e) {
  if (scalaStampa != 0.0f) return scalaStampa;
  // A page of 4 cm or less has no room to keep free: the fit then uses the whole of it.
  const double utileX = pw > kMargineAdattamento ? pw - kMargineAdattamento : pw;
  const double utileY = ph > kMargineAdattamento ? ph - kMargineAdattamento : ph;
  const double sx = utileX > 0 ? std::abs((e.XMax - e.XMin) / utileX) : 0.0;
  const double sy = utileY > 0 ? std::abs(e.YMax - e.YMin) / utileY : 0.0;
  // The larger ratio wins, so both directions fit. A model 30 wide and 10 high on a 29.7 x 21 page
  // gives 30 / 25.7 = 1.167 against 10 / 17 = 0.588, and the scale becomes 1.17.
  const double piuGrande = sx > sy ? sx : sy;
  double s = ArrotondaPari(static_cast<double>(static_cast<float>(piuGrande)) * 100.0) / 100.0;
  if (!std::isfinite(s) || s < kScalaMinima) s = kScalaMinima;
  scalaStampa = static_cast<float>(s);
  return scalaStampa;
}

std::optional<FinestraPagina> CalcolaFinestraPagina(const EstensioniModello& e, double pw,
                                                    double ph, float s) {
  if (!(s > 0) || !std::isfinite(s)) return std::nullopt;
  FinestraPagina w;
  // The model's lower left corner lands 1 cm from the left edge and 3 cm from the bottom. Of the 4
  // cm the fit keeps free, about 3 cm remain at the right and 1 cm at the top, so these offsets
  // and kMargineAdattamento belong together.
  w.X0 = e.XMin / s - 1.0;
  w.Y0 = e.YMin / s - 3.0;
  w.Larghezza = pw;
  w.Altezza = ph;
  return w;
}

float ScalaZoomFuori(float s) { return s + 0.1f; }

// The limit keeps the scale above 0: 0.55 goes to 0.45 and stays there at further steps.
float ScalaZoomDentro(float s) { return s > 0.5f ? s - 0.1f : s; }

float ScalaDaCampo(std::string_view testo, float metriPerUnita) {
  const double m = metriPerUnita > 0.0f ? metriPerUnita : 1.0;
  std::string t;
  for (char c : testo) {
    // Blanks go even between digits: "1 250.5" reads as 1250.5 and, with metres, gives 12.505,
    // while "250,5" stops at the comma and gives 2.5.
    if (c != ' ' && c != '\t') t += c;
  }
  // Only a point separates decimals here: a comma ends the number.
  std::size_t fine = 0;
  bool punto = false;
  bool cifre = false;
  if (fine < t.size() && (t[fine] == '+' || t[fine] == '-')) ++fine;
  while (fine < t.size()) {
    const char c = t[fine];
    if (c >= '0' && c <= '9') {
      cifre = true;
    } else if (c == '.' && !punto) {
      punto = true;
    } else {
      break;
    }
    ++fine;
  }
  if (!cifre) return 0.0f;
  const double v = ValoreNumerico(std::string_view(t).substr(0, fine)) / (100.0 * m);
  return v > 0 && std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}

std::string TestoCampoScala(float s, float metriPerUnita) {
  const double m = metriPerUnita > 0.0f ? metriPerUnita : 1.0;
  return TestoValore(100.0 * static_cast<double>(s) * m, '.', 1);
}

int PassoGrigliaRiferimento(double ph) {
  // Roughly one tenth of the page height: 29.7 gives floor(-1.98) = -2, a step of 2 cm, and 42
  // gives 4 cm.
  const int g = -static_cast<int>(std::floor(-ph / 10.0 + 0.99));
  // A page under 10 cm would give a step of 0 and a grid without end.
  return g >= 1 ? g : 1;
}

GrigliaRiferimento CalcolaGrigliaRiferimento(const FinestraPagina& w) {
  GrigliaRiferimento g;
  const double xL = w.Sinistra();
  const double xR = w.Destra();
  const double yT = w.Alto();
  const double yB = w.Basso();
  g.Verticali = {xL + 1.0, xL + w.Larghezza / 2.0, xR - 1.0};
  // An infinite top edge would keep the loop below from ending, so such a window gets the
  // verticals alone.
  if (!(w.Altezza > 0) || !std::isfinite(yT) || !std::isfinite(yB)) return g;
  const int passo = PassoGrigliaRiferimento(w.Altezza);
  for (int n = 1;; ++n) {
    const double y = yT - (n - 1) * static_cast<double>(passo);
    g.Orizzontali.emplace_back(n, y);
    // Tested after the line is stored, so the last one reaches or passes the bottom: a 21 cm page
    // with step 2 gets 12 lines, the last 1 cm below the edge.
    if (!(y > yB)) break;
  }
  return g;
}

void DrawRif(SuperficieDisegno& s, const FinestraPagina& w) {
  const GrigliaRiferimento g = CalcolaGrigliaRiferimento(w);
  const double dimensione = s.FontSize;
  s.ForeColor = RGB(128, 128, 128);
  s.DrawStyle = StileTratto::Punto;
  for (double x : g.Verticali) s.Line(x, w.Alto(), x, w.Basso());
  s.FontSize = 6.0;
  // Measured after the change to 6 points, since the width depends on the font; each number starts
  // three such widths left of its line.
  const double uno = s.TextWidth("1");
  for (const auto& [n, y] : g.Orizzontali) {
    s.Line(w.Sinistra() + 1.0, y, w.Destra() - 1.0, y);
    s.CurrentX = w.Sinistra() + 1.0 - 3.0 * uno;
    s.CurrentY = y;
    s.ForeColor = RGB(128, 128, 128);
    s.Print(std::to_string(n));
  }
  s.FontSize = dimensione;
  s.DrawStyle = StileTratto::Continuo;
  s.ForeColor = RGB(0, 0, 0);
}

std::string Papersize(int codice) {
  if (codice == 1 || codice == 2) return kNomiCarta[0];
  // Codes 1 and 2 share the first entry, so from 3 on the index is the code less 2: 9 gives entry
  // 7, A4, and 41 the last one, 39.
  if (codice >= 3 && codice <= 41) return kNomiCarta[static_cast<std::size_t>(codice - 2)];
  return "User";
}

}  // namespace vardo
