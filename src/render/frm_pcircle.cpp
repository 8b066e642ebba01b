/*
 * Edits one circle object through a modal window. SetObj must bind the object before the window is
 * shown; it fills the boxes with the radius, the centre, the line width and the colour.
 * CmdOk_Click checks the radius first, and only a valid one lets it write the values into the
 * object and accept. A refused radius keeps the window open with the object unchanged, and
 * cancelling closes it without writing.
 */
#include "render/frm_pcircle.h"

#include <cmath>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "render/proprieta_oggetti.h"

namespace vardo {
namespace {

QString Decimali(double v) { return QString::fromStdString(FormattaDecimali(v, 4, true)); }

}  // namespace

FRM_PCircle::FRM_PCircle(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowTitle(QString::fromUtf8("Proprietà Cerchio"));
  Etichetta(this, 1001);

  // The index gives the role: 0 radius, 1 and 2 the centre's x and y, 3 the line width. SetObj and
  // CmdOk_Click rely on this order.
  for (std::size_t i = 0; i < Text1.size(); ++i) {
    Text1[i] = new QLineEdit(this);
    Text1[i]->setObjectName(QString("Text1_%1").arg(i));
  }
  Command3_0 = new PulsanteColore("Colore", this);
  Command3_0->setObjectName("Command3_0");
  Etichetta(Command3_0, 907);
  CmdOk = new QPushButton("&Ok", this);
  CmdOk->setObjectName("CmdOk");
  CmdOk->setDefault(true);
  Etichetta(CmdOk, 534);
  CmdAnnulla = new QPushButton("&Annulla", this);
  CmdAnnulla->setObjectName("CmdAnnulla");
  Etichetta(CmdAnnulla, 429);

  auto* g = new QGridLayout;
  g->addWidget(Didascalia("Raggio", 31027, this), 0, 0);
  g->addWidget(Text1[0], 0, 1);
  g->addWidget(Didascalia("Centro X,Y", 1002, this), 1, 0);
  g->addWidget(Text1[1], 1, 1);
  g->addWidget(Text1[2], 1, 2);
  g->addWidget(Didascalia("Spessore", 1003, this), 2, 0);
  g->addWidget(Text1[3], 2, 1);
  g->addWidget(Command3_0, 3, 1);
  auto* bottoni = new QHBoxLayout;
  bottoni->addStretch();
  bottoni->addWidget(CmdOk);
  bottoni->addWidget(CmdAnnulla);
  auto* principale = new QVBoxLayout(this);
  principale->addLayout(g);
  principale->addLayout(bottoni);
  principale->setSizeConstraint(QLayout::SetFixedSize);

  connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
  connect(CmdAnnulla, &QPushButton::clicked, this, [this] { reject(); });

  TraduciForm(this, false);
  adjustSize();
  // Centred on its owner.
  if (QWidget* w = parentWidget()) move(w->window()->geometry().center() - rect().center());
}

void FRM_PCircle::SetObj(cObj& oggetto) {
  oggetto_ = &oggetto;
  Text1[0]->setText(Decimali(oggetto.Width));
  // The radius sits in Width and the centre is vertex 1; an object without vertices leaves the
  // centre boxes as they are.
  if (oggetto.vCount() >= 1) {
    double x = 0.0;
    double y = 0.0;
    oggetto.GetVert(1, x, y);
    Text1[1]->setText(Decimali(x));
    Text1[2]->setText(Decimali(y));
  }
  Text1[3]->setText(QString::number(oggetto.DrawWidth));
  Command3_0->ImpostaValore(oggetto.Color);
}

void FRM_PCircle::CmdOk_Click() {
  // The test below is written as a negation so that NaN fails it too; infinity is caught by
  // isfinite. It precedes the writes, so a refusal changes nothing.
  const double raggio = ValoreNumerico(Text1[0]->text().toStdString());
  // A radius of 0 or less could never be picked again on the canvas.
  if (!(raggio > 0) || !std::isfinite(raggio)) {
    MostraMessaggio(TestoLingua(kTestoRaggioNonValido, "Il raggio deve essere un numero positivo."),
                    {}, TipoMessaggio::Avviso);
    Text1[0]->setFocus();
    Text1[0]->selectAll();
    return;
  }
  if (oggetto_) {
    cObj& o = *oggetto_;
    o.Width = raggio;
    o.ChangeVert(1, ValoreNumerico(Text1[1]->text().toStdString()),
                 ValoreNumerico(Text1[2]->text().toStdString()));
    // No value counts as 0, and a result below 1 is stored as 1, so DrawWidth ends up at least 1.
    const int32_t w = LarghezzaDaCampo(Text1[3]->text()).value_or(0);
    o.DrawWidth = w > 0 ? w : 1;
    o.Color = Command3_0->Valore();
  }
  accept();
}

}  // namespace vardo
