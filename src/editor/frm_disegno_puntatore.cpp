// The canvas pointer handlers: the view tools (zoom window, zoom drag, pan) and the points of
// a line being entered. The right click that ends a line input belongs to the coordinates page.
#include <QLineEdit>
#include <cstdio>

#include "editor/frm_disegno.h"
#include "editor/puntatore.h"
#include "model/annulla.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "shell/mdiform1.h"

namespace vardo {

namespace {

// Overlay key of the zoom-window box.
constexpr int kFiguraRiquadroZoom = 100;

bool ModoInserimentoVertici(int32_t modo) {
  return modo == kModoProfiloInserisci || modo == kModoFaldaInserisci ||
         modo == kModoStratoInserisci || modo == kModoSuperficieInserisci ||
         modo == kModoPiezometricaInserisci;
}

PosizionePuntatore Posizione(const FRM_Disegno& e, double x, double y, int maiuscole) {
  const Progetto& p = progetto();
  ImpostazioniPuntatore imp;
  imp.snap = p.AiutiDisegno.SnapGriglia != kFalso;
  imp.passoX = p.AiutiDisegno.PassoGrigliaX;
  imp.passoY = p.AiutiDisegno.PassoGrigliaY;
  imp.xInizio = e.XInizio;
  imp.yInizio = e.YInizio;
  return PosizionaPuntatore(x, y, maiuscole, imp);
}

}  // namespace

void FRM_Disegno::InstallaPuntatore() {
  if (!Canvas) return;
  connect(Canvas, &Canvas::Premuto, this, &FRM_Disegno::Canvas_MouseDown);
  connect(Canvas, &Canvas::Mosso, this, &FRM_Disegno::Canvas_MouseMove);
  connect(Canvas, &Canvas::Rilasciato, this, &FRM_Disegno::Canvas_MouseUp);
}

void FRM_Disegno::Canvas_MouseDown(int pulsante, int maiuscole, double x, double y) {
  Canvas->Superficie().DrawMode = ModoDisegno::CopyPen;
  const PosizionePuntatore pos = Posizione(*this, x, y, maiuscole);
  if (ModoComando == kModoZoomFinestra && pulsante == kPulsanteSinistro) FaseTrascinamento = 2;
  if (ModoComando == kModoZoomTrascinato && pulsante == kPulsanteSinistro)
    ZoomInizioTrascinamento = progetto().ZoomVista;
  XInizio = XPrecedente = pos.x;
  YInizio = YPrecedente = pos.y;
}

void FRM_Disegno::Canvas_MouseMove(int pulsanti, int maiuscole, double x, double y) {
  Progetto& p = progetto();
  const PosizionePuntatore pos = Posizione(*this, x, y, maiuscole);
  if (principale_ && principale_->TXTCOORD) {
    char testo[96];
    std::snprintf(testo, sizeof testo, "  %.2f  %.2f", static_cast<double>(pos.x),
                  static_cast<double>(pos.y));
    principale_->TXTCOORD->setText(QString::fromLatin1(testo));
  }
  const Punto inizio{XInizio, YInizio};
  if (pulsanti == kPulsanteCentrale && ModoComando == kModoNessuno) {
    ScalaUtente s = Canvas->Scala();
    SpostaVista(s, pos.x, pos.y, inizio);
    Canvas->ImpostaScala(s);
    Canvas_Paint_redraw();
  }
  if (pulsanti == kPulsanteSinistro) {
    if (ModoComando == kModoZoomFinestra && FaseTrascinamento == 2) {
      FiguraSovrapposta riquadro;
      riquadro.forma = FiguraSovrapposta::Forma::Riquadro;
      riquadro.punti = {{XInizio, YInizio}, {pos.x, pos.y}};
      riquadro.modo = ModoDisegno::XorPen;
      riquadro.colore = ColoreXor;
      riquadro.stile = StileTratto::Punto;
      Canvas->ImpostaFigura(kFiguraRiquadroZoom, riquadro);
    } else if (ModoComando == kModoZoomTrascinato) {
      ScalaUtente s = Canvas->Scala();
      ZoomDinamico(s, pos.y, inizio, ZoomInizioTrascinamento, p.FinestraXMax, p.FinestraXMin,
                   p.FinestraYMax, p.FinestraYMin, p.ZoomVista,
                   p.ModelloSezione.RapportoScalaSezione);
      Canvas->ImpostaScala(s);
      Canvas_Paint_redraw();
    } else if (ModoComando == kModoPan) {
      ScalaUtente s = Canvas->Scala();
      SpostaVista(s, pos.x, pos.y, inizio);
      Canvas->ImpostaScala(s);
      Canvas_Paint_redraw();
    }
  }
  XPrecedente = pos.x;
  YPrecedente = pos.y;
}

void FRM_Disegno::Canvas_MouseUp(int pulsante, int maiuscole, double x, double y) {
  Progetto& p = progetto();
  Canvas->Superficie().DrawMode = ModoDisegno::CopyPen;
  const PosizionePuntatore pos = Posizione(*this, x, y, maiuscole);
  const int32_t modo = ModoComando;
  if (modo == kModoZoomFinestra && FaseTrascinamento == 2) {
    Canvas->RimuoviFigura(kFiguraRiquadroZoom);
    float x1 = XInizio, x2 = XPrecedente, y1 = YInizio, y2 = YPrecedente;
    ScalaUtente s = Canvas->Scala();
    ZoomFinestra(s, x1, x2, y1, y2, p.ZoomVista, p.FinestraXMax, p.FinestraYMax);
    Canvas->ImpostaScala(s);
    ModoComando = kModoNessuno;
  } else if (modo == kModoPan) {
    ModoComando = kModoNessuno;
  } else if (ModoInserimentoVertici(modo)) {
    if (pulsante == kPulsanteSinistro) {
      p.ProgettoModificato = kVero;
      if (VerticeInMovimento == 0) {
        const bool controllo = modo == kModoProfiloInserisci || modo == kModoStratoInserisci;
        Insert_Vertexpsf(pos.x, pos.y, controllo ? int16_t{-1} : int16_t{0});
      }
      VerticeInMovimento = 0;
      return;
    }
    if (pulsante == kPulsanteDestro) return;  // the coordinates page ends the input
  } else if (modo >= kModoProfiloInserisci && modo <= kModoPiezometricaCancella &&
             pulsante == kPulsanteDestro) {
    return;
  }
  if (modo != kModoNessuno && modo != kModoZoomFinestra && modo != kModoZoomTrascinato &&
      modo != kModoPan)
    return;  // the other tools' releases are not handled here yet
  p.ProgettoModificato = kVero;
  SalvaStatoAnnulla();
  Canvas_Paint_redraw();
}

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
  Riempi_fg2();
  Canvas_Paint_redraw();
}

}  // namespace vardo
