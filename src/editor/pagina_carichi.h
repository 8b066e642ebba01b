#pragma once
// The loads page of the side panel (tab 4) without widgets: its two grids as tables of texts
// (row 0 the headings, column 0 the fixed column), filled from the point and distributed loads,
// read back by Apply, and the Delete key's row removal. The window copies the tables into and
// out of its grids.
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

using TestiGriglia = std::vector<std::vector<std::string>>;  // [row][column]

inline constexpr int kRigheCarichi = 100;  // rows of a new grid, heading row included
inline constexpr int kRigheInPiu = 15;     // a grid too small grows to the count + 15
inline constexpr int kColonneConcentrati = 7;
inline constexpr int kColonneDistribuiti = 6;

struct EtichetteCarichi {
  std::string Lunghezze, Forze, Pressioni;  // the display units' labels
};

// A new table of the rows and columns, every cell empty.
TestiGriglia GrigliaVuota(int righe, int colonne);

// Load_Carichi_Concentrati / Load_Carichi_Distribuiti on the table: every cell below the
// headings blanked, the table grown to the count + 15 when the loads fill it, the headings, and
// one row per load. X, Y, xi, yi to two decimals (halves to even), the other values as the
// shortest text of the Single; the user's separator in all.
void RiempiGrigliaConcentrati(TestiGriglia& g, const Progetto& p, const EtichetteCarichi& u,
                              char separatore);
void RiempiGrigliaDistribuiti(TestiGriglia& g, const Progetto& p, const EtichetteCarichi& u,
                              char separatore);

// The rows that are loads: those above the first whose "Nr" does not start with a number other
// than 0; every row when there is none.
int RigheCarichi(const TestiGriglia& g);

// Apply: both lists rebuilt from the tables, every cell read with ValoreNumerico, the end of each
// distributed load along the ground profile. True when a list changed (the project is then
// marked modified).
bool ApplicaPaginaCarichi(const TestiGriglia& concentrati, const TestiGriglia& distribuiti,
                          Progetto& p);

// Fg2_Cancella_Riga on the table. With a selection over more than one column (rows r1..r2), the
// rows below move up over them as far as the last numbered row, rows past the end reading as
// empty, and the numbered rows are numbered again; otherwise the current cell is blanked.
void CancellaRigheCarichi(TestiGriglia& g, int r1, int c1, int r2, int c2, int riga, int colonna);

// The hint of a column of the distributed-load grid: 779 with the length unit over column 4,
// 886 with the pressure unit over column 5, nothing elsewhere.
std::string SuggerimentoDistribuiti(int colonna, const EtichetteCarichi& u);

}  // namespace vardo
