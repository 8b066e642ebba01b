/*
 * Gives the report chapters their shared steps on the text control: registering headings,
 * appending styled text, setting tab stops, dressing tables and formatting numbers. The routines
 * work through the control's caret and selection, so the order of calls inside each one matters.
 * Headings also feed one index shared by the whole report.
 */
#include "report/scrittura_relazione.h"

#include <memory>

#include "model/numeri.h"
#include "report/class_indice.h"

namespace vardo {

void AddReportHeading(ControlloTesto& testo, const std::string& titolo, int16_t livello) {
  testo.CursorePrimaUltimaRiga();
  testo.InserisciCampo(" ");
  // The title is stored only when the control reports a current field, since the data belongs to
  // that field.
  if (testo.CampoCorrente() > 0) testo.ImpostaDatiCampo(titolo);
  testo.ImpostaLunghezzaSelezione(0);
  auto& indice = IndiceRelazione();
  if (!indice) indice = std::make_unique<ClassIndice>();
  indice->AddBookmark(testo, titolo, livello);
}

void AppendFormattedText(ControlloTesto& testo, const std::string& s, bool grassetto, bool corsivo,
                         int16_t, int allineamento, uint32_t colore) {
  testo.ImpostaColore(colore);
  testo.CursoreAllaFine();
  testo.ImpostaGrassetto(grassetto);
  testo.ImpostaCorsivo(corsivo);
  testo.ImpostaAllineamento(static_cast<AllineamentoParagrafo>(allineamento));
  testo.InserisciTesto(s);
}

void ClearTabStops(ControlloTesto& testo) {
  for (int t = kNumeroTabulazioni; t >= 1; --t)
    testo.ImpostaTabulazione(t, 0, TipoTabulazione::Sinistra);
}

EsitoTesto SetTabStops(ControlloTesto& testo, const std::vector<TabulazioneCm>& stop) {
  if (stop.size() > static_cast<std::size_t>(kNumeroTabulazioni))
    return EsitoTesto::TabulazioneFuori;
  // The whole list is checked before anything is cleared, so one bad entry leaves the existing
  // stops untouched.
  for (const TabulazioneCm& s : stop)
    if (s.tipo < 1 || s.tipo > 3 || s.cm < 0) return EsitoTesto::ValoreFuori;
  ClearTabStops(testo);
  // Entry 0 of the list becomes stop 1, and centimetres are multiplied by 567: 2.5 cm is passed on
  // as 1417.5.
  for (std::size_t i = 0; i < stop.size(); ++i)
    testo.ImpostaTabulazione(static_cast<int>(i + 1), static_cast<float>(stop[i].cm * 567.0f),
                             static_cast<TipoTabulazione>(stop[i].tipo));
  return EsitoTesto::Ok;
}

void StyleReportTable(ControlloTesto& testo, uint32_t coloreIntestazione, int16_t bordato,
                      int tabella) {
  if (tabella == 0) tabella = testo.TabellaAlCursore();
  if (tabella != 0) {
    testo.ImpostaAttributoCella(tabella, 0, 0, AttributoCella::Bordo, bordato);
    testo.ImpostaAttributoCella(tabella, 1, 0, AttributoCella::Sfondo,
                                static_cast<int>(coloreIntestazione));
    const int righe = testo.Righe(tabella), colonne = testo.Colonne(tabella);
    for (int r = 1; r <= righe; ++r)
      for (int c = 1; c <= colonne; ++c) {
        // A cell the caret cannot enter is skipped; otherwise the selection and alignment below
        // would act wherever the caret was left.
        if (testo.CursoreInCella(tabella, r, c) != EsitoTesto::Ok) continue;
        // Over the whole cell: a heading's unit on its second line is centred too.
        testo.ImpostaLunghezzaSelezione(testo.LunghezzaCella(tabella, r, c));
        testo.ImpostaAllineamento(r == 1 ? AllineamentoParagrafo::Centro
                                         : AllineamentoParagrafo::Destra);
        testo.ImpostaLunghezzaSelezione(0);
      }
    testo.EseguiEventi();
  }
  // The loop leaves the caret inside the table, so it has to move out before the blanks are
  // inserted and their paragraph is set left.
  testo.CursoreAllaFine();
  testo.InserisciTesto("  ");
  testo.ImpostaAllineamento(AllineamentoParagrafo::Sinistra);
}

void SelectCurrentTable(ControlloTesto& testo) {
  const int tabella = testo.TabellaAlCursore();
  if (tabella != 0) testo.SelezionaTabella(tabella);
}

std::string TabNumber(double valore, char separatore) {
  return "\t" + FormatoNumero(valore, "######0.0#", separatore);
}

// A text that reads as a number takes the same format as a double; either way the tab is included,
// so callers add none.
std::string TabNumber(std::string_view valore, char separatore) {
  double v = 0;
  if (NumeroRegionale(valore, separatore, v)) return TabNumber(v, separatore);
  return "\t" + std::string(valore);
}

}  // namespace vardo
