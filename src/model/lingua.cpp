/*
 * Keeps three pieces of module state, the text table in use, the language code and the help start
 * page, and offers the functions that fill and read them. A language file is read whole, cut into
 * lines and ";" fields by LeggiTabellaLingua, and only then replaces the table, so until a load
 * succeeds every lookup yields its default. The language code is merely stored: loading a table or
 * choosing the help book uses the code passed as argument, so a change of code reloads nothing by
 * itself. The update reminder is independent of this state and looks only at the program file's
 * date.
 */
#include "model/lingua.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "model/codifica.h"
#include "model/numeri.h"
#include "model/porta_utente.h"

namespace fs = std::filesystem;

namespace vardo {
namespace {

TabellaLingua tabella;
std::string codiceLingua = "IT";
fs::path fileGuida;

bool Spazio(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// With soloBlank only spaces go, so tabs inside a text's margins survive; otherwise tabs and line
// ends go too. The result is a view into the caller's characters and must not outlive them.
std::string_view Rifila(std::string_view s, bool soloBlank) {
  auto togli = [soloBlank](char c) { return soloBlank ? c == ' ' : Spazio(c); };
  while (!s.empty() && togli(s.front())) s.remove_prefix(1);
  while (!s.empty() && togli(s.back())) s.remove_suffix(1);
  return s;
}

// A whole field that reads as a decimal number ("12", " -3.5 ", "1e3").
bool ENumero(std::string_view s, double& valore) {
  s = Rifila(s, false);
  if (s.empty()) return false;
  // strtod needs a terminated string, which a view into the middle of a line is not.
  std::string t(s);
  char* fine = nullptr;
  valore = std::strtod(t.c_str(), &fine);
  // Trailing characters reject the field: "12a" stops at "a" and is no id.
  if (fine != t.c_str() + t.size()) return false;
  // strtod also takes hexadecimal, "inf" and "nan"; an id is none of these.
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' ||
          c == 'e' || c == 'E'))
      return false;
  // An exponent too large, as in "1e999", passes the character test but overflows to infinity; it
  // is refused here.
  return std::isfinite(valore);
}

// The files are written in the Windows code page; a line already in UTF-8 (as an editor on
// this system writes it) is taken as it stands. Plain ASCII reads the same either way.
std::string DecodificaRiga(std::string_view riga) { return TestoUtf8OCp1252(riga); }

// Empty fields are kept, so columns hold their positions: "7;;x" gives "7", "" and "x". There is
// at least one field even for an empty line, which lets the caller read campi[0] without a test.
// The views point into the line passed in.
std::vector<std::string_view> Campi(std::string_view riga) {
  std::vector<std::string_view> campi;
  std::size_t inizio = 0;
  for (;;) {
    const std::size_t p = riga.find(';', inizio);
    campi.push_back(riga.substr(inizio, p == std::string_view::npos ? riga.npos : p - inizio));
    if (p == std::string_view::npos) break;
    inizio = p + 1;
  }
  return campi;
}

std::string Maiuscolo(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool EsisteFileRegolare(const fs::path& p) { return EsisteFile(p.string()) == kVero; }

}  // namespace

fs::path CartellaDati(const fs::path& cartellaProgramma) { return cartellaProgramma / "data"; }

// ---- the table --------------------------------------------------------------------------

TabellaLingua LeggiTabellaLingua(std::string_view contenuto, int16_t colonnaTesto) {
  TabellaLingua t;
  // Element 0 is a placeholder, because entries count from 1 and NumeroVociLingua subtracts it.
  t.voci.resize(1);
  long numeroRiga = 0;
  std::size_t inizio = 0;
  while (inizio < contenuto.size()) {
    std::size_t fine = contenuto.find('\n', inizio);
    if (fine == std::string_view::npos) fine = contenuto.size();
    std::string_view riga = contenuto.substr(inizio, fine - inizio);
    inizio = fine + 1;
    if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
    ++numeroRiga;
    // Lines without a separator add no entry, yet they have already been counted in numeroRiga.
    if (riga.find(';') == std::string_view::npos) continue;

    // The slot is taken before the id is checked, so a line with an unreadable id still occupies
    // one. It keeps id 0, which Testo can't match because it turns away ids up to 0.
    t.voci.emplace_back();
    const std::vector<std::string_view> campi = Campi(riga);
    double id = 0.0;
    if (!ENumero(campi[0], id)) continue;
    // An id beyond the 32-bit range leaves its slot empty, as a conversion fault would.
    if (id < std::numeric_limits<int32_t>::min() - 0.5 ||
        id >= std::numeric_limits<int32_t>::max() + 0.5)
      continue;
    VoceLingua& v = t.voci.back();
    // nearbyint rounds halves to even in the default mode, so "2.5" becomes 2. The bounds above
    // are half a unit outside the 32-bit range for that reason: 2147483647.4 still fits,
    // 2147483647.5 would not.
    v.id = static_cast<int32_t>(std::nearbyint(id));
    // A column outside the line leaves the text empty but keeps the id; looking it up then gives
    // "" and not the caller's default.
    if (colonnaTesto >= 0 && static_cast<std::size_t>(colonnaTesto) < campi.size())
      v.testo = DecodificaRiga(campi[static_cast<std::size_t>(colonnaTesto)]);
    // Reached only when the first line's id was a number, so a first line with a word in field 0
    // cannot switch the id display on.
    if (numeroRiga == 1 && campi.size() > 1 && ValoreNumerico(campi[1]) == 100.0)
      t.MostraIdLingua = true;
  }
  return t;
}

// Linear search in file order, so of duplicate ids the first wins. With MostraIdLingua the prefix
// is also put before a default: id 12, not found, default "Open" gives "12-Open".
std::string TabellaLingua::Testo(int32_t id, const std::string& predefinito) const {
  if (id <= 0) return predefinito;
  std::string risultato = predefinito;
  for (std::size_t i = 1; i < voci.size(); ++i) {
    if (voci[i].id == id) {
      risultato = std::string(Rifila(voci[i].testo, true));
      break;
    }
  }
  if (MostraIdLingua) return std::to_string(id) + "-" + risultato;
  return risultato;
}

bool CaricaTabellaLingua(const fs::path& cartellaDati, const std::string& nomeProgramma,
                         const std::string& codice, int16_t colonnaTesto) {
  const fs::path cartella = cartellaDati / "Language";
  fs::path file = cartella / (nomeProgramma + "_" + Maiuscolo(codice) + ".csv");
  if (!EsisteFileRegolare(file)) file = cartella / (nomeProgramma + "_IT.csv");
  // Binary mode hands over the bytes unchanged; the parser removes the "\r" of each line end
  // itself.
  std::ifstream in(file, std::ios::binary);
  if (!EsisteFileRegolare(file) || !in) {
    MostraMessaggio("Language file not found.", {}, TipoMessaggio::Errore);
    return false;
  }
  const std::string contenuto((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
  // The table is replaced only here, after the whole file was read; a failed load above leaves the
  // previous one in use.
  ImpostaTabellaLingua(LeggiTabellaLingua(contenuto, colonnaTesto));
  return true;
}

const TabellaLingua& tabellaLingua() { return tabella; }
void ImpostaTabellaLingua(TabellaLingua t) { tabella = std::move(t); }

std::string TestoLingua(int32_t id, const std::string& predefinito) {
  return tabella.Testo(id, predefinito);
}

int32_t IdDaEtichetta(std::string_view etichetta) {
  const double v = ValoreNumerico(etichetta);
  // Written as !(v > 0.0) so that a NaN is refused as well. A value such as 0.4 passes and still
  // becomes 0 by rounding.
  if (!(v > 0.0) || v >= std::numeric_limits<int32_t>::max() + 0.5) return 0;
  return static_cast<int32_t>(std::nearbyint(v));
}

// ---- language code ----------------------------------------------------------------------

const std::string& CodiceLingua() { return codiceLingua; }
void ImpostaCodiceLingua(const std::string& codice) { codiceLingua = codice; }

// Only unaccented letters pass, so the code can be put into a file name without bringing in a dot
// or a folder separator.
bool CodiceLinguaValido(std::string_view codice) {
  if (codice.empty() || codice.size() > 4) return false;
  for (char c : codice)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

std::string CodiceLinguaImpostato(const ArchivioImpostazioni& archivio) {
  const std::string c = archivio.Leggi(kNomeApplicazione, kSezioneImpostazioni, "language", "");
  return CodiceLinguaValido(c) ? c : std::string();
}

// Both separators count on any platform. Four characters are cut whatever they are, which suits a
// three-letter extension: "C:\app\vardo.exe" gives "vardo".
std::string NomeFileSenzaEstensione(const std::string& percorso) {
  const std::size_t p = percorso.find_last_of("/\\");
  const std::string nome = p == std::string::npos ? percorso : percorso.substr(p + 1);
  return nome.size() < 4 ? std::string() : nome.substr(0, nome.size() - 4);
}

// ---- help file --------------------------------------------------------------------------

fs::path PaginaInizialeLibro(const fs::path& cartella, const std::string& nome) {
  // With the error code a missing or unreadable folder yields an empty iteration instead of an
  // exception, and so an empty path. The start page itself is not tested here; that is left to the
  // callers.
  std::error_code ec;
  const std::string cercato = Maiuscolo(nome);
  for (const auto& e : fs::directory_iterator(cartella, ec))
    if (e.is_directory(ec) && Maiuscolo(e.path().filename().string()) == cercato)
      return e.path() / "index.htm";
  return {};
}

bool ImpostaFileGuida(const std::string& codice, const fs::path& cartellaDati,
                      const std::string& nomeProgramma) {
  // Cleared first, so each failing return below leaves the help unset instead of keeping the
  // previous book.
  fileGuida.clear();
  if (codice.empty() || nomeProgramma.empty()) return false;
  const fs::path f = PaginaInizialeLibro(cartellaDati / "Help", nomeProgramma + "_" + codice);
  if (f.empty() || !EsisteFileRegolare(f)) return false;
  fileGuida = f;
  return true;
}

bool ImpostaFileGuidaInCartella(const std::string& codice, const fs::path& cartella,
                                const std::string& prefisso) {
  fileGuida = PaginaInizialeLibro(cartella, prefisso + "_" + codice);
  if (fileGuida.empty() || !EsisteFileRegolare(fileGuida)) {
    fileGuida = PaginaInizialeLibro(cartella, prefisso + "_IT");
    // Even with no such folder a path is composed, so FileGuida is not empty after this call
    // although the page may not exist.
    if (fileGuida.empty()) fileGuida = cartella / (prefisso + "_IT") / "index.htm";
  }
  return true;
}

const fs::path& FileGuida() { return fileGuida; }
void AzzeraFileGuida() { fileGuida.clear(); }

fs::path IndirizzoGuida(const fs::path& file, int32_t argomento, const std::string& pagina) {
  const std::string nome = file.filename().string();
  if (nome.size() < 3) return {};
  // Three characters are enough to tell the kinds apart: "index.htm" ends in HTM and "index.html"
  // in TML.
  const std::string coda = Maiuscolo(nome.substr(nome.size() - 3));
  if (coda == "CHM") return file;
  if (coda != "HTM" && coda != "TML") return {};
  if (argomento > 0) return file.parent_path() / (std::to_string(argomento) + ".htm");
  if (pagina.empty()) return file;
  // A page is a plain name inside the help folder.
  if (pagina.find_first_of("/\\") != std::string::npos || pagina == "." || pagina == "..")
    return {};
  return file.parent_path() / (pagina + ".htm");
}

// ---- update reminder --------------------------------------------------------------------

namespace {
// Calendar day (local time) of an instant, as days since the epoch.
std::chrono::sys_days GiornoLocale(std::chrono::system_clock::time_point t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  // tm counts years from 1900 and months from 0, hence the two corrections.
  return std::chrono::sys_days(std::chrono::year(tm.tm_year + 1900) /
                               std::chrono::month(static_cast<unsigned>(tm.tm_mon + 1)) /
                               std::chrono::day(static_cast<unsigned>(tm.tm_mday)));
}
}  // namespace

std::string AvvisoAggiornamenti(const fs::path& fileProgramma, bool& evidenzia,
                                std::chrono::system_clock::time_point oggi) {
  evidenzia = false;
  if (!EsisteFileRegolare(fileProgramma)) return {};
  std::error_code e;
  const fs::file_time_type modifica = fs::last_write_time(fileProgramma, e);
  if (!e) {
    const auto quando = std::chrono::file_clock::to_sys(modifica);
    // Whole calendar days are compared, not elapsed hours: a file changed at 23:59 is one day old
    // two minutes later. At 405 days nothing is shown, at 406 the reminder appears; a date in the
    // future gives a negative count and stays silent.
    const auto giorni =
        (GiornoLocale(oggi) -
         GiornoLocale(std::chrono::time_point_cast<std::chrono::system_clock::duration>(quando)))
            .count();
    if (giorni <= kGiorniAvvisoAggiornamenti) return {};
  }
  evidenzia = true;
  return kTestoAvvisoAggiornamenti;
}

}  // namespace vardo
