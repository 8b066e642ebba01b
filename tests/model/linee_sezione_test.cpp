/*
 * Checks the geometry of a section held in a Progetto: fitting new stratum lines, building stratum
 * polygons, extending water tables, mirroring the section, placing works on the ground, and
 * computing extents and grid. Sezione gives a ground line from x = 0 to 30, TreStrati adds two
 * lines and OgniDato adds positioned data, so a change to the first shifts expected numbers in
 * many tests. Arrays mostly count from 1 with element 0 as filler. Redraw and image-check hooks
 * outlive a test unless removed, and RisponditoreTest takes the user's place for messages and
 * answers.
 */
#include "model/linee_sezione.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/cobj.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

struct XY {
  float x, y;
};

// Element 0 is a blank record, so the first point lands at index 1 and UBound equals the number of
// points.
std::vector<RecordVertice> Vertici(std::initializer_list<XY> punti) {
  std::vector<RecordVertice> v(1);
  for (const XY& p : punti) v.push_back({p.x, p.y, kFalso});
  return v;
}

RecordLineaSezione Linea(std::initializer_list<XY> punti) {
  RecordLineaSezione l;
  l.Vertici = Vertici(punti);
  // The count is stored apart from the array and decides how many vertices are used, so it is set
  // to match here.
  l.NumeroVertici = static_cast<int16_t>(punti.size());
  return l;
}

void Buffer(std::initializer_list<XY> punti, std::vector<float>& xs, std::vector<float>& ys,
            int16_t& n) {
  xs.assign(1, 0.0f);
  ys.assign(1, 0.0f);
  for (const XY& p : punti) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  n = static_cast<int16_t>(punti.size());
}

void AttesiBuffer(const std::vector<XY>& attesi, const std::vector<float>& xs,
                  const std::vector<float>& ys, int16_t n) {
  // Count and both upper bounds are checked first because the loop indexes both buffers; a failed
  // ASSERT leaves this helper, not the calling test. The tolerance of 1e-3 allows for expected
  // values rounded to four decimals.
  ASSERT_EQ(n, static_cast<int16_t>(attesi.size()));
  ASSERT_EQ(UBound(xs), n);
  ASSERT_EQ(UBound(ys), n);
  for (std::size_t i = 0; i < attesi.size(); ++i) {
    EXPECT_NEAR(xs[i + 1], attesi[i].x, 1e-3) << "point " << i + 1;
    EXPECT_NEAR(ys[i + 1], attesi[i].y, 1e-3) << "point " << i + 1;
  }
}

// Ground profile: a level stretch, a slope up to x = 20 and a level crest.
Progetto Sezione() {
  Progetto p;
  p.ModelloSezione.LineeSezione[0] = Linea({{0, 10}, {10, 10}, {20, 15}, {30, 15}});
  p.ModelloSezione.ProfiloTerreno = p.ModelloSezione.LineeSezione[0].Vertici;
  return p;
}

// ---- InserisciLineaStrato ------------------------------------------------------------------

