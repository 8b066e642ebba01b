// DEM analysis of a free-form surface: block model, loads, stiffness, solution, strength,
// safety factor, result entry and nonlinear iterations.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/dem_analisi.h"
#include "engine/dem_modello.h"
#include "engine/modello_analisi.h"
#include "fixture_fredlund.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// Exercises the rigid-block stability analysis from its smallest parts up to whole runs. Hand-made
// slices and a one-layer input feed first the geometry, load, stiffness and strength functions,
// then complete runs through Corsa, whose state, slice outputs and result list survive from one
// call to the next. Expected values come from closed forms, force balance, a Spencer solution on
// the same slices, or a second computation within the test. Slices, blocks, layers, faces and
// curve points count from 1, so entry 0 of those arrays is a placeholder, while slice sides count
// from 0.
constexpr double kPi = 3.14159265358979323846;

// Each strength curve gets a single point at displacement 0.01. Because a curve is flat before its
// first point and after its last, cohesion and friction are constant here whatever the
// displacement. The friction angle is in radians.
RecordParametriDEM StratoDEM(float c, float phi, float kn, float kt) {
  RecordParametriDEM r;
  r.Coesione = {0, c};
  r.SpostamentiCoesione = {0, 0.01f};
  r.Attrito = {0, phi};
  r.SpostamentiAttrito = {0, 0.01f};
  r.RigidezzaNormale = {0, kn};
  r.RigidezzaTangenziale = {0, kt};
  return r;
}

// Both layer counts must match the entries after the placeholder; a wrong NumeroStratiTerreno
// alone makes the data check refuse the run.
IngressoDEM IngressoUnoStrato(const RecordParametriDEM& r) {
  IngressoDEM in;
  in.ParametriDEMAnalisi = {RecordParametriDEM{}, r};
  in.NumeroStrati = 1;
  in.NumeroStratiTerreno = 1;
  return in;
}

// Slices over the given sides (x, ground y, surface y), weight γ·width·height on the mid line.
StatoLavoro ConciDaLati(const std::vector<double>& x, const std::vector<double>& yProfilo,
                        const std::vector<double>& ySuperficie, double gamma) {
  // n + 1 sides bound n slices: slice i lies between sides i - 1 and i, which is why the first
  // loop starts at 0 and the second at 1.
  const int n = static_cast<int>(x.size()) - 1;
  StatoLavoro s;
  s.Dimensiona(n, 1, 0, 0, 0);
  for (int j = 0; j <= n; ++j) {
    s.XLatiConci[j] = static_cast<float>(x[j]);
    s.YProfiloLatiConci[j] = static_cast<float>(yProfilo[j]);
    s.YSuperficieLatiConci[j] = static_cast<float>(ySuperficie[j]);
  }
  for (int i = 1; i <= n; ++i) {
    const double b = x[i] - x[i - 1];
    // The base is the chord between the two sides, so its inclination is positive where the
    // surface rises with x, and its length is the width divided by the cosine.
    const double alfa = std::atan((ySuperficie[i] - ySuperficie[i - 1]) / b);
    const double yb = (ySuperficie[i] + ySuperficie[i - 1]) / 2;
    const double yp = (yProfilo[i] + yProfilo[i - 1]) / 2;
    s.LarghezzaConci[i] = static_cast<float>(b);
    s.XMezzeriaConci[i] = static_cast<float>((x[i] + x[i - 1]) / 2);
    s.YBaseMezzeriaConci[i] = static_cast<float>(yb);
    s.YProfiloMezzeriaConci[i] = static_cast<float>(yp);
    s.AlfaConci[i] = static_cast<float>(alfa);
    s.LunghezzaBaseConci[i] = static_cast<float>(b / std::cos(alfa));
    // For γ = 2, width 2 and a mean height of 3 this gives 12, the weight the load test expects. A
    // side of no height simply makes the slice a wedge.
    s.PesoConci[i] = static_cast<float>(gamma * b * (yp - yb));
    s.PesoConciSisma[i] = s.PesoConci[i];
    s.StratoBaseConci[i] = 1;
  }
  return s;
}

// One value per slice plus the unused entry 0.
std::vector<float> Zeri(int n) { return std::vector<float>(static_cast<std::size_t>(n) + 1, 0.0f); }

// Keeps everything a run writes, so that a test can inspect it afterwards or run again on top of
// the old contents. The result list starts with the placeholder alone and grows when a run stores
// the entry of its surface number.
struct Corsa {
  StatoDEM d;
  UsciteConci u;
  std::vector<RecordRisultatoDEM> risultati = std::vector<RecordRisultatoDEM>(1);
  float fs = 0;
  EsitoDEM Esegui(const IngressoDEM& in, StatoLavoro& s, int superficie = 1,
                  std::vector<float> pressione = {}) {
    // An omitted pressure means dry bases; the vector is sized from the slices so that indexing by
    // slice number stays valid.
    if (pressione.empty()) pressione = Zeri(s.NumeroConci);
    return AnalisiDEM(in, s, pressione, superficie, d, u, risultati, fs);
  }
};

// ---------------------------------------------------------------------------------------------
// Block model.

