/*
 * Runs the unit converter dialog: a tree picks the quantity, two groups of options pick the units,
 * and the result follows the typed text. A new current node goes to NodoScelto, which swaps the
 * visible panel and empties the boxes when the quantity changes. Typing or clicking an option goes
 * to Converti, which finds the quantity again from the current node, reads both groups and shows
 * the text from TestoConversione. Both rely on nodi_ holding the nodes in tree order. ColoraForm
 * stands apart and recolours whatever form it is given.
 */
#include "prefs/frm_converter_unit_user.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/utilita_qt.h"
#include "shell/stili_interfaccia.h"

namespace vardo {
namespace {

struct Pannello {
  const char* titolo;
  const char* chiave;
  int sinistra;  // preselected option, -1 for none
  int destra;
  int colonna;  // first option of the second column, 0 for a single column
};

// One entry per family in enum order, because the constructor casts the index to
// FamigliaConvertitore. The title serves the panel, its tree node and the header.
constexpr Pannello kPannelli[kFamiglieConvertitore] = {
    {"Forces", "forze", 4, 1, 0},       {"Pressures", "pressioni", 0, 11, 9},
    {"Weights", "pesi", 3, 9, 7},       {"Lengths", "lunghezze", -1, -1, 0},
    {"Surfaces", "superfici", 2, 3, 0}, {"Volumes", "volumi", 2, -1, 0},
    {"Angles", "angoli", -1, -1, 0},
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The order of the steps matters: panels, boxes and labels come first, then the tree nodes, then
// the tree and text connections, and last the first selection, whose NodoScelto touches all of
// them.
FRM_CONVERTER_UNIT_USER::FRM_CONVERTER_UNIT_USER(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Converter By Brennik");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFont(QFont("Tahoma", 8));

  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName("TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setMinimumWidth(150);
  Label4 = new QLabel(this);
  Label4->setObjectName("Label4");
  QFont intestazione("Segoe UI");
  intestazione.setPointSizeF(11.25);
  intestazione.setBold(true);
  Label4->setFont(intestazione);
  Label4->setMinimumHeight(26);

  auto* destraFinestra = new QVBoxLayout;
  destraFinestra->addWidget(Label4);
  // Every panel in the same place; the area keeps the size of the largest.
  auto* zona = new QWidget(this);
  auto* zonaGriglia = new QGridLayout(zona);
  zonaGriglia->setContentsMargins(0, 0, 0, 0);
  QSize massima;
  for (int f = 0; f < kFamiglieConvertitore; ++f) {
    const auto fam = static_cast<FamigliaConvertitore>(f);
    const Pannello& p = kPannelli[f];
    Frame1[f] = new QGroupBox(p.titolo, this);
    Frame1[f]->setObjectName(QString("Frame1_%1").arg(f + 1));
    auto* riga = new QHBoxLayout(Frame1[f]);
    for (bool sx : {true, false}) {
      auto* lista = new QGroupBox(Frame1[f]);
      auto* griglia = new QGridLayout(lista);
      auto* gruppo = new QButtonGroup(this);
      gruppo->setExclusive(true);
      const int n = UnitaFamiglia(fam);
      for (int i = 0; i < n; ++i) {
        auto* op = new QRadioButton(Q(DidascaliaUnita(fam, sx, i)), lista);
        gruppo->addButton(op, i);
        // Pressures have colonna 9, so options 0 to 8 fill the first column and option 9 goes to
        // row 9 - 9 = 0 of the second.
        const bool seconda = p.colonna > 0 && i >= p.colonna;
        griglia->addWidget(op, seconda ? i - p.colonna : i, seconda ? 1 : 0);
      }
      griglia->setRowStretch(griglia->rowCount(), 1);
      const int pre = sx ? p.sinistra : p.destra;
      if (pre >= 0) gruppo->button(pre)->setChecked(true);
      // idClicked answers a click, by the user or through click(), but not setChecked(), so
      // preselecting an option starts no conversion.
      connect(gruppo, &QButtonGroup::idClicked, this, [this] { Converti(); });
      (sx ? sinistra_ : destra_)[f] = gruppo;
      lista->setObjectName(QString(sx ? "OptSx_%1" : "OptDx_%1").arg(f + 1));
      riga->addWidget(lista);
    }
    massima = massima.expandedTo(Frame1[f]->sizeHint());
    Frame1[f]->hide();
    zonaGriglia->addWidget(Frame1[f], 0, 0, Qt::AlignTop);
  }
  // A layout gives hidden widgets no room, so without this minimum the area would follow whichever
  // panel is showing.
  zona->setMinimumSize(massima);
  destraFinestra->addWidget(zona, 1);

  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setMinimumWidth(70);
  Text2 = new QLineEdit(this);
  Text2->setObjectName("Text2");
  Text2->setReadOnly(true);
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label2->setMinimumWidth(70);
  auto* valori = new QHBoxLayout;
  valori->addWidget(Text1, 1);
  valori->addWidget(Label1);
  valori->addWidget(Text2, 1);
  valori->addWidget(Label2);
  destraFinestra->addLayout(valori);

  CmdCancel = new QPushButton("Close", this);
  CmdCancel->setObjectName("CmdCancel");
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  pulsanti->addWidget(CmdCancel);
  destraFinestra->addLayout(pulsanti);

  auto* principale = new QHBoxLayout(this);
  principale->addWidget(TreeView1);
  principale->addLayout(destraFinestra, 1);

  ApplicaStileForm(this);
  // The header keeps its own band whatever the skin does to labels.
  Label4->setStyleSheet(QString("background-color: rgb(77, 130, 184); color: %1;")
                            .arg(palette().color(QPalette::Base).name()));

  auto* radice = new QTreeWidgetItem(TreeView1, QStringList("Conversions"));
  radice->setData(0, Qt::UserRole, "A1");
  QFont grassetto = radice->font(0);
  grassetto.setBold(true);
  radice->setFont(0, grassetto);
  auto* entita = new QTreeWidgetItem(radice, QStringList("Entity"));
  entita->setData(0, Qt::UserRole, "A0");
  // The index in nodi_ plus 1 is the position FamigliaDelNodo expects: the Forces node lands at
  // index 2, position 3.
  nodi_ = {radice, entita};
  for (const Pannello& p : kPannelli) {
    auto* nodo = new QTreeWidgetItem(entita, QStringList(p.titolo));
    nodo->setData(0, Qt::UserRole, p.chiave);
    nodi_.push_back(nodo);
  }
  TreeView1->expandAll();
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nodo) {
    if (nodo) NodoScelto(nodo);
  });
  connect(Text1, &QLineEdit::textChanged, this, [this] { Converti(); });

  TreeView1->setCurrentItem(entita);
  // Shows the Forces panel through NodoScelto, which also clears the unit labels and sets the
  // header; the three texts below must therefore come after it. kN and Kg match the preselected
  // force options 4 and 1.
  TreeView1->setCurrentItem(nodi_[2]);
  Label4->setText("Conversion");
  Label1->setText("kN");
  Label2->setText("Kg");
  adjustSize();
  setFixedSize(sizeHint());
  ImpostaGuidaF1(this, kGuidaOpzioni);
}

// A node that is not in the list, null included, gives 0, which FamigliaDelNodo answers with no
// family.
int FRM_CONVERTER_UNIT_USER::PosizioneNodo(const QTreeWidgetItem* nodo) const {
  for (std::size_t i = 0; i < nodi_.size(); ++i)
    if (nodi_[i] == nodo) return static_cast<int>(i) + 1;
  return 0;
}

void FRM_CONVERTER_UNIT_USER::SelezionaNodo(int posizione) {
  if (posizione >= 1 && posizione <= static_cast<int>(nodi_.size()))
    TreeView1->setCurrentItem(nodi_[posizione - 1]);
}

// Uses click() rather than setChecked() so that idClicked runs Converti. Converti works on the
// current node, so a unit chosen for a quantity not on show is only remembered. An index without a
// button does nothing.
void FRM_CONVERTER_UNIT_USER::ScegliUnita(FamigliaConvertitore f, bool sinistra, int indice) {
  QButtonGroup* g = (sinistra ? sinistra_ : destra_)[static_cast<int>(f)];
  if (QAbstractButton* b = g->button(indice)) b->click();
}

// First puts every node and panel back to the unselected look, then marks the node and shows its
// panel if it stands for a quantity. The two upper nodes stop halfway, with no panel visible.
void FRM_CONVERTER_UNIT_USER::NodoScelto(QTreeWidgetItem* nodo) {
  Label4->setText(QStringLiteral("  ") +
                  QString::fromStdString(TestoLingua(108031, "Dati Generali")));
  for (QGroupBox* g : Frame1) g->hide();
  for (QTreeWidgetItem* n : nodi_) {
    QFont carattere = n->font(0);
    carattere.setBold(false);
    n->setFont(0, carattere);
    n->setForeground(0, palette().color(QPalette::ButtonText));
  }
  Label1->clear();
  Label2->clear();
  const std::optional<FamigliaConvertitore> f = FamigliaDelNodo(PosizioneNodo(nodo));
  // A number of another quantity means nothing here: both boxes start empty.
  if (f != famigliaMostrata_) {
    Text1->clear();
    // Clearing Text1 does not empty this box: Converti leaves the result alone when the input is
    // empty.
    Text2->clear();
    famigliaMostrata_ = f;
  }
  if (!f) return;
  QFont carattere = nodo->font(0);
  carattere.setBold(true);
  nodo->setFont(0, carattere);
  nodo->setForeground(0, QColor(255, 0, 0));
  Text1->setVisible(true);
  Text2->setVisible(true);
  const int i = static_cast<int>(*f);
  Label4->setText(QString("  ") + kPannelli[i].titolo);
  Frame1[i]->show();
}

void FRM_CONVERTER_UNIT_USER::Converti() {
  const std::optional<FamigliaConvertitore> f =
      FamigliaDelNodo(PosizioneNodo(TreeView1->currentItem()));
  if (!f) return;
  const int i = static_cast<int>(*f);
  // checkedId() is -1 when nothing is chosen, and the first option then stands in. Volumes open
  // with m³ (2) on the left and nothing on the right, which gives code 2 × 5 + 0 = 10, m³ to mm³.
  const int sx = std::max(0, sinistra_[i]->checkedId());
  const int dx = std::max(0, destra_[i]->checkedId());
  if (!Text1->text().isEmpty()) {
    // Made at the first conversion and kept for the later ones.
    if (!conversione_) conversione_.emplace();
    Text2->setText(Q(TestoConversione(*conversione_, *f, CodiceConversione(*f, sx, dx),
                                      Text1->text().toStdString(), SeparatoreDecimaleUtente())));
  }
  Label1->setText(Q(DidascaliaUnita(*f, true, sx)));
  Label2->setText(Q(DidascaliaUnita(*f, false, dx)));
}

// The Close button and the window's own closing both arrive here through reject(), so the path is
// written at each closing, whatever the result code.
void FRM_CONVERTER_UNIT_USER::done(int r) {
  const std::string percorso =
      QCoreApplication::applicationDirPath().toStdString() + "/ConversioniBK.exe";
  archivioImpostazioni().Scrivi("Converter", "Settings", "Path", percorso);
  QDialog::done(r);
}

void FRM_CONVERTER_UNIT_USER::ColoraForm(QWidget* FormDaColorare, const QColor& ColorFace) {
  if (!FormDaColorare) return;
  auto colora = [&](QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), ColorFace);
    // A line edit paints its field with the Base colour, so the background role alone would leave
    // the field unchanged.
    if (qobject_cast<QLineEdit*>(w)) p.setColor(QPalette::Base, ColorFace);
    w->setPalette(p);
  };
  colora(FormDaColorare);
  static const QStringList kSaltati = {"GrpProfiloTerrenoMonteEValle", "GrpDatiProfiloRinforzo",
                                       "GrpGeometriarinforzi", "Label"};
  for (QWidget* w : FormDaColorare->findChildren<QWidget*>()) {
    // Only the named widget itself is passed over; its children are still visited, because
    // findChildren lists descendants at every depth.
    if (kSaltati.contains(w->objectName())) continue;
    if (auto* griglia = qobject_cast<FlexGrid*>(w)) {
      // In a grid only the cells of fixed rows and fixed columns take the colour; the other cells
      // keep theirs.
      for (int r = 0; r < griglia->Rows(); ++r)
        for (int c = 0; c < griglia->Cols(); ++c)
          if (r < griglia->FixedRows() || c < griglia->FixedCols())
            griglia->SetCellBackColor(r, c, ColorFace);
      continue;
    }
    auto* etichetta = qobject_cast<QLabel*>(w);
    // A label is coloured only when it shows a picture; plain text labels stay as they are.
    const bool immagine = etichetta && !etichetta->pixmap().isNull();
    if (qobject_cast<QGroupBox*>(w) || immagine || qobject_cast<QCheckBox*>(w) ||
        qobject_cast<QRadioButton*>(w) || qobject_cast<QLineEdit*>(w))
      colora(w);
  }
}

}  // namespace vardo
