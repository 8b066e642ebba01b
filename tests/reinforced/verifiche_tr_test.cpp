/*
 * Compares the checks of a reinforced-earth wall with hand calculations: the lever arm of a
 * trapezoidal pressure diagram, the facing blocks one by one, the reinforced mass as a whole, and
 * the storing of the mass results. VerificaCombinazione takes the typology in display units and
 * writes the block results straight into its combination. VerificaMassaRinforzata leaves its
 * results in the engine state, in metres and tonnes, so it has to run before
 * SalvaRisultatiVerifiche, which converts them and copies them into the combination. Typologies,
 * combinations, layers, surcharges and outline points are counted from 1, with a filler at 0.
 */
#include "reinforced/verifiche_tr.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "fixture_tr.h"
#include "reinforced/combinazioni_tr.h"
#include "reinforced/spinta_tr.h"

namespace vardo {
namespace {

constexpr double kPi = 3.14159265358979;
double TanGradi(double g) { return std::tan(g * kPi / 180.0); }

TEST(BraccioDiagrammaTrapezio, TriangleTrapezoidAndNullDiagram) {
  // The first argument is the pressure at the top, the second its increase down to the base: (0,
  // 3) is a triangle acting at 1.5 / 3, (2, 0) a rectangle acting at 1.5 / 2.
  EXPECT_NEAR(BraccioDiagrammaTrapezio(0, 3, 1.5f), 0.5, 1e-6);
  EXPECT_NEAR(BraccioDiagrammaTrapezio(2, 0, 1.5f), 0.75, 1e-6);
  // 2 at the top, 3 at the base: H (2a + b) / (3 (a + b)) above the base.
  EXPECT_NEAR(BraccioDiagrammaTrapezio(2, 1, 1.5f), 1.5 * 7 / 15, 1e-6);
  // With no area the formula would divide zero by zero; the arm is exactly 0 instead.
  EXPECT_EQ(BraccioDiagrammaTrapezio(0, 0, 1.5f), 0.0f);
}

// ------------------------------------------------------------------------------------------
// Facing blocks.

class BlockCheck : public test::ConTestiTR {
 protected:
  // Blocks 1 m wide and 1.5 m high in a wall 4.5 m high, lengths divided by l; the flagged
  // vertices run from the toe up, as the window generates them. Fill of 2 t/m³ at 30 degrees,
  // no wall friction: KA = 1/3.
  void Prepara(float l = 1.0f, int blocchi = 1) {
    // Rebuilds the typology, which drops earlier layers and results, but sets only some fields of
    // the engine state: surcharges, Kh and the resistance between blocks stay from one call to the
    // next within a test.
    u.FattoreLunghezze = l;
    ReinforcedEarthTypology t;
    t.BaseBlocco = 1.0f / l;
    t.AltezzaBlocco = 1.5f / l;
    t.AttritoFondazione = 30.0f;
    const float h = 1.5f * static_cast<float>(blocchi);
    t.Vertici = {{}};
    // One flagged vertex for each block, at the base of its front corner: y = 0, 1.5 and 3 for
    // three blocks. The two vertices at the back are not flagged and so give no block.
    for (int i = 0; i < blocchi; ++i)
      t.Vertici.push_back({0.0f, 1.5f * static_cast<float>(i) / l, kVero});
    t.Vertici.push_back({6.0f / l, h / l, kFalso});
    t.Vertici.push_back({6.0f / l, 0.0f, kFalso});
    t.Combinazioni.resize(2);
    t.Combinazioni[1].Rinforzi.resize(1);
    p.TerreRinforzate = {ReinforcedEarthTypology{}, t};

    // The engine's outline is in metres, so the vertices just divided by l are multiplied back.
    s.ProfiloTR = {{}};
    for (std::size_t i = 1; i < t.Vertici.size(); ++i)
      s.ProfiloTR.push_back({t.Vertici[i].X * l, t.Vertici[i].Y * l});
    s.PesoTerreniTR = {0, 2.0f, 1.8f, 1.9f};
    s.AttritoTerreniTR = {0, 30.0f, 30.0f, 32.0f};
    s.PesoBlocchiTR = 2.0f;
    s.LunghezzaFondazioneTR = 0.0f;
  }
  CombinationTR& Comb() { return p.TerreRinforzate[1].Combinazioni[1]; }
  // Takes metres and stores display units, as the typology holds them; the two resistances are
  // stored as given. Prepara must come first, since it replaces the list of layers.
  void Strato(float x, float y, float le, float rs, float ru) {
    LayerTR r;
    r.X = x / u.FattoreLunghezze;
    r.Y = y / u.FattoreLunghezze;
    r.Le = le / u.FattoreLunghezze;
    r.ResistenzaSfilamento = rs;
    r.ResistenzaUltima = ru;
    Comb().Rinforzi.push_back(r);
  }
  void Verifica() { VerificaCombinazione(p, s, u, 1, 1); }

