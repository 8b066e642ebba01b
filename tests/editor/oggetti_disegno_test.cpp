// Scripted sessions of the drawing-object tools on the editor's canvas: shapes drawn by
// clicks, picked, dragged, resized and edited through their dialogs, checked against the
// collection, the mode, the snapshots and the dialogs opened.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "model/annulla.h"
#include "model/cobj.h"
#include "model/file_progetto.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "render/frm_linepr.h"
#include "render/frm_pcircle.h"
#include "render/frm_proppol.h"
#include "render/frm_text.h"

namespace vardo {
namespace {

// Fixture that starts each session with an empty object collection, undo on and a cursor tolerance
// of 1, and answers the object dialogs through a hook instead of a user. Tests drive the canvas
// with DriverCanvas and then read the collection and the picks held by the editor.
class ObjectSessions : public EditorMostrato {
 protected:
  void SetUp() override {
    EditorMostrato::SetUp();
    Progetto& p = progetto();
    SezioneEsempio(p);
    p.CollezioneOggetti.Clear();
    p.UndoAttivo = kVero;
    SnapUnitario(p);
    p.AiutiDisegno.TolleranzaCursore = 1.0f;
    ed_->Mnu_Visualizza_Zoom_All();
    ASSERT_GT(ed_->Canvas->width(), 100);
    // Stands in for showing the dialog, so a session never waits for input. The kind is recorded
    // first, then the dialog is answered at once.
    ed_->MostraDialogoOggetto = [this](QDialog& d) {
      if (auto* t = qobject_cast<FRM_Text*>(&d)) {
        dialoghi_.push_back("text");
        // With testo_ empty the text dialog is left unanswered, which the editor must treat as a
        // cancel; otherwise the text is typed in and OK clicked.
        if (!testo_.isEmpty()) {
          t->Text1->setPlainText(testo_);
          t->CmdOk->click();
        }
        return;
      }
      if (qobject_cast<FRM_PropPol*>(&d)) dialoghi_.push_back("polygon");
      if (qobject_cast<FRM_LinePr*>(&d)) dialoghi_.push_back("line");
      if (qobject_cast<FRM_PCircle*>(&d)) dialoghi_.push_back("circle");
      d.reject();
    };
  }
  void TearDown() override {
    // The hook captures this fixture, so it is removed before the base class tears down.
    ed_->MostraDialogoOggetto = {};
    ComandiRibbon::TearDown();
  }

  CollezioneOggetti& Oggetti() { return progetto().CollezioneOggetti; }
  // Copies the vertices of object i as plain pairs. Objects and vertices both count from 1, and i
  // must exist because the item is dereferenced unchecked.
  std::vector<std::pair<double, double>> Vertici(long i) {
    std::vector<std::pair<double, double>> v;
    const cObj& o = *Oggetti().Item(i);
    for (int32_t k = 1; k <= o.vCount(); ++k)
      v.emplace_back(o.VertRecord(k)->x, o.VertRecord(k)->y);
    return v;
  }
  // Looks only at figures drawn in inverting mode, the rubber bands; an overlay figure of the same
  // shape in another mode does not count.
  bool HaFigura(FiguraSovrapposta::Forma forma) const {
    for (const auto& [chiave, f] : ed_->Canvas->Figure())
      if (f.forma == forma && f.modo == ModoDisegno::Inverti) return true;
    return false;
  }
  // A polygon, a polyline, a circle and a text, one of each, far apart.
  void QuattroOggetti() {
    cObj poligono;
    poligono.ClassType = "POLY";
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}) poligono.AddVert(x, y);
    cObj linea;
    linea.ClassType = "LINE";
    linea.AddVert(20, 0);
    linea.AddVert(30, 0);
    cObj cerchio;
    cerchio.ClassType = "CIRCLE";
    cerchio.AddVert(40, 5);
    cerchio.Width = 3;
    cObj testo;
    testo.ClassType = "TEXT";
    testo.Text = "T";
    testo.Xpos = 50;
    testo.Ypos = 10;
    testo.Width = 6;
    testo.Height = 3;
    testo.FontSize = 2;  // large enough to read in the screenshots
    // The order of adding fixes the indices the tests rely on: 1 polygon, 2 polyline, 3 circle, 4
    // text.
    for (cObj* o : {&poligono, &linea, &cerchio, &testo}) Oggetti().Add(*o);
    // With no tool active, a press on the canvas picks objects instead of drawing.
    ed_->ModoComando = kModoNessuno;
  }

