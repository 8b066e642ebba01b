/*
 * Turns text into numbers and numbers into text, with a few small helpers for paths, quotes and
 * brackets. Reading has two forms: ValoreNumerico takes whatever number leads the text and falls
 * back to 0, while NumeroRegionale wants the whole text to be a number and reports failure. Both
 * first rebuild the number with a point as separator and then hand it to from_chars. Writing goes
 * through fixed notation stripped by SenzaZeriFinali, through the picture of FormatoNumero, or
 * through the significant digits of TestoSingolo and TestoDoppio. Nothing is kept between calls,
 * so they can come in any order.
 */
#include "model/numeri.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/costanti.h"

namespace vardo {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool Cifra(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double ValoreNumerico(std::string_view testo) {
  // Collect the characters of the leading number, skipping blanks wherever they fall, then
  // convert with from_chars so that the process locale plays no part.
  std::string numero;
  std::size_t i = 0;
  const std::size_t n = testo.size();
  auto salta = [&] {
    while (i < n && Blank(testo[i])) ++i;
  };
  auto carattere = [&](std::size_t k) { return testo[k] == ',' ? '.' : testo[k]; };

  salta();
  if (i < n && (testo[i] == '+' || testo[i] == '-')) {
    // A plus sign is dropped because from_chars refuses one.
    if (testo[i] == '-') numero += '-';
    ++i;
  }
  bool cifre = false;
  bool punto = false;
  // Blanks are skipped before every character, so "1 234" reads as 1234 and "- 5" as -5. A second
  // point or comma ends the number.
  for (salta(); i < n; salta()) {
    const char c = carattere(i);
    if (Cifra(c)) {
      numero += c;
      cifre = true;
    } else if (c == '.' && !punto) {
      numero += c;
      punto = true;
    } else {
      break;
    }
    ++i;
  }
  // A lone sign or point has no digit to convert and counts as 0.
  if (!cifre) return 0.0;

  // An exponent counts only when digits follow it ("1e" reads as 1).
  if (i < n && (testo[i] == 'e' || testo[i] == 'E' || testo[i] == 'd' || testo[i] == 'D')) {
    // The exponent is read ahead with its own index and joined only once a digit is found. A "d"
    // exponent is rewritten as "e", the letter from_chars knows: "1d3" gives 1000.
    std::size_t j = i + 1;
    while (j < n && Blank(testo[j])) ++j;
    std::string esponente = "e";
    if (j < n && (testo[j] == '+' || testo[j] == '-')) {
      esponente += testo[j];
      ++j;
    }
    bool cifreEsponente = false;
    for (; j < n; ++j) {
      if (Blank(testo[j])) continue;
      if (!Cifra(testo[j])) break;
      esponente += testo[j];
      cifreEsponente = true;
    }
    if (cifreEsponente) numero += esponente;
  }

  double valore = 0.0;
  const auto r = std::from_chars(numero.data(), numero.data() + numero.size(), valore);
  // A number outside the range of a double, such as "1e999", comes back as an error and gives 0.
  return r.ec == std::errc() ? valore : 0.0;
}

double ValoreNumerico(const Variante& v) {
  switch (v.tipo) {
    case Variante::Vuoto:
    case Variante::Nullo:
      return 0.0;
    case Variante::Testo:
      return ValoreNumerico(std::string_view(v.testo));
    default:
      return v.numero;
  }
}

double ValoreCellaColore(std::string_view testo) {
  std::size_t i = 0;
  while (i < testo.size() && Blank(testo[i])) ++i;
  if (i + 1 < testo.size() && testo[i] == '&' && (testo[i + 1] == 'H' || testo[i + 1] == 'h')) {
    double valore = 0.0;
    // Each digit shifts the sum by one hexadecimal place: "&HFF" gives 15, then 15 * 16 + 15 =
    // 255. Reading stops at the first other character, which is how a closing "&" is passed over;
    // "&H" alone gives 0.
    for (i += 2; i < testo.size() && std::isxdigit(static_cast<unsigned char>(testo[i])); ++i) {
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(testo[i])));
      valore = valore * 16.0 + (Cifra(c) ? c - '0' : c - 'A' + 10);
    }
    return valore;
  }
  return ValoreNumerico(testo);
}

