/*
 * Asks for the six numbers that describe an excavation and builds it in the project. The dialog
 * opens with the values stored in DatiScavo, and both buttons write the fields back there through
 * SalvaDati. One then generates the excavation, asks the caller to redraw and leaves the dialog
 * open for another try; the other only closes it. Closing the window by its frame stores nothing
 * from the fields. Valori and Caselle pair numbers with fields by position, so their orders must
 * change together.
 */
#include "editor/frm_excavation.h"

#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/generatori.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

QString Testo(int id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// Pointers into the record itself, so one loop can show the values and another store them. Index
// 3, for instance, is Alfa1 here and FlatEditAlfa1 in Caselle.
std::array<float*, 6> Valori(RecordDatiScavo& d) {
  return {&d.X, &d.Y, &d.Lunghezza, &d.Alfa1, &d.H1, &d.Alfa2};
}

// The scheme: ground, base, the two faces and where each dimension is measured.
QPixmap Schema() {
  const qreal w = 300, h = 170;
  QPixmap immagine(static_cast<int>(w), static_cast<int>(h));
  immagine.fill(Qt::white);
  QPainter pt(&immagine);
  pt.setRenderHint(QPainter::Antialiasing);
  // Fixed pixel positions with y growing downwards: the base lies at 140 and the ground at 35. The
  // drawing is only a legend and does not follow the values typed.
  const QPointF p1(30, 140), p2(120, 140), p3(150, 95), p4(215, 35);
  pt.setPen(QPen(QColor(120, 90, 40), 2));
  pt.drawLine(QPointF(10, 35), QPointF(290, 35));
  pt.setPen(QPen(Qt::red, 2.5));
  QPainterPath scavo(p1);
  scavo.lineTo(p2);
  scavo.lineTo(p3);
  scavo.lineTo(p4);
  // Drawn before the black brush is set further down; with a brush the path would be filled as a
  // closed shape.
  pt.drawPath(scavo);
  pt.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  // The dashed lines mark the references: the two horizontals from which the angles open, and the
  // vertical for H1, from the base at 140 up to the change of slope at 95.
  pt.drawLine(p2, QPointF(185, 140));
  pt.drawLine(p3, QPointF(240, 95));
  pt.drawLine(p2, QPointF(p2.x(), 95));
  pt.setPen(Qt::black);
  pt.setBrush(Qt::black);
  pt.drawEllipse(p1, 3, 3);
  QFont f = pt.font();
  f.setPointSizeF(9);
  pt.setFont(f);
  pt.drawText(QPointF(p1.x() - 8, p1.y() + 18), QStringLiteral("X,Y"));
  pt.drawText(QPointF((p1.x() + p2.x()) / 2 - 4, p1.y() - 6), QStringLiteral("L"));
  pt.drawText(QPointF(p2.x() - 24, 122), QStringLiteral("H1"));
  pt.drawText(QPointF(160, 136), QString::fromUtf8("\u03b11"));
  pt.drawText(QPointF(212, 90), QString::fromUtf8("\u03b12"));
  return immagine;
}

}  // namespace

