/*
 * Works on the characters of a file name alone and never opens the file, so a wrong ending gives a
 * wrong format whatever the content. One upper-casing helper serves both the ending tests and the
 * comparison with the name Save refuses, which makes both blind to case.
 */
#include "model/formato_file.h"

#include <cctype>

namespace vardo {

namespace {

std::string Maiuscolo(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The length test has to come first: with a name shorter than the ending the unsigned subtraction
// would wrap and compare would throw.
bool FinisceCon(const std::string& s, const char* fine) {
  const std::string f(fine);
  return s.size() >= f.size() && s.compare(s.size() - f.size(), f.size(), f) == 0;
}

}  // namespace

FormatoDocumento FormatoDaEstensione(const std::string& nomeFile) {
  const std::string n = Maiuscolo(nomeFile);
  // The order matters only where endings overlap; the first test that holds decides.
  if (FinisceCon(n, "TXM")) return FormatoDocumento::Txm;
  if (FinisceCon(n, "RTF")) return FormatoDocumento::Rtf;
  if (FinisceCon(n, "HTM") || FinisceCon(n, "HTML")) return FormatoDocumento::Html;
  if (FinisceCon(n, "DOC")) return FormatoDocumento::Doc;
  if (FinisceCon(n, "XML")) return FormatoDocumento::Xml;
  if (FinisceCon(n, "CSS")) return FormatoDocumento::Css;
  if (FinisceCon(n, "PDF")) return FormatoDocumento::Pdf;
  if (FinisceCon(n, "DOCX")) return FormatoDocumento::Docx;
  // The flat OpenDocument text is our XML; the zipped one is ODT.
  if (FinisceCon(n, "FODT")) return FormatoDocumento::Xml;
  // "A.FODT" also ends in ODT, so this test must stay below the FODT one.
  if (FinisceCon(n, "ODT")) return FormatoDocumento::Odt;
  return FormatoDocumento::Testo;
}

bool NomeRifiutatoDaSalva(const std::string& nomeFile) {
  const auto taglio = nomeFile.find_last_of('/');
  const std::string nome = taglio == std::string::npos ? nomeFile : nomeFile.substr(taglio + 1);
  return Maiuscolo(nome) == Maiuscolo(kNomeRifiutato);
}

bool FormatoViaLibreOffice(FormatoDocumento f) {
  return f == FormatoDocumento::Doc || f == FormatoDocumento::Docx || f == FormatoDocumento::Rtf ||
         f == FormatoDocumento::Odt;
}

}  // namespace vardo
