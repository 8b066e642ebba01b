/*
 * Turns the report's text documents into one flat OpenDocument XML string, and the same formats
 * into a CSS sheet. Block and character formats are first reduced to ordered lists of CSS
 * properties; the writer renames them to OpenDocument attributes, while the style sheet prints
 * them as they are. ScrittoreOdt walks frames, tables, blocks and fragments recursively and
 * registers automatic styles as it meets them. The style section stands before the body in the
 * output, so the body, header and footer texts must be built before the styles are read.
 */
#include "platform/scrivi_odt.h"

#include <map>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include "platform/text_control.h"

namespace vardo {

namespace {

// An invisible zero-width character that marks an empty field in the text; Testo leaves it out of
// the output.
const QChar kCampoVuoto(0x2060);

// A format as a list of CSS properties; the OpenDocument form maps them to its attributes.
using Proprieta = std::vector<std::pair<QString, QString>>;

// Takes pixels at 96 to the inch, so 96 gives 2.540cm. Page sizes and margins, held in another
// unit, go through CmDa567 instead.
QString Cm(double pixel) { return QString::number(pixel / 96.0 * 2.54, 'f', 3) + "cm"; }
// The unit is the twip, 1440 to the inch and so about 567 to the centimetre: 1134 gives 2.000cm.
QString CmDa567(int unita) { return QString::number(unita / 567.0, 'f', 3) + "cm"; }
QString Pt(double punti) { return QString::number(punti, 'f', 1) + "pt"; }
QString Esadecimale(const QColor& c) { return c.name(QColor::HexRgb); }

// The ampersand must be replaced first; done later, it would also hit the entities that the other
// replacements had just written.
QString Esc(QString s) {
  s.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
  return s;
}

// Lists only what the format sets, in a fixed order. The order matters: the text built from the
// list is the key by which equal formats share one style or class, so a changing order would split
// them.
Proprieta ProprietaCarattere(const QTextCharFormat& f) {
  Proprieta p;
  const QStringList famiglie = f.fontFamilies().toStringList();
  // Just the first family is kept; the fallbacks after it are dropped.
  if (!famiglie.isEmpty() && !famiglie.first().isEmpty())
    p.push_back({"font-family", famiglie.first()});
  if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
    p.push_back({"font-size", Pt(f.fontPointSize())});
  // Weights below QFont::Bold, such as DemiBold, count as normal and leave no property.
  if (f.fontWeight() >= QFont::Bold) p.push_back({"font-weight", "bold"});
  if (f.fontItalic()) p.push_back({"font-style", "italic"});
  if (f.fontUnderline()) p.push_back({"text-decoration", "underline"});
  if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
    p.push_back({"color", Esadecimale(f.foreground().color())});
  if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
    p.push_back({"background-color", Esadecimale(f.background().color())});
  return p;
}

// Pixels become points at 0.75 each, with a floor of 0.5pt so that a thin rule stays visible: 2
// gives 1.5pt, while 0.5 would be 0.375 and is raised to 0.5pt.
QString Regola(double larghezza) { return Pt(std::max(larghezza * 0.75, 0.5)) + " solid #000000"; }

// Like ProprietaCarattere, keeps a fixed order and leaves defaults out, so a plain paragraph gives
// an empty list and gets no class in the style sheet.
Proprieta ProprietaParagrafo(const QTextBlockFormat& f) {
  Proprieta p;
  const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
  // Alignment is written only when the format sets it; otherwise Qt's default left would turn into
  // an explicit property on each paragraph.
  if (f.hasProperty(QTextFormat::BlockAlignment)) {
    if (a & Qt::AlignHCenter)
      p.push_back({"text-align", "center"});
    else if (a & Qt::AlignJustify)
      p.push_back({"text-align", "justify"});
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
      p.push_back({"text-align", "right"});
    else
      p.push_back({"text-align", "left"});
  }
  if (f.leftMargin() > 0) p.push_back({"margin-left", Cm(f.leftMargin())});
  if (f.rightMargin() > 0) p.push_back({"margin-right", Cm(f.rightMargin())});
  if (f.topMargin() > 0) p.push_back({"margin-top", Cm(f.topMargin())});
  if (f.bottomMargin() > 0) p.push_back({"margin-bottom", Cm(f.bottomMargin())});
  // Tested against zero and not for being positive, because a hanging first line has a negative
  // indent.
  if (f.textIndent() != 0) p.push_back({"text-indent", Cm(f.textIndent())});
  if (f.hasProperty(kProprietaRegolaSopra))
    p.push_back({"border-top", Regola(f.doubleProperty(kProprietaRegolaSopra))});
  if (f.hasProperty(kProprietaRegolaSotto))
    p.push_back({"border-bottom", Regola(f.doubleProperty(kProprietaRegolaSotto))});
  if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
    p.push_back({"page-break-before", "always"});
  return p;
}

// The automatic styles of one family, each written once and named in order of first use.
class Stili {
 public:
  Stili(QString famiglia, QString prefisso)
      : famiglia_(std::move(famiglia)), prefisso_(std::move(prefisso)) {}
  // The whole style content is the key, so two formats share a name exactly when their XML is
  // identical. The definition is appended on first use, which means Xml() is complete only after
  // the last call to Nome.
  QString Nome(const QString& contenuto) {
    auto [it, nuovo] = nomi_.try_emplace(contenuto);
    if (nuovo) {
      // The entry is already in the map here, so size() counts it and the first name ends in 1, as
      // in P1.
      it->second = prefisso_ + QString::number(nomi_.size());
      xml_ += "<style:style style:name=\"" + it->second + "\" style:family=\"" + famiglia_ + "\">" +
              contenuto + "</style:style>";
    }
    return it->second;
  }
  const QString& Xml() const { return xml_; }

