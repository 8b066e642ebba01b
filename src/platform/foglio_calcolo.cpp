/*
 * Turns rows of cell texts into an .xlsx workbook and hands it to a program that opens it.
 * GrigliaInFoglioCalcolo collects the texts and ScriviFoglioCalcolo picks a free path and one of
 * two routes. With a template present, RiempiModello unpacks its zip in memory, swaps the cells in
 * one sheet's XML and packs everything again; without one, Scrivi builds the workbook through
 * libxlsxwriter. Both routes pass the finished bytes to ScriviFileAtomico. ScriviModello makes a
 * template whose first two rows carry the styles that StileRiga looks up. The folder and opener
 * set from outside live in function-local statics and count only while not empty.
 */
#include "platform/foglio_calcolo.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <QDesktopServices>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <xlsxwriter.h>
#include <zlib.h>

#include "model/file_atomico.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/flex_grid.h"
#include "platform/utilita_qt.h"

namespace vardo {

namespace fs = std::filesystem;

namespace {

// Returned by reference so that the setter and the reader share one object, built on first use. An
// empty path means that no folder was set.
fs::path& cartellaImposta() {
  static fs::path c;
  return c;
}

std::function<bool(const std::string&)>& apriImposto() {
  static std::function<bool(const std::string&)> f;
  return f;
}

// Characters of a UTF-8 text, the measure of a column's width.
std::size_t Caratteri(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each character counts once
  // by its first byte: "però" is 5 bytes and gives 4.
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string ErroreXlsx(lxw_error e) { return lxw_strerror(e); }

// A short hidden name beside the target: the target's own name may already be as long as the
// file system allows, so the temporary one does not grow from it.
fs::path NomeTemporaneo(const fs::path& percorso) {
  // The process id keeps two running programs apart and the counter two calls in one program:
  // process 1234 gets ".vardo-1234-1.xlsx.part" first. Staying in the target's folder lets the
  // final rename work within one file system.
  static std::atomic<unsigned> contatore{0};
  return percorso.parent_path() / (".vardo-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(++contatore) + ".xlsx.part");
}

// ---- the few zip operations a workbook needs: read every entry, write them back stored ----

struct VoceZip {
  std::string nome;
  std::string dati;
};

// Zip numbers are little-endian. The cast to unsigned char stops a byte such as 0x80 from being
// sign-extended over the higher bits. No bounds are checked here: the caller must know that s[i +
// 1] exists.
uint32_t Leggi16(const std::string& s, std::size_t i) {
  return static_cast<uint32_t>(static_cast<unsigned char>(s[i])) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[i + 1])) << 8;
}
// Low half first: the bytes 50 4B 05 06 give 0x4B50 | 0x0605 << 16 = 0x06054B50, the mark LeggiZip
// searches for.
uint32_t Leggi32(const std::string& s, std::size_t i) {
  return Leggi16(s, i) | Leggi16(s, i + 2) << 16;
}

void Scrivi16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Scrivi32(std::string& s, uint32_t v) {
  Scrivi16(s, v & 0xFFFF);
  Scrivi16(s, v >> 16);
}

constexpr std::size_t kMassimoVoce = 64u << 20;  // a template entry larger than this is not ours

std::optional<std::vector<VoceZip>> LeggiZip(const std::string& z, std::string& errore) {
  // Set before any check, so every early return below carries this text; only a complete read
  // clears it.
  errore = "not a workbook";
  if (z.size() < 22) return std::nullopt;
  std::size_t fine = std::string::npos;
  // The end record is 22 bytes plus a comment of at most 65535, so the search runs backwards from
  // the last place it can start and gives up beyond that reach. The index is unsigned: the test
  // for 0 has to come before the decrement, which would otherwise wrap around.
  for (std::size_t i = z.size() - 22;; --i) {
    if (Leggi32(z, i) == 0x06054b50) {
      fine = i;
      break;
    }
    if (i == 0 || z.size() - i > 22 + 65535) break;
  }
  if (fine == std::string::npos) return std::nullopt;
  const uint32_t voci = Leggi16(z, fine + 10);
  // Entries are found through the central directory, whose offset is in the end record, and not by
  // walking the local headers.
  std::size_t q = Leggi32(z, fine + 16);
  std::vector<VoceZip> r;
  for (uint32_t k = 0; k < voci; ++k) {
    if (q + 46 > z.size() || Leggi32(z, q) != 0x02014b50) return std::nullopt;
    const uint32_t metodo = Leggi16(z, q + 10);
    // Both sizes come from the central record because a local header may hold zeros there, when
    // the writer put the sizes after the data.
    const uint32_t compressa = Leggi32(z, q + 20);
    const uint32_t piena = Leggi32(z, q + 24);
    const uint32_t ln = Leggi16(z, q + 28), le = Leggi16(z, q + 30), lc = Leggi16(z, q + 32);
    const uint32_t locale = Leggi32(z, q + 42);
    if (q + 46 + ln > z.size() || locale + 30 > z.size() || Leggi32(z, locale) != 0x04034b50)
      return std::nullopt;
    VoceZip v;
    v.nome = z.substr(q + 46, ln);
    // The name and extra field lengths are read again from the local header: its extra field may
    // differ in length from the central one, and the data starts right after it.
    const std::size_t inizio = locale + 30 + Leggi16(z, locale + 26) + Leggi16(z, locale + 28);
    // The declared full size is checked against the 64 MiB limit before it is used to size the
    // output buffer.
    if (inizio + compressa > z.size() || piena > kMassimoVoce) return std::nullopt;
    if (metodo == 0) {
      v.dati = z.substr(inizio, compressa);
    } else if (metodo == 8) {
      v.dati.resize(piena);
      z_stream s{};
      // Negative window bits select a raw deflate stream, as zip entries carry neither the zlib
      // header nor its checksum.
      if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return std::nullopt;
      s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data() + inizio));
      s.avail_in = compressa;
      s.next_out = reinterpret_cast<Bytef*>(v.dati.data());
      s.avail_out = piena;
      // Input and output are both complete buffers, so a single call must reach the end of the
      // stream. Any other result, or a length different from the declared one, refuses the whole
      // workbook.
      const int esito = inflate(&s, Z_FINISH);
      inflateEnd(&s);
      if (esito != Z_STREAM_END || s.total_out != piena) return std::nullopt;
    } else {
      return std::nullopt;
    }
    r.push_back(std::move(v));
    // The next record follows the 46 fixed bytes, the name, the extra field and the comment: for
    // "xl/workbook.xml" without the last two, 46 + 15 = 61 bytes further on.
    q += 46 + ln + le + lc;
  }
  errore.clear();
  return r;
}

