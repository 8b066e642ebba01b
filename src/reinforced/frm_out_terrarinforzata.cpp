/*
 * Shows the compound checks in a grid, one row per check, and draws the surfaces of the row the
 * user picks. MostraVerificheComposite creates the dialog or brings the open one forward, through
 * a single shared pointer. Form_Load sets the texts and calls Riempi, which rebuilds the rows from
 * the project and then fits the columns. Clicks, moves of the current cell and tick boxes all lead
 * to SelezionaRiga, which reads key, tick and index back from the grid, so the cells themselves
 * are the state of a row.
 */
#include "reinforced/frm_out_terrarinforzata.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "reinforced/verifiche_composite_tr.h"

namespace vardo {

namespace {

// Grid columns, which are also the indices into the Testi of a row that Riempi copies: the two
// must change together.
constexpr int kColonnaChiave = 1;
constexpr int kColonnaFs = 4;
constexpr int kColonnaVerifica = 5;
constexpr int kColonnaIndice = 6;
// Widths in points; column 0 is already three times its design width.
constexpr std::array<double, kColonneVerificheComposite> kLarghezze = {18,   24, 48,   76.5,
                                                                       49.5, 81, 72.75};
const QColor kSoddisfatta(0, 192, 0);
const QColor kNonSoddisfatta(255, 0, 0);

// The one place that knows the open dialog. It is returned by reference so that callers can set
// it, and the QPointer turns null by itself when the dialog is destroyed.
QPointer<FRM_OUT_TERRARINFORZATA>& dialogoAperto() {
  static QPointer<FRM_OUT_TERRARINFORZATA> d;
  return d;
}

QString T(int32_t id, const std::string& predefinito = {}) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// The tick box with the work kind's text beside it.
class DelegatoVerifica : public QStyledItemDelegate {
 public:
  explicit DelegatoVerifica(FlexGrid* griglia) : QStyledItemDelegate(griglia), griglia_(griglia) {}

  // Draws in two passes: the style paints the cell's background and selection without its text,
  // then the box and the text go on top. Otherwise the style would put the text under the box.
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QStyleOptionViewItem sfondo = o;
    initStyleOption(&sfondo, i);
    const QString testo = sfondo.text;
    sfondo.text.clear();
    const QWidget* vista = o.widget;
    QStyle* stile = vista ? vista->style() : QApplication::style();
    stile->drawControl(QStyle::CE_ItemViewItem, &sfondo, p, vista);
    QStyleOptionButton casella;
    if (vista) casella.initFrom(vista);
    const int w = stile->pixelMetric(QStyle::PM_IndicatorWidth, &casella, vista);
    const int h = stile->pixelMetric(QStyle::PM_IndicatorHeight, &casella, vista);
    // The box starts 3 pixels from the left edge and the text at w + 5. With a box 13 pixels wide,
    // the box takes offsets 3 to 15 and the text begins at 18.
    casella.rect = QRect(o.rect.left() + 3, o.rect.center().y() - h / 2, w, h);
    casella.state = QStyle::State_Enabled | (Spuntata(i) ? QStyle::State_On : QStyle::State_Off);
    stile->drawPrimitive(QStyle::PE_IndicatorCheckBox, &casella, p, vista);
    const QRect area = o.rect.adjusted(w + 5, 0, 0, 0);
    p->save();
    p->setPen(o.palette.color((o.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                 : QPalette::Text));
    p->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, testo);
    p->restore();
  }

 private:
  // The model counts body cells only, while FlexGrid counts its fixed rows and columns too: model
  // row 0 is grid row 1 with one fixed row.
  bool Spuntata(const QModelIndex& i) const {
    return griglia_->CellChecked(i.row() + griglia_->FixedRows(),
                                 i.column() + griglia_->FixedCols());
  }
  FlexGrid* griglia_;
};

}  // namespace

