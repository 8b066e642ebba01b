/*
 * Moves vertices between the edit buffers and the stored section lines and surfaces, and rebuilds
 * the geometry derived from them. Vertex lists are used from index 1, with element 0 as a filler,
 * so an upper bound is also a vertex count. Storing a buffer also empties it, so a caller that
 * still needs the points must load them again. On a redraw, RicostruisciSezione runs
 * CreaGradonature first, then the profile over the walls, then the stratum polygons, and queues
 * notices in the state kept between redraws. PrimoIncrocio does the geometric search for both the
 * fitted surfaces and the benches.
 */
#include "model/gestione_modello.h"

#include <algorithm>
#include <cmath>

#include "model/archivio_impostazioni.h"
#include "model/geometria.h"
#include "model/lingua.h"
#include "model/porta_utente.h"

namespace vardo {
namespace {

// A fitted surface's first segment is prolonged this far from its second vertex, its last one
// this far from its last-but-one vertex (the two differ, as they always have).
constexpr double kProlungamentoAdattatoInizio = 200.0;
constexpr double kProlungamentoAdattatoFine = 20000.0;
constexpr double kScostamentoAdattato = 0.1;

// Half-lengths of the probe lines centred on 0: the vertical one reads the ground height at a
// given x, the horizontal one finds where a level meets the ground. Ground outside these ranges is
// not crossed, so coordinates must stay within them.
constexpr float kSemialtezzaGradonatura = 380000.0f;
constexpr float kSemilarghezzaGradonatura = 3800000.0f;
// Line 0 counts its vertices in 16 bits: a benching never makes more benches than fit.
constexpr long kMassimoGradoni = 10000;

inline constexpr int32_t kTestoGradonaturaSenzaProfilo = 90502;
inline constexpr int32_t kTestoGradonaturaNonAvanza = 90503;

// First crossing, in segment order, of segments 1..upper bound - 1 of the polyline with the
// segment (x1, y1)-(x2, y2), both parameters in [0, 1]; the point is computed on the polyline.
template <class V>
bool PrimoIncrocio(const std::vector<V>& v, float x1, float y1, float x2, float y2, float& x,
                   float& y) {
  // Written as j + 1 < size because the size is unsigned: size - 1 would wrap on an empty vector.
  // With fewer than two vertices after element 0 the loop does not run and the result is false.
  for (std::size_t j = 1; j + 1 < v.size(); ++j) {
    float xi = 0, yi = 0, t = 0, u = 0;
    IntersezioneLinee(v[j].X, v[j].Y, v[j + 1].X, v[j + 1].Y, x1, y1, x2, y2, xi, yi, t, u);
    // Both ends of the ranges count, so a crossing on a vertex shared by two segments is credited
    // to the earlier one. x and y are written only here; on false the caller's values stay.
    if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) {
      x = xi;
      y = yi;
      return true;
    }
  }
  return false;
}

void SvuotaBuffer(std::vector<float>& xs, std::vector<float>& ys, int16_t& n) {
  Redim(ys, 0);
  Redim(xs, 0);
  n = 0;
}

// n cut to what both buffers hold.
int16_t VerticiBuffer(int16_t n, const std::vector<float>& xs, const std::vector<float>& ys) {
  // A count of 5 with buffers that reach index 3 becomes 3, and a negative count becomes 0. The
  // inner max keeps the upper limit from falling below 0, which std::clamp does not allow.
  return static_cast<int16_t>(
      std::clamp<long>(n, 0, std::max(0L, std::min(UBound(xs), UBound(ys)))));
}

// Expects n already cut by VerticiBuffer or an equal check, since xs and ys are read up to n
// without a further test.
void ScriviSuperficie(Progetto& p, int16_t k, int16_t n, const std::vector<float>& xs,
                      const std::vector<float>& ys) {
  if (k < 1) return;
  auto& superfici = p.ModelloSezione.SuperficiQualsiasi;
  if (k > UBound(superfici)) RedimPreserve(superfici, k);
  // The reference is taken after the list has grown, because growing may move the records and
  // leave an earlier reference dangling.
  RecordSuperficieQualsiasi& s = superfici[static_cast<std::size_t>(k)];
  s.NumeroVertici = n;
  Redim(s.Vertici, n);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
    s.Vertici[i].X = xs[i];
    s.Vertici[i].Y = ys[i];
  }
}

