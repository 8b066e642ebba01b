/*
 * Finds the plastic moment of a circular section by tabulating axial force against moment and
 * reading the table at the wanted force. CalcolaMomento turns a record into a ring of bars or a
 * tube and calls the matching scan. Both scans sum closed-form circle segments while the neutral
 * axis moves from depth 0 to the full depth, then leave the lookup to InterpolaMomento. Nothing is
 * kept between calls.
 */
#include "works/momento_plastico.h"

#include <algorithm>
#include <cmath>

namespace vardo {
namespace {

constexpr double kPi = 3.14159265358979323846;
// More bars than this are no pile section; refusing them keeps the working list bounded.
constexpr int kMassimoBarre = 10000;

// Area of the circle of radius R above the line y = h (h from the centre).
double Segmento(double R, double h) {
  // The early returns keep h / R within -1..1 and the root's argument from going negative. With R
  // = 1 and h = 0 the last line gives pi/2, half the circle.
  if (!(R > 0) || h >= R) return 0.0;
  if (h <= -R) return kPi * R * R;
  return R * R * std::acos(h / R) - h * std::sqrt(R * R - h * h);
}

// First moment about the centre of that same area: (2/3) (R^2 - h^2)^(3/2).
double MomentoStaticoSegmento(double R, double h) {
  if (!(R > 0) || h >= R || h <= -R) return 0.0;
  const double c2 = R * R - h * h;
  return 2.0 / 3.0 * c2 * std::sqrt(c2);
}

}  // namespace

double AreaCompressaCerchio(double D, double x) {
  const double R = D / 2.0;
  return Segmento(R, R - x);
}

double AreaCompressaCorona(double Do, double Di, double x) {
  const double Ro = Do / 2.0;
  const double h = Ro - x;
  return Segmento(Ro, h) - Segmento(Di / 2.0, h);
}

std::vector<BarraSezione> PosizioniBarre(double D, int n, double db, double copriferro) {
  std::vector<BarraSezione> barre;
  if (n <= 0) return barre;
  barre.reserve(static_cast<size_t>(n));
  const double rb = D / 2.0 - copriferro;
  for (int i = 0; i < n; ++i) {
    const double teta = 2.0 * kPi * i / n;
    barre.push_back({rb * std::cos(teta), rb * std::sin(teta), db});
  }
  return barre;
}

bool InterpolaMomento(const TabellaMomento& t, double N, double& My) {
  for (int k = 0; k < kPassiMomento; ++k) {
    const bool ultimo = k == kPassiMomento - 1;
    const bool dentro = t.N[k] <= N && (N < t.N[k + 1] || (ultimo && N <= t.N[k + 1]));
    if (!dentro) continue;
    const double dN = t.N[k + 1] - t.N[k];
    // dN can be 0 only in the closed last interval, where the guard avoids 0 / 0.
    My = dN > 0 ? t.M[k] + (t.M[k + 1] - t.M[k]) * (N - t.N[k]) / dN : t.M[k + 1];
    return true;
  }
  return false;
}

RisultatoMomento MomentoPlasticoSezioneCA(double D, double fcd,
                                          const std::vector<BarraSezione>& barre, double fyd,
                                          double N, TabellaMomento* tabella) {
  RisultatoMomento r;
  if (!(D > 0) || !(fcd > 0) || !(fyd > 0)) {
    r.Errore = true;
    return r;
  }
  const double R = D / 2.0;
  // A bar that lies on the neutral axis in exact geometry counts as tensioned despite round-off.
  const double tolleranza = 1e-9 * D;
  TabellaMomento t;
  for (int k = 0; k <= kPassiMomento; ++k) {
    const double h = R - k * D / kPassiMomento;
    double Nk = fcd * Segmento(R, h);
    double Mk = fcd * MomentoStaticoSegmento(R, h);
    for (const BarraSezione& b : barre) {
      const double F = fyd * kPi * b.Diametro * b.Diametro / 4.0;
      // The bar at 180 degrees has a tiny positive y instead of 0, because pi is rounded. At k =
      // 10, where h is about 0, the tolerance still puts it in tension like the bar at 0 degrees.
      const double sigma = b.y <= h + tolleranza ? -1.0 : 1.0;
      Nk += sigma * F;
      // A tensioned bar below the centre has sigma and y both negative, so it adds to the moment:
      // F = 100 and y = -0.25 give +25.
      Mk += sigma * F * b.y;
    }
    t.N[k] = Nk;
    t.M[k] = Mk;
  }
  if (tabella) *tabella = t;
  r.Errore = !InterpolaMomento(t, N, r.My);
  if (r.Errore) r.My = 0;
  return r;
}

RisultatoMomento MomentoPlasticoTubolare(double Dc, double Do, double Di, double fyd, double fcd,
                                         double N, bool contaCalcestruzzo,
                                         TabellaMomento* tabella) {
  RisultatoMomento r;
  if (!(Do > 0) || !(Di >= 0) || !(Di < Do)) {
    r.Errore = true;
    return r;
  }
  const bool calcestruzzo = contaCalcestruzzo && Dc > 0;
  const double Ro = Do / 2.0;
  const double Ri = Di / 2.0;
  const double Rc = calcestruzzo ? Dc / 2.0 : 0.0;
  // The steel the concrete circle holds is not concrete.
  const double RoInterno = std::min(Rc, Ro);
  // Both steel radii are cut to Rc so that only steel inside the concrete is deducted; when Rc is
  // at most Ri the two become equal and the deduction is 0.
  const double RiInterno = std::min(Rc, Ri);
  // The larger diameter makes the axis sweep concrete and steel completely, so the table ends at
  // full compression of both.
  const double H = calcestruzzo ? std::max(Dc, Do) : Do;
  const double As = kPi * (Ro * Ro - Ri * Ri);
  TabellaMomento t;
  for (int k = 0; k <= kPassiMomento; ++k) {
    const double h = H / 2.0 - k * H / kPassiMomento;
    // Steel above the axis carries +fyd and the rest, As - Asc, carries -fyd, which sums to fyd (2
    // Asc - As).
    const double Asc = Segmento(Ro, h) - Segmento(Ri, h);
    const double Ssc = MomentoStaticoSegmento(Ro, h) - MomentoStaticoSegmento(Ri, h);
    // The tensioned steel's first moment is -Ssc, as the whole annulus has none.
    double Nk = fyd * (2.0 * Asc - As);
    double Mk = 2.0 * fyd * Ssc;
    if (calcestruzzo) {
      const double Acc = Segmento(Rc, h) - (Segmento(RoInterno, h) - Segmento(RiInterno, h));
      const double Scc = MomentoStaticoSegmento(Rc, h) - (MomentoStaticoSegmento(RoInterno, h) -
                                                          MomentoStaticoSegmento(RiInterno, h));
      Nk += fcd * Acc;
      Mk += fcd * Scc;
    }
    t.N[k] = Nk;
    t.M[k] = Mk;
  }
  if (tabella) *tabella = t;
  r.Errore = !InterpolaMomento(t, N, r.My);
  if (r.Errore) r.My = 0;
  return r;
}

RisultatoMomento CalcolaMomento(int tipoSezione, const RecordDatiMomentoPlastico& d) {
  if (tipoSezione == 0) {
    const double n = d.NumeroBarre;
    // Tested on the double before the cast, as converting NaN or a value beyond int is undefined.
    if (!(n >= 1) || n > kMassimoBarre) return {0.0, true};
    const auto barre =
        PosizioniBarre(d.DiametroSezione, static_cast<int>(n), d.DiametroBarre, d.Copriferro);
    return MomentoPlasticoSezioneCA(d.DiametroSezione, d.fcd, barre, d.fyd, d.SforzoNormale);
  }
  const double Do = d.DiametroEsternoTubolare;
  // With Do = 0.2 and t = 0.01, Di is 0.18. A wall of 0 gives Di = Do and one thicker than Do / 2
  // a negative Di; the tube scan refuses both.
  const double Di = Do - 2.0 * static_cast<double>(d.SpessoreTubolare);
  return MomentoPlasticoTubolare(d.DiametroSezioneCLSTubolare, Do, Di, d.fyd_Tubolare,
                                 d.fcd_Tubolare, d.SforzoNormale,
                                 d.EscludiContributoCalcestruzzo == 0.0f);
}

}  // namespace vardo
