/*
 * Keeps the undo history as numbered snapshot files in a private folder and reads them back into
 * the project. Saving fingerprints the surface list, drops the snapshots that no longer belong,
 * writes the project with an empty list and ties it to a results file with the same fingerprint,
 * written only when none exists. The results files are counted by reference, so one file can serve
 * several snapshots and goes when its count falls to zero. Undo and redo choose a position, then
 * either keep the list in memory, when its fingerprint matches, or splice the results file back
 * into the snapshot's bytes.
 */
#include "model/annulla.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <type_traits>

#include "model/file_binario.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// More snapshots than this and the next one starts the history over.
constexpr long kMassimoStati = 20;

// The fingerprint's mixing: the rounds of a well-known 64-bit streaming hash over four lanes, so
// that four words are in flight at once.
constexpr uint64_t kPrimo1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kPrimo2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t kPrimo3 = 0x165667B19E3779F9ULL;

// Both multipliers are odd, so multiplying by them modulo 2^64 is reversible, as is the rotation.
// From the same lane, two different words therefore never give the same result.
inline uint64_t Giro(uint64_t lane, uint64_t w) {
  return std::rotl(lane + w * kPrimo2, 31) * kPrimo1;
}

// Final mixing: the shifts carry high bits down and the multiplications carry low bits up, so each
// input bit can reach the whole word. Every step is reversible, so different inputs stay
// different.
inline uint64_t Valanga(uint64_t h) {
  h ^= h >> 33;
  h *= kPrimo2;
  h ^= h >> 29;
  h *= kPrimo3;
  h ^= h >> 32;
  return h;
}

// A slice is read as 17 words straight from memory: its byte, three bytes of padding (masked
// out) and 33 four-byte fields. The checks fail when the record changes shape.
static_assert(std::is_trivially_copyable_v<RecordConcio> &&
              std::is_standard_layout_v<RecordConcio>);
static_assert(offsetof(RecordConcio, ResistenzaTaglio) == 4 && sizeof(RecordConcio) == 136);
// 136 / 8 = 17 with no remainder, so a slice fills its word buffer exactly.
constexpr std::size_t kParoleConcio = sizeof(RecordConcio) / 8;
// On a little-endian machine the lowest byte of the first word is the record's own byte, the next
// three are padding and the upper half is the field at offset 4. Padding has no defined value, so
// without the mask two equal slices could give different prints.
constexpr uint64_t kMascheraPrimaParola = 0xFFFFFFFF000000FFULL;
// Threads that share the fingerprint of a large list, and the fewest surfaces worth a thread.
constexpr std::size_t kFiliImpronta = 8;
constexpr std::size_t kSuperficiPerFilo = 512;

