#pragma once
// Rows of stabilising piles: each pile of the model adds its force, per metre of slope, to the
// works force of the slice it stands in, and fills the pile table of the surface.
#include <string>

#include "engine/modello_analisi.h"
#include "engine/stato_lavoro.h"

namespace vardo {

// Adds the pile forces to s.ForzaOpereConci (keeping what it holds) and re-creates
// s.RisultatiPaliSuperficie. A zero spacing in the model becomes 1; a pile safety factor below
// 0.5 in the model becomes 1.
void ResistenzaPali(ModelloAnalisi& m, StatoLavoro& s);

// Lateral capacity (t) of a restrained-head pile after Broms, computed in kg and cm:
// D diameter (cm), Le embedded length (cm), cu (kg/cm²), phi (degrees), gamma (kg/m³),
// My breaking moment (kg·cm). The mode is "Corto", "Medio" or "Lungo", empty when the soil has
// neither friction nor cohesion.
struct CapacitaBroms {
  float Forza = 0.0f;  // t
  std::string Modo;
};
CapacitaBroms ResistenzaBroms(float D, float Le, float cu, float phi, float gamma, float My);

// Force (t) of the soil squeezed between the piles of a row on one pile, after Ito and Matsui:
// d diameter, gamma unit weight, phi degrees, c cohesion, s spacing, H thickness of the moving
// layer. 0 outside the formula's domain.
float SpintaItoMatsui(float d, float gamma, float phi, float c, float s, float H);

}  // namespace vardo
