// The drawing objects on the canvas: the tools that draw rectangles, polygons, polylines, texts
// and circles (modes 139 to 143), the text resize (145), the line, text and circle entries of
// the mode-0 pick chain with their drags, and the removal of every text (command 703).
#include <cmath>

#include <QDialog>

#include "editor/frm_disegno.h"
#include "editor/gestori_puntatore.h"
#include "editor/oggetti_canvas.h"
#include "model/annulla.h"
#include "model/cobj.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "render/frm_linepr.h"
#include "render/frm_pcircle.h"
#include "render/frm_proppol.h"
#include "render/frm_text.h"

namespace vardo {
namespace {

// Overlay keys of the rubber bands and of the moved text's outline.
constexpr int kFiguraRiquadroOggetto = 120;
constexpr int kFiguraLineaOggetto = 121;
constexpr int kFiguraCerchioOggetto = 122;
constexpr int kFiguraTestoSpostato = 123;

// The collection is fetched again at each use, so the tools work on the project that progetto()
// gives at that moment and hold no reference of their own.
CollezioneOggetti& Oggetti() { return progetto().CollezioneOggetti; }
double Tolleranza() { return progetto().AiutiDisegno.TolleranzaCursore; }

// Sets the properties shared by the overlay figures of this file. The caller adds the points, and
// the radius for a circle, before handing the figure to the canvas.
FiguraSovrapposta Figura(Canvas& canvas, FiguraSovrapposta::Forma forma, StileTratto stile) {
  FiguraSovrapposta f;
  f.forma = forma;
  f.modo = ModoDisegno::Inverti;
  f.colore = canvas.Superficie().ForeColor;
  f.stile = stile;
  return f;
}

// The two points are opposite corners in whatever order the drag gives them; nothing here sorts
// them. The rectangle, text and resize tools use the same key, so a box left by one has to be
// removed before another tool starts.
void Riquadro(Canvas& canvas, float x1, float y1, float x2, float y2) {
  FiguraSovrapposta f = Figura(canvas, FiguraSovrapposta::Forma::Riquadro, StileTratto::Punto);
  f.punti = {{x1, y1}, {x2, y2}};
  canvas.ImpostaFigura(kFiguraRiquadroOggetto, f);
}

// The four keys are removed without asking which tool drew them, so a caller that cancels need not
// know what was on screen.
void TogliFigure(Canvas& canvas) {
  for (int k :
       {kFiguraRiquadroOggetto, kFiguraLineaOggetto, kFiguraCerchioOggetto, kFiguraTestoSpostato})
    canvas.RimuoviFigura(k);
}

// Ends an object input: the buffer emptied, the rubber band gone, the canvas redrawn.
void FineInserimento(ContestoPuntatore& c) {
  // The buffer is emptied here and not in the Add methods, so this has to run after the shape is
  // built: AddRect, AddCircle, AddPolig and AddPolyLine still read PuntiOggetto.
  c.editor.InitPol();
  c.editor.PrimoPuntoInserito = 0;
  TogliFigure(c.canvas);
  c.ridisegna();
}

// 139 rectangle and 143 circle: a first press, then a left press completes; any other cancels.
// The release's tail takes the snapshot.
class GestoreDuePunti : public GestorePuntatore {
 public:
  explicit GestoreDuePunti(bool cerchio) : cerchio_(cerchio) {}
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (c.editor.PrimoPuntoInserito == 0) {
      // The first press counts with whichever button it is made; the button matters from the
      // second press on. The stored point is what AddRect or AddCircle later combines with the
      // second position.
      c.editor.StorePol(ev.x, ev.y);
      c.editor.PrimoPuntoInserito = -1;
      return false;
    }
    if (ev.pulsante == kPulsanteSinistro) {
      if (cerchio_)
        c.editor.AddCircle(ev.x, ev.y);
      else
        c.editor.AddRect(ev.x, ev.y);
    }
    // Runs for a cancelled input too. Otherwise the point stored by the first press would stay in
    // the buffer and become the start of the next shape.
    FineInserimento(c);
    return false;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (c.editor.PrimoPuntoInserito == 0) return;
    if (!cerchio_) {
      Riquadro(c.canvas, c.ancora.xInizio, c.ancora.yInizio, ev.x, ev.y);
      return;
    }
    FiguraSovrapposta f = Figura(c.canvas, FiguraSovrapposta::Forma::Cerchio, StileTratto::Punto);
    f.punti = {{c.ancora.xInizio, c.ancora.yInizio}};
    // The previewed radius is the horizontal distance alone. With the centre at x = 10 and the
    // pointer at x = 13 it is 3 at any height, and it is 0 with the pointer straight above the
    // centre.
    f.raggio = std::abs(static_cast<double>(ev.x) - c.ancora.xInizio);
    c.canvas.ImpostaFigura(kFiguraCerchioOggetto, f);
  }