// A running hash over values fed in a fixed order. It also serves as the visitor that records
// receive through Campi, so the order and the set of fields visited are part of the print.
class Impronta {
 public:
  // Words are dealt to the lanes in turn by the running count: words 0 to 3 go to lanes 0 to 3,
  // and word 4 returns to lane 0. The count also enters the final print.
  void Parola(uint64_t w) {
    l_[k_ & 3] = Giro(l_[k_ & 3], w);
    ++k_;
  }
  // The length goes in first, so texts that differ only in trailing zero bytes stay apart. The
  // last word is zero-filled and is added even when nothing is left over: 11 bytes give the
  // length, one full word and one word with 3 bytes; 8 bytes give the length, one full word and a
  // zero word.
  void Byte(const void* p, std::size_t n) {
    Parola(n);
    const auto* c = static_cast<const unsigned char*>(p);
    for (; n >= 8; n -= 8, c += 8) {
      uint64_t w;
      std::memcpy(&w, c, 8);
      Parola(w);
    }
    uint64_t w = 0;
    std::memcpy(&w, c, n);
    Parola(w);
  }
  // Works on local copies of the lanes and stores them back at the end, since this loop handles
  // the bulk of the data. The slice words go to fixed lanes and do not advance the word count; the
  // size fed in first accounts for how many there were.
  void Conci(const std::vector<RecordConcio>& v) {
    Parola(v.size());
    uint64_t a = l_[0], b = l_[1], c = l_[2], d = l_[3];
    for (const RecordConcio& x : v) {
      uint64_t w[kParoleConcio];
      std::memcpy(w, &x, sizeof w);
      a = Giro(a, w[0] & kMascheraPrimaParola);
      // Word 0 is already in, so the other 16 go in groups starting at 1, 5, 9 and 13, the last
      // one taking words 13 to 16. A different number of words per slice would need this loop
      // checked again, or words could be left out.
      for (std::size_t i = 1; i + 3 < kParoleConcio; i += 4) {
        a = Giro(a, w[i]);
        b = Giro(b, w[i + 1]);
        c = Giro(c, w[i + 2]);
        d = Giro(d, w[i + 3]);
      }
    }
    l_[0] = a, l_[1] = b, l_[2] = c, l_[3] = d;
  }
  // The order of the cases matters: the list of slices is itself a vector and must be caught
  // before the general vector case to take the fast path.
  template <class T>
  void operator()(const T& x) {
    if constexpr (std::is_arithmetic_v<T>) {
      // Smaller types fill only part of the zeroed word, so no stray bytes get in. The bits are
      // compared, not the values: 0.0 and -0.0 give different prints. A type wider than 8 bytes
      // would not fit here.
      uint64_t w = 0;
      std::memcpy(&w, &x, sizeof x);
      Parola(w);
    } else if constexpr (std::is_same_v<T, std::string>) {
      Byte(x.data(), x.size());
    } else if constexpr (std::is_same_v<T, std::vector<RecordConcio>>) {
      Conci(x);
    } else if constexpr (dettaglio::IsVector<T>::value) {
      // The size comes before the elements, so that the end of one list cannot be mistaken for the
      // start of the next. Fixed arrays below need none, because their length belongs to the type.
      Parola(x.size());
      for (const auto& e : x) (*this)(e);
    } else if constexpr (dettaglio::IsArray<T>::value) {
      for (const auto& e : x) (*this)(e);
    } else {
      // The cast only lets Campi be called on a const record; this visitor takes its arguments by
      // const reference and changes nothing.
      const_cast<T&>(x).Campi(*this);
    }
  }
  // Draws two 64-bit values from the same lanes by different combinations, both with the word
  // count mixed in. The caller's count is passed through unhashed and takes part in the
  // comparison.
  ImprontaRisultati Fine(uint64_t conteggio) const {
    const uint64_t h1 =
        std::rotl(l_[0], 1) + std::rotl(l_[1], 7) + std::rotl(l_[2], 12) + std::rotl(l_[3], 18);
    const uint64_t h2 = l_[0] ^ std::rotl(l_[1], 29) ^ (l_[2] * kPrimo3) ^ std::rotl(l_[3], 41);
    return {Valanga(h1 ^ k_), Valanga(h2 + k_ * kPrimo1), conteggio};
  }

 private:
  uint64_t l_[4] = {kPrimo1 + kPrimo2, kPrimo2, 0, 0 - kPrimo1};
  uint64_t k_ = 0;
};

// Reads a whole regular file into the buffer starting at offset da, keeping the bytes before it;
// the buffer ends up exactly da plus the file size long. After a failure its contents must not be
// used, since it may be partly filled.
bool LeggiTutto(const std::string& percorso, std::string& byte, std::size_t da,
                std::string& errore) {
  const int fd = ::open(percorso.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    errore = std::strerror(errno);
    return false;
  }
  // The check is made on the open descriptor, so it concerns the very file that is then read,
  // whatever happens to the name meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    errore = "not a snapshot file";
    ::close(fd);
    return false;
  }
  byte.resize(da + static_cast<std::size_t>(st.st_size));
  std::size_t letti = 0;
  while (letti < static_cast<std::size_t>(st.st_size)) {
    const ssize_t n =
        ::read(fd, byte.data() + da + letti, static_cast<std::size_t>(st.st_size) - letti);
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 before the expected size means the file got shorter. Reporting it keeps a tail
    // of zeros from passing as data.
    if (n <= 0) {
      errore = n < 0 ? std::strerror(errno) : "the file changed while it was read";
      ::close(fd);
      return false;
    }
    letti += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return true;
}

