#include "engine/cerchio_snello_metodi.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/cerchio_snello.h"
#include "engine/modello_analisi.h"

namespace vardo {

namespace {

// v holds 0..lati-1 at least, what it gains set to riempi.
template <class T>
void Copri(std::vector<T>& v, std::size_t lati, T riempi = T{}) {
  if (v.size() < lati) v.resize(lati, riempi);
}

// Slices 0..n + 1 of v, as far as v holds them, into tieni.
template <class T>
void Tieni(const std::vector<T>& v, std::size_t n, std::vector<T>& tieni) {
  tieni.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(v.size(), n + 2)));
}

// What Tieni kept into v, which holds 0..lati-1 at least.
template <class T>
void Rimetti(const std::vector<T>& tenuti, std::size_t lati, std::vector<T>& v) {
  Copri(v, lati);
  std::copy(tenuti.begin(),
            tenuti.begin() + static_cast<std::ptrdiff_t>(std::min(tenuti.size(), lati)), v.begin());
}

// The water of slices 1..n into the working state, where the methods read it.
void DisponiAcqua(StatoLavoro& s, std::size_t n, const float* spinte, const float* quote,
                  const float* acque) {
  std::copy(spinte + 1, spinte + n + 1, s.SpintaAcquaConci.begin() + 1);
  std::copy(quote + 1, quote + n + 1, s.QuotaSpintaAcquaConci.begin() + 1);
  std::copy(acque + 1, acque + n + 1, s.QuoteAcquaConci.begin() + 1);
}

EsitoMetodo Metodo(const ModelloAnalisi& m, const ParametriMetodo& pm, const SnelloMetodi& q,
                   StatoLavoro& s, UsciteConci& u, const ModoMetodo& modo) {
  switch (m.MetodoCalcolo) {
    case kMetodoBell:
      return MetodoBellModo(pm, q.Kh, q.Kv, s, u, modo);
    case kMetodoSarma:
      return MetodoSarmaModo(pm, q.Kh, s, u, modo);
    default:
      return MetodoZengLiangModo(m.PaliModello, q.ForzaBaseZengLiang, q.Kh, s, u, modo);
  }
}

}  // namespace

bool MetodoSnelloProprio(int metodo) {
  return metodo == kMetodoBell || metodo == kMetodoSarma || metodo == kMetodoZengLiang;
}

void FattoreSnelloMetodo(const ModelloAnalisi& m, const ParametriMetodo& pm, float kh, float kv,
                         StatoLavoro& s, PercorsoSnello& p, EsitoMetodo& e) {
  SnelloMetodi& q = p.Metodi;
  q.Attivo = true;
  q.Kh = kh;
  q.Kv = kv;
  const std::size_t n = static_cast<std::size_t>(s.NumeroConci);
  ModoMetodo modo;
  if (m.MetodoCalcolo == kMetodoSarma && !p.Opere) {
    // Sarma reads them where they are (the works' routines read the working state's).
    modo.CosBasi = p.CosBasi.data();
    modo.SenBasi = p.SenBasi.data();
    modo.TanBasi = p.TanBasi.data();
    modo.Spinte = p.Spinte.data();
    modo.QuoteSpinte = p.QuoteSpinte.data();
    modo.Acque = p.Acque.data();
  } else {
    // The bases' cosines, sines and tangents as the full way's slicer leaves them, for an angle
    // the methods do not read (0 marks them as those of the angle held).
    for (std::size_t i = 1; i <= n; ++i) {
      s.AlfaConci[i] = 0.0f;
      s.AlfaTrigonometria[i] = 0.0f;
      s.CosAlfaConci[i] = p.CosBasi[i];
      s.SinAlfaConci[i] = p.SenBasi[i];
      s.TanAlfaConci[i] = p.TanBasi[i];
    }
    DisponiAcqua(s, n, p.Spinte.data(), p.QuoteSpinte.data(), p.Acque.data());
  }
  double F = 0;
  modo.SenzaUscite = true;
  modo.FattoreTrovato = &F;
  // Bishop's factor of the same circle, which the lean pass has just found.
  modo.FattoreSuggerito = p.Fp;
  e = Metodo(m, pm, q, s, q.Uscite, modo);
  q.Fattore = F;
  if (F > 0) q.FattoreGuida = F;
}

