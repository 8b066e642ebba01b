/*
 * Checks how a drawn line becomes the ground profile or a stratum line, and how the whole section
 * is shifted, first on bare projects and then through the editor's commands. Drawn vertices wait
 * in the project's buffers VerticiLineaX and VerticiLineaY, with their number in
 * NumeroVerticiLinea. Ending the input moves them into the section and empties the buffers, while
 * some refusals leave them there. Vertex lists and buffers have a blank element 0, but the list of
 * lines does not: its element 0 is the ground profile, which is also kept in ProfiloTerreno. The
 * language table must be loaded, because expected messages are looked up in it.
 */
#include "editor/comandi_linee.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include "comandi_fixture.h"
#include "editor/frm_disegno.h"
#include "model/annulla.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/ribbon.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"

namespace vardo {
namespace {

// Builds a line the way the model keeps it: a blank vertex 0, the points from index 1, and a count
// that leaves the blank one out. Two points give a list of size 3 and NumeroVertici 2.
RecordLineaSezione Linea(std::initializer_list<Punto> punti) {
  RecordLineaSezione l;
  l.Vertici.push_back({});
  for (const Punto& q : punti) l.Vertici.push_back({q.X, q.Y, kFalso});
  l.NumeroVertici = static_cast<int16_t>(punti.size());
  return l;
}

// Stands in for the pointer input by replacing whatever the buffers held. The two coordinate lists
// must stay equally long, and the count excludes their element 0.
void Buffer(Progetto& p, std::initializer_list<Punto> punti) {
  p.VerticiLineaX = {0};
  p.VerticiLineaY = {0};
  for (const Punto& q : punti) {
    p.VerticiLineaX.push_back(q.X);
    p.VerticiLineaY.push_back(q.Y);
  }
  p.NumeroVerticiLinea = static_cast<int16_t>(punti.size());
}

// Profile, one boundary line under it, and a second one still empty.
void TreLinee(Progetto& p) {
  p.ModelloSezione.LineeSezione = {Linea({{0, 20}, {40, 20}, {70, 35}, {100, 35}}),
                                   Linea({{0, 10}, {50, 12}, {100, 15}}), RecordLineaSezione{}};
  p.ModelloSezione.ProfiloTerreno = p.ModelloSezione.LineeSezione[0].Vertici;
}

class LineCommands : public ::testing::Test {
 protected:
  // Without the table the expected and the shown texts could not be told apart by their number.
  void SetUp() override { ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3)); }
  void TearDown() override { ImpostaTabellaLingua({}); }
  RisponditoreTest risposte_;
};

// ---- ground profile -----------------------------------------------------------------------

TEST_F(LineCommands, ProfileGoesToBothCopiesAndEmptiesTheBuffers) {
  // No vertex, a single one and a full line: the stored size must be n + 1 each time because of
  // the blank vertex.
  for (int n : {0, 1, 3}) {
    Progetto p;
    TreLinee(p);
    // The first vertex is marked in both copies to show that they are treated differently: the
    // line keeps the mark by position, while ProfiloTerreno comes out unmarked.
    p.ModelloSezione.LineeSezione[0].Vertici[1].Selezionato = kVero;
    p.ModelloSezione.ProfiloTerreno[1].Selezionato = kVero;
    Buffer(p, {{1, 2}, {3, 4}, {5, 6}});
    // Three vertices stay in the buffers but the count is lowered to n, so the count alone decides
    // how many are stored.
    p.NumeroVerticiLinea = static_cast<int16_t>(n);
    ScriviProfiloDaBuffer(p);
    const RecordModelloSezione& m = p.ModelloSezione;
    ASSERT_EQ(m.LineeSezione[0].NumeroVertici, n);
    ASSERT_EQ(m.LineeSezione[0].Vertici.size(), static_cast<std::size_t>(n) + 1);
    ASSERT_EQ(m.ProfiloTerreno.size(), static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
      // The buffered points are (1, 2), (3, 4), (5, 6), so vertex i has X = 2i - 1 and Y = 2i.
      EXPECT_EQ(m.ProfiloTerreno[i].X, 2.0f * i - 1);
      EXPECT_EQ(m.LineeSezione[0].Vertici[i].Y, 2.0f * i);
      EXPECT_EQ(m.ProfiloTerreno[i].Selezionato, kFalso);
    }
    if (n > 0) {
      EXPECT_EQ(m.LineeSezione[0].Vertici[1].Selezionato, kVero);  // kept by position
    }
    EXPECT_EQ(p.NumeroVerticiLinea, 0);
    EXPECT_EQ(p.VerticiLineaX.size(), 1u);
  }
}

