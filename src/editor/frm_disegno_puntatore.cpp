// The canvas pointer: the steps the press, the move and the release share, each tool mode's
// own handler, the release's tail, the cursor, the crosshair lines, the canvas context menu,
// the centre grid from a dragged rectangle and the end of an origin-surface input.
#include <QCursor>
#include <QMenu>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "editor/cursori_canvas.h"
#include "editor/frm_disegno_sintesi.h"
#include "editor/frm_disegno.h"
#include "editor/gestori_puntatore.h"
#include "editor/menu_canvas.h"
#include "editor/misure_canvas.h"
#include "editor/puntatore.h"
#include "model/annulla.h"
#include "model/gestione_modello.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/vista.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "shell/mdiform1.h"

namespace vardo {

namespace {

// Overlay keys of the pointer's figures.
constexpr int kFiguraRiquadroZoom = 100;
constexpr int kFiguraRiquadroCancella = 101;
constexpr int kFiguraRiquadroMaglia = 102;
constexpr int kFiguraDistanza = 112;

constexpr Colore kColoreContornoMaglia = RGB(128, 0, 0);
constexpr Colore kColoreAssi = RGB(128, 128, 128);

EventoPuntatore Evento(const FRM_Disegno& e, int pulsante, int maiuscole, double x, double y) {
  const Progetto& p = progetto();
  ImpostazioniPuntatore imp;
  imp.snap = p.AiutiDisegno.SnapGriglia != kFalso;
  imp.passoX = p.AiutiDisegno.PassoGrigliaX;
  imp.passoY = p.AiutiDisegno.PassoGrigliaY;
  imp.xInizio = e.XInizio;
  imp.yInizio = e.YInizio;
  const PosizionePuntatore pos = PosizionaPuntatore(x, y, maiuscole, imp);
  EventoPuntatore ev;
  ev.pulsante = pulsante;
  ev.maiuscole = maiuscole;
  ev.xGrezzo = pos.xGrezzo;
  ev.yGrezzo = pos.yGrezzo;
  ev.x = pos.x;
  ev.y = pos.y;
  return ev;
}

float Arrotonda2(float v) {
  return static_cast<float>(std::round(static_cast<double>(v) * 100.0) / 100.0);
}

FiguraSovrapposta RiquadroTratteggiato(const FRM_Disegno& e, const EventoPuntatore& ev) {
  FiguraSovrapposta f;
  f.forma = FiguraSovrapposta::Forma::Riquadro;
  f.punti = {{e.XInizio, e.YInizio}, {ev.x, ev.y}};
  f.modo = ModoDisegno::XorPen;
  f.colore = e.ColoreXor;
  f.stile = StileTratto::Punto;
  return f;
}

void Panoramica(FRM_Disegno& e, const EventoPuntatore& ev) {
  ScalaUtente s = e.Canvas->Scala();
  SpostaVista(s, ev.x, ev.y, Punto{e.XInizio, e.YInizio});
  e.Canvas->ImpostaScala(s);
  e.Canvas_Paint_redraw();
}

// ---- the handlers of this editor's modes ----

// Mode 0: the pick chain at the press, its drags with the left button alone, the pan with
// the middle button alone.
class GestoreSelezione : public GestorePuntatore {
 public:
  bool Premi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    // An image picked by an earlier press must not follow what this press picks.
    e.ImmagineCorrente = 0;
    // Nor a text picked earlier: its release would move it.
    e.OggettoTestoCorrente = 0;
    for (const auto& voce : e.CatenaSelezione)
      if (voce && voce->Premi(e, ev)) return true;
    return false;
  }
  void Muovi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro)
      for (const auto& voce : e.CatenaSelezione)
        if (voce) voce->Muovi(e, ev);
    if (ev.pulsante == kPulsanteCentrale) Panoramica(e, ev);
  }
  bool Rilascia(FRM_Disegno& e, const EventoPuntatore& ev) override {
    for (const auto& voce : e.CatenaSelezione)
      if (voce) voce->Rilascia(e, ev);
    return true;
  }
};

class GestoreZoomFinestra : public GestorePuntatore {
 public:
  bool Premi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro) e.FaseTrascinamento = 2;
    return false;
  }
  void Muovi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro && e.FaseTrascinamento == 2)
      e.Canvas->ImpostaFigura(kFiguraRiquadroZoom, RiquadroTratteggiato(e, ev));
  }
  bool Rilascia(FRM_Disegno& e, const EventoPuntatore&) override {
    if (e.FaseTrascinamento != 2) return true;
    Progetto& p = progetto();
    e.Canvas->RimuoviFigura(kFiguraRiquadroZoom);
    float x1 = e.XInizio, x2 = e.XPrecedente, y1 = e.YInizio, y2 = e.YPrecedente;
    ScalaUtente s = e.Canvas->Scala();
    ZoomFinestra(s, x1, x2, y1, y2, p.ZoomVista, p.FinestraXMax, p.FinestraYMax);
    e.Canvas->ImpostaScala(s);
    e.ModoComando = kModoNessuno;
    return true;
  }
};

