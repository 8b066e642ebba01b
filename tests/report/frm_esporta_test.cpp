/*
 * Drives the report window the way a user would and checks what comes out. Ribbon controls are
 * looked up by id and handed to the window's Update, Execute or ControlloModificato, status bar
 * clicks go to its pane handlers, and keys and clicks go to the view. The results are then read
 * back from the text control, the controls' own text and state, the user's options or painted
 * pixels. Window, language and options are shared by the whole process, so the fixture closes the
 * window and resets the other two around each test. The last tests save pictures of the window and
 * its menus.
 */
#include "report/frm_esporta.h"

#include <sstream>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/preferenze.h"
#include "platform/ribbon.h"
#include "platform/utilita_qt.h"
#include "report/frm_esporta_vista.h"
#include "shell/barra_stato.h"

namespace vardo {
namespace {

// Closes the window and at once delivers the deletions that Qt has deferred, so the next Istanza()
// starts from a new window instead of meeting one still waiting to be destroyed. Null is accepted
// because Istanza(false) returns null when no window exists. References obtained from Apri() must
// not be used after this.
void Chiudi(FRM_ESPORTA* f) {
  if (!f) return;
  f->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives each test a closed window, English captions and default report options. The same cleaning
// runs before and after, so a window left open by a test that stopped halfway does not reach the
// next one.
class ReportWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Chiudi(FRM_ESPORTA::Istanza(false));
    ImpostaCodiceLingua("EN");
    // The options are reset after the window is closed, not before: closing writes the margins and
    // the zoom back into them and would overwrite the defaults.
    preferenze().Relazione = RecordOpzioniRelazione{};
  }
  void TearDown() override {
    Chiudi(FRM_ESPORTA::Istanza(false));
    ImpostaCodiceLingua("IT");
    preferenze().Relazione = RecordOpzioniRelazione{};
  }
  // Creates the window if needed and gives it a fixed size, which the geometry and wrapping checks
  // rely on. The events are processed before returning so that the show and the first layout have
  // taken place.
  FRM_ESPORTA& Apri() {
    FRM_ESPORTA* f = FRM_ESPORTA::Istanza();
    f->resize(1280, 860);
    f->show();
    QApplication::processEvents();
    return *f;
  }
  // Finds a control by id anywhere in the ribbon. The kind is needed where one id belongs to
  // several controls: 23 is both a popup bar and a colour selector, and 50001 is both the size box
  // and its gallery.
  static RibbonControl& C(FRM_ESPORTA& f, int id, int tipo = 0) {
    RibbonControl* c = f.Ribbonbar()->FindControl(tipo, id);
    EXPECT_NE(c, nullptr) << id;
    return *c;
  }
  // Replaces the text with two paragraphs and a 2 by 2 table, then puts the caret inside the first
  // paragraph. Tests that need the caret in the table must move it there themselves.
  static void Riempi(FRM_ESPORTA& f) {
    TextControl& d = f.TXTextControl1;
    d.ImpostaTesto("");
    d.InserisciTesto("Primo paragrafo del documento di prova\r\nSecondo paragrafo\r\n");
    d.InserisciTabella(2, 2, false);
    d.ImpostaCursore(2);
  }
  // Answers the window's boxes in place of a user: it records the messages shown and the input
  // boxes opened, and supplies the reply to the next input box. A reply of nullopt is a cancel.
  RisponditoreTest risposte;
};

// What the Part's tables lay out, as the English captions read: one line a control.
const char* const kRibbonAtteso = R"(tab &Home
 group 2 File
  3 1 New
  4 1 Open
  6 3 Save
  7 1 Print
  69 1 Updates
 group 10 Clipboard
  9 1 Copy
  25 1 Paste
  26 1 Cut
 group 24 Character
  402 5 Font Face
  50001 5 Font Size
  27 1 Bold
  28 1 Italic
  29 1 Underline
  30 2 
  23 2 
 group 43 Paragraph
  19 1 Bullets
  20 1 Numbering
  31 1 Left Justified
  32 1 Centred
  33 1 Right Justified
  76 1 Justified
 group 16 Find
  16 1 Find
  53 1 Bookmark
  17 1 Find and Replace
  21 2 Select
 group 34 Table
  34 3 Table
 group 48 Image
  48 1 Image
tab Page layout
 group 56 Page setup
  57 1 Margins
  58 6 Top
  59 6 Bottom
  67 6 Left
  68 6 Right
 group 60 Paragraph
  61 8 Indent
  62 6 Left
  63 6 Right
  0 8 Spacing
  65 6 Before
  66 6 After
tab View
 group 10 Document
  12 1 Draft
  11 1 Print Layout
 group 15 Show Hide
  14 9 Status Bar
  13 9 Ruler
 group 40 View
  42 1 Zoom
  41 1 100%
  153 11 100
quick
  5 1 Save &As...
  45 1 Undo
  46 1 Redo
  8 1 Exit
file FILE
  3 1 New
  4 1 Open
  6 1 Save
  5 4 Save &As...
   0 8 Save document
   50 1 Docx Word Document
   51 1 DOC Document
   52 1 PDF Document
  7 1 Print
  8 1 Exit
  8 13 Exit
)";

// Writes one line a control as id, kind and caption, in list order, behind the given indent. With
// apri set it also descends into split popups, adding one space per level, which is how the save
// formats appear under "5 4 Save &As..." in the expected text.
std::string Righe(RibbonControls& cs, const std::string& rientro, bool apri = false) {
  std::ostringstream o;
  for (int i = 0; i < cs.Count(); ++i) {
    RibbonControl& c = *cs.At(i);
    o << rientro << c.Id() << " " << c.Type() << " " << c.Caption() << "\n";
    if (apri && c.Type() == kRibbonSplitPopup) o << Righe(c.CommandBar(), rientro + " ");
  }
  return o.str();
}