// ---- strata lines -------------------------------------------------------------------------

TEST_F(LineCommands, StrataLineEndOfInput) {
  const std::string t807 = TestoLingua(807, ""), t808 = TestoLingua(808, ""),
                    t828 = TestoLingua(828, ""), t829 = TestoLingua(829, "");
  struct Caso {
    const char* nome;
    bool profilo;
    int16_t k;
    std::vector<Punto> punti;
    // Both the expected return value and whether the section may change: when false, the lines
    // must equal those from before the call.
    bool memorizzata;
    std::vector<std::string> messaggi;
    int bufferDopo;  // vertices left in the buffers
  };
  // The section ends at x 100. A line from 20 to 120 is cut there, still has two vertices and is
  // stored with a warning. One starting at 110 keeps a single vertex after the cut, so the warning
  // is followed by the refusal for too few, in that order. An empty input is valid and clears the
  // line, while one vertex is not. With no line chosen the input stays in the buffers; with no
  // profile it is dropped.
  const Caso casi[] = {
      {"inside to inside", true, 2, {{20, 5}, {80, 6}}, true, {}, 0},
      {"no vertex empties the line", true, 1, {}, true, {}, 0},
      {"one vertex", true, 1, {{30, 5}}, false, {t808}, 1},
      {"no line chosen", true, 0, {{20, 5}, {80, 6}}, false, {t828}, 2},
      {"no ground profile", false, 1, {{20, 5}, {80, 6}}, false, {t807}, 0},
      {"past the end, cut", true, 1, {{20, 5}, {110, 5}, {120, 5}}, true, {t829}, 0},
      {"cut leaving one vertex", true, 1, {{110, 5}, {120, 5}}, false, {t829, t808}, 1},
  };
  for (const Caso& c : casi) {
    Progetto p;
    TreLinee(p);
    if (!c.profilo) p.ModelloSezione.LineeSezione[0] = RecordLineaSezione{{{}}, 0};
    const std::vector<RecordLineaSezione> prima = p.ModelloSezione.LineeSezione;
    // Filled by hand because Buffer takes an initializer list and the points here are in a vector.
    p.VerticiLineaX = {0};
    p.VerticiLineaY = {0};
    for (const Punto& q : c.punti) {
      p.VerticiLineaX.push_back(q.X);
      p.VerticiLineaY.push_back(q.Y);
    }
    p.NumeroVerticiLinea = static_cast<int16_t>(c.punti.size());
    // The recorder lives through the whole loop, so messages of the previous case must go first.
    risposte_.messaggi.clear();
    EXPECT_EQ(FineLineaStrato(p, c.k, true), c.memorizzata) << c.nome;
    EXPECT_EQ(risposte_.messaggi, c.messaggi) << c.nome;
    EXPECT_EQ(p.NumeroVerticiLinea, c.bufferDopo) << c.nome;
    if (!c.memorizzata) {
      EXPECT_EQ(p.ModelloSezione.LineeSezione, prima) << c.nome;
    }
  }
}

TEST_F(LineCommands, ALineDrawnInsideTheSectionSpansTheLineAbove) {
  Progetto p;
  TreLinee(p);
  Buffer(p, {{20, 5}, {50, 4}, {80, 6}});
  ASSERT_TRUE(FineLineaStrato(p, 2, true));
  const RecordLineaSezione& l = p.ModelloSezione.LineeSezione[2];
  ASSERT_GE(l.NumeroVertici, 3);
  EXPECT_EQ(l.Vertici.size(), static_cast<std::size_t>(l.NumeroVertici) + 1);
  EXPECT_FLOAT_EQ(l.Vertici[1].X, 0.0f);
  EXPECT_LT(l.Vertici[1].Y, 10.0f);  // meets the section's edge under the line above
  EXPECT_FLOAT_EQ(l.Vertici[l.NumeroVertici].X, 100.0f);
  EXPECT_LT(l.Vertici[l.NumeroVertici].Y, 15.0f);
  EXPECT_EQ(p.NumeroVerticiLinea, 0);
}

