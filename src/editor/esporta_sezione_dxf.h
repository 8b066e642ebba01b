#pragma once
// The drawn section written to a DXF file: the export command's pass, shared by the editor and
// the command-line analysis so that both write the same file.
#include <functional>
#include <string>

#include "exchange/cdxf.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/superficie_disegno.h"

namespace vardo {

// One drawing pass of p on the surface with the DXF echo into `scrittore`, opened on
// `percorso`, with the display preferences of `pref` (a text height not above 0 becomes 0.6 and
// stays so). dopoPassata runs right after the pass, while the file is still open. False when
// no file was written: the user has been told why, and an existing file is left as it was.
bool EsportaSezioneDxf(SuperficieDisegno& superficie, Progetto& p, Preferenze& pref,
                       cDxf& scrittore, const std::string& percorso,
                       const std::function<void()>& dopoPassata = {});

}  // namespace vardo
