#include "model/capitoli_teoria.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/codifica.h"
#include "model/file_progetto.h"

namespace vardo {
namespace {

// A project file holds at most this upper bound of theory chapters; more would make every save
// fail.
constexpr size_t kMassimoVociCapitoli = 21;

std::string Rifilato(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The items of the text, in order.
std::vector<std::string> Voci(const std::string& testo) {
  std::vector<std::string> voci;
  size_t i = 0;
  const size_t n = testo.size();
  while (i < n) {
    while (i < n && (testo[i] == ' ' || testo[i] == '\t')) ++i;
    std::string voce;
    if (i < n && testo[i] == '"') {
      const size_t fine = testo.find('"', i + 1);
      const size_t stop = fine == std::string::npos ? n : fine;
      voce = testo.substr(i + 1, stop - i - 1);
      i = stop == n ? n : stop + 1;
      while (i < n && testo[i] != ',' && testo[i] != '\n') ++i;  // what follows the quote
    } else {
      const size_t inizio = i;
      while (i < n && testo[i] != ',' && testo[i] != '\n') ++i;
      voce = testo.substr(inizio, i - inizio);
    }
    voci.push_back(Rifilato(voce));
    if (i < n) {
      // A comma at the very end of a line leaves no empty item behind it on the next line.
      const bool virgola = testo[i] == ',';
      ++i;
      if (virgola && (i >= n || testo[i] == '\n' || testo[i] == '\r')) {
        while (i < n && testo[i] == '\r') ++i;
        if (i < n && testo[i] == '\n') ++i;
      }
    }
  }
  return voci;
}

}  // namespace

void LoadTheorySections(Progetto& p, const std::filesystem::path& fileElenco) {
  p.CapitoliTeoria.assign(1, RecordCapitoloTeoria{});
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fileElenco, ec)) return;
  std::ifstream in(fileElenco, std::ios::binary);
  if (!in) return;
  std::ostringstream letto;
  letto << in.rdbuf();
  std::string testo = letto.str();
  if (testo.rfind("\xEF\xBB\xBF", 0) == 0) testo.erase(0, 3);
  // A file saved in a Western code page rather than UTF-8.
  testo = TestoUtf8OCp1252(testo);
  const std::vector<std::string> voci = Voci(testo);
  for (size_t k = 0; k < voci.size() && k < kMassimoVociCapitoli; ++k) {
    if (k >= p.CapitoliTeoria.size()) p.CapitoliTeoria.resize(k + 1);
    p.CapitoliTeoria[k].Titolo = voci[k];
    p.CapitoliTeoria[k].Incluso = kVero;
  }
}

void ImpostaElencoCapitoliTeoria(const std::filesystem::path& fileElenco) {
  ambienteCaricamento().CaricaCapitoliTeoria = [fileElenco](Progetto& p) {
    LoadTheorySections(p, fileElenco);
  };
}

}  // namespace vardo