void ConservaSnelloMetodo(PercorsoSnello& p, const StatoLavoro& s) {
  SnelloMetodi& q = p.Metodi;
  if (!q.Attivo) return;
  q.SpinteMigliori = p.Spinte;
  q.QuoteSpinteMigliori = p.QuoteSpinte;
  q.AcqueMigliori = p.Acque;
  q.FattoreMigliore = q.Fattore;
  if (!p.Opere) return;
  // The full way's routines wrote these for the circle; the next circle writes them anew.
  const std::size_t n = static_cast<std::size_t>(std::max(s.NumeroConci, 0));
  Tieni(s.CarichiConcentratiConci, n, q.CarichiMigliori);
  Tieni(s.ForzaMuriConci, n, q.MuriMigliori);
  Tieni(s.ForzaOpereConci, n, q.OpereMigliori);
  Tieni(s.TipoTiranteConcio, n, q.TipiTirantiMigliori);
  Tieni(s.TiranteConcio, n, q.TirantiMigliori);
  q.TirantiOrizzontaliMigliori = s.ComponenteOrizzontaleTiranti;
}

void CompletaSnelloMetodo(const ModelloAnalisi& m, const ParametriMetodo& pm, StatoLavoro& s,
                          UsciteConci& u, const PercorsoSnello& p) {
  const SnelloMetodi& q = p.Metodi;
  const std::size_t n = static_cast<std::size_t>(std::max(s.NumeroConci, 0));
  const std::size_t lati = n + 2;
  // The kept state holds what the record reads; the methods read a few arrays more: without
  // works they carry no works, loads or anchors, with works they are the circle's own.
  Copri(s.AlfaTrigonometria, lati, std::numeric_limits<float>::quiet_NaN());
  for (auto* v : {&s.CosAlfaConci, &s.SinAlfaConci, &s.TanAlfaConci}) Copri(*v, lati);
  for (auto* v :
       {&s.SpintaAcquaConci, &s.QuotaSpintaAcquaConci, &s.QuoteAcquaConci,
        &s.CarichiConcentratiConci, &s.ForzaMuriConci, &s.ForzaOpereConci, &s.ForzaRinforziConci,
        &s.SovrapressioneConci, &s.AlfaConci, &s.LunghezzaBaseConci})
    Copri(*v, lati);
  for (auto* v : {&s.TipoTiranteConcio, &s.TiranteConcio, &s.StratoBaseConci}) Copri(*v, lati);
  Copri(s.ConciSommersi, lati);
  if (p.Opere) {
    Rimetti(q.CarichiMigliori, lati, s.CarichiConcentratiConci);
    Rimetti(q.MuriMigliori, lati, s.ForzaMuriConci);
    Rimetti(q.OpereMigliori, lati, s.ForzaOpereConci);
    Rimetti(q.TipiTirantiMigliori, lati, s.TipoTiranteConcio);
    Rimetti(q.TirantiMigliori, lati, s.TiranteConcio);
    s.ComponenteOrizzontaleTiranti = q.TirantiOrizzontaliMigliori;
  }
  // The trigonometry of the angles just chained, as the full way's slicer gives it from the
  // bases' tangents.
  const double* tangenti = p.TanBasiMigliori.data();
  for (std::size_t i = 1; i <= n; ++i) {
    const double t = tangenti[i];
    const double coseno = 1.0 / std::sqrt(1.0 + t * t);
    s.AlfaTrigonometria[i] = s.AlfaConci[i];
    s.CosAlfaConci[i] = coseno;
    s.SinAlfaConci[i] = t * coseno;
    s.TanAlfaConci[i] = t;
  }
  DisponiAcqua(s, n, q.SpinteMigliori.data(), q.QuoteSpinteMigliori.data(), q.AcqueMigliori.data());
  std::fill(s.SovrapressioneConci.begin(), s.SovrapressioneConci.end(), 0.0f);
  ModoMetodo modo;
  modo.FattoreDato = &q.FattoreMigliore;
  Metodo(m, pm, q, s, u, modo);
}

}  // namespace vardo
