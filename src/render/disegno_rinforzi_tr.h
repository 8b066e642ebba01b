#pragma once
// What the reinforced-earth wall drawing is made of: one reinforcement layer, the earth-pressure
// diagram at the layers, the contact-pressure diagram under the foundation, the cross of a
// failing layer, and the segment intersection the hatching uses. All draw on the caller's
// surface in its drawing coordinates; numbers carry the caller's decimal separator.
#include <cstdint>
#include <string>

#include "model/record_sottosistemi.h"
#include "model/superficie_disegno.h"

namespace vardo {

// Product kinds of a layer.
inline constexpr int16_t kRinforzoStrisce = 0;
inline constexpr int16_t kRinforzoBarre = 1;
inline constexpr int16_t kRinforzoGeosintetico = 2;

// One layer from its front point (x, y) on the facing, inclined angolo degrees (90 vertical):
// the straight part to x + L, and for a geosynthetic with a fold-back the wrap up the facing and
// the fold-back into the fill. etichette -1 adds the coloured highlights and the length labels;
// dxf not 0 echoes each segment through the open export. Le above L is drawn as L.
void DisegnaRinforzo(SuperficieDisegno& s, float angolo, float x, float y, float L, float Lf,
                     float Lrip, float Le, int16_t tipo, int16_t etichette, int16_t dxf,
                     Colore colore, const std::string& nome, char separatore);

// The horizontal earth pressure of each layer, drawn from an axis half a length unit behind the
// top of the block's back; the largest pressure spans eight letter widths.
void DisegnaDiagrammaPressioni(SuperficieDisegno& s, float x0, float y0,
                               const ReinforcedEarthTypology& t, float scala, Colore colore,
                               char separatore);

// The contact pressures of one combination ((1,2), (1,3) pressures, (2,2), (2,3) the ends' x)
// hanging below the base line at y = livello, the larger one 2 m long. A table without those
// cells draws nothing.
void DisegnaPressioniFondazione(SuperficieDisegno& s, double livello,
                                const ListaSingoli2D& pressioni, float scala, char separatore);

// The red cross centred on (x, y) that marks a layer below safety factor 1.
void DisegnaCroceRottura(SuperficieDisegno& s, float x, float y, float scala);

// Whether a safety factor falls short of 1 as the user reads it: rounded to the two decimals
// the results grid shows, so a factor stored as 0.99999994 and shown "1" passes. -100 (the
// layer carries no load) never falls short.
bool FattoreSottoUnoTR(float fattore);

// A result layer fails when both its factors were computed and either falls short of 1.
bool StratoCedeTR(const LayerTR& strato);

// Where two segments meet: codice 0 on neither, 1 on the first only, 2 on the second only, 3 on
// both (with a tolerance of 0.005), 4 the same line, 5 parallel lines (gradients within 0.1);
// 4 and 5 leave the point at (0, 0).
struct Intersezione {
  double x = 0.0;
  double y = 0.0;
  int16_t codice = 0;
};
Intersezione IntersezioneSegmenti(double x1, double y1, double x2, double y2, double x3, double y3,
                                  double x4, double y4);

}  // namespace vardo