std::string CartellaCasa() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return pw->pw_dir;
  return {};
}

// Makes every missing folder of the path, owner-only; existing ones keep their rights.
bool CreaCartelle(const std::string& percorso, int& codice) {
  // Cuts the path at each slash and at its end: for "/a/b" it makes "/a", then "/a/b". Starting at
  // 1 skips the leading slash.
  for (std::size_t i = 1; i <= percorso.size(); ++i) {
    if (i != percorso.size() && percorso[i] != '/') continue;
    const std::string parte = percorso.substr(0, i);
    if (::mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST) {
      codice = errno;
      return false;
    }
  }
  // EEXIST is also the answer when the name belongs to a plain file, so the end of the path is
  // checked to be a folder.
  struct stat st {};
  if (::stat(percorso.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    codice = ENOTDIR;
    return false;
  }
  return true;
}

// A write may take only part of the bytes, so it goes on from where the last one stopped. On
// failure errno is left for the caller to report.
bool ScriviTutto(int fd, const std::string& byte) {
  const char* p = byte.data();
  std::size_t resto = byte.size();
  while (resto > 0) {
    const ssize_t n = ::write(fd, p, resto);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    resto -= static_cast<std::size_t>(n);
  }
  return true;
}

// Snapshot n is "0n.tmp" up to 9, "n.tmp" beyond, so that name order is history order.
std::string NomeStato(long n) { return (n <= 9 ? "0" : "") + std::to_string(n) + ".tmp"; }

void MostraErroreStato(const std::string& percorso, const std::string& errore) {
  MostraMessaggio(TestoLingua(90010, "Impossibile salvare il progetto in") + " " + percorso + ": " +
                      errore + ".",
                  {}, TipoMessaggio::Informazione);
}

}  // namespace

ImprontaRisultati CalcolaImprontaRisultati(const std::vector<RecordSuperficie>& elenco) {
  // Each surface on its own, spread over a few threads: the list can be hundreds of megabytes,
  // and a snapshot must not wait on one core reading it. The surfaces' prints are then combined
  // in order, so the result does not depend on how the work was shared.
  const std::size_t n = elenco.size();
  std::vector<ImprontaRisultati> parziali(n);
  // Each call fills only the slots of its own range in a vector already at full size, so the
  // threads need no lock.
  auto calcola = [&](std::size_t da, std::size_t a) {
    for (std::size_t i = da; i < a; ++i) {
      Impronta h;
      h(elenco[i]);
      parziali[i] = h.Fine(i);
    }
  };
  // hardware_concurrency may answer 0 when the number is unknown; the clamp turns that into one
  // thread.
  const std::size_t fili =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kFiliImpronta);
  if (fili > 1 && n >= kSuperficiPerFilo * 2) {
    std::vector<std::thread> lavoro;
    // Rounded up, so the blocks cover the whole list: 1025 surfaces over 8 threads give blocks of
    // 129. New threads start at 129, 258 and so on to 903, the last taking 122, while the calling
    // thread does 0 to 128.
    const std::size_t passo = (n + fili - 1) / fili;
    std::size_t da = passo;
    // The start index advances only after a thread was really created, so on failure it marks the
    // first block nobody has taken.
    try {
      for (; da < n; da += passo) lavoro.emplace_back(calcola, da, std::min(n, da + passo));
    } catch (const std::system_error&) {
      RegistraPassoFallito("CalcolaImprontaRisultati: filo");
      calcola(da, n);  // no thread to be had: this one does the rest
    }
    calcola(0, std::min(n, passo));
    // Joining must come before the partial prints are read, and before the vector goes: destroying
    // a thread that is still joinable ends the program.
    for (std::thread& t : lavoro) t.join();
  } else {
    calcola(0, n);
  }
  Impronta h;
  for (const ImprontaRisultati& q : parziali) {
    h.Parola(q.a);
    h.Parola(q.b);
  }
  return h.Fine(n);
}

