/*
 * Pins down how numbers are read from text, written back as text and rounded, together with a few
 * text and file helpers and the list of recent files. The table tests stream their input into the
 * failure message, because the line of the loop alone would not tell which row failed. Ties go
 * away from zero in the formatted texts but to the even neighbour in ArrotondaPari, so expected
 * values cannot be carried from one table to another. The recent file tests share a fixture that
 * pairs a list with a settings store in memory, and look at the list as well as at the saved keys.
 */
#include "model/numeri.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "model/recenti.h"

namespace vardo {

// Reading begins at the first non-blank character and ends where the text stops being a number, so
// "12 m" gives 12 while "m 12" gives 0. A comma counts as a point, which makes "1.234,5" read like
// "1.234.5". A value too large for a double gives 0, not infinity.
TEST(ValoreNumerico, ReadsTheLeadingNumberWithCommaAsPoint) {
  struct Caso {
    const char* testo;
    double atteso;
  };
  const Caso casi[] = {
      {"", 0.0},        {"3,75", 3.75},
      {"1.5", 1.5},     {"1.234,5", 1.234},  // thousands point: reading stops at the second point
      {"12 m", 12.0},   {"  -1.5e2x", -150.0},
      {"2,5E-1", 0.25}, {"1e", 1.0},  // an exponent without digits is not part of the number
      {".5", 0.5},      {"+7", 7.0},
      {"1 2", 12.0},  // blanks are skipped inside the number too
      {"-", 0.0},       {"abc", 0.0},
      {"m 12", 0.0},    {"1e999", 0.0},  // out of range
  };
  for (const auto& c : casi) EXPECT_DOUBLE_EQ(ValoreNumerico(c.testo), c.atteso) << c.testo;
}

// A Testo value goes through the text reading, while the numeric kinds give the number they hold,
// -1 in the Booleano case. The expected values are exact in binary, so plain equality is enough.
TEST(ValoreNumerico, ValuesOfAnyKind) {
  EXPECT_EQ(ValoreNumerico(Variante{}), 0.0);
  EXPECT_EQ(ValoreNumerico(Variante{Variante::Testo, 0.0, "2,5 kN"}), 2.5);
  EXPECT_EQ(ValoreNumerico(Variante{Variante::Intero16, 3.0, ""}), 3.0);
  EXPECT_EQ(ValoreNumerico(Variante{Variante::Booleano, -1.0, ""}), -1.0);
  EXPECT_EQ(ValoreNumerico(4.25), 4.25);
  EXPECT_EQ(ValoreNumerico(std::string("0,125")), 0.125);
}

// With segno false the minus is dropped, so -2.345 gives "2.35"; with segno true it is kept, but
// zero still shows no sign.
TEST(FormattaDecimali, FixedDecimalsRoundedAfterTheNudgeAwayFromZero) {
  struct Caso {
    double valore;
    int decimali;
    bool segno;
    const char* atteso;
  };
  const Caso casi[] = {
      {2.345, 2, false, "2.35"}, {-2.345, 2, false, "2.35"},      {-2.345, 2, true, "-2.35"},
      {7.6, 0, false, "8"},      {1.0, 5, false, "1.00001"},  // the nudge shows at five decimals
      {2.5, 0, false, "3"},                                   // halves go up, not to even
      {-0.5, 0, true, "-1"},     {0.0, 2, true, "0.00"},          {0.25, 3, false, "0.250"},
      {0.004, 2, false, "0.00"}, {1234.5678, 1, false, "1234.6"}, {1e6, 0, false, "1000000"},
      {3.0, -1, false, "3"},  // a negative count is read as 0
  };
  for (const auto& c : casi) {
    EXPECT_EQ(FormattaDecimali(c.valore, c.decimali, c.segno), c.atteso)
        << c.valore << " " << c.decimali << " " << c.segno;
  }
}

// Regression: fields showed the float noise of stored values ("78.99995", "14.93611").
TEST(TestoValore, StoredValuesShowTheDisplayDecimalsWithoutTrailingZeros) {
  // Float inputs widen to double with their noise: 78.99995f rounds to 79.00 at two decimals, then
  // the zeros and the separator go, leaving "79". Zeros before the separator must stay, as 1e6
  // shows. NaN gives "0", and -0.001 loses its minus because it rounds to zero.
  const struct {
    double valore;
    char separatore;
    const char* atteso;
  } casi[] = {
      {78.99995f, '.', "79"}, {14.93611f, ',', "14,94"}, {40.25f, ',', "40,25"},
      {-3.5f, '.', "-3.5"},   {0.0, '.', "0"},           {-0.001, '.', "0"},
      {1e6, '.', "1000000"},  {std::nan(""), '.', "0"},  {0.005, '.', "0.01"},
  };
  for (const auto& c : casi) EXPECT_EQ(TestoValore(c.valore, c.separatore), c.atteso) << c.valore;
}

// A 0 in the picture forces a digit and a # allows one, so 0.5 gives ".50" with "###.00" but
// "0.50" with "##0.00". Extra integer digits are kept, as in 1234.5 with "###.00". Optional zeros
// are trimmed after rounding: 9.99996 with "0.0###" becomes 10.0000 and then "10.0". A # left of a
// 0 among the decimals still counts as forced, hence "3.000" for "#0.##0".
TEST(FormatoNumero, PicturesGiveTheirDigitsDecimalsAndLiterals) {
  struct Caso {
    double valore;
    const char* formato;
    char separatore;
    const char* testo;
  };
  // The type is named on the rows because bare braces would leave the loop nothing to deduce an
  // element type from.
  for (const Caso& k : {Caso{0.5, "###.00", '.', ".50"},
                        Caso{0.5, "##0.00", '.', "0.50"},
                        Caso{123.456, "###.00", '.', "123.46"},
                        Caso{1234.5, "###.00", '.', "1234.50"},
                        Caso{0.125, "0.00", '.', "0.13"},
                        Caso{-2.5, "##0.00", '.', "-2.50"},
                        Caso{-0.001, "0.00", '.', "0.00"},
                        Caso{3.5, "###0.00#", '.', "3.50"},
                        Caso{3.14159, "###0.00#", '.', "3.142"},
                        Caso{3, "######0.0#", '.', "3.0"},
                        Caso{3.25, "######0.0#", '.', "3.25"},
                        Caso{2.5, "#0.0 ", '.', "2.5 "},
                        Caso{12.345f, "0.00", '.', "12.35"},
                        Caso{12.345, "0.00", '.', "12.35"},
                        Caso{12.5, "##0.00", ',', "12,50"},
                        Caso{-7.25, "####0.00 ", ',', "-7,25 "},
                        Caso{1234567, "0.0", '.', "1234567.0"},
                        Caso{0.3, "##### ", '.', " "},
                        Caso{-0.3, "##### ", '.', " "},
                        Caso{-1499.5, "##### ", '.', "-1500 "},
                        Caso{9.99996, "0.0###", '.', "10.0"},
                        Caso{0.05, "##0.#0", '.', "0.05"},
                        Caso{7, "0", '.', "7"},
                        Caso{0.999, "##0.00", '.', "1.00"},
                        Caso{1.5, "##0.0#", '.', "1.5"},
                        Caso{1.256, "##0.0#", '.', "1.26"},
                        Caso{2, "##0.0#", '.', "2.0"},
                        Caso{-1.2, "##0.0#", '.', "-1.2"},
                        Caso{0.12341, "#0.0###", '.', "0.1234"},
                        Caso{3, "#0.##0", '.', "3.000"},
                        Caso{1.23456, "#0.##0", '.', "1.235"}}) {
    EXPECT_EQ(FormatoNumero(k.valore, k.formato, k.separatore), k.testo)
        << k.valore << " " << k.formato;
  }
}

// The ties used here are exact in binary, so they really lie halfway: 0.125 goes down to 0.12,
// 0.375 up to 0.38, and -3.5 to -4. A decimal such as 2.345 would not be a true tie.
TEST(ArrotondaPari, HalvesGoToTheEvenNeighbour) {
  struct Caso {
    double valore;
    int decimali;
    double atteso;
  };
  for (const Caso& k : {Caso{12.125, 2, 12.12}, Caso{0.125, 2, 0.12}, Caso{0.375, 2, 0.38},
                        Caso{2.5, 0, 2.0}, Caso{-3.5, 0, -4.0}, Caso{1.2344, 3, 1.234}}) {
    EXPECT_DOUBLE_EQ(ArrotondaPari(k.valore, k.decimali), k.atteso) << k.valore;
  }
}

TEST(NumberTexts, NormalizeBracketAndUnquote) {
  EXPECT_EQ(NormalizzaDecimale(""), "0");
  EXPECT_EQ(NormalizzaDecimale("1,5"), "1.5");
  EXPECT_EQ(NormalizzaDecimale("1,2,3"), "1.2,3");  // only the first comma

  // The argument is a named variable because the call trims it in place, which the next checks
  // rely on. The escapes are the UTF-8 bytes of a superscript two; a hex digit typed right after
  // one would be absorbed into it.
  std::string unita = " kN/m\xC2\xB2 ";
  EXPECT_EQ(RacchiudiInParentesi(unita, "["), "[kN/m\xC2\xB2]");
  EXPECT_EQ(unita, "kN/m\xC2\xB2");
  std::string t = "  m ";
  EXPECT_EQ(RacchiudiInParentesi(t, "("), "(m)");
  EXPECT_EQ(RacchiudiInParentesi(t, "{"), "{m}");
  std::string u = " t ";
  EXPECT_EQ(RacchiudiInParentesi(u, "<"), "");
  EXPECT_EQ(u, "t");  // trimmed even when the bracket is unknown
  // Blanks alone still get their brackets, so an empty unit shows as "()" and not as an empty
  // text.
  std::string vuoto = "   ";
  EXPECT_EQ(RacchiudiInParentesi(vuoto, "("), "()");

  // Quotes are removed wherever they stand, while blanks inside a path survive.
  EXPECT_EQ(TogliVirgolette("\"/home/a b/x.sta\""), "/home/a b/x.sta");
  EXPECT_EQ(TogliVirgolette("a\"\"b"), "ab");

  EXPECT_FLOAT_EQ(ConvertiInRadianti(180.0f), 3.14159265f);
  EXPECT_FLOAT_EQ(ConvertiInRadianti(-90.0f), -1.57079633f);
}

TEST(EsisteFile, OnlyAnExistingFileCounts) {
  const auto cartella = std::filesystem::temp_directory_path() / "vardo_esistefile_test";
  std::filesystem::create_directories(cartella);
  const auto file = cartella / "a.sta";
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // looked for.
  std::ofstream(file) << "x";
  // These checks use EXPECT so that a failure still reaches the removal of the folder below.
  EXPECT_EQ(EsisteFile(file.string()), kVero);
  EXPECT_EQ(EsisteFile(cartella.string()), kFalso);
  EXPECT_EQ(EsisteFile((cartella / "missing.sta").string()), kFalso);
  EXPECT_EQ(EsisteFile(""), kFalso);
  std::filesystem::remove_all(cartella);
}

// Slot 0 of the list is a placeholder; the names live in slots 1 to 4, newest first, and slot i is
// saved under the key prefix followed by i.
class RecentFiles : public ::testing::Test {
 protected:
  std::string Salvato(int i) const {
    return archivio.Leggi("Vardo", "Settings", "Recent" + std::to_string(i), "<none>");
  }
  ImpostazioniMemoria archivio;
  std::vector<std::string> lista{"", "a.sta", "b.sta", "c.sta", "d.sta"};
};

// "c.sta" leaves slot 3 for slot 1, "a.sta" and "b.sta" move down one, and "d.sta" stays in slot
// 4.
TEST_F(RecentFiles, AnExistingEntryMovesToTheFrontAndTheOthersKeepTheirOrder) {
  AggiornaRecenti("Vardo", lista, "c.sta", "Recent", archivio);
  EXPECT_EQ(lista, (std::vector<std::string>{"", "c.sta", "a.sta", "b.sta", "d.sta"}));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Salvato(i), lista[i]) << i;
}