  // Kinds of the dialogs opened, in order, gathered over the whole test and not cleared between
  // steps.
  std::vector<std::string> dialoghi_;
  QString testo_;
};

using Punti = std::vector<std::pair<double, double>>;

TEST_F(ObjectSessions, RectangleByTwoClicksAndCancelledByARightSecondPress) {
  Esegui(kComandoRettangolo);
  EXPECT_EQ(ed_->ModoComando, kModoRettangolo);
  DriverCanvas d(*ed_->Canvas);
  const long stati = Stati();
  d.Clic(10, 5);
  d.Muovi(4, 7);
  EXPECT_TRUE(HaFigura(FiguraSovrapposta::Forma::Riquadro));
  d.Clic(2, 8);
  ASSERT_EQ(Oggetti().Count(), 1);
  EXPECT_EQ(Oggetti().Item(1)->ClassType, "POLY");
  // The corners start at the first click and go round through the second one's x, so (10, 5) and
  // (2, 8) give (2, 5) as second corner; they are not sorted.
  EXPECT_EQ(Vertici(1), (Punti{{10, 5}, {2, 5}, {2, 8}, {10, 8}}));
  EXPECT_EQ(Stati(), stati + 2);  // each release's tail
  EXPECT_EQ(ed_->NumeroPuntiOggetto, 0);
  EXPECT_FALSE(HaFigura(FiguraSovrapposta::Forma::Riquadro));
  // The tool stays current after a finished rectangle, which lets the next click start another one
  // without choosing the command again.
  EXPECT_EQ(ed_->ModoComando, kModoRettangolo);

  d.Clic(1, 1);
  // A right second press drops the first point (1, 1) and makes no object, so the count stays at 1
  // and both point counters return to 0.
  d.Clic(3, 3, Qt::RightButton);
  EXPECT_EQ(Oggetti().Count(), 1);
  EXPECT_EQ(ed_->NumeroPuntiOggetto, 0);
  EXPECT_EQ(ed_->PrimoPuntoInserito, 0);
}

TEST_F(ObjectSessions, PolygonFinishedByARightPressTakesOneSnapshotAndUndoesAndRedoes) {
  // Gives undo a state without the polygon to go back to.
  SalvaStatoAnnulla();
  Esegui(kComandoPoligono);
  DriverCanvas d(*ed_->Canvas);
  const long stati = Stati();
  d.Clic(0, 0);
  d.Clic(10, 0);
  d.Muovi(8, 6);
  EXPECT_TRUE(HaFigura(FiguraSovrapposta::Forma::Linea));
  d.Clic(10, 10);
  // Unlike the rectangle, the clicks that only add a vertex take no snapshot; the single one comes
  // when the polygon is finished.
  EXPECT_EQ(Stati(), stati);
  d.Clic(5, 5, Qt::RightButton);
  ASSERT_EQ(Oggetti().Count(), 1);
  // The finishing press at (5, 5) only closes the shape and adds no fourth vertex.
  EXPECT_EQ(Vertici(1), (Punti{{0, 0}, {10, 0}, {10, 10}}));
  EXPECT_EQ(dialoghi_, std::vector<std::string>{"polygon"});
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_EQ(ed_->NumeroPuntiOggetto, 0);

  Esegui(kComandoAnnulla);
  EXPECT_EQ(Oggetti().Count(), 0);
  Esegui(kComandoRipeti);
  EXPECT_EQ(Oggetti().Count(), 1);
}

