#pragma once
// The design window's exchanges with CAD files: the wall profile taken from the first polyline
// of a DXF drawing, the texts the geometry grid gets for its vertices, and the file name the
// drawing's export proposes.
#include <optional>
#include <string>
#include <vector>

#include "exchange/cdxf.h"

namespace vardo {

// Reads the file into a reader of its own at scale 1 (coordinates taken as metres) and returns
// the vertices of the first polyline in file order. A file the reader refuses has been told by
// the reader; a readable one without a polyline is told here. Nothing (nullopt) in both cases.
std::optional<std::vector<PuntoDxf>> LeggiProfiloDxfTR(const std::string& percorso);

// The vertices of the first stored entity of kind polyline; nullopt when there is none.
std::optional<std::vector<PuntoDxf>> PrimaPolilineaDxf(const cDxf& lettore);

// A vertex coordinate as the grid shows it: 2 decimals, a half to the even digit, the user's
// separator.
std::string TestoCoordinataDxfTR(double valore, char separatore);

// The export's proposal: the project file's name without its last 4 characters, then ".dxf";
// empty when the name is 4 characters or fewer.
std::string NomeDxfPropostoTR(const std::string& nomeFileProgetto);

inline constexpr int32_t kTestoDxfSenzaPolilinea = 99700;

}  // namespace vardo
