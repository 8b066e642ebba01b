// The per-slice chart: its data from the stored slice table, the read-out and the stepping, the
// slice panel, and the copy, print and export of the chart.
#include <cmath>

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

#include "../support/esempio_lunghezze.h"
#include "../support/pesi_conci.h"
#include "engine/analisi.h"
#include "engine/modello_analisi.h"
#include "grafici_fixture.h"
#include "model/file_progetto.h"
#include "model/numeri.h"
#include "print/dati_grafico_conci.h"
#include "print/frm_grafico2.h"

namespace vardo {
namespace {

class SliceWindow : public StampaTest {
 protected:
  void TearDown() override {
    delete FinestraGrafico2();
    StampaTest::TearDown();
  }
  grafico2& Apri() {
    grafico2& g = MostraGrafico2(nullptr);
    QApplication::processEvents();
    return g;
  }
};

std::vector<Fetta> Tre() {
  return {
      {10, 4, 1, 3, 0.5f, 0.1f, 6}, {20, 8, 2, 5, 0.7f, 0.2f, -12}, {30, 2, 3, 4, 0.2f, 0.3f, 3}};
}

// ---- the chart data ---------------------------------------------------------------------------

TEST_F(SliceWindow, ChartDataFollowsTheStoredSlices) {
  struct Caso {
    const char* nome;
    std::vector<Fetta> fette;
    int16_t metodo;
    bool piezometrica;
    bool mostra;
    float fattore;
    int righe, colonne;
  };
  const std::vector<Caso> casi = {
      {"all sigma zero", {{1, 0}, {2, 0}, {3, 0}}, 2, false, false, 0.0f, 0, 0},
      {"one abscissa", {{5, 1}, {5, -3}, {5, 2}}, 2, false, true, 1.0f, 3, 6},
      // Largest |σ'| 8 over an extent of 20: the old start at 0 would have made it 8 / 30.
      {"negative x", {{-30, 2}, {-20, 4}, {-10, 8}}, 2, false, true, 0.4f, 3, 6},
      {"one piezometric line, no pore pressure", Tre(), 2, true, true, 8.0f / 20, 3, 10},
      {"Zeng-Liang", Tre(), 9, false, true, 12.0f / 20, 3, 2},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(k.nome);
    progetto() = Progetto{};
    ProgettoConSuperfici(progetto(), {SuperficieDi(k.fette)}, k.metodo);
    if (k.piezometrica) progetto().ModelloSezione.LineePiezometriche.assign(2, RecordFalda{});
    const DatiGraficoConci g = GraficoConci(progetto(), 1);
    EXPECT_TRUE(g.Disegna);
    EXPECT_EQ(g.Mostra, k.mostra);
    EXPECT_FLOAT_EQ(g.Fattore, k.fattore);
    if (!k.mostra) continue;
    ASSERT_EQ(g.Griglia.Righe(), k.righe);
    ASSERT_EQ(g.Griglia.Colonne(), k.colonne);
    for (int i = 1; i <= k.righe; ++i) {
      const Fetta& f = k.fette[static_cast<std::size_t>(i - 1)];
      const float attesi[] = {f.sigma, f.tau, f.tauf, f.u, f.du};
      for (int s = 0; s < k.colonne / 2; ++s) {
        EXPECT_EQ(g.Griglia.Cella(i, 2 * s + 1), f.x);
        const double v = k.metodo == 9 ? f.e : attesi[s];
        EXPECT_NEAR(*g.Griglia.Cella(i, 2 * s + 2), v / k.fattore, 1e-6) << i << " " << s;
      }
    }
  }
}

TEST_F(SliceWindow, TitlesLegendsAndSeriesByWaterAndMethod) {
  ProgettoConSuperfici(progetto(), {SuperficieDi(Tre())});
  DatiGraficoConci g = GraficoConci(progetto(), 1);
  EXPECT_EQ(g.Titolo, "   " + TestoLingua(1017, "") + "  " + EtichettaPressioni());
  ASSERT_EQ(g.Legende.size(), 3u);
  EXPECT_EQ(g.Legende[2], std::make_pair(5, TestoLingua(781, "")));

  // A water table with vertices gives the two pore-pressure series as well.
  progetto().ModelloSezione.FaldaCorrente.NumeroVertici = 2;
  g = GraficoConci(progetto(), 1);
  EXPECT_EQ(g.Griglia.Serie(), 5);
  ASSERT_EQ(g.Legende.size(), 5u);
  EXPECT_EQ(g.Legende[4], std::make_pair(9, TestoLingua(30890, "")));

  progetto().ModelloSezione.MetodoCalcolo = kMetodoZengLiang;
  g = GraficoConci(progetto(), 1);
  std::string forze = EtichettaForze();
  EXPECT_EQ(g.Titolo, "Ri  " + RacchiudiInParentesi(forze, "("));
  ASSERT_EQ(g.Legende.size(), 1u);
  EXPECT_EQ(g.Legende[0], std::make_pair(1, std::string("Ri")));

  // No surface charted leaves the chart; one the list does not hold gives an empty chart.
  EXPECT_FALSE(GraficoConci(progetto(), 0).Disegna);
  const DatiGraficoConci vuoto = GraficoConci(progetto(), 7);
  EXPECT_TRUE(vuoto.Disegna && vuoto.Mostra);
  EXPECT_TRUE(vuoto.Griglia.Vuota());
}

TEST_F(SliceWindow, TheStoredTableRulesOverTheSliceCountSetting) {
  std::vector<Fetta> dieci;
  for (int i = 1; i <= 10; ++i) {
    const float v = static_cast<float>(i);
    dieci.push_back({v, v, 0, 0, 0, 0, v});
  }
  for (int16_t numeroConci : {20, 5}) {
    SCOPED_TRACE(numeroConci);
    ProgettoConSuperfici(progetto(), {SuperficieDi(dieci)});
    progetto().ModelloSezione.NumeroConci = numeroConci;
    EXPECT_EQ(GraficoTensioni(progetto(), 1).Griglia.Righe(), 10);
    EXPECT_EQ(GraficoZengLiang(progetto(), 1).Griglia.Righe(), 10);
    const RecordSuperficie& s = progetto().StatoSuperfici.ElencoSuperfici[1];
    // The point of the last slice is found, and stepping reaches it.
    GrigliaGrafico griglia(1, 2);
    griglia.Imposta(1, 1, 10);
    griglia.Imposta(1, 2, 1);
    DatiGraficoConci g;
    g.Griglia = griglia;
    EXPECT_EQ(LeggiPunto(g, &s, 1, 1).Concio, 10);
    int corrente = 9;
    EXPECT_EQ(ConcioSuccessivo(corrente, NumeroConciSuperficie(s)), 10);
    EXPECT_EQ(ConcioSuccessivo(corrente, NumeroConciSuperficie(s)), 1);
  }
}

// ---- read-out and stepping ----------------------------------------------------------------------

TEST_F(SliceWindow, ReadOutGivesTheTrueValueAndTheSliceOfThePoint) {
  const RecordSuperficie s = SuperficieDi(Tre());
  struct Caso {
    double x, plottato;
    float fattore;
    const char* didascalia;
    int concio;
  };
  ProgettoConSuperfici(progetto(), {});
  const std::string unita = EtichettaPressioni();
  for (const Caso& k : {Caso{20, 2, 4, "x=20 V = 8 ", 2}, Caso{25, 0.5, 3, "x=25 V = 1.5 ", 2},
                        Caso{5, 1, 1, "x=5 V = 1 ", 0}, Caso{30, 1, 2, "x=30 V = 2 ", 3}}) {
    DatiGraficoConci g;
    g.Fattore = k.fattore;
    g.Unita = unita;
    g.Griglia.Dimensiona(1, 2);
    g.Griglia.Imposta(1, 1, k.x);
    g.Griglia.Imposta(1, 2, k.plottato);
    const LetturaPunto l = LeggiPunto(g, &s, 1, 1);
    EXPECT_EQ(l.Didascalia, k.didascalia + unita);
    EXPECT_EQ(l.Concio, k.concio) << k.x;
  }
  // A point with no data behind it reads nothing.
  DatiGraficoConci vuoto;
  vuoto.Griglia.Dimensiona(2, 2);
  EXPECT_TRUE(LeggiPunto(vuoto, &s, 1, 2).Didascalia.empty());
}

TEST_F(SliceWindow, SteppingAndTypedSlices) {
  // Next up to the last, then previous gives the one before the last.
  int c = 0;
  std::vector<int> mostrati;
  for (int i = 0; i < 4; ++i) mostrati.push_back(ConcioSuccessivo(c, 4));
  mostrati.push_back(ConcioPrecedente(c, 4));
  EXPECT_EQ(mostrati, (std::vector<int>{1, 2, 3, 4, 3}));
  // Next at the last wraps to 1, and previous at 1 stays at 1.
  c = 4;
  EXPECT_EQ(ConcioSuccessivo(c, 4), 1);
  EXPECT_EQ(ConcioPrecedente(c, 4), 1);
  // From a typed slice beyond the last, previous goes back to 1.
  c = 9;
  EXPECT_EQ(ConcioPrecedente(c, 4), 1);

  struct Caso {
    const char* testo;
    std::optional<int> n;
  };
  for (const Caso& k : {Caso{"3", 3}, Caso{"2.5", 2}, Caso{"3,5", 4}, Caso{"abc", 0}, Caso{"", 0},
                        Caso{"7 slices", 7}, Caso{"40000", std::nullopt}}) {
    EXPECT_EQ(ConcioDigitato(k.testo), k.n) << k.testo;
  }
}

TEST_F(SliceWindow, WindowStepsReadsPointsAndIgnoresBadSlices) {
  ProgettoConSuperfici(progetto(), {SuperficieDi(Tre()), SuperficieDi(Tre(), 1.5f)});
  grafico2& g = Apri();
  EXPECT_EQ(g.Text1s[11]->text(), "1");
  EXPECT_EQ(g.cmbsup->count(), 2);
  EXPECT_EQ(g.cmbsup->itemText(1).toStdString(), TestoLingua(531, "") + "...2  1.500");
  EXPECT_EQ(g.cmbsup->currentIndex(), 0);
  ASSERT_TRUE(g.MSChart1->isVisible());

  for (int i = 0; i < 3; ++i) g.CommandP->click();
  EXPECT_EQ(g.Text1s[11]->text(), "3");
  g.CommandM->click();
  EXPECT_EQ(g.Text1s[11]->text(), "2");

  // Enter with a slice that is not there leaves the panel.
  for (const char* testo : {"0", "4", "abc"}) {
    g.Text1s[11]->setText(testo);
    QTest::keyClick(g.Text1s[11], Qt::Key_Return);
    EXPECT_EQ(g.Label1->text().toStdString(), " " + TestoLingua(863, "") + " (2) ") << testo;
    EXPECT_EQ(g.Text1s[13]->text(), "8.0") << testo;
  }
  g.Text1s[11]->setText("3");
  QTest::keyClick(g.Text1s[1], Qt::Key_Return);
  EXPECT_EQ(g.Text1s[13]->text(), "2.0");
  EXPECT_EQ(g.ConcioCorrente, 3);

  // The view button shows a slice and keeps the stepping position.
  g.Text1s[11]->setText("1");
  g.PushButton1->click();
  EXPECT_EQ(g.Text1s[13]->text(), "4.0");
  EXPECT_EQ(g.ConcioCorrente, 3);

  // A picked point of τ reads its true value and shows its slice.
  PremiPunto(*g.MSChart1, 3, 2);
  EXPECT_EQ(g.windowTitle().toStdString(), "x=20 V = 2 " + EtichettaPressioni());
  EXPECT_EQ(g.ConcioSelezionato, 2);
  EXPECT_EQ(g.Text1s[13]->text(), "8.0");
  EXPECT_EQ(g.ConcioCorrente, 3);

  // The right button opens the chart's menu.
  const QPoint centro = g.MSChart1->rect().center();
  QWidget* vista = g.MSChart1->childAt(centro);
  ASSERT_NE(vista, nullptr);
  QTest::mousePress(vista, Qt::RightButton, {}, vista->mapFrom(g.MSChart1, centro));
  EXPECT_TRUE(g.mnupop->isVisible());
  g.mnupop->hide();

  // Another surface: the chart follows, the panel keeps its slice.
  g.cmbsup_Click(1);
  EXPECT_EQ(g.SuperficieGrafico, 2);
  EXPECT_EQ(g.Text1s[11]->text(), "2");

  // A surface gone from the list: the stepping buttons say so and the chart is empty.
  g.SuperficieGrafico = 5;
  g.CommandP->click();
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(826, "x"));
  g.Ridisegna();
  EXPECT_TRUE(g.MSChart1->Dati().Vuota());

