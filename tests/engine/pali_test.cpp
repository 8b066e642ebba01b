#include "engine/pali.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

constexpr float kMomento30 = 30.0f * 101.97f * 100.0f;  // 30 kN·m in kg·cm

TEST(ResistenzaBroms, RestrainedHeadCapacitiesInSandAndClay) {
  struct Caso {
    const char* nome;
    float D, Le, cu, phi, gamma, My;
    float atteso;
    const char* modo;
  } casi[] = {
      // Kp = 3: Hs = 311 t would need 166 t·m; Hm = 104.06 t, Hl = 7.427 t.
      {"long pile in sand", 60, 800, 0, 30, 1800, kMomento30, 7.42725f, "Lungo"},
      {"short pile in sand", 60, 200, 0, 30, 1800, 1e9f, 19.44f, "Corto"},
      {"short pile in clay", 60, 300, 0.5f, 0, 1800, 1e9f, 56.7f, "Corto"},
      {"clay, embedment under 1.5 D", 60, 80, 0.5f, 0, 1800, kMomento30, 0.0f, "Corto"},
      {"long pile in clay", 60, 1000, 0.5f, 0, 1800, kMomento30, 6.04589f, "Lungo"},
      {"intermediate pile in clay", 60, 300, 0.5f, 0, 1800, 20 * kMomento30, 39.3051f, "Medio"},
      {"no friction and no cohesion", 60, 800, 0, 0, 1800, kMomento30, 0.0f, ""},
  };
  for (const Caso& c : casi) {
    const CapacitaBroms b = ResistenzaBroms(c.D, c.Le, c.cu, c.phi, c.gamma, c.My);
    EXPECT_NEAR(b.Forza, c.atteso, c.atteso * 1e-4 + 1e-6) << c.nome;
    EXPECT_EQ(b.Modo, c.modo) << c.nome;
  }
}

TEST(SpintaItoMatsui, ForceOfTheSqueezedSoilAndItsDomain) {
  EXPECT_NEAR(SpintaItoMatsui(0.6f, 1.9f, 25.0f, 1.0f, 1.5f, 4.0f), 53.8215f, 1e-3);
  EXPECT_NEAR(SpintaItoMatsui(0.6f, 1.9f, 25.0f, 1.0f, 0.6f, 4.0f), 6915.70f, 0.5);  // gap 0.1 m
  EXPECT_EQ(SpintaItoMatsui(0.6f, 1.9f, 0.0f, 1.0f, 1.5f, 4.0f), 0.0f);
  EXPECT_EQ(SpintaItoMatsui(0.6f, 1.9f, 25.0f, 1.0f, 0.5f, 4.0f), 0.0f);  // spacing under d
}

// Four slices 2 m wide from x 0 to 8; the slip surface runs at y 5 under a ground at 10.
struct Superficie {
  ModelloAnalisi m;
  StatoLavoro s;
  Superficie() {
    s.Dimensiona(4, 1, 0, 0, 0);
    for (int i = 0; i <= 4; ++i) {
      s.XLatiConci[i] = 2.0f * i;
      s.YSuperficieLatiConci[i] = 5.0f;
    }
    for (int i = 1; i <= 4; ++i) {
      s.YBaseMezzeriaConci[i] = 5.0f;
      s.YProfiloMezzeriaConci[i] = 10.0f;
    }
    s.XIntersezioniProfilo[1] = 0.0f;
    s.XIntersezioniProfilo[2] = 8.0f;
    m.FattoreSicurezzaPali = 0.4f;
  }
  RecordPaloModello Palo(int16_t metodo, float x, float lunghezza) {
    RecordPaloModello p;
    p.Metodo = metodo;
    p.X = x;
    p.Y = 10.0f;
    p.Lunghezza = lunghezza;
    p.Diametro = 0.6f;
    p.Interasse = 1.5f;
    p.ResistenzaTaglio = 1000.0f;
    p.InclinazionePalo = 90.0f;
    p.Coesione = 1.0f;
    p.PesoUnita = 1.9f;
    p.AngoloAttrito = 25.0f;
    return p;
  }
};

