/*
 * Shows the mesh products of the project's archive in an editable grid and writes them back when
 * the user confirms. The constructor only builds the widgets, so Form_Load has to run afterwards
 * to fill the grid and the colour button. Rows travel from the archive through RigheRete and
 * MostraRighe into the grid, and back through Righe into ApplicaRigheRete. The single colour waits
 * in Colore, packed as one integer, and reaches the project together with the rows. Cancelling
 * drops the edits, but an archive that Form_Load had to read stays in the project.
 */
#include "reinforced/frm_tipologie_elenco_rinforzi_rete.h"

#include <cmath>

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/archivio_rinforzi.h"
#include "platform/flex_grid.h"
#include "platform/indirizzo_web.h"
#include "platform/utilita_qt.h"
#include "reinforced/stato_finestra_tr.h"

namespace vardo {

namespace {

// Holds the open dialog. A QPointer turns null by itself when its object is destroyed, so Aperta()
// gives null rather than a dangling pointer once the closed dialog has been deleted.
QPointer<FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE>& Istanza() {
  static QPointer<FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE> f;
  return f;
}

QLabel* Banda(const QString& testo, QWidget* parent) {
  auto* l = new QLabel(testo, parent);
  l->setStyleSheet("background: rgb(14,104,76); color: white; font-weight: bold; padding: 3px;");
  return l;
}

// Row 0 of the layout is the title band across the three columns, so righe[i] lands on layout row
// i + 1. The texts are read as UTF-8, which the plus-minus signs need.
QWidget* Pannello(const QString& titolo, const std::vector<std::array<const char*, 3>>& righe,
                  QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* g = new QGridLayout(w);
  g->addWidget(Banda(titolo, w), 0, 0, 1, 3);
  for (std::size_t i = 0; i < righe.size(); ++i)
    for (int c = 0; c < 3; ++c)
      g->addWidget(new QLabel(QString::fromUtf8(righe[i][c]), w), int(i) + 1, c);
  return w;
}

// The header's two pictures, drawn here: the double-twist hexagonal mesh, and the section of an
// inclined-face reinforced-soil bank with its mesh layers.
QPixmap DisegnoMaglia(int lato) {
  QPixmap pm(lato, lato);
  pm.fill(Qt::white);
  QPainter g(&pm);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(90, 90, 90), 1.6));
  // A cell is a quarter of the side wide and a third high. With a side of 84 that is 21 by 28, and
  // rows are spaced 0.75 * 28 = 21 apart, so the lower slopes of one row are the upper slopes of
  // the next.
  const double w = lato / 4.0, h = lato / 3.0;
  // Starting at -1 and running to 4 draws cells that are partly or wholly outside the pixmap,
  // which leaves no gaps along its edges.
  for (int c = -1; c <= 4; ++c) {
    for (int r = -1; r <= 4; ++r) {
      // Odd rows shift by half a cell. The test is "!= 0" and not "== 1" because -1 % 2 is -1 in
      // C++, and row -1 has to shift as well.
      const double x = c * w + (r % 2 != 0 ? w / 2 : 0), y = r * h * 0.75;
      QPainterPath esagono;
      esagono.moveTo(x + w / 2, y);
      esagono.lineTo(x + w, y + h / 4);
      esagono.lineTo(x + w, y + 3 * h / 4);
      esagono.lineTo(x + w / 2, y + h);
      esagono.lineTo(x, y + 3 * h / 4);
      esagono.lineTo(x, y + h / 4);
      esagono.closeSubpath();
      g.drawPath(esagono);
    }
  }
  // The twists: the doubled wire on the vertical sides.
  g.setPen(QPen(QColor(14, 104, 76), 3.0));
  for (int c = -1; c <= 4; ++c)
    for (int r = -1; r <= 4; ++r) {
      // Must stay the same formula as for the hexagons, or the twists leave the cell sides.
      // Drawing the left side alone is enough, since the right side of a cell is the left side of
      // its neighbour.
      const double x = c * w + (r % 2 != 0 ? w / 2 : 0), y = r * h * 0.75;
      g.drawLine(QPointF(x, y + h / 4), QPointF(x, y + 3 * h / 4));
    }
  return pm;
}

