/*
 * Turns the report held in a TextControl into a file or into printed pages. SalvaRelazione picks
 * the writer from the file name's ending; the writers build the complete bytes first and hand them
 * to ScriviDati, so a failed conversion or drawing leaves the target untouched. PDF and print
 * share one page drawer and differ only in device and scale, while word-processor formats start
 * from the flat text of OdtPiatto and pass through the converter in a temporary folder. Failures
 * come back as an EsitoSalvataggio holding false and a message ready to show.
 */
#include "platform/salva_relazione.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include "model/file_atomico.h"
#include "model/formato_file.h"
#include "model/lingua.h"
#include "platform/convertitore_libreoffice.h"
#include "platform/disegna_pagina_relazione.h"
#include "platform/scrivi_odt.h"
#include "platform/text_control.h"

namespace vardo {

namespace {

// U+2060 has no width on screen, so it would slip unseen into exported plain text; TestoBlocco
// strips it.
constexpr QChar kSegnoCampoVuoto(0x2060);

QString TestoBlocco(const QTextBlock& b) {
  QString t = b.text();
  t.remove(kSegnoCampoVuoto);
  // Line breaks inside a paragraph (Shift+Enter) are U+2028 in the document.
  t.replace(QChar(QChar::LineSeparator), QStringLiteral("\r\n"));
  return t;
}

void TestoCornice(const QTextFrame* cornice, QString& out);

// Flattens a cell to one string, its paragraphs joined by a blank: "A" and "B" give "A B". An
// iterator position that holds a child frame has no valid block and is passed over.
QString TestoCella(const QTextTableCell& c) {
  QString t;
  for (auto it = c.begin(); !it.atEnd(); ++it) {
    if (it.currentBlock().isValid()) {
      if (!t.isEmpty()) t += QLatin1Char(' ');
      t += TestoBlocco(it.currentBlock());
    }
  }
  return t;
}

// Walks the frame in document order and appends to out. At each position the iterator yields
// either a child frame or a block, hence the two branches. A table becomes one line per row with
// tabs between cells; other frames are entered recursively.
void TestoCornice(const QTextFrame* cornice, QString& out) {
  for (auto it = cornice->begin(); !it.atEnd(); ++it) {
    if (const QTextFrame* figlio = it.currentFrame()) {
      if (const auto* tabella = qobject_cast<const QTextTable*>(figlio)) {
        for (int r = 0; r < tabella->rows(); ++r) {
          QStringList celle;
          // For a merged cell Qt returns the same cell at each grid position it covers, so its
          // text repeats and the rows keep equal column counts.
          for (int c = 0; c < tabella->columns(); ++c) celle << TestoCella(tabella->cellAt(r, c));
          out += celle.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
        }
      } else {
        TestoCornice(figlio, out);
      }
    } else if (it.currentBlock().isValid()) {
      out += TestoBlocco(it.currentBlock()) + QStringLiteral("\r\n");
    }
  }
}

std::string Errore(const QString& percorso, const QString& motivo) {
  return TestoLingua(97909, "The report could not be saved:") + " " + percorso.toStdString() +
         "\n" + motivo.toStdString();
}

// Every kind goes through the one atomic writer: the bytes reach the disk before the old file
// is replaced, a read-only target is refused and the old file's mode is kept.
EsitoSalvataggio ScriviDati(const QString& percorso, const QByteArray& dati) {
  std::string errore;
  // The conversion to std::string goes by length, so zero bytes inside PDF or PNG data survive.
  if (!ScriviFileAtomico(percorso.toStdString(), dati.toStdString(), errore))
    return {false, Errore(percorso, QString::fromStdString(errore))};
  return {true, {}};
}

EsitoSalvataggio ScriviPdf(TextControl& t, const QString& percorso) {
  QByteArray dati;
  {
    // The inner block destroys painter, writer and buffer, in that order, before dati is used; the
    // PDF is only complete once painting has ended.
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the painter's origin is the corner of the sheet, so page drawing has the
    // whole A4 area.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(300);
    pdf.setTitle(QFileInfo(percorso).completeBaseName());
    pdf.setCreator(QStringLiteral("Vardo"));
    QPainter p;
    if (!p.begin(&pdf)) return {false, Errore(percorso, buffer.errorString())};
    // Page drawing counts 96 units to the inch; at 300 dots per inch the scale is 300 / 96 =
    // 3.125.
    const double scala = pdf.resolution() / 96.0;
    const int pagine = t.NumeroPagine();
    for (int n = 1; n <= pagine; ++n) {
      // The writer starts with its first page already open, so a new one is needed only from page
      // 2 on.
      if (n > 1) pdf.newPage();
      DisegnaPaginaRelazione(t, n, p, scala);
    }
    p.end();
  }
  return ScriviDati(percorso, dati);
}

// DOCX, DOC and RTF: our flat OpenDocument text converted by LibreOffice in a private temporary
// folder, the result then written over the target like every other kind.
EsitoSalvataggio ScriviViaLibreOffice(TextControl& t, const QString& percorso, FormatoDocumento f) {
  ConvertitoreDocumenti* c = ConvertitoreDocumentiInstallato();
  if (!c)
    return {false,
            Errore(percorso, QString::fromStdString(
                                 TestoLingua(97906,
                                             "Opening and saving DOC, DOCX and RTF "
                                             "documents needs LibreOffice (Debian package:") +
                                 " " + kPacchettoLibreOffice + ")."))};
  // Refused before LibreOffice runs for nothing.
  {
    // Only an existing file is tried here; a new name or a folder is left to the final write. The
    // trial object goes out of scope at the end of the block, before the real write opens the
    // target again.
    const QFileInfo destinazione(percorso);
    if (destinazione.exists() && !destinazione.isDir()) {
      std::string errore;
      FileAtomico prova;
      if (!prova.Apri(percorso.toStdString(), errore))
        return {false, Errore(percorso, QString::fromStdString(errore))};
    }
  }
  // The folder and its contents are deleted when this object goes out of scope, on the error
  // returns too, so the result must be read into memory before the function ends.
  QTemporaryDir cartella;
  if (!cartella.isValid()) return {false, Errore(percorso, cartella.errorString())};
  const QString odt = QDir(cartella.path()).filePath(QStringLiteral("relazione.fodt"));
  {
    // The block closes the file before the converter reads it. The flush is checked because write
    // may only fill a buffer, and a full disk would then show up only there.
    QFile file(odt);
    const QByteArray dati = OdtPiatto(t);
    if (!file.open(QIODevice::WriteOnly) || file.write(dati) != dati.size() || !file.flush())
      return {false, Errore(percorso, file.errorString())};
  }
  std::string uscita;
  if (!c->DaOdt(odt.toStdString(), f, cartella.path().toStdString(), uscita))
    return {false, Errore(percorso, QString::fromStdString(c->Motivo()))};
  QFile convertito(QString::fromStdString(uscita));
  if (!convertito.open(QIODevice::ReadOnly))
    return {false, Errore(percorso, convertito.errorString())};
  const QByteArray dati = convertito.readAll();
  // readAll has no error return of its own: without this check a read that broke off halfway would
  // replace the old report with a truncated one.
  if (convertito.error() != QFileDevice::NoError)
    return {false, Errore(percorso, convertito.errorString())};
  return ScriviDati(percorso, dati);
}

// ODT: our flat OpenDocument text packed by LibreOffice, which keeps the header, the footer and
// the bookmarks; without LibreOffice, Qt's own OpenDocument writer (body text, tables, pictures).
EsitoSalvataggio ScriviOdt(TextControl& t, const QString& percorso) {
  if (ConvertitoreDocumentiInstallato())
    return ScriviViaLibreOffice(t, percorso, FormatoDocumento::Odt);
  // The writer closes its device when done, which a save file does not allow: into memory
  // first, then replaced whole.
  QByteArray dati;
  QBuffer buffer(&dati);
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter w(&buffer, "odf");
  if (!w.write(&t.Documento())) return {false, Errore(percorso, buffer.errorString())};
  return ScriviDati(percorso, dati);
}

// HTML: the pictures go into "<name>_files" beside the page and the page names them by a
// relative path.
EsitoSalvataggio ScriviHtml(TextControl& t, const QString& percorso) {
  const QFileInfo fi(percorso);
  // Only the last ending is dropped: "a.b.html" gives "a.b_files".
  const QString nomeCartella = fi.completeBaseName() + "_files";
  // Picture names are changed in a clone, so the open report keeps its own.
  std::unique_ptr<QTextDocument> copia(t.Documento().clone());
  // Maps a picture's original name to its relative path in the page; an empty path marks one that
  // could not be loaded.
  std::map<QString, QString> scritte;
  // Positions are gathered before any change, since setting formats while iterating would disturb
  // the fragments. They stay valid afterwards because only formats change, never the text length.
  std::vector<std::pair<std::pair<int, int>, QTextImageFormat>> immagini;
  for (QTextBlock b = copia->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (fr.isValid() && fr.charFormat().isImageFormat())
        immagini.push_back({{fr.position(), fr.length()}, fr.charFormat().toImageFormat()});
    }
  for (auto& [dove, f] : immagini) {
    // A picture used several times is written once; later uses find the entry and take its path.
    auto [voce, nuova] = scritte.try_emplace(f.name());
    if (nuova) {
      const QVariant v = t.Documento().resource(QTextDocument::ImageResource, QUrl(f.name()));
      // The resource may be an image, a pixmap or the still encoded bytes of a picture file.
      QImage img = v.typeId() == QMetaType::QImage    ? v.value<QImage>()
                   : v.typeId() == QMetaType::QPixmap ? v.value<QPixmap>().toImage()
                                                      : QImage::fromData(v.toByteArray());
      // The entry stays with an empty path, so this use and later ones keep the original name.
      if (img.isNull()) continue;
      // Made only once a picture is ready to be written, so a page without pictures gets no
      // folder.
      if (!QDir(fi.absolutePath()).mkpath(nomeCartella))
        return {false,
                Errore(percorso, QStringLiteral("%1: %2").arg(
                                     nomeCartella, QString::fromLocal8Bit(std::strerror(errno))))};
      // The size already includes the entry just added, also counting unreadable pictures: if the
      // second of three cannot be loaded, the files are image1.png and image3.png. Numbers may
      // skip but do not repeat.
      const QString nome = QStringLiteral("image%1.png").arg(scritte.size());
      QByteArray png;
      QBuffer buf(&png);
      buf.open(QIODevice::WriteOnly);
      img.save(&buf, "PNG");
      const EsitoSalvataggio e =
          ScriviDati(fi.absolutePath() + '/' + nomeCartella + '/' + nome, png);
      // Pictures are written before the page, so a failure here leaves an existing page unchanged,
      // though pictures written so far remain.
      if (!e.riuscito) return e;
      voce->second = nomeCartella + '/' + nome;
    }
    if (voce->second.isEmpty()) continue;
    QTextCursor c(copia.get());
    c.setPosition(dove.first);
    c.setPosition(dove.first + dove.second, QTextCursor::KeepAnchor);
    // Starting from the old format keeps the picture's width, height and other properties; only
    // the name changes.
    QTextImageFormat g = f;
    g.setName(voce->second);
    c.setCharFormat(g);
  }
  return ScriviDati(percorso, copia->toHtml().toUtf8());
}

}  // namespace

// Paragraphs and table rows end in CR LF, the last one included.
QString TestoRelazione(const QTextDocument& d) {
  QString out;
  TestoCornice(d.rootFrame(), out);
  return out;
}

EsitoSalvataggio StampaRelazione(TextControl& documento, QPrinter& stampante, int da, int a,
                                 int copie, const QString& nome) {
  const int pagine = documento.NumeroPagine();
  // The first page is limited before the last, which depends on it. With 5 pages, 0 to 9 becomes 1
  // to 5, and 4 to 2 becomes page 4 alone. The page count must be at least 1, as std::clamp needs
  // ordered bounds.
  da = std::clamp(da, 1, pagine);
  a = std::clamp(a, da, pagine);
  // Name and page layout are set before the painter begins, because that starts the print job.
  stampante.setDocName(nome);
  stampante.setFullPage(true);
  stampante.setPageSize(QPageSize(QPageSize::A4));
  stampante.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p;
  if (!p.begin(&stampante))
    return {false, TestoLingua(94700, "The report could not be printed:") + " " +
                       stampante.printerName().toStdString()};
  const double scala = stampante.resolution() / 96.0;
  // Spans the copies as well, so a page break also separates the last page of one copy from the
  // first of the next.
  bool prima = true;
  // Copies come out as whole sets: two copies of pages 1 to 2 print 1, 2, 1, 2. A count below 1
  // prints one copy.
  for (int copia = 0; copia < std::max(copie, 1); ++copia)
    for (int n = da; n <= a; ++n) {
      if (!prima && !stampante.newPage()) {
        p.end();
        return {false, TestoLingua(94700, "The report could not be printed:") + " " +
                           stampante.printerName().toStdString()};
      }
      prima = false;
      DisegnaPaginaRelazione(documento, n, p, scala);
    }
  p.end();
  return {true, {}};
}

EsitoSalvataggio SalvaRelazione(TextControl& documento, const std::string& percorso) {
  const QString nome = QString::fromStdString(percorso);
  switch (FormatoDaEstensione(percorso)) {
    case FormatoDocumento::Testo:
      return ScriviDati(nome, TestoRelazione(documento.Documento()).toUtf8());
    case FormatoDocumento::Html:
      return ScriviHtml(documento, nome);
    case FormatoDocumento::Xml:
      // The flat OpenDocument text is itself XML, so it is written as it is, without the
      // converter.
      return ScriviDati(nome, OdtPiatto(documento));
    case FormatoDocumento::Css:
      return ScriviDati(nome, FoglioStileRelazione(documento.Documento()));
    case FormatoDocumento::Docx:
    case FormatoDocumento::Doc:
    case FormatoDocumento::Rtf:
      return ScriviViaLibreOffice(documento, nome, FormatoDaEstensione(percorso));
    case FormatoDocumento::Pdf:
      return ScriviPdf(documento, nome);
    case FormatoDocumento::Odt:
      return ScriviOdt(documento, nome);
    case FormatoDocumento::Txm:
      return {false, TestoLingua(97907,
                                 "A report cannot be saved in the TXM format: choose "
                                 "another ending for the file name.")};
    // Nothing is written; the message names the part after the last dot of the file name.
    default:
      return {false, TestoLingua(97908, "This format cannot be written yet:") + " " +
                         QFileInfo(nome).suffix().toStdString()};
  }
}

}  // namespace vardo
