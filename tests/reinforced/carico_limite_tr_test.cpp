#include "reinforced/carico_limite_tr.h"

#include <cmath>

#include <gtest/gtest.h>

namespace vardo {
namespace {

constexpr double kPi = 3.14159265358979;

DatiCaricoLimiteTR Dati(float phi, float B, float L, float H = 0.0f, float V = 100.0f,
                        float c = 0.0f) {
  DatiCaricoLimiteTR d{};
  d[1] = phi;
  d[2] = 1.8f;
  d[3] = c;
  d[4] = 1.0f;
  d[5] = 1.7f;
  d[6] = B;
  d[7] = L;
  d[10] = H;
  d[11] = V;
  return d;
}

// Factors against the tables printed in Bowles, Foundation Analysis and Design (Terzaghi's
// factors with his Kp-gamma) and in Das, Principles of Foundation Engineering (Vesic's factors).
TEST(BearingCapacityFactors, PublishedTables) {
  struct Caso {
    float phi;
    double nc, nq, ng;     // Terzaghi, to one decimal
    double vnc, vnq, vng;  // Vesic, to two decimals
  };
  const Caso casi[] = {
      {20, 17.7, 7.4, 5.0, 14.83, 6.40, 5.39},
      {30, 37.2, 22.5, 19.7, 30.14, 18.40, 22.40},
      {40, 95.7, 81.3, 100.4, 75.31, 64.20, 109.41},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.phi);
    auto d = Dati(k.phi, 2.0f, 0.0f);
    float q = 0.0f;
    FattoriCaricoLimite f;
    CaricoLimiteTerzaghi(d, q, 0, 0.0f, 0.0f, f);
    EXPECT_NEAR(f.Nc, k.nc, 0.051);
    EXPECT_NEAR(f.Nq, k.nq, 0.051);
    EXPECT_NEAR(f.NGamma, k.ng, 0.051);
    CaricoLimiteHansenVesic(d, q, 0, 0.0f, 0.0f, f);
    EXPECT_NEAR(f.Nc, k.vnc, 0.006);
    EXPECT_NEAR(f.Nq, k.vnq, 0.006);
    EXPECT_NEAR(f.NGamma, k.vng, 0.006);
  }
}

TEST(BearingCapacityFactors, KpGammaInsideAndOutsideTheTable) {
  EXPECT_DOUBLE_EQ(KpGammaTerzaghi(30), 52);
  EXPECT_DOUBLE_EQ(KpGammaTerzaghi(32.5), 67);
  EXPECT_DOUBLE_EQ(KpGammaTerzaghi(0), 10.8);
  EXPECT_DOUBLE_EQ(KpGammaTerzaghi(50), 800);
  EXPECT_DOUBLE_EQ(KpGammaTerzaghi(55), 0);
  EXPECT_DOUBLE_EQ(KpGammaTerzaghi(-1), 0);
  // Above 50 degrees the table gives nothing, so N-gamma is -tan(phi)/2.
  auto d = Dati(55, 2.0f, 0.0f);
  float q = 0.0f;
  FattoriCaricoLimite f;
  CaricoLimiteTerzaghi(d, q, 0, 0.0f, 0.0f, f);
  EXPECT_NEAR(f.NGamma, -std::tan(55 * kPi / 180) / 2, 1e-5);
}

TEST(CaricoLimiteTerzaghi, TermsAndLoadForWater) {
  auto d = Dati(30, 4.0f, 0.0f, 0.0f, 100.0f, 1.0f);
  float q = 0.0f;
  FattoriCaricoLimite f;
  CaricoLimiteTerzaghi(d, q, 0, 0.0f, 0.0f, f);
  const double nq = 22.456, nc = 37.162, ng = 19.726;
  EXPECT_NEAR(d[15], 1.0 * 1.7 * nq, 0.01);
  EXPECT_NEAR(d[16], 1.0 * nc, 0.01);
  EXPECT_NEAR(d[17], ng * 1.8 * 4.0 / 2.0, 0.01);
  EXPECT_FLOAT_EQ(d[18], 0.0f);
  EXPECT_NEAR(q, 4.0 * (d[15] + d[16] + d[17]), 1e-3);
  EXPECT_FLOAT_EQ(d[13], 4.0f);

  // Water at the base: buoyant weights and the water term D x 1.
  d = Dati(30, 4.0f, 0.0f, 0.0f, 100.0f, 1.0f);
  d[12] = 1.0f;
  CaricoLimiteTerzaghi(d, q, 0, 0.0f, 0.0f, f);
  EXPECT_NEAR(d[15], 0.7 * nq, 0.01);
  EXPECT_NEAR(d[17], ng * 0.8 * 2.0, 0.01);
  EXPECT_FLOAT_EQ(d[18], 1.0f);
  EXPECT_NEAR(q, 4.0 * (d[15] + d[16] + d[17] + d[18]), 1e-3);

  // An unknown water flag gives no capacity.
  d[12] = 2.0f;
  CaricoLimiteTerzaghi(d, q, 0, 0.0f, 0.0f, f);
  EXPECT_FLOAT_EQ(q, 0.0f);
}

TEST(CaricoLimiteTerzaghi, ZeroFrictionAndEccentricityIgnored) {
  auto d = Dati(0, 3.0f, 0.0f, 30.0f, 100.0f, 2.0f);
  d[8] = 0.5f;
  float q = 0.0f;
  FattoriCaricoLimite f;
  CaricoLimiteTerzaghi(d, q, 0, 0.0f, 0.0f, f);
  EXPECT_FLOAT_EQ(f.Nq, 1.0f);
  EXPECT_FLOAT_EQ(f.Nc, 5.7f);
  EXPECT_FLOAT_EQ(f.NGamma, 0.0f);
  EXPECT_FLOAT_EQ(f.BPrimo, 3.0f);
  EXPECT_FLOAT_EQ(f.iq, 1.0f);
  EXPECT_NEAR(q, 3.0 * (1.7 + 2.0 * 5.7), 1e-4);
}

TEST(CaricoLimiteHansenVesic, ShapeAndInclination) {
  const double t = std::tan(30 * kPi / 180);
  float q = 0.0f;
  FattoriCaricoLimite f;

  // Square footing, centred vertical load.
  auto d = Dati(30, 2.0f, 2.0f);
  CaricoLimiteHansenVesic(d, q, 0, 0.0f, 0.0f, f);
  EXPECT_NEAR(f.sGamma, 0.6, 1e-6);
  EXPECT_NEAR(f.sq, 1 + t, 1e-6);
  EXPECT_NEAR(f.sc, 1 + f.Nq / f.Nc, 1e-5);
  EXPECT_FLOAT_EQ(f.iq, 1.0f);

  // Strip: no shape factors, exponent 2; eccentricity reduces the width without a clamp.
  d = Dati(30, 2.0f, 0.0f, 20.0f, 100.0f);
  d[8] = 1.5f;
  CaricoLimiteHansenVesic(d, q, 0, 0.0f, 0.0f, f);
  EXPECT_FLOAT_EQ(f.sq, 1.0f);
  EXPECT_FLOAT_EQ(f.sc, 1.0f);
  EXPECT_FLOAT_EQ(f.sGamma, 1.0f);
  EXPECT_FLOAT_EQ(f.BPrimo, -1.0f);
  EXPECT_FLOAT_EQ(d[13], -1.0f);
  EXPECT_NEAR(f.iq, 0.8 * 0.8, 1e-6);
  EXPECT_NEAR(f.iGamma, std::pow(0.8, 3), 1e-6);
  EXPECT_NEAR(f.ic, 0.64 - 0.36 / (f.Nc * t), 1e-6);

  // Finite footing with eccentricity: exponent mB = (2 + B'/L')/(1 + B'/L').
  d = Dati(30, 3.0f, 6.0f, 20.0f, 100.0f);
  d[8] = 0.5f;
  CaricoLimiteHansenVesic(d, q, 0, 0.0f, 0.0f, f);
  EXPECT_FLOAT_EQ(f.BPrimo, 2.0f);
  EXPECT_FLOAT_EQ(d[14], 6.0f);
  const double m = (2 + 2.0 / 6) / (1 + 2.0 / 6);
  EXPECT_NEAR(f.iq, std::pow(0.8, m), 1e-6);
  EXPECT_NEAR(f.iGamma, std::pow(0.8, m + 1), 1e-6);
  EXPECT_NEAR(q, 2.0 * (d[15] + d[16] + d[17] + d[18]), 1e-3);
}

// A horizontal load beyond the resisting term leaves the q and gamma terms at the floor, whatever
// the footing's length; full capacity there would be unsafe.
TEST(CaricoLimiteHansenVesic, AHorizontalLoadBeyondTheStrengthGivesTheMinimum) {
  for (float L : {0.0f, 5.0f}) {
    SCOPED_TRACE(L);
    auto d = Dati(30, 2.0f, L, 150.0f, 100.0f);
    float q = 0.0f;
    FattoriCaricoLimite f;
    CaricoLimiteHansenVesic(d, q, 0, 0.0f, 0.0f, f);
    EXPECT_FLOAT_EQ(f.iq, 0.2f);
    EXPECT_FLOAT_EQ(f.iGamma, 0.2f);
    // The cohesion factor stops at 0 rather than turning the cohesion term into a deduction.
    EXPECT_FLOAT_EQ(f.ic, 0.0f);
  }
  // With phi 0 the same holds: H far past c B' leaves ic at 0.
  auto d = Dati(0, 2.0f, 0.0f, 300.0f, 100.0f, 5.0f);
  float q = 0.0f;
  FattoriCaricoLimite f;
  CaricoLimiteHansenVesic(d, q, 0, 0.0f, 0.0f, f);
  EXPECT_FLOAT_EQ(f.ic, 0.0f);
  EXPECT_GE(d[16], 0.0f);
}

TEST(CaricoLimiteHansenVesic, ZeroFrictionAndZeroVerticalLoad) {
  auto d = Dati(0, 2.0f, 0.0f, 3.0f, 100.0f, 5.0f);
  float q = 0.0f;
  FattoriCaricoLimite f;
  CaricoLimiteHansenVesic(d, q, 0, 0.0f, 0.0f, f);
  EXPECT_FLOAT_EQ(f.Nq, 1.0f);
  EXPECT_NEAR(f.Nc, 2 + kPi, 1e-6);
  EXPECT_FLOAT_EQ(f.NGamma, 0.0f);
  EXPECT_FLOAT_EQ(f.iq, 1.0f);
  EXPECT_FLOAT_EQ(f.iGamma, 1.0f);
  EXPECT_NEAR(f.ic, 1 - 2 * 3.0 / ((2 + kPi) * 5.0 * 2.0), 1e-6);

  // No vertical load: nothing computed, the written items keep what the caller put there.
  d = Dati(30, 2.0f, 0.0f, 0.0f, 0.0f);
  d[15] = 7.0f;
  f.zGamma = 0.5f;
  q = 9.0f;
  CaricoLimiteHansenVesic(d, q, 0, 0.0f, 0.0f, f);
  EXPECT_FLOAT_EQ(q, 0.0f);
  EXPECT_FLOAT_EQ(f.Nq, 0.0f);
  EXPECT_FLOAT_EQ(f.zGamma, 0.5f);
  EXPECT_FLOAT_EQ(d[15], 7.0f);
}

TEST(FattoreInerziale, FormulaAndLimit) {
  // Computed at run time, as the routine computes it, so that kh can equal tan(phi) exactly.
  volatile float phiLetto = static_cast<float>(30 * kPi / 180);
  const float phi = phiLetto;
  const float t = std::tan(phi);
  float z = -1.0f;
  FattoreInerziale(0.1f, 0.0f, phi, z);
  EXPECT_NEAR(z, std::pow(1 - 0.1 / t, 0.45), 1e-6);
  FattoreInerziale(0.1f, 0.2f, phi, z);
  EXPECT_NEAR(z, std::pow(1 - 0.1 / t, 0.45) * std::pow(1 - 0.14, 5), 1e-6);
  // At and beyond tan(phi) the gamma term vanishes instead of returning in full.
  FattoreInerziale(t, 0.2f, phi, z);
  EXPECT_FLOAT_EQ(z, 0.0f);
  FattoreInerziale(0.9f, 0.2f, phi, z);
  EXPECT_FLOAT_EQ(z, 0.0f);
  // phi 0: only the inertial part.
  FattoreInerziale(0.9f, 0.2f, 0.0f, z);
  EXPECT_NEAR(z, std::pow(1 - 0.14, 5), 1e-6);

  // Only with the inertial flag -1 and khi > 0.
  auto d = Dati(30, 2.0f, 0.0f);
  float q = 0.0f;
  FattoriCaricoLimite f;
  CaricoLimiteTerzaghi(d, q, 0, 0.1f, 0.2f, f);
  EXPECT_FLOAT_EQ(f.zGamma, 1.0f);
  CaricoLimiteTerzaghi(d, q, -1, 0.9f, 0.2f, f);
  EXPECT_FLOAT_EQ(f.zGamma, 0.0f);
  EXPECT_FLOAT_EQ(d[17], 0.0f);
  CaricoLimiteHansenVesic(d, q, -1, 0.1f, 0.2f, f);
  EXPECT_NEAR(f.zGamma, std::pow(1 - 0.1 / t, 0.45) * std::pow(1 - 0.14, 5), 1e-5);
}

TEST(DiagrammaPressioniFondazione, MiddleThird) {
  PressioniFondazione p;
  // Resultant at the centre: uniform.
  DiagrammaPressioniFondazione(60.0f, 60.0f * 3.0f, 1.0f, 7.0f, p);
  EXPECT_FLOAT_EQ(p[1][1], 4.0f);
  EXPECT_FLOAT_EQ(p[2][1], 6.0f);
  EXPECT_FLOAT_EQ(p[1][2], 10.0f);
  EXPECT_FLOAT_EQ(p[1][3], 10.0f);
  EXPECT_FLOAT_EQ(p[2][2], 1.0f);
  EXPECT_FLOAT_EQ(p[2][3], 7.0f);

  // |e| = B/6 towards the toe: the triangle, base 3d from the toe.
  DiagrammaPressioniFondazione(60.0f, 60.0f * 2.0f, 1.0f, 7.0f, p);
  EXPECT_FLOAT_EQ(p[1][2], 20.0f);
  EXPECT_FLOAT_EQ(p[2][2], 1.0f);
  EXPECT_FLOAT_EQ(p[1][3], 0.0f);
  EXPECT_FLOAT_EQ(p[2][3], 7.0f);
  // Towards the heel, beyond the middle third.
  DiagrammaPressioniFondazione(60.0f, 60.0f * 5.0f, 1.0f, 7.0f, p);
  EXPECT_FLOAT_EQ(p[1][3], 40.0f);
  EXPECT_FLOAT_EQ(p[2][3], 7.0f);
  EXPECT_FLOAT_EQ(p[1][2], 0.0f);
  EXPECT_FLOAT_EQ(p[2][2], 4.0f);

  // Trapezoid on each side.
  DiagrammaPressioniFondazione(60.0f, 60.0f * 2.5f, 1.0f, 7.0f, p);
  EXPECT_FLOAT_EQ(p[1][2], 15.0f);
  EXPECT_FLOAT_EQ(p[1][3], 5.0f);
  DiagrammaPressioniFondazione(60.0f, 60.0f * 3.5f, 1.0f, 7.0f, p);
  EXPECT_FLOAT_EQ(p[1][2], 5.0f);
  EXPECT_FLOAT_EQ(p[1][3], 15.0f);
  EXPECT_FLOAT_EQ(p[2][2], 1.0f);
  EXPECT_FLOAT_EQ(p[2][3], 7.0f);

  // No width, or the resultant at the heel: no pressures rather than a division by zero.
  DiagrammaPressioniFondazione(60.0f, 60.0f, 1.0f, 1.0f, p);
  EXPECT_FLOAT_EQ(p[1][2], 0.0f);
  EXPECT_FLOAT_EQ(p[1][3], 0.0f);
  DiagrammaPressioniFondazione(60.0f, 60.0f * 6.0f, 1.0f, 7.0f, p);
  EXPECT_FLOAT_EQ(p[1][2], 0.0f);
  EXPECT_FLOAT_EQ(p[1][3], 0.0f);
  EXPECT_TRUE(std::isfinite(p[2][2]));
}

}  // namespace
}  // namespace vardo
