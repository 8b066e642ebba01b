/*
 * Checks the plastic moment calculations against answers reached by other means: closed formulas
 * for areas and for a bare tube, and a strip-by-strip integration of stresses for the full tables.
 * Compression is positive and y is measured upwards from the section's centre. The neutral axis
 * therefore starts at the top with everything in tension and moves down one step per table row
 * until everything is compressed. Larghezza gives circle widths, Strisce turns widths and stresses
 * into N and M, and the table tests compare these row by row. Tests that use the input record pass
 * 0 for the reinforced concrete section and 1 for the tube.
 */
#include "works/momento_plastico.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace vardo {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Chord of a circle of radius R at height y. Returning 0 outside the circle keeps the root's
// argument positive and lets a small circle be integrated over the range of a larger one.
double Larghezza(double R, double y) {
  return std::abs(y) < R ? 2.0 * std::sqrt(R * R - y * y) : 0.0;
}

struct Risultante {
  double N = 0;
  double M = 0;
};

// Fibre integration in horizontal strips: width(y) of the material, its stress above and below
// the neutral axis y = h.
template <class FnLarghezza>
Risultante Strisce(double Rmax, double h, double sopra, double sotto, FnLarghezza larghezza) {
  constexpr int kStrisce = 40000;
  const double dy = 2.0 * Rmax / kStrisce;
  Risultante r;
  for (int i = 0; i < kStrisce; ++i) {
    // Each strip is sampled at its middle. With Rmax 0.3 a strip is 0.000015 high, and the one cut
    // by the neutral axis counts wholly on one side, so the result is close but not exact.
    const double y = -Rmax + (i + 0.5) * dy;
    const double dA = larghezza(y) * dy;
    const double sigma = y > h ? sopra : sotto;
    r.N += sigma * dA;
    r.M += sigma * dA * y;
  }
  return r;
}

TEST(PlasticMoment, ClosedForms) {
  const double R = 0.5, D = 1.0;
  struct Caso {
    const char* nome;
    double valore;
    double atteso;
  };
  // For depth R/2 the factor is acos(1/2) - sqrt(3)/4 = 1.047198 - 0.433013 = 0.614185. A depth
  // past the diameter must stop at the whole area. The last cap is 0.005 deep in a wall of 0.01,
  // so it does not reach the hole.
  const Caso casi[] = {
      {"segment at R/2", AreaCompressaCerchio(D, R / 2), 0.614185 * R * R},
      {"half circle at R", AreaCompressaCerchio(D, R), kPi * R * R / 2},
      {"whole circle at D", AreaCompressaCerchio(D, D), kPi * R * R},
      {"nothing at 0", AreaCompressaCerchio(D, 0.0), 0.0},
      {"whole circle past D", AreaCompressaCerchio(D, 1.5 * D), kPi * R * R},
      {"whole annulus at D_o", AreaCompressaCorona(0.2, 0.18, 0.2), kPi * (0.01 - 0.0081)},
      {"half annulus at R_o", AreaCompressaCorona(0.2, 0.18, 0.1), kPi * (0.01 - 0.0081) / 2},
      // Above the inner circle's top only the outer segment is compressed.
      {"annulus cap above the hole", AreaCompressaCorona(0.2, 0.18, 0.005),
       AreaCompressaCerchio(0.2, 0.005)},
  };
  for (const Caso& c : casi) EXPECT_NEAR(c.valore, c.atteso, 1e-6) << c.nome;
}

