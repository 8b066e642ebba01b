/*
 * Lets the user choose the printer, orientation, paper size, quality and number of copies. The
 * dialog edits the shared current printer directly: picks in the lists and orientation buttons
 * take effect at once, while the copies wait for Ok. Cancel therefore depends on the snapshot that
 * showEvent takes at each showing. Form_Load fills the controls as a series of guarded steps, so
 * one failure does not stop the rest. A single instance is kept until its close box unloads it,
 * and stampaannullata tells callers whether Ok or Cancel ended it.
 */
#include "print/frm_setupprinter.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "platform/guida.h"
#include "shell/avvio.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

// Upper limit checked by Ok; the list itself offers only 1 to 6, and larger numbers are typed.
constexpr int kCopieMassimeDialogo = 20;

// The dialog's own names, by code (1 and 2 share the Letter name); 256 last.
constexpr std::array<const char*, 41> kNomiCarta = {
    "Letter (21,6 x 27,9 cm).",
    "Tabloid (27,9 x 43,2 cm).",
    "Ledger (43,2 x 27,9 cm).",
    "Legale (21,6 x 35,6 cm).",
    "Statement (14 x 21,7 cm).",
    "Executive (18,4 x 26,7 cm).",
    "A3 (29,7 x 42 cm).",
    "A4 (21 x 29,7 cm)",
    "A4 (21 x 29,7 cm).",
    "A5 (14,8 x 21 cm).",
    "B4 (25 x 35,4 cm).",
    "B5 (18,2 x 25,7 cm).",
    "Folio (21,6 x 33 cm).",
    "Quarto (21,5 x 27,5 cm).",
    "25,3 x 35,6 cm.",
    "27,9 x 43,2 cm.",
    "Nota (21,6 x 27,9 cm).",
    "Envelope #9, 3 7/8 x 8 7/8",
    "Envelope #10, 4 1/8 x 9 1/2",
    "Envelope #11, 4 1/2 x 10 3/8",
    "Envelope #12, 4 1/2 x 11",
    "Envelope #14, 5 x 11 1/2",
    "Sheet dimensioni C",
    "Sheet dimensioni D",
    "Foglio dimensioni E",
    "Envelope DL, 110 x 220 mm",
    "Envelope C5, 162 x 229 mm",
    "Envelope C3, 324 x 458 mm",
    "Envelope C4, 229 x 324 mm",
    "Envelope C6, 114 x 162 mm",
    "Envelope C65, 114 x 229 mm",
    "Envelope B4, 250 x 353 mm",
    "Envelope B5, 176 x 250 mm",
    "Envelope B6, 176 x 125 mm",
    "Busta, 110 x 230 mm",
    "Envelope Monarch, 3 7/8 x 7 1/2",
    "Envelope, 3 5/8 x 6 1/2",
    "Modulo continuo americano standard, 14 7/8 x 11",
    "Modulo continuo tedesco Standard, 8 1/2 x 12",
    "Uso bollo modulo continuo tedesco, 8 1/2 x 13",
    "Definito dall'utente.",
};

// The captions of one language, as UTF-8 text. The four quality names must stay in the order of
// the printer codes -4 to -1, because CaricaQualita finds them by position.
struct Didascalie {
  const char* finestra;
  const char* stampante;
  const char* nome;
  const char* orientamento;
  const char* verticale;
  const char* orizzontale;
  const char* qualita;
  std::array<const char*, 4> nomiQualita;
  const char* copie;
  const char* annulla;
};

constexpr Didascalie kIT = {"Imposta stampante",
                            "Stampante",
                            "Nome",
                            "Orientamento",
                            "Verticale",
                            "Orizzontale",
                            "Impostazione qualità",
                            {"alta", "media", "bassa", "bozza"},
                            "Copie",
                            "Annulla"};
constexpr Didascalie kES = {"Configurar impresora",
                            "Impresora",
                            "Nombre",
                            "Posición",
                            "Vertical",
                            "Horizontal",
                            "Definir calidad",
                            {"alta", "mediana", "baja", "borrador"},
                            "Copias",
                            "Cancel"};
