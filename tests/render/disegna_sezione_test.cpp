/*
 * Runs whole drawing passes of a section through DisegnaSezione and checks what reaches a
 * recording surface. Most tests replace the layers with functions that print a name and their
 * arguments, so Marcatori can turn the log into a list that shows which steps ran and in which
 * order. Other tests look at single log entries for pen, font, fill, clip and transform, at the
 * report SegnalaGuastiDisegno makes once a pass is over, and at the DXF echo. The memory of faults
 * already told and the installed DXF writer outlive a pass, so the tests that depend on them reset
 * or restore them.
 */
#include "render/disegna_sezione.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/porta_utente.h"
#include "model/superficie_registrazione.h"
#include "render/eco_dxf.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

// Shortens a number so expected strings stay readable. std::to_string writes six decimals; the
// trailing zeros go first and then a bare point, so 2.5 gives "2.5", 30 goes through "30." to "30"
// and 0 ends as "0". The point stops the search from eating the zeros of 30. Six decimals also
// hide float noise: 0.6f gives "0.6".
std::string N(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Every layer writes one marker text on the surface, so the log shows which layers ran, in
// which order and with what they were given; each also draws a line to show the pen.
StratiSezione StratiRegistrati() {
  // The position is set back to the origin before printing, so a marker does not depend on where
  // the previous layer stopped.
  auto segna = [](ContestoDisegno& c, const std::string& t) {
    c.superficie.CurrentX = 0;
    c.superficie.CurrentY = 0;
    c.superficie.Print(t);
    c.superficie.Line(0, 0, 1, 1);
  };
  StratiSezione s;
  // The layers capture segna by value, so they stay usable after this function has returned and
  // its locals are gone.
  s.ImmaginiRaster = [=](ContestoDisegno& c, int16_t m) { segna(c, "Raster " + N(m)); };
  s.StratiFalde = [=](ContestoDisegno& c) { segna(c, "Strati " + N(c.etichette)); };
  s.Opere = [=](ContestoDisegno& c) { segna(c, "Opere"); };
  s.MagliaCentri = [=](ContestoDisegno& c, float x1, float y2, float x2, float y1, int32_t col,
                       int16_t o) {
    segna(c,
          "Maglia " + N(x1) + " " + N(y2) + " " + N(x2) + " " + N(y1) + " " + N(col) + " " + N(o));
  };
  s.Piezometro = [=](ContestoDisegno& c, const RecordPiezometro& r) {
    segna(c, "Piezometro " + r.Descrizione);
  };
  // This entry returns points and draws nothing itself. The pass fills the polygon, so the step
  // shows up in the log as a Poligono entry and not as a marker text.
  s.PoligonoFaldaSommersa = [](const Progetto&) {
    return std::vector<PuntoUtente>{{0, 12}, {10, 12}, {0, 10}};
  };
  s.Prove = [=](ContestoDisegno& c) { segna(c, "Prove"); };
  s.Oggetto = [=](ContestoDisegno& c, cObj& o) { segna(c, "Oggetto " + o.Text); };
  s.Risultati = [=](ContestoDisegno& c) { segna(c, "Risultati"); };
  s.DistanzeProgressive = [=](ContestoDisegno& c) { segna(c, "Distanze"); };
  s.ScalaQuote = [=](ContestoDisegno& c, float x, float y, float q, int16_t lato) {
    segna(c, "Scala " + N(x) + " " + N(y) + " " + N(q) + " " + N(lato));
  };
  s.StrutturaImportata = [=](ContestoDisegno& c, const std::vector<float>& x,
                             const std::vector<float>&) {
    segna(c, "Importata " + N(static_cast<double>(x.size())));
  };
  s.Carichi = [=](ContestoDisegno& c, Colore col) { segna(c, "Carichi " + N(col)); };
  s.LegendaTerreni = [=](ContestoDisegno& c, int primo, int quanti) {
    segna(c, "Legenda " + N(primo) + " " + N(quanti));
  };
  return s;
}

// Reduces the log to the steps, in drawing order. Texts are taken as they are, a polygon stands
// for the submerged water because that step prints no text, and other entries such as lines and
// clips are left out.
std::vector<std::string> Marcatori(const SuperficieRegistrazione& s) {
  std::vector<std::string> m;
  for (const auto& p : s.registro) {
    if (p.tipo == Tipo::Testo) m.push_back(p.testo);
    if (p.tipo == Tipo::Poligono) m.push_back("FaldaSommersa");
  }
  return m;
}

// Gives the project a flat ground line at y = 10 from x = 0 to 50. Vertex lists count from 1, so
// slot 0 is an empty filler and NumeroVertici is 2 although the list holds three entries.
void ConProfilo(Progetto& p) {
  auto& profilo = p.ModelloSezione.LineeSezione[0];
  profilo.Vertici = {{}, {0.0f, 10.0f}, {50.0f, 10.0f}};
  profilo.NumeroVertici = 2;
}

// Adds water table 1 over the flat ground and makes it the active one. The second vertex lies at
// 9, below the ground, so yPrimo alone decides whether the water rises above it: 11 does, 10 is
// level and 9 stays under.
void ConFalda(Progetto& p, float yPrimo) {
  ConProfilo(p);
  p.Falde.resize(2);
  p.Falde[1].Vertici = {{}, {0.0f, yPrimo}, {50.0f, 9.0f}};
  p.Falde[1].NumeroVertici = 2;
  p.FaldaAttiva = 1;
}

// The steps that run for a project with nothing switched on, in order. The mesh marker holds the
// values set in the test loop as XMin, YMax, XMax, YMin, then the colour 255.2 as 255. Cases below
// are written as this list with a step put in or taken out, so the positions they pass to Con
// count from here.
const std::vector<std::string> kBase = {"Raster 0", "Strati -1", "Opere",    "Maglia 1 9 8 2 255 0",
                                        "Prove",    "Risultati", "Carichi 0"};

// Puts a step in front of position dove, which must not exceed the size of the list. In kBase, 4
// is just before "Prove", 6 just before "Carichi 0" and 7 appends at the end.
std::vector<std::string> Con(std::vector<std::string> v, std::size_t dove,
                             const std::string& cosa) {
  v.insert(v.begin() + static_cast<long>(dove), cosa);
  return v;
}
// Removes every entry equal to cosa. A text that matches nothing leaves the list as it was, so it
// has to be spelled exactly like the marker.
std::vector<std::string> Senza(std::vector<std::string> v, const std::string& cosa) {
  std::erase(v, cosa);
  return v;
}

// Each case changes a clean project in prepara and names the complete list of steps expected, so a
// step that runs without its gate fails the test just like one that is missing or out of place.
TEST(DisegnaSezione, EveryStepDrawsOnlyThroughItsGateAndInTheFixedOrder) {
  using P = Progetto;
  using I = ImpostazioniDisegno;
  struct Caso {
    const char* nome;
    std::function<void(P&, I&)> prepara;
    std::vector<std::string> attesi;
  };
  // The full order with each gate open. Piezometers and objects give one entry per record, and the
  // water polygon comes between the piezometers and the tests.
  const std::vector<std::string> tutti = {
      "Raster 1",         "Strati -1",     "Opere",         "Maglia 1 9 8 2 255 0",
      "Piezometro P1",    "Piezometro P2", "FaldaSommersa", "Prove",
      "Oggetto A",        "Oggetto B",     "Risultati",     "Distanze",
      "Scala -5 -2 30 1", "Importata 3",   "Carichi 0",     "Legenda 1 2"};
  const Caso casi[] = {
      {"fresh project", [](P&, I&) {}, kBase},
      {"results view 1", [](P& p, I&) { p.ModelloSezione.VistaRisultati = kVistaMappaColori; },
       Senza(kBase, "Maglia 1 9 8 2 255 0")},
      {"results view 2", [](P& p, I&) { p.ModelloSezione.VistaRisultati = kVistaFsNodi; },
       Senza(kBase, "Maglia 1 9 8 2 255 0")},
      {"results view 3", [](P& p, I&) { p.ModelloSezione.VistaRisultati = kVistaIsolinee; },
       Senza(kBase, "Maglia 1 9 8 2 255 0")},
      {"scale left",
       [](P& p, I& i) {
         ConProfilo(p);
         i.MostraScalaQuote = 1;
         // Side "0" puts the scale at FinestraXMin, -5, and passes lato 1; side "1" in the next
         // case uses FinestraXMax, 45, with lato 0. Both take the height -2 from FinestraYMin and
         // 30 from QuotaMassimaModello. A side that is neither of the two draws no scale.
         p.ModelloSezione.LatoScalaQuote = "0";
       },
       Con(kBase, 6, "Scala -5 -2 30 1")},
      {"scale right",
       [](P& p, I& i) {
         ConProfilo(p);
         i.MostraScalaQuote = 1;
         p.ModelloSezione.LatoScalaQuote = "1";
       },
       Con(kBase, 6, "Scala 45 -2 30 0")},
      {"scale side x",
       [](P& p, I& i) {
         ConProfilo(p);
         i.MostraScalaQuote = 1;
         p.ModelloSezione.LatoScalaQuote = "x";
       },
       kBase},
      {"scale without profile",
       [](P& p, I& i) {
         i.MostraScalaQuote = 1;
         p.ModelloSezione.LatoScalaQuote = "0";
       },
       kBase},
      {"scale flag off",
       [](P& p, I&) {
         ConProfilo(p);
         p.ModelloSezione.LatoScalaQuote = "0";
       },
       kBase},
      {"distances", [](P&, I& i) { i.MostraQuoteProgressive = 1; }, Con(kBase, 6, "Distanze")},
      {"legend with profile",
       [](P& p, I& i) {
         ConProfilo(p);
         i.MostraLegendaStrati = 1;
         // Three entries with slot 0 as filler leave two strata, hence first 1 and count 2 in the
         // marker.
         p.ModelloSezione.PoligoniStrati.resize(3);
       },
       Con(kBase, 7, "Legenda 1 2")},
      {"legend without profile", [](P&, I& i) { i.MostraLegendaStrati = 1; }, kBase},
      {"submerged water above the ground", [](P& p, I&) { ConFalda(p, 11); },
       Con(kBase, 4, "FaldaSommersa")},
      {"water level with the ground", [](P& p, I&) { ConFalda(p, 10); }, kBase},
      {"water below the ground", [](P& p, I&) { ConFalda(p, 9); }, kBase},
      {"no active water table",
       [](P& p, I&) {
         ConFalda(p, 11);
         // Index 0 means no active table, since tables count from 1.
         p.FaldaAttiva = 0;
       },
       kBase},
      {"active index beyond the tables",
       [](P& p, I&) {
         ConFalda(p, 11);
         // The list has two entries, so 2 is the first index past its end and the step has to be
         // skipped, not read.
         p.FaldaAttiva = 2;
       },
       kBase},
      {"active table without vertex",
       [](P& p, I&) {
         ConFalda(p, 11);
         // The points are still in the list; the count alone says that the table is empty.
         p.Falde[1].NumeroVertici = 0;
       },
       kBase},
      {"no water tables",
       [](P& p, I&) {
         ConFalda(p, 11);
         // Only the filler is left while FaldaAttiva still says 1.
         p.Falde.resize(1);
       },
       kBase},
      {"everything, mode 3",
       [](P& p, I& i) {
         ConFalda(p, 11);
         i.ModificaRaster = 1;
         i.MostraQuoteProgressive = 1;
         i.MostraScalaQuote = 1;
         i.MostraLegendaStrati = 1;
         p.ModelloSezione.LatoScalaQuote = "0";
         p.ModelloSezione.PoligoniStrati.resize(3);
         p.Piezometri.resize(3);
         p.Piezometri[1].Descrizione = "P1";
         p.Piezometri[2].Descrizione = "P2";
         p.CollezioneOggetti.Add().Text = "A";
         p.CollezioneOggetti.Add().Text = "B";
         // This mode lets the imported structure through. Its second outline stays empty here, so
         // a single "Importata 3" is expected.
         p.ModoProgetto = kModoRPX;
         p.OperaImportataX.resize(3);
         p.OperaImportataY.resize(3);
       },
       tutti},
  };
  for (const auto& c : casi) {
    Progetto p;
    AzzeraProgetto(p);
    // The window, the top level and the mesh get distinct values so that a swapped argument shows
    // in the marker. They are set before prepara runs, which lets a case replace them.
    p.FinestraXMin = -5;
    p.FinestraXMax = 45;
    p.FinestraYMin = -2;
    p.QuotaMassimaModello = 30;
    auto& m = p.ModelloSezione.DatiMaglia;
    m.MagliaXMin = 1;
    m.MagliaYMin = 2;
    m.MagliaXMax = 8;
    m.MagliaYMax = 9;
    m.ColoreMaglia = 255.2f;
    ImpostazioniDisegno imp;
    c.prepara(p, imp);
    SuperficieRegistrazione s;
    // The -1 after the settings comes back in "Strati -1". The last four arguments switch the DXF
    // echo off and make the transform an identity: no shift, scale 1.
    const EsitoDisegno esito = DisegnaSezione(s, p, imp, -1, 0, 0, 0, 1, StratiRegistrati());
    // A layer that throws is skipped without ending the pass, so this check tells a closed gate
    // from a failed step.
    EXPECT_TRUE(esito.Completo()) << c.nome;
    EXPECT_EQ(Marcatori(s), c.attesi) << c.nome;
  }
  // And with the program's own layers.
  Progetto p;
  AzzeraProgetto(p);
  ImpostazioniDisegno imp;
  SuperficieRegistrazione s;
  // With the layers argument left out the pass takes its default ones. Only completion is checked
  // here, not what they draw.
  EXPECT_TRUE(DisegnaSezione(s, p, imp, -1, 0, 0, 0, 1).Completo());
}

// The first outline gets 3 points and the second 4, so the point count in the marker tells them
// apart. disegnate is 0 for neither, 1 for the first alone and 2 for both. The last two rows use
// modes that do draw, 3 and 8, and get nothing because the profile is missing.
TEST(DisegnaSezione, ImportedOutlinesOnlyInTheSiblingProgramModesAndWithAProfile) {
  struct Caso {
    int32_t modo;
    bool profilo;
    bool bis;
    int disegnate;
  };
  const Caso casi[] = {{1, true, true, 0},  {2, true, true, 0},  {3, true, false, 1},
                       {4, true, true, 2},  {5, true, true, 0},  {6, true, false, 1},
                       {7, true, false, 1}, {8, true, true, 2},  {9, true, true, 0},
                       {3, false, true, 0}, {8, false, false, 0}};
  for (const auto& c : casi) {
    Progetto p;
    AzzeraProgetto(p);
    if (c.profilo) ConProfilo(p);
    p.ModoProgetto = c.modo;
    p.OperaImportataX.resize(3);
    p.OperaImportataY.resize(3);
    ImpostazioniDisegno imp;
    if (c.bis) {
      p.OperaImportataBisX.resize(4);
      p.OperaImportataBisY.resize(4);
    }
    SuperficieRegistrazione s;
    DisegnaSezione(s, p, imp, 0, 0, 0, 0, 1, StratiRegistrati());
    const auto m = Marcatori(s);
    EXPECT_EQ(std::count(m.begin(), m.end(), "Importata 3"), c.disegnate > 0 ? 1 : 0)
        << "mode " << c.modo;
    EXPECT_EQ(std::count(m.begin(), m.end(), "Importata 4"), c.disegnate > 1 ? 1 : 0)
        << "mode " << c.modo;
  }
}

// ConFalda with 11 only opens the gate; the points drawn are the three returned by the test layer.
// With shifts 1 and 2 and scale 2, (0, 12) becomes (0 / 2 + 1, 12 / 2 - 2) = (1, 4). The vertical
// shift is subtracted, the horizontal one added.
TEST(DisegnaSezione, SubmergedWaterIsAMaskFillOfLightBlueThroughTheTransform) {
  Progetto p;
  AzzeraProgetto(p);
  ConFalda(p, 11);
  ImpostazioniDisegno imp;
  SuperficieRegistrazione s;
  DisegnaSezione(s, p, imp, 0, 0, 1, 2, 2, StratiRegistrati());
  const auto it = std::find_if(s.registro.begin(), s.registro.end(),
                               [](const auto& r) { return r.tipo == Tipo::Poligono; });
  ASSERT_NE(it, s.registro.end());
  EXPECT_TRUE(it->maschera);
  EXPECT_EQ(it->pennello.tipo, Pennello::Tipo::Solido);
  EXPECT_EQ(it->pennello.colore, kColoreFaldaSommersa);
  // The optional keeps an outline of colour 0 apart from having no outline.
  EXPECT_EQ(it->bordo, std::optional<Colore>(0));
  // (x / 2 + 1, y / 2 - 2)
  const std::vector<PuntoUtente> attesi{{1, 4}, {6, 4}, {1, 3}};
  EXPECT_EQ(it->punti, attesi);
}

// A width of 0 or -2 is drawn as 1 and also written back as 1 into the settings, so the caller's
// ImpostazioniDisegno changes during the pass; 3 is kept in both places.
TEST(DisegnaSezione, LineWidthNotAboveZeroDrawsOnePixelAndStaysOne) {
  const std::pair<float, int> casi[] = {{0.0f, 1}, {-2.0f, 1}, {3.0f, 3}};
  for (const auto& [spessore, larghezza] : casi) {
    Progetto p;
    AzzeraProgetto(p);
    ImpostazioniDisegno imp;
    imp.SpessoreLinee = spessore;
    SuperficieRegistrazione s;
    // A width that no case expects, so a pass that failed to set its own would be noticed.
    s.DrawWidth = 7;
    DisegnaSezione(s, p, imp, 0, 0, 0, 0, 1, StratiRegistrati());
    int linee = 0;
    for (const auto& r : s.registro) {
      if (r.tipo != Tipo::Linea) continue;
      ++linee;
      EXPECT_EQ(r.penna.larghezza, larghezza) << spessore;
    }
    // Without at least one line the width check in the loop would pass unseen.
    EXPECT_GT(linee, 0);
    EXPECT_EQ(imp.SpessoreLinee, spessore > 0 ? spessore : 1.0f);
  }
}

TEST(DisegnaSezione, DistanceBandTakesTextStyleTwo) {
  Progetto p;
  AzzeraProgetto(p);
  // The table counts from 0, so text style two is entry 1.
  auto& stile = p.StiliTesto[1];
  stile.NomeFont = "Courier New";
  stile.Altezza = 0;  // keeps the size, still sets the colour
  stile.Colore = RGB(0, 0, 200);
  ImpostazioniDisegno imp;
  imp.MostraQuoteProgressive = 1;
  SuperficieRegistrazione s;
  DisegnaSezione(s, p, imp, 0, 0, 0, 0, 1, StratiRegistrati());
  const auto it = std::find_if(s.registro.begin(), s.registro.end(),
                               [](const auto& r) { return r.testo == "Distanze"; });
  ASSERT_NE(it, s.registro.end());
  EXPECT_EQ(it->carattere.nome, "Courier New");
  EXPECT_EQ(it->coloreTesto, RGB(0, 0, 200));
}

// Two layers fail in different ways in one pass. The test follows the cleanup after each failure,
// the drawing of the later layers, and then the telling, which is a separate call after the pass
// and remembers what it has already told.
TEST(DisegnaSezione, AFailingLayerIsSkippedTheLaterOnesAreDrawnAndOneReportFollows) {
  SegnalaGuastiDisegno({});  // forget what earlier tests reported
  RisponditoreTest risposte;
  Progetto p;
  AzzeraProgetto(p);
  ImpostazioniDisegno imp;
  StratiSezione strati = StratiRegistrati();
  strati.Opere = [](ContestoDisegno& c) {
    // Leaves the surface in pixels and clipped, as a layer stopped half-way would.
    c.superficie.SetScaleMode(UnitaScala::Pixel);
    c.superficie.ImpostaClipPoligono({{0, 0}, {1, 0}, {1, 1}});
    throw std::runtime_error("bad wall record");
  };
  // Not a std::exception, so there is no message text to take over. The step still has to be
  // caught and listed.
  strati.Risultati = [](ContestoDisegno&) { throw 42; };
  SuperficieRegistrazione s;
  s.Scale(0, 100, 200, 0);
  const ScalaUtente prima = s.Scala();
  double larghezzaVistaDaiCarichi = 0;
  strati.Carichi = [&](ContestoDisegno& c, Colore) {
    // Measured inside a layer that runs after the failures: 200 is the width of the user scale set
    // above, so the pixel scale left by the works layer was undone before this step and not only
    // at the end.
    larghezzaVistaDaiCarichi = c.superficie.ScaleWidth();
    c.superficie.CurrentX = 0;
    c.superficie.Print("Carichi");
  };

  const EsitoDisegno esito = DisegnaSezione(s, p, imp, 0, 0, 0, 0, 1, strati);
  EXPECT_EQ(Marcatori(s), (std::vector<std::string>{"Raster 0", "Strati 0", "Maglia 0 0 0 0 0 0",
                                                    "Prove", "Carichi"}));
  ASSERT_EQ(esito.guasti.size(), 2u);
  // Faults carry the number of their step and keep drawing order: the works are 4, the results 10.
  EXPECT_EQ(esito.guasti[0].passo, 4);
  EXPECT_EQ(esito.guasti[0].messaggio, "bad wall record");
  EXPECT_EQ(esito.guasti[1].passo, 10);
  EXPECT_EQ(larghezzaVistaDaiCarichi, 200);
  EXPECT_EQ(s.Scala(), prima);
  const auto clip = std::find_if(s.registro.begin(), s.registro.end(),
                                 [](const auto& r) { return r.tipo == Tipo::Clip; });
  ASSERT_NE(clip, s.registro.end());
  // The entry after the clip is read next, so it has to exist.
  ASSERT_NE(clip + 1, s.registro.end());
  EXPECT_EQ((clip + 1)->tipo, Tipo::FineClip) << "the clip of the failed layer is removed";
  EXPECT_TRUE(risposte.messaggi.empty()) << "nothing is told from inside the pass";

  SegnalaGuastiDisegno(esito);
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find("works (bad wall record)"), std::string::npos);
  EXPECT_NE(risposte.messaggi[0].find("results"), std::string::npos);
  // Every repaint of the same project fails the same way: told once.
  SegnalaGuastiDisegno(DisegnaSezione(s, p, imp, 0, 0, 0, 0, 1, strati));
  EXPECT_EQ(risposte.messaggi.size(), 1u);
  // Mended and broken again: told again.
  SegnalaGuastiDisegno(DisegnaSezione(s, p, imp, 0, 0, 0, 0, 1, StratiRegistrati()));
  SegnalaGuastiDisegno(DisegnaSezione(s, p, imp, 0, 0, 0, 0, 1, strati));
  EXPECT_EQ(risposte.messaggi.size(), 2u);
}

