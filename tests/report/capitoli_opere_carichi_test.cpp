/*
 * Checks the report chapters on soil data, works, reinforcement and loads, first writer by writer
 * and then through CreateCalculationReport. A writer takes the project and a context that points
 * at the target document; the tests read cells back by table id, row and column, with rows and
 * columns counted from 1. Units, the language table and the report index are global, so tests set
 * what they depend on before writing. OpereDiProva and RinforziDiProva supply works that include
 * unknown types, and ModelloCompleto joins them into one project for the driver tests and the
 * screenshots.
 */
#include "report/capitoli_opere_carichi.h"

#include <limits>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/disegna_pagina_relazione.h"
#include "platform/text_control.h"
#include "report/class_indice.h"

namespace vardo {
namespace {

// The three bytes are equal, so the colour compares the same in red-green-blue and in
// blue-green-red order.
constexpr uint32_t kIntestazione = 0xC0C0C0;

// Only the force unit varies: 15 prints kN and 18 prints t, as the labels checked below show. The
// setting is global and lasts into the next test, so tests that depend on it set it first.
void Unita(int32_t forze) {
  int32_t l = 11, w = 5, pr = 6, f = forze;
  ImpostaUnita(l, w, pr, f);
}

struct Cella {
  int tabella, riga, colonna;
  std::string testo;
};

// Gives each test a fresh document and index and an empty language table, so that titles come from
// the writers' own defaults unless a test loads a language.
class ReportChapters : public ::testing::Test {
 protected:
  TextControl d;
  ContestoRelazione c;
  Progetto p;

  void SetUp() override {
    IndiceRelazione() = std::make_unique<ClassIndice>();
    ImpostaTabellaLingua({});
    Unita(15);
    c.ControlloRelazione = &d;
    c.ColoreIntestazioneRelazione = kIntestazione;
    c.EtichettaLunghezzaRelazione = "m";
    c.separatoreDecimale = ',';
  }
  void TearDown() override {
    IndiceRelazione().reset();
    ImpostaTabellaLingua({});
  }

  std::string Testo() { return d.TestoSemplice().toStdString(); }

  // A wrong cell is reported with its table, row and column, and the check goes on with the
  // others.
  void Controlla(const std::vector<Cella>& celle) {
    for (const Cella& k : celle)
      EXPECT_EQ(d.TestoCella(k.tabella, k.riga, k.colonna), k.testo)
          << "table " << k.tabella << " row " << k.riga << " column " << k.colonna;
  }

