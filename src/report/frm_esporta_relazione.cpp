/*
 * Opens the report window and has a report written into it while the user's input is held off.
 * ScriviInFinestraRelazione does the common part: it refuses to start during another writing,
 * empties the window, runs the writer it is given and then refreshes view, page count and cursor.
 * The writer reaches the window through a small adapter that can create the bookmark pane and fill
 * its tree. RelazioneCalcoloInFinestra supplies the writer for the calculation report, with a copy
 * of the project and the user's settings.
 */
#include "report/frm_esporta_relazione.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPointer>
#include <QScrollArea>
#include <QTreeWidget>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/preferenze.h"
#include "model/unita.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "report/frm_esporta.h"
#include "report/frm_esporta_vista.h"
#include "report/legame_indice.h"
#include "shell/stato_shell.h"

namespace vardo {

namespace {

// The report window as the driver sees it: the bookmark pane and its tree.
class PortaFinestraRelazione : public FinestraRelazioneCalcolo {
 public:
  explicit PortaFinestraRelazione(FRM_ESPORTA& f) : f_(f) {}
  void CreaDialogBar() override { f_.CreaDialogBar(); }
  void MostraAlbero(const std::vector<NodoIndice>& nodi) override {
    if (!f_.TreeView1 || !IndiceRelazione() || nodi.empty()) return;
    std::vector<QIcon> immagini(f_.ImageList1.begin(), f_.ImageList1.end());
    CollegaAlbero(*IndiceRelazione(), *f_.TreeView1, QString::fromStdString(nodi.front().testo),
                  immagini);
    // After the jump the view shows the heading the node names.
    FRM_ESPORTA* f = &f_;
    // The lambda holds the window and not this adapter, which is a local of
    // ScriviInFinestraRelazione and is gone by the time of a click. With the window as context
    // object, Qt drops the connection when the window is destroyed.
    QObject::connect(f_.TreeView1, &QTreeWidget::itemClicked, f, [f] {
      VistaRelazione* v = f->Vista1();
      if (!v) return;
      const QRectF r = v->RettangoloCursore();
      v->Scorrimento()->ensureVisible(static_cast<int>(r.center().x()),
                                      static_cast<int>(r.center().y()), 20,
                                      static_cast<int>(r.height()) + 10);
      v->update();
      f->CursoreSpostato();
    });
  }

 private:
  FRM_ESPORTA& f_;
};

// The ribbon and the document take no input while the report is written into them.
class InputSospeso {
 public:
  // The destructor gives the input back even when the writer throws; otherwise the window would
  // stay disabled.
  explicit InputSospeso(FRM_ESPORTA& f) : f_(f) { Imposta(false); }
  ~InputSospeso() { Imposta(true); }

 private:
  void Imposta(bool attivo) {
    if (f_.Ribbonbar()) f_.Ribbonbar()->setEnabled(attivo);
    if (f_.AreaDocumento()) f_.AreaDocumento()->setEnabled(attivo);
  }
  FRM_ESPORTA& f_;
};

}  // namespace

ImpostazioniRelazioneCalcolo ImpostazioniRelazioneUtente(
    const std::filesystem::path& cartellaDati) {
  const RecordOpzioniRelazione& o = preferenze().Relazione;
  ImpostazioniRelazioneCalcolo imp;
  imp.cartellaDati = cartellaDati;
  imp.lingua = archivioImpostazioni().Leggi(statoShell().NomeAppRegistro, kSezioneImpostazioni,
                                            "language", "");
  imp.teoria = o.CenniTeoriciRelazione == 1;
  imp.coloreIntestazioneTabelle = o.ColoreIntestazioneTabelle;
  imp.stileCelleTabelle = o.StileCelleTabelle;
  imp.etichettaLunghezze = EtichettaLunghezze();
  imp.etichettaForze = EtichettaForze();
  imp.separatoreDecimale = SeparatoreDecimaleUtente();
  return imp;
}

bool ScriviInFinestraRelazione(
    const std::function<void(ControlloTesto&, FinestraRelazioneCalcolo&)>& scrivi) {
  if (RelazioneInScrittura()) return false;
  // processEvents may let the user close the window or start another report. The QPointer turns
  // null if the window is deleted, and both conditions are tested again before the text is
  // emptied.
  QPointer<FRM_ESPORTA> finestra = FRM_ESPORTA::Mostra();
  QCoreApplication::processEvents();
  if (!finestra || RelazioneInScrittura()) return false;
  FRM_ESPORTA* f = finestra.data();
  f->NuovaRelazione();
  PortaFinestraRelazione porta(*f);
  {
    InputSospeso sospeso(*f);
    scrivi(f->TXTextControl1, porta);
  }
  if (f->Vista1()) {
    f->Vista1()->Ricalcola();
    f->Vista1()->update();
  }
  f->NotificaPagine();
  f->CursoreSpostato();
  return true;
}

std::optional<std::vector<int>> RelazioneCalcoloInFinestra(
    const Progetto& p, const std::string& intestazione, const std::filesystem::path& cartellaDati) {
  // Stays empty when ScriviInFinestraRelazione refuses and the lambda is not run; otherwise it
  // takes what ScriviRelazioneCalcolo returns. The captures by reference hold because the lambda
  // is called before this function returns.
  std::optional<std::vector<int>> esito;
  ScriviInFinestraRelazione([&](ControlloTesto& testo, FinestraRelazioneCalcolo& porta) {
    // Events run while the report is written: commands the user gives meanwhile must not change
    // the data it reads.
    const Progetto copia = p;
    const ImpostazioniRelazioneCalcolo imp = ImpostazioniRelazioneUtente(cartellaDati);
    ContestoRelazione contesto;
    esito = ScriviRelazioneCalcolo(copia, testo, imp, contesto, &porta, intestazione);
  });
  return esito;
}

}  // namespace vardo
