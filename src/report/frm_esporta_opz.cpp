/*
 * Shows the project's theory sections as a check list and writes the user's ticks back into the
 * project. Row i of the list stands for element i of CapitoliTeoria, and that shared order is the
 * sole link between the two. Ticking one row changes one record; the buttons for all, none and
 * automatic choice change the records first and then rebuild the list from them. A loading flag
 * keeps the rebuild from being taken for the user's own ticks.
 */
#include "report/frm_esporta_opz.h"

#include <cmath>

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "model/progetto.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "report/relazione_calcolo.h"

namespace vardo {

namespace {

// The form's places are given in 1/567 cm, 15 to a pixel on a 96-dpi screen.
int P(int unita) { return static_cast<int>(std::lround(unita / 15.0)); }

QPushButton* Pulsante(QWidget* parent, const char* nome, const char* testo, int32_t idTesto, int x,
                      int w) {
  auto* b = new QPushButton(QString::fromUtf8(testo), parent);
  b->setObjectName(QString::fromLatin1(nome));
  // An id of 0 leaves the property unset, as for the "Auto" button, whose text has no number to be
  // looked up by.
  if (idTesto != 0) b->setProperty(kProprietaIdTesto, idTesto);
  b->setGeometry(P(x), P(5820), P(w), P(375));
  return b;
}

}  // namespace

FRM_ESPORTA_OPZ::FRM_ESPORTA_OPZ(Progetto& p, QWidget* parent) : QDialog(parent), progetto_(p) {
  setObjectName(QStringLiteral("FRM_ESPORTA_OPZ"));
  setWindowTitle(QStringLiteral("BookMark"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(8.25);
  setFont(font);
  setFixedSize(P(4665), P(6285));

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(P(105), P(90), P(4440), P(5610));
  PushButtonSelTutto = Pulsante(this, "PushButtonSelTutto", "Seleziona tutto", 625, 120, 1350);
  PushButton1 = Pulsante(this, "PushButton1", "Deseleziona tutto", 31130, 1500, 1515);
  PushSelectAuto = Pulsante(this, "PushSelectAuto", "Auto", 0, 3075, 645);
  PushButton2 = Pulsante(this, "PushButton2", "Chiudi", 536, 3780, 765);

  // Has to follow the creation of the buttons, which carry their text ids as properties of the
  // form's children.
  TraduciForm(this, true);
  CaricaElencoCapitoli();
  if (const QScreen* schermo = parent ? parent->screen() : QGuiApplication::primaryScreen())
    move(schermo->availableGeometry().center() - rect().center());

  connect(ListBox1, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* v) { ListBox1_ItemCheck(v); });
  connect(PushButtonSelTutto, &QPushButton::clicked, this, [this] { ImpostaTutti(true); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { ImpostaTutti(false); });
  connect(PushSelectAuto, &QPushButton::clicked, this, [this] {
    SelectTheorySectionsAuto(progetto_);
    CaricaElencoCapitoli();
  });
  connect(PushButton2, &QPushButton::clicked, this, &QDialog::close);
  ImpostaGuidaF1(this, kGuidaRelazione);
}

void FRM_ESPORTA_OPZ::CaricaElencoCapitoli() {
  // An item made with the list as parent is in it at once, so setFlags already emits itemChanged.
  // Without the flag the handler would see an unticked item and store kFalso in the section before
  // its Incluso is read below, and the user's choice would be lost.
  caricamento_ = true;
  ListBox1->clear();
  for (const RecordCapitoloTeoria& c : progetto_.CapitoliTeoria) {
    auto* v = new QListWidgetItem(QString::fromStdString(c.Titolo), ListBox1);
    v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    v->setCheckState(c.Incluso == 0 ? Qt::Unchecked : Qt::Checked);
  }
  caricamento_ = false;
}

void FRM_ESPORTA_OPZ::ImpostaTutti(bool inclusi) {
  for (RecordCapitoloTeoria& c : progetto_.CapitoliTeoria) c.Incluso = inclusi ? kVero : kFalso;
  CaricaElencoCapitoli();
}

void FRM_ESPORTA_OPZ::ListBox1_ItemCheck(QListWidgetItem* voce) {
  if (caricamento_ || !voce) return;
  // row() gives -1 for an item that is not in the list, hence the lower bound.
  const int i = ListBox1->row(voce);
  if (i < 0 || i >= static_cast<int>(progetto_.CapitoliTeoria.size())) return;
  progetto_.CapitoliTeoria[static_cast<std::size_t>(i)].Incluso =
      voce->checkState() == Qt::Checked ? kVero : kFalso;
}

}  // namespace vardo
