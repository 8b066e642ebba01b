#pragma once
// The interface skins: a style id read from Style.txt chooses the theme of the command bars,
// the controls' look value and the ribbon switch. No code library is ever loaded: the id only
// picks one of the style sheets compiled into the program.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vardo {

inline constexpr const char* kFileStile = "Style.txt";
inline constexpr const char* kStileNessuno = "ID_NONE";

enum class InterruttoreRibbon : uint8_t { Spento, Acceso, Invariato };

struct RigaStileInterfaccia {
  const char* id;
  const char* libreria;  // the theme the row names ("" none); only chooses our sheet
  const char* ini;
  int32_t temaBarre;  // visual theme of the command bars
  int32_t aspetto;    // AspettoControlli
  InterruttoreRibbon ribbon;
};

// Exact, case-sensitive; an unknown id gives the last row (the 2013 white theme).
const RigaStileInterfaccia& CercaStileInterfaccia(const std::string& id);
bool EStileDiSistema(const std::string& id);

// The first item of the first file that exists (one comma- or line-delimited field, blanks
// and surrounding quotes removed); kStileNessuno when none exists.
std::string LeggiIdStile(const std::vector<std::filesystem::path>& file);

}  // namespace vardo
