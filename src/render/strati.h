#pragma once
// The ground model on the section: the strata filled with their texture or colour, every
// section line, the benching dimensions, the water tables, the piezometric lines and the
// bedrock line. Step 3 of the draw-all pass, over the raster images and under the rest.
#include <cstdint>

#include "model/progetto.h"
#include "model/superficie_disegno.h"
#include "render/disegna_sezione.h"
#include "render/eco_dxf.h"

namespace vardo {

// A stratum without texture whose colour is 0 gets this one, written into its record.
inline constexpr Colore kColoreStratoPredefinito = RGB(0, 255, 0);
// The system scroll-bar colour, from the surface's fixed table of system colours.
inline constexpr Colore kColoreSubstrato = kColoreSistema;

// The display flags of the preference file that the layer reads.
struct OpzioniStrati {
  uint8_t MostraBedrock = 0;           // 1 = bedrock line
  int16_t MostraQuoteGradonatura = 0;  // non-zero = benching dimensions
};

// The whole layer. The surface ends with line style 0 (solid).
void DisegnaStratiFalde(ContestoDisegno& c, const OpzioniStrati& o);
// The draw-all step, with the flags of the preference file.
void DisegnaStratiFalde(ContestoDisegno& c);

// Stratum polygon i (1-based, parallel to StratiTerreno; colore is that stratum's colour
// field). Nothing for 2 vertices or fewer. With the label flag and a legend not placed beside
// the section, its label point moves to the polygon's centroid. A texture file that exists
// fills it (covering what lies beneath) whatever RetinaturaStrati says; otherwise, with
// RetinaturaStrati 1, its colour (0 becomes kColoreStratoPredefinito, also in the record)
// mixed with what lies beneath; otherwise it stays unfilled. Fills are never echoed.
void RiempiStrato(int16_t etichette, SuperficieDisegno& s, Progetto& p, int i, int32_t& colore,
                  const Trasformazione& t);

// Every section line from the ground profile on, in the fore colour; echoed as LINEs of
// colour 0.
void DisegnaLineeSezione(SuperficieDisegno& s, const Progetto& p, const EcoDxf& eco,
                         const Trasformazione& t);

// The dashed bedrock line ProfonditaBedrock below the lowest ground-profile vertex, from the
// profile's first x to its last; echoed as a LINE of colour 0. Nothing without a profile.
void DisegnaSubstrato(SuperficieDisegno& s, const Progetto& p, const EcoDxf& eco,
                      const Trasformazione& t);

}  // namespace vardo
