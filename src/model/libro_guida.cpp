/*
 * Reads a help book from its folder and answers lookups and searches over it. LibroGuida::Apri
 * parses the start page's title and the three lists, whose lines pass through Righe and Campi.
 * Page names are checked by PaginaDelLibro both when a list is parsed and when Pagina turns a name
 * into a path. MinuscoloGuida is the common folding for keywords, tags and search text, and it
 * keeps byte lengths, which the HTML functions rely on. Page texts are not read by Apri: the first
 * Cerca with at least one word fills testi_, and later searches reuse it.
 */
#include "model/libro_guida.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace vardo {
namespace fs = std::filesystem;

namespace {

std::string LeggiFile(const fs::path& p) {
  // Binary mode keeps the bytes as stored, and Righe drops the '\r' later. A file that cannot be
  // opened gives an empty text, so a missing list reads as an empty list.
  std::ifstream in(p, std::ios::binary);
  if (!in) return {};
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The casts to unsigned char matter: isspace is undefined for negative values, which UTF-8 bytes
// become where char is signed.
std::string_view Rifila(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

// The returned views point into contenuto, so the caller must keep that text alive while using
// them. A leading UTF-8 byte order mark is dropped, since it would otherwise stick to the first
// field.
std::vector<std::string_view> Righe(std::string_view contenuto) {
  if (contenuto.substr(0, 3) == "\xEF\xBB\xBF") contenuto.remove_prefix(3);
  std::vector<std::string_view> righe;
  std::size_t inizio = 0;
  // The "<=" yields the piece after the last '\n' too: "a\n" gives "a" and an empty line, and an
  // empty text gives one empty line. The parsers above this level tolerate such lines.
  while (inizio <= contenuto.size()) {
    std::size_t fine = contenuto.find('\n', inizio);
    if (fine == std::string_view::npos) fine = contenuto.size();
    std::string_view r = contenuto.substr(inizio, fine - inizio);
    if (!r.empty() && r.back() == '\r') r.remove_suffix(1);
    righe.push_back(r);
    inizio = fine + 1;
  }
  return righe;
}

// Splits at each ';' and trims the parts, so "1; Intro ;a.htm" gives "1", "Intro" and "a.htm".
// There is no quoting, so a title cannot hold a ';'. The result has at least one field, even for
// an empty line.
std::vector<std::string_view> Campi(std::string_view riga) {
  std::vector<std::string_view> campi;
  std::size_t inizio = 0;
  while (true) {
    const std::size_t p = riga.find(';', inizio);
    campi.push_back(
        Rifila(riga.substr(inizio, p == std::string_view::npos ? riga.npos : p - inizio)));
    if (p == std::string_view::npos) return campi;
    inizio = p + 1;
  }
}

// Only t is folded, so coda must be given in lower case.
bool FiniscePer(std::string_view t, std::string_view coda) {
  return t.size() >= coda.size() && MinuscoloGuida(t.substr(t.size() - coda.size())) == coda;
}

std::string_view SenzaAncora(std::string_view nome) {
  const std::size_t p = nome.find('#');
  return p == std::string_view::npos ? nome : nome.substr(0, p);
}

// Appends the UTF-8 form of a code point.
void AggiungiCarattere(std::string& out, unsigned long c) {
  // The size of c picks one to four bytes. For 0xE8 the two-byte form gives 0xC0 | 3 = 0xC3, then
  // 0x80 | 0x28 = 0xA8. Values from 0x110000 up append nothing.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the entity that starts at html[i] ('&'); leaves it as written when unknown.
std::size_t Entita(std::string_view html, std::size_t i, std::string& out) {
  const std::size_t fine = html.find(';', i);
  // A ';' more than 10 bytes away is taken as unrelated punctuation. Only the '&' is then emitted,
  // and the caller goes on with the next byte as ordinary text.
  if (fine == std::string_view::npos || fine - i > 10) {
    out += '&';
    return i + 1;
  }
  const std::string_view nome = html.substr(i + 1, fine - i - 1);
  static const std::pair<std::string_view, unsigned long> kNomi[] = {
      {"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},
      {"apos", '\''},   {"nbsp", ' '},    {"middot", 0xB7}, {"egrave", 0xE8},
      {"eacute", 0xE9}, {"agrave", 0xE0}, {"igrave", 0xEC}, {"ograve", 0xF2},
      {"ugrave", 0xF9}, {"deg", 0xB0},    {"sup2", 0xB2},   {"sup3", 0xB3}};
  for (const auto& [n, c] : kNomi)
    if (nome == n) {
      AggiungiCarattere(out, c);
      return fine + 1;
    }
  if (nome.size() > 1 && nome[0] == '#') {
    const bool esa = nome[1] == 'x' || nome[1] == 'X';
    // For "&#xE8;" the digits are "E8", read in base 16 as 232. The whole of cifre must be
    // consumed, so "&#12a;" or "&#x;" is left as written.
    const std::string_view cifre = nome.substr(esa ? 2 : 1);
    unsigned long c = 0;
    const auto r = std::from_chars(cifre.data(), cifre.data() + cifre.size(), c, esa ? 16 : 10);
    if (r.ec == std::errc() && r.ptr == cifre.data() + cifre.size()) {
      AggiungiCarattere(out, c);
      return fine + 1;
    }
  }
  out += '&';
  return i + 1;
}

bool ContieneParola(std::string_view testo, std::string_view parola) {
  return testo.find(parola) != std::string_view::npos;
}

}  // namespace

bool PaginaDelLibro(std::string_view nome) {
  nome = SenzaAncora(nome);
  // Separators and ':' are refused so that joining the name to the book's folder cannot lead to
  // another folder or drive. The check runs after the anchor is cut, so a '#' part may hold such
  // characters.
  if (nome.empty() || nome.find_first_of("/\\:") != std::string_view::npos) return false;
  if (nome.find("..") != std::string_view::npos) return false;
  return FiniscePer(nome, ".htm") || FiniscePer(nome, ".html");
}

std::vector<VoceSommarioGuida> LeggiSommarioGuida(std::string_view contenuto) {
  std::vector<VoceSommarioGuida> voci;
  for (std::string_view riga : Righe(contenuto)) {
    const auto c = Campi(riga);
    if (c.size() != 3 || c[1].empty() || !PaginaDelLibro(c[2])) continue;
    // The depth must fill its whole field and lie in 1 to 9: "2" is kept, while "2a", "0" and an
    // empty field drop the line. The page is stored with its anchor, if it has one.
    int livello = 0;
    const auto r = std::from_chars(c[0].data(), c[0].data() + c[0].size(), livello);
    if (r.ec != std::errc() || r.ptr != c[0].data() + c[0].size() || livello < 1 || livello > 9)
      continue;
    voci.push_back({livello, std::string(c[1]), std::string(c[2])});
  }
  return voci;
}

std::vector<VoceChiaveGuida> LeggiChiaviGuida(std::string_view contenuto) {
  std::vector<VoceChiaveGuida> voci;
  for (std::string_view riga : Righe(contenuto)) {
    const auto c = Campi(riga);
    if (c.size() != 2 || c[0].empty() || !PaginaDelLibro(c[1])) continue;
    voci.push_back({std::string(c[0]), std::string(c[1])});
  }
  return voci;
}

std::string TestoPaginaGuida(std::string_view html) {
  std::string out;
  std::size_t i = 0;
  // Folding changes bytes in place, so an index in piegato is the same index in html. Tags are
  // matched on the folded copy and text is taken from the original.
  const std::string piegato = MinuscoloGuida(html);
  // Skips from an opening mark at i through its closing mark, or to the end of the page when it is
  // never closed. The blank left behind keeps the words on either side apart.
  auto salta = [&](std::string_view apre, std::string_view chiude) {
    if (piegato.compare(i, apre.size(), apre) != 0) return false;
    const std::size_t f = piegato.find(chiude, i);
    i = f == std::string::npos ? html.size() : f + chiude.size();
    out += ' ';
    return true;
  };
  while (i < html.size()) {
    const char c = html[i];
    if (c == '<') {
      // These blocks must be tried before the plain tag case, which would drop only the tag itself
      // and let scripts, styles or the title through as text.
      if (salta("<head", "</head>") || salta("<script", "</script>") ||
          salta("<style", "</style>") || salta("<!--", "-->"))
        continue;
      const std::size_t f = html.find('>', i);
      i = f == std::string_view::npos ? html.size() : f + 1;
      out += ' ';
    } else if (c == '&') {
      i = Entita(html, i, out);
    } else {
      out += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
      ++i;
    }
  }
  std::string compatto;
  // Keeps a blank only after a non-blank character, so "  a   b " becomes "a b" once the final
  // blank is popped.
  for (char ch : out)
    if (ch != ' ' || (!compatto.empty() && compatto.back() != ' ')) compatto += ch;
  if (!compatto.empty() && compatto.back() == ' ') compatto.pop_back();
  return compatto;
}

std::string TitoloPaginaGuida(std::string_view html) {
  const std::string piegato = MinuscoloGuida(html);
  const std::size_t a = piegato.find("<title>");
  if (a == std::string::npos) return {};
  const std::size_t b = piegato.find("</title>", a);
  if (b == std::string::npos) return {};
  // The 7 is the length of "<title>". Running the slice through TestoPaginaGuida decodes it as
  // well: "A &amp; B" gives "A & B".
  return TestoPaginaGuida(html.substr(a + 7, b - a - 7));
}

// The result has the same number of bytes as the input. In the two-byte case È (C3 88) becomes è
// (C3 A8), and the extra step of i passes over the second byte. Other multi-byte characters stay
// unchanged.
std::string MinuscoloGuida(std::string_view testo) {
  std::string out(testo);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c < 0x80) {
      out[i] = static_cast<char>(std::tolower(c));
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00C0..U+00DE (but not the multiplication sign) fold to U+00E0..U+00FE.
      const unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    }
  }
  return out;
}

std::optional<std::string> TestoArgomentoPopup(std::string_view contenuto, int32_t argomento) {
  std::optional<std::string> testo;
  for (std::string_view riga : Righe(contenuto)) {
    const std::string_view r = Rifila(riga);
    if (r.size() >= 6 && MinuscoloGuida(r.substr(0, 6)) == ".topic") {
      // Once the wanted topic is open, any ".topic" line ends it, even one whose number cannot be
      // read.
      if (testo) break;
      const std::string_view numero = Rifila(r.substr(6));
      int32_t n = 0;
      const auto e = std::from_chars(numero.data(), numero.data() + numero.size(), n);
      if (e.ec == std::errc() && e.ptr == numero.data() + numero.size() && n == argomento)
        testo.emplace();
      // An unmatched topic line leaves testo unset, so the lines below it are ignored. A matched
      // one sets it to an empty string, which is how a topic without text differs from a missing
      // one.
      continue;
    }
    if (testo) {
      // The newline goes in only after some text, so empty lines at the start of a topic vanish
      // while those between lines of text stay.
      if (!testo->empty()) *testo += '\n';
      *testo += riga;
    }
  }
  if (testo)
    while (!testo->empty() && (testo->back() == '\n' || testo->back() == ' ')) testo->pop_back();
  return testo;
}

std::optional<LibroGuida> LibroGuida::Apri(const fs::path& paginaIniziale) {
  std::error_code ec;
  if (paginaIniziale.empty() || !fs::is_regular_file(paginaIniziale, ec)) return std::nullopt;
  LibroGuida l;
  l.iniziale_ = paginaIniziale;
  l.cartella_ = paginaIniziale.parent_path();
  l.titolo_ = TitoloPaginaGuida(LeggiFile(paginaIniziale));
  l.sommario_ = LeggiSommarioGuida(LeggiFile(l.cartella_ / "toc.txt"));
  l.chiavi_ = LeggiChiaviGuida(LeggiFile(l.cartella_ / "keywords.txt"));
  l.collegamenti_ = LeggiChiaviGuida(LeggiFile(l.cartella_ / "alinks.txt"));
  // The stable sort keeps the file order of keywords that fold alike, and PaginaDi returns the
  // first match. collegamenti_ stays in file order.
  std::stable_sort(l.chiavi_.begin(), l.chiavi_.end(), [](const auto& a, const auto& b) {
    return MinuscoloGuida(a.parola) < MinuscoloGuida(b.parola);
  });
  return l;
}

fs::path LibroGuida::Pagina(std::string_view nome) const {
  if (!PaginaDelLibro(nome)) return {};
  const fs::path p = cartella_ / std::string(SenzaAncora(nome));
  std::error_code ec;
  return fs::is_regular_file(p, ec) ? p : fs::path();
}

namespace {
// The order of elenco decides, not that of voci: "acqua; falda" gives the page of "acqua" if
// present and tries "falda" only otherwise. Empty parts are passed over.
std::string PaginaDi(const std::vector<VoceChiaveGuida>& voci, std::string_view elenco) {
  std::size_t inizio = 0;
  while (inizio <= elenco.size()) {
    std::size_t p = elenco.find(';', inizio);
    if (p == std::string_view::npos) p = elenco.size();
    const std::string cercata = MinuscoloGuida(Rifila(elenco.substr(inizio, p - inizio)));
    if (!cercata.empty())
      for (const VoceChiaveGuida& v : voci)
        if (MinuscoloGuida(v.parola) == cercata) return v.pagina;
    inizio = p + 1;
  }
  return {};
}
}  // namespace

std::string LibroGuida::PaginaChiave(std::string_view elenco) const {
  return PaginaDi(chiavi_, elenco);
}

std::string LibroGuida::PaginaCollegamento(std::string_view elenco) const {
  return PaginaDi(collegamenti_, elenco);
}

void LibroGuida::LeggiTesti() const {
  // Set before any page is read, so a book without readable pages still counts as loaded and is
  // not scanned again.
  testi_.emplace();
  std::set<std::string> viste;
  auto aggiungi = [&](const std::string& pagina) {
    // Names are compared folded, so a page listed as "A.HTM" and found on disk as "a.htm" is taken
    // once, in its contents position.
    if (!viste.insert(MinuscoloGuida(pagina)).second) return;
    const fs::path p = Pagina(pagina);
    if (p.empty()) return;
    const std::string html = LeggiFile(p);
    std::string titolo = TitoloPaginaGuida(html);
    if (titolo.empty()) titolo = pagina;
    testi_->push_back({pagina, titolo, MinuscoloGuida(TestoPaginaGuida(html))});
  };
  for (const VoceSommarioGuida& v : sommario_) aggiungi(v.pagina);
  std::vector<std::string> altre;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(cartella_, ec)) {
    const std::string nome = e.path().filename().string();
    if (e.is_regular_file(ec) && PaginaDelLibro(nome)) altre.push_back(nome);
  }
  // A directory iterator gives no fixed order, so the pages outside the contents are sorted to
  // make results repeatable.
  std::sort(altre.begin(), altre.end());
  for (const std::string& n : altre) aggiungi(n);
}

std::vector<RisultatoRicercaGuida> LibroGuida::Cerca(std::string_view parole) const {
  std::vector<std::string> cercate;
  std::istringstream in{MinuscoloGuida(parole)};
  for (std::string p; in >> p;) cercate.push_back(p);
  // A query of blanks alone returns here, before any page is loaded.
  if (cercate.empty()) return {};
  if (!testi_) LeggiTesti();
  std::vector<RisultatoRicercaGuida> trovate;
  // Words match as substrings of the folded text, so "fal" finds "falda". Both sides have been
  // through MinuscoloGuida.
  for (const TestoPagina& t : *testi_)
    if (std::all_of(cercate.begin(), cercate.end(),
                    [&](const std::string& p) { return ContieneParola(t.testo, p); }))
      trovate.push_back({t.titolo, t.pagina});
  return trovate;
}

}  // namespace vardo
