/*
 * Drives the section editor through keys, right clicks and rulers and checks what it asks, shows
 * and stores. The first tests call the parsing and formatting functions directly; the others send
 * Qt events or call the editor's handlers. Prompts and messages go to risposte_, whose answers
 * must be queued before the key that asks for them, and popup menus are caught by a hook that
 * records their ids. Values shared by the whole program are reset before and after each test, and
 * the ruler tests build on the same fixture.
 */
#include "editor/tastiera_canvas.h"

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "comandi_fixture.h"
#include "editor/frm_disegno.h"
#include "editor/modo_comando.h"
#include "editor/stato_editor.h"
#include "engine/ricerca_qualsiasi.h"
#include "model/annulla.h"
#include "model/array_util.h"
#include "model/lingua.h"
#include "model/muri.h"
#include "model/numeri.h"
#include "model/progetto.h"
#include "platform/canvas.h"
#include "platform/ribbon.h"
#include "platform/traduzione.h"
#include "platform/utilita_qt.h"
#include "shell/mdiform1.h"

namespace vardo {
namespace {

// ---- what the keys and the lines compute ----------------------------------------------------

TEST(NumeroIniziale, ReadsTheLeadingNumberOrNothing) {
  // The longest leading part that forms a number counts and the rest is ignored: "3e" gives 3
  // because its exponent has no digits. The flag lets a comma act as the decimal sign, so "1,5" is
  // 1.5 with it and 1 without. A value too large for a double, such as 1e999, gives nothing.
  const struct {
    const char* testo;
    bool virgola;
    std::optional<double> atteso;
  } casi[] = {
      {"30", false, 30},
      {"  -12.5 gradi", false, -12.5},
      {"1,5", false, 1},
      {"1,5", true, 1.5},
      {".5", false, 0.5},
      {"2e3", false, 2000},
      {"3e", false, 3},
      {"abc", false, std::nullopt},
      {"", false, std::nullopt},
      {"-", true, std::nullopt},
      {"1e999", false, std::nullopt},
  };
  for (const auto& c : casi) EXPECT_EQ(NumeroIniziale(c.testo, c.virgola), c.atteso) << c.testo;
}

TEST(EnteredValues, EmptyOrCancelledChangesNothingAndJunkIsAnError) {
  // A rotation is rounded half to even: 12.5 becomes 12 and 13.5 becomes 14. Cancel and blanks
  // give neither a value nor an error, so the caller can tell them from junk. 40000 is an error
  // because it exceeds the 32767 a 16-bit integer can hold.
  const struct {
    std::optional<std::string> risposta;
    std::optional<double> valore;
    bool errore;
  } casi[] = {
      {"30", 30, false},
      {"12.5", 12, false},
      {"13.5", 14, false},
      {"-0.5", 0, false},
      {std::nullopt, std::nullopt, false},
      {"  ", std::nullopt, false},
      {"abc", std::nullopt, true},
      {"40000", std::nullopt, true},
      {"1e300", std::nullopt, true},
  };
  for (const auto& c : casi) {
    const ValoreImmesso v = RotazioneImmessa(c.risposta);
    EXPECT_EQ(v.valore, c.valore) << c.risposta.value_or("<cancel>");
    EXPECT_EQ(v.errore, c.errore) << c.risposta.value_or("<cancel>");
  }
  // The force is kept in single precision, so the 40000 refused as a rotation is accepted here,
  // while 1e300 is far beyond the range of a float.
  EXPECT_EQ(ForzaImmessa(std::string("40000")).valore, 40000.0);
  EXPECT_TRUE(ForzaImmessa(std::string("1e300")).errore) << "beyond a single-precision value";
}

TEST(TestoElencoPali, ListsEachHeadRoundedHalfToEven) {
  // Entry 0 is not a pile, so four elements make three piles and a list of one element makes none.
  std::vector<RecordPalo> pali(4);
  pali[1].Testa = {10.257f, 5.5f};
  pali[2].Testa = {12.0f, 6.5f};
  pali[3].Testa = {14.004f, 7.2f};
  // X is rounded to two decimals and Y to a whole number. 10.257 becomes 10,26 and 14.004 loses
  // its zeros; 5.5 and 6.5 both become 6, the nearest even number.
  EXPECT_EQ(TestoElencoPali(pali, ','),
            "Number of piles: 3\nx(1)=10,26/y(1)=6\nx(2)=12/y(2)=6\nx(3)=14/y(3)=7\n");
  EXPECT_EQ(TestoElencoPali(std::vector<RecordPalo>(1), '.'), "Number of piles: 0\n");
}

// ---- the keys on the canvas -----------------------------------------------------------------

using Voci = std::vector<std::pair<int, bool>>;  // id, begins a group

// Editor fixture for the keyboard: it records the menus that would open and counts the calls to
// the two window hooks.
class CanvasKeyboard : public EditorSezione {
 protected:
  void SetUp() override {
    EditorSezione::SetUp();
    // These functions return references to values that outlive a test, so a rotation or force left
    // by one test would become the starting value of the next.
    RotazioneMuri() = 0;
    ForzaBaseZengLiang() = 0.0f;
    statoRicercaQualsiasi() = StatoRicercaQualsiasi{};
    // Stores each menu as a list of ids and group marks and answers 0 without opening anything, so
    // no test stops at a popup waiting for a choice.
    SetPopupBarHook([this](const std::vector<PopupBarEntry>& voci) {
      Voci v;
      for (const PopupBarEntry& e : voci) v.emplace_back(e.id, e.beginGroup);
      menu_.push_back(v);
      return 0;
    });
    ed_->ApriFileQLN = [this] { ++qln_; };
    ed_->FinestraDEM = [this] { ++dem_; };
    ed_->Canvas->setFocus();
  }
  // The hook captures this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override {
    SetPopupBarHook({});
    RotazioneMuri() = 0;
    ForzaBaseZengLiang() = 0.0f;
    statoRicercaQualsiasi() = StatoRicercaQualsiasi{};
    EditorSezione::TearDown();
  }
  // Press and release are sent separately because they do different work: most letter menus open
  // on the release, while prompts come on the press.
  void Premi(Qt::Key tasto, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QTest::keyPress(ed_->Canvas, tasto, mod);
  }
  void Rilascia(Qt::Key tasto, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QTest::keyRelease(ed_->Canvas, tasto, mod);
  }
  static void UnMuro() { progetto().Opere.MuriSezione.push_back(RecordMuro{}); }