TEST(PlasticMoment, ThinTubeAtZeroAxialForceIsTheFullyPlasticMoment) {
  const double Do = 0.2, t = 0.01, fyd = 250000.0;
  const double Di = Do - 2 * t;
  // With N = 0 the axis passes through the centre and all the steel yields: 250000 * (0.008 -
  // 0.005832) / 6 = 90.333.
  const double atteso = fyd * (Do * Do * Do - Di * Di * Di) / 6.0;
  ASSERT_NEAR(atteso, 90.333, 1e-3);
  const RisultatoMomento r = MomentoPlasticoTubolare(0.0, Do, Di, fyd, 0.0, 0.0, false);
  ASSERT_FALSE(r.Errore);
  EXPECT_NEAR(r.My, atteso, 1e-9);

  // Through the window's record: a tube whose concrete does not count ignores D_c.
  RecordDatiMomentoPlastico d;
  d.DiametroEsternoTubolare = 0.2f;
  d.SpessoreTubolare = 0.01f;
  d.fyd_Tubolare = 250000.0f;
  d.fcd_Tubolare = 14166.67f;
  d.EscludiContributoCalcestruzzo = 1;
  d.DiametroSezioneCLSTubolare = 0.3f;
  const RisultatoMomento a = CalcolaMomento(1, d);
  d.DiametroSezioneCLSTubolare = 0.9f;
  const RisultatoMomento b = CalcolaMomento(1, d);
  ASSERT_FALSE(a.Errore);
  // The record holds floats, so this tolerance is wider than the 1e-9 used for the direct call
  // with doubles.
  EXPECT_NEAR(a.My, 90.333, 2e-3);
  EXPECT_EQ(a.My, b.My);
  // Counting the concrete raises the moment.
  d.EscludiContributoCalcestruzzo = 0;
  EXPECT_GT(CalcolaMomento(1, d).My, b.My);
}

TEST(PlasticMoment, BarsLieOnTheCoverCircleFromTheRightEvenly) {
  // The bar centres lie at 0.6 / 2 - 0.05 = 0.25: the cover reaches to the centre, and the bar
  // diameter does not shift it.
  const auto barre = PosizioniBarre(0.6, 10, 0.016, 0.05);
  ASSERT_EQ(barre.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const double teta = 2 * kPi * i / 10;
    EXPECT_NEAR(barre[i].x, 0.25 * std::cos(teta), 1e-12) << i;
    EXPECT_NEAR(barre[i].y, 0.25 * std::sin(teta), 1e-12) << i;
    EXPECT_EQ(barre[i].Diametro, 0.016);
  }
  EXPECT_NEAR(barre[0].y, 0.0, 1e-15);
  EXPECT_GT(barre[0].x, 0.0);
}

TEST(PlasticMoment, ReinforcedConcreteTableMatchesFibreIntegration) {
  const double D = 0.6, R = 0.3, fcd = 14166.67, fyd = 391304.35;
  const auto barre = PosizioniBarre(D, 10, 0.016, 0.05);
  TabellaMomento t;
  ASSERT_FALSE(MomentoPlasticoSezioneCA(D, fcd, barre, fyd, 0.0, &t).Errore);
  for (int k = 0; k <= kPassiMomento; ++k) {
    const double h = R - k * D / kPassiMomento;
    // Concrete carries no tension, hence the 0 below the axis. Its full width is used, without
    // deducting the area taken up by the bars.
    Risultante atteso = Strisce(R, h, fcd, 0.0, [&](double y) { return Larghezza(R, y); });
    for (const BarraSezione& b : barre) {
      const double F = fyd * kPi * b.Diametro * b.Diametro / 4;
      // A bar lies wholly on one side of the axis, and one exactly on it counts as pulling. The
      // 1e-9 keeps rounding in the sine or in h from flipping such a bar, which would change N by
      // twice its force.
      const double s = b.y <= h + 1e-9 ? -1.0 : 1.0;
      atteso.N += s * F;
      atteso.M += s * F * b.y;
    }
    // The tolerance is a share of the full concrete force rather than of N itself, because N
    // passes through zero along the table.
    EXPECT_NEAR(t.N[k], atteso.N, 2e-4 * std::abs(fcd * kPi * R * R)) << k;
    EXPECT_NEAR(t.M[k], atteso.M, 2e-4 * std::abs(fcd * kPi * R * R * R)) << k;
  }
  // Pure tension at the start: every bar pulls, no concrete; the whole section pushes at the end.
  const double As = 10 * kPi * 0.016 * 0.016 / 4;
  EXPECT_NEAR(t.N[0], -fyd * As, 1e-6);
  EXPECT_NEAR(t.N[kPassiMomento], fcd * kPi * R * R + fyd * As, 1e-6);
  EXPECT_NEAR(t.M[kPassiMomento], 0.0, 1e-6);

  // N at the ends of the table is a result, beyond them there is none.
  struct Caso {
    double N;
    bool errore;
    double My;
  };
  // Between rows the moment is interpolated linearly: N halfway between rows 7 and 8 gives the
  // mean of their moments. One unit past either end is already an error with My 0.
  const Caso casi[] = {
      {t.N[kPassiMomento], false, t.M[kPassiMomento]},
      {t.N[0], false, t.M[0]},
      {t.N[kPassiMomento] + 1.0, true, 0.0},
      {t.N[0] - 1.0, true, 0.0},
      {(t.N[7] + t.N[8]) / 2, false, (t.M[7] + t.M[8]) / 2},
  };
  for (const Caso& c : casi) {
    const RisultatoMomento r = MomentoPlasticoSezioneCA(D, fcd, barre, fyd, c.N);
    EXPECT_EQ(r.Errore, c.errore) << c.N;
    EXPECT_NEAR(r.My, c.My, 1e-9) << c.N;
  }
}

