// The works tools on the project data: the wall snap, the hang rules, the anchor series, the
// wall removal's renumbering, the picks and the block's foot point.
#include "editor/opere_canvas.h"

#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "model/progetto.h"
#include "opere_fixture.h"

namespace vardo {
namespace {

// A profile 0,10 - 30,10 - 60,25 - 100,25; wall type 1: a 4, bv 0.5, bm 1.5, St 0.4, Sb 0.6,
// Hf 0.8 (box from x - 1.1 to x + 1.5, y - 0.8 to y + 4); type 2: a 3, bv 0.3, bm 1, Sb 0.5, Hf
// 0.6.
Progetto Fixture() {
  Progetto p;
  RecordLineaSezione profilo;
  profilo.Vertici = {{}, {0, 10, kFalso}, {30, 10, kFalso}, {60, 25, kFalso}, {100, 25, kFalso}};
  profilo.NumeroVertici = 4;
  p.ModelloSezione.LineeSezione = {profilo};
  p.ModelloSezione.ProfiloTerreno = profilo.Vertici;
  p.Opere.TipiMuro = {RecordTipoMuro{}, TipoMuroProva(4, 0.5f, 1.5f, 0.4f, 0.6f, 0.8f),
                      TipoMuroProva(3, 0.3f, 1.0f, 0.3f, 0.5f, 0.6f)};
  p.Opere.TipiPalo.assign(2, RecordTipoPalo{});
  p.Opere.TipiTirante.assign(2, RecordTipoTirante{});
  return p;
}

TEST(WorksOnTheCanvas, TheWallSnapTouchesTheBoxAtTheNearestCorner) {
  // Wall 1 of type 1 at (20, 10): box x 18.9..21.5, y 9.2..14. The pointer is given so that
  // the lower-left corner of the new wall's box lands just inside it.
  struct Caso {
    const char* nome;
    int16_t tipoNuovo;
    float sx, sy;  // the new wall's box corner wanted
    int16_t trovato;
    float x, y;  // the snapped reference point
  };
  // Type 1 new: Sb + bv = 1.1, Hf 0.8, bm 1.5. Type 2 new: 0.8, 0.6, 1.
  const Caso casi[] = {
      {"lower left, same type", 1, 19.0f, 9.3f, 1, 20 - 1.1f - 1.5f, 10},
      {"upper left, same type", 1, 19.0f, 13.9f, 1, 20 - 1.1f - 1.5f, 10 + 4 + 0.8f},
      {"upper right, same type", 1, 21.4f, 13.9f, 1, 21.5f + 1.1f, 14.8f},
      {"lower right, same type", 1, 21.4f, 9.3f, 1, 21.5f + 1.1f, 10},
      {"lower right, another type", 2, 21.4f, 9.3f, 1, 21.5f + 0.8f, 10},
      {"upper left, another type", 2, 19.0f, 13.9f, 1, 18.9f - 1.0f, 14.6f},
      {"outside every box", 1, 25.0f, 9.3f, 0, -7, -7},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p = Fixture();
    p.Opere.MuriSezione = {RecordMuro{}, MuroPosato(20, 10, 1), MuroPosato(0, 0, c.tipoNuovo)};
    const RecordTipoMuro& t = p.Opere.TipiMuro[static_cast<std::size_t>(c.tipoNuovo)];
    int16_t trovato = -1;
    float x = -7, y = -7;
    AccostaMuro(p, trovato, c.sx + t.Sb + t.Bv, c.sy + t.Sf, x, y, 2);
    EXPECT_EQ(trovato, c.trovato);
    EXPECT_NEAR(x, c.x, 1e-4);
    EXPECT_NEAR(y, c.y, 1e-4);
  }
  // Type 3 has exact binary measures: box x - 1 .. x + 1.5, y - 1 .. y + 4.
  Progetto p = Fixture();
  p.Opere.TipiMuro.push_back(TipoMuroProva(4, 0.5f, 1.5f, 0.5f, 0.5f, 1));
  p.Opere.MuriSezione = {RecordMuro{}, MuroPosato(20, 10, 3), MuroPosato(0, 0, 3)};
  int16_t trovato = 0;
  float x = 0, y = 0;
  // A tie between corners 1 and 4 (the middle of the base) keeps corner 1, the lower number.
  AccostaMuro(p, trovato, 20.25f + 1, 9.5f + 1, x, y, 2);
  EXPECT_EQ(trovato, 1);
  EXPECT_FLOAT_EQ(x, 17.5f);
  EXPECT_FLOAT_EQ(y, 10);
  // On the box's left edge is not inside.
  trovato = -1;
  AccostaMuro(p, trovato, 19 + 1, 9.5f + 1, x, y, 2);
  EXPECT_EQ(trovato, 0);
  // The wall itself is never its own snap.
  p.Opere.MuriSezione.resize(2);
  AccostaMuro(p, trovato, 19.5f + 1, 9.5f + 1, x, y, 1);
  EXPECT_EQ(trovato, 0);
}

TEST(WorksOnTheCanvas, PilesAndAnchorsHangOnTheLastWallWithinTheWholeNumber) {
  Progetto p = Fixture();
  // Type 1's base width bv + bm + Sb = 2.6 -> 3; make it 1.6 (-> 2) for the pile cases.
  p.Opere.TipiMuro[1].Bm = 0.5f;
  p.Opere.MuriSezione = {RecordMuro{}, MuroPosato(20, 10, 1)};
  EXPECT_EQ(MuroDelPalo(p, 21.4f, 10), 1);  // 1.4 -> 1 < 2
  EXPECT_EQ(MuroDelPalo(p, 22.6f, 10), 0);  // 2.6 -> 3, not below 2
  EXPECT_EQ(MuroDelPalo(p, 21.5f, 10), 0);  // 1.5 -> 2, halves to even: not below 2
  // Two walls near enough: the later one in the list wins.
  p.Opere.MuriSezione.push_back(MuroPosato(21, 10, 1));
  EXPECT_EQ(MuroDelPalo(p, 20.5f, 10), 2);
  // Anchors by the whole number of a (4): 3.4 -> 3 hangs, 4.6 -> 5 does not.
  p.Opere.MuriSezione.resize(2);
  EXPECT_EQ(MuroDelTirante(p, 20, 13.4f), 1);
  EXPECT_EQ(MuroDelTirante(p, 20, 14.6f), 0);

  // A pile on the wall stands under its base with its offsets; one away from walls on the profile.
  const int16_t n = InserisciPalo(p, 1, 21, 10.5f);
  ASSERT_EQ(n, 1);
  const RecordPalo& palo = p.Opere.PaliSezione[1];
  EXPECT_EQ(palo.IndiceMuro, 1);
  EXPECT_EQ(palo.Attivo, kVero);
  EXPECT_FLOAT_EQ(palo.Testa.X, 21);
  EXPECT_FLOAT_EQ(palo.Testa.Y, 10 - 0.8f);
  EXPECT_FLOAT_EQ(palo.ScostamentoX, -1);
  EXPECT_NEAR(palo.ScostamentoY, 0.8f, 1e-5);
  ASSERT_EQ(InserisciPalo(p, 1, 45, 40), 2);
  EXPECT_EQ(p.Opere.PaliSezione[2].IndiceMuro, 0);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[2].Testa.Y, 17.5f);  // the slope under x = 45

