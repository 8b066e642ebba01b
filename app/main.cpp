#include <string>
#include <vector>

#include <QApplication>
#include <QStringList>

#include "app/installa_terra_rinforzata.h"
#include "editor/frm_disegno.h"
#include "engine/fili_ricerca.h"
#include "exchange/cdxf.h"
#include "model/archivio_impostazioni.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/convertitore_libreoffice.h"
#include "platform/impostazioni.h"
#include "platform/messaggi.h"
#include "prefs/frm_suggerimento.h"
#include "prefs/servizi_online_window.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_out_terrarinforzata.h"
#include "reinforced/frm_tipologie_elenco_rinforzi.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/impostazioni_disegno_tr.h"
#include "render/eco_dxf.h"
#include "render/immagini.h"
#include "seismic/relazione_sismica.h"
#include "shell/avvio.h"
#include "shell/mdiform1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vardo");

  vardo::Impostazioni impostazioni;
  vardo::InstallaArchivioImpostazioni(&impostazioni);

  vardo::Messaggi messaggi;
  vardo::InstallaPortaUtente(&messaggi);

  // A step that fails and is skipped leaves a line in the log beside the settings files.
  vardo::ImpostaFilePassiFalliti(vardo::CartellaImpostazioniUtente() + "/" +
                                 vardo::kFilePassiFalliti);

  // The search threads start now, with their heaps' first pages, rather than in the first analysis.
  vardo::PreparaFiliRicerca();

  // Raster images of a project count for the model's extent only when the picture loads.
  vardo::InstallaCercaImmagineCache();

  // The one DXF writer that the drawing echoes into and the imports read through.
  vardo::InstallaDxfEsportazione(&vardo::dxfEsportazione());

  // Placed reinforced-earth blocks and the preview's wall page draw through one routine that
  // reads the design window's one settings record.
  vardo::InstallaDisegnoTerraRinforzata(vardo::progetto(), vardo::impostazioniDisegnoTR());

  // The general-data chapter of the calculation report prints the seismic sections through
  // the seismic subsystem's writers.
  vardo::InstallaRelazioneSismica();

  // DOC, DOCX and RTF go through LibreOffice; its private profile is removed at exit.
  vardo::ConvertitoreLibreOffice convertitore(
      impostazioni.Leggi(vardo::kNomeApplicazione, "Settings", "LibreOffice", ""));
  vardo::ImpostaConvertitoreDocumenti(&convertitore);

  vardo::AmbienteAvvio ambiente;
  ambiente.fileProgramma = QCoreApplication::applicationFilePath().toStdString();
  const QStringList argomenti = QCoreApplication::arguments();
  for (qsizetype i = 1; i < argomenti.size(); ++i)
    ambiente.argomenti.push_back(argomenti[i].toStdString());

  int esito = 1;
  {
    vardo::MDIForm1 finestra;
    vardo::FRM_Disegno* editor = vardo::InstallaEditor(finestra);
    vardo::InstallaTerreRinforzate(*editor);
    vardo::InstallaTrasferimentoTR(*editor);
    vardo::InstallaVerificheComposite(*editor);
    vardo::InstallaElencoRinforzi();
    ambiente.Inizializza = [editor] { editor->Inizializza(); };
    ambiente.OpenCommand = [editor](const std::string& riga) { editor->OpenCommand(riga); };
    ambiente.MostraSuggerimento = [&finestra] { vardo::MostraSuggerimentoAvvio(&finestra); };
    vardo::InstallaServiziOnline(finestra);
    messaggi.ImpostaGenitore(&finestra);
    // Without a language table in any language the program ends here.
    if (vardo::SequenzaAvvio(finestra, ambiente)) esito = app.exec();
    messaggi.ImpostaGenitore(nullptr);
  }
  vardo::ImpostaConvertitoreDocumenti(nullptr);
  vardo::InstallaDxfEsportazione(nullptr);
  vardo::ImpostaFilePassiFalliti({});
  vardo::InstallaPortaUtente(nullptr);
  vardo::InstallaArchivioImpostazioni(nullptr);
  return esito;
}
