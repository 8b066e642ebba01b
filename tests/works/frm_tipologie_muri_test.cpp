/*
 * Exercises the wall type editor: how it steps through the project's wall types, stores its fields
 * into the record on show and settles the wall options on closing. Showing the window triggers its
 * first activation, which creates a type if there is none and fills the fields, so the tests call
 * show() before they look at them. A field is stored when it loses the focus, when Next leaves the
 * type or when MemorizzaTipo is called. The fixture scripts the colour dialog, counts undo
 * snapshots and can claim that an analysis is running, during which nothing may be written.
 */
#include "works/frm_tipologie_muri.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/scelta_colore.h"
#include "works/frm_aperture_opere.h"
#include "works/servizi_opere.h"

namespace vardo {
namespace {

class WallEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    AzzeraProgetto(p);
    ImpostaUnita(p);
    // Cleared last, so that the first test can see the constructor alone set it again.
    p.ProgettoModificato = kFalso;
    InstallaServiziOpere({[this](Progetto&) { ++fotografie; }, [this] { return analisi; }});
    // Stands in for the colour dialog: it notes the colour the dialog would start with and returns
    // colore as it is at that moment. An empty optional means the user cancelled.
    ImpostaRispostaSceltaColore([this](QWidget*, const QColor& iniziale) {
      iniziali.push_back(iniziale);
      return colore;
    });
  }
  // The services, the colour answer and the language table outlive a single test. The first two
  // hold lambdas on this fixture, and the sketch test leaves the English table loaded.
  void TearDown() override {
    InstallaServiziOpere({});
    ImpostaRispostaSceltaColore({});
    ImpostaTabellaLingua({});
  }
  // Sets what the tests need for a complete one-step type; the remaining fields keep the record's
  // defaults.
  static RecordTipoMuro Tipo(float Hm, float St, float Sb, float peso) {
    RecordTipoMuro t;
    t.Descrizione = "M";
    t.NumeroGradoni = 1;
    t.Hm = Hm;
    t.St = St;
    t.Sb = Sb;
    t.PesoSpecifico = peso;
    return t;
  }
  // Types into a field key by key and leaves it, as a person does.
  static void Digita(FRM_TIPOLOGIE_MURI& f, int campo, const QString& testo) {
    QLineEdit* e = f.Text1[static_cast<std::size_t>(campo)];
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, testo);
    // Moving the focus to a button is what stores the field; without this step the typed text
    // would stay in the window.
    f.Command1->setFocus();
  }

  Progetto p;
  RisponditoreTest risposte;
  int fotografie = 0;
  bool analisi = false;
  std::optional<QColor> colore;
  std::vector<QColor> iniziali;
};

TEST_F(WallEditor, AProjectWithoutTypesGetsOneEmptyTypeAndNewIsRefusedUntilItIsComplete) {
  FRM_TIPOLOGIE_MURI f(p);
  EXPECT_EQ(p.ProgettoModificato, kVero) << "opening marks the project changed";
  f.show();
  ASSERT_EQ(UBound(p.Opere.TipiMuro), 1);
  EXPECT_EQ(p.Opere.TipiMuro[1].NumeroGradoni, 1);
  EXPECT_EQ(p.Opere.TipiMuro[1].Hm, 0.0f);
  EXPECT_EQ(f.TipoCorrente, 1);
  EXPECT_TRUE(f.windowTitle().endsWith("1"));
  EXPECT_TRUE(f.Pic->Schizzo().Vuoto) << "no height, no sketch";

  // Height, base thickness and unit weight but no top thickness: refused, naming the type.
  p.Opere.TipiMuro[1] = Tipo(3, 0, 0.5f, 2.5f);
  // The record was changed behind the window, whose fields still show the empty type. New judges
  // what the project holds, here a top thickness of exactly 0, which counts as not filled in.
  f.Command2->click();
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find(" 1 "), std::string::npos);
  EXPECT_EQ(UBound(p.Opere.TipiMuro), 1);

  // A negative top thickness (a leaning stem) is complete.
  p.Opere.TipiMuro[1].St = -0.2f;
  f.Command2->click();
  ASSERT_EQ(UBound(p.Opere.TipiMuro), 2);
  EXPECT_EQ(f.TipoCorrente, 2);
  EXPECT_EQ(f.Text1[1]->text(), "0");
  // Messages add up over the whole test, so the count of 1 is still the earlier refusal and the
  // second click added none.
  EXPECT_EQ(risposte.messaggi.size(), 1u);
}

