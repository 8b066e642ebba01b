/*
 * Checks the project's editing and rebuild routines: drawn points go in through x and y buffers,
 * and the tests read back section lines, free-form surfaces, benched profiles and stratum
 * polygons. Arrays count from 1 with element 0 as filler, which the helpers Vertici, Buffer and
 * Attesi add or skip. Redraws are counted through an installed callback, and messages are caught
 * by a RisponditoreTest. The rebuild tests pass one state object to successive RicostruisciSezione
 * calls, since a benched profile reaches the ground line one call later and failure notices depend
 * on earlier calls.
 */
#include "model/gestione_modello.h"

#include <vector>

#include <gtest/gtest.h>

#include "model/linee_sezione.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

struct XY {
  float x, y;
};

// Starts from one blank record so that the first point lands at index 1; n points give a vector of
// size n + 1.
std::vector<RecordVertice> Vertici(std::initializer_list<XY> punti) {
  std::vector<RecordVertice> v(1);
  for (const XY& p : punti) v.push_back({p.x, p.y, kFalso});
  return v;
}

void Buffer(std::initializer_list<XY> punti, std::vector<float>& xs, std::vector<float>& ys,
            int16_t& n) {
  // Assigning one element also drops what an earlier case left, so the same buffers can be
  // refilled.
  xs.assign(1, 0.0f);
  ys.assign(1, 0.0f);
  for (const XY& p : punti) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  n = static_cast<int16_t>(punti.size());
}

template <class V>
void Attesi(const std::vector<XY>& attesi, const std::vector<V>& v, float tolleranza = 1e-4f) {
  // Stops this helper before the loop can index past the end. ASSERT returns from the helper
  // alone, so the calling test goes on. An empty expected list asks for size 1, just element 0.
  ASSERT_EQ(v.size(), attesi.size() + 1);
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_NEAR(v[i + 1].X, attesi[i].x, tolleranza) << "vertex " << i + 1;
    EXPECT_NEAR(v[i + 1].Y, attesi[i].y, tolleranza) << "vertex " << i + 1;
  }
}

// A level toe, a slope of 45 degrees and a level crest.
const std::initializer_list<XY> kProfilo = {{0, 0}, {10, 0}, {20, 10}, {30, 10}};

// ---- edit buffers ---------------------------------------------------------------------------

TEST(EditBuffer, LinesAndSurfacesStoredAndLoaded) {
  int ridisegni = 0;
  // The callback holds a reference to a local counter, so it has to be removed before the test
  // returns.
  InstallaRidisegno([&] { ++ridisegni; });
  Progetto p;
  p.ModelloSezione.LineeSezione.push_back({Vertici({{1, 1}, {2, 2}, {3, 3}}), 3});
  // Marks vertex 2 because it survives the cut from three vertices to two; a list rebuilt from
  // scratch would lose the mark.
  p.ModelloSezione.LineeSezione[1].Vertici[2].Selezionato = kVero;

  Buffer({{5, 6}, {7, 8}}, p.VerticiLineaX, p.VerticiLineaY, p.NumeroVerticiLinea);
  MemorizzaLineaRidisegna(p, 1, 1);
  const auto& l = p.ModelloSezione.LineeSezione[1];
  Attesi({{5, 6}, {7, 8}}, l.Vertici);
  EXPECT_EQ(l.NumeroVertici, 2);
  EXPECT_EQ(l.Vertici[2].Selezionato, kVero) << "the records are kept";
  EXPECT_EQ(p.NumeroVerticiLinea, 0);
  EXPECT_EQ(UBound(p.VerticiLineaX), 0);
  EXPECT_EQ(ridisegni, 1);

  // A line beyond the list grows it.
  Buffer({{1, 2}}, p.VerticiLineaX, p.VerticiLineaY, p.NumeroVerticiLinea);
  MemorizzaLineaRidisegna(p, 3, 0);
  ASSERT_EQ(UBound(p.ModelloSezione.LineeSezione), 3);
  Attesi({{1, 2}}, p.ModelloSezione.LineeSezione[3].Vertici);
  EXPECT_EQ(ridisegni, 1);

  std::vector<float> xs, ys;
  int16_t numero = -1;
  CaricaLineaInBuffer(p, 1, p.ModelloSezione.LineeSezione[1].NumeroVertici, numero, xs, ys, 1);
  EXPECT_EQ(numero, 2);
  ASSERT_EQ(UBound(xs), 2);
  EXPECT_EQ(xs[2], 7);
  EXPECT_EQ(ys[2], 8);
  EXPECT_EQ(ridisegni, 2);
  CaricaLineaInBuffer(p, 9, 4, numero, xs, ys, 0);
  EXPECT_EQ(numero, 0) << "no such line";
  EXPECT_EQ(UBound(xs), 0);

  int16_t n = 0;
  Buffer({{0, 1}, {2, 3}, {4, 5}}, xs, ys, n);
  MemorizzaSuperficieQualsiasi(p, 2, n, xs, ys);
  ASSERT_EQ(UBound(p.ModelloSezione.SuperficiQualsiasi), 2);
  EXPECT_EQ(p.ModelloSezione.SuperficiQualsiasi[2].NumeroVertici, 3);
  Attesi({{0, 1}, {2, 3}, {4, 5}}, p.ModelloSezione.SuperficiQualsiasi[2].Vertici);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(UBound(xs), 0);
  EXPECT_EQ(UBound(ys), 0);
  InstallaRidisegno(nullptr);
}

