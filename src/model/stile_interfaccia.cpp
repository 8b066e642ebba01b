/*
 * Turns the style id kept on the first line of a text file into one row of a fixed table of skins.
 * LeggiIdStile walks the candidate paths in order and cleans up the id; CercaStileInterfaccia
 * matches it against the table. The row comes back by reference into static storage, so it stays
 * valid for the whole run.
 */
#include "model/stile_interfaccia.h"

#include <array>
#include <fstream>

namespace vardo {
namespace {

using I = InterruttoreRibbon;

// The order matters at the end only: the row with the empty id must stay last, because the search
// returns it as the fallback. New styles go above it.
constexpr std::array<RigaStileInterfaccia, 15> kStili = {{
    {"ID_NONE", "", "", 1, 0, I::Spento},
    {"ID_OPTIONS_STYLEBLACK2007", "Office2007", "Office2007Black.ini", 6, 7, I::Spento},
    {"ID_OPTIONS_STYLEBLUE2007", "Office2007", "Office2007Blue.ini", 6, 7, I::Spento},
    {"ID_OPTIONS_STYLESILVER2007", "Office2007", "Office2007Silver.ini", 6, 7, I::Spento},
    {"ID_OPTIONS_STYLEAQUA2007", "Office2007", "Office2007Aqua.ini", 6, 7, I::Spento},
    {"ID_OPTIONS_STYLEBLUE2010", "Office2010", "Office2010Blue.ini", 6, 6, I::Acceso},
    {"ID_OPTIONS_STYLESILVER2010", "Office2010", "Office2010Silver.ini", 6, 0, I::Acceso},
    {"ID_OPTIONS_STYLEBLACK2010", "Office2010", "Office2010Black.ini", 6, 11, I::Invariato},
    {"ID_OPTIONS_STYLEOFFICE2013", "Office2013", "Office2013White.ini", 12, 12, I::Acceso},
    {"ID_OPTIONS_STYLEOFFICE2016", "Office2016", "Office2016WordColorful.ini", 12, 12, I::Acceso},
    {"ID_OPTIONS_STYLESCENIC7", "Windows7", "Windows7Blue.ini", 6, 7, I::Acceso},
    {"ID_OPTIONS_STYLEVISUALSTUDIO2015DARK", "VisualStudio2015", "VisualStudio2015Dark.ini", 16, 16,
     I::Acceso},
    {"ID_OPTIONS_STYLEVISUALSTUDIO2015LIGHT", "VisualStudio2015", "VisualStudio2015Light.ini", 16,
     16, I::Acceso},
    {"ID_OPTIONS_STYLESYSTEM", "", "", 1, 8, I::Spento},
    // Any other text.
    {"", "Office2013", "Office2013White.ini", 12, 12, I::Acceso},
}};

std::string Rifilato(std::string s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

const RigaStileInterfaccia& CercaStileInterfaccia(const std::string& id) {
  // Stops one short of the end, so the fallback row is reached only through back(). An empty id
  // matches no row and also ends there.
  for (size_t i = 0; i + 1 < kStili.size(); ++i)
    if (id == kStili[i].id) return kStili[i];
  return kStili.back();
}

bool EStileDiSistema(const std::string& id) { return id == "ID_OPTIONS_STYLESYSTEM"; }

std::string LeggiIdStile(const std::vector<std::filesystem::path>& file) {
  for (const auto& f : file) {
    std::error_code ec;
    // The error_code overload makes an unreadable path count as absent instead of throwing. The
    // first regular file decides, even when its first line is empty: the result is then an empty
    // id, not kStileNessuno.
    if (!std::filesystem::is_regular_file(f, ec)) continue;
    std::ifstream in(f, std::ios::binary);
    std::string riga;
    std::getline(in, riga);
    riga = Rifilato(riga);
    if (!riga.empty() && riga[0] == '"') {
      const auto fine = riga.find('"', 1);
      // For "ABC",6 the closing quote is at index 4, so three characters are taken from index 1.
      // Without a closing quote the rest of the line is the id.
      return riga.substr(1, fine == std::string::npos ? std::string::npos : fine - 1);
    }
    // Without a comma find gives npos and the whole line is kept. The second trim removes blanks
    // left before the comma.
    return Rifilato(riga.substr(0, riga.find(',')));
  }
  return kStileNessuno;
}

}  // namespace vardo
