// Commands 1018 (the per-slice chart) and 790 (back analysis) of the editor's dispatcher.
#include <QTimer>
#include <gtest/gtest.h>

#include "comandi_fixture.h"
#include "print/frm_back.h"
#include "print/frm_grafico2.h"
#include "shell/guardia_analisi.h"

namespace vardo {
namespace {

class ChartCommands : public ComandiRibbon {
 protected:
  // The chart window outlives the command that opened it, so it is deleted before the editor goes;
  // deleting null does nothing when a test opened none.
  void TearDown() override {
    delete FinestraGrafico2();
    ComandiRibbon::TearDown();
  }
  // Slot 0 is a filler in both lists: n strata need n + 1 records, and the 3 records below stand
  // for two free-form surfaces.
  static void Strati(Progetto& p, int n) {
    p.StratiTerreno.assign(static_cast<std::size_t>(n) + 1, RecordStrato{});
    p.ModelloSezione.SuperficiQualsiasi.assign(3, RecordSuperficieQualsiasi{});
  }
  // Runs 790; returns the back-analysis window met while it was open, closed on the spot.
  FRM_back* Ritroso() {
    FRM_back* vista = nullptr;
    // Armed before the command because Esegui blocks while the modal window is open; the timer
    // then fires in that window's own event loop and closes it. The callers just compare the
    // returned pointer with null.
    QTimer::singleShot(50, [&] {
      vista = qobject_cast<FRM_back*>(QApplication::activeModalWidget());
      if (vista != nullptr) vista->close();
    });
    EXPECT_TRUE(tabellaComandi().Esegui(kComandoAnalisiARitroso));
    QApplication::processEvents();
    return vista;
  }
};

TEST_F(ChartCommands, BackAnalysisOnlyWithOneStratum) {
  int chiamate = 0;
  bool guardato = true;
  ed_->MotoreRitroso = [&](int16_t) -> std::optional<std::vector<CoppiaRitroso>> {
    ++chiamate;
    // Stays true only if the guard was up in every engine call; a single unguarded one turns it
    // false for good.
    guardato = guardato && AnalisiInCorso();
    return std::vector<CoppiaRitroso>{{}, {30, 2}, {28, 3}};
  };
  Strati(progetto(), 1);
  EXPECT_NE(Ritroso(), nullptr);
  EXPECT_EQ(chiamate, 2);  // every free-form surface, the dispatcher guarded meanwhile
  EXPECT_TRUE(guardato);
  EXPECT_FALSE(AnalisiInCorso());
  EXPECT_TRUE(risposte_.messaggi.empty());

  Strati(progetto(), 2);
  EXPECT_TRUE(tabellaComandi().Esegui(kComandoAnalisiARitroso));
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(791, "x"));

  risposte_.messaggi.clear();
  Strati(progetto(), 0);
  EXPECT_TRUE(tabellaComandi().Esegui(kComandoAnalisiARitroso));
  EXPECT_TRUE(risposte_.messaggi.empty());
  // Still the two calls of the first run: two strata stop at the message and none stops silently,
  // both before the engine.
  EXPECT_EQ(chiamate, 2);
}

TEST_F(ChartCommands, SliceChartNeedsACurrentSurfaceAndIsShownOnce) {
  EXPECT_TRUE(tabellaComandi().Esegui(kComandoGraficoConci));
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(811, "x"));
  EXPECT_EQ(FinestraGrafico2(), nullptr);

  Progetto& p = progetto();
  RecordSuperficie s;
  s.Fs = 1.3f;
  s.Conci.assign(3, RecordConcio{});
  s.Conci[1].XMezzeria = 1;
  s.Conci[1].TensioneNormale = 2;
  s.Conci[2].XMezzeria = 2;
  s.Conci[2].TensioneNormale = 3;
  p.StatoSuperfici.ElencoSuperfici = {RecordSuperficie{}, s, s};
  // Surfaces count from 1, so this is the last of the two, while the combo box used below counts
  // from 0 and its entry 0 is surface 1.
  p.StatoSuperfici.SuperficieCorrente = 2;
  EXPECT_TRUE(tabellaComandi().Esegui(kComandoGraficoConci));
  grafico2* g = FinestraGrafico2();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->isVisible());
  EXPECT_EQ(g->SuperficieGrafico, 2);
  // Shown again it is not rebuilt: the surface chosen in it stays.
  g->cmbsup_Click(0);
  EXPECT_TRUE(tabellaComandi().Esegui(kComandoGraficoConci));
  EXPECT_EQ(FinestraGrafico2(), g);
  EXPECT_EQ(g->SuperficieGrafico, 1);
  // A project change unloads it with the other secondary windows.
  ed_->ScaricaForm();
  // Windows deleted with deleteLater wait for an event loop that this test doesn't run, so their
  // deletion is forced before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FinestraGrafico2(), nullptr);
}

}  // namespace
}  // namespace vardo
