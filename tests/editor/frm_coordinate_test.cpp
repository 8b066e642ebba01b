// The vertex-table dialog: load and write-back of each kind of line, the row keys, copy and
// paste; the commands that open it for the profile and a boundary line; the shift of the
// boundary lines' interior vertices.
#include "editor/frm_coordinate.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "model/annulla.h"
#include "platform/flex_grid.h"

namespace vardo {
namespace {

// Fills the two coordinate buffers counting from 1: slot 0 stays a 0 filler and the count is kept
// apart in NumeroVerticiLinea. Three points give two vectors of four floats with the points at 1
// to 3.
void Buffer(Progetto& p, const std::vector<std::pair<float, float>>& punti) {
  p.VerticiLineaX.assign(punti.size() + 1, 0.0f);
  p.VerticiLineaY.assign(punti.size() + 1, 0.0f);
  for (std::size_t i = 0; i < punti.size(); ++i) {
    p.VerticiLineaX[i + 1] = punti[i].first;
    p.VerticiLineaY[i + 1] = punti[i].second;
  }
  p.NumeroVerticiLinea = static_cast<int16_t>(punti.size());
}

// Vertex i is (10i, i + 0.5), so a row can be told by its x alone: vertex 2000 is (20000, 2000.5).
std::vector<std::pair<float, float>> Serie(int n) {
  std::vector<std::pair<float, float>> v;
  for (int i = 1; i <= n; ++i) v.emplace_back(10.0f * i, static_cast<float>(i) + 0.5f);
  return v;
}

// Every non-fixed cell of rows 1..ultima.
std::vector<std::vector<QString>> Righe(const FlexGrid& g, int ultima) {
  std::vector<std::vector<QString>> r;
  for (int i = 1; i <= ultima; ++i)
    r.push_back({g.TextMatrix(i, 1), g.TextMatrix(i, 2), g.TextMatrix(i, 3)});
  return r;
}

class VertexTable : public ComandiRibbon {
 protected:
  void SetUp() override {
    ComandiRibbon::SetUp();
    SezioneEsempio(progetto());
  }
  void TearDown() override {
    // The executor is static and so outlives a test; an empty one keeps a lambda set by one test
    // from running in the next.
    FRM_COORDINATE::ImpostaEsecuzione({});
    ComandiRibbon::TearDown();
  }
  Progetto& p() { return progetto(); }
  long Stati() const { return statiAnnulla().ListCount(); }
};

TEST_F(VertexTable, LoadsTheBuffersAndOkWritesTheTypedRowsBack) {
  // A long profile opens whole and comes back whole.
  Buffer(p(), Serie(2000));
  {
    FRM_COORDINATE d(p(), TipoLineaTabella::Profilo, 0);
    // The 2010 rows are the header at row 0, the 2000 vertices and 9 spare rows.
    EXPECT_EQ(d.Fg2->Rows(), 2010);
    EXPECT_EQ(d.Fg2->TextMatrix(2000, 1), "2000");
    EXPECT_EQ(d.Fg2->TextMatrix(1, 3), "1.5");
    EXPECT_TRUE(d.Fg2->TextMatrix(0, 2).startsWith("Xi"));
    const long prima = Stati();
    // Index 3 confirms the table; index 4, used in the cancel test, closes it without storing.
    d.Commandg_Click(3);
    EXPECT_TRUE(d.Scritto());
    EXPECT_EQ(Stati(), prima + 1);
  }
  ASSERT_EQ(UBound(p().ModelloSezione.ProfiloTerreno), 2000);
  EXPECT_FLOAT_EQ(p().ModelloSezione.ProfiloTerreno[2000].X, 20000.0f);
  EXPECT_EQ(p().ModelloSezione.LineeSezione[0].NumeroVertici, 2000);
  // Confirming uses the buffers up: the count goes back to 0, so Buffer has to run again before
  // the next dialog is opened.
  EXPECT_EQ(p().NumeroVerticiLinea, 0);
  EXPECT_EQ(p().ProgettoModificato, kVero);

  // The rows end at the first number cell reading 0; x and y are read as the leading number.
  struct Caso {
    const char* numero4;
    const char* x2;
    long vertici;
    float x;
  };
  // Row 4 decides the count: a 4 keeps the 10 rows, while an empty cell or a 0 ends the table
  // after row 3. For x, 12,5 gives 12.5 since the comma counts as a decimal sign, 1.234,5 stops at
  // its second separator and gives 1.234, and abc has no leading number and gives 0.
  for (const Caso& c :
       {Caso{"4", "12,5", 10, 12.5f}, Caso{"", "1.234,5", 3, 1.234f}, Caso{"0", "abc", 3, 0.0f}}) {
    SCOPED_TRACE(c.x2);
    Buffer(p(), Serie(10));
    FRM_COORDINATE d(p(), TipoLineaTabella::Profilo, 0);
    d.Fg2->SetTextMatrix(4, 1, c.numero4);
    d.Fg2->SetTextMatrix(2, 2, c.x2);
    d.Commandg_Click(3);
    ASSERT_EQ(UBound(p().ModelloSezione.ProfiloTerreno), c.vertici);
    EXPECT_FLOAT_EQ(p().ModelloSezione.ProfiloTerreno[2].X, c.x);
  }
}

TEST_F(VertexTable, EachKindStoresIntoItsOwnLineAndShortLinesAreRefused) {
  // A boundary line typed short of the section's ends is completed against the profile.
  Buffer(p(), {{10, 7}, {50, 12}, {90, 16}});
  {
    FRM_COORDINATE d(p(), TipoLineaTabella::Strato, 1);
    d.Commandg_Click(3);
    EXPECT_TRUE(d.Scritto());
  }
  const RecordLineaSezione& confine = p().ModelloSezione.LineeSezione[1];
  ASSERT_GE(confine.NumeroVertici, 3);
  EXPECT_FLOAT_EQ(confine.Vertici[1].X, 0.0f);
  EXPECT_FLOAT_EQ(confine.Vertici[static_cast<std::size_t>(confine.NumeroVertici)].X, 100.0f);

  // An origin surface is stored as typed.
  Buffer(p(), {{-5, 30}, {20, 2}, {70, 20}, {110, 40}});
  {
    FRM_COORDINATE d(p(), TipoLineaTabella::Superficie, 2);
    d.Commandg_Click(3);
  }
  // x = -5 lies outside the section and stays, and the count is still 4: the completion applied to
  // a boundary line does not touch this kind.
  ASSERT_EQ(UBound(p().ModelloSezione.SuperficiQualsiasi), 2);
  EXPECT_EQ(p().ModelloSezione.SuperficiQualsiasi[2].NumeroVertici, 4);
  EXPECT_FLOAT_EQ(p().ModelloSezione.SuperficiQualsiasi[2].Vertici[1].X, -5.0f);

  // A water table starting 2 inside the profile asks whether to reach its end.
  Buffer(p(), {{2, 9}, {30, 9}, {50, 15}, {70, 19}, {100, 20}});
  risposte_.Rispondi(Risposta::Si);
  {
    FRM_COORDINATE d(p(), TipoLineaTabella::Falda, 0);
    d.Commandg_Click(3);
  }
  // The list of questions is not emptied beforehand, so a size of 1 also means that the two
  // earlier dialogs asked nothing. The dialog's index 0 leads to Falde[1], whose first x has moved
  // from 2 to 0.
  EXPECT_EQ(risposte_.domande.size(), 1u);
  EXPECT_NEAR(p().Falde[1].Vertici[1].X, 0.0f, 1e-4);

  // One row for a boundary or piezometric line: 921, the dialog keeps its rows, nothing stored.
  const RecordModelloSezione prima = p().ModelloSezione;
  for (TipoLineaTabella tipo : {TipoLineaTabella::Strato, TipoLineaTabella::Piezometrica}) {
    risposte_.messaggi.clear();
    Buffer(p(), {{10, 7}});
    FRM_COORDINATE d(p(), tipo, 1);
    // The dialog has to be shown first, or isVisible would be false with or without the refusal.
    d.show();
    d.Commandg_Click(3);
    EXPECT_FALSE(d.Scritto());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Fg2->TextMatrix(1, 2), "10");
    ASSERT_EQ(risposte_.messaggi.size(), 1u);
    EXPECT_EQ(risposte_.messaggi[0], TestoLingua(921, ""));
  }
  EXPECT_EQ(p().ModelloSezione, prima);

