#include "platform/appunti_griglia.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>

namespace vardo {
namespace {

struct Intervallo {
  int riga1, colonna1, riga2, colonna2;
};

// FlexGrid-like grids have one rectangular selection that always holds the current cell.
bool Selezione(const QTableWidget& g, Intervallo& r) {
  const auto intervalli = g.selectedRanges();
  if (intervalli.isEmpty()) {
    if (g.currentRow() < 0 || g.currentColumn() < 0) return false;
    r = {g.currentRow(), g.currentColumn(), g.currentRow(), g.currentColumn()};
    return true;
  }
  r = {intervalli[0].topRow(), intervalli[0].leftColumn(), intervalli[0].bottomRow(),
       intervalli[0].rightColumn()};
  for (const auto& i : intervalli) {
    r.riga1 = std::min(r.riga1, i.topRow());
    r.colonna1 = std::min(r.colonna1, i.leftColumn());
    r.riga2 = std::max(r.riga2, i.bottomRow());
    r.colonna2 = std::max(r.colonna2, i.rightColumn());
  }
  return true;
}

QString Testo(const QTableWidget& g, int r, int c) {
  const QTableWidgetItem* i = g.item(r, c);
  return i ? i->text() : QString();
}

void ImpostaTesto(QTableWidget& g, int r, int c, const QString& t) {
  if (QTableWidgetItem* i = g.item(r, c)) {
    i->setText(t);
  } else {
    g.setItem(r, c, new QTableWidgetItem(t));
  }
}

void Riempi(QTableWidget& g, const Intervallo& r, const QString& t) {
  for (int riga = r.riga1; riga <= r.riga2; ++riga)
    for (int colonna = r.colonna1; colonna <= r.colonna2; ++colonna)
      ImpostaTesto(g, riga, colonna, t);
}

void Copia(const QTableWidget& g) {
  Intervallo r;
  if (!Selezione(g, r)) return;
  QStringList righe;
  for (int riga = r.riga1; riga <= r.riga2; ++riga) {
    QStringList celle;
    for (int colonna = r.colonna1; colonna <= r.colonna2; ++colonna)
      celle << Testo(g, riga, colonna);
    righe << celle.join('\t');
  }
  QClipboard* appunti = QGuiApplication::clipboard();
  appunti->clear();
  appunti->setText(righe.join('\n').remove(QStringLiteral("\r\n")));
}

void Incolla(QTableWidget& g) {
  const int riga0 = g.currentRow();
  const int colonna0 = g.currentColumn();
  if (riga0 < 0 || colonna0 < 0) return;
  QString testo = QGuiApplication::clipboard()->text();
  if (testo.isEmpty()) return;
  // Spreadsheets end the copied block with a row separator; it does not start another row.
  if (testo.endsWith(QStringLiteral("\r\n"))) {
    testo.chop(2);
  } else if (testo.endsWith('\n') || testo.endsWith('\r')) {
    testo.chop(1);
  }
  static const QRegularExpression separatoreRighe(QStringLiteral("\r\n|\r|\n"));
  const QStringList righe = testo.split(separatoreRighe);
  for (int i = 0; i < righe.size() && riga0 + i < g.rowCount(); ++i) {
    const QStringList celle = righe[i].split('\t');
    for (int j = 0; j < celle.size() && colonna0 + j < g.columnCount(); ++j)
      ImpostaTesto(g, riga0 + i, colonna0 + j, celle[j]);
  }
}

}  // namespace

void AppuntiGriglia(QTableWidget& griglia, int operazione) {
  const QString vuoto = QStringLiteral(" ");
  switch (operazione) {
    case 1:
      Copia(griglia);
      break;
    case 2:
      Incolla(griglia);
      break;
    case 3: {
      Intervallo r;
      if (Selezione(griglia, r)) Riempi(griglia, r, vuoto);
      break;
    }
    case 4:
      if (griglia.rowCount() > 1 && griglia.columnCount() > 1)
        Riempi(griglia, {1, 1, griglia.rowCount() - 1, griglia.columnCount() - 1}, vuoto);
      break;
    default:
      break;
  }
}

}  // namespace vardo
