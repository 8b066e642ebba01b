#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/metodi.h"
#include "engine/modello_analisi.h"
#include "fixture_fredlund.h"

namespace vardo {
namespace {

using fixture_fredlund::CerchioFredlundKrahn;

constexpr double kGradi = 3.14159265358979 / 180.0;
constexpr double kSpencerFredlund = 2.0708;  // our slicer, 50 slices

void AtteseNessunRisultato(const EsitoMetodo& e) {
  EXPECT_FALSE(e.HaRisultato);
  EXPECT_EQ(e.FS, kFsNessunRisultato);  // exactly 20, whatever γR
}

// The benchmark circle with the layer strengths Sarma puts on the slice sides.
ParametriMetodo ParametriFredlund() {
  ParametriMetodo p;
  p.NumeroStrati = 1;
  p.CoesioneStrati = {0, 600, 0};
  p.AttritoStrati = {0, static_cast<float>(20 * kGradi), 0};
  return p;
}

// One slice 2 high between x = 0 and x = b.
StatoLavoro ConcioSingolo(double W, double alfaGradi, double b, double c, double phiGradi,
                          double u = 0) {
  StatoLavoro s;
  s.Dimensiona(1, 1, 0, 0, 0);
  const double alfa = alfaGradi * kGradi;
  s.XLatiConci[0] = 0;
  s.XLatiConci[1] = static_cast<float>(b);
  s.LarghezzaConci[1] = static_cast<float>(b);
  s.XMezzeriaConci[1] = static_cast<float>(b / 2);
  s.YBaseMezzeriaConci[1] = 0;
  s.YProfiloMezzeriaConci[1] = 2;
  s.AlfaConci[1] = static_cast<float>(alfa);
  s.LunghezzaBaseConci[1] = static_cast<float>(b / std::cos(alfa));
  s.PesoConci[1] = static_cast<float>(W);
  s.CoesioneBaseConci[1] = static_cast<float>(c);
  s.AttritoBaseConci[1] = static_cast<float>(phiGradi * kGradi);
  s.PressioneNeutraConci[1] = static_cast<float>(u);
  s.StratoBaseConci[1] = 1;
  return s;
}

// ---- Bell ----------------------------------------------------------------------------

TEST(MetodoBell, FredlundKrahnCircleIsCloseToSpencer) {
  StatoLavoro s = CerchioFredlundKrahn();
  ParametriMetodo p;
  UsciteConci u;
  const EsitoMetodo e = MetodoBell(p, 0, 0, s, u);
  ASSERT_TRUE(e.HaRisultato);
  EXPECT_NEAR(e.FS, kSpencerFredlund, 0.03 * kSpencerFredlund);
  EXPECT_LE(e.Passate, 10);
  RecordProperty("FS", std::to_string(e.FS));

  p.CoefficienteResistenzaAnalisi = 1.25f;
  StatoLavoro s2 = CerchioFredlundKrahn();
  const EsitoMetodo ridotto = MetodoBell(p, 0, 0, s2, u);
  ASSERT_TRUE(ridotto.HaRisultato);
  EXPECT_NEAR(ridotto.FS, e.FS / 1.25, 1e-5);
}

// C1 and C2 come from Cramer's rule: with them the base forces must hold the whole mass in
// both directions (dry, unfactored, so N′ is the total normal force; the equations carry
// the cohesion over the base length).
TEST(MetodoBell, BaseForcesOfTheSolutionBalanceTheSlidingMass) {
  StatoLavoro s = CerchioFredlundKrahn();
  ParametriMetodo p;
  UsciteConci u;
  const EsitoMetodo e = MetodoBell(p, 0, 0, s, u);
  ASSERT_TRUE(e.HaRisultato);
  double orizzontale = 0, verticale = 0, peso = 0;
  for (int i = 1; i <= s.NumeroConci; ++i) {
    const double a = s.AlfaConci[i], N = u.ForzaNormaleBase[i];
    const double S = (s.CoesioneBaseConci[i] * s.LunghezzaBaseConci[i] +
                      N * std::tan(static_cast<double>(s.AttritoBaseConci[i]))) /
                     e.FS;
    orizzontale += S * std::cos(a) - N * std::sin(a);
    verticale += S * std::sin(a) + N * std::cos(a);
    peso += s.PesoConci[i];
    EXPECT_EQ(u.ForzaNormaleInterconcio[i], 0);
    EXPECT_EQ(u.ForzaTaglioInterconcio[i], 0);
    EXPECT_NEAR(u.ForzaTangenzialeBase[i],
                (s.CoesioneBaseConci[i] * s.LarghezzaConci[i] +
                 N * std::tan(static_cast<double>(s.AttritoBaseConci[i]))) /
                    e.FS,
                1e-3);
  }
  EXPECT_NEAR(verticale / peso, 1.0, 2e-3);
  EXPECT_NEAR(orizzontale / peso, 0.0, 2e-3);
}

// A horizontal load and the seismic force kh·W′ act in the same sense; applied at the same
// height they must give the same factor. The moment row used to take the loads' moment with
// the opposite sign to kh's.
TEST(MetodoBell, HorizontalLoadTurnsTheMassLikeTheSeismicForceAtTheSameHeight) {
  StatoLavoro sisma = CerchioFredlundKrahn();
  // Heights of zero put kh·W′ (mid-height) and the loads (ground profile) on one line.
  for (int i = 1; i <= sisma.NumeroConci; ++i)
    sisma.YProfiloMezzeriaConci[i] = sisma.YBaseMezzeriaConci[i];
  StatoLavoro carichi = sisma;
  for (int i = 1; i <= carichi.NumeroConci; ++i)
    carichi.CarichiConcentratiConci[i] = 0.1f * carichi.PesoConci[i];
  ParametriMetodo p;
  UsciteConci u;
  const EsitoMetodo conSisma = MetodoBell(p, 0.1f, 0, sisma, u);
  const EsitoMetodo conCarichi = MetodoBell(p, 0, 0, carichi, u);
  ASSERT_TRUE(conSisma.HaRisultato && conCarichi.HaRisultato);
  EXPECT_LT(conSisma.FS, 1.9f);
  EXPECT_NEAR(conCarichi.FS, conSisma.FS, 1e-3);
}

struct CasoTirante {
  const char* nome;
  int16_t tipo;
};

// A horizontal anchor at the ground profile is a load pulling back at the same height; an
// anchor along the base adds its force to the slice's cohesive resistance c·b.
TEST(MetodoBell, AnchorsActLikeTheirEquivalentForces) {
  const CasoTirante casi[] = {{"horizontal", 11}, {"along the base", 12}, {"along the base", 10}};
  const int i = 30;
  const float A = 20000;
  for (const CasoTirante& c : casi) {
    SCOPED_TRACE(c.nome);
    StatoLavoro s = CerchioFredlundKrahn();
    s.DimensionaTiranti(2);
    s.ComponenteOrizzontaleTiranti[2] = A;
    s.TipoTiranteConcio[i] = c.tipo;
    s.TiranteConcio[i] = 2;
    ParametriMetodo p;
    p.QuoteTirantiModello = {0, 0, s.YProfiloMezzeriaConci[i]};
    UsciteConci u;
    const EsitoMetodo conTirante = MetodoBell(p, 0, 0, s, u);

    StatoLavoro equivalente = CerchioFredlundKrahn();
    if (c.tipo == 11)
      equivalente.CarichiConcentratiConci[i] = -A;
    else
      equivalente.CoesioneBaseConci[i] += A / equivalente.LarghezzaConci[i];
    const EsitoMetodo atteso = MetodoBell(ParametriMetodo{}, 0, 0, equivalente, u);
    ASSERT_TRUE(conTirante.HaRisultato && atteso.HaRisultato);
    EXPECT_GT(conTirante.FS, 2.1f);  // 2.06 without it
    EXPECT_NEAR(conTirante.FS, atteso.FS, 1e-3);
  }
}

// A weightless mass gives C3 = 0 at every trial: the secant step would divide by zero.
// Degenerate spans have no shape function.
TEST(MetodoBell, SurfacesWithoutAnAnswerAreNoResult) {
  ParametriMetodo p;
  p.CoefficienteResistenzaAnalisi = 1.1f;
  UsciteConci u;
  StatoLavoro senzaPeso = CerchioFredlundKrahn();
  for (int i = 1; i <= senzaPeso.NumeroConci; ++i) senzaPeso.PesoConci[i] = 0;
  AtteseNessunRisultato(MetodoBell(p, 0, 0, senzaPeso, u));

  StatoLavoro senzaCampata = CerchioFredlundKrahn();
  senzaCampata.XLatiConci[senzaCampata.NumeroConci] = senzaCampata.XLatiConci[0];
  AtteseNessunRisultato(MetodoBell(p, 0, 0, senzaCampata, u));

  StatoLavoro vuota;
  AtteseNessunRisultato(MetodoBell(p, 0, 0, vuota, u));

  StatoLavoro senzaResistenza = CerchioFredlundKrahn();
  for (int i = 1; i <= senzaResistenza.NumeroConci; ++i) {
    senzaResistenza.CoesioneBaseConci[i] = 0;
    senzaResistenza.AttritoBaseConci[i] = 0;
  }
  AtteseNessunRisultato(MetodoBell(p, 0, 0, senzaResistenza, u));
}

struct CasoPressioneBell {
  const char* nome;
  int16_t drenaggio, svaso;
  uint8_t sommerso;
  bool pressioneInGioco;
  bool sottrattaNeiRisultati;
};

// Where the pore force enters the equilibrium, and where the slice results subtract it; a
// submerged base carries its pore pressure like any other.
TEST(MetodoBell, PoreForceFollowsDrainageAndDrawdownRules) {
  const CasoPressioneBell casi[] = {
      {"drained", 0, 0, 0, true, true},
      {"undrained", 1, 0, 0, false, true},
      {"submerged, drawdown off", 0, 0, 1, true, false},
      {"submerged, drawdown on", 0, -1, 1, true, false},
  };
  for (const CasoPressioneBell& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriMetodo p;
    p.CondizioneDrenaggio = c.drenaggio;
    p.SvasoRapido = c.svaso;
    UsciteConci uSecco, u;
    StatoLavoro asciutto = CerchioFredlundKrahn();
    const EsitoMetodo secco = MetodoBell(p, 0, 0, asciutto, uSecco);
    StatoLavoro s = CerchioFredlundKrahn();
    for (int i = 1; i <= s.NumeroConci; ++i) {
      s.PressioneNeutraConci[i] = 0.2f * s.PesoConci[i] / s.LarghezzaConci[i];
      s.ConciSommersi[i] = c.sommerso;
    }
    const EsitoMetodo e = MetodoBell(p, 0, 0, s, u);
    ASSERT_TRUE(secco.HaRisultato && e.HaRisultato);
    const int i = 25;
    const double U = 0.2 * s.PesoConci[i];
    EXPECT_NEAR(u.ForzaNeutraConci[i], U, 1e-3 * U);
    if (c.pressioneInGioco) {
      EXPECT_LT(e.FS, secco.FS - 0.05f);
    } else {
      // Same equilibrium as the dry slope: the slice results differ by what they subtract.
      EXPECT_NEAR(e.FS, secco.FS, 1e-4);
      const double atteso = uSecco.ForzaNormaleBase[i] - (c.sottrattaNeiRisultati ? U : 0.0);
      EXPECT_NEAR(u.ForzaNormaleBase[i], atteso, 1e-3 * U);
    }
  }
}

// ---- Sarma ---------------------------------------------------------------------------

TEST(MetodoSarma, FredlundKrahnCircleIsCloseToSpencer) {
  StatoLavoro s = CerchioFredlundKrahn();
  const ParametriMetodo p = ParametriFredlund();
  UsciteConci u;
  const EsitoMetodo e = MetodoSarma(p, 0, s, u);
  ASSERT_TRUE(e.HaRisultato);  // static: the scan used to miss the window and give 20
  EXPECT_NEAR(e.FS, kSpencerFredlund, 0.03 * kSpencerFredlund);
  RecordProperty("FS", std::to_string(e.FS));

  // The slice results close the mass: X vanishes and E returns to 0 at the exit.
  const int n = s.NumeroConci;
  ASSERT_EQ(u.ForzaNormaleInterconcio.size(), static_cast<std::size_t>(n) + 2);
  ASSERT_EQ(u.ForzaTaglioInterconcio.size(), static_cast<std::size_t>(n) + 2);
  double peso = 0, massimoE = 0;
  for (int i = 1; i <= n; ++i) {
    peso += s.PesoConci[i];
    massimoE = std::max(massimoE, std::fabs(static_cast<double>(u.ForzaNormaleInterconcio[i])));
  }
  EXPECT_GT(massimoE, 0.01 * peso);
  EXPECT_NEAR(u.ForzaNormaleInterconcio[n], 0, 1e-4 * peso);
  EXPECT_NEAR(u.ForzaTaglioInterconcio[n], 0, 1e-4 * peso);
  EXPECT_EQ(u.ForzaNormaleInterconcio[n + 1], 0);
}

struct CasoSarma {
  const char* nome;
  double W, alfaGradi, b, c, phiGradi, u;
  float kh, gammaR;
  double Fx;  // a horizontal load inside the slice (driving when positive)
};

// One slice carries no side forces, so K = a / W and K = kh solves by hand:
// F = (c b + (W − u b) tan φ)(1 + tan²α) / (W (kh + tan α) + Fx) − tan α tan φ, which is
// (c L + N′ tan φ) / T with the pore force u L on the base, resolved normal and along it.
TEST(MetodoSarma, SingleSliceMeetsTheAppliedAccelerationByHand) {
  const CasoSarma casi[] = {
      {"static, frictional", 30, 30, 3, 0, 35, 0, 0, 1, 0},
      {"static, unstable below 1", 30, 30, 3, 0, 20, 0, 0, 1, 0},
      {"seismic, with cohesion", 30, 30, 3, 2, 30, 0, 0.1f, 1, 0},
      {"pore pressure and load", 30, 25, 3, 1, 30, 1.5, 0, 1, 2},
      {"resistance factor", 30, 30, 3, 2, 30, 0, 0, 1.25f, 0},
  };
  for (const CasoSarma& c : casi) {
    SCOPED_TRACE(c.nome);
    ParametriMetodo p;
    p.CoefficienteResistenzaAnalisi = c.gammaR;
    if (c.Fx != 0) p.CarichiConcentratiModello = {{}, {1.0f, static_cast<float>(c.Fx), 0}};
    UsciteConci u;
    StatoLavoro s = ConcioSingolo(c.W, c.alfaGradi, c.b, c.c, c.phiGradi, c.u);
    const EsitoMetodo e = MetodoSarma(p, c.kh, s, u);
    ASSERT_TRUE(e.HaRisultato);
    const double a = std::tan(c.alfaGradi * kGradi), t = std::tan(c.phiGradi * kGradi);
    const double F =
        (c.c * c.b + (c.W - c.u * c.b) * t) * (1 + a * a) / (c.W * (c.kh + a) + c.Fx) - a * t;
    EXPECT_NEAR(e.FS, F / c.gammaR, 2e-4);
  }
}

// Works force as cohesion, loads on a side, and the cases with no answer.
TEST(MetodoSarma, WorksForceLoadsOnSidesAndNoResult) {
  ParametriMetodo p;
  UsciteConci u;
  StatoLavoro opere = ConcioSingolo(30, 30, 3, 0, 30);
  opere.ForzaOpereConci[1] = 6;
  const EsitoMetodo conOpere = MetodoSarma(p, 0, opere, u);
  const double cOpere = 6 * std::cos(30 * kGradi) / 3;
  EXPECT_NEAR(opere.CoesioneBaseConci[1], cOpere, 1e-5);  // also in the caller's array
  StatoLavoro coesivo = ConcioSingolo(30, 30, 3, cOpere, 30);
  EXPECT_NEAR(conOpere.FS, MetodoSarma(p, 0, coesivo, u).FS, 1e-5);

  StatoLavoro s = ConcioSingolo(30, 30, 3, 1, 30);
  const float libero = MetodoSarma(p, 0, s, u).FS;
  p.CarichiConcentratiModello = {{}, {3.0f, 5.0f, 0}, {0.0f, 5.0f, 0}};  // both on sides
  EXPECT_EQ(MetodoSarma(p, 0, s, u).FS, libero);

  p.CarichiConcentratiModello.clear();
  p.CoefficienteResistenzaAnalisi = 1.1f;
  StatoLavoro piatta = ConcioSingolo(30, 30, 3, 1, 30);
  piatta.YProfiloMezzeriaConci[1] = 0;  // no area
  AtteseNessunRisultato(MetodoSarma(p, 0, piatta, u));
  StatoLavoro fortissimo = ConcioSingolo(30, 30, 3, 200, 30);  // beyond the scan
  AtteseNessunRisultato(MetodoSarma(p, 0, fortissimo, u));
  StatoLavoro senzaResistenza = ConcioSingolo(30, 30, 3, 0, 0);
  AtteseNessunRisultato(MetodoSarma(p, 0, senzaResistenza, u));
  StatoLavoro vuota;
  AtteseNessunRisultato(MetodoSarma(p, 0, vuota, u));
}

TEST(MetodoSarma, SideStrengthRaisesTheFactorAndKhLowersIt) {
  UsciteConci u;
  StatoLavoro s = CerchioFredlundKrahn();
  const EsitoMetodo senzaLati = MetodoSarma(ParametriMetodo{}, 0, s, u);
  StatoLavoro s2 = CerchioFredlundKrahn();
  const ParametriMetodo p = ParametriFredlund();
  const EsitoMetodo conLati = MetodoSarma(p, 0, s2, u);
  StatoLavoro s3 = CerchioFredlundKrahn();
  const EsitoMetodo sismico = MetodoSarma(p, 0.1f, s3, u);
  ASSERT_TRUE(senzaLati.HaRisultato && conLati.HaRisultato && sismico.HaRisultato);
  EXPECT_GT(conLati.FS, senzaLati.FS + 0.05f);
  EXPECT_LT(sismico.FS, conLati.FS - 0.1f);
}

// The entries keep the model's 1-based numbering, so TiranteConcio and the load list index
// them as they stand.
TEST(ParametriMetodoDaModello, CopiesAnchorHeightsLayerStrengthsAndLoads) {
  ModelloAnalisi m;
  m.TirantiModello.resize(3);
  m.TirantiModello[2].Y = 7.5f;
  m.CoesioneStrati = {0, 1.5f, 2.5f, 0};
  m.AttritoStrati = {0, 0.3f, 0.4f, 0};
  m.CarichiConcentratiModello.resize(2);
  m.CarichiConcentratiModello[1].X = 4;
  m.CarichiConcentratiModello[1].Fx = 2;
  m.CarichiConcentratiModello[1].M = -1;
  const ParametriMetodo p = ParametriMetodoDaModello(m, 0, {});
  ASSERT_EQ(p.QuoteTirantiModello.size(), 3u);
  EXPECT_EQ(p.QuoteTirantiModello[2], 7.5f);
  EXPECT_EQ(p.CoesioneStrati, m.CoesioneStrati);
  EXPECT_EQ(p.AttritoStrati, m.AttritoStrati);
  ASSERT_EQ(p.CarichiConcentratiModello.size(), 2u);
  EXPECT_EQ(p.CarichiConcentratiModello[1].X, 4);
  EXPECT_EQ(p.CarichiConcentratiModello[1].Fx, 2);
  EXPECT_EQ(p.CarichiConcentratiModello[1].M, -1);
}

}  // namespace
}  // namespace vardo
