/*
 * Implements the ControlloTesto port with public state, so a test can drive it through the
 * interface and then read or preset the members directly. Text enters through InserisciTesto,
 * which replaces the selection, shifts later fields and advances the cursor. InserisciCampo builds
 * on it and makes the new field current; the field setters and getters then act on that current
 * field. Cell alignment likewise depends on an earlier CursoreInCella. Operations with nothing to
 * record return Ok or a neutral value.
 */
#pragma once
// A plain in-memory document behind the report port: text with CR LF kept as two characters,
// fields as ranges, tables as grids with their attributes, a page count set by the test.
#include <map>
#include <string>
#include <vector>

#include "model/controllo_testo.h"

namespace vardo::test {

class DocumentoFinto : public ControlloTesto {
 public:
  struct Campo {
    // inizio is a zero-based offset into testo, while InizioCampo reports it one-based.
    int id, inizio, lunghezza;
    TipoCampo tipo = TipoCampo::Testo;
    std::string nome, dati;
  };
  struct Tabella {
    int righe, colonne;
    // Keys are (row, column), counted from 1; a cell that was never set has no entry.
    std::map<std::pair<int, int>, int> bordo, sfondo, allineamento;
  };

  std::string testo;
  // Field ids start at 1, so campoCorrente 0 means that no field is current.
  int cursore = 0, selezione = 0, pagine = 1, campoCorrente = 0, prossimoCampo = 1;
  // tabellaAlCursore 0 means outside any table; the cell coordinates count only while it is
  // nonzero.
  int tabellaAlCursore = 0, cellaRiga = 0, cellaColonna = 0;
  bool grassetto = false, corsivo = false, inserimentoFallisce = false;
  AllineamentoParagrafo allineamento = AllineamentoParagrafo::Sinistra;
  std::vector<AllineamentoParagrafo> allineamentiTesto;  // alignment of each InserisciTesto
  // One slot more than the number of tabs, so that the one-based tab number indexes directly.
  double tab[kNumeroTabulazioni + 1] = {};
  TipoTabulazione tipoTab[kNumeroTabulazioni + 1] = {};
  std::vector<Campo> campi;
  std::map<int, Tabella> tabelle;
  int fuochi = 0;
  GestoreCollegamento collegamento;

  // The pointer goes into campi, so inserting another field or replacing the text invalidates it.
  Campo* Trova(int id) {
    for (Campo& c : campi)
      if (c.id == id) return &c;
    return nullptr;
  }
  const Campo* Corrente() const {
    for (const Campo& c : campi)
      if (c.id == campoCorrente) return &c;
    return nullptr;
  }

  std::string Testo() const override { return testo; }
  // Fields go with the old text because their ranges refer to it; prossimoCampo runs on, so a
  // dropped id is not given out again.
  void ImpostaTesto(const std::string& t) override {
    testo = t;
    campi.clear();
    cursore = 0;
  }
  int Lunghezza() const override { return static_cast<int>(testo.size()); }
  int Cursore() const override { return cursore; }
  // Also drops the selection and leaves the table, so set the selection length or enter a cell
  // after moving the cursor, not before.
  void ImpostaCursore(int p) override {
    cursore = p;
    selezione = 0;
    tabellaAlCursore = 0;
  }
  void CursoreAllaFine() override { ImpostaCursore(Lunghezza()); }
  void CursorePrimaUltimaRiga() override {
    const int n = Lunghezza();
    // With "A\r\nB\r\n" the length is 6 and the cursor lands at 4, just before the final line
    // break.
    ImpostaCursore(n >= 2 && testo.compare(n - 2, 2, "\r\n") == 0 ? n - 2 : 0);
  }
  int LunghezzaSelezione() const override { return selezione; }
  // A negative length selects up to the end: cursor 4 in a text of 10 gives 6.
  void ImpostaLunghezzaSelezione(int l) override { selezione = l < 0 ? Lunghezza() - cursore : l; }
  std::string TestoSelezionato() const override { return testo.substr(cursore, selezione); }
  void InserisciTesto(const std::string& s) override {
    testo.erase(cursore, selezione);
    testo.insert(cursore, s);
    // A field starting exactly at the cursor is pushed right too: inserting two characters at 3
    // moves a start of 3 to 5 and leaves a start of 2 alone.
    for (Campo& c : campi)
      if (c.inizio >= cursore) c.inizio += static_cast<int>(s.size());
    cursore += static_cast<int>(s.size());
    selezione = 0;
    allineamentiTesto.push_back(allineamento);
  }

