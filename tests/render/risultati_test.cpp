/*
 * Checks what DisegnaRisultati draws for analysed circles, free-form surfaces, search results and
 * labels, on the surface and in the DXF echo. Banco sets up a project with two circles, swaps in a
 * recording DXF port and offers counters that tell arcs, radii, slice sides and labels apart by
 * their geometry or text. Most tests change one or two model fields, call Disegna and compare the
 * counts. The registro grows with each pass, so a second pass in the same Banco is preceded by a
 * clear where a fresh count matters. The last test builds a whole grid search and saves pictures
 * of four result views.
 */
#include "render/risultati.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/geometria.h"
#include "model/preferenze.h"
#include "model/superficie_registrazione.h"
#include "platform/superficie_qimage.h"
#include "render/eco_dxf.h"
#include "render/mappa_colori.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

// Writes one string per entity in the order of the calls, so a test can compare the whole export
// at once. LINE and ARC keep the colour index, TEXT keeps its content and justification.
class DxfRegistrato : public PortaDxf {
 public:
  bool Aperto() const override { return true; }
  void Linea(const std::string&, float, float, float, float, int32_t colore) override {
    entita.push_back("LINE " + std::to_string(colore));
  }
  void Box(const std::string&, float, float, float, float, int32_t) override {
    entita.push_back("BOX");
  }
  void Arco(const std::string&, float, float, float, float inizio, float fine,
            int32_t colore) override {
    entita.push_back("ARC " + std::to_string(colore));
    gradi = {inizio, fine};
  }
  void Cerchio(const std::string&, float, float, float) override { entita.push_back("CIRCLE"); }
  void ExpTesto(const std::string&, const std::string& testo, float, float x, float y, float,
                int32_t giustificazione, int32_t) override {
    entita.push_back("TEXT " + testo + " " + std::to_string(giustificazione));
    puntiTesto.push_back({x, y});
  }
  std::vector<std::string> entita;
  // One point for each TEXT in entita, in the same order; the other entities add nothing here.
  std::vector<PuntoUtente> puntiTesto;
  // Start and end of the latest arc, as received by the port, in degrees.
  std::pair<float, float> gradi{};
};

// Builds a slice whose right side is at x. The fixed heights differ between the plain copy (10 and
// 2) and the circle copy (11 and 3), so a mix-up of the two tables would show.
RecordConcio Concio(float x) {
  RecordConcio q;
  q.XMezzeria = x - 0.5f;
  q.YMezzeria = 5.0f;
  q.XLato = x;
  q.YProfiloLato = 10.0f;
  q.YSuperficieLato = 2.0f;
  q.XLatoCerchio = x + 100.0f;  // the circle copy, told apart by its x
  q.YProfiloCerchio = 11.0f;
  q.YSuperficieCerchio = 3.0f;
  return q;
}

// Entry and exit lie exactly on the circle: from the centre they are (-12, -9) and (9, -12), both
// at distance 15. Changing R or one of the offsets alone would break that.
RecordSuperficie Cerchio(float xc, float fs, Colore colore, int conci) {
  RecordSuperficie s;
  s.Visibile = kVero;
  s.Colore = colore;
  s.Xc = xc;
  s.Yc = 20.0f;
  s.R = 15.0f;
  s.Fs = fs;
  s.XIngresso = xc - 12.0f;
  s.YIngresso = 11.0f;
  s.XUscita = xc + 9.0f;
  s.YUscita = 8.0f;
  // Index 0 of Conci is a placeholder. The slices follow with sides at xc - 6, xc - 2 and xc + 2,
  // which is 14, 18 and 22 for the first circle and 114, 118 and 122 in its circle copy.
  s.Conci.resize(1);
  for (int i = 1; i <= conci; ++i)
    s.Conci.push_back(Concio(xc - 10.0f + 4.0f * static_cast<float>(i)));
  return s;
}

// Two analysed circles, the first critical with three slices; the second without a result.
struct Banco {
  Progetto p;
  ImpostazioniDisegno imp;
  ImpostazioniRisultati r;
  ClassiMappa classi;
  SuperficieRegistrazione s{800, 600};
  DxfRegistrato dxf;
  PortaDxf* precedente = nullptr;

  // The corner of the grid (40, 50) and the last profile vertex (60, 4) are set far apart, so a
  // label's position tells which of them was chosen. SuperficieCorrente is the circle without a
  // result, so tests of mode 3 set it themselves.
  Banco() {
    precedente = InstallaDxfEsportazione(&dxf);
    auto& m = p.ModelloSezione;
    m.TipoSuperficie = kSuperficiCircolari;
    m.AnalisiEseguita = 1;
    m.ModoVisualizzazioneSuperfici = kVisualizzaFiltrate;
    m.NumeroConci = 3;
    m.LineeSezione.resize(1);
    m.LineeSezione[0].Vertici = {{}, {0, 10, 0}, {30, 10, 0}, {60, 4, 0}};
    m.LineeSezione[0].NumeroVertici = 3;
    m.DatiMaglia.MagliaXMax = 40.0f;
    m.DatiMaglia.MagliaYMax = 50.0f;
    p.StatoSuperfici.ElencoSuperfici = {{},
                                        Cerchio(20, 1.25f, RGB(255, 0, 0), 3),
                                        Cerchio(30, kFsSenzaRisultato, RGB(0, 255, 0), 3)};
    p.StatoSuperfici.SuperficieCritica = 1;
    p.StatoSuperfici.SuperficieCorrente = 2;
    p.StiliTesto[2].Colore = RGB(1, 2, 3);
    r.SpessoreLineeSuperfici = 3.0f;
  }
  // The port is a member, so the previous one must be back in place before this object is gone.
  ~Banco() { InstallaDxfEsportazione(precedente); }

