// The coordinates page of the side panel and the line inputs of the ground profile and the
// strata lines: the grid of the edit buffers, the cell edits, the one end of every input, and
// the translation of the whole section.

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/comandi_linee.h"
#include "editor/frm_disegno.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/gestione_modello.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/ribbon.h"
#include "platform/traduzione.h"
#include "shell/barra_stato.h"
#include "shell/mdiform1.h"

namespace vardo {
namespace {

// The grid holds the buffered vertices and this many empty rows below them.
constexpr int kRigheRiserva = 50;
// Used for column 0, which gets 2 * 20 = 40 pixels; with the three data columns of 72 pixels the
// grid takes 40 + 216 = 256 pixels.
constexpr int kLarghezzaColonna0 = 20;     // pixels, before doubling
constexpr int kLarghezzaColonnaDati = 72;  // pixels: three data columns fit a 300-pixel pane

QString Testo(const std::string& s) { return QString::fromStdString(s); }

// Only ever grows the grid: one header row, the vertices and the spare rows. Ten vertices need 10
// + 1 + 50 = 61 rows. The count is capped at 32000 before the narrowing to int, so this never asks
// for more than 32051 rows.
void RigheBastanti(FlexGrid& g, long vertici) {
  const int servono = static_cast<int>(std::min<long>(vertici, 32000)) + 1 + kRigheRiserva;
  if (g.Rows() < servono) g.SetRows(servono);
}

}  // namespace

void RegistraPaginaCoordinate(FRM_Disegno& e);

// Builds the page inside tab 1, so TabControl and Canvas must already exist. The widgets are
// children of the page and Qt deletes them with it. The editor is the context object of each
// connection, so the lambdas holding its pointer are dropped when it is destroyed.
void RegistraPaginaCoordinate(FRM_Disegno& e) {
  QWidget* pagina = e.TabControl->widget(1);
  e.Pict_Coordinate = pagina;
  auto* strato = new QVBoxLayout(pagina);
  strato->setContentsMargins(2, 2, 2, 2);
  e.SSPanel2 = new QLabel(Testo(TestoLingua(521, " Coordinate Vertici")), pagina);
  e.SSPanel2->setObjectName("SSPanel2");
  e.SSPanel2->setProperty(kProprietaIdTesto, 521);
  e.Fg2 = new FlexGrid(pagina);
  e.Fg2->setObjectName("Fg2");
  e.Fg2->SetCols(4);
  e.Fg2->SetRows(1 + kRigheRiserva);
  // Never shown: it carries the kind of line being edited as text. The line inputs write "Vertice"
  // here and Fg2_AfterEdit hands it on with each cell edit.
  e.TxtTipo = new QLineEdit(pagina);
  e.TxtTipo->setObjectName("TxtTipo");
  e.TxtTipo->hide();
  e.Cmd_Applica_Coord = new QPushButton(Testo(TestoLingua(662, "Applica")), pagina);
  e.Cmd_Applica_Coord->setObjectName("Cmd_Applica_Coord");
  e.Cmd_Applica_Coord->setProperty(kProprietaIdTesto, 662);
  strato->addWidget(e.SSPanel2);
  strato->addWidget(e.Fg2, 1);
  strato->addWidget(e.TxtTipo);
  strato->addWidget(e.Cmd_Applica_Coord);

  FRM_Disegno* ed = &e;
  QObject::connect(e.Fg2, &FlexGrid::AfterEdit, &e,
                   [ed](int r, int c) { ed->Fg2_AfterEdit(r, c); });
  QObject::connect(e.Cmd_Applica_Coord, &QPushButton::clicked, &e,
                   [ed] { ed->Cmd_Applica_Coord_Click(); });

  e.Agganci.GrigliaCoordinate = [ed] {
    FlexGrid& g = *ed->Fg2;
    for (int c = g.FixedCols(); c < g.Cols(); ++c) {
      g.SetColAlignment(c, Qt::AlignCenter);
      g.SetColWidth(c, kLarghezzaColonnaDati);
    }
    // Set on its own because the loop above begins after the fixed columns.
    g.SetColWidth(0, 2 * kLarghezzaColonna0);
    g.SetTextMatrix(0, 1, "No.");
    g.SetTextMatrix(0, 2, "X");
    g.SetTextMatrix(0, 3, "Y");
  };

  // A right click on the canvas ends a line input; Esc there ends it before leaving the tool.
  QObject::connect(e.Canvas, &Canvas::Rilasciato, &e, [ed](int pulsante, int, double, double) {
    // Modes 103 to 112 are the ones Cmd_Applica_Coord_Click has a case for; in any other mode a
    // right click must not reset the tool or change the page.
    if (pulsante == Qt::RightButton && ed->ModoComando >= 103 && ed->ModoComando <= 112)
      ed->Cmd_Applica_Coord_Click();
  });
}

// Copies the edit buffers into the grid. The buffers count from 1 and row 0 holds the headings, so
// vertex i sits in row i.
void FRM_Disegno::Riempi_fg2() {
  if (!Fg2) return;
  const Progetto& p = progetto();
  FlexGrid& g = *Fg2;
  // Clearing first keeps the tail of a longer line from staying below a shorter one; the headings
  // and column 0 are spared.
  g.ClearRange(1, 1, g.Rows() - 1, g.Cols() - 1);
  RigheBastanti(g, UBound(p.VerticiLineaX));
  g.SetTopRow(1);
  // The shorter buffer sets the limit, so neither is read past its end.
  const long n = std::min(UBound(p.VerticiLineaX), UBound(p.VerticiLineaY));
  for (long i = 1; i <= n; ++i) {
    const int r = static_cast<int>(i);
    g.SetTextMatrix(r, 1, QString::number(i));
    g.SetTextMatrix(r, 2,
                    Testo(FormattaDecimali(p.VerticiLineaX[static_cast<std::size_t>(i)], 2, true)));
    g.SetTextMatrix(r, 3,
                    Testo(FormattaDecimali(p.VerticiLineaY[static_cast<std::size_t>(i)], 2, true)));
  }
}

// Empties the cells only: the edit buffers and the number of rows stay as they are.
void FRM_Disegno::Svuota() {
  if (Fg2) Fg2->ClearRange(1, 1, Fg2->Rows() - 1, Fg2->Cols() - 1);
}

void FRM_Disegno::Fg2_AfterEdit(int r, int c) {
  if (principale_ && principale_->TxtInfo) principale_->TxtInfo->setText(Testo(AvvisoVersoSezione));
  Progetto& p = progetto();
  FlexGrid& g = *Fg2;
  // Both coordinates of the row are passed whichever column was edited, and the callback lets the
  // routine read the vertex number of other rows. The result says whether the drawing must be
  // repainted.
  const bool ridisegna = ModificaCellaCoordinate(
      p, r, c, [&g](int riga) { return g.TextMatrix(riga, 1).toStdString(); }, g.Rows(),
      g.TextMatrix(r, 2).toStdString(), g.TextMatrix(r, 3).toStdString(),
      TxtTipo->text().toStdString());
  // The edit may have lengthened the buffers, so the spare rows are topped up again.
  RigheBastanti(g, UBound(p.VerticiLineaX));
  if (ridisegna) Canvas_Paint_redraw();
}

// The one end of every line input, reached from the button and from the right click. The handlers
// take -1 as the start of an input, so the 0 passed here means its end.
void FRM_Disegno::Cmd_Applica_Coord_Click() {
  int16_t fine = 0;
  switch (ModoComando) {
    case 103:
    case 104:
      Mnu_ProfiloG(fine);
      break;
    case 105:
    case 106:
      Mnu_Falda(fine);
      break;
    case 107:
    case 108:
      VerticiStratiGraf(fine);
      break;
    case 109:
    case 110:
      OutCoord_Sup();
      break;
    case 111:
    case 112:
      Mnu_Piezometrica(fine);
      break;
    default:
      break;
  }
  // Reset only after the handler has run: VerticiStratiGraf reads the mode to decide whether and
  // how to close the line.
  ModoComando = kModoNessuno;
  Canvas_Paint_redraw();
  TabControl->setCurrentIndex(0);
}

// With -1 it loads the ground profile into the edit buffers and opens the page; with any other
// value it writes the buffers back and closes the input.
void FRM_Disegno::Mnu_ProfiloG(int16_t& fase) {
  Progetto& p = progetto();
  if (fase == -1) {
    p.ModelloSezione.AnalisiEseguita = 0;
    QApplication::processEvents();
    TabControl->setCurrentIndex(1);
    AbilitaSchede(1, true);
    SSPanel2->setText(Testo("• " + TestoLingua(556, "")));
    TxtTipo->setText("Vertice");
    const std::vector<RecordVertice>& profilo = p.ModelloSezione.ProfiloTerreno;
    // An empty profile gives n = 0: the buffers then hold just the unused element 0 and the copy
    // loop does not run.
    const long n = std::max(0L, UBound(profilo));
    p.VerticiLineaX.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    p.VerticiLineaY.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    for (long i = 1; i <= n; ++i) {
      p.VerticiLineaX[static_cast<std::size_t>(i)] = profilo[static_cast<std::size_t>(i)].X;
      p.VerticiLineaY[static_cast<std::size_t>(i)] = profilo[static_cast<std::size_t>(i)].Y;
    }
    // The counter is 16 bits wide, so it stops at 32767 while the buffers keep every vertex.
    p.NumeroVerticiLinea = static_cast<int16_t>(std::min(n, 32767L));
    Canvas_Paint_redraw();
    Riempi_fg2();
    return;
  }
  // The profile must be written before the extents are computed from the model, and the canvas
  // scale is adapted only once those are known.
  ScriviProfiloDaBuffer(p);
  SalvaStatoAnnulla();
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  AdattaScalaCanvas();
  ModoComando = kModoNessuno;
  AbilitaSchede(1, false);
  Canvas->ImpostaCursore(TipoCursore::Croce);
  if (principale_ && principale_->StatusBar)
    if (StatusBarPane* pane = principale_->StatusBar->Pane(3)) pane->SetText("");
  Canvas_Paint_redraw();
}

// Same two phases as Mnu_ProfiloG, but the analysis flag is cleared and the page opened in both.
void FRM_Disegno::VerticiStratiGraf(int16_t& fase) {
  Progetto& p = progetto();
  p.ModelloSezione.AnalisiEseguita = 0;
  AbilitaSchede(1, true);
  SSPanel2->setText(Testo("• " + TestoLingua(261, "")));
  TxtTipo->setText("Vertice");
  SelezionaScheda(1);
  const int16_t k = principale_ && principale_->ComboSelezionaStrato
                        ? static_cast<int16_t>(principale_->ComboSelezionaStrato->ListIndex())
                        : int16_t{0};
  if (fase == -1) {
    const auto& linee = p.ModelloSezione.LineeSezione;
    // Index 0 stands for no line, and is also what a missing combo gives. With it, or with an
    // index past the last line, the buffers and the grid keep their content.
    if (k != 0 && k <= UBound(linee)) {
      CaricaLineaInBuffer(p, k, linee[static_cast<std::size_t>(k)].NumeroVertici,
                          p.NumeroVerticiLinea, p.VerticiLineaX, p.VerticiLineaY, 1);
      Riempi_fg2();
    }
    return;
  }
  const int32_t modo = ModoComando;
  // Called in another mode, it closes no line but still locks the page, updates the extents and
  // takes the snapshot.
  if (modo == 107 || modo == 108) {
    if (FineLineaStrato(p, k, modo == 107)) Canvas_Paint_redraw();
  }
  AbilitaSchede(1, false);
  EstensioneModello(p, p.FinestraXMax, p.FinestraYMax, p.FinestraXMin, p.FinestraYMin);
  Canvas_Paint_redraw();
  SalvaStatoAnnulla();
  if (principale_ && principale_->StatusBar)
    if (StatusBarPane* pane = principale_->StatusBar->Pane(3)) pane->SetText("");
  ModoComando = kModoNessuno;
}

// Any axis other than "y" means a horizontal shift. A cancelled box is treated like an empty
// answer.
void FRM_Disegno::Trasla_Section(const std::string& asse) {
  Progetto& p = progetto();
  const bool y = asse == "y";
  const std::optional<std::string> risposta =
      portaUtente().Immissione(TestoLingua(y ? 629 : 627, ""), TestoLingua(628, ""), "");
  const float d = static_cast<float>(NumeroConPunto(risposta.value_or("")));
  // An answer of 2.5 shifts by (0, 2.5) for "y" and by (2.5, 0) otherwise.
  if (d != 0.0f) TraslaSezione(p, y ? 0.0f : d, y ? d : 0.0f);
  p.ModelloSezione.AnalisiEseguita = 0;
  Mnu_Visualizza_Zoom_All();
}

}  // namespace vardo
