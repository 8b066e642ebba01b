#include "model/file_atomico.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "../support/disco_pieno.h"
#include "model/file_progetto.h"
#include "model/porta_utente.h"
#include "model/progetto.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

class Cartella {
 public:
  Cartella() {
    std::string modello = (fs::temp_directory_path() / "vardo-atomico-XXXXXX").string();
    percorso_ = ::mkdtemp(modello.data());
  }
  ~Cartella() {
    std::error_code ec;
    fs::remove_all(percorso_, ec);
  }
  std::string operator/(const std::string& nome) const { return (percorso_ / nome).string(); }
  const fs::path& Percorso() const { return percorso_; }

 private:
  fs::path percorso_;
};

std::string Leggi(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Scrivi(const std::string& percorso, const std::string& byte) {
  std::ofstream(percorso, std::ios::binary) << byte;
}

unsigned Modo(const std::string& percorso) {
  struct stat st {};
  ::stat(percorso.c_str(), &st);
  return st.st_mode & 07777;
}

// On a full disk a small write fails only when its bytes are flushed: the save must say so and
// leave the old file as it was, with no temporary behind.
TEST(FileAtomico, AFullDiskRefusesTheSaveAndKeepsTheOldFile) {
  test::DiscoPieno disco;
  if (!disco.Pronto()) GTEST_SKIP() << disco.Motivo();
  disco.Scrivi("vecchio.txt", "old contents");
  disco.Scrivi("vecchio.sta", "old project");
  disco.Riempi();

  std::string errore;
  EXPECT_FALSE(ScriviFileAtomico(disco.Percorso("vecchio.txt"), "a few new bytes", errore));
  EXPECT_FALSE(errore.empty());
  EXPECT_EQ(disco.Leggi("vecchio.txt"), "old contents");

  FileAtomico f;
  ASSERT_TRUE(f.Apri(disco.Percorso("vecchio.txt"), errore));
  EXPECT_FALSE(f.Scrivi(std::string(100000, 'x')));
  EXPECT_FALSE(f.Concludi(errore));
  EXPECT_EQ(disco.Leggi("vecchio.txt"), "old contents");

  Progetto p;
  AzzeraProgetto(p);
  RisponditoreTest porta;
  EXPECT_FALSE(SalvaProgetto(p, disco.Percorso("vecchio.sta")));
  ASSERT_EQ(porta.messaggi.size(), 1u);
  EXPECT_NE(porta.messaggi[0].find("vecchio.sta"), std::string::npos);
  EXPECT_EQ(disco.Leggi("vecchio.sta"), "old project");
  EXPECT_EQ(disco.Temporanei(), 0);
}

// One rule for every kind of output: what an editor that cares for the user's files does.
TEST(FileAtomico, ReadOnlyTargetsAreRefusedLinksAreFollowedAndTheModeIsKept) {
  Cartella c;
  std::string errore;

  // Read-only, even for a user whom the system would let write it.
  Scrivi(c / "sola.txt", "old");
  fs::permissions(c / "sola.txt", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(ScriviFileAtomico(c / "sola.txt", "new", errore));
  EXPECT_NE(errore.find("read-only"), std::string::npos) << errore;
  EXPECT_EQ(Leggi(c / "sola.txt"), "old");
  EXPECT_EQ(Modo(c / "sola.txt"), 0440u);

  // A link: the link stays, what it points to gets the new bytes and keeps its mode.
  fs::create_directory(c / "altrove");
  Scrivi(c / "altrove/vero.txt", "old");
  ::chmod((c / "altrove/vero.txt").c_str(), 0640);
  fs::create_symlink("altrove/vero.txt", c / "collegamento.txt");
  ASSERT_TRUE(ScriviFileAtomico(c / "collegamento.txt", "new", errore)) << errore;
  EXPECT_TRUE(fs::is_symlink(c / "collegamento.txt"));
  EXPECT_EQ(Leggi(c / "altrove/vero.txt"), "new");
  EXPECT_EQ(Modo(c / "altrove/vero.txt"), 0640u);

  // A link to a read-only file is refused like the file.
  fs::create_symlink("sola.txt", c / "a_sola.txt");
  EXPECT_FALSE(ScriviFileAtomico(c / "a_sola.txt", "new", errore));
  EXPECT_EQ(Leggi(c / "sola.txt"), "old");

  // A mode with the set-group bit and no rights for others survives the replacement.
  Scrivi(c / "modo.txt", "old");
  ::chmod((c / "modo.txt").c_str(), 02660);
  ASSERT_TRUE(ScriviFileAtomico(c / "modo.txt", "new", errore)) << errore;
  EXPECT_EQ(Modo(c / "modo.txt"), 02660u);
}

// A killed save leaves its temporary; the next save into that folder removes it, but never one
// that a running save still holds, nor a file that is not ours.
TEST(FileAtomico, AbandonedTemporariesGoAtTheNextSave) {
  Cartella c;
  const std::string vecchio = c / ".vardo-salva-AbC123";
  const std::string recente = c / ".vardo-salva-Xyz789";
  const std::string tenuto = c / ".vardo-salva-Tenut0";
  const std::string altro = c / ".vardo-salva-lungo-non-nostro";
  for (const std::string& f : {vecchio, recente, tenuto, altro}) Scrivi(f, "partial");
  const utimbuf ieri{::time(nullptr) - 86400, ::time(nullptr) - 86400};
  for (const std::string& f : {vecchio, tenuto, altro}) ::utime(f.c_str(), &ieri);
  const int fd = ::open(tenuto.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  std::string errore;
  ASSERT_TRUE(ScriviFileAtomico(c / "progetto.sta", "new", errore)) << errore;
  EXPECT_FALSE(fs::exists(vecchio));
  EXPECT_TRUE(fs::exists(recente));
  EXPECT_TRUE(fs::exists(tenuto));
  EXPECT_TRUE(fs::exists(altro));
  ::close(fd);

  // A save abandoned on a handled error leaves nothing; the save it began also took the
  // temporary that is no longer held.
  {
    FileAtomico f;
    ASSERT_TRUE(f.Apri(c / "scartato.txt", errore));
    f.Scrivi("half");
  }
  EXPECT_FALSE(fs::exists(c / "scartato.txt"));
  int temporanei = 0;
  for (const auto& e : fs::directory_iterator(c.Percorso()))
    if (e.path().filename().string().rfind(".vardo-salva-", 0) == 0) ++temporanei;
  EXPECT_FALSE(fs::exists(tenuto));
  EXPECT_EQ(temporanei, 2);  // the recent one and the one that is not ours
}

}  // namespace
}  // namespace vardo
