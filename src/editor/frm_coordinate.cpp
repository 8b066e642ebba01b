/*
 * Edits the vertices of one line in a grid and stores them back by the kind of line. The
 * constructor fills the grid from the project's buffers VerticiLineaX and VerticiLineaY, which
 * count from 1 up to NumeroVerticiLinea, so the opener must load them first. Keys, menu and
 * clipboard then change only the grid's cells. OK reads the numbered rows back into the same
 * buffers, hands them to the writer for that kind, saves an undo state and finally sets the count
 * to 0. Cancel leaves the buffers alone.
 */
#include "editor/frm_coordinate.h"

#include <algorithm>
#include <string>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/comandi_linee.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/gestione_modello.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/flex_grid.h"
#include "platform/foglio_calcolo.h"
#include "platform/guida.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

// The design size of the window in pixels.
constexpr int kLarghezza = 311;
constexpr int kIdNotaGradonatura = 111302;
constexpr int kAltezza = 429;
// The caption row is included, so the starting grid holds 1999 vertices; Form_Load enlarges it for
// longer lines.
constexpr int kRigheProgetto = 2000;
constexpr int kRigheRiserva = 10;
constexpr int kLarghezzaColonna0 = 12;
constexpr int kLarghezzaNumero = 44;
constexpr int kLarghezzaCoordinata = 100;

// One runner shared by all these dialogs, created at first use. The reference lets the setter
// replace it, and an empty function makes Mostra use the modal loop.
std::function<void(FRM_COORDINATE&)>& Esecuzione() {
  static std::function<void(FRM_COORDINATE&)> f;
  return f;
}

std::function<void(FlexGrid&)>& Esportazione() {
  static std::function<void(FlexGrid&)> f;
  return f;
}

// Returns 0 for a kind without a caption, and the constructor then sets neither title nor text id.
int IdTitolo(TipoLineaTabella t) {
  switch (t) {
    case TipoLineaTabella::Profilo:
      return 485;
    case TipoLineaTabella::Falda:
      return 486;
    case TipoLineaTabella::Strato:
      return 261;
    case TipoLineaTabella::Superficie:
      return 578;
    case TipoLineaTabella::Piezometrica:
      return 1038;
    case TipoLineaTabella::Nessuna:
      break;
  }
  return 0;
}

QString Testo(const std::string& s) { return QString::fromStdString(s); }

// A single as its full text, with the user's decimal separator.
QString TestoCoordinata(float v) {
  QString t = Testo(TestoSingolo(v));
  const char sep = SeparatoreDecimaleUtente();
  if (sep != '.') t.replace('.', QChar(sep));
  return t;
}

void InformaMinimo() { MostraMessaggio(TestoLingua(921, ""), {}, TipoMessaggio::Informazione); }

}  // namespace

void FRM_COORDINATE::ImpostaEsecuzione(std::function<void(FRM_COORDINATE&)> esegui) {
  Esecuzione() = std::move(esegui);
}

void FRM_COORDINATE::ImpostaEsportazione(std::function<void(FlexGrid&)> esporta) {
  Esportazione() = std::move(esporta);
}

