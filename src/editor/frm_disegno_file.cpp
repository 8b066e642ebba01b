// The project commands of the editor: new, open, save, save-as, the recent files, the project
// named on the command line and the editor's part of the program's exit.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include <QCoreApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QStandardPaths>

#include "editor/frm_disegno.h"
#include "editor/frm_disegno_sintesi.h"
#include "editor/progetto_comandi.h"
#include "engine/dem_dati.h"
#include "exchange/esporta_opere.h"
#include "exchange/progetto_pen.h"
#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/file_progetto.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/muri.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/recenti.h"
#include "model/unita.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "report/relazione_calcolo.h"
#include "seismic/coefficienti_sismici.h"
#include "shell/avvio.h"
#include "shell/cartella_progetti.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

std::string TitoloApplicazione() { return TitoloProgramma(); }

std::string CartellaProgramma() { return QCoreApplication::applicationDirPath().toStdString(); }

// A dialog title: the command's caption without its accelerator mark, when it has one.
std::string TitoloDialogo(int id) {
  std::string t = TestoLingua(id, "");
  if (!t.empty() && t[0] == '&') t.erase(0, 1);
  return t;
}

// Days since 30 December 1899, local time.
double DataOggi() {
  const QDateTime adesso = QDateTime::currentDateTime();
  const QDateTime origine(QDate(1899, 12, 30), QTime(0, 0));
  return static_cast<double>(origine.msecsTo(adesso)) / 86400000.0;
}

// The 1-based filter entry whose pattern the chosen file matches; 1 (the preselected entry)
// when none does.
int16_t PosizioneFiltro(const std::vector<VoceFileApertura>& tabella, const std::string& scelto) {
  const std::string est = EstensioneMaiuscola(scelto);
  for (std::size_t i = 0; i < tabella.size(); ++i) {
    if (EstensioneMaiuscola(tabella[i].modello) == est) return static_cast<int16_t>(i + 1);
  }
  return 1;
}

// The numbers of a project are in the units it was saved in, so those units are in use while
// it is open. When they are not the user's, the information line says so, with the labels now
// shown, instead of leaving the change unsaid.
void AvvisaUnitaProgetto(const Progetto& p, QLineEdit* riga) {
  if (riga == nullptr) return;
  const auto utente = [](const char* chiave, const char* predefinito) {
    const std::string t = archivioImpostazioni().Leggi(statoShell().NomeAppRegistro,
                                                       kSezioneImpostazioni, chiave, predefinito);
    return static_cast<int32_t>(ValoreNumerico(t));
  };
  if (utente("Lunghezze", "11") == p.UnitaLunghezze && utente("PESI", "1") == p.UnitaPesi &&
      utente("PRESSIONI", "8") == p.UnitaPressioni && utente("FORZE", "16") == p.UnitaForze)
    return;
  const auto pulita = [](const std::string& e) {
    const auto a = e.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : e.substr(a);
  };
  riga->setText(QString::fromStdString(
      TestoLingua(105000, "Il progetto aperto usa le sue unità di misura:") + " " +
      pulita(EtichettaLunghezze()) + ", " + pulita(EtichettaPesi()) + ", " +
      pulita(EtichettaPressioni()) + ", " + pulita(EtichettaForze()) + ". " +
      TestoLingua(105001, "Un nuovo progetto torna alle unità scelte nelle impostazioni.")));
}

constexpr int kTestoRelazioneInScrittura = 104000;

}  // namespace

void FRM_Disegno::ImpostaTitoloPrincipale(const std::string& titolo) {
  if (principale_) principale_->setWindowTitle(QString::fromStdString(titolo));
}

void FRM_Disegno::AggiornaRibbonFile() {
  if (!principale_) return;
  const StatoShell& s = statoShell();
  for (int k = 1; k <= kNumeroRecenti; ++k) {
    const std::string& percorso = s.FileRecenti[static_cast<std::size_t>(k)];
    for (RibbonControl* c : principale_->Ribbonbar().FindControls(kComandoRecente1 + k - 1)) {
      c->SetCaption(AbbreviaPercorso(percorso));
      c->SetEnabled(EsisteFile(percorso) != kFalso);
    }
  }
  principale_->Ribbonbar().RequestUpdate();
}

namespace {
std::optional<std::size_t> ImprontaProgetto(const Progetto& p) {
  std::string byte;
  if (!ByteProgetto(p, byte)) return std::nullopt;
  return std::hash<std::string>{}(byte);
}
}  // namespace

