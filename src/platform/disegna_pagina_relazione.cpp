#include "platform/disegna_pagina_relazione.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/text_control.h"

namespace vardo {

namespace {

// A copy of a header or footer with each page-number field showing the page.
std::unique_ptr<QTextDocument> ConNumeroPagina(const QTextDocument& parte, int pagina) {
  std::unique_ptr<QTextDocument> copia(parte.clone());
  std::vector<std::pair<int, int>> campi;
  for (QTextBlock b = copia->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().property(kProprietaTipoCampo).toInt() ==
          static_cast<int>(TipoCampo::NumeroPagina))
        campi.push_back({it.fragment().position(), it.fragment().length()});
  // From the end, so earlier positions stay valid.
  for (auto it = campi.rbegin(); it != campi.rend(); ++it) {
    QTextCursor c(copia.get());
    c.setPosition(it->first);
    c.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
    const QTextCharFormat f = c.charFormat();
    c.insertText(QString::number(pagina), f);
  }
  return copia;
}

void Disegna(QTextDocument& d, QPainter& p, const QRectF& clip) {
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = clip;
  ctx.palette.setColor(QPalette::Text, Qt::black);
  d.documentLayout()->draw(&p, ctx);
}

}  // namespace

void DisegnaPaginaRelazione(TextControl& documento, int pagina, QPainter& p, double scala) {
  const double larghezza = DaTwipCm(documento.LarghezzaPagina());
  const double altezza = DaTwipCm(documento.AltezzaPagina());
  const MarginiPagina m = documento.Margini();
  const double sinistro = DaTwipCm(m.sinistro), superiore = DaTwipCm(m.superiore);
  QTextDocument& corpo = documento.Documento();
  const QSizeF corpoPagina = corpo.pageSize();

  p.save();
  p.scale(scala, scala);
  p.fillRect(QRectF(0, 0, larghezza, altezza), Qt::white);

  // The body: the slice of the paginated layout that falls on this page.
  const double y0 = (pagina - 1) * corpoPagina.height();
  p.save();
  p.translate(sinistro, superiore - y0);
  const QRectF fetta(0, y0, corpoPagina.width(), corpoPagina.height());
  p.setClipRect(fetta);
  // The layout draws every line that touches its clip, and the first line of the next page
  // starts exactly on this page's lower edge: clipped out of sight it would still be written,
  // an invisible copy in a PDF. A clip a hair inside the page leaves it to its own page.
  Disegna(corpo, p, fetta.adjusted(0, 0.5, 0, -0.5));
  // Rules above and below the paragraphs that carry them.
  // A rule is at least one layout unit wide: the reports ask 1/567 cm, too thin to show.
  const auto penna = [](double w) { return QPen(Qt::black, std::max(w, 1.0)); };
  QAbstractTextDocumentLayout* layout = corpo.documentLayout();
  for (QTextBlock b = corpo.begin(); b.isValid(); b = b.next()) {
    const QTextBlockFormat f = b.blockFormat();
    const bool sopra = f.hasProperty(kProprietaRegolaSopra);
    const bool sotto = f.hasProperty(kProprietaRegolaSotto);
    if (!sopra && !sotto) continue;
    const QRectF r = layout->blockBoundingRect(b);
    if (r.bottom() < y0 || r.top() > y0 + corpoPagina.height()) continue;
    if (sopra) {
      p.setPen(penna(f.doubleProperty(kProprietaRegolaSopra)));
      p.drawLine(QPointF(0, r.top()), QPointF(corpoPagina.width(), r.top()));
    }
    if (sotto) {
      p.setPen(penna(f.doubleProperty(kProprietaRegolaSotto)));
      p.drawLine(QPointF(0, r.bottom()), QPointF(corpoPagina.width(), r.bottom()));
    }
  }
  p.restore();

  // Header and footer at their distances from the page edge, with their rules.
  const QPen regola(Qt::black, DaTwipCm(15));
  if (documento.IntestazioniAbilitate(ParteDocumento::Intestazione)) {
    auto testa = ConNumeroPagina(documento.DocumentoParte(ParteDocumento::Intestazione), pagina);
    testa->setTextWidth(corpoPagina.width());
    const double y = DaTwipCm(documento.DistanzaParte(ParteDocumento::Intestazione));
    const double h = testa->size().height();
    p.save();
    p.translate(sinistro, y);
    Disegna(*testa, p, QRectF(0, 0, corpoPagina.width(), h));
    p.setPen(regola);
    p.drawLine(QPointF(0, h + 2), QPointF(corpoPagina.width(), h + 2));
    p.restore();
  }
  if (documento.IntestazioniAbilitate(ParteDocumento::PiePagina)) {
    auto piede = ConNumeroPagina(documento.DocumentoParte(ParteDocumento::PiePagina), pagina);
    piede->setTextWidth(corpoPagina.width());
    const double h = piede->size().height();
    const double y = altezza - DaTwipCm(documento.DistanzaParte(ParteDocumento::PiePagina)) - h;
    p.save();
    p.translate(sinistro, y);
    p.setPen(regola);
    p.drawLine(QPointF(0, -2), QPointF(corpoPagina.width(), -2));
    Disegna(*piede, p, QRectF(0, 0, corpoPagina.width(), h));
    p.restore();
  }
  p.restore();
}

}  // namespace vardo
