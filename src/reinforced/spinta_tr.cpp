/*
 * Calculates the earth pressure on each reinforcement layer and, from it, the pull, the anchored
 * length and the pull-out and break factors. CalcolaSpinta reads geometry, soil, loads and
 * reinforcement from StatoMotoreTR and writes its result lists back into the same state, using
 * CoefficienteSpinta for the soil and TensioneBoussinesq for the surcharges. SalvaRisultatiSpinta
 * then copies those lists into a combination record in display units, so it must run after the
 * calculation for that combination. DiffusioneSovraccarichi separately gives the vertical
 * surcharge force reaching a base. Layer lists are 1-based, and a layer without pull carries -100
 * as its factors.
 */
#include "reinforced/spinta_tr.h"

#include <algorithm>
#include <cmath>

#include "model/array_util.h"
#include "model/costanti.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "reinforced/combinazioni_tr.h"

namespace vardo {

namespace {

// A list shorter than the layer count supplies 0 for the missing layers, so each property list
// need not be filled to the same length.
float ValoreStrato(const std::vector<float>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0.0f;
}

}  // namespace

// Mononobe-Okabe coefficient, which becomes Coulomb's when theta is 0. Angles are in degrees. With
// phi = 30 and the rest 0, the numerator is 0.75 and the root is 0.5: active gives 0.75 / 1.5² =
// 0.333, passive gives 0.75 / 0.5² = 3.
double CoefficienteSpinta(ModoSpinta modo, float theta, float phi, float psi, float delta,
                          float beta) {
  const double t = GradiInRadianti(theta);
  const double f = GradiInRadianti(phi);
  const double p = GradiInRadianti(psi);
  const double d = GradiInRadianti(delta);
  const double b = GradiInRadianti(beta);
  const double C = std::cos(p) * std::cos(p) * std::cos(t);
  double numeratore = 0.0;
  double denominatore = 0.0;
  if (modo == ModoSpinta::Attiva) {
    numeratore = std::pow(std::cos(f - p - t), 2);
    const double D1 = std::cos(d + p + t);
    const double Q = D1 * std::cos(b - p);
    const double S = std::sin(f + d) * std::sin(f - b - t);
    if (Q != 0.0) {
      const double rapporto = S / Q;
      // The ratio turns negative when, for example, slope plus seismic angle exceed the friction
      // angle. The bracket then falls back to 1, which avoids the root of a negative number.
      const double parentesi = rapporto > 0.0 ? std::pow(1.0 + std::sqrt(rapporto), 2) : 1.0;
      denominatore = C * D1 * parentesi;
    }
  } else {
    numeratore = std::pow(std::cos(f + p - t), 2);
    const double D1 = std::cos(d - p + t);
    const double Q = D1 * std::cos(b - p);
    const double S = std::sin(f + d) * std::sin(f + b - t);
    // This passive case returns 0 without a message; in the active branch a zero Q leaves the
    // denominator at 0 and reaches the message below.
    if (Q == 0.0) return 0.0;
    const double rapporto = S / Q;
    const double parentesi = rapporto >= 0.0 ? std::pow(1.0 - std::sqrt(rapporto), 2) : 0.0;
    denominatore = C * D1 * parentesi;
  }
  if (denominatore != 0.0) return numeratore / denominatore;
  MostraMessaggio(TestoLingua(kTestoSpintaNonDeterminabile,
                              "Errore, coefficiente di spinta non determinabile"));
  return 0.0;
}

float TensioneBoussinesq(float Q, float x, float y, float z, float nu) {
  const double r = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
  // Directly under the load y / r has no direction to project on, so the horizontal stress is
  // taken as 0.
  if (r == 0.0) return 0.0f;
  const double R = std::sqrt(r * r + static_cast<double>(z) * z);
  const double A = Q / (2.0 * kPi);
  // Radial stress of a point load on an elastic half-space, then projected on y by y / r. At z = 0
  // the first term vanishes and the result is negative for positive Q and y when nu is below 0.5,
  // so callers must expect a negative value.
  const double s = (3.0 * r * r * z / std::pow(R, 5) - (1.0 - 2.0 * nu) / ((R + z) * R)) * A;
  return static_cast<float>(y / r * s);
}

// A strip load q over the width b (its horizontal extent) spreads at 27 degrees on both sides:
// at the depth h it presses q b / (b + 2 h tan 27) over b + 2 h tan 27. The base of length L
// takes that pressure over as much of the spread width as it has, so the whole q b when the
// spread fits within L. Q is a pressure and the result a force per unit of wall, as are the
// other vertical forces it joins.
float DiffusioneSovraccarichi(const StatoMotoreTR& s, float yBase, float xLimit, float L) {
  const double tanAlfa = std::tan(static_cast<double>(GradiInRadianti(27.0)));
  double somma = 0.0;
  for (std::size_t j = 1; j < s.SovraccarichiTR.size(); ++j) {
    const SurchargeTR& q = s.SovraccarichiTR[j];
    // Only loads ending strictly before xLimit count; one that reaches or crosses it is left out
    // entirely, not cut.
    if (!(q.X2 < xLimit)) continue;
    const double b = std::fabs(static_cast<double>(q.X2) - q.X);
    const double h = std::fabs(static_cast<double>(q.Y2) - yBase);
    const double W = b + 2.0 * tanAlfa * h;
    if (!(W > 0.0) || !(L > 0.0f)) continue;
    // With b = 2 and h = 3 the spread width is about 5.06. A base of 4 then takes 0.79 of q b,
    // while a base of 6 takes all of it because the ratio is capped at 1.
    somma += FattoreCombinazione(q) * q.Q * b * std::min(1.0, static_cast<double>(L) / W);
  }
  return static_cast<float>(somma);
}

// Needs element 1 in the friction and unit-weight lists, which are read without a check; that one
// soil serves all layers. tipoCalcolo 0 designs the lengths, and any other value verifies the
// given ones. An angoloImposto of 0 selects the calculated failure line.
void CalcolaSpinta(StatoMotoreTR& s, int16_t tipoCalcolo, int16_t angoloImposto) {
  const int n = std::max(0, static_cast<int>(s.ProfonditaRinforziTR.size()) - 1);
  const double phi1 = s.AttritoTerreniTR[1];
  const double gamma1 = s.PesoTerreniTR[1];
  const double tanPhi1 = std::tan(static_cast<double>(GradiInRadianti(phi1)));
  const auto z = [&](int i) {
    return static_cast<double>(ValoreStrato(s.ProfonditaRinforziTR, i));
  };

  // Seismic angle in degrees: kh = 0.1 and kv = 0.05 give atan(0.1 / 0.95), about 6.0. Without a
  // positive seismic factor it stays 0, which makes Kae equal to Ka.
  const float theta = s.FattoreSSX > 0.0f
                          ? static_cast<float>(std::atan(s.KhTR / (1.0 - s.KvTR)) * 180.0 / kPi)
                          : 0.0f;

  std::vector<double> dz(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) dz[i] = z(i) - z(i - 1);
  // The first layer takes the height of the second instead of its own depth: depths 0.3, 0.9 and
  // 1.5 give 0.6 for all three. A single layer keeps its depth measured from element 0.
  if (n >= 2) dz[1] = dz[2];

  // The failure line starts at the toe and rises at 45 + phi/2 or at the imposed angle.
  const double angolo = angoloImposto == 0 ? GradiInRadianti(phi1 / 2.0) + 0.7853981633974475
                                           : GradiInRadianti(angoloImposto);
  PointTR piede;
  if (s.ProfiloTR.size() >= 2) piede = s.ProfiloTR[1];
  PointTR cima;
  PuntoPolare(piede.X, piede.Y, angolo, 100.0f, cima.X, cima.Y);
  s.PuntiRotturaTR = {};
  s.PuntiRotturaTR[1] = piede;
  s.PuntiRotturaTR[2] = cima;

  std::vector<double> shq(n + 1, 0.0), svq(n + 1, 0.0);
  for (std::size_t j = 1; j < s.SovraccarichiTR.size(); ++j) {
    const SurchargeTR& q = s.SovraccarichiTR[j];
    // A load without a length along the wall is treated as 1 long, which also keeps the division
    // by Ly below valid.
    const double Ly = q.Ly > 0.0f ? q.Ly : 1.0;
    const double bq = static_cast<double>(q.X2) - q.X;
    const double P = Ly * bq * q.Q * FattoreCombinazione(q);
    const double d = q.X + q.Lx / 2.0;
    for (int i = 1; i <= n; ++i) {
      shq[i] += TensioneBoussinesq(static_cast<float>(P), 0.0f, static_cast<float>(d),
                                   static_cast<float>(z(i)), 0.3f);
      // The vertical load widens by z on each side: a width of 2 at depth 1 becomes 4, so 20 per
      // unit of wall presses 5.
      const double base = bq + 2.0 * z(i);
      if (base != 0.0) svq[i] += P / Ly / base;
    }
  }

  const float beta = s.InclinazioneTerrapienoTR;
  const float Ka = static_cast<float>(
      CoefficienteSpinta(ModoSpinta::Attiva, 0.0f, static_cast<float>(phi1), 0.0f, 0.0f, beta));
  const float Kae = static_cast<float>(
      CoefficienteSpinta(ModoSpinta::Attiva, theta, static_cast<float>(phi1), 0.0f, 0.0f, beta));

  // Clears results of an earlier run and sizes the lists for indexes 0 to n. Entries skipped
  // below, such as the resistances when the spacing is 0, therefore remain 0.
  for (auto* v :
       {&s.TiroRinforziTR, &s.LunghezzaNonEfficaceTR, &s.LunghezzaEfficaceTR, &s.LunghezzaTotaleTR,
        &s.PressioneOrizzontaleTR, &s.FsSfilamentoTR, &s.TensioneRinforziTR, &s.FsRotturaTR,
        &s.ResistenzaSfilamentoTR, &s.ResistenzaUltimaTR}) {
    v->assign(n + 1, 0.0f);
  }

  double g = 0.0;
  double A = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double Sh = ValoreStrato(s.InterasseRinforziTR, i);
    const double b = ValoreStrato(s.LarghezzaRinforziTR, i);
    const double L = ValoreStrato(s.LunghezzaRinforziTR, i);
    const double R = ValoreStrato(s.ResistenzaRinforziTR, i);
    const float tipo = ValoreStrato(s.TipoRinforziTR, i);
    // Sum of the surcharge, the static earth pressure and the seismic increment. The surcharge
    // already carries its combination factor, so only the two soil terms are multiplied here.
    const double sh =
        shq[i] + s.FattoreSTE * Ka * gamma1 * z(i) + s.FattoreSSX * gamma1 * z(i) * (Kae - Ka);
    double T = Sh * dz[i] * sh;
    // The Boussinesq part can be negative and outweigh the soil. A layer cannot push, so its pull
    // stops at 0 and its factors become -100 below.
    if (T < 0.0) T = 0.0;
    const double sv = gamma1 * z(i) + svq[i];
    // g is the friction per unit of anchored length and A the resisting section. Type 0 is a flat
    // strip with two faces of width b; type 1 is a round bar of diameter b, with its perimeter and
    // no pull-out coefficient; type 2 is a sheet taken per unit width, where A = 1 makes R the
    // strength itself.
    if (tipo == 0.0f) {
      g = 2.0 * b * sv * tanPhi1 * s.CoefficientePulloutTR;
      A = b * ValoreStrato(s.SpessoreRinforziTR, i);
    } else if (tipo == 1.0f) {
      g = kPi * b * sv * tanPhi1;
      A = b * b * kPi / 4.0;
    } else if (tipo == 2.0f) {
      g = 2.0 * sv * tanPhi1 * s.CoefficientePulloutTR;
      A = 1.0;
    }

    // The part in front of the failure line, from the line's abscissa at the layer's height: a
    // layer still shorter than that distance in design, or lying wholly in front of the line in
    // verification, must not count as anchored.
    double Lr = 0.0;
    if (i < static_cast<int>(s.PosizioneRinforziTR.size())) {
      const PointTR& pos = s.PosizioneRinforziTR[i];
      float xi = 0.0f, yi = 0.0f, t = -1.0f, u = -1.0f;
      // Crosses the failure line with a horizontal through the layer, given by a second point 1
      // further along at the same height. t starts outside 0 to 1, so Lr stays 0 unless a crossing
      // is returned.
      IntersezioneLinee(piede.X, piede.Y, cima.X, cima.Y, pos.X, pos.Y, pos.X + 1.0f, pos.Y, xi, yi,
                        t, u);
      if (t >= 0.0f && t <= 1.0f) {
        const double davanti = static_cast<double>(xi) - pos.X;
        // Verification limits the part in front to the real length: 5 in front of a layer of 4
        // gives Lr = 4 and nothing anchored. Design keeps the full 5. The inner max keeps the
        // clamp's upper bound from falling below its lower one.
        Lr = tipoCalcolo != 0 ? std::clamp(davanti, 0.0, std::max(L, 0.0)) : std::max(davanti, 0.0);
      }
    }
    double Le = 0.0;
    if (tipoCalcolo != 0) {
      Le = L - Lr;
    } else if (g > 0.0) {
      // Design chooses just the length that balances the pull: T = 12 and g = 8 give 1.5, so the
      // pull-out factor below comes out as 1 by construction.
      Le = T / g;
    }

    s.TiroRinforziTR[i] = static_cast<float>(T);
    s.PressioneOrizzontaleTR[i] = static_cast<float>(sh);
    s.LunghezzaNonEfficaceTR[i] = static_cast<float>(Lr);
    s.LunghezzaEfficaceTR[i] = static_cast<float>(Le);
    s.LunghezzaTotaleTR[i] = static_cast<float>(Lr + Le);
    if (Sh > 0.0) s.ResistenzaSfilamentoTR[i] = static_cast<float>(g / Sh);
    // Without pull there is nothing to divide by. The -100 is what the report prints as ">1" and
    // the charts plot as 1.
    s.FsSfilamentoTR[i] = T > 0.0 ? static_cast<float>(g * Le / T) : -100.0f;
    if (!(T > 0.0)) {
      s.TensioneRinforziTR[i] = -100.0f;
    } else if (A > 0.0 && tipo != 2.0f) {
      s.TensioneRinforziTR[i] = static_cast<float>(T / A);
    }
    if (Sh > 0.0) s.ResistenzaUltimaTR[i] = static_cast<float>(A * R / Sh);
    s.FsRotturaTR[i] = T > 0.0 ? static_cast<float>(A * R / T) : -100.0f;
  }
}

