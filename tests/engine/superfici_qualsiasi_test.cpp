#include "engine/superfici_qualsiasi.h"

#include <cmath>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/conci_cerchio.h"
#include "model/porta_utente.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

using prova::ArcoPoligonale;
using prova::Vertici;

float Analizza(Progetto& p, const std::vector<RecordVertice>& sup, LavoroQualsiasi& w,
               int16_t& stato, const ServiziQualsiasi& servizi = {}, int16_t numero = 1) {
  float fs = -99.0f;
  stato = AnalisiSuperficieQualsiasi(p, servizi, p.ModelloSezione.CoefficienteSismicoKh,
                                     p.ModelloSezione.CoefficienteSismicoKv, sup, numero, fs, w);
  return fs;
}

// The circle of the published case through the circle slicer, for comparison.
float SpencerCircolare(Progetto p) {
  p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  ModelloAnalisi m;
  Flag svaso = kFalso;
  EXPECT_TRUE(PreparaModello(p, {}, {}, {}, svaso, m));
  StatoLavoro s;
  s.Dimensiona(m.NumeroConci, m.NumeroStrati, 0, 0, 0);
  SpazioConciCerchio spazio;
  PreparaConciCerchio(m, s, spazio);
  s.XcCorrente = 80;
  s.YcCorrente = 90;
  s.RcCorrente = 80;
  EXPECT_TRUE(PreparaCerchio(m, spazio, {}, s));
  UsciteConci u;
  const EsitoMetodo e = MetodoSpencerMP(ParametriMetodoDaModello(m, 0, {}), 0, 0, 0, s, u);
  EXPECT_TRUE(e.HaRisultato);
  return e.FS;
}

TEST(AnalisiSuperficieQualsiasi, AFinePolygonAlongTheFredlundKrahnCircleMatchesTheCircle) {
  Progetto p = prova::PendioFredlund(7, 50);
  LavoroQualsiasi w;
  int16_t stato = -1;
  const float fs = Analizza(p, ArcoPoligonale(80, 90, 80, 38, 157, 240), w, stato);
  ASSERT_EQ(stato, kQualsiasiAnalizzata);
  EXPECT_NEAR(w.Stato.XIntersezioniProfilo[1], 41.27, 0.05);
  EXPECT_NEAR(w.Stato.XIntersezioniProfilo[2], 154.16, 0.05);
  const float circolare = SpencerCircolare(p);
  EXPECT_NEAR(fs, circolare, 0.01 * circolare);
  EXPECT_NEAR(fs, 2.073, 0.01 * 2.073);  // published Spencer factor
  EXPECT_EQ(w.Stato.FsMinimoRicerca, fs);
  EXPECT_EQ(p.ModelloSezione.AnalisiEseguita, 1);
}

TEST(AnalisiSuperficieQualsiasi, SlicesAreEvenBetweenFirstAndLastProfileCrossing) {
  // A polygon that leaves the ground, comes back and crosses the profile four times.
  Progetto p = prova::PendioSemplice(2.0f, 1.0f, 30.0f, 3, 10);
  LavoroQualsiasi w;
  int16_t stato = -1;
  Analizza(p, Vertici({{5, 2}, {10, -3}, {20, 6}, {22, 7}, {35, 4}, {40, 12}}), w, stato);
  ASSERT_EQ(stato, kQualsiasiAnalizzata);
  const StatoLavoro& s = w.Stato;
  const float xe = s.XIntersezioniProfilo[1], xu = s.XIntersezioniProfilo[2];
  EXPECT_NEAR(xe, 7.0f, 1e-3);  // (5,2)-(10,-3) meets y 0 at x 7
  EXPECT_GT(xu, 35.0f);         // the last crossing, on the crest
  for (int i = 1; i <= 10; ++i) EXPECT_NEAR(s.LarghezzaConci[i], (xu - xe) / 10, 1e-4);
  // End sides: the ground is set 0.01 under the surface point.
  EXPECT_FLOAT_EQ(s.YProfiloLatiConci[0], s.YSuperficieLatiConci[0] - 0.01f);
  EXPECT_FLOAT_EQ(s.YProfiloLatiConci[10], s.YSuperficieLatiConci[10] - 0.01f);
  // A slice whose base lies above the ground carries no soil weight.
  for (int i = 1; i <= 10; ++i) {
    if (s.YBaseMezzeriaConci[i] > s.YProfiloMezzeriaConci[i]) {
      EXPECT_EQ(s.PesoConci[i], 0.0f) << i;
    } else if (s.YBaseMezzeriaConci[i] < s.YProfiloMezzeriaConci[i] - 0.1f) {
      EXPECT_GT(s.PesoConci[i], 0.0f) << i;
    }
  }
  // The base rises from entry to exit with a positive angle, falls with a negative one.
  EXPECT_LT(s.AlfaConci[1], 0.0f);
  EXPECT_GT(s.AlfaConci[10], 0.0f);
}

