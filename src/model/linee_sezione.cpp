/*
 * Edits and measures the polylines of a slope section: stratum lines, water table, ground profile,
 * and the works placed on it. Lines under editing live in a pair of buffers xs and ys with a count
 * n. These buffers, like the vertex lists, are used from index 1, slot 0 being a filler, whereas
 * LineeSezione starts at 0 with the ground line. Most placements reduce to crossing a search
 * segment with a polyline through Incrocio. The only state kept here is two replaceable callbacks,
 * one that redraws the canvas and one that tests an image file.
 */
#include "model/linee_sezione.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <fstream>
#include <limits>
#include <utility>

#include "model/archivio_impostazioni.h"
#include "model/dati_posizionati.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// A new line is prolonged this far from its second and its last-but-one point.
constexpr double kProlungamentoInizio = 2000.0;
constexpr double kProlungamentoFine = 20000.0;
// Depth below the lowest new point of the box that closes the line above.
constexpr float kProfonditaChiusura = 40.0f;
// Start value for the searches of a lowest y, meant to lie above the section's coordinates so that
// the first vertex replaces it.
constexpr float kYMinimoIniziale = 3.2e9f;
// A water-table end this far inside the profile is worth extending.
constexpr float kScartoFalda = 0.5f;
constexpr double kProlungamentoFalda = 2000.0;
// This and the next three are half lengths of search segments, which reach this far both ways from
// their centre. A crossing further away is not found.
constexpr float kSemialtezzaVerticaleFalda = 100000.0f;
constexpr float kSemialtezzaMuro = 38000.0f;
constexpr float kSemialtezzaPalo = 1e30f;
constexpr float kSemilarghezzaTirante = 1000.0f;

// A static inside a function is built on first use, so a callback can be installed whatever the
// order in which other static objects are initialised.
std::function<void()>& ridisegno() {
  static std::function<void()> f;
  return f;
}

bool FirmaImmagine(const std::string& percorso) {
  if (EsisteFile(percorso) != kVero) return false;
  std::ifstream in(percorso, std::ios::binary);
  std::array<unsigned char, 8> b{};
  in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
  // A file shorter than 8 bytes makes the read fail, yet gcount still tells how many bytes
  // arrived. Each signature is compared only if that many were read. The file's extension plays no
  // part.
  const auto letti = in.gcount();
  auto inizia = [&](std::initializer_list<unsigned char> firma) {
    if (letti < static_cast<std::streamsize>(firma.size())) return false;
    return std::equal(firma.begin(), firma.end(), b.begin());
  };
  return inizia({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}) || inizia({0xFF, 0xD8, 0xFF}) ||
         inizia({'B', 'M'}) || inizia({'G', 'I', 'F', '8'});
}

int32_t CercaImmaginePredefinita(const std::string& percorso) {
  return FirmaImmagine(percorso) ? 1 : 0;
}

std::function<int32_t(const std::string&)>& cercaImmagine() {
  static std::function<int32_t(const std::string&)> f = CercaImmaginePredefinita;
  return f;
}

// Crossing of segment A (the line's own segment, on which the point is computed) with the
// search segment B, both parameters in [0, 1].
bool Incrocio(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2,
              float by2, float& x, float& y) {
  float xi = 0, yi = 0, t = 0, u = 0;
  IntersezioneLinee(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2, xi, yi, t, u);
  // Both parameters must lie in [0, 1], ends included, so touching at an endpoint counts. x and y
  // are written only on a hit, which lets callers keep a default in them.
  if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
  x = xi;
  y = yi;
  return true;
}

// First crossing, in segment order, of the polyline's segments 1..upper bound - 1 with B.
bool PrimoIncrocio(const std::vector<RecordVertice>& v, float bx1, float by1, float bx2, float by2,
                   float& x, float& y) {
  // Written as i + 1 < size rather than i < size - 1, because the latter would wrap around on an
  // empty vector.
  for (std::size_t i = 1; i + 1 < v.size(); ++i)
    if (Incrocio(v[i].X, v[i].Y, v[i + 1].X, v[i + 1].Y, bx1, by1, bx2, by2, x, y)) return true;
  return false;
}

