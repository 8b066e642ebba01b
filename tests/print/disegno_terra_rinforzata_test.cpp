/*
 * Checks that a reinforced-earth wall comes out the same way on the section and in the print
 * preview. One install call binds a project and a settings record to two shared slots, one for the
 * works drawing and one for the preview. Two tests draw on a recording surface and search its log
 * for polygons and texts; the third opens the real preview and looks at its pixels. The slots
 * outlive a test, so each test installs its own routine before drawing and empties the works slot
 * at the end.
 */
#include <algorithm>
#include <string>

#include <QLocale>

#include "../support/screenshot.h"
#include "model/superficie_registrazione.h"
#include "model/unita.h"
#include "platform/superficie_qimage.h"
#include "render/disegna_sezione.h"
#include "render/terra_rinforzata_sezione.h"
#include "stampa_fixture.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

// Colours keep red in the lowest byte: 65535 is 0x00FFFF, red 255 and green 255, and 12648384 is
// 0xC0FFC0, the (192, 255, 192) looked for on the preview page.
constexpr Colore kGialloMuro = 65535;
constexpr Colore kVerdeRiempimento = 12648384;

// A 6 m block wall with a strip layer, a foundation and its soils.
void TipologiaMuro(Progetto& p) {
  int32_t l = kUnitaLunghezzePredefinita, w = kUnitaPesiPredefinita, q = kUnitaPressioniPredefinita,
          f = kUnitaForzePredefinita;
  ImpostaUnita(l, w, q, f);
  // The lists count from 1 and element 0 is a placeholder, so a size of 2 holds one product. The
  // layer below names it by its Id, 11, not by its position.
  p.ArchivioRinforzi.resize(2);
  p.ArchivioRinforzi[1].Id = 11;
  p.ArchivioRinforzi[1].Tipo = 0;
  p.ArchivioRinforzi[1].Descrizione = "Strip A";
  p.ArchivioRinforzi[1].Colore[0] = RGB(0, 0, 200);
  p.TerreRinforzate.resize(2);
  ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  t.Descrizione = "Wall A";
  t.Vertici = {{}, {0, 0}, {0, 6}, {5, 6}, {5, 0}};
  LayerTR r;
  r.Prodotto = 11;
  r.Y = 1;
  r.Lt = 4;
  r.Le = 2;
  r.Lf = 0.6f;
  r.Angolo = 90;
  r.FsSfilamento = -100;
  r.FsRottura = -100;
  t.Rinforzi = {{}, r};
  t.AltezzaTesti = {0, 0.3f};
  t.MostraEtichetteRinforzi = -1;
  t.LarghezzaFondazione = 6;
  t.SporgenzaFondazione = 1;
  t.ProfonditaFondazione = 0.5f;
}

// Leaves the works drawing's slot empty again: the routine is bound to a project of the test.
struct SlotOpere {
  // Being a destructor, it also runs when a failed ASSERT leaves the test early.
  ~SlotOpere() { DisegnaTerraRinforzata() = nullptr; }
};

// The whole text must match, leading blanks included.
bool HaTesto(const SuperficieRegistrazione& s, const std::string& testo) {
  return std::any_of(s.registro.begin(), s.registro.end(),
                     [&](const auto& x) { return x.tipo == Tipo::Testo && x.testo == testo; });
}

// The largest x of the polygons filled in the colour.
double XMassimo(const SuperficieRegistrazione& s, Colore c) {
  // With no polygon in the colour this start value comes back, so a missing wall fails the
  // comparison instead of passing as 0.
  double x = -1e9;
  for (const auto& k : s.registro)
    if (k.tipo == Tipo::Poligono && k.pennello.colore == c)
      for (const auto& v : k.punti) x = std::max(x, v.x);
  return x;
}

TEST_F(StampaTest, WorksAndPreviewDrawTheWallThroughOneRoutineAndOneSettingsRecord) {
  SlotOpere slot;
  Progetto p;
  TipologiaMuro(p);
  ImpostazioniDisegnoTR imp;
  // Starts at 0 so that the -1 found after the works drawing can only have been written by it.
  imp.MostraDatiTerreniTR = 0;
  InstallaDisegnoTerraRinforzata(p, imp);
  ASSERT_TRUE(DisegnaTerraRinforzata());
  ASSERT_TRUE(statoAnteprima().DisegnaTerraRinforzata);

  // The works drawing's call: the section drawing, placed by its offsets.
  SuperficieRegistrazione opere;
  ChiamataTerraRinforzata blocco;
  blocco.xOffset = 10;
  blocco.yOffset = 2;
  blocco.tipologia = 1;
  blocco.stato = "I";
  // 0 asks for the section drawing; the preview's call further down leaves the field at its
  // default and gets the full one.
  blocco.disegna = 0;
  DisegnaTerraRinforzata()(opere, blocco);
  // The wall's right side is at x = 5 and the offset adds 10.
  EXPECT_DOUBLE_EQ(XMassimo(opere, kGialloMuro), 15);
  EXPECT_TRUE(HaTesto(opere, "Wall A"));
  EXPECT_EQ(imp.MostraDatiTerreniTR, -1);  // written into the caller's record

  // The preview's call: the full drawing, reading the same record at every drawing.
  ChiamataTerraRinforzata pagina;
  pagina.tipologia = 1;
  pagina.stato = "I";
  SuperficieRegistrazione anteprima;
  statoAnteprima().DisegnaTerraRinforzata(anteprima, pagina);
  // The backfill starts at the wall's back, x = 5, and runs on by the horizontal margin, 5 until
  // the next line changes it.
  EXPECT_DOUBLE_EQ(XMassimo(anteprima, kVerdeRiempimento), 5 + 5);
  imp.MargineOrizzontaleTR = 8;
  anteprima.registro.clear();
  statoAnteprima().DisegnaTerraRinforzata(anteprima, pagina);
  EXPECT_DOUBLE_EQ(XMassimo(anteprima, kVerdeRiempimento), 5 + 8);

  // Labels in the user's decimal separator at the time of the drawing.
  const QLocale prima;
  for (const auto& [lingua, atteso] : {std::pair{QLocale::Italian, " Lo=4,00 Strip A"},
                                       std::pair{QLocale::English, " Lo=4.00 Strip A"}}) {
    QLocale::setDefault(QLocale(lingua));
    // The log only grows: without this, a label from an earlier drawing could satisfy the check.
    anteprima.registro.clear();
    statoAnteprima().DisegnaTerraRinforzata(anteprima, pagina);
    EXPECT_TRUE(HaTesto(anteprima, atteso)) << atteso;
  }
  // The default locale belongs to the whole process. The loop uses EXPECT, which does not return,
  // so this line is reached even after a mismatch.
  QLocale::setDefault(prima);
}

