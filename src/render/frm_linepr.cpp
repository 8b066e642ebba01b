/*
 * Edits one line object through a modal window. The constructor builds and wires the widgets;
 * SetObj must then bind an object, copying its attributes into the widgets and its vertices into
 * vertici_. The scroll bar's value is the shared cursor: MostraVertice shows the vertex it points
 * at, and Vertice_Change puts what is typed back into that same entry. Nothing reaches the object
 * until CmdOk_Click, which writes the attributes and the vertices marked as modified, then
 * accepts; cancelling leaves the object alone.
 */
#include "render/frm_linepr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "platform/traduzione.h"
#include "render/proprieta_oggetti.h"

namespace vardo {
FRM_LinePr::FRM_LinePr(QWidget* parent) : QDialog(parent) {
  // A tool window keeps it out of the taskbar.
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowTitle(QString::fromUtf8("Proprietà Polilinea"));
  Etichetta(this, 1144);

  Frame1 = new QGroupBox("Attributi", this);
  Etichetta(Frame1, 1004);
  Combo1 = new QComboBox(Frame1);
  Combo1->setObjectName("Combo1");
  Text3 = new QLineEdit(Frame1);
  Text3->setObjectName("Text3");
  Combo2 = new QComboBox(Frame1);
  Combo2->setObjectName("Combo2");
  Command3_0 = new PulsanteColore("Colore", Frame1);
  Command3_0->setObjectName("Command3_0");
  Etichetta(Command3_0, 907);
  ArrowStart = new QCheckBox("Freccia Iniziale", Frame1);
  ArrowStart->setObjectName("ArrowStart");
  Etichetta(ArrowStart, 31019);
  ArrowEnd = new QCheckBox("Freccia Finale", Frame1);
  ArrowEnd->setObjectName("ArrowEnd");
  Etichetta(ArrowEnd, 31020);
  auto* g1 = new QGridLayout(Frame1);
  g1->addWidget(Didascalia("Tipo Linea", 1006, Frame1), 0, 0);
  g1->addWidget(Combo1, 0, 1);
  g1->addWidget(Didascalia("Spessore", 1003, Frame1), 1, 0);
  g1->addWidget(Text3, 1, 1);
  g1->addWidget(Didascalia("Geometria", 2037, Frame1), 2, 0);
  g1->addWidget(Combo2, 2, 1);
  g1->addWidget(Command3_0, 3, 0, 1, 2);
  g1->addWidget(ArrowStart, 4, 0, 1, 2);
  g1->addWidget(ArrowEnd, 5, 0, 1, 2);

  const GruppoVertici vertici = CreaGruppoVertici("Nodi/Vertici", this);
  Frame2 = vertici.Frame;
  LblIndice = vertici.LblIndice;
  Indice = vertici.Indice;
  Text1 = vertici.Text1;
  Text2 = vertici.Text2;
  hv = vertici.hv;
  auto* g2 = vertici.Griglia;
  g2->setRowStretch(4, 1);

  ChkVincoli = new QCheckBox("Vincoli", this);
  ChkVincoli->setObjectName("ChkVincoli");
  Etichetta(ChkVincoli, 605);
  CmdOk = new QPushButton("&Ok", this);
  CmdOk->setObjectName("CmdOk");
  CmdOk->setDefault(true);
  Etichetta(CmdOk, 534);
  CmdAnnulla = new QPushButton("Annulla", this);
  CmdAnnulla->setObjectName("CmdAnnulla");
  Etichetta(CmdAnnulla, 429);

  auto* gruppi = new QHBoxLayout;
  gruppi->addWidget(Frame1);
  gruppi->addWidget(Frame2);
  auto* bottoni = new QHBoxLayout;
  bottoni->addWidget(ChkVincoli);
  bottoni->addStretch();
  bottoni->addWidget(CmdOk);
  bottoni->addWidget(CmdAnnulla);
  auto* principale = new QVBoxLayout(this);
  principale->addLayout(gruppi);
  principale->addLayout(bottoni);
  principale->setSizeConstraint(QLayout::SetFixedSize);

  TraduciForm(this, false);
  RiempiStiliLinea(Combo1, true);
  Combo2->addItem(TestoQ(31021, "Polilinea"));
  Combo2->addItem(QString::fromUtf8("Beziér"));
  Combo2->setCurrentIndex(0);
  Text3->setText("1");

  connect(hv, &QScrollBar::valueChanged, this, [this] { MostraVertice(); });
  // textEdited comes from typing only, not from setText, so MostraVertice can fill both boxes
  // without marking the vertex as modified. With textChanged, merely scrolling would replace full
  // coordinates with their four-decimal texts.
  connect(Text1, &QLineEdit::textEdited, this, [this] { Vertice_Change(true); });
  connect(Text2, &QLineEdit::textEdited, this, [this] { Vertice_Change(false); });
  connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
  connect(CmdAnnulla, &QPushButton::clicked, this, [this] { reject(); });

  adjustSize();
  if (const QScreen* schermo = screen())
    move(schermo->availableGeometry().center() - rect().center());
}

// Keeps a pointer to the object, which must stay alive until the window has closed. Each attribute
// is loaded in a step of its own.
void FRM_LinePr::SetObj(cObj& oggetto) {
  oggetto_ = &oggetto;
  TentaPasso([&] {
    if (oggetto.DrawStyle >= 0 && oggetto.DrawStyle < Combo1->count())
      Combo1->setCurrentIndex(oggetto.DrawStyle);
  });
  TentaPasso([&] {
    // An index the list does not hold leaves the selection as it is: Combo2 has two entries, so a
    // LineMode of 2 changes nothing there.
    if (oggetto.LineMode >= 0 && oggetto.LineMode < Combo2->count())
      Combo2->setCurrentIndex(oggetto.LineMode);
  });
  TentaPasso([&] { Text3->setText(QString::number(oggetto.DrawWidth)); });
  TentaPasso([&] { Command3_0->ImpostaValore(oggetto.Color); });
  TentaPasso([&] {
    // assign also drops the entries and modified marks of an object bound earlier; a negative
    // count gives an empty list.
    vertici_.assign(static_cast<std::size_t>(std::max(0, oggetto.vCount())), {});
    for (int32_t i = 1; i <= oggetto.vCount(); ++i) {
      Vertice& v = vertici_[static_cast<std::size_t>(i - 1)];
      oggetto.GetVert(i, v.x, v.y);
    }
  });
  TentaPasso([&] { ArrowStart->setChecked(oggetto.ArrowPos == 1 || oggetto.ArrowPos == 3); });
  TentaPasso([&] { ArrowEnd->setChecked(oggetto.ArrowPos == 2 || oggetto.ArrowPos == 3); });
  TentaPasso([&] { ChkVincoli->setChecked(oggetto.Text == "V"); });
  TentaPasso([&] {
    // Blocked so that changing range and value does not run MostraVertice halfway; the call at the
    // end refreshes the boxes even when the value was already 1 and no signal would have come.
    const QSignalBlocker blocco(hv);
    // Without vertices the bar keeps the range 1 to 1 and is disabled; MostraVertice then finds no
    // entry and clears both boxes.
    hv->setRange(1, std::max(1, static_cast<int>(vertici_.size())));
    hv->setValue(1);
    hv->setEnabled(!vertici_.empty());
    MostraVertice();
  });
}

void FRM_LinePr::MostraVertice() {
  const int i = hv->value();
  Indice->setText(QString::number(i));
  if (i < 1 || i > static_cast<int>(vertici_.size())) {
    Text1->clear();
    Text2->clear();
    return;
  }
  const Vertice& v = vertici_[static_cast<std::size_t>(i - 1)];
  Text1->setText(QString::fromStdString(FormattaDecimali(v.x, 4, true)));
  Text2->setText(QString::fromStdString(FormattaDecimali(v.y, 4, true)));
}

// Runs at each keystroke, so the copy is current when OK is pressed. Only the typed axis changes;
// the other keeps its full precision, although its box shows four decimals.
void FRM_LinePr::Vertice_Change(bool asseX) {
  const int i = hv->value();
  if (i < 1 || i > static_cast<int>(vertici_.size())) return;
  Vertice& v = vertici_[static_cast<std::size_t>(i - 1)];
  const double valore = ValoreNumerico((asseX ? Text1 : Text2)->text().toStdString());
  (asseX ? v.x : v.y) = valore;
  v.modificato = true;
}

void FRM_LinePr::CmdOk_Click() {
  if (oggetto_) {
    cObj& o = *oggetto_;
    // A width that yields no value leaves DrawWidth as it was.
    if (const std::optional<int32_t> w = LarghezzaDaCampo(Text3->text())) o.DrawWidth = *w;
    o.Color = Command3_0->Valore();
    o.DrawStyle = Combo1->currentIndex();
    o.LineMode = Combo2->currentIndex();
    // Text carries the constraint mark; with the box unticked, whatever it held is cleared.
    if (ChkVincoli->isChecked())
      o.Text = std::string(1, 'V');
    else
      o.Text.clear();
    // The inverse of SetObj: start adds 1 and end adds 2, so both ticked give 3.
    o.ArrowPos = (ArrowStart->isChecked() ? 1 : 0) + (ArrowEnd->isChecked() ? 2 : 0);
    for (std::size_t i = 0; i < vertici_.size(); ++i) {
      if (vertici_[i].modificato)
        o.ChangeVert(static_cast<int32_t>(i + 1), vertici_[i].x, vertici_[i].y);
    }
  }
  accept();
}

}  // namespace vardo
