/*
 * Shows the DEM results of one surface at a time in a grid with a row per block, and the surface's
 * total and mean safety factors below it. The constructor builds the widgets and loads surface 1;
 * a choice in the list then changes superficie_, which the grid, the face choice and the copied
 * text all read, and reloads grid and labels. Each row shows one face of its block, face 4 at
 * first, and choosing another face rewrites that row alone. Surfaces and blocks are numbered from
 * 1 and looked up through In, so a surface without results gives an empty grid instead of an
 * error.
 */
#include "dem/frm_demout.h"

#include <cmath>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include "dem/grafico_dem.h"
#include "model/array_util.h"
#include "model/costanti.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

// The heading table, the width table, the column numbers written by RigaFaccia and Load_Fg3 and
// the last column in TestoCopia all follow this count and order; a new column has to be added to
// each of them.
constexpr int kColonne = 14;
// Includes the heading row, so 499 rows are left for blocks before Load_Fg3 has to add more.
constexpr int kRigheMinime = 500;
// Radians to degrees as this window has always shown them.

QString T(int32_t id, const char* predefinito) {
  return QString::fromStdString(TestoLingua(id, predefinito));
}

// The grid's headings in the session's language, each with the unit its column is shown in.
enum class UnitaColonna { Nessuna, Pressione, Lunghezza, Gradi };
// An id of 0 marks a symbol that is the same in every language: predefinito is then shown as it
// stands, without a lookup.
struct Intestazione {
  int32_t id;
  const char* predefinito;
  UnitaColonna unita;
};
const Intestazione kIntestazioni[kColonne] = {
    {0, "Nr", UnitaColonna::Nessuna},
    {106018, "Face", UnitaColonna::Nessuna},
    {106012, "Normal stress", UnitaColonna::Pressione},
    {106013, "Tangential stress", UnitaColonna::Pressione},
    {106014, "Tangential displacement", UnitaColonna::Lunghezza},
    {106015, "Shear strength", UnitaColonna::Pressione},
    {106016, "Iterations", UnitaColonna::Nessuna},
    {106017, "Yielding", UnitaColonna::Nessuna},
    {0, "Fsj", UnitaColonna::Nessuna},
    {0, "\u03C6", UnitaColonna::Gradi},
    {0, "c", UnitaColonna::Pressione},
    {106019, "Slice width", UnitaColonna::Lunghezza},
    {106020, "Slice inclination", UnitaColonna::Gradi},
    {106021, "Length", UnitaColonna::Lunghezza}};

QString Unita(const std::string& etichetta) {
  return QStringLiteral("[") + QString::fromStdString(etichetta).trimmed() + QStringLiteral("]");
}

// The unit goes on a line of its own after a newline. The constructor splits the text there, so
// that a column needs only the width of the longer line and not of both together.
QString TestoIntestazione(const Intestazione& i) {
  QString t = i.id != 0 ? T(i.id, i.predefinito) : QString::fromUtf8(i.predefinito);
  switch (i.unita) {
    case UnitaColonna::Nessuna:
      return t;
    case UnitaColonna::Pressione:
      return t + QLatin1Char('\n') + Unita(EtichettaPressioni());
    case UnitaColonna::Lunghezza:
      return t + QLatin1Char('\n') + Unita(EtichettaLunghezze());
    case UnitaColonna::Gradi:
      return t + QStringLiteral("\n[\u00B0]");
  }
  return t;
}

// Lengths of the results are in metres; the grid shows them in the display unit.
double InLunghezzaVisualizzata(double metri) {
  // The factor is metres per display unit, hence the division: with a factor of 0.01, 0.25 m is
  // shown as 25. A factor that is zero or negative leaves the value in metres.
  const double f = FattoreLunghezze();
  return f > 0 ? metri / f : metri;
}

QString Numero(double v, int decimali) {
  return QString::fromStdString(TestoArrotondato(v, decimali, SeparatoreDecimaleUtente()));
}

// Bounds-checked access that gives null for an index outside the vector, so callers test the
// pointer instead of the size. Index 0 is accepted although results start at 1; callers must not
// take it for a block.
template <class T>
const T* In(const std::vector<T>& v, long i) {
  return i >= 0 && i < static_cast<long>(v.size()) ? &v[static_cast<std::size_t>(i)] : nullptr;
}