  // One element for each menu shown since the last clear(), in order.
  std::vector<Voci> menu_;
  int qln_ = 0, dem_ = 0;
};

TEST_F(CanvasKeyboard, WallRotationPromptsOnlyWithAWallAndKeepsTheValueOnCancelOrJunk) {
  Premi(Qt::Key_M);
  EXPECT_TRUE(risposte_.immissioni.empty()) << "no wall: no prompt";

  UnMuro();
  // Each row starts from the value the row before it left: 30, then 12, which cancel, junk and an
  // out-of-range number must all keep. The message counts add up as well, reaching 2 at the end.
  const struct {
    Qt::Key tasto;
    Qt::KeyboardModifiers mod;
    std::optional<std::string> risposta;
    int16_t atteso;
    std::size_t messaggi;
  } casi[] = {
      {Qt::Key_M, Qt::NoModifier, "30", 30, 0},
      {Qt::Key_R, Qt::ShiftModifier, "12.5", 12, 0},
      {Qt::Key_M, Qt::ShiftModifier, std::nullopt, 12, 0},
      {Qt::Key_M, Qt::NoModifier, "abc", 12, 1},
      {Qt::Key_M, Qt::NoModifier, "99999", 12, 2},
  };
  for (const auto& c : casi) {
    risposte_.RispondiImmissione(c.risposta);
    // Marks the moment from which Ridisegnato looks for a redraw. One is expected in every row,
    // even when the answer changes nothing.
    Segna();
    Premi(c.tasto, c.mod);
    EXPECT_EQ(RotazioneMuri(), c.atteso) << c.risposta.value_or("<cancel>");
    EXPECT_EQ(risposte_.messaggi.size(), c.messaggi) << c.risposta.value_or("<cancel>");
    EXPECT_TRUE(Ridisegnato());
  }
  // Five prompts for five rows. An ASSERT, since the first element is read next.
  ASSERT_EQ(risposte_.immissioni.size(), std::size(casi));
  EXPECT_EQ(risposte_.immissioni[0], TestoLingua(1154, ""));
  EXPECT_FALSE(risposte_.immissioni[0].empty());
}

TEST_F(CanvasKeyboard, ModifiedKeysActOnlyWithTheirExactModifiers) {
  Progetto& p = progetto();
  // The same letter plain, with Ctrl+Shift and with Shift; the counter then shows that just one of
  // the three combinations acted.
  for (auto [tasto, mod] :
       {std::pair{Qt::Key_H, Qt::KeyboardModifiers(Qt::NoModifier)},
        std::pair{Qt::Key_H, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)},
        std::pair{Qt::Key_H, Qt::KeyboardModifiers(Qt::ShiftModifier)}})
    Premi(tasto, mod);
  EXPECT_EQ(qln_, 1) << "only Shift+H";

