/*
 * Edits a document made of a body, a header and a footer, each a QTextDocument, with doc_ pointing
 * to the part being worked on and cursore_ holding its caret and selection. Fields are no objects
 * of their own: they are runs of characters whose format carries an id, so each operation finds
 * the current field, campo_, by walking the text again. Body tables are reached through an id map,
 * with rows and columns counted from 1. New text takes formato_, which the character setters keep
 * up to date. Loading turns a file into HTML or plain text, then rebuilds fields, picture paths
 * and table ids from the result.
 */
#include "platform/text_control.h"

#include <algorithm>
#include <set>

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextOption>
#include <QUrl>

#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {

namespace {

// These marks are stored in the character, paragraph and cell formats, so they travel with the
// text as it is edited. Each needs a number of its own within Qt's user range.
constexpr int kPropId = kProprietaIdCampo;
constexpr int kPropTipo = kProprietaTipoCampo;
constexpr int kPropNome = QTextFormat::UserProperty + 3;
constexpr int kPropDati = QTextFormat::UserProperty + 4;
constexpr int kPropRegolaSopra = kProprietaRegolaSopra;
constexpr int kPropRegolaSotto = kProprietaRegolaSotto;
constexpr int kPropLarghezzaCella = QTextFormat::UserProperty + 7;
constexpr int kPropBordoCella = QTextFormat::UserProperty + 8;
// A zero-width character that gives a field without text something to carry its format;
// TestoSemplice takes it out of its result.
const QChar kCampoVuoto(0x2060);

// Shared by all the controls and not owned here. It stays null until one is installed, and Carica
// tests for that.
ConvertitoreDocumenti* convertitore = nullptr;

QString DaUtf8(const std::string& s) {
  QString q = QString::fromStdString(s);
  // A CR LF pair becomes one line feed, so it counts as a single character; a lone CR is left as
  // it is.
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return q;
}

// Takes 0xRRGGBB: 0xFF8000 gives 255, 128, 0. The top eight bits are ignored.
QColor Colore(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Every fragment of the document in order, table cells included.
template <class F>
void PerFrammenti(const QTextDocument& d, F&& f) {
  // A fragment is a run of one character format, so a field with a bold word inside spans several.
  // Callers that change formats gather the positions first and edit afterwards, since editing
  // alters the fragments being walked.
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().isValid()) f(it.fragment());
}

}  // namespace

// 567 units make a centimetre and 96 pixels an inch: 567 gives 96 / 2.54 = 37.8 pixels. ATwipCm is
// the exact inverse.
double DaTwipCm(double unita567) { return unita567 / 567.0 / 2.54 * 96.0; }
double ATwipCm(double pixel) { return pixel / 96.0 * 2.54 * 567.0; }

void ImpostaConvertitoreDocumenti(ConvertitoreDocumenti* c) { convertitore = c; }
ConvertitoreDocumenti* ConvertitoreDocumentiInstallato() { return convertitore; }

TextControl::TextControl() : cursore_(&corpo_) {
  for (QTextDocument* d : {&corpo_, &intestazione_, &piede_}) {
    // Impagina already subtracts the page margins from the text area, so a document margin would
    // count them again.
    d->setDocumentMargin(0);
    d->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    // Lines break between words only, as a word processor breaks them: a narrow table column
    // widens to its longest word instead of splitting it ("Descript" / "ion").
    QTextOption opzione = d->defaultTextOption();
    opzione.setWrapMode(QTextOption::WordWrap);
    d->setDefaultTextOption(opzione);
  }
  // Inserted text is given this format explicitly, so it has to start from the documents' own
  // font.
  formato_.setFont(corpo_.defaultFont());
  Impagina();
}

TextControl::~TextControl() = default;

QTextDocument& TextControl::DocumentoParte(ParteDocumento p) {
  // Any value other than the header or the footer means the body.
  return p == ParteDocumento::Intestazione ? intestazione_
         : p == ParteDocumento::PiePagina  ? piede_
                                           : corpo_;
}

QString TextControl::TestoSemplice() const {
  QString t = doc_->toPlainText();
  t.remove(kCampoVuoto);
  return t;
}

bool TextControl::IntestazioniAbilitate(ParteDocumento p) const {
  // The part's numeric value serves as its bit in parti_.
  return (parti_ & static_cast<int>(p)) != 0;
}

int TextControl::DistanzaParte(ParteDocumento p) const {
  return p == ParteDocumento::PiePagina ? distanzaPiede_ : distanzaIntestazione_;
}

// Reads the kind and name by making the clicked field current for a moment. The previous field is
// restored before the handler runs, so the handler finds the control as the caller left it. An
// unknown id changes nothing and calls nobody.
void TextControl::CollegamentoCliccato(int idCampo) {
  const int prima = campo_;
  if (SelezionaCampo(idCampo) != EsitoTesto::Ok) return;
  const TipoCampo t = TipoCampoCorrente();
  const std::string nome = NomeCollegamento();
  campo_ = prima;
  if (gestore_) gestore_(idCampo, t, nome);
}

std::string TextControl::Testo() const { return doc_->toPlainText().toStdString(); }

void TextControl::ImpostaTesto(const std::string& testo) {
  doc_->clear();
  if (!testo.empty()) doc_->setPlainText(DaUtf8(testo));
  // Only the body's tables have ids, so setting the text of a header or footer must not touch the
  // map.
  if (doc_ == &corpo_) tabelle_.clear();
  campo_ = 0;
  cursore_ = QTextCursor(doc_);
}

// Qt counts the final paragraph's separator too: an empty document has one character and length 0.
int TextControl::Lunghezza() const { return doc_->characterCount() - 1; }
// With a selection this is its lower end, whichever way it was made.
int TextControl::Cursore() const { return cursore_.selectionStart(); }

void TextControl::ImpostaCursore(int posizione) {
  // QTextCursor refuses a position outside the document and stays where it was, so the value is
  // brought into range first.
  cursore_.setPosition(std::clamp(posizione, 0, Lunghezza()));
}

