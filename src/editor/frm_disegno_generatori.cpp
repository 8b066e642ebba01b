// The generators of the editor: the slope template of the ribbon's gallery (97), the benching
// values (698), the excavation outline (31042) and the tower template (2043 and the click of
// tool mode 148).
#include <memory>

#include <QPointer>

#include "editor/carichi_canvas.h"
#include "editor/frm_disegno.h"
#include "editor/frm_excavation.h"
#include "editor/frm_gradonature.h"
#include "editor/frm_template.h"
#include "editor/frm_tower.h"
#include "editor/gestori_puntatore.h"
#include "editor/modo_comando.h"
#include "model/annulla.h"
#include "model/generatori.h"
#include "model/linee_sezione.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// The view of a generated section: the model's extent, fitted afresh, redrawn, and the
// editor's combos and panels refreshed.
void VistaGenerata(FRM_Disegno& e) {
  Progetto& p = progetto();
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  p.ZoomVistaPrecedente = p.ZoomVista;
  p.ZoomVista = 0.0f;
  e.AdattaScalaCanvas();
  e.Canvas_Paint_redraw();
  e.Inizializza();
}

// Mode 148: a click of any button opens the tower dialog at the point and ends the tool. The
// tool ends at the press, since the modal dialog may take the release.
class GestoreTorre : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.modo = kModoNessuno;
    FRM_TOWER w(
        c.progetto, [ridisegna = c.ridisegna] { ridisegna(); }, [] { SalvaStatoAnnulla(); },
        &c.editor);
    // The tower stands on the ground under the pointer, not where a click in the air fell.
    w.SetInserimentoX(ev.x);
    w.SetInserimentoY(QuotaSuolo(progetto(), static_cast<float>(ev.x), static_cast<float>(ev.y)));
    w.exec();
    return false;
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore&) override {
    c.modo = kModoNessuno;
    return true;
  }
};

}  // namespace

void RegistraComandiGeneratori(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();

  t.Registra(kComandoTemplate, [e] {
    RibbonControl* c = e->ControlloCorrente();
    const int voce = c ? c->SelectedItem() : 0;
    if (voce < 1) return;
    Progetto& p = progetto();
    SalvaStatoAnnulla();
    e->Nuovo(p.ProgettoModificato);
    e->Canvas_Paint_redraw();
    if (p.ProgettoModificato != kFalso) return;
    FRM_TEMPLATE w(
        p, static_cast<int16_t>(voce), PercorsoTemplate(CartellaPreferenze()),
        [e] { VistaGenerata(*e); }, e);
    w.exec();
  });

  auto gradonature = std::make_shared<QPointer<FRM_Gradonature>>();
  t.Registra(kComandoGradonature, [e, gradonature] {
    if (FRM_Gradonature* aperta = *gradonature) {
      if (aperta->isVisible()) {
        aperta->raise();
        aperta->activateWindow();
        return;
      }
      aperta->deleteLater();
    }
    auto* w = new FRM_Gradonature(
        progetto(), [e] { e->Canvas_Paint_redraw(); }, [] { SalvaStatoAnnulla(); }, e);
    w->setAttribute(Qt::WA_DeleteOnClose);
    *gradonature = w;
    e->RegistraFinestraSecondaria(FinestraSecondaria::FRM_Gradonature, w);
    w->show();
    w->raise();
    w->activateWindow();
  });

  t.Registra(kComandoScavo, [e] {
    SalvaStatoAnnulla();
    FRM_EXCAVATION w(
        progetto(), [e] { e->Canvas_Paint_redraw(); }, e);
    w.exec();
  });

  t.Registra(kComandoTraliccio, [e] {
    e->ModoComando = kModoTower;
    e->Popup_Tower();
  });
  if (e->GestoriPuntatore)
    e->GestoriPuntatore->Registra(kModoTower, std::make_shared<GestoreTorre>());
}

}  // namespace vardo
