/*
 * Checks the small helpers behind the typology window's commands: the text height list, the
 * emptying of the reinforcement layout, the help topics of the buttons, and the enabled, checked
 * and caption state of the menu commands. The helpers work on plain values and structures, so no
 * window is needed. The state test fills one context that points to a typology and a recent list,
 * then changes the context between queries to see which states follow.
 */
#include "reinforced/comandi_tr.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "model/linee_sezione.h"
#include "reinforced/stato_finestra_tr.h"

namespace vardo {
namespace {

// The heights run from 0.05 to 0.5 in steps of 0.05, written without trailing zeros, so the second
// is 0.1 and not 0.10. Only the separator changes between the two calls.
TEST(ReinforcedEarthCommands, TenTextHeightsWithTheSeparatorGiven) {
  const std::vector<std::string> punto = {"0.05", "0.1",  "0.15", "0.2",  "0.25",
                                          "0.3",  "0.35", "0.4",  "0.45", "0.5"};
  EXPECT_EQ(AltezzeTestiTR('.'), punto);
  const std::vector<std::string> virgola = AltezzeTestiTR(',');
  ASSERT_EQ(virgola.size(), 10u);
  EXPECT_EQ(virgola.front(), "0,05");
  EXPECT_EQ(virgola[6], "0,35") << "the single-precision sum is rounded, not shown raw";
  EXPECT_EQ(virgola.back(), "0,5");
}

TEST(ReinforcedEarthCommands, EmptyingTheLayoutDropsLayersAndCombinationsAndGoesBackToInput) {
  ReinforcedEarthTypology t;
  t.Rinforzi.resize(4);
  // Marks element 0, so that merely shrinking the list to one element would be noticed: it would
  // keep the 3.0.
  t.Rinforzi[0].Lt = 3.0f;
  t.Combinazioni.resize(3);
  std::string stato = "C";
  AzzeraRinforziTipologia(t, stato);
  ASSERT_EQ(t.Rinforzi.size(), 1u);
  EXPECT_EQ(t.Rinforzi[0].Lt, 0.0f) << "element 0 is made anew too";
  EXPECT_EQ(t.Combinazioni.size(), 1u);
  EXPECT_EQ(stato, "I");
}

// Names are matched with their exact case: "cmd_help_Gen" gives 1811 while "cmd_help_gen" gives 0,
// the result for a name that has no topic.
TEST(ReinforcedEarthCommands, HelpButtonTopics) {
  const std::pair<const char*, int32_t> casi[] = {{"cmd_help_Gen", 1811},
                                                  {"Cmd_Help_Datigeometrici", 1830},
                                                  {"cmd_Help_Carichidistribuiti", 1850},
                                                  {"cmd_help_posizione", 1870},
                                                  {"cmd_help_terreni", 1890},
                                                  {"Cmd_help_fattorisicurezza", 1910},
                                                  {"Cmd_Help_Analisi", 1930},
                                                  {"Command4", 1950},
                                                  {"cmd_help_gen", 0},
                                                  {"", 0}};
  for (const auto& [nome, argomento] : casi)
    EXPECT_EQ(ArgomentoPulsanteGuidaTR(nome), argomento) << nome;
}

TEST(ReinforcedEarthCommands, UpdateStatesOfTheSwitchesModesAndRecentFiles) {
  ReinforcedEarthTypology t;
  t.MostraDatiTerreni = -1;
  t.MostraPressioniRinforzi = -1;
  t.MostraEtichetteRinforzi = 0;
  t.MostraPressioniFondazione = 0;
  const auto file = std::filesystem::temp_directory_path() / "vardo_comandi_tr_recente.dtv";
  // The content is irrelevant, since the recent command only needs the file to exist; the stream
  // closes at the end of the statement.
  std::ofstream(file) << "x";
  std::array<std::string, 6> recenti{};
  recenti[1] = file.string();
  recenti[2] = (std::filesystem::temp_directory_path() / "vardo_non_esiste.dtv").string();

  ContestoStatoTR c;
  // The context keeps pointers, so the typology and the recent list must outlive the queries made
  // with it.
  c.tipologia = &t;
  c.recenti = &recenti;
  c.StatoDisegnoTR = "I";
  c.ModoMouse = kModoMouseMisura;
  c.MostraDatiTerreniTR = -1;
  c.CenniTeoriciRelazione = -1;

  struct Caso {
    int32_t id;
    bool abilitato, spuntato;
  };
  // Commands 22100 and 22101 stand for recent entries 1 and 2: the first file exists and is
  // enabled, the second does not and is disabled.
  const Caso inIngresso[] = {{607, true, true},    {632, true, true},     {641, true, false},
                             {1075, true, false},  {30808, true, true},   {30809, false, true},
                             {30810, true, false}, {30980, false, false}, {22100, true, false},
                             {22101, false, false}};
  for (const Caso& k : inIngresso) {
    const auto s = StatoComandoDTV(k.id, c);
    // Stops here if the command has no state, because the lines below dereference the result.
    ASSERT_TRUE(s) << k.id;
    EXPECT_EQ(s->abilitato, k.abilitato) << k.id;
    EXPECT_EQ(s->spuntato, k.spuntato) << k.id;
  }
  EXPECT_EQ(StatoComandoDTV(22100, c)->caption, AbbreviaPercorso(file.string()));

  // Moving from "I" to "C" enables 30809, and leaving the measuring mode passes the check mark
  // from 607 to 641.
  c.StatoDisegnoTR = "C";
  c.CenniTeoriciRelazione = 1;
  c.ModoMouse = kModoMouseNormale;
  EXPECT_TRUE(StatoComandoDTV(30809, c)->abilitato);
  EXPECT_TRUE(StatoComandoDTV(30980, c)->abilitato);
  EXPECT_TRUE(StatoComandoDTV(641, c)->spuntato);
  EXPECT_FALSE(StatoComandoDTV(607, c)->spuntato);

  // No typology shown: its switches keep what they show; ids without a state say nothing.
  c.tipologia = nullptr;
  // These test that no state is returned at all, which differs from a state that says disabled.
  EXPECT_FALSE(StatoComandoDTV(30808, c));
  EXPECT_FALSE(StatoComandoDTV(230, c));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace vardo
