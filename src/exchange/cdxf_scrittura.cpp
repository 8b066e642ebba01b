// The writing half of cDxf: the entity lines, the number text and the output file, which is
// written beside the target and put in its place only when the whole file was written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "exchange/cdxf.h"
#include "model/codifica.h"
#include "model/file_atomico.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// Spazio can enlarge the buffer for one longer line; the next Apri sets this size again.
constexpr std::size_t kDimensioneBuffer = 1 << 20;
int16_t fileAperti = 0;

// Length of the UTF-8 sequence that starts with byte b; 0 for a byte that starts none.
int LunghezzaUtf8(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

// Needs a sequence that Continuazioni has accepted, with n from 2 to 4. The mask 0x7F >> n keeps
// the payload bits of the lead byte, and each further byte adds six: E2 82 AC with n 3 gives 0x02,
// then 0x82, then 0x20AC.
uint32_t CodiceUtf8(const std::string& s, std::size_t i, int n) {
  uint32_t c = static_cast<unsigned char>(s[i]) & (0x7F >> n);
  for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

bool Continuazioni(const std::string& s, std::size_t i, int n) {
  if (i + n > s.size()) return false;
  for (int k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
  }
  return true;
}

// 10^e for e in -60..59, each the double nearest to it.
const std::array<double, 120> kPotenze10 = [] {
  std::array<double, 120> t{};
  for (int i = 0; i < 120; ++i)
    t[i] = std::strtod(("1e" + std::to_string(i - 60)).c_str(), nullptr);
  return t;
}();

// No range check: e must lie in -60..59. The decimal exponent of a float runs from -45 to 38, so
// TestoNumeroDxf asks only for -44 to 51.
inline double Potenza10(int e) { return kPotenze10[static_cast<std::size_t>(e) + 60]; }

}  // namespace

std::string FormatDXF(float valore) {
  char buf[32];
  return std::string(buf, TestoNumeroDxf(buf, valore));
}

// Seven significant digits rounded half to even, as a correctly rounded conversion gives
// them, but without its cost: the export writes millions of numbers.
std::size_t TestoNumeroDxf(char* buf, float valore) {
  // Infinity, NaN and both zeros come out as a plain 0, so a numeric group never receives a word.
  if (!std::isfinite(valore) || valore == 0.0f) {
    buf[0] = '0';
    return 1;
  }
  char* p = buf;
  double a = valore;
  if (a < 0) {
    *p++ = '-';
    a = -a;
  }
  // Decimal exponent X of a: 10^X <= a < 10^(X+1).
  int e2 = 0;
  // frexp puts a in [2^(e2-1), 2^e2), so the floor of (e2-1)*log10(2) is X or one too low, and the
  // comparison after it corrects that. For 12, e2 is 4 and 3 * 0.30103 gives 0; 12 >= 10 raises X
  // to 1.
  std::frexp(a, &e2);
  int X = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));
  if (a >= Potenza10(X + 1)) ++X;
  // Powers of ten up to 10^22 are exact, so a division keeps exact halves exact.
  const int s = 6 - X;
  // Scales a so that its seven significant digits stand before the point: 12.5 has X 1 and s 5,
  // which gives 1250000.
  const double q = s >= 0 ? a * Potenza10(s) : a / Potenza10(-s);
  long long d = static_cast<long long>(std::nearbyint(q));
  // Rounding up can reach 10000000, which has eight digits. The float nearest 0.0001 lies just
  // below it, so X starts at -5 and q is about 9999999.75; this carry gives 1000000 with X -4, and
  // the text is 0.0001.
  if (d >= 10000000LL) {
    d = static_cast<long long>(std::nearbyint(static_cast<double>(d) / 10.0));
    ++X;
  }
  char c[7];
  for (int i = 6; i >= 0; --i) {
    c[i] = static_cast<char>('0' + d % 10);
    d /= 10;
  }
  int k = 7;
  while (k > 1 && c[k - 1] == '0') --k;
  // Scientific notation below 10^-4 and from 10^7 up: 0.00001 becomes 1E-05 and 12345678 becomes
  // 1.234568E+07.
  if (X < -4 || X >= 7) {
    *p++ = c[0];
    if (k > 1) {
      *p++ = '.';
      for (int i = 1; i < k; ++i) *p++ = c[i];
    }
    *p++ = 'E';
    int e = X;
    *p++ = e < 0 ? '-' : '+';
    if (e < 0) e = -e;
    *p++ = static_cast<char>('0' + e / 10);
    *p++ = static_cast<char>('0' + e % 10);
  } else if (X >= 0) {
    // Positions beyond k are dropped zeros that the integer part needs: 1500 has k 2 and X 3, so
    // the loop writes 15 and then 00.
    for (int i = 0; i <= X; ++i) *p++ = i < k ? c[i] : '0';
    if (k > X + 1) {
      *p++ = '.';
      for (int i = X + 1; i < k; ++i) *p++ = c[i];
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < -X - 1; ++i) *p++ = '0';
    for (int i = 0; i < k; ++i) *p++ = c[i];
  }
  return static_cast<std::size_t>(p - buf);
}