  Progetto p;
  StatoMotoreTR s;
  UnitaVisualizzazione u = test::UnitaMetri();
};

TEST_F(BlockCheck, ABlockWithoutSurchargeOrEarthquake) {
  Prepara();
  s.ResistenzaTraBlocchiTR = 1.0f;
  Verifica();
  const CombinationTR& c = Comb();
  ASSERT_EQ(c.BlocchiSpinta.size(), 2u);
  // sigma 0 at the top, 1.5 / 3 x 2 = 1 at the base: S = 0.75 at H/3.
  EXPECT_NEAR(c.BlocchiSpinta[1], 0.75, 1e-6);
  // W = 1 x 1.5 x 2 = 3 at 0.5; Mo = 0.5 x 0.75.
  EXPECT_NEAR(c.BlocchiFsRibaltamento[1], 1.5 / 0.375, 1e-5);
  // Hnet = 0.75 - 1 is not positive: sliding shown as OK.
  EXPECT_EQ(c.BlocchiFsScorrimento[1], 2.0f);
  ASSERT_EQ(c.BlocchiFondazione.size(), 15u);
  // Item 2 is the net horizontal force, 0.75 - 1, kept with its negative sign; item 3 is the
  // block's weight.
  EXPECT_NEAR(c.BlocchiFondazione[2], -0.25, 1e-6);
  EXPECT_NEAR(c.BlocchiFondazione[3], 3.0, 1e-6);

  // Without resistance between the blocks the net force is the whole thrust, so a real factor
  // comes out: 3 x 0.577 / 0.75 = 2.31.
  s.ResistenzaTraBlocchiTR = 0.0f;
  Verifica();
  EXPECT_NEAR(Comb().BlocchiFsScorrimento[1], 3.0 * TanGradi(30) / 0.75, 1e-4);
}

TEST_F(BlockCheck, AWallListedFromTheToeGivesPositiveDepths) {
  Prepara(1.0f, 3);
  Verifica();
  const CombinationTR& c = Comb();
  ASSERT_EQ(c.BlocchiY.size(), 4u);
  // The results run from the top block down, against the order of the vertices: index 1 is the
  // block with its base at 3, index 3 the one at the toe.
  EXPECT_EQ(c.BlocchiY[1], 3.0f);
  EXPECT_EQ(c.BlocchiY[2], 1.5f);
  EXPECT_EQ(c.BlocchiY[3], 0.0f);
  // The bottom block: 2 at its top, 3 at its base; thrust 3.75 at 0.7 above its base.
  EXPECT_NEAR(c.BlocchiSpinta[1], 0.75, 1e-5);
  // The mean pressure 2.5 over 1.5 m.
  EXPECT_NEAR(c.BlocchiSpinta[3], 3.75, 1e-5);
  // Moments about the bottom block's toe, over the three blocks.
  const double Mo = 0.75 * 3.5 + 2.25 * (1.5 + 1.5 * 4 / 9.0) + 3.75 * 0.7;
  // Three blocks of weight 3, each with its centre 0.5 from the toe, give 4.5 against Mo = 2.625 +
  // 4.875 + 2.625 = 10.125: a factor of 0.444.
  const double Ms = 3 * 0.5 * 3;
  EXPECT_NEAR(c.BlocchiFsRibaltamento[3], Ms / Mo, 1e-4);
  // Depths taken with the wrong sign from a list that starts at the toe would make the pressures,
  // and with them the factors, negative.
  for (std::size_t i = 1; i <= 3; ++i) EXPECT_GT(c.BlocchiFsRibaltamento[i], 0.0f) << i;
}

TEST_F(BlockCheck, EarthquakeOnlyWithFactorSSXButInertiaAlways) {
  Prepara();
  s.KhTR = 0.2f;
  Verifica();
  // Both values are copied because the second Verifica overwrites the arrays they come from.
  const float statica = Comb().BlocchiSpinta[1];
  const float ribaltamento = Comb().BlocchiFsRibaltamento[1];
  EXPECT_NEAR(statica, 0.75, 1e-6);
  // The block's inertia 0.2 x 3 at 0.75 is in Mo even without the seismic action.
  EXPECT_NEAR(ribaltamento, 1.5 / (0.375 + 0.2 * 3 * 0.75), 1e-5);
  // Only now does Kh reach the thrust, which has to grow by more than a tenth.
  s.FattoreSSX = 1.0f;
  s.FattoreSSY = 1.0f;
  Verifica();
  EXPECT_GT(Comb().BlocchiSpinta[1], statica * 1.1f);
}

TEST_F(BlockCheck, ReinforcementLinkedToTheCorner) {
  struct Caso {
    float x, y;
    float atteso;
  };
  // T = min(pull-out x Le, ultimate): 2 x 1.5 = 3 against 5.
  const Caso casi[] = {
      {0.05f, -0.05f, 3.0f}, {0.1f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.0f}, {-0.09f, 0.09f, 3.0f}};
  // A layer belongs to the corner when both x and y differ from it by less than 0.1 m; exactly 0.1
  // is already out. The axes are tested separately: (-0.09, 0.09) is 0.127 m away and still
  // counts.
  for (const Caso& k : casi) {
    SCOPED_TRACE(testing::Message() << k.x << ", " << k.y);
    // Each case starts again from an empty list, or a layer linked in the case before would still
    // give its 3.
    Prepara();
    Strato(k.x, k.y, 1.5f, 2.0f, 5.0f);
    Verifica();
    EXPECT_NEAR(Comb().BlocchiResistenzaGeogriglia[1], k.atteso, 1e-6);
  }
  // Two layers at the corner: the later one counts, limited by its ultimate resistance.
  Prepara();
  Strato(0, 0, 1.5f, 2.0f, 5.0f);
  // 2 x 4 = 8 is cut to the ultimate 5; taking the first layer would give 3.
  Strato(0, 0, 4.0f, 2.0f, 5.0f);
  Verifica();
  EXPECT_NEAR(Comb().BlocchiResistenzaGeogriglia[1], 5.0, 1e-6);
}

// A surcharge q between x1 and x2 with a combination factor of 1.5, the fq of the expected values.
SurchargeTR Carico(float x1, float x2, float q) {
  SurchargeTR c;
  c.X = x1;
  c.X2 = x2;
  c.Q = q;
  ImpostaFattoreCombinazione(c, 1.5f);
  return c;
}

TEST_F(BlockCheck, OnlyTheFirstSurchargeAndBeforeTheEndOfTheProfile) {
  struct Caso {
    std::vector<SurchargeTR> carichi;
    double Q;
  };
  // Q = H x q KA x fq = 1.5 x 3/3 x 1.5.
  const Caso casi[] = {{{SurchargeTR{}, Carico(1, 4, 3)}, 2.25},
                       {{SurchargeTR{}, Carico(6, 8, 3), Carico(1, 4, 3)}, 0.0},
                       {{SurchargeTR{}}, 0.0}};
  // The profile ends at x = 6. In the second case the first surcharge starts right there and gives
  // nothing, and the one after it, which alone would give 2.25, is not looked at. In the third the
  // list holds just the filler.
  for (const Caso& k : casi) {
    Prepara();
    s.SovraccarichiTR = k.carichi;
    Verifica();
    // Q at mid-height of the block: Mo = 0.375 + 0.75 Q.
    EXPECT_NEAR(Comb().BlocchiFsRibaltamento[1], 1.5 / (0.375 + 0.75 * k.Q), 1e-5);
  }
}

TEST_F(BlockCheck, FoundationAngleAndEccentricity) {
  Prepara();
  p.TerreRinforzate[1].AttritoFondazione = 0.0f;
  Verifica();
  // A friction angle of 0 is replaced by 38 degrees in the typology itself, so the change outlasts
  // the call.
  EXPECT_EQ(p.TerreRinforzate[1].AttritoFondazione, 38.0f);
  // No foundation width: the block's. Resultant at (1.5 - 0.375)/3 from the toe.
  EXPECT_EQ(s.DatiCaricoLimite[6], 1.0f);
  // The stabilizing moment 1.5 less the overturning 0.375 leaves 1.125; over the weight 3 that is
  // 0.375 from the toe, an eccentricity of 0.125.
  EXPECT_NEAR(s.DatiCaricoLimite[8], 0.5 - 1.125 / 3, 1e-6);
  EXPECT_GT(s.SFCaricoLimiteTR, 0.0f);
  EXPECT_EQ(Comb().BlocchiFondazione[4], s.SFCaricoLimiteTR);
  // A foundation width that is set takes the place of the block's.
  p.TerreRinforzate[1].LarghezzaFondazione = 2.0f;
  Verifica();
  EXPECT_EQ(s.DatiCaricoLimite[6], 2.0f);

  // A surcharge that throws the resultant beyond the base: no bearing capacity by either method.
  for (int32_t metodo : {0, 1}) {
    SCOPED_TRACE(metodo);
    Prepara();
    s.MetodoCaricoLimite = metodo;
    // Q = 1.5 x 30/3 x 1.5 = 22.5 at 0.75 raises Mo to 17.25 against 1.5, so the eccentricity is
    // 0.5 + 15.75 / 3 = 5.75, far outside a base 1 m wide.
    s.SovraccarichiTR = {SurchargeTR{}, Carico(1, 4, 30)};
    Verifica();
    EXPECT_GT(s.DatiCaricoLimite[8], 0.5f);
    EXPECT_EQ(s.SFCaricoLimiteTR, 0.0f);
    EXPECT_EQ(Comb().BlocchiFondazione[1], 0.0f);
  }
}

TEST_F(BlockCheck, CentimetresAsMetresAndOldResultsCleared) {
  Prepara(1.0f, 2);
  Strato(0, 1.5f, 1.0f, 2.0f, 5.0f);
  s.SovraccarichiTR = {SurchargeTR{}, Carico(1, 4, 3)};
  Verifica();
  // A copy, not a reference: the next Prepara replaces the typology that holds these results.
  const CombinationTR metri = Comb();
  Prepara(0.01f, 2);
  Strato(0, 1.5f, 1.0f, 2.0f, 5.0f);
  // The same numbers as in the run in metres, because surcharges belong to the engine state and
  // are not in display units.
  s.SovraccarichiTR = {SurchargeTR{}, Carico(1, 4, 3)};
  Verifica();
  const CombinationTR& cm = Comb();
  ASSERT_EQ(cm.BlocchiX.size(), 3u);
  // Coordinates are stored in display units, so they are brought back to metres here; the thrusts,
  // resistances and factors in the loop must agree without conversion.
  EXPECT_NEAR(cm.BlocchiY[2] * 0.01, metri.BlocchiY[2], 1e-6);
  EXPECT_NEAR(cm.BlocchiY[1], 150.0, 1e-3);
  for (std::size_t i = 1; i <= 2; ++i) {
    EXPECT_NEAR(cm.BlocchiSpinta[i], metri.BlocchiSpinta[i], 1e-4);
    EXPECT_NEAR(cm.BlocchiResistenzaGeogriglia[i], metri.BlocchiResistenzaGeogriglia[i], 1e-5);
    EXPECT_NEAR(cm.BlocchiFsRibaltamento[i], metri.BlocchiFsRibaltamento[i], 1e-4);
    EXPECT_NEAR(cm.BlocchiFsScorrimento[i], metri.BlocchiFsScorrimento[i], 1e-4);
  }
  EXPECT_EQ(cm.BlocchiFondazione[4], metri.BlocchiFondazione[4]);
  // The layer at y = 1.5 sits on the corner of the upper block, index 1. Were it not found, the
  // resistances compared above would both be 0 and prove nothing.
  EXPECT_GT(metri.BlocchiResistenzaGeogriglia[1], 0.0f);

  // A typology without block height, or without flagged vertices, keeps no earlier results.
  p.TerreRinforzate[1].AltezzaBlocco = 0.0f;
  Verifica();
  // Just the filler element is left, not the values of the run before.
  EXPECT_EQ(Comb().BlocchiX, std::vector<float>(1, 0.0f));
  EXPECT_EQ(Comb().BlocchiFondazione, std::vector<float>(1, 0.0f));
  Prepara();
  // This run fills the arrays, so that the next one, with no flagged vertex, has something to
  // clear.
  Verifica();
  for (VertexTR& v : p.TerreRinforzate[1].Vertici) v.Blocco = kFalso;
  Verifica();
  EXPECT_EQ(Comb().BlocchiFsRibaltamento, std::vector<float>(1, 0.0f));
}

TEST_F(BlockCheck, IndexesOutsideTheListTouchNothing) {
  Prepara();
  // The valid index is 1 for both lists: 2 is past the end, and typology 0 exists but is the
  // filler and must stay untouched too. Comparing whole typologies also catches a write to another
  // field.
  const auto prima = p.TerreRinforzate;
  VerificaCombinazione(p, s, u, 1, 2);
  VerificaCombinazione(p, s, u, 2, 1);
  VerificaCombinazione(p, s, u, 0, 1);
  EXPECT_TRUE(p.TerreRinforzate == prima);
}

// ------------------------------------------------------------------------------------------
// Reinforced mass.

class MassCheck : public test::ConTestiTR {
 protected:
  // A rectangular mass B wide and 6 m high with its toe at (x0, y0); backfill 1.8 t/m³ at 30
  // degrees without wall friction (Ka = 1/3), fill 2 t/m³, foundation soil at 30 degrees.
  void Muro(float B = 4.0f, float x0 = 0.0f, float y0 = 0.0f) {
    // Starts from a new state, so surcharges, earthquake and results of an earlier run are gone,
    // unlike in BlockCheck.
    s = StatoMotoreTR{};
    // From the toe up the face, along the top and down the back to the heel.
    s.ProfiloTR = {{}, {x0, y0}, {x0, y0 + 6}, {x0 + B, y0 + 6}, {x0 + B, y0}};
    // Index 1 is the fill of the mass, 2 the backfill that pushes on it, 3 the foundation soil.
    s.PesoTerreniTR = {0, 2.0f, 1.8f, 1.9f};
    s.AttritoTerreniTR = {0, 30.0f, 30.0f, 30.0f};
  }
  StatoMotoreTR s;
};

// Rankine, by hand: Pa = 1/2 x 1.8 x 6² / 3 = 10.8 t at 2 m; W = 4 x 6 x 2 = 48 t at 2 m.
TEST_F(MassCheck, StaticWallHandCalculation) {
  Muro();
  // The second argument is the foundation width; at 0 the base of the outline is used, here 4 m.
  VerificaMassaRinforzata(s, 0.0f);
  EXPECT_NEAR(s.SpintaStaticaTR.Valore(1, 1), 10.8, 1e-4);
  EXPECT_NEAR(s.MomentoRibaltanteTR, 21.6, 1e-4);
  EXPECT_NEAR(s.MomentoStabilizzanteTR, 96.0, 1e-3);
  // 96 / 21.6 = 4.444: the factors are stored rounded to two decimals, hence the exact comparison.
  EXPECT_EQ(s.SFRibaltamentoTR, 4.44f);
  // N tan 30 / H = 48 x 0.57735 / 10.8 = 2.566.
  EXPECT_EQ(s.SFScorrimentoTR, 2.57f);
  // Resultant at (96 - 21.6) / 48 = 1.55 from the toe: e = 0.45 < B/6.
  EXPECT_NEAR(s.DatiCaricoLimite[8], 0.45, 1e-5);
  // The mean pressure is 48 / 4 = 12; the eccentricity towards the toe raises it to 20.1 there
  // (column 2) and lowers it to 3.9 at the heel (column 3, at 4 m).
  EXPECT_NEAR(s.DiagrammaPressioniTR.Valore(1, 2), 12 * (1 + 6 * 0.45 / 4), 1e-3);
  EXPECT_NEAR(s.DiagrammaPressioniTR.Valore(1, 3), 12 * (1 - 6 * 0.45 / 4), 1e-3);
  EXPECT_EQ(s.DiagrammaPressioniTR.Valore(2, 3), 4.0f);
  // Column 10 of the table holds the totals; its row 2, the vertical one, must be the same number
  // as item 12.
  EXPECT_EQ(s.RisultanteTR.Valore(2, 10), s.RisultatiMassaTR[12]);
  EXPECT_NEAR(s.RisultatiMassaTR[12], 48.0, 1e-3);
  EXPECT_EQ(s.RisultatiMassaTR[20], 2.57f);
  EXPECT_EQ(s.RisultatiMassaTR[22], 4.44f);
  EXPECT_GT(s.SFCaricoLimiteTR, 1.0f);
  EXPECT_EQ(s.RisultatiMassaTR[21], s.SFCaricoLimiteTR);
  EXPECT_TRUE(risposte.messaggi.empty());
}

TEST_F(MassCheck, AWallMovedFromTheOriginGivesTheSameResults) {
  Muro();
  VerificaMassaRinforzata(s, 0.0f);
  // Copied because Muro resets the state.
  const StatoMotoreTR origine = s;
  Muro(4.0f, 50.0f, 20.0f);
  VerificaMassaRinforzata(s, 0.0f);
  EXPECT_NEAR(s.PesoMassaTR.Valore(2, 1), 48.0, 1e-3);
  // Lever arms are measured from the toe, so they stay 2 and 3 and do not become 52 and 23. The
  // toe and the top of the back are kept in the outline's own coordinates, as the last two checks
  // show.
  EXPECT_NEAR(s.PesoMassaTR.Valore(3, 1), 2.0, 1e-4);
  EXPECT_NEAR(s.PesoMassaTR.Valore(4, 1), 3.0, 1e-4);
  EXPECT_EQ(s.SFRibaltamentoTR, origine.SFRibaltamentoTR);
  EXPECT_EQ(s.SFScorrimentoTR, origine.SFScorrimentoTR);
  EXPECT_EQ(s.SFCaricoLimiteTR, origine.SFCaricoLimiteTR);
  EXPECT_EQ(s.XPiedeTR, 50.0f);
  EXPECT_EQ(s.YSommitaRetroTR, 26.0f);
}

TEST_F(MassCheck, ToeAndBaseWidth) {
  Muro();
  // A horizontal first edge: the toe is the second vertex.
  s.ProfiloTR.insert(s.ProfiloTR.begin() + 1, PointTR{-1.0f, 0.0f});
  VerificaMassaRinforzata(s, 0.0f);
  EXPECT_EQ(s.XPiedeTR, 0.0f);
  EXPECT_EQ(s.DatiCaricoLimite[6], 4.0f);
  // A positive width is used in place of the base of the outline, in the bearing data and in the
  // pressure diagram alike.
  VerificaMassaRinforzata(s, 5.0f);
  EXPECT_EQ(s.DatiCaricoLimite[6], 5.0f);
  EXPECT_EQ(s.DiagrammaPressioniTR.Valore(2, 1), 5.0f);
  // The first edge now slopes, so the toe is the first vertex again. The negative width is ignored
  // and the 5 comes from the outline, from x = -1 to 4.
  s.ProfiloTR[1].Y = -0.5f;
  VerificaMassaRinforzata(s, -1.0f);
  EXPECT_EQ(s.XPiedeTR, -1.0f);
  EXPECT_EQ(s.DatiCaricoLimite[6], 5.0f);
}

TEST_F(MassCheck, ZeroEarthquakeWithoutIncrementsOrInertia) {
  Muro();
  s.FattoreSSX = s.FattoreSSY = 1.0f;
  VerificaMassaRinforzata(s, 0.0f);
  // With Kh at 0 the seismic coefficient in row 3 has to equal the static one in row 2 exactly, or
  // a false increment would appear even with the factors on.
  EXPECT_EQ(s.CoefficientiCuneoTR.Valore(3, 1), s.CoefficientiCuneoTR.Valore(2, 1));
  EXPECT_NEAR(s.IncrementoSismicoTR.Valore(1, 1), 0.0, 1e-6);
  EXPECT_EQ(s.PesoMassaTR.Valore(1, 1), 0.0f);
  s.KhTR = 0.1f;
  VerificaMassaRinforzata(s, 0.0f);
  EXPECT_GT(s.IncrementoSismicoTR.Valore(1, 1), 0.5f);
  // The inertia of the mass is 0.1 x 48.
  EXPECT_NEAR(s.PesoMassaTR.Valore(1, 1), 4.8, 1e-4);
}

TEST_F(MassCheck, SurchargesInFrontBehindAndAtTheBack) {
  struct Caso {
    const char* nome;
    float x1, x2;
    bool spinta;  // thrust behind the mass
    bool sopra;   // vertical load on the base
  };
  // The back of the mass is at x = 4.
  const Caso casi[] = {{"across", 2, 6, true, false},
                       {"before", 1, 3, false, true},
                       {"at the back", 4, 8, true, false},
                       {"beyond", 5, 8, true, false},
                       {"none", 0, 0, false, false}};
  // A surcharge acts in one way or the other, not both: one that ends beyond the back pushes with
  // its full thrust even if it starts over the mass, and loads the base with nothing; one that
  // ends before the back does the opposite.
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    Muro();
    // The case "none" keeps the surcharge list that Muro left.
    if (k.x2 > k.x1) {
      SurchargeTR q;
      q.X = k.x1;
      q.X2 = k.x2;
      q.Y2 = 6.0f;
      q.Q = 2.0f;
      ImpostaFattoreCombinazione(q, 1.0f);
      s.SovraccarichiTR = {SurchargeTR{}, q};
    }
    VerificaMassaRinforzata(s, 0.0f);
    // Ka q H = 2 x 6 / 3.
    EXPECT_NEAR(s.SpintaSovraccarichiTR.Valore(0, 1), k.spinta ? 4.0 : 0.0, 1e-4);
    EXPECT_NEAR(s.SpintaSovraccarichiTR.Valore(1, 1), k.spinta ? 4.0 : 0.0, 1e-4);
    // What remains of the total vertical force once the weight of the mass is taken off. Without
    // wall friction the thrusts have no vertical part, so this is the surcharge on the base alone.
    const float Vq = s.RisultatiMassaTR[12] - s.PesoMassaTR.Valore(2, 1);
    if (k.sopra) {
      EXPECT_GT(Vq, 0.5f);
    } else {
      EXPECT_NEAR(Vq, 0.0, 1e-3);
    }
  }
}

TEST_F(MassCheck, ExcessiveCohesionWarnsOncePerCall) {
  Muro();
  // By Rankine the cohesion takes 2 c √Ka H = 2 x 20 x 0.577 x 6, about 139 t, from a soil thrust
  // of 10.8 t.
  s.CoesioneTerreniTR[2] = 20.0f;
  VerificaMassaRinforzata(s, 0.0f);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], kCoesioneEccessiva);
  // The cohesion term turns both the overturning moment and the force along the base negative.
  EXPECT_LT(s.RisultanteTR.Valore(1, 10), 0.0f);
  // A mark, not a ratio: a negative action gives no meaningful factor.
  EXPECT_EQ(s.SFRibaltamentoTR, -100.0f);
  EXPECT_EQ(s.SFScorrimentoTR, -100.0f);
  // The message is given again by a second call on the same state; it is not remembered.
  VerificaMassaRinforzata(s, 0.0f);
  EXPECT_EQ(risposte.messaggi.size(), 2u);
}