  // Shown again, the window is only brought to the front.
  EXPECT_EQ(&MostraGrafico2(nullptr), &g);
  EXPECT_EQ(g.SuperficieGrafico, 5);
}

TEST_F(SliceWindow, AllSigmaZeroLeavesTheChartHidden) {
  ProgettoConSuperfici(progetto(), {SuperficieDi({{1, 0}, {2, 0}})});
  grafico2& g = Apri();
  EXPECT_FALSE(g.MSChart1->isVisible());
  EXPECT_EQ(g.FattoreRiduzioneDiagrammi, 0.0f);
}

// ---- the panel ------------------------------------------------------------------------------

TEST_F(SliceWindow, PanelByMethod) {
  RecordSuperficie s = SuperficieDi(Tre(), 1.2345f);
  RecordConcio& c = s.Conci[1];
  c.Peso = 12.345f;
  c.EDestro = 3;
  c.XDestro = 4;
  c.ESinistro = 6;
  c.XSinistro = 8;
  c.ForzaNormale = 7.5f;
  c.ForzaTangenziale = 2.25f;
  c.Phi = 30;
  c.C = 1.5f;
  c.UDem = 0.012345f;
  c.VDem = -0.5f;
  struct Caso {
    int16_t metodo;
    const char* ei;
    const char* ux;
    std::vector<int> chiare;  // boxes 1 to 14 left in the text-box colour
  };
  const QColor faccia = QLineEdit().palette().color(QPalette::Button);
  const QColor normale = QLineEdit().palette().color(QPalette::Base);
  for (const Caso& k :
       {Caso{1, "3.0", "", {1, 6, 7, 8, 11, 12, 13, 14}}, Caso{5, "3.0", "0.0123", {}},
        Caso{7, "3.0", "", {11, 12}}, Caso{9, "0", "", {11, 12, 13, 14}}}) {
    SCOPED_TRACE(k.metodo);
    progetto() = Progetto{};
    ProgettoConSuperfici(progetto(), {s}, k.metodo);
    delete FinestraGrafico2();
    grafico2& g = Apri();
    EXPECT_EQ(g.Text1s[0]->text(), "30.0 / 1.5");
    EXPECT_EQ(g.Text1s[1]->text(), "12.35");
    EXPECT_EQ(g.Text1s[3]->text(), k.ei);
    EXPECT_EQ(g.Text1s[5]->text(), k.metodo == 9 ? "0" : "6.0");
    EXPECT_EQ(g.Text1s[17]->text(), "5.0");  // the stored magnitudes whatever the method
    EXPECT_EQ(g.Text1s[16]->text(), "10.0");
    EXPECT_EQ(g.Text1s[6]->text(), "7.5");
    EXPECT_EQ(g.Text1s[7]->text(), "2.25");
    EXPECT_EQ(g.Text1s[12]->text(), "1.235");
    EXPECT_EQ(g.Text1s[9]->text(), k.ux);
    EXPECT_EQ(g.Text1s[10]->text(), k.metodo == 5 ? "-0.5" : "");
    for (int i = 1; i <= 14; ++i) {
      const bool chiara = std::find(k.chiare.begin(), k.chiare.end(), i) != k.chiare.end();
      EXPECT_EQ(g.Text1s[static_cast<std::size_t>(i)]->palette().color(QPalette::Base),
                chiara ? normale : faccia)
          << i;
    }
    std::string forze = EtichettaForze();
    EXPECT_EQ(g.LabelForce[8]->text().toStdString(), RacchiudiInParentesi(forze, "["));
  }
}

// ---- copy, print, export ----------------------------------------------------------------------

TEST_F(SliceWindow, PrintGivesOneLandscapePageAndLeavesThePictureOnTheClipboard) {
  InstallaCatalogoFinto({});  // the PDF printer
  ASSERT_TRUE(stampanteCorrente().EPdf());
  ASSERT_EQ(stampanteCorrente().Orientamento(), 1);
  ProgettoConSuperfici(progetto(), {SuperficieDi(Tre())});
  grafico2& g = Apri();
  QApplication::clipboard()->clear();
  g.menu_Click(4);
  const QImage copiata = QApplication::clipboard()->image();
  EXPECT_EQ(copiata.size(), g.MSChart1->size());

  QApplication::clipboard()->clear();
  filePdf_ = cartella_.filePath("grafico.pdf").toStdString();
  g.menu_Click(3);
  EXPECT_TRUE(risposte_.messaggi.empty());
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  EXPECT_EQ(stampanteCorrente().Orientamento(), 1);
  const QString pdf = QString::fromStdString(filePdf_);
  const QString info = Esegui("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts")))
      << info.toStdString();
  const QImage foglio = RenderPdf(pdf, 60, cartella_.filePath("pagina"));
  ASSERT_FALSE(foglio.isNull());
  // The picture lies at the page's origin at its screen size: drawn on the left of the sheet,
  // nothing on the right.
  int destra = -1;
  for (int y = 0; y < foglio.height(); ++y)
    for (int x = 0; x < foglio.width(); ++x)
      if (qGray(foglio.pixel(x, y)) < 128) destra = std::max(destra, x);
  EXPECT_GT(destra, foglio.width() / 4);
  EXPECT_LT(destra, foglio.width() * 6 / 10);
  SalvaImmagine(foglio, "chart-printed-page");

  // A printer that cannot start the page is told once, and the orientation still comes back.
  filePdf_ = cartella_.filePath("manca/grafico.pdf").toStdString();
  g.menu_Click(3);
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(stampanteCorrente().Orientamento(), 1);
}