// Resizes the buffers to 0..n.
void DimensionaBuffer(std::vector<float>& xs, std::vector<float>& ys, long n) {
  RedimPreserve(xs, n);
  RedimPreserve(ys, n);
}

// nearbyint follows the current rounding mode, which ImpostaGriglia sets first: 2.5 gives 2 and
// 3.5 gives 4. Clamping comes before the cast because an out-of-range conversion is undefined;
// 40000 gives 32767, and infinities or NaN give 0.
int16_t ArrotondaInt16(double v) {
  if (!std::isfinite(v)) return 0;
  const double r = std::nearbyint(v);
  return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}

}  // namespace

void InstallaRidisegno(std::function<void()> ridisegna) { ridisegno() = std::move(ridisegna); }

void RidisegnaCanvas() {
  if (ridisegno()) ridisegno()();
}

// An empty function restores the built-in signature test, so cercaImmagine() stays callable.
void InstallaCercaImmagine(std::function<int32_t(const std::string&)> cerca) {
  cercaImmagine() = cerca ? std::move(cerca) : CercaImmaginePredefinita;
}

int32_t CercaImmagine(const std::string& percorso) { return cercaImmagine()(percorso); }

// The declared count is not taken on trust: it is limited to the highest index stored. A line
// declaring 7 vertices with slots 0 to 5 gives 5, and an empty vector or a negative count gives 0.
// Loops over Vertici in these functions use this bound.
int16_t VerticiUsati(const RecordLineaSezione& linea) {
  const long sup = UBound(linea.Vertici);
  return static_cast<int16_t>(std::clamp<long>(linea.NumeroVertici, 0, std::max(sup, 0L)));
}

// ---- stratum lines and polygons -------------------------------------------------------------

