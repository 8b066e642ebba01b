// The report window's find, find-and-replace, insert-table and table-properties dialogs, the
// image insertion, the context menu and the mini toolbar.
#include "report/frm_esporta_dialoghi.h"

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "report/frm_esporta.h"
#include "report/frm_esporta_vista.h"

namespace vardo {

namespace {

// With no option set the flags stay empty, which Qt takes as a forward search that ignores case
// and matches inside words too.
QTextDocument::FindFlags Bandiere(const OpzioniRicerca& o) {
  QTextDocument::FindFlags f;
  if (o.maiuscole) f |= QTextDocument::FindCaseSensitively;
  if (o.paroleIntere) f |= QTextDocument::FindWholeWords;
  if (o.indietro) f |= QTextDocument::FindBackward;
  return f;
}

QString Q(int id, const char* riserva) { return QString::fromStdString(TestoLingua(id, riserva)); }

// OK and Cancel in the program's language.
QDialogButtonBox* Pulsanti(QDialog& d) {
  auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  b->button(QDialogButtonBox::Ok)->setText(Q(534, "OK"));
  b->button(QDialogButtonBox::Cancel)->setText(Q(94731, "Cancel"));
  // The two signals end exec() as Accepted or Rejected. Callers test that result before they touch
  // the document, so a dialog left without these connections would change nothing.
  QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  return b;
}

// Dynamic property of MiniBar, shared by MostraMenuContestuale and NascondiAllUscita. Until it is
// first set it reads as an invalid QVariant, whose toBool() is false, so the bar starts as not
// kept.
constexpr const char* kTrattenuta = "trattenuta";

// Hides the mini toolbar kept after its menu once the pointer leaves it (not while one of its
// drop-down lists is open).
class NascondiAllUscita : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = static_cast<QWidget*>(o);
    // While the context menu is open the mark is false, so moving from the bar to the menu hides
    // nothing. Opening a combo box's list also takes the pointer out of the bar; the list is then
    // the active popup and the bar must stay.
    if (e->type() == QEvent::Leave && w->property(kTrattenuta).toBool() &&
        !QApplication::activePopupWidget()) {
      w->setProperty(kTrattenuta, false);
      w->hide();
    }
    return false;
  }
};

void Ridisegna(FRM_ESPORTA& f) {
  if (VistaRelazione* v = f.Vista1()) {
    v->Ricalcola();
    v->update();
  }
}

}  // namespace

EsitoRicerca TrovaSuccessivo(const QTextDocument& d, QTextCursor& c, const QString& testo,
                             const OpzioniRicerca& o) {
  if (testo.isEmpty()) return EsitoRicerca::NonTrovato;
  // From a cursor with a selection Qt goes on from the selection's end, or from its start when
  // searching backwards. The match selected last time is therefore passed over, and repeated calls
  // step through the document.
  QTextCursor t = d.find(testo, c, Bandiere(o));
  if (!t.isNull()) {
    c = t;
    return EsitoRicerca::Trovato;
  }
  // The second pass starts from the far edge and covers the whole document, not just the part
  // before c. A text that occurs once and is already selected is thus found again and reported as
  // DopoGiro. The const_cast is there because QTextCursor takes a non-const document; this cursor
  // edits nothing.
  QTextCursor inizio(const_cast<QTextDocument*>(&d));
  inizio.movePosition(o.indietro ? QTextCursor::End : QTextCursor::Start);
  t = d.find(testo, inizio, Bandiere(o));
  if (t.isNull()) return EsitoRicerca::NonTrovato;
  c = t;
  return EsitoRicerca::DopoGiro;
}

int SostituisciTutto(QTextDocument& d, const QString& testo, const QString& con,
                     const OpzioniRicerca& o) {
  if (testo.isEmpty()) return 0;
  OpzioniRicerca avanti = o;
  // The replacement runs forward from position 0 whatever direction the dialog has: a backward
  // search from the start would meet nothing.
  avanti.indietro = false;
  QTextCursor passo(&d);
  // The edit block belongs to the document, not to passo, so the insertions made through c fall
  // into it. It has to be closed again, which is why the loop leaves by break and not by return.
  passo.beginEditBlock();
  int n = 0;
  QTextCursor c(&d);
  for (;;) {
    c = d.find(testo, c, Bandiere(avanti));
    if (c.isNull()) break;
    // insertText replaces the selected match and leaves the cursor after the new text, so the loop
    // ends even when con contains testo. Replacing "a" with "aa" in "aba": the match at 0 gives
    // "aaba", the search goes on from 2, the match at 3 gives "aabaa", and n is 2.
    c.insertText(con);
    ++n;
  }
  passo.endEditBlock();
  return n;
}

