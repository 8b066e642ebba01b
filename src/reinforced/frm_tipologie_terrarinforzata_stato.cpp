// The design window's status bar: the coordinate and information boxes, the three panes that
// show or hide layers of the drawing, and the help pane.
#include <QColor>
#include <QLineEdit>
#include <QTabWidget>

#include "model/lingua.h"
#include "platform/guida.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/tipologia_tr.h"
#include "shell/barra_stato.h"

namespace vardo {

namespace {

constexpr int32_t kPaneCoordinate = 1;
constexpr int32_t kPaneVuoto = 2;
constexpr int32_t kPaneInformazioni = 80;
constexpr int32_t kPaneGuida = 320;
constexpr int32_t kPaneMaiuscole = 59137;

}  // namespace

void FRM_TIPOLOGIE_TERRARINFORZATA::CreateStatusBar() {
  if (!StatusBar) {
    StatusBar = new BarraStato(this);
    setStatusBar(StatusBar);
    connect(StatusBar, &BarraStato::PaneClick, this,
            [this](StatusBarPane& pane) { StatusBar_PaneClick(pane.Id()); });
  }
  StatusBar->setVisible(true);
  const QColor grigio(128, 128, 128);
  auto pane = [&](int32_t id, int larghezza) {
    StatusBarPane* p = StatusBar->AddPane(id);
    p->SetWidth(larghezza);
    p->SetTextColor(grigio);
    return p;
  };
  pane(kPaneCoordinate, 100)->SetHandle(TXTCOORD);
  pane(kPaneVuoto, 16);
  pane(kPaneInformazioni, 580)->SetHandle(TXTINFO);
  for (int32_t id : {kPaneDatiTerreni, kPanePressioniRinforzi, kPaneEtichetteRinforzi})
    pane(id, kLarghezzaPredefinita)->SetText(TestoLingua(id, ""));
  pane(kPaneGuida, kLarghezzaPredefinita)->SetIcon(kPaneGuida);
  // The Caps Lock indicator keeps the kit's colour and its own width.
  StatusBar->AddPane(kPaneMaiuscole);
}

void FRM_TIPOLOGIE_TERRARINFORZATA::StatusBar_PaneClick(int32_t id) {
  if (id == kPaneGuida) {
    const int pagina = TabControl2 ? TabControl2->currentIndex() : 0;
    MostraGuida(this, ArgomentoGuidaPaginaTR(pagina), "");
  } else if (ReinforcedEarthTypology* t =
                 TipologiaValida(p_.TerreRinforzate, variabiliFinestraTR().TipologiaCorrente)) {
    if (Flag* campo = CampoPaneTR(*t, id)) {
      *campo = *campo == kFalso ? kVero : kFalso;
      SegnaModificaTR(p_);
      if (StatusBarPane* p = StatusBar ? StatusBar->FindPane(id) : nullptr)
        p->SetEnabled(*campo != kFalso);
    }
  }
  RedrawTR();
}

}  // namespace vardo
