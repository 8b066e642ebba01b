/*
 * Turns a point of the coloured ag map, or a typed ag, into the coefficients kh and kv. Moving the
 * pointer over the picture looks up the pixel's colour and shows its ag in Text1; a press copies
 * that text to TB_ag and runs CalcolaCoefficienti, the one place where kh and kv are computed. The
 * fields hold the only copy of the results, and MostraParametriSismiciRo takes them as texts once
 * the dialog is accepted.
 */
#include "seismic/frm_parametrisismici_ro.h"

#include <cmath>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/numeri.h"
#include "platform/guida.h"
#include "platform/utilita_qt.h"
#include "seismic/mappa_romania.h"

namespace vardo {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString U(const char* s) { return QString::fromUtf8(s); }

QLineEdit* Campo(QWidget* genitore, const char* nome) {
  auto* t = new QLineEdit(genitore);
  t->setObjectName(nome);
  t->setAlignment(Qt::AlignRight);
  t->setMaximumWidth(150);
  return t;
}

QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo) {
  auto* b = new QPushButton(testo, genitore);
  b->setObjectName(nome);
  // Enter belongs to the importance field.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

FRM_PARAMETRISISMICI_RO::FRM_PARAMETRISISMICI_RO(const std::filesystem::path& mappa,
                                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("FRM_PARAMETRISISMICI_RO");
  setWindowTitle(Q(TestoLingua(108010, "Coefficiente sismico RO")));
  // Set before the handlers can run, as they format and parse with it.
  separatore_ = SeparatoreDecimaleUtente();
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  Costruisci(mappa);
  // Sized after Costruisci, since the loaded picture fixes the size of the map area.
  adjustSize();
  setFixedSize(sizeHint());
  if (QScreen* schermo = parent ? parent->screen() : QApplication::primaryScreen()) {
    const QRect area = schermo->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  ImpostaGuidaF1(this, kGuidaSismica);
}

void FRM_PARAMETRISISMICI_RO::Costruisci(const std::filesystem::path& mappa) {
  auto* strato = new QVBoxLayout(this);
  Label1 = new QLabel(
      Q(TestoLingua(108011,
                    "Mappa di zonazione dei valori di picco dell'accelerazione del terreno "
                    "per il progetto ag con IMR=225 anni (probabilità di superamento del "
                    "20% in 50 anni).")),
      this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  QFont f = Label1->font();
  f.setPointSizeF(11.25);
  Label1->setFont(f);
  strato->addWidget(Label1);

  Picture1 = new QLabel(this);
  Picture1->setObjectName("Picture1");
  // Without tracking, moves would arrive only while a button is held down.
  Picture1->setMouseTracking(true);
  // A QLabel has no signals for pointer moves and presses, so the dialog watches its events in
  // eventFilter.
  Picture1->installEventFilter(this);
  // The picture is drawn at its own size and read at its own pixels, so a point of the widget
  // is a pixel of the picture whatever the screen's scaling.
  QImage letta(QString::fromStdString(mappa.string()));
  // One 32-bit format, whatever the file uses, so that colours are read without alpha. If loading
  // failed, mappa_ stays null, which is what MappaCaricata and Picture1_MouseMove test.
  if (!letta.isNull()) mappa_ = letta.convertToFormat(QImage::Format_RGB32);
  if (!mappa_.isNull()) {
    Picture1->setPixmap(QPixmap::fromImage(mappa_));
    Picture1->setFixedSize(mappa_.size());
  } else {
    // Without a picture the area keeps the expected size and shows where the file belongs.
    Picture1->setFixedSize(kLarghezzaMappaRomania, kAltezzaMappaRomania);
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setWordWrap(true);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setText(
        Q(TestoLingua(95100, "Mappa non trovata. Copiare l'immagine della mappa in:") + "\n" +
          mappa.string()));
  }
  strato->addWidget(Picture1, 0, Qt::AlignHCenter);

  // A child of the picture, so the ag under the pointer is shown over its top left corner.
  Text1 = new QLineEdit(Picture1);
  Text1->setObjectName("Text1");
  Text1->setFrame(false);
  Text1->setReadOnly(true);
  QFont grassetto = Text1->font();
  grassetto.setBold(true);
  Text1->setFont(grassetto);
  Text1->setFixedWidth(60);
  Text1->move(0, 0);

  LabelNota = new QLabel(this);
  LabelNota->setObjectName("LabelNota");
  strato->addWidget(LabelNota);

  auto* g = new QGridLayout;
  strato->addLayout(g);
  auto etichetta = [this](const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, this);
    l->setObjectName(nome);
    return l;
  };
  TB_ag = Campo(this, "TB_ag");
  Text_Coef_importanza = Campo(this, "Text_Coef_importanza");
  // Gives a usable factor from the start; a later change takes effect on Enter, on Ok or at the
  // next computation for a new ag.
  Text_Coef_importanza->setText("1");
  TB_Kh = Campo(this, "TB_Kh");
  TB_Kv = Campo(this, "TB_Kv");
  g->addWidget(
      etichetta(
          "Label2",
          Q(TestoLingua(108012,
                        "Valore di picco dell'accelerazione sismica orizzontale del terreno, ag"))),
      0, 0, 1, 2);
  g->addWidget(TB_ag, 0, 2);
  g->addWidget(etichetta("lblValoareaDe", Q(TestoLingua(108013, "Coefficiente di importanza"))), 1,
               0, 1, 2);
  g->addWidget(Text_Coef_importanza, 1, 2);
  g->addWidget(etichetta("Label3", Q(TestoLingua(108014, "Coefficiente sismico"))), 2, 0);
  g->addWidget(etichetta("Label4", QStringLiteral("Kh")), 2, 1, Qt::AlignRight);
  g->addWidget(TB_Kh, 2, 2);
  g->addWidget(etichetta("Label7", QStringLiteral("Kv")), 3, 1, Qt::AlignRight);
  g->addWidget(TB_Kv, 3, 2);
  g->setColumnStretch(0, 1);

  auto* pulsanti = new QHBoxLayout;
  strato->addLayout(pulsanti);
  pulsanti->addStretch();
  Command1 = Pulsante(this, "Command1", Q(TestoLingua(534, "&Ok")));
  CmdClose = Pulsante(this, "CmdClose", Q(TestoLingua(533, "&Annulla")));
  pulsanti->addWidget(Command1);
  pulsanti->addWidget(CmdClose);
  // OK hands back what is shown: coefficients of a typed ag are computed first.
  connect(Command1, &QPushButton::clicked, this, [this] {
    CalcolaCoefficienti();
    accept();
  });
  // textEdited fires for typing and not for setText, so Picture1_MouseDown calls the computation
  // itself.
  connect(TB_ag, &QLineEdit::textEdited, this, [this] { CalcolaCoefficienti(); });
  connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(Text_Coef_importanza, &QLineEdit::returnPressed, this,
          [this] { Text_Coef_importanza_Invio(); });
}

// Watches the picture without consuming its events: the base class result is returned, so the
// label still gets them.
bool FRM_PARAMETRISISMICI_RO::eventFilter(QObject* o, QEvent* e) {
  if (o == Picture1) {
    if (e->type() == QEvent::MouseMove)
      Picture1_MouseMove(static_cast<QMouseEvent*>(e)->position().toPoint());
    else if (e->type() == QEvent::MouseButtonPress)
      Picture1_MouseDown();
  }
  return QDialog::eventFilter(o, e);
}

void FRM_PARAMETRISISMICI_RO::Picture1_MouseMove(const QPoint& punto) {
  // With a button held, moves go on arriving from outside the picture, where there is no pixel to
  // read.
  if (mappa_.isNull() || !mappa_.rect().contains(punto)) return;
  const QRgb c = mappa_.pixel(punto);
  const std::optional<double> ag = AccelerazioneDaColore(qRed(c), qGreen(c), qBlue(c));
  // Off the legend the text is emptied, so a press there blanks ag and with it kh and kv.
  Text1->setText(ag ? Q(TestoDoppioRegionale(*ag, separatore_)) : QString());
  LabelNota->setText(
      ag ? QString()
         : Q(TestoLingua(95101, "Colore fuori legenda: nessun valore di ag in questo punto")));
}

// Takes the ag last shown by the pointer's movement, not one read at the press. With no map Text1
// is empty, and the press clears ag, kh and kv.
void FRM_PARAMETRISISMICI_RO::Picture1_MouseDown() {
  TB_ag->setText(Text1->text());
  CalcolaCoefficienti();
}

void FRM_PARAMETRISISMICI_RO::Text_Coef_importanza_Invio() { CalcolaCoefficienti(); }

// Computes kh from ag and the importance factor, then kv from kh as shown: ag 0.2 with a factor of
// 1.25 gives kh 0.125 and kv 0.0875.
void FRM_PARAMETRISISMICI_RO::CalcolaCoefficienti() {
  // No ag, no coefficients: blanks, which the general data leave alone, rather than zeros.
  double ag = 0.0;
  // Empty or non-numeric text ends here; ag itself stays as typed.
  if (!NumeroRegionale(TB_ag->text().trimmed().toStdString(), separatore_, ag)) {
    TB_Kh->clear();
    TB_Kv->clear();
    return;
  }
  const float gammaI =
      CoefficienteImportanza(ValoreNumerico(Text_Coef_importanza->text().toStdString()));
  TB_Kh->setText(Q(TestoDoppioRegionale(
      KhRomania(ValoreNumerico(TB_ag->text().toStdString()), gammaI), separatore_)));
  TB_Kv->setText(
      Q(TestoDoppioRegionale(KvRomania(ValoreNumerico(TB_Kh->text().toStdString())), separatore_)));
}

// applicationDirPath needs the application object, so this must not be called before that is
// created.
std::filesystem::path PercorsoMappaRomania() {
  return CartellaDati(QCoreApplication::applicationDirPath().toStdString()) /
         std::string(kFileMappaRomania);
}

EsitoParametriSismiciRo MostraParametriSismiciRo(QWidget* genitore) {
  FRM_PARAMETRISISMICI_RO f(PercorsoMappaRomania(), genitore);
  f.TipoCalcolo = 1;
  EsitoParametriSismiciRo e;
  e.accettato = f.exec() == QDialog::Accepted;
  // Ok with a blank ag still counts as accepted, but the texts stay empty for the caller to skip.
  if (e.accettato && !f.TB_Kh->text().isEmpty()) {
    e.ag = f.TB_ag->text().toStdString();
    e.kh = f.TB_Kh->text().toStdString();
    e.kv = f.TB_Kv->text().toStdString();
  }
  return e;
}

}  // namespace vardo
