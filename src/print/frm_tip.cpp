/*
 * Runs a small modal dialog with two answers on the sheet orientation and applies the picked one
 * straight to the shared current printer. MostraSuggerimentoOrientamento reads the stored setting
 * first and opens the dialog unless it is "1". The constructor builds the widgets with their text
 * ids, then lets Form_Load set the texts and the starting state. An answer and OK both go through
 * ImpostaOrientamento, while the check box writes its setting on its own.
 */
#include "print/frm_tip.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "platform/traduzione.h"
#include "print/stampante_corrente.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

template <class W>
W* ConTesto(W* w, int id) {
  w->setProperty(kProprietaIdTesto, id);
  return w;
}

void ImpostaOrientamento(int orientamento) {
  // A printer that refuses the orientation leaves it as it was, without a message.
  stampanteCorrente().ImpostaOrientamento(orientamento);
  // Pending events are delivered before the caller goes on, so other handlers can run between the
  // printer change and accept() in cmdOK_Click.
  QCoreApplication::processEvents();
}

}  // namespace

FRM_Tip::FRM_Tip(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName("FRM_Tip");
  setModal(true);
  setProperty(kProprietaIdTesto, 749);
  setWindowTitle("Suggerimento");

  Label3 = ConTesto(new QLabel("Suggerimento", this), 749);
  Label3->setObjectName("Label3");
  QFont grassetto = Label3->font();
  grassetto.setBold(true);
  grassetto.setPointSizeF(grassetto.pointSizeF() * 1.2);
  Label3->setFont(grassetto);
  Label1 = ConTesto(new QLabel(this), 752);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label2 = ConTesto(new QLabel(this), 753);
  Label2->setObjectName("Label2");
  Label2->setWordWrap(true);
  auto* gruppo = new QButtonGroup(this);
  auto* risposte = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    Option1[i] = ConTesto(new QRadioButton(this), i == 0 ? 750 : 751);
    Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    gruppo->addButton(Option1[i], i);
    risposte->addWidget(Option1[i]);
    // The clicked signal comes from the user and not from setChecked, so preselecting an answer in
    // Form_Load leaves the printer alone.
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  risposte->addStretch(1);
  chkLoadTipsAtStartup = ConTesto(new QCheckBox(this), 754);
  chkLoadTipsAtStartup->setObjectName("chkLoadTipsAtStartup");
  connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this,
          [this] { chkLoadTipsAtStartup_Click(); });
  cmdOK = ConTesto(new QPushButton(this), 534);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

  auto* basso = new QHBoxLayout;
  basso->addWidget(chkLoadTipsAtStartup, 1);
  basso->addWidget(cmdOK);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Label3);
  l->addWidget(Label1);
  l->addSpacing(6);
  l->addWidget(Label2);
  l->addLayout(risposte);
  l->addSpacing(6);
  l->addLayout(basso);
  Label1->setMinimumWidth(420);

  // Runs once every widget exists and carries its text id; the fixed size below is taken from the
  // layout after the texts are set.
  Form_Load();
  setFixedSize(sizeHint());
  if (const QScreen* schermo = screen())
    move(schermo->availableGeometry().center() - rect().center());
}

void FRM_Tip::Form_Load() {
  TraduciForm(this, true);
  // The box can start clear because the dialog opens only when the stored value is not "1".
  chkLoadTipsAtStartup->setChecked(false);
  Option1[0]->setChecked(true);
}

void FRM_Tip::Option1_Click(int indice) { ImpostaOrientamento(indice == 0 ? 2 : 1); }

void FRM_Tip::chkLoadTipsAtStartup_Click() {
  // Stored at each click, so the choice holds even when the dialog is closed without OK.
  archivioImpostazioni().Scrivi(statoShell().NomeAppRegistro, kSezioneImpostazioni,
                                kChiaveSuggerimento, chkLoadTipsAtStartup->isChecked() ? "1" : "0");
}

void FRM_Tip::cmdOK_Click() {
  // The answer that shows selected is the one applied, also when it was never clicked.
  ImpostaOrientamento(Option1[0]->isChecked() ? 2 : 1);
  accept();
}

void MostraSuggerimentoOrientamento(QWidget* parent) {
  const std::string stato = archivioImpostazioni().Leggi(
      statoShell().NomeAppRegistro, kSezioneImpostazioni, kChiaveSuggerimento, "0");
  // A missing entry reads as "0", and any value other than "1" opens the tip.
  if (stato == "1") return;
  FRM_Tip tip(parent);
  tip.exec();
}

}  // namespace vardo