  // The echo is on (-1) and etichette is 0. The context refers to s, p and imp of this object and
  // must not outlive it.
  ContestoDisegno Contesto(float scala = 1.0f) {
    return ContestoDisegno{s, p, imp, 0, -1, Trasformazione{0, 0, scala}, EcoDxf(-1, 1.0f)};
  }
  void Disegna() {
    ContestoDisegno c = Contesto();
    DisegnaRisultati(c, r, classi);
  }
  std::vector<SuperficieRegistrazione::Primitiva> Di(Tipo t) const {
    std::vector<SuperficieRegistrazione::Primitiva> v;
    for (const auto& q : s.registro) {
      if (q.tipo == t) v.push_back(q);
    }
    return v;
  }
  std::vector<std::string> Testi() const {
    std::vector<std::string> v;
    for (const auto& q : Di(Tipo::Testo)) v.push_back(q.testo);
    return v;
  }
  // Vertical lines at x: slice sides (plain copy x < 100, circle copy above).
  int Lati(bool cerchio) const {
    int n = 0;
    for (const auto& q : Di(Tipo::Linea)) {
      if (q.punti[0].x == q.punti[1].x && (q.punti[0].x > 100) == cerchio) ++n;
    }
    return n;
  }
  // Takes a line that is not vertical as a radius. This works for the circles of Banco because
  // neither entry nor exit lies straight below the centre.
  int Raggi() const {
    int n = 0;
    for (const auto& q : Di(Tipo::Linea)) {
      if (q.punti[0].x != q.punti[1].x) ++n;
    }
    return n;
  }
  // Looks for "xc=", since the short factor text under a circle also contains "Fs=".
  bool HaEtichetta() const {
    for (const auto& t : Testi()) {
      if (t.find("xc=") != std::string::npos) return true;
    }
    return false;
  }
};

TEST(DisegnaRisultati, DisplayModesDrawTheirSurfacesAndTheHighlightedOneWithWhatTheFlagsAsk) {
  struct Caso {
    const char* nome;
    int16_t modo;
    float etichetta;
    Flag tutte, raggi, conci;
    float fs2;
    Flag visibile2;
    int16_t corrente;
    int archiSottili, archiSpessi, raggiAttesi, latiAttesi;
    bool conEtichetta;
  };
  // Mode 1 draws thin arcs for circles that are Visibile and have a result. A nonzero label option
  // adds the critical circle with thick arc, radii, slice sides and label; MostraTutteSuperfici
  // takes radii and sides away again but leaves arc and label. Mode 2 draws the critical circle,
  // mode 3 the current one, even with FS 20 and Visibile off. Three slices give two sides in the
  // circle copy.
  const Caso casi[] = {
      {"mode 1, FS 20 never drawn", 1, 0, 0, -1, -1, 20.0f, kVero, 2, 1, 0, 0, 0, false},
      {"mode 1, both valid", 1, 0, 0, -1, -1, 1.5f, kVero, 2, 2, 0, 0, 0, false},
      {"mode 1, second not shown", 1, 0, 0, -1, -1, 1.5f, kFalso, 2, 1, 0, 0, 0, false},
      {"mode 1, critical labelled", 1, 1, 0, -1, -1, 20.0f, kVero, 2, 1, 1, 2, 2, true},
      {"mode 1, labelled, all flag", 1, 1, -1, -1, -1, 20.0f, kVero, 2, 1, 1, 0, 0, true},
      {"mode 1, labelled, no radii", 1, 1, 0, 0, -1, 20.0f, kVero, 2, 1, 1, 0, 2, true},
      {"mode 2", 2, 0, 0, -1, 0, 1.5f, kVero, 2, 0, 1, 2, 0, true},
      {"mode 3, FS 20 drawn", 3, 0, 0, 0, 0, 20.0f, kFalso, 2, 0, 1, 0, 0, true},
      {"mode 3, index outside", 3, 0, 0, -1, -1, 1.5f, kVero, 7, 0, 0, 0, 0, false},
  };
  for (const Caso& k : casi) {
    Banco b;
    b.p.ModelloSezione.ModoVisualizzazioneSuperfici = k.modo;
    b.p.ModelloSezione.EtichettaSuperficieCritica = k.etichetta;
    b.p.AiutiDisegno.MostraTutteSuperfici = k.tutte;
    b.p.AiutiDisegno.MostraRaggi = k.raggi;
    b.p.AiutiDisegno.MostraConci = k.conci;
    b.p.StatoSuperfici.ElencoSuperfici[2].Fs = k.fs2;
    b.p.StatoSuperfici.ElencoSuperfici[2].Visibile = k.visibile2;
    b.p.StatoSuperfici.SuperficieCorrente = k.corrente;
    b.r.MostraValoriFsMaglia = 1;
    b.Disegna();
    int sottili = 0, spessi = 0;
    // Banco sets the line width for highlighted surfaces to 3, so the pen width separates the
    // highlighted arc from the others.
    for (const auto& a : b.Di(Tipo::Cerchio)) (a.penna.larghezza == 3 ? spessi : sottili)++;
    EXPECT_EQ(sottili, k.archiSottili) << k.nome;
    EXPECT_EQ(spessi, k.archiSpessi) << k.nome;
    EXPECT_EQ(b.Raggi(), k.raggiAttesi) << k.nome;
    EXPECT_EQ(b.Lati(true), k.latiAttesi) << k.nome;
    EXPECT_EQ(b.HaEtichetta(), k.conEtichetta) << k.nome;
  }
}