 private:
  bool cerchio_;
};

// 140 polygon and 142 polyline: each press adds a point, a right press finishes without one.
// The release adds nothing and has no tail; a finished shape takes its own snapshot.
class GestoreSpezzata : public GestorePuntatore {
 public:
  explicit GestoreSpezzata(bool poligono) : poligono_(poligono) {}
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // A right press finishes once a point has been entered. As the very first press it falls
    // through to the code below and stores a point like any other button.
    if (c.editor.PrimoPuntoInserito != 0 && ev.pulsante == kPulsanteDestro) {
      const long prima = Oggetti().Count();
      if (poligono_)
        c.editor.AddPolig();
      else
        c.editor.AddPolyLine();
      // AddPolig and AddPolyLine return nothing and may add no object when the points give no
      // shape. Comparing the count before and after tells the release whether there is something
      // to snapshot.
      completato_ = Oggetti().Count() != prima;
      FineInserimento(c);
      // The finishing press ends here: no canvas menu, even with Shift held.
      return true;
    }
    c.editor.StorePol(ev.x, ev.y);
    // This is a flag, set again at every point and not a count; the number of points is kept by
    // StorePol.
    c.editor.PrimoPuntoInserito = -1;
    return false;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (c.editor.PrimoPuntoInserito == 0) return;
    FiguraSovrapposta f = Figura(c.canvas, FiguraSovrapposta::Forma::Linea, StileTratto::Continuo);
    // The band is the one segment from the anchor to the pointer. The sides entered earlier are
    // not part of this figure.
    f.punti = {{c.ancora.xInizio, c.ancora.yInizio}, {ev.x, ev.y}};
    c.canvas.ImpostaFigura(kFiguraLineaOggetto, f);
  }
  bool Rilascia(ContestoPuntatore&, const EventoPuntatore&) override {
    // AddPolig shows its dialog inside the press, so a snapshot taken here comes after that dialog
    // has returned. Clearing the flag keeps the next release, which may follow an ordinary point,
    // from taking a second snapshot of the same shape.
    if (completato_) SalvaStatoAnnulla();
    completato_ = false;
    return false;
  }

 private:
  bool poligono_;
  bool completato_ = false;
};

// 141 text: the box dragged between two presses; a left second press opens the text dialog.
class GestoreTesto : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (c.editor.PrimoPuntoInserito == 0) {
      // No point is stored for a text: its first corner is read from the pointer anchor, here for
      // the band and in InsertTxtByMouse for the final box.
      c.editor.PrimoPuntoInserito = -1;
      return false;
    }
    if (ev.pulsante == kPulsanteSinistro) {
      // The band goes before the dialog opens, because InsertTxtByMouse returns after the dialog
      // has been shown and the box would stay on the canvas behind it.
      TogliFigure(c.canvas);
      c.editor.InsertTxtByMouse(ev.x, ev.y);
    }
    // Needed for the other buttons, which cancel the text and skip the branch above.
    TogliFigure(c.canvas);
    c.ridisegna();
    c.editor.PrimoPuntoInserito = 0;
    return false;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (c.editor.PrimoPuntoInserito != 0)
      Riquadro(c.canvas, c.ancora.xInizio, c.ancora.yInizio, ev.x, ev.y);
  }
};

