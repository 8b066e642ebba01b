// Scripted sessions of the works tools on the editor's canvas: walls inserted, snapped, dragged
// with their piles and anchors, set onto the profile and deleted; piles and anchors placed,
// dragged and deleted; reinforced-earth blocks placed and dragged. The lists, the offsets, the
// modes, the snapshots, the state box and the overlay.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "../support/driver_canvas.h"
#include "../support/finestra_modale.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno_pagina_opere.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "opere_fixture.h"
#include "platform/canvas.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/impostazioni_disegno_tr.h"
#include "render/terra_rinforzata_sezione.h"
#include "works/frm_rinforzo.h"

namespace vardo {
namespace {

constexpr int kFiguraMuro = 190;
constexpr int kFigureMuro = 8;

class WorksSessions : public EditorSezione {
 protected:
  void SetUp() override {
    EditorSezione::SetUp();
    Progetto& p = progetto();
    SnapUnitario(p);
    p.AiutiDisegno.TolleranzaCursore = 2.0f;
    // Type 1: box x - 1.1 .. x + 1.5, y - 0.8 .. y + 4; type 2: x - 0.8 .. x + 1, y - 0.6 .. y + 3.
    p.Opere.TipiMuro = {
        RecordTipoMuro{},
        TipoMuroProva(4, 0.5f, 1.5f, 0.4f, 0.6f, 0.8f, RGB(150, 150, 200), "Muro A"),
        TipoMuroProva(3, 0.3f, 1.0f, 0.3f, 0.5f, 0.6f, 0, "Muro B")};
    RecordTipoPalo palo;
    palo.DescrizionePalo = "Pali D600";
    palo.DiametroPalo = 0.6f;
    palo.LunghezzaPalo = 8;
    palo.InterassePali = 1;
    p.Opere.TipiPalo = {RecordTipoPalo{}, palo};
    RecordTipoTirante tirante;
    tirante.DescrizioneTirante = "Tirante";
    tirante.InclinazioneTirante = 15;
    tirante.LunghezzaLiberaTirante = 6;
    tirante.LunghezzaBulboTirante = 4;
    tirante.InterasseTiranti = 2;
    RecordTipoTirante serie = tirante;
    serie.DescrizioneTirante = "Serie";
    serie.SerieTiranti = "3/1.5";
    p.Opere.TipiTirante = {RecordTipoTirante{}, tirante, serie};
    ReinforcedEarthTypology t;
    t.Descrizione = "Geogriglia";
    t.Vertici = {{}, {0, 0}, {2, 5}, {4, 5}, {3, 0}};
    p.TerreRinforzate = {ReinforcedEarthTypology{}, t};
    ed_->Load_Tipologie();
    k_ = ed_->PaginaOpere;
    ASSERT_NE(k_, nullptr);
    ed_->Mnu_Visualizza_Zoom_All();
    ASSERT_GT(ed_->Canvas->width(), 100);
  }

  void Strumento(const char* chiave) {
    ed_->Toolbar_Opere_ButtonClick(chiave);
    QApplication::processEvents();
  }
  std::vector<FiguraSovrapposta> Sagoma() const {
    std::vector<FiguraSovrapposta> v;
    for (const auto& [k, f] : ed_->Canvas->Figure())
      if (k >= kFiguraMuro && k < kFiguraMuro + kFigureMuro) v.push_back(f);
    return v;
  }
  static float Num(const QLineEdit* t) { return t->text().replace(',', '.').toFloat(); }
  bool AlcunPremuto() const {
    for (QToolButton* b : k_->Pulsanti)
      if (b->isChecked()) return true;
    return false;
  }
  static auto& Muri() { return progetto().Opere.MuriSezione; }
  static auto& Pali() { return progetto().Opere.PaliSezione; }
  static auto& Tiranti() { return progetto().Opere.TirantiSezione; }
  // Two placed walls, a pile and an anchor on wall 1.
  void DueMuriConOpere() {
    Muri() = {RecordMuro{}, MuroPosato(20, 6, 1), MuroPosato(80, 22, 2)};
    ed_->Canvas_Paint_redraw();
    DriverCanvas d(*ed_->Canvas);
    k_->CmbPali->setCurrentIndex(0);
    Strumento("PALO_I");
    d.Clic(21, 6);
    k_->CmbTiranti->setCurrentIndex(0);
    Strumento("TIRANTE_I");
    d.Clic(20, 8);
    ASSERT_EQ(UBound(Pali()), 1);
    ASSERT_EQ(UBound(Tiranti()), 1);
  }

