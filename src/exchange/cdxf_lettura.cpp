// The reading half of cDxf: the file is taken pair by pair (a group-code line, a value line)
// through a small state machine that keeps the entities, the entities of block definitions,
// the layers and the header's extents.
#include <iconv.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <string_view>
#include <unordered_map>

#include "exchange/cdxf.h"
#include "model/codifica.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

constexpr long kPassoProgresso = 65536;
// ConvColor gives 0 to 15 only, so 30 cannot be mistaken for a palette index; it also goes
// unchanged into the stored record.
constexpr int kNessunColore = 30;

// These values share one variable with TipoEntitaDxf: while an entity is read the state is its
// kind, and it is stored as the record's type. kInserto therefore has to stay equal to
// kDxfInserto, and the other states must avoid the entity numbers.
enum Stato : int {
  kIdle = 0,
  kBlocco = 6,
  kInserto = 7,
  kLayer = 9,
  kEstMin = 25,
  kEstMax = 26,
};

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The number at the start of a text, blanks skipped; 0 when it does not begin with one.
double Numero(std::string_view v) {
  std::size_t i = 0;
  while (i < v.size() && Blank(v[i])) ++i;
  // std::from_chars does not accept a leading plus sign, so "+2.5" would otherwise read as 0.
  if (i < v.size() && v[i] == '+') ++i;
  double x = 0.0;
  const auto r = std::from_chars(v.data() + i, v.data() + v.size(), x);
  // A number too large for a double also ends here and counts as 0.
  if (r.ec != std::errc()) return 0.0;
  return x;
}

// Rounds to the nearest integer and clamps to the range, since casting a double outside it would
// be undefined behaviour. NaN and infinities give 0.
int32_t Intero32(double x) {
  if (!std::isfinite(x)) return 0;
  const double r = std::nearbyint(x);
  if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

int16_t Intero16(double x) {
  const int32_t v = Intero32(x);
  return static_cast<int16_t>(std::clamp<int32_t>(v, -32768, 32767));
}

// The group code of a line: the number at its start, blanks skipped, to the nearest integer.
int32_t Codice(std::string_view v) {
  std::size_t i = 0;
  while (i < v.size() && Blank(v[i])) ++i;
  int32_t c = 0;
  // The quick path for plain digits takes at most nine, so the sum stays below 2^31 without a
  // check.
  std::size_t j = i;
  while (j < v.size() && j - i < 9 && v[j] >= '0' && v[j] <= '9') c = c * 10 + (v[j++] - '0');
  // The quick result holds only if the digits end the line or a blank follows. Codes such as "-1"
  // or "10.0", and those of ten digits or more, go through the slower Numero.
  if (j > i && (j == v.size() || Blank(v[j]))) return c;
  return Intero32(Numero(v));
}

char Maiuscola(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Only v is raised to upper case, so parola must be passed in capitals.
bool UgualeMaiuscolo(std::string_view v, std::string_view parola) {
  if (v.size() != parola.size()) return false;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (Maiuscola(v[i]) != parola[i]) return false;
  }
  return true;
}

}  // namespace

// In UTF-8 the lower-case Latin-1 letters are C3 followed by A0 to BE, and their capitals lie 0x20
// lower: C3 A0 (à) becomes C3 80 (À). B7 is the division sign and is left alone, as is BF (ÿ),
// whose capital is outside Latin-1. The text keeps its length.
std::string MaiuscoloDxf(const std::string& s) {
  std::string r = s;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(r[i]);
    if (b >= 'a' && b <= 'z') {
      r[i] = static_cast<char>(b - 32);
    } else if (b == 0xC3 && i + 1 < r.size()) {
      const unsigned char c = static_cast<unsigned char>(r[i + 1]);
      if (c >= 0xA0 && c <= 0xBE && c != 0xB7) r[i + 1] = static_cast<char>(c - 0x20);
      ++i;
    }
  }
  return r;
}

