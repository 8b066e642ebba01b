// Scripted sessions of the load tools, the in-situ test tool, the two legend drags and the
// centre grid's move on the editor's canvas: the lists, the found item, the modes, the
// snapshots, the file dialog and the overlay figures.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/carichi_canvas.h"
#include "editor/frm_disegno_carichi.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

// Index 0 of the stratigraphy is an empty placeholder, so the one real layer sits at index 1. With
// a single layer the height of the test's drawn box equals spessore, which is how a thickness of 6
// shows up as RiquadroAltezza 6 further down.
RecordProvaPenetrometrica ProvaCon(float x, float y, float spessore) {
  RecordProvaPenetrometrica r;
  r.Posizione = {x, y};
  RecordStrato s;
  s.Spessore = spessore;
  s.Colore = RGB(200, 180, 120);
  r.Stratigrafia = {RecordStrato{}, s};
  return r;
}

class LoadSessions : public EditorMostrato {
 protected:
  void SetUp() override {
    EditorMostrato::SetUp();
    Progetto& p = progetto();
    SezioneEsempio(p);
    p.UndoAttivo = kVero;
    SnapUnitario(p);
    p.AiutiDisegno.TolleranzaCursore = 2.0f;
    // Two layers with their legend points; two tests with a stratigraphy; a 4 x 4 grid.
    auto& e = p.ModelloSezione.PoligoniStrati;
    // Both legend points share Y 50 and lie at X 10 and X 30, so X 20 is exactly half-way between
    // them. The tie test relies on that, so moving either label here changes its meaning.
    e[1].LegendaX = 10;
    e[1].LegendaY = 50;
    e[2].LegendaX = 30;
    e[2].LegendaY = 50;
    for (int i : {1, 2}) {
      e[static_cast<std::size_t>(i)].LegendaVisibile = kVero;
      p.StratiTerreno[static_cast<std::size_t>(i)].Descrizione = "Layer " + std::to_string(i);
    }
    // The box of a test starts this far to the left of its position: the first test, at X 20, gets
    // its left edge at 18. The drag test checks the same offset in the other direction.
    p.ModelloSezione.LarghezzaGraficoProve = 2;
    p.ModelloSezione.ProvePenetrometriche = {RecordProvaPenetrometrica{}, ProvaCon(20, 10, 6),
                                             ProvaCon(80, 25, 5)};
    p.ModelloSezione.DatiMaglia.MagliaNumX = 4;
    p.ModelloSezione.DatiMaglia.MagliaNumY = 4;
    ed_->Mnu_Visualizza_Zoom_All();
    ASSERT_GT(ed_->Canvas->width(), 100);
  }
  // A test may install a dialog answer that captures its own local variables by reference.
  // Dropping it here keeps it from being called once those locals are gone.
  void TearDown() override {
    ImpostaRispostaDialogoFile({});
    EditorMostrato::TearDown();
  }

  // The overlay figures within the keys [primo, primo + quante).
  std::vector<FiguraSovrapposta> Figure(int primo, int quante) const {
    // Returns copies, so a set taken before a pointer move can still be compared with the set
    // taken after it, even though the canvas has replaced its own figures by then.
    std::vector<FiguraSovrapposta> v;
    for (const auto& [k, f] : ed_->Canvas->Figure())
      if (k >= primo && k < primo + quante) v.push_back(f);
    return v;
  }
  // A grid cell as a number with a decimal point, whatever the user's separator.
  static QString Testo(const FlexGrid& g, int r, int c) {
    return g.TextMatrix(r, c).trimmed().replace(',', '.');
  }
  std::vector<FiguraSovrapposta> Anteprima() const { return Figure(150, 16); }
  std::vector<FiguraSovrapposta> Maglia() const { return Figure(5000, 1000); }
  // Replaces both load lists, whatever they held. Each one starts with a placeholder at index 0,
  // so UBound equals the number of real loads and the first load has index 1. A distributed load
  // runs 5 units to the right of its given point, level with it. The grids are not refilled here.
  void Carichi(std::initializer_list<Punto> distribuiti, std::initializer_list<Punto> concentrati) {
    Progetto& p = progetto();
    p.CarichiDistribuiti.assign(1, RecordCaricoDistribuito{});
    for (const Punto& q : distribuiti) {
      RecordCaricoDistribuito c;
      c.Inizio = q;
      c.Fine = {q.X + 5, q.Y};
      c.Q = 10;
      p.CarichiDistribuiti.push_back(c);
    }
    p.CarichiConcentrati.assign(1, RecordCaricoConcentrato{});
    for (const Punto& q : concentrati) {
      RecordCaricoConcentrato c;
      c.Punto = q;
      c.Fy = -50;
      p.CarichiConcentrati.push_back(c);
    }
  }
};