// Flattens tabs, groups, quick access and file menu into one text and compares it whole, so a
// control that is missing, added, moved or renamed shows up as a difference in a single line.
TEST_F(ReportWindow, RibbonAsTheTables) {
  FRM_ESPORTA& f = Apri();
  Ribbon& r = *f.Ribbonbar();
  std::ostringstream o;
  for (int t = 0; t < r.TabCount(); ++t) {
    o << "tab " << r.Tab(t)->Caption() << "\n";
    for (int g = 0; g < r.Tab(t)->GroupCount(); ++g) {
      RibbonGroup* gr = r.Tab(t)->Group(g);
      o << " group " << gr->Id() << " " << gr->Caption() << "\n" << Righe(gr->Controls(), "  ");
    }
  }
  o << "quick\n" << Righe(r.QuickAccess(), "  ");
  o << "file " << r.SystemButton().Caption() << "\n"
    << Righe(r.SystemButton().CommandBar(), "  ", true);
  EXPECT_EQ(o.str(), kRibbonAtteso);
  EXPECT_EQ(r.FindGroup(24)->OptionButton().Id(), 3401);
  EXPECT_EQ(r.FindGroup(24)->OptionButton().Description(), "Font Dialog");
  EXPECT_EQ(C(f, 30).ToolTip(), "Color");
  // The popup bar and the colour selector inside it share id 23, so the kind decides which one is
  // found.
  EXPECT_EQ(C(f, 23, kRibbonPopupBar).Description(), "Highlight Color");
  EXPECT_EQ(C(f, 23, kRibbonColorSelector).Id(), 23);
  // The font list: the two recent fonts, then every family of the system, each under its label.
  RibbonControl& font = C(f, 402);
  EXPECT_EQ(font.Text(), "Tahoma");
  EXPECT_EQ(font.KeyTip(), "FF");
  RibbonControl& elenco = C(f, 400, kRibbonGallery);
  ASSERT_NE(elenco.GalleryItems(), nullptr);
  const RibbonGalleryItems& fonts = *elenco.GalleryItems();
  const QStringList famiglie = QFontDatabase::families();
  // Four items come on top of the system's families: two labels and the two recent fonts.
  ASSERT_EQ(fonts.Count(), 4 + famiglie.size());
  std::ostringstream testa;
  // Labels carry id 0 and the numbering starts again at 1 after each of them, so "Times new roman"
  // and the first system family both have id 1. An id alone does not identify a font in this list.
  for (int i = 0; i < 5; ++i) testa << fonts.ItemId(i) << " " << fonts.ItemCaption(i) << "|";
  EXPECT_EQ(testa.str(), "0 Recently Used Fonts|1 Times new roman|2 Tahoma|0 All Fonts|1 " +
                             famiglie.first().toStdString() + "|");
  EXPECT_EQ(fonts.ItemCaption(fonts.Count() - 1), famiglie.last().toStdString());
  EXPECT_EQ(std::make_pair(elenco.Width(), elenco.Height()), std::make_pair(290, 508));
  RibbonControl& misure = C(f, 50001, kRibbonGallery);
  ASSERT_NE(misure.GalleryItems(), nullptr);
  EXPECT_EQ(misure.GalleryItems()->Count(), 16);
  // In the size gallery the id is the point size itself, so the last of the 16 items has id 72 and
  // caption "72".
  EXPECT_EQ(misure.GalleryItems()->ItemId(15), 72);
  EXPECT_EQ(misure.GalleryItems()->ItemCaption(15), "72");
  EXPECT_EQ(C(f, 50001).Text(), "10");
  EXPECT_EQ(C(f, 50001).KeyTip(), "FS");
  EXPECT_EQ(C(f, 153).Maximum(), 200);
  // The tips of a control added through the text table repeat its caption.
  EXPECT_EQ(C(f, 4).ToolTip(), "Open");
}

// Covers both ways a control gets its text. An id with an entry in the text table takes caption
// and tips from there and drops the caption passed in; id 0 takes the passed caption, and the last
// argument becomes its id.
TEST_F(ReportWindow, AddControlTxTextAndSpareId) {
  FRM_ESPORTA& f = Apri();
  RibbonControls lista(*f.Ribbonbar());
  RibbonControl* a = f.AddControlTx(lista, kRibbonButton, 5, true, "ignored", 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Caption(), "Save &As...");
  EXPECT_EQ(a->ToolTip(), "Save &As...");
  EXPECT_EQ(a->Description(), "Save &As...");
  EXPECT_TRUE(a->BeginGroup());
  RibbonControl* b = f.AddControlTx(lista, kRibbonButton, 0, false, "Auto", 777);
  EXPECT_EQ(b->Id(), 777);
  EXPECT_EQ(b->Caption(), "Auto");
  EXPECT_EQ(b->Description(), "");
  EXPECT_EQ(f.AddControlTx(lista, 99, 5, false, "", 0), nullptr);  // a kind the ribbon lacks
}

