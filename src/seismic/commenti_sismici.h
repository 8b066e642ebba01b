#pragma once
// The comment texts of the seismic parameter window: one text per control or grid cell,
// fixed Italian texts of the window itself.
#include <optional>
#include <string>
#include <vector>

namespace vardo {

// Text for a key (a control name, "Col<n><grid>" or "row<n>VSParametriRiferimento"); none for
// a key without a text. host: the maker's web host the seismic-program comment names (may be
// empty: the comment then names no host).
std::optional<std::string> TestoCommentoSismico(const std::string& chiave, const std::string& host);

// Key of the cell pressed in one of the two grids ("VSParametriRiferimento" or
// "VSCoefficientiSismici"); empty for the header corner and the hidden Khi column.
std::string ChiaveCellaSismica(const std::string& griglia, int riga, int colonna);

// The five zone descriptions: index 0 for no zone, 1..4 for "Zona 1".."Zona 4".
const std::vector<std::string>& DescrizioniZona();

// The comment of the rigid-wall check box.
std::string TestoMuroRigido();

}  // namespace vardo
