#pragma once
// The recent-files lists kept in the per-user settings: entries 1 to 4, newest first, stored
// under a key prefix followed by 1..4 in section "Settings" ("Recent" for the section editor,
// "RecentTr" for the reinforced-earth window). Element 0 of a list is not used.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "model/archivio_impostazioni.h"

namespace vardo {

inline constexpr int kNumeroRecenti = 4;

// Puts nome first (an equal entry, compared exactly, moves up rather than repeating), shifts
// the others down, drops what falls beyond entry 4, and writes the four entries to the store.
void AggiornaRecenti(const std::string& applicazione, std::span<std::string> lista,
                     const std::string& nome, const std::string& prefisso,
                     ArchivioImpostazioni& archivio = archivioImpostazioni());

// A vector is first grown to hold entries 1 to 4.
void AggiornaRecenti(const std::string& applicazione, std::vector<std::string>& lista,
                     const std::string& nome, const std::string& prefisso,
                     ArchivioImpostazioni& archivio = archivioImpostazioni());

inline void AggiornaRecenti(const std::string& applicazione,
                            std::array<std::string, kNumeroRecenti + 1>& lista,
                            const std::string& nome, const std::string& prefisso,
                            ArchivioImpostazioni& archivio = archivioImpostazioni()) {
  AggiornaRecenti(applicazione, std::span<std::string>(lista), nome, prefisso, archivio);
}

}  // namespace vardo
