// The loads page of the side panel (tab 4): the grids of the point and distributed loads, their
// Apply and row delete, the two drawing scales of the load arrows, and the empty distributed
// load the canvas fills (command 381).

#include "editor/frm_disegno_carichi.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/frm_disegno.h"
#include "editor/pagina_carichi.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {

namespace {

constexpr int kSchedaCarichi = 4;
constexpr int kIdApplica = 662;
constexpr int kAltezzaIntestazione = 42;  // pixels: two-line headings
// Column widths in pixels, the fixed column first; the last point-load column keeps the grid's.
constexpr int kLarghezzeConcentrati[] = {5, 27, 41, 41, 42, 44};
constexpr int kLarghezzeDistribuiti[] = {5, 27, 40, 40, 40, 48};

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

EtichetteCarichi Etichette() {
  return {EtichettaLunghezze(), EtichettaForze(), EtichettaPressioni()};
}

// The widget belongs to genitore through Qt's parent link, so nothing here deletes it. Columns
// from quante onwards keep the width the grid gave them, which lets a width table be shorter than
// the grid.
FlexGrid* GrigliaCarichi(QWidget* genitore, const char* nome, int colonne, const int* larghezze,
                         int quante) {
  auto* g = new FlexGrid(genitore);
  g->setObjectName(nome);
  g->SetCols(colonne);
  g->SetRows(kRigheCarichi);
  for (int c = 0; c < quante; ++c) g->SetColWidth(c, larghezze[c]);
  g->setMinimumHeight(150);
  return g;
}

// Copies the whole grid, headings and fixed column included, into a plain table. The model
// functions work on that table, and Scrivi brings the result back to the widget.
TestiGriglia Leggi(const FlexGrid& g) {
  TestiGriglia t = GrigliaVuota(g.Rows(), g.Cols());
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c)
      t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = S(g.TextMatrix(r, c));
  return t;
}

void Scrivi(FlexGrid& g, const TestiGriglia& t) {
  // The grid grows with the table and never shrinks.
  if (static_cast<int>(t.size()) > g.Rows()) g.SetRows(static_cast<int>(t.size()));
  // The earlier state is saved and put back, not simply set to true, so a caller that had already
  // switched updates off keeps them off.
  const bool aggiorna = g.updatesEnabled();
  g.setUpdatesEnabled(false);
  for (std::size_t r = 0; r < t.size(); ++r)
    for (std::size_t c = 0; c < t[r].size() && static_cast<int>(c) < g.Cols(); ++c) {
      // A cell that already shows the right text is left alone, and table columns beyond the
      // grid's last one are dropped.
      const QString testo = Q(t[r][c]);
      if (g.TextMatrix(static_cast<int>(r), static_cast<int>(c)) != testo)
        g.SetTextMatrix(static_cast<int>(r), static_cast<int>(c), testo);
    }
  g.setUpdatesEnabled(aggiorna);
}

void PreparaColonne(FlexGrid& g) {
  for (int c = 1; c < g.Cols(); ++c) g.SetColAlignment(c, Qt::AlignCenter);
  g.SetRowHeight(0, kAltezzaIntestazione);
}

// The widths of the layout are the least a column gets: one whose heading or values would be
// cut in the system font is widened to them.
void AdattaColonne(FlexGrid& g, const int* larghezze, int quante) {
  // Headings and values are measured separately because the header can have its own font.
  const QFontMetrics fm(g.font());
  const QFontMetrics fmTitoli(g.horizontalHeader()->font());
  for (int c = 1; c < g.Cols(); ++c) {
    // Starting from the layout width, not the current one, lets a column narrow again once a long
    // value is gone. With a layout width of 41 and a widest text of 50 pixels, the column becomes
    // 62; with a text of 20 it goes back to 41. A column without a layout width starts from its
    // current one and so can only grow.
    int w = c < quante ? larghezze[c] : g.ColWidth(c);
    for (const QString& riga : g.TextMatrix(0, c).split('\n'))
      w = std::max(w, fmTitoli.horizontalAdvance(riga) + 12);
    for (int r = 1; r < g.Rows(); ++r) {
      const QString t = g.TextMatrix(r, c);
      if (!t.isEmpty()) w = std::max(w, fm.horizontalAdvance(t) + 12);
    }
    if (w != g.ColWidth(c)) g.SetColWidth(c, w);
  }
}

// Text that gives a non-finite number, or one beyond the range of a float, yields 0. The limit is
// tested on the double because converting an out-of-range value to float is undefined: 1e39
// becomes 0, not infinity.
float Scala(const QString& testo) {
  const double v = ValoreNumerico(S(testo));
  return std::isfinite(v) && std::fabs(v) <= 3.4e38 ? static_cast<float>(v) : 0.0f;
}

}  // namespace

