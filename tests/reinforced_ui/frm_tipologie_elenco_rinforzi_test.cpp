/*
 * Tests the product editor, which works directly on the project's archive: the tree selects a
 * slot, the frame for its kind shows the values, and a box is stored when it loses the focus. Slot
 * 0 is blank and stands for no selection. The test responder records messages and questions and
 * gives the answers queued beforehand, so an answer has to be queued before the action that asks.
 * File opening, the colour choice and the archive command go through static hooks, which are reset
 * after use so that they don't reach other tests.
 */
#include "reinforced/frm_tipologie_elenco_rinforzi.h"

#include <fstream>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "platform/flex_grid.h"
#include "platform/utilita_qt.h"
#include "reinforced/prodotti_rinforzo.h"
#include "works/frm_rinforzo.h"

namespace vardo {
namespace {

ReinforcementProduct Prodotto(int16_t id, const std::string& nome, int16_t tipo) {
  ReinforcementProduct p;
  p.Id = id;
  p.Descrizione = nome;
  p.Tipo = tipo;
  p.Resistenza[3] = 60;
  return p;
}

class ReinforcementList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    ASSERT_TRUE(dir.isValid());
    s.cartellaDati = (dir.path() + "/dati").toStdString();
    s.cartellaUtente = (dir.path() + "/utente").toStdString();
    s.percorsoGeogriglie = (dir.path() + "/dati/Archive geogrids.dat").toStdString();
    QDir().mkpath(dir.path() + "/dati");
    // Binary mode keeps the line ends as written on every platform. The second entry has a decimal
    // comma on purpose.
    std::ofstream(s.percorsoGeogriglie, std::ios::binary) << "Grid A = 40\r\nGrid B = 80,5\r\n";
    p.ArchivioRinforzi = {ReinforcementProduct{}, Prodotto(1, "Strip 40", 0),
                          Prodotto(2, "Bar 20", 1), Prodotto(3, "Sheet 60", 2)};
    p.TerreRinforzate.resize(2);
    LayerTR strato;
    // Layers name a product by its id, not by its slot; here both are 3, until a deletion moves
    // the slots.
    strato.Prodotto = 3;
    p.TerreRinforzate[1].Rinforzi.push_back(strato);
    p.ProgettoModificato = kFalso;
  }
  void TearDown() override {
    // The QPointer is null when the window has already deleted itself, and deleting null does
    // nothing.
    delete f.data();
    ImpostaTabellaLingua({});
  }
  FRM_TIPOLOGIE_ELENCO_RINFORZI& Apri() {
    f = new FRM_TIPOLOGIE_ELENCO_RINFORZI(p, s);
    f->Form_Load();
    f->show();
    return *f;
  }
  // Products hang below a single root node; i counts them from 0, so with the full list node 0 is
  // slot 1.
  QTreeWidgetItem* Nodo(int i) { return f->TRV->topLevelItem(0)->child(i); }
  void Clicca(QTreeWidgetItem* n) {
    const QRect r = f->TRV->visualItemRect(n);
    QTest::mouseClick(f->TRV->viewport(), Qt::LeftButton, {}, r.center());
  }
  // Takes the focus first, because a value is stored on leaving the box. The caller must then move
  // the focus elsewhere for the text to reach the product.
  void Scrivi(QLineEdit* e, const QString& t) {
    e->setFocus();
    QApplication::processEvents();
    e->setText(t);
  }
  // The keys name slots, "PE1" for slot 1, whatever the product's id is.
  std::vector<std::string> Chiavi() {
    std::vector<std::string> k;
    for (int i = 0; i < f->TRV->topLevelItem(0)->childCount(); ++i)
      k.push_back(Nodo(i)->data(0, Qt::UserRole).toString().toStdString());
    return k;
  }

  QTemporaryDir dir;
  ServiziElencoRinforzi s;
  Progetto p;
  QPointer<FRM_TIPOLOGIE_ELENCO_RINFORZI> f;
  RisponditoreTest porta;
};

