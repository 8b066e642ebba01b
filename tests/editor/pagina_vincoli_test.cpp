/*
 * Checks how search constraints are edited, stored and run, first on plain data and then through
 * the editor window. The plain tests call the functions directly on a project and a page state.
 * The fixture tests set up the project, select side tab 5 so that the page fills from it, edit the
 * controls and press Apply, which writes the project back. When the project changes while the page
 * is open, they go to tab 0 and back to get a new fill. A substitute circle search records its
 * calls, so the run commands can be checked without a real analysis.
 */
#include "editor/pagina_vincoli.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno.h"
#include "editor/frm_disegno_vincoli.h"
#include "engine/analisi.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/scelta_colore.h"
#include "platform/utilita_qt.h"

namespace vardo {
namespace {

// ---- without widgets ------------------------------------------------------------------------

TEST(ConstraintAngles, TheListsClampTheLargestAngleAndTakeAnEighthForAStepOfZero) {
  struct Caso {
    const char* massimo;
    const char* passo;
    int16_t massimoAtteso, passoAtteso;
  };
  // A step of 0 becomes an eighth of the largest angle, rounded: 45 / 8 = 5.625 gives 6, 25 / 8 =
  // 3.125 gives 3 and 85 / 8 = 10.625 gives 11. A typed "12.5" is a half as well and goes to the
  // even 12.
  const Caso casi[] = {
      {"45", "0", 45, 6},       {"25", "0", 25, 3},
      {"85", "0", 85, 11},      {"90", "10", 85, 10},  // above 85
      {"0", "5", 45, 5},                               // 0 or less is 45
      {"-3", "50", 45, 6},   // a step above the largest angle is an eighth of it
      {"20", "0", 20, 2},    // 2.5: the half goes to the even number
      {"35", "1,5", 35, 1},  // a comma ends the number
      {"35,9", "12.5", 35, 12}, {"abc", "-1", 45, 6},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(std::string(k.massimo) + " / " + k.passo);
    Progetto p;
    // The largest angle goes first, because the step is checked against the stored angle and
    // derived from it.
    ScegliAngoloMassimo(p, k.massimo);
    ScegliPassoAngolo(p, k.passo);
    EXPECT_EQ(p.ModelloSezione.OpzioniVincolo.AngoloMassimoVincolo, k.massimoAtteso);
    EXPECT_EQ(p.ModelloSezione.OpzioniVincolo.PassoAngoloVincolo, k.passoAtteso);
    EXPECT_EQ(p.ProgettoModificato, kVero);
  }
  Progetto p;
  p.ModelloSezione.OpzioniVincolo.AngoloMassimoVincolo = 45;
  EXPECT_FALSE(ScegliAngoloMassimo(p, "45"));
  EXPECT_EQ(p.ProgettoModificato, kFalso) << "the same angle again is no change";
}

TEST(ConstraintSeries, TheGridCountsThePointsDownToTheFirstRowWithoutANumber) {
  // Builds a state whose rows 1 to numerate hold the row number, x as "r,5" and y as "2", with row
  // 2 ticked. Row 0 is left empty, as points start at 1.
  auto stato = [](int numerate) {
    StatoPaginaVincoli s;
    for (int r = 1; r <= numerate; ++r)
      s.Serie[static_cast<std::size_t>(r)] = {std::to_string(r), std::to_string(r) + ",5", "2",
                                              r == 2};
    return s;
  };
  StatoPaginaVincoli s = stato(3);
  s.Serie[5] = {"5", "9", "9", false};  // below an empty row: not a point
  EXPECT_EQ(PuntiSerie(s), 3);
  // A number of 0 ends the count just as an empty cell does, so the filled row 5 below stays out.
  s.Serie[4].Numero = "0";
  EXPECT_EQ(PuntiSerie(s), 3);
  // No row without a number is left to end the count here, so it has to stop at the last row by
  // itself.
  EXPECT_EQ(PuntiSerie(stato(kRigheSerie - 1)), kRigheSerie - 1) << "numbered to the last row: all";

  Progetto p;
  p.ModelloSezione.TipoRicerca = kRicercaSeriePunti;
  p.SerieVincoli.resize(3);  // the user's and two generated
  p.SerieVincoli[1].Generata = 2;
  p.SerieVincoli[1].Punti.assign(3, RecordVertice{});
  s.PictPSerie = RGB(10, 20, 30);
  EXPECT_EQ(ApplicaPaginaVincoli(s, p), EsitoVincoli::Applicati);
  ASSERT_EQ(p.SerieVincoli.size(), 1u) << "Apply keeps only the user's series";
  const RecordSerieVincolo& serie = p.SerieVincoli[0];
  ASSERT_EQ(UBound(serie.Punti), 3);
  // Row 1 held "1,5" and "2": the comma is read as a decimal separator here, unlike in the angle
  // lists, where it ends the number.
  EXPECT_EQ(serie.Punti[1], (RecordVertice{1.5f, 2.0f, kFalso}));
  EXPECT_EQ(serie.Punti[2], (RecordVertice{2.5f, 2.0f, kVero}));
  EXPECT_EQ(serie.Generata, 0);
  EXPECT_EQ(serie.Colore, RGB(10, 20, 30));
  EXPECT_EQ(p.ProgettoModificato, kVero);
  // Cleared so that the second Apply with the same state can show that it reports no change and
  // leaves the flag alone.
  p.ProgettoModificato = kFalso;
  EXPECT_EQ(ApplicaPaginaVincoli(s, p), EsitoVincoli::Invariati);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
}

// Three blocks (the second inactive) of typologies with 3 and 2 layers, two reinforcing
// elements (one inactive).
Progetto ProgettoRinforzi() {
  Progetto p = EsempioFredlundKrahn();
  ReinforcedEarthTypology a, b;
  // Four entries are three layers, since index 0 is not used. The same holds for the typologies,
  // blocks and elements below.
  a.Rinforzi.resize(4);
  a.Rinforzi[1].X = 1;
  a.Rinforzi[1].Y = 0.5f;
  a.Rinforzi[2].X = 2;
  a.Rinforzi[2].Y = 1.5f;
  a.Rinforzi[3].X = 3;  // the last layer: no point
  b.Rinforzi.resize(3);
  b.Rinforzi[1].X = 0.25f;
  p.TerreRinforzate = {ReinforcedEarthTypology{}, a, b};
  // Each block gives its x and y, the index of its typology and, last, whether it is active. The
  // second and third share typology 2, so skipping the inactive one shows in the x of the series.
  p.OpereTerraRinforzata = {RecordOperaTerraRinforzata{},
                            {100, 40, 1, 0, kVero},
                            {150, 50, 2, 0, kFalso},
                            {200, 60, 2, 0, kVero}};
  RecordElementoRinforzo e1, e2;
  e1.X = 120;
  e1.Y = 30;
  e1.Attivato = kVero;
  e2.X = 130;
  e2.Y = 35;
  p.ElementiRinforzo = {RecordElementoRinforzo{}, e1, e2};
  return p;
}

TEST(ConstraintSeries, ReinforcedEarthSeriesLeaveTheUsersSeriesEmptyAndSkipInactiveBlocks) {
  Progetto p = ProgettoRinforzi();
  // Two points are put into the user's series first, so that its being empty afterwards is the
  // work of the call.
  p.SerieVincoli[0].Punti.assign(3, RecordVertice{5, 5, kVero});
  GeneraSerieRinforzi(p);
  EXPECT_EQ(p.ModelloSezione.TipoRicerca, 9);
  // The user's series at index 0, one for each of the two active blocks and one for the
  // reinforcing elements.
  ASSERT_EQ(p.SerieVincoli.size(), 4u);
  EXPECT_EQ(UBound(p.SerieVincoli[0].Punti), 0) << "no point nobody entered";
  EXPECT_EQ(p.SerieVincoli[1].Generata, 1);
  ASSERT_EQ(UBound(p.SerieVincoli[1].Punti), 2);
  // Block origin plus layer offset: 100 + 1 and 40 + 0.5. The second point is 100 + 2 and 40 +
  // 1.5, and the third layer gives none.
  EXPECT_EQ(p.SerieVincoli[1].Punti[1], (RecordVertice{101, 40.5f, kFalso}));
  EXPECT_EQ(p.SerieVincoli[1].Punti[2], (RecordVertice{102, 41.5f, kFalso}));
  EXPECT_EQ(p.SerieVincoli[2].Generata, 2) << "the third block's typology";
  ASSERT_EQ(UBound(p.SerieVincoli[2].Punti), 1);
  EXPECT_EQ(p.SerieVincoli[2].Punti[1], (RecordVertice{200.25f, 60, kFalso}));
  EXPECT_EQ(p.SerieVincoli[3].Generata, 1);
  ASSERT_EQ(UBound(p.SerieVincoli[3].Punti), 2) << "every element, active or not";
  EXPECT_EQ(p.SerieVincoli[3].Punti[2], (RecordVertice{130, 35, kFalso}));
  for (const RecordSerieVincolo& s : p.SerieVincoli) EXPECT_EQ(s.Colore, 0);
}

// ---- the page ---------------------------------------------------------------------------------

struct Chiamata {
  std::string etichetta;
  // Index of the side tab that was current while the search ran, not after it.
  int scheda;
};

// Fixture with the editor's constraints page and a substitute for the circle search. Each search
// is noted in chiamate_ and answered with a fixed result, so tests can check which searches ran
// and in what order.
class ConstraintsPage : public EditorSezione {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since ed_ is used right after it.
    EditorSezione::SetUp();
    k_ = ed_->Vincoli;
    ASSERT_NE(k_, nullptr);
    motore_.RicercaCerchi = [this](Progetto& p, SessioneRicerca&, float, float, float, float, int,
                                   const std::string& etichetta) {
      chiamate_.push_back({etichetta, ed_->TabControl->currentIndex()});
      RecordSuperficie s;
      s.Fs = 1.25f;
      s.Etichetta = etichetta;
      // The surface is appended before its index is taken, so UBound gives the position of the new
      // one. The project then agrees with the returned result: one surface of 1.25, and it is the
      // critical one.
      p.StatoSuperfici.ElencoSuperfici.push_back(s);
      p.StatoSuperfici.SuperficieCritica =
          static_cast<int16_t>(UBound(p.StatoSuperfici.ElencoSuperfici));
      EsitoRicerca e;
      e.FsMinimo = 1.25f;
      e.Eseguita = true;
      e.CerchiAnalizzati = 1;
      return e;
    };
    // The editor gets a pointer to the fixture's own engine, so motore_ has to stay in place while
    // the editor can run a search.
    ed_->MotoreAnalisiSostitutivo = &motore_;
  }
  QLineEdit* Campo(int i) { return k_->TxtVincoli[static_cast<std::size_t>(i)]; }
  // The kind must have an option button. OpzionePerTipo gives a negative value for one without,
  // which the cast would turn into a huge index.
  QRadioButton* Opzione(int tipo) {
    return k_->Opzioni[static_cast<std::size_t>(OpzionePerTipo(tipo))];
  }
  std::vector<int> CampiVisibili() {
    std::vector<int> v;
    for (int i = 1; i <= 8; ++i)
      if (Campo(i)->isVisible()) v.push_back(i);
    return v;
  }
  // The button ids are the search kinds themselves. The result is -1 when no option is checked.
  int OpzioneScelta() { return k_->GruppoOpzioni->checkedId(); }
  // On the indicator: a short caption leaves the middle of a wide button outside its click area.
  static void Clic(QRadioButton* o) {
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
  }

