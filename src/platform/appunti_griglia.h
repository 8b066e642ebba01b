#pragma once
// Clipboard and clearing operations of a data grid, in the grid's own rows and columns (row 0
// and column 0 being the fixed heading row and column when it has them).
#include "platform/flex_grid.h"

namespace vardo {

// operazione:
//   1 copies the selected cells, from the current cell to the opposite corner of the selection
//     (or the range given, which may hold the heading row and the fixed column): TAB between
//     cells, a line feed between rows, no line break of a cell's own text (a heading of two
//     lines copies as one);
//   2 pastes the clipboard text from the current cell towards the last row and column (TAB
//     between cells; CR, LF or CR LF between rows; what falls outside the grid is dropped);
//   3 blanks the selected cells;
//   4 blanks every cell but the fixed heading row and column.
// Any other value does nothing. Blanked cells hold one blank, as the grids expect.
void AppuntiGriglia(FlexGrid& griglia, int operazione, const GridRange* intervallo = nullptr);

}  // namespace vardo