class GestoreZoomTrascinato : public GestorePuntatore {
 public:
  bool Premi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro) {
      Progetto& p = progetto();
      p.ZoomVistaPrecedente = p.ZoomVista;
      e.ZoomInizioTrascinamento = p.ZoomVista;
    }
    return false;
  }
  void Muovi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante != kPulsanteSinistro) return;
    Progetto& p = progetto();
    ScalaUtente s = e.Canvas->Scala();
    ZoomDinamico(s, ev.y, Punto{e.XInizio, e.YInizio}, e.ZoomInizioTrascinamento, p.FinestraXMax,
                 p.FinestraXMin, p.FinestraYMax, p.FinestraYMin, p.ZoomVista,
                 p.ModelloSezione.RapportoScalaSezione);
    e.Canvas->ImpostaScala(s);
    e.Canvas_Paint_redraw();
  }
};

class GestorePan : public GestorePuntatore {
 public:
  void Muovi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro) Panoramica(e, ev);
  }
  bool Rilascia(FRM_Disegno& e, const EventoPuntatore&) override {
    e.ModoComando = kModoNessuno;
    return true;
  }
};

// 103, 105, 107, 109, 111: a click adds a point, a drag from a point moves it.
class GestoreInserisciVertici : public GestorePuntatore {
 public:
  void Muovi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    e.VerticeInMovimento = e.Move_Vertex(ev.xGrezzo, ev.yGrezzo, ev.x, ev.y, ev.pulsante);
  }
  bool Rilascia(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro) {
      if (e.VerticeInMovimento == 0) {
        const bool controllo =
            e.ModoComando == kModoProfiloInserisci || e.ModoComando == kModoStratoInserisci;
        e.Insert_Vertexpsf(ev.x, ev.y, controllo ? int16_t{-1} : int16_t{0});
      } else {
        // The dragged segments are an overlay: the picture of the moved point comes now.
        e.Canvas_Paint_redraw();
      }
      e.VerticeInMovimento = 0;
      return false;
    }
    if (ev.pulsante == kPulsanteDestro) e.Cmd_Applica_Coord_Click();
    return true;
  }
};

// 104, 106, 108, 110, 112: a press on the hovered point removes it, a box removes what it holds.
class GestoreCancellaVertici : public GestorePuntatore {
 public:
  bool Premi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante != kPulsanteSinistro) return false;
    Progetto& p = progetto();
    e.FaseTrascinamento = 3;
    e.XInizio = e.XPrecedente = ev.x;
    e.YInizio = e.YPrecedente = ev.y;
    if (e.VerticeCorrente >= 1 && e.VerticeCorrente <= p.NumeroVerticiLinea) {
      e.EliminaPuntoCoordinate(e.VerticeCorrente, p.NumeroVerticiLinea, p.VerticiLineaX,
                               p.VerticiLineaY);
      e.Canvas_Paint_redraw();
    }
    e.VerticeCorrente = 0;
    return false;
  }
  void Muovi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante == 0) e.CercaVerticeCorrente(ev.xGrezzo, ev.yGrezzo);
    if (ev.pulsante == kPulsanteSinistro)
      e.Canvas->ImpostaFigura(kFiguraRiquadroCancella, RiquadroTratteggiato(e, ev));
  }
  bool Rilascia(FRM_Disegno& e, const EventoPuntatore& ev) override {
    e.Canvas->RimuoviFigura(kFiguraRiquadroCancella);
    Progetto& p = progetto();
    if (e.FaseTrascinamento == 3 && ev.pulsante == kPulsanteSinistro)
      e.Delete_All_Vertex(e.XInizio, e.YInizio, e.XPrecedente, e.YPrecedente, p.NumeroVerticiLinea,
                          p.VerticiLineaX, p.VerticiLineaY);
    else if (ev.pulsante == kPulsanteDestro)
      e.Cmd_Applica_Coord_Click();
    return true;
  }
};

