// The exchange files of the sibling programs: read into a staging project that replaces the
// current one only when the whole file was read, then the view steps every import ends with.
#include <algorithm>
#include <filesystem>

#include <QCoreApplication>
#include <QDateTime>

#include "editor/frm_disegno.h"
#include "editor/progetto_comandi.h"
#include "engine/dem_dati.h"
#include "exchange/importa_scambio.h"
#include "exchange/prova_penetrometrica.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/muri.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/utilita_qt.h"
#include "seismic/coefficienti_sismici.h"
#include "shell/avvio.h"
#include "shell/cartella_progetti.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

constexpr int kTestoProvaMancante = 770;
constexpr const char* kFiltroTermola = "Termola To Vardo  (*.termolatovardo)|*.termolatovardo";

// The text from the last "." of the file name, "" when it has none.
std::string EstensioneNome(const std::string& percorso) {
  const std::string nome = std::filesystem::path(percorso).filename().string();
  const std::size_t punto = nome.rfind('.');
  return punto == std::string::npos ? std::string() : nome.substr(punto);
}

double Oggi() {
  const QDateTime origine(QDate(1899, 12, 30), QTime(0, 0));
  return static_cast<double>(origine.msecsTo(QDateTime::currentDateTime())) / 86400000.0;
}

using Lettore = EsitoImportazione (*)(const std::string&, Progetto&, const UnitaVisualizzazione&);

Lettore LettoreDaEstensione(const std::string& estensione) {
  if (estensione == ".QLNTOVARDO") return LeggiFileQLN;
  if (estensione == ".HZTTOVARDO") return LeggiFileHZT;
  if (estensione == ".RPXTOVARDO") return LeggiFileRPX;
  if (estensione == ".VKBTOVARDO") return LeggiFileVKB;
  if (estensione == ".TERMOLATOVARDO") return LeggiFileTermola;
  return nullptr;
}

// A new project as New leaves it, in the display units in use, with the current program mode
// and undo switch.
Progetto ProgettoDiAppoggio(const Progetto& attuale) {
  Progetto nuovo;
  AzzeraProgetto(nuovo);
  AzzeraParametriSismici(nuovo);
  AzzeraDatiDEM(nuovo);
  ReimpostaNuovoProgetto(nuovo, Oggi());
  nuovo.UnitaLunghezze = attuale.UnitaLunghezze;
  nuovo.UnitaPesi = attuale.UnitaPesi;
  nuovo.UnitaPressioni = attuale.UnitaPressioni;
  nuovo.UnitaForze = attuale.UnitaForze;
  nuovo.ModoProgetto = attuale.ModoProgetto;
  nuovo.UndoAttivo = attuale.UndoAttivo;
  nuovo.ZoomVista = attuale.ZoomVista;
  nuovo.ZoomVistaPrecedente = attuale.ZoomVistaPrecedente;
  nuovo.NomeFileProgetto = NuovoPercorsoSenzaNome();
  return nuovo;
}

}  // namespace

Progetto ProgettoNuovoDiAppoggio(const Progetto& attuale) { return ProgettoDiAppoggio(attuale); }

bool FRM_Disegno::ImportaFileScambio(const std::string& estensione, const std::string& percorso,
                                     bool impostaModo) {
  const Lettore leggi = LettoreDaEstensione(estensione);
  if (!leggi) return false;
  Progetto& p = progetto();
  Progetto nuovo = ProgettoDiAppoggio(p);
  const EsitoImportazione esito = leggi(percorso, nuovo, unitaVisualizzazione());
  if (!esito.riuscito) {
    portaUtente().Messaggio(esito.Messaggio(), TitoloProgramma(), TipoMessaggio::Avviso);
    return false;
  }

  ScaricaForm();
  AzzeraOggettiPresi();
  // The imported model starts its own history, as a new project does.
  ElencoStatiAnnulla& elenco = statiAnnulla();
  elenco.Refresh();
  if (elenco.ListCount() > 0)
    EliminaStatiAnnulla(elenco, 0,
                        static_cast<int16_t>(std::min<long>(elenco.ListCount() - 1, 32767)));
  p = std::move(nuovo);

  if (impostaModo) {
    const ModoScambio v = ModoAperturaScambio(estensione);
    p.ModoProgetto = v.modo;
    ImpostaTitoloApplicazione(v.titolo);
    statoShell().NomeAppRegistro = v.nomeRegistro;
  }
  // The state the first redraw of an imported model used to leave; the drawing itself no
  // longer writes the standard, so a later choice of the user stands.
  if (ModoConStrutturaImportata(p.ModoProgetto)) p.ModelloSezione.IndiceNormativa = 2.0f;

  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  ScalaUtente s = Canvas->Scala();
  float zoom = 0.0f;
  AdattaScala(s, p.FinestraXMax, p.FinestraXMin, p.FinestraYMax, p.FinestraYMin, zoom,
              p.ModelloSezione.RapportoScalaSezione);
  Canvas->ImpostaScala(s);
  CollocaRighelli();
  Inizializza();
  Canvas_Paint_redraw();
  p.ZoomVistaPrecedente = p.ZoomVista;
  if (estensione == ".TERMOLATOVARDO") Mnu_Legenda("A");
  if (estensione != ".HZTTOVARDO") SalvaStatoAnnulla();
  ImpostaTitoloPrincipale(percorso + " - " + TitoloProgramma());
  return true;
}

