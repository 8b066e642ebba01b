// The layer dialog and the two DXF commands of the running editor.
#include "exchange/frm_loaddxf.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "../editor/comandi_fixture.h"
#include "../support/screenshot.h"
#include "aiuto_dxf.h"
#include "exchange/sezione_dxf.h"
#include "model/array_util.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "platform/dialoghi_file.h"
#include "platform/flex_grid.h"
#include "render/eco_dxf.h"

namespace vardo {
namespace {

// Tests the layer dialog by itself, then the DXF import and export commands inside the running
// editor. The file dialog is replaced by an installed answer, and messages and questions are
// collected by a responder whose replies are queued before the command runs. An import command
// passes the save question, the file dialog and the layer dialog in that order, and the project
// may change only when the last one succeeds. Because the layer dialog is modal, a timer started
// beforehand fills it in while the command is still running. The export test closes the circle by
// importing its own file.
class DxfLoadWindow : public ::testing::Test {
 protected:
  // The language table is shared by the whole program; emptying it keeps the captions of one test
  // out of the next.
  void TearDown() override { ImpostaTabellaLingua({}); }
  QTemporaryDir dir_;
  // Collects the messages, questions and progress that the code under test sends out.
  RisponditoreTest risposte_;
};

TEST_F(DxfLoadWindow, CaptionsInBothLanguagesAndThreeStrataFilledIn) {
  for (const char* lingua : {"EN", "IT"}) {
    SCOPED_TRACE(lingua);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    Progetto p;
    cDxf lettore;
    FRM_LoadDXF d(p, lettore);
    // The list counts from 0, so index 2 means three strata: two boundaries below the profile,
    // hence default layers in rows 1 and 2 of the grid and none in row 3.
    d.Cmbstrati->setCurrentIndex(2);
    d.Textlayerprofilo->setText("TERRENO");
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const std::string en = lingua == std::string("EN") ? "Load DXF" : "Carica DXF";
    EXPECT_EQ(d.windowTitle().toStdString(), en);
    for (QLabel* l : {d.Label1, d.Label2, d.Label3, d.Label4}) {
      EXPECT_FALSE(l->text().isEmpty());
      // A caption whose preferred width exceeds the label's would be cut off; the widths are
      // compared once the window is shown and laid out.
      EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
    }
    EXPECT_FALSE(d.Frame1->title().isEmpty());
    EXPECT_FALSE(d.Command1->text().isEmpty());
    EXPECT_EQ(d.Cmbstrati->count(), 10);
    EXPECT_FALSE(d.fg2->TextMatrix(0, 1).isEmpty());
    EXPECT_FALSE(d.fg2->TextMatrix(0, 2).isEmpty());
    EXPECT_EQ(d.fg2->TextMatrix(1, 2), "1");
    EXPECT_EQ(d.fg2->TextMatrix(2, 2), "2");
    EXPECT_TRUE(d.fg2->TextMatrix(3, 2).isEmpty());
    EXPECT_TRUE(d.fg2->TextMatrix(2, 1).endsWith("...2"));
    SalvaScreenshot(d, lingua == std::string("EN") ? "dxf-load-dialog" : "dxf-load-dialog-it");
  }
}

TEST_F(DxfLoadWindow, TheImportReadsTheFieldsAndAScaleWithADecimalComma) {
  const std::string f = dir_.filePath("s.dxf").toStdString();
  // Two horizontal polylines 250 long, at height 25 on layer P and at height 10 on layer B. The
  // reader accepts entities without any section around them.
  test::ScriviByte(f,
                   "0\nLWPOLYLINE\n8\nP\n10\n0\n20\n25\n10\n250\n20\n25\n"
                   "0\nLWPOLYLINE\n8\nB\n10\n0\n20\n10\n10\n250\n20\n10\n0\nEOF\n");
  Progetto p;
  AzzeraProgetto(p);
  cDxf lettore;
  FRM_LoadDXF d(p, lettore);
  d.NomeFileDXF = f;
  d.Cmbstrati->setCurrentIndex(1);
  // Typed in lower case although the file says P: layer names match regardless of case, as for b
  // below.
  d.Textlayerprofilo->setText("p");
  d.fg2->SetTextMatrix(1, 2, "b");
  // The scale divides the drawing's coordinates, and the comma must be read as a decimal point:
  // 250 / 2.5 = 100 and 10 / 2.5 = 4.
  d.TbFattoreScala->setText("2,5");
  d.show();
  const QString titolo = d.windowTitle();
  QTest::mouseClick(d.Command1, Qt::LeftButton);
  EXPECT_TRUE(d.Importato());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  ASSERT_EQ(p.ModelloSezione.LineeSezione.size(), 2u);
  // The lines of the section count from 0 but their vertices from 1, so this is the second vertex
  // of the profile.
  EXPECT_FLOAT_EQ(p.ModelloSezione.LineeSezione[0].Vertici[2].X, 100.0f);
  EXPECT_FLOAT_EQ(p.ModelloSezione.LineeSezione[1].Vertici[1].Y, 4.0f);
  // Strata are stored from index 1, so the upper bound equals their number.
  EXPECT_EQ(UBound(p.StratiTerreno), 2);
  EXPECT_TRUE(d.Command1->isEnabled());
  // The reader's progress went through to the installed port; the title is back as it was.
  EXPECT_FALSE(risposte_.progressi.empty());
  EXPECT_EQ(d.windowTitle(), titolo);
}

TEST_F(DxfLoadWindow, AWrongProfileLayerKeepsTheDialogOpen) {
  const std::string f = dir_.filePath("s.dxf").toStdString();
  test::ScriviByte(f, "0\nLWPOLYLINE\n8\nP\n10\n0\n20\n25\n10\n250\n20\n25\n0\nEOF\n");
  Progetto p;
  AzzeraProgetto(p);
  cDxf lettore;
  FRM_LoadDXF d(p, lettore);
  d.NomeFileDXF = f;
  // The profile field keeps its default, which is not the layer P of this file.
  d.show();
  QTest::mouseClick(d.Command1, Qt::LeftButton);
  EXPECT_FALSE(d.Importato());
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  // The message quotes the layer the file does have, so the user can correct the field in the
  // dialog that stayed open.
  EXPECT_NE(risposte_.messaggi[0].find("\"P\""), std::string::npos);
}

class DxfCommands : public EditorMostrato {
 protected:
  void TearDown() override {
    // The installed answers capture local variables of the tests by reference; left in place, a
    // later call would reach variables that are gone.
    ImpostaRispostaDialogoFile({});
    EditorMostrato::TearDown();
  }
  QTemporaryDir dir_;
};

TEST_F(DxfCommands, NewSectionFromDxfLayers) {
  const std::string f = dir_.filePath("tre_strati.dxf").toStdString();
  test::GeneraConEzdxf("tre_strati", f);
  std::vector<std::string> filtri;
  // Takes the place of the file dialog: it notes the filter asked for and returns the drawing's
  // path as the user's choice.
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    filtri.push_back(r.filtro);
    return f;
  });
  bool compilato = false;
  // The dialog is modal: it is filled in once it shows.
  QTimer attesa;
  attesa.setInterval(10);
  // Esegui does not return until the dialog closes, so the code that fills it in has to run from
  // the dialog's own event loop.
  QObject::connect(&attesa, &QTimer::timeout, [&] {
    auto* d = qobject_cast<FRM_LoadDXF*>(QApplication::activeModalWidget());
    // Ticks that come before the layer dialog is up do nothing, and the timer tries again.
    if (!d) return;
    // Stopped before the click, so that a tick delivered during the import cannot fill in the
    // dialog a second time.
    attesa.stop();
    compilato = true;
    EXPECT_EQ(d->NomeFileDXF, f);
    d->Cmbstrati->setCurrentIndex(2);
    d->Textlayerprofilo->setText("terreno");
    // The generated drawing is 1000 times the model's size: a section 100 wide and 25 high comes
    // from 100000 by 25000.
    d->TbFattoreScala->setText("1000");
    QTest::mouseClick(d->Command1, Qt::LeftButton);
  });
  attesa.start();
  Esegui(kComandoImportaDxf);
  // Had the dialog not appeared, the checks below would be made on a project that no import had
  // touched.
  ASSERT_TRUE(compilato);
  ASSERT_EQ(filtri.size(), 1u);
  EXPECT_NE(filtri[0].find("*.DXF"), std::string::npos);
  const Progetto& p = progetto();
  EXPECT_EQ(UBound(p.StratiTerreno), 3);
  ASSERT_EQ(p.ModelloSezione.LineeSezione.size(), 3u);
  EXPECT_EQ(p.ModelloSezione.LineeSezione[0].NumeroVertici, 4);
  EXPECT_FLOAT_EQ(p.ModelloSezione.ProfiloTerreno[3].Y, 25.0f);
  // The water table's layer was not typed in, so it is found through the dialog's default name.
  EXPECT_EQ(p.FaldaAttiva, 1);
  EXPECT_FLOAT_EQ(p.Falde[1].Vertici[1].X, 0.0f);  // drawn right to left, stored left to right
  // The view is fitted to the new model.
  EXPECT_FLOAT_EQ(p.FinestraXMin, 0.0f);
  EXPECT_FLOAT_EQ(p.FinestraXMax, 100.0f);
  EXPECT_FLOAT_EQ(p.FinestraYMax, 25.0f);
  EXPECT_TRUE(risposte_.messaggi.empty());
  QApplication::processEvents();
  SalvaScreenshot(w_, "dxf-imported-section");
}

