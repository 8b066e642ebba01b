/*
 * Finds how much the piles crossing the sliding mass hold back and adds it to the force of the
 * slices. ResistenzaPali walks the piles between the entry and exit points and, by their Metodo,
 * calls the Broms or Ito-Matsui formula on the soil above the base, or takes the shear strength of
 * the section where the pile cuts the surface. Slice sides, mid-slice heights and the two
 * intersections must already be in the working state.
 */
#include "engine/pali.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/geometria_motore.h"
#include "model/array_util.h"
#include "model/costanti.h"

namespace vardo {

namespace {

// The slice k (1..n) whose sides hold x: XLatiConci[k-1] <= x < XLatiConci[k]; 0 when none.
int ConcioDi(const StatoLavoro& s, float x) {
  // The second bound keeps side k readable. With the half-open test below, a pile on a side shared
  // by two slices counts once, in the right-hand one.
  const int n = std::min<int>(s.NumeroConci, static_cast<int>(s.XLatiConci.size()) - 1);
  for (int k = 1; k <= n; ++k) {
    if (s.XLatiConci[static_cast<std::size_t>(k - 1)] <= x &&
        x < s.XLatiConci[static_cast<std::size_t>(k)])
      return k;
  }
  return 0;
}

float Leggi(const std::vector<float>& v, int i) {
  return (i >= 0 && i < static_cast<int>(v.size())) ? v[static_cast<std::size_t>(i)] : 0.0f;
}

}  // namespace

// With phi above 0, cu is ignored. If My covers the largest moment the soil can raise, the soil
// alone governs (Corto); otherwise the lower of hm and hl does.
CapacitaBroms ResistenzaBroms(float D, float Le, float cu, float phi, float gamma, float My) {
  CapacitaBroms r;
  std::string& modo = r.Modo;
  const double d = D, le = Le, c = cu;
  const double g = gamma / 1000000.0;  // kg/m³ to kg/cm³
  const double my = std::fabs(static_cast<double>(My));
  double capacita = 0.0;
  if (phi > 0.0f) {
    const double sf = std::sin(phi * kPi / 180.0);
    const double kp = (1.0 + sf) / (1.0 - sf);
    const double hs = 1.5 * g * d * le * le * kp;
    // With phi 30, kp is 3; D 50, Le 500 and gamma 2000 give hs 112500 kg and a moment of 37.5
    // million kg·cm. If My is 10 million, hm is 20000 + 37500 = 57500, below hl at about 74000:
    // Medio, 57.5 t.
    if (2.0 / 3.0 * hs * le <= my) {
      capacita = hs;
      modo = "Corto";
    } else {
      const double hm = my / le + 0.5 * g * d * le * le * kp;
      const double hl =
          std::pow(3.676 * my / (g * std::pow(d, 4) * kp), 2.0 / 3.0) * g * d * d * d * kp;
      capacita = hm;
      modo = "Medio";
      if (hl < hm) {
        capacita = hl;
        modo = "Lungo";
      }
    }
  } else if (phi == 0.0f && cu > 0.0f) {
    double hs = 9.0 * c * d * (le - 1.5 * d);
    if (!(hs > 0.0)) hs = 0.0;
    // Equals hs before its clamp times (le/2 + 0.75 d). For an embedment under 1.5 d it is
    // negative, so the pile ends as Corto with force 0.
    const double mmax = (4.5 * le * le / (d * d) - 10.125) * d * d * d * c;
    if (mmax <= my) {
      capacita = hs;
      modo = "Corto";
    } else {
      const double d3 = d * d * d;
      const double hm =
          9.0 * c * d * d *
          (std::sqrt(4.5 + 4.0 * my / (9.0 * c * d3) + 2.0 * le * le / (d * d)) - le / d - 1.5);
      const double hl = c * d * d * (std::sqrt(182.25 + 36.0 * my / (c * d3)) - 13.5);
      capacita = hm;
      modo = "Medio";
      if (hl < hm) {
        capacita = hl;
        modo = "Lungo";
      }
    }
  }
  const double t = capacita / 1000.0;
  // An infinite or undefined result, as when sin φ reaches 1, becomes force 0, while Modo keeps
  // its text.
  r.Forza = std::isfinite(t) ? static_cast<float>(t) : 0.0f;
  return r;
}

float SpintaItoMatsui(float d, float gamma, float phi, float c, float s, float H) {
  const double D1 = s;
  double D2 = static_cast<double>(s) - d;
  if (D2 == 0.0) D2 = 0.1;
  const double fr = phi * kPi / 180.0;
  const double tf = std::tan(fr);
  // tan φ divides below; a gap below zero would go under a fractional power.
  if (tf == 0.0 || D2 < 0.0) return 0.0f;
  const double nf = std::pow(std::tan(kPi / 4.0 + fr / 2.0), 2);
  const double rn = std::sqrt(nf);
  // For phi 30, s 3 and d 1, nf and A are 3 and E is 0.5; the ratio 3/2 raised to A gives 3.375.
  const double A = rn * tf + nf - 1.0;
  const double E = (D1 - D2) / D2 * nf * tf * std::tan(kPi / 8.0 + fr / 4.0);
  const double I = (2.0 * tf + 2.0 * rn + 1.0 / rn) / (rn * tf + nf - 1.0);
  const double rapporto = std::pow(D1 / D2, A);
  const double eE = std::exp(E);
  const double h = H;
  const double P = rapporto * c * D1 * ((eE - 2.0 * rn * tf - 1.0) / (nf * tf) + I) * h -
                   c * h * (D1 * I - 2.0 * D2 / rn) +
                   (rapporto * D1 * eE - D2) * gamma * h * h / (2.0 * nf);
  // Checked before the cast, since a double beyond float's range has no defined conversion.
  if (!std::isfinite(P) || std::fabs(P) > FLT_MAX) return 0.0f;
  return static_cast<float>(P);
}

void ResistenzaPali(ModelloAnalisi& m, StatoLavoro& s) {
  const std::size_t pali = m.PaliModello.empty() ? 0 : m.PaliModello.size() - 1;
  s.RisultatiPaliSuperficie.assign(pali + 1, RecordPaloSuperficie{});
  const int n = s.NumeroConci;
  if (s.ForzaOpereConci.size() < static_cast<std::size_t>(n) + 1)
    s.ForzaOpereConci.resize(static_cast<std::size_t>(n) + 1, 0.0f);
  if (m.FattoreSicurezzaPali < 0.5f) m.FattoreSicurezzaPali = 1.0f;
  const float fs = m.FattoreSicurezzaPali;
  const float xEntrata = s.XIntersezioniProfilo[1], xUscita = s.XIntersezioniProfilo[2];
  const int lati = std::min<int>(
      n, static_cast<int>(std::min(s.XLatiConci.size(), s.YSuperficieLatiConci.size())) - 1);

  for (std::size_t p = 1; p <= pali; ++p) {
    RecordPaloModello& palo = m.PaliModello[p];
    if (!(xEntrata < palo.X && palo.X < xUscita)) continue;
    if (palo.Interasse == 0.0f) palo.Interasse = 1.0f;
    const float sp = palo.Interasse;
    const double th = kPi * palo.InclinazionePalo / 180.0;
    // The inclination is measured downwards from the horizontal: 90 puts the tip straight below
    // the head.
    const float xPunta = static_cast<float>(palo.X + palo.Lunghezza * std::cos(th));
    const float yPunta = static_cast<float>(palo.Y - palo.Lunghezza * std::sin(th));
    bool incrocio = false;
    float xc = 0;
    for (int j = 0; j < lati && !incrocio; ++j) {
      const auto J = static_cast<std::size_t>(j);
      float x = 0, y = 0, t, u;
      geometria_motore::IntersezioneLinee(palo.X, palo.Y, xPunta, yPunta, s.XLatiConci[J],
                                          s.YSuperficieLatiConci[J], s.XLatiConci[J + 1],
                                          s.YSuperficieLatiConci[J + 1], x, y, t, u);
      if (geometria_motore::SuSegmenti(t, u)) {
        incrocio = true;
        xc = x;
      }
    }
    if (palo.Metodo == 1 || palo.Metodo == 2) {
      const int k = ConcioDi(s, palo.X);
      if (k == 0) continue;
      const float yBase = Leggi(s.YBaseMezzeriaConci, k);
      // A tip above the base at mid-slice does not reach the sliding surface, so the pile adds
      // nothing.
      if (palo.Y - palo.Lunghezza > yBase) continue;
      const float H = Leggi(s.YProfiloMezzeriaConci, k) - yBase;
      const float le = palo.Lunghezza - H;
      float forza;
      if (palo.Metodo == 1) {
        // Converts m to cm, t/m² to kg/cm² (2 becomes 0.2), t/m³ to kg/m³ and kN·m to kg·cm.
        forza = ResistenzaBroms(palo.Diametro * 100.0f, le * 100.0f, palo.Coesione * 0.1f,
                                palo.AngoloAttrito, palo.PesoUnita * 1000.0f,
                                palo.MomentoPlastico * 101.97f * 100.0f)
                    .Forza;
      } else {
        forza = SpintaItoMatsui(palo.Diametro, palo.PesoUnita, palo.AngoloAttrito, palo.Coesione,
                                sp, H);
      }
      const float fp = forza / fs;
      // The table keeps the force of one pile, the slice the force per metre: 90 t with factor 1.5
      // and spacing 3 stores 60 and adds 20.
      s.RisultatiPaliSuperficie[p] = {fp, H};
      s.ForzaOpereConci[static_cast<std::size_t>(k)] += fp / sp;
    } else if (palo.Metodo == 0 && incrocio) {
      const int k = ConcioDi(s, xc);
      if (k == 0) continue;
      // Here the slice is the one where the pile cuts the surface; the safety factor does not
      // enter and the table row keeps its defaults.
      s.ForzaOpereConci[static_cast<std::size_t>(k)] += static_cast<float>(
          palo.ResistenzaTaglio * kPi * palo.Diametro * palo.Diametro / 4.0 / sp);
    }
  }
}

}  // namespace vardo