// ---- fitted free-form surfaces ----------------------------------------------------------------

TEST(MemorizzaSuperficieAdattata, EndsMovedOntoTheProfileThenOutward) {
  // The end offsets come from the arctangent of the end directions' angles:
  // start: angle 2.6779 (towards (-4, 2)), end: angle 0.6661 (towards (14, 11)).
  const std::vector<XY> adattata{{1.9650174f, 0.0936815f}, {8, -3}, {24.6286864f, 10.0554298f}};
  // Start: from (4, -1) along (-4, 2) the profile is met at (2, 0). The arctangent of 2.6779 is
  // 1.2134, with cosine 0.3498 and sine 0.9368; a shift of 0.1 to the left and up gives (1.9650,
  // 0.0937). End: (22, 8) along (14, 11) meets the crest at (24.5455, 10), and the arctangent of
  // 0.6661 shifts it by 0.0832 and 0.0554.
  const auto profilo = Vertici(kProfilo);
  struct Caso {
    const char* nome;
    std::initializer_list<XY> disegnata;
    std::size_t messaggi;
  };
  // Both drawings come down to the same three points: x = -2 and x = 32 lie outside the profile's
  // range 0 to 30, so the second case drops them with one message and fits what is left.
  const Caso casi[] = {
      {"inside the profile", {{4, -1}, {8, -3}, {22, 8}}, 0},
      {"reaching beyond it", {{-2, 1}, {4, -1}, {8, -3}, {22, 8}, {32, 14}}, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RisponditoreTest r;
    Progetto p;
    std::vector<float> xs, ys;
    int16_t n = 0;
    Buffer(c.disegnata, xs, ys, n);
    MemorizzaSuperficieAdattata(p, 1, profilo, xs, ys, n);
    EXPECT_EQ(r.messaggi.size(), c.messaggi);
    ASSERT_EQ(UBound(p.ModelloSezione.SuperficiQualsiasi), 1);
    const auto& s = p.ModelloSezione.SuperficiQualsiasi[1];
    EXPECT_EQ(s.NumeroVertici, 3);
    Attesi(adattata, s.Vertici, 1e-4f);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(UBound(xs), 0);
  }
}

TEST(MemorizzaSuperficieAdattata, ShortOrUnfittableSurfacesStoredAsDrawn) {
  // One responder spans the three stores below. The single message counted at the end comes from
  // the last one, which drops x = -5 and x = 35.
  RisponditoreTest r;
  const auto profilo = Vertici(kProfilo);
  Progetto p;
  std::vector<float> xs, ys;
  int16_t n = 0;
  Buffer({{-5, 1}, {40, 2}}, xs, ys, n);  // two vertices: no range test, no fitting
  MemorizzaSuperficieAdattata(p, 1, profilo, xs, ys, n);
  Attesi({{-5, 1}, {40, 2}}, p.ModelloSezione.SuperficiQualsiasi[1].Vertici);

  // Prolongations that meet no profile segment leave the ends where they are.
  Buffer({{4, 5}, {8, 6}, {12, 20}}, xs, ys, n);
  // Backwards from (4, 5) the line is still at y = 4 when it passes the profile's start at x = 0;
  // forwards from (12, 20) it climbs away from the ground.
  MemorizzaSuperficieAdattata(p, 1, profilo, xs, ys, n);
  Attesi({{4, 5}, {8, 6}, {12, 20}}, p.ModelloSezione.SuperficiQualsiasi[1].Vertici);

  // Only one vertex inside the profile: stored without fitting.
  Buffer({{-5, 1}, {5, -1}, {35, 2}}, xs, ys, n);
  MemorizzaSuperficieAdattata(p, 1, profilo, xs, ys, n);
  Attesi({{5, -1}}, p.ModelloSezione.SuperficiQualsiasi[1].Vertici);
  EXPECT_EQ(r.messaggi.size(), 1u);
}

// ---- benching ---------------------------------------------------------------------------------

TEST(CreaGradonature, BenchesAndRefusals) {
  struct Caso {
    const char* nome;
    // Start x, end x, depth of the notch below the ground, and rise measured from a tread to the
    // ground.
    float a, b, c, d;
    std::vector<XY> atteso;
    int32_t testo;  // 0: none
    bool spenta;    // GradonaturaPasso set to 0
  };
  // First case: the ground at 12 is 2, and a tread at 2 runs until the ground is d = 3 above it,
  // at x = 15. The riser climbs to 5 - 1 = 4. The next tread ends at 17 with a riser to 6; the
  // third would end at 19, so it is cut at b = 18 and closed straight up to the ground at 8.
  const Caso casi[] = {
      // The first tread starts on the ground at a (no notch below it); every riser rises
      // d - c and ends c below the ground.
      {"ends inside a bench",
       12,
       18,
       1,
       3,
       {{0, 0},
        {10, 0},
        {12, 2},
        {15, 2},
        {15, 4},
        {17, 4},
        {17, 6},
        {18, 6},
        {18, 8},
        {20, 10},
        {30, 10}},
       0,
       false},
      {"ends on a riser",
       12,
       17,
       1,
       3,
       {{0, 0}, {10, 0}, {12, 2}, {15, 2}, {15, 4}, {17, 4}, {17, 6}, {20, 10}, {30, 10}},
       0,
       false},
      {"starts at the toe",
       10,
       14,
       1,
       3,
       {{0, 0}, {10, 0}, {13, 0}, {13, 2}, {14, 2}, {14, 4}, {20, 10}, {30, 10}},
       0,
       false},
      // The next level (11) lies above the profile's last vertex: the benches stop there.
      {"reaches the crest",
       12,
       28,
       1,
       3,
       {{0, 0}, {10, 0}, {12, 2}, {15, 2}, {15, 4}, {17, 4}, {17, 6}, {19, 6}, {19, 8}, {30, 10}},
       0,
       false},
      {"rise not above drop", 12, 18, 2, 2, {}, 822, true},
      {"start left of the profile", -1, 18, 1, 3, {}, 823, true},
      {"end right of the profile", 12, 31, 1, 3, {}, 824, true},
      {"start beyond the profile's end", 35, 25, 1, 3, {}, 825, false},
      {"no progress", 12, 18, 0, 1e-7f, {}, 825, false},
  };
  // Refusals 822 to 824 set GradonaturaPasso to 0 and so switch benching off, while 825 leaves it
  // alone. In the last case 2 + 1e-7 is still 2 in float, so a level raised by that amount stays
  // put.
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RisponditoreTest r;
    Progetto p;
    p.ModelloSezione.ProfiloTerreno = Vertici(kProfilo);
    p.GradonaturaPasso = c.d;
    // Filled with a stray point so that leftovers would show: on refusal the output has to shrink
    // to element 0.
    std::vector<Punto> O{{}, {9, 9}};
    const auto avviso = CreaGradonature(p, c.a, c.b, c.c, c.d, O);
    EXPECT_TRUE(r.messaggi.empty()) << "nothing is shown";
    EXPECT_EQ(avviso ? avviso->IdTesto : 0, c.testo);
    EXPECT_EQ(p.GradonaturaPasso == 0.0f, c.spenta);
    Attesi(c.atteso, O);
  }
}

