#include "platform/isolinee.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vardo {

std::vector<float> LivelliIsolinee(float zMin, float zMax, float passo) {
  std::vector<float> livelli;
  if (!(passo > 0.0f) || !std::isfinite(passo) || !std::isfinite(zMin) || !std::isfinite(zMax) ||
      zMax < zMin) {
    return livelli;
  }
  // Levels are whole multiples of the step, so 1.2 stays 1.2 whatever the data range; the
  // small allowance keeps a bound that is itself a multiple from being lost to rounding.
  constexpr double kMargine = 1e-6;
  const double s = passo;
  const double primo = std::ceil(zMin / s - kMargine);
  const double ultimo = std::floor(zMax / s + kMargine);
  for (double k = primo; k <= ultimo && livelli.size() < static_cast<std::size_t>(kMassimoLivelli);
       k += 1.0) {
    livelli.push_back(static_cast<float>(k * s));
  }
  return livelli;
}

namespace {

uint64_t ChiaveLato(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

}  // namespace

std::vector<RecordIsolinea> TracciaLivello(const MagliaTriangoli& maglia, float livello) {
  // Nodes are the crossed edges; every triangle crossed by the level links its two crossed
  // edges. Each edge belongs to at most two triangles, so every node has at most two links and
  // the pieces form chains: open ones end on the boundary, the others are loops.
  struct Nodo {
    PuntoIsolinea p;
    int32_t vicini[2] = {-1, -1};
    int32_t grado = 0;
  };
  std::vector<Nodo> nodi;
  std::unordered_map<uint64_t, int32_t> perLato;
  const double l = livello;
  auto sopra = [&](int32_t v) { return maglia.Vertici[static_cast<std::size_t>(v)].Z >= l; };
  auto nodo = [&](int32_t a, int32_t b) {
    const uint64_t k = ChiaveLato(a, b);
    auto it = perLato.find(k);
    if (it != perLato.end()) return it->second;
    // Always from the lower index, so that both triangles of the edge get the same point.
    if (a > b) std::swap(a, b);
    const auto& pa = maglia.Vertici[static_cast<std::size_t>(a)];
    const auto& pb = maglia.Vertici[static_cast<std::size_t>(b)];
    const double t = (l - pa.Z) / (pb.Z - pa.Z);
    Nodo n;
    n.p = {pa.X + t * (pb.X - pa.X), pa.Y + t * (pb.Y - pa.Y)};
    nodi.push_back(n);
    const int32_t i = static_cast<int32_t>(nodi.size()) - 1;
    perLato.emplace(k, i);
    return i;
  };
  auto collega = [&](int32_t a, int32_t b) {
    if (nodi[static_cast<std::size_t>(a)].grado >= 2 ||
        nodi[static_cast<std::size_t>(b)].grado >= 2)
      return;
    Nodo& na = nodi[static_cast<std::size_t>(a)];
    na.vicini[na.grado++] = b;
    Nodo& nb = nodi[static_cast<std::size_t>(b)];
    nb.vicini[nb.grado++] = a;
  };
  for (const auto& t : maglia.Triangoli) {
    const bool s0 = sopra(t[0]), s1 = sopra(t[1]), s2 = sopra(t[2]);
    if (s0 == s1 && s1 == s2) continue;
    std::vector<int32_t> lati;
    if (s0 != s1) lati.push_back(nodo(t[0], t[1]));
    if (s1 != s2) lati.push_back(nodo(t[1], t[2]));
    if (s2 != s0) lati.push_back(nodo(t[2], t[0]));
    if (lati.size() == 2) collega(lati[0], lati[1]);
  }

  std::vector<RecordIsolinea> linee;
  std::vector<bool> visitato(nodi.size(), false);
  auto percorri = [&](int32_t da, bool chiusa) {
    RecordIsolinea linea;
    linea.Valore = livello;
    linea.Punti.resize(1);
    int32_t prec = -1;
    int32_t cur = da;
    while (cur >= 0 && !visitato[static_cast<std::size_t>(cur)]) {
      visitato[static_cast<std::size_t>(cur)] = true;
      const PuntoIsolinea& p = nodi[static_cast<std::size_t>(cur)].p;
      if (linea.Punti.size() == 1 || !(linea.Punti.back() == p)) linea.Punti.push_back(p);
      const Nodo& n = nodi[static_cast<std::size_t>(cur)];
      int32_t prossimo = -1;
      for (int32_t k = 0; k < n.grado; ++k) {
        if (n.vicini[k] != prec && !visitato[static_cast<std::size_t>(n.vicini[k])]) {
          prossimo = n.vicini[k];
          break;
        }
      }
      prec = cur;
      cur = prossimo;
    }
    if (chiusa && linea.Punti.size() > 2 && !(linea.Punti.back() == linea.Punti[1])) {
      linea.Punti.push_back(linea.Punti[1]);
    }
    // A line of one distinct point is a vertex that only touches the level.
    bool distinti = false;
    for (std::size_t i = 2; i < linea.Punti.size() && !distinti; ++i) {
      distinti = !(linea.Punti[i] == linea.Punti[1]);
    }
    if (distinti) linee.push_back(std::move(linea));
  };
  for (std::size_t i = 0; i < nodi.size(); ++i) {
    if (!visitato[i] && nodi[i].grado < 2) percorri(static_cast<int32_t>(i), false);
  }
  for (std::size_t i = 0; i < nodi.size(); ++i) {
    if (!visitato[i]) percorri(static_cast<int32_t>(i), true);
  }
  return linee;
}

void SmussaIsolinea(RecordIsolinea& linea, int32_t smussatura, int16_t tensione) {
  if (smussatura != kSmussaturaBezier && smussatura != kSmussaturaSpline) return;
  if (linea.Punti.size() < 4) return;
  const int passi = std::clamp<int>(tensione, 1, 20);
  const std::vector<PuntoIsolinea> q(linea.Punti.begin() + 1, linea.Punti.end());
  const std::size_t n = q.size();
  const bool chiusa = q.front() == q.back();
  // A closed line is smoothed round its seam too: its points without the repeated last one,
  // taken cyclically.
  const std::size_t m = chiusa ? n - 1 : n;
  auto punto = [&](long i) {
    if (chiusa)
      return q[static_cast<std::size_t>(((i % static_cast<long>(m)) + static_cast<long>(m)) %
                                        static_cast<long>(m))];
    return q[static_cast<std::size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
  };
  std::vector<PuntoIsolinea> r(1);
  auto aggiungi = [&](double x, double y) { r.push_back({x, y}); };
  if (smussatura == kSmussaturaBezier) {
    auto medio = [&](long i) {
      const PuntoIsolinea a = punto(i), b = punto(i + 1);
      return PuntoIsolinea{(a.X + b.X) / 2.0, (a.Y + b.Y) / 2.0};
    };
    // Inner vertices i with a quadratic arc from the midpoint before to the midpoint after;
    // passi + 1 samples per arc, about passi per segment.
    const long primo = chiusa ? 0 : 1;
    const long ultimo = chiusa ? static_cast<long>(m) - 1 : static_cast<long>(n) - 2;
    if (!chiusa) aggiungi(q.front().X, q.front().Y);
    for (long i = primo; i <= ultimo; ++i) {
      const PuntoIsolinea a = medio(i - 1), c = punto(i), b = medio(i);
      for (int k = 0; k <= passi; ++k) {
        const double t = static_cast<double>(k) / (passi + 1);
        const double u = 1.0 - t;
        aggiungi(u * u * a.X + 2 * u * t * c.X + t * t * b.X,
                 u * u * a.Y + 2 * u * t * c.Y + t * t * b.Y);
      }
    }
    if (chiusa) {
      aggiungi(r[1].X, r[1].Y);
    } else {
      aggiungi(q.back().X, q.back().Y);
    }
  } else {
    const long segmenti = chiusa ? static_cast<long>(m) : static_cast<long>(n) - 1;
    for (long i = 0; i < segmenti; ++i) {
      const PuntoIsolinea p0 = punto(i - 1), p1 = punto(i), p2 = punto(i + 1), p3 = punto(i + 2);
      aggiungi(p1.X, p1.Y);
      for (int k = 1; k <= passi; ++k) {
        const double t = static_cast<double>(k) / (passi + 1);
        const double t2 = t * t, t3 = t2 * t;
        auto cr = [&](double a, double b, double c, double d) {
          return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                        (-a + 3 * b - 3 * c + d) * t3);
        };
        aggiungi(cr(p0.X, p1.X, p2.X, p3.X), cr(p0.Y, p1.Y, p2.Y, p3.Y));
      }
    }
    const PuntoIsolinea fine = chiusa ? q.front() : q.back();
    aggiungi(fine.X, fine.Y);
  }
  linea.Punti = std::move(r);
}

}  // namespace vardo
