/*
 * Keeps the headings of a report as a list of entries and serves it in three forms: a printed
 * table of contents, a list of titles and a tree. AddBookmark puts a field in the document and
 * records its id; headings must be registered before the three forms are made, since each reads
 * the entries present at the call. Clicks in the views and on links all end in JumpToBookmark,
 * which finds an entry by title and selects its field in the document bound by the first
 * AddBookmark or StampaIndice.
 */
#include "report/class_indice.h"

#include <cstdlib>

#include "model/controllo_testo.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {

namespace {

std::string SenzaCrLf(std::string s) {
  // The search starts again from the front after each cut, so a pair formed by the cut goes too:
  // "\r\r\n\n" becomes "\r\n" and then nothing.
  for (std::size_t p; (p = s.find("\r\n")) != std::string::npos;) s.erase(p, 2);
  return s;
}

}  // namespace

std::unique_ptr<ClassIndice>& IndiceRelazione() {
  static std::unique_ptr<ClassIndice> indice;
  return indice;
}

void ClassIndice::Collega(ControlloTesto& testo) {
  // Only the first document is bound; later calls leave the pointer and the link handler as they
  // are.
  if (testo_) return;
  testo_ = &testo;
  testo.SuCollegamento([this](int, TipoCampo, const std::string& nome) { SuCollegamento(nome); });
}

void ClassIndice::Add(const std::string& titolo, const std::string& pagina, int16_t livello,
                      int16_t idCampo) {
  voci_.push_back({titolo, pagina, livello, idCampo});
}

void ClassIndice::AddBookmark(ControlloTesto& testo, const std::string& titolo, int16_t livello) {
  if (titolo.empty()) return;
  Collega(testo);
  if (!testo.InserisciCampo(""))
    MostraMessaggio(TestoLingua(95600, "The bookmark of a report heading could not be inserted."));
  testo.ImpostaTipoCampo(TipoCampo::Segnalibro);
  testo.ImpostaNomeCollegamento(titolo);
  Add(titolo, std::to_string(testo.NumeroPagine()), livello,
      static_cast<int16_t>(testo.CampoCorrente()));
}

std::string ClassIndice::GetTitolo(int i) const {
  return i >= 1 && i <= CountElenco() ? voci_[i - 1].titolo : std::string();
}
std::string ClassIndice::GetPagina(int i) const {
  return i >= 1 && i <= CountElenco() ? voci_[i - 1].pagina : std::string();
}
int16_t ClassIndice::GetIndent(int i) const {
  return i >= 1 && i <= CountElenco() ? voci_[i - 1].livello : int16_t{0};
}
int16_t ClassIndice::GetFieldID(int i) const {
  return i >= 1 && i <= CountElenco() ? voci_[i - 1].idCampo : int16_t{0};
}
void ClassIndice::ImpostaPagina(int i, const std::string& pagina) {
  if (i >= 1 && i <= CountElenco()) voci_[i - 1].pagina = pagina;
}

void ClassIndice::AccodaTesto(ControlloTesto& testo, const std::string& s, int allineamento,
                              int grassetto, int corsivo) {
  testo.CursoreAllaFine();
  testo.ImpostaGrassetto(std::abs(grassetto) != 0);
  testo.ImpostaCorsivo(std::abs(corsivo) != 0);
  testo.ImpostaAllineamento(static_cast<AllineamentoParagrafo>(allineamento));
  testo.InserisciTesto(s);
}

void ClassIndice::StampaIndice(ControlloTesto& testo, const std::string& titolo) {
  Collega(testo);
  testo.InterruzionePagina();
  AccodaTesto(testo, " ", 2, 0, 0);
  // Level -1 gives the table of contents an entry of its own, which the loop below prints like the
  // others but without a number.
  AddBookmark(testo, titolo, -1);
  AccodaTesto(testo, titolo + "\r\n", 2, 1, 0);
  AccodaTesto(testo, "\r\n", 0, 0, 0);
  for (int t = kNumeroTabulazioni; t >= 1; --t)
    testo.ImpostaTabulazione(t, 0, TipoTabulazione::Sinistra);
  testo.ImpostaTabulazione(11, 14.5 * 567, TipoTabulazione::Destra);

  // One counter per level; a heading raises its own and clears the deeper ones. Levels 0, 1, 1, 0,
  // 1 give "1.", "1.1.", "1.2.", "2." and "2.1.", as counters at 0 are left out of the number.
  int contatori[5] = {0, 0, 0, 0, 0};
  for (const IndexEntry& v : voci_) {
    const std::string nome = SenzaCrLf(v.titolo);
    if (v.livello >= 0 && v.livello <= 4) {
      ++contatori[v.livello];
      for (int k = v.livello + 1; k < 5; ++k) contatori[k] = 0;
    }
    std::string numero;
    if (numerato_ && v.livello >= 0)
      for (int c : contatori)
        if (c > 0) numero += std::to_string(c) + ".";
    const int rientro = v.livello > 0 ? v.livello : 0;
    const std::string riga =
        std::string(3 * static_cast<std::size_t>(rientro), ' ') + numero + nome + "\t" + v.pagina;
    testo.CursoreAllaFine();
    testo.ImpostaGrassetto(false);
    testo.ImpostaCorsivo(false);
    testo.ImpostaAllineamento(AllineamentoParagrafo::Sinistra);
    if (testo.InserisciCampo(riga)) {
      testo.ImpostaTipoCampo(TipoCampo::Collegamento);
      testo.ImpostaNomeCollegamento(nome);
    }
    AccodaTesto(testo, "\r\n", 0, 0, 0);
  }
}

