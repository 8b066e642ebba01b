#pragma once
// The web service as the program speaks it, without the network: the service settings, the SOAP
// envelopes and the reading of their answers, the update list and its comparison, and the ports
// of the update check. The https client below the windows builds its calls from these.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vardo {

// The service settings, from the per-user file services.ini (never from the code).
struct ImpostazioniServizi {
  std::string ServiceAddress;      // https address of the web service
  std::string ServiceNamespace;    // namespace URI of the service, ending in "/"
  std::string ServicePassword;     // access password of the mail operation
  std::string SuggestionsMailbox;  // destination of the suggestions
  std::string ProgramId;           // this program's identifier in the update list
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

}  // namespace vardo
