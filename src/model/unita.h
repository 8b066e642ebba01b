#pragma once
// Display units. The project holds lengths, unit weights, pressures and forces in the units
// chosen by four codes; each code gives a label and a factor, the internal value (m, t/m³,
// t/m², t) of one display unit:
//   display value × factor = internal value;   internal value / factor = display value.
#include <cstdint>
#include <string>

#include "model/progetto.h"

namespace vardo {

// Default codes: m, Kg/m³, kg/cm², Kg.
inline constexpr int32_t kUnitaLunghezzePredefinita = 11;
inline constexpr int32_t kUnitaPesiPredefinita = 1;
inline constexpr int32_t kUnitaPressioniPredefinita = 8;
inline constexpr int32_t kUnitaForzePredefinita = 16;

// Labels of lengths, unit weights and forces begin with a blank so that they can follow a
// number directly; pressure labels do not.
struct UnitaVisualizzazione {
  std::string EtichettaLunghezze;
  std::string EtichettaPesi;
  std::string EtichettaPressioni;
  std::string EtichettaForze;
  float FattoreLunghezze = 0.0f;
  float FattorePesi = 0.0f;
  float FattorePressioni = 0.0f;
  float FattoreForze = 0.0f;
};

// One row of the unit table: label, factor (as the converter gives it for 1.0, in single
// precision) and the converter code it comes from (-1 for the two fixed factors).
struct VoceUnita {
  int32_t codice;
  const char* etichetta;
  float fattore;
  int32_t codiceConvertitore;
};

// The row of a code, or nullptr when the quantity has no such code.
const VoceUnita* VoceUnitaLunghezze(int32_t codice);
const VoceUnita* VoceUnitaPesi(int32_t codice);
const VoceUnita* VoceUnitaPressioni(int32_t codice);
const VoceUnita* VoceUnitaForze(int32_t codice);

// The labels and factors in use, process-wide; empty with factors of 0 until the first
// ImpostaUnita.
const UnitaVisualizzazione& unitaVisualizzazione();
inline float FattoreLunghezze() { return unitaVisualizzazione().FattoreLunghezze; }
inline float FattorePesi() { return unitaVisualizzazione().FattorePesi; }
inline float FattorePressioni() { return unitaVisualizzazione().FattorePressioni; }
inline float FattoreForze() { return unitaVisualizzazione().FattoreForze; }
inline const std::string& EtichettaLunghezze() { return unitaVisualizzazione().EtichettaLunghezze; }
inline const std::string& EtichettaPesi() { return unitaVisualizzazione().EtichettaPesi; }
inline const std::string& EtichettaPressioni() { return unitaVisualizzazione().EtichettaPressioni; }
inline const std::string& EtichettaForze() { return unitaVisualizzazione().EtichettaForze; }

// A slice force as the slice table stores it (the engine's force per metre of section width,
// divided by the force factor) turned into the force per display length of width, the width a
// stress in the display pressure unit acts on: 1 ft of a feet section, not 1 m.
inline double ForzaConcioMostrata(float memorizzata) {
  return static_cast<double>(memorizzata) * static_cast<double>(FattoreLunghezze());
}

// Sets the four labels and factors from the four codes. A code the table does not hold
// (from a damaged file or setting) is replaced, in the caller's variable, by its quantity's
// default; 0 (not set) silently, any other value with a message. So no factor is ever 0.
void ImpostaUnita(int32_t& UnitaLunghezze, int32_t& UnitaPesi, int32_t& UnitaPressioni,
                  int32_t& UnitaForze);

// The same computation on a caller's own result, for tests and for windows that preview a
// choice without changing the units in use.
void ImpostaUnita(int32_t& UnitaLunghezze, int32_t& UnitaPesi, int32_t& UnitaPressioni,
                  int32_t& UnitaForze, UnitaVisualizzazione& risultato);

// The units in use from the project's four codes.
void ImpostaUnita(Progetto& p);

}  // namespace vardo
