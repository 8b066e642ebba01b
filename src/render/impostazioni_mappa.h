#pragma once
// The rules of the colour-map and isoline settings window that need no window: the colour-cell
// text, the gradient of colours, the FS range of the analysed nodes, the fill-ins of empty
// settings, the intervals a gradient makes, the reading of the interval rows and the Delete rule
// of the interval grid. No Qt here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "model/superficie_disegno.h"

namespace vardo {

// The interval rows the window keeps: at least the largest count a generated gradient may have.
inline constexpr int kMassimoIntervalliGradiente = 30;
inline constexpr int kIntervalliGradientePredefiniti = 20;
inline constexpr Colore kColoreGradiente1Predefinito = 0x80FF80;  // RGB(128, 255, 128)
inline constexpr Colore kColoreGradiente2Predefinito = 0x80FF;    // RGB(255, 128, 0)

// A colour as its grid cell shows it: two blanks, "&H", eight hexadecimal digits, "&"
// (255 is "  &H000000FF&").
std::string FormatColor(int32_t colore);

// Entries 0..n from the first colour to the last, channel by channel in n equal steps rounded
// half to even and kept within 0..255. Entry 0 is the first colour, entry n the last. None when
// n is below 1.
std::vector<Colore> CreateGradateColors(int n, Colore primo, Colore ultimo);

// The smallest and largest FS over the valid nodes of both centre meshes; 300 and -300 when no
// node has been analysed.
void ValoriLimiteFS(const Progetto& p, float& fsMin, float& fsMax);

// The contour range a window opens with: a bound not above 0 takes fsMax (the upper) or fsMin
// (the lower); then, when the lower is still not above 0 and the upper is 20, both are replaced.
void CompletaIntervalloIsolinee(RecordImpostazioniMappa& m, float fsMin, float fsMax);

// The two intervals an empty list opens with (1-based, element 0 empty): 0 to 1.3 in red and
// 1.3 to 6 in green.
std::vector<RecordIntervalloColore> IntervalliPredefiniti();

// The count of intervals to generate from the text of its field: rounded half to even, 20 when
// not above 0, at most 30.
int NumeroIntervalliDaTesto(const std::string& testo);

// n intervals of equal width from fsMin to fsMax (1-based, element 0 empty) in the colours
// 1..n of the gradient from primo to ultimo. Both colours 0 or equal become the two defaults
// first; primo and ultimo are given back as used.
std::vector<RecordIntervalloColore> IntervalliGradiente(int n, float fsMin, float fsMax,
                                                        Colore& primo, Colore& ultimo);

// One row of the interval grid: lower FS, upper FS, colour cell.
using RigaIntervallo = std::array<std::string, 3>;

// The intervals the rows hold (rows from 1, row 0 the heading): rows are taken while both the
// upper FS and the colour are filled in; numbers read as the fields read them (not a number: 0),
// the colour by ValoreCellaColore. rigaNera is the first taken row whose colour reads 0 (0 when
// none): such a list is not to be stored.
struct LetturaIntervalli {
  std::vector<RecordIntervalloColore> Intervalli = VettoreBase<RecordIntervalloColore>();
  int RigaNera = 0;
};
LetturaIntervalli LeggiIntervalli(const std::vector<RigaIntervallo>& righe);

// Removes the selected rows prima..prima + conteggio - 1 of the grid (rows from 1, row 0 the
// heading): with n the last row before the first row whose upper FS is empty (the last row when
// there is none), every row r from prima to n takes the content of row r + conteggio (empty past
// the last row). No other row changes.
void EliminaRigheIntervalli(std::vector<RigaIntervallo>& righe, int prima, int conteggio);

}  // namespace vardo
