/*
 * Builds archive addresses, matches service keywords to pages and runs the update check as a small
 * state machine. Timer ticks enter ControllaAggiornamenti, which counts them and then starts the
 * client once. The answer comes back through a callback to Concludi, which keeps it and tells the
 * view. Both share the finished flag and the message text.
 */
#include "prefs/servizi_web.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "model/lingua.h"

namespace vardo {

std::string CandidatoArchivio(const std::string& indirizzo) {
  const auto p = indirizzo.rfind('/');
  if (p == std::string::npos) return {};
  std::string nome = indirizzo.substr(p + 1);
  if (nome.size() >= 4 && nome.compare(nome.size() - 4, 4, ".exe") == 0)
    nome.replace(nome.size() - 4, 4, ".zip");
  // dir/setup.exe becomes dir/upd/setup.zip, while dir/setup.EXE keeps its ending and becomes
  // dir/upd/setup.EXE.
  return indirizzo.substr(0, p) + "/upd/" + nome;
}

std::string NormalizzaParola(const std::string& parola) {
  const auto inizio = parola.find_first_not_of(" \t\r\n");
  if (inizio == std::string::npos) return {};
  std::string p = parola.substr(inizio, parola.find_last_not_of(" \t\r\n") - inizio + 1);
  // toupper needs the value of an unsigned char; a negative char, as in accented text, would be
  // undefined behaviour.
  std::transform(p.begin(), p.end(), p.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return p;
}

PaginaServizio PaginaPerParola(const std::string& parola) {
  struct Riga {
    std::vector<const char*> parole;
    PaginaServizio pagina;
  };
  static const Riga kRighe[] = {
      {{"RSS"}, PaginaServizio::Aggiornamenti},
      {{"SUPPORT", "TICKET"}, PaginaServizio::Supporto},
      {{"S", "ID_HELP_SUPPORTO", "ID_HELP_CONTATTACI", "ID_HELP_CONTACT", "SUPPORTO", "CONTATTI"},
       PaginaServizio::Home},
      {{"O", "ONLINE", "ID_HELP_ZOZADIVEREVAR"}, PaginaServizio::WebApp},
      {{"F", "FAQ", "ID_HELP_HELPONLINE", "ID_HELP_FAQ"}, PaginaServizio::Faq},
      {{"ID_HELP_VERSIONECONTROLLOAGGIORNAMENTI"}, PaginaServizio::AutoAggiornamento},
  };
  const std::string p = NormalizzaParola(parola);
  for (const Riga& r : kRighe)
    for (const char* w : r.parole)
      if (p == w) return r.pagina;
  return PaginaServizio::Nessuna;
}

bool ControlloAggiornamenti::ControllaAggiornamenti() {
  ++contatore_;
  vista_.ScriviPrimoPane(std::to_string(contatore_));
  // Ticks 1 to 20 only count; tick 21 goes on to start the check.
  if (contatore_ <= 20) return true;
  if (avviato_) return false;
  avviato_ = true;
  if (!client_.Impostato()) {
    messaggio_ = TestoLingua(kTestoAggiornamentiPacchetti,
                             "Updates come from the system's package manager.");
    eseguito_ = true;
    vista_.ScriviPrimoPane("");
    vista_.Concluso();
    return false;
  }
  // The callback holds this object, so it must still exist when the client answers.
  client_.Controlla([this](const RispostaAggiornamenti& r) { Concludi(r); });
  return false;
}

void ControlloAggiornamenti::Concludi(const RispostaAggiornamenti& r) {
  // The first answer stands; a later one changes nothing.
  if (eseguito_) return;
  risposta_ = r;
  // An available update goes before an error text in the same answer.
  if (r.disponibile) {
    descrizione_ = r.descrizione;
    const std::string stato =
        "Update available.\r\n" + r.descrizione + "\r\nClick here for upgrade.";
    vista_.MostraAggiornamento(stato);
    messaggio_ = stato;
  } else if (r.errore == kConnessioneFallita) {
    messaggio_ = kNessunaConnessione;
    vista_.MostraAvviso(kNessunaConnessione);
  } else if (!r.errore.empty()) {
    messaggio_ = TestoLingua(kTestoControlloFallito, "Update check failed");
    vista_.MostraAvviso(messaggio_);
  } else {
    messaggio_ = kNessunAggiornamento;
  }
  eseguito_ = true;
  vista_.ScriviPrimoPane("");
  vista_.Concluso();
}

}  // namespace vardo
