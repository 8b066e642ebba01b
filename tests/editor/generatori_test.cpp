// The generators as a person uses them: the slope template from the gallery, the benching
// dialog, the excavation outline and the tower placed by a click.
#include "model/generatori.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "../support/ambiente.h"
#include "../support/driver_canvas.h"
#include "../support/finestra_modale.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/carichi_canvas.h"
#include "editor/frm_coordinate.h"
#include "editor/frm_excavation.h"
#include "editor/frm_gradonature.h"
#include "editor/frm_template.h"
#include "editor/frm_tower.h"
#include "editor/modo_comando.h"
#include "model/numeri.h"
#include "platform/canvas.h"

namespace vardo {
namespace {

// Reads the field back as a number, so the checks don't depend on how a dialog writes it: a box
// filled with "0,5" is later compared with 0.5.
double Valore(const QLineEdit* e) { return ValoreNumerico(e->text().toStdString()); }

// Fixture that gives each test its own configuration folder under a temporary directory, so the
// template values kept by one run can't show up in another or touch the user's own preferences.
class Generators : public EditorMostrato {
 protected:
  void SetUp() override {
    ASSERT_TRUE(casa_.isValid());
    // Set before the base SetUp, so that the editor starts with the configuration path already
    // pointing into the temporary folder.
    config_ = std::make_unique<test::Ambiente>("XDG_CONFIG_HOME",
                                               (casa_.path() + "/config").toUtf8().constData());
    EditorMostrato::SetUp();
  }
  void TearDown() override {
    EditorMostrato::TearDown();
    // Released after the base TearDown, so the editor is taken down with the same environment it
    // was started in.
    config_.reset();
  }

  // Picks the gallery item, as a click on it does.
  bool Galleria(int voce, const std::function<void(FRM_TEMPLATE&)>& compila) {
    RibbonControl& g = Controllo(kComandoTemplate);
    g.SetSelectedItem(voce);
    return ChiudiFinestraModale<FRM_TEMPLATE>([&] { Esegui(kComandoTemplate); }, compila);
  }

  // Finds the benching dialog among the open windows. It isn't modal, so Esegui returns while it
  // is still up. A hidden dialog counts as closed, and null therefore means that none is showing.
  static FRM_Gradonature* Gradonature() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<FRM_Gradonature*>(w); f && f->isVisible()) return f;
    return nullptr;
  }

  std::string FileTemplate() const { return PercorsoTemplate(CartellaPreferenze()); }

  QTemporaryDir casa_;
  std::unique_ptr<test::Ambiente> config_;
};

TEST_F(Generators, TheWallTemplateBuildsASectionReadyForTheAnalysisAndKeepsItsValues) {
  // With the flag clear the first generation asks nothing, which is why the count of questions at
  // the end of the test is one and not two.
  progetto().ProgettoModificato = kFalso;
  bool generato = false;
  ASSERT_TRUE(Galleria(3, [&](FRM_TEMPLATE& f) {
    EXPECT_EQ(f.Template, 3);
    EXPECT_TRUE(f.TBH->isEnabled());
    EXPECT_FALSE(f.TBAlfa->isEnabled());
    EXPECT_FALSE(f.TBAlfa1->isEnabled());
    EXPECT_TRUE(f.TBS->isEnabled() && f.TBB1->isEnabled() && f.TBB2->isEnabled());
    EXPECT_FALSE(f.TBH1->isEnabled() || f.TBx1->isEnabled() || f.TBx2->isEnabled());
    f.TBH->setText("6");
    f.TBAlfa->setText("45");
    f.TBS->setText("1");
    // The decimal comma is deliberate: the wall data must receive 0.5 and not 0 or 5.
    f.TBB1->setText("0,5");
    f.TBB2->setText("2");
    SalvaScreenshot(f, "template-dialog");
    QTest::mouseClick(f.PushButtonoK, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());  // the dialog stays for another generation
    generato = true;
  }));
  ASSERT_TRUE(generato);
  const Progetto& p = progetto();
  EXPECT_EQ(p.ProgettoModificato, kVero);
  // Vertices and walls are counted from 1 and slot 0 is a filler, so Vertici[3] is the third of
  // four vertices and a size of 2 means a single wall. That wall stands on the third vertex, at x
  // 18 and at the height of 6 typed above.
  ASSERT_EQ(p.ModelloSezione.LineeSezione[0].NumeroVertici, 4);
  EXPECT_EQ(p.ModelloSezione.LineeSezione[0].Vertici[3].X, 18.0f);
  ASSERT_EQ(p.Opere.MuriSezione.size(), 2u);
  EXPECT_EQ(p.Opere.MuriSezione[1].Posizione, (Punto{18, 6}));
  EXPECT_NEAR(p.Opere.TipiMuro[1].Bv, 0.5, 1e-6);
  // The view shows the whole section.
  EXPECT_LE(p.FinestraXMin, 6.0f);
  EXPECT_GE(p.FinestraXMax, 36.0f);
  QApplication::processEvents();
  SalvaScreenshot(w_, "template-wall");
  // Pins the exact size of the stored values; a change in what is written, or in its types, shows
  // up here.
  EXPECT_EQ(std::filesystem::file_size(FileTemplate()), 60u);

  // A new template offers to save the section first; the dialog shows the last values.
  risposte_.Rispondi(Risposta::No);
  // The answer had to be queued before this call, since the question comes before the dialog. It
  // is asked because the first generation set ProgettoModificato.
  ASSERT_TRUE(Galleria(1, [](FRM_TEMPLATE& f) {
    EXPECT_EQ(Valore(f.TBH), 6);
    EXPECT_EQ(Valore(f.TBB1), 0.5);
    EXPECT_EQ(Valore(f.TBB2), 2);
    EXPECT_FALSE(f.TBS->isEnabled());
  }));
  EXPECT_EQ(risposte_.domande.size(), 1u);
}

