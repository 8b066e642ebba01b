// Scripted sessions on the editor's canvas: a person entering and editing lines, drawing the
// centre grid and opening the context menu, checked against the buffer, the grid rows, the
// mode, the snapshots written and the redraws.
#include <array>
#include <cmath>
#include <tuple>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/gestori_puntatore.h"
#include "model/array_util.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

// Plays mouse and key input on a live editor window and checks what each gesture leaves behind.
// SetUp gives every test the same sample section, a canvas zoomed to fit and a popup hook that
// records menus instead of showing them. Gestures are made through a DriverCanvas in section
// coordinates; tools are started by Esegui, or by writing ModoComando where only the pointer
// handling matters. Edited points live in the project's vertex buffer, which counts from 1 and
// keeps slot 0 as filler. Stati is compared before and after a gesture, and Segna has to come just
// before the gesture whose redraw Ridisegnato reports.
class PointerSessions : public ComandiRibbon {
 protected:
  void SetUp() override {
    ComandiRibbon::SetUp();
    // Stands in for the popup: each opening is stored with its entries, and the returned id acts
    // as the user's choice. With sceltaMenu_ left at 0 no entry is chosen.
    SetPopupBarHook([this](const std::vector<PopupBarEntry>& voci) {
      menu_.push_back(voci);
      return sceltaMenu_;
    });
    w_.resize(1100, 700);
    w_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
    ed_->show();
    QApplication::processEvents();
    Progetto& p = progetto();
    SezioneEsempio(p);
    p.UndoAttivo = kVero;
    SnapUnitario(p);
    // Hover and press positions in the tests are picked against this radius: (40.3, 19.8) finds
    // the point (40, 20), while (30, 0) finds none.
    p.AiutiDisegno.TolleranzaCursore = 2.0f;
    // Comes after the section is filled and the window is exposed, because the fit depends on both
    // the contents and the real canvas size.
    ed_->Mnu_Visualizza_Zoom_All();
    ASSERT_GT(ed_->Canvas->width(), 100);
  }
  void TearDown() override {
    // The hook captures this fixture, so it is dropped before the fixture ends; a menu opened
    // later would otherwise write into a destroyed menu_.
    SetPopupBarHook({});
    ComandiRibbon::TearDown();
  }

  // Returns the X values of the points in use, skipping the filler in slot 0. The buffer must hold
  // at least NumeroVerticiLinea + 1 entries, or the end iterator runs past it.
  std::vector<float> Xs() const {
    const Progetto& p = progetto();
    return {p.VerticiLineaX.begin() + 1, p.VerticiLineaX.begin() + 1 + p.NumeroVerticiLinea};
  }
  QString Cella(int r, int c) const { return ed_->Fg2->TextMatrix(r, c); }
  // Counts the overlay figures of one shape. The figure stored under kSegnoRidisegno is passed
  // over whatever its shape, so it cannot distort a count.
  int Figure(FiguraSovrapposta::Forma forma) const {
    int n = 0;
    for (const auto& [chiave, f] : ed_->Canvas->Figure())
      if (chiave != kSegnoRidisegno && f.forma == forma) ++n;
    return n;
  }

  // One element for each time the menu opened, so its size is also the number of openings.
  std::vector<std::vector<PopupBarEntry>> menu_;
  int sceltaMenu_ = 0;
};

