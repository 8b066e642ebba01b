/*
 * Shows nine dimension boxes, filled from a template file, and generates a section from them. The
 * constructor builds the boxes, enables those the kind uses and loads the values; the confirm
 * button reads the boxes back into DatiTemplate, writes the file and hands the values to the
 * generator. Boxes and fields are paired by position alone, so the enable table and both lists
 * must keep one order. The callback runs only when the generator reports success, and the confirm
 * handler leaves the dialog open.
 */
#include "editor/frm_template.h"

#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

constexpr int kTestoFileNonLetto = 94300;
constexpr int kTestoFileNonScritto = 94301;

QString Testo(int id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// The boxes each kind fills, in the order H, alpha, alpha1, S, B1, B2, H1, x1, x2.
std::array<bool, 9> CaselleDelTipo(int16_t tipo) {
  // Kind 3, for example, has positions 0, 3, 4 and 5 true, which enables H, S, B1 and B2.
  switch (tipo) {
    case 1:
      return {true, true, false, false, false, false, false, false, false};
    case 2:
      return {true, true, false, true, false, false, false, false, false};
    case 3:
      return {true, false, false, true, true, true, false, false, false};
    case 4:
      return {true, false, false, true, false, false, true, false, false};
    case 5:
      return {true, true, true, true, false, false, false, false, false};
    case 6:
      return {true, true, false, false, false, false, true, false, false};
    // A kind outside 1 to 6 gets a zeroed array, so all nine boxes stay disabled.
    default:
      return {};
  }
}

}  // namespace

FRM_TEMPLATE::FRM_TEMPLATE(Progetto& p, int16_t tipo, std::string percorso,
                           std::function<void()> dopoGenerazione, QWidget* parent)
    : QDialog(parent),
      Template(tipo),
      p_(p),
      percorso_(std::move(percorso)),
      dopoGenerazione_(std::move(dopoGenerazione)) {
  setObjectName("FRM_TEMPLATE");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Template"));

  auto* strato = new QVBoxLayout(this);
  auto* griglia = new QGridLayout;
  const char* nomi[] = {"TBH", "TBAlfa", "TBAlfa1", "TBS", "TBB1", "TBB2", "TBH1", "TBx1", "TBx2"};
  const QString etichette[] = {
      "H", QString::fromUtf8("\u03b1"), QString::fromUtf8("\u03b11"), "S", "B1", "B2", "H1", "X1",
      "X2"};
  // Addresses of the members, so the loop can create a box and store it in one step; names, labels
  // and addresses must run in the same order.
  QLineEdit** caselle[] = {&TBH, &TBAlfa, &TBAlfa1, &TBS, &TBB1, &TBB2, &TBH1, &TBx1, &TBx2};
  for (int i = 0; i < 9; ++i) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nomi[i]);
    e->setMinimumWidth(90);
    *caselle[i] = e;
    auto* l = new QLabel(etichette[i], this);
    l->setBuddy(e);
    griglia->addWidget(l, i, 0);
    griglia->addWidget(e, i, 1);
  }
  griglia->setColumnStretch(1, 1);
  strato->addLayout(griglia);

  auto* pulsanti = new QHBoxLayout;
  PushButtonoK = new QPushButton(Testo(1043, ""), this);
  PushButtonoK->setObjectName("PushButtonoK");
  PushButtonoK->setProperty(kProprietaIdTesto, 1043);
  // An auto-default button would be pressed by Enter in a line edit, starting a generation while
  // the user is still typing.
  PushButtonoK->setAutoDefault(false);
  CommandClose = new QPushButton(Testo(536, ""), this);
  CommandClose->setObjectName("CommandClose");
  CommandClose->setProperty(kProprietaIdTesto, 536);
  CommandClose->setAutoDefault(false);
  pulsanti->addStretch(1);
  pulsanti->addWidget(PushButtonoK);
  pulsanti->addWidget(CommandClose);
  strato->addLayout(pulsanti);

  // Has to follow the loop above: Caselle copies the member pointers, which are null until the
  // boxes exist.
  const std::array<bool, 9> attive = CaselleDelTipo(Template);
  const std::array<QLineEdit*, 9> tutte = Caselle();
  for (int i = 0; i < 9; ++i)
    tutte[static_cast<std::size_t>(i)]->setEnabled(attive[static_cast<std::size_t>(i)]);
  CaricaDati();

  connect(PushButtonoK, &QPushButton::clicked, this, [this] { PushButtonoK_Click(); });
  connect(CommandClose, &QPushButton::clicked, this, [this] { CommandClose_Click(); });
  ImpostaGuidaF1(this, kGuidaEditor);
}

std::array<QLineEdit*, 9> FRM_TEMPLATE::Caselle() const {
  return {TBH, TBAlfa, TBAlfa1, TBS, TBB1, TBB2, TBH1, TBx1, TBx2};
}

std::array<float*, 9> FRM_TEMPLATE::Valori() {
  // The member hides the type of the same name, hence the qualified name. The pointers returned
  // lead into the member itself, so writing through them changes it.
  vardo::DatiTemplate& d = DatiTemplate;
  return {&d.H, &d.Alfa, &d.Alfa1, &d.S, &d.B1, &d.B2, &d.H1, &d.X1, &d.X2};
}

void FRM_TEMPLATE::CaricaDati() {
  // An unreadable file only causes a message; the boxes are then filled from what DatiTemplate
  // holds after the call.
  if (LeggiFileTemplate(percorso_, DatiTemplate) == LetturaTemplate::Illeggibile)
    MostraMessaggio(
        TestoLingua(kTestoFileNonLetto, "Il file dei template non si legge e non è usato:") + "\n" +
        percorso_);
  const char separatore = SeparatoreDecimaleUtente();
  const std::array<QLineEdit*, 9> caselle = Caselle();
  const std::array<float*, 9> valori = Valori();
  for (std::size_t i = 0; i < 9; ++i)
    caselle[i]->setText(QString::fromStdString(TestoSingoloRegionale(*valori[i], separatore)));
}

void FRM_TEMPLATE::SalvaDati() {
  const std::array<QLineEdit*, 9> caselle = Caselle();
  const std::array<float*, 9> valori = Valori();
  // Disabled boxes are read as well, so the values they were loaded with go back to the file.
  for (std::size_t i = 0; i < 9; ++i)
    *valori[i] = static_cast<float>(ValoreNumerico(caselle[i]->text().toStdString()));
  std::string errore;
  // A failed write only warns: DatiTemplate already has the box values, so a generation that
  // follows still uses them.
  if (!ScriviFileTemplate(percorso_, DatiTemplate, errore))
    MostraMessaggio(TestoLingua(kTestoFileNonScritto, "Il file dei template non è stato scritto:") +
                        "\n" + percorso_ + "\n" + errore,
                    {}, TipoMessaggio::Avviso);
}

void FRM_TEMPLATE::PushButtonoK_Click() {
  p_.ProgettoModificato = kVero;
  // Comes before the generation, which takes its sizes from DatiTemplate and not from the boxes.
  SalvaDati();
  if (!GeneraTemplate(p_, Template, DatiTemplate, FattorePesi(), FattorePressioni())) return;
  if (dopoGenerazione_) dopoGenerazione_();
}

void FRM_TEMPLATE::CommandClose_Click() { reject(); }

}  // namespace vardo
