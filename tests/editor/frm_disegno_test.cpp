/*
 * Exercises the section editor from its loading to the picture it draws, partly as a lone window
 * and partly inside the main window. The state it works on is global (project, shell state,
 * preferences, settings store), so the fixture resets it before a test builds its editor. Loading
 * puts a new project's default data in place, which is why the example section is filled in
 * afterwards and followed by a zoom, a redraw or a refresh. Results are read from the hooks the
 * editor calls, the recorded messages, the global project, the widgets and the pixels of the
 * canvas.
 */
#include "editor/frm_disegno.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/sovrapposizioni.h"
#include "editor/stato_editor.h"
#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/file_progetto.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "render/riempimenti.h"
#include "shell/guardia_analisi.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"
#include "shell/tabella_comandi.h"
#include "works/frm_aperture_opere.h"
#include "works/frm_tipologie_muri.h"

namespace vardo {
namespace {

// A small section: a profile rising from 10 to 25, a stratum boundary under it, a water
// table, two soil layers and a grid of centres over the slope.
void ProgettoEsempio(Progetto& p) {
  SezioneEsempio(p);
  RecordModelloSezione& m = p.ModelloSezione;
  m.MetodoCalcolo = kMetodoNessuno;
  m.ProfonditaBedrock = 5.0f;
  p.StratiTerreno[1].Colore = RGB(230, 200, 120);
  p.StratiTerreno[2].Colore = RGB(180, 160, 140);
}

// The mask takes the alpha byte off both sides: qRgb sets it to 255, which a pixel need not match.
long ContaColore(const QImage& img, QRgb colore) {
  long n = 0;
  const QImage i = img.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if ((i.pixel(x, y) & 0xFFFFFF) == (colore & 0xFFFFFF)) ++n;
  return n;
}

// Goes through the separate components, so the result does not depend on the order in which Colore
// packs them.
QRgb Qrgb(Colore c) {
  const ComponentiColore k = Componenti(c);
  return qRgb(k.r, k.g, k.b);
}

// A fresh process state for each test: the program's language table, settings in memory,
// default preferences and units.
class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test mode sends the standard settings and data folders to places apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    precedente_ = InstallaArchivioImpostazioni(&impostazioni_);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
    progetto() = Progetto{};
    statoShell() = StatoShell{};
    preferenze() = Preferenze{};
    cerchioRiferimento() = CerchioRiferimento{};
    ImpostaUnita(progetto());
  }
  void TearDown() override {
    // The store installed in SetUp is a member of this fixture, so the previous one has to go back
    // in before the fixture is destroyed, or the global pointer would be left dangling.
    InstallaArchivioImpostazioni(precedente_);
    ImpostaTabellaLingua({});
    progetto() = Progetto{};
    ImpostaUnita(progetto());
  }

  // An editor on its own, loaded, 800 x 600, fitted to the example section.
  void EditorCaricato(FRM_Disegno& ed) {
    ed.resize(800, 600);
    ed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ed));
    ASSERT_TRUE(ed.Caricato());
    // Filled in after the load, which would otherwise overwrite it with a new project's default
    // data; the zoom then fits the view to it and redraws.
    ProgettoEsempio(progetto());
    ed.Mnu_Visualizza_Zoom_All();
  }

  ImpostazioniMemoria impostazioni_;
  ArchivioImpostazioni* precedente_ = nullptr;
  RisponditoreTest risposte_;
};

// ---- load -----------------------------------------------------------------------------------

TEST_F(Editor, LoadRunsItsStepsInOrderAndGoesOnAfterAFailingOne) {
  FRM_Disegno ed;
  std::vector<int> passi;
  // Called with a step's number just before the step. Throwing at 12 makes that step fail, and the
  // list of numbers shows that those after it still ran.
  ed.PrimaDelPasso = [&](int n) {
    passi.push_back(n);
    if (n == 12) throw std::runtime_error("step twelve broke");
  };
  ed.LarghezzaSegno = -1.0f;
  int popup = 0;
  ed.Agganci.PopupTerreRinforzate = [&] { ++popup; };
  ed.Form_Load();

  std::vector<int> attesi;
  for (int i = 1; i <= FRM_Disegno::kPassiCaricamento; ++i) attesi.push_back(i);
  EXPECT_EQ(passi, attesi);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], "step twelve broke");
  EXPECT_EQ(ed.LarghezzaSegno, -1.0f);  // the failed step's effect is missing
  EXPECT_EQ(ed.ColoreRiferimenti, RGB(255, 255, 0));
  EXPECT_EQ(ed.EtichettaMuro,
            QString::fromStdString(TestoLingua(31141, "Muro")).toUpper().toStdString());
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(UBound(progetto().StratiTerreno), 1);  // the default data of a new project
}

