#include "works/resistenza_tirante.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace vardo {
namespace {

RecordDatiCalcoloResistenza Predefiniti() {
  RecordDatiCalcoloResistenza r;
  ImpostaValoriIniziali(r);
  return r;
}

TEST(AnchorStrength, OpeningDefaultsAndTheirThreeResistances) {
  RecordDatiCalcoloResistenza r = Predefiniti();
  EXPECT_EQ(r.StressReduction, 1.0f);
  EXPECT_EQ(r.YieldStress, 400.0f);
  EXPECT_EQ(r.DiameterBar, 42.0f);
  EXPECT_EQ(r.DeformedBars, 0.5f);
  EXPECT_EQ(r.CubeStrength, 32.0f);
  EXPECT_EQ(r.FactorSafety, 1.0f);
  EXPECT_EQ(r.GroutLength, 1.0f);
  EXPECT_EQ(r.DiameterDrill, 60.0f);
  EXPECT_EQ(r.EffectiveCohesion, 200.0f);
  EXPECT_EQ(r.Coefficientlateralpressure, 1.0f);
  EXPECT_EQ(r.Verticalstress, 200.0f);
  EXPECT_EQ(r.Frictionangle, 30.0f);
  EXPECT_EQ(r.InclinationAngle, 0.0f);

  ASSERT_EQ(CalcolaResistenza(r), 0);
  EXPECT_NEAR(r.Ta1, 453.646, 1e-3);
  EXPECT_NEAR(r.Ta2, 337.659, 1e-3);
  // The cohesion acts round the drill hole: pi D c' + 2 D K sv tan(phi).
  EXPECT_NEAR(r.ta4, 51.555, 1e-3);
  EXPECT_EQ(r.TBQlimite, r.ta4);

  // A safety factor not above 0 counts as 1 and is kept so; the grout bond halves with SF 2.
  r.FactorSafety = 0;
  ASSERT_EQ(CalcolaResistenza(r), 0);
  EXPECT_EQ(r.FactorSafety, 1.0f);
  r.FactorSafety = 2;
  ASSERT_EQ(CalcolaResistenza(r), 0);
  EXPECT_NEAR(r.Ta2, 337.659 / 2, 1e-3);
  EXPECT_NEAR(r.ta4, 51.555 / 2, 1e-3);
}

TEST(AnchorStrength, LateralPressureFollowsTheInclination) {
  EXPECT_NEAR(CoefficienteSpintaLaterale(30, 30), 0.8333333, 1e-6);
  EXPECT_NEAR(CoefficienteSpintaLaterale(90, 30), 0.5, 1e-6);
  EXPECT_NEAR(CoefficienteSpintaLaterale(0, 35), 1.0, 1e-12);
  // Recomputed at every opening, whatever the block held.
  RecordDatiCalcoloResistenza r;
  r.Coefficientlateralpressure = 7;
  r.InclinationAngle = 90;
  ImpostaValoriIniziali(r);
  EXPECT_NEAR(r.Coefficientlateralpressure, 0.5f, 1e-6);
  // A formula not above 0 (inclination past 180 with phi 90) gives 1.
  r.InclinationAngle = 200;
  r.Frictionangle = 90;
  ImpostaValoriIniziali(r);
  EXPECT_EQ(r.Coefficientlateralpressure, 1.0f);
}

TEST(AnchorStrength, TiesGoToTheSecondAndTheSmallestWins) {
  RecordDatiCalcoloResistenza r = Predefiniti();
  // A tiny bond length makes the soil term the least; a strong grout makes the bar the least.
  r.GroutLength = 10;
  r.CubeStrength = 200;
  ASSERT_EQ(CalcolaResistenza(r), 0);
  EXPECT_EQ(r.TBQlimite, r.Ta1);
  // Equal steel terms: the block takes that value.
  r = Predefiniti();
  r.GroutLength = 10;
  r.EffectiveCohesion = 100000;
  ASSERT_EQ(CalcolaResistenza(r), 0);
  const float ta1 = r.Ta1;
  // beta sqrt(fcu) pi (d-4) Le 1000 = fyk pi (d-4)^2 / 4 when beta sqrt(fcu) Le 1000 = fyk (d-4)
  // / 4.
  r.DeformedBars = static_cast<float>(400.0 * 38.0 / 4.0 / (std::sqrt(32.0) * 10.0 * 1000.0));
  ASSERT_EQ(CalcolaResistenza(r), 0);
  EXPECT_NEAR(r.Ta2, ta1, 1e-3);
  EXPECT_NEAR(r.TBQlimite, ta1, 1e-3);
}

TEST(AnchorStrength, RefusedCalculationsLeaveNoResult) {
  struct Caso {
    const char* nome;
    void (*cambia)(RecordDatiCalcoloResistenza&);
    int32_t rifiuto;
  };
  const Caso casi[] = {
      {"bar of 4 mm", [](RecordDatiCalcoloResistenza& r) { r.DiameterBar = 4; },
       kTestoDiametroBarraPiccolo},
      {"bar below 4 mm", [](RecordDatiCalcoloResistenza& r) { r.DiameterBar = 3; },
       kTestoDiametroBarraPiccolo},
      {"cube strength -1", [](RecordDatiCalcoloResistenza& r) { r.CubeStrength = -1; },
       kTestoResistenzaCubicaNulla},
      {"cube strength 0", [](RecordDatiCalcoloResistenza& r) { r.CubeStrength = 0; },
       kTestoResistenzaCubicaNulla},
      {"negative cohesion", [](RecordDatiCalcoloResistenza& r) { r.EffectiveCohesion = -1000; },
       kTestoResistenzaNonValida},
      {"not a number",
       [](RecordDatiCalcoloResistenza& r) {
         r.YieldStress = std::numeric_limits<float>::quiet_NaN();
       },
       kTestoResistenzaNonValida},
  };
  for (const Caso& c : casi) {
    RecordDatiCalcoloResistenza r = Predefiniti();
    ASSERT_EQ(CalcolaResistenza(r), 0);
    c.cambia(r);
    EXPECT_EQ(CalcolaResistenza(r), c.rifiuto) << c.nome;
    EXPECT_EQ(r.TBQlimite, 0.0f) << c.nome;
    EXPECT_EQ(r.Ta1, 0.0f) << c.nome;
    EXPECT_EQ(r.ta4, 0.0f) << c.nome;
  }
}

TEST(AnchorStrength, HandOverConvertsTheRowAndTheFirstLayer) {
  Progetto p;
  p.StratiTerreno.resize(3);
  p.StratiTerreno[1].Coesione = 0.5f;  // kg/cm2
  p.StratiTerreno[1].AngoloAttrito = 20;
  p.StratiTerreno[1].AngoloPicco = 33;
  p.StratiTerreno[2].Coesione = 9;
  UnitaVisualizzazione u;
  u.FattoreLunghezze = 1;
  u.FattorePressioni = 10;  // kg/cm2 to t/m2
  u.FattoreForze = 0.001f;  // kg
  RecordDatiCalcoloResistenza r;
  ConsegnaDatiResistenza(p, u, {32, 0.08, 15, 6}, r);
  EXPECT_EQ(r.DiameterBar, 32.0f);
  EXPECT_FLOAT_EQ(r.DiameterDrill, 80.0f);
  EXPECT_EQ(r.InclinationAngle, 15.0f);
  EXPECT_EQ(r.GroutLength, 6.0f);
  EXPECT_NEAR(r.EffectiveCohesion, 0.5 * 10 * 9.80665, 1e-4);
  EXPECT_EQ(r.Frictionangle, 33.0f) << "the peak angle";

  // Centimetres: the hole's 8 cm are 80 mm and the bond length is in metres.
  u.FattoreLunghezze = 0.01f;
  ConsegnaDatiResistenza(p, u, {32, 8, 15, 600}, r);
  EXPECT_FLOAT_EQ(r.DiameterDrill, 80.0f);
  EXPECT_FLOAT_EQ(r.GroutLength, 6.0f);

  // No layer 1: the soil values are 0, and the opening gives them their defaults.
  Progetto senzaStrati;
  senzaStrati.StratiTerreno.resize(1);
  ConsegnaDatiResistenza(senzaStrati, u, {32, 8, 15, 600}, r);
  EXPECT_EQ(r.EffectiveCohesion, 0.0f);
  EXPECT_EQ(r.Frictionangle, 0.0f);
  ImpostaValoriIniziali(r);
  EXPECT_EQ(r.EffectiveCohesion, 200.0f);
  EXPECT_EQ(r.Frictionangle, 30.0f);

  UnitaVisualizzazione tonnellate;
  tonnellate.FattoreForze = 1;
  EXPECT_NEAR(TiroInUnitaVisualizzazione(100, tonnellate), 10.197, 1e-9);
  EXPECT_NEAR(TiroInUnitaVisualizzazione(100, u), 10197, 1e-2);
}

}  // namespace
}  // namespace vardo