void FRM_Disegno::RicordaSalvato() { improntaSalvata_ = ImprontaProgetto(progetto()); }

bool FRM_Disegno::UgualeAlSalvato() const {
  return improntaSalvata_ && ImprontaProgetto(progetto()) == improntaSalvata_;
}

int FRM_Disegno::Salva_YesNo(Flag& modificato) {
  if (modificato != kVero) return 0;
  Progetto& p = progetto();
  // A click flags the project even when it changed nothing: a project still as saved asks nothing.
  if (&modificato == &p.ProgettoModificato && UgualeAlSalvato()) {
    modificato = kFalso;
    return 0;
  }
  const std::string testo = TestoLingua(833, "") + " " + p.NomeFileProgetto + "?";
  const Risposta r = portaUtente().Domanda(testo, TitoloApplicazione(), true);
  if (r == Risposta::Annulla) return 2;
  if (r == Risposta::No) {
    modificato = kFalso;
    return 7;
  }
  if (PercorsoSenzaNomeAttuale(p.NomeFileProgetto)) {
    if (Salva_Nome()) modificato = kFalso;
  } else if (SalvaProgetto(p, p.NomeFileProgetto)) {
    modificato = kFalso;
    RicordaSalvato();
  }
  // A cancelled save-as or a failed save leaves the project unsaved: the caller stops.
  return modificato == kVero ? 2 : 6;
}

std::string FRM_Disegno::GetFileName(const std::string& proposto, int16_t& posizione) {
  RichiestaDialogoFile r;
  r.titolo = TitoloDialogo(213);
  r.filtro = FiltroSalvataggio(TitoloApplicazione());
  if (PercorsoSenzaNomeAttuale(proposto)) {
    // An unnamed project is offered the folder of the last project, or the documents folder.
    r.cartella = CartellaProgetti();
    r.nomeFile = "Noname.sta";
  } else {
    const std::string nome = NomeProposto(proposto);
    r.cartella = std::filesystem::path(nome).parent_path().string();
    r.nomeFile = std::filesystem::path(nome).filename().string();
  }
  const std::string scelto = SalvaFileDialogo(this, r);
  if (!scelto.empty()) posizione = PosizioneFiltroSalvataggio(scelto);
  return scelto;
}

bool FRM_Disegno::Salva_Nome() {
  Progetto& p = progetto();
  int16_t posizione = 0;
  std::string scelto;
  TentaPasso([&] { scelto = GetFileName(p.NomeFileProgetto, posizione); });
  TentaPasso([] { QCoreApplication::processEvents(); });
  bool salvato = false;
  if (!scelto.empty() && posizione == 1 && SalvaProgetto(p, scelto)) {
    salvato = true;
    p.ProgettoModificato = kFalso;
    ImpostaTitoloPrincipale(TitoloApplicazione() + " - " + scelto);
    p.NomeFileProgetto = scelto;
    if (FinisceConSta(scelto, false)) {
      AggiornaRecenti(statoShell().NomeAppRegistro, statoShell().FileRecenti, scelto, "Recent");
      AggiornaRibbonFile();
    }
  } else if (!scelto.empty() && posizione == 2) {
    // The model as a K.O.R.V. text file; the project keeps its name and its unsaved state.
    std::string errore;
    if (!ScriviFileKorvex(p, scelto, errore))
      MostraMessaggio(
          TestoLingua(107020, "Questo file non è stato scritto:") + "\n" + scelto + ": " + errore,
          TitoloApplicazione(), TipoMessaggio::Errore);
  }
  TentaPasso([&] { Canvas_Paint_redraw(); });
  if (salvato) RicordaSalvato();
  return salvato;
}

bool FRM_Disegno::Aprifile(std::string& nome, const std::string& filtro, int16_t& posizione) {
  RichiestaDialogoFile r;
  if (ApriDaCartellaProgramma) {
    const std::filesystem::path dati = CartellaDati(CartellaProgramma());
    std::error_code e;
    r.cartella =
        (std::filesystem::is_directory(dati / "Examples", e) ? dati / "Examples" : dati).string();
  }
  r.titolo = TitoloDialogo(212);
  r.filtro = filtro;
  const std::string scelto = ApriFileDialogo(this, r);
  if (scelto.empty()) return false;
  nome = scelto;
  posizione = PosizioneFiltro(TabellaFileApertura(TitoloApplicazione()), scelto);
  if (FinisceConSta(nome, true)) {
    AggiornaRecenti(statoShell().NomeAppRegistro, statoShell().FileRecenti, nome, "Recent");
    AggiornaRibbonFile();
  }
  return true;
}

