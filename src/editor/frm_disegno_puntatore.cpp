// The canvas pointer: the steps the press, the move and the release share, each tool mode's
// own handler, the release's tail, the cursor, the crosshair lines, the canvas context menu,
// the centre grid from a dragged rectangle and the end of an origin-surface input.
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include "editor/cursori_canvas.h"
#include "editor/frm_disegno.h"
#include "editor/frm_disegno_sintesi.h"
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
// Used by both the drag of GestoreMaglia and Insert_Maglia, so the final outline takes the place
// of the dashed one.
constexpr int kFiguraRiquadroMaglia = 102;
constexpr int kFiguraDistanza = 112;

constexpr Colore kColoreContornoMaglia = RGB(128, 0, 0);
constexpr Colore kColoreAssi = RGB(128, 128, 128);

// Turns a canvas position into an event, using the snap setting, the grid steps, the held keys and
// the press point in the anchor. Handlers get two positions: the raw one, used to find existing
// points, and the adjusted one, used to place new ones.
EventoPuntatore Evento(const AncoraPuntatore& a, int pulsante, int maiuscole, double x, double y) {
  const Progetto& p = progetto();
  ImpostazioniPuntatore imp;
  imp.snap = p.AiutiDisegno.SnapGriglia != kFalso;
  imp.passoX = p.AiutiDisegno.PassoGrigliaX;
  imp.passoY = p.AiutiDisegno.PassoGrigliaY;
  imp.xInizio = a.xInizio;
  imp.yInizio = a.yInizio;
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

// Works in double and rounds halves away from zero: -0.125 becomes -12.5, then -13, and returns
// -0.13.
float Arrotonda2(float v) {
  return static_cast<float>(std::round(static_cast<double>(v) * 100.0) / 100.0);
}

// Runs from the press point to the pointer. The corners are not sorted, so a drag to the left
// gives a second x smaller than the first.
FiguraSovrapposta RiquadroTratteggiato(const ContestoPuntatore& c, const EventoPuntatore& ev) {
  FiguraSovrapposta f;
  f.forma = FiguraSovrapposta::Forma::Riquadro;
  f.punti = {{c.ancora.xInizio, c.ancora.yInizio}, {ev.x, ev.y}};
  f.modo = ModoDisegno::XorPen;
  f.colore = c.coloreXor;
  f.stile = StileTratto::Punto;
  return f;
}

// The anchor keeps the press point for the whole drag, while the scale is read afresh on each move
// because the previous move has changed it.
void Panoramica(ContestoPuntatore& c, const EventoPuntatore& ev) {
  ScalaUtente s = c.canvas.Scala();
  SpostaVista(s, ev.x, ev.y, Punto{c.ancora.xInizio, c.ancora.yInizio});
  c.canvas.ImpostaScala(s);
  c.ridisegna();
}

// ---- the handlers of this editor's modes ----

// Mode 0: the pick chain at the press, its drags with the left button alone, the pan with
// the middle button alone.
class GestoreSelezione : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // An image picked by an earlier press must not follow what this press picks.
    c.editor.ImmagineCorrente = 0;
    // Nor a text picked earlier: its release would move it.
    c.editor.OggettoTestoCorrente = 0;
    // The first entry that takes the press ends the search, so the order of the chain is the order
    // of priority between overlapping objects.
    for (const auto& voce : c.catena)
      if (voce && voce->Premi(c, ev)) return true;
    // With nothing picked, Canvas_MouseDown goes on to the context menu and sets the anchor, which
    // the pan needs as its reference.
    return false;
  }
  // Moves go to every entry of the chain, not just the one that took the press, so an entry must
  // know by itself whether it is dragging. The button mask is compared for equality: with left and
  // middle held together nothing moves.
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro)
      for (const auto& voce : c.catena)
        if (voce) voce->Muovi(c, ev);
    if (ev.pulsante == kPulsanteCentrale) Panoramica(c, ev);
  }
  // The entries are told of the release whichever button it was, and true then runs the tail of
  // Canvas_MouseUp: the snapshot and the redraw.
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    for (const auto& voce : c.catena)
      if (voce) voce->Rilascia(c, ev);
    return true;
  }
};

