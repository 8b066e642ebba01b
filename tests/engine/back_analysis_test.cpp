#include "engine/back_analysis.h"

#include <cmath>

#include <gtest/gtest.h>

#include "model/porta_utente.h"
#include "pendio_qualsiasi.h"

namespace vardo {
namespace {

// A plane y = 2 + 0.3 (x - 17) entering the slope face at (17, 2) and leaving on the crest: a
// rigid wedge, for which Janbu's factor is the block's (c L + W cos α tan φ) / (W sin α).
struct Cuneo {
  Progetto p = prova::PendioSemplice(1.8f, 5.0f, 30.0f, 7, 100);
  double W = 0, L = 0, alfa = std::atan(0.3);
  Cuneo() {
    RecordSuperficieQualsiasi s;
    s.Vertici = prova::Vertici({{12, 0.5f}, {46, 10.7f}});
    s.NumeroVertici = 2;
    p.ModelloSezione.SuperficiQualsiasi = {{}, s};
    const double xu = 17 + 8 / 0.3;
    W = 1.8 * 0.5 * std::fabs(25 * (10 - 2) + xu * (2 - 10));
    L = (xu - 17) / std::cos(alfa);
  }
  double Fs(double phiGradi, double c) const {
    const double t = std::tan(phiGradi * 3.14159265358979 / 180);
    return (c * L + W * std::cos(alfa) * t) / (W * std::sin(alfa));
  }
};

TEST(AnalisiARitroso, PairsOfAWedgeAtLimitEquilibrium) {
  Cuneo c;
  LavoroQualsiasi w;
  const RisultatoRitroso r = AnalisiARitroso(c.p, {}, 1, w);
  ASSERT_EQ(r.Esito, EsitoRitroso::Eseguita);
  // The same walk on the block's formula: from c = 100 down, the first c inside the window.
  // Above φ = atan(1.1 tan α) ≈ 18.3° even c = 0 leaves FS above it, and where one step of
  // 0.5 jumps over the window that φ gives nothing.
  std::vector<CoppiaRitroso> attese(1);
  for (int phi = 45; phi >= 1; phi -= 2)
    for (int j = 0; j <= 200; ++j) {
      const double fs = c.Fs(phi, 100 - 0.5 * j);
      if (fs > 0.9 && fs < 1.1) {
        attese.push_back({static_cast<float>(phi), static_cast<float>(100 - 0.5 * j)});
        break;
      }
    }
  ASSERT_GE(attese.size(), 3u);
  ASSERT_EQ(r.Coppie.size(), attese.size());
  for (std::size_t i = 1; i < r.Coppie.size(); ++i) {
    EXPECT_EQ(r.Coppie[i].Attrito, attese[i].Attrito) << i;
    EXPECT_EQ(r.Coppie[i].Coesione, attese[i].Coesione) << i;
  }
  // The method chosen plays no part, and the model keeps the last trial strength.
  EXPECT_EQ(c.p.ModelloSezione.MetodoCalcolo, 7);
  EXPECT_NEAR(w.Modello.AttritoStrati[1], 3.14159265f / 180, 1e-6);
}

TEST(AnalisiARitroso, DeepestStratumOnlyAndRefusals) {
  {
    // The surface stays in the upper stratum: no slice takes the trial strength, every trial
    // has the factor of the stratum's own strength and no pair comes out.
    Progetto p = prova::PendioDueStrati(3, 35, 1, 20);
    RecordSuperficieQualsiasi s;
    s.Vertici = prova::Vertici({{21, 7}, {30, 6}, {45, 11}});
    p.ModelloSezione.SuperficiQualsiasi = {{}, s};
    LavoroQualsiasi w;
    const RisultatoRitroso r = AnalisiARitroso(p, {}, 1, w);
    EXPECT_EQ(r.Esito, EsitoRitroso::Eseguita);
    EXPECT_GT(w.PrimoStratoConci, 1);
    EXPECT_EQ(r.Coppie.size(), 1u);
  }
  {
    RisponditoreTest utente;
    Cuneo c;
    c.p.ModelloSezione.SuperficiQualsiasi[1].Vertici = prova::Vertici({{5, 20}, {45, 20}});
    LavoroQualsiasi w;
    const RisultatoRitroso r = AnalisiARitroso(c.p, {}, 1, w);
    EXPECT_EQ(r.Esito, EsitoRitroso::NonTaglia);
    EXPECT_EQ(r.Coppie.size(), 1u);
    ASSERT_EQ(utente.messaggi.size(), 1u);
    EXPECT_EQ(utente.messaggi[0], TestoNonTaglia());  // without the surface number
  }
  {
    // Regression: a model that cannot be built stops with the assembly's message.
    RisponditoreTest utente;
    Cuneo c;
    c.p.Falde.resize(2);
    c.p.FaldaAttiva = 5;
    LavoroQualsiasi w;
    const RisultatoRitroso r = AnalisiARitroso(c.p, {}, 1, w);
    EXPECT_EQ(r.Esito, EsitoRitroso::ModelloNonCostruito);
    EXPECT_EQ(r.Coppie.size(), 1u);
    EXPECT_EQ(utente.messaggi.size(), 1u);
  }
}

}  // namespace
}  // namespace vardo
