#include "reinforced/spinta_tr.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_tr.h"
#include "reinforced/combinazioni_tr.h"

namespace vardo {
namespace {

using test::ConTestiTR;

constexpr double kPi = 3.14159265358979;
double Rad(double g) { return g * kPi / 180.0; }

// Mononobe-Okabe active coefficient in the form printed by Kramer, Geotechnical Earthquake
// Engineering (1996): psi seismic angle, theta batter of the wall, beta slope of the backfill.
double KaeKramer(double phi, double delta, double theta, double beta, double psi) {
  phi = Rad(phi), delta = Rad(delta), theta = Rad(theta), beta = Rad(beta), psi = Rad(psi);
  const double radice = std::sqrt(std::sin(delta + phi) * std::sin(phi - beta - psi) /
                                  (std::cos(delta + theta + psi) * std::cos(beta - theta)));
  return std::pow(std::cos(phi - theta - psi), 2) /
         (std::cos(psi) * std::pow(std::cos(theta), 2) * std::cos(delta + theta + psi) *
          std::pow(1 + radice, 2));
}

using CoefficienteSpintaTest = ConTestiTR;

TEST_F(CoefficienteSpintaTest, RankineEarthquakeAndBrackets) {
  const double rankine = CoefficienteSpinta(ModoSpinta::Attiva, 0, 30, 0, 0, 0);
  EXPECT_NEAR(rankine, 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(CoefficienteSpinta(ModoSpinta::Passiva, 0, 30, 0, 0, 0), 3.0, 1e-5);
  EXPECT_GT(CoefficienteSpinta(ModoSpinta::Attiva, 10, 30, 0, 0, 0), rankine);

  const double psi = std::atan(0.2 / 0.9) * 180 / kPi;
  EXPECT_NEAR(CoefficienteSpinta(ModoSpinta::Attiva, static_cast<float>(psi), 34, 5, 17, 10),
              KaeKramer(34, 17, 5, 10, psi), 1e-5);

  // Ground steeper than phi - theta: the bracket is 1, no failure.
  const double ripido = CoefficienteSpinta(ModoSpinta::Attiva, 10, 30, 0, 0, 25);
  EXPECT_NEAR(ripido, std::pow(std::cos(Rad(20)), 2) / (std::cos(Rad(10)) * std::cos(Rad(10))),
              1e-5);
  EXPECT_TRUE(risposte.messaggi.empty());
}

TEST_F(CoefficienteSpintaTest, AZeroDenominatorWarnsOnce) {
  // Passive against ground falling more than phi: the bracket stays 0.
  EXPECT_EQ(CoefficienteSpinta(ModoSpinta::Passiva, 0, 30, 0, 0, -40), 0.0);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], "Error, the earth-pressure coefficient cannot be determined");
}

TEST(TensioneBoussinesq, AxisAndSign) {
  EXPECT_EQ(TensioneBoussinesq(10, 0, 0, 2, 0.3f), 0.0f);
  const float positivo = TensioneBoussinesq(10, 0, 1.5f, 2, 0.3f);
  EXPECT_EQ(TensioneBoussinesq(10, 0, -1.5f, 2, 0.3f), -positivo);
  const double R = 2.5, r = 1.5, z = 2;
  EXPECT_NEAR(positivo, (3 * r * r * z / std::pow(R, 5) - 0.4 / ((R + z) * R)) * 10 / (2 * kPi),
              1e-6);
}

SurchargeTR Carico(float x1, float x2, float y2, float q, float fattore) {
  SurchargeTR c;
  c.X = x1;
  c.X2 = x2;
  c.Y2 = y2;
  c.Q = q;
  c.Lx = x2 - x1;
  ImpostaFattoreCombinazione(c, fattore);
  return c;
}

// A strip q = 3 over b = 2, 5 above the base, factor 1.5: at the base it spreads over
// 2 + 2 x 5 x tan 27 = 7.0953 (hand sum). A base 4 long takes 4 / 7.0953 of q b x 1.5 = 9,
// that is 5.074; a base 10 long takes all 9. The out-of-plane extent changes nothing per
// unit of wall, and a load reaching the limit abscissa is not on the base.
TEST(DiffusioneSovraccarichi, TheStripLoadSpreadOnTheBase) {
  StatoMotoreTR s;
  EXPECT_EQ(DiffusioneSovraccarichi(s, 0, 10, 4), 0.0f);
  s.SovraccarichiTR = {SurchargeTR{}, Carico(0, 2, 5, 3, 1.5f), Carico(8, 12, 5, 100, 1)};
  EXPECT_NEAR(DiffusioneSovraccarichi(s, 0, 10, 4), 5.074, 1e-3);
  EXPECT_NEAR(DiffusioneSovraccarichi(s, 0, 10, 10), 9.0, 1e-5);
  s.SovraccarichiTR[1].Ly = 3;
  EXPECT_NEAR(DiffusioneSovraccarichi(s, 0, 10, 4), 5.074, 1e-3);
  EXPECT_EQ(DiffusioneSovraccarichi(s, 0, 2, 4), 0.0f);
}

// A wall 3 m high with its toe at the origin and three strips 4 m long, 1 m apart; fill phi 30,
// gamma 2. The failure line rises from the toe at 60 degrees.
StatoMotoreTR Muro(int strati = 3) {
  StatoMotoreTR s;
  s.AttritoTerreniTR[1] = 30;
  s.PesoTerreniTR[1] = 2;
  s.QuotaSommitaTR = 3;
  s.ProfiloTR = {PointTR{}, PointTR{0, 0}, PointTR{0, 3}, PointTR{10, 3}};
  s.ProfonditaRinforziTR = {0};
  s.PosizioneRinforziTR = {PointTR{}};
  for (auto* v : {&s.InterasseRinforziTR, &s.LarghezzaRinforziTR, &s.LunghezzaRinforziTR,
                  &s.SpessoreRinforziTR, &s.TipoRinforziTR, &s.ResistenzaRinforziTR})
    v->assign(1, 0.0f);
  for (int i = 1; i <= strati; ++i) {
    const float z = 0.5f + (i - 1);
    s.ProfonditaRinforziTR.push_back(z);
    s.PosizioneRinforziTR.push_back(PointTR{0, 3 - z});
    s.InterasseRinforziTR.push_back(1);
    s.LarghezzaRinforziTR.push_back(0.05f);
    s.LunghezzaRinforziTR.push_back(4);
    s.SpessoreRinforziTR.push_back(0.004f);
    s.TipoRinforziTR.push_back(0);
    s.ResistenzaRinforziTR.push_back(30000);
  }
  return s;
}

double XRottura(double y) { return y / std::tan(Rad(60)); }

using CalcolaSpintaTest = ConTestiTR;

TEST_F(CalcolaSpintaTest, CheckOfTheGivenLengths) {
  StatoMotoreTR s = Muro();
  CalcolaSpinta(s, 1, 0);
  EXPECT_NEAR(s.PuntiRotturaTR[2].X, 100 * std::cos(Rad(60)), 1e-3);
  EXPECT_NEAR(s.PuntiRotturaTR[2].Y, 100 * std::sin(Rad(60)), 1e-3);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const double z = s.ProfonditaRinforziTR[i];
    const double sh = 2 * z / 3;
    EXPECT_NEAR(s.PressioneOrizzontaleTR[i], sh, 1e-5);
    // The top layer is as thick as the second.
    EXPECT_NEAR(s.TiroRinforziTR[i], 1.0 * sh, 1e-5);
    const double Lr = XRottura(3 - z);
    EXPECT_NEAR(s.LunghezzaNonEfficaceTR[i], Lr, 1e-4);
    EXPECT_NEAR(s.LunghezzaEfficaceTR[i], 4 - Lr, 1e-4);
    EXPECT_NEAR(s.LunghezzaTotaleTR[i], 4, 1e-4);
    const double g = 2 * 0.05 * 2 * z * std::tan(Rad(30));
    EXPECT_NEAR(s.ResistenzaSfilamentoTR[i], g, 1e-5);
    EXPECT_NEAR(s.FsSfilamentoTR[i], g * (4 - Lr) / sh, 1e-3);
    EXPECT_NEAR(s.TensioneRinforziTR[i], sh / (0.05 * 0.004), 1e-1);
    EXPECT_NEAR(s.FsRotturaTR[i], 0.05 * 0.004 * 30000 / sh, 1e-3);
    EXPECT_NEAR(s.ResistenzaUltimaTR[i], 6, 1e-4);
  }
  // An imposed angle moves the line.
  CalcolaSpinta(s, 1, 45);
  EXPECT_NEAR(s.LunghezzaNonEfficaceTR[3], 0.5, 1e-4);
}

