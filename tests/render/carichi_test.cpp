/*
 * Checks how point and distributed loads are drawn, comparing the primitives kept by a recording
 * surface with coordinates worked out by hand, and the DXF entities with a counting port.
 * LoadDrawing calls the two load functions directly, with scales and separator chosen by the case.
 * PassoCarichiTest builds on it and runs the section pass with just the works and loads layers, or
 * the loads step alone, to test what is carried from one load to the next and what reaches the
 * DXF. The port and the preferences are shared state, so the fixture replaces or saves them before
 * a test and puts them back after it.
 */
#include "render/carichi.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/preferenze.h"
#include "model/superficie_registrazione.h"
#include "render/eco_dxf.h"
#include "render/opere.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;
using Primitiva = SuperficieRegistrazione::Primitiva;

// Stands in for the DXF file: it reports itself open, so that echoed entities arrive, and tallies
// them by kind. For texts it also keeps the string, place, rotation and justification.
class DxfContato : public PortaDxf {
 public:
  bool Aperto() const override { return true; }
  void Linea(const std::string&, float, float, float, float, int32_t) override { ++conta["LINE"]; }
  void Box(const std::string&, float, float, float, float, int32_t) override { ++conta["BOX"]; }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override {
    ++conta["ARC"];
  }
  void Cerchio(const std::string&, float, float, float) override { ++conta["CIRCLE"]; }
  void ExpTesto(const std::string&, const std::string& testo, float, float x, float y,
                float rotazione, int32_t giustificazione, int32_t) override {
    ++conta["TEXT"];
    testi.push_back({testo, x, y, rotazione, giustificazione});
  }
  struct Testo {
    std::string testo;
    float x, y, rotazione;
    int32_t giustificazione;
  };
  std::map<std::string, int> conta;
  std::vector<Testo> testi;
};

// Picks the primitives of one kind in drawing order, which is what the fixed indices in the tests
// rely on. The pointers go into the surface's record and are invalid once that is cleared or
// grows.
std::vector<const Primitiva*> DiTipo(const SuperficieRegistrazione& s, Tipo t) {
  std::vector<const Primitiva*> v;
  for (const auto& p : s.registro)
    if (p.tipo == t) v.push_back(&p);
  return v;
}

// A level load at y 10. L is derived from the two ends, so xf must not be less than xi if the
// length is to be positive.
RecordCaricoDistribuito Distribuito(float xi, float xf, float q, Colore colore = RGB(0, 0, 255)) {
  RecordCaricoDistribuito r;
  r.Inizio = {xi, 10};
  r.Fine = {xf, 10};
  r.Q = q;
  r.L = xf - xi;
  r.Colore = colore;
  return r;
}

// A y-up world of 10 pixels per unit, (0, 0)-(80, 60).
class LoadDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved because a test below switches on preferences that would otherwise stay on for later
    // tests.
    preferenzePrima_ = preferenze();
    precedente_ = InstallaDxfEsportazione(&dxf_);
    s_.Scale(0, 60, 80, 0);
  }
  void TearDown() override {
    // Must run before the fixture is destroyed: dxf_ is one of its members, and the installed
    // pointer would be left dangling.
    InstallaDxfEsportazione(precedente_);
    preferenze() = preferenzePrima_;
  }

  // Builds the context for direct calls. The echo is held in the member eco_, so it outlives the
  // returned context; each call overwrites it.
  ContestoCarichi Contesto(float scalaDistribuiti, float scalaConcentrati, int16_t dxf = 0,
                           char separatore = '.') {
    eco_ = EcoDxf(dxf, 0.5f);
    return ContestoCarichi{eco_, Trasformazione{}, scalaDistribuiti, scalaConcentrati, separatore};
  }

  SuperficieRegistrazione s_{800, 600};
  DxfContato dxf_;
  EcoDxf eco_;
  PortaDxf* precedente_ = nullptr;
  Preferenze preferenzePrima_;
};

