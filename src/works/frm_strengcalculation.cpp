/*
 * Lets the user edit one strength record through a modal dialog whose text boxes are indexed by
 * the Casella enum. Valore ties each index to a field of the record, and MostraDatiCalcolo and
 * LeggiDatiCalcolo walk the same indexes to copy record to boxes and boxes to record. The record
 * belongs to the caller and is held by reference, so every read of the boxes changes it directly.
 * Calculate runs read, CalcolaResistenza and show in that order; OK runs the read and accepts.
 */
#include "works/frm_strengcalculation.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "works/resistenza_tirante.h"

namespace vardo {
namespace {

// Shared by the Help button and F1, so both open the same topic.
constexpr int kArgomentoGuida = 44;

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// One line of a group box: casella is the index of the box in Caselle, id and testo are the
// caption's text id and its fallback, and an empty pedice means the symbol has no subscript.
struct Riga {
  int casella;
  int id;
  const char* testo;
  const char* simbolo;
  const char* pedice;
  const char* unita;
};

}  // namespace

// The table must keep the order of the Casella enum: index 2, DiameterBar, has to pick
// dati_.DiameterBar. A swapped entry would show and store a value under the wrong caption, and a
// missing one would leave a null pointer at the end. The result is a reference, so the same lookup
// serves reading and writing; c is not range-checked.
float& FRM_STRENGCALCULATION::Valore(int c) {
  float* v[kCaselle] = {&dati_.StressReduction,
                        &dati_.YieldStress,
                        &dati_.DiameterBar,
                        &dati_.Ta1,
                        &dati_.DeformedBars,
                        &dati_.CubeStrength,
                        &dati_.FactorSafety,
                        &dati_.GroutLength,
                        &dati_.Ta2,
                        &dati_.DiameterDrill,
                        &dati_.InclinationAngle,
                        &dati_.EffectiveCohesion,
                        &dati_.Coefficientlateralpressure,
                        &dati_.Verticalstress,
                        &dati_.Frictionangle,
                        &dati_.ta4,
                        &dati_.TBQlimite};
  return *v[c];
}

// The dialog keeps a reference to dati, which must therefore outlive it.
FRM_STRENGCALCULATION::FRM_STRENGCALCULATION(RecordDatiCalcoloResistenza& dati, QWidget* parent)
    : QDialog(parent), dati_(dati) {
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setProperty(kProprietaIdTesto, 31082);

  // The boxes are made before the groups because the gruppo lambda places existing boxes by index.
  // That lets the rows on screen follow another order than the enum: Frictionangle is index 14 but
  // sits third in its group.
  for (int c = 0; c < kCaselle; ++c) {
    Caselle[static_cast<std::size_t>(c)] = new QLineEdit(this);
    Caselle[static_cast<std::size_t>(c)]->setObjectName(QStringLiteral("Casella%1").arg(c));
    Caselle[static_cast<std::size_t>(c)]->setFixedWidth(90);
  }
  Caselle[Coefficientlateralpressure]->installEventFilter(this);

  auto gruppo = [this](int id, const char* testo, std::initializer_list<Riga> righe) {
    auto* g = new QGroupBox(T(id, testo), this);
    g->setProperty(kProprietaIdTesto, id);
    auto* l = new QGridLayout(g);
    int r = 0;
    for (const Riga& riga : righe) {
      auto* didascalia = new QLabel(T(riga.id, riga.testo), this);
      didascalia->setProperty(kProprietaIdTesto, riga.id);
      QString simbolo = QString::fromUtf8(riga.simbolo);
      // A subscript needs rich text: "K" with "a" becomes K<sub>a</sub>. Symbols without one stay
      // plain text, so Qt does not read them as markup.
      if (*riga.pedice != '\0')
        simbolo += QStringLiteral("<sub>%1</sub>").arg(QString::fromUtf8(riga.pedice));
      auto* s = new QLabel(simbolo, this);
      s->setTextFormat(*riga.pedice != '\0' ? Qt::RichText : Qt::PlainText);
      l->addWidget(didascalia, r, 0);
      l->addWidget(s, r, 1);
      l->addWidget(Caselle[static_cast<std::size_t>(riga.casella)], r, 2);
      l->addWidget(new QLabel(QString::fromUtf8(riga.unita), this), r, 3);
      ++r;
    }
    l->setColumnStretch(0, 1);
    return g;
  };
  QGroupBox* acciaio =
      gruppo(31083, "Maximum allowable tensile force of steel bar",
             {{StressReduction, 31084, "Stress reduction factor", "F", "", ""},
              {YieldStress, 31085, "Yield stress of steel bar", "fyk", "", "N/mm2"},
              {DiameterBar, 31086, "Diameter of steel bar ", "d", "", "mm"},
              {Ta1, 31087, "Tensile force of steel bar", "Ta", "", ""}});
  acciaio->setToolTip(QStringLiteral("fyd=Fyk*Ø"));
  QGroupBox* malta = gruppo(31088, "Maximum allowable force between steel ",
                            {{DeformedBars, 31089, "Deformed bars ", "ß ", "", ""},
                             {CubeStrength, 31090, "Cube strength", "fcu ", "", "N/mm2"},
                             {FactorSafety, 31091, "Factor of safety", "SF", "", ""},
                             {GroutLength, 31092, "Effective bond length", "Le", "", "m"},
                             {Ta2, 31093, "Force allowable between steel ", "Ta", "", ""}});
  QGroupBox* terreno =
      gruppo(31094, "Maximum allowable force between soil ",
             {{DiameterDrill, 31095, "Diameter of the drill hole", "D", "", "mm"},
              {InclinationAngle, 31096, "Inclination angle", "α", "", "°"},
              {Frictionangle, 31097, "Friction angle", "φ", "", "°"},
              {EffectiveCohesion, 31098, "Effective cohesion", "c'", "", "kPa"},
              {Coefficientlateralpressure, 31099, "Coefficient of lateral pressure", "K", "a", ""},
              {Verticalstress, 31100, "Theoritical vertical stress", "σ", "v", "kPa"},
              {ta4, 31101, "Force allowable between soil ", "Ta", "", ""}});
  terreno->setObjectName(QStringLiteral("Ta3"));

  // TBQlimite is the one box outside the three groups, so it is placed by hand here.
  auto* ammissibile = new QHBoxLayout;
  auto* l = new QLabel(T(31102, "Force allowable "), this);
  l->setProperty(kProprietaIdTesto, 31102);
  ammissibile->addWidget(l, 1);
  ammissibile->addWidget(new QLabel(QStringLiteral("Ta"), this));
  ammissibile->addWidget(Caselle[TBQlimite]);
  ammissibile->addWidget(new QLabel(QStringLiteral("KN"), this));

  Command1 = new QPushButton(T(30845, "Calculate..."), this);
  Command1->setProperty(kProprietaIdTesto, 30845);
  Command2 = new QPushButton(QStringLiteral("Ok"), this);
  Command3 = new QPushButton(QStringLiteral("&Help"), this);
  Command3->setIcon(QIcon::fromTheme(QStringLiteral("help-contents")));
  // Qt makes buttons in a dialog auto-default; left so, Enter in a box would press one of them.
  for (QPushButton* b : {Command1, Command2, Command3}) b->setAutoDefault(false);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(Command1);
  pulsanti->addStretch(1);
  pulsanti->addWidget(Command2);
  pulsanti->addWidget(Command3);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(acciaio);
  layout->addWidget(malta);
  layout->addWidget(terreno);
  layout->addLayout(ammissibile);
  layout->addLayout(pulsanti);
  // Holds the dialog at its size hint: it grows with longer translated captions and the user
  // cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Command1, &QPushButton::clicked, this, &FRM_STRENGCALCULATION::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FRM_STRENGCALCULATION::Command2_Click);
  connect(Command3, &QPushButton::clicked, this,
          [this] { MostraGuida(this, kArgomentoGuida, {}); });
  ImpostaGuidaF1(this, kArgomentoGuida);

  // The title and the Calculate caption are set after TraduciForm, so these two end with the texts
  // looked up here.
  TraduciForm(this, true);
  setWindowTitle(T(31082, "Strength calculation"));
  Command1->setText(T(30845, "Calculate..."));
  // Must come before the boxes are filled. It writes to the caller's record, so the starting
  // values stay there even when the dialog is closed without OK.
  ImpostaValoriIniziali(dati_);
  MostraDatiCalcolo();
}

void FRM_STRENGCALCULATION::MostraDatiCalcolo() {
  const char separatore = SeparatoreDecimaleUtente();
  for (int c = 0; c < kCaselle; ++c) {
    // Results go through TestoValore and inputs through TestoSingoloRegionale, so a box added to
    // the enum as a result must be named here too.
    const bool risultato = c == Ta1 || c == Ta2 || c == ta4 || c == TBQlimite;
    const float v = Valore(c);
    Caselle[static_cast<std::size_t>(c)]->setText(QString::fromStdString(
        risultato ? TestoValore(v, separatore) : TestoSingoloRegionale(v, separatore)));
  }
}

// The result boxes are read as well, so their fields take the displayed text back, not the
// computed float.
void FRM_STRENGCALCULATION::LeggiDatiCalcolo() {
  for (int c = 0; c < kCaselle; ++c)
    Valore(c) = static_cast<float>(
        ValoreNumerico(Caselle[static_cast<std::size_t>(c)]->text().toStdString()));
}

void FRM_STRENGCALCULATION::Command1_Click() {
  LeggiDatiCalcolo();
  // 0 means success; any other value is both the reason of the refusal and the id of its message.
  const int32_t rifiuto = CalcolaResistenza(dati_);
  MostraDatiCalcolo();
  if (rifiuto == 0) return;
  // The inputs stay for correction while the four results are emptied, so no force is left on view
  // beside refused data. This has to follow MostraDatiCalcolo, which would write them again.
  for (int c : {Ta1, Ta2, ta4, TBQlimite}) Caselle[static_cast<std::size_t>(c)]->clear();
  const char* predefinito =
      rifiuto == kTestoDiametroBarraPiccolo ? "Il diametro della barra deve superare 4 mm."
      : rifiuto == kTestoResistenzaCubicaNulla
          ? "La resistenza cubica della malta deve essere maggiore di 0."
          : "Il calcolo non dà una forza ammissibile valida: controllare i valori.";
  MostraMessaggio(TestoLingua(rifiuto, predefinito), TitoloProgramma(), TipoMessaggio::Avviso);
}

// Nothing is worked out here: the forces stored are those on view, even if an input was changed
// since the last Calculate.
void FRM_STRENGCALCULATION::Command2_Click() {
  LeggiDatiCalcolo();
  accept();
}

bool FRM_STRENGCALCULATION::eventFilter(QObject* o, QEvent* e) {
  if (o == Caselle[Coefficientlateralpressure] && e->type() == QEvent::FocusIn) {
    // K from the inclination in its box and the friction angle the block holds.
    dati_.InclinationAngle =
        static_cast<float>(ValoreNumerico(Caselle[InclinationAngle]->text().toStdString()));
    // Changes the text alone; the record's K follows at the next LeggiDatiCalcolo. Each time the
    // box gains focus, a K typed earlier is replaced.
    Caselle[Coefficientlateralpressure]->setText(QString::fromStdString(TestoSingoloRegionale(
        static_cast<float>(CoefficienteSpintaLaterale(dati_)), SeparatoreDecimaleUtente())));
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace vardo