namespace {

// A fixed-notation number without its trailing decimal zeros, written with the given separator;
// "-0" reads "0".
std::string SenzaZeriFinali(std::string t, char separatoreDecimale) {
  // Zeros are stripped only behind a point, so "100" keeps its own. "12.50" becomes "12.5"; "3.00"
  // loses its zeros and then the point, and no separator is left to replace.
  if (const std::size_t punto = t.find('.'); punto != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    if (t.size() > punto) t[punto] = separatoreDecimale;
  }
  // A small negative rounded away arrives as "-0.00" and has become "-0" by now.
  if (t == "-0") t = "0";
  return t;
}

}  // namespace

std::string TestoArrotondatoPari(double valore, int decimali, char separatoreDecimale) {
  if (!std::isfinite(valore)) return "0";
  decimali = std::clamp(decimali, 0, 15);
  char testo[64];
  // ArrotondaPari has already settled the halves, so printf only writes the digits: 0.125 with two
  // decimals is 0.12 here, while TestoValore gives 0.13.
  std::snprintf(testo, sizeof testo, "%.*f", decimali, ArrotondaPari(valore, decimali));
  return SenzaZeriFinali(testo, separatoreDecimale);
}

std::string FormattaDecimali(double valore, int decimali, bool mantieniSegno) {
  double x = mantieniSegno ? valore : std::fabs(valore);
  if (x > 0) {
    // The nudge lifts halves, and values that float noise left just below one, over the rounding
    // limit: 0.125 becomes 0.12501 and reads "0.13" with two decimals. Zero is not moved.
    x += 0.00001;
  } else if (x < 0) {
    x -= 0.00001;
  }
  const int n = decimali < 0 ? 0 : (decimali > 100 ? 100 : decimali);
  // Fixed notation of a double needs at most 309 integer digits, a sign and the decimals.
  char buffer[420];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, n);
  std::string testo = r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("0");
  testo = NormalizzaDecimale(testo);
  if (testo.size() > 1 && testo.back() == '.') testo.pop_back();
  return testo;
}

std::string FormatoNumero(double valore, std::string_view formato, char separatore) {
  auto segnaposto = [](char c) { return c == '#' || c == '0' || c == '.' || c == ','; };
  // The picture is cut into a literal prefix, the core from the first to the last placeholder, and
  // a literal suffix. "#0.0 " has the core "#0.0" and the suffix " ".
  std::size_t primo = 0;
  while (primo < formato.size() && !segnaposto(formato[primo])) ++primo;
  std::size_t fine = formato.size();
  while (fine > primo && !segnaposto(formato[fine - 1])) --fine;
  const std::string_view prima = formato.substr(0, primo);
  const std::string_view dopo = formato.substr(fine);
  const std::string_view nucleo = formato.substr(primo, fine - primo);

  const std::size_t punto = nucleo.find('.');
  const std::string_view intera = nucleo.substr(0, punto);
  const std::string_view decimale =
      punto == std::string_view::npos ? std::string_view() : nucleo.substr(punto + 1);
  const auto cifreMinime = static_cast<std::size_t>(std::count(intera.begin(), intera.end(), '0'));
  std::size_t decimaliMassimi = 0, decimaliMinimi = 0;
  for (char c : decimale) {
    if (c != '#' && c != '0') continue;
    ++decimaliMassimi;
    // The minimum is the position of the last 0, not the count of 0s: "0.#0" demands two decimals,
    // "0.0#" one and allows two.
    if (c == '0') decimaliMinimi = decimaliMassimi;
  }

  const double v = std::isfinite(valore) ? valore : 0.0;
  // The exact decimal expansion of the binary value: every digit a double can have.
  char buffer[1500];
  // No double needs more than 1074 decimals, so 1100 leave nothing rounded here; the 309 integer
  // digits and the point still fit the buffer.
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::fixed, 1100);
  const std::string esatto = r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("0.0");
  const std::size_t p = esatto.find('.');
  // The digits are joined without the point so that a carry can run from the decimals into the
  // integer part.
  std::string cifre = esatto.substr(0, p) + esatto.substr(p + 1, decimaliMassimi);
  // As the expansion is exact, the first dropped digit alone decides the rounding. With "0.00",
  // 9.996 gives the digits 999; the carry turns them into 000 and puts a 1 in front, and the cut
  // two places from the end yields 10 and 00.
  if (p + 1 + decimaliMassimi < esatto.size() && esatto[p + 1 + decimaliMassimi] >= '5') {
    std::size_t k = cifre.size();
    while (k > 0 && cifre[k - 1] == '9') cifre[--k] = '0';
    if (k == 0)
      cifre.insert(0, "1");
    else
      ++cifre[k - 1];
  }
  const std::size_t taglio = cifre.size() - decimaliMassimi;
  std::string parteIntera = cifre.substr(0, taglio);
  std::string parteDecimale = cifre.substr(taglio);
  const bool nullo = parteIntera.find_first_not_of('0') == std::string::npos &&
                     parteDecimale.find_first_not_of('0') == std::string::npos;
  while (parteDecimale.size() > decimaliMinimi && parteDecimale.back() == '0')
    parteDecimale.pop_back();
  // An integer part of zeros is erased whole and refilled only to the picture's count of 0s, so 0
  // under "##### " leaves just the blank.
  parteIntera.erase(0, parteIntera.find_first_not_of('0'));
  if (parteIntera.size() < cifreMinime)
    parteIntera.insert(0, cifreMinime - parteIntera.size(), '0');

  std::string testo(prima);
  if (v < 0 && !nullo) testo += '-';
  testo += parteIntera;
  // Without decimals left the separator is dropped too: 5 under "0.##" is "5".
  if (!parteDecimale.empty()) {
    testo += separatore;
    testo += parteDecimale;
  }
  testo += dopo;
  return testo;
}

