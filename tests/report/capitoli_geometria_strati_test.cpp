/*
 * Writes single report chapters from small projects and reads the resulting document back as
 * tables and text. The geometry tests go through the registered hooks in the order of
 * CapitoliRelazione, or call one writer directly to check ids and values. The factor and strata
 * tests compare printed rows with the stored data, and the factor test also checks that the
 * project stays as it was. DocumentoRelazione supplies the document and the context passed as r.c.
 * Model lists start at index 1; so do table rows and columns, with row 1 as the heading.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capitoli_relazione_support.h"
#include "model/array_util.h"
#include "report/capitolo_fattori_strati.h"
#include "report/capitolo_geometria.h"
#include "report/relazione_calcolo.h"

namespace vardo {
namespace {

using test::Conta;
using test::DocumentoRelazione;
using test::LinguaProva;
using test::TabellaLetta;

// Entry 0 stays empty, so n points give n + 1 records with the points at 1 to n, while
// NumeroVertici, set by the callers, counts only the n points.
std::vector<RecordVertice> Vertici(std::initializer_list<std::pair<float, float>> xy) {
  std::vector<RecordVertice> v(1);
  for (const auto& [x, y] : xy) {
    RecordVertice r;
    r.X = x;
    r.Y = y;
    v.push_back(r);
  }
  return v;
}

void Linea(Progetto& p, int k, std::initializer_list<std::pair<float, float>> xy) {
  if (UBound(p.ModelloSezione.LineeSezione) < k) RedimPreserve(p.ModelloSezione.LineeSezione, k);
  RecordLineaSezione& l = p.ModelloSezione.LineeSezione[static_cast<std::size_t>(k)];
  l.Vertici = Vertici(xy);
  l.NumeroVertici = static_cast<int16_t>(xy.size());
}

RecordFalda Falda(std::initializer_list<std::pair<float, float>> xy) {
  RecordFalda f;
  f.Vertici = Vertici(xy);
  f.NumeroVertici = static_cast<int16_t>(xy.size());
  return f;
}

// Rows 2 to 8 as the driver writes them, through the registered hooks.
void ScriviGeometria(const Progetto& p, DocumentoRelazione& r) {
  // at() throws for a listed chapter whose row has no registered writer, so a missing hook fails
  // the test instead of passing in silence.
  const auto& scrittori = scrittoriCapitoliRelazione();
  for (const CapitoloRelazione& cap : CapitoliRelazione(p))
    if (cap.riga >= 2 && cap.riga <= 6) scrittori.at(cap.riga)(p, r.c, cap);
}

// A table as "Nr|X \n(m)|y \n(m)" for its heading row and its count of vertex rows.
std::string Forma(const TabellaLetta& t) {
  std::string s;
  for (int c = 1; c <= t.colonne; ++c) s += (c > 1 ? "|" : "") + t(1, c);
  return s + " x" + std::to_string(t.righe - 1);
}

TEST(GeometryChapters, TablesHeadingsAndOrderByModel) {
  LinguaProva it("IT");
  ASSERT_TRUE(it.ok);
  // tabelle must match in number and order, titoli are searched one after the other, and assenti
  // must not occur anywhere in the text.
  struct Caso {
    const char* cosa;
    std::function<void(Progetto&)> forma;
    std::vector<std::string> tabelle;
    std::vector<std::string> titoli;  // headings in order, each present
    std::vector<std::string> assenti;
  };
  // The first heading tells the writers apart: "Nr" is the ground profile, "Nr." a water table or
  // piezometric line, "N" a stratum boundary. Free-form surfaces share the "N" but have bare
  // units.
  const std::string profilo = "Nr|X \n(m)|y \n(m)";
  const std::string elenco = "Nr.|X \n(m)|y \n(m)";
  const std::string confine = "N|X \n(m)|y \n(m)";
  const Caso casi[] = {
      {"a profile without vertices, one stratum, circular surfaces beside a given one",
       [](Progetto& p) {
         Redim(p.StratiTerreno, 1);
         // The stored free-form surface must be ignored while the type is circular.
         p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
         Redim(p.ModelloSezione.SuperficiQualsiasi, 1);
         p.ModelloSezione.SuperficiQualsiasi[1].Vertici = Vertici({{1, 2}});
         p.ModelloSezione.SuperficiQualsiasi[1].NumeroVertici = 1;
       },
       {profilo + " x0"},
       {"Profilo del terreno   "},
       {"Vertici strato", "Tabella superficie", "Falda", "Linea piezometrica"}},
      {"two strata: one boundary, the profile with its vertices",
       [](Progetto& p) {
         Redim(p.StratiTerreno, 2);
         Linea(p, 0, {{0, 5}, {12, 12.345f}});
         Linea(p, 1, {{0, 2}, {5, 2.5f}, {12, 3}});
       },
       {profilo + " x2", confine + " x3"},
       {"Profilo del terreno   ", "Vertici strato....1"},
       {"Vertici strato....2"}},
      {"four strata and free-form surfaces: three boundaries, two given surfaces with bare units",
       [](Progetto& p) {
         Redim(p.StratiTerreno, 4);
         Linea(p, 0, {{0, 5}, {10, 5}});
         for (int k = 1; k <= 3; ++k) Linea(p, k, {{0, 4.0f - k}, {10, 4.0f - k}});
         p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
         Redim(p.ModelloSezione.SuperficiQualsiasi, 2);
         for (int i = 1; i <= 2; ++i) {
           p.ModelloSezione.SuperficiQualsiasi[i].Vertici = Vertici({{1, 5}, {4, 2}, {8, 5}});
           p.ModelloSezione.SuperficiQualsiasi[i].NumeroVertici = 3;
         }
       },
       {profilo + " x2", confine + " x2", confine + " x2", confine + " x2", "N|X \nm|y \nm x3",
        "N|X \nm|y \nm x3"},
       {"Vertici strato....1", "Vertici strato....2", "Vertici strato....3",
        "Tabella superficie Nr...1", "Tabella superficie Nr...2"},
       {}},
      {"three water tables with the second active, two piezometric lines",
       [](Progetto& p) {
         Redim(p.StratiTerreno, 1);
         p.Falde = {RecordFalda{}, Falda({{0, 1}}), Falda({{0, 2}, {5, 2}, {9, 3}, {12, 3}}),
                    Falda({{0, 3}})};
         // The table must show the four vertices of water table 2, not those of 1 or 3.
         p.FaldaAttiva = 2;
         p.ModelloSezione.LineePiezometriche = {RecordFalda{}, Falda({{0, 1}, {2, 1}}),
                                                Falda({{0, 4}})};
       },
       {profilo + " x0", elenco + " x4", elenco + " x2", elenco + " x1"},
       {"Falda", "Linea piezometrica Nr..1", "Linea piezometrica Nr..2"},
       {}},
      {"water tables but none active: the heading row alone",
       [](Progetto& p) {
         Redim(p.StratiTerreno, 1);
         p.Falde = {RecordFalda{}, Falda({{0, 1}, {3, 1}})};
         p.FaldaAttiva = 0;
       },
       {profilo + " x0", elenco + " x0"},
       {"Falda"},
       {}},
      {"an active water table past the list and a boundary past the section's lines",
       [](Progetto& p) {
         Redim(p.StratiTerreno, 3);
         Linea(p, 1, {{0, 1}, {4, 1}});
         p.Falde = {RecordFalda{}, Falda({{0, 1}})};
         p.FaldaAttiva = 5;
       },
       {profilo + " x0", elenco + " x0", confine + " x2", confine + " x0"},
       {"Falda", "Vertici strato....1", "Vertici strato....2"},
       {}},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.cosa);
    Progetto p;
    k.forma(p);
    DocumentoRelazione r;
    ScriviGeometria(p, r);
    std::vector<std::string> forme;
    for (const TabellaLetta& t : r.Tabelle()) forme.push_back(Forma(t));
    EXPECT_EQ(forme, k.tabelle);
    const std::string testo = r.Testo();
    // Each search starts where the last heading was found, which proves the order. A heading not
    // found leaves dove in place, so the rest are still checked.
    std::size_t dove = 0;
    for (const std::string& h : k.titoli) {
      const std::size_t i = testo.find(h, dove);
      EXPECT_NE(i, std::string::npos) << h;
      if (i != std::string::npos) dove = i;
    }
    for (const std::string& h : k.assenti) EXPECT_EQ(testo.find(h), std::string::npos) << h;
    // Every heading but the piezometric lines' is in the index.
    const ClassIndice& indice = *IndiceRelazione();
    // Four strata with two free-form surfaces give 1 + 0 + 3 + 2 = 6. The lower bound of 0 keeps a
    // project without strata from lowering the count.
    EXPECT_EQ(static_cast<long>(indice.CountElenco()),
              (1 + (UBound(p.Falde) >= 1) + std::max(UBound(p.StratiTerreno) - 1, 0L) +
               (p.ModelloSezione.TipoSuperficie == kSuperficiQualsiasi
                    ? UBound(p.ModelloSezione.SuperficiQualsiasi)
                    : 0)));
  }
}

TEST(GeometryChapters, VertexValuesIdsAndWidths) {
  DocumentoRelazione r;
  Progetto p;
  Linea(p, 0, {{12, 12.345f}, {0.5f, -3}});
  int16_t id = 100;
  ReportGroundProfile(p, r.c, id);
  EXPECT_NE(id, 0);
  const std::vector<RecordVertice> falda = Vertici({{1.25f, 7}});
  int16_t idFalda = 101;
  ReportVertexList(r.c, falda, idFalda);
  EXPECT_EQ(idFalda, 101);
  EXPECT_EQ(r.d.Righe(101), 2);
  // 0 asks for a free id: the variable comes back changed, and must differ from the 101 already in
  // use.
  int16_t libero = 0;
  ReportVertexList(r.c, falda, libero);
  EXPECT_NE(libero, 0);
  EXPECT_NE(libero, 101);

  const auto t = r.Tabelle();
  ASSERT_EQ(t.size(), 3u);
  // Coordinates print with at least one decimal and at most two: 12 gives "12.0" and 12.345 gives
  // "12.35".
  EXPECT_EQ(t[0](2, 1), "1");
  EXPECT_EQ(t[0](2, 2), "12.0");
  EXPECT_EQ(t[0](2, 3), "12.35");
  EXPECT_EQ(t[0](3, 2), "0.5");
  EXPECT_EQ(t[0](3, 3), "-3.0");
  EXPECT_EQ(t[1](2, 2), "1.25");
  // Three 3 cm columns and two blanks after each styled table.
  const QTextTable* qt =
      qobject_cast<QTextTable*>(r.d.Documento().rootFrame()->childFrames().at(0));
  ASSERT_NE(qt, nullptr);
  for (const QTextLength& l : qt->format().columnWidthConstraints())
    EXPECT_NEAR(l.rawValue(), DaTwipCm(1701), 0.01);
  EXPECT_GE(Conta(r.Testo(), "  "), 3);
}

TEST(GeometryChapters, ACountPastTheStoredVerticesAndAnIdAlreadyTaken) {
  DocumentoRelazione r;
  Progetto p;
  Linea(p, 0, {{1, 1}, {2, 2}});
  // The stored vertices win over the count: the heading and two rows, 3 in all, are expected, not
  // 6.
  p.ModelloSezione.LineeSezione[0].NumeroVertici = 5;  // more than the list holds
  int16_t id = 100;
  ReportGroundProfile(p, r.c, id);
  // A table of the theory text may already hold the id the driver gives.
  ASSERT_EQ(r.d.InserisciTabella(1, 1, false, 101), 101);
  // ReportVertexList has to take another id here. Its table is the third, after the profile and
  // the 1 by 1 table.
  int16_t idFalda = 101;
  ReportVertexList(r.c, Vertici({{0, 1}}), idFalda);
  EXPECT_NE(idFalda, 0);
  EXPECT_NE(idFalda, 101);
  const auto t = r.Tabelle();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].righe, 3);
  EXPECT_EQ(Forma(t[2]), "Nr.|X \n(m)|y \n(m) x1");
}

TEST(LayerFactorChapters, FactorsPrintedAsUsedAndTheProjectLeftAlone) {
  struct Caso {
    float tanPhi, coesione, cu;
    uint8_t riduzione;
    std::vector<std::string> righe;
  };
  // Factors 0 and -2 print as 1.0, so a factor that is not positive counts as 1. Of the three
  // values of riduzione only 1 prints "Si"; 2 prints "No" like 0.
  const Caso casi[] = {
      {0,
       -2,
       1.25f,
       0,
       {"Tangente angolo di resistenza al taglio\t1.0", "Coesione efficace\t1.0",
        "Coesione non drenata\t1.25", "Riduzione parametri geotecnici terreno\tNo"}},
      {1.4f,
       1.25f,
       1,
       1,
       {"Tangente angolo di resistenza al taglio\t1.4", "Coesione efficace\t1.25",
        "Coesione non drenata\t1.0", "Riduzione parametri geotecnici terreno\tSi"}},
      {1, 1, 1, 2, {"Riduzione parametri geotecnici terreno\tNo"}},
  };
  for (const Caso& k : casi) {
    Progetto p;
    // Action factors print with one decimal, 1.35 as "1.4", unlike the partial factors, where 1.25
    // keeps both.
    p.FattoriAzioni.FattorePermanentiSfavorevoli = 1.35f;
    p.FattoriAzioni.FattoreVariabiliSfavorevoli = 1.5f;
    p.FattoriAzioni.FattorePermanentiFavorevoli = 1;
    p.FattoriAzioni.FattoreVariabiliFavorevoli = 0;
    p.FattoriParziali.FattoreTanPhi = k.tanPhi;
    p.FattoriParziali.FattoreCoesione = k.coesione;
    p.FattoriParziali.FattoreCoesioneNonDrenata = k.cu;
    p.FattoriParziali.RiduzioneParametri = k.riduzione;
    // Copied before writing, because the printed 1.0 must not be written back over a stored 0 or
    // -2.
    const RecordFattoriParziali prima = p.FattoriParziali;
    DocumentoRelazione r;
    scrittoriCapitoliRelazione().at(7)(p, r.c, {7, 0, kSenzaTabella});
    const auto righe = r.Righe();
    auto presente = [&righe](const std::string& s) {
      return std::find(righe.begin(), righe.end(), s) != righe.end();
    };
    EXPECT_TRUE(presente("Sfavorevoli: Permanenti, variabili\t1.4   1.5"));
    EXPECT_TRUE(presente("Favorevoli: Permanenti, variabili\t1.0   0.0"));
    for (const std::string& s : k.righe) EXPECT_TRUE(presente(s)) << s;
    EXPECT_EQ(Conta(r.Testo(), std::string(72, '=')), 4);
    EXPECT_EQ(p.FattoriParziali, prima);
    EXPECT_EQ(p.ProgettoModificato, kFalso);
    ASSERT_EQ(IndiceRelazione()->CountElenco(), 2);
  }
}

TEST(LayerFactorChapters, SoilAndRockTables) {
  // The blocks share p: the soil block only reads it, the water table block works on a copy, and
  // the rock block changes the terrain type and the text grid for what follows, so their order
  // matters.
  Progetto p;
  Redim(p.StratiTerreno, 2);
  Redim(p.TestiStrati, 2);
  p.StratiTerreno[1].Descrizione = "Limo sabbioso";
  p.StratiTerreno[1].Colore = 0;
  p.StratiTerreno[1].PesoUnita = 18;
  p.StratiTerreno[1].RocciaA = 2.5f;
  p.StratiTerreno[1].RocciaSigmaC = 1500;
  p.StratiTerreno[2].Colore = 0x0000FF;  // red in the project's form
  // The grid's texts are printed as typed, comma included, but not in their own order: cohesion
  // comes from Testi[2], the shear angle from Testi[6] and the unit weight from Testi[0].
  RecordTestiStrato& t = p.TestiStrati[1];
  t.Testi[0] = "18";
  t.Testi[1] = "19,5";
  t.Testi[2] = "12,5";
  t.Testi[3] = "";
  t.Testi[6] = "28";

  {
    SCOPED_TRACE("soil");
    DocumentoRelazione r;
    int16_t id = 103;
    ReportSoilStrata(p, r.c, id);
    EXPECT_NE(id, 0);
    const auto tab = r.Tabelle();
    ASSERT_EQ(tab.size(), 1u);
    const TabellaLetta& s = tab[0];
    ASSERT_EQ(s.righe, 3);
    ASSERT_EQ(s.colonne, 8);
    EXPECT_EQ(s(1, 2), "Coesione\n(kN/m\u00B2)");
    EXPECT_EQ(s(1, 4), "Angolo resistenza al taglio\n(\u00B0)");
    EXPECT_EQ(s(1, 5), "Peso unit\u00E0 volume\n(kN/m\u00B3)");
    EXPECT_EQ(s(1, 7), "Litologia");
    const std::vector<std::string> riga = {"1",    "12,5",          "", "28", "18",
                                           "19,5", "Limo sabbioso", ""};
    EXPECT_EQ(s.celle[1], riga);
    // Colour 0 paints a black cell in the soil table, while the rock table leaves such a cell
    // unpainted.
    EXPECT_EQ(s.sfondi[1][7].color(), QColor(0, 0, 0));
    EXPECT_EQ(s.sfondi[2][7].color(), QColor(255, 0, 0));
    EXPECT_EQ(s(3, 1), "2");
    EXPECT_EQ(s(3, 2), "");
    // The bracketing works on copies: the shared label keeps its blank.
    EXPECT_EQ(EtichettaPesi(), " kN/m\u00B3");
    EXPECT_EQ(r.Testo().find("impermeabili"), std::string::npos) << "no water, no note";
  }
  {
    SCOPED_TRACE("with a water table the impermeable layers are named");
    Progetto q = p;
    q.StratiTerreno[1].Attivo = kVero;
    q.StratiTerreno[2].Attivo = kFalso;
    RecordFalda f;
    f.Vertici = {{}, {0, 5, kFalso}, {10, 5, kFalso}};
    q.Falde = {{}, f};
    DocumentoRelazione r;
    int16_t id = 103;
    ReportSoilStrata(q, r.c, id);
    const std::string testo = r.Testo();
    const std::string nota = "alla base dei conci:";
    const std::size_t at = testo.find(nota);
    ASSERT_NE(at, std::string::npos) << testo;
    // Layer 2 is the one with Attivo false. The blank, the number and the line end together show
    // that no other layer is named.
    EXPECT_EQ(testo.substr(at + nota.size(), 3), " 2\n");
  }
  {
    SCOPED_TRACE("rock, with a grid shorter than the layers");
    p.ModelloSezione.TipoTerreno = 1;
    Redim(p.TestiStrati, 1);
    DocumentoRelazione r;
    int16_t id = 103;
    ReportSoilStrata(p, r.c, id);
    const auto tab = r.Tabelle();
    ASSERT_EQ(tab.size(), 1u);
    const TabellaLetta& s = tab[0];
    ASSERT_EQ(s.righe, 3);
    EXPECT_EQ(s(1, 3), "A");
    EXPECT_EQ(s(1, 6), "\n(kN/m\u00B2)");
    // The 2.5 and 1500 come from the number fields RocciaA and RocciaSigmaC, with a point as
    // separator. The colour cell is the seventh here, before the name.
    const std::vector<std::string> riga = {"1", "18", "2.5", "0", "0", "1500", "", "Limo sabbioso"};
    EXPECT_EQ(s.celle[1], riga);
    EXPECT_EQ(s.sfondi[1][6].style(), Qt::NoBrush);
    EXPECT_EQ(s.sfondi[2][6].color(), QColor(255, 0, 0));
  }
  {
    SCOPED_TRACE("one layer: two rows");
    Redim(p.StratiTerreno, 1);
    DocumentoRelazione r;
    int16_t id = 0;
    ReportSoilStrata(p, r.c, id);
    ASSERT_EQ(r.Tabelle().size(), 1u);
    EXPECT_EQ(r.Tabelle()[0].righe, 2);
  }
}

}  // namespace
}  // namespace vardo
