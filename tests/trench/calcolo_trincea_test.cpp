/*
 * Checks the trench calculation with no window involved: reading the curves, choosing one by its
 * HsHt and HHt ratios, the safety factors and spacing, the results text, the water lowering, the
 * heights and the default data. The functions take plain values and fill a record of the caller's,
 * so several tests preset fields to see which ones a refusal leaves alone. Expected values are
 * compared as two-decimal text where that is how they are shown.
 */
#include "trench/calcolo_trincea.h"

#include <cmath>

#include <gtest/gtest.h>

#include "trench/grafici_trincea.h"

namespace vardo {
namespace {

TEST(GraficiTrincea, ReadingCurvesAtTheirEdgesAndInside) {
  const auto* uno = ScegliGraficoTrincea(1.0f, 0.5f);
  const auto* sei = ScegliGraficoTrincea(2.5f, 0.5f);
  ASSERT_NE(uno, nullptr);
  ASSERT_NE(sei, nullptr);
  struct Caso {
    const GraficoTrincea* g;
    float E, SH;
  };
  // Beyond a curve's ends the reading stays at the end value: 0.1 and -0.3 both give 6.0, and 1.2
  // gives 0.6044.
  const Caso casi[] = {
      {uno, 0.5f, 3.0664f}, {uno, 0.45f, 3.4421f}, {uno, 0.94f, 1.0f},
      {uno, 0.1f, 6.0f},    {uno, 0.2597f, 6.0f},  {uno, 1.2f, 0.6044f},
      {uno, -0.3f, 6.0f},   {sei, 1.0f, 0.7756f},  {uno, 0.884f, 1.292f},
  };
  for (const Caso& c : casi)
    EXPECT_NEAR(LeggiGrafico(c.g->Punti, c.E), c.SH, 5e-5f)
        << c.g->HsHt << "/" << c.g->HHt << " at " << c.E;
  // Exact on purpose: the tolerance above would let a slightly rounded 1.0 pass.
  EXPECT_EQ(LeggiGrafico(uno->Punti, 0.94f), 1.0f);
}

TEST(GraficiTrincea, EveryOfferedPairHasItsCurveAndNoOtherPairHasOne) {
  for (std::size_t i = 0; i < RapportiHsHt().size(); ++i)
    for (float h : RapportiHHt(static_cast<int>(i))) {
      const GraficoTrincea* g = ScegliGraficoTrincea(RapportiHsHt()[i], h);
      ASSERT_NE(g, nullptr) << RapportiHsHt()[i] << "/" << h;
      // A lookup that settled for a neighbouring curve would pass the null check but fail here.
      EXPECT_EQ(g->HsHt, RapportiHsHt()[i]);
      EXPECT_EQ(g->HHt, h);
    }
  // A ratio may be offered under one HsHt and not under another: 1.5 goes with 1.5 but not with
  // 1.0.
  EXPECT_EQ(ScegliGraficoTrincea(1.0f, 1.5f), nullptr);
  EXPECT_EQ(ScegliGraficoTrincea(3.0f, 0.5f), nullptr);
  EXPECT_EQ(ScegliGraficoTrincea(1.5f, 2.0f), nullptr);
}

// With both columns strictly ordered, an efficiency falls in one segment only and so has a single
// spacing.
TEST(GraficiTrincea, EveryCurveRisesInSpacingAndFallsInEfficiency) {
  for (const GraficoTrincea& g : GraficiTrincea()) {
    ASSERT_GE(g.Punti.size(), 8u);
    for (std::size_t i = 0; i + 1 < g.Punti.size(); ++i) {
      EXPECT_LT(g.Punti[i].SH, g.Punti[i + 1].SH) << g.HsHt << "/" << g.HHt << " point " << i + 1;
      EXPECT_GT(g.Punti[i].E, g.Punti[i + 1].E) << g.HsHt << "/" << g.HHt << " point " << i + 1;
    }
  }
  EXPECT_EQ(ScegliGraficoTrincea(1.5f, 1.0f)->Punti.size(), 14u);
}

std::string Due(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

TEST(TrenchCalculation, TheWorkedExamples) {
  struct Caso {
    float c, FS, FSmax, SH, S;
  };
  // Without cohesion FSmax is tan 28 / tan 14 = 2.13. Water of unit weight 10 leaves (95 - 50) /
  // 95 of it, with 95 = 19 x 5, so FS is 1.01. Cohesion 5 adds about 0.22 to both; the efficiency
  // needed drops to about 0.24, past the curve's end, and S/h stays at 6.
  for (const Caso& k :
       {Caso{0.0f, 1.01f, 2.13f, 3.55f, 17.76f}, Caso{5.0f, 1.23f, 2.36f, 6.0f, 30.0f}}) {
    RisultatiTrincea r;
    EXPECT_EQ(CalcolaTrincea(14, 19, 5, 5, k.c, 28, 1.5f, 1, 0.5f, 5, r), EsitoCalcoloTrincea::Ok);
    EXPECT_EQ(Due(r.FS), Due(k.FS)) << k.c;
    EXPECT_EQ(Due(r.FSmax), Due(k.FSmax)) << k.c;
    EXPECT_EQ(Due(r.SH), Due(k.SH)) << k.c;
    EXPECT_EQ(Due(r.S), Due(k.S)) << k.c;
  }
  RisultatiTrincea r;
  CalcolaTrincea(14, 19, 5, 5, 0, 28, 1.5f, 1, 0.5f, 5, r);
  // The share of the possible gain that is needed: (1.5 - 1.0102) / (2.1326 - 1.0102) = 0.4364.
  EXPECT_NEAR(r.E, 0.4364f, 1e-4f);
}

TEST(TrenchCalculation, NoShearIsRefusedAndShortDrainageIsTold) {
  for (float beta : {0.0f, -5.0f}) {
    RisultatiTrincea r;
    // A value no default would give, so the check after the call shows that a refusal does not
    // write S/h.
    r.SH = 7.0f;
    EXPECT_EQ(CalcolaTrincea(beta, 19, 5, 5, 0, 28, 1.5f, 1, 0.5f, 5, r),
              EsitoCalcoloTrincea::TaglioNonPositivo);
    EXPECT_EQ(r.SH, 7.0f);
    EXPECT_EQ(r.FS, 0.0f);
  }
  RisultatiTrincea r;
  // A zero unit weight, and below a zero depth, also leave no shear stress to divide by.
  EXPECT_EQ(CalcolaTrincea(14, 0, 5, 5, 0, 28, 1.5f, 1, 0.5f, 5, r),
            EsitoCalcoloTrincea::TaglioNonPositivo);
  EXPECT_EQ(CalcolaTrincea(14, 19, 0, 5, 0, 28, 1.5f, 1, 0.5f, 5, r),
            EsitoCalcoloTrincea::TaglioNonPositivo);
  // FSmax 2.13 below a required 3: the spacing is still computed, at the chart's closest.
  EXPECT_EQ(CalcolaTrincea(14, 19, 5, 5, 0, 28, 3.0f, 1, 0.5f, 5, r),
            EsitoCalcoloTrincea::DrenaggioInsufficiente);
  // (3 - 1.0102) / 1.1224 is about 1.77, more than full drainage can give.
  EXPECT_GT(r.E, 1.0f);
  EXPECT_NEAR(r.SH, 0.6044f, 5e-5f);
  // No pore pressure: FSmax equals FS, E is 0 and the last spacing is read.
  EXPECT_EQ(CalcolaTrincea(14, 19, 5, 0, 0, 28, 1.5f, 1, 0.5f, 5, r), EsitoCalcoloTrincea::Ok);
  EXPECT_EQ(r.E, 0.0f);
  EXPECT_EQ(r.SH, 6.0f);
  // A pair without a chart keeps the caller's S/h and S.
  RisultatiTrincea s;
  s.SH = 2.0f;
  s.S = 9.0f;
  CalcolaTrincea(14, 19, 5, 5, 0, 28, 1.5f, 1, 2.0f, 5, s);
  EXPECT_EQ(s.SH, 2.0f);
  EXPECT_EQ(s.S, 9.0f);
}

TEST(TrenchCalculation, TheResultsTextByteForByte) {
  RisultatiTrincea r{1.0102f, 2.1326f, 0.4364f, 3.5521f, 17.7605f};
  // Lines are parted by "\r\n" with none after the last. The separator comes from the argument,
  // and a negative lowering keeps its sign.
  EXPECT_EQ(TestoRisultatiTrincea(r, 2.5f, -1.25f, ',', "Fattore sicurezza", "interasse"),
            "Fattore sicurezza =1,01\r\nFattore sicurezza max=2,13\r\nS/h=3,55\r\nh=2,50 "
            "m\r\nDH=-1,25 m\r\n"
            "interasse S=17,76 m");
  EXPECT_EQ(TestoRisultatiTrincea(RisultatiTrincea{}, 0, 0, '.', "Safety factor", "spacing"),
            "Safety factor =0.00\r\nSafety factor max=0.00\r\nS/h=0.00\r\nh=0.00 m\r\nDH=0.00 "
            "m\r\nspacing S=0.00 m");
}

TEST(TrenchCalculation, LoweringNeedsBothElevationsFoundAndACheckPlane) {
  // Water elevation less ground elevation, plus h: 4 - 5 + 2.5 = 1.5.
  EXPECT_FLOAT_EQ(DislivelloTrincea(true, 5.0f, true, 4.0f, 2.5f), 1.5f);
  // Elevation 0 is a real elevation.
  EXPECT_FLOAT_EQ(DislivelloTrincea(true, 0.0f, true, -1.0f, 2.5f), 1.5f);
  // Water deeper than h: negative.
  EXPECT_FLOAT_EQ(DislivelloTrincea(true, 5.0f, true, 1.0f, 2.5f), -1.5f);
  // Any one missing condition gives 0. The found flags are needed because an elevation of 0 cannot
  // stand for "not found".
  EXPECT_EQ(DislivelloTrincea(false, 5.0f, true, 4.0f, 2.5f), 0.0f);
  EXPECT_EQ(DislivelloTrincea(true, 5.0f, false, 4.0f, 2.5f), 0.0f);
  EXPECT_EQ(DislivelloTrincea(true, 5.0f, true, 4.0f, 0.0f), 0.0f);
}

TEST(TrenchCalculation, HeightsFromHsAndTheRatiosWithEitherSeparator) {
  AltezzeTrincea a;
  // Ht is 6 / 1.5 = 4 and D is 4 x 1.5 = 6.
  ASSERT_TRUE(DerivaAltezzeTrincea("6", "1.5", "1.5", a));
  EXPECT_FLOAT_EQ(a.Ht, 4.0f);
  EXPECT_FLOAT_EQ(a.D, 6.0f);
  ASSERT_TRUE(DerivaAltezzeTrincea("5.5", "1,5", "0,5", a));
  EXPECT_NEAR(a.Ht, 3.6667f, 1e-4f);
  ASSERT_TRUE(DerivaAltezzeTrincea("5,5", "1", "1", a));
  EXPECT_FLOAT_EQ(a.Ht, 5.5f);
  for (const char* hs : {"", "abc", "  ", "-"})
    EXPECT_FALSE(DerivaAltezzeTrincea(hs, "1", "1", a)) << hs;
  // A leading blank and a bare decimal point still read as a number, here -0.5, while a lone "-"
  // does not.
  EXPECT_TRUE(DerivaAltezzeTrincea(" -.5", "1", "1", a));
  // Ht is Hs divided by the first ratio, so a ratio of 0 is refused.
  EXPECT_FALSE(DerivaAltezzeTrincea("5", "0", "1", a));
}

TEST(TrenchCalculation, DefaultsFromTheFirstLayerOnlyWhileGammaAndFrictionAreZero) {
  // Entry 0 is a filler; the first layer is entry 1.
  std::vector<RecordStrato> strati(2);
  strati[1].PesoUnita = 1.9f;
  strati[1].AngoloPicco = 30.0f;
  strati[1].Coesione = 0.5f;
  RecordDatiTrincea d;
  d.Posizione = 12.0f;
  d.IndiceHsHt = 2;
  ImpostaDatiTrincea(d, strati, 1.0f, 1.0f);
  // Stored weights are multiplied by about 9.807 and kept to two decimals: 1.9 gives 18.63, and
  // the cohesion 0.5 gives 4.9.
  EXPECT_FLOAT_EQ(d.Gamma, 18.63f);
  EXPECT_FLOAT_EQ(d.Attrito, 30.0f);
  EXPECT_FLOAT_EQ(d.Coesione, 4.9f);
  EXPECT_FLOAT_EQ(d.Beta, 14.0f);
  EXPECT_FLOAT_EQ(d.Hs, 5.0f);
  EXPECT_FLOAT_EQ(d.FsRegime, 1.5f);
  EXPECT_FLOAT_EQ(d.Permeabilita, 6e-7f);
  EXPECT_EQ(d.TestoRisultati, "  ");
  // The position and the chosen ratio belong to the user and outlast the defaults.
  EXPECT_EQ(d.Posizione, 12.0f);
  EXPECT_EQ(d.IndiceHsHt, 2);

  RecordDatiTrincea senza;
  // One entry is the filler alone, so there is no layer to copy from; the fixed defaults, such as
  // Z, are still set.
  ImpostaDatiTrincea(senza, std::vector<RecordStrato>(1), 1.0f, 1.0f);
  EXPECT_EQ(senza.Gamma, 0.0f);
  EXPECT_EQ(senza.Attrito, 0.0f);
  EXPECT_FLOAT_EQ(senza.Z, 5.0f);

  RecordDatiTrincea tenuto;
  // Either value being non-zero marks the record as filled in, and then no field at all may
  // change.
  tenuto.Gamma = 20.0f;
  ImpostaDatiTrincea(tenuto, strati, 1.0f, 1.0f);
  EXPECT_EQ(tenuto, [] {
    RecordDatiTrincea t;
    t.Gamma = 20.0f;
    return t;
  }());
}

TEST(TrenchCalculation, RadiansWithTheChartsPi) {
  // The constant is 3.141596, not 3.141593; the exact pi would fail this comparison.
  EXPECT_FLOAT_EQ(Radianti(180.0f), 3.141596f);
  // Reads the number at the start, with a comma as decimal point, and ignores the unit after it.
  EXPECT_FLOAT_EQ(Valr("2,5 m"), 2.5f);
  EXPECT_EQ(Valr("x"), 0.0f);
}

}  // namespace
}  // namespace vardo
