#pragma once
// The image store of the main window: the icon of a command id at 16 or 32 pixels, for the
// sizes the ribbon tables give that id. Drawn icons come from the compiled-in SVGs; a command
// whose icon is not drawn yet gets a neutral tile with the first letter of its caption.
#include <QPixmap>
#include <cstdint>

namespace vardo {

QPixmap IconaComando(int32_t id, int dimensione);
// Whether an SVG of our own is drawn for the id.
bool IconaDisegnata(int32_t id);
// The strip of the template gallery: sixteen 72 x 56 slope sketches on magenta.
QPixmap StrisciaGalleria();

}  // namespace vardo