TEST(CreaGradonature, ProfileTooShort) {
  Progetto p;
  p.ModelloSezione.ProfiloTerreno = Vertici({{0, 0}});
  std::vector<Punto> O;
  const auto avviso = CreaGradonature(p, 0, 0, 1, 2, O);
  ASSERT_TRUE(avviso);
  EXPECT_EQ(avviso->IdTesto, 825);
  EXPECT_EQ(O.size(), 1u);
}

// ---- the rebuild inside every redraw ----------------------------------------------------------

Progetto SezioneCompleta() {
  Progetto p;
  auto& ms = p.ModelloSezione;
  ms.ProfiloTerreno = Vertici(kProfilo);
  ms.LineeSezione[0] = {ms.ProfiloTerreno, 4};
  ms.LineeSezione.push_back({Vertici({{0, -3}, {30, 4}}), 2});
  ms.LineeSezione.push_back({Vertici({{0, -6}, {30, -5}}), 2});
  ms.ProfonditaBedrock = 4;
  ms.PoligoniStrati.resize(4);
  ms.FaldaCorrente.Vertici = Vertici({{0, -1}, {30, 6}});
  ms.FaldaCorrente.NumeroVertici = 2;
  p.Falde.push_back(ms.FaldaCorrente);
  p.FaldaAttiva = 1;
  p.Opere.TipiMuro.resize(2);
  p.Opere.TipiMuro[1].Hm = 4;
  p.Opere.MuriSezione.resize(2);
  // Type 1 has Hm = 4, so a wall placed at y = 2 reaches y = 6, one above the ground at x = 15.
  p.Opere.MuriSezione[1] = {0, {15, 2}, 1, kVero, kVero};
  return p;
}

