/*
 * Runs a small grid of FS values through the contour calculation, the colour classes and the
 * drawing, then checks what reached a recording surface and a recording DXF port. A test adjusts
 * the project, has the triangles, contour lines and classes rebuilt, and draws the result view
 * selected in the section model. Changes to nodes, intervals or the contour step need a rebuild
 * before drawing, whereas labels, mesh and line colours are read while drawing. The surface's
 * record grows with every drawing, so tests that draw again clear it when old primitives would
 * disturb the check.
 */
#include "render/mappa_colori.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/superficie_registrazione.h"
#include "render/eco_dxf.h"
#include "render/riempimenti.h"
#include "render/risultati.h"
#include "render/stili_testo.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

// Keeps one string per entity in order of arrival; coordinates are dropped, and only lines keep
// their colour.
class DxfRegistrato : public PortaDxf {
 public:
  bool Aperto() const override { return true; }
  void Linea(const std::string&, float, float, float, float, int32_t colore) override {
    entita.push_back("LINE " + std::to_string(colore));
  }
  void Box(const std::string&, float, float, float, float, int32_t) override {
    entita.push_back("BOX");
  }
  void Arco(const std::string&, float, float, float, float, float, int32_t) override {
    entita.push_back("ARC");
  }
  void Cerchio(const std::string&, float, float, float) override { entita.push_back("CIRCLE"); }
  void ExpTesto(const std::string&, const std::string& testo, float, float, float, float, int32_t,
                int32_t) override {
    entita.push_back("TEXT " + testo);
  }
  std::vector<std::string> entita;
};

// A 10 x 10 grid of centres with FS = 1 + x / 2 (from 1 at x = 0 to 6 at x = 10) on the plain
// nodes; the staggered nodes are not valid. One stored surface, so results exist.
struct Banco {
  Progetto p;
  ImpostazioniDisegno imp;
  ImpostazioniRisultati r;
  ClassiMappa classi;
  SuperficieRegistrazione s{800, 600};
  DxfRegistrato dxf;
  PortaDxf* precedente = nullptr;
  ComponenteCurve componente;

  Banco() {
    precedente = InstallaDxfEsportazione(&dxf);
    auto& m = p.ModelloSezione;
    m.TipoSuperficie = kSuperficiCircolari;
    m.AnalisiEseguita = 1;
    m.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
    m.DatiMaglia.MagliaNumX = 10;
    m.DatiMaglia.MagliaNumY = 10;
    m.DatiMaglia.MagliaXMax = 10.0f;
    m.DatiMaglia.MagliaYMax = 30.0f;
    // The bounds are inclusive, so 10 by 10 gives 11 x 11 nodes, with indices 0 to 10 in both
    // directions.
    p.MagliaCentri.Redim(10, 10);
    p.MagliaCentriSfalsata.Redim(10, 10);
    for (long j = 0; j <= 10; ++j) {
      for (long i = 0; i <= 10; ++i) {
        const float x = static_cast<float>(i), y = 20.0f + static_cast<float>(j);
        // FS depends on x alone, so the contour lines are vertical: the value v lies at x = 2(v -
        // 1).
        p.MagliaCentri(i, j) = {x, y, 1.0f + x / 2.0f, 5.0f, 1, 0};
      }
    }
    p.StatoSuperfici.ElencoSuperfici.resize(2);
    p.FinestraXMax = 100.0f;
  }
  // The port is global and points at a member of this object, so the previous one must be back
  // before the members are destroyed.
  ~Banco() { InstallaDxfEsportazione(precedente); }

  // Call it after changing nodes or intervals. The contour output goes into the project, where
  // tests can inspect or replace it; the point list is only working storage.
  void Ricostruisci() {
    std::vector<RecordPuntoCurva> punti;
    CalcolaIsolinee(1, p, punti, componente);
    ScalaColoriMappa(p, classi);
  }
  // DXF echo is on. A scale other than 1 stands for drawing off the canvas, where the legend shows
  // no handle.
  ContestoDisegno Contesto(float scala = 1.0f) {
    return ContestoDisegno{s, p, imp, 0, -1, Trasformazione{0, 0, scala}, EcoDxf(-1, 1.0f)};
  }
  void Disegna(float scala = 1.0f) {
    ContestoDisegno c = Contesto(scala);
    DisegnaRisultati(c, r, classi);
  }
  // Returns copies, so the result stays usable after the record is cleared.
  std::vector<SuperficieRegistrazione::Primitiva> Di(Tipo t) const {
    std::vector<SuperficieRegistrazione::Primitiva> v;
    for (const auto& q : s.registro) {
      if (q.tipo == t) v.push_back(q);
    }
    return v;
  }
  std::vector<SuperficieRegistrazione::Primitiva> Celle() const {
    std::vector<SuperficieRegistrazione::Primitiva> v;
    for (const auto& q : Di(Tipo::Riquadro)) {
      // Separates map cells from the other filled boxes by pen colour and by the y of their first
      // corner. The grid spans y from 20 to 30, and the small allowance keeps cells whose top edge
      // is 30 up to rounding.
      if (q.riempimento.presente && q.penna.colore != kColoreMenu && q.punti[0].y > 15 &&
          q.punti[0].y <= 30.0 + 1e-9) {
        v.push_back(q);
      }
    }
    return v;
  }
};

