// Commands 216 (printer set-up) and 217 (print preview) through the ribbon, and the preview's
// unloading before a project is replaced.
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "comandi_fixture.h"
#include "print/frm_anteprima.h"
#include "print/frm_setupprinter.h"
#include "print/sorgente_anteprima.h"
#include "print/stampante_corrente.h"
#include "stampante_fixture.h"

namespace vardo {
namespace {

class PrintCommands : public ComandiRibbon {
 protected:
  void SetUp() override {
    ComandiRibbon::SetUp();
    statoFinestraAnteprima() = StatoFinestraAnteprima{};
    statoAnteprima() = StatoAnteprima{};
    SezioneEsempio(progetto());
    progetto().FinestraXMax = 100;
    progetto().FinestraYMax = 40;
    cObj o;
    o.Selected = -1;
    progetto().CollezioneOggetti.Add(o);
  }
  void TearDown() override {
    ScaricaAnteprima();
    if (FRM_SetupPrinter* s = FinestraSetupPrinter()) delete s;
    SuggerimentoOrientamento() = nullptr;
    InstallaCatalogoStampanti(nullptr);
    statoAnteprima() = StatoAnteprima{};
    ComandiRibbon::TearDown();
  }
  // Runs the command; while its modal window is open, chiudi looks at it and closes it.
  void EseguiModale(int id, std::function<void()> chiudi) {
    bool visto = false;
    QTimer::singleShot(100, [&] {
      visto = true;
      chiudi();
    });
    Esegui(id);
    EXPECT_TRUE(visto);
  }
};

TEST_F(PrintCommands, PreviewOnAPortraitPrinterShowsTheTipAndReloads) {
  InstallaCatalogoStampanti(std::make_unique<UnaStampante>(false));
  int suggerimenti = 0;
  SuggerimentoOrientamento() = [&] {
    ++suggerimenti;
    stampanteCorrente().ImpostaOrientamento(2);  // the user's answer: landscape
  };
  statoAnteprima().SorgenteAnteprima = "DTV";
  FRM_ANTEPRIMA* aperta = nullptr;
  EseguiModale(kComandoAnteprimaStampa, [&] {
    aperta = FinestraAnteprima();
    ASSERT_NE(aperta, nullptr);
    EXPECT_TRUE(aperta->isVisible());
    EXPECT_TRUE(aperta->isModal());
    aperta->Execute(222);
  });
  EXPECT_EQ(suggerimenti, 1);
  EXPECT_EQ(statoAnteprima().SorgenteAnteprima, "");
  EXPECT_EQ(progetto().CollezioneOggetti.Item(1)->Selected, 0);
  // The page of the landscape sheet the tip chose.
  EXPECT_TRUE(risposte_.messaggi.empty());
  ASSERT_TRUE(aperta->Finestra());
  EXPECT_NEAR(aperta->Finestra()->Larghezza, 27.7, 1e-9);

  // Landscape now: the closed preview is shown again as it was, scale included.
  const float scala = statoFinestraAnteprima().ScalaStampa;
  EXPECT_GT(scala, 0.0f);
  EseguiModale(kComandoAnteprimaStampa, [&] {
    EXPECT_EQ(FinestraAnteprima(), aperta);
    aperta->Execute(222);
  });
  EXPECT_EQ(suggerimenti, 1);
  EXPECT_FLOAT_EQ(statoFinestraAnteprima().ScalaStampa, scala);

  // A project change unloads it although it is hidden; the next opening fits again.
  ed_->ScaricaForm();
  EXPECT_EQ(FinestraAnteprima(), nullptr);
  EXPECT_EQ(statoFinestraAnteprima().ScalaStampa, 0.0f);
}

TEST_F(PrintCommands, PrinterSetupUnloadsThePreviewAndShowsTheDialog) {
  InstallaCatalogoStampanti(std::make_unique<UnaStampante>(true));
  EseguiModale(kComandoAnteprimaStampa, [&] { FinestraAnteprima()->Execute(222); });
  ASSERT_NE(FinestraAnteprima(), nullptr);
  progetto().CollezioneOggetti.Item(1)->Selected = -1;
  EseguiModale(kComandoImpostaStampante, [&] {
    EXPECT_EQ(FinestraAnteprima(), nullptr);
    FRM_SetupPrinter* d = FinestraSetupPrinter();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isModal());
    d->optOrient[0]->click();
    d->Command1_Click();
  });
  EXPECT_EQ(progetto().CollezioneOggetti.Item(1)->Selected, 0);
  EXPECT_EQ(stampanteCorrente().Orientamento(), 1);
  EXPECT_EQ(statoFinestraAnteprima().ScalaStampa, 0.0f);
}

}  // namespace
}  // namespace vardo
