#include "engine/cerchio_snello.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/conci_cerchio.h"
#include "engine/forze_conci.h"
#include "engine/termini_concio.h"
#include "engine/vettoriale.h"
#include "model/array_util.h"

// The four-slice helpers are always inlined: the warning on passing wide vectors does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace vardo {

namespace {

constexpr float kNessunSegmento = __builtin_nanf("");  // no x lies strictly after it

// The lanes from primo on added to s one by one, in order.
[[gnu::always_inline]] inline void Somma(double& s, Doppi4 v, int primo) {
  switch (primo) {
    case 0:
      s += v[0];
      [[fallthrough]];
    case 1:
      s += v[1];
      [[fallthrough]];
    case 2:
      s += v[2];
      [[fallthrough]];
    default:
      s += v[3];
  }
}

// AcquaSulConcio on four slices: the walk up the layers stops in each lane where that slice's
// walk stops. salti[k]: the saturated less the unit weight of layer k, 1..ns+1.
template <class Quota>
[[gnu::always_inline]] inline Singoli4 AcquaSuiConci(Singoli4 w, Singoli4 yb, Singoli4 b, int ns,
                                                     Quota quota, const float* salti,
                                                     Doppi4& extra) {
  Singoli4 carico = w - yb;
  carico = carico < 0.0f ? Singoli4{} : carico;
  extra = Doppi4{};
  if (Nessuna(carico != 0.0f)) return carico;  // all four above the water
  const Maschera4 bagnato = Larga(carico != 0.0f);
  const Doppi4 larghezza = InDoppi(b);
  Doppi4 somma = {};
  Interi4 cammina = {-1, -1, -1, -1};  // every lane
  Singoli4 cima = yb, fondoPrima = yb, saltoFine = {};
  for (int k = 1; k <= ns; ++k) {
    const Singoli4 q = quota(k);
    const float salto = salti[k];
    cima = cammina ? q : cima;
    const Interi4 sopra = cammina & ~(q <= yb);
    const Singoli4 fondo = fondoPrima < yb ? yb : fondoPrima;
    const Interi4 sotto = w <= q;
    const Interi4 ferma = sopra & sotto;
    cima = ferma ? fondo : cima;
    saltoFine = ferma ? salto : saltoFine;
    somma = Larga(sopra & ~sotto)
                ? somma + InDoppi(q - fondo) * larghezza * static_cast<double>(salto)
                : somma;
    cammina &= ~ferma;
    fondoPrima = q;
  }
  saltoFine = cammina ? salti[ns + 1] : saltoFine;
  somma = Larga(w > cima) ? somma + InDoppi(w - cima) * larghezza * InDoppi(saltoFine) : somma;
  somma = somma < 0.0 ? Doppi4{} : somma;
  extra = bagnato ? somma : Doppi4{};
  return carico;
}

// SpintaAcquaLati on four slices; a lane whose two depths are alike keeps spinta and quota.
// False when no water stands over any of the eight sides, which leaves all four.
[[gnu::always_inline]] inline bool SpintaAcquaSuiLati(Doppi4 w, Doppi4 yL, Doppi4 yR,
                                                      Singoli4& spinta, Singoli4& quota) {
  const Doppi4 nulli = {};
  const Maschera4 sopraL = w - yL > 0.0, sopraR = w - yR > 0.0;
  if (Nessuna(Stretta(sopraL | sopraR))) return false;
  const Doppi4 dL = sopraL ? w - yL : nulli;
  const Doppi4 dR = sopraR ? w - yR : nulli;
  const Doppi4 quadrati = dL * dL - dR * dR;
  const Interi4 spinge = Stretta(quadrati != 0.0);
  spinta = spinge ? InSingoli(kPesoUnitaAcqua * quadrati / 2.0) : spinta;
  quota = spinge ? InSingoli(w - 2.0 / 3.0 * (dL * dL * dL - dR * dR * dR) / quadrati) : quota;
  return true;
}

// PesoStratiSulConcio on four slices.
template <class Quota>
[[gnu::always_inline]] inline Doppi4 PesoStratiSuiConci(Doppi4 base, Doppi4 b, int ns, Quota quota,
                                                        const float* gamma) {
  Doppi4 peso = {};
  Maschera4 primo = {-1, -1, -1, -1};  // every lane
  Doppi4 precedente = base;
  for (int k = 1; k <= ns; ++k) {
    const double g = gamma[k];
    const Doppi4 cima = InDoppi(quota(k));
    // Before the first line above the base, precedente is the base.
    const Maschera4 conta = ~primo | (cima > base);
    peso = conta ? peso + (cima - precedente) * b * g : peso;
    precedente = conta ? cima : precedente;
    primo &= ~conta;
  }
  return peso;
}

// What the full way does that the lean way leaves out: a model or method that needs any of it
// is analysed the full way.
bool ModelloSnello(const ModelloAnalisi& m, const ParametriMetodo& pm, bool metodoSostitutivo) {
  const int metodo = m.MetodoCalcolo;
  if (metodoSostitutivo || (metodo != kMetodoBishop && metodo != kMetodoJanbu &&
                            metodo != kMetodoFellenius && metodo != kMetodoSpencer &&
                            metodo != kMetodoMorgensternPrice && !MetodoSnelloProprio(metodo)))
    return false;
  if (pm.TipoTerreno == 1 || m.TipoTerreno == 1 || pm.IncrementoPressioniNeutre > 0) return false;
  // The factored weight then needs no base angle.
  if (pm.FattorePermanentiSfavorevoli != pm.FattorePermanentiFavorevoli) return false;
  if (m.AnalisiAnisotropa == kVero || m.SvasoRapido == kVero || m.ZoneMaterialeModello.size() > 1)
    return false;
  // Piles change the base strength and the record of the surface, reinforced-earth blocks bring
  // their own fill: the full way. Walls, anchors, reinforcement elements and loads add terms per
  // slice, which the lean way takes from the full way's own routines.
  for (std::size_t opere : {m.PaliModello.size(), m.TerreRinforzateModello.size()})
    if (opere > 1) return false;
  return m.TipoAcquaModello != "P";
}

// The arrays the slicer fills and the method would read hold every slice.
bool StatoSnello(const ModelloAnalisi& m, const StatoLavoro& s) {
  const int n = s.NumeroConci;
  const std::size_t lati = static_cast<std::size_t>(std::max(n, 0)) + 1;
  if (n < 1 || !ArrayConciValidi(s) || !s.QuoteStratiConci.Copre(n, m.NumeroStrati)) return false;
  for (const std::vector<float>* v :
       {&s.XLatiConci, &s.YSuperficieLatiConci, &s.YProfiloLatiConci, &s.LarghezzaConci,
        &s.XMezzeriaConci, &s.YBaseMezzeriaConci, &s.YProfiloMezzeriaConci})
    if (v->size() < lati) return false;
  return static_cast<long>(std::min(m.PesoUnitaStrati.size(), m.PesoSaturoStrati.size())) >
         m.NumeroStrati + 1;
}

// The height of the water table at x as CamminoPolilinea gives it, the same segments tried in
// the same order, with what the crossing keeps of each segment taken once per run.
class CamminoFalda {
 public:
  explicit CamminoFalda(const std::vector<PercorsoSnello::TrattoFalda>& tratti)
      : t_(tratti.data()), ultimo_(static_cast<long>(tratti.size())) {}
  void Quota(float x, float& y) {
    // Where the walk found one segment alone the last time and neither its start nor its end
    // moves for this x, that segment is all the walk would try.
    if (solo_ != 0 && x >= precedente_ && x <= limiteAvanza_ && x < limiteSegue_) {
      precedente_ = x;
      Attraversa(t_[solo_], x, y);
      return;
    }
    if (!(x >= precedente_)) {
      primo_ = 1;
      altoPrima_ = -kInfinito;
    }
    precedente_ = x;
    while (primo_ < ultimo_) {
      const double oltre = std::max(altoPrima_, t_[primo_].Alto);
      if (!(x > oltre)) break;
      altoPrima_ = oltre;
      ++primo_;
    }
    long j = primo_;
    for (; j < ultimo_; ++j) {
      const PercorsoSnello::TrattoFalda& s = t_[j];
      if (x < s.BassoDa) break;
      Attraversa(s, x, y);
    }
    solo_ = 0;
    if (j == primo_ + 1) {
      // The first segment tried alone: the next, if any, stopped the walk.
      solo_ = primo_;
      limiteAvanza_ = std::max(altoPrima_, t_[primo_].Alto);
      // clang-tidy 14 takes the infinity in ?: for a narrowing from double to double.
      // NOLINTNEXTLINE(bugprone-narrowing-conversions)
      limiteSegue_ = primo_ + 1 < ultimo_ ? t_[primo_ + 1].BassoDa : kInfinito;
    }
  }