TEST_F(DxfCommands, CancelAtTheSaveQuestionEndsTheCommand) {
  progetto().ProgettoModificato = kVero;
  // Queued in advance, since the question is asked and answered inside Esegui.
  risposte_.Rispondi(Risposta::Annulla);
  bool chiesto = false;
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) {
    chiesto = true;
    return std::string();
  });
  Esegui(kComandoImportaDxf);
  EXPECT_EQ(risposte_.domande.size(), 1u);
  // The save question comes before the file dialog, so Cancel must end the command without a file
  // being asked for.
  EXPECT_FALSE(chiesto);
}

// What the dialog does once it shows: fill in and import, or close it unused.
enum class Dialogo { Importa, Chiudi, ProfiloErratoPoiChiudi };

// Call it before Esegui: it starts the timer and returns, and the work happens once the dialog is
// modal. The flag is held by reference and has to live until the command ends, whereas the action
// is copied because the parameter is gone by then.
void AlDialogo(Dialogo azione, bool& mostrato) {
  // On the heap because it must outlive this function; it deletes itself once it has found the
  // dialog.
  auto* attesa = new QTimer;
  attesa->setInterval(10);
  QObject::connect(attesa, &QTimer::timeout, [attesa, azione, &mostrato] {
    auto* d = qobject_cast<FRM_LoadDXF*>(QApplication::activeModalWidget());
    if (!d) return;
    attesa->stop();
    // Deleted later rather than at once, because this code runs inside the timer's own signal.
    attesa->deleteLater();
    mostrato = true;
    d->Cmbstrati->setCurrentIndex(2);
    d->TbFattoreScala->setText("1000");
    // Closing comes after two fields were changed, so the test also shows that edits in a rejected
    // dialog leave the project alone.
    if (azione == Dialogo::Chiudi) {
      d->reject();
      return;
    }
    d->Textlayerprofilo->setText(azione == Dialogo::Importa ? "terreno" : "nessuno");
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    // A wrong profile layer keeps the dialog open; without this reject Esegui would not return.
    if (azione == Dialogo::ProfiloErratoPoiChiudi) d->reject();
  });
  attesa->start();
}