void InserisciLineaStrato(Progetto& p, std::vector<float>& xs, std::vector<float>& ys, int16_t& n,
                          int16_t k, int16_t ridisegna) {
  if (k == 0) {
    MostraMessaggio(
        TestoLingua(828, "La linea del profilo del terreno non si inserisce come strato."));
    return;
  }
  if (n <= 0) return;
  auto& linee = p.ModelloSezione.LineeSezione;
  // k may be one past the last line, which means a new lowest stratum. The line above it, k - 1,
  // must exist.
  if (k < 0 || k > UBound(linee) + 1) return;
  n = static_cast<int16_t>(std::min<long>(n, std::min(UBound(xs), UBound(ys))));
  if (n < 2) return;

  // The line above, closed on a copy by a box reaching below the new line.
  const RecordLineaSezione& sopra = linee[static_cast<std::size_t>(k - 1)];
  const int16_t U = VerticiUsati(sopra);
  if (U < 1) return;
  // With U vertices, the closed line A has segments 1 to U - 1 from the line above, then U down
  // the right side, U + 1 along the bottom and U + 2 up the left side. For U = 3 these are
  // segments 1-2, 3, 4 and 5. The indexes s and e below are read against this numbering.
  std::vector<RecordVertice> A(sopra.Vertici.begin(), sopra.Vertici.begin() + U + 1);
  float ymin = kYMinimoIniziale;
  for (int i = 1; i <= n; ++i) ymin = std::min(ymin, ys[static_cast<std::size_t>(i)]);
  A.push_back({A[U].X, ymin - kProfonditaChiusura, kFalso});
  A.push_back({A[1].X, ymin - kProfonditaChiusura, kFalso});
  A.push_back({A[1].X, A[1].Y, kFalso});

  auto X = [&](long i) -> float& { return xs[static_cast<std::size_t>(i)]; };
  auto Y = [&](long i) -> float& { return ys[static_cast<std::size_t>(i)]; };

  // Both ends already stand at the x of the upper line's ends, so the buffer is left as drawn and
  // no redraw is asked.
  if (X(1) == A[1].X && X(n) == A[U].X) return;

  // The search starts from the second point and runs through the first, so it finds the crossing
  // whether the drawn first segment stops short of the closed line or already overshoots it.
  const double tInizio = AngoloVettore(X(2), Y(2), X(1), Y(1));
  const float sx = static_cast<float>(X(2) + kProlungamentoInizio * std::cos(tInizio));
  const float sy = static_cast<float>(Y(2) + kProlungamentoInizio * std::sin(tInizio));

  // With the last two points both past the right end, the line is cut at its first outside point.
  // That point is kept so that the last segment still crosses the edge: with x = 10, 50, 110, 120
  // and an upper end at 100, n goes from 4 to 3.
  if (X(n - 1) > A[U].X && X(n) > A[U].X) {
    MostraMessaggio(TestoLingua(829,
                                "La linea va oltre la fine della linea superiore: i punti oltre il "
                                "primo esterno sono stati tolti."));
    for (int i = 1; i <= n; ++i) {
      if (X(i) > A[U].X) {
        n = static_cast<int16_t>(i);
        break;
      }
    }
    DimensionaBuffer(xs, ys, n);
    // Happens when even the first point lay outside: one point makes no line, but the buffer has
    // changed, so the redraw is still due.
    if (n < 2) {
      if (ridisegna == 1) RidisegnaCanvas();
      return;
    }
  }

  // The end is prolonged from the point as it was buffered: on a two-point line the first
  // point is about to move onto the closed line, and prolonging from there would find that
  // very point as the last crossing.
  const float xPenultimo = X(n - 1), yPenultimo = Y(n - 1);
  const long chiusa = U + 2;  // segments of the closed line
  long s = 0;
  // The first crossing in segment order wins, so one on the line above is preferred to one on the
  // sides or bottom of the box. s stays 0 if nothing is met, and the first point then keeps its
  // place.
  for (long i = 1; i <= chiusa; ++i) {
    float x = 0, y = 0;
    if (Incrocio(A[i].X, A[i].Y, A[i + 1].X, A[i + 1].Y, sx, sy, X(2), Y(2), x, y)) {
      s = i;
      X(1) = x;
      Y(1) = y;
      break;
    }
  }

  const double tFine = AngoloVettore(xPenultimo, yPenultimo, X(n), Y(n));
  const float ex = static_cast<float>(xPenultimo + kProlungamentoFine * std::cos(tFine));
  const float ey = static_cast<float>(yPenultimo + kProlungamentoFine * std::sin(tFine));
  long e = 0;
  float xe = X(n), ye = Y(n);
  // No break here: the last crossing in segment order wins, the reverse of the rule for the start.
  // xe and ye begin as the drawn end and keep it when nothing is met.
  for (long i = 1; i <= chiusa; ++i) {
    float x = 0, y = 0;
    if (Incrocio(A[i].X, A[i].Y, A[i + 1].X, A[i + 1].Y, ex, ey, xPenultimo, yPenultimo, x, y)) {
      e = i;
      xe = x;
      ye = y;
    }
  }
  X(n) = xe;
  Y(n) = ye;

  std::vector<float> nx(1, 0.0f), ny(1, 0.0f);
  // A start on segment s of the line above takes over its vertices 1 to s, so the new line follows
  // it up to the crossing: s = 2 gives A[1], A[2], then the crossing. With s = 0 the loop adds
  // nothing. A start on the bottom, U + 1, is preceded by the lower left corner.
  if (s < U) {
    for (long i = 1; i <= s; ++i) {
      nx.push_back(A[i].X);
      ny.push_back(A[i].Y);
    }
  } else if (s == U + 1) {
    nx.push_back(A[U + 2].X);
    ny.push_back(A[U + 2].Y);
  }
  for (long i = 1; i <= n; ++i) {
    nx.push_back(X(i));
    ny.push_back(Y(i));
  }
  // An end that met nothing takes nothing over from the line above.
  if (e > 0 && e < U) {
    // The end lies between A[e] and A[e + 1], so the rest of the upper line follows it: with U = 5
    // and e = 3, A[4] and A[5] are added.
    for (long i = e + 1; i <= U; ++i) {
      nx.push_back(A[i].X);
      ny.push_back(A[i].Y);
    }
  }
  xs = std::move(nx);
  ys = std::move(ny);
  // The merged line can outgrow the 16-bit count, so n is capped at 32767 and the buffers are cut
  // to match.
  n = static_cast<int16_t>(std::min<long>(UBound(xs), std::numeric_limits<int16_t>::max()));
  DimensionaBuffer(xs, ys, n);
  if (ridisegna == 1) RidisegnaCanvas();
}

