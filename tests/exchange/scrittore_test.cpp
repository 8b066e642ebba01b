// The writer's lines byte for byte, its numbers, its file handling and the export driver.
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <locale>
#include <random>

#include "aiuto_dxf.h"
#include "exchange/cdxf.h"
#include "exchange/esporta_dxf.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

using test::CartellaDxf;
using test::LeggiByte;
using test::Righe;
using Linee = std::vector<std::string>;

// Group codes are padded to three characters, and that padding is part of what the tests compare.
// With kCoda this makes eight lines, the complete content of an export without entities.
const Linee kTesta = {"  0", "SECTION", "  2", "ENTITIES"};
const Linee kCoda = {"  0", "ENDSEC", "  0", "EOF"};

// Runs the writer against real files in the test's own folder, while risponditore_ collects the
// messages meant for the user.
class DxfWriter : public CartellaDxf {
 protected:
  // The entity lines that `scrivi` writes between the section header and its end.
  Linee Entita(const std::function<void(cDxf&)>& scrivi) {
    // Uses EXPECT rather than ASSERT because ASSERT needs a void function, and this one returns
    // the lines. Reading back comes after Chiudi, when the closing section has been written.
    cDxf w;
    const std::string f = Percorso("e.dxf");
    EXPECT_TRUE(w.Apri(f));
    scrivi(w);
    EXPECT_TRUE(w.Chiudi());
    Linee r = Righe(LeggiByte(f));
    EXPECT_GE(r.size(), 8u);
    EXPECT_EQ(Linee(r.begin(), r.begin() + 4), kTesta);
    EXPECT_EQ(Linee(r.end() - 4, r.end()), kCoda);
    return Linee(r.begin() + 4, r.end() - 4);
  }
  RisponditoreTest risponditore_;
};