TEST(InserisciLineaStrato, NewLinesMeetTheLineAbove) {
  struct Caso {
    const char* nome;
    std::initializer_list<XY> nuova;
    std::vector<XY> attesa;
    std::size_t messaggi;
  };
  // The end points are moved, not supplemented: from (15, 6) through (5, 5) the slope 0.1 gives
  // 4.5 at x = 0, and the drawn (5, 5) is gone. At the outcrop y = 27 - x meets the ground 5 + x /
  // 2 at (14.6667, 12.3333). In the steep case slope 5 reaches the bottom -40 at x = 2. In the
  // last case the stretch from (15, 6) to (35, 7) is cut at x = 30, giving 6.75.
  const Caso casi[] = {
      // Both ends prolonged onto the left and right sides of the closing box.
      {"inside", {{5, 5}, {15, 6}, {25, 7}}, {{0, 4.5f}, {15, 6}, {30, 7.5f}}, 0},
      {"two points", {{5, 5}, {25, 6}}, {{0, 4.75f}, {30, 6.25f}}, 0},
      // Starts above the ground: the ground's vertices up to the outcrop come first.
      {"outcrop at the start",
       {{14, 13}, {16, 11}, {25, 9}},
       {{0, 10}, {10, 10}, {14.6667f, 12.3333f}, {16, 11}, {30, 7.8889f}},
       0},
      // Ends on the crest: the ground's vertices beyond it are taken over.
      {"outcrop at the end",
       {{5, 5}, {15, 8}, {18, 12}},
       {{0, 3.5f}, {15, 8}, {20.25f, 15}, {30, 15}},
       0},
      // The start prolongation meets the bottom of the box: its left corner comes first.
      {"steep start", {{10, 0}, {11, 5}, {25, 6}}, {{0, -40}, {2, -40}, {11, 5}, {30, 6.3571f}}, 0},
      // The last two points lie right of the line above: cut after the first of them.
      {"beyond the end", {{5, 5}, {15, 6}, {35, 7}, {40, 8}}, {{0, 4.5f}, {15, 6}, {30, 6.75f}}, 1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RisponditoreTest r;
    int ridisegni = 0;
    InstallaRidisegno([&] { ++ridisegni; });
    Progetto p = Sezione();
    const auto sopra = p.ModelloSezione.LineeSezione;
    std::vector<float> xs, ys;
    int16_t n = 0;
    Buffer(c.nuova, xs, ys, n);
    InserisciLineaStrato(p, xs, ys, n, 1, 1);
    AttesiBuffer(c.attesa, xs, ys, n);
    EXPECT_EQ(r.messaggi.size(), c.messaggi);
    EXPECT_EQ(ridisegni, 1);
    EXPECT_EQ(p.ModelloSezione.LineeSezione, sopra) << "the line above is never changed";
    // The callback refers to a counter local to this pass of the loop, so it is removed before the
    // next one.
    InstallaRidisegno(nullptr);
  }
}

TEST(InserisciLineaStrato, LinesAlreadyAcrossTheSectionAndRefusals) {
  RisponditoreTest r;
  int ridisegni = 0;
  InstallaRidisegno([&] { ++ridisegni; });
  Progetto p = Sezione();
  std::vector<float> xs, ys;
  int16_t n = 0;

  // The ends already lie on x = 0 and x = 30, so there is nothing to prolong and the redraw flag
  // has no effect.
  Buffer({{0, 5}, {12, 4}, {30, 5}}, xs, ys, n);
  InserisciLineaStrato(p, xs, ys, n, 1, 1);
  AttesiBuffer({{0, 5}, {12, 4}, {30, 5}}, xs, ys, n);
  EXPECT_EQ(ridisegni, 0) << "an unchanged line draws nothing";

  Buffer({{5, 5}, {25, 6}}, xs, ys, n);
  // Place 0 is the ground itself, with no line above to fit to: one message, buffers unchanged.
  InserisciLineaStrato(p, xs, ys, n, 0, 1);
  AttesiBuffer({{5, 5}, {25, 6}}, xs, ys, n);
  ASSERT_EQ(r.messaggi.size(), 1u);
  EXPECT_EQ(ridisegni, 0);

  // A zero count wins over the two points still in the buffers: nothing happens, and the message
  // count stays at one.
  n = 0;
  InserisciLineaStrato(p, xs, ys, n, 1, 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(r.messaggi.size(), 1u);

  // No redraw asked for.
  Buffer({{5, 5}, {15, 6}, {25, 7}}, xs, ys, n);
  InserisciLineaStrato(p, xs, ys, n, 1, 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(ridisegni, 0);
  InstallaRidisegno(nullptr);
}

// ---- PoligonoStrato -------------------------------------------------------------------------

Progetto TreStrati() {
  Progetto p = Sezione();
  auto& ms = p.ModelloSezione;
  ms.LineeSezione.push_back(Linea({{0, 6}, {30, 8}}));
  ms.LineeSezione.push_back(Linea({{0, 3}, {30, 2}}));
  ms.ProfonditaBedrock = 5;
  ms.PoligoniStrati.resize(4);
  return p;
}

std::vector<XY> Punti(const std::vector<Punto>& v) {
  std::vector<XY> r;
  for (std::size_t i = 1; i < v.size(); ++i) r.push_back({v[i].X, v[i].Y});
  return r;
}

void AttesiPunti(const std::vector<XY>& attesi, const std::vector<Punto>& punti) {
  const auto v = Punti(punti);
  ASSERT_EQ(v.size(), attesi.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    EXPECT_FLOAT_EQ(v[i].x, attesi[i].x) << "point " << i + 1;
    EXPECT_FLOAT_EQ(v[i].y, attesi[i].y) << "point " << i + 1;
  }
}

TEST(PoligonoStrato, ThreeStrataBetweenTheirLinesAndTheBedrock) {
  Progetto p = TreStrati();
  auto& poligoni = p.ModelloSezione.PoligoniStrati;
  for (int16_t k = 1; k <= 3; ++k) {
    // The output vector lives inside p, so resizing PoligoniStrati during the call would leave the
    // reference dangling.
    EXPECT_EQ(PoligonoStrato(p, k, poligoni[static_cast<std::size_t>(k)].Punti), kVero);
    // PoligonoStrato is handed the points alone, so the count is brought into line here before the
    // polygons are searched.
    poligoni[static_cast<std::size_t>(k)].NumeroVertici =
        static_cast<int16_t>(UBound(poligoni[static_cast<std::size_t>(k)].Punti));
  }
  AttesiPunti({{0, 6}, {30, 8}, {30, 15}, {20, 15}, {10, 10}, {0, 10}}, poligoni[1].Punti);
  AttesiPunti({{0, 3}, {30, 2}, {30, 8}, {0, 6}}, poligoni[2].Punti);
  // The lowest stratum: the lowest section point (2) less the bedrock depth (5).
  AttesiPunti({{0, -3}, {30, -3}, {30, 2}, {0, 3}}, poligoni[3].Punti);

  EXPECT_EQ(PoligonoContenente(poligoni, 5, 8), 1);
  EXPECT_EQ(PoligonoContenente(poligoni, 25, 4), 2);
  EXPECT_EQ(PoligonoContenente(poligoni, 15, 0), 3);
}

// A line may hold as many vertices as its 16-bit count allows: the loops over it must end.
TEST(PoligonoStrato, ProfileWithTheLargestVertexCount) {
  Progetto p = Sezione();
  RecordLineaSezione& suolo = p.ModelloSezione.LineeSezione[0];
  suolo.Vertici.assign(1, RecordVertice{});
  // 32767 is the largest int16_t. A 16-bit counter tested with <= against it could not get past
  // the bound, so the index here is an int.
  for (int i = 1; i <= 32767; ++i)
    suolo.Vertici.push_back({static_cast<float>(i) * 0.01f, 10.0f, kFalso});
  suolo.NumeroVertici = 32767;
  p.ModelloSezione.ProfonditaBedrock = 5;
  std::vector<Punto> punti;
  ASSERT_EQ(PoligonoStrato(p, 1, punti), kVero);
  // With a single line, its 32767 points are joined by the two floor corners at 10 - 5 = 5.
  EXPECT_EQ(UBound(punti), 32767 + 2);
  float xmax = 0, ymax = 0, xmin = 0, ymin = 0;
  EstensioneModello(p, xmax, ymax, xmin, ymin);
  EXPECT_FLOAT_EQ(xmax, 32767.0f * 0.01f);
  EXPECT_FLOAT_EQ(ymin, 5.0f);
}

TEST(PoligonoStrato, EmptyLinesAndEmptyGround) {
  Progetto p = TreStrati();
  p.ModelloSezione.LineeSezione[2] = RecordLineaSezione{};
  p.ModelloSezione.LineeSezione[2].Vertici.resize(1);
  std::vector<Punto> punti;
  EXPECT_EQ(PoligonoStrato(p, 2, punti), kVero);
  // Lowest point now 6 (line 1), bedrock 5 below it.
  AttesiPunti({{0, 1}, {30, 1}, {30, 8}, {0, 6}}, punti);

  // A ground line from right to left still spans from the smaller to the larger x.
  Progetto q = TreStrati();
  InvertiVertici(q.ModelloSezione.LineeSezione[0].Vertici);
  EXPECT_EQ(PoligonoStrato(q, 1, punti), kVero);
  AttesiPunti({{0, 6}, {30, 8}, {0, 10}, {10, 10}, {20, 15}, {30, 15}}, punti);

  Progetto vuoto;
  // Given content beforehand: a kFalso return has to leave the output as it was.
  punti = {{}, {1, 1}};
  EXPECT_EQ(PoligonoStrato(vuoto, 1, punti), kFalso);
  EXPECT_EQ(punti.size(), 2u);
  EXPECT_EQ(PoligonoStrato(p, 5, punti), kFalso) << "no such stratum";
}

// ---- CompletaFalda --------------------------------------------------------------------------

TEST(CompletaFalda, EndsInsideTheProfileAreExtendedOnYes) {
  struct Caso {
    const char* nome;
    std::initializer_list<XY> falda;
    std::vector<Risposta> risposte;
    std::size_t domande;
    std::vector<XY> attesa;
  };
  // Unlike a new stratum line, a water table keeps its drawn end points and gains one beyond them:
  // slope 0.1 from (5, 8) gives 7.5 at x = 0, and from (25, 10) gives 10.5 at x = 30. The first
  // answer belongs to the left end, the second to the right.
  const Caso casi[] = {
      {"both ends",
       {{5, 8}, {15, 9}, {25, 10}},
       {Risposta::Si, Risposta::Si},
       2,
       {{0, 7.5f}, {5, 8}, {15, 9}, {25, 10}, {30, 10.5f}}},
      {"downhill only",
       {{5, 8}, {15, 9}, {25, 10}},
       {Risposta::Si, Risposta::No},
       2,
       {{0, 7.5f}, {5, 8}, {15, 9}, {25, 10}}},
      {"no answer",
       {{5, 8}, {15, 9}, {25, 10}},
       {Risposta::No, Risposta::No},
       2,
       {{5, 8}, {15, 9}, {25, 10}}},
      {"ends within 0.5",
       {{0.4f, 8}, {15, 9}, {29.6f, 10}},
       {},
       0,
       {{0.4f, 8}, {15, 9}, {29.6f, 10}}},
      {"two points ask nothing", {{5, 8}, {25, 10}}, {}, 0, {{5, 8}, {25, 10}}},
  };
  const auto profilo = Vertici({{0, 10}, {10, 10}, {20, 15}, {30, 15}});
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    RisponditoreTest r;
    // Answers have to be queued before the call, since the questions come up inside it.
    for (Risposta a : c.risposte) r.Rispondi(a);
    std::vector<float> xs, ys;
    int16_t n = 0;
    Buffer(c.falda, xs, ys, n);
    std::vector<RecordVertice> destinazione = Vertici({{1, 1}});
    // The mark sits on a record that exists before the call: its coordinates are overwritten while
    // the flag stays, so the array has to be resized and not rebuilt.
    destinazione[1].Selezionato = kVero;
    int16_t numero = 0;
    CompletaFalda(n, profilo, xs, ys, destinazione, numero);
    EXPECT_EQ(r.domande.size(), c.domande);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(UBound(xs), 0);
    EXPECT_EQ(UBound(ys), 0);
    ASSERT_EQ(numero, static_cast<int16_t>(c.attesa.size()));
    ASSERT_EQ(UBound(destinazione), numero);
    for (std::size_t i = 0; i < c.attesa.size(); ++i) {
      EXPECT_NEAR(destinazione[i + 1].X, c.attesa[i].x, 1e-4);
      EXPECT_NEAR(destinazione[i + 1].Y, c.attesa[i].y, 1e-4);
    }
    EXPECT_EQ(destinazione[1].Selezionato, kVero) << "existing records are kept";
  }
}

// ---- SpecchiaSezione ------------------------------------------------------------------------

// One datum of every positioned kind, on a profile from x = 0 to x = 30.
Progetto OgniDato() {
  Progetto p = TreStrati();
  auto& ms = p.ModelloSezione;
  // Index 2 is not its own mirror image: with four vertices, a reversal of whole records would
  // carry this flag to index 3.
  ms.ProfiloTerreno[2].Selezionato = kVero;
  ms.FaldaCorrente.Vertici = Vertici({{5, 8}, {25, 10}});
  p.Falde.push_back({});
  p.Falde[1].Vertici = ms.FaldaCorrente.Vertici;
  ms.LineePiezometriche = {RecordFalda{}, RecordFalda{}};
  ms.LineePiezometriche[1].Vertici = Vertici({{2, 9}, {6, 9}});
  ms.SuperficiQualsiasi = {RecordSuperficieQualsiasi{}, RecordSuperficieQualsiasi{}};
  ms.SuperficiQualsiasi[1].Vertici = Vertici({{4, 10}, {8, 5}, {20, 15}});
  ms.ProvePenetrometriche = {RecordProvaPenetrometrica{}, RecordProvaPenetrometrica{}};
  ms.ProvePenetrometriche[1].Posizione = {7, 10};
  ms.DatiMaglia.MagliaXMin = 2;
  ms.DatiMaglia.MagliaXMax = 9;
  ms.DatiMaglia.MagliaYMin = 20;
  ms.VincoliRicerca.PuntoVincoloX = 11;
  ms.VincoliRicerca.TrePuntiVincolo[3] = {12, 1};
  ms.VincoliRicerca.ZoneVincolo[4] = {13, 1};
  p.Piezometri.push_back({});
  p.Piezometri[1].X = 14;
  p.Opere.MuriSezione.push_back({});
  p.Opere.MuriSezione[1].Posizione = {12, 9};
  p.Opere.PaliSezione.push_back({});
  p.Opere.PaliSezione[1].Testa = {18, 14};
  // Offsets are signed by side, so mirroring has to negate them instead of subtracting them from
  // 30.
  p.Opere.PaliSezione[1].ScostamentoX = 0.5f;
  p.Opere.TirantiSezione.push_back({});
  p.Opere.TirantiSezione[1].Posizione = {16, 13};
  p.Opere.TirantiSezione[1].ScostamentoX = -0.25f;
  p.OpereTerraRinforzata.push_back({});
  p.OpereTerraRinforzata[1].X = 17;
  p.ElementiRinforzo.push_back({});
  p.ElementiRinforzo[1].X = 19;
  p.CarichiDistribuiti.push_back({});
  p.CarichiDistribuiti[1].Inizio = {22, 15};
  p.CarichiDistribuiti[1].Fine = {26, 15};
  p.CarichiConcentrati.push_back({});
  p.CarichiConcentrati[1].Punto = {3, 10};
  p.CarichiConcentrati[1].Fx = 4;
  p.CarichiConcentrati[1].Fy = -6;
  p.CarichiConcentrati[1].M = 2;
  p.ImmaginiRaster.push_back({});
  p.ImmaginiRaster[1].Ancoraggio = {1, 1};
  // The collection counts from 1: the line becomes Item(1), the text Item(2). A line is mirrored
  // through its vertices, a text through its left edge and width.
  cObj& linea = p.CollezioneOggetti.Add();
  linea.ClassType = "LINE";
  linea.AddVert(1, 2);
  linea.AddVert(5, 2);
  cObj& testo = p.CollezioneOggetti.Add();
  testo.ClassType = "TEXT";
  testo.Xpos = 2;
  testo.Ypos = 20;
  testo.Width = 6;
  p.SerieVincoli = {RecordSerieVincolo{}};
  p.SerieVincoli[0].Punti = Vertici({{1, 1}, {3, 2}});
  p.DatiScavo.X = 4;
  // X is the left edge of the excavation and Lunghezza its width, so the mirrored position is 30 -
  // 4 - 5 = 21.
  p.DatiScavo.Lunghezza = 5;
  p.DatiScavo.ProfiloScavo = Vertici({{3, 10}, {4, 5}, {9, 5}});
  p.GradonaturaXInizio = 20;
  p.GradonaturaXFine = 28;
  p.OperaImportataX = {0, 21};
  p.OperaImportataY = {0, 3};
  p.PoligonoImportatoX = {0, 23};
  p.PoligonoImportatoY = {0, 4};
  return p;
}

TEST(SpecchiaSezione, EveryPositionedDatumMirrorsAboutTheEndOfTheProfile) {
  Progetto p = OgniDato();
  const Progetto prima = p;
  // Here x becomes 30 - x, where 30 is the last x of the ground profile, and the section's lines
  // are reversed so that x still rises.
  SpecchiaSezione(p);
  const auto& ms = p.ModelloSezione;
  const auto& suolo = ms.ProfiloTerreno;
  EXPECT_FLOAT_EQ(suolo[1].X, 0);
  EXPECT_FLOAT_EQ(suolo[1].Y, 15);
  EXPECT_FLOAT_EQ(suolo[3].X, 20);
  EXPECT_FLOAT_EQ(suolo[3].Y, 10);
  EXPECT_EQ(suolo[2].Selezionato, kVero) << "flags stay at their indexes";
  EXPECT_FLOAT_EQ(ms.LineeSezione[1].Vertici[1].X, 0);
  EXPECT_FLOAT_EQ(ms.LineeSezione[1].Vertici[1].Y, 8);
  // Lines keep running in the order of x.
  EXPECT_FLOAT_EQ(ms.FaldaCorrente.Vertici[1].X, 5);
  EXPECT_FLOAT_EQ(ms.FaldaCorrente.Vertici[1].Y, 10);
  EXPECT_EQ(p.Falde[1].Vertici, ms.FaldaCorrente.Vertici) << "the list matches the working table";
  EXPECT_FLOAT_EQ(ms.LineePiezometriche[1].Vertici[1].X, 24);
  EXPECT_FLOAT_EQ(ms.SuperficiQualsiasi[1].Vertici[1].X, 10);
  EXPECT_FLOAT_EQ(ms.SuperficiQualsiasi[1].Vertici[3].X, 26);
  EXPECT_FLOAT_EQ(ms.SuperficiQualsiasi[1].Vertici[3].Y, 10);
  EXPECT_FLOAT_EQ(p.SerieVincoli[0].Punti[1].X, 27);
  EXPECT_FLOAT_EQ(p.DatiScavo.ProfiloScavo[1].X, 21);
  EXPECT_FLOAT_EQ(ms.ProvePenetrometriche[1].Posizione.X, 23);
  // Ranges exchange their bounds; a box is placed by its far edge.
  EXPECT_FLOAT_EQ(ms.DatiMaglia.MagliaXMin, 21);
  // The range 2 to 9 becomes 30 - 9 = 21 to 30 - 2 = 28; without the exchange the minimum would be
  // the larger.
  EXPECT_FLOAT_EQ(ms.DatiMaglia.MagliaXMax, 28);
  EXPECT_FLOAT_EQ(ms.DatiMaglia.MagliaYMin, 20);
  EXPECT_FLOAT_EQ(p.GradonaturaXInizio, 2);
  EXPECT_FLOAT_EQ(p.GradonaturaXFine, 10);
  EXPECT_FLOAT_EQ(p.DatiScavo.X, 21);
  EXPECT_DOUBLE_EQ(p.CollezioneOggetti.Item(2)->Xpos, 22);
  double x = 0, y = 0;
  // An object's vertices keep their order, so vertex 2 is still the one that was at x = 5.
  p.CollezioneOggetti.Item(1)->GetVert(2, x, y);
  EXPECT_DOUBLE_EQ(x, 25);
  EXPECT_DOUBLE_EQ(y, 2);
  EXPECT_FLOAT_EQ(ms.VincoliRicerca.PuntoVincoloX, 19);
  EXPECT_FLOAT_EQ(ms.VincoliRicerca.TrePuntiVincolo[3].X, 18);
  EXPECT_FLOAT_EQ(ms.VincoliRicerca.ZoneVincolo[4].X, 17);
  EXPECT_DOUBLE_EQ(p.Piezometri[1].X, 16);
  // Works and loads, with the side-signed values negated.
  EXPECT_FLOAT_EQ(p.Opere.MuriSezione[1].Posizione.X, 18);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.X, 12);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].ScostamentoX, -0.5f);
  EXPECT_FLOAT_EQ(p.Opere.TirantiSezione[1].Posizione.X, 14);
  EXPECT_FLOAT_EQ(p.Opere.TirantiSezione[1].Posizione.Y, 13);
  EXPECT_FLOAT_EQ(p.Opere.TirantiSezione[1].ScostamentoX, 0.25f);
  EXPECT_FLOAT_EQ(p.OpereTerraRinforzata[1].X, 13);
  EXPECT_FLOAT_EQ(p.ElementiRinforzo[1].X, 11);
  // Start and end keep their roles, so the start now has the larger x.
  EXPECT_FLOAT_EQ(p.CarichiDistribuiti[1].Inizio.X, 8);
  EXPECT_FLOAT_EQ(p.CarichiDistribuiti[1].Fine.X, 4);
  EXPECT_FLOAT_EQ(p.CarichiConcentrati[1].Punto.X, 27);
  // A mirror reverses the horizontal force and the sense of rotation of the moment, while the
  // vertical force stays.
  EXPECT_FLOAT_EQ(p.CarichiConcentrati[1].Fx, -4);
  EXPECT_FLOAT_EQ(p.CarichiConcentrati[1].Fy, -6);
  EXPECT_FLOAT_EQ(p.CarichiConcentrati[1].M, -2);
  EXPECT_FLOAT_EQ(p.OperaImportataX[1], 9);
  EXPECT_FLOAT_EQ(p.PoligonoImportatoX[1], 7);
  EXPECT_FLOAT_EQ(p.PoligonoImportatoY[1], 4);
  // Raster images stay on their calibrated background.
  EXPECT_EQ(p.ImmaginiRaster, prima.ImmaginiRaster);

  // The first vertex at x = 0: a second mirror restores everything.
  SpecchiaSezione(p);
  // The comparison can be exact because these values and 30 - x are held without rounding. With a
  // profile from 5 to 30 it would fail: the first mirror gives 0 to 25, and the second works from
  // 25, so x comes back as x - 5.
  EXPECT_EQ(p.ModelloSezione, prima.ModelloSezione);
  EXPECT_EQ(p.Opere, prima.Opere);
  EXPECT_EQ(p.CarichiConcentrati, prima.CarichiConcentrati);
  EXPECT_EQ(p.CarichiDistribuiti, prima.CarichiDistribuiti);
  EXPECT_EQ(p.Falde, prima.Falde);
  EXPECT_EQ(p.CollezioneOggetti, prima.CollezioneOggetti);
  EXPECT_EQ(p.DatiScavo.ProfiloScavo, prima.DatiScavo.ProfiloScavo);
  EXPECT_EQ(p.GradonaturaXInizio, prima.GradonaturaXInizio);

  Progetto vuoto;
  SpecchiaSezione(vuoto);
  EXPECT_EQ(vuoto.ModelloSezione, Progetto{}.ModelloSezione);

  // Empty lines (no vertex, not even element 0) are left alone.
  Progetto senzaFalda = Sezione();
  senzaFalda.ModelloSezione.FaldaCorrente.Vertici.clear();
  // Size 0 differs from the usual single filler element: size() - 1 is unsigned and would wrap, so
  // an index derived from it needs this case excluded.
  senzaFalda.SerieVincoli[0].Punti.clear();
  SpecchiaSezione(senzaFalda);
  EXPECT_TRUE(senzaFalda.ModelloSezione.FaldaCorrente.Vertici.empty());
}

