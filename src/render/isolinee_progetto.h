#pragma once
// The safety-factor data of the results views: the points taken from the two centre meshes, the
// isolines rebuilt from them through the contouring service and the classes of the colour map.
#include <cstdint>
#include <vector>

#include "model/progetto.h"
#include "model/record_sottosistemi.h"
#include "model/superficie_disegno.h"
#include "platform/triangolazione.h"

namespace vardo {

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