// 145 text resize: the box from the fixed corner follows the pointer; the release is the
// selection release, which resizes the text and goes back to mode 0.
class GestoreDimensioneTesto : public GestorePuntatore {
 public:
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // The flag was set by VoceTesto::Premi when the press hit a corner, and the anchor start was
    // left at the fixed corner by that same test.
    if (c.editor.PrimoPuntoInserito != 0)
      Riquadro(c.canvas, c.ancora.xInizio, c.ancora.yInizio, ev.x, ev.y);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // The resize itself is done by VoceTesto::Rilascia, which recognises it by the current mode.
    // The release goes through the whole chain, and the results are ignored because no entry here
    // may stop it before the text entry.
    for (const auto& voce : c.catena)
      if (voce) voce->Rilascia(c, ev);
    return true;
  }
};

// The line and polygon entry of the mode-0 chain. A line picked as a whole stays picked until
// the tool is left, and every later press acts on it.
class VoceLinea : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // The search runs when no line is held, and on the raw pointer, while the vertex test and the
    // drag use ev.x and ev.y.
    if (c.editor.OggettoLineaCorrente == 0)
      c.editor.OggettoLineaCorrente = c.editor.FindLine(ev.xGrezzo, ev.yGrezzo);
    if (c.editor.OggettoLineaCorrente <= 0) return false;
    cObj* o = Oggetti().Item(c.editor.OggettoLineaCorrente);
    if (o == nullptr) {
      // A held number that no longer names an object is dropped, so that the next press searches
      // afresh instead of failing on it again.
      c.editor.OggettoLineaCorrente = 0;
      return false;
    }
    o->Selected = kVero;
    // The result decides what the drag does: above 0 Muovi moves that one vertex, otherwise it
    // shifts the whole object.
    c.editor.VerticeOggettoCorrente = o->GetVertAt(ev.x, ev.y, Tolleranza());
    c.ancora.xPrecedente = ev.x;
    c.ancora.yPrecedente = ev.y;
    if (ev.pulsante == kPulsanteDestro) {
      // FindLine also gives objects that are not plain lines; those all go to the polygon dialog.
      if (o->ClassType == "LINE") {
        FRM_LinePr d(&c.editor);
        d.SetObj(*o);
        c.editor.MostraDialogo(d);
      } else {
        FRM_PropPol d(&c.editor);
        d.SetObj(*o);
        c.editor.MostraDialogo(d);
      }
    }
    c.ridisegna();
    return true;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    if (c.editor.OggettoLineaCorrente <= 0) return;
    cObj* o = Oggetti().Item(c.editor.OggettoLineaCorrente);
    if (o == nullptr) return;
    if (c.editor.VerticeOggettoCorrente > 0) {
      o->ChangeVert(c.editor.VerticeOggettoCorrente, ev.x, ev.y);
      c.ridisegna();
    } else {
      // Shown by the release's redraw.
      o->TraslaObj(ev.x - c.ancora.xPrecedente, ev.y - c.ancora.yPrecedente);
    }
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore&) override {
    // Letting go of a vertex also lets go of the object, so the next press searches again. A
    // whole-object pick fails this test and is kept.
    if (c.editor.OggettoLineaCorrente > 0 && c.editor.VerticeOggettoCorrente > 0) {
      c.editor.OggettoLineaCorrente = 0;
      c.editor.VerticeOggettoCorrente = 0;
    }
    return true;
  }
};