// ------------------------------------------------------------------------------ find dialogs

DialogoTrova::DialogoTrova(FRM_ESPORTA& f, bool sostituisci) : QDialog(&f), f_(f) {
  setObjectName(sostituisci ? "DialogoSostituisci" : "DialogoTrova");
  setWindowTitle(
      QString::fromStdString(sostituisci ? f.LrTx(17, "Find and Replace") : f.LrTx(16, "Find")));
  auto* griglia = new QFormLayout;
  Trova = new QLineEdit(this);
  Trova->setMinimumWidth(240);
  griglia->addRow(Q(94701, "Find what:"), Trova);
  if (sostituisci) {
    Sostituisci = new QLineEdit(this);
    griglia->addRow(Q(94702, "Replace with:"), Sostituisci);
  }
  Maiuscole = new QCheckBox(Q(94703, "Match case"), this);
  ParoleIntere = new QCheckBox(Q(94704, "Whole words only"), this);
  auto* direzione = new QGroupBox(Q(94705, "Direction"), this);
  Su = new QRadioButton(Q(94706, "Up"), direzione);
  Giu = new QRadioButton(Q(94707, "Down"), direzione);
  Giu->setChecked(true);
  auto* dir = new QHBoxLayout(direzione);
  dir->addWidget(Su);
  dir->addWidget(Giu);
  auto* opzioni = new QVBoxLayout;
  opzioni->addWidget(Maiuscole);
  opzioni->addWidget(ParoleIntere);
  auto* sotto = new QHBoxLayout;
  sotto->addLayout(opzioni);
  sotto->addWidget(direzione);
  auto* sinistra = new QVBoxLayout;
  sinistra->addLayout(griglia);
  sinistra->addLayout(sotto);
  sinistra->addStretch();

  auto* destra = new QVBoxLayout;
  TrovaSuccessivoPulsante = new QPushButton(Q(94708, "Find Next"), this);
  TrovaSuccessivoPulsante->setDefault(true);
  destra->addWidget(TrovaSuccessivoPulsante);
  connect(TrovaSuccessivoPulsante, &QPushButton::clicked, this, &DialogoTrova::CercaSuccessivo);
  // SostituisciUno and SostituisciOgni read the Sostituisci field without a null test, so their
  // buttons may exist only in the dialog that creates that field.
  if (sostituisci) {
    SostituisciPulsante = new QPushButton(Q(94709, "Replace"), this);
    SostituisciTuttoPulsante = new QPushButton(Q(94710, "Replace All"), this);
    destra->addWidget(SostituisciPulsante);
    destra->addWidget(SostituisciTuttoPulsante);
    connect(SostituisciPulsante, &QPushButton::clicked, this, &DialogoTrova::SostituisciUno);
    connect(SostituisciTuttoPulsante, &QPushButton::clicked, this, &DialogoTrova::SostituisciOgni);
  }
  auto* chiudi = new QPushButton(Q(94711, "Close"), this);
  connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
  destra->addWidget(chiudi);
  destra->addStretch();
  auto* tutto = new QHBoxLayout(this);
  tutto->addLayout(sinistra, 1);
  tutto->addLayout(destra);
  // The selected text is the first thing looked for.
  const QString scelto = f.TXTextControl1.CursoreDocumento().selectedText();
  // selectedText() marks paragraph ends with U+2029. Qt's find looks inside one paragraph at a
  // time, so a selection across several could not match and the field is left empty.
  if (!scelto.isEmpty() && !scelto.contains(QChar::ParagraphSeparator)) Trova->setText(scelto);
}

OpzioniRicerca DialogoTrova::Opzioni() const {
  return {Maiuscole->isChecked(), ParoleIntere->isChecked(), Su->isChecked()};
}

