/*
 * Checks how ground water is derived and drawn: water tables built from piezometer readings, the
 * piezometer symbol, the polygon of water standing over the ground, and its blending with the
 * filled strata. The helpers build records whose lists keep a blank element 0, so real entries
 * start at 1 and the stored counts leave the blank out. Geometry is compared as plain points.
 * Drawing is checked on a recording surface where the exact primitives matter, and on a QImage
 * where the resulting pixel colour does.
 */
#include "render/acqua.h"

#include <string>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "model/porta_utente.h"
#include "model/superficie_registrazione.h"
#include "platform/superficie_qimage.h"
#include "render/disegna_sezione.h"
#include "render/piezometri.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

// Levels are depths below the head at y, not elevations: a head at 20 with a reading of 1 puts the
// water at 19. Readings are appended after the blank at 0, and NumeroLetture counts only them.
RecordPiezometro Piezometro(double x, double y, std::vector<float> livelli) {
  RecordPiezometro r;
  r.X = x;
  r.Y = y;
  r.NumeroLetture = static_cast<int16_t>(livelli.size());
  r.Letture.resize(1);
  for (float l : livelli) r.Letture.push_back({0, 0, l, ""});
  return r;
}

// Starts at 1 to drop the blank element, so the expected lists hold real vertices only.
std::vector<std::pair<float, float>> Vertici(const RecordFalda& f) {
  std::vector<std::pair<float, float>> v;
  for (std::size_t i = 1; i < f.Vertici.size(); ++i) v.emplace_back(f.Vertici[i].X, f.Vertici[i].Y);
  return v;
}

using Tabelle = std::vector<std::vector<std::pair<float, float>>>;

