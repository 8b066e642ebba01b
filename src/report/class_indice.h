#pragma once
// The index of a report document: every heading is an entry with a bookmark field; at the end the
// index writes a table of contents of links to those bookmarks and gives the bookmark tree and
// the heading list that the report window shows beside the document.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardo {

class ControlloTesto;

struct IndexEntry {
  std::string titolo;
  std::string pagina;   // the page count when the heading was registered, in decimal
  int16_t livello = 0;  // 0 chapter, 1..4 sub-levels, -1 unnumbered
  int16_t idCampo = 0;  // the bookmark field
};

// One node of the bookmark tree. Node 0 is the root; every entry i has node i.
struct NodoIndice {
  int genitore = -1;  // index of the parent node, -1 for the root
  std::string chiave;
  std::string testo;
  int immagine = 0;        // 0 none
  int immagineAperta = 0;  // image when expanded, 0 the same
  bool espanso = true;
};

class ClassIndice {
 public:
  void Add(const std::string& titolo, const std::string& pagina, int16_t livello, int16_t idCampo);
  // Inserts a bookmark field at the caret and records the entry with the current page count.
  void AddBookmark(ControlloTesto& testo, const std::string& titolo, int16_t livello);

  // 1-based; out of range gives "" or 0.
  std::string GetTitolo(int i) const;
  std::string GetPagina(int i) const;
  int16_t GetIndent(int i) const;
  int16_t GetFieldID(int i) const;
  // Sets entry i's page text (1-based); out of range does nothing.
  void ImpostaPagina(int i, const std::string& pagina);
  int16_t CountElenco() const { return static_cast<int16_t>(voci_.size()); }

  // Writes the table of contents at the end of the document, after a page break.
  void StampaIndice(ControlloTesto& testo, const std::string& titolo);

  bool ElencoNumerato() const { return numerato_; }
  void ElencoNumerato(bool si) { numerato_ = si; }

  // The entry titles for the combo box, which is bound by `seleziona` (item index to select);
  // the box shows item 0 without jumping.
  std::vector<std::string> CreateCombobox(std::function<void(int)> seleziona);
  // The bookmark tree: node 0 the root with `radice` as text, then one node per entry.
  std::vector<NodoIndice> CreateTreeview(const std::string& radice);

  int16_t GetFieldIdByTitolo(const std::string& titolo) const;
  // Selects the heading's bookmark field; calls made while a jump runs are ignored.
  void JumpToBookmark(ControlloTesto& testo, const std::string& titolo);

  // Clicks of the bound views and links of the bound document: all jump in the document.
  void SuClicElenco(const std::string& testoVoce);
  void SuClicNodo(const std::string& testoNodo);
  void SuCollegamento(const std::string& nome);

  ControlloTesto* TestoCollegato() const { return testo_; }
  bool AlberoCollegato() const { return alberoCollegato_; }

  // Appends text at the end in the given alignment (0 left, 1 right, 2 centred) and style.
  static void AccodaTesto(ControlloTesto& testo, const std::string& s, int allineamento,
                          int grassetto, int corsivo);

 private:
  void Collega(ControlloTesto& testo);

  std::vector<IndexEntry> voci_;
  bool numerato_ = false;
  bool occupato_ = false;
  bool alberoCollegato_ = false;
  ControlloTesto* testo_ = nullptr;
  std::function<void(int)> selezionaElenco_;
};

// The index of the report being written; the report driver and the reinforced-earth report
// replace it at the start of each report.
std::unique_ptr<ClassIndice>& IndiceRelazione();

}  // namespace vardo