TEST_F(StampaTest, ABlockPlacedOnTheSectionIsDrawnByTheSectionDrawing) {
  SlotOpere slot;
  SezionePiccola(progetto());
  TipologiaMuro(progetto());
  // With the first vertex off the origin, the check can tell the two placements apart: by the
  // vertex the wall starts at x = 40, by the origin it would start at 41.
  progetto().TerreRinforzate[1].Vertici[1].X = 1;  // placed by its first vertex
  RecordOperaTerraRinforzata b;
  b.X = 40;
  b.Y = 15;
  b.IndiceTipologia = 1;
  progetto().OpereTerraRinforzata = {{}, b};
  InstallaDisegnoTerraRinforzata(progetto(), impostazioniDisegnoTR());

  SuperficieRegistrazione s(1000, 400);
  // Left 0, top 40, right 100, bottom 0: y grows upwards, at 10 pixels to the unit both ways.
  s.Scale(0, 40, 100, 0);
  ImpostazioniDisegno imp;
  DisegnaSezione(s, progetto(), imp, -1, 0, 0.0f, 0.0f, 1.0f);
  const auto muro = std::find_if(s.registro.begin(), s.registro.end(), [](const auto& k) {
    return k.tipo == Tipo::Poligono && k.pennello.colore == kGialloMuro;
  });
  ASSERT_NE(muro, s.registro.end());
  EXPECT_EQ(muro->punti.front(), (PuntoUtente{40, 15}));
  EXPECT_TRUE(HaTesto(s, "Wall A"));
}

TEST_F(StampaTest, ThePreviewPageShowsTheWallWithItsHatchedFoundation) {
  TipologiaMuro(progetto());
  InstallaDisegnoTerraRinforzata(progetto(), impostazioniDisegnoTR());
  StatoAnteprima& a = statoAnteprima();
  a.SorgenteAnteprima = kSorgenteTerraRinforzata;
  a.TipologiaAnteprima = 1;
  a.StatoDisegnoTR = "I";
  a.IngombroTerraArmataXMin = -3;
  a.IngombroTerraArmataXMax = 12;
  a.IngombroTerraArmataYMin = -3;
  a.IngombroTerraArmataYMax = 8;
  FRM_ANTEPRIMA& f = Apri();
  const QImage& im = f.Picture1->Superficie().Immagine();
  int gialli = 0, rossi = 0;
  for (int y = 0; y < im.height(); ++y)
    for (int x = 0; x < im.width(); ++x) {
      // Drops the alpha byte, so only red, green and blue are compared.
      const QRgb c = im.pixel(x, y) & 0xFFFFFFu;
      gialli += c == (qRgb(255, 255, 0) & 0xFFFFFFu);
      rossi += c == (qRgb(255, 0, 0) & 0xFFFFFFu);
    }
  EXPECT_GT(gialli, 1000);
  EXPECT_GT(rossi, 50);  // the foundation's hatch lines, the one red thing on the page
  // Wall and backfill meet at x = 5 whatever the print scale: the page draws at scale 1.
  ASSERT_NE(statoFinestraAnteprima().ScalaStampa, 1.0f);
  const float scala = statoFinestraAnteprima().ScalaStampa;
  const ScalaUtente& m = f.Picture1->Superficie().Scala();
  const auto colore = [&](double x, double y) {
    // The page is scaled in paper centimetres, so model coordinates are divided by the print scale
    // first: at a scale of 2, x = 5 lies at 2.5.
    const int px = static_cast<int>(m.XInPixel(x / scala));
    const int py = static_cast<int>(m.YInPixel(y / scala));
    return im.pixel(px, py) & 0xFFFFFFu;
  };
  // The samples stand 0.3 to either side of the joint, and 9.7 is just inside the backfill's end
  // at 5 + 5 = 10.
  EXPECT_EQ(colore(4.7, 3), qRgb(255, 255, 0) & 0xFFFFFFu);
  EXPECT_EQ(colore(5.3, 3), qRgb(192, 255, 192) & 0xFFFFFFu);
  EXPECT_EQ(colore(9.7, 3), qRgb(192, 255, 192) & 0xFFFFFFu);
  SalvaScreenshot(f, "preview-tr-wall");
  DisegnaTerraRinforzata() = nullptr;
}

}  // namespace
}  // namespace vardo