double ArrotondaPari(double valore, int decimali) {
  if (!std::isfinite(valore)) return valore;
  const double scala = std::pow(10.0, std::clamp(decimali, 0, 15));
  const double scalato = valore * scala;
  // When scaling overflows, the value is too large to have decimals and is returned as it is.
  if (!std::isfinite(scalato)) return valore;
  // nearbyint rounds halves to even in the default rounding mode.
  return std::nearbyint(scalato) / scala;
}

std::string TestoValore(double valore, char separatoreDecimale, int decimali) {
  if (!std::isfinite(valore)) return "0";
  return SenzaZeriFinali(FormattaDecimali(valore, decimali, true), separatoreDecimale);
}

std::string NormalizzaDecimale(std::string_view valore) {
  if (valore.empty()) return "0";
  std::string testo(valore);
  const auto virgola = testo.find(',');
  if (virgola != std::string::npos) testo[virgola] = '.';
  return testo;
}

Flag EsisteFile(const std::string& percorso) {
  if (percorso.empty()) return kFalso;
  std::error_code ec;
  // The error_code overload turns a failed lookup into false instead of an exception.
  return ComeFlag(std::filesystem::is_regular_file(std::filesystem::path(percorso), ec));
}

std::string TogliVirgolette(std::string_view testo) {
  std::string risultato;
  risultato.reserve(testo.size());
  for (char c : testo) {
    if (c != '"') risultato += c;
  }
  return risultato;
}

std::string RacchiudiInParentesi(std::string& testo, std::string_view parentesi) {
  const auto primo = testo.find_first_not_of(' ');
  // Text of blanks alone becomes empty and is still bracketed, as "()". The trimming reaches the
  // caller's string even when the bracket is unknown.
  if (primo == std::string::npos) {
    testo.clear();
  } else {
    testo = testo.substr(primo, testo.find_last_not_of(' ') - primo + 1);
  }
  if (parentesi == "(") return "(" + testo + ")";
  if (parentesi == "[") return "[" + testo + "]";
  if (parentesi == "{") return "{" + testo + "}";
  return {};
}

float ConvertiInRadianti(float gradi) {
  return static_cast<float>(static_cast<double>(gradi) * kPi / 180.0);
}

std::string TestoSingolo(float valore) {
  // to_chars ignores the C locale, so the separator is always a point.
  if (!std::isfinite(valore)) return "0";
  char testo[32];
  // Seven significant digits hide the noise of a float, so 0.1f reads "0.1". From 10000000 upwards
  // the general format turns to an exponent: 12345678 gives "1.234568E+07".
  const auto [fine, errore] =
      std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::general, 7);
  if (errore != std::errc()) return "0";
  std::string s(testo, fine);
  std::replace(s.begin(), s.end(), 'e', 'E');
  return s == "-0" ? "0" : s;
}