// Follows the options into a new window and back out of it: values that do not fit are replaced on
// opening, and what the user changed is written on closing and read again by the next window.
TEST_F(ReportWindow, ValuesOnOpeningAndBackOnClosing) {
  struct Caso {
    int16_t zoom;
    int zoomAperto;
  };
  // A zoom out of range is not clamped to the nearest bound but falls back to 100: 401 opens at
  // 100, while 400 is still accepted.
  for (const Caso& c : {Caso{0, 100}, Caso{-5, 100}, Caso{401, 100}, Caso{400, 400}}) {
    preferenze().Relazione.ZoomRelazione = c.zoom;
    FRM_ESPORTA& f = Apri();
    EXPECT_EQ(f.Zoom(), c.zoomAperto) << c.zoom;
    // The options are read when a window is created, so each case needs its own window.
    Chiudi(&f);
  }
  // This refers to the live options, so the values that closing writes can be read through it
  // further down.
  RecordOpzioniRelazione& o = preferenze().Relazione;
  // Margins are replaced one at a time: the top of 29 and the left of 0.05 become 2.5 cm, while
  // the bottom of 3 and the right of 0.1 stay as stored. The lower bound of 0.1 cm is itself
  // allowed.
  o.MargineSuperioreRelazione = 29.0f;
  o.MargineInferioreRelazione = 3.0f;
  o.MargineSinistroRelazione = 0.05f;
  o.MargineDestroRelazione = 0.1f;
  FRM_ESPORTA& f = Apri();
  EXPECT_DOUBLE_EQ(f.Margini().superiore, 2.5);
  EXPECT_DOUBLE_EQ(f.Margini().inferiore, 3.0);
  EXPECT_DOUBLE_EQ(f.Margini().sinistro, 2.5);
  // The option is a float, and 0.1f widened to double is not exactly 0.1, hence the tolerance.
  EXPECT_NEAR(f.Margini().destro, 0.1, 1e-6);
  EXPECT_EQ(f.TXTextControl1.Margini().superiore, 1418);  // 2.5 cm in 1/567 cm
  EXPECT_EQ(f.TXTextControl1.LarghezzaPagina(), 11906);
  EXPECT_EQ(f.TXTextControl1.LinguaDocumento(), 0);  // EN

  // Margins typed into the ribbon and a zoom go back to the options and come again.
  for (int id : {58, 59, 67, 68}) {
    RibbonControl& e = C(f, id);
    e.SetText("1,5 cm");
    // Code 0 stands for text typed into the edit, as opposed to the spin notifications. The text
    // may carry a decimal comma and the unit.
    f.ControlloModificato(e, 0);
  }
  f.ImpostaZoom(150);
  Chiudi(&f);
  EXPECT_EQ(FRM_ESPORTA::Istanza(false), nullptr);
  EXPECT_FLOAT_EQ(o.MargineSinistroRelazione, 1.5f);
  EXPECT_EQ(o.ZoomRelazione, 150);
  FRM_ESPORTA& g = Apri();
  EXPECT_EQ(g.Zoom(), 150);
  EXPECT_DOUBLE_EQ(g.Margini().superiore, 1.5);
  EXPECT_DOUBLE_EQ(g.Margini().destro, 1.5);
  // 1.5 cm x 567 is 850.5, rounded up to 851.
  EXPECT_EQ(g.TXTextControl1.Margini().destro, 851);
}

// Checks that typed and spun margins reach the window and the text control together, and that a
// refused entry leaves both the old value and the old text.
TEST_F(ReportWindow, MarginsFromTheRibbonRefusalsAndSpin) {
  FRM_ESPORTA& f = Apri();
  RibbonControl& sup = C(f, 58);
  f.Update(sup);
  // The edits show numbers with the user's own decimal separator, so the expected texts are built
  // with it rather than with a fixed comma or point.
  const std::string sep(1, SeparatoreDecimaleUtente());
  EXPECT_EQ(sup.Text(), "2" + sep + "5 cm");
  // One spin step is 0.1 cm, so 2.5 becomes 2.6, and the edit is rewritten in the same call
  // without another Update.
  EXPECT_TRUE(f.ControlloModificato(sup, kNotifySpinUp));
  EXPECT_EQ(sup.Text(), "2" + sep + "6 cm");
  EXPECT_DOUBLE_EQ(f.Margini().superiore, 2.6);
  EXPECT_EQ(f.TXTextControl1.Margini().superiore, 1474);  // 2.6 x 567
  // Refused: no number, below 0.1 cm, a pair leaving less than 2 cm; the old value comes back.
  for (const char* t : {"abc", "0,05", "-1", "26"}) {
    sup.SetText(t);
    f.ControlloModificato(sup, 0);
    EXPECT_EQ(sup.Text(), "2" + sep + "6 cm") << t;
    EXPECT_DOUBLE_EQ(f.Margini().superiore, 2.6) << t;
  }
  // One message for each of the four refused texts; the accepted spin before them showed none.
  EXPECT_EQ(risposte.messaggi.size(), 4u);
  // Spinning stops at the bound.
  sup.SetText("0,1 cm");
  f.ControlloModificato(sup, 0);
  // At the bound the notification still counts as handled and returns true, although the value
  // stays at 0.1 cm. False is for controls this handler does not serve.
  EXPECT_TRUE(f.ControlloModificato(sup, kNotifySpinDown));
  EXPECT_DOUBLE_EQ(f.Margini().superiore, 0.1);
  EXPECT_EQ(sup.Text(), "0" + sep + "1 cm");
  EXPECT_FALSE(f.ControlloModificato(C(f, 62), kNotifySpinUp));  // indents are not served here
}

// Checks that the status bar's zoom slider, view switches and language pane change the window and
// that the panes follow.
TEST_F(ReportWindow, StatusSliderAndSwitches) {
  FRM_ESPORTA& f = Apri();
  struct Caso {
    int zoom, comando, pos, atteso;
  };
  // The expected values fit dropping the zoom to its ten, moving one step of ten and keeping the
  // result within 10 to 200: 105 goes to 100 and then to 110 or 90, and 15 goes to 10 and then 0,
  // which is held at 10. A drag takes the position itself within the same bounds, so 5 gives 10
  // and 175 stays.
  const Caso casi[] = {
      {105, kSliderRigaDestra, 0, 110}, {105, kSliderRigaSinistra, 0, 90},
      {200, kSliderRigaDestra, 0, 200}, {15, kSliderPaginaSinistra, 0, 10},
      {100, kSliderTrascina, 5, 10},    {100, kSliderTrascina, 175, 175},
  };
  for (const Caso& c : casi) {
    f.ImpostaZoom(c.zoom);
    f.StatusBar_SliderPaneClick(c.comando, c.pos);
    // Every place shows the zoom in force.
    EXPECT_EQ(f.Zoom(), c.atteso) << c.zoom << "/" << c.comando;
    EXPECT_EQ(f.ZoomCorrente, c.atteso);
    EXPECT_EQ(f.PaneZoom->Text(), std::to_string(c.atteso) + "%");
    EXPECT_EQ(f.BarraZoom->Position(), c.atteso);
    // The value is read from the real Qt slider inside the pane too, since the pane's record and
    // the widget could drift apart.
    EXPECT_EQ(f.PaneSlider->Handle()->findChild<QSlider*>()->value(), c.atteso);
  }
  // 73 folds the ribbon and shows pages, 74 unfolds it and goes to the normal view, 72 unfolds it
  // and shows pages.
  f.StatusBar_SwitchPaneClick(73);
  EXPECT_TRUE(f.Ribbonbar()->Minimized());
  EXPECT_EQ(f.Vista(), kVistaPagina);
  f.StatusBar_SwitchPaneClick(74);
  EXPECT_FALSE(f.Ribbonbar()->Minimized());
  EXPECT_EQ(f.Vista(), kVistaNormale);
  f.StatusBar_SwitchPaneClick(73);
  // The ribbon was folded again just before, so this shows that 72 itself unfolds it.
  f.StatusBar_SwitchPaneClick(72);
  EXPECT_FALSE(f.Ribbonbar()->Minimized());
  EXPECT_EQ(f.Vista(), kVistaPagina);
  // The language pane walks the numbers the window knows.
  f.TXTextControl1.ImpostaLinguaDocumento(39);
  // From language 39 the clicks lead to DE, then EN, then FR. EN is number 0, the same number the
  // document gets when the window opens in English.
  f.StatusBar_PaneClick(*f.PaneLingua);
  EXPECT_EQ(f.PaneLingua->Text(), "DE");
  f.StatusBar_PaneClick(*f.PaneLingua);
  EXPECT_EQ(f.PaneLingua->Text(), "EN");
  EXPECT_EQ(f.TXTextControl1.LinguaDocumento(), 0);
  f.StatusBar_PaneClick(*f.PaneLingua);
  EXPECT_EQ(f.PaneLingua->Text(), "FR");
}

