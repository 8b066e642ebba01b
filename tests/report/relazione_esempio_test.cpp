// The calculation report of the example project after its analysis, as a person reads it: the
// chapters in order, the texts of every id in both languages, and the pages for review.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "../../bench/esempio_fredlund.h"
#include "../support/esempio_lunghezze.h"
#include "../support/pesi_conci.h"
#include "../support/screenshot.h"
#include "capitoli_relazione_support.h"
#include "engine/analisi.h"
#include "model/array_util.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "platform/disegna_pagina_relazione.h"
#include "platform/programma_esterno.h"
#include "platform/salva_relazione.h"
#include "report/relazione_calcolo.h"

namespace vardo {
namespace {

using test::LinguaProva;

TEST(ReportChapterTexts, EveryTextTheseChaptersWriteInBothLanguages) {
  const int ids[] = {568,   569,  570,  572,  573,   574,  870,  871,   872,   853,
                     854,   855,  856,  857,  866,   867,  888,  531,   413,   412,
                     707,   863,  556,  955,  956,   558,  578,  31159, 31160, 31161,
                     30922, 1127, 1128, 1129, 30923, 750,  751,  474,   475,   476,
                     477,   480,  481,  581,  655,   1063, 1141, 30933, 97800, 97801};
  for (const char* lingua : {"IT", "EN"}) {
    LinguaProva l(lingua);
    ASSERT_TRUE(l.ok);
    for (const int id : ids) EXPECT_FALSE(TestoLingua(id, "").empty()) << lingua << " " << id;
  }
}

class ExampleReport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const int16_t metodo : {2, 7}) {
      Progetto p = EsempioFredlundKrahn();
      p.ModelloSezione.MetodoCalcolo = metodo;
      ImpostaUnita(p);
      SessioneRicerca r;
      r.Fattori = FattoriDaUnita(unitaVisualizzazione());
      r.Fili = 1;
      ASSERT_EQ(EseguiAnalisi(p, r).Stato, StatoAnalisi::Eseguita);
      // The soil grid's texts as a user types them, the critical circle in detail, and a
      // required factor above the critical one so that its heading shows red.
      p.TestiStrati[1].Testi = {"120", "125", "0,6", "", "20", "20", "20"};
      p.StratiTerreno[1].Colore = 0x5090D0;
      p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
      p.ModelloSezione.FattoreSicurezzaRichiesto = 2.5f;
      p.DatiProgetto.DescrizioneCalcolo = "Fredlund & Krahn (1977)";
      (metodo == 2 ? bishop_ : spencer_) = std::make_unique<Progetto>(std::move(p));
    }
  }
  static void TearDownTestSuite() {
    bishop_.reset();
    spencer_.reset();
    Progetto vuoto;
    ImpostaUnita(vuoto);
  }
  void TearDown() override { preferenze().Generali.RelazioneRidotta = ridotta_; }

  // The whole report of p, without the theory text.
  static void Relazione(const Progetto& p, TextControl& d) {
    ImpostazioniRelazioneCalcolo imp;
    imp.cartellaDati = VARDO_DATA_DIR;
    imp.etichettaLunghezze = EtichettaLunghezze();
    imp.etichettaForze = EtichettaForze();
    imp.coloreIntestazioneTabelle = 0xE0E0E0;
    imp.stileCelleTabelle = 1;
    ContestoRelazione c;
    RisponditoreTest porta;
    EXPECT_TRUE(CreateCalculationReport(p, d, imp, c, nullptr).empty());
    EXPECT_TRUE(porta.messaggi.empty());
  }

  // The page holding the first `testo`, painted and saved.
  static void SalvaPagina(TextControl& d, const std::string& testo, const QString& nome) {
    const int dove = d.Documento().toPlainText().indexOf(QString::fromStdString(testo));
    ASSERT_GE(dove, 0) << testo;
    const int pagina = d.PaginaDi(dove);
    const double scala = 1.25;
    QImage im(static_cast<int>(DaTwipCm(d.LarghezzaPagina()) * scala),
              static_cast<int>(DaTwipCm(d.AltezzaPagina()) * scala), QImage::Format_RGB32);
    im.fill(Qt::lightGray);
    QPainter pittore(&im);
    DisegnaPaginaRelazione(d, pagina, pittore, scala);
    pittore.end();
    EXPECT_FALSE(SalvaScreenshot(im, nome).isEmpty());
  }

  static std::unique_ptr<Progetto> bishop_, spencer_;
  uint8_t ridotta_ = preferenze().Generali.RelazioneRidotta;
};
std::unique_ptr<Progetto> ExampleReport::bishop_;
std::unique_ptr<Progetto> ExampleReport::spencer_;