std::vector<std::string> ClassIndice::CreateCombobox(std::function<void(int)> seleziona) {
  std::vector<std::string> voci;
  voci.reserve(voci_.size());
  for (const IndexEntry& v : voci_) voci.push_back(v.titolo);
  selezionaElenco_ = std::move(seleziona);
  return voci;
}

std::vector<NodoIndice> ClassIndice::CreateTreeview(const std::string& radice) {
  // Parents by level hold node indexes: every entry has its own node even when two entries
  // share a field id, or a field id is 0 like the root's.
  std::vector<int> genitori{0};
  std::vector<NodoIndice> nodi;
  nodi.push_back({-1, "K0", radice, 1, 0, true});
  for (std::size_t i = 0; i < voci_.size(); ++i) {
    const int livello = voci_[i].livello < 0 ? 0 : voci_[i].livello;
    // New places are filled with 0, the root, so a first entry at level 2 still finds a parent and
    // hangs directly under the root.
    if (static_cast<int>(genitori.size()) < livello + 1) genitori.resize(livello + 1, 0);
    NodoIndice n;
    // genitori[k] holds the node under which an entry of level k goes. For levels 0, 1, 1, 0 the
    // nodes 1 to 4 get the parents 0, 1, 1, 0, and a level 1 entry after them would go under node
    // 4.
    n.genitore = genitori[livello];
    n.chiave = "K" + std::to_string(voci_[i].idCampo);
    n.testo = voci_[i].titolo;
    n.espanso = true;
    if (livello == 0) {
      n.immagine = 1;
      n.immagineAperta = 3;
    } else if (livello == 1) {
      n.immagine = 2;
    }
    nodi.push_back(n);
    if (static_cast<int>(genitori.size()) > livello + 1)
      genitori[livello + 1] = static_cast<int>(i + 1);
    else
      genitori.push_back(static_cast<int>(i + 1));
  }
  alberoCollegato_ = true;
  return nodi;
}

int16_t ClassIndice::GetFieldIdByTitolo(const std::string& titolo) const {
  for (const IndexEntry& v : voci_)
    if (v.titolo == titolo) return v.idCampo;
  return 0;
}

void ClassIndice::JumpToBookmark(ControlloTesto& testo, const std::string& titolo) {
  // Selecting the item in the bound list may itself raise a click that comes back through
  // SuClicElenco; the flag makes that inner call return at once.
  if (occupato_) return;
  occupato_ = true;
  for (std::size_t i = 0; i < voci_.size(); ++i) {
    if (voci_[i].titolo != titolo) continue;
    if (selezionaElenco_) selezionaElenco_(static_cast<int>(i));
    // An entry without a field id is still selected in the list, but the document stays where it
    // is. With equal titles the first entry is taken, as the loop ends after it.
    if (voci_[i].idCampo > 0) {
      testo.DaiFuoco();
      if (testo.SelezionaCampo(voci_[i].idCampo) == EsitoTesto::Ok) testo.SelezionaTestoCampo();
    }
    break;
  }
  occupato_ = false;
}

void ClassIndice::SuClicElenco(const std::string& testoVoce) {
  if (testo_) JumpToBookmark(*testo_, testoVoce);
}
void ClassIndice::SuClicNodo(const std::string& testoNodo) {
  if (testo_) JumpToBookmark(*testo_, testoNodo);
}
void ClassIndice::SuCollegamento(const std::string& nome) {
  if (testo_) JumpToBookmark(*testo_, nome);
}

}  // namespace vardo