void IntervalliPredefiniti(Progetto& p) {
  p.ModelloSezione.IntervalliColoriAutomatici = kFalso;
  // Entry 0 is a placeholder. The two classes are red up to 1.3 and green up to 6; an FS above 6
  // belongs to neither.
  p.ModelloSezione.IntervalliColoriFs = {{}, {0.0f, 1.3f, 255.0f}, {1.3f, 6.0f, 65280.0f}};
}

TEST(ColourMap, CellsTakeTheClassOfTheFsAtTheirCentreAndUserIntervalsLeaveTheRestUnpainted) {
  for (int16_t meshGradiente : {int16_t{0}, int16_t{1}}) {
    Banco b;
    IntervalliPredefiniti(b.p);
    b.p.ImpostazioniMappa.VistaMeshGradiente = meshGradiente;
    // Raise the FS of the right half above 6: those cells stay unpainted.
    for (long j = 0; j <= 10; ++j) {
      // Column 5 keeps FS 3.5 while column 6 becomes 13, so the painted area has to end between
      // them.
      for (long i = 6; i <= 10; ++i) b.p.MagliaCentri(i, j).Fs = 7.0f + static_cast<float>(i);
    }
    b.p.ModelloSezione.VistaRisultati = kVistaMappaColori;
    b.Ricostruisci();
    b.Disegna();
    const auto celle = b.Celle();
    ASSERT_FALSE(celle.empty());
    const double lato = 10.0 / kCelleLatoMappa;
    for (const auto& q : celle) {
      EXPECT_NEAR(q.punti[1].x - q.punti[0].x, lato, 1e-5);
      const double xc = (q.punti[0].x + q.punti[1].x) / 2.0;
      // FS is linear in x between two columns of nodes; it passes 6 at x = 5 + 2.5 / 9.5.
      auto nodo = [](double i) { return i <= 5 ? 1.0 + i / 2.0 : 7.0 + i; };
      // Recomputes the FS at the cell centre independently of the drawing. For a centre at 2.5,
      // columns 2 and 3 hold 2 and 2.5, which gives 2.25. The red class ends at x = 0.6, where FS
      // is 1.3.
      const double i0 = std::floor(xc);
      const double fs = nodo(i0) + (xc - i0) * (nodo(i0 + 1) - nodo(i0));
      EXPECT_LE(fs, 6.0 + 1e-4) << xc;
      EXPECT_EQ(q.riempimento.colore, fs <= 1.3 ? RGB(255, 0, 0) : RGB(0, 255, 0)) << xc;
      // The mesh option changes only the outline; without it the pen matches the fill, so no grid
      // shows between cells.
      EXPECT_EQ(q.penna.colore, meshGradiente == 1 ? kColoreFacciaPulsante : q.riempimento.colore);
    }
    EXPECT_EQ(b.s.FillStyle, kFillTrasparente);
    // Nothing of the map goes to DXF.
    for (const auto& e : b.dxf.entita) EXPECT_NE(e, "BOX");
  }
}

TEST(ColourMap, NoValidNodeDrawsNoMapNoContoursAndNoMesh) {
  for (int16_t vista : {int16_t{1}, int16_t{3}}) {
    Banco b;
    for (auto& n : b.p.MagliaCentri.Dati()) n.Valido = 0;
    b.p.ModelloSezione.VistaRisultati = vista;
    b.p.ModelloSezione.ModoVisualizzazioneSuperfici = 0;
    b.p.ImpostazioniMappa.VistaMeshIsolinee = 1;
    b.p.ImpostazioniMappa.EtichetteIsolinee = 1;
    b.Ricostruisci();
    // The output equals a freshly constructed one, so code that reads it must cope with vectors
    // lacking even the unused entry 0.
    EXPECT_EQ(b.p.Isolinee, UscitaIsolinee{});
    b.Disegna();
    EXPECT_TRUE(b.Celle().empty()) << vista;
    if (vista == 3) {
      EXPECT_TRUE(b.Di(Tipo::Linea).empty());
      EXPECT_TRUE(b.dxf.entita.empty());
    }
  }
}

