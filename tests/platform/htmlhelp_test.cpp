/*
 * Drives HTMLHelp through its setters and display calls over a throwaway program folder and an
 * in-memory settings store, then checks which viewer opened, on which page, and which messages
 * were raised. RisponditoreTest must exist before the calls it watches; it gathers their messages
 * for counting. Viewers and popups are looked up apart from the HTMLHelp object, so the tables
 * that open them clear them away between rows. The last tests read registrations back from the
 * store and feed a fixed version string in place of the real one.
 */
#include "platform/htmlhelp.h"

#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWhatsThis>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "model/archivio_impostazioni.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {
namespace fs = std::filesystem;

// The folders come first because ofstream creates none. The stream is a temporary, so the file is
// flushed and closed when the statement ends.
void Scrivi(const fs::path& p, const std::string& testo) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << testo;
}

bool Contiene(const std::string& testo, const std::string& parte) {
  return testo.find(parte) != std::string::npos;
}

// The popup shown by QWhatsThis, null when none is up.
QWidget* PopupAperto() {
  // QWhatsThat is private to Qt, so it is known by its class name. A hidden window can still be
  // listed until it is deleted, hence the visibility test.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && QString(w->metaObject()->className()) == "QWhatsThat") return w;
  return nullptr;
}

// A program folder holding two books, and a registered folder beside it.
class HtmlHelpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    programma_ = dir_.path().toStdString() + "/prog";
    registrata_ = dir_.path().toStdString() + "/reg/";
    for (const char* pagina : {"a.htm", "a.HTML"})
      Scrivi(fs::path(programma_) / pagina, "<title>A</title>start");
    Scrivi(fs::path(programma_) / "guide.htm", "<title>Guide</title><p>start page</p>");
    Scrivi(fs::path(programma_) / "500.htm", "<title>Soils</title><p>soils</p>");
    Scrivi(fs::path(programma_) / "44.htm", "<title>Anchors</title><p>anchors</p>");
    // Each line is a word, a semicolon and its page. The associative links stand in a file of
    // their own, so a lookup of one kind cannot be met by the other.
    Scrivi(fs::path(programma_) / "keywords.txt", "soil;500.htm\nanchor;44.htm\n");
    Scrivi(fs::path(programma_) / "alinks.txt", "FRM_GEOTEC;500.htm\n");
    Scrivi(fs::path(programma_) / "popup.txt", ".topic 7\nSeven & more\n.topic 8\nEight\n");
    Scrivi(fs::path(registrata_) / "other.htm", "<title>Other</title>registered");
  }
  // With no event loop running, windows closed with a deferred delete would live on into the next
  // test, so those events are sent by hand. The language table is shared by the whole process and
  // is emptied for the same reason.
  void TearDown() override {
    QWhatsThis::hideText();
    ChiudiFinestreGuida();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImpostaTabellaLingua({});
  }
  void Registra(const std::string& chiave, const std::string& cartella) {
    store_.Scrivi(kNomeApplicazione, kSezioneRegistroGuida, chiave, cartella);
  }
  QTemporaryDir dir_;
  std::string programma_, registrata_;
  ImpostazioniMemoria store_;
};

