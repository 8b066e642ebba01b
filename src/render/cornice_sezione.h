#pragma once
// The layers that frame the section rather than model it: the raster images under everything,
// the elevation scale beside the section and the band of elevation marks with elevations,
// partial and progressive distances under it. The band is echoed to the DXF writer; the
// rasters and the scale never are.
#include <cstdint>
#include <vector>

#include "render/disegna_sezione.h"

namespace vardo {

// Every raster image from its top-left corner downward. A picture that cannot be had (missing
// file, no picture) is left out and the later ones are drawn. An image of width and height
// exactly 0 takes the picture's natural size, measured on the surface and kept in world units
// in the record. With modificaRaster non-zero a selected image shows its dotted frame and four
// filled handles 0.8 / scale wide.
void DisegnaImmaginiRaster(ContestoDisegno& c, int16_t modificaRaster);

// The elevation scale: a column of bands 4 units high, one unit outside xRiferimento (lato 1
// left of it, 0 right of it), from the rounded yBasso to the rounded yAlto, labelled at every
// band edge.
void DisegnaScalaQuote(ContestoDisegno& c, float xRiferimento, float yBasso, float yAlto,
                       int16_t lato);

struct PuntoMarcato {
  double x = 0.0;
  double y = 0.0;
};

// The exchange sort of the marked points by x (ascending), elements 1..n.
void OrdinaPuntiPerX(std::vector<PuntoMarcato>& punti);

// The marked vertices of the section lines 0..n, then of the working water table (element 0
// unused).
std::vector<PuntoMarcato> PuntiMarcati(const Progetto& p);

// The band under the section with its three rows and, per marked vertex far enough from the
// one before, a dash-dot line down to the band and its elevation, partial and progressive
// distance written upward. Nothing without a marked vertex.
void DisegnaDistanzeProgressive(ContestoDisegno& c);

// Texts of the band's row captions.
inline constexpr int32_t kTestoRigaQuota = 711;
inline constexpr int32_t kTestoRigaParziale = 953;
inline constexpr int32_t kTestoRigaProgressiva = 954;

}  // namespace vardo
