#pragma once
// A full disk for the save tests: a tiny tmpfs mounted on a new folder, with the old files put
// there first and the rest of the space then taken by a filler. Mounting needs the right to
// mount (the tests run as root); without it Motivo() says why and the caller skips.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vardo::test {

class DiscoPieno {
 public:
  DiscoPieno() {
    std::string modello = (std::filesystem::temp_directory_path() / "vardo-pieno-XXXXXX").string();
    if (!::mkdtemp(modello.data())) {
      motivo_ = std::string("no temporary folder: ") + std::strerror(errno);
      return;
    }
    cartella_ = modello;
    if (::mount("tmpfs", cartella_.c_str(), "tmpfs", 0, "size=256k,mode=0777") != 0) {
      motivo_ = std::string("a tmpfs cannot be mounted here (") + std::strerror(errno) + ")";
      return;
    }
    montato_ = true;
  }
  ~DiscoPieno() {
    if (montato_) ::umount2(cartella_.c_str(), MNT_DETACH);
    std::error_code ec;
    if (!cartella_.empty()) std::filesystem::remove_all(cartella_, ec);
  }
  DiscoPieno(const DiscoPieno&) = delete;
  DiscoPieno& operator=(const DiscoPieno&) = delete;

  bool Pronto() const { return montato_; }
  const std::string& Motivo() const { return motivo_; }
  std::string Percorso(const std::string& nome) const { return cartella_ + "/" + nome; }

  // An old file, put there before the disk is filled.
  void Scrivi(const std::string& nome, const std::string& byte) const {
    std::ofstream(Percorso(nome), std::ios::binary) << byte;
  }
  std::string Leggi(const std::string& nome) const {
    std::ifstream f(Percorso(nome), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // Takes every free block.
  void Riempi() const {
    std::FILE* f = std::fopen(Percorso(".riempitivo").c_str(), "wb");
    if (!f) return;
    static const char blocco[4096] = {};
    while (std::fwrite(blocco, 1, sizeof blocco, f) == sizeof blocco) {
    }
    std::fclose(f);
    // The last partial page too.
    f = std::fopen(Percorso(".riempitivo2").c_str(), "wb");
    if (f) {
      while (std::fwrite(blocco, 1, 1, f) == 1 && std::fflush(f) == 0) {
      }
      std::fclose(f);
    }
  }
  // Files named as our temporaries left in the folder.
  int Temporanei() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(cartella_))
      if (e.path().filename().string().rfind(".vardo-", 0) == 0) ++n;
    return n;
  }

 private:
  std::string cartella_;
  std::string motivo_;
  bool montato_ = false;
};

}  // namespace vardo::test