  // Quota for the four x from x on, into y, where the segment tried alone last holds them all
  // and their crossings need no division for the vertical's parameter; false, with nothing
  // done, otherwise.
  bool QuotaQuattro(const float* x, float* y) {
    if (solo_ == 0) return false;
    const float x0 = x[0], x3 = x[3];
    if (!(x0 >= precedente_ && x[1] >= x0 && x[2] >= x[1] && x3 >= x[2] && x3 <= limiteAvanza_ &&
          x3 < limiteSegue_))
      return false;
    const PercorsoSnello::TrattoFalda& s = t_[solo_];
    const Singoli4 xs = Quattro<Singoli4>(x, 0);
    Singoli4 quote = {};
    if (s.Divisore != 0.0f) {
      const Doppi4 xd = InDoppi(xs);
      const Doppi4 a = InDoppi(s.X1 - xs);
      const Singoli4 t = InSingoli((s.Sopra - a * static_cast<double>(s.Altezza)) /
                                   static_cast<double>(s.Divisore));
      const Interi4 incrocia =
          Stretta((xd >= s.Basso) & (xd <= s.Alto)) & (t >= 0.0f) & (t <= 1.0f);
      const Doppi4 numeratoreU = s.ProdottoU - a * static_cast<double>(s.Dy);
      const double divisore = s.Divisore;
      const Interi4 sulla = Stretta((numeratoreU >= 0.0) & (numeratoreU <= divisore));
      if (!(divisore > 0.0) || !Nessuna(incrocia & ~sulla)) return false;
      quote = incrocia
                  ? InSingoli(static_cast<double>(s.Y1) + static_cast<double>(s.Dy) * InDoppi(t))
                  : quote;
    }
    precedente_ = x3;
    Scrivi(y, 0, quote);
    return true;
  }

 private:
  static constexpr double kInfinito = __builtin_huge_val();
  // The crossing of segment s with the vertical at x, when it holds x.
  static void Attraversa(const PercorsoSnello::TrattoFalda& s, float x, float& y) {
    if (x < s.Basso || x > s.Alto || s.Divisore == 0.0f) return;
    const double a = static_cast<double>(s.X1 - x);
    const float t = static_cast<float>((s.Sopra - a * s.Altezza) / s.Divisore);
    if (!(t >= 0.0f && t <= 1.0f)) return;
    // The vertical's own parameter, from 0 to 1 when the quotient is: a numerator between 0
    // and a positive divisor gives it without dividing (a quotient of at most 1 rounds to at
    // most 1), as it does nearly always, the vertical running so far above and below.
    const double numeratoreU = s.ProdottoU - a * s.Dy;
    const double divisore = s.Divisore;
    const bool sulla = (divisore > 0.0 && numeratoreU >= 0.0 && numeratoreU <= divisore) ||
                       geometria_motore::SuSegmenti(t, static_cast<float>(numeratoreU / divisore));
    if (sulla) y = static_cast<float>(s.Y1 + static_cast<double>(s.Dy) * t);
  }
  const PercorsoSnello::TrattoFalda* t_;
  long ultimo_;
  long primo_ = 1;
  double altoPrima_ = -kInfinito;
  float precedente_ = -__builtin_huge_valf();
  long solo_ = 0;  // the segment tried alone by the last walk, 0 none
  double limiteAvanza_ = 0.0, limiteSegue_ = 0.0;
};

// The water table's segments as CamminoFalda reads them; false when the table's bounds do not
// allow the walk.
bool PreparaTrattiFalda(const RecordLineaAcquaModello& falda, const TrattiPolilinea& limiti,
                        std::vector<PercorsoSnello::TrattoFalda>& tratti) {
  const long ultimo = static_cast<long>(std::min(falda.X.size(), falda.Y.size())) - 1;
  if (limiti.Ultimo != ultimo || static_cast<long>(limiti.BassoDa.size()) <= ultimo || ultimo < 2 ||
      !limiti.Limiti)
    return false;
  tratti.assign(static_cast<std::size_t>(ultimo), {});
  for (long j = 1; j < ultimo; ++j) {
    const std::size_t a = static_cast<std::size_t>(j);
    PercorsoSnello::TrattoFalda& t = tratti[a];
    const float x1 = falda.X[a], y1 = falda.Y[a], x2 = falda.X[a + 1], y2 = falda.Y[a + 1];
    const float sotto = y1 - 1e5f, sopra = y1 + 1e5f;
    const float larghezzaNulla = 0.0f;
    t.X1 = x1;
    t.Y1 = y1;
    t.Dx = x2 - x1;
    t.Dy = y2 - y1;
    t.Altezza = sopra - sotto;
    t.Divisore = static_cast<float>(static_cast<double>(t.Dx) * t.Altezza -
                                    static_cast<double>(t.Dy) * larghezzaNulla);
    t.Sopra = static_cast<double>(y1 - sotto) * larghezzaNulla;
    t.ProdottoU = static_cast<double>(y1 - sotto) * t.Dx;
    t.Basso = limiti.Basso[a];
    t.Alto = limiti.Alto[a];
    t.BassoDa = limiti.BassoDa[a];
  }
  return true;
}

}  // namespace