TEST_F(ObjectSessions, PolylineNeedsTwoPointsAndOpensNoDialog) {
  Esegui(kComandoPolilinea);
  DriverCanvas d(*ed_->Canvas);
  d.Clic(0, 0);
  // One point is too short for a polyline: the right press makes nothing and must also forget the
  // point, or the next line would get three vertices instead of two.
  d.Clic(1, 1, Qt::RightButton);
  EXPECT_EQ(Oggetti().Count(), 0);
  d.Clic(0, 0);
  d.Clic(4, 2);
  d.Clic(1, 1, Qt::RightButton);
  ASSERT_EQ(Oggetti().Count(), 1);
  EXPECT_EQ(Oggetti().Item(1)->ClassType, "LINE");
  EXPECT_EQ(Vertici(1), (Punti{{0, 0}, {4, 2}}));
  EXPECT_TRUE(dialoghi_.empty());

  // The finishing press ends there: with Shift held it opens no canvas menu.
  int menu = 0;
  // Counts the menus asked for and returns 0, so none is really opened.
  SetPopupBarHook([&menu](const std::vector<PopupBarEntry>&) {
    ++menu;
    return 0;
  });
  d.Clic(0, 5);
  d.Clic(4, 5);
  d.Clic(1, 1, Qt::RightButton, Qt::ShiftModifier);
  SetPopupBarHook({});
  EXPECT_EQ(Oggetti().Count(), 2);
  EXPECT_EQ(menu, 0);
}

TEST_F(ObjectSessions, AnAbandonedPolygonLendsNoPointToTheNextRectangle) {
  Esegui(kComandoPoligono);
  DriverCanvas d(*ed_->Canvas);
  d.Clic(0, 0);
  d.Clic(10, 0);
  // Changing tool must discard the two polygon points. If they stayed, the click at (20, 20) would
  // not be taken as the rectangle's first corner.
  Esegui(kComandoRettangolo);
  d.Clic(20, 20);
  d.Clic(30, 25);
  ASSERT_EQ(Oggetti().Count(), 1);
  EXPECT_EQ(Vertici(1), (Punti{{20, 20}, {30, 20}, {30, 25}, {20, 25}}));
}

TEST_F(ObjectSessions, CircleOfHorizontalRadiusWithItsRubberBand) {
  Esegui(kComandoCerchio);
  DriverCanvas d(*ed_->Canvas);
  d.Clic(0, 0);
  d.Muovi(3, 4);
  ASSERT_TRUE(HaFigura(FiguraSovrapposta::Forma::Cerchio));
  for (const auto& [k, f] : ed_->Canvas->Figure()) {
    if (f.forma == FiguraSovrapposta::Forma::Cerchio) {
      // The radius is the horizontal distance alone: from (0, 0) to (3, 4) it is 3, not 5.
      EXPECT_DOUBLE_EQ(f.raggio, 3);
    }
  }
  SalvaScreenshot(*ed_->Canvas, "rubber-band-circle");
  d.Clic(3, 4);
  ASSERT_EQ(Oggetti().Count(), 1);
  EXPECT_EQ(Oggetti().Item(1)->ClassType, "CIRCLE");
  EXPECT_DOUBLE_EQ(Oggetti().Item(1)->Width, 3);
}

TEST_F(ObjectSessions, TextBoxDraggedItsDialogCancelledThenAccepted) {
  Esegui(kComandoTesto);
  EXPECT_EQ(ed_->ModoComando, kModoTesto);
  DriverCanvas d(*ed_->Canvas);
  d.Clic(10, 2);
  d.Muovi(6, 4);
  EXPECT_TRUE(HaFigura(FiguraSovrapposta::Forma::Riquadro));
  d.Clic(4, 6);
  // The object enters the collection only once its dialog is accepted, so a cancelled box leaves
  // nothing behind.
  EXPECT_EQ(Oggetti().Count(), 0);
  EXPECT_EQ(dialoghi_, std::vector<std::string>{"text"});

  testo_ = "Nota";
  d.Clic(10, 2);
  d.Clic(4, 6);
  ASSERT_EQ(Oggetti().Count(), 1);
  const cObj& t = *Oggetti().Item(1);
  EXPECT_EQ(t.ClassType, "TEXT");
  EXPECT_EQ(t.Text, "Nota");
  // Whatever the drag direction, the position is the top-left corner, with y growing upwards:
  // clicks at (10, 2) and (4, 6) give x 4, y 6, width 10 - 4 = 6 and height 6 - 2 = 4.
  EXPECT_DOUBLE_EQ(t.Xpos, 4);
  EXPECT_DOUBLE_EQ(t.Ypos, 6);
  EXPECT_DOUBLE_EQ(t.Width, 6);
  EXPECT_DOUBLE_EQ(t.Height, 4);
  EXPECT_NE(t.Selected, 0);
}