// Goes through the enabled states on an empty and a filled document, then through formatting,
// indent, margins, zoom and the bookmark panel. The steps build on each other: the zoom cases, for
// instance, expect the last accepted value to survive.
TEST_F(ReportWindow, StatesAndCommands) {
  FRM_ESPORTA& f = Apri();
  f.TXTextControl1.ImpostaTesto("");
  // With an empty document these are off; paste, copy and open stay on; table properties need a
  // table.
  struct Stato {
    int id;
    // The enabled state expected while the document is empty.
    bool vuoto;
  };
  for (const Stato& s : {Stato{22, false},
                         {26, false},
                         {27, false},
                         {28, false},
                         {29, false},
                         {31, false},
                         {32, false},
                         {33, false},
                         {76, false},
                         {25, true},
                         {9, true},
                         {38, false},
                         {36, false},
                         {4, true},
                         {48, true},
                         {49, false},
                         {16, false},
                         {17, false}}) {
    RibbonControl& c = C(f, s.id);
    // A control's state is only brought up to date by Update, so it has to run before Enabled,
    // Checked or Text is read.
    f.Update(c);
    EXPECT_EQ(c.Enabled(), s.vuoto) << s.id;
  }
  Riempi(f);
  // No text has been selected at this point, so having text in the document is enough to turn
  // these on, cut included.
  for (int id : {22, 26, 27, 31}) {
    RibbonControl& c = C(f, id);
    f.Update(c);
    EXPECT_TRUE(c.Enabled()) << id;
  }
  // Bold twice on one selection gives back the first state.
  QTextCursor& cur = f.TXTextControl1.CursoreDocumento();
  // cur refers to the text control's own cursor, so moving it changes the selection the commands
  // work on. Keeping the anchor at 0 and moving to 5 selects "Primo".
  cur.setPosition(0);
  cur.setPosition(5, QTextCursor::KeepAnchor);
  RibbonControl& g = C(f, 27);
  f.Execute(g);
  f.Update(g);
  EXPECT_TRUE(g.Checked());
  f.Execute(g);
  f.Update(g);
  EXPECT_FALSE(g.Checked());
  f.Execute(C(f, 32));
  RibbonControl& centro = C(f, 32);
  f.Update(centro);
  EXPECT_TRUE(centro.Checked());
  // 12,5 mm of left indent.
  RibbonControl& rientro = C(f, 62);
  // A number without a unit counts as millimetres here, unlike the page margins, which are in
  // centimetres.
  rientro.SetText("12,5");
  f.Execute(rientro);
  EXPECT_DOUBLE_EQ(f.RientroSinistra, 12.5);
  // 12.5 mm is 1.25 cm, and 1.25 x 567 gives 708.75. The tolerance covers the conversion from the
  // layout's units.
  EXPECT_NEAR(ATwipCm(cur.blockFormat().leftMargin()), 708.75, 0.01);
  f.Update(rientro);
  EXPECT_EQ(rientro.Text(), "12" + std::string(1, SeparatoreDecimaleUtente()) + "5 mm");
  // Margins: 2 cm on all four, shown in the edits.
  f.Execute(C(f, 57));
  RibbonControl& sin = C(f, 67);
  f.Update(sin);
  EXPECT_EQ(sin.Text(), "2 cm");
  // 2 cm x 567 = 1134.
  EXPECT_EQ(f.TXTextControl1.Margini().inferiore, 1134);
  // The zoom box.
  for (auto [risposta, atteso] :
       std::initializer_list<std::pair<std::optional<std::string>, int>>{{"11", 11},
                                                                         {"399", 399},
                                                                         {"10", 399},
                                                                         {"400", 399},
                                                                         {"abc", 399},
                                                                         {"", 399},
                                                                         {std::nullopt, 399}}) {
    // The reply must be in place before Execute, which opens the box and waits for it. Both bounds
    // are excluded: 11 and 399 are taken, while 10, 400, anything that is not a number and a
    // cancel leave the zoom at 399.
    risposte.RispondiImmissione(risposta);
    f.Execute(C(f, 42));
    EXPECT_EQ(f.Zoom(), atteso) << risposta.value_or("(cancel)");
  }
  EXPECT_EQ(risposte.immissioni.back(), "Zoom Factor");
  f.Execute(C(f, 41));
  EXPECT_EQ(f.Zoom(), 100);
  // The ribbon's slider takes 11..299.
  RibbonControl& barra = C(f, 153);
  // Setting the position only moves the control; Execute applies it. The lower bound differs from
  // the status bar's slider, which goes down to 10: here 10 is refused and the zoom stays at 100.
  barra.SetPosition(10);
  f.Execute(barra);
  EXPECT_EQ(f.Zoom(), 100);
  barra.SetPosition(11);
  f.Execute(barra);
  EXPECT_EQ(f.Zoom(), 11);
  // Bookmark before any panel does nothing; a second panel call adds none.
  f.Execute(C(f, 53));
  EXPECT_EQ(f.DialogBarIn, nullptr);
  f.CreaDialogBar();
  f.CreaDialogBar();
  // The second CreaDialogBar call found the panel already there, so there is still a single dock.
  EXPECT_EQ(f.findChildren<QDockWidget*>().size(), 1);
  EXPECT_EQ(f.DialogBarIn->objectName(), "TaskPanel");
  EXPECT_EQ(f.DialogBarIn->windowTitle(), "BookMark");
  EXPECT_EQ(f.DialogBarIn->widget(), f.TreeView1);
  // Once the panel exists the same command toggles it: hidden first, shown again by the next call.
  f.Execute(C(f, 53));
  EXPECT_TRUE(f.DialogBarIn->isHidden());
  f.Execute(C(f, 53));
  EXPECT_FALSE(f.DialogBarIn->isHidden());
}

