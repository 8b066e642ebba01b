#include "engine/analisi.h"

#include "engine/superfici.h"
#include "model/controllo_dati.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {

namespace {

void Rifiuta(int id, const char* predefinito) {
  MostraMessaggio(TestoLingua(id, predefinito), TestoLingua(0, "Vardo"), TipoMessaggio::Informazione);
}

// The refusals of the analysis command, before anything is emptied.
bool ImpostazioniRicercaValide(const Progetto& p) {
  const RecordModelloSezione& ms = p.ModelloSezione;
  const VincoliRicerca& v = ms.VincoliRicerca;
  switch (ms.TipoRicerca) {
    case kRicercaMaglia:
      return true;
    case kRicercaPunto:
      if (v.PuntoVincoloX != 0.0f && v.PuntoVincoloY != 0.0f) return true;
      Rifiuta(kTestoPuntoVincolo, "Assegnare il punto di passaggio dei cerchi.");
      return false;
    case kRicercaTrePunti:
      if (v.TrePuntiVincolo[1].X != v.TrePuntiVincolo[2].X && v.TrePuntiVincolo[1].X != v.TrePuntiVincolo[3].X)
        return true;
      break;
    case kRicercaDuePunti:
      return true;
    case kRicercaTangente:
      if (v.RettaVincolo[2].X > v.RettaVincolo[1].X) return true;
      break;
    case kRicercaZone:
      if (v.ZoneVincolo[2].X > v.ZoneVincolo[1].X && v.ZoneVincolo[4].X > v.ZoneVincolo[3].X) return true;
      break;
    case kRicercaSeriePunti: {
      bool punti = false, vuota = false;
      for (const RecordSerieVincolo& s : p.SerieVincoli) (UBound(s.Punti) >= 1 ? punti : vuota) = true;
      if (vuota || !punti)
        Rifiuta(kTestoSerieSenzaPunti, "E' stato scelto un calcolo vincolato su una serie di punti, ma non "
                                       "sono stati assegnati i vincoli.");
      return punti;
    }
    default:
      Rifiuta(kTestoRicercaNonPrevista, "Tipo di ricerca non disponibile.");
      return false;
  }
  Rifiuta(kTestoVincoliNonValidi, "Vincoli della ricerca non validi.");
  return false;
}

void PreparaRisultati(Progetto& p) {
  p.StatoSuperfici.ElencoSuperfici.assign(1, RecordSuperficie{});
  const DatiMaglia& g = p.ModelloSezione.DatiMaglia;
  p.MagliaCentri.Redim(g.MagliaNumX, g.MagliaNumY);
  p.MagliaCentriSfalsata.Redim(g.MagliaNumX, g.MagliaNumY);
}

}  // namespace

EsitoAnalisi EseguiAnalisi(Progetto& p, SessioneRicerca& r) {
  EsitoAnalisi e;
  const EsitoControlloDati controllo = ControllaDatiAnalisi(p);
  e.MetodoCambiato = controllo.MetodoCambiato;
  if (controllo.MetodoCambiato) MostraMessaggio(TestoMetodoCambiato(), {}, TipoMessaggio::Informazione);
  if (!controllo.Elenco.empty()) {
    e.Stato = StatoAnalisi::DatiMancanti;
    e.ElencoDati = controllo.Elenco;
    return e;
  }
  RecordModelloSezione& ms = p.ModelloSezione;
  if (ms.TipoSuperficie != 1) {
    e.Stato = StatoAnalisi::NonDisponibile;
    return e;
  }
  if (!ImpostazioniRicercaValide(p)) {
    e.Stato = StatoAnalisi::Rifiutata;
    return e;
  }
  PreparaRisultati(p);
  ms.AnalisiEseguita = 0;
  float kh = ms.CoefficienteSismicoKh, kv = ms.CoefficienteSismicoKv;
  const float fl = r.Fattori.Lunghezze;
  const long analizzatiPrima = r.CerchiAnalizzati;
  bool eseguita = false;
  if (ms.TipoRicerca == kRicercaSeriePunti) {
    for (std::size_t serie = 0; serie < p.SerieVincoli.size(); ++serie) {
      const auto& punti = p.SerieVincoli[serie].Punti;
      for (std::size_t k = 1; k < punti.size(); ++k) {
        const std::string etichetta = std::to_string(serie) + "*" + std::to_string(k);
        eseguita |= RicercaCerchi(p, r, kh, kv, e.FsMinimo, punti[k].X * fl, punti[k].Y * fl, ms.NumeroConci,
                                  etichetta).Eseguita;
      }
    }
  } else {
    const float xp = ms.TipoRicerca == kRicercaPunto ? ms.VincoliRicerca.PuntoVincoloX * fl : 0.0f;
    const float yp = ms.TipoRicerca == kRicercaPunto ? ms.VincoliRicerca.PuntoVincoloY * fl : 0.0f;
    eseguita = RicercaCerchi(p, r, kh, kv, e.FsMinimo, xp, yp, ms.NumeroConci, "0").Eseguita;
  }
  e.CerchiAnalizzati = r.CerchiAnalizzati - analizzatiPrima;
  if (!eseguita) {
    e.Stato = StatoAnalisi::ModelloNonCostruito;
    return e;
  }
  if (ms.TipoRicerca == kRicercaMaglia || ms.TipoRicerca == kRicercaTangente) r.Stato.FsCorrente = e.FsMinimo;
  ms.ModoVisualizzazioneSuperfici = 2;
  if (p.StatoSuperfici.SuperficieCritica == 0) {
    MostraMessaggio(TestoLingua(91200, "Nessuna superficie valida trovata: nessun cerchio ha dato un fattore di "
                                       "sicurezza."),
                    {}, TipoMessaggio::Informazione);
    e.Stato = StatoAnalisi::NessunaSuperficie;
    return e;
  }
  e.Stato = StatoAnalisi::Eseguita;
  return e;
}

}  // namespace vardo
