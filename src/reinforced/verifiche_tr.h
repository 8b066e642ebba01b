#pragma once
// External checks of a reinforced-earth wall for one load combination: the column of facing
// blocks (overturning and sliding of every block with those above it, bearing capacity under
// the blocks) and the reinforced mass as one rigid block (thrust of the retained backfill,
// overturning, sliding, contact pressure and bearing capacity of the base), and the store of
// the mass results into the combination in display units.
// Internal units: m, t, t/m², t/m³; angles in degrees. -100 marks a ratio not computed.
#include <cstdint>

#include "model/progetto.h"
#include "model/unita.h"
#include "reinforced/stato_motore_tr.h"

namespace vardo {

// The one message of the mass check, as it stands.
inline constexpr const char* kCoesioneEccessiva = "Attention Cohesion excessive in BackFill Soil.";

// Height above the base of the resultant of a uniform pressure a over the height h plus a
// triangle growing from 0 at the top to b at the base; 0 when the resultant is 0.
float BraccioDiagrammaTrapezio(float a, float b, float h);

// Checks of the facing blocks of typology t for combination c, into that combination. The
// engine state holds the combination's design values and the geometry; the combination's copy
// of the layers holds its thrust results. The blocks are the flagged outline vertices taken
// from the highest down. A typology without block width, height or flagged vertices gets empty
// block lists. A base friction angle not above 0 is written into the typology as 38.
void VerificaCombinazione(Progetto& p, StatoMotoreTR& s, const UnitaVisualizzazione& u, int16_t t,
                          int16_t c);

// Wedge data and active coefficients (static and seismic) of the backfill behind the mass, in
// column 1 of the two tables, which the caller has sized.
void SpintaCuneo(StatoMotoreTR& s, float yTop, float yBase, ListaSingoli2D& cuneo,
                 ListaSingoli2D& coefficienti);

// Checks of the reinforced mass with the engine's outline; larghezzaFondazione in metres, the
// outline's base width when not above 0. Tells the user once when the cohesion of the backfill
// turns the horizontal resultant negative; the checks go on.
void VerificaMassaRinforzata(StatoMotoreTR& s, float larghezzaFondazione);

// Stores the mass results of s into combination c of typology t in the display units u. A
// typology or combination that does not exist stores nothing.
void SalvaRisultatiVerifiche(Progetto& p, const StatoMotoreTR& s, const UnitaVisualizzazione& u,
                             int16_t t, int16_t c);

}  // namespace vardo
