/*
 * Holds the stateless helpers with which a type editor builds its grid and converts stored colours
 * and numbers for display. The grid calls depend on each other: PreparaGrigliaTipi creates the
 * rows and columns, ImpostaColonneTipi sets their widths and the header height, and
 * DimensionaGrigliaTipi adds those up, so it comes last.
 */
#include "works/frm_tipologie_comuni.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/flex_grid.h"
#include "platform/utilita_qt.h"

namespace vardo {

// Red sits in the lowest byte: 33023 is 255 + 256 * 128, so it gives red 255, green 128, blue 0.
// Bits above the third byte are ignored.
QColor ColoreDaRgb(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t RgbDaColore(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

QString NumeroTipo(double v) {
  return QString::fromStdString(
      TestoSingoloRegionale(static_cast<float>(v), SeparatoreDecimaleUtente()));
}

void PreparaGrigliaTipi(FlexGrid& griglia, int colonne, int tipi) {
  griglia.SetFixedRows(1);
  griglia.SetFixedCols(1);
  griglia.SetCols(colonne);
  // With 3 types the minimum wins, max(19, 8) + 1 = 20 rows; with 30 it is 35 + 1 = 36. The 1 is
  // the header.
  griglia.SetRows(1 + std::max(kRigheMinimeTipi, tipi + kRigheScortaTipi));
  for (int c = 1; c < colonne; ++c) griglia.SetColAlignment(c, Qt::AlignCenter);
}

void ImpostaColonneTipi(FlexGrid& griglia, const std::vector<ColonnaTipi>& colonne, int altezza) {
  const QFontMetrics metriche(griglia.horizontalHeader()->font());
  for (std::size_t c = 0; c < colonne.size(); ++c) {
    const int col = static_cast<int>(c);
    griglia.SetTextMatrix(0, col, colonne[c].titolo);
    // A twip is 1/1440 inch, so 720 twips at 96 dpi make 48 pixels.
    int larghezza =
        static_cast<int>(std::lround(colonne[c].twips * griglia.logicalDpiX() / 1440.0));
    for (const QString& parola :
         colonne[c].titolo.split(QRegularExpression(QStringLiteral("\\s+"))))
      larghezza = std::max(larghezza, metriche.horizontalAdvance(parola) + 12);
    griglia.SetColWidth(col, larghezza);
  }
  griglia.SetRowHeight(0, altezza * griglia.verticalHeader()->defaultSectionSize());
  griglia.horizontalHeader()->setDefaultAlignment(
      Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  griglia.horizontalHeader()->setTextElideMode(Qt::ElideNone);
}

void DimensionaGrigliaTipi(FlexGrid& griglia, int righe) {
  // The scroll bar's width is counted in, so it does not cover the last column when it appears.
  int larghezza = 2 * griglia.frameWidth() + griglia.verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < griglia.Cols(); ++c) larghezza += griglia.ColWidth(c);
  griglia.setMinimumWidth(larghezza);
  griglia.setMinimumHeight(griglia.RowHeight(0) +
                           righe * griglia.verticalHeader()->defaultSectionSize());
}

int ContaTipiGriglia(const FlexGrid& griglia, int colonnaNumero) {
  int n = 0;
  // Counting stops at the first gap: numbers 1, 2, empty, 4 give 2.
  while (n + 1 < griglia.Rows() &&
         ValoreNumerico(griglia.TextMatrix(n + 1, colonnaNumero).toStdString()) != 0.0)
    ++n;
  return n;
}

bool ConfermaTipiMancanti(const std::vector<int16_t>& tipiPosti, long vecchi, int n, int32_t testo,
                          const char* predefinito, int32_t testoFine, const char* predefinitoFine) {
  long orfani = 0;
  std::set<int16_t> tipiMancanti;
  for (int16_t tipo : tipiPosti) {
    // With vecchi 5 and n 3, placed types 4, 4, 5 and 7 count three works and name types 4 and 5;
    // 7 had no type in the old list either.
    if (tipo > n && tipo <= vecchi) {
      ++orfani;
      tipiMancanti.insert(tipo);
    }
  }
  if (orfani == 0) return true;
  std::string elenco;
  for (int16_t t : tipiMancanti) elenco += (elenco.empty() ? " " : ", ") + std::to_string(t);
  const std::string domanda = std::to_string(orfani) + " " + TestoLingua(testo, predefinito) +
                              elenco + TestoLingua(testoFine, predefinitoFine);
  return ChiediSiNo(domanda, TitoloProgramma());
}

}  // namespace vardo
