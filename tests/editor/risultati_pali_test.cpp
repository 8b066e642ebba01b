/*
 * Runs a real analysis on an example slope with one pile and compares the pile results window with
 * the project's surfaces. The results command blocks in a modal dialog, so the checks sit in a
 * polling timer started before it, and they close the dialog to let the test go on.
 */
#include <cmath>
#include <string>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include "comandi_fixture.h"
#include "model/array_util.h"
#include "model/file_progetto.h"
#include "model/numeri.h"
#include "platform/utilita_qt.h"
#include "works/frm_outpali.h"

namespace vardo {
namespace {

class PileResultsInTheEditor : public EditorMostrato {};

// A Broms pile on the example's slope, a real F5, then the pile results of command 941.
TEST_F(PileResultsInTheEditor, AfterARealAnalysisTheWindowShowsEachSurfacesPileForces) {
  Progetto& p = progetto();
  ASSERT_TRUE(CaricaProgetto(p, std::string(VARDO_DATA_DIR) + "/../examples/fredlund_krahn_1.sta"));
  ImpostaUnita(p);
  // The head sits half-way along the first sloping stretch of the ground profile.
  const auto& profilo = p.ModelloSezione.ProfiloTerreno;
  Punto testa;
  // Points count from 1. The first stretch with a height difference is taken and its midpoint
  // becomes the head, so the pile starts on the ground line.
  for (std::size_t k = 1; k + 1 < profilo.size(); ++k) {
    if (std::fabs(profilo[k + 1].Y - profilo[k].Y) > 1e-3f) {
      testa = {(profilo[k].X + profilo[k + 1].X) / 2, (profilo[k].Y + profilo[k + 1].Y) / 2};
      break;
    }
  }
  RecordTipoPalo tipo;
  tipo.DescrizionePalo = "Broms";
  tipo.MetodoPalo = 1;
  tipo.MomentoRotturaPalo = 300;
  // The length factor is read after ImpostaUnita(p), so the sizes follow the units of the loaded
  // project.
  tipo.DiametroPalo = 0.6f / FattoreLunghezze();
  tipo.LunghezzaPalo = 30 / FattoreLunghezze();
  tipo.InterassePali = 1.5f / FattoreLunghezze();
  p.Opere.TipiPalo = {{}, tipo};
  RecordPalo palo;
  palo.IndiceTipo = 1;
  palo.Attivo = 1;
  palo.Testa = testa;
  p.Opere.PaliSezione = {{}, palo};
  // With no substitute engine set, the calculate command runs the real one.
  ed_->MotoreAnalisiSostitutivo = nullptr;
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoCalcola));
  ASSERT_EQ(p.ModelloSezione.AnalisiEseguita, 1);
  const long n = UBound(p.StatoSuperfici.ElencoSuperfici);
  ASSERT_GE(n, 1);

  // The window is looked at once its modal loop runs (its loading lets timers run earlier).
  bool vista = false;
  QTimer guarda;
  guarda.setInterval(10);
  QObject::connect(&guarda, &QTimer::timeout, [&] {
    auto* f = qobject_cast<FRM_OUTPALI*>(QApplication::activeModalWidget());
    if (!f) return;
    // Stopped before the checks, so they run once even if the event loop turns again.
    guarda.stop();
    vista = true;
    const QAbstractItemModel* m = f->FG2->model();
    EXPECT_EQ(m->rowCount(), n);
    bool forza = false;
    for (long i = 1; i <= n && i <= m->rowCount(); ++i) {
      const RecordSuperficie& s = p.StatoSuperfici.ElencoSuperfici[static_cast<std::size_t>(i)];
      // A failure is recorded and the loop left, instead of an ASSERT that would return from the
      // lambda: f->close() must still be reached or the modal command would not end.
      if (s.Pali.size() != 2u) {
        ADD_FAILURE() << "surface " << i << " has " << s.Pali.size() << " pile entries";
        break;
      }
      // A surface need not meet the pile; one with a force above 0 is enough.
      forza = forza || s.Pali[1].Forza > 0;
      const std::string atteso =
          "Plim=" + FormatoNumero(s.Pali[1].Forza, "#0.0 ", SeparatoreDecimaleUtente());
      EXPECT_NE(f->Tabella().Testo(static_cast<int>(i), 2).find(atteso), std::string::npos) << i;
      EXPECT_EQ(m->headerData(static_cast<int>(i - 1), Qt::Vertical).toString(),
                QString::number(i));
    }
    EXPECT_TRUE(forza) << "the pile holds some surface";
    f->close();
  });
  guarda.start();
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoRisultatiPali));
  EXPECT_TRUE(vista);
}

}  // namespace
}  // namespace vardo
