// Commands 302 (the calculation report) and 31126 (the choice of its theory sections).
#include <QCoreApplication>

#include "editor/frm_disegno.h"
#include "model/lingua.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "report/frm_esporta_opz.h"
#include "report/frm_esporta_relazione.h"
#include "shell/tabella_comandi.h"

namespace vardo {

// Puts two handlers in the shared command table; each asks for the current project when its
// command runs, not at registration. The second also keeps the editor pointer, so the editor must
// outlive any run of that command.
void RegistraComandiRelazione(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoRelazioneCalcolo, [] {
    const Progetto& p = progetto();
    const std::filesystem::path dati =
        CartellaDati(QCoreApplication::applicationDirPath().toStdString());
    RelazioneCalcoloInFinestra(
        p, TestoIntestazioneRelazione(p.ModoProgetto, preferenze().Relazione.IntestazioneRelazione),
        dati);
  });
  t.Registra(kComandoCapitoliTeorici, [e] {
    FRM_ESPORTA_OPZ scelta(progetto(), e->window());
    // Runs modally over the editor's window; its result is not read here.
    scelta.exec();
  });
}

}  // namespace vardo