// The tool adds its load to the list as soon as the command starts, and hovering then only moves
// that same entry. UBound therefore stays 1 from the command through to the release, and only the
// release snaps the load and takes a snapshot.
TEST_F(LoadSessions, ADistributedLoadFollowsTheGroundAndIsPlacedAtTheSnappedRelease) {
  Progetto& p = progetto();
  Esegui(kComandoInserisciCaricoDistribuito);
  EXPECT_EQ(ed_->ModoComando, kModoDistribuitoInserisci);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 4);
  ASSERT_EQ(UBound(p.CarichiDistribuiti), 1);
  EXPECT_EQ(p.CarichiDistribuiti[1].Inizio.X, 0);  // nothing to take away before the first preview
  DriverCanvas d(*ed_->Canvas);
  d.Sorvola(44.6, 22.7);
  const std::vector<FiguraSovrapposta> prima = Anteprima();
  ASSERT_FALSE(prima.empty());
  for (const FiguraSovrapposta& f : prima) EXPECT_EQ(f.modo, ModoDisegno::XorPen);
  // The tolerance is tight enough to tell raw from snapped: the snapped X would be 45, which is
  // 0.4 away from 44.6 and would fail.
  EXPECT_NEAR(p.CarichiDistribuiti[1].Inizio.X, 44.6, 0.2);                     // the raw pointer
  EXPECT_GT(p.CarichiDistribuiti[1].Fine.Y, p.CarichiDistribuiti[1].Inizio.Y);  // up the slope
  d.Sorvola(50.2, 20.1);
  const std::vector<FiguraSovrapposta> dopo = Anteprima();
  ASSERT_EQ(dopo.size(), prima.size());  // replaced, not added to
  // The pointer went from 44.6 to 50.2, that is 5.6 to the right. Asking for more than 4 leaves
  // room for pixel rounding and still proves that the preview moved.
  EXPECT_GT(dopo[0].punti[0].x, prima[0].punti[0].x + 4);
  SalvaScreenshot(*ed_->Canvas, "load-placing");

  // Read after the hovering, so the difference checked below counts the placing click alone.
  const long stati = Stati();
  d.Clic(45.4, 20.3);
  ASSERT_EQ(UBound(p.CarichiDistribuiti), 1);
  const RecordCaricoDistribuito& c = p.CarichiDistribuiti[1];
  // On the ground under the snapped pointer, not at the pointer's height.
  const float suolo = QuotaSuolo(p, 45, 20);
  EXPECT_LT(suolo, 20.0f);
  EXPECT_EQ(c.Inizio, (Punto{45, suolo}));
  EXPECT_FLOAT_EQ(c.L, 4 * ed_->LarghezzaSegno);
  float xf = 0, yf = 0;
  // The end is not simply the start plus a length in X: it is found by walking the ground profile
  // for four sign widths from the start. The expected point is computed with the same walk.
  PuntoLungoProfilo(p, 45, suolo, xf, yf, 4 * ed_->LarghezzaSegno);
  EXPECT_FLOAT_EQ(c.Fine.X, xf);
  EXPECT_FLOAT_EQ(c.Fine.Y, yf);
  EXPECT_GT(c.Fine.X, 45);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_TRUE(Anteprima().empty());
  EXPECT_EQ(Testo(*ed_->Carichi->Fg2_CarichiD, 1, 2), QString("45"));
  // No tool left placing: a move in mode 0 leaves the placed load alone.
  d.Sorvola(70, 30);
  EXPECT_EQ(p.CarichiDistribuiti[1].Inizio, (Punto{45, suolo}));
}

