// The general data: command 252 and the status bar's seismic panel open the general-data form.

#include "editor/frm_disegno.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "shell/guardia_analisi.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"
#include "soils/frm_datigen.h"

namespace vardo {

namespace {
constexpr int kPannelloSisma = 10;
}  // namespace

void RegistraComandiDatiGenerali(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  FRM_DATIGEN::ImpostaIndicatoreSismico([e](const IndicatoreSismico& s) {
    if (e->BarraStato.ImmaginePannello) e->BarraStato.ImmaginePannello(kPannelloSisma, s.immagine);
    if (e->BarraStato.EsistePaneSisma && e->BarraStato.EsistePaneSisma() &&
        e->BarraStato.IconaPaneSisma)
      e->BarraStato.IconaPaneSisma(s.icona);
    if (MDIForm1* w = e->Principale()) w->Ribbonbar().RequestUpdate();
  });
  const auto apri = [e] {
    // The status bar's route bypasses the dispatcher, which refuses commands during a run.
    if (AnalisiInCorso()) return;
    FRM_DATIGEN finestra(progetto(), e);
    finestra.exec();
    e->Canvas_Paint_redraw();
  };
  tabellaComandi().Registra(kComandoDatiGenerali, apri);
  if (MDIForm1* w = editor.Principale()) w->FRM_DATIGEN = apri;
}

}  // namespace vardo
