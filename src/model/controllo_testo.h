#pragma once
// The report document as the report writers see it: a rich-text document with a caret, formats,
// tab stops, fields, pages, a header and footer, and tables. The writers are core code; the
// window layer hands them a Qt form of this port. Positions count characters from 0, field and
// cell starts from 1; lengths are in 1/567 cm; colours are 0xRRGGBB.
//
// Callers never do character arithmetic of their own: the port offers the semantic moves
// (before the last line break, the field's first character, select a whole table), because a
// rich-text engine counts a CR LF as one break and tables add characters of their own.
#include <cstdint>
#include <functional>
#include <string>

namespace vardo {

// Paragraph alignment.
enum class AllineamentoParagrafo : int { Sinistra = 0, Destra = 1, Centro = 2, Giustificato = 3 };

// Paragraph frame lines: a rule above, below, or the codes that remove them.
enum CorniceParagrafo : int {
  kCorniceSopra = 4,
  kCorniceSotto = 8,
  kTogliCorniceSopra = 1024,
  kTogliCorniceSotto = 2048,
};

// Tab stop types.
enum class TipoTabulazione : int { Sinistra = 1, Destra = 2, Centro = 3 };
inline constexpr int kNumeroTabulazioni = 14;

// Field kinds; kMascheraCampi asks the next field of any kind.
enum class TipoCampo : int { Testo = 0, Collegamento = 2, NumeroPagina = 3, Segnalibro = 4 };
inline constexpr int kMascheraCampi = 256;

// The part of the page being written.
enum class ParteDocumento : int { Corpo = 0, Intestazione = 1, PiePagina = 4 };

// Cell attributes.
enum class AttributoCella : int { Larghezza = 1, Bordo = 2, Sfondo = 4 };

inline constexpr int kInterruzionePagina = 512;

// Update modes: bulk writing (no layout, no undo, no view refresh) and normal.
inline constexpr int kModoMassivo = 11;
inline constexpr int kModoNormale = 0;

// An A4 page in 1/567 cm.
inline constexpr int kLarghezzaA4 = 11906;
inline constexpr int kAltezzaA4 = 16837;

// Where a load puts the file's content.
enum class PosizioneCaricamento { Sostituisci, AlCursore };

// Formats of a load or a save, by the numbers the callers pass. Txm is the old control's own
// format, which nothing here reads or writes.
enum class FormatoDocumento : int {
  Testo = 1,
  Txm = 3,
  Html = 4,
  Rtf = 5,
  Doc = 9,
  Xml = 10,
  Css = 11,
  Pdf = 12,
  Docx = 13,
  Odt = 14
};

// Result of an operation that can be refused.
enum class EsitoTesto {
  Ok,
  CampoIgnoto,
  TabellaIgnota,
  CellaFuori,
  TabulazioneFuori,
  IdInUso,
  PaginaSenzaCorpo,
  FileIllegibile,
  FormatoNonDisponibile,
  ValoreFuori
};

struct MarginiPagina {
  int sinistro = 0, destro = 0, superiore = 0, inferiore = 0;
};

class ControlloTesto {
 public:
  virtual ~ControlloTesto() = default;

  // Text and caret. Writing "" empties the document.
  virtual std::string Testo() const = 0;
  virtual void ImpostaTesto(const std::string& testo) = 0;
  virtual int Lunghezza() const = 0;
  virtual int Cursore() const = 0;
  virtual void ImpostaCursore(int posizione) = 0;
  virtual void CursoreAllaFine() = 0;
  // Just before the line break that ends the last written line (0 when there is none).
  virtual void CursorePrimaUltimaRiga() = 0;
  virtual int LunghezzaSelezione() const = 0;
  // -1 selects the whole document.
  virtual void ImpostaLunghezzaSelezione(int lunghezza) = 0;
  virtual std::string TestoSelezionato() const = 0;
  // Replaces the selection (or inserts at the caret) in the current formats; "\r\n" is a break.
  virtual void InserisciTesto(const std::string& testo) = 0;

  // Formats of the selection and of what is inserted next.
  virtual void ImpostaGrassetto(bool si) = 0;
  virtual void ImpostaCorsivo(bool si) = 0;
  virtual void ImpostaSottolineato(bool si) = 0;
  virtual void ImpostaCarattere(const std::string& nome) = 0;
  virtual void ImpostaDimensione(double punti) = 0;
  virtual void ImpostaColore(uint32_t rgb) = 0;
  virtual void ImpostaEvidenziazione(uint32_t rgb) = 0;
  virtual void ImpostaAllineamento(AllineamentoParagrafo a) = 0;
  // kCorniceSopra / kCorniceSotto add a rule, the removal codes take it away.
  virtual void ImpostaCornice(int codice, int spessore) = 0;

