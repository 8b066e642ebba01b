/*
 * Checks help file names, builds help paths and messages, and compares version texts, with no
 * state of its own. Name checks go through FiniscePer, while version checks and release names go
 * through NumeriVersione, which turns a text into four numbers, so differently padded texts can be
 * equal. MinimiRaggiunti turns each code into a threshold text and then compares it with the
 * version. Failures come back as false, an empty optional or "unknown", and showing the messages
 * is left to the caller.
 */
#include "model/guida_html.h"

#include <cctype>
#include <cstdio>
#include <utility>

namespace vardo {
namespace {

// coda must be given in lower case, since only the name is lowered. No dot is required, so a name
// such as "xhtm" also passes for "htm".
bool FiniscePer(std::string_view nome, std::string_view coda) {
  if (nome.size() < coda.size()) return false;
  const std::string_view fine = nome.substr(nome.size() - coda.size());
  // The cast matters for accented letters: std::tolower is undefined for a negative char other
  // than EOF.
  for (std::size_t i = 0; i < coda.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(fine[i])) != coda[i]) return false;
  return true;
}

// The width is a minimum: 5 with two digits gives "05", while 8702 with two digits stays "8702".
std::string Cifre(int valore, int almeno) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", almeno, valore);
  return buf;
}

using Riga = std::pair<const char*, const char*>;

// Searched from the top by NomeRilascio, and the first row with equal numbers wins. Each version
// must be readable by NumeriVersione, or its row can't be found.
constexpr Riga kRilasciGuida[] = {
    {"4.72.7290.00", "1.0"},
    {"4.72.7323.00", "1.1"},
    {"4.72.7325.00", "1.1a"},
    {"4.72.8164.00", "1.1b"},
    {"4.73.8252.00", "1.2"},
    {"4.73.8412.00", "1.21"},
    {"4.73.8474.00", "1.21a"},
    {"4.73.8561.00", "1.22"},
    {"4.74.8566.00", "1.3 Windows 2000 Beta"},
    {"4.74.8637.00", "1.3 IE 5.5 Platform Preview Beta"},
    {"4.74.8702.00", "1.3"},
};

constexpr Riga kRilasciBrowser[] = {
    {"4.70.1155.0000", "3.0"},
    {"4.70.1158.0000", "3.0 OSR2"},
    {"4.70.1215.0000", "3.02"},
    {"4.70.1300.0000", "3.02"},
    {"4.71.1008.3000", "4.0 PP2"},
    {"4.71.1712.5000", "4.0"},
    {"4.72.2106.7000", "4.01"},
    {"4.72.3110.0300", "4.0 SP1"},
    {"4.72.3612.1707", "4.0 SP2"},
    {"5.00.0518.5000", "5.0 beta 1"},
    {"5.00.0910.1308", "5.0 beta 2"},
    {"5.00.2014.2130", "5.0"},
    {"5.00.2314.1000", "5.0a (Office 2000)"},
    {"5.00.2614.3500", "5.0b (Windows 98 SE)"},
    {"5.00.2717.2000", "5.0c (Icon Security Issue Update)"},
    {"5.00.2721.1400", "5.0d (ImportExport Favorites Issue Update)"},
    {"5.00.2919.800", "5.x (Windows 2000 RC1, build 5.00.2072)"},
    {"5.00.2919.3800", "5.x (Windows 2000 RC2, build 5.00.2128)"},
    {"5.00.2919.6307", "5.01"},
    {"5.50.3825.1300", "5.5 Platform Preview"},
};

// The position is the code: entry 0 belongs to code 16 and the last, entry 10, to code 26.
// Inserting or removing an entry shifts the codes after it and requires new limits in SogliaGuida.
constexpr const char* kSoglieGuida[] = {"4.72.7290", "4.72.7323", "4.72.7325", "4.72.8164.0",
                                        "4.73.8252", "4.73.8412", "4.73.8474", "4.73.8561",
                                        "4.74.8566", "4.74.8637", "4.74.8702"};