TEST_F(ReinforcementList, OpeningEmptyWithNoFileThenAdding) {
  // Only the blank slot is left, in the archive and in the typologies alike.
  p.ArchivioRinforzi.resize(1);
  p.TerreRinforzate.resize(1);
  Apri();
  ASSERT_EQ(porta.messaggi.size(), 1u);
  EXPECT_EQ(porta.messaggi[0], "Archives not found");
  EXPECT_EQ(f->TRV->topLevelItem(0)->childCount(), 0);
  EXPECT_FALSE(f->txtdescrizione->isEnabled());
  f->mnunuovo->trigger();
  // The new product gets slot 1, id 1 and kind 0, is selected at once, and marks the project as
  // changed.
  ASSERT_EQ(p.ArchivioRinforzi.size(), 2u);
  EXPECT_EQ(p.ArchivioRinforzi[1].Id, 1);
  EXPECT_EQ(p.ArchivioRinforzi[1].Tipo, 0);
  EXPECT_EQ(f->SlotSelezionato(), 1);
  EXPECT_TRUE(f->frameStrisce->isEnabled());
  EXPECT_EQ(p.ProgettoModificato, kVero);
}

TEST_F(ReinforcementList, SelectionAndTheRoot) {
  p.ArchivioRinforzi.resize(2);
  Apri();
  EXPECT_EQ(f->SlotSelezionato(), 0);  // one product: nothing selected
  EXPECT_FALSE(f->frameStrisce->isEnabled());
  delete f.data();
  // Run again by hand to put the three products back; the window that showed the shortened archive
  // was deleted first.
  SetUp();
  Apri();
  EXPECT_EQ(f->SlotSelezionato(), 1);  // two or more: the first selected and shown
  EXPECT_EQ(f->txtdescrizione->text(), "Strip 40");
  Clicca(f->TRV->topLevelItem(0));
  EXPECT_EQ(f->SlotSelezionato(), 0);
  EXPECT_FALSE(f->txtdescrizione->isEnabled());
  // The whole archive is copied, so that a write to any slot would show, not only one to slot 0.
  const auto prima = p.ArchivioRinforzi;
  Scrivi(f->txtdescrizione, "lost");
  f->cmdOK->setFocus();
  EXPECT_EQ(p.ArchivioRinforzi, prima);  // slot 0 is never written
}

TEST_F(ReinforcementList, DeletingAsksKeepsIdsAndNeverReusesThem) {
  Apri();
  Clicca(Nodo(0));
  porta.Rispondi(Risposta::Si);
  f->mnuelimina->trigger();
  ASSERT_EQ(porta.domande.size(), 1u);
  EXPECT_NE(porta.domande[0].find("Strip 40"), std::string::npos);
  // Slots close up after the deletion, so the keys are numbered again, while the ids 2 and 3 stay
  // with their products.
  EXPECT_EQ(Chiavi(), (std::vector<std::string>{"PE1", "PE2"}));
  EXPECT_EQ(p.ArchivioRinforzi[1].Id, 2);
  EXPECT_EQ(p.ArchivioRinforzi[2].Id, 3);
  // A second Delete without a node chosen again does nothing.
  f->mnuelimina->trigger();
  EXPECT_EQ(porta.domande.size(), 1u);
  EXPECT_EQ(p.ArchivioRinforzi.size(), 3u);

  // The last product is named by a layer: the question says so; a new product takes id 4.
  Clicca(Nodo(1));
  porta.Rispondi(Risposta::Si);
  f->mnuelimina->trigger();
  ASSERT_EQ(porta.domande.size(), 2u);
  // One layer uses this product. The name "Sheet 60" has no 1 in it, so the digit has to come from
  // the rest of the question.
  EXPECT_NE(porta.domande[1].find("1"), std::string::npos);
  EXPECT_NE(porta.domande[1].find("\n"), std::string::npos);
  f->mnunuovo->trigger();
  // Only id 2 is left in the archive. The highest id plus one would give 3, which the layer still
  // names, and the layer would silently take the new product.
  EXPECT_EQ(p.ArchivioRinforzi.back().Id, 4);

  // A No keeps everything.
  Clicca(Nodo(0));
  porta.Rispondi(Risposta::No);
  const auto prima = p.ArchivioRinforzi;
  f->mnuelimina->trigger();
  EXPECT_EQ(p.ArchivioRinforzi, prima);
}