  ControlliVincoli* k_ = nullptr;
  MotoreAnalisi motore_;
  std::vector<Chiamata> chiamate_;
};

TEST_F(ConstraintsPage, EachKindFillsItsFieldsAndOptionAndApplyWritesThemInOrder) {
  struct Caso {
    int tipo;
    int campi;  // fields shown (0: as left by the kind before)
    bool angoli;
  };
  // The order matters: the kinds without fields come last because they leave the fields as the
  // previous kind showed them, and so have no set of their own to check.
  const Caso casi[] = {{1, 2, false}, {3, 6, false}, {4, 4, true},  {6, 4, false}, {8, 8, true},
                       {0, 0, false}, {2, 0, false}, {5, 0, false}, {7, 0, false}};
  const char sep = SeparatoreDecimaleUtente();
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.tipo);
    Progetto& p = progetto();
    VincoliRicerca& v = p.ModelloSezione.VincoliRicerca;
    v.PuntoVincoloX = 1.5f;
    v.PuntoVincoloY = 2;
    v.TrePuntiVincolo = {Punto{}, Punto{1.5f, 2}, Punto{3, 4}, Punto{5, 6}};
    v.DuePuntiVincolo = {Punto{}, Punto{1.5f, 2}, Punto{3, 4}};
    v.RettaVincolo = {Punto{}, Punto{1.5f, 2}, Punto{3, 4}};
    v.ZoneVincolo = {Punto{}, Punto{1.5f, 2}, Punto{3, 4}, Punto{5, 6}, Punto{7, 8}};
    p.ModelloSezione.TipoRicerca = static_cast<int16_t>(k.tipo);
    p.ProgettoModificato = kFalso;
    // The page is left and selected again so that it fills from the values just set; from the
    // second row on, tab 5 is already the current one.
    ed_->SelezionaScheda(0);
    ed_->SelezionaScheda(5);
    QApplication::processEvents();

