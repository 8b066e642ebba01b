#pragma once
// What the per-slice chart window shows of one analysed surface, computed from its stored slice
// table (display units): the stress chart along the base, the interslice-force chart of the
// Zeng-Liang method, the slice panel, the read-out of a picked point and the stepping of the
// slice buttons. Every loop runs over the surface's own slices, so a slice count changed in the
// project after the analysis neither reads past the table nor leaves slices out.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/metodi.h"
#include "engine/superfici_qualsiasi.h"
#include "model/progetto.h"
#include "platform/griglia_grafico.h"

namespace vardo {

// The surface of a 1-based index, or nullptr when the list holds none there.
const RecordSuperficie* SuperficieGraficata(const Progetto& p, int16_t indice);
// Slices of a surface's table (element 0 holds none).
int NumeroConciSuperficie(const RecordSuperficie& s);

struct DatiGraficoConci {
  bool Disegna = false;  // false: the chart is left as it was (no surface charted)
  bool Mostra = false;   // false: the chart is hidden (all plotted values zero)
  float Fattore = 1.0f;  // every plotted value is divided by it
  GrigliaGrafico Griglia;
  std::string Titolo;
  std::vector<std::pair<int, std::string>> Legende;  // by the series' first column
  std::string Unita;                                 // the label the read-out appends
};

// The stress chart: σ', τ, τf and, with water in the project, u and Δu along the base.
DatiGraficoConci GraficoTensioni(const Progetto& p, int16_t superficie);
// The interslice normal force E(i) along the base.
DatiGraficoConci GraficoZengLiang(const Progetto& p, int16_t superficie);
// The chart the window draws for the project's method.
DatiGraficoConci GraficoConci(const Progetto& p, int16_t superficie);

// Boxes of the slice panel by their index; an empty optional leaves the box as it is.
inline constexpr int kCaselleConcio = 19;
struct PannelloConcio {
  std::string Etichetta;  // the slice caption with its number
  std::array<std::optional<std::string>, kCaselleConcio> Caselle;
};
// Nothing when n names no slice of the surface.
// Forces per display length of width; numbers with the decimal separator given.
std::optional<PannelloConcio> ValoriConcio(const RecordSuperficie& s, int n, int16_t metodo,
                                           char sep = '.');

// The read-out of a picked point of the chart: the caption and the slice whose mid-point is
// the last not beyond the point's abscissa (0 when none).
struct LetturaPunto {
  std::string Didascalia;
  int Concio = 0;
};
LetturaPunto LeggiPunto(const DatiGraficoConci& g, const RecordSuperficie* s, int colonna,
                        int riga);

// The slice buttons. `corrente` is the stepping position, changed as the buttons change it;
// the result is the slice to show.
int ConcioSuccessivo(int& corrente, int numeroConci);
int ConcioPrecedente(int& corrente, int numeroConci);
// The number typed in the slice box: its leading number, halves to even, 0 for no number;
// nothing for a number out of the range of slice numbers.
std::optional<int> ConcioDigitato(const std::string& testo);

// The surface list's item of surface i.
std::string VoceSuperficie(int i, float fs);

}  // namespace vardo
