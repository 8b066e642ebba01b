/*
 * Turns exchange text into items, lines and numbers, and turns a failed read into a message for
 * the user. One reader moves a cursor through a single string and cuts items at commas and line
 * ends; the other splits the text into lines at once and lends a line to the first when it needs a
 * label's value. Both only move forward, so values must be asked for in file order. NumeroScambio
 * is the number rule they share, and a failure carries a 1-based position up to EsitoDaErrore.
 */
#include "exchange/lettura_scambio.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "model/codici.h"
#include "model/codifica.h"
#include "model/lingua.h"

namespace vardo {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool FineRiga(char c) { return c == '\n' || c == '\r'; }

std::string_view Rifila(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// Only the first occurrence is replaced; a text without the placeholder comes back unchanged.
std::string Sostituisci(std::string testo, std::string_view segnaposto, const std::string& valore) {
  const std::size_t i = testo.find(segnaposto);
  if (i != std::string::npos) testo.replace(i, segnaposto.size(), valore);
  return testo;
}

}  // namespace

std::string AttesoNumero() { return TestoLingua(95004, "a number"); }
std::string AttesoIntero() { return TestoLingua(95005, "a whole number"); }
std::string AttesoConteggio() { return TestoLingua(95006, "a count of 0 or more"); }
std::string AttesoAltriDati() { return TestoLingua(95007, "more data (the file ends here)"); }

// Binary mode keeps CR and LF as stored, since the readers tell the line ends apart themselves.
// testo is assigned only after the whole read has succeeded.
bool LeggiTestoScambio(const std::string& percorso, std::string& testo) {
  std::ifstream f(percorso, std::ios::binary);
  if (!f) return false;
  std::string byte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return false;
  testo = TestoUtf8OCp1252(byte);
  return true;
}

// from_chars accepts no leading "+", so one is removed first, and it does accept "inf" and "nan",
// which the isfinite test refuses. " +2.5 " gives 2.5; "2.5m" fails because parsing stops before
// the "m". On failure numero keeps its old value.
bool NumeroScambio(std::string_view testo, double& numero) {
  std::string_view s = Rifila(testo);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  double v = 0.0;
  const auto [fine, errore] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (errore != std::errc() || fine != s.data() + s.size() || !std::isfinite(v)) return false;
  numero = v;
  return true;
}

LettoreElementi::LettoreElementi(std::string testo) : testo_(std::move(testo)) {}

ElementoScambio LettoreElementi::Elemento() {
  const std::size_t n = testo_.size();
  // A CR counts only when no LF follows, so CR LF is one line. posRiga_ catches up with the cursor
  // and never goes back.
  auto contaRighe = [&] {
    for (; posRiga_ < pos_; ++posRiga_) {
      const char c = testo_[posRiga_];
      if (c == '\n' || (c == '\r' && (posRiga_ + 1 >= n || testo_[posRiga_ + 1] != '\n'))) ++riga_;
    }
  };
  if (dopoVirgola_) {
    dopoVirgola_ = false;
    // A comma, then the line's end: the line end closes an empty item, as a second comma would
    // ("KEY,," is a key and two empty values). A file that ends after a comma is cut short.
    std::size_t k = pos_;
    while (k < n && Blank(testo_[k])) ++k;
    // The cursor stays on the line end and the flag is already cleared, so the next call skips the
    // line end instead of returning a second empty item. "KEY,," then "5" on the next line reads
    // as "KEY", "", "", "5".
    if (k < n && FineRiga(testo_[k])) {
      ++numero_;
      contaRighe();
      pos_ = k;
      return {};
    }
  }
  // Blank lines hold no item.
  while (pos_ < n && (Blank(testo_[pos_]) || FineRiga(testo_[pos_]))) ++pos_;
  // Counted before the end test, so that the error names the item that is missing: after three
  // items it says item 4.
  ++numero_;
  if (pos_ >= n) throw ErroreScambio(false, numero_, AttesoAltriDati());
  contaRighe();
  ElementoScambio e;
  // A quoted item may run over line ends, and without a closing quote it takes the rest of the
  // text. Whatever stands between the closing quote and the next separator is dropped. numerico
  // stays false even for digits, so ValoreOZero gives 0 for a quoted "5" while Numero accepts it.
  if (testo_[pos_] == '"') {
    const std::size_t chiusa = testo_.find('"', pos_ + 1);
    const std::size_t fine = chiusa == std::string::npos ? n : chiusa;
    e.testo = testo_.substr(pos_ + 1, fine - pos_ - 1);
    pos_ = fine == n ? n : fine + 1;
    while (pos_ < n && testo_[pos_] != ',' && !FineRiga(testo_[pos_])) ++pos_;
  } else {
    const std::size_t inizio = pos_;
    while (pos_ < n && testo_[pos_] != ',' && !FineRiga(testo_[pos_])) ++pos_;
    e.testo = std::string(Rifila(std::string_view(testo_).substr(inizio, pos_ - inizio)));
    e.numerico = NumeroScambio(e.testo, e.numero);
  }
  if (pos_ < n && testo_[pos_] == ',') {
    ++pos_;
    dopoVirgola_ = true;
  }
  return e;
}

// Looks at the remaining characters alone: after "5," and a line end it is true, although Elemento
// would still return the empty item.
bool LettoreElementi::Fine() const {
  for (std::size_t k = pos_; k < testo_.size(); ++k)
    if (!Blank(testo_[k]) && !FineRiga(testo_[k])) return false;
  return true;
}

double LettoreElementi::Numero() {
  const ElementoScambio e = Elemento();
  double v = 0.0;
  if (!NumeroScambio(e.testo, v)) throw ErroreScambio(false, numero_, AttesoNumero());
  return v;
}

int16_t LettoreElementi::Intero() {
  // Rounding comes before the range test: 32767.4 passes as 32767, 32767.5 becomes 32768 and
  // throws. The test must precede the cast, which is undefined for a value out of range.
  const double v = std::nearbyint(Numero());
  if (v < -32768.0 || v > 32767.0) throw ErroreScambio(false, numero_, AttesoIntero());
  return static_cast<int16_t>(v);
}

int32_t LettoreElementi::Lungo() {
  const double v = std::nearbyint(Numero());
  if (v < -2147483648.0 || v > 2147483647.0) throw ErroreScambio(false, numero_, AttesoIntero());
  return static_cast<int32_t>(v);
}

long LettoreElementi::Conteggio() {
  const ElementoScambio e = Elemento();
  double v = 0.0;
  if (!NumeroScambio(e.testo, v) || std::nearbyint(v) < 0 || std::nearbyint(v) > 32767)
    throw ErroreScambio(false, numero_, AttesoConteggio());
  return static_cast<long>(std::nearbyint(v));
}

double LettoreElementi::ValoreOZero() {
  const ElementoScambio e = Elemento();
  return e.numerico ? e.numero : 0.0;
}

LettoreRighe::LettoreRighe(std::string_view testo) {
  std::size_t i = 0;
  while (i < testo.size()) {
    std::size_t j = i;
    while (j < testo.size() && !FineRiga(testo[j])) ++j;
    righe_.emplace_back(testo.substr(i, j - i));
    if (j < testo.size() && testo[j] == '\r' && j + 1 < testo.size() && testo[j + 1] == '\n') ++j;
    i = j + 1;
  }
}

const std::string& LettoreRighe::Riga() {
  if (indice_ >= righe_.size())
    throw ErroreScambio(true, static_cast<long>(indice_) + 1, AttesoAltriDati());
  // After the increment indice_ is the 1-based number of the line just returned, which is what
  // NumeroRiga reports in later errors.
  return righe_[indice_++];
}

void LettoreRighe::Salta(int quante) {
  for (int i = 0; i < quante; ++i) Riga();
}

ElementoScambio LettoreRighe::ValoreEtichetta() {
  LettoreElementi l(Riga());
  try {
    l.Elemento();
    return l.Elemento();
  } catch (const ErroreScambio&) {
    // The inner reader counts items within this one line, so its position is replaced by the line
    // number in the file.
    throw ErroreScambio(true, NumeroRiga(), AttesoAltriDati());
  }
}

long LettoreRighe::RigaConteggio() {
  const std::string& r = Riga();
  double v = 0.0;
  // Stricter than LettoreElementi::Conteggio: "3.0" is accepted but "3.5" throws, where the other
  // would round it to 4.
  if (!NumeroScambio(r, v) || v != std::floor(v) || v < 0 || v > 32767)
    throw ErroreScambio(true, NumeroRiga(), AttesoConteggio());
  return static_cast<long>(v);
}

// Fields are raw: blanks stay and quotes do not protect a comma. Field 1 of "a, b" is " b", and
// field 0 of a line without commas is the whole line.
std::string LettoreRighe::Campo(const std::string& riga, int k) {
  std::size_t inizio = 0;
  for (int i = 0; i < k; ++i) {
    const std::size_t virgola = riga.find(',', inizio);
    if (virgola == std::string::npos) return {};
    inizio = virgola + 1;
  }
  const std::size_t fine = riga.find(',', inizio);
  return riga.substr(inizio, fine == std::string::npos ? std::string::npos : fine - inizio);
}

double NumeroIniziale(std::string_view testo) {
  std::string_view s = testo;
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  std::size_t n = 0;
  if (n < s.size() && (s[n] == '+' || s[n] == '-')) ++n;
  bool cifre = false;
  while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) {
    ++n;
    cifre = true;
  }
  if (n < s.size() && s[n] == '.') {
    ++n;
    while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) {
      ++n;
      cifre = true;
    }
  }
  if (!cifre) return 0.0;
  // The exponent is taken only when a digit follows it: "3em" gives 3, "1.5e-3x" gives 0.0015.
  if (n < s.size() && (s[n] == 'e' || s[n] == 'E')) {
    std::size_t m = n + 1;
    if (m < s.size() && (s[m] == '+' || s[m] == '-')) ++m;
    if (m < s.size() && std::isdigit(static_cast<unsigned char>(s[m]))) {
      while (m < s.size() && std::isdigit(static_cast<unsigned char>(s[m]))) ++m;
      n = m;
    }
  }
  double v = 0.0;
  return NumeroScambio(s.substr(0, n), v) ? v : 0.0;
}

