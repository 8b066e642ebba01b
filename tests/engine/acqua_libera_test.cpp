// Free water standing over the ground: every slice keeps its total weight and its base pore
// pressure, and the water presses on the ground surface. A slope under still water must then
// stand as the dry slope of buoyant unit weight, and the factor must not jump where the level
// passes the toe or the crest.
#include <gtest/gtest.h>

#include <string>

#include "engine/analisi.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

constexpr float kGamma = 1.8f, kSaturo = 2.0f;

// The 10 m slope on a firm base 10 m under the toe, a small grid of centres over it.
Progetto Pendio(int16_t metodo, float gamma, float saturo) {
  Progetto p = prova::PendioSemplice(gamma, 1.0f, 30.0f, metodo, 30);
  prova::Strato(p, 1, gamma, 1.0f, 30.0f, saturo);
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = 1;
  ms.NumeroRaggi = 8;
  ms.ProfonditaBedrock = 10;
  ms.ProfiloTerreno = ms.LineeSezione[0].Vertici;
  ms.DatiMaglia.MagliaXMin = 14;
  ms.DatiMaglia.MagliaXMax = 22;
  ms.DatiMaglia.MagliaYMin = 16;
  ms.DatiMaglia.MagliaYMax = 24;
  ms.DatiMaglia.MagliaNumX = 3;
  ms.DatiMaglia.MagliaNumY = 3;
  return p;
}

void Livello(Progetto& p, float y) {
  RecordFalda falda;
  falda.Vertici = {{}, {-10, y, kFalso}, {60, y, kFalso}};
  falda.NumeroVertici = 2;
  p.Falde = {{}, falda};
  p.FaldaAttiva = 1;
}

RecordSuperficie Critica(Progetto p) {
  SessioneRicerca r;
  r.Fattori = FattoriUnita{};
  const EsitoAnalisi e = EseguiAnalisi(p, r);
  EXPECT_EQ(e.Stato, StatoAnalisi::Eseguita);
  const RecordStatoSuperfici& st = p.StatoSuperfici;
  if (st.SuperficieCritica < 1) return {};
  return st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCritica)];
}

float FsCritico(const Progetto& p) { return Critica(p).Fs; }

TEST(AcquaLibera, SlopeUnderStillWaterStandsAsTheDryBuoyantSlope) {
  // Slices and their mid-line heights bound the agreement: a few tenths of a per cent. Without
  // the water's push on the ground, or with buoyant weights beside total ones, it was 14 to 26 %.
  int confrontati = 0;
  for (int16_t metodo : {1, 2, 3, 7}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    Progetto sommerso = Pendio(metodo, kGamma, kSaturo);
    Livello(sommerso, 14);  // 4 m over the crest
    const RecordSuperficie a = Critica(sommerso);
    const RecordSuperficie b = Critica(Pendio(metodo, kSaturo - 1.0f, kSaturo - 1.0f));
    ASSERT_GT(b.Fs, 0.5f);
    EXPECT_NEAR(a.Fs, b.Fs, 0.005f * b.Fs);
    // Through total weights and pore forces, not buoyant weights: each slice outweighs its
    // buoyant self by the water over its base, u·b.
    if (metodo == 1 || a.Xc != b.Xc || a.Yc != b.Yc || a.R != b.R) continue;
    ASSERT_EQ(a.Conci.size(), b.Conci.size());
    ++confrontati;
    for (std::size_t i = 1; i < a.Conci.size(); ++i) {
      EXPECT_EQ(a.Conci[i].Sommerso, 1) << i;
      EXPECT_GT(a.Conci[i].ForzaNeutra, 0.0f) << i;
      EXPECT_NEAR(a.Conci[i].Peso - b.Conci[i].Peso, a.Conci[i].ForzaNeutra, 1e-3 * a.Conci[i].Peso) << i;
    }
  }
  EXPECT_GT(confrontati, 0);
}

TEST(AcquaLibera, FactorChangesSmoothlyAsTheLevelRisesPastToeAndCrest) {
  for (int16_t metodo : {2, 7}) {
    SCOPED_TRACE("method " + std::to_string(metodo));
    float precedente = 0;
    for (float y = -1.0f; y <= 12.0f; y += 0.25f) {
      Progetto p = Pendio(metodo, kGamma, kSaturo);
      Livello(p, y);
      const float fs = FsCritico(p);
      ASSERT_GT(fs, 0.5f) << y;
      if (precedente > 0) {
        EXPECT_NEAR(fs, precedente, 0.02f * precedente) << "level " << y;
      }
      precedente = fs;
    }
  }
}

}  // namespace
}  // namespace vardo