TEST(RicostruisciSezione, ProfileOverWallsBenchingPolygonsAndExtents) {
  RisponditoreTest r;
  Progetto p = SezioneCompleta();
  StatoRicostruzioneSezione stato;
  RicostruisciSezione(p, stato);
  EXPECT_TRUE(stato.Avvisi.empty());
  const auto& ms = p.ModelloSezione;
  // The ground in front of the wall keeps its level; the profile climbs the wall's face.
  Attesi({{0, 0}, {10, 0}, {15, 5}, {15, 6}, {20, 10}, {30, 10}}, ms.LineeSezione[0].Vertici);
  EXPECT_EQ(ms.LineeSezione[0].NumeroVertici, 6);
  EXPECT_EQ(UBound(p.ProfiloGradonato), 0) << "no benching";

  // The stratum's lower line runs left to right and its upper line is added backwards, so the
  // outline closes without crossing: 2 + 6 = 8 points.
  Attesi({{0, -3}, {30, 4}, {30, 10}, {20, 10}, {15, 6}, {15, 5}, {10, 0}, {0, 0}},
         ms.PoligoniStrati[1].Punti);
  EXPECT_EQ(ms.PoligoniStrati[1].NumeroVertici, 8);
  Attesi({{0, -6}, {30, -5}, {30, 4}, {0, -3}}, ms.PoligoniStrati[2].Punti);
  // Bottom edge: the lowest line point -6 less the bedrock depth 4 gives -10, which is also the
  // lower limit of the extents below.
  Attesi({{0, -10}, {30, -10}, {30, -5}, {0, -6}}, ms.PoligoniStrati[3].Punti);
  EXPECT_EQ(ms.PoligoniStrati[3].NumeroVertici, 4);

  float xmax = 0, ymax = 0, xmin = 0, ymin = 0;
  EstensioneModello(p, xmax, ymax, xmin, ymin);
  EXPECT_EQ(xmax, 30);
  EXPECT_EQ(ymax, 10);
  EXPECT_EQ(xmin, 0);
  EXPECT_EQ(ymin, -10);

  // Benching on: the next redraw's profile over the walls starts from the benched profile.
  p.GradonaturaXInizio = 12;
  p.GradonaturaXFine = 18;
  p.GradonaturaDislivello = 1;
  p.GradonaturaPasso = 3;
  RicostruisciSezione(p, stato);
  Attesi({{0, 0},
          {10, 0},
          {12, 2},
          {15, 2},
          {15, 4},
          {17, 4},
          {17, 6},
          {18, 6},
          {18, 8},
          {20, 10},
          {30, 10}},
         p.ProfiloGradonato);
  RicostruisciSezione(p, stato);
  // The riser top (15, 4) gives way to the wall top (15, 6); the other benched vertices stay.
  Attesi({{0, 0},
          {10, 0},
          {12, 2},
          {15, 2},
          {15, 6},
          {17, 4},
          {17, 6},
          {18, 6},
          {18, 8},
          {20, 10},
          {30, 10}},
         ms.LineeSezione[0].Vertici);
  EXPECT_TRUE(r.messaggi.empty());
}