TEST_F(CalcolaSpintaTest, UnitAnchorageDesign) {
  StatoMotoreTR s = Muro();
  // A new layer, still without length, is designed from the line's distance, not from 0.
  s.LunghezzaRinforziTR[1] = 0;
  CalcolaSpinta(s, 0, 0);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(s.FsSfilamentoTR[i], 1.0f, 1e-5);
    EXPECT_NEAR(s.LunghezzaTotaleTR[i], s.LunghezzaNonEfficaceTR[i] + s.LunghezzaEfficaceTR[i],
                1e-6);
  }
  EXPECT_NEAR(s.LunghezzaNonEfficaceTR[1], XRottura(2.5), 1e-4);
  EXPECT_GT(s.LunghezzaTotaleTR[1], XRottura(2.5));
}

TEST_F(CalcolaSpintaTest, AShortLayerInFrontOfTheLineIsNotAnchored) {
  StatoMotoreTR s = Muro();
  s.LunghezzaRinforziTR[1] = 0.5f;  // the line is 1.44 m behind the face at this height
  CalcolaSpinta(s, 1, 0);
  EXPECT_NEAR(s.LunghezzaNonEfficaceTR[1], 0.5, 1e-6);
  EXPECT_NEAR(s.LunghezzaEfficaceTR[1], 0.0, 1e-6);
  EXPECT_NEAR(s.FsSfilamentoTR[1], 0.0, 1e-6);
  // A layer starting behind the line is anchored over its whole length.
  s.PosizioneRinforziTR[1].X = 2;
  CalcolaSpinta(s, 1, 0);
  EXPECT_NEAR(s.LunghezzaNonEfficaceTR[1], 0.0, 1e-6);
  EXPECT_NEAR(s.LunghezzaEfficaceTR[1], 0.5, 1e-6);
}