TEST(AnalisiSuperficieQualsiasi, WeightIsTheAreaBetweenGroundAndSurfaceLayerByLayer) {
  // Two strata meeting at y 5; the surface enters on the slope above the boundary, dives
  // under it and comes out on the crest.
  Progetto p = prova::PendioDueStrati(1, 30, 2, 25);
  p.ModelloSezione.NumeroConci = 400;
  p.StratiTerreno[2].PesoUnita = 2.2f;
  LavoroQualsiasi w;
  int16_t stato = -1;
  Analizza(p, Vertici({{19, 5.5f}, {30, 3}, {45, 11}}), w, stato);
  ASSERT_EQ(stato, kQualsiasiAnalizzata);
  auto base = [](double x) { return x < 30 ? 5.5 - (x - 19) * 2.5 / 11 : 3 + (x - 30) * 8 / 15; };
  const double xe = (5.5 + 19 * 2.5 / 11 + 15) / (1 + 2.5 / 11);  // meets the slope y = x - 15
  const double xu = 30 + 7 * 15.0 / 8;                            // meets the crest at 10
  EXPECT_NEAR(w.Stato.XIntersezioniProfilo[1], xe, 1e-3);
  EXPECT_NEAR(w.Stato.XIntersezioniProfilo[2], xu, 1e-3);
  double sopra = 0, sotto = 0;
  const int passi = 20000;
  const double dx = (xu - xe) / passi;
  for (int k = 0; k < passi; ++k) {
    const double x = xe + dx * (k + 0.5);
    const double terreno = x < 25 ? x - 15 : 10;
    sopra += dx * std::max(0.0, terreno - std::max(base(x), 5.0));
    sotto += dx * std::max(0.0, std::min(terreno, 5.0) - base(x));
  }
  const double atteso = 1.8 * sopra + 2.2 * sotto;
  const double peso =
      std::accumulate(w.Stato.PesoConci.begin() + 1, w.Stato.PesoConci.begin() + 401, 0.0);
  EXPECT_NEAR(peso, atteso, 0.002 * atteso);
  // Bases below the boundary take stratum 2's strength, bases above it stratum 1's.
  EXPECT_NEAR(w.Stato.CoesioneBaseConci[1], 1.0f, 1e-6);
  EXPECT_NEAR(w.Stato.CoesioneBaseConci[200], 2.0f, 1e-6);
  EXPECT_EQ(w.PrimoStratoConci, 1);
}

