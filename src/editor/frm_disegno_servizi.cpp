// The commands of the suggestion dialog, the service links and the update download.
#include <string>

#include "editor/frm_disegno.h"
#include "shell/tabella_comandi.h"
#include "prefs/frm_suggerimento.h"
#include "prefs/servizi_online_window.h"
#include "shell/mdiform1.h"

namespace vardo {

void RegistraComandiServizi(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  auto finestra = [e]() -> QWidget* {
    return e->Principale() ? static_cast<QWidget*>(e->Principale()) : e->window();
  };
  auto link = [finestra](const char* parola) {
    return [finestra, parola] {
      std::string p = parola;
      ApriServizioOnline(finestra(), p);
    };
  };
  TabellaComandi& t = tabellaComandi();
  t.Registra(1118, [finestra] { MostraSuggerimento(finestra()); });
  t.Registra(31079, [finestra] { MostraSuggerimentoConProgetto(finestra()); });
  t.Registra(2146, [finestra] { InstallaAggiornamento(finestra()); });
  t.Registra(2147, link("SUPPORT"));
  t.Registra(2148, link("ID_HELP_ZOZADIVEREVAR"));
  t.Registra(30921, link("ID_HELP_HELPONLINE"));
}

}  // namespace vardo
