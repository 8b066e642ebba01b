#pragma once
// The one builder that turns the ribbon tables into controls.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/linee_sezione.h"  // AbbreviaPercorso
#include "shell/ribbon_tabelle.h"

namespace vardo {

class Ribbon;
class RibbonControl;
class RibbonControls;
class RibbonGroup;
class RibbonTab;
struct MembriRibbon;

struct ContestoRibbon {
  MembriRibbon& membri;
  std::string codiceLingua;
  std::array<std::string, 5> recenti;  // entries 1..4
  // Fills the group that holds the template gallery.
  std::function<void(RibbonGroup&)> galleria;
};

// A table text: the fixed text, or the language text of its id with its default.
std::string TestoDi(const TestoRibbon& t);

// Adds the rows in order; a row of level 2 goes into the sub-menu of the last drop-down above.
void AggiungiRighe(RibbonControls& dove, const std::vector<RigaComando>& righe,
                   ContestoRibbon& contesto);

RibbonTab* CostruisciTab(Ribbon& ribbon, const TabellaTab& tabella, int16_t posizione,
                         ContestoRibbon& contesto);

// The table of the tab with this id; null when there is none.
const TabellaTab* TabellaDelTab(int32_t idTab);

// The method's name shown in the analysis-options caption; empty for no method.
std::string NomeMetodo(int16_t metodo);

}  // namespace vardo