TEST(DemBlockModel, RectangularBlockCentroidAreaAndFaceNormals) {
  // A block 2 wide and 1 high. The four steps below run in order, each building on the geometry
  // the earlier ones leave in d.
  StatoLavoro s = ConciDaLati({5, 7}, {1, 1}, {0, 0}, 1);
  StatoDEM d;
  d.Dimensiona(1);
  VerticiBlocchi(s, d);
  BaricentriBlocchi(d);
  ChiudiBlocchi(d);
  GeometriaFacce(d);
  // The area is signed: its size is 2 × 1, and the minus sign comes from the direction in which
  // the vertices are walked.
  EXPECT_DOUBLE_EQ(d.AreaBlocco[1], -2.0);
  EXPECT_DOUBLE_EQ(d.BaricentroBloccoX[1] - 5, 1.0);
  EXPECT_DOUBLE_EQ(d.BaricentroBloccoY[1], 0.5);
  // The expected value is π/2 rounded to seven decimals, about 7e-8 off, hence the wider tolerance
  // than for the other faces. The four angles together show that every normal points into the
  // block.
  EXPECT_NEAR(d.AngoloNormaleFaccia(kFacciaBase, 1), 1.5707964, 1e-7);
  EXPECT_DOUBLE_EQ(d.AngoloNormaleFaccia(kFacciaSinistra, 1), 0.0);
  EXPECT_NEAR(d.AngoloNormaleFaccia(kFacciaDestra, 1), kPi, 1e-12);
  EXPECT_NEAR(d.AngoloNormaleFaccia(kFacciaTerreno, 1), -kPi / 2, 1e-12);
  EXPECT_DOUBLE_EQ(d.LunghezzaFaccia(kFacciaBase, 1), 2.0);
  // Lever arms run from the centroid to the middle of the face: the base lies at 0 - 0.5 = -0.5
  // vertically and the left side at 5 - 6 = -1 horizontally.
  EXPECT_DOUBLE_EQ(d.BraccioFacciaY(kFacciaBase, 1), -0.5);
  EXPECT_DOUBLE_EQ(d.BraccioFacciaX(kFacciaSinistra, 1), -1.0);
}

TEST(DemBlockModel, NormalOfAnInclinedBasePointsIntoTheBlock) {
  // A base rising to the right at 30°: the inward normal is (-sin 30°, cos 30°).
  const double a = 30 * kPi / 180;
  // The arguments are the components of the edge walked from right to left, the direction that
  // puts the inward normal of a base on its upper side.
  const double th = AngoloNormale(-std::cos(a), -std::sin(a));
  EXPECT_NEAR(std::cos(th), -std::sin(a), 1e-12);
  EXPECT_NEAR(std::sin(th), std::cos(a), 1e-12);
  // An edge of no length has no direction; the angle is defined as 0 so that wedge blocks, whose
  // left side has no height, still get a number.
  EXPECT_EQ(AngoloNormale(0, 0), 0.0);
}

TEST(DemBlockModel, MeanStiffnessDividesByTheSoilLayers) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<float, float>> knkt;
    int strati;
    double kn, rho;
  };
  // The second result is the mean of kn ÷ kt. First case: (3 + 1000/500) ÷ 2 = 2.5. Second case:
  // the sums of two entries are divided by four layers, so kn is 2000 ÷ 4 = 500 and the ratio is
  // (2 + 2) ÷ 4 = 1.
  const Caso casi[] = {
      {"kt 0 counts as ratio 3", {{1000, 0}, {1000, 500}}, 2, 1000, 2.5},
      {"a missing DEM entry lowers both", {{1000, 500}, {1000, 500}}, 4, 500, 1.0},
  };
  for (const Caso& c : casi) {
    std::vector<RecordParametriDEM> p(1);
    for (auto [kn, kt] : c.knkt) p.push_back(StratoDEM(0, 0, kn, kt));
    double kn = 0, rho = 0;
    ParametriRigidezzaDEM(p, c.strati, kn, rho);
    EXPECT_DOUBLE_EQ(kn, c.kn) << c.nome;
    EXPECT_DOUBLE_EQ(rho, c.rho) << c.nome;
  }
}

// Block i owns the load entries 3i - 2 (horizontal), 3i - 1 (vertical, negative downwards) and 3i.
// The weight of each slice is 2·2·3 = 12, hence the two -12 at entries 2 and 5.
TEST(DemLoads, GravitySeismicWorksAndLoadsStrictlyInsideTheSlice) {
  StatoLavoro s = ConciDaLati({0, 2, 4}, {3, 3, 3}, {0, 0, 0}, 2);
  StatoDEM d;
  d.Dimensiona(2);
  IngressoDEM in;
  CarichiBlocchiDEM(in, s, d);
  EXPECT_EQ(d.CarichiDEM, (std::vector<double>{0, 0, -12, 0, 0, -12, 0}));

  in.CoefficienteSismicoKh = 0.1f;
  s.ForzaMuriConci[1] = 1;
  s.ForzaOpereConci[1] = 0.5f;
  s.ForzaRinforziConci[2] = 0.25f;
  // On the shared side (x = 2) a load belongs to neither block.
  in.CarichiConcentratiModello = {{}, {1, 3}, {2, 100}, {3.5f, -2}};
  CarichiBlocchiDEM(in, s, d);
  // The seismic force 0.1 × 12 acts towards negative x, while wall and works forces enter with a
  // plus. A concentrated load enters with its sign reversed, so the 3 at x = 1 becomes -3 and the
  // total is -2.7 + 1 = -1.7.
  EXPECT_NEAR(d.CarichiDEM[1], -1.2 + 1 + 0.5 - 3, 1e-6);
  // The load of -2 at x = 3.5 becomes +2, giving 1.05. Had the 100 at x = 2 been given to either
  // block, one of these two sums would be far off.
  EXPECT_NEAR(d.CarichiDEM[4], -1.2 + 0.25 + 2, 1e-6);
  EXPECT_EQ(d.CarichiDEM[3], 0);
}

TEST(DemStiffness, GroundFacesAndTheLastRightSideCarryNoSpring) {
  StatoLavoro s = ConciDaLati({0, 2, 4, 6}, {2, 3, 4, 5}, {0, 0.2, 0.6, 1.2}, 2);
  const IngressoDEM in = IngressoUnoStrato(StratoDEM(1, 0.5f, 1000, 400));
  StatoDEM d;
  CostruisciModelloDEM(in, s, d);
  // A copy taken before the springs are altered, since the assembly below overwrites the matrix in
  // d.
  const MatriceDEM K = d.MatriceRigidezzaDEM;
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c) EXPECT_NEAR(K(r, c), K(c, r), 1e-9 * std::fabs(K(r, r))) << r << c;
  // The huge stiffness would swamp the matrix if the assembly read these faces. Both the full
  // assembly and the rebuild of a single block have to ignore them, and the comparison is exact.
  for (int i = 1; i <= 3; ++i) d.RigidezzaFacce(kFacciaTerreno, i) = 1e9;
  d.RigidezzaFacce(kFacciaDestra, 3) = 1e9;
  AssemblaRigidezza(d);
  AggiornaRigidezzaBlocco(d, 3);
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(d.MatriceRigidezzaDEM(r, c), K(r, c));
}

