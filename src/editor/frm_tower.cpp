/*
 * Lets the user size a tower on its block, previews it and inserts it into the project's drawing
 * objects. Preview and insertion share one pass, cmd_Disegna_Click, which reads the boxes into
 * Dati, has CalcolaTorre work out the drawing and paints it. Cmd_Ok_Click raises CreaOggetti
 * first, and the pass then goes on to take the snapshot, append the tower and mark the project
 * changed. Editing a size or the kind runs the same pass with the flag at 0, so only the preview
 * changes. Colours and insertion point start no pass themselves; the next one picks them up.
 */
#include "editor/frm_tower.h"

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/guida.h"
#include "platform/scelta_colore.h"
#include "platform/superficie_qimage.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

constexpr int kTestoTorreIndefinita = 94302;
constexpr int kLatoAnteprima = 240;  // pixels

QString Testo(int id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

QLabel* Etichetta(int id, const char* predefinito, QWidget* genitore) {
  auto* l = new QLabel(Testo(id, predefinito), genitore);
  l->setProperty(kProprietaIdTesto, id);
  return l;
}

// Red sits in the lowest byte: 4227327 is 0x4080FF, which gives red 255, green 128 and blue 64.
QColor QColoreDa(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The inverse packing: 255 + 128 * 256 + 64 * 65536 gives 4227327 again. Alpha is dropped.
int32_t RgbDa(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

double Numero(const QLineEdit* e) { return ValoreNumerico(e->text().toStdString()); }

}  // namespace

FRM_TOWER::FRM_TOWER(Progetto& p, std::function<void()> ridisegna, std::function<void()> fotografia,
                     QWidget* parent)
    : QDialog(parent), p_(p), ridisegna_(std::move(ridisegna)), fotografia_(std::move(fotografia)) {
  setObjectName("FRM_TOWER");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // The text may carry a mnemonic ampersand, which a window title would show as a plain character.
  setWindowTitle(Testo(2043, "Template tower").remove('&'));
  setProperty(kProprietaIdTesto, 2043);

  auto casella = [this](const char* nome, const char* valore) {
    auto* e = new QLineEdit(QString::fromUtf8(valore), this);
    e->setObjectName(nome);
    e->setMinimumWidth(70);
    return e;
  };
  Txt_larg_plinto = casella("Txt_larg_plinto", "4");
  Txt_alt_plinto = casella("Txt_alt_plinto", "1.5");
  Txt_largh_torre = casella("Txt_largh_torre", "2");
  Txt_altezza_torre = casella("Txt_altezza_torre", "10");
  // Held but never shown: the block depth and the loads are read by no step.
  Txt_Profondita_plinto = casella("Txt_Profondita_plinto", "4");
  Txt_M = casella("Txt_M", "");
  Txt_N = casella("Txt_N", "");
  Txt_T = casella("Txt_T", "");
  // As children of the dialog outside any layout, they would otherwise appear over its top left
  // corner.
  for (QLineEdit* e : {Txt_Profondita_plinto, Txt_M, Txt_N, Txt_T}) e->hide();
  const QString unita = QString::fromStdString(EtichettaLunghezze());

  auto* strato = new QHBoxLayout(this);
  auto* sinistra = new QVBoxLayout;
  auto* griglia = new QGridLayout;
  const std::tuple<int, const char*, QLineEdit*> lunghezze[] = {
      {2044, "Largezza fondazione", Txt_larg_plinto},
      {2045, "Altezza fondazione", Txt_alt_plinto},
      {2046, "Larghezza base torre", Txt_largh_torre},
      {2047, "Altezza torre", Txt_altezza_torre}};
  int riga = 0;
  for (const auto& [id, predefinito, e] : lunghezze) {
    griglia->addWidget(Etichetta(id, predefinito, this), riga, 0);
    griglia->addWidget(e, riga, 1);
    griglia->addWidget(new QLabel(unita, this), riga, 2);
    ++riga;
  }
  Cmb_torre = new QComboBox(this);
  Cmb_torre->setObjectName("Cmb_torre");
  Cmb_torre->addItem(Testo(2050, ""));
  Cmb_torre->addItem(Testo(2051, ""));
  // Chosen before the change signal is connected; a pass started here would read insertion boxes
  // that do not exist yet.
  Cmb_torre->setCurrentIndex(1);
  griglia->addWidget(Etichetta(2048, "Tipo torre ", this), riga, 0);
  griglia->addWidget(Cmb_torre, riga, 1, 1, 2);
  ++riga;
  griglia->addWidget(Etichetta(2049, "Colori: Fondazione, Torre, Pale", this), riga, 0, 1, 3);
  ++riga;
  auto* colori = new QHBoxLayout;
  // Same order as the label above: block, tower, blades. Set before the loop, since ColoraPulsante
  // reads it for each button.
  Colori = {4227327, 7715583, 12312063};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("cColor_%1").arg(i));
    b->setFixedSize(48, 22);
    b->setAutoDefault(false);
    // Stored before ColoraPulsante runs, because that method reaches the button through cColor.
    cColor[static_cast<std::size_t>(i)] = b;
    ColoraPulsante(i);
    colori->addWidget(b);
    // The index is captured by value, so each button keeps its own after the loop ends.
    connect(b, &QPushButton::clicked, this, [this, i] { cColor_Click(i); });
  }
  colori->addStretch(1);
  griglia->addLayout(colori, riga, 0, 1, 3);
  sinistra->addLayout(griglia);

  FramePunto = new QGroupBox(Testo(2052, "Punto inserimento"), this);
  FramePunto->setProperty(kProprietaIdTesto, 2052);
  auto* punto = new QHBoxLayout(FramePunto);
  TxtInsX = casella("TxtInsX", "80");
  TxtInsy = casella("TxtInsy", "86");
  punto->addWidget(new QLabel(QStringLiteral("x,y"), FramePunto));
  punto->addWidget(TxtInsX);
  punto->addWidget(TxtInsy);
  punto->addWidget(new QLabel(unita, FramePunto));
  sinistra->addWidget(FramePunto);

  LabelAvviso = Etichetta(2053, "", this);
  LabelAvviso->setObjectName("LabelAvviso");
  LabelAvviso->setWordWrap(true);
  LabelAvviso->setMaximumWidth(320);
  sinistra->addWidget(LabelAvviso);
  sinistra->addStretch(1);

  auto* pulsanti = new QHBoxLayout;
  Cmd_Ok = new QPushButton(Testo(1145, "Inserisci"), this);
  Cmd_Ok->setObjectName("Cmd_Ok");
  Cmd_Ok->setProperty(kProprietaIdTesto, 1145);
  Cmd_Ok->setAutoDefault(false);
  Command1 = new QPushButton(Testo(534, "&Ok"), this);
  Command1->setObjectName("Command1");
  Command1->setProperty(kProprietaIdTesto, 534);
  Command1->setAutoDefault(false);
  pulsanti->addStretch(1);
  pulsanti->addWidget(Cmd_Ok);
  pulsanti->addWidget(Command1);
  sinistra->addLayout(pulsanti);
  strato->addLayout(sinistra);

  Pic_2D = new QLabel(this);
  Pic_2D->setObjectName("Pic_2D");
  Pic_2D->setFixedSize(kLatoAnteprima, kLatoAnteprima);
  Pic_2D->setFrameShape(QFrame::StyledPanel);
  strato->addWidget(Pic_2D, 0, Qt::AlignTop);

  connect(Cmb_torre, &QComboBox::currentIndexChanged, this, [this] { cmd_Disegna_Click(); });
  // editingFinished comes on Enter or loss of focus, so the preview follows a finished entry and
  // not each keystroke.
  for (QLineEdit* e : {Txt_larg_plinto, Txt_alt_plinto, Txt_Profondita_plinto, Txt_largh_torre,
                       Txt_altezza_torre, Txt_M, Txt_N, Txt_T})
    connect(e, &QLineEdit::editingFinished, this, [this] { cmd_Disegna_Click(); });
  connect(Cmd_Ok, &QPushButton::clicked, this, [this] { Cmd_Ok_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  // With CreaOggetti still 0 this paints the opening preview from the default sizes and adds
  // nothing to the project.
  cmd_Disegna_Click();
  ImpostaGuidaF1(this, kGuidaEditor);
}

// Changes the text of the box only; Dati.InsX takes the value at the next pass.
void FRM_TOWER::SetInserimentoX(double x) {
  TxtInsX->setText(QString::fromStdString(TestoValore(x, SeparatoreDecimaleUtente())));
}

void FRM_TOWER::SetInserimentoY(double y) {
  TxtInsy->setText(QString::fromStdString(TestoValore(y, SeparatoreDecimaleUtente())));
}

void FRM_TOWER::CaricaDati() {
  Dati.Wp = Numero(Txt_larg_plinto);
  Dati.Hp = Numero(Txt_alt_plinto);
  Dati.Ht = Numero(Txt_altezza_torre);
  Dati.Wt = Numero(Txt_largh_torre);
  // The list position is the kind, 0 or 1 for the two entries, so the order of the addItem calls
  // matters.
  Dati.Tipo = static_cast<int16_t>(Cmb_torre->currentIndex());
  Dati.Colori = Colori;
  Dati.InsX = Numero(TxtInsX);
  Dati.InsY = Numero(TxtInsy);
}

bool FRM_TOWER::cmd_Disegna_Click() {
  CaricaDati();
  const DisegnoTorre t = CalcolaTorre(Dati);
  DisegnaAnteprima(t);
  // A pass for the preview alone counts as success, even when the sizes leave the tower undefined.
  if (CreaOggetti == 0) return true;
  // Cleared before the validity check, so a refused tower does not leave the flag up and a later
  // edit of a box cannot insert one unasked. It is also down while the message is open, should a
  // change of focus start another pass.
  CreaOggetti = 0;
  if (!t.Valido) {
    MostraMessaggio(
        TestoLingua(kTestoTorreIndefinita,
                    "La torre non è inserita: la larghezza della base e l'altezza totale "
                    "devono essere maggiori di zero."),
        {}, TipoMessaggio::Avviso);
    return false;
  }
  // Has to precede AggiungiTorre: a snapshot taken after it would already contain the new tower.
  if (fotografia_) fotografia_();
  AggiungiTorre(p_.CollezioneOggetti, t);
  p_.ProgettoModificato = kVero;
  return true;
}

void FRM_TOWER::Cmd_Ok_Click() {
  CreaOggetti = kVero;
  // The flag is raised just above, so true here means a tower was added; a refused one leaves the
  // canvas as it was.
  if (cmd_Disegna_Click() && ridisegna_) ridisegna_();
}

void FRM_TOWER::Command1_Click() { accept(); }

void FRM_TOWER::cColor_Click(int i) {
  const auto scelto = SceltaColore(this, QColoreDa(Colori[static_cast<std::size_t>(i)]));
  // An empty result leaves both the stored colour and the button unchanged.
  if (!scelto) return;
  Colori[static_cast<std::size_t>(i)] = RgbDa(*scelto);
  ColoraPulsante(i);
}

void FRM_TOWER::ColoraPulsante(int i) {
  const QColor c = QColoreDa(Colori[static_cast<std::size_t>(i)]);
  cColor[static_cast<std::size_t>(i)]->setStyleSheet(
      QStringLiteral("background-color: %1; border: 1px solid #808080;").arg(c.name()));
}

void FRM_TOWER::DisegnaAnteprima(const DisegnoTorre& t) {
  const QSize dimensione = Pic_2D->size();
  const qreal rapporto = devicePixelRatioF();
  SuperficieQImage s(dimensione.width(), dimensione.height(), rapporto);
  s.Pulisci(RGB(255, 255, 255));
  const double larghezza = t.Destra - t.Sinistra;
  const double altezza = t.Basso - t.Alto;
  // World y grows upwards, so a drawable tower has a negative height here: Alto 12 and Basso 0
  // give -12. Zero, NaN or infinite extents fail the test and leave the preview white, without
  // reaching Scale.
  if (larghezza > 0 && altezza < 0 && std::isfinite(larghezza) && std::isfinite(altezza)) {
    // From here on the surface takes world coordinates, so the tower's points are passed on
    // unconverted.
    s.Scale(t.Sinistra, t.Alto, t.Destra, t.Basso);
    s.ForeColor = 0;
    for (const auto& linea : t.Anteprima) {
      std::vector<PuntoUtente> punti;
      for (const PuntoDoppio& q : linea) punti.push_back({q.X, q.Y});
      s.Polilinea(punti);
    }
    // Drawn after the lines, so the black disc covers those beneath it.
    if (t.Mozzo) {
      s.FillStyle = kFillSolido;
      s.FillColor = 0;
      s.Circle(t.CentroMozzo.X, t.CentroMozzo.Y, t.RaggioMozzo);
      s.FillStyle = kFillTrasparente;
    }
  }
  QPixmap immagine = QPixmap::fromImage(s.Immagine());
  // Tells Qt how many image pixels make one layout unit: at a ratio of 2, an image 480 pixels wide
  // takes up 240.
  immagine.setDevicePixelRatio(rapporto);
  Pic_2D->setPixmap(immagine);
}

}  // namespace vardo
