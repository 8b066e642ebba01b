// Still water over the ground by every method on one circle: the water's weight, its push on
// the ground and the pore pressure on the base and the sides must balance, so that a slope
// under water stands as the dry slope of buoyant unit weight, and a pond rising over the toe
// holds the slope up.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analisi.h"
#include "engine/ricerca_cerchi.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

constexpr float kGamma = 1.8f, kSaturo = 2.0f;

struct Metodo {
  int16_t numero;
  const char* nome;
};
// Bell is left out: it takes the distribution of the total normal stress on the base, so the
// water's share of it goes with that assumption and two sections that differ only by still
// water need not give one factor.
const std::vector<Metodo> kMetodi = {{1, "Fellenius"}, {2, "Bishop"},  {3, "Janbu"},
                                     {6, "Sarma"},     {7, "Spencer"}, {8, "Morgenstern-Price"},
                                     {9, "Zeng-Liang"}};

// The 10 m slope rising with x (toe at x 15, crest at x 25), firm ground 10 m under the toe.
Progetto Pendio(int16_t metodo, float gamma, float saturo, float c, float phi) {
  Progetto p = prova::PendioSemplice(gamma, c, phi, metodo, 30);
  prova::Strato(p, 1, gamma, c, phi, saturo);
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiCircolari;
  ms.ProfonditaBedrock = 10;
  ms.FunzioneInterconcioMP = 1;
  ms.ProfiloTerreno = ms.LineeSezione[0].Vertici;
  return p;
}

void Livello(Progetto& p, float y) {
  RecordFalda falda;
  falda.Vertici = {{}, {-10, y, kFalso}, {60, y, kFalso}};
  falda.NumeroVertici = 2;
  p.Falde = {{}, falda};
  p.FaldaAttiva = 1;
}

// The factor of the circle through the toe region, centre (18, 18), radius 19.
float Fs(Progetto p) {
  SessioneRicerca r;
  r.Fattori = FattoriUnita{};
  r.Stato.XcCorrente = 18;
  r.Stato.YcCorrente = 18;
  r.Stato.RcCorrente = 19;
  int16_t indice = 0;
  if (!RicalcolaSuperficie(p, r, indice)) return -1;
  return p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(indice)].Fs;
}

TEST(StillWaterMethods, SubmergedSlopeStandsAsTheDryBuoyantSlope) {
  struct Terreno {
    float c, phi;
  };
  // With φ 0 friction plays no part: what is left of a fault lies in the water's forces and
  // moments.
  for (const Terreno t : {Terreno{1.0f, 30.0f}, Terreno{3.0f, 0.0f}}) {
    for (const Metodo& m : kMetodi) {
      SCOPED_TRACE(std::string(m.nome) + " c " + std::to_string(t.c) + " phi " +
                   std::to_string(t.phi));
      Progetto sommerso = Pendio(m.numero, kGamma, kSaturo, t.c, t.phi);
      Livello(sommerso, 14);  // 4 m over the crest
      const float a = Fs(sommerso);
      const float b = Fs(Pendio(m.numero, kSaturo - 1.0f, kSaturo - 1.0f, t.c, t.phi));
      ASSERT_GT(b, 0.5f);
      // Zeng-Liang steps its factor by 0.01: the two may fall on neighbouring steps.
      EXPECT_NEAR(a, b, 0.005f * b + (m.numero == 9 ? 0.01f : 0.0f));
    }
  }
}

TEST(StillWaterMethods, PondRisingOverTheToeRaisesTheFactor) {
  for (const Metodo& m : kMetodi) {
    SCOPED_TRACE(m.nome);
    float precedente = 0;
    // From half the height up the water on the toe gains on the water in the slope.
    for (float y : {5.0f, 6.5f, 8.0f, 9.5f}) {
      Progetto p = Pendio(m.numero, kGamma, kSaturo, 1.0f, 30.0f);
      Livello(p, y);
      const float fs = Fs(p);
      ASSERT_GT(fs, 0.5f) << y;
      if (precedente > 0) {
        EXPECT_GT(fs, precedente) << "level " << y;
      }
      precedente = fs;
    }
  }
}

}  // namespace
}  // namespace vardo
