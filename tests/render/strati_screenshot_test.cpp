// A layered, wet section drawn by the draw-all pass on a picture, saved for review as
// section-layers.png (mesh with lines and corner labels) and section-mesh-dots.png.
#include <fstream>
#include <sstream>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/linee_sezione.h"
#include "model/lingua.h"
#include "model/preferenze.h"
#include "platform/superficie_qimage.h"
#include "render/disegna_sezione.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

const std::string kMattoni = std::string(VARDO_TEST_DATA) + "/mattoni.bmp";

std::vector<RecordVertice> Linea(std::initializer_list<std::pair<float, float>> punti) {
  // Slot 0 is a blank vertex, so points count from 1 and the number of points is size() - 1: two
  // points give a vector of three.
  std::vector<RecordVertice> v(1);
  for (const auto& [x, y] : punti) v.push_back({x, y, kFalso});
  return v;
}

RecordPiezometro Piezometro(double x, double y, std::initializer_list<float> livelli) {
  RecordPiezometro r;
  r.X = x;
  r.Y = y;
  r.Lunghezza = 12;
  r.Diametro = 0.8f;
  r.NumeroLetture = static_cast<int16_t>(livelli.size());
  // The readings also start at 1 after a blank slot, while NumeroLetture counts only the real
  // ones: {3, 5} gives 2 with a vector of three.
  r.Letture.resize(1);
  for (float l : livelli) r.Letture.push_back({0, 0, l, ""});
  return r;
}

void Sezione(Progetto& p) {
  // The defaults go in before the mesh style is changed, because a style that already has a height
  // is skipped whole, font name included.
  ImpostaStiliTestoDefault(p, kFontStilePredefinito);
  p.StiliTesto[kStileMaglia - 1].Altezza = 1.0f;
  p.StiliTesto[kStileMaglia - 1].Colore = RGB(150, 0, 0);
  auto& ms = p.ModelloSezione;
  // A benched face between x 13 and 23.
  const auto profilo = Linea({{0, 10},
                              {14, 10},
                              {14, 11.5f},
                              {16.5f, 11.5f},
                              {16.5f, 13},
                              {19, 13},
                              {19, 14.5f},
                              {21.5f, 14.5f},
                              {21.5f, 16},
                              {24, 16},
                              {40, 24},
                              {60, 24}});
  // These lines are indexed from 0, though the points inside each start at 1. The profile has 12
  // points in a vector of 13.
  ms.LineeSezione.assign(3, RecordLineaSezione{});
  ms.LineeSezione[0] = {profilo, static_cast<int16_t>(profilo.size() - 1)};
  ms.LineeSezione[1] = {Linea({{0, 5}, {30, 8}, {60, 13}}), 3};
  ms.LineeSezione[2] = {Linea({{0, 2}, {60, 5}}), 2};
  ms.ProfiloTerreno = profilo;
  p.ProfiloGradonato.assign(1, Punto{});
  // Starts at 1 to pass over the blank vertex; the blank point just assigned keeps both lists on
  // the same indexes.
  for (std::size_t i = 1; i < profilo.size(); ++i) {
    p.ProfiloGradonato.push_back({profilo[i].X, profilo[i].Y});
  }
  p.GradonaturaXInizio = 13;
  p.GradonaturaXFine = 23;
  ms.ProfonditaBedrock = 12;

  // Four slots hold three layers, since slot 0 is not used. Layer 1 is filled from a picture file,
  // the other two with plain colours.
  p.StratiTerreno.resize(4);
  p.StratiTerreno[1].FileTessitura = kMattoni;
  p.StratiTerreno[2].Colore = RGB(235, 200, 150);
  p.StratiTerreno[3].Colore = RGB(190, 205, 235);
  ms.PoligoniStrati.assign(4, RecordPoligonoStrato{});
  for (int16_t k = 1; k <= 3; ++k) {
    auto& pol = ms.PoligoniStrati[static_cast<std::size_t>(k)];
    // The polygon is worked out from the project, so the section lines above must already be in
    // place. Its count again leaves out slot 0.
    PoligonoStrato(p, k, pol.Punti);
    pol.NumeroVertici = static_cast<int16_t>(pol.Punti.size() - 1);
  }
  p.AiutiDisegno.RetinaturaStrati = 1;

  p.Falde.assign(3, RecordFalda{});
  p.Falde[1].Vertici = Linea({{0, 7}, {30, 12}, {60, 16}});
  p.Falde[2].Vertici = Linea({{0, 14}, {17, 14}, {30, 17}, {60, 19}});
  // These counts are written by hand and must change together with the vertex lists.
  p.Falde[1].NumeroVertici = 3;
  p.Falde[2].NumeroVertici = 4;
  p.FaldaAttiva = 2;
  ms.LineePiezometriche.assign(2, RecordFalda{});
  ms.LineePiezometriche[1].Vertici = Linea({{0, 3.5f}, {30, 6.5f}, {60, 10}});
  ms.LineePiezometriche[1].NumeroVertici = 3;
  ms.LineePiezometriche[1].IndiceStrato = 2;

  ms.TipoSuperficie = kSuperficiCircolari;
  auto& m = ms.DatiMaglia;
  // 16 units across in 8 parts and 8 units up in 4 give a step of 2 both ways, all of it above the
  // ground, whose top is at y 24.
  m.MagliaXMin = 24;
  m.MagliaXMax = 40;
  m.MagliaYMin = 29;
  m.MagliaYMax = 37;
  m.MagliaNumX = 8;
  m.MagliaNumY = 4;
  // A 24-bit colour fits in a float without loss.
  m.ColoreMaglia = static_cast<float>(RGB(200, 0, 0));

  // Both stand at y 24, on the flat stretch of the profile from x 40 to 60.
  p.Piezometri = {{}, Piezometro(46, 24, {3, 5}), Piezometro(55, 24, {4, 6.5f})};
}