class GestoreMaglia : public GestorePuntatore {
 public:
  void Muovi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro)
      e.Canvas->ImpostaFigura(kFiguraRiquadroMaglia, RiquadroTratteggiato(e, ev));
  }
  bool Rilascia(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante != kPulsanteSinistro) return true;
    e.Insert_Maglia(e.XInizio, e.YInizio, e.XPrecedente, e.YPrecedente);
    e.ModoComando = kModoNessuno;
    return true;
  }
};

QLineEdit* CasellaComandi(const FRM_Disegno& e) {
  return e.Principale() != nullptr ? e.Principale()->TxtInfo : nullptr;
}

// 136: a drag with the left button alone measures from the press point; the release prints
// the measure where it ends. The tool stays on, so every press starts a new segment.
class GestoreDistanza : public GestorePuntatore {
 public:
  void Muovi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante != kPulsanteSinistro) return;
    const SuperficieQImage& s = e.Canvas->Superficie();
    FiguraSovrapposta linea;
    linea.punti = {{e.XInizio, e.YInizio}, {ev.x, ev.y}};
    linea.modo = ModoDisegno::Inverti;
    linea.colore = s.ForeColor;
    linea.stile = s.DrawStyle;
    e.Canvas->ImpostaFigura(kFiguraDistanza, linea);
    if (QLineEdit* c = CasellaComandi(e))
      c->setText(QString::fromStdString(
          TestoDistanza(e.XInizio, e.YInizio, ev.x, ev.y, SeparatoreDecimaleUtente())));
    e.Canvas->Superficie().DrawMode = ModoDisegno::CopyPen;
  }
  bool Rilascia(FRM_Disegno& e, const EventoPuntatore& ev) override {
    SuperficieQImage& s = e.Canvas->Superficie();
    // The measured line stays on the picture until the next redraw.
    const auto figura = e.Canvas->Figure().find(kFiguraDistanza);
    if (figura != e.Canvas->Figure().end() && figura->second.punti.size() >= 2) {
      const auto& p = figura->second.punti;
      s.DrawMode = ModoDisegno::Inverti;
      s.Line(p[0].x, p[0].y, p[1].x, p[1].y);
      s.DrawMode = ModoDisegno::CopyPen;
    }
    e.Canvas->RimuoviFigura(kFiguraDistanza);
    const QLineEdit* c = CasellaComandi(e);
    const std::string testo = c != nullptr ? c->text().toStdString() : std::string();
    s.CurrentX = ev.x;
    s.CurrentY = ev.y;
    if (TestoMisura(testo)) s.Print(testo);
    e.Canvas->update();
    return false;
  }
};

// 146: after an analysis the pointer shows the grid centre near it; a left press leaves the tool.
class GestoreFattoreSicurezza : public GestorePuntatore {
 public:
  bool Premi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro) e.ModoComando = kModoNessuno;
    return false;
  }
  void Muovi(FRM_Disegno& e, const EventoPuntatore& ev) override {
    if (progetto().ModelloSezione.AnalisiEseguita >= 1) e.VIEW_FS(ev.xGrezzo, ev.yGrezzo);
  }
};

TipoCursore CursoreDellImmagine(int immagine) {
  switch (immagine) {
    case kCursorePan: return TipoCursore::Panoramica;
    case kCursoreZoomFinestra: return TipoCursore::ZoomFinestra;
    case kCursoreZoomDinamico: return TipoCursore::ZoomDinamico;
    case kCursoreVertice: return TipoCursore::Vertice;
    case kCursoreFattoreSicurezza: return TipoCursore::FattoreSicurezza;
    case kCursorePalo: return TipoCursore::InserisciPalo;
    case kCursoreTirante: return TipoCursore::InserisciTirante;
    default: return TipoCursore::Croce;
  }
}

}  // namespace

