#include "platform/scrivi_odt.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

#include "../support/relazione_prova.h"
#include "model/formato_file.h"
#include "platform/convertitore_libreoffice.h"
#include "platform/programma_esterno.h"
#include "platform/salva_relazione.h"
#include "platform/text_control.h"

namespace vardo {
namespace {

QByteArray Leggi(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a check written in Python on `file` with Debian's interpreter; its standard output
// names what failed ("ok" when nothing did).
std::string Python(const std::string& codice, const QString& file) {
  RichiestaProgramma r;
  r.programma = "/usr/bin/python3";
  r.argomenti = {"-c", codice, file.toStdString()};
  const EsitoProgramma e = EseguiProgramma(r);
  return e.Riuscito() ? e.uscitaStandard : e.descrizione;
}

void Campo(TextControl& t, const std::string& testo, TipoCampo tipo, const std::string& nome) {
  t.InserisciCampo(testo);
  t.ImpostaTipoCampo(tipo);
  if (!nome.empty()) t.ImpostaNomeCollegamento(nome);
  t.CursoreAllaFine();
}

// Contents with two links, two headings with their bookmarks, a styled table, a tab stop, a
// page break, a picture, a header and a page-numbered footer.
void Fissaggio(TextControl& t) {
  t.ImpostaPagina(kLarghezzaA4, kAltezzaA4, {1701, 1134, 1134, 1134});
  IntestazioneEPiedeProva(t);
  t.InserisciTesto("Contents\r\n");
  Campo(t, "1 Data", TipoCampo::Collegamento, "Cap1");
  t.InserisciTesto("\r\n");
  Campo(t, "2 Results", TipoCampo::Collegamento, "Cap2");
  t.InserisciTesto("\r\n");
  t.InterruzionePagina();
  t.ImpostaGrassetto(true);
  t.ImpostaDimensione(14);
  Campo(t, "", TipoCampo::Segnalibro, "Cap1");
  t.InserisciTesto("1 Data\r\n");
  t.ImpostaGrassetto(false);
  t.ImpostaDimensione(10);
  t.ImpostaTabulazione(1, 2835, TipoTabulazione::Destra);
  t.InserisciTesto("Unit weight\t18.5\r\n");
  const int tab = TabellaProva(t);
  t.ImpostaAttributoCella(tab, 0, 1, AttributoCella::Larghezza, 2835);
  t.CursoreAllaFine();
  t.ImpostaGrassetto(true);
  t.ImpostaDimensione(14);
  Campo(t, "", TipoCampo::Segnalibro, "Cap2");
  t.InserisciTesto("2 Results\r\n");
  t.ImpostaGrassetto(false);
  t.ImpostaDimensione(10);
  t.InserisciTesto("Safety factor 1.35\r\n");
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::red);
  const QUrl url(QStringLiteral("vardo://immagine1"));
  t.Documento().addResource(QTextDocument::ImageResource, url, img);
  QTextImageFormat f;
  f.setName(url.toString());
  f.setWidth(40);
  f.setHeight(20);
  t.CursoreAllaFine();
  t.CursoreDocumento().insertImage(f);
}

TEST(ScriviOdt, FlatTextCarriesPageFieldsTablesAndImage) {
  TextControl t;
  Fissaggio(t);
  QTemporaryDir dir;
  const QString xml = dir.filePath("report.xml");
  const EsitoSalvataggio e = SalvaRelazione(t, xml.toStdString());
  ASSERT_TRUE(e.riuscito) << e.errore;
  const std::string controllo = R"(
import sys, xml.etree.ElementTree as ET
ns = {'office':'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
      'style':'urn:oasis:names:tc:opendocument:xmlns:style:1.0',
      'text':'urn:oasis:names:tc:opendocument:xmlns:text:1.0',
      'table':'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
      'draw':'urn:oasis:names:tc:opendocument:xmlns:drawing:1.0',
      'fo':'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0',
      'xlink':'http://www.w3.org/1999/xlink'}
def q(p, a): pre, n = a.split(':'); return '{%s}%s' % (ns[pre], n)
r = ET.parse(sys.argv[1]).getroot()
bad = []
pl = r.find('.//style:page-layout-properties', ns)
def cm(v): return float(v[:-2])
if abs(cm(pl.get(q('fo','fo:page-width'))) - 21.0) > 0.01: bad.append('width')
if abs(cm(pl.get(q('fo','fo:page-height'))) - 29.7) > 0.01: bad.append('height')
if abs(cm(pl.get(q('fo','fo:margin-left'))) - 3.0) > 0.01: bad.append('left margin')
if abs(cm(pl.get(q('fo','fo:margin-right'))) - 2.0) > 0.01: bad.append('right margin')
mp = r.find('.//style:master-page', ns)
if 'Slope report' not in ''.join(mp.find('style:header', ns).itertext()): bad.append('header')
if mp.find('style:footer//text:page-number', ns) is None: bad.append('page number')
if r.find('.//style:footer-style/style:header-footer-properties', ns).get(q('fo','fo:border-top')) is None: bad.append('footer rule')
marks = [b.get(q('text','text:name')) for b in r.iter(q('text','text:bookmark'))]
if marks != ['Cap1', 'Cap2']: bad.append('bookmarks %s' % marks)
links = [a.get(q('xlink','xlink:href')) for a in r.iter(q('text','text:a'))]
if links != ['#Cap1', '#Cap2']: bad.append('links %s' % links)
cells = [''.join(c.itertext()) for c in r.iter(q('table','table:table-cell'))]
if cells != ['Layer', 'Phi', 'Clay', '24']: bad.append('cells %s' % cells)
st = {s.get(q('style','style:name')): s for s in r.iter(q('style','style:style'))}
cell = r.find('.//table:table-cell', ns)
cp = st[cell.get(q('table','table:style-name'))].find('style:table-cell-properties', ns)
if 'solid' not in cp.get(q('fo','fo:border'), ''): bad.append('border')
if cp.get(q('fo','fo:background-color')) != '#c0c0c0': bad.append('background')
cols = [st[c.get(q('table','table:style-name'))].find('style:table-column-properties', ns).get(q('style','style:column-width')) for c in r.iter(q('table','table:table-column'))]
if abs(cm(cols[0]) - 5.0) > 0.01: bad.append('column width %s' % cols)
tabs = [s.get(q('style','style:type')) + ' ' + s.get(q('style','style:position')) for s in r.iter(q('style','style:tab-stop'))]
if not any(x.startswith('right 5.0') for x in tabs): bad.append('tab stop %s' % tabs)
if not any(p.find('style:paragraph-properties', ns) is not None and p.find('style:paragraph-properties', ns).get(q('fo','fo:break-before')) == 'page' for p in st.values()): bad.append('page break')
if not any(p.find('style:text-properties', ns) is not None and p.find('style:text-properties', ns).get(q('fo','fo:font-weight')) == 'bold' for p in st.values()): bad.append('bold')
img = r.find('.//draw:frame/draw:image/office:binary-data', ns)
if img is None or len(img.text) < 50: bad.append('image')
print('ok' if not bad else ', '.join(bad))
)";
  EXPECT_EQ(Python(controllo, xml), "ok\n");
}

TEST(ScriviOdt, StyleSheetHasBodyThenClassesInOrderOfFirstUse) {
  TextControl t;
  Fissaggio(t);
  const QString css = QString::fromUtf8(FoglioStileRelazione(t.Documento()));
  EXPECT_TRUE(css.startsWith("body {\n  font-family: 'Times New Roman';")) << css.toStdString();
  const qsizetype p1 = css.indexOf(".p1 {"), c1 = css.indexOf(".c1 {"), c2 = css.indexOf(".c2 {");
  ASSERT_GT(p1, 0);
  ASSERT_GT(c1, 0);
  ASSERT_GT(c2, c1);
  EXPECT_TRUE(css.indexOf("font-weight: bold;") > c1) << css.toStdString();
  EXPECT_TRUE(css.contains("page-break-before: always;"));
  // One class per distinct format: the second heading's bold adds none.
  EXPECT_EQ(css.count("font-weight: bold;"), 1) << css.toStdString();
}

TEST(ScriviOdt, HtmlPicturesGoIntoTheFilesFolder) {
  TextControl t;
  Fissaggio(t);
  QTemporaryDir dir;
  const QString html = dir.filePath("report.htm");
  const EsitoSalvataggio e = SalvaRelazione(t, html.toStdString());
  ASSERT_TRUE(e.riuscito) << e.errore;
  const QString testo = QString::fromUtf8(Leggi(html));
  EXPECT_TRUE(testo.contains("src=\"report_files/image1.png\"")) << testo.toStdString();
  EXPECT_EQ(QImage(dir.filePath("report_files/image1.png")).size(), QSize(40, 20));
  EXPECT_TRUE(testo.contains("name=\"Cap1\""));
  EXPECT_TRUE(testo.contains("href=\"#Cap2\""));
  // Loaded back, the picture is found beside the page and the anchors are fields again.
  TextControl u;
  ASSERT_EQ(u.Carica(html.toStdString(), PosizioneCaricamento::Sostituisci, FormatoDocumento::Html),
            EsitoTesto::Ok);
  EXPECT_GT(u.CampoSuccessivo(0, static_cast<int>(TipoCampo::Segnalibro)), 0);
  EXPECT_GT(u.CampoSuccessivo(0, static_cast<int>(TipoCampo::Collegamento)), 0);

  // Pictures are followed by a relative path only: an absolute path or a web address is not.
  const QString altra = dir.filePath("altra.htm");
  QFile f(altra);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(("<p><img src=\"report_files/image1.png\"><img src=\"" +
           dir.filePath("report_files/image1.png") +
           "\"><img src=\"http://127.0.0.1:9/x.png\"></p>")
              .toUtf8());
  f.close();
  TextControl v;
  ASSERT_EQ(
      v.Carica(altra.toStdString(), PosizioneCaricamento::Sostituisci, FormatoDocumento::Html),
      EsitoTesto::Ok);
  std::vector<QString> nomi;
  for (QTextBlock b = v.Documento().begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        nomi.push_back(it.fragment().charFormat().toImageFormat().name());
  ASSERT_EQ(nomi.size(), 3u);
  const QVariant letta = v.Documento().resource(QTextDocument::ImageResource, QUrl(nomi[0]));
  EXPECT_TRUE(letta.isValid()) << nomi[0].toStdString();
  for (int i : {1, 2})
    EXPECT_FALSE(v.Documento().resource(QTextDocument::ImageResource, QUrl(nomi[i])).isValid())
        << nomi[i].toStdString();
}

// DOCX, DOC, RTF and our XML through the real LibreOffice, opened again.
TEST(ScriviOdt, OfficeFormatsRoundTripThroughLibreOffice) {
  ConvertitoreLibreOffice c;
  ASSERT_TRUE(c.Disponibile()) << "LibreOffice is installed by scripts/install-deps.sh";
  ImpostaConvertitoreDocumenti(&c);
  TextControl t;
  Fissaggio(t);
  QTemporaryDir dir;
  for (const char* nome : {"report.docx", "report.doc", "report.rtf", "report.xml"}) {
    SCOPED_TRACE(nome);
    const QString file = dir.filePath(nome);
    const EsitoSalvataggio e = SalvaRelazione(t, file.toStdString());
    ASSERT_TRUE(e.riuscito) << e.errore;
    TextControl u;
    ASSERT_EQ(u.Carica(file.toStdString(), PosizioneCaricamento::Sostituisci,
                       FormatoDaEstensione(file.toStdString())),
              EsitoTesto::Ok);
    const QString testo = TestoRelazione(u.Documento());
    EXPECT_TRUE(testo.contains("1 Data")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Safety factor 1.35"));
    EXPECT_TRUE(testo.contains("Layer\tPhi\r\n")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Clay\t24\r\n"));
    // Qt reads LibreOffice's cell borders once they are inline and in pixels; the source's
    // page margins do not become the body's.
    QTextTable* tabella = nullptr;
    for (QTextFrame* fr : u.Documento().rootFrame()->childFrames())
      if (!tabella) tabella = qobject_cast<QTextTable*>(fr);
    ASSERT_NE(tabella, nullptr);
    const QTextTableCellFormat cf = tabella->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_GE(cf.topBorder(), 1.0);
    EXPECT_EQ(cf.background().color(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(u.Documento().rootFrame()->frameFormat().leftMargin(), 0);
    // A contents link still names a bookmark of the document.
    const int link = u.CampoSuccessivo(0, static_cast<int>(TipoCampo::Collegamento));
    ASSERT_GT(link, 0);
    u.SelezionaCampo(link);
    const std::string destinazione = u.NomeCollegamento();
    bool trovato = false;
    for (int b = u.CampoSuccessivo(0, static_cast<int>(TipoCampo::Segnalibro)); b > 0;
         b = u.CampoSuccessivo(b, static_cast<int>(TipoCampo::Segnalibro))) {
      u.SelezionaCampo(b);
      trovato = trovato || u.NomeCollegamento() == destinazione;
    }
    EXPECT_TRUE(trovato) << destinazione;
  }
  // The DOCX read as a zip: headings, table, internal links and a page field in the footer.
  const std::string docx = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
d = z.read('word/document.xml').decode()
bad = [w for w in ['w:anchor="Cap1"', 'w:name="Cap2"', '<w:tbl>', 'Clay', 'Safety factor'] if w not in d]
feet = [n for n in z.namelist() if n.startswith('word/footer')]
if not any('PAGE' in z.read(n).decode() for n in feet): bad.append('page field')
heads = [n for n in z.namelist() if n.startswith('word/header')]
if not any('Slope report' in z.read(n).decode() for n in heads): bad.append('header')
print('ok' if not bad else ', '.join(bad))
)";
  EXPECT_EQ(Python(docx, dir.filePath("report.docx")), "ok\n");
  ImpostaConvertitoreDocumenti(nullptr);
}

}  // namespace
}  // namespace vardo