TEST(ColourMap, AGridOfZeroWidthReturnsInsteadOfLoopingForever) {
  Banco b;
  IntervalliPredefiniti(b.p);
  // Three triangles standing on one vertical line: a box of no width.
  RecordTriangoloCurve t;
  t.Vertici = {RecordPuntoCurva{5, 0, 1}, {5, 1, 1}, {5, 2, 1}};
  // The triangles are set by hand and only the classes are computed, since a rebuild would replace
  // them with those of the grid. A cell side taken from a width of 0 is 0, and stepping by it
  // would not advance.
  b.p.Isolinee.TriangoliCurve = {{}, t, t, t};
  ScalaColoriMappa(b.p, b.classi);
  ContestoDisegno c = b.Contesto();
  DisegnaMappaColori(c, b.classi);
  EXPECT_TRUE(b.s.registro.empty());
  EXPECT_EQ(b.p.Isolinee.TriangoliCurve.size(), 4u);
}

TEST(ColourMap, TheLegendTakesItsDefaultPlaceOnceAndKeepsADraggedOne) {
  Banco b;
  b.p.ModelloSezione.IntervalliColoriAutomatici = kVero;
  b.p.ModelloSezione.VistaRisultati = kVistaMappaColori;
  b.Ricostruisci();
  b.Disegna();
  ASSERT_FALSE(b.Di(Tipo::Testo).empty());
  // The surface is set to the legend's own font size so that the line height measured next is the
  // one its position was computed with.
  b.s.FontSize = b.Di(Tipo::Testo).front().carattere.punti;  // the size the legend used
  const double h = b.s.TextHeight("A");
  EXPECT_EQ(b.p.ModelloSezione.LegendaMappaY, 30.0f);
  // The default place is six line heights right of the window's edge at 100, level with the grid's
  // top at 30.
  EXPECT_FLOAT_EQ(b.p.ModelloSezione.LegendaMappaX, static_cast<float>(100.0 + 6.0 * h));
  std::vector<std::string> limiti;
  for (const auto& t : b.Di(Tipo::Testo)) limiti.push_back(t.testo);
  ASSERT_EQ(limiti.size(), 16u);  // the title, 14 limits and the handle
  EXPECT_EQ(limiti[0], "Fs");
  // The range 1 to 6 in 14 classes gives steps of 0.357, so the first upper limit is 1.357, shown
  // as 1.36.
  EXPECT_EQ(limiti[1], "1.36");
  EXPECT_EQ(limiti[14], "6.00");
  EXPECT_EQ(limiti[15], "*");
  int campioni = 0;
  for (const auto& q : b.Di(Tipo::Riquadro))
    campioni += q.penna.colore == ColorePalette(9) && q.punti[0].y > 30;
  EXPECT_EQ(campioni, 1);

  // Stands for a legend moved by the user: a place already set must survive the next drawing.
  b.p.ModelloSezione.LegendaMappaX = 70.0f;
  b.p.ModelloSezione.LegendaMappaY = 12.0f;
  b.s.registro.clear();
  b.Disegna(2.0f);
  EXPECT_EQ(b.p.ModelloSezione.LegendaMappaX, 70.0f);
  EXPECT_EQ(b.p.ModelloSezione.LegendaMappaY, 12.0f);
  const auto testi = b.Di(Tipo::Testo);
  ASSERT_FALSE(testi.empty());
  // The handle is the last text of the legend, so looking at the last one is enough.
  EXPECT_NE(testi.back().testo, "*");  // no handle off the canvas

  // Regression: the legend was written at 6 points whatever the canvas's base text.
  b.s.Scale(0, 60, 80, 0);  // y up, 10 pixels a unit
  for (const float altezza : {3.0f, 0.01f, 0.0f}) {
    b.s.registro.clear();
    // 9 differs from the 8-point minimum, so a font size left unrestored would show in the check
    // below.
    b.s.FontSize = 9.0;
    AltezzaTestoBase(b.p) = altezza;
    ContestoDisegno c = b.Contesto();
    DisegnaLegendaMappa(c, b.classi);
    const double base = altezza > 0.0f ? DimensioneTestoDaAltezza(b.s, altezza) : 0.0;
    // The text follows the project's base height but does not go below 8 points. A height of 0
    // means none is set and gives 8 as well.
    EXPECT_EQ(b.Di(Tipo::Testo).front().carattere.punti, std::max(base, 8.0)) << altezza;
    EXPECT_EQ(b.s.FontSize, 9.0);  // restored
  }
  EXPECT_GT(DimensioneTestoDaAltezza(b.s, 3.0), 8.0);  // the first case is above the floor
}