// The project is held by reference and must outlive the dialog. The grid is filled during
// construction, so buffers changed between here and Mostra are not shown.
FRM_COORDINATE::FRM_COORDINATE(Progetto& p, TipoLineaTabella tipo, int16_t indice, QWidget* parent)
    : QDialog(parent), p_(p), tipo_(tipo), indice_(indice) {
  setObjectName("FRM_COORDINATE");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(kLarghezza, kAltezza);
  if (const int id = IdTitolo(tipo)) {
    // The ampersand marks a shortcut letter in menu texts; a window title would show it as a
    // character.
    setWindowTitle(Testo(TestoLingua(id, "")).remove('&'));
    setProperty(kProprietaIdTesto, id);
  }

  auto* strato = new QVBoxLayout(this);
  strato->setContentsMargins(4, 4, 4, 4);
  NotaGradonatura = new QLabel(this);
  NotaGradonatura->setObjectName("NotaGradonatura");
  NotaGradonatura->setWordWrap(true);
  // Listing the steps would store them on OK, and the next redraw would bench them again.
  const bool gradonato = tipo == TipoLineaTabella::Profilo && p.GradonaturaPasso != 0.0f &&
                         UBound(p.ProfiloGradonato) >= 1;
  if (gradonato) {
    const char sep = SeparatoreDecimaleUtente();
    NotaGradonatura->setText(
        Testo(
            TestoLingua(kIdNotaGradonatura,
                        "Gradonatura da x = %1 a x = %2: ogni disegno la ricava da questo profilo, "
                        "che la tabella elenca senza gradoni."))
            .arg(QString::fromStdString(TestoValore(p.GradonaturaXInizio, sep)),
                 QString::fromStdString(TestoValore(p.GradonaturaXFine, sep))));
  }
  // A hidden label takes no room in the layout, so for other lines the grid gets the whole height.
  NotaGradonatura->setVisible(gradonato);
  strato->addWidget(NotaGradonatura);
  Fg2 = new FlexGrid(this);
  Fg2->setObjectName("Fg2");
  Fg2->SetCols(4);
  Fg2->SetRows(kRigheProgetto);
  Fg2->SetFixedRows(1);
  Fg2->SetFixedCols(1);
  // Without tracking, move events arrive only while a button is held, and the pointer shape set in
  // eventFilter would not follow the mouse.
  Fg2->setMouseTracking(true);
  Fg2->viewport()->setMouseTracking(true);
  // Both objects are watched because key presses reach the grid while mouse events reach its
  // viewport.
  Fg2->installEventFilter(this);
  Fg2->viewport()->installEventFilter(this);
  strato->addWidget(Fg2, 1);

  auto* pulsanti = new QHBoxLayout;
  CommandgOk = new QPushButton(Testo(TestoLingua(534, "&OK")), this);
  CommandgOk->setObjectName("Commandg3");
  CommandgOk->setProperty(kProprietaIdTesto, 534);
  CommandgAnnulla = new QPushButton(Testo(TestoLingua(533, "&Annulla")), this);
  CommandgAnnulla->setObjectName("Commandg4");
  CommandgAnnulla->setProperty(kProprietaIdTesto, 533);
  // Push buttons in a dialog otherwise react to Enter, which here has to move through the cells
  // rather than store the table.
  CommandgOk->setAutoDefault(false);
  CommandgAnnulla->setAutoDefault(false);
  pulsanti->addStretch(1);
  pulsanti->addWidget(CommandgOk);
  pulsanti->addWidget(CommandgAnnulla);
  strato->addLayout(pulsanti);
  connect(CommandgOk, &QPushButton::clicked, this, [this] { Commandg_Click(3); });
  connect(CommandgAnnulla, &QPushButton::clicked, this, [this] { Commandg_Click(4); });

  Mnuesporta = new QMenu(this);
  Mnuesporta->setObjectName("Mnuesporta");
  Mnuesportaexcel = Mnuesporta->addAction(Testo(TestoLingua(106055, "Export Excel")));
  mnupaste = Mnuesporta->addAction(Testo(TestoLingua(226, "Incolla")));
  mnupaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
  mnucopy = Mnuesporta->addAction(Testo(TestoLingua(225, "Copia")));
  mnucopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // The shortcuts work on the grid with the menu hidden.
  for (QAction* a : {mnupaste, mnucopy}) {
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
  }
  connect(Mnuesportaexcel, &QAction::triggered, this, [this] { Mnuesportaexcel_Click(); });
  connect(mnupaste, &QAction::triggered, this, [this] { mnupaste_Click(); });
  connect(mnucopy, &QAction::triggered, this, [this] { mnucopy_Click(); });

  Form_Load();
  ImpostaGuidaF1(this, kGuidaEditor);
}

