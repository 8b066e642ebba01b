#include "soils/preset_terreni.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "model/codifica.h"
#include "model/lingua.h"

namespace vardo {
namespace fs = std::filesystem;
namespace {

constexpr int kVociRecord = 12;

std::string Maiuscolo(std::string s) {
  const auto a = s.find_first_not_of(' ');
  s = a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Items separated by commas or line ends; a quoted item may hold commas and line ends. A line
// with nothing on it, or the end of a line right after a comma, adds no item.
std::vector<std::string> Voci(std::string_view t) {
  std::vector<std::string> voci;
  std::string voce;
  bool virgolette = false, citata = false;
  auto vuota = [&] { return !citata && voce.find_first_not_of(" \t") == std::string::npos; };
  auto chiudi = [&] {
    if (!citata) {
      const auto a = voce.find_first_not_of(" \t");
      voce = a == std::string::npos ? std::string() : voce.substr(a, voce.find_last_not_of(" \t") - a + 1);
    }
    voci.push_back(voce);
    voce.clear();
    citata = false;
  };
  for (const char c : t) {
    if (virgolette) {
      if (c == '"') virgolette = false;
      else voce += c;
    } else if (c == '"') {
      virgolette = citata = true;
      voce.clear();
    } else if (c == ',') {
      chiudi();
    } else if (c == '\n') {
      if (vuota()) voce.clear();
      else chiudi();
    } else if (c != '\r' && !citata) {
      voce += c;
    }
  }
  if (virgolette || !vuota()) chiudi();
  return voci;
}

bool Numero(const std::string& s, double& v) {
  if (s.empty()) return false;
  const char* inizio = s.data();
  if (*inizio == '+') ++inizio;
  const auto [fine, errore] = std::from_chars(inizio, s.data() + s.size(), v);
  return errore == std::errc() && fine == s.data() + s.size() && std::isfinite(v);
}

}  // namespace

fs::path FilePresetTerreni(const fs::path& cartellaDati, const std::string& codiceLingua) {
  const fs::path cartella = cartellaDati / "Soils";
  fs::path scelto = cartella / "it.txt";
  std::vector<std::string> nomi;
  std::error_code ec;
  for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec))
    if (it->is_regular_file(ec)) nomi.push_back(it->path().filename().string());
  std::sort(nomi.begin(), nomi.end(),
            [](const std::string& a, const std::string& b) { return Maiuscolo(a) < Maiuscolo(b); });
  const std::string codice = Maiuscolo(codiceLingua);
  for (const std::string& nome : nomi)
    if (!codice.empty() && Maiuscolo(nome.substr(0, 2)) == codice) scelto = cartella / nome;
  return scelto;
}

std::string LeggiPresetTerreni(std::string_view contenuto, std::vector<RecordMateriale>& materiali) {
  if (materiali.empty()) materiali.resize(1);
  const std::vector<std::string> voci = Voci(contenuto);
  const std::string guasto = TestoLingua(91002, "Dato non valido nel file dei terreni, voce");
  for (std::size_t inizio = 0; inizio < voci.size(); inizio += kVociRecord) {
    if (voci.size() - inizio < kVociRecord)
      return TestoLingua(91003, "Record incompleto alla fine del file dei terreni");
    RecordMateriale m;
    double v[kVociRecord] = {};
    for (int i = 0; i < kVociRecord; ++i) {
      if (i == 1) continue;
      if (!Numero(voci[inizio + static_cast<std::size_t>(i)], v[i]))
        return guasto + " " + std::to_string(inizio + static_cast<std::size_t>(i) + 1);
    }
    if (v[0] != std::trunc(v[0]) || v[0] < std::numeric_limits<int16_t>::min() ||
        v[0] > std::numeric_limits<int16_t>::max())
      return guasto + " " + std::to_string(inizio + 1);
    m.id = static_cast<int16_t>(v[0]);
    m.name = DaCp1252(voci[inizio + 1]);
    m.PesoUnita = static_cast<float>(v[2]);
    m.PesoSaturo = static_cast<float>(v[3]);
    m.AngoloAttrito = static_cast<float>(v[4]);
    m.Coesione = static_cast<float>(v[5]);
    for (int i = 0; i < 5; ++i) m.Altri[static_cast<std::size_t>(i)] = static_cast<float>(v[6 + i]);
    m.CoesioneNonDrenata = static_cast<float>(v[11]);
    if (m.id > 0) materiali.push_back(std::move(m));
  }
  return {};
}

std::string Open_FileMater(const fs::path& cartellaDati, const std::string& codiceLingua,
                           std::vector<RecordMateriale>& materiali) {
  materiali.assign(1, RecordMateriale{});
  const fs::path file = FilePresetTerreni(cartellaDati, codiceLingua);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream testo;
  testo << in.rdbuf();
  return LeggiPresetTerreni(testo.str(), materiali);
}

double FattorePesiPreset(int32_t unitaPesi) {
  switch (unitaPesi) {
    case 1: return 1.0;
    case 2: return 0.00980665;
    case 3: return 0.06242796;
    case 4: return 0.062427961 / 1000.0;
    case 5: return 0.001;
    default: return 0.0;
  }
}

double FattorePressioniPreset(int32_t unitaPressioni) {
  switch (unitaPressioni) {
    case 5: return 98066.5;
    case 6: return 98.0665;
    case 7: return 10000.0;
    case 8: return 1.0;
    case 9: return 2.0481615;
    case 10: return 14.223;
    case 20: return 10.0;
    default: return 0.0;
  }
}

int32_t ColoreCasuale(double r, double g, double b) {
  auto canale = [](double x) { return static_cast<int32_t>(std::nearbyint(255.0 * std::clamp(x, 0.0, 1.0))); };
  return canale(r) + 256 * canale(g) + 65536 * canale(b);
}

void ApplicaPreset(RigaGrigliaStrati& riga, const RecordMateriale& m, int32_t unitaPesi,
                   int32_t unitaPressioni, int32_t colore) {
  const double fp = FattorePesiPreset(unitaPesi);
  const double fs = FattorePressioniPreset(unitaPressioni);
  auto testo = [](double v) { return TestoSingolo(static_cast<float>(v)); };
  riga.Testi[kColPeso] = testo(m.PesoUnita * fp);
  riga.Testi[kColCoesione] = testo(m.Coesione * fs);
  riga.Testi[kColCoesioneNonDrenata] = testo(m.CoesioneNonDrenata * fs);
  riga.Testi[kColAttritoPicco] = testo(m.AngoloAttrito);
  riga.Testi[kColPesoSaturo] = testo(m.PesoSaturo * fp);
  riga.Testi[kColDescrizione] = m.name;
  riga.ColoreSfondo = colore;
}

}  // namespace vardo
