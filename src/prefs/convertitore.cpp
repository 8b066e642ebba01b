/*
 * Turns a tree position into a quantity, two option indexes into one conversion code, and typed
 * text into the string for the result box. One table row per quantity supplies the captions and
 * the unit count, which is also the factor in the code, so the units must stand in the order the
 * conversion functions number them. TestoConversione ties this together: it reads the number,
 * calls the quantity's function and renders whichever outcome comes back.
 */
#include "prefs/convertitore.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "model/numeri.h"

namespace vardo {
namespace {

struct DatiFamiglia {
  std::array<const char*, 16> sinistra;
  std::array<const char*, 16> destra;  // nullptr where the right list repeats the left one
  int unita;
};

// The rows stand in the order of FamigliaConvertitore, since the enum value is the index; a row
// moved alone would give a quantity another one's captions and unit count.
const DatiFamiglia& Dati(FamigliaConvertitore f) {
  static const std::array<DatiFamiglia, kFamiglieConvertitore> kDati = {{
      {{"g", "Kg", "t", "N", "kN", "MN", "lb", "dyn", "kips (klb)"},
       {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "kips klb"},
       9},
      {{"Kg/cm²", "Kg/m²", "t/cm²", "t/m²", "N/cm²", "N/m²", "kN/cm²", "kN/m²", "MN/cm²", "MN/m²",
        "Pa", "kPa", "MPa", "atm", "lb/ft²", "lb/in²"},
       {},
       16},
      {{"g/cm³", "g/m³", "Kg/cm³", "Kg/m³", "t/cm³", "t/m³", "N/cm³", "N/m³", "kN/cm³", "kN/m³",
        "MN/cm³", "MN/m³", "lb/in³", "lb/ft³"},
       {},
       14},
      {{"mm", "cm", "m", "in", "ft"}, {}, 5},
      {{"mm²", "cm²", "m²", " in²", "ft²"}, {nullptr, nullptr, nullptr, "in²"}, 5},
      {{"mm³", "cm³", "m³", "in³", "ft³"}, {}, 5},
      {{"sexagesimal °", "centesimal gon", "radians rad"}, {}, 3},
  }};
  return kDati[static_cast<int>(f)];
}

bool Cifra(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<FamigliaConvertitore> FamigliaDelNodo(int posizioneNodo) {
  if (posizioneNodo < 3 || posizioneNodo > 2 + kFamiglieConvertitore) return std::nullopt;
  return static_cast<FamigliaConvertitore>(posizioneNodo - 3);
}

int UnitaFamiglia(FamigliaConvertitore f) { return Dati(f).unita; }

// Forces have 9 units, so kN (4) to Kg (1) is 4 × 9 + 1 = 37. The indexes are not checked here.
int CodiceConversione(FamigliaConvertitore f, int indiceSinistro, int indiceDestro) {
  return indiceSinistro * UnitaFamiglia(f) + indiceDestro;
}

std::string DidascaliaUnita(FamigliaConvertitore f, bool sinistra, int indice) {
  const DatiFamiglia& d = Dati(f);
  if (indice < 0 || indice >= d.unita) return {};
  // A null right-hand caption falls back to the left one: force 1 reads "Kg" on both sides, while
  // force 8 reads "kips (klb)" on the left and "kips klb" on the right.
  if (!sinistra && d.destra[indice]) return d.destra[indice];
  return d.sinistra[indice];
}

std::optional<double> LeggiNumeroConvertitore(std::string_view testo) {
  // The number's characters without the blanks, then the longest prefix that is a number.
  std::string s;
  // Since a comma becomes a point, a thousands separator ends the number early: "1,234.5" turns
  // into "1.234.5" and reads 1.234.
  for (char c : testo)
    if (c != ' ' && c != '\t') s += c == ',' ? '.' : c;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t inizioCifre = i;
  while (i < s.size() && Cifra(s[i])) ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && Cifra(s[i])) ++i;
  }
  // A lone sign or point holds no digit: the text reads 0.
  bool cifre = false;
  for (std::size_t k = inizioCifre; k < i; ++k) cifre = cifre || Cifra(s[k]);
  if (!cifre) return 0.0;
  // The exponent counts only when a digit follows it; otherwise i stays before the "e", so "5e+"
  // reads 5.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && Cifra(s[j])) {
      while (j < s.size() && Cifra(s[j])) ++j;
      i = j;
    }
  }
  const std::string numero = s.substr(0, i);
  errno = 0;
  const double v = std::strtod(numero.c_str(), nullptr);
  // strtod may report ERANGE for underflow too; the infinity test lets a tiny number such as
  // "1e-400" through and rejects only overflow.
  if (errno == ERANGE && std::isinf(v)) return std::nullopt;
  return v;
}

std::string TestoConversione(const clsMetricConvert& conv, FamigliaConvertitore f, int codice,
                             std::string_view testo, char separatoreDecimale) {
  const std::optional<double> valore = LeggiNumeroConvertitore(testo);
  if (!valore) return kTestoErroreConversione;
  RisultatoConversione r;
  switch (f) {
    case FamigliaConvertitore::Forze:
      r = conv.SdMetricConvert_Force(*valore, codice);
      break;
    case FamigliaConvertitore::Pressioni:
      r = conv.SdMetricConvert_Pressure(*valore, codice);
      break;
    case FamigliaConvertitore::Pesi:
      r = conv.SdMetricConvert_Weigth(*valore, codice);
      break;
    case FamigliaConvertitore::Lunghezze:
      r = conv.SdMetricConvert_Distance(*valore, codice);
      break;
    case FamigliaConvertitore::Superfici:
      r = conv.SdMetricConvert_Surface(*valore, codice);
      break;
    case FamigliaConvertitore::Volumi:
      r = conv.SdMetricConvert_Volume(*valore, codice);
      break;
    case FamigliaConvertitore::Angoli:
      r = conv.SdMetricConvert_Angoli(*valore, codice);
      break;
  }
  if (const std::string* errore = std::get_if<std::string>(&r)) return *errore;
  if (const int16_t* zero = std::get_if<int16_t>(&r)) return std::to_string(*zero);
  return TestoDoppioRegionale(std::get<double>(r), separatoreDecimale);
}

}  // namespace vardo
