/*
 * Tests the reading of a help book, from its list and page parsers to a whole book on disk. The
 * parsers are fed strings directly, then a fixture writes a small book into a temporary folder and
 * opens it through LibroGuida::Apri, which takes the index page and finds the lists beside it. The
 * last test opens the Italian and English books under VARDO_DATA_DIR and checks that their list
 * entries lead to existing pages.
 */
#include "model/libro_guida.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace vardo {
namespace {
namespace fs = std::filesystem;

TEST(LibroGuida, PageNamesThatLeaveTheBookAreRefused) {
  // A page must be a bare file name with an htm or html ending. The part from '#' on is not
  // counted, so "#campi" alone leaves no name. Slashes, backslashes and a drive colon are refused
  // because they could lead out of the book's folder.
  const std::pair<const char*, bool> casi[] = {
      {"500.htm", true},     {"Index.HTML", true}, {"500.htm#campi", true},
      {"../500.htm", false}, {"a/500.htm", false}, {"a\\500.htm", false},
      {"/etc/x.htm", false}, {"..htm", false},     {"c:x.htm", false},
      {"500.txt", false},    {"", false},          {"#campi", false},
  };
  for (const auto& [nome, ok] : casi) EXPECT_EQ(PaginaDelLibro(nome), ok) << nome;
}

TEST(LibroGuida, MalformedListLinesAreSkipped) {
  // Three of the nine lines survive: the first, despite the byte order mark and the carriage
  // return, the second, with the blanks around its title trimmed, and the last, which has no line
  // end. A line needs a depth of at least 1, a title, a page inside the book and exactly three
  // fields.
  const auto sommario = LeggiSommarioGuida(
      "\xEF\xBB\xBF"
      "1;Start;index.htm\r\n"
      "2; Soils ;500.htm\n"
      "x;Bad depth;1.htm\n"
      "0;Depth zero;1.htm\n"
      "1;;1.htm\n"
      "1;Outside;../1.htm\n"
      "1;Too;many;fields\n"
      "\n"
      "3;Last;44.htm");
  ASSERT_EQ(sommario.size(), 3u);
  EXPECT_EQ(sommario[0].titolo, "Start");
  EXPECT_EQ(sommario[1].livello, 2);
  EXPECT_EQ(sommario[1].titolo, "Soils");
  EXPECT_EQ(sommario[2].pagina, "44.htm");

  // Kept are "cohesion" and "friction"; the others lack a page, lack a word or name a page outside
  // the book. Two words may share a page.
  const auto chiavi =
      LeggiChiaviGuida("cohesion;500.htm\nno page\n;500.htm\nx;/500.htm\nfriction ; 500.htm\n");
  ASSERT_EQ(chiavi.size(), 2u);
  EXPECT_EQ(chiavi[1].parola, "friction");
  EXPECT_EQ(chiavi[1].pagina, "500.htm");
}

TEST(LibroGuida, PageTextDropsMarkupAndDecodesEntities) {
  const std::string html =
      "<html><head><title>Soil &amp; rock</title><style>p{color:red}</style></head>"
      "<body><!-- note --><h1>Unit&nbsp;weight</h1>\n<p>kN/m&sup3; &lt;x&gt; &#232;&#x20AC; "
      "&bogus</p>"
      "<script>var hidden;</script></body></html>";
  // Title, style, script and comment give no text, and the tags and line break between heading and
  // paragraph become one blank. Decimal and hexadecimal references are both decoded, while the
  // unknown "&bogus" stays as typed.
  EXPECT_EQ(TestoPaginaGuida(html), "Unit weight kN/m\u00b3 <x> \u00e8\u20ac &bogus");
  EXPECT_EQ(TitoloPaginaGuida(html), "Soil & rock");
  EXPECT_EQ(TitoloPaginaGuida("<p>no title</p>"), "");
  // U+00D7, the multiplication sign, lies among the accented capitals but has no lower case.
  // Adding 0x20 as for the letters would turn it into the division sign.
  EXPECT_EQ(MinuscoloGuida("CITT\u00c0 \u00c8 Perch\u00c9 \u00d7"),
            "citt\u00e0 \u00e8 perch\u00e9 \u00d7");
}

TEST(LibroGuida, PopupTopicsAreReadFromTheirBlocks) {
  // A topic runs to the next topic line, whatever the case of its marker, and loses its trailing
  // blank line. The line ".topic x" has no number but still ends topic 20, so "Bad" is not part of
  // it.
  const std::string file =
      ".topic 10\nFirst line\nsecond line\n\n.TOPIC 20\nOther\n.topic x\nBad\n";
  EXPECT_EQ(TestoArgomentoPopup(file, 10), "First line\nsecond line");
  EXPECT_EQ(TestoArgomentoPopup(file, 20), "Other");
  EXPECT_FALSE(TestoArgomentoPopup(file, 30));
  EXPECT_FALSE(TestoArgomentoPopup("", 10));
}

class HelpBookFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name make the folder unique, so tests running at the same time do not
    // delete each other's book.
    cartella_ = fs::temp_directory_path() /
                ("vardo_libro_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(cartella_);
    Scrivi("index.htm", "<html><head><title>Book</title></head><body>Start page</body></html>");
    Scrivi("500.htm", "<title>Soils</title><p>The COHESION of each stratum and its friction.</p>");
    Scrivi("44.htm",
           "<title>Anchors</title><p>Strength of the anchor steel; cohesion is not used.</p>");
    // This page is in none of the lists, so only a search can reach it.
    Scrivi("zz.htm", "<p>A page outside the contents with Perch\u00c9.</p>");
    // Anchors comes before Soils here, which fixes the order of search results. The last entry
    // names a page that does not exist.
    Scrivi("toc.txt", "1;Start;index.htm\n2;Anchors;44.htm\n2;Soils;500.htm\n2;Missing;9.htm\n");
    Scrivi("keywords.txt", "soil;500.htm\nAnchor;44.htm\nbroken line\n");
    Scrivi("alinks.txt", "FRM_GEOTEC;500.htm\n");
  }
  void TearDown() override { fs::remove_all(cartella_); }
  void Scrivi(const std::string& nome, const std::string& testo) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a test opens the book.
    std::ofstream(cartella_ / nome, std::ios::binary) << testo;
  }
  fs::path cartella_;
};

