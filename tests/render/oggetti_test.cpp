/*
 * Draws single objects through DisegnaOggetto and checks the result as primitives recorded by
 * SuperficieRegistrazione, as entities echoed to a DXF port, and as pixels of a SuperficieQImage.
 * The fixture loads the language table and installs its own port for the length of a test. The
 * table-driven test gives each object a fresh surface, then hands the recorded primitives and
 * echoed entities to that row's check. Another test draws a whole section to see which DXF text
 * height the objects leave for later layers.
 */
#include "render/oggetti.h"

#include <functional>
#include <sstream>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/superficie_registrazione.h"
#include "platform/superficie_qimage.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

const std::string kMattoni = std::string(VARDO_TEST_DATA) + "/mattoni.bmp";

// Default stream formatting keeps six significant digits, so 0.3f widened to double still prints
// as 0.3 and compares as text. Whole numbers from a million up, such as large colour values, print
// in exponent form.
std::string N(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Turns each DXF call into one string, in call order. BOX and ARC keep just their name, so their
// coordinates cannot be compared here.
class DxfRegistrato : public PortaDxf {
 public:
  std::vector<std::string> entita;
  bool Aperto() const override { return true; }
  void Linea(const std::string& l, float x1, float y1, float x2, float y2, int32_t c) override {
    entita.push_back("LINE " + l + " " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2) + " " +
                     N(c));
  }
  void Box(const std::string&, float, float, float, float, int32_t) override {
    entita.push_back("BOX");
  }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override {
    entita.push_back("ARC");
  }
  void Cerchio(const std::string& l, float x, float y, float r) override {
    entita.push_back("CIRCLE " + l + " " + N(x) + " " + N(y) + " " + N(r));
  }
  // Fields are joined by spaces and the text is not quoted: "TEXT 1 uno due 1 2 20 0 0 0" is layer
  // 1, text "uno due", height 1, point (2, 20), rotation 0, then g and c.
  void ExpTesto(const std::string& l, const std::string& t, float h, float x, float y, float rot,
                int32_t g, int32_t c) override {
    entita.push_back("TEXT " + l + " " + t + " " + N(h) + " " + N(x) + " " + N(y) + " " + N(rot) +
                     " " + N(g) + " " + N(c));
  }
};

cObj Oggetto(const std::string& tipo, std::initializer_list<std::pair<double, double>> vertici) {
  cObj o;
  o.ClassType = tipo;
  for (auto [x, y] : vertici) o.AddVert(x, y);
  return o;
}

std::size_t Conta(const SuperficieRegistrazione& s, Tipo t) {
  std::size_t n = 0;
  for (const auto& p : s.registro) n += p.tipo == t;
  return n;
}

// Selection marks are told apart as rectangles with a fill, so the count holds for objects that
// draw no other filled rectangle.
std::size_t Marche(const SuperficieRegistrazione& s) {
  std::size_t n = 0;
  for (const auto& p : s.registro) n += p.tipo == Tipo::Riquadro && p.riempimento.presente;
  return n;
}

class ObjectDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    // The returned port is kept for TearDown. dxf_ dies with the fixture, so the installed pointer
    // has to be replaced before that.
    precedente_ = InstallaDxfEsportazione(&dxf_);
  }
  void TearDown() override { InstallaDxfEsportazione(precedente_); }

  // A y-up surface of 10 pixels per unit, the world window (0, 0)-(80, 60).
  static void Mondo(SuperficieDisegno& s) { s.Scale(0, 60, 80, 0); }

  DxfRegistrato dxf_;
  PortaDxf* precedente_ = nullptr;
};

