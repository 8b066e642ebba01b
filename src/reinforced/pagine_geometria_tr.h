#pragma once
// The rules of the design window's geometry, soils, water, surcharges and safety-factor pages
// and of the two profile generators, over the pages' texts and the typology. The window only
// moves texts, check states and colours between its controls and these structures.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "reinforced/pagine_tr.h"

namespace vardo {

// A list grid's length: the rows from 1 down to the one before the first whose "Nr." cell
// (column 1) reads 0 or holds no number; every data row when all are numbered.
int RigheNumerateTR(const TestiGriglia& g);

// A whole-degree box read into a 16-bit field: the value rounded, halves to even. A value the
// field cannot hold is refused with a message and the field keeps its value (false).
bool LeggiGradoInteroTR(const std::string& testo, int16_t& campo);

// Moves every coordinate of the typology by (dx, dy): profile, water points, layers and the
// surcharges' start and end points, so that they stay on the wall.
void TraslaTipologiaTR(ReinforcedEarthTypology& t, float dx, float dy);

// ---- geometry page ----

// The check-box column of Fg2, by row: no box, an empty box, a ticked one.
enum class CasellaTR : int8_t { Assente, Vuota, Spuntata };

struct PaginaGeometriaTR {
  TestiGriglia Griglia;            // Fg2's texts, row 0 the header
  std::vector<CasellaTR> Caselle;  // column 4, by row
  std::string Inclinazione, FondazioneB, FondazioneSporgenza, FondazioneD, FondazioneLunghezza;
  std::string GenAngolo, GenAngoloScavo, GenLarghezza, GenAltezza;
};

struct PaginaBlocchiTR {
  std::string Base, Altezza, Peso, AttritoParete, AttritoFondazione, Resistenza;
};

// Save_Geometry: the vertices, the foundation and the generator values into the typology. A
// profile not starting at (0,0) asks 30984; Yes moves the whole typology. A last vertex higher
// than the first gets the closing vertex at the first one's level. True when the vertices were
// moved or closed, so that the grid is shown again.
bool SalvaGeometriaTR(const PaginaGeometriaTR& pagina, ReinforcedEarthTypology& t);

// Load_Geometry: empties the grid (its size stays) and shows the vertices, the foundation and
// the generator values, writing the generator defaults into the typology first; the excavation
// angle default comes from the slope model's layer 1 and is not applied without one.
void CaricaGeometriaTR(ReinforcedEarthTypology& t, const std::vector<RecordStrato>& strati,
                       char separatore, PaginaGeometriaTR& pagina);

void SalvaBlocchiTR(const PaginaBlocchiTR& pagina, ReinforcedEarthTypology& t);
PaginaBlocchiTR CaricaBlocchiTR(const ReinforcedEarthTypology& t, char separatore);

// ---- generators ----

struct DatiGeneratoreTR {
  std::string Angolo, AngoloScavo, Larghezza, Altezza, Inclinazione;
};

struct ProfiloGeneratoTR {
  std::vector<float> X, Y;         // vertex i + 1 at index i
  std::vector<CasellaTR> Caselle;  // by vertex
};

// The four vertices of a constant-gradient wall; the slope inclination plays no part.
ProfiloGeneratoTR PendenzaCostanteTR(const DatiGeneratoreTR& d);

// The stepped wall of facing blocks of base b and height hb (taken as 1 when not above 0).
// Nothing when it would need more than 98 whole blocks or a value is not finite.
std::optional<ProfiloGeneratoTR> GradoniTR(const DatiGeneratoreTR& d, float b, float hb);

// GenerazioneAutomaticaGradoni: a block base or height of 0 becomes "1" in its box, the block
// boxes are stored and shown again, and the profile is computed. A wall the grid cannot hold
// is told (nothing changes) and gives nothing.
std::optional<ProfiloGeneratoTR> GenerazioneGradoniTR(const DatiGeneratoreTR& d,
                                                      PaginaBlocchiTR& blocchi,
                                                      ReinforcedEarthTypology& t, char separatore);

// Clears rows 1.. of the grid (every row an empty box) and writes the profile: the vertex
// numbers, x and y rounded to 2 decimals, the vertex rows' boxes.
void ScriviProfiloTR(const ProfiloGeneratoTR& profilo, char separatore, PaginaGeometriaTR& pagina);

// ---- soils page ----

struct MaterialeTR {
  std::string Nome, Peso, PesoSaturo, Attrito, Coesione;
  std::string Extra;  // box 4: soil-reinforcement angle (fill), soil-wall angle (backfill)
  int32_t Colore = 0;
};

struct PaginaTerreniTR {
  std::array<MaterialeTR, 3> Materiali;  // reinforced fill, backfill, foundation soil
  std::string Fb;
};

void SalvaTerreniTR(const PaginaTerreniTR& pagina, ReinforcedEarthTypology& t);
PaginaTerreniTR CaricaTerreniTR(ReinforcedEarthTypology& t, char separatore);

// The "fb" link: tan δ / tan φ rounded to 2 decimals into the fb box; false when φ is not
// above 0 or a tangent cannot be taken.
bool LinkFbTR(PaginaTerreniTR& pagina, char separatore);
// Leaving box `indice` of the reinforced fill: φ (2) fills an empty δ and fb, δ (4) fills an
// fb of 0. True when a box changed.
bool UscitaMaterialeRinforzoTR(int indice, PaginaTerreniTR& pagina, char separatore);

// ---- water and surcharges ----

void SalvaFaldaTR(const TestiGriglia& g, ReinforcedEarthTypology& t);
void CaricaFaldaTR(const ReinforcedEarthTypology& t, char separatore, TestiGriglia& g);

// Save_Surcharge: the grid into the list; an empty description is written as "Distr_" + row
// into the grid too. The colours are the column-8 cells' by row. The end point and the angle
// follow the ground segment under the start x, or level ground when none holds it.
void SalvaSovraccarichiTR(TestiGriglia& g, const std::vector<int32_t>& colori,
                          ReinforcedEarthTypology& t);
void CaricaSovraccarichiTR(const ReinforcedEarthTypology& t, char separatore, TestiGriglia& g,
                           std::vector<int32_t>& colori);
// The surcharges' names handed to the combinations, when there are any.
void ApplicaSovraccarichiTR(ReinforcedEarthTypology& t);

// ---- safety factors ----

// Sliding, overturning, bearing capacity, compound, then the four internal ones.
using PaginaFattoriTR = std::array<std::string, 8>;
PaginaFattoriTR CaricaFattoriSicurezzaTR(ReinforcedEarthTypology& t, char separatore);
void SalvaFattoriSicurezzaTR(const PaginaFattoriTR& pagina, ReinforcedEarthTypology& t);

}  // namespace vardo
