// Zeng-Liang's scan may start its search near a factor it is given (Bishop's, on the lean way):
// the trial it stops at, the factor and the cause must not depend on that factor, however far
// from the answer, nor on its lack.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/cerchio_snello_metodi.h"
#include "engine/metodi.h"
#include "engine/stato_lavoro.h"
#include "model/array_util.h"
#include "riferimento_bell_sarma_zeng_liang.h"

namespace vardo {
namespace {

// Twelve slices on a base from −20° to 60°, with cohesion c, friction φ (degrees) and, when
// acqua, pore pressure under the middle slices.
StatoLavoro Conci(float c, float phiGradi, bool acqua) {
  StatoLavoro s;
  const int n = 12;
  s.NumeroConci = n;
  for (auto* v : {&s.PesoConci, &s.AlfaConci, &s.LunghezzaBaseConci, &s.CoesioneBaseConci,
                  &s.AttritoBaseConci, &s.PressioneNeutraConci, &s.YProfiloMezzeriaConci,
                  &s.YBaseMezzeriaConci, &s.CarichiConcentratiConci, &s.ForzaMuriConci,
                  &s.ForzaRinforziConci, &s.ForzaOpereConci, &s.SovrapressioneConci, &s.XLatiConci,
                  &s.YSuperficieLatiConci, &s.YProfiloLatiConci})
    Redim(*v, n + 1);
  Redim(s.ConciSommersi, n + 1);
  Redim(s.StratoBaseConci, n + 1);
  Redim(s.TipoTiranteConcio, n + 1);
  Redim(s.TiranteConcio, n + 1);
  for (int i = 0; i <= n; ++i) s.XLatiConci[i] = 2.0f * i;
  for (int i = 1; i <= n; ++i) {
    const float alfa = static_cast<float>((-20.0 + 80.0 * (i - 0.5) / n) * M_PI / 180);
    const float h = 1.0f + 6.0f * std::sin(static_cast<float>(M_PI) * (i - 0.5f) / n);
    s.AlfaConci[i] = alfa;
    s.LunghezzaBaseConci[i] = 2.0f / std::cos(alfa);
    s.PesoConci[i] = 1.9f * 2.0f * h;
    s.CoesioneBaseConci[i] = c;
    s.AttritoBaseConci[i] = static_cast<float>(phiGradi * M_PI / 180);
    s.YBaseMezzeriaConci[i] = 10.0f - h;
    s.YProfiloMezzeriaConci[i] = 10.0f;
    s.PressioneNeutraConci[i] = acqua && i > 3 && i < 10 ? 0.3f * h : 0.0f;
  }
  return s;
}

TEST(ZengLiangGuide, TheFactorGivenToStartNearChangesNoOutcome) {
  struct Caso {
    float c, phi, base;
    bool acqua;
  };
  // Factors from near 20 down to below 1, a soil too weak for any trial and one too strong
  // for the scan's first trial, with and without a base force; a base force no thrust falls
  // below leaves no factor.
  const Caso casi[] = {{0.5f, 30, 0, false},    {2.0f, 25, 0, true},  {0.2f, 12, 0, false},
                       {0.0f, 35, 0, true},     {8.0f, 40, 0, false}, {0.0f, 1, 0, false},
                       {60.0f, 45, 0, false},   {1.0f, 28, 5, true},  {0.05f, 8, 0, true},
                       {1.0f, 28, -1e6f, false}};
  const double inf = std::numeric_limits<double>::infinity(),
               nan = std::numeric_limits<double>::quiet_NaN();
  int conFattore = 0, senza = 0;
  for (const Caso& k : casi) {
    SCOPED_TRACE(::testing::Message() << "c " << k.c << " phi " << k.phi << " base " << k.base);
    StatoLavoro r = Conci(k.c, k.phi, k.acqua);
    UsciteConci ur;
    const EsitoMetodo atteso = riferimento::ZengLiang::MetodoZengLiang({}, k.base, 0.1f, r, ur);
    (atteso.HaRisultato ? conFattore : senza)++;
    const double F = atteso.HaRisultato ? atteso.FS : 1.0;
    for (double guida : {0.0, -1.0, nan, inf, 1e-9, 0.01, 0.3 * F, 0.9 * F, 0.93 * F, 0.99 * F, F,
                         1.003 * F, 1.05 * F, 1.9 * F, 2.5 * F, 19.0, 1e6}) {
      SCOPED_TRACE(::testing::Message() << "started near " << guida);
      StatoLavoro s = Conci(k.c, k.phi, k.acqua);
      UsciteConci u;
      ModoMetodo modo;
      modo.SenzaUscite = true;
      modo.FattoreSuggerito = guida;
      const EsitoMetodo e = MetodoZengLiangModo({}, k.base, 0.1f, s, u, modo);
      EXPECT_EQ(e.HaRisultato, atteso.HaRisultato);
      EXPECT_EQ(e.Causa, atteso.Causa);
      EXPECT_EQ(e.FS, atteso.FS);
      EXPECT_EQ(e.Passate, atteso.Passate);
    }
  }
  // The table reaches both outcomes.
  EXPECT_GE(conFattore, 5);
  EXPECT_GE(senza, 1);
}

}  // namespace
}  // namespace vardo
