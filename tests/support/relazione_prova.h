#pragma once
// Small report documents shared by the report-file tests.
#include <string>

#include "platform/text_control.h"

namespace vardo {

// The header "Slope report" and the footer "Pag " with the page-number field.
inline void IntestazioneEPiedeProva(TextControl& t) {
  t.AbilitaIntestazioni(5);
  t.SelezionaParte(ParteDocumento::Intestazione);
  t.ImpostaTesto("");
  t.InserisciTesto("Slope report");
  t.SelezionaParte(ParteDocumento::PiePagina);
  t.ImpostaTesto("");
  t.InserisciTesto("Pag ");
  t.InserisciCampo("");
  t.ImpostaTipoCampo(TipoCampo::NumeroPagina);
  t.SelezionaParte(ParteDocumento::Corpo);
}

// "Body of page n" on each of three pages, under that header and footer.
inline void TrePagineProva(TextControl& t) {
  t.ImpostaTesto("");
  IntestazioneEPiedeProva(t);
  for (int n = 1; n <= 3; ++n) {
    t.CursoreAllaFine();
    t.InserisciTesto("Body of page " + std::to_string(n) + "\r\n");
    if (n < 3) t.InterruzionePagina();
  }
}

// A 2 x 2 table at the caret, Layer/Phi over Clay/24, bordered, its first row grey; its id.
inline int TabellaProva(TextControl& t) {
  const int tab = t.InserisciTabella(2, 2, true);
  t.ImpostaTestoCella(tab, 1, 1, "Layer");
  t.ImpostaTestoCella(tab, 1, 2, "Phi");
  t.ImpostaTestoCella(tab, 2, 1, "Clay");
  t.ImpostaTestoCella(tab, 2, 2, "24");
  t.ImpostaAttributoCella(tab, 0, 0, AttributoCella::Bordo, 1);
  t.ImpostaAttributoCella(tab, 1, 0, AttributoCella::Sfondo, 0xC0C0C0);
  return tab;
}

}  // namespace vardo