// The text entry: a press on a corner enters the resize, elsewhere a left drag moves the text.
class VoceTesto : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.editor.OggettoTestoCorrente = c.editor.FindText(ev.x, ev.y);
    cObj* o = Oggetti().Item(c.editor.OggettoTestoCorrente);
    if (o == nullptr) {
      c.editor.OggettoTestoCorrente = 0;
      return false;
    }
    o->Selected = kVero;
    c.ancora.xPrecedente = ev.x;
    c.ancora.yPrecedente = ev.y;
    // CheckTextCorner reads OggettoTestoCorrente, so it comes after the search. On a hit the
    // method returns before the anchor start is overwritten with the press point, since the resize
    // needs the fixed corner there.
    if (c.editor.CheckTextCorner(ev.x, ev.y)) {
      c.editor.PrimoPuntoInserito = -1;
      c.modo = kModoTestoDimensione;
      return true;
    }
    // For a move the anchor start is the press point. MoveText measures the shift from it, and the
    // release compares with it to tell a click from a drag.
    c.ancora.xInizio = ev.x;
    c.ancora.yInizio = ev.y;
    c.ridisegna();
    if (ev.pulsante != kPulsanteSinistro) {
      FRM_Text d(&c.editor);
      d.SetObj(*o);
      c.editor.MostraDialogo(d);
      c.ridisegna();
    }
    return true;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    // The mode test keeps the text still while its corner is being dragged. With false MoveText
    // draws an outline and leaves the object alone.
    if (c.editor.OggettoTestoCorrente > 0 && c.modo == kModoNessuno)
      c.editor.MoveText(ev.x, ev.y, false);
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.canvas.RimuoviFigura(kFiguraTestoSpostato);
    if (ev.pulsante != kPulsanteSinistro || c.editor.OggettoTestoCorrente == 0) return true;
    // A release exactly where the press was is a click and leaves the text as it is. Any
    // difference in x or y stores the new position.
    if (c.modo == kModoNessuno && (ev.x != c.ancora.xInizio || ev.y != c.ancora.yInizio)) {
      c.editor.MoveText(ev.x, ev.y, true);
      c.ridisegna();
    } else if (c.modo == kModoTestoDimensione && c.editor.PrimoPuntoInserito != 0) {
      c.canvas.RimuoviFigura(kFiguraRiquadroOggetto);
      c.editor.ResizeText(ev.x, ev.y);
      // Back to mode 0 after ResizeText has used the anchor. Clearing the flag as well stops the
      // box preview.
      c.modo = kModoNessuno;
      c.editor.PrimoPuntoInserito = 0;
      c.ridisegna();
    }
    return true;
  }
};

// The circle entry: a left drag moves the centre onto the pointer.
class VoceCerchio : public GestorePuntatore {
 public:
  bool Premi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    c.editor.OggettoCerchioCorrente = c.editor.FindCircle(ev.xGrezzo, ev.yGrezzo);
    cObj* o = Oggetti().Item(c.editor.OggettoCerchioCorrente);
    if (o == nullptr) {
      c.editor.OggettoCerchioCorrente = 0;
      return false;
    }
    o->Selected = kVero;
    if (ev.pulsante == kPulsanteDestro) {
      FRM_PCircle d(&c.editor);
      d.SetObj(*o);
      c.editor.MostraDialogo(d);
    }
    c.ridisegna();
    c.ancora.xInizio = c.ancora.xPrecedente = ev.x;
    c.ancora.yInizio = c.ancora.yPrecedente = ev.y;
    return true;
  }
  void Muovi(ContestoPuntatore& c, const EventoPuntatore& ev) override {
    cObj* o = Oggetti().Item(c.editor.OggettoCerchioCorrente);
    if (o == nullptr) return;
    // Vertex 1 is set to the pointer position itself and not shifted by a step, so the object is
    // changed at each move and the release has nothing to store.
    o->ChangeVert(1, ev.x, ev.y);
    c.ridisegna();
  }
  bool Rilascia(ContestoPuntatore& c, const EventoPuntatore&) override {
    if (c.editor.OggettoCerchioCorrente > 0) {
      c.editor.OggettoCerchioCorrente = 0;
      c.editor.OggettoLineaCorrente = 0;
    }
    return true;
  }
};

}  // namespace