 private:
  QString famiglia_, prefisso_;
  std::map<QString, QString> nomi_;
  QString xml_;
};

// Underlining has no attribute of the CSS name in OpenDocument and becomes three style attributes;
// the other character properties keep their names under the fo prefix.
QString AttributiTesto(const Proprieta& p) {
  QString a;
  for (const auto& [k, v] : p) {
    if (k == "text-decoration")
      a += " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
           "style:text-underline-color=\"font-color\"";
    else
      a += " fo:" + k + "=\"" + Esc(v) + "\"";
  }
  return a;
}

class ScrittoreOdt {
 public:
  explicit ScrittoreOdt(TextControl& t) : t_(t) {
    const MarginiPagina m = t.Margini();
    // The width between the side margins, used beside Qt's column widths and, like them, turned
    // into centimetres by Cm.
    larghezzaTesto_ = DaTwipCm(t.LarghezzaPagina() - m.sinistro - m.destro);
  }

  // The document parts are rendered first for their side effects: they fill the style collections,
  // the list map and the counters that the later sections print. One writer serves body, header
  // and footer, so style names and table numbers stay unique across the three.
  QByteArray Scrivi() {
    const QString corpo = Cornice(t_.Documento(), t_.Documento().rootFrame()->begin());
    QString testa, piede;
    if (t_.IntestazioniAbilitate(ParteDocumento::Intestazione)) {
      QTextDocument& d = t_.DocumentoParte(ParteDocumento::Intestazione);
      testa = Cornice(d, d.rootFrame()->begin());
    }
    if (t_.IntestazioniAbilitate(ParteDocumento::PiePagina)) {
      QTextDocument& d = t_.DocumentoParte(ParteDocumento::PiePagina);
      piede = Cornice(d, d.rootFrame()->begin());
    }
    QString x;
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
         "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
         "office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument.text\">\n";
    // The default font goes into the default paragraph style, because ProprietaCarattere writes a
    // family or size only where a format sets one.
    const QFont base = t_.Documento().defaultFont();
    x += "<office:styles><style:default-style style:family=\"paragraph\"><style:text-properties "
         "fo:font-family=\"" +
         Esc(base.family()) + "\" fo:font-size=\"" + Pt(base.pointSizeF()) +
         "\"/></style:default-style>"
         "<style:style style:name=\"Standard\" style:family=\"paragraph\"/></office:styles>\n";
    // Reads the collections filled by the calls to Cornice above. Rendering any content after this
    // point would give it style names that have no definition in the file.
    x += "<office:automatic-styles>" + PaginaXml() + paragrafi_.Xml() + testi_.Xml() +
         tabelle_.Xml() + colonne_.Xml() + celle_.Xml() + ListeXml() +
         "<style:style style:name=\"fr1\" style:family=\"graphic\"><style:graphic-properties "
         "style:vertical-pos=\"top\" style:vertical-rel=\"baseline\"/></style:style>"
         "</office:automatic-styles>\n";
    x += "<office:master-styles><style:master-page style:name=\"Standard\" "
         "style:page-layout-name=\"pm1\">";
    // An empty string means the part is switched off: Cornice returns at least one empty paragraph
    // for a part that is on.
    if (!testa.isEmpty()) x += "<style:header>" + testa + "</style:header>";
    if (!piede.isEmpty()) x += "<style:footer>" + piede + "</style:footer>";
    x += "</style:master-page></office:master-styles>\n";
    x += "<office:body><office:text>" + corpo + "</office:text></office:body></office:document>\n";
    return x.toUtf8();
  }

