#pragma once
// The model side of the line inputs of the section editor: the coordinates page's cell edits
// on the edit buffers, the write-back of the ground profile and of a stratum boundary line,
// and the translation of the whole section. No window: the editor calls these and redraws.
// Display length units, world frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/progetto.h"

namespace vardo {

// ---- coordinates page ---------------------------------------------------------------------

// A cell of the coordinates grid edited (row r from 1, column c: 1 number, 2 x, 3 y).
// `numeroRiga(i)` is the text of the number cell of row i, for i in 1..righe - 1; `tipo` the
// kind of rows shown ("Vertice" for a line). An edit of the number column resizes the line to
// the rows before the first number that reads 0 and asks for no redraw; any other edit
// applies x and y to vertex r when the line has it. Returns whether the canvas is redrawn.
bool ModificaCellaCoordinate(Progetto& p, int r, int c,
                             const std::function<std::string(int riga)>& numeroRiga, int righe,
                             const std::string& testoX, const std::string& testoY,
                             const std::string& tipo);

// ---- ground profile -----------------------------------------------------------------------

// The buffers become ProfiloTerreno (flags cleared) and section line 0 (its records kept by
// position); the buffers are emptied. A profile of 0 or 1 vertex is stored as it is.
void ScriviProfiloDaBuffer(Progetto& p);

// ---- stratum boundary lines ---------------------------------------------------------------

// The end of an input of boundary line k. An insert input is completed against the line above
// first (messages 807 without a ground profile, the buffers emptied; 808 for a single vertex,
// kept; 828 for k = 0; 829 for a line past the end of the one above) and is not stored when
// fewer than two vertices are left; an input ended with no vertex empties the line. A delete
// input is stored as it is. Returns whether line k was written.
bool FineLineaStrato(Progetto& p, int16_t k, bool inserimento);

// ---- water tables and origin surfaces ------------------------------------------------------

// The largest counts a project file holds: water tables and piezometers, and the lines and
// surfaces whose counts are 16-bit.
inline constexpr long kMassimoFaldePiezometri = 100;
inline constexpr long kMassimoLinee = 32767;

// Tells that a typed count lies outside 0..massimo (text 94600); the caller changes nothing.
void RifiutaConteggio(long massimo);

// A count typed into an input box: the value rounded half to even, or nothing when it is out
// of the range a long holds (an answer no list could take).
std::optional<long> ConteggioImmesso(double valore);

// The active water table takes the profile line's vertices 0.01 lower (selection flags 0).
// False, and nothing changed, without a profile vertex or an active table.
bool FaldaAlPianoCampagna(Progetto& p);

// Tables 2..m become table 1 lowered by (k - 1)·d, the list ends with exactly m tables and
// table 1 is active. False, and nothing changed, with no table, m <= 1 or d <= 0.
bool FaldeAbbassate(Progetto& p, long m, float d);

// m copies of origin surface o turned about its vertex v, the k-th by -k·s degrees, appended
// after the existing surfaces, each fitted to the profile and given entry k - 1 of the
// colour scale. Returns the number of copies made (0 when o or v names nothing).
long CopieRuotateSuperficie(Progetto& p, long o, long m, int16_t s, long v);

// ---- translation of the section -----------------------------------------------------------

// The number a text begins with, with a decimal point only: "1,5" gives 1, "abc" 0.
double NumeroConPunto(const std::string& testo);

// Moves every positioned datum of the project (PercorriDatiPosizionati) by (dx, dy), raster
// images included; the benching range moves along x only.
void TraslaSezione(Progetto& p, float dx, float dy);

}  // namespace vardo