// Builds the outline of stratum k, between line k - 1 above and line k below. The lower edge is
// added in index order and the upper one backwards, so the points run round the outline. Slot 0 is
// a filler and the first point is not repeated at the end. On kFalso, punti is left untouched.
Flag PoligonoStrato(Progetto& p, int16_t k, std::vector<Punto>& punti) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  if (linee.empty() || VerticiUsati(linee[0]) < 1) return kFalso;
  if (k < 1 || k > UBound(linee) + 1) return kFalso;

  const RecordLineaSezione& suolo = linee[0];
  const float xPrimo = suolo.Vertici[1].X;
  const float xUltimo = suolo.Vertici[static_cast<std::size_t>(VerticiUsati(suolo))].X;
  const float xa = std::min(xPrimo, xUltimo);
  const float xb = std::max(xPrimo, xUltimo);
  float ymin = kYMinimoIniziale;
  for (const auto& l : linee)
    for (int i = 1; i <= VerticiUsati(l); ++i)
      ymin = std::min(ymin, l.Vertici[static_cast<std::size_t>(i)].Y);

  std::vector<Punto> r(1);
  // The stratum also counts as the lowest when the line under it exists but has no usable
  // vertices.
  const bool ultimo =
      k == UBound(linee) + 1 || VerticiUsati(linee[static_cast<std::size_t>(k)]) < 1;
  if (ultimo) {
    // The flat base lies below the lowest vertex of all lines, not just of the line above: a
    // lowest y of 10 and a depth of 5 put it at 5. It spans the ground line from smaller to larger
    // x, whichever way that line runs.
    const float yb = ymin - p.ModelloSezione.ProfonditaBedrock;
    r.push_back({xa, yb});
    r.push_back({xb, yb});
  } else {
    const auto& sotto = linee[static_cast<std::size_t>(k)];
    for (int i = 1; i <= VerticiUsati(sotto); ++i)
      r.push_back({sotto.Vertici[static_cast<std::size_t>(i)].X,
                   sotto.Vertici[static_cast<std::size_t>(i)].Y});
  }
  const auto& sopra = linee[static_cast<std::size_t>(k - 1)];
  for (int16_t i = VerticiUsati(sopra); i >= 1; --i)
    r.push_back({sopra.Vertici[static_cast<std::size_t>(i)].X,
                 sopra.Vertici[static_cast<std::size_t>(i)].Y});
  punti = std::move(r);
  return kVero;
}