TEST(DisegnaRisultati, TheArcRunsCounterClockwiseFromEntryToExitInItsClassColour) {
  Banco b;
  b.Disegna();
  const auto archi = b.Di(Tipo::Cerchio);
  // One arc from two visible circles: the second holds kFsSenzaRisultato and is left out in this
  // mode.
  ASSERT_EQ(archi.size(), 1u);
  const RecordSuperficie& s = b.p.StatoSuperfici.ElencoSuperfici[1];
  EXPECT_EQ(archi[0].punti[0], (PuntoUtente{20, 20}));
  EXPECT_EQ(archi[0].raggio, 15.0);
  // Entry (-12, -9) from the centre is at about 216.9 degrees and exit (9, -12) at about 306.9, so
  // the arc passes through 270, the lowest point of the circle. Swapping the two angles would draw
  // the part above the ground.
  EXPECT_DOUBLE_EQ(*archi[0].inizio, AngoloVettore(s.Xc, s.Yc, s.XIngresso, s.YIngresso));
  EXPECT_DOUBLE_EQ(*archi[0].fine, AngoloVettore(s.Xc, s.Yc, s.XUscita, s.YUscita));
  EXPECT_EQ(archi[0].penna.colore, RGB(255, 0, 0));
  EXPECT_EQ(b.dxf.entita, std::vector<std::string>{"ARC 1"});
  // The surface gets radians and the DXF port degrees.
  EXPECT_NEAR(b.dxf.gradi.first, *archi[0].inizio * 180.0 / 3.14159265358979, 1e-3);
}

TEST(DisegnaRisultati, TheSummaryLabelGoesToTheGridCornerOrTheLastProfileVertex) {
  struct Caso {
    int16_t tipoRicerca;
    float xMax;
    int16_t vista;
    PuntoUtente dove;
    bool sullaSuperficie;
  };
  // Search types 0 and 1 put the label at the grid corner (40, 50). Type 3, or a grid whose
  // MagliaXMax is 0, sends it to the last profile vertex (60, 4). In view 2 the label goes to the
  // DXF but not to the surface.
  const Caso casi[] = {
      {0, 40.0f, 0, {40, 50}, true}, {1, 40.0f, 0, {40, 50}, true},  {3, 40.0f, 0, {60, 4}, true},
      {0, 0.0f, 0, {60, 4}, true},   {0, 40.0f, 2, {40, 50}, false},
  };
  for (const Caso& k : casi) {
    Banco b;
    b.p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
    b.p.ModelloSezione.TipoRicerca = k.tipoRicerca;
    b.p.ModelloSezione.DatiMaglia.MagliaXMax = k.xMax;
    b.p.ModelloSezione.VistaRisultati = k.vista;
    b.r.MostraValoriFsMaglia = 1;
    b.Disegna();
    const std::string atteso = "   xc=20.00 yc=20.00 Rc=15.00 Fs=1.25";
    // A single DXF text is expected: the short factor text under the circle stays on the canvas.
    ASSERT_EQ(b.dxf.puntiTesto.size(), 1u) << k.tipoRicerca;
    EXPECT_EQ(b.dxf.entita.back(), "TEXT " + atteso + " 0");
    EXPECT_EQ(b.dxf.puntiTesto[0], k.dove);
    const auto testi = b.Di(Tipo::Testo);
    const bool stampata = std::any_of(testi.begin(), testi.end(), [&](const auto& t) {
      return t.testo == atteso && t.punti[0] == k.dove;
    });
    EXPECT_EQ(stampata, k.sullaSuperficie) << k.tipoRicerca << " " << k.vista;
  }
  Banco b;
  b.p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
  b.Disegna();
  EXPECT_FALSE(b.HaEtichetta());
}

