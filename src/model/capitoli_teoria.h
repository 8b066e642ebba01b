#pragma once
// The list of theory chapters of the report, read from the list file in the data folder.
#include <filesystem>

#include "model/progetto.h"

namespace vardo {

inline constexpr const char* kFileCapitoliTeoria = "BookMarkTeory.txt";

// Rebuilds p.CapitoliTeoria: entry 0 empty and not selected; then, when the file exists, one
// selected entry per item (the first overwrites entry 0). Items are read as in a
// comma-separated file: an unquoted comma or a line end ends an item, a quoted item may hold
// commas and loses its quotes, and every item is trimmed. At most 21 items are kept, as many as a
// project file holds. The file is UTF-8; one that is not is read in the Western code page.
void LoadTheorySections(Progetto& p, const std::filesystem::path& fileElenco);

// Makes the project loader read this list file when an opened project holds no chapters.
void ImpostaElencoCapitoliTeoria(const std::filesystem::path& fileElenco);

}  // namespace vardo