void DialogoTrova::CercaSuccessivo() {
  // A reference to the control's own cursor, not a copy: when TrovaSuccessivo assigns the match to
  // it, the match becomes the document's selection.
  QTextCursor& c = f_.TXTextControl1.CursoreDocumento();
  const OpzioniRicerca o = Opzioni();
  switch (TrovaSuccessivo(f_.TXTextControl1.Documento(), c, Trova->text(), o)) {
    case EsitoRicerca::NonTrovato:
      MostraMessaggio(
          TestoLingua(94714, "The text was not found:") + " " + Trova->text().toStdString(), {},
          TipoMessaggio::Informazione);
      break;
    case EsitoRicerca::DopoGiro:
      MostraMessaggio(o.indietro ? TestoLingua(94713,
                                               "The search reached the beginning of the "
                                               "document and went on from the end.")
                                 : TestoLingua(94712,
                                               "The search reached the end of the document "
                                               "and went on from the beginning."),
                      {}, TipoMessaggio::Informazione);
      break;
    case EsitoRicerca::Trovato:
      break;
  }
  f_.CursoreSpostato();
  Ridisegna(f_);
}

void DialogoTrova::SostituisciUno() {
  QTextCursor& c = f_.TXTextControl1.CursoreDocumento();
  // The comparison follows the case option of the search: with it ticked, a selected "Trave" is
  // not replaced when "trave" is looked for.
  const Qt::CaseSensitivity cs = Maiuscole->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // The selection is replaced when it is a match; then the next match is selected.
  if (c.hasSelection() && c.selectedText().compare(Trova->text(), cs) == 0) {
    f_.SegnaModificaAMano();
    c.insertText(Sostituisci->text());
  }
  CercaSuccessivo();
}

void DialogoTrova::SostituisciOgni() {
  f_.SegnaModificaAMano();
  const int n = SostituisciTutto(f_.TXTextControl1.Documento(), Trova->text(), Sostituisci->text(),
                                 Opzioni());
  MostraMessaggio(TestoLingua(94715, "Replacements made:") + " " + std::to_string(n), {},
                  TipoMessaggio::Informazione);
  Ridisegna(f_);
}

// ----------------------------------------------------------------------------- table dialogs

DialogoInserisciTabella::DialogoInserisciTabella(FRM_ESPORTA& f) : QDialog(&f) {
  setObjectName("DialogoInserisciTabella");
  setWindowTitle(QString::fromStdString(f.LrTx(35, "Insert table")));
  Righe = new QSpinBox(this);
  Righe->setRange(1, 500);
  Righe->setValue(2);
  Colonne = new QSpinBox(this);
  Colonne->setRange(1, 50);
  Colonne->setValue(2);
  auto* griglia = new QFormLayout;
  griglia->addRow(Q(94716, "Rows:"), Righe);
  griglia->addRow(Q(94717, "Columns:"), Colonne);
  auto* l = new QVBoxLayout(this);
  l->addLayout(griglia);
  l->addWidget(Pulsanti(*this));
}

DialogoProprietaTabella::DialogoProprietaTabella(FRM_ESPORTA& f, bool bordo,
                                                 const std::vector<double>& larghezzeCm)
    : QDialog(&f) {
  setObjectName("DialogoProprietaTabella");
  setWindowTitle(QString::fromStdString(f.LrTx(49, "Property")));
  Bordo = new QCheckBox(Q(94718, "Border"), this);
  Bordo->setChecked(bordo);
  auto* gruppo = new QGroupBox(Q(94719, "Column widths (cm)"), this);
  Larghezze = new QTableWidget(static_cast<int>(larghezzeCm.size()), 1, gruppo);
  Larghezze->setHorizontalHeaderLabels({Q(94721, "Width (cm)")});
  Larghezze->horizontalHeader()->setStretchLastSection(true);
  for (int i = 0; i < static_cast<int>(larghezzeCm.size()); ++i) {
    Larghezze->setVerticalHeaderItem(
        i, new QTableWidgetItem(Q(94720, "Column") + ' ' + QString::number(i + 1)));
    Larghezze->setItem(i, 0,
                       new QTableWidgetItem(QString::fromStdString(
                           TestoArrotondatoPari(larghezzeCm[i], 2, SeparatoreDecimaleUtente()))));
  }
  Larghezze->setMinimumHeight(140);
  auto* lg = new QVBoxLayout(gruppo);
  lg->addWidget(Larghezze);
  ConSfondo = new QCheckBox(Q(94722, "Background of the selected cells"), this);
  Sfondo = new QToolButton(this);
  Sfondo->setText(Q(94723, "Choose..."));
  Sfondo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  Colore = Qt::white;
  MostraColore();
  connect(Sfondo, &QToolButton::clicked, this, [this] {
    const QColor c = QColorDialog::getColor(Colore, this);
    if (!c.isValid()) return;
    Colore = c;
    // Choosing a colour ticks the box as well, since ProprietaTabellaDialogo paints the cells only
    // when it is ticked.
    ConSfondo->setChecked(true);
    MostraColore();
  });
  auto* riga = new QHBoxLayout;
  riga->addWidget(ConSfondo, 1);
  riga->addWidget(Sfondo);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Bordo);
  l->addWidget(gruppo, 1);
  l->addLayout(riga);
  l->addWidget(Pulsanti(*this));
}