TEST_F(CalcolaSpintaTest, LayerWithoutPullAndSingleLayer) {
  StatoMotoreTR s = Muro(1);
  CalcolaSpinta(s, 1, 0);
  EXPECT_NEAR(s.TiroRinforziTR[1], 0.5 * 2 * 0.5 / 3, 1e-6);  // dz = z for a single layer

  s = Muro();
  s.ProfonditaRinforziTR[1] = 0;  // at the top: no pressure, no tension
  s.PosizioneRinforziTR[1].Y = 3;
  CalcolaSpinta(s, 1, 0);
  EXPECT_EQ(s.TiroRinforziTR[1], 0.0f);
  EXPECT_EQ(s.FsSfilamentoTR[1], -100.0f);
  EXPECT_EQ(s.FsRotturaTR[1], -100.0f);
  EXPECT_EQ(s.TensioneRinforziTR[1], -100.0f);

  StatoMotoreTR vuoto;
  CalcolaSpinta(vuoto, 0, 0);
  EXPECT_EQ(vuoto.TiroRinforziTR.size(), 1u);
}

TEST_F(CalcolaSpintaTest, LoadsAddUp) {
  const SurchargeTR a = Carico(1, 3, 3, 2, 1.5f);
  const SurchargeTR b = Carico(4, 7, 3, 1, 1);
  auto Conto = [](std::vector<SurchargeTR> carichi) {
    StatoMotoreTR s = Muro();
    carichi.insert(carichi.begin(), SurchargeTR{});
    s.SovraccarichiTR = carichi;
    CalcolaSpinta(s, 1, 0);
    return s;
  };
  const StatoMotoreTR nessuno = Conto({}), soloA = Conto({a}), soloB = Conto({b}),
                      entrambi = Conto({a, b});
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const double z = nessuno.ProfonditaRinforziTR[i];
    EXPECT_NE(soloA.PressioneOrizzontaleTR[i], nessuno.PressioneOrizzontaleTR[i]);
    EXPECT_NEAR(entrambi.PressioneOrizzontaleTR[i] - nessuno.PressioneOrizzontaleTR[i],
                (soloA.PressioneOrizzontaleTR[i] - nessuno.PressioneOrizzontaleTR[i]) +
                    (soloB.PressioneOrizzontaleTR[i] - nessuno.PressioneOrizzontaleTR[i]),
                1e-5);
    // The vertical stress spreads 2:1: q b / (b + 2z) of each load.
    const double svq = 2 * 1.5 * 2 / (2 + 2 * z) + 1 * 3 / (3 + 2 * z);
    EXPECT_NEAR(entrambi.ResistenzaSfilamentoTR[i], 2 * 0.05 * (2 * z + svq) * std::tan(Rad(30)),
                1e-5);
  }
}