TEST_F(Editor, LoadReadsTheUnitsAndReportsOneThatIsNotANumber) {
  const std::string app = statoShell().NomeAppRegistro;
  impostazioni_.Scrivi(app, kSezioneImpostazioni, "Lunghezze", "12");
  impostazioni_.Scrivi(app, kSezioneImpostazioni, "PESI", "metri");
  impostazioni_.Scrivi(app, kSezioneImpostazioni, "DokingPaneWP", "420");
  // A starting value to be kept: the store holds metri, which is not a number, so the 3 must
  // survive and the message must quote the word.
  progetto().UnitaPesi = 3;
  FRM_Disegno ed;
  int larghezzaPannello = 0;
  ed.Agganci.CreaPannelloLaterale = [&](int l) { larghezzaPannello = l; };
  ed.Form_Load();
  EXPECT_EQ(larghezzaPannello, 420);
  // Code 12 is feet, as the bedrock depth below shows: 4 m / 0.3048 = 13.123, kept as 13.12.
  EXPECT_EQ(progetto().UnitaLunghezze, 12);
  EXPECT_EQ(progetto().UnitaPesi, 3);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_NE(risposte_.messaggi[0].find("metri"), std::string::npos);
  // The default data come in the units just read: 4 m of bedrock in feet, in the field's
  // decimals.
  EXPECT_FLOAT_EQ(progetto().ModelloSezione.ProfonditaBedrock, 13.12f);
}

TEST_F(Editor, ProgramModesNineAndElevenSkipTheNewProjectPopUp) {
  for (int32_t modo : {1, 9, 11}) {
    progetto().ModoProgetto = modo;
    FRM_Disegno ed;
    int popup = 0;
    ed.Agganci.PopupTerreRinforzate = [&] { ++popup; };
    ed.Form_Load();
    EXPECT_EQ(popup, modo == 1 ? 1 : 0) << modo;
  }
}

// ---- layout ---------------------------------------------------------------------------------

TEST_F(Editor, LayoutPutsTheRulersAtTheCanvasCornerAfterEveryResize) {
  FRM_Disegno ed;
  ed.Form_Load();
  const struct {
    QSize finestra;
    bool rettangoloInvalido;
    QRect canvas;
  } casi[] = {
      {{640, 480}, false, {0, 0, 640, 480}},
      {{900, 500}, false, {0, 0, 900, 500}},
      {{700, 400}, true, {0, 0, 700, 350}},
  };
  for (const auto& c : casi) {
    // The rectangle is unusable across, with 500 on the left and 100 on the right: the canvas
    // takes the window's full 700 in width and the rectangle's 350 in height. The hook is not
    // removed afterwards, so this case has to stay last in the table.
    if (c.rettangoloInvalido)
      ed.Agganci.RettangoloLibero = [] { return RettangoloClient{500, 40, 100, 350}; };
    ed.resize(c.finestra);
    ed.Form_Resize();
    EXPECT_EQ(ed.Canvas->geometry(), c.canvas) << c.finestra.width();
    // Both rulers are children of the canvas, so their positions are relative to it and start at
    // 0, 0.
    EXPECT_EQ(ed.HRUL->geometry(), QRect(0, 0, c.canvas.width(), kSpessoreRighello));
    EXPECT_EQ(ed.VRUL->geometry(), QRect(0, 0, kSpessoreRighello, c.canvas.height()));
    EXPECT_EQ(ed.HRUL->parentWidget(), ed.Canvas);
  }
}

// ---- leaving the current tool ---------------------------------------------------------------

