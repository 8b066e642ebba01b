// The design window's file commands: the window's side of comandi_file_tr (dialogs, caption,
// what is shown after a read or a new file).
#include <QTabWidget>

#include "platform/dialoghi_file.h"
#include "platform/ribbon.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/comandi_file_tr.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/impostazioni_disegno_tr.h"

namespace vardo {

namespace {
// Calling an empty std::function throws std::bad_function_call, so a hook that has not been set is
// skipped here.
void Chiama(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

// Fills one environment object with callbacks onto this window, then picks the command by id. The
// lambdas capture this and local references, and the object lives only for this call. False means
// the id is not a file command.
bool FRM_TIPOLOGIE_TERRARINFORZATA::EseguiComandoFile(int id) {
  StatoAnteprima& anteprima = statoAnteprima();
  AmbienteFileTR a{p_,
                   variabiliFinestraTR(),
                   impostazioniDisegnoTR().MostraDatiTerreniTR,
                   anteprima.StatoDisegnoTR,
                   archivioImpostazioni(),
                   {},
                   {},
                   {},
                   {},
                   {}};
  a.DialogoSalva = [this](const std::string& nome) {
    RichiestaDialogoFile r;
    r.salva = true;
    r.filtro = kFiltroFileTipologie;
    r.nomeFile = nome;
    return SalvaFileDialogo(this, r);
  };
  a.DialogoApri = [this] {
    RichiestaDialogoFile r;
    r.filtro = kFiltroFileTipologie;
    r.voceFiltro = 1;
    return ApriFileDialogo(this, r);
  };
  a.Titolo = [this](const std::string& nome) { setWindowTitle(QString::fromStdString(nome)); };
  // The unit headings and the tabs are prepared before the boxes are filled, and the combination
  // goes back to 0 before the drawing is made.
  a.DopoLettura = [this, &anteprima] {
    Chiama(Agganci.IntestazioniUnita);
    Chiama(Agganci.PreparaTab);
    Chiama(Agganci.RiempiTextbox);
    Chiama(Agganci.InitPanelText);
    AdattaAllIngombro();
    anteprima.CombinazioneVisualizzata = 0;
    DisegnaTipologia(0);
  };
  a.DopoNuovo = [this] {
    if (TabControl2) TabControl2->setCurrentIndex(0);
    if (Picture1) Picture1->setCurrentIndex(0);
    Chiama(Agganci.RiempiTextbox);
    RedrawTR();
    Chiama(Agganci.PreparaTab);
  };
  switch (id) {
    case 211:
      CmdNew_Click(a);
      return true;
    case 212: {
      bool letto = false;
      // The capture copies the old callback before the assignment replaces it, so the wrapper
      // calls that one and not itself. If ComandoApriTR returns without running it, letto stays
      // false and the current pages are left alone.
      a.DopoLettura = [dopo = a.DopoLettura, &letto] {
        letto = true;
        dopo();
      };
      ComandoApriTR(a);
      if (letto) {
        if (CommandBars && CommandBars->TabCount() > 0) CommandBars->Tab(0)->SetSelected(true);
        if (TabControl2) TabControl2->setCurrentIndex(0);
      }
      return true;
    }
    case 213:
      SaveTypologyFile(a, false);
      return true;
    case 214:
      SaveTypologyFile(a, true);
      return true;
    case 22100:
    case 22101:
    case 22102:
    case 22103:
      // The recent-file ids become positions counted from 1: 22100 gives 1 and 22103 gives 4.
      ComandoRecenteTR(a, id - 22099);
      return true;
    default:
      return false;
  }
}

}  // namespace vardo