void FRM_COORDINATE::Form_Load() {
  FlexGrid& g = *Fg2;
  for (int c = g.FixedCols(); c < g.Cols(); ++c) g.SetColAlignment(c, Qt::AlignCenter);
  // The count is limited to what both buffers hold: a count of 5 with X filled to 5 and Y to 3
  // lists 3 vertices, and a negative count lists none.
  const long n = std::clamp<long>(p_.NumeroVerticiLinea, 0,
                                  std::min(UBound(p_.VerticiLineaX), UBound(p_.VerticiLineaY)));
  // Row 0 is the caption, so n vertices need n + 1 rows. For 2500 vertices the grid grows to 2510
  // rows, nine of them blank below the last vertex.
  if (g.Rows() < n + 1) g.SetRows(static_cast<int>(n) + kRigheRiserva);
  // The captions put the unit on a second line, which a row of normal height would cut off.
  g.SetRowHeight(0, 3 * g.RowHeight(0));
  g.SetColWidth(0, kLarghezzaColonna0);
  g.SetColWidth(1, kLarghezzaNumero);
  g.SetColWidth(2, kLarghezzaCoordinata);
  g.SetColWidth(3, kLarghezzaCoordinata);
  std::string etichetta = EtichettaLunghezze();
  const QString unita = Testo(RacchiudiInParentesi(etichetta, "("));
  g.SetTextMatrix(0, 1, "Nr");
  g.SetTextMatrix(0, 2, "Xi\r\n" + unita);
  g.SetTextMatrix(0, 3, "Yi\r\n" + unita);
  for (long i = 1; i <= n; ++i) {
    const int r = static_cast<int>(i);
    // This number is more than a label: RigheVertici and RigheNumerate find the end of the table
    // from it.
    g.SetTextMatrix(r, 1, QString::number(i));
    g.SetTextMatrix(r, 2, TestoCoordinata(p_.VerticiLineaX[static_cast<std::size_t>(i)]));
    g.SetTextMatrix(r, 3, TestoCoordinata(p_.VerticiLineaY[static_cast<std::size_t>(i)]));
  }
  g.SetRow(1);
  g.SetCol(1);
}

bool FRM_COORDINATE::Mostra() {
  if (Esecuzione())
    Esecuzione()(*this);
  else
    exec();
  // The answer comes from the flag set by OK, not from the result of exec(), so it is the same
  // when an installed runner shows the dialog.
  return scritto_;
}

// The numbers need not be consecutive, only different from zero. With number cells 1, 2, blank, 4
// the result is 2, and OK does not store the fourth row.
int FRM_COORDINATE::RigheVertici() const {
  const FlexGrid& g = *Fg2;
  int n = 0;
  while (n + 1 < g.Rows() && ValoreNumerico(g.TextMatrix(n + 1, 1).toStdString()) != 0.0) ++n;
  return n;
}

// Tests for text rather than for a value: a number cell holding "0" is counted here, while it ends
// the vertices in RigheVertici. Delete and Insert use this count to know how many rows to move.
int FRM_COORDINATE::RigheNumerate() const {
  const FlexGrid& g = *Fg2;
  int t = 0;
  while (t + 1 < g.Rows() && !g.TextMatrix(t + 1, 1).trimmed().isEmpty()) ++t;
  return t;
}

