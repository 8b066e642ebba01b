// The exchange files of the sibling programs: the item reader, one hand-made file per kind
// read in metres and tonnes and in centimetres and kilonewtons, and malformed files refused
// at the item or line where they go wrong.
#include <clocale>
#include <fstream>
#include <functional>
#include <string>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/file_scambio.h"
#include "engine/modello_analisi.h"
#include "engine/servizi_sezione.h"
#include "exchange/importa_scambio.h"
#include "exchange/lettura_scambio.h"
#include "fixture_scambio.h"
#include "model/array_util.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"

namespace vardo {
namespace {

using test::MetriTonnellate;

using test::FileHZT;
using test::FileQLN;
using test::FileRPX;
using test::OpzioniHZT;
using test::OpzioniQLN;
using test::OpzioniRPX;

UnitaVisualizzazione CentimetriKN() {
  UnitaVisualizzazione u;
  u.FattoreLunghezze = 0.01f;
  u.FattorePesi = u.FattorePressioni = u.FattoreForze = 0.10197f;
  return u;
}

using test::FileScambio;

// ---- the item reader ---------------------------------------------------------------------

TEST(LettoreElementi, ItemsAcrossCommasLineEndsQuotesAndBlanks) {
  const char* locale = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because a later setlocale call may overwrite the text behind the pointer.
  // The locale belongs to the whole process, so the test puts it back at its end.
  const std::string prima = locale ? locale : "C";
  // A comma locale must not change how "2.5" reads.
  std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
  // The text mixes the ways an item can end: comma, LF, CR and CR LF, with blanks and tabs around
  // the items. The blank line between 3 and "x" adds no item, and the comma inside the first
  // quotes does not split it.
  LettoreElementi l(" \"a, b\" ,\t12.5 \r\n  3\n\n\"x\",-4e1\r2.5,3.5, -2.5 ,testo, 7 , 1,5\n");
  EXPECT_EQ(l.Testo(), "a, b");
  EXPECT_DOUBLE_EQ(l.Numero(), 12.5);
  EXPECT_EQ(l.Intero(), 3);
  EXPECT_EQ(l.Testo(), "x");
  EXPECT_DOUBLE_EQ(l.Numero(), -40.0);
  EXPECT_EQ(l.Intero(), 2) << "halves go to the even integer";
  // 3.5 goes up to 4 where 2.5 went down to 2, and -2.5 goes to -2: a half goes to the even
  // neighbour, not away from zero.
  EXPECT_EQ(l.Lungo(), 4);
  EXPECT_EQ(l.Intero(), -2);
  // Elemento leaves the kind open and reports it, for places where a file may hold a text or a
  // number; Numero accepts only a number.
  const ElementoScambio t = l.Elemento();
  EXPECT_FALSE(t.numerico);
  EXPECT_EQ(t.testo, "testo");
  const ElementoScambio n = l.Elemento();
  EXPECT_TRUE(n.numerico);
  EXPECT_EQ(n.numero, 7.0);
  EXPECT_EQ(l.Numero(), 1.0) << "a decimal comma splits two items";
  EXPECT_EQ(l.Numero(), 5.0);
  // Counts the items already taken: ten pieces up to the 7, then 1 and 5 from the split decimal.
  EXPECT_EQ(l.NumeroElemento(), 12);
  try {
    l.Elemento();
    FAIL() << "the end of the file must stop the reader";
  } catch (const ErroreScambio& e) {
    // The position is that of the item that could not be read, one past the twelve taken, and riga
    // is false because this reader counts items and not lines.
    EXPECT_EQ(e.posizione, 13);
    EXPECT_FALSE(e.riga);
  }
  LettoreElementi testo("abc, 12x");
  // Neither item is a number as a whole. A leading 12 does not help here, unlike in
  // NumeroIniziale.
  EXPECT_THROW(testo.Numero(), ErroreScambio);
  EXPECT_THROW(testo.Numero(), ErroreScambio);
  LettoreElementi negativo("-1");
  // A count sizes what is read next, so a negative one is refused at once.
  EXPECT_THROW(negativo.Conteggio(), ErroreScambio);
  std::setlocale(LC_NUMERIC, prima.c_str());
}

// A line end ends an item as a comma does: a comma before it leaves one empty item, so "KEY,,"
// holds a key and two empty values, as the whole-line fields of the same line do.
TEST(LettoreElementi, ACommaBeforeALineEndLeavesAnEmptyItem) {
  // In "K,,\n" the first comma ends K, the second ends an empty item and the line end closes
  // another one. Line ends with nothing before them add no item, as the three in a row show.
  const struct {
    const char* testo;
    std::vector<std::string> voci;
  } casi[] = {
      {"K,,\nX,1", {"K", "", "", "X", "1"}},    {"K,V,\r\nX", {"K", "V", "", "X"}},
      {"K , , \t\r\nX", {"K", "", "", "X"}},    {"K,V\n\n\nX", {"K", "V", "X"}},
      {"K,\"a,b\",\nX", {"K", "a,b", "", "X"}}, {"K,,\n", {"K", "", ""}},
  };
  for (const auto& c : casi) {
    LettoreElementi l(c.testo);
    std::vector<std::string> lette;
    while (lette.size() < c.voci.size()) lette.push_back(l.Testo());
    EXPECT_EQ(lette, c.voci) << c.testo;
    // The loop stops at the expected number of items, so only this check shows that no further
    // item was left over.
    EXPECT_TRUE(l.Fine()) << c.testo;
  }
  // A file that ends right after a comma is cut short there.
  LettoreElementi tronco("K,");
  // With no line end after the comma nothing closes the second item, so it counts as missing and
  // not as empty.
  EXPECT_EQ(tronco.Testo(), "K");
  EXPECT_THROW(tronco.Elemento(), ErroreScambio);
  // The empty item stands on the line of its comma.
  LettoreElementi righe("A,\nB");
  righe.Testo();
  righe.Testo();
  EXPECT_EQ(righe.RigaElemento(), 1);
  righe.Testo();
  EXPECT_EQ(righe.RigaElemento(), 2);
  // Every line of a three-field file agrees with its whole-line fields.
  const std::string riga = "Name,,";
  LettoreElementi l(riga + "\nColor,255,");
  // Both readers must see the same three fields in "Name,,". If the item reader dropped or added
  // an empty one, Color would not come next.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(l.Testo(), LettoreRighe::Campo(riga, k)) << k;
  EXPECT_EQ(l.Testo(), "Color");
}

TEST(LettoreRighe, FieldsCountsAndLeadingNumbers) {
  // Each call below takes one line or works on a line already taken, so the order of the checks
  // follows the order of these five lines.
  LettoreRighe r("Etichetta, 2\r\nP1,4.5,10\nsolo\n  7 \n7 x\n");
  // Takes the first line and returns the value after its label, here 2.
  EXPECT_EQ(r.ValoreEtichetta().numero, 2.0);
  const std::string riga = r.Riga();
  EXPECT_EQ(LettoreRighe::Campo(riga, 0), "P1");
  EXPECT_EQ(LettoreRighe::Campo(riga, 1), "4.5");
  EXPECT_EQ(LettoreRighe::Campo(riga, 2), "10");
  EXPECT_EQ(LettoreRighe::Campo(riga, 3), "") << "a missing field is empty, so it reads as 0";
  // Takes the next line, "solo", and asks for its second field, which is not there.
  EXPECT_EQ(r.CampoRiga(1), "");
  // Blanks around the integer are allowed, so "  7 " is a valid count.
  EXPECT_EQ(r.RigaConteggio(), 7);
  EXPECT_THROW(r.RigaConteggio(), ErroreScambio)
      << "a count line holds one integer and nothing else";
  // The refused line "7 x" was taken as well, so the number points at the line that failed.
  EXPECT_EQ(r.NumeroRiga(), 5);
  EXPECT_THROW(r.Riga(), ErroreScambio);

  const struct {
    const char* testo;
    double valore;
  } iniziali[] = {{"1 acceso", 1}, {" 12abc", 12},  {"abc", 0},
                  {"", 0},         {"-3.5;", -3.5}, {"255, 0", 255}};
  // Reads the number at the start, stops at the first character that does not belong to it and
  // gives 0 when there is none. "255, 0" gives 255.
  for (const auto& c : iniziali) EXPECT_EQ(NumeroIniziale(c.testo), c.valore) << c.testo;
  // The text is the short decimal, not the long expansion of the nearest float.
  EXPECT_EQ(TestoDecimale(1.83546f), "1.83546");
}

// ---- QLN --------------------------------------------------------------------------------

TEST_F(FileScambio, QlnEveryItemInMetresAndInCentimetres) {
  // The same file is read twice. f is the number of metres in one displayed unit of length, so a
  // length expected in metres is divided by it: 50 m is 50 in the first pass and 5000 in the
  // second.
  for (const auto& [u, f] :
       {std::pair{MetriTonnellate(), 1.0f}, std::pair{CentimetriKN(), 0.01f}}) {
    SCOPED_TRACE(f);
    Progetto p = Nuovo();
    const EsitoImportazione e = LeggiFileQLN(Scrivi("a.QLNTOVARDO", FileQLN()), p, u);
    ASSERT_TRUE(e.riuscito) << e.Messaggio();
    const RecordModelloSezione& m = p.ModelloSezione;
    const float k = 0.10197f;  // t to kN
    // Weights and forces stay in tonnes in the first pass and are divided by 0.10197 in the
    // second: 1.8 becomes about 17.65.
    const float pesi = f == 1.0f ? 1.0f : 1.0f / k;
    EXPECT_EQ(p.DatiProgetto.DescrizioneCalcolo, "Pendio di prova");
    EXPECT_EQ(m.IndiceNormativa, 3.0f);
    EXPECT_EQ(m.ProfonditaBedrock, 8.0f) << "a bedrock depth of 0 becomes 8";
    EXPECT_EQ(m.NumeroConci, 10) << "3 slices become 10";
    EXPECT_FLOAT_EQ(m.FattoreSicurezzaRichiesto, 1.3f);
    EXPECT_FLOAT_EQ(m.CoefficienteSismicoKh, 0.1f);
    EXPECT_EQ(m.MetodoCalcolo, 8);
    EXPECT_EQ(m.TipoSuperficie, 2);
    EXPECT_EQ(p.FattoriParziali.RiduzioneParametri, 1);
    EXPECT_FLOAT_EQ(p.FattoriParziali.FattoreTanPhi, 1.25f);
    EXPECT_FLOAT_EQ(p.FattoriParziali.FattoreCoesioneNonDrenata, 1.4f);
    EXPECT_EQ(p.FattoriParziali.FattoreCoesione, 1.0f) << "a factor of 0 becomes 1";
    EXPECT_EQ(m.SceltaAngoloAttrito, 1);

    // UBound is the last valid index, and element 0 of the list is unused, so 2 means two strata.
    // The fatal check comes before the indexing, which would otherwise run past the end of a short
    // list.
    ASSERT_EQ(UBound(p.StratiTerreno), 2);
    const RecordStrato& s1 = p.StratiTerreno[1];
    EXPECT_FLOAT_EQ(s1.PesoUnita, 1.8f * pesi);
    // The saturated weight is set equal to the unit weight, in both strata.
    EXPECT_EQ(s1.PesoSaturo, s1.PesoUnita);
    EXPECT_EQ(p.StratiTerreno[2].PesoSaturo, p.StratiTerreno[2].PesoUnita);
    EXPECT_FLOAT_EQ(s1.Coesione, 1.0f * pesi) << "QLN cohesions are not rounded";
    EXPECT_EQ(s1.AngoloPicco, 30.0f);
    EXPECT_EQ(s1.AngoloAttrito, 30.0f);
    EXPECT_EQ(s1.Colore, 255);
    EXPECT_EQ(s1.Descrizione, "Argilla");
    EXPECT_EQ(s1.Attivo, kVero);
    EXPECT_EQ(p.StratiTerreno[2].CoesioneNonDrenata, 0.0f);
    // The strata also exist as texts. These must be written from the converted number, so the text
    // changes with the units as the number does.
    EXPECT_EQ(p.TestiStrati[1].Testi[0], TestoDecimale(s1.PesoUnita));
    EXPECT_EQ(p.TestiStrati[1].Testi[6], "30");

    ASSERT_EQ(UBound(p.OperaImportataX), 3);
    EXPECT_FLOAT_EQ(p.OperaImportataX[1], 50.0f / f) << "point 0, 0 is stored at 50 m";
    EXPECT_FLOAT_EQ(p.OperaImportataY[3], 55.0f / f);
    EXPECT_EQ(UBound(p.OperaImportataBisX), 0);
    // Here element 0 is in use: it holds the ground profile, and the boundaries between strata
    // start at 1. The vertices inside each line still count from 1.
    ASSERT_EQ(UBound(m.LineeSezione), 1) << "two strata, one boundary";
    EXPECT_EQ(m.LineeSezione[0].NumeroVertici, 4);
    EXPECT_FLOAT_EQ(m.LineeSezione[0].Vertici[3].X, 70.0f / f);
    EXPECT_EQ(m.LineeSezione[1].NumeroVertici, 3);
    EXPECT_FLOAT_EQ(m.LineeSezione[1].Vertici[1].Y, 45.0f / f);
    // The profile is held in two places, which must agree after an import.
    EXPECT_EQ(m.ProfiloTerreno, m.LineeSezione[0].Vertici);

    ASSERT_EQ(UBound(p.Falde), 1);
    EXPECT_EQ(p.Falde[1].NumeroVertici, 2);
    EXPECT_FLOAT_EQ(p.Falde[1].Vertici[2].Y, 49.0f / f);
    // An index into Falde, where the imported table is element 1.
    EXPECT_EQ(p.FaldaAttiva, 1);

    ASSERT_EQ(UBound(p.CarichiConcentrati), 1);
    EXPECT_FLOAT_EQ(p.CarichiConcentrati[1].Punto.X, 55.0f / f);
    EXPECT_FLOAT_EQ(p.CarichiConcentrati[1].Fy, 2.0f * pesi);
    ASSERT_EQ(UBound(p.CarichiDistribuiti), 1) << "the kind-4 load is skipped";
    EXPECT_FLOAT_EQ(p.CarichiDistribuiti[1].Fine.X, 75.0f / f);
    EXPECT_FLOAT_EQ(p.CarichiDistribuiti[1].Q, 1.5f * pesi);

    ASSERT_EQ(UBound(p.Opere.TirantiSezione), 1)
        << "the anchor follows the skipped load's eight items";
    // An anchor holds its place and an index to its type; angle, length, spacing and pull are read
    // from the type.
    const RecordTirante& a = p.Opere.TirantiSezione[1];
    EXPECT_FLOAT_EQ(a.Posizione.X, 62.0f / f);
    EXPECT_FLOAT_EQ(a.Posizione.Y, 54.0f / f);
    EXPECT_EQ(a.IndiceTipo, 1);
    EXPECT_EQ(a.IndiceMuro, 1);
    EXPECT_EQ(a.Attivo, -1);
    const RecordTipoTirante& t = p.Opere.TipiTirante[1];
    EXPECT_EQ(t.InclinazioneTirante, 15.0f);
    EXPECT_FLOAT_EQ(t.InterasseTiranti, 2.5f / f);
    EXPECT_FLOAT_EQ(t.LunghezzaTotaleTirante, 14.0f / f);
    EXPECT_FLOAT_EQ(t.DiametroBulboTirante, 0.15f / f);
    EXPECT_FLOAT_EQ(t.TiroTirante, 30.0f * pesi);

    // Grid over vertex 3: d = (80 - 50) / 6 = 5 m; YMin 2 m above the vertex.
    const DatiMaglia& g = m.DatiMaglia;
    // Vertex 3 stands at x = 70 and y = 55. The grid goes one d to either side, 65 to 75, and in
    // height from 55 + 2 = 57 to 57 + 2 * 5 = 67.
    EXPECT_FLOAT_EQ(g.MagliaXMin, 65.0f / f);
    EXPECT_FLOAT_EQ(g.MagliaXMax, 75.0f / f);
    EXPECT_FLOAT_EQ(g.MagliaYMin, 57.0f / f);
    EXPECT_FLOAT_EQ(g.MagliaYMax, 67.0f / f);
  }
}

TEST_F(FileScambio, QlnMethodNamesAndSurfaceRules) {
  // Capitals do not matter in the method name. Spencer and an empty name both end as method 2, the
  // same as Bishop. Surface 2 is kept only with methods 3 and 8; with methods 1 and 2 it becomes
  // 1, as does a surface of 0 or 3 in these rows.
  const struct {
    const char* metodo;
    const char* superficie;
    int16_t metodoAtteso;
    int16_t superficieAttesa;
  } casi[] = {
      {"MORGENSTER price", "2", 8, 2}, {"Spencer", "2", 2, 1}, {"", "2", 2, 1},
      {"fellenius", "2", 1, 1},        {"Janbu", "2", 3, 2},   {"janbu", "0", 3, 1},
      {"BISHOP", "3", 2, 1},
  };
  for (const auto& c : casi) {
    OpzioniQLN o;
    o.metodo = c.metodo;
    o.superficie = c.superficie;
    Progetto p = Nuovo();
    // The options replace single items of the standard file, so each row differs from it only in
    // the method and the surface.
    ASSERT_TRUE(LeggiFileQLN(Scrivi("m.QLNTOVARDO", FileQLN(o)), p, MetriTonnellate()).riuscito);
    EXPECT_EQ(p.ModelloSezione.MetodoCalcolo, c.metodoAtteso) << c.metodo;
    EXPECT_EQ(p.ModelloSezione.TipoSuperficie, c.superficieAttesa)
        << c.metodo << " " << c.superficie;
  }
  OpzioniQLN o;
  // Values the import must keep as they are, against the 3 slices and the bedrock depth of 0 that
  // the test above sees replaced.
  o.conci = "4";
  o.bedrock = "12";
  o.falda = "0";
  Progetto p = Nuovo();
  // Set to an old index first, so the check below shows that the import clears it and does not
  // merely leave a default of 0.
  p.FaldaAttiva = 3;
  ASSERT_TRUE(LeggiFileQLN(Scrivi("n.QLNTOVARDO", FileQLN(o)), p, MetriTonnellate()).riuscito);
  EXPECT_EQ(p.ModelloSezione.NumeroConci, 4);
  EXPECT_EQ(p.ModelloSezione.ProfonditaBedrock, 12.0f);
  EXPECT_EQ(UBound(p.Falde), 0) << "no water table";
  EXPECT_EQ(p.FaldaAttiva, 0) << "no index into an empty list";
}

// ---- HZT --------------------------------------------------------------------------------

TEST_F(FileScambio, HztEveryLineInMetresAndInCentimetres) {
  // As with the QLN file, one text is read in two sets of units, and f and pesi turn the expected
  // metres and tonnes into the stored values.
  for (const auto& [u, f] :
       {std::pair{MetriTonnellate(), 1.0f}, std::pair{CentimetriKN(), 0.01f}}) {
    SCOPED_TRACE(f);
    Progetto p = Nuovo();
    const EsitoImportazione e = LeggiFileHZT(Scrivi("a.HZTTOVARDO", FileHZT()), p, u);
    ASSERT_TRUE(e.riuscito) << e.Messaggio();
    const RecordModelloSezione& m = p.ModelloSezione;
    const float pesi = f == 1.0f ? 1.0f : 1.0f / 0.10197f;
    const float dx = 12.0f / f;  // the first vertex at -12 moves everything 12 m right
    EXPECT_EQ(m.IndiceNormativa, 4.0f);
    EXPECT_EQ(p.FattoriParziali.RiduzioneParametri, 1);
    EXPECT_EQ(m.TipoSuperficie, 1);
    EXPECT_EQ(m.MetodoCalcolo, 7);
    EXPECT_FLOAT_EQ(p.FattoriParziali.FattoreCoesione, 1.2f);
    EXPECT_FLOAT_EQ(m.CoefficienteSismicoKv, 0.05f);
    // The coefficient passes through a float before it reaches this list of doubles. 0.1f widened
    // to double is about 0.1000000015, too far from 0.1 for this comparison, so the expected value
    // takes the same route.
    EXPECT_DOUBLE_EQ(p.ParametriSismiciSito.KhKvApplicati[0], static_cast<double>(0.1f));
    EXPECT_EQ(m.NumeroConci, 20);
    EXPECT_EQ(p.ColoreOperaImportata, 16711680);
    EXPECT_EQ(p.LineeGuidaOperaImportata, 1);
    EXPECT_EQ(p.ColorePoligonoImportato, 12345);

    ASSERT_EQ(UBound(m.LineeSezione), 1);
    // The move applies to all the geometry alike: the first vertex goes from -12 to 0 and the
    // third from 12 to 24.
    const auto& profilo = m.LineeSezione[0].Vertici;
    EXPECT_FLOAT_EQ(profilo[1].X, 0.0f);
    EXPECT_FLOAT_EQ(profilo[3].X, 24.0f / f);
    EXPECT_FLOAT_EQ(profilo[3].Y, 6.0f / f);
    EXPECT_FLOAT_EQ(m.LineeSezione[1].Vertici[3].X, 24.0f / f)
        << "the boundary has the profile's x";
    EXPECT_EQ(m.LineeSezione[1].Vertici[3].Y, 0.0f);
    // Moved by the same 12 m as the profile, from -6 to 6; the polygon below goes from -10 to 2.
    EXPECT_FLOAT_EQ(p.OperaImportataX[2], -6.0f / f + dx);
    EXPECT_FLOAT_EQ(p.OperaImportataY[3], 4.0f / f);
    EXPECT_FLOAT_EQ(p.PoligonoImportatoX[1], -10.0f / f + dx);
    // The water table is held both as the current one and as element 1 of the list, and the two
    // must have the same vertices.
    EXPECT_EQ(m.FaldaCorrente.Vertici, profilo) << "the water table follows the ground";
    ASSERT_EQ(UBound(p.Falde), 1);
    EXPECT_EQ(p.Falde[1].Vertici, profilo);
    EXPECT_EQ(p.FaldaAttiva, 1);

    ASSERT_EQ(UBound(p.StratiTerreno), 2);
    // The file is in kilonewtons. In tonnes, 18 becomes 18 * 0.10197 = 1.83546, and the cohesion 5
    // becomes 0.50985, rounded to 0.51. In kilonewtons the numbers of the file come back
    // unchanged.
    if (f == 1.0f) {
      EXPECT_NEAR(p.StratiTerreno[1].PesoUnita, 1.83546f, 1e-6);
      EXPECT_FLOAT_EQ(p.StratiTerreno[1].Coesione, 0.51f);
    } else {
      EXPECT_FLOAT_EQ(p.StratiTerreno[1].PesoUnita, 18.0f);
      EXPECT_FLOAT_EQ(p.StratiTerreno[1].Coesione, 5.0f);
    }
    EXPECT_FLOAT_EQ(p.StratiTerreno[2].PesoSaturo, 21.0f * 0.10197f * pesi);
    EXPECT_EQ(p.StratiTerreno[2].Colore, 65280);
    EXPECT_EQ(p.TestiStrati[1].Testi[3], "");

    ASSERT_EQ(UBound(p.Opere.TipiPalo), 1);
    // The pile in the section holds only its head and the index of a type; the dimensions are in
    // the type.
    const RecordTipoPalo& t = p.Opere.TipiPalo[1];
    EXPECT_EQ(t.DescrizionePalo, "Palo tipo");
    EXPECT_FLOAT_EQ(t.DiametroPalo, 0.8f / f);
    EXPECT_FLOAT_EQ(t.InterassePali, 2.0f / f);
    EXPECT_FLOAT_EQ(t.LunghezzaPalo, 10.0f / f);
    EXPECT_EQ(t.InclinazionePalo, 90.0f);
    EXPECT_EQ(m.ColoriOpere.ColorePali, 255);
    ASSERT_EQ(UBound(p.Opere.PaliSezione), 1);
    // The move is added after the diameter is taken off: 3.7 + 12 = 15.7 m. The tolerance grows
    // with the unit, to 0.1 in centimetres.
    EXPECT_NEAR(p.Opere.PaliSezione[1].Testa.X, 3.7f / f + dx, 1e-3 / f) << "x minus the diameter";
    EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.Y, 10.0f / f);

    // Grid: d = (24 - 0) / 3 = 8 m.
    EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaXMin, 8.0f / f);
    EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaXMax, 16.0f / f);
    EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaYMin, 6.8f / f);
    EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaYMax, 14.8f / f);
  }
}