    // A kind without an option button must leave the whole group unchecked, not keep the choice of
    // the row before.
    EXPECT_EQ(OpzioneScelta(), OpzionePerTipo(k.tipo) >= 0 ? k.tipo : -1);
    EXPECT_EQ(p.ProgettoModificato, kFalso) << "a fill is no change";
    EXPECT_EQ(k_->FrameOpzioniIntervallo->isVisible(), k.angoli);
    EXPECT_FALSE(k_->FGVincoloSerie->isVisible());
    if (k.campi > 0) {
      std::vector<int> attesi;
      for (int i = 1; i <= k.campi; ++i) attesi.push_back(i);
      EXPECT_EQ(CampiVisibili(), attesi);
      EXPECT_EQ(Campo(1)->text().toStdString(), TestoSingoloRegionale(1.5f, sep));
      EXPECT_EQ(Campo(2)->text(), "2");
      // Each field gets its own value, "10,1" in the first and "30,3" in the third, so two swapped
      // fields can't go unnoticed. The comma is typed whatever the user's separator is.
      for (int i = 1; i <= k.campi; ++i)
        Campo(i)->setText(QString::number(10 * i) + "," + QString::number(i));
    }
    const VincoliRicerca prima = v;
    const long fotografie = Fotografie();
    risposte_.messaggi.clear();
    QTest::mouseClick(k_->CmdApplicaVincoli, Qt::LeftButton);
    // Apply has nothing to read for these kinds: it shows one message, and the constraints, the
    // snapshot count and the modified flag stay as they were.
    if (k.campi == 0) {
      EXPECT_EQ(risposte_.messaggi, std::vector<std::string>{TestoLingua(805, "")});
      EXPECT_EQ(v, prima);
      EXPECT_EQ(Fotografie(), fotografie);
      EXPECT_EQ(p.ProgettoModificato, kFalso);
      continue;
    }
    EXPECT_TRUE(risposte_.messaggi.empty());
    EXPECT_EQ(Fotografie(), fotografie + 1);
    EXPECT_EQ(p.ProgettoModificato, kVero);
    // The number typed into field i, for example 30 + 0.3 = 30.3 for field 3. It is computed in
    // double and then narrowed to float, so it can be compared exactly with the stored value.
    auto f = [](int i) { return static_cast<float>(10 * i + i / 10.0); };
    switch (k.tipo) {
      case 1:
        EXPECT_EQ(v.PuntoVincoloX, f(1));
        EXPECT_EQ(v.PuntoVincoloY, f(2));
        break;
      case 3:
        // Point n comes from fields 2n - 1 and 2n, so the third point is read from fields 5 and 6.
        EXPECT_EQ(v.TrePuntiVincolo[3], (Punto{f(5), f(6)}));
        break;
      case 4:
        EXPECT_EQ(v.DuePuntiVincolo[2], (Punto{f(3), f(4)}));
        break;
      case 6:
        EXPECT_EQ(v.RettaVincolo[2], (Punto{f(3), f(4)}));
        break;
      case 8:
        EXPECT_EQ(v.ZoneVincolo[1], (Punto{f(1), f(2)}));
        EXPECT_EQ(v.ZoneVincolo[4], (Punto{f(7), f(8)}));
        break;
    }
    EXPECT_EQ(v.PuntoVincoloX, k.tipo == 1 ? f(1) : 1.5f) << "other kinds' fields untouched";
  }
}

