// The exchange files of the sibling programs: read into a staging project that replaces the
// current one only when the whole file was read, then the view steps every import ends with.
#include <QDateTime>
#include <QCoreApplication>
#include <algorithm>

#include "editor/frm_disegno.h"
#include "editor/progetto_comandi.h"
#include "engine/dem_dati.h"
#include "exchange/importa_scambio.h"
#include "model/annulla.h"
#include "model/linee_sezione.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/utilita_qt.h"
#include "seismic/coefficienti_sismici.h"
#include "shell/avvio.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

double Oggi() {
  const QDateTime origine(QDate(1899, 12, 30), QTime(0, 0));
  return static_cast<double>(origine.msecsTo(QDateTime::currentDateTime())) / 86400000.0;
}

using Lettore = EsitoImportazione (*)(const std::string&, Progetto&, const UnitaVisualizzazione&);

Lettore LettoreDaEstensione(const std::string& estensione) {
  if (estensione == ".QLNTOVARDO") return LeggiFileQLN;
  if (estensione == ".HZTTOVARDO") return LeggiFileHZT;
  if (estensione == ".RPXTOVARDO") return LeggiFileRPX;
  return nullptr;
}

bool ModoConStrutturaImportata(int32_t modo) {
  return modo == 3 || modo == 4 || modo == 6 || modo == 7 || modo == 8;
}

// A new project as New leaves it, in the display units in use, with the current program mode
// and undo switch.
Progetto ProgettoDiAppoggio(const Progetto& attuale, const std::string& cartellaProgramma) {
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
  nuovo.NomeFileProgetto = PercorsoSenzaNome(cartellaProgramma);
  return nuovo;
}

}  // namespace

bool FRM_Disegno::ImportaFileScambio(const std::string& estensione, const std::string& percorso,
                                     bool impostaModo) {
  const Lettore leggi = LettoreDaEstensione(estensione);
  if (!leggi) return false;
  Progetto& p = progetto();
  const std::string cartella = QCoreApplication::applicationDirPath().toStdString();
  Progetto nuovo = ProgettoDiAppoggio(p, cartella);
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
    EliminaStatiAnnulla(elenco, 0, static_cast<int16_t>(std::min<long>(elenco.ListCount() - 1, 32767)));
  p = std::move(nuovo);

  if (impostaModo) {
    const ModoScambio v = ModoDaEstensione(estensione);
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
  if (estensione != ".HZTTOVARDO") SalvaStatoAnnulla();
  ImpostaTitoloPrincipale(percorso + " - " + TitoloProgramma());
  return true;
}

}  // namespace vardo
