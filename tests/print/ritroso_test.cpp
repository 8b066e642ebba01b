// The back-analysis window, with a pair source standing in for the engine and with the engine.
#include <cmath>
#include <stdexcept>

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "../engine/pendio_qualsiasi.h"
#include "grafici_fixture.h"
#include "print/dati_ritroso.h"
#include "print/frm_back.h"

namespace vardo {
namespace {

std::vector<CoppiaRitroso> Lista(std::vector<CoppiaRitroso> coppie) {
  coppie.insert(coppie.begin(), CoppiaRitroso{});
  return coppie;
}

class BackAnalysisWindow : public StampaTest {
 protected:
  void TearDown() override {
    delete finestra_.data();
    StampaTest::TearDown();
  }
  // The window shown and activated, its analysis done.
  FRM_back& Apri(std::vector<std::optional<std::vector<CoppiaRitroso>>> perSuperficie) {
    auto dati = std::make_shared<decltype(perSuperficie)>(std::move(perSuperficie));
    auto* f = new FRM_back(static_cast<int16_t>(dati->size()), [this, dati](int16_t k) {
      ++chiamate_;
      return (*dati)[static_cast<std::size_t>(k - 1)];
    });
    finestra_ = f;
    f->show();
    QApplication::processEvents();
    QApplication::processEvents();
    return *f;
  }
  QPointer<FRM_back> finestra_;
  int chiamate_ = 0;
};

TEST_F(BackAnalysisWindow, GridNoticesAndLegends) {
  // The default units: cohesion shown in kg/cm², a tenth of the t/m² the pairs hold.
  Progetto unita;
  ImpostaUnita(unita);
  ASSERT_EQ(EtichettaPressioni(), "kg/cm²");
  FRM_back& f = Apri({Lista({{35, 2}, {33, 4}, {31, 12.5f}}), Lista({}), std::nullopt});
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(chiamate_, 3);
  EXPECT_EQ(risposte_.progressi, (std::vector<long>{1, 2, 3}));
  const GrigliaGrafico& g = f.MSChart1->Dati();
  ASSERT_EQ(g.Righe(), 3);
  ASSERT_EQ(g.Colonne(), 6);
  EXPECT_NEAR(*g.Cella(3, 1), 1.25, 1e-6);
  EXPECT_EQ(g.Cella(3, 2), 31.0);
  EXPECT_FALSE(g.Cella(1, 3).has_value());
  // A surface the engine could not analyse counts as one without pairs.
  EXPECT_EQ(risposte_.messaggi, (std::vector<std::string>{"No solutions.", "No solutions."}));
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(f.MSChart1->LegendaMostrata(2 * k - 1),
              TestoLingua(531, "") + "..." + std::to_string(k));
  EXPECT_EQ(f.MSChart1->TitoloAsseX(), TestoLingua(792, "") + "  kg/cm²");
  EXPECT_EQ(f.MSChart1->TitoloAsseY(), TestoLingua(793, ""));
  EXPECT_TRUE(f.MSChart1->isVisible());
  EXPECT_FALSE(f.Label1->isVisible());

  // The read-out of a picked point.
  PremiPunto(*f.MSChart1, 1, 3);
  EXPECT_EQ(f.windowTitle().toStdString(), "C=1.25 kg/cm² Fi=31°");

  // Re-activation does not analyse again.
  f.Form_Activate();
  QEvent attiva(QEvent::WindowActivate);
  QApplication::sendEvent(&f, &attiva);
  QApplication::processEvents();
  EXPECT_EQ(chiamate_, 3);
  SalvaScreenshot(f, "back-analysis");
  // Printing leaves the picture on the clipboard too.
  InstallaCatalogoFinto({});
  filePdf_ = cartella_.filePath("ritroso.pdf").toStdString();
  QApplication::clipboard()->clear();
  f.mnustampa_Click();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(filePdf_)));

