/*
 * Lets the user place a raster image by its lower-left corner and scale it from one measured
 * distance. The constructor builds the fields, translates them and adds the units; the show event
 * then fills the corner from Xro and Yro, so the caller sets those, Imagex and Percorso before
 * showing the window. OK passes the typed texts unparsed to CalibraImmagine with the picture's
 * pixel size, runs Ridisegna and closes. Cancel closes without touching the project.
 */
#include "editor/frm_calibrazione_raster.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/comandi_opere.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/guida.h"
#include "platform/traduzione.h"

namespace vardo {
namespace {

constexpr int kLarghezza = 369;
constexpr int kAltezza = 229;

// An id of 0 sets no text-id property: Xi and Yi carry their literal text, and Txtinfo is filled
// later by the constructor.
QLabel* Etichetta(QWidget* genitore, const char* nome, int id, const char* testo = "") {
  auto* l = new QLabel(QString::fromUtf8(testo), genitore);
  l->setObjectName(nome);
  if (id) l->setProperty(kProprietaIdTesto, id);
  return l;
}

QLineEdit* Campo(QWidget* genitore, const char* nome) {
  auto* t = new QLineEdit(genitore);
  t->setObjectName(nome);
  return t;
}

}  // namespace

FRM_Calibrazione_Raster::FRM_Calibrazione_Raster(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint) {
  setObjectName("FRM_Calibrazione_Raster");
  setProperty(kProprietaIdTesto, 935);
  // Closing only hides the window, so its fields stay readable and it can be shown again; the
  // owner deletes it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFixedSize(kLarghezza, kAltezza);

  auto* strato = new QVBoxLayout(this);
  strato->setContentsMargins(0, 0, 0, 8);
  auto* banda = new QWidget(this);
  banda->setObjectName("Banda");
  // A plain child widget does not paint its palette's background by itself; without this the white
  // band would not appear.
  banda->setAutoFillBackground(true);
  QPalette pal = banda->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  banda->setPalette(pal);
  auto* rigaBanda = new QHBoxLayout(banda);
  auto* icona = new QLabel(banda);
  icona->setObjectName("Icona");
  icona->setPixmap(QIcon(":/icone/calibrazione-raster.svg").pixmap(32, 32));
  rigaBanda->addWidget(icona);
  Txtinfo = Etichetta(banda, "Txtinfo", 0);
  rigaBanda->addWidget(Txtinfo, 1);
  strato->addWidget(banda);

  auto* corpo = new QGridLayout;
  corpo->setContentsMargins(10, 4, 10, 4);
  Label_panel = Etichetta(this, "Label_panel", 746);
  corpo->addWidget(Label_panel, 0, 0, 1, 4);
  corpo->addWidget(Etichetta(this, "Label1_5", 0, "Xi"), 1, 0);
  Textx = Campo(this, "Textx");
  corpo->addWidget(Textx, 1, 1);
  corpo->addWidget(Etichetta(this, "Label1_7", 0, "Yi"), 1, 2);
  Texty = Campo(this, "Texty");
  corpo->addWidget(Texty, 1, 3);
  LabelPanel_panel = Etichetta(this, "LabelPanel_panel", 616);
  corpo->addWidget(LabelPanel_panel, 2, 0, 1, 4);
  corpo->addWidget(Etichetta(this, "Label1_2", 617), 3, 0, 1, 2);
  Text1_1 = Campo(this, "Text1_1");
  corpo->addWidget(Text1_1, 3, 2, 1, 2);
  corpo->addWidget(Etichetta(this, "Label1_1", 618), 4, 0, 1, 2);
  Text1_2 = Campo(this, "Text1_2");
  corpo->addWidget(Text1_2, 4, 2, 1, 2);
  strato->addLayout(corpo);

  auto* pulsanti = new QHBoxLayout;
  pulsanti->setContentsMargins(10, 0, 10, 0);
  pulsanti->addStretch(1);
  Cmdok = new QPushButton(this);
  Cmdok->setObjectName("Cmdok");
  Cmdok->setProperty(kProprietaIdTesto, 534);
  // Enter in one of the fields presses OK.
  Cmdok->setDefault(true);
  cmdcancel = new QPushButton(this);
  cmdcancel->setObjectName("cmdcancel");
  cmdcancel->setProperty(kProprietaIdTesto, 533);
  pulsanti->addWidget(Cmdok);
  pulsanti->addWidget(cmdcancel);
  strato->addLayout(pulsanti);

  // The translation comes before the units because the lambda below appends to the label's current
  // text: a label reading "Distance" becomes "Distance (px)".
  TraduciForm(this, true);
  // The measured distance is counted in the picture's pixels, the real one in the section's unit.
  auto unita = [this](const char* nome, const QString& u) {
    if (auto* l = findChild<QLabel*>(nome))
      l->setText(l->text().trimmed() + QStringLiteral(" (%1)").arg(u));
  };
  unita("Label1_2", QStringLiteral("px"));
  unita("Label1_1", QString::fromStdString(EtichettaLunghezze()).trimmed());
  Txtinfo->setText(QString::fromStdString(TestoLingua(1072, "Calibrazione raster...")));
  Textx->installEventFilter(this);
  Texty->installEventFilter(this);
  connect(Cmdok, &QPushButton::clicked, this, [this] { Cmdok_Click(); });
  connect(cmdcancel, &QPushButton::clicked, this, [this] { cmdcancel_Click(); });
  ImpostaGuidaF1(this, kGuidaEditor);
}

// The corner is written at show time, since the caller sets Xro and Yro after construction. A
// repeated show replaces what was typed in these two fields but leaves the two distances as they
// were.
void FRM_Calibrazione_Raster::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Textx->setText(QString::fromStdString(TestoValore(Xro, '.')));
  Texty->setText(QString::fromStdString(TestoValore(Yro, '.')));
}

bool FRM_Calibrazione_Raster::eventFilter(QObject* o, QEvent* e) {
  // The whole value selected on entry, so that typing replaces it.
  if (e->type() == QEvent::FocusIn && (o == Textx || o == Texty)) {
    auto* campo = static_cast<QLineEdit*>(o);
    // The filter runs before the field handles its focus event, and a mouse click places the
    // cursor after that, which would undo a selection made here. The zero timer selects once those
    // events are done; with the field as context it does not fire if the field is gone.
    QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
  }
  return QDialog::eventFilter(o, e);
}

void FRM_Calibrazione_Raster::Cmdok_Click() {
  // With Imagex at 0, its initial value, nothing is calibrated, yet the redraw still runs and the
  // window still closes as accepted.
  if (Imagex > 0) {
    // The reader takes the size without decoding the whole picture. If the file cannot be read the
    // size is invalid, and CalibraImmagine receives nullopt instead of a width and height.
    const QSize pixel = QImageReader(QString::fromStdString(Percorso)).size();
    CalibraImmagine(
        progetto(), Imagex, Percorso, Textx->text().toStdString(), Texty->text().toStdString(),
        Text1_1->text().toStdString(), Text1_2->text().toStdString(),
        pixel.isValid() ? std::optional(std::pair(pixel.width(), pixel.height())) : std::nullopt);
  }
  if (Ridisegna) Ridisegna();
  accept();
}

void FRM_Calibrazione_Raster::cmdcancel_Click() { reject(); }

}  // namespace vardo