// While the tool is active the last entry of the list is a load not yet placed. Whatever ends the
// tool has to remove that entry and no other, so the real load at (10, 10) must survive each way
// out.
TEST_F(LoadSessions, AnUnplacedDistributedLoadLeavesTheListWhenItsToolEnds) {
  Progetto& p = progetto();
  Carichi({{10, 10}}, {});
  DriverCanvas d(*ed_->Canvas);
  // Esc, another command, and the command pressed again: each leaves the one real load only
  // (and one being placed after the repeat).
  Esegui(kComandoInserisciCaricoDistribuito);
  d.Sorvola(50, 22);
  ed_->Form_KeyDown(27, 0);
  EXPECT_EQ(UBound(p.CarichiDistribuiti), 1);
  EXPECT_TRUE(Anteprima().empty());
  Esegui(kComandoInserisciCaricoDistribuito);
  Esegui(kComandoInserisciCaricoConcentrato);
  EXPECT_EQ(UBound(p.CarichiDistribuiti), 1);
  Esegui(kComandoInserisciCaricoDistribuito);
  Esegui(kComandoInserisciCaricoDistribuito);
  // The repeated command first drops the pending load and then adds a new one, which gives one
  // real load plus one pending. A count of 3 would mean that the first pending load had been left
  // behind.
  EXPECT_EQ(UBound(p.CarichiDistribuiti), 2);
  EXPECT_EQ(ed_->ModoComando, kModoDistribuitoInserisci);
  // A tool set by a side-panel combo is noticed at the next pointer event.
  ed_->ModoComando = kModoLegendaStrati;
  d.Sorvola(60, 22);
  EXPECT_EQ(UBound(p.CarichiDistribuiti), 1);
  EXPECT_EQ(p.CarichiDistribuiti[1].Inizio, (Punto{10, 10}));
  // The grid row of the removed load has to be emptied together with the list entry, or the page
  // would still show a load that is gone.
  EXPECT_EQ(ed_->Carichi->Fg2_CarichiD->TextMatrix(2, 1), "");
  // A project read while placing: its own last load is no load being placed.
  Esegui(kComandoInserisciCaricoDistribuito);
  Carichi({{10, 10}, {20, 12}}, {});
  ed_->ModoComando = kModoNessuno;
  // The list was swapped while a load was pending, so the editor must forget the pending one here.
  // Otherwise the Esc that follows would take the last entry, (20, 12), for the unplaced load and
  // delete it.
  ed_->Inizializza();
  ed_->Form_KeyDown(27, 0);
  EXPECT_EQ(UBound(p.CarichiDistribuiti), 2);
}

TEST_F(LoadSessions, EachClickAppendsAPointLoadWithItsOwnSnapshotAndNoRedraw) {
  Progetto& p = progetto();
  Esegui(kComandoInserisciCaricoConcentrato);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 4);
  DriverCanvas d(*ed_->Canvas);
  const long stati = Stati();
  // Marks the point from which Ridisegnato reports, so the check after the three clicks covers all
  // of them.
  Segna();
  d.Clic(20.2, 11.1);
  ASSERT_EQ(UBound(p.CarichiConcentrati), 1);
  EXPECT_EQ(p.CarichiConcentrati[1].Punto, (Punto{20, 11}));
  EXPECT_EQ(p.CarichiConcentrati[1].Fx, 0);
  EXPECT_EQ(p.CarichiConcentrati[1].Fy, 0);
  // The first load had none before it and started with zero forces. These values are set by hand
  // to show that the next click copies them from the last load, and the third click from the
  // second, while each load takes its own snapped position.
  p.CarichiConcentrati[1].Fy = -40;
  p.CarichiConcentrati[1].M = 5;
  d.Clic(30, 11);
  d.Clic(40, 16);
  ASSERT_EQ(UBound(p.CarichiConcentrati), 3);
  for (int i : {2, 3}) {
    EXPECT_EQ(p.CarichiConcentrati[static_cast<std::size_t>(i)].Fy, -40);
    EXPECT_EQ(p.CarichiConcentrati[static_cast<std::size_t>(i)].M, 5);
  }
  EXPECT_EQ(p.CarichiConcentrati[3].Punto, (Punto{40, 16}));
  EXPECT_EQ(Stati(), stati + 3);
  EXPECT_FALSE(Ridisegnato());
  EXPECT_EQ(ed_->ModoComando, kModoConcentratoInserisci);
  EXPECT_EQ(ed_->Carichi->Fg2_CarichiC->TextMatrix(3, 1), "3");
  // The undo right after takes back the last load only.
  Esegui(kComandoAnnulla);
  // One snapshot per click is what makes this 2. A single snapshot for the whole session would
  // have taken all three loads away.
  EXPECT_EQ(UBound(progetto().CarichiConcentrati), 2);
}