TEST_F(LoadDrawing, ConcentratedLoadsShareOneArrowLengthAndTheMomentItsTextSize) {
  // Both widths are measured before the loop and captured by reference in the checks: the arrow
  // head takes its size from one character, the unscaled shaft from eight.
  const double a = s_.TextWidth("A");
  const double testo8 = s_.TextWidth("AAAAAAAA");
  struct Caso {
    const char* nome;
    float fx, fy, m, scala;
    std::function<void(const SuperficieRegistrazione&)> verifica;
  };
  const Caso casi[] = {
      {"Fx 5 and Fy -10 at scale 2: both shafts 5, on the side of their sign", 5, -10, 0, 2,
       [&](const SuperficieRegistrazione& s) {
         const auto l = DiTipo(s, Tipo::Linea);
         // Three lines per component, the shaft and the two strokes of its head: 0 to 2 belong to
         // Fx, 3 to 5 to Fy.
         ASSERT_EQ(l.size(), 6u);
         // The larger component sets the length of both shafts: 10 / 2 = 5, so Fx ends at x 35
         // although 5 / 2 alone would give 2.5. Fy, being negative, ends at y 25.
         EXPECT_EQ(l[0]->punti[1], (PuntoUtente{35, 30}));
         // The head strokes stay near the load point (30, 30), one character away from it, so the
         // arrow points at the load and not away from it.
         EXPECT_EQ(l[1]->punti[1], (PuntoUtente{30 + a, 30 + a}));
         EXPECT_EQ(l[3]->punti[1], (PuntoUtente{30, 25}));
         EXPECT_EQ(l[4]->punti[1], (PuntoUtente{30 - a, 30 - a}));
         for (const Primitiva* p : l) EXPECT_EQ(p->penna.colore, RGB(255, 0, 0));
         EXPECT_TRUE(DiTipo(s, Tipo::Cerchio).empty());
       }},
      {"a negative Fx alone points its shaft to -x, text-sized without a scale", -3, 0, 0, 0,
       [&](const SuperficieRegistrazione& s) {
         const auto l = DiTipo(s, Tipo::Linea);
         ASSERT_EQ(l.size(), 3u);
         EXPECT_NEAR(l[0]->punti[1].x, 30 - testo8, 1e-9);
         // Comparing only the start, up to the space, keeps the check off whatever follows the
         // number.
         EXPECT_EQ(DiTipo(s, Tipo::Testo).at(0)->testo.substr(0, 6), "-3.00 ");
       }},
      {"a moment alone: half circle of half the text length whatever the scale", 0, 0, 1234.4f, 2,
       [&](const SuperficieRegistrazione& s) {
         const auto c = DiTipo(s, Tipo::Cerchio);
         ASSERT_EQ(c.size(), 1u);
         // Scale 2 would give a length of 617 for 1234.4 if it applied; the radius depends on the
         // text width alone.
         EXPECT_NEAR(c[0]->raggio, 0.5 * testo8, 1e-9);
         EXPECT_DOUBLE_EQ(*c[0]->inizio, 0.0);
         EXPECT_NEAR(*c[0]->fine, 3.14159265358979, 1e-12);
         const auto l = DiTipo(s, Tipo::Linea);
         ASSERT_EQ(l.size(), 2u);
         // A positive moment has its head at the right end of the half circle, angle 0; the next
         // case has it at the left end.
         EXPECT_NEAR(l[0]->punti[0].x, 30 + 0.5 * testo8, 1e-9);
         // Moments are written without decimals, forces with two.
         EXPECT_EQ(DiTipo(s, Tipo::Testo).at(0)->testo.substr(0, 5), "1234 ");
       }},
      {"a negative moment has its head at the left", 0, 0, -50, 0,
       [&](const SuperficieRegistrazione& s) {
         const auto l = DiTipo(s, Tipo::Linea);
         ASSERT_EQ(l.size(), 2u);
         EXPECT_NEAR(l[0]->punti[0].x, 30 - 0.5 * testo8, 1e-9);
       }},
      {"all components 0: nothing", 0, 0, 0, 2,
       [](const SuperficieRegistrazione& s) { EXPECT_TRUE(s.registro.empty()); }},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    s_.registro.clear();
    // Set again for each case so that the check after the call proves that the drawing gives back
    // the size it found.
    s_.FontSize = 8;
    DisegnaCaricoConcentrato(s_, Contesto(0, k.scala), 30, 30, k.fx, k.fy, k.m);
    k.verifica(s_);
    EXPECT_EQ(s_.FontSize, 8.0);
    // Load texts are written at 0.8 of the current size: 0.8 * 8 = 6.4.
    for (const Primitiva* t : DiTipo(s_, Tipo::Testo)) EXPECT_DOUBLE_EQ(t->carattere.punti, 6.4);
  }
}