  p.ModelloSezione.MetodoCalcolo = kMetodoDEM;
  // Neither the plain key nor Shift is enough, even though the method is already the right one.
  Premi(Qt::Key_Q);
  Premi(Qt::Key_Q, Qt::ShiftModifier);
  EXPECT_EQ(dem_, 0);
  Premi(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(dem_, 1) << "Ctrl+Q with the DEM method, once";
  p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
  Premi(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(dem_, 1) << "another method: nothing";
  // The editor window's own Ctrl+Q (focus off the canvas) follows the same rule.
  QTest::keyClick(ed_, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(dem_, 1) << "the editor window, another method: nothing";
  p.ModelloSezione.MetodoCalcolo = kMetodoDEM;
  QTest::keyClick(ed_, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(dem_, 2) << "the editor window, DEM";
  // The two presses above went to the editor window; the focus returns to the canvas for the rest.
  ed_->Canvas->setFocus();

  // With the hook empty and the method still DEM, the shortcut has to tell the user and not do
  // nothing silently.
  ed_->FinestraDEM = nullptr;
  p.ModelloSezione.MetodoCalcolo = kMetodoDEM;
  Premi(Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  EXPECT_EQ(risposte_.messaggi[0], TestoLingua(91000, "")) << "no DEM window: not yet available";

  // The Ctrl key itself with Shift held, with or without the Ctrl bit the platform adds (the
  // Ctrl+Shift+H above pressed it so too).
  menu_.clear();
  // Two of the three calls have Shift held and each opens the menu; the third has Ctrl alone and
  // opens none, which makes the two recorded menus.
  ed_->Canvas_KeyDown(kTastoCtrl, kModMaiuscole | kModControllo);
  ed_->Canvas_KeyDown(kTastoCtrl, kModMaiuscole);
  ed_->Canvas_KeyDown(kTastoCtrl, kModControllo);
  ASSERT_EQ(menu_.size(), 2u);
  EXPECT_EQ(menu_[0].front().first, VociMenuCanvas().front().id);
}

TEST_F(CanvasKeyboard, ZAsksForTheBaseForceOnlyWithZengLiang) {
  Progetto& p = progetto();
  p.ModelloSezione.MetodoCalcolo = kMetodoBishop;
  Premi(Qt::Key_Z);
  EXPECT_TRUE(risposte_.immissioni.empty());

  p.ModelloSezione.MetodoCalcolo = kMetodoZengLiang;
  // The last row matters: a typed 0 is a real answer and replaces 2.5, unlike cancel and junk,
  // which keep it.
  for (auto [risposta, attesa] : {std::pair<std::optional<std::string>, float>{"2.5", 2.5f},
                                  {std::nullopt, 2.5f},
                                  {"abc", 2.5f},
                                  {"0", 0.0f}}) {
    risposte_.RispondiImmissione(risposta);
    Premi(Qt::Key_Z, Qt::ShiftModifier);
    EXPECT_FLOAT_EQ(ForzaBaseZengLiang(), attesa) << risposta.value_or("<cancel>");
  }
  EXPECT_EQ(risposte_.immissioni.size(), 4u);
  EXPECT_EQ(risposte_.immissioni[0],
            "Forza assegnata alla base delle superficie di scivolamento in t.");
  EXPECT_EQ(risposte_.messaggi.size(), 1u) << "only the junk answer is told";
}

TEST_F(CanvasKeyboard, ShiftPListsThePilesInTheUsersFormat) {
  std::vector<RecordPalo>& pali = progetto().Opere.PaliSezione;
  for (Punto testa : {Punto{10.257f, 5.5f}, Punto{12.0f, 6.5f}, Punto{14.004f, 7.2f}}) {
    RecordPalo palo;
    palo.Testa = testa;
    pali.push_back(palo);
  }
  Premi(Qt::Key_P);
  EXPECT_TRUE(risposte_.messaggi.empty()) << "P alone lists nothing";
  Premi(Qt::Key_P, Qt::ShiftModifier);
  ASSERT_EQ(risposte_.messaggi.size(), 1u);
  // The expected text is built with the user's own decimal separator, so the test passes under any
  // regional setting. The check that follows uses a height without decimals and can therefore be a
  // fixed string.
  EXPECT_EQ(risposte_.messaggi[0], TestoElencoPali(pali, SeparatoreDecimaleUtente()));
  EXPECT_NE(risposte_.messaggi[0].find("/y(3)=7\n"), std::string::npos);
}

TEST_F(CanvasKeyboard, TTakesItsSnapshotEvenWhenTheTranslationIsCancelled) {
  const auto prima = progetto().ModelloSezione.LineeSezione;
  const long stati = Fotografie();
  risposte_.RispondiImmissione("1");
  risposte_.RispondiImmissione("5");
  risposte_.RispondiImmissione(std::nullopt);
  Premi(Qt::Key_T);
  EXPECT_EQ(Fotografie(), stati + 1);
  EXPECT_FLOAT_EQ(progetto().ModelloSezione.LineeSezione[1].Vertici[2].X, 35.0f);
  ASSERT_TRUE(AnnullaRipristina("U"));
  EXPECT_EQ(progetto().ModelloSezione.LineeSezione, prima) << "undo: the state before T";

  // Cancelled at the very first prompt this time, and the total still rises to two above the
  // starting count.
  risposte_.RispondiImmissione(std::nullopt);
  Premi(Qt::Key_T);
  EXPECT_EQ(Fotografie(), stati + 2) << "a cancelled translation still has its snapshot";
}

TEST_F(CanvasKeyboard, EscStoresTheLineBeingEnteredAndLeavesTheToolWithNoStopLeftRaised) {
  Progetto& p = progetto();
  // An empty line to draw into. The combo is refreshed before the choice because it has to list
  // the new line, which is index 2.
  p.ModelloSezione.LineeSezione.push_back(RecordLineaSezione{});
  ed_->UpdateLayer();
  w_.ComboSelezionaStrato->SetListIndex(2);
  ASSERT_TRUE(tabellaComandi().Esegui(kComandoInserisciVerticiStrato));
  // The tool must really be active, or Esc would have no line to store.
  ASSERT_EQ(ed_->ModoComando, 107);
  // Entry 0 of both arrays is unused, so the line being entered has two vertices, (20, 3) and (80,
  // 4).
  p.VerticiLineaX = {0, 20, 80};
  p.VerticiLineaY = {0, 3, 4};
  p.NumeroVerticiLinea = 2;
  Premi(Qt::Key_Escape);
  // At least two, which leaves room for vertices added while storing.
  EXPECT_GE(p.ModelloSezione.LineeSezione[2].NumeroVertici, 2) << "the line is stored";
  EXPECT_EQ(ed_->ModoComando, 0);
  // A stop request left raised by Esc would still be there when the next search starts.
  EXPECT_EQ(statoRicercaQualsiasi().InterrompiRicerca, kFalso) << "no run: nothing to stop";
}

// Ctrl+S, Ctrl+O, Ctrl+Z and Ctrl+Y typed on the canvas run their commands; neither their press
// nor the release of their letter (whichever key goes up first) opens the letter's quick menu.
TEST_F(CanvasKeyboard, CtrlWithALetterRunsItsCommandAndNeverTheLettersMenu) {
  // Qt runs window shortcuts only in the active window, so the test waits for the activation
  // before it types.
  w_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w_));
  ed_->Canvas->setFocus();
  std::vector<int> eseguiti;
  // The real work of the four commands is replaced by a note of the id, so typing Ctrl+O opens no
  // file. The id is captured by value because it changes at each turn of the loop.
  for (int id : {kComandoApri, kComandoSalva, kComandoAnnulla, kComandoRipeti})
    tabellaComandi().Registra(id, [&eseguiti, id] { eseguiti.push_back(id); });
  // With a wall present, a Ctrl+M mistaken for the plain letter would open its prompt and be
  // noticed.
  UnMuro();
  const long stati = Fotografie();
  // The last four letters have no command here but do something when typed plain, so with Ctrl
  // they must do nothing at all.
  const struct {
    Qt::Key tasto;
    std::vector<int> comandi;
  } casi[] = {
      {Qt::Key_S, {kComandoSalva}},
      {Qt::Key_O, {kComandoApri}},
      {Qt::Key_Z, {kComandoAnnulla}},
      {Qt::Key_Y, {kComandoRipeti}},
      {Qt::Key_C, {}},
      {Qt::Key_T, {}},
      {Qt::Key_M, {}},
      {Qt::Key_W, {}},
  };
  // Both orders of letting go are tried, since the letter's release carries the modifier in one
  // and not in the other.
  for (bool ctrlPrima : {false, true}) {
    for (const auto& c : casi) {
      SCOPED_TRACE(std::string(1, static_cast<char>(c.tasto)) +
                   (ctrlPrima ? ", Ctrl up first" : ""));
      eseguiti.clear();
      menu_.clear();
      Premi(c.tasto, Qt::ControlModifier);
      // Ctrl released before the letter: the letter's release comes without the modifier.
      Rilascia(c.tasto, ctrlPrima ? Qt::NoModifier : Qt::ControlModifier);
      EXPECT_EQ(eseguiti, c.comandi);
      EXPECT_TRUE(menu_.empty());
    }
  }
  EXPECT_TRUE(risposte_.immissioni.empty()) << "Ctrl+M, Ctrl+T, Ctrl+W ask nothing";
  EXPECT_EQ(Fotografie(), stati) << "Ctrl+T takes no snapshot";

  // The plain letter still has its menu after a shortcut.
  Rilascia(Qt::Key_Z);
  ASSERT_EQ(menu_.size(), 1u);
  EXPECT_EQ(menu_[0].front().first, kComandoZoomTutto);
}

TEST_F(CanvasKeyboard, AnAutoRepeatedKeyActsOnce) {
  risposte_.RispondiImmissione(std::nullopt);
  Premi(Qt::Key_W);
  // Built by hand because QTest::keyPress does not set the auto-repeat flag, the last argument
  // here. A held key sends such events, and each would otherwise open another prompt.
  QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, "w", true);
  QApplication::sendEvent(ed_->Canvas, &ripetuto);
  EXPECT_EQ(risposte_.immissioni.size(), 1u);
  EXPECT_EQ(risposte_.immissioni[0], TestoLingua(31109, ""));
}

TEST_F(CanvasKeyboard, DeleteAsksEvenWithNothingSelected) {
  // Answers no, so the test is about the question being asked and nothing is deleted.
  risposte_.Rispondi(Risposta::No);
  Premi(Qt::Key_Delete);
  ASSERT_EQ(risposte_.domande.size(), 1u);
  EXPECT_EQ(risposte_.domande[0], TestoLingua(31018, ""));
}

TEST_F(CanvasKeyboard, KeyReleasesShowTheirMenus) {
  // Each pair is a command id and whether a separator comes before it. B shares its menu with V,
  // and O with W. Keys with an empty list must open nothing on release.
  const struct {
    Qt::Key tasto;
    Voci voci;
  } casi[] = {
      {Qt::Key_B, {{kComandoRicercaVincolata, true}}},
      {Qt::Key_V, {{kComandoRicercaVincolata, true}}},
      {Qt::Key_C, {{kComandoOpzioniAnalisi, false},  {kComandoMetodoFellenius, false},
                   {kComandoMetodoBishop, false},    {kComandoMetodoJanbu, false},
                   {kComandoMetodoBell, false},      {kComandoMetodoSarma, false},
                   {kComandoMetodoSpencer, false},   {kComandoMetodoMorgensternPrice, false},
                   {kComandoMetodoDEM, false},       {kComandoMetodoZengLiang, false},
                   {kComandoAnalisiARitroso, false}, {kComandoAnalisiARitroso, true},
                   {kComandoRicercaLibera, true},    {kComandoRicercaVincolata, false},
                   {kComandoCalcola, true},          {kComandoCancellaRisultati, false},
                   {kComandoRisultati, false},       {kComandoAccelerazioneCritica, true},
                   {kComandoSpostamenti, true},      {kComandoFsNelPunto, false},
                   {kComandoGraficoConci, true}}},
      {Qt::Key_O, {{kComandoOpere, true}, {kComandoRelazioneCalcolo, true}}},
      {Qt::Key_W, {{kComandoOpere, true}, {kComandoRelazioneCalcolo, true}}},
      {Qt::Key_P, {{kComandoSpostaVista, true}}},
      {Qt::Key_R, {{kComandoRidisegna, true}, {kComandoRelazioneCalcolo, true}}},
      {Qt::Key_T,
       {{kComandoTraslaSezione, false},
        {kComandoTraslaFalda, false},
        {kComandoSpecchiaSezione, false}}},
      {Qt::Key_Z,
       {{kComandoZoomTutto, false},
        {kComandoZoomAvanti, false},
        {kComandoZoomIndietro, false},
        {kComandoZoomDinamico, false},
        {kComandoZoomFinestra, false}}},
      {Qt::Key_A, {}},
      {Qt::Key_5, {}},
      {Qt::Key_Escape, {}},
  };
  for (const auto& c : casi) {
    // Cleared for each row, so a size of 1 means that this release opened exactly one menu.
    menu_.clear();
    Rilascia(c.tasto, Qt::ShiftModifier);
    if (c.voci.empty()) {
      EXPECT_TRUE(menu_.empty()) << c.tasto;
    } else {
      ASSERT_EQ(menu_.size(), 1u) << c.tasto;
      EXPECT_EQ(menu_[0], c.voci) << c.tasto;
    }
  }
  menu_.clear();
  // D is the exception: its menu comes on the press, not on the release.
  Premi(Qt::Key_D);
  ASSERT_EQ(menu_.size(), 1u);
  EXPECT_EQ(menu_[0], (Voci{{kComandoDistanza, true}}));
}

TEST_F(CanvasKeyboard, ScreenshotOfTheMenuOfC) {
  // The recording hook is removed so that a real menu opens and can be photographed.
  SetPopupBarHook({});
  // An open menu can hold up the call below until it closes, so the picture and the close are
  // scheduled beforehand and run from the menu's own event loop. If no popup is active by then,
  // nothing is saved.
  QTimer::singleShot(300, [] {
    QWidget* m = QApplication::activePopupWidget();
    if (!m) return;
    SalvaScreenshot(*m, "key-menu-c");
    m->close();
  });
  ed_->Canvas_KeyUp('C', 0);
  SUCCEED();
}

TEST_F(CanvasKeyboard, TheCanvasTakesTheFocusOnAClickAndTheDigitsOpenTheTypeEditors) {
  // The focus is first moved away, so that the click has to bring it back.
  ed_->TabControl->setFocus();
  QTest::mouseClick(ed_->Canvas, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
  EXPECT_TRUE(ed_->Canvas->hasFocus());

  // Counts the visible dialogs. It is compared with a count taken before the keys, so dialogs
  // already open do not disturb the result.
  const auto finestre = [] {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && qobject_cast<QDialog*>(w)) ++n;
    return n;
  };
  const int prima = finestre();
  Premi(Qt::Key_1);
  Premi(Qt::Key_3);
  EXPECT_EQ(finestre(), prima + 2) << "the wall and anchor type editors, not modal";
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QDialog*>(w)) w->close();

  // 4 and E reach the reinforced-earth window through its hook; without it they say so.
  ed_->FinestraTerraRinforzata = nullptr;
  Premi(Qt::Key_4);
  EXPECT_EQ(risposte_.messaggi.size(), 1u);
  int aperte = 0;
  ed_->FinestraTerraRinforzata = [&aperte] { ++aperte; };
  Segna();
  // Shift+E and 4 both call the hook, while 5 does not: two calls in all, with no menu opened by
  // any of them.
  Premi(Qt::Key_E, Qt::ShiftModifier);
  Premi(Qt::Key_4);
  Premi(Qt::Key_5);
  EXPECT_EQ(aperte, 2);
  EXPECT_TRUE(Ridisegnato()) << "E redraws";
  EXPECT_TRUE(menu_.empty());
}

// ---- the editor's menus ---------------------------------------------------------------------

TEST_F(CanvasKeyboard, RightClickOpensTheMenuOfTheTool) {
  // A tool with a null name must open no menu. An empty item list is different: the menu must
  // open, and its visible items are expected to be none besides submenus.
  const struct {
    int modo;
    const char* menu;  // nullptr: none
    std::vector<const char*> voci;
  } casi[] = {
      {kModoMuroCancella, "mnum", {"mnudeltemuri"}},
      {kModoTerraCancella, "mnuta", {"mnudeleteterre"}},
      {kModoPaloCancella, "mnup", {"mnudeltepali"}},
      {kModoTiranteCancella, "mnut", {"mnudeltetiranti"}},
      {kModoDistribuitoCancella, "mnud", {"mnudeleteallad"}},
      {kModoConcentratoCancella, "mnul", {"mnudeleteallload"}},
      {kModoRaster, "mnumodifica", {"mnuelimina", "mnuraster"}},
      {kModoProve, "mnuprovecolonne", {}},
      {kModoMuroInserisci, nullptr, {}},
      {kModoMuroModifica, nullptr, {}},
      {kModoNessuno, nullptr, {}},
  };
  for (const auto& c : casi) {
    ed_->ModoComando = static_cast<ModoStrumento>(c.modo);
    ed_->Pulsante_Destro();
    QMenu* aperto = nullptr;
    // The menu is found by being visible, so at most one may be open at a time; that is why each
    // row closes its own at the end.
    for (QMenu* m : ed_->findChildren<QMenu*>())
      if (m->isVisible()) aperto = m;
    if (!c.menu) {
      EXPECT_EQ(aperto, nullptr) << c.modo;
      continue;
    }
    ASSERT_NE(aperto, nullptr) << c.modo;
    EXPECT_EQ(aperto->objectName().toStdString(), c.menu);
    // Hidden items and submenus are left out, so the list holds just the plain entries a user
    // could pick.
    std::vector<std::string> voci, attese(c.voci.begin(), c.voci.end());
    for (QAction* a : aperto->actions())
      if (a->isVisible() && !a->menu()) voci.push_back(a->objectName().toStdString());
    EXPECT_EQ(voci, attese) << c.modo;
    if (!c.voci.empty()) {
      EXPECT_FALSE(aperto->title().isEmpty());
    }
    if (c.modo == kModoMuroCancella) SalvaScreenshot(*aperto, "delete-all-menu");
    aperto->close();
  }
  EXPECT_EQ(ed_->mnul->title().toStdString(), TestoLingua(273, ""));
  EXPECT_EQ(ed_->mnul->actions()[0]->text().toStdString(), TestoLingua(926, ""));
}

TEST_F(CanvasKeyboard, AStoredCaptionKeepsItsNumberWhenTheTableLacksTheId) {
  TabellaLingua t = tabellaLingua();
  // Removes one caption from a copy of the language table, which is then installed in place of the
  // current one.
  std::erase_if(t.voci, [](const VoceLingua& v) { return v.id == 926; });
  ImpostaTabellaLingua(t);
  // The menus are built with their stored captions first and translated afterwards. In the other
  // order the stored text would overwrite the translation.
  ed_->InstallaMenuEditor();
  TraduciForm(ed_, false);
  EXPECT_EQ(ed_->mnul->actions()[0]->text().toStdString(),
            "926 Cancella tutti i carichi concentrati");
  // The neighbouring menu shows that a single missing id does not stop the others from being
  // translated.
  EXPECT_EQ(ed_->mnum->actions()[0]->text().toStdString(), TestoLingua(930, ""));
  EXPECT_EQ(ed_->mnurif->title().toStdString(), "Riferimenti");
}

TEST_F(CanvasKeyboard, TheMenusHaveTheirCaptionsInBothLanguages) {
  for (const char* lingua : {"IT", "EN"}) {
    SCOPED_TRACE(lingua);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    ed_->InstallaMenuEditor();
    TraduciForm(ed_, false);
    for (QMenu* m :
         {ed_->mnum, ed_->mnuta, ed_->mnup, ed_->mnut, ed_->mnud, ed_->mnul, ed_->mnumodifica}) {
      const std::string titolo = m->title().toStdString();
      // An untranslated caption starts with its number, as in "926 Cancella ...", so a leading
      // digit gives it away. The cast is needed because isdigit is undefined for negative values,
      // which the bytes of accented letters can be when char is signed.
      EXPECT_FALSE(titolo.empty() || std::isdigit(static_cast<unsigned char>(titolo[0]))) << titolo;
      for (QAction* a : m->actions()) {
        const std::string t = a->text().toStdString();
        EXPECT_FALSE(t.empty() || std::isdigit(static_cast<unsigned char>(t[0]))) << t;
      }
    }
    ed_->ModoComando = kModoConcentratoCancella;
    ed_->Pulsante_Destro();
    SalvaScreenshot(*ed_->mnul, QString("delete-all-menu-") + lingua);
    ed_->mnul->close();
  }
  // English was loaded last, so its caption is the one that remains.
  EXPECT_EQ(ed_->mnul->actions()[0]->text().toStdString(), "Delete all point loads");
}

// ---- reference lines ------------------------------------------------------------------------

class ReferenceLines : public CanvasKeyboard {
 protected:
  // Fetched from the project at each use, so it also shows the lists as they stand after an undo.
  RecordRiferimentiRighelli& R() { return progetto().RiferimentiRighelli; }
  // Sends a move with a chosen set of held buttons, which the guide lines depend on. The global
  // position is filled in from the ruler, since ruler and canvas are different widgets.
  void Muovi(QWidget* righello, QPoint punto, Qt::MouseButtons pulsanti) {
    QMouseEvent e(QEvent::MouseMove, QPointF(punto), righello->mapToGlobal(QPointF(punto)),
                  Qt::NoButton, pulsanti, Qt::NoModifier);
    QApplication::sendEvent(righello, &e);
  }
};

TEST_F(ReferenceLines, ATypedCoordinateReplacesTheLastLineWithinHalfAUnitOrAddsOne) {
  // Only the last line is compared, and the distance must be less than 0.5: 10.4 replaces 10,
  // while 10.5 is added after it. In the third row 10.3 replaces 10.6 and leaves the equally close
  // 10 alone. Entry 0 is unused. Comma and trailing text are accepted in the typed number.
  const struct {
    std::vector<float> prima;
    std::optional<std::string> risposta;
    std::vector<float> dopo;
    std::size_t messaggi;
  } casi[] = {
      {{0, 10}, "10.4", {0, 10.4f}, 0},
      {{0, 10}, "10.5", {0, 10, 10.5f}, 0},
      {{0, 10, 10.6f}, "10.3", {0, 10, 10.3f}, 0},
      {{0}, "12,5", {0, 12.5f}, 0},
      {{0}, "12.5 m", {0, 12.5f}, 0},
      {{0, 3}, "abc", {0, 3}, 1},
      {{0, 3}, "", {0, 3}, 0},
      {{0, 3}, std::nullopt, {0, 3}, 0},
  };
  for (const auto& c : casi) {
    R().RiferimentiX = c.prima;
    // A horizontal line that has to survive every row, to show that the X prompt touches its own
    // list alone.
    R().RiferimentiY = {0, 7};
    progetto().ProgettoModificato = kFalso;
    risposte_.messaggi.clear();
    // Read again for each row, because the snapshots add up over the loop.
    const long stati = Fotografie();
    risposte_.RispondiImmissione(c.risposta);
    ed_->RulersRiferimentoX();
    const std::string nome = c.risposta.value_or("<cancel>");
    EXPECT_EQ(R().RiferimentiX, c.dopo) << nome;
    EXPECT_EQ(R().RiferimentiY, (std::vector<float>{0, 7})) << nome;
    EXPECT_EQ(risposte_.messaggi.size(), c.messaggi) << nome;
    // The modified mark and the snapshot go together, and both come only when the list really
    // changed.
    const bool cambiato = c.dopo != c.prima;
    EXPECT_EQ(progetto().ProgettoModificato, cambiato ? kVero : kFalso) << nome;
    EXPECT_EQ(Fotografie(), stati + (cambiato ? 1 : 0)) << nome;
  }
  EXPECT_EQ(risposte_.immissioni.back(), "Ref. X");
}

TEST_F(ReferenceLines, TheGuideFollowsOnlyTheLeftButtonAndIsWhatThePromptOffers) {
  Canvas& c = *ed_->Canvas;
  // Starts with no overlay figures, so any guide found later comes from the moves below.
  c.RimuoviFigure();
  Muovi(ed_->HRUL, {300, 5}, Qt::RightButton);
  // Left together with right does not count either: the left button must be the only one held.
  Muovi(ed_->HRUL, {300, 5}, Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ(c.Figure().count(kFiguraLineaV), 0u);
  Muovi(ed_->HRUL, {300, 5}, Qt::LeftButton);
  ASSERT_EQ(c.Figure().count(kFiguraLineaV), 1u);
  // The expected X goes from the ruler to the screen, from there to the canvas and then to section
  // units.
  const double x = c.InMondo(c.mapFromGlobal(ed_->HRUL->mapToGlobal(QPointF(300, 5)))).x;
  const FiguraSovrapposta& guida = c.Figure().at(kFiguraLineaV);
  EXPECT_NEAR(guida.punti[0].x, x, 1e-6);
  EXPECT_NEAR(guida.punti[1].x, x, 1e-6);
  EXPECT_DOUBLE_EQ(guida.punti[0].y, c.Scala().Top);

  Muovi(ed_->VRUL, {5, 200}, Qt::LeftButton);
  ASSERT_EQ(c.Figure().count(kFiguraLineaH), 1u);
  const double y = c.InMondo(c.mapFromGlobal(ed_->VRUL->mapToGlobal(QPointF(5, 200)))).y;
  EXPECT_NEAR(c.Figure().at(kFiguraLineaH).punti[0].y, y, 1e-6);

  // A plain release elsewhere on the ruler offers the guide's position to two decimals.
  struct Predefiniti : RisponditoreTest {
    // Keeps the default text of each prompt, then lets the base class answer as usual. While porta
    // exists the prompts arrive here and not at risposte_.
    std::vector<std::string> offerti;
    std::optional<std::string> Immissione(const std::string& prompt, const std::string& titolo,
                                          const std::string& predefinito) override {
      offerti.push_back(predefinito);
      return RisponditoreTest::Immissione(prompt, titolo, predefinito);
    }
  } porta;
  // The click is at 10 while the guide stands at 300, so the offered value shows which of the two
  // positions is used.
  QTest::mouseClick(ed_->HRUL, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  ASSERT_EQ(porta.immissioni.size(), 1u);
  EXPECT_EQ(porta.immissioni[0], "Ref. X");
  // The expected text goes through the same rounding, half to even at two decimals, and the user's
  // separator.
  EXPECT_EQ(porta.offerti[0],
            TestoArrotondatoPari(ArrotondaPari(x, 2), 2, SeparatoreDecimaleUtente()));
  EXPECT_TRUE(progetto().RiferimentiRighelli.RiferimentiX.size() == 1) << "cancelled: no line";
}

TEST_F(ReferenceLines, ReleasesOnTheRulersOpenTheMenuOrThePrompt) {
  std::vector<std::vector<std::string>> mostrate;
  QAction* scelta = nullptr;
  // Takes the place of opening the menu: it notes the visible items and returns the chosen one,
  // null meaning that the user chose nothing. scelta is captured by reference, so changing it
  // later changes the answer.
  ed_->RispostaMenu = [&](QMenu& m) {
    std::vector<std::string> v;
    for (QAction* a : m.actions())
      if (a->isVisible()) v.push_back(a->objectName().toStdString());
    mostrate.push_back(v);
    return scelta;
  };
  // No vertical line: a right release asks; so does a middle release whatever lines exist.
  R().RiferimentiX = {0};
  // One horizontal line exists, so the middle release further down proves that it asks even where
  // a right release would have a menu to show.
  R().RiferimentiY = {0, 4};
  ed_->HRUL_MouseUp(kPulsanteDestro, 0, 0, 0);
  EXPECT_TRUE(mostrate.empty());
  EXPECT_EQ(risposte_.immissioni.size(), 1u);
  ed_->VRUL_MouseUp(kPulsanteCentrale, 0, 0, 0);
  EXPECT_EQ(risposte_.immissioni.size(), 2u);
  EXPECT_EQ(risposte_.immissioni.back(), "Ref. Y");

  // With lines: the right release shows only the item of its kind; nothing chosen changes nothing.
  R().RiferimentiX = {0, 5, 9};
  ed_->HRUL_MouseUp(kPulsanteDestro, 0, 0, 0);
  ed_->VRUL_MouseUp(kPulsanteDestro, 0, 0, 0);
  ASSERT_EQ(mostrate.size(), 2u);
  EXPECT_EQ(mostrate[0], std::vector<std::string>{"mnurifxdelete"});
  EXPECT_EQ(mostrate[1], std::vector<std::string>{"mnurifydelete"});
  EXPECT_TRUE(ed_->mnurifxdelete->isVisible() && ed_->mnurifydelete->isVisible())
      << "both shown again";
  // Two lines are still there, because both menus were closed without a choice.
  EXPECT_EQ(UBound(R().RiferimentiX), 2);

  // Delete Ref X keeps the horizontal lines, marks the project and can be undone.
  progetto().ProgettoModificato = kFalso;
  const long stati = Fotografie();
  scelta = ed_->mnurifxdelete;
  ed_->HRUL_MouseUp(kPulsanteDestro, 0, 0, 0);
  EXPECT_EQ(R().RiferimentiX, std::vector<float>{0});
  EXPECT_EQ(R().RiferimentiY, (std::vector<float>{0, 4}));
  EXPECT_EQ(progetto().ProgettoModificato, kVero);
  EXPECT_EQ(Fotografie(), stati + 1);
  // Undo brings back both deleted lines in one step.
  ASSERT_TRUE(AnnullaRipristina("U"));
  EXPECT_EQ(progetto().RiferimentiRighelli.RiferimentiX, (std::vector<float>{0, 5, 9}));
  // The hidden item of the other kind is not chosen from the X menu.
  scelta = ed_->mnurifydelete;
  ed_->HRUL_MouseUp(kPulsanteDestro, 0, 0, 0);
  // The horizontal line is still there even though its delete item was returned from the X menu.
  EXPECT_EQ(UBound(progetto().RiferimentiRighelli.RiferimentiY), 1);
}

TEST_F(ReferenceLines, ScreenshotOfTwoLinesEachWayAndAGuide) {
  R().RiferimentiX = {0, 30, 60};
  R().RiferimentiY = {0, 10, 20};
  // The zoom comes before the guide, so the guide's position is worked out at the scale that
  // appears in the picture.
  ed_->Mnu_Visualizza_Zoom_All();
  Muovi(ed_->HRUL, {600, 5}, Qt::LeftButton);
  QApplication::processEvents();
  SalvaScreenshot(*ed_, "reference-lines");
  // The guide must still be on the canvas after the pending events, repaints included, have run.
  EXPECT_EQ(ed_->Canvas->Figure().count(kFiguraLineaV), 1u);
}

}  // namespace
}  // namespace vardo
