#pragma once
// A new section from a DXF drawing whose ground profile, stratum boundaries and water table
// are polylines on layers of their own.
#include <string>
#include <vector>

#include "exchange/cdxf.h"
#include "model/progetto.h"

namespace vardo {

// Copies the first polyline of `layer` (names compared in upper case) into line k, scaled by
// the reader's length scale and run from left to right. No such polyline: the line keeps what
// it held and the answer is false.
bool LineaDaDxf(const cDxf& lettore, const std::string& layer, int k,
                std::vector<RecordLineaSezione>& linee);
// Makes the first polyline of `layer` the only water table (FaldaAttiva 1); none: nothing
// changes and the answer is false.
bool FaldaDaDxf(const cDxf& lettore, const std::string& layer, Progetto& p);

// Reads the drawing and builds the ground profile from layer `profilo`, the boundary under
// stratum i from nomiLayer[i] (i = 1..N-1; slot N is not used) and the water table from layer
// `falda` unless it names the profile's layer. A scale that is not positive becomes 1 in the
// caller's variable; model metres = drawing units / scale. The project changes only when the
// whole section was built: a drawing that cannot be read, or one without a polyline on the
// profile layer, gives a message and leaves the project as it was.
enum class EsitoSezioneDxf { Importata, FileIllegibile, SenzaProfilo };
EsitoSezioneDxf SezioneDaDxf(Progetto& p, cDxf& lettore, const std::string& percorso,
                             const std::string& profilo, const std::vector<std::string>& nomiLayer,
                             const std::string& falda, float& scala);

// The layers of the section's export (exchange/layer_sezione_dxf.h) with the profile's, one per
// stratum boundary the project holds, and the water table's.
std::vector<LayerTabellaDxf> TabellaLayerSezione(const Progetto& p);
// The ground profile, every stratum boundary and the active water table (the first one when none
// is active) as polylines on the layers the import reads by default.
void ScriviPolilineeSezione(cDxf& scrittore, const Progetto& p);

// The message when no polyline lies on the profile layer.
inline constexpr int32_t kTestoDxfSenzaProfilo = 96507;
inline constexpr int32_t kTestoDxfLayerPolilinee = 96508;
// Polylines on layers the import did not take (the number of strata was lower, or a boundary
// before them was missing).
inline constexpr int32_t kTestoDxfLayerIgnorati = 103007;

}  // namespace vardo
