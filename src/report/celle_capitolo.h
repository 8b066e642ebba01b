#pragma once
// What the works, loads and soil-data chapters share when they fill a report table: headers
// with a bracketed unit, numbers in the general form, whole rows, and the title as the index
// takes it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/controllo_testo.h"
#include "model/numeri.h"
#include "report/capitoli_supporto.h"
#include "report/contesto_relazione.h"
#include "report/scrittura_relazione.h"

namespace vardo {

// The text without the blanks round it.
inline std::string SenzaBlanchiEsterni(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A quantity's header: its name, a line break, the unit in brackets.
inline std::string IntestazioneConUnita(const std::string& nome, const std::string& etichetta) {
  return nome + "\r\n" + UnitaTraParentesi(etichetta);
}

// A stored value in the display decimals, as the data fields show it (103.0655 reads 103.07,
// 0.5 reads 0.5); a value that is not finite reads "0".
inline std::string NumeroCella(float v, char separatore) { return TestoValore(v, separatore); }

// Rounded to 2 decimals, halves to even (12.125 gives 12.12), then the general form.
inline std::string NumeroDueDecimali(float v, char separatore) {
  return TestoDoppioRegionale(ArrotondaPari(v, 2), separatore);
}

// The cell text of a value that is missing or not given.
inline const std::string kCellaVuota = "--";

// Row `riga` of the table from column 1 on.
inline void ScriviRigaTabella(ControlloTesto& t, int tabella, int riga,
                              const std::vector<std::string>& celle) {
  for (std::size_t k = 0; k < celle.size(); ++k)
    t.ImpostaTestoCella(tabella, riga, static_cast<int>(k + 1), celle[k]);
}

// The table finished in the report's heading colour and cell style.
inline void StileTabellaCapitolo(ContestoRelazione& c, int tabella) {
  StyleReportTable(*c.ControlloRelazione, c.ColoreIntestazioneRelazione,
                   static_cast<int16_t>(c.StileCelleRelazione), tabella);
}

// A chapter's table: the header row, then rows 1..n from `riga`, then the styling. With an id
// of 0 the table goes at the caret and takes the id the document gives it; with a fixed id it
// goes at the end of the text under that id, and the caret is moved to the end before styling.
inline int TabellaCapitolo(ContestoRelazione& c, long n, int16_t idFisso,
                           const std::vector<std::string>& intestazioni,
                           const std::function<std::vector<std::string>(long)>& riga) {
  ControlloTesto& t = *c.ControlloRelazione;
  const int colonne = static_cast<int>(intestazioni.size());
  int tabella = idFisso;
  if (idFisso == 0)
    tabella = t.InserisciTabella(static_cast<int>(n + 1), colonne, true);
  else
    t.InserisciTabella(static_cast<int>(n + 1), colonne, false, idFisso);
  ScriviRigaTabella(t, tabella, 1, intestazioni);
  for (long i = 1; i <= n; ++i) ScriviRigaTabella(t, tabella, static_cast<int>(i + 1), riga(i));
  if (idFisso != 0) t.CursoreAllaFine();
  StileTabellaCapitolo(c, tabella);
  return tabella;
}

}  // namespace vardo