TEST(InvertiVertici, ReversesRecordsAndClearsElementZero) {
  auto v = Vertici({{1, 1}, {2, 2}, {3, 3}});
  v[0] = {9, 9, kVero};
  v[1].Selezionato = kVero;
  InvertiVertici(v);
  EXPECT_EQ(v[0], RecordVertice{});
  EXPECT_EQ(v[1], (RecordVertice{3, 3, kFalso}));
  // Flags travel with their records here, while SpecchiaSezione keeps them at their indexes.
  EXPECT_EQ(v[3], (RecordVertice{1, 1, kVero}));
}

// ---- works on the ground profile ------------------------------------------------------------

TEST(PuntoLungoProfilo, FollowsTheSlopeUnderTheStart) {
  struct Caso {
    float x, y, L, xAtteso, yAtteso;
  };
  // L is measured along x, not along the slope: from (12, 11) four units give x = 16 and 4 * 0.5 =
  // 2 in height. At x = 10 two segments touch, and the rising one applies; off the segments the
  // slope is taken as 0.
  const Caso casi[] = {
      {12, 11, 4, 16, 13},  // on the slope (0.5)
      {10, 10, 4, 14, 12},  // a segment's first x belongs to it
      {5, 10, 4, 9, 10},    // level
      {30, 15, 4, 34, 15},  // the last x belongs to no segment
      {-5, 10, 4, -1, 10},  // off the profile
  };
  Progetto p = Sezione();
  for (const Caso& c : casi) {
    float xf = 0, yf = 0;
    PuntoLungoProfilo(p, c.x, c.y, xf, yf, c.L);
    EXPECT_FLOAT_EQ(xf, c.xAtteso) << c.x;
    EXPECT_FLOAT_EQ(yf, c.yAtteso) << c.x;
  }
  Progetto vuoto;
  float xf = 0, yf = 0;
  PuntoLungoProfilo(vuoto, 1, 2, xf, yf, 3);
  EXPECT_FLOAT_EQ(xf, 4);
  EXPECT_FLOAT_EQ(yf, 2);
}

