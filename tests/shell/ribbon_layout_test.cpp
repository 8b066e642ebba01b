// The built ribbon, walked through the ribbon's own find operations, against a layout
// transcribed apart from the code tables (format in tests/data/ribbon_layout.FORMAT.txt).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/percorso_ribbon.h"
#include "model/lingua.h"
#include "model/progetto.h"
#include "platform/ribbon.h"
#include "shell/icone_comandi.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

using namespace prova;

// Builds the ribbon under fixed global state, flattens it into lines with Percorso and compares
// them with the lines of a fixture file. Language, recent files and project mode are set before
// the form is built, since they could change the result.
std::vector<std::string> Cammina(MDIForm1& w) {
  Percorso p(w.Ribbonbar());
  p.Tutto(w.Ribbonbar());
  return p.righe;
}

TEST(RibbonLayout, BuiltRibbonMatchesTheTranscribedLayout) {
  const std::filesystem::path file = std::filesystem::path(VARDO_TEST_DATA) / "ribbon_layout.txt";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no layout fixture yet";

  const TabellaLingua prima = tabellaLingua();
  const std::string codice = CodiceLingua();
  ImpostaTabellaLingua(TabellaSegnaposto());
  ImpostaCodiceLingua("IT");
  // Recent files differ from run to run, so the list is emptied for the build and put back
  // afterwards.
  const auto recenti = statoShell().FileRecenti;
  statoShell().FileRecenti = {};
  progetto().ModoProgetto = kModoProfessionale;

  std::vector<std::string> costruite;
  {
    // The inner scope destroys the window before the language and recent files are restored; only
    // the collected lines outlive it.
    MDIForm1 w;
    w.Ribbonbar().SetIconProvider(IconaComando);
    w.CreateRibbon();
    costruite = Cammina(w);
  }
  ImpostaTabellaLingua(prima);
  ImpostaCodiceLingua(codice);
  statoShell().FileRecenti = recenti;

  ConfrontaRighe(LeggiAttesa(file), costruite);
}

}  // namespace
}  // namespace vardo