TEST_F(HtmlHelpFixture, HelpFileNamesAndWhereABareNameIsFound) {
  Registra("OTHER.htm", registrata_);  // the key is found ignoring case
  Registra("gone.htm", registrata_);
  struct Caso {
    const char* nome;
    int messaggi;
    const char* messaggio;  // part of the first message
    const char* aperto;     // the start page resolved, empty when nothing opens
  };
  const std::string p = programma_ + "/";
  const Caso casi[] = {
      {"a.CHM", 1, "Compiled help files cannot be shown here.", ""},
      {"a.txt", 1, "a.txt is not a valid HTML Help file.", ""},
      {"a.htm", 0, "", "a.htm"},
      {"a.HTML", 0, "", "a.HTML"},
      {"other.htm", 0, "", "other.htm"},
      {"missing.htm", 1, "missing.htm does not exist.\nPlease make sure", ""},
      {"gone.htm", 2, "reg/gone.htm does not exist.", ""},  // registered, file missing: warns twice
  };
  for (const Caso& c : casi) {
    RisponditoreTest r;
    HTMLHelp h(store_, programma_);
    h.CHMFile(c.nome);
    h.HHDisplayContents(nullptr);
    ASSERT_EQ(static_cast<int>(r.messaggi.size()), c.messaggi) << c.nome;
    if (c.messaggi > 0) {
      EXPECT_TRUE(Contiene(r.messaggi[0], c.messaggio)) << r.messaggi[0];
    }
    FinestraGuida* f = FinestraGuidaAperta("");
    if (*c.aperto) {
      ASSERT_TRUE(f && f->isVisible()) << c.nome;
      EXPECT_EQ(f->PaginaCorrente(), c.aperto);
      EXPECT_EQ(f->Schede->currentIndex(), 0);
      EXPECT_EQ(fs::path(h.CHMFile()).filename(), c.aperto);
      EXPECT_TRUE(fs::path(h.CHMFile()).is_absolute()) << h.CHMFile();
    } else {
      EXPECT_TRUE(!f || !f->isVisible()) << c.nome;
    }
    // A viewer left open would be found by the next row and spoil one that expects none.
    ChiudiFinestreGuida();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  HTMLHelp h(store_, programma_);
  h.CHMFile("other.htm");
  RisponditoreTest r;
  h.HHDisplayIndex(nullptr);
  EXPECT_EQ(h.CHMFile(), registrata_ + "other.htm");
  // The key was stored as OTHER.htm, yet the name comes back as it was asked for.
  EXPECT_EQ(h.HHRegFileName(), "other.htm");
  EXPECT_EQ(h.HHRegFilePath(), registrata_);
  EXPECT_TRUE(h.HHRegFileExists());
}

TEST_F(HtmlHelpFixture, DisplaysWindowsByNameAndTheGuardedHandle) {
  RisponditoreTest r;
  HTMLHelp h(store_, programma_);
  // Asking for the handle before anything has opened gives null and also raises a message, which
  // counts in the totals below.
  EXPECT_EQ(h.HHWndHandle(), nullptr);
  ASSERT_EQ(r.messaggi.size(), 1u);
  EXPECT_EQ(r.messaggi[0], "No HTML Help window handle to retrieve.");

  h.CHMFile("guide.htm");
  // A name of blanks stands for the default viewer, found under the empty name; " side " further
  // down is likewise trimmed to side.
  h.HHWindow("   ");
  h.HHTopicID(500);
  h.HHDisplayTopicID(nullptr);
  FinestraGuida* predefinita = FinestraGuidaAperta("");
  ASSERT_NE(predefinita, nullptr);
  EXPECT_EQ(h.HHWndHandle(), predefinita);
  EXPECT_EQ(predefinita->PaginaCorrente(), "500.htm");

  h.HHTopicID(999);  // no page: nothing opens, the handle stays
  h.HHWindow(" side ");
  h.HHDisplayTopicID(nullptr);
  EXPECT_EQ(h.HHWndHandle(), predefinita);
  h.HHTopicURL("44.htm");
  // Qt deletes children with their parent, so a viewer still owned by this widget goes with it
  // when the test ends, before h does.
  QWidget chiamante;
  h.HHShowOnTop(true);
  h.HHDisplayTopicURL(&chiamante);
  FinestraGuida* laterale = FinestraGuidaAperta("side");
  ASSERT_NE(laterale, nullptr);
  EXPECT_NE(laterale, predefinita);
  EXPECT_EQ(laterale->parentWidget(), &chiamante);
  EXPECT_EQ(h.HHWndHandle(), laterale);
  // The search reuses the side viewer: it moves from 44.htm back to the start page and to tab 2.
  h.HHDisplaySearch(&chiamante);
  EXPECT_EQ(laterale->Schede->currentIndex(), 2);
  EXPECT_EQ(laterale->PaginaCorrente(), "guide.htm");

  h.HHClose();
  const std::size_t prima = r.messaggi.size();
  EXPECT_EQ(h.HHWndHandle(), nullptr);  // closed, not a stale pointer
  EXPECT_EQ(r.messaggi.size(), prima + 1);
  // Still the one message from the opening check, so the missing topic 999 was passed over in
  // silence.
  EXPECT_EQ(prima, 1u);
  h.HHDeleteJumpURLSysMenu(nullptr);
}

TEST_F(HtmlHelpFixture, LookupsOpenThePageFoundElseTheDefaultElseTheMessage) {
  struct Caso {
    bool collegamento;
    const char* elenco;
    const char* predefinita;
    const char* messaggio;
    const char* pagina;  // page shown by the named viewer, empty when it shows none
    int messaggi;
  };
  // In the first row none has no entry and ANCHOR matches anchor whatever its case, giving 44.htm.
  // In the second the default page opens and the message is kept back; with no default it is
  // raised, and with neither the lookup ends in silence.
  const Caso casi[] = {
      {false, "none; ANCHOR", "", "", "44.htm", 0},
      {false, "none", "500.htm", "Not found", "500.htm", 0},
      {false, "none", "", "Not found", "", 1},
      {false, "none", "", "", "", 0},
      {true, "frm_geotec", "", "", "500.htm", 0},
      {true, "soil", "", "", "", 0},  // a keyword is no associative link
      {true, "none", "", "No link", "", 1},
  };
  for (const Caso& c : casi) {
    RisponditoreTest r;
    HTMLHelp h(store_, programma_);
    h.CHMFile("guide.htm");
    // The result goes to a named viewer, so it cannot be confused with the start page, which a
    // keyword lookup opens in the default one.
    h.HHWindow("look");
    h.HHDefaultURL(c.predefinita);
    h.HHMsgText(c.messaggio);
    h.HHMsgTitle("Title");
    if (c.collegamento) {
      h.HHALink(c.elenco);
      h.HHDisplayALink(nullptr);
    } else {
      h.HHKeyword(c.elenco);
      h.HHDisplayKeyword(nullptr);
      FinestraGuida* predefinita = FinestraGuidaAperta("");
      ASSERT_NE(predefinita, nullptr);  // the keyword lookup opens the start page first
      EXPECT_EQ(predefinita->PaginaCorrente(), "guide.htm");
    }
    FinestraGuida* f = FinestraGuidaAperta("look");
    if (*c.pagina) {
      ASSERT_TRUE(f && f->isVisible()) << c.elenco;
      EXPECT_EQ(f->PaginaCorrente(), c.pagina) << c.elenco;
      EXPECT_EQ(h.HHWndHandle(), f);
    } else {
      EXPECT_TRUE(!f || !f->isVisible()) << c.elenco;
    }
    ASSERT_EQ(static_cast<int>(r.messaggi.size()), c.messaggi) << c.elenco;
    if (c.messaggi) {
      EXPECT_EQ(r.messaggi[0], c.messaggio);
    }
    ChiudiFinestreGuida();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(HtmlHelpFixture, PopupsByTypeAndTheStyleResetAfterEach) {
  ImpostaTabellaLingua(LeggiTabellaLingua("98249;;;Text from the table\n", 3));
  struct Caso {
    // 1 takes a topic from a file, 2 a text from the language table by its id, 4 the text given. 0
    // and 3 show nothing and leave the style alone.
    int32_t tipo;
    int32_t id;
    const char* file;
    const char* testo;
    const char* mostrato;  // text of the popup, empty when none shows
    // A reset does not follow from a popup being shown: topic 9 shows none and still resets, while
    // popup.htm, id 98248 and an empty text keep the style.
    bool azzera;           // the style returns to its defaults
  };
  const Caso casi[] = {
      {0, 0, "", "Given", "", false},
      {1, 7, "popup.txt", "", "Seven & more", true},
      {1, 9, "popup.txt", "", "", true},  // no such topic
      {1, 7, "popup.htm", "", "", false},
      {1, 7, "../popup.txt", "", "", true},
      {2, 98249, "", "", "Text from the table", true},
      {2, 98248, "", "", "", false},  // an id without text
      {3, 7, "popup.txt", "Given", "", false},
      {4, 0, "", "Given", "Given", true},
      {4, 0, "", "", "", false},
  };
  QWidget chiamante;
  for (const Caso& c : casi) {
    QWhatsThis::hideText();
    RisponditoreTest r;
    HTMLHelp h(store_, programma_);
    h.CHMFile("guide.htm");
    h.HHPopupType(c.tipo);
    h.HHPopupID(c.id);
    h.HHPopupFile(c.file);
    h.HHPopupText(c.testo);
    // Text colour, font and weight are moved away from their defaults, so a style that was reset
    // can be told from one that was kept.
    h.HHPopupTextColor(0x0000FF);
    h.HHPopupBackColor(0xE0FFFF);
    h.HHPopupCustomTextColor(0x800000);
    h.HHPopupTextFont("Courier");
    h.HHPopupTextBold(true);
    h.HHDisplayPopup(&chiamante);
    QWidget* popup = PopupAperto();
    const std::string tipo = std::to_string(c.tipo) + " " + std::to_string(c.id) + " " + c.file;
    // Only whether the text is empty is read here, as the sign that a popup must be up.
    if (*c.mostrato) {
      ASSERT_NE(popup, nullptr) << tipo;
    } else {
      EXPECT_EQ(popup, nullptr) << tipo;
    }
    const StilePopup& s = h.StileCorrentePopup();
    if (c.azzera) {
      EXPECT_EQ(s.coloreTesto, 0u) << tipo;
      EXPECT_EQ(s.coloreSfondoPersonale, 0u) << tipo;
      EXPECT_EQ(s.coloreTestoPersonale, 0u) << tipo;
      EXPECT_EQ(s.carattere, "Arial") << tipo;
      EXPECT_FALSE(s.grassetto) << tipo;
    } else {
      EXPECT_EQ(s.coloreTesto, 0x0000FFu) << tipo;
      EXPECT_EQ(s.carattere, "Courier") << tipo;
      EXPECT_TRUE(s.grassetto) << tipo;
    }
    if (c.tipo == 1 && std::string(c.file) == "popup.htm") {
      EXPECT_TRUE(!r.messaggi.empty() && Contiene(r.messaggi[0], "is not a valid popup file."))
          << tipo;
    }
  }
}

TEST(TestoRiccoPopup, FontFlagsAndColoursBecomeTheStyleOfThePopup) {
  StilePopup s;
  s.dimensione.clear();
  // The angle brackets are escaped and the line break becomes a br element, so the text cannot
  // alter the markup around it.
  EXPECT_EQ(TestoRiccoPopup("a<b>\nc", s, false),
            "<div style=\"font-family:'Arial'; font-size:10pt;\">a&lt;b&gt;<br>c</div>");
  EXPECT_EQ(s.dimensione, "10");  // the default is stored back
  s.grassetto = s.corsivo = s.sottolineato = true;
  s.coloreTesto = 0x0000FF;  // red as 0x00BBGGRR
  s.coloreSfondo = 0xFFFFFF;
  s.coloreTestoPersonale = 0xFF0000;   // blue
  s.coloreSfondoPersonale = 0x00FFFF;  // yellow
  EXPECT_EQ(
      TestoRiccoPopup("x", s, false),
      "<div style=\"font-family:'Arial'; font-size:10pt; font-weight:bold; font-style:italic; "
      "text-decoration:underline; color:#ff0000; background-color:#ffffff;\">x</div>");
  // The last argument picks the second pair of colours. The low byte is red, so 0x00FFFF has red
  // FF, green FF and blue 00 and is written #ffff00.
  EXPECT_TRUE(Contiene(TestoRiccoPopup("x", s, true), "color:#0000ff; background-color:#ffff00;"));
}

TEST_F(HtmlHelpFixture, PopupScreenshot) {
  HTMLHelp h(store_, programma_);
  h.CHMFile("guide.htm");
  h.HHPopupType(4);
  h.HHPopupText("Cohesion: the shear strength of the soil under no normal stress.");
  h.HHPopupCustomColors(true);
  h.HHPopupCustomTextColor(0x202020);
  h.HHPopupCustomBackColor(0xE1FFFF);
  h.HHPopupTextFont("DejaVu Sans");
  h.HHPopupTextItalic(true);
  QWidget chiamante;
  h.HHDisplayPopup(&chiamante);
  QWidget* popup = PopupAperto();
  ASSERT_NE(popup, nullptr);
  SalvaScreenshot(*popup, "help-popup");
}

TEST_F(HtmlHelpFixture, RegistrationWritesTheFolderAndRemovesTheKey) {
  Registra("other.htm", registrata_);
  const std::string libro = programma_ + "/sub/book.htm";
  Scrivi(libro, "<title>Book</title>");
  struct Caso {
    bool registra;
    std::string nome;
    const char* messaggio;  // part of the only message, empty when none
  };
  // The rows share one store and their order matters: other.htm must still be registered in the
  // first, where the file name alone counts and the other folder does not help, and is removed by
  // the sixth. An empty name does nothing, silently, both ways.
  const Caso casi[] = {
      {true, "/elsewhere/other.htm", "is already registered.  HHRegister will not be run"},
      {true, "a.htm", "Cannot register a.htm without having a supplied path.\""},
      {true, "book.chm", "book.chm is not a valid HTML Help file."},
      {true, libro, ""},
      {false, "never.htm", "The file never.htm is not registered.  HHUnRegister will not be run"},
      {false, "other.htm", ""},
      {true, "", ""},
      {false, "", ""},
  };
  for (const Caso& c : casi) {
    RisponditoreTest r;
    HTMLHelp h(store_, programma_);
    if (c.registra)
      h.HHRegister(c.nome);
    else
      h.HHUnRegister(c.nome);
    ASSERT_EQ(r.messaggi.size(), *c.messaggio ? 1u : 0u) << c.nome;
    if (*c.messaggio) {
      EXPECT_TRUE(Contiene(r.messaggi[0], c.messaggio)) << r.messaggi[0];
    }
    if (!c.registra && c.messaggio[0] == '\0' && !c.nome.empty()) {
      EXPECT_TRUE(h.HHRegFileName().empty());
      EXPECT_TRUE(h.HHRegFilePath().empty());
    }
  }
  EXPECT_EQ(store_.Chiavi(kNomeApplicazione, kSezioneRegistroGuida),
            std::vector<std::string>{"book.htm"});
  EXPECT_EQ(store_.Leggi(kNomeApplicazione, kSezioneRegistroGuida, "book.htm", ""),
            programma_ + "/sub/");
  HTMLHelp h(store_, programma_);
  // The page lies in sub, not in the program folder itself, so the bare name can be found only
  // through the registration made above.
  h.CHMFile("book.htm");
  h.HHDisplayContents(nullptr);
  EXPECT_EQ(h.CHMFile(), libro);
}

TEST(HtmlHelpVersions, MinimumsAndReleaseNamesOverInjectedVersions) {
  struct Caso {
    const char* versione;
    int32_t guida;
    int32_t browser;
    bool esito;
    const char* nomeGuida;
    const char* nomeBrowser;
  };
  const Caso casi[] = {
      {"4.74.8702.00", 16, 256, true, "1.3", "unknown"},
      {"4.74.8702.00", 15, 256, false, "unknown", "unknown"},
      {"4.74.8702.00", 27, 256, false, "unknown", "unknown"},
      {"4.74.8702.00", 26, 274, false, "1.3", "unknown"},
      {"10.0.0.0", 26, 273, true, "unknown", "unknown"},
      {"5.00.2614.3500", 16, 270, false, "unknown", "5.0b (Windows 98 SE)"},
      {"5.00.2614.3500", 16, 269, true, "unknown", "5.0b (Windows 98 SE)"},
  };
  ImpostazioniMemoria store;
  for (const Caso& c : casi) {
    HTMLHelp h(store, "/prog");
    h.ImpostaLetturaVersione([&] { return std::string(c.versione); });
    EXPECT_EQ(h.HHVerifyMinConfig(c.guida, c.browser), c.esito)
        << c.versione << " " << c.guida << " " << c.browser;
    EXPECT_EQ(h.HHFriendlyName(), c.nomeGuida) << c.versione << " " << c.guida;
    EXPECT_EQ(h.IEFriendlyName(), c.nomeBrowser) << c.versione << " " << c.browser;
  }
  HTMLHelp h(store, "/prog");
  EXPECT_TRUE(h.HHInstalled());
  const QString versione = QString::fromStdString(h.HHVersion());
  EXPECT_TRUE(QRegularExpression("^6\\.\\d\\d\\.\\d\\d\\.\\d\\d$").match(versione).hasMatch())
      << versione.toStdString();
  EXPECT_EQ(h.IEVersion(), h.HHVersion());
  EXPECT_EQ(h.HHFriendlyName(), "unknown");
  EXPECT_EQ(h.HHSetHelpFile(1), "/prog/data/Help/Library.htm");
  // Only choice 1 is placed under the program folder; 2 gives a bare name, 0 and 3 an empty
  // string.
  EXPECT_EQ(h.HHSetHelpFile(2), "Library.txt");
  EXPECT_EQ(h.HHSetHelpFile(0), "");
  EXPECT_EQ(h.HHSetHelpFile(3), "");
}

}  // namespace
}  // namespace vardo
