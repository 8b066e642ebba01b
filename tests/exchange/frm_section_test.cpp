// The point-survey window in the running editor: reading, extraction, mesh, the traced section,
// the hand-over to the model, hiding and closing.
#include "exchange/frm_section.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include "../editor/comandi_fixture.h"
#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "editor/frm_coordinate.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"

namespace vardo {
namespace {

// A survey whose outline is a triangle: its base along y = 0, its apex at (50, 100); elevations
// 200 to 250.
const char* const kRilievo =
    "x,y,z\n"
    "0,0,200\n100,0,210\n50,100,250\n50,30,225\n30,10,205\n70,12,215\n40,60,235\n62,55,240\n";

// Takes the point-survey window through its whole course: a text file is read into lines, columns
// are extracted as x, y and z, the points are triangulated, a drag across the plan cuts a profile,
// and the profile goes to the project. Each step enables the command of the next, so the tests
// must run them in this order: 212 reads, 30955 extracts, 30960 builds the mesh, 30951 switches
// tracing on and 30961 hands over. Commands 211 and 222 empty and hide the window. The editor
// holds the window, and the tests reach it through Rilievo().
class SurveyWindow : public EditorMostrato {
 protected:
  void TearDown() override {
    // Both hooks are cleared because the functions installed in them refer to the fixture and to
    // local variables of the test.
    ImpostaRispostaDialogoFile({});
    FRM_COORDINATE::ImpostaEsecuzione({});
    // A test may have closed the window already, so it is deleted only if the editor still has
    // one, and before the editor itself is taken down.
    if (ed_->Rilievo()) delete ed_->Rilievo();
    EditorMostrato::TearDown();
  }

  // Opens the survey window through the editor's command, or brings back the hidden one; the
  // result is null when there is no such window.
  FRM_SECTION* Apri() {
    Esegui(30964);
    auto* f = qobject_cast<FRM_SECTION*>(ed_->Rilievo());
    if (f && f->isVisible()) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    return f;
  }

  std::string Scrivi(const QString& nome, const std::string& contenuto) {
    const QString percorso = dir_.filePath(nome);
    QFile file(percorso);
    // Opened without text translation, so the bytes arrive as given; a file of the same name is
    // replaced. The file closes on return, before the path is used.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contenuto.data(), static_cast<qint64>(contenuto.size()));
    return percorso.toStdString();
  }

  void Leggi(FRM_SECTION& f, const std::string& percorso) {
    // The path is captured by value because this answer stays installed after Leggi has returned.
    ImpostaRispostaDialogoFile([this, percorso](const RichiestaDialogoFile& r) {
      richiesta_ = r;
      return percorso;
    });
    f.Esegui(212);
  }

  // Reads the survey, extracts x, y, z from the second row and builds the mesh.
  void Triangolato(FRM_SECTION& f) {
    Leggi(f, Scrivi("rilievo.txt", kRilievo));
    // The first row holds the headings x, y, z, so extraction starts at the second.
    f.CmbR->setCurrentText("2");
    QTest::mouseClick(f.PushButton1, Qt::LeftButton);
    // The mesh needs the extracted points, so this click has to follow the other one.
    QTest::mouseClick(f.PushButtonMesh, Qt::LeftButton);
  }