TEST_F(LineCommands, ADeleteInputIsStoredAsItIs) {
  Progetto p;
  TreLinee(p);
  Buffer(p, {{0, 10}, {100, 15}});
  ASSERT_TRUE(FineLineaStrato(p, 1, false));
  EXPECT_EQ(p.ModelloSezione.LineeSezione[1].NumeroVertici, 2);
  Buffer(p, {{0, 10}});
  EXPECT_FALSE(FineLineaStrato(p, 0, false));
  EXPECT_EQ(p.ModelloSezione.LineeSezione[1].NumeroVertici, 2);
}

// ---- translation of the section -----------------------------------------------------------

TEST(TraslaSezione, ReadsTheLeadingNumberWithADecimalPointOnly) {
  // Reading stops at the first character that cannot continue the number, so "1,5" gives 1 and the
  // "m" of "-2.25m" is dropped. Leading blanks are skipped, an exponent is accepted, and text
  // without a number gives 0 rather than an error.
  EXPECT_EQ(NumeroConPunto("1,5"), 1.0);
  EXPECT_EQ(NumeroConPunto("1.5"), 1.5);
  EXPECT_EQ(NumeroConPunto(" -2.25m"), -2.25);
  EXPECT_EQ(NumeroConPunto("abc"), 0.0);
  EXPECT_EQ(NumeroConPunto(""), 0.0);
  EXPECT_EQ(NumeroConPunto("1e2"), 100.0);
}

