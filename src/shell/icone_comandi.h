#pragma once
// The image store of the main window: the icon of a command id at 16 or 32 pixels, for the
// sizes the ribbon tables give that id. One table names each command's icon: generic commands
// take the desktop's icon of a freedesktop name (Breeze when the desktop has none), the slope
// commands our own line drawings, read from data/icons beside the program so that a user can
// replace them, or from the copy compiled into the program when the file is missing. The
// disabled look is Qt's own.
#include <cstdint>
#include <filesystem>
#include <string>

#include <QIcon>
#include <QPixmap>

namespace vardo {

QPixmap IconaComando(int32_t id, int dimensione);
// The icon of the id at every size; a null icon for an id the table does not name.
QIcon IconaDelComando(int32_t id);

struct NomeIcona {
  const char* nome = nullptr;  // null: the id has no icon
  bool nostra = false;         // our drawing (data/icons/<nome>.svg), else a theme name
};
NomeIcona NomeIconaComando(int32_t id);

// The folder of our drawings; empty restores the one beside the program.
void ImpostaCartellaIcone(const std::filesystem::path& cartella);
std::filesystem::path CartellaIcone();

// The strip of the template gallery: sixteen 72 x 56 slope sketches on magenta.
QPixmap StrisciaGalleria();

}  // namespace vardo
