/*
 * Maps an imported outline from world units to surface units and paints it in separate steps:
 * fill, guide lines, DXF echo, second polygon, quadrilateral. Coordinate lists are 1-based, so
 * element 0 is a filler that the loops skip. The fill step comes first because it settles the
 * default colour in the project, which the quadrilateral step reads again at the end.
 */
#include "render/struttura_importata.h"

#include <algorithm>

#include "exchange/porta_dxf.h"
#include "model/array_util.h"
#include "model/passi_falliti.h"
#include "model/progetto.h"
#include "render/eco_dxf.h"
#include "render/mappa_colori.h"

namespace vardo {
namespace {

constexpr Colore kGiallo = 65535;

// Both lists start with one filler value, so the first point pushed lands at index 1 and the upper
// bound equals the number of points.
struct Mappati {
  std::vector<double> x{0.0};
  std::vector<double> y{0.0};
};

Mappati Mappa(const Trasformazione& t, const std::vector<float>& xs, const std::vector<float>& ys) {
  Mappati m;
  // The shorter list sets the count: 5 x values and 4 y values, fillers aside, give 4 points.
  const long n = std::min(UBound(xs), UBound(ys));
  for (long i = 1; i <= n; ++i) {
    m.x.push_back(t.X(xs[static_cast<std::size_t>(i)]));
    m.y.push_back(t.Y(ys[static_cast<std::size_t>(i)]));
  }
  return m;
}

}  // namespace

void RiempiPoligono(SuperficieDisegno& s, const std::vector<double>& xs,
                    const std::vector<double>& ys, Colore colore) {
  const long n = std::min(UBound(xs), UBound(ys));
  if (n < 1) return;
  std::vector<PuntoUtente> vertici;
  vertici.reserve(static_cast<std::size_t>(n));
  for (long i = 1; i <= n; ++i)
    vertici.push_back({xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(i)]});
  Pennello pennello;
  pennello.tipo = Pennello::Tipo::Solido;
  pennello.colore = colore;
  s.RiempiPoligono(vertici, std::nullopt, pennello, false);
}

void DisegnaStrutturaImportata(ContestoDisegno& c, const std::vector<float>& xs,
                               const std::vector<float>& ys) {
  Progetto& p = c.progetto;
  SuperficieDisegno& s = c.superficie;
  const Mappati m = Mappa(c.t, xs, ys);
  const long n = UBound(m.x);

  TentaPasso([&] {
    // 0 stands for "no colour chosen", so black cannot be kept as the fill; the yellow is stored
    // in the project.
    if (p.ColoreOperaImportata == 0) p.ColoreOperaImportata = static_cast<int32_t>(kGiallo);
    RiempiPoligono(s, m.x, m.y, static_cast<Colore>(p.ColoreOperaImportata));
  });
  TentaPasso([&] {
    if (n <= 1 || p.LineeGuidaOperaImportata != 1) return;
    // Vertex n - 1 is the reference for both sets of lines, hence the need for two points: with n
    // = 5, vertex 4 gives the x where the horizontal lines end and the y where the vertical ones
    // end.
    const double gx = m.x[static_cast<std::size_t>(n - 1)];
    const double gy = m.y[static_cast<std::size_t>(n - 1)];
    for (long i = 1; i <= n; ++i)
      s.Line(m.x[static_cast<std::size_t>(i)], m.y[static_cast<std::size_t>(i)], gx,
             m.y[static_cast<std::size_t>(i)], kColoreFacciaPulsante);
    for (long i = 1; i <= n; ++i)
      s.Line(m.x[static_cast<std::size_t>(i)], m.y[static_cast<std::size_t>(i)],
             m.x[static_cast<std::size_t>(i)], gy, kColoreFacciaPulsante);
  });
  TentaPasso([&] {
    PortaDxf* dxf = DxfEsportazione();
    if (c.dxf != -1 || !dxf || !dxf->Aperto()) return;
    for (long i = 1; i < n; ++i) {
      const auto a = static_cast<std::size_t>(i);
      dxf->Linea("0", static_cast<float>(m.x[a]), static_cast<float>(m.y[a]),
                 static_cast<float>(m.x[a + 1]), static_cast<float>(m.y[a + 1]), 0);
    }
  });
  TentaPasso([&] {
    const Mappati poligono = Mappa(c.t, p.PoligonoImportatoX, p.PoligonoImportatoY);
    RiempiPoligono(s, poligono.x, poligono.y, static_cast<Colore>(p.ColorePoligonoImportato));
  });
  TentaPasso([&] {
    if (p.MostraQuadrilateroImportato != 1) return;
    Mappati q;
    // Rows 1 to 4 are the corners, x in column 1 and y in column 2.
    for (std::size_t i = 1; i <= 4; ++i) {
      q.x.push_back(c.t.X(p.QuadrilateroImportato[i][1]));
      q.y.push_back(c.t.Y(p.QuadrilateroImportato[i][2]));
    }
    RiempiPoligono(s, q.x, q.y, static_cast<Colore>(p.ColoreOperaImportata));
  });
}

}  // namespace vardo