  QTemporaryDir dir_;
  // The last request made to the file dialog, kept so that its title and filter can be checked.
  RichiestaDialogoFile richiesta_;
};

// Counts the pixels darker than mid-grey in one row, from daX up to but not including aX.
int PixelScuri(const QImage& img, int riga, int daX, int aX) {
  int n = 0;
  for (int x = daX; x < aX; ++x) n += qGray(img.pixel(x, riga)) < 128 ? 1 : 0;
  return n;
}

TEST_F(SurveyWindow, CaptionsInBothLanguages) {
  for (const char* lingua : {"EN", "IT"}) {
    SCOPED_TRACE(lingua);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    FRM_SECTION f(progetto(), &w_);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle().toStdString(), TestoLingua(30956, "?"));
    for (QLabel* l : {f.Lblsep, f.Label3, f.Label4, f.Label7, f.Label8, f.Label9}) {
      EXPECT_FALSE(l->text().isEmpty());
      EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
    }
    EXPECT_FALSE(f.GroupBox1->title().isEmpty());
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             f.PushButton1, f.PushButtonMesh, f.Check_Sezione}) {
      EXPECT_FALSE(b->text().isEmpty());
      EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
    }
    // The toolbar's commands from left to right, by the number that also selects their caption;
    // separators are skipped.
    const std::vector<int> ordine{211, 212, 30927, 30955, 30960, 30951, 30961, 222};
    std::vector<int> trovati;
    for (QAction* a : f.CommandBars1->actions()) {
      if (a->isSeparator()) continue;
      trovati.push_back(a->property("idTesto").toInt());
      EXPECT_FALSE(a->text().isEmpty()) << trovati.back();
      EXPECT_FALSE(a->icon().isNull()) << trovati.back();
    }
    EXPECT_EQ(trovati, ordine);
    EXPECT_TRUE(f.Comando(30951)->isCheckable());
    EXPECT_EQ(f.CmbSep->count(), 5);
    for (int i = 0; i < f.CmbSep->count(); ++i)
      EXPECT_FALSE(f.CmbSep->itemText(i).trimmed().isEmpty()) << i;
    EXPECT_EQ(f.CmbR->count(), 20);
    SalvaScreenshot(f, lingua == std::string("EN") ? "survey-window" : "survey-window-it");
  }
}