TEST_F(PointerSessions, ProfileEnteredByClicksThenHoveredDraggedAndStoredByARightClick) {
  Progetto& p = progetto();
  // Size 1 means filler only: the profile has no points and the tool has to start from an empty
  // buffer.
  p.ModelloSezione.ProfiloTerreno.assign(1, RecordVertice{});
  Esegui(kComandoInserisciVerticiProfilo);
  ASSERT_EQ(ed_->ModoComando, kModoProfiloInserisci);
  ASSERT_EQ(p.NumeroVerticiLinea, 0);
  DriverCanvas d(*ed_->Canvas);
  // Read after the command has run, so anything the command itself recorded stays out of the later
  // comparisons.
  const long stati = Stati();

  // A point added at the end gets its mark alone; one put before others renumbers the marks.
  for (const auto& [x, y, ridisegno] :
       {std::tuple{0, 10, false}, std::tuple{40, 20, false}, std::tuple{20, 15, true}}) {
    Segna();
    d.Clic(x, y);
    EXPECT_EQ(Ridisegnato(), ridisegno) << x;
  }
  // The clicks came as 0, 40, 20, but the buffer is kept in order of X: the last click became
  // point 2 and pushed 40 to point 3.
  EXPECT_EQ(Xs(), (std::vector<float>{0, 20, 40}));
  EXPECT_FLOAT_EQ(p.VerticiLineaY[2], 15.0f);
  // Point 20 went before 40: every row shows its own point, and the new one is selected.
  EXPECT_EQ(Cella(2, 2), "20.00");
  EXPECT_EQ(Cella(3, 1), "3");
  EXPECT_EQ(Cella(3, 2), "40.00");
  EXPECT_EQ(ed_->Fg2->Row(), 2);
  EXPECT_EQ(Stati(), stati);  // an insert's release takes no snapshot
  EXPECT_EQ(ed_->ModoComando, kModoProfiloInserisci);

  // Slightly off point 3 but within the tolerance of 2, so the hover selects its row and rewrites
  // the cell with the point's own X in a one-decimal format.
  d.Sorvola(40.3, 19.8);
  EXPECT_EQ(ed_->Canvas->Cursore(), TipoCursore::Vertice);
  EXPECT_EQ(ed_->Fg2->Row(), 3);
  EXPECT_EQ(Cella(3, 2), " 40.0");
  d.Sorvola(30, 0);
  EXPECT_EQ(ed_->Canvas->Cursore(), TipoCursore::Croce);

  // Pressing on an existing point picks it up instead of inserting another. The new X of 22 still
  // lies between 0 and 40, so the point keeps index 2.
  d.Premi(20, 15);
  d.Muovi(21, 16);
  d.Muovi(22, 17);
  EXPECT_EQ(Figure(FiguraSovrapposta::Forma::Polilinea), 1);
  SalvaScreenshot(w_, "vertex-drag");
  // Set after the moves, so that the redraw seen below can only come from the release.
  Segna();
  d.Rilascia(22, 17);
  EXPECT_EQ(Xs(), (std::vector<float>{0, 22, 40}));
  EXPECT_FLOAT_EQ(p.VerticiLineaY[2], 17.0f);
  EXPECT_TRUE(Ridisegnato());

  Segna();
  // With this tool active a right click means "done": the buffer is stored as the terrain profile
  // and the mode ends, so the context menu must stay closed.
  d.Clic(70, 30, Qt::RightButton);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 0);
  const auto& profilo = p.ModelloSezione.ProfiloTerreno;
  // The upper bound is the point count because slot 0 is filler: three points give 3.
  ASSERT_EQ(UBound(profilo), 3);
  EXPECT_FLOAT_EQ(profilo[2].X, 22.0f);
  EXPECT_FLOAT_EQ(profilo[3].X, 40.0f);
  EXPECT_GT(Stati(), stati);
  EXPECT_TRUE(Ridisegnato());
  EXPECT_TRUE(menu_.empty());
  SalvaScreenshot(w_, "profile-drawn");
}

TEST_F(PointerSessions, DeleteByClickRemovesTheHoveredPointAndAStaleIndexRemovesNothing) {
  Progetto& p = progetto();
  DriverCanvas d(*ed_->Canvas);
  Esegui(kComandoCancellaVerticiProfilo);
  ASSERT_EQ(Xs(), (std::vector<float>{0, 30, 60, 100}));
  d.Sorvola(30.2, 10.1);
  // The hover leaves the index of the point it found, counted from 1, and the press that deletes
  // relies on it. A value of 0 means no point.
  EXPECT_EQ(ed_->VerticeCorrente, 2);
  EXPECT_EQ(ed_->Canvas->Cursore(), TipoCursore::Vertice);
  const long stati = Stati();
  Segna();
  d.Clic(30.2, 10.1);
  EXPECT_EQ(Xs(), (std::vector<float>{0, 60, 100}));
  EXPECT_EQ(Cella(3, 2), "100.00");
  // One point fewer means the former last row has to be blanked, or it would go on showing 100.
  EXPECT_EQ(Cella(4, 2), "");
  EXPECT_EQ(ed_->VerticeCorrente, 0);
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_TRUE(Ridisegnato());

  // A hover before the tool was entered again names a point of the old buffer.
  d.Sorvola(100, 25);
  ASSERT_EQ(ed_->VerticeCorrente, 3);
  Esegui(kComandoSelezione);
  // Starting the tool again reloads the four points of the stored profile, since the deletion
  // touched the buffer alone. Index 3, which was X = 100 among three points, would now mean X =
  // 60.
  Esegui(kComandoCancellaVerticiProfilo);
  d.Clic(50, 40);
  EXPECT_EQ(p.NumeroVerticiLinea, 4);

  // With an empty buffer the hover keeps what it had; the press must not count below zero.
  d.Sorvola(0, 10);
  ASSERT_EQ(ed_->VerticeCorrente, 1);
  p.NumeroVerticiLinea = 0;
  p.VerticiLineaX.assign(1, 0.0f);
  p.VerticiLineaY.assign(1, 0.0f);
  d.Sorvola(0, 10);
  d.Clic(0, 10);
  EXPECT_EQ(p.NumeroVerticiLinea, 0);
  // An emptied buffer still keeps its filler slot, so its size is 1 and not 0.
  EXPECT_EQ(p.VerticiLineaX.size(), 1u);
}

