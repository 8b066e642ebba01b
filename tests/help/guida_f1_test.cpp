// The help books against what the windows hand to the help: every topic that F1, a help
// button or the help command can open names a page in both books, every page shows its
// pictures, and F1 in a window opens its page.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "../support/screenshot.h"
#include "dem/frm_geotecdem.h"
#include "editor/frm_aiutidisegno.h"
#include "editor/frm_coordinate.h"
#include "editor/frm_disegno.h"
#include "editor/frm_excavation.h"
#include "editor/frm_gensup.h"
#include "editor/frm_gradonature.h"
#include "editor/frm_template.h"
#include "editor/frm_tower.h"
#include "exchange/cdxf.h"
#include "exchange/frm_loaddxf.h"
#include "model/lingua.h"
#include "model/porta_utente.h"
#include "model/progetto.h"
#include "model/unita.h"
#include "platform/chart.h"
#include "platform/finestra_guida.h"
#include "platform/guida.h"
#include "prefs/frm_converter_unit_user.h"
#include "prefs/frm_options.h"
#include "print/frm_back.h"
#include "print/frm_grafico2.h"
#include "print/frm_preview.h"
#include "print/frm_setupprinter.h"
#include "reinforced/comandi_tr.h"
#include "reinforced/frm_out_terrarinforzata.h"
#include "reinforced/frm_terrarinforzata_fattoririduttivi.h"
#include "reinforced/frm_tipologie_elenco_rinforzi.h"
#include "reinforced/frm_tipologie_terrarinforzata.h"
#include "reinforced/stato_finestra_tr.h"
#include "render/frm_mappacolori.h"
#include "report/frm_esporta.h"
#include "report/frm_esporta_opz.h"
#include "seismic/frm_arias.h"
#include "seismic/frm_maps.h"
#include "seismic/frm_parametrisismici.h"
#include "seismic/frm_parametrisismici_opcm.h"
#include "seismic/frm_parametrisismici_ro.h"
#include "soils/frm_datigen.h"
#include "soils/frm_geotec.h"
#include "soils/frm_geotec_rock.h"
#include "soils/frm_geotecincrementopneutre.h"
#include "soils/frm_opzpenetrometrie.h"
#include "soils/frm_piezometri.h"
#include "soils/frm_tablerock.h"
#include "trench/frm_trincee.h"
#include "works/frm_momentoplasticizzazione.h"
#include "works/frm_outpali.h"
#include "works/frm_rinforzo.h"
#include "works/frm_strengcalculation.h"
#include "works/frm_tipologie_muri.h"
#include "works/frm_tipologie_pali.h"
#include "works/frm_tipologie_tiranti.h"

