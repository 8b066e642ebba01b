// Scripted sessions of the water tab (water tables, piezometers, piezometric lines) and of the
// surfaces tab of a free-form project (origin surfaces, their colour and rotated copies),
// checked against the project, the ribbon combos, the messages and the undo snapshots.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/comandi_linee.h"
#include "editor/frm_coordinate.h"
#include "editor/frm_gensup.h"
#include "model/array_util.h"
#include "model/gestione_modello.h"
#include "platform/canvas.h"
#include "platform/flex_grid.h"
#include "platform/scelta_colore.h"

namespace vardo {
namespace {

// The responder that also keeps the answers the boxes propose, and can accept them.
class RisponditorePredefiniti : public RisponditoreTest {
 public:
  // Notes the proposed text first, whichever way the answer goes. The accepting branch adds the
  // prompt to `immissioni` itself because it returns without calling the base class; otherwise the
  // queued answer is used.
  std::optional<std::string> Immissione(const std::string& prompt, const std::string& titolo,
                                        const std::string& predefinito) override {
    predefiniti.push_back(predefinito);
    if (AccettaPredefinito) {
      immissioni.push_back(prompt);
      return predefinito;
    }
    return RisponditoreTest::Immissione(prompt, titolo, predefinito);
  }
  std::vector<std::string> predefiniti;
  bool AccettaPredefinito = false;
};

// Builds a level water table with two vertices in slots 1 and 2; slot 0 is the filler that the
// project's lists expect.
RecordFalda Orizzontale(float y, float x1 = 0, float x2 = 100) {
  RecordFalda f;
  f.Vertici = {{}, {x1, y, kFalso}, {x2, y, kFalso}};
  f.NumeroVertici = 2;
  return f;
}

// Table k lies at y = 20 - k, so Tabelle(3) has levels 19, 18 and 17 and a swapped or lost table
// shows up in a comparison. With n = 0 only the filler remains.
std::vector<RecordFalda> Tabelle(int n) {
  std::vector<RecordFalda> v(1);
  for (int k = 1; k <= n; ++k) v.push_back(Orizzontale(static_cast<float>(20 - k)));
  return v;
}

// The y of the ground profile at x (linear between its vertices).
double QuotaProfilo(const std::vector<RecordVertice>& P, double x) {
  for (std::size_t i = 1; i + 1 < P.size(); ++i)
    if (x >= P[i].X && x <= P[i + 1].X)
      return P[i].Y + (P[i + 1].Y - P[i].Y) * (x - P[i].X) / (P[i + 1].X - P[i].X);
  // Outside the profile there is no level; NAN makes an EXPECT_NEAR on it fail instead of passing
  // by chance.
  return NAN;
}

// Opens the editor on the example section with undo switched on, since the tests count snapshots
// through Stati and go back with the undo command. The dialogs are replaced by callbacks that a
// test installs, and the queued answers in risposte_ serve the input and question boxes.
class WaterTablesAndSurfaces : public EditorMostrato {
 protected:
  void SetUp() override {
    EditorMostrato::SetUp();
    Progetto& p = progetto();
    SezioneEsempio(p);
    p.UndoAttivo = kVero;
    SnapUnitario(p);
    ed_->Inizializza();
    ed_->Mnu_Visualizza_Zoom_All();
  }
  // The callbacks are set through static or free functions and often capture locals of a test by
  // reference, so they must not survive it.
  void TearDown() override {
    FRM_COORDINATE::ImpostaEsecuzione({});
    FRM_GenSup::ImpostaEsecuzione({});
    ImpostaRispostaSceltaColore({});
    EditorMostrato::TearDown();
  }
  Progetto& p() { return progetto(); }
  // Leaves out slot 0, so expected lists can be written with the real vertices only.
  std::vector<std::pair<float, float>> Vertici(const std::vector<RecordVertice>& v) const {
    std::vector<std::pair<float, float>> r;
    for (std::size_t i = 1; i < v.size(); ++i) r.emplace_back(v[i].X, v[i].Y);
    return r;
  }
  // The answer is queued before the command runs because the command asks for it while it is
  // running.
  void Superfici(int n) {
    risposte_.RispondiImmissione(std::to_string(n));
    Esegui(kComandoNumeroSuperfici);
  }
  // Builds the expected refusal by putting the limit in place of the "<>" mark. A text without
  // that mark would make replace throw std::out_of_range.
  std::string Rifiuto(long massimo) const {
    std::string t = TestoLingua(94600, "");
    t.replace(t.find("<>"), 2, std::to_string(massimo));
    return t;
  }
};

// ---- water tables ---------------------------------------------------------------------------

TEST_F(WaterTablesAndSurfaces,
       WaterTableCountResizesClampsTheActiveTableAndRefusesWhatAFileCannotHold) {
  struct Caso {
    const char* nome;
    int prima;
    int16_t attivaPrima;
    // An empty optional is a cancelled box and keeps the tables. That differs from a text that is
    // no number, which counts as 0 and drops them all.
    std::optional<std::string> risposta;
    long dopo;
    int16_t attivaDopo;
    bool rifiutato;
  };
  // The active table follows the new count: from 3 tables with 3 active, the answer 1 leaves 1
  // active; from none to 2, the second becomes active. A negative answer is taken as 0.
  const Caso casi[] = {
      {"3 to 1 with 3 active", 3, 3, "1", 1, 1, false},
      {"0 to 2", 0, 0, "2", 2, 2, false},
      {"negative", 3, 2, "-2", 0, 0, false},
      {"not a number", 3, 2, "abc", 0, 0, false},
      {"cancelled", 3, 2, std::nullopt, 3, 2, false},
      {"more than a file holds", 3, 2, "150", 3, 2, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    p().Falde = Tabelle(c.prima);
    p().FaldaAttiva = c.attivaPrima;
    p().ProgettoModificato = kFalso;
    const std::vector<RecordFalda> prima = p().Falde;
    risposte_.messaggi.clear();
    risposte_.RispondiImmissione(c.risposta);
    const long stati = Stati();
    Esegui(kComandoNumeroFalde);
    // This holds for cancelled and refused answers too: a snapshot is added although nothing
    // changes afterwards.
    EXPECT_EQ(Stati(), stati + 1);  // the snapshot comes first
    ASSERT_EQ(UBound(p().Falde), c.dopo);
    EXPECT_EQ(p().FaldaAttiva, c.attivaDopo);
    EXPECT_EQ(risposte_.messaggi.empty(), !c.rifiutato);
    if (c.rifiutato) {
      EXPECT_EQ(risposte_.messaggi[0], Rifiuto(100));
      EXPECT_EQ(p().Falde, prima);
    }
    // Cancelled and refused answers end here, because the checks below concern a changed list.
    if (c.dopo == c.prima) continue;
    EXPECT_EQ(p().ProgettoModificato, kVero);
    EXPECT_EQ(Controllo(kComandoFaldaAttiva).ListCount(), c.dopo);
    EXPECT_EQ(Controllo(kComandoFaldaAttiva).ListIndex(), c.attivaDopo);
    // Tables present before and after keep their contents; from 0 to 2 there are none to compare.
    for (long k = 1; k <= std::min<long>(c.dopo, c.prima); ++k) EXPECT_EQ(p().Falde[k], prima[k]);
    // With no table left, the section's own current water table has to be emptied as well, or it
    // would go on holding vertices of a dropped one.
    if (c.dopo == 0) {
      EXPECT_EQ(p().ModelloSezione.FaldaCorrente.NumeroVertici, 0);
    }
  }

  // The undo snapshot taken before a "not a number" answer brings the tables back.
  p().Falde = Tabelle(3);
  const std::vector<RecordFalda> tre = p().Falde;
  SalvaStatoAnnulla();
  risposte_.RispondiImmissione("abc");
  Esegui(kComandoNumeroFalde);
  ASSERT_EQ(UBound(p().Falde), 0);
  Esegui(kComandoAnnulla);
  EXPECT_EQ(p().Falde, tre);
}

TEST_F(WaterTablesAndSurfaces, WaterTableDrawnShortOfTheProfileIsExtendedOnlyWhenAnsweredYes) {
  DriverCanvas d(*ed_->Canvas);
  struct Caso {
    const char* nome;
    std::vector<std::pair<int, int>> clic;
    std::vector<Risposta> risposte;
    std::size_t domande;
    std::vector<std::pair<float, float>> attesi;
  };
  // Prolonging keeps the slope of the end segment. On the left it is 6/45, so 5 units back from
  // (5, 9) give y = 8.33 at x = 0; on the right it is 5/45, so (95, 20) leads to y = 20.56 at x =
  // 100.
  const Caso casi[] = {
      {"both ends prolonged",
       {{5, 9}, {50, 15}, {95, 20}},
       {Risposta::Si, Risposta::Si},
       2,
       {{0, 9 - 5 * 6 / 45.0f}, {5, 9}, {50, 15}, {95, 20}, {100, 20 + 5 * 5 / 45.0f}}},
      {"as drawn",
       {{5, 9}, {50, 15}, {95, 20}},
       {Risposta::No, Risposta::No},
       2,
       {{5, 9}, {50, 15}, {95, 20}}},
      {"two vertices never asked", {{5, 9}, {95, 20}}, {}, 0, {{5, 9}, {95, 20}}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Table 1 is empty and receives the clicks; table 2 at y = 3 is there to show that only the
    // active one is written.
    p().Falde = {RecordFalda{}, RecordFalda{}, Orizzontale(3)};
    p().FaldaAttiva = 1;
    // The tables were replaced behind the editor's back, so the combo is refilled before an entry
    // is chosen in it.
    ed_->ComboFadeInizializza();
    Controllo(kComandoFaldaAttiva).SetListIndex(1);
    Esegui(kComandoInserisciVerticiFalda);
    ASSERT_EQ(ed_->ModoComando, kModoFaldaInserisci);
    EXPECT_FALSE(ed_->TabControl->isTabEnabled(0));  // the other tabs wait for the end
    EXPECT_EQ(ed_->TabControl->currentIndex(), 1);
    for (const auto& [x, y] : c.clic) d.Clic(x, y);
    ASSERT_EQ(p().NumeroVerticiLinea, static_cast<int16_t>(c.clic.size()));
    // The right click asks its questions at once, so the answers have to be waiting before it.
    for (Risposta r : c.risposte) risposte_.Rispondi(r);
    risposte_.domande.clear();
    const long stati = Stati();
    // The right click only ends the input: its own position (60, 40) does not appear among the
    // expected vertices.
    d.Clic(60, 40, Qt::RightButton);
    EXPECT_EQ(risposte_.domande.size(), c.domande);
    EXPECT_EQ(ed_->ModoComando, kModoNessuno);
    EXPECT_TRUE(ed_->TabControl->isTabEnabled(0));
    EXPECT_GT(Stati(), stati);
    const RecordFalda& f = p().Falde[1];
    ASSERT_EQ(f.NumeroVertici, static_cast<int16_t>(c.attesi.size()));
    for (std::size_t i = 0; i < c.attesi.size(); ++i) {
      EXPECT_NEAR(f.Vertici[i + 1].X, c.attesi[i].first, 1e-3) << i;
      EXPECT_NEAR(f.Vertici[i + 1].Y, c.attesi[i].second, 1e-3) << i;
    }
    EXPECT_EQ(p().Falde[2], Orizzontale(3));  // the other table is not touched
    EXPECT_EQ(p().NumeroVerticiLinea, 0);
  }
}

TEST_F(WaterTablesAndSurfaces, LoweredCopiesReplaceTheTablesAfterTheFirstWithOneSnapshot) {
  RisponditorePredefiniti r;
  struct Caso {
    const char* risposta;
    long dopo;
  };
  // "3; 1" asks for three tables in all, each 1 lower than the one before: 10, 9 and 8. A count of
  // 1, a step of 0 and an empty answer change nothing, so the old count of 5 marks those cases.
  for (const Caso& c : {Caso{"3; 1", 3}, Caso{"1; 0.5", 5}, Caso{"4; 0", 5}, Caso{"", 5}}) {
    SCOPED_TRACE(c.risposta);
    p().Falde = Tabelle(5);
    p().Falde[1] = Orizzontale(10);
    // Table 4 is dropped by the accepted answer, so the active table has to move back to 1.
    p().FaldaAttiva = 4;
    const std::vector<RecordFalda> prima = p().Falde;
    r.RispondiImmissione(std::string(c.risposta));
    const long stati = Stati();
    ed_->GeneraFaldeAbbassate();
    EXPECT_EQ(r.predefiniti.back(), "4; 0.5");
    ASSERT_EQ(UBound(p().Falde), c.dopo);
    if (c.dopo == 5) {
      EXPECT_EQ(p().Falde, prima);
      EXPECT_EQ(p().FaldaAttiva, 4);
      // An answer that changes nothing must not leave a snapshot either, unlike the command for
      // the table count.
      EXPECT_EQ(Stati(), stati);
      continue;
    }
    EXPECT_EQ(Stati(), stati + 1);
    EXPECT_EQ(p().FaldaAttiva, 1);
    EXPECT_EQ(Controllo(kComandoFaldaAttiva).ListCount(), 3);
    EXPECT_EQ(Controllo(kComandoFaldaAttiva).ListIndex(), 1);
    EXPECT_EQ(p().Falde[1], Orizzontale(10));
    EXPECT_EQ(Vertici(p().Falde[2].Vertici),
              (std::vector<std::pair<float, float>>{{0, 9}, {100, 9}}));
    EXPECT_EQ(Vertici(p().Falde[3].Vertici),
              (std::vector<std::pair<float, float>>{{0, 8}, {100, 8}}));
    EXPECT_EQ(p().Falde[3].NumeroVertici, 2);
    // The snapshot brings the dropped tables back.
    Esegui(kComandoAnnulla);
    EXPECT_EQ(p().Falde, prima);
  }
}

TEST_F(WaterTablesAndSurfaces, GroundLevelTableAndVerticalShift) {
  const long stati = Stati();
  ed_->FaldaPianoCampagna();
  EXPECT_EQ(Stati(), stati + 1);
  const RecordFalda& f = p().Falde[1];
  const auto& profilo = p().ModelloSezione.LineeSezione[0].Vertici;
  ASSERT_EQ(f.NumeroVertici, 4);
  ASSERT_EQ(UBound(f.Vertici), 4);
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(f.Vertici[i].X, profilo[i].X);
    // The subtraction runs in double and is narrowed to float afterwards; the expected value
    // repeats this so that exact equality can hold.
    EXPECT_EQ(f.Vertici[i].Y, static_cast<float>(profilo[i].Y - 0.01));
  }

  // The shift proposes the trench's lowering; a negative number lowers the table.
  RisponditorePredefiniti r;
  r.AccettaPredefinito = true;
  p().DatiTrincea.AbbassamentoFaldaTrincea = -1.5f;
  // `f` refers to the table inside the project and would move with the shift, so the values before
  // it need a copy.
  const RecordFalda prima = f;
  const long statiShift = Stati();
  ed_->Trasla_Falda();
  EXPECT_EQ(r.predefiniti.back(), "-1.5");
  EXPECT_FLOAT_EQ(p().Falde[1].Vertici[3].Y, prima.Vertici[3].Y - 1.5f);
  EXPECT_FLOAT_EQ(p().Falde[1].Vertici[3].X, prima.Vertici[3].X);
  // Shifting takes no snapshot, in contrast to the table at ground level above.
  EXPECT_EQ(Stati(), statiShift);

  // Without a profile vertex, or without an active table, neither does anything.
  const std::vector<RecordFalda> falde = p().Falde;
  p().FaldaAttiva = 0;
  ed_->FaldaPianoCampagna();
  ed_->Trasla_Falda();
  // The table is active again, but now the profile has only its filler, which is the other reason
  // to do nothing.
  p().FaldaAttiva = 1;
  p().ModelloSezione.LineeSezione[0].Vertici.assign(1, RecordVertice{});
  p().ModelloSezione.LineeSezione[0].NumeroVertici = 0;
  ed_->FaldaPianoCampagna();
  EXPECT_EQ(p().Falde, falde);
}

TEST_F(WaterTablesAndSurfaces, CountsOfPiezometersAndPiezometricLines) {
  RisponditorePredefiniti r;
  // Piezometers: a negative answer becomes 0, more than a file holds is refused.
  for (const auto& [risposta, dopo] :
       std::vector<std::pair<std::string, long>>{{"3", 3}, {"-3", 0}, {"150", 0}}) {
    // The cases build on each other: 150 is refused, so the count is still the 0 left by the
    // answer -3.
    SCOPED_TRACE(risposta);
    r.messaggi.clear();
    r.RispondiImmissione(risposta);
    Esegui(kComandoNumeroPiezometri);
    EXPECT_EQ(UBound(p().Piezometri), dopo);
    EXPECT_EQ(Controllo(kComandoSceltaPiezometro).ListCount(), dopo);
    EXPECT_EQ(Controllo(kComandoSceltaPiezometro).ListIndex(), dopo);
    EXPECT_EQ(r.messaggi.size(), risposta == "150" ? 1u : 0u);
  }
  EXPECT_EQ(r.immissioni.back(), "Nr. " + TestoLingua(31106, ""));

  // Piezometric lines: the box proposes the current count, a snapshot comes first, a refused
  // or negative answer leaves the lines and the combo as they were.
  auto& linee = p().ModelloSezione.LineePiezometriche;
  linee = {RecordFalda{}, Orizzontale(5), Orizzontale(6)};
  // The stratum index is a mark that must survive the growth of the list from 2 to 3 lines.
  linee[2].IndiceStrato = 2;
  ed_->Inizializza();
  struct Caso {
    std::optional<std::string> risposta;
    long dopo;
    bool rifiutato;
  };
  for (const Caso& c : {Caso{std::nullopt, 2, false}, Caso{"-1", 2, true}, Caso{"40000", 2, true},
                        Caso{"3", 3, false}}) {
    SCOPED_TRACE(c.risposta.value_or("cancel"));
    r.messaggi.clear();
    r.RispondiImmissione(c.risposta);
    const long stati = Stati();
    Esegui(kComandoNumeroPiezometriche);
    // The proposal dates from before the answer. In the last case the list has already grown to 3,
    // so the old count is written out as "2".
    EXPECT_EQ(r.predefiniti.back(), c.dopo == 3 ? "2" : std::to_string(UBound(linee)));
    EXPECT_EQ(Stati(), stati + 1);
    ASSERT_EQ(UBound(linee), c.dopo);
    EXPECT_EQ(Controllo(kComandoSceltaPiezometrica).ListCount(), c.dopo);
    EXPECT_EQ(r.messaggi.size(), c.rifiutato ? 1u : 0u);
    if (c.rifiutato) {
      // The limit for piezometric lines is 32767, the largest 16-bit signed number, while water
      // tables stop at 100.
      EXPECT_EQ(r.messaggi[0], Rifiuto(32767));
    }
  }
  EXPECT_EQ(linee[2].IndiceStrato, 2);
  EXPECT_EQ(linee[3], RecordFalda{});
  // A new line is not chosen by itself: the combo stands on 1 although the list now ends at 3.
  EXPECT_EQ(Controllo(kComandoSceltaPiezometrica).ListIndex(), 1);
}

TEST_F(WaterTablesAndSurfaces, ActiveWaterTableTableAndTablesFromThePiezometers) {
  // 259 opens the active table's rows; its OK stores them back into that table.
  p().Falde = Tabelle(2);
  p().FaldaAttiva = 2;
  // The callback takes the place of the dialog's modal run: it edits the grid and then presses a
  // button by its index, 3 to store or 4 to leave without storing.
  FRM_COORDINATE::ImpostaEsecuzione([](FRM_COORDINATE& t) {
    EXPECT_EQ(t.Tipo(), TipoLineaTabella::Falda);
    EXPECT_EQ(t.RigheVertici(), 2);
    // Row 2, column 3 is the Y of vertex 2, and the comma is read as a decimal sign.
    t.Fg2->SetTextMatrix(2, 3, "7,5");
    t.Commandg_Click(3);
  });
  Esegui(kComandoTabellaFalda);
  EXPECT_FLOAT_EQ(p().Falde[2].Vertici[2].Y, 7.5f);
  EXPECT_EQ(p().Falde[1], Tabelle(2)[1]);
  // With no active table the table opens empty and stores nothing.
  p().FaldaAttiva = 0;
  const std::vector<RecordFalda> prima = p().Falde;
  FRM_COORDINATE::ImpostaEsecuzione([](FRM_COORDINATE& t) {
    EXPECT_EQ(t.RigheVertici(), 0);
    // Tabs separate the cells and carriage returns the rows: number, x, y. The two rows make a
    // valid line, so it is the absent active table alone that keeps them from being stored.
    t.Fg2->PasteClip(1, 1, "1\t0\t3\r2\t100\t3\r");
    t.Commandg_Click(3);
  });
  Esegui(kComandoTabellaFalda);
  EXPECT_EQ(p().Falde, prima);

  // 31107: a snapshot, one table per reading level, and the combo refilled.
  p().Piezometri.assign(1, RecordPiezometro{});
  // Both piezometers start at y = 20 with readings 2 and 5 below it. Reading level 1 gives a table
  // at 18 and level 2 one at 15, the value checked in Falde[2].
  for (double x : {10.0, 90.0}) {
    RecordPiezometro r;
    r.X = x;
    r.Y = 20;
    r.NumeroLetture = 2;
    // Readings count from 1 as well, so two of them need three elements.
    r.Letture.resize(3);
    r.Letture[1].Abbassamento = 2;
    r.Letture[2].Abbassamento = 5;
    p().Piezometri.push_back(r);
  }
  const long stati = Stati();
  Esegui(kComandoFaldeDaPiezometri);
  EXPECT_EQ(Stati(), stati + 1);
  ASSERT_EQ(UBound(p().Falde), 2);
  EXPECT_FLOAT_EQ(p().Falde[2].Vertici[2].Y, 15.0f);
  EXPECT_EQ(Controllo(kComandoFaldaAttiva).ListCount(), 2);
  EXPECT_EQ(Controllo(kComandoFaldaAttiva).ListIndex(), p().FaldaAttiva);
  Esegui(kComandoAnnulla);
  EXPECT_EQ(p().Falde, prima);
}

// ---- piezometric lines ----------------------------------------------------------------------

TEST_F(WaterTablesAndSurfaces,
       ChoosingAPiezometricLineShowsItsStratumAndOnlyTheStratumComboAssignsOne) {
  p().ModoProgetto = kModoProfessionale;
  auto& linee = p().ModelloSezione.LineePiezometriche;
  linee = {RecordFalda{}, Orizzontale(5), Orizzontale(6)};
  linee[1].IndiceStrato = 1;
  linee[2].IndiceStrato = 2;
  RecordLineaSezione terzo = p().ModelloSezione.LineeSezione[1];
  for (std::size_t i = 1; i < terzo.Vertici.size(); ++i) terzo.Vertici[i].Y -= 3;
  p().ModelloSezione.LineeSezione.push_back(terzo);
  ed_->Inizializza();
  ASSERT_GE(Controllo(kComandoStratoPiezometrica).ListCount(), 3);
  Controllo(kComandoStratoPiezometrica).SetListIndex(3);
  Controllo(kComandoSceltaPiezometrica).SetListIndex(2);
  Esegui(kComandoSceltaPiezometrica);
  EXPECT_EQ(linee[2].IndiceStrato, 2);
  EXPECT_EQ(Controllo(kComandoStratoPiezometrica).ListIndex(), 2);
  Controllo(kComandoStratoPiezometrica).SetListIndex(3);
  Esegui(kComandoStratoPiezometrica);
  EXPECT_EQ(linee[2].IndiceStrato, 3);
  EXPECT_EQ(linee[1].IndiceStrato, 1);
  EXPECT_EQ(p().ProgettoModificato, kVero);
}

TEST_F(WaterTablesAndSurfaces,
       PiezometricLineInputEndsThroughTheCompletionAndItsTableNeedsTwoRows) {
  p().ModoProgetto = kModoProfessionale;
  auto& linee = p().ModelloSezione.LineePiezometriche;
  linee = {RecordFalda{}, RecordFalda{}};
  ed_->Inizializza();
  Controllo(kComandoSceltaPiezometrica).SetListIndex(1);
  Esegui(kComandoInserisciPiezometrica);
  ASSERT_EQ(ed_->ModoComando, kModoPiezometricaInserisci);
  DriverCanvas d(*ed_->Canvas);
  for (const auto& [x, y] : {std::pair{5, 9}, std::pair{50, 15}, std::pair{95, 20}}) d.Clic(x, y);
  // The answers go to the left end first and then to the right one. No keeps the start at x = 5,
  // Yes adds a vertex at x = 100, so three clicks become four vertices.
  risposte_.Rispondi(Risposta::No);
  risposte_.Rispondi(Risposta::Si);
  // Ended by the coordinates pane's Apply button: its one snapshot.
  const long stati = Stati();
  QTest::mouseClick(ed_->Cmd_Applica_Coord, Qt::LeftButton);
  EXPECT_EQ(Stati(), stati + 1);
  ASSERT_EQ(linee[1].NumeroVertici, 4);
  EXPECT_FLOAT_EQ(linee[1].Vertici[1].X, 5.0f);
  EXPECT_NEAR(linee[1].Vertici[4].X, 100.0f, 1e-3);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);

  // The table of the line: one row is refused with 921 and the dialog stays open.
  bool aperta = false;
  FRM_COORDINATE::ImpostaEsecuzione([&](FRM_COORDINATE& t) {
    EXPECT_EQ(t.Tipo(), TipoLineaTabella::Piezometrica);
    EXPECT_EQ(t.RigheVertici(), 4);
    // Clearing the number of row 2 ends the list after row 1, which leaves one vertex where two
    // are required.
    t.Fg2->SetTextMatrix(2, 1, "");
    // The dialog is shown by hand because its visibility is what tells whether the refused OK left
    // it open.
    t.show();
    risposte_.messaggi.clear();
    t.Commandg_Click(3);
    aperta = t.isVisible() && !t.Scritto();
    EXPECT_EQ(risposte_.messaggi, std::vector<std::string>{TestoLingua(921, "")});
    t.Commandg_Click(4);
  });
  const RecordFalda prima = linee[1];
  Esegui(kComandoTabellaPiezometrica);
  // The flag also stays false if the callback was not run at all, so this proves that the table
  // was opened.
  EXPECT_TRUE(aperta);
  EXPECT_EQ(linee[1], prima);

  // No line chosen: 1034 at the start of input and for the table.
  Controllo(kComandoSceltaPiezometrica).SetListIndex(0);
  risposte_.messaggi.clear();
  Esegui(kComandoInserisciPiezometrica);
  Esegui(kComandoTabellaPiezometrica);
  EXPECT_EQ(risposte_.messaggi,
            (std::vector<std::string>{TestoLingua(1034, ""), TestoLingua(1034, "")}));
}

TEST_F(WaterTablesAndSurfaces, ScreenshotOfTwoWaterTablesAndAPiezometricLine) {
  p().Falde = {RecordFalda{}, Orizzontale(8), Orizzontale(14)};
  p().FaldaAttiva = 2;
  p().ModelloSezione.LineePiezometriche = {RecordFalda{}, Orizzontale(20, 10, 90)};
  p().ModelloSezione.LineePiezometriche[1].IndiceStrato = 2;
  ed_->Inizializza();
  // Selects the ribbon page for the picture; without such a tab the current page stays.
  if (RibbonTab* t = w_.Ribbonbar().FindTab(955)) t->SetSelected(true);
  ed_->Mnu_Visualizza_Zoom_All();
  ed_->Canvas_Paint_redraw();
  QApplication::processEvents();
  SalvaScreenshot(w_, "water-tables");
}

// ---- origin surfaces ------------------------------------------------------------------------

TEST_F(WaterTablesAndSurfaces, OriginSurfaceCountAsksAgainOnZeroAndMayKeepTheSearchResults) {
  p().ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  // 0, then a cancelled second box, gives one surface.
  risposte_.RispondiImmissione("0");
  // The cancelled second box must be queued as well: a first answer of 0 makes the command ask
  // again.
  risposte_.RispondiImmissione(std::nullopt);
  const long stati = Stati();
  Esegui(kComandoNumeroSuperfici);
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_EQ(risposte_.immissioni.size(), 2u);
  ASSERT_EQ(UBound(p().ModelloSezione.SuperficiQualsiasi), 1);
  EXPECT_EQ(Controllo(kComandoSceltaSuperficie).ListCount(), 1);
  EXPECT_EQ(Controllo(kComandoSceltaSuperficie).ListIndex(), 1);
  EXPECT_EQ(Controllo(kComandoSceltaSuperficie).List(1), TestoLingua(531, "") + "...1");

  // With search results: No keeps them and still resizes; Yes clears them.
  for (Risposta r : {Risposta::No, Risposta::Si}) {
    // Three elements are a filler and two results, so the upper bound is 2 when they are kept and
    // 0 when they are cleared. The analysis mark drops to 0 with either answer, as the surfaces
    // have changed.
    p().RisultatiRicerca.assign(3, RecordRisultatoRicerca{});
    p().SuperficieRicercaEvidenziata = 2;
    p().ModelloSezione.AnalisiEseguita = 1;
    risposte_.domande.clear();
    risposte_.Rispondi(r);
    Superfici(3);
    EXPECT_EQ(risposte_.domande, std::vector<std::string>{TestoLingua(30953, "")});
    EXPECT_EQ(UBound(p().ModelloSezione.SuperficiQualsiasi), 3);
    EXPECT_EQ(p().ModelloSezione.AnalisiEseguita, 0);
    EXPECT_EQ(UBound(p().RisultatiRicerca), r == Risposta::No ? 2 : 0);
    EXPECT_EQ(p().SuperficieRicercaEvidenziata, r == Risposta::No ? 2 : 0);
  }

  // A text that is no number is told with the field's name, and nothing changes.
  risposte_.messaggi.clear();
  const long statiPrima = Stati();
  const std::size_t caselle = risposte_.immissioni.size();
  risposte_.RispondiImmissione(std::string("abc"));
  Esegui(kComandoNumeroSuperfici);
  EXPECT_EQ(risposte_.immissioni.size(), caselle + 1) << "no second box";
  EXPECT_EQ(UBound(p().ModelloSezione.SuperficiQualsiasi), 3);
  EXPECT_EQ(Stati(), statiPrima);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  // rfind with position 0 tests whether the message starts with text 925, leaving room for the
  // field's name after it.
  EXPECT_EQ(risposte_.messaggi[0].rfind(TestoLingua(925, ""), 0), 0u) << risposte_.messaggi[0];

  // A negative or too large count is refused: list, combo and results stay.
  Controllo(kComandoSceltaSuperficie).SetListIndex(2);
  for (const char* risposta : {"-2", "40000"}) {
    risposte_.messaggi.clear();
    risposte_.RispondiImmissione(std::string(risposta));
    Esegui(kComandoNumeroSuperfici);
    EXPECT_EQ(UBound(p().ModelloSezione.SuperficiQualsiasi), 3);
    EXPECT_EQ(Controllo(kComandoSceltaSuperficie).ListCount(), 3);
    EXPECT_EQ(Controllo(kComandoSceltaSuperficie).ListIndex(), 2);
    EXPECT_EQ(risposte_.messaggi, std::vector<std::string>{Rifiuto(32767)});
  }
}

TEST_F(WaterTablesAndSurfaces, SurfaceFromTheCanvasIsTrimmedAndFittedFromTheTableAsTyped) {
  p().ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  Superfici(1);
  const std::vector<std::pair<float, float>> punti = {
      {-5, 12}, {15, 8}, {50, 2}, {80, 15}, {95, 30}};
  Esegui(kComandoInserisciVerticiSuperficie);
  ASSERT_EQ(ed_->ModoComando, kModoSuperficieInserisci);
  EXPECT_TRUE(ed_->TabControl->isTabEnabled(0));  // the other tabs stay enabled
  // The buffers get their filler first, so that the first point lands at index 1 and the count of
  // 5 fits six elements.
  p().VerticiLineaX.assign(1, 0.0f);
  p().VerticiLineaY.assign(1, 0.0f);
  for (const auto& [x, y] : punti) {
    p().VerticiLineaX.push_back(x);
    p().VerticiLineaY.push_back(y);
  }
  p().NumeroVerticiLinea = 5;
  risposte_.messaggi.clear();
  const long stati = Stati();
  ed_->Cmd_Applica_Coord_Click();
  // Here the two ways in differ: ending the canvas input adds no snapshot, while storing the table
  // further down adds one.
  EXPECT_EQ(Stati(), stati);  // no snapshot at the end of a surface
  EXPECT_EQ(risposte_.messaggi, std::vector<std::string>{TestoLingua(657, "")});
  EXPECT_EQ(ed_->Canvas->Cursore(), TipoCursore::Croce);
  const RecordSuperficieQualsiasi& s = p().ModelloSezione.SuperficiQualsiasi[1];
  ASSERT_EQ(s.NumeroVertici, 4);
  const auto& profilo = p().ModelloSezione.ProfiloTerreno;
  // The line from (50, 2) through (15, 8) rises 6 over 35. The 2 units still needed to reach y =
  // 10 take 2 / (6 / 35) = 11.67, so the end lies near x = 3.33.
  EXPECT_NEAR(s.Vertici[1].X, 15 - 2 / (6 / 35.0), 0.2);
  EXPECT_NEAR(s.Vertici[1].Y, QuotaProfilo(profilo, s.Vertici[1].X), 0.2);
  // The last segment climbs 1 in 1 from (80, 15) towards (95, 30), so it is cut at x = 90, where
  // it has reached y = 25.
  EXPECT_NEAR(s.Vertici[4].X, 90, 0.2);
  EXPECT_NEAR(s.Vertici[4].Y, QuotaProfilo(profilo, s.Vertici[4].X), 0.2);
  EXPECT_EQ(s.Vertici[2].X, 50.0f);
  EXPECT_EQ(p().ProgettoModificato, kVero);

  // The same points typed into the surface's table are stored as typed.
  FRM_COORDINATE::ImpostaEsecuzione([&](FRM_COORDINATE& t) {
    EXPECT_EQ(t.Tipo(), TipoLineaTabella::Superficie);
    EXPECT_EQ(t.RigheVertici(), 4);
    t.Fg2->ClearRange(1, 1, t.Fg2->Rows() - 1, 3);
    t.Fg2->PasteClip(1, 1, "1\t-5\t12\r2\t15\t8\r3\t50\t2\r4\t80\t15\r5\t95\t30\r");
    t.Commandg_Click(3);
  });
  risposte_.messaggi.clear();
  Esegui(kComandoTabellaSuperficie);
  EXPECT_TRUE(risposte_.messaggi.empty());
  EXPECT_EQ(Vertici(p().ModelloSezione.SuperficiQualsiasi[1].Vertici), punti);
  EXPECT_EQ(Stati(), stati + 1);
}

TEST_F(WaterTablesAndSurfaces, WithNoSurfaceChosenTheClicksAreCollectedAndNothingIsStored) {
  p().ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  Superfici(2);
  // Index 0 means that no surface is chosen.
  Controllo(kComandoSceltaSuperficie).SetListIndex(0);
  const auto prima = p().ModelloSezione.SuperficiQualsiasi;
  risposte_.messaggi.clear();
  Esegui(kComandoCancellaVerticiSuperficie);
  EXPECT_EQ(risposte_.messaggi, std::vector<std::string>{TestoLingua(922, "")});
  // The message does not stop the command: the mode is set all the same.
  ASSERT_EQ(ed_->ModoComando, kModoSuperficieCancella);
  // The insert mode is set by hand so that the clicks are collected while no surface is chosen.
  ed_->ModoComando = kModoSuperficieInserisci;
  DriverCanvas d(*ed_->Canvas);
  d.Clic(20, 5);
  d.Clic(70, 12);
  EXPECT_EQ(p().NumeroVerticiLinea, 2);
  d.Clic(50, 40, Qt::RightButton);
  EXPECT_EQ(p().ModelloSezione.SuperficiQualsiasi, prima);
  // The points stay in the buffers, since only a successful store empties them.
  EXPECT_EQ(p().NumeroVerticiLinea, 2);
}

TEST_F(WaterTablesAndSurfaces, SurfaceColourIgnoresBlackAndACancelledDialog) {
  p().ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  Superfici(1);
  p().ModelloSezione.SuperficiQualsiasi[1].Colore = 0x00FF00;
  std::optional<QColor> risposta;
  QColor iniziale;
  // The callback returns `risposta` by reference to the local, so each pass of the loop can
  // prepare another answer; an empty optional is the cancelled dialog.
  ImpostaRispostaSceltaColore([&](QWidget*, const QColor& c) {
    iniziale = c;
    return risposta;
  });
  // Colours are stored with red in the lowest byte. Green alone reads the same in either order, so
  // only (10, 20, 30) proves it.
  for (const auto& [scelto, atteso] : std::vector<std::pair<std::optional<QColor>, int32_t>>{
           {QColor(Qt::black), 0x00FF00},
           {std::nullopt, 0x00FF00},
           {QColor(10, 20, 30), 10 + 256 * 20 + 65536 * 30}}) {
    risposta = scelto;
    Esegui(kComandoColoreSuperficie);
    EXPECT_EQ(iniziale, QColor(0, 255, 0));
    EXPECT_EQ(p().ModelloSezione.SuperficiQualsiasi[1].Colore, atteso);
    p().ModelloSezione.SuperficiQualsiasi[1].Colore = 0x00FF00;
  }
}

// ---- surface generator ----------------------------------------------------------------------

TEST_F(WaterTablesAndSurfaces, GeneratorAppendsCopiesTurnedStepByStepAboutTheChosenVertex) {
  InizializzaScalaColori(ScalaColori());
  // Neighbouring scale colours must differ, or the colour check on the copies could not tell one
  // step from the next.
  ASSERT_NE(ScalaColori()[1], ScalaColori()[2]);
  p().ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  Superfici(2);
  // The reference is to the list itself, so it stays valid when the generator appends; a reference
  // to one surface might not.
  auto& superfici = p().ModelloSezione.SuperficiQualsiasi;
  const std::vector<std::pair<double, double>> origine = {{10, 14}, {30, 2}, {55, 5}, {70, 60}};
  superfici[2].Vertici.assign(1, RecordVertice{});
  for (const auto& [x, y] : origine)
    superfici[2].Vertici.push_back({static_cast<float>(x), static_cast<float>(y), kFalso});
  superfici[2].NumeroVertici = 4;
  const RecordSuperficieQualsiasi primaSuperficie = superfici[1];

  FRM_GenSup::ImpostaEsecuzione([](FRM_GenSup& g) {
    EXPECT_EQ(g.cmbo->count(), 2);
    EXPECT_EQ(g.Cmbnr->count(), 20);
    EXPECT_EQ(g.Cmbr->currentText(), "5");
    EXPECT_EQ(g.Cmbra->count(), 0);  // surface 1 has no vertex
    // The surface has to be chosen before the vertex, because changing it refills the vertex
    // combo.
    g.cmbo->setCurrentIndex(1);
    EXPECT_EQ(g.Cmbra->count(), 4);  // the vertices of the surface chosen
    // The choices are three copies (index 2 of a list starting at 1), steps of 10 degrees (the
    // entry after 5) and vertex 2 as pivot. Two surfaces plus three copies make the five checked
    // below.
    g.Cmbnr->setCurrentIndex(2);
    g.Cmbr->setCurrentIndex(1);
    g.Cmbra->setCurrentIndex(1);
    g.cmdOK_Click();
  });
  Esegui(kComandoGeneraSuperfici);
  ASSERT_EQ(UBound(superfici), 5);
  EXPECT_EQ(superfici[1], primaSuperficie);
  EXPECT_EQ(Controllo(kComandoSceltaSuperficie).ListCount(), 5);
  const auto& profilo = p().ModelloSezione.ProfiloTerreno;
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const RecordSuperficieQualsiasi& s = superfici[static_cast<std::size_t>(2 + k)];
    ASSERT_EQ(s.NumeroVertici, 4);
    EXPECT_EQ(s.Colore, ScalaColori()[static_cast<std::size_t>(k - 1)]);
    // The pivot stays; vertex 3 is turned clockwise by k·10 degrees about it.
    const double a = -k * 10.0 * M_PI / 180.0;
    // `origine` counts from 0, so the pivot is entry 1 and vertex 3 is entry 2: dx = 25, dy = 3.
    // For k = 1 the angle is -10 degrees and vertex 3 moves from (55, 5) to about (55.14, 0.61).
    const double dx = origine[2].first - origine[1].first,
                 dy = origine[2].second - origine[1].second;
    EXPECT_NEAR(s.Vertici[2].X, 30, 1e-4);
    EXPECT_NEAR(s.Vertici[2].Y, 2, 1e-4);
    EXPECT_NEAR(s.Vertici[3].X, 30 + dx * std::cos(a) - dy * std::sin(a), 1e-3);
    EXPECT_NEAR(s.Vertici[3].Y, 2 + dx * std::sin(a) + dy * std::cos(a), 1e-3);
    // Both ends were moved onto the profile.
    EXPECT_NEAR(s.Vertici[1].Y, QuotaProfilo(profilo, s.Vertici[1].X), 0.2);
    EXPECT_NEAR(s.Vertici[4].Y, QuotaProfilo(profilo, s.Vertici[4].X), 0.2);
  }

