// The reinforced-earth report written into the report document: its text services, the layer
// and combination tables, the data chapter with cover and theory, and the results chapter.
#include "reinforced/relazione_tr.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "capitoli_relazione_support.h"
#include "model/archivio_rinforzi.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/disegna_pagina_relazione.h"
#include "platform/text_control.h"
#include "reinforced/calcolo_tr.h"
#include "reinforced/combinazioni_tr.h"
#include "report/accoda_testo_relazione.h"
#include "report/capitoli_teoria_relazione.h"
#include "report/class_indice.h"
#include "report/frm_esporta.h"

namespace vardo {
namespace {

using test::LinguaProva;

using Griglia = std::vector<std::vector<std::string>>;

// Returns the tables in document order, each as a 0-based grid whose row 0 is the heading. It
// walks the direct children of the root frame, so a table nested in another one is not listed.
std::vector<Griglia> Tabelle(QTextDocument& doc) {
  std::vector<Griglia> tutte;
  for (QTextFrame* f : doc.rootFrame()->childFrames()) {
    // A child frame need not be a table; the cast gives null for the others and they are skipped.
    auto* t = qobject_cast<QTextTable*>(f);
    if (!t) continue;
    Griglia g(t->rows(), std::vector<std::string>(t->columns()));
    for (int r = 0; r < t->rows(); ++r)
      for (int c = 0; c < t->columns(); ++c) {
        QTextCursor k = t->cellAt(r, c).firstCursorPosition();
        // Selecting from the first to the last position takes in all paragraphs of the cell. Qt
        // returns paragraph breaks as U+2029, replaced below by a line feed so that a two-line
        // heading compares as "X\n(m)".
        k.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        g[r][c] = k.selectedText().replace(QChar(0x2029), "\n").toStdString();
      }
    tutte.push_back(g);
  }
  return tutte;
}

// The colour and weight of the first occurrence of the text.
struct Aspetto {
  bool trovato = false;
  QColor colore;
  bool grassetto = false;
};
// Uses the default Qt search, which starts at the top of the document and ignores case. Without a
// match it returns the default Aspetto, so callers must look at trovato before they rely on colour
// or weight.
Aspetto AspettoDi(QTextDocument& doc, const std::string& s) {
  const QTextCursor k = doc.find(QString::fromStdString(s));
  if (k.isNull()) return {};
  QTextCursor dentro(&doc);
  // A cursor's character format is that of the character before it. One step past the start of the
  // match therefore reads the first matched character; at the start itself it would read whatever
  // precedes the match.
  dentro.setPosition(k.selectionStart() + 1);
  const QTextCharFormat f = dentro.charFormat();
  return {true, f.foreground().color(), f.fontWeight() >= QFont::Bold};
}

// Paragraph breaks come out as "\n", and table cells are part of the text too, so substring checks
// on the result also see cell contents.
std::string Testo(TextControl& d) { return d.Documento().toPlainText().toStdString(); }

bool Contiene(const std::string& testo, const std::string& cosa) {
  return testo.find(cosa) != std::string::npos;
}

// tipo is also the index into Resistenza, so the strength is stored only in the slot of the
// product's own kind. Width, thickness and diameter are filled for all kinds, which lets the tests
// see which of them the report picks.
ReinforcementProduct Prodotto(int16_t id, int16_t tipo, const std::string& nome, float resistenza) {
  ReinforcementProduct p;
  p.Id = id;
  p.Tipo = tipo;
  p.Descrizione = nome;
  p.Resistenza[tipo] = resistenza;
  p.Larghezza = 40;
  p.Spessore = 5;
  p.Diametro = 12;
  return p;
}

// The lengths 1.456 and 3.456 have three decimals on purpose: the tables must show them rounded as
// 1.46 and 3.46. Only the two factors, the product and the height vary between layers.
LayerTR Strato(int16_t prodotto, float y, float fsS, float fsR) {
  LayerTR s;
  s.Prodotto = prodotto;
  s.X = 0.5f;
  s.Y = y;
  s.Lr = 1.456f;
  s.Le = 2.0f;
  s.Lt = 3.456f;
  s.Lrip = 0.75f;
  s.Lf = 0.4f;
  s.Interasse = 1.0f;
  s.FsSfilamento = fsS;
  s.FsRottura = fsR;
  return s;
}

// Builds the one-column matrix, indexed from 1, in which a force is stored. The results chapter
// prints rows 1 to 4 in this order: Forza(-5, 0, 4, 2) is expected as "-5.0 0.0 4.0 2.0".
ListaSingoli2D Forza(float fx, float fy, float zx, float zy) {
  ListaSingoli2D l;
  l.Dimensiona(4, 1);
  l.Imposta(1, 1, fx);
  l.Imposta(2, 1, fy);
  l.Imposta(3, 1, zx);
  l.Imposta(4, 1, zy);
  return l;
}

// A calculated combination as the run stores it.
CombinationTR Combinazione(const std::string& nome, float csd, float csv, float csq) {
  CombinationTR c;
  c.Nome = nome;
  // These arrays count from 1: Redim to 2 gives usable elements 1 and 2, and element 0 is left as
  // an unused filler. The same holds for the other Redim calls in these fixtures.
  Redim(c.Azioni, 2);
  c.Azioni[1] = {"Self weight", "PPM", 1.0f};
  c.Azioni[2] = {"Earth thrust", "STE", 1.35f};
  for (int i = 1; i <= 8; ++i) c.Coefficienti[i] = 1.0f;
  // One coefficient differs from the neutral 1, so a materials table that reads the wrong slot
  // shows up: its row 1 must say 1.25 and its row 5 must say 1.
  c.Coefficienti[1] = 1.25f;
  Redim(c.Rinforzi, 1);
  c.Rinforzi[1] = Strato(1, 0.5f, 2.5f, 3.25f);
  c.ValoriVerifica[1] = 812.5f;
  c.ValoriVerifica[12] = 250.0f;
  c.ValoriVerifica[13] = 80.0f;
  // The slot order is not the parameter order: csd goes to 20, csq to 21 and csv to 22, while the
  // function takes csd, csv, csq. Swapping the last two would exchange the overturning and bearing
  // verdicts.
  c.ValoriVerifica[20] = csd;
  c.ValoriVerifica[21] = csq;
  c.ValoriVerifica[22] = csv;
  c.MomentoStabilizzante = 900;
  c.MomentoRibaltante = 300;
  c.XRotazione = 4;
  c.YRotazione1 = 0;
  c.YRotazione2 = 6;
  Redim(c.DatiFondazione, 14);
  c.DatiFondazione[1] = 30;
  c.DatiFondazione[6] = 4;
  // Slot 9 is left alone here. The results test sets it in its second combination only, to get the
  // L eccentricity line once.
  c.DatiFondazione[8] = 0.25f;
  // Row 1 holds a pressure and row 2 the abscissa it belongs to. Column 3 is thus 30.25 at x = 4,
  // which the results chapter prints as "x = 4.0" with 30.25 kPa.
  c.PressioniContatto.Dimensiona(2, 3);
  c.PressioniContatto.Imposta(1, 1, 1.75f);
  c.PressioniContatto.Imposta(2, 1, 4);
  c.PressioniContatto.Imposta(1, 2, 95.5f);
  c.PressioniContatto.Imposta(2, 2, 0);
  c.PressioniContatto.Imposta(1, 3, 30.25f);
  c.PressioniContatto.Imposta(2, 3, 4);
  c.NumeroCunei = 1;
  c.DatiCuneo.Dimensiona(10, 1);
  // Each row is first filled with its own number, so a printed wedge row reveals which matrix row
  // every cell came from. The expected drained row is 1, 2, 3, 4, 32.5, 6, 7, 10: rows 8 and 9 do
  // not appear in it.
  for (int i = 1; i <= 10; ++i) c.DatiCuneo.Imposta(i, 1, static_cast<float>(i));
  c.DatiCuneo.Imposta(5, 1, 32.5f);
  c.DatiCuneo.Imposta(8, 1, 0);
  c.CoefficientiSpinta.Dimensiona(4, 1);
  c.CoefficientiSpinta.Imposta(2, 1, 0.307f);
  c.TabellaForze.Dimensiona(3, 10);
  c.TabellaForze.Imposta(1, 10, 80);
  c.TabellaForze.Imposta(2, 10, 250);
  c.TabellaForze.Imposta(3, 10, 600);
  c.SpintaTerreno = Forza(60, 10, 4, 2);
  c.SpintaCoesione = Forza(-5, 0, 4, 2);
  c.IncrementoSismico = Forza(0, 0, 0, 0);
  c.SpintaSovraccarichi = Forza(20, 0, 4, 3);
  c.IncrementoSismicoSovraccarichi = Forza(0, 0, 0, 0);
  c.PesoProprio = Forza(0, 240, 2, 3);
  return c;
}

// A block wall with a strip, a bar, a geosynthetic and a layer of a product the archive lacks.
Progetto Fixture() {
  Progetto p;
  Redim(p.ArchivioRinforzi, 3);
  p.ArchivioRinforzi[1] = Prodotto(1, 0, "Strip 40x5", 360);
  p.ArchivioRinforzi[2] = Prodotto(2, 1, "Bar 12", 450);
  // Id 7 sits at position 3, so the layer that names product 7 is described properly only if the
  // archive is searched by Id and not by position.
  p.ArchivioRinforzi[3] = Prodotto(7, 2, "Grid 60", 60);
  Redim(p.TerreRinforzate, 1);
  ReinforcedEarthTypology& g = p.TerreRinforzate[1];
  g.Descrizione = "Wall north";
  g.TipoOpera = 2;
  g.Condizione = "CD";
  g.FsScorrimento = 1.3f;
  g.FsRibaltamento = 1.5f;
  g.FsCaricoLimite = 2.0f;
  Redim(g.Vertici, 4);
  g.Vertici[1] = {0, 0, kFalso};
  g.Vertici[2] = {4, 0, kFalso};
  g.Vertici[3] = {4, 6, kFalso};
  // 6.125 is exact in binary and lies halfway between two decimals; the geometry table must round
  // it up to 6.13.
  g.Vertici[4] = {0, 6.125f, kFalso};
  g.TerrenoRinforzato = {"Fill", 19, 20, 35, 0, 0, 30, 0, 0};
  g.TerrenoRiempimento = {"Back", 18, 19, 30, 5, 0, 0, 20, 0};
  g.TerrenoFondazione = {"Found", 20, 21, 28, 10, 0, 0, 0, 0};
  Redim(g.Rinforzi, 4);
  // The layers' last two arguments cover the display cases of a factor: -100 is shown as ">1", 0
  // and -3 as "--", and a positive value as a rounded number.
  g.Rinforzi[1] = Strato(1, 0.5f, 0, -100);
  g.Rinforzi[2] = Strato(2, 1.5f, 1.456f, -3);
  g.Rinforzi[3] = Strato(7, 2.5f, -100, 2);
  g.Rinforzi[4] = Strato(99, 3.5f, 1.5f, 1.5f);
  Redim(g.Sovraccarichi, 1);
  g.Sovraccarichi[1].Nome = "12";
  g.Sovraccarichi[1].X = 1;
  g.Sovraccarichi[1].Lx = 3;
  g.Sovraccarichi[1].Q = 10;
  Redim(g.Combinazioni, 1);
  g.Combinazioni[1] = Combinazione("C 1", 1.1f, 1.5f, 3.25f);
  return p;
}

// The context keeps a pointer to the control, so the control must outlive it. The length label is
// padded on purpose: table headings must show it trimmed, as "(m)", while running text keeps its
// blanks.
ContestoRelazioneTR Contesto(TextControl& d) {
  ContestoRelazioneTR c;
  c.testo = &d;
  c.etichettaLunghezze = " m ";
  c.etichettaPesi = "kN/m\u00B3";
  c.etichettaPressioni = "kPa";
  c.etichettaForze = "kN";
  return c;
}

// Gives each test an empty report document, a new index and a private data folder in which it can
// place its own cover and theory pages.
class ReinforcedEarthReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected texts are looked up with TestoLingua, so nothing below makes sense unless the
    // language has loaded; a fatal failure here keeps the test body from running.
    ASSERT_TRUE(lingua_.ok);
    // The index is reached through a shared accessor and would otherwise carry entries from one
    // test into the next, upsetting the counts checked below.
    IndiceRelazione() = std::make_unique<ClassIndice>();
    // Process id and test name together keep parallel runs apart. The folder is removed before it
    // is created in case an earlier run with the same id left files behind.
    cartella_ = std::filesystem::temp_directory_path() /
                ("vardo_tr_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(cartella_);
    std::filesystem::create_directories(cartella_ / "Report" / "DTV");
    std::filesystem::create_directories(cartella_ / "Language");
    std::ofstream(cartella_ / "Language" / "Vardo_EN.csv") << "1;;;x\n";
    documenti_.cartellaDati = cartella_;
    documenti_.lingua = "EN";
  }
  // This runs even if SetUp stopped at its assertion; the path is then still empty and nothing is
  // removed.
  void TearDown() override { std::filesystem::remove_all(cartella_); }
  // The path is relative to the private folder and its parent must already exist: an ofstream does
  // not create folders, and a failed write would go unreported here.
  void Scrivi(const std::filesystem::path& relativo, const std::string& html) {
    std::ofstream(cartella_ / relativo) << "<html><body>" << html << "</body></html>";
  }
  LinguaProva lingua_{"EN"};
  std::filesystem::path cartella_;
  DocumentiRelazioneTR documenti_;
  TextControl d_;
  // Declared after d_, whose address it stores.
  ContestoRelazioneTR c_ = Contesto(d_);
};

// The pattern puts a tab in front, shows at least one and at most two decimals and groups no
// thousands: 2 gives "2.0", 3.14159 gives "3.14" and 12345.678 gives "12345.68". The separator
// replaces only the decimal point.
TEST(ReinforcedEarthReportTexts, FormattaNumeroThroughTheSharedPattern) {
  const struct {
    float v;
    char sep;
    const char* atteso;
  } casi[] = {{2, '.', "\t2.0"},        {3.14159f, '.', "\t3.14"},
              {0.5f, '.', "\t0.5"},     {12345.678f, '.', "\t12345.68"},
              {-7.25f, '.', "\t-7.25"}, {0.5f, ',', "\t0,5"}};
  for (const auto& k : casi) EXPECT_EQ(FormattaNumero(k.v, k.sep), k.atteso) << k.v;
}

TEST(ReinforcedEarthReportTexts, AccodaTestoKeepsFontAndSizeAndMovesTheCaretOnEmptyText) {
  TextControl d;
  d.CursoreAllaFine();
  d.ImpostaCarattere("Courier New");
  d.ImpostaDimensione(14);
  d.InserisciTesto("first");
  // The caret is moved away from the end so that the next call has to bring it back, although it
  // has no text to insert.
  d.ImpostaCursore(0);
  AccodaTestoRelazione(d, "", "", true, 2, 0xFF0000, 0);
  EXPECT_EQ(d.Cursore(), d.Lunghezza());
  // Inserted directly, without a format of its own: it must pick up the bold and red that the call
  // with empty text left at the caret.
  d.InserisciTesto("X");
  AccodaTestoRelazione(d, "second", " ", false, 0, 0, 0);
  const QTextCursor k = d.Documento().find("second");
  ASSERT_FALSE(k.isNull());
  EXPECT_EQ(k.charFormat().fontFamilies().toStringList().value(0), "Courier New");
  EXPECT_EQ(k.charFormat().fontPointSize(), 14);
  const Aspetto x = AspettoDi(d.Documento(), "X");
  EXPECT_TRUE(x.grassetto);
  EXPECT_EQ(x.colore, QColor(255, 0, 0));
}

TEST_F(ReinforcedEarthReport, LayerTableRowsByProductAndFactor) {
  const Progetto p = Fixture();
  RelazioneVerificheRinforzi(c_, p.ArchivioRinforzi, p.TerreRinforzate[1].Rinforzi);
  const std::vector<Griglia> t = Tabelle(d_.Documento());
  ASSERT_EQ(t.size(), 1u);
  const Griglia& g = t[0];
  ASSERT_EQ(g.size(), 5u);
  ASSERT_EQ(g[0].size(), 12u);
  EXPECT_EQ(g[0][1], "X\n(m)");
  EXPECT_EQ(g[0][2], "y\n(m)");
  // The headings show "(m)" without blanks, so this guards against the table code trimming the
  // caller's label in place.
  EXPECT_EQ(c_.etichettaLunghezze, " m ");
  // Each row covers one product case. A strip and a bar have "---" in the two cells that only the
  // geosynthetic fills, with 0.75 and 0.4; a layer whose product is not in the archive leaves all
  // three product cells blank but still shows its lengths and factors.
  const struct {
    int riga;
    std::vector<std::string> celle;
  } attese[] = {
      {1,
       {"1", "0.5", "0.5", "(1)  Strip 40x5", "---", "---", "1.46", "2", "3.46", "1", "--", ">1"}},
      {2, {"2", "0.5", "1.5", "(2)  Bar 12", "---", "---", "1.46", "2", "3.46", "1", "1.46", "--"}},
      {3, {"3", "0.5", "2.5", "(7)  Grid 60", "0.75", "0.4", "1.46", "2", "3.46", "1", ">1", "2"}},
      {4, {"4", "0.5", "3.5", "", "", "", "1.46", "2", "3.46", "1", "1.5", "1.5"}},
  };
  for (const auto& r : attese) EXPECT_EQ(g[r.riga], r.celle) << r.riga;
}

TEST_F(ReinforcedEarthReport, EmptyListsWriteNothingOrTheClosingBreakOnly) {
  // VettoreBase gives a list that holds only the filler at index 0, which counts as empty. The
  // layer report then writes nothing at all, whereas the combination report still ends with one
  // line break.
  RelazioneVerificheRinforzi(c_, Fixture().ArchivioRinforzi, VettoreBase<LayerTR>());
  EXPECT_EQ(d_.Lunghezza(), 0);
  RelazioneCombinazioni(c_, VettoreBase<CombinationTR>());
  EXPECT_EQ(Testo(d_), "\n");
  EXPECT_TRUE(Tabelle(d_.Documento()).empty());
}

TEST_F(ReinforcedEarthReport, CombinationWithoutActionsGetsHeadingRowAndFullMaterials) {
  // Starting from the base vector makes the pushed combinations land at indexes 1 and 2, as the
  // report expects.
  std::vector<CombinationTR> cs = VettoreBase<CombinationTR>();
  cs.push_back(Combinazione("C 1", 1, 1, 1));
  cs.push_back(Combinazione("C 2", 1, 1, 1));
  Redim(cs[2].Azioni, 0);
  RelazioneCombinazioni(c_, cs);
  const std::vector<Griglia> t = Tabelle(d_.Documento());
  // Two tables for each combination, actions and then materials: indexes 0 and 1 belong to "C 1",
  // 2 and 3 to "C 2".
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].size(), 3u);
  // An action row shows number, name and coefficient; the code "STE" stored with the action is not
  // printed.
  EXPECT_EQ(t[0][2], (std::vector<std::string>{"2", "Earth thrust", "1.35"}));
  EXPECT_EQ(t[2].size(), 1u);
  EXPECT_EQ(t[2][0],
            (std::vector<std::string>{"Nr.", TestoLingua(2104, ""), TestoLingua(30766, "")}));
  // A heading and five rows, although the fixture sets eight coefficients.
  ASSERT_EQ(t[3].size(), 6u);
  EXPECT_EQ(t[3][1], (std::vector<std::string>{"1", TestoLingua(2108, ""), "1.25"}));
  EXPECT_EQ(t[3][5], (std::vector<std::string>{"5", TestoLingua(2149, ""), "1"}));
  EXPECT_TRUE(Contiene(Testo(d_), "C 2"));
}