  // Every table of the document, in order, with the heading colour on its first row.
  std::vector<QTextTable*> Tabelle() {
    // Tables are frames to Qt, so they are found among the children of the root frame;
    // qobject_cast drops any other frame.
    std::vector<QTextTable*> t;
    for (QTextFrame* f : d.Documento().rootFrame()->childFrames())
      if (auto* q = qobject_cast<QTextTable*>(f)) t.push_back(q);
    return t;
  }
  void TutteStilizzate() {
    // rgb() carries the alpha in its top byte; the mask leaves the three colour bytes.
    for (QTextTable* t : Tabelle())
      for (int col = 0; col < t->columns(); ++col)
        EXPECT_EQ(t->cellAt(0, col).format().background().color().rgb() & 0xFFFFFF, kIntestazione)
            << col;
  }
};

// dinamici is the text of the layer's extra data, its parts separated by '|'.
RecordStrato Strato(const std::string& dinamici) {
  RecordStrato s;
  s.DatiAggiuntivi = dinamici;
  return s;
}

TEST_F(ReportChapters, DynamicDataNothingWhenNoLayerHasAny) {
  // " x " and the three blanks count as no data: a text must have more than one character once its
  // outer blanks are gone.
  p.StratiTerreno = {RecordStrato{}, Strato(""), Strato(" x "), Strato("   ")};
  int16_t tabella = 200;
  ReportDynamicSoilData(p, c, tabella);
  EXPECT_EQ(Testo(), "");
  EXPECT_TRUE(Tabelle().empty());
}

TEST_F(ReportChapters, DynamicDataEveryLayerARowAndShortTextsGiveEmptyCells) {
  // Layer 2 has all seven parts, 3 a one-character text, 4 four parts only.
  p.StratiTerreno = {RecordStrato{}, Strato(""),        Strato("10|20|30,5|1.2|15|0.3|2"),
                     Strato("x"),    Strato("1|2|3|4"), Strato("")};
  // One layer with data is enough for all five to get a row. The first five parts fill columns 2
  // to 6 as typed, with comma or point; the sixth and seventh are not printed. In layer 4 the
  // fourth part, "4", lands in column 5 and column 6 stays empty.
  int16_t tabella = 200;
  ReportDynamicSoilData(p, c, tabella);
  EXPECT_NE(
      Testo().find(
          "G0: Modulo di taglio dinamico a basse  deformazioni; G: Modulo di taglio dinamico; "
          "Dr: Densità relativa; OCR: Grado di sovraconsolidazione; IP: Indice di plasticità."),
      std::string::npos);
  ASSERT_EQ(d.Righe(200), 6);
  ASSERT_EQ(d.Colonne(200), 6);
  Controlla({{200, 1, 2, "G0\n(KPa)"},
             {200, 1, 3, "G\n(KPa)"},
             {200, 1, 4, "Dr\n(%)"},
             {200, 1, 5, "OCR"},
             {200, 1, 6, "IP\n(%)"},
             {200, 2, 1, "1"},
             {200, 2, 2, ""},
             {200, 3, 1, "2"},
             {200, 3, 2, "10"},
             {200, 3, 4, "30,5"},
             {200, 3, 5, "1.2"},
             {200, 3, 6, "15"},
             {200, 4, 1, "3"},
             {200, 4, 2, ""},
             {200, 5, 1, "4"},
             {200, 5, 2, "1"},
             {200, 5, 5, "4"},
             {200, 5, 6, ""},
             {200, 6, 1, "5"}});
  TutteStilizzate();
}

TEST_F(ReportChapters, DemDataPerLayerEachColumnOnItsOwnList) {
  // The table is as long as the longest list: five friction values give five rows and the heading.
  // Column 1 numbers the cohesions only, so rows 5 and 6 have an angle but no number, and a list
  // that ends early leaves its cells empty.
  Redim(p.ParametriDEMStrati, 4);
  RecordParametriDEM& a = p.ParametriDEMStrati[1];
  a.Coesione = {0, 1, 2, 3};
  a.SpostamentiCoesione = {0, 10, 20, 30};
  a.Attrito = {0, 30, 29, 28, 27, 26.5f};
  a.SpostamentiAttrito = {0, 1, 2, 3, 4, 5};
  a.RigidezzaNormale = {0, 1000, 2000};
  a.RigidezzaTangenziale = {0, 500, 600};
  // Layer 2 was never stored; layer 3's displacements stop short of its cohesions.
  RecordParametriDEM& b = p.ParametriDEMStrati[3];
  b.Coesione = {0, 4, 5};
  b.SpostamentiCoesione = {0, 0.5f};
  p.ParametriDEMStrati[4].Coesione = {0};  // created empty: no data
  int16_t tabella = 200;
  ReportDemData(p, c, tabella);

  const std::string t = Testo();
  EXPECT_NE(t.find("DEM Strato...1"), std::string::npos);
  EXPECT_EQ(t.find("DEM Strato...2"), std::string::npos);
  EXPECT_NE(t.find("DEM Strato...3"), std::string::npos);
  EXPECT_EQ(t.find("DEM Strato...4"), std::string::npos);
  ASSERT_EQ(Tabelle().size(), 2u);
  // The 200 passed in is not used as an id: the tables take 1 and 2, and the variable comes back
  // with the last of them.
  EXPECT_EQ(tabella, 2);
  ASSERT_EQ(d.Righe(1), 6);
  EXPECT_EQ(d.Colonne(1), 7);
  Controlla({{1, 1, 2, "Coesione\n(kN/m²)"},
             {1, 1, 3, "Spostamento\n(mm)"},
             {1, 1, 4, "Angolo resistenza a taglio\n(°)"},
             {1, 1, 6, "Rigidezza normale\n(KN/m3)"},
             {1, 2, 1, "1"},
             {1, 2, 2, "1"},
             {1, 2, 3, "10"},
             {1, 2, 4, "30"},
             {1, 2, 6, "1000"},
             {1, 2, 7, "500"},
             {1, 4, 1, "3"},
             {1, 4, 6, ""},
             {1, 5, 1, ""},
             {1, 5, 2, ""},
             {1, 5, 4, "27"},
             {1, 5, 5, "4"},
             {1, 5, 6, ""},
             {1, 6, 1, ""},
             {1, 6, 4, "26,5"},
             {1, 6, 5, "5"},
             {1, 6, 7, ""},
             {2, 2, 2, "4"},
             {2, 2, 3, "0,5"},
             {2, 3, 1, "2"},
             {2, 3, 2, "5"},
             {2, 3, 3, ""}});
  TutteStilizzate();
}

// The works fixture: three walls of one type, one of an unknown type, piles and anchors.
void OpereDiProva(Progetto& p) {
  RecordOpere& o = p.Opere;
  RecordTipoMuro m;
  m.Hm = 3.25f;
  m.Bv = 1.5f;
  m.Bm = 2;
  m.St = 0.3f;
  m.Sb = 0.6f;
  m.PesoSpecifico = 2.5f;
  RecordTipoMuro basso = m;
  basso.Hm = 3;
  o.TipiMuro = {RecordTipoMuro{}, m, basso};
  // Walls name their type by its index in TipiMuro, and 9 is past the end. Wall 2 is inactive but
  // must print like the others.
  auto muro = [](float x, float y, int16_t tipo, Flag attivo) {
    RecordMuro r;
    r.Posizione = {x, y};
    r.IndiceTipo = tipo;
    r.Attivo = attivo;
    return r;
  };
  o.MuriSezione = {
      RecordMuro{},          muro(12.345f, 4.5f, 1, kVero), muro(12.125f, 4.125f, 1, kFalso),
      muro(20, 5, 1, kVero), muro(30, 6, 2, kVero),         muro(40, 7, 9, kVero)};

  // The four pile types differ in MetodoPalo: 0 is the shear strength of the section, 1 and 2 are
  // the two published methods, and 7 matches no method, so its cell stays empty. Only the type
  // with method 0 gives shear and moment values; the first pile prints "--" there.
  RecordTipoPalo broms;
  broms.MetodoPalo = 1;
  broms.DiametroPalo = 0.8f;
  broms.LunghezzaPalo = 12;
  broms.InclinazionePalo = 90;
  broms.InterassePali = 1.5f;
  RecordTipoPalo taglio = broms;
  taglio.MetodoPalo = 0;
  taglio.ResistenzaTaglioPalo = 250.5f;
  taglio.MomentoRotturaPalo = 150;
  RecordTipoPalo ito = broms;
  ito.MetodoPalo = 2;
  RecordTipoPalo ignoto = broms;
  ignoto.MetodoPalo = 7;
  o.TipiPalo = {RecordTipoPalo{}, broms, taglio, ito, ignoto};
  auto palo = [](float x, float y, int16_t tipo) {
    RecordPalo r;
    r.Testa = {x, y};
    r.IndiceTipo = tipo;
    return r;
  };
  // The last pile has type index 0, the empty entry, which must read as no type at all.
  o.PaliSezione = {RecordPalo{},   palo(12.345f, 8, 1), palo(14, 8.5f, 2),
                   palo(15, 9, 3), palo(16, 9, 4),      palo(17, 9, 0)};

  RecordTipoTirante tirante;
  tirante.LunghezzaLiberaTirante = 4;
  tirante.LunghezzaBulboTirante = 8;
  tirante.DiametroBulboTirante = 0.7f;
  tirante.InclinazioneTirante = 15;
  tirante.TiroTirante = 250;
  o.TipiTirante = {RecordTipoTirante{}, tirante};
  auto ancora = [](float x, float y, int16_t tipo) {
    RecordTirante r;
    r.Posizione = {x, y};
    r.IndiceTipo = tipo;
    return r;
  };
  // Index -2 checks the lower bound: it must give "--" and not be used on the list.
  o.TirantiSezione = {RecordTirante{}, ancora(5.125f, 3, 1), ancora(6, 3.5f, 1), ancora(7, 4, -2)};
}

TEST_F(ReportChapters, WallsPilesAndAnchorsCells) {
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
  OpereDiProva(p);
  // Numbers that are not finite read as the general form's 0.
  p.Opere.MuriSezione[5].Posizione.Y = std::numeric_limits<float>::quiet_NaN();
  p.Opere.PaliSezione[5].Testa.Y = std::numeric_limits<float>::infinity();
  ReportWalls(p, c);
  ReportPiles(p, c);
  // Walls and piles take ids 1 and 2 by themselves, while the anchors' table is addressed by the
  // id passed in, 107.
  d.ImpostaCursore(0);
  ReportAnchors(p, c, 107);
  ASSERT_EQ(d.Colonne(1), 9);
  ASSERT_EQ(d.Righe(1), 6);
  ASSERT_EQ(d.Colonne(2), 10);
  ASSERT_EQ(d.Righe(2), 6);
  ASSERT_EQ(d.Colonne(107), 8);
  ASSERT_EQ(d.Righe(107), 4);
  // 12.125 is an exact tie in binary, so the rounding rule shows: the walls print 12,12, and 4.125
  // as 4,12, while the anchors print 5.125 as 5,13. 12.345 as a float lies just above the tie and
  // gives 12,35 under both rules.
  Controlla({
      // Walls: coordinates rounded half to even, the slab widths before the height.
      {1, 1, 1, "N°"},
      {1, 1, 2, "x \n(m)"},
      {1, 1, 3, "y \n(m)"},
      {1, 1, 4, "Base mensola a valle\n(m)"},
      {1, 1, 6, "Altezza muro\n(m)"},
      {1, 1, 9, "Peso specifico muro\n(t/m³)"},
      {1, 2, 1, "1"},
      {1, 2, 2, "12,35"},
      {1, 2, 3, "4,5"},
      {1, 2, 4, "1,5"},
      {1, 2, 5, "2"},
      {1, 2, 6, "3,25"},
      {1, 2, 7, "0,3"},
      {1, 2, 8, "0,6"},
      {1, 2, 9, "2,5"},
      {1, 3, 2, "12,12"},
      {1, 3, 3, "4,12"},
      {1, 3, 6, "3,25"},
      {1, 4, 1, "3"},
      {1, 4, 6, "3,25"},
      {1, 5, 6, "3"},
      // A type that is not there: "--", and the next chapter's bookmark stays out of the last cell.
      {1, 6, 1, "5"},
      {1, 6, 2, "40"},
      {1, 6, 3, "0"},
      {1, 6, 4, "--"},
      {1, 6, 9, "--"},
      // Piles: coordinates as stored, "--" for what is not given.
      {2, 1, 2, "x \n(m)"},
      {2, 1, 4, "Diametro\n(m)"},
      {2, 1, 6, "Inclinazione\n(°)"},
      {2, 1, 7, "Interasse\n(m)"},
      {2, 1, 8, "Resistenza a taglio\n(kN/m²)"},
      {2, 1, 9, "Momento di plasticizzazione\n(kN*m)"},
      {2, 1, 10, "Metodo di stabilizzazione"},
      {2, 2, 2, "12,35"},
      {2, 2, 4, "0,8"},
      {2, 2, 6, "90"},
      {2, 2, 7, "1,5"},
      {2, 2, 8, "--"},
      {2, 2, 9, "--"},
      {2, 2, 10, "Metodo Broms (1964)"},
      {2, 3, 8, "250,5"},
      {2, 3, 9, "150"},
      {2, 3, 10, "Resistenza a taglio della sezione"},
      {2, 4, 10, "Metodo T. Ito & T. Matsui (1975)"},
      {2, 5, 10, ""},
      {2, 6, 2, "17"},
      {2, 6, 3, "0"},
      {2, 6, 4, "--"},
      {2, 6, 10, "--"},
      // Anchors: "x" and "y" without a blank, coordinates as stored.
      {107, 1, 2, "x\n(m)"},
      {107, 1, 3, "y\n(m)"},
      {107, 1, 4, "Lunghezza libera\n(m)"},
      {107, 1, 7, "Inclinazione\n(°)"},
      {107, 1, 8, "Tiro\n(kN)"},
      {107, 2, 2, "5,13"},
      {107, 2, 4, "4"},
      {107, 2, 5, "8"},
      {107, 2, 6, "0,7"},
      {107, 2, 7, "15"},
      {107, 2, 8, "250"},
      {107, 3, 1, "2"},
      {107, 3, 4, "4"},
      {107, 3, 8, "250"},
      {107, 4, 4, "--"},
      {107, 4, 8, "--"},
  });
  // The anchors table went to the end of the text although the caret stood at the start.
  EXPECT_GT(d.InizioCella(107, 1, 1), d.InizioCella(2, 6, 10));
  // Walls, piles and anchors each add one entry to the index.
  EXPECT_EQ(IndiceRelazione()->CountElenco(), 3);
  EXPECT_EQ(Tabelle().size(), 3u);
  TutteStilizzate();
  // The shared labels keep their leading blank.
  EXPECT_EQ(EtichettaForze(), " kN");
  EXPECT_EQ(EtichettaPesi(), " t/m³");
}

void RinforziDiProva(Progetto& p) {
  ReinforcementProduct geo;
  geo.Id = 5;
  geo.Descrizione = "Geogrid 55";
  p.ArchivioRinforzi = {ReinforcementProduct{}, geo};
  ReinforcedEarthTypology tr;
  tr.Codice = "TR-A";
  // Levels name their product by Id: 5 is in the archive, while 99 and the default of the last
  // level are not. Both of these keep their row and print "--" as the product.
  LayerTR noto;
  noto.Prodotto = 5;
  noto.ResistenzaUltima = 2;
  noto.ResistenzaSfilamento = 1.5f;
  LayerTR ignoto;
  ignoto.Prodotto = 99;
  tr.Rinforzi = {LayerTR{}, noto, ignoto, LayerTR{}};
  // TR-B gets no levels, which must give a table with the heading row alone.
  ReinforcedEarthTypology senzaLivelli;
  senzaLivelli.Codice = "TR-B";
  p.TerreRinforzate = {ReinforcedEarthTypology{}, tr, senzaLivelli};
  auto blocco = [](float x, float y, int16_t tipologia) {
    RecordOperaTerraRinforzata b;
    b.X = x;
    b.Y = y;
    b.IndiceTipologia = tipologia;
    return b;
  };
  // Typology 6 does not exist: that block keeps its title line with "--" and gets no table, so the
  // four blocks make three tables.
  p.OpereTerraRinforzata = {RecordOperaTerraRinforzata{}, blocco(12.345f, 3, 1),
                            blocco(20, 4.125f, 1), blocco(1, 2, 6), blocco(30, 5, 2)};
  // Attivato takes 1, 0 and 5; the last is neither state, and its cell stays empty.
  auto elemento = [](const char* nome, int16_t attivato) {
    RecordElementoRinforzo e;
    e.Descrizione = nome;
    e.X = 2.5f;
    e.Y = 1;
    e.Lunghezza = 6;
    e.Inclinazione = 5;
    e.Tallow = 35.5f;
    e.AttritoTerrenoRinforzo = 24;
    e.CoefficientePullout = 0.8f;
    e.Attivato = attivato;
    return e;
  };
  p.ElementiRinforzo = {RecordElementoRinforzo{}, elemento("G1", 1), elemento("G2", 0),
                        elemento("G3", 5)};
}

TEST_F(ReportChapters, ReinforcedEarthBlocksAndElements) {
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
  RinforziDiProva(p);
  ReportReinforcedEarthWorks(p, c);
  ReportReinforcementElements(p, c);

  const std::string t = Testo();
  // Coordinates in the block titles follow the walls' rounding: 4.125 prints as 4,12.
  const auto primo = t.find("TR-A (x=12,35 y= 3)");
  const auto secondo = t.find("TR-A (x=20 y= 4,12)");
  const auto ignota = t.find("-- (x=1 y= 2)");
  const auto vuota = t.find("TR-B (x=30 y= 5)");
  ASSERT_NE(primo, std::string::npos);
  EXPECT_LT(primo, secondo);
  EXPECT_LT(secondo, ignota);
  EXPECT_LT(ignota, vuota);
  EXPECT_NE(vuota, std::string::npos);
  // One table per known block, the typology without levels a styled header row, then the elements.
  ASSERT_EQ(Tabelle().size(), 4u);
  EXPECT_EQ(d.Righe(1), 4);
  EXPECT_EQ(d.Righe(2), 4);
  EXPECT_EQ(d.Righe(3), 1);
  EXPECT_EQ(d.Colonne(4), 12);
  // The blocks' chapter and the elements' chapter, both in the index and the bookmark tree.
  EXPECT_EQ(IndiceRelazione()->CountElenco(), 2);
  // Levels are stored in tonnes and divided by FattoreForze when printed: 2 gives 2 times 9.80665,
  // about 19.61 kN. The elements' Tallow is printed as stored, 35.5 even with kN as the unit.
  const std::string tallowKn = TestoValore(2.0f / FattoreForze(), ',');
  Controlla({{1, 1, 1, "No"},
             {1, 1, 2, "Tipologia"},
             {1, 1, 3, "Tallow\n(kN)"},
             {1, 1, 4, "Resistenza a sfilamento\n(kN)"},
             {1, 2, 2, "Geogrid 55"},
             {1, 2, 3, tallowKn},
             {1, 3, 1, "2"},
             {1, 3, 2, "--"},
             {1, 4, 2, "--"},
             {1, 4, 3, "0"},
             {1, 4, 4, "0"},
             {2, 2, 2, "Geogrid 55"},
             {4, 1, 1, "Nr."},
             {4, 1, 3, "X\n(m)"},
             {4, 1, 8, "Inclinazione\n(°)"},
             {4, 1, 9, "Tallow\n(kN)"},
             {4, 1, 12, "Attivato"},
             {4, 2, 2, "G1"},
             {4, 2, 3, "2,5"},
             {4, 2, 9, "35,5"},
             {4, 2, 11, "0,8"},
             {4, 2, 12, "1-Attivato"},
             {4, 3, 12, "0-Disattivato"},
             {4, 4, 12, ""}});
  // Only the first five characters are compared, because the general number form may print more
  // decimals.
  EXPECT_EQ(tallowKn.substr(0, 5), "19,61");
  TutteStilizzate();

  // The same stored level in tonnes.
  Unita(18);
  // A new document starts its table ids at 1 again. In tonnes the same level must print 2 and 1,5,
  // and the stored 2 must survive both runs, so the conversion may touch only the printed value.
  TextControl t2;
  c.ControlloRelazione = &t2;
  ReportReinforcedEarthWorks(p, c);
  EXPECT_EQ(t2.TestoCella(1, 1, 3), "Tallow\n(t)");
  EXPECT_EQ(t2.TestoCella(1, 2, 3), "2");
  EXPECT_EQ(t2.TestoCella(1, 2, 4), "1,5");
  EXPECT_EQ(p.TerreRinforzate[1].Rinforzi[1].ResistenzaUltima, 2.0f);
}

TEST_F(ReportChapters, LoadsAtTheEndUnderTheirIds) {
  AppendReportText(d, "Intro\r\n", false, 0);
  // With the caret at 0 a plain insert would go before "Intro". The tables must follow it, the
  // distributed loads after the concentrated ones.
  d.ImpostaCursore(0);
  RecordCaricoConcentrato a;
  a.Punto = {10, 5.5f};
  a.Fx = 2;
  a.Fy = 2.5f;
  a.M = -1.25f;
  // Load 2 has no forces, and its cells print 0 rather than "--".
  RecordCaricoConcentrato b;
  b.Punto = {11, 6};
  p.CarichiConcentrati = {RecordCaricoConcentrato{}, a, b};
  RecordCaricoDistribuito q;
  q.Inizio = {1, 2};
  q.Fine = {3, 4.5f};
  q.Q = 20;
  p.CarichiDistribuiti = {RecordCaricoDistribuito{}, q};
  ReportConcentratedLoads(p, c, 108);
  ReportDistributedLoads(p, c, 109);

  ASSERT_EQ(d.Righe(108), 3);
  ASSERT_EQ(d.Colonne(108), 6);
  ASSERT_EQ(d.Righe(109), 2);
  EXPECT_EQ(Testo().substr(0, 6), "Intro\n");
  EXPECT_LT(d.InizioCella(108, 3, 6), d.InizioCella(109, 1, 1));
  Controlla({{108, 1, 1, "N°"},
             {108, 1, 2, "x \n(m)"},
             {108, 1, 3, "y \n(m)"},
             {108, 1, 4, "Fx\n(kN)"},
             {108, 1, 6, "M\n(kN m)"},
             {108, 2, 1, "1"},
             {108, 2, 3, "5,5"},
             {108, 2, 4, "2"},
             {108, 2, 5, "2,5"},
             {108, 2, 6, "-1,25"},
             {108, 3, 2, "11"},
             {108, 3, 4, "0"},
             {109, 1, 2, "xi\n(m)"},
             {109, 1, 6, "\n(kN/m²)"},
             {109, 2, 4, "3"},
             {109, 2, 5, "4,5"},
             {109, 2, 6, "20"}});
  // Called directly, the load writers add nothing to the index; their entries appear when the
  // driver writes the report.
  EXPECT_EQ(IndiceRelazione()->CountElenco(), 0);
  TutteStilizzate();

  TextControl vuoto;
  c.ControlloRelazione = &vuoto;
  // With no loads neither a heading nor a table is written, and the document stays empty.
  Progetto senza;
  ReportConcentratedLoads(senza, c, 108);
  ReportDistributedLoads(senza, c, 109);
  EXPECT_EQ(vuoto.Lunghezza(), 0);
}

TEST_F(ReportChapters, ReinforcementTensionFollowsTheStoredSlices) {
  p.ModelloSezione.NumeroConci = 10;  // changed after the analysis: the stored six slices rule
  RecordSuperficie s;
  Redim(s.Conci, 6);
  // Only a positive force is printed: the -2 of slice 5 and the slices left at their default read
  // "--".
  s.Conci[3].ForzaRinforzi = 1.234f;
  s.Conci[4].ForzaRinforzi = 5.675f;
  s.Conci[5].ForzaRinforzi = -2;
  p.StatoSuperfici.ElencoSuperfici = {RecordSuperficie{}, RecordSuperficie{}, s};
  // One element beside the empty entry is enough for the project to count as reinforced.
  p.ElementiRinforzo = {RecordElementoRinforzo{}, RecordElementoRinforzo{}};
  ReportReinforcementTension(p, c, 2);
  EXPECT_NE(Testo().find("Tiro geogriglie"), std::string::npos);
  ASSERT_EQ(d.Righe(1), 7);
  Controlla({{1, 1, 1, "Nr. Concio"},
             {1, 1, 2, "Tiro\n(kN)"},
             {1, 2, 1, "1"},
             {1, 2, 2, "--"},
             {1, 3, 2, "--"},
             {1, 4, 2, "1,23"},
             {1, 5, 2, "5,68"},
             {1, 6, 2, "--"},
             {1, 7, 1, "6"},
             {1, 7, 2, "--"}});
  EXPECT_EQ(IndiceRelazione()->CountElenco(), 0);
  TutteStilizzate();

  // The table is expected when blocks or elements exist, the mode is not 9 and the surface is
  // stored; surface 3 is one past the last index, 2. A case that is not written must leave the
  // document empty, without even a title.
  struct Caso {
    const char* nome;
    bool blocchi, elementi;
    int32_t modo;
    int superficie;
    bool scritto;
  } casi[] = {{"blocks only", true, false, 1, 2, true},
              {"elements only", false, true, 1, 2, true},
              {"no reinforcement", false, false, 1, 2, false},
              {"program mode 9", true, true, 9, 2, false},
              {"surface not stored", true, true, 1, 3, false}};
  for (const Caso& k : casi) {
    Progetto q = p;
    q.ModoProgetto = k.modo;
    if (!k.blocchi)
      q.OpereTerraRinforzata = {RecordOperaTerraRinforzata{}};
    else
      q.OpereTerraRinforzata = {RecordOperaTerraRinforzata{}, RecordOperaTerraRinforzata{}};
    if (!k.elementi) q.ElementiRinforzo = {RecordElementoRinforzo{}};
    // This document lives for one turn of the loop, so the context is pointed at the new one
    // before each call.
    TextControl t;
    c.ControlloRelazione = &t;
    ReportReinforcementTension(q, c, k.superficie);
    EXPECT_EQ(t.Righe(1) == 7, k.scritto) << k.nome;
    EXPECT_EQ(t.Lunghezza() > 0, k.scritto) << k.nome;
  }
}

TEST(ChapterTexts, EveryIdWrittenHasItalianAndEnglishTexts) {
  // TestoLingua is asked with an empty default, so an id without a text in the loaded language
  // shows up as an empty string.
  const int ids[] = {30892, 30893, 30894, 30895, 30896, 900,  475,   477, 30933, 30934, 30935,
                     30936, 561,   563,   565,   566,   567,  461,   462, 463,   464,   465,
                     467,   875,   876,   877,   878,   781,  30868, 838, 839,   840,   880,
                     881,   882,   883,   686,   390,   2110, 31121, 944, 779,   2066,  2028,
                     2149,  31127, 938,   939,   31125, 896,  885};
  for (const char* lingua : {"IT", "EN"}) {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    for (const int id : ids) EXPECT_NE(TestoLingua(id, ""), "") << lingua << " " << id;
  }
  // The English table is still loaded from the last turn of the loop.
  EXPECT_EQ(TestoLingua(883, ""), "Pull");
  ImpostaTabellaLingua({});
}

// The full report of a model with every kind of work, load and reinforcement.
Progetto ModelloCompleto() {
  Progetto p;
  // The method is DEM because the DEM chapter is written only for it. The analysis is marked as
  // done, and surface 1 is made visible and current below, with five slices to match NumeroConci,
  // so that the tension chapter has data to print.
  p.ModelloSezione.MetodoCalcolo = kMetodoDEM;
  p.ModelloSezione.AnalisiEseguita = 1;
  p.ModelloSezione.NumeroConci = 5;
  p.StratiTerreno = {RecordStrato{}, Strato("45000|30000|60|1.5|12|0.2|1"), Strato(""), Strato("")};
  Redim(p.ParametriDEMStrati, 2);
  RecordParametriDEM& dem = p.ParametriDEMStrati[2];
  dem.Coesione = {0, 10, 8, 5};
  dem.SpostamentiCoesione = {0, 0, 5, 10};
  dem.Attrito = {0, 32, 30, 28};
  dem.SpostamentiAttrito = {0, 0, 5, 10};
  dem.RigidezzaNormale = {0, 20000};
  dem.RigidezzaTangenziale = {0, 8000};
  OpereDiProva(p);
  RinforziDiProva(p);
  RecordCaricoConcentrato a;
  a.Punto = {18, 9};
  a.Fy = -50;
  p.CarichiConcentrati = {RecordCaricoConcentrato{}, a};
  RecordCaricoDistribuito q;
  q.Inizio = {20, 9};
  q.Fine = {26, 9.5f};
  q.Q = 15;
  p.CarichiDistribuiti = {RecordCaricoDistribuito{}, q};
  RecordSuperficie s;
  s.Visibile = kVero;
  Redim(s.Conci, 5);
  s.Conci[2].ForzaRinforzi = 12.5f;
  s.Conci[3].ForzaRinforzi = 20.125f;
  p.StatoSuperfici.ElencoSuperfici = {RecordSuperficie{}, s};
  p.StatoSuperfici.SuperficieCorrente = 1;
  return p;
}

TEST(FullReportChapters, TheDriverWritesEachChapterInItsPlace) {
  // No index is prepared: the driver has to make its own, which the test clears at the end.
  IndiceRelazione().reset();
  ImpostaTabellaLingua({});
  Unita(15);
  RisponditoreTest porta;
  ImpostazioniRelazioneCalcolo imp;
  imp.etichettaLunghezze = " m";
  imp.coloreIntestazioneTabelle = static_cast<int32_t>(kIntestazione);
  imp.stileCelleTabelle = 1;
  imp.separatoreDecimale = ',';
  const Progetto p = ModelloCompleto();
  TextControl d;
  ContestoRelazione c;
  EXPECT_TRUE(CreateCalculationReport(p, d, imp, c, nullptr).empty());
  EXPECT_TRUE(porta.messaggi.empty());
  const std::string t = d.TestoSemplice().toStdString();
  // The pieces are searched in order, each from where the one before was found, so a chapter out
  // of place counts as not found.
  std::size_t prima = 0;
  for (const char* pezzo :
       {"G0: ", "DEM Strato...2", "TR-A (x=12,35 y= 3)", "Elemento rinforzo", "Tiro geogriglie"}) {
    const std::size_t dove = t.find(pezzo, prima);
    ASSERT_NE(dove, std::string::npos) << pezzo;
    prima = dove;
  }
  EXPECT_EQ(d.Colonne(200), 6);
  EXPECT_EQ(d.Colonne(107), 8);
  EXPECT_EQ(d.Colonne(108), 6);
  EXPECT_EQ(d.Colonne(109), 6);
  EXPECT_EQ(d.InizioCella(108, 1, 1) < d.InizioCella(109, 1, 1), true);

  // The DEM chapter belongs to the DEM method only.
  Progetto bishop = p;
  // The DEM lists stay in the copy, so only the method can keep the chapter out.
  bishop.ModelloSezione.MetodoCalcolo = kMetodoBishop;
  TextControl d2;
  ContestoRelazione c2;
  CreateCalculationReport(bishop, d2, imp, c2, nullptr);
  EXPECT_EQ(d2.TestoSemplice().toStdString().find("DEM Strato"), std::string::npos);
  IndiceRelazione().reset();
}

// The bookmark tree and the index name every chapter the report prints: the reinforcement
// elements and both kinds of load had their headings in the text only.
TEST(FullReportChapters, TheIndexHoldsEveryChapterPrinted) {
  for (const char* lingua : {"IT", "EN"}) {
    SCOPED_TRACE(lingua);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    IndiceRelazione().reset();
    Unita(15);
    RisponditoreTest porta;
    ImpostazioniRelazioneCalcolo imp;
    imp.etichettaLunghezze = " m";
    TextControl d;
    ContestoRelazione c;
    EXPECT_TRUE(CreateCalculationReport(ModelloCompleto(), d, imp, c, nullptr).empty());
    std::vector<std::string> titoli;
    // Index titles are numbered from 1. They are compared whole with the text of the id in the
    // loaded language, so a heading left in the other language would not match.
    for (int i = 1; i <= IndiceRelazione()->CountElenco(); ++i)
      titoli.push_back(IndiceRelazione()->GetTitolo(i));
    for (const int id : {566, 567, 31121}) {
      const std::string atteso = TestoLingua(id, "");
      EXPECT_NE(std::find(titoli.begin(), titoli.end(), atteso), titoli.end())
          << id << " " << atteso;
    }
  }
  ImpostaTabellaLingua({});
  IndiceRelazione().reset();
}

// The chapters of one screenshot, in the English texts, painted on page 1.
void Screenshot(const Progetto& p, std::initializer_list<int> righe, const QString& nome) {
  // A failed ASSERT returns from this function only, which is why it must be void; the caller goes
  // on with the next picture.
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
  IndiceRelazione() = std::make_unique<ClassIndice>();
  TextControl d;
  ContestoRelazione c;
  c.ControlloRelazione = &d;
  c.ColoreIntestazioneRelazione = kIntestazione;
  c.EtichettaLunghezzaRelazione = "m";
  d.ImpostaCarattere("Times New Roman");
  d.ImpostaDimensione(10);
  // The outer loop runs over the project's chapters, so they are written in report order whatever
  // the order of righe. A row that the project does not call for is left out.
  for (const CapitoloRelazione& cap : CapitoliRelazione(p))
    for (const int r : righe)
      if (cap.riga == r) scrittoriCapitoliRelazione().at(r)(p, c, cap);
  QImage im(static_cast<int>(DaTwipCm(d.LarghezzaPagina())),
            static_cast<int>(DaTwipCm(d.AltezzaPagina())), QImage::Format_RGB32);
  // A new QImage has undefined pixels, so the page is filled before it is painted on.
  im.fill(Qt::white);
  {
    // The inner block ends the painter before the image is saved.
    QPainter painter(&im);
    DisegnaPaginaRelazione(d, 1, painter, 1.0);
  }
  EXPECT_FALSE(SalvaScreenshot(im, nome).isEmpty());
  ImpostaTabellaLingua({});
  IndiceRelazione().reset();
}

TEST(FullReportChapters, Screenshots) {
  // The units are set before the model is written because the column labels depend on them. One
  // model serves the four pictures, each with its own group of chapter rows.
  Unita(15);
  const Progetto p = ModelloCompleto();
  Screenshot(p, {11, 12, 13}, "report-works");
  Screenshot(p, {14, 15, 19}, "report-reinforcement");
  Screenshot(p, {16, 17}, "report-loads");
  Screenshot(p, {9, 10}, "report-dynamic-dem");
}

}  // namespace
}  // namespace vardo
