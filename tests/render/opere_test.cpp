/*
 * Draws walls, anchors, piles and reinforcing elements on a recording surface and compares the
 * vertices, colours and labels with values worked out by hand. The fixture supplies the surface,
 * the project, a DXF port that counts entities, and the drawing context; it also guards the global
 * preferences and wall rotation that the drawing reads. Lists in the project count from 1 with a
 * blank element 0. Several tests also look at the types after drawing, because drawing can write
 * missing values back into them. The last test sends a project through its file bytes before
 * drawing it.
 */
#include "render/opere.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/file_progetto.h"
#include "model/muri.h"
#include "model/preferenze.h"
#include "model/superficie_registrazione.h"
#include "render/eco_dxf.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;
using Primitiva = SuperficieRegistrazione::Primitiva;

class DxfContato : public PortaDxf {
 public:
  bool Aperto() const override { return true; }
  void Linea(const std::string&, float, float, float, float, int32_t) override { ++conta["LINE"]; }
  void Box(const std::string&, float, float, float, float, int32_t) override { ++conta["BOX"]; }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override {
    ++conta["ARC"];
  }
  void Cerchio(const std::string&, float, float, float) override { ++conta["CIRCLE"]; }
  void ExpTesto(const std::string&, const std::string& testo, float, float, float, float, int32_t,
                int32_t) override {
    ++conta["TEXT"];
    testi.push_back(testo);
  }
  // Reading a missing key through operator[] creates it with 0, so a test can ask for "BOX" when
  // no box was echoed.
  std::map<std::string, int> conta;
  std::vector<std::string> testi;
};

// The pointers lead into s.registro, in drawing order, and stay good until the list is cleared or
// grows. Callers use .at(0) where they have not checked the size: with no such primitive it throws
// instead of reading past the end.
std::vector<const Primitiva*> DiTipo(const SuperficieRegistrazione& s, Tipo t) {
  std::vector<const Primitiva*> v;
  for (const auto& p : s.registro)
    if (p.tipo == t) v.push_back(&p);
  return v;
}

std::size_t Asterischi(const SuperficieRegistrazione& s) {
  std::size_t n = 0;
  for (const Primitiva* p : DiTipo(s, Tipo::Testo)) n += p->testo == "*";
  return n;
}

// H is stored as Hm and Hf as Sf; the other dimensions keep their names. With the wall placed at
// (10, 5), H = 4 puts the top at y = 9 and Hf = 0.5 puts the underside at 4.5.
RecordTipoMuro TipoMuro(float H, float bv, float bm, float St, float Sb, float Hf, int16_t gradoni,
                        Colore colore = RGB(10, 20, 30), const std::string& nome = "M1") {
  RecordTipoMuro t;
  t.Descrizione = nome;
  t.NumeroGradoni = gradoni;
  t.Hm = H;
  t.Bv = bv;
  t.Bm = bm;
  t.St = St;
  t.Sb = Sb;
  t.Sf = Hf;
  t.Colore = colore;
  return t;
}

RecordMuro Muro(float x, float y, int16_t tipo = 1, Flag attivo = kVero) {
  RecordMuro m;
  m.Posizione = {x, y};
  m.IndiceTipo = tipo;
  m.Attivo = attivo;
  m.Posizionato = kVero;
  return m;
}

// A y-up world of 10 pixels per unit, (0, 0)-(80, 60); the label flags and the wall rotation
// as each test sets them, given back afterwards.
class WorksDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    preferenzePrima_ = preferenze();
    precedente_ = InstallaDxfEsportazione(&dxf_);
    s_.Scale(0, 60, 80, 0);
    auto& v = preferenze().Visualizzazione;
    v.MostraQuoteMuri = 1;
    v.MostraQuotePali = 1;
    v.MostraQuoteTiranti = 1;
  }
  void TearDown() override {
    InstallaDxfEsportazione(precedente_);
    preferenze() = preferenzePrima_;
    // The rotation is global and the wall tests set it to 90, so it has to go back to 0 for
    // whatever test runs next.
    RotazioneMuri() = 0;
  }
  // Renews eco_ on each call with the given DXF flag and a text height of 0.6. It is a member, so
  // it outlives the returned context. Tests that count DXF entities pass -1.
  ContestoOpere Contesto(float scala = 1.0f, int16_t dxf = 0) {
    eco_ = EcoDxf(dxf, 0.6f);
    return ContestoOpere{eco_, Trasformazione{0.0f, 0.0f, scala}};
  }

  SuperficieRegistrazione s_{800, 600};
  Progetto p_;
  DxfContato dxf_;
  EcoDxf eco_;
  PortaDxf* precedente_ = nullptr;
  Preferenze preferenzePrima_;
};