TEST_F(ReinforcedEarthReport, DataChapterWritesEveryDatumInOrder) {
  Progetto p = Fixture();
  // Kh must differ from zero here, or neither seismic line would be written.
  p.TerreRinforzate[1].Kh = 0.1f;
  p.TerreRinforzate[1].Kv = 0.05f;
  ASSERT_EQ(RelazioneDati(c_, p, 1, documenti_), EsitoTesto::Ok);
  const std::string s = Testo(d_);
  EXPECT_EQ(s.substr(0, 2), "\n\n") << "no cover: the text follows the opening line break";
  // The typology is stored as "Wall north"; the chapter title shows it in capitals.
  EXPECT_TRUE(Contiene(s, TestoLingua(890, "") + "\t WALL NORTH"));
  EXPECT_TRUE(Contiene(s, "\t" + TestoLingua(970, "") + "\t0.1\n"));
  EXPECT_TRUE(Contiene(s, "\t" + TestoLingua(971, "") + "\t0.05\n"));
  EXPECT_TRUE(Contiene(s, "\t" + TestoLingua(2149, "") + "\t30.0\t\u00B0"));
  EXPECT_TRUE(Contiene(s, "\t" + TestoLingua(2153, "") + "\t20.0\t\u00B0"));
  EXPECT_TRUE(Contiene(s, "\t" + TestoLingua(1138, "") + "\t10.0\tkPa"));
  EXPECT_EQ(test::Conta(s, std::string(80, '-')), 5);
  const std::vector<Griglia> t = Tabelle(d_.Documento());
  ASSERT_EQ(t.size(), 6u);  // geometry, layers, products, surcharges, actions, materials
  EXPECT_EQ(t[0][4], (std::vector<std::string>{"4", "0.0", "6.13"}));
  // The geometry heading has a blank after the X that the layer table's heading lacks, so the two
  // expected strings are not interchangeable.
  EXPECT_EQ(t[0][0][1], "X \n(m)");
  // A heading and the three archive products; the layer that names product 99 adds no row.
  EXPECT_EQ(t[2].size(), 4u);
  // The kind decides what describes a product: width over thickness for the strip (40/5), the
  // diameter for the bar (12), the kind's name alone for the geosynthetic. The unit follows too,
  // N/mm² for the first two and kN/m for the last.
  EXPECT_EQ(t[2][1][2], TestoLingua(2038, "") + "\n" + TestoLingua(2029, "") + "=40/5");
  EXPECT_EQ(t[2][1][3], "360 N/mm\u00B2");
  EXPECT_EQ(t[2][2][2], TestoLingua(2039, "") + "\n" + TestoLingua(780, "") + "=12");
  EXPECT_EQ(t[2][3], (std::vector<std::string>{"7", "Grid 60", TestoLingua(2040, ""), "60 kN/m"}));
  EXPECT_EQ(t[3][1], (std::vector<std::string>{"1", "12", "1", "0", "3", "0", "10"}));
  EXPECT_EQ(t[3][0][6], "Q\n(kPa)");
  EXPECT_LT(s.find(TestoLingua(2075, "")), s.find(TestoLingua(2076, "")));
  // The data chapter adds no index entries; those come from the results chapter.
  EXPECT_TRUE(IndiceRelazione()->CountElenco() == 0);
}

