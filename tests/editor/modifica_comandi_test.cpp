// The editor's whole-section commands: mirror (968) and its undo, copy and paste of the canvas
// picture (225, 226), the file named on the command line by its kind, and the orientation tip
// that the print preview shows on a portrait sheet.
#include <filesystem>
#include <fstream>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/finestra_modale.h"
#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/stato_editor.h"
#include "platform/utilita_qt.h"
#include "print/frm_anteprima.h"
#include "print/frm_tip.h"
#include "print/stampante_corrente.h"
#include "render/risultati.h"
#include "stampante_fixture.h"
#include "works/frm_aperture_opere.h"
#include "works/frm_momentoplasticizzazione.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// Each test starts from the example section, shown in full on a visible editor.
class SectionEditing : public EditorMostrato {
 protected:
  void SetUp() override {
    EditorMostrato::SetUp();
    SezioneEsempio(progetto());
    ed_->Mnu_Visualizza_Zoom_All();
  }
};

TEST_F(SectionEditing, MirrorTurnsEverythingOverAndUndoBringsItBack) {
  Progetto& p = progetto();
  // Undo is turned on before the command, since the test expects one recorded state and then goes
  // back to it.
  p.UndoAttivo = kVero;
  // The new load is item 1, because item 0 of these lists is a placeholder; the same holds for the
  // wall below.
  p.CarichiConcentrati.push_back({});
  p.CarichiConcentrati[1].Punto = {80, 25};
  p.CarichiConcentrati[1].Fx = 10;
  p.Opere.MuriSezione.push_back({});
  p.Opere.MuriSezione[1].Posizione = {30, 10};
  // From here to the previous zoom, the fields get values that the command must change. Starting
  // from their defaults, the checks after it would prove nothing.
  p.ModelloSezione.AnalisiEseguita = 1;
  p.VerticiLineaX = {0, 5};
  p.VerticiLineaY = {0, 5};
  p.NumeroVerticiLinea = 1;
  p.ProgettoModificato = kFalso;
  p.ZoomVistaPrecedente = 3;
  // A full copy by value, taken after all the preparation, to compare with after the undo.
  const Progetto prima = p;
  const long stati = Stati();

  Segna();
  Esegui(kComandoSpecchiaSezione);
  EXPECT_TRUE(Ridisegnato());
  // The whole mirror is one undo step, however many lists it changes.
  EXPECT_EQ(Stati(), stati + 1);
  EXPECT_EQ(p.ProgettoModificato, kVero);
  EXPECT_EQ(p.ModelloSezione.AnalisiEseguita, 0);
  EXPECT_EQ(p.NumeroVerticiLinea, 0);
  EXPECT_EQ(p.ZoomVistaPrecedente, 0.0f);
  EXPECT_EQ(p.ModelloSezione.ProfiloTerreno[1].Y, 25.0f);
  // The section is turned over within 0 to 100, so x becomes 100 - x: the wall goes from 30 to 70
  // and the load from 80 to 20. The horizontal force changes sign as well.
  EXPECT_EQ(p.Opere.MuriSezione[1].Posizione.X, 70.0f);
  EXPECT_EQ(p.CarichiConcentrati[1].Punto.X, 20.0f);
  EXPECT_EQ(p.CarichiConcentrati[1].Fx, -10.0f);
  // The water table is stored twice, as item 1 of the list and as the current one, and the two
  // must stay equal.
  EXPECT_EQ(p.Falde[1].Vertici, p.ModelloSezione.FaldaCorrente.Vertici);
  SalvaScreenshot(w_, "mirrored-section");

  Esegui(kComandoAnnulla);
  // The undo is compared for the geometry, the works and the loads; the zoom and the analysis flag
  // are not part of this check.
  EXPECT_EQ(p.ModelloSezione.LineeSezione, prima.ModelloSezione.LineeSezione);
  EXPECT_EQ(p.ModelloSezione.ProfiloTerreno, prima.ModelloSezione.ProfiloTerreno);
  EXPECT_EQ(p.ModelloSezione.FaldaCorrente, prima.ModelloSezione.FaldaCorrente);
  EXPECT_EQ(p.Falde, prima.Falde);
  EXPECT_EQ(p.Opere.MuriSezione, prima.Opere.MuriSezione);
  EXPECT_EQ(p.CarichiConcentrati, prima.CarichiConcentrati);
}