TEST_F(FileScambio, HztMoveByTheFirstVertexSwitchesAndUnknownMethods) {
  OpzioniHZT o;
  // A positive first vertex shows that the move is by its size without the sign: -12 goes to 0,
  // but 3 goes to 6.
  o.x1 = "3";
  o.metodo = "Sarma";
  o.acqua = "0";
  o.pali = "0";
  Progetto p = Nuovo();
  // Set to a method that the file does not name, so that it can be seen to survive the unknown
  // name.
  p.ModelloSezione.MetodoCalcolo = kMetodoZengLiang;
  RecordTipoPalo esistente;
  esistente.DescrizionePalo = "esistente";
  // Lands at index 1, after the unused element, where an imported type would also go.
  p.Opere.TipiPalo.push_back(esistente);
  ASSERT_TRUE(LeggiFileHZT(Scrivi("b.HZTTOVARDO", FileHZT(o)), p, MetriTonnellate()).riuscito);
  EXPECT_EQ(p.ModelloSezione.MetodoCalcolo, 9) << "an unknown name leaves the method";
  EXPECT_FLOAT_EQ(p.ModelloSezione.LineeSezione[0].Vertici[1].X, 6.0f)
      << "a first vertex at 3 moves all 3 right";
  // The outline follows the profile, from -12 to -9.
  EXPECT_FLOAT_EQ(p.OperaImportataX[1], -9.0f);
  EXPECT_EQ(p.ModelloSezione.FaldaCorrente.NumeroVertici, 0);
  EXPECT_EQ(UBound(p.Falde), 0) << "water switched off imports no table";
  ASSERT_EQ(UBound(p.Opere.TipiPalo), 1) << "pile switch 0 keeps the existing pile types";
  EXPECT_EQ(p.Opere.TipiPalo[1].DescrizionePalo, "esistente");
  EXPECT_EQ(p.ColorePoligonoImportato, 12345) << "the colour line is read with the piles off";

  // The file still has the water and the piles switched off; only the method changes, now to a
  // known name in small letters.
  o.metodo = "morgenster & price";
  Progetto q = Nuovo();
  ASSERT_TRUE(LeggiFileHZT(Scrivi("c.HZTTOVARDO", FileHZT(o)), q, MetriTonnellate()).riuscito);
  EXPECT_EQ(q.ModelloSezione.MetodoCalcolo, 8);
}