TEST_F(ReinforcementList, ValuesAreStoredOnLeavingIntoTheProductShown) {
  Apri();
  Clicca(Nodo(0));
  Scrivi(f->TxtStrutStrisce[1], "12,5");
  // The click moves the focus and the selection in one go. If the selection changed first, 12.5
  // would land in the bar of slot 2.
  Clicca(Nodo(1));  // the focus leaves the box before the selection moves
  // Selecting a node never hands it the kind of the one shown before.
  EXPECT_EQ(p.ArchivioRinforzi[1].Tipo, 0);
  EXPECT_EQ(p.ArchivioRinforzi[2].Tipo, 1);
  EXPECT_TRUE(f->frameBarre->isEnabled());
  EXPECT_FLOAT_EQ(p.ArchivioRinforzi[1].Larghezza, 12.5f);
  EXPECT_FLOAT_EQ(p.ArchivioRinforzi[2].Larghezza, 0.0f);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  struct Caso {
    const char* testo;
    float valore;
  };
  // The number at the start of the text counts and the unit after it is dropped; text without a
  // number gives 0.
  for (const Caso& c : std::vector<Caso>{{"3.5 kN", 3.5f}, {"abc", 0.0f}}) {
    Scrivi(f->TxtStrutBarre[1], c.testo);
    f->txtdescrizione2->setFocus();
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(p.ArchivioRinforzi[2].Diametro, c.valore) << c.testo;
  }
  // The description renames the node.
  Scrivi(f->txtdescrizione, "Bar 24");
  f->txtdescrizione2->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Nodo(1)->text(0), "Bar 24");

  // A strip turned bar and back keeps its values.
  Clicca(Nodo(0));
  // Changing the kind switches the frame but leaves the strip's width in the product, so it is
  // there again on the way back.
  f->CmbTipologie->setCurrentIndex(1);
  EXPECT_EQ(p.ArchivioRinforzi[1].Tipo, 1);
  EXPECT_TRUE(f->frameBarre->isEnabled());
  EXPECT_FALSE(f->frameStrisce->isEnabled());
  f->CmbTipologie->setCurrentIndex(0);
  Clicca(Nodo(2));
  Clicca(Nodo(0));
  EXPECT_EQ(f->TxtStrutStrisce[1]->text().toStdString(),
            TestoSingoloRegionale(12.5f, SeparatoreDecimaleUtente()));
}

TEST_F(ReinforcementList, SheetsTallowAndTheGeogridList) {
  p.ArchivioRinforzi[3].FattoriRiduttivi[2] = -2;
  Apri();
  Clicca(Nodo(2));
  // Selecting the sheet is enough to replace the -2 in the product itself, with no edit made.
  EXPECT_EQ(p.ArchivioRinforzi[3].FattoriRiduttivi[2], 1.0f);  // shown and stored as 1
  const char sep = SeparatoreDecimaleUtente();
  f->TxtStrutFogliNominale->setText("100");
  f->TxtFattRiduttivi[1]->setText(QString("1") + sep + "1");
  f->TxtFattRiduttivi[2]->setText(QString("1") + sep + "2");
  f->TxtFattRiduttivi[3]->setText(QString("1") + sep + "5");
  f->PushButton2->click();
  // 1.1 * 1.2 * 1.5 = 1.98 and 100 / 1.98 = 50.505, stored rounded to two decimals.
  EXPECT_FLOAT_EQ(p.ArchivioRinforzi[3].Resistenza[2], 50.51f);

  // The list of the file; choosing an entry stores the strength and the grid at once.
  ASSERT_EQ(f->Cmbgeogriglia->count(), 2);
  f->Cmbgeogriglia_Click(1);
  // Entry 1 is the second line of the file; its "80,5" is read with the comma as the decimal mark.
  EXPECT_FLOAT_EQ(p.ArchivioRinforzi[3].Resistenza[3], 80.5f);
  EXPECT_EQ(p.ArchivioRinforzi[3].Geogriglia, "Grid B = 80,5");
  EXPECT_NE(f->Cmbgeogriglia->toolTip().indexOf("Archive geogrids.dat"), -1);
  SalvaScreenshot(*f, "products-editor");

  // The icon opens a per-user copy of the list.
  std::string aperto;
  FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaApriFile([&](const std::string& file) {
    aperto = file;
    return true;
  });
  f->Image1_Click();
  EXPECT_EQ(aperto, s.cartellaUtente + "/Archive geogrids.dat");
  // The copy holds both entries of the list, so edits to it start from the full file.
  EXPECT_EQ(VociElencoGeogriglie(aperto).size(), 2u);
  // The hook refers to a local variable and must not outlive the test.
  FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaApriFile({});

  // The colour dialog: a cancel changes nothing.
  FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaSceltaColore([](QWidget*, int32_t&) { return false; });
  f->Swatch_Click(2);
  EXPECT_EQ(p.ArchivioRinforzi[3].Colore[2], 0);
  FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaSceltaColore([](QWidget*, int32_t& c) {
    c = 0x0000FF;
    return true;
  });
  f->Swatch_Click(2);
  EXPECT_EQ(p.ArchivioRinforzi[3].Colore[2], 0x0000FF);
  FRM_TIPOLOGIE_ELENCO_RINFORZI::ImpostaSceltaColore({});
}