  ControlliOpere* k_ = nullptr;
};

TEST_F(WorksSessions, AWallFollowsThePointerAsAnOutlineAndIsPlacedOnTheProfile) {
  Progetto& p = progetto();
  k_->CmbMuri->setCurrentIndex(0);
  Strumento("MURO_I");
  EXPECT_EQ(ed_->ModoComando, kModoMuroInserisci);
  ASSERT_EQ(UBound(Muri()), 1);
  EXPECT_EQ(Muri()[1].Posizionato, kFalso);
  EXPECT_EQ(ed_->MuroInPosa, 1);
  DriverCanvas d(*ed_->Canvas);
  d.Sorvola(20, 30);
  const std::vector<FiguraSovrapposta> prima = Sagoma();
  ASSERT_FALSE(prima.empty());
  for (const FiguraSovrapposta& f : prima) EXPECT_EQ(f.modo, ModoDisegno::XorPen);
  EXPECT_EQ(Muri()[1].Posizione, (Punto{20, 30}));
  EXPECT_EQ(Muri()[1].Attivo, kVero);
  d.Sorvola(25, 30);
  const std::vector<FiguraSovrapposta> dopo = Sagoma();
  ASSERT_EQ(dopo.size(), prima.size());  // replaced, not added to
  EXPECT_NEAR(dopo[0].punti[0].x - prima[0].punti[0].x, 5, 1e-3);

  const long stati = Stati();
  Segna();
  d.Clic(25, 40);
  // Re-profiling on: the release x, the profile there (10) lowered by a.
  EXPECT_EQ(Muri()[1].Posizione, (Punto{25, 6}));
  EXPECT_EQ(Muri()[1].Posizionato, kVero);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  EXPECT_EQ(ed_->MuroInPosa, 0);
  EXPECT_FALSE(AlcunPremuto());
  EXPECT_TRUE(Sagoma().empty());
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_TRUE(Ridisegnato());
  EXPECT_EQ(k_->TxtNropere->text(), QString("1"));
  EXPECT_EQ(Num(k_->TxtyOpere), 6.0f);
  // The wall's top lies at the ground: re-profiling leaves the ground as it was (it used to dig
  // the ground in front of the wall down to its base).
  EXPECT_EQ(p.ModelloSezione.LineeSezione[0].NumeroVertici, 4);
}

TEST_F(WorksSessions, AWallSnapsBesideAnotherAndAnUnplacedWallLeavesWhenTheToolEnds) {
  Progetto& p = progetto();
  p.ModelloSezione.RiprofilaMuri = kFalso;
  Muri() = {RecordMuro{}, MuroPosato(20, 6, 1)};
  ed_->Canvas_Paint_redraw();
  k_->CmbMuri->setCurrentIndex(1);
  Strumento("MURO_I");
  ASSERT_EQ(UBound(Muri()), 2);
  DriverCanvas d(*ed_->Canvas);
  // The new box's lower-left corner (21.2, 5.4) falls inside wall 1's box near its lower right.
  d.Sorvola(22, 6);
  EXPECT_NEAR(Muri()[2].Posizione.X, 21.5f + 0.8f, 1e-4);
  EXPECT_FLOAT_EQ(Muri()[2].Posizione.Y, 6);
  ASSERT_FALSE(Sagoma().empty());
  SalvaScreenshot(*ed_->Canvas, "wall-insert-snap");

  // Esc: the wall not placed leaves the list.
  QTest::keyClick(ed_->Canvas, Qt::Key_Escape);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  EXPECT_EQ(UBound(Muri()), 1);
  EXPECT_EQ(ed_->MuroInPosa, 0);
  EXPECT_TRUE(Sagoma().empty());

  // Another works button, and the same one again, leave no pending wall behind either.
  Strumento("MURO_I");
  Strumento("MURO_I");
  EXPECT_EQ(UBound(Muri()), 2);
  Strumento("PALO_I");
  EXPECT_EQ(UBound(Muri()), 1);
  // Nor does a ribbon command that enters another tool.
  Strumento("MURO_I");
  EXPECT_EQ(UBound(Muri()), 2);
  Esegui(kComandoInserisciCaricoDistribuito);
  EXPECT_EQ(ed_->ModoComando, kModoDistribuitoInserisci);
  EXPECT_EQ(UBound(Muri()), 1);
  QTest::keyClick(ed_->Canvas, Qt::Key_Escape);
  // A project read in its place: its own last wall, unplaced as a stored file may hold it,
  // is no wall of this tool and stays when the tool ends.
  Strumento("MURO_I");
  EXPECT_EQ(ed_->MuroInPosa, 2);
  RecordMuro letto = MuroPosato(50, 20, 1);
  letto.Posizionato = kFalso;
  Muri() = {RecordMuro{}, MuroPosato(20, 6, 1), letto};
  ed_->Inizializza();
  QTest::keyClick(ed_->Canvas, Qt::Key_Escape);
  EXPECT_EQ(UBound(Muri()), 2);
  Muri().resize(2);

  // Without re-profiling the wall stays at its last (snapped) preview point.
  Strumento("MURO_I");
  d.Sorvola(22, 6);
  d.Clic(30, 30);
  ASSERT_EQ(UBound(Muri()), 2);
  EXPECT_NEAR(Muri()[2].Posizione.X, 22.3f, 1e-4);
  EXPECT_FLOAT_EQ(Muri()[2].Posizione.Y, 6);
  EXPECT_EQ(Muri()[2].Posizionato, kVero);
}

TEST_F(WorksSessions, DraggingAWallCarriesItsPileAndAnchorUntilThePileIsDraggedAway) {
  DueMuriConOpere();
  // The pile hangs under wall 1's base, the anchor St / 2 left of it at the click's height.
  EXPECT_EQ(Pali()[1].IndiceMuro, 1);
  EXPECT_EQ(Pali()[1].Testa.X, 21);
  EXPECT_NEAR(Pali()[1].Testa.Y, 5.2f, 1e-5);
  EXPECT_EQ(Tiranti()[1].IndiceMuro, 1);
  EXPECT_FLOAT_EQ(Tiranti()[1].Posizione.X, 19.8f);
  EXPECT_EQ(Tiranti()[1].Posizione.Y, 8);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);