TEST_F(ReinforcedEarthReport, DataChapterDropsWhatTheTypologyLacks) {
  Progetto p = Fixture();
  p.TerreRinforzate[1].Kv = 0.2f;  // Kh 0: no seismic lines whatever Kv
  Redim(p.TerreRinforzate[1].Sovraccarichi, 0);
  // Emptying the archive and the surcharges removes one table each, taking the six of the full
  // chapter down to four.
  Redim(p.ArchivioRinforzi, 0);
  ASSERT_EQ(RelazioneDati(c_, p, 1, documenti_), EsitoTesto::Ok);
  const std::string s = Testo(d_);
  EXPECT_FALSE(Contiene(s, TestoLingua(970, "")));
  EXPECT_FALSE(Contiene(s, TestoLingua(971, "")));
  EXPECT_FALSE(Contiene(s, TestoLingua(2071, "")));
  EXPECT_EQ(Tabelle(d_.Documento()).size(), 4u);  // geometry, layers, actions, materials
  // The layers of the missing products leave their product cells empty.
  EXPECT_EQ(Tabelle(d_.Documento())[1][1][3], "");
}

TEST_F(ReinforcedEarthReport, CoverAndTheoryAndTheCutByKind) {
  // Each section of the cover lies between an anchor and a second one with the suffix "_end". The
  // report is expected to keep the section of the typology's kind and to cut the text of the other
  // two.
  const std::string sezioni =
      "<p><a name=\"Reinforced_TA\">TA text</a></p><p><a name=\"Reinforced_TA_end\">&nbsp;</a></p>"
      "<p><a name=\"Reinforced_TR\">TR text</a></p><p><a name=\"Reinforced_TR_end\">&nbsp;</a></p>"
      "<p><a name=\"Reinforced_block\">Block text</a></p><p><a "
      "name=\"Reinforced_block_end\">&nbsp;</a></p>";
  Scrivi("Report/cover.htm", "<p>COVER PAGE</p>" + sezioni);
  Scrivi("Report/DTV/Vardo_EN.htm", "<p>THEORY B</p>");
  // Scrivi cannot create this folder, so it has to exist first. The document in it must come
  // before the one in DTV itself, hence the texts A and B.
  std::filesystem::create_directories(cartella_ / "Report" / "DTV" / "RPX");
  Scrivi("Report/DTV/RPX/Vardo_EN.htm", "<p>THEORY A</p>");
  const struct {
    int16_t tipo;
    bool teoria;
    std::vector<std::string> restano, via;
  } casi[] = {
      {0, false, {"TA text"}, {"TR text", "Block text", "THEORY"}},
      {1, true, {"TR text", "THEORY A", "THEORY B"}, {"TA text", "Block text"}},
      {2, false, {"Block text"}, {"TA text", "TR text"}},
  };
  for (const auto& k : casi) {
    // A new control for each kind, so that text left by the previous turn cannot satisfy or spoil
    // the checks.
    TextControl d;
    ContestoRelazioneTR c = Contesto(d);
    Progetto p = Fixture();
    p.TerreRinforzate[1].TipoOpera = k.tipo;
    Redim(p.TerreRinforzate[1].Vertici, 0);  // cover and theory only
    // documenti_ is shared by the turns of the loop, so the theory switch must be set in each of
    // them. Where it is off, the bare word "THEORY" in the first case rules out both documents.
    documenti_.teoria = k.teoria;
    ASSERT_EQ(RelazioneDati(c, p, 1, documenti_), EsitoTesto::Ok);
    const std::string s = Testo(d);
    EXPECT_TRUE(Contiene(s, "COVER PAGE")) << k.tipo;
    for (const std::string& r : k.restano) EXPECT_TRUE(Contiene(s, r)) << k.tipo << " " << r;
    for (const std::string& v : k.via) EXPECT_FALSE(Contiene(s, v)) << k.tipo << " " << v;
    if (k.teoria) {
      EXPECT_LT(s.find("THEORY A"), s.find("THEORY B"));
    }
    EXPECT_FALSE(Contiene(s, TestoLingua(2037, ""))) << "no vertex: no data";
    EXPECT_TRUE(Tabelle(d.Documento()).empty());
    // Kind 1 asks for "Reinforced_Ta": the text goes, the markers spelled otherwise stay.
    if (k.tipo == 1) {
      EXPECT_NE(FindMarkerField(d, "Reinforced_TA_end"), kMarcatoreAssente);
    }
    RelazioneRisultati(c, p, 1);
    EXPECT_EQ(Testo(d), s) << "no vertex: no results either";
  }
}