// Each row draws one wall at (10, 5) under its own rotation, label settings and page scale. The
// check also receives the type as the drawing left it, since a step count of 0 can be changed to
// 1.
TEST_F(WorksDrawing, WallOutlinesFillsLabelsAndMarkers) {
  struct Caso {
    const char* nome;
    RecordTipoMuro tipo;
    Flag attivo;
    int16_t rotazione;
    int16_t etichette;
    int16_t mostraQuote;
    float scala;
    std::function<void(const SuperficieRegistrazione&, const RecordTipoMuro&)> verifica;
  };
  const Caso casi[] = {
      {"top thickness 0: the top is one point and the wall does not turn",
       TipoMuro(4, 1, 2, 0, 1, 0.5f, 2), kVero, 90, -1, 1, 1.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro&) {
         const auto pol = DiTipo(s, Tipo::Poligono);
         ASSERT_EQ(pol.size(), 1u);
         const auto& v = pol[0]->punti;
         // Two steps give 12 points and one step gives 10, as the next rows show. The last point
         // repeats the first, and with a top thickness of 0 the two top corners, 6 and 7,
         // coincide.
         ASSERT_EQ(v.size(), 12u);
         EXPECT_EQ(v[0], (PuntoUtente{8, 4.5}));
         EXPECT_EQ(v[1], (PuntoUtente{8, 5}));
         EXPECT_EQ(v[6], (PuntoUtente{10, 9}));
         EXPECT_EQ(v[7], (PuntoUtente{10, 9}));
         EXPECT_EQ(v[11], v[0]);
       }},
      {"no steps: one battered step, and the type says 1", TipoMuro(4, 1, 2, 0.4f, 1, 0.5f, 0),
       kVero, 0, -1, 1, 1.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro& t) {
         EXPECT_EQ(t.NumeroGradoni, 1);
         const auto& v = DiTipo(s, Tipo::Poligono).at(0)->punti;
         ASSERT_EQ(v.size(), 10u);
         // Points 2 and 3 coincide, so the single step has no tread and the face runs straight up
         // to the top corner at (10 - 0.4, 5 + 4) = (9.6, 9).
         EXPECT_EQ(v[3], v[2]);
         EXPECT_NEAR(v[4].x, 9.6, 1e-5);
         EXPECT_NEAR(v[4].y, 9.0, 1e-5);
       }},
      {"negative steps: drawn as one step, the type left alone",
       TipoMuro(4, 1, 2, 0.4f, 1, 0.5f, -3), kVero, 0, -1, 1, 1.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro& t) {
         // Only a count of 0 is replaced in the type; -3 is drawn with the 10 points of a single
         // step but stays stored.
         EXPECT_EQ(t.NumeroGradoni, -3);
         EXPECT_EQ(DiTipo(s, Tipo::Poligono).at(0)->punti.size(), 10u);
       }},
      {"stepped wall of height 0: nothing at all", TipoMuro(0, 1, 2, 0.4f, 1, 0.5f, 0), kVero, 0,
       -1, 1, 1.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro& t) {
         EXPECT_TRUE(s.registro.empty());
         // The count is set to 1 even though the wall has no height and nothing is drawn.
         EXPECT_EQ(t.NumeroGradoni, 1);
       }},
      {"inclined stem of height 0: still drawn", TipoMuro(0, 1, 2, -0.5f, 0.6f, 0.5f, 0), kVero, 90,
       -1, 1, 1.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro& t) {
         // With a negative St the steps play no part, so the count stays 0. The x values 11.5 and
         // 13.6 still run to the right of the wall's position, which shows that the rotation of 90
         // is ignored too.
         EXPECT_EQ(t.NumeroGradoni, 0);
         const auto& v = DiTipo(s, Tipo::Poligono).at(0)->punti;
         ASSERT_EQ(v.size(), 9u);
         EXPECT_EQ(v[0], (PuntoUtente{10, 5}));
         EXPECT_NEAR(v[3].x, 11.5, 1e-5);
         EXPECT_NEAR(v[6].x, 13.6, 1e-5);
       }},
      {"turned 90 degrees about vertex 1, the label x from the wall as placed",
       TipoMuro(4, 1, 2, 0.4f, 1, 0.5f, 1), kVero, 90, -1, 1, 1.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro&) {
         const auto& v = DiTipo(s, Tipo::Poligono).at(0)->punti;
         // Vertex 1 is v[0] at (8, 4.5), the centre of the turn. The next point, (8, 5), lies 0.5
         // above it and a quarter turn brings it 0.5 to the left, to (7.5, 4.5).
         EXPECT_NEAR(v[1].x, 7.5, 1e-5);
         EXPECT_NEAR(v[1].y, 4.5, 1e-5);
         const auto linee = DiTipo(s, Tipo::Linea);
         ASSERT_EQ(linee.size(), 1u);
         EXPECT_EQ(linee[0]->penna.stile, StileTratto::TrattoPunto);
         // The label line stands at the middle of the unturned top, between 9.6 and 10, so it does
         // not follow the rotation.
         EXPECT_NEAR(linee[0]->punti[0].x, 9.8, 1e-5);
         EXPECT_NEAR(linee[0]->punti[0].y, 4.5, 1e-5);
         EXPECT_NEAR(linee[0]->punti[1].y, 12.5, 1e-5);
         const auto testi = DiTipo(s, Tipo::TestoRuotato);
         ASSERT_EQ(testi.size(), 1u);
         EXPECT_EQ(testi[0]->testo, "M1");
         EXPECT_EQ(testi[0]->angolo, 90);
         // The label line is 12.5 - 4.5 = 8 long, and the text sits a third of that below its
         // upper end.
         EXPECT_NEAR(testi[0]->punti[0].y, 12.5 - 8.0 / 3.0, 1e-5);
         EXPECT_EQ(Asterischi(s), 1u);
       }},
      {"inactive: red", TipoMuro(4, 1, 2, 0.4f, 1, 0.5f, 1), kFalso, 0, -1, 1, 1.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro&) {
         EXPECT_EQ(DiTipo(s, Tipo::Poligono).at(0)->pennello.colore, RGB(255, 0, 0));
       }},
      {"active: the colour given, outlined by the surface's pen",
       TipoMuro(4, 1, 2, 0.4f, 1, 0.5f, 1), kVero, 0, -1, 1, 1.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro&) {
         const Primitiva* p = DiTipo(s, Tipo::Poligono).at(0);
         EXPECT_EQ(p->pennello.tipo, Pennello::Tipo::Solido);
         EXPECT_EQ(p->pennello.colore, RGB(10, 20, 30));
         EXPECT_FALSE(p->bordo.has_value());
       }},
      {"label flag 0: neither label nor marker", TipoMuro(4, 1, 2, 0.4f, 1, 0.5f, 1), kVero, 0, 0,
       1, 1.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro&) {
         EXPECT_TRUE(DiTipo(s, Tipo::TestoRuotato).empty());
         EXPECT_EQ(Asterischi(s), 0u);
       }},
      {"wall labels off: the marker only", TipoMuro(4, 1, 2, 0.4f, 1, 0.5f, 1), kVero, 0, -1, 0,
       1.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro&) {
         EXPECT_TRUE(DiTipo(s, Tipo::TestoRuotato).empty());
         EXPECT_TRUE(DiTipo(s, Tipo::Linea).empty());
         EXPECT_EQ(Asterischi(s), 1u);
       }},
      {"a page at scale 2: the label, no marker", TipoMuro(4, 1, 2, 0.4f, 1, 0.5f, 1), kVero, 0, -1,
       1, 2.0f,
       [](const SuperficieRegistrazione& s, const RecordTipoMuro&) {
         EXPECT_EQ(DiTipo(s, Tipo::TestoRuotato).size(), 1u);
         EXPECT_EQ(Asterischi(s), 0u);
         // The page scale divides the coordinates: x = 8 becomes 4.
         EXPECT_NEAR(DiTipo(s, Tipo::Poligono).at(0)->punti[0].x, 4.0, 1e-5);
       }},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    s_.registro.clear();
    RotazioneMuri() = k.rotazione;
    preferenze().Visualizzazione.MostraQuoteMuri = k.mostraQuote;
    // Drawn from a copy, so a step count written by the drawing reaches the check but leaves the
    // table as it was.
    RecordTipoMuro tipo = k.tipo;
    DisegnaMuro(s_, Contesto(k.scala), tipo, Muro(10, 5, 1, k.attivo), RGB(10, 20, 30),
                k.etichette);
    k.verifica(s_, tipo);
  }
}