// Runs the table, list, colour, size and clipboard commands against the control's own cursor and
// checks the Qt document beneath.
TEST_F(ReportWindow, TablesListsColoursAndUndo) {
  FRM_ESPORTA& f = Apri();
  Riempi(f);
  TextControl& d = f.TXTextControl1;
  QTextCursor& cur = d.CursoreDocumento();
  const int tabella = d.CampoCorrente();
  (void)tabella;
  // Into the table's first cell.
  QTextTable* t = nullptr;
  // Walks the blocks until one lies in a table. Because cur is a reference, the assignment moves
  // the control's caret into the first cell, which is what the table commands look at.
  for (QTextBlock b = d.Documento().begin(); b.isValid() && !t; b = b.next()) {
    QTextCursor c(b);
    t = c.currentTable();
    if (t) cur = c;
  }
  ASSERT_NE(t, nullptr);
  for (int id : {36, 37, 38, 39}) {
    RibbonControl& c = C(f, id);
    f.Update(c);
    EXPECT_TRUE(c.Enabled()) << id;
  }
  // 36 and 37 each add one line to the table, in different directions, so 2 by 2 becomes 3 by 3.
  f.Execute(C(f, 36));
  f.Execute(C(f, 37));
  EXPECT_EQ(t->rows(), 3);
  EXPECT_EQ(t->columns(), 3);
  f.Execute(C(f, 39));
  // The caret being outside a table does not prove that the table is gone, so the blocks are
  // walked once more over the whole document.
  EXPECT_EQ(cur.currentTable(), nullptr);
  bool resta = false;
  for (QTextBlock b = d.Documento().begin(); b.isValid(); b = b.next())
    resta = resta || QTextCursor(b).currentTable();
  EXPECT_FALSE(resta);

  cur.setPosition(0);
  f.Execute(C(f, 19));
  ASSERT_NE(cur.currentList(), nullptr);
  EXPECT_EQ(cur.currentList()->format().style(), QTextListFormat::ListDisc);
  // Asking for numbers on a paragraph that already has bullets changes the list's style instead of
  // taking the paragraph out of the list.
  f.Execute(C(f, 20));
  EXPECT_EQ(cur.currentList()->format().style(), QTextListFormat::ListDecimal);

  // A colour from the gallery reaches the selection; none chosen changes nothing.
  cur.setPosition(0);
  cur.setPosition(5, QTextCursor::KeepAnchor);
  RibbonControl& galleria = C(f, 2010);
  galleria.SetSelectedItem(6401);
  f.Execute(galleria);
  EXPECT_EQ(cur.charFormat().foreground().color(), QColor(255, 0, 0));
  galleria.SetSelectedItem(0);
  f.Execute(galleria);
  EXPECT_EQ(cur.charFormat().foreground().color(), QColor(255, 0, 0));
  RibbonControl& dimensione = C(f, 50001);
  // Text that is not a number leaves the selection's size as it was; only a valid number such as
  // 14 is applied.
  dimensione.SetText("abc");
  const double prima = cur.charFormat().fontPointSize();
  f.Execute(dimensione);
  EXPECT_DOUBLE_EQ(cur.charFormat().fontPointSize(), prima);
  dimensione.SetText("14");
  f.Execute(dimensione);
  EXPECT_DOUBLE_EQ(cur.charFormat().fontPointSize(), 14);

  // The text is kept before the cut so that undo can be compared with it exactly: undo must
  // restore all of it and redo must take the cut away again.
  const std::string testo = d.Testo();
  cur.setPosition(0);
  cur.setPosition(5, QTextCursor::KeepAnchor);
  f.Execute(C(f, 26));  // cut
  EXPECT_NE(d.Testo(), testo);
  f.Execute(C(f, 45));  // undo
  EXPECT_EQ(d.Testo(), testo);
  f.Execute(C(f, 46));  // redo
  EXPECT_NE(d.Testo(), testo);
  f.Execute(C(f, 22));
  EXPECT_EQ(cur.selectionStart(), 0);
  // Qt counts the closing paragraph mark of the document as a character, but a cursor cannot move
  // past it, so the last reachable position is one less than the count.
  EXPECT_EQ(cur.selectionEnd(), d.Documento().characterCount() - 1);
  f.Execute(C(f, 3));
  EXPECT_EQ(d.Lunghezza(), 0);
}

// Hiding the ruler must give its space to the document, and showing the document state strip must
// take 24 pixels from it.
TEST_F(ReportWindow, RulerAndDocumentStateInTheLayout) {
  FRM_ESPORTA& f = Apri();
  QWidget* doc = f.AreaDocumento();
  const QRect prima = doc->geometry();
  f.Execute(C(f, 13));
  // Qt recomputes the layout from posted events, so the geometry is only current after they have
  // run.
  QApplication::processEvents();
  EXPECT_FALSE(f.RighelloVisibile());
  EXPECT_LT(doc->geometry().top(), prima.top());
  // The ruler comes back first, so that the height measured next differs from the starting one by
  // the strip alone.
  f.Execute(C(f, 13));
  f.Execute(C(f, 14));
  QApplication::processEvents();
  EXPECT_TRUE(f.StatoDocumentoVisibile());
  EXPECT_EQ(doc->geometry().height(), prima.height() - 24);
  RibbonControl& s = C(f, 14);
  f.Update(s);
  EXPECT_TRUE(s.Checked());
}