 private:
  QString PaginaXml() const {
    const MarginiPagina m = t_.Margini();
    const bool testa = t_.IntestazioniAbilitate(ParteDocumento::Intestazione);
    const bool piede = t_.IntestazioniAbilitate(ParteDocumento::PiePagina);
    // The header and the footer stand inside the page margins: the page's own margin is their
    // distance from the edge, and they take the rest of the margin for themselves.
    const int dTesta = t_.DistanzaParte(ParteDocumento::Intestazione);
    const int dPiede = t_.DistanzaParte(ParteDocumento::PiePagina);
    // The part's distance from the edge cannot exceed the margin it lives in. With a top margin of
    // 1134 and a distance of 567, the page margin becomes 567, written as 1.000cm; without a
    // header the full 1134 stays.
    const int sopra = testa ? std::min(dTesta, m.superiore) : m.superiore;
    const int sotto = piede ? std::min(dPiede, m.inferiore) : m.inferiore;
    QString x =
        "<style:page-layout style:name=\"pm1\"><style:page-layout-properties "
        "fo:page-width=\"" +
        CmDa567(t_.LarghezzaPagina()) + "\" fo:page-height=\"" + CmDa567(t_.AltezzaPagina()) +
        "\" style:print-orientation=\"portrait\" "
        "fo:margin-top=\"" +
        CmDa567(sopra) + "\" fo:margin-bottom=\"" + CmDa567(sotto) + "\" fo:margin-left=\"" +
        CmDa567(m.sinistro) + "\" fo:margin-right=\"" + CmDa567(m.destro) + "\"/>";
    const QString regola = Regola(DaTwipCm(15));
    // The minimum height fills what is left of the margin, less 170 units for the 0.300cm gap
    // towards the body. For a margin of 1134 and a distance of 567 that is 397, or 0.700cm, and
    // 1.000 + 0.700 + 0.300 gives back the 2.000cm margin. When nothing is left, the height stops
    // at zero.
    if (testa)
      x += "<style:header-style><style:header-footer-properties fo:min-height=\"" +
           CmDa567(std::max(m.superiore - sopra - 170, 0)) +
           "\" fo:margin-bottom=\"0.300cm\" fo:padding-bottom=\"0.050cm\" fo:border-bottom=\"" +
           regola + "\" style:dynamic-spacing=\"false\"/></style:header-style>";
    // Mirrors the header: the gap, padding and rule are on the top side, towards the body.
    if (piede)
      x += "<style:footer-style><style:header-footer-properties fo:min-height=\"" +
           CmDa567(std::max(m.inferiore - sotto - 170, 0)) +
           "\" fo:margin-top=\"0.300cm\" fo:padding-top=\"0.050cm\" fo:border-top=\"" + regola +
           "\" style:dynamic-spacing=\"false\"/></style:footer-style>";
    return x + "</style:page-layout>";
  }

  // Defines just the list styles that Cornice entered in liste_, so it too must run after the
  // content is rendered.
  QString ListeXml() const {
    QString x;
    for (const auto& [nome, numerata] : liste_) {
      x += "<text:list-style style:name=\"" + nome + "\">";
      for (int livello = 1; livello <= 3; ++livello) {
        // Each level moves the text 1.27cm further in, giving 1.270, 2.540 and 3.810cm, and the
        // negative indent hangs the label 0.635cm to the left of it.
        const QString spazio =
            "<style:list-level-properties "
            "text:list-level-position-and-space-mode=\"label-alignment\">"
            "<style:list-level-label-alignment text:label-followed-by=\"listtab\" "
            "fo:text-indent=\"-0.635cm\" fo:margin-left=\"" +
            QString::number(1.27 * livello, 'f', 3) + "cm\"/></style:list-level-properties>";
        if (numerata)
          x += "<text:list-level-style-number text:level=\"" + QString::number(livello) +
               "\" style:num-suffix=\".\" style:num-format=\"1\">" + spazio +
               "</text:list-level-style-number>";
        else
          x += "<text:list-level-style-bullet text:level=\"" + QString::number(livello) +
               "\" text:bullet-char=\"\u2022\">" + spazio + "</text:list-level-style-bullet>";
      }
      x += "</text:list-style>";
    }
    return x;
  }