QPixmap DisegnoParamento(int larghezza, int altezza) {
  QPixmap pm(larghezza, altezza);
  pm.fill(Qt::white);
  QPainter g(&pm);
  g.setRenderHint(QPainter::Antialiasing);
  const double base = altezza - 6.0, cima = 6.0;
  // The face rises at 65 degrees, so its horizontal run is the height divided by tan 65. At a
  // height of 84 the rise is 78 - 6 = 72, the run about 33.6, and testa about 41.6.
  const double piede = 8.0,
               testa = piede + (base - cima) / std::tan(65.0 * 3.14159265358979 / 180.0);
  QPolygonF rilevato;
  rilevato << QPointF(piede, base) << QPointF(testa, cima) << QPointF(larghezza - 4.0, cima)
           << QPointF(larghezza - 4.0, base);
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(222, 200, 160));
  g.drawPolygon(rilevato);
  // The grass on the face, then the mesh layers running back into the fill.
  g.setPen(QPen(QColor(60, 150, 60), 3.0));
  g.drawLine(QPointF(piede, base), QPointF(testa, cima));
  g.setPen(QPen(QColor(14, 104, 76), 1.5));
  const int strati = 5;
  // Both ends are included, so 5 intervals give 6 lines, the first on the base and the last on the
  // crest.
  for (int k = 0; k <= strati; ++k) {
    const double y = base - k * (base - cima) / strati;
    // Interpolates along the face so that each layer starts on it: x is piede for k = 0 and testa
    // for k = 5. The length does not depend on k, so the layers end in a line parallel to the
    // face.
    const double x = piede + (testa - piede) * (base - y) / (base - cima);
    g.drawLine(QPointF(x, y), QPointF(x + 0.6 * (larghezza - testa), y));
  }
  g.setPen(QPen(QColor(90, 90, 90), 1.0));
  g.drawLine(QPointF(0, base), QPointF(larghezza, base));
  return pm;
}

// The colour is packed with red in the low byte, then green, then blue. For example 5007374 is 14
// + 104 * 256 + 76 * 65536, shown as rgb(14,104,76). ScegliColore packs in the same order, and the
// two must agree.
void Colora(QToolButton* b, int32_t c) {
  b->setStyleSheet(QString("background-color: rgb(%1,%2,%3);")
                       .arg(c & 0xFF)
                       .arg((c >> 8) & 0xFF)
                       .arg((c >> 16) & 0xFF));
}

}  // namespace

FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE* FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE::Aperta() {
  return Istanza().data();
}

FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE::FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE(
    Progetto& p, std::filesystem::path cartellaDati, std::string cartellaUtente, std::string titolo,
    QWidget* parent)
    : QDialog(parent),
      p_(p),
      cartellaDati_(std::move(cartellaDati)),
      cartellaUtente_(std::move(cartellaUtente)) {
  // Closing deletes the dialog, so it has to be created with new, and its pointer must not be kept
  // past close().
  setAttribute(Qt::WA_DeleteOnClose);
  Istanza() = this;
  setWindowTitle(QString::fromStdString(titolo));
  auto* radice = new QVBoxLayout(this);
  auto* testa = new QLabel(
      "<b>RETE A DOPPIA TORSIONE A MAGLIA ESAGONALE</b><br>Struttura in terra rinforzata a "
      "paramento inclinato "
      "per rilevati fino a 65\u00b0, con cassero a perdere in rete elettrosaldata in "
      "facciata,<br>biorete o "
      "biostuoia in facciata per trattenere il terreno vegetale e favorire l'inerbimento, rete a "
      "doppia "
      "torsione<br>a maglia esagonale secondo UNI EN 10223-3:2014 e le linee guida per le opere in "
      "rete a "
      "doppia torsione.",
      this);
  testa->setStyleSheet("background: white; padding: 6px;");
  auto* intestazione = new QWidget(this);
  intestazione->setObjectName("Intestazione");
  // The selector names this one widget, so the white background does not spread to the child
  // widgets.
  intestazione->setStyleSheet("QWidget#Intestazione { background: white; }");
  auto* fila = new QHBoxLayout(intestazione);
  fila->setContentsMargins(4, 4, 4, 4);
  auto* maglia = new QLabel(intestazione);
  maglia->setObjectName("ImmagineMaglia");
  maglia->setPixmap(DisegnoMaglia(84));
  auto* paramento = new QLabel(intestazione);
  paramento->setObjectName("ImmagineParamento");
  paramento->setPixmap(DisegnoParamento(140, 84));
  fila->addWidget(maglia);
  fila->addWidget(testa, 1);
  fila->addWidget(paramento);
  radice->addWidget(intestazione);
  radice->addWidget(Banda("DOVEK VELDRA", this));
  FG2 = new FlexGrid(this);
  FG2->SetCols(8);
  FG2->SetRows(kRigheReteMinime + 1);
  FG2->SetFixedRows(1);
  FG2->SetFixedCols(1);
  // Column 0 is the narrow fixed one without a title. Columns 1 to 7 match Celle[0] to Celle[6] of
  // a row, so a change of order here must be repeated where the rows are made and read.
  const char* testate[] = {"",
                           "Descrizione",
                           "Lunghezza\n[m]",
                           "Larghezza\n[m]",
                           "Altezza\n[m]",
                           "Maglia",
                           "Resistenza \nCaratteristica\n[KN/ml]",
                           "Resistenza\nAllow (Calcolo)\n[KN/m]"};
  for (int c = 0; c < 8; ++c) FG2->SetTextMatrix(0, c, testate[c]);
  FG2->SetRowHeight(0, 52);
  FG2->SetColWidth(0, 14);
  FG2->SetColWidth(1, 170);
  for (int c = 2; c <= 7; ++c) FG2->SetColWidth(c, 92);
  // Lets eventFilter see the grid's key presses before the grid does.
  FG2->installEventFilter(this);
  FG2->setMinimumHeight(230);
  radice->addWidget(FG2, 1);
  auto* basso = new QHBoxLayout;
  basso->addWidget(Pannello("CARATTERISTICHE DEL FILO",
                            {{"TIPOLOGIA FILO", "Leghe Zinco - Alluminio + PVC", ""},
                             {"Diametro", "2,70 / 3,70", "mm"},
                             {"Tolleranza", "\u00b1 0,20", "mm"},
                             {"Zn", ">= 245", "g/m2"},
                             {"Leghe Zn - Al", ">= 245", "g/m2"}},
                            this));
  basso->addWidget(Pannello("FILO PER LEGATURE",
                            {{"TIPOLOGIA FILO", "Leghe Zinco - Alluminio + PVC", ""},
                             {"Diametro", "2,20 / 3,20", "mm"},
                             {"Tolleranza", "\u00b1 0,20", "mm"},
                             {"Tolleranza diametro interno", "\u00b1 0,06", "mm"},
                             {"Leghe Zn - Al", ">= 235", "g/m2"}},
                            this));
  radice->addLayout(basso);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(new QLabel("Colore elemnto di rinforzo", this));
  ColorPicker1 = new QToolButton(this);
  ColorPicker1->setFixedSize(40, 20);
  pulsanti->addWidget(ColorPicker1);
  connect(ColorPicker1, &QToolButton::clicked, this, [this] { ScegliColore(); });
  PushButtonApply = new QPushButton("WEB-SITE CALVOM", this);
  pulsanti->addWidget(PushButtonApply);
  pulsanti->addStretch(1);
  Cmdok = new QPushButton("&OK", this);
  Cmdcancel = new QPushButton("&Annulla", this);
  pulsanti->addWidget(Cmdok);
  pulsanti->addWidget(Cmdcancel);
  radice->addLayout(pulsanti);
  const std::string sito =
      archivioImpostazioni().Leggi(kNomeApplicazione, "Settings", kChiaveSitoRete, "");
  const QUrl indirizzo(QString::fromStdString(sito));
  // The address is read once, while the dialog is built. The button works only for a non-empty
  // https address, and the click handler keeps its own copy of it.
  PushButtonApply->setEnabled(!sito.empty() && indirizzo.scheme() == "https");
  connect(PushButtonApply, &QPushButton::clicked, this,
          [indirizzo] { ApriIndirizzoWeb(indirizzo); });
  connect(Cmdok, &QPushButton::clicked, this, [this] { Cmdok_Click(); });
  connect(Cmdcancel, &QPushButton::clicked, this, [this] { close(); });
  resize(900, 640);
}

void FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE::Form_Load() {
  // One element or less means there are no products, since element 0 does not count as one.
  // Products already in the project are not read again.
  if (p_.ArchivioRinforzi.size() <= 1) CaricaArchivioRinforzi(p_, cartellaDati_, cartellaUtente_);
  MostraRighe(RigheRete(p_.ArchivioRinforzi, SeparatoreDecimaleUtente()));
  const std::size_t n = p_.ArchivioRinforzi.empty() ? 0 : p_.ArchivioRinforzi.size() - 1;
  // The starting colour comes from the last element of the archive. If the archive is still empty
  // after the load, the colour is 0, which is black.
  Colore = p_.ArchivioRinforzi.empty() ? 0 : p_.ArchivioRinforzi[n].Colore[2];
  Colora(ColorPicker1, Colore);
}

// Replaces the whole content of the grid, one row for each item under the header. Righe() is its
// inverse, and FG2_KeyDown relies on the pair to carry texts and ids through a deletion.
void FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE::MostraRighe(const std::vector<RigaRete>& righe) {
  FG2->SetRows(static_cast<int>(righe.size()) + 1);
  for (std::size_t i = 0; i < righe.size(); ++i) {
    for (int c = 0; c < 7; ++c)
      FG2->SetTextMatrix(int(i) + 1, c + 1, QString::fromStdString(righe[i].Celle[c]));
    // The row's product id rides on its description cell, out of sight.
    FG2->SetCellData(int(i) + 1, 1, righe[i].Id);
  }
}

std::vector<RigaRete> FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE::Righe() const {
  // Needs the header row to exist, because a grid with no rows would turn -1 into a huge size.
  // Both SetRows calls here leave at least that row.
  std::vector<RigaRete> righe(FG2->Rows() - 1);
  for (std::size_t i = 0; i < righe.size(); ++i) {
    for (int c = 0; c < 7; ++c)
      righe[i].Celle[c] = FG2->TextMatrix(int(i) + 1, c + 1).toStdString();
    const QVariant id = FG2->CellData(int(i) + 1, 1);
    // A row whose description cell carries no id gets -1.
    righe[i].Id = id.isValid() ? id.toInt() : -1;
  }
  return righe;
}

void FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE::Cmdok_Click() {
  // If the rows are refused the dialog stays open with what was typed, and the project is not
  // marked as changed. close() comes last because it leads to the deletion of this object.
  if (!ApplicaRigheRete(p_, Righe(), Colore)) return;
  SegnaModificaTR(p_);
  close();
}

void FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE::ScegliColore() {
  const QColor c = QColorDialog::getColor(
      QColor(Colore & 0xFF, (Colore >> 8) & 0xFF, (Colore >> 16) & 0xFF), this);
  // A cancelled colour dialog returns an invalid colour, and the current one is kept.
  if (!c.isValid()) return;
  Colore = c.red() | (c.green() << 8) | (c.blue() << 16);
  Colora(ColorPicker1, Colore);
}

void FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE::FG2_KeyDown(int tasto) {
  if (tasto != Qt::Key_Delete) return;
  const GridRange s = FG2->SelectionOrdered();
  // A selection inside one column empties the current cell, while a wider one deletes whole rows.
  // Grid row 1 is righe[0], hence the minus one: selecting rows 2 to 4 passes 1 and 3.
  if (s.col1 == s.col2) {
    FG2->SetTextMatrix(FG2->Row(), FG2->Col(), QString());
    return;
  }
  auto righe = Righe();
  EliminaRigheRete(righe, s.row1 - 1, s.row2 - 1);
  MostraRighe(righe);
}

bool FRM_TIPOLOGIE_ELENCO_RINFORZI_RETE::eventFilter(QObject* o, QEvent* e) {
  if (o == FG2 && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
    FG2_KeyDown(Qt::Key_Delete);
    // Returning true ends the handling here, so the grid does not also act on the Delete key.
    return true;
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace vardo
