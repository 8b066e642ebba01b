/*
 * Fills three of the editor's hooks and one refresh callback with lambdas that open, refill or
 * redraw around the reinforced-earth windows. Those that need the editor hold a plain pointer to
 * it, so it must still exist whenever they run.
 */
#include "app/installa_terra_rinforzata.h"

#include "editor/frm_disegno.h"
#include "model/progetto.h"
#include "reinforced/frm_out_terrarinforzata.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/trasferimento_tr.h"

namespace vardo {

void InstallaTerreRinforzate(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  editor.FinestraTerraRinforzata = [e] {
    MostraTerreRinforzate(
        progetto(),
        [e](QWidget* f) {
          e->RegistraFinestraSecondaria(FinestraSecondaria::FRM_TIPOLOGIE_TERRARINFORZATA, f);
        },
        e->window());
  };
}

void InstallaTrasferimentoTR(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  InstallaAggiornaEditorTR([e] {
    e->AdattaScalaCanvas();
    e->Inizializza();
    e->Canvas_Paint_redraw();
  });
}

void InstallaVerificheComposite(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  e->MostraVerificheComposite = [e] {
    MostraVerificheComposite(
        progetto(),
        [e](QWidget* d) {
          e->RegistraFinestraSecondaria(FinestraSecondaria::FRM_OUT_TERRARINFORZATA, d);
        },
        e);
  };
  e->FineAnalisi = [] {
    // The pointer is null when there is no checks window to refill, and the hook then does
    // nothing.
    if (FRM_OUT_TERRARINFORZATA* d = VerificheCompositeAperte()) d->Riempi();
  };
}

}  // namespace vardo