TEST_F(SurveyWindow, ReadExtractMeshTraceAndTheProfileDrawn) {
  FRM_SECTION* f = Apri();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->isModal());
  EXPECT_FALSE(f->Comando(30955)->isEnabled());
  // A contour put into the project beforehand: the survey also builds triangles, and this shows
  // that doing so does not overwrite the section's own results. The empty first point fills the
  // unused slot 0.
  const UscitaIsolinee isolinee = [] {
    UscitaIsolinee u;
    u.Isolinee.push_back(RecordIsolinea{1.25f, {{}, {40, 50}, {45, 52}}});
    return u;
  }();
  progetto().Isolinee = isolinee;

  // Replaces the first comma of the heading with a tab, so one line mixes two separators.
  Leggi(*f, Scrivi("rilievo.txt", std::string(kRilievo).replace(1, 1, "\t")));
  EXPECT_EQ(richiesta_.titolo, TestoLingua(212, ""));
  EXPECT_EQ(richiesta_.filtro, "All Files (*.txt;*.dat;*.gtm)|*.txt;*.dat;*.gtm");
  // The heading and eight points.
  ASSERT_EQ(f->List1->count(), 9);
  EXPECT_EQ(f->List1->item(0)->text(), "x,y,z");  // the tab became a comma
  EXPECT_TRUE(f->Comando(30955)->isEnabled());
  EXPECT_FALSE(f->Comando(30960)->isEnabled());

  f->CmbR->setCurrentText("2");
  f->Esegui(30955);
  ASSERT_EQ(f->List2->count(), 8);
  // The third point is the apex (50, 100), whose elevation is 250.
  EXPECT_EQ(f->List4->item(2)->text(), "250");
  EXPECT_TRUE(f->Comando(30960)->isEnabled());
  EXPECT_FALSE(f->Comando(30951)->isEnabled());
  f->Esegui(30960);
  // Slot 0 is unused, so an empty mesh has size 1 and this asks for at least six triangles. Eight
  // points with three on the outline give 2 x 8 - 2 - 3 = 11 when fully triangulated.
  ASSERT_GT(f->Triangoli().size(), 6u);
  EXPECT_TRUE(risposte_.messaggi.empty());
  EXPECT_EQ(progetto().Isolinee, isolinee);  // the section's contours stay its own
  EXPECT_TRUE(f->Comando(30951)->isEnabled());

  // Mirrored plan: the base of the outline (y = 0) along the top, the apex at the bottom.
  const QImage plan = f->VD2D->Composizione();
  const int w = plan.width();
  // The base may land on any of the first three pixel rows, so the darkest of them is taken; it
  // must cover more than 80% of the width.
  EXPECT_GT(
      std::max({PixelScuri(plan, 0, 0, w), PixelScuri(plan, 1, 0, w), PixelScuri(plan, 2, 0, w)}),
      w * 8 / 10);
  // Near the bottom nothing may be drawn in the left and right 40%, because the apex is in the
  // middle.
  EXPECT_EQ(PixelScuri(plan, plan.height() - 2, 0, w * 4 / 10), 0);
  EXPECT_EQ(PixelScuri(plan, plan.height() - 2, w * 6 / 10, w), 0);

  // Without the tick a drag traces nothing.
  DriverCanvas d(*f->VD2D);
  d.Trascina(5, 50, 95, 50, 4);
  // Size 1 means no profile, since slot 0 is unused.
  EXPECT_EQ(f->Profilo().size(), 1u);
  // The command and the tick box are two views of one setting, so both must change.
  f->Esegui(30951);
  EXPECT_TRUE(f->Check_Sezione->isChecked());
  EXPECT_TRUE(f->Comando(30951)->isChecked());
  EXPECT_FALSE(f->Comando(30961)->isEnabled());
  // Dragged from right to left: distances must still start at 0 and grow along the drag.
  d.Trascina(95, 30, 5, 30, 6);
  const auto& profilo = f->Profilo();
  ASSERT_GE(profilo.size(), 4u);
  EXPECT_DOUBLE_EQ(profilo[1].Distanza, 0.0);
  for (std::size_t i = 2; i < profilo.size(); ++i)
    EXPECT_GE(profilo[i].Distanza, profilo[i - 1].Distanza);
  for (std::size_t i = 1; i < profilo.size(); ++i) {
    // Heights interpolated within the triangles cannot leave the range of the surveyed points, 200
    // to 250.
    EXPECT_GE(profilo[i].Z, 200.0);
    EXPECT_LE(profilo[i].Z, 250.0);
  }
  EXPECT_DOUBLE_EQ(f->Limiti().QuotaMin, 70.0);
  EXPECT_TRUE(f->Comando(30961)->isEnabled());
  ASSERT_EQ(f->VD2D->Figure().size(), 1u);
  EXPECT_EQ(f->VD2D->Figure().begin()->second.colore, RGB(192, 192, 192));
  const QImage sezione = f->CanvasSez->Composizione();
  // Counts light grey pixels on the section canvas as proof that the profile was drawn there,
  // without tying the test to exact positions.
  int grigi = 0;
  for (int y = 0; y < sezione.height(); ++y)
    for (int x = 0; x < sezione.width(); ++x)
      grigi += sezione.pixel(x, y) == qRgb(192, 192, 192) ? 1 : 0;
  EXPECT_GT(grigi, 20);
  SalvaScreenshot(*f->VD2D, "survey-plan");
  SalvaScreenshot(*f, "survey-profile");

  // A press and a short drag outside the outline: no profile, nothing drawn, no hand-over.
  d.Trascina(2, 95, 8, 97, 2);
  EXPECT_EQ(f->Profilo().size(), 1u);
  EXPECT_FALSE(f->Comando(30961)->isEnabled());
  const QImage vuota = f->CanvasSez->Composizione();
  EXPECT_EQ(vuota.pixel(vuota.width() / 2, vuota.height() / 2), qRgb(255, 255, 255));

  // Hidden, the window keeps its data; shown again by the ribbon it is the same window.
  f->Esegui(222);
  EXPECT_FALSE(f->isVisible());
  // The same pointer shows that the hidden window was brought back and no second one built.
  EXPECT_EQ(Apri(), f);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->List1->count(), 9);
  EXPECT_GT(f->Triangoli().size(), 6u);
  f->Esegui(211);
  EXPECT_EQ(f->List1->count(), 0);
  EXPECT_EQ(f->Triangoli().size(), 1u);
  EXPECT_FALSE(f->Comando(30951)->isEnabled());
}