// Of the four walls, two give a polygon: type 1 has colour 0 and is drawn grey, type 2 keeps its
// own colour. Type 7 lies outside the list and is skipped, while type 0 is the blank element.
TEST_F(WorksDrawing, TheDispatcherGivesUncolouredTypesGreyAndSkipsBadTypes) {
  p_.Opere.TipiMuro = {{},
                       TipoMuro(4, 1, 2, 0.4f, 1, 0.5f, 1, 0),
                       TipoMuro(3, 1, 2, 0.4f, 1, 0.5f, 1, RGB(1, 2, 3))};
  p_.Opere.MuriSezione = {{}, Muro(10, 5, 1), Muro(20, 5, 7), Muro(30, 5, 2), Muro(40, 5, 0)};
  ImpostazioniDisegno imp;
  ContestoDisegno c{s_, p_, imp, -1, 0, Trasformazione{}, EcoDxf()};
  DisegnaOpere(c);
  const auto pol = DiTipo(s_, Tipo::Poligono);
  ASSERT_EQ(pol.size(), 2u);
  EXPECT_EQ(pol[0]->pennello.colore, RGB(215, 215, 215));
  EXPECT_EQ(pol[1]->pennello.colore, RGB(1, 2, 3));
  // The empty element 0 has no height: nothing drawn, its step count stored as 1.
  EXPECT_EQ(p_.Opere.TipiMuro[0].NumeroGradoni, 1);
}