void FRM_Disegno::InstallaPuntatore() {
  if (!Canvas) return;
  GestoriPuntatore = std::make_shared<TabellaGestoriPuntatore>();
  TabellaGestoriPuntatore& t = *GestoriPuntatore;
  t.Registra(kModoNessuno, std::make_shared<GestoreSelezione>());
  t.Registra(kModoZoomFinestra, std::make_shared<GestoreZoomFinestra>());
  t.Registra(kModoZoomTrascinato, std::make_shared<GestoreZoomTrascinato>());
  t.Registra(kModoPan, std::make_shared<GestorePan>());
  auto inserisci = std::make_shared<GestoreInserisciVertici>();
  auto cancella = std::make_shared<GestoreCancellaVertici>();
  for (int32_t modo = kModoProfiloInserisci; modo <= kModoPiezometricaCancella; modo += 2) {
    t.Registra(modo, inserisci);
    t.Registra(modo + 1, cancella);
  }
  t.Registra(kModoMagliaInserisci, std::make_shared<GestoreMaglia>());
  t.Registra(kModoDistanza, std::make_shared<GestoreDistanza>());
  t.Registra(kModoFattoreSicurezza, std::make_shared<GestoreFattoreSicurezza>());
  InstallaStrumentiRaster();
  InstallaOggettiDisegno();
  InstallaStrumentiCarichi();
  InstallaStrumentiOpere();

  for (int immagine : {kCursorePan, kCursoreZoomFinestra, kCursoreZoomDinamico, kCursoreVertice,
                       kCursoreFattoreSicurezza, kCursorePalo, kCursoreTirante}) {
    if (const DisegnoCursore* d = DisegnoDelCursore(immagine))
      Canvas->ImpostaDisegnoCursore(CursoreDellImmagine(immagine), d->righe, d->xCaldo, d->yCaldo);
  }

  connect(Canvas, &Canvas::Premuto, this, &FRM_Disegno::Canvas_MouseDown);
  connect(Canvas, &Canvas::Mosso, this, &FRM_Disegno::Canvas_MouseMove);
  connect(Canvas, &Canvas::Rilasciato, this, &FRM_Disegno::Canvas_MouseUp);
  // A press or a release may end a tool or change what the commands need: the ribbon follows.
  auto aggiorna = [this] {
    if (principale_) principale_->Ribbonbar().RequestUpdate();
  };
  connect(Canvas, &Canvas::Premuto, this, aggiorna);
  connect(Canvas, &Canvas::Rilasciato, this, aggiorna);
  // Every command may enter a tool: a point found by an earlier hover means nothing there.
  if (principale_)
    connect(&principale_->Ribbonbar(), &Ribbon::Execute, this, [this](RibbonControl&) {
      VerticeCorrente = 0;
      VerticeInMovimento = 0;
      modoPuntatore_ = ModoComando;
    });
}

void FRM_Disegno::SincronizzaModoPuntatore() {
  if (!GestoriPuntatore) GestoriPuntatore = std::make_shared<TabellaGestoriPuntatore>();
  if (ModoComando == modoPuntatore_) return;
  AbbandonaCaricoInPosa();
  AbbandonaMuroInPosa();
  VerticeCorrente = 0;
  VerticeInMovimento = 0;
  modoPuntatore_ = ModoComando;
}

void FRM_Disegno::Canvas_MouseDown(int pulsante, int maiuscole, double x, double y) {
  SincronizzaModoPuntatore();
  Canvas->Superficie().DrawMode = ModoDisegno::CopyPen;
  if (RinforzoAssegna == -1) {
    AgganciaRinforziProfilo = 1;
    if (AssegnaCoordinateRinforzo)
      AssegnaCoordinateRinforzo(static_cast<float>(x), static_cast<float>(y));
  }
  const EventoPuntatore ev = Evento(*this, pulsante, maiuscole, x, y);
  if (pulsante == kPulsanteSinistro && TabControl && TabControl->currentIndex() == 5 &&
      ScriviVincoliPuntatore)
    ScriviVincoliPuntatore(Arrotonda2(ev.x), Arrotonda2(ev.y));
  bool finita = false;
  try {
    finita = GestoriPuntatore->Gestore(ModoComando).Premi(*this, ev);
  } catch (...) {
    // A press shows nothing: what failed is left as it was.
    RegistraPassoFallito("Canvas_MouseDown: Premi");
  }
  if (finita) return;
  if (ApreMenuCanvas(pulsante, maiuscole, ModoComando)) ResetPopupMenu();
  XInizio = XPrecedente = ev.x;
  YInizio = YPrecedente = ev.y;
}

void FRM_Disegno::Canvas_MouseMove(int pulsanti, int maiuscole, double x, double y) {
  SincronizzaModoPuntatore();
  Canvas->RimuoviFigura(kFiguraLineaV);
  Canvas->RimuoviFigura(kFiguraLineaH);
  ColoreXor = kColoreXor;
  Canvas->Superficie().DrawMode = ModoDisegno::XorPen;
  if (!(mostraAssi && RinforzoAssegna)) Scelta_Cursore();
  const EventoPuntatore ev = Evento(*this, pulsanti, maiuscole, x, y);
  if (principale_ && principale_->TXTCOORD) {
    char testo[96];
    std::snprintf(testo, sizeof testo, "  %.2f  %.2f", static_cast<double>(ev.x),
                  static_cast<double>(ev.y));
    principale_->TXTCOORD->setText(
        QString::fromLatin1(testo).replace(QLatin1Char('.'), QLatin1Char(SeparatoreDecimaleUtente())));
  }
  try {
    GestoriPuntatore->Gestore(ModoComando).Muovi(*this, ev);
  } catch (...) {
    // A move shows nothing; the readout and the previous position still follow the pointer.
    RegistraPassoFallito("Canvas_MouseMove: Muovi");
  }
  if (mostraAssi || RinforzoAssegna) {
    Canvas->ImpostaCursore(TipoCursore::Freccia);
    const ScalaUtente& s = Canvas->Scala();
    FiguraSovrapposta linea;
    linea.modo = ModoDisegno::CopyPen;
    linea.colore = kColoreAssi;
    linea.punti = {{ev.x, s.Top}, {ev.x, s.Top + s.Height}};
    Canvas->ImpostaFigura(kFiguraLineaV, linea);
    linea.punti = {{s.Left, ev.y}, {s.Left + s.Width, ev.y}};
    Canvas->ImpostaFigura(kFiguraLineaH, linea);
  }
  XPrecedente = ev.x;
  YPrecedente = ev.y;
}