// Also the fallback: ImpostaDidascalie uses it for every code other than IT, ES and RO.
constexpr Didascalie kEN = {
    "Printer setup", "Printer",   "Name",          "Layout",
    "Portrait",      "Landscape", "Quality Setup", {"High", "mediun", "Low", "Draft"},
    "Copies",        "Cancel"};
constexpr Didascalie kRO = {"Instalare Imprimante",
                            "Imprimante",
                            "Nume",
                            "Layout",
                            "Vertical",
                            "Orizontal",
                            "Calitate Imprimare",
                            {"ridicata", "medie", "scazuta", "corectura de tipar"},
                            "Copies",
                            "Cancel"};

// QPointer turns null by itself when the dialog is deleted, for instance by its parent, so a stale
// pointer is never handed out.
QPointer<FRM_SetupPrinter>& istanza() {
  static QPointer<FRM_SetupPrinter> f;
  return f;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes of accented letters can be where char is signed.
std::string Maiuscolo(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A failing step is told with its description and the next one runs.
template <class F>
void Passo(F&& f, LuogoSorgente dove = LuogoSorgente::current()) {
  // A std::exception reaches the user as a message with its own text; anything else has no text to
  // show and is recorded with the place given in dove.
  try {
    f();
  } catch (const std::exception& e) {
    MostraMessaggio(e.what(), statoAvvio().TitoloApplicazione, TipoMessaggio::Informazione);
  } catch (...) {
    RegistraPassoFallito(dove);
  }
}

// Rounds to the nearest integer with halves going to the even one under the default rounding mode:
// 2.5 gives 2 and 3.5 gives 4. Infinity and NaN give 0, which Ok then treats as out of range.
long InteroPari(double v) { return std::isfinite(v) ? std::lround(std::nearbyint(v)) : 0; }

// A printer of our own drawing for the left panel.
class ImmagineStampante : public QWidget {
 public:
  // The drawing uses fixed coordinates that fit this size, so the two must change together.
  explicit ImmagineStampante(QWidget* parent) : QWidget(parent) { setFixedSize(120, 110); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Later shapes cover earlier ones, so the order matters: the body starts at y 38 and hides the
    // foot of the incoming sheet, which reaches y 44.
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor bordo(60, 70, 90);
    g.setPen(QPen(bordo, 2));
    g.setBrush(QColor(250, 250, 250));
    g.drawRect(QRectF(32, 8, 56, 36));  // the sheet going in
    g.setBrush(QColor(176, 190, 210));
    g.drawRoundedRect(QRectF(10, 38, 100, 44), 8, 8);  // the body
    g.setBrush(QColor(120, 134, 156));
    g.drawRect(QRectF(22, 70, 76, 8));  // the paper exit
    g.setBrush(QColor(255, 255, 255));
    g.drawRect(QRectF(28, 74, 64, 30));  // the printed sheet
    g.setPen(QPen(QColor(150, 160, 175), 2));
    // Three lines of print, at y 82, 89 and 96, inside the sheet that spans 74 to 104.
    for (int y = 82; y <= 96; y += 7) g.drawLine(QPointF(36, y), QPointF(84, y));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(60, 200, 90));
    g.drawEllipse(QPointF(96, 50), 4, 4);  // the power light
  }
};

}  // namespace

// Maps a paper code to its row in kNomiCarta. Codes 1 and 2 share row 0, so from 3 on the row is
// the code minus 2: 9 gives row 7, an A4, and 41 gives row 39. The user-defined size has the last
// row, 40, and any other code gives an empty string.
std::string NomeFormatoSetup(int codice) {
  if (codice == 1 || codice == 2) return kNomiCarta[0];
  if (codice >= 3 && codice <= 41) return kNomiCarta[static_cast<std::size_t>(codice - 2)];
  if (codice == kFormatoCartaUtente) return kNomiCarta[40];
  return {};
}