TEST_F(SurveyWindow, BadSurveysAreToldAndBuildNothing) {
  FRM_SECTION* f = Apri();
  ASSERT_NE(f, nullptr);
  // Each file is read, extracted and meshed by the same clicks; the number says how many messages
  // that must give.
  struct Caso {
    const char* nome;
    std::string contenuto;
    int messaggi;
  };
  const Caso casi[] = {
      {"running numbers in column 1", "1,10,20,200\n2,15,22,201\n3,30,5,202\n4,12,40,203\n", 1},
      {"points on one line", "0,0,1\n1,1,1\n2,2,1\n3,3,1\n4,4,2\n", 1},
      {"three points", "0,0,1\n10,0,1\n0,10,1\n", 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    risposte_.messaggi.clear();
    // Emptied first, so that a mesh or points from the previous case cannot pass for this one's.
    f->Esegui(211);
    Leggi(*f, Scrivi("bad.txt", c.contenuto));
    f->CmbR->setCurrentText("1");
    QTest::mouseClick(f->PushButton1, Qt::LeftButton);
    // With three points the mesh command is disabled and the click does nothing, hence no message;
    // four points or more reach the check that refuses them.
    QTest::mouseClick(f->PushButtonMesh, Qt::LeftButton);
    EXPECT_EQ(f->Triangoli().size(), 1u);
    EXPECT_EQ(static_cast<int>(risposte_.messaggi.size()), c.messaggi);
    EXPECT_FALSE(f->Comando(30951)->isEnabled());
  }
  EXPECT_FALSE(f->Comando(30960)->isEnabled());  // three points
  f->Esegui(211);
  // Read again to check the wording: with 1, 2, 3, 4 in the x column the point numbers have been
  // taken for coordinates. These four lines are also what the failed read below must leave in
  // place.
  Leggi(*f, Scrivi("bad.txt", "1,10,20,200\n2,15,22,201\n3,30,5,202\n4,12,40,203\n"));
  risposte_.messaggi.clear();
  QTest::mouseClick(f->PushButton1, Qt::LeftButton);
  QTest::mouseClick(f->PushButtonMesh, Qt::LeftButton);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(31108, ""));

  // A file that cannot be read keeps the lines there were.
  risposte_.messaggi.clear();
  // This file is never written, so opening it fails.
  Leggi(*f, dir_.filePath("missing.txt").toStdString());
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(f->List1->count(), 4);
}

TEST_F(SurveyWindow, TheGtmEndingSetsTheExtractionAndTheSettingsOutliveTheWindow) {
  FRM_SECTION* f = Apri();
  ASSERT_NE(f, nullptr);
  // Values other than the ones a .gtm file sets, so that a reset can be told from no change.
  f->CmbR->setCurrentText("4");
  f->CmbCX->setCurrentText("5");
  f->CmbSep->setCurrentIndex(0);
  // The ending is compared with case: .GTM leaves the settings alone, while .gtm below sets row 1,
  // column 1 and separator choice 2.
  Leggi(*f, Scrivi("RILIEVO.GTM", "1;2;3\n"));
  EXPECT_EQ(f->CmbR->currentText(), "4");
  EXPECT_EQ(f->CmbSep->currentIndex(), 0);
  Leggi(*f, Scrivi("rilievo.gtm", "1;2;3\n"));
  EXPECT_EQ(f->CmbR->currentText(), "1");
  EXPECT_EQ(f->CmbCX->currentText(), "1");
  EXPECT_EQ(f->CmbSep->currentIndex(), 2);

  // A starting row below 1 is put back to 1, and the single line of the file is still extracted.
  f->CmbR->setCurrentText("-2");
  f->Esegui(30955);
  EXPECT_EQ(f->CmbR->currentText(), "1");
  EXPECT_EQ(f->List2->count(), 1);

  f->CmbR->setCurrentText("3");
  f->CmbCY->setCurrentText("7");
  QPointer<FRM_SECTION> chiusa(f);
  f->close();
  // The closed window is deleted through a posted event; sending it here makes the deletion happen
  // before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(chiusa.isNull());
  const std::string app = statoShell().NomeAppRegistro;
  // Closing stores the choices under the application's name: PR holds the starting row and CY the
  // column of y.
  EXPECT_EQ(impostazioni_.Leggi(app, kSezioneImpostazioni, "PR", ""), "3");
  EXPECT_EQ(impostazioni_.Leggi(app, kSezioneImpostazioni, "CY", ""), "7");
  FRM_SECTION* g = Apri();
  ASSERT_NE(g, nullptr);
  // The choices come back in the new window, but the lines that were read do not.
  EXPECT_EQ(g->List1->count(), 0);
  EXPECT_EQ(g->CmbR->currentText(), "3");
  EXPECT_EQ(g->CmbCX->currentText(), "1");
  EXPECT_EQ(g->CmbCY->currentText(), "7");
  EXPECT_EQ(g->CmbCZ->currentText(), "3");
}

