#include "model/file_atomico.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace vardo {
namespace {

std::string DescrizioneErrore(int codice) { return std::strerror(codice); }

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

bool ScriviFileAtomico(const std::string& percorso, const std::string& byte, std::string& errore) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path destinazione(percorso);
  // Replace what a link points to, not the link.
  if (fs::is_symlink(destinazione, ec)) {
    const fs::path reale = fs::canonical(destinazione, ec);
    if (!ec) destinazione = reale;
  }
  // A short name of its own, so that a long project name still leaves room for it.
  const fs::path cartella = destinazione.has_parent_path() ? destinazione.parent_path() : fs::path(".");
  std::string modello = (cartella / ".vardo-salva-XXXXXX").string();
  std::vector<char> nome(modello.begin(), modello.end());
  nome.push_back('\0');
  const int fd = ::mkstemp(nome.data());
  if (fd < 0) {
    errore = DescrizioneErrore(errno);
    return false;
  }
  auto fallito = [&](int codice) {
    errore = DescrizioneErrore(codice);
    ::unlink(nome.data());
    return false;
  };

  // The new file takes the old one's permissions, or the usual ones of a new file.
  struct stat st {};
  mode_t modo = 0;
  if (::stat(destinazione.c_str(), &st) == 0) {
    modo = st.st_mode & 07777;
  } else {
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    modo = 0666 & ~maschera;
  }
  if (::fchmod(fd, modo) != 0 || !ScriviTutto(fd, byte.data(), byte.size()) || ::fsync(fd) != 0) {
    const int codice = errno;
    ::close(fd);
    return fallito(codice);
  }
  if (::close(fd) != 0) return fallito(errno);
  if (::rename(nome.data(), destinazione.c_str()) != 0) return fallito(errno);

  // Make the rename itself durable; a failure here no longer affects the file's content.
  const int dir = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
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

bool ScriviFileInCartella(const std::string& percorso, const std::string& byte, std::string& errore) {
  const std::size_t barra = percorso.rfind('/');
  const std::string cartella =
      barra == std::string::npos ? std::string(".") : percorso.substr(0, std::max<std::size_t>(barra, 1));
  return CreaCartelle(cartella, errore) && ScriviFileAtomico(percorso, byte, errore);
}

}  // namespace vardo