TEST(TraslaSezione, EveryPositionedDatumMoves) {
  Progetto p;
  TreLinee(p);
  RecordModelloSezione& m = p.ModelloSezione;
  m.TipoSuperficie = kSuperficiQualsiasi;  // the centre grid moves whatever the surface type
  m.DatiMaglia.MagliaXMin = 1;
  m.DatiMaglia.MagliaYMax = 2;
  RecordFalda f;
  // One vertex at (1, 1), copied into several of the data below. After the shift by (2, -3) each
  // copy must be at (3, -2); a datum moved twice would show 5.
  f.Vertici = {{}, {1, 1, kFalso}};
  f.NumeroVertici = 1;
  // Lists extended with push_back already hold their blank element 0, so the new record is at
  // index 1.
  p.Falde.push_back(f);
  // A separate copy of the water table in the list. Both are checked, as moving one does not move
  // the other.
  m.FaldaCorrente = f;
  m.LineePiezometriche = {RecordFalda{}, f};
  RecordSuperficieQualsiasi s;
  s.Vertici = f.Vertici;
  m.SuperficiQualsiasi = {RecordSuperficieQualsiasi{}, s};
  m.ProvePenetrometriche = {RecordProvaPenetrometrica{}, RecordProvaPenetrometrica{}};
  m.ProvePenetrometriche[1].Posizione = {1, 1};
  p.Piezometri.push_back(RecordPiezometro{});
  p.Piezometri[1].X = 1;
  p.Piezometri[1].Y = 1;
  p.Opere.MuriSezione.push_back(RecordMuro{});
  p.Opere.TirantiSezione.push_back(RecordTirante{});
  p.Opere.PaliSezione.push_back(RecordPalo{});
  p.OpereTerraRinforzata.push_back(RecordOperaTerraRinforzata{});
  p.CarichiConcentrati.push_back(RecordCaricoConcentrato{});
  p.CarichiDistribuiti.push_back(RecordCaricoDistribuito{});
  p.ImmaginiRaster.push_back(RecordImmagineRaster{});
  cObj& o = p.CollezioneOggetti.Add();
  o.ClassType = "LINE";
  o.AddVert(1, 1);
  cObj& materiale = p.CollezioneOggetti.Add();
  materiale.ClassType = "POLY";
  materiale.Height = 1;
  materiale.Xpos = 12;  // cohesion, not a position
  m.VincoliRicerca.PuntoVincoloX = 1;
  m.VincoliRicerca.ZoneVincolo[4] = {1, 1};
  // This list has no blank element, so the shift has to start at index 0 here, not at 1 as in most
  // of the others.
  p.SerieVincoli = {RecordSerieVincolo{}};
  p.SerieVincoli[0].Punti = f.Vertici;
  p.DatiScavo.X = 1;
  p.DatiScavo.ProfiloScavo = f.Vertici;
  p.GradonaturaXInizio = 1;
  p.ElementiRinforzo.push_back(RecordElementoRinforzo{});
  p.OperaImportataX = {0, 1};
  p.OperaImportataY = {0, 1};
  p.PoligonoImportatoX = {0, 1};
  p.PoligonoImportatoY = {0, 1};
  // A force, not a coordinate: it must still be 5 after the shift.
  p.CarichiConcentrati[1].Fx = 5;

  TraslaSezione(p, 2, -3);

  // Records left at their default position start from 0, so they end at the shift itself, 2 and
  // -3.
  EXPECT_EQ(p.ElementiRinforzo[1].X, 2);
  EXPECT_EQ(p.ElementiRinforzo[1].Y, -3);
  EXPECT_EQ(p.OperaImportataX[1], 3);
  EXPECT_EQ(p.PoligonoImportatoY[1], -2);
  EXPECT_EQ(p.CarichiConcentrati[1].Fx, 5);

  EXPECT_EQ(m.DatiMaglia.MagliaXMin, 3);
  EXPECT_EQ(m.DatiMaglia.MagliaYMax, -1);
  // Vertex 2 of the boundary was (50, 12), hence 52 and 9.
  EXPECT_EQ(m.LineeSezione[1].Vertici[2].X, 52);
  EXPECT_EQ(m.LineeSezione[1].Vertici[2].Y, 9);
  EXPECT_EQ(m.ProfiloTerreno[4].X, 102);
  EXPECT_EQ(p.Falde[1].Vertici[1].X, 3);
  EXPECT_EQ(m.FaldaCorrente.Vertici[1].Y, -2);
  EXPECT_EQ(m.LineePiezometriche[1].Vertici[1].X, 3);
  EXPECT_EQ(m.SuperficiQualsiasi[1].Vertici[1].X, 3);
  EXPECT_EQ(m.ProvePenetrometriche[1].Posizione.X, 3);
  EXPECT_EQ(p.Piezometri[1].Y, -2);
  EXPECT_EQ(p.Opere.MuriSezione[1].Posizione.X, 2);
  EXPECT_EQ(p.Opere.TirantiSezione[1].Posizione.Y, -3);
  EXPECT_EQ(p.Opere.PaliSezione[1].Testa.X, 2);
  EXPECT_EQ(p.OpereTerraRinforzata[1].X, 2);
  EXPECT_EQ(p.CarichiConcentrati[1].Punto.Y, -3);
  EXPECT_EQ(p.CarichiDistribuiti[1].Fine.X, 2);
  EXPECT_EQ(p.ImmaginiRaster[1].Ancoraggio.X, 2);
  double x = 0, y = 0;
  p.CollezioneOggetti.Item(1)->GetVert(1, x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, -2);
  // Item 2 is the material, whose Xpos must stay 12 and not become 14.
  EXPECT_EQ(p.CollezioneOggetti.Item(2)->Xpos, 12);
  EXPECT_EQ(m.VincoliRicerca.PuntoVincoloX, 3);
  EXPECT_EQ(m.VincoliRicerca.ZoneVincolo[4].X, 3);
  EXPECT_EQ(p.SerieVincoli[0].Punti[1].X, 3);
  EXPECT_EQ(p.DatiScavo.X, 3);
  EXPECT_EQ(p.DatiScavo.ProfiloScavo[1].Y, -2);
  EXPECT_EQ(p.GradonaturaXInizio, 3);
}

// ---- the commands in the editor -----------------------------------------------------------

class EditorCommands : public EditorMostrato {
 protected:
  // The lines go in after the base setup, which replaces the project with a blank one and would
  // wipe them.
  void SetUp() override {
    EditorMostrato::SetUp();
    TreLinee(progetto());
  }
  long Fotografie() {
    statiAnnulla().Refresh();
    return statiAnnulla().ListCount();
  }
};

