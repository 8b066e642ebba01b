#pragma once
// Import of a seismic site-parameter report: lines "key: value", general data first, then
// after "coefficiente cu" the blocks tr, ag, fo, tc* of SLO, SLD, SLV and SLC.
#include <string>

namespace vardo {

struct RecordParametriSismiciSito;

inline constexpr const char* kErroreLetturaReport = "errore di lettura dei dati";

// Reads the report into a copy of the record and commits the copy only when the whole file
// reads: on failure (false, errore set) the record is as it was.
bool ImportaReportSismico(const std::string& percorso, RecordParametriSismiciSito& sito,
                          std::string& errore);

}  // namespace vardo