TEST(ResistenzaPali, ForcesPerMetreOfSlopeInTheirSlices) {
  Superficie t;
  t.s.ForzaOpereConci[2] = 3.0f;  // a wall the surface cuts
  const float taglio = 1000.0f * 3.14159265f * 0.36f / 4.0f / 1.5f;
  t.m.PaliModello = {{},
                     t.Palo(0, 3.0f, 8.0f),   // shear of the section, slice 2
                     t.Palo(0, 3.5f, 8.0f),   // same slice: adds up
                     t.Palo(2, 5.0f, 8.0f),   // Ito-Matsui over H = 5, slice 3
                     t.Palo(2, 7.0f, 4.0f),   // too short to reach the surface
                     t.Palo(0, 0.0f, 8.0f),   // at the entry: ignored
                     t.Palo(7, 1.0f, 8.0f)};  // unknown method
  t.m.PaliModello[3].Interasse = 0.0f;        // becomes 1
  ResistenzaPali(t.m, t.s);
  EXPECT_FLOAT_EQ(t.m.FattoreSicurezzaPali, 1.0f);
  EXPECT_NEAR(t.s.ForzaOpereConci[2], 3.0f + 2 * taglio, 1e-2);
  const float ito = SpintaItoMatsui(0.6f, 1.9f, 25.0f, 1.0f, 1.0f, 5.0f);
  ASSERT_GT(ito, 0.0f);
  EXPECT_FLOAT_EQ(t.m.PaliModello[3].Interasse, 1.0f);
  EXPECT_NEAR(t.s.ForzaOpereConci[3], ito, 1e-3);
  EXPECT_EQ(t.s.ForzaOpereConci[4], 0.0f);
  EXPECT_EQ(t.s.ForzaOpereConci[1], 0.0f);
  ASSERT_EQ(t.s.RisultatiPaliSuperficie.size(), 7u);
  EXPECT_FLOAT_EQ(t.s.RisultatiPaliSuperficie[3].Forza, ito);
  EXPECT_FLOAT_EQ(t.s.RisultatiPaliSuperficie[3].Spessore, 5.0f);
  EXPECT_EQ(t.s.RisultatiPaliSuperficie[1].Forza, 0.0f);  // method 0 keeps no entry
}

TEST(ResistenzaPali, BromsIsDividedByThePileSafetyFactor) {
  Superficie t;
  t.m.FattoreSicurezzaPali = 2.0f;
  RecordPaloModello p = t.Palo(1, 3.0f, 13.0f);
  p.MomentoPlastico = 30.0f;
  t.m.PaliModello = {{}, p};
  ResistenzaPali(t.m, t.s);
  // H = 5, Le = 8 m: the long pile in sand of the Broms table with φ 25° and γ 1.9.
  const float broms = ResistenzaBroms(60.0f, 800.0f, 0.1f, 25.0f, 1900.0f, kMomento30).Forza;
  EXPECT_NEAR(t.s.RisultatiPaliSuperficie[1].Forza, broms / 2.0f, 1e-4);
  EXPECT_NEAR(t.s.ForzaOpereConci[2], broms / 2.0f / 1.5f, 1e-4);
}

TEST(ResistenzaPali, MethodZeroFollowsThePileInclination) {
  Superficie t;
  t.m.FattoreSicurezzaPali = 1.0f;
  // Horizontal from the head at (3, 10): never meets the surface at y 5.
  RecordPaloModello orizzontale = t.Palo(0, 3.0f, 8.0f);
  orizzontale.InclinazionePalo = 0.0f;
  // At 45° from the head (1.5, 10) it crosses the surface at (6.5, 5), in slice 4, although
  // its head stands in slice 1.
  RecordPaloModello inclinato = t.Palo(0, 1.5f, 8.0f);
  inclinato.InclinazionePalo = 45.0f;
  t.m.PaliModello = {{}, orizzontale, inclinato};
  ResistenzaPali(t.m, t.s);
  EXPECT_EQ(t.s.ForzaOpereConci[2], 0.0f);
  EXPECT_EQ(t.s.ForzaOpereConci[1], 0.0f);
  EXPECT_NEAR(t.s.ForzaOpereConci[4], 1000.0f * 3.14159265f * 0.36f / 4.0f / 1.5f, 1e-2);
}

}  // namespace
}  // namespace vardo
