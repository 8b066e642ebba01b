/*
 * Saves a small report in several formats and examines the files that result. The path's ending
 * selects the format: plain text and PDF are tested directly, while DOCX and RTF pass through a
 * document converter, replaced here by a fake program whose behaviour an environment variable
 * selects. The failure tests put an old file in place first and require that it survives, that the
 * error names the cause and that nothing else is left in the folder. The PDF is read back with
 * external tools.
 */
#include "platform/salva_relazione.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../support/relazione_prova.h"
#include "platform/convertitore_libreoffice.h"
#include "platform/programma_esterno.h"
#include "platform/text_control.h"

namespace vardo {
namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so the comparisons
// with "old" fail in either case.
QByteArray Leggi(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The old file a failed save must leave as it was.
bool ScriviVecchio(const QString& percorso) {
  QFile f(percorso);
  // write returns the number of bytes taken, so a short write counts as failure. The file is
  // closed on return, before the test reads it.
  return f.open(QIODevice::WriteOnly) && f.write("old") == 3;
}

// Sets just the program and its arguments; the other fields of the request keep their defaults.
EsitoProgramma Esegui(const std::string& programma, std::vector<std::string> argomenti) {
  RichiestaProgramma r;
  r.programma = programma;
  r.argomenti = std::move(argomenti);
  return EseguiProgramma(r);
}

// A heading, an empty field, a 2 x 3 table and a closing line.
void Fissaggio(TextControl& t) {
  t.ImpostaPagina(kLarghezzaA4, kAltezzaA4, {1134, 1134, 1134, 1134});
  t.InserisciTesto("1 Title\r\n");
  t.InserisciCampo("");
  t.InserisciTesto("after field\r\n");
  // The returned number identifies the table in the calls that fill it. Rows and columns count
  // from one, and each cell holds its own position, so a swapped row and column would show in the
  // output.
  const int tab = t.InserisciTabella(2, 3, true);
  for (int r = 1; r <= 2; ++r) {
    for (int c = 1; c <= 3; ++c) {
      t.ImpostaTestoCella(tab, r, c, std::to_string(r) + "," + std::to_string(c));
    }
  }
  // Moves out of the table first, so that the closing text becomes a paragraph after it.
  t.CursoreAllaFine();
  t.InserisciTesto("end");
}

TEST(SalvaRelazione, PlainTextHasOneLinePerParagraphAndRow) {
  TextControl t;
  Fissaggio(t);
  QTemporaryDir dir;
  const QString percorso = dir.filePath("report");  // no ending: plain text
  const EsitoSalvataggio e = SalvaRelazione(t, percorso.toStdString());
  ASSERT_TRUE(e.riuscito) << e.errore;
  const QString testo = QString::fromUtf8(Leggi(percorso));
  // The empty field leaves no characters behind: "after field" starts its line directly.
  EXPECT_TRUE(testo.startsWith("1 Title\r\nafter field\r\n")) << testo.toStdString();
  EXPECT_TRUE(testo.contains("1,1\t1,2\t1,3\r\n2,1\t2,2\t2,3\r\n")) << testo.toStdString();
  // The closing paragraph was inserted without a line break, yet the file ends it with one like
  // the others.
  EXPECT_TRUE(testo.endsWith("end\r\n"));
  // U+2060 is an invisible word joiner; in a plain text file it would go unseen but break searches
  // and comparisons.
  EXPECT_FALSE(testo.contains(QChar(0x2060)));
  // Matches a line feed preceded by something other than a carriage return, so mixed line endings
  // fail.
  EXPECT_FALSE(testo.contains(QRegularExpression("[^\r]\n")));
}

TEST(SalvaRelazione, AFailedSaveToldAndOldFileKept) {
  TextControl t;
  Fissaggio(t);
  QTemporaryDir dir;
  const QString file = dir.filePath("plain");
  ASSERT_TRUE(ScriviVecchio(file));
  const struct {
    QString percorso;
    const char* nelMessaggio;
  } casi[] = {
      {file + "/report.txt", "plain"},  // the folder is a regular file
      {file + "/report.pdf", "plain"},
      {dir.filePath("a.txm"), "TXM"},  // the old control's format is refused
  };
  for (const auto& c : casi) {
    const EsitoSalvataggio e = SalvaRelazione(t, c.percorso.toStdString());
    EXPECT_FALSE(e.riuscito) << c.percorso.toStdString();
    EXPECT_NE(e.errore.find(c.nelMessaggio), std::string::npos) << e.errore;
    EXPECT_FALSE(QFile::exists(c.percorso));
  }
  EXPECT_EQ(Leggi(file), "old");
  // Hidden files are listed too, so a temporary file left by a failed save would appear here.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"});
}

// DOCX, DOC and RTF over an old file: a conversion that fails or writes nothing, or no converter
// at all, is told and leaves the old file as it was and no temporary folder behind.
TEST(SalvaRelazione, AFailedConversionKeepsTheOldFile) {
  TextControl t;
  Fissaggio(t);
  QTemporaryDir dir;
  const QString vecchio = dir.filePath("report.docx");
  ASSERT_TRUE(ScriviVecchio(vecchio));
  // The fake program reads its mode from the environment, so one converter object serves all the
  // cases.
  ConvertitoreLibreOffice finto(std::string(VARDO_TEST_DATA) + "/fake_soffice");
  const struct {
    const char* modo;
    ConvertitoreDocumenti* convertitore;
    const char* nelMessaggio;
  } casi[] = {
      {"fail", &finto, "source file could not be loaded"},
      {"none", &finto, "fake_soffice"},
      {"empty", &finto, "fake_soffice"},
      {"ok", nullptr, kPacchettoLibreOffice},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.modo);
    qputenv("FAKE_SOFFICE_MODE", c.modo);
    ImpostaConvertitoreDocumenti(c.convertitore);
    // The first name has an old file to preserve. The second has none, and the folder listing
    // below shows that no partial file was created for it.
    for (const char* nome : {"report.docx", "report.rtf"}) {
      const EsitoSalvataggio e = SalvaRelazione(t, dir.filePath(nome).toStdString());
      EXPECT_FALSE(e.riuscito);
      EXPECT_NE(e.errore.find(c.nelMessaggio), std::string::npos) << e.errore;
    }
    EXPECT_EQ(Leggi(vecchio), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"report.docx"});
  }
  // The fake converter that copies its input in place of a conversion replaces the old file.
  qputenv("FAKE_SOFFICE_MODE", "ok");
  ImpostaConvertitoreDocumenti(&finto);
  const EsitoSalvataggio e = SalvaRelazione(t, vecchio.toStdString());
  // The registered pointer refers to a local object, so it is cleared before that object is
  // destroyed and before an assertion can leave the test.
  ImpostaConvertitoreDocumenti(nullptr);
  qunsetenv("FAKE_SOFFICE_MODE");
  ASSERT_TRUE(e.riuscito) << e.errore;
  EXPECT_TRUE(Leggi(vecchio).startsWith("<?xml")) << "the flat text was handed over";
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"report.docx"});
}