TEST(DisegnaRisultati, TheSurfaceLabelFollowsItsPicturesAndTheSeparator) {
  RecordSuperficie s;
  s.Xc = 0.5f;
  s.Yc = 12.0f;
  s.R = 7.25f;
  s.Fs = 0.5f;
  // The coordinates drop a leading zero (.50) while the factor keeps it (0.50). The separator
  // replaces the point in the four numbers alike.
  EXPECT_EQ(EtichettaSuperficie(s, '.'), "   xc=.50 yc=12.00 Rc=7.25 Fs=0.50");
  EXPECT_EQ(EtichettaSuperficie(s, ','), "   xc=,50 yc=12,00 Rc=7,25 Fs=0,50");
}

TEST(DisegnaRisultati, TheSixClassColoursHaveTheirDxfIndexAndAnyOtherGivesZero) {
  struct Caso {
    Colore colore;
    int32_t indice;
  };
  for (const Caso& k : {Caso{255, 1}, Caso{32896, 64}, Caso{65280, 3}, Caso{0xC00000, 186},
                        Caso{0xFF0000, 5}, Caso{0xFF00FF, 6}, Caso{RGB(1, 2, 3), 0}, Caso{0, 0}}) {
    EXPECT_EQ(ColoreDxfSuperficie(k.colore), k.indice) << k.colore;
  }
  // A colour outside the table does not suppress the arc; it is still exported, with index 0.
  Banco b;
  b.p.StatoSuperfici.ElencoSuperfici[1].Colore = RGB(10, 20, 30);
  b.Disegna();
  EXPECT_EQ(b.dxf.entita, std::vector<std::string>{"ARC 0"});
}

TEST(DisegnaRisultati, SliceNumbersAreCentredAtTheMidPointsInDxf) {
  Banco b;
  b.p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
  b.r.MostraNumeriConci = 1;
  b.Disegna();
  EXPECT_EQ(b.Testi(), (std::vector<std::string>{"1", "2", "3", "Fs=1.25"}));
  // The first slice has its side at 14 and its middle at 13.5, and the number stands at the middle
  // and not at the side.
  EXPECT_EQ(b.Di(Tipo::Testo)[0].punti[0], (PuntoUtente{13.5, 5}));
  EXPECT_EQ(b.Di(Tipo::Testo)[0].coloreTesto, RGB(1, 2, 3));
  // The final 1 is the justification; the summary label uses 0.
  EXPECT_EQ(std::count(b.dxf.entita.begin(), b.dxf.entita.end(), "TEXT 1 1"), 1);
}

// Regression: the draw-all pass read the label option from a record nobody filled, so with
// "FS at a point" ticked no summary label ever reached the grid's corner.
TEST(DisegnaRisultati, TheProgramsPassDrawsTheSummaryLabelAtTheGridCornerInEveryMode) {
  // The preferences are shared by the whole process, so the value is kept here and put back at the
  // end for the tests that follow.
  const int16_t prima = preferenze().Visualizzazione.MostraValoriFsMaglia;
  for (int16_t modo : {1, 2, 3}) {
    SCOPED_TRACE(modo);
    auto immagine = [modo](int16_t opzione) {
      Banco b;
      b.p.ModelloSezione.ModoVisualizzazioneSuperfici = modo;
      b.p.ModelloSezione.EtichettaSuperficieCritica = 1.0f;
      preferenze().Visualizzazione.MostraValoriFsMaglia = opzione;
      SuperficieQImage s(600, 400);
      s.Scale(0, 60, 80, 0);
      ContestoDisegno c{s, b.p, b.imp, 0, 0, Trasformazione{0, 0, 1}, EcoDxf{}};
      // The overload with one argument takes its options from the preferences, which is why the
      // option is set there and not in an ImpostazioniRisultati.
      DisegnaRisultati(c);
      return s.Immagine();
    };
    // Both pictures come from the same model and differ in the label option alone, so pixels that
    // differ belong to the label.
    const QImage senza = immagine(0);
    const QImage con = immagine(1);
    if (modo == 2) {
      QLabel label;
      label.setPixmap(QPixmap::fromImage(con));
      label.resize(con.size());
      EXPECT_FALSE(SalvaScreenshot(label, "critical-surface-label").isEmpty());
    }
    // The corner (40, 50) is the pixel (300, 67): the label runs right of it and below it.
    int diversi = 0, fuori = 0;
    for (int y = 0; y < con.height(); ++y) {
      for (int x = 0; x < con.width(); ++x) {
        if (con.pixel(x, y) == senza.pixel(x, y)) continue;
        ++diversi;
        // Leaves a margin of two or three pixels left of and above the corner for the edges of the
        // glyphs.
        if (x < 298 || y < 64 || y > 110) ++fuori;
      }
    }
    EXPECT_GT(diversi, 50);
    EXPECT_EQ(fuori, 0);
  }
  preferenze().Visualizzazione.MostraValoriFsMaglia = prima;
}