TEST_F(CalcolaSpintaTest, ReinforcementTypes) {
  StatoMotoreTR s = Muro();
  s.CoefficientePulloutTR = 0.8f;
  s.TipoRinforziTR = {0, 0, 1, 2};
  s.ResistenzaRinforziTR[3] = 5;  // t/m for a sheet
  CalcolaSpinta(s, 1, 0);
  const double t = std::tan(Rad(30));
  const double z2 = 1.5, z3 = 2.5;
  EXPECT_NEAR(s.ResistenzaSfilamentoTR[1], 2 * 0.05 * 2 * 0.5 * t * 0.8, 1e-6);
  // A bar: its perimeter, no pull-out coefficient.
  EXPECT_NEAR(s.ResistenzaSfilamentoTR[2], kPi * 0.05 * 2 * z2 * t, 1e-6);
  EXPECT_NEAR(s.ResistenzaUltimaTR[2], 0.05 * 0.05 * kPi / 4 * 30000, 1e-3);
  EXPECT_NEAR(s.TensioneRinforziTR[2], s.TiroRinforziTR[2] / (0.05 * 0.05 * kPi / 4), 1e-2);
  // A sheet: both faces per metre, its strength per metre, no stress.
  EXPECT_NEAR(s.ResistenzaSfilamentoTR[3], 2 * 2 * z3 * t * 0.8, 1e-5);
  EXPECT_NEAR(s.ResistenzaUltimaTR[3], 5, 1e-6);
  EXPECT_EQ(s.TensioneRinforziTR[3], 0.0f);
  EXPECT_NEAR(s.FsRotturaTR[3], 5 / s.TiroRinforziTR[3], 1e-4);
}

}  // namespace
}  // namespace vardo

