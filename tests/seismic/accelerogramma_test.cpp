#include "seismic/accelerogramma.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "model/record_sottosistemi.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

RecordDatiAccelerogramma Record(std::vector<float> t, std::vector<float> a) {
  RecordDatiAccelerogramma r;
  r.NumeroCampioni = static_cast<int16_t>(t.size());
  r.TempiCampioni = {0.0f};
  r.AccelerazioniCampioni = {0.0f};
  r.TempiCampioni.insert(r.TempiCampioni.end(), t.begin(), t.end());
  r.AccelerazioniCampioni.insert(r.AccelerazioniCampioni.end(), a.begin(), a.end());
  return r;
}

struct Misure {
  float ia = -9, nu0 = -9, td = -9, t5 = -9, t95 = -9;
  int16_t eIa = -9, eNu = -9, eTd = -9;
};

Misure Misura(const RecordDatiAccelerogramma& r) {
  Misure m;
  CalcolaIntensitaArias(r, m.ia, m.eIa);
  CalcolaIntensitaIncroci(r, m.nu0, m.eNu);
  CalcolaDurataTrifunac(r, m.eIa == 0 ? m.ia : 0.0f, m.td, m.t5, m.t95, m.eTd);
  return m;
}

TEST(Accelerogram, TheWorkedExample) {
  const RecordDatiAccelerogramma r = Record({0, 0.01f, 0.02f, 0.03f}, {0, 1, -1, 0});
  const Misure m = Misura(r);
  EXPECT_EQ(m.eIa, 0);
  EXPECT_FLOAT_EQ(m.ia, static_cast<float>(0.02 * 3.14159265358979 / 19.612));
  EXPECT_NEAR(m.ia, 0.0032037f, 1e-7);
  EXPECT_EQ(m.eNu, 0);
  // One change of sign, from 1 to -1; the zeros at the ends cross nothing.
  EXPECT_FLOAT_EQ(m.nu0, 1.0f / 0.03f);
  EXPECT_EQ(m.eTd, 0);
  EXPECT_FLOAT_EQ(m.t5, 0.0f);
  EXPECT_FLOAT_EQ(m.t95, 0.02f);
  EXPECT_FLOAT_EQ(m.td, 0.02f);
  const std::vector<float> v = IntegraleCumulato(r.AccelerazioniCampioni, r.TempiCampioni, 0.0f);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_FLOAT_EQ(v[2], 0.005f);
  EXPECT_FLOAT_EQ(v[3], 0.005f);
  EXPECT_NEAR(v[4], 0.0f, 1e-9);
  EXPECT_FLOAT_EQ(MassimoAssolutoArrotondato(v), 0.005f);
}

TEST(Accelerogram, EdgeRecords) {
  // One sample: no intensity, no duration, no crossing rate.
  Misure uno = Misura(Record({0.5f}, {2.0f}));
  EXPECT_EQ(uno.eIa, 0);
  EXPECT_EQ(uno.ia, 0.0f);
  EXPECT_EQ(uno.eTd, 0);
  EXPECT_EQ(uno.td, 0.0f);
  EXPECT_EQ(uno.eNu, 1);
  EXPECT_EQ(uno.nu0, -9.0f);

  // All zero: thresholds 0, the first interval sets both times, no crossing.
  Misure zero = Misura(Record({0, 0.1f, 0.2f}, {0, 0, 0}));
  EXPECT_EQ(zero.ia, 0.0f);
  EXPECT_EQ(zero.td, 0.0f);
  EXPECT_EQ(zero.t5, 0.0f);
  EXPECT_EQ(zero.nu0, 0.0f);

  // A zero between two samples of one sign touches the axis without crossing it, between
  // samples of opposite signs it is one crossing; a zero-length interval whose two
  // accelerations differ counts and adds nothing to the intensity.
  EXPECT_FLOAT_EQ(Misura(Record({0, 1, 2}, {1, 0, 1})).nu0, 0.0f);
  EXPECT_FLOAT_EQ(Misura(Record({0, 1, 2, 3}, {1, 0, 0, -1})).nu0, 1.0f / 3.0f);
  const Misure salto = Misura(Record({0, 1, 1, 2}, {1, 1, -1, -1}));
  EXPECT_FLOAT_EQ(salto.nu0, 0.5f);
  EXPECT_FLOAT_EQ(salto.ia, static_cast<float>(2.0 * 3.14159265358979 / 19.612));

  // Decreasing times add the interval's negative share; the crossing uses min and max.
  const Misure indietro = Misura(Record({0, 2, 1}, {1, -1, 1}));
  EXPECT_FLOAT_EQ(indietro.ia, static_cast<float>((2.0 - 1.0) * 3.14159265358979 / 19.612));
  EXPECT_FLOAT_EQ(indietro.nu0, 2.0f / 1.0f);

  // A count past the arrays uses the samples that exist.
  RecordDatiAccelerogramma corto = Record({0, 0.01f, 0.02f, 0.03f}, {0, 1, -1, 0});
  corto.NumeroCampioni = 200;
  EXPECT_FLOAT_EQ(Misura(corto).ia, Misura(Record({0, 0.01f, 0.02f, 0.03f}, {0, 1, -1, 0})).ia);
}