// A left press arms the box, its drag draws it, the release zooms to it and ends the tool.
class GestoreZoomFinestra : public GestorePuntatore {
 public:
  // Returns false so that Canvas_MouseDown sets the anchor, the first corner of the box.
  bool Premi(ContestoPuntatore&, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro) passo_ = Passo::Riquadro;
    return false;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro && passo_ == Passo::Riquadro)
      c.canvas.ImpostaFigura(kFiguraRiquadroZoom, RiquadroTratteggiato(c, ev));
  }
  // The second corner is the position of the last move, not that of the release. After a press
  // without a move both corners are the same point, since the press sets them equal.
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore&) override {
    if (passo_ != Passo::Riquadro) return true;
    Progetto& p = c.progetto;
    c.canvas.RimuoviFigura(kFiguraRiquadroZoom);
    const AncoraPuntatore& a = c.ancora;
    float x1 = a.xInizio, x2 = a.xPrecedente, y1 = a.yInizio, y2 = a.yPrecedente;
    ScalaUtente s = c.canvas.Scala();
    ZoomFinestra(s, x1, x2, y1, y2, p.ZoomVista, p.FinestraXMax, p.FinestraYMax);
    c.canvas.ImpostaScala(s);
    // Ends the tool but leaves passo_ armed. The next pointer event finds the mode changed and
    // calls Disattiva, which resets it.
    c.modo = kModoNessuno;
    return true;
  }
  void Disattiva(ContestoPuntatore&) override { passo_ = Passo::Fermo; }
  bool InCorso() const override { return passo_ != Passo::Fermo; }

 private:
  enum class Passo { Fermo, Riquadro };
  Passo passo_ = Passo::Fermo;
};

// The vertical drag from the press scales the zoom the press found.
class GestoreZoomTrascinato : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro) {
      Progetto& p = c.progetto;
      p.ZoomVistaPrecedente = p.ZoomVista;
      // Each move starts again from this value and the press point. p.ZoomVista would not do as
      // the base, because it is handed to ZoomDinamico during the drag.
      zoomInizio_ = p.ZoomVista;
    }
    return false;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante != kPulsanteSinistro) return;
    Progetto& p = c.progetto;
    ScalaUtente s = c.canvas.Scala();
    ZoomDinamico(s, ev.y, Punto{c.ancora.xInizio, c.ancora.yInizio}, zoomInizio_, p.FinestraXMax,
                 p.FinestraXMin, p.FinestraYMax, p.FinestraYMin, p.ZoomVista,
                 p.ModelloSezione.RapportoScalaSezione);
    c.canvas.ImpostaScala(s);
    c.ridisegna();
  }

 private:
  float zoomInizio_ = 0.0f;  // the zoom at the press
};

class GestorePan : public GestorePuntatore {
 public:
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro) Panoramica(c, ev);
  }
  // The release of whichever button ends the tool, so one activation gives one pan.
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore&) override {
    c.modo = kModoNessuno;
    return true;
  }
};

// 103, 105, 107, 109, 111: a click adds a point, a drag from a point moves it.
class GestoreInserisciVertici : public GestorePuntatore {
 public:
  // Move_Vertex gets the raw position, the adjusted one and the buttons, and returns non-zero when
  // it dragged a point. passo_ is worked out again on every move, so the last move before the
  // release decides between a drag and a click.
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    const bool trascinato =
        c.editor.Move_Vertex(ev.xGrezzo, ev.yGrezzo, ev.x, ev.y, ev.pulsante) != 0;
    passo_ = trascinato ? Passo::TrascinaPunto : Passo::Fermo;
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro) {
      if (passo_ == Passo::Fermo) {
        // The profile and strata tools pass -1 as the last argument of Insert_Vertexpsf; the other
        // insert modes pass 0.
        const bool controllo = c.modo == kModoProfiloInserisci || c.modo == kModoStratoInserisci;
        c.editor.Insert_Vertexpsf(ev.x, ev.y, controllo ? int16_t{-1} : int16_t{0});
      } else {
        // The dragged segments are an overlay: the picture of the moved point comes now.
        c.ridisegna();
      }
      passo_ = Passo::Fermo;
      // False skips the tail of Canvas_MouseUp, so adding or dragging a point takes no snapshot
      // there and the tool stays on for the next one.
      return false;
    }
    // The right button closes the input by applying the points, then lets the tail run.
    if (ev.pulsante == kPulsanteDestro) c.editor.Cmd_Applica_Coord_Click();
    return true;
  }
  void Disattiva(ContestoPuntatore&) override { passo_ = Passo::Fermo; }
  bool InCorso() const override { return passo_ != Passo::Fermo; }

 private:
  // A move that dragged a point makes the next left release end the drag, not add a point.
  enum class Passo { Fermo, TrascinaPunto };
  Passo passo_ = Passo::Fermo;
};

