/*
 * Runs the document converter against a fake program whose behaviour is picked through environment
 * variables, then against the installed LibreOffice with a small RTF text. The fake can log its
 * arguments or fail in several ways, which lets the tests check the command line, the removal of
 * temporary files and the error texts. The last test follows a bookmark from RTF through HTML into
 * the text control, then converts the same file to Word format. The environment and the registered
 * converter belong to the whole process, so both are put back after use.
 */
#include "platform/convertitore_libreoffice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace vardo {
namespace {

const std::string kFinto = std::string(VARDO_TEST_DATA) + "/fake_soffice";

// A file that cannot be opened reads as empty, which the callers' checks on the content then
// reject.
QByteArray Leggi(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fatal googletest assertion needs a function returning void, and it ends this helper, not the
// test that called it.
void Scrivi(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dati);
}

// The fake converter's mode for one test.
struct ModoFinto {
  // Child processes inherit the environment, which is how the mode reaches the fake program. The
  // destructor unsets both variables, so the object has to live until the conversion has run.
  explicit ModoFinto(const char* modo, const QString& argomenti = {}) {
    qputenv("FAKE_SOFFICE_MODE", modo);
    qputenv("FAKE_SOFFICE_ARGS", argomenti.toUtf8());
  }
  ~ModoFinto() {
    qunsetenv("FAKE_SOFFICE_MODE");
    qunsetenv("FAKE_SOFFICE_ARGS");
  }
};

TEST(ConvertitoreLibreOffice, PassesTheFixedArgumentsAndInlinesPictures) {
  QTemporaryDir dir;
  // The blank in the name shows that the path arrives as one argument.
  const QString ingresso = dir.filePath("a b.docx");
  Scrivi(ingresso, "x");
  const QString argomenti = dir.filePath("args.txt");
  ModoFinto modo("ok", argomenti);
  ConvertitoreLibreOffice c(kFinto);
  ASSERT_TRUE(c.Disponibile());
  std::string html;
  ASSERT_TRUE(c.InHtml(ingresso.toStdString(), FormatoDocumento::Docx, html)) << c.UltimoErrore();
  EXPECT_NE(html.find("name=\"Intro\""), std::string::npos);
  // Pictures have to be embedded as data, because the folder they were written to is removed
  // before InHtml returns.
  EXPECT_NE(html.find("src=\"data:image/png;base64,"), std::string::npos) << html;

  const QStringList righe = QString::fromUtf8(Leggi(argomenti)).split('\n', Qt::SkipEmptyParts);
  // Five fixed switches, the profile, two options with a value each and the input file: 5 + 1 + 4
  // + 1 = 11, one to a line.
  ASSERT_EQ(righe.size(), 11) << righe.join('|').toStdString();
  EXPECT_EQ(righe.mid(0, 5),
            (QStringList{"--headless", "--norestore", "--nologo", "--nolockcheck", "--nodefault"}));
  EXPECT_TRUE(righe[5].startsWith("-env:UserInstallation=file:///")) << righe[5].toStdString();
  EXPECT_EQ(righe[6], "--convert-to");
  EXPECT_EQ(righe[7], "html:XHTML Writer File:UTF8");
  EXPECT_EQ(righe[8], "--outdir");
  // The file reaches the HTML writer as LibreOffice's flat text of it, which keeps the page
  // breaks that the HTML writer alone would drop.
  EXPECT_TRUE(righe[10].endsWith("/a b.fodt")) << righe[10].toStdString();
  EXPECT_FALSE(QFile::exists(righe[10]));
  EXPECT_FALSE(righe.join(' ').contains("macro", Qt::CaseInsensitive));
  // The temporary output folder is gone once the HTML is in hand.
  EXPECT_FALSE(QFile::exists(righe[9]));
}

TEST(ConvertitoreLibreOffice, FailuresAreToldAndWriteNothing) {
  QTemporaryDir dir;
  const QString ingresso = dir.filePath("in.rtf");
  Scrivi(ingresso, "{\\rtf1 x}");
  const struct {
    const char* modo;
    const char* nelMessaggio;
  } casi[] = {
      {"fail", "source file could not be loaded"},
      {"none", "fake_soffice"},
      {"empty", "fake_soffice"},
      {"hang", "in time"},
  };
  for (const auto& c : casi) {
    ModoFinto modo(c.modo);
    // The low limit of 500 makes the "hang" case end soon with its time-out message.
    ConvertitoreLibreOffice conv(kFinto, 500);
    QTemporaryDir uscite;
    std::string uscita;
    EXPECT_FALSE(conv.Converti(ingresso.toStdString(), "docx:MS Word 2007 XML",
                               uscite.path().toStdString(), uscita))
        << c.modo;
    EXPECT_TRUE(uscita.empty());
    EXPECT_NE(conv.UltimoErrore().find(c.nelMessaggio), std::string::npos)
        << c.modo << ": " << conv.UltimoErrore();
    std::string html;
    EXPECT_FALSE(conv.InHtml(ingresso.toStdString(), FormatoDocumento::Rtf, html));
    EXPECT_TRUE(html.empty());
  }
}

TEST(ConvertitoreLibreOffice, WithoutTheProgramNamesThePackage) {
  const QByteArray path = qgetenv("PATH");
  // PATH is hidden only while the converter is constructed, so the test relies on the program
  // being looked up there. It is restored before any check.
  qputenv("PATH", "/nonexistent");
  ConvertitoreLibreOffice c("/nonexistent/soffice");
  qputenv("PATH", path);
  EXPECT_FALSE(c.Disponibile());
  std::string html;
  EXPECT_FALSE(c.InHtml("/tmp/x.doc", FormatoDocumento::Doc, html));
  EXPECT_NE(c.UltimoErrore().find(kPacchettoLibreOffice), std::string::npos);
  EXPECT_EQ(ProgrammaLibreOffice(kFinto), kFinto);
}

TEST(ConvertitoreLibreOffice, RealRtfKeepsTextAndBookmarks) {
  ConvertitoreLibreOffice c;
  ASSERT_TRUE(c.Disponibile()) << "LibreOffice is installed by scripts/install-deps.sh";
  QTemporaryDir dir;
  const QString ingresso = dir.filePath("fixture.rtf");
  // RTF marks the bookmark with a start and an end around the word; in the HTML it is expected as
  // a named anchor.
  Scrivi(ingresso,
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
         "\\pard {\\*\\bkmkstart Intro}Introduction{\\*\\bkmkend Intro}\\par "
         "\\pard Second paragraph\\par }");
  std::string html;
  ASSERT_TRUE(c.InHtml(ingresso.toStdString(), FormatoDocumento::Rtf, html)) << c.UltimoErrore();
  QTextDocument d;
  d.setHtml(QString::fromStdString(html));
  EXPECT_TRUE(d.toPlainText().contains("Introduction"));
  EXPECT_TRUE(d.toPlainText().contains("Second paragraph"));
  EXPECT_NE(html.find("<a name=\"Intro\">"), std::string::npos) << html;

  // Loaded into the report document, the bookmark becomes a bookmark field again.
  ImpostaConvertitoreDocumenti(&c);
  TextControl t;
  const EsitoTesto esito =
      t.Carica(ingresso.toStdString(), PosizioneCaricamento::Sostituisci, FormatoDocumento::Rtf);
  // The registered pointer refers to the local c, so it is cleared before the ASSERT below can
  // leave the test and destroy c.
  ImpostaConvertitoreDocumenti(nullptr);
  ASSERT_EQ(esito, EsitoTesto::Ok);
  EXPECT_TRUE(t.TestoSemplice().contains("Second paragraph"));
  const int b = t.CampoSuccessivo(0, static_cast<int>(TipoCampo::Segnalibro));
  ASSERT_GT(b, 0);
  t.SelezionaCampo(b);
  EXPECT_EQ(t.NomeCollegamento(), "Intro");

  const std::string uscita = dir.filePath("out").toStdString();
  QDir().mkpath(QString::fromStdString(uscita));
  std::string scritto;
  ASSERT_TRUE(c.Converti(ingresso.toStdString(), FiltroLibreOffice(FormatoDocumento::Docx), uscita,
                         scritto))
      << c.UltimoErrore();
  // A docx file is a ZIP archive, and those begin with the bytes PK.
  EXPECT_TRUE(Leggi(QString::fromStdString(scritto)).startsWith("PK"));
}

}  // namespace
}  // namespace vardo
