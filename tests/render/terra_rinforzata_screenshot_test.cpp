// The reinforced-earth wall drawn on the picture surface: the three looks saved for review,
// and the masked facing block checked on its pixels.
#include <QImage>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/unita.h"
#include "platform/superficie_qimage.h"
#include "render/annotazioni_tr.h"
#include "render/riempimenti.h"
#include "render/terra_rinforzata.h"

namespace vardo {
namespace {

// Builds one layer from the values that vary with height; the rest is the same for all layers. The
// factor of 1.6 given here is later lowered for one layer of the combination.
LayerTR Strato(int16_t prodotto, float y, float lt, float le, float pressione) {
  LayerTR r;
  r.Prodotto = prodotto;
  r.Y = y;
  r.Lt = lt;
  r.Le = le;
  r.Lf = 0.5f;
  r.Lrip = 0.4f;
  r.Angolo = 90;
  r.FsSfilamento = 1.6f;
  r.FsRottura = 2.1f;
  r.Pressione = pressione;
  return r;
}

// A 6 m block wall with facing blocks every 0.5 m, six layers of three product kinds, a water
// table, two surcharges and one calculated combination.
Progetto Progetto6m() {
  Progetto p;
  // Products fill places 1 to 3 and get the ids 11 to 13. Layers refer to a product by that id and
  // not by its place in the archive.
  p.ArchivioRinforzi.resize(4);
  const char* nomi[] = {"", "Strip 40x5", "Bar 16", "Geogrid 60"};
  const Colore colori[] = {0, RGB(200, 0, 0), RGB(120, 60, 0), RGB(0, 120, 0)};
  for (int i = 1; i <= 3; ++i) {
    ReinforcementProduct& pr = p.ArchivioRinforzi[static_cast<std::size_t>(i)];
    pr.Id = static_cast<int16_t>(10 + i);
    pr.Tipo = static_cast<int16_t>(i - 1);
    pr.Descrizione = nomi[i];
    // The colour goes into the slot of the product's own type, here i - 1; the other slots keep
    // their default.
    pr.Colore[static_cast<std::size_t>(i - 1)] = colori[i];
  }
  p.TerreRinforzate.resize(2);
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  t.Descrizione = "Wall 6 m";
  t.Vertici = {{}};
  // Thirteen facing vertices from y = 0 to y = 6. The first twelve carry the flag that places a
  // block with its base there; the one at the top must not, or a block would stand above the wall.
  for (int j = 0; j <= 12; ++j)
    t.Vertici.push_back({0, 0.5f * static_cast<float>(j), j < 12 ? kVero : kFalso});
  t.Vertici.push_back({5, 6});
  t.Vertici.push_back({5, 0});
  // Six layers from y = 0.5 to y = 5.5 go through products 11, 12 and 13 twice. Their pressure
  // falls from 2.15 at the bottom to 0.9 at the top.
  t.Rinforzi = {{}};
  for (int i = 0; i < 6; ++i)
    t.Rinforzi.push_back(Strato(static_cast<int16_t>(11 + i % 3), 0.5f + static_cast<float>(i),
                                4.5f, 2.5f, 0.9f + 0.25f * static_cast<float>(5 - i)));
  t.PuntiFalda = {{}, {-4, 1}, {5, 2}, {12, 2.5f}};
  t.Sovraccarichi.resize(3);
  t.Sovraccarichi[1] = {
      .X = 5.5f, .Y = 6, .X2 = 8, .Y2 = 6, .Q = 1, .Colore = RGB(160, 0, 160), .Nome = "q1"};
  t.Sovraccarichi[2] = {
      .X = 8.5f, .Y = 6, .X2 = 11, .Y2 = 6, .Q = 2, .Colore = RGB(0, 0, 160), .Nome = "q2"};
  t.TerrenoRinforzato = {.Nome = "Fill", .PesoVolume = 1900, .Attrito = 34, .Colore = 0};
  t.TerrenoRiempimento = {.Nome = "Backfill", .PesoVolume = 1800, .Attrito = 30, .Colore = 0};
  t.TerrenoFondazione = {
      .Nome = "Foundation", .PesoVolume = 2000, .Attrito = 28, .Coesione = 0.1f, .Colore = 0};
  t.MostraDatiTerreni = -1;
  t.AltezzaTesti = {0, 0.22f};
  t.BaseBlocco = 0.4f;
  t.AltezzaBlocco = 0.5f;
  t.LarghezzaFondazione = 5.6f;
  t.SporgenzaFondazione = 0.3f;
  t.ProfonditaFondazione = 0.5f;

  t.Combinazioni.resize(2);
  CombinationTR& c = t.Combinazioni[1];
  // The combination starts as a copy of the input layers, which gives it elements 1 to 6 for the
  // loop to change. Lt then runs from 3.4 to 4.4 and Le from 1.5 to 3.
  c.Rinforzi = t.Rinforzi;
  for (int i = 1; i <= 6; ++i) {
    LayerTR& r = c.Rinforzi[static_cast<std::size_t>(i)];
    r.Lt = 3.2f + 0.2f * static_cast<float>(i);
    r.Le = 1.2f + 0.3f * static_cast<float>(i);
  }
  // The top layer is the one with a factor below 1, so the calculated drawing has such a case to
  // show.
  c.Rinforzi[6].FsSfilamento = 0.8f;
  c.LineaRottura[1] = {0, 0};
  c.LineaRottura[2] = {3.5f, 6};
  // The table is given its size before values go in. Row 1 holds 1.2 and 0.6, row 2 holds 0 and 5,
  // the same span in x as the wall's vertices.
  c.PressioniContatto.Dimensiona(2, 3);
  c.PressioniContatto.Imposta(1, 2, 1.2f);
  c.PressioniContatto.Imposta(1, 3, 0.6f);
  c.PressioniContatto.Imposta(2, 2, 0);
  c.PressioniContatto.Imposta(2, 3, 5);
  return p;
}

class ReinforcedEarthScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The units are set outside the fixture, so each test starts from the defaults and its labels
    // don't depend on a test that ran earlier.
    int32_t l = kUnitaLunghezzePredefinita, w = kUnitaPesiPredefinita,
            q = kUnitaPressioniPredefinita, f = kUnitaForzePredefinita;
    ImpostaUnita(l, w, q, f);
    // The wall, its 5 m margins and the legend at x = -5, 40 pixels per metre.
    s.Scale(-8, 10.5, 17, -7);
    s.Pulisci(RGB(255, 255, 255));
  }
  SuperficieQImage s{1000, 700};
  Progetto p = Progetto6m();
  ImpostazioniDisegnoTR imp;
};