TEST(Accelerogram, SineOverWholeCycles) {
  const double A = 2.0, f = 2.0, T = 5.0;
  const int n = 20001;
  std::vector<float> t, a;
  for (int i = 0; i < n; ++i) {
    const double x = T * i / (n - 1);
    t.push_back(static_cast<float>(x));
    a.push_back(static_cast<float>(A * std::sin(2 * 3.14159265358979 * f * x + 0.3)));
  }
  const Misure m = Misura(Record(t, a));
  EXPECT_NEAR(m.ia, 3.14159265358979 * A * A * T / (4 * 9.806), 1e-3);
  EXPECT_NEAR(m.nu0, 2 * f, 0.05);
  EXPECT_GT(m.td, 0.85 * T);
}

// A 2 Hz sine crosses the axis 4 times a second whether its samples fall on the zeros or
// half a step beside them.
TEST(Accelerogram, ZeroCrossingRateOfASineSampledThroughOrBesideItsZeros) {
  const double f = 2.0, passo = 0.025, T = 10.0;
  for (const double scarto : {0.0, 0.5}) {
    std::vector<float> t, a;
    for (int i = 0; i * passo <= T + 1e-9; ++i) {
      const double x = (i + scarto) * passo;
      t.push_back(static_cast<float>(x));
      // Exact zeros where the samples fall on them, as a recorder writes them.
      const double v = std::sin(2 * 3.14159265358979 * f * x);
      a.push_back(std::fabs(v) < 1e-9 ? 0.0f : static_cast<float>(v));
    }
    SCOPED_TRACE(scarto);
    EXPECT_NEAR(Misura(Record(t, a)).nu0, 2 * f, 0.11);
  }
}

TEST(Accelerogram, AnIntensityNeverReachedGivesNoDuration) {
  const RecordDatiAccelerogramma r = Record({0, 0.01f, 0.02f, 0.03f}, {0, 1, -1, 0});
  float td = 7, t5 = 0, t95 = 0;
  int16_t errore = 0;
  CalcolaDurataTrifunac(r, 1.0f, td, t5, t95, errore);
  EXPECT_EQ(errore, 1);
  EXPECT_EQ(td, 7.0f);
}

class FileReading : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove(file_); }
  LetturaAccelerogramma Leggi(const std::string& byte, const std::string& separatore, float ft = 1,
                              float fa = 1) {
    std::ofstream(file_, std::ios::binary) << byte;
    return LeggiAccelerogramma(file_.string(), SeparatoreDaTesto(separatore), ft, fa);
  }
  fs::path file_ =
      fs::temp_directory_path() /
      ("vardo_lettura_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
};

TEST_F(FileReading, SeparatorsFactorsAndLineEnds) {
  struct Caso {
    const char* byte;
    const char* sep;
    float ft, fa;
    int n;
    float t2, a2;
  };  // t2, a2: the last sample
  const Caso casi[] = {
      {"Tempo accelerazione\r\n0.00   0.5\r\n0.01    -0.002\r\n", "Space", 1, 1, 3, 0.01f,
       -0.002f},  // title -> (0, 0)
      {"0;1,5\n0,02;-2,25\n", ";", 1, 1, 2, 0.02f, -2.25f},
      {"0,1,5\r1,2,5\r", ",", 1, 1, 2, 1.0f, 2.5f},  // splits at the first comma
      {"0|1\n0.5|2\n", "|", 0, -1, 2, 0.5f, 2.0f},   // factors not above 0 read as 1
      {"0\t1\n2\t3\n", "TAB", 0.001f, 9.81f, 2, 0.002f, 29.43f},
      {"a#0#1\n", "#", 1, 1, 1, 0, 0},
  };
  for (const Caso& c : casi) {
    float ft = c.ft, fa = c.fa;
    std::ofstream(file_, std::ios::binary) << c.byte;
    const LetturaAccelerogramma l =
        LeggiAccelerogramma(file_.string(), SeparatoreDaTesto(c.sep), ft, fa);
    ASSERT_EQ(l.errore, 0) << c.byte;
    ASSERT_EQ(l.Campioni(), c.n) << c.byte;
    EXPECT_GT(ft, 0.0f);
    EXPECT_GT(fa, 0.0f);
    EXPECT_FLOAT_EQ(l.tempi[c.n], c.t2) << c.byte;
    EXPECT_FLOAT_EQ(l.accelerazioni[c.n], c.a2) << c.byte;
  }
}

TEST_F(FileReading, NoSeparatorManyLinesAndTheLimit) {
  EXPECT_EQ(Leggi("1 2\n3 4\n", ";").errore, 1);
  std::string seimila, quarantamila;
  for (int i = 0; i < 6000; ++i) seimila += std::to_string(i) + ";1\n";
  EXPECT_EQ(Leggi(seimila, ";").Campioni(), 6000);
  for (int i = 0; i < 40000; ++i) quarantamila += std::to_string(i) + ";1\n";
  const LetturaAccelerogramma l = Leggi(quarantamila, ";");
  EXPECT_EQ(l.Campioni(), kMassimoCampioni);
  EXPECT_EQ(l.fine, FineLettura::Limite);
  EXPECT_EQ(Leggi("0;1\n1;1e39\n2;1\n", ";").fine, FineLettura::NumeroFuoriScala);
  EXPECT_EQ(Leggi("0;1\n1;1e39\n2;1\n", ";").Campioni(), 1);
  float ft = 1, fa = 1;
  EXPECT_EQ(LeggiAccelerogramma("/nonexistent/x.txt", ";", ft, fa).fine, FineLettura::ErroreFile);
}

}  // namespace
}  // namespace vardo