  // A boundary line past the end of the line above, cut back to one vertex: 808 after 829,
  // nothing stored, the rows kept for correction.
  {
    risposte_.messaggi.clear();
    Buffer(p(), {{110, 5}, {120, 5}});
    FRM_COORDINATE d(p(), TipoLineaTabella::Strato, 1);
    d.show();
    d.Commandg_Click(3);
    EXPECT_FALSE(d.Scritto());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Fg2->TextMatrix(2, 2), "120");
    EXPECT_EQ(risposte_.messaggi,
              (std::vector<std::string>{TestoLingua(829, ""), TestoLingua(808, "")}));
  }
  EXPECT_EQ(p().ModelloSezione, prima);

  // A table without a kind stores nothing but still takes its snapshot.
  Buffer(p(), {{0, 1}, {100, 1}});
  const long stati = Stati();
  FRM_COORDINATE d(p(), TipoLineaTabella::Nessuna, 1);
  d.Commandg_Click(3);
  EXPECT_EQ(p().ModelloSezione, prima);
  EXPECT_EQ(Stati(), stati + 1);
}

TEST_F(VertexTable, CancelLeavesLineAndBuffers) {
  Buffer(p(), Serie(4));
  const Progetto prima = p();
  FRM_COORDINATE d(p(), TipoLineaTabella::Profilo, 0);
  d.Fg2->SetTextMatrix(2, 2, "999");
  d.Commandg_Click(4);
  EXPECT_FALSE(d.Scritto());
  EXPECT_EQ(p().ModelloSezione, prima.ModelloSezione);
  EXPECT_EQ(p().VerticiLineaX, prima.VerticiLineaX);
  EXPECT_EQ(p().NumeroVerticiLinea, 4);
}

