#pragma once
// The report document on one QTextDocument. Fields are runs of characters carrying the field's
// id, kind, link name and data as user properties (an empty field is one U+2060 character that
// the plain-text form drops); a bookmark is an anchor name, a link an anchor href "#name". The
// header and the footer are two small documents of their own written through the same calls.
#include <map>
#include <memory>

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextTable>

#include "model/controllo_testo.h"

namespace vardo {

// Character and paragraph properties of the document, read by the page painter.
inline constexpr int kProprietaIdCampo = QTextFormat::UserProperty + 1;
inline constexpr int kProprietaTipoCampo = QTextFormat::UserProperty + 2;
inline constexpr int kProprietaRegolaSopra = QTextFormat::UserProperty + 5;
inline constexpr int kProprietaRegolaSotto = QTextFormat::UserProperty + 6;

// 1/567 cm to the document's layout units (96 per inch); screen, PDF and printer use the same.
double DaTwipCm(double unita567);
double ATwipCm(double pixel);

// Converts DOC, DOCX and RTF files to HTML; no converter is installed until one is given.
class ConvertitoreDocumenti {
 public:
  virtual ~ConvertitoreDocumenti() = default;
  // The HTML of the file, false when it cannot be converted.
  virtual bool InHtml(const std::string& percorso, FormatoDocumento formato, std::string& html) = 0;
  // Why the last conversion failed, for the user.
  virtual std::string Motivo() const { return {}; }
  // Converts our flat OpenDocument text `odt` into DOCX, DOC or RTF inside `cartellaUscita`;
  // `uscita` gets the file written.
  virtual bool DaOdt(const std::string& odt, FormatoDocumento formato,
                     const std::string& cartellaUscita, std::string& uscita) = 0;
};
void ImpostaConvertitoreDocumenti(ConvertitoreDocumenti* c);

// Gives the table's bordered cells their lines again after rows or columns came or went.
void AggiornaBordiTabella(QTextTable* t);
// The lines of one cell: top and left when bordered, bottom and right only where asked.
void ScriviBordiCella(QTextTableCellFormat& f, bool bordata, bool sotto, bool destra);
ConvertitoreDocumenti* ConvertitoreDocumentiInstallato();

class TextControl : public ControlloTesto {
 public:
  TextControl();
  ~TextControl() override;

  QTextDocument& Documento() { return corpo_; }
  QTextDocument& DocumentoParte(ParteDocumento p);
  // The text as written out, without the marks of empty fields.
  QString TestoSemplice() const;
  bool IntestazioniAbilitate(ParteDocumento p) const;
  int DistanzaParte(ParteDocumento p) const;
  // A link clicked in a view of the document.
  void CollegamentoCliccato(int idCampo);

  std::string Testo() const override;
  void ImpostaTesto(const std::string& testo) override;
  int Lunghezza() const override;
  int Cursore() const override;
  void ImpostaCursore(int posizione) override;
  void CursoreAllaFine() override;
  void CursorePrimaUltimaRiga() override;
  int LunghezzaSelezione() const override;
  void ImpostaLunghezzaSelezione(int lunghezza) override;
  std::string TestoSelezionato() const override;
  void InserisciTesto(const std::string& testo) override;

  void ImpostaGrassetto(bool si) override;
  void ImpostaCorsivo(bool si) override;
  void ImpostaSottolineato(bool si) override;
  void ImpostaCarattere(const std::string& nome) override;
  void ImpostaDimensione(double punti) override;
  void ImpostaColore(uint32_t rgb) override;
  void ImpostaEvidenziazione(uint32_t rgb) override;
  void ImpostaAllineamento(AllineamentoParagrafo a) override;
  void ImpostaCornice(int codice, int spessore) override;

  EsitoTesto ImpostaTabulazione(int numero, double posizione, TipoTabulazione tipo) override;
  double PosizioneTabulazione(int numero) const override;

  bool InserisciCampo(const std::string& testo) override;
  int CampoCorrente() const override { return campo_; }
  EsitoTesto SelezionaCampo(int id) override;
  EsitoTesto ImpostaTipoCampo(TipoCampo tipo) override;
  TipoCampo TipoCampoCorrente() const override;
  EsitoTesto ImpostaNomeCollegamento(const std::string& nome) override;
  std::string NomeCollegamento() const override;
  EsitoTesto ImpostaDatiCampo(const std::string& dati) override;
  std::string DatiCampo() const override;
  int CampoSuccessivo(int id, int maschera = kMascheraCampi) const override;
  int InizioCampo() const override;
  int FineCampo() const override;
  EsitoTesto EliminaCampo(bool mantieniTesto) override;
  void SelezionaTestoCampo() override;