// A line from (0, 0) to (10, 2.5) with colour 0: codes 10 and 20 hold the start, 11 and 21 the
// end.
TEST_F(DxfWriter, OneLineGivesTheWholeFileByteForByte) {
  cDxf w;
  const std::string f = Percorso("linea.dxf");
  ASSERT_TRUE(w.Apri(f));
  w.Linea("1", 0, 0, 10, 2.5f, 0);
  ASSERT_TRUE(w.Chiudi());
  // Raw bytes are compared here, so the CR LF endings count as well as the text of the lines.
  EXPECT_EQ(LeggiByte(f),
            "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n1\r\n 62\r\n0\r\n"
            " 10\r\n0\r\n 20\r\n0\r\n 11\r\n10\r\n 21\r\n2.5\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

// The padding differs between entities and must stay so: a LINE has " 62" and "0", a TEXT " 62 "
// and " 0 ", a POLYLINE " 10 " where a LINE has " 10".
TEST_F(DxfWriter, EntityLayouts) {
  struct Caso {
    const char* nome;
    std::function<void(cDxf&)> scrivi;
    Linee attese;
  };
  // The box goes 5,0 to 1,0 to 1,2 to 5,2 and back, without sorting its corners. In names and
  // texts a control character becomes one blank, so CR LF gives two; a real line break would split
  // the value and shift the code and value pairs after it. The euro sign exists in Windows-1252
  // and becomes byte 80, while sigma does not and is written as \U+03C3.
  const std::vector<Caso> casi = {
      {"text",
       [](cDxf& w) { w.ExpTesto("1", "ab", 0.6f, 1, 2, 0, 0, 0); },
       {"  0", "TEXT", "  8", "1", " 62 ", " 0 ", " 10", "1", " 20", "2", " 40", "0.6", "  1", "ab",
        " 50", "0"}},
      {"centred text",
       [](cDxf& w) { w.ExpTesto("T", "c", 1, -3, 4.25f, 90, 1, 5); },
       {"  0", "TEXT", "  8", "T",   " 62 ", " 5 ", " 10", "-3",  " 20", "4.25", " 40",
        "1",   "  1",  "c",   " 50", "90",   " 72", " 1",  " 11", "-3",  " 21",  "4.25"}},
      {"arc",
       [](cDxf& w) { w.Arco("1", 1, 2, 3, 0, 180, 255); },
       {"  0", "ARC", "  8", "1", " 62", "255", " 10", "1", " 20", "2", " 40", "3", " 50", "0",
        " 51", "180"}},
      {"circle without colour",
       [](cDxf& w) { w.Cerchio("1", 1, 2, 0.5f); },
       {"  0", "CIRCLE", "  8", "1", " 10", "1", " 20", "2", " 40", "0.5"}},
      {"box with x2 < x1 keeps its corners",
       [](cDxf& w) { w.Box("1", 5, 0, 1, 2, 8); },
       {"  0", "LINE", "  8", "1", " 62", "8", " 10", "5", " 20", "0", " 11", "1", " 21", "0",
        "  0", "LINE", "  8", "1", " 62", "8", " 10", "1", " 20", "0", " 11", "1", " 21", "2",
        "  0", "LINE", "  8", "1", " 62", "8", " 10", "1", " 20", "2", " 11", "5", " 21", "2",
        "  0", "LINE", "  8", "1", " 62", "8", " 10", "5", " 20", "2", " 11", "5", " 21", "0"}},
      {"polyline on an empty layer",
       [](cDxf& w) {
         // The first list holds the number of vertices and the coordinates start at index 1, so
         // the leading zeros are not drawn. The header repeats the first vertex (1, 2) before the
         // two VERTEX records. Ppoly also changes the caller's empty layer name to "0".
         VerticiPpoly xy{std::vector<float>{2}, {0, 1, 3}, {0, 2, -0.25f}};
         std::string liv;
         w.Ppoly(xy, liv);
         EXPECT_EQ(liv, "0");
       },
       {"  0", "POLYLINE", "  8",  "0", " 66",  "     1", " 10 ", "1",      " 20 ", "2",
        "  0", "VERTEX",   "  8",  "0", " 10 ", "1",      " 20 ", "2",      "  0",  "VERTEX",
        "  8", "0",        " 10 ", "3", " 20 ", "-0.25",  "  0",  "SEQEND", "  8",  "0"}},
      {"vertices and SEQEND on layer 0",
       [](cDxf& w) {
         // With a layer name given, just the POLYLINE header carries it; the VERTEX and the SEQEND
         // stay on layer 0.
         VerticiPpoly xy{std::vector<float>{1}, {0, 7}, {0, 8}};
         std::string liv = "P";
         w.Ppoly(xy, liv);
       },
       {"  0",    "POLYLINE", "  8", "P",    " 66", "     1", " 10 ", "7",   " 20 ",   "8",   "  0",
        "VERTEX", "  8",      "0",   " 10 ", "7",   " 20 ",   "8",    "  0", "SEQEND", "  8", "0"}},
      {"numbers",
       [](cDxf& w) { w.Linea("1", 12.5f, 3, -0.25f, 1e8f, 0); },
       {"  0", "LINE", "  8", "1", " 62", "0", " 10", "12.5", " 20", "3", " 11", "-0.25", " 21",
        "1E+08"}},
      {"line breaks and controls in names become blanks",
       [](cDxf& w) { w.ExpTesto("a\nb", "x\r\ny\tz", 1, 0, 0, 0, 0, 0); },
       {"  0", "TEXT", "  8", "a b", " 62 ", " 0 ", " 10", "0", " 20", "0", " 40", "1", "  1",
        "x  y z", " 50", "0"}},
      {"texts in Windows-1252, others escaped",
       [](cDxf& w) { w.ExpTesto("è", "σ=€", 1, 0, 0, 0, 0, 0); },
       {"  0", "TEXT", "  8", "\xE8", " 62 ", " 0 ", " 10", "0", " 20", "0", " 40", "1", "  1",
        "\\U+03C3=\x80", " 50", "0"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Lines are compared untrimmed, so a lost or added blank in a code or value fails the case.
    EXPECT_EQ(Entita(c.scrivi), c.attese);
  }
}

// The coordinates of the LINE entities (strict layout) and the texts of a piece of output.
struct Disegno {
  // Start x, start y, end x, end y, kept as the written text so that number formatting is checked
  // too.
  std::vector<std::array<std::string, 4>> linee;
  std::vector<std::array<std::string, 3>> testi;  // x, y, rotation
};
// Finds entities by the pair "  0" and type, then reads values at fixed distances from it. In a
// LINE the start x is 7 lines on and the end y 13. A changed field order in the writer therefore
// needs new offsets here.
Disegno Leggi(const Linee& r) {
  Disegno d;
  for (std::size_t i = 0; i + 1 < r.size(); ++i) {
    if (r[i] == "  0" && r[i + 1] == "LINE") {
      EXPECT_EQ(r[i + 6], " 10");
      d.linee.push_back({r[i + 7], r[i + 9], r[i + 11], r[i + 13]});
    } else if (r[i] == "  0" && r[i + 1] == "TEXT") {
      // Code 72 follows the rotation in a centred text and is absent otherwise, so this also
      // checks that the dimension text is centred.
      EXPECT_EQ(r[i + 16], " 72");
      d.testi.push_back({r[i + 7], r[i + 9], r[i + 15]});
    }
  }
  return d;
}

// EportaQuotaDXF takes the tick by reference and flips its sign whenever it draws, so the calls
// below depend on their order: 0.5 becomes -0.5, then 0.5, then -0.5 again.
TEST_F(DxfWriter, DimensionsAndTheNegatedTick) {
  float tick = 0.5f;
  uint8_t orizzontale = 1, verticale = 2, altra = 3;
  Disegno h, v, h2;
  // A direction other than 1 or 2 writes no entity and leaves the tick's sign alone.
  const Linee nulla =
      Entita([&](cDxf& w) { w.EportaQuotaDXF("1", 1, 0, 0, 10, 0, 2, tick, "x", altra, 0); });
  EXPECT_TRUE(nulla.empty());
  EXPECT_EQ(tick, 0.5f);
  // The ends are given as 10 then 0, yet the line comes out from 0 to 10. Its y is 0 less the
  // distance 2.
  h = Leggi(Entita(
      [&](cDxf& w) { w.EportaQuotaDXF("1", 1, 10, 0, 0, 0, 2, tick, "10", orizzontale, 0); }));
  EXPECT_EQ(tick, -0.5f);
  using L = std::array<std::string, 4>;
  // The dimension line comes first, then four strokes for each end. With the tick already negated
  // the first stroke goes outwards: 0 - 0.5 = -0.5 on the left, 10 + 0.5 = 10.5 on the right. The
  // oblique stroke reaches half a tick, 0.25, to both sides of the end.
  const std::vector<L> attese = {{"0", "-2", "10", "-2"},
                                 {"0", "-2", "-0.5", "-2"},
                                 {"0", "-2", "0", "-2.5"},
                                 {"0", "-2", "0", "-1.5"},
                                 {"0.25", "-1.75", "-0.25", "-2.25"},
                                 {"10", "-2", "10.5", "-2"},
                                 {"10", "-2", "10", "-2.5"},
                                 {"10", "-2", "10", "-1.5"},
                                 {"10.25", "-1.75", "9.75", "-2.25"}};
  EXPECT_EQ(h.linee, attese);
  ASSERT_EQ(h.testi.size(), 1u);
  // Centred at half the length, x = 5, and half a unit above the line at y = -2.
  EXPECT_EQ(h.testi[0], (std::array<std::string, 3>{"5", "-1.5", "0"}));

  // The same variable again: the ticks go to the other side.
  h2 = Leggi(Entita(
      [&](cDxf& w) { w.EportaQuotaDXF("1", 1, 0, 0, 10, 0, 2, tick, "10", orizzontale, 0); }));
  EXPECT_EQ(tick, 0.5f);
  ASSERT_EQ(h2.linee.size(), 9u);
  // The tick is positive now, so the first stroke points inwards, from 0 to 0.5.
  EXPECT_EQ(h2.linee[1], (L{"0", "-2", "0.5", "-2"}));

  v = Leggi(
      Entita([&](cDxf& w) { w.EportaQuotaDXF("1", 1, 3, 8, 3, 2, 1, tick, "6", verticale, 0); }));
  EXPECT_EQ(tick, -0.5f);
  ASSERT_EQ(v.linee.size(), 9u);
  // The vertical line stands at x = 3 - 1 = 2 and runs upwards from 2 to 8, although the ends were
  // given as 8 and 2.
  EXPECT_EQ(v.linee[0], (L{"2", "2", "2", "8"}));
  EXPECT_EQ(v.linee[1], (L{"2", "2", "2", "1.5"}));
  EXPECT_EQ(v.linee[8], (L{"2.25", "8.25", "1.75", "7.75"}));
  ASSERT_EQ(v.testi.size(), 1u);
  // Unlike the horizontal case the text sits on the line itself, at y = (2 + 8) / 2 = 5, turned by
  // 90 degrees.
  EXPECT_EQ(v.testi[0], (std::array<std::string, 3>{"2", "5", "90"}));
}

TEST(FormatDxf, NumberTexts) {
  // Seven significant digits: 1234567 still fits, 12345678 is rounded and gets an exponent. Small
  // values change form between 0.0001 and 1E-05, and negative zero loses its sign.
  const std::vector<std::pair<float, std::string>> casi = {{12.5f, "12.5"},
                                                           {3.0f, "3"},
                                                           {-0.25f, "-0.25"},
                                                           {1e8f, "1E+08"},
                                                           {1e-5f, "1E-05"},
                                                           {-0.0f, "0"},
                                                           {0.1f, "0.1"},
                                                           {1234567.0f, "1234567"},
                                                           {12345678.0f, "1.234568E+07"},
                                                           {1e-4f, "0.0001"},
                                                           {2.0f / 3.0f, "0.6666667"},
                                                           {255.0f, "255"}};
  for (const auto& [v, t] : casi) EXPECT_EQ(FormatDXF(v), t) << v;
  // Integers have their own overload that keeps all eight digits; as a float this value would read
  // 1.671168E+07.
  EXPECT_EQ(FormatDXF(int32_t{16711680}), "16711680");
}

// The fast conversion gives the digits of a correctly rounded one (halves to even) over
// every magnitude, exact halves and the carry of 9999999.5 included.
TEST(FormatDxf, AgreesWithACorrectlyRoundedConversion) {
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 g(7);
  // 1234562.5 and 1234563.5 are exact halves at the seventh digit and round to the even neighbours
  // 1234562 and 1234564. The smallest subnormal and the largest finite float mark the ends of the
  // range.
  std::vector<float> valori = {1234562.5f, 1234563.5f, 9999999.5f,    0.99999995f,
                               123456.25f, 1e-45f,     3.4028235e38f, 1e7f,
                               9999999.0f, 1e-4f,      9.9999997e-5f};
  for (int i = 0; i < 300000; ++i) {
    // Random bit patterns spread over the exponents, which random values from an interval would
    // not. Infinities and NaN are dropped, and the product with 0.013 adds ordinary sizes up to
    // about 3900.
    const uint32_t bit = g();
    float v;
    std::memcpy(&v, &bit, sizeof v);
    if (std::isfinite(v)) valori.push_back(v);
    valori.push_back(static_cast<float>(i) * 0.013f);
  }
  int diversi = 0;
  for (float v : valori) {
    // to_chars writes negative zero as "-0" where FormatDXF gives "0", so zeros are left to the
    // table above.
    if (v == 0.0f) continue;
    char atteso[40];
    const auto r = std::to_chars(atteso, atteso + sizeof atteso, v, std::chars_format::general, 7);
    std::string a(atteso, r.ptr);
    for (char& c : a) c = c == 'e' ? 'E' : c;
    // The counter rises on each mismatch, but just the first five are printed, so a broken
    // conversion does not flood the log.
    if (FormatDXF(v) != a && ++diversi <= 5) ADD_FAILURE() << a << " written as " << FormatDXF(v);
  }
  EXPECT_EQ(diversi, 0);
}

struct Virgola : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(DxfWriter, APointUnderADecimalCommaLocale) {
  // Copied into a string because a later setlocale call may overwrite the returned text.
  const std::string primaC = std::setlocale(LC_NUMERIC, nullptr);
  // Takes the first of these locales that is installed. With none of them, the C++ facet below
  // still supplies a decimal comma.
  for (const char* nome : {"it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, nome)) break;
  }
  // The locale owns the facet and deletes it, so the bare new needs no matching delete.
  const std::locale primaCpp =
      std::locale::global(std::locale(std::locale::classic(), new Virgola));
  const Linee r = Entita([](cDxf& w) {
    w.Linea("1", 12.5f, -0.25f, 1e-5f, 3, 0);
    // DXF_OUT_SriveNum writes a value without a group code and, unlike the coordinates, keeps a
    // decimal on whole numbers: 3 becomes "3.0".
    w.DXF_OUT_SriveNum(12.5);
    w.DXF_OUT_SriveNum(3);
  });
  // The C++ locale goes back first, since setting a named one also sets the C locale and would
  // undo the next line. Both are restored before the comparison.
  std::locale::global(primaCpp);
  std::setlocale(LC_NUMERIC, primaC.c_str());
  // Skips the six lines for type, layer and colour.
  EXPECT_EQ(Linee(r.begin() + 6, r.end()),
            (Linee{" 10", "12.5", " 20", "-0.25", " 11", "1E-05", " 21", "3", "12.5", "3.0"}));
}

TEST_F(DxfWriter, FileNumberAndAnEmptyExport) {
  cDxf w;
  // -1 stands for no open file; an open one has a number from 1 upwards.
  EXPECT_EQ(w.NumFileDXF(), -1);
  EXPECT_FALSE(w.FileAperto());
  const std::string f = Percorso("vuoto.dxf");
  ASSERT_TRUE(w.Apri(f));
  EXPECT_GE(w.NumFileDXF(), 1);
  EXPECT_TRUE(w.FileAperto());
  ASSERT_TRUE(w.Chiudi());
  EXPECT_EQ(w.NumFileDXF(), -1);
  Linee attese = kTesta;
  attese.insert(attese.end(), kCoda.begin(), kCoda.end());
  EXPECT_EQ(Righe(LeggiByte(f)), attese);
  // The same object writes another file afterwards.
  ASSERT_TRUE(w.Apri(Percorso("secondo.dxf")));
  w.Cerchio("1", 0, 0, 1);
  EXPECT_TRUE(w.Chiudi());
  // Eight lines of header and end plus ten for a circle without colour.
  EXPECT_EQ(Righe(LeggiByte(Percorso("secondo.dxf"))).size(), 18u);
}

TEST_F(DxfWriter, AClosedWriterWritesNothingAndIsMarkedFailed) {
  cDxf w;
  w.Linea("1", 0, 0, 1, 1, 0);
  std::string liv;
  // Empty coordinate lists must be accepted too, since there is no first vertex to read for the
  // header.
  w.Ppoly({}, liv);
  EXPECT_TRUE(w.Fallito());
  // Writing while closed marks the writer as failed, and Chiudi passes that on as its result
  // without a message to the user.
  EXPECT_FALSE(w.Chiudi());
  EXPECT_TRUE(risponditore_.messaggi.empty());
}

class DxfExport : public CartellaDxf {
 protected:
  // Lists what an export leaves behind, temporary files included. The iteration order is
  // unspecified, so compare directly only when a single name is expected.
  std::vector<std::string> FileNellaCartella() {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path().toStdString()))
      r.push_back(e.path().filename().string());
    return r;
  }
  RisponditoreTest risponditore_;
};

// The pass given to EsportaDxf returns an empty string on success or the name of the layer that
// failed. Here the folder is missing, so the pass must not run and the user gets one message with
// the path.
TEST_F(DxfExport, AWriterThatCannotOpenRunsNoPass) {
  cDxf w;
  bool passata = false;
  EXPECT_FALSE(EsportaDxf(w, Percorso("manca/x.dxf"), [&] {
    passata = true;
    return std::string();
  }));
  EXPECT_FALSE(passata);
  ASSERT_EQ(risponditore_.messaggi.size(), 1u);
  EXPECT_NE(risponditore_.messaggi[0].find("manca/x.dxf"), std::string::npos);
  EXPECT_FALSE(w.FileAperto());
}

TEST_F(DxfExport, AFailingLayerKeepsTheOldFileAndLeavesNoPartialOne) {
  const std::string f = Percorso("sezione.dxf");
  test::ScriviByte(f, "OLD");
  cDxf w;
  EXPECT_FALSE(EsportaDxf(w, f, [&] {
    // Writes an entity before failing, so there is partial output to discard.
    w.Linea("1", 0, 0, 1, 1, 0);
    return std::string("Strata");
  }));
  EXPECT_EQ(LeggiByte(f), "OLD");
  EXPECT_EQ(FileNellaCartella(), std::vector<std::string>{"sezione.dxf"});
  ASSERT_EQ(risponditore_.messaggi.size(), 1u);
  EXPECT_NE(risponditore_.messaggi[0].find("Strata"), std::string::npos);
}

TEST_F(DxfExport, SuccessReplacesAnExistingFile) {
  const std::string f = Percorso("sezione.dxf");
  test::ScriviByte(f, "OLD");
  cDxf w;
  EXPECT_TRUE(EsportaDxf(w, f, [&] {
    w.Linea("1", 0, 0, 1, 1, 0);
    return std::string();
  }));
  // Eight lines of header and end plus fourteen for one LINE.
  EXPECT_EQ(Righe(LeggiByte(f)).size(), 22u);
  EXPECT_EQ(FileNellaCartella(), std::vector<std::string>{"sezione.dxf"});
  EXPECT_TRUE(risponditore_.messaggi.empty());
}

}  // namespace
}  // namespace vardo
