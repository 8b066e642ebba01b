#pragma once
// The small text helpers the chapters of the reinforced-earth report share.
#include <cstdint>
#include <string>

#include "reinforced/relazione_tr.h"

namespace vardo::testi_tr {

inline const std::string kAcapo = "\r\n";
inline constexpr uint32_t kRosso = 0xFF0000;
inline constexpr uint32_t kVerde = 0x008000;

// The language text of the id, with an empty default.
std::string T(int32_t id);
// The label trimmed and in round brackets; the label itself is not changed.
std::string Tra(std::string etichetta);
// The general number form.
std::string Generale(float v, char sep);
// Rounded to two decimals, halves to even, then the general form.
std::string DueDecimali(float v, char sep);
// A safety factor: the value above 0 to two decimals, ">1" when not computed (-100), else "--".
std::string Fattore(float v, char sep);
// A line at the end in the font and size in force, left-aligned.
void Accoda(ContestoRelazioneTR& c, const std::string& s, bool grassetto, uint32_t colore);
// Plain appended text: left-aligned, black, not italic.
void Semplice(ContestoRelazioneTR& c, const std::string& s, bool grassetto);

}  // namespace vardo::testi_tr