TEST(DemStiffness, RebuildOfOneBlockTouchesOnlyItsRows) {
  StatoLavoro s = ConciDaLati({0, 2, 4, 6}, {2, 3, 4, 5}, {0, 0.2, 0.6, 1.2}, 2);
  const IngressoDEM in = IngressoUnoStrato(StratoDEM(1, 0.5f, 1000, 400));
  StatoDEM d;
  CostruisciModelloDEM(in, s, d);
  const MatriceDEM prima = d.MatriceRigidezzaDEM;
  // This is the interface between blocks 1 and 2, changed on block 2's side alone; the right side
  // of block 1 keeps its former value.
  d.RigidezzaFacce(kFacciaSinistra, 2) = 250;
  AggiornaRigidezzaBlocco(d, 2);
  const MatriceDEM parziale = d.MatriceRigidezzaDEM;
  AssemblaRigidezza(d);
  for (int r = 1; r <= 9; ++r) {
    for (int c = 1; c <= 9; ++c) {
      // Block 2 owns rows 3·2 - 2 = 4 to 6. These must equal a full assembly with the new
      // stiffness, and the other rows must be identical to the matrix before the change.
      const bool righeBlocco2 = r >= 4 && r <= 6;
      EXPECT_EQ(parziale(r, c), righeBlocco2 ? d.MatriceRigidezzaDEM(r, c) : prima(r, c));
    }
  }
  // The neighbour's rows keep the old stiffness of the interface: the matrix is no longer
  // symmetric.
  EXPECT_NE(parziale(4, 1), parziale(1, 4));
}

// ---------------------------------------------------------------------------------------------
// Strength curves.

TEST(DemStrength, CurveIsFlatFromZeroLinearBetweenPointsAndLastBeyond) {
  RecordParametriDEM r = StratoDEM(0, 0, 1, 1);
  r.Coesione = {0, 5, 2};
  r.SpostamentiCoesione = {0, 0.010f, 0.020f};
  r.Attrito = {0, 0.5f, 0.5f};
  r.SpostamentiAttrito = {0, 0.010f, 0.020f};
  // At 0.015, halfway between (0.010, 5) and (0.020, 2), cohesion is 3.5; the sign of the
  // displacement does not matter. Before the first point it stays 5, and after the last it stays
  // 2.
  const struct {
    double dt, c;
  } casi[] = {{0.015, 3.5}, {-0.015, 3.5}, {0.005, 5}, {0.030, 2}, {0, 5}};
  for (const auto& k : casi) {
    const ResistenzaFaccia f = ResistenzaTaglioFaccia(r, k.dt, 10);
    EXPECT_NEAR(f.c, k.c, 1e-5) << k.dt;
    EXPECT_NEAR(f.phi, 0.5, 1e-6);
    EXPECT_NEAR(f.tauf, k.c + 10 * std::tan(0.5), 1e-5);
  }
  // Under a tensile normal stress of -4 the friction term drops out instead of turning negative,
  // so the strength is the cohesion, 3.5.
  EXPECT_NEAR(ResistenzaTaglioFaccia(r, 0.015, -4).tauf, 3.5, 1e-5);
}

// ---------------------------------------------------------------------------------------------
// One rigid block.

class BlockOnAnInclinedPlane : public ::testing::Test {
 protected:
  // A wedge on a plane at α: its left side has no height, and the right side of the last block
  // bears on nothing, so the base alone carries it.
  static constexpr double kAlfa = 25 * kPi / 180, kB = 4, kH = 1.5;
  // Declared ahead of the input below, because members are initialised in declaration order and
  // the input reads both strength values.
  const double c_ = 1.2, phi_ = 30 * kPi / 180, W_ = 10;
  StatoLavoro s = ConciDaLati({0, kB}, {0, kB* std::tan(kAlfa) + kH}, {0, kB* std::tan(kAlfa)}, 1);
  IngressoDEM in =
      IngressoUnoStrato(StratoDEM(static_cast<float>(c_), static_cast<float>(phi_), 2000, 800));
  Corsa corsa;
  // It is handed to no run: messages reach it merely because it exists, so it has to be alive
  // while the analysis executes.
  RisponditoreTest risponditore;

  // Replaces the geometric weight, 1 · 4 · 0.75 = 3, with a round 10. Both weights are set to keep
  // the static and seismic ones equal.
  void SetUp() override { s.PesoConci[1] = s.PesoConciSisma[1] = static_cast<float>(W_); }
  double L() const { return kB / std::cos(kAlfa); }
};

TEST_F(BlockOnAnInclinedPlane, FactorOfSafetyIsTheClosedFormOfSlidingOnAPlane) {
  const EsitoDEM e = corsa.Esegui(in, s);
  ASSERT_TRUE(e.HaRisultato);
  // With the base as sole support, equilibrium alone fixes N = W·cos α and T = W·sin α, so the
  // stiffnesses have no influence. Numerically (5.30 + 5.23) ÷ 4.23 ≈ 2.49.
  const double atteso = (c_ * L() + W_ * std::cos(kAlfa) * std::tan(phi_)) / (W_ * std::sin(kAlfa));
  EXPECT_NEAR(e.Fs, atteso, 1e-4 * atteso);
  EXPECT_EQ(corsa.fs, e.Fs);
  EXPECT_NEAR(corsa.d.TensioneNormaleFacce(kFacciaBase, 1), W_ * std::cos(kAlfa) / L(), 1e-6);
  // Compared by size, since the sign of the shear follows the tangent direction of the face.
  EXPECT_NEAR(std::fabs(corsa.d.TensioneTangenzialeFacce(kFacciaBase, 1)),
              W_ * std::sin(kAlfa) / L(), 1e-6);
  EXPECT_NEAR(corsa.u.ForzaNormaleBase[1], W_ * std::cos(kAlfa), 1e-4);
  EXPECT_NEAR(corsa.risultati[1].FsConci[1], atteso, 1e-4 * atteso);
  EXPECT_TRUE(risponditore.messaggi.empty());
}