// Indexed by code minus 256, with 18 entries for codes 256 to 273. The rows do not pair with those
// of kRilasciBrowser, which is longer.
constexpr const char* kSoglieBrowser[] = {
    "4.70.1155",      "4.70.1158",     "4.70.1215",      "4.70.1300",      "4.71.1008.3",
    "4.71.1712.5",    "4.72.2106.7",   "4.72.3110.03",   "4.72.3612.1707", "5.00.0518.5",
    "5.00.0910.1308", "5.00.2014.213", "5.00.2314.1000", "5.00.2614.3500", "5.0.2717.2000",
    "5.00.2721.1400", "5.00.2919.800", "5.00.2919.3800"};

template <std::size_t N>
std::string NomeRilascio(const Riga (&righe)[N], std::string_view versione) {
  const auto numeri = NumeriVersione(versione);
  if (!numeri) return "unknown";
  for (const Riga& r : righe)
    if (NumeriVersione(r.first) == numeri) return r.second;
  return "unknown";
}

}  // namespace

bool NomeFileGuida(std::string_view nome) {
  // Both endings are needed: a name in "html" ends in "tml", so the test for "htm" alone would
  // refuse it.
  return FiniscePer(nome, "htm") || FiniscePer(nome, "html");
}

std::string AvvisoFileGuidaNonValido(std::string_view nome) {
  std::string t = std::string(nome) + " is not a valid HTML Help file.";
  if (FiniscePer(nome, "chm")) t += "\nCompiled help files cannot be shown here.";
  return t;
}

bool NomeFilePopup(std::string_view nome) { return FiniscePer(nome, "txt"); }

std::string AvvisoFilePopupNonValido(std::string_view nome) {
  return "The file specified as the text popup source, '" + std::string(nome) +
         "', is not a valid popup file.";
}

std::string NomeNudo(std::string_view percorso) {
  // A path that ends in "/" gives an empty name. Only "/" counts as a separator, here and in
  // HaCartella.
  const std::size_t p = percorso.rfind('/');
  return std::string(p == std::string_view::npos ? percorso : percorso.substr(p + 1));
}

bool HaCartella(std::string_view nome) { return nome.find('/') != std::string_view::npos; }

std::string PercorsoFileGuida(std::string_view nome, const std::optional<std::string>& registrata,
                              std::string_view cartellaProgramma) {
  if (HaCartella(nome)) return std::string(nome);
  // Nothing is put between folder and name, so a registered folder must bring its own final "/".
  // The program folder below gets one added and should come without it.
  if (registrata) return *registrata + std::string(nome);
  return std::string(cartellaProgramma) + "/" + std::string(nome);
}

std::string AvvisoFileMancante(std::string_view percorso) {
  return "The file " + std::string(percorso) + " does not exist.\n" +
         "Please make sure the correct path and file name have been specified.";
}

std::string AvvisoGiaRegistrato(std::string_view nome) {
  return "The file " + std::string(nome) + " is already registered.  " +
         "HHRegister will not be run as no action need be taken.";
}

std::string AvvisoNonRegistrato(std::string_view nome) {
  return "The file " + std::string(nome) + " is not registered.  " +
         "HHUnRegister will not be run as no action need be taken.";
}

std::string AvvisoSenzaCartella(std::string_view nome) {
  return "Cannot register " + std::string(nome) + " without having a supplied path.\"";
}

std::string TestoCaratterePopup(StilePopup& stile) {
  // Written into the caller's style, not just into the text, so later uses of the same style see
  // the filled values.
  if (stile.carattere.empty()) stile.carattere = "Arial";
  if (stile.dimensione.empty()) stile.dimensione = "10";
  std::string t = stile.carattere + ", " + stile.dimensione + ", ascii, ";
  // Bold with underline gives "Arial, 10, ascii, Bold Underline". Without underline the text ends
  // in a space, so a comparison with it must allow for that.
  if (stile.grassetto) t += "Bold ";
  if (stile.corsivo) t += "Italic ";
  if (stile.sottolineato) t += "Underline";
  return t;
}

