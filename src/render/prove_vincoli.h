#pragma once
// The in-situ test columns on the section (a bar per reading, scaled to the largest reading of
// all tests, beside the test's stratigraphy strip) and the markers of the circular search's
// constraint, which the editor's canvas draws after the pass in world units.
#include <cstdint>

#include "model/progetto.h"
#include "model/superficie_disegno.h"
#include "render/disegna_sezione.h"

namespace vardo {

// All tests, each scaled to the largest reading of all of them (never below -100).
void DisegnaProve(ContestoDisegno& c);

// One test column. The width and text-size options not above 0 become 0.6 and 6 and stay so.
// The column's box is written into the record only by a pass whose label flag is -1 (the
// canvas and the export drawn on it), so a preview or a print never leaves page units there.
void DisegnaBarreProva(ContestoDisegno& c, int indice, int32_t letturaMassima, Colore colore);

inline constexpr float kLarghezzaGraficoProvePredefinita = 0.6f;
inline constexpr float kDimensioneTestoProvePredefinita = 6.0f;
inline constexpr Colore kColoreBordoBarre = RGB(224, 224, 224);
inline constexpr Colore kColoreOrizzontaliProfilo = RGB(128, 128, 128);

// The markers of the search constraint of a circular search, d their size (world units).
void DisegnaVincoliRicerca(SuperficieDisegno& s, const Progetto& p, double d);

}  // namespace vardo