void PreparaPercorsoSnello(const ModelloAnalisi& m, const SpazioConciCerchio& w,
                           const ParametriMetodo& pm, const StatoLavoro& s, bool metodoSostitutivo,
                           PercorsoSnello& p) {
  p.Attivo = false;
  if (!ModelloSnello(m, pm, metodoSostitutivo) || !StatoSnello(m, s) ||
      !w.Poligoni.PreparatoPer(m.PoligoniModello))
    return;
  const int ns = m.NumeroStrati;
  // The slices go four at a time; a run of fewer takes the full way.
  if (ns < 1 || s.NumeroConci < 4) return;

  p.Opere = m.MuriModello.size() > 1 || m.TirantiModello.size() > 1 ||
            m.CarichiConcentratiModello.size() > 1 || m.CarichiDistribuitiModello.size() > 1 ||
            m.RinforziModello.size() > 1;
  p.Falda = m.TipoAcquaModello == "F" && m.LineeAcquaModello.size() > 1;
  if (p.Falda) {
    if (!PreparaTrattiFalda(m.LineeAcquaModello[1], w.Falda, p.Tratti)) return;
  }
  p.SeccoPoligoni.assign(m.PoligoniModello.size(), -1);
  for (std::size_t k = 1; k < m.PoligoniModello.size(); ++k)
    p.SeccoPoligoni[k] = m.PoligoniModello[k].Attivo != 0 ? 0 : 1;
  // The base strength of the layer of each polygon, as ParametriBaseConci reads it.
  p.AttritoPoligoni.assign(m.PoligoniModello.size(), 0.0f);
  p.CoesionePoligoni.assign(m.PoligoniModello.size(), 0.0f);
  p.TanAttritoPoligoni.assign(m.PoligoniModello.size(), 0.0);
  const int attriti = static_cast<int>(m.AttritoStrati.size()),
            coesioni = static_cast<int>(m.CoesioneStrati.size());
  for (std::size_t c = 0; c < m.PoligoniModello.size(); ++c) {
    const int k = IndiceStratoDaPoligono(m, static_cast<int>(c));
    p.AttritoPoligoni[c] =
        k >= 0 && k < attriti ? m.AttritoStrati[static_cast<std::size_t>(k)] : 0.0f;
    const float coesione =
        k >= 0 && k < coesioni ? m.CoesioneStrati[static_cast<std::size_t>(k)] : 0.0f;
    p.CoesionePoligoni[c] = coesione == 0.0f ? kCoesioneMinimaBase : coesione;
    p.TanAttritoPoligoni[c] = std::tan(static_cast<double>(p.AttritoPoligoni[c]));
  }

  // Each line as IntersezioniCerchioStrato reads it; a line it would refuse is left to it.
  p.Linee.assign(static_cast<std::size_t>(ns), {});
  for (int k = 1; k < ns; ++k) {
    const int vertici = k < static_cast<int>(m.NumeroVerticiLineeStrati.size())
                            ? m.NumeroVerticiLineeStrati[static_cast<std::size_t>(k)]
                            : 0;
    if (vertici > m.LineeStratiX.Righe() || vertici > m.PendenzaLineeStrati.Righe() ||
        k > s.IntersezioniStrati.Colonne())
      return;
    PercorsoSnello::LineaStrato& l = p.Linee[static_cast<std::size_t>(k)];
    l.Vertici = std::max(vertici, 0);
    const std::size_t posti = static_cast<std::size_t>(l.Vertici) + 1;
    l.X.assign(posti, 0.0f);
    l.Pendenze.assign(posti, 0.0f);
    l.Intercette.assign(posti, 0.0f);
    l.Crescente = true;
    for (int j = 1; j <= l.Vertici; ++j) {
      const std::size_t a = static_cast<std::size_t>(j);
      l.X[a] = m.LineeStratiX(j, k);
      l.Pendenze[a] = m.PendenzaLineeStrati(j, k);
      l.Intercette[a] = m.IntercettaLineeStrati(j, k);
      if (j > 1 && !(l.X[a] >= l.X[a - 1])) l.Crescente = false;
    }
  }
  p.SaltiPeso.assign(static_cast<std::size_t>(ns) + 2, 0.0f);
  for (int k = 1; k <= ns + 1; ++k) {
    const std::size_t a = static_cast<std::size_t>(k);
    p.SaltiPeso[a] = m.PesoSaturoStrati[a] - m.PesoUnitaStrati[a];
  }
  const std::size_t lati = static_cast<std::size_t>(s.NumeroConci) + 1;
  p.PassoQuote = lati;
  p.QuoteLinee.assign(static_cast<std::size_t>(ns) * lati, 0.0f);
  p.TanAttritoConci.assign(lati, 0.0);
  p.Secchi.assign(lati, 0);
  for (TerminiIterati* t : {&p.Iterati, &p.IteratiMigliori})
    for (auto* v : {&t->CosAlfa, &t->TanProdotto, &t->Numeratore}) v->assign(lati, 0.0);
  p.Conci.assign(lati, {});
  p.ConciMigliori.assign(lati, {});
  p.PoligoniBasi.assign(lati, 0);
  p.PoligoniMigliori.assign(lati, 0);
  for (auto* v : {&p.CosBasi, &p.SenBasi, &p.TanBasi, &p.TanBasiMigliori}) v->assign(lati, 0.0);
  p.Acque.assign(lati, 0.0f);
  p.Spinte.assign(lati, 0.0f);
  p.QuoteSpinte.assign(lati, 0.0f);
  p.OrizzontaliOpere.assign(p.Opere ? lati : 0, 0.0);
  p.TirantiOpere.assign(p.Opere ? lati : 0, 0.0);
  p.Spencer.Dimensiona(lati);
  p.Attivo = true;
}

namespace {

// The base of slices i..i+3 from their ends, as AngoliBaseConci: cos α, sin α, tan α and the
// base length, one slice in each lane, a vertical base's values replaced.
struct AngoliBasi {
  const float *lx, *arco, *larghezze;
  double *cosBasi, *senBasi, *tanBasi;
  float* lunghezzeBasi;