void DialogoProprietaTabella::MostraColore() {
  QPixmap p(16, 16);
  p.fill(Colore);
  Sfondo->setIcon(QIcon(p));
}

// One value per row, in column order; the caller matches them by index with the widths it passed
// in. A row without an item gives 0, which keeps the later indices in place and is skipped by the
// caller.
std::vector<double> DialogoProprietaTabella::LarghezzeCm() const {
  std::vector<double> v;
  for (int i = 0; i < Larghezze->rowCount(); ++i)
    v.push_back(Larghezze->item(i, 0) ? ValoreNumerico(Larghezze->item(i, 0)->text().toStdString())
                                      : 0);
  return v;
}

// ----------------------------------------------------------------------- the window's side

void FRM_ESPORTA::EditFindReplaceProc(int flag) {
  // Flag 2 opens find and replace, other values plain find. The dialog lives on the stack and is
  // destroyed on return, before the window that is its parent.
  DialogoTrova d(*this, flag == 2);
  d.exec();
}

void FRM_ESPORTA::InserisciTabellaDialogo() {
  DialogoInserisciTabella d(*this);
  if (d.exec() != QDialog::Accepted) return;
  SegnaModificaAMano();
  const int id = TXTextControl1.InserisciTabella(d.Righe->value(), d.Colonne->value(), true);
  // Cells are numbered from 1 in these calls, so 0, 0 names no single cell: the border is meant
  // for the table as a whole.
  TXTextControl1.ImpostaAttributoCella(id, 0, 0, AttributoCella::Bordo, 1);
  Ridisegna(*this);
}

void FRM_ESPORTA::ProprietaTabellaDialogo() {
  QTextCursor& c = TXTextControl1.CursoreDocumento();
  QTextTable* t = c.currentTable();
  const int id = TXTextControl1.TabellaAlCursore();
  // Qt's table object is needed to read the format, the control's id to write it. With the cursor
  // outside a table no dialog opens.
  if (!t || id == 0) return;
  // The first cell speaks for the table, and a top border set on it wins over the table's own:
  // with a table border of 1 and a cell border of 0 the box starts unticked.
  const QTextTableCellFormat prima = t->cellAt(0, 0).format().toTableCellFormat();
  const bool bordo =
      prima.hasProperty(QTextFormat::TableCellTopBorder)
          ? prima.topBorder() > 0 && prima.topBorderStyle() != QTextFrameFormat::BorderStyle_None
          : t->format().border() > 0;
  const MarginiPagina m = TXTextControl1.Margini();
  // Width of the text area in cm, at 567 twips to the centimetre: a page of 11907 with margins of
  // 1134 on both sides leaves 9639, which is 17 cm.
  const double testo = (TXTextControl1.LarghezzaPagina() - m.sinistro - m.destro) / 567.0;
  const QList<QTextLength> vincoli = t->format().columnWidthConstraints();
  std::vector<double> larghezze;
  // The list of constraints may be shorter than the number of columns. With 17 cm of text and
  // three columns, a 50 % column counts 8.5 cm and one without a usable constraint 17 / 3, about
  // 5.67 cm. One value is pushed per column, so larghezze[k] belongs to column k.
  for (int k = 0; k < t->columns(); ++k) {
    if (k < vincoli.size() && vincoli[k].type() == QTextLength::FixedLength)
      larghezze.push_back(ATwipCm(vincoli[k].rawValue()) / 567.0);
    else if (k < vincoli.size() && vincoli[k].type() == QTextLength::PercentageLength)
      larghezze.push_back(testo * vincoli[k].rawValue() / 100.0);
    else
      larghezze.push_back(testo / t->columns());
  }
  // The cells the background goes to: the selected ones, else the caret's.
  int r0 = t->cellAt(c).row(), nr = 1, c0 = t->cellAt(c).column(), nc = 1;
  // The results come as first row, number of rows, first column, number of columns. With rows 1 to
  // 2 and columns 0 to 2 selected, r0 = 1, nr = 2, c0 = 0 and nc = 3, hence six cells.
  if (c.hasComplexSelection()) c.selectedTableCells(&r0, &nr, &c0, &nc);
  DialogoProprietaTabella d(*this, bordo, larghezze);
  if (d.exec() != QDialog::Accepted) return;
  SegnaModificaAMano();
  TXTextControl1.ImpostaAttributoCella(id, 0, 0, AttributoCella::Bordo,
                                       d.Bordo->isChecked() ? 1 : 0);
  const std::vector<double> nuove = d.LarghezzeCm();
  // nuove has as many entries as larghezze, since the dialog's rows were made from it, so k is
  // valid for both. Zero and negative widths are passed over. Column k goes out as k + 1 with row
  // 0, and the value returns to twips: 5.25 * 567 = 2976.75, rounded to 2977.
  for (int k = 0; k < static_cast<int>(nuove.size()); ++k)
    if (nuove[k] > 0 && std::abs(nuove[k] - larghezze[k]) > 1e-6)
      TXTextControl1.ImpostaAttributoCella(id, 0, k + 1, AttributoCella::Larghezza,
                                           static_cast<int>(std::lround(nuove[k] * 567)));
  if (d.ConSfondo->isChecked()) {
    const QColor& k = d.Colore;
    // Red goes in the high byte and blue in the low one: 255, 204, 0 gives 0xFFCC00.
    const int rgb = (k.red() << 16) | (k.green() << 8) | k.blue();
    // r0 and c0 count from 0 as QTextTable does, the control's calls from 1, hence the + 1 on
    // both.
    for (int r = r0; r < r0 + nr; ++r)
      for (int col = c0; col < c0 + nc; ++col)
        TXTextControl1.ImpostaAttributoCella(id, r + 1, col + 1, AttributoCella::Sfondo, rgb);
  }
  Ridisegna(*this);
}