TEST(PlaceOnProfile, WallsPilesAndAnchorsOnTheProfile) {
  Progetto p = Sezione();
  const auto& suolo = p.ModelloSezione.LineeSezione[0].Vertici;
  p.Opere.MuriSezione.resize(2);
  p.Opere.PaliSezione.resize(2);
  p.Opere.TirantiSezione.resize(2);

  // The y argument 999 is ignored: the ground at 14 is 12, and the last argument lowers the wall
  // by 1.5.
  PosizionaMuroSuProfilo(p, suolo, 14, 999, 1, 1.5f);
  EXPECT_FLOAT_EQ(p.Opere.MuriSezione[1].Posizione.X, 14);
  EXPECT_FLOAT_EQ(p.Opere.MuriSezione[1].Posizione.Y, 10.5f);
  PosizionaMuroSuProfilo(p, suolo, 40, 0, 1, 0);  // beyond the profile: unchanged
  EXPECT_FLOAT_EQ(p.Opere.MuriSezione[1].Posizione.X, 14);
  PosizionaMuroSuProfilo(p, suolo, 5, 0, 7, 0);  // no such wall: nothing happens

  // Index and coordinates come in another order than for walls. On the profile y is taken from the
  // ground, 13 at x = 16; off it a pile takes the given point, where a wall stays put.
  PosizionaPaloSuProfilo(p, suolo, 1, 16, 100);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.X, 16);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.Y, 13);
  PosizionaPaloSuProfilo(p, suolo, 1, 45, 3);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.X, 45);
  EXPECT_FLOAT_EQ(p.Opere.PaliSezione[1].Testa.Y, 3);

  // An anchor keeps its y and looks for the x where the ground has that height: 12 is reached at x
  // = 14, and 500 is 486 away, within the limit of 1000. At 1015 the distance is 1001, so nothing
  // changes.
  EXPECT_EQ(PosizionaTiranteSuProfilo(p, suolo, 1, 500, 12), kVero);
  EXPECT_FLOAT_EQ(p.Opere.TirantiSezione[1].Posizione.X, 14);
  EXPECT_FLOAT_EQ(p.Opere.TirantiSezione[1].Posizione.Y, 12);
  EXPECT_EQ(PosizionaTiranteSuProfilo(p, suolo, 1, 1015, 12), kFalso) << "more than 1000 away";
  EXPECT_FLOAT_EQ(p.Opere.TirantiSezione[1].Posizione.X, 14);
  EXPECT_EQ(PosizionaTiranteSuProfilo(p, suolo, 3, 14, 12), kFalso);
}