TEST(DocumentiRelazioneTR, NameFromTheExecutableAndOnlyAnInstalledLanguage) {
  const std::filesystem::path dati = VARDO_DATA_DIR;
  // Only the last part of the executable path matters here. The language keeps the spelling it was
  // given, "en", yet the theory file is found as Vardo_EN.htm.
  const DocumentiRelazioneTR d =
      DocumentiRelazioneProgramma("/opt/elsewhere/vardo", dati, "en", true);
  EXPECT_EQ(d.nomeProgramma, "vardo");
  EXPECT_EQ(d.lingua, "en");
  EXPECT_EQ(DocumentoTeoriaTR(d, false), dati / "Report" / "DTV" / "Vardo_EN.htm");
  EXPECT_EQ(DocumentoCopertinaTR(d), dati / "Report" / "cover.htm");
  // A language that is unknown, empty or malformed must give an empty path, never one built from
  // the string, which could otherwise point outside the data folder.
  for (const char* lingua : {"../../etc/passwd", "XX", "", "E N"})
    EXPECT_TRUE(
        DocumentoTeoriaTR(DocumentiRelazioneProgramma("/usr/bin/vardo", dati, lingua, true), false)
            .empty())
        << lingua;
  // A program name that would leave the folder keeps the program's own.
  EXPECT_EQ(DocumentiRelazioneProgramma("/x/..", dati, "EN", true).nomeProgramma, "Vardo");
}