std::string CartellaBaseStatiAnnulla() {
  std::string base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/') {
    base = cache;
  } else {
    const std::string casa = CartellaCasa();
    if (casa.empty()) return {};
    base = casa + "/.cache";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/vardo/snapshots";
}

ElencoStatiAnnulla::ElencoStatiAnnulla(const std::string& cartellaBase) {
  if (cartellaBase.empty() || cartellaBase[0] != '/') return;
  int codice = 0;
  if (!CreaCartelle(cartellaBase, codice)) return;
  // mkdtemp makes a new folder with owner-only rights and a name nobody else can have taken.
  std::string modello = cartellaBase + "/" + std::to_string(::getpid()) + "-XXXXXX";
  // mkdtemp replaces the six X in place, so it needs a writable buffer ending in a zero byte.
  std::vector<char> nome(modello.begin(), modello.end());
  nome.push_back('\0');
  if (::mkdtemp(nome.data()) == nullptr) return;
  cartella_ = nome.data();
}

// Removes only the files tracked here. rmdir works on an empty folder alone, so a folder holding
// anything else stays.
ElencoStatiAnnulla::~ElencoStatiAnnulla() {
  if (cartella_.empty()) return;
  for (const std::string& n : creati_) ::unlink(Percorso(n).c_str());
  for (const auto& [n, r] : risultati_) ::unlink(Percorso(n).c_str());
  ::rmdir(cartella_.c_str());
}

std::string ElencoStatiAnnulla::List(long i) const {
  if (i < 0 || i >= ListCount()) return {};
  return elenco_[static_cast<std::size_t>(i)];
}

// Only the visible list is rebuilt; a name whose file has vanished stays among the created ones.
// lstat does not follow links, so a link put in a snapshot's place is not listed.
void ElencoStatiAnnulla::Refresh() {
  elenco_.clear();
  for (const std::string& n : creati_) {
    struct stat st {};
    if (::lstat(Percorso(n).c_str(), &st) == 0 && S_ISREG(st.st_mode)) elenco_.push_back(n);
  }
}