  int NumeroPagine() override;
  int PaginaDi(int posizione) override;
  void InterruzionePagina() override;
  EsitoTesto ImpostaPagina(int larghezza, int altezza, const MarginiPagina& m) override;
  int LarghezzaPagina() const override { return larghezza_; }
  int AltezzaPagina() const override { return altezza_; }
  MarginiPagina Margini() const override { return margini_; }
  void AbilitaIntestazioni(int parti) override { parti_ = parti; }
  void SelezionaParte(ParteDocumento parte) override;
  EsitoTesto ImpostaDistanzaParte(ParteDocumento parte, int distanza) override;

  int InserisciTabella(int righe, int colonne, bool alCursore, int id = 0) override;
  int TabellaAlCursore() const override;
  int Righe(int tabella) const override;
  int Colonne(int tabella) const override;
  std::string TestoCella(int tabella, int riga, int colonna) const override;
  EsitoTesto ImpostaTestoCella(int tabella, int riga, int colonna,
                               const std::string& testo) override;
  EsitoTesto ImpostaAttributoCella(int tabella, int riga, int colonna, AttributoCella a,
                                   int valore) override;
  int InizioCella(int tabella, int riga, int colonna) const override;
  int LunghezzaCella(int tabella, int riga, int colonna) const override;
  EsitoTesto CursoreInCella(int tabella, int riga, int colonna) override;
  EsitoTesto InserisciRiga(int tabella, int primaDi) override;
  EsitoTesto InserisciColonna(int tabella, int primaDi) override;
  EsitoTesto EliminaTabella(int tabella) override;
  EsitoTesto SelezionaTabella(int tabella) override;

  EsitoTesto Carica(const std::string& percorso, PosizioneCaricamento dove,
                    FormatoDocumento formato) override;

  void ImpostaModoAggiornamento(int modo) override;
  void ImpostaLinguaDocumento(int numero) override { lingua_ = numero; }
  int LinguaDocumento() const override { return lingua_; }
  void DaiFuoco() override {}
  void EseguiEventi() override;
  void SuCollegamento(GestoreCollegamento g) override { gestore_ = std::move(g); }

 private:
  struct Intervallo {
    int inizio = -1, fine = -1;  // 0-based, fine past the last character
  };
  Intervallo TrovaCampo(int id) const;
  EsitoTesto ImpostaProprieta(int proprieta, const QVariant& valore);
  QTextTable* Tabella(int id) const;
  // Gives an id to every table under `radice` that has none.
  void RegistraTabelle(QTextFrame* radice);
  QTextTableCell Cella(int tabella, int riga, int colonna) const;
  void ApplicaFormato(const QTextCharFormat& f);
  void ApplicaBlocco(const QTextBlockFormat& f);
  // The tab stops in force as a paragraph format.
  QTextBlockFormat FormatoTabulazioni() const;
  void Impagina();

  QTextDocument corpo_, intestazione_, piede_;
  QTextDocument* doc_ = &corpo_;
  QTextCursor cursore_;
  QTextCharFormat formato_;
  double tab_[kNumeroTabulazioni + 1] = {};
  TipoTabulazione tipoTab_[kNumeroTabulazioni + 1] = {};
  int campo_ = 0, prossimoCampo_ = 1;
  std::map<int, QPointer<QTextTable>> tabelle_;
  int larghezza_ = kLarghezzaA4, altezza_ = kAltezzaA4;
  MarginiPagina margini_{1134, 1134, 1134, 1134};
  int parti_ = 0, distanzaIntestazione_ = 567, distanzaPiede_ = 567;
  int lingua_ = 0;
  bool massivo_ = false;
  GestoreCollegamento gestore_;

 public:
  // The caret and selection that the port's calls act on, shared with the report window's view.
  QTextCursor& CursoreDocumento() { return cursore_; }
  const QTextCursor& CursoreDocumento() const { return cursore_; }
};

}  // namespace vardo