TEST_F(FileScambio, HztWaterIsTheWaterTheAnalysisUses) {
  RisponditoreTest risposte;
  // The same file with the water on and then off, carried past the import into the model that the
  // analysis works on.
  for (const char* acqua : {"1", "0"}) {
    OpzioniHZT o;
    o.acqua = acqua;
    Progetto p = Nuovo();
    p.ModelloSezione.DatiMaglia.MagliaNumX = p.ModelloSezione.DatiMaglia.MagliaNumY = 10;
    ASSERT_TRUE(LeggiFileHZT(Scrivi("w.HZTTOVARDO", FileHZT(o)), p, MetriTonnellate()).riuscito);
    Flag svaso = kFalso;
    ModelloAnalisi m;
    // The model is built from the project alone, so what it holds on water must have come from the
    // fields the import filled.
    ASSERT_TRUE(PreparaModello(p, {}, {}, ServiziSezioneProgetto(), svaso, m)) << acqua;
    if (std::string(acqua) == "1") {
      EXPECT_EQ(m.TipoAcquaModello, "F") << "the imported table enters the analysis";
      // One water line after the unused element; its three vertices are those of the ground
      // profile that the table follows.
      ASSERT_EQ(m.LineeAcquaModello.size(), 2u);
      EXPECT_EQ(m.LineeAcquaModello[1].NumeroVertici, 3);
    } else {
      EXPECT_EQ(m.TipoAcquaModello, "");
    }
  }
}