AvvisoModello AvvisoGradonatura(int32_t id, const std::string& predefinito) {
  return {id, TestoLingua(id, predefinito)};
}

// The notice carries 825 whatever the cause, and the cause appears only in the text, before the
// general sentence. ControllaGradonatura relies on this to tell these failures from the refusals
// 822 to 824.
AvvisoModello GuastoGradonatura(int32_t idDescrizione, const std::string& descrizione) {
  return {825, TestoLingua(idDescrizione, descrizione) + " " +
                   TestoLingua(825, "Gradonatura non eseguita.")};
}

}  // namespace

// ---- edit buffers ---------------------------------------------------------------------------

void MemorizzaSuperficieQualsiasi(Progetto& p, int16_t k, int16_t& n, std::vector<float>& xs,
                                  std::vector<float>& ys) {
  ScriviSuperficie(p, k, VerticiBuffer(n, xs, ys), xs, ys);
  SvuotaBuffer(xs, ys, n);
}

void MemorizzaLinea(Progetto& p, int16_t k) {
  if (k >= 0) {
    auto& linee = p.ModelloSezione.LineeSezione;
    if (k > UBound(linee)) RedimPreserve(linee, k);
    RecordLineaSezione& l = linee[static_cast<std::size_t>(k)];
    const int16_t n = VerticiBuffer(p.NumeroVerticiLinea, p.VerticiLineaX, p.VerticiLineaY);
    // Only X and Y are overwritten in the loop, so the other data of the vertices that remain are
    // kept. A shorter buffer cuts the tail of the line.
    RedimPreserve(l.Vertici, n);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
      l.Vertici[i].X = p.VerticiLineaX[i];
      l.Vertici[i].Y = p.VerticiLineaY[i];
    }
    l.NumeroVertici = n;
  }
  SvuotaBuffer(p.VerticiLineaX, p.VerticiLineaY, p.NumeroVerticiLinea);
}

void MemorizzaLineaRidisegna(Progetto& p, int16_t k, int16_t ridisegna) {
  MemorizzaLinea(p, k);
  if (ridisegna == 1) RidisegnaCanvas();
}

void CaricaLineaInBuffer(Progetto& p, int16_t k, int16_t n, int16_t& numero, std::vector<float>& xs,
                         std::vector<float>& ys, int16_t ridisegna) {
  const RecordLineaSezione* l = Elemento(p.ModelloSezione.LineeSezione, k);
  const long disponibili = l != nullptr ? std::max(0L, UBound(l->Vertici)) : 0L;
  // A missing line makes the count 0, and this is what keeps the loop below from using the null
  // pointer.
  numero = static_cast<int16_t>(std::clamp<long>(n, 0, disponibili));
  Redim(xs, numero);
  Redim(ys, numero);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(numero); ++i) {
    xs[i] = l->Vertici[i].X;
    ys[i] = l->Vertici[i].Y;
  }
  if (ridisegna == 1) RidisegnaCanvas();
}