TEST_F(Editor, LeavingAToolResetsEveryPickAndSelectsTheFirstPage) {
  FRM_Disegno ed;
  ed.Form_Load();
  Progetto& p = progetto();
  // The list counts from 1, so a size of 3 gives two pictures and index 2 is the last.
  p.ImmaginiRaster.resize(3);
  p.ImmaginiRaster[2].Selezionata = kVero;
  p.ModelloSezione.ProvePenetrometriche.resize(2);
  p.ModelloSezione.ProvePenetrometriche[1].Selezionata = kVero;
  p.CollezioneOggetti.Add().Selected = -1;
  int toolbar = 0;
  ed.Agganci.ToolbarOpere_G = [&] { ++toolbar; };

  // Escape and the direct call must end in the same state, and each calls the toolbar hook once,
  // which gives the 2 checked after the loop.
  for (bool daTastiera : {false, true}) {
    ed.VerticeCorrente = 3;
    ed.ElementoTrovato = 2;
    ed.OggettoLineaCorrente = 1;
    ed.ModoComando = kModoProve;
    ed.TabControl->setCurrentIndex(5);
    if (daTastiera)
      QTest::keyClick(&ed, Qt::Key_Escape);
    else
      ed.Esci_comando();
    EXPECT_EQ(ed.VerticeCorrente, 0);
    EXPECT_EQ(ed.ElementoTrovato, 0);
    EXPECT_EQ(ed.OggettoLineaCorrente, 0);
    EXPECT_EQ(ed.ModoComando, 0);
    EXPECT_EQ(ed.TabControl->currentIndex(), 0);
    EXPECT_EQ(p.ImmaginiRaster[2].Selezionata, kFalso);
    EXPECT_EQ(p.ModelloSezione.ProvePenetrometriche[1].Selezionata, kFalso);
    EXPECT_EQ(p.CollezioneOggetti.Item(1)->Selected, 0);
  }
  EXPECT_EQ(toolbar, 2);
  // Any other key on the window leaves the tool alone.
  ed.ModoComando = kModoProve;
  QTest::keyClick(&ed, Qt::Key_A);
  EXPECT_EQ(ed.ModoComando, 131);
}

// A modeless type editor holds the types as they were at its opening: it goes before a project
// is replaced, so that its OK can never write the old project's types into the new one.
TEST_F(Editor, ModelessTypeEditorsCloseBeforeTheProjectIsReplacedAndStoreNothingDuringARun) {
  FRM_Disegno ed;
  RegistraOpere();
  QPointer<QDialog> tiranti = MostraTipologieTiranti(progetto(), nullptr, false);
  QPointer<QDialog> muri = MostraTipologieMuri(progetto(), nullptr, false);
  ASSERT_TRUE(tiranti && muri);
  ed.RegistraFinestraSecondaria(FinestraSecondaria::FRM_TIPOLOGIE_TIRANTI, tiranti);
  ed.RegistraFinestraSecondaria(FinestraSecondaria::FRM_TIPOLOGIE_MURI, muri);
  auto* editorMuri = qobject_cast<FRM_TIPOLOGIE_MURI*>(muri.data());
  ASSERT_NE(editorMuri, nullptr);
  {
    // While this guard lives, an analysis counts as running: the 4 stays in the text box,
    // MemorizzaTipo reports false and the type keeps its 0. Leaving the block ends the run before
    // the windows are closed.
    GuardiaAnalisi corsa;
    editorMuri->Text1[1]->setText("4");
    EXPECT_FALSE(editorMuri->MemorizzaTipo(1));
    EXPECT_EQ(progetto().Opere.TipiMuro[1].Hm, 0.0f);
  }
  ed.ScaricaForm();
  // The closed dialogs are deleted through deferred events. No event loop is running here, so
  // those are sent by hand; without this the two pointers would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(tiranti);
  EXPECT_FALSE(muri);
}

TEST_F(Editor, SecondaryWindowsAreClosedAndOnesNotOpenAreSkipped) {
  FRM_Disegno ed;
  QWidget aperta;
  QWidget chiusa;
  aperta.show();
  // The windows live on the stack: closing may hide them but must not delete them.
  ed.RegistraFinestraSecondaria(FinestraSecondaria::FRM_FONT, &aperta);
  ed.RegistraFinestraSecondaria(FinestraSecondaria::grafico2, &chiusa);
  {
    // Destroyed at the end of the block but still registered, so ScaricaForm must find it gone and
    // not use its address.
    QWidget distrutta;
    ed.RegistraFinestraSecondaria(FinestraSecondaria::FRM_ANTEPRIMA, &distrutta);
  }
  ed.ScaricaForm();
  EXPECT_FALSE(aperta.isVisible());
  EXPECT_FALSE(chiusa.isVisible());
}

// ---- redraw ---------------------------------------------------------------------------------