// Builds the page inside the existing tab, so TabControl must already hold its page 4.
// ControlliCarichi is a child of the form and the widgets are children of the page. The rest of
// the form reaches this page through the hooks set here: RiempiPagina for the data, Agganci for
// the texts.
void FRM_Disegno::InstallaPaginaCarichi() {
  Carichi = new ControlliCarichi(this);
  ControlliCarichi& k = *Carichi;
  Pict_Carichi = TabControl->widget(kSchedaCarichi);
  auto* strato = new QVBoxLayout(Pict_Carichi);
  strato->setContentsMargins(4, 4, 4, 4);

  k.FrameCariciC = new QGroupBox(Pict_Carichi);
  k.FrameCariciC->setObjectName("FrameCariciC");
  // Only the text number is stored here. The title appears when the CombiPagine hook below runs
  // and looks the number up in the current language.
  k.FrameCariciC->setProperty(kProprietaIdTesto, 566);
  auto* c = new QVBoxLayout(k.FrameCariciC);
  k.Fg2_CarichiC =
      GrigliaCarichi(k.FrameCariciC, "Fg2_CarichiC", kColonneConcentrati, kLarghezzeConcentrati,
                     static_cast<int>(std::size(kLarghezzeConcentrati)));
  c->addWidget(k.Fg2_CarichiC);
  // Both load groups get stretch 1 and share the spare height equally; the scales and the button
  // take none.
  strato->addWidget(k.FrameCariciC, 1);

  k.FrameCarichiD = new QGroupBox(Pict_Carichi);
  k.FrameCarichiD->setObjectName("FrameCarichiD");
  k.FrameCarichiD->setProperty(kProprietaIdTesto, 272);
  auto* d = new QVBoxLayout(k.FrameCarichiD);
  k.Fg2_CarichiD =
      GrigliaCarichi(k.FrameCarichiD, "Fg2_CarichiD", kColonneDistribuiti, kLarghezzeDistribuiti,
                     static_cast<int>(std::size(kLarghezzeDistribuiti)));
  d->addWidget(k.Fg2_CarichiD);
  strato->addWidget(k.FrameCarichiD, 1);

  k.Frame9 = new QGroupBox(Pict_Carichi);
  k.Frame9->setObjectName("Frame9");
  k.Frame9->setProperty(kProprietaIdTesto, 733);
  auto* scale = new QGridLayout(k.Frame9);
  k.Label1_4 = new QLabel(k.Frame9);
  k.Label1_4->setObjectName("Label1_4");
  k.TxtScalaCarichiC = new QLineEdit(k.Frame9);
  k.TxtScalaCarichiC->setObjectName("TxtScalaCarichiC");
  k.TxtScalaCarichiD = new QLineEdit(k.Frame9);
  k.TxtScalaCarichiD->setObjectName("TxtScalaCarichiD");
  scale->addWidget(k.Label1_4, 0, 0, 1, 2);
  scale->addWidget(k.TxtScalaCarichiC, 1, 0);
  scale->addWidget(k.TxtScalaCarichiD, 1, 1);
  strato->addWidget(k.Frame9);

  k.CmdApplicaDistriBuiti = new QPushButton(Pict_Carichi);
  k.CmdApplicaDistriBuiti->setObjectName("CmdApplicaDistriBuiti");
  k.CmdApplicaDistriBuiti->setProperty(kProprietaIdTesto, kIdApplica);
  strato->addWidget(k.CmdApplicaDistriBuiti, 0, Qt::AlignRight);

  RiempiPagina[kSchedaCarichi] = [this] {
    Load_Carichi_Concentrati();
    Load_Carichi_Distribuiti();
  };
  connect(k.CmdApplicaDistriBuiti, &QPushButton::clicked, this,
          [this] { CmdApplicaDistriBuiti_Click(); });
  // Only what the user types: the fill's own writes change nothing.
  connect(k.TxtScalaCarichiC, &QLineEdit::textEdited, this, [this](const QString& t) {
    float& s = progetto().FattoriParziali.ScalaCarichiConcentrati;
    // The comparison comes before the assignment, so typing that leaves the parsed value the same
    // does not mark the project as modified.
    if (s != Scala(t)) progetto().ProgettoModificato = kVero;
    s = Scala(t);
    Canvas_Paint_redraw();
  });
  connect(k.TxtScalaCarichiD, &QLineEdit::textEdited, this, [this](const QString& t) {
    float& s = progetto().FattoriParziali.ScalaCarichiDistribuiti;
    if (s != Scala(t)) progetto().ProgettoModificato = kVero;
    s = Scala(t);
    Canvas_Paint_redraw();
  });
  for (FlexGrid* g : {k.Fg2_CarichiC, k.Fg2_CarichiD})
    g->installEventFilter(new FiltroEventi(g, [this, g](QObject*, QEvent* e) {
      if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete)
        return false;
      // Delete acts on whole rows, and the true that follows marks the key as handled; other
      // events return false and go on to the grid.
      Fg2_Cancella_Riga(*g);
      return true;
    }));

  Agganci.EtichettaCarichi = [this] {
    Carichi->Label1_4->setText(Q(TestoLingua(31103, "Concentrati-Distribuiti")));
  };
  // The hook already installed is kept and called first. Assigning the new one without it would
  // leave the texts of whoever registered earlier untranslated.
  auto altre = std::move(Agganci.CombiPagine);
  Agganci.CombiPagine = [this, altre] {
    if (altre) altre();
    for (QWidget* w : Pict_Carichi->findChildren<QWidget*>()) {
      // A widget without the property gives 0 and is skipped. Label1_4 is such a case and gets its
      // text from EtichettaCarichi instead.
      const int id = w->property(kProprietaIdTesto).toInt();
      if (id <= 0) continue;
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(Q(TestoLingua(id, "")));
      else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(Q(TestoLingua(id, "")));
    }
  };
}