// Moves the water table from the buffers to destinazione, first offering to extend each end to the
// vertical through the profile's first or last point. The buffers are emptied and n is zeroed at
// the end, whether or not anything was extended.
void CompletaFalda(int16_t& n, const std::vector<RecordVertice>& profilo, std::vector<float>& xs,
                   std::vector<float>& ys, std::vector<RecordVertice>& destinazione,
                   int16_t& numeroDestinazione) {
  n = static_cast<int16_t>(std::clamp<long>(n, 0, std::max(0L, std::min(UBound(xs), UBound(ys)))));
  const long m = UBound(profilo);
  if (n > 2 && m >= 1) {
    const RecordVertice& v1 = profilo[1];
    const RecordVertice& vm = profilo[static_cast<std::size_t>(m)];
    // The question is asked only if the gap exceeds the threshold: a table starting at x = 10 on a
    // profile starting at 0 prompts, one starting at 0.3 does not.
    if (xs[1] - v1.X > kScartoFalda &&
        ChiediSiNo(TestoLingua(31080, "Estendere la falda a a valle? 1=SI"), kNomeApplicazione)) {
      const double t = AngoloVettore(xs[2], ys[2], xs[1], ys[1]);
      const float sx = static_cast<float>(xs[2] + kProlungamentoFalda * std::cos(t));
      const float sy = static_cast<float>(ys[2] + kProlungamentoFalda * std::sin(t));
      float x = 0, y = 0;
      // The point is computed from the table's own end, for precision.
      if (Incrocio(xs[1], ys[1], sx, sy, v1.X, v1.Y - kSemialtezzaVerticaleFalda, v1.X,
                   v1.Y + kSemialtezzaVerticaleFalda, x, y)) {
        // Inserted after the filler slot 0, so the new point becomes number 1 and the others move
        // up by one.
        xs.insert(xs.begin() + 1, x);
        ys.insert(ys.begin() + 1, y);
        ++n;
      }
    }
    // Read after the first extension, which may have added a point; an earlier copy of n would
    // name the last but one.
    const auto N = static_cast<std::size_t>(n);
    if (vm.X - xs[N] > kScartoFalda &&
        ChiediSiNo(TestoLingua(31081, "Estendere la falda a monte? 1=SI"), kNomeApplicazione)) {
      // This angle points back from the last point to the one before it, hence the minus signs
      // below, which carry the search outwards beyond the end.
      const double t = AngoloVettore(xs[N], ys[N], xs[N - 1], ys[N - 1]);
      const float sx = static_cast<float>(xs[N] - kProlungamentoFalda * std::cos(t));
      const float sy = static_cast<float>(ys[N] - kProlungamentoFalda * std::sin(t));
      float x = 0, y = 0;
      if (Incrocio(xs[N], ys[N], sx, sy, vm.X, vm.Y - kSemialtezzaVerticaleFalda, vm.X,
                   vm.Y + kSemialtezzaVerticaleFalda, x, y)) {
        // Goes right after the last used point rather than at the end of the vector, which may be
        // longer than n.
        xs.insert(xs.begin() + static_cast<long>(N) + 1, x);
        ys.insert(ys.begin() + static_cast<long>(N) + 1, y);
        ++n;
      }
    }
  }
  numeroDestinazione = n;
  RedimPreserve(destinazione, n);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
    // Only the coordinates are written; the vertices' other fields are not set here.
    destinazione[i].X = xs[i];
    destinazione[i].Y = ys[i];
  }
  Redim(ys, 0);
  Redim(xs, 0);
  n = 0;
}

namespace {

// x becomes L - x; a polyline is also reversed so that it keeps running in the order of x,
// its selection flags staying at their indexes; ranges exchange their bounds and a box is
// placed by its far edge. Raster images stay on their calibrated background.
class Specchio : public OperazionePosizione {
 public:
  explicit Specchio(float l) : L(l) {}
  void Punto(float& x, float&) override { x = L - x; }
  void Punto(double& x, double&) override { x = L - x; }
  void Linea(std::vector<RecordVertice>& v) override {
    if (v.size() < 2) return;
    // With L = 100, the points (0,5), (40,8), (100,2) become (100,5), (60,8), (0,2), and the swap
    // then gives (0,2), (60,8), (100,5). Slot 0 takes no part.
    for (std::size_t i = 1; i < v.size(); ++i) v[i].X = L - v[i].X;
    for (std::size_t i = 1, j = v.size() - 1; i < j; ++i, --j) {
      std::swap(v[i].X, v[j].X);
      std::swap(v[i].Y, v[j].Y);
    }
  }
  void IntervalloX(float& a, float& b) override {
    // The old a is saved because a is overwritten before b is computed: with L = 100 the range 10
    // to 30 becomes 70 to 90.
    const float vecchioA = a;
    a = L - b;
    b = L - vecchioA;
  }
  void Quota(float&) override {}
  // x is the near edge of the box, so its width comes off too: a box at 10, 20 wide, lands at 70
  // when L = 100 and covers 70 to 90.
  void Riquadro(double& x, double&, double larghezza) override { x = L - x - larghezza; }
  void Riquadro(float& x, float&, float larghezza) override { x = L - x - larghezza; }
  void Verso(float& v) override { v = -v; }
  void Immagine(PuntoDoppio&) override {}

 private:
  float L;
};

}  // namespace