FRM_EXCAVATION::FRM_EXCAVATION(Progetto& p, std::function<void()> ridisegna, QWidget* parent)
    : QDialog(parent), p_(p), ridisegna_(std::move(ridisegna)) {
  setObjectName("FRM_EXCAVATION");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // The caption may carry the ampersand that marks a menu shortcut, which a window title would
  // show as it is.
  setWindowTitle(Testo(31042, "Scavo").remove('&'));
  setProperty(kProprietaIdTesto, 31042);

  auto* strato = new QHBoxLayout(this);
  auto* sinistra = new QVBoxLayout;
  auto* griglia = new QGridLayout;
  auto casella = [this](const char* nome) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setMinimumWidth(80);
    return e;
  };
  FlatEditPosX = casella("FlatEditPosX");
  FlatEditPosY = casella("FlatEditPosY");
  FlatEditLunghezza = casella("FlatEditLunghezza");
  FlatEditAlfa1 = casella("FlatEditAlfa1");
  FlatEditH1 = casella("FlatEditH1");
  FlatEditAlfa2 = casella("FlatEditAlfa2");
  griglia->addWidget(new QLabel(QStringLiteral("X,Y"), this), 0, 0);
  griglia->addWidget(FlatEditPosX, 0, 1);
  griglia->addWidget(FlatEditPosY, 0, 2);
  const std::pair<QString, QLineEdit*> righe[] = {{QStringLiteral("L"), FlatEditLunghezza},
                                                  {QString::fromUtf8("\u03b11"), FlatEditAlfa1},
                                                  {QStringLiteral("H1"), FlatEditH1},
                                                  {QString::fromUtf8("\u03b12"), FlatEditAlfa2}};
  int riga = 1;
  for (const auto& [etichetta, e] : righe) {
    auto* l = new QLabel(etichetta, this);
    l->setBuddy(e);
    griglia->addWidget(l, riga, 0);
    griglia->addWidget(e, riga, 1);
    ++riga;
  }
  sinistra->addLayout(griglia);
  sinistra->addStretch(1);
  auto* pulsanti = new QHBoxLayout;
  PushButton1 = new QPushButton(Testo(1043, "Genera"), this);
  PushButton1->setObjectName("PushButton1");
  PushButton1->setProperty(kProprietaIdTesto, 1043);
  // With autoDefault off on both buttons, Enter in a field neither generates nor closes the
  // dialog.
  PushButton1->setAutoDefault(false);
  PushButton2 = new QPushButton(QStringLiteral("Ok"), this);
  PushButton2->setObjectName("PushButton2");
  PushButton2->setAutoDefault(false);
  pulsanti->addWidget(PushButton1);
  pulsanti->addWidget(PushButton2);
  sinistra->addLayout(pulsanti);
  strato->addLayout(sinistra);
  Schema = new QLabel(this);
  Schema->setObjectName("Schema");
  // The qualifier picks the drawing function, since the label member of the same name hides it
  // here.
  Schema->setPixmap(vardo::Schema());
  Schema->setFrameShape(QFrame::StyledPanel);
  strato->addWidget(Schema, 0, Qt::AlignTop);

  // The values are written with the user's decimal separator.
  const char separatore = SeparatoreDecimaleUtente();
  const std::array<QLineEdit*, 6> caselle = Caselle();
  const std::array<float*, 6> valori = Valori(p_.DatiScavo);
  for (std::size_t i = 0; i < 6; ++i)
    caselle[i]->setText(QString::fromStdString(TestoSingoloRegionale(*valori[i], separatore)));

  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(); });
  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Click(); });
  ImpostaGuidaF1(this, kGuidaEditor);
}

std::array<QLineEdit*, 6> FRM_EXCAVATION::Caselle() const {
  return {FlatEditPosX, FlatEditPosY, FlatEditLunghezza, FlatEditAlfa1, FlatEditH1, FlatEditAlfa2};
}

// Stores all six fields with no range check of its own, and marks the project as modified even
// when no value has changed.
void FRM_EXCAVATION::SalvaDati() {
  const std::array<QLineEdit*, 6> caselle = Caselle();
  const std::array<float*, 6> valori = Valori(p_.DatiScavo);
  for (std::size_t i = 0; i < 6; ++i)
    *valori[i] = static_cast<float>(ValoreNumerico(caselle[i]->text().toStdString()));
  p_.ProgettoModificato = kVero;
}

void FRM_EXCAVATION::PushButton1_Click() {
  // Must come first: GeneraScavo receives only the project, so numbers still in the fields would
  // not reach it.
  SalvaDati();
  GeneraScavo(p_);
  // The caller may pass no redraw function, and calling an empty one would throw.
  if (ridisegna_) ridisegna_();
}

// Keeps the numbers for the next opening but generates nothing, so values changed since the last
// generation are stored without being applied to the section.
void FRM_EXCAVATION::PushButton2_Click() {
  SalvaDati();
  accept();
}

}  // namespace vardo