TEST_F(ReinforcementList, ItalianCaptions) {
  // Loaded before the window is made, in place of the English table from the set-up.
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
  Apri();
  Clicca(Nodo(2));
  EXPECT_EQ(f->GroupBox1->title(),
            QString::fromUtf8("Fattori riduttivi: Durabilit\u00e0, Installazione, Creep"));
  EXPECT_EQ(f->CommandAssumiDefault->text(), "&Assumi come default");
  SalvaScreenshot(*f, "products-editor-it");
}

TEST_F(ReinforcementList, ModeNineAndTheDefaultArchive) {
  p.ModoProgetto = kModoKVor;
  s.percorsoGeogriglie.clear();
  Apri();
  // This mode lists only the sheet. Its key stays PE3, from its slot, although it is the first
  // node in the tree.
  EXPECT_EQ(Chiavi(), (std::vector<std::string>{"PE3"}));
  EXPECT_FALSE(f->mnutipologie->isEnabled());
  EXPECT_TRUE(f->frameStrisce->isHidden());
  // With no path for the geogrid file the list stays empty.
  EXPECT_EQ(f->Cmbgeogriglia->count(), 0);
  QApplication::processEvents();
  EXPECT_TRUE(f->CmbTipologie->isHidden());
  EXPECT_GE(f->txtdescrizione2->geometry().bottom(), f->CmbTipologie->geometry().top())
      << "the second description covers the kind list's place";
  EXPECT_GT(f->txtdescrizione2->height(), f->txtdescrizione->height());
  SalvaScreenshot(*f, "products-editor-mode9");
  f->CommandAssumiDefault->click();
  // The command gives the window an archive path, which becomes its title, and the file is there
  // afterwards.
  EXPECT_FALSE(f->PercorsoArchivio().empty());
  EXPECT_EQ(f->windowTitle().toStdString(), f->PercorsoArchivio());
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(f->PercorsoArchivio())));
}

TEST_F(ReinforcementList, EachSafetyFactorListSitsHiddenInItsGroup) {
  Apri();
  const std::pair<QGroupBox*, int> casi[] = {
      {f->frameStrisce, 0}, {f->frameBarre, 1}, {f->frameFogli, 2}};
  for (const auto& [gruppo, k] : casi) {
    // The lists are indexed by kind: 0 strips, 1 bars, 2 sheets.
    QComboBox* lista = f->CmbSicurezza[static_cast<std::size_t>(k)];
    EXPECT_TRUE(gruppo->isAncestorOf(lista)) << k;
    EXPECT_TRUE(lista->isHidden()) << k;
    EXPECT_EQ(lista->count(), 3) << k;
  }
}

TEST_F(ReinforcementList, TheElementWindowListsTheProductsAgainWhenTheEditorBesideItCloses) {
  // Connects the element window's archive command to the editor; without it the command below
  // would have nothing to open.
  InstallaElencoRinforzi();
  FRM_RINFORZO elementi(p, ServiziRinforzo{});
  elementi.CommandBars1_Execute(kCmdArchivioRinforzi);
  f = FRM_TIPOLOGIE_ELENCO_RINFORZI::Aperta();
  ASSERT_FALSE(f.isNull()) << "opened beside the window, not waited for";
  p.ArchivioRinforzi.push_back(Prodotto(4, "Strip 90", 0));
  // The product went straight into the shared project, so the element window still offers the list
  // it had before.
  EXPECT_FALSE(elementi.FG2->ColComboList(kRinProdotto).join("|").contains("Strip 90"));
  f->close();
  // Closing only posts the deletion, and the list is read again once it has been carried out.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
  EXPECT_TRUE(elementi.FG2->ColComboList(kRinProdotto).join("|").contains("Strip 90"));
  FRM_RINFORZO::ImpostaApriArchivio({});
}

}  // namespace
}  // namespace vardo