// ---- RPX --------------------------------------------------------------------------------

TEST_F(FileScambio, RpxEveryGroupInMetresAndInCentimetres) {
  // Third importer, same scheme: one file, two sets of units, with expected values written in
  // metres and tonnes and then converted.
  for (const auto& [u, f] :
       {std::pair{MetriTonnellate(), 1.0f}, std::pair{CentimetriKN(), 0.01f}}) {
    SCOPED_TRACE(f);
    Progetto p = Nuovo();
    // Both values are set beforehand, so the checks further down can tell that the import clears
    // the reduction and the second outline.
    p.FattoriParziali.RiduzioneParametri = 1;
    p.OperaImportataBisX = {0, 1, 2};
    const EsitoImportazione e = LeggiFileRPX(Scrivi("a.RPXTOVARDO", FileRPX()), p, u);
    ASSERT_TRUE(e.riuscito) << e.Messaggio();
    const RecordModelloSezione& m = p.ModelloSezione;
    const float pesi = f == 1.0f ? 1.0f : 1.0f / 0.10197f;
    EXPECT_EQ(m.IndiceNormativa, 7.0f) << "\"EC\" is searched before \"STAS\"";
    EXPECT_EQ(m.MetodoCalcolo, 2);
    EXPECT_EQ(m.TipoSuperficie, 1) << "surface type 2 in the file still gives 1";
    EXPECT_EQ(p.DatiProgetto.DescrizioneCalcolo, "Muro di prova");
    EXPECT_FLOAT_EQ(m.FattoreSicurezzaRichiesto, 1.3f);
    EXPECT_DOUBLE_EQ(p.ParametriSismiciSito.KhKvApplicati[1], 0.05);
    EXPECT_EQ(UBound(p.OperaImportataBisX), 0) << "the second outline is hidden";

    ASSERT_EQ(UBound(p.Opere.TipiPalo), 3);
    ASSERT_EQ(UBound(p.Opere.PaliSezione), 3);
    EXPECT_FLOAT_EQ(p.Opere.TipiPalo[1].LunghezzaPalo, 12.0f / f);
    EXPECT_FLOAT_EQ(p.Opere.TipiPalo[2].InterassePali, 2.0f / f);
    // The indices cross: the second pile uses type 3 and the third uses type 2. Code that pairs
    // piles and types by position would swap their angles, 20 and 10.
    EXPECT_EQ(p.Opere.PaliSezione[2].IndiceTipo, 3);
    EXPECT_EQ(p.Opere.TipiPalo[3].InclinazionePalo, 20.0f) << "the pile at x2 is inclined 20";
    EXPECT_EQ(p.Opere.PaliSezione[3].IndiceTipo, 2);
    EXPECT_EQ(p.Opere.TipiPalo[2].InclinazionePalo, 10.0f) << "the pile at x3 is inclined 10";
    EXPECT_FLOAT_EQ(p.Opere.PaliSezione[2].Testa.X, 17.0f / f);
    EXPECT_FLOAT_EQ(p.Opere.PaliSezione[3].Testa.Y, 5.0f / f) << "pile heads at y = 5 m";
    EXPECT_EQ(m.ColoriOpere.ColorePali, 255);

    // x5 = 25, y6 = 11 (stored); q = 2 t/m2 x 1.5.
    ASSERT_EQ(UBound(p.CarichiDistribuiti), 1);
    // The load runs from 25 to 28 m, so its length is 3 m, and its intensity is 2 * 1.5 = 3 t/m2
    // before conversion.
    const RecordCaricoDistribuito& d = p.CarichiDistribuiti[1];
    EXPECT_FLOAT_EQ(d.Inizio.X, 25.0f / f);
    EXPECT_FLOAT_EQ(d.Fine.X, 28.0f / f);
    EXPECT_FLOAT_EQ(d.Inizio.Y, 11.0f / f);
    EXPECT_FLOAT_EQ(d.L, 3.0f / f);
    EXPECT_FLOAT_EQ(d.Q, 3.0f * pesi);
    EXPECT_EQ(d.Colore, 255);
    const RecordCaricoConcentrato& c = p.CarichiConcentrati[1];
    EXPECT_FLOAT_EQ(c.Punto.X, 5.0f / f) << "point 0, 0 is stored at 5 m";
    EXPECT_FLOAT_EQ(c.Fx, 2.0f * pesi);
    EXPECT_FLOAT_EQ(c.Fy, 4.0f * pesi);
    EXPECT_FLOAT_EQ(c.M, 1.0f * pesi);

    EXPECT_EQ(p.MostraQuadrilateroImportato, 1);
    EXPECT_FLOAT_EQ(p.QuadrilateroImportato[3][1], 6.0f / f);
    EXPECT_FLOAT_EQ(p.QuadrilateroImportato[4][2], 6.0f / f);
    EXPECT_EQ(m.ColoriOpere.ColoreMuri, 16711680);
    EXPECT_EQ(p.ColoreOperaImportata, 16711680);

    const RecordTipoTirante& t = p.Opere.TipiTirante[1];
    EXPECT_FLOAT_EQ(t.LunghezzaTotaleTirante, 15.0f / f);
    // The length is part of the text and is written in the displayed unit, so 15 m reads as 1500
    // in centimetres.
    EXPECT_EQ(t.DescrizioneTirante, f == 1.0f ? "Tirante da=15" : "Tirante da=1500");
    EXPECT_EQ(t.InclinazioneTirante, 20.0f);
    EXPECT_FLOAT_EQ(t.TiroTirante, 30.0f * pesi);
    EXPECT_EQ(t.ColoreTirante, 255);
    EXPECT_FLOAT_EQ(p.Opere.TirantiSezione[1].Posizione.X, 15.0f / f);
    EXPECT_EQ(p.Opere.TirantiSezione[1].IndiceMuro, 1);

    EXPECT_EQ(p.StratiTerreno[1].FileTessitura, "argilla.bmp");
    // 1 / 0.10197 is 9.80681, stored as 9.807. The QLN import does not round its cohesions, so the
    // two cannot share an expected value.
    EXPECT_FLOAT_EQ(p.StratiTerreno[1].Coesione, f == 1.0f ? 1.0f : 9.807f)
        << "rounded to 3 decimals";
    EXPECT_FLOAT_EQ(p.OperaImportataX[1], 15.0f / f);
    ASSERT_EQ(m.LineeSezione[0].NumeroVertici, 8);
    EXPECT_FLOAT_EQ(m.LineeSezione[0].Vertici[8].X, 40.0f / f);
    const RecordLineaSezione& confine = m.LineeSezione[1];
    // The added vertex stands halfway between the ends: (5 + 40) / 2 = 22.5 m, and the old second
    // vertex becomes the third.
    ASSERT_EQ(confine.NumeroVertici, 3) << "a two-vertex boundary becomes three";
    EXPECT_FLOAT_EQ(confine.Vertici[2].X, 22.5f / f);
    EXPECT_FLOAT_EQ(confine.Vertici[3].X, 40.0f / f);
    EXPECT_EQ(m.FaldaCorrente.NumeroVertici, 2);
    ASSERT_EQ(UBound(p.Falde), 1);
    // The current water table and element 1 of the list must match, as after an HZT import.
    EXPECT_EQ(p.Falde[1].Vertici, m.FaldaCorrente.Vertici);
    EXPECT_EQ(p.FaldaAttiva, 1);

    EXPECT_EQ(p.FattoriParziali.FattoreTanPhi, 1.0f);
    EXPECT_FLOAT_EQ(p.FattoriParziali.FattoreCoesione, 1.25f);
    EXPECT_EQ(p.FattoriParziali.RiduzioneParametri, 0) << "switch 1 clears the reduction";
    EXPECT_FLOAT_EQ(m.ProfonditaBedrock, 12.0f / f + 2.0f);
    // The grid step is a seventh of 30 m, about 4.286 m. The grid starts one step left of x = 15,
    // at about 10.71, and is two steps high, from 11.25 to about 19.82.
    const float dm = 30.0f / 7.0f / f;
    EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaXMin, 15.0f / f - dm);
    EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaYMin, 11.25f / f);
    EXPECT_FLOAT_EQ(m.DatiMaglia.MagliaYMax, 11.25f / f + 2 * dm);
  }
}