TEST_F(PointerSessions, BoxDeletionRemovesWhatTheBoxShowsInEveryDragDirection) {
  // The end points (0, 10) and (100, 25) lie inside the box's Y range, so only the X test spares
  // them; a deletion that looked at Y alone would fail here.
  Progetto& p = progetto();
  // The box x 20..70, y 5..30 holds points 30 and 60 of the profile 0, 30, 60, 100.
  const std::array<std::array<double, 4>, 4> casi = {
      {{20, 30, 70, 5}, {70, 5, 20, 30}, {20, 5, 70, 30}, {70, 30, 20, 5}}};
  for (const auto& [x1, y1, x2, y2] : casi) {
    // The previous round left two points in the buffer and the tool still on, so the command is
    // run again to load all four.
    Esegui(kComandoCancellaVerticiProfilo);
    ASSERT_EQ(p.NumeroVerticiLinea, 4);
    DriverCanvas d(*ed_->Canvas);
    d.Premi(x1, y1);
    // Stops halfway, at (45, 17.5) in all four cases, so the rubber band can be examined while the
    // drag is under way.
    d.Muovi((x1 + x2) / 2, (y1 + y2) / 2);
    ASSERT_EQ(Figure(FiguraSovrapposta::Forma::Riquadro), 1);
    for (const auto& [k, f] : ed_->Canvas->Figure()) {
      if (f.forma != FiguraSovrapposta::Forma::Riquadro) continue;
      EXPECT_EQ(f.modo, ModoDisegno::XorPen);
      EXPECT_EQ(f.stile, StileTratto::Punto);
    }
    d.Muovi(x2, y2);
    d.Rilascia(x2, y2);
    // Unless the corners are sorted into minimum and maximum first, three of the four directions
    // would give an inverted range that matches no point.
    EXPECT_EQ(Xs(), (std::vector<float>{0, 100})) << x1 << "," << y1 << " -> " << x2 << "," << y2;
    EXPECT_EQ(Cella(2, 2), "100.00");
    EXPECT_EQ(Cella(3, 2), "");
    EXPECT_EQ(Figure(FiguraSovrapposta::Forma::Riquadro), 0);
    EXPECT_EQ(ed_->ModoComando, kModoProfiloCancella);
  }
}

TEST_F(PointerSessions, ABoxOverEveryPointLeavesAnEmptyBufferAndAnEmptyGrid) {
  Progetto& p = progetto();
  Esegui(kComandoCancellaVerticiProfilo);
  const long stati = Stati();
  // Reaches past both ends of the profile, from -5 to 105 against 0 to 100, so no point sits on
  // the edge of the box.
  DriverCanvas(*ed_->Canvas).Trascina(-5, 40, 105, 0);
  EXPECT_EQ(p.NumeroVerticiLinea, 0);
  EXPECT_EQ(p.VerticiLineaX.size(), 1u);
  EXPECT_EQ(p.VerticiLineaY.size(), 1u);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(Cella(1, c), "");
  EXPECT_TRUE(risposte_.messaggi.empty());
  // Removing four points with one box counts as a single step for undo.
  EXPECT_EQ(Stati(), stati + 1);
}

