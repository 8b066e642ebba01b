/*
 * Asks for a font name, a height and a colour through one shared modal form that is kept between
 * uses. ScegliFont fills the form, runs it and reads the fields back. OK merely hides the form,
 * whereas dismissing it marks the instance as unloaded; it is then replaced by a fresh one whose
 * empty font name tells the caller that nothing was chosen.
 */
#include "render/frm_font.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/lingua.h"

namespace vardo {

namespace {

// Function-local storage for the replaceable colour chooser; while it is empty, the standard
// colour dialog is used.
FRM_FONT::SceltaColore& sceltaColore() {
  static FRM_FONT::SceltaColore f;
  return f;
}

// A QPointer turns null by itself when the form is deleted, which is how FormFont knows that it
// must build another.
QPointer<FRM_FONT>& istanza() {
  static QPointer<FRM_FONT> f;
  return f;
}

struct Didascalie {
  const char* finestra;
  const char* font;
  const char* altezza;
  const char* colore;
};

// Codes other than IT and ES get the English captions.
Didascalie DidascaliePerLingua(const std::string& codice) {
  if (codice == "IT") return {"Tipo di carattere", "Font", "Altezza in unità di disegno", "Colore"};
  if (codice == "ES") return {"Tipo de font", "Font", "Atura en unidad de dibujo.", "Color"};
  return {"Font types ", "Font", "Height in drawing units", "Colour"};
}

}  // namespace

QStringList AltezzeFont(QChar separatore) {
  // Tenths, so that each entry is the exact decimal and not the text of a binary float.
  QStringList altezze;
  // Runs 1, 6, 11 up to 96, giving 0.1, 0.6, 1.1 up to 9.6: twenty entries. For 36 the quotient 3
  // and the remainder 6 make 3.6.
  for (int decimi = 1; decimi <= 96; decimi += 5)
    altezze << QString::number(decimi / 10) + separatore + QString::number(decimi % 10);
  return altezze;
}

FRM_FONT::FRM_FONT(QWidget* parent, const QStringList& fontSchermo) : QDialog(parent) {
  // Without an owner a dialog is made transient for the active window, which keeps it out of
  // the task bar.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);

  LblFont = new QLabel(this);
  CMBFONT = new QComboBox(this);
  CMBFONT->setEditable(true);
  // Typed text is accepted as the current value but does not join the list.
  CMBFONT->setInsertPolicy(QComboBox::NoInsert);
  CMBFONT->setMinimumWidth(220);
  LblSize = new QLabel(this);
  Cmbsize = new QComboBox(this);
  Cmbsize->setEditable(true);
  Cmbsize->setInsertPolicy(QComboBox::NoInsert);
  LblColor = new QLabel(this);
  labelcolor = new QLabel(this);
  labelcolor->setFixedSize(48, 22);
  labelcolor->setFrameShape(QFrame::Box);
  // Without this the label would not paint the Window colour that ImpostaColore puts in its
  // palette.
  labelcolor->setAutoFillBackground(true);
  CmdColore = new QPushButton("...", this);
  CmdColore->setFixedWidth(32);
  CmdOk = new QPushButton("&Ok", this);
  CmdOk->setDefault(true);

  auto* griglia = new QGridLayout;
  griglia->addWidget(LblFont, 0, 0);
  griglia->addWidget(CMBFONT, 1, 0);
  griglia->addWidget(LblSize, 2, 0);
  griglia->addWidget(Cmbsize, 3, 0);
  griglia->addWidget(LblColor, 4, 0);
  auto* rigaColore = new QHBoxLayout;
  rigaColore->addWidget(labelcolor);
  rigaColore->addWidget(CmdColore);
  rigaColore->addStretch();
  griglia->addLayout(rigaColore, 5, 0);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch();
  bottoni->addWidget(CmdOk);
  auto* principale = new QVBoxLayout(this);
  principale->addLayout(griglia);
  principale->addLayout(bottoni);
  principale->setSizeConstraint(QLayout::SetFixedSize);

  connect(CmdColore, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(CmdOk, &QPushButton::clicked, this, [this] { accept(); });

  Form_Load(fontSchermo.isEmpty() ? QFontDatabase::families() : fontSchermo);
}

void FRM_FONT::Form_Load(const QStringList& fontSchermo) {
  const Didascalie d = DidascaliePerLingua(CodiceLingua());
  setWindowTitle(QString::fromUtf8(d.finestra));
  LblFont->setText(QString::fromUtf8(d.font));
  LblSize->setText(QString::fromUtf8(d.altezza));
  LblColor->setText(QString::fromUtf8(d.colore));

  Cmbsize->clear();
  Cmbsize->addItems(AltezzeFont(locale().decimalPoint().front()));
  // Filling an empty box selects its first entry, so the index is cleared afterwards. For the font
  // box below, this leaves the empty name that ScegliFont takes as no choice.
  Cmbsize->setCurrentIndex(-1);
  CMBFONT->clear();
  CMBFONT->addItems(fontSchermo);
  CMBFONT->setCurrentIndex(-1);
  ImpostaColore(Qt::black);
}

void FRM_FONT::ImpostaColore(const QColor& c) {
  colore_ = c;
  QPalette pal = labelcolor->palette();
  pal.setColor(QPalette::Window, c);
  labelcolor->setPalette(pal);
}

void FRM_FONT::ImpostaSceltaColore(SceltaColore scegli) { sceltaColore() = std::move(scegli); }

void FRM_FONT::Command1_Click() {
  std::optional<QColor> c;
  if (sceltaColore()) {
    c = sceltaColore()(this, colore_);
  } else {
    // A cancelled dialog returns an invalid colour, which leaves c empty and the present colour
    // unchanged.
    const QColor scelto = QColorDialog::getColor(colore_, this);
    if (scelto.isValid()) c = scelto;
  }
  if (c && c->isValid()) ImpostaColore(*c);
}

// Reached through the close box and also through Escape. The mark outlasts the dialog's run, so
// ScegliFont can read it after exec.
void FRM_FONT::reject() {
  scaricato_ = true;
  QDialog::reject();
}

FRM_FONT& FormFont() {
  // Created without a parent, so no other widget deletes it; ScaricaFormFont does.
  if (!istanza()) istanza() = new FRM_FONT;
  return *istanza();
}

bool FormFontCaricato() { return !istanza().isNull(); }

// Deleting null does nothing, so this may be called with no form loaded. References obtained
// earlier from FormFont become invalid.
void ScaricaFormFont() { delete istanza().data(); }

std::optional<SceltaFont> ScegliFont(const SceltaFont& iniziale) {
  FRM_FONT* f = &FormFont();
  // The form still holds the values of its last use, so the three fields are set before each run.
  f->CMBFONT->setEditText(iniziale.NomeFont);
  f->Cmbsize->setEditText(iniziale.Altezza);
  f->ImpostaColore(iniziale.Colore);
  f->exec();
  if (f->Scaricato()) {
    // The close box unloaded it: what the caller reads next is a fresh instance.
    ScaricaFormFont();
    // The old pointer dangles after the unload and must be renewed before the fields are read.
    f = &FormFont();
  }
  SceltaFont s{f->CMBFONT->currentText(), f->Cmbsize->currentText(), f->Colore()};
  if (s.NomeFont.isEmpty()) return std::nullopt;
  return s;
}

}  // namespace vardo