TEST(AnalisiSuperficieQualsiasi, SurfacesThatDoNotCutTheProfileTwiceAreNotAnalysed) {
  struct Caso {
    const char* nome;
    std::vector<RecordVertice> superficie;
  };
  const Caso casi[] = {
      {"entirely above", Vertici({{5, 12}, {45, 14}})},
      {"entirely below", Vertici({{5, -5}, {45, -3}})},
      {"touches once", Vertici({{5, -5}, {12, 5}})},
      {"no vertices", Vertici({})},
  };
  for (const Caso& c : casi) {
    RisponditoreTest r;
    Progetto p = prova::PendioSemplice(2, 1, 30);
    LavoroQualsiasi w;
    int16_t stato = -1;
    const float fs = Analizza(p, c.superficie, w, stato, {}, 7);
    EXPECT_EQ(stato, kQualsiasiNonTaglia) << c.nome;
    EXPECT_EQ(fs, -99.0f) << c.nome;
    ASSERT_EQ(r.messaggi.size(), 1u) << c.nome;
    EXPECT_EQ(r.messaggi[0], TestoNonTaglia() + "....7") << c.nome;
    // The search runs silenced.
    float fs2 = -99.0f;
    EXPECT_EQ(AnalisiSuperficieQualsiasi(p, {}, 0, 0, c.superficie, 0, fs2, w, Avvisi::Taciuti),
              kQualsiasiNonTaglia);
    EXPECT_EQ(r.messaggi.size(), 1u) << c.nome;
  }
}

TEST(AnalisiSuperficieQualsiasi, RegressionAModelThatCannotBeBuiltIsReportedAsSuch) {
  RisponditoreTest r;
  Progetto p = prova::PendioSemplice(2, 1, 30);
  p.Falde.resize(2);
  p.FaldaAttiva = 5;
  LavoroQualsiasi w;
  int16_t stato = -1;
  const float fs = Analizza(p, Vertici({{5, 2}, {20, -3}, {40, 12}}), w, stato);
  EXPECT_EQ(stato, kQualsiasiModelloNonCostruito);
  EXPECT_EQ(fs, -99.0f);
  EXPECT_EQ(r.messaggi.size(), 1u);  // the assembly's own message, nothing more
}

TEST(AnalisiSuperficieQualsiasi, RegressionMethodsWithoutAResultGiveTwentyNeverZero) {
  const auto sup = Vertici({{5, 2}, {20, -3}, {40, 12}});
  for (int16_t metodo : {0, 1, 2, 10}) {
    Progetto p = prova::PendioSemplice(2, 1, 30, metodo);
    LavoroQualsiasi w;
    int16_t stato = -1;
    EXPECT_EQ(Analizza(p, sup, w, stato), kFsNessunRisultato) << metodo;
    EXPECT_EQ(stato, kQualsiasiAnalizzata) << metodo;
  }
}

TEST(AnalisiSuperficieQualsiasi, EveryMethodRunsOnTheSlicedSurface) {
  const auto sup = Vertici({{5, 2}, {20, -3}, {40, 12}});
  Progetto janbu = prova::PendioSemplice(2, 1, 30, 3);
  LavoroQualsiasi w;
  int16_t stato = -1;
  const float fsJanbu = Analizza(janbu, sup, w, stato);
  ASSERT_GT(fsJanbu, 0.5f);
  ASSERT_LT(fsJanbu, 5.0f);
  for (int16_t metodo : {4, 6, 7, 8, 9}) {
    Progetto p = prova::PendioSemplice(2, 1, 30, metodo);
    const float fs = Analizza(p, sup, w, stato);
    EXPECT_EQ(stato, kQualsiasiAnalizzata) << metodo;
    EXPECT_NE(fs, kFsNessunRisultato) << metodo;
    EXPECT_GT(fs, 0.0f) << metodo;
    // The force and moment methods stay within a band of Janbu on one surface; Sarma and
    // Zeng-Liang define their factors apart.
    if (metodo == 4 || metodo == 7 || metodo == 8) {
      EXPECT_NEAR(fs, fsJanbu, 0.35 * fsJanbu) << metodo;
    }
  }
}