TEST(Isolinee, ContourLinesAreLabelledAtTheirMiddlePointAndEchoedInColourEight) {
  Banco b;
  b.p.ModelloSezione.VistaRisultati = kVistaIsolinee;
  b.p.ImpostazioniMappa.PassoIsolinee = 1.0f;
  b.p.ImpostazioniMappa.EtichetteIsolinee = 1;
  b.p.ImpostazioniMappa.ColoreIsolinee = RGB(0, 0, 255);
  b.Ricostruisci();
  const auto& linee = b.p.Isolinee.Isolinee;
  // Entry 0 is unused. The contour for 2 lies at x = 2 and the one for 6 on the right edge, at x =
  // 10.
  ASSERT_EQ(linee.size(), 1u + 5u);  // FS 2 .. 6 (1 only touches the left column)
  b.Disegna();
  std::vector<std::string> etichette;
  for (const auto& t : b.Di(Tipo::Testo)) etichette.push_back(t.testo);
  EXPECT_EQ(etichette, (std::vector<std::string>{"2", "3", "4", "5", "6"}));
  // Each label is centred on its point, on a white box, drawn after every line so that none
  // crosses it, and at a readable size.
  const auto& prima = linee[1];
  // Points are numbered from 1 as well, so the size less one is the number of the last point.
  const auto& punto = prima.Punti[PuntoEtichettaIsolinea(prima.Punti.size() - 1)];
  std::size_t ultimaLinea = 0, primoRiquadro = 0;
  for (std::size_t k = 0; k < b.s.registro.size(); ++k) {
    const auto& q = b.s.registro[k];
    if (q.tipo == Tipo::Linea && q.penna.colore == RGB(0, 0, 255)) ultimaLinea = k;
    // Index 0 doubles as "not found". If no label box is recorded, the comparison after the loop
    // fails and the test stops before using it.
    if (q.tipo == Tipo::Riquadro && q.riempimento.presente && q.penna.colore == 0xFFFFFF &&
        primoRiquadro == 0)
      primoRiquadro = k;
  }
  ASSERT_GT(primoRiquadro, ultimaLinea);
  const auto& riquadro = b.s.registro[primoRiquadro];
  EXPECT_NEAR((riquadro.punti[0].x + riquadro.punti[1].x) / 2, punto.X, 1e-6);
  EXPECT_NEAR((riquadro.punti[0].y + riquadro.punti[1].y) / 2, punto.Y, 1e-6);
  // Box and text share their first corner, which keeps the label on its white background.
  EXPECT_EQ(b.Di(Tipo::Testo)[0].punti[0], riquadro.punti[0]);
  EXPECT_GE(b.Di(Tipo::Testo)[0].carattere.punti, 7.0);
  std::size_t segmenti = 0;
  // A line of n points is stored in n + 1 slots and has n - 1 segments, hence the size less 2.
  for (std::size_t j = 1; j < linee.size(); ++j) segmenti += linee[j].Punti.size() - 2;
  std::size_t blu = 0;
  for (const auto& l : b.Di(Tipo::Linea)) blu += l.penna.colore == RGB(0, 0, 255);
  EXPECT_EQ(blu, segmenti);
  // The echo has one line per segment in colour 8, although the surface draws the same segments in
  // blue.
  EXPECT_EQ(std::count(b.dxf.entita.begin(), b.dxf.entita.end(), "LINE 8"),
            static_cast<long>(segmenti));

  b.p.ImpostazioniMappa.EtichetteIsolinee = 0;
  b.s.registro.clear();
  b.Disegna();
  EXPECT_TRUE(b.Di(Tipo::Testo).empty());
}