TEST_F(LoadSessions, HoverFindsALoadShowsItsRowAndAReleaseDeletesItButNotAfterMovingOff) {
  const struct {
    int comando;
    bool distribuiti;
  } casi[] = {{kComandoCancellaCaricoDistribuito, true},
              {kComandoCancellaCaricoConcentrato, false}};
  for (const auto& k : casi) {
    // Filled again on each pass, because the previous pass deleted a load. Both lists get the same
    // points, so one set of pointer positions serves both commands.
    Carichi({{20, 10}, {40, 15}, {70, 25}}, {{20, 10}, {40, 15}, {70, 25}});
    Esegui(k.comando);
    FlexGrid* g = k.distribuiti ? ed_->Carichi->Fg2_CarichiD : ed_->Carichi->Fg2_CarichiC;
    auto n = [&] {
      return k.distribuiti ? UBound(progetto().CarichiDistribuiti)
                           : UBound(progetto().CarichiConcentrati);
    };
    // The lists were written directly, so the page has to be refilled before its rows can be
    // compared with them.
    ed_->RiempiPagina[4]();
    DriverCanvas d(*ed_->Canvas);
    // The pointer is about 1.1 units from the load at (40, 15), inside the cursor tolerance of 2
    // set in SetUp.
    d.Sorvola(41, 15.5);
    EXPECT_EQ(ed_->ElementoTrovato, 2) << k.comando;
    EXPECT_EQ(ed_->Canvas->Cursore(), TipoCursore::Vertice);
    EXPECT_EQ(g->SelectionOrdered(), (GridRange{2, 1, 2, 5})) << k.comando;
    d.Clic(41, 15.5);
    EXPECT_EQ(n(), 2) << k.comando;
    // The found index must be cleared after a deletion. The remaining loads move down by one, so a
    // stale 2 would now point at the load at (70, 25), and the next release could delete it.
    EXPECT_EQ(ed_->ElementoTrovato, 0);
    EXPECT_EQ(Testo(*g, 2, 2), QString("70")) << k.comando;
    // Over the first load, then off it: the release deletes nothing.
    d.Sorvola(20.5, 10);
    EXPECT_EQ(ed_->ElementoTrovato, 1);
    // This point is 5 units from the first load's start, beyond the tolerance of 2. It is also
    // where the first distributed load ends, so the expected 0 shows that the search goes by the
    // start point and not by the whole length.
    d.Sorvola(25, 10);
    EXPECT_EQ(ed_->ElementoTrovato, 0);
    EXPECT_EQ(ed_->Canvas->Cursore(), TipoCursore::Croce);
    d.Clic(25, 10);
    EXPECT_EQ(n(), 2) << k.comando;
    EXPECT_EQ(ed_->ModoComando, k.comando == kComandoCancellaCaricoDistribuito
                                    ? kModoDistribuitoCancella
                                    : kModoConcentratoCancella);
  }
}