TEST(SalvaRelazione, PdfHasEveryPageWithHeaderAndPageNumber) {
  TextControl t;
  t.ImpostaPagina(kLarghezzaA4, kAltezzaA4, {1134, 1134, 1134, 1134});
  TrePagineProva(t);
  // The loop below expects exactly three pages, so a change in the sample's layout stops the test
  // here with a clear cause.
  ASSERT_EQ(t.NumeroPagine(), 3);
  QTemporaryDir dir;
  // The capital letters check that the ending is recognised whatever its case.
  const QString pdf = dir.filePath("REPORT.PDF");
  const EsitoSalvataggio e = SalvaRelazione(t, pdf.toStdString());
  ASSERT_TRUE(e.riuscito) << e.errore;

  const EsitoProgramma info = Esegui("/usr/bin/pdfinfo", {pdf.toStdString()});
  ASSERT_TRUE(info.Riuscito()) << info.descrizione;
  const QString campi = QString::fromStdString(info.uscitaStandard);
  EXPECT_TRUE(campi.contains(QRegularExpression("Pages:\\s+3\n"))) << info.uscitaStandard;
  // A4 is 210 x 297 mm; at 72 points per 25.4 mm that is about 595.3 x 841.9, shown as 595 x 842.
  EXPECT_TRUE(campi.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")))
      << info.uscitaStandard;
  for (int n = 1; n <= 3; ++n) {
    // Equal first and last page numbers extract a single page, and "-" sends the text to standard
    // output. Text printed on the wrong page is therefore noticed.
    const EsitoProgramma testo =
        Esegui("/usr/bin/pdftotext",
               {"-f", std::to_string(n), "-l", std::to_string(n), pdf.toStdString(), "-"});
    ASSERT_TRUE(testo.Riuscito()) << testo.descrizione;
    EXPECT_NE(testo.uscitaStandard.find("Slope report"), std::string::npos) << n;
    EXPECT_NE(testo.uscitaStandard.find("Pag " + std::to_string(n)), std::string::npos)
        << testo.uscitaStandard;
    EXPECT_NE(testo.uscitaStandard.find("Body of page " + std::to_string(n)), std::string::npos);
  }
}

}  // namespace
}  // namespace vardo