TEST_F(VertexTable, DeleteAndInsertWorkOnTheOrderedSelection) {
  auto numeri = [](const FlexGrid& g, int ultima) {
    std::vector<QString> v;
    for (int i = 1; i <= ultima; ++i) v.push_back(g.TextMatrix(i, 1) + "|" + g.TextMatrix(i, 2));
    return v;
  };
  // Rows 3 and 4 go, the vertices with x 50 and 60 move up and take the numbers 3 and 4, and two
  // empty rows are left at the end.
  const std::vector<QString> attese = {"1|10", "2|20", "3|50", "4|60", "|", "|"};
  // The same two rows are selected from the top and from the bottom; the key has to put the ends
  // in order, as a plain loop from row 4 up to row 3 would do nothing.
  for (bool inSu : {false, true}) {
    SCOPED_TRACE(inSu ? "upward" : "downward");
    Buffer(p(), Serie(6));
    FRM_COORDINATE d(p(), TipoLineaTabella::Profilo, 0);
    if (inSu)
      d.Fg2->SetSelection(4, 3, 3, 1);
    else
      d.Fg2->SetSelection(3, 1, 4, 3);
    d.Fg2_KeyDown(Qt::Key_Delete);
    EXPECT_EQ(numeri(*d.Fg2, 6), attese);
  }
  {
    // Inside one column only the current cell is emptied.
    Buffer(p(), Serie(6));
    FRM_COORDINATE d(p(), TipoLineaTabella::Profilo, 0);
    d.Fg2->SetSelection(3, 2, 4, 2);
    d.Fg2_KeyDown(Qt::Key_Delete);
    // The current cell is where the selection ends, (4, 2), so the 30 at its start stays.
    EXPECT_EQ(d.Fg2->TextMatrix(4, 2), "");
    EXPECT_EQ(d.Fg2->TextMatrix(3, 2), "30");
    EXPECT_EQ(d.Fg2->TextMatrix(4, 1), "4");
  }
  {
    Buffer(p(), Serie(4));
    FRM_COORDINATE d(p(), TipoLineaTabella::Profilo, 0);
    // Rows 2 and 3 are selected, from below. Two empty numbered rows open above the old row 2,
    // whose x of 20 is now at row 4 under the number 4.
    d.Fg2->SetSelection(3, 3, 2, 1);
    d.Fg2_KeyDown(Qt::Key_Insert);
    EXPECT_EQ(numeri(*d.Fg2, 7),
              (std::vector<QString>{"1|10", "2|", "3|", "4|20", "5|30", "6|40", "|"}));
  }
  {
    // At the last row of a full grid the grid grows first.
    Buffer(p(), Serie(2000));
    FRM_COORDINATE d(p(), TipoLineaTabella::Profilo, 0);
    const int ultima = d.Fg2->Rows() - 1;
    // Numbers in the spare rows 2001 to 2009 make the grid full; with them empty there would still
    // be room to push rows down.
    for (int r = 2001; r <= ultima; ++r) d.Fg2->SetTextMatrix(r, 1, QString::number(r));
    d.Fg2->SetSelection(ultima, 1, ultima, 3);
    d.Fg2_KeyDown(Qt::Key_Insert);
    // ultima is 2009, so Rows goes from 2010 to 2011. The old last row has become row 2010, row
    // 2009 is open and vertex 2000, above the selection, has not moved.
    EXPECT_EQ(d.Fg2->Rows(), ultima + 2);
    EXPECT_EQ(d.Fg2->TextMatrix(ultima + 1, 1), QString::number(ultima + 1));
    EXPECT_EQ(d.Fg2->TextMatrix(ultima, 2), "");
    EXPECT_EQ(d.Fg2->TextMatrix(2000, 2), "20000");
  }
}