TEST_F(WorksDrawing, AnAnchorTypeWithoutDimensionsGetsAndKeepsTheDefaults) {
  p_.Opere.TipiTirante.resize(2);
  p_.Opere.TipiTirante[1].DescrizioneTirante = "T1";
  RecordTirante t;
  t.IndiceTipo = 1;
  t.Posizione = {10, 20};
  t.Attivo = -1;
  p_.Opere.TirantiSezione = {{}, t};
  DisegnaTirante(s_, Contesto(1.0f, -1), p_, 1);

  // Read from the project after the drawing: the defaults are stored in the type, so later
  // drawings find them there.
  const RecordTipoTirante& tipo = p_.Opere.TipiTirante[1];
  EXPECT_EQ(tipo.LunghezzaLiberaTirante, 4.0f);
  EXPECT_EQ(tipo.LunghezzaBulboTirante, 8.0f);
  EXPECT_EQ(tipo.DiametroBulboTirante, 0.7f);
  const auto pol = DiTipo(s_, Tipo::Poligono);
  ASSERT_EQ(pol.size(), 1u);
  EXPECT_EQ(pol[0]->pennello.colore, RGB(0, 255, 0));
  // The head is at (10, 20) and the anchor lies level. The free part of 4 ends at x = 14, the bulb
  // of 8 at x = 22, and half of 0.7 puts its edges at 20.35 and 19.65. v refers into the record
  // list, so it must be read before the list is cleared.
  const auto& v = pol[0]->punti;
  ASSERT_EQ(v.size(), 10u);
  const PuntoUtente attesi[] = {{10, 20},    {14, 20}, {14, 20.35}, {22, 20.35},   {22, 19.65},
                                {14, 19.65}, {14, 20}, {10, 20},    {9.75, 19.75}, {9.75, 20.25}};
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_NEAR(v[i].x, attesi[i].x, 1e-5) << i;
    EXPECT_NEAR(v[i].y, attesi[i].y, 1e-5) << i;
  }
  // With no free width the free part is one line: P7 falls on P2.
  EXPECT_NEAR(v[6].y, v[1].y, 1e-6);
  EXPECT_EQ(Asterischi(s_), 1u);
  EXPECT_EQ(DiTipo(s_, Tipo::TestoRuotato).size(), 1u);
  EXPECT_EQ(dxf_.conta["LINE"], 11);
  EXPECT_EQ(dxf_.conta["TEXT"], 1);

  // A type index outside the list draws nothing; an inactive anchor is red.
  s_.registro.clear();
  p_.Opere.TirantiSezione[1].IndiceTipo = 5;
  DisegnaTirante(s_, Contesto(), p_, 1);
  EXPECT_TRUE(s_.registro.empty());
  p_.Opere.TirantiSezione[1].IndiceTipo = 1;
  p_.Opere.TirantiSezione[1].Attivo = 0;
  DisegnaTirante(s_, Contesto(), p_, 1);
  EXPECT_EQ(DiTipo(s_, Tipo::Poligono).at(0)->pennello.colore, RGB(255, 0, 0));
}

