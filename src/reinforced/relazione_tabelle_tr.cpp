/*
 * Writes two parts of the report into the text control held by the context: the table of
 * reinforcement layers and, for each load combination, its actions and its coefficients. Both
 * writers follow the same path: insert a table, fill row 1 with headings, put item i in row i + 1,
 * then style the table with the context's heading colour and cell style. The source lists are
 * 1-based, so element 0 is skipped throughout. The small helpers in testi_tr turn values into cell
 * text with the context's decimal separator. ContestoRelazioneCorrente has to supply the context
 * first, because the writers use its control pointer without a check.
 */
#include <string>

#include "model/archivio_rinforzi.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/preferenze.h"
#include "model/unita.h"
#include "reinforced/relazione_tr.h"
#include "reinforced/testi_relazione_tr.h"
#include "report/accoda_testo_relazione.h"
#include "report/scrittura_relazione.h"

namespace vardo {

// Keeps only the address of the control, so the control must outlive the context. Options and
// labels are copied here, so a preference changed later does not reach a report already being
// written. CombinazioneRelazione stays empty.
ContestoRelazioneTR ContestoRelazioneCorrente(ControlloTesto& testo, char separatore) {
  ContestoRelazioneTR c;
  c.testo = &testo;
  c.separatore = separatore;
  c.coloreIntestazione = static_cast<uint32_t>(preferenze().Relazione.ColoreIntestazioneTabelle);
  c.stileCelle = preferenze().Relazione.StileCelleTabelle;
  const UnitaVisualizzazione& u = unitaVisualizzazione();
  c.etichettaLunghezze = u.EtichettaLunghezze;
  c.etichettaPesi = u.EtichettaPesi;
  c.etichettaPressioni = u.EtichettaPressioni;
  c.etichettaForze = u.EtichettaForze;
  return c;
}

std::string FormattaNumero(float valore, char separatore) {
  return "\t" + FormatoNumero(valore, "#####0.0#", separatore);
}

namespace testi_tr {

std::string T(int32_t id) { return TestoLingua(id, ""); }

std::string Tra(std::string etichetta) { return RacchiudiInParentesi(etichetta, "("); }

std::string Generale(float v, char sep) { return TestoSingoloRegionale(v, sep); }

// Rounds before formatting, with halves going to the even digit: 0.125 becomes 0.12, not 0.13.
std::string DueDecimali(float v, char sep) {
  return TestoSingoloRegionale(static_cast<float>(ArrotondaPari(v, 2)), sep);
}

// The layer calculation stores -100 as the factor of a layer without pull, and that prints as
// ">1". Zero and other negative values print as "--", so neither is mistaken for a real factor.
std::string Fattore(float v, char sep) {
  if (v > 0) return DueDecimali(v, sep);
  return v == -100.0f ? ">1" : "--";
}

void Accoda(ContestoRelazioneTR& c, const std::string& s, bool grassetto, uint32_t colore) {
  AccodaTestoRelazione(*c.testo, s, "", grassetto, 0, colore, 0);
}

void Semplice(ContestoRelazioneTR& c, const std::string& s, bool grassetto) {
  AppendFormattedText(*c.testo, s, grassetto, false, 0, 0, 0);
}

}  // namespace testi_tr

using namespace testi_tr;

void RelazioneVerificheRinforzi(ContestoRelazioneTR& c,
                                const std::vector<ReinforcementProduct>& archivio,
                                const std::vector<LayerTR>& strati) {
  const long n = UBound(strati);
  // Leaves before the first line break is written, so a list with no layer adds no blank line
  // either.
  if (n < 1) return;
  ControlloTesto& t = *c.testo;
  const char sep = c.separatore;
  Semplice(c, kAcapo, false);
  const int id = t.InserisciTabella(static_cast<int>(n) + 1, 12, true);
  // Id 0 means there is no table to fill. The cells are skipped, but the closing line break is
  // still written.
  if (id != 0) {
    const std::string L = Tra(c.etichettaLunghezze);
    // The order here fixes the columns: entry k heads column k + 1. Moving a heading means moving
    // the matching cell write in the layer loop too.
    const std::string intestazioni[12] = {"Nr.",
                                          "X" + kAcapo + L,
                                          "y" + kAcapo + L,
                                          T(2062),
                                          T(2028) + kAcapo + L,
                                          T(2066) + kAcapo + L,
                                          T(2156) + kAcapo + L,
                                          T(2155) + kAcapo + L,
                                          T(2067) + kAcapo + L,
                                          T(777) + kAcapo + L,
                                          TestoLingua(2041, "Fattore sicurezza sfilamento"),
                                          TestoLingua(30924, "Fs rottura")};
    for (int k = 0; k < 12; ++k) t.ImpostaTestoCella(id, 1, k + 1, intestazioni[k]);
    for (long i = 1; i <= n; ++i) {
      const LayerTR& s = strati[i];
      const int r = static_cast<int>(i) + 1;
      t.ImpostaTestoCella(id, r, 1, std::to_string(i));
      t.ImpostaTestoCella(id, r, 2, FormatoNumero(s.X, "####0.0#", sep));
      t.ImpostaTestoCella(id, r, 3, FormatoNumero(s.Y, "####0.0#", sep));
      const int16_t k = TrovaProdottoRinforzo(archivio, s.Prodotto);
      // A product that is not in the archive leaves columns 4 to 6 blank; the remaining columns
      // come from the layer itself and are still filled.
      if (k > 0) {
        const ReinforcementProduct& prodotto = archivio[k];
        // Lrip and Lf are printed for products of type 2 only; other types get dashes in both
        // columns.
        const bool geosintetico = prodotto.Tipo == 2;
        t.ImpostaTestoCella(id, r, 4,
                            "(" + std::to_string(prodotto.Id) + ")  " + prodotto.Descrizione);
        t.ImpostaTestoCella(id, r, 5, geosintetico ? Generale(s.Lrip, sep) : "---");
        t.ImpostaTestoCella(id, r, 6, geosintetico ? Generale(s.Lf, sep) : "---");
      }
      t.ImpostaTestoCella(id, r, 7, DueDecimali(s.Lr, sep));
      t.ImpostaTestoCella(id, r, 8, DueDecimali(s.Le, sep));
      t.ImpostaTestoCella(id, r, 9, DueDecimali(s.Lt, sep));
      t.ImpostaTestoCella(id, r, 10, Generale(s.Interasse, sep));
      t.ImpostaTestoCella(id, r, 11, Fattore(s.FsSfilamento, sep));
      t.ImpostaTestoCella(id, r, 12, Fattore(s.FsRottura, sep));
    }
    StyleReportTable(t, c.coloreIntestazione, c.stileCelle, id);
  }
  Semplice(c, kAcapo, false);
}

void RelazioneCombinazioni(ContestoRelazioneTR& c, const std::vector<CombinationTR>& combinazioni) {
  ControlloTesto& t = *c.testo;
  const char sep = c.separatore;
  for (long k = 1; k <= UBound(combinazioni); ++k) {
    const CombinationTR& cb = combinazioni[k];
    Accoda(c, kAcapo + cb.Nome + kAcapo, false, 0);
    t.ImpostaAllineamento(AllineamentoParagrafo::Centro);
    t.ImpostaGrassetto(false);
    // UBound can be negative for an empty list. Without this floor the row count could drop to 0,
    // while now the heading row remains: 0 + 1 = 1.
    const long azioni = UBound(cb.Azioni) < 0 ? 0 : UBound(cb.Azioni);
    const int id = t.InserisciTabella(static_cast<int>(azioni) + 1, 3, true);
    if (id != 0) {
      t.ImpostaTestoCella(id, 1, 1, "Nr.");
      t.ImpostaTestoCella(id, 1, 2, T(2104));
      t.ImpostaTestoCella(id, 1, 3, T(30766));
      for (long j = 1; j <= azioni; ++j) {
        const int r = static_cast<int>(j) + 1;
        t.ImpostaTestoCella(id, r, 1, std::to_string(j));
        t.ImpostaTestoCella(id, r, 2, cb.Azioni[j].Descrizione);
        t.ImpostaTestoCella(id, r, 3, FormatoNumero(cb.Azioni[j].Coefficiente, "0.00", sep));
      }
      StyleReportTable(t, c.coloreIntestazione, c.stileCelle, id);
    }
    Accoda(c, kAcapo, false, 0);
    t.ImpostaAllineamento(AllineamentoParagrafo::Centro);
    t.ImpostaGrassetto(false);
    // One heading row plus the five coefficients, a fixed size that must change together with the
    // label list and the loop below.
    const int m = t.InserisciTabella(6, 3, true);
    if (m != 0) {
      t.ImpostaTestoCella(m, 1, 1, "Nr.");
      t.ImpostaTestoCella(m, 1, 2, T(2106));
      t.ImpostaTestoCella(m, 1, 3, T(1126));
      const int32_t etichette[5] = {2108, 2109, 962, 2111, 2149};
      // The labels count from 0 and the coefficients from 1: f = 1 pairs label 2108 with
      // Coefficienti[1] and writes both in row 2.
      for (int f = 1; f <= 5; ++f) {
        t.ImpostaTestoCella(m, f + 1, 1, std::to_string(f));
        t.ImpostaTestoCella(m, f + 1, 2, T(etichette[f - 1]));
        t.ImpostaTestoCella(m, f + 1, 3, Generale(cb.Coefficienti[f], sep));
      }
      StyleReportTable(t, c.coloreIntestazione, c.stileCelle, m);
    }
  }
  Accoda(c, kAcapo, false, 0);
}

}  // namespace vardo
