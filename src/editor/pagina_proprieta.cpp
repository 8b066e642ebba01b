/*
 * Copies display settings between a plain page state and two stores, the project and the user's
 * preferences, and places the strata labels. Filling normalises a legend size of 0 in the
 * preferences as it goes. The apply functions write straight into both stores and report through
 * their result whether a project value changed; they do not set the project's modified flag
 * themselves, so the caller has to act on that result.
 */
#include "editor/pagina_proprieta.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/numeri.h"

namespace vardo {
namespace {

float Singolo(double v) {
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()
             ? static_cast<float>(v)
             : 0.0f;
}

// Fill and apply both go through this mapping, so box i means the same flag in both directions.
// They dereference the result unchecked, so their loops must stay within 1 to 6.
int16_t* FlagLegenda(RecordOpzioniLegenda& l, int i) {
  switch (i) {
    case 1:
      return &l.LegendaPesoUnita;
    case 2:
      return &l.LegendaPesoSaturo;
    case 3:
      return &l.LegendaAttrito;
    case 4:
      return &l.LegendaCoesione;
    case 5:
      return &l.LegendaCoesioneNonDrenata;
    case 6:
      return &l.LegendaDescrizione;
    default:
      return nullptr;
  }
}

}  // namespace

void RiempiPaginaProprieta(StatoPaginaProprieta& s, const Progetto& p, Preferenze& pref,
                           char separatore) {
  s.ChkQuotaScala = pref.Visualizzazione.MostraScalaQuote != 0;
  s.ChkQuotaBedrock = pref.Generali.MostraBedrock != 0;
  s.TxtBedRock = TestoSingoloRegionale(p.ModelloSezione.ProfonditaBedrock, separatore);
  s.TextTollCur = TestoSingoloRegionale(p.AiutiDisegno.TolleranzaCursore, separatore);
  const std::string& lato = p.ModelloSezione.LatoScalaQuote;
  s.OptScalaL = lato == "0";
  s.OptScalaR = lato == "1";
  s.ChKQuotaStratigrafia = pref.Visualizzazione.MostraLegendaStrati != 0;
  RecordOpzioniLegenda& l = pref.Legenda;
  // This correction is the reason the preferences are passed as modifiable to a fill.
  if (l.LegendaDimensione == 0) l.LegendaDimensione = 100;
  for (int i = 1; i <= 6; ++i) s.Check1[static_cast<std::size_t>(i)] = *FlagLegenda(l, i) != 0;
  s.TxtBoxLegenda = std::to_string(l.LegendaDimensione);
  const uint8_t r = p.AiutiDisegno.RetinaturaStrati;
  if (r == 0 || r == 1) s.ChKRetinaturaStrati = r == 1;
}

bool ApplicaPaginaProprieta(const StatoPaginaProprieta& s, Progetto& p, Preferenze& pref) {
  RecordModelloSezione& m = p.ModelloSezione;
  // Taken before anything is written, because the result compares the stored values with these.
  const float profondita = m.ProfonditaBedrock;
  const std::string lato = m.LatoScalaQuote;
  const float tolleranza = p.AiutiDisegno.TolleranzaCursore;
  const uint8_t retinatura = p.AiutiDisegno.RetinaturaStrati;

  pref.Visualizzazione.MostraScalaQuote = s.ChkQuotaScala ? 1 : 0;
  pref.Generali.MostraBedrock = s.ChkQuotaBedrock ? 1 : 0;
  m.ProfonditaBedrock = Singolo(ValoreNumerico(s.TxtBedRock));
  p.AiutiDisegno.TolleranzaCursore = Singolo(ValoreNumerico(s.TextTollCur));
  if (s.OptScalaL)
    m.LatoScalaQuote = "0";
  else if (s.OptScalaR)
    m.LatoScalaQuote = "1";
  RecordOpzioniLegenda& l = pref.Legenda;
  for (int i = 1; i <= 6; ++i)
    *FlagLegenda(l, i) = s.Check1[static_cast<std::size_t>(i)] ? kVero : kFalso;
  // A half goes to the even number, so 100.5 gives 100. A size such as 40000 fails the range test
  // and the stored one stays.
  const double dimensione = std::nearbyint(ValoreNumerico(s.TxtBoxLegenda));
  if (dimensione >= std::numeric_limits<int16_t>::min() &&
      dimensione <= std::numeric_limits<int16_t>::max())
    l.LegendaDimensione = static_cast<int16_t>(dimensione);
  // Placed after the range test to catch both a typed 0, or 0.4 rounded to 0, and a 0 that was
  // already stored.
  if (l.LegendaDimensione == 0) l.LegendaDimensione = 100;
  pref.Visualizzazione.MostraLegendaStrati = s.ChKQuotaStratigrafia ? 1 : 0;

  // Compared bit for bit: a depth that reads back as the same Single is no change.
  return m.ProfonditaBedrock != profondita || m.LatoScalaQuote != lato ||
         p.AiutiDisegno.TolleranzaCursore != tolleranza ||
         p.AiutiDisegno.RetinaturaStrati != retinatura;
}

bool ApplicaRetinatura(bool casella, Progetto& p) {
  const uint8_t nuovo = casella ? 1 : 0;
  // A stored value other than 0 and 1 differs from both states of the box, so it is replaced and
  // counts as a change.
  if (p.AiutiDisegno.RetinaturaStrati == nuovo) return false;
  p.AiutiDisegno.RetinaturaStrati = nuovo;
  return true;
}

bool PosizionaEtichetteStrati(Progetto& p, const std::string& modo, float larghezzaTesti,
                              float larghezzaTrattini) {
  auto& poligoni = p.ModelloSezione.PoligoniStrati;
  const bool sinistra = modo == "A";
  const bool destra = modo == "AD" || modo == "AR";
  if (modo == "R") {
    for (std::size_t k = 1; k < poligoni.size(); ++k) poligoni[k].LegendaVisibile = kFalso;
    return true;
  }
  if (!sinistra && !destra) return false;
  for (std::size_t k = 1; k < poligoni.size(); ++k) poligoni[k].LegendaVisibile = kVero;
  if (poligoni.empty()) return true;
  // Entry 0 is no layer but the seed of the column: label 1 is offset from it by 1.5 times entry
  // 0's own height. Heights are added with their sign, so from a top of 20, heights of -2 give 17
  // and then 14.
  poligoni[0].LegendaY = p.FinestraYMax;
  const float x = sinistra ? p.FinestraXMin - larghezzaTesti : p.FinestraXMax + larghezzaTrattini;
  // Layers without a polygon entry have no label to place.
  const std::size_t n =
      std::min(p.StratiTerreno.empty() ? 0 : p.StratiTerreno.size() - 1, poligoni.size() - 1);
  for (std::size_t i = 1; i <= n; ++i) {
    poligoni[i].LegendaX = x;
    poligoni[i].LegendaY = poligoni[i - 1].LegendaY + 1.5f * poligoni[i - 1].LegendaAltezza;
  }
  return true;
}

}  // namespace vardo