TEST_F(WallEditor, NextWrapsStoresTheTypeItLeavesAndTellsAnEmptyList) {
  {
    FRM_TIPOLOGIE_MURI vuota(p);
    vuota.Command1->click();  // not yet shown: the list is still empty
    ASSERT_EQ(risposte.messaggi.size(), 1u);
    EXPECT_EQ(risposte.messaggi[0], TestoLingua(756, ""));
  }
  // The first entry is a placeholder, since types are numbered from 1; UBound is therefore 2 here.
  p.Opere.TipiMuro = {{}, Tipo(3, 0.3f, 0.5f, 2.5f), Tipo(4, 0.3f, 0.6f, 2.4f)};
  FRM_TIPOLOGIE_MURI f(p);
  f.show();
  EXPECT_EQ(f.TipoCorrente, 2) << "the last type is shown";
  f.Command1->click();
  EXPECT_EQ(f.TipoCorrente, 1);
  EXPECT_EQ(f.Text1[1]->text(), "3");
  // setText moves no focus, so 3.5 is still only in the field. Next has to store it under type 1
  // before it loads type 2 over it.
  f.Text1[1]->setText("3.5");
  f.Command1->click();
  EXPECT_EQ(f.TipoCorrente, 2);
  EXPECT_EQ(p.Opere.TipiMuro[1].Hm, 3.5f) << "the type left is stored";
  EXPECT_EQ(f.Text1[1]->text(), "4");

  // Leaves the placeholder and type 1, so that Next has nowhere else to go and wraps to the same
  // type.
  p.Opere.TipiMuro.resize(2);
  FRM_TIPOLOGIE_MURI una(p);
  una.show();
  una.Command1->click();
  EXPECT_EQ(una.TipoCorrente, 1) << "one type shows itself again";
}

TEST_F(WallEditor, ARigidTypeEmptiesAndDisablesTheShearFieldAndStoresZero) {
  RecordTipoMuro t = Tipo(3, 0.3f, 0.5f, 2.5f);
  t.TensioneTangenziale = 40;
  p.Opere.TipiMuro = {{}, t};
  FRM_TIPOLOGIE_MURI f(p);
  f.show();
  EXPECT_TRUE(f.Text1[10]->isEnabled());
  EXPECT_EQ(f.Text1[10]->text(), "40");
  f.CmbTipo->setCurrentIndex(1);
  // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends the signal itself.
  emit f.CmbTipo->activated(1);
  EXPECT_FALSE(f.Text1[10]->isEnabled());
  EXPECT_TRUE(f.Text1[10]->text().isEmpty());
  EXPECT_EQ(p.Opere.TipiMuro[1].Tipo, 1.0f);
  EXPECT_EQ(p.Opere.TipiMuro[1].TensioneTangenziale, 0.0f);

  // Shown again, a rigid type keeps the field empty and disabled.
  p.Opere.TipiMuro[1].TensioneTangenziale = 40;
  f.AssegnaTipi(1);
  EXPECT_FALSE(f.Text1[10]->isEnabled());
  EXPECT_TRUE(f.Text1[10]->text().isEmpty());
}