namespace vardo {

// Defined in finestra_sezione.cpp and declared here by hand, because including the section
// window's header would clash with the works' headers. It has to stay outside the unnamed
// namespace below: inside, it would name another function, local to this file, and the link would
// fail. The QWidget return type spares this file the window's class.
std::unique_ptr<QWidget> FinestraSezione(Progetto& p);

namespace {

namespace fs = std::filesystem;

// Each book is a folder below this one, and its pages, pictures and lists are found relative to
// that folder.
const fs::path kGuide = fs::path(VARDO_DATA_DIR) / "Help";
const char* const kLibri[] = {"Vardo_EN", "Vardo_IT"};

// A file that cannot be opened gives an empty string and no error. Callers must notice that
// themselves, as the list check does by counting lines.
std::string Leggi(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The targets of one attribute of a page ("src" of the pictures, "href" of the links).
std::vector<std::string> Attributi(const std::string& html, const std::string& tag,
                                   const std::string& attributo) {
  std::vector<std::string> r;
  // Group 1 is the text between the quotes. The word boundary after the tag keeps "a" from
  // matching a longer tag name such as "abbr", and [^>]* keeps the search inside one tag. Only
  // values in double quotes are found.
  const std::regex re("<" + tag + "\\b[^>]*\\b" + attributo + "=\"([^\"]*)\"", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator();
       ++it)
    r.push_back((*it)[1]);
  return r;
}

// What is wrong with a page of a book: missing, or naming a picture or a page of the book that
// is not there.
std::vector<std::string> DifettiPagina(const fs::path& libro, const std::string& pagina) {
  const fs::path p = libro / pagina;
  // With no page there is nothing to parse, so this is the one defect returned. Otherwise all the
  // defects are gathered, and one run shows every missing picture and link.
  if (!fs::is_regular_file(p)) return {libro.filename().string() + ": no page " + pagina};
  std::vector<std::string> d;
  const std::string html = Leggi(p);
  for (const std::string& img : Attributi(html, "img", "src"))
    if (!fs::is_regular_file(libro / img))
      d.push_back(libro.filename().string() + "/" + pagina + ": no picture " + img);
  // Taken by value, because the anchor is cut off below.
  for (std::string a : Attributi(html, "a", "href")) {
    // Web addresses and anchors within the same page name no file of the book.
    if (a.rfind("https:", 0) == 0 || a.rfind("#", 0) == 0) continue;
    // "3300.htm#dati" becomes "3300.htm". Without a '#', find gives npos and substr keeps the
    // whole text.
    a = a.substr(0, a.find('#'));
    if (!fs::is_regular_file(libro / a))
      d.push_back(libro.filename().string() + "/" + pagina + ": link to missing " + a);
  }
  return d;
}

// Topic 3300 stands for "3300.htm", and zero or less for the index page. A topic of 0 therefore
// passes here when the index is in order, so callers that need a page of their own check for a
// positive number first. Failures are not fatal, and the remaining books and topics are still
// checked.
void PaginaDelTopic(int32_t argomento, const std::string& dove) {
  SCOPED_TRACE(dove + ", topic " + std::to_string(argomento));
  const std::string pagina = argomento > 0 ? std::to_string(argomento) + ".htm" : "index.htm";
  for (const char* libro : kLibri)
    for (const std::string& d : DifettiPagina(kGuide / libro, pagina)) ADD_FAILURE() << d;
}

TEST(HelpBooks, BothBooksHoldTheSamePagesWithTheirPicturesAndListsThatNameThem) {
  // Page names by book, filled in the first pass. The list checks look names up here and the final
  // comparison uses both sets.
  std::map<std::string, std::set<std::string>> pagine;
  for (const char* libro : kLibri) {
    SCOPED_TRACE(libro);
    const fs::path cartella = kGuide / libro;
    // Takes the .htm files directly in the book's folder; subfolders are not entered.
    for (const auto& e : fs::directory_iterator(cartella))
      if (e.path().extension() == ".htm") pagine[libro].insert(e.path().filename().string());
    for (const std::string& p : pagine[libro])
      for (const std::string& d : DifettiPagina(cartella, p)) ADD_FAILURE() << d;
    // Every line of the contents, the index and the links names a page that is there: the
    // viewer skips a line that does not, and the entry would be lost without a word.
    for (const char* elenco : {"toc.txt", "keywords.txt", "alinks.txt"}) {
      std::istringstream righe(Leggi(cartella / elenco));
      std::string riga;
      int n = 0;
      while (std::getline(righe, riga)) {
        if (riga.empty()) continue;
        ++n;
        // The page is the last field: "Results;3300.htm" gives "3300.htm". On a line without ';',
        // rfind gives npos, npos + 1 wraps to 0, and the whole line is taken as the name.
        const std::string pagina = riga.substr(riga.rfind(';') + 1);
        EXPECT_TRUE(pagine[libro].count(pagina)) << elenco << ": " << riga;
      }
      // A missing or empty list would pass the loop without a single check; the count turns that
      // into a failure.
      EXPECT_GT(n, 0) << elenco;
    }
  }
  // The sets must be equal, so a page present in just one language fails whichever book it is in.
  EXPECT_EQ(pagine["Vardo_EN"], pagine["Vardo_IT"]);
}

// Gives the windows a language table and a small project to open on, and takes down the global
// help and language settings after each test.
class GuidaF1 : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fatal: when the table does not load, the test body is not run.
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
    // Element 0 is filler, so this makes one soil layer. The three arrays run in parallel by layer
    // and must keep the same length.
    p_.StratiTerreno.resize(2);
    p_.TestiStrati.resize(2);
    p_.ModelloSezione.PoligoniStrati.resize(2);
    ImpostaUnita(p_);
  }
  // These settings outlive the test. The handler matters most: the F1 test installs one that
  // refers to a local vector, and it must be gone before anything else asks for help.
  void TearDown() override {
    ImpostaApriGuida({});
    AzzeraFileGuida();
    ImpostaTabellaLingua({});
  }
  Progetto p_;
  RisponditoreTest risposte_;
};

TEST_F(GuidaF1, EveryWindowsTopicNamesAPageOfBothBooksWithItsPictures) {
  // These three are declared ahead of the factories because the windows built below are handed
  // references to them, so they must outlive every window.
  cDxf lettore;
  Chart grafico;
  RecordDatiMomentoPlastico momento;
  // Both functions return shared state by reference. Resetting it keeps the result independent of
  // tests that ran earlier in the same process.
  variabiliFinestraTR() = {};
  statoTerreRinforzate() = {};
  using Fabbrica = std::function<std::unique_ptr<QWidget>()>;
  // Factories, not finished windows: each window is built when its turn comes and destroyed before
  // the next, so no two from this list exist at once. The text names the window in failure
  // messages.
  const std::vector<std::pair<const char*, Fabbrica>> finestre = {
      {"soils", [&] { return std::make_unique<FRM_GEOTEC>(p_); }},
      {"general data", [&] { return std::make_unique<FRM_DATIGEN>(p_); }},
      {"rock layers", [&] { return std::make_unique<FRM_GEOTEC_ROCK>(p_); }},
      {"excess pore pressure",
       [&] { return std::make_unique<FRM_GEOTECINCREMENTOPNEUTRE>(p_, 1); }},
      {"anchor types", [&] { return std::make_unique<FRM_TIPOLOGIE_TIRANTI>(p_); }},
      {"reinforcing elements",
       [&] { return std::make_unique<FRM_RINFORZO>(p_, ServiziRinforzo{}); }},
      {"anchor strength",
       [&] { return std::make_unique<FRM_STRENGCALCULATION>(p_.DatiCalcoloResistenza); }},
      {"plastic moment", [&] { return std::make_unique<FRM_MomentoPlasticizzazione>(momento); }},
      {"seismic parameters", [&] { return std::make_unique<FRM_PARAMETRISISMICI>(p_); }},
      {"seismic zones", [&] { return std::make_unique<FRM_PARAMETRISISMICI_OPCM>(p_); }},
      {"seismic map",
       [&] { return std::make_unique<FRM_PARAMETRISISMICI_RO>(fs::path("/nonexistent/map.png")); }},
      {"trenches", [&] { return std::make_unique<FRM_Trincee>(p_, std::function<void()>{}); }},
      {"DXF import", [&] { return std::make_unique<FRM_LoadDXF>(p_, lettore); }},
      {"section", [&] { return FinestraSezione(p_); }},
      {"options", [&] { return std::make_unique<FRM_Options>(); }},
      {"unit converter", [&] { return std::make_unique<FRM_CONVERTER_UNIT_USER>(); }},
      {"slice chart", [&] { return std::make_unique<grafico2>(); }},
      {"back analysis", [&] { return std::make_unique<FRM_back>(0, nullptr); }},
      {"colour map", [&] { return std::make_unique<FRM_MAPPACOLORI>(p_); }},
      {"free-form surfaces", [&] { return std::make_unique<FRM_GenSup>(p_); }},
      {"vertex table",
       [&] { return std::make_unique<FRM_COORDINATE>(p_, TipoLineaTabella::Profilo, 0); }},
      {"print preview", [&] { return std::make_unique<frm_Preview>(grafico); }},
      {"printer setup", [&] { return std::make_unique<FRM_SetupPrinter>(); }},
      {"walls", [&] { return std::make_unique<FRM_TIPOLOGIE_MURI>(p_); }},
      {"piles", [&] { return std::make_unique<FRM_TIPOLOGIE_PALI>(p_); }},
      {"pile results", [&] { return std::make_unique<FRM_OUTPALI>(p_, std::function<void()>{}); }},
      {"excavation", [&] { return std::make_unique<FRM_EXCAVATION>(p_, nullptr); }},
      {"benching", [&] { return std::make_unique<FRM_Gradonature>(p_, nullptr, nullptr); }},
      {"tower", [&] { return std::make_unique<FRM_TOWER>(p_, nullptr, nullptr); }},
      {"template",
       [&] { return std::make_unique<FRM_TEMPLATE>(p_, 3, "/nonexistent/template.000", nullptr); }},
      {"drawing aids", [&] { return std::make_unique<FRM_AIUTIDISEGNO>(); }},
      {"piezometers", [&] { return std::make_unique<FRM_PIEZOMETRI>(p_); }},
      {"penetration tests", [&] { return std::make_unique<FRM_OPZPENETROMETRIE>(p_); }},
      {"rock table", [&] { return std::make_unique<FRM_TableRock>(); }},
      {"accelerogram", [&] { return std::make_unique<FRM_ARIAS>(p_); }},
      {"report options", [&] { return std::make_unique<FRM_ESPORTA_OPZ>(p_); }},
      {"DEM soil data", [&] { return std::make_unique<FRM_GEOTECDEM>(p_); }},
      {"compound-check results", [&] { return std::make_unique<FRM_OUT_TERRARINFORZATA>(p_); }},
      {"reduction factors",
       [&] {
         // The path names no file on purpose: the window has to open, and know its topic, without
         // an archive.
         return std::make_unique<FRM_TERRARINFORZATA_FATTORIRIDUTTIVI>("/nonexistent/archive.dat",
                                                                       "");
       }},
      {"products archive",
       [&] {
         return std::make_unique<FRM_TIPOLOGIE_ELENCO_RINFORZI>(p_, ServiziElencoRinforzi{});
       }},
  };
  for (const auto& [nome, fabbrica] : finestre) {
    // The window is not shown: its topic is asked for directly, without a key press. The key
    // itself is tested in F1InAWindowOpensItsPageOfTheBookInUse.
    std::unique_ptr<QWidget> w = fabbrica();
    const int32_t argomento = ArgomentoGuidaF1(w.get());
    // Needed beside the page check, which would accept 0 as the index page.
    EXPECT_GT(argomento, 0) << nome << ": F1 opens no page of its own";
    PaginaDelTopic(argomento, nome);
  }
  // The map and the report are one window each for the program.
  FRM_MAPS& mappa = FRM_MAPS::Istanza(nullptr);
  // Istanza hands out a shared window that the test does not own, so it is closed and not deleted
  // here.
  EXPECT_GT(ArgomentoGuidaF1(&mappa), 0) << "maps: F1 opens no page of its own";
  PaginaDelTopic(ArgomentoGuidaF1(&mappa), "maps");
  mappa.close();
  FRM_ESPORTA* relazione = FRM_ESPORTA::Istanza(true);
  ASSERT_NE(relazione, nullptr);
  EXPECT_GT(ArgomentoGuidaF1(relazione), 0) << "report: F1 opens no page of its own";
  PaginaDelTopic(ArgomentoGuidaF1(relazione), "report");
  relazione->close();
  // No event loop runs in the test, so deletions posted by the two close() calls would stay
  // pending. Sending them now clears them before the next window is built.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The design window of reinforced earth: every data page, its help buttons and its help tab.
  Progetto muro;
  // A separate project, so that the product archive set up below does not affect the windows built
  // on p_.
  AzzeraProgetto(muro);
  ImpostaUnita(muro);
  muro.ArchivioRinforzi.resize(2);  // one product: the archive counts as read, no editor pops up
  auto* tr = new FRM_TIPOLOGIE_TERRARINFORZATA(muro);
  // The test deletes the window itself further down; if closing also deleted it, that would be a
  // second delete of the same object.
  tr->setAttribute(Qt::WA_DeleteOnClose, false);
  for (int i = 0; i < tr->TabControl2->count(); ++i) {
    // The F1 topic depends on the page in front, so each page is brought forward before asking.
    tr->TabControl2->setCurrentIndex(i);
    PaginaDelTopic(ArgomentoGuidaF1(tr), "reinforced earth, data page " + std::to_string(i));
    // A page with topic 0 has no text for the help pane and is passed over.
    if (ArgomentoGuidaPaginaTR(i) != 0)
      PaginaDelTopic(ArgomentoGuidaPaginaTR(i), "reinforced earth help pane");
  }
  delete tr;
  // These names are the keys of the lookup, mixed upper and lower case included. They are plain
  // text, so the compiler does not notice when a button is renamed.
  for (const char* pulsante :
       {"cmd_help_Gen", "Cmd_Help_Datigeometrici", "cmd_Help_Carichidistribuiti",
        "cmd_help_posizione", "cmd_help_terreni", "Cmd_help_fattorisicurezza", "Cmd_Help_Analisi",
        "Command4"}) {
    EXPECT_GT(ArgomentoPulsanteGuidaTR(pulsante), 0) << pulsante;
    PaginaDelTopic(ArgomentoPulsanteGuidaTR(pulsante), pulsante);
  }

  // The main window: the help command by program mode, F1 by mode and side-panel page.
  for (int32_t modo : {0, 1, 2, 5, 11}) {
    // No check for a positive topic here: a mode without a page of its own may open the index.
    PaginaDelTopic(ArgomentoGuidaPerModo(modo), "help command, mode " + std::to_string(modo));
    // Eight side-panel pages, 0 to 7, for each of the five modes: 40 combinations, and each must
    // give a page of its own.
    for (int scheda = 0; scheda < 8; ++scheda) {
      const int32_t a = ArgomentoGuidaF1Editor(modo, scheda);
      EXPECT_GT(a, 0) << "mode " << modo << " page " << scheda;
      PaginaDelTopic(
          a, "main window F1, mode " + std::to_string(modo) + " page " + std::to_string(scheda));
    }
  }
}

TEST_F(GuidaF1, F1InAWindowOpensItsPageOfTheBookInUse) {
  for (const char* codice : {"EN", "IT"}) {
    SCOPED_TRACE(codice);
    // Selects the book by language code and must come before the key press, as the folder of the
    // opened page is checked below.
    ASSERT_TRUE(ImpostaFileGuida(codice, VARDO_DATA_DIR, "Vardo"));
    std::vector<QUrl> aperte;
    // Stands in for the viewer: it notes the address and returns true, so no help window opens. It
    // refers to this round's vector, which is why it is installed again for each language.
    ImpostaApriGuida([&aperte](const QUrl& u) {
      aperte.push_back(u);
      return true;
    });
    FRM_Trincee f(p_, {});
    f.show();
    f.activateWindow();
    // Key presses depend on the window being active, which the window system grants with a delay.
    // Fatal, because without it the missing page would say nothing about the help.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The key goes to a field, not to the window, so the topic has to be found from a control
    // inside it, as when a user is typing.
    QTest::keyClick(f.TxtGamma, Qt::Key_F1);
    // Exactly one: a key handled by both the field and the window would open the page twice. Fatal
    // because aperte[0] is read next.
    ASSERT_EQ(aperte.size(), 1u);
    const fs::path pagina = aperte[0].toLocalFile().toStdString();
    EXPECT_EQ(pagina.filename(), std::to_string(kGuidaTrincee) + ".htm");
    // The folder shows that the page comes from the book of the chosen language, as the file name
    // is the same in both.
    EXPECT_EQ(pagina.parent_path().filename(), std::string("Vardo_") + codice);
  }
}

TEST(HelpBooks, TheViewerShowsThePicturesOfAPageFromTheBooksPictureFolder) {
  // This test does not use the fixture, so it loads the language table itself and has to clear it
  // at the end.
  ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "EN", 3));
  for (const char* libro : kLibri) {
    SCOPED_TRACE(libro);
    FinestraGuida f;
    // The book is opened first, through its index; MostraPagina then takes a page name relative to
    // it.
    ASSERT_TRUE(f.ApriLibro(kGuide / libro / "index.htm"));
    ASSERT_TRUE(f.MostraPagina("3300.htm"));
    f.show();
    QApplication::processEvents();
    // The expected pictures are read from the page's own source, so the test follows the page when
    // its pictures change.
    const std::vector<std::string> immagini =
        Attributi(Leggi(kGuide / libro / "3300.htm"), "img", "src");
    // Without a picture the loop below would check nothing and the test would pass.
    ASSERT_FALSE(immagini.empty());
    for (const std::string& img : immagini) {
      // Asks the document for the picture under the name used in the page. A valid result means
      // that the viewer resolved that name to an image; a name it could not resolve comes back
      // invalid.
      const QVariant r = f.Browser->document()->resource(QTextDocument::ImageResource,
                                                         QUrl(QString::fromStdString(img)));
      EXPECT_TRUE(r.isValid()) << img << " is not shown";
    }
    SalvaScreenshot(f, QString("help-results-page-%1").arg(libro));
    // The books are listed English first, so the switch at the end of the first round gives the
    // second its Italian texts. The old table is cleared before the new one is loaded.
    ImpostaTabellaLingua({});
    ASSERT_TRUE(CaricaTabellaLingua(VARDO_DATA_DIR, "Vardo", "IT", 3));
  }
  // Closes the help windows while the language table is still loaded, then clears the table for
  // the tests that follow.
  ChiudiFinestreGuida();
  ImpostaTabellaLingua({});
}

}  // namespace
}  // namespace vardo
