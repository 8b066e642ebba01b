/*
 * Drives the works tab of the section editor, where walls, piles, anchors and reinforced-earth
 * blocks share twelve tool buttons, four type lists and one edit frame. The project's types decide
 * what the lists hold and which buttons are enabled; a button sets the command mode, and the mode
 * decides the hint, the frame and the kind label. Apply then uses the kind label and the number in
 * the frame to find the work it writes to. Selecting tab 3 fills the page, so types must be in the
 * project before that, or Load_Tipologie must be called again.
 */
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno.h"
#include "editor/frm_disegno_pagina_opere.h"
#include "editor/modo_comando.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/traduzione.h"

namespace vardo {
namespace {

// Listed in button order, three keys to a kind, so entry i belongs to button i + 1. The toolbar
// test compares these with the buttons' object names.
constexpr const char* kChiavi[kPulsantiOpere] = {"MURO_I",    "MURO_M",  "MURO_C",    "PALO_I",
                                                 "PALO_M",    "PALO_C",  "TIRANTE_I", "TIRANTE_M",
                                                 "TIRANTE_C", "TERRA_I", "TERRA_M",   "TERRA_C"};

// One type of each kind: a wall type, a pile type, an anchor type and a typology whose outline
// is the example block; a block placed at x 10 over a profile at x 0, 5, 10, 15, 20.
void TipiOpere(Progetto& p) {
  RecordTipoMuro muro;
  muro.Descrizione = "Muro a gravita";
  p.Opere.TipiMuro.push_back(muro);
  RecordTipoPalo palo;
  palo.DescrizionePalo = "Pali D600";
  p.Opere.TipiPalo.push_back(palo);
  // Two pile types with the same text: only the position tells them apart, which lets the Apply
  // test pick entry 1 and expect type 2.
  p.Opere.TipiPalo.push_back(palo);
  RecordTipoTirante tirante;
  tirante.DescrizioneTirante = "Tirante 4 trefoli";
  p.Opere.TipiTirante.push_back(tirante);
  ReinforcedEarthTypology t;
  t.Descrizione = "Geogriglia";
  // Element 0 is a placeholder, so the outline runs 0,0 - 2,5 - 4,5 - 3,0.
  t.Vertici = {{}, {0, 0}, {2, 5}, {4, 5}, {3, 0}};
  p.TerreRinforzate.push_back(t);
}

class WorksPageTab : public EditorSezione {
 protected:
  void SetUp() override {
    EditorSezione::SetUp();
    k_ = ed_->PaginaOpere;
    ASSERT_NE(k_, nullptr);
  }
  // Takes the button number from 1 to 12, while the array behind it starts at 0.
  QToolButton* Pulsante(int i) { return k_->Pulsanti[static_cast<std::size_t>(i - 1)]; }
  // Enabled flags in button order, so a whole toolbar state compares with one vector.
  std::vector<bool> Abilitati() {
    std::vector<bool> v;
    for (QToolButton* b : k_->Pulsanti) v.push_back(b->isEnabled());
    return v;
  }
  static std::vector<std::string> Voci(const QComboBox& c) {
    std::vector<std::string> v;
    for (int i = 0; i < c.count(); ++i) v.push_back(c.itemText(i).toStdString());
    return v;
  }
  ControlliOpere* k_ = nullptr;
};

TEST_F(WorksPageTab, TheRefreshFillsTheListsAndEnablesTheToolsOfEachKindThatHasTypes) {
  const std::string tipo = TestoLingua(460, "");
  const std::string tipologia = TestoLingua(686, "");
  ASSERT_FALSE(tipo.empty());
  struct Caso {
    const char* nome;
    std::function<void(Progetto&)> prepara;
    std::vector<bool> abilitati;
    std::vector<std::string> muri, pali, tiranti, terre;
  };
  const std::vector<bool> nessuno(12, false);
  const std::vector<bool> tutti(12, true);
  std::vector<bool> soloTerra(12, false);
  // Zero-based positions of buttons 10 to 12, the three reinforced-earth tools.
  soloTerra[9] = soloTerra[10] = soloTerra[11] = true;
  const Caso casi[] = {
      {"no types", [](Progetto&) {}, nessuno, {}, {}, {}, {}},
      {"one of each",
       TipiOpere,
       tutti,
       {"Muro a gravita"},
       {"Pali D600", "Pali D600"},
       {"Tirante 4 trefoli"},
       {"Geogriglia"}},
      {"empty descriptions",
       [](Progetto& p) {
         TipiOpere(p);
         // The kinds treat an empty description differently: a wall or pile type shows the type
         // word and its number, as in tipo + "2", an anchor type shows a blank entry, and a
         // typology shows its own word with " Nr...2".
         p.Opere.TipiMuro.push_back(RecordTipoMuro{});
         p.Opere.TipiPalo[2].DescrizionePalo.clear();
         p.Opere.TipiTirante.push_back(RecordTipoTirante{});
         p.TerreRinforzate.push_back(ReinforcedEarthTypology{});
       },
       tutti,
       {"Muro a gravita", tipo + "2"},
       {"Pali D600", tipo + "2"},
       {"Tirante 4 trefoli", ""},
       {"Geogriglia", tipologia + " Nr...2"}},
      {"program mode 9",
       [](Progetto& p) {
         TipiOpere(p);
         // In this mode the lists are still filled, but only the reinforced-earth list and tools
         // remain usable.
         p.ModoProgetto = kModoKVor;
       },
       soloTerra,
       {"Muro a gravita"},
       {"Pali D600", "Pali D600"},
       {"Tirante 4 trefoli"},
       {"Geogriglia"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    Progetto& p = progetto();
    // Every case starts from empty types and the standard mode; otherwise types and mode would
    // carry over from the case before, as the project is the same one.
    p.Opere = RecordOpere{};
    p.TerreRinforzate = VettoreBase<ReinforcedEarthTypology>();
    p.ModoProgetto = kModoStandard;
    c.prepara(p);
    ed_->Load_Tipologie();
    EXPECT_EQ(Abilitati(), c.abilitati);
    EXPECT_EQ(Voci(*k_->CmbMuri), c.muri);
    EXPECT_EQ(Voci(*k_->CmbPali), c.pali);
    EXPECT_EQ(Voci(*k_->CmbTiranti), c.tiranti);
    EXPECT_EQ(Voci(*k_->CmbTerraMesh), c.terre);
    for (QComboBox* l : {k_->CmbMuri, k_->CmbPali, k_->CmbTiranti, k_->CmbTerraMesh}) {
      EXPECT_EQ(l->currentIndex(), l->count() > 0 ? 0 : -1);
      // The item value is the one-based type index, so entry 0 stands for type 1. An empty list
      // has no current entry, hence -1 above.
      for (int i = 0; i < l->count(); ++i) EXPECT_EQ(l->itemData(i).toInt(), i + 1);
    }
    const bool modo9 = p.ModoProgetto == kModoKVor;
    EXPECT_EQ(k_->CmbMuri->isEnabled(), !modo9);
    EXPECT_EQ(k_->CmbPali->isEnabled(), !modo9);
    EXPECT_EQ(k_->CmbTiranti->isEnabled(), !modo9);
    EXPECT_TRUE(k_->CmbTerraMesh->isEnabled());
    // The type links are numbered differently from the buttons: link 2 is reinforced earth, and 1,
    // 3 and 4 are the kinds that mode 9 disables.
    for (int i : {1, 3, 4})
      EXPECT_EQ(k_->LblTipologieOpere[static_cast<std::size_t>(i)]->isEnabled(), !modo9) << i;
    EXPECT_TRUE(k_->LblTipologieOpere[2]->isEnabled());
  }

  // Without wall types "MURO_I" cannot be pressed: no wall, no tool.
  progetto().Opere = RecordOpere{};
  progetto().ModoProgetto = kModoStandard;
  ed_->Load_Tipologie();
  QTest::mouseClick(Pulsante(1), Qt::LeftButton);
  // The click above meets a disabled button and does nothing, so the handler is also called
  // directly: it must refuse by itself, leaving no wall and no active tool.
  ed_->Toolbar_Opere_ButtonClick("MURO_I");
  EXPECT_EQ(UBound(progetto().Opere.MuriSezione), 0);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
}

TEST_F(WorksPageTab, TheRefreshShowsTheFlagsAndTheUnitAndRunsOnTabSelection) {
  Progetto& p = progetto();
  TipiOpere(p);
  // Only two of the four label flags are set, so a box wired to the wrong preference would show
  // up.
  preferenze().Visualizzazione.MostraQuotePali = 1;
  preferenze().Visualizzazione.MostraQuoteTerreRinforzate = 1;
  p.TerraArmataSoloContorno = 1;
  ed_->SelezionaScheda(3);
  EXPECT_EQ(k_->CmbMuri->count(), 1) << "selecting the tab fills the page";
  EXPECT_FALSE(k_->ChKQuotaMuri->isChecked());
  EXPECT_TRUE(k_->ChKQuotaPali->isChecked());
  EXPECT_FALSE(k_->ChKQuotaTiranti->isChecked());
  EXPECT_TRUE(k_->ChKQuotaTerra->isChecked());
  EXPECT_TRUE(k_->CheckBox1->isChecked());
  EXPECT_EQ(k_->LblX->text(), "X (m)");
  EXPECT_EQ(k_->LblY->text(), "Y (m)");
  // Until a tool is chosen there is neither a hint nor a frame.
  EXPECT_TRUE(k_->LabelInfoOpere->isHidden());
  EXPECT_TRUE(k_->FrameStatoOpera->isHidden());

  // Moves to another tab first, so that the ribbon command has to bring the works tab back and
  // show its dock.
  ed_->SelezionaScheda(0);
  Esegui(kComandoOpere);
  EXPECT_EQ(ed_->TabControl->currentIndex(), 3);
  EXPECT_TRUE(ed_->DockPannello->isVisible());
}

TEST_F(WorksPageTab, EachToolbarKeySetsItsToolKindHintAndFrame) {
  TipiOpere(progetto());
  ed_->SelezionaScheda(3);
  struct Caso {
    const char* chiave;
    ModoStrumento modo;
    const std::string* etichetta;
    int suggerimento;
    bool riquadro;
  };
  // A hint of 0 means the hint label stays hidden. The kinds are not alike: deleting a wall shows
  // no hint, but deleting a reinforced-earth block keeps 2009. The frame is hidden for all four
  // delete keys.
  const Caso casi[] = {
      {"MURO_I", kModoMuroInserisci, &ed_->EtichettaMuro, 2008, true},
      {"MURO_M", kModoMuroModifica, &ed_->EtichettaMuro, 2008, true},
      {"MURO_C", kModoMuroCancella, &ed_->EtichettaMuro, 0, false},
      {"PALO_I", kModoPaloInserisci, &ed_->EtichettaPalo, 0, true},
      {"PALO_M", kModoPaloModifica, &ed_->EtichettaPalo, 0, true},
      {"PALO_C", kModoPaloCancella, &ed_->EtichettaPalo, 0, false},
      {"TIRANTE_I", kModoTiranteInserisci, &ed_->EtichettaTirante, 0, true},
      {"TIRANTE_M", kModoTiranteModifica, &ed_->EtichettaTirante, 0, true},
      {"TIRANTE_C", kModoTiranteCancella, &ed_->EtichettaTirante, 0, false},
      {"TERRA_I", kModoTerraInserisci, &ed_->EtichettaTerraRinforzata, 2009, true},
      {"TERRA_M", kModoTerraModifica, &ed_->EtichettaTerraRinforzata, 2009, true},
      {"TERRA_C", kModoTerraCancella, &ed_->EtichettaTerraRinforzata, 2009, false},
  };
  for (std::size_t i = 0; i < std::size(casi); ++i) {
    const Caso& c = casi[i];
    SCOPED_TRACE(c.chiave);
    // Set again before each press, so a cleared value can only come from the key under test.
    progetto().ModelloSezione.AnalisiEseguita = 1;
    QTest::mouseClick(Pulsante(static_cast<int>(i) + 1), Qt::LeftButton);
    EXPECT_EQ(ed_->ModoComando, c.modo);
    EXPECT_EQ(k_->TxtOpera->text().toStdString(), *c.etichetta);
    EXPECT_EQ(k_->FrameStatoOpera->isHidden(), !c.riquadro);
    // Reprofiling is offered in one mode only, the modification of a reinforced-earth block.
    EXPECT_EQ(k_->PushButtonRiprofila->isHidden(), c.modo != kModoTerraModifica);
    if (c.suggerimento > 0) {
      EXPECT_FALSE(k_->LabelInfoOpere->isHidden());
      EXPECT_EQ(k_->LabelInfoOpere->text().toStdString(),
                "\u2022 " + TestoLingua(c.suggerimento, ""));
    } else {
      EXPECT_TRUE(k_->LabelInfoOpere->isHidden());
    }
    // The reinforced-earth keys clear the analysis, and so does the new wall of "MURO_I".
    const bool azzera = c.modo == kModoMuroInserisci ||
                        (c.modo >= kModoTerraInserisci && c.modo <= kModoTerraCancella);
    EXPECT_EQ(progetto().ModelloSezione.AnalisiEseguita, azzera ? 0 : 1);
    // The buttons act as one exclusive group: pressing one must release the one before.
    for (int j = 1; j <= kPulsantiOpere; ++j)
      EXPECT_EQ(Pulsante(j)->isChecked(), j == static_cast<int>(i) + 1) << j;
    EXPECT_EQ(Pulsante(static_cast<int>(i) + 1)->objectName().toStdString(), kChiavi[i]);
  }

  // Leaving the tool releases the toolbar and hides the frame.
  QTest::mouseClick(Pulsante(2), Qt::LeftButton);
  ed_->Esci_comando();
  for (int j = 1; j <= kPulsantiOpere; ++j) EXPECT_FALSE(Pulsante(j)->isChecked()) << j;
  EXPECT_TRUE(k_->FrameStatoOpera->isHidden());

  // Two presses of "MURO_I" before any click: the second wall takes the place of the first,
  // which was never placed.
  progetto().Opere.MuriSezione = VettoreBase<RecordMuro>();
  progetto().ModelloSezione.AnalisiEseguita = 1;
  ed_->SelezionaScheda(3);
  QTest::mouseClick(Pulsante(1), Qt::LeftButton);
  QTest::mouseClick(Pulsante(1), Qt::LeftButton);
  // The list has one wall, not two: still unplaced, and of type 1, the wall list's current entry.
  ASSERT_EQ(UBound(progetto().Opere.MuriSezione), 1);
  EXPECT_EQ(progetto().Opere.MuriSezione[1].Posizionato, kFalso);
  EXPECT_EQ(progetto().Opere.MuriSezione[1].IndiceTipo, 1);
  EXPECT_EQ(progetto().ModelloSezione.AnalisiEseguita, 0);
}

TEST_F(WorksPageTab, ApplyWritesTheFrameWithOneSnapshotAndRedrawsUnlessTheNumberIsZero) {
  Progetto& p = progetto();
  TipiOpere(p);
  RecordPalo palo;
  palo.Testa = {30, 10};
  palo.IndiceTipo = 1;
  // Starts active, so the case that chooses no state can show that the flag stays at -1.
  palo.Attivo = -1;
  p.Opere.PaliSezione.push_back(palo);
  ed_->SelezionaScheda(3);
  QTest::mouseClick(Pulsante(5), Qt::LeftButton);  // pile: modify

  struct Caso {
    const char* numero;
    const char* opera;
    // Entry 0 of the state list stands for active, stored as -1, and entry 1 for inactive, stored
    // as 0.
    int stato;  // entry of CmbAttivazioneOpera, -1 none
    bool ridisegna;
    bool cambia;
    int16_t attivo;
  };
  // Three outcomes are covered. A number of 0 or blank stops before anything, even the redraw. A
  // number past the list or an unknown kind writes nothing but still redraws. A valid pair writes,
  // and the kind is matched without regard to case or surrounding spaces. The order matters: the
  // case without a state needs the flag still at -1, and only the next one sets it to 0.
  const Caso casi[] = {
      {"0", " palo ", 1, false, false, -1},  {"", " palo ", 1, false, false, -1},
      {"2", " palo ", 1, true, false, -1},    // past the list
      {"1", "pozzo", 1, true, false, -1},     // no such kind
      {"1", "  palo  ", -1, true, true, -1},  // no state chosen: the flag stays
      {"1", "PALO", 1, true, true, 0},       {"1", "Palo", 0, true, true, -1},
  };
  // Grows by one in each case, so a valid Apply always has a new X to write and a missed write
  // cannot match the old one.
  float x = 31;
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.numero) + "/" + c.opera + "/" + std::to_string(c.stato));
    // A copy, not a reference, so the rejected cases can compare the whole record with what it
    // was.
    const RecordPalo prima = p.Opere.PaliSezione[1];
    p.ProgettoModificato = kFalso;
    const long fotografie = Fotografie();
    k_->TxtNropere->setText(c.numero);
    k_->TxtOpera->setText(c.opera);
    k_->TxtXopere->setText(QString::number(x));
    // Typed with a comma and expected back as 12.5.
    k_->TxtyOpere->setText("12,5");
    k_->CmbPali->setCurrentIndex(1);
    k_->CmbAttivazioneOpera->setCurrentIndex(c.stato);
    Segna();
    QTest::mouseClick(k_->CmdApplicaOpere, Qt::LeftButton);
    EXPECT_EQ(Ridisegnato(), c.ridisegna);
    const RecordPalo& dopo = p.Opere.PaliSezione[1];
    if (c.cambia) {
      EXPECT_FLOAT_EQ(dopo.Testa.X, x);
      EXPECT_FLOAT_EQ(dopo.Testa.Y, 12.5f);
      EXPECT_EQ(dopo.IndiceTipo, 2) << "the pile type is the item value";
      EXPECT_EQ(dopo.Attivo, c.attivo);
      EXPECT_EQ(p.ProgettoModificato, kVero);
      EXPECT_EQ(Fotografie(), fotografie + 1);
    } else {
      // Valid coordinates and a new type were in the frame, so an unchanged record shows that
      // nothing was written in part.
      EXPECT_EQ(dopo, prima);
      EXPECT_EQ(p.ProgettoModificato, kFalso);
      EXPECT_EQ(Fotografie(), fotografie);
    }
    x += 1;
  }
}

TEST_F(WorksPageTab, TheReprofileButtonTakesTwoSnapshotsAndCanBeUndone) {
  Progetto& p = progetto();
  TipiOpere(p);
  RecordLineaSezione profilo;
  profilo.Vertici = {
      {}, {0, 1, kFalso}, {5, 2, kFalso}, {10, 3, kFalso}, {15, 4, kFalso}, {20, 5, kFalso}};
  profilo.NumeroVertici = 5;
  p.ModelloSezione.LineeSezione[0] = profilo;
  p.ModelloSezione.ProfiloTerreno = profilo.Vertici;
  RecordOperaTerraRinforzata blocco;
  blocco.X = 10;
  blocco.Y = 3;
  blocco.IndiceTipologia = 1;
  p.OpereTerraRinforzata.push_back(blocco);
  // Gives the undo list a state that already holds the profile and the block set up directly
  // above.
  SalvaStatoAnnulla();
  ed_->SelezionaScheda(3);
  // Button 11 is "TERRA_M", the mode in which the reprofile button is visible.
  QTest::mouseClick(Pulsante(11), Qt::LeftButton);
  ASSERT_FALSE(k_->PushButtonRiprofila->isHidden());
  k_->TxtNropere->setText("1");
  const long prima = Fotografie();
  QTest::mouseClick(k_->PushButtonRiprofila, Qt::LeftButton);
  EXPECT_EQ(Fotografie(), prima + 2);
  ASSERT_EQ(UBound(p.ModelloSezione.ProfiloTerreno), 7);
  // The outline vertex 2,5 moved to the block's point 10,3 gives 12,8. It follows the vertices at
  // x 0, 5 and 10, so it is the fourth, and the profile grows from 5 vertices to 7.
  EXPECT_FLOAT_EQ(p.ModelloSezione.ProfiloTerreno[4].X, 12.0f);
  EXPECT_FLOAT_EQ(p.ModelloSezione.ProfiloTerreno[4].Y, 8.0f);
  EXPECT_EQ(p.ModelloSezione.LineeSezione[0].NumeroVertici, 7);

  ASSERT_TRUE(AnnullaRipristina("U"));
  // A single undo step brings back the 5 vertices although the button took two snapshots.
  EXPECT_EQ(UBound(progetto().ModelloSezione.ProfiloTerreno), 5) << "undo gives the profile before";

  // A number that names no block changes nothing.
  const auto profiloOra = progetto().ModelloSezione.ProfiloTerreno;
  // There is one block, so 7 lies past the list.
  ed_->PaginaOpere->TxtNropere->setText("7");
  QTest::mouseClick(ed_->PaginaOpere->PushButtonRiprofila, Qt::LeftButton);
  EXPECT_EQ(progetto().ModelloSezione.ProfiloTerreno, profiloOra);
}

TEST_F(WorksPageTab, TheLinksOpenTheTypeEditorsAndTheBoxesStoreTheirFlags) {
  Progetto& p = progetto();
  TipiOpere(p);
  ed_->SelezionaScheda(3);

  // The pile link: the modal editor, then the page refilled from what it left.
  QTimer chiudi;
  // The click below does not return while the modal editor is open, so the editor has to be closed
  // from a timer that runs in its event loop. It polls every 10 ms, because the dialog may not
  // exist at the first tick.
  chiudi.setInterval(10);
  QObject::connect(&chiudi, &QTimer::timeout, [&chiudi] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    chiudi.stop();
    RecordTipoPalo nuovo;
    nuovo.DescrizionePalo = "Micropali";
    progetto().Opere.TipiPalo.push_back(nuovo);
    // The new type goes into the project and the dialog is then rejected, so the list must be
    // refilled even when the editor does not end with an accept.
    d->reject();
  });
  chiudi.start();
  QTest::mouseClick(k_->LblTipologieOpere[3], Qt::LeftButton);
  // Stops the timer if no dialog ever opened; otherwise it could close a later one.
  chiudi.stop();
  ASSERT_EQ(k_->CmbPali->count(), 3);
  EXPECT_EQ(k_->CmbPali->itemText(2), "Micropali");