void FRM_Disegno::ProfiloSopraMuri() {
  Progetto& p = progetto();
  RecordModelloSezione& m = p.ModelloSezione;
  if (m.LineeSezione.empty()) return;
  RecordLineaSezione& suolo = m.LineeSezione[0];
  ProfiloConMuri(p, suolo.Vertici);
  suolo.NumeroVertici = static_cast<int16_t>(std::clamp<long>(UBound(suolo.Vertici), 0, 32767));
}

void FRM_Disegno::ApriProgettoRilasciato(const std::string& percorso) {
  Progetto& p = progetto();
  // As Open does: the user's changes are offered for saving first, and the project takes the
  // file's name only once the file has loaded.
  Salva_YesNo(p.ProgettoModificato);
  if (p.ProgettoModificato == kVero) return;
  if (!CaricaFileProgetto(percorso)) return;
  ProfiloSopraMuri();
  if (Agganci.Load_Prop) Agganci.Load_Prop();
  p.ZoomVista = 0.0f;
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  AdattaScalaCanvas();
  Canvas_Paint_redraw();
  p.ZoomVistaPrecedente = p.ZoomVista;
  AggiornaRelazioneRidotta();
  AggiornaRibbonFile();
}

void FRM_Disegno::Canvas_OLEDragDrop(const std::vector<std::string>& percorsi, float x, float y) {
  if (percorsi.empty()) return;
  const std::string& percorso = percorsi.front();
  std::error_code ec;
  if (std::filesystem::is_directory(percorso, ec)) return;
  const std::string estensione = EstensioneNome(percorso);
  if (estensione == ".sta") {
    ApriProgettoRilasciato(percorso);
  } else if (estensione == ".edp") {
    if (!percorso.empty() && Open_Prova_Penetrometrica) Open_Prova_Penetrometrica(percorso, x, y);
    Canvas_Paint_redraw();
  } else if (estensione == ".TermolaToVardo") {
    // Ends as the open dialog's Termola entry does: a new project in the Termola mode, so
    // that the footing outline is drawn and used by the search.
    Progetto& p = progetto();
    Salva_YesNo(p.ProgettoModificato);
    if (p.ProgettoModificato == kVero) return;
    ImportaFileScambio(".TERMOLATOVARDO", percorso, true);
  }
}

void FRM_Disegno::Importa_Termola() {
  RichiestaDialogoFile r;
  r.filtro = kFiltroTermola;
  const std::string scelto = ApriFileDialogo(this, r);
  QCoreApplication::processEvents();
  if (scelto.empty() || EsisteFile(scelto) == kFalso) return;
  ImportaFileScambio(".TERMOLATOVARDO", scelto, true);
}

void FRM_Disegno::ApriProvaPenetrometrica(const std::string& percorso, float x, float y) {
  if (EsisteFile(percorso) == kFalso) {
    portaUtente().Messaggio(TestoLingua(kTestoProvaMancante, "The test file cannot be found."),
                            TitoloProgramma(), TipoMessaggio::Informazione);
    return;
  }
  RecordProvaPenetrometrica prova;
  const EsitoProvaPenetrometrica esito = LeggiProvaPenetrometrica(percorso, x, y, prova);
  if (!esito.letto) {
    portaUtente().Messaggio(
        esito.errore.empty() ? EsitoFileIlleggibile(percorso).Messaggio() : esito.errore,
        TitoloProgramma(), TipoMessaggio::Avviso);
    return;
  }
  Progetto& p = progetto();
  auto& prove = p.ModelloSezione.ProvePenetrometriche;
  if (prove.empty()) Redim(prove, 0);
  prove.push_back(std::move(prova));
  if (!esito.scartati.empty())
    portaUtente().Messaggio(MessaggioRecordScartati(percorso, esito.scartati), TitoloProgramma(),
                            TipoMessaggio::Avviso);
  p.ProgettoModificato = kVero;
  SalvaStatoAnnulla();
}

void RegistraComandiScambio(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  tabellaComandi().Registra(kComandoImportaFileScambio, [e] {
    e->Nuovo(progetto().ProgettoModificato);
    if (progetto().ProgettoModificato == kFalso) e->Importa_Termola();
  });
  e->Open_Prova_Penetrometrica = [e](const std::string& percorso, float x, float y) {
    e->ApriProvaPenetrometrica(percorso, x, y);
  };
  QObject::connect(e->Canvas, &Canvas::FileRilasciati, e,
                   [e](const QStringList& percorsi, double x, double y) {
                     std::vector<std::string> elenco;
                     for (const QString& s : percorsi) elenco.push_back(s.toStdString());
                     e->Canvas_OLEDragDrop(elenco, static_cast<float>(x), static_cast<float>(y));
                   });
}

}  // namespace vardo
