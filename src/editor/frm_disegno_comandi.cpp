// The ribbon commands of the editor: the dispatcher by id, and the handlers of the view, edit,
// surfaces, analysis-option and report-setting commands. There is no common prologue: each
// command does its own redraw, snapshot and tool change.

#include <string>

#include <QCoreApplication>
#include <QTabWidget>

#include "editor/frm_disegno.h"
#include "engine/metodi.h"
#include "model/annulla.h"
#include "model/linee_sezione.h"
#include "model/numeri.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "prefs/frm_converter_unit_user.h"
#include "prefs/frm_options.h"
#include "render/frm_dimtesti.h"
#include "render/stili_testo.h"
#include "shell/frm_impostaz.h"
#include "shell/guardia_analisi.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {

namespace {

std::string Rifilato(const std::string& s) {
  const auto inizio = s.find_first_not_of(" \t");
  if (inizio == std::string::npos) return {};
  const auto fine = s.find_last_not_of(" \t");
  return s.substr(inizio, fine - inizio + 1);
}

// Commands whose work belongs to windows and routines still to be built: shown disabled, they
// run nothing until their own work registers a handler in their place.
constexpr int kNonDisponibili[] = {
    // project files, recent files, imports and exports of the application menu
    kComandoNuovo,
    kComandoApri,
    kComandoSalva,
    kComandoSalvaConNome,
    kComandoApriEsempi,
    kComandoRecente1,
    kComandoRecente2,
    kComandoRecente3,
    kComandoRecente4,
    // data tab
    kComandoDatiGenerali,
    kComandoInserisciVerticiProfilo,
    kComandoCancellaVerticiProfilo,
    kComandoTraslaSezione,
    kComandoInserisciVerticiStrato,
    kComandoCancellaVerticiStrato,
    // analysis tab
    kComandoVerificaDati,
    kComandoCalcola,
    kComandoRicercaAutomatica,
};

struct Metodo {
  int id;
  int16_t valore;
};
constexpr Metodo kMetodi[] = {{kComandoMetodoFellenius, 1}, {kComandoMetodoBishop, 2},
                              {kComandoMetodoJanbu, 3},     {kComandoMetodoBell, 4},
                              {kComandoMetodoDEM, 5},       {kComandoMetodoSarma, 6},
                              {kComandoMetodoSpencer, 7},   {kComandoMetodoMorgensternPrice, 8},
                              {kComandoMetodoZengLiang, 9}};

void Modificato() { progetto().ProgettoModificato = kVero; }

}  // namespace

void RegistraComandiNonDisponibili() {
  for (int id : kNonDisponibili) tabellaComandi().RegistraNonDisponibile(id);
}

void FRM_Disegno::DoAction_Excute(RibbonControl& controllo) {
  // A command cutting into a running analysis could change the list it is filling.
  if (AnalisiInCorso()) return;
  RibbonControl* precedente = controlloCorrente_;
  controlloCorrente_ = &controllo;
  try {
    tabellaComandi().Esegui(controllo.Id());
  } catch (...) {
    controlloCorrente_ = precedente;
    throw;
  }
  controlloCorrente_ = precedente;
  // A command that left the distributed-load or the wall tool leaves no unplaced work behind.
  AbbandonaCaricoInPosa();
  AbbandonaMuroInPosa();
}

void FRM_Disegno::RidisegnaComando() {
  if (RidisegnoComando) {
    RidisegnoComando();
    return;
  }
  Canvas_Paint_redraw();
}

void FRM_Disegno::PaginaPannello(int pagina, bool attiva) {
  if (SelezionaPannello) {
    SelezionaPannello(pagina, attiva);
    return;
  }
  if (TabControl) TabControl->setCurrentIndex(pagina);
  if (attiva && PannelloLaterale) {
    PannelloLaterale->show();
    PannelloLaterale->raise();
  }
}

namespace {
// The critical surface of the other kind describes no analysis of the kind chosen: its slices
// are not drawn over the section any more.
void LasciaSuperficieCritica(Progetto& p, int16_t tipo) {
  if (p.ModelloSezione.TipoSuperficie != tipo) p.StatoSuperfici.SuperficieCritica = 0;
}
}  // namespace

void FRM_Disegno::Mnu_Grafico_Superficie_Circolare() {
  RecordModelloSezione& m = progetto().ModelloSezione;
  if (m.TipoSuperficie != kSuperficiCircolari || m.AnalisiEseguita != 0) Modificato();
  LasciaSuperficieCritica(progetto(), kSuperficiCircolari);
  m.TipoSuperficie = kSuperficiCircolari;
  m.AnalisiEseguita = 0;
  RidisegnaComando();
  if (AggiornaPannello) AggiornaPannello();
}