void TextControl::CursoreAllaFine() { cursore_.movePosition(QTextCursor::End); }

void TextControl::CursorePrimaUltimaRiga() {
  const QTextBlock ultimo = doc_->lastBlock();
  // The position before the last paragraph is the end of the one above: in "ab\ncd" the last
  // starts at 3 and the caret goes to 2. A single paragraph gives 0.
  cursore_.setPosition(ultimo.previous().isValid() ? ultimo.position() - 1 : 0);
  // Right after a table no line break ends the text before the last paragraph: the end of the
  // table's last cell is no place for it, the last paragraph's start is.
  if (cursore_.currentTable() && !QTextCursor(ultimo).currentTable())
    cursore_.setPosition(ultimo.position());
}

int TextControl::LunghezzaSelezione() const {
  return cursore_.selectionEnd() - cursore_.selectionStart();
}

void TextControl::ImpostaLunghezzaSelezione(int lunghezza) {
  // A negative length selects the whole document. Otherwise the selection starts at the caret and
  // stops at the end of the text: length 5 at position 8 of 10 ends at 10.
  const int inizio = lunghezza < 0 ? 0 : Cursore();
  const int fine = lunghezza < 0 ? Lunghezza() : std::min(inizio + lunghezza, Lunghezza());
  cursore_.setPosition(inizio);
  cursore_.setPosition(fine, QTextCursor::KeepAnchor);
}

std::string TextControl::TestoSelezionato() const {
  // Qt separates selected paragraphs with U+2029, which callers get as a line feed.
  return cursore_.selectedText().replace(QChar::ParagraphSeparator, QChar('\n')).toStdString();
}

void TextControl::InserisciTesto(const std::string& testo) {
  // Taken before the insertion, which moves the caret to the end of the new text. The paragraphs
  // after this one, up to the caret, are those the loop has to look at.
  const QTextBlock primo = cursore_.block();
  cursore_.insertText(DaUtf8(testo), formato_);
  // A new paragraph copies the one it splits from, but a page break belongs to that one only.
  for (QTextBlock b = primo.next(); b.isValid() && b.position() <= cursore_.position();
       b = b.next()) {
    QTextBlockFormat f = b.blockFormat();
    if (f.pageBreakPolicy() == QTextFormat::PageBreak_Auto) continue;
    f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    QTextCursor(b).setBlockFormat(f);
  }
}

void TextControl::ApplicaFormato(const QTextCharFormat& f) {
  // The format is merged even when there is a selection, so text inserted later takes it too. A
  // merge touches only the properties present in f.
  formato_.merge(f);
  if (cursore_.hasSelection()) cursore_.mergeCharFormat(f);
}

void TextControl::ApplicaBlocco(const QTextBlockFormat& f) {
  // The table is looked up at the start of the selection, not at the caret, which may be at either
  // end. Without a selection or a table there, Qt's own merge over the paragraphs is enough.
  QTextTable* cella = cursore_.hasSelection()
                          ? QTextCursor(doc_->findBlock(cursore_.selectionStart())).currentTable()
                          : nullptr;
  if (!cella) {
    cursore_.mergeBlockFormat(f);
    return;
  }
  // A selection that starts in a table cell formats that table's paragraphs only, not those of
  // a table nested in one of its cells.
  const QTextBlock ultimo = doc_->findBlock(cursore_.selectionEnd());
  for (QTextBlock b = doc_->findBlock(cursore_.selectionStart()); b.isValid(); b = b.next()) {
    QTextCursor c(b);
    if (c.currentTable() == cella) c.mergeBlockFormat(f);
    // The test comes after the formatting so that the paragraph holding the selection's end is
    // included.
    if (b == ultimo) break;
  }
}

// Like the setters after it, this fills in one property only, so the merge in ApplicaFormato
// leaves the rest of the look alone.
void TextControl::ImpostaGrassetto(bool si) {
  QTextCharFormat f;
  f.setFontWeight(si ? QFont::Bold : QFont::Normal);
  ApplicaFormato(f);
}
void TextControl::ImpostaCorsivo(bool si) {
  QTextCharFormat f;
  f.setFontItalic(si);
  ApplicaFormato(f);
}
void TextControl::ImpostaSottolineato(bool si) {
  QTextCharFormat f;
  f.setFontUnderline(si);
  ApplicaFormato(f);
}
void TextControl::ImpostaCarattere(const std::string& nome) {
  QTextCharFormat f;
  f.setFontFamilies({QString::fromStdString(nome)});
  ApplicaFormato(f);
}
void TextControl::ImpostaDimensione(double punti) {
  // Qt accepts only sizes above zero; anything else leaves the current size in force.
  if (punti <= 0) return;
  QTextCharFormat f;
  f.setFontPointSize(punti);
  ApplicaFormato(f);
}
void TextControl::ImpostaColore(uint32_t rgb) {
  QTextCharFormat f;
  f.setForeground(Colore(rgb));
  ApplicaFormato(f);
}
void TextControl::ImpostaEvidenziazione(uint32_t rgb) {
  QTextCharFormat f;
  f.setBackground(Colore(rgb));
  ApplicaFormato(f);
}

void TextControl::ImpostaAllineamento(AllineamentoParagrafo a) {
  QTextBlockFormat f;
  switch (a) {
    case AllineamentoParagrafo::Destra:
      // AlignAbsolute keeps right as right in a right-to-left paragraph too, where Qt would
      // otherwise mirror it.
      f.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
      break;
    case AllineamentoParagrafo::Centro:
      f.setAlignment(Qt::AlignHCenter);
      break;
    case AllineamentoParagrafo::Giustificato:
      f.setAlignment(Qt::AlignJustify);
      break;
    default:
      f.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
      break;
  }
  ApplicaBlocco(f);
}