void SpecchiaSezione(Progetto& p) {
  if (UBound(p.ModelloSezione.ProfiloTerreno) < 1) return;
  // L is copied into the visitor before the visit starts, since the mirroring may move the very
  // profile point it is taken from. A profile running from 0 to L maps onto the same range.
  Specchio specchio(p.ModelloSezione.ProfiloTerreno.back().X);
  PercorriDatiPosizionati(p, specchio);
}

// Whole vertices are reversed here, so their flags travel with them, unlike in Specchio::Linea.
// Slot 0 stays in place and is reset.
void InvertiVertici(std::vector<RecordVertice>& vertici) {
  if (vertici.empty()) return;
  std::reverse(vertici.begin() + 1, vertici.end());
  vertici[0] = RecordVertice{};
}

// ---- works on the ground profile ------------------------------------------------------------

void PuntoLungoProfilo(const Progetto& p, float x, float y, float& xFine, float& yFine, float L) {
  float s = 0.0f;
  const auto& linee = p.ModelloSezione.LineeSezione;
  if (!linee.empty()) {
    const auto& v = linee[0].Vertici;
    const int16_t n = VerticiUsati(linee[0]);
    for (int a = 1; a < n; ++a) {
      const RecordVertice& p1 = v[static_cast<std::size_t>(a)];
      const RecordVertice& p2 = v[static_cast<std::size_t>(a) + 1];
      // The half-open test gives a shared vertex to the segment on its right. It also implies p2.X
      // > p1.X, so the division below cannot be by zero, and vertical segments are skipped.
      if (p1.X <= x && x < p2.X) {
        s = (p2.Y - p1.Y) / (p2.X - p1.X);
        break;
      }
    }
  }
  xFine = x + L;
  yFine = y + s * L;
}

void PosizionaMuroSuProfilo(Progetto& p, const std::vector<RecordVertice>& vertici, float x, float,
                            int16_t k, float profondita) {
  RecordMuro* muro = k >= 1 ? Elemento(p.Opere.MuriSezione, k) : nullptr;
  if (muro == nullptr) return;
  float xi = 0, yi = 0;
  // The search is a vertical centred on y = 0. If it meets the profile, the wall goes profondita
  // below the crossing; otherwise it keeps its old position.
  if (PrimoIncrocio(vertici, x, -kSemialtezzaMuro, x, kSemialtezzaMuro, xi, yi))
    muro->Posizione = {x, yi - profondita};
}

void PosizionaPaloSuProfilo(Progetto& p, const std::vector<RecordVertice>& vertici, int16_t k,
                            float x, float y) {
  RecordPalo* palo = k >= 1 ? Elemento(p.Opere.PaliSezione, k) : nullptr;
  if (palo == nullptr) return;
  // The given point is the fallback: it stays as the head when the vertical through x misses the
  // profile.
  palo->Testa = {x, y};
  float xi = 0, yi = 0;
  if (PrimoIncrocio(vertici, x, -kSemialtezzaPalo, x, kSemialtezzaPalo, xi, yi))
    palo->Testa = {xi, yi};
}

Flag PosizionaTiranteSuProfilo(Progetto& p, const std::vector<RecordVertice>& vertici, int16_t k,
                               float x, float y) {
  RecordTirante* tirante = k >= 1 ? Elemento(p.Opere.TirantiSezione, k) : nullptr;
  if (tirante == nullptr) return kFalso;
  float xi = 0, yi = 0;
  // Here the search is horizontal, at the height y. If several segments cross it, the first in
  // vertex order is taken, not the nearest to x. Without a crossing the anchor is not moved and
  // kFalso tells the caller.
  if (!PrimoIncrocio(vertici, x - kSemilarghezzaTirante, y, x + kSemilarghezzaTirante, y, xi, yi))
    return kFalso;
  tirante->Posizione = {xi, yi};
  return kVero;
}

// ---- line-editing buffers ---------------------------------------------------------------------