TEST_F(Generators, CancellingTheSaveQuestionShowsNoTemplateDialog) {
  SezioneEsempio(progetto());
  progetto().ProgettoModificato = kVero;
  risposte_.Rispondi(Risposta::Annulla);
  // Cancel ends the command before the dialog is made, so the helper reports false and the empty
  // callback is never called.
  EXPECT_FALSE(Galleria(1, {}));
  EXPECT_EQ(progetto().ModelloSezione.LineeSezione.size(), 2u);  // the section is kept
}

TEST_F(Generators, AnUnwritableTemplateFileIsToldAndTheSectionStillComes) {
  // A file where the configuration folder should be: no one, not even root, writes below it.
  const std::string cartella = CartellaPreferenze();
  // The parent has to exist first: an ofstream that can't open its path fails silently, and
  // without the blocking file the template could be saved normally.
  std::filesystem::create_directories(std::filesystem::path(cartella).parent_path());
  std::ofstream(cartella) << "x";
  progetto().ProgettoModificato = kFalso;
  ASSERT_TRUE(Galleria(1, [](FRM_TEMPLATE& f) {
    f.TBH->setText("6");
    f.TBAlfa->setText("45");
    QTest::mouseClick(f.PushButtonoK, Qt::LeftButton);
  }));
  // The failed save gives one message that names the file, and the four-vertex section is built
  // all the same.
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_NE(risposte_.messaggi[0].find("template.000"), std::string::npos);
  EXPECT_EQ(progetto().ModelloSezione.LineeSezione[0].NumeroVertici, 4);
}

