// The editor's printing commands: the printer set-up (216) and the print preview (217).
#include "editor/frm_disegno.h"
#include "model/cobj.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "print/frm_anteprima.h"
#include "print/frm_setupprinter.h"
#include "print/frm_tip.h"
#include "print/sorgente_anteprima.h"
#include "print/stampante_corrente.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"

namespace vardo {

// Clears the selection first, then settles orientation and source, both of which may unload the
// preview window, and only then loads and shows it. exec holds the command until the preview is
// closed.
void FRM_Disegno::Mnu_file_preview() {
  DeselezionaOggetti(progetto().CollezioneOggetti);
  if (stampanteCorrente().Orientamento() == 1) {
    // The first call returns the stored hook, the second runs it; the test is needed because
    // calling an empty std::function throws.
    if (SuggerimentoOrientamento()) SuggerimentoOrientamento()();
    // Built again, so that it takes the orientation the tip may have changed.
    ScaricaAnteprima();
  }
  StatoAnteprima& a = statoAnteprima();
  // A source left over from that other print is cleared and its window unloaded, so
  // CaricaAnteprima below starts from the emptied source.
  if (a.SorgenteAnteprima == kSorgenteTerraRinforzata) {
    a.SorgenteAnteprima.clear();
    ScaricaAnteprima();
  }
  FRM_ANTEPRIMA& f = CaricaAnteprima(principale_ ? static_cast<QWidget*>(principale_) : this);
  RegistraFinestraSecondaria(FinestraSecondaria::FRM_ANTEPRIMA, &f);
  f.exec();
}

void RegistraComandiStampa(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  // The hooks and commands keep a plain pointer to the editor, which must therefore outlive their
  // use. Without a canvas the preview gets a default FontCanvas.
  FontCanvasAnteprima() = [e] {
    if (!e->Canvas) return FontCanvas{};
    const SuperficieQImage& s = e->Canvas->Superficie();
    return FontCanvas{s.FontName, s.FontSize};
  };
  SuggerimentoOrientamento() = [e] {
    MostraSuggerimentoOrientamento(e->Principale() ? static_cast<QWidget*>(e->Principale()) : e);
  };
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoImpostaStampante, [e] {
    ScaricaAnteprima();
    DeselezionaOggetti(progetto().CollezioneOggetti);
    MostraSetupPrinter(e->Principale() ? static_cast<QWidget*>(e->Principale()) : e);
  });
  t.Registra(kComandoAnteprimaStampa, [e] { e->Mnu_file_preview(); });
}

}  // namespace vardo
