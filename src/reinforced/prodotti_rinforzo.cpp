/*
 * Keeps the archive of reinforcement products and the data its editing pages need. Products sit in
 * slots counted from 1, and layers refer to them by Id rather than slot, so new ids are chosen by
 * scanning both the archive and the layers. Reduction factors are turned into an allowable
 * strength and stored as a fixed byte record in the user's folder. The mesh grid goes out through
 * RigheRete and comes back through ApplicaRigheRete, where each row's Id ties it to its product.
 * Both sides must agree on the order of the cells.
 */
#include "reinforced/prodotti_rinforzo.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "model/archivio_rinforzi.h"
#include "model/codifica.h"
#include "model/file_atomico.h"
#include "model/numeri.h"

namespace vardo {

namespace {

// Strips spaces and tabs only, so line breaks stay. A blank text gives an empty string, which
// ContaRigheRete uses as its end mark.
std::string Rifila(std::string_view t) {
  const auto a = t.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const auto b = t.find_last_not_of(" \t");
  return std::string(t.substr(a, b - a + 1));
}

// Every layer list of a typology that holds product ids.
template <class F>
void PerOgniStrato(const Progetto& p, F&& f) {
  // Index 0 is skipped because typologies count from 1. The flag passed to f is true only for
  // layers held inside a combination, so a caller can tell them from the typology's own.
  for (std::size_t t = 1; t < p.TerreRinforzate.size(); ++t) {
    const auto& tip = p.TerreRinforzate[t];
    for (const auto& s : tip.Rinforzi) f(s, false);
    for (const auto& s : tip.Riservato328) f(s, false);
    for (const auto& c : tip.Combinazioni)
      for (const auto& s : c.Rinforzi) f(s, true);
  }
}

}  // namespace

std::string ChiaveNodoProdotto(int slot) {
  return slot <= 0 ? std::string("A0") : "PE" + std::to_string(slot);
}

// Inverse of ChiaveNodoProdotto: "PE12" gives 12, while "A0", a bare "PE" or any non-digit gives
// 0, the root.
int SlotDaChiaveNodo(std::string_view chiave) {
  if (chiave.size() < 3 || chiave.substr(0, 2) != "PE") return 0;
  int n = 0;
  for (char c : chiave.substr(2)) {
    // The bound is tested before the multiplication, so a long run of digits ends in 0 instead of
    // overflowing the int.
    if (c < '0' || c > '9' || n > 100000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Returns archive slots, not positions in the tree. In kModoKVor only type 2 is listed, so
// products of types 1, 2, 2 give {2, 3}.
std::vector<int> SlotNelAlbero(const std::vector<ReinforcementProduct>& archivio, int32_t modo) {
  std::vector<int> slot;
  for (std::size_t i = 1; i < archivio.size(); ++i)
    if (modo != kModoKVor || archivio[i].Tipo == 2) slot.push_back(static_cast<int>(i));
  return slot;
}

// One above the highest id found in the archive or in any layer, so gaps are not reused. With
// products 1, 2, 5 and a layer still pointing to 7 the result is 8; looking at the archive alone
// would give 6 and could later reach an id that layer uses. Ids are stored in 16 bits, hence -1
// once 32767 is taken.
int32_t NuovoIdProdotto(const Progetto& p) {
  int32_t massimo = 0;
  for (std::size_t i = 1; i < p.ArchivioRinforzi.size(); ++i)
    massimo = std::max<int32_t>(massimo, p.ArchivioRinforzi[i].Id);
  PerOgniStrato(p,
                [&](const LayerTR& s, bool) { massimo = std::max<int32_t>(massimo, s.Prodotto); });
  return massimo >= 32767 ? -1 : massimo + 1;
}

int ContaUsiProdotto(const Progetto& p, int16_t id) {
  int n = 0;
  // Layers inside combinations are left out, so they don't add to the count of the typology's own
  // layers.
  PerOgniStrato(p, [&](const LayerTR& s, bool copia) {
    if (!copia && s.Prodotto == id) ++n;
  });
  return n;
}

int AggiungiProdotto(Progetto& p, int16_t tipo, const std::string& descrizione) {
  const int32_t id = NuovoIdProdotto(p);
  if (id < 0) return -1;
  // Slot 0 is a placeholder; without it the first product would land there and be missed by the
  // loops that start at 1.
  if (p.ArchivioRinforzi.empty()) p.ArchivioRinforzi.resize(1);
  ReinforcementProduct nuovo;
  nuovo.Id = static_cast<int16_t>(id);
  nuovo.Tipo = tipo;
  nuovo.Descrizione = descrizione;
  p.ArchivioRinforzi.push_back(nuovo);
  return static_cast<int>(p.ArchivioRinforzi.size()) - 1;
}

// Returns the slot to select next: the one that moved into the gap, or the new last one. With four
// products, deleting slot 2 returns 2 and deleting slot 4 returns 3; deleting the only product
// returns 0. Later products shift down a slot but keep their Id, so layers still find them.
int EliminaProdotto(std::vector<ReinforcementProduct>& archivio, int slot) {
  if (slot < 1 || slot >= static_cast<int>(archivio.size())) return -1;
  archivio.erase(archivio.begin() + slot);
  const int n = static_cast<int>(archivio.size()) - 1;
  return std::min(slot, n);
}

double TallowDaFattori(float tult, float rfd, float rfid, float rfcr) {
  // A factor not above 0 counts as 1, so an empty box neither divides by zero nor changes the
  // result: 60 with factors 1.2, 1.25 and 2 gives 20, and with the first left at 0 gives 24.
  const auto uno = [](float f) { return f > 0.0f ? f : 1.0f; };
  const float prodotto = uno(rfd) * uno(rfid) * uno(rfcr);
  const float tallow = tult / prodotto;
  return ArrotondaPari(tallow, 2);
}

void NormalizzaFattoriRiduttivi(ReinforcementProduct& prodotto) {
  // The negated test also catches NaN, which a plain <= 0 would let through. Element 0 is left
  // alone.
  for (int k = 1; k <= 3; ++k)
    if (!(prodotto.FattoriRiduttivi[k] > 0.0f)) prodotto.FattoriRiduttivi[k] = 1.0f;
}

std::vector<std::string> RigheElencoGeogriglie(std::string_view byte) {
  const std::string testo = TestoUtf8OCp1252(byte);
  std::vector<std::string> righe;
  std::size_t inizio = 0;
  // A final line break adds no empty row, but blank lines in between are kept: "a\r\n\r\nb\n"
  // gives "a", "" and "b".
  while (inizio < testo.size()) {
    auto fine = testo.find('\n', inizio);
    if (fine == std::string::npos) fine = testo.size();
    std::string riga = testo.substr(inizio, fine - inizio);
    if (!riga.empty() && riga.back() == '\r') riga.pop_back();
    righe.push_back(std::move(riga));
    inizio = fine + 1;
  }
  return righe;
}

// An empty path gives no entries and a missing file gives the single default entry. A file that
// exists but is empty gives no entries, not the default.
std::vector<std::string> VociElencoGeogriglie(const std::string& percorso) {
  if (percorso.empty()) return {};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(percorso, ec)) return {kVoceGeogrigliaPredefinita};
  std::ifstream in(percorso, std::ios::binary);
  const std::string byte{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return RigheElencoGeogriglie(byte);
}

// Reads the number after the first '='; an entry without one is read whole.
double ResistenzaVoceGeogriglia(std::string_view voce) {
  const auto uguale = voce.find('=');
  return ValoreNumerico(uguale == std::string_view::npos ? voce : voce.substr(uguale + 1));
}

// Points into s, so the result is valid only as long as s is. In each group the n factors come
// first, then the starting strength at [n] and the allowable one at [n + 1]. Any standard other
// than 1 and 2 falls to the three-factor group.
float* GruppoFattori(ReductionFactorSet& s, int standard, int& fattori) {
  if (standard == 1) {
    fattori = 5;
    return s.GriFactors.data();
  }
  if (standard == 2) {
    fattori = 7;
    return s.Bs8006Factors.data();
  }
  fattori = 3;
  return s.FhwaFactors.data();
}

void CalcolaResistenzaAmmissibile(ReductionFactorSet& s, int standard) {
  int n = 0;
  float* g = GruppoFattori(s, standard, n);
  // Cleared first, so a zero factor leaves 0 instead of an old result. Unlike TallowDaFattori,
  // factors are used as they are and nothing is rounded: 1.2, 1.25, 2 with strength 60 puts 20 in
  // g[4].
  g[n + 1] = 0.0f;
  float prodotto = 1.0f;
  for (int i = 0; i < n; ++i) prodotto *= g[i];
  if (prodotto != 0.0f) g[n + 1] = g[n] / prodotto;
}

namespace {

template <std::size_t N>
void Accoda(std::string& b, const std::array<float, N>& a) {
  const auto* p = reinterpret_cast<const char*>(a.data());
  b.append(p, N * sizeof(float));
}

// Does no bounds check; the caller must have checked the length first.
template <std::size_t N>
void Estrai(std::string_view b, std::size_t da, std::array<float, N>& a) {
  std::memcpy(a.data(), b.data() + da, N * sizeof(float));
}

}  // namespace

// The reader's fixed byte offsets hold only with 4-byte floats.
static_assert(sizeof(float) == 4);

std::string ByteFattoriRiduttivi(const ReductionFactorSet& s) {
  std::string b;
  Accoda(b, s.GriFactors);
  Accoda(b, s.Bs8006Factors);
  Accoda(b, s.Bs8006Factors);
  // Written low byte first, so standard 2 becomes the bytes 02 00.
  const auto st = static_cast<uint16_t>(s.SelectedStandard);
  b.push_back(static_cast<char>(st & 0xFF));
  b.push_back(static_cast<char>(st >> 8));
  return b;
}

bool LeggiByteFattoriRiduttivi(std::string_view byte, ReductionFactorSet& s) {
  // Checked before anything is copied, so a short record leaves s untouched. Longer input is
  // accepted and the excess ignored.
  if (byte.size() < kByteFileFattoriRiduttivi) return false;
  Estrai(byte, 0, s.GriFactors);
  Estrai(byte, 64, s.Bs8006Factors);
  // The unsigned casts keep a byte of 0x80 or more from being sign-extended and spoiling the other
  // half.
  const auto st = static_cast<uint16_t>(static_cast<unsigned char>(byte[100]) |
                                        (static_cast<unsigned char>(byte[101]) << 8));
  s.SelectedStandard = static_cast<int16_t>(st);
  return true;
}

namespace {

std::string LeggiTutto(const std::filesystem::path& percorso, bool& letto) {
  std::error_code ec;
  letto = std::filesystem::is_regular_file(percorso, ec);
  if (!letto) return {};
  std::ifstream in(percorso, std::ios::binary);
  std::string byte{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  letto = !in.bad();
  return byte;
}

}  // namespace

std::string PercorsoFattoriRiduttivi(const std::filesystem::path& cartellaDati,
                                     const std::string& cartellaUtente) {
  return PercorsoFileUtenteODati(kNomeFileFattoriRiduttivi, cartellaDati, cartellaUtente).string();
}

bool CaricaFattoriRiduttivi(const std::string& percorso, ReductionFactorSet& s) {
  bool letto = false;
  const std::string byte = LeggiTutto(percorso, letto);
  return letto && LeggiByteFattoriRiduttivi(byte, s);
}

bool SalvaFattoriRiduttivi(const ReductionFactorSet& s, const std::string& cartellaUtente,
                           std::string& errore) {
  const auto percorso = std::filesystem::path(cartellaUtente) / kNomeFileFattoriRiduttivi;
  bool letto = false;
  // The old file is read so that bytes beyond the record survive the save; only its start is
  // replaced.
  std::string byte = LeggiTutto(percorso, letto);
  const std::string nuovi = ByteFattoriRiduttivi(s);
  if (byte.size() < nuovi.size()) byte.resize(nuovi.size());
  byte.replace(0, nuovi.size(), nuovi);
  return ScriviFileInCartella(percorso.string(), byte, errore);
}

// Returns the user's own list, creating it on first use from percorso or, when that can't be read,
// from the default entry. An existing user list is returned as it is, so edits are not
// overwritten. An empty result means the write failed and errore was passed to the writer.
std::string ElencoGeogriglieModificabile(const std::string& percorso,
                                         const std::string& cartellaUtente, std::string& errore) {
  const auto utente = std::filesystem::path(cartellaUtente) / kNomeFileGeogriglie;
  std::error_code ec;
  if (std::filesystem::is_regular_file(utente, ec)) return utente.string();
  bool letto = false;
  std::string byte = percorso.empty() ? std::string() : LeggiTutto(percorso, letto);
  if (!letto) byte = std::string(kVoceGeogrigliaPredefinita) + "\n";
  if (!ScriviFileInCartella(utente.string(), byte, errore)) return {};
  return utente.string();
}

namespace {

RigaRete RigaPredefinita(const char* nome, const char* lunghezza, const char* altezza) {
  // Id -1 marks a row with no product behind it yet; ApplicaRigheRete gives it a new id.
  return RigaRete{{nome, lunghezza, "3", altezza, "8x10", "35", "35"}, -1};
}

std::string Numero(float v, char separatore) { return TestoSingoloRegionale(v, separatore); }

}  // namespace

std::vector<RigaRete> RigheRete(const std::vector<ReinforcementProduct>& archivio,
                                char separatore) {
  auto conVirgola = [&](std::string t) {
    std::replace(t.begin(), t.end(), '.', separatore);
    return t;
  };
  std::vector<RigaRete> righe = {RigaPredefinita("DOVEK VELDRA 3X3", "3", "0.56"),
                                 RigaPredefinita("DOVEK VELDRA 4X3", "4", "0.56"),
                                 RigaPredefinita("DOVEK VELDRA 5X3", "5", "0.56"),
                                 RigaPredefinita("DOVEK VELDRA 6X3", "6", "0.56"),
                                 RigaPredefinita("DOVEK VELDRA 7X3", "7", "0.70"),
                                 RigaPredefinita("DOVEK VELDRA 8X3", "8", "0.73")};
  // Only the height has a decimal point in the preset rows, so it is the only cell converted.
  for (auto& r : righe) r.Celle[3] = conVirgola(r.Celle[3]);
  const std::size_t n = archivio.empty() ? 0 : archivio.size() - 1;
  // Leaves at least one row after the products. Products then overwrite the presets from the top,
  // so with fewer products than presets, any presets kept below them still show.
  righe.resize(std::max<std::size_t>(n + 1, kRigheReteMinime));
  for (std::size_t i = 1; i <= n; ++i) {
    const auto& pr = archivio[i];
    righe[i - 1] =
        RigaRete{{pr.Descrizione, Numero(pr.Lunghezza, separatore),
                  Numero(pr.Larghezza, separatore), Numero(pr.Altezza, separatore), pr.Geogriglia,
                  Numero(pr.Resistenza[3], separatore), Numero(pr.Resistenza[2], separatore)},
                 pr.Id};
  }
  return righe;
}

// Stops at the first blank name, so rows below a gap are not counted and ApplicaRigheRete does not
// store them.
int ContaRigheRete(const std::vector<RigaRete>& righe) {
  int n = 0;
  while (n < static_cast<int>(righe.size()) && !Rifila(righe[n].Celle[0]).empty()) ++n;
  return n;
}

bool ApplicaRigheRete(Progetto& p, const std::vector<RigaRete>& righe, int32_t colore) {
  const int conto = ContaRigheRete(righe);
  int32_t prossimo = NuovoIdProdotto(p);
  int nuovi = 0;
  for (int i = 0; i < conto; ++i) nuovi += righe[i].Id < 0;
  // Checked before p changes, so a refusal leaves the project as it was. With 32766 as the next
  // id, two new rows fit and three are refused.
  if (nuovi > 0 && (prossimo <= 0 || prossimo + nuovi - 1 > 32767)) return false;

  std::vector<ReinforcementProduct> vecchio = p.ArchivioRinforzi;
  if (vecchio.empty()) vecchio.resize(1);
  std::vector<ReinforcementProduct> archivio(1);
  archivio[0] = vecchio[0];
  for (int i = 0; i < conto; ++i) {
    const RigaRete& r = righe[i];
    ReinforcementProduct pr;
    if (r.Id >= 0) {
      // Starting from the stored product keeps the fields the grid doesn't show. Products whose id
      // is in no counted row drop out of the archive.
      const auto it = std::find_if(vecchio.begin() + 1, vecchio.end(),
                                   [&](const ReinforcementProduct& x) { return x.Id == r.Id; });
      if (it != vecchio.end()) pr = *it;
      pr.Id = static_cast<int16_t>(r.Id);
    } else {
      pr.Id = static_cast<int16_t>(prossimo++);
    }
    pr.Descrizione = r.Celle[0];
    pr.Lunghezza = static_cast<float>(ValoreNumerico(r.Celle[1]));
    pr.Larghezza = static_cast<float>(ValoreNumerico(r.Celle[2]));
    pr.Altezza = static_cast<float>(ValoreNumerico(r.Celle[3]));
    pr.Geogriglia = Rifila(r.Celle[4]);
    // Cell 5 goes to element 3 and cell 6 to element 2, the same crossing as in RigheRete;
    // changing one side alone would swap the strengths on each apply.
    pr.Resistenza[3] = static_cast<float>(ValoreNumerico(r.Celle[5]));
    pr.Resistenza[2] = static_cast<float>(ValoreNumerico(r.Celle[6]));
    pr.Colore[2] = colore;
    archivio.push_back(std::move(pr));
  }
  p.ArchivioRinforzi = std::move(archivio);
  return true;
}

// prima and ultima are row indexes from 0, both included, and are clipped to the filled rows.
void EliminaRigheRete(std::vector<RigaRete>& righe, int prima, int ultima) {
  const int conto = ContaRigheRete(righe);
  prima = std::max(prima, 0);
  ultima = std::min(ultima, conto - 1);
  if (prima > ultima) return;
  righe.erase(righe.begin() + prima, righe.begin() + ultima + 1);
  const int k = ultima - prima + 1;
  // Blank rows go in right after the remaining filled ones, so the grid keeps its height. With 5
  // filled rows, deleting 1 to 2 inserts two blanks at index 3.
  righe.insert(righe.begin() + (conto - k), k, RigaRete{});
}

}  // namespace vardo