TEST_F(SliceWindow, ExportWritesTheOneFileChosen) {
  ProgettoConSuperfici(progetto(), {SuperficieDi(Tre())});
  grafico2& g = Apri();
  // A picture: no message first, no data file beside it.
  const std::string png = cartella_.filePath("conci.png").toStdString();
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return png; });
  g.menu_Click(2);
  EXPECT_TRUE(risposte_.messaggi.empty());
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
  EXPECT_FALSE(QFile::exists(cartella_.filePath("conci.csv")));

  // The data: the true values, no picture.
  const std::string dati = cartella_.filePath("dati.csv").toStdString();
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return dati; });
  g.menu_Click(2);
  EXPECT_TRUE(risposte_.messaggi.empty());
  EXPECT_FALSE(QFile::exists(cartella_.filePath("dati.png")));
  QFile csv(QString::fromStdString(dati));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QStringList righe = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(righe.size(), 4);
  EXPECT_TRUE(
      righe[0].startsWith("\"x\",\"" + QString::fromStdString(TestoLingua(409, "")) + "\""));
  // σ', τ and τf of slice 2 as stored, not as plotted.
  EXPECT_EQ(righe[2], "20,8,20,2,20,5");

  // A folder that cannot be written (a file stands where it should be): told, nothing written,
  // and the file of the first export is still whole.
  QFile ostacolo(cartella_.filePath("chiusa"));
  ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
  ostacolo.close();
  const std::string dentro = cartella_.filePath("chiusa/conci.png").toStdString();
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return dentro; });
  g.menu_Click(2);
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(QDir(cartella_.path()).entryList(QDir::Files).size(), 3);
  EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
}

