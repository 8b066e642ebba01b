#include "render/risultati.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/geometria.h"
#include "model/superficie_registrazione.h"
#include "render/eco_dxf.h"
#include "render/mappa_colori.h"

namespace vardo {
namespace {

using Tipo = SuperficieRegistrazione::Tipo;

class DxfRegistrato : public PortaDxf {
 public:
  bool Aperto() const override { return true; }
  void Linea(const std::string&, float, float, float, float, int32_t colore) override {
    entita.push_back("LINE " + std::to_string(colore));
  }
  void Box(const std::string&, float, float, float, float, int32_t) override { entita.push_back("BOX"); }
  void Arco(const std::string&, float, float, float, float inizio, float fine, int32_t colore) override {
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
  std::vector<PuntoUtente> puntiTesto;
  std::pair<float, float> gradi{};
};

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
  s.Conci.resize(1);
  for (int i = 1; i <= conci; ++i) s.Conci.push_back(Concio(xc - 10.0f + 4.0f * static_cast<float>(i)));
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

  Banco() {
    precedente = InstallaDxfEsportazione(&dxf);
    auto& m = p.ModelloSezione;
    m.TipoSuperficie = 1;
    m.AnalisiEseguita = 1;
    m.ModoVisualizzazioneSuperfici = 1;
    m.NumeroConci = 3;
    m.LineeSezione.resize(1);
    m.LineeSezione[0].Vertici = {{}, {0, 10, 0}, {30, 10, 0}, {60, 4, 0}};
    m.LineeSezione[0].NumeroVertici = 3;
    m.DatiMaglia.MagliaXMax = 40.0f;
    m.DatiMaglia.MagliaYMax = 50.0f;
    p.StatoSuperfici.ElencoSuperfici = {{}, Cerchio(20, 1.25f, RGB(255, 0, 0), 3),
                                        Cerchio(30, kFsSenzaRisultato, RGB(0, 255, 0), 3)};
    p.StatoSuperfici.SuperficieCritica = 1;
    p.StatoSuperfici.SuperficieCorrente = 2;
    p.StiliTesto[2].Colore = RGB(1, 2, 3);
    r.SpessoreLineeSuperfici = 3.0f;
  }
  ~Banco() { InstallaDxfEsportazione(precedente); }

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
  int Raggi() const {
    int n = 0;
    for (const auto& q : Di(Tipo::Linea)) {
      if (q.punti[0].x != q.punti[1].x) ++n;
    }
    return n;
  }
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
  ASSERT_EQ(archi.size(), 1u);
  const RecordSuperficie& s = b.p.StatoSuperfici.ElencoSuperfici[1];
  EXPECT_EQ(archi[0].punti[0], (PuntoUtente{20, 20}));
  EXPECT_EQ(archi[0].raggio, 15.0);
  EXPECT_DOUBLE_EQ(*archi[0].inizio, AngoloVettore(s.Xc, s.Yc, s.XIngresso, s.YIngresso));
  EXPECT_DOUBLE_EQ(*archi[0].fine, AngoloVettore(s.Xc, s.Yc, s.XUscita, s.YUscita));
  EXPECT_EQ(archi[0].penna.colore, RGB(255, 0, 0));
  EXPECT_EQ(b.dxf.entita, std::vector<std::string>{"ARC 1"});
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
  const Caso casi[] = {
      {0, 40.0f, 0, {40, 50}, true},
      {1, 40.0f, 0, {40, 50}, true},
      {3, 40.0f, 0, {60, 4}, true},
      {0, 0.0f, 0, {60, 4}, true},
      {0, 40.0f, 2, {40, 50}, false},
  };
  for (const Caso& k : casi) {
    Banco b;
    b.p.ModelloSezione.ModoVisualizzazioneSuperfici = 2;
    b.p.ModelloSezione.TipoRicerca = k.tipoRicerca;
    b.p.ModelloSezione.DatiMaglia.MagliaXMax = k.xMax;
    b.p.ModelloSezione.VistaRisultati = k.vista;
    b.r.MostraValoriFsMaglia = 1;
    b.Disegna();
    const std::string atteso = "   xc=20.00 yc=20.00 Rc=15.00 Fs=1.25";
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
  b.p.ModelloSezione.ModoVisualizzazioneSuperfici = 2;
  b.Disegna();
  EXPECT_FALSE(b.HaEtichetta());
}

TEST(DisegnaRisultati, NumbersFollowTheirPictures) {
  struct Caso {
    double valore;
    const char* formato;
    const char* testo;
  };
  for (const Caso& k : {Caso{0.5, "###.00", ".50"}, Caso{0.5, "##0.00", "0.50"},
                        Caso{123.456, "###.00", "123.46"}, Caso{0.125, "0.00", "0.13"},
                        Caso{-2.5, "##0.00", "-2.50"}, Caso{-0.001, "0.00", "0.00"},
                        Caso{1234.5, "###.00", "1234.50"}}) {
    EXPECT_EQ(FormatoNumero(k.valore, k.formato), k.testo) << k.valore << " " << k.formato;
  }
  RecordSuperficie s;
  s.Xc = 0.5f;
  s.Yc = 12.0f;
  s.R = 7.25f;
  s.Fs = 0.5f;
  EXPECT_EQ(EtichettaSuperficie(s), "   xc=.50 yc=12.00 Rc=7.25 Fs=0.50");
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
  Banco b;
  b.p.StatoSuperfici.ElencoSuperfici[1].Colore = RGB(10, 20, 30);
  b.Disegna();
  EXPECT_EQ(b.dxf.entita, std::vector<std::string>{"ARC 0"});
}

TEST(DisegnaRisultati, SliceNumbersAreCentredAtTheMidPointsInDxf) {
  Banco b;
  b.p.ModelloSezione.ModoVisualizzazioneSuperfici = 2;
  b.r.MostraNumeriConci = 1;
  b.Disegna();
  EXPECT_EQ(b.Testi(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(b.Di(Tipo::Testo)[0].punti[0], (PuntoUtente{13.5, 5}));
  EXPECT_EQ(b.Di(Tipo::Testo)[0].coloreTesto, RGB(1, 2, 3));
  EXPECT_EQ(std::count(b.dxf.entita.begin(), b.dxf.entita.end(), "TEXT 1 1"), 1);
}

TEST(DisegnaRisultati, NothingOfTheCirclesWithoutResults) {
  Banco b;
  b.p.ModelloSezione.AnalisiEseguita = 0;
  b.p.ModelloSezione.ModoVisualizzazioneSuperfici = 2;
  b.r.MostraValoriFsMaglia = 1;
  b.Disegna();
  EXPECT_TRUE(b.Di(Tipo::Cerchio).empty());
  EXPECT_TRUE(b.dxf.entita.empty());
}

// ---------------------------------------------------------------------------------------------
// Free-form surfaces.

TEST(DisegnaRisultati, FreeFormSurfacesCarryTheirNumberAtBothEndsAndAOneVertexSurfaceNothing) {
  Banco b;
  auto& m = b.p.ModelloSezione;
  m.TipoSuperficie = 2;
  m.AnalisiEseguita = 0;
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
  ASSERT_EQ(linee.size(), 2u);
  EXPECT_EQ(linee[0].penna.colore, RGB(0, 0, 200));
  const auto testi = b.Di(Tipo::Testo);
  ASSERT_EQ(testi.size(), 2u);
  EXPECT_EQ(testi[0].testo, "2");
  EXPECT_EQ(testi[0].punti[0], (PuntoUtente{0, 10}));
  EXPECT_EQ(testi[1].punti[0], (PuntoUtente{20, 10}));
  EXPECT_EQ(b.dxf.entita, (std::vector<std::string>{"LINE 0", "LINE 0", "TEXT 2 0", "TEXT 2 0"}));
}

TEST(DisegnaRisultati, SearchResultsInRedAndBlueAreNotEchoedAndTheListNeedsResults) {
  Banco b;
  auto& m = b.p.ModelloSezione;
  m.TipoSuperficie = 2;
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
    if (l.penna.larghezza == 3) colori.push_back(l.penna.colore);
  }
  EXPECT_EQ(colori, (std::vector<Colore>{RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255)}));
  const auto testi = b.Testi();
  EXPECT_EQ(testi[0], " Fs=1.25 Sup...0");
  EXPECT_EQ(testi[1], " Fs=20.00 Sup...0");
  for (const auto& e : b.dxf.entita) EXPECT_EQ(e.rfind("TEXT", 0), 0u) << e;

  m.AnalisiEseguita = 0;
  b.s.registro.clear();
  b.Disegna();
  for (const auto& t : b.Testi()) EXPECT_EQ(t.find("Fs="), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Faults mended.

TEST(DisegnaRisultati, SliceSidesFollowTheSurfacesOwnTableNotTheCurrentNumeroConci) {
  for (int16_t numeroConci : {int16_t{2}, int16_t{10}}) {
    Banco b;
    b.p.ModelloSezione.NumeroConci = numeroConci;
    ContestoDisegno c = b.Contesto();
    DisegnaArcoScivolamento(c, 1, 1.0f, 0, 0, -1, RGB(255, 0, 0));
    EXPECT_EQ(b.Lati(true), 2) << numeroConci;
    DisegnaConci(c, 1);
    EXPECT_EQ(b.Lati(false), 3) << numeroConci;
  }
}

TEST(DisegnaRisultati, TheCriticalFreeFormSurfaceIsBoundedByTheStoredListNotByTheUserSurfaces) {
  Banco b;
  auto& m = b.p.ModelloSezione;
  m.TipoSuperficie = 2;
  m.AnalisiEseguita = 0;
  // More user surfaces than stored ones: an index past the stored list draws nothing.
  m.SuperficiQualsiasi.assign(6, RecordSuperficieQualsiasi{});
  b.p.StatoSuperfici.SuperficieCritica = 4;
  b.r.MostraNumeriConci = 1;
  b.Disegna();
  EXPECT_TRUE(b.Di(Tipo::Linea).empty());
  EXPECT_TRUE(b.Testi().empty());
  // No user surface at all: the stored critical surface still gets its slices.
  m.SuperficiQualsiasi.clear();
  b.p.StatoSuperfici.SuperficieCritica = 2;
  b.Disegna();
  EXPECT_EQ(b.Lati(false), 3);
  EXPECT_EQ(b.Testi(), (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
}  // namespace vardo
