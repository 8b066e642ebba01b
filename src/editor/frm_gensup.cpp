/*
 * Collects four numbers and turns them into rotated copies of a surface. The constructor fills the
 * lists from the project, and cmbo_Click refills the vertex list whenever the origin changes.
 * cmdOK_Click reads the chosen texts back as numbers, checks the total and passes them to
 * CopieRuotateSuperficie. The project is not written to before that point, so cancelling leaves it
 * as it was.
 */
#include "editor/frm_gensup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/comandi_linee.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "platform/guida.h"
#include "platform/traduzione.h"

namespace vardo {
namespace {

constexpr int kMassimoCopie = 20;
constexpr int kPassi[] = {5, 10, 15, 20, 25, 30};

// One runner shared by all windows of this class; it is created on first use and stays empty until
// ImpostaEsecuzione sets it.
std::function<void(FRM_GenSup&)>& Esecuzione() {
  static std::function<void(FRM_GenSup&)> f;
  return f;
}

QString Testo(int id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

QLabel* Etichetta(int id, QWidget* genitore) {
  auto* l = new QLabel(Testo(id, ""), genitore);
  l->setProperty(kProprietaIdTesto, id);
  return l;
}

// Both ends are included. When a is below da the list stays empty, which is why readers of cmbo
// and Cmbra test count() first.
void Numeri(QComboBox* c, long da, long a) {
  c->clear();
  for (long k = da; k <= a; ++k) c->addItem(QString::number(k));
  if (c->count() > 0) c->setCurrentIndex(0);
}

long Scelto(const QComboBox* c) {
  return static_cast<long>(std::nearbyint(ValoreNumerico(c->currentText().toStdString())));
}

}  // namespace

void FRM_GenSup::ImpostaEsecuzione(std::function<void(FRM_GenSup&)> esegui) {
  Esecuzione() = std::move(esegui);
}

FRM_GenSup::FRM_GenSup(Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setObjectName("FRM_GenSup");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(Testo(1019, "Generazione superfici di forma qualsiasi"));
  setProperty(kProprietaIdTesto, 1019);

  auto* strato = new QVBoxLayout(this);
  auto* griglia = new QGridLayout;
  cmbo = new QComboBox(this);
  cmbo->setObjectName("cmbo");
  Cmbnr = new QComboBox(this);
  Cmbnr->setObjectName("Cmbnr");
  Cmbr = new QComboBox(this);
  Cmbr->setObjectName("Cmbr");
  Cmbra = new QComboBox(this);
  Cmbra->setObjectName("Cmbra");
  QComboBox* liste[] = {cmbo, Cmbnr, Cmbr, Cmbra};
  // Texts 1020 to 1023 pair with the lists by position, so the order of liste decides which
  // caption each one gets.
  for (int i = 0; i < 4; ++i) {
    griglia->addWidget(Etichetta(1020 + i, this), i, 0);
    griglia->addWidget(liste[i], i, 1);
    liste[i]->setMinimumWidth(80);
  }
  griglia->setColumnStretch(0, 1);
  strato->addLayout(griglia);

  auto* pulsanti = new QHBoxLayout;
  cmdOK = new QPushButton(Testo(534, "&OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setProperty(kProprietaIdTesto, 534);
  cmdAnnulla = new QPushButton(Testo(533, "&Annulla"), this);
  cmdAnnulla->setObjectName("cmdAnnulla");
  cmdAnnulla->setProperty(kProprietaIdTesto, 533);
  pulsanti->addStretch(1);
  pulsanti->addWidget(cmdOK);
  pulsanti->addWidget(cmdAnnulla);
  strato->addLayout(pulsanti);

  // Surfaces are numbered from 1, so the upper bound is also their count: with 3 surfaces the list
  // offers 1, 2, 3. A negative bound counts as none.
  Numeri(cmbo, 1, std::max(0L, UBound(p_.ModelloSezione.SuperficiQualsiasi)));
  Numeri(Cmbnr, 1, kMassimoCopie);
  for (int s : kPassi) Cmbr->addItem(QString::number(s));
  Cmbr->setCurrentIndex(0);
  // The signal is connected only below, so the vertex list for the first origin has to be filled
  // by hand.
  cmbo_Click();

  connect(cmbo, &QComboBox::currentIndexChanged, this, [this] { cmbo_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
  ImpostaGuidaF1(this, kGuidaRicerca);
}

void FRM_GenSup::cmbo_Click() {
  const auto& superfici = p_.ModelloSezione.SuperficiQualsiasi;
  const long o = cmbo->count() > 0 ? Scelto(cmbo) : 0;
  // No selection or an index out of range gives 0 vertices, and so an empty vertex list.
  const long vertici = o >= 1 && o <= UBound(superfici)
                           ? std::max(0L, UBound(superfici[static_cast<std::size_t>(o)].Vertici))
                           : 0;
  Numeri(Cmbra, 1, vertici);
}

void FRM_GenSup::Mostra() {
  if (Esecuzione())
    Esecuzione()(*this);
  else
    exec();
}

void FRM_GenSup::cmdOK_Click() {
  const long o = cmbo->count() > 0 ? Scelto(cmbo) : 0;
  const long m = Scelto(Cmbnr);
  const long s = Scelto(Cmbr);
  const long v = Cmbra->count() > 0 ? Scelto(Cmbra) : 0;
  const long n = std::max(0L, UBound(p_.ModelloSezione.SuperficiQualsiasi));
  // Existing and new surfaces count together, and a total equal to the limit still passes. A
  // refusal returns before accept(), so the window stays open with its choices.
  if (n + m > kMassimoLinee) {
    RifiutaConteggio(kMassimoLinee);
    return;
  }
  // The project is marked as modified only if a copy was really made; the window closes in either
  // case.
  if (CopieRuotateSuperficie(p_, o, m, static_cast<int16_t>(s), v) > 0)
    p_.ProgettoModificato = kVero;
  accept();
}

void FRM_GenSup::cmdAnnulla_Click() { reject(); }

}  // namespace vardo
