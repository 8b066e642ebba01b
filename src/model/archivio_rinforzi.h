#pragma once
// The reinforcement products: lookup by id, the three default products, and the archive file
// that holds the user's default set.
//
// Archive file, little-endian: a signed 16-bit N (the upper index of ArchivioRinforzi), then
// the N + 1 products 0..N in the record form of the project file (element 0 is the
// placeholder). Its name depends on the program mode; it lives in the per-user folder of the
// preference files, and an installation may ship one of the same name in the data folder,
// which is read while the user has none of their own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/record_sottosistemi.h"

namespace vardo {

// Texts of our own shown by the archive routines.
inline constexpr int32_t kTestoArchivioDanneggiato = 91400;  // "... is damaged: ..."
inline constexpr int32_t kTestoArchivioNonLetto = 91401;     // "... cannot be read: ..."
inline constexpr int32_t kTestoArchivioNonSalvato = 91402;   // "... could not be saved: ..."
inline constexpr int32_t kTestoArchivioTroppiProdotti = 91403;
inline constexpr int32_t kTestoArchivioContoNegativo = 91404;
inline constexpr int32_t kTestoArchivioTroncato = 91405;
inline constexpr int32_t kTestoArchivioCartellaUtente = 91406;

// The message of a missing archive, as it stands.
inline constexpr const char* kArchivioNonTrovato = "Archives not found";

// Index 1..upper bound of the first product with this id; -1 when none has it. Element 0 is
// never examined.
int16_t TrovaProdottoRinforzo(const std::vector<ReinforcementProduct>& archivio, int16_t id);
// The same lookup.
int16_t IndiceProdottoRinforzo(const std::vector<ReinforcementProduct>& archivio, int16_t id);

// The products list with the placeholder 0 and the three default products.
std::vector<ReinforcementProduct> ProdottiRinforzoPredefiniti();

// File name of the archive in program mode `modo`.
std::string NomeFileArchivioRinforzi(int32_t modo);

// The bytes of the archive file of the list (an empty list is written as the placeholder
// alone). False with `errore` set when the list holds more products than the file can count.
bool ByteArchivioRinforzi(const std::vector<ReinforcementProduct>& archivio, std::string& byte,
                          std::string& errore);
// Reads the archive bytes into `archivio` only when they hold a whole, sound archive; otherwise
// `archivio` is untouched and `errore` says why.
bool LeggiByteArchivioRinforzi(const std::string& byte, std::vector<ReinforcementProduct>& archivio,
                               std::string& errore);

// A file the user may keep a copy of: the per-user one when it exists, else the installed one
// in `cartellaDati` when that exists, else the per-user path (where a save goes).
std::filesystem::path PercorsoFileUtenteODati(const std::string& nome,
                                              const std::filesystem::path& cartellaDati,
                                              const std::string& cartellaUtente);
// The archive file CaricaArchivioRinforzi reads in program mode `modo`.
std::string PercorsoArchivioRinforzi(int32_t modo, const std::filesystem::path& cartellaDati,
                                     const std::string& cartellaUtente = CartellaPreferenze());

// Replaces p.ArchivioRinforzi by the archive of the program mode: the per-user file, or, when
// the user has none, the one in `cartellaDati`. Returns the path read (the per-user path when
// neither exists: that is where a save goes). A missing file shows "Archives not found", a
// damaged or unreadable one a message naming it; either way the products in use are kept.
std::string CaricaArchivioRinforzi(Progetto& p, const std::filesystem::path& cartellaDati,
                                   const std::string& cartellaUtente = CartellaPreferenze());

// Writes p.ArchivioRinforzi to the per-user archive file of the program mode, whole or not at
// all. Returns its path; on a failure shows a message and returns an empty text.
std::string SalvaArchivioRinforzi(const Progetto& p,
                                  const std::string& cartellaUtente = CartellaPreferenze());

}  // namespace vardo