// Builds one filter entry, label and patterns split by a bar, from the formats the Qt installation
// can read. With png and jpg alone it would be "Image files (*.png *.jpg)|*.png;*.jpg".
std::string FiltroImmagini() {
  QStringList modelli;
  for (const QByteArray& f : QImageReader::supportedImageFormats())
    modelli << "*." + QString::fromLatin1(f);
  return (Q(94725, "Image files") + " (" + modelli.join(' ') + ")|" + modelli.join(';'))
      .toStdString();
}

void FRM_ESPORTA::InsertImage(TextControl& txText, RichiestaDialogoFile& dlgFile) {
  dlgFile.titolo = TestoLingua(94732, "Insert Image");
  dlgFile.nomeFile.clear();
  dlgFile.filtro = FiltroImmagini();
  dlgFile.voceFiltro = 1;
  dlgFile.suffissoPredefinito.clear();
  const std::string nome = ApriFileDialogo(this, dlgFile);
  if (nome.empty()) return;  // a cancel says nothing
  dlgFile.nomeFile = nome;
  QImageReader lettore(QString::fromStdString(nome));
  // The file is decoded before anything is changed, so an unreadable one leaves the report and its
  // changed mark as they were.
  const QImage img = lettore.read();
  if (img.isNull()) {
    MostraMessaggio(TestoLingua(94727, "Cannot Insert image:") + " " + nome + ". " +
                        TestoLingua(94728, "Error") + " " + lettore.errorString().toStdString() +
                        ".",
                    {}, TipoMessaggio::Errore);
    return;
  }
  SegnaModificaAMano();
  // The picture lives in the document's resources, so it outlives the file.
  const QUrl url = QUrl::fromLocalFile(QFileInfo(QString::fromStdString(nome)).absoluteFilePath());
  // The URL is the resource's key, and the image format below must carry the same URL as its name,
  // or the document would not find the picture.
  txText.Documento().addResource(QTextDocument::ImageResource, url, img);
  // 100 %: the picture's own size at its resolution, in the document's 96-per-inch units.
  const double dpiX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 96.0;
  const double dpiY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 96.0;
  QTextImageFormat f;
  f.setName(url.toString());
  // 600 pixels at 11811 dots per metre, about 300 per inch, give a width of 600 * 96 / 300 = 192.
  // Without a resolution in the image the 600 pixels stay 600.
  f.setWidth(img.width() * 96.0 / dpiX);
  f.setHeight(img.height() * 96.0 / dpiY);
  txText.CursoreDocumento().insertImage(f);
  Ridisegna(*this);
}

// ------------------------------------------------------------- context menu and mini toolbar