  // An anchor on the wall: St / 2 left of the wall's point at the click's height.
  const EsitoTiranti t = InserisciTiranti(p, 1, 20.5f, 12);
  ASSERT_EQ(t.Ultimo, 1);
  const RecordTirante& a = p.Opere.TirantiSezione[1];
  EXPECT_EQ(a.IndiceMuro, 1);
  EXPECT_FLOAT_EQ(a.Posizione.X, 20 - 0.2f);
  EXPECT_FLOAT_EQ(a.Posizione.Y, 12);
  EXPECT_FLOAT_EQ(a.ScostamentoX, 0.2f);
  EXPECT_FLOAT_EQ(a.ScostamentoY, 2);

  // Dragging the wall carries both by their offsets.
  SpostaMuro(p, 1, 25, 11);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.X, 26);
  EXPECT_NEAR(p.Opere.PaliSezione[1].Testa.Y, 10.2f, 1e-5);
  EXPECT_FLOAT_EQ(p.Opere.TirantiSezione[1].Posizione.X, 24.8f);
  EXPECT_FLOAT_EQ(p.Opere.TirantiSezione[1].Posizione.Y, 13);
  EXPECT_EQ(p.Opere.PaliSezione[2].Testa.X, 45);  // not on the wall: stays
}

TEST(WorksOnTheCanvas, AnAnchorSeriesIsPlacedOnTheProfileOneSpacingApart) {
  struct Caso {
    const char* serie;
    bool rifiutata;
    std::vector<float> quote;  // heights of the anchors placed
  };
  // Released at (40, 15): the slope 30,10 - 60,25 has x = 30 + 2 (y - 10).
  const Caso casi[] = {
      {"3/1.5", false, {16.5f, 18.0f, 19.5f}},
      {"3/1,5", false, {16.5f, 18.0f, 19.5f}},
      {"", false, {15}},
      {"3", false, {15}},
      {"/2", false, {15}},
      {"0/1", true, {}},
      {"101/1", true, {}},
      {"2/6", false, {21}},  // 27 meets no segment within 1000: that one is not placed
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.serie);
    Progetto p = Fixture();
    p.Opere.TipiTirante[1].SerieTiranti = c.serie;
    const EsitoTiranti e = InserisciTiranti(p, 1, 40, 15);
    EXPECT_EQ(e.SerieRifiutata, c.rifiutata);
    ASSERT_EQ(p.Opere.TirantiSezione.size(), c.quote.size() + 1);
    EXPECT_EQ(e.Ultimo, static_cast<int16_t>(c.quote.size()));
    for (std::size_t i = 0; i < c.quote.size(); ++i) {
      const RecordTirante& t = p.Opere.TirantiSezione[i + 1];
      EXPECT_FLOAT_EQ(t.Posizione.Y, c.quote[i]);
      EXPECT_NEAR(t.Posizione.X, 30 + 2 * (c.quote[i] - 10), 1e-3);
      EXPECT_EQ(t.IndiceMuro, 0);
      EXPECT_EQ(t.Attivo, kVero);
    }
    EXPECT_EQ(e.NonPosizionati, std::string(c.serie) == "2/6" ? 1 : 0);
  }
  // A type the list does not hold places nothing.
  Progetto p = Fixture();
  EXPECT_EQ(InserisciTiranti(p, 5, 40, 15).Ultimo, 0);
  EXPECT_EQ(p.Opere.TirantiSezione.size(), 1u);
}