// GestoriPuntatore must exist before this runs. The order of the chain matters because an entry's
// Premi returns true when it takes the press and false when nothing of its kind is hit; here it
// becomes lines, texts, raster, circles.
void FRM_Disegno::InstallaOggettiDisegno() {
  TabellaGestoriPuntatore& t = *GestoriPuntatore;
  t.Registra(kModoRettangolo, std::make_shared<GestoreDuePunti>(false));
  t.Registra(kModoCerchio, std::make_shared<GestoreDuePunti>(true));
  t.Registra(kModoPoligono, std::make_shared<GestoreSpezzata>(true));
  t.Registra(kModoPolilinea, std::make_shared<GestoreSpezzata>(false));
  t.Registra(kModoTesto, std::make_shared<GestoreTesto>());
  t.Registra(kModoTestoDimensione, std::make_shared<GestoreDimensioneTesto>());
  // The raster entry is already in the chain: lines and texts go before it, circles after.
  CatenaSelezione.insert(CatenaSelezione.begin(),
                         {std::make_shared<VoceLinea>(), std::make_shared<VoceTesto>()});
  CatenaSelezione.push_back(std::make_shared<VoceCerchio>());
}

void FRM_Disegno::MostraDialogo(QDialog& dialogo) {
  // A replacement set in MostraDialogoOggetto must finish the editing before it returns: the
  // callers' dialogs are local objects, and InsertTxtByMouse reads the text straight afterwards.
  if (MostraDialogoOggetto)
    MostraDialogoOggetto(dialogo);
  else
    dialogo.exec();
}

// The picks are numbers in the collection, with 0 for none. They are cleared when the collection
// changes, so that the next press looks for its object again.
void FRM_Disegno::AzzeraOggettiPresi() {
  OggettoLineaCorrente = 0;
  OggettoCerchioCorrente = 0;
  OggettoTestoCorrente = 0;
  VerticeOggettoCorrente = 0;
}

void FRM_Disegno::StorePol(float x, float y) {
  RecordVerticeOggetto v;
  v.x = x;
  v.y = y;
  PuntiOggetto.push_back(v);
  // The count repeats the size of the buffer in 16 bits and must change together with it, as
  // InitPol does too.
  NumeroPuntiOggetto = static_cast<int16_t>(PuntiOggetto.size());
}

void FRM_Disegno::InitPol() {
  PuntiOggetto.clear();
  NumeroPuntiOggetto = 0;
}

void FRM_Disegno::AddRect(float x, float y) {
  // Without a shape from FormaRettangolo the collection and the current picks stay as they were.
  // The other Add methods treat an empty result the same way.
  if (auto o = FormaRettangolo(PuntiOggetto, x, y)) {
    Oggetti().Add(std::move(*o));
    AzzeraOggettiPresi();
  }
}

void FRM_Disegno::AddPolig() {
  auto o = FormaPoligono(PuntiOggetto);
  if (!o) return;
  Oggetti().Add(std::move(*o));
  AzzeraOggettiPresi();
  // The polygon stays whatever the dialog returns.
  FRM_PropPol d(this);
  // The collection counts from 1, so the object just added is Item(Count()): with three objects
  // before, it is number 4. The dialog must get this stored object, because the local one has been
  // moved from.
  d.SetObj(*Oggetti().Item(Oggetti().Count()));
  MostraDialogo(d);
}

void FRM_Disegno::AddPolyLine() {
  if (auto o = FormaPolilinea(PuntiOggetto)) {
    Oggetti().Add(std::move(*o));
    AzzeraOggettiPresi();
  }
}

