#pragma once
// Projects of program versions before 4: a file of fixed-length records (.pen). The parts the
// model can still use (settings, ground profile, strata boundaries and soils, water table, one
// free-form surface, centre grid) are decoded field by field from the file's bytes and written
// as a project file beside it, with the extension "sta".
#include <cstddef>
#include <string>
#include <string_view>

#include "model/progetto.h"
#include "model/unita.h"

namespace vardo {

// Length of one record of the old file.
inline constexpr std::size_t kLunghezzaRecordPen = 11454;
// The records read: 1, 4, 9, 10 and 11; nothing beyond record 11 is needed.
inline constexpr std::size_t kByteUtiliPen = 11 * kLunghezzaRecordPen;
// The fields of record 1 end here: a shorter file is not an old project.
inline constexpr std::size_t kMinimoBytePen = 830;

// The converted project's path: the old path with its last three characters replaced by "sta".
std::string PercorsoConvertitoPen(const std::string& percorsoPen);

// Fills p, already reset, from the bytes of an old file; lengths, weights and pressures are
// divided by the factors of u (the units in use). Bytes beyond the end read as zero. False,
// with the reason in motivo, when the file is too short or a count is negative or beyond what
// the format holds; p is then half-filled and must be discarded.
bool LeggiProgettoPen(std::string_view byte, Progetto& p, const UnitaVisualizzazione& u,
                      std::string& motivo);

// The whole conversion, done on a new model that takes only the unit codes of corrente (the
// open project stays untouched): it is reset and filled from the old file, then written, whole
// or not at all, as the leading items of a project file at PercorsoConvertitoPen. An existing file
// of that name is replaced only after a Yes to the question of the user port. A failure tells the
// user which file and why. True with percorsoSta set when the file was written.
bool ConvertiProgettoPen(const std::string& percorso, const Progetto& corrente,
                         const UnitaVisualizzazione& u, std::string& percorsoSta);

inline constexpr int32_t kTestoSostituireConvertito = 97700;
inline constexpr int32_t kTestoConversioneFallita = 97701;

}  // namespace vardo