TEST_F(MassCheck, WithoutVerticalLoadsNothingIsCalculated) {
  Muro();
  s.PesoTerreniTR = {};
  // A value left as if by an earlier run, which the call has to replace with the mark.
  s.SFCaricoLimiteTR = 3.0f;
  VerificaMassaRinforzata(s, 0.0f);
  EXPECT_EQ(s.SFCaricoLimiteTR, -100.0f);
  EXPECT_EQ(s.SFRibaltamentoTR, -100.0f);
  EXPECT_EQ(s.SFScorrimentoTR, -100.0f);
  // The eccentricity is a quotient by the vertical force; with none it stays 0, as does the
  // pressure diagram.
  EXPECT_EQ(s.DatiCaricoLimite[8], 0.0f);
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(s.DiagrammaPressioniTR.Valore(r, c), 0.0f);
  // No outline at all: the same marks, no fault.
  s.ProfiloTR = {{}};
  VerificaMassaRinforzata(s, 0.0f);
  EXPECT_EQ(s.RisultatiMassaTR[21], -100.0f);
}

TEST_F(MassCheck, AResultantBeyondTheHeelHasNoBearing) {
  for (int32_t metodo : {0, 1}) {
    SCOPED_TRACE(metodo);
    // A mass 1 m wide weighs 12 t and gives a stabilizing moment of 6 against 21.6 from the soil
    // alone. The surcharge behind it adds to that, so the eccentricity passes half the base, 0.5.
    Muro(1.0f);
    s.MetodoCaricoLimite = metodo;
    SurchargeTR q;
    q.X = 1.0f;
    q.X2 = 10.0f;
    q.Q = 30.0f;
    ImpostaFattoreCombinazione(q, 1.0f);
    s.SovraccarichiTR = {SurchargeTR{}, q};
    VerificaMassaRinforzata(s, 0.0f);
    EXPECT_GT(s.DatiCaricoLimite[8], 0.5f);
    EXPECT_EQ(s.RisultatiMassaTR[1], 0.0f);
    // Zero, not -100: the loads are there, but the base cannot carry them.
    EXPECT_EQ(s.SFCaricoLimiteTR, 0.0f);
  }
}

