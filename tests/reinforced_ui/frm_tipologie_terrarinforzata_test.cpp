/*
 * Drives the reinforced earth window with mouse, key and wheel input, commands and replaced hooks,
 * then checks the project, the grids and the window's shared state. A test usually fills the
 * project p, opens the window with Apri, acts on it and reads variabiliFinestraTR(),
 * statoAnteprima() or p. The shared state outlives the window, so a second opening meets what the
 * first one left. What the load reads, such as the project mode, folders, hooks and language
 * table, has to be set before it runs. Typologies, vertices and recent files count from 1, with
 * slot 0 unused, so UBound gives their number.
 */
#include "reinforced/frm_tipologie_terrarinforzata.h"

#include <set>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "../support/driver_canvas.h"
#include "../support/screenshot.h"
#include "app/installa_terra_rinforzata.h"
#include "editor/frm_disegno.h"
#include "finestra_tr_prova.h"
#include "model/archivio_impostazioni.h"
#include "model/array_util.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/numeri.h"
#include "model/porta_utente.h"
#include "model/unita.h"
#include "platform/canvas.h"
#include "platform/dialoghi_file.h"
#include "platform/flex_grid.h"
#include "platform/guida.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "print/sorgente_anteprima.h"
#include "reinforced/tipologia_tr.h"
#include "shell/barra_stato.h"
#include "shell/mdiform1.h"
#include "shell/stato_shell.h"