  // Tab stops 1..14 of the current paragraph and those written after it; position 0 removes.
  virtual EsitoTesto ImpostaTabulazione(int numero, double posizione, TipoTabulazione tipo) = 0;
  virtual double PosizioneTabulazione(int numero) const = 0;

  // Fields. InserisciCampo puts one at the caret (an empty text is allowed) and makes it current.
  virtual bool InserisciCampo(const std::string& testo) = 0;
  virtual int CampoCorrente() const = 0;
  virtual EsitoTesto SelezionaCampo(int id) = 0;
  virtual EsitoTesto ImpostaTipoCampo(TipoCampo tipo) = 0;
  virtual TipoCampo TipoCampoCorrente() const = 0;
  virtual EsitoTesto ImpostaNomeCollegamento(const std::string& nome) = 0;
  virtual std::string NomeCollegamento() const = 0;
  virtual EsitoTesto ImpostaDatiCampo(const std::string& dati) = 0;
  virtual std::string DatiCampo() const = 0;
  // The field after `id` in document order (0 from the start), tables included; 0 at the end.
  virtual int CampoSuccessivo(int id, int maschera = kMascheraCampi) const = 0;
  // 1-based first and last character of the current field.
  virtual int InizioCampo() const = 0;
  virtual int FineCampo() const = 0;
  // Removes the current field; with mantieniTesto its characters stay as plain text.
  virtual EsitoTesto EliminaCampo(bool mantieniTesto) = 0;
  // Selects the current field's characters, the caret on its first one.
  virtual void SelezionaTestoCampo() = 0;

  // Pages.
  virtual int NumeroPagine() = 0;
  virtual int PaginaDi(int posizione) = 0;
  virtual void InterruzionePagina() = 0;  // at the end of the text
  virtual EsitoTesto ImpostaPagina(int larghezza, int altezza, const MarginiPagina& m) = 0;
  virtual int LarghezzaPagina() const = 0;
  virtual int AltezzaPagina() const = 0;
  virtual MarginiPagina Margini() const = 0;
  // 1 header, 4 footer, 5 both.
  virtual void AbilitaIntestazioni(int parti) = 0;
  // Header, footer, or the body again: the text operations write there.
  virtual void SelezionaParte(ParteDocumento parte) = 0;
  virtual EsitoTesto ImpostaDistanzaParte(ParteDocumento parte, int distanza) = 0;

  // Tables. `id` 0 asks a new id, returned; a given id already in use is refused (result 0).
  // alCursore false puts the table at the end.
  virtual int InserisciTabella(int righe, int colonne, bool alCursore, int id = 0) = 0;
  virtual int TabellaAlCursore() const = 0;
  virtual int Righe(int tabella) const = 0;
  virtual int Colonne(int tabella) const = 0;
  virtual std::string TestoCella(int tabella, int riga, int colonna) const = 0;
  virtual EsitoTesto ImpostaTestoCella(int tabella, int riga, int colonna,
                                       const std::string& testo) = 0;
  // riga or colonna 0 means all rows or all columns.
  virtual EsitoTesto ImpostaAttributoCella(int tabella, int riga, int colonna, AttributoCella a,
                                           int valore) = 0;
  virtual int InizioCella(int tabella, int riga, int colonna) const = 0;  // 1-based, 0 outside
  virtual int LunghezzaCella(int tabella, int riga, int colonna) const = 0;
  // The caret into the cell, before its first character.
  virtual EsitoTesto CursoreInCella(int tabella, int riga, int colonna) = 0;
  virtual EsitoTesto InserisciRiga(int tabella, int primaDi) = 0;
  virtual EsitoTesto InserisciColonna(int tabella, int primaDi) = 0;
  virtual EsitoTesto EliminaTabella(int tabella) = 0;
  virtual EsitoTesto SelezionaTabella(int tabella) = 0;

  // Loads a file; on failure the document stays as it was.
  virtual EsitoTesto Carica(const std::string& percorso, PosizioneCaricamento dove,
                            FormatoDocumento formato) = 0;

  virtual void ImpostaModoAggiornamento(int modo) = 0;
  virtual void ImpostaLinguaDocumento(int numero) = 0;
  virtual int LinguaDocumento() const = 0;
  virtual void DaiFuoco() = 0;
  // Lets pending window events run.
  virtual void EseguiEventi() = 0;

  // A link clicked: field id, kind, link name.
  using GestoreCollegamento = std::function<void(int, TipoCampo, const std::string&)>;
  virtual void SuCollegamento(GestoreCollegamento g) = 0;
};

}  // namespace vardo
