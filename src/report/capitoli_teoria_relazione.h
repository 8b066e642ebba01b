#pragma once
// Cutting theory sections out of a report. A section lies between two bookmarks, its name and
// its name followed by "_end"; names are matched without regard to letter case.
#include <string>

#include "model/controllo_testo.h"

namespace vardo {

inline constexpr int kMarcatoreAssente = -1;

// The 0-based position of the first character of the bookmark with that name, which becomes the
// current field; kMarcatoreAssente when there is none. Only bookmarks are read: no field changes.
int FindMarkerField(ControlloTesto& testo, const std::string& nome);

// Deletes the bookmark with that name, keeping the text it covered; its field id, 0 when none.
// With `esatto` only a bookmark spelled in the same case counts.
int EraseMarkerField(ControlloTesto& testo, const std::string& nome, bool esatto = false);

// Removes everything from the section's start marker up to the character before its end marker
// (two blanks take its place), then both markers. A section without both markers in order stays.
// With `marcatoriEsatti` the section is still found without regard to case, but only markers
// spelled exactly as the name are deleted (the reinforced-earth report asks so).
void RemoveTheorySection(ControlloTesto& testo, const std::string& nome,
                         bool marcatoriEsatti = false);

class ClassIndice;

// After sections were cut, gives every contents line (a link ending in a tab and a page) and every
// index entry the page on which its bookmark now lies. Lines whose bookmark is gone stay as they
// are.
void AggiornaPagineIndice(ControlloTesto& testo, ClassIndice& indice);

}  // namespace vardo
