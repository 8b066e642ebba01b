#include "engine/conci_cerchio.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/conci_comuni.h"
#include "engine/forze_conci.h"
#include "engine/forze_tiranti.h"
#include "engine/geometria_motore.h"
#include "engine/pali.h"
#include "engine/vettoriale.h"
#include "model/costanti.h"

// The four-slice helpers are always inlined: the warning on passing wide vectors does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace vardo {
namespace {

constexpr float kScostamentoVertice = 0.05f;   // a vertex this near the entry moves no side
constexpr float kDistanzaNulla = 32000.0f;     // "no distance" in the side-moving rule
constexpr float kRientroCarichi = 0.1f;        // distributed loads stop this far inside the ends
constexpr float kTolleranzaTiranti = 0.04f;    // an anchor this far left of a side is in the slice
constexpr float kDistanzaMuroIngresso = 0.1f;  // an entry this near a wall's stem is at the wall
constexpr float kQuotaAssente = -1000.0f;      // the arc does not reach a wall's foot end

inline double Quadrato(double x) { return x * x; }

template <class T>
T Leggi(const std::vector<T>& v, long i) {
  return (i >= 0 && i < static_cast<long>(v.size())) ? v[static_cast<std::size_t>(i)] : T{};
}

template <class T>
void AzzeraDa(std::vector<T>& v, std::size_t primo = 0) {
  if (primo < v.size()) std::fill(v.begin() + static_cast<long>(primo), v.end(), T{});
}

// Height of the profile at x by walking its segments from the one that held the previous x;
// the sides and the mid lines come in increasing x, so one pass serves them all.
class CamminoProfilo {
 public:
  CamminoProfilo(const ModelloAnalisi& m, const SpazioConciCerchio& w)
      : px_(m.ProfiloModelloX.data()),
        pendenze_(w.PendenzeProfilo.data()),
        intercette_(w.IntercetteProfilo.data()),
        n_(std::min<int>(w.VerticiProfilo, static_cast<int>(m.ProfiloModelloX.size()) - 1)) {
    Segmento();
  }
  // Leaves y as it is when x lies off the profile: the first vertex not before x ends the
  // segment, whose line gives y when the segment starts at or before x.
  void Quota(float x, float& y) {
    if (!(x <= fine_)) {
      while (v_ <= n_ && px_[v_] < x) ++v_;
      Segmento();
    }
    if (inizio_ <= x) y = static_cast<float>(pendenza_ * x + intercetta_);
  }
  // Quota for the four x from x on, into y, where none lies past the segment at hand, so that
  // the walk stays where it stands for each; false, with nothing done, otherwise.
  bool QuotaQuattro(const float* x, float* y) const {
    const Singoli4 xs = Quattro<Singoli4>(x, 0);
    if (!Tutte(xs <= fine_)) return false;
    const Singoli4 quote = InSingoli(pendenza_ * InDoppi(xs) + intercetta_);
    Scrivi(y, 0, inizio_ <= xs ? quote : Quattro<Singoli4>(y, 0));
    return true;
  }