// Checks the cell painting pixel by pixel. Two 20 pixel cells lie side by side, the left one
// selected; the ring inside its frame takes one pixel on each side, so its swatch covers columns 4
// to 15 while the plain one covers 23 to 36.
TEST_F(ReportWindow, ColouredCellsOnAnImage) {
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    // The painter lives in its own block so that it has finished with the image before the pixels
    // are read.
    QPainter p(&img);
    // The colour value has red in its high byte and blue in its low one: 0x0000FF comes out as
    // pure blue.
    FRM_ESPORTA::DisegnaCellaColore(p, 0x0000FF, 0, 0, 20, 20, true);
    FRM_ESPORTA::DisegnaCellaColore(p, 0x00FF00, 20, 0, 20, 20, false);
  }
  EXPECT_EQ(img.pixelColor(2, 2), QColor(242, 148, 54));   // orange frame
  EXPECT_EQ(img.pixelColor(3, 3), QColor(255, 226, 148));  // light-yellow ring
  EXPECT_EQ(img.pixelColor(4, 4), QColor(0, 0, 255));      // swatch
  EXPECT_EQ(img.pixelColor(15, 14), QColor(0, 0, 255));    // its last pixel
  EXPECT_EQ(img.pixelColor(16, 15), QColor(255, 226, 148));
  EXPECT_EQ(img.pixelColor(22, 2), QColor(197, 197, 197));  // grey frame
  EXPECT_EQ(img.pixelColor(23, 3), QColor(0, 255, 0));
  EXPECT_EQ(img.pixelColor(36, 15), QColor(0, 255, 0));
  EXPECT_EQ(img.pixelColor(37, 16), QColor(197, 197, 197));
  SalvaScreenshot(img, "report-colour-cells");

  ImpostaCodiceLingua("EN");
  FRM_ESPORTA* f = FRM_ESPORTA::Istanza();
  QImage cella(20, 20, QImage::Format_RGB32);
  QPainter p(&cella);
  EXPECT_FALSE(f->GalleryColorItems_DrawItem(p, QRect(0, 0, 20, 20), 0, false));  // a label
  EXPECT_TRUE(f->GalleryColorItems_DrawItem(p, QRect(0, 0, 20, 20), 1, false));
  // In the large gallery index 0 is painted by the handler, whereas in the other gallery it is a
  // label and the handler returns false.
  EXPECT_TRUE(f->GalleryLargeColorItems_DrawItem(p, QRect(0, 0, 20, 20), 0, true));
}

