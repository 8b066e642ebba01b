#pragma once
// Clipboard and clearing operations of a data grid.
class QTableWidget;

namespace vardo {

// operazione:
//   1 copies the selected cells (TAB between cells, a line feed between rows);
//   2 pastes the clipboard text from the current cell towards the last row and column (TAB
//     between cells; CR, LF or CR LF between rows; what falls outside the grid is dropped);
//   3 blanks the selected cells;
//   4 blanks every cell but the fixed first row and column (row 0 and column 0).
// Any other value does nothing. Blanked cells hold one blank, as the grids expect.
void AppuntiGriglia(QTableWidget& griglia, int operazione);

}  // namespace vardo