// Builds the local headers with their data in one string and the central directory in another,
// then joins them and adds the end record. Method 0 stores the data as it is, so the two sizes in
// each header are equal and no compressor is needed, at the price of a larger file.
std::string ScriviZip(const std::vector<VoceZip>& voci) {
  std::string z, centrale;
  for (const VoceZip& v : voci) {
    const uint32_t crc =
        crc32(0L, reinterpret_cast<const Bytef*>(v.dati.data()), static_cast<uInt>(v.dati.size()));
    const auto dimensione = static_cast<uint32_t>(v.dati.size());
    // Taken before the local header is appended, since the central record must point at that
    // header. With a first entry of a 1-byte name and 5 bytes of data, the second starts at 30 + 1
    // + 5 = 36.
    const auto posizione = static_cast<uint32_t>(z.size());
    // Stored entries dated 1 January 1980: what every reader takes.
    Scrivi32(z, 0x04034b50);
    Scrivi16(z, 20);
    Scrivi16(z, 0);
    Scrivi16(z, 0);
    Scrivi16(z, 0);
    // The date packs years since 1980, month and day as year << 9 | month << 5 | day, so 0x21 is
    // year 0, month 1, day 1.
    Scrivi16(z, 0x21);
    Scrivi32(z, crc);
    Scrivi32(z, dimensione);
    Scrivi32(z, dimensione);
    Scrivi16(z, static_cast<uint32_t>(v.nome.size()));
    Scrivi16(z, 0);
    z += v.nome;
    z += v.dati;
    Scrivi32(centrale, 0x02014b50);
    Scrivi16(centrale, 20);
    Scrivi16(centrale, 20);
    Scrivi16(centrale, 0);
    Scrivi16(centrale, 0);
    Scrivi16(centrale, 0);
    Scrivi16(centrale, 0x21);
    Scrivi32(centrale, crc);
    Scrivi32(centrale, dimensione);
    Scrivi32(centrale, dimensione);
    Scrivi16(centrale, static_cast<uint32_t>(v.nome.size()));
    // Extra field length, comment length, disk number and internal attributes, all zero; the
    // external attributes follow as 32 bits.
    for (int i = 0; i < 4; ++i) Scrivi16(centrale, 0);
    Scrivi32(centrale, 0);
    Scrivi32(centrale, posizione);
    centrale += v.nome;
  }
  const auto inizioCentrale = static_cast<uint32_t>(z.size());
  z += centrale;
  Scrivi32(z, 0x06054b50);
  Scrivi16(z, 0);
  Scrivi16(z, 0);
  Scrivi16(z, static_cast<uint32_t>(voci.size()));
  Scrivi16(z, static_cast<uint32_t>(voci.size()));
  Scrivi32(z, static_cast<uint32_t>(centrale.size()));
  Scrivi32(z, inizioCentrale);
  Scrivi16(z, 0);
  return z;
}

