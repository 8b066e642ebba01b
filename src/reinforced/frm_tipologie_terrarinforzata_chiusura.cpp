// The design window's close commands and its unload: the hand-over of the current typology
// to an empty slope model, then the editor refitted to the new section.

#include "model/progetto.h"
#include "model/unita.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/impostazioni_disegno_tr.h"
#include "reinforced/stato_finestra_tr.h"
#include "reinforced/trasferimento_tr.h"

namespace vardo {

namespace {

constexpr int kComandiChiusura[] = {222, 30981};

AmbienteTrasferimentoTR Ambiente() {
  return {impostazioniDisegnoTR().MargineOrizzontaleTR, FattoreLunghezze()};
}

}  // namespace

void FRM_TIPOLOGIE_TERRARINFORZATA::RegistraComandiChiusura() {
  for (int id : kComandiChiusura) Comandi.Registra(id, [this] { TrasferisciEChiudi(); });
}

void FRM_TIPOLOGIE_TERRARINFORZATA::TrasferisciEChiudi() {
  chiusuraHaTrasferito_ =
      PrimaDellaChiusuraTR(p_, variabiliFinestraTR().TipologiaCorrente, Ambiente());
  close();
}

void FRM_TIPOLOGIE_TERRARINFORZATA::Form_Unload() {
  // A hand-over the close command attempted is not tried again (nor told again).
  if (chiusuraHaTrasferito_) return;
  AllaChiusuraTR(p_, variabiliFinestraTR().TipologiaCorrente, Ambiente());
}

}  // namespace vardo