  // Builds the paragraph style from the same property list as the CSS sheet and returns its name.
  // Tab stops and text properties are part of the registered string, so paragraphs that differ in
  // one tab stop get different styles.
  QString StileParagrafo(const QTextBlockFormat& f) {
    const Proprieta p = ProprietaParagrafo(f);
    QString attributi, dentro;
    for (const auto& [k, v] : p) {
      // Page breaks and alignment are the two properties whose name or values differ from CSS;
      // left and right become start and end. The others, borders and margins included, take the fo
      // prefix unchanged.
      if (k == "page-break-before")
        attributi += " fo:break-before=\"page\"";
      else if (k == "text-align")
        attributi += " fo:text-align=\"" +
                     QString(v == "left"    ? "start"
                             : v == "right" ? "end"
                                            : v) +
                     "\"";
      else
        attributi += " fo:" + k + "=\"" + Esc(v) + "\"";
    }
    if (f.hasProperty(kProprietaRegolaSopra)) attributi += " fo:padding-top=\"0.050cm\"";
    if (f.hasProperty(kProprietaRegolaSotto)) attributi += " fo:padding-bottom=\"0.050cm\"";
    const QList<QTextOption::Tab> tab = f.tabPositions();
    if (!tab.isEmpty()) {
      dentro += "<style:tab-stops>";
      for (const QTextOption::Tab& s : tab) {
        // Left and delimiter stops are both written as left stops.
        const char* tipo = s.type == QTextOption::RightTab    ? "right"
                           : s.type == QTextOption::CenterTab ? "center"
                                                              : "left";
        // The left margin is subtracted so that the position counts from the paragraph's indent: a
        // stop at 192 pixels with a margin of 96 is written as 2.540cm.
        dentro += "<style:tab-stop style:position=\"" + Cm(s.position - f.leftMargin()) +
                  "\" style:type=\"" + tipo + "\"/>";
      }
      dentro += "</style:tab-stops>";
    }
    // Character properties set on the block format itself become the paragraph style's text
    // properties; those of single fragments are handled in Frammenti.
    const QString testo = AttributiTesto(ProprietaCarattere(f.toCharFormat()));
    return paragrafi_.Nome("<style:paragraph-properties" + attributi + ">" + dentro +
                           "</style:paragraph-properties>" +
                           (testo.isEmpty() ? QString() : "<style:text-properties" + testo + "/>"));
  }

  // Escapes text for element content and keeps what XML reading would lose. OpenDocument collapses
  // runs of spaces, so spaces are only counted in the loop and written when the run ends: a, three
  // spaces, b becomes a, one plain space, an element standing for two more, then b.
  static QString Testo(const QString& s) {
    QString out;
    int spazi = 0;
    auto chiudiSpazi = [&] {
      if (spazi == 0) return;
      // The first space of a run stays a plain one unless the run starts the paragraph.
      const bool primo = !out.isEmpty() && !out.endsWith('>');
      if (primo) out += ' ';
      const int resto = spazi - (primo ? 1 : 0);
      if (resto > 0) out += "<text:s text:c=\"" + QString::number(resto) + "\"/>";
      spazi = 0;
    };
    for (const QChar ch : s) {
      if (ch == ' ') {
        ++spazi;
        continue;
      }
      // Pending spaces must be written before the character that ends the run, or they would move
      // behind it.
      chiudiSpazi();
      if (ch == kCampoVuoto) continue;
      if (ch == '\t')
        out += "<text:tab/>";
      else if (ch == QChar::LineSeparator)
        out += "<text:line-break/>";
      else if (ch == '&')
        out += "&amp;";
      else if (ch == '<')
        out += "&lt;";
      else if (ch == '>')
        out += "&gt;";
      else if (ch.unicode() < 0x20 || ch == QChar::ObjectReplacementCharacter)
        continue;
      else
        out += ch;
    }
    // Spaces at the end of the text have no following character to flush them.
    chiudiSpazi();
    return out;
  }