namespace vardo {
namespace {

using ReinforcedEarthWindow = ProvaFinestraTR;

// ---- load, activation, opening ----------------------------------------------------------

TEST_F(ReinforcedEarthWindow, FirstOpeningCreatesTypologyOneAndDrawsIt) {
  // An empty archive is what makes the load read it, which the counter lettureArchivio confirms
  // below.
  p.ArchivioRinforzi.clear();
  // Entries 1 and 3 are stored and 2 is left out: the list must keep the gap and not move the
  // third file up.
  impostazioni.Scrivi("BRENNIK VARDO DTV", "Settings", "RecentTr1", "/tmp/a.dtv");
  impostazioni.Scrivi("BRENNIK VARDO DTV", "Settings", "RecentTr3", "/tmp/c.dtv");
  auto& w = Apri();
  ASSERT_EQ(UBound(p.TerreRinforzate), 1);
  const ReinforcedEarthTypology& t = p.TerreRinforzate[1];
  EXPECT_EQ(t.Codice, TestoLingua(390, "") + "...1");
  EXPECT_EQ(t.FsInterno3, 3.0f);
  // Only the unused slot 0, so the new typology has no vertex yet; this is why the extent further
  // down falls back to its default.
  EXPECT_EQ(t.Vertici.size(), 1u);
  EXPECT_EQ(t.AltezzaTesti.size(), 2u);
  const VariabiliFinestraTR& v = variabiliFinestraTR();
  EXPECT_EQ(v.TipologiaCorrente, 1);
  EXPECT_EQ(v.PrimaAttivazioneFatta, kVero);
  EXPECT_EQ(v.PaletteGrafici.size(), 31u);
  EXPECT_EQ(v.FileRecentiTR[1], "/tmp/a.dtv");
  EXPECT_EQ(v.FileRecentiTR[2], "");
  EXPECT_EQ(v.FileRecentiTR[3], "/tmp/c.dtv");
  EXPECT_EQ(lettureArchivio, 1) << "the archive is read while it is empty";
  EXPECT_EQ(statoAnteprima().StatoDisegnoTR, "I");
  EXPECT_EQ(impostazioniDisegnoTR().MargineOrizzontaleTR, 5.0f);
  // No vertices: the extent falls back to 0..30.
  EXPECT_EQ(statoAnteprima().IngombroTerraArmataXMax, 30.0f);
  EXPECT_EQ(w.TabControl2->count(), 9);
  EXPECT_EQ(w.TabControl2->widget(4)->property("tag").toInt(), 2069);
  EXPECT_EQ(w.Picture1->count(), 6);
  // On a blank typology only the first of the six tabs can be chosen.
  EXPECT_TRUE(w.Picture1->isTabEnabled(0));
  for (int k = 1; k < 6; ++k) EXPECT_FALSE(w.Picture1->isTabEnabled(k)) << k;
  EXPECT_TRUE(w.PassiFalliti().empty());
  EXPECT_TRUE(risposte.messaggi.empty());
  SalvaScreenshot(w, "re-window-first");
}

TEST_F(ReinforcedEarthWindow, ThreeTypologiesStayAndASecondOpeningKeepsTheState) {
  // Four entries make typologies 1 to 3.
  p.TerreRinforzate.resize(4);
  for (int i = 1; i <= 3; ++i) {
    DimensionaNuovaTipologia(p.TerreRinforzate[static_cast<std::size_t>(i)]);
    p.TerreRinforzate[static_cast<std::size_t>(i)].Codice = "T" + std::to_string(i);
  }
  // Starts from 3 to show that opening goes back to typology 1.
  variabiliFinestraTR().TipologiaCorrente = 3;
  Apri();
  EXPECT_EQ(UBound(p.TerreRinforzate), 3);
  EXPECT_EQ(p.TerreRinforzate[1].Codice, "T1") << "no defaults laid over a typology in memory";
  EXPECT_EQ(variabiliFinestraTR().TipologiaCorrente, 1);
  EXPECT_EQ(lettureArchivio, 0) << "products in memory: nothing is read";
  // A mode other than the normal one, so that its reset by the second load can be seen.
  variabiliFinestraTR().ModoMouse = kModoMouseMisura;
  // Closed and opened again: the load runs again, the first activation does not.
  f->close();
  // Emptied so that the second load has to read the archive: the counter goes from 0 to 1, which
  // proves that the load ran again.
  p.ArchivioRinforzi.clear();
  Apri();
  EXPECT_EQ(variabiliFinestraTR().ModoMouse, kModoMouseNormale);
  EXPECT_EQ(variabiliFinestraTR().PrimaAttivazioneFatta, kVero);
  EXPECT_EQ(lettureArchivio, 1);
}

TEST_F(ReinforcedEarthWindow, ProgramModesGiveTheirPathsAndMode9HidesTheSteps) {
  QTemporaryDir dati, utente;
  ASSERT_TRUE(dati.isValid() && utente.isValid());
  // Empty files are enough, since only paths are compared. The archive names expected for modes 9
  // and 1 are in neither folder, so those names do not depend on a file being found there.
  for (const char* nome : {"Archive geogrids.dat", "Archive_Reinforcements_CALVOM.000"}) {
    QFile file(QDir(dati.path()).filePath(nome));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  struct Caso {
    int32_t modo;
    const char* archivio;
    bool geogriglie;
    bool gradoni;
  };
  for (const Caso c : {Caso{9, "Archive_Reinforcements_ZELT.000", false, false},
                       Caso{11, "Archive_Reinforcements_CALVOM.000", true, true},
                       Caso{1, "Archive_Reinforcements_Vardo.000", true, true}}) {
    SCOPED_TRACE(c.modo);
    // The mode and both folders must be in place before Form_Load, which derives the paths from
    // them.
    p.ModoProgetto = c.modo;
    // The fixture's window is replaced so that each mode gets a first load. Deletion on close is
    // switched off because f stays the owner and is deleted by hand.
    delete f;
    f = new FRM_TIPOLOGIE_TERRARINFORZATA(p);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->CartellaDati = dati.path().toStdString();
    f->CartellaUtente = utente.path().toStdString();
    f->Form_Load();
    const StatoTerreRinforzate& s = statoTerreRinforzate();
    EXPECT_EQ(QFileInfo(QString::fromStdString(s.PercorsoArchivioRinforzi)).fileName(), c.archivio);
    EXPECT_EQ(s.PercorsoElencoGeogriglie.empty(), !c.geogriglie);
    if (c.geogriglie) {
      EXPECT_EQ(s.PercorsoElencoGeogriglie,
                QDir(dati.path()).filePath("Archive geogrids.dat").toStdString());
    }
    // The entry is found by its command number. It starts as false, so mode 9 passes whether the
    // entry is hidden or left out of the menu.
    bool gradoni = false;
    for (QAction* a : f->mnugenautomatica->actions())
      if (a->data().toInt() == 31116) gradoni = a->isVisible();
    EXPECT_EQ(gradoni, c.gradoni);
  }
}

TEST_F(ReinforcedEarthWindow, LoadRunsTheLaterPagesHooksInOrderAndNamesAFailingStep) {
  std::vector<std::string> chiamate;
  delete f;
  f = new FRM_TIPOLOGIE_TERRARINFORZATA(p);
  f->setAttribute(Qt::WA_DeleteOnClose, false);
  // Replaces the reading of the archive and notes when it happens; with the archive emptied below,
  // it has to appear between steps 19 and 21.
  f->CaricaArchivio = [&](Progetto&) {
    chiamate.push_back("archivio");
    return std::string();
  };
  p.ArchivioRinforzi.clear();
  // Refers to the hooks of the new window, so it can be taken only after the old one has been
  // replaced.
  AgganciTR& a = f->Agganci;
  // Puts a recorder into a hook. The name is captured by value because the parameter is gone by
  // the time the hook runs, while the call list is shared by reference.
  auto registra = [&](std::function<void()>& h, const char* nome) {
    h = [&chiamate, nome] { chiamate.push_back(nome); };
  };
  registra(a.ListaCondizioni, "3");
  registra(a.TooltipPullout, "5");
  registra(a.ListaTipiOpera, "6");
  registra(a.EtichetteGeneratore, "9");
  registra(a.TooltipImportaDxf, "14");
  registra(a.ListaTipiCalcolo, "15");
  registra(a.ListaNormative, "16");
  registra(a.IntestazioniUnita, "17");
  registra(a.GriglieCoefficienti, "19");
  registra(a.CaricaElencoRinforzi, "21");
  registra(a.GrigliaCarichi, "22");
  registra(a.CreateRibbon, "23");
  registra(a.PreparaTab, "26");
  // Records the state as well as the call: "27 1 1" shows that typology 1 exists and is the
  // current one before the text boxes are filled.
  a.RiempiTextbox = [&] {
    chiamate.push_back("27 " + std::to_string(UBound(p.TerreRinforzate)) + " " +
                       std::to_string(variabiliFinestraTR().TipologiaCorrente));
  };
  registra(a.InitPanelText, "27b");
  // Notes the number of status bar panes, then fails. "29 8" shows that the bar with its eight
  // panes is built before this step.
  a.CaricaStileInterfaccia = [&] {
    chiamate.push_back("29 " + std::to_string(f->StatusBar ? f->StatusBar->PaneCount() : 0));
    throw std::runtime_error("style");
  };
  registra(a.PaginaGeometriaModo9, "30");
  f->Form_Load();
  const std::vector<std::string> attese = {"3",  "5",  "6",      "9",        "14",  "15",
                                           "16", "17", "19",     "archivio", "21",  "22",
                                           "23", "26", "27 1 1", "27b",      "29 8"};
  EXPECT_EQ(chiamate, attese) << "mode 1: the mode-9 page step stays out";
  // The exception stays inside Form_Load: the step's number is kept, and one message names it.
  EXPECT_EQ(f->PassiFalliti(), std::vector<int>{29});
  ASSERT_EQ(risposte.messaggi.size(), 1u);
  EXPECT_NE(risposte.messaggi[0].find("29"), std::string::npos);
}

// ---- canvas -------------------------------------------------------------------------------

TEST_F(ReinforcedEarthWindow, MouseModesPanZoomWindowMeasureEscapeAndThePopup) {
  MuroDiQuattroStrati();
  auto& w = Apri();
  VariabiliFinestraTR& v = variabiliFinestraTR();
  // The driver takes positions in drawing units, not pixels, so they can be compared directly with
  // vertices and with the visible extent.
  DriverCanvas d(*w.PicDraw);

  d.Sorvola(1.234, 2.5);
  // At most two decimals and no trailing zeros: 1.234 becomes 1.23 and 2.5 stays 2.5.
  EXPECT_EQ(w.TXTCOORD->text(), "x=1.23 y=2.5");

  v.ModoMouse = kModoMousePanoramica;
  // Read before the drag. Pulling the picture 2 units to the right moves the left edge of the view
  // 2 units to the left.
  double sinistra = w.PicDraw->Scala().Left;
  d.Premi(5, 5);
  d.Muovi(7, 5);
  d.Rilascia(7, 5);
  EXPECT_NEAR(w.PicDraw->Scala().Left, sinistra - 2, 1e-3);
  EXPECT_EQ(v.ModoMouse, kModoMousePanoramica) << "the mode stays after the release";

  // Dragging from y = 2 to y = 4 enlarges the drawing: the scale grows and the visible width
  // shrinks. The scale held at the press is kept in ScalaInizioZoom as the starting point.
  v.ModoMouse = kModoMouseZoomDinamico;
  const double larghezza = w.PicDraw->Scala().Width;
  const float zoom = v.ScalaDisegno;
  d.Premi(2, 2);
  d.Muovi(2, 4);
  d.Rilascia(2, 4);
  EXPECT_EQ(v.ScalaInizioZoom, zoom);
  EXPECT_GT(v.ScalaDisegno, zoom);
  EXPECT_LT(w.PicDraw->Scala().Width, larghezza);
  EXPECT_EQ(v.ModoMouse, kModoMouseZoomDinamico);

  v.ModoMouse = kModoMouseZoomFinestra;
  d.Premi(1, 1);
  d.Muovi(3, 2);
  ASSERT_EQ(w.PicDraw->Figure().count(1), 1u);
  // A reference into the overlay list, to be used only before the release, which empties that
  // list.
  const FiguraSovrapposta& banda = w.PicDraw->Figure().at(1);
  EXPECT_EQ(banda.forma, FiguraSovrapposta::Forma::Riquadro);
  EXPECT_EQ(banda.modo, ModoDisegno::XorPen);
  EXPECT_EQ(banda.colore, RGB(192, 192, 192));
  EXPECT_EQ(banda.stile, StileTratto::Punto);
  d.Rilascia(3, 2);
  // Unlike panning and dynamic zoom, the window zoom works once and then returns to the normal
  // mode.
  EXPECT_EQ(v.ModoMouse, kModoMouseNormale);
  EXPECT_EQ(v.StatoZoomFinestra, 2) << "kept after the zoom";
  EXPECT_TRUE(w.PicDraw->Figure().empty());
  // The dragged window was 2 units wide, so the view must have closed in to about that width.
  EXPECT_LT(w.PicDraw->Scala().Width, 3.0);

  // Refit, then the measure from (0, 0) to (3, 4).
  w.RidimensionaControlli();
  v.ModoMouse = kModoMouseMisura;
  d.Premi(0, 0);
  d.Muovi(3, 4);
  // The 3-4-5 triangle gives distance 5. The angle is counted with the opposite sign to the usual
  // one: atan(4/3) is 53.13 degrees, shown as -53.
  EXPECT_EQ(w.TXTINFO->text(), "Dist=5 Angle=-53");
  EXPECT_EQ(w.PicDraw->Figure().at(1).forma, FiguraSovrapposta::Forma::Linea);
  SalvaScreenshot(w, "re-window-measure");
  d.Rilascia(3, 4);
  EXPECT_EQ(v.ModoMouse, kModoMouseMisura);
  w.PicDraw->setFocus();
  QTest::keyClick(w.PicDraw, Qt::Key_Escape);
  EXPECT_EQ(v.ModoMouse, kModoMouseNormale);

  // The middle button pans in any mode.
  sinistra = w.PicDraw->Scala().Left;
  // The mode is normal at this point, so only the button can have started the pan.
  d.Premi(5, 5, Qt::MiddleButton);
  d.Muovi(6, 5);
  d.Rilascia(6, 5, Qt::MiddleButton);
  EXPECT_NEAR(w.PicDraw->Scala().Left, sinistra - 1, 1e-3);

  // A right click in mode 101: mode 0 and the eight commands with their group breaks; the one
  // chosen runs.
  std::vector<PopupBarEntry> voci;
  // Takes the place of the popup menu: keeps the entries offered and answers as if 30810 had been
  // picked, so nothing waits for a user.
  SetPopupBarHook([&](const std::vector<PopupBarEntry>& e) {
    voci = e;
    return 30810;
  });
  const Flag etichette = p.TerreRinforzate[1].MostraEtichetteRinforzi;
  v.ModoMouse = kModoMouseZoomDinamico;
  d.Clic(5, 5, Qt::RightButton);
  EXPECT_EQ(v.ModoMouse, kModoMouseNormale);
  std::vector<std::pair<int, bool>> ottenute;
  for (const PopupBarEntry& e : voci) ottenute.push_back({e.id, e.beginGroup});
  const std::vector<std::pair<int, bool>> attese = {{225, false},   {217, true},    {30808, true},
                                                    {30809, false}, {30980, false}, {632, true},
                                                    {30810, true},  {1075, true}};
  EXPECT_EQ(ottenute, attese);
  EXPECT_EQ(voci[0].caption, TestoLingua(225, ""));
  // The toggle is a bitwise complement, which turns 0 into -1 and back, so the expected value is
  // built with ~ and not with a logical not.
  EXPECT_EQ(p.TerreRinforzate[1].MostraEtichetteRinforzi, static_cast<Flag>(~etichette));
}

TEST_F(ReinforcedEarthWindow, DraggingProfilePointsWritesTheirGridRowsAndTheExcavationAngle) {
  MuroDiQuattroStrati();
  auto& w = Apri();
  // The drags below act on the profile's points while the geometry page is the one shown.
  w.TabControl2->setCurrentIndex(1);
  // Showing the page wrote the excavation default into its box.
  const QString scavo = w.FlatEditGenAngoloScavo->text();
  // Four columns and five rows: row 0 is the heading, and rows 1 to 4 match vertices 1 to 4.
  w.Fg2->SetCols(4);
  w.Fg2->SetRows(5);
  DriverCanvas d(*w.PicDraw);
  std::vector<VertexTR>& vertici = p.TerreRinforzate[1].Vertici;
  // The grid writes numbers with the user's decimal separator, so the expected texts use the same
  // one and the test does not depend on the machine's settings.
  const char sep = SeparatoreDecimaleUtente();
  auto testo = [sep](double x) { return QString::fromStdString(TestoArrotondatoPari(x, 2, sep)); };

  // Hovering shows the stored point in its row.
  d.Sorvola(4.2, 0.1);
  // The pointer is at 4.2, near the vertex: the row shows the stored 4, not the pointer's
  // position.
  EXPECT_EQ(w.Fg2->TextMatrix(2, 2), "4");
  EXPECT_EQ(w.Fg2->Selection().row1, 2);

  // Vertex 2: moved, its row follows, the angle box stays empty.
  d.Premi(4.2, 0.1);
  d.Muovi(4.3, 0.1);
  d.Rilascia(4.3, 0.1);
  // The vertex takes the pointer's position. Adding the movement of 0.1 to the old 4 would have
  // given 4.1.
  EXPECT_NEAR(vertici[2].X, 4.3, 1e-4);
  EXPECT_EQ(w.Fg2->TextMatrix(2, 2), testo(vertici[2].X));
  EXPECT_EQ(w.Fg2->TextMatrix(2, 3), testo(vertici[2].Y));
  // Compared with the text read before the drag, so moving vertex 2 must leave the angle as it
  // was.
  EXPECT_EQ(w.FlatEditGenAngoloScavo->text(), scavo);
  EXPECT_EQ(p.ProgettoModificato, kVero);

  // Vertex 4, the last: the direction from it to vertex 3.
  d.Premi(0.2, 6.0);
  d.Muovi(0.3, 6.2);
  d.Rilascia(0.3, 6.2);
  EXPECT_NEAR(vertici[4].Y, 6.2, 1e-4);
  EXPECT_EQ(w.Fg2->TextMatrix(4, 2), testo(vertici[4].X));
  EXPECT_EQ(w.Fg2->TextMatrix(4, 3), testo(vertici[4].Y));
  // The expected angle is computed from the vertices after the drag, from vertex 4 towards vertex
  // 3, and turned from radians into degrees.
  const double atteso = AngoloVettore(vertici[4].X, vertici[4].Y, vertici[3].X, vertici[3].Y) *
                        180.0 / 3.14159265358979;
  EXPECT_EQ(w.FlatEditGenAngoloScavo->text(), testo(atteso));

  // Page 4 picks the layer under the pointer.
  w.TabControl2->setCurrentIndex(4);
  w.Fg3->SetCols(9);
  w.Fg3->SetRows(5);
  d.Sorvola(2.0, 3.8);
  // The pointer at height 3.8 selects row 3, the row of the layer it is nearest to or lies on.
  EXPECT_EQ(w.Fg3->Selection().row1, 3);
  SalvaScreenshot(w, "re-window-wall");
}

TEST_F(ReinforcedEarthWindow, AnEmptiedListDrawsAndChangesNothing) {
  MuroDiQuattroStrati();
  auto& w = Apri();
  w.TabControl2->setCurrentIndex(1);  // applies the general page: its factors are stored
  // Removes even slot 0, so a handler that reached for typology 1 without checking the list would
  // read outside it.
  p.TerreRinforzate.clear();
  // Reset after the page change, so that only the actions below could set it again.
  p.ProgettoModificato = kFalso;
  DriverCanvas d(*w.PicDraw);
  // A drag, a click on the labels pane, a refit and a wheel turn: four ways in that work on
  // typology 1 when there is one.
  d.Premi(4.2, 0.1);
  d.Muovi(4.3, 0.1);
  d.Rilascia(4.3, 0.1);
  w.StatusBar_PaneClick(kPaneEtichetteRinforzi);
  w.RidimensionaControlli();
  w.WheelCatcher1_WheelRotation(120);
  EXPECT_TRUE(p.TerreRinforzate.empty());
  EXPECT_EQ(p.ProgettoModificato, kFalso);
}

// ---- status bar, wheel, placement ----------------------------------------------------------

TEST_F(ReinforcedEarthWindow, StatusBarPanesToggleHelpAndRedraw) {
  MuroDiQuattroStrati();
  auto& w = Apri();
  ASSERT_NE(w.StatusBar, nullptr);
  std::vector<int32_t> ids;
  for (int i = 0; i < w.StatusBar->PaneCount(); ++i) ids.push_back(w.StatusBar->Pane(i)->Id());
  // The order counts as well as the set, since the panes stand in the bar in this order.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 80, 30808, 30809, 30810, 320, 59137}));
  EXPECT_EQ(w.StatusBar->FindPane(1)->Handle(), w.TXTCOORD);
  EXPECT_EQ(w.StatusBar->FindPane(80)->Width(), 580);
  EXPECT_EQ(w.StatusBar->FindPane(30810)->TextColor(), QColor(128, 128, 128));
  EXPECT_EQ(w.StatusBar->FindPane(30810)->Text(), TestoLingua(30810, ""));

  QTemporaryDir cartella;
  // The help folder's name joins the program's name and the language code, the same two values
  // given to ImpostaFileGuidaInCartella below.
  ASSERT_TRUE(QDir(cartella.path()).mkpath("Vardo_EN"));
  for (const char* pagina : {"Vardo_EN/index.htm", "Vardo_EN/1830.htm"}) {
    QFile file(cartella.filePath(pagina));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(ImpostaFileGuidaInCartella("EN", cartella.path().toStdString(), "Vardo"));
  QString aperto;
  // Takes the place of the help viewer and keeps just the file name; returning true reports the
  // page as opened.
  ImpostaApriGuida([&](const QUrl& u) {
    aperto = QFileInfo(u.toLocalFile()).fileName();
    return true;
  });

  // A reference into the project, so it follows each toggle; it stays valid because the list of
  // typologies is not resized in this test.
  Flag& etichette = p.TerreRinforzate[1].MostraEtichetteRinforzi;
  struct Caso {
    int pagina;
    int32_t pane;
    Flag etichetteAttese;
    bool abilitato;
    const char* guida;
    Flag modificato;
  };
  // The rows share one window and depend on their order: the fourth hides the labels and the
  // fifth, with the same click, shows them again. An empty guide name means that no help page may
  // be opened.
  const Caso casi[] = {
      {0, 2, kVero, true, "", kFalso},             // only a redraw
      {1, 320, kVero, true, "1830.htm", kFalso},   // the geometry page's topic
      {3, 320, kVero, true, "index.htm", kFalso},  // the water page: topic 0
      {0, 30810, kFalso, false, "", kVero},        // hidden, pane greyed
      {0, 30810, kVero, true, "", kVero},          // shown again
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::to_string(c.pane) + " page " + std::to_string(c.pagina));
    // The page is changed before the flag is cleared and the scale is read, because leaving a page
    // can apply its values; only the effects of the click are then measured.
    w.TabControl2->setCurrentIndex(c.pagina);
    aperto.clear();
    p.ProgettoModificato = kFalso;
    const ScalaUtente prima = w.PicDraw->Scala();
    // Arms the redraw check; Ridisegnato() then tells whether the picture was drawn after this
    // point.
    Spia();
    QTest::mouseClick(w.StatusBar->FindPane(c.pane), Qt::LeftButton);
    EXPECT_TRUE(Ridisegnato());
    EXPECT_EQ(w.PicDraw->Scala(), prima) << "the zoom is kept";
    EXPECT_EQ(etichette, c.etichetteAttese);
    EXPECT_EQ(w.StatusBar->FindPane(30810)->Enabled(), c.abilitato);
    EXPECT_EQ(aperto, c.guida);
    EXPECT_EQ(p.ProgettoModificato, c.modificato);
  }
  EXPECT_EQ(p.TerreRinforzate[1].MostraDatiTerreni, kVero) << "the other toggles untouched";
}

TEST_F(ReinforcedEarthWindow, WheelZoomsByFiveAndAlwaysRedraws) {
  MuroDiQuattroStrati();
  auto& w = Apri();
  const StatoAnteprima& a = statoAnteprima();
  // The width of the wall's extent, the reference against which the zoom is limited.
  const float riferimento = a.IngombroTerraArmataXMax - a.IngombroTerraArmataXMin;
  DriverCanvas d(*w.PicDraw);
  const double iniziale = w.PicDraw->Scala().Width;
  Spia();
  d.Rotella(2, 2, 120);
  EXPECT_TRUE(Ridisegnato());
  // One notch towards the user's zoom-in takes 5 units off the visible width, and the opposite
  // notch below gives them back.
  EXPECT_NEAR(w.PicDraw->Scala().Width, iniziale - 5, 1e-3);
  d.Rotella(2, 2, -120);
  EXPECT_NEAR(w.PicDraw->Scala().Width, iniziale, 1e-3);
  // Zooming in past four times the reference is refused; the picture is redrawn all the same.
  for (int i = 0; i < 10; ++i) d.Rotella(2, 2, 120);
  // After ten more notches the zoom has met its limit, so one more must leave exactly the same
  // width; hence the comparison without a tolerance.
  const double limite = w.PicDraw->Scala().Width;
  EXPECT_LT(limite, riferimento / 2);
  // Armed again, since the redraws of the earlier notches would otherwise satisfy the check.
  Spia();
  d.Rotella(2, 2, 120);
  EXPECT_EQ(w.PicDraw->Scala().Width, limite);
  EXPECT_TRUE(Ridisegnato());
}

TEST_F(ReinforcedEarthWindow, ResizeRefitsAndClosingWritesThePlacementUnlessMinimised) {
  MuroDiQuattroStrati();
  auto& w = Apri();
  VariabiliFinestraTR& v = variabiliFinestraTR();
  statoAnteprima().CombinazioneVisualizzata = 2;
  // Zooms first, so that the refit caused by the resize shows up as a different width.
  w.WheelCatcher1_WheelRotation(120);
  const double zoomata = w.PicDraw->Scala().Width;
  w.resize(1000, 700);
  QApplication::processEvents();
  EXPECT_NE(w.PicDraw->Scala().Width, zoomata) << "every layout shows the whole wall again";
  EXPECT_NE(v.ScalaDisegno, 0.0f);
  EXPECT_EQ(statoAnteprima().CombinazioneVisualizzata, 2) << "drawn with 0, the shown one kept";

  const std::string app = statoShell().NomeAppRegistro;
  w.showMinimized();
  w.Form_QueryUnload();
  // With the window minimised nothing is stored, so the default "none" comes back.
  EXPECT_EQ(impostazioni.Leggi(app, "Settings", "MainWidthTR", "none"), "none");
  w.showNormal();
  w.setGeometry(10, 20, 1200, 700);
  QApplication::processEvents();
  // Read before closing, as the size to compare with the stored one.
  const int pixel = w.geometry().width();
  w.close();
  for (const char* k : {"MainLeftTR", "MainTopTR", "MainWidthTR", "MainHeightTR"})
    EXPECT_NE(impostazioni.Leggi(app, "Settings", k, "none"), "none") << k;
  const float larghezza = std::stof(impostazioni.Leggi(app, "Settings", "MainWidthTR", "0"));
  // The width is stored in twips, 1440 to the inch: 1200 pixels at 96 dots per inch give 18000.
  // The tolerance of 1 covers the rounding.
  EXPECT_NEAR(larghezza, static_cast<float>(pixel * 1440 / w.logicalDpiX()), 1.0f);
}

TEST_F(ReinforcedEarthWindow, CaptionsComeFromTheTableInBothLanguages) {
  for (const char* lingua : {"EN", "IT"}) {
    SCOPED_TRACE(lingua);
    // Loaded before Apri, because the captions are taken from the table while the window loads.
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    MuroDiQuattroStrati();
    auto& w = Apri();
    std::vector<QString> testi;
    for (int k = 0; k < w.TabControl2->count(); ++k) testi.push_back(w.TabControl2->tabText(k));
    for (int k = 0; k < w.Picture1->count(); ++k) testi.push_back(w.Picture1->tabText(k));
    for (int32_t id : {30808, 30809, 30810})
      testi.push_back(QString::fromStdString(w.StatusBar->FindPane(id)->Text()));
    for (QMenu* m : {w.mnufile, w.mnucombinazioni, w.mnugenautomatica, w.mnuprintpreview})
      for (QAction* a : m->actions()) testi.push_back(a->text());
    for (int id : {225, 217, 30808, 30809, 30980, 632, 30810, 1075, 390, 30811, 30812, 30813})
      testi.push_back(QString::fromStdString(TestoLingua(id, "")));
    // All the texts are gathered first and checked together, so a caption that is blank in either
    // language fails here.
    for (const QString& t : testi) EXPECT_FALSE(t.trimmed().isEmpty());
    EXPECT_TRUE(w.windowTitle().endsWith(QString::fromStdString(TestoLingua(719, ""))));
    for (int k = 0; k < w.TabControl2->count(); ++k)
      EXPECT_FALSE(w.TabControl2->tabIcon(k).isNull()) << k;
    SalvaScreenshot(w, QString("re-window-first-") + lingua);
    // The next language starts again from an empty list and a newly built wall.
    p.TerreRinforzate.clear();
  }
}

TEST_F(ReinforcedEarthWindow, OpeningShowsOneMaximisedWindowUntilItIsClosed) {
  FRM_TIPOLOGIE_TERRARINFORZATA* prima = MostraTerreRinforzate(p, nullptr, nullptr);
  ASSERT_NE(prima, nullptr);
  EXPECT_TRUE(prima->isVisible());
  EXPECT_TRUE(prima->windowState() & Qt::WindowMaximized);
  // Here the window deletes itself on closing, unlike the windows that other tests keep in f and
  // delete themselves.
  EXPECT_TRUE(prima->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(MostraTerreRinforzate(p, nullptr, nullptr), prima) << "the open one is shown again";
  EXPECT_EQ(FinestraTerreRinforzateAperta(), prima);
  prima->close();
  // Closing only schedules the deletion; with no event loop running, it has to be delivered by
  // hand before the pointer can be seen to be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FinestraTerreRinforzateAperta(), nullptr) << "deleted when closed";
  EXPECT_EQ(variabiliFinestraTR().PrimaAttivazioneFatta, kVero) << "the state outlives it";
  FRM_TIPOLOGIE_TERRARINFORZATA* seconda = MostraTerreRinforzate(p, nullptr, nullptr);
  ASSERT_NE(seconda, nullptr);
  // Opening again finds the typology of the first time and adds no second one.
  EXPECT_EQ(UBound(p.TerreRinforzate), 1);
  seconda->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(OpeningFromTheEditor, TheEditorsHookOpensTheWindowAndScaricaFormClosesIt) {
  // Sends Qt's standard folders to test locations, so the user's own files are not read or
  // written.
  QStandardPaths::setTestModeEnabled(true);
  ImpostazioniMemoria impostazioni;
  // Settings are kept in memory during the test; the former store is remembered and put back at
  // the end.
  ArchivioImpostazioni* precedente = InstallaArchivioImpostazioni(&impostazioni);
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
  progetto() = Progetto{};
  ImpostaUnita(progetto());
  // Slot 0 and one product: the archive is not empty, so opening the window does not read it from
  // disk.
  progetto().ArchivioRinforzi.resize(2);
  {
    // The inner block destroys the main window and the editor before the global project, the
    // language table and the settings they use are reset.
    MDIForm1 principale;
    FRM_Disegno* editor = InstallaEditor(principale);
    InstallaTerreRinforzate(*editor);
    ASSERT_TRUE(editor->FinestraTerraRinforzata);
    editor->FinestraTerraRinforzata();
    // The QPointer turns null when the window is deleted, which is how its closing is proved
    // below.
    QPointer<FRM_TIPOLOGIE_TERRARINFORZATA> f = FinestraTerreRinforzateAperta();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(UBound(progetto().TerreRinforzate), 1);
    // A project being replaced closes the window (its placement is written on the way).
    editor->ScaricaForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);
    EXPECT_NE(impostazioni.Leggi(statoShell().NomeAppRegistro, "Settings", "MainLeftTR", "none"),
              "none");
  }
  progetto() = Progetto{};
  ImpostaTabellaLingua({});
  InstallaArchivioImpostazioni(precedente);
}

TEST(DokToolBarOf, TheSecondBarGoesRightAfterTheFirst) {
  QMainWindow w;
  auto* a = new QToolBar("a", &w);
  auto* c = new QToolBar("c", &w);
  auto* b = new QToolBar("b", &w);
  a->addAction("A");
  b->addAction("B");
  c->addAction("C");
  // Only the first and third bars are placed in the window, so the second can reach its position
  // between them only through DokToolBarOf.
  w.addToolBar(Qt::TopToolBarArea, a);
  w.addToolBar(Qt::TopToolBarArea, c);
  w.resize(600, 200);
  w.show();
  // Lets the first layout take place before docking, and the call after it does the same for the
  // new bar; positions read earlier would not be final.
  QApplication::processEvents();
  DokToolBarOf(w, a, b);
  QApplication::processEvents();
  EXPECT_EQ(w.toolBarArea(b), Qt::TopToolBarArea);
  EXPECT_LT(a->x(), b->x());
  EXPECT_LT(b->x(), c->x());
  // The same height means that the bar joined the row and did not start a new one.
  EXPECT_EQ(a->y(), b->y());
}

// ---- file commands ------------------------------------------------------------------------

TEST_F(ReinforcedEarthWindow, SaveAsNewAndARecentEntryGoThroughTheWindow) {
  QTemporaryDir cartella;
  const std::string file = (cartella.path() + "/muro.dtv").toStdString();
  std::vector<RichiestaDialogoFile> richieste;
  // Answers the save dialog with the file in the temporary folder and keeps the request for the
  // checks below.
  ImpostaRispostaDialogoFile([&](const RichiestaDialogoFile& r) {
    richieste.push_back(r);
    return file;
  });
  MuroDiQuattroStrati();
  p.TerreRinforzate[1].Codice = "Muro";
  Apri();
  f->CommandBars_Execute(214);
  ASSERT_EQ(richieste.size(), 1u);
  EXPECT_TRUE(richieste[0].salva);
  EXPECT_EQ(richieste[0].filtro, "File (*.dtv)|*.dtv");
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file)));
  // The saved file takes first place in the recent list, which the command 22100 relies on further
  // down.
  EXPECT_EQ(variabiliFinestraTR().FileRecentiTR[1], file);

  // The answer is queued for the question of command 211. No does not stop the command: typology 1
  // is blank afterwards and the file name is forgotten.
  risposte.Rispondi(Risposta::No);
  f->CommandBars_Execute(211);
  EXPECT_EQ(p.TerreRinforzate[1].Codice, "");
  EXPECT_EQ(variabiliFinestraTR().NomeFileTipologie, "");

  Spia();
  f->CommandBars_Execute(22100);  // typology 1 has no vertex now: nothing is asked
  // Still the one question of command 211. The code read back, "Muro", can only come from the
  // file, since the typology in memory had been blanked.
  EXPECT_EQ(risposte.domande.size(), 1u);
  EXPECT_EQ(p.TerreRinforzate[1].Codice, "Muro");
  EXPECT_EQ(f->windowTitle().toStdString(), file);
  EXPECT_TRUE(Ridisegnato());
  // The installed answer refers to local variables, so it is removed before they go out of scope.
  ImpostaRispostaDialogoFile({});
}

}  // namespace
}  // namespace vardo
