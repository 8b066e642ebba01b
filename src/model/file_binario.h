#pragma once
// Little-endian binary forms of the program's files, and the generic writer and reader of any
// record that lists its fields with Campi(v). Texts are written as a 16-bit length and their
// Windows-1252 bytes; a resizable array inside a record as its descriptor (dimension count,
// element count, lower bound) and its elements; a fixed array as its elements only.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/codifica.h"
#include "model/tipi_record.h"

namespace vardo {

class ScrittoreBinario {
 public:
  void Byte(uint8_t b) { dati_.push_back(static_cast<char>(b)); }
  void I16(int16_t v) { Raw(&v, 2); }
  void I32(int32_t v) { Raw(&v, 4); }
  void F32(float v) { Raw(&v, 4); }
  void F64(double v) { Raw(&v, 8); }
  void Bytes(const void* p, std::size_t n) { dati_.append(static_cast<const char*>(p), n); }
  // 16-bit length, then the bytes in the file's code page (longer texts are cut at 65535 bytes).
  void Testo(const std::string& utf8);

  const std::string& Dati() const { return dati_; }
  std::size_t Posizione() const { return dati_.size(); }

 private:
  void Raw(const void* p, std::size_t n) {
    // The files are little-endian, as is every machine the program runs on.
    static_assert(std::endian::native == std::endian::little);
    dati_.append(static_cast<const char*>(p), n);
  }
  std::string dati_;
};

// Reads from a whole file held in memory. Reading past the end gives zeros and sets Finito();
// a descriptor or tag that no sound file holds sets Danneggiato(). Neither ever throws.
class LettoreBinario {
 public:
  explicit LettoreBinario(std::string_view dati) : dati_(dati) {}

  uint8_t Byte() {
    uint8_t v = 0;
    Raw(&v, 1);
    return v;
  }
  int16_t I16() {
    int16_t v = 0;
    Raw(&v, 2);
    return v;
  }
  int32_t I32() {
    int32_t v = 0;
    Raw(&v, 4);
    return v;
  }
  float F32() {
    float v = 0;
    Raw(&v, 4);
    return v;
  }
  double F64() {
    double v = 0;
    Raw(&v, 8);
    return v;
  }
  void Bytes(void* p, std::size_t n) { Raw(p, n); }
  std::string Testo();

  std::size_t Posizione() const { return pos_; }
  std::size_t Restanti() const { return dati_.size() - pos_; }
  bool AllaFine() const { return pos_ >= dati_.size(); }
  bool Finito() const { return finito_; }
  bool Danneggiato() const { return danneggiato_; }
  void SegnaDanneggiato() { danneggiato_ = true; }
  // Nothing more is read once the file is found damaged.
  bool Fermo() const { return finito_ || danneggiato_; }

 private:
  void Raw(void* p, std::size_t n) {
    if (Fermo() || n > Restanti()) {
      std::memset(p, 0, n);
      if (!danneggiato_) finito_ = true;
      pos_ = dati_.size();
      return;
    }
    std::memcpy(p, dati_.data() + pos_, n);
    pos_ += n;
  }
  std::string_view dati_;
  std::size_t pos_ = 0;
  bool finito_ = false;
  bool danneggiato_ = false;
};

namespace dettaglio {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsTestoFisso : std::false_type {};
template <std::size_t N>
struct IsTestoFisso<TestoFisso<N>> : std::true_type {};
}  // namespace dettaglio

template <class T>
void ScriviCampo(ScrittoreBinario& s, const T& x);
template <class T>
void LeggiCampo(LettoreBinario& l, T& x);

void ScriviVariante(ScrittoreBinario& s, const Variante& v);
void LeggiVariante(LettoreBinario& l, Variante& v);

// Smallest number of bytes an element of type T takes in a file (texts and arrays count their
// length or descriptor only): bounds the element counts a reader accepts.
template <class T>
std::size_t MinimoByte();

struct VisitaScrittura {
  ScrittoreBinario& s;
  template <class T>
  void operator()(const T& x) {
    ScriviCampo(s, x);
  }
};
struct VisitaLettura {
  LettoreBinario& l;
  template <class T>
  void operator()(T& x) {
    LeggiCampo(l, x);
  }
};
struct VisitaMinimo {
  std::size_t n = 0;
  template <class T>
  void operator()(const T&) {
    n += MinimoByte<T>();
  }
};

template <class T>
std::size_t MinimoByte() {
  using namespace dettaglio;
  if constexpr (std::is_arithmetic_v<T>)
    return sizeof(T);
  else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Variante> ||
                     IsVector<T>::value)
    return 2;
  else if constexpr (IsTestoFisso<T>::value)
    return sizeof(T{}.c);
  else if constexpr (IsArray<T>::value)
    return std::tuple_size_v<T> * MinimoByte<typename T::value_type>();
  else {
    VisitaMinimo v;
    T tmp{};
    tmp.Campi(v);
    return v.n;
  }
}