TEST_F(ConstraintsPage,
       AnOptionSetsTheKindAtOnceWithTheModifiedFlagAndTheSeriesOptionKeepsTheFields) {
  progetto().ModelloSezione.TipoRicerca = kRicercaMaglia;
  ed_->SelezionaScheda(5);
  EXPECT_EQ(OpzioneScelta(), 0);
  Clic(Opzione(8));
  EXPECT_EQ(progetto().ModelloSezione.TipoRicerca, 8);
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
  EXPECT_EQ(CampiVisibili().size(), 8u);
  EXPECT_TRUE(k_->FrameOpzioniIntervallo->isVisible());

  int ridisegni = 0;
  // The counter takes the place of the redraw hook, which tells the options that redraw from those
  // that don't.
  ed_->Agganci.DisegnaVincoliRicerca = [&] { ++ridisegni; };
  Clic(Opzione(9));
  EXPECT_EQ(progetto().ModelloSezione.TipoRicerca, 9);
  EXPECT_EQ(CampiVisibili().size(), 8u);
  EXPECT_TRUE(k_->FGVincoloSerie->isVisible());
  EXPECT_EQ(ridisegni, 0);
  // The grid search changes only the kind, and redraws.
  Clic(Opzione(0));
  EXPECT_EQ(progetto().ModelloSezione.TipoRicerca, 0);
  EXPECT_TRUE(k_->FGVincoloSerie->isVisible());
  EXPECT_EQ(ridisegni, 1);

  // The angle lists store at once.
  emit k_->Cmbmaxa->textActivated("90");
  // The step depends on the angle stored just before: 90 was cut to 85, and 85 / 8 = 10.625 rounds
  // to 11.
  emit k_->Cmbstep->textActivated("0");
  EXPECT_EQ(progetto().ModelloSezione.OpzioniVincolo.AngoloMassimoVincolo, 85);
  EXPECT_EQ(progetto().ModelloSezione.OpzioniVincolo.PassoAngoloVincolo, 11);
  EXPECT_EQ(k_->Cmbstep->count(), 6);
}