// Writes each DXF entity down as one line of text: kind, layer, then the numbers in argument
// order. aperto lets a test close the writer without uninstalling it.
class ScrittoreFinto : public PortaDxf {
 public:
  bool aperto = true;
  std::vector<std::string> entita;
  bool Aperto() const override { return aperto; }
  void Linea(const std::string& l, float x1, float y1, float x2, float y2, int32_t c) override {
    entita.push_back("LINE " + l + " " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2) + " " +
                     N(c));
  }
  void Box(const std::string& l, float x1, float y1, float x2, float y2, int32_t c) override {
    entita.push_back("BOX " + l + " " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2) + " " +
                     N(c));
  }
  void Arco(const std::string& l, float x, float y, float r, float a, float b, int32_t c) override {
    entita.push_back("ARC " + l + " " + N(x) + " " + N(y) + " " + N(r) + " " + N(a) + " " + N(b) +
                     " " + N(c));
  }
  void Cerchio(const std::string& l, float x, float y, float r) override {
    entita.push_back("CIRCLE " + l + " " + N(x) + " " + N(y) + " " + N(r));
  }
  void ExpTesto(const std::string& l, const std::string& t, float h, float x, float y, float rot,
                int32_t g, int32_t c) override {
    entita.push_back("TEXT " + l + " " + t + " " + N(h) + " " + N(x) + " " + N(y) + " " + N(rot) +
                     " " + N(g) + " " + N(c));
  }
};