TEST_F(ExampleReport, ChaptersInOrderAndPagesForReview) {
  // The example has one soil and no water: a water table, a piezometric line and a second
  // stratum make every geometry chapter show.
  Progetto geometria = *bishop_;
  RecordFalda f;
  f.Vertici = {{}, {0, 10, kFalso}, {100, 20, kFalso}, {200, 30, kFalso}};
  f.NumeroVertici = 3;
  geometria.Falde = {RecordFalda{}, f};
  geometria.FaldaAttiva = 1;
  f.Vertici[2].Y = 25;
  geometria.ModelloSezione.LineePiezometriche = {RecordFalda{}, f};
  RedimPreserve(geometria.StratiTerreno, 2);
  geometria.StratiTerreno[2] = geometria.StratiTerreno[1];
  geometria.StratiTerreno[2].Descrizione = "Argilla";
  geometria.StratiTerreno[2].Colore = 0x80C0FF;
  RedimPreserve(geometria.TestiStrati, 2);
  geometria.TestiStrati[2] = geometria.TestiStrati[1];
  RecordLineaSezione confine;
  confine.Vertici = {{}, {0, 5, kFalso}, {120, 8, kFalso}, {200, 8, kFalso}};
  confine.NumeroVertici = 3;
  RedimPreserve(geometria.ModelloSezione.LineeSezione, 1);
  geometria.ModelloSezione.LineeSezione[1] = confine;

  for (const char* lingua : {"IT", "EN"}) {
    SCOPED_TRACE(lingua);
    LinguaProva l(lingua);
    ASSERT_TRUE(l.ok);
    const QString suffisso = std::string(lingua) == "IT" ? "" : "-en";
    const std::string profilo = TestoLingua(556, ""), falda = TestoLingua(955, ""),
                      fattori = TestoLingua(31159, "");
    const std::string strati = TestoLingua(474, ""), risultati = TestoLingua(568, "");
    {
      preferenze().Generali.RelazioneRidotta = 0;
      TextControl d;
      Relazione(geometria, d);
      const std::string t = d.TestoSemplice().toStdString();
      // General data, geometry, factors, strata, results: in this order.
      std::size_t dove = t.find(TestoLingua(538, "Metodo di calcolo"));
      for (const std::string& s :
           {profilo, falda, TestoLingua(956, ""), TestoLingua(558, "") + "....1", fattori,
            TestoLingua(30922, ""), strati, risultati, std::string("xc = ")}) {
        const std::size_t i = t.find(s, dove);
        ASSERT_NE(i, std::string::npos) << s;
        dove = i;
      }
      SalvaPagina(d, profilo, "report-geometry" + suffisso);
      SalvaPagina(d, strati, "report-strata" + suffisso);
    }
    {
      TextControl d;
      Relazione(*bishop_, d);
      const std::string t = d.TestoSemplice().toStdString();
      EXPECT_NE(t.find(std::string(140, '-')), std::string::npos);
      SalvaPagina(d, "xc = ", "report-results-bishop" + suffisso);
    }
    {
      TextControl d;
      Relazione(*spencer_, d);
      EXPECT_NE(d.TestoSemplice().toStdString().find("Lambda = "), std::string::npos);
      SalvaPagina(d, "Lambda = ", "report-results-spencer" + suffisso);
    }
    {
      preferenze().Generali.RelazioneRidotta = 1;
      Progetto ridotta = *bishop_;
      ridotta.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaFiltrate;
      TextControl d;
      Relazione(ridotta, d);
      const std::string t = d.TestoSemplice().toStdString();
      EXPECT_EQ(t.find("xc = "), std::string::npos);
      const long n = UBound(bishop_->StatoSuperfici.ElencoSuperfici);
      EXPECT_NE(t.find(TestoLingua(569, "") + "....(" + std::to_string(n) + ")"),
                std::string::npos);
      SalvaPagina(d, "....(", "report-results-reduced" + suffisso);
    }
  }
}

// The text of a PDF as pdftotext reads it, every page.
std::string TestoPdf(const std::string& pdf) {
  RichiestaProgramma r;
  r.programma = "/usr/bin/pdftotext";
  r.argomenti = {"-layout", pdf, "-"};
  const EsitoProgramma e = EseguiProgramma(r);
  return e.Riuscito() ? e.uscitaStandard : std::string();
}

