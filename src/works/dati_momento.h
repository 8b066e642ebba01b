#pragma once
// The plastic-moment window's materials, defaults and checks, apart from the window itself.
#include <string>
#include <string_view>
#include <vector>

#include "model/record_sottosistemi.h"

namespace vardo {

// The concrete classes "C8/10" .. "C90/105", the reinforcing steels and the tube steels, in list
// order.
const std::vector<std::string>& ClassiCalcestruzzo();
const std::vector<std::string>& AcciaiBarre();
const std::vector<std::string>& AcciaiTubolari();

// fcd in kN/m2 of a concrete class: 1000 x 0.85 x fck / 1.5, fck the number between "C" and
// "/"; 0 for a text that is no class.
double FcdDaClasse(std::string_view classe);

// fyd in N/mm2 of a steel ("B450C", "S355", ...): fyk / 1.15 in 32 bits, fyk the number after
// the first letter; 0 for a text that is no steel.
float FydDaClasse(std::string_view acciaio);

// The opening defaults (0.6 m, 10 bars of 16 mm, cover 5 cm, C8/10, fyd 250000, tube
// 300/200/10 mm with its concrete not counted); the axial force, My and the reserved bytes stay.
void DatiMomentoPredefiniti(RecordDatiMomentoPlastico& d);

// One line (text and line break) for each field of the tab's section that is not above 0, in
// the window's order; empty when the section can be computed. Tab 0 is reinforced concrete.
std::string ControllaDatiMomento(const RecordDatiMomentoPlastico& d, int scheda);

}  // namespace vardo
