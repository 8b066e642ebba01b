#include "platform/salva_relazione.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "model/lingua.h"
#include "platform/disegna_pagina_relazione.h"
#include "platform/text_control.h"
#include "report/formato_file.h"

namespace vardo {

namespace {

constexpr QChar kSegnoCampoVuoto(0x2060);

QString TestoBlocco(const QTextBlock& b) {
  QString t = b.text();
  t.remove(kSegnoCampoVuoto);
  // Line breaks inside a paragraph (Shift+Enter) are U+2028 in the document.
  t.replace(QChar(QChar::LineSeparator), QStringLiteral("\r\n"));
  return t;
}

void TestoCornice(const QTextFrame* cornice, QString& out);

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

void TestoCornice(const QTextFrame* cornice, QString& out) {
  for (auto it = cornice->begin(); !it.atEnd(); ++it) {
    if (const QTextFrame* figlio = it.currentFrame()) {
      if (const auto* tabella = qobject_cast<const QTextTable*>(figlio)) {
        for (int r = 0; r < tabella->rows(); ++r) {
          QStringList celle;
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

EsitoSalvataggio Concludi(QSaveFile& f, const QString& percorso) {
  if (!f.commit()) return {false, Errore(percorso, f.errorString())};
  return {true, {}};
}

EsitoSalvataggio ScriviDati(const QString& percorso, const QByteArray& dati) {
  QSaveFile f(percorso);
  if (!f.open(QIODevice::WriteOnly)) return {false, Errore(percorso, f.errorString())};
  if (f.write(dati) != dati.size()) {
    f.cancelWriting();
    return {false, Errore(percorso, f.errorString())};
  }
  return Concludi(f, percorso);
}

EsitoSalvataggio ScriviPdf(TextControl& t, const QString& percorso) {
  QSaveFile f(percorso);
  if (!f.open(QIODevice::WriteOnly)) return {false, Errore(percorso, f.errorString())};
  {
    QPdfWriter pdf(&f);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(300);
    pdf.setTitle(QFileInfo(percorso).completeBaseName());
    pdf.setCreator(QStringLiteral("Vardo"));
    QPainter p;
    if (!p.begin(&pdf)) {
      f.cancelWriting();
      return {false, Errore(percorso, f.errorString())};
    }
    const double scala = pdf.resolution() / 96.0;
    const int pagine = t.NumeroPagine();
    for (int n = 1; n <= pagine; ++n) {
      if (n > 1) pdf.newPage();
      DisegnaPaginaRelazione(t, n, p, scala);
    }
    p.end();
  }
  return Concludi(f, percorso);
}

}  // namespace

QString TestoRelazione(const QTextDocument& d) {
  QString out;
  TestoCornice(d.rootFrame(), out);
  return out;
}

EsitoSalvataggio SalvaRelazione(TextControl& documento, const std::string& percorso) {
  const QString nome = QString::fromStdString(percorso);
  switch (FormatoDaEstensione(percorso)) {
    case FormatoDocumento::Testo:
      return ScriviDati(nome, TestoRelazione(documento.Documento()).toUtf8());
    case FormatoDocumento::Html:
      return ScriviDati(nome, documento.Documento().toHtml().toUtf8());
    case FormatoDocumento::Pdf:
      return ScriviPdf(documento, nome);
    case FormatoDocumento::Txm:
      return {false, TestoLingua(97907, "A report cannot be saved in the TXM format: choose "
                                        "another ending for the file name.")};
    default:
      return {false, TestoLingua(97908, "This format cannot be written yet:") + " " +
                         QFileInfo(nome).suffix().toStdString()};
  }
}

}  // namespace vardo
