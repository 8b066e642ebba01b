/*
 * Turns a path into a decoded picture in two steps, passing ownership of the descriptor from the
 * first to the second.
 */
#include "platform/immagine_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>

namespace vardo {

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer.
int ApriFileRegolare(const std::string& percorso) {
  if (percorso.empty()) return -1;
  // O_CLOEXEC keeps the descriptor out of programs started later; O_NOCTTY stops a terminal from
  // becoming the controlling one.
  const int fd = ::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

QImage LeggiImmagineDescrittore(int fd) {
  if (fd < 0) return {};
  QFile file;
  // From here the QFile closes the descriptor; after a failed open it is closed by hand.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  QImageReader lettore(&file);
  lettore.setAllocationLimit(kLimiteAllocazioneImmagineMB);
  QImage figura;
  if (!lettore.read(&figura)) return {};
  return figura;
}

QImage CaricaImmagineFile(const std::string& percorso) {
  return LeggiImmagineDescrittore(ApriFileRegolare(percorso));
}

}  // namespace vardo