TEST_F(ConstraintsPage, ACanvasPressWritesThePointIntoTheFirstTwoFieldsAndStoresNothing) {
  progetto().ModelloSezione.TipoRicerca = kRicercaPunto;
  ed_->SelezionaScheda(5);
  const VincoliRicerca prima = progetto().ModelloSezione.VincoliRicerca;
  // The fields show two decimals, so 12.345 becomes 12.35 and 3.999 becomes 4.00.
  ed_->Canvas_MouseDown(kPulsanteSinistro, 0, 12.345, 3.999);
  const std::string sep(1, SeparatoreDecimaleUtente());
  EXPECT_EQ(Campo(1)->text().toStdString(), "12" + sep + "35");
  EXPECT_EQ(Campo(2)->text().toStdString(), "4" + sep + "00");
  EXPECT_EQ(progetto().ModelloSezione.VincoliRicerca, prima);
  QTest::mouseClick(k_->CmdApplicaVincoli, Qt::LeftButton);
  // Apply reads the shown text and not the pressed position, so the rounded 12.35 is what gets
  // stored.
  EXPECT_EQ(progetto().ModelloSezione.VincoliRicerca.PuntoVincoloX, 12.35f);
  EXPECT_EQ(progetto().ModelloSezione.VincoliRicerca.PuntoVincoloY, 4.0f);
}