// ---- the example project ------------------------------------------------------------------------

class ExampleChart : public SliceWindow {
 protected:
  // The example analysed by the method given, its critical surface current.
  void Analizza(int16_t metodo) {
    ASSERT_TRUE(CaricaProgetto(progetto(),
                               std::string(VARDO_DATA_DIR) + "/../examples/fredlund_krahn_1.sta"));
    progetto().ModelloSezione.MetodoCalcolo = metodo;
    ImpostaUnita(progetto());
    SessioneRicerca r;
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    ASSERT_EQ(EseguiAnalisi(progetto(), r).Stato, StatoAnalisi::Eseguita);
    progetto().StatoSuperfici.SuperficieCorrente = progetto().StatoSuperfici.SuperficieCritica;
  }
};

TEST_F(ExampleChart, BishopCriticalSurface) {
  Analizza(2);
  grafico2& g = Apri();
  ASSERT_TRUE(g.MSChart1->isVisible());
  const RecordSuperficie& s = progetto().StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(
      progetto().StatoSuperfici.SuperficieCorrente)];
  // The mobilised shear is the strength divided by the factor along the whole base.
  for (int i = 1; i < static_cast<int>(s.Conci.size()); ++i) {
    const RecordConcio& c = s.Conci[static_cast<std::size_t>(i)];
    if (c.LunghezzaBase <= 0) continue;
    EXPECT_NEAR(c.TensioneTangenziale * s.Fs, c.ResistenzaTaglio,
                0.01 * std::fabs(c.ResistenzaTaglio) + 1e-3)
        << i;
  }
  EXPECT_EQ(g.MSChart1->SerieDisegnate(), 3);
  // The axis reads the true stresses.
  EXPECT_TRUE(g.MSChart1->ValoriAsseYVisibili());
  SalvaScreenshot(g, "chart-slices");
}