void MemorizzaSuperficieAdattata(Progetto& p, int16_t k, const std::vector<RecordVertice>& profilo,
                                 std::vector<float>& xs, std::vector<float>& ys, int16_t& n) {
  // The cut comes first because xs[n] is read directly below.
  n = VerticiBuffer(n, xs, ys);
  const long m = UBound(profilo);
  if (n > 2) {
    // Only the two end points decide whether points are dropped, so the polyline is expected to
    // run from left to right. An end exactly on the profile's limit does not start the removal.
    if (m >= 1 && (xs[1] < profilo[1].X ||
                   xs[static_cast<std::size_t>(n)] > profilo[static_cast<std::size_t>(m)].X)) {
      MostraMessaggio(
          TestoLingua(
              657,
              "La superficie esce dal profilo del terreno: i vertici esterni sono stati tolti."),
          kNomeApplicazione);
      std::vector<float> nx(1, 0.0f), ny(1, 0.0f);
      for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        // The comparison is strict: with a profile from 0 to 100, points at -5, 0, 40, 60 and 120
        // leave just 40 and 60. The count can therefore fall below 2, and then the ends are not
        // moved.
        if (profilo[1].X < xs[i] && xs[i] < profilo[static_cast<std::size_t>(m)].X) {
          nx.push_back(xs[i]);
          ny.push_back(ys[i]);
        }
      }
      xs = std::move(nx);
      ys = std::move(ny);
      n = static_cast<int16_t>(UBound(xs));
    }
    if (n >= 2) {
      // The angle's own value goes into the arctangent: the ends land 0.1 up and away from
      // the surface, as fitted surfaces always have.
      const double a = AngoloVettore(xs[2], ys[2], xs[1], ys[1]);
      const float fx = static_cast<float>(xs[2] + kProlungamentoAdattatoInizio * std::cos(a));
      const float fy = static_cast<float>(ys[2] + kProlungamentoAdattatoInizio * std::sin(a));
      float xi = 0, yi = 0;
      // The probe runs from the prolonged point back to the second vertex, so it also covers the
      // original first segment: the end may be shortened as well as extended. With several
      // crossings the first in profile order wins, and with none the end stays where it was.
      if (PrimoIncrocio(profilo, fx, fy, xs[2], ys[2], xi, yi)) {
        const double b = std::atan(a);
        xs[1] = static_cast<float>(xi - kScostamentoAdattato * std::cos(b));
        ys[1] = static_cast<float>(yi + kScostamentoAdattato * std::sin(b));
      }
      const auto N = static_cast<std::size_t>(n);
      // When two points are left, the vertex before the last is the first one, already moved
      // above, so the order of these two blocks affects the result.
      const double a2 = AngoloVettore(xs[N - 1], ys[N - 1], xs[N], ys[N]);
      const float gx = static_cast<float>(xs[N - 1] + kProlungamentoAdattatoFine * std::cos(a2));
      const float gy = static_cast<float>(ys[N - 1] + kProlungamentoAdattatoFine * std::sin(a2));
      if (PrimoIncrocio(profilo, gx, gy, xs[N - 1], ys[N - 1], xi, yi)) {
        const double b2 = std::atan(a2);
        xs[N] = static_cast<float>(xi + kScostamentoAdattato * std::cos(b2));
        ys[N] = static_cast<float>(yi + kScostamentoAdattato * std::sin(b2));
      }
    }
  }
  // Reached for short polylines too: with one or two points the surface is stored unfitted.
  ScriviSuperficie(p, k, n, xs, ys);
  SvuotaBuffer(xs, ys, n);
}

// ---- benching ---------------------------------------------------------------------------------

