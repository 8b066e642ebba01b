/*
 * Lets the user edit the text styles through three levels of data: the project's StiliTesto, the
 * working copy copia_ and the displayed righe_. Loading runs from the project to the copy, then to
 * the rows and their samples. The font button changes a row only, and applying sends the rows back
 * to the project, refreshes the copy and redraws the canvas. Making the rows equal goes through
 * the copy and reloads the rows from it.
 */
#include "render/frm_dimtesti.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "model/dati_sovrapressione.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/preferenze.h"
#include "platform/ribbon.h"
#include "platform/superficie_qimage.h"
#include "platform/traduzione.h"
#include "render/frm_font.h"
#include "render/stili_testo.h"

namespace vardo {

namespace {

// This table and the two below are parallel: position k in each belongs to StiliTesto[k], so a
// change of order must be made in all three.
constexpr std::array<int, kRigheStiliTesto> kIndiceControllo = {0, 1, 3, 4, 5, 6};
// Caption ids and the captions the rows carry before translation (style 5 is set on load).
constexpr std::array<int, kRigheStiliTesto> kIdDidascalia = {1134, 950, 413, 451, 0, 31038};
constexpr std::array<const char*, kRigheStiliTesto> kDidascalia = {
    "Legenda stratigrafia",
    "Tabella quote distanze",
    "Testo legenda fattore di sicurezza",
    "Maglia centri",
    "",
    "Testi liberi"};

constexpr int kIdTitolo = 1012;
constexpr int kIdApplica = 662;
constexpr int kIdAnnulla = 533;
constexpr int kIdOpere = 526;
constexpr int kIdCarichi = 527;

void Etichetta(QWidget* w, int id) { w->setProperty(kProprietaIdTesto, id); }

QChar SeparatoreUtente() { return QLocale().decimalPoint().front(); }

// Three equal bars: every row made like the first.
QIcon IconaRendiUguale() {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter dc(&pm);
  dc.setPen(Qt::NoPen);
  dc.setBrush(QColor(40, 80, 160));
  // Bars 3 high at y 4, 10 and 16 leave gaps of 3 between them.
  for (int i = 0; i < 3; ++i) dc.drawRect(3, 4 + i * 6, 18, 3);
  return QIcon(pm);
}

// Alpha is dropped; a style stores only red, green and blue.
Colore DaQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

}  // namespace

QString TestoAltezzaStile(float altezza, QChar separatore) {
  QString s = QString::fromStdString(TestoSingolo(altezza));
  // With a comma as separator, a text of 0.25 becomes 0,25.
  s.replace(QLatin1Char('.'), separatore);
  return s;
}

FRM_DIMTESTI::FRM_DIMTESTI(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowTitle(QString::fromUtf8("Proprietà testo"));
  Etichetta(this, kIdTitolo);

  Frame1 = new QGroupBox(QString::fromUtf8("Proprietà testo"), this);
  Etichetta(Frame1, kIdTitolo);
  auto* griglia = new QGridLayout(Frame1);
  for (int k = 0; k < kRigheStiliTesto; ++k) {
    const QString indice = QString::number(kIndiceControllo[k]);
    Label[k] = new QLabel(QString::fromUtf8(kDidascalia[k]), Frame1);
    Label[k]->setObjectName("Label_" + indice);
    // Id 0 marks the row without a caption of its own; Form_Load composes that text from two
    // others.
    if (kIdDidascalia[k]) Etichetta(Label[k], kIdDidascalia[k]);
    cFont[k] = new QPushButton("...", Frame1);
    cFont[k]->setObjectName("cFont_" + indice);
    cFont[k]->setFixedWidth(32);
    lblFont[k] = new QLabel(Frame1);
    lblFont[k]->setObjectName("lblFont_" + indice);
    lblFont[k]->setMinimumWidth(260);
    lblFont[k]->setFrameShape(QFrame::StyledPanel);
    // Each style takes two grid rows: for k = 2 the caption is on row 4, the button and the sample
    // on row 5.
    griglia->addWidget(Label[k], 2 * k, 0, 1, 2);
    griglia->addWidget(cFont[k], 2 * k + 1, 0);
    griglia->addWidget(lblFont[k], 2 * k + 1, 1);
    // k is captured by value, because the loop variable is gone by the time a button is clicked.
    connect(cFont[k], &QPushButton::clicked, this, [this, k] { cFont_Click(k); });
  }

  CmdRendiUguale = new QPushButton(this);
  CmdRendiUguale->setIcon(IconaRendiUguale());
  CmdDefault = new QPushButton("Default", this);
  CmdApplica = new QPushButton("&Applica", this);
  Etichetta(CmdApplica, kIdApplica);
  CmdOk = new QPushButton("&Ok", this);
  CmdOk->setDefault(true);
  CmdAnnulla = new QPushButton("&Annulla", this);
  Etichetta(CmdAnnulla, kIdAnnulla);
  connect(CmdRendiUguale, &QPushButton::clicked, this, [this] { CmdRendiUguale_Click(); });
  connect(CmdDefault, &QPushButton::clicked, this, [this] { CmdDefault_Click(); });
  connect(CmdApplica, &QPushButton::clicked, this, [this] { CmdApplica_Click(); });
  connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
  connect(CmdAnnulla, &QPushButton::clicked, this, [this] { reject(); });

  auto* bottoni = new QHBoxLayout;
  bottoni->addWidget(CmdRendiUguale);
  bottoni->addWidget(CmdDefault);
  bottoni->addStretch();
  bottoni->addWidget(CmdApplica);
  bottoni->addWidget(CmdOk);
  bottoni->addWidget(CmdAnnulla);
  auto* principale = new QVBoxLayout(this);
  principale->addWidget(Frame1);
  principale->addLayout(bottoni);
  principale->setSizeConstraint(QLayout::SetFixedSize);

  // Needs the widgets built above, since it fills their texts. The size is adjusted only
  // afterwards, and the centring then uses the final rect().
  Form_Load();

  adjustSize();
  if (const QScreen* schermo = screen())
    move(schermo->availableGeometry().center() - rect().center());
}

void FRM_DIMTESTI::Form_Load() {
  TraduciForm(this, false);
  Label[4]->setText(QString::fromStdString(TestoLingua(kIdOpere, "Opere di intervento") + "-" +
                                           TestoLingua(kIdCarichi, "Carichi")));
  // Called for its effect: it creates the shared font form now if there is none, so the first
  // click on a font button finds it ready.
  FormFont();
  for (int k = 0; k < kRigheStiliTesto; ++k) {
    copia_[k] = p_.StiliTesto[k];
    // The fill-ins go into the copy only; the project keeps its empty height or name until the
    // rows are applied, and then receives the fill-ins too.
    if (copia_[k].Altezza <= 0) copia_[k].Altezza = kAltezzaRigaVuota;
    if (copia_[k].NomeFont.empty()) copia_[k].NomeFont = kFontRigaVuota;
  }
  CaricaDati();
}

void FRM_DIMTESTI::CaricaDati() {
  for (int k = 0; k < kRigheStiliTesto; ++k) {
    righe_[k].NomeFont = copia_[k].NomeFont;
    // The height is held as text in the user's notation and becomes a number again only when
    // applied or copied to the other rows.
    righe_[k].Tag = TestoAltezzaStile(copia_[k].Altezza, SeparatoreUtente());
    righe_[k].Colore = ColoreQt(copia_[k].Colore);
    MostraRiga(k);
  }
}

void FRM_DIMTESTI::MostraRiga(int k) {
  const Riga& r = righe_[k];
  QLabel* l = lblFont[k];
  // Starts from the label's present font and changes just the family, so the sample keeps its size
  // on screen and the style's height appears only as text.
  QFont f = l->font();
  f.setFamily(QString::fromStdString(r.NomeFont));
  l->setFont(f);
  l->setText(QString::fromStdString(r.NomeFont) + " " + r.Tag);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, r.Colore);
  l->setPalette(pal);
}