FRM_OUT_TERRARINFORZATA::FRM_OUT_TERRARINFORZATA(Progetto& p, QWidget* parent)
    : QDialog(parent), p_(p) {
  // Closing destroys the dialog, so the next request builds and fills a new one.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("FRM_OUT_TERRARINFORZATA");
  setModal(false);

  Fg3 = new FlexGrid(this);
  Fg3->setObjectName("Fg3");
  Fg3->SetFixedRows(1);
  Fg3->SetFixedCols(1);
  Fg3->SetCols(kColonneVerificheComposite);
  Fg3->SetRows(1);
  Fg3->SetColAlignment(kColonnaChiave, Qt::AlignCenter);
  Fg3->SetColCheckBox(kColonnaVerifica, true);
  // Qt wants the model's column here, 5 - 1 = 4, so the fixed columns must be set beforehand. The
  // view does not take ownership of a delegate; being a child of Fg3 is what frees it.
  Fg3->setItemDelegateForColumn(kColonnaVerifica - Fg3->FixedCols(), new DelegatoVerifica(Fg3));
  Fg3->setContextMenuPolicy(Qt::CustomContextMenu);

  CmdOk = new QPushButton(QStringLiteral("Ok"), this);
  CmdOk->setObjectName("CmdOk");
  CmdOk->setDefault(true);

  mnuPopup = new QMenu(this);
  mnuPopup->setObjectName("mnuPopup");
  // The text stays empty until Form_Load sets it from language id 225.
  QAction* copia = mnuPopup->addAction(QString());
  copia->setObjectName("mnuCopia");
  copia->setData(225);

  auto* colonna = new QVBoxLayout(this);
  colonna->addWidget(Fg3, 1);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch(1);
  pulsanti->addWidget(CmdOk);
  colonna->addLayout(pulsanti);

  connect(CmdOk, &QPushButton::clicked, this, &QDialog::close);
  connect(copia, &QAction::triggered, this, &FRM_OUT_TERRARINFORZATA::Copia);
  // Both signals are needed: a click on the cell that is already current changes nothing in
  // currentCellChanged, and moving by keyboard sends no click.
  connect(Fg3, &QTableWidget::cellClicked, this, [this](int, int) { SelezionaRiga(); });
  connect(Fg3, &QTableWidget::currentCellChanged, this,
          [this](int, int, int, int) { SelezionaRiga(); });
  // A click on a tick box changes what the row shows: the selection follows the new state.
  connect(Fg3, &FlexGrid::CellToggled, this, [this](int, int) { SelezionaRiga(); });
  connect(Fg3, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& punto) { mnuPopup->popup(Fg3->viewport()->mapToGlobal(punto)); });
  ImpostaGuidaF1(this, 1680);  // the page of reinforced earth
}

FRM_OUT_TERRARINFORZATA::~FRM_OUT_TERRARINFORZATA() {
  // Cleared by hand so that nobody gets a dialog that is already being destroyed. The comparison
  // keeps an instance built outside MostraVerificheComposite from clearing the pointer to another
  // one.
  if (dialogoAperto() == this) dialogoAperto() = nullptr;
}

void FRM_OUT_TERRARINFORZATA::Form_Load() {
  setWindowTitle(T(2160));
  mnuPopup->actions().front()->setText(T(225));
  const QStringList intestazioni = {
      QString(), "Nr", "X;Y", "Xc, Yc, Rc", "Fs Min", T(2163, "Verifiche"), "ID Sup"};
  for (int c = 0; c < kColonneVerificheComposite; ++c) Fg3->SetTextMatrix(0, c, intestazioni[c]);
  // Must come before the sum below, because filling the grid also sets the column widths that the
  // window's size is taken from.
  Riempi();
  int larghezza = 0;
  for (int c = 0; c < kColonneVerificheComposite; ++c) larghezza += Fg3->ColWidth(c);
  resize(larghezza + 60, 22 * Fg3->fontMetrics().height());
}

