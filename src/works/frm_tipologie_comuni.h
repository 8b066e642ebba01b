#pragma once
// Pieces the type editors share: the colour of a type as the project keeps it, a number in the
// system's format, the grid's columns with their headers, the count of the grid's types and the
// question asked before a shorter list leaves placed works without their type.
#include <cstdint>
#include <vector>

#include <QColor>
#include <QString>

namespace vardo {

class FlexGrid;

// The project keeps colours as red + 256 green + 65536 blue.
QColor ColoreDaRgb(int32_t c);
int32_t RgbDaColore(const QColor& c);

// A stored number as the grid and the boxes show it.
QString NumeroTipo(double v);

// Type rows beyond the list's own, and the fewest type rows the grid shows.
inline constexpr int kRigheScortaTipi = 5;
inline constexpr int kRigheMinimeTipi = 19;

// A type grid of `colonne` columns with its header row and fixed column, rows for `tipi` types
// and the spare ones, every column from 1 on centred.
void PreparaGrigliaTipi(FlexGrid& griglia, int colonne, int tipi);

struct ColonnaTipi {
  int twips = 0;
  QString titolo;
};

// Writes the headers of row 0 and sets each column's width (at least the longest word of its
// header, so wrapping never cuts one); the header row is `altezza` rows high.
void ImpostaColonneTipi(FlexGrid& griglia, const std::vector<ColonnaTipi>& colonne, int altezza);

// The smallest size that shows every column and `righe` rows below the header.
void DimensionaGrigliaTipi(FlexGrid& griglia, int righe);

// The number of leading rows whose "Nr." cell holds a number other than 0.
int ContaTipiGriglia(const FlexGrid& griglia, int colonnaNumero);

// Asks, when placed works refer to a type past the first `n` of the old list's `vecchi`, whether
// to go on; the question counts them and names the types. True when there are none or on Yes.
bool ConfermaTipiMancanti(const std::vector<int16_t>& tipiPosti, long vecchi, int n, int32_t testo,
                          const char* predefinito, int32_t testoFine, const char* predefinitoFine);

}  // namespace vardo