// ---- buffers and vertex search --------------------------------------------------------------

TEST(CaricaVerticiInBuffer, CopiesTheVerticesAndRedraws) {
  int ridisegni = 0;
  InstallaRidisegno([&] { ++ridisegni; });
  const auto v = Vertici({{1, 2}, {3, 4}, {5, 6}});
  std::vector<float> xs, ys;
  int16_t nb = -7;
  int16_t n = 2;
  CaricaVerticiInBuffer(n, v, nb, xs, ys);
  AttesiBuffer({{1, 2}, {3, 4}}, xs, ys, nb);
  // n is passed by reference and corrected: a negative count becomes 0 and empties the buffers. A
  // count above 3 stops at the last vertex. The redraw runs in these cases too.
  n = -3;
  CaricaVerticiInBuffer(n, v, nb, xs, ys);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(nb, 0);
  n = 9;  // more than the array holds
  CaricaVerticiInBuffer(n, v, nb, xs, ys);
  EXPECT_EQ(nb, 3);
  EXPECT_EQ(ridisegni, 3);
  InstallaRidisegno(nullptr);
}

TEST(CercaVerticeProfilo, FirstVertexWithinToleranceButNotOnIt) {
  const auto profilo = Vertici({{0, 0}, {1, 0}, {1.2f, 0}});
  int16_t i = 5;
  EXPECT_EQ(CercaVerticeProfilo(1.15f, 0, profilo, 0.5f, i), PuntatoreMouse::Vertice);
  EXPECT_EQ(i, 2) << "the first within the tolerance, not the nearest";
  // Vertex 1 is at distance 0 and is passed over, and vertex 2 at distance 1 is out of reach.
  EXPECT_EQ(CercaVerticeProfilo(0, 0, profilo, 0.1f, i), PuntatoreMouse::Croce) << "distance 0";
  EXPECT_EQ(i, 0);
  EXPECT_EQ(CercaVerticeProfilo(5, 5, profilo, 0.5f, i), PuntatoreMouse::Croce);
  EXPECT_EQ(i, 0);
}

