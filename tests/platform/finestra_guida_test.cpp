/*
 * Exercises the help viewer first on a small book written to a temporary folder, then on the
 * shipped books through the program's own help calls. With the small book the tests follow links,
 * load pictures, walk the history and use the contents, index and search panes, mostly ending in a
 * check of the current page. Open viewers are found by name in a register that outlives a test,
 * and the help file, language table and web opener are global too, so the fixtures reset what they
 * use. Viewers are deleted late, so a test that expects none first forces the pending deletions.
 */
#include "platform/finestra_guida.h"

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "platform/guida.h"
#include "platform/indirizzo_web.h"

namespace vardo {
namespace {
namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the file is complete on return.
void Scrivi(const fs::path& p, const std::string& testo) {
  std::ofstream(p, std::ios::binary) << testo;
}

// A small book with a page outside it, a picture inside and one beside it.
class FakeHelpBook : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps googletest from running the test body.
    ASSERT_TRUE(dir_.isValid());
    radice_ = dir_.path().toStdString();
    libro_ = radice_ / "Book_EN";
    fs::create_directories(libro_);
    Scrivi(radice_ / "outside.htm", "<p>outside</p>");
    Scrivi(radice_ / "outside.png", "png");
    Scrivi(libro_ / "inside.png", "png");
    fs::create_directories(libro_ / "img");
    Scrivi(libro_ / "img" / "below.png", "png");
    Scrivi(libro_ / "index.htm",
           "<html><head><title>Test book</title></head><body><h1>Start</h1>"
           "<a href=\"500.htm\">soils</a> <a href=\"#fondo\">down</a><a "
           "name=\"fondo\">end</a></body></html>");
    // This page holds both "cohesion" and "friction", the next one only "cohesion"; the search
    // test counts on two hits for the shared word.
    Scrivi(libro_ / "500.htm", "<title>Soils</title><p>Cohesion and friction of the strata.</p>");
    Scrivi(libro_ / "44.htm", "<title>Anchors</title><p>Cohesion of the grout.</p>");
    // Each line is level;title;page. The two level 2 entries hang under Start, and the malformed
    // last line has to be skipped: the contents test expects one top item with two children.
    Scrivi(libro_ / "toc.txt", "1;Start;index.htm\n2;Soils;500.htm\n2;Anchors;44.htm\nbad line\n");
    Scrivi(libro_ / "keywords.txt", "cohesion;500.htm\nanchor;44.htm\nfriction;500.htm\n");
    Scrivi(libro_ / "alinks.txt", "FRM_GEOTEC;500.htm\n");
    // Catches web addresses instead of starting a browser, and returns true to report them as
    // opened. The lambda holds this, so TearDown takes it out before the fixture is destroyed.
    ImpostaApriIndirizzoWeb([this](const QUrl& u) {
      web_.push_back(u.toString());
      return true;
    });
  }
  void TearDown() override {
    ImpostaApriIndirizzoWeb({});
    ChiudiFinestreGuida();
    QApplication::processEvents();
  }
  QTemporaryDir dir_;
  fs::path radice_, libro_;
  std::vector<QString> web_;
};

TEST_F(FakeHelpBook, LinksInsideTheBookAreFollowedHttpsGoesToTheBrowserTheRestIsIgnored) {
  FinestraGuida f;
  ASSERT_TRUE(f.ApriLibro(libro_ / "index.htm"));
  EXPECT_EQ(f.windowTitle(), "Test book");
  struct Caso {
    QUrl collegamento;
    const char* pagina;
    int web;
  };
  // The cases share one window and run in order. The second leaves it on 44.htm, and every link
  // after that must not move it, whether it is ignored or handed to the browser.
  const Caso casi[] = {
      {QUrl("500.htm"), "500.htm", 0},
      {QUrl("44.htm#x"), "44.htm", 0},
      {QUrl("../outside.htm"), "44.htm", 0},
      {QUrl::fromLocalFile(QString::fromStdString((radice_ / "outside.htm").string())), "44.htm",
       0},
      {QUrl("missing.htm"), "44.htm", 0},
      {QUrl("inside.png"), "44.htm", 0},
      {QUrl("http://example.org/page.htm"), "44.htm", 0},
      {QUrl("ftp://example.org/a.htm"), "44.htm", 0},
      {QUrl("mailto:someone@example.org"), "44.htm", 0},
      {QUrl("https://example.org/page"), "44.htm", 1},
  };
  ASSERT_TRUE(f.MostraPagina("index.htm"));
  for (const Caso& c : casi) {
    f.SeguiCollegamento(c.collegamento);
    EXPECT_EQ(f.PaginaCorrente(), c.pagina) << c.collegamento.toString().toStdString();
  }
  // Counted once for the whole run: of all the links above only the https one reached the opener,
  // not the http, ftp or mailto ones.
  ASSERT_EQ(web_.size(), 1u);
  EXPECT_EQ(web_[0], "https://example.org/page");
  // The limit to the book's folder also holds when a page is asked for directly, not through a
  // link.
  EXPECT_FALSE(f.MostraPagina("../outside.htm"));
  EXPECT_EQ(f.PaginaCorrente(), "44.htm");
}

