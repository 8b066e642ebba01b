// The editor's edit and view commands on the section as a whole: copy and paste of the canvas
// picture (225, 226) and the mirror (968); and what the main window's command box reaches of
// the editor (the redraw, the refit of the view, the reference circle, the line width of the
// slip surfaces, the plastic-moment window).
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>

#include "editor/frm_disegno.h"
#include "editor/stato_editor.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/utilita_qt.h"
#include "render/risultati.h"
#include "seismic/frm_parametrisismici.h"
#include "shell/guardia_analisi.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"
#include "works/frm_aperture_opere.h"

namespace vardo {

void FRM_Disegno::Mnu_Modifica_Copia() {
  QClipboard* appunti = QGuiApplication::clipboard();
  appunti->clear();
  appunti->setImage(Canvas->Superficie().Immagine());
}

void FRM_Disegno::Mnu_modifica_Incolla() {
  const QMimeData* dati = QGuiApplication::clipboard()->mimeData();
  const QImage immagine =
      dati && dati->hasImage() ? qvariant_cast<QImage>(dati->imageData()) : QImage();
  if (immagine.isNull()) {
    MostraMessaggio(TestoLingua(812, "Gli appunti non contengono un'immagine."), TitoloProgramma(),
                    TipoMessaggio::Informazione);
    return;
  }
  // Shown from the next redraw on, until the raster images are deleted.
  Canvas->ImpostaImmagineSfondo(immagine);
}

void FRM_Disegno::Mnu_Strumenti_Specchia() {
  Progetto& p = progetto();
  p.ModelloSezione.AnalisiEseguita = 0;
  Redim(p.VerticiLineaX, 0);
  Redim(p.VerticiLineaY, 0);
  p.NumeroVerticiLinea = 0;
  // The mirror can be undone like any edit.
  SalvaStatoAnnulla(statiAnnulla(), p);
  SpecchiaSezione(p);
  p.ProgettoModificato = kVero;
  p.ZoomVista = 0.0f;
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  p.ZoomVistaPrecedente = 0.0f;
  AdattaScalaCanvas();
  Canvas_Paint_redraw();
}

void RegistraComandiModifica(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoCopia, [e] { e->Mnu_Modifica_Copia(); });
  t.Registra(kComandoIncolla, [e] { e->Mnu_modifica_Incolla(); });
  t.Registra(kComandoSpecchiaSezione, [e] { e->Mnu_Strumenti_Specchia(); });

  MDIForm1* w = editor.Principale();
  if (!w) return;
  w->RidisegnaEditor = [e] { e->Canvas_Paint_redraw(); };
  w->AdattaScalaVista = [e] { e->AdattaScalaCanvas(); };
  w->MostraMomentoPlastico = [w] { MostraMomentoPlasticizzazione(progetto(), w); };
  // "PS": modeless and nothing prepared; closed with the other secondary windows before New or
  // Open, so its Ok can never write one project's site into the next.
  w->MostraParametriSismici = [e, w] {
    if (FRM_PARAMETRISISMICI* f = MostraParametriSismici(w, false, [] { return AnalisiInCorso(); }))
      e->RegistraFinestraSecondaria(FinestraSecondaria::FRM_PARAMETRISISMICI, f);
  };
  CerchioRiferimento& c = cerchioRiferimento();
  w->Interprete.Cerchio = {&c.X, &c.Y, &c.Raggio};
  w->Interprete.SpessoreLinee = &impostazioniRisultati().SpessoreLineeSuperfici;
}

}  // namespace vardo