// The panel's forces per display length of width in metres, feet and inches: the weight is the
// unit weight times the slice's area, and the normal force over the base length is the normal
// stress beside it, converted from kip/ft² into kips per display length².
TEST_F(ExampleChart, SliceForcesMatchTheStressesInEveryLengthUnit) {
  for (const int32_t codice : {11, 12, 13}) {
    SCOPED_TRACE(codice);
    delete FinestraGrafico2();
    progetto() = test::EsempioInLunghezze(codice);
    ImpostaUnita(progetto());
    SessioneRicerca r;
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    ASSERT_EQ(EseguiAnalisi(progetto(), r).Stato, StatoAnalisi::Eseguita);
    RecordStatoSuperfici& st = progetto().StatoSuperfici;
    st.SuperficieCorrente = st.SuperficieCritica;
    const RecordSuperficie& s = st.ElencoSuperfici[static_cast<std::size_t>(st.SuperficieCorrente)];
    const int i = test::ConcioPiuPesante(s);
    const std::optional<double> area = test::AreaConcio(s, i);
    ASSERT_TRUE(area.has_value());
    const double u = test::MetriPerUnita(codice);
    grafico2& g = Apri();
    g.RiempiConcio(i);
    const double w = ValoreNumerico(g.Text1s[1]->text().toStdString());
    const double atteso = test::PesoUnitaEsempio(u) * *area;
    EXPECT_NEAR(w, atteso, 0.006 + 0.02 * atteso);
    const RecordConcio& c = s.Conci[static_cast<std::size_t>(i)];
    const double n = ValoreNumerico(g.Text1s[6]->text().toStdString());
    const double sigma = c.TensioneNormale * std::pow(u / 0.3048, 2);
    EXPECT_NEAR(n, sigma * c.LunghezzaBase, 0.006 + 0.005 * n);
    // The resultant in the decimals of the forces.
    EXPECT_EQ(g.Text1s[17]->text().indexOf(QRegularExpression("\\.\\d{3}")), -1)
        << g.Text1s[17]->text().toStdString();
  }
}

TEST_F(ExampleChart, ZengLiangCriticalSurface) {
  Analizza(9);
  grafico2& g = Apri();
  ASSERT_TRUE(g.MSChart1->isVisible());
  EXPECT_EQ(g.MSChart1->SerieDisegnate(), 1);
  EXPECT_EQ(g.MSChart1->LegendaMostrata(1), "Ri");
  EXPECT_EQ(g.Text1s[3]->text(), "0");
  SalvaScreenshot(g, "chart-zeng-liang");
}

}  // namespace
}  // namespace vardo
