/*
 * Runs the report's chapters in order with the layout held back, then adds the contents and the
 * bookmark tree if there are headings. Each chapter is a std::function that signals failure by
 * throwing; ScriviRelazioneTR turns the exception into a message and stops there. The index is one
 * shared object, renewed before the chapters and read after them.
 */
#include "reinforced/relazione_comando_tr.h"

#include <exception>
#include <stdexcept>

#include "model/lingua.h"
#include "model/porta_utente.h"
#include "report/class_indice.h"

namespace vardo {

CapitoliRelazioneTR CapitoliRelazioneTRProgramma(const DocumentiRelazioneTR& documenti) {
  // Captured by value, since the function is kept and called when the caller's documents may be
  // gone.
  CapitoliRelazioneTR c;
  // A cover or theory document that cannot be loaded ends the chapter: told like any failure.
  c.Dati = [documenti](ContestoRelazioneTR& ctx, const Progetto& p, int16_t t) {
    if (RelazioneDati(ctx, p, t, documenti) != EsitoTesto::Ok)
      throw std::runtime_error(documenti.cartellaDati.string());
  };
  c.Risultati = [](ContestoRelazioneTR& ctx, const Progetto& p, int16_t t) {
    RelazioneRisultati(ctx, p, t);
  };
  return c;
}

std::optional<std::string> ScriviRelazioneTR(ContestoRelazioneTR& c, const Progetto& p, int16_t t,
                                             const CapitoliRelazioneTR& capitoli,
                                             FinestraRelazioneCalcolo* finestra,
                                             const std::function<void()>& eventi) {
  // Renewed before a chapter runs, so headings left by an earlier report cannot reach this one's
  // contents.
  IndiceRelazione() = std::make_unique<ClassIndice>();
  // The layout is held back while the chapters write (a table edit would lay the whole document
  // out again) and resumes however the chapters end.
  struct Massivo {
    ControlloTesto* testo;
    explicit Massivo(ControlloTesto* t) : testo(t) {
      if (testo) testo->ImpostaModoAggiornamento(kModoMassivo);
    }
    ~Massivo() {
      if (testo) testo->ImpostaModoAggiornamento(kModoNormale);
    }
  } massivo(c.testo);
  const std::pair<const char*,
                  const std::function<void(ContestoRelazioneTR&, const Progetto&, int16_t)>*>
      passi[] = {{"RelazioneDati", &capitoli.Dati}, {"RelazioneRisultati", &capitoli.Risultati}};
  for (const auto& [nome, capitolo] : passi) {
    std::string errore;
    try {
      // An empty function is skipped and counts as written.
      if (*capitolo) (*capitolo)(c, p, t);
    } catch (const std::exception& e) {
      errore = e.what();
    } catch (...) {
      // The text must not be empty, because an empty errore means the chapter succeeded.
      errore = "?";
    }
    if (!errore.empty()) {
      MostraMessaggio(TestoLingua(kTestoCapitoloRelazioneTRFallito,
                                  "This chapter of the report could not be written in full:") +
                          " " + nome + "\n" + errore,
                      {}, TipoMessaggio::Errore);
      return std::string(nome);
    }
    if (eventi) eventi();
  }
  ClassIndice& indice = *IndiceRelazione();
  // No heading means no contents and no tree, yet the result is still nullopt, as for a full
  // report.
  if (indice.CountElenco() < 1) return std::nullopt;
  if (finestra) finestra->CreaDialogBar();
  indice.ElencoNumerato(true);
  if (c.testo) indice.StampaIndice(*c.testo, TestoLingua(1005, "Indice"));
  const std::vector<NodoIndice> nodi =
      indice.CreateTreeview(TestoLingua(kTestoRadiceRelazioneTR, ""));
  if (finestra) finestra->MostraAlbero(nodi);
  return std::nullopt;
}

}  // namespace vardo
