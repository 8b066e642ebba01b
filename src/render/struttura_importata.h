#pragma once
// The structure a sibling program designed, drawn filled over the section: its outline (and
// the second outline of a QLN file), the further polygon of an HZT file and the quadrilateral
// of an RPX file. Only the outline is echoed to DXF.
#include <vector>

#include "model/superficie_disegno.h"
#include "render/disegna_sezione.h"

namespace vardo {

// Fills the polygon of vertices 1..n (n = upper bound of xs; element 0 is not part of it),
// given in the surface's user units, with a solid brush of the colour; the border is the
// surface's current pen. An array whose upper bound is 0 draws nothing.
void RiempiPoligono(SuperficieDisegno& s, const std::vector<double>& xs,
                    const std::vector<double>& ys, Colore colore);

// One outline (world units) with the draw-all transform of c: the fill in
// ColoreOperaImportata (made yellow when still 0), the guide lines when asked, the outline as
// n - 1 DXF lines on layer "0" while exporting, then the polygon and the quadrilateral.
// Reads the project and writes nothing of it but the default fill colour.
void DisegnaStrutturaImportata(ContestoDisegno& c, const std::vector<float>& xs,
                               const std::vector<float>& ys);

}  // namespace vardo