TEST(WorksOnTheCanvas, DeletingAWallUnhooksItsWorksAndRenumbersTheLaterOnes) {
  Progetto p = Fixture();
  p.Opere.MuriSezione = {RecordMuro{}, MuroPosato(10, 10, 1), MuroPosato(20, 10, 1),
                         MuroPosato(80, 25, 2)};
  p.Opere.PaliSezione.resize(4);
  p.Opere.PaliSezione[1].IndiceMuro = 1;
  p.Opere.PaliSezione[2].IndiceMuro = 2;
  p.Opere.PaliSezione[3].IndiceMuro = 3;
  p.Opere.PaliSezione[3].Testa = {81, 24};
  p.Opere.TirantiSezione.resize(3);
  p.Opere.TirantiSezione[1].IndiceMuro = 2;
  p.Opere.TirantiSezione[2].IndiceMuro = 3;
  EXPECT_FALSE(EliminaMuro(p, 4));
  EXPECT_FALSE(EliminaMuro(p, 0));
  ASSERT_TRUE(EliminaMuro(p, 2));
  ASSERT_EQ(p.Opere.MuriSezione.size(), 3u);
  EXPECT_EQ(p.Opere.MuriSezione[2].Posizione.X, 80);
  EXPECT_EQ(p.Opere.PaliSezione[1].IndiceMuro, 1);
  EXPECT_EQ(p.Opere.PaliSezione[2].IndiceMuro, 0);
  EXPECT_EQ(p.Opere.PaliSezione[3].IndiceMuro, 2);
  EXPECT_EQ(p.Opere.PaliSezione[3].Testa, (Punto{81, 24}));
  EXPECT_EQ(p.Opere.TirantiSezione[1].IndiceMuro, 0);
  EXPECT_EQ(p.Opere.TirantiSezione[2].IndiceMuro, 2);
  // The later wall's works still follow it.
  SpostaMuro(p, 2, 70, 25);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[3].Testa.X, 70 - p.Opere.PaliSezione[3].ScostamentoX);
}