// Saturates where LettoreElementi::Intero throws: 40000 becomes 32767. NaN and infinities give 0,
// not a limit of the range.
int16_t InteroPari16(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

int32_t InteroPari32(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

std::string TestoDecimale(float v) {
  char buf[64];
  // Without a format, to_chars writes the shortest text that reads back as the same float, so a
  // large value may take exponent form: 1e20 is "1e+20".
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string EsitoImportazione::Messaggio() const {
  std::string t = TestoLingua(95000,
                              "The file %1 cannot be imported: at %2 the reader expected %3. "
                              "The project has not been changed.");
  t = Sostituisci(t, "%1", file);
  t = Sostituisci(t, "%2", posizione);
  return Sostituisci(t, "%3", atteso);
}

EsitoImportazione EsitoDaErrore(const std::string& percorso, const ErroreScambio& e) {
  EsitoImportazione r;
  r.file = percorso;
  r.posizione = Sostituisci(e.riga ? TestoLingua(95002, "line %1") : TestoLingua(95001, "item %1"),
                            "%1", std::to_string(e.posizione));
  r.atteso = e.atteso;
  return r;
}

EsitoImportazione EsitoFileIlleggibile(const std::string& percorso) {
  EsitoImportazione r;
  r.file = percorso;
  r.posizione = TestoLingua(95003, "at the opening");
  r.atteso = TestoLingua(95008, "a file that can be read");
  return r;
}

// The whole name must match, blanks included: "bishop" is found, "bishop" with a trailing blank is
// not.
int16_t MetodoDaNome(const std::string& nome) {
  std::string n = nome;
  for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const std::pair<const char*, int16_t> metodi[] = {
      {"FELLENIUS", kMetodoFellenius},
      {"BISHOP", kMetodoBishop},
      {"JANBU", kMetodoJanbu},
      {"BELL", kMetodoBell},
      {"DEM", kMetodoDEM},
      {"SPENCER", kMetodoSpencer},
      {"MORGENSTER & PRICE", kMetodoMorgensternPrice}};
  for (const auto& [testo, metodo] : metodi)
    if (n == testo) return metodo;
  return kMetodoNessuno;
}

}  // namespace vardo
