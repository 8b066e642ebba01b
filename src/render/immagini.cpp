#include "render/immagini.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "model/linee_sezione.h"
#include "platform/superficie_qimage.h"

namespace vardo {
namespace {

struct RecordImmagineCache {
  std::string NomeFile;            // upper case
  std::optional<Immagine> Figura;  // none when the file could not be read as a picture
};

// A deque keeps every entry where it is, so the pictures handed out stay valid.
std::deque<RecordImmagineCache>& CacheImmagini() {
  static std::deque<RecordImmagineCache> cache;
  return cache;
}

std::string Maiuscolo(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUpper().toStdString();
}

// Opens the path for reading only when it is a regular file now. O_NONBLOCK keeps the open of
// a FIFO from waiting for a writer; the type is checked on the open descriptor, so a name
// swapped after a check cannot slip a FIFO or a device in. -1 when it is no regular file.
int ApriFileRegolare(const std::string& percorso) {
  if (percorso.empty()) return -1;
  const int fd = ::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<Immagine> Leggi(int fd) {
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return std::nullopt;
  }
  QImageReader lettore(&file);
  lettore.setAllocationLimit(kLimiteAllocazioneImmagineMB);
  QImage figura;
  if (!lettore.read(&figura) || figura.isNull()) return std::nullopt;
  Immagine risultato = DaQImage(figura);
  if (risultato.Vuota()) return std::nullopt;
  return risultato;
}

}  // namespace

int32_t CercaCaricaImmagine(const std::string& percorso) {
  auto& cache = CacheImmagini();
  const std::string nome = Maiuscolo(percorso);
  for (std::size_t i = 0; i < cache.size(); ++i) {
    if (cache[i].NomeFile == nome) return static_cast<int32_t>(i + 1);
  }
  const int fd = ApriFileRegolare(percorso);
  if (fd < 0) return 0;
  cache.push_back({nome, Leggi(fd)});
  return static_cast<int32_t>(cache.size());
}

int32_t NumeroImmaginiCache() { return static_cast<int32_t>(CacheImmagini().size()); }

std::string NomeImmagineCache(int32_t indice) {
  const auto& cache = CacheImmagini();
  if (indice < 1 || indice > static_cast<int32_t>(cache.size())) return {};
  return cache[static_cast<std::size_t>(indice - 1)].NomeFile;
}

const Immagine* ImmagineCache(int32_t indice) {
  const auto& cache = CacheImmagini();
  if (indice < 1 || indice > static_cast<int32_t>(cache.size())) return nullptr;
  const auto& voce = cache[static_cast<std::size_t>(indice - 1)];
  return voce.Figura ? &*voce.Figura : nullptr;
}

const Immagine* ImmagineDaFile(const std::string& percorso) {
  return ImmagineCache(CercaCaricaImmagine(percorso));
}

void InstallaCercaImmagineCache() { InstallaCercaImmagine(CercaCaricaImmagine); }

}  // namespace vardo