TEST_F(ConstraintsPage, TheSeriesGridShowsTheStoredPointsWithTheirTicksAndAppliesTheUsersSeries) {
  Progetto& p = progetto();
  p.ModelloSezione.TipoRicerca = kRicercaSeriePunti;
  RecordSerieVincolo s;
  s.Punti = {RecordVertice{}, {10.5f, 20, kFalso}, {30, 40, kVero}, {50, 60, kFalso}};
  s.Colore = RGB(0, 128, 255);
  p.SerieVincoli = {s};
  ed_->SelezionaScheda(5);
  FlexGrid& g = *k_->FGVincoloSerie;
  EXPECT_TRUE(g.isVisible());
  EXPECT_EQ(OpzioneScelta(), 9);
  EXPECT_EQ(k_->PictPSerie->ColoreScelto(), RGB(0, 128, 255));
  EXPECT_EQ(g.TextMatrix(3, 1), "3");
  EXPECT_EQ(g.TextMatrix(1, 2).toStdString(),
            TestoSingoloRegionale(10.5f, SeparatoreDecimaleUtente()));
  EXPECT_TRUE(g.CellChecked(2, 4));
  EXPECT_FALSE(g.CellChecked(1, 4));

  // A fourth point typed, the first ticked by a click.
  g.SetTextMatrix(4, 1, "4");
  g.SetTextMatrix(4, 2, "70");
  g.SetTextMatrix(4, 3, "abc");
  // The grid's own calls count from 1 here and the Qt model from 0, so model index (0, 3) is the
  // tick cell of row 1, column 4.
  const QRect cella = g.visualRect(g.model()->index(0, 3));
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cella.center());
  // A colour picked on the swatch reaches the series with the Apply.
  ImpostaRispostaSceltaColore(
      [](QWidget*, const QColor&) { return std::optional<QColor>(QColor(1, 2, 3)); });
  QTest::mouseClick(k_->PictPSerie, Qt::LeftButton);
  ImpostaRispostaSceltaColore({});
  EXPECT_EQ(p.SerieVincoli[0].Colore, RGB(0, 128, 255));
  const long fotografie = Fotografie();
  QTest::mouseClick(k_->CmdApplicaVincoli, Qt::LeftButton);
  ASSERT_EQ(p.SerieVincoli.size(), 1u);
  ASSERT_EQ(UBound(p.SerieVincoli[0].Punti), 4);
  EXPECT_EQ(p.SerieVincoli[0].Punti[1].Selezionato, kVero);
  // The typed "abc" is no number and is stored as y = 0; the point itself is kept because its row
  // has a number.
  EXPECT_EQ(p.SerieVincoli[0].Punti[4], (RecordVertice{70, 0, kFalso}));
  EXPECT_EQ(p.SerieVincoli[0].Colore, RGB(1, 2, 3));
  EXPECT_EQ(Fotografie(), fotografie + 1);

  // A stored series of two keeps the typed rows below it between fills.
  p.SerieVincoli[0].Punti.resize(3);
  g.SetCellChecked(4, 4, true);
  ed_->SelezionaScheda(0);
  ed_->SelezionaScheda(5);
  EXPECT_EQ(g.TextMatrix(4, 2), "70");
  EXPECT_FALSE(g.CellChecked(4, 4)) << "every tick is cleared before the stored ones are set";
  EXPECT_TRUE(g.CellChecked(1, 4));
}

// A series longer than the grid's 49 rows (from a file): the grid grows to show every point and
// Apply keeps them all.
TEST_F(ConstraintsPage, ASeriesOfMoreThan49PointsIsShownAndAppliedWhole) {
  Progetto& p = progetto();
  p.ModelloSezione.TipoRicerca = kRicercaSeriePunti;
  RecordSerieVincolo s;
  s.Punti.assign(1, RecordVertice{});
  // x counts up and y down, so each point is different: point 55 is (55, 45).
  for (int i = 1; i <= 60; ++i)
    s.Punti.push_back({static_cast<float>(i), static_cast<float>(100 - i), kFalso});
  p.SerieVincoli = {s};
  ed_->SelezionaScheda(5);
  FlexGrid& g = *k_->FGVincoloSerie;
  // One heading row and 60 points need 61 rows.
  ASSERT_GE(g.Rows(), 61);
  EXPECT_EQ(g.TextMatrix(60, 1), "60");
  // An edit in the last row shows that Apply reads the added rows and doesn't just keep the stored
  // points.
  g.SetTextMatrix(60, 2, "61");
  QTest::mouseClick(k_->CmdApplicaVincoli, Qt::LeftButton);
  ASSERT_EQ(UBound(p.SerieVincoli[0].Punti), 60);
  EXPECT_EQ(p.SerieVincoli[0].Punti[55], (RecordVertice{55, 45, kFalso}));
  EXPECT_EQ(p.SerieVincoli[0].Punti[60], (RecordVertice{61, 40, kFalso}));
}

