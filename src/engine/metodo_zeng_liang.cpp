#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/forze_conci.h"
#include "engine/modello_analisi.h"
#include "engine/termini_concio.h"
#include "model/array_util.h"

namespace vardo {

namespace {
constexpr double kPiGradi = 3.14159265358979;
constexpr float kFsIniziale = 20.0f;
constexpr float kPassoFs = 0.01f;

// Load-transfer coefficients (percent): for each friction class of 10°, the S/D rows 2, 3
// and 4; columns by cohesion class. The 1.48 of the third class stands as published.
constexpr float kTabellaZengLiang[4][3][4] = {
    {{100, 40.13f, 10.44f, 10.07f}, {100, 67.98f, 28.75f, 15.61f}, {100, 78.18f, 48.5f, 23.3f}},
    {{72.33f, 20.06f, 10.14f, 9.99f}, {85.33f, 45.68f, 16.01f, 15.52f}, {90.85f, 63.69f, 30.02f, 17.38f}},
    {{49.8f, 14.18f, 10.09f, 9.57f}, {71.9f, 25.38f, 15.62f, 15.39f}, {1.48f, 50.98f, 16.86f, 15.68f}},
    {{35.66f, 10.13f, 9.89f, 9.34f}, {60.58f, 16.16f, 15.46f, 15.32f}, {74.02f, 41.09f, 16.43f, 15.46f}},
};
// The water's push on a slice side from the slip surface at ys up to the ground at yg, with the
// level at w: γw ∫ (w − y) dy over the wet part of the side.
double SpintaAcquaLato(double w, double ys, double yg) {
  if (!(w > ys) || !(yg > ys)) return 0.0;
  const double cima = std::min(w, yg);
  return kPesoUnitaAcqua * ((w - ys) * (w - ys) - (w - cima) * (w - cima)) / 2;
}
}  // namespace

float CoefficienteZengLiang(float phi, float c, float S, float D) {
  if (!(S > 0) || !(D > 0)) return 0;
  const double cPrimo = 10.0 * c;  // t/m² to about kPa
  const double gradi = phi * 180.0 / kPiGradi;
  const double r = static_cast<double>(S) / D;
  int colonna = 3;
  if (cPrimo >= 0 && cPrimo <= 6.9) colonna = 0;
  else if (cPrimo > 6.9 && cPrimo <= 13.8) colonna = 1;
  else if (cPrimo > 13.8 && cPrimo <= 27.6) colonna = 2;
  int classe = 3, riga = 2;
  if (gradi >= 0 && gradi < 40) {
    classe = static_cast<int>(gradi / 10);
    riga = r <= 2 ? 0 : (r <= 3 ? 1 : 2);
  }
  return kTabellaZengLiang[classe][riga][colonna];
}

// Zeng-Liang: the thrust each slice passes downhill, with the transfer coefficient and the
// pile rows' reduction, from slice n to slice 1; F is lowered from 20 until the thrust left
// at the first slice falls below the allowed base force.
EsitoMetodo MetodoZengLiang(const std::vector<RecordPaloModello>& PaliModello,
                            float ForzaBaseZengLiang, float kh, StatoLavoro& s, UsciteConci& u) {
  const int nPali = static_cast<int>(UBound(PaliModello));
  Redim(s.RisultatiPaliSuperficie, nPali < 0 ? 0 : nPali);
  if (!ArrayConciValidi(s) || UBound(s.XLatiConci) < s.NumeroConci ||
      UBound(s.AlfaConci) < s.NumeroConci + 1)
    return NessunRisultato(CausaNessunRisultato::DatiDegeneri);
  const int n = s.NumeroConci;
  u.Dimensiona(n);
  Redim(u.ForzaNormaleInterconcio, n + 1);

  // Pile factors; the last slice is not considered.
  std::vector<double> g(static_cast<std::size_t>(n) + 2, 1.0);
  std::vector<double> eta(static_cast<std::size_t>(nPali < 0 ? 0 : nPali) + 1, 0.0);
  std::vector<int> concioPalo(eta.size(), 0);
  for (int i = 1; i <= n - 1; ++i) {
    for (int j = 1; j <= nPali; ++j) {
      const RecordPaloModello& pl = PaliModello[j];
      if (!(pl.Interasse > 0) || !(pl.Diametro > 0)) continue;
      const float xPalo = s.VersoInvertito ? -pl.X : pl.X;
      if (!(xPalo >= s.XLatiConci[i - 1] && xPalo < s.XLatiConci[i])) continue;
      eta[j] = CoefficienteZengLiang(s.AttritoBaseConci[i], s.CoesioneBaseConci[i], pl.Interasse,
                                     pl.Diametro);
      if (pl.Y - pl.Lunghezza > s.YBaseMezzeriaConci[i + 1]) {
        g[i] = 1;  // the pile does not reach the slip surface
        concioPalo[j] = 0;
      } else {
        const double DS = static_cast<double>(pl.Diametro) / pl.Interasse;
        g[i] = DS + (1 - DS) * eta[j] / 100;
        concioPalo[j] = i;
      }
    }
  }

  // Per-slice terms that do not depend on F.
  struct ConcioZL {
    double A = 0, cL = 0, attrito = 0, tanPhi = 0, dAlfa = 0;
    double Nprimo = 0;  // effective normal on the base from the slice's own forces
    double cosD = 0, sinD = 0;  // of dAlfa, fixed while F is scanned
  };
  // The thrust carried from slice to slice is the soil's: the pore water presses on the slice
  // sides as well as on the base and, over the ground, on the top, and only all of these
  // together balance still water. Each side takes the water level of the pore pressure on the
  // bases beside it.
  std::vector<double> acquaLati(static_cast<std::size_t>(n) + 1, 0.0);
  const bool lati = UBound(s.YSuperficieLatiConci) >= n && UBound(s.YProfiloLatiConci) >= n &&
                    UBound(s.PressioneNeutraConci) >= n;
  for (int j = 1; lati && j < n; ++j) {
    const auto livello = [&](int i) -> double {
      return static_cast<double>(s.YBaseMezzeriaConci[i]) + s.PressioneNeutraConci[i];
    };
    const bool bagnato = s.PressioneNeutraConci[j] > 0 || s.PressioneNeutraConci[j + 1] > 0;
    if (!bagnato) continue;
    const double w = (livello(j) + livello(j + 1)) / 2;
    acquaLati[j] = SpintaAcquaLato(w, s.YSuperficieLatiConci[j], s.YProfiloLatiConci[j]);
  }

  std::vector<ConcioZL> q(static_cast<std::size_t>(n) + 1);
  for (int k = 1; k <= n; ++k) {
    const double W = s.PesoConci[k], alfa = s.AlfaConci[k], L = s.LunghezzaBaseConci[k];
    const double cosA = std::cos(alfa), sinA = std::sin(alfa);
    ConcioZL& t = q[k];
    // The free water's push on the top acts against the outward seismic force; the water on
    // the upper side pushes the slice out, that on the lower side holds it.
    const double H = kh * W - SpintaAcquaConcio(s, k) + acquaLati[k] - acquaLati[k - 1];
    t.A = W * sinA + H * cosA;
    t.cL = s.CoesioneBaseConci[k] * L;  // c b / cos α
    t.tanPhi = std::tan(static_cast<double>(s.AttritoBaseConci[k]));
    t.Nprimo = W * cosA - H * sinA - s.PressioneNeutraConci[k] * L;
    t.attrito = t.Nprimo * t.tanPhi;
    t.dAlfa = static_cast<double>(s.AlfaConci[k + 1]) - alfa;
    t.cosD = std::cos(t.dAlfa);
    t.sinD = std::sin(t.dAlfa);
  }

  std::vector<double> P(static_cast<std::size_t>(n) + 2, 0.0);
  float F = kFsIniziale;
  int prove = 0;
  bool trovato = false;
  // A factor that reaches 0 has no meaning: the scan ends there without a result.
  while (!trovato) {
    F -= kPassoFs;
    if (!(F > 0)) break;
    ++prove;
    P[n + 1] = 0;
    for (int k = n; k >= 1; --k) {
      const ConcioZL& t = q[k];
      const double psi = t.cosD - t.tanPhi * t.sinD / F;
      P[k] = t.A - t.cL / F - t.attrito / F + psi * g[k + 1] * P[k + 1];
    }
    if (!std::isfinite(P[1])) break;
    trovato = P[1] < ForzaBaseZengLiang;
  }
  if (!trovato) return NessunRisultato(CausaNessunRisultato::NonConvergente, prove);

  for (int k = 1; k <= n + 1; ++k) u.ForzaNormaleInterconcio[k] = static_cast<float>(P[k]);
  // The thrust from the slice above presses on the base by its part normal to it.
  for (int k = 1; k <= n; ++k) {
    const ConcioZL& t = q[k];
    const double Nprimo = t.Nprimo + g[k + 1] * P[k + 1] * t.sinD;
    const double resistenza = t.cL + Nprimo * t.tanPhi;
    u.ForzaNormaleBase[k] = static_cast<float>(Nprimo);
    u.ForzaTangenzialeBase[k] = static_cast<float>(resistenza / F);
    u.ResistenzaDisponibileConci[k] = static_cast<float>(resistenza);
    u.ForzaNeutraConci[k] = static_cast<float>(s.PressioneNeutraConci[k] * s.LunghezzaBaseConci[k]);
  }
  for (int j = 1; j <= nPali; ++j) {
    const int sc = concioPalo[j];
    if (sc == 0) continue;
    const RecordPaloModello& pl = PaliModello[j];
    s.RisultatiPaliSuperficie[j].Forza =
        static_cast<float>((pl.Interasse - pl.Diametro) * P[sc + 1] * (1 - eta[j] / 100));
  }
  return Risultato(F, prove);
}

}  // namespace vardo