// Draws the wall with its input values and no combination. The check is that an image was saved;
// how it looks is judged by eye.
TEST_F(ReinforcedEarthScreenshot, InputData) {
  imp.SchedaAttivaTR = 1;
  int16_t combinazione = 0;
  int32_t slot = 0;
  DisegnaTerraRinforzata(s, p, imp, 0, 0, 1, combinazione, "I", slot, 0, 0, 1, -1, '.');
  EXPECT_FALSE(SalvaScreenshot(s.Immagine(), "tr-drawing-input").isEmpty());
}

TEST_F(ReinforcedEarthScreenshot, CalculatedResults) {
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  // These switches are off in the other two drawings. Together with combination 1, the one filled
  // in by Progetto6m, they bring in the labels, pressures and rupture line.
  t.MostraEtichetteRinforzi = -1;
  t.MostraPressioniRinforzi = -1;
  t.MostraPressioniFondazione = -1;
  imp.MostraLineaRottura = -1;
  int16_t combinazione = 1;
  int32_t slot = 0;
  DisegnaTerraRinforzata(s, p, imp, 0, 0, 1, combinazione, "C", slot, 0, 0, 1, -1, '.');
  EXPECT_FALSE(SalvaScreenshot(s.Immagine(), "tr-drawing-calculated").isEmpty());
}

TEST_F(ReinforcedEarthScreenshot, SectionDrawing) {
  // A small section 40 m wide with the block placed at x = 14, y = 8.
  s.Scale(0, 24, 40, -4);
  s.Pulisci(RGB(255, 255, 255));
  s.Line(0, 8, 14, 8, RGB(0, 0, 0));
  // Placed at (14,8), the wall has its upper back corner (5,6) at (19,14), where this ground line
  // starts.
  s.Line(19, 14, 40, 16, RGB(0, 0, 0));
  int16_t combinazione = 0;
  int32_t slot = 0;
  DisegnaTerraRinforzata(s, p, imp, 14, 8, 1, combinazione, "I", slot, 0, 0, 1, 0, '.');
  EXPECT_FALSE(SalvaScreenshot(s.Immagine(), "tr-drawing-section").isEmpty());
}

// One flagged vertex at (2,2) and a 4 by 4 block cover the square up to (6,6) over yellow soil.
// Red and green drop from 255 to 210 while blue stays 0, so the block darkens what lies beneath
// instead of painting over it.
TEST(ReinforcedEarthPixels, AMaskedBlockDarkensTheSoil) {
  SuperficieQImage s(100, 100);
  s.Scale(0, 10, 10, 0);
  s.Pulisci(RGB(255, 255, 255));
  RiempiPoligonoBlocco(s, {{}, {0, 0}, {0, 10}, {10, 10}, {10, 0}}, RGB(255, 255, 0), 0);
  ReinforcedEarthTypology t;
  t.Vertici = {{}, {2, 2, kVero}};
  t.BaseBlocco = 4;
  t.AltezzaBlocco = 4;
  int32_t colore = 0;
  DisegnaBlocchiFacciataTR(s, t, 0, 0, 1, colore);
  // Ten pixels a unit with y upwards: x = 4 is column 40, and y = 4 is row (10 - 4) x 10 = 60.
  const QColor c = s.Immagine().pixelColor(40, 60);  // the block's middle, (4, 4)
  EXPECT_EQ(c.red(), 210);
  EXPECT_EQ(c.green(), 210);
  EXPECT_EQ(c.blue(), 0);
  // Column 80, row 20 is the point (8,8), outside the block.
  const QColor fuori = s.Immagine().pixelColor(80, 20);
  EXPECT_EQ(fuori.blue(), 0);  // the soil beside it is untouched
  EXPECT_EQ(fuori.green(), 255);
}

}  // namespace
}  // namespace vardo
