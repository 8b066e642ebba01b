/*
 * Checks the rules behind the options dialog without opening it: which tree rows, captions, colour
 * items and palette entries come out for given flags and language. Languages are numbers: 1
 * Italian, 2 English, 3 Spanish and 4 Romanian. Order matters in the lists, because the starting
 * page and the meaning of a colour item are both found by position in a list that an earlier call
 * built.
 */
#include "prefs/pagine_opzioni.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vardo {
namespace {

std::vector<std::string> Chiavi(const std::vector<NodoOpzioni>& nodi) {
  std::vector<std::string> k;
  for (const NodoOpzioni& n : nodi) k.push_back(n.chiave);
  return k;
}

// The options dialog hides the unit group and leaves every other flag as constructed.
CondizioniAlbero DelSistema() {
  CondizioniAlbero c;
  c.nascondiUnita = true;
  return c;
}

TEST(OptionPages, TreeRowsFollowTheFlags) {
  const auto nodi = NodiAlbero(DelSistema(), 1);
  EXPECT_EQ(Chiavi(nodi), (std::vector<std::string>{"A0", "U1", "colori", "retini", "grafica", "B0",
                                                    "dxf", "relazione", "I0", "Datisocieta", "SV0",
                                                    "Salva", "WWW0", "www"}));
  EXPECT_EQ(nodi[2].padre, "U1");
  EXPECT_EQ(nodi[0].padre, "");
  EXPECT_EQ(nodi[9].didascalia, "Dati società");  // the child carries its parent's caption

  CondizioniAlbero tutto;
  // With the flags as constructed the unit group shows too, two rows more than the 14 above.
  EXPECT_EQ(NodiAlbero(tutto, 2).size(), 16u);
  CondizioniAlbero poco;
  poco.schemaColori = false;
  poco.nascondiRetini = true;
  poco.schemaDXF = false;
  poco.nascondiUnita = true;
  poco.datiSocieta = false;
  // Of the 14 rows five go: colori, retini, dxf and, for datiSocieta, both the group I0 and its
  // page.
  EXPECT_EQ(Chiavi(NodiAlbero(poco, 2)),
            (std::vector<std::string>{"A0", "U1", "grafica", "B0", "relazione", "SV0", "Salva",
                                      "WWW0", "www"}));
}

TEST(OptionPages, UnknownLanguageLeavesOnlyTheWwwCaptions) {
  for (const NodoOpzioni& n : NodiAlbero(DelSistema(), 0))
    EXPECT_EQ(n.didascalia, n.chiave == "www" || n.chiave == "WWW0" ? "www" : "") << n.chiave;
  EXPECT_TRUE(VociColore(0, false, false).empty());
  EXPECT_TRUE(VociColore(5, false, false).empty());
  for (const std::string& c : ControlliConDidascalia()) EXPECT_FALSE(DidascaliaControllo(c, 0));
}

TEST(OptionPages, FirstPageByExactKeyElsePositionThree) {
  struct Caso {
    bool colori;
    bool retini;
    const char* chiave;
    const char* attesa;
  };
  // Keys match by exact case: "Retini" finds nothing and falls to position three, "colori". With
  // rows hidden the third place moves on, to "retini" and then to "grafica". A group row such as
  // B0 is accepted as a start although it has no page of its own.
  const Caso casi[] = {
      {true, true, "retini", "retini"}, {true, true, "Retini", "colori"},
      {true, true, "", "colori"},       {true, true, "relazione", "relazione"},
      {false, true, "", "retini"},      {false, false, "", "grafica"},
      {true, true, "B0", "B0"},
  };
  for (const Caso& c : casi) {
    CondizioniAlbero cond = DelSistema();
    cond.schemaColori = c.colori;
    cond.nascondiRetini = !c.retini;
    const auto nodi = NodiAlbero(cond, 1);
    const int pos = PosizioneNodoIniziale(nodi, c.chiave);
    ASSERT_GE(pos, 1);
    EXPECT_EQ(nodi[static_cast<size_t>(pos - 1)].chiave, c.attesa) << c.chiave;
  }
  EXPECT_FALSE(ChiaveConPagina("B0"));
  EXPECT_FALSE(ChiaveConPagina("Colori"));
  EXPECT_TRUE(ChiaveConPagina("Datisocieta"));
}

TEST(OptionPages, PageTopRoundsHalfToEven) {
  // The three results fit first + 1.5 * second: 120 + 427.5 = 547.5 goes up to the even 548, and
  // 121 + 427.5 = 548.5 goes down to it. Rounding halves upward would give 549 for the second.
  EXPECT_EQ(TopPagina(120, 285), 548);  // 547.5
  EXPECT_EQ(TopPagina(121, 285), 548);  // 548.5
  EXPECT_EQ(TopPagina(0, 10), 15);
}

TEST(OptionPages, CaptionsPerLanguage) {
  struct Caso {
    const char* controllo;
    int lingua;
    const char* attesa;  // nullptr: the form caption stays
  };
  const Caso casi[] = {
      {"Label44", 1, "Opzioni"},
      {"Label44", 4, "Optiuni"},
      {"Label6(0)", 3, "File export folder"},
      {"Check2", 3, "Insertar"},
      {"Check2", 1, "Inclusione teoria in relazione"},
      {"LabelFirma2", 4, "Semnatura  2"},
      {"LabelFirma2", 1, nullptr},
      {"Label4(2)", 1, nullptr},
      {"ChkSave", 1, nullptr},
      {"ChkSave", 2, "Save every"},
      {"Label1(1)", 2, "Top"},
      {"Option1(1)", 3, "Técnico"},
      {"Label5(1)", 2, "Città"},
      {"Text1(4)", 1, nullptr},
  };
  for (const Caso& c : casi) {
    const auto d = DidascaliaControllo(c.controllo, c.lingua);
    if (c.attesa == nullptr)
      EXPECT_FALSE(d) << c.controllo << " " << c.lingua;
    else
      EXPECT_EQ(d.value_or("<none>"), c.attesa) << c.controllo << " " << c.lingua;
  }
  // The form's own caption, which stays where a language has none, keeps its leading spaces.
  EXPECT_EQ(DidascaliaModulo("LabelFirma2"), "Firma2");
  EXPECT_EQ(DidascaliaModulo("Label44"), "  Opzioni");
  EXPECT_EQ(NodiAlbero(DelSistema(), 3)[7].didascalia, "Informe");
}

TEST(OptionPages, LanguageCodeOfTheSetting) {
  EXPECT_EQ(LinguaPannello("it"), 1);
  EXPECT_EQ(LinguaPannello("EN"), 2);
  EXPECT_EQ(LinguaPannello("Es"), 3);
  EXPECT_EQ(LinguaPannello("ro"), 4);
  // A code without texts of its own and an empty setting both fall back to English.
  EXPECT_EQ(LinguaPannello("de"), 2);
  EXPECT_EQ(LinguaPannello(""), 2);
}

// k rule: with the window item hidden every item is looked for one position earlier, and a
// position past the end matches nothing.
TEST(OptionPages, ColourItemsAndWhatTheyStandFor) {
  EXPECT_EQ(VociColore(1, false, false),
            (std::vector<std::string>{"Colore finestra", "Colore primario linee"}));
  EXPECT_EQ(VociColore(1, true, true),
            (std::vector<std::string>{"Colore primario linee", "Colore secondario linee"}));
  // The English list keeps the window item even with the flag that hides it in Italian.
  EXPECT_EQ(VociColore(2, true, true), (std::vector<std::string>{"Window Colour", "Line Colour"}));

  const auto it = VociColore(1, false, false);
  auto v = VoceColoreDi(it, "Colore finestra", false);
  EXPECT_TRUE(v.finestra);
  EXPECT_FALSE(v.primario || v.secondario);
  v = VoceColoreDi(it, "Colore primario linee", false);
  EXPECT_TRUE(v.primario);
  EXPECT_FALSE(v.finestra || v.secondario);

  const auto senzaSfondo = VociColore(1, true, false);
  v = VoceColoreDi(senzaSfondo, "Colore primario linee", true);
  EXPECT_TRUE(v.primario);
  EXPECT_FALSE(v.finestra || v.secondario);

  // The window item is still first in the English list, but with it flagged as hidden the lookup
  // moves one place earlier: "Window Colour" then stands for the primary colour and "Line Colour"
  // for the secondary.
  const auto en = VociColore(2, true, false);
  v = VoceColoreDi(en, "Window Colour", true);
  EXPECT_TRUE(v.primario);
  EXPECT_FALSE(v.finestra);
  v = VoceColoreDi(en, "Line Colour", true);
  EXPECT_TRUE(v.secondario);

  v = VoceColoreDi({}, "", false);
  EXPECT_FALSE(v.finestra || v.primario || v.secondario);
}

TEST(OptionPages, PaletteKeepsSystemCodesAsStored) {
  const auto& t = TavolozzaOpzioni();
  ASSERT_EQ(t.size(), 15u);
  EXPECT_EQ(t[0].indice, 3);
  EXPECT_EQ(t[0].colore, 0x000000FF);
  // The cast compares the code by its bits, high bit included, whatever the sign of the stored
  // type.
  EXPECT_EQ(static_cast<uint32_t>(t[1].colore), 0x80000012u);
  EXPECT_EQ(static_cast<uint32_t>(t[11].colore), 0x80000018u);
  EXPECT_EQ(t[14].indice, 15);
  // Sixteen slots because the indices start at 1. Fifteen entries that cover all fifteen numbers
  // also prove that none repeats.
  std::vector<bool> visto(16, false);
  for (const CampioneColore& c : t) visto[static_cast<size_t>(c.indice)] = true;
  for (int i = 1; i <= 15; ++i) EXPECT_TRUE(visto[static_cast<size_t>(i)]) << i;
}

}  // namespace
}  // namespace vardo
