// The section editor's tool windows of the ribbon: the reinforcement element editor (31121),
// the piezometer editor (110) and the test-graph options (1101).

#include <QCoreApplication>
#include <QPointer>

#include "editor/frm_disegno.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "platform/traduzione.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"
#include "soils/frm_opzpenetrometrie.h"
#include "soils/frm_piezometri.h"
#include "soils/salva_dati_strati.h"
#include "works/frm_rinforzo.h"

namespace vardo {

namespace {

// The combo counts from 1, like the piezometer list; a missing main window or combo reads 0, which
// callers treat as no choice.
int IndicePiezometro(FRM_Disegno* e) {
  RibbonControl* c = e->Principale() ? e->Principale()->ComboPiezometri : nullptr;
  return c ? c->ListIndex() : 0;
}
}  // namespace

void RegistraComandiStrumenti(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  // Both handlers below copy this shared pointer and so see the same open window. The QPointer
  // inside turns null when Qt deletes the window, and the next command then builds a new one.
  auto finestra = std::make_shared<QPointer<FRM_RINFORZO>>();
  auto servizi = [e] {
    ServiziRinforzo s;
    s.aggancia = &e->AgganciaRinforziProfilo;
    // The two editor fields are set together, so the axes shown always match the assignment the
    // window asks for.
    s.assegna = [e](int16_t v) {
      e->RinforzoAssegna = v;
      e->mostraAssi = v;
    };
    s.ridisegna = [e] { e->Canvas_Paint_redraw(); };
    s.cartellaDati = CartellaDati(QCoreApplication::applicationDirPath().toStdString());
    return s;
  };
  tabellaComandi().Registra(kComandoRinforzi, [e, finestra, servizi] {
    if (FRM_RINFORZO* aperta = *finestra) {
      aperta->show();
      aperta->raise();
      e->Canvas_Paint_redraw();
      return;
    }
    auto* w = new FRM_RINFORZO(progetto(), servizi(), e);
    w->setAttribute(Qt::WA_DeleteOnClose);
    *finestra = w;
    // The window may be gone when the canvas sends a point; the guarded pointer then drops the
    // coordinates.
    e->AssegnaCoordinateRinforzo = [f = QPointer<FRM_RINFORZO>(w)](float x, float y) {
      if (f) f->AssegnaCoordinate(x, y);
    };
    e->RegistraFinestraSecondaria(FinestraSecondaria::FRM_RINFORZO, w);
    SempreInPrimoPiano(w, -1);
    w->show();
    e->Canvas_Paint_redraw();
  });
  // A block inserted without a typology opens the same window, waiting for it.
  e->FinestraRinforziModale = [e, finestra, servizi] {
    // The modeless window is closed first, so two editors do not work on the same elements. The
    // modal one lives on the stack and is not stored in finestra.
    if (FRM_RINFORZO* aperta = *finestra) aperta->close();
    FRM_RINFORZO w(progetto(), servizi(), e);
    w.exec();
    // Ends an assignment the modal window may have left pending through servizi.
    e->RinforzoAssegna = 0;
    e->mostraAssi = 0;
    e->Canvas_Paint_redraw();
  };

  // The window edits the copy in PiezometroCorrente, not the list. With three piezometers and the
  // second chosen, element 2 is copied out; index 0 or 4 leaves at once.
  tabellaComandi().Registra(kComandoSceltaPiezometro, [e] {
    Progetto& p = progetto();
    const int i = IndicePiezometro(e);
    if (i < 1 || i > UBound(p.Piezometri)) return;
    p.PiezometroCorrente = p.Piezometri[static_cast<std::size_t>(i)];
    {
      FRM_PIEZOMETRI w(p, e);
      FRM_PIEZOMETRI::Mostra(w);
    }
    // Whichever button closed the window, the copy goes back to the piezometer chosen now.
    const int j = IndicePiezometro(e);
    // Choice and list are read afresh, since both may have changed while the window was open.
    if (j >= 1 && j <= UBound(p.Piezometri)) {
      RecordPiezometro& destinazione = p.Piezometri[static_cast<std::size_t>(j)];
      // Compared before the assignment, which would make the two equal and hide the change from
      // RegistraModificaStrati.
      const bool cambiato = !(destinazione == p.PiezometroCorrente);
      destinazione = p.PiezometroCorrente;
      if (cambiato) RegistraModificaStrati(p);
    }
    e->RidisegnaComando();
  });

  tabellaComandi().Registra(kComandoOpzioniProve, [e] {
    {
      FRM_OPZPENETROMETRIE w(progetto(), e);
      FRM_OPZPENETROMETRIE::Mostra(w);
    }
    e->RidisegnaComando();
  });
}

}  // namespace vardo