TEST_F(LoadSessions, ATestIsPickedAndDraggedAndAPressElsewhereAsksForATestFile) {
  Progetto& p = progetto();
  // The redraw comes first because picking needs the box of each test, and the two assertions
  // below confirm that the boxes have been filled in.
  ed_->Canvas_Paint_redraw();
  auto& prove = p.ModelloSezione.ProvePenetrometriche;
  ASSERT_FLOAT_EQ(prove[1].RiquadroSinistra, 18);
  ASSERT_FLOAT_EQ(prove[1].RiquadroAltezza, 6);
  std::vector<std::string> filtri;
  std::string risposta;
  // The answer is captured by reference and read at each request, so assigning risposta later
  // changes what the next dialog returns without installing a new handler. The filters are
  // collected to count the dialogs as well as to check their text.
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    filtri.push_back(r.filtro);
    return risposta;
  });
  std::vector<std::tuple<std::string, float, float>> letti;
  ed_->Open_Prova_Penetrometrica = [&](const std::string& f, float x, float y) {
    letti.emplace_back(f, x, y);
  };
  Esegui(kComandoInserisciProve);
  EXPECT_EQ(ed_->ModoComando, kModoProve);
  // Selected beforehand so that the press on test 1 has something to clear, which shows that
  // picking leaves a single test selected.
  prove[2].Selezionata = kVero;
  DriverCanvas d(*ed_->Canvas);
  d.Premi(22, 8);
  EXPECT_EQ(ed_->ProvaCorrente, 1);
  EXPECT_EQ(prove[1].Selezionata, kVero);
  EXPECT_EQ(prove[2].Selezionata, kFalso);
  d.Muovi(27, 11);
  d.Muovi(32, 12);
  // The outline and the axis follow with the box's top-left corner at the pointer.
  const auto contorno = Figure(171, 2);
  ASSERT_EQ(contorno.size(), 2u);
  EXPECT_EQ(contorno[0].modo, ModoDisegno::Inverti);
  EXPECT_FLOAT_EQ(contorno[0].punti[0].x, 32);
  EXPECT_FLOAT_EQ(contorno[1].punti[0].x, 34);
  const long stati = Stati();
  d.Rilascia(32, 12);
  // The pointer holds the top-left corner of the box, while the position is the axis 2 units
  // further right: 32 + 2 = 34. Y is taken from the pointer unchanged.
  EXPECT_FLOAT_EQ(prove[1].Posizione.X, 34);
  EXPECT_FLOAT_EQ(prove[1].Posizione.Y, 12);
  EXPECT_TRUE(filtri.empty());  // a release after a press on a test places none
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_TRUE(Figure(171, 2).empty());

  // Elsewhere, with any button: the dialog; cancelled places nothing, answered reads the file.
  d.Clic(50, 40, Qt::RightButton);
  ASSERT_EQ(filtri.size(), 1u);
  ASSERT_FALSE(TestoLingua(1119, "").empty());
  EXPECT_EQ(filtri[0], TestoLingua(1119, "") + " (*.edp)|*.edp");
  EXPECT_TRUE(letti.empty());
  risposta = "/tmp/prova.edp";
  d.Clic(50, 40);
  ASSERT_EQ(letti.size(), 1u);
  EXPECT_EQ(letti[0], std::make_tuple(risposta, 50.0f, 40.0f));
  EXPECT_EQ(ed_->ModoComando, kModoProve);
  // Until the reader is there, a chosen file gives the not-yet-available message.
  ed_->Open_Prova_Penetrometrica = nullptr;
  risposte_.messaggi.clear();
  d.Clic(60, 40);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(91000, ""));
  EXPECT_EQ(UBound(prove), 2);
}