TEST_F(Editor, RedrawRebuildsTheStratumPolygonsAndMeasuresTheMarkSize) {
  FRM_Disegno ed;
  EditorCaricato(ed);
  const auto& poligoni = progetto().ModelloSezione.PoligoniStrati;
  ASSERT_EQ(poligoni.size(), 3u);
  for (std::size_t k = 1; k < poligoni.size(); ++k) {
    EXPECT_GT(poligoni[k].NumeroVertici, 2) << k;
    EXPECT_EQ(poligoni[k].NumeroVertici, UBound(poligoni[k].Punti)) << k;
  }
  EXPECT_GT(ed.LarghezzaSegno, 0.0f);
}

TEST_F(Editor, RedrawPutsAFontSizeOutsideTwentyPointsBackToSix) {
  FRM_Disegno ed;
  EditorCaricato(ed);
  // 24 is too large and -1 is below zero, so both become 6, while 12 lies within the range and
  // stays.
  for (const auto& [prima, dopo] : {std::pair{24.0, 6.0}, {12.0, 12.0}, {-1.0, 6.0}}) {
    ed.Canvas->Superficie().FontSize = prima;
    ed.Canvas_Paint_redraw();
    EXPECT_EQ(ed.Canvas->Superficie().FontSize, dopo) << prima;
  }
}

TEST_F(Editor, GridOnlyWithStepsBoundsAndVisibilityExactlyOne) {
  FRM_Disegno ed;
  EditorCaricato(ed);
  // The first case draws the grid and each of the others spoils one condition of it. Equal bounds
  // come from a maximum of 0 against the minimum of 0 set in the loop, and 0.5 shows that a
  // visibility merely above zero is not enough.
  const struct {
    const char* caso;
    int16_t passoX, passoY, xMax, yMax;
    float visibile;
    bool griglia;
  } casi[] = {
      {"shown", 5, 5, 100, 50, 1.0f, true},     {"step x 0", 0, 5, 100, 50, 1.0f, false},
      {"step y 0", 5, 0, 100, 50, 1.0f, false}, {"equal x", 5, 5, 0, 50, 1.0f, false},
      {"equal y", 5, 5, 100, 0, 1.0f, false},   {"visible 0.5", 5, 5, 100, 50, 0.5f, false},
  };
  for (const auto& c : casi) {
    RecordAiutiDisegno& a = progetto().AiutiDisegno;
    a.StileGriglia.Imposta("MESH");
    a.PassoGrigliaX = c.passoX;
    a.PassoGrigliaY = c.passoY;
    a.GrigliaXMin = 0;
    a.GrigliaYMin = 0;
    a.GrigliaXMax = c.xMax;
    a.GrigliaYMax = c.yMax;
    a.GrigliaVisibile = c.visibile;
    ed.Canvas_Paint_redraw();
    const long bande = ContaColore(ed.Canvas->Superficie().Immagine(), Qrgb(kColoreBandaGriglia));
    EXPECT_EQ(bande > 0, c.griglia) << c.caso;
  }
}

TEST_F(Editor, BlueDiscsOnlyInTheElevationMarkMode) {
  FRM_Disegno ed;
  EditorCaricato(ed);
  const QRgb blu = Qrgb(kColoreDischiVertici);
  ed.ModoComando = kModoNessuno;
  ed.Canvas_Paint_redraw();
  EXPECT_EQ(ContaColore(ed.Canvas->Superficie().Immagine(), blu), 0);
  ed.ModoComando = kModoQuote;
  ed.Canvas_Paint_redraw();
  EXPECT_GT(ContaColore(ed.Canvas->Superficie().Immagine(), blu), 8 * 3);
}

TEST_F(Editor, ReferenceLinesAreDrawnAcrossTheView) {
  FRM_Disegno ed;
  EditorCaricato(ed);
  // Slot 0 is a filler; the one line stands at x = 12.5.
  progetto().RiferimentiRighelli.RiferimentiX = {0.0f, 12.5f};
  ed.Canvas_Paint_redraw();
  const QImage img = ed.Canvas->Superficie().Immagine();
  // The world x is turned into a pixel position and rounded to the nearest column, where the
  // yellow pixels are counted. Three quarters of the height is enough, as other drawing may cross
  // the line.
  const int colonna = static_cast<int>(std::lround(ed.Canvas->Scala().XInPixel(12.5)));
  int gialli = 0;
  for (int y = 0; y < img.height(); ++y)
    if ((img.pixel(colonna, y) & 0xFFFFFF) == (qRgb(255, 255, 0) & 0xFFFFFF)) ++gialli;
  EXPECT_GT(gialli, img.height() * 3 / 4);
}

