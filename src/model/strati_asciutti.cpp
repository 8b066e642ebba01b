#include "model/strati_asciutti.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "model/array_util.h"
#include "model/geometria.h"
#include "model/lingua.h"

namespace vardo {
namespace {

// Height of the water line at x, none beyond its ends.
std::optional<double> QuotaAcqua(const RecordFalda& f, double x) {
  const long n = std::min<long>(UBound(f.Vertici), static_cast<long>(f.Vertici.size()) - 1);
  for (long i = 1; i < n; ++i) {
    const RecordVertice& a = f.Vertici[static_cast<std::size_t>(i)];
    const RecordVertice& b = f.Vertici[static_cast<std::size_t>(i + 1)];
    const double x0 = std::min(a.X, b.X), x1 = std::max(a.X, b.X);
    if (x < x0 || x > x1) continue;
    if (x1 - x0 <= 0.0) return std::max(a.Y, b.Y);
    return a.Y + (b.Y - a.Y) * (x - a.X) / (double(b.X) - a.X);
  }
  return std::nullopt;
}

// Water stands over part of the polygon: a polygon vertex under the line, or a vertex of the
// line inside the polygon. Both lines are straight between their vertices, so these points
// are where the water can first rise above the layer.
bool AcquaSopra(const RecordFalda& f, const RecordPoligonoStrato& pol) {
  const auto v = dettaglio::VerticiPoligono(pol);
  if (v.size() < 3) return false;
  constexpr double kTolleranza = 1e-4;
  for (const auto& [x, y] : v) {
    const std::optional<double> q = QuotaAcqua(f, x);
    if (q && *q > y + kTolleranza) return true;
  }
  const long n = std::min<long>(UBound(f.Vertici), static_cast<long>(f.Vertici.size()) - 1);
  for (long i = 1; i <= n; ++i) {
    const RecordVertice& a = f.Vertici[static_cast<std::size_t>(i)];
    if (PuntoInPoligonoXY(v, static_cast<int16_t>(v.size()), a.X, a.Y) == kPoligonoDentro)
      return true;
  }
  return false;
}

bool LineaValida(const RecordFalda& f) { return UBound(f.Vertici) >= 2; }

}  // namespace

std::vector<int> StratiAsciuttiSottoAcqua(const Progetto& p) {
  const RecordModelloSezione& ms = p.ModelloSezione;
  // The analysis takes the active water table when there is one, the piezometric lines otherwise.
  const RecordFalda* falda = nullptr;
  const long falde = UBound(p.Falde);
  if (falde >= 1 && p.FaldaAttiva >= 0 && p.FaldaAttiva <= falde &&
      LineaValida(p.Falde[static_cast<std::size_t>(p.FaldaAttiva)]))
    falda = &p.Falde[static_cast<std::size_t>(p.FaldaAttiva)];
  std::vector<int> asciutti;
  const long n = std::min<long>(UBound(p.StratiTerreno), UBound(ms.PoligoniStrati));
  for (long k = 1; k <= n; ++k) {
    if (p.StratiTerreno[static_cast<std::size_t>(k)].Attivo != kFalso) continue;
    const RecordPoligonoStrato& pol = ms.PoligoniStrati[static_cast<std::size_t>(k)];
    bool bagnato = false;
    if (falda != nullptr) {
      bagnato = AcquaSopra(*falda, pol);
    } else {
      for (long o = 1; o <= UBound(ms.LineePiezometriche) && !bagnato; ++o) {
        const RecordFalda& l = ms.LineePiezometriche[static_cast<std::size_t>(o)];
        bagnato =
            l.NumeroVertici > 0 && l.IndiceStrato == k && LineaValida(l) && AcquaSopra(l, pol);
      }
    }
    if (bagnato) asciutti.push_back(static_cast<int>(k));
  }
  return asciutti;
}

std::string NotaStratiAsciutti(const Progetto& p) {
  std::string nota;
  for (const int k : StratiAsciuttiSottoAcqua(p))
    nota +=
        TestoLingua(kTestoStratoAsciutto,
                    "Nota: strato impermeabile sotto l'acqua, le basi dei conci in esso non hanno "
                    "pressione dell'acqua - strato") +
        " " + std::to_string(k) + "\r\n";
  return nota;
}

}  // namespace vardo