TEST(Isolinee, TheLabelPointIsHalfTheLineRoundedToEvenAndNeverPointZero) {
  struct Caso {
    std::size_t p, punto;
  };
  // Half of p, with ties going to the even number: 3 gives 1.5 and so 2, 5 gives 2.5 and so 2, 7
  // gives 3.5 and so 4. For p = 1, 0.5 would round to 0, the unused slot, so it is raised to 1.
  for (const Caso& k : {Caso{1, 1}, Caso{2, 1}, Caso{3, 2}, Caso{5, 2}, Caso{7, 4}, Caso{8, 4}}) {
    EXPECT_EQ(PuntoEtichettaIsolinea(k.p), k.punto) << k.p;
  }
  Banco b;
  b.p.ModelloSezione.VistaRisultati = kVistaIsolinee;
  b.p.ImpostazioniMappa.EtichetteIsolinee = 1;
  RecordIsolinea una;
  una.Valore = 1.255f;
  // The first point fills the unused slot, and its far-off coordinates would expose a label placed
  // there. A single real point gives a label at (3, 4) but no segment.
  una.Punti = {{-99, -99}, {3, 4}};
  b.p.Isolinee.Isolinee = {{}, una};
  b.Disegna();
  const auto testi = b.Di(Tipo::Testo);
  ASSERT_EQ(testi.size(), 1u);
  const auto riquadri = b.Di(Tipo::Riquadro);
  ASSERT_FALSE(riquadri.empty());
  EXPECT_NEAR((riquadri.back().punti[0].x + riquadri.back().punti[1].x) / 2, 3.0, 1e-6);
  EXPECT_NEAR((riquadri.back().punti[0].y + riquadri.back().punti[1].y) / 2, 4.0, 1e-6);
  EXPECT_TRUE(b.Di(Tipo::Linea).empty());
}

TEST(Isolinee, TheMeshIsDrawnWhenAskedWhateverTheSurfaceTypeAndNeverEchoed) {
  Banco b;
  b.p.ModelloSezione.VistaRisultati = kVistaIsolinee;
  b.p.ModelloSezione.TipoSuperficie = kSuperficiQualsiasi;
  b.p.ImpostazioniMappa.ColoreMeshIsolinee = RGB(239, 239, 239);
  b.Ricostruisci();
  b.Disegna();
  EXPECT_TRUE(b.Di(Tipo::Linea).empty());
  b.p.ImpostazioniMappa.VistaMeshIsolinee = 1;
  b.Disegna();
  // Each triangle draws its own three edges, so an edge shared by two triangles is recorded twice.
  // The record need not be cleared first, because the previous drawing left no lines.
  EXPECT_EQ(b.Di(Tipo::Linea).size(), 3 * (b.p.Isolinee.TriangoliCurve.size() - 1));
  EXPECT_TRUE(b.dxf.entita.empty());
  // Dotted, in its colour; in the isolines' own colour (both black by default) it turns grey.
  for (const auto& l : b.Di(Tipo::Linea)) {
    EXPECT_EQ(l.penna.stile, StileTratto::Punto);
    EXPECT_EQ(l.penna.colore, RGB(239, 239, 239));
  }
  // With both colours black the mesh would be hard to tell from the contours, so it must be drawn
  // in some other colour.
  b.p.ImpostazioniMappa.ColoreMeshIsolinee = 0;
  b.p.ImpostazioniMappa.ColoreIsolinee = 0;
  b.s.registro.clear();
  b.Disegna();
  ASSERT_FALSE(b.Di(Tipo::Linea).empty());
  for (const auto& l : b.Di(Tipo::Linea)) EXPECT_NE(l.penna.colore, 0);
}

TEST(NodeValues, NodesAboveZeroAreLabelledAtHalfSize) {
  Banco b;
  b.p.ModelloSezione.VistaRisultati = kVistaFsNodi;
  b.p.ModelloSezione.DatiMaglia.MagliaNumX = 1;
  b.p.ModelloSezione.DatiMaglia.MagliaNumY = 0;
  // Leaves out the second of the two remaining plain nodes: it is the centre's y that must be
  // above zero, not its FS of 1.5.
  b.p.MagliaCentri(1, 0).Yc = 0.0f;
  // The validity flag is 0 and the label still appears, so this view does not depend on it. 1.125
  // is exact in binary, which makes the rounding a true tie.
  b.p.MagliaCentriSfalsata(0, 0) = {0.5f, 0.5f, 1.125f, 1.0f, 0, 0};
  b.s.FontSize = 10.0;
  b.Disegna();
  const auto testi = b.Di(Tipo::Testo);
  ASSERT_EQ(testi.size(), 2u);
  EXPECT_EQ(testi[0].testo, "1");
  EXPECT_EQ(testi[1].testo, "1.12");  // halves to even
  EXPECT_EQ(testi[1].carattere.punti, 5.0);
  EXPECT_EQ(b.s.FontSize, 10.0);
  EXPECT_EQ(b.dxf.entita, (std::vector<std::string>{"TEXT 1", "TEXT 1.12"}));
  // Trailing zeros are dropped, unlike in the map legend, which writes 6.00.
  EXPECT_EQ(TestoDueDecimali(1.3f), "1.3");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(TestoDueDecimali(-0.001f), "0");
}

}  // namespace
}  // namespace vardo