// Types into the view with simulated keys, then checks that a point on the second page maps to the
// right text and back.
TEST_F(ReportWindow, EditingInTheViewAndPagePanel) {
  FRM_ESPORTA& f = Apri();
  TextControl& d = f.TXTextControl1;
  d.ImpostaTesto("");
  VistaRelazione& v = *f.Vista1();
  v.setFocus();
  QTest::keyClicks(&v, "Abc");
  QTest::keyClick(&v, Qt::Key_Return);
  QTest::keyClicks(&v, "de");
  EXPECT_EQ(d.TestoSemplice().toStdString(), "Abc\nde");
  // Shift and Left select the "e", so Backspace removes the selection, and one undo brings it
  // back.
  QTest::keyClick(&v, Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(&v, Qt::Key_Backspace);
  EXPECT_EQ(d.TestoSemplice().toStdString(), "Abc\nd");
  QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(d.TestoSemplice().toStdString(), "Abc\nde");

  // Pages: a click on page 2 puts the caret there, and the page pane follows it.
  d.ImpostaTesto("");
  for (int i = 0; i < 120; ++i) d.InserisciTesto("Line " + std::to_string(i) + "\r\n");
  ASSERT_GE(d.NumeroPagine(), 2);
  QTest::qWait(50);  // the layout reports its page count from a timer
  EXPECT_EQ(f.PanePagina->Text(), std::to_string(d.NumeroPagine()));  // the page notification
  QTextBlock b = d.Documento().findBlockByNumber(100);
  ASSERT_EQ(d.PaginaDi(b.position()), 2);
  const QRectF r = d.Documento().documentLayout()->blockBoundingRect(b);
  // The block's rectangle is in layout coordinates and DaLayout turns it into a point of the view.
  // Going 2 units in and half the height down puts the click well inside the line rather than on
  // its edge.
  const QPointF su = v.DaLayout(r.topLeft() + QPointF(2, r.height() / 2));
  EXPECT_NEAR(v.ALayout(su).y(), r.top() + r.height() / 2, 0.5);  // the mapping goes both ways
  // The view is as tall as all its pages, so a line on page 2 falls into its lower half.
  EXPECT_GT(su.y(), v.height() / 2.0);
  QTest::mouseClick(&v, Qt::LeftButton, {}, su.toPoint());
  EXPECT_EQ(d.CursoreDocumento().blockNumber(), 100);
  EXPECT_EQ(f.PanePagina->Text(), "2");
  // The same point in the draft view is the same text, without pages.
  f.ImpostaVista(kVistaBozza);
  EXPECT_NEAR(v.ALayout(v.DaLayout(r.topLeft())).y(), r.top(), 0.5);
  EXPECT_LT(v.DaLayout(r.topLeft()).y(), su.y());
}

// Lines of the block that holds a position, in a document's own layout.
int RigheDelBlocco(QTextDocument& d, int posizione) {
  // Qt lays a document out in steps, and asking for its size makes it finish. Without this the
  // line count could come from a layout not yet complete.
  d.documentLayout()->documentSize();  // a full layout
  const QTextBlock b = d.findBlock(posizione);
  return b.layout() ? b.layout()->lineCount() : 0;
}

// In the normal view the text is shown through a second document, wrapped at the window's width,
// while the real one keeps its page layout and page count. The test checks the wrapping, the
// mapping of clicks and how edits reach the shown copy.
TEST_F(ReportWindow, NormalViewAtTheWindowWidth) {
  FRM_ESPORTA& f = Apri();
  TextControl& d = f.TXTextControl1;
  d.ImpostaTesto("");
  std::string lungo;
  // One paragraph of forty words, long enough to take several lines at either width; it is block
  // 0, whose lines are counted below.
  for (int i = 0; i < 40; ++i) lungo += "word" + std::to_string(i) + " ";
  d.InserisciTesto(lungo + "\r\n");
  for (int i = 0; i < 90; ++i) d.InserisciTesto("Line " + std::to_string(i) + "\r\n");
  d.InserisciTesto("end");
  VistaRelazione& v = *f.Vista1();
  const int pagine = d.NumeroPagine();
  ASSERT_GE(pagine, 2);
  const int righePagina = RigheDelBlocco(d.Documento(), 0);

  f.StatusBar_SwitchPaneClick(74);
  QApplication::processEvents();
  ASSERT_EQ(f.Vista(), kVistaNormale);
  QTextDocument& mostrato = v.Mostrato();
  ASSERT_NE(&mostrato, &d.Documento());
  // The text wraps at the window's width, wider than the page's body: fewer lines; the document
  // keeps its pages.
  EXPECT_EQ(v.width(), v.Scorrimento()->viewport()->width());
  EXPECT_GT(mostrato.textWidth(), d.Documento().pageSize().width());
  const int righeLarghe = RigheDelBlocco(mostrato, 0);
  EXPECT_LT(righeLarghe, righePagina);
  EXPECT_EQ(d.NumeroPagine(), pagine);
  // A narrower window wraps the same text into more lines.
  f.showNormal();
  // A maximised window would not keep the requested size, hence showNormal first.
  f.resize(560, 860);
  QApplication::processEvents();
  EXPECT_LT(v.Mostrato().textWidth(), d.Documento().pageSize().width());
  EXPECT_GT(RigheDelBlocco(v.Mostrato(), 0), righeLarghe);
  EXPECT_EQ(d.NumeroPagine(), pagine);

  // A click on a character of the shown text puts the document's caret before it, and typing
  // there reaches the document and the shown text alike.
  QTextDocument& ora = v.Mostrato();
  const int bersaglio = ora.findBlockByNumber(1).position() + 3;  // "Lin|e 0"
  const QTextBlock b = ora.findBlock(bersaglio);
  // Lines are addressed by positions within their block, so the block's start is subtracted from
  // the document position.
  const QTextLine riga = b.layout()->lineForTextPosition(bersaglio - b.position());
  const QRectF rb = ora.documentLayout()->blockBoundingRect(b);
  const double alta = riga.height();  // the shown copy is made anew after an edit
  // The point adds up the block's corner, the line's offset in the block and the character's
  // offset in the line. Half a unit to the right keeps the click on the near side of the "e", so
  // the caret lands before it.
  const QPointF punto = v.DaLayout(
      {rb.left() + riga.cursorToX(bersaglio - b.position()) + 0.5, rb.top() + riga.y() + alta / 2});
  v.setFocus();
  QTest::mouseClick(&v, Qt::LeftButton, {}, punto.toPoint());
  // Both documents hold the same characters, so a position found in the shown copy is valid in the
  // real one.
  EXPECT_EQ(d.Cursore(), bersaglio);
  QTest::keyClicks(&v, "XY");
  EXPECT_EQ(d.Documento().findBlockByNumber(1).text().toStdString(), "LinXYe 0");
  EXPECT_EQ(v.Mostrato().findBlockByNumber(1).text().toStdString(), "LinXYe 0");
  EXPECT_NEAR(v.RettangoloCursore().top(), punto.y() - alta / 2, alta);
  // An edit inside a paragraph is copied into the shown text in place, formats included; a new
  // paragraph copies the whole text anew. Either way the shown text reads as the document.
  QTextDocument* copia = &v.Mostrato();
  // The caret stands after "XY", so this selects the "Y" alone for the bold command.
  QTest::keyClick(&v, Qt::Key_Left, Qt::ShiftModifier);
  f.Execute(C(f, 27));
  // The same address as before shows that the copy was patched in place, not made anew.
  EXPECT_EQ(&v.Mostrato(), copia);
  QTextCursor nelMostrato(&v.Mostrato());
  // A cursor reports the format of the character before it: at bersaglio + 2 that is the bold "Y",
  // at bersaglio + 1 the untouched "X".
  nelMostrato.setPosition(bersaglio + 2);
  EXPECT_GE(nelMostrato.charFormat().fontWeight(), QFont::Bold);
  nelMostrato.setPosition(bersaglio + 1);
  EXPECT_LT(nelMostrato.charFormat().fontWeight(), QFont::Bold);
  QTest::keyClick(&v, Qt::Key_Right);
  // Return splits the paragraph after the "Y", the first Backspace joins it again and the second
  // deletes the "Y", so paragraphs are added and removed as well as edited.
  QTest::keyClick(&v, Qt::Key_Return);
  QTest::keyClick(&v, Qt::Key_Backspace);
  QTest::keyClick(&v, Qt::Key_Backspace);
  EXPECT_EQ(v.Mostrato().toPlainText().toStdString(), d.Documento().toPlainText().toStdString());

  // Back to pages: the view paints the document itself again.
  f.StatusBar_SwitchPaneClick(72);
  EXPECT_EQ(&v.Mostrato(), &d.Documento());
}

// A report-like document to look at.
void Contenuto(FRM_ESPORTA& f) {
  TextControl& d = f.TXTextControl1;
  d.ImpostaTesto("");
  // Weight and size set with nothing selected apply to the text inserted afterwards, so the title
  // is bold at 14 points and the body goes back to plain 10.
  d.ImpostaGrassetto(true);
  d.ImpostaDimensione(14);
  d.InserisciTesto("Slope stability report\r\n");
  d.ImpostaGrassetto(false);
  d.ImpostaDimensione(10);
  for (int i = 0; i < 12; ++i)
    d.InserisciTesto(
        "The section is checked by limit equilibrium over circular surfaces; the "
        "factor of safety of each surface is the ratio of resisting to driving moments.\r\n");
  // The returned number identifies the table when its cells are filled; rows and columns count
  // from 1.
  const int t = d.InserisciTabella(3, 3, false);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c)
      d.ImpostaTestoCella(t, r, c, "Cell " + std::to_string(r) + "." + std::to_string(c));
  d.ImpostaCursore(30);
}

