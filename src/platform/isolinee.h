#pragma once
// Contour lines over a triangulation and the safety-factor data of the results views: the
// points taken from the two centre meshes, the isolines rebuilt from them and the classes of
// the colour map. The tracer is ours and needs nothing of the triangulation library, so it sits
// beside the service rather than inside its adapter. No Qt here.
#include <cstdint>
#include <span>
#include <vector>

#include "model/progetto.h"
#include "model/record_sottosistemi.h"
#include "model/superficie_disegno.h"
#include "platform/triangolazione.h"

namespace vardo {

// The contour levels: the multiples of passo from zMin to zMax, both ends included when they
// fall on one. None when passo is not a positive finite number or zMax < zMin; at most
// kMassimoLivelli, from the lowest, so that a tiny step over a wide range stays bounded.
inline constexpr int kMassimoLivelli = 2000;
std::vector<float> LivelliIsolinee(float zMin, float zMax, float passo);

// The contour lines of the triangulation at one level, each with the level as its value and
// its points from 1 (entry 0 of Punti unused). A vertex lying on the level counts as above it,
// so every crossing is found once and the pieces of adjacent triangles join up. A line that
// closes on itself repeats its first point at the end. Lines that shrink to one point (a
// vertex touching the level from below) are left out.
std::vector<RecordIsolinea> TracciaLivello(const MagliaTriangoli& maglia, float livello);

// Smooths a line (points from 1): kSmussaturaBezier puts a quadratic Bezier arc round every
// inner vertex, between the midpoints of its two segments (the ends stay); kSmussaturaSpline
// passes a Catmull-Rom spline through every point. tensione (1..20) is the number of points
// added per segment. Any other smoothing, or a line of fewer than three points, is left as it
// is. A smoothed line no longer lies exactly on its level.
void SmussaIsolinea(RecordIsolinea& linea, int32_t smussatura, int16_t tensione);

// The colour-map classes ClassiMappaColori: entries 0..n, class k (1..n) covers FS from
// Limiti[k - 1] to Limiti[k] and is painted in Colori[k]; Colori[0] is not used.
struct ClassiMappa {
  std::vector<float> Limiti;
  std::vector<Colore> Colori;
  // Last class entry (0..n); -1 when empty.
  int32_t Ultima() const {
    return static_cast<int32_t>(Limiti.size() < Colori.size() ? Limiti.size() : Colori.size()) - 1;
  }
};

// The contour data the project file does not hold: the points handed to the contouring
// (PuntiCurve, entry 0 unused) and the colour-map classes. One set for the running program.
struct DatiCurve {
  std::vector<RecordPuntoCurva> PuntiCurve = std::vector<RecordPuntoCurva>(1);
  ClassiMappa ClassiMappaColori;
};
DatiCurve& datiCurve();


// Rebuilds PuntiCurve from the valid nodes of MagliaCentri and MagliaCentriSfalsata (rows
// outer, the plain node before the staggered one) and, when analisiEseguita is not 0, the
// triangles and lines of p.Isolinee from ImpostazioniMappa, whose step 0 becomes 0.1 and whose
// tension outside 1..20 becomes 10 (both stored back). With no valid node the outputs are left
// empty and nothing is triangulated.
void CalcolaIsolinee(int16_t analisiEseguita, Progetto& p, std::vector<RecordPuntoCurva>& punti,
                     ComponenteCurve& componente = componenteCurve());

// Fills the classes: with IntervalliColoriAutomatici non-zero, 15 limits from the smallest to
// the largest valid node FS of both meshes in 14 equal steps, in the colours 0..14 of the classic
// palette; otherwise one class per user interval of IntervalliColoriFs.
void ScalaColoriMappa(const Progetto& p, ClassiMappa& classi);

// Colour i (0..15) of the classic 16-colour palette; 0 outside.
Colore ColorePalette(int i);

}  // namespace vardo