TEST_F(FakeHelpBook, PicturesComeOnlyFromTheBooksFolderAndBelowIt) {
  FinestraGuida f;
  ASSERT_TRUE(f.ApriLibro(libro_ / "index.htm"));
  ASSERT_TRUE(f.MostraPagina("index.htm"));
  const auto locale = [](const fs::path& p) {
    return QUrl::fromLocalFile(QString::fromStdString(p.string()));
  };
  // A refused picture comes back as an invalid QVariant. The files hold just the text "png", so
  // the check is about access and not about decoding an image.
  EXPECT_TRUE(f.Browser->loadResource(QTextDocument::ImageResource, QUrl("inside.png")).isValid());
  EXPECT_TRUE(f.Browser->loadResource(QTextDocument::ImageResource, locale(libro_ / "inside.png"))
                  .isValid());
  EXPECT_TRUE(
      f.Browser->loadResource(QTextDocument::ImageResource, QUrl("img/below.png")).isValid());
  // Starts in a permitted folder but resolves to ../outside.png, so a check of the path's
  // beginning alone would let it through.
  EXPECT_FALSE(f.Browser->loadResource(QTextDocument::ImageResource, QUrl("img/../../outside.png"))
                   .isValid());
  EXPECT_FALSE(
      f.Browser->loadResource(QTextDocument::ImageResource, QUrl("../outside.png")).isValid());
  EXPECT_FALSE(
      f.Browser->loadResource(QTextDocument::ImageResource, locale(radice_ / "outside.png"))
          .isValid());
  EXPECT_FALSE(
      f.Browser->loadResource(QTextDocument::ImageResource, QUrl("https://example.org/a.png"))
          .isValid());
  EXPECT_FALSE(f.Browser->loadResource(QTextDocument::ImageResource, QUrl("qrc:/a.png")).isValid());
}

TEST_F(FakeHelpBook, BackForwardAndHomeWalkTheHistory) {
  FinestraGuida f;
  ASSERT_TRUE(f.ApriLibro(libro_ / "index.htm"));
  f.show();
  ASSERT_TRUE(f.MostraPaginaIniziale());
  EXPECT_FALSE(f.CmdIndietro->isEnabled());
  f.SeguiCollegamento(QUrl("500.htm"));
  f.SeguiCollegamento(QUrl("44.htm"));
  struct Passo {
    QToolButton* pulsante;
    const char* pagina;
    bool indietro;
    bool avanti;
  };
  // The history stands at index, 500, 44. Two steps back reach index and one forward reaches 500;
  // Home then counts as a new visit and drops 44, giving index, 500, index. That is why forward is
  // disabled after Home and the last step back lands on 500.
  const Passo passi[] = {
      {f.CmdIndietro, "500.htm", true, true}, {f.CmdIndietro, "index.htm", false, true},
      {f.CmdAvanti, "500.htm", true, true},   {f.CmdHome, "index.htm", true, false},
      {f.CmdIndietro, "500.htm", true, true},
  };
  for (const Passo& p : passi) {
    QTest::mouseClick(p.pulsante, Qt::LeftButton);
    EXPECT_EQ(f.PaginaCorrente(), p.pagina) << p.pulsante->objectName().toStdString();
    EXPECT_EQ(f.CmdIndietro->isEnabled(), p.indietro) << p.pagina;
    EXPECT_EQ(f.CmdAvanti->isEnabled(), p.avanti) << p.pagina;
  }
}