TEST_F(EditorCommands, UpdateLayerListsTheLinesAndTheStrata) {
  ed_->UpdateLayer();
  ASSERT_NE(w_.ComboSelezionaStrato, nullptr);
  // Two entries for three lines, since the ground profile is not offered. The list counts from 1,
  // so an entry's position is also the line number.
  EXPECT_EQ(w_.ComboSelezionaStrato->ListCount(), 2);
  EXPECT_EQ(w_.ComboSelezionaStrato->ListIndex(), 1);
  EXPECT_EQ(w_.ComboSelezionaStrato->List(2), TestoLingua(475, "") + " 2");
  ASSERT_NE(w_.ComboPiezometricaStrato, nullptr);
  EXPECT_EQ(w_.ComboPiezometricaStrato->ListCount(), 3);
  EXPECT_EQ(w_.ComboPiezometricaStrato->ListIndex(), 1);
}

TEST_F(EditorCommands, AStratumLineEnteredAndAppliedSpansTheSection) {
  ed_->UpdateLayer();
  w_.ComboSelezionaStrato->SetListIndex(2);
  // Started through the command table, as the ribbon would. While vertices are being entered, tab
  // 0 is locked; applying them has to unlock it and set the mode back to 0.
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoInserisciVerticiStrato));
  EXPECT_EQ(ed_->ModoComando, 107);
  EXPECT_EQ(progetto().NumeroVerticiLinea, 0);  // line 2 is empty
  EXPECT_FALSE(ed_->TabControl->isTabEnabled(0));
  // Puts the vertices straight into the buffers in place of clicks on the canvas.
  Buffer(progetto(), {{20, 5}, {80, 6}});
  ed_->Cmd_Applica_Coord_Click();
  const RecordLineaSezione& l = progetto().ModelloSezione.LineeSezione[2];
  ASSERT_GE(l.NumeroVertici, 2);
  EXPECT_FLOAT_EQ(l.Vertici[1].X, 0.0f);
  EXPECT_FLOAT_EQ(l.Vertici[l.NumeroVertici].X, 100.0f);
  EXPECT_EQ(ed_->ModoComando, 0);
  EXPECT_TRUE(ed_->TabControl->isTabEnabled(0));
}

TEST_F(EditorCommands, TranslationOfTheWholeSection) {
  struct Caso {
    const char* nome;
    // In the order the boxes appear: the vertical shift is asked first, so its answer must be
    // queued first. An empty optional is a cancelled box.
    std::optional<std::string> dy, dx;
    float attesoX, attesoY;
  };
  // A cancelled box counts as 0 and does not stop the command: the second box is still asked and
  // its value applied. The comma case shifts by 1, not 1.5, because only a point is read as the
  // decimal sign.
  const Caso casi[] = {
      {"comma ends the number", std::string("0"), std::string("1,5"), 1.0f, 0.0f},
      {"point", std::string("-2"), std::string("1.5"), 1.5f, -2.0f},
      {"first box cancelled", std::nullopt, std::string("2"), 2.0f, 0.0f},
      {"both cancelled", std::nullopt, std::nullopt, 0.0f, 0.0f},
  };
  for (const Caso& c : casi) {
    // Rebuilt on each pass, or the shifts of earlier cases would add up.
    TreLinee(progetto());
    progetto().UndoAttivo = kVero;
    const long prima = Fotografie();
    risposte_.RispondiImmissione(c.dy);
    risposte_.RispondiImmissione(c.dx);
    // Leaves only the prompts of this run, so that their number and order can be compared exactly.
    risposte_.immissioni.clear();
    ASSERT_TRUE(tabellaComandi().Esegui(kComandoTraslaSezione));
    const RecordModelloSezione& m = progetto().ModelloSezione;
    EXPECT_FLOAT_EQ(m.LineeSezione[1].Vertici[1].X, 0.0f + c.attesoX) << c.nome;
    EXPECT_FLOAT_EQ(m.LineeSezione[1].Vertici[1].Y, 10.0f + c.attesoY) << c.nome;
    EXPECT_FLOAT_EQ(m.ProfiloTerreno[2].X, 40.0f + c.attesoX) << c.nome;
    EXPECT_EQ(risposte_.immissioni,
              (std::vector<std::string>{TestoLingua(629, ""), TestoLingua(627, "")}))
        << c.nome;
    // One undo state per run, also when both boxes are cancelled and nothing moves.
    EXPECT_EQ(Fotografie(), prima + 1) << c.nome;
  }
}

}  // namespace
}  // namespace vardo