  DriverCanvas d(*ed_->Canvas);
  Strumento("MURO_M");
  // Hovering only shows the wall.
  d.Sorvola(80, 22);
  EXPECT_EQ(k_->TxtNropere->text(), QString("2"));
  EXPECT_EQ(k_->CmbMuri->currentIndex(), 1);
  EXPECT_EQ(ed_->ElementoTrovato, 0);
  EXPECT_EQ(Muri()[2].Posizione, (Punto{80, 22}));

  const long stati = Stati();
  d.Trascina(20, 6, 24, 6);
  EXPECT_EQ(Muri()[1].Posizione, (Punto{24, 6}));
  EXPECT_FLOAT_EQ(Pali()[1].Testa.X, 25);
  EXPECT_NEAR(Pali()[1].Testa.Y, 5.2f, 1e-5);
  EXPECT_FLOAT_EQ(Tiranti()[1].Posizione.X, 23.8f);
  EXPECT_FLOAT_EQ(Tiranti()[1].Posizione.Y, 8);
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_EQ(ed_->ModoComando, kModoMuroModifica);

  // The pile dragged away keeps its wall and offsets: the next wall drag brings it back.
  Strumento("PALO_M");
  d.Trascina(25, 5, 30, 3);
  EXPECT_EQ(Pali()[1].Testa, (Punto{30, 3}));
  EXPECT_EQ(Pali()[1].IndiceMuro, 1);
  Strumento("MURO_M");
  d.Trascina(24, 6, 26, 6);
  EXPECT_FLOAT_EQ(Pali()[1].Testa.X, 27);
  EXPECT_NEAR(Pali()[1].Testa.Y, 5.2f, 1e-5);