  // Unloaded, the next window analyses again.
  f.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(finestra_.isNull());
  Apri({Lista({{35, 2}, {33, 4}})});
  EXPECT_EQ(chiamate_, 4);
}

TEST_F(BackAnalysisWindow, OnePairOrNoneAtAll) {
  const std::string atteso = TestoLingua(30942, "");
  ASSERT_NE(atteso.find("<B>"), std::string::npos);
  std::string testo = atteso;
  testo.replace(testo.find("<B>"), 3, "2");
  EXPECT_EQ(AvvisoRitroso(2, Lista({{25, 1.5f}})), testo + "\nc= 1.5 t/m2\nfi=25 °\n");
  EXPECT_EQ(AvvisoRitroso(1, Lista({{25, 1.5f}, {23, 3}})), "");
  // In a Kip/ft² project the cohesion is told in Kip/ft², in the display decimals.
  EXPECT_EQ(AvvisoRitroso(2, Lista({{25, 1.5f}}), 4.88244f, "Kip/ft²"),
            testo + "\nc= 0.31 Kip/ft²\nfi=25 °\n");

  // With no pair anywhere the chart gets no data and each surface says so.
  FRM_back& f = Apri({Lista({}), Lista({})});
  EXPECT_TRUE(f.MSChart1->Dati().Vuota());
  EXPECT_EQ(risposte_.messaggi.size(), 2u);
  EXPECT_TRUE(f.MSChart1->isVisible());
}

TEST_F(BackAnalysisWindow, AFailingSurfaceCountsAsOneWithoutPairs) {
  auto* f = new FRM_back(2, [](int16_t k) -> std::optional<std::vector<CoppiaRitroso>> {
    if (k == 1) throw std::runtime_error("guasto");
    return Lista({{30, 2}, {28, 3}});
  });
  finestra_ = f;
  f->show();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(risposte_.messaggi, (std::vector<std::string>{"No solutions."}));
  EXPECT_EQ(f->MSChart1->Dati().Righe(), 2);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(f->MSChart1->isVisible());
}

TEST_F(BackAnalysisWindow, EnginePairsAreAtLimitEquilibrium) {
  // A plane through a simple slope: a rigid wedge whose factor has a closed form.
  Progetto& p = progetto();
  p = prova::PendioSemplice(1.8f, 5.0f, 30.0f, 7, 100);
  RecordSuperficieQualsiasi s;
  s.Vertici = prova::Vertici({{12, 0.5f}, {46, 10.7f}});
  s.NumeroVertici = 2;
  p.ModelloSezione.SuperficiQualsiasi = {{}, s};
  const double alfa = std::atan(0.3), xu = 17 + 8 / 0.3;
  const double W = 1.8 * 0.5 * std::fabs(25 * (10 - 2) + xu * (2 - 10)),
               L = (xu - 17) / std::cos(alfa);
  auto fs = [&](const CoppiaRitroso& c) {
    return (c.Coesione * L + W * std::cos(alfa) * std::tan(c.Attrito * 3.14159265358979 / 180)) /
           (W * std::sin(alfa));
  };
  auto* f = new FRM_back(1, [](int16_t k) -> std::optional<std::vector<CoppiaRitroso>> {
    LavoroQualsiasi w;
    RisultatoRitroso r = AnalisiARitroso(progetto(), {}, k, w);
    if (r.Esito != EsitoRitroso::Eseguita) return std::nullopt;
    return r.Coppie;
  });
  finestra_ = f;
  f->show();
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_EQ(f->Coppie().size(), 1u);
  const std::vector<CoppiaRitroso>& coppie = f->Coppie()[0];
  ASSERT_GE(coppie.size(), 3u);
  for (std::size_t j = 1; j < coppie.size(); ++j) {
    EXPECT_GT(fs(coppie[j]), 0.9) << j;
    EXPECT_LT(fs(coppie[j]), 1.1) << j;
  }
  EXPECT_EQ(f->MSChart1->Dati().Righe(), static_cast<int>(coppie.size()) - 1);
}

}  // namespace
}  // namespace vardo
