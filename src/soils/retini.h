#pragma once
// Texture folders and their pictures: the four folders of the texture panel (settings with
// defaults in the data folder), the per-language name lists "BMP_<code>.FIL" and the listing of
// a folder's pictures. File names are matched without regard to case.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/archivio_impostazioni.h"

namespace vardo {

// One tab of the texture panel.
struct CartellaRetiniTab {
  const char* Chiave;        // "Incoerenti", "Coesivi", "Rocce", "Altri"
  int IdTesto;               // caption: 915..918
  const char* Impostazione;  // setting of section "Settings"
  const char* Predefinita;   // below the data folder
};
inline constexpr CartellaRetiniTab kCartelleRetini[4] = {
    {"Incoerenti", 915, "Terreni Incoerenti", "Textures/Cohesionless"},
    {"Coesivi", 916, "Terreni Coesivi", "Textures/Cohesive"},
    {"Rocce", 917, "Rocce", "Textures/Rocks"},
    {"Altri", 918, "Altri Retini", "Textures/Others"},
};

// The folder of the tab whose key is given: its setting, else the default in the data folder.
// A key that names no tab gives an empty path.
std::filesystem::path CartellaRetini(std::string_view chiave, const ArchivioImpostazioni& archivio,
                                     const std::filesystem::path& cartellaDati);

// The name list of a folder for the language code: "BMP_" + code + ".FIL", else (when
// `ripiegaInglese`) "BMP_EN.FIL"; nothing when neither is there.
std::optional<std::filesystem::path> FileNomiRetini(const std::filesystem::path& cartella,
                                                    const std::string& codiceLingua,
                                                    bool ripiegaInglese = true);

// The entries of a name list by number. A line without a tab is held as the beginning of the
// next entry; a line with a tab is an entry: the held beginning and the text before the tab,
// numbered by the value after it. Only a number above every one read before is stored; the
// text of any other becomes the beginning of the next entry.
// Numbers above kMassimoNumeroRetino are no entry.
inline constexpr int kMassimoNumeroRetino = 32767;
std::map<int, std::string> LeggiNomiRetini(std::string_view contenuto);
// The same from a file (Windows-1252 when it is no valid UTF-8); empty when unreadable.
std::map<int, std::string> LeggiFileNomiRetini(const std::filesystem::path& file);

struct FileRetino {
  std::string Nome;  // file name with extension
  std::filesystem::path Percorso;
  int Numero = 0;  // the whole number the name begins with; 0 when none
};

// The "*.bmp" and "*.jpg" files of a folder (any case), ordered by name without regard to case.
std::vector<FileRetino> ElencaRetini(const std::filesystem::path& cartella);

// The description of a picture: its name-list entry when its number has one, else empty.
std::string DescrizioneRetino(const FileRetino& f, const std::map<int, std::string>& nomi);

// The text after the last "/" or "\", or the whole text without either.
std::string ExtractFileFromString(std::string_view percorso);

// A texture caption as a layer description: every ".bmp" removed (".BMP" and ".jpg" stay).
std::string DescrizioneDaDidascalia(std::string didascalia);

}  // namespace vardo