TEST_F(FakeHelpBook, ContentsIndexAndSearchOpenTheirPages) {
  FinestraGuida f;
  ASSERT_TRUE(f.ApriLibro(libro_ / "index.htm"));
  f.show();
  ASSERT_EQ(f.ElencoSommario->topLevelItemCount(), 1);
  QTreeWidgetItem* radice = f.ElencoSommario->topLevelItem(0);
  ASSERT_EQ(radice->childCount(), 2);
  EXPECT_TRUE(radice->isExpanded());
  // Emits the signal a click on the item would send; the second child is Anchors, page 44.htm.
  f.ElencoSommario->itemClicked(radice->child(1), 0);
  EXPECT_EQ(f.PaginaCorrente(), "44.htm");

  f.MostraIndice();
  EXPECT_EQ(f.Schede->currentIndex(), 1);
  // The filter ignores case and hides the rows that do not match instead of removing them, so the
  // loop counts rows that are not hidden. Of the three keywords only "friction" remains.
  QTest::keyClicks(f.FiltroIndice, "FRI");
  int visibili = 0;
  for (int i = 0; i < f.ElencoIndice->count(); ++i)
    visibili += !f.ElencoIndice->item(i)->isHidden();
  EXPECT_EQ(visibili, 1);
  // Filtering also makes the match the current row, so the button can open it without a click in
  // the list.
  EXPECT_EQ(f.ElencoIndice->currentItem()->text(), "friction");
  QTest::mouseClick(f.CmdVisualizzaIndice, Qt::LeftButton);
  EXPECT_EQ(f.PaginaCorrente(), "500.htm");

  f.MostraRicerca();
  QTest::keyClicks(f.TestoRicerca, "COHESION");
  QTest::keyClick(f.TestoRicerca, Qt::Key_Return);
  ASSERT_EQ(f.ElencoRicerca->count(), 2);
  EXPECT_EQ(f.ElencoRicerca->item(0)->text(), "Soils");  // contents order
  f.ElencoRicerca->setCurrentRow(1);
  QTest::mouseClick(f.CmdVisualizzaRicerca, Qt::LeftButton);
  EXPECT_EQ(f.PaginaCorrente(), "44.htm");
  // A page has to contain all the words: "cohesion" alone finds two pages, "absent" is on neither,
  // so the list is empty and the label tells the user.
  f.Cerca("cohesion absent");
  EXPECT_EQ(f.ElencoRicerca->count(), 0);
  EXPECT_FALSE(f.LblRicerca->text().isEmpty());
}