TEST_F(ObjectDrawing, EachKindDrawsAndEchoesAsItsRulesSay) {
  // The constraint row compares its label with this text; if it were empty, that comparison would
  // prove nothing.
  const std::string vincoli = TestoLingua(kTestoVincoli, "");
  ASSERT_FALSE(vincoli.empty());
  struct Caso {
    const char* nome;
    cObj o;
    // Of the values in the table, -1 is the one that echoes to DXF; 0 and 1 must leave the list
    // empty.
    int16_t dxf;
    std::function<void(const SuperficieRegistrazione&, const std::vector<std::string>&)> verifica;
  };
  // Two vertices make no polygon, so nothing may be drawn or echoed, and the pen must end at width
  // 1 and continuous despite the 3 and 1 set here.
  auto poligono2 = Oggetto("POLY", {{0, 0}, {10, 0}});
  poligono2.DrawWidth = 3;
  poligono2.DrawStyle = 1;
  poligono2.LineMode = 10;
  poligono2.Selected = -1;
  // The last vertex lies 0.00005 from the first in x and in y, below the limit, so the closing
  // side is left out: 3 lines instead of 4.
  auto chiuso = Oggetto("POLY", {{0, 0}, {10, 0}, {10, 10}, {0.00005, 0.00005}});
  auto basso = Oggetto("POLY", {{0, 0}, {10, 0}, {10, 0.3}, {0, 0.3}});
  auto lineaSel = Oggetto("LINE", {{0, 0}, {10, 0}, {10, 10}});
  lineaSel.Selected = -1;
  // The text "V" turns the line into a constraint. Its label is the last primitive, at the last
  // vertex (4, 2), and is not echoed to DXF.
  auto vincolo = Oggetto("LINE", {{0, 0}, {4, 2}});
  vincolo.Text = "V";
  // The box hangs down from (Xpos, Ypos): x runs from 2 to 12, y from 20 to 15. The CR LF pair
  // becomes a line feed on the surface and a space in DXF.
  cObj testo;
  testo.ClassType = "TEXT";
  testo.Text = "uno\r\ndue";
  testo.Fontname = "Swis721 BT";
  testo.Xpos = 2;
  testo.Ypos = 20;
  testo.Width = 10;
  testo.Height = 5;
  auto cerchio = Oggetto("CIRCLE", {{20, 20}});
  cerchio.Width = 5;
  cerchio.Selected = -1;

  const Caso casi[] = {
      {"POLY of 2 vertices", poligono2, -1,
       [](const auto& s, const auto& e) {
         EXPECT_TRUE(s.registro.empty());
         EXPECT_TRUE(e.empty());
         EXPECT_EQ(s.DrawWidth, 1);
         EXPECT_EQ(s.DrawStyle, StileTratto::Continuo);
       }},
      {"closing side within 0.0001", chiuso, -1,
       [](const auto& s, const auto& e) {
         EXPECT_EQ(Conta(s, Tipo::Linea), 3u);
         EXPECT_EQ(e.size(), 3u);
       }},
      {"rectangle 0.3 high", basso, -1,
       [](const auto& s, const auto& e) {
         EXPECT_EQ(Conta(s, Tipo::Linea), 4u);
         ASSERT_EQ(e.size(), 4u);
         EXPECT_EQ(e[3], "LINE 1 0 0.3 0 0 0");
       }},
      {"selected LINE", lineaSel, 0,
       [](const auto& s, const auto& e) {
         EXPECT_EQ(Conta(s, Tipo::Linea), 2u);
         EXPECT_EQ(Marche(s), 3u);  // every vertex, the last as well
         EXPECT_TRUE(e.empty());    // no DXF flag
       }},
      {"unselected LINE", Oggetto("LINE", {{0, 0}, {10, 0}, {10, 10}}), 0,
       [](const auto& s, const auto&) { EXPECT_EQ(Marche(s), 0u); }},
      {"constraint LINE", vincolo, -1,
       [&](const auto& s, const auto& e) {
         ASSERT_EQ(Conta(s, Tipo::Testo), 1u);
         const auto& t = s.registro.back();
         EXPECT_EQ(t.testo, vincoli);
         EXPECT_EQ(t.punti[0], (PuntoUtente{4, 2}));
         EXPECT_EQ(e, std::vector<std::string>{"LINE 1 0 0 4 2 0"});
       }},
      {"TEXT in a Swis721 font", testo, -1,
       [](const auto& s, const auto& e) {
         ASSERT_EQ(Conta(s, Tipo::TestoACapo), 1u);
         const auto& t = s.registro[0];
         EXPECT_EQ(t.carattere.nome, "Tahoma");
         EXPECT_EQ(t.testo, "uno\ndue");
         EXPECT_EQ(t.punti[0], (PuntoUtente{2, 20}));
         EXPECT_EQ(t.punti[1], (PuntoUtente{12, 15}));
         EXPECT_EQ(s.FontName, "Verdana");  // given back
         EXPECT_EQ(s.FontSize, 9.0);
         EXPECT_EQ(s.ForeColor, RGB(1, 2, 3));
         EXPECT_EQ(e, std::vector<std::string>{"TEXT 1 uno due 1 2 20 0 0 0"});
       }},
      {"CIRCLE with flag -1", cerchio, -1,
       [](const auto& s, const auto& e) {
         EXPECT_EQ(Conta(s, Tipo::Cerchio), 1u);
         EXPECT_EQ(Marche(s), 5u);  // the centre and the four corners of its square
         EXPECT_EQ(s.FillStyle, kFillTrasparente);
         EXPECT_EQ(e, std::vector<std::string>{"CIRCLE 1 20 20 5"});
       }},
      {"CIRCLE with flag 1", cerchio, 1,
       [](const auto& s, const auto& e) {
         EXPECT_EQ(Conta(s, Tipo::Cerchio), 1u);
         EXPECT_TRUE(e.empty());
       }},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    dxf_.entita.clear();
    SuperficieRegistrazione s;
    Mondo(s);
    s.FontName = "Verdana";
    s.FontSize = 9.0;
    s.ForeColor = RGB(1, 2, 3);
    ImpostazioniDisegno imp;
    // With a preferred height of 0, each drawing must move the current height from 0.6 to 1, also
    // for objects without text and flags that echo nothing.
    imp.AltezzaTestoDXF = 0;
    imp.AltezzaTestoDXFCorrente = 0.6f;
    DisegnaOggetto(c.o, s, 1.0f, c.dxf, imp);
    EXPECT_EQ(imp.AltezzaTestoDXFCorrente, 1.0f);
    c.verifica(s, dxf_.entita);
  }
}