// The report as a reader meets it: the general data under their heading with whole counts, each
// slice of the table on one line in the window (its PDF is painted from the same layout), and
// the PDF holding each line of the text once, none left invisible at a page's foot.
TEST_F(ExampleReport, HeadingCountsOneLineSlicesAndAPdfWithEachLineOnce) {
  LinguaProva l("IT");
  ASSERT_TRUE(l.ok);
  preferenze().Generali.RelazioneRidotta = 0;
  TextControl d;
  Relazione(*bishop_, d);
  const QString testo = d.TestoSemplice();
  const QStringList righe = testo.split('\n');
  const QString titolo = QString::fromStdString(TestoLingua(442, ""));
  EXPECT_TRUE(righe.contains(" " + titolo) || righe.contains(titolo)) << titolo.toStdString();
  EXPECT_TRUE(righe.contains(QString::fromStdString(TestoLingua(539, "")) + "\t1"));
  EXPECT_TRUE(righe.contains(QString::fromStdString(TestoLingua(540, "")) + "\t50"));

  // Every slice row of the text table is laid out as one line.
  QTextDocument& doc = d.Documento();
  doc.documentLayout()->documentSize();
  int righeConci = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QStringList celle = b.text().trimmed().split('\t');
    if (celle.size() != 12 || celle[0].toInt() < 1) continue;
    ++righeConci;
    ASSERT_NE(b.layout(), nullptr);
    EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
  }
  EXPECT_EQ(righeConci, 50);

  QTemporaryDir cartella;
  const std::string pdf = cartella.filePath("bishop.pdf").toStdString();
  const EsitoSalvataggio e = SalvaRelazione(d, pdf);
  ASSERT_TRUE(e.riuscito) << e.errore;
  const QString letto = QString::fromStdString(TestoPdf(pdf));
  ASSERT_FALSE(letto.isEmpty());
  // Each line of at least a few characters stands in the PDF as often as in the text.
  std::map<QString, int> nelTesto, nelPdf;
  for (const QString& r : righe)
    if (r.simplified().size() >= 12) ++nelTesto[r.simplified()];
  for (const QString& r : letto.split('\n'))
    if (nelTesto.count(r.simplified())) ++nelPdf[r.simplified()];
  for (const auto& [riga, volte] : nelPdf) EXPECT_LE(volte, nelTesto[riga]) << riga.toStdString();
}

// A feet section printed slice forces per metre of width (3.281 times too large): the example in
// metres, feet and inches gives, in each unit, the heaviest slice's weight that the unit weight
// times the slice's area gives over one display length of width, and one safety factor.
TEST_F(ExampleReport, SliceForcesPerDisplayLengthOfWidthInEveryLengthUnit) {
  LinguaProva l("EN");
  ASSERT_TRUE(l.ok);
  std::optional<float> fsPiedi;
  for (const int32_t codice : {11, 12, 13}) {
    SCOPED_TRACE(codice);
    Progetto p = test::EsempioInLunghezze(codice);
    ImpostaUnita(p);
    SessioneRicerca r;
    r.Fattori = FattoriDaUnita(unitaVisualizzazione());
    r.Fili = 1;
    ASSERT_EQ(EseguiAnalisi(p, r).Stato, StatoAnalisi::Eseguita);
    p.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
    const RecordSuperficie& s =
        p.StatoSuperfici
            .ElencoSuperfici[static_cast<std::size_t>(p.StatoSuperfici.SuperficieCritica)];
    if (!fsPiedi) fsPiedi = s.Fs;
    EXPECT_NEAR(s.Fs, *fsPiedi, 2e-3);
    const int i = test::ConcioPiuPesante(s);
    const std::optional<double> area = test::AreaConcio(s, i);
    ASSERT_TRUE(area.has_value());
    const double atteso = test::PesoUnitaEsempio(test::MetriPerUnita(codice)) * *area;

    TextControl d;
    Relazione(p, d);
    // The row of slice i in the text table: number, B, Alfa, Li, Wi, ...
    std::optional<double> wi;
    for (const QString& riga : d.TestoSemplice().split('\n')) {
      const QStringList celle = riga.trimmed().split('\t');
      if (celle.size() == 12 && celle[0] == QString::number(i))
        wi = ValoreNumerico(celle[4].toStdString());
    }
    ASSERT_TRUE(wi.has_value());
    EXPECT_NEAR(*wi, atteso, 0.006 + 0.02 * atteso);
  }
  Progetto vuoto;
  ImpostaUnita(vuoto);
}

}  // namespace
}  // namespace vardo
