// The canvas keys (press and release), the editor's own pop-up menus with the right click of the
// delete and raster tools, and the menu of ribbon commands the keys and the context menu show.
#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QMenu>

#include "editor/frm_disegno.h"
#include "editor/modo_comando.h"
#include "editor/stato_editor.h"
#include "editor/tastiera_canvas.h"
#include "engine/superfici_qualsiasi.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/muri.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "shell/id_comandi.h"
#include "shell/mdiform1.h"
#include "works/frm_aperture_opere.h"

namespace vardo {
namespace {

constexpr int kTestoRotazione = 1154;
constexpr int kTestoNonDisponibile = 91000;
constexpr int kTestoNonNumero = 94900;

void NonDisponibile() {
  MostraMessaggio(TestoLingua(kTestoNonDisponibile, "Funzione non ancora disponibile."),
                  TitoloProgramma(), TipoMessaggio::Informazione);
}

void Chiama(const std::function<void()>& f) {
  if (f)
    f();
  else
    NonDisponibile();
}

void NonNumero() {
  MostraMessaggio(
      TestoLingua(kTestoNonNumero, "The answer is not a number within range: nothing was changed."),
      TitoloProgramma(), TipoMessaggio::Avviso);
}

// A menu with the stored caption; a caption that begins with a number is that text's id, so the
// window's translation replaces it and keeps it when the table lacks the id.
QMenu* Menu(QWidget* genitore, const char* nome, const char* didascalia) {
  auto* m = new QMenu(genitore);
  m->setObjectName(nome);
  m->setTitle(QString::fromUtf8(didascalia));
  if (const int32_t id = IdDaEtichetta(didascalia); id > 0)
    m->menuAction()->setProperty(kProprietaIdTesto, id);
  return m;
}

}  // namespace

void FRM_Disegno::InstallaTastiera() {
  // A window or a reader that fails is told; the key has done what came before it.
  connect(Canvas, &Canvas::TastoPremuto, this, [this](int codice, int maiuscole) {
    PassoRiportato(
        [&] { Canvas_KeyDown(static_cast<int16_t>(codice), static_cast<int16_t>(maiuscole)); },
        TitoloProgramma());
    if (principale_) principale_->Ribbonbar().RequestUpdate();
  });
  connect(Canvas, &Canvas::TastoRilasciato, this, [this](int codice, int maiuscole) {
    PassoRiportato(
        [&] { Canvas_KeyUp(static_cast<int16_t>(codice), static_cast<int16_t>(maiuscole)); },
        TitoloProgramma());
  });
  connect(HRUL, &Righello::Mosso, this, &FRM_Disegno::HRUL_MouseMove);
  connect(VRUL, &Righello::Mosso, this, &FRM_Disegno::VRUL_MouseMove);
  connect(HRUL, &Righello::Rilasciato, this, &FRM_Disegno::HRUL_MouseUp);
  connect(VRUL, &Righello::Rilasciato, this, &FRM_Disegno::VRUL_MouseUp);
  InstallaMenuEditor();
}

void FRM_Disegno::InstallaMenuEditor() {
  auto voce = [this](QMenu* menu, const char* nome, const char* didascalia,
                     void (FRM_Disegno::*azione)()) {
    QAction* a = menu->addAction(QString::fromUtf8(didascalia));
    a->setObjectName(nome);
    if (const int32_t id = IdDaEtichetta(didascalia); id > 0) a->setProperty(kProprietaIdTesto, id);
    connect(a, &QAction::triggered, this, azione);
    return a;
  };
  mnum = Menu(this, "mnum", "274 Muri");
  voce(mnum, "mnudeltemuri", "930 Rimuovi muri", &FRM_Disegno::mnudeltemuri_Click);
  mnuta = Menu(this, "mnuta", "695 Terra armata");
  voce(mnuta, "mnudeleteterre", "1071 Rimuovi terre rinforzate",
       &FRM_Disegno::mnudeleteterre_Click);
  mnup = Menu(this, "mnup", "276 Pali");
  voce(mnup, "mnudeltepali", "929 Cancella tutti pali", &FRM_Disegno::mnudeltepali_Click);
  mnut = Menu(this, "mnut", "275 Ttiranti");
  voce(mnut, "mnudeltetiranti", "928 Rimuovi tiranti", &FRM_Disegno::mnudeltetiranti_Click);
  mnud = Menu(this, "mnud", "272 Distri");
  voce(mnud, "mnudeleteallad", "927 Cancella tutti i carichi distribuiti",
       &FRM_Disegno::mnudeleteallad_Click);
  mnul = Menu(this, "mnul", "273  Load");
  voce(mnul, "mnudeleteallload", "926 Cancella tutti i carichi concentrati",
       &FRM_Disegno::mnudeleteallload_Click);
  mnumodifica = Menu(this, "mnumodifica", "1070 Modifica");
  mnuelimina = voce(mnumodifica, "mnuelimina", "1071 Elimina", &FRM_Disegno::mnuelimina_Click);
  mnuraster =
      voce(mnumodifica, "mnuraster", "1072 Calibrazione Raster...", &FRM_Disegno::mnuraster_Click);
  mnurif = Menu(this, "mnurif", "Riferimenti");
  mnurifxdelete = voce(mnurif, "mnurifxdelete", "Delete Ref X", &FRM_Disegno::mnurifxdelete_Click);
  mnurifydelete = voce(mnurif, "mnurifydelete", "Delete Ref Y", &FRM_Disegno::mnurifydelete_Click);

  auto altre = std::move(Agganci.NascondiMenu);
  Agganci.NascondiMenu = [this, altre] {
    if (altre) altre();
    for (QMenu* m : {mnud, mnul, mnut, mnup, mnuta}) m->hide();
  };
}

void FRM_Disegno::MostraMenuComandi(const std::vector<VoceMenuCanvas>& voci) {
  if (!principale_ || voci.empty()) return;
  RibbonPopupBar menu(principale_->Ribbonbar());
  for (const VoceMenuCanvas& v : voci)
    AggiungiComandoLingua(menu.Controls(), kRibbonButton, v.id, v.iniziaGruppo, "", 0,
                          [](int id) { return TestoLingua(id, ""); });
  menu.ShowPopup(QCursor::pos());
}

void FRM_Disegno::AttendiMenu(QMenu& menu) {
  if (!RispostaMenu) {
    menu.exec(QCursor::pos());
    return;
  }
  QAction* scelta = RispostaMenu(menu);
  if (scelta && scelta->isVisible() && scelta->isEnabled()) scelta->trigger();
}

void FRM_Disegno::Pulsante_Destro() {
  if (mnuraster) mnuraster->setVisible(false);
  QMenu* menu = nullptr;
  switch (ModoComando) {
    case kModoMuroCancella:
      menu = mnum;
      break;
    case kModoTerraCancella:
      menu = mnuta;
      break;
    case kModoPaloCancella:
      menu = mnup;
      break;
    case kModoTiranteCancella:
      menu = mnut;
      break;
    case kModoDistribuitoCancella:
      menu = mnud;
      break;
    case kModoConcentratoCancella:
      menu = mnul;
      break;
    case kModoProve:
      menu = mnuprovecolonne;
      break;
    case kModoRaster:
      menu = mnumodifica;
      if (mnuraster) mnuraster->setVisible(true);
      break;
    default:
      return;
  }
  if (menu) menu->popup(QCursor::pos());
}

void FRM_Disegno::Canvas_KeyDown(int16_t codice, int16_t maiuscole) {
  if (TastoStrumento(codice, maiuscole)) return;
  Progetto& p = progetto();
  const int16_t metodo = p.ModelloSezione.MetodoCalcolo;
  // Ctrl or Alt with a letter is a command of the main window (Ctrl+S, Ctrl+Z, ...), never the
  // letter's own action; Ctrl+Q is the one such key of the canvas.
  if (TastoConAccordo(codice, maiuscole)) {
    if (codice == 'Q' && maiuscole == kModControllo && metodo == kMetodoDEM) Chiama(FinestraDEM);
    return;
  }
  switch (codice) {
    case '1':
      RegistraFinestraSecondaria(FinestraSecondaria::FRM_TIPOLOGIE_MURI,
                                 MostraTipologieMuri(p, this, false));
      return;
    case '2':
      MostraTipologiePali(p, this, false);
      return;
    case '3':
      RegistraFinestraSecondaria(FinestraSecondaria::FRM_TIPOLOGIE_TIRANTI,
                                 MostraTipologieTiranti(p, this, false));
      return;
    case '4':
      Chiama(FinestraTerraRinforzata);
      return;
    case '5':
      return;
    case 'M':
    case 'R': {
      if (UBound(p.Opere.MuriSezione) < 1) return;
      const ValoreImmesso v = RotazioneImmessa(
          portaUtente().Immissione(TestoLingua(kTestoRotazione, ""), TitoloProgramma(), "0"));
      if (v.errore) NonNumero();
      if (v.valore) RotazioneMuri() = static_cast<int16_t>(*v.valore);
      Canvas_Paint_redraw();
      return;
    }
    case 'T':
      SalvaStatoAnnulla();
      StratoTraslaXY();
      return;
    case 'W':
      GeneraFaldeAbbassate();
      return;
    case 'E':
      Chiama(FinestraTerraRinforzata);
      Canvas_Paint_redraw();
      return;
    case kTastoEsc:
      // A run takes Esc before the canvas does and raises both stop flags itself; here no
      // computation runs, so nothing is left raised for the next one to meet.
      Cmd_Applica_Coord_Click();
      Esci_comando();
      return;
    default:
      break;
  }
  // The press of the Ctrl key itself reports the Ctrl bit on some platforms: only Shift counts.
  if (codice == kTastoCtrl && (maiuscole & ~kModControllo) == kModMaiuscole) {
    ResetPopupMenu();
    return;
  }
  if (codice == 'H' && maiuscole == kModMaiuscole) {
    Chiama(ApriFileQLN);
    return;
  }
  if (codice == kTastoCanc) {
    Canvas_Elimina();
    return;
  }
  if (codice == 'P' && maiuscole == kModMaiuscole) {
    MostraMessaggio(TestoElencoPali(p.Opere.PaliSezione, SeparatoreDecimaleUtente()),
                    TitoloProgramma(), TipoMessaggio::Informazione);
    return;
  }
  if (codice == 'Z') {
    if (metodo != kMetodoZengLiang) return;
    // Written with a point: the answer is read with a decimal point.
    const ValoreImmesso v = ForzaImmessa(
        portaUtente().Immissione("Forza assegnata alla base delle superficie di scivolamento in t.",
                                 "Zeng Liang", TestoValore(ForzaBaseZengLiang(), '.', 6)));
    if (v.errore) NonNumero();
    if (v.valore) ForzaBaseZengLiang() = static_cast<float>(*v.valore);
    return;
  }
  if (codice == 'D') MostraMenuComandi({{kComandoDistanza, true}});
}

void FRM_Disegno::Canvas_KeyUp(int16_t codice, int16_t maiuscole) {
  // The release of a shortcut's letter (Ctrl+C, Ctrl+Z, ...) opens no quick menu, whichever key
  // went up first: the canvas passes the press's Ctrl and Alt on with the release.
  if (TastoConAccordo(codice, maiuscole)) return;
  MostraMenuComandi(VociMenuRilascio(codice));
}

}  // namespace vardo
