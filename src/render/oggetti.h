#pragma once
// Drawing the free drawing objects (texts in a box, polylines, polygons, circles) on any
// drawing surface, with their DXF echo. The draw-all pass calls DisegnaOggetto for every object
// of the collection in order, after the in-situ tests and before the results.
//
// Coordinates are divided by the scale only (the pass's offsets are always 0 here). The DXF
// echo of lines and texts follows any non-zero DXF flag; a circle is echoed only with -1.
#include <cstdint>
#include <string>
#include <vector>

#include "model/cobj.h"
#include "model/superficie_disegno.h"
#include "render/disegna_sezione.h"
#include "render/eco_dxf.h"

namespace vardo {

// Draws the object. Sets AltezzaTestoDXFCorrente to AltezzaTestoDXF when that is above 0,
// else to 1, for every object; the echo of its text reads that height. A step that fails is
// skipped and the next one runs; a text gives the surface back its font and fore colour even
// then. After a LINE or POLY the surface's line width is 1 and its style solid; after a
// CIRCLE it keeps the object's width and style and the fill style is transparent.
void DisegnaOggetto(const cObj& oggetto, SuperficieDisegno& s, float scala, int16_t dxf,
                    ImpostazioniDisegno& imp);
// The draw-all pass's entry: DisegnaOggetto with the pass's scale and DXF flag.
void DisegnaOggettoSezione(ContestoDisegno& c, cObj& oggetto);

// The open polyline of points 1..n of xs and ys (element 0 unused, already divided by the
// scale) in the colour, each segment echoed as a LINE; with marche a vertex mark on every
// point.
void DisegnaPolilineaOggetto(SuperficieDisegno& s, const std::vector<double>& xs,
                             const std::vector<double>& ys, int n, Colore colore, bool marche,
                             const EcoDxf& eco);
// The polygon of points 1..n (point n + 1 repeats point 1): nothing below 3 points; the sides
// echoed as LINEs, the closing one only when the ends differ by more than 0.0001; with
// modoLinea 10 the fill (the pattern of the picture file when it exists, else fillColour),
// black one-pixel border, mixed with what lies beneath; the fill is not echoed.
void DisegnaPoligonoOggetto(SuperficieDisegno& s, const std::vector<double>& xs,
                            const std::vector<double>& ys, int n, Colore colore, bool marche,
                            const EcoDxf& eco, int32_t modoLinea, const std::string& bitmap,
                            Colore coloreRiempimento);
// The text inside the rectangle (user units), in the surface font and fore colour: broken at
// word boundaries to fit the width, aligned left and top, cut at the edges; line breaks in the
// text start new lines. formato is the word-break form 16, the only one the objects use.
void TestoInRettangolo(SuperficieDisegno& s, const std::string& testo, double sinistra, double alto,
                       double destra, double basso, int32_t formato);
// The box of a text in the fore colour and the current line style, then the style solid and,
// with maniglie, a vertex mark at each corner.
void DisegnaCorniceTesto(SuperficieDisegno& s, double sinistra, double alto, double destra,
                         double basso, bool maniglie);

// Half the side of a vertex mark: 3 pixels in the surface's user units along x.
double MezzoLatoMarca(const SuperficieDisegno& s);

inline constexpr int32_t kFormatoTestoACapo = 16;
inline constexpr int32_t kModoRiempito = 10;
inline constexpr int32_t kTestoVincoli = 605;

}  // namespace vardo