  void ImpostaGrassetto(bool si) override { grassetto = si; }
  void ImpostaCorsivo(bool si) override { corsivo = si; }
  void ImpostaSottolineato(bool) override {}
  void ImpostaCarattere(const std::string&) override {}
  void ImpostaDimensione(double) override {}
  void ImpostaColore(uint32_t) override {}
  void ImpostaEvidenziazione(uint32_t) override {}
  // The value stays in force for later insertions and, inside a table, is also recorded for the
  // cell chosen by CursoreInCella.
  void ImpostaAllineamento(AllineamentoParagrafo a) override {
    allineamento = a;
    if (tabellaAlCursore)
      tabelle[tabellaAlCursore].allineamento[{cellaRiga, cellaColonna}] = int(a);
  }
  void ImpostaCornice(int, int) override {}

  EsitoTesto ImpostaTabulazione(int n, double p, TipoTabulazione t) override {
    if (n < 1 || n > kNumeroTabulazioni) return EsitoTesto::TabulazioneFuori;
    tab[n] = p;
    tipoTab[n] = t;
    return EsitoTesto::Ok;
  }
  double PosizioneTabulazione(int n) const override { return tab[n]; }

  bool InserisciCampo(const std::string& s) override {
    if (inserimentoFallisce) return false;
    // Taken before InserisciTesto moves the cursor past the new text.
    const int inizio = cursore;
    // An empty field still occupies one placeholder character, so its range is never empty.
    InserisciTesto(s.empty() ? std::string(1, '\x01') : s);
    // Added only after the insertion; otherwise the shift in InserisciTesto would move the new
    // field past its own text.
    campi.push_back({prossimoCampo,
                     inizio,
                     s.empty() ? 1 : static_cast<int>(s.size()),
                     TipoCampo::Testo,
                     {},
                     {}});
    campoCorrente = prossimoCampo++;
    return true;
  }
  int CampoCorrente() const override { return campoCorrente; }
  // An unknown id leaves the current field as it was.
  EsitoTesto SelezionaCampo(int id) override {
    if (!Trova(id)) return EsitoTesto::CampoIgnoto;
    campoCorrente = id;
    return EsitoTesto::Ok;
  }
  EsitoTesto ImpostaTipoCampo(TipoCampo t) override {
    if (Campo* c = Trova(campoCorrente)) {
      c->tipo = t;
      return EsitoTesto::Ok;
    }
    return EsitoTesto::CampoIgnoto;
  }
  TipoCampo TipoCampoCorrente() const override {
    return Corrente() ? Corrente()->tipo : TipoCampo::Testo;
  }
  EsitoTesto ImpostaNomeCollegamento(const std::string& n) override {
    if (Campo* c = Trova(campoCorrente)) {
      c->nome = n;
      return EsitoTesto::Ok;
    }
    return EsitoTesto::CampoIgnoto;
  }
  std::string NomeCollegamento() const override { return Corrente() ? Corrente()->nome : ""; }
  EsitoTesto ImpostaDatiCampo(const std::string& d) override {
    if (Campo* c = Trova(campoCorrente)) {
      c->dati = d;
      return EsitoTesto::Ok;
    }
    return EsitoTesto::CampoIgnoto;
  }
  std::string DatiCampo() const override { return Corrente() ? Corrente()->dati : ""; }
  int CampoSuccessivo(int, int) const override { return 0; }
  // Start and end are one-based and inclusive: offset 4 with length 3 gives 5 and 7. Without a
  // current field both are 0.
  int InizioCampo() const override { return Corrente() ? Corrente()->inizio + 1 : 0; }
  int FineCampo() const override {
    return Corrente() ? Corrente()->inizio + Corrente()->lunghezza : 0;
  }
  EsitoTesto EliminaCampo(bool) override { return EsitoTesto::Ok; }
  // Turns the one-based range back into an offset and a length: 5 and 7 become cursor 4 and
  // selection 3.
  void SelezionaTestoCampo() override {
    cursore = InizioCampo() - 1;
    selezione = FineCampo() - InizioCampo() + 1;
  }