TEST_F(SectionEditing, CopyGivesTheCanvasPictureAndPasteLaysAPictureUnderTheDrawing) {
  QClipboard* appunti = QGuiApplication::clipboard();
  Esegui(kComandoCopia);
  const QImage copiata = appunti->image();
  EXPECT_EQ(copiata.size(), ed_->Canvas->Superficie().Immagine().size());
  EXPECT_FALSE(copiata.isNull());

  // Text is no picture: message 812 and the canvas as it was.
  appunti->setText("not a picture");
  const QImage prima = ed_->Canvas->Composizione();
  Esegui(kComandoIncolla);
  // ASSERT and not EXPECT, because the next line reads the first message and needs it to exist.
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(812, ""));
  EXPECT_TRUE(ed_->Canvas->ImmagineSfondo().isNull());
  EXPECT_EQ(ed_->Canvas->Composizione(), prima);

  // A plain colour makes it enough to look at one pixel later on.
  QImage rossa(120, 80, QImage::Format_RGB32);
  rossa.fill(Qt::red);
  appunti->setImage(rossa);
  Segna();
  Esegui(kComandoIncolla);
  // Still the one message from the text paste; the picture adds none.
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_FALSE(Ridisegnato()) << "paste does not redraw";
  // The background shows in the drawing only after a redraw, which paste leaves to the caller.
  ed_->Canvas_Paint_redraw();
  const QImage dopo = ed_->Canvas->Superficie().Immagine();
  // The image is in device pixels: at a ratio of 2 the point (3, 3) lies at (6, 6).
  EXPECT_EQ(dopo.pixelColor(QPoint(3, 3) * dopo.devicePixelRatio()), QColor(Qt::red));
  SalvaScreenshot(w_, "pasted-background");

  // Deleting the raster images takes the background picture away too.
  Esegui(kComandoEliminaImmagini);
  const QImage senza = ed_->Canvas->Superficie().Immagine();
  EXPECT_NE(senza.pixelColor(QPoint(3, 3) * senza.devicePixelRatio()), QColor(Qt::red));
}

TEST_F(SectionEditing, TheCommandLineRunsTheReaderOfItsKindAndPlacesTheLegend) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string base = dir.path().toStdString();
  // A folder whose own name ends in ".esp" holds a file without an extension. It shows that the
  // kind is taken from the file name and not from the last dot of the whole path.
  fs::create_directories(base + "/v1.esp");
  for (const char* nome : {"a.esp", "b.ESP", "c.vkbtovardo", "d.txt", "v1.esp/senza"})
    std::ofstream(base + "/" + nome) << "x";
  std::vector<std::string> letti;
  // Both readers are replaced by functions that only note what they were called with, since the
  // files contain no real data. They write to a local list by reference.
  ed_->Agganci.SezioniPenetrometrie = [&](const std::string& percorso) {
    letti.push_back("esp " + percorso);
  };
  ed_->LettoriRigaComando[0].leggi = [&](const std::string& percorso) {
    letti.push_back("vkb " + percorso);
    return true;
  };
  // "b.ESP" shows that upper and lower case are treated alike, and "manca.esp" has a known kind
  // but is never created, so no reader may run for it.
  const struct {
    std::string file;
    std::string letto;  // empty: nothing read, caption unchanged
  } casi[] = {
      {"a.esp", "esp"}, {"b.ESP", "esp"},  {"c.vkbtovardo", "vkb"},
      {"d.txt", ""},    {"manca.esp", ""}, {"v1.esp/senza", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.file);
    const std::string percorso = base + "/" + c.file;
    letti.clear();
    // A fresh section for each case, with the legend turned off, so that its return to visible is
    // due to this call alone.
    SezioneEsempio(progetto());
    progetto().ModelloSezione.PoligoniStrati[1].LegendaVisibile = kFalso;
    w_.setWindowTitle("prima");
    Segna();
    // The path is passed in quotation marks, and the readers must receive it without them.
    ed_->OpenCommand("\"" + percorso + "\"");
    EXPECT_EQ(letti, c.letto.empty() ? std::vector<std::string>{}
                                     : std::vector<std::string>{c.letto + " " + percorso});
    EXPECT_EQ(w_.windowTitle().toStdString(),
              c.letto.empty() ? std::string("prima") : percorso + " - " + TitoloProgramma());
    EXPECT_EQ(progetto().ModelloSezione.PoligoniStrati[1].LegendaVisibile, kVero) << "legend AD";
    EXPECT_TRUE(Ridisegnato());
    // The previous zoom equals the current one even when nothing was read.
    EXPECT_EQ(progetto().ZoomVistaPrecedente, progetto().ZoomVista);
  }
}