TEST_F(MassCheck, RoundHalfToEvenStrengthFactorsAndItem17) {
  // No backfill thrust; inertia of the mass alone: Ms/Mo = (B/2) / (kh H/2) = B / 6.
  struct Caso {
    float B;
    float atteso;
  };
  // 0.75 / 6 = 0.125 and 2.25 / 6 = 0.375 both lie halfway between two hundredths. The even digit
  // gives 0.12 and 0.38; rounding halves up would give 0.13 for the first.
  for (const Caso& k : {Caso{0.75f, 0.12f}, Caso{2.25f, 0.38f}}) {
    Muro(k.B);
    s.PesoTerreniTR[2] = 0.0f;
    s.KhTR = 1.0f;
    s.FattoreSSY = 1.0f;
    s.RisultatiMassaTR[17] = 5.0f;
    // Strength factors that are zero or negative are replaced by 1 in the state itself, as checked
    // below.
    s.GammaRScorrimentoTR = 0.0f;
    s.GammaRCapacitaPortanteTR = -2.0f;
    VerificaMassaRinforzata(s, 0.0f);
    EXPECT_EQ(s.SFRibaltamentoTR, k.atteso);
    EXPECT_EQ(s.GammaRScorrimentoTR, 1.0f);
    EXPECT_EQ(s.GammaRCapacitaPortanteTR, 1.0f);
    // The 5 put there before the call is cleared.
    EXPECT_EQ(s.RisultatiMassaTR[17], 0.0f);
  }
}