// ---- texts ----------------------------------------------------------------------------------

TEST(MostraNomeMetodo, NamesOfTheNineMethods) {
  const char* const attesi[] = {
      "",        "Fellenius",         "Bishop",    "Janbu", "Bell", "DEM", "Sarma",
      "Spencer", "Morgenstern Price", "ZengLiang", ""};
  Progetto p;
  // 0 and 10 lie just outside the methods 1 to 9: the name is then empty, but the caption keeps
  // its empty brackets.
  for (int16_t m = 0; m <= 10; ++m) {
    p.ModelloSezione.MetodoCalcolo = m;
    std::string didascalia;
    EXPECT_EQ(MostraNomeMetodo(p, didascalia), attesi[m]);
    EXPECT_EQ(didascalia, TestoLingua(782, "Opzioni di analisi") + " (" + attesi[m] + ")");
  }
}

TEST(PathTexts, AbbreviationAndFileName) {
  const std::string trenta(30, 'a');
  EXPECT_EQ(AbbreviaPercorso(trenta), trenta);
  // One character over the limit of 30: the first 15 and the last 15 stay, and the X between them
  // gives way to three dots. The result has 33 characters, more than the input.
  const std::string trentuno = "abcdefghijklmnoXpqrstuvwxyz1234";
  ASSERT_EQ(trentuno.size(), 31u);
  EXPECT_EQ(AbbreviaPercorso(trentuno), "abcdefghijklmno...pqrstuvwxyz1234");
  // Characters, not bytes: 30 accented letters are not cut, 31 are cut between characters.
  std::string accenti;
  // One letter in two UTF-8 bytes, so 30 letters are 60 bytes and a limit counted in bytes would
  // cut them.
  for (int i = 0; i < 30; ++i) accenti += "\xC3\xA8";
  EXPECT_EQ(AbbreviaPercorso(accenti), accenti);
  const std::string abbreviato = AbbreviaPercorso(accenti + "\xC3\xA8");
  EXPECT_EQ(abbreviato.size(), 15u * 2 + 3 + 15u * 2);

  EXPECT_EQ(NomeFileSolo("C:\\progetti\\pendio.sta"), "pendio.sta");
  EXPECT_EQ(NomeFileSolo("/home/utente/pendio.sta"), "pendio.sta");
  EXPECT_EQ(NomeFileSolo("pendio.sta"), "pendio.sta");
  EXPECT_EQ(NomeFileSolo("cartella\\"), "");
  const std::string lungo = std::string(300, 'c') + "\\nome.sta";
  EXPECT_EQ(NomeFileSolo(lungo), "nome.sta") << "no limit on where the last separator lies";
}