TEST_F(LoadDrawing, DistributedBandsTheirHeightAndTheirLabels) {
  // Two text lines, the height used where the load or the scale gives none. The absolute value
  // makes it independent of the sign TextHeight has on a y-up scale.
  const double alto = 2.0 * std::fabs(s_.TextHeight("1"));
  struct Caso {
    const char* nome;
    std::vector<RecordCaricoDistribuito> carichi;
    float scala;
    std::function<void(const SuperficieRegistrazione&)> verifica;
  };
  const Caso casi[] = {
      {"q 20 at 10 per unit: a band 2 high, the label at the start",
       {Distribuito(20, 25, 20)},
       10,
       [&](const SuperficieRegistrazione& s) {
         const auto l = DiTipo(s, Tipo::Linea);
         // The band's four edges come first, then three lines per arrow: the arrows start at
         // indices 4, 7 and 10, and 7 is the middle one.
         ASSERT_EQ(l.size(), 4u + 9u) << "the band and three arrows";
         EXPECT_EQ(l[1]->punti[0], (PuntoUtente{20, 12}));
         // The middle arrow runs from the band's top down to the ground.
         EXPECT_NEAR(l[7]->punti[0].x, 22.5, 1e-9);
         // An arrow is as high as the band, 20 / 10 = 2, but not lower than alto.
         EXPECT_NEAR(l[7]->punti[0].y, 10 + std::max(2.0, alto), 1e-9);
         EXPECT_EQ(l[7]->punti[1], (PuntoUtente{22.5, 10}));
         EXPECT_EQ(l[2]->punti[1], (PuntoUtente{25, 12}));
         EXPECT_EQ(l[0]->penna.colore, RGB(0, 0, 255));
         const auto c = DiTipo(s, Tipo::Cerchio);
         ASSERT_EQ(c.size(), 1u);
         EXPECT_NEAR(c[0]->raggio, 0.1, 1e-12);
         const auto t = DiTipo(s, Tipo::TestoRuotato);
         ASSERT_EQ(t.size(), 1u);
         EXPECT_EQ(t[0]->testo.substr(0, 6), "20.00 ");
         EXPECT_EQ(t[0]->angolo, 90);
         // The label stands half a unit right of the load's start, at the top of the band: 20 +
         // 0.5 and 10 + 2.
         EXPECT_EQ(t[0]->punti[0], (PuntoUtente{20.5, 12}));
       }},
      {"q 0.5 at 10 per unit: a thin band, arrows of text height",
       {Distribuito(20, 25, 0.5f)},
       10,
       [&](const SuperficieRegistrazione& s) {
         const auto l = DiTipo(s, Tipo::Linea);
         ASSERT_EQ(l.size(), 13u);
         // 0.5 / 10 = 0.05: a small load keeps its true band height, and only its arrows are
         // raised to alto.
         EXPECT_NEAR(l[1]->punti[0].y, 10.05, 1e-6);
         EXPECT_NEAR(l[7]->punti[0].y - l[7]->punti[1].y, std::max(0.05, alto), 1e-6);
       }},
      {"q 0: the text-sized band, no arrows and no label",
       {Distribuito(20, 25, 0)},
       10,
       [&](const SuperficieRegistrazione& s) {
         EXPECT_EQ(DiTipo(s, Tipo::Linea).size(), 4u);
         // With q 0 the computed height would be 0 and the band invisible, so it falls back to
         // alto.
         EXPECT_NEAR(DiTipo(s, Tipo::Linea).at(1)->punti[0].y, 10 + alto, 1e-9);
         EXPECT_TRUE(DiTipo(s, Tipo::TestoRuotato).empty());
       }},
      {"q below 0: the same",
       {Distribuito(20, 25, -5)},
       10,
       [&](const SuperficieRegistrazione& s) {
         EXPECT_NEAR(DiTipo(s, Tipo::Linea).at(1)->punti[0].y, 10 + alto, 1e-9);
         EXPECT_TRUE(DiTipo(s, Tipo::TestoRuotato).empty());
       }},
      {"no scale: the text-sized band with its label",
       {Distribuito(20, 25, 20)},
       0,
       [&](const SuperficieRegistrazione& s) {
         // A scale of 0 cannot be divided by, so the height is alto again; the value is still
         // known, hence the label.
         EXPECT_NEAR(DiTipo(s, Tipo::Linea).at(1)->punti[0].y, 10 + alto, 1e-9);
         EXPECT_EQ(DiTipo(s, Tipo::TestoRuotato).size(), 1u);
       }},
      {"two labels within 0.5: the second moves to its end",
       {Distribuito(10, 14, 20), Distribuito(10.3f, 16, 30)},
       10,
       [](const SuperficieRegistrazione& s) {
         const auto t = DiTipo(s, Tipo::TestoRuotato);
         ASSERT_EQ(t.size(), 2u);
         // The first label is at 10 + 0.5. The second would be at 10.3 + 0.5 = 10.8, only 0.3
         // away, and so goes to the end of its load, x 16.
         EXPECT_NEAR(t[0]->punti[0].x, 10.5, 1e-6);
         EXPECT_NEAR(t[1]->punti[0].x, 16.0, 1e-6);
       }},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    s_.registro.clear();
    const ContestoCarichi c = Contesto(k.scala, 0);
    // Carries the place of the last label from one call to the next, so it must live outside the
    // inner loop and start afresh for each case.
    float ultima = 0.0f;
    for (const auto& r : k.carichi)
      DisegnaCaricoDistribuito(s_, c, r.Colore, r.Inizio.X, r.Inizio.Y, r.Fine.X, r.Fine.Y, r.Q,
                               ultima);
    k.verifica(s_);
  }
}