  // Reinforced earth: its hook, or "not yet available" while there is none.
  QTest::mouseClick(k_->LblTipologieOpere[2], Qt::LeftButton);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(91000, ""));
  int aperture = 0;
  ed_->FinestraTerraRinforzata = [&] { ++aperture; };
  QTest::mouseClick(k_->LblTipologieOpere[2], Qt::LeftButton);
  EXPECT_EQ(aperture, 1);

  // Hover: over a link it is underlined, over the frame outside the links none is.
  QEvent entra(QEvent::Enter);
  // The events are sent straight to the widgets, so the test does not depend on where the real
  // pointer is.
  QApplication::sendEvent(k_->LblTipologieOpere[4], &entra);
  EXPECT_TRUE(k_->LblTipologieOpere[4]->font().underline());
  QMouseEvent muovi(QEvent::MouseMove, QPointF(2, 2), k_->Frame7->mapToGlobal(QPointF(2, 2)),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(k_->Frame7, &muovi);
  for (int i = 1; i <= 4; ++i)
    EXPECT_FALSE(k_->LblTipologieOpere[static_cast<std::size_t>(i)]->font().underline()) << i;

  // The label boxes store without a redraw; the fill box redraws.
  Segna();
  k_->ChKQuotaMuri->click();
  EXPECT_EQ(preferenze().Visualizzazione.MostraQuoteMuri, 1);
  k_->ChKQuotaTiranti->click();
  EXPECT_EQ(preferenze().Visualizzazione.MostraQuoteTiranti, 1);
  EXPECT_FALSE(Ridisegnato());
  // Cleared so that the flag checked below can only come from the fill box.
  p.ProgettoModificato = kFalso;
  QTest::mouseClick(k_->CheckBox1, Qt::LeftButton);
  EXPECT_EQ(p.TerraArmataSoloContorno, 1);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_TRUE(Ridisegnato());
}

