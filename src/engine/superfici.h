#pragma once
// The results of an analysis: the list of analysed surfaces (ElencoSuperfici, display units),
// the critical surface, the display filter of the list and the colour class of a safety factor.
// Surfaces are numbered from 1 in the order stored; element 0 holds no surface.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/metodi.h"
#include "engine/modello_analisi.h"
#include "engine/stato_lavoro.h"
#include "model/progetto.h"

namespace vardo {

// Largest number of surfaces the list holds: their numbers are 16-bit in the project file.
inline constexpr long kMassimoSuperfici = 32767;

// Mode of MemorizzaSuperficie that fills the working record; any other mode copies it.
inline constexpr int kMemorizzaRiempi = -1;
inline constexpr int kMemorizzaCopia = 0;

// What the store reads besides the working record and the project.
struct OrigineSuperficie {
  const StatoLavoro& s;
  const UsciteConci& u;
  FattoriUnita f;
  bool Circolare = true;  // circle centre, radius, entry, exit and the circle copy of the sides
};

// modo kMemorizzaRiempi: fills `inAnalisi` (SuperficieInAnalisi) from the per-slice arrays and
// the methods' results, converted to display units; number = indice.
// Any other modo: copies it into the list, appended when aggiungi is kVero (the new index comes
// back in indice) or over element indice; its number becomes its index, its label etichetta.
// Nothing happens when FsCorrente is -1; a copy over an index beyond the list, or an append to
// a full list, stores nothing (indice 0 after an append). Returns true when something was done.
bool MemorizzaSuperficie(int modo, int16_t& indice, Flag aggiungi, const std::string& etichetta,
                         const OrigineSuperficie& o, RecordSuperficie& inAnalisi, Progetto& p);

// Copies into a, ua what the fill of the working record reads of the surface in s, u: the
// search keeps the best circle of a centre this way, not the whole working state.
void CopiaPerSuperficie(const StatoLavoro& s, const UsciteConci& u, StatoLavoro& a, UsciteConci& ua);

// A safety factor a surface can be critical with: finite, above 0 and not the methods'
// no-result value.
bool FsValido(float fs);

// Sets SuperficieCritica (and SuperficieCorrente) to the first surface with the smallest valid
// FS, rebuilds the six automatic FS ranges when they are automatic and gives each surface the
// colour of its range. 0 when no surface has a valid FS.
void IndiceSuperficieCritica(Progetto& p);

// Display filter: sets every shown flag by mode (1 all, 3 the n lowest, 4 FS range k, 5 the
// critical one, 6 those labelled etichetta, 7 the last one labelled etichetta, other none).
void SuperficiVisibili(Progetto& p, int modo, int n, int k, const std::string& etichetta);

// Exchange sort of the free-form search results 1..k by FS; equal FS are never swapped.
void OrdinaSuperfici(std::vector<RecordRisultatoRicerca>& lista);

// Colour-map class of a value: the first i + 1 (i = 0..m-1) with limiti[i] <= valore <=
// limiti[i + 1]; 0 when none. limiti[i] is entry (0, i) of the colour-map classes.
int IndiceClasseMappa(float valore, std::span<const float> limiti);

}  // namespace vardo