TEST_F(FileScambio, RpxStandardTextsMethodsAndPileRows) {
  // The code is searched for inside the text, so "EC7" and "British Standard" match without being
  // exact names, and small letters work too. "EC7 STAS" holds two codes and gets 7, which fixes
  // the order of the search.
  const struct {
    const char* norma;
    float indice;
  } norme[] = {{"NTC 2008", 4},         {"D.M. 88", 0},   {"EC7", 7}, {"STAS", 4},
               {"British Standard", 5}, {"OPCM 3274", 6}, {"ntc", 4}, {"EC7 STAS", 7}};
  for (const auto& n : norme) {
    OpzioniRPX o;
    o.norma = n.norma;
    Progetto p = Nuovo();
    ASSERT_TRUE(LeggiFileRPX(Scrivi("n.RPXTOVARDO", FileRPX(o)), p, MetriTonnellate()).riuscito);
    EXPECT_EQ(p.ModelloSezione.IndiceNormativa, n.indice) << n.norma;
  }
  for (const auto& [metodo, atteso] :
       {std::pair{"Sarma", 6}, {"MORGENSTER & price", 8}, {"BiShOp", 2}}) {
    OpzioniRPX o;
    o.metodo = metodo;
    o.riduzione = "0";
    Progetto p = Nuovo();
    // The method and the reduction are set before the import: the second and third names must
    // replace the method, while the reduction must still be 1 afterwards.
    p.ModelloSezione.MetodoCalcolo = kMetodoSarma;
    p.FattoriParziali.RiduzioneParametri = 1;
    ASSERT_TRUE(LeggiFileRPX(Scrivi("m.RPXTOVARDO", FileRPX(o)), p, MetriTonnellate()).riuscito);
    EXPECT_EQ(p.ModelloSezione.MetodoCalcolo, atteso) << metodo;
    EXPECT_EQ(p.FattoriParziali.RiduzioneParametri, 1) << "switch 0 leaves the reduction";
  }
  OpzioniRPX o;
  // With no pile rows both lists keep only their unused element 0, so no pile is left pointing at
  // a missing type.
  o.righe = "0";
  Progetto p = Nuovo();
  ASSERT_TRUE(LeggiFileRPX(Scrivi("z.RPXTOVARDO", FileRPX(o)), p, MetriTonnellate()).riuscito);
  EXPECT_EQ(UBound(p.Opere.TipiPalo), 0);
  EXPECT_EQ(UBound(p.Opere.PaliSezione), 0);
}