TEST(WorksOnTheCanvas, PicksAreStrictAndTheEarlierWorkWins) {
  Progetto p = Fixture();
  p.Opere.MuriSezione = {RecordMuro{}, MuroPosato(10, 10, 1), MuroPosato(11, 10, 1)};
  EXPECT_EQ(CercaMuro(p, 10.5f, 10, 2), 1);
  EXPECT_EQ(CercaMuro(p, 13, 10, 2), 0);  // exactly the tolerance from wall 2
  EXPECT_EQ(CercaMuro(p, 12.9f, 10, 2), 2);
  p.Opere.PaliSezione.resize(2);
  p.Opere.PaliSezione[1].Testa = {5, 5};
  p.Opere.TirantiSezione.resize(2);
  p.Opere.TirantiSezione[1].Posizione = {7, 5};
  p.OpereTerraRinforzata.resize(2);
  p.OpereTerraRinforzata[1].X = 9;
  p.OpereTerraRinforzata[1].Y = 5;
  EXPECT_EQ(CercaPalo(p, 5, 6, 1.5f), 1);
  EXPECT_EQ(CercaTirante(p, 5, 6, 1.5f), 0);
  EXPECT_EQ(CercaTirante(p, 7, 6, 1.5f), 1);
  EXPECT_EQ(CercaTerraRinforzata(p, 9, 6.4f, 1.5f), 1);
  EXPECT_EQ(CercaTerraRinforzata(p, 9, 6.4f, 0), 0);
}

TEST(WorksOnTheCanvas, ABlockStandsOnTheBaseProfileVertexOrOnTheProfileUnderX) {
  Progetto p = Fixture();
  p.TerreRinforzate.resize(2);
  // Line 0 rebuilt over a wall has an extra vertex before the slope's foot.
  auto& linea = p.ModelloSezione.LineeSezione[0];
  linea.Vertici = {{},
                   {0, 10, kFalso},
                   {18, 10, kFalso},
                   {18, 14, kFalso},
                   {30, 10, kFalso},
                   {60, 25, kFalso},
                   {100, 25, kFalso}};
  linea.NumeroVertici = 6;
  struct Caso {
    const char* nome;
    float x, y;
    bool trovato;
    float xo, yo;
  };
  const Caso casi[] = {
      {"near vertex 2 of the base profile", 30.5f, 10.5f, true, 30, 10},
      {"exactly on a vertex: the profile under x", 60, 25, true, 60, 25},
      {"away from vertices: the profile under x", 45, 30, true, 45, 17.5f},
      {"beyond the profile", 120, 30, false, 0, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    float xo = 0, yo = 0;
    EXPECT_EQ(PiedeTerraRinforzata(p, c.x, c.y, 2, xo, yo), c.trovato);
    EXPECT_FLOAT_EQ(xo, c.xo);
    EXPECT_NEAR(yo, c.yo, 2e-3);  // the crossing of a vertical 76000 long, in single precision
  }
  ASSERT_EQ(InserisciTerraRinforzata(p, 1, 30.5f, 10.5f, 2), 1);
  const RecordOperaTerraRinforzata& b = p.OpereTerraRinforzata[1];
  EXPECT_EQ(b.Angolo, 1.5707964f);
  EXPECT_EQ(b.Attiva, kVero);
  EXPECT_EQ(b.IndiceTipologia, 1);
  EXPECT_EQ(InserisciTerraRinforzata(p, 2, 30.5f, 10.5f, 2), 0);  // no such typology
  EXPECT_EQ(InserisciTerraRinforzata(p, 1, 120, 30, 2), 0);
  EXPECT_EQ(p.OpereTerraRinforzata.size(), 2u);
}

}  // namespace
}  // namespace vardo