// The loads layer of the pass, as the canvas draws it redraw after redraw.
class PassoCarichiTest : public LoadDrawing {
 protected:
  // Runs the pass with two layers taken from the defaults and the others left as a new
  // StratiSezione has them, so that counts and indices hold only works and loads.
  EsitoDisegno Passa(int16_t dxf = 0, char separatore = '.') {
    StratiSezione soli;
    soli.Opere = StratiSezionePredefiniti().Opere;
    soli.Carichi = StratiSezionePredefiniti().Carichi;
    imp_.AltezzaTestoDXFCorrente = 0.5f;
    imp_.SeparatoreDecimale = separatore;
    return DisegnaSezione(s_, p_, imp_, -1, dxf, 0, 0, 1, soli);
  }
  Progetto p_;
  ImpostazioniDisegno imp_;
};

TEST_F(PassoCarichiTest, ALoadDrawnAgainKeepsItsLabelPlace) {
  p_.FattoriParziali.ScalaCarichiDistribuiti = 10;
  // The list counts from 1: the empty first entry is a placeholder and the load is number 1.
  p_.CarichiDistribuiti = {{}, Distribuito(20, 25, 20)};
  for (int volta = 0; volta < 3; ++volta) {
    s_.registro.clear();
    ASSERT_TRUE(Passa().Completo());
    const auto t = DiTipo(s_, Tipo::TestoRuotato);
    ASSERT_EQ(t.size(), 1u);
    // If the last label place survived a pass, the second redraw would find its own label at 20.5
    // and move it to the load's end, x 25.
    EXPECT_NEAR(t[0]->punti[0].x, 20.5, 1e-6) << volta;
  }
}

TEST_F(PassoCarichiTest, TheColourVariableEndsWithTheLastDistributedLoad) {
  ImpostazioniDisegno imp;
  ContestoDisegno c{s_, p_, imp, -1, 0, Trasformazione{}, EcoDxf()};
  Colore colore = RGB(1, 1, 1);
  DisegnaCarichi(c, colore);
  // Without distributed loads the caller's colour must come back unchanged.
  EXPECT_EQ(colore, RGB(1, 1, 1));
  p_.CarichiDistribuiti = {
      {}, Distribuito(5, 8, 10, RGB(9, 9, 9)), Distribuito(20, 25, 20, RGB(200, 0, 0))};
  DisegnaCarichi(c, colore);
  // The variable is passed in and out, and ends with the colour of the last load, not of the
  // first.
  EXPECT_EQ(colore, RGB(200, 0, 0));
  // The first load's band and three arrows come first.
  EXPECT_EQ(DiTipo(s_, Tipo::Linea).at(4 + 9)->penna.colore, RGB(200, 0, 0));
}

TEST_F(PassoCarichiTest, TheSurfaceWritesTheUsersSeparatorAndTheDxfAPoint) {
  RecordCaricoConcentrato f;
  f.Punto = {30, 30};
  f.Fx = 2.5f;
  p_.CarichiConcentrati = {{}, f};
  p_.CarichiDistribuiti = {{}, Distribuito(20, 25, 12.5f)};
  ASSERT_TRUE(Passa(-1, ',').Completo());
  // The same value is formatted twice: with the user's comma on the surface and with a point in
  // the DXF.
  EXPECT_EQ(DiTipo(s_, Tipo::Testo).at(0)->testo.substr(0, 5), "2,50 ");
  EXPECT_EQ(DiTipo(s_, Tipo::TestoRuotato).at(0)->testo.substr(0, 6), "12,50 ");
  ASSERT_EQ(dxf_.testi.size(), 2u);
  // Point loads are drawn before distributed ones, so their text is the first in the port.
  EXPECT_EQ(dxf_.testi[0].testo.substr(0, 5), "2.50 ");
  EXPECT_EQ(dxf_.testi[1].testo.substr(0, 6), "12.50 ");
  // The surface turns this label by 90 degrees, while its DXF text stays horizontal.
  EXPECT_EQ(dxf_.testi[1].rotazione, 0.0f);
  EXPECT_EQ(dxf_.testi[1].giustificazione, 1);
}

