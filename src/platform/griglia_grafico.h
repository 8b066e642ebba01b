#pragma once
// The data of an XY chart as a grid: one row per point and the columns in pairs, the first of a
// pair the abscissa and the second the value; each pair is one series. A cell never set stays
// empty and gives no point. Rows and columns are numbered from 1, as the series are named by
// their first column.
#include <cstddef>
#include <optional>
#include <vector>

namespace vardo {

class GrigliaGrafico {
 public:
  GrigliaGrafico() = default;
  GrigliaGrafico(int righe, int colonne) { Dimensiona(righe, colonne); }

  void Dimensiona(int righe, int colonne) {
    righe_ = righe > 0 ? righe : 0;
    colonne_ = colonne > 0 ? colonne : 0;
    celle_.assign(static_cast<std::size_t>(righe_) * static_cast<std::size_t>(colonne_),
                  std::nullopt);
  }
  int Righe() const { return righe_; }
  int Colonne() const { return colonne_; }
  // Pairs of columns; an odd last column has no partner and is no series.
  int Serie() const { return colonne_ / 2; }

  // Out of the grid: nothing is set, nothing is read.
  void Imposta(int riga, int colonna, double valore) {
    if (Dentro(riga, colonna)) celle_[Indice(riga, colonna)] = valore;
  }
  std::optional<double> Cella(int riga, int colonna) const {
    if (!Dentro(riga, colonna)) return std::nullopt;
    return celle_[Indice(riga, colonna)];
  }
  bool Vuota() const { return righe_ == 0 || colonne_ == 0; }

  friend bool operator==(const GrigliaGrafico&, const GrigliaGrafico&) = default;

 private:
  bool Dentro(int riga, int colonna) const {
    return riga >= 1 && riga <= righe_ && colonna >= 1 && colonna <= colonne_;
  }
  std::size_t Indice(int riga, int colonna) const {
    return static_cast<std::size_t>(riga - 1) * static_cast<std::size_t>(colonne_) +
           static_cast<std::size_t>(colonna - 1);
  }
  int righe_ = 0;
  int colonne_ = 0;
  std::vector<std::optional<double>> celle_;
};

}  // namespace vardo