// An unknown name pushes the entry in slot 4 out. "A.STA" differs from "a.sta" in case alone and
// still counts as new, so it drops "c.sta".
TEST_F(RecentFiles, ANewNameDropsTheOldestAndComparisonIsExact) {
  AggiornaRecenti("Vardo", lista, "e.sta", "Recent", archivio);
  EXPECT_EQ(lista, (std::vector<std::string>{"", "e.sta", "a.sta", "b.sta", "c.sta"}));
  AggiornaRecenti("Vardo", lista, "A.STA", "Recent", archivio);
  EXPECT_EQ(lista, (std::vector<std::string>{"", "A.STA", "e.sta", "a.sta", "b.sta"}));
  EXPECT_EQ(Salvato(4), "b.sta");
}

// An empty vector grows to five elements, and its unused slots are saved as empty texts.
TEST_F(RecentFiles, KeyPrefixAndShortListsAndFixedArrays) {
  std::vector<std::string> corta;
  AggiornaRecenti("Vardo", corta, "x.rtr", "RecentTr", archivio);
  EXPECT_EQ(corta, (std::vector<std::string>{"", "x.rtr", "", "", ""}));
  EXPECT_EQ(archivio.Leggi("Vardo", "Settings", "RecentTr1", "<none>"), "x.rtr");
  EXPECT_EQ(archivio.Leggi("Vardo", "Settings", "RecentTr4", "<none>"), "");
  EXPECT_EQ(Salvato(1), "<none>");  // the other list is left alone

  // A fixed array is accepted as well; its size already covers the slots that are used.
  std::array<std::string, 5> fissa{"", "p", "q", "", ""};
  AggiornaRecenti("Vardo", fissa, "q", "Recent", archivio);
  EXPECT_EQ(fissa, (std::array<std::string, 5>{"", "q", "p", "", ""}));
}

}  // namespace vardo