TEST_F(ConstraintsPage, TheReinforcedEarthCommandsBuildTheSeriesRunTheChecksAndReset) {
  progetto() = ProgettoRinforzi();
  ImpostaUnita(progetto());
  Esegui(kComandoVerificheStabilitaGlobale);
  std::vector<std::string> etichette;
  for (const Chiamata& c : chiamate_) etichette.push_back(c.etichetta);
  // Each label is the number of the generated series and that of its point. The two active blocks
  // give 2 and 1 points and the elements 2, so five searches run.
  EXPECT_EQ(etichette, (std::vector<std::string>{"1*1", "1*2", "2*1", "3*1", "3*2"}));
  EXPECT_TRUE(risposte_.messaggi.empty()) << "an empty user's series beside others is no fault";
  EXPECT_EQ(progetto().ProgettoModificato, kVero);

  // Nothing to build: the run says once that no point was given.
  chiamate_.clear();
  // Cutting both lists to entry 0 leaves no block and no element, so no series with points can be
  // generated.
  progetto().OpereTerraRinforzata.resize(1);
  progetto().ElementiRinforzo.resize(1);
  Esegui(kComandoVerificheStabilitaGlobale);
  EXPECT_TRUE(chiamate_.empty());
  EXPECT_EQ(risposte_.messaggi, std::vector<std::string>{TestoLingua(30943, "")});

  // The plain grid search, the side panel on its first tab while it runs.
  chiamate_.clear();
  Esegui(kComandoVerificheComposte);
  EXPECT_EQ(progetto().ModelloSezione.TipoRicerca, 0);
  ASSERT_EQ(chiamate_.size(), 1u);
  EXPECT_EQ(chiamate_[0].scheda, 0);

  progetto().ModelloSezione.TipoRicerca = kRicercaSeriePunti;
  progetto().SerieVincoli.resize(3);
  Esegui(kComandoCancellaVincoli);
  EXPECT_EQ(progetto().ModelloSezione.TipoRicerca, 0);
  ASSERT_EQ(progetto().SerieVincoli.size(), 1u);
  // One series remains but holds no point; UBound may be 0 or lower, depending on whether entry 0
  // exists.
  EXPECT_LT(UBound(progetto().SerieVincoli[0].Punti), 1);
  EXPECT_FALSE(tabellaComandi().NonDisponibile(kComandoVerificheStabilitaGlobale));

  // The compound checks open through the hook their dialog installs.
  int aperture = 0;
  ed_->MostraVerificheComposite = [&aperture] { ++aperture; };
  EXPECT_TRUE(tabellaComandi().Esegui(kComandoRisultatiVerificheComposte));
  EXPECT_EQ(aperture, 1);
  // The lambda refers to the local counter, so the hook is cleared before the counter goes out of
  // scope.
  ed_->MostraVerificheComposite = nullptr;
}

TEST_F(ConstraintsPage, Screenshots) {
  Progetto& p = progetto();
  p.ModelloSezione.TipoRicerca = kRicercaZone;
  p.ModelloSezione.VincoliRicerca.ZoneVincolo = {Punto{}, Punto{20, 10}, Punto{30, 10},
                                                 Punto{70, 25}, Punto{85.5f, 25}};
  p.ModelloSezione.OpzioniVincolo.AngoloMassimoVincolo = 45;
  p.ModelloSezione.OpzioniVincolo.PassoAngoloVincolo = 10;
  ed_->SelezionaScheda(5);
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(*ed_->PictureTABin, "pane-constraints").isEmpty());

  p.ModelloSezione.TipoRicerca = kRicercaSeriePunti;
  RecordSerieVincolo s;
  s.Punti = {RecordVertice{}, {35.25f, 12.5f, kFalso}, {48, 18, kVero}, {60.75f, 25, kFalso}};
  s.Colore = RGB(220, 30, 30);
  p.SerieVincoli = {s};
  // The kind and the series were changed while the page was showing, so it is selected again to
  // fill from them before the picture is taken.
  ed_->SelezionaScheda(0);
  ed_->SelezionaScheda(5);
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(*ed_->PictureTABin, "pane-constraints-series").isEmpty());

  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
  // The hooks set the lists and the side tabs again after the language table has changed; the page
  // is then selected anew so that the picture shows it filled in that language.
  ed_->Agganci.CombiPagine();
  ed_->Agganci.SchedeLaterali();
  ed_->SelezionaScheda(0);
  ed_->SelezionaScheda(5);
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(*ed_->PictureTABin, "pane-constraints-series-en").isEmpty());
}

}  // namespace
}  // namespace vardo
