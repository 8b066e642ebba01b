#include "editor/opere_canvas.h"

#include <algorithm>
#include <cmath>

#include "model/array_util.h"
#include "model/geometria.h"
#include "model/linee_sezione.h"
#include "model/numeri.h"

namespace vardo {

namespace {

// Profile points higher or lower than this are out of reach of the vertical in PosizionaOpera.
constexpr float kSemialtezzaVerticale = 38000.0f;
constexpr float kAngoloTerraRinforzata = 1.5707964f;
constexpr long kMassimoSerieTiranti = 100;

// Element 0 is skipped because 0 is the miss value, and the scan ends at 32767, the largest number
// an int16_t can return.
template <class T, class F>
int16_t CercaOpera(const std::vector<T>& elenco, float x, float y, float tolleranza, F punto) {
  for (std::size_t i = 1; i < elenco.size() && i <= 32767; ++i) {
    const Punto q = punto(elenco[i]);
    if (Distanza(q.X, q.Y, x, y) < tolleranza) return static_cast<int16_t>(i);
  }
  return 0;
}

// Caps the number at 32767 so that the cast cannot wrap to a negative one.
int16_t Numero(std::size_t ultimo) {
  return static_cast<int16_t>(std::min<std::size_t>(ultimo, 32767));
}

const std::vector<RecordVertice>* ProfiloSezione(const Progetto& p) {
  const auto& linee = p.ModelloSezione.LineeSezione;
  return linee.empty() ? nullptr : &linee[0].Vertici;
}

// The last wall whose whole-number distance from (x, y) is below the whole number of the
// type's measure.
template <class F>
int16_t UltimoMuroVicino(const Progetto& p, float x, float y, F misura) {
  int16_t trovato = 0;
  const auto& muri = p.Opere.MuriSezione;
  for (std::size_t i = 1; i < muri.size() && i <= 32767; ++i) {
    const RecordTipoMuro* u = TipoDelMuro(p, static_cast<long>(i));
    if (u == nullptr) continue;
    const float d = Distanza(muri[i].Posizione.X, muri[i].Posizione.Y, x, y);
    // Both sides are rounded before the strict comparison: with a measure of 4, a distance of 3.4
    // counts as 3 and hits, while 3.6 counts as 4 and misses. Going on after a hit makes the last
    // wall win.
    if (InteroPari(d) < InteroPari(misura(*u))) trovato = static_cast<int16_t>(i);
  }
  return trovato;
}

}  // namespace

long InteroPari(double v) {
  // NaN and infinities become 0; the clamp on the next line keeps the value within a 32-bit long
  // before the cast.
  if (!std::isfinite(v)) return 0;
  return static_cast<long>(std::clamp(std::nearbyint(v), -2.0e9, 2.0e9));
}

int16_t CercaMuro(const Progetto& p, float x, float y, float tolleranza) {
  return CercaOpera(p.Opere.MuriSezione, x, y, tolleranza,
                    [](const RecordMuro& m) { return m.Posizione; });
}

int16_t CercaPalo(const Progetto& p, float x, float y, float tolleranza) {
  return CercaOpera(p.Opere.PaliSezione, x, y, tolleranza,
                    [](const RecordPalo& m) { return m.Testa; });
}

int16_t CercaTirante(const Progetto& p, float x, float y, float tolleranza) {
  return CercaOpera(p.Opere.TirantiSezione, x, y, tolleranza,
                    [](const RecordTirante& m) { return m.Posizione; });
}

int16_t CercaTerraRinforzata(const Progetto& p, float x, float y, float tolleranza) {
  return CercaOpera(p.OpereTerraRinforzata, x, y, tolleranza,
                    [](const RecordOperaTerraRinforzata& m) {
                      return Punto{m.X, m.Y};
                    });
}

// Checks both steps, wall number and type index, so callers can skip a wall without a usable type
// by testing for null.
const RecordTipoMuro* TipoDelMuro(const Progetto& p, long k) {
  const auto& muri = p.Opere.MuriSezione;
  if (k < 1 || static_cast<std::size_t>(k) >= muri.size()) return nullptr;
  const long t = muri[static_cast<std::size_t>(k)].IndiceTipo;
  if (t < 1 || static_cast<std::size_t>(t) >= p.Opere.TipiMuro.size()) return nullptr;
  return &p.Opere.TipiMuro[static_cast<std::size_t>(t)];
}

void AccostaMuro(const Progetto& p, int16_t& trovato, float px, float py, float& sx, float& sy,
                 int16_t k) {
  // Cleared before the type check, so a wall without a type also reports no snap.
  trovato = 0;
  const RecordTipoMuro* t = TipoDelMuro(p, k);
  if (t == nullptr) return;
  // A wall's box runs from X - Sb - Bv to X + Bm and from Y - Sf to Y + Hm around its reference
  // point. (s, r) is the lower-left corner of k's box with the reference point at the pointer.
  const float s = px - (t->Sb + t->Bv);
  const float r = py - t->Sf;
  const auto& muri = p.Opere.MuriSezione;
  for (std::size_t i = 1; i < muri.size() && i <= 32767; ++i) {
    if (static_cast<long>(i) == k) continue;
    const RecordTipoMuro* u = TipoDelMuro(p, static_cast<long>(i));
    if (u == nullptr) continue;
    const float xi = muri[i].Posizione.X, yi = muri[i].Posizione.Y;
    const float x1 = xi - u->Sb - u->Bv, x3 = xi + u->Bm;
    const float y1 = yi - u->Sf, y2 = yi + u->Hm;
    if (!(x1 < s && s < x3 && y1 < r && r < y2)) continue;
    // Corners run clockwise from the lower left: 1 lower left, 2 upper left, 3 upper right, 4
    // lower right.
    const Punto angoli[4] = {{x1, y1}, {x1, y2}, {x3, y2}, {x3, y1}};
    // Distances of 1000 or more never replace this start value; if no corner is nearer, corner 1
    // stands.
    float migliore = 1000.0f;
    int angolo = 1;
    for (int a = 0; a < 4; ++a) {
      const float d = Distanza(angoli[a].X, angoli[a].Y, s, r);
      if (d < migliore) {
        migliore = d;
        angolo = a + 1;
      }
    }
    const bool sinistra = angolo == 1 || angolo == 2;
    const bool sopra = angolo == 2 || angolo == 3;
    // On the left k's right edge meets the other wall's left edge, on the right the reverse. With
    // both walls Sb 1, Bv 0.5, Bm 2 and the other at x 10, sx is 6.5 or 13.5.
    sx = sinistra ? xi - u->Bv - u->Sb - t->Bm : xi + u->Bm + t->Sb + t->Bv;
    // At an upper corner k's underside rests on the other wall's top; at a lower one the two
    // reference points share the same height.
    sy = sopra ? yi + u->Hm + t->Sf : yi;
    trovato = static_cast<int16_t>(i);
    return;
  }
}

int16_t MuroDelPalo(const Progetto& p, float x, float y) {
  return UltimoMuroVicino(p, x, y, [](const RecordTipoMuro& u) { return u.Bv + u.Bm + u.Sb; });
}

int16_t MuroDelTirante(const Progetto& p, float x, float y) {
  return UltimoMuroVicino(p, x, y, [](const RecordTipoMuro& u) { return u.Hm; });
}

// Only the position changes; the stored offsets stay valid for the next move.
void SpostaMuro(Progetto& p, int16_t k, float x, float y) {
  RecordMuro* muro = k >= 1 ? Elemento(p.Opere.MuriSezione, k) : nullptr;
  if (muro == nullptr) return;
  muro->Posizione = {x, y};
  for (std::size_t i = 1; i < p.Opere.PaliSezione.size(); ++i) {
    RecordPalo& palo = p.Opere.PaliSezione[i];
    // Pile offsets are wall minus head on both axes, as InserisciPalo stores them, so both are
    // subtracted.
    if (palo.IndiceMuro == k) palo.Testa = {x - palo.ScostamentoX, y - palo.ScostamentoY};
  }
  for (std::size_t i = 1; i < p.Opere.TirantiSezione.size(); ++i) {
    RecordTirante& t = p.Opere.TirantiSezione[i];
    // An anchor's Y offset is stored as anchor minus wall, the opposite of its X offset, hence the
    // plus sign. Changing a sign here requires the same change in InserisciTiranti.
    if (t.IndiceMuro == k) t.Posizione = {x - t.ScostamentoX, y + t.ScostamentoY};
  }
}

bool EliminaMuro(Progetto& p, int16_t k) {
  auto& muri = p.Opere.MuriSezione;
  if (k < 1 || static_cast<std::size_t>(k) >= muri.size()) return false;
  muri.erase(muri.begin() + k);
  // The links have to follow the shifted list: after removing wall 2, a link to 2 becomes 0, 3
  // becomes 2 and 1 stays. Without this, later works would hang on the wrong wall.
  auto rinumera = [k](int16_t& muro) {
    if (muro == k)
      muro = 0;
    else if (muro > k)
      --muro;
  };
  for (std::size_t i = 1; i < p.Opere.PaliSezione.size(); ++i)
    rinumera(p.Opere.PaliSezione[i].IndiceMuro);
  for (std::size_t i = 1; i < p.Opere.TirantiSezione.size(); ++i)
    rinumera(p.Opere.TirantiSezione[i].IndiceMuro);
  return true;
}

int16_t InserisciPalo(Progetto& p, int16_t tipo, float x, float y) {
  auto& pali = p.Opere.PaliSezione;
  RecordPalo nuovo;
  nuovo.IndiceTipo = tipo;
  nuovo.Attivo = kVero;
  // Appended before it is placed, because PosizionaPaloSuProfilo addresses the pile by its number.
  pali.push_back(nuovo);
  const int16_t n = Numero(pali.size() - 1);
  RecordPalo& palo = pali.back();
  const int16_t l = MuroDelPalo(p, x, y);
  if (l == 0) {
    if (const auto* profilo = ProfiloSezione(p))
      PosizionaPaloSuProfilo(p, *profilo, n, x, y);
    else
      palo.Testa = {x, y};
    return n;
  }
  const RecordMuro& muro = p.Opere.MuriSezione[static_cast<std::size_t>(l)];
  // The click's y only helps to choose the wall; the head goes Sf below the wall's point, so
  // ScostamentoY equals Sf. The type cannot be null here, since MuroDelPalo passes over walls
  // without one.
  palo.Testa = {x, muro.Posizione.Y - TipoDelMuro(p, l)->Sf};
  palo.IndiceMuro = l;
  palo.ScostamentoX = muro.Posizione.X - palo.Testa.X;
  palo.ScostamentoY = muro.Posizione.Y - palo.Testa.Y;
  return n;
}

// "3/1.5" gives n = 3 and d = 1.5; "5" and "/2" give one anchor with d = 0; "0/2" is refused. n
// and d are written even on refusal.
bool LeggiSerieTiranti(const std::string& testo, long& n, float& d) {
  n = 1;
  d = 0.0f;
  const std::size_t barra = testo.find('/');
  if (testo.empty() || barra == std::string::npos || barra == 0) return true;
  n = InteroPari(ValoreNumerico(testo.substr(0, barra)));
  d = static_cast<float>(ValoreNumerico(testo.substr(barra + 1)));
  return n >= 1 && n <= kMassimoSerieTiranti;
}

EsitoTiranti InserisciTiranti(Progetto& p, int16_t tipo, float x, float y) {
  EsitoTiranti esito;
  auto& tiranti = p.Opere.TirantiSezione;
  if (tipo < 1 || static_cast<std::size_t>(tipo) >= p.Opere.TipiTirante.size()) return esito;
  RecordTirante nuovo;
  nuovo.IndiceTipo = tipo;
  nuovo.Attivo = kVero;
  // A wall in reach takes a single anchor and the type's series text is not read.
  const int16_t l = MuroDelTirante(p, x, y);
  if (l != 0) {
    const RecordMuro& muro = p.Opere.MuriSezione[static_cast<std::size_t>(l)];
    const float meta = TipoDelMuro(p, l)->St / 2.0f;
    nuovo.Posizione = {muro.Posizione.X - meta, y};
    nuovo.IndiceMuro = l;
    // The offsets have opposite senses, wall minus anchor in X and anchor minus wall in Y, as
    // SpostaMuro expects.
    nuovo.ScostamentoX = meta;
    nuovo.ScostamentoY = y - muro.Posizione.Y;
    tiranti.push_back(nuovo);
    esito.Ultimo = Numero(tiranti.size() - 1);
    return esito;
  }
  long n = 1;
  float d = 0.0f;
  if (!LeggiSerieTiranti(p.Opere.TipiTirante[static_cast<std::size_t>(tipo)].SerieTiranti, n, d)) {
    esito.SerieRifiutata = true;
    return esito;
  }
  const auto* profilo = ProfiloSezione(p);
  // Counting from 1 puts the first anchor one spacing above the click: y = 10 with "3/1.5" tries
  // 11.5, 13 and 14.5. A lone anchor has d = 0 and stays at y.
  for (long i = 1; i <= n; ++i) {
    // Appended first because it is placed by number; a failed one is popped again, so the numbers
    // stay without gaps and the rest of the series is still tried.
    tiranti.push_back(nuovo);
    const int16_t k = Numero(tiranti.size() - 1);
    // An anchor whose height meets no profile has nowhere to stand.
    if (profilo == nullptr ||
        PosizionaTiranteSuProfilo(p, *profilo, k, x, y + static_cast<float>(i) * d) != kVero) {
      tiranti.pop_back();
      ++esito.NonPosizionati;
      continue;
    }
    esito.Ultimo = k;
  }
  return esito;
}

void PosizionaOpera(const Progetto& p, float x, int16_t& segmento, float& xo, float& yo) {
  segmento = 0;
  const auto* profilo = ProfiloSezione(p);
  if (profilo == nullptr) return;
  // The search writes to a local, so segmento stays 0 on a miss.
  int16_t s = 0;
  const RisultatoIntersezione r =
      IntersezionePolilinea(*profilo, x, -kSemialtezzaVerticale, x, kSemialtezzaVerticale, s);
  if (r.Trovato != kVero) return;
  segmento = s;
  xo = x;
  yo = r.Y;
}

bool PiedeTerraRinforzata(const Progetto& p, float x, float y, float tolleranza, float& xo,
                          float& yo) {
  const auto& base = p.ModelloSezione.ProfiloTerreno;
  int16_t j = 0;
  CercaVerticeProfilo(x, y, base, tolleranza, j);
  if (j >= 1 && static_cast<std::size_t>(j) < base.size()) {
    xo = base[static_cast<std::size_t>(j)].X;
    yo = base[static_cast<std::size_t>(j)].Y;
    return true;
  }
  int16_t segmento = 0;
  PosizionaOpera(p, x, segmento, xo, yo);
  return segmento != 0;
}

int16_t InserisciTerraRinforzata(Progetto& p, int16_t tipologia, float x, float y,
                                 float tolleranza) {
  if (tipologia < 1 || static_cast<std::size_t>(tipologia) >= p.TerreRinforzate.size()) return 0;
  float xo = 0.0f, yo = 0.0f;
  // The block is appended only after both checks, so a refusal leaves the list unchanged.
  if (!PiedeTerraRinforzata(p, x, y, tolleranza, xo, yo)) return 0;
  RecordOperaTerraRinforzata b;
  b.X = xo;
  b.Y = yo;
  b.IndiceTipologia = tipologia;
  b.Angolo = kAngoloTerraRinforzata;
  b.Attiva = kVero;
  p.OpereTerraRinforzata.push_back(b);
  return Numero(p.OpereTerraRinforzata.size() - 1);
}

}  // namespace vardo
