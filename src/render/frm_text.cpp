/*
 * Edits a text object's wording, font name, height and colour. SetObj loads the controls, the font
 * and colour buttons change them through two helper methods, and CmdOk_Click writes the result
 * back after checking the text. The two labels are more than display: the font name and height
 * live in them between loading and saving, while the colour lives in colore_. SetObj must run
 * before the dialog is shown for OK to have an object to write to.
 */
#include "render/frm_text.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "platform/superficie_qimage.h"
#include "platform/traduzione.h"
#include "render/frm_font.h"
#include "render/proprieta_oggetti.h"

namespace vardo {
namespace {

// Stored texts join their lines with CR LF; the text box with LF.
QString DaTestoOggetto(const std::string& t) {
  QString s = QString::fromStdString(t);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return s;
}

// Reverses DaTestoOggetto: "a", LF, "b" becomes "a", CR LF, "b". The text box returns plain LF
// line ends, so no CR is doubled.
std::string InTestoOggetto(const QString& t) {
  QString s = t;
  s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return s.toStdString();
}

}  // namespace

FRM_Text::FRM_Text(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowTitle(QString::fromUtf8("Proprietà Testo"));
  Etichetta(this, 1012);

  cFont = new QPushButton(this);
  cFont->setObjectName("cFont");
  cFont->setIcon(QIcon::fromTheme("preferences-desktop-font"));
  // A theme without this icon gives a null one, and the button then shows "..." instead of staying
  // blank.
  cFont->setText(cFont->icon().isNull() ? QStringLiteral("...") : QString());
  lblFont = new QLabel(this);
  lblFont->setObjectName("lblFont");
  lblFont->setMinimumWidth(180);
  lblFont->setFrameShape(QFrame::StyledPanel);
  lblFontsize = new QLabel(this);
  lblFontsize->setObjectName("lblFontsize");
  lblFontsize->setMinimumWidth(60);
  lblFontsize->setFrameShape(QFrame::StyledPanel);
  cColore = new PulsanteColore(QString(), this, false);
  cColore->setObjectName("cColore");
  cColore->setToolTip("Color");
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  Text1->setMinimumSize(380, 160);
  CmdOk = new QPushButton("OK", this);
  CmdOk->setObjectName("CmdOk");
  Etichetta(CmdOk, 534);
  CmdAnnulla = new QPushButton("Annulla", this);
  CmdAnnulla->setObjectName("CmdAnnulla");
  Etichetta(CmdAnnulla, 533);

  auto* barra = new QHBoxLayout;
  barra->addWidget(cFont);
  barra->addWidget(lblFont, 1);
  barra->addWidget(lblFontsize);
  barra->addWidget(cColore);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch();
  bottoni->addWidget(CmdOk);
  bottoni->addWidget(CmdAnnulla);
  auto* principale = new QVBoxLayout(this);
  principale->addLayout(barra);
  principale->addWidget(Text1, 1);
  principale->addLayout(bottoni);
  principale->setSizeConstraint(QLayout::SetFixedSize);

  connect(cFont, &QPushButton::clicked, this, [this] { cFont_Click(); });
  connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
  connect(CmdAnnulla, &QPushButton::clicked, this, [this] { reject(); });
  // The colour belongs to the text box; the button shows it.
  connect(cColore, &QPushButton::clicked, this, [this] {
    // No colour returned means no change; otherwise the choice goes through ImpostaColoreTesto so
    // that box, button and stored value agree.
    if (const std::optional<QColor> c = ScegliColoreOggetto(this, ColoreQt(colore_)))
      ImpostaColoreTesto(DaQColor(*c));
  });

  TraduciForm(this, false);
  adjustSize();
  if (const QScreen* schermo = screen())
    move(schermo->availableGeometry().center() - rect().center());
}

// The object is held by address and is not written to until OK. Calling this again binds another
// object and reloads the controls.
void FRM_Text::SetObj(cObj& oggetto) {
  oggetto_ = &oggetto;
  TentaPasso([&] { Text1->setPlainText(DaTestoOggetto(oggetto.Text)); });
  TentaPasso([&] { ImpostaColoreTesto(oggetto.Color); });
  TentaPasso([&] { ImpostaFontTesto(QString::fromStdString(oggetto.Fontname)); });
  TentaPasso([&] { lblFontsize->setText(TestoSingoloUtente(oggetto.FontSize)); });
}

void FRM_Text::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Focus is set at each show, after the base class has handled the event, so the user can type at
  // once.
  Text1->setFocus();
}

// The single place that changes the colour: it updates the value OK stores, the text box's palette
// and the button together. Setting one of them alone would let the screen differ from what is
// saved.
void FRM_Text::ImpostaColoreTesto(Colore c) {
  colore_ = c;
  QPalette pal = Text1->palette();
  pal.setColor(QPalette::Text, ColoreQt(c));
  Text1->setPalette(pal);
  cColore->ImpostaValore(c);
}

// Changes only the family of the two fonts, so box and label keep their own sizes. The label's
// text is also the stored name, which cFont_Click and CmdOk_Click read back.
void FRM_Text::ImpostaFontTesto(const QString& nome) {
  QFont f = Text1->font();
  f.setFamily(nome);
  Text1->setFont(f);
  QFont l = lblFont->font();
  l.setFamily(nome);
  lblFont->setFont(l);
  lblFont->setText(nome);
}

// Opens the font dialog with the current name, height and colour. No choice, or one with an empty
// font name, leaves all three as they were.
void FRM_Text::cFont_Click() {
  const std::optional<SceltaFont> s =
      ScegliFont({lblFont->text(), lblFontsize->text(), ColoreQt(colore_)});
  if (!s || s->NomeFont.isEmpty()) return;
  ImpostaFontTesto(s->NomeFont);
  lblFontsize->setText(s->Altezza);
  ImpostaColoreTesto(DaQColor(s->Colore));
}

void FRM_Text::CmdOk_Click() {
  const QString testo = Text1->toPlainText();
  // Checked before anything is written, so a text such as "a{b}" leaves the object untouched and
  // the dialog open for correction.
  if (testo.contains('{') || testo.contains('}')) {
    MostraMessaggio(kTestoParentesiVietate, {}, TipoMessaggio::Informazione);
    return;
  }
  if (oggetto_) {
    cObj& o = *oggetto_;
    o.Text = InTestoOggetto(testo);
    o.Fontname = lblFont->text().toStdString();
    // The height is parsed from the label, where SetObj or the font dialog put it as text.
    o.FontSize = static_cast<float>(ValoreNumerico(lblFontsize->text().toStdString()));
    o.Color = colore_;
    // Written as a negated comparison so that NaN is caught along with zero and negative heights.
    // A height of 0 becomes 0.4, and 2.5 is kept.
    if (!(o.FontSize > 0)) o.FontSize = 0.4f;
    if (o.Fontname.empty()) o.Fontname = "Tahoma";
  }
  accept();
}

}  // namespace vardo
