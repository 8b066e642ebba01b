#pragma once
// The process-wide picture cache: textures and hatch pictures of strata, polygons and test
// columns, and the raster images under the section, each loaded once per run. Entries are only
// appended and never refreshed: a picture changed on disk keeps its first content until the
// program ends, and a file that could not be read keeps its name with no picture.
//
// Picture paths come from project files written elsewhere, so a path is only ever opened as a
// regular file (a FIFO, a device or a folder would hang or fail every redraw) and read with an
// allocation limit; anything that goes wrong is "no picture".
#include <cstdint>
#include <string>

#include "model/superficie_disegno.h"
#include "platform/immagine_file.h"

namespace vardo {

// The 1-based index of the picture of that path; names are compared in upper case (invariant,
// not by locale). A new name is appended when the path names an existing regular file, loaded
// or not; otherwise the result is 0 and the cache is unchanged.
int32_t CercaCaricaImmagine(const std::string& percorso);

// NumeroImmaginiCache: the entries so far.
int32_t NumeroImmaginiCache();
// The upper-cased name of entry i (1..NumeroImmaginiCache); empty outside.
std::string NomeImmagineCache(int32_t indice);
// The picture of entry i; nullptr outside the cache or when that file gave no picture. The
// pointer stays valid until the program ends.
const Immagine* ImmagineCache(int32_t indice);

// The picture of a path through the cache, or nullptr.
const Immagine* ImmagineDaFile(const std::string& percorso);

// Puts the cache behind the model's picture check (CercaImmagine, used by EstensioneModello),
// so the model extent counts a raster image as the drawing will show it. Called at start-up.
void InstallaCercaImmagineCache();

}  // namespace vardo