QLabel* Etichetta(const QString& testo, QWidget* genitore) {
  auto* l = new QLabel(testo, genitore);
  // Rich text is needed for the subscripts and superscripts of the formulas.
  l->setTextFormat(Qt::RichText);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// A fraction: the numerator over a line over the denominator.
QWidget* Frazione(QLabel* sopra, QLabel* sotto, QWidget* genitore) {
  auto* w = new QWidget(genitore);
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(1);
  auto* linea = new QFrame(w);
  linea->setFrameShape(QFrame::HLine);
  linea->setFrameShadow(QFrame::Plain);
  // Label1TauR and Label1TauF are plain labels not made by Etichetta, so the centring is set here
  // for them.
  sopra->setAlignment(Qt::AlignCenter);
  sotto->setAlignment(Qt::AlignCenter);
  v->addWidget(sopra);
  v->addWidget(linea);
  v->addWidget(sotto);
  return w;
}

}  // namespace

FRM_DEMOUT::FRM_DEMOUT(const Progetto& p, QWidget* parent) : QDialog(parent), p_(p) {
  setWindowTitle(T(106029, "DEM results"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);

  Label1 = new QLabel(T(106010, "Surface number"), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setMinimumWidth(80);
  Label6 = new QLabel(T(106011, "Face index"), this);
  Label11 = Etichetta(QStringLiteral("1"), this);
  Label12 = Etichetta(QStringLiteral("2"), this);
  Label13 = Etichetta(QStringLiteral("3"), this);
  Label14 = Etichetta(QStringLiteral("4"), this);
  auto* Shape1 = new QFrame(this);
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setFixedSize(28, 28);
  Label20 = new QLabel(this);

  FG3 = new FlexGrid(this);
  FG3->SetRows(kRigheMinime);
  FG3->SetCols(kColonne);
  FG3->SetFixedRows(1);
  FG3->SetFixedCols(1);
  for (int c = 0; c < kColonne; ++c) FG3->SetTextMatrix(0, c, TestoIntestazione(kIntestazioni[c]));
  FG3->SetColComboList(
      1, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
  FG3->SetRowHeight(0, 4 * fontMetrics().height());
  const int larghezze[kColonne] = {40, 42, 75, 80, 112, 80, 85, 92, 60, 50, 80, 80, 85, 60};
  // Each column as wide as the longest line of its heading in the session's language.
  const QFontMetrics misure(FG3->horizontalHeader()->font());
  int totale = 0;
  for (int c = 0; c < kColonne; ++c) {
    // The table gives the least width, and each heading line may raise it, with 16 pixels to
    // spare: a line of 90 pixels widens a column of 75 to 106.
    int w = larghezze[c];
    for (const QString& riga : FG3->TextMatrix(0, c).split(QLatin1Char('\n')))
      w = std::max(w, misure.horizontalAdvance(riga) + 16);
    FG3->SetColWidth(c, w);
    totale += w;
  }
  FG3->horizontalHeader()->setDefaultAlignment(
      Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
  FG3->setMinimumSize(std::max(1080, totale + FG3->verticalHeader()->sizeHint().width() + 24), 360);
  // Without tracking, Qt sends mouse moves only while a button is held, and the millimetre tip
  // needs them all. Mouse events of the grid arrive at its viewport, which is the object
  // eventFilter tests for.
  FG3->setMouseTracking(true);
  FG3->viewport()->setMouseTracking(true);
  FG3->viewport()->installEventFilter(this);
  FG3->installEventFilter(this);

  Label1TauR = new QLabel(this);
  Label1TauF = new QLabel(this);
  LabelFs = new QLabel(this);
  LabelFsMed = new QLabel(this);
  for (QLabel* l : {LabelFs, LabelFsMed}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  Label23 = new QLabel(T(106024, "CTRL+Q: show this window again"), this);

  mnumodifica = new QMenu(T(106025, "Edit"), this);
  mnucopia = mnumodifica->addAction(T(106026, "Copy"));
  mnucopia->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // The menu exists only as a popup, so the action is also added to the dialog; with this context
  // Ctrl+C then works while the grid or another child has the focus.
  mnucopia->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(mnucopia);
  connect(mnucopia, &QAction::triggered, this, [this] { mnucopia_Click(); });

  // The face square: 2 above, 1 left, 3 right, 4 below.
  auto* facce = new QGridLayout;
  facce->setSpacing(2);
  facce->addWidget(Label12, 0, 1);
  facce->addWidget(Label11, 1, 0);
  facce->addWidget(Shape1, 1, 1);
  facce->addWidget(Label13, 1, 2);
  facce->addWidget(Label14, 2, 1);

  auto* alto = new QHBoxLayout;
  alto->addWidget(Label1);
  alto->addWidget(ComboBox1);
  alto->addSpacing(24);
  alto->addWidget(Label6);
  alto->addLayout(facce);
  alto->addSpacing(24);
  alto->addWidget(Label20);
  alto->addStretch(1);

  // Fs = Στr / Στf = totals = factor
  auto* globale = new QHBoxLayout;
  globale->addWidget(Etichetta(QStringLiteral("Fs="), this));
  globale->addWidget(Frazione(Etichetta(QStringLiteral("\u03A3\u03C4<sub>r</sub>"), this),
                              Etichetta(QStringLiteral("\u03A3\u03C4<sub>f</sub>"), this), this));
  globale->addWidget(Etichetta(QStringLiteral("="), this));
  globale->addWidget(Frazione(Label1TauR, Label1TauF, this));
  globale->addWidget(Etichetta(QStringLiteral("="), this));
  globale->addWidget(LabelFs);
  globale->addSpacing(48);
  // Fs = ΣFsj / n = mean
  globale->addWidget(Etichetta(QStringLiteral("Fs="), this));
  globale->addWidget(Frazione(Etichetta(QStringLiteral("\u03A3<sup>n</sup> Fsj"), this),
                              Etichetta(QStringLiteral("n"), this), this));
  globale->addWidget(Etichetta(QStringLiteral("="), this));
  globale->addWidget(LabelFsMed);
  globale->addStretch(1);
  globale->addWidget(Label23, 0, Qt::AlignBottom);

  auto* v = new QVBoxLayout(this);
  v->addLayout(alto);
  v->addWidget(FG3, 1);
  v->addLayout(globale);
  v->setSizeConstraint(QLayout::SetFixedSize);

  // Only the face column is edited, through its drop-down.
  FG3->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The edit triggers are off, so the double click opens the editor itself. The signal counts
  // table columns, which leave out the fixed one: table column 0 is grid column 1, the face.
  connect(FG3, &QTableWidget::cellDoubleClicked, this, [this](int riga, int colonna) {
    if (colonna + FG3->FixedCols() != 1) return;
    if (QTableWidgetItem* i = FG3->item(riga, colonna)) FG3->editItem(i);
  });
  connect(FG3, &FlexGrid::AfterEdit, this, [this](int riga, int colonna) {
    if (colonna == 1) SceltaFaccia(riga);
  });

  // Load: the surface numbers, surface 1, face 4.
  ComboBox1->clear();
  // The list comes from the project's surfaces and not from the results, so a surface without DEM
  // results can be chosen too and shows an empty grid.
  const long N = UBound(p_.ModelloSezione.SuperficiQualsiasi);
  for (long i = 1; i <= N; ++i) ComboBox1->addItem(QString::number(i));
  if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
  // Must be set before Load_Fg3, which takes the surface from it.
  superficie_ = 1;
  Load_Fg3();
  ScriviLabel(1);
  // The activated signal comes only from a choice by the user, so setCurrentIndex above does not
  // load the grid a second time.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1_Click(); });
}

void FRM_DEMOUT::ComboBox1_Click() {
  // List entry 0 is surface 1.
  superficie_ = static_cast<int16_t>(ComboBox1->currentIndex() + 1);
  Load_Fg3();
  ScriviLabel(superficie_);
}

// Writes columns 2 to 10, those that depend on the face; the block's own width, inclination and
// length come from Load_Fg3 and stay as they are. A missing surface or block, or a face outside 1
// to 4, leaves the whole row untouched.
void FRM_DEMOUT::RigaFaccia(int riga, int f) {
  const RecordRisultatoDEM* r = In(p_.RisultatiDEM, superficie_);
  if (r == nullptr || f < 1 || f > 4) return;
  const RecordConcioDEM* b = In(r->Conci, riga);
  if (b == nullptr) return;
  const auto fi = static_cast<std::size_t>(f);
  // Face 2 shows dashes for stresses, displacement, strength, iterations and state, yet its
  // friction angle and cohesion are still written below.
  if (f == 2) {
    for (int c = 2; c <= 7; ++c) FG3->SetTextMatrix(riga, c, QStringLiteral("--"));
  } else {
    FG3->SetTextMatrix(riga, 2, Numero(b->TensioneNormale[fi], 2));
    FG3->SetTextMatrix(riga, 3, Numero(b->TensioneTangenziale[fi], 2));
    FG3->SetTextMatrix(riga, 4, Numero(InLunghezzaVisualizzata(b->SpostamentoTangenziale[fi]), 4));
    FG3->SetTextMatrix(riga, 5, Numero(b->Resistenza[fi], 2));
    FG3->SetTextMatrix(riga, 6, QString::number(b->IterazioniFaccia[fi]));
    // The characters are taken at their full length, so padding blanks are trimmed before the
    // comparison. Whatever is not exactly YES counts as elastic.
    const auto& pl = b->Plasticizzata[fi].c;
    const bool plastica = QString::fromLatin1(pl.data(), static_cast<int>(pl.size())).trimmed() ==
                          QStringLiteral("YES");
    FG3->SetTextMatrix(riga, 7, plastica ? T(106027, "Yielded") : T(106028, "Elastic"));
  }
  const float* fs = In(r->FsConci, riga);
  // The block's factor is shown with face 4 only. For the other faces the cell is emptied,
  // otherwise a row switched from 4 to 1 would keep the old factor.
  FG3->SetTextMatrix(riga, 8, f == 4 && fs != nullptr ? Numero(*fs, 3) : QString());
  // The first index picks the parameter, 0 for the friction angle in radians and 1 for the
  // cohesion, and the second the face. An angle of 0.5236 is shown as 30.0.
  FG3->SetTextMatrix(riga, 9, Numero(b->ParametriFaccia[0][fi] * kGradiPerRadianteArrotondato, 1));
  FG3->SetTextMatrix(riga, 10, Numero(b->ParametriFaccia[1][fi], 3));
}

void FRM_DEMOUT::Load_Fg3() {
  // Cleared before anything is tested, so that neither a shorter surface nor one without results
  // keeps rows of the surface shown before.
  FG3->ClearRange(1, 0, FG3->Rows() - 1, kColonne - 1);
  Label20->clear();
  const RecordRisultatoDEM* r = In(p_.RisultatiDEM, superficie_);
  if (r == nullptr) return;
  // The rows needed are the heading, u blocks and a spare one. With 500 rows, 498 blocks still
  // fit, while 499 raise the count to 501. The grid only grows here.
  const long u = UBound(r->Conci);
  // A surface of many blocks keeps a spare row, as the grid always had.
  if (u + 1 > FG3->Rows() - 1) FG3->SetRows(static_cast<int>(u + 2));
  for (long i = 1; i <= u; ++i) {
    const int riga = static_cast<int>(i);
    FG3->SetTextMatrix(riga, 0, QString::number(i));
    FG3->SetTextMatrix(riga, 1, QStringLiteral("4"));
    RigaFaccia(riga, 4);
    // The base length runs along the slope and the angle is in radians, so the slice width is its
    // horizontal projection: 2 m at 0.5236 gives 1.73, 30.00 and 2.000 when the display unit is
    // the metre. If either value is missing, the three cells stay empty.
    const float* L = In(r->LunghezzaBaseConci, i);
    const float* a = In(r->AlfaConci, i);
    if (L != nullptr && a != nullptr) {
      FG3->SetTextMatrix(riga, 11, Numero(InLunghezzaVisualizzata(*L * std::cos(*a)), 2));
      FG3->SetTextMatrix(riga, 12, Numero(*a * kGradiPerRadianteArrotondato, 2));
      FG3->SetTextMatrix(riga, 13, Numero(InLunghezzaVisualizzata(*L), 3));
    }
  }
  if (u < 1) return;
  // The flag holds -1 for true; any other value is shown as a linear analysis.
  if (r->AnalisiNonLineare == -1)
    Label20->setText(QStringLiteral("[") + T(106022, "Nonlinear analysis. Number of iterations=") +
                     QString::number(r->Iterazioni) + QStringLiteral("]"));
  else
    Label20->setText(QStringLiteral("[") + T(106023, "Linear analysis") + QStringLiteral("]"));
}

void FRM_DEMOUT::ScriviLabel(int j) {
  // Emptied first, because the returns below would otherwise leave the figures of the previous
  // surface.
  for (QLabel* l : {Label1TauR, Label1TauF, LabelFs, LabelFsMed}) l->clear();
  const RecordRisultatoDEM* r = In(p_.RisultatiDEM, j);
  if (r == nullptr || UBound(r->Conci) < 1) return;
  Label1TauR->setText(Numero(r->ResistenzaTotale, 2));
  Label1TauF->setText(Numero(r->AzioneTotale, 2));
  LabelFs->setText(Numero(r->Fs, 3));
  // The mean divides by the number of stored block factors, not by the number of blocks. Factors
  // 1.2, 1.5 and 1.8 add up to 4.5 and give 1.50.
  const long u = UBound(r->FsConci);
  if (u <= 0) return;
  double somma = 0;
  for (long k = 1; k <= u; ++k) somma += r->FsConci[static_cast<std::size_t>(k)];
  LabelFsMed->setText(Numero(somma / static_cast<double>(u), 2));
}

// Runs after an edit of the face column and reads the new face back from the cell's text. A face
// of 0 or a surface without blocks changes nothing.
void FRM_DEMOUT::SceltaFaccia(int riga) {
  const int f = static_cast<int>(ValoreNumerico(FG3->TextMatrix(riga, 1).toStdString()));
  const RecordRisultatoDEM* r = In(p_.RisultatiDEM, superficie_);
  if (f == 0 || r == nullptr || UBound(r->Conci) < 1) return;
  RigaFaccia(riga, f);
  Grassetto(f);
}

// Label k stands at index k - 1. The other three return to normal weight, so at most one face is
// marked.
void FRM_DEMOUT::Grassetto(int f) {
  QLabel* const etichette[] = {Label11, Label12, Label13, Label14};
  for (int k = 0; k < 4; ++k) {
    QFont font = etichette[k]->font();
    font.setBold(k + 1 == f);
    etichette[k]->setFont(font);
  }
}

QString FRM_DEMOUT::TestoCopia() const {
  QString s;
  const RecordRisultatoDEM* r = In(p_.RisultatiDEM, superficie_);
  // At least 499 rows are copied, empty ones included, however few blocks there are; a surface of
  // 600 blocks gives 600.
  const int ultima =
      std::max<int>(kRigheMinime - 1, r != nullptr ? static_cast<int>(UBound(r->Conci)) : 0);
  for (int i = 1; i <= ultima; ++i) {
    // Starts at column 1, so the block numbers are left out, as is the heading row. A tab follows
    // every cell, the last one too, and a carriage return ends the row.
    for (int c = 1; c <= 13; ++c) {
      s += FG3->TextMatrix(i, c);
      s += QLatin1Char('\t');
    }
    s += QLatin1Char('\r');
  }
  return s;
}

void FRM_DEMOUT::mnucopia_Click() {
  QClipboard* a = QGuiApplication::clipboard();
  a->clear();
  a->setText(TestoCopia());
}

bool FRM_DEMOUT::eventFilter(QObject* o, QEvent* e) {
  if (o == FG3->viewport()) {
    if (e->type() == QEvent::MouseMove) {
      const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
      // Outside the cells rowAt and columnAt give -1, which becomes 0 once the single fixed row or
      // column is added, so the test below also rejects those positions.
      const int riga = FG3->rowAt(pos.y()) + FG3->FixedRows();
      const int colonna = FG3->columnAt(pos.x()) + FG3->FixedCols();
      if (colonna == 4 && riga >= 1) {
        // The cell is in the display length unit; the tip gives millimetres.
        const double f = FattoreLunghezze() > 0 ? FattoreLunghezze() : 1.0;
        // Multiplying by the factor undoes InLunghezzaVisualizzata: a cell of 1.2300 with a factor
        // of 0.01 gives 12.3 mm. The source is the cell's text, so the tip is no finer than its
        // four decimals.
        const double v = ValoreNumerico(FG3->TextMatrix(riga, 4).toStdString()) * f * 1000;
        FG3->setToolTip(QString::fromStdString(TestoSingoloRegionale(static_cast<float>(v),
                                                                     SeparatoreDecimaleUtente())) +
                        QStringLiteral(" mm"));
      }
    } else if (e->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
      // The press is consumed here, so the table does not also handle it as a click on a cell.
      mnumodifica->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void FRM_DEMOUT::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    MostraGuida(this, 0, {});
    return;
  }
  // Other keys must reach QDialog, which closes the window on Esc.
  QDialog::keyPressEvent(e);
}

}  // namespace vardo
