/*
 * Loads soil presets from a language's text file and copies a chosen one into a grid row.
 * Open_FileMater empties the vector, asks FilePresetTerreni for the path and passes the file's
 * bytes to LeggiPresetTerreni, which appends the records. Element 0 is a blank placeholder, so
 * indices of real presets start at 1. Records keep the file's units; ApplicaPreset converts on
 * writing, with factors chosen by the display unit codes.
 */
#include "soils/preset_terreni.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "exchange/lettura_scambio.h"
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

}  // namespace

fs::path FilePresetTerreni(const fs::path& cartellaDati, const std::string& codiceLingua) {
  const fs::path cartella = cartellaDati / "Soils";
  fs::path scelto = cartella / "it.txt";
  std::vector<std::string> nomi;
  std::error_code ec;
  // A missing or unreadable folder sets ec and ends the loop, which leaves the it.txt path as the
  // result whether or not that file exists.
  for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec))
    if (it->is_regular_file(ec)) nomi.push_back(it->path().filename().string());
  // Directory order is unspecified, so sorting is what makes the choice repeatable.
  std::sort(nomi.begin(), nomi.end(),
            [](const std::string& a, const std::string& b) { return Maiuscolo(a) < Maiuscolo(b); });
  const std::string codice = Maiuscolo(codiceLingua);
  // There is no break, so a later match replaces an earlier one: for "en", both "EN_a.txt" and
  // "en_b.txt" match and the second is taken.
  for (const std::string& nome : nomi)
    if (!codice.empty() && Maiuscolo(nome.substr(0, 2)) == codice) scelto = cartella / nome;
  return scelto;
}

std::string LeggiPresetTerreni(std::string_view contenuto,
                               std::vector<RecordMateriale>& materiali) {
  if (materiali.empty()) materiali.resize(1);
  const std::string guasto = TestoLingua(91002, "Dato non valido nel file dei terreni, voce");
  LettoreElementi l{std::string(contenuto)};
  while (!l.Fine()) {
    std::string voci[kVociRecord];
    // The twelve items are read before any is converted, so a text that ends inside a record is
    // reported as incomplete and adds nothing from it.
    try {
      for (std::string& voce : voci) voce = l.Testo();
    } catch (const ErroreScambio&) {
      return TestoLingua(91003, "Record incompleto alla fine del file dei terreni");
    }
    // Messages count items over the whole text. After the second record the count is 24, primo is
    // 13, and a bad fifth item is reported as 17.
    const long primo = l.NumeroElemento() - kVociRecord + 1;
    RecordMateriale m;
    double v[kVociRecord] = {};
    for (int i = 0; i < kVociRecord; ++i) {
      if (i == 1) continue;
      if (!NumeroScambio(voci[i], v[i])) return guasto + " " + std::to_string(primo + i);
    }
    // Tested before the cast, which would drop the fraction of 3.5 and could not represent 40000
    // in 16 bits.
    if (v[0] != std::trunc(v[0]) || v[0] < std::numeric_limits<int16_t>::min() ||
        v[0] > std::numeric_limits<int16_t>::max())
      return guasto + " " + std::to_string(primo);
    m.id = static_cast<int16_t>(v[0]);
    m.name = DaCp1252(voci[1]);
    m.PesoUnita = static_cast<float>(v[2]);
    m.PesoSaturo = static_cast<float>(v[3]);
    m.AngoloAttrito = static_cast<float>(v[4]);
    m.Coesione = static_cast<float>(v[5]);
    for (int i = 0; i < 5; ++i) m.Altri[static_cast<std::size_t>(i)] = static_cast<float>(v[6 + i]);
    m.CoesioneNonDrenata = static_cast<float>(v[11]);
    // Records with other ids are still checked in full, so a fault in one of them stops the
    // reading too.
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

// Example: 1800 kg/m³ becomes 17.65197 with code 2 and 1.8 with code 5.
double FattorePesiPreset(int32_t unitaPesi) {
  switch (unitaPesi) {
    case 1:
      return 1.0;
    case 2:
      return 0.00980665;
    case 3:
      return 0.06242796;
    case 4:
      return 0.062427961 / 1000.0;
    case 5:
      return 0.001;
    default:
      return 0.0;
  }
}

// Example: 0.5 kg/cm² becomes 49.03325 with code 6 and 5000 with code 7.
double FattorePressioniPreset(int32_t unitaPressioni) {
  switch (unitaPressioni) {
    case 5:
      return 98066.5;
    case 6:
      return 98.0665;
    case 7:
      return 10000.0;
    case 8:
      return 1.0;
    case 9:
      return 2.0481615;
    case 10:
      return 14.223;
    case 20:
      return 10.0;
    default:
      return 0.0;
  }
}

int32_t ColoreCasuale(double r, double g, double b) {
  auto canale = [](double x) {
    // Clamping keeps a channel within its byte, so it cannot spill into the next one. A half goes
    // to the even number: 0.5 gives 127.5 and then 128.
    return static_cast<int32_t>(std::nearbyint(255.0 * std::clamp(x, 0.0, 1.0)));
  };
  return canale(r) + 256 * canale(g) + 65536 * canale(b);
}

void ApplicaPreset(RigaGrigliaStrati& riga, const RecordMateriale& m, int32_t unitaPesi,
                   int32_t unitaPressioni, int32_t colore) {
  const double fp = FattorePesiPreset(unitaPesi);
  const double fs = FattorePressioniPreset(unitaPressioni);
  // The product is formed in double and narrowed to float just before it becomes text.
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