  // A release with Shift alone sets the dragged wall onto the profile at the release x (here
  // the ground profile itself: without re-profiling line 0 does not go over the walls).
  progetto().ModelloSezione.RiprofilaMuri = kFalso;
  ed_->Canvas_Paint_redraw();
  d.Premi(26, 6, Qt::LeftButton, Qt::ShiftModifier);
  d.Muovi(33, 6, Qt::ShiftModifier);
  d.Muovi(40, 6, Qt::ShiftModifier);
  d.Rilascia(40, 6, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(Muri()[1].Posizione, (Punto{40, 15 - 4}));
}

TEST_F(WorksSessions, DeletingAWallUnhooksItsWorksAndTheRightReleaseOpensTheWallsMenu) {
  DueMuriConOpere();
  Pali().push_back(Pali()[1]);
  Pali()[2].IndiceMuro = 2;
  Tiranti()[1].IndiceMuro = 2;
  DriverCanvas d(*ed_->Canvas);
  Strumento("MURO_C");
  d.Sorvola(20, 6);
  EXPECT_EQ(ed_->ElementoTrovato, 1);
  const long stati = Stati();
  d.Clic(20, 6);
  ASSERT_EQ(UBound(Muri()), 1);
  EXPECT_EQ(Muri()[1].Posizione, (Punto{80, 22}));
  EXPECT_EQ(Pali()[1].IndiceMuro, 0);
  EXPECT_EQ(Pali()[1].Testa.X, 21);  // stays where it is
  EXPECT_EQ(Pali()[2].IndiceMuro, 1);
  EXPECT_EQ(Tiranti()[1].IndiceMuro, 1);
  EXPECT_EQ(ed_->ModoComando, kModoMuroCancella);
  EXPECT_EQ(ed_->ElementoTrovato, 0);
  EXPECT_EQ(Stati(), stati + 1);
  // Undo brings the wall back, and redo takes it away again.
  ASSERT_TRUE(AnnullaRipristina("U"));
  ASSERT_EQ(UBound(Muri()), 2);
  EXPECT_EQ(Muri()[1].Posizione, (Punto{20, 6}));
  ASSERT_TRUE(AnnullaRipristina("R"));
  ASSERT_EQ(UBound(Muri()), 1);
  EXPECT_EQ(Pali()[2].IndiceMuro, 1);
  // Moving off a wall finds nothing: a release there deletes nothing.
  d.Sorvola(50, 40);
  d.Clic(50, 40);
  EXPECT_EQ(UBound(Muri()), 1);
  // A right release on a found wall deletes it, then the walls menu opens.
  d.Sorvola(80, 22);
  d.Clic(80, 22, Qt::RightButton);
  EXPECT_EQ(UBound(Muri()), 0);
  ASSERT_NE(ed_->mnum, nullptr);
  EXPECT_TRUE(ed_->mnum->isVisible());
  ed_->mnum->hide();
}

TEST_F(WorksSessions, TheDeleteModesRemoveTheWorkUnderThePointerAtTheLastMove) {
  Pali().resize(3);
  Pali()[1].Testa = {40, 15};
  Pali()[2].Testa = {50, 20};
  for (int i : {1, 2}) {
    Pali()[static_cast<std::size_t>(i)].IndiceTipo = 1;
    Pali()[static_cast<std::size_t>(i)].Attivo = kVero;
  }
  Tiranti().resize(3);
  Tiranti()[1].Posizione = {40, 15};
  Tiranti()[2].Posizione = {50, 20};
  for (int i : {1, 2}) Tiranti()[static_cast<std::size_t>(i)].IndiceTipo = 1;
  ed_->Canvas_Paint_redraw();
  DriverCanvas d(*ed_->Canvas);
  struct Caso {
    const char* chiave;
    std::function<long()> quanti;
    std::function<float()> rimasto;
  };
  const Caso casi[] = {
      {"PALO_C", [] { return UBound(Pali()); }, [] { return Pali()[1].Testa.X; }},
      {"TIRANTE_C", [] { return UBound(Tiranti()); }, [] { return Tiranti()[1].Posizione.X; }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.chiave);
    Strumento(c.chiave);
    d.Sorvola(40, 15);
    EXPECT_EQ(k_->TxtNropere->text(), QString("1"));
    d.Sorvola(50, 20);
    EXPECT_EQ(k_->TxtNropere->text(), QString("1"));  // the box keeps the first one shown
    EXPECT_EQ(ed_->ElementoTrovato, 2);
    d.Clic(50, 20);
    EXPECT_EQ(c.quanti(), 1);
    EXPECT_EQ(c.rimasto(), 40);
    EXPECT_NE(ed_->ModoComando, kModoNessuno);  // the tool stays current
  }
}

TEST_F(WorksSessions, PilesAndAnchorsWithoutATypeOrASeriesOnTheProfile) {
  DriverCanvas d(*ed_->Canvas);
  // No pile entry chosen: nothing, the tool stays current.
  k_->CmbPali->setCurrentIndex(-1);
  Strumento("PALO_I");
  d.Clic(40, 15);
  EXPECT_EQ(UBound(Pali()), 0);
  EXPECT_EQ(ed_->ModoComando, kModoPaloInserisci);
  EXPECT_TRUE(risposte_.messaggi.empty());
  // No anchor entry chosen: text 756, then mode 0 and the toolbar released.
  k_->CmbTiranti->setCurrentIndex(-1);
  Strumento("TIRANTE_I");
  d.Clic(40, 15);
  EXPECT_EQ(UBound(Tiranti()), 0);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(756, ""));
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  EXPECT_FALSE(AlcunPremuto());