// ---- extents and grid -----------------------------------------------------------------------

class EstensioneModelloTest : public ::testing::Test {
 protected:
  // Runs even after a failed ASSERT, so an installed check cannot reach the next test; null brings
  // back the default signature check.
  void TearDown() override { InstallaCercaImmagine(nullptr); }
};

TEST_F(EstensioneModelloTest, EmptyModelOnlyWhenNothingIsCounted) {
  Progetto p;
  p.AiutiDisegno.GrigliaXMax = 7;
  float xmax = 0, ymax = 0, xmin = 0, ymin = 0;
  // With nothing to measure, a 100 by 100 area is reported in place of one without size.
  EstensioneModello(p, xmax, ymax, xmin, ymin);
  EXPECT_EQ(xmax, 100);
  EXPECT_EQ(ymax, 100);
  EXPECT_EQ(xmin, 0);
  EXPECT_EQ(ymin, 0);
  EXPECT_EQ(p.AiutiDisegno.GrigliaXMax, 100);
  EXPECT_EQ(p.AiutiDisegno.GrigliaYMax, 100);

  // A real section whose largest x is 0 (drawn left of the origin) is not empty.
  p.ModelloSezione.LineeSezione[0] = Linea({{-20, 5}, {0, 12}});
  p.ModelloSezione.ProfonditaBedrock = 3;
  // The lowest point 5 less the depth 3 gives ymin = 2. An xmax of 0 is a real result here, so
  // zero cannot serve as the sign of an empty model.
  EstensioneModello(p, xmax, ymax, xmin, ymin);
  EXPECT_EQ(xmax, 0);
  EXPECT_EQ(ymax, 12);
  EXPECT_EQ(xmin, -20);
  EXPECT_EQ(ymin, 2);
  EXPECT_EQ(p.QuotaMassimaModello, 12);
}

TEST_F(EstensioneModelloTest, SectionLinesImagesAndTheCentreGrid) {
  Progetto p = TreStrati();
  p.ModelloSezione.LineeSezione[1].NumeroVertici = 1;  // only vertex 1 counts
  p.ModelloSezione.LineeSezione[1].Vertici[1].X = -40;
  p.ImmaginiRaster.resize(3);
  // Reaches from x = 10 to 110, and its bottom at -60 becomes the lowest point, from which the
  // bedrock depth 5 gives -65.
  p.ImmaginiRaster[1] = {"mostrata.png", 100, 50, {10, -60}, {}, {}, kFalso};
  // Would stretch the extents to -900; the installed check returns 0 for this name, so the image
  // is left out.
  p.ImmaginiRaster[2] = {"mancante.png", 500, 500, {-900, -900}, {}, {}, kFalso};
  InstallaCercaImmagine([](const std::string& f) { return f == "mostrata.png" ? 3 : 0; });
  float xmax = 0, ymax = 0, xmin = 0, ymin = 0;
  EstensioneModello(p, xmax, ymax, xmin, ymin);
  EXPECT_EQ(xmax, 110);
  EXPECT_EQ(ymax, 15);
  EXPECT_EQ(xmin, -40);
  EXPECT_EQ(ymin, -65);

  p.ModelloSezione.TipoSuperficie = kSuperficiCircolari;
  // The centre grid's top counts for circular surfaces; with the zone search set below it no
  // longer does, and ymax falls back to the ground's 15.
  p.ModelloSezione.DatiMaglia.MagliaYMax = 40;
  EstensioneModello(p, xmax, ymax, xmin, ymin);
  EXPECT_EQ(ymax, 40);
  p.ModelloSezione.TipoRicerca = kRicercaZone;
  EstensioneModello(p, xmax, ymax, xmin, ymin);
  EXPECT_EQ(ymax, 15);
}