namespace {

std::string Maiuscolo(const std::string& s) { return MaiuscoloDxf(s); }

// Appends one code point as one to four UTF-8 bytes: 0xE8 gives 0xC0 | 3 and 0x80 | 0x28, that is
// C3 A8.
void AggiungiUtf8(std::string& s, uint32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool Esadecimale(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// \U+XXXX escapes back to their characters.
std::string SenzaEscape(const std::string& s) {
  if (s.find("\\U+") == std::string::npos) return s;
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    // The length test comes before the digit tests, so they never read past the end. An escape
    // with fewer than four hex digits is copied as it stands, character by character.
    if (s.compare(i, 3, "\\U+") == 0 && i + 7 <= s.size() && Esadecimale(s[i + 3]) &&
        Esadecimale(s[i + 4]) && Esadecimale(s[i + 5]) && Esadecimale(s[i + 6])) {
      AggiungiUtf8(r, static_cast<uint32_t>(std::stoul(s.substr(i + 3, 4), nullptr, 16)));
      i += 7;
    } else {
      r += s[i++];
    }
  }
  return r;
}

bool Ascii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// An unknown code page and a byte sequence iconv refuses both fall back to Windows-1252 for the
// whole value; a partly converted text is never returned.
std::string DaCodePage(std::string_view v, const std::string& codepage) {
  iconv_t cd = ::iconv_open("UTF-8", codepage.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return DaCp1252(v);
  std::string in(v);
  std::string out(in.size() * 4 + 4, '\0');
  char* pin = in.data();
  std::size_t nin = in.size();
  char* pout = out.data();
  std::size_t nout = out.size();
  const std::size_t r = ::iconv(cd, &pin, &nin, &pout, &nout);
  ::iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) return DaCp1252(v);
  // iconv leaves in nout the room still free, so the difference is the number of bytes written.
  out.resize(out.size() - nout);
  return out;
}

// How the value bytes of a file turn into UTF-8: by the header's version and code page.
struct Decodifica {
  bool utf8 = false;
  std::string codepage;  // iconv name; empty: Windows-1252

  void Versione(std::string_view v) {
    // AC1021 and later store UTF-8.
    if (v.size() >= 6 && UgualeMaiuscolo(v.substr(0, 2), "AC")) {
      // "AC1015" gives 1015 and keeps the code page in use, "AC1021" gives 1021 and switches to
      // UTF-8. Without digits n stays 0, which counts as an older version.
      int n = 0;
      std::from_chars(v.data() + 2, v.data() + v.size(), n);
      utf8 = n >= 1021;
    }
  }
  // "ANSI_1250" becomes the iconv name "CP1250". Both "ANSI_1252" and a name of another form leave
  // codepage empty, which selects the Windows-1252 conversion.
  void CodePage(std::string_view v) {
    std::string s(v);
    while (!s.empty() && Blank(s.back())) s.pop_back();
    const std::string m = Maiuscolo(s);
    if (m.rfind("ANSI_", 0) == 0 && m.size() > 5 && m.substr(5) != "1252") {
      codepage = "CP" + m.substr(5);
    } else {
      codepage.clear();
    }
  }
  // Escapes are undone after the bytes are decoded: they produce UTF-8, which a code page
  // conversion run afterwards would garble.
  std::string operator()(std::string_view v) const {
    if (Ascii(v)) return SenzaEscape(std::string(v));
    if (utf8) return SenzaEscape(std::string(v));
    if (codepage.empty()) return SenzaEscape(DaCp1252(v));
    return SenzaEscape(DaCodePage(v, codepage));
  }
};

// The lines of the file in memory; a trailing CR is removed from each.
class Righe {
 public:
  explicit Righe(const std::string& dati) : d_(dati) {
    // Where the blanks at the end begin, found once: asking after every pair stays cheap
    // however many blank lines the file holds.
    finePiena_ = d_.size();
    // SUB and NUL bytes at the end count as blanks too, so padding after the last pair is not
    // taken for a truncated group.
    while (finePiena_ > 0) {
      const char c = d_[finePiena_ - 1];
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\x1a' && c != '\0') break;
      --finePiena_;
    }
  }
  bool Fine() const { return pos_ >= d_.size(); }
  // Only blanks and line ends left.
  bool SoloSpazi() const { return pos_ >= finePiena_; }
  // Returns a view into the file's text, without a copy and without its line end. The last line
  // may lack a newline. riga_ is then the number, from 1, of the line just returned, which the
  // error messages quote.
  std::string_view Leggi() {
    const std::size_t inizio = pos_;
    const std::size_t nl = d_.find('\n', inizio);
    std::size_t fine;
    if (nl != std::string::npos) {
      fine = nl;
      pos_ = fine + 1;
    } else {
      fine = d_.size();
      pos_ = fine;
    }
    ++riga_;
    std::size_t f = fine;
    if (f > inizio && d_[f - 1] == '\r') --f;
    return std::string_view(d_.data() + inizio, f - inizio);
  }
  std::size_t Posizione() const { return pos_; }
  long Riga() const { return riga_; }

 private:
  // Held by reference: the text must outlive this object and stay unchanged, as the views handed
  // out point into it.
  const std::string& d_;
  std::size_t pos_ = 0;
  std::size_t finePiena_ = 0;
  long riga_ = 0;
};

// The reader stays in the layer state over group 0 records it does not recognise, so names from
// other tables and dictionaries also arrive as layer names. This list keeps the usual ones out of
// the layer table.
bool Rifiutato(const std::string& nome) {
  static const char* const kRifiutati[] = {
      "*MODEL_SPACE",   "*PAPER_SPACE", "ACAD",     "",
      "APPID",          "BLOCK_RECORD", "BLOCKS",   "CONTENTCURRENTTAB",
      "CONTENTTABDATA", "DIMSTYLE",     "STANDARD", "UCS",
      "ENTITIES",       "VIEW",         "STYLE"};
  for (const char* r : kRifiutati) {
    if (nome == r) return true;
  }
  return false;
}

// Layers, blocks and header extents use the same state variable but are not entities; this test
// keeps them out of the records.
bool TipoMemorizzabile(int stato) {
  switch (stato) {
    case kDxfLinea:
    case kDxfSolido:
    case kDxfPolilinea:
    case kDxfTesto:
    case kDxfCerchio:
    case kDxfInserto:
    case kDxfArco:
      return true;
    default:
      return false;
  }
}

// A riga of 0 means that no line is to blame, and the message then omits it.
struct ErroreLettura {
  int32_t testo;
  const char* predefinito;
  long riga;
};

}  // namespace

// Folds the DXF colour indices into sixteen palette entries, by ranges first and then one by one.
// Index 1 gives 12, which ColorePalette turns into {255, 0, 0}, that is 255; index 5 gives 9 and
// then 65536 * 255 = 16711680. Negative values and indices not listed give 0, black.
int16_t cDxf::ConvColor(int32_t c) {
  if (c >= 10 && c <= 39) return 12;
  if (c >= 40 && c <= 69) return 14;
  if (c >= 70 && c <= 119) return 10;
  if (c >= 120 && c <= 149) return 9;
  if (c >= 150 && c <= 199) return 11;
  if (c >= 200 && c <= 249) return 13;
  switch (c) {
    case 1:
      return 12;
    case 2:
      return 14;
    case 3:
      return 10;
    case 4:
      return 11;
    case 5:
      return 9;
    case 6:
      return 13;
    case 7:
    case 255:
      return 15;
    case 8:
    case 253:
    case 254:
      return 8;
    case 9:
    case 251:
    case 252:
      return 7;
    default:
      return 0;
  }
}

int32_t cDxf::ColorePalette(int16_t i) {
  static constexpr int32_t kRgb[16][3] = {
      {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},  {128, 0, 0}, {128, 0, 128},
      {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},    {0, 255, 0}, {0, 255, 255},
      {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
  if (i < 0 || i > 15) return 0;
  return kRgb[i][0] + 256 * kRgb[i][1] + 65536 * kRgb[i][2];
}

bool cDxf::CaricaDxf(const std::string& nomedxf) {
  if (inLettura_) return false;
  inLettura_ = true;
  entita_.clear();
  estensione_ = {};
  // Layers and blocks survive from load to load, so a failure must undo only what this one added.
  // The layers need a full copy, because a load may also recolour existing ones; the blocks are
  // only appended to, so their count is enough.
  const std::vector<RecordLayerDxf> layerPrima = layer_;
  const std::size_t blocchiPrima = blocchi_.size();

  // Puts the members back, shows the message and returns false, so that callers can return its
  // result directly. The reading flag is released after the message, so a load requested while it
  // is shown is refused.
  auto fallisci = [&](const ErroreLettura& e, const std::string& dettaglio) {
    entita_.clear();
    blocchi_.resize(blocchiPrima);
    layer_ = layerPrima;
    estensione_ = {};
    std::string testo = TestoLingua(e.testo, e.predefinito) + " " + nomedxf;
    if (e.riga > 0)
      testo += "\n" + TestoLingua(kTestoDxfRiga, "Line") + " " + std::to_string(e.riga);
    if (!dettaglio.empty()) testo += "\n" + dettaglio;
    MostraMessaggio(testo, {}, TipoMessaggio::Errore);
    inLettura_ = false;
    return false;
  };

  std::string dati;
  {
    std::ifstream f(nomedxf, std::ios::binary);
    if (!f) {
      return fallisci({kTestoDxfNonLeggibile, "The DXF file cannot be read:", 0},
                      std::strerror(errno));
    }
    f.seekg(0, std::ios::end);
    const std::streamoff n = f.tellg();
    f.seekg(0, std::ios::beg);
    // An empty file skips the read and goes on as a text without pairs; it ends with the warning
    // about the missing end marker, not with an error.
    if (n > 0) {
      dati.resize(static_cast<std::size_t>(n));
      f.read(dati.data(), n);
    }
    if (!f) {
      return fallisci({kTestoDxfNonLeggibile, "The DXF file cannot be read:", 0},
                      std::strerror(errno));
    }
  }
  // A binary DXF starts with its sentinel line, ended by CR LF, SUB and NUL.
  {
    const std::size_t fine = dati.find("\r\n\x1a");
    if (fine != std::string::npos && fine < 40 &&
        dati.compare(0, fine, "AutoCAD Binary DXF") == 0) {
      return fallisci({kTestoDxfBinario, "The DXF file is in binary form and cannot be read:", 0},
                      {});
    }
  }

  const std::string testoProgresso = TestoLingua(kTestoDxfLettura, "Reading the DXF file...");
  const long totale = static_cast<long>(dati.size());
  Righe righe(dati);
  Decodifica decodifica;
  std::string variabileHeader;

  int stato = kIdle;
  // The last point slot filled, -1 for none. It becomes the record's numero, and a negative value
  // keeps an entity from being stored.
  int32_t indice = -1;
  std::vector<PuntoDxf> punti;
  std::string layer, testo, nomeBlocco, nomeInserto;
  float altezza = 0.0f, angolo = 0.0f, angoloFine = 0.0f;
  int16_t flag = 0;
  int coloreIndice = kNessunColore;
  // Set between an INSERT that announces attributes and its SEQEND. The group 0 lines of the
  // attributes must not store the insert in the meantime.
  bool attributi = false;
  bool minimoLetto = false;
  long coppie = 0;

  // Makes ready for the next entity. nomeBlocco is left alone, because a block definition spans
  // many entities and ends only at ENDBLK.
  auto azzera = [&] {
    punti.clear();
    indice = -1;
    stato = kIdle;
    flag = 0;
    coloreIndice = kNessunColore;
    testo.clear();
    layer.clear();
    nomeInserto.clear();
    angolo = angoloFine = altezza = 0.0f;
  };
  // Files the entity read so far and resets the working values. Both callers make sure that indice
  // is at least 0. A state that is not an entity, such as an extent left half read, is only
  // cleared.
  auto memorizza = [&] {
    if (TipoMemorizzabile(stato)) {
      RecordEntitaDxf r;
      r.tipo = static_cast<int16_t>(stato);
      r.flag = flag;
      r.layer = decodifica(layer);
      r.numero = indice;
      r.punti.assign(punti.begin(),
                     punti.begin() + static_cast<std::ptrdiff_t>(
                                         std::min<std::size_t>(punti.size(), indice + 1)));
      // Guarantees slots 0 to numero even if no point arrived: a polyline begins with indice 0 and
      // may have no vertex at all.
      r.punti.resize(static_cast<std::size_t>(indice) + 1);
      r.colore = coloreIndice == kNessunColore ? kNessunColore
                                               : ColorePalette(static_cast<int16_t>(coloreIndice));
      r.testo = decodifica(testo);
      r.angolo = angolo;
      r.altezza = altezza;
      r.nomeBlocco = decodifica(nomeBlocco);
      r.nomeInserto = decodifica(nomeInserto);
      r.angoloFine = angoloFine;
      (nomeBlocco.empty() ? entita_ : blocchi_).push_back(std::move(r));
    }
    azzera();
  };
  // The layers by their upper-case name, so that each new one is found in one step.
  std::unordered_map<std::string, std::size_t> indiceLayer;
  // The layers of earlier loads go in first, so a name met again updates its entry instead of
  // adding a second one.
  for (std::size_t i = 0; i < layer_.size(); ++i)
    indiceLayer.try_emplace(Maiuscolo(layer_[i].nome), i);
  bool fineFile = false;
  auto memorizzaLayer = [&] {
    const std::string nome = decodifica(layer);
    if (Rifiutato(nome)) return;
    const int32_t colore =
        coloreIndice == kNessunColore ? 0 : ColorePalette(static_cast<int16_t>(coloreIndice));
    const auto [voce, nuovo] = indiceLayer.try_emplace(Maiuscolo(nome), layer_.size());
    if (!nuovo) {
      // Only the colour is renewed; the visibility set through LayerVisible and the first spelling
      // of the name remain.
      layer_[voce->second].colore = colore;
      return;
    }
    layer_.push_back({nome, -1, colore});
  };
  // Grows the array to hold slot i. The reference is good only until the next growth, so it is
  // used at once.
  auto punto = [&](int32_t i) -> PuntoDxf& {
    if (punti.size() <= static_cast<std::size_t>(i)) punti.resize(static_cast<std::size_t>(i) + 1);
    return punti[static_cast<std::size_t>(i)];
  };

  while (!righe.Fine() && !righe.SoloSpazi()) {
    const int32_t c = Codice(righe.Leggi());
    // A code line must be followed by a value line; here the file stopped between the two.
    if (righe.Fine()) {
      return fallisci({kTestoDxfTroncato, "The DXF file ends inside a group:", righe.Riga()}, {});
    }
    const std::string_view v = righe.Leggi();
    if (++coppie % kPassoProgresso == 0) {
      portaUtente().Progresso(static_cast<long>(righe.Posizione()), totale, testoProgresso);
    }

    // The version and code page of the header decide how texts are decoded.
    if (c == 9) {
      // A header variable's name comes in group 9 and its value in the next pairs, so the name is
      // kept until a group 1 or 3 arrives or a group 0 ends it.
      variabileHeader.assign(v);
    } else if (!variabileHeader.empty() && (c == 1 || c == 3)) {
      if (variabileHeader == "$ACADVER") decodifica.Versione(v);
      if (variabileHeader == "$DWGCODEPAGE") decodifica.CodePage(v);
      variabileHeader.clear();
    } else if (c == 0) {
      variabileHeader.clear();
    }

    if (c == 9 && v == "$EXTMIN") {
      // The minimum corner goes to slot 0. $EXTMAX does not reset the index, so the maximum corner
      // lands in slot 1, where the test on indice == 1 expects it.
      indice = -1;
      stato = kEstMin;
      minimoLetto = false;
      continue;
    }
    if (c == 9 && v == "$EXTMAX") {
      stato = kEstMax;
      continue;
    }
    // This must come before the storing test below: at SEQEND the insert is complete, and the
    // cleared flag lets it be stored.
    if (v == "SEQEND" && attributi) attributi = false;
    if (stato == kLayer) {
      if (c == 0) {
        memorizzaLayer();
        // The state stays kLayer, so the colour and name must be cleared here or the next record
        // would inherit them.
        coloreIndice = kNessunColore;
        layer.clear();
      }
    } else if ((c == 0 && v != "VERTEX" && stato != kIdle && stato != kBlocco && indice >= 0 &&
                !attributi) ||
               (v == "SEQEND" && indice >= 0)) {
      // A group 0 closes the entity before it, except that VERTEX continues a polyline. SEQEND
      // closes polylines and inserts with attributes. This runs before the new keyword changes the
      // state, and before ENDBLK clears nomeBlocco, so the last entity of a block is still filed
      // under it.
      memorizza();
    }

    if (c == 0) {
      if (UgualeMaiuscolo(v, "LINE")) {
        stato = kDxfLinea;
      } else if (UgualeMaiuscolo(v, "SOLID")) {
        stato = kDxfSolido;
        indice = -1;
      } else if (UgualeMaiuscolo(v, "LWPOLYLINE")) {
        stato = kDxfPolilinea;
        // Vertices begin at slot 1 and slot 0 stays unused, as for POLYLINE below. Three vertices
        // give numero 3 and four slots, while a LINE usually fills slots 0 and 1.
        indice = 0;
      } else if (UgualeMaiuscolo(v, "POLYLINE")) {
        // The header is read here up to its first VERTEX: only its flags are kept, so the
        // polyline takes its layer from the vertices.
        for (;;) {
          if (righe.Fine() || righe.SoloSpazi()) {
            return fallisci({kTestoDxfTroncato, "The DXF file ends inside a group:", righe.Riga()},
                            {});
          }
          const int32_t ch = Codice(righe.Leggi());
          if (righe.Fine()) {
            return fallisci({kTestoDxfTroncato, "The DXF file ends inside a group:", righe.Riga()},
                            {});
          }
          const std::string_view vh = righe.Leggi();
          if (ch == 70) flag = Intero16(Numero(vh));
          // The pair that names the first VERTEX is consumed here, and its coordinates are then
          // read by the main loop. Leaving out the header's other groups matters: its 10/20 point
          // would count as a vertex, and its group 66 would be taken for the attribute flag of an
          // insert.
          if (vh == "VERTEX") break;
        }
        stato = kDxfPolilinea;
        indice = 0;
      } else if (UgualeMaiuscolo(v, "TEXT") || UgualeMaiuscolo(v, "MTEXT")) {
        stato = kDxfTesto;
        indice = -1;
      } else if (UgualeMaiuscolo(v, "CIRCLE")) {
        stato = kDxfCerchio;
        indice = -1;
      } else if (UgualeMaiuscolo(v, "ARC")) {
        stato = kDxfArco;
        indice = -1;
      } else if (UgualeMaiuscolo(v, "LAYER")) {
        stato = kLayer;
        indice = -1;
      } else if (UgualeMaiuscolo(v, "BLOCK")) {
        stato = kBlocco;
      } else if (UgualeMaiuscolo(v, "INSERT")) {
        stato = kInserto;
      } else if (UgualeMaiuscolo(v, "EOF")) {
        // Only notes that the marker was met; the entity before it has already been stored above.
        fineFile = true;
      } else if (UgualeMaiuscolo(v, "ENDBLK")) {
        stato = kIdle;
        // From here on entities go to the drawing's own list again.
        nomeBlocco.clear();
      }
      continue;
    }
    // In the idle state the groups belong to something the reader does not keep, such as the layer
    // that follows a SEQEND.
    if (c < 1 || c > 80 || stato == kIdle) continue;
    if (c >= 10 && c <= 19) {
      // Each x code, 10 to 19, opens a new slot, and the y code after it fills the same one: 10,
      // 20, 11, 21 give slots 0 and 1. The order of the pairs decides, not the last digit of the
      // code.
      ++indice;
      punto(indice).x = Numero(v);
    } else if (c >= 20 && c <= 29) {
      // A y with no x before it has no slot to go to.
      if (indice < 0) continue;
      punto(indice).y = Numero(v);
      if (stato == kEstMin && indice == 0) minimoLetto = true;
      if (stato == kEstMax) {
        if (minimoLetto && indice == 1) {
          EstensioneDxf e{punti[0].x, punti[0].y, punti[1].x, punti[1].y, false};
          // The corners are kept even when they fail this test; callers must look at valide before
          // using them.
          e.valide = std::isfinite(e.xMin) && std::isfinite(e.yMin) && std::isfinite(e.xMax) &&
                     std::isfinite(e.yMax) && e.xMin <= e.xMax && e.yMin <= e.yMax;
          estensione_ = e;
        }
        punti.clear();
        stato = kIdle;
        indice = -1;
      }
    } else {
      switch (c) {
        case 1:
          testo.assign(v);
          break;
        case 2:
          if (stato == kBlocco)
            nomeBlocco.assign(v);
          else if (stato == kInserto)
            nomeInserto.assign(v);
          else if (stato == kLayer)
            layer.assign(v);
          break;
        case 8:
          layer.assign(v);
          break;
        case 40:
          // One field serves two purposes: the height of a text, and the radius of a circle or an
          // arc.
          altezza = static_cast<float>(Numero(v));
          break;
        case 50:
          // The rotation of a text or the start angle of an arc; group 51 below gives the arc's
          // end.
          angolo = static_cast<float>(Numero(v));
          break;
        case 51:
          angoloFine = static_cast<float>(Numero(v));
          break;
        case 62:
          coloreIndice = ConvColor(Intero32(Numero(v)));
          break;
        case 66:
          attributi = Numero(v) == 1.0;
          // The count restarts, so the insertion point that follows takes slot 0 and the points of
          // the attributes come after it.
          if (attributi) indice = -1;
          break;
        default:
          break;
      }
    }
  }
  // A file cut short after an entity: no group 0 came to store it.
  if (!fineFile) {
    // The same conditions as in the loop: an entity without points, or an insert still waiting for
    // its SEQEND, is dropped.
    if (stato == kLayer)
      memorizzaLayer();
    else if (stato != kIdle && stato != kBlocco && indice >= 0 && !attributi)
      memorizza();
  }
  portaUtente().Progresso(totale, totale, testoProgresso);
  inLettura_ = false;
  // A file cut short still gives what it held, but the user must know that it is incomplete.
  if (!fineFile) {
    MostraMessaggio(TestoLingua(kTestoDxfFinitoPrima,
                                "The DXF file ended early, without its end-of-file "
                                "marker: only what it held up to there was read.") +
                        " " + nomedxf,
                    {}, TipoMessaggio::Avviso);
  }
  // An incomplete file still counts as loaded; the warning above is the only sign the user gets.
  return true;
}

bool cDxf::LoadDXF(const std::string& nomedxf) {
  try {
    return CaricaDxf(nomedxf);
  } catch (const std::bad_alloc&) {
    entita_.clear();
    // The exception skipped the normal release of the flag; left set, it would make each later
    // load be refused.
    inLettura_ = false;
    MostraMessaggio(TestoLingua(kTestoDxfNonLeggibile, "The DXF file cannot be read:") + " " +
                        nomedxf + "\n" +
                        TestoLingua(103004, "there is not enough memory to read it"),
                    {}, TipoMessaggio::Errore);
    return false;
  }
}

// Entities count from 1, so index 0 gives a null pointer; the pointer holds only until the list
// changes.
const RecordEntitaDxf* cDxf::Entita(int32_t idx) const {
  if (idx < 1 || idx > DXFCount()) return nullptr;
  return &entita_[static_cast<std::size_t>(idx) - 1];
}

const RecordEntitaDxf* cDxf::Blocco(int32_t idx) const {
  if (idx < 1 || idx > BLKCount()) return nullptr;
  return &blocchi_[static_cast<std::size_t>(idx) - 1];
}

bool cDxf::GetRecord(int32_t idx, int16_t& RType, std::string& layer, int32_t& count,
                     int32_t& colour, std::string& text, double& TextHeight, float& Angle,
                     int32_t& flag) const {
  const RecordEntitaDxf* r = Entita(idx);
  if (!r) return false;
  RType = r->tipo;
  layer = r->layer;
  count = r->numero;
  colour = r->colore;
  text = r->testo;
  TextHeight = r->altezza;
  Angle = r->angolo;
  flag = r->flag;
  return true;
}

// nObj counts from 1 but idx from 0, and for a polyline slot 0 is the unused one. With a length
// scale of 1000 a stored x of 2500 comes out as 2.5. The setter refuses 0, so the division is
// always defined.
bool cDxf::GetVertex(int32_t nObj, int32_t idx, double& x, double& y) const {
  const RecordEntitaDxf* r = Entita(nObj);
  if (!r || idx < 0 || static_cast<std::size_t>(idx) >= r->punti.size()) return false;
  x = r->punti[static_cast<std::size_t>(idx)].x / mScaleLunghezzeImportaDXF;
  y = r->punti[static_cast<std::size_t>(idx)].y / mScaleLunghezzeImportaDXF;
  return true;
}

void cDxf::ScalaLunghezze(double valore) {
  // The test is made on the float, because a tiny double such as 1e-60 becomes 0 and a huge one
  // infinite when narrowed.
  const float f = static_cast<float>(valore);
  if (f != 0.0f && std::isfinite(f)) mScaleLunghezzeImportaDXF = f;
}

void cDxf::xyScale(double valore) {
  if (valore != 0.0 && std::isfinite(valore)) mScale = valore;
}

bool cDxf::GetLayerProperties(int32_t Index, std::string& Name, int32_t& colour,
                              int16_t& Visible) const {
  if (Index < 1 || Index > LayerCount()) return false;
  const RecordLayerDxf& l = layer_[static_cast<std::size_t>(Index) - 1];
  Name = l.nome;
  colour = l.colore;
  Visible = l.visibile;
  return true;
}

void cDxf::LayerVisible(int32_t IdxName, int16_t valore) {
  if (IdxName < 1 || IdxName > LayerCount()) return;
  layer_[static_cast<std::size_t>(IdxName) - 1].visibile = valore;
}

// With xyScale 2, x = 10 and a window minimum of 3, the target is 10 / 2 = 5 and the points move
// by 5 - 3 = 2. The window's corner is then set to 5, so the next call measures from there. Block
// definitions are not moved.
void cDxf::Shift(double x, double y, float& FinestraXMin, float& FinestraYMin) {
  const double xs = x / mScale;
  const double ys = y / mScale;
  const double dx = xs - FinestraXMin;
  const double dy = ys - FinestraYMin;
  if (dx == 0.0 && dy == 0.0) return;
  for (RecordEntitaDxf& r : entita_) {
    std::size_t n = 0;
    switch (r.tipo) {
      case kDxfLinea:
        n = 2;
        break;
      case kDxfSolido:
      case kDxfPolilinea:
        // numero is the last slot, not a count, hence the added one.
        n = static_cast<std::size_t>(std::max(0, r.numero + 1));
        break;
      case kDxfTesto:
        n = 1;
        break;
      default:
        break;
    }
    // A record may hold fewer points than its kind suggests, for example a LINE with one end only.
    n = std::min(n, r.punti.size());
    for (std::size_t i = 0; i < n; ++i) {
      r.punti[i].x += dx;
      r.punti[i].y += dy;
    }
  }
  FinestraXMin = static_cast<float>(xs);
  FinestraYMin = static_cast<float>(ys);
}

}  // namespace vardo
