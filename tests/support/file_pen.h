/*
 * Builds an old project file as one block of zeroed bytes, in which the setters overwrite single
 * fields and which Scrivi then puts on disk. The named setters know the offsets and pass through
 * I16, I32 and F32 down to Metti, which does the byte order. A field no setter touches stays zero.
 * Later calls overwrite earlier ones, so a test can write a sound section first and then spoil one
 * value.
 */
#pragma once
// Synthetic project files of the versions before 4: records of 11454 bytes, each field put at
// its offset byte by byte in little-endian order, so the tests never depend on a real old file.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vardo::test {

class FilePen {
 public:
  static constexpr std::size_t kRecord = 11454;
  using Punti = std::vector<std::pair<float, float>>;

  explicit FilePen(std::size_t record = 11) : byte_(record * kRecord, '\0') {}

  void I16(int record, std::size_t offset, int16_t v) {
    Metti(record, offset, static_cast<uint16_t>(v), 2);
  }
  void I32(int record, std::size_t offset, int32_t v) {
    Metti(record, offset, static_cast<uint32_t>(v), 4);
  }
  // The bits of the float are copied unchanged, not converted to an integer: 1.0f is stored as 00
  // 00 80 3F.
  void F32(int record, std::size_t offset, float v) {
    uint32_t bit = 0;
    std::memcpy(&bit, &v, sizeof bit);
    Metti(record, offset, bit, 4);
  }

  // Record 1: settings and ground profile (vertices 1..n; index 0 stays unused).
  void Impostazioni(int16_t conci, int16_t metodo, int16_t raggi, int16_t vista, float kh,
                    int16_t k1, int16_t k2) {
    I16(1, 0, conci);
    I16(1, 2, metodo);
    I16(1, 4, raggi);
    I16(1, 816, vista);
    F32(1, 818, kh);
    I16(1, 826, k1);
    I16(1, 828, k2);
  }
  void Profilo(const Punti& p) {
    I16(1, 6, static_cast<int16_t>(p.size()));
    Vertici(1, 8, 412, p);
  }
  // Changes the count alone and leaves the vertices as they are. Call it after Profilo, which
  // writes the count too.
  void ConteggioProfilo(int16_t n) { I16(1, 6, n); }
  // Record 4.
  void Falda(const Punti& p) {
    I16(4, 2, static_cast<int16_t>(p.size()));
    Vertici(4, 4, 408, p);
  }
  void ConteggioFalda(int16_t n) { I16(4, 2, n); }
  // Record 9: bounds in whole metres, interval counts.
  void Maglia(int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax, int32_t nx, int32_t ny) {
    const int32_t v[] = {xmin, ymin, xmax, ymax, nx, ny};
    for (std::size_t k = 0; k < 6; ++k) I32(9, 4 * k, v[k]);
  }
  // Record 10: the strata count, one stratum's soil, one boundary line.
  void NumeroStrati(int16_t n) { I16(10, 0, n); }
  // The weight is a 16-bit field, so its array advances by 2 where the others advance by 4:
  // stratum 3 has its cohesion at 14 and its weight at 256.
  void Strato(int i, float coesione, float attrito, int16_t peso, int32_t saturo, int32_t colore) {
    const std::size_t k = static_cast<std::size_t>(i);
    F32(10, 2 + 4 * k, coesione);
    F32(10, 126 + 4 * k, attrito);
    I16(10, 250 + 2 * k, peso);
    I32(10, 396 + 4 * k, saturo);
    I32(10, 480 + 4 * k, colore);
  }
  void Linea(int i, const Punti& p) {
    ConteggioLinea(i, static_cast<int16_t>(p.size()));
    for (std::size_t j = 1; j <= p.size(); ++j) {
      const std::size_t o = 4 * (static_cast<std::size_t>(i) + 11 * j);
      F32(10, 806 + o, p[j - 1].first);
      F32(10, 6130 + o, p[j - 1].second);
    }
  }
  void ConteggioLinea(int i, int16_t n) { I16(10, 564 + 2 * static_cast<std::size_t>(i), n); }
  // Record 11.
  void Superficie(int16_t tipo, const Punti& p) {
    I16(11, 0, static_cast<int16_t>(p.size()));
    I16(11, 2, tipo);
    Vertici(11, 4, 408, p);
  }
  void ConteggioSuperficie(int16_t n) { I16(11, 0, n); }

  const std::string& Byte() const { return byte_; }
  // Set the fields first, since a setter writing beyond the new end would fall outside the buffer.
  void Tronca(std::size_t n) { byte_.resize(n); }
  void Scrivi(const std::string& percorso) const {
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f.write(byte_.data(), static_cast<std::streamsize>(byte_.size()));
  }

 private:
  // Records count from 1: record 2, offset 2 starts at byte 11456. Nothing checks the range, so
  // the field must lie within byte_.
  void Metti(int record, std::size_t offset, uint32_t v, int n) {
    const std::size_t i = static_cast<std::size_t>(record - 1) * kRecord + offset;
    for (int k = 0; k < n; ++k)
      byte_[i + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
  }
  // The callers' X and Y arrays lie 404 bytes apart, room for indices 0 to 100, so p may hold at
  // most 100 points.
  void Vertici(int record, std::size_t xOffset, std::size_t yOffset, const Punti& p) {
    for (std::size_t i = 1; i <= p.size(); ++i) {
      F32(record, xOffset + 4 * i, p[i - 1].first);
      F32(record, yOffset + 4 * i, p[i - 1].second);
    }
  }
  std::string byte_;
};

}  // namespace vardo::test