void CaricaVerticiInBuffer(int16_t& n, const std::vector<RecordVertice>& vertici,
                           int16_t& numeroBuffer, std::vector<float>& xs, std::vector<float>& ys) {
  // n is a reference, so the caller also sees it reduced to the vertices that exist.
  n = static_cast<int16_t>(std::clamp<long>(n, 0, std::max(0L, UBound(vertici))));
  Redim(xs, n);
  Redim(ys, n);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
    xs[i] = vertici[i].X;
    ys[i] = vertici[i].Y;
  }
  numeroBuffer = n;
  RidisegnaCanvas();
}

// Returns the first vertex in index order within the tolerance, not the closest one. An indice of
// 0 means none, which is unambiguous because vertices start at 1.
PuntatoreMouse CercaVerticeProfilo(float x, float y, const std::vector<RecordVertice>& profilo,
                                   float tolleranza, int16_t& indice) {
  indice = 0;
  for (std::size_t i = 1; i < profilo.size(); ++i) {
    const float d = Distanza(x, y, profilo[i].X, profilo[i].Y);
    if (d > 0.0f && d < tolleranza) {
      indice = static_cast<int16_t>(i);
      return PuntatoreMouse::Vertice;
    }
  }
  return PuntatoreMouse::Croce;
}

// ---- texts ----------------------------------------------------------------------------------

std::string MostraNomeMetodo(const Progetto& p, std::string& didascalia) {
  static const char* const kNomi[] = {"Fellenius", "Bishop", "Janbu",   "Bell",
                                      "DEM",       "Sarma",  "Spencer", "Morgenstern Price",
                                      "ZengLiang"};
  const int16_t m = p.ModelloSezione.MetodoCalcolo;
  // The index m - 1 relies on the method codes starting at 1 and following the order of the table.
  // A code outside the range gives an empty name and empty brackets in the caption.
  const std::string nome = (m >= kMetodoFellenius && m <= kMetodoZengLiang) ? kNomi[m - 1] : "";
  didascalia = TestoLingua(782, "Opzioni di analisi") + " (" + nome + ")";
  return nome;
}

namespace {
// Byte offsets of the characters of a UTF-8 text (continuation bytes are not starts).
std::vector<std::size_t> InizioCaratteri(const std::string& t) {
  std::vector<std::size_t> inizi;
  for (std::size_t i = 0; i < t.size(); ++i)
    if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) inizi.push_back(i);
  return inizi;
}
}  // namespace

// Lengths are counted in characters, not bytes, and the cuts fall on character starts, so an
// accented letter is never split. A path of 40 characters becomes its first 15, three dots and its
// last 15.
std::string AbbreviaPercorso(const std::string& testo) {
  constexpr std::size_t kMassimo = 30;
  constexpr std::size_t kParte = 15;
  const auto inizi = InizioCaratteri(testo);
  if (inizi.size() <= kMassimo) return testo;
  return testo.substr(0, inizi[kParte]) + "..." + testo.substr(inizi[inizi.size() - kParte]);
}

// Both separators are accepted: "dati/pendio.txt" gives "pendio.txt". A text ending in a separator
// gives an empty name.
std::string NomeFileSolo(const std::string& testo) {
  const auto pos = testo.find_last_of("\\/");
  return pos == std::string::npos ? testo : testo.substr(pos + 1);
}

// ---- extents and grid -----------------------------------------------------------------------