  [[gnu::always_inline]] void Blocco(std::size_t i) const {
    const Doppi4 dx = InDoppi(Quattro<Singoli4>(lx, i)) - InDoppi(Quattro<Singoli4>(lx, i - 1));
    const Doppi4 tanAlfa =
        (InDoppi(Quattro<Singoli4>(arco, i)) - InDoppi(Quattro<Singoli4>(arco, i - 1))) / dx;
    const Doppi4 secante = Radice(1.0 + tanAlfa * tanAlfa);
    const Doppi4 coseno = 1.0 / secante;
    const Maschera4 verticale = dx == 0.0;
    const Doppi4 nulli = {};
    Scrivi(lunghezzeBasi, i,
           Stretta(verticale) ? Singoli4{}
                              : InSingoli(InDoppi(Quattro<Singoli4>(larghezze, i)) * secante));
    Scrivi(cosBasi, i, verticale ? nulli + 1.0 : coseno);
    Scrivi(senBasi, i, verticale ? nulli : tanAlfa * coseno);
    Scrivi(tanBasi, i, verticale ? nulli : tanAlfa);
  }
  // The base of slice i alone.
  [[gnu::always_inline]] void Una(std::size_t i) const {
    const double dx = static_cast<double>(lx[i]) - lx[i - 1];
    if (dx == 0.0) {
      lunghezzeBasi[i] = 0.0f;
      cosBasi[i] = 1.0;
      senBasi[i] = 0.0;
      tanBasi[i] = 0.0;
      return;
    }
    const double tanAlfa = (static_cast<double>(arco[i]) - arco[i - 1]) / dx;
    const double secante = std::sqrt(1.0 + tanAlfa * tanAlfa);
    const double coseno = 1.0 / secante;
    lunghezzeBasi[i] = static_cast<float>(larghezze[i] * secante);
    cosBasi[i] = coseno;
    senBasi[i] = tanAlfa * coseno;
    tanBasi[i] = tanAlfa;
  }
};

// The water and the weight of slices 1..n, four at a time (see FattorePer), with NS layers when
// NS is above 0 (the layer loops then run unrolled) and ns otherwise; whether water pushes on a
// side of some slice.
template <bool ConFalda, int NS>
[[gnu::always_inline]] inline bool AcquaEPesiConci(
    std::size_t nn, int nsDato, const float* basi, const float* larghezze,
    const float* profiloMezzerie, const float* quoteLinee, std::size_t passo, const float* acque,
    const float* saltiPeso, const int* secchi, const float* profiloLati, const float* unita,
    float* pesi, float* pressioni, uint8_t* sommersi, float* spinte, float* quoteSpinte) {
  const int ns = NS > 0 ? NS : nsDato;
  bool spinge = false;
  for (std::size_t i = 1; i <= nn; i += 4) {
    // A last block of fewer than four takes the four last slices again: what a lane writes
    // depends on its slice alone.
    if (i + 3 > nn) i = nn - 3;
    const Singoli4 yb = Quattro<Singoli4>(basi, i);
    const Singoli4 b = Quattro<Singoli4>(larghezze, i);
    const Singoli4 suolo = Quattro<Singoli4>(profiloMezzerie, i);
    // The height of line k on the mid lines, k = ns the ground.
    auto quota = [&](int k) {
      return k == ns ? suolo
                     : Quattro<Singoli4>(quoteLinee + static_cast<std::size_t>(k) * passo, i);
    };
    Singoli4 pressione = {}, pesoAcqua = {};
    Interi4 sommerso = {};
    if constexpr (ConFalda) {
      const Singoli4 acqua = Quattro<Singoli4>(acque, i);
      Doppi4 extra;
      pressione = AcquaSuiConci(acqua, yb, b, ns, quota, saltiPeso, extra);
      pesoAcqua = InSingoli(extra);
      // Only a base under water can be submerged.
      sommerso = (pressione > 0.0f) & (acqua > suolo);
      pressione = Quattro<Interi4>(secchi, i) ? Singoli4{} : pressione;
      // A lane whose two depths are alike pushes nothing.
      Singoli4 spinta = {}, quotaSpinta = {};
      if (SpintaAcquaSuiLati(InDoppi(acqua), InDoppi(Quattro<Singoli4>(profiloLati, i - 1)),
                             InDoppi(Quattro<Singoli4>(profiloLati, i)), spinta, quotaSpinta))
        spinge = true;
      Scrivi(spinte, i, spinta);
      Scrivi(quoteSpinte, i, quotaSpinta);
    }
    // The weight, with the walls' weight of the full way (none) added as it adds it.
    const Doppi4 peso = PesoStratiSuiConci(InDoppi(yb), InDoppi(b), ns, quota, unita);
    Singoli4 pesoConcio = InSingoli(peso + InDoppi(pesoAcqua));
    pesoConcio += 0.0f;
    Scrivi(pesi, i, pesoConcio);
    Scrivi(pressioni, i, pressione);
    Scrivi(sommersi, i, InByte(sommerso));
  }
  return spinge;
}

// The pass for one method, with or without the water table: each its own loop, so that what
// the others need costs this one nothing.
template <int Metodo, bool ConFalda>
[[gnu::always_inline]] inline bool FattorePer(ModelloAnalisi& m, SpazioConciCerchio& w,
                                              const ParametriMetodo& pm, float kh, float kv,
                                              StatoLavoro& s, PercorsoSnello& p, EsitoMetodo& e) {
  constexpr int metodo = Metodo;
  constexpr bool fellenius = metodo == kMetodoFellenius;
  const int n = s.NumeroConci;
  const int ns = m.NumeroStrati;
  const std::size_t nn = static_cast<std::size_t>(n);
  // The end sides as the base angles set them, for whoever draws the circle.
  s.XLatiConci[0] = s.XIntersezioniProfilo[1];
  s.YSuperficieLatiConci[0] = s.YIntersezioniProfilo[1];
  s.XLatiConci[nn] = s.XIntersezioniProfilo[2];
  s.YSuperficieLatiConci[nn] = s.YIntersezioniProfilo[2];

  const float* lx = s.XLatiConci.data();
  const float* arco = s.YSuperficieLatiConci.data();
  const float* profiloLati = s.YProfiloLatiConci.data();
  const float* larghezze = s.LarghezzaConci.data();
  const float* mezzerie = s.XMezzeriaConci.data();
  const float* basi = s.YBaseMezzeriaConci.data();
  const float* profiloMezzerie = s.YProfiloMezzeriaConci.data();
  const float* unita = m.PesoUnitaStrati.data();
  const float* attritoPoligoni = p.AttritoPoligoni.data();
  const float* coesionePoligoni = p.CoesionePoligoni.data();
  const double* tanAttritoPoligoni = p.TanAttritoPoligoni.data();
  double* coseni = p.Iterati.CosAlfa.data();
  double* prodotti = p.Iterati.TanProdotto.data();
  double* numeratori = p.Iterati.Numeratore.data();
  PercorsoSnello::Termini* termini = p.Conci.data();
  int* poligoniBasi = p.PoligoniBasi.data();

  CamminoFalda falda(p.Tratti);
  const int* seccoPoligoni = p.SeccoPoligoni.data();
  std::size_t postoQuota = 0;
  const bool drenato = pm.CondizioneDrenaggio == 1;
  const double gammaG = pm.FattorePermanentiSfavorevoli;
  const double rc = s.RcCorrente, yc = s.YcCorrente;
  double sommaD = 0.0, versoX = 0.0;
  double sommaR = 0.0, sommaT = 0.0;  // Fellenius's sums

  // The base of every slice: cos α, sin α, tan α and the base length from its ends, as
  // AngoliBaseConci, worked out in the loop of the bases' layers below, whose lookups need no
  // divisions and roots and so keep the processor busy while these wait for theirs.
  double* cosBasi = p.CosBasi.data();
  double* senBasi = p.SenBasi.data();
  double* tanBasi = p.TanBasi.data();
  float* lunghezzeBasi = s.LunghezzaBaseConci.data();
  const AngoliBasi angoli{lx, arco, larghezze, cosBasi, senBasi, tanBasi, lunghezzeBasi};
  // The water table's height on every mid line, in a pass of its own, so that the divisions of
  // many mid lines overlap instead of each waiting for the one before.
  float* acque = p.Acque.data();
  if constexpr (ConFalda) {
    for (std::size_t i = 1; i <= nn;) {
      if (i + 3 <= nn && falda.QuotaQuattro(mezzerie + i, acque + i)) {
        i += 4;
        continue;
      }
      float acqua = 0.0f;
      falda.Quota(mezzerie[i], acqua);
      acque[i] = acqua;
      ++i;
    }
  }

  // The layer lines on every mid line, a line at a time: the last segment that holds the mid
  // line gives the height, 0 none.
  const std::size_t passo = p.PassoQuote;
  float* quoteLinee = p.QuoteLinee.data();
  for (int k = 1; k < ns; ++k) {
    const PercorsoSnello::LineaStrato& l = p.Linee[static_cast<std::size_t>(k)];
    const float* x = l.X.data();
    float* riga = quoteLinee + static_cast<std::size_t>(k) * passo;
    if (l.Vertici == 2) {
      // One segment: it gives the height where it holds the mid line, whatever the walk, four
      // mid lines at a time (the last four again for a last block of fewer).
      const float x1 = x[1], x2 = x[2], pendenza = l.Pendenze[1], intercetta = l.Intercette[1];
      for (std::size_t i = 1; i <= nn; i += 4) {
        if (i + 3 > nn) i = nn - 3;
        const Singoli4 xs = Quattro<Singoli4>(mezzerie, i);
        Scrivi(riga, i, (x1 <= xs) & (xs <= x2) ? pendenza * xs + intercetta : Singoli4{});
      }
      continue;
    }
    // The one segment that holds the last mid line strictly inside it (inizio not a number:
    // none), and where the walk stands; both start again where a mid line falls back.
    float inizio = kNessunSegmento, fine = 0.0f, pendenza = 0.0f, intercetta = 0.0f;
    int primo = 2;
    float xPrima = -__builtin_huge_valf();
    for (std::size_t i = 1; i <= nn; ++i) {
      // Four mid lines in increasing x strictly inside the segment at hand, or on a line whose
      // x never falls all before its first vertex or all after the walk has passed its last:
      // the walk would stay where it stands for each.
      if (i + 3 <= nn) {
        const float x0 = mezzerie[i], x3 = mezzerie[i + 3];
        if (x0 >= xPrima && mezzerie[i + 1] >= x0 && mezzerie[i + 2] >= mezzerie[i + 1] &&
            x3 >= mezzerie[i + 2]) {
          const bool fuori = l.Crescente && l.Vertici >= 1 && (x3 < x[1] || primo > l.Vertici);
          if (fuori || (x0 > inizio && x3 < fine)) {
            if (fuori) {
              inizio = kNessunSegmento;
              Scrivi(riga, i, Singoli4{});
            } else {
              Scrivi(riga, i, pendenza * Quattro<Singoli4>(mezzerie, i) + intercetta);
            }
            xPrima = x3;
            i += 3;
            continue;
          }
        }
      }
      const float xm = mezzerie[i];
      if (!(xm >= xPrima)) {
        primo = 2;
        inizio = kNessunSegmento;
      }
      xPrima = xm;
      // Strictly inside the segment of the mid line before, on a line whose x never falls: no
      // other segment holds it, and the walk would stay where it stands.
      if (xm > inizio && xm < fine) {
        riga[i] = pendenza * xm + intercetta;
        continue;
      }
      float h = 0.0f;
      int j = 2;
      if (l.Crescente) {
        while (primo <= l.Vertici && x[primo] < xm) ++primo;
        j = primo;
        const std::size_t a = static_cast<std::size_t>(primo);
        inizio = kNessunSegmento;
        if (primo <= l.Vertici && x[a - 1] < xm && xm < x[a]) {
          inizio = x[a - 1];
          fine = x[a];
          pendenza = l.Pendenze[a - 1];
          intercetta = l.Intercette[a - 1];
        }
      }
      for (; j <= l.Vertici; ++j) {
        const float xa = x[j - 1];
        if (l.Crescente && xa > xm) break;
        if (xa <= xm && xm <= x[j])
          h = l.Pendenze[static_cast<std::size_t>(j - 1)] * xm +
              l.Intercette[static_cast<std::size_t>(j - 1)];
      }
      riga[i] = h;
    }
  }

  // The layer polygon of every base and its strength; with water, whether it takes pore
  // pressure (-1 not): none outside every polygon, nor in an inactive one unless another polygon
  // that takes it holds the base.
  float* attriti = s.AttritoBaseConci.data();
  float* coesioni = s.CoesioneBaseConci.data();
  double* tanAttriti = p.TanAttritoConci.data();
  int* secchi = p.Secchi.data();
  auto bagnata = [&](int secco, const int& poligono, std::size_t i) __attribute__((always_inline)) {
    return secco > 0 ? (BaseBagnata(m, w.Poligoni, true, &poligono, mezzerie[i], basi[i]) ? 0 : -1)
                     : secco;
  };
  int fuoriStrati = 0;  // some base lies in no polygon: the full way refuses the circle
  auto base = [&](std::size_t i) __attribute__((always_inline)) {
    const int poligono = w.Poligoni.ContenenteVicino(mezzerie[i], basi[i], postoQuota);
    const std::size_t c = static_cast<std::size_t>(poligono);
    poligoniBasi[i] = poligono;
    fuoriStrati |= poligono == 0 ? 1 : 0;
    attriti[i] = attritoPoligoni[c];
    coesioni[i] = coesionePoligoni[c];
    tanAttriti[i] = tanAttritoPoligoni[c];
    if constexpr (ConFalda) secchi[i] = bagnata(seccoPoligoni[c], poligono, i);
  };
  // Four bases at a time where the grid decides all four, with DallaGriglia's arithmetic;
  // otherwise the four are looked up one by one, in turn, as the place among the heights
  // carries from one to the next.
  const geometria_motore::LocalizzatorePoligoni::VistaGriglia griglia = w.Poligoni.Vista();
  std::size_t primaBase = 1;
  for (; primaBase + 3 <= nn; primaBase += 4) {
    const std::size_t i = primaBase;
    angoli.Blocco(i);
    const Doppi4 fx = (InDoppi(Quattro<Singoli4>(mezzerie, i)) - griglia.x0) * griglia.invW;
    const Doppi4 fy = (InDoppi(Quattro<Singoli4>(basi, i)) - griglia.y0) * griglia.invH;
    if (Tutte(Stretta((fx >= 0.0) & (fx < griglia.colonne) & (fy >= 0.0) & (fy < griglia.righe)))) {
      const Interi4 posti = __builtin_convertvector(fy, Interi4) * griglia.lato +
                            __builtin_convertvector(fx, Interi4);
      const Interi4 poligoni = {griglia.celle[posti[0]], griglia.celle[posti[1]],
                                griglia.celle[posti[2]], griglia.celle[posti[3]]};
      if (Tutte(poligoni > 0)) {
        Scrivi(poligoniBasi, i, poligoni);
        Singoli4 attrito, coesione;
        Doppi4 tanPhi;
        Interi4 secco;
        for (int j = 0; j < 4; ++j) {
          const std::size_t c = static_cast<std::size_t>(poligoni[j]);
          attrito[j] = attritoPoligoni[c];
          coesione[j] = coesionePoligoni[c];
          tanPhi[j] = tanAttritoPoligoni[c];
          secco[j] = seccoPoligoni[c];
        }
        Scrivi(attriti, i, attrito);
        Scrivi(coesioni, i, coesione);
        Scrivi(tanAttriti, i, tanPhi);
        if constexpr (ConFalda) {
          if (!Nessuna(secco > 0))
            for (int j = 0; j < 4; ++j)
              secco[j] = bagnata(secco[j], poligoniBasi[i + static_cast<std::size_t>(j)],
                                 i + static_cast<std::size_t>(j));
          Scrivi(secchi, i, secco);
        }
        continue;
      }
    }
    for (std::size_t j = i; j < i + 4; ++j) base(j);
  }
  for (std::size_t i = primaBase; i <= nn; ++i) {
    angoli.Una(i);
    base(i);
  }
  if (fuoriStrati != 0) return false;

  // The rest four slices at a time, each in a lane of its own with the arithmetic of one slice
  // alone: first the water and the weight, then the method's terms, whose sums take the slices
  // one by one, in order. Two loops, each with fewer values at hand than the two in one.
  const float* saltiPeso = p.SaltiPeso.data();
  float* pesi = s.PesoConci.data();
  float* pressioni = s.PressioneNeutraConci.data();
  uint8_t* sommersi = s.ConciSommersi.data();
  float* spinte = p.Spinte.data();
  float* quoteSpinte = p.QuoteSpinte.data();
  bool spinge;  // water pushes on a side of some slice
  {
    auto acquaEPesi = [&](auto strati) __attribute__((always_inline)) {
      return AcquaEPesiConci<ConFalda, decltype(strati)::value>(
          nn, ns, basi, larghezze, profiloMezzerie, quoteLinee, passo, acque, saltiPeso, secchi,
          profiloLati, unita, pesi, pressioni, sommersi, spinte, quoteSpinte);
    };
    switch (ns) {
      case 1:
        spinge = acquaEPesi(std::integral_constant<int, 1>{});
        break;
      case 2:
        spinge = acquaEPesi(std::integral_constant<int, 2>{});
        break;
      case 3:
        spinge = acquaEPesi(std::integral_constant<int, 3>{});
        break;
      default:
        spinge = acquaEPesi(std::integral_constant<int, 0>{});
    }
  }
  // The works on the weights and on the slices' forces, with the full way's routines; then the
  // terms FormaTerminiIterativi adds for them: the horizontal loads and forces, and the anchors'
  // force along the base (a horizontal force where the anchor acts so).
  const bool opere = p.Opere;
  double* orizzontaliOpere = p.OrizzontaliOpere.data();
  double* tirantiOpere = p.TirantiOpere.data();
  if (opere) {
    AssemblaOpereCerchio(m, w, s);
    for (std::size_t i = 1; i <= nn; ++i) {
      double Ra = 0, Ah = 0;
      const int tipo = s.TipoTiranteConcio[i];
      if (tipo == 10 || tipo == 11 || tipo == 12) {
        const float* a = Elemento(s.ComponenteOrizzontaleTiranti, s.TiranteConcio[i]);
        const double A = a ? *a : 0.0;
        if (tipo == 11)
          Ah = A;
        else
          Ra = cosBasi[i] == 0 ? A : A / cosBasi[i];
      }
      orizzontaliOpere[i] = static_cast<double>(s.CarichiConcentratiConci[i]) - Ah -
                            s.ForzaMuriConci[i] - s.ForzaRinforziConci[i] - s.ForzaOpereConci[i];
      tirantiOpere[i] = Ra;
    }
  }
  const Doppi4 nulli = {};
  // Slices i..i+3, whose sums take the lanes from primo on.
  auto termini4 = [&](std::size_t i, int primo) __attribute__((always_inline)) {
    const Doppi4 coseno = Quattro<Doppi4>(cosBasi, i), seno = Quattro<Doppi4>(senBasi, i);
    const Doppi4 tangente = Quattro<Doppi4>(tanBasi, i);
    const Singoli4 lunghezza = Quattro<Singoli4>(lunghezzeBasi, i);
    const Singoli4 coesione = Quattro<Singoli4>(coesioni, i);
    const Doppi4 tanPhi = Quattro<Doppi4>(tanAttriti, i);

    // The method's terms, as FormaTerminiIterativi forms them.
    const Doppi4 W = InDoppi(Quattro<Singoli4>(pesi, i));
    const Doppi4 larghezza = InDoppi(lunghezza) * coseno;
    const Doppi4 pu = InDoppi(Quattro<Singoli4>(pressioni, i));
    // Fellenius spreads the pore pressure over the base, the iterating methods over the width.
    const Doppi4 uNeutra = (pu + 0.0) * (fellenius ? InDoppi(lunghezza) : larghezza);
    const Doppi4 U = drenato ? nulli : uNeutra;
    const Doppi4 spintaAcqua = ConFalda ? InDoppi(Quattro<Singoli4>(spinte, i)) : nulli;
    const Doppi4 orizzontali = opere ? Quattro<Doppi4>(orizzontaliOpere, i) : nulli + 0.0;
    const Doppi4 Ra = opere ? Quattro<Doppi4>(tirantiOpere, i) : nulli + 0.0;
    const Doppi4 H = static_cast<double>(kh) * W + (orizzontali - spintaAcqua);
    const Doppi4 Wd = gammaG * W;
    // The water's push acts at its own height: its moment about the centre over R.
    Doppi4 braccio = nulli;
    if (ConFalda && spinge && rc > 0.0)
      braccio =
          spintaAcqua == 0.0
              ? nulli
              : -spintaAcqua * ((yc - InDoppi(Quattro<Singoli4>(quoteSpinte, i))) / rc - coseno);
    if constexpr (fellenius) {
      // As MetodoFellenius: the base forces from the slice alone.
      const Doppi4 Nprimo = (static_cast<double>(kv) * W + Wd) * coseno - (H + spintaAcqua) * seno -
                            U * coseno * coseno;
      const Doppi4 T = Wd * seno + H * coseno + braccio;
      const Doppi4 disponibile = InDoppi(coesione) * InDoppi(lunghezza) + Nprimo * tanPhi;
      Doppi4 R = disponibile + Ra;
      R = R < 0.0 ? nulli : R;
      for (int j = primo; j < 4; ++j) {
        termini[i + static_cast<std::size_t>(j)] = {static_cast<float>(Nprimo[j]),
                                                    static_cast<float>(T[j]),
                                                    static_cast<float>(disponibile[j])};
        sommaR += R[j];
        sommaT += T[j];
      }
    } else {
      Scrivi(coseni, i, coseno);
      Scrivi(prodotti, i, tangente * tanPhi);
      Scrivi(numeratori, i, InDoppi(coesione) * larghezza + (Wd - U) * tanPhi + Ra);
      Doppi4 motrice;
      if constexpr (metodo == kMetodoBishop)
        motrice = (static_cast<double>(kv) * W + Wd) * seno + H * coseno + braccio;
      else
        motrice = (static_cast<double>(kv) * W + Wd) * tangente + H;
      Somma(sommaD, motrice, primo);
    }
    const Doppi4 verso = W * seno;
    Somma(versoX, verso, primo);
  };
  // The whole blocks with every lane summed, then a last block of fewer than four as the four
  // last slices, summed from its own.
  std::size_t i = 1;
  for (; i + 3 <= nn; i += 4) termini4(i, 0);
  if (i <= nn) termini4(nn - 3, static_cast<int>(i + 3 - nn));
  // A surface sliding towards higher x is mirrored by the full way.
  if (versoX < 0.0) return false;

  int passate = 0;
  if constexpr (fellenius) {
    // Nothing drives the mass, so there is no factor to report.
    if (sommaT == 0) {
      e = NessunRisultato(CausaNessunRisultato::ForzeMotriciNulle, 1);
      return true;
    }
    const double FS = (sommaR / sommaT) / pm.CoefficienteResistenzaAnalisi;
    e = !std::isfinite(FS) || FS <= 0 || FS > kFsMassimoValido
            ? NessunRisultato(CausaNessunRisultato::FuoriIntervallo, 1)
            : Risultato(FS, 1);
  } else if constexpr (metodo == kMetodoBishop) {
    // Spencer and Morgenstern-Price with works start from no factor of Bishop's.
    if (opere && (m.MetodoCalcolo == kMetodoSpencer || m.MetodoCalcolo == kMetodoMorgensternPrice))
      return true;
    // Sarma reads the slice data alone; Bishop's factor only points its scan near the root, and
    // two passes from the factor of the circle before come as near.
    if (m.MetodoCalcolo == kMetodoSarma && p.Metodi.FattoreGuida > 0 && sommaD != 0) {
      double F = p.Metodi.FattoreGuida;
      for (int passata = 0; passata < 2; ++passata) {
        const double inverso = 1 / F;
        double sommaR = 0;
        auto resistenze = [&](std::size_t j, int primo) __attribute__((always_inline)) {
          const Doppi4 mA =
              Quattro<Doppi4>(coseni, j) * (1.0 + Quattro<Doppi4>(prodotti, j) * inverso);
          Somma(sommaR, Quattro<Doppi4>(numeratori, j) / mA, primo);
        };
        std::size_t j = 1;
        for (; j + 3 <= nn; j += 4) resistenze(j, 0);
        if (j <= nn) resistenze(nn - 3, static_cast<int>(j + 3 - nn));
        F = sommaR / sommaD;
      }
      p.Fp = F;
      return true;
    }
    const EsitoPassate passi = PassateIterative(p.Iterati, n, sommaD, SommaMotrice::MomentoCerchio,
                                                IteratiAmmessi::TraZeroEVenti);
    p.Fp = passi.Fp;
    passate = passi.Passate;
    e = passi.Causa != CausaNessunRisultato::Nessuna ? NessunRisultato(passi.Causa, passate)
                                                     : RisultatoBishop(pm, p.Fp, passate);
  } else {
    const EsitoPassate passi = PassateIterative(
        p.Iterati, n, sommaD, SommaMotrice::ForzaOrizzontale, IteratiAmmessi::SoloNumeri);
    p.Fp = passi.Fp;
    passate = passi.Passate;
    e = passi.Causa != CausaNessunRisultato::Nessuna
            ? NessunRisultato(passi.Causa, passate)
            : RisultatoJanbu(pm, passi.FS, m.FattoreCorrezioneJanbu, passate);
  }
  return true;
}

}  // namespace