void FRM_COORDINATE::Commandg_Click(int indice) {
  if (indice == 4) {
    reject();
    return;
  }
  if (indice != 3) return;
  Progetto& p = p_;
  p.ProgettoModificato = kVero;
  // The count is stored in an int16_t, so rows beyond 32767 are not read.
  const int n = std::min(RigheVertici(), 32767);
  // A boundary or piezometric line needs two vertices; the other kinds can be stored with an empty
  // table.
  const int minimo =
      tipo_ == TipoLineaTabella::Strato || tipo_ == TipoLineaTabella::Piezometrica ? 2 : 0;
  if (n < minimo) {
    InformaMinimo();
    return;
  }
  std::vector<float>& xs = p.VerticiLineaX;
  std::vector<float>& ys = p.VerticiLineaY;
  // Vertices start at index 1, so n of them take n + 1 elements; element 0 is not written from the
  // grid.
  xs.resize(static_cast<std::size_t>(n) + 1, 0.0f);
  ys.resize(static_cast<std::size_t>(n) + 1, 0.0f);
  for (int i = 1; i <= n; ++i) {
    xs[static_cast<std::size_t>(i)] =
        static_cast<float>(ValoreNumerico(Fg2->TextMatrix(i, 2).toStdString()));
    ys[static_cast<std::size_t>(i)] =
        static_cast<float>(ValoreNumerico(Fg2->TextMatrix(i, 3).toStdString()));
  }
  p.NumeroVerticiLinea = static_cast<int16_t>(n);
  // An alias of the project's own count, not a copy: the boundary-line case shortens the project's
  // line by assigning to it.
  int16_t& nb = p.NumeroVerticiLinea;
  const auto& profilo = p.ModelloSezione.ProfiloTerreno;
  switch (tipo_) {
    case TipoLineaTabella::Profilo:
      ScriviProfiloDaBuffer(p);
      break;
    case TipoLineaTabella::Falda:
      // The water tables count from 1; an active index of 0 or past the end writes nothing.
      if (p.FaldaAttiva >= 1 && p.FaldaAttiva <= UBound(p.Falde)) {
        RecordFalda& f = p.Falde[static_cast<std::size_t>(p.FaldaAttiva)];
        CompletaFalda(nb, profilo, xs, ys, f.Vertici, f.NumeroVertici);
      }
      break;
    case TipoLineaTabella::Strato: {
      // A line cut back to one vertex past the end of the line above is refused as the
      // graphic input refuses it; the rows stay for correction.
      std::vector<float> cx = xs, cy = ys;
      // The insertion works on copies, so a refusal leaves the typed vertices in the project's
      // buffers instead of the shortened ones. The result goes back before MemorizzaLinea, which
      // is given only the project and the index.
      int16_t cn = nb;
      InserisciLineaStrato(p, cx, cy, cn, indice_, 0);
      if (cn < 2) {
        MostraMessaggio(TestoLingua(808, ""), {}, TipoMessaggio::Informazione);
        return;
      }
      xs = std::move(cx);
      ys = std::move(cy);
      nb = cn;
      if (indice_ > 0) MemorizzaLinea(p, indice_);
      break;
    }
    case TipoLineaTabella::Superficie:
      MemorizzaSuperficieQualsiasi(p, indice_, nb, xs, ys);
      break;
    case TipoLineaTabella::Piezometrica: {
      auto& linee = p.ModelloSezione.LineePiezometriche;
      if (indice_ >= 1 && indice_ <= UBound(linee)) {
        RecordFalda& f = linee[static_cast<std::size_t>(indice_)];
        CompletaFalda(nb, profilo, xs, ys, f.Vertici, f.NumeroVertici);
      }
      break;
    }
    case TipoLineaTabella::Nessuna:
      break;
  }
  // Saved after the line is written and while the vertex count is still set; the steps below come
  // later on purpose of order, since clearing the count any earlier would give the writers above
  // an empty line.
  SalvaStatoAnnulla(statiAnnulla(), p);
  scritto_ = true;
  accept();
  p.NumeroVerticiLinea = 0;
  // Reset for whichever kind of line was stored. Under exec() this still runs before Mostra
  // returns, because accept() only asks the modal loop to end.
  p.ModelloSezione.AnalisiEseguita = 0;
}

// A source row past the end of the grid reads as blank, which lets Delete pull empty rows up into
// the tail. The target row must exist.
void FRM_COORDINATE::CopiaRiga(int da, int a) {
  FlexGrid& g = *Fg2;
  for (int c = g.FixedCols(); c < g.Cols(); ++c)
    g.SetTextMatrix(a, c, da < g.Rows() ? g.TextMatrix(da, c) : QString());
}

