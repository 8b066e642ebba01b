/*
 * Turns recorded drawing primitives into overlay figures and places them on the canvas under
 * consecutive keys. FigureDa keeps the recorded order and skips what has no outline form;
 * ImpostaFigure then brings the run of keys in line with the result.
 */
#include "editor/frm_sagome_canvas.h"

namespace vardo {

std::vector<FiguraSovrapposta> FigureDa(const SuperficieRegistrazione& s, ModoDisegno modo,
                                        Colore colore, StileTratto stile, bool poligoni) {
  std::vector<FiguraSovrapposta> figure;
  // Width of one pixel in user units, at the recording's scale.
  const double pixel = s.Scala().DxDaPixel(1.0);
  for (const SuperficieRegistrazione::Primitiva& p : s.registro) {
    FiguraSovrapposta f;
    f.modo = modo;
    f.colore = colore;
    f.stile = stile;
    switch (p.tipo) {
      case SuperficieRegistrazione::Tipo::Linea:
        f.punti = p.punti;
        break;
      case SuperficieRegistrazione::Tipo::Riquadro:
        f.forma = FiguraSovrapposta::Forma::Riquadro;
        f.punti = p.punti;
        break;
      case SuperficieRegistrazione::Tipo::Punto:
        if (p.punti.empty()) continue;
        f.punti = {p.punti[0], {p.punti[0].x + pixel, p.punti[0].y}};
        break;
      case SuperficieRegistrazione::Tipo::Cerchio:
        // A start or end other than zero marks an arc, which is skipped.
        if (p.inizio || p.fine || p.punti.empty()) continue;
        f.forma = FiguraSovrapposta::Forma::Cerchio;
        f.punti = {p.punti[0]};
        f.raggio = p.raggio;
        break;
      case SuperficieRegistrazione::Tipo::Poligono:
        if (!poligoni || p.punti.size() < 2) continue;
        f.forma = FiguraSovrapposta::Forma::Polilinea;
        f.punti = p.punti;
        // The first point is repeated to close the outline: a triangle becomes four points.
        f.punti.push_back(p.punti.front());
        break;
      default:
        continue;
    }
    if (f.punti.empty()) continue;
    figure.push_back(std::move(f));
  }
  return figure;
}

// With quante 4 and two figures, primo and primo + 1 are set and the next two keys removed,
// clearing leftovers of a longer outline. Figures beyond quante are not shown.
void ImpostaFigure(Canvas& c, int primo, int quante, const std::vector<FiguraSovrapposta>& figure) {
  for (int k = 0; k < quante; ++k) {
    if (static_cast<std::size_t>(k) < figure.size())
      c.ImpostaFigura(primo + k, figure[static_cast<std::size_t>(k)]);
    else
      c.RimuoviFigura(primo + k);
  }
}

}  // namespace vardo