TEST_F(ReinforcedEarthReport, VerdictsAgainstTheTypologysOwnMinima) {
  // The minimum is 1.5 for all three checks. 1.0 fails, and 1.5 passes because equality counts as
  // satisfied, even though the text then reads ">1.5". For sliding and overturning, -100 gives no
  // verdict, only the ratio shown as ">1".
  const struct {
    float valore;
    const char* atteso;  // "", red or green
  } casi[] = {{-100, ""}, {1.0f, "red"}, {1.5f, "green"}, {2.25f, "green"}};
  for (const auto& k : casi) {
    TextControl d;
    ContestoRelazioneTR c = Contesto(d);
    ReinforcedEarthTypology g = Fixture().TerreRinforzate[1];
    // Replaces the fixture's 1.3, 1.5 and 2.0 by one value, so that the same expected number fits
    // every check.
    g.FsScorrimento = g.FsRibaltamento = g.FsCaricoLimite = 1.5f;
    // Filled by hand because the external checks are called directly; the tests that go through
    // RelazioneRisultati do not set it.
    c.CombinazioneRelazione = "C 1";
    RelazioneVerificheEsterne(c, Combinazione("C 1", k.valore, k.valore, k.valore), g);
    const std::string s = Testo(d);
    const std::string atteso = k.atteso;
    struct Verifica {
      std::string no, si, simbolo;
      int32_t idRapporto;
    };
    // The bearing check is left out of this list because it treats -100 differently and is tested
    // after the loop.
    for (const Verifica& v :
         {Verifica{TestoLingua(30674, ""), TestoLingua(30802, ""), "Csd", 30673},
          Verifica{TestoLingua(30676, ""), TestoLingua(30677, ""), "Csv", 30675}}) {
      if (atteso.empty()) {
        EXPECT_TRUE(Contiene(
            s, TestoLingua(v.idRapporto, "") + (v.simbolo == "Csd" ? " (Csd)" : " Csv") + "\t>1"));
        EXPECT_FALSE(Contiene(s, v.no + " " + v.simbolo));
        EXPECT_FALSE(Contiene(s, v.si + " " + v.simbolo));
        continue;
      }
      const std::string riga =
          atteso == "red" ? v.no + " " + v.simbolo + "<1.5" : v.si + " " + v.simbolo + ">1.5";
      // The colour is read from the verdict line itself, which also proves that the symbol and the
      // minimum were written next to the wording.
      const Aspetto a = AspettoDi(d.Documento(), riga);
      ASSERT_TRUE(a.trovato) << riga;
      EXPECT_TRUE(a.grassetto);
      EXPECT_EQ(a.colore, atteso == "red" ? QColor(255, 0, 0) : QColor(0, 128, 0)) << riga;
    }
    // A bearing ratio of -100 is compared as a number.
    const bool sotto = k.valore < 1.5f;
    const std::string csq =
        sotto ? TestoLingua(30690, "") + " Csq<1.5" : TestoLingua(30693, "") + " Csq>1.5";
    const Aspetto a = AspettoDi(d.Documento(), csq);
    ASSERT_TRUE(a.trovato) << csq;
    EXPECT_EQ(a.colore, sotto ? QColor(255, 0, 0) : QColor(0, 128, 0));
  }
}