TEST_F(WorksPageTab, TheCanvasDeleteKeyAsksFirstAndTheTestsToolOffersItsRemovals) {
  Progetto& p = progetto();
  RecordImmagineRaster r;
  r.Percorso = "/scansione.bmp";
  p.ImmaginiRaster.push_back(r);
  // The Delete key acts on the current image, so one must be current before the question can come
  // up.
  ed_->ImmagineCorrente = 1;
  ed_->Canvas->setFocus();

  // The answer is prepared before the key press, since the question comes up while the key is
  // being handled.
  risposte_.Rispondi(Risposta::No);
  QTest::keyClick(ed_->Canvas, Qt::Key_Delete);
  ASSERT_EQ(risposte_.domande.size(), 1u);
  EXPECT_EQ(risposte_.domande[0], TestoLingua(31018, ""));
  EXPECT_EQ(UBound(p.ImmaginiRaster), 1) << "No keeps the image";
  risposte_.Rispondi(Risposta::Si);
  QTest::keyClick(ed_->Canvas, Qt::Key_Delete);
  EXPECT_EQ(UBound(p.ImmaginiRaster), 0);
  // With the image gone, no image may stay current, or the index would point past the list.
  EXPECT_EQ(ed_->ImmagineCorrente, 0);

  // Mode 131: the right click offers both removals.
  RecordProvaPenetrometrica prova;
  prova.Letture = {0, 4, 6};
  p.ModelloSezione.ProvePenetrometriche = {RecordProvaPenetrometrica{}, prova};
  // The mode is set directly instead of through a command, as the right-click handler is what is
  // tested here.
  ed_->ModoComando = kModoProve;
  ed_->Pulsante_Destro();
  ASSERT_NE(ed_->mnuprovecolonne, nullptr);
  EXPECT_TRUE(ed_->mnuprovecolonne->isVisible());
  auto* prove = ed_->mnuprovecolonne->findChild<QMenu*>("mnuprove");
  auto* colonne = ed_->mnuprovecolonne->findChild<QMenu*>("mnucolonne");
  ASSERT_NE(prove, nullptr);
  ASSERT_NE(colonne, nullptr);
  EXPECT_EQ(prove->title().toStdString(), TestoLingua(1066, ""));
  EXPECT_EQ(colonne->title().toStdString(), TestoLingua(1068, ""));
  // Closed before the action is triggered directly, so that no open popup is left behind for the
  // checks that follow.
  ed_->mnuprovecolonne->close();
  prove->findChild<QAction*>("mnudeleteprove")->trigger();
  EXPECT_EQ(UBound(p.ModelloSezione.ProvePenetrometriche), 0);
  EXPECT_EQ(risposte_.messaggi.back(), TestoLingua(934, ""));

  ed_->ModoComando = kModoMuroModifica;
  ed_->Pulsante_Destro();
  // The menu object still exists from the earlier right click, so its visibility is what tells
  // whether it was offered.
  EXPECT_FALSE(ed_->mnuprovecolonne->isVisible()) << "no menu in the other tools";
}

