// The fills and text styles side by side, saved as fills.png for review.
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/progetto.h"
#include "platform/superficie_qimage.h"
#include "render/riempimenti.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

// A std::string built from the test data macro, so it can go to the fill function as it is and to
// QImage through fromStdString.
const std::string kMattoni = std::string(VARDO_TEST_DATA) + "/mattoni.bmp";

// Draws like its base class but reports itself as a printer, so the fill code can be run with
// EStampante true without a real one.
class SuperficieStampante : public SuperficieQImage {
 public:
  using SuperficieQImage::SuperficieQImage;
  bool EStampante() const override { return true; }
};

// Vertex lists counted from 1: the 0.0 at index 0 of both vectors is a placeholder. Four vertices
// give five entries in x and in y, and the constructor appends after the placeholder.
struct Poligono {
  std::vector<double> x{0.0};
  std::vector<double> y{0.0};
  Poligono(std::initializer_list<PuntoUtente> v) {
    for (const auto& p : v) {
      x.push_back(p.x);
      y.push_back(p.y);
    }
  }
};

void Etichetta(SuperficieDisegno& s, double x, double y, const std::string& testo) {
  s.FontName = "Arial";
  s.FontSize = 8;
  s.ForeColor = 0;
  s.CurrentX = x;
  s.CurrentY = y;
  s.Print(testo);
}

TEST(SampleSheet, FillsAndTextStyles) {
  // World units, y up, ten pixels a unit.
  SuperficieQImage s(640, 440);
  s.Scale(0, 44, 64, 0);
  s.Pulisci(RGB(255, 255, 255));

  const char* tratteggi[] = {"horizontal", "vertical", "forward",
                             "backward",   "cross",    "diag. cross"};
  for (int i = 0; i < 6; ++i) {
    // Squares 8 wide every 10.4 units leave gaps of 2.4; the sixth runs from 54 to 62, inside the
    // 64 units of the sheet.
    const double x = 2 + i * 10.4;
    const Poligono q{{x, 41}, {x + 8, 41}, {x + 8, 33}, {x, 33}};
    RiempiPoligonoStile(s, q.x, q.y, RGB(0, 0, 160), 0, kRiempimentoTratteggio, "", i, 0);
    Etichetta(s, x, 32.6, std::to_string(i) + " " + tratteggi[i]);
  }

  const Poligono pentagono{{2, 24}, {8, 28}, {14, 24}, {12, 17}, {4, 17}};
  RiempiPoligonoStile(s, pentagono.x, pentagono.y, 0, 0, kRiempimentoImmagine, kMattoni, 0, 0);
  Etichetta(s, 2, 16.4, "pattern");

  const QImage mattoni(QString::fromStdString(kMattoni));
  // The picture has to be on the surface before the polygon below is filled over it, or there
  // would be nothing under the mask.
  RiempiRettangoloImmagine(s, 18, 28, 30, 17, DaQImage(mattoni), -1);
  const Poligono acqua{{17, 25}, {31, 25}, {31, 16.5}, {24, 16.5}};
  RiempiPoligonoStile(s, acqua.x, acqua.y, RGB(135, 206, 250), 0, kRiempimentoSolido, "", 0, -1);
  Etichetta(s, 18, 16.4, "mask over a picture");

  // 130 by 120 pixels over 13 by 12 units is again ten pixels a unit, the same density as the
  // sheet it is pasted into.
  SuperficieStampante stampante(130, 120);
  stampante.Scale(0, 12, 13, 0);
  stampante.Pulisci(RGB(255, 255, 255));
  const Poligono triangolo{{0.5, 11.5}, {12.5, 11.5}, {0.5, 0.5}};
  RiempiPoligonoStile(stampante, triangolo.x, triangolo.y, RGB(255, 0, 0), RGB(255, 0, 0),
                      kRiempimentoImmagine, kMattoni, 0, -1);
  s.PaintPicture(DaQImage(stampante.Immagine()), 34, 28.5);
  Etichetta(s, 34, 16.4, "printer tiling");

  DisegnaBandeGriglia(s, 50, 62, 17, 28, 2, 2, 1);
  Etichetta(s, 50, 16.4, "MESH grid");

  Progetto p;
  ImpostaStiliTestoDefault(p, kFontStilePredefinito);
  const char* nomi[] = {"soil legend", "elevations and distances", "results",
                        "centre mesh", "loads and works",          "free texts"};
  const Colore colori[] = {RGB(0, 0, 0),   RGB(0, 0, 160),   RGB(160, 0, 0),
                           RGB(0, 120, 0), RGB(128, 0, 128), RGB(90, 90, 90)};
  const char* font[] = {"Tahoma", "Arial", "Times New Roman", "Tahoma", "Arial", "Tahoma"};
  for (int k = 1; k <= 6; ++k) {
    // A reference into p, so the three changes below are already in the project when StileTesto
    // reads style k. The array counts from 0, StileTesto from 1.
    RecordStileTesto& stile = p.StiliTesto[static_cast<std::size_t>(k - 1)];
    stile.NomeFont = font[k - 1];
    stile.Colore = colori[k - 1];
    stile.Altezza = 1.4f + 0.1f * static_cast<float>(k);
    ImpostaFontTesto(s, StileTesto(p, k), 1);
    // Three columns at x 2, 23 and 44 and two rows: k = 5 gives 4 % 3 = 1, hence x 23 and y 6.
    s.CurrentX = 2 + (k - 1) % 3 * 21;
    s.CurrentY = k <= 3 ? 12 : 6;
    s.Print(std::to_string(k) + " " + nomi[k - 1]);
    // Only x goes back to the column start; y stays where the first Print left it.
    s.CurrentX = 2 + (k - 1) % 3 * 21;
    s.Print(stile.NomeFont);
    // Setting the font must also set the style's colour as the current one.
    EXPECT_EQ(s.ForeColor, colori[k - 1]);
  }

  QLabel vista;
  vista.setPixmap(QPixmap::fromImage(s.Immagine()));
  vista.resize(s.Immagine().size());
  EXPECT_FALSE(SalvaScreenshot(vista, "fills").isEmpty());
}

}  // namespace
}  // namespace vardo