bool FRM_Disegno::CaricaFileProgetto(const std::string& percorso) {
  Progetto& p = progetto();
  svasoRapido() = kFalso;
  ScaricaForm();
  // The name changes only with the project: a file that does not load keeps the old name, so
  // a later save never writes the old project over the file that failed.
  if (!CaricaProgetto(p, percorso)) return false;
  p.NomeFileProgetto = percorso;
  p.ProgettoModificato = kFalso;
  ++caricamenti_;
  RicordaSalvato();
  return true;
}

void FRM_Disegno::Apri() {
  Progetto& p = progetto();
  Salva_YesNo(p.ProgettoModificato);
  if (p.ProgettoModificato == kVero) return;

  const std::vector<VoceFileApertura> tabella = TabellaFileApertura(TitoloApplicazione());
  std::string nome = p.NomeFileProgetto;
  int16_t posizione = 0;
  const bool scelto = Aprifile(nome, FiltroDaTabella(tabella), posizione);
  archivioImpostazioni().Scrivi(statoShell().NomeAppRegistro, kSezioneImpostazioni, "Recent", nome);
  QCoreApplication::processEvents();
  if (!scelto) return;

  TipoFileApertura tipo{};
  if (!TipoDaPosizione(tabella, posizione, tipo)) return;
  switch (tipo) {
    case TipoFileApertura::Progetto:
      if (CaricaFileProgetto(nome)) {
        ImpostaTitoloPrincipale(nome + " - " + TitoloApplicazione());
        AggiornaRibbonFile();
      }
      break;
    case TipoFileApertura::ProgettoPen: {
      // The old file becomes a project file beside it, which then opens like any project; a
      // conversion that fails or is declined leaves everything as it was.
      std::string convertito;
      if (!ConvertiProgettoPen(nome, p, unitaVisualizzazione(), convertito)) return;
      if (CaricaFileProgetto(convertito)) {
        ImpostaTitoloPrincipale(convertito + " - " + TitoloApplicazione());
        AggiornaRibbonFile();
      }
      break;
    }
    case TipoFileApertura::ScambioRPX:
    case TipoFileApertura::ScambioQLN:
    case TipoFileApertura::ScambioHZT:
    case TipoFileApertura::ScambioTermola:
    case TipoFileApertura::ScambioVKB:
      if (!ImportaFileScambio(EstensioneScambio(tipo), nome, true)) return;
      break;
    case TipoFileApertura::SezioniESP:
      // Until the section import is built its hook is empty and nothing is read.
      if (!Agganci.SezioniPenetrometrie) return;
      Agganci.SezioniPenetrometrie(nome);
      Inizializza();
      break;
  }
  if (!isVisible()) show();
  ImpostaUnita(p);
  Inizializza();
  p.ZoomVistaPrecedente = p.ZoomVista;
  TentaPasso([&] { AvvisaUnitaProgetto(p, principale_ ? principale_->TxtInfo : nullptr); });
}