TEST_F(LoadSessions, ASingleLegendLabelIsDraggedWithItsBoxAndShownAfterwards) {
  Progetto& p = progetto();
  auto& e = p.ModelloSezione.PoligoniStrati;
  // Hidden on purpose: a label that is not visible can still be found and dragged, and the release
  // turns it on.
  e[2].LegendaVisibile = kFalso;
  ed_->Canvas_Paint_redraw();
  const float x2 = e[2].LegendaX, y2 = e[2].LegendaY;
  Esegui(kComandoSpostaLegendaStrati);
  EXPECT_EQ(ed_->ModoComando, kModoLegendaStrati);
  DriverCanvas d(*ed_->Canvas);
  d.Premi(x2, y2);
  d.Muovi(x2 + 3.4, y2 - 2.2);
  EXPECT_EQ(ed_->LegendaStratoCorrente, 2);
  const auto riquadro = Figure(170, 1);
  ASSERT_EQ(riquadro.size(), 1u);
  EXPECT_EQ(riquadro[0].forma, FiguraSovrapposta::Forma::Riquadro);
  EXPECT_EQ(riquadro[0].colore, RGB(128, 128, 128));
  const long stati = Stati();
  d.Rilascia(x2 + 3.4, y2 - 2.2);
  EXPECT_EQ(ed_->LegendaStratoCorrente, 0);
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_EQ(e[2].LegendaVisibile, kVero);
  // The release rounds to the nearest whole unit. A label starting at 30 would reach 33.4, and the
  // floor of 33.9 gives 33.
  EXPECT_FLOAT_EQ(e[2].LegendaX, std::floor(x2 + 3.4f + 0.5f));
  EXPECT_FLOAT_EQ(e[1].LegendaX, 10);
  EXPECT_EQ(ed_->ModoComando, kModoLegendaStrati);
  // Moving without the button only finds.
  d.Sorvola(10, 50);
  EXPECT_EQ(ed_->LegendaStratoCorrente, 1);
  EXPECT_FLOAT_EQ(e[1].LegendaY, 50);
}

TEST_F(LoadSessions, AStackedLegendMovesAsOneColumnWhicheverLabelIsNearest) {
  Progetto& p = progetto();
  auto& e = p.ModelloSezione.PoligoniStrati;
  preferenze().Visualizzazione.MostraLegendaStrati = 1;
  preferenze().Legenda.LegendaDescrizione = kVero;
  p.StratiTerreno[1].Colore = RGB(220, 190, 120);
  p.StratiTerreno[2].Colore = RGB(150, 170, 200);
  ed_->Canvas_Paint_redraw();
  ed_->Mnu_Legenda("A");
  ed_->Canvas_Paint_redraw();
  ASSERT_EQ(e[1].LegendaX, e[2].LegendaX);
  // The spacing is measured instead of assumed, since the stacking decides it. The non-zero check
  // matters because with a spacing of 0 the later comparison could not tell a kept column from a
  // collapsed one.
  const float passo = e[2].LegendaY - e[1].LegendaY;
  ASSERT_NE(passo, 0);
  ed_->ModoComando = kModoLegendaStrati;
  DriverCanvas d(*ed_->Canvas);
  // The second label is grabbed, yet it is the first that lands on the pointer at (60, 45). The
  // second follows at its old spacing, so the column is placed by its first label whichever one is
  // nearest.
  d.Premi(e[2].LegendaX, e[2].LegendaY);
  d.Muovi(60, 45);
  EXPECT_EQ(ed_->LegendaStratoCorrente, 2);
  EXPECT_FLOAT_EQ(e[1].LegendaX, 60);
  EXPECT_FLOAT_EQ(e[1].LegendaY, 45);
  EXPECT_FLOAT_EQ(e[2].LegendaX, 60);
  EXPECT_FLOAT_EQ(e[2].LegendaY - e[1].LegendaY, passo);
  EXPECT_TRUE(Figure(170, 1).empty());  // nothing drawn during the drag
  d.Rilascia(60, 45);
  EXPECT_FLOAT_EQ(e[1].LegendaX, 60);
  EXPECT_FLOAT_EQ(e[2].LegendaX, 60);
  SalvaScreenshot(*ed_->Canvas, "legend-drag");
}

TEST_F(LoadSessions, TwoLabelsAtTheSameDistanceGiveTheLowerAndNoLayerGivesNone) {
  Progetto& p = progetto();
  ed_->ModoComando = kModoLegendaStrati;
  DriverCanvas d(*ed_->Canvas);
  // Each label is 10 units away, far outside the cursor tolerance of 2, and one is found all the
  // same: the legend search takes the nearest label without that limit. On equal distances the
  // lower index wins.
  d.Sorvola(20, 50);  // half-way between the two labels
  EXPECT_EQ(ed_->LegendaStratoCorrente, 1);
  // Only the placeholder at index 0 is left in each list. The drag must find no label and neither
  // add to the list nor treat the placeholder as a layer.
  p.StratiTerreno.assign(1, RecordStrato{});
  p.TestiStrati.assign(1, RecordTestiStrato{});
  p.ModelloSezione.PoligoniStrati.assign(1, RecordPoligonoStrato{});
  d.Trascina(30, 50, 40, 40);
  EXPECT_EQ(ed_->LegendaStratoCorrente, 0);
  EXPECT_EQ(p.ModelloSezione.PoligoniStrati.size(), 1u);
}

