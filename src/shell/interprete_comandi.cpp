/*
 * Turns one line typed in the command box into an action. The text is trimmed and put in upper
 * case, then tried as a call to the converter, then against a list of keywords, and at last as a
 * web address, a request for help ending in "?" or a single key. Actions that belong to the
 * windows go through the hooks in PorteInterprete, while programs come from paths kept in the
 * settings and checked before the start. The answer of the circle prompt stays in the same
 * structure, so it carries over from one command to the next.
 */
#include "shell/interprete_comandi.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/guida.h"
#include "platform/indirizzo_web.h"
#include "platform/programma_esterno.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

std::string Rifila(const std::string& s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t a = 0, b = s.size();
  while (a < b && blank(s[a])) ++a;
  while (b > a && blank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// The part must not be empty: nothing would be erased, find would give the same position again and
// the loop would not end.
void TogliTutti(std::string& s, const std::string& parte) {
  for (std::size_t pos = s.find(parte); pos != std::string::npos; pos = s.find(parte, pos))
    s.erase(pos, parte.size());
}

std::string Maiuscolo(std::string s) {
  // The cast is needed because toupper is undefined for the negative values a plain char can hold,
  // such as the bytes of accented letters.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Minuscolo(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Empty pieces are kept, so the index of a piece tells its field: "0||5" split at "|" gives "0",
// "" and "5". An empty text gives one empty piece.
std::vector<std::string> Parole(const std::string& s, char separatore) {
  std::vector<std::string> parole;
  std::string parola;
  for (char c : s) {
    if (c == separatore) {
      parole.push_back(parola);
      parola.clear();
    } else {
      parola += c;
    }
  }
  parole.push_back(parola);
  return parole;
}

std::string Impostazione(const std::string& applicazione, const std::string& chiave) {
  return archivioImpostazioni().Leggi(applicazione, kSezioneImpostazioni, chiave, "");
}

bool Avvia(const std::string& percorso, const std::vector<std::string>& argomenti) {
  // An unset or unusable path comes back empty and ends here as "not started", without a start
  // being tried.
  const std::string programma = ProgrammaAvviabile(percorso);
  return !programma.empty() && AvviaProgrammaStaccato(programma, argomenti);
}

bool EUnNumero(const std::string& testo) {
  double v = 0.0;
  // The point is accepted beside the user's own separator. The value is dropped, since the caller
  // passes the text on as it was typed.
  return NumeroRegionale(testo, '.', v) || NumeroRegionale(testo, SeparatoreDecimaleUtente(), v);
}

void Guida() { MostraGuida(nullptr, 0, ""); }

void ApriSitoProduttore(const std::string& app, const std::string& pagina, const QUrlQuery& query) {
  const std::string base = IndirizzoWebProduttore(app);
  if (base.empty()) return;
  QUrl indirizzo(QString::fromStdString(base + pagina));
  // Setting an empty query would remove one already present in the address, so it is set only when
  // it has items.
  if (!query.isEmpty()) indirizzo.setQuery(query);
  ApriIndirizzoWeb(indirizzo);
}

// An address typed as "WWW…": a host of letters, digits and hyphens in dotted labels, then
// optionally a path; anything with a blank or another kind of host opens nothing.
std::optional<QUrl> IndirizzoDigitato(const std::string& k) {
  if (k.find_first_of(" \t") != std::string::npos) return std::nullopt;
  const QUrl u(QString::fromStdString("http://" + k), QUrl::StrictMode);
  static const QRegularExpression host(
      QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-"
                     "Za-z0-9])?)+$"));
  if (!u.isValid() || u.scheme() != QLatin1String("http") || !u.userInfo().isEmpty() ||
      !host.match(u.host()).hasMatch())
    return std::nullopt;
  return u;
}

// The keywords of the maker's on-line services and of its other programs: this program has
// none, the mechanisms stay.
const std::vector<std::string>& ServiziOnLine() {
  static const std::vector<std::string> parole;
  return parole;
}
const std::vector<std::string>& AltriProgrammi() {
  static const std::vector<std::string> parole;
  return parole;
}

// The comparison is exact and case matters, so k must already be in upper case.
bool Tra(const std::string& k, std::initializer_list<const char*> parole) {
  return std::any_of(parole.begin(), parole.end(), [&](const char* p) { return k == p; });
}
bool Tra(const std::string& k, const std::vector<std::string>& parole) {
  return std::find(parole.begin(), parole.end(), k) != parole.end();
}

void Spessore(PorteInterprete& porte) {
  const std::optional<std::string> r =
      portaUtente().Immissione("Thick lines", TitoloProgramma(), "1");
  double v = 0.0;
  // A cancelled prompt or a text that is no number leaves the thickness as it was; the redraw
  // below runs in either case.
  if (r && porte.SpessoreLinee && NumeroRegionale(*r, SeparatoreDecimaleUtente(), v))
    *porte.SpessoreLinee = static_cast<float>(v);
  if (porte.Ridisegna) porte.Ridisegna();
}

void Cerchio(PorteInterprete& porte) {
  if (porte.RispostaCerchio.empty()) porte.RispostaCerchio = "0|0|0";
  // Cancel stores an empty answer, which the line above turns back into "0|0|0" at the next call.
  // Otherwise the last answer is offered again.
  porte.RispostaCerchio =
      portaUtente().Immissione("CIRCLE", TitoloProgramma(), porte.RispostaCerchio).value_or("");
  const std::vector<std::string> parti = Parole(porte.RispostaCerchio, '|');
  // Each part stands for the value at the same index, and one that is no number leaves its value
  // alone: "10|x|5" sets the first and third and keeps the second. Parts after the third are
  // ignored.
  for (std::size_t i = 0; i < porte.Cerchio.size() && i < parti.size(); ++i) {
    double v = 0.0;
    if (porte.Cerchio[i] && NumeroRegionale(parti[i], SeparatoreDecimaleUtente(), v))
      *porte.Cerchio[i] = static_cast<float>(v);
  }
  if (porte.Ridisegna) porte.Ridisegna();
}

bool Convertitore(const std::vector<std::string>& argomenti) {
  return Avvia(Impostazione(kApplicazioneConvertitore, kChiaveConvertitore), argomenti);
}

}  // namespace

std::string ProgrammaAvviabile(const std::string& percorso) {
  if (percorso.empty()) return {};
  std::error_code e;
  const std::filesystem::path p(percorso);
  // A relative path is refused because its meaning would change with the current directory. The
  // error_code overload makes a failed lookup count as "no file" instead of throwing.
  if (!p.is_absolute() || !std::filesystem::is_regular_file(p, e)) return {};
  const auto permessi = std::filesystem::status(p, e).permissions();
  using std::filesystem::perms;
  // The error has to be tested too: a failed status gives perms::unknown, whose bits include the
  // execute ones. Any one of the three execute bits is enough, whoever owns the file.
  if (e || (permessi & (perms::owner_exec | perms::group_exec | perms::others_exec)) == perms::none)
    return {};
  return percorso;
}

std::string ProgrammiUfficio(const std::string& applicazione) {
  static const char* const parole[] = {"EXCEL", "NOTEPAD", "WORD", "WORDPAD", "WINWORD", "MSPAINT"};
  std::string impostati;
  for (const char* k : parole) {
    // A setting whose path fails the check is left out like a missing one, so the list names just
    // what the keywords can start.
    const std::string programma =
        ProgrammaAvviabile(Impostazione(applicazione, kPrefissoChiaveProgramma + std::string(k)));
    if (!programma.empty()) impostati += std::string(k) + ": " + programma + "\r\n";
  }
  if (!impostati.empty()) return impostati;
  return "EXCEL, NOTEPAD, WORD, WORDPAD, WINWORD, MSPAINT: " +
         TestoLingua(kTestoNessunProgramma, "nessun programma impostato") + "\r\n";
}

std::string LinguaFeed(const std::string& codice) {
  const std::string c = Maiuscolo(Rifila(codice));
  // Other codes are doubled, so " it " gives "it_IT"; English needs its own case because doubling
  // would give "en_EN".
  if (c == "EN") return "en_US";
  return Minuscolo(c) + "_" + c;
}

int AvviaProgramma(const std::string& parola) {
  const std::string app = "BRENNIK " + Maiuscolo(Rifila(parola));
  return Avvia(Impostazione(app, "path"), {}) ? 1 : 0;
}

void InterpretaComando(std::string& testo, PorteInterprete& porte) {
  TogliTutti(testo, "\r\n");
  testo = Rifila(testo);
  // The caller's text stops changing here; the rest works on a copy.
  std::string k = testo;
  TogliTutti(k, ">");
  TogliTutti(k, "<");
  // Trimmed again because taking the brackets away can bare blanks: "< list >" becomes " list "
  // and then "list".
  k = Rifila(k);
  TogliTutti(k, "http://");
  k = Maiuscolo(k);

  // Any text holding CON starts the converter when it is installed, with the second word as
  // its argument when that is a number.
  if (k.find("CON") != std::string::npos) {
    std::vector<std::string> parole;
    // Empty pieces are dropped so that "CON  12", with two blanks, still has "12" as its second
    // word.
    for (const std::string& p : Parole(k, ' '))
      if (!p.empty()) parole.push_back(p);
    std::vector<std::string> argomenti;
    if (parole.size() > 1 && EUnNumero(parole[1])) argomenti.push_back(parole[1]);
    // Only a converter that really started ends the command; otherwise the text goes on to the
    // keywords below.
    if (Convertitore(argomenti)) return;
  }

  const std::string& app = porte.NomeAppRegistro;
  // Stays true for a matched keyword even when its hook is empty or an office program does not
  // start. A false value lets the text go on to the last tests.
  bool riconosciuta = true;
  if (k == "END") {
    if (porte.Chiudi) porte.Chiudi();
  } else if (k == "RSS") {
    const std::string lingua =
        archivioImpostazioni().Leggi(app, kSezioneImpostazioni, "language", "EN");
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("language"), QString::fromStdString(LinguaFeed(lingua)));
    ApriSitoProduttore(app, "/latest-versions-feed/", q);
  } else if (Tra(k, {"EXCEL", "NOTEPAD", "WORD", "WORDPAD", "WINWORD"})) {
    Avvia(Impostazione(app, kPrefissoChiaveProgramma + k), {});
  } else if (Tra(k, {"MSPAINT", "PAINT"})) {
    // Both words share the MSPAINT key. The std::string is needed because two character pointers
    // cannot be added.
    Avvia(Impostazione(app, std::string(kPrefissoChiaveProgramma) + "MSPAINT"), {});
  } else if (Tra(k, {"HELP", "AIUTO", "F1"})) {
    Guida();
  } else if (Tra(k, {"SPLASH", "SWP", "SP"})) {
    if (porte.MostraSplash) porte.MostraSplash();
  } else if (Tra(k, {"ONLINE", "FAQ"})) {
    ApriSitoProduttore(app, "", {});
  } else if (Tra(k, ServiziOnLine())) {
    ApriSitoProduttore(app, "", {});
  } else if (Tra(k, AltriProgrammi())) {
    riconosciuta = AvviaProgramma(k) == 1;
  } else if (Tra(k, {"SPESSORE", "THICKNESS", "THICK", "SPESS"})) {
    Spessore(porte);
  } else if (k == "CIRCLE") {
    Cerchio(porte);
  } else if (k == "PS") {
    if (porte.ParametriSismici) porte.ParametriSismici();
  } else if (Tra(k, {"CONV", "CONVERSIONE", "CONVERSION", "CONVERTER", "CONVERTI"})) {
    // Reached when the start above did not succeed, and tries once more without arguments.
    riconosciuta = Convertitore({});
  } else if (Tra(k, {"LISTA", "LIST", "COMANDI"})) {
    if (porte.ListaComandi)
      MostraMessaggio(porte.ListaComandi(), TitoloProgramma(), TipoMessaggio::Informazione);
  } else if (Tra(k, {"SCALA", "SCALE"})) {
    if (porte.RapportoScala) porte.RapportoScala();
  } else {
    riconosciuta = false;
  }
  // The test for an empty k also guards k.back() below, which is undefined on an empty string.
  if (riconosciuta || k.empty()) return;

  if (k.rfind("WWW", 0) == 0) {
    if (const std::optional<QUrl> u = IndirizzoDigitato(k)) ApriIndirizzoWeb(*u);
  } else if (k.back() == '?') {
    Guida();
  } else if (k.size() == 1) {
    // The letter is handed over in lower case, whatever the user typed.
    if (porte.TastoControllo)
      porte.TastoControllo(static_cast<char>(std::tolower(static_cast<unsigned char>(k[0]))));
  }
}

}  // namespace vardo
