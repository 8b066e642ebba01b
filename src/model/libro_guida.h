#pragma once
// A help book of our own: a folder of HTML pages with a start page (index.htm) and three UTF-8
// lists beside it: toc.txt (depth;title;page), keywords.txt (keyword;page) and alinks.txt
// (name;page). A malformed line, or one naming a page outside the book, is skipped.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardo {

struct VoceSommarioGuida {
  int livello = 1;  // 1 for the top level
  std::string titolo;
  std::string pagina;
};

struct VoceChiaveGuida {
  std::string parola;
  std::string pagina;
};

struct RisultatoRicercaGuida {
  std::string titolo;
  std::string pagina;
};

// A page name that stays in the book's folder: a plain name ending in ".htm" or ".html", with
// no folder part and no "..". The rest of a link ("#place") is not part of the name.
bool PaginaDelLibro(std::string_view nome);

std::vector<VoceSommarioGuida> LeggiSommarioGuida(std::string_view contenuto);
std::vector<VoceChiaveGuida> LeggiChiaviGuida(std::string_view contenuto);

// The text a person reads on a page: tags and the head dropped, the common entities decoded,
// blanks collapsed.
std::string TestoPaginaGuida(std::string_view html);
// The page's <title>, empty when it has none.
std::string TitoloPaginaGuida(std::string_view html);

// Folds letter case for search and lookups: ASCII and the accented Latin letters of UTF-8.
std::string MinuscoloGuida(std::string_view testo);

// The text of topic `argomento` in a popup text file: the lines after ".topic <n>" up to the
// next ".topic" line; nothing when the file has no such topic.
std::optional<std::string> TestoArgomentoPopup(std::string_view contenuto, int32_t argomento);

class LibroGuida {
 public:
  // Reads the book whose start page is given; nothing when that page does not exist.
  static std::optional<LibroGuida> Apri(const std::filesystem::path& paginaIniziale);

  const std::filesystem::path& Cartella() const { return cartella_; }
  const std::filesystem::path& PaginaIniziale() const { return iniziale_; }
  const std::string& Titolo() const { return titolo_; }
  const std::vector<VoceSommarioGuida>& Sommario() const { return sommario_; }
  const std::vector<VoceChiaveGuida>& Chiavi() const { return chiavi_; }
  const std::vector<VoceChiaveGuida>& Collegamenti() const { return collegamenti_; }

  // The path of a page of the book; empty when the name leaves the book or the page is missing.
  std::filesystem::path Pagina(std::string_view nome) const;

  // The page of the first keyword (of a list separated by ";") that the index holds, ignoring
  // case; empty when none does. The same over the associative links.
  std::string PaginaChiave(std::string_view elenco) const;
  std::string PaginaCollegamento(std::string_view elenco) const;

  // The pages holding every word typed, ignoring case, in contents order then the rest by name.
  // The pages' texts are read on the first search and kept.
  std::vector<RisultatoRicercaGuida> Cerca(std::string_view parole) const;

 private:
  struct TestoPagina {
    std::string pagina;
    std::string titolo;
    std::string testo;  // folded
  };
  void LeggiTesti() const;

  std::filesystem::path cartella_;
  std::filesystem::path iniziale_;
  std::string titolo_;
  std::vector<VoceSommarioGuida> sommario_;
  std::vector<VoceChiaveGuida> chiavi_;
  std::vector<VoceChiaveGuida> collegamenti_;
  mutable std::optional<std::vector<TestoPagina>> testi_;
};

}  // namespace vardo