TEST_F(PointerSessions, TheOnlyPointOfTheBufferIsDraggedAndNoSecondPointAppears) {
  Progetto& p = progetto();
  p.VerticiLineaX = {0, 50};
  p.VerticiLineaY = {0, 20};
  p.NumeroVerticiLinea = 1;
  // The mode is written directly so that no command runs and replaces the one-point buffer
  // prepared above.
  ed_->ModoComando = kModoFaldaInserisci;
  // The press falls exactly on the point, which is the case where an insert tool must choose
  // between dragging and adding: (50, 20) moves to (56, 23) and the count stays 1.
  DriverCanvas(*ed_->Canvas).Trascina(50, 20, 56, 23);
  ASSERT_EQ(p.NumeroVerticiLinea, 1);
  EXPECT_FLOAT_EQ(p.VerticiLineaX[1], 56.0f);
  EXPECT_FLOAT_EQ(p.VerticiLineaY[1], 23.0f);
  EXPECT_FALSE(ed_->GestoriPuntatore->Gestore(kModoFaldaInserisci).InCorso());
}

TEST_F(PointerSessions, CentreGridDrawnByADragComesForwardOnItsPageAndAClickKeepsIt) {
  Progetto& p = progetto();
  DatiMaglia& m = p.ModelloSezione.DatiMaglia;
  // Zeroed so that the 10 divisions found after the drag must have been written by the tool.
  m.MagliaNumX = 0;
  std::vector<std::array<float, 4>> scritti;
  // Replaces the writer of the grid's borders and keeps its arguments in call order: minimum X,
  // minimum Y, maximum X, maximum Y.
  ed_->ScriviBordiMaglia = [&scritti](float a, float b, float c, float d) {
    scritti.push_back({a, b, c, d});
  };
  Esegui(kComandoInserisciMaglia);
  ASSERT_EQ(ed_->ModoComando, kModoMagliaInserisci);
  const long stati = Stati();
  DriverCanvas d(*ed_->Canvas);
  // Dragged from the upper right corner to the lower left, so the borders come out right only if
  // the tool sorts them: 80 and 60 become minimum 60 and maximum 80.
  d.Premi(80, 50);
  d.Muovi(70, 40);
  EXPECT_EQ(Figure(FiguraSovrapposta::Forma::Riquadro), 1);
  d.Muovi(60, 30);
  Segna();
  d.Rilascia(60, 30);
  EXPECT_EQ(m.MagliaXMin, 60);
  EXPECT_EQ(m.MagliaYMin, 30);
  EXPECT_EQ(m.MagliaXMax, 80);
  EXPECT_EQ(m.MagliaYMax, 50);
  EXPECT_EQ(m.MagliaNumX, 10);
  EXPECT_EQ(m.MagliaNumY, 10);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 2);
  ASSERT_EQ(scritti.size(), 1u);
  EXPECT_EQ(scritti[0], (std::array<float, 4>{60, 30, 80, 50}));
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_TRUE(Ridisegnato());

  const DatiMaglia prima = m;
  // Back to the first page, so that a click which wrongly brought the grid page forward would
  // show.
  ed_->TabControl->setCurrentIndex(0);
  Esegui(kComandoInserisciMaglia);
  // Press and release on one spot give a grid without size. The old grid stays, its borders are
  // not written again, and the mode still ends.
  d.Clic(20, 20);
  EXPECT_EQ(m, prima);
  EXPECT_EQ(scritti.size(), 1u);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 0);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
}

TEST_F(PointerSessions, WithTwoButtonsHeldNoLeftOrMiddleActionRuns) {
  const struct {
    ModoStrumento modo;
    Qt::MouseButton primo, secondo;
  } casi[] = {{kModoPan, Qt::LeftButton, Qt::MiddleButton},
              {kModoNessuno, Qt::MiddleButton, Qt::LeftButton},
              {kModoZoomTrascinato, Qt::LeftButton, Qt::RightButton},
              {kModoMagliaInserisci, Qt::LeftButton, Qt::RightButton}};
  for (const auto& c : casi) {
    ed_->ModoComando = c.modo;
    Canvas& canvas = *ed_->Canvas;
    DriverCanvas d(canvas);
    // The pixel under a fixed section point shifts as soon as the view pans, so comparing it
    // before and after reveals a pan; ZoomVista does the same for zooming.
    const QPointF prima = canvas.InPixel({30, 15});
    const float zoom = progetto().ZoomVista;
    d.Premi(30, 15, c.primo);
    // The second button goes down before any movement, so the move below must not be taken as a
    // drag of the first one.
    d.Premi(30, 15, c.secondo);
    d.Muovi(50, 30);
    EXPECT_EQ(canvas.InPixel({30, 15}), prima) << c.modo;
    EXPECT_EQ(progetto().ZoomVista, zoom) << c.modo;
    EXPECT_EQ(Figure(FiguraSovrapposta::Forma::Riquadro), 0) << c.modo;
    d.Rilascia(50, 30, c.secondo);
    d.Rilascia(50, 30, c.primo);
  }
}

