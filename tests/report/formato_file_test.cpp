/*
 * Checks the decisions taken from a file name alone: which format it means, whether saving under
 * it is refused, and which formats go through LibreOffice.
 */
#include "model/formato_file.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

// Case is ignored and the last ending wins, so "Relazione.rtf.doc" is Doc. A name matching no
// ending, the empty one included, counts as Testo.
TEST(FileFormat, EndingDecidesInOrder) {
  const struct {
    const char* nome;
    FormatoDocumento atteso;
  } casi[] = {
      {"report.html", FormatoDocumento::Html},
      {"report.htm", FormatoDocumento::Html},
      {"REPORT.PDF", FormatoDocumento::Pdf},
      {"report.docx", FormatoDocumento::Docx},
      {"report.doc", FormatoDocumento::Doc},
      {"report", FormatoDocumento::Testo},
      {"report.txt", FormatoDocumento::Testo},
      {"a.txm", FormatoDocumento::Txm},
      {"a.xml", FormatoDocumento::Xml},
      {"a.css", FormatoDocumento::Css},
      {"a.Rtf", FormatoDocumento::Rtf},
      {"Relazione.rtf.doc", FormatoDocumento::Doc},
      // No dot needed: only the last characters count, as with the old control.
      {"notedoc", FormatoDocumento::Doc},
      {"", FormatoDocumento::Testo},
      {"/a.docx/b", FormatoDocumento::Testo},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(FormatoDaEstensione(c.nome), c.atteso) << c.nome;
  }
}

// Only the part after the last slash is compared, whole and without regard to case. A longer name
// such as "xRelazione.rtf", or a folder called "Relazione.rtf", is therefore accepted.
TEST(FileFormat, SaveRefusesOnlyTheWholeNamePart) {
  const struct {
    const char* nome;
    bool rifiutato;
  } casi[] = {
      {"/reports/RELAZIONE.RTF", true},
      {"relazione.rtf", true},
      {"Relazione.rtf", true},
      {"Relazione.rtf.doc", false},
      {"/Relazione.rtf/a.rtf", false},
      {"xRelazione.rtf", false},
      {"", false},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(NomeRifiutatoDaSalva(c.nome), c.rifiutato) << c.nome;
  }
}

TEST(FileFormat, OnlyWordAndRtfNeedLibreOffice) {
  for (auto f : {FormatoDocumento::Doc, FormatoDocumento::Docx, FormatoDocumento::Rtf}) {
    EXPECT_TRUE(FormatoViaLibreOffice(f));
  }
  // Listed one by one so that a format wrongly added to the conversion makes the test fail.
  for (auto f : {FormatoDocumento::Testo, FormatoDocumento::Html, FormatoDocumento::Xml,
                 FormatoDocumento::Css, FormatoDocumento::Pdf, FormatoDocumento::Txm}) {
    EXPECT_FALSE(FormatoViaLibreOffice(f));
  }
}

}  // namespace
}  // namespace vardo
