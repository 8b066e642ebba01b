// The design window's close commands hand the wall over to an empty slope model and the
// editor shows the new section.
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include "../editor/comandi_fixture.h"
#include "../support/screenshot.h"
#include "app/installa_terra_rinforzata.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/stato_finestra_tr.h"
#include "reinforced/tipologia_tr.h"
#include "reinforced/trasferimento_tr.h"
#include "render/terra_rinforzata.h"

namespace vardo {
namespace {

// The worked example's wall with a surcharge on top, as the design window holds it.
ReinforcedEarthTypology MuroEsempio() {
  std::vector<ReinforcedEarthTypology> l(2);
  DimensionaNuovaTipologia(l[1]);
  InitTiplogia(l, 1, FattorePesi(), FattorePressioni());
  ReinforcedEarthTypology& t = l[1];
  for (auto [x, y] : {std::pair{0.f, 0.f}, {0.f, 6.f}, {4.f, 6.f}, {4.f, 0.f}})
    t.Vertici.push_back({x, y, 0});
  t.TerrenoRinforzato.Nome = "Rilevato";
  t.TerrenoRinforzato.Colore = 0x60A0C0;
  t.TerrenoRiempimento.Nome = "Riempimento";
  t.TerrenoRiempimento.Colore = 0x80C080;
  t.TerrenoFondazione.Nome = "Fondazione";
  t.TerrenoFondazione.Colore = 0x8080A0;
  SurchargeTR s;
  s.X = 0.5f;
  s.Y = 6;
  s.X2 = 3.5f;
  s.Y2 = 6;
  s.Q = 2;
  s.Lx = 3;
  s.Ly = 1;
  s.Colore = 0x0000FF;
  t.Sovraccarichi.push_back(s);
  return t;
}

class ReinforcedEarthWindowClosing : public EditorMostrato {
 protected:
  void SetUp() override {
    EditorMostrato::SetUp();
    variabiliFinestraTR() = {};
    impostazioniDisegnoTR() = {};
    InstallaTerreRinforzate(*ed_);
    InstallaTrasferimentoTR(*ed_);
    Progetto& p = progetto();
    p.ArchivioRinforzi.resize(2);  // the archive counts as read
    p.TerreRinforzate = {ReinforcedEarthTypology{}, MuroEsempio()};
    p.ProgettoModificato = kFalso;
  }
  void TearDown() override {
    InstallaAggiornaEditorTR(nullptr);
    InstallaErroreTipologiaTR(nullptr);
    DisegnaTerraRinforzata() = {};
    statoAnteprima().DisegnaTerraRinforzata = {};
    EditorMostrato::TearDown();
  }
  FRM_TIPOLOGIE_TERRARINFORZATA& Apri() {
    ed_->FinestraTerraRinforzata();
    QApplication::processEvents();
    FRM_TIPOLOGIE_TERRARINFORZATA* f = FinestraTerreRinforzateAperta();
    EXPECT_NE(f, nullptr);
    return *f;
  }
  static void Chiudi(FRM_TIPOLOGIE_TERRARINFORZATA& f, int comando) {
    QPointer<FRM_TIPOLOGIE_TERRARINFORZATA> aperta = &f;
    f.CommandBars_Execute(comando);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aperta) << comando << " closes the window";
  }
  static int Profilo() { return VerticiUsati(progetto().ModelloSezione.LineeSezione[0]); }
};

TEST_F(ReinforcedEarthWindowClosing, BothCloseCommandsHandTheWallOverAndTheEditorShowsIt) {
  for (int comando : {222, 30981}) {
    progetto().ModelloSezione.LineeSezione.assign(1, RecordLineaSezione{});
    progetto().ZoomVista = 0.0f;
    Chiudi(Apri(), comando);
    const Progetto& p = progetto();
    ASSERT_EQ(Profilo(), 6) << comando;
    EXPECT_EQ(UBound(p.CarichiDistribuiti), 1);
    EXPECT_EQ(p.CarichiDistribuiti[1].Inizio.X, 10.5f);
    EXPECT_EQ(p.ProgettoModificato, kVero);
    // The editor was fitted to the new section.
    EXPECT_GT(p.ZoomVista, 0.0f);
    EXPECT_EQ(p.ZoomVistaPrecedente, p.ZoomVista);
    EXPECT_EQ(p.FinestraXMax, 29.0f);
  }
  // As the program draws it: the placed block through the design drawing, the strata filled.
  InstallaDisegnoTerraRinforzata(progetto(), impostazioniDisegnoTR());
  progetto().AiutiDisegno.RetinaturaStrati = 1;
  ed_->Canvas_Paint_redraw();
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(w_, "re-transfer-section").isEmpty());
}

TEST_F(ReinforcedEarthWindowClosing, AnInvalidLastTypologyIsAskedAbout) {
  InstallaErroreTipologiaTR([](const Progetto&, int16_t) { return true; });
  // No: the window closes and its unload hands the wall over all the same.
  risposte_.Rispondi(Risposta::No);
  Chiudi(Apri(), 222);
  EXPECT_EQ(risposte_.domande, std::vector<std::string>{TestoLingua(2097, "")});
  EXPECT_EQ(Profilo(), 6);
  // Yes: the typology is dropped and nothing is handed over.
  progetto().ModelloSezione.LineeSezione.assign(1, RecordLineaSezione{});
  risposte_.Rispondi(Risposta::Si);
  Chiudi(Apri(), 222);
  EXPECT_EQ(UBound(progetto().TerreRinforzate), 0);
  EXPECT_EQ(Profilo(), 0);
}

// Without an installed check the close runs the window's own: a wall without layers is asked
// about, a complete one is not.
TEST_F(ReinforcedEarthWindowClosing, TheCloseChecksTheTypologyWithTheWindowsOwnRules) {
  LayerTR strato;
  strato.Prodotto = 1;
  strato.Y = 1;
  strato.Lt = 4;
  progetto().TerreRinforzate[1].Rinforzi.push_back(strato);
  Chiudi(Apri(), 222);
  EXPECT_TRUE(risposte_.domande.empty());
  EXPECT_EQ(Profilo(), 6);
  // The same wall without its layer.
  progetto().ModelloSezione.LineeSezione.assign(1, RecordLineaSezione{});
  progetto().TerreRinforzate = {ReinforcedEarthTypology{}, MuroEsempio()};
  risposte_.Rispondi(Risposta::Si);
  Chiudi(Apri(), 222);
  EXPECT_EQ(risposte_.domande, std::vector<std::string>{TestoLingua(2097, "")});
  EXPECT_EQ(Profilo(), 0);
}

TEST_F(ReinforcedEarthWindowClosing, AOneVertexWallIsToldOnceAndLeavesTheModelEmpty) {
  progetto().TerreRinforzate[1].Vertici.resize(2);
  Chiudi(Apri(), 222);
  EXPECT_EQ(risposte_.messaggi, std::vector<std::string>{TestoLingua(99200, "")});
  EXPECT_EQ(Profilo(), 0);
}

}  // namespace
}  // namespace vardo
