/*
 * Tests how the text cells of a pile-type row become a typed record, and how the safety factor is
 * read from text. The method is recognised by comparing its cell with the texts of the current
 * language, so the first test installs a small table before converting anything. That table is
 * global and is emptied again at the end.
 */
#include "works/tipi_palo.h"

#include <gtest/gtest.h>

#include "model/lingua.h"

namespace vardo {
namespace {

TEST(PileTypes, RowCellsBecomeTheType) {
  ImpostaTabellaLingua(LeggiTabellaLingua("839;;;Resistenza a taglio\n840;;;Metodo\n", 3));
  ASSERT_EQ(TestoMetodoPalo(1), "Metodo Broms (1964)");
  ASSERT_EQ(TestoMetodoPalo(2), "Metodo T. Ito & T. Matsui (1975)");
  EXPECT_EQ(TestoMetodoPalo(3), "");

  struct Caso {
    const char* nome;
    RigaTipoPalo riga;
    int16_t metodo;
    float inclinazione;
    int32_t momento;
    float lunghezza;
  };
  // Moments are rounded with halves going to the even number: 12.5 gives 12, 13.5 gives 14 and
  // -2.5 gives -2. A length may use a decimal comma, and text that is no number gives 0. Methods 1
  // and 2 drop the inclination typed in the row.
  const Caso casi[] = {
      {"shear method keeps its inclination",
       {"P", "12", "0.6", "2", "75", "900", "Resistenza a taglio", "0"},
       0,
       75,
       0,
       12},
      {"Broms is vertical",
       {"P", "12", "0.6", "2", "30", "0", "Metodo Broms (1964)", "12.5"},
       1,
       0,
       12,
       12},
      {"Ito & Matsui is vertical",
       {"P", "0,5", "0.6", "2", "30", "0", "Metodo T. Ito & T. Matsui (1975)", "13.5"},
       2,
       0,
       14,
       0.5f},
      {"any other text is method 0",
       {"P", "abc", "0.6", "2", "30", "0", "Broms", "-2.5"},
       0,
       30,
       -2,
       0},
  };
  for (const Caso& c : casi) {
    const auto t = TipoPaloDaRiga(c.riga);
    ASSERT_TRUE(t.has_value()) << c.nome;
    EXPECT_EQ(t->MetodoPalo, c.metodo) << c.nome;
    EXPECT_EQ(t->InclinazionePalo, c.inclinazione) << c.nome;
    EXPECT_EQ(t->MomentoRotturaPalo, c.momento) << c.nome;
    EXPECT_EQ(t->LunghezzaPalo, c.lunghezza) << c.nome;
    EXPECT_EQ(t->DescrizionePalo, "P") << c.nome;
  }
  const auto t = TipoPaloDaRiga({"P60", "12", "0.6", "2", "90", "900", "", "100"});
  ASSERT_TRUE(t);
  EXPECT_EQ(t->DiametroPalo, 0.6f);
  EXPECT_EQ(t->InterassePali, 2.0f);
  EXPECT_EQ(t->ResistenzaTaglioPalo, 900.0f);

  // A moment beyond the 32-bit range is refused, never wrapped.
  EXPECT_FALSE(TipoPaloDaRiga({"P", "", "", "", "", "", "", "3e9"}));
  EXPECT_FALSE(TipoPaloDaRiga({"P", "", "", "", "", "", "", "-3e9"}));
  // The largest 32-bit value is still accepted, and empty cells do not refuse a row.
  EXPECT_TRUE(TipoPaloDaRiga({"P", "", "", "", "", "", "", "2147483647"}));
  ImpostaTabellaLingua({});
}

TEST(PileTypes, SafetyFactorNotAboveZeroBecomesOne) {
  // Small factors are kept: 0.3 is above zero, so it is not raised to 1.
  const std::pair<const char*, float> casi[] = {{"0", 1.0f}, {"-2", 1.0f},  {"abc", 1.0f},
                                                {"", 1.0f},  {"0.3", 0.3f}, {"1,5", 1.5f}};
  for (const auto& [testo, atteso] : casi)
    EXPECT_EQ(FattoreSicurezzaPaliDaTesto(testo), atteso) << testo;
}

}  // namespace
}  // namespace vardo
