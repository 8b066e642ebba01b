/*
 * Feeds projects with one fault at a time to the check that runs before an analysis and compares
 * the list of missing or inconsistent data line by line. A small language table replaces the real
 * texts, so each expected line is a short word, and the order of the lines is part of what is
 * tested. The check takes the project by reference and may change its calculation method, which is
 * why some cases look at the project afterwards or call the check twice.
 */
#include "model/controllo_dati.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "model/lingua.h"

namespace vardo {
namespace {

// Texts of our own for the ids, so that the list can be read line by line.
class ControlTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each row is an id and its texts split by semicolons; the 3 picks the column, counted from 0
    // with the id as column 0, where these words stand.
    ImpostaTabellaLingua(LeggiTabellaLingua(
        "672;;;METODO\n674;;;SUPERFICIE\n675;;;STRATI\n676;;;RAGGI\n677;;;CONCI\n678;;;PESO\n"
        "685;;;RESISTENZA\n1056;;;COMPLETO\n279;;;&Controllo\n91203;;;PROFILO\n93600;;;NEGATIVO\n"
        "93601;;;gamma\n93602;;;gsat\n93603;;;c\n93604;;;cu\n93605;;;phi\n93606;;;phir\n93607;;;"
        "DEM\n"
        "101013;;;MAGLIA\n101014;;;SCALA\n",
        3));
  }
  // The table is shared by the whole program, so it is emptied again; otherwise these words would
  // leak into tests that run later.
  void TearDown() override { ImpostaTabellaLingua(TabellaLingua{}); }
};

// Shifts the whole section without changing its shape, so the cases that use it test the distance
// from the origin alone.
void Sposta(Progetto& p, float dx, float dy) {
  for (auto& l : p.ModelloSezione.LineeSezione)
    for (auto& v : l.Vertici) {
      v.X += dx;
      v.Y += dy;
    }
}

Progetto Completo() {
  Progetto p;
  RecordModelloSezione& ms = p.ModelloSezione;
  ms.TipoSuperficie = kSuperficiCircolari;
  ms.MetodoCalcolo = kMetodoBishop;
  ms.NumeroRaggi = 10;
  ms.NumeroConci = 20;
  ms.LineeSezione.resize(1);
  // Vertex 0 is a placeholder and NumeroVertici counts the two real ones; a case that replaces the
  // vertices has to set the count to match.
  ms.LineeSezione[0].Vertici = {{}, {0, 10, 0}, {20, 10, 0}};
  ms.LineeSezione[0].NumeroVertici = 2;
  // Three elements make two layers, since index 0 is not used. A weight and a peak friction angle
  // are enough for a layer to count as complete.
  p.StratiTerreno.resize(3);
  for (std::size_t k = 1; k <= 2; ++k) {
    p.StratiTerreno[k].PesoUnita = 1.8f;
    p.StratiTerreno[k].AngoloPicco = 30;
  }
  return p;
}