TEST_F(ReinforcedEarthReport, ResultsChapterHeaderTablesAndIndexEntries) {
  Progetto p = Fixture();
  ReinforcedEarthTypology& g = p.TerreRinforzate[1];
  g.Combinazioni.push_back(Combinazione("C 2", 1, 1, 1));
  g.Combinazioni[2].DatiFondazione[9] = 0.5f;
  // With a length of zero the foundation length line must be missing; the condition test sets 12
  // and expects it.
  g.LunghezzaFondazione = 0;
  // Method 1 selects the Brinch Hansen - Vesic heading. The condition test leaves the fixture's
  // default and gets Terzaghi.
  g.MetodoCarico = 1;
  RelazioneRisultati(c_, p, 1);
  const std::string s = Testo(d_);
  EXPECT_EQ(test::Conta(s, TestoLingua(30561, "") + " [" + TestoLingua(1024, "") + "]"), 2);
  // The double blank before "m" is the separator followed by the padded label " m ".
  EXPECT_TRUE(Contiene(s, TestoLingua(30562, "") + " (xr1,yr1) = (4.0/0.0)  m "));
  EXPECT_TRUE(Contiene(s, TestoLingua(30562, "") + " (xr2,yr2) = (4.0/6.0)  m "));
  EXPECT_TRUE(Contiene(s, std::string("Bearing capacity: BRINCH HANSEN - VESIC")));
  EXPECT_FALSE(Contiene(s, " " + TestoLingua(779, "") + "      \t"));
  EXPECT_EQ(test::Conta(s, " " + TestoLingua(30683, "") + " L"), 1)
      << "only the combination with an L eccentricity";
  EXPECT_TRUE(Contiene(s, "\t1.0\t2.0\t3.0\t4.0\t32.5\t6.0\t7.0\t10.0\t\n"))
      << "wedge row under CD";
  EXPECT_TRUE(Contiene(s, " Nq" + std::string(30, ' ') + "\t0.0"));
  EXPECT_TRUE(Contiene(s, "x = 4.0\t" + TestoLingua(30696, "") + "... \t30.25 kPa"));
  EXPECT_TRUE(
      Contiene(s, TestoLingua(30804, "") + " " + TestoLingua(477, "") + "\t-5.0\t0.0\t4.0\t2.0"));
  const ClassIndice& indice = *IndiceRelazione();
  // Five titles for each of the two combinations.
  ASSERT_EQ(indice.CountElenco(), 10);
  const std::string titoli[5] = {TestoLingua(30430, ""), TestoLingua(30431, ""),
                                 TestoLingua(30432, ""), "Bearing capacity",
                                 TestoLingua(30433, "")};
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 5; ++i) {
      // Index entries count from 1 and run combination by combination: k = 1 and i = 2 give entry
      // 8, the third title of "C 2".
      EXPECT_EQ(indice.GetTitolo(k * 5 + i + 1), (k == 0 ? "C 1-" : "C 2-") + titoli[i]);
      EXPECT_EQ(indice.GetIndent(k * 5 + i + 1), 0);
    }
}