TEST_F(PointerSessions, ContextMenuEntriesGroupsAndStatesAndWhichPressesOpenIt) {
  DriverCanvas d(*ed_->Canvas);
  // Filler only, so the list counts as empty and the results entry must be disabled.
  progetto().StatoSuperfici.ElencoSuperfici.assign(1, RecordSuperficie{});
  d.Clic(50, 40, Qt::RightButton);
  ASSERT_EQ(menu_.size(), 1u);
  // Refers into menu_ and is valid only until menu_ is cleared further down.
  const std::vector<PopupBarEntry>& voci = menu_[0];
  const std::vector<std::tuple<int, bool, bool>> attese = {
      // id, starts a group, enabled (a profile, no surface analysed yet)
      {kComandoSelezione, false, true},    {kComandoCalcola, true, true},
      {kComandoSintesi, false, true},      {kComandoRisultati, false, false},
      {kComandoFsNelPunto, true, false},   {kComandoSuperficiCalcolate, false, true},
      {kComandoEsciDalComando, true, true}};
  ASSERT_EQ(voci.size(), attese.size());
  for (std::size_t i = 0; i < voci.size(); ++i) {
    const auto& [id, gruppo, abilitata] = attese[i];
    EXPECT_EQ(voci[i].id, id);
    EXPECT_EQ(voci[i].beginGroup, gruppo) << id;
    EXPECT_EQ(voci[i].enabled, abilitata) << id;
    EXPECT_EQ(voci[i].caption, TestoLingua(id, "")) << id;
    EXPECT_EQ(voci[i].checked, id == kComandoSelezione) << id;  // no tool is current
  }
  // The states are asked again at each opening: an analysed surface enables the results.
  menu_.clear();
  // Filler plus one surface, the smallest list that enables the results entry at index 3.
  progetto().StatoSuperfici.ElencoSuperfici.assign(2, RecordSuperficie{});
  d.Clic(50, 40, Qt::RightButton);
  ASSERT_EQ(menu_.size(), 1u);
  EXPECT_TRUE(menu_[0][3].enabled);

  // Ctrl keeps the menu closed even together with Shift. An active tool keeps it closed too,
  // unless Shift is held.
  const struct {
    ModoStrumento modo;
    Qt::KeyboardModifiers tasti;
    bool apre;
  } casi[] = {{kModoNessuno, Qt::ShiftModifier, true},
              {kModoNessuno, Qt::ControlModifier, false},
              {kModoNessuno, Qt::ShiftModifier | Qt::ControlModifier, false},
              {kModoZoomTrascinato, Qt::NoModifier, false},
              {kModoZoomTrascinato, Qt::ShiftModifier, true}};
  for (const auto& c : casi) {
    menu_.clear();
    ed_->ModoComando = c.modo;
    d.Clic(50, 40, Qt::RightButton, c.tasti);
    EXPECT_EQ(menu_.size(), c.apre ? 1u : 0u) << c.modo << " " << c.tasti;
  }

  // The chosen entry runs through the dispatcher: leave the tool.
  ed_->ModoComando = kModoZoomTrascinato;
  sceltaMenu_ = kComandoEsciDalComando;
  // Shift is needed because a tool is active; a plain right click would not open the menu and the
  // choice would never be made.
  d.Clic(50, 40, Qt::RightButton, Qt::ShiftModifier);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
}