TEST_F(ObjectSessions, SelectModeDragsEachKind) {
  QuattroOggetti();
  DriverCanvas d(*ed_->Canvas);
  // A polygon's vertex follows the pointer, and the pick ends with the release.
  d.Trascina(10, 10, 12, 14);
  EXPECT_EQ(Vertici(1), (Punti{{0, 0}, {10, 0}, {12, 14}}));
  EXPECT_EQ(ed_->OggettoLineaCorrente, 0);
  // A whole polyline shifts by the drag and stays picked until the tool is left.
  d.Trascina(25, 0, 25, 3);
  // The press at (25, 0) is far from both ends, so the line is picked as a whole and each vertex
  // moves by (0, 3).
  EXPECT_EQ(Vertici(2), (Punti{{20, 3}, {30, 3}}));
  EXPECT_EQ(ed_->OggettoLineaCorrente, 2);
  Esegui(kComandoSelezione);
  EXPECT_EQ(ed_->OggettoLineaCorrente, 0);
  // A circle's centre follows the pointer.
  d.Trascina(40, 5, 44, 6);
  EXPECT_EQ(Vertici(3), (Punti{{44, 6}}));
  // A text moves by the drag, without touching its size.
  d.Trascina(52, 9, 55, 7);
  // A reference to the object in the collection, so the later checks see each change without
  // fetching it again.
  const cObj& t = *Oggetti().Item(4);
  EXPECT_DOUBLE_EQ(t.Xpos, 53);
  EXPECT_DOUBLE_EQ(t.Ypos, 8);
  EXPECT_DOUBLE_EQ(t.Width, 6);
  // Its top-left corner dragged past the bottom-right one flips the box.
  d.Premi(53, 8);
  // A press on a corner enters the resize mode, while one inside the box moves the text.
  EXPECT_EQ(ed_->ModoComando, kModoTestoDimensione);
  d.Muovi(58, 5);
  d.Muovi(61, 3);
  EXPECT_TRUE(HaFigura(FiguraSovrapposta::Forma::Riquadro));
  SalvaScreenshot(*ed_->Canvas, "text-resize");
  d.Rilascia(61, 3);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  // The box ran from (53, 8) to (59, 5). The bottom-right corner stays fixed, and with the pointer
  // at (61, 3) it becomes the new top-left, leaving a size of 2 by 2.
  EXPECT_DOUBLE_EQ(t.Xpos, 59);
  EXPECT_DOUBLE_EQ(t.Ypos, 5);
  EXPECT_DOUBLE_EQ(t.Width, 2);
  EXPECT_DOUBLE_EQ(t.Height, 2);
  SalvaScreenshot(*ed_->Canvas, "objects-edited");
}

TEST_F(ObjectSessions, RightPressOpensEachKindsDialog) {
  QuattroOggetti();
  DriverCanvas d(*ed_->Canvas);
  d.Clic(5, 0, Qt::RightButton);
  // A line picked as a whole stays held until the tool is left. Without this the next right press
  // would still act on the polygon.
  Esegui(kComandoSelezione);
  d.Clic(25, 0, Qt::RightButton);
  Esegui(kComandoSelezione);
  d.Clic(40, 5, Qt::RightButton);
  d.Clic(53, 9, Qt::RightButton);
  EXPECT_EQ(dialoghi_, (std::vector<std::string>{"polygon", "line", "circle", "text"}));
}

TEST_F(ObjectSessions, AWholeLinePickIsHeldAndDroppedWhenTheCollectionChanges) {
  QuattroOggetti();
  DriverCanvas d(*ed_->Canvas);
  d.Clic(25, 0);
  ASSERT_EQ(ed_->OggettoLineaCorrente, 2);
  // A press on the circle still acts on the held line.
  d.Trascina(40, 5, 40, 7);
  // The drag of (0, 2) moves the held line although the press fell on the circle's centre.
  EXPECT_EQ(Vertici(2), (Punti{{20, 2}, {30, 2}}));
  EXPECT_EQ(Vertici(3), (Punti{{40, 5}}));
  // Sent back, the line is no longer where the pick said: the pick goes, the drag moves the
  // circle under the pointer and nothing else.
  Esegui(kComandoPortaSulloSfondo);
  EXPECT_EQ(ed_->OggettoLineaCorrente, 0);
  // The line now comes first, so index 2 is the polygon and the circle is still 3.
  const Punti poligono = Vertici(2);
  d.Trascina(40, 5, 41, 5);
  EXPECT_EQ(Vertici(2), poligono);
  EXPECT_EQ(Vertici(3), (Punti{{41, 5}}));
}