// The wedge table's symbols are the Greek letters in either language, beta among them.
TEST_F(ReinforcedEarthReport, TheWedgeSymbolsAreGreekInBothLanguages) {
  for (const char* codice : {"EN", "IT"}) {
    SCOPED_TRACE(codice);
    LinguaProva lingua(codice);
    ASSERT_TRUE(lingua.ok);
    TextControl d;
    ContestoRelazioneTR c = Contesto(d);
    Progetto p = Fixture();
    RelazioneRisultati(c, p, 1);
    const std::string s = Testo(d);
    EXPECT_TRUE(Contiene(s, "\tQi\tQf\t\u03B3\t\u03B5\t\u03C6\t\u03B4\tc\t\u03B2"));
    EXPECT_TRUE(Contiene(s, "\t\u03B4\t" + TestoLingua(30091, "")));
    // U+00DF is the German sharp s, which looks much like beta. It must not occur anywhere in the
    // chapter, not just in the heading row.
    EXPECT_FALSE(Contiene(s, "\u00DF"));
  }
}

TEST_F(ReinforcedEarthReport, ConditionWordsAndUndrainedFriction) {
  // The codes are compared with their case. "CU" prints its word and a friction of 0.0, while "cu"
  // is not recognised: the brackets show "1" and the friction stays at the stored 32.5.
  const struct {
    const char* condizione;
    std::string parola;
    const char* attrito;
  } casi[] = {{"CD", TestoLingua(1024, ""), "32.5"},
              {"CU", TestoLingua(1025, ""), "0.0"},
              {"cu", "1", "32.5"}};
  for (const auto& k : casi) {
    TextControl d;
    ContestoRelazioneTR c = Contesto(d);
    Progetto p = Fixture();
    p.TerreRinforzate[1].Condizione = k.condizione;
    p.TerreRinforzate[1].LunghezzaFondazione = 12;
    RelazioneRisultati(c, p, 1);
    const std::string s = Testo(d);
    EXPECT_TRUE(Contiene(s, " [" + k.parola + "]")) << k.condizione;
    // The neighbours 4.0 and 6.0 are rows 4 and 6 of the wedge data; they pin the friction to its
    // own column.
    EXPECT_TRUE(Contiene(s, "\t4.0\t" + std::string(k.attrito) + "\t6.0")) << k.condizione;
    EXPECT_TRUE(Contiene(s, std::string("Bearing capacity: TERZAGHI")));
    EXPECT_TRUE(Contiene(s, " " + TestoLingua(779, "") + "      \t12.0\t m "));
  }
}

TEST_F(ReinforcedEarthReport, NoCombinationsAndBadIndexes) {
  Progetto p = Fixture();
  // There is one typology, at index 1, so these are the filler, a negative index and one past the
  // end. Both chapters must return without reading a typology.
  for (const int16_t t : {0, -1, 2}) {
    RelazioneRisultati(c_, p, t);
    EXPECT_EQ(RelazioneDati(c_, p, t, documenti_), EsitoTesto::Ok);
  }
  // Taken after the loop, so that the last check measures only what a typology with vertices but
  // no combinations adds: a single line break.
  const std::string prima = Testo(d_);
  Redim(p.TerreRinforzate[1].Combinazioni, 0);
  RelazioneRisultati(c_, p, 1);
  EXPECT_EQ(Testo(d_), prima + "\n");
}

// Renders the page that holds the first occurrence of the text and saves it as a screenshot. The
// assertion leaves only this helper, so the calling test goes on after a failure.
void SalvaPagina(TextControl& d, const std::string& testo, const QString& nome) {
  // The index in the plain text serves as a document position for PaginaDi; the search respects
  // case, so the text must be given as printed.
  const int dove = d.Documento().toPlainText().indexOf(QString::fromStdString(testo));
  ASSERT_GE(dove, 0) << testo;
  const double scala = 1.25;
  QImage im(static_cast<int>(DaTwipCm(d.LarghezzaPagina()) * scala),
            static_cast<int>(DaTwipCm(d.AltezzaPagina()) * scala), QImage::Format_RGB32);
  im.fill(Qt::lightGray);
  QPainter pittore(&im);
  DisegnaPaginaRelazione(d, d.PaginaDi(dove), pittore, scala);
  // The painter must be finished before the image it draws on is saved.
  pittore.end();
  EXPECT_FALSE(SalvaScreenshot(im, nome).isEmpty());
}