VARDO_VETTORIALE
bool FattoreSnello(ModelloAnalisi& m, SpazioConciCerchio& w, const ParametriMetodo& pm, float kh,
                   float kv, StatoLavoro& s, PercorsoSnello& p, EsitoMetodo& e) {
  const int metodo = m.MetodoCalcolo;
  // Janbu's repair of a correction factor not above 0 holds whatever the outcome.
  if (metodo == kMetodoJanbu && !(m.FattoreCorrezioneJanbu > 0)) m.FattoreCorrezioneJanbu = 1;
  if (MetodoSnelloProprio(metodo)) {
    // Bell, Sarma and Zeng-Liang read the slice data of Bishop's pass.
    EsitoMetodo bishop;
    const bool servito = p.Falda ? FattorePer<kMetodoBishop, true>(m, w, pm, kh, kv, s, p, bishop)
                                 : FattorePer<kMetodoBishop, false>(m, w, pm, kh, kv, s, p, bishop);
    if (!servito) return false;
    FattoreSnelloMetodo(m, pm, kh, kv, s, p, e);
    return true;
  }
  if (metodo == kMetodoFellenius)
    return p.Falda ? FattorePer<kMetodoFellenius, true>(m, w, pm, kh, kv, s, p, e)
                   : FattorePer<kMetodoFellenius, false>(m, w, pm, kh, kv, s, p, e);
  if (metodo == kMetodoBishop)
    return p.Falda ? FattorePer<kMetodoBishop, true>(m, w, pm, kh, kv, s, p, e)
                   : FattorePer<kMetodoBishop, false>(m, w, pm, kh, kv, s, p, e);
  if (metodo == kMetodoJanbu)
    return p.Falda ? FattorePer<kMetodoJanbu, true>(m, w, pm, kh, kv, s, p, e)
                   : FattorePer<kMetodoJanbu, false>(m, w, pm, kh, kv, s, p, e);
  // Spencer and Morgenstern-Price: the lean pass of Bishop, whose factor starts their solution.
  EsitoMetodo bishop;
  if (!(p.Falda ? FattorePer<kMetodoBishop, true>(m, w, pm, kh, kv, s, p, bishop)
                : FattorePer<kMetodoBishop, false>(m, w, pm, kh, kv, s, p, bishop)))
    return false;
  const BasiSnelle basi{p.CosBasi.data(),
                        p.SenBasi.data(),
                        p.TanBasi.data(),
                        p.TanAttritoConci.data(),
                        p.Falda ? p.Spinte.data() : nullptr,
                        p.Falda ? p.QuoteSpinte.data() : nullptr,
                        p.Opere ? p.OrizzontaliOpere.data() : nullptr,
                        p.Opere ? p.TirantiOpere.data() : nullptr};
  const int funzione = metodo == kMetodoSpencer ? 0 : m.FunzioneInterconcioMP;
  return FattoreSpencerSnello(pm, kh, kv, funzione, s, basi, bishop.HaRisultato ? p.Fp : 0.0,
                              p.Spencer, e);
}

