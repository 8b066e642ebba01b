/*
 * Loads pictures by path and keeps them in one static list for the life of the process. A lookup
 * goes from path to upper-cased name to a 1-based index, and from the index to the picture, with 0
 * meaning no entry. Entries are added at the end and not removed, which keeps both indices and
 * pointers valid.
 */
#include "render/immagini.h"

#include <deque>
#include <optional>

#include <QImage>
#include <QString>

#include "model/linee_sezione.h"
#include "platform/immagine_file.h"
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

// The bytes are read as UTF-8, so accented letters are folded too. Paths that differ only in case
// share one entry, the one loaded first.
std::string Maiuscolo(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUpper().toStdString();
}

// Both a null image and an empty converted picture count as no picture.
std::optional<Immagine> Leggi(int fd) {
  const QImage figura = LeggiImmagineDescrittore(fd);
  if (figura.isNull()) return std::nullopt;
  Immagine risultato = DaQImage(figura);
  if (risultato.Vuota()) return std::nullopt;
  return risultato;
}

}  // namespace

int32_t CercaCaricaImmagine(const std::string& percorso) {
  auto& cache = CacheImmagini();
  const std::string nome = Maiuscolo(percorso);
  // A known name returns before the file is opened, even if its entry holds no picture.
  for (std::size_t i = 0; i < cache.size(); ++i) {
    if (cache[i].NomeFile == nome) return static_cast<int32_t>(i + 1);
  }
  const int fd = ApriFileRegolare(percorso);
  // Nothing is recorded here, so a file that appears later can still be loaded.
  if (fd < 0) return 0;
  // The entry is added even when decoding fails, which spares a new attempt at every redraw.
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

// A failed lookup gives index 0, which ImmagineCache turns into nullptr.
const Immagine* ImmagineDaFile(const std::string& percorso) {
  return ImmagineCache(CercaCaricaImmagine(percorso));
}

void InstallaCercaImmagineCache() { InstallaCercaImmagine(CercaCaricaImmagine); }

}  // namespace vardo
