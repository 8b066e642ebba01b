#pragma once
// What the canvas keys and the ruler reference lines compute without a window: the key codes
// and modifier bits, the menus shown on a key release, the reading of a typed number, the
// pile list and the placing of a typed reference line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/menu_canvas.h"
#include "model/progetto.h"

namespace vardo {

// Key codes: letters and digits their upper-case characters.
inline constexpr int16_t kTastoEsc = 27;
inline constexpr int16_t kTastoCanc = 46;
inline constexpr int16_t kTastoCtrl = 17;
inline constexpr int16_t kModMaiuscole = 1;
inline constexpr int16_t kModControllo = 2;
inline constexpr int16_t kModAlt = 4;

// A letter held with Ctrl or Alt: a shortcut, not the letter's own key.
inline bool TastoConAccordo(int16_t codice, int16_t maiuscole) {
  return codice >= 'A' && codice <= 'Z' && (maiuscole & (kModControllo | kModAlt)) != 0;
}

// The entries of the menu a key release shows; empty for a key that shows none.
std::vector<VoceMenuCanvas> VociMenuRilascio(int16_t codice);

// The leading number of a typed answer: blanks skipped, then a number with a decimal point
// ("," too when virgola is set). Nothing when the text does not begin with a number or the
// number does not fit a double.
std::optional<double> NumeroIniziale(std::string_view testo, bool virgola);

// The wall rotation from a typed answer: its leading number rounded half to even. Nothing for
// an empty answer; a message text in errore when the answer begins with no number or the value
// does not fit 16 bits.
struct ValoreImmesso {
  std::optional<double> valore;
  bool errore = false;  // something was typed that is not a usable number
};
ValoreImmesso RotazioneImmessa(const std::optional<std::string>& risposta);
// The Zeng-Liang base force: the leading number as a single-precision value.
ValoreImmesso ForzaImmessa(const std::optional<std::string>& risposta);

// "Numbers piles..." with the count, then x(i)=.../y(i)=... per pile head (x to 2 decimals, y
// whole, halves to even, the decimal separator given), each line ending in a line break.
std::string TestoElencoPali(const std::vector<RecordPalo>& pali, char separatore);

// Writes v into the last line within 0.5 of it, or appends one; returns the index written.
std::size_t ImpostaRiferimento(std::vector<float>& riferimenti, float v);

}  // namespace vardo