std::string FormatDXF(int32_t valore) { return std::to_string(valore); }

cDxf::~cDxf() {
  // A writer destroyed while open discards its file; only Chiudi() keeps one.
  if (PriFileAperto) Chiudi_(false);
}

cDxf& dxfEsportazione() {
  static cDxf oggetto;
  return oggetto;
}

bool cDxf::Apri(const std::string& percorso) {
  if (PriFileAperto) Chiudi_(false);
  fallito_ = false;
  errore_.clear();
  usati_ = 0;
  buffer_.resize(kDimensioneBuffer);
  if (!file_.Apri(percorso, errore_)) {
    fallito_ = true;
    MostraMessaggio(TestoLingua(kTestoDxfNonScrivibile, "The DXF file cannot be written:") + " " +
                    percorso + "\n" + errore_);
    return false;
  }
  PriNumFile = ++fileAperti;
  // Set only after the file has opened, so after a failed opening Pronto() refuses the entity
  // calls.
  PriFileAperto = -1;
  // DXF is a sequence of line pairs, a group code and then its value; one line too many or too few
  // would shift every later pair.
  Scrivi("  0");
  Scrivi("SECTION");
  Scrivi("  2");
  Scrivi("ENTITIES");
  return true;
}

bool cDxf::Apri(const std::string& percorso, const std::vector<LayerTabellaDxf>& layer) {
  if (layer.empty()) return Apri(percorso);
  if (PriFileAperto) Chiudi_(false);
  fallito_ = false;
  errore_.clear();
  usati_ = 0;
  buffer_.resize(kDimensioneBuffer);
  if (!file_.Apri(percorso, errore_)) {
    fallito_ = true;
    MostraMessaggio(TestoLingua(kTestoDxfNonScrivibile, "The DXF file cannot be written:") + " " +
                    percorso + "\n" + errore_);
    return false;
  }
  PriNumFile = ++fileAperti;
  PriFileAperto = -1;
  // The layer table of a drawing of the first DXF version: its line type table too, since every
  // layer names one.
  for (const char* r : {"  0", "SECTION",    "  2", "TABLES", "  0", "TABLE",      "  2", "LTYPE",
                        " 70", "1",          "  0", "LTYPE",  "  2", "CONTINUOUS", " 70", "0",
                        "  3", "Solid line", " 72", "65",     " 73", "0",          " 40", "0",
                        "  0", "ENDTAB",     "  0", "TABLE",  "  2", "LAYER",      " 70"})
    Scrivi(r);
  Scrivi(static_cast<int32_t>(layer.size()));
  for (const LayerTabellaDxf& l : layer) {
    Scrivi("  0");
    Scrivi("LAYER");
    Scrivi("  2");
    // The name takes the same conversion as in the entities, so both spell the layer alike.
    ScriviTestoFile(l.nome);
    Scrivi(" 70");
    Scrivi("0");
    Scrivi(" 62");
    Scrivi(static_cast<int32_t>(l.colore));
    Scrivi("  6");
    Scrivi("CONTINUOUS");
  }
  for (const char* r : {"  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"})
    Scrivi(r);
  return true;
}

void cDxf::Polilinea(const std::string& layer, const std::vector<PuntoDxf>& punti, int32_t colore) {
  if (!Pronto() || punti.empty()) return;
  Scrivi("  0");
  Scrivi("POLYLINE");
  Scrivi("  8");
  ScriviTestoFile(layer);
  Scrivi(" 62");
  Scrivi(colore);
  // Group 66 set to 1 announces VERTEX entities up to SEQEND; the zeros in 10 and 20 are only a
  // dummy point.
  Scrivi(" 66");
  Scrivi("     1");
  Scrivi(" 10");
  Scrivi(0.0f);
  Scrivi(" 20");
  Scrivi(0.0f);
  for (const PuntoDxf& p : punti) {
    Scrivi("  0");
    Scrivi("VERTEX");
    Scrivi("  8");
    ScriviTestoFile(layer);
    Scrivi(" 10");
    Scrivi(static_cast<float>(p.x));
    Scrivi(" 20");
    Scrivi(static_cast<float>(p.y));
  }
  Scrivi("  0");
  Scrivi("SEQEND");
  Scrivi("  8");
  ScriviTestoFile(layer);
}