void TextControl::ImpostaCornice(int codice, int spessore) {
  // Starts from the caret paragraph's full format and writes it back whole, because a merge can
  // add a property but not remove one. The removal bits are handled last, so they win over the
  // adding bits for the same side. A thickness of 15 comes to about 1 pixel, and values below 1
  // count as 1.
  QTextBlockFormat f = cursore_.blockFormat();
  const double w = DaTwipCm(std::max(spessore, 1));
  if (codice & kCorniceSopra) f.setProperty(kPropRegolaSopra, w);
  if (codice & kCorniceSotto) f.setProperty(kPropRegolaSotto, w);
  if (codice & kTogliCorniceSopra) f.clearProperty(kPropRegolaSopra);
  if (codice & kTogliCorniceSotto) f.clearProperty(kPropRegolaSotto);
  cursore_.setBlockFormat(f);
}

EsitoTesto TextControl::ImpostaTabulazione(int numero, double posizione, TipoTabulazione tipo) {
  // Slots are numbered from 1. Position 0 is accepted and switches the slot off, since
  // FormatoTabulazioni skips it. The checks come first, so a refused call leaves the stops as they
  // were.
  if (numero < 1 || numero > kNumeroTabulazioni) return EsitoTesto::TabulazioneFuori;
  if (posizione < 0) return EsitoTesto::ValoreFuori;
  tab_[numero] = posizione;
  tipoTab_[numero] = tipo;
  ApplicaBlocco(FormatoTabulazioni());
  return EsitoTesto::Ok;
}

// A paragraph holds its stops as one list, so changing a single slot means rebuilding all of them.
// Slot order is free, hence the sort: slot 1 at 1134 and slot 2 at 567 come out as 37.8 and then
// 75.6 pixels.
QTextBlockFormat TextControl::FormatoTabulazioni() const {
  QList<QTextOption::Tab> stop;
  for (int i = 1; i <= kNumeroTabulazioni; ++i) {
    if (tab_[i] <= 0) continue;
    const auto t = tipoTab_[i] == TipoTabulazione::Destra   ? QTextOption::RightTab
                   : tipoTab_[i] == TipoTabulazione::Centro ? QTextOption::CenterTab
                                                            : QTextOption::LeftTab;
    stop.append(QTextOption::Tab(DaTwipCm(tab_[i]), t));
  }
  std::sort(stop.begin(), stop.end(), [](const QTextOption::Tab& a, const QTextOption::Tab& b) {
    return a.position < b.position;
  });
  QTextBlockFormat f;
  f.setTabPositions(stop);
  return f;
}

double TextControl::PosizioneTabulazione(int numero) const {
  // A number out of range reads like an unset slot, 0.
  return numero >= 1 && numero <= kNumeroTabulazioni ? tab_[numero] : 0;
}

bool TextControl::InserisciCampo(const std::string& testo) {
  // The marks go on a copy, so that text inserted afterwards does not become part of the field.
  QTextCharFormat f = formato_;
  const int id = prossimoCampo_++;
  f.setProperty(kPropId, id);
  f.setProperty(kPropTipo, static_cast<int>(TipoCampo::Testo));
  const QString t = testo.empty() ? QString(kCampoVuoto) : DaUtf8(testo);
  cursore_.insertText(t, f);
  campo_ = id;
  return true;
}

TextControl::Intervallo TextControl::TrovaCampo(int id) const {
  Intervallo r;
  // Text outside fields has no id and reads as 0, so looking for 0 would match ordinary text.
  if (id <= 0) return r;
  PerFrammenti(*doc_, [&](const QTextFragment& fr) {
    if (fr.charFormat().property(kPropId).toInt() != id) return;
    // The range runs from the first matching fragment to the end of the last, with fine excluded:
    // runs of 3 and 2 characters starting at 4 give 4 to 9. A negative inizio tells callers there
    // is no such field.
    if (r.inizio < 0) r.inizio = fr.position();
    r.fine = fr.position() + fr.length();
  });
  return r;
}

EsitoTesto TextControl::SelezionaCampo(int id) {
  // A failed search leaves the current field as it was.
  if (TrovaCampo(id).inizio < 0) return EsitoTesto::CampoIgnoto;
  campo_ = id;
  return EsitoTesto::Ok;
}

// Merges one property over the whole field, so its runs keep their different looks. The name, kind
// and data setters all pass through here.
EsitoTesto TextControl::ImpostaProprieta(int proprieta, const QVariant& valore) {
  const Intervallo r = TrovaCampo(campo_);
  if (r.inizio < 0) return EsitoTesto::CampoIgnoto;
  QTextCursor c(doc_);
  c.setPosition(r.inizio);
  c.setPosition(r.fine, QTextCursor::KeepAnchor);
  QTextCharFormat f;
  f.setProperty(proprieta, valore);
  // The anchor follows the kind and the name: a bookmark names it, a link points to it.
  const QTextCharFormat attuale = c.charFormat();
  // The value being set takes precedence over the stored one, so kind and name may be given in
  // either order. A link without a name gets no anchor yet; when the name "cap1" follows, the
  // target becomes "#cap1".
  const int tipo = proprieta == kPropTipo ? valore.toInt() : attuale.property(kPropTipo).toInt();
  const QString nome =
      proprieta == kPropNome ? valore.toString() : attuale.property(kPropNome).toString();
  if (tipo == static_cast<int>(TipoCampo::Segnalibro) && !nome.isEmpty()) {
    f.setAnchor(true);
    f.setAnchorNames({nome});
  } else if (tipo == static_cast<int>(TipoCampo::Collegamento) && !nome.isEmpty()) {
    f.setAnchor(true);
    f.setAnchorHref(QLatin1Char('#') + nome);
  }
  c.mergeCharFormat(f);
  return EsitoTesto::Ok;
}

EsitoTesto TextControl::ImpostaTipoCampo(TipoCampo tipo) {
  return ImpostaProprieta(kPropTipo, static_cast<int>(tipo));
}

TipoCampo TextControl::TipoCampoCorrente() const {
  const Intervallo r = TrovaCampo(campo_);
  if (r.inizio < 0) return TipoCampo::Testo;
  QTextCursor c(doc_);
  // A cursor reports the format of the character before it, so it must stand after the field's
  // first character; at r.inizio it could read the text in front. NomeCollegamento and DatiCampo
  // step in by one for the same reason.
  c.setPosition(r.inizio + 1);
  return static_cast<TipoCampo>(c.charFormat().property(kPropTipo).toInt());
}