TEST_F(VertexTable, CopyTextPastesBackInEveryLineEnd) {
  Buffer(p(), {{0, 10}, {30.5f, 10}, {100, 25}});
  FRM_COORDINATE d(p(), TipoLineaTabella::Profilo, 0);
  const int righe = d.Fg2->Rows();
  // Each cell is followed by a tab, the last one included, and each row by a carriage return. The
  // header row is left out and 30.5 keeps the point as its decimal sign.
  QString atteso = "1\t0\t10\t\r2\t30.5\t10\t\r3\t100\t25\t\r";
  for (int r = 4; r < righe; ++r) atteso += "\t\t\t\r";
  d.mnucopy_Click();
  const QString copia = QApplication::clipboard()->text();
  EXPECT_EQ(copia, atteso);
  EXPECT_EQ(d.Fg2->Row(), righe - 1);
  EXPECT_EQ(d.Fg2->Col(), 3);
  const auto righeOriginali = Righe(*d.Fg2, 5);

  for (const QString& fine : {QString("\r"), QString("\n"), QString("\r\n")}) {
    // Nothing was confirmed, so the buffers still hold the three vertices and fill this dialog as
    // well. The cells are then cleared, otherwise a paste that did nothing would pass.
    FRM_COORDINATE altra(p(), TipoLineaTabella::Profilo, 0);
    altra.Fg2->ClearRange(1, 1, altra.Fg2->Rows() - 1, 3);
    QString testo = copia;
    testo.replace("\r", fine);
    QApplication::clipboard()->setText(testo);
    altra.Fg2->SetSelection(1, 1, 1, 1);
    altra.mnupaste_Click();
    EXPECT_EQ(Righe(*altra.Fg2, 5), righeOriginali);
  }
}

