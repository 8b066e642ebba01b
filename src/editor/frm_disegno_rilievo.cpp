// The editor's command of a section from a point survey (30964): the survey window shown
// without making it modal, loaded afresh after it was closed, and the hand-over of its profile
// to the model through the new-project step and the vertex table of the ground profile.

#include <QPointer>

#include "editor/frm_coordinate.h"
#include "editor/frm_disegno.h"
#include "exchange/frm_section.h"
#include "model/gestione_modello.h"
#include "model/progetto.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"

namespace vardo {

void FRM_Disegno::MostraRilievo() {
  if (!rilievo_) {
    QWidget* padre = principale_ ? static_cast<QWidget*>(principale_) : static_cast<QWidget*>(this);
    auto* f = new FRM_SECTION(progetto(), padre);
    f->setAttribute(Qt::WA_DeleteOnClose);
    // The save offer comes before the new project unloads the windows, so that Cancel keeps
    // the survey window with its data as well as the model.
    f->Aggancio.NuovoConSalvataggio = [this] {
      Flag offerta = kVero;
      Salva_YesNo(offerta);
      if (offerta == kVero) return false;
      Nuovo(offerta);
      return true;
    };
    f->Aggancio.TabellaProfilo = [this] {
      Progetto& p = progetto();
      FRM_COORDINATE tabella(p, TipoLineaTabella::Profilo, 0,
                             principale_ ? static_cast<QWidget*>(principale_) : this);
      tabella.Mostra();
      EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
      p.ZoomVistaPrecedente = p.ZoomVista;
      p.ZoomVista = 0;
      AdattaScalaCanvas();
      Canvas_Paint_redraw();
    };
    rilievo_ = f;
    RegistraFinestraSecondaria(FinestraSecondaria::FRM_SECTION, f);
  }
  rilievo_->show();
  rilievo_->raise();
  rilievo_->activateWindow();
}

void RegistraComandiRilievo(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  tabellaComandi().Registra(kComandoSezioneDaRilievo, [e] { e->MostraRilievo(); });
}

}  // namespace vardo