void FRM_Disegno::Nuovo(Flag& modificato) {
  Progetto& p = progetto();
  TentaPasso([&] { ScaricaForm(); });
  TentaPasso([&] {
    p.ModelloSezione.VistaRisultati = kVistaSuperfici;
    ModoComando = kModoNessuno;
    svasoRapido() = kFalso;
  });
  TentaPasso([&] {
    if (principale_ && principale_->Ribbonbar().TabCount() > 0)
      principale_->Ribbonbar().Tab(0)->SetSelected(true);
  });
  TentaPasso([&] { Salva_YesNo(modificato); });
  if (modificato == kVero) return;

  TentaPasso([&] {
    p.NomeFileProgetto = NuovoPercorsoSenzaNome();
    ImpostaTitoloPrincipale(TitoloApplicazione() + " - " + p.NomeFileProgetto);
  });
  TentaPasso([&] { Canvas->setCursor(Qt::CrossCursor); });
  TentaPasso([&] { AzzeraProgetto(p); });
  TentaPasso([&] { AzzeraParametriSismici(p); });
  // Picks into the old collection must not act on the new one.
  TentaPasso([&] { AzzeraOggettiPresi(); });
  TentaPasso([&] {
    ElencoStatiAnnulla& elenco = statiAnnulla();
    elenco.Refresh();
    if (elenco.ListCount() > 0)
      EliminaStatiAnnulla(elenco, 0,
                          static_cast<int16_t>(std::min<long>(elenco.ListCount() - 1, 32767)));
  });
  TentaPasso([&] { AzzeraDatiDEM(p); });
  // A project opened before brought its own units (its numbers are in them); a new project is
  // in the units the user chose, and its defaults are converted into those.
  TentaPasso([&] { LeggiUnitaVisualizzazione(); });
  TentaPasso([&] { ReimpostaNuovoProgetto(p, DataOggi()); });
  TentaPasso([&] {
    if (Sintesi) AzzeraLegendaMappaSintesi(*Sintesi);
  });
  TentaPasso([&] { Inizializza(); });
  TentaPasso([&] {
    if (!isVisible()) show();
  });
  TentaPasso([&] {
    ScalaUtente s = Canvas->Scala();
    float zoom = 0.0f;  // the fit of a new project leaves ZoomVista alone
    AdattaScala(s, p.FinestraXMax, p.FinestraXMin, p.FinestraYMax, p.FinestraYMin, zoom,
                p.ModelloSezione.RapportoScalaSezione);
    Canvas->ImpostaScala(s);
    CollocaRighelli();
    p.ZoomVistaPrecedente = p.ZoomVista;
  });
  TentaPasso([&] {
    if (Agganci.Load_Prop) Agganci.Load_Prop();
  });
  TentaPasso([&] { ComboFadeInizializza(); });
  TentaPasso([&] { ComboPiezometriInizializza(); });
  TentaPasso([&] { Disable_Pinfo(1, false); });
  TentaPasso([&] { RicordaSalvato(); });
  TentaPasso([&] {
    if (principale_ && principale_->TxtInfo)
      principale_->TxtInfo->setText(QString::fromStdString(
          TestoLingua(30920,
                      "This bar can be used as shortcut to some commands: use the same letters of "
                      "menu followed by enter.")));
  });
}

void FRM_Disegno::Mnu_File_Apri() {
  Progetto& p = progetto();
  ModoComando = kModoNessuno;
  p.ModelloSezione.VistaRisultati = kVistaSuperfici;
  Canvas_Paint_redraw();
  Redim(p.VerticiLineaX, 0);
  Redim(p.VerticiLineaY, 0);
  p.NumeroVerticiLinea = 0;
  const long letti = caricamenti_;
  Apri();
  if (Agganci.Load_Prop) Agganci.Load_Prop();
  Disable_Pinfo(1, false);
  Canvas_Paint_redraw();
  // As shown: the redraw rebuilds the profile over the walls and places the labels.
  if (caricamenti_ != letti && p.ProgettoModificato == kFalso) RicordaSalvato();
}

void FRM_Disegno::Mnu_File_Salva() {
  Progetto& p = progetto();
  ModoComando = kModoNessuno;
  if (PercorsoSenzaNomeAttuale(p.NomeFileProgetto)) {
    Salva_Nome();
  } else if (SalvaProgetto(p, p.NomeFileProgetto)) {
    p.ProgettoModificato = kFalso;
    RicordaSalvato();
  }
}

void FRM_Disegno::Mnu_file_rec(const std::string& percorso) {
  Progetto& p = progetto();
  if (EsisteFile(percorso) == kFalso) return;
  Salva_YesNo(p.ProgettoModificato);
  if (p.ProgettoModificato == kVero) return;
  if (!CaricaFileProgetto(percorso)) return;
  ImpostaTitoloPrincipale(percorso + " - " + TitoloApplicazione());
  AggiornaRibbonFile();
  if (Agganci.Load_Prop) Agganci.Load_Prop();
  Disable_Pinfo(1, false);
  RicordaSalvato();
}

std::vector<LettoreRigaComando> FRM_Disegno::TabellaLettoriRigaComando() {
  // The exchange readers fill their rows as they are built; an empty row reads nothing.
  // The program mode, title and settings name of an exchange file were set at start-up.
  auto scambio = [this](const char* estensione) {
    return [this, estensione](const std::string& percorso) {
      return ImportaFileScambio(estensione, percorso, false);
    };
  };
  return {{".VKBTOVARDO", scambio(".VKBTOVARDO")},
          {".RPXTOVARDO", scambio(".RPXTOVARDO")},
          {".QLNTOVARDO", scambio(".QLNTOVARDO")},
          {".HZTTOVARDO", scambio(".HZTTOVARDO")},
          {".ESP",
           [this](const std::string& percorso) {
             if (!Agganci.SezioniPenetrometrie) return false;
             Agganci.SezioniPenetrometrie(percorso);
             Inizializza();
             return true;
           }},
          {".TERMOLATOVARDO", scambio(".TERMOLATOVARDO")}};
}