  // Embeds the picture as base64 PNG, whatever form the document's resource has: an image, a
  // pixmap or encoded bytes. A picture that cannot be loaded yields an empty string and takes no
  // number.
  QString Immagine(const QTextDocument& d, const QTextImageFormat& f) {
    const QVariant v =
        const_cast<QTextDocument&>(d).resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage img;
    if (v.canConvert<QImage>() && v.typeId() == QMetaType::QImage)
      img = v.value<QImage>();
    else if (v.typeId() == QMetaType::QPixmap)
      img = v.value<QPixmap>().toImage();
    else if (v.typeId() == QMetaType::QByteArray)
      img = QImage::fromData(v.toByteArray());
    if (img.isNull()) return {};
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    // A size set in the format wins over the picture's own, each dimension by itself; 192 pixels
    // are written as 5.080cm.
    const double w = f.width() > 0 ? f.width() : img.width();
    const double h = f.height() > 0 ? f.height() : img.height();
    ++immagini_;
    return "<draw:frame draw:style-name=\"fr1\" draw:name=\"Immagine" + QString::number(immagini_) +
           "\" text:anchor-type=\"as-char\" svg:width=\"" + Cm(w) + "\" svg:height=\"" + Cm(h) +
           "\" draw:z-index=\"0\"><draw:image><office:binary-data>" +
           QString::fromLatin1(png.toBase64()) + "</office:binary-data></draw:image></draw:frame>";
  }

  // Writes the fragments of one block in order. Text is wrapped from the inside out, first in the
  // styled span, then in the link, then in the bookmark, so each element closes inside the one
  // around it.
  QString Frammenti(const QTextDocument& d, const QTextBlock& b) {
    QString out;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fr = it.fragment();
      if (!fr.isValid()) continue;
      const QTextCharFormat f = fr.charFormat();
      if (f.isImageFormat()) {
        out += Immagine(d, f.toImageFormat());
        continue;
      }
      // The page number becomes a field, and the 1 inside it is only the text shown until the
      // reading program computes the real page.
      QString testo =
          f.property(kProprietaTipoCampo).toInt() == static_cast<int>(TipoCampo::NumeroPagina)
              ? QStringLiteral(
                    "<text:page-number text:select-page=\"current\">1</text:page-number>")
              : Testo(fr.text());
      const QString attributi = AttributiTesto(ProprietaCarattere(f));
      // Empty text registers no style, which keeps unused definitions out of the style section.
      if (!attributi.isEmpty() && !testo.isEmpty())
        testo = "<text:span text:style-name=\"" +
                testi_.Nome("<style:text-properties" + attributi + "/>") + "\">" + testo +
                "</text:span>";
      if (f.isAnchor() && !f.anchorHref().isEmpty())
        testo = "<text:a xlink:type=\"simple\" xlink:href=\"" + Esc(f.anchorHref()) + "\">" +
                testo + "</text:a>";
      if (f.isAnchor() && !f.anchorNames().isEmpty()) {
        const QString nome = Esc(f.anchorNames().first());
        // A fragment that leaves no text, such as one holding just the empty field mark, still
        // needs its link target, so it becomes a point bookmark; otherwise the bookmark spans the
        // text. Only the first anchor name is written.
        testo = testo.isEmpty() ? "<text:bookmark text:name=\"" + nome + "\"/>"
                                : "<text:bookmark-start text:name=\"" + nome + "\"/>" + testo +
                                      "<text:bookmark-end text:name=\"" + nome + "\"/>";
      }
      out += testo;
    }
    return out;
  }

  // A heading level above zero selects the heading element, which carries the outline level; both
  // kinds use the same paragraph styles.
  QString Paragrafo(const QTextDocument& d, const QTextBlock& b) {
    const QTextBlockFormat f = b.blockFormat();
    const QString stile = StileParagrafo(f);
    const QString dentro = Frammenti(d, b);
    if (f.headingLevel() > 0)
      return "<text:h text:style-name=\"" + stile + "\" text:outline-level=\"" +
             QString::number(f.headingLevel()) + "\">" + dentro + "</text:h>";
    return "<text:p text:style-name=\"" + stile + "\">" + dentro + "</text:p>";
  }

