#pragma once
// Conversion of a value between the units of one physical quantity. One code names both
// units: index of the given unit × N + index of the wanted unit, N the family's unit count.
// Units named after masses are gravitational (1 Kg = 9.80665 N); lb is the pound-force.
//
//   forces       N = 9:  g, Kg, t, N, kN, MN, lb, dyn, kips
//   lengths      N = 5:  mm, cm, m, in, ft
//   surfaces     N = 5:  mm², cm², m², in², ft²
//   volumes      N = 5:  mm³, cm³, m³, in³, ft³
//   pressures    N = 16: Kg/cm², Kg/m², t/cm², t/m², N/cm², N/m², kN/cm², kN/m², MN/cm²,
//                        MN/m², Pa, kPa, MPa, atm, lb/ft², lb/in²
//   unit weights N = 14: g/cm³, g/m³, Kg/cm³, Kg/m³, t/cm³, t/m³, N/cm³, N/m³, kN/cm³,
//                        kN/m³, MN/cm³, MN/m³, lb/in³, lb/ft³
//   angles       N = 3:  degree, gon, radian
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace vardo {

// The three outcomes of a conversion: the converted value; the 16-bit integer 0 for a code
// outside the family; the text "Error" when the product leaves the double range.
using RisultatoConversione = std::variant<double, int16_t, std::string>;

inline constexpr const char* kTestoErroreConversione = "Error";

// The converted value, or nothing for the other two outcomes.
std::optional<double> ValoreConvertito(const RisultatoConversione& r);

class clsMetricConvert {
 public:
  RisultatoConversione SdMetricConvert_Force(double nVal, int32_t enumTypeConvert) const;
  RisultatoConversione SdMetricConvert_Distance(double nVal, int32_t enumTypeConvert) const;
  RisultatoConversione SdMetricConvert_Surface(double nVal, int32_t enumTypeConvert) const;
  RisultatoConversione SdMetricConvert_Volume(double nVal, int32_t enumTypeConvert) const;
  RisultatoConversione SdMetricConvert_Pressure(double nVal, int32_t enumTypeConvert) const;
  RisultatoConversione SdMetricConvert_Weigth(double nVal, int32_t enumTypeConvert) const;
  RisultatoConversione SdMetricConvert_Angoli(double nVal, int32_t enumTypeConvert) const;

  // Kept for its callers' shape: converts nothing and changes nothing.
  void SdMetricConvert_CoordinateS(double& Nord, double& Est, int32_t& Ifuso,
                                   int32_t& enumTypeConvert, double& Latitudine,
                                   double& Longitudine) const;
};

}  // namespace vardo