TEST_F(FakeHelpBook, ViewersAreOnePerNameAndCloseTogether) {
  FinestraGuida* a = FinestraGuidaDi("", nullptr);
  // Names are trimmed before the lookup: blanks mean the unnamed viewer, and " main " is the same
  // as "main".
  EXPECT_EQ(FinestraGuidaDi("   ", nullptr), a);
  FinestraGuida* b = FinestraGuidaDi(" main ", nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(FinestraGuidaAperta("main"), b);
  QWidget proprietario;
  EXPECT_EQ(FinestraGuidaDi("", &proprietario), a);
  // Asking again with an owner moves the existing viewer under it. A plain setParent in Qt would
  // embed it as a child panel, so the next line checks that it is still a window of its own.
  EXPECT_EQ(a->parentWidget(), &proprietario);
  EXPECT_TRUE(a->isWindow());
  ChiudiFinestreGuida();
  // Closed viewers wait for a deferred delete, which Qt does not carry out until control returns
  // to an event loop; sending these events by hand completes it before the lookups.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(FinestraGuidaAperta(""), nullptr);
  EXPECT_EQ(FinestraGuidaAperta("main"), nullptr);
}

// ---- the program's help road over the shipped books -------------------------------------

class HelpPath : public ::testing::Test {
 protected:
  // The help opener, help file, viewers and language table are shared by the whole process, so
  // each is cleared for the next test.
  void TearDown() override {
    ImpostaApriGuida({});
    AzzeraFileGuida();
    ChiudiFinestreGuida();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImpostaTabellaLingua({});
  }
  fs::path Dati() const { return VARDO_DATA_DIR; }
};

TEST_F(HelpPath, StartUpChoiceAndAMissingBookOnUse) {
  // The language code is accepted in small letters, while the book's folder carries it in
  // capitals.
  ASSERT_TRUE(ImpostaFileGuida("it", Dati(), "Vardo"));
  EXPECT_EQ(FileGuida(), Dati() / "Help" / "Vardo_IT" / "index.htm");
  ASSERT_TRUE(ImpostaFileGuida("EN", Dati(), "Vardo"));
  EXPECT_FALSE(ImpostaFileGuida("ES", Dati(), "Vardo"));
  RisponditoreTest r;
  // The refused "ES" does not leave the earlier English book in force: asking for help now fails
  // with one message and opens no viewer.
  EXPECT_FALSE(MostraGuida(nullptr, 500, ""));
  ASSERT_EQ(r.messaggi.size(), 1u);
  EXPECT_EQ(FinestraGuidaAperta(""), nullptr);
}

TEST_F(HelpPath, TopicsOpenTheirPageOrTheStartPage) {
  ASSERT_TRUE(ImpostaFileGuida("EN", Dati(), "Vardo"));
  RisponditoreTest r;
  struct Caso {
    int32_t argomento;
    const char* pagina;
    bool mostrata;
    const char* attesa;
  };
  // A topic other than 0 selects the page with that number and falls back to the start page if
  // there is none, as for 4321. With topic 0 the page name decides, and an empty name gives the
  // start page. The refused path returns false and leaves the viewer on 1130.htm from the case
  // before.
  const Caso casi[] = {
      {500, "", true, "500.htm"},    {52223, "", true, "52223.htm"},
      {0, "", true, "index.htm"},    {4321, "", true, "index.htm"},  // no page for the topic
      {0, "1130", true, "1130.htm"}, {0, "../../etc/passwd", false, "1130.htm"},
  };
  // Declared outside the loop because the viewer becomes its child, and Qt deletes children
  // together with their parent.
  QWidget proprietario;
  for (const Caso& c : casi) {
    EXPECT_EQ(MostraGuida(&proprietario, c.argomento, c.pagina), c.mostrata) << c.argomento;
    FinestraGuida* f = FinestraGuidaAperta("");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->parentWidget(), &proprietario);
    EXPECT_EQ(f->PaginaCorrente(), c.attesa) << c.argomento << " " << c.pagina;
  }
  // Falling back to the start page and refusing a path both happen without a message.
  EXPECT_TRUE(r.messaggi.empty());
}

TEST_F(HelpPath, ScreenshotsInBothLanguages) {
  // The icon theme the shell sets up at start-up, for this test only.
  const QStringList cartelle = QIcon::themeSearchPaths();
  const QString tema = QIcon::themeName();
  QIcon::setThemeSearchPaths(QStringList(cartelle) << "/usr/share/icons");
  QIcon::setThemeName("breeze");
  for (const char* lingua : {"EN", "IT"}) {
    ASSERT_TRUE(CaricaTabellaLingua(Dati(), "Vardo", lingua, 3));
    ASSERT_TRUE(ImpostaFileGuida(lingua, Dati(), "Vardo"));
    const QString coda = QString(lingua) == "EN" ? QString() : QString("-it");
    ASSERT_TRUE(MostraGuida(nullptr, 500, ""));
    FinestraGuida* f = FinestraGuidaAperta("");
    ASSERT_NE(f, nullptr);
    // Compared with the entry of the table just loaded, so the same check serves both languages.
    EXPECT_EQ(f->Schede->tabText(0).toStdString(), TestoLingua(kTestoGuidaSommario, "?"));
    // The word looked for differs by language, which proves that the matching book was opened.
    EXPECT_NE(f->Browser->toPlainText().indexOf(QString(lingua) == "EN" ? "Cohesion" : "Coesione"),
              -1);
    SalvaScreenshot(*f, "help-topic-500" + coda);
    f->MostraSommario();
    f->ElencoSommario->setCurrentItem(f->ElencoSommario->topLevelItem(0));
    f->MostraPaginaIniziale();
    SalvaScreenshot(*f, "help-contents" + coda);
    f->MostraRicerca();
    f->Cerca(QString(lingua) == "EN" ? "friction" : "attrito");
    EXPECT_GT(f->ElencoRicerca->count(), 1);
    SalvaScreenshot(*f, "help-search" + coda);
    ChiudiFinestreGuida();
    // Completes the deletion before the next language, so FinestraGuidaAperta cannot return the
    // viewer made with the previous captions.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QIcon::setThemeSearchPaths(cartelle);
  QIcon::setThemeName(tema);
}

}  // namespace
}  // namespace vardo
