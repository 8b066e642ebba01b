// Scripted sessions of the raster-image tool and of the elevation-marks tool on the editor's
// canvas, and the pictures of the framing layers, the constraint markers and the marks band.
#include <cmath>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/gestori_puntatore.h"
#include "model/superficie_registrazione.h"
#include "platform/canvas.h"
#include "platform/superficie_qimage.h"
#include "render/disegna_sezione.h"
#include "render/prove_vincoli.h"

namespace vardo {
namespace {

// Sessions start from the example section, with undo on and the view fitted. The image list
// already holds an entry at index 0, so the first image a test adds is ImmaginiRaster[1].
class RasterSessions : public EditorMostrato {
 protected:
  // The base SetUp has to run first, since the lines after it use the project and ed_. A canvas of
  // 100 pixels or less fails here, before pointer positions in world units are turned into too few
  // pixels to mean much.
  void SetUp() override {
    EditorMostrato::SetUp();
    Progetto& p = progetto();
    SezioneEsempio(p);
    p.UndoAttivo = kVero;
    p.AiutiDisegno.TolleranzaCursore = 2.0f;
    ed_->Mnu_Visualizza_Zoom_All();
    ASSERT_GT(ed_->Canvas->width(), 100);
  }
  // Writes a w by h bitmap into the temporary folder and returns its path. The black diagonal from
  // the top left corner to the bottom right one makes a mirrored picture visible. The painter is
  // ended before the save, so nothing is still drawing on the image.
  std::string Figura(const char* nome, QColor colore, int w = 40, int h = 20) {
    QImage q(w, h, QImage::Format_RGB32);
    q.fill(colore);
    QPainter pittore(&q);
    pittore.setPen(Qt::black);
    pittore.drawLine(0, 0, w - 1, h - 1);
    pittore.end();
    const std::string percorso = dir_.filePath(nome).toStdString();
    EXPECT_TRUE(q.save(QString::fromStdString(percorso), "BMP"));
    return percorso;
  }
  // The anchor is the corner with the lowest x and y in world units, and a size of 0 by 0 leaves
  // the size to the first redraw. The returned reference points into the vector, so it dies when a
  // further image is added.
  RecordImmagineRaster& Raster(const std::string& percorso, double x, double y, double w,
                               double h) {
    RecordImmagineRaster r;
    r.Percorso = percorso;
    r.Ancoraggio = {x, y};
    r.Larghezza = w;
    r.Altezza = h;
    progetto().ImmaginiRaster.push_back(r);
    return progetto().ImmaginiRaster.back();
  }
  long Stati() const { return statiAnnulla().ListCount(); }