// ---- malformed files --------------------------------------------------------------------

TEST_F(FileScambio, MalformedFilesAreRefusedAtTheItemOrLine) {
  // The ground profile of an RPX file has eight vertices; seven pairs under a matching count of 7
  // are still refused.
  OpzioniRPX sette;
  sette.profilo = "7, 0,0, 5,0, 10,0, 15,2, 20,4, 25,6, 30,6";
  OpzioniRPX quattroRighe;
  quattroRighe.righe = "4";
  OpzioniQLN secondoConteggio;
  // The number of strata stands in the file twice. The second count says 3 after the first said 2,
  // and the import must stop there.
  secondoConteggio.secondoConteggio = "3";
  OpzioniQLN senzaProfilo;
  senzaProfilo.verticiProfilo = "0";
  const std::string qln = FileQLN();
  std::string testoPerNumero = qln;
  // Swaps the four characters of one number for a quoted word. If the standard file no longer held
  // 1800, replace would throw, so the case cannot quietly test an unchanged file.
  testoPerNumero.replace(testoPerNumero.find("1800"), 4, "\"mille\"");
  std::string contoOltre = qln;
  // Raises one count from 3 to 9 while the data stay the same, so the reader takes the items that
  // follow as vertices until one does not fit.
  contoOltre.replace(contoOltre.find("3\n0,0, 10,0"), 1, "9");
  const std::string hzt = FileHZT();
  std::string righeContorno = hzt;
  righeContorno.replace(righeContorno.find("[Contorno]\n3"), 12, "[Contorno]\nx3");
  std::string contornoNegativo = hzt;
  contornoNegativo.replace(contornoNegativo.find("[Contorno]\n3"), 12, "[Contorno]\n-3");

  using L = EsitoImportazione (*)(const std::string&, Progetto&, const UnitaVisualizzazione&);
  // The cut files end just before the text searched for, so the first missing item is the one
  // named: without "1.3" the header stops at nine items and reading fails at item 10. QLN and RPX
  // faults are given by item, HZT faults by line.
  const struct {
    const char* nome;
    L leggi;
    std::string testo;
    std::string posizione;
  } casi[] = {
      {"QLN cut in the header", LeggiFileQLN, qln.substr(0, qln.find("1.3")), "item 10"},
      {"QLN cut in the strata", LeggiFileQLN, qln.substr(0, qln.find("\"Sabbia\"")), "item 32"},
      {"QLN cut in the anchors", LeggiFileQLN, qln.substr(0, qln.find("30000")), "item 103"},
      {"QLN text for a number", LeggiFileQLN, testoPerNumero, "item 21"},
      {"QLN count beyond the data", LeggiFileQLN, contoOltre, "item"},
      {"QLN second strata count 3 after 2", LeggiFileQLN, FileQLN(secondoConteggio), "item 50"},
      {"QLN empty profile", LeggiFileQLN, FileQLN(senzaProfilo), "item 41"},
      {"HZT cut in the body", LeggiFileHZT, hzt.substr(0, hzt.find("Gamma,19")), "line 33"},
      {"HZT count line with text", LeggiFileHZT, righeContorno, "line 11"},
      {"HZT negative count", LeggiFileHZT, contornoNegativo, "line 11"},
      {"RPX with 7 profile pairs", LeggiFileRPX, FileRPX(sette), "item 84"},
      {"RPX with 4 pile rows", LeggiFileRPX, FileRPX(quattroRighe), "item 5"},
      {"RPX cut in the loads", LeggiFileRPX, FileRPX().substr(0, FileRPX().find("0,0,0,3")),
       "item 25"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p = Nuovo();
    const std::string percorso = Scrivi("guasto.txt", c.testo);
    const EsitoImportazione e = c.leggi(percorso, p, MetriTonnellate());
    EXPECT_FALSE(e.riuscito);
    EXPECT_EQ(e.file, percorso);
    // Only the start of the position is compared, so the table need not repeat what may follow it.
    // The row with just "item" leaves the number open.
    EXPECT_EQ(e.posizione.rfind(c.posizione, 0), 0u) << e.posizione;
    const std::string m = e.Messaggio();
    EXPECT_NE(m.find(percorso), std::string::npos);
    EXPECT_NE(m.find(e.posizione), std::string::npos);
    // The message has to carry the three things a user needs to find the fault: the file, the
    // place, and what was expected there.
    EXPECT_NE(m.find(e.atteso), std::string::npos);
  }
  Progetto p = Nuovo();
  // A file that is not there is reported through the same result as a malformed one, not by an
  // exception.
  const EsitoImportazione manca =
      LeggiFileQLN(dir_.path().toStdString() + "/manca.QLNTOVARDO", p, MetriTonnellate());
  EXPECT_FALSE(manca.riuscito);
}

}  // namespace
}  // namespace vardo