TEST_F(BlockOnAnInclinedPlane, SubmergedBaseKeepsItsStressAndPorePressureLowersIt) {
  const double sigma = W_ * std::cos(kAlfa) / L(), tau = W_ * std::sin(kAlfa) / L();
  const double u = 0.8;
  std::vector<float> pressione = {0, static_cast<float>(u)};
  EsitoDEM e = corsa.Esegui(in, s, 1, pressione);
  // With σ ≈ 2.05, u = 0.8 and τ ≈ 0.96 the factor falls from about 2.49 to about 2.01.
  EXPECT_NEAR(e.Fs, (c_ + (sigma - u) * std::tan(phi_)) / tau, 1e-4);

  // For a slice marked as submerged the pore pressure is not subtracted, so the same pressure
  // vector brings the factor back to about 2.49.
  s.ConciSommersi[1] = 1;
  e = corsa.Esegui(in, s, 1, pressione);
  EXPECT_NEAR(e.Fs, (c_ + sigma * std::tan(phi_)) / tau, 1e-4);

  s.ConciSommersi[1] = 0;
  in.IncrementoPressioniNeutre = 1;
  in.AccelerazioneMaxSuG = 0.2f;
  DatiSovrapressione visto;
  // Stands in for the excess pressure calculation: it returns a fixed 0.5 and keeps its argument
  // for the checks below. It holds visto by reference, so visto must outlive every run made with
  // this input.
  in.SovrapressioneBase = [&visto](const DatiSovrapressione& d) {
    visto = d;
    return 0.5f;
  };
  e = corsa.Esegui(in, s, 1, pressione);
  // The excess pressure is subtracted on top of the static one: 2.05 - 0.8 - 0.5 ≈ 0.75 of
  // effective stress, a factor of about 1.71.
  EXPECT_NEAR(e.Fs, (c_ + (sigma - u - 0.5) * std::tan(phi_)) / tau, 1e-4);
  EXPECT_FLOAT_EQ(s.SovrapressioneConci[1], 0.5f);
  // The function receives the static pressure as a force, u·L ≈ 3.53, but the length as the
  // horizontal width 4 and not the base length 4.41.
  EXPECT_NEAR(visto.U0, u * L(), 1e-5);
  EXPECT_NEAR(visto.Lunghezza, kB, 1e-5);
}

TEST(HorizontalBlock, SinksByItsWeightAndWithoutShearKeepsTheFactorAtZero) {
  // A wedge on a level base; its left side has no height.
  StatoLavoro s = ConciDaLati({0, 2}, {0, 1}, {0, 0}, 1);
  s.PesoConci[1] = s.PesoConciSisma[1] = 3;
  const IngressoDEM in = IngressoUnoStrato(StratoDEM(1, 0.5f, 1000, 400));
  Corsa corsa;
  RisponditoreTest risponditore;
  const EsitoDEM e = corsa.Esegui(in, s);
  EXPECT_FALSE(e.HaRisultato);
  // A factor is strength over shear, so without shear there is nothing to divide by. The run
  // reports this as its cause but shows no message, and the surface still gets a result entry with
  // factor 0.
  EXPECT_EQ(e.Causa, CausaDEM::TaglioNullo);
  EXPECT_EQ(corsa.fs, 0);
  // The base midpoint sinks by W ÷ (kn·L); the block tilts about it under its own weight.
  EXPECT_NEAR(corsa.d.SpostamentoNormaleFacce(kFacciaBase, 1), 3.0 / (1000 * 2), 1e-12);
  EXPECT_EQ(corsa.d.TensioneTangenzialeFacce(kFacciaBase, 1), 0);
  EXPECT_EQ(corsa.risultati[1].FsConci[1], 0);
  EXPECT_EQ(corsa.risultati[1].Fs, 0);
  EXPECT_TRUE(risponditore.messaggi.empty());
}

// ---------------------------------------------------------------------------------------------
// Data errors and a singular system stop the run with a message and give no result.

TEST(DemChecks, WrongDataStopTheRunWithTheirTexts) {
  // Each case spoils one thing in an otherwise valid input. The function pointer accepts the
  // lambdas because they capture nothing.
  struct Caso {
    const char* nome;
    void (*guasta)(IngressoDEM&);
    const char* testo;
  };
  const Caso casi[] = {
      {"layer count", [](IngressoDEM& in) { in.NumeroStratiTerreno = 2; },
       "Dati geotecnici aggiuntivi per il metodo DEM non sono corretti."},
      {"kn zero", [](IngressoDEM& in) { in.ParametriDEMAnalisi[1].RigidezzaNormale[1] = 0; },
       "Rigidezza normale errata strato 1"},
      {"kt zero", [](IngressoDEM& in) { in.ParametriDEMAnalisi[1].RigidezzaTangenziale[1] = 0; },
       "Rigidezza tangenziale errata strato 1. Non e' definita correttamente"},
      {"no cohesion point",
       [](IngressoDEM& in) {
         // Leaves the curve with its placeholder alone, that is, without a single usable point.
         in.ParametriDEMAnalisi[1].Coesione = {0};
         in.ParametriDEMAnalisi[1].SpostamentiCoesione = {0};
       },
       "Dati geotecnici aggiuntivi per il metodo DEM non sono corretti. 1"},
      {"negative friction", [](IngressoDEM& in) { in.ParametriDEMAnalisi[1].Attrito[1] = -0.1f; },
       "Dati geotecnici aggiuntivi per il metodo DEM non sono corretti. 1"},
  };
  for (const Caso& c : casi) {
    StatoLavoro s = ConciDaLati({0, 2, 4}, {1, 2, 3}, {0, 0.5, 1.5}, 2);
    IngressoDEM in = IngressoUnoStrato(StratoDEM(1, 0.5f, 1000, 400));
    c.guasta(in);
    Corsa corsa;
    corsa.risultati.resize(3);
    // A leftover factor from an earlier run; the refused run has to blank this entry so that old
    // figures are not shown for the surface.
    corsa.risultati[2].Fs = 9;
    RisponditoreTest risponditore;
    const EsitoDEM e = corsa.Esegui(in, s, 2);
    EXPECT_FALSE(e.HaRisultato) << c.nome;
    EXPECT_EQ(e.Causa, CausaDEM::DatiErrati) << c.nome;
    EXPECT_EQ(e.Messaggio, c.testo) << c.nome;
    ASSERT_EQ(risponditore.messaggi.size(), 1u) << c.nome;
    EXPECT_EQ(risponditore.messaggi[0], c.testo) << c.nome;
    EXPECT_EQ(corsa.fs, 0) << c.nome;
    EXPECT_EQ(corsa.risultati[2], RecordRisultatoDEM{}) << c.nome;
  }
}