  // Settles the column widths first, then writes the rows, calling Cornice for the content of each
  // cell; a table inside a cell comes back here through that call.
  QString Tabella(const QTextDocument& d, const QTextTable& t) {
    const QTextTableFormat tf = t.format();
    const QList<QTextLength> vincoli = tf.columnWidthConstraints();
    // Minus one marks a column without a usable constraint until the free space is shared out
    // below.
    std::vector<double> larghezze(t.columns(), -1);
    double fisse = 0;
    int libere = 0;
    for (int c = 0; c < t.columns(); ++c) {
      if (c < vincoli.size() && vincoli[c].type() == QTextLength::FixedLength)
        larghezze[c] = vincoli[c].rawValue();
      else if (c < vincoli.size() && vincoli[c].type() == QTextLength::PercentageLength)
        larghezze[c] = vincoli[c].rawValue() / 100.0 * larghezzaTesto_;
      if (larghezze[c] >= 0)
        fisse += larghezze[c];
      else
        ++libere;
    }
    // Free columns share equally what the others leave, but get at least 20 pixels each. With a
    // text width of 600, one fixed column of 200 and two free ones, each free column gets (600 -
    // 200) / 2 = 200. When the fixed columns fill the width, the minimum makes the table wider
    // than the text.
    for (double& l : larghezze)
      if (l < 0) l = std::max((larghezzaTesto_ - fisse) / std::max(libere, 1), 20.0);
    double totale = 0;
    for (double l : larghezze) totale += l;
    // The number is taken before the cells are rendered, so a nested table gets a later one.
    const QString nome = "Tabella" + QString::number(++tabelleScritte_);
    QString x = "<table:table table:name=\"" + nome + "\" table:style-name=\"" +
                tabelle_.Nome("<style:table-properties style:width=\"" + Cm(totale) +
                              "\" table:align=\"left\"/>") +
                "\">";
    for (double l : larghezze)
      x += "<table:table-column table:style-name=\"" +
           colonne_.Nome("<style:table-column-properties style:column-width=\"" + Cm(l) + "\"/>") +
           "\"/>";
    // The table's border is the default for cells that do not set their own.
    const bool bordoTabella =
        tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
    for (int r = 0; r < t.rows(); ++r) {
      x += "<table:table-row>";
      for (int c = 0; c < t.columns(); ++c) {
        const QTextTableCell cella = t.cellAt(r, c);
        // For a position inside a merged cell Qt returns the merged cell itself, whose row and
        // column are those of its first corner. The other positions need a covered placeholder, or
        // the following cells would shift into the wrong columns.
        if (cella.row() != r || cella.column() != c) {
          x += "<table:covered-table-cell/>";
          continue;
        }
        const QTextTableCellFormat cf = cella.format().toTableCellFormat();
        bool bordo = bordoTabella;
        // The cell's top border decides for all four sides and overrides the table's, both ways: a
        // zero width removes the border in a bordered table.
        if (cf.hasProperty(QTextFormat::TableCellTopBorder))
          bordo = cf.topBorder() > 0 && cf.topBorderStyle() != QTextFrameFormat::BorderStyle_None;
        // The floor of 0.67 pixels corresponds to about 0.5pt, the same minimum that Regola
        // applies.
        QString p =
            " fo:padding=\"0.049cm\" fo:border=\"" +
            (bordo
                 ? Regola(std::max(cf.hasProperty(QTextFormat::TableCellTopBorder) ? cf.topBorder()
                                                                                   : tf.border(),
                                   0.67))
                 : QStringLiteral("none")) +
            "\"";
        if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
          p += " fo:background-color=\"" + Esadecimale(cf.background().color()) + "\"";
        x += "<table:table-cell table:style-name=\"" +
             celle_.Nome("<style:table-cell-properties" + p + "/>") +
             "\" office:value-type=\"string\"";
        if (cella.rowSpan() > 1)
          x += " table:number-rows-spanned=\"" + QString::number(cella.rowSpan()) + "\"";
        if (cella.columnSpan() > 1)
          x += " table:number-columns-spanned=\"" + QString::number(cella.columnSpan()) + "\"";
        x += ">" + Cornice(d, cella.begin()) + "</table:table-cell>";
      }
      x += "</table:table-row>";
    }
    return x + "</table:table>";
  }