TEST_F(EstensioneModelloTest, DefaultImageCheckReadsTheSignature) {
  const auto cartella = std::filesystem::temp_directory_path() / "vardo_estensione";
  std::filesystem::create_directories(cartella);
  auto scrivi = [&](const char* nome, const std::string& contenuto) {
    // The temporary stream is closed at the end of the statement, so the bytes are written before
    // the check reads them. Binary mode keeps the line ends in the PNG signature unchanged.
    std::ofstream(cartella / nome, std::ios::binary) << contenuto;
    return (cartella / nome).string();
  };
  const std::string png = scrivi("a.png", std::string("\x89PNG\r\n\x1a\n", 8) + "resto");
  const std::string jpg = scrivi("b.jpg", "\xFF\xD8\xFF\xE0");
  const std::string bmp = scrivi("c.bmp", "BM....");
  const std::string gif = scrivi("d.gif", "GIF89a");
  // The extension says picture, the content does not, and content decides. The next file has one
  // byte, less than the two of a BMP signature.
  const std::string testo = scrivi("e.png", "not a picture");
  const std::string corto = scrivi("f.png", "B");
  EXPECT_NE(CercaImmagine(png), 0);
  EXPECT_NE(CercaImmagine(jpg), 0);
  EXPECT_NE(CercaImmagine(bmp), 0);
  EXPECT_NE(CercaImmagine(gif), 0);
  EXPECT_EQ(CercaImmagine(testo), 0);
  EXPECT_EQ(CercaImmagine(corto), 0);
  EXPECT_EQ(CercaImmagine((cartella / "assente.png").string()), 0);
  EXPECT_EQ(CercaImmagine(cartella.string()), 0) << "a folder is no picture";
  std::filesystem::remove_all(cartella);
}

TEST(ImpostaGriglia, CompletesStepsAndLimitsFromTheWindow) {
  struct Caso {
    const char* nome;
    int16_t passoX, passoY, xmin, ymin, xmax, ymax;
    float fxmin, fymin, fxmax, fymax;
    int16_t passoAtteso, xminAtteso, yminAtteso, xmaxAtteso, ymaxAtteso;
    bool spenta;
  };
  // A step of 0 becomes a tenth of the window's width: 125 gives 12.5 and 135 gives 13.5, rounded
  // to the even 12 and 14. Limits are rounded alike, -3.5 to -4 and 90.5 to 90. One inverted pair
  // replaces all four limits, even the valid y pair 0 to 40. A width of 0, or a step of 0.4
  // rounded to 0, turns the grid off.
  const Caso casi[] = {
      {"all set", 5, 5, 0, 0, 50, 40, 0, 0, 100, 100, 5, 0, 0, 50, 40, false},
      {"no step", 0, 5, 0, 0, 50, 40, 0, 0, 125, 100, 12, 0, 0, 50, 40, false},  // 12.5 to even
      {"half to even up", 0, 0, 0, 0, 50, 40, 0, 0, 135, 100, 14, 0, 0, 50, 40, false},
      {"no limits", 5, 5, 0, 0, 0, 0, -10.5f, -3.5f, 90.5f, 20.5f, 5, -10, -4, 90, 20, false},
      {"inverted limits", 5, 5, 60, 0, 50, 40, 1, 2, 80, 70, 5, 1, 2, 80, 70, false},
      {"degenerate", 5, 5, 0, 0, 0, 0, 3, 3, 3, 9, 5, 3, 3, 3, 9, true},
      {"small window", 0, 0, 0, 0, 50, 40, 0, 0, 4, 4, 0, 0, 0, 50, 40, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto p;
    auto& g = p.AiutiDisegno;
    g.PassoGrigliaX = c.passoX;
    g.PassoGrigliaY = c.passoY;
    g.GrigliaXMin = c.xmin;
    g.GrigliaYMin = c.ymin;
    g.GrigliaXMax = c.xmax;
    g.GrigliaYMax = c.ymax;
    g.GrigliaVisibile = 1;
    g.SnapGriglia = kVero;
    p.FinestraXMin = c.fxmin;
    p.FinestraYMin = c.fymin;
    p.FinestraXMax = c.fxmax;
    p.FinestraYMax = c.fymax;
    ImpostaGriglia(p);
    EXPECT_EQ(g.PassoGrigliaX, c.passoAtteso);
    EXPECT_EQ(g.GrigliaXMin, c.xminAtteso);
    EXPECT_EQ(g.GrigliaYMin, c.yminAtteso);
    EXPECT_EQ(g.GrigliaXMax, c.xmaxAtteso);
    EXPECT_EQ(g.GrigliaYMax, c.ymaxAtteso);
    EXPECT_EQ(g.GrigliaVisibile, c.spenta ? 0.0f : 1.0f);
    EXPECT_EQ(g.SnapGriglia, c.spenta ? kFalso : kVero);
  }
}

TEST(ImpostaGriglia, LimitsPutInOrder) {
  Progetto p;
  auto& g = p.AiutiDisegno;
  g.PassoGrigliaX = g.PassoGrigliaY = 5;
  // Inverted in the window itself: the limits come from it and are then swapped.
  p.FinestraXMin = 80;
  p.FinestraXMax = 10;
  p.FinestraYMin = 60;
  p.FinestraYMax = 5;
  ImpostaGriglia(p);
  EXPECT_EQ(g.GrigliaXMin, 10);
  EXPECT_EQ(g.GrigliaXMax, 80);
  EXPECT_EQ(g.GrigliaYMin, 5);
  EXPECT_EQ(g.GrigliaYMax, 60);
}

}  // namespace
}  // namespace vardo