// Regression: the key filter threw the comma away, so "1,25" typed was stored as 125.
TEST_F(WallEditor, TypedAndPastedNumbersReadAsTheyShow) {
  p.Opere.TipiMuro = {{}, Tipo(3, 0.3f, 0.5f, 2.5f)};
  FRM_TIPOLOGIE_MURI f(p);
  f.show();
  // The focus tests and the storing on focus loss need a window that is really on screen and
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.activateWindow();
  Digita(f, 1, "1,25");
  EXPECT_EQ(f.Text1[1]->text(), "1,25");
  EXPECT_EQ(p.Opere.TipiMuro[1].Hm, 1.25f);
  // The filter drops x and m one key at a time, which leaves 0.7 from the seven-character mix of
  // digits, point and letters.
  Digita(f, 2, "0x.7m");
  EXPECT_EQ(f.Text1[2]->text(), "0.7") << "letters are not taken";
  EXPECT_EQ(p.Opere.TipiMuro[1].Bv, 0.7f);
  Digita(f, 0, "Muro a gradoni");
  EXPECT_EQ(p.Opere.TipiMuro[1].Descrizione, "Muro a gradoni") << "the description takes any text";

  // Pasting goes past the key filter: the number is read as it stands, letters give 0.
  for (const auto& [testo, valore] : {std::pair{"1,25", 1.25f}, std::pair{"abc", 0.0f}}) {
    QApplication::clipboard()->setText(testo);
    QLineEdit* e = f.Text1[3];
    e->setFocus();
    e->selectAll();
    e->paste();
    f.Command1->setFocus();
    EXPECT_EQ(p.Opere.TipiMuro[1].Bm, valore) << testo;
  }

  // Down and Up move between the fields; the shear field is not part of it.
  f.Text1[7]->setFocus();
  QTest::keyClick(f.Text1[7], Qt::Key_Down);
  EXPECT_TRUE(f.Text1[8]->hasFocus());
  // Field 8 is where Down stops: a second press keeps the focus there instead of going on to the
  // shear field, number 10.
  QTest::keyClick(f.Text1[8], Qt::Key_Down);
  EXPECT_TRUE(f.Text1[8]->hasFocus());
  QTest::keyClick(f.Text1[8], Qt::Key_Up);
  EXPECT_TRUE(f.Text1[7]->hasFocus());
}

// Regression: a number of steps past the 16-bit range stopped the store half-way.
TEST_F(WallEditor, StepsOutOfRangeAreRefusedAndNothingIsStored) {
  p.Opere.TipiMuro = {{}, Tipo(3, 0.3f, 0.5f, 2.5f)};
  const RecordTipoMuro prima = p.Opere.TipiMuro[1];
  FRM_TIPOLOGIE_MURI f(p);
  f.show();
  // A valid change next to the bad step count. If the store wrote field by field, Hm would already
  // be 5 when the steps are refused; the whole record must stay equal to prima.
  f.Text1[1]->setText("5");
  f.Text1[7]->setText("99999");
  EXPECT_FALSE(f.MemorizzaTipo(1));
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find(TestoLingua(667, "Numero di gradoni")), std::string::npos);
  EXPECT_EQ(p.Opere.TipiMuro[1], prima);
  // The refused text is still in the window, so correcting the steps alone is enough to store the
  // 5 typed earlier as well.
  f.Text1[7]->setText("3");
  EXPECT_TRUE(f.MemorizzaTipo(1));
  EXPECT_EQ(p.Opere.TipiMuro[1].NumeroGradoni, 3);
  EXPECT_EQ(p.Opere.TipiMuro[1].Hm, 5.0f);
  // Rounding is half to even, so 2.5 becomes 2 and not 3.
  f.Text1[7]->setText("2.5");
  f.MemorizzaTipo(1);
  EXPECT_EQ(p.Opere.TipiMuro[1].NumeroGradoni, 2) << "halves go to the even number";
}

TEST_F(WallEditor, CloseBoxAndCloseButtonWriteTheWallOptionsAndOneUndoSnapshot) {
  p.Opere.TipiMuro = {{}, Tipo(3, 0.3f, 0.5f, 2.5f)};
  p.Opere.TipiMuro[1].Colore = 0x102030;
  p.ModelloSezione.RiprofilaMuri = kVero;
  p.ModelloSezione.ColoriOpere.ColoreMuri = 7;
  {
    FRM_TIPOLOGIE_MURI f(p);
    f.show();
    // This box is read on closing, unlike Check2 further down, which writes to the project at the
    // click.
    f.Check1->setChecked(false);
    f.close();  // the close box
    EXPECT_EQ(p.ModelloSezione.RiprofilaMuri, kFalso);
    // The close box leaves the walls' colour at 7 although the type has another one; only the
    // Command6 button copies the type's colour over.
    EXPECT_EQ(p.ModelloSezione.ColoriOpere.ColoreMuri, 7);
    EXPECT_EQ(fotografie, 1);
  }
  {
    FRM_TIPOLOGIE_MURI f(p);
    f.show();
    EXPECT_FALSE(f.Check1->isChecked());
    f.close();
    EXPECT_EQ(fotografie, 1) << "no change, no snapshot";
  }
  {
    FRM_TIPOLOGIE_MURI f(p);
    f.show();
    // A cancelled colour dialog changes nothing; a chosen colour is the type's and, on "Chiudi",
    // the walls'.
    f.cColor1->click();
    EXPECT_EQ(p.Opere.TipiMuro[1].Colore, 0x102030);
    ASSERT_EQ(iniziali.size(), 1u);
    // Stored colours keep red in the lowest byte: 0x102030 is red 0x30, green 0x20, blue 0x10. The
    // way back turns (0x11, 0x22, 0x33) into 0x332211.
    EXPECT_EQ(iniziali[0], QColor(0x30, 0x20, 0x10));
    colore = QColor(0x11, 0x22, 0x33);
    f.cColor1->click();
    EXPECT_EQ(p.Opere.TipiMuro[1].Colore, 0x332211);
    f.Check2->click();
    EXPECT_EQ(p.EscludiForzaMuro, kVero) << "at the click";
    f.Command6->click();
    EXPECT_EQ(p.ModelloSezione.ColoriOpere.ColoreMuri, 0x332211);
    // The third window changed the type's colour, the exclusion switch and the walls' colour, yet
    // adds one snapshot to the earlier one.
    EXPECT_EQ(fotografie, 2);
  }
}