// Echoes one entity of each kind from the works layer and expects them only if the flag is set and
// an open writer is installed. Shifts 1 and 2 with scale 2 turn P(4, 6) into (3, 1) and X(8) into
// 5, while L(4) is a length, so it is halved to 2 and not shifted.
TEST(DisegnaSezione, LayersEchoToAnOpenWriterOnlyWithTheDxfFlag) {
  ScrittoreFinto scrittore;
  PortaDxf* precedente = InstallaDxfEsportazione(&scrittore);
  StratiSezione strati;
  strati.Opere = [](ContestoDisegno& c) {
    const PuntoUtente a = c.t.P(4, 6);
    c.eco.Linea(a.x, a.y, c.t.X(8), c.t.Y(6), 5);
    c.eco.Box(0, 0, c.t.L(4), 1);
    c.eco.Arco(1, 1, 2, 0, 90);
    c.eco.Cerchio(1, 1, 2);
    c.eco.Testo("1.5", a.x, a.y);
  };
  struct Caso {
    const char* nome;
    int16_t dxf;
    bool aperto;
    bool installato;
    std::vector<std::string> attese;
  };
  // Each step's echo goes on the layer of its kind: the works' on OPERE.
  const std::vector<std::string> eco = {"LINE OPERE 3 1 5 1 5", "BOX OPERE 0 0 2 1 0",
                                        "ARC OPERE 1 1 2 0 90 0", "CIRCLE OPERE 1 1 2",
                                        "TEXT OPERE 1.5 0.6 3 1 0 0 0"};
  const Caso casi[] = {{"export", -1, true, true, eco},
                       {"canvas redraw", 0, true, true, {}},
                       {"writer closed", -1, false, true, {}},
                       {"no writer", -1, true, false, {}}};
  for (const auto& c : casi) {
    scrittore.entita.clear();
    scrittore.aperto = c.aperto;
    InstallaDxfEsportazione(c.installato ? &scrittore : nullptr);
    Progetto p;
    AzzeraProgetto(p);
    ImpostazioniDisegno imp;
    // Becomes the height in the TEXT entity, as the echo call itself passes none.
    imp.AltezzaTestoDXFCorrente = 0.6f;
    SuperficieRegistrazione s;
    DisegnaSezione(s, p, imp, -1, c.dxf, 1, 2, 2, strati);
    EXPECT_EQ(scrittore.entita, c.attese) << c.nome;
  }
  // The writer is a local of this test, so the global pointer must not keep it after the return.
  InstallaDxfEsportazione(precedente);
}

}  // namespace
}  // namespace vardo
