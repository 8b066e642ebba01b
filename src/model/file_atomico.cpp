#include "model/file_atomico.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "model/lingua.h"

namespace vardo {
namespace {

// A temporary left this long without a write and held by no save is taken as abandoned.
constexpr std::time_t kSecondiAbbandono = 10;

std::string DescrizioneErrore(int codice) { return std::strerror(codice); }

std::string TestoSolaLettura() {
  return TestoLingua(103000, "the file is read-only: it was not replaced");
}

bool NomeTemporaneo(const char* nome) {
  const std::size_t n = std::strlen(kPrefissoTemporaneo);
  return std::strncmp(nome, kPrefissoTemporaneo, n) == 0 && std::strlen(nome) == n + 6;
}

// The target with every symbolic link resolved, so that the file that is replaced is the one
// the link points to, in its own folder; a dangling link names the file it would point to.
std::filesystem::path Risolto(const std::string& percorso) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(percorso);
  if (!fs::is_symlink(p, ec)) return p;
  fs::path reale = fs::weakly_canonical(p, ec);
  return ec ? p : reale;
}

}  // namespace

bool ScriviTutto(int fd, const char* p, std::size_t resto) {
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

void RimuoviTemporaneiAbbandonati(const std::string& cartella) {
  const int dir =
      ::open(cartella.empty() ? "." : cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  DIR* d = ::fdopendir(dir);
  if (!d) {
    ::close(dir);
    return;
  }
  const std::time_t adesso = std::time(nullptr);
  while (const dirent* e = ::readdir(d)) {
    if (!NomeTemporaneo(e->d_name)) continue;
    const int fd = ::openat(dir, e->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    // A running save holds a lock on its temporary for as long as it writes.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        adesso - st.st_mtime >= kSecondiAbbandono && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dir, e->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(d);
}

FileAtomico::~FileAtomico() { Scarta(); }

std::string FileAtomico::Errore() const {
  return errore_ ? DescrizioneErrore(errore_) : std::string();
}

bool FileAtomico::Apri(const std::string& percorso, std::string& errore) {
  namespace fs = std::filesystem;
  Scarta();
  errore_ = 0;
  if (percorso.empty()) {
    errore = DescrizioneErrore(ENOENT);
    return false;
  }
  const fs::path destinazione = Risolto(percorso);
  const fs::path cartella =
      destinazione.has_parent_path() ? destinazione.parent_path() : fs::path(".");

  // The new file takes the old one's permissions and owner, or the usual ones of a new file.
  struct stat st {};
  if (::stat(destinazione.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      errore = DescrizioneErrore(EISDIR);
      return false;
    }
    // As a careful editor does: a file without write permission is not replaced, even by a
    // user (root) whom the system would let write it.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::access(destinazione.c_str(), W_OK) != 0) {
      errore = TestoSolaLettura();
      return false;
    }
    modo_ = st.st_mode & 07777;
    proprietario_ = st.st_uid;
    gruppo_ = st.st_gid;
  } else {
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    modo_ = 0666 & ~maschera;
    proprietario_ = gruppo_ = -1;
  }

  RimuoviTemporaneiAbbandonati(cartella.string());
  // A short name of its own, so that a long target name still leaves room for it.
  std::string modello = (cartella / (std::string(kPrefissoTemporaneo) + "XXXXXX")).string();
  const int fd = ::mkostemp(modello.data(), O_CLOEXEC);
  if (fd < 0) {
    errore = DescrizioneErrore(errno);
    return false;
  }
  ::flock(fd, LOCK_EX | LOCK_NB);
  fd_ = fd;
  temporaneo_ = modello;
  destinazione_ = destinazione.string();
  return true;
}

bool FileAtomico::Scrivi(const char* p, std::size_t n) {
  if (fd_ < 0) {
    if (errore_ == 0) errore_ = EBADF;
    return false;
  }
  if (errore_ != 0) return false;
  if (!ScriviTutto(fd_, p, n)) {
    errore_ = errno ? errno : EIO;
    return false;
  }
  return true;
}

bool FileAtomico::Concludi(std::string& errore) {
  if (fd_ < 0) {
    errore = DescrizioneErrore(errore_ ? errore_ : EBADF);
    return false;
  }
  int codice = errore_;
  if (codice == 0 && proprietario_ >= 0) {
    // Only a privileged user can give the file back its owner; anyone else keeps their own.
    if (::fchown(fd_, static_cast<uid_t>(proprietario_), static_cast<gid_t>(gruppo_)) != 0)
      errno = 0;
  }
  if (codice == 0 && ::fchmod(fd_, static_cast<mode_t>(modo_)) != 0) codice = errno;
  // The data must be on the disk before the name points at it: a full disk shows here at the
  // latest.
  if (codice == 0 && ::fsync(fd_) != 0) codice = errno;
  if (::close(fd_) != 0 && codice == 0) codice = errno;
  fd_ = -1;
  if (codice == 0 && ::rename(temporaneo_.c_str(), destinazione_.c_str()) != 0) codice = errno;
  if (codice != 0) {
    ::unlink(temporaneo_.c_str());
    temporaneo_.clear();
    errore = DescrizioneErrore(codice);
    return false;
  }
  temporaneo_.clear();
  // Make the rename itself durable; a failure here no longer affects the file's content.
  const std::filesystem::path cartella = std::filesystem::path(destinazione_).parent_path();
  const int dir =
      ::open(cartella.empty() ? "." : cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void FileAtomico::Scarta() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporaneo_.empty()) {
    ::unlink(temporaneo_.c_str());
    temporaneo_.clear();
  }
}

bool ScriviFileAtomico(const std::string& percorso, const std::string& byte, std::string& errore) {
  FileAtomico f;
  if (!f.Apri(percorso, errore)) return false;
  f.Scrivi(byte);
  return f.Concludi(errore);
}

bool CreaCartelle(const std::string& percorso, std::string& errore) {
  for (std::size_t i = 1; i <= percorso.size(); ++i) {
    if (i != percorso.size() && percorso[i] != '/') continue;
    if (::mkdir(percorso.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) {
      errore = std::strerror(errno);
      return false;
    }
  }
  return true;
}

bool ScriviFileInCartella(const std::string& percorso, const std::string& byte,
                          std::string& errore) {
  const std::size_t barra = percorso.rfind('/');
  const std::string cartella = barra == std::string::npos
                                   ? std::string(".")
                                   : percorso.substr(0, std::max<std::size_t>(barra, 1));
  return CreaCartelle(cartella, errore) && ScriviFileAtomico(percorso, byte, errore);
}

}  // namespace vardo