TEST_F(VertexTable, CommandsOpenTheTablesAndRefitTheView) {
  EXPECT_FALSE(tabellaComandi().NonDisponibile(kComandoTabellaProfilo));
  EXPECT_FALSE(tabellaComandi().NonDisponibile(kComandoTabellaStrato));
  // The executor gets the dialog the command has built and plays the user inside it. If it were
  // not called, the 80 checked after the command would be missing.
  FRM_COORDINATE::ImpostaEsecuzione([](FRM_COORDINATE& d) {
    EXPECT_EQ(d.Tipo(), TipoLineaTabella::Profilo);
    EXPECT_EQ(d.RigheVertici(), 4);
    d.Fg2->SetTextMatrix(4, 3, "80");
    d.Commandg_Click(3);
  });
  Esegui(kComandoTabellaProfilo);
  EXPECT_FLOAT_EQ(p().ModelloSezione.ProfiloTerreno[4].Y, 80.0f);
  EXPECT_GE(p().FinestraYMax, 80.0f);

  // 261 stores into the line chosen in the stratum list, completed to the section's ends.
  ed_->UpdateLayer();
  Controllo(kComandoSceltaStrato).SetListIndex(1);
  FRM_COORDINATE::ImpostaEsecuzione([](FRM_COORDINATE& d) {
    EXPECT_EQ(d.Tipo(), TipoLineaTabella::Strato);
    d.Fg2->ClearRange(1, 1, d.Fg2->Rows() - 1, 3);
    d.Fg2->PasteClip(1, 1, "1\t20\t5\r2\t80\t15\r");
    d.Commandg_Click(3);
  });
  Esegui(kComandoTabellaStrato);
  const RecordLineaSezione& confine = p().ModelloSezione.LineeSezione[1];
  EXPECT_FLOAT_EQ(confine.Vertici[1].X, 0.0f);
  EXPECT_FLOAT_EQ(confine.Vertici[static_cast<std::size_t>(confine.NumeroVertici)].X, 100.0f);
}

TEST_F(VertexTable, ShiftMovesOnlyInteriorVertices) {
  // A line with two ends and no interior vertex must pass through the shift unchanged. Slot 0 is
  // the filler that counting from 1 needs.
  RecordLineaSezione corta;
  corta.Vertici = {{}, {0, 2, kFalso}, {100, 2, kFalso}};
  corta.NumeroVertici = 2;
  p().ModelloSezione.LineeSezione.push_back(corta);
  const auto prima = p().ModelloSezione.LineeSezione;
  for (const char* k : {"-1", "1"}) {
    SCOPED_TRACE(k);
    p().ModelloSezione.LineeSezione = prima;
    // The three boxes take their answers in this order. With 1 and 0 in the last two, a first
    // answer of -1 or 1 gives the same result.
    risposte_.RispondiImmissione(k);
    risposte_.RispondiImmissione("1");
    risposte_.RispondiImmissione("0");
    ed_->StratoTraslaXY();
    const auto& linee = p().ModelloSezione.LineeSezione;
    EXPECT_FLOAT_EQ(linee[1].Vertici[1].X, 0.0f);
    EXPECT_FLOAT_EQ(linee[1].Vertici[2].X, 31.0f);
    EXPECT_FLOAT_EQ(linee[1].Vertici[3].X, 61.0f);
    EXPECT_FLOAT_EQ(linee[1].Vertici[4].X, 100.0f);
    EXPECT_EQ(linee[2], prima[2]);
    EXPECT_EQ(linee[0], prima[0]);
  }
  // A cancelled first box ends before the other two are asked.
  p().ModelloSezione.LineeSezione = prima;
  risposte_.immissioni.clear();
  risposte_.RispondiImmissione(std::nullopt);
  ed_->StratoTraslaXY();
  EXPECT_EQ(risposte_.immissioni.size(), 1u);
  EXPECT_EQ(p().ModelloSezione.LineeSezione, prima);
}

TEST_F(VertexTable, ScreenshotOfATenRowProfileInBothLanguages) {
  Buffer(p(), Serie(10));
  for (const char* codice : {"EN", "IT"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", codice, 3));
    FRM_COORDINATE d(p(), TipoLineaTabella::Profilo, 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.windowTitle().isEmpty());
    // The size is the same in both languages: longer captions must not stretch the dialog.
    EXPECT_EQ(d.size(), QSize(311, 429));
    SalvaScreenshot(d, QString("vertex-table") + (std::string(codice) == "EN" ? "" : "-IT"));
  }
}

}  // namespace
}  // namespace vardo