// Each case gives up at a different point of the import, and the project must come out as it went
// in: same name, same lines, same strata, still modified.
TEST_F(DxfCommands, TheOpenProjectIsReplacedOnlyByAWholeSection) {
  const std::string dxf = dir_.filePath("tre_strati.dxf").toStdString();
  test::GeneraConEzdxf("tre_strati", dxf);
  const std::string testo = dir_.filePath("appunti.dxf").toStdString();
  {
    // The inner block closes the stream, so the text is on disk before the command opens the file.
    std::ofstream f(testo);
    f << "Not a drawing\nat all\n";
  }
  struct Caso {
    const char* nome;
    std::string file;  // "" = the file dialog cancelled
    bool dialogo;      // the layer dialog shows
    Dialogo azione;
    bool avviso;  // a message names the file as no DXF
  };
  SezioneEsempio(progetto());
  const std::string sta = dir_.filePath("pendio.sta").toStdString();
  // A genuine project file serves as one of the wrong inputs, so it is saved from the sample
  // section first.
  ASSERT_TRUE(SalvaProgetto(progetto(), sta));
  const Caso casi[] = {
      {"file dialog cancelled", "", false, Dialogo::Chiudi, false},
      {"a text file named .dxf", testo, false, Dialogo::Chiudi, true},
      {"a project file", sta, false, Dialogo::Chiudi, true},
      {"layer dialog closed", dxf, true, Dialogo::Chiudi, false},
      {"no polyline on the layer, then closed", dxf, true, Dialogo::ProfiloErratoPoiChiudi, false},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Rebuilt for each case, so that damage done by one would not show up in the next.
    SezioneEsempio(progetto());
    progetto().NomeFileProgetto = dir_.filePath("pendio.sta").toStdString();
    progetto().ProgettoModificato = kVero;
    const Progetto prima = progetto();
    risposte_.messaggi.clear();
    risposte_.domande.clear();
    // The project is marked as modified, so the save question comes up; No lets the command go on
    // to the file dialog without saving.
    risposte_.Rispondi(Risposta::No);
    ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return c.file; });
    bool mostrato = false;
    // Started just for the cases that reach the layer dialog, since the timer goes on waiting
    // until it finds one.
    if (c.dialogo) AlDialogo(c.azione, mostrato);
    Esegui(kComandoImportaDxf);
    EXPECT_EQ(mostrato, c.dialogo);
    const Progetto& p = progetto();
    EXPECT_EQ(p.NomeFileProgetto, prima.NomeFileProgetto);
    EXPECT_EQ(p.ProgettoModificato, kVero) << "the user's changes are still unsaved";
    ASSERT_EQ(p.ModelloSezione.LineeSezione.size(), prima.ModelloSezione.LineeSezione.size());
    EXPECT_EQ(p.ModelloSezione.LineeSezione[0].NumeroVertici,
              prima.ModelloSezione.LineeSezione[0].NumeroVertici);
    EXPECT_EQ(UBound(p.StratiTerreno), UBound(prima.StratiTerreno));
    bool avviso = false;
    // Other messages do not count: a single one has to hold both the text about files that are no
    // DXF and the path of the file.
    for (const std::string& m : risposte_.messaggi)
      avviso |= m.find(TestoLingua(kTestoNonDxf, "")) != std::string::npos &&
                m.find(c.file) != std::string::npos;
    EXPECT_EQ(avviso, c.avviso);
  }
}

