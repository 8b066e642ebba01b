// The commands of the suggestion dialog, the service links and the update download.
#include <string>

#include "editor/frm_disegno.h"
#include "prefs/frm_suggerimento.h"
#include "prefs/servizi_online_window.h"
#include "shell/mdiform1.h"
#include "shell/tabella_comandi.h"

namespace vardo {

// Binds the suggestion, project sending, update, support and online help commands to handlers in
// the shared command table. Each handler works out its parent window when the command runs, and
// the three service links differ only in the key word they pass on.
void RegistraComandiServizi(FRM_Disegno& editor) {
  FRM_Disegno* e = &editor;
  auto finestra = [e]() -> QWidget* {
    return e->Principale() ? static_cast<QWidget*>(e->Principale()) : e->window();
  };
  auto link = [finestra](const char* parola) {
    // The key is held as a bare pointer, so it must outlive the table, as string literals do.
    return [finestra, parola] {
      std::string p = parola;
      ApriServizioOnline(finestra(), p);
    };
  };
  TabellaComandi& t = tabellaComandi();
  t.Registra(kComandoSuggerimenti, [finestra] { MostraSuggerimento(finestra()); });
  t.Registra(kComandoInviaProgetto, [finestra] { MostraSuggerimentoConProgetto(finestra()); });
  t.Registra(kComandoAggiornamenti, [finestra] { InstallaAggiornamento(finestra()); });
  t.Registra(kComandoAssistenza, link("SUPPORT"));
  t.Registra(kComandoServiziOnline, link("ID_HELP_ZOZADIVEREVAR"));
  t.Registra(kComandoGuidaOnline, link("ID_HELP_HELPONLINE"));
}

}  // namespace vardo
