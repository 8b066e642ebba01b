#pragma once
// Texts of the results grid of the reinforcement layers: one row per layer, 14 columns (number,
// position, lengths, safety factors, stress, tension, resistances), values in display units as
// stored with the combination. The grid itself is any type with Rows(), Cols() and
// SetTextMatrix(row, column, std::string), so that this stays free of the interface toolkit.
#include <array>
#include <string>
#include <vector>

#include "model/record_sottosistemi.h"

namespace vardo {

inline constexpr int kColonneRisultatiTR = 14;
using RigaRisultatiTR = std::array<std::string, kColonneRisultatiTR + 1>;  // columns 1..14

// Rows for layers 1..n of `strati` (element 0 unused); element 0 of the result is unused too.
// The resistances are divided by fattoreForze.
std::vector<RigaRisultatiTR> TestiGrigliaRisultati(const std::vector<LayerTR>& strati,
                                                   float fattoreForze, char separatoreDecimale);

// Clears every cell from row 1, column 1 on, then writes one row per layer; layers beyond the
// grid's rows are left out.
template <class Griglia>
void RiempiGrigliaRisultati(Griglia& griglia, const std::vector<LayerTR>& strati,
                            float fattoreForze, char separatoreDecimale) {
  const int righe = griglia.Rows();
  const int colonne = griglia.Cols();
  for (int r = 1; r < righe; ++r)
    for (int c = 1; c < colonne; ++c) griglia.SetTextMatrix(r, c, std::string());
  const std::vector<RigaRisultatiTR> testi =
      TestiGrigliaRisultati(strati, fattoreForze, separatoreDecimale);
  for (int r = 1; r < static_cast<int>(testi.size()) && r < righe; ++r)
    for (int c = 1; c <= kColonneRisultatiTR && c < colonne; ++c)
      griglia.SetTextMatrix(r, c, testi[r][c]);
}

}  // namespace vardo
