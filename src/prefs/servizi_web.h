#pragma once
// The on-line services without the network: the SOAP envelopes of the maker's web service and
// the reading of its answers, the update comparison, the archive address of an update, the
// keyword table of the service links and the update check driven by the alert timer. The
// transport and the windows live above, behind the ports declared here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vardo {

// The service settings, from the per-user file services.ini (never from the code).
struct ImpostazioniServizi {
  std::string ServiceAddress;     // https address of the web service
  std::string ServiceNamespace;   // namespace URI of the service, ending in "/"
  std::string ServicePassword;    // access password of the mail operation
  std::string SuggestionsMailbox; // destination of the suggestions
  std::string ProgramId;          // this program's identifier in the update list
  std::string UpdatesPage;
  std::string SupportPage;
  std::string WebAppPage;
  std::string FaqPage;
};

// The address made https: one without a scheme gets "https://", one starting "https://" in any
// letter case is kept as it stands, and any other scheme ("http://" among them) gives an empty
// text: such an address is never contacted.
std::string IndirizzoSicuro(const std::string& indirizzo);

// The web service can be asked: an https address and a namespace.
bool ServizioImpostato(const ImpostazioniServizi& s);
// The mail can be sent: the service, its password and the mailbox.
bool MailImpostata(const ImpostazioniServizi& s);
// Updates can be checked: the service and a numeric program identifier.
bool AggiornamentiImpostati(const ImpostazioniServizi& s);

// A value as XML 1.0 character data: the five special characters as entity references, and the
// characters XML 1.0 cannot carry (controls other than tab, CR and LF, broken UTF-8) dropped.
std::string TestoXml(const std::string& valore);

inline constexpr const char* kNamespaceSoap = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kNamespaceXsi = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kNamespaceXsd = "http://www.w3.org/2001/XMLSchema";

std::string AzioneSoap(const std::string& spazioNomi, const std::string& operazione);
std::string InvolucroSendMailTip(const std::string& spazioNomi, const std::string& password,
                                 const std::string& oggetto, const std::string& corpo,
                                 const std::string& destinazione);
std::string InvolucroGetDatiProgrammi(const std::string& spazioNomi);

// Result codes of the mail request.
inline constexpr int16_t kMailInviata = 0;
inline constexpr int16_t kMailFallita = 1;
inline constexpr int16_t kMailSenzaRisposta = 2;

// The code of a SendMailTip answer: 0 when the result element holds a true value or nothing,
// 1 when it holds a false value or no boolean, or is missing.
int16_t EsitoSendMailTip(const std::string& risposta);

// The GetDatiProgrammi result wrapped in "<document>"; empty with "Connection failed" when a
// marker is missing, empty without error when the result is empty.
inline constexpr const char* kConnessioneFallita = "Connection failed";
std::string RisultatoGetDatiProgrammi(const std::string& risposta, std::string& errore);

// One program of the update list.
struct DatiProgramma {
  int32_t ID = 0;
  std::string Nome;
  std::string DataAgg;
  int32_t V1_Major = 0;
  int32_t V2_Minor = 0;
  int32_t V3_Build = 0;
  int32_t V4_Revision = 0;
  std::string URL;
  std::string URLFullDownload;
};

// Stores one child's text into the record by the child's name; unknown names and values that do
// not convert leave the record as it is.
void ImpostaCampoProgramma(DatiProgramma& d, const std::string& nome, const std::string& testo);

struct EsitoVerifica {
  bool risultato = false;  // a download address was found
  bool AggiornamentoDisponibile = false;
  std::string NuovaVersione;
  std::string urlDownload;
  std::string ERRORE;
  const DatiProgramma* record = nullptr;  // the record that decided, when one did
};

// Compares the first record with the program's id against the running version (four numbers
// joined by "."); a version that is not four numbers gives false with an error text.
EsitoVerifica ConfrontaProgrammi(const std::vector<DatiProgramma>& elenco, int32_t id,
                                 const std::string& versioneCorrente);

// The archive candidate of a download address: the folder, "upd/", then the file name with a
// final ".exe" made ".zip" (case-sensitive). Empty when the address has no "/".
std::string CandidatoArchivio(const std::string& indirizzo);

// The service links: which page a keyword opens.
enum class PaginaServizio { Nessuna, Aggiornamenti, Supporto, Home, WebApp, Faq, AutoAggiornamento };
PaginaServizio PaginaPerParola(const std::string& parola);
// The keyword as the table compares it: trimmed, upper-cased.
std::string NormalizzaParola(const std::string& parola);

// What the update client tells once its check has ended.
struct RispostaAggiornamenti {
  bool disponibile = false;  // an update with a download address
  std::string descrizione;
  std::string indirizzoDownload;
  int16_t flagArchivio = 0;
  std::string errore;  // empty, "Connection failed" (not connected) or any other failure
};

class PortaClientAggiornamenti {
 public:
  virtual ~PortaClientAggiornamenti() = default;
  virtual bool Impostato() const = 0;
  // Starts the check; fatto runs once with the answer (on the interface thread).
  virtual void Controlla(std::function<void(const RispostaAggiornamenti&)> fatto) = 0;
};

class PortaVistaAggiornamenti {
 public:
  virtual ~PortaVistaAggiornamenti() = default;
  virtual void ScriviPrimoPane(const std::string& testo) = 0;
  // Icon 2, the tooltip, the clickable pane and the ribbon control's tooltip and state.
  virtual void MostraAggiornamento(const std::string& testoStato) = 0;
  virtual void MostraAvviso(const std::string& testo) = 0;
  // The check has ended, whatever its result.
  virtual void Concluso() {}
};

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