void EstensioneModello(Progetto& p, float& xmax, float& ymax, float& xmin, float& ymin) {
  // The limits start reversed and huge, so the first point counted sets all four.
  xmax = ymax = -1e30f;
  xmin = ymin = 1e30f;
  bool qualcosa = false;
  auto allarga = [&](float x, float y) {
    xmax = std::max(xmax, x);
    xmin = std::min(xmin, x);
    ymax = std::max(ymax, y);
    ymin = std::min(ymin, y);
    qualcosa = true;
  };
  for (std::size_t i = 1; i < p.ImmaginiRaster.size(); ++i) {
    const RecordImmagineRaster& r = p.ImmaginiRaster[i];
    // An image whose file is not recognised adds nothing to the extents. For the others, the
    // anchor and the opposite corner are both counted.
    if (CercaImmagine(r.Percorso) == 0) continue;
    allarga(static_cast<float>(r.Ancoraggio.X), static_cast<float>(r.Ancoraggio.Y));
    allarga(static_cast<float>(r.Ancoraggio.X + r.Larghezza),
            static_cast<float>(r.Ancoraggio.Y + r.Altezza));
  }
  for (const auto& linea : p.ModelloSezione.LineeSezione)
    for (int i = 1; i <= VerticiUsati(linea); ++i)
      allarga(linea.Vertici[static_cast<std::size_t>(i)].X,
              linea.Vertici[static_cast<std::size_t>(i)].Y);

  ymin -= p.ModelloSezione.ProfonditaBedrock;
  // Stored before the search mesh can raise ymax below, so the mesh height does not enter this
  // value.
  p.QuotaMassimaModello = ymax;
  // Emptiness is "nothing counted": a real model may well have its largest x at 0.
  if (!qualcosa) {
    xmax = 100.0f;
    ymax = 100.0f;
    xmin = 0.0f;
    ymin = 0.0f;
    p.AiutiDisegno.GrigliaXMax = 100;
    p.AiutiDisegno.GrigliaXMin = 0;
    p.AiutiDisegno.GrigliaYMax = 100;
    p.AiutiDisegno.GrigliaYMin = 0;
  }
  // Only circular surfaces outside the zone search use this limit: ymax grows to take in the top
  // of the mesh and is never lowered by it.
  if (p.ModelloSezione.TipoSuperficie == kSuperficiCircolari &&
      p.ModelloSezione.TipoRicerca != kRicercaZone && ymax < p.ModelloSezione.DatiMaglia.MagliaYMax)
    ymax = p.ModelloSezione.DatiMaglia.MagliaYMax;
}

void ImpostaGriglia(Progetto& p) {
  auto& g = p.AiutiDisegno;
  // Rounding to nearest with halves to even, whatever mode the caller left set.
  const int modo = std::fegetround();
  std::fesetround(FE_TONEAREST);
  // If either step is zero, both are replaced by a tenth of the window's width: a width of 250
  // gives 25. A width of 4 rounds to 0, and the check further down then turns the grid off.
  if (g.PassoGrigliaX == 0 || g.PassoGrigliaY == 0) {
    const int16_t passo =
        ArrotondaInt16((static_cast<double>(p.FinestraXMax) - p.FinestraXMin) / 10.0);
    g.PassoGrigliaX = passo;
    g.PassoGrigliaY = passo;
  }
  // A zero maximum counts as not set, and reversed bounds as unusable. In either case all four
  // bounds are taken from the window.
  if (g.GrigliaXMax == 0 || g.GrigliaYMax == 0 || g.GrigliaXMax < g.GrigliaXMin ||
      g.GrigliaYMax < g.GrigliaYMin) {
    g.GrigliaXMax = ArrotondaInt16(p.FinestraXMax);
    g.GrigliaYMax = ArrotondaInt16(p.FinestraYMax);
    g.GrigliaXMin = ArrotondaInt16(p.FinestraXMin);
    g.GrigliaYMin = ArrotondaInt16(p.FinestraYMin);
  }
  // The rounding mode belongs to the whole thread, so the caller's mode is put back once the last
  // rounding is done.
  std::fesetround(modo);
  // A grid with no extent or a step below 1 cannot be drawn or snapped to, so both uses are
  // switched off.
  if (g.GrigliaXMin == g.GrigliaXMax || g.GrigliaYMin == g.GrigliaYMax || g.PassoGrigliaX < 1 ||
      g.PassoGrigliaY < 1) {
    g.GrigliaVisibile = 0.0f;
    g.SnapGriglia = kFalso;
  }
  // Reversed bounds were replaced above, so a swap happens only when the window's own limits are
  // reversed.
  if (g.GrigliaXMin > g.GrigliaXMax) std::swap(g.GrigliaXMin, g.GrigliaXMax);
  if (g.GrigliaYMin > g.GrigliaYMax) std::swap(g.GrigliaYMin, g.GrigliaYMax);
}

}  // namespace vardo