// 104, 106, 108, 110, 112: a press on the hovered point removes it, a box removes what it holds.
class GestoreCancellaVertici : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante != kPulsanteSinistro) return false;
    Progetto& p = c.progetto;
    FRM_Disegno& e = c.editor;
    passo_ = Passo::Riquadro;
    c.ancora.xInizio = c.ancora.xPrecedente = ev.x;
    c.ancora.yInizio = c.ancora.yPrecedente = ev.y;
    // Points are numbered from 1 and 0 means none is hovered. The upper check keeps out a number
    // left from a longer line.
    if (e.VerticeCorrente >= 1 && e.VerticeCorrente <= p.NumeroVerticiLinea) {
      e.EliminaPuntoCoordinate(e.VerticeCorrente, p.NumeroVerticiLinea, p.VerticiLineaX,
                               p.VerticiLineaY);
      c.ridisegna();
    }
    // After a removal the number would refer to another point, so it is cleared until the next
    // hover finds one.
    e.VerticeCorrente = 0;
    return false;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // The search runs only with no button held, so the hovered point is not searched for again
    // while a box is being dragged.
    if (ev.pulsante == 0) c.editor.CercaVerticeCorrente(ev.xGrezzo, ev.yGrezzo);
    if (ev.pulsante == kPulsanteSinistro)
      c.canvas.ImpostaFigura(kFiguraRiquadroCancella, RiquadroTratteggiato(c, ev));
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // Done for any button and before the deletion, so no box is left on the canvas whichever way
    // the release goes.
    c.canvas.RimuoviFigura(kFiguraRiquadroCancella);
    Progetto& p = c.progetto;
    const AncoraPuntatore& a = c.ancora;
    if (passo_ == Passo::Riquadro && ev.pulsante == kPulsanteSinistro)
      c.editor.Delete_All_Vertex(a.xInizio, a.yInizio, a.xPrecedente, a.yPrecedente,
                                 p.NumeroVerticiLinea, p.VerticiLineaX, p.VerticiLineaY);
    else if (ev.pulsante == kPulsanteDestro)
      c.editor.Cmd_Applica_Coord_Click();
    return true;
  }
  void Disattiva(ContestoPuntatore&) override { passo_ = Passo::Fermo; }
  bool InCorso() const override { return passo_ != Passo::Fermo; }

 private:
  enum class Passo { Fermo, Riquadro };
  Passo passo_ = Passo::Fermo;
};

class GestoreMaglia : public GestorePuntatore {
 public:
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro)
      c.canvas.ImpostaFigura(kFiguraRiquadroMaglia, RiquadroTratteggiato(c, ev));
  }
  // Only the left button builds the grid and ends the tool; another button leaves the mode on and
  // just runs the tail.
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante != kPulsanteSinistro) return true;
    const AncoraPuntatore& a = c.ancora;
    c.editor.Insert_Maglia(a.xInizio, a.yInizio, a.xPrecedente, a.yPrecedente);
    c.modo = kModoNessuno;
    return true;
  }
};

// Returns null without a main window, and the callers check for that.
QLineEdit* CasellaComandi(const FRM_Disegno& e) {
  return e.Principale() != nullptr ? e.Principale()->TxtInfo : nullptr;
}