TEST(RicostruisciSezione, FailuresReportedOnceWithoutModalMessages) {
  RisponditoreTest r;
  Progetto p = SezioneCompleta();
  StatoRicostruzioneSezione stato;

  // A benching that cannot be built: one notice, then silence while its data stay the same.
  p.GradonaturaXInizio = 35;
  p.GradonaturaXFine = 25;
  p.GradonaturaDislivello = 1;
  p.GradonaturaPasso = 3;
  RicostruisciSezione(p, stato);
  ASSERT_EQ(stato.Avvisi.size(), 1u);
  EXPECT_EQ(stato.Avvisi[0].IdTesto, 825);
  stato.Avvisi.clear();
  RicostruisciSezione(p, stato);
  RicostruisciSezione(p, stato);
  EXPECT_TRUE(stato.Avvisi.empty());
  EXPECT_EQ(UBound(p.ProfiloGradonato), 0);
  // New values: tried again, and this time it works.
  p.GradonaturaXInizio = 12;
  p.GradonaturaXFine = 18;
  RicostruisciSezione(p, stato);
  EXPECT_TRUE(stato.Avvisi.empty());
  EXPECT_EQ(UBound(p.ProfiloGradonato), 11);

  // A refused benching switches itself off in the project.
  p.GradonaturaDislivello = 5;
  // The notch depth 5 now exceeds the rise 3. The refusal zeroes GradonaturaPasso, and with that
  // zero the next rebuild empties the benched profile and reports nothing.
  RicostruisciSezione(p, stato);
  ASSERT_EQ(stato.Avvisi.size(), 1u);
  EXPECT_EQ(stato.Avvisi[0].IdTesto, 822);
  EXPECT_EQ(p.GradonaturaPasso, 0.0f);
  stato.Avvisi.clear();
  RicostruisciSezione(p, stato);
  EXPECT_TRUE(stato.Avvisi.empty());
  EXPECT_EQ(UBound(p.ProfiloGradonato), 0);

  // A wall without a type: left out, reported once until the walls change.
  p.Opere.MuriSezione[1].IndiceTipo = 4;
  RicostruisciSezione(p, stato);
  ASSERT_EQ(stato.Avvisi.size(), 1u);
  EXPECT_EQ(stato.Avvisi[0].IdTesto, 90501);
  Attesi(kProfilo, p.ModelloSezione.LineeSezione[0].Vertici);
  stato.Avvisi.clear();
  RicostruisciSezione(p, stato);
  EXPECT_TRUE(stato.Avvisi.empty());
  // Moving the wall counts as a change although its type is still unusable, so the notice comes
  // again.
  p.Opere.MuriSezione[1].Posizione.X = 16;
  RicostruisciSezione(p, stato);
  EXPECT_EQ(stato.Avvisi.size(), 1u);

  EXPECT_TRUE(r.messaggi.empty());
  EXPECT_TRUE(r.domande.empty());
}

