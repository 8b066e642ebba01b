// A report saved as DOCX, DOC or RTF and opened again keeps its page breaks: the breaks are
// checked in the document read back and, independently, in what LibreOffice reads from the file.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "../support/relazione_prova.h"
#include "model/formato_file.h"
#include "platform/convertitore_libreoffice.h"
#include "platform/salva_relazione.h"
#include "platform/text_control.h"

namespace vardo {
namespace {

int Interruzioni(const QTextDocument& d) {
  int n = 0;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
    if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ++n;
  return n;
}

TEST(PageBreaks, DocxDocAndRtfReopenWithTheirPageBreaks) {
  ConvertitoreLibreOffice c;
  ASSERT_TRUE(c.Disponibile()) << "LibreOffice is installed by scripts/install-deps.sh";
  ImpostaConvertitoreDocumenti(&c);
  TextControl t;
  t.ImpostaPagina(kLarghezzaA4, kAltezzaA4, {1134, 1134, 1134, 1134});
  t.InserisciTesto("First page\r\n");
  t.InterruzionePagina();
  t.InserisciTesto("Second page\r\n");
  t.InterruzionePagina();
  t.InserisciTesto("Third page\r\n");
  ASSERT_EQ(Interruzioni(t.Documento()), 2);

  QTemporaryDir dir;
  for (const char* nome : {"relazione.docx", "relazione.doc", "relazione.rtf"}) {
    SCOPED_TRACE(nome);
    const std::string percorso = dir.filePath(nome).toStdString();
    const EsitoSalvataggio e = SalvaRelazione(t, percorso);
    ASSERT_TRUE(e.riuscito) << e.errore;

    TextControl letto;
    ASSERT_EQ(
        letto.Carica(percorso, PosizioneCaricamento::Sostituisci, FormatoDaEstensione(percorso)),
        EsitoTesto::Ok);
    EXPECT_TRUE(letto.TestoSemplice().contains("Third page"));
    EXPECT_EQ(Interruzioni(letto.Documento()), 2);
    EXPECT_EQ(letto.NumeroPagine(), 3);
  }
  ImpostaConvertitoreDocumenti(nullptr);

  // LibreOffice reads the breaks from the saved file itself: its own flat text marks them.
  const std::string docx = dir.filePath("relazione.docx").toStdString();
  const std::string uscita = dir.filePath("piatto").toStdString();
  QDir().mkpath(QString::fromStdString(uscita));
  std::string fodt;
  ASSERT_TRUE(c.Converti(docx, "fodt", uscita, fodt)) << c.UltimoErrore();
  QFile f(QString::fromStdString(fodt));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_GE(QString::fromUtf8(f.readAll()).count("fo:break-before=\"page\""), 1);
}

}  // namespace
}  // namespace vardo
