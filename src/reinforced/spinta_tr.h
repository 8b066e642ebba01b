#pragma once
// Earth pressure on the reinforced-earth wall and the internal check of every reinforcement
// layer for one load combination: tension, lengths in front of and behind the failure line,
// pull-out and breaking safety factors. Internal units (m, t, t/m², t/m³); angles in degrees.
#include <cstdint>

#include "model/progetto.h"
#include "model/unita.h"
#include "reinforced/stato_motore_tr.h"

namespace vardo {

inline constexpr int32_t kTestoSpintaNonDeterminabile = 30874;

enum class ModoSpinta : uint8_t { Attiva = 0, Passiva = 1 };

// Mononobe-Okabe coefficient: theta seismic angle, phi friction, psi batter of the back of the
// wall from the vertical, delta wall friction, beta slope of the ground. 0 when it cannot be
// determined (a zero denominator also tells the user once).
double CoefficienteSpinta(ModoSpinta modo, float theta, float phi, float psi, float delta,
                          float beta);

// Horizontal stress at offsets x, y and depth z below a point load Q (Poisson ratio nu); its sign
// follows y. 0 on the load's vertical.
float TensioneBoussinesq(float Q, float x, float y, float z, float nu);

// Vertical load of the combination's surcharges that end before xLimit, spread at 27 degrees
// down to a base of length L at height yBase.
float DiffusioneSovraccarichi(const StatoMotoreTR& s, float yBase, float xLimit, float L);

// Fills the layer results of s. tipoCalcolo 0 designs the lengths, any other verifies the
// given ones; angoloImposto is the failure-line angle in degrees, 0 for 45 + phi/2.
void CalcolaSpinta(StatoMotoreTR& s, int16_t tipoCalcolo, int16_t angoloImposto);

// Stores the layer results of s in combination c of typology t: a copy of the typology's layers
// (layer i from the engine's layer n - i + 1) with lengths, pressures and tension in the display
// units u, and the failure line. The resistances stay in t/m and t. A typology or combination
// that does not exist changes nothing.
void SalvaRisultatiSpinta(Progetto& p, const StatoMotoreTR& s, const UnitaVisualizzazione& u,
                          int16_t t, int16_t c);

}  // namespace vardo