TEST_F(WorksDrawing, PilesLeanByTheirInclinationAndOnlyPilesInTheGroundHaveAHeadBox) {
  p_.ModelloSezione.ColoriOpere.ColorePali = RGB(90, 60, 30);
  RecordTipoPalo tipo;
  tipo.DescrizionePalo = "P1";
  tipo.InclinazionePalo = 60;
  tipo.LunghezzaPalo = 10;
  tipo.DiametroPalo = 0.5f;
  p_.Opere.TipiPalo = {{}, tipo};
  RecordPalo palo;
  palo.IndiceTipo = 1;
  palo.Attivo = -1;
  palo.Testa = {20, 30};
  p_.Opere.PaliSezione = {{}, palo};

  struct Caso {
    int16_t muro;
    std::size_t riquadri;
    std::size_t etichette;
    int linee;
  };
  // Wall index 0 means a pile in the ground, with head box, label and four DXF lines. Any wall
  // index would do for the second case: no wall is in the section, and 2 still drops the box, the
  // label and one line.
  for (const Caso& k : {Caso{0, 1, 1, 4}, Caso{2, 0, 0, 3}}) {
    SCOPED_TRACE(k.muro);
    s_.registro.clear();
    dxf_.conta.clear();
    p_.Opere.PaliSezione[1].IndiceMuro = k.muro;
    DisegnaPalo(s_, Contesto(1.0f, -1), p_, 1);
    const auto& v = DiTipo(s_, Tipo::Poligono).at(0)->punti;
    ASSERT_EQ(v.size(), 4u);
    // A length of 10 at 60 degrees moves the foot by 10 cos 60 = 5 in x and 10 sin 60 = 8.66 down.
    // The width of 0.5 is laid off horizontally, giving x = 25.5.
    EXPECT_NEAR(v[1].x, 25.0, 1e-4);
    EXPECT_NEAR(v[1].y, 30.0 - 8.660254, 1e-4);
    EXPECT_NEAR(v[2].x, 25.5, 1e-4);
    EXPECT_EQ(DiTipo(s_, Tipo::Poligono).at(0)->pennello.colore, RGB(90, 60, 30));
    EXPECT_EQ(DiTipo(s_, Tipo::Riquadro).size(), k.riquadri);
    EXPECT_EQ(DiTipo(s_, Tipo::TestoRuotato).size(), k.etichette);
    EXPECT_EQ(Asterischi(s_), 1u);
    EXPECT_EQ(dxf_.conta["LINE"], k.linee);
    EXPECT_EQ(dxf_.conta["BOX"], static_cast<int>(k.riquadri));
  }

  // Missing dimensions: drawn vertical, 6 long, 0.5 wide; the length and the width are stored
  // into the type, the inclination of 0 stays (the report prints what was typed).
  p_.Opere.TipiPalo[1] = RecordTipoPalo{};
  s_.registro.clear();
  // The pile still carries wall index 2 from the last pass, so the defaults are stored for a pile
  // under a wall as well.
  DisegnaPalo(s_, Contesto(), p_, 1);
  EXPECT_EQ(p_.Opere.TipiPalo[1].InclinazionePalo, 0.0f);
  EXPECT_EQ(p_.Opere.TipiPalo[1].LunghezzaPalo, 6.0f);
  EXPECT_EQ(p_.Opere.TipiPalo[1].DiametroPalo, 0.5f);
  const auto& v = DiTipo(s_, Tipo::Poligono).at(0)->punti;
  EXPECT_NEAR(v[1].x, 20.0, 1e-5);
  EXPECT_NEAR(v[1].y, 24.0, 1e-5);
}