// Reading k of all the piezometers forms table k, with the vertices in list order even when x is
// not ascending. Unequal reading counts give a message and leave the tables alone. The active
// table is brought down to the number of tables left: 3 becomes 2 when two remain, and 0 when
// there are none.
TEST(FaldeDaPiezometri, OneWaterTablePerReadingLevelInListOrder) {
  struct Caso {
    const char* nome;
    std::vector<RecordPiezometro> piezometri;  // from 1
    int16_t faldaAttiva;
    Tabelle attese;  // empty with messaggio: the tables as they were
    bool messaggio;
    int16_t faldaAttivaDopo;
  };
  const Caso casi[] = {
      {"no piezometer: every table removed", {}, 2, {}, false, 0},
      {"one piezometer, three readings",
       {Piezometro(5, 20, {1, 2, 3})},
       2,
       {{{5, 19}}, {{5, 18}}, {{5, 17}}},
       false,
       2},
      {"three piezometers, two readings, not sorted by x",
       {Piezometro(30, 10, {1, 2}), Piezometro(10, 20, {1.5f, 3}), Piezometro(20, 15, {2, 4})},
       3,
       {{{30, 9}, {10, 18.5f}, {20, 13}}, {{30, 8}, {10, 17}, {20, 11}}},
       false,
       2},
      {"readings 2, 2 and 3",
       {Piezometro(0, 10, {1, 2}), Piezometro(10, 10, {1, 2}), Piezometro(20, 10, {1, 2, 3})},
       2,
       {},
       true,
       2},
      {"no readings at all", {Piezometro(0, 10, {}), Piezometro(10, 10, {})}, 1, {}, false, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RisponditoreTest risposte;
    Progetto p;
    p.Piezometri.resize(1);
    p.Piezometri.insert(p.Piezometri.end(), c.piezometri.begin(), c.piezometri.end());
    p.Falde.assign(3, RecordFalda{});
    // One old vertex makes table 1 differ from an empty record. The message case can then show
    // that the old tables survive, and the other cases that they are replaced.
    p.Falde[1].Vertici = {{}, {0, 1, kFalso}};
    p.Falde[1].NumeroVertici = 1;
    const auto prima = p.Falde;
    p.FaldaAttiva = c.faldaAttiva;
    FaldeDaPiezometri(p);
    if (c.messaggio) {
      EXPECT_EQ(risposte.messaggi, std::vector<std::string>{kTestoLivelliPiezometri});
      EXPECT_EQ(p.Falde, prima);
    } else {
      EXPECT_TRUE(risposte.messaggi.empty());
      ASSERT_EQ(p.Falde.size(), c.attese.size() + 1);
      for (std::size_t i = 0; i < c.attese.size(); ++i) {
        EXPECT_EQ(Vertici(p.Falde[i + 1]), c.attese[i]) << "table " << i + 1;
        EXPECT_EQ(p.Falde[i + 1].NumeroVertici, static_cast<int16_t>(c.attese[i].size()));
      }
    }
    EXPECT_EQ(p.FaldaAttiva, c.faldaAttivaDopo);
  }
}

TEST(FaldeDaPiezometri, AReadingsListShorterThanItsCountCountsOnlyWhatItHolds) {
  RisponditoreTest risposte;
  Progetto p;
  p.Piezometri = {{}, Piezometro(0, 10, {1, 2}), Piezometro(10, 10, {1, 2, 3})};
  // The usable number of readings is the smaller of the stated count and what the list holds. Here
  // that is 2 against 2, so two tables result and no message appears.
  p.Piezometri[2].Letture.pop_back();  // says 3, holds 2
  FaldeDaPiezometri(p);
  EXPECT_TRUE(risposte.messaggi.empty());
  ASSERT_EQ(p.Falde.size(), 3u);
  EXPECT_EQ(Vertici(p.Falde[2]), (std::vector<std::pair<float, float>>{{0, 8}, {10, 8}}));

  p.Piezometri[1].NumeroLetture = 3;  // says 3, holds 2: still 2 against 2
  p.Piezometri[2].NumeroLetture = 1;  // 1 against 2: the levels differ
  FaldeDaPiezometri(p);
  // The first call left no message, so the single one comes from the second call.
  EXPECT_EQ(risposte.messaggi.size(), 1u);
}

// The last argument divides all lengths. With 2, the head (10, 20) lands at (5, 10), the diameter
// 1 becomes 0.5 wide, and the foot is at (20 - 8) / 2 = 6. The readings 2 and 4 give ticks at (20
// - 2) / 2 = 9 and (20 - 4) / 2 = 8, as wide as the box.
TEST(DisegnaPiezometro, ABoxDownThePipeAndATickAtEachReading) {
  SuperficieRegistrazione s;
  s.ForeColor = RGB(5, 6, 7);
  RecordPiezometro r = Piezometro(10, 20, {2, 4});
  r.Diametro = 1;
  r.Lunghezza = 8;
  DisegnaPiezometro(s, r, 2);
  ASSERT_EQ(s.registro.size(), 3u);
  EXPECT_EQ(s.registro[0].tipo, Tipo::Riquadro);
  EXPECT_EQ(s.registro[0].punti, (std::vector<PuntoUtente>{{5, 10}, {5.5, 6}}));
  EXPECT_EQ(s.registro[1].punti, (std::vector<PuntoUtente>{{5, 9}, {5.5, 9}}));
  EXPECT_EQ(s.registro[2].punti, (std::vector<PuntoUtente>{{5, 8}, {5.5, 8}}));
  EXPECT_EQ(s.registro[2].penna.colore, RGB(5, 6, 7));
}

RecordFalda Falda(std::initializer_list<std::pair<float, float>> punti) {
  RecordFalda f;
  f.Vertici.resize(1);
  for (const auto& [x, y] : punti) f.Vertici.push_back({x, y, kFalso});
  f.NumeroVertici = static_cast<int16_t>(f.Vertici.size() - 1);
  return f;
}
// Borrows the layout from Falda, since a section line holds the same vertex list with its blank
// and its count.
RecordLineaSezione Sezione(std::initializer_list<std::pair<float, float>> punti) {
  const RecordFalda f = Falda(punti);
  return {f.Vertici, f.NumeroVertici};
}

// In the worked example the water at y = 5 meets profile segment 2, from (10, 0) to (20, 10), at x
// = 15. The polygon runs along the water to that point, then back over the profile vertices from
// the start of the crossed segment. A crossing can be reported without a polygon: water starting
// at 5 is not above a segment starting at 8, yet 3.75, 5 and both segment numbers are set.
TEST(CalcolaPendioSommerso, FollowsTheWaterToItsFirstCrossingThenTheProfileBack) {
  struct Caso {
    const char* nome;
    RecordLineaSezione profilo;
    RecordFalda falda;
    std::vector<PuntoUtente> poligono;
    int16_t segmentoProfilo, segmentoFalda;
    float xi, yi;  // 99 = left as it was
  };
  const Caso casi[] = {
      {"worked example",
       Sezione({{0, 0}, {10, 0}, {20, 10}}),
       Falda({{0, 5}, {30, 5}}),
       {{0, 5}, {15, 5}, {10, 0}, {0, 0}},
       2,
       1,
       15,
       5},
      {"crossing at a profile vertex: the first segment",
       Sezione({{0, 0}, {10, 5}, {20, 15}}),
       Falda({{0, 5}, {30, 5}}),
       {{0, 5}, {10, 5}, {0, 0}},
       1,
       1,
       10,
       5},
      {"two crossings: only the water before the first",
       Sezione({{0, 0}, {10, 0}, {20, 10}, {30, 0}, {40, 0}}),
       Falda({{0, 5}, {40, 5}}),
       {{0, 5}, {15, 5}, {10, 0}, {0, 0}},
       2,
       1,
       15,
       5},
      {"later water-table segment",
       Sezione({{0, 0}, {10, 0}, {20, 10}}),
       Falda({{0, 6}, {8, 6}, {16, -2}}),
       {{0, 6}, {8, 6}, {12, 2}, {10, 0}, {0, 0}},
       2,
       2,
       12,
       2},
      {"entirely above the ground",
       Sezione({{0, 0}, {10, 0}, {20, 10}}),
       Falda({{0, 20}, {30, 20}}),
       {},
       0,
       0,
       99,
       99},
      {"first vertex not above the crossed segment's start",
       Sezione({{0, 8}, {10, 0}, {20, 10}}),
       Falda({{0, 5}, {30, 5}}),
       {},
       1,
       1,
       3.75,
       5},
      {"one-vertex water table", Sezione({{0, 0}, {10, 0}}), Falda({{0, 5}}), {}, 0, 0, 99, 99},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The outputs start with stale values and unequal lengths. Even without a polygon, both lists
    // must shrink to the blank element and the segment numbers must be rewritten, while 99 shows
    // that the crossing point is left untouched when none is found.
    std::vector<double> x{7, 7}, y{7};
    int16_t sp = 9, sf = 9;
    float xi = 99, yi = 99;
    CalcolaPendioSommerso(c.falda, c.profilo, x, y, sp, sf, xi, yi);
    ASSERT_EQ(x.size(), c.poligono.size() + 1);
    ASSERT_EQ(y.size(), x.size());
    EXPECT_EQ(x[0], 0.0);
    for (std::size_t i = 0; i < c.poligono.size(); ++i) {
      EXPECT_EQ((PuntoUtente{x[i + 1], y[i + 1]}), c.poligono[i]) << i;
    }
    EXPECT_EQ(sp, c.segmentoProfilo);
    EXPECT_EQ(sf, c.segmentoFalda);
    EXPECT_FLOAT_EQ(xi, c.xi);
    EXPECT_FLOAT_EQ(yi, c.yi);
  }
}

// Only index 1 holds a table: 0 is the blank, 2 lies past the end and -1 is below the list. These
// must give an empty polygon rather than an access outside the list.
TEST(PoligonoFaldaSommersa, OnlyForATableThatIsReallyActive) {
  Progetto p;
  p.ModelloSezione.LineeSezione[0] = Sezione({{0, 0}, {10, 0}, {20, 10}});
  p.Falde = {{}, Falda({{0, 5}, {30, 5}})};
  for (int16_t attiva : {0, 2, -1}) {
    p.FaldaAttiva = attiva;
    EXPECT_TRUE(PoligonoFaldaSommersa(p).empty()) << attiva;
  }
  p.FaldaAttiva = 1;
  EXPECT_EQ(PoligonoFaldaSommersa(p), (std::vector<PuntoUtente>{{0, 5}, {15, 5}, {10, 0}, {0, 0}}));
}

// Takes user coordinates, so the samples below read in section units. The mask drops the alpha
// byte.
QRgb Pixel(SuperficieQImage& s, double x, double y) {
  const ScalaUtente& m = s.Scala();
  return s.Immagine().pixel(static_cast<int>(m.XInPixel(x)), static_cast<int>(m.YInPixel(y))) &
         0xFFFFFFu;
}

// The water colour is combined with what lies beneath by a bitwise AND. White leaves it unchanged
// at (135, 206, 250), while the stratum's (255, 200, 200) turns into (135, 200, 200). The samples
// lie in water above the stratum, in the stratum beyond the crossing at x = 15, and where both
// overlap. An opaque fill would make the first and last equal.
TEST(DisegnaSezione, SubmergedWaterTintsTheStrataBeneathInsteadOfHidingThem) {
  SuperficieQImage s(300, 200);
  s.Scale(0, 20, 30, 0);
  s.Pulisci(RGB(255, 255, 255));
  Progetto p;
  p.ModelloSezione.LineeSezione[0] = Sezione({{0, 0}, {10, 0}, {20, 10}, {30, 10}});
  p.StratiTerreno.resize(2);
  p.StratiTerreno[1].Colore = RGB(255, 200, 200);
  // Set directly so that it reaches up into the water at the toe.
  auto& pol = p.ModelloSezione.PoligoniStrati;
  pol.assign(2, RecordPoligonoStrato{});
  pol[1].Punti = {{}, {0, -5}, {30, -5}, {30, 3}, {0, 3}};
  p.AiutiDisegno.RetinaturaStrati = 1;
  p.Falde = {{}, Falda({{0, 5}, {30, 5}})};
  p.FaldaAttiva = 1;
  ImpostazioniDisegno imp;
  EXPECT_TRUE(DisegnaSezione(s, p, imp, 0, 0, 0, 0, 1).Completo());
  EXPECT_EQ(QColor(Pixel(s, 5, 4)), QColor(135, 206, 250));     // water over white
  EXPECT_EQ(QColor(Pixel(s, 25, 1.5)), QColor(255, 200, 200));  // stratum out of the water
  EXPECT_EQ(QColor(Pixel(s, 5, 1.5)), QColor(255 & 135, 200 & 206, 200 & 250));
}

}  // namespace
}  // namespace vardo
