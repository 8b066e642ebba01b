#pragma once
// Water on the section: the water tables with their labels and water-table symbol, the
// piezometric lines, and the outline of the free water standing over the toe of a slope that
// is partly under water.
#include <cstdint>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "model/superficie_disegno.h"
#include "render/disegna_sezione.h"
#include "render/eco_dxf.h"

namespace vardo {

inline constexpr Colore kColoreFalda = RGB(173, 216, 230);
inline constexpr Colore kColoreFaldaAttiva = RGB(0, 127, 255);
inline constexpr Colore kColoreLineaPiezometrica = RGB(0, 0, 255);
inline constexpr int32_t kColoreDxfFalda = 5;
inline constexpr int32_t kColoreDxfPiezometrica = 34;

// Captions of the piezometric-line label, from the language table.
inline constexpr int32_t kTestoLineePiezometriche = 893;
inline constexpr int32_t kTestoStratoPiezometrica = 1035;

// One water table (falda -1) or piezometric line (falda 0) over every vertex 1.. the array
// holds, each point divided by the scale (no offsets), in the colour; echoed as LINEs of DXF
// colour 5 (water table) or 34. Above 2 vertices a non-empty label stands at the last vertex
// (echoed as a TEXT), and a water table gets its symbol under the second vertex (not echoed).
void DisegnaPolilineaEtichettata(const std::string& etichetta, SuperficieDisegno& s,
                                 const std::vector<RecordVertice>& vertici, Colore colore,
                                 int16_t falda, float scala, const EcoDxf& eco);

// "W.T. i", with " (A)" for the active one.
std::string EtichettaFalda(int i, int16_t faldaAttiva);

// Every water table, the active one in its own colour, each labelled at its last vertex on the
// surface only. A FaldaAttiva that names no table leaves every table inactive.
void DisegnaFalde(ContestoDisegno& c);

// Every piezometric line, labelled with its number and stratum, in the surface's line style.
void DisegnaLineePiezometriche(ContestoDisegno& c);

// The water standing over the ground at the start of the section (world units): the water
// table from its first vertex to its first crossing with the profile (the lowest water-table
// segment first, then the lowest profile segment, ends included), then the profile back to
// its first vertex. X and Y get element 0 (unused, 0) and the vertices from 1; both segment
// indexes are 0 when there is no crossing, and the crossing point keeps its value until one is
// found. The polygon stays empty without a crossing or when the water table's first vertex is
// not above the first vertex of the crossed profile segment.
void CalcolaPendioSommerso(const RecordFalda& falda, const RecordLineaSezione& profilo,
                           std::vector<double>& X, std::vector<double>& Y, int16_t& segmentoProfilo,
                           int16_t& segmentoFalda, float& xIntersezione, float& yIntersezione);

// The polygon of CalcolaPendioSommerso for the active water table over the ground profile;
// empty when no table is active (or FaldaAttiva names none) or there is no profile.
std::vector<PuntoUtente> PoligonoFaldaSommersa(const Progetto& p);

}  // namespace vardo
