#pragma once
// Steps that failed while the program went on. A routine whose steps each go on after a
// failure (a redraw layer, a pane filler, a setting that cannot be written) records here which
// step failed and why, instead of dropping the exception; tests read the list, and the
// application writes each new failure to a log file in the user's settings folder.
#include <functional>
#include <source_location>
#include <string>
#include <vector>

namespace vardo {

// Where a wrapper was called from. std::source_location where the library has it; clang 14 over
// libstdc++ (the clang-tidy of scripts/tidy.sh) has none, and gets the same members from the
// builtins GCC and clang share.
#if defined(__cpp_lib_source_location)
using LuogoSorgente = std::source_location;
#else
class LuogoSorgente {
 public:
  static constexpr LuogoSorgente current(const char* file = __builtin_FILE(),
                                         unsigned riga = __builtin_LINE(),
                                         const char* funzione = __builtin_FUNCTION()) noexcept {
    LuogoSorgente l;
    l.file_ = file;
    l.riga_ = riga;
    l.funzione_ = funzione;
    return l;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return riga_; }
  constexpr unsigned column() const noexcept { return 0; }
  constexpr const char* function_name() const noexcept { return funzione_; }

 private:
  const char* file_ = "";
  unsigned riga_ = 0;
  const char* funzione_ = "";
};
#endif

struct PassoFallito {
  std::string Passo;   // what was tried, named in the code's terms ("Canvas_Paint: strati")
  std::string Motivo;  // the exception's what(), or "unknown"
  long Volte = 1;      // how often the same step failed for the same reason
};

// For use inside a catch block: records passo with the exception being handled. Never throws,
// so the caller goes on exactly where it went on before.
void RegistraPassoFallito(const std::string& passo) noexcept;

// The same for a wrapper whose many steps are not named one by one: the step is the routine
// and line the wrapper was called from (see PassoIn).
void RegistraPassoFallito(const LuogoSorgente& dove) noexcept;

// "FRM_Disegno::Form_Activate (frm_disegno.cpp:373)": the routine without its namespace, return
// type and parameters, then the file and line.
std::string PassoIn(const LuogoSorgente& dove);

// Runs passo; when it throws, records it under nome and returns false. The caller goes on.
bool EseguiPasso(const std::string& nome, const std::function<void()>& passo) noexcept;

// Runs passo; when it throws, records it under the routine and line it is called from (see
// PassoIn) and returns false. The caller goes on: for routines whose steps each run after a
// failure of the one before.
template <class F>
bool TentaPasso(F&& passo, LuogoSorgente dove = LuogoSorgente::current()) noexcept {
  try {
    passo();
    return true;
  } catch (...) {
    RegistraPassoFallito(dove);
    return false;
  }
}

// The failures recorded since the last clear, in the order they first happened; a step that
// fails again for the same reason counts in Volte and is not listed twice.
std::vector<PassoFallito> PassiFalliti();
void AzzeraPassiFalliti();

// The file each new failure (a step and reason not yet listed) is appended to, one line with
// the date and time; an empty path writes none. The list itself is kept either way.
void ImpostaFilePassiFalliti(const std::string& percorso);
// The log's name in the user's settings folder.
inline constexpr const char* kFilePassiFalliti = "passi_falliti.log";

}  // namespace vardo
