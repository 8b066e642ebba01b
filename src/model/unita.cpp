/*
 * Turns the four unit codes into the labels and factors used for display. Each code is looked up
 * in its own quantity's table, and Scegli swaps an unknown one for the default, also in the
 * caller's variable. The overloads of ImpostaUnita funnel into the five-argument one, which fills
 * either the caller's result or the shared inUso that unitaVisualizzazione exposes.
 */
#include "model/unita.h"

#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// Factors as the unit converter gives them for 1.0 under the listed code (lengths: distance
// codes, unit weights: weight codes, ...); the converter's tests check that they agree.
constexpr VoceUnita kLunghezze[] = {
    {11, " m", 1.0f, 12},
    {12, " ft", 0.3048f, 22},
    {13, " in", 0.0254f, 17},
};
// Codes are unique only within a table: 5 is t/m³ here but N/m² among the pressures. As an example
// of a factor, 2500 Kg/m³ × 0.001 = 2.5 t/m³.
constexpr VoceUnita kPesi[] = {
    {1, " Kg/m³", 0.001f, 47},
    {2, " kN/m³", 0.10197f, 131},
    {3, " lb/ft³", 0.016018463f, 187},
    {4, " Kip/ft³", static_cast<float>(0.016018463 * 1000.0), 187},  // lb/ft³ × 1000
    {5, " t/m³", 1.0f, 75},
};
// There are no pressure codes 11 to 19.
constexpr VoceUnita kPressioni[] = {
    {5, "N/m²", 0.00010197f, 83}, {6, "kN/m²", 0.10197f, 115},  {7, "kg/m²", 0.001f, 19},
    {8, "kg/cm²", 10.0f, 3},      {9, "Kip/ft²", 4.88244f, -1}, {10, "lb/in²", 0.70307f, 243},
    {20, "t/m²", 1.0f, 51},
};
constexpr VoceUnita kForze[] = {
    {14, " N", 0.00010197f, 29},    {15, " kN", 0.10197f, 38}, {16, " Kg", 0.001f, 11},
    {17, " kips", 0.45359242f, -1}, {18, " t", 1.0f, 20},      {19, " lb", 0.00045359243f, 56},
};

// The pointer refers to a row of a static table, so it stays valid for the whole run.
template <std::size_t N>
const VoceUnita* Cerca(const VoceUnita (&tabella)[N], int32_t codice) {
  for (const VoceUnita& v : tabella)
    if (v.codice == codice) return &v;
  return nullptr;
}

constexpr int32_t kTestoUnitaNonValida = 90001;

// The row of the code, replacing an unknown code by the default.
const VoceUnita& Scegli(const VoceUnita* (*cerca)(int32_t), int32_t& codice, int32_t predefinito) {
  if (const VoceUnita* v = cerca(codice)) return *v;
  if (codice != 0) {
    MostraMessaggio(TestoLingua(kTestoUnitaNonValida, "Codice di unità di misura non valido:") +
                        " " + std::to_string(codice) + " -> " + std::to_string(predefinito),
                    {}, TipoMessaggio::Avviso);
  }
  codice = predefinito;
  // This lookup is not checked for nullptr, so every default code must keep its row in the table.
  // A pressure code of 15 shows "15 -> 8" and returns the kg/cm² row.
  return *cerca(codice);
}

// Callers get this object by const reference, so a reference they keep shows the new units after
// the next ImpostaUnita.
UnitaVisualizzazione inUso;

}  // namespace

const VoceUnita* VoceUnitaLunghezze(int32_t codice) { return Cerca(kLunghezze, codice); }
const VoceUnita* VoceUnitaPesi(int32_t codice) { return Cerca(kPesi, codice); }
const VoceUnita* VoceUnitaPressioni(int32_t codice) { return Cerca(kPressioni, codice); }
const VoceUnita* VoceUnitaForze(int32_t codice) { return Cerca(kForze, codice); }

const UnitaVisualizzazione& unitaVisualizzazione() { return inUso; }

void ImpostaUnita(int32_t& UnitaLunghezze, int32_t& UnitaPesi, int32_t& UnitaPressioni,
                  int32_t& UnitaForze, UnitaVisualizzazione& u) {
  const VoceUnita& l = Scegli(VoceUnitaLunghezze, UnitaLunghezze, kUnitaLunghezzePredefinita);
  u.EtichettaLunghezze = l.etichetta;
  u.FattoreLunghezze = l.fattore;
  const VoceUnita& p = Scegli(VoceUnitaPesi, UnitaPesi, kUnitaPesiPredefinita);
  u.EtichettaPesi = p.etichetta;
  u.FattorePesi = p.fattore;
  const VoceUnita& s = Scegli(VoceUnitaPressioni, UnitaPressioni, kUnitaPressioniPredefinita);
  u.EtichettaPressioni = s.etichetta;
  u.FattorePressioni = s.fattore;
  const VoceUnita& f = Scegli(VoceUnitaForze, UnitaForze, kUnitaForzePredefinita);
  u.EtichettaForze = f.etichetta;
  u.FattoreForze = f.fattore;
}

void ImpostaUnita(int32_t& UnitaLunghezze, int32_t& UnitaPesi, int32_t& UnitaPressioni,
                  int32_t& UnitaForze) {
  ImpostaUnita(UnitaLunghezze, UnitaPesi, UnitaPressioni, UnitaForze, inUso);
}

// The codes are passed by reference, so a replaced code stays corrected in the project itself.
void ImpostaUnita(Progetto& p) {
  ImpostaUnita(p.UnitaLunghezze, p.UnitaPesi, p.UnitaPressioni, p.UnitaForze);
}

}  // namespace vardo
