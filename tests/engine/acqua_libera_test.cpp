// Free water standing over the ground: every slice keeps its total weight and its base pore
// pressure, and the water presses on the ground surface. A slope under still water must then
// stand as the dry slope of buoyant unit weight, and the factor must not jump where the level
// passes the toe or the crest.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/analisi.h"
#include "engine/ricerca_cerchi.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

constexpr float kGamma = 1.8f, kSaturo = 2.0f;

// The 10 m slope on a firm base 10 m under the toe, a small grid of centres over it.
Progetto Pendio(int16_t metodo, float gamma, float saturo) {
  Progetto p = prova::PendioSemplice(gamma, 1.0f, 30.0f, metodo, 30);
  prova::Strato(p, 1, gamma, 1.0f, 30.0f, saturo);
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiCircolari;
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

TEST(FreeWater, SlopeUnderStillWaterStandsAsTheDryBuoyantSlope) {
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
      EXPECT_NEAR(a.Conci[i].Peso - b.Conci[i].Peso, a.Conci[i].ForzaNeutra, 1e-3 * a.Conci[i].Peso)
          << i;
    }
  }
  EXPECT_GT(confrontati, 0);
}

TEST(FreeWater, FactorChangesSmoothlyAsTheLevelRisesPastToeAndCrest) {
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

// One circle with the water 4 m over the toe, by Fellenius, against a sum over 400 slices of
// our own: soil saturated below the level, the water over the toe as weight and as a push on the
// ground (its moment about the centre at its own height), the pore pressure on every base.
TEST(FreeWater, OneCircleUnderWaterMatchesAFelleniusSumByHand) {
  const double xc = 15, yc = 20, R = 21, w = 4, c = 1,
               tanPhi = std::tan(30 * 3.14159265358979 / 180);
  auto terreno = [](double x) { return x <= 15 ? 0.0 : x >= 25 ? 10.0 : x - 15; };
  auto arco = [&](double x) { return yc - std::sqrt(std::max(R * R - (x - xc) * (x - xc), 0.0)); };
  const double ingresso = xc - std::sqrt(R * R - yc * yc),
               uscita = xc + std::sqrt(R * R - (yc - 10) * (yc - 10));
  const int n = 400;
  const double b = (uscita - ingresso) / n;
  double resistenza = 0, spinta = 0;
  for (int i = 0; i < n; ++i) {
    const double x0 = ingresso + i * b, x1 = x0 + b, xm = x0 + b / 2;
    const double base = arco(xm), cima = terreno(xm);
    const double alfa = std::atan((arco(x1) - arco(x0)) / b), L = b / std::cos(alfa);
    const double W =
        b * (kSaturo * std::max(std::min(cima, w) - base, 0.0) +
             kGamma * std::max(cima - std::max(base, w), 0.0) + std::max(w - cima, 0.0));
    const double u = std::max(w - base, 0.0);
    const double dL = std::max(w - terreno(x0), 0.0), dR = std::max(w - terreno(x1), 0.0);
    const double Fw = (dL * dL - dR * dR) / 2;
    const double quota =
        Fw != 0 ? w - 2.0 / 3.0 * (dL * dL * dL - dR * dR * dR) / (dL * dL - dR * dR) : 0.0;
    const double Nprimo = (W - u * b) * std::cos(alfa);
    resistenza += c * L + Nprimo * tanPhi;
    spinta += W * std::sin(alfa) - Fw * (yc - quota) / R;
  }
  const double atteso = resistenza / spinta;

  Progetto p = Pendio(1, kGamma, kSaturo);
  Livello(p, static_cast<float>(w));
  SessioneRicerca r;
  r.Fattori = FattoriUnita{};
  r.Stato.XcCorrente = static_cast<float>(xc);
  r.Stato.YcCorrente = static_cast<float>(yc);
  r.Stato.RcCorrente = static_cast<float>(R);
  int16_t indice = 0;
  ASSERT_TRUE(RicalcolaSuperficie(p, r, indice));
  EXPECT_NEAR(p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(indice)].Fs, atteso,
              0.01 * atteso);
}

}  // namespace
}  // namespace vardo
