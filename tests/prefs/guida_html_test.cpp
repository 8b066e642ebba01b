/*
 * Checks the help-file functions one by one with plain values: file names and paths, warning
 * texts, the popup font text and version numbers. Messages are compared in full, so a changed
 * blank or line break fails. Versions are compared as four numbers, whatever their zero padding,
 * and some functions change the arguments they are given, which the tests check along with the
 * result.
 */
#include "model/guida_html.h"

#include <string>

#include <gtest/gtest.h>

namespace vardo {
namespace {

TEST(HtmlHelp, HelpAndPopupFileNamesByEndingInAnyCase) {
  EXPECT_TRUE(NomeFileGuida("a.htm"));
  EXPECT_TRUE(NomeFileGuida("a.HTML"));
  EXPECT_FALSE(NomeFileGuida("a.txt"));
  EXPECT_FALSE(NomeFileGuida("a.CHM"));
  EXPECT_EQ(AvvisoFileGuidaNonValido("a.txt"), "a.txt is not a valid HTML Help file.");
  // A compiled help file gets a second line of its own, where "a.txt" above gets only the first.
  EXPECT_EQ(AvvisoFileGuidaNonValido("a.CHM"),
            "a.CHM is not a valid HTML Help file.\nCompiled help files cannot be shown here.");
  EXPECT_TRUE(NomeFilePopup("pop.TXT"));
  EXPECT_FALSE(NomeFilePopup("pop.htm"));
  EXPECT_EQ(AvvisoFilePopupNonValido("p.htm"),
            "The file specified as the text popup source, 'p.htm', is not a valid popup file.");
}

TEST(HtmlHelp, BareNameGoesToItsRegisteredFolderElseTheProgramFolder) {
  // The registered folder ends in a slash and the program folder does not; both must give exactly
  // one separator.
  EXPECT_EQ(PercorsoFileGuida("b.htm", std::string("/reg/"), "/prog"), "/reg/b.htm");
  EXPECT_EQ(PercorsoFileGuida("b.htm", std::nullopt, "/prog"), "/prog/b.htm");
  // A name that already has a folder is returned as it is, even when a registered folder is given.
  EXPECT_EQ(PercorsoFileGuida("/x/b.htm", std::string("/reg/"), "/prog"), "/x/b.htm");
  EXPECT_EQ(NomeNudo("/x/y/b.htm"), "b.htm");
  EXPECT_EQ(NomeNudo("b.htm"), "b.htm");
}

TEST(HtmlHelp, MessagesKeepTheirDoubleBlanksAndClosingQuote) {
  EXPECT_EQ(AvvisoGiaRegistrato("a.htm"),
            "The file a.htm is already registered.  HHRegister will not be run as no action need "
            "be taken.");
  EXPECT_EQ(AvvisoNonRegistrato("a.htm"),
            "The file a.htm is not registered.  HHUnRegister will not be run as no action need "
            "be taken.");
  EXPECT_EQ(AvvisoSenzaCartella("a.htm"),
            "Cannot register a.htm without having a supplied path.\"");
  EXPECT_EQ(AvvisoFileMancante("/p/a.htm"),
            "The file /p/a.htm does not exist.\nPlease make sure the correct path and file name "
            "have been specified.");
}

TEST(HtmlHelp, PopupFontTextDefaultsAndFlagsInOrder) {
  StilePopup s;
  s.carattere.clear();
  s.dimensione.clear();
  EXPECT_EQ(TestoCaratterePopup(s), "Arial, 10, ascii, ");
  // The defaults are written into the style itself, not only into the text, so the second call
  // below still finds size "10" with the new face.
  EXPECT_EQ(s.carattere, "Arial");
  EXPECT_EQ(s.dimensione, "10");
  s.carattere = "Tahoma";
  s.grassetto = s.corsivo = s.sottolineato = true;
  EXPECT_EQ(TestoCaratterePopup(s), "Tahoma, 10, ascii, Bold Italic Underline");
}

TEST(HtmlHelp, SetHelpFileChoices) {
  EXPECT_EQ(HHSetHelpFile(0, "/d"), "");
  EXPECT_EQ(HHSetHelpFile(1, "/d"), "/d/Help/Library.htm");
  EXPECT_EQ(HHSetHelpFile(2, "/d"), "Library.txt");
  EXPECT_EQ(HHSetHelpFile(3, "/d"), "");
}

TEST(HtmlHelp, FileVersionText) {
  // Parts after the first are padded to two digits: revision 0 becomes "00", and 4 becomes "04"
  // below.
  EXPECT_EQ(TestoVersioneFile(4, 74, 8702, 0), "4.74.8702.00");
  EXPECT_EQ(TestoVersioneFile(6, 4, 0, 12), "6.04.0012");
  EXPECT_EQ(TestoVersioneFile(6, 4, 2, 0), "6.04.02.00");
}

// The thresholds compared as text put "10.x" below "4.x" and let every "5.00.*" pass the
// code-270 threshold "5.0.2717.2000".
TEST(HtmlHelp, MinimumsComparedNumberByNumber) {
  // The last two fields hold the version texts after the call, because MinimiRaggiunti takes them
  // by reference and replaces a text with "unknown" when its code is not one it knows.
  struct Caso {
    int hh, ie;
    const char* versioneHH;
    const char* versioneIE;
    bool atteso;
    const char* hhDopo;
    const char* ieDopo;
  };
  // Code 270 needs 5.0.2717.2000: 5.00.2614.3500 fails at the third number, 2614 against 2717,
  // while 5.00.2717.2000 is equal and passes. Codes 15, 27 and 255 lie just outside the known ones
  // and fail whatever the version.
  const Caso casi[] = {
      {16, 256, "4.74.8702.00", "5.00.2614.3500", true, "4.74.8702.00", "5.00.2614.3500"},
      {26, 256, "10.0.0.0", "10.0.0.0", true, "10.0.0.0", "10.0.0.0"},
      {16, 270, "4.74.8702.00", "5.00.2614.3500", false, "4.74.8702.00", "5.00.2614.3500"},
      {16, 270, "4.74.8702.00", "5.00.2717.2000", true, "4.74.8702.00", "5.00.2717.2000"},
      {15, 256, "4.74.8702.00", "5.00.2614.3500", false, "unknown", "5.00.2614.3500"},
      {27, 256, "4.74.8702.00", "5.00.2614.3500", false, "unknown", "5.00.2614.3500"},
      {16, 255, "4.74.8702.00", "5.00.2614.3500", false, "4.74.8702.00", "unknown"},
      {26, 256, "4.74.8637.00", "5.00.2614.3500", false, "4.74.8637.00", "5.00.2614.3500"},
  };
  for (const Caso& c : casi) {
    // Fresh copies for each row, since the call may overwrite them.
    std::string hh = c.versioneHH, ie = c.versioneIE;
    EXPECT_EQ(MinimiRaggiunti(c.hh, c.ie, hh, ie), c.atteso) << c.hh << " " << c.ie;
    EXPECT_EQ(hh, c.hhDopo);
    EXPECT_EQ(ie, c.ieDopo);
  }
}

// The browser table writes four-digit revisions; the version text has two.
TEST(HtmlHelp, ReleaseNamesMatchByTheFourNumbers) {
  EXPECT_EQ(NomeRilascioGuida("4.74.8702.00"), "1.3");
  EXPECT_EQ(NomeRilascioBrowser("4.70.1155.00"), "3.0");
  // "0800" and "800" are the same number, so the padding does not affect the match.
  EXPECT_EQ(NomeRilascioBrowser("5.00.2919.0800"), "5.x (Windows 2000 RC1, build 5.00.2072)");
  EXPECT_EQ(NomeRilascioGuida("6.04.02.00"), "unknown");
  EXPECT_EQ(NomeRilascioBrowser(""), "unknown");
  EXPECT_EQ(NomeRilascioBrowser("unknown"), "unknown");
}

}  // namespace
}  // namespace vardo
