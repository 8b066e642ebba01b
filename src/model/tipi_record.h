#pragma once
// Building blocks of the project records. Every record lists its fields, in file order, in a
// member template `Campi(v)` that hands each field to a visitor `v(field)`. The project file,
// the undo snapshots and the size checks are visitors over the same lists, so the layout is
// written down once. Fields keep their declared widths; reserved bytes stay raw so that files
// round-trip bit for bit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vardo {

// A flag: -1 true, 0 false.
using Flag = int16_t;
inline constexpr Flag kVero = -1;
inline constexpr Flag kFalso = 0;
inline constexpr Flag ComeFlag(bool b) { return b ? kVero : kFalso; }

// Raw bytes the program does not read; carried through load and save unchanged.
template <std::size_t N>
using Riservato = std::array<uint8_t, N>;

// A point of the records: two 32-bit floats, x then y.
struct Punto {
  float X = 0.0f;
  float Y = 0.0f;
  template <class V>
  void Campi(V& v) {
    v(X);
    v(Y);
  }
  friend bool operator==(const Punto&, const Punto&) = default;
};

// A vertex of a section line: x, y and the editor's selected flag (10 bytes in the file).
struct RecordVertice {
  float X = 0.0f;
  float Y = 0.0f;
  Flag Selezionato = kFalso;
  template <class V>
  void Campi(V& v) {
    v(X);
    v(Y);
    v(Selezionato);
  }
  friend bool operator==(const RecordVertice&, const RecordVertice&) = default;
};

// Fixed text of N characters (blank-padded in the file), held as its N bytes in the file's
// code page.
template <std::size_t N>
struct TestoFisso {
  std::array<char, N> c{};
  TestoFisso() { c.fill(' '); }
  explicit TestoFisso(const std::string& s) { Imposta(s); }
  void Imposta(const std::string& s) {
    c.fill(' ');
    for (std::size_t i = 0; i < N && i < s.size(); ++i) c[i] = s[i];
  }
  // The text without its trailing blanks.
  std::string Testo() const {
    std::string s(c.begin(), c.end());
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
  }
  friend bool operator==(const TestoFisso&, const TestoFisso&) = default;
};

// A tagged value (empty, null, integer, float, date, text, flag) with its type code.
struct Variante {
  enum Tipo : int16_t {
    Vuoto = 0,
    Nullo = 1,
    Intero16 = 2,
    Intero32 = 3,
    Singolo = 4,
    Doppio = 5,
    Data = 7,
    Testo = 8,
    Booleano = 11
  };
  int16_t tipo = Vuoto;
  double numero = 0.0;  // every numeric kind; a date is days since 30 December 1899
  std::string testo;    // kind Testo
  friend bool operator==(const Variante&, const Variante&) = default;
};

}  // namespace vardo