void ConservaSnello(PercorsoSnello& p, const StatoLavoro& s) {
  std::swap(p.Conci, p.ConciMigliori);
  std::swap(p.PoligoniBasi, p.PoligoniMigliori);
  std::swap(p.TanBasi, p.TanBasiMigliori);
  std::swap(p.Iterati.CosAlfa, p.IteratiMigliori.CosAlfa);
  std::swap(p.Iterati.TanProdotto, p.IteratiMigliori.TanProdotto);
  std::swap(p.Iterati.Numeratore, p.IteratiMigliori.Numeratore);
  p.FpMigliore = p.Fp;
  ConservaSpencerSnello(p.Spencer);
  ConservaSnelloMetodo(p, s);
}

VARDO_VETTORIALE
void CompletaSnello(const ModelloAnalisi& m, const ParametriMetodo& pm, StatoLavoro& s,
                    UsciteConci& u, const PercorsoSnello& p) {
  const int n = s.NumeroConci;
  // The base angles as AngoliBaseConci chains them; what each base's step works out from its
  // tangent and the one before, four bases at a time.
  CatenaAngoliBase catena;
  const double* tangenti = p.TanBasiMigliori.data();
  auto angolo = [&](std::size_t a, auto&& passo) __attribute__((always_inline)) {
    if (static_cast<double>(s.XLatiConci[a]) - s.XLatiConci[a - 1] == 0.0) {
      s.AlfaConci[a] = 0.0f;
      catena.Interrompi();
    } else {
      s.AlfaConci[a] = static_cast<float>(passo());
    }
  };
  const std::size_t ultimo = static_cast<std::size_t>(std::max(n, 0));
  std::size_t primaBase = 1;
  for (; primaBase + 3 <= ultimo; primaBase += 4) {
    const Doppi4 t = Quattro<Doppi4>(tangenti, primaBase),
                 prima = Quattro<Doppi4>(tangenti, primaBase - 1);
    const Doppi4 denominatore = 1.0 + t * prima;
    const Doppi4 z = (t - prima) / denominatore;
    const Doppi4 serie = CatenaAngoliBase::AtanPiccolo(z);
    for (int j = 0; j < 4; ++j)
      angolo(primaBase + static_cast<std::size_t>(j),
             [&] { return catena.AngoloDa(t[j], denominatore[j], z[j], serie[j]); });
  }
  for (std::size_t a = primaBase; a <= ultimo; ++a)
    angolo(a, [&] { return catena.Angolo(tangenti[a]); });
  u.Dimensiona(n);
  // No piles: the full way leaves one empty record.
  s.RisultatiPaliSuperficie.assign(m.PaliModello.empty() ? 1 : m.PaliModello.size(),
                                   RecordPaloSuperficie{});
  // Bell, Sarma and Zeng-Liang work theirs out from the factor found.
  if (MetodoSnelloProprio(m.MetodoCalcolo)) {
    CompletaSnelloMetodo(m, pm, s, u, p);
    return;
  }
  // The base forces: Fellenius's from the pass itself, the iterating methods' of the converged
  // pass, as MetodoBishop and MetodoJanbu give them.
  const int metodo = m.MetodoCalcolo;
  if (metodo == kMetodoSpencer || metodo == kMetodoMorgensternPrice) {
    for (int i = 1; i <= n; ++i) s.SovrapressioneConci[static_cast<std::size_t>(i)] = 0.0f;
    CompletaSpencerSnello(p.Spencer, s, u);
    return;
  }
  const double Fp = p.FpMigliore;
  const double inverso = 1 / Fp;
  const bool drenato = pm.CondizioneDrenaggio == 1;
  const double gammaG = pm.FattorePermanentiSfavorevoli;
  if (metodo == kMetodoFellenius) {
    for (int i = 1; i <= n; ++i) {
      const std::size_t a = static_cast<std::size_t>(i);
      const double L = s.LunghezzaBaseConci[a];
      const double pu = s.PressioneNeutraConci[a];
      const PercorsoSnello::Termini& t = p.ConciMigliori[a];
      s.SovrapressioneConci[a] = 0.0f;
      u.ForzaNeutraConci[a] = static_cast<float>((pu + 0.0) * L);
      u.ForzaNormaleBase[a] = t.Normale;
      u.ForzaTangenzialeBase[a] = t.Tangenziale;
      u.ResistenzaDisponibileConci[a] = t.Disponibile;
    }
    return;
  }
  // The iterating methods' forces four slices at a time (a lean circle has four or more), each
  // slice in a lane of its own with the arithmetic of MetodoBishop and MetodoJanbu; a last block
  // of fewer than four takes the four last slices again, which write what they wrote.
  const std::size_t nn = static_cast<std::size_t>(n);
  const float* lunghezze = s.LunghezzaBaseConci.data();
  const float* pressioni = s.PressioneNeutraConci.data();
  const float* pesi = s.PesoConci.data();
  const float* coesioni = s.CoesioneBaseConci.data();
  const double* coseni = p.IteratiMigliori.CosAlfa.data();
  const double* prodotti = p.IteratiMigliori.TanProdotto.data();
  const double* numeratori = p.IteratiMigliori.Numeratore.data();
  const double* tanBasi = p.TanBasiMigliori.data();
  const int* poligoni = p.PoligoniMigliori.data();
  // The tangent the pass used: its polygon's, taken once per run.
  const double* tanAttriti = p.TanAttritoPoligoni.data();
  const bool bishop = metodo == kMetodoBishop;
  for (std::size_t i = 1; i <= nn; i += 4) {
    if (i + 3 > nn) i = nn - 3;
    const Doppi4 L = InDoppi(Quattro<Singoli4>(lunghezze, i));
    const Doppi4 pu = InDoppi(Quattro<Singoli4>(pressioni, i));
    const Doppi4 coseno = Quattro<Doppi4>(coseni, i);
    const Doppi4 b = L * coseno;
    const Doppi4 uNeutra = (pu + 0.0) * b;
    const Doppi4 U = drenato ? Doppi4{} : uNeutra;
    const Doppi4 Wd = gammaG * InDoppi(Quattro<Singoli4>(pesi, i));
    const Doppi4 c = InDoppi(Quattro<Singoli4>(coesioni, i));
    const Doppi4 tanPhi = {tanAttriti[poligoni[i]], tanAttriti[poligoni[i + 1]],
                           tanAttriti[poligoni[i + 2]], tanAttriti[poligoni[i + 3]]};
    Scrivi(s.SovrapressioneConci.data(), i, Singoli4{});
    Scrivi(u.ForzaNeutraConci.data(), i, InSingoli(uNeutra));
    // mα as TerminiIterati::MAlfa forms it.
    const Doppi4 mA = coseno * (1.0 + Quattro<Doppi4>(prodotti, i) * inverso);
    const Doppi4 Nprimo = ((Wd - U) - c * b * Quattro<Doppi4>(tanBasi, i) / Fp) / mA;
    Scrivi(u.ForzaNormaleBase.data(), i, InSingoli(Nprimo));
    const Doppi4 numeratore = Quattro<Doppi4>(numeratori, i);
    Scrivi(u.ForzaTangenzialeBase.data(), i,
           InSingoli(bishop ? numeratore / mA / Fp : numeratore / (mA * coseno) / Fp));
    Scrivi(u.ResistenzaDisponibileConci.data(), i, InSingoli(c * L + Nprimo * tanPhi));
  }
}

}  // namespace vardo
