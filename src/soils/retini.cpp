/*
 * Finds the texture folders, lists their pictures and matches them with descriptions.
 * CartellaRetini resolves a tab's key to a folder, FileNomiRetini picks the name list in it, and
 * LeggiNomiRetini turns that list into a map from number to text. ElencaRetini takes each
 * picture's number from the digits that begin its file name, and DescrizioneRetino joins the two
 * by that number.
 */
#include "soils/retini.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "model/codifica.h"
#include "soils/salva_dati_strati.h"

namespace vardo {
namespace {

std::string Minuscolo(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The entry of the folder named `nome` without regard to case.
std::optional<std::filesystem::path> CercaSenzaMaiuscole(const std::filesystem::path& cartella,
                                                         const std::string& nome) {
  // Comparing in lower case finds "bmp_en.fil" also where the file system tells cases apart. A
  // folder that cannot be read gives no result instead of an exception.
  std::error_code e;
  const std::string cercato = Minuscolo(nome);
  for (std::filesystem::directory_iterator it(cartella, e), fine; !e && it != fine;
       it.increment(e)) {
    if (Minuscolo(it->path().filename().string()) == cercato && it->is_regular_file(e))
      return it->path();
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path CartellaRetini(std::string_view chiave, const ArchivioImpostazioni& archivio,
                                     const std::filesystem::path& cartellaDati) {
  for (const CartellaRetiniTab& t : kCartelleRetini) {
    if (chiave != t.Chiave) continue;
    // The default under the data folder applies when the settings hold no folder for this tab. An
    // unknown key falls through to an empty path, which callers can test.
    const std::string predefinita = (cartellaDati / t.Predefinita).string();
    return std::filesystem::path(
        archivio.Leggi(kNomeApplicazione, kSezioneImpostazioni, t.Impostazione, predefinita));
  }
  return {};
}

std::optional<std::filesystem::path> FileNomiRetini(const std::filesystem::path& cartella,
                                                    const std::string& codiceLingua,
                                                    bool ripiegaInglese) {
  if (auto f = CercaSenzaMaiuscole(cartella, "BMP_" + codiceLingua + ".FIL")) return f;
  if (ripiegaInglese) return CercaSenzaMaiuscole(cartella, "BMP_EN.FIL");
  return std::nullopt;
}

// A line holds text, a tab and a number. Text not yet closed by a valid number is kept in `inizio`
// and put before the next line's text: "Gravel " followed by "coarse", tab, 2 gives entry 2
// "Gravel coarse". Numbers must rise, so a repeated, smaller, zero or negative one makes no entry
// and its text is carried on.
std::map<int, std::string> LeggiNomiRetini(std::string_view contenuto) {
  std::map<int, std::string> nomi;
  std::string inizio;
  int massimo = 0;
  std::size_t pos = 0;
  while (pos < contenuto.size()) {
    std::size_t fine = contenuto.find('\n', pos);
    if (fine == std::string_view::npos) fine = contenuto.size();
    std::string riga(contenuto.substr(pos, fine - pos));
    pos = fine + 1;
    // Drops what a Windows line end leaves after the split at '\n'.
    if (!riga.empty() && riga.back() == '\r') riga.pop_back();
    const std::size_t tab = riga.find('\t');
    if (tab == std::string::npos) {
      inizio = riga;
      continue;
    }
    const std::string testo = inizio + riga.substr(0, tab);
    const std::string numero = riga.substr(tab + 1, 1000);
    // Clamped before the cast, because converting a double beyond the range of int is undefined.
    const int n =
        static_cast<int>(std::clamp(std::nearbyint(ValoreIniziale(numero)), -1.0e9, 1.0e9));
    // The name table is numbered with 16 bits: a larger number is no entry.
    if (n > massimo && n <= kMassimoNumeroRetino) {
      nomi[n] = testo;
      massimo = n;
      inizio.clear();
    } else {
      inizio = testo;
    }
  }
  return nomi;
}

std::map<int, std::string> LeggiFileNomiRetini(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LeggiNomiRetini(TestoUtf8OCp1252(s));
}

std::vector<FileRetino> ElencaRetini(const std::filesystem::path& cartella) {
  std::vector<FileRetino> elenco;
  std::error_code e;
  for (std::filesystem::directory_iterator it(cartella, e), fine; !e && it != fine;
       it.increment(e)) {
    const std::string nome = it->path().filename().string();
    const std::string est = Minuscolo(it->path().extension().string());
    if (est != ".bmp" && est != ".jpg") continue;
    // A separate error code lets one unreadable entry be skipped; using `e` would end the whole
    // loop.
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    FileRetino f{nome, it->path(), 0};
    // "012sand.bmp" gives 12 and "sand.bmp" gives 0. The limit stops long digit runs before they
    // overflow: the largest possible result is 100000000 * 10 + 9.
    for (char c : nome) {
      if (c < '0' || c > '9' || f.Numero > 100000000) break;
      f.Numero = f.Numero * 10 + (c - '0');
    }
    elenco.push_back(std::move(f));
  }
  std::sort(elenco.begin(), elenco.end(), [](const FileRetino& a, const FileRetino& b) {
    const std::string x = Minuscolo(a.Nome), y = Minuscolo(b.Nome);
    // Names that differ just in case are ordered by their exact spelling, so the sequence does not
    // depend on the directory's order.
    return x != y ? x < y : a.Nome < b.Nome;
  });
  return elenco;
}

std::string DescrizioneRetino(const FileRetino& f, const std::map<int, std::string>& nomi) {
  // Zero means that the name has no leading number; the empty text makes the panel show the file
  // name.
  if (f.Numero < 1) return {};
  const auto it = nomi.find(f.Numero);
  return it == nomi.end() ? std::string() : it->second;
}

std::string ExtractFileFromString(std::string_view percorso) {
  // Accepts both separators. Without one the whole text is the name, and a path ending in one
  // gives an empty name.
  const std::size_t i = percorso.find_last_of("/\\");
  return std::string(i == std::string_view::npos ? percorso : percorso.substr(i + 1));
}

std::string DescrizioneDaDidascalia(std::string didascalia) {
  // Searches again from the start after each removal, so "a.bmp.bmp" becomes "a", as does
  // "a.b.bmpmp", where the first removal forms a new match.
  for (std::size_t i; (i = didascalia.find(".bmp")) != std::string::npos;) didascalia.erase(i, 4);
  return didascalia;
}

}  // namespace vardo