TEST_F(WorksPageTab, RemovingAllWallsRefillsTheShownWorksPage) {
  Progetto& p = progetto();
  TipiOpere(p);
  ed_->SelezionaScheda(3);
  p.Opere.TipiMuro.push_back(RecordTipoMuro{});  // a change the page has not seen yet
  ed_->mnudeltemuri_Click();
  // One type from the setup plus the one added after the tab was filled: a count of 2 proves that
  // the page was refilled.
  EXPECT_EQ(k_->CmbMuri->count(), 2);
}

TEST_F(WorksPageTab, ThePageShowsEveryCaptionInBothLanguages) {
  Progetto& p = progetto();
  TipiOpere(p);
  RecordMuro muro;
  muro.Posizione = {30, 10};
  muro.IndiceTipo = 1;
  muro.Attivo = -1;
  muro.Posizionato = kVero;
  p.Opere.MuriSezione.push_back(muro);
  for (const char* lingua : {"IT", "EN"}) {
    SCOPED_TRACE(lingua);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    ed_->EtichettaMuro = QString::fromStdString(TestoLingua(31141, "Muro")).toUpper().toStdString();
    // The hooks run after the table is loaded, because they put its texts on widgets that already
    // exist.
    ed_->Agganci.CasellaRiempimento();
    ed_->Agganci.SuggerimentiOpere();
    ed_->Agganci.CombiPagine();
    ed_->Agganci.SchedeLaterali();
    ed_->SelezionaScheda(3);
    // The wall modify tool shows the frame and a hint, so their captions are included in the
    // checks below.
    QTest::mouseClick(Pulsante(2), Qt::LeftButton);
    k_->TxtNropere->setText("1");
    k_->TxtXopere->setText("30.00");
    k_->TxtyOpere->setText("10.00");
    k_->CmbAttivazioneOpera->setCurrentIndex(0);
    QApplication::processEvents();

    for (QWidget* w : ed_->Pict_Opere->findChildren<QWidget*>()) {
      if (w->isHidden() && !w->isVisibleTo(ed_->Pict_Opere)) continue;
      // A widget without the property gives 0 and is skipped, so only widgets tied to a language
      // text are checked.
      const int id = w->property(kProprietaIdTesto).toInt();
      if (id <= 0 || !w->isVisibleTo(ed_->Pict_Opere)) continue;
      // Stays empty for a widget that is neither group box, label nor button, so a text id on any
      // other kind fails the check instead of passing silently.
      QString testo;
      if (auto* g = qobject_cast<QGroupBox*>(w))
        testo = g->title();
      else if (auto* l = qobject_cast<QLabel*>(w))
        testo = l->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(w))
        testo = b->text();
      EXPECT_FALSE(testo.isEmpty()) << w->objectName().toStdString() << " " << id;
    }
    for (QToolButton* b : k_->Pulsanti)
      EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
    EXPECT_FALSE(k_->CheckBox1->text().isEmpty());
    EXPECT_EQ(k_->CmbAttivazioneOpera->count(), 2);
    EXPECT_FALSE(k_->LabelInfoOpere->isHidden());
    // Longer captions in one language can widen a frame, so each right edge is compared with the
    // page width in both passes.
    for (QWidget* w :
         {static_cast<QWidget*>(k_->Frame7), static_cast<QWidget*>(k_->FrameTipologieMuri),
          static_cast<QWidget*>(k_->FrameStatoOpera)})
      EXPECT_LE(w->geometry().right(), ed_->Pict_Opere->width())
          << w->objectName().toStdString() << " is cut";
    EXPECT_FALSE(
        SalvaScreenshot(*ed_->PictureTABin, QString("pane-works") + (lingua[0] == 'E' ? "-en" : ""))
            .isEmpty());
  }
}

}  // namespace
}  // namespace vardo