// ---- the worksheet XML ----

// The value of attribute `nome` in the element text `elemento`; empty when absent.
std::string Attributo(const std::string& elemento, const std::string& nome) {
  // The leading blank makes the whole attribute name match: looking for "name" does not stop at
  // "codeName". The value is returned still escaped, as it stands in the XML.
  const std::string chiave = " " + nome + "=\"";
  const std::size_t i = elemento.find(chiave);
  if (i == std::string::npos) return {};
  const std::size_t a = i + chiave.size();
  const std::size_t b = elemento.find('"', a);
  return b == std::string::npos ? std::string() : elemento.substr(a, b - a);
}

// Character data as XML takes it: the special characters escaped, and the control characters
// XML 1.0 cannot carry left out.
std::string TestoCella(const std::string& t) {
  std::string r;
  for (char c : t) {
    switch (c) {
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      case '"':
        r += "&quot;";
        break;
      default:
        // This break leaves the switch and so drops the character. Without the unsigned cast, the
        // bytes of accented letters would be negative where char is signed, and would be dropped
        // too.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
        r += c;
    }
  }
  return r;
}

// Column letters count from A with no zero digit, hence the n - 1 at each step: 0 gives "A", 25
// gives "Z", and 26 gives n = 27, then 1, so "AA".
std::string Colonna(std::size_t j) {
  std::string r;
  for (std::size_t n = j + 1; n > 0; n = (n - 1) / 26)
    r.insert(r.begin(), static_cast<char>('A' + (n - 1) % 26));
  return r;
}

std::string NumeroXml(double v) {
  char testo[32];
  // 17 significant digits are enough to read back the same double. The longest result, with sign,
  // point and a three-digit exponent, takes 24 characters and fits the buffer.
  std::snprintf(testo, sizeof testo, "%.17g", v);
  return testo;
}

