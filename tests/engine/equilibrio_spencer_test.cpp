// Spencer and Morgenstern-Price must end on a solution of both equilibrium equations, also
// where the force factor of the first pass happens to lie near the starting value 1.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/metodi.h"
#include "fixture_fredlund.h"

namespace vardo {
namespace {

using fixture_fredlund::AffettaPendioOmogeneo;

constexpr double kPhi = 15 * 3.14159265358979 / 180;

StatoLavoro CerchioConCoesione(double c) {
  return AffettaPendioOmogeneo({{0, 20}, {60, 20}, {140, 60}, {260, 60}}, 80, 90, 80, 50, 120, c,
                               kPhi);
}

// Global equilibrium of the sliding mass from the method's own base forces: the horizontal and
// vertical sums against the weight, and the moment about the centre against weight × radius.
struct Residui {
  double Orizzontale = 0, Verticale = 0, Momento = 0;
};

Residui ResiduiGlobali(const StatoLavoro& s, const UsciteConci& u) {
  double fx = 0, fy = 0, m = 0, peso = 0;
  const double xc = s.XcCorrente, yc = s.YcCorrente;
  for (int i = 1; i <= s.NumeroConci; ++i) {
    const double a = s.AlfaConci[i], N = u.ForzaNormaleBase[i], S = u.ForzaTangenzialeBase[i];
    const double bx = S * std::cos(a) - N * std::sin(a), by = S * std::sin(a) + N * std::cos(a);
    const double W = s.PesoConci[i];
    const double px = s.XMezzeriaConci[i], py = s.YBaseMezzeriaConci[i];
    fx += bx;
    fy += by - W;
    m += (px - xc) * by - (py - yc) * bx - (px - xc) * W;
    peso += W;
  }
  return {std::fabs(fx) / peso, std::fabs(fy) / peso, std::fabs(m) / (peso * s.RcCorrente)};
}

// A table of cohesions through the one where the force factor of λ = 0 is 1: the factor
// moves smoothly with the cohesion, and every answer balances forces and moments.
TEST(SpencerEquilibrium, FactorsNearOneFollowTheCohesionAndBalanceTheMass) {
  for (int funzione : {0, 1}) {
    std::vector<double> fattori;
    for (double c = 150; c <= 230; c += 0.5) {
      StatoLavoro s = CerchioConCoesione(c);
      ParametriMetodo p;
      p.FunzioneInterconcioMP = static_cast<int16_t>(funzione);
      UsciteConci u;
      const EsitoMetodo e = MetodoSpencerMP(p, 0, 0, funzione, s, u);
      ASSERT_TRUE(e.HaRisultato) << "c " << c << " function " << funzione;
      const Residui r = ResiduiGlobali(s, u);
      EXPECT_LT(r.Orizzontale, 1e-3) << "c " << c;
      EXPECT_LT(r.Verticale, 1e-3) << "c " << c;
      EXPECT_LT(r.Momento, 1e-3) << "c " << c;
      fattori.push_back(e.FS);
    }
    // Cohesions 0.5 apart move the factor by about 0.1 %. Near c = 189 the force factor
    // of λ = 0 is 1, the starting F: the fault stopped there after one pass with about 1.00
    // against 1.12 on either side.
    for (std::size_t k = 1; k < fattori.size(); ++k) {
      EXPECT_GT(fattori[k], fattori[k - 1]) << k;
      EXPECT_LT(fattori[k] - fattori[k - 1], 0.01 * fattori[k - 1]) << k;
    }
  }
}

}  // namespace
}  // namespace vardo