// Array descriptor inside a record: an empty vector is an array that holds nothing.
template <class T>
void ScriviVettore(ScrittoreBinario& s, const std::vector<T>& v) {
  if (v.empty()) {
    s.I16(0);
    return;
  }
  s.I16(1);
  s.I32(static_cast<int32_t>(v.size()));
  s.I32(0);
  for (const T& e : v) ScriviCampo(s, e);
}

// The most elements an array may announce: what the remaining bytes can hold.
template <class T>
bool ConteggioPlausibile(const LettoreBinario& l, int64_t n) {
  if (n < 0) return false;
  const std::size_t minimo = MinimoByte<T>();
  const std::size_t limite = minimo == 0 ? (1u << 20) : l.Restanti() / minimo;
  return static_cast<uint64_t>(n) <= limite;
}

template <class T>
void LeggiVettore(LettoreBinario& l, std::vector<T>& v) {
  v.clear();
  const int16_t dimensioni = l.I16();
  if (l.Fermo() || dimensioni == 0) return;
  if (dimensioni != 1) {
    l.SegnaDanneggiato();
    return;
  }
  const int32_t conteggio = l.I32();
  const int32_t inferiore = l.I32();
  if (l.Fermo()) return;
  // Arrays are allocated from 0; a file with a higher lower bound keeps its elements in place.
  if (inferiore < 0 || inferiore > 1 || !ConteggioPlausibile<T>(l, conteggio)) {
    l.SegnaDanneggiato();
    return;
  }
  // The elements are added as they are read, so that memory follows the bytes the file really
  // holds: a count that the rest of the file only seems to hold (its elements read as empty
  // arrays of two bytes each) cannot make a huge allocation before the file proves damaged.
  v.resize(static_cast<std::size_t>(inferiore));
  v.reserve(static_cast<std::size_t>(inferiore) +
            std::min<std::size_t>(static_cast<std::size_t>(conteggio), 1024));
  for (int32_t i = 0; i < conteggio && !l.Fermo(); ++i) LeggiCampo(l, v.emplace_back());
}

template <class T>
void ScriviCampo(ScrittoreBinario& s, const T& x) {
  using namespace dettaglio;
  if constexpr (std::is_same_v<T, uint8_t>)
    s.Byte(x);
  else if constexpr (std::is_same_v<T, int16_t>)
    s.I16(x);
  else if constexpr (std::is_same_v<T, int32_t>)
    s.I32(x);
  else if constexpr (std::is_same_v<T, float>)
    s.F32(x);
  else if constexpr (std::is_same_v<T, double>)
    s.F64(x);
  else if constexpr (std::is_same_v<T, std::string>)
    s.Testo(x);
  else if constexpr (std::is_same_v<T, Variante>)
    ScriviVariante(s, x);
  else if constexpr (IsTestoFisso<T>::value)
    s.Bytes(x.c.data(), x.c.size());
  else if constexpr (IsArray<T>::value) {
    if constexpr (std::is_same_v<typename T::value_type, uint8_t>)
      s.Bytes(x.data(), x.size());
    else
      for (const auto& e : x) ScriviCampo(s, e);
  } else if constexpr (IsVector<T>::value)
    ScriviVettore(s, x);
  else {
    static_assert(std::is_class_v<T>, "field kind without a file form");
    VisitaScrittura v{s};
    const_cast<T&>(x).Campi(v);
  }
}

template <class T>
void LeggiCampo(LettoreBinario& l, T& x) {
  using namespace dettaglio;
  if constexpr (std::is_same_v<T, uint8_t>)
    x = l.Byte();
  else if constexpr (std::is_same_v<T, int16_t>)
    x = l.I16();
  else if constexpr (std::is_same_v<T, int32_t>)
    x = l.I32();
  else if constexpr (std::is_same_v<T, float>)
    x = l.F32();
  else if constexpr (std::is_same_v<T, double>)
    x = l.F64();
  else if constexpr (std::is_same_v<T, std::string>)
    x = l.Testo();
  else if constexpr (std::is_same_v<T, Variante>)
    LeggiVariante(l, x);
  else if constexpr (IsTestoFisso<T>::value)
    l.Bytes(x.c.data(), x.c.size());
  else if constexpr (IsArray<T>::value) {
    if constexpr (std::is_same_v<typename T::value_type, uint8_t>)
      l.Bytes(x.data(), x.size());
    else
      for (auto& e : x) LeggiCampo(l, e);
  } else if constexpr (IsVector<T>::value)
    LeggiVettore(l, x);
  else {
    VisitaLettura v{l};
    x.Campi(v);
  }
}

// Number of bytes a value takes in a file.
template <class T>
std::size_t ByteNelFile(const T& x) {
  ScrittoreBinario s;
  ScriviCampo(s, x);
  return s.Posizione();
}

}  // namespace vardo