namespace {

// Writes the bytes to a new file; fails when the name exists. On failure nothing is left behind.
bool ScriviNuovo(const std::string& percorso, const std::string& byte, std::string& errore) {
  const int fd =
      ::open(percorso.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // Nothing is unlinked here: if the name was taken, the file there is an earlier one and must
  // survive.
  if (fd < 0) {
    errore = std::strerror(errno);
    return false;
  }
  if (!ScriviTutto(fd, byte)) {
    errore = std::strerror(errno);
    ::close(fd);
    ::unlink(percorso.c_str());
    return false;
  }
  // Some file systems report a failed write only at close, so the file counts as written only
  // after this succeeds.
  if (::close(fd) != 0) {
    errore = std::strerror(errno);
    ::unlink(percorso.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool ElencoStatiAnnulla::CreaFile(const std::string& nome, const std::string& byte,
                                  std::string& errore) {
  if (cartella_.empty()) {
    errore = "no private snapshot folder could be made";
    return false;
  }
  if (!ScriviNuovo(Percorso(nome), byte, errore)) return false;
  // Inserting at the sorted place keeps name order, which the two-digit names make history order:
  // "09.tmp" comes before "10.tmp".
  creati_.insert(std::upper_bound(creati_.begin(), creati_.end(), nome), nome);
  return true;
}

void ElencoStatiAnnulla::EliminaFile(const std::string& nome) {
  auto it = std::find(creati_.begin(), creati_.end(), nome);
  if (it == creati_.end()) return;
  // A file already gone counts as deleted. After any other error the name and its reference are
  // kept, so the results of a snapshot still on disk are not dropped.
  if (::unlink(Percorso(nome).c_str()) != 0 && errno != ENOENT) return;
  creati_.erase(it);
  if (auto r = riferimenti_.find(nome); r != riferimenti_.end()) {
    // Copied first, because erasing the entry destroys the string it holds.
    const std::string risultati = r->second.risultati;
    riferimenti_.erase(r);
    Lascia(risultati);
  }
}

std::string ElencoStatiAnnulla::TrovaRisultati(const ImprontaRisultati& impronta) const {
  for (const auto& [nome, r] : risultati_)
    if (r.impronta == impronta) return nome;
  return {};
}

bool ElencoStatiAnnulla::CreaRisultati(const ImprontaRisultati& impronta, const std::string& byte,
                                       std::string& nome, std::string& errore) {
  if (cartella_.empty()) {
    errore = "no private snapshot folder could be made";
    return false;
  }
  // The number rises even when the write fails, so a results name is never used twice in one
  // history.
  nome = "risultati" + std::to_string(prossimiRisultati_++) + ".res";
  if (!ScriviNuovo(Percorso(nome), byte, errore)) return false;
  // Starts with no references; until Riferisci or Trattieni raises the count,
  // EliminaRisultatiInutili would delete the file.
  risultati_[nome] = Risultati{impronta, 0};
  return true;
}

void ElencoStatiAnnulla::Trattieni(const std::string& risultati) {
  if (auto r = risultati_.find(risultati); r != risultati_.end()) ++r->second.riferimenti;
}

void ElencoStatiAnnulla::Rilascia(const std::string& risultati) { Lascia(risultati); }

void ElencoStatiAnnulla::EliminaRisultatiInutili() {
  for (auto r = risultati_.begin(); r != risultati_.end();) {
    if (r->second.riferimenti > 0) {
      ++r;
      continue;
    }
    ::unlink(Percorso(r->first).c_str());
    r = risultati_.erase(r);
  }
}

void ElencoStatiAnnulla::Lascia(const std::string& risultati) {
  auto r = risultati_.find(risultati);
  // The count is lowered only when the name is known; the file goes when it reaches zero.
  if (r == risultati_.end() || --r->second.riferimenti > 0) return;
  ::unlink(Percorso(risultati).c_str());
  risultati_.erase(r);
}

// Adds one reference to the results file and records where the empty list lies in the snapshot.
// Meant for a snapshot with no entry yet, since replacing one does not lower the count of the file
// it named.
bool ElencoStatiAnnulla::Riferisci(const std::string& nome, const std::string& risultati,
                                   std::size_t posizione, std::size_t lunghezza) {
  if (risultati_.find(risultati) == risultati_.end()) return false;
  Trattieni(risultati);
  riferimenti_[nome] = Riferimento{risultati, posizione, lunghezza};
  return true;
}

bool ElencoStatiAnnulla::LeggiFileStato(const std::string& nome, std::string& byte,
                                        std::string& errore) const {
  return LeggiTutto(Percorso(nome), byte, 0, errore);
}

std::string ElencoStatiAnnulla::RisultatiDi(const std::string& nome) const {
  const auto r = riferimenti_.find(nome);
  return r == riferimenti_.end() ? std::string() : r->second.risultati;
}

bool ElencoStatiAnnulla::LeggiStato(const std::string& nome, std::string& byte,
                                    std::string& errore) const {
  byte.clear();
  const auto r = riferimenti_.find(nome);
  if (r == riferimenti_.end()) return LeggiTutto(Percorso(nome), byte, 0, errore);
  std::string stato;
  if (!LeggiTutto(Percorso(nome), stato, 0, errore)) return false;
  const Riferimento& rif = r->second;
  // The cut must lie inside the snapshot as read; a shorter file no longer fits the recorded
  // positions.
  if (rif.posizione + rif.lunghezza > stato.size()) {
    errore = "the snapshot does not match its results";
    return false;
  }
  // The snapshot's head, then the results read straight into place, then its tail.
  byte.assign(stato, 0, rif.posizione);
  // Appends after the head without a second buffer. With the empty list at 100, 4 bytes long, in a
  // 1000-byte snapshot and 5000 bytes of results, the outcome is 100 + 5000 + 896 = 5996 bytes.
  if (!LeggiTutto(Percorso(rif.risultati), byte, rif.posizione, errore)) return false;
  byte.append(stato, rif.posizione + rif.lunghezza, std::string::npos);
  return true;
}

ElencoStatiAnnulla& statiAnnulla() {
  static ElencoStatiAnnulla elenco;
  return elenco;
}

void EliminaStatiAnnulla(ElencoStatiAnnulla& elenco, int16_t primo, int16_t ultimo) {
  const long totale = std::max<long>(0, long{ultimo} - long{primo} + 1);
  // Deleting a file does not touch the visible list, so the indexes keep their meaning until the
  // Refresh after the loop. With primo above ultimo nothing is deleted.
  for (long i = primo; i <= ultimo; ++i) {
    portaUtente().Progresso(i - primo, totale, {});
    const std::string nome = elenco.List(i);
    if (!nome.empty()) elenco.EliminaFile(nome);
  }
  elenco.Refresh();
}

void SalvaStatoAnnulla(ElencoStatiAnnulla& elenco, Progetto& p) {
  if (p.UndoAttivo == 0) return;
  elenco.Refresh();
  // Results that the new snapshot shares are held while the snapshots before it are dropped.
  const ImprontaRisultati impronta = CalcolaImprontaRisultati(p.StatoSuperfici.ElencoSuperfici);
  const std::string trattenuti = elenco.TrovaRisultati(impronta);
  // Without this hold, dropping the last older snapshot that names the file would delete it, and
  // the same list would have to be written again.
  if (!trattenuti.empty()) elenco.Trattieni(trattenuti);
  if (elenco.ListCount() > kMassimoStati)
    EliminaStatiAnnulla(elenco, 0, static_cast<int16_t>(elenco.ListCount() - 1));
  // The 1-based position of the current snapshot is also the 0-based index of the first newer one.
  // At position 3 of 5, indexes 3 and 4 go and the new snapshot becomes "04.tmp"; at 5 of 5 the
  // range is empty.
  if (elenco.PosizioneAnnulla > 0)
    EliminaStatiAnnulla(elenco, elenco.PosizioneAnnulla,
                        static_cast<int16_t>(elenco.ListCount() - 1));

  const std::string nome = NomeStato(elenco.ListCount() + 1);
  // The same preparation as a project save: drawing objects into their records, file header.
  const long n = p.CollezioneOggetti.Count();
  Redim(p.OggettiDisegno, n);
  for (long i = 1; i <= n; ++i) OggettoInRecord(p, i, *p.CollezioneOggetti.Item(i));
  p.DatiProgetto.IntestazioneFile = IntestazioneProgramma();
  std::string byte;
  std::string errore;
  std::size_t posizione = 0, lunghezza = 0;
  // Position and length tell where the empty list sits in the bytes, which LeggiStato later needs
  // to put the real one there.
  bool scritto = ByteProgettoSenzaElenco(p, byte, posizione, lunghezza, &errore);
  std::string risultati = scritto ? elenco.TrovaRisultati(impronta) : std::string();
  if (scritto && risultati.empty())
    scritto = elenco.CreaRisultati(impronta, ByteElencoSuperfici(p), risultati, errore);
  // The results file must exist before the snapshot is tied to it, so the snapshot is written
  // second and the reference made last.
  if (scritto) scritto = elenco.CreaFile(nome, byte, errore);
  if (scritto && !elenco.Riferisci(nome, risultati, posizione, lunghezza)) {
    // A snapshot without its results would give back an empty list: it is not kept.
    elenco.EliminaFile(nome);
    errore = "the results of the snapshot are missing";
    scritto = false;
  }
  if (!scritto) MostraErroreStato(elenco.Percorso(nome), errore);
  // Released only now that the new snapshot has its own reference; earlier, the count could reach
  // zero and delete the file just reused.
  if (!trattenuti.empty()) elenco.Rilascia(trattenuti);
  // A results file written for a snapshot that failed goes now.
  elenco.EliminaRisultatiInutili();

  elenco.Refresh();
  // Both marks point at the newest snapshot, one as an index and one as a position: with 4 files
  // they are 3 and 4.
  elenco.MarcaLista = elenco.ListCount() - 1;
  elenco.PosizioneAnnulla = static_cast<int16_t>(elenco.ListCount());
}

void SalvaStatoAnnulla() { SalvaStatoAnnulla(statiAnnulla(), progetto()); }

bool AnnullaRipristina(ElencoStatiAnnulla& elenco, Progetto& p, const std::string& direzione) {
  elenco.Refresh();
  long k = 0;
  if (direzione == "U") {
    // The 0-based index of the current snapshot equals the 1-based position of the one before. At
    // the third, the index is 2, so the second is read and the index becomes 1. At the oldest it
    // is 0, and the first is read again.
    k = elenco.MarcaLista;
    if (k <= 0) k = 1;
    elenco.PosizioneAnnulla = static_cast<int16_t>(k);
    elenco.MarcaLista = k - 1;
  } else if (direzione == "R") {
    // Steps back one so that the increment below lands on the last snapshot, which is then read
    // again: 3 of 3 becomes 2, then 3. With an empty list it ends at 0 and the range check returns
    // false.
    if (elenco.PosizioneAnnulla >= elenco.ListCount())
      elenco.PosizioneAnnulla = static_cast<int16_t>(elenco.ListCount() - 1);
    ++elenco.PosizioneAnnulla;
    k = elenco.PosizioneAnnulla;
    elenco.MarcaLista = k - 1;
  }
  if (k <= 0 || k > elenco.ListCount()) return false;

  const std::string nome = elenco.List(k - 1);
  const std::string percorso = elenco.Percorso(nome);
  std::string byte, errore;
  bool letto = false;
  const std::string risultati = elenco.RisultatiDi(nome);
  auto& superfici = p.StatoSuperfici.ElencoSuperfici;
  if (!risultati.empty() &&
      elenco.TrovaRisultati(CalcolaImprontaRisultati(superfici)) == risultati) {
    // The results in hand are those of the snapshot: they stay, and only the rest is read. The
    // model is the one the whole bytes give, without reading and copying the list again.
    if (elenco.LeggiFileStato(nome, byte, errore)) {
      // The list is moved aside rather than copied, and handed to the loader by pointer. If
      // loading fails it is moved back into the project.
      std::vector<RecordSuperficie> tenute = std::move(superfici);
      superfici.assign(1, RecordSuperficie{});
      letto = CaricaByteProgetto(p, byte, percorso, &tenute);
      if (!letto) superfici = std::move(tenute);
    } else {
      MostraErroreCaricamento(percorso, errore);
    }
  } else if (elenco.LeggiStato(nome, byte, errore)) {
    letto = CaricaByteProgetto(p, byte, percorso);
  } else {
    MostraErroreCaricamento(percorso, errore);
  }
  elenco.Refresh();
  if (elenco.DopoRipristino) elenco.DopoRipristino(p);
  return letto;
}

bool AnnullaRipristina(const std::string& direzione) {
  return AnnullaRipristina(statiAnnulla(), progetto(), direzione);
}

}  // namespace vardo