void FRM_Disegno::Mnu_Grafico_Superficie_Qualsiasi() {
  RecordModelloSezione& m = progetto().ModelloSezione;
  if (m.TipoSuperficie != kSuperficiQualsiasi || m.AnalisiEseguita != 0) Modificato();
  LasciaSuperficieCritica(progetto(), kSuperficiQualsiasi);
  m.TipoSuperficie = kSuperficiQualsiasi;
  m.AnalisiEseguita = 0;
  // Fellenius and Bishop are circular methods: free-form surfaces go on with Janbu, as the
  // free-form search would make them, and the method buttons and the group caption say so.
  if (m.MetodoCalcolo <= kMetodoBishop) {
    m.MetodoCalcolo = kMetodoJanbu;
    Modificato();
  }
  if (principale_ && principale_->GroupOpzioniAnalisi)
    MostraNomeMetodo(*principale_->GroupOpzioniAnalisi);
  RidisegnaComando();
  if (AggiornaPannello) AggiornaPannello();
}

void RegistraComandiVista(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  auto testo = [e] {
    return e->ControlloCorrente() ? e->ControlloCorrente()->Text() : std::string();
  };
  auto entra = [e](ModoStrumento m) { return [e, m] { e->ModoComando = m; }; };

  // ---- view ----
  t.Registra(kComandoRidisegna, [e] { e->RidisegnaComando(); });
  // The canvas as it shows, proposed under the project's name.
  t.Registra(kComandoSalvaImmagine, [e] {
    if (!e->Canvas) return;
    SalvaImmagineBmp(e->Canvas->Composizione(), progetto().NomeFileProgetto, e);
  });
  t.Registra(kComandoZoomTutto, [e] {
    e->ModoComando = kModoNessuno;
    e->Mnu_Visualizza_Zoom_All();
  });
  // Zoom window, drag zoom and pan keep a line being entered: its points stay in the buffer.
  t.Registra(kComandoZoomFinestra, entra(kModoZoomFinestra));
  t.Registra(kComandoZoomDinamico, entra(kModoZoomTrascinato));
  t.Registra(kComandoSpostaVista, entra(kModoPan));
  auto passoZoom = [e](const char* direzione) {
    return [e, direzione] {
      e->ModoComando = kModoNessuno;
      Progetto& p = progetto();
      ScalaUtente s = e->Canvas->Scala();
      ZoomIncrementale(s, p.FinestraXMax, p.FinestraXMin, p.FinestraYMax, p.FinestraYMin,
                       p.ZoomVista, direzione, p.ZoomVistaPrecedente,
                       p.ModelloSezione.RapportoScalaSezione);
      e->Canvas->ImpostaScala(s);
      e->AdattaScalaCanvas();
      e->RidisegnaComando();
    };
  };
  t.Registra(kComandoZoomAvanti, passoZoom("+"));
  t.Registra(kComandoZoomIndietro, passoZoom("-"));
  t.Registra(kComandoZoomPrecedente, [e] {
    Progetto& p = progetto();
    p.ZoomVista = p.ZoomVistaPrecedente;
    e->AdattaScalaCanvas();
    e->RidisegnaComando();
  });
  t.Registra(kComandoGriglia, [e] {
    Progetto& p = progetto();
    p.AiutiDisegno.GrigliaVisibile = p.AiutiDisegno.GrigliaVisibile != 0.0f ? 0.0f : 1.0f;
    ImpostaGriglia(p);
    if (e->Principale()) e->Principale()->ImpostaPannelliVisualizzazione();
    e->RidisegnaComando();
  });
  // The snap shows in the status bar at once; the drawing itself does not change.
  t.Registra(kComandoAggancioGriglia, [e] {
    Progetto& p = progetto();
    p.AiutiDisegno.SnapGriglia = p.AiutiDisegno.SnapGriglia != kFalso ? kFalso : kVero;
    ImpostaGriglia(p);
    if (e->Principale()) e->Principale()->ImpostaPannelliVisualizzazione();
  });
  t.Registra(kComandoRetinaturaStrati, [e] {
    Progetto& p = progetto();
    p.AiutiDisegno.RetinaturaStrati = p.AiutiDisegno.RetinaturaStrati == 1 ? 0 : 1;
    e->RidisegnaComando();
  });

  // ---- edit ----
  auto annulla = [e](const char* direzione) {
    return [e, direzione] {
      AnnullaRipristina(statiAnnulla(), progetto(), direzione);
      e->AzzeraOggettiPresi();
      if (e->Agganci.Load_Prop) e->Agganci.Load_Prop();
    };
  };
  t.Registra(kComandoAnnulla, annulla("U"));
  t.Registra(kComandoRipeti, annulla("R"));
  t.Registra(kComandoAnnullamentoAttivo, [] {
    Progetto& p = progetto();
    p.UndoAttivo = p.UndoAttivo != kFalso ? kFalso : kVero;
  });

  // ---- tools, data boxes, combos ----
  t.Registra(kComandoSelezione, [e] {
    progetto().NumeroVerticiLinea = 0;
    e->ModoComando = kModoNessuno;
    e->AzzeraOggettiPresi();
    e->InitPol();
    e->PrimoPuntoInserito = 0;
    DeselezionaOggetti(progetto().CollezioneOggetti);
    e->RidisegnaComando();
  });
  t.Registra(kComandoPortaInPrimoPiano, [e] {
    PortaOggettoAvanti(progetto().CollezioneOggetti);
    e->AzzeraOggettiPresi();
    e->RidisegnaComando();
  });
  t.Registra(kComandoPortaSulloSfondo, [e] {
    PortaOggettoDietro(progetto().CollezioneOggetti);
    e->AzzeraOggettiPresi();
    e->RidisegnaComando();
  });
  // The drawing tools start from an empty buffer, so no stale point begins the next shape.
  auto disegna = [e](ModoStrumento modo) {
    return [e, modo] {
      e->ModoComando = modo;
      e->PrimoPuntoInserito = 0;
      e->InitPol();
    };
  };
  t.Registra(kComandoPolilinea, disegna(kModoPolilinea));
  t.Registra(kComandoRettangolo, disegna(kModoRettangolo));
  t.Registra(kComandoPoligono, disegna(kModoPoligono));
  t.Registra(kComandoCerchio, disegna(kModoCerchio));
  t.Registra(kComandoTesto, disegna(kModoTesto));
  t.Registra(kComandoEliminaTesti, [e] { e->Mnu_ElinaTesti(); });
  t.Registra(kComandoStiliTesto, [e] {
    MDIForm1* w = e->Principale();
    MostraStiliTesto(progetto(), w ? w->ComboFont : nullptr, w ? w->ComboFontSize : nullptr, e);
  });
  t.Registra(kComandoNomeCarattere, [e, testo] {
    FontTestoBase(progetto()) = Rifilato(testo());
    e->RidisegnaComando();
  });
  t.Registra(kComandoAltezzaCarattere, [e, testo] {
    const float v = static_cast<float>(ValoreNumerico(testo()));
    AltezzaTestoBase(progetto()) = v;
    e->CopiaDimensioneFont = v;
    e->RidisegnaComando();
  });
  t.Registra(kComandoFaldaAttiva, [e] {
    Progetto& p = progetto();
    e->ModoComando = kModoNessuno;
    const int indice = e->ControlloCorrente() ? e->ControlloCorrente()->ListIndex() : 0;
    if (p.FaldaAttiva != indice) Modificato();
    p.FaldaAttiva = static_cast<int16_t>(indice);
    p.NumeroVerticiLinea = 0;
    e->RidisegnaComando();
  });

  // ---- surfaces ----
  t.Registra(kComandoSuperficiCircolari, [e] { e->Mnu_Grafico_Superficie_Circolare(); });
  t.Registra(kComandoSuperficiQualsiasi, [e] { e->Mnu_Grafico_Superficie_Qualsiasi(); });
  t.Registra(kComandoInserisciMaglia, [e] {
    Progetto& p = progetto();
    p.ModelloSezione.AnalisiEseguita = 0;
    p.ModelloSezione.VistaRisultati = kVistaSuperfici;
    e->ModoComando = kModoMagliaInserisci;
    SalvaStatoAnnulla(statiAnnulla(), p);
  });
  // The snapshot comes first, also when the grid is already collapsed.
  t.Registra(kComandoCancellaMaglia, [e] {
    Progetto& p = progetto();
    SalvaStatoAnnulla(statiAnnulla(), p);
    DatiMaglia& m = p.ModelloSezione.DatiMaglia;
    if (m.MagliaXMax != m.MagliaXMin) Modificato();
    m.MagliaXMax = m.MagliaXMin;
    e->RidisegnaComando();
  });

  // ---- analysis options ----
  t.Registra(kComandoOpzioniAnalisi, [e] { e->PaginaPannello(6, false); });
  t.Registra(kComandoRicercaLibera, [e] {
    Progetto& p = progetto();
    if (p.ModelloSezione.TipoRicerca != kRicercaMaglia) Modificato();
    p.ModelloSezione.TipoRicerca = kRicercaMaglia;
    e->PaginaPannello(0, true);
  });
  t.Registra(kComandoRicercaVincolata, [e] {
    Progetto& p = progetto();
    if (p.ModelloSezione.TipoRicerca != kRicercaPunto) Modificato();
    p.ModelloSezione.TipoRicerca = kRicercaPunto;
    e->PaginaPannello(5, true);
  });
  for (const Metodo& m : kMetodi) {
    t.Registra(m.id, [e, m] {
      Progetto& p = progetto();
      if (p.ModelloSezione.MetodoCalcolo != m.valore) Modificato();
      p.ModelloSezione.MetodoCalcolo = m.valore;
      MDIForm1* w = e->Principale();
      if (w && w->GroupOpzioniAnalisi) MostraNomeMetodo(*w->GroupOpzioniAnalisi);
    });
  }
  // The list keeps one empty element: no analysed surface.
  t.Registra(kComandoCancellaRisultati, [e] {
    Progetto& p = progetto();
    if (p.StatoSuperfici.ElencoSuperfici.size() > 1) Modificato();
    p.StatoSuperfici.ElencoSuperfici.assign(1, RecordSuperficie{});
    e->RidisegnaComando();
  });
  t.Registra(kComandoSpostaMaglia, [e] {
    e->ModoComando = kModoMagliaSposta;
    SalvaStatoAnnulla(statiAnnulla(), progetto());
  });
  t.Registra(kComandoRisultati, [e] { e->PaginaPannello(7, true); });
  // The two measuring tools.
  t.Registra(kComandoDistanza, entra(kModoDistanza));
  t.Registra(kComandoFsNelPunto, entra(kModoFattoreSicurezza));
  t.Registra(kComandoSintesi, [e] { e->PaginaPannello(7, true); });

  // ---- section tools ----
  t.Registra(kComandoQuoteProfilo, [e] {
    e->ModoComando = kModoQuote;
    int16_t indice = 0;
    if (e->PopupControl) e->Popup_Quote(indice);
    uint8_t& quote = preferenze().Visualizzazione.MostraQuoteProgressive;
    if (quote == 0) quote = 1;
    e->RidisegnaComando();
  });

  // ---- leaving the program ----
  t.Registra(kComandoEsci, [e] {
    if (MDIForm1* w = e->Principale(); w && w->isVisible()) w->close();
  });
  t.Registra(kComandoInternazionale, [e] {
    MDIForm1* w = e->Principale();
    if (!w) return;
    MostraImpostazioniInternazionali(w);
    // The dialog closes the window itself when the units changed: once is enough.
    if (w->isVisible()) w->close();
  });

  // ---- report settings ----
  t.Registra(kComandoIntestazioneRelazione,
             [testo] { preferenze().Relazione.IntestazioneRelazione = testo(); });
  t.Registra(kComandoCenniTeorici, [] {
    int16_t& v = preferenze().Relazione.CenniTeoriciRelazione;
    v = v == 1 ? 0 : 1;
  });
  t.Registra(kComandoStileCelleTabelle, [] {
    int16_t& v = preferenze().Relazione.StileCelleTabelle;
    v = v == 1 ? 0 : 1;
  });
  t.Registra(kComandoRelazioneRidotta, [] {
    uint8_t& v = preferenze().Generali.RelazioneRidotta;
    v = v == 0 ? 1 : 0;
  });
  // The report margins are the preference record's, shared with the report window.
  auto margine = [testo](float RecordOpzioniRelazione::*campo) {
    return [testo, campo] {
      preferenze().Relazione.*campo = static_cast<float>(ValoreNumerico(testo()));
    };
  };
  t.Registra(kComandoMargineSuperiore, margine(&RecordOpzioniRelazione::MargineSuperioreRelazione));
  t.Registra(kComandoMargineInferiore, margine(&RecordOpzioniRelazione::MargineInferioreRelazione));
  t.Registra(kComandoMargineSinistro, margine(&RecordOpzioniRelazione::MargineSinistroRelazione));
  t.Registra(kComandoMargineDestro, margine(&RecordOpzioniRelazione::MargineDestroRelazione));

  // ---- help tab ----
  t.Registra(kComandoConvertitoreUnita, [e] {
    FRM_CONVERTER_UNIT_USER convertitore(e->window());
    convertitore.exec();
  });

  // ---- preferences ----
  // The canvas takes the colours again and is redrawn also after Cancel.
  t.Registra(kComandoOpzioni, [e] {
    ApriOpzioni(e->window(), true, "");
    if (e->Canvas) e->Canvas->Superficie().ForeColor = preferenze().Generali.ColoreLineePrimario;
    e->ColoreSfondoCanvas = preferenze().Generali.ColoreSfondo;
    e->Canvas_Paint_redraw();
  });
}

}  // namespace vardo