// 136: a drag with the left button alone measures from the press point; the release prints
// the measure where it ends. The tool stays on, so every press starts a new segment.
class GestoreDistanza : public GestorePuntatore {
 public:
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante != kPulsanteSinistro) return;
    const SuperficieQImage& s = c.canvas.Superficie();
    const AncoraPuntatore& a = c.ancora;
    FiguraSovrapposta linea;
    linea.punti = {{a.xInizio, a.yInizio}, {ev.x, ev.y}};
    linea.modo = ModoDisegno::Inverti;
    linea.colore = s.ForeColor;
    linea.stile = s.DrawStyle;
    c.canvas.ImpostaFigura(kFiguraDistanza, linea);
    // The command box also holds the measure until the release, which reads the text back from
    // there to print it.
    c.scriviComandi(TestoDistanza(a.xInizio, a.yInizio, ev.x, ev.y, SeparatoreDecimaleUtente()));
    // Canvas_MouseMove put the surface in XorPen before this call; drawing that follows has to
    // copy again.
    c.canvas.Superficie().DrawMode = ModoDisegno::CopyPen;
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    SuperficieQImage& s = c.canvas.Superficie();
    // The measured line stays on the picture until the next redraw.
    const auto figura = c.canvas.Figure().find(kFiguraDistanza);
    // A click without a drag leaves no figure, so no line is drawn. The line goes onto the surface
    // before the overlay figure that holds its points is removed.
    if (figura != c.canvas.Figure().end() && figura->second.punti.size() >= 2) {
      const auto& p = figura->second.punti;
      s.DrawMode = ModoDisegno::Inverti;
      s.Line(p[0].x, p[0].y, p[1].x, p[1].y);
      s.DrawMode = ModoDisegno::CopyPen;
    }
    c.canvas.RimuoviFigura(kFiguraDistanza);
    const std::string testo = c.testoComandi();
    // Print starts at the current position, so the measure appears where the button was released.
    // TestoMisura keeps out other text that the command box may hold.
    s.CurrentX = ev.x;
    s.CurrentY = ev.y;
    if (TestoMisura(testo)) s.Print(testo);
    c.canvas.update();
    // False skips the redraw of Canvas_MouseUp, which would wipe out the line and the text just
    // drawn.
    return false;
  }
};

// 146: after an analysis the pointer shows the grid centre near it; a left press leaves the tool.
class GestoreFattoreSicurezza : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (ev.pulsante == kPulsanteSinistro) c.modo = kModoNessuno;
    return false;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // Without an analysis there are no factors to look up, so the pointer does nothing.
    if (c.progetto.ModelloSezione.AnalisiEseguita >= 1) c.editor.VIEW_FS(ev.xGrezzo, ev.yGrezzo);
  }
};

// Serves both the installation of the cursor drawings and Scelta_Cursore, so a drawing is stored
// under the same type it is later asked for. An image without a case gives the cross.
TipoCursore CursoreDellImmagine(int immagine) {
  switch (immagine) {
    case kCursorePan:
      return TipoCursore::Panoramica;
    case kCursoreZoomFinestra:
      return TipoCursore::ZoomFinestra;
    case kCursoreZoomDinamico:
      return TipoCursore::ZoomDinamico;
    case kCursoreVertice:
      return TipoCursore::Vertice;
    case kCursoreFattoreSicurezza:
      return TipoCursore::FattoreSicurezza;
    case kCursorePalo:
      return TipoCursore::InserisciPalo;
    case kCursoreTirante:
      return TipoCursore::InserisciTirante;
    default:
      return TipoCursore::Croce;
  }
}

}  // namespace

// Starts a new handler table, registers a handler for each mode of this editor, then connects the
// canvas. A second call would drop what was registered on the earlier table, the anchor included.
// Without a canvas it does nothing.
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
  // The modes go in pairs, insert then delete: 103 and 104, 105 and 106, up to 111 and 112. One
  // handler object serves all the insert modes and one all the delete modes, so their passo_ is
  // shared and must be reset when the tool changes.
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
    // An image without a drawing is passed over and sets nothing on the canvas.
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
  // Connected after the mouse handlers because Qt runs the slots in the order of connection: the
  // ribbon is refreshed once the tool has already acted.
  connect(Canvas, &Canvas::Premuto, this, aggiorna);
  connect(Canvas, &Canvas::Rilasciato, this, aggiorna);
  // Every command may enter a tool: a point found by an earlier hover means nothing there.
  if (principale_)
    connect(&principale_->Ribbonbar(), &Ribbon::Execute, this, [this](RibbonControl&) {
      VerticeCorrente = 0;
      LasciaStrumento();
    });
  connect(
      Canvas, &Canvas::DoppioClic, this, [this](int pulsante, int maiuscole, double x, double y) {
        if (!GestoriPuntatore) return;
        const EventoPuntatore ev = Evento(GestoriPuntatore->Ancora(), pulsante, maiuscole, x, y);
        ContestoPuntatore c = ContestoStrumento();
        GestoriPuntatore->Gestore(ModoComando).DoppioClic(c, ev);
      });
}

