/*
 * Checks the binary record format and the Windows-1252 text conversion. Esempio lists its fields
 * once in Campi, and that order fixes the byte layout for both writing and reading. Campione
 * supplies one filled record; the tests write it, compare bytes at known offsets and read it back,
 * then cut or alter the bytes and expect the reader to report it.
 */
#include "model/file_binario.h"

#include <gtest/gtest.h>

#include "model/codifica.h"

namespace vardo {
namespace {

struct Interno {
  int16_t a = 0;
  std::string t;
  template <class V>
  void Campi(V& v) {
    v(a);
    v(t);
  }
  friend bool operator==(const Interno&, const Interno&) = default;
};

struct Esempio {
  uint8_t b = 0;
  float f = 0;
  Riservato<3> r{};
  TestoFisso<5> fisso;
  Variante var;
  std::vector<Punto> punti;
  std::array<Interno, 2> coppia{};
  std::vector<int16_t> vuoto;
  double d = 0;
  template <class V>
  void Campi(V& v) {
    v(b);
    v(f);
    v(r);
    v(fisso);
    v(var);
    v(punti);
    v(coppia);
    v(vuoto);
    v(d);
  }
  friend bool operator==(const Esempio&, const Esempio&) = default;
};

Esempio Campione() {
  Esempio e;
  e.b = 200;
  e.f = 1.5f;
  e.r = {1, 2, 3};
  e.fisso.Imposta("MESH");
  e.var.tipo = Variante::Data;
  e.var.numero = 45000.25;
  e.punti = {{0, 0}, {1.25f, -2.5f}};
  e.coppia[1] = {7, "città"};
  e.d = -3.0;
  return e;
}

}  // namespace

TEST(BinaryFile, RecordWritesItsFieldsWithoutGapsAndReadsBack) {
  const Esempio e = Campione();
  ScrittoreBinario s;
  ScriviCampo(s, e);
  // 1 + 4 + 3 + 5 + (2 + 8) + (2 + 4 + 4 + 2*8) + (2+2 + 2+2+5) + 2 + 8
  EXPECT_EQ(s.Posizione(), 72u);
  const std::string& b = s.Dati();
  EXPECT_EQ(static_cast<uint8_t>(b[0]), 200);
  // Offset 8 is 1 + 4 + 3. A fixed text has no length prefix, so "MESH" fills its five bytes with
  // one trailing blank.
  EXPECT_EQ(b.substr(8, 5), "MESH ");
  EXPECT_EQ(b.substr(23, 2), std::string("\x01\x00", 2));          // one dimension
  EXPECT_EQ(b.substr(25, 4), std::string("\x02\x00\x00\x00", 4));  // two elements
  EXPECT_EQ(b.substr(29, 4), std::string(4, '\0'));                // lower bound 0
  // The std::array coppia has no descriptor. It starts at 33 + 16 = 49, element 0 takes four
  // bytes, and a of element 1 fills 53 and 54.
  EXPECT_EQ(b.substr(55, 2), std::string("\x05\x00", 2));  // text of five Windows-1252 bytes
  EXPECT_EQ(static_cast<uint8_t>(b[61]), 0xE0);            // à in Windows-1252
  EXPECT_EQ(b.substr(62, 2), std::string("\0\0", 2));      // empty array: no dimension

  LettoreBinario l(b);
  Esempio r;
  LeggiCampo(l, r);
  EXPECT_FALSE(l.Finito());
  EXPECT_FALSE(l.Danneggiato());
  EXPECT_TRUE(l.AllaFine());
  EXPECT_EQ(r, e);
}

TEST(BinaryFile, DamagedAndTruncatedInputsStopCleanly) {
  ScrittoreBinario s;
  ScriviCampo(s, Campione());
  const std::string buono = s.Dati();
  for (std::size_t n = 0; n < buono.size(); ++n) {
    LettoreBinario l(std::string_view(buono).substr(0, n));
    Esempio r;
    LeggiCampo(l, r);
    // Either flag will do, but no prefix, not even the empty one, may pass for a whole record.
    EXPECT_TRUE(l.Finito() || l.Danneggiato()) << "cut at " << n;
  }
  struct Caso {
    std::size_t offset;
    std::string byte;
    const char* cosa;
  };
  // Offsets in the 72-byte record: 13 is the tag of var, 23 the dimension count of punti, 25 its
  // element count and 29 its lower bound.
  const Caso casi[] = {
      {23, std::string("\x02\x00", 2), "two dimensions"},
      {25, std::string("\xff\xff\xff\x7f", 4), "huge count"},
      {25, std::string("\xff\xff\xff\xff", 4), "negative count"},
      {29, std::string("\x05\x00\x00\x00", 4), "lower bound 5"},
      {13, std::string("\x63\x00", 2), "unknown tag"},
  };
  for (const auto& c : casi) {
    std::string d = buono;
    d.replace(c.offset, c.byte.size(), c.byte);
    LettoreBinario l(d);
    Esempio r;
    LeggiCampo(l, r);
    EXPECT_TRUE(l.Danneggiato()) << c.cosa;
  }
}

TEST(Encoding, Cp1252RoundTripsEveryByteAndMapsTheSpecialRange) {
  std::string tutti;
  // The range includes bytes that Windows-1252 leaves unassigned, such as 0x81; they must survive
  // the round trip too.
  for (int i = 1; i < 256; ++i) tutti += static_cast<char>(i);
  EXPECT_EQ(ACp1252(DaCp1252(tutti)), tutti);
  EXPECT_EQ(DaCp1252("\x80"), "€");
  EXPECT_EQ(ACp1252("€ é “x”"), "\x80 \xE9 \x93x\x94");
  EXPECT_EQ(ACp1252("Ω"), "?");
}

}  // namespace vardo