// The shown circle carries its factor on the canvas, centred under the base of its middle slice
// (the circle copy at x 118, y 3), in every mode that draws a circle but the nodal values.
TEST(DisegnaRisultati, TheShownCircleCarriesItsFactorUnderItsMiddleSlice) {
  for (int16_t modo : {1, 2, 3}) {
    Banco b;
    b.p.ModelloSezione.ModoVisualizzazioneSuperfici = modo;
    // Banco's current surface is the second circle, which has no result; mode 3 has to point at
    // the first to show a factor.
    if (modo == 3) b.p.StatoSuperfici.SuperficieCorrente = 1;
    b.imp.SeparatoreDecimale = ',';
    b.Disegna();
    const auto testi = b.Di(Tipo::Testo);
    const auto fs = std::find_if(testi.begin(), testi.end(),
                                 [](const auto& q) { return q.testo == "Fs=1,25"; });
    ASSERT_NE(fs, testi.end()) << modo;
    EXPECT_DOUBLE_EQ(fs->punti[0].y, 3.0) << modo;
    EXPECT_LT(fs->punti[0].x, 118.0) << modo;
    EXPECT_GT(fs->punti[0].x, 118.0 - 60.0) << modo;  // centred: half a short text to the left
  }
  Banco b;
  // In the view of nodal values no text may contain "Fs=", neither the short factor nor the
  // summary label.
  b.p.ModelloSezione.VistaRisultati = kVistaFsNodi;
  b.Disegna();
  for (const auto& t : b.Testi()) EXPECT_EQ(t.find("Fs="), std::string::npos) << t;
}

TEST(DisegnaRisultati, NothingOfTheCirclesWithoutResults) {
  Banco b;
  b.p.ModelloSezione.AnalisiEseguita = 0;
  b.p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
  b.r.MostraValoriFsMaglia = 1;
  // Contours of the earlier model go too.
  b.p.ModelloSezione.VistaRisultati = kVistaIsolinee;
  RecordIsolinea linea;
  linea.Valore = 1.5f;
  // A contour with a valid line after its placeholder, so that an empty drawing cannot be put down
  // to missing data.
  linea.Punti = {{}, {0, 0}, {10, 10}, {20, 10}};
  b.p.Isolinee.Isolinee = {linea};
  b.Disegna();
  EXPECT_TRUE(b.Di(Tipo::Linea).empty());
  EXPECT_TRUE(b.Testi().empty());
  EXPECT_TRUE(b.Di(Tipo::Cerchio).empty());
  EXPECT_TRUE(b.dxf.entita.empty());
}

// ---------------------------------------------------------------------------------------------
// Free-form surfaces.

TEST(DisegnaRisultati, FreeFormSurfacesCarryTheirNumberAtBothEndsAndAOneVertexSurfaceNothing) {
  Banco b;
  auto& m = b.p.ModelloSezione;
  m.TipoSuperficie = kSuperficiQualsiasi;
  m.AnalisiEseguita = 0;
  // 0 stands for no critical surface; without this the critical circle of Banco would stay
  // selected.
  b.p.StatoSuperfici.SuperficieCritica = 0;
  RecordSuperficieQualsiasi uno;
  uno.NumeroVertici = 1;
  uno.Vertici = {{}, {5, 5, 0}};
  RecordSuperficieQualsiasi tre;
  tre.NumeroVertici = 3;
  tre.Vertici = {{}, {0, 10, 0}, {10, 2, 0}, {20, 10, 0}};
  tre.Colore = RGB(0, 0, 200);
  m.SuperficiQualsiasi = {{}, uno, tre};
  b.Disegna();
  const auto linee = b.Di(Tipo::Linea);
  // Three vertices give two segments. The surface with one vertex adds neither a line nor its
  // number.
  ASSERT_EQ(linee.size(), 2u);
  EXPECT_EQ(linee[0].penna.colore, RGB(0, 0, 200));
  const auto testi = b.Di(Tipo::Testo);
  ASSERT_EQ(testi.size(), 2u);
  // The number is the index in SuperficiQualsiasi, so the drawn surface is 2 although the first
  // one shows nothing.
  EXPECT_EQ(testi[0].testo, "2");
  EXPECT_EQ(testi[0].punti[0], (PuntoUtente{0, 10}));
  EXPECT_EQ(testi[1].punti[0], (PuntoUtente{20, 10}));
  EXPECT_EQ(b.dxf.entita, (std::vector<std::string>{"LINE 0", "LINE 0", "TEXT 2 0", "TEXT 2 0"}));
}

