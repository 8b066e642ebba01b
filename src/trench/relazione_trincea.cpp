/*
 * Writes the trench report by loading a template for the language and appending the calculated
 * results. PercorsiModelloTrincea builds the candidate paths, and ScriviRelazioneTrincea tries
 * them in order, Word before HTML, and reports which one was used. With neither template the
 * document holds the results alone.
 */
#include "trench/relazione_trincea.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "model/lingua.h"
#include "report/accoda_testo_relazione.h"

namespace vardo {

namespace {

bool Presente(const std::filesystem::path& p) {
  // The overload with an error code does not throw, so a path that cannot be examined counts as
  // absent.
  std::error_code e;
  return !p.empty() && std::filesystem::is_regular_file(p, e);
}

}  // namespace

ModelliRelazioneTrincea PercorsiModelloTrincea(const std::filesystem::path& cartellaDati,
                                               const std::string& codiceLingua) {
  // The code becomes part of a file name, so it is checked before any path is built. The empty
  // paths returned here make Presente fail, and no template is loaded.
  if (!CodiceLinguaValido(codiceLingua)) return {};
  std::string codice = codiceLingua;
  std::transform(codice.begin(), codice.end(), codice.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const std::filesystem::path cartella = cartellaDati / "Report" / "Drainage";
  return {cartella / ("Vardo_" + codice + ".doc"), cartella / ("Vardo_" + codice + ".htm")};
}

ModelloUsato ScriviRelazioneTrincea(ControlloTesto& testo, const ModelliRelazioneTrincea& modelli,
                                    const std::string& risultati) {
  testo.ImpostaTesto("");
  ModelloUsato usato = ModelloUsato::Nessuno;
  if (Presente(modelli.word) &&
      testo.Carica(modelli.word.string(), PosizioneCaricamento::Sostituisci,
                   FormatoDocumento::Doc) == EsitoTesto::Ok)
    usato = ModelloUsato::Word;
  // Reached by a missing Word template as well as by one that failed to load.
  if (usato == ModelloUsato::Nessuno && Presente(modelli.html) &&
      testo.Carica(modelli.html.string(), PosizioneCaricamento::Sostituisci,
                   FormatoDocumento::Html) == EsitoTesto::Ok)
    usato = ModelloUsato::Html;
  // The results begin a paragraph of their own after the template's last one.
  const std::string prima = testo.Testo();
  // A line break is added only after text that does not already end in one, so an empty document
  // does not begin with a blank line.
  const bool aCapo = !prima.empty() && prima.back() != '\n';
  AccodaTestoRelazione(testo, aCapo ? "\r\n" + risultati : risultati, "", false, 0, 0, 0);
  return usato;
}

}  // namespace vardo
