/*
 * Carries the grid and snap settings between the project record and the dialog's text fields and
 * check boxes. Opening fills the fields, proposing a grid from the world window when none is set;
 * confirming parses them back, keeping stored values where a number does not fit. Text1 from index
 * 6 follows the record's field order in both directions.
 */
#include "editor/aiuti_disegno.h"

#include <cmath>
#include <limits>

#include "model/linee_sezione.h"
#include "model/numeri.h"

namespace vardo {
namespace {

// The caller must check InInt16 first: converting a value outside the range is undefined.
int16_t Intero(double v) { return static_cast<int16_t>(std::nearbyint(v)); }

// The rounded value is tested, so 32767.4 fits and 32767.6 does not; NaN fails both comparisons.
bool InInt16(double v) {
  const double r = std::nearbyint(v);
  return r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max();
}

}  // namespace

void RiempiAiutiDisegno(StatoAiutiDisegno& s, Progetto& p, char separatore) {
  p.ProgettoModificato = kVero;
  RecordAiutiDisegno& g = p.AiutiDisegno;
  if (g.GrigliaVisibile != 0.0f && g.GrigliaVisibile != 1.0f) g.GrigliaVisibile = 0.0f;
  s.ChkVisualizzaGriglia = g.GrigliaVisibile == 1.0f;
  s.ChkSnap = g.SnapGriglia != 0;
  s.CheckBoxStyle = g.StileGriglia.Testo() == "MESH";

  std::array<int16_t, 6> v{g.PassoGrigliaX, g.PassoGrigliaY, g.GrigliaXMin,
                           g.GrigliaYMin,   g.GrigliaXMax,   g.GrigliaYMax};
  if (g.GrigliaXMax == 0 && g.GrigliaYMax == 0) {
    const double passo = (static_cast<double>(p.FinestraXMax) - p.FinestraXMin) / 20.0;
    const double finestra[6] = {passo,          passo,          p.FinestraXMin,
                                p.FinestraYMin, p.FinestraXMax, p.FinestraYMax};
    // A window from 0 to 200 proposes steps of 10. A proposal too large for 16 bits leaves the
    // record's own value on show.
    for (std::size_t i = 0; i < 6; ++i)
      if (InInt16(finestra[i])) v[i] = Intero(finestra[i]);
  }
  for (std::size_t i = 0; i < 6; ++i) s.Text1[6 + i] = std::to_string(v[i]);
  // The hidden spacings repeat the steps, so OK writes these copies into the two reserved fields.
  s.Text1[12] = s.Text1[6];
  s.Text1[13] = s.Text1[7];
  s.Text1[14] = TestoSingoloRegionale(g.TolleranzaCursore, separatore);
}

void ApplicaAiutiDisegno(const StatoAiutiDisegno& s, Progetto& p) {
  RecordAiutiDisegno& g = p.AiutiDisegno;
  int16_t* campi[8] = {&g.PassoGrigliaX, &g.PassoGrigliaY, &g.GrigliaXMin,  &g.GrigliaYMin,
                       &g.GrigliaXMax,   &g.GrigliaYMax,   &g.Riservato16a, &g.Riservato16b};
  for (std::size_t i = 0; i < 8; ++i) {
    const double v = ValoreNumerico(s.Text1[6 + i]);
    if (InInt16(v)) *campi[i] = Intero(v);
  }
  const double tolleranza = ValoreNumerico(s.Text1[14]);
  const bool valida = tolleranza > 0.0 && tolleranza <= std::numeric_limits<float>::max();
  // The fallback reads the x step after the loop above has updated it, so it follows the newly
  // typed step.
  g.TolleranzaCursore =
      valida ? static_cast<float>(tolleranza) : static_cast<float>(g.PassoGrigliaX);
  g.GrigliaVisibile = s.ChkVisualizzaGriglia ? 1.0f : 0.0f;
  g.SnapGriglia = ComeFlag(s.ChkSnap);
  g.StileGriglia.Imposta(s.CheckBoxStyle ? "MESH" : "POINT");
  ImpostaGriglia(p);
}

}  // namespace vardo
