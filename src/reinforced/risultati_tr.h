#pragma once
// What the design window's results page and its charts show, worked out from the records of a
// calculated typology: the three global ratios with their warnings and the summary behind the
// information icon, the facing-block table, the chart points of a layer quantity, and the two
// analysis options the run reads from the analysis page.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/record_sottosistemi.h"

namespace vardo {

// The imposed failure angle typed on the analysis page, whole degrees (halves to even); an
// empty or foreign text reads 0, a value beyond 16 bits keeps `attuale`.
int16_t AngoloImpostoDaTesto(const std::string& testo, int16_t attuale);
// The drainage condition of the analysis-options list: "CD" for entry 0, "CU" for any other,
// also for none (-1).
std::string CondizioneDaOpzione(int indice);

// One global ratio: its text and whether it falls short of the typology's minimum (red text
// and the warning picture).
struct RapportoVerificaTR {
  std::string Testo;
  bool Insufficiente = false;
  friend bool operator==(const RapportoVerificaTR&, const RapportoVerificaTR&) = default;
};

struct VerificheGlobaliTR {
  RapportoVerificaTR Ribaltamento, Scorrimento, CaricoLimite;
  std::string TestoInfo;  // six lines, each ended by CR LF
};

// The global checks of combination k (1-based) of typology t; nothing for an index the list
// does not hold. forze is the force unit's label.
std::optional<VerificheGlobaliTR> VerificheGlobali(const ReinforcedEarthTypology& t, int k,
                                                   const std::string& forze, char separatore);

// The facing-block table: header cells of columns 4..7, one row per block (columns 1..7), and
// the three block-wall results.
struct RisultatiBlocchiTR {
  bool Visibile = false;
  std::array<std::string, 8> Intestazioni{};      // columns 4..7 used
  std::vector<std::array<std::string, 8>> Righe;  // element 0 unused; columns 1..7
  std::string Ribaltamento, Scorrimento, CaricoLimite;
};
// Forces are divided by fattoreForze; an index the list does not hold gives a hidden table.
RisultatiBlocchiTR RisultatiBlocchi(const ReinforcedEarthTypology& t, int k,
                                    const std::string& forze, float fattoreForze, char separatore);

// The five result charts: Picture1 tab, caption text and default, results-grid column and
// palette entry.
struct GraficoRisultatoTR {
  int Scheda;
  int32_t IdTitolo;
  const char* Titolo;
  int Colonna;
};
const std::array<GraficoRisultatoTR, 5>& GraficiRisultatiTR();
// The chart of `scheda`; none for the drawing tab or a tab beyond the five.
const GraficoRisultatoTR* GraficoDellaScheda(int scheda);

// Points (height, value) of a results-grid column (9, 11, 12, 13 or 14) for layers 1..n of
// `strati`, read from the records: a value of -100 (no load on the layer) plots as 1, the
// resistances are divided by fattoreForze. Any other column gives no points.
std::vector<std::pair<double, double>> PuntiGraficoTR(const std::vector<LayerTR>& strati,
                                                      int colonna, float fattoreForze);

// The first colour (0xRRGGBB) of the chart palette of that index in NomiPaletteGrafici; grey
// beyond the list.
uint32_t ColorePaletteGrafico(int indice);

}  // namespace vardo
