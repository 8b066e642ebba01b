#pragma once
// Preparation of a reinforced-earth typology for a design run: the required safety factors,
// the seismic and foundation data, the outline in metres, the level of the top of the wall and
// the per-layer arrays (top layer first) with the data of each layer's product.
#include <cstdint>

#include "model/progetto.h"
#include "model/tipi_record.h"
#include "model/unita.h"
#include "reinforced/stato_motore_tr.h"

namespace vardo {

inline constexpr int32_t kTestoSenzaGeometria = 2150;
inline constexpr int32_t kTestoErroreGeometria = 2083;
inline constexpr int32_t kTestoStratiSenzaProdotto = 91410;

// Fills the geometry part of the engine's state from typology t. `errore` becomes kVero when
// the typology has no outline (or does not exist): the caller stops the run. A top of the wall
// at level 0 is reported and the preparation goes on; layers whose product is not in
// p.ArchivioRinforzi keep zeros in the product arrays and are reported once.
void ControllaGeometria(const Progetto& p, StatoMotoreTR& s, const UnitaVisualizzazione& u,
                        int16_t t, Flag& errore);

}  // namespace vardo