// Saves the three ribbon tabs and the draft and normal views in both languages. Each language gets
// its own window, because the last line of the loop closes the one in use.
TEST_F(ReportWindow, Screenshots) {
  for (const char* lingua : {"EN", "IT"}) {
    ImpostaCodiceLingua(lingua);
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", lingua, 3));
    const QString suffisso = QString::fromLatin1(lingua) == "IT" ? "-it" : "";
    FRM_ESPORTA& f = Apri();
    Contenuto(f);
    f.CreaDialogBar();
    f.TreeView1->addTopLevelItem(new QTreeWidgetItem(QStringList{"1 Introduction"}));
    // Refreshes the state of the ribbon's controls for the current text before the picture is
    // taken.
    f.Ribbonbar()->UpdatePass();
    QApplication::processEvents();
    SalvaScreenshot(f, "report-window-home" + suffisso);
    f.Ribbonbar()->Tab(1)->SetSelected(true);
    f.Ribbonbar()->UpdatePass();
    QApplication::processEvents();
    SalvaScreenshot(f, "report-window-page-layout" + suffisso);
    f.Ribbonbar()->Tab(2)->SetSelected(true);
    f.Ribbonbar()->UpdatePass();
    QApplication::processEvents();
    SalvaScreenshot(f, "report-window-view" + suffisso);
    f.ImpostaVista(kVistaBozza);
    // The document state strip turned on here stays on for the normal view's picture as well.
    f.Execute(C(f, 14));
    QApplication::processEvents();
    SalvaScreenshot(f, "report-window-draft" + suffisso);
    f.StatusBar_SwitchPaneClick(74);
    QApplication::processEvents();
    SalvaScreenshot(f, "report-window-normal" + suffisso);
    f.ImpostaVista(kVistaPagina);
    Chiudi(&f);
  }
  // The loaded caption table outlives the window and the fixture does not clear it, so it is
  // emptied here for the tests that follow.
  ImpostaTabellaLingua({});
}

// The menus open on their own event loops: each is grabbed from a timer, then closed.
void GrabMenu(QWidget& finestra, QToolButton* b, const QString& nome) {
  if (!b) {
    ADD_FAILURE() << nome.toStdString();
    return;
  }
  // The timer is started before the menu is opened, since showMenu does not return while the menu
  // is up. The callback runs inside the menu's own loop, and closing the menu there is what lets
  // showMenu return.
  QTimer::singleShot(300, [&finestra, nome] {
    QApplication::processEvents();
    QMenu* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (m) {
      QPixmap px = finestra.grab();
      QPainter p(&px);
      // The menu is a window of its own and is missing from the grab of the main one, so it is
      // painted in at its offset from the window's corner.
      p.drawPixmap(m->mapToGlobal(QPoint(0, 0)) - finestra.mapToGlobal(QPoint(0, 0)), m->grab());
      p.end();
      SalvaScreenshot(px.toImage(), nome);
      m->close();
    }
  });
  b->showMenu();
}

// Saves pictures of the file menu, its save page, the colour menu and the font list.
TEST_F(ReportWindow, MenuScreenshots) {
  FRM_ESPORTA& f = Apri();
  Contenuto(f);
  QToolButton* file = nullptr;
  // The button is found by its caption, which is "FILE" because the fixture sets English.
  for (QToolButton* b : f.Ribbonbar()->findChildren<QToolButton*>())
    if (b->text() == "FILE") file = b;
  GrabMenu(f, file, "report-window-file-menu");
  // The "Save document" page beside the file menu.
  QTimer::singleShot(300, [&f] {
    QMenu* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m) return;
    QMenu* pagina = nullptr;
    for (QAction* a : m->actions())
      if (a->menu()) pagina = a->menu();
    if (pagina) {
      // popup returns at once, unlike showMenu, so the page can be placed at the right edge of the
      // menu and grabbed in the same callback.
      pagina->popup(m->mapToGlobal(QPoint(m->width(), 0)));
      QApplication::processEvents();
      QPixmap px = f.grab();
      QPainter p(&px);
      const QPoint o = f.mapToGlobal(QPoint(0, 0));
      p.drawPixmap(m->mapToGlobal(QPoint(0, 0)) - o, m->grab());
      p.drawPixmap(pagina->mapToGlobal(QPoint(0, 0)) - o, pagina->grab());
      p.end();
      SalvaScreenshot(px.toImage(), "report-window-save-page");
    }
    m->close();
  });
  if (file) file->showMenu();
  QToolButton* colori = nullptr;
  for (QToolButton* b : f.Ribbonbar()->findChildren<QToolButton*>())
    if (b->toolTip() == "Color") colori = b;
  GrabMenu(f, colori, "report-window-colours");
  // The font list under its labels.
  for (QComboBox* box : f.Ribbonbar()->findChildren<QComboBox*>()) {
    // Several combo boxes sit in the ribbon; the font list is the one whose first item is the
    // label of the recent fonts.
    if (box->count() < 4 || box->itemText(0) != "Recently Used Fonts") continue;
    box->showPopup();
    QApplication::processEvents();
    // The list of a combo box opens in a separate window, which is reached through its view and
    // painted over the grab like the menus.
    QWidget* elenco = box->view()->window();
    QPixmap px = f.grab();
    QPainter p(&px);
    p.drawPixmap(elenco->mapToGlobal(QPoint(0, 0)) - f.mapToGlobal(QPoint(0, 0)), elenco->grab());
    p.end();
    SalvaScreenshot(px.toImage(), "report-window-fonts");
    box->hidePopup();
  }
}

}  // namespace
}  // namespace vardo