  // Blocks and frames from `it` to the end of its frame; consecutive items of one list share
  // one text:list.
  QString Cornice(const QTextDocument& d, QTextFrame::iterator it) {
    QString out;
    // The list whose element is open, or null. Comparing pointers joins neighbouring items of one
    // list and separates two lists that follow each other directly.
    const QTextList* listaAperta = nullptr;
    auto chiudiLista = [&] {
      if (listaAperta) out += "</text:list>";
      listaAperta = nullptr;
    };
    bool vuoto = true;
    for (; !it.atEnd(); ++it) {
      if (QTextFrame* figlio = it.currentFrame()) {
        // An open list is closed before a nested frame, so that a table does not end up between
        // its items.
        chiudiLista();
        if (auto* tabella = qobject_cast<QTextTable*>(figlio))
          out += Tabella(d, *tabella);
        else
          out += Cornice(d, figlio->begin());
        vuoto = false;
        continue;
      }
      const QTextBlock b = it.currentBlock();
      if (!b.isValid()) continue;
      const QTextList* lista = b.textList();
      if (lista != listaAperta) {
        chiudiLista();
        if (lista) {
          // Qt's numbered styles are ListDecimal and those below it; the bullets lie above.
          const bool numerata = lista->format().style() <= QTextListFormat::ListDecimal;
          // All lists of a kind share one style name. Lettered and roman lists count as numbered
          // and get the decimal labels that ListeXml writes.
          const QString nome = numerata ? "L2" : "L1";
          liste_[nome] = numerata;
          out += "<text:list text:style-name=\"" + nome + "\">";
          listaAperta = lista;
        }
      }
      const QString p = Paragrafo(d, b);
      out += lista ? "<text:list-item>" + p + "</text:list-item>" : p;
      vuoto = false;
    }
    // A list that reaches the end of the frame is still open here.
    chiudiLista();
    // A cell or a part of the page holds at least one paragraph.
    if (vuoto) out += "<text:p/>";
    return out;
  }

  // Held by reference: the control must outlive the writer.
  TextControl& t_;
  double larghezzaTesto_ = 0;
  // Each family has its own prefix, so the names do not collide in the shared style section.
  Stili paragrafi_{"paragraph", "P"}, testi_{"text", "T"}, tabelle_{"table", "Tab"},
      colonne_{"table-column", "Col"}, celle_{"table-cell", "Cel"};
  std::map<QString, bool> liste_;
  int immagini_ = 0, tabelleScritte_ = 0;
};

// The declarations of one CSS class, which also serve as the key for finding equal formats. A
// format without properties gives an empty string and so no class.
QString Classe(const Proprieta& p) {
  QString x;
  for (const auto& [k, v] : p)
    x += "  " + k + ": " + (k == "font-family" ? "'" + v + "'" : v) + ";\n";
  return x;
}

}  // namespace

// A new writer for each call, so style, table and picture numbers start again at 1.
QByteArray OdtPiatto(TextControl& documento) { return ScrittoreOdt(documento).Scrivi(); }

QByteArray FoglioStileRelazione(const QTextDocument& d) {
  const QFont base = d.defaultFont();
  QString css = "body {\n  font-family: '" + base.family() +
                "';\n  font-size: " + Pt(base.pointSizeF()) + ";\n}\n";
  std::map<QString, int> paragrafi, caratteri;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
    const QString p = Classe(ProprietaParagrafo(b.blockFormat()));
    // Here size() + 1 is computed before the entry goes in, so numbering starts at 1; a rule is
    // written only when the insertion is new.
    if (!p.isEmpty() && paragrafi.try_emplace(p, static_cast<int>(paragrafi.size()) + 1).second)
      css += ".p" + QString::number(paragrafi[p]) + " {\n" + p + "}\n";
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (!it.fragment().isValid() || it.fragment().charFormat().isImageFormat()) continue;
      const QString c = Classe(ProprietaCarattere(it.fragment().charFormat()));
      if (!c.isEmpty() && caratteri.try_emplace(c, static_cast<int>(caratteri.size()) + 1).second)
        css += ".c" + QString::number(caratteri[c]) + " {\n" + c + "}\n";
    }
  }
  return css.toUtf8();
}

}  // namespace vardo
