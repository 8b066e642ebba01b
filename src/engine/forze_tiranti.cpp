#include "engine/forze_tiranti.h"

#include <algorithm>
#include <cmath>

#include "engine/geometria_motore.h"
#include "model/array_util.h"
#include "model/costanti.h"

namespace vardo {

using geometria_motore::IntersezioneLinee;
using geometria_motore::SuSegmenti;

namespace {

float Radianti(float gradi) { return static_cast<float>(kPi * gradi / 180.0); }

// How far a crossing that passes SuSegmenti may lie outside the boxes of its two segments: the
// parameters are worked out in float from float differences, so the crossing found is that of
// segments moved by some 1e-7 of their coordinates, and its parameters are rounded by some 1e-7
// of their spans. These margins are a thousand times that, over the whole polyline.
// Crescente: x never falls along the polyline (the sides of a circle's slices), so that the
// segments a box in x can meet are found by halving.
struct MarginiPolilinea {
  double x = 0.0, y = 0.0;
  bool Crescente = false;
  MarginiPolilinea(const std::vector<float>& sx, const std::vector<float>& sy, int ultimo) {
    auto margine = [ultimo](const std::vector<float>& v) {
      float lo = v[1], hi = v[1];
      for (int j = 2; j <= ultimo; ++j) {
        lo = std::min(lo, v[static_cast<std::size_t>(j)]);
        hi = std::max(hi, v[static_cast<std::size_t>(j)]);
      }
      return 1e-4 * (static_cast<double>(hi) - lo) + 1e-4 * (std::fabs(lo) + std::fabs(hi)) + 1e-9;
    };
    if (ultimo < 1) return;
    x = margine(sx);
    y = margine(sy);
    Crescente = true;
    for (int j = 2; j <= ultimo; ++j)
      Crescente =
          Crescente && sx[static_cast<std::size_t>(j)] >= sx[static_cast<std::size_t>(j - 1)];
  }
};

// First crossing of segment P1P2 with the surface polyline (vertices 1..ultimo), in segment
// order. The point is computed along P1P2. A surface has some fifty segments and an anchor
// crosses one or two: the segments whose boxes lie apart from P1P2's by more than the margins
// cannot give a crossing and are passed over.
bool PrimoIncrocio(float x1, float y1, float x2, float y2, const std::vector<float>& sx,
                   const std::vector<float>& sy, int ultimo, const MarginiPolilinea& margini,
                   float& xc, float& yc) {
  auto scatola = [](float a, float b, double margine, float& lo, float& hi) {
    const double m = margine + 1e-4 * std::fabs(static_cast<double>(b) - a) +
                     1e-4 * (std::fabs(a) + std::fabs(b));
    lo = static_cast<float>(std::min(a, b) - m);
    hi = static_cast<float>(std::max(a, b) + m);
  };
  float xlo, xhi, ylo, yhi;
  scatola(x1, x2, margini.x, xlo, xhi);
  scatola(y1, y2, margini.y, ylo, yhi);
  int primo = 1;
  if (margini.Crescente && ultimo >= 2) {
    // The first segment whose right end is not left of the box: those before it all are.
    const float* inizio = sx.data() + 2;
    primo = static_cast<int>(std::lower_bound(inizio, sx.data() + ultimo + 1, xlo) - inizio) + 1;
  }
  for (int j = primo; j < ultimo; ++j) {
    const auto J = static_cast<std::size_t>(j);
    const float xa = sx[J], xb = sx[J + 1], ya = sy[J], yb = sy[J + 1];
    // Past the box in x, so is every segment after it.
    if (margini.Crescente && xa > xhi) break;
    if (std::max(xa, xb) < xlo || std::min(xa, xb) > xhi || std::max(ya, yb) < ylo ||
        std::min(ya, yb) > yhi)
      continue;
    float x = 0, y = 0, t, u;
    IntersezioneLinee(x1, y1, x2, y2, sx[J], sy[J], sx[J + 1], sy[J + 1], x, y, t, u);
    if (SuSegmenti(t, u)) {
      xc = x;
      yc = y;
      return true;
    }
  }
  return false;
}

int UltimoVertice(int richiesto, const std::vector<float>& sx, const std::vector<float>& sy) {
  return static_cast<int>(std::min<long>({richiesto, UBound(sx), UBound(sy)}));
}

// Adds a force to the slice whose sides hold x; a crossing outside the slices is not placed.
void AssegnaAlConcio(StatoLavoro& s, float x, float forza) {
  const int n = std::min<int>(s.NumeroConci, static_cast<int>(s.XLatiConci.size()) - 1);
  for (int j = 0; j < n; ++j) {
    if (s.XLatiConci[static_cast<std::size_t>(j)] <= x &&
        x < s.XLatiConci[static_cast<std::size_t>(j) + 1]) {
      if (static_cast<std::size_t>(j) + 1 < s.ForzaRinforziConci.size())
        s.ForzaRinforziConci[static_cast<std::size_t>(j) + 1] += forza;
      return;
    }
  }
}

// Height of the profile on the vertical through x: the last profile segment it crosses.
bool QuotaProfilo(const ModelloAnalisi& m, float x, float y, float& quota) {
  const long ultimo = std::min(UBound(m.ProfiloModelloX), UBound(m.ProfiloModelloY));
  bool trovata = false;
  for (long j = 1; j < ultimo; ++j) {
    const auto J = static_cast<std::size_t>(j);
    float xi = 0, yi = 0, t, u;
    IntersezioneLinee(m.ProfiloModelloX[J], m.ProfiloModelloY[J], m.ProfiloModelloX[J + 1],
                      m.ProfiloModelloY[J + 1], x, y - 1e30f, x, y + 1e30f, xi, yi, t, u);
    if (SuSegmenti(t, u)) {
      quota = yi;
      trovata = true;
    }
  }
  return trovata;
}

}  // namespace

void CalcolaForzeTiranti(const ModelloAnalisi& m, const std::vector<float>& sx,
                         const std::vector<float>& sy, int ultimo, StatoLavoro& s) {
  const std::size_t tiranti = m.TirantiModello.empty() ? 0 : m.TirantiModello.size() - 1;
  s.IncrociTiranti.assign(tiranti + 1, IncrocioTirante{});
  if (s.ForzaTiranti.size() < tiranti + 1) s.ForzaTiranti.resize(tiranti + 1);
  ultimo = UltimoVertice(ultimo, sx, sy);
  if (tiranti == 0) return;
  const MarginiPolilinea margini(sx, sy, ultimo);
  for (std::size_t a = 1; a <= tiranti; ++a) {
    const RecordTiranteModello& t = m.TirantiModello[a];
    const float th = Radianti(t.Inclinazione);
    const float cx = m.VersoOpere * std::cos(th), cy = -std::sin(th);
    const float xFine = t.X + t.LunghezzaTotale * cx, yFine = t.Y + t.LunghezzaTotale * cy;
    float xc = 0, yc = 0;
    PrimoIncrocio(t.X, t.Y, xFine, yFine, sx, sy, ultimo, margini, xc, yc);
    s.IncrociTiranti[a] = {xc, yc};
    if (xc == 0.0f && yc == 0.0f) {
      s.ForzaTiranti[a] = 0.0f;
      continue;
    }
    const float xa = t.X + t.LunghezzaLibera * cx, ya = t.Y + t.LunghezzaLibera * cy;
    float xp = 0, yp = 0;
    if (PrimoIncrocio(xa, ya, xFine, yFine, sx, sy, ultimo, margini, xp, yp)) {
      const float lb = std::hypot(xp - xFine, yp - yFine);
      s.ForzaTiranti[a] = std::min(lb / t.LunghezzaAncoraggio, 1.0f) * t.Forza;
    } else {
      s.ForzaTiranti[a] = t.Forza;
    }
  }
}

void CalcolaForzeRinforzi(ModelloAnalisi& m, int numeroVertici, const std::vector<float>& sx,
                          const std::vector<float>& sy, StatoLavoro& s) {
  const int n = s.NumeroConci;
  if (s.ForzaRinforziConci.size() < static_cast<std::size_t>(n) + 1)
    s.ForzaRinforziConci.resize(static_cast<std::size_t>(n) + 1);
  std::fill(s.ForzaRinforziConci.begin(), s.ForzaRinforziConci.end(), 0.0f);
  const int ultimo = UltimoVertice(numeroVertici, sx, sy);
  if (m.TerreRinforzateModello.size() <= 1 && m.RinforziModello.size() <= 1) return;
  const MarginiPolilinea margini(sx, sy, ultimo);
  for (std::size_t b = 1; b < m.TerreRinforzateModello.size(); ++b) {
    const auto& livelli = m.TerreRinforzateModello[b].Livelli;
    for (std::size_t j = 1; j < livelli.size(); ++j) {
      const RecordLivelloRinforzoModello& l = livelli[j];
      const float xFine = l.X + m.VersoOpere * l.Lunghezza;
      float xc = 0, yc = 0;
      if (!PrimoIncrocio(l.X, l.Y, xFine, l.Y, sx, sy, ultimo, margini, xc, yc)) continue;
      const float le = std::fabs(xFine - xc);
      AssegnaAlConcio(s, xc, std::min(le * l.ResistenzaUnitaria, l.ResistenzaMassima));
    }
  }
  for (std::size_t e = 1; e < m.RinforziModello.size(); ++e) {
    const RecordRinforzoModello& r = m.RinforziModello[e];
    const float xFine = r.X + m.VersoOpere * r.Lunghezza;
    float xc = 0, yc = 0;
    if (!PrimoIncrocio(r.X, r.Y, xFine, r.Y, sx, sy, ultimo, margini, xc, yc)) continue;
    float sigma = 0;
    const float sfilamento =
        ResistenzaSfilamentoRinforzo(m, static_cast<int>(e), xc, yc, xFine, yc, sigma);
    AssegnaAlConcio(s, xc, std::min(m.RinforziModello[e].ResistenzaTrazione, sfilamento));
  }
}

float ResistenzaSfilamentoRinforzo(ModelloAnalisi& m, int elemento, float x1, float y1, float x2,
                                   float y2, float& sigmaV) {
  RecordRinforzoModello* r = Elemento(m.RinforziModello, elemento);
  if (r == nullptr || elemento < 1) return 0.0f;
  float g1 = 0.0f;
  QuotaProfilo(m, x1, y1, g1);
  float g2 = 0.0f;
  const bool terrenoFine = QuotaProfilo(m, x2, y2, g2);
  const int c = geometria_motore::PoligonoContenente(m.PoligoniModello, x1, y1);
  int k = IndiceStratoDaPoligono(m, c);
  if (k < 1 || k > m.NumeroStrati) k = 1;
  const float gamma =
      Elemento(m.PesoUnitaStrati, k) ? m.PesoUnitaStrati[static_cast<std::size_t>(k)] : 0.0f;
  const float coesione =
      Elemento(m.CoesioneStrati, k) ? m.CoesioneStrati[static_cast<std::size_t>(k)] : 0.0f;
  const float s1 = (g1 - y1) * gamma;
  const float s2 = terrenoFine ? (g2 - y2) * gamma : s1;
  sigmaV = (s1 + s2) / 2.0f;
  if (!(r->CoefficienteSfilamento > 0.0f)) r->CoefficienteSfilamento = 1.0f;
  return 2.0f * std::fabs(x2 - x1) *
         (r->CoefficienteSfilamento * sigmaV * std::tan(Radianti(r->AngoloInterfaccia)) + coesione);
}

}  // namespace vardo