// Built afresh for each event, so handlers should not keep it. Canvas must exist, as it is
// dereferenced here. A handler ends its tool by writing c.modo, and the three functions let it
// redraw, read and write the command box without knowing the main window.
ContestoPuntatore FRM_Disegno::ContestoStrumento() {
  if (!GestoriPuntatore) GestoriPuntatore = std::make_shared<TabellaGestoriPuntatore>();
  return ContestoPuntatore{*Canvas,
                           progetto(),
                           GestoriPuntatore->Ancora(),
                           ModoComando,
                           ColoreXor,
                           CatenaSelezione,
                           [this] { Canvas_Paint_redraw(); },
                           [this] {
                             const QLineEdit* c = CasellaComandi(*this);
                             return c != nullptr ? c->text().toStdString() : std::string();
                           },
                           [this](const std::string& testo) {
                             if (QLineEdit* c = CasellaComandi(*this))
                               c->setText(QString::fromStdString(testo));
                           },
                           *this};
}

// Gives access to the press point outside the handlers. The reference belongs to the present
// table, so it must not be kept across InstallaPuntatore.
AncoraPuntatore& FRM_Disegno::AncoraStrumento() {
  if (!GestoriPuntatore) GestoriPuntatore = std::make_shared<TabellaGestoriPuntatore>();
  return GestoriPuntatore->Ancora();
}

void FRM_Disegno::LasciaStrumento() {
  if (GestoriPuntatore && Canvas) {
    ContestoPuntatore c = ContestoStrumento();
    // modoPuntatore_ is the mode seen at the last synchronisation, so the call reaches the tool
    // being left even when ModoComando already names the next one.
    GestoriPuntatore->Gestore(modoPuntatore_).Disattiva(c);
  }
  modoPuntatore_ = ModoComando;
}

void FRM_Disegno::AnnullaStrumento() {
  if (!GestoriPuntatore || !Canvas) return;
  // The tool that had the last pointer event is the one in the middle of a step, even when a
  // command has already changed the mode.
  ContestoPuntatore c = ContestoStrumento();
  GestoriPuntatore->Gestore(modoPuntatore_).Annulla(c);
}

// Keys go to the handler of the present mode, while AnnullaStrumento addresses the one that had
// the last pointer event. False, also returned before installation, tells the caller that the key
// was not used.
bool FRM_Disegno::TastoStrumento(int codice, int maiuscole) {
  if (!GestoriPuntatore || !Canvas) return false;
  ContestoPuntatore c = ContestoStrumento();
  return GestoriPuntatore->Gestore(ModoComando).Tasto(c, codice, maiuscole);
}

// Called first by the press, move and release slots, so a mode changed by a command is noticed at
// the next pointer event. It drops a load or wall being placed and the hovered point before the
// old tool is told to stop. LasciaStrumento then makes the two modes equal, and later events
// return at once.
void FRM_Disegno::SincronizzaModoPuntatore() {
  if (!GestoriPuntatore) GestoriPuntatore = std::make_shared<TabellaGestoriPuntatore>();
  if (ModoComando == modoPuntatore_) return;
  AbbandonaCaricoInPosa();
  AbbandonaMuroInPosa();
  VerticeCorrente = 0;
  LasciaStrumento();
}