// ------------------------------------------------------------------------------------------
// Storing the mass results.

class SaveChecks : public test::ConTestiTR {
 protected:
  void SetUp() override {
    // The base fixture is set up before the mass check runs.
    test::ConTestiTR::SetUp();
    s.ProfiloTR = {{}, {0, 0}, {0, 6}, {4, 6}, {4, 0}};
    s.PesoTerreniTR = {0, 2.0f, 1.8f, 1.9f};
    s.AttritoTerreniTR = {0, 30.0f, 30.0f, 30.0f};
    s.CoesioneTerreniTR = {0, 0.0f, 0.5f, 1.0f};
    s.LunghezzaFondazioneTR = 20.0f;
    // An earthquake, so that the seismic arrays differ from the static ones and a mix-up between
    // them would show.
    s.KhTR = 0.1f;
    s.FattoreSSX = s.FattoreSSY = 1.0f;
    // The tests below only store these results, so each starts from the same calculated state.
    VerificaMassaRinforzata(s, 0.0f);
    ReinforcedEarthTypology t;
    t.Combinazioni.resize(2);
    p.TerreRinforzate = {ReinforcedEarthTypology{}, t};
  }
  const CombinationTR& Comb() const { return p.TerreRinforzate[1].Combinazioni[1]; }
  Progetto p;
  StatoMotoreTR s;
};

