/*
 * Runs the drainage-trench command through the command table and checks the window it opens. Both
 * tests fetch that window through FRM_Trincee::Aperta(), shared state that outlives a command, so
 * the fixture deletes whatever is still open after each test.
 */
#include <QLineEdit>

#include "comandi_fixture.h"
#include "trench/frm_trincee.h"

namespace vardo {
namespace {

class TrenchCommand : public ComandiRibbon {
 protected:
  void TearDown() override {
    // Aperta() is null once a test has closed the window, and deleting null does nothing.
    delete FRM_Trincee::Aperta();
    ComandiRibbon::TearDown();
  }
};

TEST_F(TrenchCommand, OneWindowBroughtForwardAndClosedUnsavedWhenTheProjectIsReplaced) {
  SezioneEsempio(progetto());
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoTrinceeDrenanti));
  FRM_Trincee* f = FRM_Trincee::Aperta();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(f->isModal());
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoTrinceeDrenanti));
  EXPECT_EQ(FRM_Trincee::Aperta(), f);

  // Leaves an edit pending, so the final comparison with a default Progetto would reveal it being
  // saved on closing.
  f->TxtGamma->setText("33");
  Flag modificato = kFalso;
  ed_->Nuovo(modificato);
  // Deferred deletions wait for an event loop, which the test does not run, so they are delivered
  // by hand before Aperta() is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FRM_Trincee::Aperta(), nullptr);
  EXPECT_EQ(progetto().DatiTrincea, Progetto{}.DatiTrincea) << "the new project has no trench data";
}

TEST_F(TrenchCommand, TraslaFaldaReachesTheEditorsShiftOnlyWithALowering) {
  SezioneEsempio(progetto());
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoTrinceeDrenanti));
  FRM_Trincee* f = FRM_Trincee::Aperta();
  ASSERT_NE(f, nullptr);
  progetto().DatiTrincea.AbbassamentoFaldaTrincea = 0;
  f->TraslaFalda();
  EXPECT_TRUE(risposte_.immissioni.empty());
  progetto().DatiTrincea.AbbassamentoFaldaTrincea = -1.5f;
  // The reply must be queued before TraslaFalda asks for it.
  risposte_.RispondiImmissione("-1.5");
  f->TraslaFalda();
  ASSERT_EQ(risposte_.immissioni.size(), 1u);
  EXPECT_FLOAT_EQ(progetto().Falde[1].Vertici[1].Y, 6.5f);
}

}  // namespace
}  // namespace vardo