// Order of a press: synchronise the mode, serve a pending reinforcement and the constraints page,
// let the tool act, then open the menu and set the anchor.
void FRM_Disegno::Canvas_MouseDown(int pulsante, int maiuscole, double x, double y) {
  SincronizzaModoPuntatore();
  Canvas->Superficie().DrawMode = ModoDisegno::CopyPen;
  if (RinforzoAssegna == -1) {
    AgganciaRinforziProfilo = 1;
    // Receives the position as the canvas gave it, without the grid snap applied in Evento.
    if (AssegnaCoordinateRinforzo)
      AssegnaCoordinateRinforzo(static_cast<float>(x), static_cast<float>(y));
  }
  AncoraPuntatore& ancora = GestoriPuntatore->Ancora();
  const EventoPuntatore ev = Evento(ancora, pulsante, maiuscole, x, y);
  // While tab 5, Pict_Vincoli, is open a left press also writes its position there, to two
  // decimals. The active tool still gets the same press.
  if (pulsante == kPulsanteSinistro && TabControl && TabControl->currentIndex() == 5 &&
      ScriviVincoliPuntatore)
    ScriviVincoliPuntatore(Arrotonda2(ev.x), Arrotonda2(ev.y));
  ContestoPuntatore c = ContestoStrumento();
  bool finita = false;
  try {
    finita = GestoriPuntatore->Gestore(ModoComando).Premi(c, ev);
  } catch (...) {
    // A press shows nothing: what failed is left as it was.
    RegistraPassoFallito("Canvas_MouseDown: Premi");
  }
  // True means the tool took the press: no menu opens and the anchor keeps its earlier value.
  if (finita) return;
  if (ApreMenuCanvas(pulsante, maiuscole, ModoComando)) ResetPopupMenu();
  // Set after Premi, so during its own press a handler still sees the previous anchor. One that
  // needs the new point uses ev or writes the anchor itself, as GestoreCancellaVertici does. Start
  // and previous position begin equal, which gives a click without a move an empty box.
  ancora.xInizio = ancora.xPrecedente = ev.x;
  ancora.yInizio = ancora.yPrecedente = ev.y;
}

void FRM_Disegno::Canvas_MouseMove(int pulsanti, int maiuscole, double x, double y) {
  SincronizzaModoPuntatore();
  // The crosshair lines are removed on every move and put back further down only if still wanted,
  // so none stays behind when they are switched off.
  Canvas->RimuoviFigura(kFiguraLineaV);
  Canvas->RimuoviFigura(kFiguraLineaH);
  ColoreXor = kColoreXor;
  Canvas->Superficie().DrawMode = ModoDisegno::XorPen;
  if (!(mostraAssi && RinforzoAssegna)) Scelta_Cursore();
  AncoraPuntatore& ancora = GestoriPuntatore->Ancora();
  const EventoPuntatore ev = Evento(ancora, pulsanti, maiuscole, x, y);
  if (principale_ && principale_->TXTCOORD) {
    // The size fits two floats of any finite value: a sign, 39 digits and two decimals with their
    // point make 43 characters, twice, plus 4 spaces make 90 and the closing zero.
    char testo[96];
    std::snprintf(testo, sizeof testo, "  %.2f  %.2f", static_cast<double>(ev.x),
                  static_cast<double>(ev.y));
    // With a comma as the user's separator, 12.50 is shown as 12,50.
    principale_->TXTCOORD->setText(QString::fromLatin1(testo).replace(
        QLatin1Char('.'), QLatin1Char(SeparatoreDecimaleUtente())));
  }
  ContestoPuntatore c = ContestoStrumento();
  try {
    GestoriPuntatore->Gestore(ModoComando).Muovi(c, ev);
  } catch (...) {
    // A move shows nothing; the readout and the previous position still follow the pointer.
    RegistraPassoFallito("Canvas_MouseMove: Muovi");
  }
  if (mostraAssi || RinforzoAssegna) {
    Canvas->ImpostaCursore(TipoCursore::Freccia);
    // Read after Muovi, so that the lines span the view as a pan or zoom in this same move has
    // left it.
    const ScalaUtente& s = Canvas->Scala();
    FiguraSovrapposta linea;
    linea.modo = ModoDisegno::CopyPen;
    linea.colore = kColoreAssi;
    linea.punti = {{ev.x, s.Top}, {ev.x, s.Top + s.Height}};
    Canvas->ImpostaFigura(kFiguraLineaV, linea);
    linea.punti = {{s.Left, ev.y}, {s.Left + s.Width, ev.y}};
    Canvas->ImpostaFigura(kFiguraLineaH, linea);
  }
  // Written last: during Muovi the anchor still holds the position of the move before, and at the
  // release it holds that of the last move, which the box tools take as their second corner.
  ancora.xPrecedente = ev.x;
  ancora.yPrecedente = ev.y;
}