TEST_F(SaveChecks, InMetresTheEngineValues) {
  SalvaRisultatiVerifiche(p, s, test::UnitaMetri(), 1, 1);
  const CombinationTR& c = Comb();
  EXPECT_EQ(c.PressioniContatto, s.DiagrammaPressioniTR);
  EXPECT_EQ(c.SpintaTerreno, s.SpintaStaticaTR);
  EXPECT_EQ(c.ForzeAggiuntive1, s.SpintaSismicaTR);
  EXPECT_EQ(c.PesoProprio, s.PesoMassaTR);
  EXPECT_EQ(c.ForzeAggiuntive2, s.SpintaSovraccarichiSismicaTR);
  EXPECT_EQ(c.SpintaCoesione, s.SpintaCoesioneTR);
  EXPECT_EQ(c.TabellaForze, s.RisultanteTR);
  EXPECT_EQ(c.DatiCuneo, s.DatiCuneoTR);
  EXPECT_EQ(c.CoefficientiSpinta, s.CoefficientiCuneoTR);
  EXPECT_EQ(c.ValoriVerifica, s.RisultatiMassaTR);
  EXPECT_EQ(c.DatiFondazione,
            std::vector<float>(s.DatiCaricoLimite.begin(), s.DatiCaricoLimite.end()));
  EXPECT_EQ(c.MomentoRibaltante, s.MomentoRibaltanteTR);
  EXPECT_EQ(c.CoeffScorrimento, s.SFScorrimentoTR);
  EXPECT_EQ(c.CoeffCaricoLimite, s.SFCaricoLimiteTR);
  // The back of the mass: x = 4, from the base at 0 up to the top at 6.
  EXPECT_EQ(c.XRotazione, 4.0f);
  EXPECT_EQ(c.YRotazione1, 0.0f);
  EXPECT_EQ(c.YRotazione2, 6.0f);
  EXPECT_EQ(c.NumeroCunei, 1);
}