TEST_F(ControlTexts, ListsMissingAndInconsistentDataInOrder) {
  struct Caso {
    const char* nome;
    std::function<void(Progetto&)> guasta;
    std::string elenco;
  } casi[] = {
      {"complete", [](Progetto&) {}, ""},
      {"nothing chosen",
       [](Progetto& p) {
         // A zero and a negative count are both treated as missing. The surface type is listed
         // before the method, whatever order the fields are set in.
         p.ModelloSezione.TipoSuperficie = 0;
         p.ModelloSezione.MetodoCalcolo = kMetodoNessuno;
         p.ModelloSezione.NumeroRaggi = 0;
         p.ModelloSezione.NumeroConci = -1;
       },
       "SUPERFICIE\r\nMETODO\r\nRAGGI\r\nCONCI\r\n"},
      {"the DEM with circular surfaces",
       [](Progetto& p) { p.ModelloSezione.MetodoCalcolo = kMetodoDEM; }, "DEM\r\n"},
      {"fewer slices than the data window allows",
       [](Progetto& p) { p.ModelloSezione.NumeroConci = 3; }, "CONCI\r\n"},
      {"the fewest slices the window allows", [](Progetto& p) { p.ModelloSezione.NumeroConci = 4; },
       ""},
      {"negative strengths and weights, each named with its layer",
       [](Progetto& p) {
         // Within a layer the order is gamma, gsat, c, cu, phi, phir. A negative value gives its
         // own line and not a second one: layer 2 has a negative weight and no positive strength,
         // yet neither PESO2 nor RESISTENZA2 appears.
         p.StratiTerreno[1].Coesione = -5;
         p.StratiTerreno[1].AngoloResiduo = -1;
         p.StratiTerreno[2].PesoUnita = -1.8f;
         p.StratiTerreno[2].PesoSaturo = -2;
         p.StratiTerreno[2].CoesioneNonDrenata = -3;
         p.StratiTerreno[2].AngoloPicco = -30;
       },
       "NEGATIVO 1: c\r\nNEGATIVO 1: phir\r\nNEGATIVO 2: gamma\r\nNEGATIVO 2: gsat\r\n"
       "NEGATIVO 2: cu\r\nNEGATIVO 2: phi\r\n"},
      {"a rock slope refuses a negative cohesion too",
       [](Progetto& p) {
         p.ModelloSezione.TipoTerreno = 1;
         p.StratiTerreno[1].Coesione = -1;
       },
       "NEGATIVO 1: c\r\n"},
      {"no layer", [](Progetto& p) { p.StratiTerreno.resize(1); }, "STRATI\r\n"},
      {"no ground profile, before the layers' own lines",
       [](Progetto& p) {
         p.ModelloSezione.LineeSezione.clear();
         p.StratiTerreno[1].PesoUnita = 0;
       },
       "PROFILO\r\nPESO1\r\n"},
      {"a profile of one vertex",
       [](Progetto& p) { p.ModelloSezione.LineeSezione[0].NumeroVertici = 1; }, "PROFILO\r\n"},
      {"two weightless layers, in layer order, the strength test of each before the next",
       [](Progetto& p) {
         // An emptied layer lacks both weight and strength, while layer 2 loses just its weight
         // and keeps its angle of 30, so it has no RESISTENZA2 line.
         p.StratiTerreno[1] = RecordStrato{};
         p.StratiTerreno[2].PesoUnita = 0;
       },
       "PESO1\r\nRESISTENZA1\r\nPESO2\r\n"},
      {"rock slope: no strength test",
       [](Progetto& p) {
         // The same emptied layer as in the case before, so the missing RESISTENZA1 line comes
         // from the terrain type alone.
         p.ModelloSezione.TipoTerreno = 1;
         p.StratiTerreno[1] = RecordStrato{};
       },
       "PESO1\r\n"},
      // The engine takes coordinates in single precision: a section far from the origin, or
      // smaller than its own small lengths, gets no circle that cuts it twice.
      {"coordinates of 1e7", [](Progetto& p) { Sposta(p, 1e7f, 0); }, "SCALA\r\n"},
      {"a section 150 km from the origin is resolved", [](Progetto& p) { Sposta(p, 0, 150000); },
       ""},
      {"a slope 0.4 mm high",
       [](Progetto& p) {
         p.ModelloSezione.LineeSezione[0].Vertici = {
             {}, {0, 0, 0}, {0.0004f, 0.0002f, 0}, {0.0008f, 0.0004f, 0}};
         p.ModelloSezione.LineeSezione[0].NumeroVertici = 3;
       },
       "SCALA\r\n"},
      {"a section wider than 100 km",
       [](Progetto& p) { p.ModelloSezione.LineeSezione[0].Vertici[2].X = 200000; }, "SCALA\r\n"},
      {"the largest grid a project file holds",
       [](Progetto& p) {
         // Each number counts steps, so nodes are one more per side: 2048 * 2048 = 4194304 is the
         // last size accepted. With ten radii per node this is over 41 million circles and still
         // not listed, so the limit on radii does not look at the total.
         p.ModelloSezione.DatiMaglia.MagliaNumX = p.ModelloSezione.DatiMaglia.MagliaNumY = 2047;
       },
       ""},
      {"a grid of more nodes than a project file holds",
       [](Progetto& p) {
         // One step more on one side gives 2049 * 2048 = 4196352 nodes, just over the limit.
         p.ModelloSezione.DatiMaglia.MagliaNumX = 2048;
         p.ModelloSezione.DatiMaglia.MagliaNumY = 2047;
       },
       "MAGLIA\r\n"},
      {"undrained cohesion alone is strength",
       [](Progetto& p) {
         // Layer 1 is left with undrained cohesion and layer 2 with drained cohesion; one positive
         // strength is enough for each.
         p.StratiTerreno[1].AngoloPicco = 0;
         p.StratiTerreno[1].CoesioneNonDrenata = 5;
         p.StratiTerreno[2].AngoloPicco = 0;
         p.StratiTerreno[2].Coesione = 1;
       },
       ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Built anew for each case, because both the fault and the check itself can change the
    // project.
    Progetto p = Completo();
    c.guasta(p);
    const EsitoControlloDati e = ControllaDatiAnalisi(p);
    EXPECT_EQ(e.Elenco, c.elenco);
    EXPECT_FALSE(e.MetodoCambiato);
  }
}

TEST_F(ControlTexts, FreeFormSurfacesTurnFelleniusAndBishopIntoJanbuAsInformation) {
  struct Caso {
    // Codes 1 and 2 are replaced by 3, while 3 and 7 stay. The flag reports a real change, so it
    // is false when Janbu was already chosen.
    int16_t metodo, dopo;
    bool cambiato;
  } casi[] = {{1, 3, true}, {2, 3, true}, {3, 3, false}, {7, 7, false}};
  for (const Caso& c : casi) {
    Progetto p = Completo();
    p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
    p.ModelloSezione.MetodoCalcolo = c.metodo;
    const EsitoControlloDati e = ControllaDatiAnalisi(p);
    // The replacement is not an error: the list stays empty and the flag alone tells the caller.
    EXPECT_EQ(e.Elenco, "");
    EXPECT_EQ(p.ModelloSezione.MetodoCalcolo, c.dopo);
    EXPECT_EQ(e.MetodoCambiato, c.cambiato);
  }
  // No method: listed once, then Janbu, so the list window's own call finds nothing.
  Progetto p = Completo();
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  p.ModelloSezione.MetodoCalcolo = kMetodoNessuno;
  // This first call lists the method and also sets Janbu in the project, so the order matters: the
  // next call finds nothing, and its empty list is shown as COMPLETO.
  EXPECT_EQ(ControllaDatiAnalisi(p).Elenco, "METODO\r\n");
  EXPECT_EQ(TestoElencoDati(ControllaDatiAnalisi(p).Elenco), "COMPLETO\r\n");
  // The table holds "&Controllo"; the title drops the ampersand that marks a menu shortcut.
  EXPECT_EQ(TitoloElencoDati(), "Controllo");
}

// A count from a file that the general-data window never lets through: 32,766 radii on an
// 11 x 11 grid would start a search of millions of circles without a word.
TEST_F(ControlTexts, ASearchTooLargeFromAFileIsListedWithItsSize) {
  Progetto p = Completo();
  p.ModelloSezione.DatiMaglia.MagliaNumX = 10;
  p.ModelloSezione.DatiMaglia.MagliaNumY = 10;
  // The limit itself is still accepted; the comparison is inclusive.
  p.ModelloSezione.NumeroRaggi = kMassimoRaggiRicerca;
  EXPECT_EQ(ControllaDatiAnalisi(p).Elenco, "");
  p.ModelloSezione.NumeroRaggi = 32766;
  const std::string elenco = ControllaDatiAnalisi(p).Elenco;
  EXPECT_NE(elenco.find("32766"), std::string::npos) << elenco;
  // Ten steps per side make 11 * 11 = 121 nodes, and 121 * 32766 = 3964686 circles; the line has
  // to show this total as well as the radii.
  EXPECT_NE(elenco.find(std::to_string(121LL * 32766)), std::string::npos) << elenco;
  // Free-form surfaces use no radii.
  p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  // Janbu is set by hand because the Bishop method of the complete project would be replaced for
  // free-form surfaces. The 32766 radii are still there and are now ignored.
  p.ModelloSezione.MetodoCalcolo = kMetodoJanbu;
  EXPECT_EQ(ControllaDatiAnalisi(p).Elenco, "");
}

}  // namespace
}  // namespace vardo