TEST_F(LoadSessions, TheMapLegendFollowsALeftDragOnly) {
  RecordModelloSezione& m = progetto().ModelloSezione;
  ed_->ModoComando = kModoLegendaMappa;
  DriverCanvas d(*ed_->Canvas);
  // The right-button drag runs first, while the coordinate is still 0, so any effect of it would
  // show.
  d.Trascina(20, 20, 70.4, 35.6, 3, Qt::RightButton);
  EXPECT_EQ(m.LegendaMappaX, 0);
  const long stati = Stati();
  Segna();
  d.Trascina(20, 20, 70.4, 35.6);
  EXPECT_EQ(m.LegendaMappaX, 70);
  EXPECT_EQ(m.LegendaMappaY, 36);
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_TRUE(Ridisegnato());
  EXPECT_EQ(ed_->ModoComando, kModoLegendaMappa);
}

TEST_F(LoadSessions, TheCentreGridMovesByItsLowerLeftCornerAndKeepsItsSize) {
  Progetto& p = progetto();
  preferenze().Visualizzazione.MostraQuoteMaglia = 1;
  DatiMaglia& m = p.ModelloSezione.DatiMaglia;
  // Read before the command, because moving the grid takes two snapshots: one when the command
  // starts and one at the release. Later checks compare with this same count.
  const long stati = Stati();
  Esegui(kComandoSpostaMaglia);
  EXPECT_EQ(Stati(), stati + 1);
  DriverCanvas d(*ed_->Canvas);
  d.Premi(55, 50);  // anywhere: the grid moves by its lower-left corner
  d.Muovi(40, 45);
  d.Muovi(20.4, 30.6);
  // The corner snaps to whole units while dragging, not only at the release: 20.4 gives 20 and
  // 30.6 gives 31. The opposite corner shifts by the same amount, which keeps the 30 by 20 size.
  EXPECT_FLOAT_EQ(m.MagliaXMin, 20);
  EXPECT_FLOAT_EQ(m.MagliaYMin, 31);
  EXPECT_FLOAT_EQ(m.MagliaXMax - m.MagliaXMin, 30);
  EXPECT_FLOAT_EQ(m.MagliaYMax - m.MagliaYMin, 20);
  const auto linee = Maglia();
  ASSERT_EQ(linee.size(), 10u);  // 5 + 5 lines of a 4 x 4 grid
  for (const FiguraSovrapposta& f : linee) EXPECT_EQ(f.modo, ModoDisegno::Inverti);
  SalvaScreenshot(*ed_->Canvas, "grid-move");
  d.Rilascia(20.4, 30.6);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  EXPECT_EQ(Stati(), stati + 2);
  EXPECT_TRUE(Maglia().empty());
  EXPECT_EQ(m.MagliaNumX, 4);
  EXPECT_EQ(m.MagliaNumY, 4);

  // With no intervals nothing is drawn, but the corners still move.
  m.MagliaNumX = 0;
  Esegui(kComandoSpostaMaglia);
  d.Premi(0, 0);
  d.Muovi(50, 40);
  EXPECT_TRUE(Maglia().empty());
  d.Rilascia(50, 40);
  EXPECT_FLOAT_EQ(m.MagliaXMin, 50);
  EXPECT_FLOAT_EQ(m.MagliaYMin, 40);
  // The width of 30 from the first move is kept, so a left edge at 50 puts the right edge at 80
  // even with no intervals to divide it.
  EXPECT_FLOAT_EQ(m.MagliaXMax, 80);
  EXPECT_EQ(m.MagliaNumX, 0);
}

}  // namespace
}  // namespace vardo
