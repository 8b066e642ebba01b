/*
 * Appends text through a fixed series of calls on the text control, where colour and size are set
 * before the caret moves and the remaining formats after it, ahead of the insertion.
 */
#include "report/accoda_testo_relazione.h"

namespace vardo {

void AccodaTestoRelazione(ControlloTesto& testo, const std::string& s, const std::string& carattere,
                          bool grassetto, int16_t allineamento, uint32_t colore,
                          int32_t dimensione) {
  testo.ImpostaColore(colore);
  if (dimensione > 0) testo.ImpostaDimensione(dimensione);
  testo.CursoreAllaFine();
  testo.ImpostaGrassetto(grassetto);
  if (!carattere.empty() && carattere != " ") testo.ImpostaCarattere(carattere);
  testo.ImpostaAllineamento(static_cast<AllineamentoParagrafo>(allineamento));
  if (!s.empty()) testo.InserisciTesto(s);
}

}  // namespace vardo