TEST(DemChecks, TheTextsNameTheProjectLayer) {
  // Analysis entry 1 is the lowest layer, project layer 2 of two.
  StatoLavoro s = ConciDaLati({0, 2}, {1, 2}, {0, 0.5}, 2);
  IngressoDEM in = IngressoUnoStrato(StratoDEM(1, 0.5f, 1000, 400));
  in.ParametriDEMAnalisi.push_back(StratoDEM(1, 0.5f, 1000, 400));
  // Both counts follow the two entries, so that the check gets past the layer count and reaches
  // the stiffness of entry 1.
  in.NumeroStrati = in.NumeroStratiTerreno = 2;
  in.ParametriDEMAnalisi[1].RigidezzaNormale[1] = 0;
  EXPECT_EQ(ControllaDatiDEM(in, s, Zeri(1)), "Rigidezza normale errata strato 2");
}

// Index 0 is the placeholder, not soil. A base that points to it is refused with the general text,
// without a layer number.
TEST(DemChecks, ABlockOnALayerWithoutDemEntryIsRefused) {
  StatoLavoro s = ConciDaLati({0, 2}, {1, 2}, {0, 0.5}, 2);
  s.StratoBaseConci[1] = 0;  // base outside every layer polygon
  const IngressoDEM in = IngressoUnoStrato(StratoDEM(1, 0.5f, 1000, 400));
  EXPECT_EQ(ControllaDatiDEM(in, s, Zeri(1)),
            "Dati geotecnici aggiuntivi per il metodo DEM non sono corretti.");
}

TEST(DemChecks, AnIllConditionedSystemGivesNoFactor) {
  // A level block whose left side has no height: with a tangential stiffness 1e-14 of the
  // normal one nothing holds it horizontally.
  StatoLavoro s = ConciDaLati({0, 2}, {0, 1}, {0, 0}, 2);
  // The tangential stiffness is tiny but positive, so the data check accepts it and the trouble
  // shows up only when the system is solved.
  const IngressoDEM in = IngressoUnoStrato(StratoDEM(1, 0.5f, 1e4f, 1e-10f));
  Corsa corsa;
  RisponditoreTest risponditore;
  const EsitoDEM e = corsa.Esegui(in, s, 1);
  EXPECT_FALSE(e.HaRisultato);
  EXPECT_EQ(e.Causa, CausaDEM::SistemaSingolare);
  EXPECT_EQ(corsa.fs, 0);
  ASSERT_EQ(risponditore.messaggi.size(), 1u);
  EXPECT_NE(risponditore.messaggi[0].find("singolare"), std::string::npos);
  // The entry for the surface exists but is blank, as after a data error.
  EXPECT_EQ(corsa.risultati[1], RecordRisultatoDEM{});
}

