#pragma once
// The results layer of the draw-all pass: the analysed circles chosen by the display mode, the
// critical or current one with its radii, slices, slice numbers and summary label, the user's
// free-form surfaces, the free-form search results and the list of FS, and by the results view
// the isolines, the node values or the colour map with its legend.
#include <cstdint>
#include <string>

#include "render/disegna_sezione.h"
#include "render/isolinee_progetto.h"

namespace vardo {

// The display preferences the layer reads besides the project.
struct ImpostazioniRisultati {
  float SpessoreLineeSuperfici = 1.0f;  // pixels; not above 0 becomes 1 at the next pass
  int16_t MostraValoriFsMaglia = 0;     // 1 = place the summary label
  int16_t MostraNumeriConci = 0;        // non-zero = slice numbers
};
// Those of the running program.
ImpostazioniRisultati& impostazioniRisultati();

// The layer, with the program's preferences and colour-map classes: the draw-all pass's entry.
void DisegnaRisultati(ContestoDisegno& c);
void DisegnaRisultati(ContestoDisegno& c, ImpostazioniRisultati& r, const ClassiMappa& classi);

// Stored circular surface indice (1-based in ElencoSuperfici): radii when tutte is 0 and raggi
// is not, the arc counter-clockwise from the entry angle to the exit angle at the pen width,
// and the inner slice sides of its own slice table when tutte is 0 and conci is not. Nothing
// without results or for an index outside the list.
void DisegnaArcoScivolamento(ContestoDisegno& c, int16_t indice, float spessore, int16_t tutte,
                             int16_t raggi, int16_t conci, Colore colore);

// The number of every slice of surface indice at the slice's mid point, when numeri is not 0.
void DisegnaNumeriConci(ContestoDisegno& c, int16_t indice, int16_t numeri);

// Every slice side of surface indice, the last included, in the fore colour.
void DisegnaConci(ContestoDisegno& c, int16_t indice);

// "  xc=... yc=... Rc=... Fs=..." of a surface, the decimals after separatore.
std::string EtichettaSuperficie(const RecordSuperficie& s, char separatore);

// The DXF colour index of the colour of an FS class; 0 for any other colour.
int32_t ColoreDxfSuperficie(Colore colore);

// The FS that marks a surface with no valid result.
inline constexpr float kFsSenzaRisultato = 20.0f;
inline constexpr Colore kColoreRicercaMigliore = RGB(255, 0, 0);
inline constexpr Colore kColoreRicercaMostrata = RGB(0, 0, 255);

}  // namespace vardo