TEST(AnalisiSuperficieQualsiasi, DemFillsTheEntryOfItsSurfaceNumber) {
  // DEM data that cannot be analysed (no stiffness): no result, the surface's entry exists.
  RisponditoreTest utente;
  Progetto p = prova::PendioSemplice(2, 1, 30, 5);
  p.ParametriDEMStrati.resize(2);
  LavoroQualsiasi w;
  int16_t stato = -1;
  EXPECT_EQ(Analizza(p, Vertici({{5, 2}, {20, -3}, {40, 12}}), w, stato, {}, 3),
            kFsNessunRisultato);
  EXPECT_EQ(stato, kQualsiasiAnalizzata);
  EXPECT_EQ(p.RisultatiDEM.size(), 4u);
  EXPECT_EQ(utente.messaggi.size(), 1u);
  // A search keeps the data message to itself.
  float fs = 0;
  AnalisiSuperficieQualsiasi(p, {}, 0, 0, Vertici({{5, 2}, {20, -3}, {40, 12}}), 0, fs, w,
                             Avvisi::Taciuti);
  EXPECT_EQ(utente.messaggi.size(), 1u);
}

TEST(AnalisiSuperficieQualsiasi, WaterTablePressuresOnlyInLayersThatCarryThem) {
  Progetto p = prova::PendioDueStrati(1, 30, 2, 25);
  p.StratiTerreno[1].Attivo = kFalso;  // the upper stratum carries no pore pressure
  p.Falde.resize(2);
  p.Falde[1].Vertici = {{}, {0, 8, kFalso}, {50, 8, kFalso}};
  p.Falde[1].NumeroVertici = 2;
  p.FaldaAttiva = 1;
  LavoroQualsiasi w;
  int16_t stato = -1;
  Analizza(p, Vertici({{12, 1}, {45, 11}}), w, stato);
  ASSERT_EQ(stato, kQualsiasiAnalizzata);
  const StatoLavoro& s = w.Stato;
  bool visteEntrambe[2] = {false, false};
  for (int i = 1; i <= s.NumeroConci; ++i) {
    const float base = s.YBaseMezzeriaConci[i];
    if (base < 4.9f && base > 0.1f) {
      EXPECT_NEAR(s.PressioneNeutraConci[i], 8.0f - base, 1e-3) << i;
      visteEntrambe[0] = true;
    } else if (base > 5.1f && base < 7.9f) {
      EXPECT_EQ(s.PressioneNeutraConci[i], 0.0f) << i;
      EXPECT_GT(w.PressioniFalda[i], 0.0f) << i;  // as the DEM sees it
      visteEntrambe[1] = true;
    }
  }
  EXPECT_TRUE(visteEntrambe[0] && visteEntrambe[1]);
}

TEST(AnalisiSuperficieQualsiasi, LoadsAndWallsGoToTheSliceOnTheRightOfTheirSide) {
  Progetto p = prova::PendioSemplice(2, 1, 30, 3, 10);
  const auto sup = Vertici({{10, 1}, {20, -3}, {30, 11}});
  LavoroQualsiasi w;
  int16_t stato = -1;
  Analizza(p, sup, w, stato);
  ASSERT_EQ(stato, kQualsiasiAnalizzata);
  const float lato3 = w.Stato.XLatiConci[3];
  const float pesoSenza4 = w.Stato.PesoConci[4], pesoSenza3 = w.Stato.PesoConci[3];
  p.CarichiConcentrati.resize(3);
  p.CarichiConcentrati[1].Punto = {lato3, 0};
  p.CarichiConcentrati[1].Fx = 2;
  p.CarichiConcentrati[1].Fy = 5;
  p.CarichiConcentrati[2].Punto = {lato3 - 0.005f, 0};  // just left of the side: both slices
  p.CarichiConcentrati[2].Fx = 1;
  Analizza(p, sup, w, stato);
  const StatoLavoro& s = w.Stato;
  EXPECT_FLOAT_EQ(s.CarichiConcentratiConci[4], 3.0f);
  EXPECT_FLOAT_EQ(s.CarichiConcentratiConci[3], 1.0f);
  EXPECT_NEAR(s.PesoConci[4], pesoSenza4 + 5.0f, 1e-4);
  EXPECT_NEAR(s.PesoConci[3], pesoSenza3, 1e-4);
}

}  // namespace
}  // namespace vardo