TEST(PlasticMoment, TubeWithConcreteHasOneNeutralAxisAndTrueCentroids) {
  const double Dc = 0.4, Do = 0.3, Di = 0.28, fyd = 250000, fcd = 14166.67;
  const double Rc = Dc / 2, Ro = Do / 2, Ri = Di / 2;
  TabellaMomento t;
  ASSERT_FALSE(MomentoPlasticoTubolare(Dc, Do, Di, fyd, fcd, 0.0, true, &t).Errore);
  for (int k = 0; k <= kPassiMomento; ++k) {
    const double h = Rc - k * Dc / kPassiMomento;
    const Risultante acciaio =
        Strisce(Rc, h, fyd, -fyd, [&](double y) { return Larghezza(Ro, y) - Larghezza(Ri, y); });
    // The concrete fills the whole circle of diameter Dc, inside and outside the tube, except for
    // the steel ring. Both materials share the same h, which runs over Dc and so begins above the
    // tube.
    const Risultante cls = Strisce(Rc, h, fcd, 0.0, [&](double y) {
      return Larghezza(Rc, y) - (Larghezza(Ro, y) - Larghezza(Ri, y));
    });
    EXPECT_NEAR(t.N[k], acciaio.N + cls.N, 1e-3 * fyd * kPi * (Ro * Ro - Ri * Ri)) << k;
    EXPECT_NEAR(t.M[k], acciaio.M + cls.M, 1e-3 * fyd * kPi * (Ro * Ro - Ri * Ri) * Ro) << k;
  }
}

TEST(PlasticMoment, RefusedInputsGiveNoResult) {
  RecordDatiMomentoPlastico d;
  d.DiametroSezione = 0.6f;
  d.NumeroBarre = 10;
  d.DiametroBarre = 0.016f;
  d.Copriferro = 0.05f;
  d.fcd = 14166.67f;
  d.fyd = 250000;
  EXPECT_FALSE(CalcolaMomento(0, d).Errore);
  // Less than one bar, an absurdly large count and NaN must all be refused. NaN makes every
  // ordered comparison false, so a check that only rejects values outside a range would let it
  // through.
  for (float n : {0.0f, -3.0f, 0.5f, 1e9f, std::nanf("")}) {
    RecordDatiMomentoPlastico e = d;
    e.NumeroBarre = n;
    EXPECT_TRUE(CalcolaMomento(0, e).Errore) << n;
  }
  RecordDatiMomentoPlastico e = d;
  e.fcd = 0;
  EXPECT_TRUE(CalcolaMomento(0, e).Errore);
  // A wall thicker than the radius leaves no tube.
  RecordDatiMomentoPlastico tubo;
  tubo.DiametroEsternoTubolare = 0.2f;
  tubo.SpessoreTubolare = 0.11f;
  tubo.fyd_Tubolare = 250000;
  tubo.EscludiContributoCalcestruzzo = 1;
  EXPECT_TRUE(CalcolaMomento(1, tubo).Errore);
  // The wall now equals the radius, so the inner diameter is exactly 0, which is still accepted.
  tubo.SpessoreTubolare = 0.1f;  // a solid steel bar
  EXPECT_FALSE(CalcolaMomento(1, tubo).Errore);
  tubo.DiametroEsternoTubolare = 0;
  EXPECT_TRUE(CalcolaMomento(1, tubo).Errore);
}

}  // namespace
}  // namespace vardo
