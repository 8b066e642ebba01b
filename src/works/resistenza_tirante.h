#pragma once
// The allowable pull of a grouted anchor or soil nail: the least of the steel bar's tensile
// force, the bar-grout bond and the grout-soil bond, worked out in the strength block's fixed
// units (mm, N/mm2, kPa, m, degrees, kN). Also the hand-over between an anchor type's row, in
// display units, and the block.
#include <cstdint>

#include "model/progetto.h"
#include "model/unita.h"
#include "works/testi_opere.h"

namespace vardo {

// K = 1 - (inclination / 90) sin(friction angle): 1 for a horizontal anchor, 1 - sin(phi) for a
// vertical one.
double CoefficienteSpintaLaterale(float inclinazione, float attrito);
double CoefficienteSpintaLaterale(const RecordDatiCalcoloResistenza& r);

// The opening defaults, each given only to a value not above 0; K is recomputed every time
// (1 when the formula gives a value not above 0).
void ImpostaValoriIniziali(RecordDatiCalcoloResistenza& r);

// The three resistances and the allowable force into the block. A bar diameter of 4 mm or less
// (the bar loses 4 mm in both steel terms), a cube strength not above 0, or a result that is
// negative or not a number refuses the calculation: the four results become 0 and the text id
// of the reason is returned (0 when the calculation stands). A safety factor not above 0 is set
// to 1 first.
int32_t CalcolaResistenza(RecordDatiCalcoloResistenza& r);

// An anchor type's row as its strength button hands it over, in display units.
struct RigaResistenzaTirante {
  double DiametroBarre = 0;  // mm
  double DiametroPerforazione = 0;
  double Inclinazione = 0;  // degrees
  double LunghezzaBulbo = 0;
};

// Puts the row's bar and hole diameters, inclination and bond length and the c' and peak
// friction angle of soil layer 1 into the block, in its units. Without a layer 1 the soil values
// are 0, so the block's defaults apply.
void ConsegnaDatiResistenza(const Progetto& p, const UnitaVisualizzazione& u,
                            const RigaResistenzaTirante& riga, RecordDatiCalcoloResistenza& r);

// The allowable force of the block (kN) in the display force unit.
double TiroInUnitaVisualizzazione(float kN, const UnitaVisualizzazione& u);

}  // namespace vardo
