#pragma once
// Appending one piece of text at the end of a report document in a given format. The
// reinforced-earth report and the drainage-trench window both write this way.
#include <cstdint>
#include <string>

#include "model/controllo_testo.h"

namespace vardo {

// Sets colour (0xRRGGBB) and size on the selection as it is, moves the caret to the end, sets
// bold, font and alignment (0 left, 1 right, 2 centred) and inserts the text; the caret stays
// after it. An empty or single-blank font name and a size of 0 are not applied, so the text
// keeps the font and size in force. An empty text still sets the formats and moves the caret.
void AccodaTestoRelazione(ControlloTesto& testo, const std::string& s, const std::string& carattere,
                          bool grassetto, int16_t allineamento, uint32_t colore,
                          int32_t dimensione);

}  // namespace vardo