  int NumeroPagine() override { return pagine; }
  // The position is ignored and the current page count returned, so a heading's page has to be
  // asked for before the next InterruzionePagina.
  int PaginaDi(int) override { return pagine; }
  void InterruzionePagina() override { ++pagine; }
  EsitoTesto ImpostaPagina(int, int, const MarginiPagina&) override { return EsitoTesto::Ok; }
  int LarghezzaPagina() const override { return kLarghezzaA4; }
  int AltezzaPagina() const override { return kAltezzaA4; }
  MarginiPagina Margini() const override { return {}; }
  void AbilitaIntestazioni(int) override {}
  void SelezionaParte(ParteDocumento) override {}
  EsitoTesto ImpostaDistanzaParte(ParteDocumento, int) override { return EsitoTesto::Ok; }

  int InserisciTabella(int r, int c, bool, int id) override {
    // Id 0 asks for a number: with two tables present the new one gets 3. An explicit id already
    // in use replaces that table.
    if (id == 0) id = static_cast<int>(tabelle.size()) + 1;
    tabelle[id] = {r, c, {}, {}, {}};
    return id;
  }
  int TabellaAlCursore() const override { return tabellaAlCursore; }
  int Righe(int t) const override { return tabelle.count(t) ? tabelle.at(t).righe : 0; }
  int Colonne(int t) const override { return tabelle.count(t) ? tabelle.at(t).colonne : 0; }
  std::string TestoCella(int, int, int) const override { return {}; }
  EsitoTesto ImpostaTestoCella(int, int, int, const std::string&) override {
    return EsitoTesto::Ok;
  }
  // Row or column 0 stands for all of them: r = 2, c = 0 on a 3 by 4 table sets (2,1) to (2,4).
  // Coordinates beyond the grid match no cell and still give Ok. Attributes other than Bordo land
  // in sfondo.
  EsitoTesto ImpostaAttributoCella(int t, int r, int c, AttributoCella a, int v) override {
    auto it = tabelle.find(t);
    if (it == tabelle.end()) return EsitoTesto::TabellaIgnota;
    for (int i = 1; i <= it->second.righe; ++i)
      for (int j = 1; j <= it->second.colonne; ++j)
        if ((r == 0 || r == i) && (c == 0 || c == j))
          (a == AttributoCella::Bordo ? it->second.bordo : it->second.sfondo)[{i, j}] = v;
    return EsitoTesto::Ok;
  }
  int InizioCella(int, int, int) const override { return 0; }
  int LunghezzaCella(int, int, int) const override { return 0; }
  // Sets only the table state and leaves the text offset alone; the next ImpostaCursore ends it.
  EsitoTesto CursoreInCella(int t, int r, int c) override {
    if (!tabelle.count(t)) return EsitoTesto::TabellaIgnota;
    tabellaAlCursore = t;
    cellaRiga = r;
    cellaColonna = c;
    return EsitoTesto::Ok;
  }
  EsitoTesto InserisciRiga(int, int) override { return EsitoTesto::Ok; }
  EsitoTesto InserisciColonna(int, int) override { return EsitoTesto::Ok; }
  EsitoTesto EliminaTabella(int) override { return EsitoTesto::Ok; }
  EsitoTesto SelezionaTabella(int) override { return EsitoTesto::Ok; }
  // Loading fails for every path, since no file is read here.
  EsitoTesto Carica(const std::string&, PosizioneCaricamento, FormatoDocumento) override {
    return EsitoTesto::FileIllegibile;
  }
  void ImpostaModoAggiornamento(int) override {}
  void ImpostaLinguaDocumento(int) override {}
  int LinguaDocumento() const override { return 0; }
  void DaiFuoco() override { ++fuochi; }
  void EseguiEventi() override {}
  // Keeps the latest handler so that a test can call it as if a link had been clicked.
  void SuCollegamento(GestoreCollegamento g) override { collegamento = std::move(g); }
};

}  // namespace vardo::test