void FRM_DIMTESTI::cFont_Click(int k) {
  Riga& r = righe_[k];
  const std::optional<SceltaFont> s =
      ScegliFont({QString::fromStdString(r.NomeFont), r.Tag, r.Colore});
  // No choice came back, so the row stays as it was.
  if (!s) return;
  r.NomeFont = s->NomeFont.toStdString();
  r.Tag = s->Altezza;
  r.Colore = s->Colore;
  MostraRiga(k);
}

void FRM_DIMTESTI::CmdApplica_Click() {
  // Nothing is validated: a height that is not a number is stored as 0.
  for (int k = 0; k < kRigheStiliTesto; ++k) {
    RecordStileTesto& stile = p_.StiliTesto[k];
    stile.Altezza = static_cast<float>(ValoreNumerico(righe_[k].Tag.toStdString()));
    stile.NomeFont = righe_[k].NomeFont;
    stile.Colore = DaQColor(righe_[k].Colore);
    // Takes the whole record back, so that copy and project agree after each Apply.
    copia_[k] = stile;
  }
  RidisegnaCanvas();
}

void FRM_DIMTESTI::CmdOk_Click() {
  // OK is Apply followed by closing, so the canvas is redrawn before the dialog ends.
  CmdApplica_Click();
  accept();
}

void FRM_DIMTESTI::CmdDefault_Click() {
  // The styles last applied, not the rows edited since.
  SalvaStili(p_, PercorsoStili());
}

// Takes the first row as displayed, including edits not yet applied, and writes it over the whole
// copy. The reload then replaces unapplied edits in the other rows, while the project stays
// untouched until Apply or OK.
void FRM_DIMTESTI::CmdRendiUguale_Click() {
  const Riga& prima = righe_[0];
  // A height that does not parse spreads as 0 to each row; the fill-in for empty heights happens
  // only in Form_Load.
  const float altezza = static_cast<float>(ValoreNumerico(prima.Tag.toStdString()));
  const Colore colore = DaQColor(prima.Colore);
  for (RecordStileTesto& stile : copia_) {
    stile.Altezza = altezza;
    stile.NomeFont = prima.NomeFont;
    stile.Colore = colore;
  }
  CaricaDati();
}

void MostraStiliTesto(Progetto& p, RibbonControl* ComboFont, RibbonControl* ComboFontSize,
                      QWidget* parent) {
  {
    // The inner scope destroys the dialog before the ribbon boxes are refreshed from the project.
    FRM_DIMTESTI dialogo(p, parent);
    dialogo.exec();
  }
  // The boxes' own list writes heights with a point ("0.25"), so the text does too.
  if (ComboFont) ComboFont->SetText(FontTestoBase(p));
  if (ComboFontSize)
    ComboFontSize->SetText(TestoAltezzaStile(AltezzaTestoBase(p), QLatin1Char('.')).toStdString());
  QCoreApplication::processEvents();
}

}  // namespace vardo