TEST_F(SaveChecks, InKilonewtonsAndCentimetresAsTheTableSays) {
  // Each factor is the engine's value of one display unit, so storing divides: 4 m / 0.01 = 400
  // cm, 1.8 / 0.10197 = 17.65 kN/m³.
  UnitaVisualizzazione u;
  u.FattoreLunghezze = 0.01f;
  u.FattorePesi = 0.10197f;
  u.FattorePressioni = 0.10197f;
  u.FattoreForze = 0.10197f;
  // Safety factors have no unit, and dividing the mark by one would make it unrecognizable.
  s.SFRibaltamentoTR = -100.0f;
  SalvaRisultatiVerifiche(p, s, u, 1, 1);
  const CombinationTR& c = Comb();
  const float ff = u.FattoreForze, fl = u.FattoreLunghezze, fp = u.FattorePressioni,
              fw = u.FattorePesi;
  EXPECT_EQ(c.CoeffRibaltamento, -100.0f);
  // Moments are divided by the force factor alone, so their arms remain in metres even when
  // lengths are shown in centimetres.
  EXPECT_FLOAT_EQ(c.MomentoRibaltante, s.MomentoRibaltanteTR / ff);
  EXPECT_FLOAT_EQ(c.MomentoStabilizzante, s.MomentoStabilizzanteTR / ff);
  EXPECT_FLOAT_EQ(c.XRotazione, 400.0f);
  EXPECT_FLOAT_EQ(c.YRotazione2, 600.0f);

  // A force array: magnitude and components in forces, arms in lengths. The stored thrust
  // still has its two components make up its magnitude.
  EXPECT_FLOAT_EQ(c.SpintaTerreno.Valore(0, 1), s.SpintaStaticaTR.Valore(0, 1) / ff);
  EXPECT_NEAR(std::hypot(c.SpintaTerreno.Valore(1, 1), c.SpintaTerreno.Valore(2, 1)),
              c.SpintaTerreno.Valore(0, 1), 1e-3 * c.SpintaTerreno.Valore(0, 1));
  EXPECT_FLOAT_EQ(c.ForzeAggiuntive1.Valore(0, 1), s.SpintaSismicaTR.Valore(0, 1) / ff);
  EXPECT_FLOAT_EQ(c.SpintaTerreno.Valore(1, 1), s.SpintaStaticaTR.Valore(1, 1) / ff);
  EXPECT_FLOAT_EQ(c.SpintaTerreno.Valore(3, 1), 400.0f);
  EXPECT_FLOAT_EQ(c.SpintaTerreno.Valore(4, 1), 200.0f);
  EXPECT_FLOAT_EQ(c.PesoProprio.Valore(2, 1), s.PesoMassaTR.Valore(2, 1) / ff);
  EXPECT_FLOAT_EQ(c.SpintaCoesione.Valore(1, 1), s.SpintaCoesioneTR.Valore(1, 1) / ff);
  EXPECT_FLOAT_EQ(c.IncrementoSismico.Valore(1, 1), s.IncrementoSismicoTR.Valore(1, 1) / ff);

  EXPECT_FLOAT_EQ(c.TabellaForze.Valore(3, 10), s.RisultanteTR.Valore(3, 10) / ff);
  // This table mixes units: (1, 2) is a pressure, (2, 3) a position along the base, and (1, 1) is
  // converted as a length.
  EXPECT_FLOAT_EQ(c.PressioniContatto.Valore(1, 2), s.DiagrammaPressioniTR.Valore(1, 2) / fp);
  EXPECT_FLOAT_EQ(c.PressioniContatto.Valore(2, 3), 400.0f);
  EXPECT_FLOAT_EQ(c.PressioniContatto.Valore(1, 1), s.DiagrammaPressioniTR.Valore(1, 1) / fl);
  // The units change by row: the height 6 m, the backfill's unit weight and its cohesion 0.5 are
  // each divided by their own factor, while the friction angle in row 5 is copied.
  EXPECT_FLOAT_EQ(c.DatiCuneo.Valore(1, 1), 600.0f);
  EXPECT_FLOAT_EQ(c.DatiCuneo.Valore(3, 1), 1.8f / fw);
  EXPECT_FLOAT_EQ(c.DatiCuneo.Valore(7, 1), 0.5f / fp);
  EXPECT_EQ(c.DatiCuneo.Valore(5, 1), 30.0f);
  EXPECT_EQ(c.CoefficientiSpinta, s.CoefficientiCuneoTR);

  ASSERT_EQ(c.DatiFondazione.size(), 19u);
  EXPECT_EQ(c.DatiFondazione[1], 30.0f);
  EXPECT_FLOAT_EQ(c.DatiFondazione[2], 1.9f / fw);
  EXPECT_FLOAT_EQ(c.DatiFondazione[3], 1.0f / fp);
  // The foundation's width, 4 m, and on the next line its length, 20 m.
  EXPECT_FLOAT_EQ(c.DatiFondazione[6], 400.0f);
  EXPECT_FLOAT_EQ(c.DatiFondazione[7], 2000.0f);
  EXPECT_FLOAT_EQ(c.DatiFondazione[11], s.DatiCaricoLimite[11] / ff);
  // The four terms of the limit pressure are pressures like the cohesion beside them.
  ASSERT_GT(s.DatiCaricoLimite[17], 0.0f);
  for (int i = 15; i <= 18; ++i)
    EXPECT_FLOAT_EQ(c.DatiFondazione[static_cast<std::size_t>(i)],
                    s.DatiCaricoLimite[static_cast<std::size_t>(i)] / fp)
        << i;

  // Here the unit depends on the item: forces at 1 and 19, a length at 11, the foundation cohesion
  // at 23. Items without a unit, such as 2, are copied unchanged.
  EXPECT_FLOAT_EQ(c.ValoriVerifica[1], s.RisultatiMassaTR[1] / ff);
  EXPECT_FLOAT_EQ(c.ValoriVerifica[11], s.RisultatiMassaTR[11] / fl);
  EXPECT_FLOAT_EQ(c.ValoriVerifica[19], s.RisultatiMassaTR[19] / ff);
  EXPECT_FLOAT_EQ(c.ValoriVerifica[23], 1.0f / fp);
  EXPECT_EQ(c.ValoriVerifica[2], s.RisultatiMassaTR[2]);
  EXPECT_EQ(c.ValoriVerifica[0], 0.0f);
  EXPECT_EQ(c.ValoriVerifica[17], 0.0f);
}

TEST_F(SaveChecks, OutsideTheListSavesNothing) {
  const auto prima = p.TerreRinforzate;
  // For both indexes 0 is the filler and 2 is past the end. The filler exists, so a check on the
  // size alone would let it be written.
  for (auto [t, c] : {std::pair{0, 1}, {2, 1}, {1, 0}, {1, 2}})
    SalvaRisultatiVerifiche(p, s, test::UnitaMetri(), static_cast<int16_t>(t),
                            static_cast<int16_t>(c));
  EXPECT_TRUE(p.TerreRinforzate == prima);
}

}  // namespace
}  // namespace vardo
