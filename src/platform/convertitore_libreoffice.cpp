#include "platform/convertitore_libreoffice.h"

#include <algorithm>
#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include "model/lingua.h"

namespace vardo {

namespace {

// The XHTML writer keeps bookmarks; the older HTML writer drops them.
constexpr const char* kFiltroHtml = "html:XHTML Writer File:UTF8";

std::string MessaggioSenzaLibreOffice() {
  return TestoLingua(97906,
                     "Opening and saving DOC, DOCX and RTF documents needs LibreOffice "
                     "(Debian package:") +
         " " + kPacchettoLibreOffice + ").";
}

// Side pictures of a converted HTML file become data URLs, so the document keeps them after
// the temporary folder is gone. Only files inside that folder are read.
QString ImmaginiInLinea(const QString& html, const QDir& cartella) {
  static const QRegularExpression src(QStringLiteral("(<img[^>]*\\bsrc=\")([^\"]+)(\")"),
                                      QRegularExpression::CaseInsensitiveOption);
  const QString radice = QFileInfo(cartella.absolutePath()).canonicalFilePath() + '/';
  QMimeDatabase tipi;
  QString out;
  qsizetype da = 0;
  auto it = src.globalMatch(html);
  while (it.hasNext()) {
    const auto m = it.next();
    const QString nome = QUrl::fromPercentEncoding(m.captured(2).toUtf8());
    const QFileInfo fi(cartella.filePath(nome));
    const QString vero = fi.canonicalFilePath();
    out += html.mid(da, m.capturedStart(2) - da);
    QFile f(vero);
    if (!vero.isEmpty() && vero.startsWith(radice) && f.open(QIODevice::ReadOnly)) {
      out += QStringLiteral("data:") + tipi.mimeTypeForFile(fi).name() +
             QStringLiteral(";base64,") + QString::fromLatin1(f.readAll().toBase64());
    } else {
      out += m.captured(2);
    }
    da = m.capturedEnd(2);
  }
  out += html.mid(da);
  return out;
}

// LibreOffice's XHTML marks a bookmark as an empty <a id="..."/>; our document keeps a bookmark
// as a named anchor on the empty-field mark, which the plain-text form drops.
QString SegnalibriComeAncore(const QString& html) {
  static const QRegularExpression vuota(QStringLiteral("<a\\s+id=\"([^\"]+)\"\\s*(?:/>|></a>)"),
                                        QRegularExpression::CaseInsensitiveOption);
  QString out = html;
  out.replace(vuota, QStringLiteral("<a name=\"\\1\">") + QChar(0x2060) + QStringLiteral("</a>"));
  return out;
}

// LibreOffice writes its lengths in cm, mm and inches; Qt's style reader takes pixels and
// reads the others as 0, which drops the cell borders. Only style text is touched (the <style>
// block and style attributes), never the document's words.
QString LunghezzeInPixel(const QString& css) {
  static const QRegularExpression lunghezza(QStringLiteral("(-?\\d*\\.?\\d+)(cm|mm|in)\\b"));
  QString out;
  qsizetype da = 0;
  auto it = lunghezza.globalMatch(css);
  while (it.hasNext()) {
    const auto m = it.next();
    const double v = m.captured(1).toDouble();
    const QString u = m.captured(2);
    const double px = u == "cm" ? v / 2.54 * 96 : u == "mm" ? v / 25.4 * 96 : v * 96;
    out += css.mid(da, m.capturedStart() - da) +
           QString::number(std::max(px, v > 0 ? 1.0 : px), 'f', 1) + "px";
    da = m.capturedEnd();
  }
  return out + css.mid(da);
}

// Qt applies a cell's borders and width only from the cell's own style and width attribute:
// the rules of the cell's class go into its style attribute and its width into the attribute.
QString StiliCelleInLinea(const QString& html) {
  static const QRegularExpression blocco(
      QStringLiteral("<style[^>]*>(.*?)</style>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression regola(QStringLiteral("\\.([A-Za-z0-9_]+)\\s*\\{([^}]*)\\}"));
  static const QRegularExpression cella(QStringLiteral("<td\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression classe(QStringLiteral("\\bclass=\"([^\"]*)\""));
  static const QRegularExpression stile(QStringLiteral("\\bstyle=\"([^\"]*)\""));
  static const QRegularExpression larghezza(QStringLiteral("(?:^|[;\\s])width:\\s*([\\d.]+)px"));
  std::map<QString, QString> regole;
  const auto b = blocco.match(html);
  if (b.hasMatch()) {
    auto it = regola.globalMatch(b.captured(1));
    while (it.hasNext()) {
      const auto m = it.next();
      regole[m.captured(1)] = m.captured(2).trimmed();
    }
  }
  QString out;
  qsizetype da = 0;
  auto it = cella.globalMatch(html);
  while (it.hasNext()) {
    const auto m = it.next();
    QString attributi = m.captured(1);
    const QString nomeClasse = classe.match(attributi).captured(1);
    const auto s = stile.match(attributi);
    QString css = regole.count(nomeClasse) ? regole[nomeClasse] : QString();
    if (s.hasMatch()) css += ' ' + s.captured(1);
    css = LunghezzeInPixel(css);
    if (s.hasMatch()) attributi.remove(s.capturedStart(), s.capturedLength());
    attributi += " style=\"" + css.trimmed() + "\"";
    const auto w = larghezza.match(css);
    if (w.hasMatch() && !attributi.contains(QStringLiteral(" width=")))
      attributi += " width=\"" + QString::number(qRound(w.captured(1).toDouble())) + "\"";
    out += html.mid(da, m.capturedStart() - da) + "<td" + attributi + ">";
    da = m.capturedEnd();
  }
  return out + html.mid(da);
}

// The paragraph styles of a flat OpenDocument text that start a new page.
QStringList StiliConInterruzione(const QByteArray& odt) {
  QStringList nomi;
  QXmlStreamReader x(odt);
  QString stile;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.qualifiedName() == QLatin1String("style:style")) {
      stile = x.attributes().value(QStringLiteral("style:name")).toString();
    } else if (x.isEndElement() && x.qualifiedName() == QLatin1String("style:style")) {
      stile.clear();
    } else if (x.isStartElement() &&
               x.qualifiedName() == QLatin1String("style:paragraph-properties") &&
               !stile.isEmpty() &&
               x.attributes().value(QStringLiteral("fo:break-before")) == QLatin1String("page")) {
      nomi << stile;
    }
  }
  return nomi;
}

// The HTML writer names each paragraph's class after its style: those classes break the page
// again, which Qt reads from the class's rule.
QString InterruzioniNelleClassi(QString html, const QStringList& stili) {
  for (const QString& nome : stili) {
    QString classe = nome;
    for (QChar& c : classe)
      if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
        c = QLatin1Char('_');
    const QRegularExpression regola(QStringLiteral("(\\.") + QRegularExpression::escape(classe) +
                                    QStringLiteral("\\s*\\{)"));
    html.replace(regola, QStringLiteral("\\1 page-break-before:always; "));
  }
  return html;
}

QString LunghezzeInPixelNegliStili(QString html) {
  // The body's margins are the source's page margins; the report has its own page.
  static const QRegularExpression corpo(QStringLiteral("<body\\b[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
  html.replace(corpo, QStringLiteral("<body>"));
  static const QRegularExpression stile(
      QStringLiteral("(<style[^>]*>)(.*?)(</style>)|(\\bstyle=\")([^\"]*)(\")"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  QString out;
  qsizetype da = 0;
  auto it = stile.globalMatch(html);
  while (it.hasNext()) {
    const auto m = it.next();
    const int g = m.captured(1).isEmpty() ? 4 : 1;
    out += html.mid(da, m.capturedStart() - da) + m.captured(g) +
           LunghezzeInPixel(m.captured(g + 1)) + m.captured(g + 2);
    da = m.capturedEnd();
  }
  return out + html.mid(da);
}

}  // namespace

std::string ProgrammaLibreOffice(const std::string& impostato) {
  if (!impostato.empty()) {
    const std::string p = TrovaProgramma(impostato);
    if (!p.empty()) return p;
  }
  for (const char* nome : {"soffice", "libreoffice"}) {
    const std::string p = TrovaProgramma(nome);
    if (!p.empty()) return p;
  }
  return {};
}

std::vector<std::string> ArgomentiLibreOffice(const std::string& cartellaProfilo,
                                              const std::string& formato,
                                              const std::string& cartellaUscita,
                                              const std::string& ingresso) {
  const std::string profilo = QUrl::fromLocalFile(QString::fromStdString(cartellaProfilo))
                                  .toString(QUrl::FullyEncoded)
                                  .toStdString();
  return {"--headless",    "--norestore", "--nologo",
          "--nolockcheck", "--nodefault", "-env:UserInstallation=" + profilo,
          "--convert-to",  formato,       "--outdir",
          cartellaUscita,  ingresso};
}

std::string FiltroLibreOffice(FormatoDocumento f) {
  switch (f) {
    case FormatoDocumento::Docx:
      return "docx:MS Word 2007 XML";
    case FormatoDocumento::Doc:
      return "doc:MS Word 97";
    case FormatoDocumento::Rtf:
      return "rtf:Rich Text Format";
    case FormatoDocumento::Odt:
      return "odt:writer8";
    default:
      return {};
  }
}

ConvertitoreLibreOffice::ConvertitoreLibreOffice(std::string programmaImpostato,
                                                 int attesaMassimaMs)
    : programma_(ProgrammaLibreOffice(programmaImpostato)), attesa_(attesaMassimaMs) {}

ConvertitoreLibreOffice::~ConvertitoreLibreOffice() = default;

bool ConvertitoreLibreOffice::Converti(const std::string& ingresso, const std::string& formato,
                                       const std::string& cartellaUscita, std::string& uscita) {
  errore_.clear();
  uscita.clear();
  if (!Disponibile()) {
    errore_ = MessaggioSenzaLibreOffice();
    return false;
  }
  if (!profilo_) {
    profilo_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/vardo-lo-XXXXXX");
    if (!profilo_->isValid()) {
      errore_ = TestoLingua(97901, "This program could not be started:") + " " + programma_ + "\n" +
                profilo_->errorString().toStdString();
      profilo_.reset();
      return false;
    }
  }
  const QFileInfo in(QString::fromStdString(ingresso));
  const QString ext = QString::fromStdString(formato.substr(0, formato.find(':')));
  RichiestaProgramma r;
  r.programma = programma_;
  r.argomenti = ArgomentiLibreOffice(profilo_->path().toStdString(), formato, cartellaUscita,
                                     in.absoluteFilePath().toStdString());
  r.attesaMassimaMs = attesa_;
  r.fileAtteso = QDir(QString::fromStdString(cartellaUscita))
                     .filePath(in.completeBaseName() + '.' + ext)
                     .toStdString();
  const EsitoProgramma e = EseguiProgramma(r);
  if (!e.Riuscito()) {
    errore_ = e.descrizione;
    return false;
  }
  uscita = r.fileAtteso;
  return true;
}

bool ConvertitoreLibreOffice::InHtml(const std::string& percorso, FormatoDocumento formato,
                                     std::string& html) {
  QTemporaryDir cartella;
  if (!cartella.isValid()) {
    errore_ = cartella.errorString().toStdString();
    return false;
  }
  // The HTML writer drops page breaks, the flat OpenDocument text keeps them: the file goes
  // through it, and the paragraph styles that break the page are carried into the HTML.
  std::string ingresso = percorso;
  if (formato == FormatoDocumento::Xml) {
    // LibreOffice knows our flat OpenDocument text by its ending: a copy named .fodt.
    const QString copia = QDir(cartella.path()).filePath(QStringLiteral("documento.fodt"));
    if (!QFile::copy(QString::fromStdString(percorso), copia)) {
      errore_ = TestoLingua(95602, "The file could not be read:") + " " + percorso;
      return false;
    }
    ingresso = copia.toStdString();
  } else {
    const QString piatta = QDir(cartella.path()).filePath(QStringLiteral("piatto"));
    QDir().mkpath(piatta);
    std::string odt;
    if (!Converti(percorso, "fodt", piatta.toStdString(), odt)) return false;
    ingresso = odt;
  }
  QStringList interruzioni;
  {
    QFile odt(QString::fromStdString(ingresso));
    if (odt.open(QIODevice::ReadOnly)) interruzioni = StiliConInterruzione(odt.readAll());
  }
  std::string uscita;
  if (!Converti(ingresso, kFiltroHtml, cartella.path().toStdString(), uscita)) {
    return false;
  }
  QFile f(QString::fromStdString(uscita));
  if (!f.open(QIODevice::ReadOnly)) {
    errore_ = f.errorString().toStdString();
    return false;
  }
  html = LunghezzeInPixelNegliStili(
             StiliCelleInLinea(SegnalibriComeAncore(InterruzioniNelleClassi(
                 ImmaginiInLinea(QString::fromUtf8(f.readAll()), QDir(cartella.path())),
                 interruzioni))))
             .toStdString();
  return true;
}

bool ConvertitoreLibreOffice::DaOdt(const std::string& odt, FormatoDocumento formato,
                                    const std::string& cartellaUscita, std::string& uscita) {
  const std::string filtro = FiltroLibreOffice(formato);
  if (filtro.empty()) {
    errore_ = TestoLingua(97908, "This format cannot be written yet:") + " " +
              std::to_string(static_cast<int>(formato));
    return false;
  }
  return Converti(odt, filtro, cartellaUscita, uscita);
}

}  // namespace vardo
