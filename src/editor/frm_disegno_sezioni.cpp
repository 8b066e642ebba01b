// The section imports of the file menu: the section file of in-situ tests (command 1099, the
// open dialog's and the command line's ".esp" entry) and the text section file (command 253).
#include <QCoreApplication>

#include "editor/frm_coordinate.h"
#include "editor/frm_disegno.h"
#include "exchange/importa_sezioni.h"
#include "exchange/lettura_scambio.h"
#include "model/annulla.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/dialoghi_file.h"
#include "platform/utilita_qt.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// Brings sections from two kinds of file into the project. Both paths read the file into a
// separate record, stop with one message if that fails, and only then change the project and list
// the discarded records. The two menu commands pass through Nuovo first and go on only when the
// project is left unmodified. The hook that takes a path runs its import directly, without that
// step.
constexpr int kTestoFileMancante = 770;
constexpr const char* kFiltroESP = "Section import (*.esp)|*.esp";
constexpr const char* kFiltroMorvanti = "Morvanti File  (*.sec)|*.sec|Text file(*.txt)|*.txt";

// An empty list shows nothing, so callers need no test of their own after a good read.
void MostraScartati(const std::string& percorso,
                    const std::vector<RecordSezioneScartato>& scartati) {
  if (scartati.empty()) return;
  portaUtente().Messaggio(MessaggioScartatiSezione(percorso, scartati), TitoloProgramma(),
                          TipoMessaggio::Avviso);
}

// A reader that gives no error text gets the general unreadable-file message instead; otherwise
// the path stands on the line above the error.
void MostraRifiuto(const std::string& percorso, const EsitoSezione& esito) {
  const std::string testo = esito.errore.empty() ? EsitoFileIlleggibile(percorso).Messaggio()
                                                 : percorso + "\n" + esito.errore;
  portaUtente().Messaggio(testo, TitoloProgramma(), TipoMessaggio::Avviso);
}

}  // namespace

// The path works both ways: an empty one opens the file dialog and receives the choice, and if it
// is still empty after that the import ends without a message.
void FRM_Disegno::mnu_sezionipenetrometrie(std::string& percorso) {
  if (percorso.empty()) {
    RichiestaDialogoFile r;
    r.filtro = kFiltroESP;
    percorso = ApriFileDialogo(this, r);
    QCoreApplication::processEvents();
    if (percorso.empty()) return;
  }
  if (EsisteFile(percorso) == kFalso) {
    portaUtente().Messaggio(TestoLingua(kTestoFileMancante, "The test file cannot be found."),
                            TitoloProgramma(), TipoMessaggio::Informazione);
    return;
  }
  // The project's tests and profile change only once the whole file was read.
  SezioneESP sezione;
  const EsitoSezione esito = LeggiSezioneESP(percorso, SeparatoreDecimaleUtente(), sezione);
  if (!esito.letto) {
    MostraRifiuto(percorso, esito);
    return;
  }
  Progetto& p = progetto();
  ApplicaSezioneESP(p, sezione);
  MostraScartati(percorso, sezione.Scartati);
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  // The zoom is kept as the previous one before it is zeroed for the fit; the other way round the
  // old value would be lost.
  p.ZoomVistaPrecedente = p.ZoomVista;
  p.ZoomVista = 0.0f;
  AdattaScalaCanvas();
  // The properties page shows the new bedrock depth, so that its Apply does not put back the old.
  if (Agganci.Load_Prop) Agganci.Load_Prop();
}

void FRM_Disegno::Mnu_file_Importa_Penetrometrie() {
  Progetto& p = progetto();
  Nuovo(p.ProgettoModificato);
  if (p.ProgettoModificato != kFalso) return;
  std::string percorso;
  mnu_sezionipenetrometrie(percorso);
  // The import reports no result, so the steps from here on run after a cancelled dialog or a
  // refused file too.
  SalvaStatoAnnulla();
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  // Set aside across the fit and put back after it, so that the previous zoom recorded by the
  // import stands.
  const float precedente = p.ZoomVistaPrecedente;
  p.ZoomVista = 0.0f;
  AdattaScalaCanvas();
  p.ZoomVistaPrecedente = precedente;
  Canvas_Paint_redraw();
  Inizializza();
}

void FRM_Disegno::Importa_Morvanti() {
  std::string percorso;
  int16_t posizione = 0;
  if (!Aprifile(percorso, kFiltroMorvanti, posizione)) return;
  QCoreApplication::processEvents();
  SezioneTesto sezione;
  const EsitoSezione esito = LeggiSezioneTesto(percorso, sezione);
  if (!esito.letto) {
    MostraRifiuto(percorso, esito);
    return;
  }
  Progetto& p = progetto();
  // A copy, because an entry may be added below while the section itself is still needed for the
  // works.
  std::vector<RecordSezioneScartato> scartati = sezione.Scartati;
  // The profile is appended by the first operand, so it runs whatever the list holds. A positive
  // result adds the vertex-limit entry, unless the list already ends with that reason.
  if (AccodaProfiloSezione(p, sezione) > 0 &&
      (scartati.empty() || scartati.back().motivo != MotivoTroppiVertici()))
    scartati.push_back({0, "VERTEXSEC", MotivoTroppiVertici()});
  MostraScartati(percorso, scartati);

  // The user checks the profile in the vertex table; the works come from the file either way.
  TabellaProfiloEAdatta();
  CreaOpereSezione(p, sezione, FattorePesi());
  p.ProgettoModificato = kVero;
  Canvas_Paint_redraw();
}

void RegistraComandiSezioni(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  tabellaComandi().Registra(kComandoImportaPenetrometrie,
                            [e] { e->Mnu_file_Importa_Penetrometrie(); });
  tabellaComandi().Registra(kComandoImportaSezioneTesto, [e] {
    Progetto& p = progetto();
    p.ModelloSezione.VistaRisultati = kVistaSuperfici;
    e->Nuovo(p.ProgettoModificato);
    if (p.ProgettoModificato == kFalso) e->Importa_Morvanti();
  });
  // The import writes to its argument, so the constant path is copied first.
  e->Agganci.SezioniPenetrometrie = [e](const std::string& percorso) {
    std::string p = percorso;
    e->mnu_sezionipenetrometrie(p);
  };
}

}  // namespace vardo
