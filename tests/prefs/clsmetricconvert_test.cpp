/*
 * Checks the unit conversions of clsMetricConvert and the display unit factors taken from them. A
 * conversion method receives a value and a code, from * n + to, where n is the number of units in
 * its family, and answers with a variant: a double for a result, an int16_t zero for a code
 * outside the family, or the text "Error" on overflow. Famiglie supplies the SI size of each unit,
 * so the first test can go through all the pairs and derive the codes itself. The later tests pin
 * single codes, exact constants and the agreement with the unit tables.
 */
#include "prefs/clsmetricconvert.h"

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "model/unita.h"

namespace vardo {
namespace {

using Operazione = RisultatoConversione (clsMetricConvert::*)(double, int32_t) const;

// Each family with the size of its units in SI (N, m, m², m³, Pa, N/m³, rad), from the
// physical definitions, so that every factor can be checked against the exact ratio.
struct Famiglia {
  const char* nome;
  Operazione op;
  std::vector<double> si;
};

constexpr double g = 9.80665;           // standard gravity, m/s²
constexpr double lbf = 0.45359237 * g;  // pound-force, N
constexpr double in = 0.0254, ft = 0.3048;
// Dividing by these turns a value per cm² or cm³ into one per m² or m³: g / cm2 is 98066.5 Pa for
// one Kg/cm².
constexpr double cm2 = 1e-4, cm3 = 1e-6;
constexpr double atm = 101325.0;

// The position of a size in its list is the unit's index in the conversion codes, so the order
// must match the converter's tables. In forces kN stands at 4 and Kg at 1, which makes kN to Kg
// code 4 * 9 + 1 = 37.
std::vector<Famiglia> Famiglie() {
  const double pi = std::acos(-1.0);
  return {
      {"forces",
       &clsMetricConvert::SdMetricConvert_Force,
       {1e-3 * g, g, 1e3 * g, 1, 1e3, 1e6, lbf, 1e-5, 1e3 * lbf}},
      {"lengths", &clsMetricConvert::SdMetricConvert_Distance, {1e-3, 1e-2, 1, in, ft}},
      {"surfaces", &clsMetricConvert::SdMetricConvert_Surface, {1e-6, 1e-4, 1, in * in, ft * ft}},
      {"volumes",
       &clsMetricConvert::SdMetricConvert_Volume,
       {1e-9, 1e-6, 1, in * in * in, ft * ft * ft}},
      {"pressures",
       &clsMetricConvert::SdMetricConvert_Pressure,
       {g / cm2, g, 1e3 * g / cm2, 1e3 * g, 1 / cm2, 1, 1e3 / cm2, 1e3, 1e6 / cm2, 1e6, 1, 1e3, 1e6,
        atm, lbf / (ft * ft), lbf / (in * in)}},
      {"unit weights",
       &clsMetricConvert::SdMetricConvert_Weigth,
       {1e-3 * g / cm3, 1e-3 * g, g / cm3, g, 1e3 * g / cm3, 1e3 * g, 1 / cm3, 1, 1e3 / cm3, 1e3,
        1e6 / cm3, 1e6, lbf / (in * in * in), lbf / (ft * ft * ft)}},
      {"angles", &clsMetricConvert::SdMetricConvert_Angoli, {pi / 180, pi / 200, 1}},
  };
}

// Unwraps a result that should be a number. If it is not one, the failure is recorded and NAN
// comes back, which also fails the caller's comparison because NaN equals nothing, itself
// included.
double Valore(const RisultatoConversione& r) {
  EXPECT_TRUE(std::holds_alternative<double>(r));
  return ValoreConvertito(r).value_or(NAN);
}

TEST(clsMetricConvert, EveryFactorAgreesWithThePhysicalRatioOfItsUnits) {
  const clsMetricConvert c;
  for (const Famiglia& f : Famiglie()) {
    const int n = static_cast<int>(f.si.size());
    for (int da = 0; da < n; ++da) {
      for (int a = 0; a < n; ++a) {
        const double atteso =
            f.si[static_cast<std::size_t>(da)] / f.si[static_cast<std::size_t>(a)];
        const double v = Valore((c.*f.op)(1.0, da * n + a));
        // The ratio is compared, not the difference, because factors range over many powers of
        // ten. The tolerance leaves room for constants with few digits: 1.45 for N/cm² to lb/in²
        // against about 1.45038 is off by 2.6e-4.
        EXPECT_NEAR(v / atteso, 1.0, 3e-4) << f.nome << " from " << da << " to " << a;
        // A unit converted to itself must give exactly 1, with no rounding allowed.
        if (da == a) {
          EXPECT_EQ(v, 1.0) << f.nome << " diagonal " << da;
        }
      }
    }
  }
}

TEST(clsMetricConvert, CodesOutsideTheFamilyGiveTheIntegerZero) {
  const clsMetricConvert c;
  for (const Famiglia& f : Famiglie()) {
    const int32_t n = static_cast<int32_t>(f.si.size());
    // Valid codes run from 0 to n * n - 1, so -1 and n * n are the nearest ones outside. For the
    // three angles that means -1 and 9.
    for (int32_t codice : {-1, n * n, n * n + 7}) {
      const RisultatoConversione r = (c.*f.op)(123.0, codice);
      // The type tells a refused code from a true zero, which is a double. The assertion must stop
      // here, since std::get throws on the wrong alternative.
      ASSERT_TRUE(std::holds_alternative<int16_t>(r)) << f.nome << " " << codice;
      EXPECT_EQ(std::get<int16_t>(r), 0);
      EXPECT_FALSE(ValoreConvertito(r).has_value());
    }
  }
}

TEST(clsMetricConvert, OverflowGivesTheTextErrorAndTheInstanceStaysUsable) {
  const clsMetricConvert c;
  // Code 52 is 5 * 9 + 7, and 1e300 * 1e11 would be 1e311, beyond the largest double of about
  // 1.8e308.
  const RisultatoConversione r = c.SdMetricConvert_Force(1e300, 52);  // MN to dyn, 1e11
  ASSERT_TRUE(std::holds_alternative<std::string>(r));
  EXPECT_EQ(std::get<std::string>(r), "Error");
  EXPECT_EQ(Valore(c.SdMetricConvert_Force(1.0, 52)), 1e11);
}

// The table's own constants, with their limited digits: not recomputed, not reciprocals.
TEST(clsMetricConvert, ConvertsWithTheTablesOwnConstants) {
  const clsMetricConvert c;
  struct Caso {
    Operazione op;
    double valore;
    int32_t codice;
    double atteso;
  };
  // Codes split by the family size: 79 is 4 * 16 + 15 and 244 is 15 * 16 + 4, the same pair both
  // ways. Their factors multiply to 1.45 * 0.6895 = 0.999775, so deriving one from the other would
  // break these rows.
  const Caso casi[] = {
      {&clsMetricConvert::SdMetricConvert_Force, 1, 37, 101.97},      // kN to Kg
      {&clsMetricConvert::SdMetricConvert_Force, 1, 29, 0.00010197},  // N to t
      {&clsMetricConvert::SdMetricConvert_Force, 0, 29, 0.0},
      {&clsMetricConvert::SdMetricConvert_Distance, -2, 14, -6.5616798},  // m to ft
      {&clsMetricConvert::SdMetricConvert_Pressure, 1, 5, 98066.5},       // Kg/cm² to N/m²
      {&clsMetricConvert::SdMetricConvert_Pressure, 1, 10, 98066.5},      // Kg/cm² to Pa
      {&clsMetricConvert::SdMetricConvert_Pressure, 1, 79, 1.45},         // N/cm² to lb/in²
      {&clsMetricConvert::SdMetricConvert_Pressure, 1, 244, 0.6895},      // lb/in² to N/cm²
      {&clsMetricConvert::SdMetricConvert_Angoli, 1, 6, 57.29577951},     // rad to degree
      {&clsMetricConvert::SdMetricConvert_Angoli, 180, 2, 0.017453292 * 180},
      {&clsMetricConvert::SdMetricConvert_Weigth, 1, 96, 3.685},  // N/cm³ to lb/in³
  };
  for (const Caso& k : casi)
    EXPECT_DOUBLE_EQ(Valore((c.*k.op)(k.valore, k.codice)), k.atteso) << k.codice;
}

TEST(clsMetricConvert, RowsOfEqualUnitsAreEqual) {
  const clsMetricConvert c;
  // N/m² and Pa, kN/m² and kPa, MN/m² and MPa.
  for (auto [a, b] : {std::pair{5, 10}, std::pair{7, 11}, std::pair{9, 12}}) {
    // Both rows are read against all 16 target units and must match to the last bit, so a constant
    // changed in one row has to change in its twin.
    for (int k = 0; k < 16; ++k) {
      EXPECT_EQ(Valore(c.SdMetricConvert_Pressure(1.0, a * 16 + k)),
                Valore(c.SdMetricConvert_Pressure(1.0, b * 16 + k)))
          << a << " " << b << " " << k;
    }
  }
}

// The display units take their factors from the converter's entries for 1.0.
TEST(clsMetricConvert, DisplayUnitFactorsAreTheConvertersValuesInSinglePrecision) {
  const clsMetricConvert c;
  struct Quantita {
    const VoceUnita* (*voce)(int32_t);
    Operazione op;
    std::vector<int32_t> codici;
  };
  const Quantita quantita[] = {
      {VoceUnitaLunghezze, &clsMetricConvert::SdMetricConvert_Distance, {11, 12, 13}},
      {VoceUnitaPesi, &clsMetricConvert::SdMetricConvert_Weigth, {1, 2, 3, 4, 5}},
      {VoceUnitaPressioni, &clsMetricConvert::SdMetricConvert_Pressure, {5, 6, 7, 8, 9, 10, 20}},
      {VoceUnitaForze, &clsMetricConvert::SdMetricConvert_Force, {14, 15, 16, 17, 18, 19}},
  };
  int fissi = 0;
  for (const Quantita& q : quantita) {
    for (int32_t codice : q.codici) {
      const VoceUnita* v = q.voce(codice);
      ASSERT_NE(v, nullptr) << codice;
      // A negative converter code marks a unit whose factor has no entry in the converter. Such
      // units are counted, and the total is checked at the end so that no further unit drops out
      // of the comparison unnoticed.
      if (v->codiceConvertitore < 0) {
        ++fissi;
        continue;
      }
      double atteso = Valore((c.*q.op)(1.0, v->codiceConvertitore));
      // The weight family ends at pounds and has no kip, so the entry for lb/ft³ is scaled by the
      // 1000 lb in a kip.
      if (q.voce == VoceUnitaPesi && codice == 4) atteso *= 1000;  // Kip/ft³
      // The double is narrowed before comparing; against the full double, a factor such as 101.97
      // held in single precision would differ.
      EXPECT_EQ(v->fattore, static_cast<float>(atteso)) << v->etichetta;
    }
  }
  EXPECT_EQ(fissi, 2);  // Kip/ft² and kips
}

}  // namespace
}  // namespace vardo