  // The folder is removed together with the fixture, so the picture files exist for as long as the
  // editor may redraw them.
  QTemporaryDir dir_;
};

TEST_F(RasterSessions, ACornerDraggedPastItsOppositeEndsWithAPositiveSize) {
  Raster(Figura("r.bmp", Qt::cyan), 20, 30, 10, 5);
  ed_->ModoComando = kModoRaster;
  ed_->ModificaRaster = -1;
  DriverCanvas d(*ed_->Canvas);
  // The image spans 20 to 30 by 30 to 35. Its corner (30, 35) goes past the fixed corner (20, 30)
  // to (15, 28), so the new box is 15 to 20 by 28 to 30: anchor (15, 28), size 5 by 2.
  d.Trascina(30, 35, 15, 28, 4);
  const RecordImmagineRaster& r = progetto().ImmaginiRaster[1];
  EXPECT_EQ(r.Selezionata, kVero);
  EXPECT_NEAR(r.Ancoraggio.X, 15, 0.3);
  EXPECT_NEAR(r.Ancoraggio.Y, 28, 0.3);
  EXPECT_NEAR(r.Larghezza, 5, 0.3);
  EXPECT_NEAR(r.Altezza, 2, 0.3);
  // Now grabbed inside and moved as a whole by the pointer's travel.
  const double x0 = r.Ancoraggio.X, y0 = r.Ancoraggio.Y, w = r.Larghezza;
  // The grab point (17, 29) lies inside the box left by the first drag, 15 to 20 by 28 to 30. The
  // travel is (10, 10); an unchanged width shows that this was a move and not a second resize. The
  // reference r sees the new values because no image was added in between.
  d.Trascina(17, 29, 27, 39, 5);
  EXPECT_NEAR(r.Ancoraggio.X - x0, 10, 0.3);
  EXPECT_NEAR(r.Ancoraggio.Y - y0, 10, 0.3);
  EXPECT_DOUBLE_EQ(r.Larghezza, w);
}

// An image placed without a size takes the picture's own at its first redraw: a positive height
// (the top edge above the anchor), the same ratio as the picture, kept by later redraws.
TEST_F(RasterSessions, AnUnsizedImageTakesThePicturesSizeWithAPositiveHeight) {
  Raster(Figura("n.bmp", Qt::green, 40, 20), 20, 30, 0, 0);
  ed_->Canvas_Paint_redraw();
  const RecordImmagineRaster& r = progetto().ImmaginiRaster[1];
  ASSERT_GT(r.Larghezza, 0);
  EXPECT_GT(r.Altezza, 0);
  const ScalaUtente s = ed_->Canvas->Scala();
  // Absolute values are taken because world y grows upward while pixels grow downward, which makes
  // a scale factor negative. Size times pixels per unit gives back 40 by 20, one canvas pixel for
  // each picture pixel.
  const double pixelPerX = std::abs(s.DxInPixel(1.0)), pixelPerY = std::abs(s.DyInPixel(1.0));
  EXPECT_NEAR(r.Larghezza * pixelPerX, 40, 0.5);
  EXPECT_NEAR(r.Altezza * pixelPerY, 20, 0.5);
  const double w = r.Larghezza, h = r.Altezza;
  ed_->Canvas_Paint_redraw();
  // The zoom may change the scale, so a size worked out again here would differ; exact equality
  // shows that it is settled once.
  ed_->Mnu_Visualizza_Zoom_All();
  EXPECT_DOUBLE_EQ(r.Larghezza, w);
  EXPECT_DOUBLE_EQ(r.Altezza, h);
}

// Stands for the line entry of the mode-0 chain: a "line" picked within 1 of (80, 50) follows
// the drag.
class VoceLineaProva : public GestorePuntatore {
 public:
  // A false answer leaves the press to later entries of the chain: the click on the image below
  // relies on it. The grab state is set anew at each press.
  bool Premi(ContestoPuntatore&, const EventoPuntatore& ev) override {
    presa = std::abs(ev.x - x) < 1 && std::abs(ev.y - y) < 1;
    return presa;
  }
  void Muovi(ContestoPuntatore&, const EventoPuntatore& ev) override {
    // Moves that arrive without a grab must leave the line where it is.
    if (!presa) return;
    x = ev.x;
    y = ev.y;
  }
  bool Rilascia(ContestoPuntatore&, const EventoPuntatore&) override {
    presa = false;
    return true;
  }
  bool presa = false;
  float x = 80, y = 50;
};

TEST_F(RasterSessions, AnImagePickedEarlierStaysWhenALineIsDragged) {
  Raster(Figura("s.bmp", Qt::yellow), 20, 30, 10, 5);
  auto linea = std::make_shared<VoceLineaProva>();
  // Placed at the front, the line is asked before the image entry. The shared pointer lets the
  // test read the line's position after the drag.
  ed_->CatenaSelezione.insert(ed_->CatenaSelezione.begin(), linea);
  ed_->ModoComando = kModoNessuno;
  DriverCanvas d(*ed_->Canvas);
  // The click falls near the middle of the image, which spans 20 to 30 by 30 to 35.
  d.Clic(25, 32);
  EXPECT_EQ(ed_->ImmagineCorrente, 1);
  EXPECT_EQ(ed_->ManigliaCorrente, 5);
  EXPECT_EQ(progetto().ImmaginiRaster[1].Selezionata, kVero);
  // The press is on the line, 50 units away from the image. Had the earlier pick still been live,
  // the image would have followed by (5, -5).
  d.Trascina(80, 50, 85, 45, 5);
  EXPECT_NEAR(linea->x, 85, 0.3);
  EXPECT_DOUBLE_EQ(progetto().ImmaginiRaster[1].Ancoraggio.X, 20);
  EXPECT_DOUBLE_EQ(progetto().ImmaginiRaster[1].Ancoraggio.Y, 30);
  // Images count from 1, so 0 means that none is held.
  EXPECT_EQ(ed_->ImmagineCorrente, 0);
}

TEST_F(RasterSessions, ElevationMarksMarkAVertexAndTheBandShowsIt) {
  Progetto& p = progetto();
  // Switched off first, so that the 1 found after the command can come only from the command.
  preferenze().Visualizzazione.MostraQuoteProgressive = 0;
  Esegui(kComandoQuoteProfilo);
  EXPECT_EQ(ed_->ModoComando, kModoQuote);
  EXPECT_EQ(preferenze().Visualizzazione.MostraQuoteProgressive, 1);
  // Counted after the command has run, so the difference measures the pointer actions alone.
  const long prima = Stati();
  DriverCanvas d(*ed_->Canvas);
  d.Premi(30, 10);
  // The press toggles the vertex and takes no snapshot; the release does.
  EXPECT_EQ(p.ModelloSezione.LineeSezione[0].Vertici[2].Selezionato, kVero);
  EXPECT_EQ(Stati(), prima);
  d.Rilascia(30, 10);
  EXPECT_EQ(Stati(), prima + 1);
  d.Clic(60, 19);  // the water table's vertex
  d.Clic(100, 25);
  EXPECT_EQ(p.ModelloSezione.FaldaCorrente.Vertici[2].Selezionato, kVero);
  EXPECT_EQ(p.ModelloSezione.LineeSezione[0].Vertici[4].Selezionato, kVero);
  // The band lies under the model's window: the picture shows it with the view zoomed out.
  p.ZoomVista = 0.55f;
  ed_->AdattaScalaCanvas();
  ed_->Canvas_Paint_redraw();
  QApplication::processEvents();
  SalvaScreenshot(*ed_->Canvas, "elevation-marks");
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
  ed_->Canvas_Paint_redraw();
  QApplication::processEvents();
  SalvaScreenshot(*ed_->Canvas, "elevation-marks-en");

  // The band of the same pass: three marks, elevations 10, 19 and 25.
  SuperficieRegistrazione s(800, 600);
  // The upper y is passed before the lower one, which makes world y grow upward on the recording
  // surface.
  s.Scale(p.FinestraXMin, p.FinestraYMax, p.FinestraXMax, p.FinestraYMin);
  ImpostazioniDisegno imp;
  imp.MostraQuoteProgressive = 1;
  DisegnaSezione(s, p, imp, -1, 0, 0, 0, 1);
  std::vector<std::string> rotati;
  for (const auto& r : s.registro)
    if (r.tipo == SuperficieRegistrazione::Tipo::TestoRuotato) rotati.push_back(r.testo);
  // Three texts per mark: elevation, distance from the previous mark, distance from the first. The
  // marks stand at x 30, 60 and 100, so the second has 30 and 30 and the third 100 - 60 = 40 and
  // 100 - 30 = 70.
  EXPECT_EQ(rotati, (std::vector<std::string>{"10.00", "0.00", "0.00", "19.00", "30.00", "30.00",
                                              "25.00", "40.00", "70.00"}));
}

TEST_F(RasterSessions, FramingLayersOnTheCanvas) {
  Progetto& p = progetto();
  preferenze().Visualizzazione.MostraScalaQuote = 1;
  preferenze().Visualizzazione.MostraLegendaStrati = 1;
  p.ModelloSezione.LatoScalaQuote = "0";
  RecordImmagineRaster& r =
      Raster(Figura("foto.bmp", QColor(200, 230, 255), 80, 40), 62, 2, 30, 15);
  r.Selezionata = kVero;
  ed_->ModificaRaster = -1;
  auto& prove = p.ModelloSezione.ProvePenetrometriche;
  // Entry 0 is a filler, so the four tests sit at 1 to 4. The size is fixed before the references
  // into the vector are taken.
  prove.resize(5);
  const float xs[] = {0, 8, 20, 40, 52};
  for (int i = 1; i <= 4; ++i) {
    RecordProvaPenetrometrica& q = prove[i];
    q.Posizione = {xs[i], i <= 2 ? 10.0f : 16.0f};
    q.TipoProva = i % 2 == 0 ? 1 : 0;
    q.PassoLetture = 0.5f;
    q.Nome = "P" + std::to_string(i);
    q.ColoreProva = Variante{Variante::Intero32, double(RGB(60 * i, 120, 200)), {}};
    q.Letture.assign(1, 0);
    // Entry 0 of the readings is a filler too. Values run from 5 to 34 at most, for example 5 + 7
    // = 12 for the first reading of test 1. Twelve readings at a step of 0.5 reach a depth of 6,
    // within the 2.5 + 4 = 6.5 of the two strata.
    for (int k = 1; k <= 12; ++k) q.Letture.push_back(static_cast<int16_t>(5 + (k * 7 * i) % 30));
    RecordStrato a, b;
    a.Spessore = 2.5f;
    a.Colore = RGB(230, 200, 120);
    b.Spessore = 4;
    b.Colore = RGB(150, 150, 220);
    q.Stratigrafia = {{}, a, b};
  }
  p.ModelloSezione.LarghezzaGraficoProve = 1.2f;
  p.StratiTerreno[1].Descrizione = "Sand";
  p.StratiTerreno[1].Colore = RGB(240, 220, 150);
  p.StratiTerreno[1].PesoUnita = 1800;
  p.StratiTerreno[2].Descrizione = "Clay";
  p.StratiTerreno[2].Colore = RGB(170, 120, 90);
  p.StratiTerreno[2].PesoUnita = 1900;
  p.TestiStrati[1].Testi = {"1800", "", "0.1", "", "", "", "32"};
  p.TestiStrati[2].Testi = {"1900", "", "0.3", "", "", "", "24"};
  preferenze().Legenda.LegendaDescrizione = -1;
  preferenze().Legenda.LegendaPesoUnita = -1;
  preferenze().Legenda.LegendaAttrito = -1;
  preferenze().Legenda.LegendaCoesione = -1;
  // The legend placed in one column beside the section.
  auto& poligoni = p.ModelloSezione.PoligoniStrati;
  for (int i = 1; i <= 2; ++i) {
    poligoni[i].LegendaX = 75;
    poligoni[i].LegendaY = 45;
    poligoni[i].LegendaVisibile = kVero;
  }
  ed_->Canvas_Paint_redraw();
  // Both labels were put at (75, 45), so a lower y for the second shows that the redraw itself
  // stacks the column downward.
  EXPECT_LT(poligoni[2].LegendaY, poligoni[1].LegendaY);
  EXPECT_GT(prove[1].RiquadroLarghezza, 0);
  QApplication::processEvents();
  SalvaScreenshot(*ed_->Canvas, "framing-layers");
}

TEST(ConstraintMarkers, SixCanvases) {
  const int lato = 220;
  QImage tavola(3 * lato, 2 * lato, QImage::Format_RGB32);
  tavola.fill(Qt::lightGray);
  QPainter pittore(&tavola);
  const int16_t tipi[] = {1, 3, 4, 6, 8, 9};
  for (int k = 0; k < 6; ++k) {
    Progetto p;
    auto& m = p.ModelloSezione;
    m.TipoSuperficie = kSuperficiCircolari;
    m.TipoRicerca = tipi[k];
    VincoliRicerca& v = m.VincoliRicerca;
    v.PuntoVincoloX = 10;
    v.PuntoVincoloY = 10;
    // The first point of these lists is a filler, since the constraint points are counted from 1.
    v.TrePuntiVincolo = {Punto{}, Punto{4, 6}, Punto{10, 14}, Punto{16, 8}};
    v.DuePuntiVincolo = {Punto{}, Punto{5, 8}, Punto{15, 13}};
    v.RettaVincolo = {Punto{}, Punto{3, 5}, Punto{17, 15}};
    v.ZoneVincolo = {Punto{}, Punto{2, 14}, Punto{6, 15}, Punto{13, 5}, Punto{17, 4}};
    p.SerieVincoli.resize(2);
    p.SerieVincoli[1].Colore = RGB(200, 0, 0);
    // The third point carries the opposite flag, so the picture covers both states.
    p.SerieVincoli[1].Punti = {{}, {4, 5, kVero}, {8, 9, kVero}, {12, 11, kFalso}, {16, 15, kVero}};
    SuperficieQImage s(lato - 10, lato - 10);
    s.Pulisci(RGB(255, 255, 255));
    // 20 world units cover 210 pixels, 10.5 pixels per unit, with y upward.
    s.Scale(0, 20, 20, 0);
    s.FontSize = 9;
    DisegnaVincoliRicerca(s, p, 0.6);
    // The remainder gives the column and the quotient the row: k = 4 lands in column 1, row 1, at
    // pixel (225, 225). The offset of 5 centres the 210 pixel drawing in its 220 pixel cell.
    pittore.drawImage((k % 3) * lato + 5, (k / 3) * lato + 5, s.Immagine());
    pittore.drawText((k % 3) * lato + 10, (k / 3) * lato + 20, QString::number(tipi[k]));
  }
  pittore.end();
  EXPECT_FALSE(SalvaScreenshot(tavola, "constraint-markers").isEmpty());
}

}  // namespace
}  // namespace vardo