void FRM_Disegno::Canvas_MouseUp(int pulsante, int maiuscole, double x, double y) {
  SincronizzaModoPuntatore();
  progetto().ProgettoModificato = kVero;
  Canvas->Superficie().DrawMode = ModoDisegno::CopyPen;
  const EventoPuntatore ev = Evento(GestoriPuntatore->Ancora(), pulsante, maiuscole, x, y);
  ContestoPuntatore c = ContestoStrumento();
  // Stays true if the handler throws, so the snapshot and the redraw still follow a failed
  // release. Unlike a press or a move, the failure is shown to the user.
  bool coda = true;
  try {
    coda = GestoriPuntatore->Gestore(ModoComando).Rilascia(c, ev);
  } catch (const std::exception& errore) {
    MostraMessaggio(errore.what());
  }
  if (!coda) return;
  // The snapshot comes before Pulsante_Destro, so it holds the state the tool left and not what
  // the right-button step does.
  SalvaStatoAnnulla();
  if (pulsante == kPulsanteDestro) Pulsante_Destro();
  Canvas_Paint_redraw();
}

void FRM_Disegno::VIEW_FS(float x, float y) {
  const FattoreAlPuntatore f = CercaFattoreAlPuntatore(progetto(), x, y);
  // With no surface found near the pointer, the command box and the summary page keep their last
  // values.
  if (f.Superficie < 1) return;
  if (QLineEdit* c = CasellaComandi(*this)) c->setText(QString::fromStdString(f.Riepilogo));
  Canvas_Paint_redraw();
  // The summary page may not exist yet; the command box and the canvas are already up to date by
  // then.
  if (Sintesi == nullptr) return;
  const char separatore = SeparatoreDecimaleUtente();
  // As the page shows these boxes after an analysis and a recompute.
  const auto numero = [separatore](float v) {
    return QString::fromStdString(TestoValore(v, separatore));
  };
  Sintesi->TxtRicalcolaXc->setText(numero(f.Xc));
  Sintesi->TxtRicalcolaYc->setText(numero(f.Yc));
  Sintesi->TxtRicalcolaRc->setText(numero(f.Rc));
  Sintesi->TxtRicalcolaFs->setText(numero(f.Fs));
}

// A mode without an entry in the table falls back to kCursoreCroce, and so to the cross.
void FRM_Disegno::Scelta_Cursore() {
  const VoceModo* v = VoceDelModo(ModoComando);
  Canvas->ImpostaCursore(CursoreDellImmagine(v ? v->cursore : kCursoreCroce));
}

void FRM_Disegno::ResetPopupMenu() { MostraMenuComandi(VociMenuCanvas()); }

// Shows the dragged outline, then asks MagliaDaRiquadro to set the grid from the two corners. If
// it refuses, the outline is removed and the panel is left alone.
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
  // Tab 2 is the grid page. It is opened before the edges are written, so a fill started by the
  // selection cannot overwrite them. The edges come from m, as MagliaDaRiquadro stored them, not
  // from the raw corners.
  PaginaPannello(2, true);
  if (ScriviBordiMaglia) ScriviBordiMaglia(m.MagliaXMin, m.MagliaYMin, m.MagliaXMax, m.MagliaYMax);
}

// Stores the line points held for editing as the surface chosen in the ribbon combo, together with
// the ground profile, and marks the project.
void FRM_Disegno::OutCoord_Sup() {
  Progetto& p = progetto();
  const int k =
      principale_ && principale_->ComboSuperficie ? principale_->ComboSuperficie->ListIndex() : 0;
  // k is 0 without a main window or combo, and 0 or less ends the call, so only surfaces numbered
  // from 1 are written.
  if (k <= 0) return;
  MemorizzaSuperficieAdattata(p, static_cast<int16_t>(k), p.ModelloSezione.ProfiloTerreno,
                              p.VerticiLineaX, p.VerticiLineaY, p.NumeroVerticiLinea);
  p.ProgettoModificato = kVero;
  Canvas->ImpostaCursore(TipoCursore::Croce);
  Canvas_Paint_redraw();
}

}  // namespace vardo
