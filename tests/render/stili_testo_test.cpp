/*
 * Checks how the text font reaches a drawing surface: from a style's name, height and colour, from
 * the main window's font boxes, and from the defaults that fill a project's unset styles. The
 * surface tests start from a fresh recording surface with known font, size and colour, so an
 * unchanged value shows that the call left it alone. The units and the installed font bar are
 * shared by the whole process, so a test that changes them sets them back once its cases are done.
 */
#include "render/stili_testo.h"

#include <gtest/gtest.h>

#include "model/superficie_registrazione.h"
#include "model/unita.h"
#include "render/disegna_sezione.h"
#include "render/oggetti.h"

namespace vardo {
namespace {

// 100 x 100 pixels, a pixel a unit, y up: a height of 16 units is 12 points.
SuperficieRegistrazione SuperficieYSu() {
  // Sizes follow 96 pixels to the inch: 16 pixels * 72 / 96 = 12 points.
  SuperficieRegistrazione s(100, 100);
  s.Scale(0, 100, 100, 0);
  s.FontName = "Arial";
  s.FontSize = 8;
  s.ForeColor = RGB(1, 1, 1);
  return s;
}

TEST(ImpostaFontTesto, NameSizeAndColourFollowTheStyleRules) {
  const std::string nome199(199, 'a');
  const std::string nome200(200, 'a');
  // 199 characters, some of them two bytes long.
  std::string accentato;
  // This makes 398 bytes but 199 characters; the row expects it to be accepted, so the limit
  // counts characters, not bytes.
  for (int i = 0; i < 199; ++i) accentato += "\xC3\xA8";
  struct Caso {
    const char* caso;
    std::string nome;
    float altezza;
    float scala;
    std::string nomeAtteso;
    double puntiAttesi;
    Colore coloreAtteso;
  };
  const Colore c = RGB(200, 0, 0);
  // The height is divided by the scale before it becomes points: 32 / 2 = 16 units, 12 points. The
  // result is held between 2 and 50, so 0.01 (0.0075 points) gives 2 and 5000 (3750 points) gives
  // 50. A height of 0 or less leaves the size at 8 but still applies name and colour. Scale 0
  // matters only when there is a height to divide: then Tahoma at 12 is expected and the colour
  // stays as it was.
  const Caso casi[] = {
      {"applied", "Verdana", 16, 1, "Verdana", 12, c},
      {"scaled", "Verdana", 32, 2, "Verdana", 12, c},
      {"Swis refused", "Swis721 BT", 16, 1, "Arial", 12, c},
      {"Swis inside refused", "MySwiss", 16, 1, "Arial", 12, c},
      {"swis in lower case applied", "swis721", 16, 1, "swis721", 12, c},
      {"199 characters", nome199, 16, 1, nome199, 12, c},
      {"199 two-byte characters", accentato, 16, 1, accentato, 12, c},
      {"200 characters", nome200, 16, 1, "Arial", 12, c},
      {"empty name", "", 16, 1, "Arial", 12, c},
      {"height 0 keeps the size", "Verdana", 0, 1, "Verdana", 8, c},
      {"negative height keeps the size", "Verdana", -3, 1, "Verdana", 8, c},
      {"tiny height", "Verdana", 0.01f, 1, "Verdana", 2, c},
      {"huge height", "Verdana", 5000, 1, "Verdana", 50, c},
      {"scale 0", "Verdana", 16, 0, "Tahoma", 12, RGB(1, 1, 1)},
      {"scale 0 with height 0", "Verdana", 0, 0, "Verdana", 8, c},
  };
  for (const auto& k : casi) {
    SuperficieRegistrazione s = SuperficieYSu();
    ImpostaFontTesto(s, k.nome, k.altezza, c, k.scala);
    EXPECT_EQ(s.FontName, k.nomeAtteso) << k.caso;
    EXPECT_DOUBLE_EQ(s.FontSize, k.puntiAttesi) << k.caso;
    EXPECT_EQ(s.ForeColor, k.coloreAtteso) << k.caso;
  }
}

// Text heights are metres of the section: in a feet section a style of 4.8768 m, and a free
// text of the same height, are 16 ft, 12 points on the 1-unit-a-pixel surface; in metres they
// stay 4.8768 units.
TEST(ImpostaFontTesto, HeightsInMetresAreDrawnAtTheirLengthInAFeetSection) {
  struct Caso {
    int32_t lunghezze;
    double punti;
  };
  // In feet, 4.8768 / 0.3048 = 16 units, 12 points; in metres, 4.8768 * 0.75 = 3.6576, which is 12
  // * 0.3048.
  for (const Caso k : {Caso{12, 12.0}, Caso{kUnitaLunghezzePredefinita, 12.0 * 0.3048}}) {
    int32_t l = k.lunghezze, w = kUnitaPesiPredefinita, q = kUnitaPressioniPredefinita,
            f = kUnitaForzePredefinita;
    ImpostaUnita(l, w, q, f);
    SuperficieRegistrazione s = SuperficieYSu();
    ImpostaFontTesto(s, "Verdana", 4.8768f, 0, 1);
    EXPECT_NEAR(s.FontSize, k.punti, 1e-4) << k.lunghezze;

    // The same height now goes through the drawing of a free text object, which must end at the
    // same size as the direct call.
    cObj testo;
    testo.ClassType = "TEXT";
    testo.Text = "A";
    testo.Xpos = 10;
    testo.Ypos = 90;
    testo.Width = 80;
    testo.Height = 40;
    testo.FontSize = 4.8768f;
    SuperficieRegistrazione o = SuperficieYSu();
    ImpostazioniDisegno imp;
    DisegnaOggetto(testo, o, 1, 0, imp);
    // Without this flag the loop would pass unchecked when no wrapped text was recorded.
    bool trovato = false;
    for (const auto& p : o.registro) {
      if (p.tipo != SuperficieRegistrazione::Tipo::TestoACapo) continue;
      EXPECT_NEAR(p.carattere.punti, k.punti, 1e-4) << k.lunghezze;
      trovato = true;
    }
    EXPECT_TRUE(trovato) << k.lunghezze;
  }
  int32_t l = kUnitaLunghezzePredefinita, w = kUnitaPesiPredefinita, q = kUnitaPressioniPredefinita,
          f = kUnitaForzePredefinita;
  ImpostaUnita(l, w, q, f);
}

class BarraFinta : public FontBarra {
 public:
  std::string nome;
  std::string altezza;
  std::string NomeFont() const override { return nome; }
  std::string TestoAltezza() const override { return altezza; }
  // Keeps what is written back, so the test can see a corrected height box.
  void ImpostaTestoAltezza(const std::string& t) override { altezza = t; }
};

TEST(ImpostaFontBarra, TakesTheBoxesAsTheyStandAndDoesNothingWithoutThem) {
  struct Caso {
    std::string nome, altezza;
    std::string nomeAtteso, altezzaDopo;
    double punti;
  };
  // A decimal comma reads like a point and the box keeps its text. Heights that are not a number
  // above zero become 0.25, in the box too. An empty name gives Tahoma.
  const Caso casi[] = {{"Courier New", "1.5", "Courier New", "1.5", 1.5},
                       {"Courier New", "2,5", "Courier New", "2,5", 2.5},
                       {"Courier New", "abc", "Courier New", "0.25", 0.25},
                       {"Courier New", "0", "Courier New", "0.25", 0.25},
                       {"Courier New", "-1", "Courier New", "0.25", 0.25},
                       {"", "3", "Tahoma", "3", 3}};
  for (const auto& c : casi) {
    BarraFinta barra;
    barra.nome = c.nome;
    barra.altezza = c.altezza;
    FontBarra* precedente = InstallaFontBarra(&barra);
    SuperficieRegistrazione s = SuperficieYSu();
    ImpostaFontBarra(s);
    // The installed pointer refers to a local of this pass, so the earlier bar must return before
    // it goes out of scope.
    InstallaFontBarra(precedente);
    EXPECT_EQ(s.FontName, c.nomeAtteso) << c.altezza;
    EXPECT_DOUBLE_EQ(s.FontSize, c.punti) << c.altezza;
    EXPECT_EQ(barra.altezza, c.altezzaDopo) << c.altezza;
    EXPECT_EQ(s.ForeColor, 0);
  }
  // With no bar installed, name, size and colour all stay as they were.
  SuperficieRegistrazione s = SuperficieYSu();
  ImpostaFontBarra(s);
  EXPECT_EQ(s.FontName, "Arial");
  EXPECT_DOUBLE_EQ(s.FontSize, 8);
  EXPECT_EQ(s.ForeColor, RGB(1, 1, 1));
}

TEST(ImpostaStiliTestoDefault, UnsetStylesGetTheDefaultFontAndHeightsOthersAreLeftAlone) {
  Progetto p;
  for (auto& s : p.StiliTesto) s = {};
  p.StiliTesto[2].Altezza = 1.25f;  // style 3 set, even with no font name
  p.StiliTesto[2].Colore = RGB(0, 9, 0);
  // A negative height counts as unset, so the name and colour given here are replaced too. Style k
  // sits in slot k - 1, which makes this style 4.
  p.StiliTesto[3].Altezza = -1.0f;
  p.StiliTesto[3].NomeFont = "Verdana";
  p.StiliTesto[3].Colore = RGB(9, 9, 9);
  ImpostaStiliTestoDefault(p, kFontStilePredefinito);
  for (int k = 1; k <= 6; ++k) {
    const RecordStileTesto& s = StileTesto(p, k);
    if (k == 3) {
      EXPECT_FLOAT_EQ(s.Altezza, 1.25f);
      EXPECT_EQ(s.NomeFont, "");
      EXPECT_EQ(s.Colore, RGB(0, 9, 0));
      continue;
    }
    EXPECT_FLOAT_EQ(s.Altezza, k == 6 ? 0.75f : 0.4f) << k;
    EXPECT_EQ(s.NomeFont, "Tahoma") << k;
    EXPECT_EQ(s.Colore, 0) << k;
  }
  EXPECT_FLOAT_EQ(AltezzaTestoBase(p), 0.75f);
  EXPECT_EQ(FontTestoBase(p), "Tahoma");
  EXPECT_FLOAT_EQ(StileTesto(p, 7).Altezza, 0.0f) << "slots 7 to 15 are never touched";
  // Numbers just outside the slots, 0 and 16, read as a style of height 0.
  EXPECT_FLOAT_EQ(StileTesto(p, 0).Altezza, 0.0f);
  EXPECT_FLOAT_EQ(StileTesto(p, 16).Altezza, 0.0f);
}

}  // namespace
}  // namespace vardo