void FRM_Disegno::AddCircle(float x, float y) {
  if (auto o = FormaCerchio(PuntiOggetto, x, y)) {
    Oggetti().Add(std::move(*o));
    AzzeraOggettiPresi();
  }
}

void FRM_Disegno::InsertTxtByMouse(double x, double y) {
  const AncoraPuntatore& a = AncoraStrumento();
  cObj testo = FormaTesto(a.xInizio, a.yInizio, x, y);
  // The selection is cleared before the dialog is shown, so it is lost even if no text is then
  // entered. A text that is added ends up as the selected one.
  DeselezionaOggetti(Oggetti());
  {
    // The inner block destroys the dialog before the text is tested and moved into the collection,
    // so no dialog is left attached to a moved-from object.
    FRM_Text d(this);
    d.SetObj(testo);
    MostraDialogo(d);
  }
  // An empty text counts as a cancelled input: nothing is added and the picks stay.
  if (testo.Text.empty()) return;
  testo.Selected = kVero;
  Oggetti().Add(std::move(testo));
  AzzeraOggettiPresi();
}

int32_t FRM_Disegno::FindLine(double x, double y) {
  // The vardo:: prefix is required here and in the similar methods below. Inside the class the
  // plain name finds the member, which hides the free function.
  return vardo::FindLine(Oggetti(), x, y, Tolleranza());
}

int32_t FRM_Disegno::FindCircle(float x, float y) { return vardo::FindCircle(Oggetti(), x, y); }

int32_t FRM_Disegno::FindText(double x, double y) {
  return vardo::FindText(Oggetti(), x, y, Tolleranza());
}

bool FRM_Disegno::CheckTextCorner(double x, double y) {
  // Cleared first, so that a handle from an earlier text does not survive when no text is current.
  ManigliaCorrente = 0;
  const cObj* o = Oggetti().Item(OggettoTestoCorrente);
  if (o == nullptr) return false;
  AncoraPuntatore& a = AncoraStrumento();
  ManigliaCorrente = vardo::CheckTextCorner(*o, x, y, Tolleranza(), a.xInizio, a.yInizio);
  return ManigliaCorrente != 0;
}

void FRM_Disegno::MoveText(float x, float y, bool salva) {
  cObj* o = Oggetti().Item(OggettoTestoCorrente);
  if (o == nullptr) return;
  const AncoraPuntatore& ancora = AncoraStrumento();
  const AngoloTesto a = TestoSpostato(*o, ancora.xInizio, ancora.yInizio, x, y);
  // With salva the new position is stored and no figure is drawn. Without it the text stays where
  // it is and its outline alone follows the pointer.
  if (salva) {
    o->Xpos = a.x;
    o->Ypos = a.y;
    return;
  }
  FiguraSovrapposta f = Figura(*Canvas, FiguraSovrapposta::Forma::Riquadro, StileTratto::Punto);
  // The text position is the upper left corner with y growing upwards, so the height is
  // subtracted. A text at (2, 10), 4 wide and 1 high, gives the corners (2, 10) and (6, 9).
  f.punti = {{static_cast<float>(a.x), static_cast<float>(a.y)},
             {static_cast<float>(a.x + o->Width), static_cast<float>(a.y - o->Height)}};
  Canvas->ImpostaFigura(kFiguraTestoSpostato, f);
}

void FRM_Disegno::ResizeText(float x, float y) {
  const AncoraPuntatore& a = AncoraStrumento();
  if (cObj* o = Oggetti().Item(OggettoTestoCorrente))
    vardo::ResizeText(*o, a.xInizio, a.yInizio, x, y);
}

void FRM_Disegno::Mnu_ElinaTesti() {
  // The snapshot is taken after the removal and when at least one text went, so a command that
  // finds no text adds no undo step. The redraw happens either way.
  if (EliminaTesti(Oggetti()) > 0) {
    AzzeraOggettiPresi();
    SalvaStatoAnnulla();
  }
  Canvas_Paint_redraw();
}

}  // namespace vardo
