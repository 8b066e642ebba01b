/*
 * Shows the pile results in a read-only table and lets the user copy them or pick a surface. The
 * dialog's constructor builds one constant results table from the project, and the model and the
 * dialog share it, so the rows on screen, the copied text and the double click refer to the same
 * data. View indexes start at 0, while table rows and columns start at 1 past the header row and
 * the surface column; the methods add or subtract 1 where the two meet. A double click writes the
 * chosen surface into the project and then asks the caller to redraw.
 */
#include "works/frm_outpali.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "model/lingua.h"
#include "model/numeri.h"
#include "model/unita.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

QString T(int32_t id) { return QString::fromStdString(TestoLingua(id, "")); }
QString Unita(std::string etichetta) {
  return QString::fromStdString(RacchiudiInParentesi(etichetta, "("));
}
// A twip is 1/1440 of an inch, so the result follows the widget's logical resolution: at 96 dpi
// 1380 twips give 1380 * 96 / 1440 = 92 pixels.
int Pixel(const QWidget& w, int twips) {
  return static_cast<int>(std::lround(twips * w.logicalDpiX() / 1440.0));
}

}  // namespace

ModelloRisultatiPali::ModelloRisultatiPali(std::shared_ptr<const TabellaRisultatiPali> tabella,
                                           QObject* parent)
    : QAbstractTableModel(parent), tabella_(std::move(tabella)) {
  intestazioni_[0] = T(531);
  // The line break puts the unit under the title; the dialog splits the caption at it to measure
  // the lines separately.
  intestazioni_[1] = T(837) + QStringLiteral("  \n") + Unita(EtichettaForze());
  intestazioni_[2] = T(844) + QStringLiteral("  \n") + Unita(EtichettaLunghezze());
}

int ModelloRisultatiPali::rowCount(const QModelIndex& parent) const {
  // Row 0 of the table is its header and is left out. A valid parent is a cell, which has no
  // children in a flat table.
  return parent.isValid() ? 0 : tabella_->Righe() - 1;
}

int ModelloRisultatiPali::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant ModelloRisultatiPali::data(const QModelIndex& indice, int ruolo) const {
  if (!indice.isValid()) return {};
  // View cell (0, 0) reads table cell (1, 1), since row 0 and column 0 serve as headers.
  const int riga = indice.row() + 1, colonna = indice.column() + 1;
  switch (ruolo) {
    case Qt::DisplayRole: {
      // The cell keeps its text for the copy; on screen a tab is a gap and the line end goes.
      QString t = QString::fromStdString(tabella_->Testo(riga, colonna));
      return t.replace(QLatin1Char('\t'), QStringLiteral("  "))
          .remove(QLatin1Char('\r'))
          .remove(QLatin1Char('\n'));
    }
    case Qt::ToolTipRole:
      // Tabs become line breaks, so the parts that share one line in the cell are stacked in the
      // tip.
      return QString::fromStdString(tabella_->Testo(riga, colonna))
          .replace(QLatin1Char('\t'), QLatin1Char('\n'));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole:
      // Red goes to the second column of the one row the table marks; an empty value elsewhere
      // leaves the view's default colour.
      if (colonna == 2 && riga == tabella_->RigaMarcata()) return QColor(255, 0, 0);
      return {};
    default:
      return {};
  }
}