EsitoTesto TextControl::ImpostaNomeCollegamento(const std::string& nome) {
  return ImpostaProprieta(kPropNome, QString::fromStdString(nome));
}

std::string TextControl::NomeCollegamento() const {
  const Intervallo r = TrovaCampo(campo_);
  if (r.inizio < 0) return {};
  QTextCursor c(doc_);
  c.setPosition(r.inizio + 1);
  return c.charFormat().property(kPropNome).toString().toStdString();
}

EsitoTesto TextControl::ImpostaDatiCampo(const std::string& dati) {
  return ImpostaProprieta(kPropDati, QString::fromStdString(dati));
}

std::string TextControl::DatiCampo() const {
  const Intervallo r = TrovaCampo(campo_);
  if (r.inizio < 0) return {};
  QTextCursor c(doc_);
  c.setPosition(r.inizio + 1);
  return c.charFormat().property(kPropDati).toString().toStdString();
}

// Ids are listed in text order, not numeric order: with fields 3, 1, 2 in the text, 3 is followed
// by 1 and 2 by 0. An id of 0 asks for the first field. The result is also 0 when the id is not
// among those the mask lets through.
int TextControl::CampoSuccessivo(int id, int maschera) const {
  std::vector<int> ordine;
  std::set<int> visti;
  PerFrammenti(*doc_, [&](const QTextFragment& fr) {
    const QTextCharFormat f = fr.charFormat();
    const int i = f.property(kPropId).toInt();
    // A field split into several fragments is listed once, and its first fragment decides its
    // kind.
    if (i <= 0 || !visti.insert(i).second) return;
    if (maschera == kMascheraCampi || f.property(kPropTipo).toInt() == maschera)
      ordine.push_back(i);
  });
  if (id == 0) return ordine.empty() ? 0 : ordine.front();
  const auto it = std::find(ordine.begin(), ordine.end(), id);
  return it == ordine.end() || it + 1 == ordine.end() ? 0 : *(it + 1);
}

int TextControl::InizioCampo() const {
  const Intervallo r = TrovaCampo(campo_);
  // Positions given out count from 1 with both ends included: an internal range of 4 to 9 is
  // reported as 5 and 9. So FineCampo needs no adjustment, and 0 is free to mean no field.
  return r.inizio < 0 ? 0 : r.inizio + 1;
}

int TextControl::FineCampo() const {
  const Intervallo r = TrovaCampo(campo_);
  return r.inizio < 0 ? 0 : r.fine;
}

EsitoTesto TextControl::EliminaCampo(bool mantieniTesto) {
  const Intervallo r = TrovaCampo(campo_);
  if (r.inizio < 0) return EsitoTesto::CampoIgnoto;
  QTextCursor c(doc_);
  c.setPosition(r.inizio);
  c.setPosition(r.fine, QTextCursor::KeepAnchor);
  if (mantieniTesto) {
    // Each run keeps its own look, without the field's marks.
    std::vector<std::pair<Intervallo, QTextCharFormat>> parti;
    PerFrammenti(*doc_, [&](const QTextFragment& fr) {
      if (fr.charFormat().property(kPropId).toInt() != campo_) return;
      QTextCharFormat f = fr.charFormat();
      for (int p : {kPropId, kPropTipo, kPropNome, kPropDati}) f.clearProperty(p);
      f.clearProperty(QTextFormat::AnchorHref);
      f.clearProperty(QTextFormat::AnchorName);
      f.clearProperty(QTextFormat::IsAnchor);
      parti.push_back({{fr.position(), fr.position() + fr.length()}, f});
    });
    for (const auto& [i, f] : parti) {
      QTextCursor p(doc_);
      p.setPosition(i.inizio);
      p.setPosition(i.fine, QTextCursor::KeepAnchor);
      // The format is replaced rather than merged, because a merge would leave the cleared marks
      // in place.
      p.setCharFormat(f);
    }
  } else {
    c.removeSelectedText();
  }
  campo_ = 0;
  return EsitoTesto::Ok;
}

void TextControl::SelezionaTestoCampo() {
  const Intervallo r = TrovaCampo(campo_);
  if (r.inizio < 0) return;
  cursore_.setPosition(r.inizio);
  cursore_.setPosition(r.fine, QTextCursor::KeepAnchor);
}

// Header and footer get a width only, as they are not split into pages. A width of 11907 with side
// margins of 1134 leaves 9639, which is 17 cm or 642.5 pixels. ImpostaPagina makes sure the
// remainder is above zero.
void TextControl::Impagina() {
  const double w = DaTwipCm(larghezza_ - margini_.sinistro - margini_.destro);
  const double h = DaTwipCm(altezza_ - margini_.superiore - margini_.inferiore);
  corpo_.setPageSize(QSizeF(w, h));
  intestazione_.setTextWidth(w);
  piede_.setTextWidth(w);
}

int TextControl::NumeroPagine() {
  if (massivo_) {
    // Layout waits for the end of an edit block: close it to count the pages.
    cursore_.endEditBlock();
    // Opened again at once, so that massivo_ still matches an open block for
    // ImpostaModoAggiornamento to close.
    cursore_.beginEditBlock();
  }
  return corpo_.pageCount();
}

int TextControl::PaginaDi(int posizione) {
  // Called for its effect: in bulk mode it closes the edit block, without which the positions read
  // below would be stale.
  NumeroPagine();
  const QTextBlock b = corpo_.findBlock(std::clamp(posizione, 0, corpo_.characterCount() - 1));
  if (!b.isValid()) return 1;
  double y = corpo_.documentLayout()->blockBoundingRect(b).top();
  if (QTextLayout* l = b.layout()) {
    // The block's top alone would give the page where a paragraph starts; the line's own offset
    // follows a paragraph that runs on to the next page.
    const QTextLine riga = l->lineForTextPosition(posizione - b.position());
    if (riga.isValid()) y += riga.y();
  }
  // The layout puts a page's first line at its top within a rounding of 1/64 px.
  const double h = corpo_.pageSize().height();
  // The added pixel absorbs that rounding: with pages 900 high, a line at 899.99 falls on page 2
  // rather than 1.
  return static_cast<int>((y + 1.0) / h) + 1;
}