// Every pick into the collection goes when the collection is replaced: a line held as a whole
// would otherwise be dragged by a press on empty canvas, whatever object now stands there.
TEST_F(ObjectSessions, PicksGoWhenUndoOpenOrNewReplacesTheCollection) {
  QTemporaryDir cartella;
  const std::string percorso = cartella.filePath("oggetti.sta").toStdString();
  struct Caso {
    const char* nome;
    std::function<void()> prima;   // before the picks
    std::function<void()> cambio;  // replaces the collection with the same four objects
  };
  // Each case runs prima before the picks are made, so the state it stores, or the file it writes,
  // holds the same four objects that cambio brings back.
  const Caso casi[] = {
      {"undo", [] { SalvaStatoAnnulla(); }, [this] { Esegui(kComandoAnnulla); }},
      {"open", [&] { ASSERT_TRUE(SalvaProgetto(progetto(), percorso)); },
       [&] { ASSERT_TRUE(CaricaProgetto(progetto(), percorso)); }},
      {"new", [] {},
       [this] {
         progetto().ProgettoModificato = kFalso;
         ed_->Nuovo(progetto().ProgettoModificato);
         QuattroOggetti();
       }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each case starts from the same four objects, whatever the one before it left.
    Oggetti().Clear();
    QuattroOggetti();
    c.prima();
    DriverCanvas d(*ed_->Canvas);
    d.Clic(25, 0);
    ASSERT_EQ(ed_->OggettoLineaCorrente, 2);
    // What presses elsewhere would have left, all at once.
    ed_->OggettoCerchioCorrente = 3;
    ed_->OggettoTestoCorrente = 4;
    ed_->VerticeOggettoCorrente = 1;
    c.cambio();
    // With four objects again, the old indices would still point at something, so only the
    // explicit resets below can show that the picks were dropped.
    ASSERT_EQ(Oggetti().Count(), 4);
    EXPECT_EQ(ed_->OggettoLineaCorrente, 0);
    EXPECT_EQ(ed_->OggettoCerchioCorrente, 0);
    EXPECT_EQ(ed_->OggettoTestoCorrente, 0);
    EXPECT_EQ(ed_->VerticeOggettoCorrente, 0);
    ed_->ModoComando = kModoNessuno;
    const Punti linea = Vertici(2);
    // An empty spot: a line still held would shift by (3, 2), from (20, 0) to (23, 2).
    d.Trascina(15, 20, 18, 22);
    EXPECT_EQ(Vertici(2), linea);
  }
}

TEST_F(ObjectSessions, ATextPickedEarlierDoesNotFollowALaterPress) {
  QuattroOggetti();
  DriverCanvas d(*ed_->Canvas);
  d.Clic(52, 9);
  // The text's index outlives the release of the click, which is why the next press must not trust
  // it.
  EXPECT_EQ(ed_->OggettoTestoCorrente, 4);
  // This press falls on the polygon's lower side. A text that followed it would end at (53, 13)
  // instead of staying at (50, 10).
  d.Premi(5, 0);
  d.Rilascia(8, 3);
  const cObj& t = *Oggetti().Item(4);
  EXPECT_DOUBLE_EQ(t.Xpos, 50);
  EXPECT_DOUBLE_EQ(t.Ypos, 10);
}

TEST_F(ObjectSessions, RemovingTextsTakesAdjacentOnesAndASnapshot) {
  // Three texts in a row, because removing one moves the next into its place: a loop that steps
  // forward after each removal would leave the second.
  for (int i = 0; i < 3; ++i) {
    cObj t;
    t.ClassType = "TEXT";
    t.Text = "t";
    Oggetti().Add(t);
  }
  cObj c;
  c.ClassType = "CIRCLE";
  c.AddVert(0, 0);
  Oggetti().Add(c);
  const long stati = Stati();
  Esegui(kComandoEliminaTesti);
  ASSERT_EQ(Oggetti().Count(), 1);
  EXPECT_EQ(Oggetti().Item(1)->ClassType, "CIRCLE");
  // The whole removal is one undo step, not one for each text.
  EXPECT_EQ(Stati(), stati + 1);
}

}  // namespace
}  // namespace vardo
