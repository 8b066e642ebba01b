// The points of a line being entered on the canvas: the insertion of a clicked point, the
// hover, the drag of a point and the removals, each kept in step with the coordinates grid.
#include <algorithm>

#include <QString>

#include "editor/frm_disegno.h"
#include "editor/gestori_puntatore.h"
#include "model/geometria.h"
#include "model/gestione_modello.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/ribbon.h"
#include "shell/mdiform1.h"

namespace vardo {

namespace {

constexpr int kFiguraVerticeTrascinato = 103;
constexpr Colore kColoreMarcaVertice = RGB(255, 0, 0);
// From this row on the grid scrolls so that the new row stays in view.
constexpr int kRigheVisibiliCoordinate = 14;

void CursoreRicerca(Canvas& c, PuntatoreMouse m) {
  c.ImpostaCursore(m == PuntatoreMouse::Vertice ? TipoCursore::Vertice : TipoCursore::Croce);
}

}  // namespace

void FRM_Disegno::Insert_Vertexpsf(float x, float y, int16_t controllo) {
  Progetto& p = progetto();
  // A boundary point may not fall inside the stratum just above the selected line.
  if (controllo == -1 && principale_ && principale_->ComboSelezionaStrato) {
    const int c = principale_->ComboSelezionaStrato->ListIndex();
    const int b = PoligonoContenente(p.ModelloSezione.PoligoniStrati, x, y);
    if (c > 0 && b > 0 && b == c - 1) {
      MostraMessaggio(TestoLingua(952, ""));
      return;
    }
  }
  int16_t indice = 0;
  InserisciVerticePolilinea(p.NumeroVerticiLinea, p.VerticiLineaX, p.VerticiLineaY, x, y, indice);
  // A point put before others renumbers them all: the marks on the canvas and the whole grid
  // are drawn again, so that no mark or row keeps an old number.
  if (indice > 0 && indice < p.NumeroVerticiLinea)
    Canvas_Paint_redraw();
  else
    DisegnaMarcaVertice(Canvas->Superficie(), x, y, LarghezzaSegno, kColoreMarcaVertice,
                        p.NumeroVerticiLinea);
  if (indice <= 0 || !Fg2) return;
  Riempi_fg2();
  Fg2->SetRow(indice);
  Fg2->SetSelection(indice, 1, indice, 3);
  if (indice > kRigheVisibiliCoordinate) Fg2->SetTopRow(indice - kRigheVisibiliCoordinate);
}

void FRM_Disegno::ScriviRigaVertice(int16_t i) {
  const Progetto& p = progetto();
  const auto k = static_cast<std::size_t>(i);
  if (!Fg2 || i < 1 || i >= Fg2->Rows() || k >= p.VerticiLineaX.size() ||
      k >= p.VerticiLineaY.size())
    return;
  Fg2->SetTextMatrix(i, 1, QString::number(i));
  Fg2->SetTextMatrix(i, 2, QString::fromStdString(TestoCoordinataRiga(p.VerticiLineaX[k])));
  Fg2->SetTextMatrix(i, 3, QString::fromStdString(TestoCoordinataRiga(p.VerticiLineaY[k])));
  Fg2->SetRow(i);
  Fg2->SetSelection(i, 1, i, 2);
}

int16_t FRM_Disegno::Move_Vertex(float xGrezzo, float yGrezzo, float x, float y, int pulsanti) {
  Progetto& p = progetto();
  if (VerticeCorrente == 0)
    CursoreRicerca(*Canvas, Cercapuntov(xGrezzo, yGrezzo, p.VerticiLineaX, p.VerticiLineaY,
                                        p.NumeroVerticiLinea, p.AiutiDisegno.TolleranzaCursore,
                                        VerticeCorrente));
  if (VerticeCorrente < 1 || VerticeCorrente > p.NumeroVerticiLinea) {
    VerticeCorrente = 0;
    return 0;
  }
  // Written before the point moves: during a drag the row shows the previous position.
  ScriviRigaVertice(VerticeCorrente);
  if (pulsanti == kPulsanteSinistro) {
    TrascinaVertice(VerticeCorrente, x, y);
    return -1;
  }
  VerticeCorrente = 0;
  return 0;
}

void FRM_Disegno::TrascinaVertice(int16_t i, float x, float y) {
  Progetto& p = progetto();
  const auto k = static_cast<std::size_t>(i);
  if (i < 1 || i > p.NumeroVerticiLinea || k >= p.VerticiLineaX.size() ||
      k >= p.VerticiLineaY.size())
    return;
  // A point alone has no segment to show; it moves all the same.
  FiguraSovrapposta segmenti;
  segmenti.forma = FiguraSovrapposta::Forma::Polilinea;
  segmenti.punti = SegmentiVertice(i, x, y, p.NumeroVerticiLinea, p.VerticiLineaX, p.VerticiLineaY);
  segmenti.modo = ModoDisegno::XorPen;
  segmenti.colore = ColoreXor;
  if (segmenti.punti.size() >= 2) Canvas->ImpostaFigura(kFiguraVerticeTrascinato, segmenti);
  p.VerticiLineaX[k] = x;
  p.VerticiLineaY[k] = y;
}

void FRM_Disegno::CercaVerticeCorrente(float xGrezzo, float yGrezzo) {
  const Progetto& p = progetto();
  CursoreRicerca(
      *Canvas, Cercapuntov(xGrezzo, yGrezzo, p.VerticiLineaX, p.VerticiLineaY, p.NumeroVerticiLinea,
                           p.AiutiDisegno.TolleranzaCursore, VerticeCorrente));
}

void FRM_Disegno::EliminaPuntoCoordinate(int16_t i, int16_t& n, std::vector<float>& xs,
                                         std::vector<float>& ys) {
  if (vardo::EliminaPuntoCoordinate(i, n, xs, ys)) Riempi_fg2();
}

void FRM_Disegno::Delete_All_Vertex(float x1, float y1, float x2, float y2, int16_t& n,
                                    std::vector<float>& xs, std::vector<float>& ys) {
  if (EliminaPuntiRiquadro(x1, y1, x2, y2, n, xs, ys) > 0) Riempi_fg2();
}

}  // namespace vardo