std::optional<AvvisoModello> CreaGradonature(Progetto& p, float a, float b, float c, float d,
                                             std::vector<Punto>& O) {
  // Emptied before any check, so each early return leaves just element 0. The result is built in a
  // local vector and moved into O at the end, so a failure halfway leaves no partial profile.
  O.assign(1, Punto{});
  const auto& P = p.ModelloSezione.ProfiloTerreno;
  const long m = UBound(P);
  // Must precede the range checks: a comparison with NaN is false, so such a value would pass all
  // of them.
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d))
    return GuastoGradonatura(kTestoGradonaturaNonAvanza, "La gradonatura non avanza.");
  if (d <= c) {
    p.GradonaturaPasso = 0.0f;
    return AvvisoGradonatura(822, "Il passo della gradonatura deve superare il dislivello.");
  }
  if (m < 2)
    return GuastoGradonatura(kTestoGradonaturaSenzaProfilo,
                             "La gradonatura non incontra il profilo del terreno.");
  if (a < P[1].X) {
    p.GradonaturaPasso = 0.0f;
    return AvvisoGradonatura(823,
                             "L'inizio della gradonatura è a sinistra del profilo del terreno.");
  }
  if (b > P[static_cast<std::size_t>(m)].X) {
    p.GradonaturaPasso = 0.0f;
    return AvvisoGradonatura(824, "La fine della gradonatura è a destra del profilo del terreno.");
  }

  float xi = 0, y0 = 0;
  // The height of the ground at a, found with a vertical probe, is where the first tread starts.
  if (!PrimoIncrocio(P, a, -kSemialtezzaGradonatura, a, kSemialtezzaGradonatura, xi, y0))
    return GuastoGradonatura(kTestoGradonaturaSenzaProfilo,
                             "La gradonatura non incontra il profilo del terreno.");

  std::vector<Punto> r(1);
  // Ground left of the benches is copied unchanged. The test is strict because the point at a is
  // added next, and a ground vertex there would be doubled.
  for (std::size_t i = 1; i < P.size() && P[i].X < a; ++i) r.push_back({P[i].X, P[i].Y});
  r.push_back({a, y0});

  // The first tread starts on the ground at a: a cut of c below it there would leave a notch
  // under the ground on its left. Each later riser ends c below the ground, as before.
  const float yUltimo = P[static_cast<std::size_t>(m)].Y;
  // Starts c above the ground so that the first tread, drawn at livello - c, lies exactly at y0.
  float livello = y0 + c;
  float x = a;
  long gradoni = 0;
  while (x < b) {
    // Each level is d - c above the one before. With y0 = 10, c = 1 and d = 3, livello starts at
    // 11 and prossimo is 13: the riser stands where the ground reaches 13 and goes from 10 to 12.
    // The next one goes from 12 to 14.
    const float prossimo = livello - c + d;
    // d above c is not enough for progress in float: near 1000000 neighbouring values are 0.0625
    // apart, so a rise of 0.01 would be lost and the level would stand still. The count limits
    // very small rises that do advance.
    if (++gradoni > kMassimoGradoni || !(prossimo > livello))
      return GuastoGradonatura(kTestoGradonaturaNonAvanza, "La gradonatura non avanza.");
    // No further bench is cut once its level would pass the height of the last ground vertex.
    if (prossimo > yUltimo) break;
    float xn = 0, yn = 0;
    // Without a crossing x keeps its value, and the riser is drawn straight above the previous
    // one.
    if (PrimoIncrocio(P, -kSemilarghezzaGradonatura, prossimo, kSemilarghezzaGradonatura, prossimo,
                      xn, yn))
      x = xn;
    // The tread would pass the end of the benching, so it is cut at b and joined to the ground
    // there by a vertical. A riser exactly at b is kept whole, and the loop condition then ends
    // the work.
    if (x > b) {
      float xb = 0, yb = 0;
      if (!PrimoIncrocio(P, b, -kSemialtezzaGradonatura, b, kSemialtezzaGradonatura, xb, yb))
        return GuastoGradonatura(kTestoGradonaturaSenzaProfilo,
                                 "La gradonatura non incontra il profilo del terreno.");
      r.push_back({b, livello - c});
      r.push_back({b, yb});
      break;
    }
    r.push_back({x, livello - c});
    r.push_back({x, prossimo - c});
    livello = prossimo;
  }
  for (std::size_t i = 1; i < P.size(); ++i)
    if (P[i].X > b) r.push_back({P[i].X, P[i].Y});
  O = std::move(r);
  return std::nullopt;
}

std::optional<AvvisoModello> ControllaGradonatura(const Progetto& p, float a, float b, float c,
                                                  float d) {
  // Tested first because a step of 0 with a drop of 0 or more would otherwise come back as 822.
  if (d == 0.0f) return std::nullopt;
  // CreaGradonature may set GradonaturaPasso to 0, so it runs on a scratch project. The ground
  // profile is the only project data it reads; if it ever needs more, that must be copied here
  // too.
  Progetto prova;
  prova.ModelloSezione.ProfiloTerreno = p.ModelloSezione.ProfiloTerreno;
  std::vector<Punto> O;
  std::optional<AvvisoModello> avviso = CreaGradonature(prova, a, b, c, d, O);
  // Failures numbered 825 pass as accepted here; they are reported by the next redraw instead.
  if (avviso && avviso->IdTesto >= 822 && avviso->IdTesto <= 824) return avviso;
  return std::nullopt;
}

// ---- redraw ---------------------------------------------------------------------------------