  // The series type: three anchors one spacing apart, each on the slope (x = 30 + 2 (y - 10)).
  k_->CmbTiranti->setCurrentIndex(1);
  Strumento("TIRANTE_I");
  d.Clic(40, 14);
  ASSERT_EQ(UBound(Tiranti()), 3);
  for (int i = 1; i <= 3; ++i) {
    const RecordTirante& t = Tiranti()[static_cast<std::size_t>(i)];
    EXPECT_FLOAT_EQ(t.Posizione.Y, 14 + 1.5f * static_cast<float>(i));
    EXPECT_NEAR(t.Posizione.X, 30 + 2 * (t.Posizione.Y - 10), 1e-3);
    EXPECT_EQ(t.IndiceTipo, 2);
    EXPECT_EQ(t.IndiceMuro, 0);
  }
  // Too high for the profile: the anchors that meet nothing are not placed, and the user is told.
  d.Clic(0, 0);  // mode 0 now: a plain click
  Strumento("TIRANTE_I");
  d.Clic(40, 23);
  EXPECT_EQ(UBound(Tiranti()), 4);
  EXPECT_EQ(risposte_.messaggi.size(), 2u);
}

TEST_F(WorksSessions, BlocksArePlacedAtTheBaseProfileVertexDraggedAndDeleted) {
  Progetto& p = progetto();
  // A placed wall before the slope's foot, standing 1 out of the ground, adds vertices to line 0
  // before it.
  Muri() = {RecordMuro{}, MuroPosato(10, 7, 1)};
  ed_->Canvas_Paint_redraw();
  ASSERT_GT(p.ModelloSezione.LineeSezione[0].NumeroVertici, 4);
  DriverCanvas d(*ed_->Canvas);

  // No typology chosen: text 740 and the reinforcement-elements window, waiting; nothing placed.
  k_->CmbTerraMesh->setCurrentIndex(-1);
  Strumento("TERRA_I");
  EXPECT_TRUE(ChiudiFinestraModale<FRM_RINFORZO>([&] { d.Clic(31, 11); }));
  EXPECT_EQ(UBound(p.OpereTerraRinforzata), 0);
  ASSERT_GE(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(740, ""));
  const std::size_t messaggi = risposte_.messaggi.size();
  EXPECT_EQ(ed_->ModoComando, kModoTerraInserisci);

  // The hover finds a vertex near the pointer, not one exactly under it.
  k_->CmbTerraMesh->setCurrentIndex(0);
  d.Sorvola(30, 10);
  EXPECT_EQ(ed_->ElementoTrovato, 0);
  d.Sorvola(31, 11);
  EXPECT_EQ(ed_->ElementoTrovato, 2);
  // Away from every vertex and beyond the profile: nothing, silently.
  const float oltre =
      std::floor(static_cast<float>(ed_->Canvas->Scala().Left + ed_->Canvas->Scala().Width)) - 1;
  ASSERT_GT(oltre, 100.5f);
  d.Clic(oltre, 40);
  EXPECT_EQ(UBound(p.OpereTerraRinforzata), 0);
  EXPECT_EQ(risposte_.messaggi.size(), messaggi);
  // Near the base profile's vertex 2 (30, 10): the block stands on it.
  d.Clic(31, 11);
  ASSERT_EQ(UBound(p.OpereTerraRinforzata), 1);
  const RecordOperaTerraRinforzata& b = p.OpereTerraRinforzata[1];
  EXPECT_EQ(b.X, 30);
  EXPECT_EQ(b.Y, 10);
  EXPECT_EQ(b.Angolo, 1.5707964f);
  EXPECT_EQ(b.Attiva, kVero);
  EXPECT_EQ(b.IndiceTipologia, 1);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  EXPECT_EQ(k_->TxtNropere->text(), QString("1"));
  EXPECT_EQ(Num(k_->TxtXopere), 30.0f);

  // The drag shows the block where it was before each move.
  Strumento("TERRA_M");
  d.Trascina(30, 10, 40, 15, 10);  // the first move picks it at (31, 10.5)
  EXPECT_EQ(p.OpereTerraRinforzata[1].X, 40);
  EXPECT_EQ(p.OpereTerraRinforzata[1].Y, 15);
  EXPECT_EQ(Num(k_->TxtXopere), 39.0f);  // the ninth move's snapped (39, 14.5)
  EXPECT_EQ(Num(k_->TxtyOpere), 15.0f);

  Strumento("TERRA_C");
  d.Sorvola(40, 15);
  EXPECT_EQ(ed_->ElementoTrovato, 1);
  d.Clic(40, 15);
  EXPECT_EQ(UBound(p.OpereTerraRinforzata), 0);
}

TEST_F(WorksSessions, WorksPlacedShowOnTheCanvas) {
  Progetto& p = progetto();
  DueMuriConOpere();
  DriverCanvas d(*ed_->Canvas);
  k_->CmbTiranti->setCurrentIndex(1);
  Strumento("TIRANTE_I");
  d.Clic(40, 14);
  k_->CmbTerraMesh->setCurrentIndex(0);
  Strumento("TERRA_I");
  d.Clic(5, 8);  // on the ground in front of wall 1, lowered to its foot
  ASSERT_EQ(UBound(p.OpereTerraRinforzata), 1);
  EXPECT_EQ(p.OpereTerraRinforzata[1].X, 5);
  ASSERT_EQ(UBound(Tiranti()), 4);
  InstallaDisegnoTerraRinforzata(p, impostazioniDisegnoTR());
  ed_->Canvas_Paint_redraw();
  SalvaScreenshot(*ed_->Canvas, "works-placed");
  DisegnaTerraRinforzata() = nullptr;
}

}  // namespace
}  // namespace vardo