// Ends the file either way. It lowers fileAperti without a check, so it may run only once for each
// successful Apri.
void cDxf::Chiudi_(bool conserva) {
  // The flush comes before the test of fallito_, because a failed last write must send the file to
  // Scarta.
  if (conserva) Svuota();
  usati_ = 0;
  if (conserva && !fallito_) {
    std::string errore;
    if (!file_.Concludi(errore)) {
      errore_ = errore;
      fallito_ = true;
    }
  } else {
    file_.Scarta();
  }
  PriFileAperto = 0;
  --fileAperti;
}

bool cDxf::Chiudi() {
  if (!Pronto()) return false;
  Scrivi("  0");
  Scrivi("ENDSEC");
  Scrivi("  0");
  Scrivi("EOF");
  Chiudi_(true);
  return !fallito_;
}

void cDxf::Scarta() {
  if (PriFileAperto) Chiudi_(false);
  fallito_ = true;
}

// Guards the entity calls: on a closed writer they write nothing, and the attempt is recorded as a
// failure until the next Apri.
bool cDxf::Pronto() {
  if (PriFileAperto) return true;
  fallito_ = true;
  return false;
}

void cDxf::Scrivi(const char* riga) { ScriviByte(riga, std::strlen(riga)); }

// Room for n more bytes and a line end; a full buffer goes to the file first.
char* cDxf::Spazio(std::size_t n) {
  // The pointer returned holds until the next call, since resize may move the buffer. The 2 is for
  // the CR LF that FineRiga adds.
  if (usati_ + n + 2 > buffer_.size()) {
    Svuota();
    if (n + 2 > buffer_.size()) buffer_.resize(n + 2);
  }
  return buffer_.data() + usati_;
}

void cDxf::Svuota() {
  // After the first failure nothing more is written, but the buffer is still emptied, so a drawing
  // pass can run to its end and the first error text is kept.
  if (usati_ > 0 && !fallito_ && !file_.Scrivi(buffer_.data(), usati_)) {
    errore_ = file_.Errore();
    fallito_ = true;
  }
  usati_ = 0;
}

// The n bytes already lie at the pointer that Spazio returned; they count as used only from here
// on.
void cDxf::FineRiga(std::size_t n) {
  char* p = buffer_.data() + usati_ + n;
  p[0] = '\r';
  p[1] = '\n';
  usati_ += n + 2;
}

void cDxf::Scrivi(float valore) {
  char* p = Spazio(32);
  FineRiga(TestoNumeroDxf(p, valore));
}

void cDxf::Scrivi(int32_t valore) {
  // The longest value, -2147483648, has 11 characters, so to_chars cannot run out of room.
  char* p = Spazio(16);
  FineRiga(static_cast<std::size_t>(std::to_chars(p, p + 16, valore).ptr - p));
}

void cDxf::ScriviByte(const char* byte, std::size_t n) {
  // byte must not point into buffer_, which Spazio may flush or move.
  std::memcpy(Spazio(n), byte, n);
  FineRiga(n);
}

// A text goes out in Windows-1252, how a file without a header is read; a character outside
// it as the \U+XXXX escape, and a control character as a blank, since a line break would start
// a new group in the middle of the value.
void cDxf::ScriviTestoFile(const std::string& utf8) {
  bool semplice = true;
  for (char c : utf8) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F) {
      semplice = false;
      break;
    }
  }
  if (semplice) {
    ScriviByte(utf8.data(), utf8.size());
    return;
  }
  std::string fuori;
  fuori.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x20 || b == 0x7F) {
      fuori += ' ';
      ++i;
      continue;
    }
    int n = LunghezzaUtf8(b);
    if (n == 1) {
      fuori += static_cast<char>(b);
      ++i;
      continue;
    }
    if (n == 0 || !Continuazioni(utf8, i, n)) {
      fuori += static_cast<char>(b);  // not UTF-8: taken as a Windows-1252 byte already
      ++i;
      continue;
    }
    const uint32_t c = CodiceUtf8(utf8, i, n);
    const std::string cp = ACp1252(std::string_view(utf8).substr(i, n));
    // A real question mark took the one-byte branch, so "?" here means that ACp1252 found no
    // equivalent. Codes 0x80 to 0x9F are control characters and are escaped too. U+4E2D, for
    // example, becomes the text \U+4E2D.
    if ((c >= 0x80 && c < 0xA0) || cp == "?") {
      char esc[16];
      std::snprintf(esc, sizeof esc, "\\U+%04X", static_cast<unsigned>(c));
      fuori += esc;
    } else {
      fuori += cp;
    }
    i += n;
  }
  Scrivi(fuori);
}