TEST_F(PassoCarichiTest, EachKindEchoesItsEntities) {
  // These three switches bring out the label lines and texts of walls, piles and anchors that the
  // expected counts include.
  preferenze().Visualizzazione.MostraQuoteMuri = 1;
  preferenze().Visualizzazione.MostraQuotePali = 1;
  preferenze().Visualizzazione.MostraQuoteTiranti = 1;
  using Conti = std::map<std::string, int>;
  struct Caso {
    const char* nome;
    std::function<void(Progetto&)> prepara;
    Conti attesi;
  };
  const Caso casi[] = {
      {"a labelled stepped wall of one step: 9 edges, the label line and its text",
       [](Progetto& p) {
         RecordTipoMuro t;
         t.Descrizione = "M";
         // One step gives nine edges; with the label line that makes the ten lines expected.
         t.NumeroGradoni = 1;
         t.Hm = 4;
         t.Bv = 1;
         t.Bm = 2;
         t.St = 0.4f;
         t.Sb = 1;
         t.Sf = 0.5f;
         p.Opere.TipiMuro = {{}, t};
         RecordMuro m;
         m.IndiceTipo = 1;
         m.Posizione = {10, 10};
         m.Attivo = kVero;
         p.Opere.MuriSezione = {{}, m};
       },
       Conti{{"LINE", 10}, {"TEXT", 1}}},
      {"an inclined-stem wall: 8 edges",
       [](Progetto& p) {
         RecordTipoMuro t;
         t.Hm = 4;
         t.Bv = 1;
         t.Bm = 2;
         // The negative value is what sets this wall apart from the one above, where St is 0.4. No
         // description is given, and no label line or text is expected.
         t.St = -0.4f;
         t.Sb = 1;
         t.Sf = 0.5f;
         p.Opere.TipiMuro = {{}, t};
         RecordMuro m;
         m.IndiceTipo = 1;
         p.Opere.MuriSezione = {{}, m};
       },
       Conti{{"LINE", 8}}},
      {"a labelled pile in the ground: 3 edges, the head box, the label line and text",
       [](Progetto& p) {
         RecordTipoPalo t;
         t.DescrizionePalo = "P";
         p.Opere.TipiPalo = {{}, t};
         RecordPalo r;
         r.IndiceTipo = 1;
         p.Opere.PaliSezione = {{}, r};
       },
       Conti{{"LINE", 4}, {"BOX", 1}, {"TEXT", 1}}},
      {"a labelled anchor: 10 edges, the label line and text",
       [](Progetto& p) {
         RecordTipoTirante t;
         t.DescrizioneTirante = "T";
         t.InclinazioneTirante = 20;
         p.Opere.TipiTirante = {{}, t};
         RecordTirante r;
         r.IndiceTipo = 1;
         p.Opere.TirantiSezione = {{}, r};
       },
       Conti{{"LINE", 11}, {"TEXT", 1}}},
      {"a reinforcing element: 3 segments",
       [](Progetto& p) {
         RecordElementoRinforzo e;
         e.Lunghezza = 4;
         e.LunghezzaFacciata = 1;
         p.ElementiRinforzo = {{}, e};
       },
       Conti{{"LINE", 3}}},
      {"a distributed load: 4 lines, 3 arrows and its value, never its start circle",
       [](Progetto& p) {
         // The start circle is drawn on the surface only, so the expected map has no CIRCLE entry.
         p.CarichiDistribuiti = {{}, Distribuito(20, 25, 20)};
       },
       Conti{{"LINE", 4 + 9}, {"TEXT", 1}}},
      {"a point load with Fx, Fy and M: 3 + 3 + 2 lines, three texts, one arc",
       [](Progetto& p) {
         RecordCaricoConcentrato f;
         f.Punto = {30, 30};
         // Each force gives a shaft and two head strokes, 3 + 3; the moment gives two head strokes
         // and an arc, for 8 lines in all.
         f.Fx = 10;
         f.Fy = -20;
         f.M = 15;
         p.CarichiConcentrati = {{}, f};
       },
       Conti{{"LINE", 8}, {"TEXT", 3}, {"ARC", 1}}},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    // A new project for each case, or the works of earlier cases would be counted again.
    p_ = Progetto{};
    k.prepara(p_);
    dxf_.conta.clear();
    ASSERT_TRUE(Passa(-1).Completo());
    // Whole maps are compared, so an entity of an unexpected kind fails the case just as a wrong
    // count does.
    EXPECT_EQ(dxf_.conta, k.attesi);
  }
}

}  // namespace
}  // namespace vardo
