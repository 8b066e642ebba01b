#pragma once
// Writing a whole file so that the target is either its old self or the new content, never a
// half-written file: the bytes go to a new file beside the target, which is flushed to disk and
// then renamed over it. Every kind of output goes through here, so they share one rule: a
// read-only target is refused, a symbolic link is followed and what it points to is replaced,
// and the old file's mode is kept.
#include <cstddef>
#include <string>

namespace vardo {

// Name of the temporaries beside a target: a dot, this prefix and six random characters.
inline constexpr const char* kPrefissoTemporaneo = ".vardo-salva-";

// A file written by pieces. Apri makes the temporary beside the (link-resolved) target; Scrivi
// appends; Concludi flushes, syncs and renames it over the target. Anything that fails leaves
// the target untouched and removes the temporary; so does destroying an unfinished one.
class FileAtomico {
 public:
  FileAtomico() = default;
  ~FileAtomico();
  FileAtomico(const FileAtomico&) = delete;
  FileAtomico& operator=(const FileAtomico&) = delete;

  bool Apri(const std::string& percorso, std::string& errore);
  // False once any write failed; the first failure is kept for Concludi.
  bool Scrivi(const char* p, std::size_t n);
  bool Scrivi(const std::string& byte) { return Scrivi(byte.data(), byte.size()); }
  bool Concludi(std::string& errore);
  void Scarta();

  bool Aperto() const { return fd_ >= 0; }
  // The description of the first failed write, empty while none failed.
  std::string Errore() const;
  // The temporary's path, for a library that writes the file by name (it must write in place,
  // not replace the file).
  const std::string& Temporaneo() const { return temporaneo_; }

 private:
  int fd_ = -1;
  int errore_ = 0;
  std::string temporaneo_;
  std::string destinazione_;
  unsigned modo_ = 0;
  long proprietario_ = -1;
  long gruppo_ = -1;
};

// Writes `byte` to `percorso` through FileAtomico. On failure the target is untouched, no
// temporary file is left, and `errore` describes why.
bool ScriviFileAtomico(const std::string& percorso, const std::string& byte, std::string& errore);

// Removes the temporaries of ours that a killed save left in `cartella`: files named as ours,
// owned by this user, that no running save holds and that were not touched for a while.
void RimuoviTemporaneiAbbandonati(const std::string& cartella);

// Makes every missing folder of `percorso`, owner-only; existing ones keep their rights.
bool CreaCartelle(const std::string& percorso, std::string& errore);

// `ScriviFileAtomico` after making the file's missing folders (a first start may have none).
bool ScriviFileInCartella(const std::string& percorso, const std::string& byte,
                          std::string& errore);

// Writes all `n` bytes at `p` to the open descriptor `fd`, going on after interrupted writes;
// false (with errno set) when the system refuses.
bool ScriviTutto(int fd, const char* p, std::size_t n);

}  // namespace vardo
