#pragma once
// Two labelling layers: the grid of trial centres of the circular search (lines with its four
// corner coordinates, or dots), and the tread and riser dimensions of the benched profile.
#include <cstdint>
#include <string>

#include "model/progetto.h"
#include "model/superficie_disegno.h"
#include "render/disegna_sezione.h"
#include "render/eco_dxf.h"

namespace vardo {

// A number by the picture "###.0": one decimal and no leading zero below 1 (0.5 -> ".5",
// -5.06 -> "-5.1"), the decimal point written as `separatore`.
std::string FormatoUnDecimale(double valore, char separatore = '.');

inline constexpr Colore kColorePuntiMaglia = RGB(192, 192, 192);

// What the centre mesh reads besides the project.
struct OpzioniMaglia {
  int16_t MostraMagliaQuotata = 0;       // 1 = lines and corner labels, otherwise dots
  float AltezzaTestoDXFCorrente = 0.0f;  // for the DXF insertion point of a label
  char SeparatoreDecimale = '.';         // of the labels on the surface; the echo has a point
};

// The centre grid of corners (x1, y1) upper left and (x2, y2) lower right, world units, with
// MagliaNumX x MagliaNumY intervals. Nothing at all without intervals. Only for circular
// surfaces whose search type uses the grid (not 3, 4 or 8) and a grid of some width: lines in
// the colour (echoed) or grey dots of width 2 (not echoed), and with text style 4 the four
// corner labels "(x,y)" at 0.75 of its size, unless senzaEtichette is non-zero or the grid's
// top right lies at or below 0 in x or y. Always ends with the editor's text font.
void DisegnaMagliaCentri(SuperficieDisegno& s, const Progetto& p, float x1, float y1, float x2,
                         float y2, const EcoDxf& eco, int32_t colore, int16_t senzaEtichette,
                         const Trasformazione& t, const OpzioniMaglia& o);
// The draw-all step, with the display flag of the preference file.
void DisegnaMagliaCentriSezione(ContestoDisegno& c, float x1, float y1, float x2, float y2,
                                int32_t colore, int16_t senzaEtichette);

// The length of each tread and the height of each riser of ProfiloGradonato whose mid x lies
// strictly inside the benching range, at 0.8 of the surface's font size, in its font and fore
// colour, the decimals after `separatore`; never echoed. Nothing when mostra is 0 or the
// benched profile is empty.
void DisegnaSpessoriStrati(SuperficieDisegno& s, const Progetto& p, const Trasformazione& t,
                           int16_t mostra, char separatore = '.');

}  // namespace vardo
