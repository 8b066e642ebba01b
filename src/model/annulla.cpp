#include "model/annulla.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// More snapshots than this and the next one starts the history over.
constexpr long kMassimoStati = 20;

std::string CartellaCasa() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return {};
}

// Makes every missing folder of the path, owner-only; existing ones keep their rights.
bool CreaCartelle(const std::string& percorso, int& codice) {
  for (std::size_t i = 1; i <= percorso.size(); ++i) {
    if (i != percorso.size() && percorso[i] != '/') continue;
    const std::string parte = percorso.substr(0, i);
    if (::mkdir(parte.c_str(), 0700) != 0 && errno != EEXIST) {
      codice = errno;
      return false;
    }
  }
  struct stat st {};
  if (::stat(percorso.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    codice = ENOTDIR;
    return false;
  }
  return true;
}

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
  MostraMessaggio(TestoLingua(90010, "Impossibile salvare il progetto in") + " " + percorso + ": " + errore + ".",
                  {}, TipoMessaggio::Informazione);
}

}  // namespace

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
  std::vector<char> nome(modello.begin(), modello.end());
  nome.push_back('\0');
  if (::mkdtemp(nome.data()) == nullptr) return;
  cartella_ = nome.data();
}

ElencoStatiAnnulla::~ElencoStatiAnnulla() {
  if (cartella_.empty()) return;
  for (const std::string& n : creati_) ::unlink(Percorso(n).c_str());
  ::rmdir(cartella_.c_str());
}

std::string ElencoStatiAnnulla::List(long i) const {
  if (i < 0 || i >= ListCount()) return {};
  return elenco_[static_cast<std::size_t>(i)];
}

void ElencoStatiAnnulla::Refresh() {
  elenco_.clear();
  for (const std::string& n : creati_) {
    struct stat st {};
    if (::lstat(Percorso(n).c_str(), &st) == 0 && S_ISREG(st.st_mode)) elenco_.push_back(n);
  }
}

bool ElencoStatiAnnulla::CreaFile(const std::string& nome, const std::string& byte, std::string& errore) {
  if (cartella_.empty()) {
    errore = "no private snapshot folder could be made";
    return false;
  }
  const std::string percorso = Percorso(nome);
  const int fd = ::open(percorso.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
  if (::close(fd) != 0) {
    errore = std::strerror(errno);
    ::unlink(percorso.c_str());
    return false;
  }
  creati_.insert(std::upper_bound(creati_.begin(), creati_.end(), nome), nome);
  return true;
}

void ElencoStatiAnnulla::EliminaFile(const std::string& nome) {
  auto it = std::find(creati_.begin(), creati_.end(), nome);
  if (it == creati_.end()) return;
  if (::unlink(Percorso(nome).c_str()) == 0 || errno == ENOENT) creati_.erase(it);
}

ElencoStatiAnnulla& statiAnnulla() {
  static ElencoStatiAnnulla elenco;
  return elenco;
}

void EliminaStatiAnnulla(ElencoStatiAnnulla& elenco, int16_t primo, int16_t ultimo) {
  const long totale = std::max<long>(0, long{ultimo} - long{primo} + 1);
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
  if (elenco.ListCount() > kMassimoStati)
    EliminaStatiAnnulla(elenco, 0, static_cast<int16_t>(elenco.ListCount() - 1));
  if (elenco.PosizioneAnnulla > 0)
    EliminaStatiAnnulla(elenco, elenco.PosizioneAnnulla, static_cast<int16_t>(elenco.ListCount() - 1));

  const std::string nome = NomeStato(elenco.ListCount() + 1);
  // The same preparation as a project save: drawing objects into their records, file header.
  const long n = p.CollezioneOggetti.Count();
  Redim(p.OggettiDisegno, n);
  for (long i = 1; i <= n; ++i) OggettoInRecord(p, i, *p.CollezioneOggetti.Item(i));
  p.DatiProgetto.IntestazioneFile = IntestazioneProgramma();
  std::string byte;
  std::string errore;
  if (!ByteProgetto(p, byte, &errore) || !elenco.CreaFile(nome, byte, errore))
    MostraErroreStato(elenco.Percorso(nome), errore);

  elenco.Refresh();
  elenco.MarcaLista = elenco.ListCount() - 1;
  elenco.PosizioneAnnulla = static_cast<int16_t>(elenco.ListCount());
}

void SalvaStatoAnnulla() { SalvaStatoAnnulla(statiAnnulla(), progetto()); }

bool AnnullaRipristina(ElencoStatiAnnulla& elenco, Progetto& p, const std::string& direzione) {
  elenco.Refresh();
  long k = 0;
  if (direzione == "U") {
    k = elenco.MarcaLista;
    if (k <= 0) k = 1;
    elenco.PosizioneAnnulla = static_cast<int16_t>(k);
    elenco.MarcaLista = k - 1;
  } else if (direzione == "R") {
    if (elenco.PosizioneAnnulla >= elenco.ListCount())
      elenco.PosizioneAnnulla = static_cast<int16_t>(elenco.ListCount() - 1);
    ++elenco.PosizioneAnnulla;
    k = elenco.PosizioneAnnulla;
    elenco.MarcaLista = k - 1;
  }
  if (k <= 0 || k > elenco.ListCount()) return false;

  const bool letto = CaricaProgetto(p, elenco.Percorso(elenco.List(k - 1)));
  elenco.Refresh();
  if (elenco.DopoRipristino) elenco.DopoRipristino(p);
  return letto;
}

bool AnnullaRipristina(const std::string& direzione) {
  return AnnullaRipristina(statiAnnulla(), progetto(), direzione);
}

}  // namespace vardo
