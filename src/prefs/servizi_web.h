#pragma once
// The on-line services above the protocol: the archive address of an update, the keyword table
// of the service links and the update check driven by the alert timer. The transport and the
// windows live above, behind the ports of model/protocollo_servizi.h.
#include <cstdint>
#include <string>

#include "model/protocollo_servizi.h"

namespace vardo {

// The archive candidate of a download address: the folder, "upd/", then the file name with a
// final ".exe" made ".zip" (case-sensitive). Empty when the address has no "/".
std::string CandidatoArchivio(const std::string& indirizzo);

// The service links: which page a keyword opens.
enum class PaginaServizio {
  Nessuna,
  Aggiornamenti,
  Supporto,
  Home,
  WebApp,
  Faq,
  AutoAggiornamento
};
PaginaServizio PaginaPerParola(const std::string& parola);
// The keyword as the table compares it: trimmed, upper-cased.
std::string NormalizzaParola(const std::string& parola);

inline constexpr const char* kNessunaConnessione = "No internet connection";
inline constexpr const char* kNessunAggiornamento = "No updates available";

class ControlloAggiornamenti {
 public:
  ControlloAggiornamenti(PortaClientAggiornamenti& client, PortaVistaAggiornamenti& vista)
      : client_(client), vista_(vista) {}

  // One tick of the alert timer; true while the timer has to keep running.
  bool ControllaAggiornamenti();

  const std::string& DescrizioneAggiornamento() const { return descrizione_; }
  const std::string& MessaggioAggiornamenti() const { return messaggio_; }
  bool ControlloAggiornamentiEseguito() const { return eseguito_; }
  int ContatoreAttesaAggiornamenti() const { return contatore_; }
  const RispostaAggiornamenti& Risposta() const { return risposta_; }

 private:
  void Concludi(const RispostaAggiornamenti& r);

  PortaClientAggiornamenti& client_;
  PortaVistaAggiornamenti& vista_;
  std::string descrizione_;
  std::string messaggio_;
  bool eseguito_ = false;
  bool avviato_ = false;
  int contatore_ = 0;
  RispostaAggiornamenti risposta_;
};

// Text ids of the service messages (language tables).
inline constexpr int32_t kTestoInvioNonImpostato = 98300;
inline constexpr int32_t kTestoAggiornamentiPacchetti = 98301;
inline constexpr int32_t kTestoControlloFallito = 98302;
inline constexpr int32_t kTestoImpostazioneMancante = 98303;
inline constexpr int32_t kTestoScaricaDomanda = 98304;
inline constexpr int32_t kTestoScaricato = 98305;
inline constexpr int32_t kTestoScaricamentoFallito = 98306;
inline constexpr int32_t kTestoScaricamento = 98307;
inline constexpr int32_t kTestoIndirizzoNonSicuro = 98308;
inline constexpr int32_t kTestoInstallaPacchetti = 98309;
inline constexpr int32_t kTestoAnnullaScaricamento = 98310;

}  // namespace vardo
