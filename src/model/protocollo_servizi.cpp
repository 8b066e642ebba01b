#include "model/protocollo_servizi.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace vardo {
namespace {

std::string Maiuscolo(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string Rifilato(const std::string& s) {
  const auto inizio = s.find_first_not_of(" \t\r\n");
  if (inizio == std::string::npos) return {};
  const auto fine = s.find_last_not_of(" \t\r\n");
  return s.substr(inizio, fine - inizio + 1);
}

bool IniziaCon(const std::string& s, const std::string& prefisso) {
  return s.size() >= prefisso.size() && Maiuscolo(s.substr(0, prefisso.size())) == prefisso;
}

// The text between the first "<marker>" end and the first "</marker"; false when either is
// missing or they are out of order.
bool TraMarcatori(const std::string& risposta, const std::string& marcatore, std::string& testo) {
  const std::string apertura = marcatore + ">";
  const auto a = risposta.find(apertura);
  const auto b = risposta.find("</" + marcatore);
  if (a == std::string::npos || b == std::string::npos) return false;
  const auto inizio = a + apertura.size();
  if (b < inizio) return false;
  testo = risposta.substr(inizio, b - inizio);
  return true;
}

// A whole decimal number that fits 32 bits.
bool Intero32(const std::string& testo, int32_t& valore) {
  const std::string t = Rifilato(testo);
  if (t.empty()) return false;
  const char* inizio = t.data();
  if (*inizio == '+') ++inizio;
  int32_t v = 0;
  const auto [fine, ec] = std::from_chars(inizio, t.data() + t.size(), v);
  if (ec != std::errc() || fine != t.data() + t.size()) return false;
  valore = v;
  return true;
}

// Text as a boolean the usual way: "true"/"false" in any case, or a number (0 false).
bool LeggiBooleano(const std::string& testo, bool& valore) {
  const std::string t = Maiuscolo(Rifilato(testo));
  if (t == "TRUE") return valore = true, true;
  if (t == "FALSE") return valore = false, true;
  if (t.empty()) return false;
  char* fine = nullptr;
  const double d = std::strtod(t.c_str(), &fine);
  if (fine != t.c_str() + t.size()) return false;
  valore = d != 0.0;
  return true;
}

// Length of the UTF-8 sequence starting at s[i] and its code point; 0 when broken.
std::size_t SequenzaUtf8(const std::string& s, std::size_t i, uint32_t& cp) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  if (c < 0x80) return cp = c, 1;
  if ((c & 0xE0) == 0xC0)
    n = 2, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0)
    n = 3, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0)
    n = 4, cp = c & 0x07;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  static constexpr uint32_t kMinimo[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimo[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool CarattereXml(uint32_t cp) {
  if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
  return cp != 0xFFFE && cp != 0xFFFF;
}

std::string Apertura() {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + "<soap:Envelope xmlns:xsi=\"" +
         kNamespaceXsi + "\" xmlns:xsd=\"" + kNamespaceXsd + "\" xmlns:soap=\"" + kNamespaceSoap +
         "\"><soap:Body>";
}

constexpr const char* kChiusura = "</soap:Body></soap:Envelope>";

std::string Elemento(const std::string& nome, const std::string& valore) {
  return "<" + nome + ">" + TestoXml(valore) + "</" + nome + ">";
}

}  // namespace

std::string IndirizzoSicuro(const std::string& indirizzo) {
  const std::string t = Rifilato(indirizzo);
  if (t.empty()) return {};
  if (IniziaCon(t, "HTTPS://")) return t.size() > 8 ? t : std::string();
  // Any other scheme, "http://" among them, is refused; a bare host gets https.
  const auto duePunti = t.find(':');
  const auto barra = t.find('/');
  if (duePunti != std::string::npos && (barra == std::string::npos || duePunti < barra) &&
      t.compare(duePunti, 3, "://") == 0)
    return {};
  if (duePunti != std::string::npos && (barra == std::string::npos || duePunti < barra)) {
    // "host:port/..." is an address without a scheme; "mailto:x" and the like are not.
    const auto fine = barra == std::string::npos ? t.size() : barra;
    const std::string porta = t.substr(duePunti + 1, fine - duePunti - 1);
    if (porta.empty() ||
        !std::all_of(porta.begin(), porta.end(), [](unsigned char c) { return std::isdigit(c); }))
      return {};
  }
  return "https://" + t;
}

bool ServizioImpostato(const ImpostazioniServizi& s) {
  return !IndirizzoSicuro(s.ServiceAddress).empty() && !Rifilato(s.ServiceNamespace).empty();
}

bool MailImpostata(const ImpostazioniServizi& s) {
  return ServizioImpostato(s) && !s.ServicePassword.empty() &&
         !Rifilato(s.SuggestionsMailbox).empty();
}

bool AggiornamentiImpostati(const ImpostazioniServizi& s) {
  int32_t id = 0;
  return ServizioImpostato(s) && Intero32(s.ProgramId, id);
}

std::string TestoXml(const std::string& valore) {
  std::string r;
  r.reserve(valore.size());
  for (std::size_t i = 0; i < valore.size();) {
    uint32_t cp = 0;
    const std::size_t n = SequenzaUtf8(valore, i, cp);
    if (n == 0) {
      ++i;
      continue;
    }
    if (CarattereXml(cp)) {
      switch (cp) {
        case '&':
          r += "&amp;";
          break;
        case '<':
          r += "&lt;";
          break;
        case '>':
          r += "&gt;";
          break;
        case '"':
          r += "&quot;";
          break;
        case '\'':
          r += "&apos;";
          break;
        // A CR kept literal would reach the service as LF: XML readers fold line ends.
        case '\r':
          r += "&#13;";
          break;
        default:
          r.append(valore, i, n);
      }
    }
    i += n;
  }
  return r;
}

std::string AzioneSoap(const std::string& spazioNomi, const std::string& operazione) {
  return spazioNomi + operazione;
}

std::string InvolucroSendMailTip(const std::string& spazioNomi, const std::string& password,
                                 const std::string& oggetto, const std::string& corpo,
                                 const std::string& destinazione) {
  return Apertura() + "<SendMailTip xmlns=\"" + TestoXml(spazioNomi) + "\">" +
         Elemento("pw", password) + Elemento("subject", oggetto) + Elemento("mailBody", corpo) +
         Elemento("destination", destinazione) + "</SendMailTip>" + kChiusura;
}

std::string InvolucroGetDatiProgrammi(const std::string& spazioNomi) {
  return Apertura() + "<GetDatiProgrammi xmlns=\"" + TestoXml(spazioNomi) + "\" />" + kChiusura;
}

int16_t EsitoSendMailTip(const std::string& risposta) {
  std::string testo;
  if (!TraMarcatori(risposta, "SendMailTipResult", testo)) return kMailFallita;
  if (testo.empty()) return kMailInviata;
  bool valore = false;
  if (!LeggiBooleano(testo, valore)) return kMailFallita;
  return valore ? kMailInviata : kMailFallita;
}

std::string RisultatoGetDatiProgrammi(const std::string& risposta, std::string& errore) {
  errore.clear();
  std::string testo;
  if (!TraMarcatori(risposta, "GetDatiProgrammiResult", testo)) {
    errore = kConnessioneFallita;
    return {};
  }
  if (testo.empty()) return {};
  return "<document>" + testo + "</document>";
}

void ImpostaCampoProgramma(DatiProgramma& d, const std::string& nome, const std::string& testo) {
  int32_t* intero = nullptr;
  if (nome == "ID")
    intero = &d.ID;
  else if (nome == "V1_Major")
    intero = &d.V1_Major;
  else if (nome == "V2_Minor")
    intero = &d.V2_Minor;
  else if (nome == "V3_Build")
    intero = &d.V3_Build;
  else if (nome == "V4_Revision")
    intero = &d.V4_Revision;
  if (intero) {
    Intero32(testo, *intero);
    return;
  }
  if (nome == "Nome")
    d.Nome = testo;
  else if (nome == "DataAgg")
    d.DataAgg = testo;
  else if (nome == "URL")
    d.URL = testo;
  else if (nome == "URLFullDownload")
    d.URLFullDownload = testo;
}

EsitoVerifica ConfrontaProgrammi(const std::vector<DatiProgramma>& elenco, int32_t id,
                                 const std::string& versioneCorrente) {
  EsitoVerifica e;
  int32_t corrente[4] = {};
  std::size_t inizio = 0;
  for (int k = 0; k < 4; ++k) {
    const auto punto = versioneCorrente.find('.', inizio);
    const bool ultimo = k == 3;
    if ((punto == std::string::npos) != ultimo ||
        !Intero32(versioneCorrente.substr(inizio, ultimo ? std::string::npos : punto - inizio),
                  corrente[k])) {
      e.ERRORE = "Error: 13 - The current version is not four numbers: " + versioneCorrente;
      return e;
    }
    inizio = punto + 1;
  }
  const auto it = std::find_if(elenco.begin(), elenco.end(),
                               [id](const DatiProgramma& d) { return d.ID == id; });
  if (it == elenco.end()) return e;
  const int32_t nuovo[4] = {it->V1_Major, it->V2_Minor, it->V3_Build, it->V4_Revision};
  for (int k = 0; k < 4; ++k) {
    if (nuovo[k] < corrente[k]) return e;
    if (nuovo[k] > corrente[k]) {
      e.AggiornamentoDisponibile = true;
      e.record = &*it;
      e.NuovaVersione = std::to_string(nuovo[0]) + "." + std::to_string(nuovo[1]) + "." +
                        std::to_string(nuovo[2]) + "." + std::to_string(nuovo[3]);
      e.urlDownload = k < 3 ? it->URLFullDownload : it->URL;
      e.risultato = !e.urlDownload.empty();
      return e;
    }
  }
  return e;
}

}  // namespace vardo