void FRM_COORDINATE::Fg2_KeyDown(int tasto) {
  FlexGrid& g = *Fg2;
  const GridRange s = g.SelectionOrdered();
  switch (tasto) {
    case Qt::Key_Delete: {
      // With the selection inside one column only the current cell is emptied and no row moves; a
      // selection across columns removes whole rows.
      if (s.col1 == s.col2) {
        g.SetTextMatrix(g.Row(), g.Col(), QString());
        return;
      }
      const int t = RigheNumerate();
      const int d = s.row2 - s.row1 + 1;
      // Rows below the selection move up by its height. With 5 numbered rows and rows 2 and 3
      // selected, d is 2: row 2 takes row 4, row 3 takes row 5, and rows 4 and 5 take the blank
      // rows 6 and 7.
      for (int r = s.row1; r <= t; ++r) CopiaRiga(r + d, r);
      // The moved rows brought their old numbers, 1, 4, 5 in that example, and become 1, 2, 3.
      // Blank rows stay unnumbered, since a number would turn them into vertices.
      for (int r = 1; r <= t; ++r)
        if (!g.TextMatrix(r, 1).trimmed().isEmpty()) g.SetTextMatrix(r, 1, QString::number(r));
      return;
    }
    case Qt::Key_Insert: {
      const int t = RigheNumerate();
      const int r = s.row2 - s.row1 + 1;
      if (g.Rows() < t + r + 1) g.SetRows(t + r + 1);
      // Runs from the last row upwards so that no row is overwritten before it has been copied.
      // With 5 rows and rows 2 and 3 selected, 5 goes to 7, 4 to 6, 3 to 5 and 2 to 4; rows 2 and
      // 3 are then cleared and all seven are numbered.
      for (int riga = t; riga >= s.row1; --riga) CopiaRiga(riga, riga + r);
      g.ClearRange(s.row1, 1, s.row2, g.Cols() - 1);
      for (int riga = 1; riga <= t + r; ++riga) g.SetTextMatrix(riga, 1, QString::number(riga));
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const int r = g.Row(), c = g.Col();
      // Enter goes right through columns 1 to 3, then to column 1 of the next row; in the last
      // cell of the grid it stays put.
      if (c == 1 || c == 2) {
        g.SetCol(c + 1);
      } else if (c == 3 && r < g.Rows() - 1) {
        g.SetRow(r + 1);
        g.SetCol(1);
      }
      return;
    }
    default:
      return;
  }
}

// Takes every row below the caption, whatever is selected, blank rows included. Each cell is
// followed by a tab and each row by a carriage return, so a row 1, 0, 5 gives "1\t0\t5\t\r". The
// current cell ends on the last one of the grid.
QString FRM_COORDINATE::TestoCopia() {
  FlexGrid& g = *Fg2;
  QString testo;
  for (int r = 1; r < g.Rows(); ++r) {
    for (int c = 1; c < g.Cols(); ++c) {
      testo += g.TextMatrix(r, c);
      testo += '\t';
    }
    testo += '\r';
  }
  g.SetRow(g.Rows() - 1);
  g.SetCol(g.Cols() - 1);
  return testo;
}

void FRM_COORDINATE::mnucopy_Click() {
  const QString testo = TestoCopia();
  QClipboard* appunti = QApplication::clipboard();
  appunti->clear();
  appunti->setText(testo);
}

void FRM_COORDINATE::mnupaste_Click() {
  const QString testo = QApplication::clipboard()->text();
  if (testo.isEmpty()) return;
  // The target is row 1 whatever row is selected; only the column follows the selection, by its
  // right-hand edge.
  Fg2->PasteClip(1, Fg2->SelectionOrdered().col2, testo);
}

void FRM_COORDINATE::Mnuesportaexcel_Click() {
  if (Esportazione()) {
    Esportazione()(*Fg2);
    return;
  }
  // The grid from its first data column, captions included, into the template's sheet.
  const std::string cartella = QCoreApplication::applicationDirPath().toStdString();
  GrigliaInFoglioCalcolo(1, *Fg2, cartella + "/Vardo.xls", "Coordinate vertici", 1);
}

bool FRM_COORDINATE::eventFilter(QObject* o, QEvent* e) {
  if (o == Fg2 && e->type() == QEvent::KeyPress) {
    const int tasto = static_cast<QKeyEvent*>(e)->key();
    if (tasto == Qt::Key_Delete || tasto == Qt::Key_Insert || tasto == Qt::Key_Return ||
        tasto == Qt::Key_Enter) {
      Fg2_KeyDown(tasto);
      // Returning true keeps the grid from also acting on these keys. Other keys, the copy and
      // paste shortcuts among them, pass through.
      return true;
    }
  }
  if (o == Fg2->viewport()) {
    if (e->type() == QEvent::MouseMove) {
      const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
      // rowAt and columnAt return -1 outside the cells, and there the arrow pointer is shown.
      const bool cella = Fg2->rowAt(pos.y()) >= 0 && Fg2->columnAt(pos.x()) >= 0;
      Fg2->viewport()->setCursor(cella ? Qt::IBeamCursor : Qt::ArrowCursor);
    } else if (e->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
      Mnuesporta->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace vardo