void TextControl::InterruzionePagina() {
  CursoreAllaFine();
  // An empty last paragraph takes the break itself, so no blank line is left before the new page.
  if (!cursore_.block().text().isEmpty()) cursore_.insertBlock();
  QTextBlockFormat f;
  f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  cursore_.mergeBlockFormat(f);
}

EsitoTesto TextControl::ImpostaPagina(int larghezza, int altezza, const MarginiPagina& m) {
  // The margins must leave some width and height, since PaginaDi divides by the page height. All
  // the checks precede the assignments, so a refused page keeps the old one whole.
  if (larghezza <= 0 || altezza <= 0 || m.sinistro < 0 || m.destro < 0 || m.superiore < 0 ||
      m.inferiore < 0 || m.sinistro + m.destro >= larghezza || m.superiore + m.inferiore >= altezza)
    return EsitoTesto::PaginaSenzaCorpo;
  larghezza_ = larghezza;
  altezza_ = altezza;
  margini_ = m;
  Impagina();
  return EsitoTesto::Ok;
}

void TextControl::SelezionaParte(ParteDocumento parte) {
  QTextDocument* d = &DocumentoParte(parte);
  // Choosing the part already in use keeps the caret and current field. A real change drops the
  // field, because ids are searched in doc_ only.
  if (d == doc_) return;
  doc_ = d;
  cursore_ = QTextCursor(doc_);
  cursore_.movePosition(QTextCursor::End);
  campo_ = 0;
}

EsitoTesto TextControl::ImpostaDistanzaParte(ParteDocumento parte, int distanza) {
  if (distanza < 0) return EsitoTesto::ValoreFuori;
  if (parte == ParteDocumento::Intestazione)
    distanzaIntestazione_ = distanza;
  else if (parte == ParteDocumento::PiePagina)
    distanzaPiede_ = distanza;
  else
    return EsitoTesto::ValoreFuori;
  return EsitoTesto::Ok;
}

QTextTable* TextControl::Tabella(int id) const {
  const auto it = tabelle_.find(id);
  // Callers must test for null, which most of them report as TabellaIgnota.
  return it == tabelle_.end() ? nullptr : it->second.data();
}

// Returns the table's id, or 0 on failure. An id of 0 asks for the lowest free one: with 1, 2 and
// 4 taken it gives 3. An explicit id must not be in use, and only the body accepts tables.
int TextControl::InserisciTabella(int righe, int colonne, bool alCursore, int id) {
  if (righe <= 0 || colonne <= 0 || doc_ != &corpo_ || id < 0 || id > 32767) return 0;
  if (id != 0 && Tabella(id)) return 0;
  if (id == 0) {
    id = 1;
    while (Tabella(id)) ++id;
    if (id > 32767) return 0;
  }
  if (!alCursore) CursoreAllaFine();
  QTextTableFormat f;
  // Each bordered cell draws its own top and left lines (and the bottom and right ones at an
  // edge of the bordered cells): the same picture as collapsed borders at a fraction of Qt's
  // painting time, which matters for reports of thousands of cells.
  f.setBorderCollapse(false);
  f.setBorder(0);
  f.setCellPadding(DaTwipCm(57));
  f.setCellSpacing(0);
  QTextTable* t = cursore_.insertTable(righe, colonne, f);
  if (!t) return 0;
  tabelle_[id] = t;
  // The paragraph after the table keeps the tab stops in force, as any new paragraph does.
  QTextCursor dopo(t->lastCursorPosition());
  if (dopo.movePosition(QTextCursor::NextBlock)) dopo.mergeBlockFormat(FormatoTabulazioni());
  return id;
}

int TextControl::TabellaAlCursore() const {
  // The innermost table with an id that holds the caret.
  for (QTextFrame* f = cursore_.currentFrame(); f; f = f->parentFrame()) {
    const QTextTable* t = qobject_cast<QTextTable*>(f);
    if (!t) continue;
    for (const auto& [id, p] : tabelle_)
      if (p.data() == t) return id;
  }
  return 0;
}

// Goes down through nested frames, so an outer table is numbered before those in its cells. Tables
// already known keep their ids, which lets Carica run it after each load into the body.
void TextControl::RegistraTabelle(QTextFrame* radice) {
  for (QTextFrame* f : radice->childFrames()) {
    if (auto* t = qobject_cast<QTextTable*>(f)) {
      bool nota = false;
      for (const auto& [id, p] : tabelle_) nota = nota || p.data() == t;
      if (!nota) {
        int id = 1;
        while (Tabella(id)) ++id;
        if (id <= 32767) tabelle_[id] = t;
      }
    }
    RegistraTabelle(f);
  }
}

int TextControl::Righe(int tabella) const {
  const QTextTable* t = Tabella(tabella);
  return t ? t->rows() : 0;
}

int TextControl::Colonne(int tabella) const {
  const QTextTable* t = Tabella(tabella);
  return t ? t->columns() : 0;
}

// Turns positions counted from 1 into Qt's, which count from 0. An unknown table and a position
// outside it both give an invalid cell, so callers that must tell them apart test Tabella first.
QTextTableCell TextControl::Cella(int tabella, int riga, int colonna) const {
  const QTextTable* t = Tabella(tabella);
  if (!t || riga < 1 || colonna < 1 || riga > t->rows() || colonna > t->columns()) return {};
  return t->cellAt(riga - 1, colonna - 1);
}