TEST_F(WallEditor, NothingIsStoredWhileAnAnalysisRuns) {
  p.Opere.TipiMuro = {{}, Tipo(3, 0.3f, 0.5f, 2.5f)};
  const Progetto prima = p;
  FRM_TIPOLOGIE_MURI f(p);
  f.show();
  // Set after show(), so the window is already filled and each of the following writes is turned
  // away by its own check.
  analisi = true;
  f.Text1[1]->setText("9");
  f.MemorizzaTipo(1);
  f.Command2->click();
  f.Check1->setChecked(false);
  f.Check2->click();
  f.Command6->click();
  // Single members are compared and not the whole project, because opening the window already
  // marks it as changed.
  EXPECT_EQ(p.Opere.TipiMuro, prima.Opere.TipiMuro);
  EXPECT_EQ(p.ModelloSezione.RiprofilaMuri, prima.ModelloSezione.RiprofilaMuri);
  EXPECT_EQ(p.EscludiForzaMuro, prima.EscludiForzaMuro);
  EXPECT_EQ(fotografie, 0);
}

TEST_F(WallEditor, AModelessOpeningIsReturnedShownAndGoesWhenClosed) {
  for (auto apri : {&MostraTipologieMuri, &MostraTipologieTiranti, &MostraTipologiePali}) {
    // QPointer becomes null when the dialog is destroyed, which is how the last check in the loop
    // sees that closing also deleted it.
    QPointer<QDialog> f = apri(p, nullptr, false);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    f->close();
    // A deferred deletion waits for the event loop, which a test does not run, so the pending
    // deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f) << "a fresh window at the next opening";
  }
  EXPECT_EQ(UBound(p.Opere.TipiMuro), 1) << "the wall editor's first activation ran";
}

TEST_F(WallEditor, SketchesOfTheSteppedAndLeaningExamplesInBothLanguages) {
  RecordTipoMuro gradoni = Tipo(3, 0.3f, 0.9f, 2.5f);
  gradoni.NumeroGradoni = 3;
  gradoni.Bm = 1;
  // The negative top thickness makes the stem lean, so the two sketches take different shapes.
  RecordTipoMuro inclinato = Tipo(3, -0.2f, 0.5f, 2.5f);
  inclinato.Bv = 0.5f;
  inclinato.Bm = 1;
  inclinato.Sf = 0.5f;
  inclinato.Colore = 0x8080C0;
  for (const char* lingua : {"IT", "EN"}) {
    // The sketch and the labels take their words from the loaded table, so it must be in place
    // before the window is built.
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    for (const auto& [tipo, nome] :
         {std::pair{gradoni, "wall-type-stepped"}, std::pair{inclinato, "wall-type-leaning"}}) {
      p.Opere.TipiMuro = {{}, tipo};
      FRM_TIPOLOGIE_MURI f(p);
      f.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
      EXPECT_FALSE(f.Pic->Schizzo().Vuoto);
      EXPECT_EQ(f.Text1[7]->text(), QString::number(tipo.NumeroGradoni));
      const QString file = QString::fromLatin1(nome) + (std::string(lingua) == "IT" ? "" : "-en");
      EXPECT_FALSE(SalvaScreenshot(f, file).isEmpty());
      f.close();
    }
  }
}

}  // namespace
}  // namespace vardo