TEST_F(SectionEditing, TheCommandBoxReachesTheEditorsCircleLineWidthAndPlasticMoment) {
  // Types a command as the user would: the text goes into the box and Return runs it.
  auto digita = [this](const char* testo) {
    w_.TxtInfo->setText(testo);
    QTest::keyClick(w_.TxtInfo, Qt::Key_Return);
  };
  // The answer is set up first, because the command asks for it while it runs. The three parts
  // become x, y and radius of the reference circle.
  risposte_.RispondiImmissione("10|20|5");
  Segna();
  digita("CIRCLE");
  EXPECT_TRUE(Ridisegnato());
  EXPECT_EQ(cerchioRiferimento().X, 10.0f);
  EXPECT_EQ(cerchioRiferimento().Y, 20.0f);
  EXPECT_EQ(cerchioRiferimento().Raggio, 5.0f);
  risposte_.RispondiImmissione("3");
  digita("THICK");
  EXPECT_EQ(impostazioniRisultati().SpessoreLineeSuperfici, 3.0f);
  int momenti = 0;
  // The function counts the calls in place of showing the dialog. It refers to a local variable,
  // so it must be taken out again before the test ends.
  ImpostaMostraMomentoPlasticizzazione([&](FRM_MomentoPlasticizzazione&) { ++momenti; });
  digita("Piles");
  ImpostaMostraMomentoPlasticizzazione({});
  EXPECT_EQ(momenti, 1);
  // The circle and the line width live outside the fixture and would otherwise carry over into
  // later tests.
  cerchioRiferimento() = CerchioRiferimento{};
  impostazioniRisultati().SpessoreLineeSuperfici = 1.0f;
}

// ---- the orientation tip -------------------------------------------------------------------

class Tip : public ComandiRibbon {
 protected:
  // Installs a catalogue with a single printer and makes sure it starts in orientation 1,
  // portrait, which the tests count on.
  void SetUp() override {
    ComandiRibbon::SetUp();
    InstallaCatalogoStampanti(std::make_unique<UnaStampante>(false));
    ASSERT_EQ(stampanteCorrente().Orientamento(), 1);
  }
  void TearDown() override {
    InstallaCatalogoStampanti(nullptr);
    ComandiRibbon::TearDown();
  }
  // Runs the preview's tip hook; azione works the dialog while it is open. False when no tip
  // came up.
  static bool Mostra(const std::function<void(FRM_Tip&)>& azione) {
    // The first pair of brackets fetches the hook and the second runs it. It is wrapped in a
    // lambda so that it starts only once the helper is waiting for the dialog.
    return ChiudiFinestraModale<FRM_Tip>([] { SuggerimentoOrientamento()(); }, azione);
  }
  // The default is empty, so a setting that was never stored differs from a stored "0".
  std::string Stato() const {
    return impostazioni_.Leggi(kNomeApplicazione, kSezioneImpostazioni, kChiaveSuggerimento, "");
  }
};

TEST_F(Tip, AnAnswerTurnsThePrinterAtOnceAndTheBoxIsRemembered) {
  // Checked before the first call, since there would be nothing to run without a hook.
  ASSERT_TRUE(SuggerimentoOrientamento());
  // No, then the close box: still portrait.
  EXPECT_TRUE(Mostra([](FRM_Tip& t) {
    EXPECT_TRUE(t.Option1[0]->isChecked());
    EXPECT_FALSE(t.chkLoadTipsAtStartup->isChecked());
    t.Option1[1]->click();
    EXPECT_EQ(stampanteCorrente().Orientamento(), 1);
  }));
  EXPECT_EQ(stampanteCorrente().Orientamento(), 1);
  // No, then yes, then the close box: landscape at once.
  EXPECT_TRUE(Mostra([](FRM_Tip& t) {
    // Yes is already selected when the dialog opens, so No is clicked first to make the second
    // click a real change.
    t.Option1[1]->click();
    t.Option1[0]->click();
    EXPECT_EQ(stampanteCorrente().Orientamento(), 2);
  }));
  EXPECT_EQ(stampanteCorrente().Orientamento(), 2);
  // OK without a click applies the preselected yes.
  stampanteCorrente().ImpostaOrientamento(1);
  EXPECT_TRUE(Mostra([this](FRM_Tip& t) {
    SalvaScreenshot(t, "tip-dialog");
    ImpostaTabellaLingua({});
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    // A second dialog is built after the English table is loaded, only for its picture; the first
    // one stays open and is used again below.
    FRM_Tip inglese;
    inglese.show();
    SalvaScreenshot(inglese, "tip-dialog-en");
    // Each click is stored at once, without waiting for OK: "1" when ticked and "0" when cleared.
    t.chkLoadTipsAtStartup->click();
    EXPECT_EQ(Stato(), "1");
    t.chkLoadTipsAtStartup->click();
    EXPECT_EQ(Stato(), "0");
    t.cmdOK->click();
  }));
  EXPECT_EQ(stampanteCorrente().Orientamento(), 2);
  EXPECT_EQ(Stato(), "0");

  // A stored "1" keeps the tip from opening.
  stampanteCorrente().ImpostaOrientamento(1);
  impostazioni_.Scrivi(kNomeApplicazione, kSezioneImpostazioni, kChiaveSuggerimento, "1");
  // The action is empty because no dialog is expected to receive it; the orientation must stay
  // portrait too.
  EXPECT_FALSE(Mostra([](FRM_Tip&) {}));
  EXPECT_EQ(stampanteCorrente().Orientamento(), 1);
}

}  // namespace
}  // namespace vardo