void FRM_Disegno::OpenCommand(const std::string& rigaComando) {
  Progetto& p = progetto();
  const std::string percorso = TogliVirgolette(rigaComando);
  p.FinestraXMax = 100.0f;
  p.FinestraYMax = 100.0f;
  p.FinestraXMin = 0.0f;
  p.FinestraYMin = 0.0f;
  const std::string estensione = EstensioneMaiuscola(percorso);
  const bool progettoSta = estensione == ".STA";
  const long letti = caricamenti_;
  if (EsisteFile(percorso) != kFalso) {
    // The caption names a file only once something reads it: a refused or unknown file
    // leaves the project and its caption as they were.
    if (progettoSta && CaricaProgetto(p, percorso)) {
      ImpostaTitoloPrincipale(percorso + " - " + TitoloApplicazione());
      p.NomeFileProgetto = percorso;
      ++caricamenti_;
      ProfiloSopraMuri();
      if (Agganci.Load_Prop) Agganci.Load_Prop();
    }
    for (const LettoreRigaComando& l : LettoriRigaComando) {
      if (l.estensione != estensione) continue;
      if (l.leggi && l.leggi(percorso))
        ImpostaTitoloPrincipale(percorso + " - " + TitoloApplicazione());
      break;
    }
  }
  p.ZoomVista = 0.0f;
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  AdattaScalaCanvas();
  if (!progettoSta) Mnu_Legenda("AD");
  Canvas_Paint_redraw();
  p.ZoomVistaPrecedente = p.ZoomVista;
  AggiornaRelazioneRidotta();
  AggiornaRibbonFile();
  if (caricamenti_ != letti) RicordaSalvato();
}

bool FRM_Disegno::ChiusuraEditor() {
  Progetto& p = progetto();
  TentaPasso([&] { ScaricaForm(); });
  bool annulla = true;  // a failure inside the save question keeps the program open
  TentaPasso([&] { annulla = Salva_YesNo(p.ProgettoModificato) == 2; });
  if (!annulla) {
    TentaPasso([&] {
      ElencoStatiAnnulla& elenco = statiAnnulla();
      elenco.Refresh();
      if (elenco.ListCount() > 0)
        EliminaStatiAnnulla(elenco, 0,
                            static_cast<int16_t>(std::min<long>(elenco.ListCount() - 1, 32767)));
    });
  }
  TentaPasso([&] { SalvaImpostazioni(PercorsoPreferenze()); });
  return !annulla;
}

void RegistraComandiFile(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  editor.LettoriRigaComando = editor.TabellaLettoriRigaComando();
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoNuovo, [e] {
    e->Nuovo(progetto().ProgettoModificato);
    // Offered whatever the answer to the save question.
    if (e->PopupNuovoProgetto) e->PopupNuovoProgetto();
    e->Canvas_Paint_redraw();
    if (progetto().ProgettoModificato == kFalso) e->RicordaSalvato();
  });
  t.Registra(kComandoApri, [e] { e->Mnu_File_Apri(); });
  t.Registra(kComandoApriEsempi, [e] {
    e->ApriDaCartellaProgramma = true;
    try {
      e->Mnu_File_Apri();
    } catch (...) {
      e->ApriDaCartellaProgramma = false;
      throw;
    }
    e->ApriDaCartellaProgramma = false;
  });
  t.Registra(kComandoSalva, [e] { e->Mnu_File_Salva(); });
  t.Registra(kComandoSalvaConNome, [e] { e->Salva_Nome(); });
  for (int k = 1; k <= kNumeroRecenti; ++k) {
    t.Registra(kComandoRecente1 + k - 1,
               [e, k] { e->Mnu_file_rec(statoShell().FileRecenti[static_cast<std::size_t>(k)]); });
  }

  if (MDIForm1* w = editor.Principale()) {
    w->ChiudiEditor = [e] {
      // The report window is still being filled from the project: the program stays.
      if (RelazioneInScrittura()) {
        MostraMessaggio(TestoLingua(kTestoRelazioneInScrittura,
                                    "The calculation report is still being written: close the "
                                    "program once it is done."),
                        TitoloApplicazione(), TipoMessaggio::Informazione);
        return false;
      }
      return e->ChiusuraEditor();
    };
    w->CaricaImpostazioni = [] { CaricaImpostazioni(PercorsoPreferenze()); };
    w->CaricaStili = [] { CaricaStili(); };
    w->SalvaStili = [] { SalvaStili(); };
  }
}

}  // namespace vardo