TEST_F(DxfCommands, AnImportedSectionIsModifiedSoTheNextImportAsksToSaveIt) {
  const std::string dxf = dir_.filePath("tre_strati.dxf").toStdString();
  test::GeneraConEzdxf("tre_strati", dxf);
  SezioneEsempio(progetto());
  // With nothing to save no question is expected, so no reply is queued for the first import.
  progetto().ProgettoModificato = kFalso;
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) { return dxf; });
  bool mostrato = false;
  AlDialogo(Dialogo::Importa, mostrato);
  Esegui(kComandoImportaDxf);
  ASSERT_TRUE(mostrato);
  EXPECT_TRUE(risposte_.domande.empty()) << "an unmodified project is not offered for saving";
  EXPECT_EQ(UBound(progetto().StratiTerreno), 3);
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
  const std::string sezione = progetto().NomeFileProgetto;
  // The imported section has no project file yet; it must not keep a name under which saving would
  // overwrite another project.
  EXPECT_EQ(std::filesystem::path(sezione).filename(), "Noname.sta");

  // The second import: Cancel at the save question keeps the imported section.
  risposte_.Rispondi(Risposta::Annulla);
  bool chiesto = false;
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile&) {
    chiesto = true;
    return dxf;
  });
  Esegui(kComandoImportaDxf);
  ASSERT_EQ(risposte_.domande.size(), 1u);
  // The question names the imported section, not the project that was open before it.
  EXPECT_NE(risposte_.domande[0].find(sezione), std::string::npos);
  EXPECT_FALSE(chiesto);
  EXPECT_EQ(UBound(progetto().StratiTerreno), 3);
}