 private:
  static constexpr float kOltre = __builtin_huge_valf();
  static constexpr float kNessuno = __builtin_nanf("");  // no x lies at or after it
  // The segment ending at vertex v_ kept at hand: the walk runs for every side and mid line of
  // every circle, and mostly stays on one segment. Past the last vertex nothing is given again.
  void Segmento() {
    if (v_ > n_) {
      inizio_ = kNessuno;
      fine_ = kOltre;
      return;
    }
    inizio_ = px_[v_ - 1];
    fine_ = px_[v_];
    pendenza_ = pendenze_[v_ - 1];
    intercetta_ = intercette_[v_ - 1];
  }
  const float* px_;
  const float* pendenze_;
  const float* intercette_;
  int n_;
  int v_ = 2;
  float inizio_ = kNessuno, fine_ = kOltre;
  double pendenza_ = 0.0, intercetta_ = 0.0;
};

// Slice j + 1 of the side pair j, j + 1 (j = 0..n-1) with side j <= x < side j + 1; 0 none.
int ConcioDiAscissa(const StatoLavoro& s, double x, double tolleranzaSinistra = 0.0) {
  for (int j = 0; j < s.NumeroConci; ++j) {
    if (s.XLatiConci[static_cast<std::size_t>(j)] - tolleranzaSinistra <= x &&
        x < s.XLatiConci[static_cast<std::size_t>(j) + 1])
      return j + 1;
  }
  return 0;
}

// The wall test: false when a wall stops the circle; walls the surface cuts through are
// listed in MuriAttraversati.
bool ProvaMuri(const ModelloAnalisi& m, StatoLavoro& s) {
  const float ingresso = s.XIntersezioniProfilo[1];
  const float uscita = s.XIntersezioniProfilo[2];
  const double xc = s.XcCorrente, yc = s.YcCorrente, r = s.RcCorrente;
  const float D = static_cast<float>(-2.0 * xc);
  const float E = static_cast<float>(-2.0 * yc);
  const float F = static_cast<float>(xc * xc + yc * yc - r * r);
  for (std::size_t w = 1; w < m.MuriModello.size(); ++w) {
    const RecordMuroModello& muro = m.MuriModello[w];
    float xa = 0, xb = 0;
    EstensioneMuro(muro, xa, xb);
    const float yf = muro.Y - muro.SpessoreBase;
    // An end the arc does not reach has no height: it reads as far below the foundation.
    float ya = kQuotaAssente, yb = kQuotaAssente;
    QuoteCerchioVerticali(xa, xb, E, F, D, ya, yb);
    const bool sopraFondazione = ya > yf || yb > yf;
    const bool ingressoSulPiede = ingresso > xa && ingresso < xb;
    if (muro.Tipo == 1.0f) {
      const bool interno = ingresso < xa && xa < uscita && ingresso < xb && xb < uscita;
      if (interno) {
        if (sopraFondazione) return false;
      } else if (ingressoSulPiede || (uscita > xa && uscita < xb)) {
        return false;
      }
    } else if (muro.Tipo == 0.0f) {
      if (xa < uscita && ingresso < xb && xb < uscita &&
          std::fabs(ingresso - muro.X) > kDistanzaMuroIngresso) {
        if (muro.Y + muro.AltezzaFusto > yb && sopraFondazione)
          s.MuriAttraversati.push_back(static_cast<int16_t>(w));
        else if (yb == kQuotaAssente)
          return false;
      } else if (ingressoSulPiede) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void PendenzeProfilo(const std::vector<float>& x, const std::vector<float>& y, int nv,
                     std::vector<float>& pendenze, std::vector<float>& intercette) {
  const int ultimo = std::min<int>(nv, static_cast<int>(std::min(x.size(), y.size())) - 1);
  if (static_cast<int>(pendenze.size()) < ultimo + 1)
    pendenze.resize(static_cast<std::size_t>(std::max(ultimo, 0)) + 1);
  if (static_cast<int>(intercette.size()) < ultimo + 1)
    intercette.resize(static_cast<std::size_t>(std::max(ultimo, 0)) + 1);
  for (int i = 1; i < ultimo; ++i) {
    const std::size_t a = static_cast<std::size_t>(i), b = a + 1;
    if (x[b] == x[a]) continue;
    const double mm = (static_cast<double>(y[b]) - y[a]) / (static_cast<double>(x[b]) - x[a]);
    pendenze[a] = static_cast<float>(mm);
    intercette[a] = static_cast<float>(y[a] - mm * x[a]);
  }
}

void PendenzeLineeStrati(ModelloAnalisi& m, int k) {
  const int vertici = std::min<int>(Leggi(m.NumeroVerticiLineeStrati, k), m.LineeStratiX.Righe());
  for (int j = 1; j < vertici; ++j) {
    const double xa = m.LineeStratiX(j, k), xb = m.LineeStratiX(j + 1, k);
    if (xb == xa) continue;
    const double ya = m.LineeStratiY(j, k), yb = m.LineeStratiY(j + 1, k);
    const double mm = (yb - ya) / (xb - xa);
    m.PendenzaLineeStrati(j, k) = static_cast<float>(mm);
    m.IntercettaLineeStrati(j, k) = static_cast<float>(ya - mm * xa);
  }
}

void PreparaConciCerchio(ModelloAnalisi& m, const StatoLavoro& s, SpazioConciCerchio& w) {
  const int nv = std::min<int>(
      m.VerticiProfilo,
      static_cast<int>(std::min(m.ProfiloModelloX.size(), m.ProfiloModelloY.size())) - 1);
  w.VerticiProfilo = std::max(nv, 0);
  w.PendenzeProfilo.assign(static_cast<std::size_t>(w.VerticiProfilo) + 1, 0.0f);
  w.IntercetteProfilo.assign(static_cast<std::size_t>(w.VerticiProfilo) + 1, 0.0f);
  PendenzeProfilo(m.ProfiloModelloX, m.ProfiloModelloY, w.VerticiProfilo, w.PendenzeProfilo,
                  w.IntercetteProfilo);
  // The stratum lines do not change within a run, so their slopes are taken once here.
  for (int k = 1; k < m.NumeroStrati; ++k) PendenzeLineeStrati(m, k);

  const std::size_t lati = static_cast<std::size_t>(s.NumeroConci) + 2;
  w.RadiciMezzerie.assign(lati, 0.0);
  w.SuperficieX.assign(lati, 0.0f);
  w.SuperficieY.assign(lati, 0.0f);
  w.OrizzontaliTiranti.assign(m.TirantiModello.size(), 0.0f);
  w.Poligoni.Prepara(m.PoligoniModello);
  for (RecordLineaAcquaModello& linea : m.LineeAcquaModello)
    linea.QuoteConci.assign(static_cast<std::size_t>(s.NumeroConci) + 2, 0.0f);
  w.Falda = TrattiPolilinea{};
  if (m.LineeAcquaModello.size() > 1)
    w.Falda.Prepara(m.LineeAcquaModello[1].X, m.LineeAcquaModello[1].Y);
}

void AzzeraIngressoUscita(StatoLavoro& s) {
  for (int e = 1; e <= 2; ++e) {
    s.XIntersezioniProfilo[static_cast<std::size_t>(e)] = 0.0f;
    s.YIntersezioniProfilo[static_cast<std::size_t>(e)] = 0.0f;
    s.SegmentiIntersezioni[static_cast<std::size_t>(e)] = 0;
  }
}

void AzzeraConci(StatoLavoro& s) {
  AzzeraIngressoUscita(s);
  AzzeraAssemblaggio(s);
}

VARDO_VETTORIALE
void AzzeraAssemblaggio(StatoLavoro& s) {
  s.PesoStratiConci.Azzera();
  for (int k = 0; k <= s.IntersezioniStrati.Colonne(); ++k) {
    s.IntersezioniStrati(1, k) = 0.0f;
    s.IntersezioniStrati(2, k) = 0.0f;
  }
  AzzeraDa(s.PressioneNeutraConci);
  AzzeraDa(s.PesoConci);
  AzzeraDa(s.TipoTiranteConcio);
  AzzeraDa(s.TiranteConcio);
  AzzeraDa(s.CaricoConcentratoConcio);
  AzzeraDa(s.LunghezzaCaricoDistribuito);
  AzzeraDa(s.TrattoInizialeCarico);
  AzzeraDa(s.TrattoFinaleCarico);
  AzzeraDa(s.PrimoConcioCarico);
  AzzeraDa(s.UltimoConcioCarico);
  AzzeraDa(s.ConcioTirante);
}

VARDO_VETTORIALE
bool ConciCerchio(const ModelloAnalisi& m, const SpazioConciCerchio& w,
                  const OpzioniConciCerchio& o, StatoLavoro& s) {
  const int n = s.NumeroConci;
  auto& X = s.XIntersezioniProfilo;
  auto& Y = s.YIntersezioniProfilo;
  auto& seg = s.SegmentiIntersezioni;
  // The walls cut by an earlier circle are not cut by this one.
  s.MuriAttraversati.resize(1);
  if (n < 1 || w.VerticiProfilo < 2) return false;

  const std::vector<float>& px = m.ProfiloModelloX;
  const std::vector<float>& py = m.ProfiloModelloY;
  const double xc = s.XcCorrente, yc = s.YcCorrente, r = s.RcCorrente;
  const double C = Quadrato(xc) + Quadrato(yc) - Quadrato(r);

  int k = 0;
  bool stessoTratto = false;
  for (int i = 1; i < w.VerticiProfilo; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    const double mm = w.PendenzeProfilo[a], q = w.IntercetteProfilo[a];
    const double qa = 1.0 + Quadrato(mm);
    const double qb = 2.0 * mm * q - 2.0 * xc - 2.0 * yc * mm;
    const double qc = Quadrato(q) - 2.0 * yc * q + C;
    const double delta = Quadrato(qb) - 4.0 * qa * qc;
    if (!(delta > 0.0)) continue;
    const double x1 = (-qb + std::sqrt(delta)) / (2.0 * qa);
    const double x2 = (-qb - std::sqrt(delta)) / (2.0 * qa);
    const double xi = px[a], xf = px[a + 1];
    if (x1 >= xi && x1 <= xf && x2 >= xi && x2 <= xf) {
      // Both ends on one segment: the entry and the exit both take this segment's line.
      if (o.AmmettiStessoTratto) {
        X[1] = static_cast<float>(x2);
        X[2] = static_cast<float>(x1);
      } else {
        X[1] = 0.0f;
        X[2] = 0.0f;
      }
      seg[1] = static_cast<int16_t>(i);
      seg[2] = static_cast<int16_t>(i);
      stessoTratto = true;
      break;
    }
    double x = 0.0;
    if (x1 >= xi && x1 < xf)
      x = x1;
    else if (x2 >= xi && x2 < xf)
      x = x2;
    else
      continue;
    // Crossings past the table's end are not needed: only the first two bound the surface.
    if (k >= kMaxIntersezioniProfilo) continue;
    ++k;
    X[static_cast<std::size_t>(k)] = static_cast<float>(x);
    seg[static_cast<std::size_t>(k)] = static_cast<int16_t>(i);
  }
  if (k < 2 && !stessoTratto) X[2] = 0.0f;

  float& ingresso = X[1];
  float& uscita = X[2];
  if (uscita - ingresso < m.LarghezzaMinimaAnalisi) uscita = 0.0f;
  if (uscita > 0.0f && !ProvaMuri(m, s)) uscita = 0.0f;
  if (!(uscita > 0.0f)) return false;

  for (int e = 1; e <= 2; ++e) {
    const std::size_t sg = static_cast<std::size_t>(seg[static_cast<std::size_t>(e)]);
    Y[static_cast<std::size_t>(e)] =
        static_cast<float>(static_cast<double>(Leggi(w.PendenzeProfilo, static_cast<long>(sg))) *
                               X[static_cast<std::size_t>(e)] +
                           Leggi(w.IntercetteProfilo, static_cast<long>(sg)));
  }
  auto& lx = s.XLatiConci;
  const std::size_t nn = static_cast<std::size_t>(n);
  s.YProfiloLatiConci[0] = Y[1];
  s.YProfiloLatiConci[nn] = Y[2];

  s.LarghezzaConcio = (uscita - ingresso) / static_cast<float>(n);
  lx[0] = ingresso;
  for (int l = 1; l < n; ++l)
    lx[static_cast<std::size_t>(l)] = ingresso + static_cast<float>(l) * s.LarghezzaConcio;
  lx[nn] = uscita;

  AggiustaLatiConci(n, px, py, w.VerticiProfilo, s, Y[1] > Y[2]);

  // One pass over the slices: each side and each mid line is worked out from its own x alone,
  // and the two profile walks keep to their own x's.
  const float* lati = lx.data();
  float* larghezze = s.LarghezzaConci.data();
  float* mezzerie = s.XMezzeriaConci.data();
  float* arcoLati = s.YSuperficieLatiConci.data();
  float* profiloLati = s.YProfiloLatiConci.data();
  double* dislivelli = s.DislivelloCentroBase.data();
  float* basi = s.YBaseMezzeriaConci.data();
  float* copieBasi = s.YBaseMezzeriaConciCopia.data();
  float* profiloMezzerie = s.YProfiloMezzeriaConci.data();
  float* bracci = s.BraccioMezzeriaConci.data();
  const double r2 = Quadrato(r);
  // The arithmetic first, in passes without branches that run in vector registers; the square
  // roots of a mid line whose x lies off the circle are worked out and not used.
  if (w.RadiciMezzerie.size() <= nn) w.RadiciMezzerie.resize(nn + 1);
  double* radici = w.RadiciMezzerie.data();
  for (std::size_t i = 1; i <= nn; ++i) {
    const float b = lati[i] - lati[i - 1];
    larghezze[i] = b;
    mezzerie[i] = lati[i - 1] + b / 2.0f;
  }
  // A side off the circle, which only rounding puts there, is at the centre's height.
  {
    const float yf = static_cast<float>(yc);
    const Singoli4 centro = {yf, yf, yf, yf};  // not 0 + yc, which would turn -0 into 0
    std::size_t i = 1;
    for (; i + 3 < nn; i += 4) {
      const Doppi4 dx = InDoppi(Quattro<Singoli4>(lati, i)) - xc;
      const Doppi4 q = r2 - dx * dx;
      Scrivi(arcoLati, i, Stretta(q > 0.0) ? InSingoli(yc - Radice(q)) : centro);
    }
    for (; i < nn; ++i) {
      const double q = r2 - Quadrato(lati[i] - xc);
      arcoLati[i] = static_cast<float>(q > 0.0 ? yc - std::sqrt(q) : yc);
    }
  }
  CamminoProfilo camminoLati(m, w), camminoMezzerie(m, w);
  auto riempi = [&](auto tutti) __attribute__((always_inline)) {
    // The mid lines' roots in an array of their own only where they are kept.
    if constexpr (decltype(tutti)::value)
      for (std::size_t i = 1; i <= nn; ++i) radici[i] = std::sqrt(r2 - Quadrato(mezzerie[i] - xc));
    std::size_t i = 1;
    if constexpr (!decltype(tutti)::value) {
      // Four slices at a time where the walks stay on their segments; the two walks are apart,
      // and a walk that cannot take four takes them one by one.
      for (; i + 3 < nn; i += 4) {
        if (!camminoLati.QuotaQuattro(lati + i, profiloLati + i))
          for (std::size_t j = i; j < i + 4; ++j) camminoLati.Quota(lati[j], profiloLati[j]);
        if (!camminoMezzerie.QuotaQuattro(mezzerie + i, profiloMezzerie + i))
          for (std::size_t j = i; j < i + 4; ++j)
            camminoMezzerie.Quota(mezzerie[j], profiloMezzerie[j]);
        const Doppi4 dx = InDoppi(Quattro<Singoli4>(mezzerie, i)) - xc;
        const Doppi4 q = r2 - dx * dx;
        Scrivi(basi, i, Stretta(q > 0.0) ? InSingoli(yc - Radice(q)) : Quattro<Singoli4>(basi, i));
      }
    }
    for (; i <= nn; ++i) {
      if (i < nn) camminoLati.Quota(lati[i], profiloLati[i]);
      const double q = r2 - Quadrato(mezzerie[i] - xc);
      if (q > 0.0) {
        basi[i] = static_cast<float>(yc - (decltype(tutti)::value ? radici[i] : std::sqrt(q)));
        if constexpr (decltype(tutti)::value) {
          dislivelli[i] = radici[i];
          copieBasi[i] = basi[i];
        }
      }
      camminoMezzerie.Quota(mezzerie[i], profiloMezzerie[i]);
      if constexpr (decltype(tutti)::value)
        bracci[i] =
            static_cast<float>(yc - (static_cast<double>(profiloMezzerie[i]) + basi[i]) / 2.0);
    }
  };
  if (o.TralasciaNonLetti)
    riempi(std::false_type{});
  else
    riempi(std::true_type{});
  return true;
}

namespace {

// The side-moving rule for a section whose ground rises with x; px(v) and py(v) give vertex v.
template <class ProfiloX, class ProfiloY>
void AggiustaLatiSalita(int n, int nv, ProfiloX px, ProfiloY py, std::vector<float>& lx) {
  const float ingresso = lx[0];
  const float uscita = lx[static_cast<std::size_t>(n)];
  // The sides after the last one moved are still evenly spaced, so the pair around a vertex lies
  // near where the spacing puts it; the sides never fall, so none before a side that is not past
  // the vertex can hold it.
  const double passo = (static_cast<double>(uscita) - ingresso) / n;
  int inizio = 0;
  for (int v = 2; v <= nv; ++v) {
    const float xv = px(v);
    const float xp = px(v - 1);
    if (!(xv > ingresso + kScostamentoVertice && xv < uscita)) continue;
    // A vertex that ends a horizontal segment is no break of the ground line.
    if (py(v) == py(v - 1)) continue;
    int primo = inizio;
    if (passo > 0.0)
      primo = std::max(inizio, static_cast<int>((static_cast<double>(xv) - ingresso) / passo) - 2);
    if (primo > n - 2 || !(lx[static_cast<std::size_t>(primo)] <= xv)) primo = inizio;
    for (int j = primo; j <= n - 2; ++j) {
      const std::size_t a = static_cast<std::size_t>(j), b = a + 1;
      if (!(lx[a] < xv && xv < lx[b])) continue;
      const float d1 = lx[a] == xp ? kDistanzaNulla : xv - lx[a];
      const float d2 = lx[b] == xp ? kDistanzaNulla : lx[b] - xv;
      if (d1 != kDistanzaNulla || d2 != kDistanzaNulla) {
        if (d1 < d2 && j > 0)
          lx[a] = xv;
        else if (d1 > d2 || (d1 < d2 && j == 0))
          lx[b] = xv;
      }
      inizio = j + 1;
      break;
    }
  }
}

void SpecchiaLati(int n, std::vector<float>& lx) {
  std::reverse(lx.begin(), lx.begin() + n + 1);
  for (int j = 0; j <= n; ++j) lx[static_cast<std::size_t>(j)] = -lx[static_cast<std::size_t>(j)];
}

}  // namespace

VARDO_VETTORIALE
void AggiustaLatiConci(int n, const std::vector<float>& profiloX,
                       const std::vector<float>& profiloY, int nv, StatoLavoro& s, bool discesa) {
  auto& lx = s.XLatiConci;
  if (n < 2 || static_cast<int>(lx.size()) <= n) return;
  nv = std::min<int>(nv, static_cast<int>(std::min(profiloX.size(), profiloY.size())) - 1);
  if (!discesa) {
    AggiustaLatiSalita(
        n, nv, [&](int v) { return profiloX[static_cast<std::size_t>(v)]; },
        [&](int v) { return profiloY[static_cast<std::size_t>(v)]; }, lx);
    return;
  }
  // Ground falling with x: the same rule on the mirror image, so that a section and its mirror
  // are sliced alike.
  SpecchiaLati(n, lx);
  AggiustaLatiSalita(
      n, nv, [&](int v) { return -profiloX[static_cast<std::size_t>(nv + 1 - v)]; },
      [&](int v) { return profiloY[static_cast<std::size_t>(nv + 1 - v)]; }, lx);
  SpecchiaLati(n, lx);
}

void AngoliBaseConci(StatoLavoro& s) {
  const std::size_t n = static_cast<std::size_t>(s.NumeroConci);
  if (n < 1) return;
  s.XLatiConci[0] = s.XIntersezioniProfilo[1];
  s.YSuperficieLatiConci[0] = s.YIntersezioniProfilo[1];
  s.XLatiConci[n] = s.XIntersezioniProfilo[2];
  s.YSuperficieLatiConci[n] = s.YIntersezioniProfilo[2];
  // The methods need cos α, sin α and tan α: the base ends give them as 1 / sec α, tan α / sec α
  // and dy / dx.
  const bool trigonometria = s.AlfaTrigonometria.size() > n && s.CosAlfaConci.size() > n &&
                             s.SinAlfaConci.size() > n && s.TanAlfaConci.size() > n;
  CatenaAngoliBase catena;
  for (std::size_t i = 1; i <= n; ++i) {
    const double dx = static_cast<double>(s.XLatiConci[i]) - s.XLatiConci[i - 1];
    double coseno = 1.0, seno = 0.0, tangente = 0.0;
    if (dx == 0.0) {
      s.AlfaConci[i] = 0.0f;
      s.LunghezzaBaseConci[i] = 0.0f;
      catena.Interrompi();
    } else {
      const double dy =
          static_cast<double>(s.YSuperficieLatiConci[i]) - s.YSuperficieLatiConci[i - 1];
      const double tanAlfa = dy / dx;
      const double secante = std::sqrt(1.0 + tanAlfa * tanAlfa);
      s.AlfaConci[i] = static_cast<float>(catena.Angolo(tanAlfa));
      s.LunghezzaBaseConci[i] = static_cast<float>(s.LarghezzaConci[i] * secante);
      coseno = 1.0 / secante;
      seno = tanAlfa * coseno;
      tangente = tanAlfa;
    }
    if (trigonometria) {
      s.AlfaTrigonometria[i] = s.AlfaConci[i];
      s.CosAlfaConci[i] = coseno;
      s.SinAlfaConci[i] = seno;
      s.TanAlfaConci[i] = tangente;
    }
  }
  // The angles keep their own sign: a surface that slides towards higher x is mirrored by
  // the methods' caller (NelVersoDiScivolamento), slices and positions with it.
}

VARDO_VETTORIALE
bool CerchioAccettabile(const StatoLavoro& s, float larghezzaMinima, bool ignoraArcoSopraProfilo) {
  const float ingresso = s.XIntersezioniProfilo[1];
  const float uscita = s.XIntersezioniProfilo[2];
  if (!ignoraArcoSopraProfilo) {
    // Every slice tested without stopping at the first above the ground: a loop the compiler
    // runs several slices at a time.
    const float* profilo = s.YProfiloMezzeriaConci.data();
    const float* base = s.YBaseMezzeriaConci.data();
    const int n = s.NumeroConci;
    int sopra = 0;
    for (int i = 1; i <= n; ++i) sopra |= profilo[i] < base[i] ? 1 : 0;
    if (sopra != 0) return false;
  }
  if (larghezzaMinima <= 0.0f) larghezzaMinima = 1.0f;
  return ingresso != 0.0f && uscita > 0.0f && std::fabs(uscita - ingresso) > larghezzaMinima;
}

void AssegnaCarichiConcentrati(const ModelloAnalisi& m, StatoLavoro& s) {
  const float ingresso = s.XIntersezioniProfilo[1];
  const float uscita = s.XIntersezioniProfilo[2];
  const std::size_t ultimo =
      std::min(m.CarichiConcentratiModello.size(), s.CaricoConcentratoConcio.size());
  for (std::size_t c = 1; c < ultimo; ++c) {
    const float x = m.CarichiConcentratiModello[c].X;
    if (x > ingresso && x < uscita) {
      const int concio = ConcioDiAscissa(s, x);
      if (concio > 0) s.CaricoConcentratoConcio[c] = static_cast<int16_t>(concio);
    }
  }
}

void AssegnaCarichiDistribuiti(const ModelloAnalisi& m, StatoLavoro& s) {
  const float ingresso = s.XIntersezioniProfilo[1];
  const float uscita = s.XIntersezioniProfilo[2];
  const auto& lx = s.XLatiConci;
  const std::size_t ultimo =
      std::min(m.CarichiDistribuitiModello.size(), s.LunghezzaCaricoDistribuito.size());
  for (std::size_t c = 1; c < ultimo; ++c) {
    const RecordCaricoDistribuitoModello& q = m.CarichiDistribuitiModello[c];
    const float fine = q.Xf >= uscita ? uscita - kRientroCarichi : q.Xf;
    const float inizio = q.Xi > ingresso ? q.Xi : ingresso + kRientroCarichi;
    s.LunghezzaCaricoDistribuito[c] = fine - inizio;
    for (int j = 0; j < s.NumeroConci; ++j) {
      const std::size_t a = static_cast<std::size_t>(j), b = a + 1;
      if (lx[a] < inizio && inizio <= lx[b]) {
        s.TrattoInizialeCarico[c] = lx[b] - inizio;
        s.PrimoConcioCarico[c] = static_cast<int16_t>(j + 2);
      }
      if (lx[a] <= fine && fine < lx[b]) {
        s.TrattoFinaleCarico[c] = fine - lx[a];
        s.UltimoConcioCarico[c] = static_cast<int16_t>(j);
      }
    }
  }
}

bool IntersezioniLineeStrati(const ModelloAnalisi& m, StatoLavoro& s) {
  s.PrimoStratoConci = 1;
  bool letti = true;
  for (int k = 1; k < m.NumeroStrati; ++k) {
    if (!IntersezioniCerchioStrato(m, s, k)) letti = false;
    if (s.IntersezioniStrati(1, k) == 0.0f || s.IntersezioniStrati(2, k) == 0.0f)
      ++s.PrimoStratoConci;
  }
  return letti;
}

void ComponentiTiranti(ModelloAnalisi& m, StatoLavoro& s) {
  constexpr double kGradiRadianti = kPi / 180.0;
  const std::size_t ultimo =
      std::min({m.TirantiModello.size(), s.ForzaTiranti.size(),
                s.ComponenteOrizzontaleTiranti.size(), s.ComponenteVerticaleTiranti.size()});
  for (std::size_t a = 1; a < ultimo; ++a) {
    RecordTiranteModello& t = m.TirantiModello[a];
    if (t.Interasse == 0.0f) t.Interasse = 1.0f;
    // The record keeps its degrees: the force routine reads them on every circle.
    const double theta = t.Inclinazione * kGradiRadianti;
    const double f = s.ForzaTiranti[a];
    s.ComponenteOrizzontaleTiranti[a] = static_cast<float>(f * std::cos(theta) / t.Interasse);
    s.ComponenteVerticaleTiranti[a] = static_cast<float>(f * std::sin(theta) / t.Interasse);
  }
}

void AssegnaTiranti(const ModelloAnalisi& m, SpazioConciCerchio& w, StatoLavoro& s) {
  const float ingresso = s.XIntersezioniProfilo[1];
  const float uscita = s.XIntersezioniProfilo[2];
  const std::size_t ultimo =
      std::min({m.TirantiModello.size(), s.IncrociTiranti.size(), s.ConcioTirante.size(),
                s.ComponenteOrizzontaleTiranti.size(), s.BraccioTiranti.size()});
  if (w.OrizzontaliTiranti.size() < ultimo) w.OrizzontaliTiranti.resize(ultimo);
  const auto& lx = s.XLatiConci;
  for (std::size_t a = 1; a < ultimo; ++a) {
    w.OrizzontaliTiranti[a] = s.ComponenteOrizzontaleTiranti[a];
    const IncrocioTirante& p = s.IncrociTiranti[a];
    // (0, 0) is the force routine's mark for an anchor that misses the surface.
    if (p.x == 0.0 && p.y == 0.0) continue;
    if (!(p.x >= ingresso - kTolleranzaTiranti && p.x < uscita)) continue;
    // Near a side the tolerance makes two pairs hold the crossing: the right-hand one takes
    // it, and only that slice, so that no anchor is counted in two slices.
    int concio = 0;
    for (int j = 0; j < s.NumeroConci; ++j) {
      const std::size_t l = static_cast<std::size_t>(j);
      if (lx[l] - kTolleranzaTiranti <= p.x && p.x < lx[l + 1]) concio = j + 1;
    }
    if (concio == 0) continue;
    const std::size_t c = static_cast<std::size_t>(concio);
    s.TipoTiranteConcio[c] = static_cast<int16_t>(m.TirantiModello[a].TipoTirante + 10);
    s.TiranteConcio[c] = static_cast<int16_t>(a);
    s.ConcioTirante[a] = static_cast<int16_t>(concio);
  }
  for (int i = 1; i <= s.NumeroConci; ++i) {
    const std::size_t c = static_cast<std::size_t>(i);
    if (s.TipoTiranteConcio[c] == 0) continue;
    const std::size_t portante = static_cast<std::size_t>(s.TiranteConcio[c]);
    if (portante < 1 || portante >= ultimo) continue;
    double totale = 0.0;
    for (std::size_t a = 1; a < ultimo; ++a)
      if (s.ConcioTirante[a] == i) totale += w.OrizzontaliTiranti[a];
    s.ComponenteOrizzontaleTiranti[portante] = static_cast<float>(totale);
  }
  for (std::size_t a = 1; a < ultimo; ++a)
    s.BraccioTiranti[a] = static_cast<float>(s.YcCorrente - s.IncrociTiranti[a].y);
}

void PesoStratoConcio(const ModelloAnalisi& m, StatoLavoro& s, int k, int i, float superiore,
                      float inferiore) {
  s.PesoStratiConci(i, k) =
      static_cast<float>((static_cast<double>(superiore) - inferiore) * Leggi(s.LarghezzaConci, i) *
                         Leggi(m.PesoUnitaStrati, k));
}

void PesiPrimoStrato(const ModelloAnalisi& m, StatoLavoro& s, int k) {
  const float a = s.IntersezioniStrati(1, k), b = s.IntersezioniStrati(2, k);
  for (int i = 1; i <= s.NumeroConci; ++i) {
    const float xm = s.XMezzeriaConci[static_cast<std::size_t>(i)];
    if (a < xm && xm < b)
      PesoStratoConcio(m, s, k, i, s.QuoteStratiConci(i, k),
                       s.YBaseMezzeriaConci[static_cast<std::size_t>(i)]);
  }
}

void PesiStratiSuperiori(const ModelloAnalisi& m, StatoLavoro& s, int p) {
  const auto& I = s.IntersezioniStrati;
  for (int k = p + 1; k <= m.NumeroStrati; ++k) {
    for (int i = 1; i <= s.NumeroConci; ++i) {
      const float x = s.XMezzeriaConci[static_cast<std::size_t>(i)];
      const float base = s.YBaseMezzeriaConci[static_cast<std::size_t>(i)];
      // Left and right of the stratum above, the part of stratum k reaches down to the base
      // alike: the first and the last case are one on purpose.
      if (I(1, k) < x && x <= I(1, k - 1))
        // NOLINTNEXTLINE(bugprone-branch-clone)
        PesoStratoConcio(m, s, k, i, s.QuoteStratiConci(i, k), base);
      else if (I(1, k - 1) < x && x <= I(2, k - 1))
        PesoStratoConcio(m, s, k, i, s.QuoteStratiConci(i, k), s.QuoteStratiConci(i, k - 1));
      else if (I(2, k - 1) < x && x <= I(2, k) && I(1, k - 1) != 0.0f)
        PesoStratoConcio(m, s, k, i, s.QuoteStratiConci(i, k), base);
    }
  }
}

bool BaseBagnata(const ModelloAnalisi& m, const geometria_motore::LocalizzatorePoligoni& poligoni,
                 bool indice, const int* base, double x, double y) {
  std::size_t da = 1;
  if (base != nullptr) {
    const std::size_t c = static_cast<std::size_t>(*base);
    if (c == 0) return false;
    if (m.PoligoniModello[c].Attivo != 0) return true;
    da = c + 1;
  }
  for (std::size_t k = da; k < m.PoligoniModello.size(); ++k) {
    const PoligonoModello& p = m.PoligoniModello[k];
    if (p.Attivo == 0) continue;
    const int nv = std::min<int>(p.NumeroVertici, static_cast<int>(p.Punti.size()) - 1);
    if (nv < 2) continue;
    const Punto* pt = p.Punti.data() + 1;
    const int dove = indice ? poligoni.Posizione(k, x, y)
                            : geometria_motore::PuntoInPoligonoChiuso(
                                  nv, x, y, [pt](int j, double& px, double& py) {
                                    px = pt[j].X;
                                    py = pt[j].Y;
                                  });
    if (dove == kPoligonoDentro) return true;
  }
  return false;
}

namespace {

// The first polygon holding each base point (0 none), by the layer index; false when the
// index is not built from the model's polygons.
bool PoligoniDelleBasi(const ModelloAnalisi& m,
                       const geometria_motore::LocalizzatorePoligoni& poligoni,
                       const StatoLavoro& s, std::vector<int>& basi) {
  if (!poligoni.PreparatoPer(m.PoligoniModello)) return false;
  const std::size_t n = static_cast<std::size_t>(std::max(s.NumeroConci, 0));
  basi.resize(n + 1);
  basi[0] = 0;
  std::size_t quota = 0;
  for (std::size_t i = 1; i <= n; ++i)
    basi[i] = poligoni.ContenenteVicino(s.XMezzeriaConci[i], s.YBaseMezzeriaConci[i], quota);
  return true;
}

// A base in a layer that carries no pore pressure (or in no layer) is dry under the table too.
// The layer index gives each polygon's answer from the edges at the point's height alone.
// basi, when given, holds the first polygon holding each base point: none holds the point
// before it, and only an inactive one sends the search on past it.
void TogliPressioniStratiAsciutti(const ModelloAnalisi& m,
                                  const geometria_motore::LocalizzatorePoligoni& poligoni,
                                  const std::vector<int>* basi, StatoLavoro& s) {
  const bool indice = poligoni.PreparatoPer(m.PoligoniModello);
  if (!indice) basi = nullptr;
  for (int i = 1; i <= s.NumeroConci; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    if (!BaseBagnata(m, poligoni, indice, basi != nullptr ? &(*basi)[a] : nullptr,
                     s.XMezzeriaConci[a], s.YBaseMezzeriaConci[a]))
      s.PressioneNeutraConci[a] = 0.0f;
  }
}

// Slice weights from the layers above each base, plus the extra weight of the water.
void PesiConci(const ModelloAnalisi& m, StatoLavoro& s) {
  const bool righe = s.QuoteStratiConci.Copre(s.NumeroConci, m.NumeroStrati);
  const bool pesi = static_cast<long>(std::min(m.PesoUnitaStrati.size(),
                                               m.PesoSaturoStrati.size())) > m.NumeroStrati;
  for (int i = 1; i <= s.NumeroConci; ++i) {
    const std::size_t a = static_cast<std::size_t>(i);
    const float* quote = righe ? s.QuoteStratiConci.Riga(i) : nullptr;
    const double base = s.YBaseMezzeriaConci[a];
    const double b = s.LarghezzaConci[a];
    // Under free water the slice keeps its total weight (the saturation and the water over
    // it come with PesoAcquaConci), its base pore pressure and the water's push on its top;
    // after a rapid drawdown it weighs saturated with no water over it.
    const bool saturo = s.ConciSommersi[a] == 1 && m.SvasoRapido == kVero;
    const std::vector<float>& pesoStrati = saturo ? m.PesoSaturoStrati : m.PesoUnitaStrati;
    const double peso = PesoStratiSulConcio(
        base, b, m.NumeroStrati,
        [&](int k) -> double { return quote != nullptr ? quote[k] : s.QuoteStratiConci(i, k); },
        [&](int k) -> double {
          return pesi ? pesoStrati[static_cast<std::size_t>(k)] : Leggi(pesoStrati, k);
        });
    s.PesoConci[a] = static_cast<float>(peso + s.PesoAcquaConci[a]);
    s.PesoConciSisma[a] = s.PesoConci[a];
  }
}

void MuriSulConcio(const ModelloAnalisi& m, StatoLavoro& s) {
  const float ingresso = s.XIntersezioniProfilo[1];
  const float uscita = s.XIntersezioniProfilo[2];
  for (std::size_t w = 1; w < m.MuriModello.size(); ++w) {
    const RecordMuroModello& muro = m.MuriModello[w];
    if (!(muro.XBaricentro > ingresso && muro.XBaricentro < uscita)) continue;
    const int c = ConcioDiAscissa(s, muro.XBaricentro);
    if (c == 0) continue;
    const std::size_t a = static_cast<std::size_t>(c);
    s.ForzaMuriConci[a] = muro.SpintaMuro;
    s.BraccioMuriConci[a] = s.YcCorrente - muro.YBaricentro;
    s.PesoMuriConci[a] = muro.Peso;
  }
  for (std::size_t k = 1; k < s.MuriAttraversati.size(); ++k) {
    const std::size_t w = static_cast<std::size_t>(s.MuriAttraversati[k]);
    if (w < 1 || w >= m.MuriModello.size()) continue;
    const RecordMuroModello& muro = m.MuriModello[w];
    const int c = ConcioDiAscissa(s, muro.X);
    if (c == 0) continue;
    const std::size_t a = static_cast<std::size_t>(c);
    s.ForzaMuriConci[a] = 0.0f;
    s.ForzaOpereConci[a] +=
        (muro.LarghezzaTallone + muro.LarghezzaPiede + muro.LarghezzaFusto) * muro.ResistenzaTaglio;
  }
}

// The reinforcements' and the anchors' forces on the slices of a circle, as both assemblies
// take them; gives the number of anchors (0 for none).
int RinforziETirantiCerchio(ModelloAnalisi& m, SpazioConciCerchio& w, StatoLavoro& s) {
  const int n = s.NumeroConci;
  // The surface as a polyline: entry, the inner sides on the arc, exit. Only reinforcements
  // and anchors read it.
  const int tiranti = static_cast<int>(m.TirantiModello.size()) - 1;
  if (tiranti > 0 || m.TerreRinforzateModello.size() > 1 || m.RinforziModello.size() > 1) {
    for (std::size_t j = 0; j <= static_cast<std::size_t>(n); ++j) {
      w.SuperficieX[j + 1] = s.XLatiConci[j];
      w.SuperficieY[j + 1] = s.YSuperficieLatiConci[j];
    }
  }
  CalcolaForzeRinforzi(m, n + 1, w.SuperficieX, w.SuperficieY, s);
  if (tiranti > 0) {
    CalcolaForzeTiranti(m, w.SuperficieX, w.SuperficieY, n + 1, s);
    ComponentiTiranti(m, s);
    AssegnaTiranti(m, w, s);
  }
  return std::max(tiranti, 0);
}

}  // namespace

void AssemblaConciCerchio(ModelloAnalisi& m, SpazioConciCerchio& w, StatoLavoro& s) {
  const int n = s.NumeroConci;

  AngoliBaseConci(s);
  AssegnaCarichiConcentrati(m, s);
  AssegnaCarichiDistribuiti(m, s);

  const int ns = m.NumeroStrati;
  s.IntersezioniStrati(1, ns) = s.XIntersezioniProfilo[1];
  s.IntersezioniStrati(2, ns) = s.XIntersezioniProfilo[2];
  if (float* cima = s.QuoteStratiConci.Colonna(ns);
      cima != nullptr && s.QuoteStratiConci.Copre(n, ns)) {
    const std::size_t passo = s.QuoteStratiConci.Passo();
    for (int i = 1; i <= n; ++i)
      cima[static_cast<std::size_t>(i) * passo] =
          s.YProfiloMezzeriaConci[static_cast<std::size_t>(i)];
  } else {
    for (int i = 1; i <= n; ++i)
      s.QuoteStratiConci(i, ns) = s.YProfiloMezzeriaConci[static_cast<std::size_t>(i)];
  }
  if (!IntersezioniLineeStrati(m, s)) s.GuastiRegistrati |= kGuastoIntersezioneStrati;

  AzzeraDa(s.PesoAcquaConci);
  AzzeraDa(s.PressioneNeutraConci);
  AzzeraDa(s.ConciSommersi);
  const std::vector<int>* basi = nullptr;
  if (m.TipoAcquaModello == "F" && m.LineeAcquaModello.size() > 1) {
    // The layer polygon of each base, found once for the dry-layer test and the base strength.
    if (PoligoniDelleBasi(m, w.Poligoni, s, w.PoligoniBasi)) basi = &w.PoligoniBasi;
    ApplicaFaldaConci(m, s, &w.Falda);
    TogliPressioniStratiAsciutti(m, w.Poligoni, basi, s);
  } else if (m.TipoAcquaModello == "P") {
    PressioniPiezometriche(m, s);
  }

  PesiConci(m, s);

  AzzeraDa(s.ForzaMuriConci);
  AzzeraDa(s.BraccioMuriConci);
  AzzeraDa(s.PesoMuriConci);
  MuriSulConcio(m, s);

  const int tiranti = RinforziETirantiCerchio(m, w, s);
  AggiungiCarichiPesoConci(m, s, tiranti);
  ResistenzaPali(m, s);
  ParametriBaseConci(m, s, m.AttritoStrati, m.CoesioneStrati, &w.Poligoni, basi);
  CarichiOrizzontaliConci(m, s);
}

void AssemblaOpereCerchio(ModelloAnalisi& m, SpazioConciCerchio& w, StatoLavoro& s) {
  for (auto* v : {&s.TipoTiranteConcio, &s.TiranteConcio, &s.CaricoConcentratoConcio,
                  &s.PrimoConcioCarico, &s.UltimoConcioCarico, &s.ConcioTirante})
    AzzeraDa(*v);
  for (auto* v : {&s.LunghezzaCaricoDistribuito, &s.TrattoInizialeCarico, &s.TrattoFinaleCarico,
                  &s.ForzaOpereConci, &s.ForzaMuriConci, &s.BraccioMuriConci, &s.PesoMuriConci})
    AzzeraDa(*v);
  AssegnaCarichiConcentrati(m, s);
  AssegnaCarichiDistribuiti(m, s);
  MuriSulConcio(m, s);
  AggiungiCarichiPesoConci(m, s, RinforziETirantiCerchio(m, w, s));
  CarichiOrizzontaliConci(m, s);
}

bool PreparaCerchio(ModelloAnalisi& m, SpazioConciCerchio& w, const OpzioniConciCerchio& o,
                    StatoLavoro& s, bool ignoraArcoSopraProfilo) {
  AzzeraConci(s);
  AzzeraDa(s.ForzaOpereConci);
  if (!ConciCerchio(m, w, o, s)) return false;
  if (!CerchioAccettabile(s, m.LarghezzaMinimaAnalisi, ignoraArcoSopraProfilo)) return false;
  AssemblaConciCerchio(m, w, s);
  return true;
}

}  // namespace vardo
