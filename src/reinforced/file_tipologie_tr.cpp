/*
 * Turns the typology data into the bytes of a file and back. Saving checks the list sizes, builds
 * all the bytes in memory and passes them on to be written atomically; loading takes the whole
 * file into memory and then parses it. The writer fixes the order of the items, two lists, four
 * units, a flag and a state byte, and the reader must follow the same order, since nothing in the
 * bytes names an item. Parsing fills local objects that are moved to the caller's only at the end.
 */
#include "reinforced/file_tipologie_tr.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "model/array_util.h"
#include "model/file_atomico.h"
#include "model/file_binario.h"
#include "model/lingua.h"
#include "model/unita.h"

namespace vardo {
namespace {

constexpr int32_t kTestoFileVuoto = 96001;
constexpr int32_t kTestoFileCartella = 96002;
constexpr int32_t kTestoFileTroncato = 96003;
constexpr int32_t kTestoTroppeTipologie = 96004;
constexpr int32_t kTestoContoProdotti = 96005;
constexpr int32_t kTestoListaDanneggiata = 96006;
constexpr int32_t kTestoTroppiProdotti = 96007;

// A list's upper bound in 16 bits.
constexpr long kMassimoConteggio = 32767;

// Writes the upper bound, not the size: a list of 3 elements writes 2 and then three records. An
// empty list writes 0 and one default record, and so reads back with one element. The cast needs a
// bound of at most 32767, which SalvaFileTipologie checks beforehand.
template <class T>
void ScriviLista(ScrittoreBinario& s, const std::vector<T>& v) {
  s.I16(static_cast<int16_t>(v.empty() ? 0 : UBound(v)));
  if (v.empty()) {
    ScriviCampo(s, T{});
    return;
  }
  for (const T& e : v) ScriviCampo(s, e);
}

// Reads U and the records 0..U into a fresh list; false with the reason on any fault.
template <class T>
bool LeggiLista(LettoreBinario& l, long massimo, int32_t idTroppi, const char* troppi,
                std::vector<T>& v, std::string& errore) {
  const long u = l.I16();
  if (l.Fermo()) {
    errore = TestoLingua(kTestoFileTroncato, "il file è più corto di quanto annuncia");
    return false;
  }
  // With a limit of 100, a count of 101 is refused here. With the products' limit of 32767 only a
  // negative count can fail, as 16 signed bits hold nothing larger.
  if (u < 0 || u > massimo) {
    errore = TestoLingua(idTroppi, troppi) + " (" + std::to_string(u) + ")";
    return false;
  }
  // Asked before the vector is sized, so that a false count does not allocate memory for records
  // the file lacks. It is u + 1 because element 0 is stored too.
  if (!ConteggioPlausibile<T>(l, u + 1)) {
    errore = TestoLingua(kTestoFileTroncato, "il file è più corto di quanto annuncia");
    return false;
  }
  std::vector<T> letti(static_cast<std::size_t>(u) + 1);
  for (T& e : letti) {
    LeggiCampo(l, e);
    // Damage is tested before the end of the data, so its more precise message wins when both
    // hold.
    if (l.Danneggiato()) {
      errore =
          TestoLingua(kTestoListaDanneggiata,
                      "un elenco annuncia dimensioni, limiti o lunghezze che il file non contiene");
      return false;
    }
    if (l.Finito()) {
      errore = TestoLingua(kTestoFileTroncato, "il file è più corto di quanto annuncia");
      return false;
    }
  }
  v = std::move(letti);
  return true;
}

}  // namespace

std::string ScriviFileTipologie(const DatiFileTipologie& dati) {
  ScrittoreBinario s;
  ScriviLista(s, dati.Tipologie);
  ScriviLista(s, dati.Prodotti);
  s.I32(dati.UnitaLunghezze);
  s.I32(dati.UnitaPesi);
  s.I32(dati.UnitaPressioni);
  s.I32(dati.UnitaForze);
  s.I16(dati.MostraDatiTerreniTR);
  // Only the first character is stored; an empty state becomes 'I', so the byte is present in each
  // file.
  s.Byte(static_cast<uint8_t>(dati.StatoDisegnoTR.empty() ? 'I' : dati.StatoDisegnoTR[0]));
  return s.Dati();
}

bool LeggiFileTipologie(std::string_view byte, DatiFileTipologie& esito, std::string& errore) {
  if (byte.empty()) {
    errore = TestoLingua(kTestoFileVuoto, "il file è vuoto");
    return false;
  }
  LettoreBinario l(byte);
  DatiFileTipologie letti;
  // A list that was read holds at least element 0, which is why back() can be called on the
  // typologies further down without a test.
  if (!LeggiLista(l, kMassimoTipologieFile, kTestoTroppeTipologie,
                  "il numero delle tipologie non è tra 0 e 100", letti.Tipologie, errore))
    return false;
  if (!LeggiLista(l, kMassimoConteggio, kTestoContoProdotti, "il numero dei prodotti è negativo",
                  letti.Prodotti, errore))
    return false;
  letti.UnitaLunghezze = l.I32();
  letti.UnitaPesi = l.I32();
  letti.UnitaPressioni = l.I32();
  letti.UnitaForze = l.I32();
  letti.MostraDatiTerreniTR = l.I16();
  const uint8_t stato = l.Byte();
  // One test covers the six single values above, before any of them is used.
  if (l.Fermo()) {
    errore = TestoLingua(kTestoFileTroncato, "il file è più corto di quanto annuncia");
    return false;
  }
  letti.StatoDisegnoTR = std::string(1, static_cast<char>(stato));
  // The text height of the last typology is kept in 0..1 whatever the file held.
  letti.Tipologie.back().AltezzaTesti.resize(2, 0.0f);
  if (letti.UnitaLunghezze == 0) letti.UnitaLunghezze = kUnitaLunghezzePredefinita;
  if (letti.UnitaPesi == 0) letti.UnitaPesi = kUnitaPesiPredefinita;
  if (letti.UnitaPressioni == 0) letti.UnitaPressioni = kUnitaPressioniPredefinita;
  if (letti.UnitaForze == 0) letti.UnitaForze = kUnitaForzePredefinita;
  esito = std::move(letti);
  return true;
}

bool CaricaFileTipologie(const std::string& percorso, DatiFileTipologie& esito,
                         std::string& errore) {
  std::error_code ec;
  // A folder is told apart first because on some systems it opens as a stream and fails only when
  // read. With ec the query does not throw; if it fails, the opening below gives the reason.
  if (std::filesystem::is_directory(percorso, ec)) {
    errore = TestoLingua(kTestoFileCartella, "il percorso è una cartella");
    return false;
  }
  std::ifstream f(percorso, std::ios::binary);
  if (!f) {
    errore = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  const std::string byte{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  if (f.bad()) {
    errore = std::error_code(errno, std::generic_category()).message();
    return false;
  }
  return LeggiFileTipologie(byte, esito, errore);
}

bool SalvaFileTipologie(const std::string& percorso, const DatiFileTipologie& dati,
                        std::string& errore) {
  // The bounds are stored in 16 bits, so a longer list is refused before the file is touched.
  if (UBound(dati.Prodotti) > kMassimoConteggio || UBound(dati.Tipologie) > kMassimoConteggio) {
    errore = TestoLingua(kTestoTroppiProdotti, "troppi elementi per il file (al massimo 32767)");
    return false;
  }
  return ScriviFileAtomico(percorso, ScriviFileTipologie(dati), errore);
}

}  // namespace vardo