std::string TextControl::TestoCella(int tabella, int riga, int colonna) const {
  const QTextTableCell c = Cella(tabella, riga, colonna);
  if (!c.isValid()) return {};
  QTextCursor s = c.firstCursorPosition();
  s.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  return s.selectedText().replace(QChar::ParagraphSeparator, QChar('\n')).toStdString();
}

EsitoTesto TextControl::ImpostaTestoCella(int tabella, int riga, int colonna,
                                          const std::string& testo) {
  if (!Tabella(tabella)) return EsitoTesto::TabellaIgnota;
  const QTextTableCell c = Cella(tabella, riga, colonna);
  if (!c.isValid()) return EsitoTesto::CellaFuori;
  QTextCursor s = c.firstCursorPosition();
  // Selecting the whole cell makes the insertion replace its contents; an empty text empties it.
  s.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
  s.insertText(DaUtf8(testo), formato_);
  return EsitoTesto::Ok;
}

EsitoTesto TextControl::ImpostaAttributoCella(int tabella, int riga, int colonna, AttributoCella a,
                                              int valore) {
  QTextTable* t = Tabella(tabella);
  if (!t) return EsitoTesto::TabellaIgnota;
  // Row 0 stands for all rows and column 0 for all columns, so 0 passes here although Cella
  // rejects it.
  if (riga < 0 || colonna < 0 || riga > t->rows() || colonna > t->columns())
    return EsitoTesto::CellaFuori;
  if (a == AttributoCella::Larghezza) {
    if (valore < 0) return EsitoTesto::ValoreFuori;
    // Each cell keeps the width asked of it; a column of the layout is as wide as its widest
    // asked cell, so no cell comes out narrower than its writer wanted.
    QTextTableFormat f = t->format();
    QList<QTextLength> larghezze = f.columnWidthConstraints();
    larghezze.resize(t->columns());
    for (int c = 1; c <= t->columns(); ++c) {
      if (colonna != 0 && colonna != c) continue;
      // Stays at -1 when no cell of the column has asked for a width, and the column's constraint
      // is then left alone.
      double massima = -1;
      for (int r = 1; r <= t->rows(); ++r) {
        QTextTableCell cella = t->cellAt(r - 1, c - 1);
        QTextTableCellFormat fc = cella.format().toTableCellFormat();
        if (riga == 0 || riga == r) {
          fc.setProperty(kPropLarghezzaCella, DaTwipCm(valore));
          cella.setFormat(fc);
        }
        // Read after the new width is stored, so the cell just changed takes part. If one cell
        // drops from 3000 to 1000 while another asks 2000, the column shrinks to 2000.
        if (fc.hasProperty(kPropLarghezzaCella))
          massima = std::max(massima, fc.doubleProperty(kPropLarghezzaCella));
      }
      if (massima >= 0) larghezze[c - 1] = QTextLength(QTextLength::FixedLength, massima);
    }
    f.setColumnWidthConstraints(larghezze);
    t->setFormat(f);
    return EsitoTesto::Ok;
  }
  if (a == AttributoCella::Bordo && riga == 0 && colonna == 0) {
    // The whole table alike: every cell's mark and lines in one pass.
    for (int r = 0; r < t->rows(); ++r)
      for (int c = 0; c < t->columns(); ++c) {
        QTextTableCell cella = t->cellAt(r, c);
        // Qt returns the same merged cell for each position it covers; only its top-left one is
        // handled.
        if (cella.row() != r || cella.column() != c) continue;
        QTextTableCellFormat f = cella.format().toTableCellFormat();
        f.setProperty(kPropBordoCella, valore != 0);
        // With every cell bordered, only those reaching the last row or column need closing lines.
        // In a table of 4 rows, a cell at row index 2 spanning 2 rows reaches 4 and gets a bottom
        // line.
        ScriviBordiCella(f, valore != 0, r + cella.rowSpan() >= t->rows(),
                         c + cella.columnSpan() >= t->columns());
        cella.setFormat(f);
      }
    return EsitoTesto::Ok;
  }
  for (int r = 1; r <= t->rows(); ++r)
    for (int c = 1; c <= t->columns(); ++c) {
      if ((riga != 0 && riga != r) || (colonna != 0 && colonna != c)) continue;
      QTextTableCell cella = t->cellAt(r - 1, c - 1);
      QTextTableCellFormat f = cella.format().toTableCellFormat();
      if (a == AttributoCella::Bordo)
        f.setProperty(kPropBordoCella, valore != 0);
      else
        f.setBackground(Colore(static_cast<uint32_t>(valore)));
      cella.setFormat(f);
    }
  // A cell's lines depend on its neighbours' marks, so the table is redrawn once after all the
  // marks are in place.
  if (a == AttributoCella::Bordo) AggiornaBordiTabella(t);
  return EsitoTesto::Ok;
}

// Works in three passes: it looks for any mark, gives unmarked cells one, then works out each
// cell's lines from the marks. The second has to finish before the third, which reads the cells to
// the right and below.
void AggiornaBordiTabella(QTextTable* t) {
  if (!t) return;
  // A table read from a file has borders of its own, no marks: it is left as it came.
  bool segnata = false;
  for (int r = 0; r < t->rows() && !segnata; ++r)
    for (int c = 0; c < t->columns() && !segnata; ++c)
      segnata = t->cellAt(r, c).format().hasProperty(kPropBordoCella);
  if (!segnata) return;
  // A cell of a row or column just added has no mark yet: it takes its neighbour's.
  for (int r = 0; r < t->rows(); ++r)
    for (int c = 0; c < t->columns(); ++c) {
      QTextTableCell cella = t->cellAt(r, c);
      QTextTableCellFormat f = cella.format().toTableCellFormat();
      if (f.hasProperty(kPropBordoCella)) continue;
      // The cell above is asked first, then below, left and right, and the first with a mark
      // decides. Cells marked earlier in this pass count too, so a mark spreads along a new row.
      for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int rr = r + dr, cc = c + dc;
        if (rr < 0 || cc < 0 || rr >= t->rows() || cc >= t->columns()) continue;
        const QTextFormat v = t->cellAt(rr, cc).format();
        if (!v.hasProperty(kPropBordoCella)) continue;
        f.setProperty(kPropBordoCella, v.boolProperty(kPropBordoCella));
        cella.setFormat(f);
        break;
      }
    }
  // Positions past the edge count as unbordered, which is what makes the outermost cells close
  // their own side.
  const auto bordata = [t](int r, int c) {
    return r < t->rows() && c < t->columns() &&
           t->cellAt(r, c).format().boolProperty(kPropBordoCella);
  };
  for (int r = 0; r < t->rows(); ++r)
    for (int c = 0; c < t->columns(); ++c) {
      QTextTableCell cella = t->cellAt(r, c);
      if (cella.row() != r || cella.column() != c) continue;  // inside a merged cell
      QTextTableCellFormat f = cella.format().toTableCellFormat();
      const bool si = f.boolProperty(kPropBordoCella);
      const int sotto = r + cella.rowSpan(), destra = c + cella.columnSpan();
      // A line between two bordered cells belongs to the right or lower one, as its left or top
      // line. This cell draws it only where that neighbour has none, so the line is never doubled.
      ScriviBordiCella(f, si, si && !bordata(sotto, c), si && !bordata(r, destra));
      cella.setFormat(f);
    }
}