void FRM_Disegno::Canvas_MouseUp(int pulsante, int maiuscole, double x, double y) {
  SincronizzaModoPuntatore();
  progetto().ProgettoModificato = kVero;
  Canvas->Superficie().DrawMode = ModoDisegno::CopyPen;
  const EventoPuntatore ev = Evento(*this, pulsante, maiuscole, x, y);
  bool coda = true;
  try {
    coda = GestoriPuntatore->Gestore(ModoComando).Rilascia(*this, ev);
  } catch (const std::exception& errore) {
    MostraMessaggio(errore.what());
  }
  if (!coda) return;
  SalvaStatoAnnulla();
  if (pulsante == kPulsanteDestro) Pulsante_Destro();
  Canvas_Paint_redraw();
}

void FRM_Disegno::VIEW_FS(float x, float y) {
  const FattoreAlPuntatore f = CercaFattoreAlPuntatore(progetto(), x, y);
  if (f.Superficie < 1) return;
  if (QLineEdit* c = CasellaComandi(*this)) c->setText(QString::fromStdString(f.Riepilogo));
  Canvas_Paint_redraw();
  if (Sintesi == nullptr) return;
  const char separatore = SeparatoreDecimaleUtente();
  // As the page shows these boxes after an analysis and a recompute.
  const auto numero = [separatore](float v) { return QString::fromStdString(TestoValore(v, separatore)); };
  Sintesi->TxtRicalcolaXc->setText(numero(f.Xc));
  Sintesi->TxtRicalcolaYc->setText(numero(f.Yc));
  Sintesi->TxtRicalcolaRc->setText(numero(f.Rc));
  Sintesi->TxtRicalcolaFs->setText(numero(f.Fs));
}

void FRM_Disegno::Scelta_Cursore() {
  const VoceModo* v = VoceDelModo(ModoComando);
  Canvas->ImpostaCursore(CursoreDellImmagine(v ? v->cursore : kCursoreCroce));
}

void FRM_Disegno::ResetPopupMenu() { MostraMenuComandi(VociMenuCanvas()); }

void FRM_Disegno::Insert_Maglia(float x1, float y1, float x2, float y2) {
  FiguraSovrapposta contorno;
  contorno.forma = FiguraSovrapposta::Forma::Riquadro;
  contorno.punti = {{x1, y1}, {x2, y2}};
  contorno.modo = ModoDisegno::XorPen;
  contorno.colore = kColoreContornoMaglia;
  Canvas->ImpostaFigura(kFiguraRiquadroMaglia, contorno);
  DatiMaglia& m = progetto().ModelloSezione.DatiMaglia;
  if (!MagliaDaRiquadro(m, x1, y1, x2, y2)) {
    Canvas->RimuoviFigura(kFiguraRiquadroMaglia);
    return;
  }
  PaginaPannello(2, true);
  if (ScriviBordiMaglia) ScriviBordiMaglia(m.MagliaXMin, m.MagliaYMin, m.MagliaXMax, m.MagliaYMax);
}

void FRM_Disegno::OutCoord_Sup() {
  Progetto& p = progetto();
  const int k = principale_ && principale_->ComboSuperficie
                    ? principale_->ComboSuperficie->ListIndex()
                    : 0;
  if (k <= 0) return;
  MemorizzaSuperficieAdattata(p, static_cast<int16_t>(k), p.ModelloSezione.ProfiloTerreno,
                              p.VerticiLineaX, p.VerticiLineaY, p.NumeroVerticiLinea);
  p.ProgettoModificato = kVero;
  Canvas->ImpostaCursore(TipoCursore::Croce);
  Canvas_Paint_redraw();
}

}  // namespace vardo
