#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/metodi.h"
#include "engine/modello_analisi.h"

namespace vardo {
namespace {

constexpr double kGradi = 3.14159265358979 / 180.0;

// A pile of the analysis model with the fields the method reads.
RecordPaloModello Palo(float x, float yTesta, float interasse, float lunghezza, float diametro) {
  RecordPaloModello p;
  p.X = x;
  p.Y = yTesta;
  p.Interasse = interasse;
  p.Lunghezza = lunghezza;
  p.Diametro = diametro;
  return p;
}

struct CasoTabella {
  const char* nome;
  double phiGradi, c, S, D;
  float atteso;
};

TEST(CoefficienteZengLiang, TableClassesAndBounds) {
  const CasoTabella casi[] = {
      {"no spacing", 25, 1, 0, 0.5, 0},
      {"first class, S/D 2, no cohesion", 5, 0, 1, 0.5, 100},
      {"S/D 3 on its bound, c' just below 6.9", 15, 0.69, 1.5, 0.5, 85.33f},
      {"S/D 3.5 takes the row 4", 15, 1, 1.75, 0.5, 63.69f},
      {"the low entry of the third class", 25, 0, 2, 0.5, 1.48f},
      {"c' above 27.6", 35, 3, 1, 0.5, 9.34f},
      {"negative cohesion takes the last column", 35, -0.1, 1, 0.5, 9.34f},
      {"45 degrees: row 4 of the last class whatever S/D", 45, 2, 1, 0.5, 16.43f},
  };
  for (const CasoTabella& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_FLOAT_EQ(
        CoefficienteZengLiang(static_cast<float>(c.phiGradi * kGradi), static_cast<float>(c.c),
                              static_cast<float>(c.S), static_cast<float>(c.D)),
        c.atteso);
  }
}

// A plane surface at 30° in three slices 2 wide, rising with x; the base line is y = x tan α.
StatoLavoro Piano(double c, double phiGradi, double u = 0) {
  StatoLavoro s;
  const int n = 3;
  s.Dimensiona(n, 1, 0, 0, 0);
  const double alfa = 30 * kGradi, b = 2;
  const double W[] = {0, 10, 20, 15};
  for (int i = 0; i <= n; ++i) s.XLatiConci[i] = static_cast<float>(i * b);
  for (int i = 1; i <= n + 1; ++i) s.AlfaConci[i] = static_cast<float>(alfa);
  for (int i = 1; i <= n; ++i) {
    const double xm = (i - 0.5) * b;
    s.XMezzeriaConci[i] = static_cast<float>(xm);
    s.YBaseMezzeriaConci[i] = static_cast<float>(xm * std::tan(alfa));
    s.YProfiloMezzeriaConci[i] = s.YBaseMezzeriaConci[i] + 2;
    s.LarghezzaConci[i] = static_cast<float>(b);
    s.LunghezzaBaseConci[i] = static_cast<float>(b / std::cos(alfa));
    s.PesoConci[i] = static_cast<float>(W[i]);
    s.CoesioneBaseConci[i] = static_cast<float>(c);
    s.AttritoBaseConci[i] = static_cast<float>(phiGradi * kGradi);
    s.PressioneNeutraConci[i] = static_cast<float>(u);
  }
  return s;
}

struct CasoPali {
  const char* nome;
  std::vector<RecordPaloModello> pali;
  float kh;
  double u;
  double g2;        // factor on the thrust slice 2 passes down
  bool forzaPalo1;  // pile 1 takes a force
};

// On a plane every transfer coefficient is 1, so P(1) = Σ gₖ (Dₖ − Rₖ / F) and the stop
// test P(1) < 0 falls where F = Σ gₖ Rₖ / Σ gₖ Dₖ, with Dₖ = W (sin α + kh cos α) and
// Rₖ = c L + (W cos α − kh W sin α − u L) tan φ. The thrust of slices 2 and 3 reaches
// slice 1 through the factor of slice 2's row.
TEST(MetodoZengLiang, PlaneWithARowOfPilesByHand) {
  const double eta = 50.98;  // φ 25°, S/D 4, c' 10
  const double gRiga = 0.25 + 0.75 * eta / 100;
  const CasoPali casi[] = {
      {"no piles", {}, 0, 0, 1, false},
      {"row in slice 2", {{}, Palo(3, 8, 2, 10, 0.5f)}, 0, 0, gRiga, true},
      {"row in slice 2 with kh and water", {{}, Palo(3, 8, 2, 10, 0.5f)}, 0.1f, 0.5, gRiga, true},
      {"row too short to reach the surface", {{}, Palo(3, 8, 2, 4, 0.5f)}, 0, 0, 1, false},
      {"row in the last slice", {{}, Palo(5, 8, 2, 10, 0.5f)}, 0, 0, 1, false},
      {"row with no diameter", {{}, Palo(3, 8, 2, 10, 0)}, 0, 0, 1, false},
  };
  for (const CasoPali& c : casi) {
    SCOPED_TRACE(c.nome);
    StatoLavoro s = Piano(1, 25, c.u);
    UsciteConci u;
    const EsitoMetodo e = MetodoZengLiang(c.pali, 0, c.kh, s, u);
    ASSERT_TRUE(e.HaRisultato);

    const double alfa = 30 * kGradi, t = std::tan(25 * kGradi), L = 2 / std::cos(alfa);
    double sommaR = 0, sommaD = 0, R3 = 0, D3 = 0;
    for (int k = 1; k <= 3; ++k) {
      const double W = s.PesoConci[k], g = k == 1 ? 1 : c.g2;
      const double D = W * (std::sin(alfa) + c.kh * std::cos(alfa));
      const double R = L + (W * std::cos(alfa) - c.kh * W * std::sin(alfa) - c.u * L) * t;
      sommaR += g * R;
      sommaD += g * D;
      if (k == 3) R3 = R, D3 = D;
    }
    const double Fstella = sommaR / sommaD;
    EXPECT_LT(e.FS, Fstella);
    EXPECT_GT(e.FS, Fstella - 0.0101);
    EXPECT_EQ(e.Causa, CausaNessunRisultato::Nessuna);

    ASSERT_EQ(u.ForzaNormaleInterconcio.size(), 5u);
    EXPECT_EQ(u.ForzaNormaleInterconcio[4], 0);
    EXPECT_NEAR(u.ForzaNormaleInterconcio[3], D3 - R3 / e.FS, 1e-4);
    EXPECT_LT(u.ForzaNormaleInterconcio[1], 0);
    ASSERT_EQ(s.RisultatiPaliSuperficie.size(), c.pali.empty() ? 1u : 2u);
    if (!c.pali.empty()) {
      const double atteso = c.forzaPalo1 ? (2 - 0.5) * (D3 - R3 / e.FS) * (1 - eta / 100) : 0.0;
      EXPECT_NEAR(s.RisultatiPaliSuperficie[1].Forza, atteso, 1e-4);
      EXPECT_EQ(s.RisultatiPaliSuperficie[1].Spessore, 0);
    }
  }
}

// A bend between two slices: the thrust of the upper slice passes with
// ψ = cos(α₂ − α₁) − tan φ sin(α₂ − α₁) / F.
TEST(MetodoZengLiang, ThrustCrossesABendWithTheTransferCoefficient) {
  StatoLavoro s;
  s.Dimensiona(2, 1, 0, 0, 0);
  const double a1 = 10 * kGradi, a2 = 40 * kGradi, t = std::tan(30 * kGradi);
  const double W1 = 20, W2 = 30, L1 = 2 / std::cos(a1), L2 = 2 / std::cos(a2), c = 1.5;
  s.XLatiConci = {0, 2, 4};
  s.AlfaConci[1] = static_cast<float>(a1);
  s.AlfaConci[2] = static_cast<float>(a2);
  s.LunghezzaBaseConci[1] = static_cast<float>(L1);
  s.LunghezzaBaseConci[2] = static_cast<float>(L2);
  s.PesoConci[1] = static_cast<float>(W1);
  s.PesoConci[2] = static_cast<float>(W2);
  for (int i = 1; i <= 2; ++i) {
    s.CoesioneBaseConci[i] = static_cast<float>(c);
    s.AttritoBaseConci[i] = static_cast<float>(30 * kGradi);
  }
  UsciteConci u;
  const EsitoMetodo e = MetodoZengLiang({}, 1, 0, s, u);
  ASSERT_TRUE(e.HaRisultato);
  const auto P1 = [&](double F) {
    const double P2 = W2 * std::sin(a2) - (c * L2 + W2 * std::cos(a2) * t) / F;
    const double psi = std::cos(a2 - a1) - t * std::sin(a2 - a1) / F;
    return W1 * std::sin(a1) - (c * L1 + W1 * std::cos(a1) * t) / F + psi * P2;
  };
  EXPECT_LT(P1(e.FS), 1.0);
  EXPECT_GE(P1(e.FS + 0.01), 1.0);
  EXPECT_NEAR(u.ForzaNormaleInterconcio[1], P1(e.FS), 1e-4);

  // Each slice balances along and across its base with the base forces stored: its weight, the
  // thrust of the slice above along that slice's base, the thrust it passes on along its own.
  const double F = e.FS, P2 = u.ForzaNormaleInterconcio[2], P1f = u.ForzaNormaleInterconcio[1];
  ASSERT_GE(u.ForzaNormaleBase.size(), 3u);
  EXPECT_NEAR(u.ForzaNormaleBase[2], W2 * std::cos(a2), 1e-3);
  EXPECT_NEAR(u.ForzaTangenzialeBase[2], W2 * std::sin(a2) - P2, 1e-3);
  EXPECT_NEAR(u.ForzaNormaleBase[1], W1 * std::cos(a1) + P2 * std::sin(a2 - a1), 1e-3);
  EXPECT_NEAR(u.ForzaTangenzialeBase[1], W1 * std::sin(a1) + P2 * std::cos(a2 - a1) - P1f, 1e-3);
  for (int k = 1; k <= 2; ++k)
    EXPECT_NEAR(u.ForzaTangenzialeBase[k], (c * (k == 1 ? L1 : L2) + u.ForzaNormaleBase[k] * t) / F,
                1e-3)
        << k;
}

// No trial factor above 0 meets the stop test: the scan used to run on into negative
// factors and report about −100.
TEST(MetodoZengLiang, NoTrialMeetingTheStopTestIsNoResult) {
  UsciteConci u;
  StatoLavoro senzaResistenza = Piano(0, 0);
  EsitoMetodo e = MetodoZengLiang({}, 0, 0, senzaResistenza, u);
  EXPECT_FALSE(e.HaRisultato);
  EXPECT_EQ(e.FS, kFsNessunRisultato);
  EXPECT_EQ(e.Causa, CausaNessunRisultato::NonConvergente);

  StatoLavoro s = Piano(1, 25);
  e = MetodoZengLiang({}, -1e9f, 0, s, u);  // a base force no thrust falls below
  EXPECT_FALSE(e.HaRisultato);
  EXPECT_EQ(e.FS, kFsNessunRisultato);

  StatoLavoro vuota;
  e = MetodoZengLiang({}, 0, 0, vuota, u);
  EXPECT_FALSE(e.HaRisultato);
  EXPECT_EQ(e.FS, kFsNessunRisultato);
}

}  // namespace
}  // namespace vardo
