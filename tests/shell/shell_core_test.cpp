// The shell's pieces without a window: path shortening, the theory chapter list, the skin table
// and the captions of the language files.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "model/capitoli_teoria.h"
#include "model/lingua.h"
#include "model/stile_interfaccia.h"
#include "shell/id_comandi.h"
#include "shell/ribbon_costruttore.h"
#include "shell/ribbon_tabelle.h"

namespace vardo {
namespace {

TEST(AbbreviaPercorso, KeepsThirtyCharactersAndCutsLongerOnesInTheMiddle) {
  const std::string trenta(30, 'a');
  EXPECT_EQ(AbbreviaPercorso(trenta), trenta);
  const std::string trentuno = std::string(15, 'x') + "M" + std::string(15, 'y');
  EXPECT_EQ(AbbreviaPercorso(trentuno), std::string(15, 'x') + "..." + std::string(15, 'y'));
  EXPECT_EQ(AbbreviaPercorso(""), "");
  // Accented letters count as one character each and are never split.
  const std::string accenti = "/città/" + std::string(20, 'b') + "/perché.sta";
  const std::string corto = AbbreviaPercorso(accenti);
  EXPECT_EQ(corto, "/città/bbbbbbbb...bbbb/perché.sta");
}

TEST(LoadTheorySections, ReadsOneSelectedChapterPerItem) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("vardo_capitoli_" + std::to_string(::getpid()) + ".txt");
  Progetto p;
  LoadTheorySections(p, file);
  ASSERT_EQ(p.CapitoliTeoria.size(), 1u);
  EXPECT_EQ(p.CapitoliTeoria[0].Titolo, "");
  EXPECT_EQ(p.CapitoliTeoria[0].Incluso, kFalso);

  std::ofstream(file) << "DEM\n Fellenius \r\nBishop,Janbu\n\"Morgenstern, Price\"\n";
  p.CapitoliTeoria.resize(9);
  LoadTheorySections(p, file);
  std::filesystem::remove(file);
  ASSERT_EQ(p.CapitoliTeoria.size(), 5u);
  const char* attesi[] = {"DEM", "Fellenius", "Bishop", "Janbu", "Morgenstern, Price"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(p.CapitoliTeoria[i].Titolo, attesi[i]);
    EXPECT_EQ(p.CapitoliTeoria[i].Incluso, kVero);
  }

  // A file in the Western code page, and a UTF-8 one with its byte-order mark.
  std::ofstream(file, std::ios::binary) << "Stabilit\xE0\n";
  LoadTheorySections(p, file);
  ASSERT_EQ(p.CapitoliTeoria.size(), 1u);
  EXPECT_EQ(p.CapitoliTeoria[0].Titolo, "Stabilit\u00E0");
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFStabilit\xC3\xA0\n";
  LoadTheorySections(p, file);
  std::filesystem::remove(file);
  EXPECT_EQ(p.CapitoliTeoria[0].Titolo, "Stabilit\u00E0");
}

TEST(LoadTheorySections, TheShippedListNamesTheTwelveSections) {
  Progetto p;
  LoadTheorySections(p, std::filesystem::path(VARDO_DATA_DIR) / kFileCapitoliTeoria);
  ASSERT_EQ(UBound(p.CapitoliTeoria), 11);
  for (const auto& c : p.CapitoliTeoria) EXPECT_FALSE(c.Titolo.empty());
}

TEST(InterfaceStyle, TableRowsAndTheRowForAnyOtherId) {
  EXPECT_EQ(CercaStileInterfaccia("ID_OPTIONS_STYLESILVER2010").aspetto, 0);
  EXPECT_EQ(CercaStileInterfaccia("ID_OPTIONS_STYLESILVER2010").temaBarre, 6);
  EXPECT_EQ(CercaStileInterfaccia("ID_OPTIONS_STYLEBLACK2010").ribbon,
            InterruttoreRibbon::Invariato);
  EXPECT_EQ(CercaStileInterfaccia("ID_NONE").temaBarre, 1);
  const RigaStileInterfaccia& altro = CercaStileInterfaccia("id_options_stylesilver2010");
  EXPECT_EQ(altro.temaBarre, 12);
  EXPECT_EQ(altro.aspetto, 12);
  EXPECT_STREQ(altro.ini, "Office2013White.ini");
  EXPECT_EQ(LeggiIdStile({"/nessuna/cartella/Style.txt"}), "ID_NONE");
}

// Every text the ribbon shows has an Italian and an English caption.
TEST(RibbonTexts, EveryShownIdHasATextInBothLanguageFiles) {
  for (const char* nome : {"Vardo_IT.csv", "Vardo_EN.csv"}) {
    std::ifstream in(std::filesystem::path(VARDO_DATA_DIR) / "Language" / nome, std::ios::binary);
    ASSERT_TRUE(in) << nome;
    std::ostringstream testo;
    testo << in.rdbuf();
    const TabellaLingua t = LeggiTabellaLingua(testo.str(), 3);
    for (int32_t id : IdTestiRibbon())
      EXPECT_FALSE(t.Testo(id, "").empty()) << nome << " id " << id;
  }
}

// The dispatchers and the tests reach a command by its name: every row of the ribbon, the
// application menu and the quick-access bar carries a named id (two names never share one, the
// header checks that as it compiles).
TEST(IdComandi, EveryRowOfTheRibbonHasANamedId) {
  const auto conNome = [](int32_t id) {
    return std::find(std::begin(kIdComandi), std::end(kIdComandi), id) != std::end(kIdComandi);
  };
  const auto verifica = [&](const std::vector<RigaComando>& righe, const char* dove) {
    for (const RigaComando& r : righe) EXPECT_TRUE(conNome(r.id)) << dove << " id " << r.id;
  };
  verifica(TabellaMenuSistema(), "application menu");
  verifica(TabellaAccessoRapido(), "quick-access bar");
  verifica(TabellaMenuOpzioni(), "options menu");
  for (const TabellaTab& t : TabelleTab())
    for (const TabellaGruppo& g : t.gruppi) verifica(g.righe, "tab");
  for (const MetodoElenco& m : ElencoMetodi()) EXPECT_TRUE(conNome(m.id)) << "method " << m.id;
}

}  // namespace
}  // namespace vardo