TEST(DisegnaRisultati, SearchResultsInRedAndBlueAreNotEchoedAndTheListNeedsResults) {
  Banco b;
  auto& m = b.p.ModelloSezione;
  m.TipoSuperficie = kSuperficiQualsiasi;
  // Two vertices in a give one segment, three in c give two. The Mostrata flag on c goes with the
  // blue pen.
  RecordRisultatoRicerca a, c;
  a.Vertici = {{}, {0, 10, 0}, {10, 0, 0}};
  c.Vertici = {{}, {0, 12, 0}, {12, 0, 0}, {20, 10, 0}};
  c.Mostrata = kVero;
  b.p.RisultatiRicerca = {{}, a, c};
  b.p.SuperficieRicercaEvidenziata = 9;  // outside the list: nothing for it
  b.p.StatoSuperfici.SuperficieCritica = 0;
  b.Disegna();
  std::vector<Colore> colori;
  for (const auto& l : b.Di(Tipo::Linea)) {
    // Search results are drawn with the wide pen of 3, which separates them from other lines.
    if (l.penna.larghezza == 3) colori.push_back(l.penna.colore);
  }
  EXPECT_EQ(colori, (std::vector<Colore>{RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255)}));
  const auto testi = b.Testi();
  EXPECT_EQ(testi[0], " Fs=1.25 Superficie 0");
  EXPECT_EQ(testi[1], " Fs=20.00 Superficie 0");
  // rfind from position 0 tests the beginning of the string: the DXF may hold texts here but no
  // lines.
  for (const auto& e : b.dxf.entita) EXPECT_EQ(e.rfind("TEXT", 0), 0u) << e;

  // A surface with vertices has its factor over its highest point, not in a list at the corner.
  RecordSuperficieQualsiasi q;
  q.Vertici = {{}, {2, 14, 0}, {9, 3, 0}, {18, 11, 0}};
  q.NumeroVertici = 3;
  m.SuperficiQualsiasi = {{}, q};
  // Numero ties the stored result to user surface 1. While it was 0 the factor went into the list
  // at the corner.
  b.p.StatoSuperfici.ElencoSuperfici[1].Numero = 1;
  b.s.registro.clear();
  b.Disegna();
  bool accanto = false;
  for (const auto& t : b.Di(Tipo::Testo))
    if (t.testo == " Fs=1.25 Superficie 1") {
      accanto = true;
      // The highest vertex is (2, 14), which is also the first one; the text keeps its x and
      // stands above its y.
      EXPECT_NEAR(t.punti[0].x, 2, 1e-9);
      EXPECT_GT(t.punti[0].y, 14);
    }
  EXPECT_TRUE(accanto);

  m.AnalisiEseguita = 0;
  b.s.registro.clear();
  b.Disegna();
  for (const auto& t : b.Testi()) EXPECT_EQ(t.find("Fs="), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Faults mended.

TEST(DisegnaRisultati, SliceSidesFollowTheSurfacesOwnTableNotTheCurrentNumeroConci) {
  // The surface has three slices, so 2 is too few and 10 is too many: a loop bound taken from
  // NumeroConci would miss a side or run past the table.
  for (int16_t numeroConci : {int16_t{2}, int16_t{10}}) {
    Banco b;
    b.p.ModelloSezione.NumeroConci = numeroConci;
    ContestoDisegno c = b.Contesto();
    DisegnaArcoScivolamento(c, 1, 1.0f, 0, 0, -1, RGB(255, 0, 0));
    // The arc draws the circle copy and stops one side short, which gives two; DisegnaConci draws
    // the plain copy with its three sides.
    EXPECT_EQ(b.Lati(true), 2) << numeroConci;
    DisegnaConci(c, 1);
    EXPECT_EQ(b.Lati(false), 3) << numeroConci;
  }
}

TEST(DisegnaRisultati, TheCriticalFreeFormSurfaceIsBoundedByTheStoredListNotByTheUserSurfaces) {
  Banco b;
  auto& m = b.p.ModelloSezione;
  m.TipoSuperficie = kSuperficiQualsiasi;
  m.AnalisiEseguita = 0;
  // More user surfaces than stored ones: an index past the stored list draws nothing.
  m.SuperficiQualsiasi.assign(6, RecordSuperficieQualsiasi{});
  // Index 4 would fit the list of six user surfaces but not the stored one, which ends at 2.
  b.p.StatoSuperfici.SuperficieCritica = 4;
  b.r.MostraNumeriConci = 1;
  b.Disegna();
  EXPECT_TRUE(b.Di(Tipo::Linea).empty());
  EXPECT_TRUE(b.Testi().empty());
  // No user surface at all: the stored critical surface gets its slices while its results
  // stand, and loses them once a model edit has cleared them.
  m.SuperficiQualsiasi.clear();
  b.p.StatoSuperfici.SuperficieCritica = 2;
  m.AnalisiEseguita = 1;
  b.Disegna();
  EXPECT_EQ(b.Lati(false), 3);
  const auto testi = b.Testi();
  // The comparison below steps back three places from the end, so a shorter list has to stop the
  // test here.
  ASSERT_GE(testi.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(testi.end() - 3, testi.end()),
            (std::vector<std::string>{"1", "2", "3"}));
  b.s.registro.clear();
  m.AnalisiEseguita = 0;
  b.Disegna();
  EXPECT_EQ(b.Lati(false), 0);
  EXPECT_TRUE(b.Testi().empty());
}

// ---------------------------------------------------------------------------------------------
// The four results views on a grid search, saved for review. The example project and the
// circular search are not on this branch's base yet, so the search result is built here: a
// slope, a grid of centres whose circles pass through the toe, an FS that grows away from a
// critical centre, and the critical circle sliced geometrically.

namespace screenshot {

// Ground line of the test slope: flat at 20, falling from x 20 to the toe at (40, 10), then flat
// at 10.
struct Profilo {
  std::vector<PuntoUtente> v{{0, 20}, {20, 20}, {40, 10}, {60, 10}};
  // Interpolates linearly inside the first segment that ends at or after x: x 30 gives 20 + 10 x
  // (-10) / 20 = 15. Past the last vertex the last height holds. The vertices must be in rising
  // order of x.
  double Y(double x) const {
    for (std::size_t i = 1; i < v.size(); ++i) {
      if (x <= v[i].x)
        return v[i - 1].y + (x - v[i - 1].x) * (v[i].y - v[i - 1].y) / (v[i].x - v[i - 1].x);
    }
    return v.back().y;
  }
};

// The upper bound of a class is exclusive, so 1.3 itself is already green. The five colours are
// among those with a DXF index of their own.
Colore ColoreClasse(float fs) {
  if (fs < 1.0f) return RGB(255, 0, 0);
  if (fs < 1.3f) return RGB(128, 128, 0);
  if (fs < 1.6f) return RGB(0, 255, 0);
  if (fs < 2.0f) return RGB(0, 0, 192);
  return RGB(0, 0, 255);
}

// The circle of centre (xc, yc) through the toe (40, 10); entry where it meets the ground
// uphill, found by bisection along the profile.
RecordSuperficie CerchioAlPiede(const Profilo& pr, float xc, float yc, float fs) {
  RecordSuperficie s;
  s.Visibile = kVero;
  s.Xc = xc;
  s.Yc = yc;
  s.R = static_cast<float>(std::hypot(40.0 - xc, 10.0 - yc));
  s.Fs = fs;
  s.Colore = ColoreClasse(fs);
  s.XUscita = 40.0f;
  s.YUscita = 10.0f;
  auto dentro = [&](double x) { return std::hypot(x - xc, pr.Y(x) - yc) < s.R; };
  // Starts just short of the toe, because at x 40 the distance equals R and the comparison would
  // hang on rounding.
  double a = 0.0, b = 39.9;
  // The end of the interval that moves is chosen by the middle point: inside the circle b comes
  // down, outside a goes up, so b ends on the inner side of the crossing. If the circle covers the
  // profile as far as x 0, b runs down to 0; for centre (20, 30) R is 28.3 and (0, 20) is just
  // 22.4 away.
  for (int i = 0; i < 60; ++i) ((dentro((a + b) / 2) ? b : a) = (a + b) / 2);
  s.XIngresso = static_cast<float>(b);
  s.YIngresso = static_cast<float>(pr.Y(b));
  return s;
}

// Cuts the span from entry to exit into n slices of equal width and replaces the table of s.
// Centre, radius, entry and exit must be set before, as CerchioAlPiede does; n must be greater
// than 0.
void Affetta(const Profilo& pr, RecordSuperficie& s, int n) {
  s.Conci.assign(1, RecordConcio{});
  const double x0 = s.XIngresso, x1 = s.XUscita, w = (x1 - x0) / n;
  auto base = [&](double x) {
    // Lower half of the circle. The max keeps a tiny negative value, which rounding can give at
    // entry or exit, out of the square root.
    return s.Yc - std::sqrt(std::max(0.0, double(s.R) * s.R - (x - s.Xc) * (x - s.Xc)));
  };
  for (int i = 1; i <= n; ++i) {
    RecordConcio q;
    // xd is the right side of slice i and xm its middle; the last side falls on the exit point.
    const double xd = x0 + i * w, xm = xd - w / 2;
    q.XMezzeria = static_cast<float>(xm);
    q.YMezzeria = static_cast<float>((pr.Y(xm) + base(xm)) / 2);
    // Plain and circle copy get the same values here, unlike in Concio, where they are told apart
    // on purpose.
    q.XLato = q.XLatoCerchio = static_cast<float>(xd);
    q.YProfiloLato = q.YProfiloCerchio = static_cast<float>(pr.Y(xd));
    q.YSuperficieLato = q.YSuperficieCerchio = static_cast<float>(base(xd));
    s.Conci.push_back(q);
  }
}

}  // namespace screenshot

TEST(DisegnaRisultati, ResultsViewsOfAGridSearchAreSavedForReview) {
  using namespace screenshot;
  const Profilo pr;
  Progetto p;
  AzzeraProgetto(p);
  AzzeraIsolinee(p);
  auto& m = p.ModelloSezione;
  m.TipoSuperficie = kSuperficiCircolari;
  m.AnalisiEseguita = 1;
  m.ModoVisualizzazioneSuperfici = kVisualizzaFiltrate;
  m.EtichettaSuperficieCritica = 1.0f;
  m.TipoRicerca = kRicercaMaglia;
  m.IntervalliColoriAutomatici = kVero;
  m.LineeSezione.resize(1);
  m.LineeSezione[0].Vertici = {{}};
  for (const auto& v : pr.v) m.LineeSezione[0].Vertici.push_back({float(v.x), float(v.y), 0});
  m.LineeSezione[0].NumeroVertici = static_cast<int16_t>(pr.v.size());
  auto& d = m.DatiMaglia;
  d.MagliaXMin = 20;
  d.MagliaXMax = 44;
  d.MagliaYMin = 30;
  d.MagliaYMax = 48;
  d.MagliaNumX = 8;
  d.MagliaNumY = 6;
  // Redim takes upper bounds: indices run from 0 to 8 and 0 to 6, which makes 9 x 7 centres at a
  // spacing of 3, from (20, 30) to (44, 48) as in DatiMaglia.
  p.MagliaCentri.Redim(8, 6);
  p.MagliaCentriSfalsata.Redim(8, 6);
  // On the grid the lowest value is at (29, 36): 1.15 + 0.004 + 0.006 - 0.01 = 1.15. The linear
  // term moves the minimum a little to the left of x 30.
  auto fs = [](double x, double y) {
    return static_cast<float>(1.15 + 0.004 * (x - 30) * (x - 30) + 0.006 * (y - 37) * (y - 37) +
                              0.01 * (x - 30));
  };
  auto& e = p.StatoSuperfici.ElencoSuperfici;
  // Kept as an index and not as a reference, since the list grows inside the loop. 0 means that
  // none is chosen yet.
  int16_t critica = 0;
  for (long j = 0; j <= 6; ++j) {
    for (long i = 0; i <= 8; ++i) {
      const float x = 20.0f + 3.0f * i, y = 30.0f + 3.0f * j;
      e.push_back(CerchioAlPiede(pr, x, y, fs(x, y)));
      const auto k = static_cast<int16_t>(e.size() - 1);
      e.back().Numero = k;
      // Marks one centre in three as visible, so the picture is not crowded with arcs.
      e.back().Visibile = (i + j) % 3 == 0 ? kVero : kFalso;
      if (critica == 0 || e[k].Fs < e[static_cast<std::size_t>(critica)].Fs) critica = k;
      p.MagliaCentri(i, j) = {x, y, e[k].Fs, e[k].R, 1, k};
      if (i < 8 && j < 6) {
        // The staggered grid holds the cell middles, half a spacing (1.5) from the centre, and so
        // has one column and one row fewer.
        p.MagliaCentriSfalsata(i, j) = {x + 1.5f, y + 1.5f, fs(x + 1.5f, y + 1.5f), e[k].R, 1, 0};
      }
    }
  }
  // Done after the loop, when the critical circle is known and the list no longer grows under the
  // reference.
  Affetta(pr, e[static_cast<std::size_t>(critica)], 12);
  p.StatoSuperfici.SuperficieCritica = critica;
  p.AiutiDisegno.MostraRaggi = kVero;
  p.AiutiDisegno.MostraConci = kVero;
  p.ImpostazioniMappa.EtichetteIsolinee = 1;
  p.ImpostazioniMappa.VistaMeshIsolinee = 1;
  p.ImpostazioniMappa.PassoIsolinee = 0.05f;
  p.ImpostazioniMappa.ColoreMeshIsolinee = RGB(200, 200, 200);
  p.StiliTesto[2].NomeFont = "DejaVu Sans";
  p.FinestraXMax = 62.0f;
  ImpostazioniRisultati r;
  r.SpessoreLineeSuperfici = 3.0f;
  r.MostraValoriFsMaglia = 1;
  r.MostraNumeriConci = 1;
  ImpostazioniDisegno imp;
  ComponenteCurve componente;
  std::vector<RecordPuntoCurva> punti;
  ClassiMappa classi;

  for (int16_t vista = 0; vista <= 3; ++vista) {
    m.VistaRisultati = vista;
    // Views 1 and 3 need contours. They are computed first, and then the colour classes are scaled
    // from the project and passed on in classi.
    if (vista == 1 || vista == 3) {
      CalcolaIsolinee(m.AnalisiEseguita, p, punti, componente);
      ScalaColoriMappa(p, classi);
    }
    SuperficieQImage s(1000, 720);
    // The window reaches beyond the ground line (x 0 to 60) and above the top row of centres at y
    // 48, which leaves room for the label at the grid corner.
    s.Scale(-4, 58, 66, -2);
    s.FontSize = 8;
    for (std::size_t i = 1; i < pr.v.size(); ++i)
      s.Line(pr.v[i - 1].x, pr.v[i - 1].y, pr.v[i].x, pr.v[i].y, RGB(90, 60, 30));
    ContestoDisegno c{s, p, imp, 0, 0, Trasformazione{0, 0, 1}, EcoDxf{}};
    DisegnaRisultati(c, r, classi);
    QLabel label;
    label.setPixmap(QPixmap::fromImage(s.Immagine()));
    label.resize(s.Immagine().size());
    EXPECT_FALSE(SalvaScreenshot(label, QString("results-view%1").arg(vista)).isEmpty());
  }
  // Read after the loop, so the values are those of the contours computed for view 3.
  EXPECT_GT(p.Isolinee.TriangoliCurve.size(), 50u);
  EXPECT_GT(p.Isolinee.Isolinee.size(), 3u);
}

}  // namespace
}  // namespace vardo