// A soft pattern in place of a scanned map under the section.
Immagine SfondoRaster() {
  QImage img(84, 52, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      // Gives 0 or 18 in squares of 4 pixels; the brightest channel reaches 235 + 9 = 244, so none
      // passes 255.
      const int onda = ((x / 4 + y / 4) % 2) * 18;
      img.setPixel(x, y, qRgb(225 + onda, 235 + onda / 2, 215 + onda));
    }
  }
  return DaQImage(img);
}

// The main window's font boxes, as the running program has them.
class BarraFinta : public FontBarra {
 public:
  std::string NomeFont() const override { return "Arial"; }
  std::string TestoAltezza() const override { return "8"; }
  void ImpostaTestoAltezza(const std::string&) override {}
};

QImage Disegna(int16_t magliaQuotata) {
  BarraFinta barra;
  FontBarra* barraPrima = InstallaFontBarra(&barra);
  // Preferences and language table are copied here and put back after the drawing, since other
  // tests in the process share them.
  const Preferenze prima = preferenze();
  const TabellaLingua lingua = tabellaLingua();
  std::ifstream file(std::string(VARDO_TEST_DATA) + "/../../data/Language/Vardo_EN.csv");
  std::stringstream testo;
  testo << file.rdbuf();
  ImpostaTabellaLingua(LeggiTabellaLingua(testo.str(), 3));
  preferenze().Generali.MostraBedrock = 1;
  preferenze().Visualizzazione.MostraQuoteGradonatura = 1;
  preferenze().Visualizzazione.MostraQuoteMaglia = magliaQuotata;

  Progetto p;
  Sezione(p);
  // The view is 84 by 52 units, so 1176 / 84 = 728 / 52 = 14 pixels a unit both ways and nothing
  // is stretched.
  SuperficieQImage s(1176, 728);
  s.Scale(-4, 40, 80, -12);
  s.Pulisci(RGB(255, 255, 255));
  // Painted before the section so that it lies underneath. The height is negative because y grows
  // upwards, and the picture covers the whole view.
  s.PaintPicture(SfondoRaster(), -4, 40, 84, -52);
  s.FontName = "Arial";
  s.FontSize = 8;
  ImpostazioniDisegno imp;
  const EsitoDisegno esito = DisegnaSezione(s, p, imp, -1, 0, 0, 0, 1);

  preferenze() = prima;
  InstallaFontBarra(barraPrima);
  ImpostaTabellaLingua(lingua);
  EXPECT_TRUE(esito.Completo());
  // Drawing must leave the project's own layer colours as they were set.
  EXPECT_EQ(p.StratiTerreno[3].Colore, RGB(190, 205, 235));
  // A deep copy, because the surface ends with this function.
  return s.Immagine().copy();
}

void Salva(const QImage& img, const QString& nome) {
  // The picture is shown in a label of its own size, so the saved widget matches it pixel for
  // pixel. QLabel and QPixmap need a running QApplication.
  QLabel vista;
  vista.setPixmap(QPixmap::fromImage(img));
  vista.resize(img.size());
  EXPECT_FALSE(SalvaScreenshot(vista, nome).isEmpty());
}

TEST(LayersScreenshot, SectionLayers) { Salva(Disegna(1), "section-layers"); }

TEST(LayersScreenshot, CentreMeshAsDots) { Salva(Disegna(0), "section-mesh-dots"); }

}  // namespace
}  // namespace vardo