QVariant ModelloRisultatiPali::headerData(int sezione, Qt::Orientation verso, int ruolo) const {
  if (ruolo == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  if (ruolo != Qt::DisplayRole) return {};
  if (verso == Qt::Horizontal)
    return sezione >= 0 && sezione < 3 ? intestazioni_[sezione] : QVariant();
  // The vertical header takes its text from column 0: section 0 reads row 1.
  return QString::fromStdString(tabella_->Testo(sezione + 1, 0));
}

FRM_OUTPALI::FRM_OUTPALI(Progetto& p, std::function<void()> ridisegna, QWidget* parent)
    : QDialog(parent), p_(p), ridisegna_(std::move(ridisegna)) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  TraduciForm(this, true);
  setWindowTitle(T(836));
  // Must exist before the model is made, because the view asks the model for its row count as soon
  // as it is attached.
  tabella_ = std::make_shared<const TabellaRisultatiPali>(p_, SeparatoreDecimaleUtente(),
                                                          EtichettaForze());

  FG2 = new QTableView(this);
  FG2->setObjectName(QStringLiteral("FG2"));
  // A view does not own its model, so the model gets the view as parent and is deleted with it.
  FG2->setModel(new ModelloRisultatiPali(tabella_, FG2));
  FG2->setSelectionBehavior(QAbstractItemView::SelectRows);
  FG2->setSelectionMode(QAbstractItemView::SingleSelection);
  FG2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FG2->setWordWrap(false);
  // Keeps the standard context menu event from acting here; the filter on the viewport opens the
  // menu instead.
  FG2->setContextMenuPolicy(Qt::PreventContextMenu);
  FG2->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  FG2->horizontalHeader()->setMinimumHeight(2 * FG2->horizontalHeader()->fontMetrics().height() +
                                            8);
  FG2->verticalHeader()->setFixedWidth(Pixel(*this, 1380));
  FG2->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // A column is at least as wide as its header's lines and the texts of the first rows (one
  // group is like the next), so nothing is cut without measuring every row of a long run.
  const int larghezze[3] = {3000, 4200, 1575};
  const QFontMetrics testo(FG2->font()), testata(FG2->horizontalHeader()->font());
  const QAbstractItemModel* modello = FG2->model();
  const int campione = std::min(modello->rowCount(), 300);
  // The sum starts with what is not a column: the row header, the frame on both sides and the
  // scroll bar. With the column widths added it becomes the minimum width, so no sideways
  // scrolling is needed.
  int larghezza = FG2->verticalHeader()->width() + 2 * FG2->frameWidth() +
                  FG2->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < 3; ++c) {
    int w = Pixel(*this, larghezze[c]);
    for (const QString& riga :
         modello->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
      w = std::max(w, testata.horizontalAdvance(riga) + 20);
    for (int r = 0; r < campione; ++r)
      w = std::max(w, testo.horizontalAdvance(modello->index(r, c).data().toString()) + 16);
    FG2->setColumnWidth(c, w);
    larghezza += w;
  }
  FG2->setMinimumSize(larghezza, 14 * FG2->verticalHeader()->defaultSectionSize());

  mnufile = new QMenu(this);
  mnucopia = mnufile->addAction(QStringLiteral("Copy"));
  mnucopia->setShortcut(QKeySequence::Copy);
  mnucopia->setShortcutContext(Qt::WindowShortcut);
  // The window needs the action as well: a shortcut known just to a popup menu would not fire from
  // the keyboard.
  addAction(mnucopia);
  connect(mnucopia, &QAction::triggered, this, &FRM_OUTPALI::mnucopia_Click);
  connect(FG2, &QTableView::doubleClicked, this,
          [this](const QModelIndex& i) { FG2_DblClick(i.row() + 1); });
  // The menu comes on the right button's release over the table.
  FG2->viewport()->installEventFilter(new FiltroEventi(this, [this](QObject*, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::RightButton) mnufile->popup(m->globalPosition().toPoint());
    }
    // The release is watched, not consumed, so the table still handles it.
    return false;
  }));
  // The table's own Ctrl+C would copy one cell: it copies the whole table here too.
  FG2->installEventFilter(new FiltroEventi(this, [this](QObject*, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy))
      return false;
    mnucopia_Click();
    return true;
  }));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FG2);
  resize(sizeHint());

  // Rows start at 1 here, so 0 means that there is no row to show first.
  if (const int r = tabella_->RigaSelezionata(); r > 0) {
    const QModelIndex primo = FG2->model()->index(r - 1, 0);
    FG2->selectionModel()->select(primo,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the keyboard position without touching the row selection made just before.
    FG2->selectionModel()->setCurrentIndex(primo, QItemSelectionModel::NoUpdate);
    FG2->scrollTo(primo, QAbstractItemView::PositionAtTop);
  }
  ImpostaGuidaF1(this, kGuidaRisultati);
}

void FRM_OUTPALI::FG2_DblClick(int riga) {
  const int superficie = tabella_->SuperficieDellaRiga(riga);
  // A row that belongs to no surface gives less than 1, and the project stays as it was.
  if (superficie < 1) return;
  p_.StatoSuperfici.SuperficieCorrente = superficie;
  // Both fields are set before the redraw, which needs the new surface and the mode that shows the
  // current one.
  p_.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCorrente;
  if (ridisegna_) ridisegna_();
}

void FRM_OUTPALI::mnucopia_Click() {
  QClipboard* appunti = QGuiApplication::clipboard();
  appunti->clear();
  appunti->setText(QString::fromStdString(tabella_->TestoCopia()));
}

}  // namespace vardo