void ScriviBordiCella(QTextTableCellFormat& f, bool bordata, bool sotto, bool destra) {
  // The layout copies every property of a cell each time it reads the cell, so a cell keeps
  // only what draws: a cell without lines has none, and the lines are black by default.
  static constexpr QTextFormat::Property kLinee[] = {
      QTextFormat::TableCellTopBorder,         QTextFormat::TableCellLeftBorder,
      QTextFormat::TableCellBottomBorder,      QTextFormat::TableCellRightBorder,
      QTextFormat::TableCellTopBorderStyle,    QTextFormat::TableCellLeftBorderStyle,
      QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellRightBorderStyle,
      QTextFormat::TableCellTopBorderBrush,    QTextFormat::TableCellLeftBorderBrush,
      QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellRightBorderBrush};
  if (!bordata) {
    for (QTextFormat::Property p : kLinee) f.clearProperty(p);
    return;
  }
  f.setTopBorder(1);
  f.setLeftBorder(1);
  // A line not drawn must be an explicit zero: an absent width of a solid border draws one.
  f.setBottomBorder(sotto ? 1 : 0);
  f.setRightBorder(destra ? 1 : 0);
  f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  // Entries 8 to 11 of kLinee are the four brushes; keep them last if the list changes.
  for (int k = 8; k < 12; ++k) f.clearProperty(kLinee[k]);
}

int TextControl::InizioCella(int tabella, int riga, int colonna) const {
  // Counted from 1, like InizioCampo: a cell holding "abc" from position 10 starts at 11 and has
  // length 3. An invalid cell gives 0 for both.
  const QTextTableCell c = Cella(tabella, riga, colonna);
  return c.isValid() ? c.firstPosition() + 1 : 0;
}

int TextControl::LunghezzaCella(int tabella, int riga, int colonna) const {
  const QTextTableCell c = Cella(tabella, riga, colonna);
  return c.isValid() ? c.lastPosition() - c.firstPosition() : 0;
}

EsitoTesto TextControl::CursoreInCella(int tabella, int riga, int colonna) {
  if (!Tabella(tabella)) return EsitoTesto::TabellaIgnota;
  const QTextTableCell c = Cella(tabella, riga, colonna);
  if (!c.isValid()) return EsitoTesto::CellaFuori;
  cursore_ = c.firstCursorPosition();
  return EsitoTesto::Ok;
}

EsitoTesto TextControl::InserisciRiga(int tabella, int primaDi) {
  QTextTable* t = Tabella(tabella);
  if (!t) return EsitoTesto::TabellaIgnota;
  // One past the last row is allowed and appends: in a table of 3 rows, 4 adds a row at the
  // bottom. InserisciColonna treats columns alike.
  if (primaDi < 1 || primaDi > t->rows() + 1) return EsitoTesto::CellaFuori;
  t->insertRows(primaDi - 1, 1);
  // The edge may have moved, so a cell that closed the table can now have a neighbour drawing that
  // line.
  AggiornaBordiTabella(t);
  return EsitoTesto::Ok;
}

EsitoTesto TextControl::InserisciColonna(int tabella, int primaDi) {
  QTextTable* t = Tabella(tabella);
  if (!t) return EsitoTesto::TabellaIgnota;
  if (primaDi < 1 || primaDi > t->columns() + 1) return EsitoTesto::CellaFuori;
  t->insertColumns(primaDi - 1, 1);
  AggiornaBordiTabella(t);
  return EsitoTesto::Ok;
}

EsitoTesto TextControl::EliminaTabella(int tabella) {
  QTextTable* t = Tabella(tabella);
  if (!t) return EsitoTesto::TabellaIgnota;
  // Removing all its rows makes Qt delete the table, so t must not be used after this. Erasing the
  // entry frees the id for a later table.
  t->removeRows(0, t->rows());
  tabelle_.erase(tabella);
  return EsitoTesto::Ok;
}

EsitoTesto TextControl::SelezionaTabella(int tabella) {
  QTextTable* t = Tabella(tabella);
  if (!t) return EsitoTesto::TabellaIgnota;
  cursore_.setPosition(t->cellAt(0, 0).firstPosition());
  cursore_.setPosition(t->cellAt(t->rows() - 1, t->columns() - 1).lastPosition(),
                       QTextCursor::KeepAnchor);
  return EsitoTesto::Ok;
}

