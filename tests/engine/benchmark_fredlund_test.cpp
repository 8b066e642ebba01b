// Fredlund & Krahn (1977), case 1: a 2H:1V slope 40 high in a homogeneous dry soil,
// c' = 600, φ' = 20°, γ = 120, slip circle of centre (120, 90) and radius 80. The section is
// entered mirrored (x' = 200 − x) so that the ground rises with x, as the methods expect.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/metodi.h"
#include "fixture_fredlund.h"

namespace vardo {
namespace {

using fixture_fredlund::CerchioFredlundKrahn;

class FredlundKrahnCase1 : public ::testing::Test {
 protected:
  StatoLavoro s = CerchioFredlundKrahn();
  ParametriMetodo p;
  UsciteConci u;
};

void AtteseEntroUnPercento(const EsitoMetodo& e, double pubblicato) {
  ASSERT_TRUE(e.HaRisultato);
  EXPECT_NEAR(e.FS, pubblicato, 0.01 * pubblicato);
}

TEST_F(FredlundKrahnCase1, TheSlicerFindsTheCircleOnToeAndCrest) {
  EXPECT_NEAR(s.XLatiConci[0], 80 - std::sqrt(1500.0), 1e-3);
  EXPECT_NEAR(s.XLatiConci[50], 80 + std::sqrt(5500.0), 1e-3);
  EXPECT_LT(s.AlfaConci[1], 0);
  EXPECT_GT(s.AlfaConci[50], 0);
}

TEST_F(FredlundKrahnCase1, OrdinaryMethodOfSlices) {
  const EsitoMetodo e = MetodoFellenius(p, 0, 0, s, u);
  AtteseEntroUnPercento(e, 1.928);
  RecordProperty("FS", std::to_string(e.FS));
}

TEST_F(FredlundKrahnCase1, SimplifiedBishop) {
  const EsitoMetodo e = MetodoBishop(p, 0, 0, s, u);
  AtteseEntroUnPercento(e, 2.080);
  RecordProperty("FS", std::to_string(e.FS));
}

TEST_F(FredlundKrahnCase1, Spencer) {
  const EsitoMetodo e = MetodoSpencerMP(p, 0, 0, 0, s, u);
  AtteseEntroUnPercento(e, 2.073);
  // The two published λ (0.237, 0.254) come from different programs for the same constant
  // function; λ is set by where the force and moment curves cross, and ours lies near 0.254.
  EXPECT_NEAR(e.Lambda, 0.254, 0.01);
  EXPECT_EQ(u.LambdaInterconcio, e.Lambda);
  RecordProperty("FS", std::to_string(e.FS));
  RecordProperty("lambda", std::to_string(e.Lambda));
}

TEST_F(FredlundKrahnCase1, MorgensternPriceWithConstantFunction) {
  p.FunzioneInterconcioMP = 0;
  const EsitoMetodo e = MetodoSpencerMP(p, 0, 0, p.FunzioneInterconcioMP, s, u);
  AtteseEntroUnPercento(e, 2.076);
  EXPECT_NEAR(e.Lambda, 0.254, 0.01);
  RecordProperty("FS", std::to_string(e.FS));
  RecordProperty("lambda", std::to_string(e.Lambda));
}

TEST_F(FredlundKrahnCase1, HalfSineFunctionStaysCloseToSpencer) {
  p.FunzioneInterconcioMP = 1;
  const EsitoMetodo e = MetodoSpencerMP(p, 0, 0, 1, s, u);
  ASSERT_TRUE(e.HaRisultato);
  EXPECT_NEAR(e.FS, 2.073, 0.01 * 2.073);
  RecordProperty("FS", std::to_string(e.FS));
  RecordProperty("lambda", std::to_string(e.Lambda));
}

// The base forces of the interslice solution must hold the whole mass: interslice forces
// cancel between neighbours, so the base reactions alone balance the weights. A wrong sign
// of the interslice terms in N′ breaks this while F stays right.
TEST_F(FredlundKrahnCase1, SpencerBaseForcesBalanceTheSlidingMass) {
  const EsitoMetodo e = MetodoSpencerMP(p, 0, 0, 0, s, u);
  ASSERT_TRUE(e.HaRisultato);
  double orizzontale = 0, verticale = 0, peso = 0;
  for (int i = 1; i <= s.NumeroConci; ++i) {
    const double a = s.AlfaConci[i], N = u.ForzaNormaleBase[i], S = u.ForzaTangenzialeBase[i];
    orizzontale += S * std::cos(a) - N * std::sin(a);
    verticale += S * std::sin(a) + N * std::cos(a);
    peso += s.PesoConci[i];
  }
  EXPECT_NEAR(verticale / peso, 1.0, 1e-3);
  EXPECT_NEAR(orizzontale / peso, 0.0, 1e-3);
  EXPECT_NEAR(u.ForzaNormaleInterconcio[s.NumeroConci], 0.0, 1e-3 * peso / s.NumeroConci);
}

}  // namespace
}  // namespace vardo