// The first entity is the object's line, the second the results layer's text, which passes no
// height of its own. A preference of 0 gives height 1 and 2.5 gives 2.5; the starting 0.6 must not
// come through.
TEST_F(ObjectDrawing, LaterLayersEchoTextsAtTheHeightTheObjectsLeft) {
  StratiSezione strati;
  strati.Oggetto = DisegnaOggettoSezione;
  strati.Risultati = [](ContestoDisegno& c) { c.eco.Testo("dopo", 1, 2); };
  Progetto p;
  p.CollezioneOggetti.Add(Oggetto("LINE", {{0, 0}, {1, 1}}));
  for (float preferita : {0.0f, 2.5f}) {
    dxf_.entita.clear();
    ImpostazioniDisegno imp;
    imp.AltezzaTestoDXF = preferita;
    imp.AltezzaTestoDXFCorrente = 0.6f;
    SuperficieRegistrazione s;
    DisegnaSezione(s, p, imp, 0, -1, 0, 0, 1, strati);
    ASSERT_EQ(dxf_.entita.size(), 2u);
    EXPECT_EQ(dxf_.entita[1],
              "TEXT RISULTATI dopo " + N(preferita > 0 ? preferita : 1.0) + " 1 2 0 0 0");
  }
}

// Drops the alpha byte, so white is 0xFFFFFF. Values made with qRgb carry alpha 255 and need the
// same mask.
QRgb Pixel(SuperficieQImage& s, int x, int y) { return s.Immagine().pixel(x, y) & 0xFFFFFFu; }