void SalvaRisultatiSpinta(Progetto& p, const StatoMotoreTR& s, const UnitaVisualizzazione& u,
                          int16_t t, int16_t c) {
  // An index outside the lists returns silently and leaves the project untouched.
  if (t < 1 || t > UBound(p.TerreRinforzate)) return;
  ReinforcedEarthTypology& tip = p.TerreRinforzate[static_cast<std::size_t>(t)];
  if (c < 1 || c > UBound(tip.Combinazioni)) return;
  CombinationTR& comb = tip.Combinazioni[static_cast<std::size_t>(c)];
  const auto inUnita = [](float valore, float fattore) {
    // A zero unit factor leaves the value unconverted instead of dividing by it.
    return fattore != 0.0f ? valore / fattore : valore;
  };

  // Must come first: it replaces the combination's whole layer list, so results written earlier
  // would be lost. The layer data come from the typology and the loop adds the results.
  comb.Rinforzi = tip.Rinforzi;
  for (int k = 1; k <= 2; ++k) {
    comb.LineaRottura[k].X = inUnita(s.PuntiRotturaTR[k].X, u.FattoreLunghezze);
    comb.LineaRottura[k].Y = inUnita(s.PuntiRotturaTR[k].Y, u.FattoreLunghezze);
  }
  const int n = static_cast<int>(comb.Rinforzi.size()) - 1;
  for (int i = 1; i <= n; ++i) {
    // The state numbers the layers in the opposite order to the record: with n = 4, record 1 takes
    // state 4 and record 4 takes state 1. The pairing holds only while both lists have the same
    // number of layers.
    const int k = n - i + 1;
    LayerTR& l = comb.Rinforzi[static_cast<std::size_t>(i)];
    l.Lr = inUnita(ValoreStrato(s.LunghezzaNonEfficaceTR, k), u.FattoreLunghezze);
    l.Le = inUnita(ValoreStrato(s.LunghezzaEfficaceTR, k), u.FattoreLunghezze);
    l.Lt = inUnita(ValoreStrato(s.LunghezzaTotaleTR, k), u.FattoreLunghezze);
    l.Pressione = inUnita(ValoreStrato(s.PressioneOrizzontaleTR, k), u.FattorePressioni);
    l.FsSfilamento = ValoreStrato(s.FsSfilamentoTR, k);
    l.Tensione = inUnita(ValoreStrato(s.TensioneRinforziTR, k), u.FattorePressioni);
    l.Spinta = inUnita(ValoreStrato(s.TiroRinforziTR, k), u.FattoreForze);
    l.FsRottura = ValoreStrato(s.FsRotturaTR, k);
    // Both resistances are stored without conversion; PuntiGraficoTR divides them by the force
    // factor when it draws them, so converting here would apply it twice.
    l.ResistenzaSfilamento = ValoreStrato(s.ResistenzaSfilamentoTR, k);
    l.ResistenzaUltima = ValoreStrato(s.ResistenzaUltimaTR, k);
  }
}

}  // namespace vardo