std::string HHSetHelpFile(int16_t scelta, std::string_view cartellaDati) {
  // The first choice is a path with a folder, which PercorsoFileGuida returns as it is. The second
  // is a bare name, which that function would still have to place in a folder.
  if (scelta == 1) return std::string(cartellaDati) + "/Help/Library.htm";
  if (scelta == 2) return "Library.txt";
  return {};
}

std::string TestoVersioneFile(int16_t maggiore, int16_t minore, int16_t build, int16_t revisione) {
  std::string t = std::to_string(maggiore) + "." + Cifre(minore, 2) + ".";
  // 4, 74, 8702 and 0 give "4.74.8702.00". The other form has only three parts, so NumeriVersione
  // reads "6.04.0012" as 6, 4, 12, 0, with the revision in third place.
  if (build > 0) return t + Cifre(build, 2) + "." + Cifre(revisione, 2);
  return t + Cifre(revisione, 4);
}

std::optional<std::array<long, 4>> NumeriVersione(std::string_view testo) {
  std::array<long, 4> numeri{};
  std::size_t parte = 0, i = 0;
  while (true) {
    // Reached with four numbers already read and another dot after them, so a fifth part makes the
    // whole text invalid.
    if (parte >= numeri.size()) return std::nullopt;
    const std::size_t inizio = i;
    long v = 0;
    while (i < testo.size() && std::isdigit(static_cast<unsigned char>(testo[i]))) {
      if (v > 1'000'000'000) return std::nullopt;
      v = v * 10 + (testo[i] - '0');
      ++i;
    }
    // No digit where a part should start: this refuses an empty text, "5.", "5..1", signs and
    // leading spaces.
    if (i == inizio) return std::nullopt;
    numeri[parte++] = v;
    if (i == testo.size()) return numeri;
    if (testo[i] != '.') return std::nullopt;
    ++i;
  }
}

bool VersioneAlmeno(std::string_view versione, std::string_view soglia) {
  const auto v = NumeriVersione(versione);
  const auto s = NumeriVersione(soglia);
  // Arrays compare from the first number on, so 5.00.2919.800 is below 5.00.2919.3800, though as
  // text it would sort after it. A threshold with three parts ends in 0 and accepts any last
  // number. An unreadable version or threshold gives false.
  return v && s && *v >= *s;
}

std::optional<std::string> SogliaGuida(int32_t codice) {
  // The limits guard the table access below and must match its length.
  if (codice < 16 || codice > 26) return std::nullopt;
  return kSoglieGuida[codice - 16];
}

std::optional<std::string> SogliaBrowser(int32_t codice) {
  if (codice < 256 || codice > 273) return std::nullopt;
  return kSoglieBrowser[codice - 256];
}

bool MinimiRaggiunti(int32_t codiceGuida, int32_t codiceBrowser, std::string& versioneGuida,
                     std::string& versioneBrowser) {
  // Both minimums are worked out before they are combined, so that each version text is updated
  // even when the other one fails. A version that is readable or not keeps its text as long as its
  // code is known.
  bool guida = false, browser = false;
  if (const auto s = SogliaGuida(codiceGuida))
    guida = VersioneAlmeno(versioneGuida, *s);
  else
    versioneGuida = "unknown";
  if (const auto s = SogliaBrowser(codiceBrowser))
    browser = VersioneAlmeno(versioneBrowser, *s);
  else
    versioneBrowser = "unknown";
  return guida && browser;
}

std::string NomeRilascioGuida(std::string_view versione) {
  return NomeRilascio(kRilasciGuida, versione);
}

std::string NomeRilascioBrowser(std::string_view versione) {
  return NomeRilascio(kRilasciBrowser, versione);
}

}  // namespace vardo