// A block wall 6 m high with four geosynthetic layers and a surcharge, designed by the engine
// for the first two combinations of the partial-factor set, in metres and tonnes.
Progetto TipologiaCalcolata() {
  Progetto p;
  p.ArchivioRinforzi = ProdottiRinforzoPredefiniti();
  Redim(p.TerreRinforzate, 1);
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  t.Descrizione = "Wall north";
  t.TipoOpera = 2;
  // The first, empty vertex is the filler for index 0; the outline itself is 5 m wide and 6 m
  // high.
  t.Vertici = {{}, {0, 0, kVero}, {0, 3, kVero}, {0, 6, kFalso}, {5, 6, kFalso}, {5, 0, kFalso}};
  t.BaseBlocco = 0.5f;
  t.AltezzaBlocco = 3;
  t.PesoBlocco = 2.2f;
  t.ResistenzaTraBlocchi = 0.5f;
  t.AttritoParete = 10;
  t.AttritoFondazione = 30;
  t.Kh = 0.1f;
  t.TerrenoRinforzato = {"fill", 2, 2.1f, 32, 0, 0, 28, 0, 0.8f};
  t.TerrenoRiempimento = {"backfill", 1.8f, 1.9f, 30, 0.2f, 0, 0, 15, 0};
  t.TerrenoFondazione = {"foundation", 1.9f, 2, 30, 1, 0, 0, 0, 0};
  t.ProfonditaFondazione = 0.5f;
  t.MetodoCarico = 1;
  t.FsScorrimento = 5;  // out of reach: the sliding verdict is red, overturning green
  t.FsRibaltamento = 1.1f;
  t.FsCaricoLimite = 1.2f;
  t.Rinforzi.resize(5);
  for (std::size_t j = 1; j <= 4; ++j) {
    t.Rinforzi[j].Prodotto = 3;
    // Gives heights of 0, 1.5, 3 and 4.5 m for layers 1 to 4.
    t.Rinforzi[j].Y = 1.5f * static_cast<float>(j) - 1.5f;
    t.Rinforzi[j].Lt = 4;
    t.Rinforzi[j].Interasse = 1;
  }
  SurchargeTR s;
  s.Nome = "Q1";
  s.X = 1;
  s.X2 = 3;
  s.Y = s.Y2 = 6;
  s.Lx = 2;
  s.Q = 2;
  t.Sovraccarichi = {SurchargeTR{}, s};
  CombinazioniDefault(1, t.Combinazioni, {std::string(), "Q1"});
  // Keeps the filler and combinations 1 and 2, which is why the page test expects each verdict
  // twice and ten index entries.
  t.Combinazioni.resize(3);
  UnitaVisualizzazione u;
  // Factors of 1 leave the engine's numbers unconverted, so they match the metre and tonne labels
  // below.
  u.FattoreLunghezze = u.FattorePesi = u.FattorePressioni = u.FattoreForze = 1;
  u.EtichettaLunghezze = "m";
  u.EtichettaPesi = "t/m\u00B3";
  u.EtichettaPressioni = "t/m\u00B2";
  u.EtichettaForze = "t";
  StatoMotoreTR motore;
  std::string stato;
  // The project is returned filled by the engine. This check does not stop the helper, so after a
  // failed calculation the caller's own checks run as well.
  EXPECT_TRUE(CalcoloTerraRinforzata(p, motore, u, 1, "CD", 0, stato).Completato);
  return p;
}

TEST(ReinforcedEarthReportPages, CalculatedTypologyInTheReportWindow) {
  for (const char* codice : {"EN", "IT"}) {
    LinguaProva lingua(codice);
    ASSERT_TRUE(lingua.ok);
    // Collects the messages meant for the user during this turn; the last check requires that
    // there were none.
    RisponditoreTest porta;
    const Progetto p = TipologiaCalcolata();
    FRM_ESPORTA* f = FRM_ESPORTA::Mostra();
    ASSERT_NE(f, nullptr);
    TextControl& d = f->TXTextControl1;
    // The control belongs to the report window, so it is emptied before the chapters are written
    // into it.
    d.ImpostaTesto("");
    IndiceRelazione() = std::make_unique<ClassIndice>();
    ContestoRelazioneTR c = Contesto(d);
    c.etichettaLunghezze = "m";
    c.etichettaForze = "t";
    c.etichettaPesi = "t/m\u00B3";
    c.etichettaPressioni = "t/m\u00B2";
    const DocumentiRelazioneTR doc =
        DocumentiRelazioneProgramma("/usr/bin/vardo", VARDO_DATA_DIR, codice, true);
    ASSERT_EQ(RelazioneDati(c, p, 1, doc), EsitoTesto::Ok);
    RelazioneRisultati(c, p, 1);
    ASSERT_EQ(IndiceRelazione()->CountElenco(), 10);
    // Must follow both chapters, since the entries it prints are gathered while the results are
    // written.
    IndiceRelazione()->StampaIndice(d, "Index");
    const std::string s = Testo(d);
    // Sliding against 5 fails, overturning against 1.1 holds, in both combinations.
    EXPECT_EQ(test::Conta(s, TestoLingua(30674, "") + " Csd<5"), 2);
    EXPECT_EQ(test::Conta(s, TestoLingua(30677, "") + " Csv>1.1"), 2);
    EXPECT_EQ(AspettoDi(d.Documento(), TestoLingua(30674, "") + " Csd<5").colore,
              QColor(255, 0, 0));
    EXPECT_EQ(AspettoDi(d.Documento(), TestoLingua(30677, "") + " Csv>1.1").colore,
              QColor(0, 128, 0));
    const std::string suffisso = std::string(codice) == "EN" ? "" : "-it";
    SalvaPagina(d, "WALL NORTH", QString::fromStdString("tr-report-data" + suffisso));
    SalvaPagina(d, TestoLingua(30432, ""), QString::fromStdString("tr-report-results" + suffisso));
    f->close();
    // Carries out pending deletions now, as no event loop runs here to do it before the next
    // language asks for the window again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(porta.messaggi.empty());
  }
}

}  // namespace
}  // namespace vardo