  // The second way out closes without changes.
  const auto dopo = superfici;
  FRM_GenSup::ImpostaEsecuzione([](FRM_GenSup& g) { g.cmdAnnulla_Click(); });
  Esegui(kComandoGeneraSuperfici);
  EXPECT_EQ(superfici, dopo);
}

TEST_F(WaterTablesAndSurfaces, ScreenshotsOfOriginSurfacesAndOfTheGenerator) {
  p().ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  Superfici(1);
  auto& superfici = p().ModelloSezione.SuperficiQualsiasi;
  superfici[1].Vertici = {{}, {10, 14, kFalso}, {30, 2, kFalso}, {55, 5, kFalso}, {70, 60, kFalso}};
  superfici[1].NumeroVertici = 4;
  FRM_GenSup::ImpostaEsecuzione([](FRM_GenSup& g) {
    // The same choices as in the test above, three copies in steps of 10 degrees about vertex 2,
    // applied to the only surface.
    g.Cmbnr->setCurrentIndex(2);
    g.Cmbr->setCurrentIndex(1);
    g.Cmbra->setCurrentIndex(1);
    g.cmdOK_Click();
  });
  Esegui(kComandoGeneraSuperfici);
  if (RibbonTab* t = w_.Ribbonbar().FindTab(531)) t->SetSelected(true);
  ed_->Canvas_Paint_redraw();
  QApplication::processEvents();
  SalvaScreenshot(w_, "origin-surfaces");

  // From here the dialog is built and shown directly, so the callback that pressed OK is removed.
  FRM_GenSup::ImpostaEsecuzione({});
  for (const char* codice : {"EN", "IT"}) {
    // The language table is loaded before the dialog is built, so that its texts come from that
    // language.
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", codice, 3));
    FRM_GenSup g(p(), &w_);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_FALSE(g.windowTitle().isEmpty());
    // The English picture keeps the plain name and the Italian one gets the suffix, so neither
    // overwrites the other.
    SalvaScreenshot(g, QString("surface-generator") + (std::string(codice) == "EN" ? "" : "-IT"));
  }
}

}  // namespace
}  // namespace vardo