std::string TestoDoppio(double valore) {
  if (!std::isfinite(valore)) return "0";
  char testo[40];
  // Fifteen digits drop the noise of double arithmetic: 0.1 + 0.2 reads "0.3".
  const auto [fine, errore] =
      std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::general, 15);
  if (errore != std::errc()) return "0";
  std::string s(testo, fine);
  std::replace(s.begin(), s.end(), 'e', 'E');
  return s == "-0" ? "0" : s;
}

std::string TestoSingoloRegionale(float valore, char separatoreDecimale) {
  std::string s = TestoSingolo(valore);
  std::replace(s.begin(), s.end(), '.', separatoreDecimale);
  return s;
}

std::string TestoDoppioRegionale(double valore, char separatoreDecimale) {
  std::string s = TestoDoppio(valore);
  std::replace(s.begin(), s.end(), '.', separatoreDecimale);
  return s;
}

namespace {

// A thousands mark counts only before a group of exactly three digits, as the locale groups
// them: "2.500" is 2500 in Italian, while "1.5" is not a number there (rather than 15).
bool GruppoMigliaia(std::string_view testo, std::size_t da, std::size_t n, char migliaia,
                    char decimale) {
  if (da + 3 > n) return false;
  for (std::size_t k = da; k < da + 3; ++k)
    if (!std::isdigit(static_cast<unsigned char>(testo[k]))) return false;
  // The group must end the number or be followed by another mark, the decimal separator or an
  // exponent; in "1.2345" a fourth digit follows, so the point is no thousands mark.
  if (da + 3 == n) return true;
  const char dopo = testo[da + 3];
  return dopo == migliaia || dopo == decimale || dopo == 'e' || dopo == 'E';
}

}  // namespace

bool NumeroRegionale(std::string_view testo, char separatoreDecimale, double& valore) {
  // The thousands mark is whichever of point and comma is not the decimal separator. With a
  // decimal comma, "1.234,5" is rebuilt as "1234.5".
  const char migliaia = separatoreDecimale == ',' ? '.' : ',';
  std::size_t i = 0, n = testo.size();
  while (i < n && std::isspace(static_cast<unsigned char>(testo[i]))) ++i;
  while (n > i && std::isspace(static_cast<unsigned char>(testo[n - 1]))) --n;
  std::string c;
  if (i < n && (testo[i] == '+' || testo[i] == '-')) c += testo[i++];
  bool cifre = false, decimale = false;
  for (; i < n; ++i) {
    const char ch = testo[i];
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      c += ch;
      cifre = true;
    } else if (ch == separatoreDecimale && !decimale) {
      c += '.';
      decimale = true;
    } else if (ch == migliaia && !decimale && cifre &&
               GruppoMigliaia(testo, i + 1, n, migliaia, separatoreDecimale)) {
      continue;
    } else {
      break;
    }
  }
  if (!cifre) return false;
  if (i < n && (testo[i] == 'e' || testo[i] == 'E')) {
    std::string esponente = "e";
    std::size_t j = i + 1;
    if (j < n && (testo[j] == '+' || testo[j] == '-')) esponente += testo[j++];
    const std::size_t inizio = j;
    while (j < n && std::isdigit(static_cast<unsigned char>(testo[j]))) esponente += testo[j++];
    // Unlike in ValoreNumerico, an exponent without digits makes the whole text invalid.
    if (j == inizio) return false;
    c += esponente;
    i = j;
  }
  // Anything left over, such as a unit or a misplaced mark, refuses the text.
  if (i != n) return false;
  // from_chars takes no '+' and, unlike strtod, ignores the C locale.
  const char* inizio = c.data() + (!c.empty() && c[0] == '+' ? 1 : 0);
  double v = 0.0;
  const auto [fine, errore] = std::from_chars(inizio, c.data() + c.size(), v);
  if (errore != std::errc() || fine != c.data() + c.size() || !std::isfinite(v)) return false;
  // The result is written only after every check has passed, so a refused text leaves the caller's
  // value alone.
  valore = v;
  return true;
}

}  // namespace vardo