TEST(RicostruisciSezione, EmptyProjectStaysEmpty) {
  Progetto p;
  AzzeraProgetto(p);
  const auto linee = p.ModelloSezione.LineeSezione;
  StatoRicostruzioneSezione stato;
  RicostruisciSezione(p, stato);
  EXPECT_EQ(p.ModelloSezione.LineeSezione, linee);
  const auto& poligono = p.ModelloSezione.PoligoniStrati[1];
  EXPECT_EQ(poligono.NumeroVertici, UBound(poligono.Punti));
  EXPECT_EQ(UBound(p.ProfiloGradonato), 0);
  EXPECT_TRUE(stato.Avvisi.empty());
}

// ---- colour scale and vertex search -----------------------------------------------------------

TEST(InizializzaScalaColori, FromRedToBlue) {
  ScalaColoriFs scala{};
  scala[0] = 5;
  InizializzaScalaColori(scala);
  EXPECT_EQ(scala[0], 0);
  // Colours are packed with red in the low byte, green times 256 and blue times 65536: entry 22
  // has green 84 and blue 255 with no red.
  EXPECT_EQ(scala[1], 255);
  EXPECT_EQ(scala[2], 255 + 256 * 42);
  EXPECT_EQ(scala[7], 254 + 256 * 255);
  EXPECT_EQ(scala[8], 255 + 256 * 255);
  EXPECT_EQ(scala[13], 256 * 255 + 65536 * 42);
  EXPECT_EQ(scala[18], 256 * 255 + 65536 * 255);
  EXPECT_EQ(scala[22], 256 * 84 + 65536 * 255);
}

TEST(Cercapuntov, FirstVertexWithinTheTolerance) {
  const std::vector<float> xs{0, 0, 1, 1.2f};
  const std::vector<float> ys{0, 0, 0, 0};
  int16_t risultato = 7;
  // The distances are 1.15, 0.15 and 0.05; the search goes by index and stops at the first within
  // 0.5, which is vertex 2.
  EXPECT_EQ(Cercapuntov(1.15f, 0, xs, ys, 3, 0.5f, risultato), PuntatoreMouse::Vertice);
  EXPECT_EQ(risultato, 2) << "the first, not the nearest";
  EXPECT_EQ(Cercapuntov(0, 0, xs, ys, 3, 0.1f, risultato), PuntatoreMouse::Vertice);
  EXPECT_EQ(risultato, 1) << "on the vertex itself";
  EXPECT_EQ(Cercapuntov(9, 9, xs, ys, 3, 0.5f, risultato), PuntatoreMouse::Croce);
  EXPECT_EQ(risultato, 0);
  // Preset to 7 to tell an untouched result from one set to 0, as the failed search above does.
  risultato = 7;
  EXPECT_EQ(Cercapuntov(0, 0, xs, ys, 0, 0.5f, risultato), PuntatoreMouse::Croce);
  EXPECT_EQ(risultato, 7) << "no vertices: the caller's value stays";
}

}  // namespace
}  // namespace vardo