// The style index of the first cell of row `riga` in the sheet's data, empty when none.
std::string StileRiga(const std::string& dati, int riga) {
  // The closing quote is part of the search, so row 1 does not match row 10.
  const std::size_t r = dati.find("<row r=\"" + std::to_string(riga) + "\"");
  if (r == std::string::npos) return {};
  const std::size_t c = dati.find("<c ", r);
  const std::size_t fineRiga = dati.find("</row>", r);
  // The search for a cell runs on past the end of the row; in a row without cells it would find
  // one of a later row and take the wrong style.
  if (c == std::string::npos || (fineRiga != std::string::npos && c > fineRiga)) return {};
  return Attributo(dati.substr(c, dati.find('>', c) - c), "s");
}

// The sheet's XML with its cells replaced by `valori`: the first row takes the style of the
// template's first row, the others that of its second; columns, margins and the rest stay.
std::optional<std::string> FoglioRiempito(const std::string& xml, const ValoriFoglio& valori,
                                          char separatore) {
  std::size_t a = xml.find("<sheetData");
  if (a == std::string::npos) return std::nullopt;
  const std::size_t chiusa = xml.find('>', a);
  if (chiusa == std::string::npos) return std::nullopt;
  std::size_t b;
  std::string dati;
  // An empty table may be written as a single self-closing tag. In both forms b ends up just past
  // the element, so the splice below replaces it whole; in this form dati stays empty and no style
  // is found.
  if (xml[chiusa - 1] == '/') {
    b = chiusa + 1;
  } else {
    const std::size_t f = xml.find("</sheetData>", chiusa);
    if (f == std::string::npos) return std::nullopt;
    dati = xml.substr(chiusa + 1, f - chiusa - 1);
    b = f + std::strlen("</sheetData>");
  }
  // Styles are read before the old rows are discarded. They are indexes into the workbook's style
  // table, which RiempiModello leaves unchanged, so they stay valid in the new cells.
  const std::string stileTesta = StileRiga(dati, 1);
  const std::string stileCella = StileRiga(dati, 2);
  std::string nuovi = "<sheetData>";
  std::size_t colonne = 0;
  for (std::size_t i = 0; i < valori.size(); ++i) {
    nuovi += "<row r=\"" + std::to_string(i + 1) + "\">";
    const std::string& stile = i == 0 ? stileTesta : stileCella;
    const std::string s = stile.empty() ? std::string() : " s=\"" + stile + "\"";
    for (std::size_t j = 0; j < valori[i].size(); ++j) {
      const std::string& t = valori[i][j];
      const std::string rif = Colonna(j) + std::to_string(i + 1);
      double numero = 0.0;
      // The caption row is kept as text even when a caption reads as a number. An empty text still
      // gets a cell, so that it shows its style. Other texts go inline in the sheet, which leaves
      // the shared string table, used by other sheets as well, untouched; the space attribute
      // keeps blanks at either end.
      if (i > 0 && NumeroRegionale(t, separatore, numero))
        nuovi += "<c r=\"" + rif + "\"" + s + "><v>" + NumeroXml(numero) + "</v></c>";
      else if (t.empty())
        nuovi += "<c r=\"" + rif + "\"" + s + "/>";
      else
        nuovi += "<c r=\"" + rif + "\"" + s + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
                 TestoCella(t) + "</t></is></c>";
    }
    // Rows may differ in length, so the widest one gives the last column of the extent.
    colonne = std::max(colonne, valori[i].size());
    nuovi += "</row>";
  }
  nuovi += "</sheetData>";
  std::string r = xml.substr(0, a) + nuovi + xml.substr(b);
  // The declared extent is the one written.
  const std::size_t d = r.find("<dimension ");
  if (d != std::string::npos) {
    const std::size_t df = r.find("/>", d);
    if (df != std::string::npos) {
      // Four rows with at most three cells give "A1:C4". The old element's "/>" is kept by the
      // substr below.
      const std::string ref = valori.empty() || colonne == 0
                                  ? std::string("A1")
                                  : "A1:" + Colonna(colonne - 1) + std::to_string(valori.size());
      r = r.substr(0, d) + "<dimension ref=\"" + ref + "\"" + r.substr(df);
    }
  }
  return r;
}

