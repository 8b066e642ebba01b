/*
 * Converts text between code page 1252 and UTF-8 and tells whether bytes already are UTF-8. Both
 * directions go through code points and share one table for bytes 0x80 to 0x9F, so a byte string
 * turned into UTF-8 and back comes out unchanged.
 */
#include "model/codifica.h"

#include <array>
#include <cstdint>

namespace vardo {
namespace {

// Code points of bytes 0x80..0x9F; the others equal their byte value.
constexpr std::array<char32_t, 32> kAlti = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes suffice, as the largest code point the table supplies is 0x2122. For example, 0x20AC
// becomes E2 82 AC.
void AggiungiUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char ByteDi(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kAlti.size(); ++i)
    if (kAlti[i] == c) return static_cast<char>(0x80 + i);
  // A code point the code page cannot hold becomes a question mark, so such text does not survive
  // a round trip.
  return '?';
}

}  // namespace

std::string DaCp1252(std::string_view byte) {
  std::string out;
  out.reserve(byte.size());
  for (char ch : byte) {
    const auto b = static_cast<uint8_t>(ch);
    char32_t c = b;
    if (b >= 0x80 && b < 0xA0) c = kAlti[b - 0x80];
    AggiungiUtf8(out, c);
  }
  return out;
}

std::string ACp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<uint8_t>(s[i]);
    std::size_t n = 0;
    char32_t c = 0;
    if (b < 0x80) {
      n = 1;
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      n = 2;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 3;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 4;
      c = b & 0x07;
    }
    bool valido = n > 0 && i + n <= s.size();
    for (std::size_t k = 1; valido && k < n; ++k) {
      const auto t = static_cast<uint8_t>(s[i + k]);
      if ((t & 0xC0) != 0x80) valido = false;
      c = (c << 6) | (t & 0x3F);
    }
    // A stray or cut-off sequence passes its first byte through as it is and moves on by one, so
    // reading resumes at the very next byte.
    if (!valido) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    out += ByteDi(c);
    i += n;
  }
  return out;
}

bool Utf8Valido(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t seguiti = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 would exceed 0x10FFFF,
    // so neither may lead.
    if (c < 0x80)
      seguiti = 0;
    else if (c >= 0xC2 && c <= 0xDF)
      seguiti = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      seguiti = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      seguiti = 3;
    else
      return false;
    if (i + seguiti >= s.size() && seguiti > 0) return false;
    for (std::size_t k = 1; k <= seguiti; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += seguiti + 1;
  }
  return true;
}

std::string TestoUtf8OCp1252(std::string_view byte) {
  // Plain ASCII is the same in both encodings; a lone 0xE8 fails the check and is read as code
  // page 1252.
  return Utf8Valido(byte) ? std::string(byte) : DaCp1252(byte);
}

}  // namespace vardo
