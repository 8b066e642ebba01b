#include "engine/forze_conci.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/geometria_motore.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

struct VerticeProva {
  float X = 0, Y = 0;
};

PoligonoModello Rettangolo(float x0, float y0, float x1, float y1, int16_t attivo = kVero) {
  PoligonoModello p;
  p.Attivo = attivo;
  p.NumeroVertici = 4;
  p.Punti = {{}, {x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  return p;
}

// Three strata in a 30 m wide box: stratum 1 (top) 15..20, stratum 2 10..15, stratum 3 0..10.
// Analysis layer k is stratum 4 - k.
ModelloAnalisi TreStrati() {
  ModelloAnalisi m;
  m.NumeroStrati = 3;
  m.PoligoniModello = {
      {}, Rettangolo(0, 15, 30, 20), Rettangolo(0, 10, 30, 15), Rettangolo(0, 0, 30, 10)};
  m.AttritoStrati = {0, 0.1f, 0.2f, 0.3f, 0};
  m.CoesioneStrati = {0, 1.0f, 2.0f, 0.0f, 0};
  m.AttritoAnisotropoStrati.Dimensiona(2, 4);
  m.CoesioneAnisotropaStrati.Dimensiona(2, 4);
  m.PesoUnitaStrati = {0, 2.0f, 1.9f, 1.8f, 0, 0};
  m.PesoSaturoStrati = {0, 2.1f, 2.0f, 1.9f, 1.0f, 1.0f};
  return m;
}

StatoLavoro Conci(int n, float x0, float b) {
  StatoLavoro s;
  s.Dimensiona(n, 3, 2, 2, 2);
  for (int i = 0; i <= n; ++i) s.XLatiConci[i] = x0 + b * i;
  for (int i = 1; i <= n; ++i) {
    s.LarghezzaConci[i] = b;
    s.XMezzeriaConci[i] = x0 + b * (i - 0.5f);
  }
  return s;
}

TEST(ParametriBaseConci, TheBasePolygonGivesTheLayerInBottomUpOrder) {
  ModelloAnalisi m = TreStrati();
  StatoLavoro s = Conci(4, 2.0f, 4.0f);
  const float yBase[] = {0, 17.0f, 12.0f, 5.0f, 25.0f};  // strata 1, 2, 3 and above the ground
  for (int i = 1; i <= 4; ++i) s.YBaseMezzeriaConci[i] = yBase[i];
  ParametriBaseConci(m, s);
  // Stratum 1 is analysis layer 3, whose cohesion 0 becomes the small positive value.
  EXPECT_FLOAT_EQ(s.AttritoBaseConci[1], 0.3f);
  EXPECT_FLOAT_EQ(s.CoesioneBaseConci[1], kCoesioneMinimaBase);
  EXPECT_EQ(s.StratoBaseConci[1], 1);
  EXPECT_FLOAT_EQ(s.AttritoBaseConci[2], 0.2f);
  EXPECT_FLOAT_EQ(s.CoesioneBaseConci[2], 2.0f);
  EXPECT_EQ(s.StratoBaseConci[2], 2);
  EXPECT_FLOAT_EQ(s.AttritoBaseConci[3], 0.1f);
  EXPECT_EQ(s.StratoBaseConci[3], 3);
  // No polygon: layer n + 1, all zero.
  EXPECT_FLOAT_EQ(s.AttritoBaseConci[4], 0.0f);
  EXPECT_FLOAT_EQ(s.CoesioneBaseConci[4], kCoesioneMinimaBase);
  EXPECT_EQ(s.StratoBaseConci[4], 0);
}

TEST(ParametriBaseConci, AnisotropyAt45DegreesAveragesThePair) {
  ModelloAnalisi m = TreStrati();
  m.AnalisiAnisotropa = kVero;
  m.AttritoAnisotropoStrati(1, 2) = 0.4f;
  m.AttritoAnisotropoStrati(2, 2) = 0.6f;
  m.CoesioneAnisotropaStrati(1, 2) = 3.0f;
  m.CoesioneAnisotropaStrati(2, 2) = 1.0f;
  StatoLavoro s = Conci(1, 10.0f, 2.0f);
  s.YBaseMezzeriaConci[1] = 12.0f;
  s.AlfaConci[1] = 0.7853981633974483f;
  ParametriBaseConci(m, s);
  EXPECT_NEAR(s.AttritoBaseConci[1], 0.5f, 1e-6);
  EXPECT_NEAR(s.CoesioneBaseConci[1], 2.0f, 1e-6);
}

TEST(ParametriBaseConci, MaterialZoneOverridesStrengthButKeepsTheLayerPolygon) {
  ModelloAnalisi m = TreStrati();
  RecordZonaMateriale z;
  z.Attrito = 0.7f;
  z.Coesione = 0.0f;
  z.Vertici = {{}, {8, 11}, {12, 11}, {12, 14}, {8, 14}, {8, 11}};
  m.ZoneMaterialeModello = {{}, z};
  StatoLavoro s = Conci(2, 8.0f, 4.0f);
  s.YBaseMezzeriaConci[1] = 12.0f;  // x 10: inside the zone
  s.YBaseMezzeriaConci[2] = 12.0f;  // x 14: outside
  ParametriBaseConci(m, s);
  EXPECT_FLOAT_EQ(s.AttritoBaseConci[1], 0.7f);
  EXPECT_FLOAT_EQ(s.CoesioneBaseConci[1], 0.0f);  // a zone's cohesion is taken as it is
  EXPECT_EQ(s.StratoBaseConci[1], 2);             // the polygon, not the slice number
  EXPECT_FLOAT_EQ(s.AttritoBaseConci[2], 0.2f);
}

TEST(ParametriBaseConciStrati, SlicesTakeTheLayerBetweenTheCrossings) {
  ModelloAnalisi m = TreStrati();
  StatoLavoro s = Conci(5, 0.0f, 2.0f);  // mid lines 1, 3, 5, 7, 9
  // The surface enters the ground at 0 and leaves at 10, crosses line 2 at 2 and 8, never line 1.
  s.IntersezioniStrati(1, 3) = 0.0f;
  s.IntersezioniStrati(2, 3) = 10.0f;
  s.IntersezioniStrati(1, 2) = 2.0f;
  s.IntersezioniStrati(2, 2) = 8.0f;
  ParametriBaseConciStrati(m, s, 2, m.AttritoStrati, m.CoesioneStrati);
  for (int i : {2, 3, 4}) {
    EXPECT_FLOAT_EQ(s.AttritoBaseConci[i], 0.2f) << i;
    EXPECT_EQ(s.StratoBaseConci[i], 2) << i;
  }
  EXPECT_FLOAT_EQ(s.AttritoBaseConci[1], 0.3f);  // left part of the top layer: cohesion stays 0
  EXPECT_FLOAT_EQ(s.CoesioneBaseConci[1], 0.0f);
  EXPECT_EQ(s.StratoBaseConci[1], 1);
  EXPECT_FLOAT_EQ(s.CoesioneBaseConci[5], kCoesioneMinimaBase);  // right part
  EXPECT_EQ(s.StratoBaseConci[5], 1);
}

// One stratum of unit weight 1.8 and saturated 2.0; a slice 1.5 m wide whose base lies 3 m
// under the ground at 10.
struct CasoFalda {
  const char* nome;
  float quotaFalda;
  int16_t drenaggio;
  Flag svaso;
  float pesoUnita;
  float carico, extra;
  uint8_t sommerso;
};

TEST(ApplicaFaldaConci, HeadExtraWeightAndSubmergedFlag) {
  const CasoFalda casi[] = {
      {"water 1 m under the ground", 9.0f, 0, kFalso, 1.8f, 2.0f, 0.6f, 0},
      // Saturation of the 3 m of soil and the 2 m of water over it: total weight.
      {"water 2 m above, drained", 12.0f, 0, kFalso, 1.8f, 5.0f, 3.9f, 1},
      {"water 2 m above, undrained", 12.0f, 1, kFalso, 2.0f, 5.0f, 3.0f, 1},
      {"water 2 m above, undrained in rapid drawdown", 12.0f, 1, kVero, 2.0f, 5.0f, 0.0f, 1},
      {"water under the base", 6.0f, 0, kFalso, 1.8f, 0.0f, 0.0f, 0},
  };
  for (const auto& c : casi) {
    ModelloAnalisi m;
    m.NumeroStrati = 1;
    m.PesoUnitaStrati = {0, c.pesoUnita, 0, 0};
    m.PesoSaturoStrati = {0, 2.0f, 1.0f, 1.0f};
    m.CondizioneDrenaggio = c.drenaggio;
    m.SvasoRapido = c.svaso;
    RecordLineaAcquaModello falda;
    falda.X = {0, -10.0f, 20.0f};
    falda.Y = {0, c.quotaFalda, c.quotaFalda};
    m.LineeAcquaModello = {{}, falda};
    StatoLavoro s;
    s.Dimensiona(1, 1, 0, 0, 0);
    s.XMezzeriaConci[1] = 5.0f;
    s.LarghezzaConci[1] = 1.5f;
    s.YBaseMezzeriaConci[1] = 7.0f;
    s.QuoteStratiConci(1, 1) = 10.0f;
    ApplicaFaldaConci(m, s);
    EXPECT_NEAR(s.PressioneNeutraConci[1], c.carico, 1e-5) << c.nome;
    EXPECT_NEAR(s.PesoAcquaConci[1], c.extra, 1e-5) << c.nome;
    EXPECT_EQ(s.ConciSommersi[1], c.sommerso) << c.nome;
  }
}

TEST(ApplicaFaldaConci, WalksTheLayersUpToTheWaterInsideTheThirdStratum) {
  ModelloAnalisi m = TreStrati();
  RecordLineaAcquaModello falda;
  falda.X = {0, 0.0f, 30.0f};
  falda.Y = {0, 17.0f, 17.0f};
  m.LineeAcquaModello = {{}, falda};
  StatoLavoro s = Conci(1, 4.0f, 2.0f);
  s.YBaseMezzeriaConci[1] = 5.0f;
  s.QuoteStratiConci(1, 1) = 10.0f;
  s.QuoteStratiConci(1, 2) = 15.0f;
  s.QuoteStratiConci(1, 3) = 20.0f;
  ApplicaFaldaConci(m, s);
  EXPECT_FLOAT_EQ(s.PressioneNeutraConci[1], 12.0f);
  // (10-5)·2·0.1 + (15-10)·2·0.1 + (17-15)·2·0.1
  EXPECT_NEAR(s.PesoAcquaConci[1], 2.4f, 1e-5);
  EXPECT_EQ(s.ConciSommersi[1], 0);
}

TEST(ApplicaFaldaConci, BaseBelowZeroElevationCountsTheWholeDeepestLayer) {
  ModelloAnalisi m;
  m.NumeroStrati = 1;
  m.PesoUnitaStrati = {0, 1.8f, 0, 0};
  m.PesoSaturoStrati = {0, 2.0f, 1.0f, 1.0f};
  RecordLineaAcquaModello falda;
  falda.X = {0, -10.0f, 20.0f};
  falda.Y = {0, -1.0f, -1.0f};
  m.LineeAcquaModello = {{}, falda};
  StatoLavoro s;
  s.Dimensiona(1, 1, 0, 0, 0);
  s.XMezzeriaConci[1] = 5.0f;
  s.LarghezzaConci[1] = 1.5f;
  s.YBaseMezzeriaConci[1] = -3.0f;
  s.QuoteStratiConci(1, 1) = 0.0f;
  ApplicaFaldaConci(m, s);
  EXPECT_NEAR(s.PesoAcquaConci[1], 0.6f, 1e-5);
}

TEST(QuotaPolilineaConci, PiezometricHeightsWithTheLaterSegmentWinningOnAStep) {
  // A piezometric line with a vertical step at x = 4 (segments 1 and 3 both hold x = 4).
  const std::vector<float> xs = {0, 0.0f, 4.0f, 4.0f, 10.0f};
  const std::vector<float> ys = {0, 8.0f, 8.0f, 6.0f, 3.0f};
  const std::vector<float> x = {0, 2.0f, 4.0f, 7.0f, 20.0f};
  std::vector<float> q = {0, 0, 0, 0, -5.0f};
  QuotaPolilineaConci(4, xs, ys, x, q);
  EXPECT_NEAR(q[1], 8.0f, 1e-5);
  EXPECT_NEAR(q[2], 6.0f, 1e-5);
  EXPECT_NEAR(q[3], 4.5f, 1e-5);
  EXPECT_FLOAT_EQ(q[4], -5.0f);  // beyond the line: unchanged
  std::vector<VerticeProva> pol(5);
  for (int i = 1; i <= 4; ++i) pol[i] = {xs[i], ys[i]};
  int seg = -1;
  float px = 0, py = 0;
  QuotaSuPoligonale(4.0f, pol, seg, px, py);
  EXPECT_EQ(seg, 1);  // the earlier segment
  EXPECT_NEAR(py, 8.0f, 1e-4);
  QuotaSuPoligonale(30.0f, pol, seg, px, py);
  EXPECT_EQ(seg, 0);
}

TEST(IntersezioniCerchioStrato, TwoCrossingsOfOneSegmentAndHeightsOnTheMidLines) {
  ModelloAnalisi m = TreStrati();
  m.NumeroVerticiLineeStrati = {0, 3, 0, 0, 0};
  m.LineeStratiX.Dimensiona(4, 4);
  m.PendenzaLineeStrati.Dimensiona(4, 4);
  m.IntercettaLineeStrati.Dimensiona(4, 4);
  const float xs[] = {0, 0.0f, 20.0f, 30.0f};
  for (int j = 1; j <= 3; ++j) m.LineeStratiX(j, 1) = xs[j];
  m.PendenzaLineeStrati(1, 1) = 0.0f;
  m.IntercettaLineeStrati(1, 1) = 10.0f;
  m.PendenzaLineeStrati(2, 1) = 0.5f;
  m.IntercettaLineeStrati(2, 1) = 0.0f;
  StatoLavoro s = Conci(4, 5.0f, 2.0f);
  s.XcCorrente = 10.0f;
  s.YcCorrente = 14.0f;
  s.RcCorrente = 5.0f;               // meets y = 10 at x = 7 and 13
  s.QuoteStratiConci(2, 1) = 99.0f;  // left by an earlier surface
  ASSERT_TRUE(IntersezioniCerchioStrato(m, s, 1));
  EXPECT_NEAR(s.IntersezioniStrati(1, 1), 7.0f, 1e-4);
  EXPECT_NEAR(s.IntersezioniStrati(2, 1), 13.0f, 1e-4);
  EXPECT_FLOAT_EQ(s.QuoteStratiConci(2, 1), 10.0f);
  // A circle that misses the line leaves no crossing of the earlier one.
  s.RcCorrente = 1.0f;
  ASSERT_TRUE(IntersezioniCerchioStrato(m, s, 1));
  EXPECT_FLOAT_EQ(s.IntersezioniStrati(1, 1), 0.0f);
  EXPECT_FLOAT_EQ(s.IntersezioniStrati(2, 1), 0.0f);
}

TEST(IntersezioniCerchioStrato, AnUnreadableLineIsReportedOnceAfterTheRun) {
  RisponditoreTest risposte;
  ModelloAnalisi m = TreStrati();
  m.NumeroVerticiLineeStrati = {0, 50, 0, 0, 0};  // more vertices than the tables hold
  StatoLavoro s = Conci(2, 0.0f, 1.0f);
  for (int prova = 0; prova < 100; ++prova) EXPECT_FALSE(IntersezioniCerchioStrato(m, s, 1));
  EXPECT_TRUE(risposte.messaggi.empty());
  RiportaGuasti(s);
  RiportaGuasti(s);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_EQ(risposte.messaggi[0], "Errore in intersezione stratigrafia");
}

TEST(AggiungiCarichiPesoConci, WallsPointLoadsAnchorsAndDistributedLoads) {
  ModelloAnalisi m;
  m.CarichiConcentratiModello = {{}, {0, 0, 0, 5.0f, 0}, {0, 0, 0, 7.0f, 0}};
  m.CarichiDistribuitiModello = {{}, {0, 0, 0, 0, 2.0f}, {0, 0, 0, 0, 3.0f}};
  StatoLavoro s = Conci(6, 0.0f, 1.5f);
  s.PesoMuriConci[6] = 4.0f;
  s.CaricoConcentratoConcio[1] = 2;  // load 2 has no slice
  s.ConcioTirante[2] = 5;
  s.ComponenteVerticaleTiranti[2] = 1.25f;
  // Load 1 covers slices 2..3 fully, 0.5 m of slice 1 and 0.25 m of slice 4.
  s.PrimoConcioCarico[1] = 2;
  s.UltimoConcioCarico[1] = 3;
  s.TrattoInizialeCarico[1] = 0.5f;
  s.TrattoFinaleCarico[1] = 0.25f;
  // Load 2 lies inside slice 5.
  s.PrimoConcioCarico[2] = 6;
  s.UltimoConcioCarico[2] = 4;
  s.LunghezzaCaricoDistribuito[2] = 0.4f;
  AggiungiCarichiPesoConci(m, s, 2);
  const float atteso[] = {0, 1.0f, 3.0f + 5.0f, 3.0f, 0.5f, 1.25f + 1.2f, 4.0f};
  for (int i = 1; i <= 6; ++i) EXPECT_NEAR(s.PesoConci[i], atteso[i], 1e-5) << i;
}

TEST(AggiungiCarichiPesoConci, ALoadStartingAndEndingBetweenTwoSides) {
  ModelloAnalisi m;
  m.CarichiDistribuitiModello = {{}, {0, 0, 0, 0, 2.0f}};
  StatoLavoro s = Conci(4, 0.0f, 1.0f);
  s.PrimoConcioCarico[1] = 3;
  s.UltimoConcioCarico[1] = 2;
  s.TrattoInizialeCarico[1] = 0.3f;
  s.TrattoFinaleCarico[1] = 0.6f;
  AggiungiCarichiPesoConci(m, s, 0);
  EXPECT_NEAR(s.PesoConci[2], 0.6f, 1e-6);
  EXPECT_NEAR(s.PesoConci[3], 1.2f, 1e-6);
}

TEST(SommaPesoStratiConci, SumsLayersFromTheFirstCrossedAndAddsWater) {
  ModelloAnalisi m = TreStrati();
  StatoLavoro s = Conci(1, 0.0f, 1.0f);
  s.PesoStratiConci(1, 1) = 100.0f;  // below the first layer the surface crosses
  s.PesoStratiConci(1, 2) = 2.0f;
  s.PesoStratiConci(1, 3) = 3.0f;
  s.PesoAcquaConci[1] = 0.5f;
  SommaPesoStratiConci(m, s, 2);
  EXPECT_FLOAT_EQ(s.PesoConci[1], 5.5f);
  EXPECT_FLOAT_EQ(s.PesoConciSisma[1], 5.5f);
}

TEST(IntersezioniPolilinee, TheParameterOnBIsTakenToTwoDecimals) {
  // A: vertical x = 5; B: a horizontal segment from 0 to 4.98 at y = 1 (5 is at 1.004) and
  // one from 0 to 4.97 at y = 2 (5 is at 1.006).
  const std::vector<float> ax = {0, 5.0f, 5.0f}, ay = {0, 0.0f, 10.0f};
  const float fine1 = 5.0f / 1.004f, fine2 = 5.0f / 1.006f;
  std::vector<float> bx = {0, 0.0f, fine1}, by = {0, 1.0f, 1.0f};
  std::vector<float> xs, ys;
  EXPECT_EQ(IntersezioniPolilinee(ax, ay, 2, bx, by, 2, xs, ys), 1);
  EXPECT_NEAR(ys[1], 1.0f, 1e-5);
  bx = {0, 0.0f, fine2};
  by = {0, 2.0f, 2.0f};
  EXPECT_EQ(IntersezioniPolilinee(ax, ay, 2, bx, by, 2, xs, ys), 0);
  EXPECT_EQ(xs.size(), 1u);
  // On A no tolerance: A stops just below the line.
  const std::vector<float> corta = {0, 0.0f, 0.995f};
  bx = {0, 0.0f, 10.0f};
  by = {0, 1.0f, 1.0f};
  EXPECT_EQ(IntersezioniPolilinee(ax, corta, 2, bx, by, 2, xs, ys), 0);
}

TEST(SliceGeometry, WallSpanAndCircleOnTwoVerticals) {
  RecordMuroModello muro;
  muro.X = 10.0f;
  muro.LarghezzaFusto = 0.5f;
  muro.LarghezzaPiede = 1.0f;
  muro.LarghezzaTallone = 2.0f;
  float sx = 0, dx = 0;
  EstensioneMuro(muro, sx, dx);
  EXPECT_FLOAT_EQ(sx, 8.5f);
  EXPECT_FLOAT_EQ(dx, 12.0f);
  // Circle centre (0, 0), radius 5: D = E = 0, F = -25.
  float y1 = 0, y2 = 0;
  QuoteCerchioVerticali(3.0f, 4.0f, 0.0f, -25.0f, 0.0f, y1, y2);
  EXPECT_FLOAT_EQ(y1, -4.0f);
  EXPECT_FLOAT_EQ(y2, -3.0f);
  QuoteCerchioVerticali(3.0f, 9.0f, 0.0f, -25.0f, 0.0f, y1, y2);
  EXPECT_FLOAT_EQ(y1, -4.0f);
  EXPECT_FLOAT_EQ(y2, -1000.0f);
  y1 = 7.0f;
  QuoteCerchioVerticali(9.0f, 3.0f, 0.0f, -25.0f, 0.0f, y1, y2);
  EXPECT_FLOAT_EQ(y1, 7.0f);
  EXPECT_FLOAT_EQ(y2, -1000.0f);
}

// The heights every segment gives when all are tried in turn, the last holding one winning.
std::vector<float> QuotePerOgniTratto(const std::vector<float>& xs, const std::vector<float>& ys,
                                      const std::vector<float>& ascisse) {
  std::vector<float> quote(ascisse.size(), -7.0f);
  for (std::size_t i = 1; i < ascisse.size(); ++i) {
    for (std::size_t j = 1; j + 1 < xs.size(); ++j) {
      float xi = 0, yi = 0, t, u;
      IntersezioneLinee(xs[j], ys[j], xs[j + 1], ys[j + 1], ascisse[i], ys[j] - 1e5f, ascisse[i],
                        ys[j] + 1e5f, xi, yi, t, u);
      if (geometria_motore::SuSegmenti(t, u)) quote[i] = yi;
    }
  }
  return quote;
}

bool StessiBit(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// The walk along the line must give, bit for bit, what trying every segment gives: lines that
// rise, fall back on themselves, step vertically and hold a value that is not a number; mid
// lines that rise, repeat, fall and sit on vertices.
TEST(QuotaPolilineaConci, TheWalkGivesWhatEverySegmentGives) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Linea {
    const char* nome;
    std::vector<float> xs, ys;
  };
  const std::vector<Linea> linee = {
      {"rising", {0, -5, 3, 3.5f, 12, 30, 31, 60}, {0, 9, 9.5f, 8, 6.25f, 4, 4, 1}},
      {"vertical step", {0, 0, 4, 4, 10, 10, 25}, {0, 8, 8, 6, 3, 2.5f, 2}},
      {"short then long", {0, 0, 1e-4f, 50}, {0, 5, 5.5f, 1}},
      {"folds back", {0, 0, 20, 8, 30}, {0, 6, 7, 9, 10}},
      {"falls with x", {0, 40, 25, 10, -2}, {0, 1, 3, 6, 7}},
      {"not a number", {0, 0, 10, nan, 30}, {0, 5, 6, 7, 8}},
      {"one point", {0, 3}, {0, 4}},
  };
  std::vector<std::vector<float>> serie = {{0}, {0, 0}};
  std::vector<float> salita = {0};
  for (int i = 0; i <= 70; ++i) salita.push_back(-4.0f + 0.9f * static_cast<float>(i));
  serie.push_back(salita);
  std::vector<float> vertici = {0,  -5, -5, 0,  3,  3,  3.5f, 4,  4, 10,
                                10, 12, 20, 25, 30, 31, 50,   60, 61};
  serie.push_back(vertici);
  std::vector<float> discesa(salita.rbegin(), salita.rend() - 1);
  discesa.insert(discesa.begin(), 0.0f);
  serie.push_back(discesa);
  serie.push_back({0, 2, 15, 9, 9, 22, 1, 28, nan, 5, 29});
  // Each line also with ten more segments on its right, which a longer line is walked with.
  std::vector<Linea> tutte = linee;
  for (Linea l : linee) {
    for (int k = 1; k <= 10; ++k) {
      l.xs.push_back(l.xs.back() + 4.5f);
      l.ys.push_back(l.ys.back() + (k % 2 == 0 ? 0.5f : -0.75f));
    }
    tutte.push_back(l);
  }
  for (const Linea& l : tutte) {
    for (const std::vector<float>& ascisse : serie) {
      std::vector<float> quote(ascisse.size(), -7.0f);
      QuotaPolilineaConci(static_cast<int>(ascisse.size()) - 1, l.xs, l.ys, ascisse, quote);
      EXPECT_TRUE(StessiBit(quote, QuotePerOgniTratto(l.xs, l.ys, ascisse)))
          << l.nome << " (" << l.xs.size() - 2 << " segments) over " << ascisse.size() - 1
          << " abscissas";
    }
  }
}

// The heights of a stratum line on the mid lines, walked or tried segment by segment, are the
// same: a line that rises, one with a vertical step, one that folds back, mid lines that fall.
TEST(IntersezioniCerchioStrato, TheHeightsOnTheMidLinesDoNotDependOnTheWalk) {
  struct Caso {
    const char* nome;
    std::vector<float> xs;
    float primo, passo;
  };
  const std::vector<Caso> casi = {{"rising", {0, 0, 7, 13, 21, 30}, 0.5f, 1.5f},
                                  {"vertical step", {0, 0, 9.5f, 9.5f, 30}, 0.5f, 1.5f},
                                  {"on the vertices", {0, 0, 7, 13, 21, 30}, 1.0f, 3.0f},
                                  {"folds back", {0, 0, 18, 6, 30}, 0.5f, 1.5f},
                                  {"mid lines fall", {0, 0, 7, 13, 21, 30}, 29.5f, -1.5f}};
  std::vector<Caso> tutti = casi;
  for (Caso c : casi) {  // the same lines, long enough to be walked
    for (int k = 1; k <= 10; ++k) c.xs.push_back(c.xs.back() + 2.0f);
    tutti.push_back(c);
  }
  for (const Caso& c : tutti) {
    ModelloAnalisi m = TreStrati();
    const int v = static_cast<int>(c.xs.size()) - 1;
    m.NumeroVerticiLineeStrati = {0, static_cast<int16_t>(v), 0, 0, 0};
    m.LineeStratiX.Dimensiona(v + 1, 4);
    m.PendenzaLineeStrati.Dimensiona(v + 1, 4);
    m.IntercettaLineeStrati.Dimensiona(v + 1, 4);
    for (int j = 1; j <= v; ++j) {
      m.LineeStratiX(j, 1) = c.xs[static_cast<std::size_t>(j)];
      m.PendenzaLineeStrati(j, 1) = 0.1f * static_cast<float>(j) - 0.25f;
      m.IntercettaLineeStrati(j, 1) = 3.0f + static_cast<float>(j);
    }
    const int n = 20;
    StatoLavoro s = Conci(n, 0.0f, 1.0f);
    for (int i = 1; i <= n; ++i)
      s.XMezzeriaConci[i] = c.primo + c.passo * static_cast<float>(i - 1);
    s.XcCorrente = 15.0f;
    s.YcCorrente = 30.0f;
    s.RcCorrente = 25.0f;
    ASSERT_TRUE(IntersezioniCerchioStrato(m, s, 1)) << c.nome;
    for (int i = 1; i <= n; ++i) {
      const float xm = s.XMezzeriaConci[i];
      float attesa = 0.0f;
      for (int j = 2; j <= v; ++j)
        if (m.LineeStratiX(j - 1, 1) <= xm && xm <= m.LineeStratiX(j, 1))
          attesa = m.PendenzaLineeStrati(j - 1, 1) * xm + m.IntercettaLineeStrati(j - 1, 1);
      EXPECT_EQ(std::memcmp(&attesa, &s.QuoteStratiConci(i, 1), sizeof(float)), 0)
          << c.nome << " (" << v - 1 << " segments) slice " << i << ": " << attesa << " vs "
          << s.QuoteStratiConci(i, 1);
    }
  }
}

}  // namespace
}  // namespace vardo