TEST_F(HelpBookFixture, OpensTheBookAndFindsItsPages) {
  EXPECT_FALSE(LibroGuida::Apri(cartella_ / "nothere.htm"));
  const auto libro = LibroGuida::Apri(cartella_ / "index.htm");
  ASSERT_TRUE(libro);
  EXPECT_EQ(libro->Titolo(), "Book");
  // The entry for 9.htm is counted too: a listed page is not looked for when the list is read, and
  // Pagina returns an empty path for it below.
  EXPECT_EQ(libro->Sommario().size(), 4u);
  ASSERT_EQ(libro->Chiavi().size(), 2u);
  EXPECT_EQ(libro->Chiavi()[0].parola, "Anchor");  // sorted ignoring case
  EXPECT_EQ(libro->Pagina("500.htm#x"), cartella_ / "500.htm");
  EXPECT_TRUE(libro->Pagina("9.htm").empty());
  EXPECT_TRUE(libro->Pagina("../index.htm").empty());
  // The words are tried in turn and the first one known wins: "nothing" has no page, then "ANCHOR"
  // gives 44.htm before "soil" is reached.
  EXPECT_EQ(libro->PaginaChiave("nothing; ANCHOR ;soil"), "44.htm");
  EXPECT_EQ(libro->PaginaChiave("nothing"), "");
  EXPECT_EQ(libro->PaginaCollegamento("frm_geotec"), "500.htm");
  // "soil" is a keyword but not a link name; the two lists are looked up separately.
  EXPECT_EQ(libro->PaginaCollegamento("soil"), "");
}

TEST_F(HelpBookFixture, SearchFindsEveryWordIgnoringCaseInContentsOrder) {
  const auto libro = LibroGuida::Apri(cartella_ / "index.htm");
  ASSERT_TRUE(libro);
  struct Caso {
    const char* parole;
    std::vector<std::string> pagine;
  };
  // Both pages hold "cohesion", listed in contents order, but only 500.htm also holds "friction".
  // Page zz.htm shows that pages outside the contents are searched too, and that accented capitals
  // match. Blanks alone find nothing.
  const Caso casi[] = {
      {"cohesion", {"44.htm", "500.htm"}},
      {"Cohesion FRICTION", {"500.htm"}},
      {"perch\u00e9", {"zz.htm"}},
      {"cohesion absent", {}},
      {"book", {}},  // the head is not searched
      {"   ", {}},
  };
  for (const Caso& c : casi) {
    std::vector<std::string> pagine;
    for (const auto& r : libro->Cerca(c.parole)) pagine.push_back(r.pagina);
    EXPECT_EQ(pagine, c.pagine) << c.parole;
  }
  EXPECT_EQ(libro->Cerca("cohesion")[0].titolo, "Anchors");
}

// Every topic a window passes has its page in both books, and every list line is well formed.
TEST(HelpBooks, BothBooksHoldEveryTopicAndWellFormedLists) {
  const int argomenti[] = {44,   500,  800,  1130, 1500, 1680, 1811,  1830, 1850,
                           1870, 1890, 1910, 1930, 1950, 2011, 52222, 52223};
  for (const char* libro : {"Vardo_IT", "Vardo_EN"}) {
    const fs::path cartella = fs::path(VARDO_DATA_DIR) / "Help" / libro;
    const auto l = LibroGuida::Apri(cartella / "index.htm");
    ASSERT_TRUE(l) << libro;
    EXPECT_FALSE(l->Titolo().empty()) << libro;
    for (int a : argomenti)
      EXPECT_FALSE(l->Pagina(std::to_string(a) + ".htm").empty()) << libro << " " << a;
    for (const char* lista : {"toc.txt", "keywords.txt", "alinks.txt"}) {
      std::ifstream in(cartella / lista);
      const std::string testo((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
      // Counts the lines that hold text: a line end right after another is a blank line. A last
      // line without a line end would not be counted, so the lists must finish with one. The
      // parsers skip malformed lines silently, and only this comparison reveals them.
      std::size_t righe = 0;
      for (std::size_t i = 0; i < testo.size(); ++i)
        if (testo[i] == '\n' && i > 0 && testo[i - 1] != '\n') ++righe;
      // The keyword and link lists share one format and one parser.
      const std::size_t lette = std::string(lista) == "toc.txt" ? LeggiSommarioGuida(testo).size()
                                                                : LeggiChiaviGuida(testo).size();
      EXPECT_EQ(lette, righe) << libro << " " << lista;
    }
    for (const auto& v : l->Sommario())
      EXPECT_FALSE(l->Pagina(v.pagina).empty()) << libro << " " << v.pagina;
    for (const auto& v : l->Chiavi())
      EXPECT_FALSE(l->Pagina(v.pagina).empty()) << libro << " " << v.pagina;
    for (const auto& v : l->Collegamenti())
      EXPECT_FALSE(l->Pagina(v.pagina).empty()) << libro << " " << v.pagina;
  }
}

}  // namespace
}  // namespace vardo
