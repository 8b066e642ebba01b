/*
 * Edits four benching values of the project through text fields. Form_Load writes the project's
 * values into the fields; OKButton_Click parses them, has ControllaGradonatura check them as a
 * set, takes the undo snapshot and only then stores. The event filter moves the focus between
 * fields by keyboard. The ways of closing meet in Chiuso, which asks for the redraw once.
 */
#include "editor/frm_gradonature.h"

#include <string>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/gestione_modello.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

QString Testo(int id) { return QString::fromStdString(TestoLingua(id, "")); }

constexpr int32_t kTestoGradonaturaNonNumero = 108006;

// This order ties together the fields, the captions from text 699 on and the arguments of
// ControllaGradonatura; change it in one place and values land in the wrong field.
std::array<float*, 4> Valori(Progetto& p) {
  return {&p.GradonaturaXInizio, &p.GradonaturaXFine, &p.GradonaturaDislivello,
          &p.GradonaturaPasso};
}

}  // namespace

FRM_Gradonature::FRM_Gradonature(Progetto& p, std::function<void()> ridisegna,
                                 std::function<void()> fotografia, QWidget* parent)
    : QDialog(parent), p_(p), ridisegna_(std::move(ridisegna)), fotografia_(std::move(fotografia)) {
  setObjectName("FRM_Gradonature");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setModal(false);

  auto* strato = new QVBoxLayout(this);
  auto* griglia = new QGridLayout;
  for (std::size_t i = 0; i < 4; ++i) {
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i + 1));
    Text1[i] = new QLineEdit(this);
    Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i + 1));
    Text1[i]->setMinimumWidth(90);
    Text1[i]->installEventFilter(this);
    Label1[i]->setBuddy(Text1[i]);
    griglia->addWidget(Label1[i], static_cast<int>(i), 0);
    griglia->addWidget(Text1[i], static_cast<int>(i), 1);
  }
  griglia->setColumnStretch(1, 1);
  strato->addLayout(griglia);

  auto* pulsanti = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName("OKButton");
  // Buttons in a QDialog are auto-default unless told otherwise, and Return would then press one
  // of them.
  OKButton->setAutoDefault(false);
  CancelButton = new QPushButton(this);
  CancelButton->setObjectName("CancelButton");
  CancelButton->setAutoDefault(false);
  pulsanti->addStretch(1);
  pulsanti->addWidget(OKButton);
  pulsanti->addWidget(CancelButton);
  strato->addLayout(pulsanti);

  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
  // Needs the labels, fields and buttons created above, since it fills them in.
  Form_Load();
  ImpostaGuidaF1(this, kGuidaEditor);
}

void FRM_Gradonature::Form_Load() {
  std::string unita = EtichettaLunghezze();
  setWindowTitle(Testo(698) + " - " + QString::fromStdString(RacchiudiInParentesi(unita, "(")));
  for (std::size_t i = 0; i < 4; ++i) {
    const int id = 699 + static_cast<int>(i);
    Label1[i]->setText(Testo(id) + " ");
    Label1[i]->setProperty(kProprietaIdTesto, id);
  }
  CancelButton->setText(Testo(533));
  CancelButton->setProperty(kProprietaIdTesto, 533);
  // Values are shown with the user's decimal separator; OKButton_Click accepts both comma and
  // point, so what is shown here can be read back.
  const char separatore = SeparatoreDecimaleUtente();
  const std::array<float*, 4> valori = Valori(p_);
  for (std::size_t i = 0; i < 4; ++i)
    Text1[i]->setText(QString::fromStdString(TestoSingoloRegionale(*valori[i], separatore)));
  // Pending events are handled at once, but keys and clicks are held back until the normal loop
  // runs.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FRM_Gradonature::OKButton_Click() {
  // Every value is read and the benching checked before anything is stored: a refusal keeps
  // the dialog open with what was typed.
  std::array<float, 4> letti{};
  // Stops at the first field that is not a number, names it by its caption and selects its text
  // for retyping. For example, "2,50" is parsed as "2.50".
  for (std::size_t i = 0; i < 4; ++i) {
    // A comma is read as the decimal point, as the fields always did.
    const std::string testo =
        Text1[i]->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toStdString();
    double v = 0.0;
    if (!NumeroRegionale(testo, '.', v)) {
      MostraMessaggio(TestoLingua(699 + static_cast<int>(i), "") + ": " +
                          TestoLingua(kTestoGradonaturaNonNumero,
                                      "non è un numero; nulla è stato memorizzato."),
                      kNomeApplicazione);
      Text1[i]->setFocus();
      Text1[i]->selectAll();
      return;
    }
    letti[i] = static_cast<float>(v);
  }
  if (const auto avviso = ControllaGradonatura(p_, letti[0], letti[1], letti[2], letti[3])) {
    MostraMessaggio(avviso->Testo, kNomeApplicazione);
    // Message 823 leads to the first field (start), 824 to the second (end), and any other refusal
    // to the fourth (step).
    QLineEdit* campo = avviso->IdTesto == 823   ? Text1[0]
                       : avviso->IdTesto == 824 ? Text1[1]
                                                : Text1[3];
    campo->setFocus();
    campo->selectAll();
    return;
  }
  // The snapshot must come before the assignments, or undo would bring back the new values. Coming
  // after the checks, it is not taken for a refused entry.
  if (fotografia_) fotografia_();
  const std::array<float*, 4> valori = Valori(p_);
  for (std::size_t i = 0; i < 4; ++i) *valori[i] = letti[i];
  p_.ProgettoModificato = kVero;
  // Closing triggers the redraw, so the values have to be in the project by now.
  accept();
}

void FRM_Gradonature::CancelButton_Click() { reject(); }

// Down, Return and Enter go to the next field and Up to the previous one. At either end the focus
// stays put, yet the key is still consumed, so Return in the last field does not reach the dialog.
// Other events go on to the base class.
bool FRM_Gradonature::eventFilter(QObject* oggetto, QEvent* evento) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (oggetto != Text1[i]) continue;
    if (evento->type() == QEvent::FocusIn) {
      // After the click that gave the focus has placed the cursor.
      QTimer::singleShot(0, Text1[i], [campo = Text1[i]] { campo->selectAll(); });
    } else if (evento->type() == QEvent::KeyPress) {
      const int tasto = static_cast<QKeyEvent*>(evento)->key();
      const bool avanti =
          tasto == Qt::Key_Down || tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
      if (avanti) {
        if (i < 3) Text1[i + 1]->setFocus(Qt::TabFocusReason);
        return true;
      }
      if (tasto == Qt::Key_Up) {
        if (i > 0) Text1[i - 1]->setFocus(Qt::BacktabFocusReason);
        return true;
      }
    }
    break;
  }
  return QDialog::eventFilter(oggetto, evento);
}

// OK, Cancel and Esc arrive here through accept() and reject().
void FRM_Gradonature::done(int risultato) {
  QDialog::done(risultato);
  Chiuso();
}

// The base class may already have gone through done() by now, and it can also refuse to close; a
// refused close must not count as closed.
void FRM_Gradonature::closeEvent(QCloseEvent* e) {
  QDialog::closeEvent(e);
  if (e->isAccepted()) Chiuso();
}

// One closing can reach this from both done() and closeEvent(). The flag lets the first call
// through and is set before the callback runs, so there is one redraw per window object.
void FRM_Gradonature::Chiuso() {
  if (chiuso_) return;
  chiuso_ = true;
  if (ridisegna_) ridisegna_();
}

}  // namespace vardo
