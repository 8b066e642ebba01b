#include "engine/sovrapressione.h"

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/progetto.h"

namespace vardo {
namespace {

// One slice used throughout: W 20 t, base length 2 m, pore force 4 t, base 5 m down, and a
// layer with φ 25°. Hand values: σv = 98.0665 kPa, σ'v = 78.4532 kPa,
// τ = 0.25 × 98.0665 × 0.925 = 22.6779 kPa, (1 + 2K) / 3 = 0.603907.
constexpr float kW = 20.0f, kL = 2.0f, kU = 4.0f, kH = 5.0f;

ParametriSovrapressione Sisma() {
  ParametriSovrapressione p;
  p.IncrementoPressioniNeutre = 1;
  p.AccelerazioneMaxSuG = 0.25f;
  p.IntensitaArias = 0.5f;
  p.IntensitaIncroci = 5.0f;
  p.DurataTrifunac = 10.0f;
  return p;
}

ContestoSovrapressione UnoStrato(const std::string& dati,
                                 const ParametriSovrapressione& p = Sisma()) {
  std::vector<StratoSovrapressione> strati(2);
  strati[1].AngoloAttrito = 25.0f;
  strati[1].DatiAggiuntivi = dati;
  return PreparaSovrapressione(p, strati);
}

TEST(InterpolaLineare, LooksUpExactNodesInsideAndRefusesOutside) {
  const std::vector<float> x{0.0f, 20.0f, 40.0f, 55.0f, 100.0f};
  const std::vector<float> y{-0.0005f, 0.0006f, 0.0011f, 0.0012f, 0.0003f};
  struct Caso {
    float p;
    int stato;
    float valore;
  };
  const Caso casi[] = {
      {0.0f, 0, -0.0005f},   // first node
      {100.0f, 0, 0.0003f},  // last node: found by the exact match, not by an interval
      {30.0f, 0, 0.00085f},  // half-way between 20 and 40
      {5.0f, 0, -0.000225f}, {-1.0f, 1, 0.0f}, {100.5f, 1, 0.0f},
  };
  for (const Caso& c : casi) {
    float v = 0.0f;
    int stato = -7;
    InterpolaLineare(x, y, c.p, v, stato);
    EXPECT_EQ(stato, c.stato) << c.p;
    if (c.stato == 0) {
      EXPECT_NEAR(v, c.valore, 1e-8) << c.p;
    }
  }
  float v = 0.0f;
  int stato = 0;
  InterpolaLineare(x, std::vector<float>{1.0f, 2.0f}, 10.0f, v, stato);
  EXPECT_EQ(stato, 1);  // tables of different length
}

TEST(CicliLiquefazione, ReadsOneCurveOrInterpolatesBetweenTwo) {
  float nl = 0.0f;
  ASSERT_TRUE(CicliLiquefazione(0.1252f, 70.0f, nl));
  EXPECT_FLOAT_EQ(nl, 100.0f);
  // The two last values of the Dr 85 curve are equal: the first one found wins.
  ASSERT_TRUE(CicliLiquefazione(0.25f, 85.0f, nl));
  EXPECT_FLOAT_EQ(nl, 10.0f);
  // Dr 65 at CSR 0.1374: 30 cycles on the Dr 60 curve, and on the Dr 70 curve
  // 100 - 70 × (0.1374 - 0.1252) / (0.1612 - 0.1252) = 76.28; half-way: 53.14.
  ASSERT_TRUE(CicliLiquefazione(0.1374f, 65.0f, nl));
  EXPECT_NEAR(nl, 53.14f, 0.01f);

  struct Rifiuto {
    float csr, dr;
  };
  const Rifiuto senzaValore[] = {
      {0.26f, 70.0f},                    // above the curve's top
      {0.09f, 70.0f},                    // below its 1000-cycle value
      {0.12f, 45.0f},                    // no curve below Dr 50
      {0.12f, 90.5f}, {0.0700f, 55.0f},  // read on the Dr 50 curve, not on the Dr 60 one
  };
  for (const Rifiuto& r : senzaValore)
    EXPECT_FALSE(CicliLiquefazione(r.csr, r.dr, nl)) << r.csr << " " << r.dr;
}

TEST(PorePressureData, ReadsSevenFieldsWhateverTheSeparatorAndLocale) {
  const CampiPressioniNeutre c = LeggiDatiPressioniNeutre("100|75,5|70|1.5|12|0|2");
  EXPECT_FLOAT_EQ(c.Go, 100.0f);
  EXPECT_FLOAT_EQ(c.G, 75.5f);
  EXPECT_FLOAT_EQ(c.Dr, 70.0f);
  EXPECT_FLOAT_EQ(c.OCR, 1.5f);
  EXPECT_FLOAT_EQ(c.Ip, 12.0f);
  EXPECT_FLOAT_EQ(c.NL, 0.0f);
  EXPECT_FLOAT_EQ(c.Comportamento, 2.0f);

  const CampiPressioniNeutre breve = LeggiDatiPressioniNeutre(" 5|8000 ");
  EXPECT_FLOAT_EQ(breve.Go, 5.0f);
  EXPECT_FLOAT_EQ(breve.G, 8000.0f);
  EXPECT_FLOAT_EQ(breve.Comportamento, 0.0f);  // missing fields read 0

  for (const char* vuoto : {"", " ", "7", "  9  "}) {
    const CampiPressioniNeutre v = LeggiDatiPressioniNeutre(vuoto);
    EXPECT_EQ(v.Go, 0.0f) << '"' << vuoto << '"';
    EXPECT_EQ(v.G, 0.0f);
  }

  // A machine whose locale writes decimal commas reads the same values.
  const char* prima = std::setlocale(LC_NUMERIC, nullptr);
  const std::string salvato = prima ? prima : "C";
  if (std::setlocale(LC_NUMERIC, "it_IT.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_FLOAT_EQ(LeggiDatiPressioniNeutre("0|2.5|0|0|0|0|0").G, 2.5f);
  }
  std::setlocale(LC_NUMERIC, salvato.c_str());

  // Values the tolerant reading gives (the project's own number reading).
  EXPECT_FLOAT_EQ(LeggiDatiPressioniNeutre("1.234,5|12 kPa").Go, 1.234f);
  EXPECT_FLOAT_EQ(LeggiDatiPressioniNeutre("1.234,5|12 kPa").G, 12.0f);
  EXPECT_FLOAT_EQ(LeggiDatiPressioniNeutre("abc|3,75").G, 3.75f);
}

TEST(SovrapressioneBase, CohesiveLayerFollowsTheThresholdStrain) {
  // Ip 30, OCR 1: γt = b(30) = 0.00085. G 20000 kPa: γ = 22.6779 / 20000 = 0.00113390.
  // Δu = 0.45 × 0.603907 × 78.4532 × ln(0.0011339 / 0.00085) = 6.1438 kPa = 0.62649 t/m².
  EXPECT_NEAR(SovrapressioneBase(UnoStrato("0|20000|0|1|30|0|1"), 1, kW, kL, kU, kH), 0.62649f,
              2e-4f);
  // The mixed behaviour takes the cohesive road too.
  EXPECT_NEAR(SovrapressioneBase(UnoStrato("0|20000|0|1|30|0|2"), 1, kW, kL, kU, kH), 0.62649f,
              2e-4f);
  // A stiffer layer strains less than its threshold: the excess is negative (the caller keeps 0).
  EXPECT_LT(SovrapressioneBase(UnoStrato("0|40000|0|1|30|0|1"), 1, kW, kL, kU, kH), 0.0f);
  // OCR 3 at Ip 30: γt = 2 × a(30) + b(30) = 2 × 0.0008 + 0.00085 = 0.00245.
  const double atteso = 0.45 * 0.603907 * 78.4532 * std::log(0.0011339 / 0.00245) * 0.10197;
  EXPECT_NEAR(SovrapressioneBase(UnoStrato("0|20000|0|3|30|0|1"), 1, kW, kL, kU, kH), atteso, 2e-4);
}

TEST(SovrapressioneBase, CohesionlessLayerFollowsTheCycleRatio) {
  // Neq = exp(-1.629 - 2.493 ln 2.4515 + 1.239 ln 0.5 + 0.854 ln 5 - 0.307 ln 10) = 0.017325.
  // Dr 45, NL 0.02: e = 0.48 × 45^0.83 = 11.308, x = (0.017325 / 0.02)^e = 0.19720,
  // Δu = 0.603907 × 98.0665 × 2/π × asin x = 7.4845 kPa = 0.76319 t/m² (total stress here).
  EXPECT_NEAR(SovrapressioneBase(UnoStrato("0|8000|45|0|0|0.02|0"), 1, kW, kL, kU, kH), 0.76319f,
              2e-3f);
  // At or past Neq = NL the excess is the whole mean stress: 59.223 kPa = 6.0390 t/m².
  EXPECT_NEAR(SovrapressioneBase(UnoStrato("0|8000|45|0|0|0.017|0"), 1, kW, kL, kU, kH), 6.0390f,
              2e-3f);
  EXPECT_NEAR(SovrapressioneBase(UnoStrato("0|8000|45|0|0|0.001|0"), 1, kW, kL, kU, kH), 6.0390f,
              2e-3f);
}

TEST(SovrapressioneBase, MissingOrOutOfRangeInputsGiveNoExcess) {
  ParametriSovrapressione senzaArias = Sisma();
  senzaArias.IntensitaArias = 0.0f;
  ParametriSovrapressione senzaDurata = Sisma();
  senzaDurata.DurataTrifunac = 0.0f;
  ParametriSovrapressione senzaAccelerazione = Sisma();
  senzaAccelerazione.AccelerazioneMaxSuG = 0.0f;
  struct Caso {
    const char* nome;
    ContestoSovrapressione dati;
    int strato;
    float U, l;
  };
  const Caso casi[] = {
      {"base above the water", UnoStrato("0|20000|0|1|30|0|1"), 1, 0.0f, kL},
      {"no base length", UnoStrato("0|20000|0|1|30|0|1"), 1, kU, 0.0f},
      {"no accelerogram, cohesive", UnoStrato("0|20000|0|1|30|0|1", senzaArias), 1, kU, kL},
      {"no accelerogram, cohesionless", UnoStrato("0|8000|45|0|0|0.02|0", senzaArias), 1, kU, kL},
      {"no duration", UnoStrato("0|20000|0|1|30|0|1", senzaDurata), 1, kU, kL},
      {"no acceleration", UnoStrato("0|20000|0|1|30|0|1", senzaAccelerazione), 1, kU, kL},
      {"no shear modulus", UnoStrato("0|0|0|1|30|0|1"), 1, kU, kL},
      {"under-consolidation ratio", UnoStrato("0|20000|0|0.8|30|0|1"), 1, kU, kL},
      {"negative threshold at Ip 5", UnoStrato("0|20000|0|1|5|0|1"), 1, kU, kL},
      {"Ip outside 0..100", UnoStrato("0|20000|0|1|120|0|1"), 1, kU, kL},
      {"Dr 45 and NL to compute", UnoStrato("0|8000|45|0|0|0|0"), 1, kU, kL},
      {"unknown behaviour", UnoStrato("0|20000|0|1|30|0|3"), 1, kU, kL},
      {"empty data text", UnoStrato(" "), 1, kU, kL},
      {"base in no layer", UnoStrato("0|20000|0|1|30|0|1"), 0, kU, kL},
      {"layer beyond the table", UnoStrato("0|20000|0|1|30|0|1"), 2, kU, kL},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(SovrapressioneBase(c.dati, c.strato, kW, c.l, c.U, kH), 0.0f) << c.nome;
}

TEST(SovrapressioneBase, CohesionlessLayerComputesItsCyclesWhenNotGiven) {
  // A weak shaking on a nearly buoyant base: amax 0.01 g, Ia 2.5, ν 20, Td 5 give
  // Neq = exp(-1.629 - 2.493 ln 0.09806 + 1.239 ln 2.5 + 0.854 ln 20 - 0.307 ln 5) = 1572.
  ParametriSovrapressione debole = Sisma();
  debole.AccelerazioneMaxSuG = 0.01f;
  debole.IntensitaArias = 2.5f;
  debole.IntensitaIncroci = 20.0f;
  debole.DurataTrifunac = 5.0f;
  const ContestoSovrapressione dati = UnoStrato("0|8000|50|0|0|0|0", debole);
  // U 18.3 t: σ'v = 8.3357 kPa, CSR = 0.65 × 0.925 × 0.981 / 8.3357 = 0.0707, so NL = 771 on
  // the Dr 50 curve; Neq is past it and the excess is the whole mean stress, 6.0390 t/m².
  EXPECT_NEAR(SovrapressioneBase(dati, 1, kW, kL, 18.3f, kH), 6.0390f, 2e-3f);
  // Given by hand above Neq, NL leaves the excess below the mean stress.
  const float conNL =
      SovrapressioneBase(UnoStrato("0|8000|50|0|0|2000|0", debole), 1, kW, kL, 18.3f, kH);
  EXPECT_GT(conNL, 0.0f);
  EXPECT_LT(conNL, 6.0f);
  // U 4 t: CSR 0.0075 lies below every curve, so there is no NL and no excess.
  EXPECT_EQ(SovrapressioneBase(dati, 1, kW, kL, kU, kH), 0.0f);
}

TEST(SovrapressioneBase, ReadsTheProjectAndServesTheMethodsWithTheBaseLength) {
  Progetto p;
  p.DatiAccelerogramma.IncrementoPressioniNeutre = 1;
  p.DatiAccelerogramma.IntensitaArias = 0.5f;
  p.DatiAccelerogramma.IntensitaIncroci = 5.0f;
  p.DatiAccelerogramma.DurataTrifunac = 10.0f;
  p.ModelloSezione.AccelerazioneMaxSuG = 0.25f;
  p.StratiTerreno.resize(3);
  p.StratiTerreno[2].AngoloAttrito = 25.0f;
  p.StratiTerreno[2].DatiAggiuntivi = "0|20000|0|1|30|0|1";
  const ContestoSovrapressione c = PreparaSovrapressione(p);
  const FunzioneSovrapressione f = FunzioneSovrapressioneBase(c);
  DatiSovrapressione d;
  d.Strato = 2;
  d.W = kW;
  d.Lunghezza = 1.7f;  // the method's own length ℓ plays no part
  d.LunghezzaBase = kL;
  d.U0 = kU;
  d.h = kH;
  EXPECT_NEAR(f(d), 0.62649f, 2e-4f);
  d.Strato = 1;  // a stratum without data
  EXPECT_EQ(f(d), 0.0f);
}

}  // namespace
}  // namespace vardo