TEST_F(PointerSessions, TheCursorFollowsTheModeWithPicturesOfOurOwn) {
  const struct {
    ModoStrumento modo;
    TipoCursore atteso;
  } casi[] = {{kModoNessuno, TipoCursore::Croce},
              {kModoZoomFinestra, TipoCursore::ZoomFinestra},
              {kModoZoomTrascinato, TipoCursore::ZoomDinamico},
              {kModoPan, TipoCursore::Panoramica},
              {kModoPaloInserisci, TipoCursore::InserisciPalo},
              {kModoTiranteInserisci, TipoCursore::InserisciTirante},
              {kModoFattoreSicurezza, TipoCursore::FattoreSicurezza},
              {kModoProve, TipoCursore::Croce}};
  DriverCanvas d(*ed_->Canvas);
  for (const auto& c : casi) {
    ed_->ModoComando = c.modo;
    d.Sorvola(50, 40);
    EXPECT_EQ(ed_->Canvas->Cursore(), c.atteso) << c.modo;
    // Qt reports BitmapCursor for a cursor made from a picture, so this tells the drawn cursors
    // from the plain cross.
    EXPECT_EQ(ed_->Canvas->cursor().shape() == Qt::BitmapCursor, c.atteso != TipoCursore::Croce)
        << c.modo;
  }
  Esegui(kComandoCancellaVerticiProfilo);
  // On a point of the profile the vertex cursor takes the place of the tool's usual one.
  d.Sorvola(60, 25);
  EXPECT_EQ(ed_->Canvas->Cursore(), TipoCursore::Vertice);
  EXPECT_EQ(ed_->Canvas->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(PointerSessions, CrosshairLinesFollowThePointerWhileAsked) {
  DriverCanvas d(*ed_->Canvas);
  ed_->mostraAssi = -1;
  d.Sorvola(30, 12);
  EXPECT_EQ(Figure(FiguraSovrapposta::Forma::Linea), 2);
  EXPECT_EQ(ed_->Canvas->Cursore(), TipoCursore::Freccia);
  const ScalaUtente& s = ed_->Canvas->Scala();
  // Collected with |= over the whole loop, so the test does not depend on which of the two lines
  // is stored first.
  bool verticale = false, orizzontale = false;
  for (const auto& [k, f] : ed_->Canvas->Figure()) {
    if (f.forma != FiguraSovrapposta::Forma::Linea || f.punti.size() != 2) continue;
    // The line spans the full visible height, from Top to Top + Height, at the pointer's X.
    verticale |= f.punti[0].x == 30 && f.punti[1].x == 30 && f.punti[0].y == s.Top &&
                 f.punti[1].y == s.Top + s.Height;
    orizzontale |= f.punti[0].y == 12 && f.punti[1].y == 12 && f.punti[0].x == s.Left &&
                   f.punti[1].x == s.Left + s.Width;
  }
  EXPECT_TRUE(verticale);
  EXPECT_TRUE(orizzontale);
  ed_->mostraAssi = 0;
  // Clearing the flag alone is not what is checked: the lines are gone after the next pointer
  // move.
  d.Sorvola(31, 12);
  EXPECT_EQ(Figure(FiguraSovrapposta::Forma::Linea), 0);
  EXPECT_EQ(ed_->Canvas->Cursore(), TipoCursore::Croce);
}

TEST_F(PointerSessions, EveryReleaseMarksTheProjectAndTheTailTakesASnapshotAndRedraws) {
  // The field coda says whether the release ends with a snapshot and a redraw. The three modes
  // that collect points skip both, and moving the grid is the one case that also ends its mode.
  const struct {
    ModoStrumento modo;
    bool coda;
    ModoStrumento dopo;
  } casi[] = {{kModoNessuno, true, kModoNessuno},
              {kModoPaloInserisci, true, kModoPaloInserisci},  // its own handler comes later
              {kModoZoomTrascinato, true, kModoZoomTrascinato},
              {kModoFaldaInserisci, false, kModoFaldaInserisci},
              {kModoPoligono, false, kModoPoligono},
              {kModoPolilinea, false, kModoPolilinea},
              {kModoMagliaSposta, true, kModoNessuno}};
  DriverCanvas d(*ed_->Canvas);
  for (const auto& c : casi) {
    Progetto& p = progetto();
    // Reset in each round, so the flag has to be raised by this very click.
    p.ProgettoModificato = kFalso;
    ed_->ModoComando = c.modo;
    const long stati = Stati();
    Segna();
    d.Clic(50, 40);
    EXPECT_EQ(p.ProgettoModificato, kVero) << c.modo;
    EXPECT_EQ(Stati(), stati + (c.coda ? 1 : 0)) << c.modo;
    EXPECT_EQ(Ridisegnato(), c.coda) << c.modo;
    EXPECT_EQ(ed_->ModoComando, c.dopo);
  }
}

TEST_F(PointerSessions, OriginSurfaceInputGoesIntoTheSurfaceChosenInTheCombo) {
  Progetto& p = progetto();
  ASSERT_NE(w_.ComboSuperficie, nullptr);
  while (w_.ComboSuperficie->ListCount() < 1) w_.ComboSuperficie->AddItem("1");
  auto riempi = [&p] {
    p.VerticiLineaX = {0, 10, 30, 50};
    p.VerticiLineaY = {0, 9, 5, 12};
    p.NumeroVerticiLinea = 3;
  };
  riempi();
  w_.ComboSuperficie->SetListIndex(0);
  // With index 0 selected there is no surface to receive the points, and the buffer must survive
  // untouched for the next call.
  ed_->OutCoord_Sup();
  EXPECT_EQ(p.NumeroVerticiLinea, 3);
  w_.ComboSuperficie->SetListIndex(1);
  // Index 1 names a surface: the three points move into slot 1 of the surfaces and the buffer is
  // emptied.
  ed_->OutCoord_Sup();
  EXPECT_EQ(p.NumeroVerticiLinea, 0);
  ASSERT_GE(UBound(p.ModelloSezione.SuperficiQualsiasi), 1);
  EXPECT_EQ(p.ModelloSezione.SuperficiQualsiasi[1].NumeroVertici, 3);
}

TEST_F(PointerSessions, APickOfTheSelectionChainEndsThePressAndGetsItsDragsAndRelease) {
  // Counts the calls it gets, while prende decides whether its Premi claims the press.
  struct Presa : GestorePuntatore {
    bool prende = false;
    int premute = 0, mosse = 0, rilasci = 0;
    bool Premi(ContestoPuntatore&, const EventoPuntatore&) override {
      ++premute;
      return prende;
    }
    void Muovi(ContestoPuntatore&, const EventoPuntatore&) override { ++mosse; }
    bool Rilascia(ContestoPuntatore&, const EventoPuntatore&) override {
      ++rilasci;
      return true;
    }
  };
  auto presa = std::make_shared<Presa>();
  ed_->CatenaSelezione.push_back(presa);
  DriverCanvas d(*ed_->Canvas);
  // Nothing picked: the right press opens the menu and the press point becomes the anchor.
  d.Clic(40, 30, Qt::RightButton);
  EXPECT_EQ(menu_.size(), 1u);
  EXPECT_EQ(ed_->AncoraStrumento().xInizio, 40.0f);
  presa->prende = true;
  d.Premi(20, 10, Qt::RightButton);
  EXPECT_EQ(menu_.size(), 1u);
  // A claimed press leaves the anchor alone: it keeps the 40 of the earlier press instead of
  // taking 20.
  EXPECT_EQ(ed_->AncoraStrumento().xInizio, 40.0f);
  d.Rilascia(20, 10, Qt::RightButton);
  d.Trascina(20, 10, 25, 12, 3);
  EXPECT_EQ(presa->premute, 3);
  EXPECT_EQ(presa->mosse, 3);  // the left drag only
  // One for each of the three gestures, including the first, whose press was not claimed.
  EXPECT_EQ(presa->rilasci, 3);
}

TEST_F(PointerSessions, TheToolGetsItsDoubleClickKeysEscAndLeaveAndAKeyItTakesGoesNoFurther) {
  // Counts each kind of call; prendeTasti decides whether a key stops at the tool or goes on.
  struct Registro : GestorePuntatore {
    bool prendeTasti = false;
    int premute = 0, rilasci = 0, doppi = 0, tasti = 0, annulli = 0, lasciati = 0;
    bool Premi(ContestoPuntatore&, const EventoPuntatore&) override {
      ++premute;
      return false;
    }
    bool Rilascia(ContestoPuntatore&, const EventoPuntatore&) override {
      ++rilasci;
      return false;
    }
    void DoppioClic(ContestoPuntatore&, const EventoPuntatore&) override { ++doppi; }
    bool Tasto(ContestoPuntatore&, int, int) override {
      ++tasti;
      return prendeTasti;
    }
    void Annulla(ContestoPuntatore&) override { ++annulli; }
    void Disattiva(ContestoPuntatore&) override { ++lasciati; }
  };
  auto r = std::make_shared<Registro>();
  ed_->GestoriPuntatore->Registra(kModoPan, r);
  ed_->ModoComando = kModoPan;
  DriverCanvas d(*ed_->Canvas);
  // The second press of a double click comes as the double click alone.
  d.DoppioClic(30, 12);
  // Qt delivers press, release, double click, release, which gives one press, one double click and
  // two releases.
  EXPECT_EQ(std::tuple(r->premute, r->doppi, r->rilasci), std::tuple(1, 1, 2));

  // A key the tool takes does not reach the canvas: Esc leaves the mode on.
  r->prendeTasti = true;
  QTest::keyClick(ed_->Canvas, Qt::Key_Escape);
  // A key click is a press and a release, yet the tool is asked once.
  EXPECT_EQ(r->tasti, 1);
  EXPECT_EQ(r->annulli, 0);
  EXPECT_EQ(ed_->ModoComando, kModoPan);

  // One it leaves goes on: Esc cancels the tool and ends the mode.
  r->prendeTasti = false;
  QTest::keyClick(ed_->Canvas, Qt::Key_Escape);
  EXPECT_EQ(r->tasti, 2);
  EXPECT_EQ(r->annulli, 1);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);

  // The tool is left once, at the first pointer event in the new mode.
  EXPECT_EQ(r->lasciati, 0);
  d.Sorvola(20, 10);
  // A second move in the same mode shows that leaving is not reported again.
  d.Sorvola(21, 10);
  EXPECT_EQ(r->lasciati, 1);
}

TEST_F(PointerSessions, APressGivesItsPointToTheReinforcementEditorAndTheConstraintsPage) {
  std::vector<std::pair<float, float>> rinforzo, vincoli;
  ed_->AssegnaCoordinateRinforzo = [&rinforzo](float x, float y) { rinforzo.push_back({x, y}); };
  ed_->ScriviVincoliPuntatore = [&vincoli](float x, float y) { vincoli.push_back({x, y}); };
  // Snapping to whole units would turn 30.3 into 30, which is 0.3 away and outside the 0.2 allowed
  // below.
  progetto().AiutiDisegno.SnapGriglia = kFalso;
  DriverCanvas d(*ed_->Canvas);
  // Neither receiver is switched on yet, so this click shows that points are not handed out by
  // default.
  d.Clic(30.3, 12.6);
  EXPECT_TRUE(rinforzo.empty());
  EXPECT_TRUE(vincoli.empty());

  ed_->RinforzoAssegna = -1;
  ed_->TabControl->setTabEnabled(5, true);
  ed_->TabControl->setCurrentIndex(5);
  ASSERT_EQ(ed_->TabControl->currentIndex(), 5);
  ed_->ModoComando = kModoZoomFinestra;
  d.Clic(30.3, 12.6);
  ASSERT_EQ(rinforzo.size(), 1u);
  EXPECT_NEAR(rinforzo[0].first, 30.3, 0.2);
  EXPECT_EQ(ed_->AgganciaRinforziProfilo, 1);
  ASSERT_EQ(vincoli.size(), 1u);
  // The constraint value arrives rounded to two decimals, so a hundred times it is a whole number,
  // such as 3030 for 30.30.
  EXPECT_FLOAT_EQ(vincoli[0].first * 100.0f, std::round(vincoli[0].first * 100.0f));
  EXPECT_NEAR(vincoli[0].second, 12.6, 0.2);
  // The tool's own press still runs: the zoom window has its drag armed.
  EXPECT_TRUE(ed_->GestoriPuntatore->Gestore(kModoZoomFinestra).InCorso());
  d.Clic(30.3, 12.6, Qt::RightButton);  // only a left press fills the constraints
  EXPECT_EQ(vincoli.size(), 1u);
  // The reinforcement editor takes the point of a right press as well, hence the second entry.
  EXPECT_EQ(rinforzo.size(), 2u);
}

}  // namespace
}  // namespace vardo