void cDxf::Linea(const std::string& layer, float Xi, float Yi, float xf, float yf, int32_t Col) {
  if (!Pronto()) return;
  Scrivi("  0");
  Scrivi("LINE");
  Scrivi("  8");
  ScriviTestoFile(layer);
  Scrivi(" 62");
  Scrivi(Col);
  Scrivi(" 10");
  Scrivi(Xi);
  Scrivi(" 20");
  Scrivi(Yi);
  Scrivi(" 11");
  Scrivi(xf);
  Scrivi(" 21");
  Scrivi(yf);
}

// The angles go out as given; DXF reads groups 50 and 51 as degrees, counterclockwise from start
// to end.
void cDxf::Arco(const std::string& layer, float xc, float yc, float Raggio, float alfa_i,
                float alfa_f, int32_t Col) {
  if (!Pronto()) return;
  Scrivi("  0");
  Scrivi("ARC");
  Scrivi("  8");
  ScriviTestoFile(layer);
  Scrivi(" 62");
  Scrivi(Col);
  Scrivi(" 10");
  Scrivi(xc);
  Scrivi(" 20");
  Scrivi(yc);
  Scrivi(" 40");
  Scrivi(Raggio);
  Scrivi(" 50");
  Scrivi(alfa_i);
  Scrivi(" 51");
  Scrivi(alfa_f);
}

// Without a group 62 the circle takes the colour of its layer.
void cDxf::Cerchio(const std::string& layer, float xc, float yc, float Raggio) {
  if (!Pronto()) return;
  Scrivi("  0");
  Scrivi("CIRCLE");
  Scrivi("  8");
  ScriviTestoFile(layer);
  Scrivi(" 10");
  Scrivi(xc);
  Scrivi(" 20");
  Scrivi(yc);
  Scrivi(" 40");
  Scrivi(Raggio);
}

void cDxf::ExpTesto(const std::string& layer, const std::string& Testo, float Altcar, float x,
                    float y, float AngRot, int32_t jcent, int32_t Colore) {
  if (!Pronto()) return;
  Scrivi("  0");
  Scrivi("TEXT");
  Scrivi("  8");
  ScriviTestoFile(layer);
  // The code and the colour of TEXT are printed numbers: a blank, the digits, a blank.
  Scrivi(" 62 ");
  Scrivi(" " + FormatDXF(Colore) + " ");
  Scrivi(" 10");
  Scrivi(x);
  Scrivi(" 20");
  Scrivi(y);
  Scrivi(" 40");
  Scrivi(Altcar);
  Scrivi("  1");
  ScriviTestoFile(Testo);
  Scrivi(" 50");
  Scrivi(AngRot);
  // Centred text needs the second point 11/21: with a group 72 other than 0, DXF readers align on
  // it and not on 10/20.
  if (jcent == 1) {
    Scrivi(" 72");
    Scrivi(" 1");
    Scrivi(" 11");
    Scrivi(x);
    Scrivi(" 21");
    Scrivi(y);
  }
}

void cDxf::Box(const std::string& layer, float x1, float y1, float x2, float y2, int32_t colore) {
  Linea(layer, x1, y1, x2, y1, colore);
  Linea(layer, x2, y1, x2, y2, colore);
  Linea(layer, x2, y2, x1, y2, colore);
  Linea(layer, x1, y2, x1, y1, colore);
}

