#pragma once
// A pile type as the pile-type editor's row holds it: the method list's item texts, the
// method read back from the text a row shows, and the row's cells turned into the type record.
#include <optional>
#include <string>

#include "model/progetto.h"

namespace vardo {

// The method list's item text for MetodoPalo 0, 1 or 2; empty for any other method.
std::string TestoMetodoPalo(int metodo);

// The method of the item whose text the cell shows; 0 for any other text.
int16_t MetodoPaloDaTesto(const std::string& testo);

// The cells of one type row, columns 2 to 9, as typed.
struct RigaTipoPalo {
  std::string Descrizione, Lunghezza, Diametro, Interasse, Inclinazione, ResistenzaTaglio, Metodo,
      Momento;
};

// The type the row describes: numbers read with either decimal separator (text that is no
// number gives 0), the inclination 0 for methods 1 and 2, the moment rounded half to even.
// Empty when the moment lies beyond the 32-bit range, so it is refused and never wrapped.
std::optional<RecordTipoPalo> TipoPaloDaRiga(const RigaTipoPalo& riga);

// The safety factor as typed: a value not above 0 (or no number) becomes 1.
float FattoreSicurezzaPaliDaTesto(const std::string& testo);

}  // namespace vardo