// Regression: the benched profile was built after the profile over the walls, so a benching
// change reached the ground profile only at the following redraw.
TEST_F(Editor, BenchingReachesTheGroundProfileInTheSameRedraw) {
  FRM_Disegno ed;
  EditorCaricato(ed);
  Progetto& p = progetto();
  // Copied and not referenced, because the redraw rewrites these vertices.
  const std::vector<RecordVertice> prima = p.ModelloSezione.LineeSezione[0].Vertici;
  p.GradonaturaXInizio = 35.0f;
  p.GradonaturaXFine = 55.0f;
  p.GradonaturaDislivello = 1.0f;
  p.GradonaturaPasso = 4.0f;
  ed.Canvas_Paint_redraw();
  ASSERT_GT(UBound(p.ProfiloGradonato), 0)
      << (ed.AvvisiRidisegno.empty() ? "" : ed.AvvisiRidisegno[0].Testo);
  const RecordLineaSezione& suolo = p.ModelloSezione.LineeSezione[0];
  EXPECT_NE(suolo.Vertici, prima);
  EXPECT_EQ(UBound(suolo.Vertici), UBound(p.ProfiloGradonato));
  EXPECT_EQ(suolo.NumeroVertici, UBound(suolo.Vertici));
}

TEST_F(Editor, RulersFollowTheCanvasView) {
  FRM_Disegno ed;
  EditorCaricato(ed);
  const ScalaUtente& c = ed.Canvas->Scala();
  const SuperficieQImage& h = ed.HRUL->Superficie();
  const SuperficieQImage& v = ed.VRUL->Superficie();
  // The horizontal ruler must share the canvas's x range and the vertical one its y range exactly,
  // or a tick would stand beside the point it measures.
  EXPECT_EQ(h.ScaleLeft(), c.Left);
  EXPECT_EQ(h.ScaleWidth(), c.Width);
  EXPECT_EQ(v.ScaleTop(), c.Top);
  EXPECT_EQ(v.ScaleHeight(), c.Height);
  // A world x is the same screen column on ruler and canvas.
  EXPECT_DOUBLE_EQ(h.Scala().XInPixel(50.0), c.XInPixel(50.0));
}

// ---- refresh ------------------------------------------------------------------------------

class MainEditor : public Editor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    // The editor has to be installed before the main window loads, so that it is the central
    // widget afterwards; from there on the window owns it and ed_ merely points to it.
    ed_ = InstallaEditor(w_);
    w_.MDIForm_Load();
    ASSERT_EQ(w_.centralWidget(), ed_);
    ed_->resize(800, 600);
    ed_->Form_Load();
  }
  MDIForm1 w_;
  FRM_Disegno* ed_ = nullptr;
};

TEST_F(MainEditor, InitialisationFillsTheMainWindowCombosAndIndicators) {
  std::vector<std::pair<int, int>> pannelli;
  std::vector<int> icone;
  ed_->BarraStato.ImmaginePannello = [&](int n, int i) { pannelli.push_back({n, i}); };
  ed_->BarraStato.EsistePaneSisma = [] { return true; };
  ed_->BarraStato.IconaPaneSisma = [&](int i) { icone.push_back(i); };
  Progetto& p = progetto();
  ProgettoEsempio(p);

  const struct {
    int superfici;
    float kh;
    int icona, immagine;
  } casi[] = {{0, 0.0f, 30819, 2}, {3, 0.1f, 30818, 1}};
  for (const auto& c : casi) {
    p.ModelloSezione.SuperficiQualsiasi.assign(static_cast<std::size_t>(c.superfici + 1), {});
    p.ModelloSezione.CoefficienteSismicoKh = c.kh;
    pannelli.clear();
    icone.clear();
    ed_->Inizializza();
    EXPECT_EQ(w_.ComboSuperficie->ListCount(), c.superfici);
    EXPECT_EQ(w_.ComboSuperficie->ListIndex(), c.superfici ? 1 : 0);
    // Comparing the full lists also proves that each hook fires once per call. With no surfaces
    // and kh 0 the icon is 30819 and the image 2; with three surfaces and kh 0.1 they are 30818
    // and 1.
    EXPECT_EQ(icone, std::vector<int>{c.icona});
    EXPECT_EQ(pannelli, (std::vector<std::pair<int, int>>{{10, c.immagine}}));
  }
  EXPECT_EQ(w_.ComboSelezionaStrato->ListCount(), 1);
  EXPECT_EQ(w_.ComboFalde->ListCount(), 1);
  EXPECT_EQ(w_.ComboFalde->ListIndex(), 1);

  // No stratum line: the strata combo keeps what it had.
  p.ModelloSezione.LineeSezione.resize(1);
  ed_->Inizializza();
  EXPECT_EQ(w_.ComboSelezionaStrato->ListCount(), 1);
  EXPECT_TRUE(risposte_.messaggi.empty());
}

