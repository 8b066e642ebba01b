/*
 * Drives the printer setup dialog against fake printers and checks what it leaves in the
 * program-wide current printer. A test that needs a language or a catalogue sets it before
 * creating the dialog, then fills the widgets, calls the click handlers directly and reads the
 * outcome from stampanteCorrente() and the messages caught in risposte_. Printer, paper,
 * orientation and quality take effect at the click, copies are checked on OK, and Cancel puts the
 * earlier state back.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "../support/screenshot.h"
#include "stampa_fixture.h"

namespace vardo {
namespace {

std::vector<std::string> Voci(const QComboBox* c) {
  std::vector<std::string> v;
  for (int i = 0; i < c->count(); ++i) v.push_back(c->itemText(i).toStdString());
  return v;
}

// Carica() shows the program's shared dialog, which the base TearDown deletes; tests that need a
// fresh dialog each round build one on the stack instead.
class PrinterSetup : public StampaTest {
 protected:
  FRM_SetupPrinter& Carica() {
    FRM_SetupPrinter& d = CaricaSetupPrinter(nullptr);
    d.show();
    QApplication::processEvents();
    return d;
  }
  // Takes effect on the next dialog constructed, because the constructor reads the setting.
  void Lingua(const char* codice) {
    impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, "language", codice);
  }
};

// With no setting the dialog comes up in Italian. FR keeps its own code but gets the English
// captions, so code and captions are checked separately.
TEST_F(PrinterSetup, CaptionsFromTheSetLanguage) {
  struct Caso {
    const char* impostata;
    const char* titolo;
    const char* annulla;
    const char* codice;
  } casi[] = {{nullptr, "Imposta stampante", "Annulla", "IT"},
              {"en", "Printer setup", "Cancel", "EN"},
              {"FR", "Printer setup", "Cancel", "FR"},
              {"es", "Configurar impresora", "Cancel", "ES"}};
  for (const Caso& c : casi) {
    impostazioni_.valori.clear();
    if (c.impostata) Lingua(c.impostata);
    // A code no row expects, so the check of CodiceLingua() passes only if the constructor set it.
    ImpostaCodiceLingua("XX");
    FRM_SetupPrinter d;
    EXPECT_EQ(d.windowTitle().toStdString(), c.titolo);
    EXPECT_EQ(d.cmdCancel->text().toStdString(), c.annulla);
    EXPECT_EQ(CodiceLingua(), c.codice);
    EXPECT_EQ(d.frame1->title().toStdString(), "Ufficio");
    EXPECT_TRUE(d.optOrient[1]->isChecked());
    EXPECT_EQ(d.label2->text().toStdString(), "Ufficio");
  }
}

// 25 is over the limit of 20 and -3 below the range, so each gives one message and a single copy,
// as does text that is no number. Both decimal marks are read and halves go to the even number:
// 2,5 gives 2 and 3.5 gives 4.
TEST_F(PrinterSetup, CopiesOnOk) {
  struct Caso {
    const char* testo;
    int copie;
    bool avviso;
  } casi[] = {{"25", 1, true},   {"-3", 1, true},   {"2,5", 2, false},
              {"3.5", 4, false}, {"20", 20, false}, {"abc", 1, true}};
  for (const Caso& c : casi) {
    FRM_SetupPrinter d;
    risposte_.messaggi.clear();
    d.CmbCopie->setEditText(c.testo);
    d.Command1_Click();
    EXPECT_EQ(stampanteCorrente().Copie(), c.copie) << c.testo;
    EXPECT_EQ(risposte_.messaggi.size(), c.avviso ? 1u : 0u) << c.testo;
    // A refused count still counts as OK, not as the -1 that Cancel sets.
    EXPECT_EQ(d.stampaannullata, 0);
  }
  // The list offers 1 to 6 while OK takes up to 20.
  FRM_SetupPrinter d;
  EXPECT_EQ(d.CmbCopie->count(), 6);
}

TEST_F(PrinterSetup, PrinterFormatsAndQuality) {
  // Its defaults, 300 dpi and A4, are both second in their lists, so a dialog that merely selected
  // the first entry would fail.
  DatiStampante poche = StampanteFinta("Poche");
  poche.formati = {1, 9, 256};
  poche.risoluzioni = {600, 300};
  poche.risoluzionePredefinita = 300;
  poche.formatoPredefinito = 9;
  DatiStampante altra = StampanteFinta("Altra");
  altra.formati = {8, 9, 11};
  altra.risoluzioni = {};  // a driver that reports no resolution offers no quality
  altra.formatoPredefinito = 8;
  CatalogoFinto* cat = InstallaCatalogoFinto({poche, altra}, "Poche");
  FRM_SetupPrinter& d = Carica();
  EXPECT_EQ(Voci(d.cbodimens),
            (std::vector<std::string>{"Letter (21,6 x 27,9 cm).", "A4 (21 x 29,7 cm)",
                                      "Definito dall'utente."}));
  EXPECT_EQ(stampanteCorrente().FormatoCarta(), 9);
  EXPECT_EQ(d.cbodimens->currentIndex(), 1);
  // Its own quality shows selected, and nothing was set by filling the list.
  EXPECT_EQ(Voci(d.cboQualita), (std::vector<std::string>{"alta", "media"}));
  EXPECT_EQ(d.cboQualita->currentData().toInt(), -3);
  EXPECT_EQ(stampanteCorrente().Qualita(), -3);
  EXPECT_EQ(stampanteCorrente().Risoluzione(), 300);

  // Another printer: caption and both lists are its own.
  d.Combo1->setCurrentText("Altra");
  d.Combo1_Click();
  EXPECT_EQ(stampanteCorrente().NomeDispositivo(), "Altra");
  EXPECT_EQ(d.frame1->title().toStdString(), "Altra");
  EXPECT_EQ(d.label2->text().toStdString(), "Altra");
  EXPECT_EQ(Voci(d.cbodimens), (std::vector<std::string>{"A3 (29,7 x 42 cm).", "A4 (21 x 29,7 cm)",
                                                         "A5 (14,8 x 21 cm)."}));
  EXPECT_TRUE(Voci(d.cboQualita).empty());

  // A printer that went away while the dialog was open: told, the current one stays.
  cat->stampanti.erase(cat->stampanti.begin());
  d.Combo1->setCurrentText("Poche");
  d.Combo1_Click();
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(stampanteCorrente().NomeDispositivo(), "Altra");
  EXPECT_EQ(d.Combo1->currentText().toStdString(), "Altra");
}

TEST_F(PrinterSetup, ImmediateChoiceAndCancelRestores) {
  InstallaCatalogoFinto({StampanteFinta("Ufficio"), StampanteFinta("Piano", false)}, "Ufficio");
  FRM_SetupPrinter& d = Carica();
  // Taken before the first click, as the state Cancel has to bring back.
  const StampanteCorrente::Stato prima = stampanteCorrente().Istantanea();
  d.optOrient[0]->click();
  EXPECT_EQ(stampanteCorrente().Orientamento(), 1);
  d.cbodimens->setCurrentIndex(d.cbodimens->findData(8));
  d.cbodimens_Click();
  EXPECT_EQ(stampanteCorrente().FormatoCarta(), 8);
  // A3 is 42 cm high in the portrait orientation clicked above; 2 cm of that is not printable.
  EXPECT_NEAR(stampanteCorrente().AltezzaStampabileCm(), 40.0, 1e-6);
  // Index 1 is the 300 dpi entry; the printer starts at 600, so the change is visible.
  d.cboQualita->setCurrentIndex(1);
  d.cboQualita_Click();
  EXPECT_EQ(stampanteCorrente().Risoluzione(), 300);
  d.Combo1->setCurrentText("Piano");
  d.Combo1_Click();
  EXPECT_EQ(stampanteCorrente().NomeDispositivo(), "Piano");

  d.cmdCancel_Click();
  EXPECT_EQ(d.stampaannullata, -1);
  EXPECT_FALSE(d.isVisible());
  const StampanteCorrente::Stato dopo = stampanteCorrente().Istantanea();
  EXPECT_EQ(dopo.dati.nome, prima.dati.nome);
  EXPECT_EQ(dopo.orientamento, prima.orientamento);
  EXPECT_EQ(dopo.formato, prima.formato);
  EXPECT_EQ(dopo.qualita, prima.qualita);
  // Hidden, not unloaded: the next opening shows the same dialog.
  EXPECT_EQ(&CaricaSetupPrinter(nullptr), &d);
}

TEST_F(PrinterSetup, Screenshot) {
  InstallaCatalogoFinto({StampanteFinta("Ufficio"), StampanteFinta("Laboratorio")}, "Ufficio");
  Lingua("en");
  {
    FRM_SetupPrinter& d = Carica();
    SalvaScreenshot(d, "printer-setup");
    // Hiding would not be enough: CaricaSetupPrinter would hand back the same dialog with its
    // English captions. Once it is deleted, the next Carica() constructs one that reads the new
    // language.
    delete &d;
  }
  Lingua("it");
  FRM_SetupPrinter& d = Carica();
  SalvaScreenshot(d, "printer-setup-it");
}

}  // namespace
}  // namespace vardo