// Takes the dialog through a whole life on one 45 degree slope: accepted values, a second
// benching, refused values, Cancel, and a new project while it is open.
TEST_F(Generators, BenchingDialogStoresItsValuesAndTheRedrawBenchesTheProfile) {
  Progetto& p = progetto();
  RecordLineaSezione profilo;
  // The first entry fills the unused slot 0, so three vertices make a vector of four and
  // NumeroVertici is one less than its size.
  profilo.Vertici = {{}, {0, 0, kFalso}, {10, 10, kFalso}, {20, 10, kFalso}};
  profilo.NumeroVertici = 3;
  p.ModelloSezione.LineeSezione = {profilo};
  p.ModelloSezione.ProfiloTerreno = profilo.Vertici;
  p.ProgettoModificato = kFalso;

  // Opens the dialog and fills its four fields, with b as the x where the benching ends. It
  // returns null instead of asserting, because a fatal gtest assertion can't be used in a function
  // that returns a value; the callers assert on the result.
  const auto inserisci = [&](const char* b) {
    Esegui(kComandoGradonature);
    FRM_Gradonature* f = Gradonature();
    if (f == nullptr) return static_cast<FRM_Gradonature*>(nullptr);
    const char* testi[] = {"1", b, "1", "3"};
    for (int i = 0; i < 4; ++i) f->Text1[static_cast<std::size_t>(i)]->setText(testi[i]);
    return f;
  };
  FRM_Gradonature* f = inserisci("8,0");
  ASSERT_NE(f, nullptr);
  SalvaScreenshot(*f, "benching");
  // Down and Enter go forward, Up back, and neither leaves the four fields.
  f->activateWindow();
  f->Text1[0]->setFocus();
  const std::pair<Qt::Key, int> passi[] = {{Qt::Key_Up, 0},     {Qt::Key_Down, 1},
                                           {Qt::Key_Return, 2}, {Qt::Key_Enter, 3},
                                           {Qt::Key_Down, 3},   {Qt::Key_Up, 2}};
  for (const auto& [tasto, campo] : passi) {
    // The key goes to whichever field has the focus now, so each step starts where the previous
    // one ended.
    QTest::keyClick(f->focusWidget(), tasto);
    EXPECT_EQ(f->focusWidget(), f->Text1[static_cast<std::size_t>(campo)]) << "key " << tasto;
  }
  // Return and Enter were among the keys, so this also proves that they move between the fields
  // without accepting the dialog.
  EXPECT_TRUE(f->isVisible());

  QTest::mouseClick(f->OKButton, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(Gradonature(), nullptr);
  EXPECT_EQ(p.GradonaturaXFine, 8.0f);
  EXPECT_EQ(p.GradonaturaPasso, 3.0f);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  // The first tread starts on the ground at x 1, with no notch below it.
  const std::vector<Punto> atteso8 = {{},     {0, 0}, {1, 1}, {4, 1},   {4, 3},  {6, 3},
                                      {6, 5}, {8, 5}, {8, 7}, {10, 10}, {20, 10}};
  EXPECT_EQ(p.ProfiloGradonato, atteso8);

  f = inserisci("9");
  ASSERT_NE(f, nullptr);
  QTest::mouseClick(f->OKButton, Qt::LeftButton);
  QApplication::processEvents();
  // The first tread runs 3, from x 1 to 4, and the next risers follow every 2, at 6 and 8. Ending
  // at 9 instead of 8 adds a short tread from 8 to 9, whose riser meets the ground at 9, 9. The
  // earlier points are unchanged, so the second benching started from the stored slope and not
  // from the first result.
  const std::vector<Punto> atteso9 = {{},     {0, 0}, {1, 1}, {4, 1}, {4, 3},   {6, 3},  {6, 5},
                                      {8, 5}, {8, 7}, {9, 7}, {9, 9}, {10, 10}, {20, 10}};
  EXPECT_EQ(p.ProfiloGradonato, atteso9);

  // Values the benching cannot take keep the dialog open with the message and the entries.
  struct Rifiuto {
    const char* testi[4];
    // Number of the expected text in the language table. 0 marks the entry that isn't a number,
    // where the message is checked by its beginning alone, against text 700.
    int32_t messaggio;
  };
  // One broken rule per row: the third value is as large as the fourth, the start lies before the
  // profile's first x of 0, the end lies past its last x of 20, and the last row has letters in
  // place of a number.
  const Rifiuto rifiuti[] = {{{"1", "9", "3", "3"}, 822},
                             {{"-5", "9", "1", "3"}, 823},
                             {{"1", "30", "1", "3"}, 824},
                             {{"1", "abc", "1", "3"}, 0}};
  for (const Rifiuto& r : rifiuti) {
    SCOPED_TRACE(r.messaggio);
    Esegui(kComandoGradonature);
    f = Gradonature();
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 4; ++i) f->Text1[static_cast<std::size_t>(i)]->setText(r.testi[i]);
    // Emptied on every round so that the count of one below belongs to this refusal.
    risposte_.messaggi.clear();
    QTest::mouseClick(f->OKButton, Qt::LeftButton);
    QApplication::processEvents();
    // The same pointer is expected: the dialog must stay open, not close and come back as a new
    // one.
    ASSERT_EQ(Gradonature(), f) << "the dialog stays";
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(risposte_.messaggi.size(), 1u);
    if (r.messaggio != 0)
      EXPECT_EQ(risposte_.messaggi[0], TestoLingua(r.messaggio, ""));
    else
      EXPECT_EQ(risposte_.messaggi[0].rfind(TestoLingua(700, ""), 0), 0u) << risposte_.messaggi[0];
    EXPECT_EQ(f->Text1[0]->text().toStdString(), r.testi[0]);
    // These are still the values of the last accepted OK, the run that ended at x 9; a refusal
    // must not store part of the entries.
    EXPECT_EQ(p.GradonaturaXFine, 9.0f);
    EXPECT_EQ(p.GradonaturaPasso, 3.0f);
    f->CancelButton->click();
    QApplication::processEvents();
  }

  // Cancel stores nothing; a new project closes the open dialog.
  f = inserisci("5");
  ASSERT_NE(f, nullptr);
  QTest::mouseClick(f->CancelButton, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(p.GradonaturaXFine, 9.0f);
  Esegui(kComandoGradonature);
  ASSERT_NE(Gradonature(), nullptr);
  // Clears the unsaved state that the accepted benchings left, so that Nuovo is told there is
  // nothing to save.
  p.ProgettoModificato = kFalso;
  ed_->Nuovo(p.ProgettoModificato);
  QApplication::processEvents();
  EXPECT_EQ(Gradonature(), nullptr);
}

// The steps are cut into the profile at every redraw and never stored, so the profile table
// lists the stored vertices and says that the drawing benches them; OK then benches nothing twice.
TEST_F(Generators, TheProfileTableAfterABenchingListsTheStoredProfileAndSaysSo) {
  Progetto& p = progetto();
  RecordLineaSezione profilo;
  profilo.Vertici = {{}, {0, 0, kFalso}, {10, 10, kFalso}, {20, 10, kFalso}};
  profilo.NumeroVertici = 3;
  p.ModelloSezione.LineeSezione = {profilo};
  p.ModelloSezione.ProfiloTerreno = profilo.Vertici;
  Esegui(kComandoGradonature);
  FRM_Gradonature* f = Gradonature();
  ASSERT_NE(f, nullptr);
  const char* testi[] = {"1", "9", "1", "3"};
  for (int i = 0; i < 4; ++i) f->Text1[static_cast<std::size_t>(i)]->setText(testi[i]);
  QTest::mouseClick(f->OKButton, Qt::LeftButton);
  QApplication::processEvents();
  const std::vector<Punto> gradonato = p.ProfiloGradonato;
  // UBound is the last index, not the size: 12 points after slot 0, the same benching from 1 to 9
  // that the previous test lists point by point.
  ASSERT_EQ(UBound(gradonato), 12);

  // Run in two languages because the length of the note changes with the translation, and it has
  // to fit the dialog in both.
  for (const char* lingua : {"EN", "IT"}) {
    SCOPED_TRACE(lingua);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    bool vista = false;
    // The handler takes the place of the dialog's own run, so it has to show the window itself;
    // before that, isVisible and the widths would mean nothing.
    FRM_COORDINATE::ImpostaEsecuzione([&](FRM_COORDINATE& d) {
      vista = true;
      d.show();
      QApplication::processEvents();
      // Three rows are the stored vertices; the benched profile would give twelve.
      EXPECT_EQ(d.RigheVertici(), 3);
      ASSERT_TRUE(d.NotaGradonatura->isVisible());
      const QString nota = d.NotaGradonatura->text();
      EXPECT_TRUE(nota.contains("x = 1") && nota.contains("x = 9")) << nota.toStdString();
      // The text needs no more room than the label has, with one pixel allowed for rounding.
      EXPECT_LE(d.NotaGradonatura->sizeHint().width(), d.NotaGradonatura->width() + 1);
      SalvaScreenshot(d, QString("profile-table-benched-") + lingua);
      d.Commandg_Click(3);
    });
    Esegui(kComandoTabellaProfilo);
    ASSERT_TRUE(vista);
    EXPECT_EQ(p.ModelloSezione.ProfiloTerreno, profilo.Vertici);
    // Had the table written the benched points back, the next redraw would have cut steps into
    // steps and this profile would differ.
    EXPECT_EQ(p.ProfiloGradonato, gradonato) << "benched once, as before the table";
  }

  // Without a benching the table has no note.
  p.GradonaturaPasso = 0.0f;
  ed_->Canvas_Paint_redraw();
  FRM_COORDINATE::ImpostaEsecuzione([](FRM_COORDINATE& d) {
    // This handler never shows the dialog, so isVisible would be false in any case; isHidden tells
    // whether the note itself was hidden.
    EXPECT_TRUE(d.NotaGradonatura->isHidden());
    d.Commandg_Click(4);
  });
  Esegui(kComandoTabellaProfilo);
  // The handler is set on the class and would outlive this test, so it is removed for the ones
  // that follow.
  FRM_COORDINATE::ImpostaEsecuzione({});
}

TEST_F(Generators, ExcavationOutlineIsTracedInRedAndOkKeepsIt) {
  Progetto& p = progetto();
  RecordLineaSezione profilo;
  profilo.Vertici = {{}, {0, 8, kFalso}, {40, 8, kFalso}};
  profilo.NumeroVertici = 2;
  p.ModelloSezione.LineeSezione = {profilo};
  p.ModelloSezione.ProfiloTerreno = profilo.Vertici;
  ed_->Mnu_Visualizza_Zoom_All();
  p.ProgettoModificato = kFalso;
  // Taken just before the dialog, so that the later check shows one undo state for the whole
  // visit: tracing adds it and closing adds no second one.
  const long stati = statiAnnulla().ListCount();
  ASSERT_TRUE(ChiudiFinestraModale<FRM_EXCAVATION>(
      [&] { Esegui(kComandoScavo); },
      [&](FRM_EXCAVATION& f) {
        // Start at 10, 0, floor 5 long, then two banks at 45 degrees, the first 3 high. The floor
        // ends at x 15, the first bank at 18, 3, and the second climbs the remaining 5 up to the
        // ground at y 8, so the outline ends at 23, 8.
        const char* testi[] = {"10", "0", "5", "45", "3", "45"};
        QLineEdit* caselle[] = {f.FlatEditPosX,  f.FlatEditPosY, f.FlatEditLunghezza,
                                f.FlatEditAlfa1, f.FlatEditH1,   f.FlatEditAlfa2};
        for (int i = 0; i < 6; ++i) caselle[i]->setText(testi[i]);
        QTest::mouseClick(f.PushButton1, Qt::LeftButton);
        SalvaScreenshot(f, "excavation");
        EXPECT_TRUE(f.isVisible());
      }));
  EXPECT_EQ(statiAnnulla().ListCount(), stati + 1);
  EXPECT_EQ(p.ScavoPresente, kVero);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  ASSERT_EQ(p.DatiScavo.ProfiloScavo.size(), 5u);
  EXPECT_NEAR(p.DatiScavo.ProfiloScavo[4].X, 23, 1e-3);
  EXPECT_NEAR(p.DatiScavo.ProfiloScavo[4].Y, 8, 1e-3);

  // Ok stores the dimensions without tracing again.
  const auto outline = p.DatiScavo.ProfiloScavo;
  ASSERT_TRUE(ChiudiFinestraModale<FRM_EXCAVATION>([&] { Esegui(kComandoScavo); },
                                                   [](FRM_EXCAVATION& f) {
                                                     EXPECT_EQ(Valore(f.FlatEditLunghezza), 5);
                                                     // Tracing with a length of 7 would move the last
                                                     // point from x 23 to 25, so an unchanged outline
                                                     // proves that nothing was traced.
                                                     f.FlatEditLunghezza->setText("7");
                                                     QTest::mouseClick(f.PushButton2,
                                                                       Qt::LeftButton);
                                                   }));
  EXPECT_EQ(p.DatiScavo.Lunghezza, 7.0f);
  EXPECT_EQ(p.DatiScavo.ProfiloScavo, outline);
}

// Adds a sample section and a unit snap, so that a press at 50, 30 yields exactly that x. The zoom
// comes last because it has to frame the section for the point to be on the canvas.
class TowerGenerator : public Generators {
 protected:
  void SetUp() override {
    Generators::SetUp();
    Progetto& p = progetto();
    SezioneEsempio(p);
    SnapUnitario(p);
    ed_->Mnu_Visualizza_Zoom_All();
  }
};

TEST_F(TowerGenerator, AClickInTheToolOpensTheDialogAtThePointAndEachInsertAppendsOneTower) {
  Progetto& p = progetto();
  Esegui(kComandoTraliccio);
  EXPECT_EQ(ed_->ModoComando, kModoTower);
  DriverCanvas d(*ed_->Canvas);
  const long prima = p.CollezioneOggetti.Count();
  // A click above the ground: the tower goes down onto the ground under it, its point shown
  // with the display decimals.
  const float suolo = QuotaSuolo(p, 50, 30);
  // Makes sure that the press is well above the ground; otherwise a tower left at the clicked
  // height could pass the check on y.
  ASSERT_LT(suolo, 29.0f);
  // The dialog opens from inside the press, so the whole callback runs before Premi returns and
  // the release is sent afterwards.
  ASSERT_TRUE(ChiudiFinestraModale<FRM_TOWER>(
      [&] { d.Premi(50, 30); },
      [&](FRM_TOWER& f) {
        EXPECT_EQ(Valore(f.TxtInsX), 50);
        EXPECT_NEAR(Valore(f.TxtInsy), suolo, 0.005);
        const QString testoY = f.TxtInsy->text();
        // Counts the characters after the separator. indexOf gives -1 for the one that is absent,
        // so max picks the other: in "12.34" it is at 2, and 5 - 2 - 1 leaves 2 decimals.
        EXPECT_LE(testoY.size() - std::max(testoY.indexOf('.'), testoY.indexOf(',')) - 1, 2)
            << testoY.toStdString();
        EXPECT_EQ(f.Cmb_torre->currentIndex(), 1);
        EXPECT_FALSE(f.Txt_Profondita_plinto->isVisible());
        SalvaScreenshot(f, "tower-dialog");
        QTest::mouseClick(f.Cmd_Ok, Qt::LeftButton);
        QTest::mouseClick(f.Cmd_Ok, Qt::LeftButton);
        // Two clicks add 12 objects, so a tower of this kind is made of 6.
        EXPECT_EQ(p.CollezioneOggetti.Count(), prima + 12);
        EXPECT_EQ(p.ProgettoModificato, kVero);
        // The block's lower left corner is the click.
        double x = 0, y = 0;
        p.CollezioneOggetti.Item(prima + 1)->GetVert(1, x, y);
        EXPECT_EQ(x, 50);
        EXPECT_NEAR(y, suolo, 0.005);

        f.Cmb_torre->setCurrentIndex(0);
        SalvaScreenshot(f, "tower-dialog-kind0");
        f.Txt_largh_torre->setText("0");
        QTest::mouseClick(f.Cmd_Ok, Qt::LeftButton);
        // A width of 0 is refused with a message and adds nothing; the dialog stays usable, and
        // the width of 2 then adds the 5 objects of kind 0, which makes 17.
        EXPECT_EQ(p.CollezioneOggetti.Count(), prima + 12);
        EXPECT_EQ(risposte_.messaggi.size(), 1u);
        f.Txt_largh_torre->setText("2");
        QTest::mouseClick(f.Cmd_Ok, Qt::LeftButton);
        EXPECT_EQ(p.CollezioneOggetti.Count(), prima + 17);
      }));
  d.Rilascia(50, 30);
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
}

// The modal dialog took the release (the button went up over it): the tool has ended anyway.
TEST_F(TowerGenerator, TheToolEndsEvenWhenTheDialogSwallowsTheRelease) {
  Esegui(kComandoTraliccio);
  ASSERT_EQ(ed_->ModoComando, kModoTower);
  DriverCanvas d(*ed_->Canvas);
  ASSERT_TRUE(ChiudiFinestraModale<FRM_TOWER>([&] { d.Premi(50, 30); }));
  EXPECT_EQ(ed_->ModoComando, kModoNessuno);
  // A later click is a plain selection click: no dialog.
  EXPECT_FALSE(ChiudiFinestraModale<FRM_TOWER>([&] {
    d.Premi(60, 30);
    d.Rilascia(60, 30);
  }));
}

}  // namespace
}  // namespace vardo
