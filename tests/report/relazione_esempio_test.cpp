// The calculation report of the example project after its analysis, as a person reads it: the
// chapters in order, the texts of every id in both languages, and the pages for review.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "../../bench/esempio_fredlund.h"
#include "../support/screenshot.h"
#include "capitoli_relazione_support.h"
#include "engine/analisi.h"
#include "model/array_util.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "platform/disegna_pagina_relazione.h"
#include "report/relazione_calcolo.h"

namespace vardo {
namespace {

using test::LinguaProva;

TEST(TestiCapitoliRelazione, EveryTextTheseChaptersWriteInBothLanguages) {
  const int ids[] = {568,   569,   570,   572,   573,   574,   870,   871,   872,  853,  854,  855,  856,
                     857,   866,   867,   888,   531,   413,   412,   707,   863,   556,  955,  956,  558,
                     578,   31159, 31160, 31161, 30922, 1127,  1128,  1129,  30923, 750,  751,  474,  475,
                     476,   477,   480,   481,   581,   655,   1063,  1141,  30933, 97800, 97801};
  for (const char* lingua : {"IT", "EN"}) {
    LinguaProva l(lingua);
    ASSERT_TRUE(l.ok);
    for (const int id : ids) EXPECT_FALSE(TestoLingua(id, "").empty()) << lingua << " " << id;
  }
}

class RelazioneEsempio : public ::testing::Test {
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
      p.ModelloSezione.ModoVisualizzazioneSuperfici = 2;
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
    QImage im(static_cast<int>(DaTwipCm(d.LarghezzaPagina()) * scala), static_cast<int>(DaTwipCm(d.AltezzaPagina()) * scala),
              QImage::Format_RGB32);
    im.fill(Qt::lightGray);
    QPainter pittore(&im);
    DisegnaPaginaRelazione(d, pagina, pittore, scala);
    pittore.end();
    EXPECT_FALSE(SalvaScreenshot(im, nome).isEmpty());
  }

  static std::unique_ptr<Progetto> bishop_, spencer_;
  uint8_t ridotta_ = preferenze().Generali.RelazioneRidotta;
};
std::unique_ptr<Progetto> RelazioneEsempio::bishop_;
std::unique_ptr<Progetto> RelazioneEsempio::spencer_;

TEST_F(RelazioneEsempio, ChaptersInOrderAndPagesForReview) {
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
    const std::string profilo = TestoLingua(556, ""), falda = TestoLingua(955, ""), fattori = TestoLingua(31159, "");
    const std::string strati = TestoLingua(474, ""), risultati = TestoLingua(568, "");
    {
      preferenze().Generali.RelazioneRidotta = 0;
      TextControl d;
      Relazione(geometria, d);
      const std::string t = d.TestoSemplice().toStdString();
      // General data, geometry, factors, strata, results: in this order.
      std::size_t dove = t.find(TestoLingua(538, "Metodo di calcolo"));
      for (const std::string& s : {profilo, falda, TestoLingua(956, ""), TestoLingua(558, "") + "....1", fattori,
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
      ridotta.ModelloSezione.ModoVisualizzazioneSuperfici = 1;
      TextControl d;
      Relazione(ridotta, d);
      const std::string t = d.TestoSemplice().toStdString();
      EXPECT_EQ(t.find("xc = "), std::string::npos);
      const long n = UBound(bishop_->StatoSuperfici.ElencoSuperfici);
      EXPECT_NE(t.find(TestoLingua(569, "") + "....(" + std::to_string(n) + ")"), std::string::npos);
      SalvaPagina(d, "....(", "report-results-reduced" + suffisso);
    }
  }
}

}  // namespace
}  // namespace vardo
