/*
 * Runs the calculation report and the theory chapters dialog through their commands and reads back
 * what they leave behind. The first test swaps one chapter writer for a probe that calls the
 * command again in the middle of a report, then reads text, header and index from the finished
 * report. The table of writers is shared state, so the fixture copies it at construction and puts
 * it back at the end.
 */
#include <string>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "comandi_fixture.h"
#include "model/file_progetto.h"
#include "report/frm_esporta.h"
#include "report/frm_esporta_opz.h"
#include "report/relazione_calcolo.h"

namespace vardo {
namespace {

class ReportCommands : public ComandiRibbon {
 protected:
  void TearDown() override {
    scrittoriCapitoliRelazione() = salvati_;
    // Closing may only schedule the window's deletion. Sending the deferred deletes here makes it
    // happen before the base teardown and not during a later test.
    if (FRM_ESPORTA* f = FRM_ESPORTA::Istanza(false)) f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ComandiRibbon::TearDown();
  }
  std::map<int, ScrittoreCapitolo> salvati_ = scrittoriCapitoliRelazione();
};

TEST_F(ReportCommands, CalculationReportOnTheExampleProject) {
  Progetto& p = progetto();
  ASSERT_TRUE(CaricaProgetto(p, std::string(VARDO_DATA_DIR) + "/../examples/fredlund_krahn_1.sta"));
  ImpostaUnita(p);
  preferenze().Relazione.IntestazioneRelazione = "Studio Rossi<BR>Via Roma 1";
  // The user presses the command again while the report is being written.
  int secondi = 0;
  scrittoriCapitoliRelazione()[2] = [&](const Progetto&, ContestoRelazione& c,
                                        const CapitoloRelazione&) {
    const int prima = c.ControlloRelazione->Lunghezza();
    Esegui(kComandoRelazioneCalcolo);
    ++secondi;
    // The nested call must return without writing, so the text length stays the same. If it
    // started a second report, this probe would run again and the count would pass 1.
    EXPECT_EQ(c.ControlloRelazione->Lunghezza(), prima);
  };
  Esegui(kComandoRelazioneCalcolo);
  EXPECT_EQ(secondi, 1);
  FRM_ESPORTA* f = FRM_ESPORTA::Istanza(false);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  const std::string t = f->TXTextControl1.TestoSemplice().toStdString();
  EXPECT_NE(t.find(TestoLingua(538, "Metodo di calcolo")), std::string::npos) << t.substr(0, 400);
  EXPECT_NE(t.rfind(TestoLingua(1005, "Indice")), std::string::npos);
  EXPECT_EQ(
      f->TXTextControl1.DocumentoParte(ParteDocumento::Intestazione).toPlainText().toStdString(),
      "Studio Rossi Via Roma 1");
  EXPECT_GE(IndiceRelazione()->CountElenco(), 1);
  EXPECT_FALSE(RelazioneInScrittura());

  // A client edition writes its own header line.
  p.ModoProgetto = kModoCalvom;
  scrittoriCapitoliRelazione() = salvati_;
  Esegui(kComandoRelazioneCalcolo);
  EXPECT_EQ(
      f->TXTextControl1.DocumentoParte(ParteDocumento::Intestazione).toPlainText().toStdString(),
      TestoLingua(94401, ""));
}

TEST_F(ReportCommands, TheTheoryDialogEditsTheProjectsList) {
  Progetto& p = progetto();
  p.CapitoliTeoria = {{"GeneralitaDEM", kVero}, {"Fellenius", kFalso}};
  bool visto = false;
  // The command blocks in the dialog's modal loop, so the timer is set beforehand. A failed ASSERT
  // leaves just the lambda, hence the separate check of visto.
  QTimer::singleShot(100, [&] {
    auto* d = qobject_cast<FRM_ESPORTA_OPZ*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    visto = true;
    EXPECT_EQ(d->ListBox1->count(), 2);
    d->ListBox1->item(1)->setCheckState(Qt::Checked);
    d->PushButton2->click();
  });
  Esegui(kComandoCapitoliTeorici);
  EXPECT_TRUE(visto);
  EXPECT_EQ(p.CapitoliTeoria[1].Incluso, kVero);
}

}  // namespace
}  // namespace vardo
