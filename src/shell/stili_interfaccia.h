#pragma once
// Applying the interface skins (the table is in model/stile_interfaccia.h).
#include <filesystem>
#include <string>
#include <vector>

#include "model/stile_interfaccia.h"

class QWidget;

namespace vardo {

class Ribbon;

struct EsitoStileInterfaccia {
  std::string idStile;
  int32_t temaBarre = 1;
  InterruttoreRibbon ribbon = InterruttoreRibbon::Spento;
  std::string foglio;  // the sheet applied: "" (the ribbon's own look), "blue", "silver", "dark"
  bool applicato = false;  // a themed row was applied
};

// Where Style.txt is looked for, in order: the user's configuration folder, then the data
// folder beside the program.
std::vector<std::filesystem::path> FileStileInterfaccia();

// Reads the style id, applies the row's sheet to the ribbon and sets AspettoControlli.
EsitoStileInterfaccia CaricaStileInterfaccia(Ribbon& ribbon,
                                             const std::vector<std::filesystem::path>& fileStile);

// Gives the ribbon the sheet of the theme (code and ini name of the row).
void ApplicaStileBarre(Ribbon& ribbon, int32_t codice, const std::string& ini);
// The sheet a theme selects.
std::string FoglioPerTema(int32_t codice, const std::string& ini);

// Labels named with "panel" (any case) become blue bands with white text and two leading
// blanks; other labels turn transparent; the styled controls take AspettoControlli.
void ApplicaStileForm(QWidget* form);

}  // namespace vardo
