/*
 * Drives the zone-method window as a user would: it picks a zone, a soil and a topographic factor,
 * presses a button, then compares the fields and the seismic record of the global project. The
 * numbers follow kh = 0.5 · S · ST · amax/g with kv half of kh, while a degree row brings a fixed
 * coefficient. Apri builds the window from what the record holds at that moment, so a test sets
 * the record first and opens afterwards. Ok writes the window's values back; Annulla and the title
 * bar leave the record alone.
 */
#include "seismic/frm_parametrisismici_opcm.h"

#include <functional>
#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/annulla.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "seismic/coefficienti_sismici.h"

namespace vardo {
namespace {

using Finestra = FRM_PARAMETRISISMICI_OPCM;

double Numero(const QLineEdit* t) { return ValoreNumerico(t->text().toStdString()); }
// A stored single, as the field shows it.
float Singolo(const QLineEdit* t) { return static_cast<float>(Numero(t)); }

// A click on an entry of a list, as the user makes it.
void Scegli(QComboBox* c, int indice) {
  // Qt does not emit activated for setCurrentIndex, only for a user's choice, so the signal is
  // sent by hand. The index is set first so that a handler reading currentIndex finds the new row.
  c->setCurrentIndex(indice);
  emit c->activated(indice);
}

class SeismicZoneWindow : public ::testing::Test {
 protected:
  // A failed load stops the test before its body runs, but TearDown still follows, so it must cope
  // with an f_ that was never set.
  void SetUp() override {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    progetto() = Progetto{};
    AzzeraParametriSismici(progetto());
  }
  void TearDown() override {
    // The window was built on progetto(), so it goes before the project is replaced.
    f_.reset();
    ImpostaTabellaLingua({});
    progetto() = Progetto{};
  }
  // The new window is built before the assignment destroys the old one. A reference from an
  // earlier call dangles after this one.
  Finestra& Apri() {
    f_ = std::make_unique<Finestra>(progetto());
    f_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(f_.get()));
    return *f_;
  }
  std::unique_ptr<Finestra> f_;
};

TEST_F(SeismicZoneWindow, PicksCalcolaAndOkGiveTheCoefficients) {
  struct Caso {
    const char* nome;
    std::function<void(Finestra&)> azioni;
    double kh, kv, amax;
    // Expected for both the soil and the topographic list: true in the zone cases, false in the
    // degree cases.
    bool suoloAbilitato;
  };
  // First case worked out: zone 2 has amax/g 0.25, soil C has S 1.25 and the pick gives ST 1.2, so
  // kh = 0.5 · 1.25 · 1.2 · 0.25 = 0.1875 and kv = 0.09375.
  const Caso casi[] = {
      {"zone 2, C, ST 1.2",
       [](Finestra& f) {
         Scegli(f.Combo1, 2);
         Scegli(f.Cmbsuolo, 2);
         Scegli(f.Cmmst, 1);
       },
       0.1875, 0.09375, 0.25, true},
      {"degree II has its fixed coefficient", [](Finestra& f) { Scegli(f.Combo1, 7); }, 0.07, 0,
       0.07, false},
      {"zone 1, D, ST typed with a comma, Calcola",
       [](Finestra& f) {
         Scegli(f.Combo1, 1);
         Scegli(f.Cmbsuolo, 3);
         const QString kh = f.Text2_3->text();
         // Soil D has S 1.35, so Calcola must give 0.5 · 1.35 · 1.4 · 0.35 = 0.33075. Until then
         // kh still belongs to the old ST.
         f.Cmmst->setEditText("1,4");
         EXPECT_EQ(f.Text2_3->text(), kh) << "typing into the factor recomputes nothing";
         QTest::mouseClick(f.PushButtonCalcola, Qt::LeftButton);
       },
       0.33075, 0.165375, 0.35, true},
      {"zone 3 keeps the ST picked for zone 2",
       [](Finestra& f) {
         Scegli(f.Combo1, 2);
         Scegli(f.Cmmst, 1);
         Scegli(f.Combo1, 3);
       },
       0.5 * 1.25 * 1.2 * 0.15, 0.5 * 0.5 * 1.25 * 1.2 * 0.15, 0.15, true},
      {"S1 gives 0 until S is typed and Calcola pressed",
       [](Finestra& f) {
         Scegli(f.Combo1, 2);
         Scegli(f.Cmbsuolo, 5);
         EXPECT_EQ(Numero(f.TextS), 0.0);
         EXPECT_EQ(Numero(f.Text2_3), 0.0);
         f.TextS->setText("1.5");
         QTest::mouseClick(f.PushButtonCalcola, Qt::LeftButton);
       },
       0.25 * 1.5 * 0.5, 0.25 * 1.5 * 0.25, 0.25, true},
      {"Calcola replaces a degree's fixed coefficient",
       [](Finestra& f) {
         Scegli(f.Combo1, 6);
         // With S 2 and ST 1 the formula gives kh = 0.5 · 2 · 0.1 = 0.1, equal to amax/g. It is kv
         // that shows the formula ran: 0.05, where the degree II case expects 0.
         f.TextS->setText("2");
         QTest::mouseClick(f.PushButtonCalcola, Qt::LeftButton);
       },
       0.1, 0.05, 0.1, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Ok of the previous case changed the project. Without this reset the window would open on
    // those values and the modified flag checked below would already be set.
    progetto() = Progetto{};
    AzzeraParametriSismici(progetto());
    Finestra& f = Apri();
    c.azioni(f);
    EXPECT_NEAR(Numero(f.Text2_3), c.kh, 1e-6);
    EXPECT_NEAR(Numero(f.Text2_4), c.kv, 1e-6);
    EXPECT_NEAR(Numero(f.TbAccelerazioneMax), c.amax, 1e-6);
    EXPECT_EQ(f.Cmbsuolo->isEnabled(), c.suoloAbilitato);
    EXPECT_EQ(f.Cmmst->isEnabled(), c.suoloAbilitato);
    QTest::mouseClick(f.Cmdok, Qt::LeftButton);
    const RecordDatiSismiciZona& z = progetto().DatiSismiciZona;
    EXPECT_EQ(z.ZonaSismicaOpcm, f.Combo1->currentIndex());
    EXPECT_NEAR(z.KhOpcm, c.kh, 1e-6);
    EXPECT_NEAR(z.KvOpcm, c.kv, 1e-6);
    EXPECT_NEAR(z.AmaxOpcm, c.amax, 1e-6);
    EXPECT_EQ(progetto().ProgettoModificato, kVero);
  }
}

TEST_F(SeismicZoneWindow, TheListHoldsTheZonesAndDegreesAsWritten) {
  Finestra& f = Apri();
  // Ok stores the row's index as the zone, so order and count matter: the dashes take 5 and the
  // degrees run from 6 to 9.
  const char* voci[] = {"No sisma", "1",          "2",         "3",         "4",
                        "------",   "I   (S=12)", "II  (S=9)", "III (S=6)", "III (S=5)-NTC Zona 4"};
  ASSERT_EQ(f.Combo1->count(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(f.Combo1->itemText(i).toStdString(), voci[i]);
  EXPECT_EQ(f.windowTitle(), "Parametri sismici OPCM");
  Scegli(f.Combo1, 2);
  Scegli(f.Cmbsuolo, 2);
  Scegli(f.Cmmst, 1);
  SalvaScreenshot(f, "zone-method");
}

TEST_F(SeismicZoneWindow, SeparatorRowShowsDashesAndStoresZero) {
  // A nonzero kh beforehand shows that Ok overwrites it with zero rather than leaving it.
  progetto().DatiSismiciZona.KhOpcm = 0.2f;
  Finestra& f = Apri();
  Scegli(f.Combo1, 5);
  for (QLineEdit* t : {f.Text2_3, f.Text2_4, f.TbAccelerazioneMax}) EXPECT_EQ(t->text(), "--");
  QTest::mouseClick(f.Cmdok, Qt::LeftButton);
  const RecordDatiSismiciZona& z = progetto().DatiSismiciZona;
  EXPECT_EQ(z.ZonaSismicaOpcm, 5);
  EXPECT_EQ(z.KhOpcm, 0.0f);
  EXPECT_EQ(z.KvOpcm, 0.0f);
  EXPECT_EQ(z.AmaxOpcm, 0.0f);
}

TEST_F(SeismicZoneWindow, OpeningShowsTheStoredValues) {
  // A reset record opens with no zone; Ok stores -1 and the picks nothing else.
  {
    Finestra& f = Apri();
    EXPECT_EQ(f.Combo1->currentIndex(), -1);
    EXPECT_EQ(f.Cmbsuolo->currentText(), "B");
    QTest::mouseClick(f.Cmdok, Qt::LeftButton);
    EXPECT_EQ(progetto().DatiSismiciZona.ZonaSismicaOpcm, -1);
  }
  // Zone 9 with zeros shows 0.03 in amax/g and kh, kv as stored, the soil controls disabled.
  {
    RecordDatiSismiciZona& z = progetto().DatiSismiciZona;
    z = {};
    z.ZonaSismicaOpcm = 9;
    // kh stays at zero and gives way to the 0.03 of the zone, while this nonzero kv must be shown
    // as it is.
    z.KvOpcm = 0.01f;
    Finestra& f = Apri();
    EXPECT_EQ(f.Combo1->currentIndex(), 9);
    EXPECT_EQ(Singolo(f.TbAccelerazioneMax), 0.03f);
    EXPECT_EQ(Singolo(f.Text2_3), 0.03f);
    EXPECT_EQ(Singolo(f.Text2_4), 0.01f);
    EXPECT_FALSE(f.Cmbsuolo->isEnabled());
  }
  // The stored values win over what the picks of the opening compute.
  {
    RecordDatiSismiciZona& z = progetto().DatiSismiciZona;
    z = {};
    z.ZonaSismicaOpcm = 2;
    z.CategoriaSuoloOpcm = 2;
    z.FattoreTopograficoOpcm = 1.2f;
    // These differ from the computed values on purpose: zone 2, soil C and ST 1.2 would give kh
    // 0.1875 and S 1.25, so a recomputation left on screen would be noticed.
    z.KhOpcm = 0.2f;
    z.KvOpcm = 0.1f;
    z.AmaxOpcm = 0.3f;
    z.FattoreSuoloOpcm = 1.7f;
    Finestra& f = Apri();
    EXPECT_EQ(f.Cmbsuolo->currentText(), "C");
    EXPECT_EQ(Singolo(f.Text2_3), 0.2f);
    EXPECT_EQ(Singolo(f.Text2_4), 0.1f);
    EXPECT_EQ(Singolo(f.TbAccelerazioneMax), 0.3f);
    EXPECT_EQ(Singolo(f.TextS), 1.7f);
    EXPECT_NEAR(ValoreNumerico(f.Cmmst->currentText().toStdString()), 1.2, 1e-6);
  }
}

TEST_F(SeismicZoneWindow, AnnullaStoresNothingAndOkTakesOneSnapshot) {
  Progetto& p = progetto();
  p.UndoAttivo = kVero;
  p.DatiSismiciZona.KhOpcm = 0.2f;
  const RecordDatiSismiciZona prima = p.DatiSismiciZona;
  // The snapshot list is shared beyond this window, so the test compares with the count at its
  // start and not with zero.
  const long fotografie = statiAnnulla().ListCount();
  {
    Finestra& f = Apri();
    Scegli(f.Combo1, 1);
    QTest::mouseClick(f.CmdAnnulla, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
  }
  EXPECT_EQ(p.DatiSismiciZona, prima);
  EXPECT_EQ(p.ProgettoModificato, kFalso);
  EXPECT_EQ(statiAnnulla().ListCount(), fotografie);
  {
    Finestra& f = Apri();
    Scegli(f.Combo1, 1);
    f.close();
  }
  EXPECT_EQ(p.DatiSismiciZona, prima) << "the title bar stores nothing";
  {
    Finestra& f = Apri();
    Scegli(f.Combo1, 1);
    QTest::mouseClick(f.Cmdok, Qt::LeftButton);
  }
  EXPECT_EQ(p.DatiSismiciZona.ZonaSismicaOpcm, 1);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  // Counted from the start of the test, so this also covers the title bar: a snapshot taken there
  // would make it two.
  EXPECT_EQ(statiAnnulla().ListCount(), fotografie + 1);
}

}  // namespace
}  // namespace vardo