void cDxf::Ppoly(const VerticiPpoly& xy, std::string& Liv) {
  // Liv is the caller's string: an empty one becomes "0" even if the writer is closed.
  if (Liv.empty()) Liv = "0";
  if (!Pronto()) return;
  // xy[0][0] holds the declared number of vertices, and coordinates start at index 1. n is held to
  // what both arrays contain: 5 declared, with arrays of 4 and 6 elements, gives min(5, 3, 5) = 3.
  const long dichiarati = xy[0].empty() ? 0 : std::lround(xy[0][0]);
  const long n = std::max(0L, std::min<long>({dichiarati, static_cast<long>(xy[1].size()) - 1,
                                              static_cast<long>(xy[2].size()) - 1}));
  // Gives 0 outside 1..n, so the header can ask for point 1 even when n is 0.
  auto X = [&](long i) { return i <= n && i >= 1 ? xy[1][i] : 0.0f; };
  auto Y = [&](long i) { return i <= n && i >= 1 ? xy[2][i] : 0.0f; };
  Scrivi("  0");
  Scrivi("POLYLINE");
  Scrivi("  8");
  ScriviTestoFile(Liv);
  Scrivi(" 66");
  Scrivi("     1");
  Scrivi(" 10 ");
  Scrivi(X(1));
  Scrivi(" 20 ");
  Scrivi(Y(1));
  for (long i = 1; i <= n; ++i) {
    Scrivi("  0");
    Scrivi("VERTEX");
    Scrivi("  8");
    Scrivi("0");
    Scrivi(" 10 ");
    Scrivi(X(i));
    Scrivi(" 20 ");
    Scrivi(Y(i));
  }
  Scrivi("  0");
  Scrivi("SEQEND");
  Scrivi("  8");
  Scrivi("0");
}

void cDxf::Swap(float& a, float& b) {
  const float c = a;
  a = b;
  b = c;
}

void cDxf::EportaQuotaDXF(const std::string& layer, float h, float x1, float y1, float x2, float y2,
                          float d, float& t, const std::string& Testo, uint8_t& orientamento,
                          int32_t colore) {
  if (!Pronto()) return;
  if (orientamento != 1 && orientamento != 2) return;
  // x and y are ordered separately, so that 1 is the lower and 2 the upper end on each axis; the
  // strokes below depend on it.
  if (x2 < x1) Swap(x1, x2);
  if (y2 < y1) Swap(y1, y2);
  // A positive d moves the dimension line left of x1 or below y1. t is a reference and stays
  // negated for the caller; with 1 passed, the end strokes run from y1 to y1 - 1 and from y2 to y2
  // + 1, outside the measured span.
  const float e = -d;
  t = -t;
  const float m = t / 2.0f;
  if (orientamento == 2) {
    const float xd = x1 + e;
    Linea(layer, xd, y1, xd, y2, colore);
    Linea(layer, xd, y1, xd, y1 + t, colore);
    Linea(layer, xd, y1, xd + t, y1, colore);
    Linea(layer, xd, y1, xd - t, y1, colore);
    Linea(layer, xd - m, y1 - m, xd + m, y1 + m, colore);
    Linea(layer, xd, y2, xd, y2 - t, colore);
    Linea(layer, xd, y2, xd + t, y2, colore);
    Linea(layer, xd, y2, xd - t, y2, colore);
    Linea(layer, xd - m, y2 - m, xd + m, y2 + m, colore);
    ExpTesto(layer, Testo, h, xd, y1 + (y2 - y1) / 2.0f, 90.0f, 1, colore);
  } else {
    const float yd = y1 + e;
    Linea(layer, x1, yd, x2, yd, colore);
    Linea(layer, x1, yd, x1 + t, yd, colore);
    Linea(layer, x1, yd, x1, yd + t, colore);
    Linea(layer, x1, yd, x1, yd - t, colore);
    Linea(layer, x1 - m, yd - m, x1 + m, yd + m, colore);
    Linea(layer, x2, yd, x2 - t, yd, colore);
    Linea(layer, x2, yd, x2, yd + t, colore);
    Linea(layer, x2, yd, x2, yd - t, colore);
    Linea(layer, x2 - m, yd - m, x2 + m, yd + m, colore);
    ExpTesto(layer, Testo, h, x1 + (x2 - x1) / 2.0f, yd + h / 2.0f, 0.0f, 1, colore);
  }
}

void cDxf::DXF_OUT_SriveNum(double num) {
  if (!Pronto()) return;
  if (!std::isfinite(num)) num = 0.0;
  // The largest double takes 309 digits in fixed notation, plus sign, point and 7 decimals, so 400
  // bytes are enough.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, num, std::chars_format::fixed, 7);
  // Trailing zeros go, but one decimal stays: 2.5000000 becomes 2.5 and 3.0000000 becomes 3.0.
  std::string s(buf, r.ptr);
  while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  // A tiny negative number, such as -0.00000001, rounds to -0.0000000 and would otherwise keep its
  // sign.
  if (s == "-0.0") s = "0.0";
  Scrivi(s);
}

}  // namespace vardo