TEST(DemChecks, SearchRunsStaySilentAndKeepNoEntry) {
  StatoLavoro s = ConciDaLati({0, 2}, {1, 2}, {0, 0.5}, 2);
  IngressoDEM in = IngressoUnoStrato(StratoDEM(1, 0.5f, 0, 400));
  // Silences the display only: the cause and the text are still returned to the caller.
  in.MostraMessaggi = false;
  Corsa corsa;
  RisponditoreTest risponditore;
  // Surface number 0 means that no result is kept, so the list stays at its placeholder.
  const EsitoDEM e = corsa.Esegui(in, s, 0);
  EXPECT_EQ(e.Causa, CausaDEM::DatiErrati);
  EXPECT_FALSE(e.Messaggio.empty());
  EXPECT_TRUE(risponditore.messaggi.empty());
  EXPECT_EQ(corsa.risultati.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Fredlund & Krahn (1977) case 1 as a free-form surface: a 2H:1V slope 40 ft high, c' = 600 psf,
// φ' = 20°, γ = 120 pcf, the circle of centre (120, 90) and radius 80, entered mirrored so that
// the ground rises with x, in metres and tonnes (c' = 2.929 t/m², γ = 1.922 t/m³). Slices of
// equal width between entry and exit, the end sides 0.01 under the surface as the free-form
// slicing leaves them.

constexpr double kPiede = 0.3048;

StatoLavoro ConciFredlund(int n) {
  // The mirror line is x = 100 ft: the centre moves from 120 to 80 ft, and the slope climbs 40 ft
  // between 60 and 140 ft.
  const double f = kPiede;
  StatoLavoro s = fixture_fredlund::AffettaPendioOmogeneo(
      {{0, 20 * f}, {60 * f, 20 * f}, {140 * f, 60 * f}, {260 * f, 60 * f}}, 80 * f, 90 * f, 80 * f,
      n, 1.922, 2.929, 20 * kPi / 180);
  for (int j : {0, n}) s.YProfiloLatiConci[j] = s.YSuperficieLatiConci[j] - 0.01f;
  for (int i = 1; i <= n; ++i) s.PesoConciSisma[i] = s.PesoConci[i];
  return s;
}

// Homogeneous slope of 20 slices with kn ÷ kt = 2.5; the tests change the input before they run
// it.
class FredlundKrahnDem : public ::testing::Test {
 protected:
  StatoLavoro s = ConciFredlund(20);
  IngressoDEM in =
      IngressoUnoStrato(StratoDEM(2.929f, static_cast<float>(20 * kPi / 180), 1e4f, 4e3f));
  Corsa corsa;
};

TEST_F(FredlundKrahnDem, LinearFactorLiesNearSpencer) {
  RisponditoreTest risponditore;
  ParametriMetodo p;
  UsciteConci u;
  // Spencer's factor is computed on the same slices, so the difference between the two comes from
  // the method and not from the slicing.
  const EsitoMetodo spencer = MetodoSpencerMP(p, 0, 0, 0, s, u);
  ASSERT_TRUE(spencer.HaRisultato);
  const EsitoDEM e = corsa.Esegui(in, s);
  ASSERT_TRUE(e.HaRisultato);
  // Stored in the test report so that both factors can be read even when the test passes.
  RecordProperty("FS_DEM", std::to_string(e.Fs));
  RecordProperty("FS_Spencer", std::to_string(spencer.FS));
  // The elastic blocks pull apart near the crest, which lowers the factor a little.
  EXPECT_NEAR(e.Fs, spencer.FS, 0.10 * spencer.FS);
  EXPECT_TRUE(risponditore.messaggi.empty());
}

// The springs to fixed ground (every base and the left side of the first block) must hold the
// whole weight: a sign slip between the matrix and the face stresses breaks this.
TEST_F(FredlundKrahnDem, GroundReactionsBalanceTheWeight) {
  ASSERT_TRUE(corsa.Esegui(in, s).HaRisultato);
  const StatoDEM& d = corsa.d;
  double fx = 0, fy = 0, peso = 0;
  for (int i = 1; i <= d.NumeroBlocchi; ++i) {
    peso += s.PesoConci[i];
    for (int k : {kFacciaSinistra, kFacciaBase}) {
      // Interfaces between blocks carry internal forces that cancel in pairs; index 0 marks a face
      // resting on fixed ground.
      if (d.BloccoAdiacente(k, i) != 0) continue;
      const double th = d.AngoloNormaleFaccia(k, i), L = d.LunghezzaFaccia(k, i);
      const double sn = d.TensioneNormaleFacce(k, i) * L, t = d.TensioneTangenzialeFacce(k, i) * L;
      // Turns normal and tangential forces into x and y, with the tangent 90° anticlockwise from
      // the normal. On a level base, where the angle is π/2, this gives fx = -t and fy = sn.
      fx += sn * std::cos(th) - t * std::sin(th);
      fy += sn * std::sin(th) + t * std::cos(th);
    }
  }
  EXPECT_NEAR(fy / peso, 1.0, 1e-9);
  EXPECT_NEAR(fx / peso, 0.0, 1e-9);
}

TEST_F(FredlundKrahnDem, ResultEntryOfEachSurfaceInDisplayUnits) {
  in.FattorePressioni = 2;
  corsa.risultati.resize(2);
  corsa.risultati[1].Fs = 7;
  // Surface 3 first makes the list grow to four entries, then surface 2 fills the gap. Equal input
  // must give equal entries whatever the order, and entries 0 and 1 must stay as they were.
  for (int h : {3, 2}) ASSERT_TRUE(corsa.Esegui(in, s, h).HaRisultato);
  ASSERT_EQ(corsa.risultati.size(), 4u);
  EXPECT_EQ(corsa.risultati[0], RecordRisultatoDEM{});
  EXPECT_EQ(corsa.risultati[1].Fs, 7);
  EXPECT_EQ(corsa.risultati[3], corsa.risultati[2]);
  const RecordRisultatoDEM& r = corsa.risultati[2];
  const StatoDEM& d = corsa.d;
  EXPECT_EQ(r.Fs, corsa.fs);
  EXPECT_EQ(r.Iterazioni, 0);
  ASSERT_EQ(r.Conci.size(), 21u);
  ASSERT_EQ(r.FsConci.size(), 21u);
  EXPECT_NEAR(r.ResistenzaTotale / r.AzioneTotale, r.Fs, 1e-5);
  for (int i = 1; i <= 20; ++i) {
    const RecordConcioDEM& b = r.Conci[i];
    for (int f = 1; f <= 4; ++f) {
      // The flag is a fixed field of three characters, hence the padding blank.
      EXPECT_EQ(b.Plasticizzata[f].c, (std::array<char, 3>{'N', 'O', ' '}));
      EXPECT_EQ(b.IterazioniFaccia[f], 0);
      // Stresses, strengths and cohesion in the entry are divided by FattorePressioni;
      // displacements are not.
      EXPECT_FLOAT_EQ(b.TensioneNormale[f], static_cast<float>(d.TensioneNormaleFacce(f, i) / 2));
      EXPECT_FLOAT_EQ(b.SpostamentoTangenziale[f],
                      static_cast<float>(d.SpostamentoTangenzialeFacce(f, i)));
      EXPECT_EQ(b.ParametriFaccia[0][f], b.ParametriFaccia[0][1]);
      EXPECT_FLOAT_EQ(b.ParametriFaccia[1][f], 2.929f / 2);
      // In a linear run the strength is evaluated for the base alone, and the other faces show 0.
      if (f != kFacciaBase) {
        EXPECT_EQ(b.Resistenza[f], 0);
      }
    }
    EXPECT_GT(b.Resistenza[kFacciaBase], 0);
    EXPECT_LE(r.FsConci[i], kFsConcioMassimoDEM);
  }
  // The slice outputs keep calculation units: no division by 2 here. The interslice force of slice
  // 5 is taken on its right side.
  EXPECT_FLOAT_EQ(corsa.u.ForzaNormaleBase[5], d.ForzaNormaleBase[5]);
  EXPECT_FLOAT_EQ(corsa.u.ForzaNormaleInterconcio[5],
                  static_cast<float>(d.TensioneNormaleFacce(kFacciaDestra, 5) *
                                     d.LunghezzaFaccia(kFacciaDestra, 5)));
}

// ---------------------------------------------------------------------------------------------
// Nonlinear iterations.

// Records the progress texts; stops the loop after a given number of softening steps, as Esc
// on the canvas does.
class RisponditoreDEM : public RisponditoreTest {
 public:
  void Progresso(long fatto, long totale, const std::string& testo) override {
    RisponditoreTest::Progresso(fatto, totale, testo);
    if (testo.empty()) return;
    testi.push_back(testo);
    // The countdown moves only on texts of softening steps. Starting from 3 it reaches 0 at the
    // third one and raises the stop request; starting from -1 it moves away from 0 and no stop is
    // requested.
    if (testo.find("Slice=") != std::string::npos && --passiPrimaDelStop == 0 && dem != nullptr)
      dem->InterrompiDEM = -1;
  }
  std::vector<std::string> testi;
  int passiPrimaDelStop = -1;
  // Not owned; the fixture points it at the state of its own Corsa.
  StatoDEM* dem = nullptr;
};

// Total of softening steps over all faces of all blocks.
int PassiTotali(const StatoDEM& d) {
  int t = 0;
  for (int i = 1; i <= d.NumeroBlocchi; ++i)
    for (int f = 1; f <= 4; ++f) t += d.IterazioniFacce(f, i);
  return t;
}

class DemIterations : public FredlundKrahnDem {
 protected:
  void SetUp() override {
    in.AnalisiDEMNonLineare = kVero;
    in.TolleranzaDEM = 1;
    in.MaxIterazioniDEM = 50;
    risponditore.dem = &corsa.d;
  }
  RisponditoreDEM risponditore;
};

TEST_F(DemIterations, SofteningConvergesWithEveryFaceAtMostAtItsStrength) {
  const EsitoDEM e = corsa.Esegui(in, s);
  ASSERT_TRUE(e.HaRisultato);
  EXPECT_GT(e.Passate, 1);
  // Staying below the limit of 50 shows that the loop ended by convergence and not by running out
  // of passes.
  EXPECT_LT(e.Passate, 50);
  EXPECT_FALSE(e.Interrotta);
  RecordProperty("passes", std::to_string(e.Passate));
  RecordProperty("FS_nonlinear", std::to_string(e.Fs));
  const StatoDEM& d = corsa.d;
  const RecordRisultatoDEM& r = corsa.risultati[1];
  EXPECT_EQ(r.Iterazioni, e.Passate);
  int plasticizzate = 0;
  for (int i = 1; i <= d.NumeroBlocchi; ++i) {
    for (int f = 1; f <= 4; ++f) {
      if (f == kFacciaTerreno) {
        EXPECT_EQ(d.PlasticizzazioneFacce(f, i), 0);
        continue;
      }
      plasticizzate += d.PlasticizzazioneFacce(f, i);
      EXPECT_EQ(r.Conci[i].Plasticizzata[f].Testo(), d.PlasticizzazioneFacce(f, i) ? "YES" : "NO");
      EXPECT_EQ(r.Conci[i].IterazioniFaccia[f], d.IterazioniFacce(f, i));
      // The strength is worked out afresh from the final displacement and normal stress, so the
      // check does not lean on a value stored by the loop.
      const double tauf =
          ResistenzaTaglioFaccia(*ParametriBloccoDEM(in, s, i), d.SpostamentoTangenzialeFacce(f, i),
                                 d.TensioneNormaleFacce(f, i))
              .tauf;
      // Faces in tension or without normal stress are left out of the comparison.
      if (d.TensioneNormaleFacce(f, i) > 0) {
        EXPECT_LT(std::fabs(d.TensioneTangenzialeFacce(f, i)) - tauf, 0.1) << i << " " << f;
      }
    }
  }
  // Without at least one yielded face the checks above would hold trivially.
  EXPECT_GT(plasticizzate, 0);
  ASSERT_FALSE(risponditore.testi.empty());
  EXPECT_EQ(risponditore.testi.front(), "1) Please WAIT. Running calculation of nonlinear.");
  EXPECT_EQ(risponditore.testi.back(),
            "1) Finished. Number of iterations: " + std::to_string(e.Passate));
}

TEST_F(DemIterations, BaseOnlyOptionSoftensNoSide) {
  in.VerificaFacceDEM = 1;
  ASSERT_TRUE(corsa.Esegui(in, s).HaRisultato);
  int basi = 0;
  for (int i = 1; i <= corsa.d.NumeroBlocchi; ++i) {
    basi += corsa.d.PlasticizzazioneFacce(kFacciaBase, i);
    for (int f : {kFacciaSinistra, kFacciaTerreno, kFacciaDestra})
      EXPECT_EQ(corsa.d.IterazioniFacce(f, i), 0);
  }
  // Shows that softening did take place, so the zeros on the sides are due to the option.
  EXPECT_GT(basi, 0);
}

TEST_F(DemIterations, EscEndsTheLoopAfterTheCurrentSofteningStep) {
  risponditore.passiPrimaDelStop = 3;
  const EsitoDEM e = corsa.Esegui(in, s);
  EXPECT_TRUE(e.Interrotta);
  EXPECT_EQ(e.Passate, 1);
  // Three steps were announced and three were applied: the step under way when the request arrives
  // is completed, and no other follows.
  EXPECT_EQ(PassiTotali(corsa.d), 3);
  EXPECT_EQ(risponditore.testi.back(), "1) Finished. Number of iterations: 1");
  // The factor is taken from the state the stop left.
  EXPECT_TRUE(e.HaRisultato);
  EXPECT_EQ(corsa.risultati[1].Iterazioni, 1);
  // The next run starts with the request cleared.
  risponditore.passiPrimaDelStop = -1;
  // Nothing here resets the request in the state, so this passes only if the run clears it at its
  // start.
  EXPECT_FALSE(corsa.Esegui(in, s).Interrotta);
}

TEST_F(DemIterations, NoFaceOverItsStrengthMeansOnePassAndAllNo) {
  // Cohesion 50 and friction 0.7 rad put the strength well above the shear. One pass is still
  // counted, the one that finds nothing to soften.
  in.ParametriDEMAnalisi[1] = StratoDEM(50, 0.7f, 1e4f, 4e3f);
  const EsitoDEM e = corsa.Esegui(in, s);
  ASSERT_TRUE(e.HaRisultato);
  EXPECT_EQ(e.Passate, 1);
  EXPECT_EQ(PassiTotali(corsa.d), 0);
  EXPECT_EQ(risponditore.testi.back(), "1) Finished. Number of iterations: 1");
  for (int i = 1; i <= 20; ++i)
    for (int f = 1; f <= 4; ++f)
      EXPECT_EQ(corsa.risultati[1].Conci[i].Plasticizzata[f].Testo(), "NO");
}

TEST_F(DemIterations, ALinearRunAfterANonlinearOneShowsNoYield) {
  ASSERT_TRUE(corsa.Esegui(in, s).HaRisultato);
  // Makes sure there are old yield marks in the shared state for the linear run to clear.
  ASSERT_GT(PassiTotali(corsa.d), 0);
  in.AnalisiDEMNonLineare = kFalso;
  ASSERT_TRUE(corsa.Esegui(in, s).HaRisultato);
  const RecordRisultatoDEM& r = corsa.risultati[1];
  EXPECT_EQ(r.Iterazioni, 0);
  for (int i = 1; i <= 20; ++i) {
    for (int f = 1; f <= 4; ++f) {
      EXPECT_EQ(r.Conci[i].Plasticizzata[f].Testo(), "NO");
      EXPECT_EQ(r.Conci[i].IterazioniFaccia[f], 0);
      if (f != kFacciaBase) {
        EXPECT_EQ(r.Conci[i].Resistenza[f], 0);
      }
    }
  }
}

TEST(DemIterationLimits, PassLimitAndTolerance) {
  // A positive limit is rounded to the nearest integer with halves going to the even one: 2.5
  // gives 2 and 3.5 gives 4. Zero or a negative value selects a limit that depends on the number
  // of slices: 26 for 10, 1 for a single one.
  const struct {
    float max;
    int n, limite;
  } limiti[] = {{0, 10, 26}, {2.5f, 10, 2}, {3.5f, 10, 4}, {7, 10, 7}, {-2, 10, 26}, {0, 1, 1}};
  for (const auto& c : limiti) EXPECT_EQ(LimitePassateDEM(c.max, c.n), c.limite) << c.max;
  // Zero and negative settings fall back to 0.01, while a setting of 5 gives 0.5.
  EXPECT_DOUBLE_EQ(TolleranzaIterazioniDEM(0), 0.01);
  EXPECT_DOUBLE_EQ(TolleranzaIterazioniDEM(5), 0.5);
  EXPECT_DOUBLE_EQ(TolleranzaIterazioniDEM(-1), 0.01);
}

TEST(IngressoDEM, TakenFromTheAnalysisModelAndTheProject) {
  ModelloAnalisi m;
  m.NumeroStrati = 2;
  m.ParametriDEMAnalisi = {RecordParametriDEM{}, StratoDEM(1, 0.2f, 10, 5),
                           StratoDEM(2, 0.3f, 20, 5)};
  m.CoefficienteSismicoKh = 0.15f;
  m.AccelerazioneMaxSuG = 0.3f;
  m.AnalisiDEMNonLineare = kVero;
  m.CarichiConcentratiModello.resize(2);
  m.CarichiConcentratiModello[1].X = 4;
  m.CarichiConcentratiModello[1].Fx = -1.5f;
  Progetto p;
  // Three entries count as two soil layers, because entry 0 is the placeholder.
  p.StratiTerreno.resize(3);
  p.DatiAccelerogramma.IncrementoPressioniNeutre = 1;
  p.ModelloSezione.TolleranzaDEM = 3;
  p.ModelloSezione.MaxIterazioniDEM = 12;
  p.ModelloSezione.VerificaFacceDEM = 1;
  // Layers, seismic coefficients, loads and the nonlinear switch come from the analysis model;
  // tolerance, pass limit, face option and the excess pressure switch come from the project. The
  // 0.1 ends up as FattorePressioni.
  const IngressoDEM in = IngressoDEMDaModello(m, p, 0.1f, {});
  EXPECT_EQ(in.ParametriDEMAnalisi, m.ParametriDEMAnalisi);
  EXPECT_EQ(in.NumeroStrati, 2);
  EXPECT_EQ(in.NumeroStratiTerreno, 2);
  EXPECT_EQ(in.CoefficienteSismicoKh, 0.15f);
  EXPECT_EQ(in.AccelerazioneMaxSuG, 0.3f);
  EXPECT_EQ(in.AnalisiDEMNonLineare, kVero);
  EXPECT_EQ(in.IncrementoPressioniNeutre, 1);
  EXPECT_EQ(in.FattorePressioni, 0.1f);
  EXPECT_EQ(in.TolleranzaDEM, 3);
  EXPECT_EQ(in.MaxIterazioniDEM, 12);
  EXPECT_EQ(in.VerificaFacceDEM, 1);
  ASSERT_EQ(in.CarichiConcentratiModello.size(), 2u);
  EXPECT_EQ(in.CarichiConcentratiModello[1].X, 4);
  EXPECT_EQ(in.CarichiConcentratiModello[1].Fx, -1.5f);
}

TEST(AzzeraDatiDEM, ANewProjectHasNoLayerData) {
  Progetto p;
  p.ParametriDEMStrati.resize(4);
  p.ParametriDEMStrati[2].Coesione = {0, 1};
  // The list is cut back to one blank placeholder, not emptied, so the numbering of layers from 1
  // still holds.
  AzzeraDatiDEM(p);
  ASSERT_EQ(p.ParametriDEMStrati.size(), 1u);
  EXPECT_EQ(p.ParametriDEMStrati[0], RecordParametriDEM{});
}

}  // namespace
}  // namespace vardo