TEST_F(SurveyWindow, TheHandOverStoresTheProfileAfterTheSaveOffer) {
  // A model with a profile: Cancel at the save offer leaves it as it was.
  SezioneEsempio(progetto());
  // A copy, because the hand-over works on the project itself.
  const RecordModelloSezione prima = progetto().ModelloSezione;
  FRM_SECTION* f = Apri();
  ASSERT_NE(f, nullptr);
  Triangolato(*f);
  f->Esegui(30951);
  DriverCanvas d(*f->VD2D);
  d.Trascina(5, 20, 95, 20, 5);
  const std::vector<PuntoProfilo> profilo = f->Profilo();
  ASSERT_GE(profilo.size(), 3u);
  int tabelle = 0;
  std::string titolo;
  // Runs in place of showing the table to a user: it counts the call, notes the title and presses
  // the confirming button.
  FRM_COORDINATE::ImpostaEsecuzione([&](FRM_COORDINATE& t) {
    ++tabelle;
    titolo = t.windowTitle().toStdString();
    t.Commandg_Click(3);
  });
  risposte_.Rispondi(Risposta::Annulla);
  f->Esegui(30961);
  EXPECT_EQ(risposte_.domande.size(), 1u);
  // Cancel stops the hand-over before the table opens, so the model, the window and its profile
  // all stay.
  EXPECT_EQ(tabelle, 0);
  EXPECT_EQ(progetto().ModelloSezione.LineeSezione, prima.LineeSezione);
  EXPECT_EQ(progetto().ModelloSezione.ProfiloTerreno, prima.ProfiloTerreno);
  EXPECT_TRUE(f->isVisible());

  // No: a new project, then the table of the traced points, confirmed.
  risposte_.Rispondi(Risposta::No);
  // The new project gets rid of the survey window, so f must not be used after the next line; this
  // pointer turns null by itself when the window goes.
  QPointer<FRM_SECTION> finestra(f);
  f->Esegui(30961);
  EXPECT_EQ(tabelle, 1);
  EXPECT_EQ(titolo, TestoLingua(485, "?"));
  const RecordModelloSezione& m = progetto().ModelloSezione;
  // Leaves out the unused slot 0.
  const std::size_t n = profilo.size() - 1;
  ASSERT_FALSE(m.LineeSezione.empty());
  ASSERT_EQ(m.LineeSezione[0].NumeroVertici, static_cast<int16_t>(n));
  ASSERT_EQ(m.ProfiloTerreno.size(), n + 1);
  for (std::size_t i = 1; i <= n; ++i) {
    // Distance along the trace becomes X and elevation becomes Y, both narrowed from double to
    // float.
    EXPECT_FLOAT_EQ(m.LineeSezione[0].Vertici[i].X, static_cast<float>(profilo[i].Distanza));
    EXPECT_FLOAT_EQ(m.ProfiloTerreno[i].Y, static_cast<float>(profilo[i].Z));
  }
  double zMax = -1e30;
  for (std::size_t i = 1; i <= n; ++i) zMax = std::max(zMax, profilo[i].Z);
  EXPECT_GE(progetto().FinestraYMax,
            static_cast<float>(zMax));  // the view takes the new profile in
  EXPECT_GT(progetto().ZoomVista, 0.0f);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(finestra.isNull());  // the new project unloaded the survey window

  // Into a model without a profile the hand-over goes straight to the table.
  FRM_SECTION* g = Apri();
  ASSERT_NE(g, nullptr);
  // A first line with zero vertices counts as no profile, so there is nothing to offer for saving.
  progetto().ModelloSezione.LineeSezione[0].NumeroVertici = 0;
  Triangolato(*g);
  g->Esegui(30951);
  DriverCanvas d2(*g->VD2D);
  d2.Trascina(50, 5, 50, 90, 5);
  ASSERT_GE(g->Profilo().size(), 3u);
  const std::size_t domande = risposte_.domande.size();
  g->Esegui(30961);
  // Compared with the count taken just before, as the earlier hand-overs have already left
  // questions in the list.
  EXPECT_EQ(risposte_.domande.size(), domande);
  EXPECT_EQ(tabelle, 2);
  EXPECT_EQ(progetto().ModelloSezione.LineeSezione[0].NumeroVertici,
            static_cast<int16_t>(g->Profilo().size() - 1));
  // No new project was made this time, so the window stays open.
  EXPECT_TRUE(g->isVisible());
}

}  // namespace
}  // namespace vardo