TEST_F(Editor, InitialisationStopsAfterTheTabsWhileTheMainWindowIsNotBuilt) {
  FRM_Disegno ed;
  int schede = 0;
  int pannelli = 0;
  // Marks the tab stage, which must be reached once; the status bar hook belongs to a later stage
  // and must stay silent.
  ed.Agganci.Disable_Pinfo = [&](int16_t, bool) { ++schede; };
  ed.BarraStato.StatoPannello = [&](int, bool) { ++pannelli; };
  ed.Inizializza();
  EXPECT_EQ(schede, 1);
  EXPECT_EQ(pannelli, 0);
}

TEST_F(MainEditor, RefreshAfterALoadFitsTheViewAndPutsTheSummaryInTheCommandBox) {
  QTemporaryDir cartella;
  // A separate object and not the global project, so the values the window shows after the load
  // have come through the file.
  Progetto salvato;
  ProgettoEsempio(salvato);
  salvato.ModelloSezione.ModoVisualizzazioneSuperfici = kVisualizzaCritica;
  salvato.StatoSuperfici.ElencoSuperfici.resize(2);
  RecordSuperficie& s = salvato.StatoSuperfici.ElencoSuperfici[1];
  s.Xc = 50.0f;
  s.Yc = 45.5f;
  s.R = 30.0f;
  s.Fs = 1.234f;
  salvato.StatoSuperfici.SuperficieCritica = 1;
  salvato.StiliTesto[5].NomeFont = "Courier";
  salvato.StiliTesto[5].Altezza = 0.5f;
  const std::string percorso = cartella.filePath("sezione.sta").toStdString();
  ASSERT_TRUE(SalvaProgetto(salvato, percorso));

  w_.TxtInfo->clear();
  ASSERT_TRUE(CaricaProgetto(percorso));
  // The summary rounds to two decimals, so the stored 1.234 reads 1.23.
  EXPECT_EQ(w_.TxtInfo->text().toStdString(), "xc = 50.00 yc = 45.50 Rc = 30.00 Fs=1.23");
  EXPECT_EQ(ed_->TestoRiepilogo, w_.TxtInfo->text().toStdString());
  EXPECT_EQ(w_.ComboFont->Text(), "Courier");
  EXPECT_EQ(w_.ComboFontSize->Text(), "0.5");
  const Progetto& p = progetto();
  EXPECT_NE(p.ZoomVista, 0.0f);
  const ScalaUtente& v = ed_->Canvas->Scala();
  // The section runs from 0 to 100, and the fitted view leaves a margin on both sides.
  EXPECT_LT(v.Left, 0.0);
  EXPECT_GT(v.Left + v.Width, 100.0);
  EXPECT_EQ(UBound(p.ModelloSezione.PoligoniStrati[1].Punti),
            p.ModelloSezione.PoligoniStrati[1].NumeroVertici);
}

TEST_F(MainEditor, ASectionRebuildFailureIsToldOnceInTheCommandBoxNeverByABox) {
  ProgettoEsempio(progetto());
  Progetto& p = progetto();
  // A rise not above the drop: the benching switches itself off and says why.
  p.GradonaturaXInizio = 35.0f;
  p.GradonaturaXFine = 55.0f;
  p.GradonaturaDislivello = 4.0f;
  p.GradonaturaPasso = 1.0f;
  w_.TxtInfo->clear();
  ed_->Canvas_Paint_redraw();
  EXPECT_TRUE(risposte_.messaggi.empty());
  ASSERT_EQ(ed_->AvvisiRidisegno.size(), 1u);
  EXPECT_EQ(ed_->AvvisiRidisegno[0].IdTesto, 822);
  EXPECT_FALSE(ed_->AvvisiRidisegno[0].Testo.empty());
  EXPECT_EQ(w_.TxtInfo->text().toStdString(), ed_->AvvisiRidisegno[0].Testo);
  // A step of 0 is how benching is switched off, and so the second redraw has nothing to report.
  EXPECT_EQ(p.GradonaturaPasso, 0.0f);
  ed_->Canvas_Paint_redraw();
  EXPECT_TRUE(ed_->AvvisiRidisegno.empty());
}