void FRM_ESPORTA::CreaMenuContestuale(Ribbon& CommandBars) {
  MenuContesto = std::make_unique<RibbonPopupBar>(CommandBars);
  for (int id : {26, 9, 25, 19}) {
    RibbonControl* c = MenuContesto->Controls().Add(kRibbonButton, id, LrTx(id, ""));
    if (c) c->SetCaption(LrTx(id, ""));
  }
  // The bar's widgets are plain Qt ones; the commands behind them are the controls in this list,
  // since Execute takes a RibbonControl. The lambdas below keep pointers to them, so the controls
  // must live as long as the widgets.
  controlliMiniBar_ = std::make_unique<RibbonControls>(CommandBars);
  auto* cornice =
      new QFrame(this, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  cornice->setFrameShape(QFrame::StyledPanel);
  MiniBar = cornice;
  MiniBar->setObjectName("MiniBar");
  MiniBar->setAttribute(Qt::WA_ShowWithoutActivating);
  auto* riga = new QHBoxLayout(MiniBar);
  riga->setContentsMargins(3, 3, 3, 3);
  riga->setSpacing(2);
  // The font box is typed into: its drop-down gallery has no items.
  auto* carattere = new QComboBox(MiniBar);
  carattere->setObjectName("MiniBarFontFace");
  carattere->setEditable(true);
  carattere->setInsertPolicy(QComboBox::NoInsert);
  carattere->setFixedWidth(74);
  carattere->setEditText("Tahoma");
  RibbonControl* cCarattere = controlliMiniBar_->Add(kRibbonComboBox, 400, "Font Face");
  cCarattere->SetText("Tahoma");
  connect(carattere->lineEdit(), &QLineEdit::returnPressed, this, [this, carattere, cCarattere] {
    cCarattere->SetText(carattere->currentText().trimmed().toStdString());
    Execute(*cCarattere);
  });
  riga->addWidget(carattere);
  auto* dimensione = new QComboBox(MiniBar);
  dimensione->setObjectName("MiniBarFontSize");
  dimensione->setEditable(true);
  dimensione->setFixedWidth(50);
  dimensione->addItems({"7", "8", "10", "11", "12", "14", "16", "18"});
  dimensione->setEditText("10");
  RibbonControl* cDimensione = controlliMiniBar_->Add(kRibbonComboBox, 50001, "Font Size");
  cDimensione->SetText("10");
  // textActivated comes from a choice by the user and not from setEditText, so the starting 10
  // runs no command.
  connect(dimensione, &QComboBox::textActivated, this, [this, cDimensione](const QString& t) {
    cDimensione->SetText(t.toStdString());
    Execute(*cDimensione);
  });
  riga->addWidget(dimensione);
  for (int id : {27, 28, 31, 32, 33, 19}) {
    RibbonControl* c = controlliMiniBar_->Add(kRibbonButton, id, "");
    auto* b = new QToolButton(MiniBar);
    b->setObjectName(QStringLiteral("MiniBar%1").arg(id));
    b->setIcon(QIcon(IconaRelazione(id, 16)));
    b->setToolTip(QString::fromStdString(LrTx(id, "")));
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [this, c] { Execute(*c); });
    riga->addWidget(b);
  }
  MiniBar->adjustSize();
  MiniBar->hide();
  MiniBar->installEventFilter(new NascondiAllUscita(MiniBar));
  MenuContestuale = [](FRM_ESPORTA& f) { f.MostraMenuContestuale(QCursor::pos()); };
}

void FRM_ESPORTA::MostraMenuContestuale(const QPoint& dove) {
  if (!MenuContesto) return;
  if (MiniBar) {
    // Clears a mark left from the last time; otherwise NascondiAllUscita could hide the bar while
    // the menu is still open.
    MiniBar->setProperty(kTrattenuta, false);
    MiniBar->adjustSize();
    // The bar sits above the point, which stays free for the menu: with the point at y = 300 and a
    // bar 30 high, its top is at 264 and 6 pixels remain between them.
    MiniBar->move(dove.x(), dove.y() - MiniBar->height() - 6);
    MiniBar->show();
  }
  // The bar's fate is settled once the menu has closed. With 0, no command chosen, and the pointer
  // over the bar, it is marked as kept and NascondiAllUscita takes over; otherwise it is hidden at
  // once.
  const int scelto = MenuContesto->ShowPopup(dove);
  if (!MiniBar) return;
  // A click on the mini toolbar closes the menu first: the toolbar then stays for that click
  // and goes when the pointer leaves it.
  if (scelto == 0 && MiniBar->frameGeometry().contains(QCursor::pos()))
    MiniBar->setProperty(kTrattenuta, true);
  else
    MiniBar->hide();
}

}  // namespace vardo
