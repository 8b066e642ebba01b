#pragma once
// Writing a whole file so that the target is either its old self or the new content, never a
// half-written file: the bytes go to a new file beside the target, which is flushed to disk and
// then renamed over it.
#include <cstddef>
#include <string>

namespace vardo {

// Writes `byte` to `percorso`. The new file keeps the old one's permissions (or the usual ones of
// a new file); a target that is a symbolic link has what it points to replaced, not the link.
// On failure the target is untouched, no temporary file is left, and `errore` describes why.
bool ScriviFileAtomico(const std::string& percorso, const std::string& byte, std::string& errore);

// Makes every missing folder of `percorso`, owner-only; existing ones keep their rights.
bool CreaCartelle(const std::string& percorso, std::string& errore);

// `ScriviFileAtomico` after making the file's missing folders (a first start may have none).
bool ScriviFileInCartella(const std::string& percorso, const std::string& byte, std::string& errore);

// Writes all `n` bytes at `p` to the open descriptor `fd`, going on after interrupted writes;
// false (with errno set) when the system refuses.
bool ScriviTutto(int fd, const char* p, std::size_t n);

}  // namespace vardo
