/*
 * Draws the editor's overlays in a fixed order, so later ones lie over earlier ones. Each part is
 * a lambda run by TentaPasso, which keeps a failure inside its own step. The steps share the
 * surface's drawing state: the text measuring step sets the colour the reference lines and labels
 * use, and the last step resets colour and fill for whoever draws next.
 */
#include "editor/sovrapposizioni.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "editor/vertici_linea.h"
#include "model/array_util.h"
#include "model/linee_sezione.h"
#include "model/numeri.h"
#include "model/passi_falliti.h"

namespace vardo {
namespace {

void Disco(SuperficieDisegno& s, const RecordVertice& v, double r) { s.Circle(v.X, v.Y, r); }

}  // namespace

std::string EtichettaRiferimentoX(double x) { return "(" + FormattaDecimali(x, 2, true) + ")"; }
std::string EtichettaRiferimentoY(double y) { return "(" + FormattaDecimali(y, 2, true) + ") "; }

void DisegnaSovrapposizioni(SuperficieDisegno& s, const Progetto& p, const DatiSovrapposizioni& d) {
  const RecordModelloSezione& m = p.ModelloSezione;
  TentaPasso([&] {
    DisegnaVerticiLinea(s, p.VerticiLineaX, p.VerticiLineaY, p.NumeroVerticiLinea,
                        d.LarghezzaSegno);
  });
  TentaPasso([&] {
    // This return ends only the lambda; the steps after it still run.
    if (d.ModoComando != kModoQuoteVertici) return;
    s.FillStyle = kFillSolido;
    s.FillColor = kColoreDischiVertici;
    const double r = d.LarghezzaSegno / 2.0;
    for (const RecordLineaSezione& linea : m.LineeSezione) {
      const int16_t n = VerticiUsati(linea);
      for (int i = 1; i <= n; ++i) Disco(s, linea.Vertici[static_cast<std::size_t>(i)], r);
    }
    const RecordFalda& falda = m.FaldaCorrente;
    // The smaller of the count and the array bound is used, so a count larger than the array
    // cannot read past its end.
    const long nf = std::min<long>(falda.NumeroVertici, UBound(falda.Vertici));
    for (long i = 1; i <= nf; ++i) Disco(s, falda.Vertici[static_cast<std::size_t>(i)], r);
    // Turned off again so that the reference circle further down is drawn as an outline.
    s.FillStyle = kFillTrasparente;
  });

  // Stays 0 if the text cannot be measured; the labels of the vertical lines then start right at
  // the bottom edge.
  double h = 0.0;
  TentaPasso([&] {
    h = std::fabs(s.TextHeight("aa"));
    s.ForeColor = d.ColoreRiferimenti;
  });
  const double L = s.ScaleLeft();
  const double T = s.ScaleTop();
  const double R = L + s.ScaleWidth();
  const double B = T + s.ScaleHeight();
  const RecordRiferimentiRighelli& rif = p.RiferimentiRighelli;
  for (std::size_t i = 1; i < rif.RiferimentiX.size(); ++i) {
    // One step per line, so a line that fails does not take the remaining ones with it.
    TentaPasso([&] {
      const double x = rif.RiferimentiX[i];
      s.Line(x, T, x, B);
      s.CurrentX = x;
      // With y pointing up, adding h lifts the label one text height above the bottom edge: B = 0
      // and h = 2 put it at 2.
      s.CurrentY = B + h;
      s.Print(EtichettaRiferimentoX(x));
    });
  }
  for (std::size_t i = 1; i < rif.RiferimentiY.size(); ++i) {
    TentaPasso([&] {
      const double y = rif.RiferimentiY[i];
      s.Line(L, y, R, y);
      const std::string etichetta = EtichettaRiferimentoY(y);
      s.CurrentX = R - s.TextWidth(etichetta);
      s.CurrentY = y;
      s.Print(etichetta);
    });
  }
  TentaPasso([&] {
    if (p.ScavoPresente == 0) return;
    const auto& scavo = p.DatiScavo.ProfiloScavo;
    // Joins neighbouring vertices and leaves the outline open: four vertices give three segments,
    // fewer than two give none.
    for (long i = 1; i + 1 <= UBound(scavo); ++i) {
      const RecordVertice& a = scavo[static_cast<std::size_t>(i)];
      const RecordVertice& b = scavo[static_cast<std::size_t>(i + 1)];
      s.Line(a.X, a.Y, b.X, b.Y, kColoreScavo);
    }
  });
  TentaPasso([&] {
    if (d.Cerchio.Visibile())
      s.Circle(d.Cerchio.X, d.Cerchio.Y, d.Cerchio.Raggio, kColoreCerchioRiferimento);
  });
  TentaPasso([&] {
    s.ForeColor = 0;
    s.FillStyle = kFillTrasparente;
  });
}

}  // namespace vardo