EsitoTesto TextControl::Carica(const std::string& percorso, PosizioneCaricamento dove,
                               FormatoDocumento formato) {
  const QString nome = QString::fromStdString(percorso);
  QString html;
  bool comeHtml = true;
  // These formats go through the converter and continue as HTML. The rest are read directly as
  // UTF-8, and only Html is parsed as markup. Failures return before the document is touched.
  if (formato == FormatoDocumento::Doc || formato == FormatoDocumento::Docx ||
      formato == FormatoDocumento::Rtf || formato == FormatoDocumento::Xml ||
      formato == FormatoDocumento::Odt) {
    std::string convertito;
    if (!convertitore) {
      MostraMessaggio(TestoLingua(95601, "This document format cannot be opened yet."), {},
                      TipoMessaggio::Avviso);
      return EsitoTesto::FormatoNonDisponibile;
    }
    if (!convertitore->InHtml(percorso, formato, convertito)) {
      std::string testo = TestoLingua(95602, "The file could not be read:") + " " + percorso;
      const std::string motivo = convertitore->Motivo();
      if (!motivo.empty()) {
        testo += '\n';
        testo += motivo;
      }
      MostraMessaggio(testo, {}, TipoMessaggio::Errore);
      return EsitoTesto::FileIllegibile;
    }
    html = QString::fromStdString(convertito);
  } else {
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) {
      MostraMessaggio(TestoLingua(95602, "The file could not be read:") + " " + percorso, {},
                      TipoMessaggio::Errore);
      return EsitoTesto::FileIllegibile;
    }
    html = QString::fromUtf8(f.readAll());
    comeHtml = formato == FormatoDocumento::Html;
  }
  // Images are found by their path relative to the file's folder.
  const QUrl cartella = QUrl::fromLocalFile(QFileInfo(nome).absolutePath() + QLatin1Char('/'));
  doc_->setBaseUrl(cartella);
  // The characters this load brings: only its own pictures are resolved against its folder.
  Intervallo portati{0, 0};
  if (dove == PosizioneCaricamento::Sostituisci) {
    if (doc_ == &corpo_) tabelle_.clear();
    if (comeHtml)
      doc_->setHtml(html);
    else
      doc_->setPlainText(html);
    cursore_ = QTextCursor(doc_);
    campo_ = 0;
    portati.fine = doc_->characterCount();
  } else {
    // The insertion replaces the selection, so the new text begins at its lower end, wherever the
    // caret was.
    portati.inizio = cursore_.selectionStart();
    if (comeHtml)
      cursore_.insertHtml(html);
    else
      cursore_.insertText(html, formato_);
    portati.fine = cursore_.position();
  }
  // Anchors of the file become fields again: names are bookmarks, "#name" targets are links.
  std::vector<std::pair<Intervallo, QTextCharFormat>> campi;
  PerFrammenti(*doc_, [&](const QTextFragment& fr) {
    const QTextCharFormat f = fr.charFormat();
    // Fields already in the document are anchors too; their id keeps them from being turned into
    // new fields by this load.
    if (!f.isAnchor() || f.property(kPropId).toInt() > 0) return;
    QTextCharFormat n;
    // An anchor with both a name and a target becomes a bookmark, as the name is tested first.
    if (!f.anchorNames().isEmpty()) {
      n.setProperty(kPropTipo, static_cast<int>(TipoCampo::Segnalibro));
      n.setProperty(kPropNome, f.anchorNames().front());
    } else if (f.anchorHref().startsWith(QLatin1Char('#'))) {
      n.setProperty(kPropTipo, static_cast<int>(TipoCampo::Collegamento));
      n.setProperty(kPropNome, f.anchorHref().mid(1));
    } else {
      return;
    }
    campi.push_back({{fr.position(), fr.position() + fr.length()}, n});
  });
  // Done after the walk, since merging formats changes the fragments. Text lengths stay the same,
  // so the gathered positions and the range in portati remain valid.
  for (auto& [i, f] : campi) {
    f.setProperty(kPropId, prossimoCampo_++);
    QTextCursor c(doc_);
    c.setPosition(i.inizio);
    c.setPosition(i.fine, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
  }
  // A later load from another folder moves the base: the pictures of this one keep their
  // own folder.
  std::vector<std::pair<Intervallo, QTextImageFormat>> immagini;
  PerFrammenti(*doc_, [&](const QTextFragment& fr) {
    if (!fr.charFormat().isImageFormat()) return;
    if (fr.position() < portati.inizio || fr.position() >= portati.fine) return;
    QTextImageFormat f = fr.charFormat().toImageFormat();
    const QUrl u(f.name());
    // A data picture carries its contents in its name and needs no folder.
    if (f.name().isEmpty() || u.scheme() == QLatin1String("data")) return;
    // A file's pictures are read by their path relative to it only: an absolute path or
    // another scheme (a web address) is not followed.
    if (!u.isRelative() || f.name().startsWith(QLatin1Char('/')))
      f.setName(QStringLiteral("vardo-immagine-esclusa:"));
    else
      f.setName(cartella.resolved(u).toString());
    immagini.push_back({{fr.position(), fr.position() + fr.length()}, f});
  });
  for (const auto& [i, f] : immagini) {
    QTextCursor c(doc_);
    c.setPosition(i.inizio);
    c.setPosition(i.fine, QTextCursor::KeepAnchor);
    // f began as a copy of the fragment's full format, so replacing the format changes the name
    // and keeps the rest, field marks included.
    c.setCharFormat(f);
  }
  // The file's tables get ids like those written here.
  if (doc_ == &corpo_) RegistraTabelle(corpo_.rootFrame());
  return EsitoTesto::Ok;
}

// Bulk mode holds one edit block open on cursore_, so layout waits until normal mode returns.
// Testing massivo_ keeps the begin and end calls paired when the same mode is set twice. Turning
// undo off also discards the history so far.
void TextControl::ImpostaModoAggiornamento(int modo) {
  if (modo == kModoMassivo && !massivo_) {
    massivo_ = true;
    corpo_.setUndoRedoEnabled(false);
    cursore_.beginEditBlock();
  } else if (modo == kModoNormale && massivo_) {
    massivo_ = false;
    cursore_.endEditBlock();
    corpo_.setUndoRedoEnabled(true);
  }
}

// Pending Qt events are handled before this returns, so their handlers may change the control in
// the meantime.
void TextControl::EseguiEventi() { QCoreApplication::processEvents(); }

}  // namespace vardo
