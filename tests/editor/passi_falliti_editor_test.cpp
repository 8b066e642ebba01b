// What a user does on the example project leaves no failed step behind; a step that fails is
// recorded with its name and reason, and the window goes on with the next one.
#include <filesystem>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "comandi_fixture.h"
#include "model/passi_falliti.h"
#include "platform/dialoghi_file.h"
#include "platform/superficie_qimage.h"
#include "report/frm_esporta.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Formats one line per record, as in "step: reason (x2)", for the message of a failed assertion.
std::string Elenco(const std::vector<PassoFallito>& f) {
  std::string t;
  for (const PassoFallito& x : f)
    t += x.Passo + ": " + x.Motivo + " (x" + std::to_string(x.Volte) + ")\n";
  return t;
}

class FailedStepsInTheEditor : public EditorMostrato {
 protected:
  void SetUp() override {
    EditorMostrato::SetUp();
    esempio_ = dir_.filePath("esempio.sta").toStdString();
    fs::copy_file(fs::path(VARDO_DATA_DIR) / ".." / "examples" / "fredlund_krahn_1.sta", esempio_);
    // An open request is answered with the copied example, a save request with an empty string.
    // The lambda captures this fixture, so TearDown has to replace it.
    ImpostaRispostaDialogoFile(
        [this](const RichiestaDialogoFile& r) { return r.salva ? std::string() : esempio_; });
    // Cleared last, so that steps recorded during set-up do not count against the test.
    AzzeraPassiFalliti();
  }
  void TearDown() override {
    if (FRM_ESPORTA* f = FRM_ESPORTA::Istanza(false)) f->close();
    // Carries out queued deleteLater calls now, before the base fixture is torn down, rather than
    // at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImpostaRispostaDialogoFile({});
    AzzeraPassiFalliti();
    EditorMostrato::TearDown();
  }
  QTemporaryDir dir_;
  std::string esempio_;
};

TEST_F(FailedStepsInTheEditor, OpeningRedrawingAnalysingAndReportingTheExampleFailNoStep) {
  Esegui(212);  // Open
  ASSERT_EQ(progetto().NomeFileProgetto, esempio_);
  ed_->Mnu_Visualizza_Zoom_All();
  for (int i = 0; i < ed_->TabControl->count(); ++i) {
    if (!ed_->TabControl->isTabEnabled(i)) continue;
    ed_->TabControl->setCurrentIndex(i);
    QApplication::processEvents();
  }
  ed_->TabControl->setCurrentIndex(0);
  Esegui(604);  // Analysis
  ASSERT_GE(progetto().StatoSuperfici.SuperficieCritica, 1);
  ed_->Canvas_Paint_redraw();
  Esegui(302);  // Calculation report
  ASSERT_NE(FRM_ESPORTA::Istanza(false), nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(PassiFalliti().empty()) << Elenco(PassiFalliti());
}

TEST_F(FailedStepsInTheEditor, AFailingRedrawLayerIsRecordedAndTheRedrawGoesOnToItsLastStep) {
  Esegui(212);
  SuperficieQImage& s = ed_->Canvas->Superficie();
  s.FontSize = 7.5;
  ed_->Agganci.DisegnaVincoliRicerca = [&s] {
    // Changed before the throw and different from 7.5, so the last check can tell a height that
    // was put back from one never touched.
    s.FontSize = 50.0;
    throw std::runtime_error("search constraints out of range");
  };
  ed_->Canvas_Paint_redraw();
  const std::vector<PassoFallito> f = PassiFalliti();
  ASSERT_EQ(f.size(), 1u) << Elenco(f);
  // rfind limited to position 0 returns 0 just when the text starts with this prefix. Whatever
  // follows the colon is left unchecked.
  EXPECT_EQ(f[0].Passo.rfind("FRM_Disegno::Canvas_Paint_redraw (frm_disegno_ridisegno.cpp:", 0), 0u)
      << f[0].Passo;
  EXPECT_EQ(f[0].Motivo, "search constraints out of range");
  // The last step puts back the text height the redraw started with.
  EXPECT_EQ(s.FontSize, 7.5);

  // The same failure again raises the count of the existing record to 2 instead of adding a second
  // one.
  ed_->Canvas_Paint_redraw();
  ASSERT_EQ(PassiFalliti().size(), 1u);
  EXPECT_EQ(PassiFalliti()[0].Volte, 2);
}

}  // namespace
}  // namespace vardo