// The zip entry of the worksheet named `nomeFoglio`, through the workbook and its relations.
VoceZip* FoglioDiNome(std::vector<VoceZip>& voci, const std::string& nomeFoglio) {
  // The pointer leads into voci itself: RiempiModello changes the entry through it, and it holds
  // only while the vector is not resized.
  auto voce = [&voci](const std::string& nome) -> VoceZip* {
    for (VoceZip& v : voci)
      if (v.nome == nome) return &v;
    return nullptr;
  };
  const VoceZip* libro = voce("xl/workbook.xml");
  const VoceZip* relazioni = voce("xl/_rels/workbook.xml.rels");
  if (!libro || !relazioni) return nullptr;
  std::string id;
  // The blank after "<sheet" keeps the enclosing "<sheets>" element from matching.
  for (std::size_t i = libro->dati.find("<sheet "); i != std::string::npos;
       i = libro->dati.find("<sheet ", i + 1)) {
    const std::string e = libro->dati.substr(i, libro->dati.find('>', i) - i);
    // The attribute is still escaped, so the wanted name is escaped too before comparing: "A&B" is
    // looked for as "A&amp;B".
    if (Attributo(e, "name") == TestoCella(nomeFoglio)) {
      id = Attributo(e, "r:id");
      break;
    }
  }
  if (id.empty()) return nullptr;
  for (std::size_t i = relazioni->dati.find("<Relationship "); i != std::string::npos;
       i = relazioni->dati.find("<Relationship ", i + 1)) {
    const std::string e = relazioni->dati.substr(i, relazioni->dati.find('>', i) - i);
    if (Attributo(e, "Id") != id) continue;
    const std::string destinazione = Attributo(e, "Target");
    // A target starting with a slash counts from the root of the zip, others from the "xl" folder:
    // both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" give
    // "xl/worksheets/sheet1.xml".
    return voce(destinazione.rfind('/', 0) == 0 ? destinazione.substr(1) : "xl/" + destinazione);
  }
  return nullptr;
}

// Rows at the end whose cells are all empty: a grid keeps spare rows the sheet has no use for.
ValoriFoglio SenzaRigheVuoteFinali(ValoriFoglio valori) {
  // Cells with only blanks and tabs count as empty, and so does a row without cells. The loop
  // below stops at the first filled row from the end, so empty rows in between stay, and the first
  // row is kept in any case.
  const auto vuota = [](const std::vector<std::string>& r) {
    return std::all_of(r.begin(), r.end(), [](const std::string& t) {
      return t.find_first_not_of(" \t") == std::string::npos;
    });
  };
  while (valori.size() > 1 && vuota(valori.back())) valori.pop_back();
  return valori;
}

}  // namespace

std::string NomeFoglioCalcolo(std::string_view nome) {
  std::string r;
  for (char c : nome)
    if (std::string_view(":[]/-").find(c) == std::string_view::npos) r += c;
  r += "  ";
  // The cut comes before the trimming, as it may itself leave a blank at the end. "Coordinate
  // vertici: tratto-1" loses ":" and "-" and is cut to "Coordinate vertici t".
  r.resize(std::min<std::size_t>(r.size(), 20));
  const auto inizio = r.find_first_not_of(' ');
  if (inizio == std::string::npos) return {};
  return r.substr(inizio, r.find_last_not_of(' ') - inizio + 1);
}

fs::path PercorsoFoglioLibero(const fs::path& cartella, const std::string& nomeFile) {
  const fs::path nome(nomeFile);
  fs::path p = cartella / nome;
  std::error_code ec;
  // Each try starts again from the original stem, so the numbers do not pile up: "Vardo.xlsx",
  // "Vardo (2).xlsx", "Vardo (3).xlsx". When existence cannot be determined, exists gives false
  // and the current name is returned.
  for (int n = 2; fs::exists(p, ec); ++n)
    p = cartella /
        (nome.stem().string() + " (" + std::to_string(n) + ")" + nome.extension().string());
  return p;
}