TEST_F(DxfCommands, ExportOfTheDrawnSection) {
  SezioneEsempio(progetto());
  progetto().NomeFileProgetto = dir_.filePath("pendio.sta").toStdString();
  // The sample section is put on the canvas before the command exports it.
  ed_->Canvas_Paint_redraw();
  const std::string f = dir_.filePath("pendio.dxf").toStdString();
  RichiestaDialogoFile chiesta;
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    chiesta = r;
    return f;
  });
  EXPECT_TRUE(ed_->Principale() != nullptr);
  EXPECT_TRUE(tabellaComandi().HaGestore(kComandoEsportaDxf));
  Esegui(kComandoEsportaDxf);
  EXPECT_TRUE(chiesta.salva);
  EXPECT_EQ(chiesta.filtro, "AutoCAD DXF (*.dxf)|*.dxf");
  // The proposed name is the project's path with the ending changed: pendio.sta gives pendio.dxf.
  EXPECT_EQ(chiesta.nomeFile, f);
  EXPECT_TRUE(risposte_.messaggi.empty()) << risposte_.messaggi[0];
  const QJsonObject letto = test::LettoDaEzdxf(f);
  EXPECT_TRUE(letto["errors"].toArray().isEmpty());
  const QJsonArray e = letto["entities"].toArray();
  ASSERT_FALSE(e.isEmpty());
  // Every kind of line on a named layer of the table, each layer with a colour of its own.
  std::map<QString, int> colori;
  for (const auto& v : letto["layers"].toArray())
    colori[v.toObject()["name"].toString()] = v.toObject()["color"].toInt();
  for (const char* nome : {"0", "1", "W", "SEZIONE", "FALDE", "MAGLIA_CENTRI", "RISULTATI"}) {
    ASSERT_TRUE(colori.count(nome)) << nome;
    // Colour 0 stands for "by block" and 256 for "by layer" in DXF, so a layer's own colour lies
    // between 1 and 255.
    EXPECT_GT(colori[nome], 0) << nome;
    EXPECT_LT(colori[nome], 256) << nome;
  }
  std::map<QString, int> polilinee;
  int linee = 0;
  bool profilo = false;
  for (const auto& v : e) {
    const QJsonObject o = v.toObject();
    // An entity on a layer that is absent from the table would show up here.
    EXPECT_TRUE(colori.count(o["layer"].toString())) << o["layer"].toString().toStdString();
    if (o["type"].toString() == "POLYLINE") ++polilinee[o["layer"].toString()];
    if (o["type"].toString() != "LINE") continue;
    EXPECT_NE(o["layer"].toString(), "1")
        << "the layer of the first boundary holds only its polyline";
    ++linee;
    const QJsonArray p = o["p"].toArray();
    // Exact comparison works because these are small whole numbers; the segment must also run from
    // left to right.
    if (p[0].toArray()[0].toDouble() == 30 && p[0].toArray()[1].toDouble() == 10 &&
        p[1].toArray()[0].toDouble() == 60 && p[1].toArray()[1].toDouble() == 25)
      profilo = true;
  }
  EXPECT_GT(linee, 3);
  EXPECT_TRUE(profilo) << "the profile's segment (30,10)-(60,25) in world coordinates";
  EXPECT_FALSE(dxfEsportazione().FileAperto());
  // One polyline each for the profile (0), the boundary (1) and the water table (W); the
  // comparison also fails on a polyline on some other layer.
  EXPECT_EQ(polilinee, (std::map<QString, int>{{"0", 1}, {"1", 1}, {"W", 1}}));

  // The file imports back through the section import with its default layer names.
  Progetto atteso;
  SezioneEsempio(atteso);
  Progetto nuovo;
  AzzeraProgetto(nuovo);
  cDxf lettore;
  float scala = 1.0f;
  // Slot 0 of the list is unused and its highest index is the number of strata, two here. The last
  // name needs no polyline, as the lowest stratum has no boundary beneath it: the file has none on
  // layer 2, yet no message appears. A scale of 1 leaves the coordinates as they are.
  ASSERT_EQ(SezioneDaDxf(nuovo, lettore, f, "0", {"", "1", "2"}, "W", scala),
            EsitoSezioneDxf::Importata);
  EXPECT_TRUE(risposte_.messaggi.empty()) << risposte_.messaggi[0];
  ASSERT_EQ(nuovo.ModelloSezione.LineeSezione.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // Vertices are compared from 1 to the expected count, after the counts themselves are known to
    // agree.
    const RecordLineaSezione& a = atteso.ModelloSezione.LineeSezione[i];
    const RecordLineaSezione& b = nuovo.ModelloSezione.LineeSezione[i];
    ASSERT_EQ(b.NumeroVertici, a.NumeroVertici) << i;
    for (int j = 1; j <= a.NumeroVertici; ++j) {
      EXPECT_FLOAT_EQ(b.Vertici[j].X, a.Vertici[j].X) << i << " " << j;
      EXPECT_FLOAT_EQ(b.Vertici[j].Y, a.Vertici[j].Y) << i << " " << j;
    }
  }
  ASSERT_EQ(UBound(nuovo.Falde), 1);
  ASSERT_EQ(nuovo.Falde[1].NumeroVertici, 3);
  EXPECT_FLOAT_EQ(nuovo.Falde[1].Vertici[2].X, 60.0f);
  EXPECT_FLOAT_EQ(nuovo.Falde[1].Vertici[2].Y, 19.0f);
  EXPECT_EQ(UBound(nuovo.StratiTerreno), 2);

  // With one stratum asked for, the boundary's layer is named, not dropped in silence.
  Progetto uno;
  AzzeraProgetto(uno);
  ASSERT_EQ(SezioneDaDxf(uno, lettore, f, "0", {"", "1"}, "W", scala), EsitoSezioneDxf::Importata);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_NE(risposte_.messaggi[0].find("\"1\""), std::string::npos) << risposte_.messaggi[0];
}

}  // namespace
}  // namespace vardo