TEST_F(WorksDrawing, AReinforcingElementWithoutFacingLiesOnItsEmbeddedLength) {
  RecordElementoRinforzo e;
  e.X = 5;
  e.Y = 8;
  e.Lunghezza = 6;
  e.LunghezzaFacciata = 0;
  e.LunghezzaRipiegatura = 2;
  e.Colore = RGB(0, 0, 200);
  // Not active, yet the lines below must keep the element's own colour, unlike walls and anchors,
  // which turn red.
  e.Attivato = 0;
  p_.ElementiRinforzo = {{}, e};
  DisegnaElementoRinforzo(s_, Contesto(1.0f, -1), p_, 1);
  EXPECT_EQ(p_.ElementiRinforzo[1].Inclinazione, 0.0f);  // drawn vertical, kept as given
  const auto linee = DiTipo(s_, Tipo::Linea);
  ASSERT_EQ(linee.size(), 3u);
  // The three lines run in one path: from the far end of the embedded length to the face, up the
  // facing, then back by the folded length. With a facing of 0 the last line returns along the
  // first, from x = 5 to 7.
  EXPECT_EQ(linee[0]->punti[0], (PuntoUtente{11, 8}));
  EXPECT_EQ(linee[0]->punti[1], (PuntoUtente{5, 8}));
  EXPECT_NEAR(linee[2]->punti[1].x, 7.0, 1e-5);
  EXPECT_NEAR(linee[2]->punti[1].y, 8.0, 1e-5);
  for (const Primitiva* l : linee) EXPECT_EQ(l->penna.colore, RGB(0, 0, 200));
  EXPECT_EQ(dxf_.conta["LINE"], 3);

  // A leaning facing of 60 degrees and 3 high.
  s_.registro.clear();
  p_.ElementiRinforzo[1].Inclinazione = 60;
  p_.ElementiRinforzo[1].LunghezzaFacciata = 3;
  DisegnaElementoRinforzo(s_, Contesto(), p_, 1);
  const auto l = DiTipo(s_, Tipo::Linea);
  // The facing is 3 high, so at 60 degrees its top moves by 3 / tan 60 = 1.73 in x, to about 6.73,
  // while y goes from 8 to 11.
  EXPECT_NEAR(l[1]->punti[1].x, 5.0 + 3.0 / std::sqrt(3.0), 1e-4);
  EXPECT_NEAR(l[1]->punti[1].y, 11.0, 1e-5);
}

TEST_F(WorksDrawing, StoredRecordsSaveBackByteForByteAndAStoredWallColourDraws) {
  AzzeraProgetto(p_);
  p_.Opere.TipiMuro = {{}, TipoMuro(4, 1, 2, 0.4f, 1, 0.5f, 2, RGB(0, 128, 255))};
  p_.Opere.MuriSezione = {{}, Muro(10, 5)};
  RecordPalo palo;
  palo.IndiceTipo = 1;
  palo.ScostamentoX = 0.25f;
  palo.ScostamentoY = -1.5f;
  palo.RiservatoB20.fill(7);
  p_.Opere.TipiPalo.resize(2);
  p_.Opere.PaliSezione = {{}, palo};
  RecordCaricoDistribuito q;
  q.Inizio = {1, 2};
  q.Fine = {3, 2};
  q.Q = 20;
  q.Colore = RGB(200, 100, 0);
  p_.CarichiDistribuiti = {{}, q};

  // One reading first: it fills the unit codes and factors a fresh project leaves at 0.
  std::string grezzo, primo;
  ASSERT_TRUE(ByteProgetto(p_, grezzo));
  Progetto normale;
  AzzeraProgetto(normale);
  ASSERT_TRUE(LeggiByteProgetto(grezzo, normale).Riuscita);
  ASSERT_TRUE(ByteProgetto(normale, primo));
  Progetto letto;
  AzzeraProgetto(letto);
  ASSERT_TRUE(LeggiByteProgetto(primo, letto).Riuscita);
  std::string secondo;
  ASSERT_TRUE(ByteProgetto(letto, secondo));
  EXPECT_EQ(primo, secondo);
  // These two compare with the values set at the start. The byte comparison cannot do that: a
  // field dropped at the first reading would be missing from both strings.
  EXPECT_EQ(letto.Opere.PaliSezione[1].ScostamentoY, -1.5f);
  EXPECT_EQ(letto.CarichiDistribuiti[1].Colore, RGB(200, 100, 0));

  ImpostazioniDisegno imp;
  ContestoDisegno c{s_, letto, imp, -1, 0, Trasformazione{}, EcoDxf()};
  DisegnaOpere(c);
  // The wall comes from the project read back, so its colour has passed through the file bytes
  // twice.
  EXPECT_EQ(DiTipo(s_, Tipo::Poligono).at(0)->pennello.colore, RGB(0, 128, 255));
}

}  // namespace
}  // namespace vardo