TEST_F(ObjectDrawing, PixelsTextCutAtItsBoxAndALightFillOverWhatLiesBeneath) {
  {
    // A long text in a box 4 high: rows below its bottom edge stay white.
    SuperficieQImage s(800, 600);
    Mondo(s);
    cObj t;
    t.ClassType = "TEXT";
    t.Text = std::string(400, 'W').insert(0, "parole molto lunghe ");
    for (int i = 0; i < 40; ++i) t.Text += " riga";
    t.Fontname = "DejaVu Sans";
    t.FontSize = 1.0f;
    t.Xpos = 10;
    t.Ypos = 50;
    t.Width = 20;
    t.Height = 4;
    ImpostazioniDisegno imp;
    DisegnaOggetto(t, s, 1.0f, 0, imp);
    // The box spans pixels x 100..300, y 100..140.
    int dentro = 0;
    int sotto = 0;
    for (int y = 100; y < 140; ++y)
      for (int x = 100; x < 300; ++x) dentro += Pixel(s, x, y) != 0xFFFFFFu;
    for (int y = 141; y < 300; ++y)
      for (int x = 90; x < 320; ++x) sotto += Pixel(s, x, y) != 0xFFFFFFu;
    // Ink inside the box shows that the text was drawn at all; otherwise the zero below it would
    // hold for an absent text.
    EXPECT_GT(dentro, 100);
    EXPECT_EQ(sotto, 0);
  }
  {
    // A blue line under a light filled polygon still shows, mixed with the fill.
    SuperficieQImage s(800, 600);
    Mondo(s);
    cObj linea = Oggetto("LINE", {{5, 30}, {45, 30}});
    linea.Color = RGB(0, 0, 255);
    linea.DrawWidth = 3;
    cObj p = Oggetto("POLY", {{10, 10}, {40, 10}, {40, 50}, {10, 50}});
    p.Color = RGB(255, 0, 0);
    p.LineMode = kModoRiempito;
    p.FillColor = RGB(255, 255, 200);
    p.bitmap = "/nessuna/cartella/mancante.bmp";  // missing: the colour fill
    ImpostazioniDisegno imp;
    DisegnaOggetto(linea, s, 1.0f, 0, imp);
    DisegnaOggetto(p, s, 1.0f, 0, imp);
    // Row 300 is y = 30, where the line was drawn before the polygon. Channel by channel, (0, 0,
    // 255) under (255, 255, 200) gives (0, 0, 200); an opaque fill would hide the blue.
    EXPECT_EQ(Pixel(s, 250, 300), qRgb(0, 0, 200) & 0xFFFFFFu);      // the line, tinted
    EXPECT_EQ(Pixel(s, 250, 200), qRgb(255, 255, 200) & 0xFFFFFFu);  // the fill
    EXPECT_EQ(s.DrawWidth, 1);
  }
}

TEST_F(ObjectDrawing, ScreenshotOfOneObjectOfEachKind) {
  SuperficieQImage s(640, 400);
  s.Pulisci(RGB(255, 255, 255));
  s.Scale(0, 40, 64, 0);
  CollezioneOggetti oggetti;
  cObj materiale = Oggetto("POLY", {{4, 4}, {24, 4}, {28, 18}, {6, 20}});
  materiale.LineMode = kModoRiempito;
  materiale.bitmap = kMattoni;
  materiale.Height = 1;
  oggetti.Add(materiale);
  cObj colorato = Oggetto("POLY", {{30, 4}, {44, 4}, {44, 16}, {30, 16}});
  colorato.Color = RGB(0, 120, 0);
  colorato.LineMode = kModoRiempito;
  colorato.FillColor = RGB(190, 240, 190);
  colorato.Selected = -1;
  oggetti.Add(colorato);
  cObj linea = Oggetto("LINE", {{4, 26}, {20, 30}, {36, 24}});
  linea.Text = "V";
  linea.Color = RGB(200, 0, 0);
  linea.DrawWidth = 2;
  oggetti.Add(linea);
  cObj cerchio = Oggetto("CIRCLE", {{52, 12}});
  cerchio.Width = 6;
  cerchio.Color = RGB(0, 0, 200);
  oggetti.Add(cerchio);
  cObj testo;
  testo.ClassType = "TEXT";
  testo.Text = "Drawing objects: a text\r\nin its box";
  testo.Fontname = "DejaVu Sans";
  testo.FontSize = 1.2f;
  testo.Xpos = 40;
  testo.Ypos = 36;
  testo.Width = 22;
  testo.Height = 8;
  testo.Selected = -1;
  oggetti.Add(testo);
  ImpostazioniDisegno imp;
  // Items are numbered from 1, so the loop includes Count(). The test itself checks just that the
  // picture could be saved.
  for (long i = 1; i <= oggetti.Count(); ++i) DisegnaOggetto(*oggetti.Item(i), s, 1.0f, 0, imp);
  QLabel vista;
  vista.setPixmap(QPixmap::fromImage(s.Immagine()));
  vista.resize(640, 400);
  EXPECT_FALSE(SalvaScreenshot(vista, "drawing-objects").isEmpty());
}

}  // namespace
}  // namespace vardo