namespace vardo {
namespace {

// Centimetres and kilonewtons: every converted field shows its own factor.
UnitaVisualizzazione UnitaCmKN() {
  UnitaVisualizzazione u;
  u.FattoreLunghezze = 0.01f;
  u.FattorePesi = 0.10197f;
  u.FattorePressioni = 0.10197f;
  u.FattoreForze = 0.10197f;
  return u;
}

TEST(SalvaRisultatiSpinta, UnitsOrderAndFailureLine) {
  Progetto p;
  ReinforcedEarthTypology tip;
  tip.Rinforzi.assign(4, LayerTR{});
  for (int i = 1; i <= 3; ++i) {
    tip.Rinforzi[i].X = 10.0f * i;
    tip.Rinforzi[i].Prodotto = static_cast<int16_t>(i);
  }
  tip.Combinazioni.assign(2, CombinationTR{});
  p.TerreRinforzate.push_back(tip);

  StatoMotoreTR s;
  s.PuntiRotturaTR[1] = PointTR{1, 2};
  s.PuntiRotturaTR[2] = PointTR{51, 88};
  for (auto* v :
       {&s.TiroRinforziTR, &s.LunghezzaNonEfficaceTR, &s.LunghezzaEfficaceTR, &s.LunghezzaTotaleTR,
        &s.PressioneOrizzontaleTR, &s.FsSfilamentoTR, &s.TensioneRinforziTR, &s.FsRotturaTR,
        &s.ResistenzaSfilamentoTR, &s.ResistenzaUltimaTR})
    v->assign(4, 0.0f);
  for (int k = 1; k <= 3; ++k) {
    s.LunghezzaNonEfficaceTR[k] = 1.0f * k;
    s.LunghezzaEfficaceTR[k] = 2.0f * k;
    s.LunghezzaTotaleTR[k] = 3.0f * k;
    s.PressioneOrizzontaleTR[k] = 4.0f * k;
    s.FsSfilamentoTR[k] = 5.0f * k;
    s.TensioneRinforziTR[k] = 6.0f * k;
    s.TiroRinforziTR[k] = 7.0f * k;
    s.FsRotturaTR[k] = 8.0f * k;
    s.ResistenzaSfilamentoTR[k] = 9.0f * k;
    s.ResistenzaUltimaTR[k] = 11.0f * k;
  }
  s.TensioneRinforziTR[3] = -100;

  const UnitaVisualizzazione u = UnitaCmKN();
  SalvaRisultatiSpinta(p, s, u, 1, 1);
  const CombinationTR& c = p.TerreRinforzate[1].Combinazioni[1];
  EXPECT_FLOAT_EQ(c.LineaRottura[1].X, 100);
  EXPECT_FLOAT_EQ(c.LineaRottura[2].Y, 8800);
  ASSERT_EQ(c.Rinforzi.size(), 4u);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const LayerTR& l = c.Rinforzi[i];
    const float k =
        static_cast<float>(4 - i);  // the typology's first layer is the engine's bottom one
    EXPECT_EQ(l.Prodotto, i);
    EXPECT_FLOAT_EQ(l.X, 10.0f * i);
    EXPECT_FLOAT_EQ(l.Lr, 1.0f * k / 0.01f);
    EXPECT_FLOAT_EQ(l.Le, 2.0f * k / 0.01f);
    EXPECT_FLOAT_EQ(l.Lt, 3.0f * k / 0.01f);
    EXPECT_FLOAT_EQ(l.Pressione, 4.0f * k / 0.10197f);
    EXPECT_FLOAT_EQ(l.FsSfilamento, 5.0f * k);
    EXPECT_FLOAT_EQ(l.Spinta, 7.0f * k / 0.10197f);
    EXPECT_FLOAT_EQ(l.FsRottura, 8.0f * k);
    EXPECT_FLOAT_EQ(l.ResistenzaSfilamento, 9.0f * k);
    EXPECT_FLOAT_EQ(l.ResistenzaUltima, 11.0f * k);
  }
  EXPECT_FLOAT_EQ(c.Rinforzi[1].Tensione, -100 / 0.10197f);
  EXPECT_FLOAT_EQ(c.Rinforzi[2].Tensione, 12 / 0.10197f);
  // The typology's own layers are untouched; a missing combination changes nothing.
  EXPECT_EQ(p.TerreRinforzate[1].Rinforzi[1].Lt, 0.0f);
  const Progetto prima = p;
  SalvaRisultatiSpinta(p, s, u, 1, 2);
  SalvaRisultatiSpinta(p, s, u, 2, 1);
  EXPECT_TRUE(p.TerreRinforzate == prima.TerreRinforzate);
}

}  // namespace
}  // namespace vardo
