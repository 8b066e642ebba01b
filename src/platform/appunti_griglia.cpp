/*
 * Carries out one numbered grid operation per call, and any other number leaves everything as it
 * is. Copying builds the whole text from the grid before it touches the system clipboard, while
 * pasting hands the clipboard text to the grid, which splits it itself. Both blanking operations
 * share one fill loop that clips its range to the grid.
 */
#include "platform/appunti_griglia.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

namespace vardo {
namespace {

// Turns a range dragged in any direction into top-left, bottom-right order, which the loops need:
// rows 5 to 2 become 2 to 5.
GridRange Ordinato(const GridRange& g) {
  return {std::min(g.row1, g.row2), std::min(g.col1, g.col2), std::max(g.row1, g.row2),
          std::max(g.col1, g.col2)};
}

void Riempi(FlexGrid& g, const GridRange& r, const QString& t) {
  for (int riga = std::max(0, r.row1); riga <= std::min(r.row2, g.Rows() - 1); ++riga)
    for (int colonna = std::max(0, r.col1); colonna <= std::min(r.col2, g.Cols() - 1); ++colonna)
      g.SetTextMatrix(riga, colonna, t);
}

void Copia(const FlexGrid& g, const GridRange* intervallo) {
  const GridRange r = Ordinato(intervallo ? *intervallo : g.Selection());
  // A negative corner means nothing to copy; returning here leaves the clipboard's present content
  // alone.
  if (r.row1 < 0 || r.col1 < 0) return;
  QStringList righe;
  for (int riga = r.row1; riga <= std::min(r.row2, g.Rows() - 1); ++riga) {
    QStringList celle;
    for (int colonna = r.col1; colonna <= std::min(r.col2, g.Cols() - 1); ++colonna) {
      QString t = g.TextMatrix(riga, colonna);
      // Line breaks are removed, not replaced, so "A\r\nB" copies as "AB" and a cell cannot split
      // its row.
      t.remove('\r');
      t.remove('\n');
      celle << t;
    }
    righe << celle.join('\t');
  }
  QClipboard* appunti = QGuiApplication::clipboard();
  appunti->clear();
  appunti->setText(righe.join('\n'));
}

}  // namespace

void AppuntiGriglia(FlexGrid& griglia, int operazione, const GridRange* intervallo) {
  const QString vuoto = QStringLiteral(" ");
  switch (operazione) {
    case 1:
      Copia(griglia, intervallo);
      break;
    case 2: {
      const int riga = griglia.Row(), colonna = griglia.Col();
      const QString testo = QGuiApplication::clipboard()->text();
      if (riga >= 0 && colonna >= 0 && !testo.isEmpty()) griglia.PasteClip(riga, colonna, testo);
      break;
    }
    case 3: {
      const GridRange r = griglia.SelectionOrdered();
      if (r.row1 >= 0 && r.col1 >= 0) Riempi(griglia, r, vuoto);
      break;
    }
    case 4:
      Riempi(griglia,
             {griglia.FixedRows(), griglia.FixedCols(), griglia.Rows() - 1, griglia.Cols() - 1},
             vuoto);
      break;
    default:
      break;
  }
}

}  // namespace vardo