void RicostruisciSezione(Progetto& p, StatoRicostruzioneSezione& stato) {
  auto& ms = p.ModelloSezione;
  if (ms.LineeSezione.empty()) ms.LineeSezione.resize(1);

  // The benched profile first: the profile over the walls is built on it, so a benching
  // change reaches the ground profile in the same redraw.
  if (p.GradonaturaPasso != 0.0f) {
    // The values and the profile are copied before the attempt, since a refusal changes
    // GradonaturaPasso and the remembered data must be those that failed.
    StatoRicostruzioneSezione::DatiGradonatura dati{p.GradonaturaXInizio, p.GradonaturaXFine,
                                                    p.GradonaturaDislivello, p.GradonaturaPasso,
                                                    ms.ProfiloTerreno};
    // Same data as the last failure: the attempt is skipped, so no second notice is queued, and
    // the benched profile stays empty. Any change in the data makes the comparison fail and a new
    // attempt follows.
    if (stato.GradonaturaFallita == dati) {
      p.ProfiloGradonato.assign(1, Punto{});
    } else {
      stato.GradonaturaFallita.reset();
      if (auto avviso = CreaGradonature(p, dati.a, dati.b, dati.c, dati.d, p.ProfiloGradonato)) {
        stato.Avvisi.push_back(*avviso);
        // 822 to 824 have already switched the benching off in the project.
        if (p.GradonaturaPasso != 0.0f) stato.GradonaturaFallita = std::move(dati);
      }
    }
  } else {
    p.ProfiloGradonato.assign(1, Punto{});
  }

  RecordLineaSezione& suolo = ms.LineeSezione[0];
  if (VerticiUsati(suolo) >= 1) {
    std::vector<AvvisoModello> avvisi = ProfiloConMuri(p, suolo.Vertici);
    // The count is held in 16 bits, so it is limited to 32767 rather than wrapping to a negative
    // number.
    suolo.NumeroVertici = static_cast<int16_t>(std::clamp<long>(UBound(suolo.Vertici), 0, 32767));
    if (avvisi.empty()) {
      // Once the walls give no notice the memory is cleared, so the same fault is reported again
      // if it comes back later.
      stato.MuriSegnalati.reset();
    } else {
      StatoRicostruzioneSezione::DatiMuri dati{p.Opere.MuriSezione, p.Opere.TipiMuro};
      if (stato.MuriSegnalati != dati) {
        stato.Avvisi.insert(stato.Avvisi.end(), avvisi.begin(), avvisi.end());
        stato.MuriSegnalati = std::move(dati);
      }
    }
  }

  // Polygons come last, so anything PoligonoStrato reads from the project already includes the new
  // ground line.
  for (std::size_t k = 1; k < ms.PoligoniStrati.size(); ++k) {
    RecordPoligonoStrato& poligono = ms.PoligoniStrati[k];
    PoligonoStrato(p, static_cast<int16_t>(k), poligono.Punti);
    poligono.NumeroVertici =
        static_cast<int16_t>(std::clamp<long>(UBound(poligono.Punti), 0, 32767));
  }
}

// ---- colour scale -----------------------------------------------------------------------------

void InizializzaScalaColori(ScalaColoriFs& scala) {
  static constexpr std::array<std::array<int32_t, 3>, 22> kColori{{
      {255, 0, 0},   {255, 42, 0},  {255, 85, 0},  {255, 127, 0}, {255, 170, 0}, {255, 212, 0},
      {254, 255, 0}, {255, 255, 0}, {212, 255, 0}, {169, 255, 0}, {127, 255, 0}, {85, 255, 0},
      {0, 255, 42},  {0, 255, 84},  {0, 255, 127}, {0, 255, 169}, {0, 255, 212}, {0, 255, 255},
      {0, 212, 255}, {0, 169, 255}, {0, 127, 255}, {0, 84, 255},
  }};
  scala[0] = 0;
  // The table fills entries 1 to 22, which is exactly what the scale can hold, so the two sizes
  // must change together. The second colour, 255, 42, 0, gives 255 + 256 * 42 = 11007.
  for (std::size_t i = 0; i < kColori.size(); ++i)
    scala[i + 1] = kColori[i][0] + 256 * kColori[i][1] + 65536 * kColori[i][2];
}

ScalaColoriFs& ScalaColori() {
  // One scale shared by all callers through the reference. It holds zeros until
  // InizializzaScalaColori has been run on it.
  static ScalaColoriFs scala{};
  return scala;
}

// ---- vertex under the cursor -------------------------------------------------------------------

PuntatoreMouse Cercapuntov(float x, float y, const std::vector<float>& xs,
                           const std::vector<float>& ys, int16_t n, float tolleranza,
                           int16_t& risultato) {
  // This return must stay ahead of the reset below, because the caller's value is to survive when
  // there are no vertices.
  if (n < 1) return PuntatoreMouse::Croce;
  risultato = 0;
  const int16_t m = VerticiBuffer(n, xs, ys);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(m); ++i) {
    // The comparison is strict, so a tolerance of 0 finds nothing, even with the cursor exactly on
    // a vertex.
    if (Distanza(x, y, xs[i], ys[i]) < tolleranza) {
      risultato = static_cast<int16_t>(i);
      return PuntatoreMouse::Vertice;
    }
  }
  return PuntatoreMouse::Croce;
}

}  // namespace vardo
