/*
 * Shows the drawing aids of the current project in a modal dialog and writes them back on OK. The
 * constructor builds the widgets and then runs Form_Load, which fills them through a
 * StatoAiutiDisegno; cmdOK_Click collects a new one and passes it to ApplicaAiutiDisegno. Nothing
 * is written to the project in between, so Cancel only has to close the dialog.
 */
#include "editor/frm_aiutidisegno.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/progetto.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

// Captions of the two boxes that were given no text.
constexpr int kIdSnap = 94205;
constexpr int kIdStile = 94206;

// Sets no text, only the id as a property; the form is translated as a whole in Form_Load.
QLabel* Didascalia(int id, QWidget* genitore) {
  auto* l = new QLabel(genitore);
  l->setProperty(kProprietaIdTesto, id);
  return l;
}

QCheckBox* Casella(const char* nome, int id, QWidget* genitore) {
  auto* c = new QCheckBox(genitore);
  c->setObjectName(nome);
  c->setProperty(kProprietaIdTesto, id);
  return c;
}

}  // namespace

FRM_AIUTIDISEGNO::FRM_AIUTIDISEGNO(QWidget* parent) : QDialog(parent) {
  setObjectName("FRM_AIUTIDISEGNO");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setProperty(kProprietaIdTesto, 414);
  setProperty("Tag", "414");

  // The fields keep their numbers 6 to 14 as indices, and they must exist before the groups below,
  // which place them by number. The filter is what makes eventFilter see their focus changes.
  for (int i = 6; i <= 14; ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Text1_%1").arg(i));
    e->installEventFilter(this);
    Text1[static_cast<std::size_t>(i)] = e;
  }
  // Each pair is a caption id and a field number: {416, 6} puts Text1 6 beside caption 416. Adding
  // the row to the form layout also makes the box the field's parent.
  auto gruppo = [this](const char* nome, int id, std::initializer_list<std::pair<int, int>> righe) {
    auto* g = new QGroupBox(this);
    g->setObjectName(nome);
    g->setProperty(kProprietaIdTesto, id);
    auto* f = new QFormLayout(g);
    for (const auto& [etichetta, campo] : righe)
      f->addRow(Didascalia(etichetta, g), Text1[static_cast<std::size_t>(campo)]);
    return g;
  };
  QGroupBox* passi = gruppo("Frame415", 415, {{416, 6}, {417, 7}});
  QGroupBox* estensione = gruppo("Frame421", 421, {{422, 8}, {423, 9}, {424, 10}, {425, 11}});
  Frame418 = gruppo("Frame418", 418, {{419, 12}, {420, 13}});
  // Fields 12 and 13 are hidden with their box but still loaded and read back, so their values go
  // through OK along with the visible ones.
  Frame418->hide();
  QGroupBox* opzioni = gruppo("Frame426", 426, {{427, 14}});
  // The cast holds because gruppo gives every box a QFormLayout.
  auto* fo = static_cast<QFormLayout*>(opzioni->layout());
  ChkVisualizzaGriglia = Casella("ChkVisualizzaGriglia", 234, opzioni);
  ChkSnap = Casella("ChkSnap", kIdSnap, opzioni);
  CheckBoxStyle = Casella("CheckBoxStyle", kIdStile, opzioni);
  fo->addRow(ChkVisualizzaGriglia);
  fo->addRow(ChkSnap);
  fo->addRow(CheckBoxStyle);

  cmdOK = new QPushButton(this);
  cmdOK->setObjectName("cmdOK_1");
  cmdOK->setProperty(kProprietaIdTesto, 534);
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(this);
  cmdCancel->setObjectName("cmdOK_0");
  cmdCancel->setProperty(kProprietaIdTesto, 533);

  auto* griglia = new QHBoxLayout;
  griglia->addWidget(passi, 0, Qt::AlignTop);
  griglia->addWidget(estensione, 0, Qt::AlignTop);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch(1);
  bottoni->addWidget(cmdOK);
  bottoni->addWidget(cmdCancel);
  auto* principale = new QVBoxLayout(this);
  principale->addLayout(griglia);
  principale->addWidget(Frame418);
  principale->addWidget(opzioni);
  principale->addLayout(bottoni);
  // The dialog follows the layout's size hint and cannot be resized by hand; the hidden box takes
  // no room in it.
  principale->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  // Has to come after the last widget is made, as it translates the form and fills the fields and
  // check boxes.
  Form_Load();
  ImpostaGuidaF1(this, kGuidaEditor);
}

void FRM_AIUTIDISEGNO::Form_Load() {
  Progetto& p = progetto();
  TraduciForm(this, true);
  StatoAiutiDisegno s;
  RiempiAiutiDisegno(s, p, SeparatoreDecimaleUtente());
  ChkVisualizzaGriglia->setChecked(s.ChkVisualizzaGriglia);
  ChkSnap->setChecked(s.ChkSnap);
  CheckBoxStyle->setChecked(s.CheckBoxStyle);
  for (int i = 6; i <= 14; ++i)
    Text1[static_cast<std::size_t>(i)]->setText(
        QString::fromStdString(s.Text1[static_cast<std::size_t>(i)]));
  // Captions are translated by now, so the size accounts for their real widths; centring on the
  // parent's window needs that final size and therefore comes last.
  adjustSize();
  if (QWidget* w = parentWidget()) move(w->window()->geometry().center() - rect().center());
}

void FRM_AIUTIDISEGNO::cmdOK_Click() {
  StatoAiutiDisegno s;
  for (int i = 6; i <= 14; ++i)
    s.Text1[static_cast<std::size_t>(i)] = Text1[static_cast<std::size_t>(i)]->text().toStdString();
  s.ChkVisualizzaGriglia = ChkVisualizzaGriglia->isChecked();
  s.ChkSnap = ChkSnap->isChecked();
  s.CheckBoxStyle = CheckBoxStyle->isChecked();
  ApplicaAiutiDisegno(s, progetto());
  accept();
}

// The event is only observed and goes on to the base class, so the field still handles its focus
// as usual. Passing the field as the timer's context drops the call if the field is destroyed
// first.
bool FRM_AIUTIDISEGNO::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn)
    if (auto* campo = qobject_cast<QLineEdit*>(o))
      // After the click that gave the focus, which would place the cursor.
      QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
  return QDialog::eventFilter(o, e);
}

}  // namespace vardo