void FRM_OUT_TERRARINFORZATA::AdattaColonne() {
  // The design widths were made for a smaller font: a column grows to what it holds.
  for (int c = 0; c < kColonneVerificheComposite; ++c) {
    // Points to pixels, rounded: at 96 dpi 76.5 points give 102 pixels. This is the least width of
    // a column, which only grows from here.
    int w = static_cast<int>(kLarghezze[static_cast<std::size_t>(c)] * logicalDpiX() / 72.0 + 0.5);
    if (c >= Fg3->FixedCols()) {
      const QFontMetrics m = Fg3->fontMetrics();
      int contenuto = 0;
      for (int r = Fg3->FixedRows(); r < Fg3->Rows(); ++r)
        contenuto = std::max(contenuto, m.horizontalAdvance(Fg3->TextMatrix(r, c)));
      if (c == kColonnaVerifica)
        contenuto += Fg3->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 5;
      w = std::max(
          {w, contenuto + 12, Fg3->horizontalHeader()->sectionSizeHint(c - Fg3->FixedCols())});
    }
    Fg3->SetColWidth(c, w);
  }
}

void FRM_OUT_TERRARINFORZATA::Riempi() {
  const std::vector<RigaVerificaComposita> righe = RigheVerificheComposite(
      p_.SerieVincoli, p_.StatoSuperfici.ElencoSuperfici,
      p_.ModelloSezione.FattoreSicurezzaRichiesto, SeparatoreDecimaleUtente());
  // Rebuilding the rows would otherwise send cell changes to SelezionaRiga and redraw the section
  // from a half-filled grid.
  const QSignalBlocker blocco(Fg3);
  // Going down to the heading row first drops the old rows, so the new ones do not inherit their
  // contents.
  Fg3->SetRows(1);
  Fg3->SetRows(1 + static_cast<int>(righe.size()));
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const RigaVerificaComposita& riga = righe[i];
    for (int c = 1; c < kColonneVerificheComposite; ++c)
      Fg3->SetTextMatrix(r, c, QString::fromStdString(riga.Testi[static_cast<std::size_t>(c)]));
    Fg3->SetCellChecked(r, kColonnaVerifica, false);
    Fg3->SetCellForeColor(r, kColonnaFs, riga.Soddisfatta ? kSoddisfatta : kNonSoddisfatta);
  }
  AdattaColonne();
}

void FRM_OUT_TERRARINFORZATA::SelezionaRiga() {
  const int r = Fg3->Row();
  // No row of data is current, as in an empty grid or on the heading.
  if (r < Fg3->FixedRows()) return;
  const std::string chiave = Fg3->TextMatrix(r, kColonnaChiave).toStdString();
  const long indice =
      static_cast<long>(ValoreNumerico(Fg3->TextMatrix(r, kColonnaIndice).toStdString()));
  // The canvas is redrawn only when the call reports that it is needed.
  if (MostraSuperficiRiga(p_, chiave, Fg3->CellChecked(r, kColonnaVerifica), indice))
    RidisegnaCanvas();
}

void FRM_OUT_TERRARINFORZATA::Copia() {
  QClipboard* appunti = QApplication::clipboard();
  appunti->clear();
  // The range starts at 0, 0, so the headings and the fixed column are copied as well.
  appunti->setText(Fg3->ClipText(0, 0, Fg3->Rows() - 1, Fg3->Cols() - 1));
}

FRM_OUT_TERRARINFORZATA* MostraVerificheComposite(Progetto& p,
                                                  const std::function<void(QWidget*)>& registra,
                                                  QWidget* genitore) {
  // A reference to the shared pointer: the assignment below is what makes the new dialog the open
  // one.
  QPointer<FRM_OUT_TERRARINFORZATA>& d = dialogoAperto();
  if (!d) {
    d = new FRM_OUT_TERRARINFORZATA(p, genitore);
    d->ImpostaIndiceTerraArmata(1);
    d->Form_Load();
    if (registra) registra(d);
  }
  d->show();
  d->raise();
  d->activateWindow();
  return d;
}

FRM_OUT_TERRARINFORZATA* VerificheCompositeAperte() { return dialogoAperto(); }

}  // namespace vardo