bool FoglioCalcolo::Scrivi(const fs::path& percorso, const std::string& nomeFoglio,
                           const ValoriFoglio& valori, int16_t formato, char separatore,
                           std::string& errore) {
  // The library writes by name into a private folder (any target name fits there); the whole
  // workbook then goes over the target through the one atomic writer.
  QTemporaryDir privata;
  if (!privata.isValid()) {
    errore = privata.errorString().toStdString();
    return false;
  }
  const fs::path parziale = fs::path(privata.path().toStdString()) / "libro.xlsx";
  lxw_workbook* libro = workbook_new(parziale.string().c_str());
  if (!libro) {
    errore = "cannot create " + parziale.string();
    return false;
  }
  // A null name lets the library choose its default one. An unacceptable name gives a null
  // worksheet.
  lxw_worksheet* foglio =
      workbook_add_worksheet(libro, nomeFoglio.empty() ? nullptr : nomeFoglio.c_str());
  if (!foglio) {
    // Closing is also what frees the workbook, so it is needed on failure too; the file it may
    // write is removed afterwards.
    workbook_close(libro);
    std::error_code ec;
    fs::remove(parziale, ec);
    errore = "invalid worksheet name \"" + nomeFoglio + "\"";
    return false;
  }
  // With a format code other than 1 both stay null, which the library takes as no format. The
  // workbook owns the formats and frees them when closed.
  lxw_format* testa = nullptr;
  lxw_format* cella = nullptr;
  if (formato == 1) {
    testa = workbook_add_format(libro);
    format_set_bold(testa);
    format_set_border(testa, LXW_BORDER_THIN);
    format_set_text_wrap(testa);
    cella = workbook_add_format(libro);
    format_set_border(cella, LXW_BORDER_THIN);
    format_set_text_wrap(cella);
  }
  std::vector<std::size_t> larghezze;
  for (std::size_t i = 0; i < valori.size(); ++i) {
    for (std::size_t j = 0; j < valori[i].size(); ++j) {
      const std::string& t = valori[i][j];
      const auto r = static_cast<lxw_row_t>(i);
      const auto c = static_cast<lxw_col_t>(j);
      double numero = 0.0;
      // Captions are written as text even when they look like numbers. For an empty text the
      // library writes a blank cell if there is a format, so the borders have no gaps, and nothing
      // otherwise.
      if (i > 0 && NumeroRegionale(t, separatore, numero))
        worksheet_write_number(foglio, r, c, numero, cella);
      else
        worksheet_write_string(foglio, r, c, t.c_str(), i == 0 ? testa : cella);
      if (larghezze.size() <= j) larghezze.resize(j + 1, 0);
      larghezze[j] = std::max(larghezze[j], Caratteri(t));
    }
  }
  // Widths follow the longest text of each column, caption included, capped at 60 characters plus
  // 2 of margin: 12 characters give 14, and 80 give 62 with the rest wrapped.
  if (formato == 1)
    for (std::size_t j = 0; j < larghezze.size(); ++j)
      worksheet_set_column(foglio, static_cast<lxw_col_t>(j), static_cast<lxw_col_t>(j),
                           static_cast<double>(std::min<std::size_t>(larghezze[j], 60) + 2),
                           nullptr);
  // The file is written only here. The call also frees the workbook, so the sheet and format
  // pointers must not be used after it.
  const lxw_error esito = workbook_close(libro);
  std::error_code ec;
  if (esito != LXW_NO_ERROR) {
    fs::remove(parziale, ec);
    errore = ErroreXlsx(esito);
    return false;
  }
  // If the file cannot be read back the string stays empty and the size test below refuses it,
  // before the target is touched.
  std::string byte;
  {
    std::ifstream f(parziale, std::ios::binary);
    byte.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // A workbook that lost its end on the way (a full temporary disk) lacks the zip's closing
  // record, which is its last 22 bytes when it has no comment.
  if (byte.size() < 22 || byte.compare(byte.size() - 22, 4, "PK\x05\x06") != 0) {
    errore = "the workbook could not be written in full";
    return false;
  }
  return ScriviFileAtomico(percorso.string(), byte, errore);
}

// There is no format code here because the template decides the look. Everything happens in memory
// and the target is written as the last step, so a failure before that leaves it as it was.
bool FoglioCalcolo::RiempiModello(const fs::path& modello, const fs::path& percorso,
                                  const std::string& nomeFoglio, const ValoriFoglio& valori,
                                  char separatore, std::string& errore) {
  std::ifstream in(modello, std::ios::binary);
  if (!in) {
    errore = "cannot read " + modello.string();
    return false;
  }
  const std::string z((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<std::vector<VoceZip>> voci = LeggiZip(z, errore);
  if (!voci) {
    errore = modello.string() + ": " + errore;
    return false;
  }
  VoceZip* foglio = FoglioDiNome(*voci, nomeFoglio);
  if (!foglio) {
    errore = modello.string() + ": no worksheet \"" + nomeFoglio + "\"";
    return false;
  }
  const std::optional<std::string> riempito = FoglioRiempito(foglio->dati, valori, separatore);
  if (!riempito) {
    errore = modello.string() + ": the worksheet \"" + nomeFoglio + "\" has no cell table";
    return false;
  }
  // The pointer leads into voci, so this assignment changes the very list that ScriviZip packs
  // next; the other entries keep their contents and order.
  foglio->dati = *riempito;
  return ScriviFileAtomico(percorso.string(), ScriviZip(*voci), errore);
}

bool FoglioCalcolo::ScriviModello(const fs::path& percorso, std::string& errore) {
  // Built beside the target under a temporary name, so that an incomplete template never stands
  // under the final one.
  const fs::path parziale = NomeTemporaneo(percorso);
  lxw_workbook* libro = workbook_new(parziale.string().c_str());
  if (!libro) {
    errore = "cannot create " + parziale.string();
    return false;
  }
  lxw_doc_properties proprieta{};
  proprieta.title = "Vardo";
  proprieta.subject = "Coordinate vertici";
  workbook_set_properties(libro, &proprieta);
  lxw_worksheet* foglio = workbook_add_worksheet(libro, "Coordinate vertici");
  lxw_format* testa = workbook_add_format(libro);
  format_set_bold(testa);
  format_set_border(testa, LXW_BORDER_THIN);
  format_set_text_wrap(testa);
  format_set_align(testa, LXW_ALIGN_CENTER);
  format_set_bg_color(testa, 0xDDEBF7);
  lxw_format* cella = workbook_add_format(libro);
  format_set_border(cella, LXW_BORDER_THIN);
  format_set_text_wrap(cella);
  // The first row carries the caption style, the second the data style: the export reads
  // them from here and gives them to every caption and every value it writes.
  for (lxw_col_t c = 0; c < 3; ++c) {
    // A blank cell is stored only because it has a format. StileRiga reads just the first cell of
    // each row, so A1 and A2 decide the styles of an export.
    worksheet_write_blank(foglio, 0, c, testa);
    worksheet_write_blank(foglio, 1, c, cella);
  }
  // Column widths and the frozen caption row are stored outside the cell table, so they survive
  // when RiempiModello replaces the cells.
  worksheet_set_column(foglio, 0, 0, 8, nullptr);
  worksheet_set_column(foglio, 1, 2, 14, nullptr);
  worksheet_freeze_panes(foglio, 1, 0);
  const lxw_error esito = workbook_close(libro);
  std::error_code ec;
  if (esito != LXW_NO_ERROR) {
    fs::remove(parziale, ec);
    errore = ErroreXlsx(esito);
    return false;
  }
  fs::rename(parziale, percorso, ec);
  if (ec) {
    fs::remove(parziale, ec);
    errore = ec.message();
    return false;
  }
  return true;
}

fs::path ModelloFoglioCalcolo(const std::string& percorsoCartella) {
  const fs::path p(percorsoCartella);
  std::string base = p.stem().string();
  // A path that is empty or ends with a slash has no stem.
  if (base.empty()) base = "Vardo";
  return CartellaDati(p.parent_path()) / (base + ".xlsx");
}

fs::path CartellaFoglioCalcolo() {
  // A folder that was set is returned as it is, without being created.
  if (!cartellaImposta().empty()) return cartellaImposta();
  const fs::path c =
      fs::path(
          QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString()) /
      "Export";
  std::error_code ec;
  // An existing folder is no error. Failure is not reported here: it shows when the workbook is
  // written into the folder.
  fs::create_directories(c, ec);
  return c;
}

void ImpostaCartellaFoglioCalcolo(const fs::path& cartella) { cartellaImposta() = cartella; }

void ImpostaApriFoglioCalcolo(std::function<bool(const std::string&)> apri) {
  apriImposto() = std::move(apri);
}

fs::path ScriviFoglioCalcolo(const ValoriFoglio& valori, const std::string& percorsoCartella,
                             const std::string& nomeFoglio, int16_t formato, std::string& errore) {
  std::string base = fs::path(percorsoCartella).stem().string();
  if (base.empty()) base = "Vardo";
  const fs::path percorso = PercorsoFoglioLibero(CartellaFoglioCalcolo(), base + ".xlsx");
  const ValoriFoglio righe = SenzaRigheVuoteFinali(valori);
  const std::string foglio = NomeFoglioCalcolo(nomeFoglio);
  const char separatore = SeparatoreDecimaleUtente();
  // The shipped template's sheet when there is one; a workbook of its own otherwise.
  const fs::path modello = ModelloFoglioCalcolo(percorsoCartella);
  std::error_code ec;
  // The choice depends only on whether the template is a regular file. A template that is there
  // but fails, for example for want of the sheet, ends the export with its error; Scrivi is not
  // tried in its place.
  const bool scritto =
      fs::is_regular_file(modello, ec)
          ? FoglioCalcolo::RiempiModello(modello, percorso, foglio, righe, separatore, errore)
          : FoglioCalcolo::Scrivi(percorso, foglio, righe, formato, separatore, errore);
  if (!scritto) return {};
  return percorso;
}

void GrigliaInFoglioCalcolo(int16_t primaColonna, const FlexGrid& griglia,
                            const std::string& percorsoCartella, const std::string& nomeFoglio,
                            int16_t formato) {
  // Negative counts and columns are raised to 0. The first grid column taken becomes column A of
  // the sheet: from column 1 of a 4-column grid, columns 1 to 3 land in A to C.
  ValoriFoglio valori(static_cast<std::size_t>(std::max(griglia.Rows(), 0)));
  for (int i = 0; i < griglia.Rows(); ++i)
    for (int j = std::max<int>(primaColonna, 0); j < griglia.Cols(); ++j)
      valori[static_cast<std::size_t>(i)].push_back(griglia.TextMatrix(i, j).toStdString());
  std::string errore;
  const fs::path percorso =
      ScriviFoglioCalcolo(valori, percorsoCartella, nomeFoglio, formato, errore);
  if (percorso.empty()) {
    MostraMessaggio(
        TestoLingua(kTestoFoglioNonScritto, "The workbook could not be written:") + " " + errore,
        {}, TipoMessaggio::Errore);
    return;
  }
  const std::string p = percorso.string();
  // An opener that was set gets the plain path, the desktop a file URL. If neither opens the
  // workbook it stays on disk, and the message gives its path.
  const bool aperto =
      apriImposto() ? apriImposto()(p)
                    : QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(p)));
  if (!aperto)
    MostraMessaggio(
        TestoLingua(kTestoFoglioNonAperto, "The workbook was written but no program opened it:") +
        " " + p);
}

}  // namespace vardo