// The order matters: the current cells are read, the model overwrites them, the table is written
// back, and only then are the columns fitted, because the fitting measures the texts in the grid.
// Both scale boxes are refreshed here, the one of the distributed loads included.
void FRM_Disegno::Load_Carichi_Concentrati() {
  ControlliCarichi& k = *Carichi;
  TestiGriglia t = Leggi(*k.Fg2_CarichiC);
  RiempiGrigliaConcentrati(t, progetto(), Etichette(), SeparatoreDecimaleUtente());
  PreparaColonne(*k.Fg2_CarichiC);
  Scrivi(*k.Fg2_CarichiC, t);
  AdattaColonne(*k.Fg2_CarichiC, kLarghezzeConcentrati,
                static_cast<int>(std::size(kLarghezzeConcentrati)));
  const char separatore = SeparatoreDecimaleUtente();
  k.TxtScalaCarichiC->setText(
      Q(TestoSingoloRegionale(progetto().FattoriParziali.ScalaCarichiConcentrati, separatore)));
  k.TxtScalaCarichiD->setText(
      Q(TestoSingoloRegionale(progetto().FattoriParziali.ScalaCarichiDistribuiti, separatore)));
}

void FRM_Disegno::Load_Carichi_Distribuiti() {
  ControlliCarichi& k = *Carichi;
  TestiGriglia t = Leggi(*k.Fg2_CarichiD);
  RiempiGrigliaDistribuiti(t, progetto(), Etichette(), SeparatoreDecimaleUtente());
  PreparaColonne(*k.Fg2_CarichiD);
  Scrivi(*k.Fg2_CarichiD, t);
  AdattaColonne(*k.Fg2_CarichiD, kLarghezzeDistribuiti,
                static_cast<int>(std::size(kLarghezzeDistribuiti)));
  // The tooltips are set again at each fill because they are built from the current unit labels.
  for (int c = 1; c < kColonneDistribuiti; ++c)
    k.Fg2_CarichiD->SetColToolTip(c, Q(SuggerimentoDistribuiti(c, Etichette())));
}

// Both grids go to the project in one call, so one Apply makes at most one undo snapshot, and none
// when the call returns false. The canvas is redrawn in either case.
void FRM_Disegno::CmdApplicaDistriBuiti_Click() {
  if (ApplicaPaginaCarichi(Leggi(*Carichi->Fg2_CarichiC), Leggi(*Carichi->Fg2_CarichiD),
                           progetto()))
    SalvaStatoAnnulla();
  Canvas_Paint_redraw();
}

// Changes only the texts in the grid. The project's loads stay as they are until Apply reads the
// grid back.
void FRM_Disegno::Fg2_Cancella_Riga(FlexGrid& griglia) {
  TestiGriglia t = Leggi(griglia);
  const GridRange s = griglia.SelectionOrdered();
  CancellaRigheCarichi(t, s.row1, s.col1, s.row2, s.col2, griglia.Row(), griglia.Col());
  Scrivi(griglia, t);
}

// Adds one element at the end: with an upper bound of 3, the new load is number 4. The caller must
// then store that bound in CaricoInPosa, which is how the canvas tools know the load being placed.
void FRM_Disegno::Insertdistr() {
  Progetto& p = progetto();
  RedimPreserve(p.CarichiDistribuiti, UBound(p.CarichiDistribuiti) + 1);
  p.ProgettoModificato = kVero;
  Canvas->setCursor(Qt::CrossCursor);
}

}  // namespace vardo
