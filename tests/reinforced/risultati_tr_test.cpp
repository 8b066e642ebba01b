/*
 * Checks how a typology's stored results become the text and points shown to the user: safety
 * ratios, the info text, the block table and the chart series. The fixture holds one typology with
 * its minimum factors; the tests write raw numbers into combination 1, call a formatting function
 * and compare the strings it returns. The chart test passes its own layer list instead. Lists
 * count from 1, with element 0 as a filler.
 */
#include "reinforced/risultati_tr.h"

#include <gtest/gtest.h>

#include "fixture_tr.h"

namespace vardo {
namespace {

class RisultatiTest : public test::ConTestiTR {
 protected:
  void SetUp() override {
    ConTestiTR::SetUp();
    t.FsRibaltamento = 2.0f;
    t.FsScorrimento = 1.3f;
    t.FsCaricoLimite = 2.0f;
    // Size 2 makes combination 1 the last valid index, so a call with 2 or with 0 must give no
    // result.
    t.Combinazioni.resize(2);
  }
  CombinationTR& C() { return t.Combinazioni[1]; }
  ReinforcedEarthTypology t;
};

TEST(ReinforcedEarthCalculationOptions, AngleAndCondition) {
  struct Caso {
    const char* testo;
    int16_t atteso;
  } casi[] = {{"", 0},      {"12,5", 12}, {"13,5", 14}, {"13.5", 14},
              {"-2,5", -2}, {"abc", 0},   {"70000", 7}, {"-40000", 7}};
  // Comma and point both read as the decimal sign, and halves go to the even neighbour: 12,5 gives
  // 12 but 13,5 gives 14. Text without a number gives 0, while a value outside the 16-bit range,
  // such as 70000, gives the fallback passed in, here 7.
  for (const Caso& c : casi) EXPECT_EQ(AngoloImpostoDaTesto(c.testo, 7), c.atteso) << c.testo;
  EXPECT_EQ(CondizioneDaOpzione(0), "CD");
  EXPECT_EQ(CondizioneDaOpzione(1), "CU");
  EXPECT_EQ(CondizioneDaOpzione(-1), "CU");
}

TEST_F(RisultatiTest, GlobalRatiosBelowEqualAboveAndNotCalculated) {
  struct Caso {
    float valore;
    const char* testo;
    bool insufficiente;
  } casi[] = {
      {-100.0f, ">1", false}, {1.5f, "1.5", true}, {2.0f, "2", false}, {2.345f, "2.35", false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.valore);
    C().CoeffRibaltamento = c.valore;
    // Sliding has its own minimum of 1.3, so the equality case needs 1.3 here while the other two
    // ratios take 2. A ratio of 1.5 therefore falls short for overturning but passes for sliding.
    C().CoeffScorrimento = c.valore == 2.0f ? 1.3f : c.valore;
    C().CoeffCaricoLimite = c.valore;
    const auto v = VerificheGlobali(t, 1, "kN", '.');
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Ribaltamento, (RapportoVerificaTR{c.testo, c.insufficiente}));
    if (c.valore == 2.0f)
      EXPECT_EQ(v->Scorrimento, (RapportoVerificaTR{"1.3", false}));  // equal to its own minimum
    else
      EXPECT_EQ(v->Scorrimento,
                (RapportoVerificaTR{c.testo, c.valore > -100.0f && c.valore < 1.3f}));
    // The bearing ratio has no "not computed" case: -100 is shown and falls short.
    if (c.valore == -100.0f)
      EXPECT_EQ(v->CaricoLimite, (RapportoVerificaTR{"-100", true}));
    else
      EXPECT_EQ(v->CaricoLimite, (RapportoVerificaTR{c.testo, c.insufficiente}));
  }
  EXPECT_FALSE(VerificheGlobali(t, 2, "kN", '.'));
  EXPECT_FALSE(VerificheGlobali(t, 0, "kN", '.'));
}

TEST_F(RisultatiTest, InfoTextInSixLinesWithTheForceLabel) {
  C().Nome = "Comb a1";
  C().MomentoStabilizzante = 123.456f;
  C().MomentoRibaltante = 45.0f;
  // Column 10 feeds the last three lines of the text: row 1 the Fx sum, row 2 the Fy sum, row 3
  // the moments. A positive number keeps a blank where the minus sign would stand, and 10.125
  // rounds half to even, to 10,12.
  C().TabellaForze.Dimensiona(3, 10);
  C().TabellaForze.Imposta(1, 10, 10.125f);
  C().TabellaForze.Imposta(2, 10, -3.5f);
  C().TabellaForze.Imposta(3, 10, 7.0f);
  EXPECT_EQ(VerificheGlobali(t, 1, "kN", ',')->TestoInfo,
            "COMB A1\r\nStabilising moment=123,46 kNm\r\nOverturning moment=45 kNm\r\n"
            "Sum of forces in direction Fx= 10,12 kN\r\nSum of forces in direction Fy=-3,5 kN\r\n"
            "Sum of moments 7 kNm\r\n");
  EXPECT_NE(VerificheGlobali(t, 1, "t", '.')->TestoInfo.find("=123.46 tm\r\n"), std::string::npos);
}

TEST_F(RisultatiTest, HiddenBlocksNoBlocksAndLastSlidingTwo) {
  // Combination 1 exists but has no blocks yet, and combination 5 does not exist; both hide the
  // table.
  EXPECT_FALSE(RisultatiBlocchi(t, 1, "kN", 1.0f, '.').Visibile);
  EXPECT_FALSE(RisultatiBlocchi(t, 5, "kN", 1.0f, '.').Visibile);
  CombinationTR& c = C();
  c.BlocchiX = {0, 0.1f, 0.2f, 0.3f};
  c.BlocchiY = {0, 0, 1, 2};
  c.BlocchiSpinta = {0, 2.0f, 4.0f, 1.0f};
  c.BlocchiResistenzaGeogriglia = {0, 10.0f, 20.0f, 30.0f};
  c.BlocchiFsRibaltamento = {0, 1.23456f, 3.0f, 4.5678f};
  c.BlocchiFsScorrimento = {0, 2.0f, 1.9876f, 2.0f};
  c.BlocchiFondazione.assign(15, 0.0f);
  c.BlocchiFondazione[4] = 3.14159f;
  // The blanks around the unit must not reach the heading, which reads (kN). The factor 0.5
  // divides the forces only, not the safety factors.
  const RisultatiBlocchiTR r = RisultatiBlocchi(t, 1, " kN ", 0.5f, '.');
  ASSERT_TRUE(r.Visibile);
  ASSERT_EQ(r.Righe.size(), 4u);
  EXPECT_EQ(r.Intestazioni[4], "Thrust\r\n(kN)");
  EXPECT_EQ(r.Intestazioni[6].substr(0, 4), "SF\r\n");
  EXPECT_EQ(r.Righe[1][4], "4");   // 2 / 0.5
  EXPECT_EQ(r.Righe[2][5], "40");  // 20 / 0.5
  EXPECT_EQ(r.Righe[1][6], "1.235");
  EXPECT_EQ(r.Righe[1][7], "OK");
  // A sliding factor of exactly 2 is shown as OK, but 1.9876 is shown as a number with three
  // decimals.
  EXPECT_EQ(r.Righe[2][7], "1.988");
  EXPECT_EQ(r.Righe[3][3], "2");
  // The summary takes overturning and sliding from the last block: 4.5678 becomes 4.57 with two
  // decimals, unlike the three of the table.
  EXPECT_EQ(r.Ribaltamento, "4.57");
  EXPECT_EQ(r.Scorrimento, "Ok");
  EXPECT_EQ(r.CaricoLimite, "3.142");
}

TEST(ReinforcedEarthCharts, PointsFromTheRecordsWithMinusHundredToOne) {
  std::vector<LayerTR> s(5);
  const float y[] = {0, 0.5f, 1.5f, 0.0f, 4.5f};  // layer 3 at elevation 0 stays in
  const float fs[] = {0, 1.8f, -100.0f, 0.0f, 2.5f};
  for (std::size_t i = 1; i < s.size(); ++i) {
    s[i].Y = y[i];
    s[i].FsSfilamento = fs[i];
    s[i].ResistenzaUltima = 10.0f * static_cast<float>(i);
  }
  const auto p = PuntiGraficoTR(s, 9, 1.0f);
  // Element 0 gives no point, so five entries make four points, each pairing the elevation with
  // the charted value.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[1], (std::pair<double, double>{1.5, 1.0}));
  EXPECT_EQ(p[2], (std::pair<double, double>{0.0, 0.0}));
  EXPECT_NEAR(p[3].second, 2.5, 1e-6);
  // Column 14 is a force and is divided by the factor: layer 4 has 40, and 40 / 0.5 = 80.
  EXPECT_NEAR(PuntiGraficoTR(s, 14, 0.5f)[3].second, 80.0, 1e-4);
  EXPECT_TRUE(PuntiGraficoTR(s, 3, 1.0f).empty());
  EXPECT_EQ(PuntiGraficoTR(std::vector<LayerTR>(2), 12, 1.0f).size(), 1u);
  EXPECT_EQ(GraficoDellaScheda(0), nullptr);
  EXPECT_EQ(GraficoDellaScheda(2)->Colonna, 9);
}

}  // namespace
}  // namespace vardo