FRM_SetupPrinter::FRM_SetupPrinter(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);

  Picture1 = new QWidget(this);
  Picture1->setAutoFillBackground(true);
  QPalette bianco = Picture1->palette();
  bianco.setColor(QPalette::Window, Qt::white);
  Picture1->setPalette(bianco);
  auto* sinistra = new QVBoxLayout(Picture1);
  sinistra->addWidget(new ImmagineStampante(Picture1), 0, Qt::AlignHCenter);
  label2 = new QLabel(Picture1);
  label2->setWordWrap(true);
  label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label2->setMinimumWidth(120);
  // Stays hidden until the last step of Form_Load has given it the device name.
  label2->hide();
  sinistra->addWidget(label2);
  sinistra->addStretch();

  frame1 = new QGroupBox(this);
  auto* g1 = new QHBoxLayout(frame1);
  Lblnome = new QLabel(frame1);
  Combo1 = new QComboBox(frame1);
  Combo1->setMinimumWidth(260);
  g1->addWidget(Lblnome);
  g1->addWidget(Combo1, 1);

  Frame2 = new QGroupBox(this);
  auto* g2 = new QVBoxLayout(Frame2);
  for (int i = 0; i < 2; ++i) {
    optOrient[i] = new QRadioButton(Frame2);
    g2->addWidget(optOrient[i]);
    // clicked is emitted for the user's clicks and not for setChecked, so showing the printer's
    // orientation does not write it back.
    connect(optOrient[i], &QRadioButton::clicked, this, [this, i] { optOrient_Click(i); });
  }
  g2->addStretch();

  lblcopie = new QLabel(this);
  CmbCopie = new QComboBox(this);
  CmbCopie->setEditable(true);
  // Typed numbers are read from the edit text at Ok and do not become new rows of the list.
  CmbCopie->setInsertPolicy(QComboBox::NoInsert);
  CmbCopie->setMinimumContentsLength(3);
  lblimpo = new QLabel(this);
  cboQualita = new QComboBox(this);
  cbodimens = new QComboBox(this);
  cbodimens->setMinimumContentsLength(28);
  cboQualita->setMinimumContentsLength(28);

  auto* destra = new QGridLayout;
  destra->addWidget(lblcopie, 0, 0);
  destra->addWidget(CmbCopie, 0, 1, Qt::AlignLeft);
  destra->addWidget(lblimpo, 1, 0, 1, 2);
  destra->addWidget(cboQualita, 2, 0, 1, 2);
  destra->addWidget(cbodimens, 3, 0, 1, 2);
  destra->setRowStretch(4, 1);

  Command1 = new QPushButton(QStringLiteral("Ok"), this);
  cmdCancel = new QPushButton(this);
  Command1->setDefault(true);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(Command1);
  pulsanti->addWidget(cmdCancel);

  auto* centro = new QGridLayout;
  centro->addWidget(frame1, 0, 0, 1, 2);
  centro->addWidget(Frame2, 1, 0);
  centro->addLayout(destra, 1, 1);
  centro->addLayout(pulsanti, 2, 0, 1, 2);
  centro->setColumnStretch(1, 1);

  auto* tutto = new QHBoxLayout(this);
  tutto->setContentsMargins(0, 0, 9, 9);
  tutto->addWidget(Picture1);
  auto* margine = new QVBoxLayout;
  margine->setContentsMargins(0, 9, 0, 0);
  margine->addLayout(centro);
  tutto->addLayout(margine, 1);

  // activated is emitted only when the user picks a row, so refilling the lists in code does not
  // run these handlers.
  connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
  connect(cbodimens, &QComboBox::activated, this, [this](int) { cbodimens_Click(); });
  connect(cboQualita, &QComboBox::activated, this, [this](int) { cboQualita_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

  // Must follow the creation of all controls and precede the sizing, since the captions and list
  // contents decide the size that is then fixed.
  Form_Load();
  adjustSize();
  setFixedSize(sizeHint());
  ImpostaGuidaF1(this, kGuidaRelazione);
}

// Applies one language's captions. It must run before CaricaQualita, which takes its row texts
// from NomiQualita. The title given to frame1 here is replaced by the device name as soon as
// MostraNomeStampante succeeds.
void FRM_SetupPrinter::ImpostaDidascalie(const std::string& codice) {
  const Didascalie& d = codice == "IT" ? kIT : codice == "ES" ? kES : codice == "RO" ? kRO : kEN;
  setWindowTitle(QString::fromUtf8(d.finestra));
  didascaliaStampante_ = d.stampante;
  frame1->setTitle(QString::fromUtf8(d.stampante));
  Lblnome->setText(QString::fromUtf8(d.nome));
  Frame2->setTitle(QString::fromUtf8(d.orientamento));
  optOrient[0]->setText(QString::fromUtf8(d.verticale));
  optOrient[1]->setText(QString::fromUtf8(d.orizzontale));
  lblimpo->setText(QString::fromUtf8(d.qualita));
  for (std::size_t i = 0; i < 4; ++i) NomiQualita[i] = d.nomiQualita[i];
  lblcopie->setText(QString::fromUtf8(d.copie));
  cmdCancel->setText(QString::fromUtf8(d.annulla));
}

void FRM_SetupPrinter::Form_Load() {
  const StampanteCorrente& st = stampanteCorrente();
  // Italian stays in force when the setting is empty or reading it fails.
  std::string codice = "IT";
  Passo([&] {
    const std::string impostato = archivioImpostazioni().Leggi(
        statoShell().NomeAppRegistro, kSezioneImpostazioni, "language", "");
    // The setting may be in lower case: "es" becomes "ES" and selects kES. A code that
    // CodiceLinguaValido refuses leaves the program's language alone, yet still goes to
    // ImpostaDidascalie, which falls back to English.
    if (!impostato.empty()) codice = Maiuscolo(impostato);
    if (CodiceLinguaValido(codice)) ImpostaCodiceLingua(codice);
  });
  Passo([&] { ImpostaDidascalie(codice); });
  // Override cursors form a stack, so this call is paired with the restoreOverrideCursor in the
  // last step; the guarded steps between them cannot skip it by throwing.
  Passo([&] { QApplication::setOverrideCursor(Qt::WaitCursor); });
  Passo([&] { MostraNomeStampante(); });
  Passo([&] {
    // Codes are 1 for portrait and 2 for landscape; any other value leaves both buttons as they
    // are.
    if (st.Orientamento() == 1)
      optOrient[0]->setChecked(true);
    else if (st.Orientamento() == 2)
      optOrient[1]->setChecked(true);
  });
  Passo([&] { CaricaStampanti(); });
  Passo([&] {
    CmbCopie->clear();
    for (int i = 1; i <= 6; ++i) CmbCopie->addItem(QString::number(i));
    // The edit text can show a count beyond the six rows, such as 12.
    CmbCopie->setEditText(QString::number(st.Copie()));
  });
  Passo([&] { MostraNomeStampante(); });
  Passo([&] {
    CaricaFormatiCarta();
    CaricaQualita();
  });
  Passo([&] {
    QApplication::restoreOverrideCursor();
    label2->setText(Q(st.NomeDispositivo()));
    label2->show();
  });
}

void FRM_SetupPrinter::CaricaStampanti() {
  Combo1->clear();
  std::vector<std::string> nomi = catalogoStampanti().Nomi();
  // With no printer installed the PDF printer is the one offered.
  if (nomi.empty()) nomi.push_back(stampanteCorrente().NomeDispositivo());
  for (const std::string& n : nomi) Combo1->addItem(Q(n));
  // The box is not editable, so a name absent from the list leaves the selection unchanged.
  Combo1->setCurrentText(Q(stampanteCorrente().NomeDispositivo()));
}

// Throws when there is no device name, so callers wrap it in Passo, which turns the exception into
// a message and leaves the frame's title as it was.
void FRM_SetupPrinter::MostraNomeStampante() {
  const std::string& nome = stampanteCorrente().NomeDispositivo();
  if (nome.empty()) throw std::runtime_error(TestoLingua(96209, "No printer is installed."));
  frame1->setTitle(Q(nome));
}

// Finds out whether the printer takes a size by setting it and looking at the result. The snapshot
// is put back in either case, so filling the list does not alter the printer.
bool FRM_SetupPrinter::FormatoCartaAmmesso(int codice) {
  StampanteCorrente& st = stampanteCorrente();
  const StampanteCorrente::Stato prima = st.Istantanea();
  const bool si = st.ImpostaFormatoCarta(codice);
  st.Ripristina(prima);
  return si;
}

void FRM_SetupPrinter::CaricaFormatiCarta() {
  cbodimens->clear();
  for (int i = 1; i <= 42; ++i) {
    // The codes 1 to 41 are consecutive; the extra turn, 42, stands for the user-defined size.
    const int valore = i <= 41 ? i : kFormatoCartaUtente;
    // Refused sizes are left out, so a row number says nothing about the size; the code travels as
    // item data. If only 1 and 9 were accepted, 9 would be in row 1.
    if (FormatoCartaAmmesso(valore)) cbodimens->addItem(Q(NomeFormatoSetup(valore)), valore);
  }
  // findData gives -1 for a size that is not listed, and the box then shows no selection.
  cbodimens->setCurrentIndex(
      cbodimens->findData(static_cast<int>(stampanteCorrente().FormatoCarta())));
}

// The same trial and rollback as FormatoCartaAmmesso, for a quality code.
bool FRM_SetupPrinter::QualitaAmmessa(int codice) {
  StampanteCorrente& st = stampanteCorrente();
  const StampanteCorrente::Stato prima = st.Istantanea();
  const bool si = st.ImpostaQualita(codice);
  st.Ripristina(prima);
  return si;
}

void FRM_SetupPrinter::CaricaQualita() {
  cboQualita->clear();
  for (int codice = -4; codice <= -1; ++codice) {
    if (QualitaAmmessa(codice)) {
      // Adding 4 turns the code into a position in NomiQualita: -4 gives 0, the highest quality,
      // and -1 gives 3, the draft.
      cboQualita->addItem(Q(NomiQualita[static_cast<std::size_t>(codice + 4)]), codice);
    }
  }
  // The printer's own quality shows; only the user's choice sets one.
  cboQualita->setCurrentIndex(
      cboQualita->findData(static_cast<int>(stampanteCorrente().Qualita())));
}

void FRM_SetupPrinter::Combo1_Click() {
  StampanteCorrente& st = stampanteCorrente();
  const std::string nome = Combo1->currentText().toStdString();
  // Picking the printer already in use changes nothing, so its settings are not disturbed and the
  // lists are not rebuilt.
  if (nome == st.NomeDispositivo()) return;
  if (!st.Seleziona(catalogoStampanti(), nome)) {
    MostraMessaggio(TestoLingua(96205, "The printer is no longer available."),
                    statoAvvio().TitoloApplicazione, TipoMessaggio::Informazione);
    // Puts the box back on the printer still in use, so that it does not show the one that could
    // not be selected.
    Combo1->setCurrentText(Q(st.NomeDispositivo()));
    return;
  }
  label2->setText(Q(st.NomeDispositivo()));
  // The new printer's own caption, sizes and qualities: a size it lacks cannot be chosen.
  Passo([&] { MostraNomeStampante(); });
  Passo([&] {
    // Unlike Form_Load, any orientation other than 2 checks the portrait button here.
    optOrient[st.Orientamento() == 2 ? 1 : 0]->setChecked(true);
    CaricaFormatiCarta();
    CaricaQualita();
  });
}

void FRM_SetupPrinter::optOrient_Click(int indice) {
  Passo([&] {
    // Button 0 is orientation 1 and button 1 is orientation 2. A refusal is thrown so that Passo
    // reports it.
    if (!stampanteCorrente().ImpostaOrientamento(indice + 1)) {
      throw std::runtime_error(TestoLingua(96208, "The printer does not take this orientation."));
    }
  });
}

void FRM_SetupPrinter::cbodimens_Click() {
  const QVariant v = cbodimens->currentData();
  // The item data is the paper code; with no row selected it is invalid and the printer keeps its
  // size.
  if (v.isValid()) stampanteCorrente().ImpostaFormatoCarta(v.toInt());
}

void FRM_SetupPrinter::cboQualita_Click() {
  const QVariant v = cboQualita->currentData();
  // As for the sizes, no selected row means no change to the printer.
  if (v.isValid()) stampanteCorrente().ImpostaQualita(v.toInt());
}

// Paper size and quality were already set when picked, so only orientation and copies are written
// here. The two steps are guarded separately, so a failure with one does not block the other or
// the closing.
void FRM_SetupPrinter::Command1_Click() {
  StampanteCorrente& st = stampanteCorrente();
  stampaannullata = 0;
  Passo([&] { st.ImpostaOrientamento(optOrient[1]->isChecked() ? 2 : 1); });
  Passo([&] {
    long n = InteroPari(ValoreNumerico(CmbCopie->currentText().toStdString()));
    // Accepts 1 to 20 after rounding. Both 0 and 21 give a message and one copy, and the dialog
    // still closes as accepted.
    if (n <= 0 || n > kCopieMassimeDialogo) {
      n = 1;
      MostraMessaggio(TestoLingua(kTestoCopieFuoriIntervallo,
                                  "The number of copies must be between 1 and 20: one copy is "
                                  "set."),
                      statoAvvio().TitoloApplicazione, TipoMessaggio::Informazione);
      CmbCopie->setEditText(QStringLiteral("1"));
    }
    st.ImpostaCopie(static_cast<int>(n));
  });
  hide();
  // done() sets the code that exec() returns; it sends no close event, so the instance stays
  // loaded.
  if (isModal()) done(QDialog::Accepted);
}

void FRM_SetupPrinter::cmdCancel_Click() {
  stampaannullata = -1;
  // Undoes the picks that were applied while the dialog was open, using the snapshot from
  // showEvent.
  stampanteCorrente().Ripristina(apertura_);
  hide();
  if (isModal()) done(QDialog::Rejected);
}

// The base class would answer Esc with a plain reject(), which would skip the restoring of the
// printer and the setting of stampaannullata.
void FRM_SetupPrinter::keyPressEvent(QKeyEvent* e) {
  // Esc is Cancel; the close box only unloads.
  if (e->key() == Qt::Key_Escape) {
    cmdCancel_Click();
    return;
  }
  QDialog::keyPressEvent(e);
}

void FRM_SetupPrinter::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Taken at each showing and not in the constructor, because the instance can be shown again
  // after the printer has changed elsewhere.
  apertura_ = stampanteCorrente().Istantanea();
}

void FRM_SetupPrinter::closeEvent(QCloseEvent* e) {
  QDialog::closeEvent(e);
  // The close box unloads the dialog: the next opening reads the printer again.
  if (istanza() == this) istanza() = nullptr;
  // The event is still being delivered to this object, so it cannot be deleted directly.
  deleteLater();
}

// Returns the loaded dialog or creates it; parent counts only on creation. A dialog that Ok or
// Cancel has hidden is returned as it is, without running Form_Load again.
FRM_SetupPrinter& CaricaSetupPrinter(QWidget* parent) {
  if (!istanza()) istanza() = new FRM_SetupPrinter(parent);
  return *istanza();
}

// Gives nullptr when the dialog is not loaded and does not create it.
FRM_SetupPrinter* FinestraSetupPrinter() { return istanza().data(); }

void MostraSetupPrinter(QWidget* parent) {
  FRM_SetupPrinter& f = CaricaSetupPrinter(parent);
  // Blocks until the dialog ends. After the close box, f is already scheduled for deletion, so it
  // should not be used past this call.
  f.exec();
}

}  // namespace vardo
