#pragma once
// The results of an analysis: the list of analysed surfaces (ElencoSuperfici, display units),
// the critical surface, the display filter of the list and the colour class of a safety factor.
// Surfaces are numbered from 1 in the order stored; element 0 holds no surface.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <queue>

#include "engine/metodi.h"
#include "engine/modello_analisi.h"
#include "engine/stato_lavoro.h"
#include "model/progetto.h"

namespace vardo {

// Largest number of surfaces the list holds: their numbers are 16-bit in the project file.
inline constexpr long kMassimoSuperfici = 32767;

// The surfaces one search offers to ElencoSuperfici, kept within its 16-bit numbering. Until the
// list is full each surface is appended in the order offered. Once it is full, a new surface
// replaces the least useful stored one, the last in the order that picks the critical surface
// (no valid factor last of all, then the largest factor, then the later offered), when it comes
// before that one in that order; otherwise it is dropped. So the critical surface and the lowest
// factors are always kept, whatever the number of centres. Concludi puts the kept surfaces back
// in the order offered, numbers them and gives every grid node the index of its surface (0 when
// that surface was dropped; the node keeps its centre and factor). The list may already hold
// surfaces of an earlier search of the same run: they take part as if offered first.
class RaccoltaSuperfici {
 public:
  explicit RaccoltaSuperfici(Progetto& p, long limite = kMassimoSuperfici);
  RaccoltaSuperfici(const RaccoltaSuperfici&) = delete;
  RaccoltaSuperfici& operator=(const RaccoltaSuperfici&) = delete;

  // Offers a copy of the surface with its label; nodo, when given, is the grid node that names
  // it. Returns the place the surface took, valid until Concludi; 0 when it was dropped.
  long Offri(const RecordSuperficie& s, const std::string& etichetta, RecordNodoMaglia* nodo);
  // The same, taking the surface's storage when it is kept: the search's merge thread then
  // copies no slice table.
  long Offri(RecordSuperficie&& s, const std::string& etichetta, RecordNodoMaglia* nodo);
  // Makes room for as many more offers, up to the list's limit, so that the list is not moved
  // as it grows.
  void Riserva(std::size_t offerte);
  // Orders, numbers and links the kept surfaces. Offering after it starts a new batch.
  void Concludi();

  // The factor of the surface at every place of the list, 0 included: what IndiceSuperficieCritica
  // reads, kept where the merge has it at hand, valid after Concludi until the list changes.
  const std::vector<float>& Fattori() const { return fs_; }

  long Offerte() const { return offerte_; }    // surfaces offered since construction
  long Scartate() const { return scartate_; }  // of those and of the ones already held, dropped

 private:
  struct Chiave {
    int valida;  // 0 valid factor, 1 none
    float fs;
    long ordine;
    friend bool operator<(const Chiave& a, const Chiave& b) {
      if (a.valida != b.valida) return a.valida < b.valida;
      if (a.fs != b.fs) return a.fs < b.fs;
      return a.ordine < b.ordine;
    }
  };
  static Chiave ChiaveDi(float fs, long ordine);
  void PreparaSostituzioni();
  template <class Record>
  long Metti(Record&& s, const std::string& etichetta, RecordNodoMaglia* nodo);

  Progetto& p_;
  long limite_;
  long prossimo_ = 0;  // order of the next surface offered
  long offerte_ = 0, scartate_ = 0;
  bool sostituite_ = false;
  // Per place of the list: the order in which its surface was offered and its grid node.
  std::vector<long> ordine_;
  std::vector<RecordNodoMaglia*> nodi_;
  std::vector<float> fs_;
  // The least useful stored surface on top, once the list is full.
  std::priority_queue<std::pair<Chiave, long>> peggiori_;
};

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

// The fill of MemorizzaSuperficie alone, which reads nothing of the project: what a search
// thread does with the best circle of its centre.
void RiempiSuperficie(const OrigineSuperficie& o, int16_t numero, RecordSuperficie& r);

// Copies into a, ua what the fill of the working record reads of the surface in s, u: the
// search keeps the best circle of a centre this way, not the whole working state. With
// snello the circle took the lean way, whose completion rewrites the base angles, the
// overpressures and every output array but the interslice λ: those are only sized; and the
// slice arrays that every lean circle writes anew are swapped with a's, not copied, once a's
// are of the same size, so that s then holds an earlier circle's in them.
void CopiaPerSuperficie(StatoLavoro& s, const UsciteConci& u, StatoLavoro& a, UsciteConci& ua,
                        bool snello = false);

// A safety factor a surface can be critical with: finite, above 0 and not the methods'
// no-result value.
bool FsValido(float fs);

// Sets SuperficieCritica (and SuperficieCorrente) to the first surface with the smallest valid
// FS, rebuilds the six automatic FS ranges when they are automatic and gives each surface the
// colour of its range. 0 when no surface has a valid FS. fattori, when given, holds the FS of
// every surface of the list by place, as RaccoltaSuperfici::Fattori does: read from it, the list
// is walked once, for the colours.
void IndiceSuperficieCritica(Progetto& p, const std::vector<float>* fattori = nullptr);

// Modes of the display filter SuperficiVisibili.
enum FiltroSuperfici : int {
  kFiltroTutte = 1,
  kFiltroPiuBasse = 3,    // the n lowest factors
  kFiltroIntervallo = 4,  // the factors in colour class k
  kFiltroCritica = 5,
  kFiltroEtichetta = 6,        // those labelled etichetta
  kFiltroUltimaEtichetta = 7,  // the last one labelled etichetta that has a factor
};

// Display filter: sets every shown flag by mode (FiltroSuperfici; any other mode shows none).
void SuperficiVisibili(Progetto& p, int modo, int n, int k, const std::string& etichetta);

// Sorts the free-form search results 1..k by FS, equal factors by their numbers (the order the
// trials were kept in), in n log n steps.
void OrdinaSuperfici(std::vector<RecordRisultatoRicerca>& lista);

// Colour-map class of a value: the first i + 1 (i = 0..m-1) with limiti[i] <= valore <=
// limiti[i + 1]; 0 when none. limiti[i] is entry (0, i) of the colour-map classes.
int IndiceClasseMappa(float valore, std::span<const float> limiti);

}  // namespace vardo