// ---- view ---------------------------------------------------------------------------------

TEST_F(Editor, FirstActivationRefitsOnceAndZoomAllClearsThePreviousZoom) {
  FRM_Disegno ed;
  ed.resize(800, 600);
  ed.Form_Load();
  ed.Form_Resize();
  ProgettoEsempio(progetto());
  ed.Form_Activate();
  Progetto& p = progetto();
  const ScalaUtente primo = ed.Canvas->Scala();
  EXPECT_LT(primo.Left, 0.0);
  EXPECT_GT(primo.Left + primo.Width, 100.0);
  EXPECT_EQ(p.ZoomVistaPrecedente, p.ZoomVista);
  EXPECT_NE(p.ZoomVista, 0.0f);

  auto& suolo = p.ModelloSezione.LineeSezione[0];
  // The section now reaches x = 400. The ground line and the terrain profile are given the same
  // vertices, and the count goes from 4 to 5.
  suolo.Vertici.push_back({400, 25, kFalso});
  suolo.NumeroVertici = 5;
  p.ModelloSezione.ProfiloTerreno = suolo.Vertici;
  // The second activation must leave the view as it is, though the section has grown far past it;
  // the explicit zoom then takes in x = 400.
  ed.Form_Activate();
  EXPECT_EQ(ed.Canvas->Scala(), primo);

  ed.Mnu_Visualizza_Zoom_All();
  EXPECT_EQ(p.ZoomVistaPrecedente, 0.0f);
  EXPECT_GT(ed.Canvas->Scala().Left + ed.Canvas->Scala().Width, 400.0);
}

TEST_F(MainEditor, Screenshot) {
  w_.resize(1200, 800);
  w_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w_));
  Progetto& p = progetto();
  ProgettoEsempio(p);
  RecordAiutiDisegno& a = p.AiutiDisegno;
  a.StileGriglia.Imposta("MESH");
  a.PassoGrigliaX = 5;
  a.PassoGrigliaY = 5;
  a.GrigliaXMin = -10;
  a.GrigliaXMax = 110;
  a.GrigliaYMin = 0;
  a.GrigliaYMax = 70;
  a.GrigliaVisibile = 1.0f;
  p.RiferimentiRighelli.RiferimentiX = {0.0f, 80.0f};
  p.RiferimentiRighelli.RiferimentiY = {0.0f, 35.0f};
  ed_->Mnu_Visualizza_Zoom_All();
  QApplication::processEvents();
  EXPECT_FALSE(SalvaScreenshot(w_, "editor-section").isEmpty());
}

}  // namespace
}  // namespace vardo

namespace vardo {

// Running the command blocks in the dialog's own event loop, so a timer started beforehand has to
// look for the dialog, note its class and close it.
TEST_F(MainEditor, SoilCommandOpensTheEditorOfTheSlopesKind) {
  ASSERT_TRUE(tabellaComandi().HaGestore(kComandoTerreni));
  RisponditoreTest r;
  for (const int tipo : {1, 0}) {
    progetto().ModelloSezione.TipoTerreno = static_cast<uint8_t>(tipo);
    QString aperta;
    QTimer attesa;
    attesa.setInterval(10);
    int giri = 0;
    QObject::connect(&attesa, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (d == nullptr) {
        // Gives up after 500 empty ticks of 10 ms, about 5 seconds, if no dialog comes up.
        if (++giri > 500) attesa.stop();
        return;
      }
      attesa.stop();
      // The class name carries its namespace, which is why the expected texts begin with vardo::.
      aperta = QString::fromLatin1(d->metaObject()->className());
      d->reject();
    });
    attesa.start();
    EXPECT_TRUE(tabellaComandi().Esegui(kComandoTerreni));
    EXPECT_EQ(aperta, tipo == 1 ? "vardo::FRM_GEOTEC_ROCK" : "vardo::FRM_GEOTEC") << tipo;
  }
}

}  // namespace vardo
