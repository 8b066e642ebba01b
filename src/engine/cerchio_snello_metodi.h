#pragma once
// Bell, Sarma and Zeng-Liang on the lean way through a trial circle: the slice data the lean
// pass works out (see cerchio_snello.h) are laid where the methods read them, and each method
// runs as on the full way's slices; only the factor is asked for. The slice results of the
// circle a centre keeps are worked out once, at the centre's end, from the factor found, with
// the works' forces the full way's routines gave that circle.
#include <cstdint>
#include <vector>

#include "engine/metodi.h"

namespace vardo {

struct ModelloAnalisi;
struct PercorsoSnello;
struct RecordPaloModello;

// How a method call ends: FattoreDato, when set, is the factor a search of the same slices
// found, and only the slice results are worked out; SenzaUscite leaves the slice results out.
struct ModoMetodo {
  const double* FattoreDato = nullptr;
  bool SenzaUscite = false;
  double* FattoreTrovato = nullptr;  // when set, receives the factor before γR divides it
  // Sarma and Zeng-Liang: a factor near the one sought (0 none), from which their scans guess
  // where they stop sooner; the outcome does not depend on it.
  double FattoreSuggerito = 0;
  // Sarma: where set, the lean way's slice data, read in place of the working state's (over
  // 1..n): the bases' cosines, sines and tangents, the water's push on the top, its height and
  // the water table's height on the mid line.
  const double *CosBasi = nullptr, *SenBasi = nullptr, *TanBasi = nullptr;
  const float *Spinte = nullptr, *QuoteSpinte = nullptr, *Acque = nullptr;
};

EsitoMetodo MetodoBellModo(const ParametriMetodo& p, float kh, float kv, StatoLavoro& s,
                           UsciteConci& u, const ModoMetodo& modo);
EsitoMetodo MetodoSarmaModo(const ParametriMetodo& p, float kh, StatoLavoro& s, UsciteConci& u,
                            const ModoMetodo& modo);
EsitoMetodo MetodoZengLiangModo(const std::vector<RecordPaloModello>& PaliModello,
                                float ForzaBaseZengLiang, float kh, StatoLavoro& s, UsciteConci& u,
                                const ModoMetodo& modo);

// What the lean way keeps for these methods, in PercorsoSnello.
struct SnelloMetodi {
  bool Attivo = false;           // the run's method is one of these
  float ForzaBaseZengLiang = 0;  // the run's, set by whoever prepares the run
  float Kh = 0, Kv = 0;          // of the last circle
  double Fattore = 0;            // the factor of the last circle
  double FattoreMigliore = 0;    // of the centre's best so far
  double FattoreGuida = 0;       // Sarma: the last factor found (0 none yet), near the next one
  // The water on each slice of the centre's best so far: its push on the top, the push's
  // height and the water table's height on the mid line.
  std::vector<float> SpinteMigliori, QuoteSpinteMigliori, AcqueMigliori;
  // With works, what the methods read of them on each slice of the centre's best so far: the
  // horizontal loads, the walls' thrust, the works' force, the anchor the slice holds and its
  // kind, and each anchor's horizontal force (the reinforcements' forces, the works' weights
  // and the base strength the kept state holds already).
  std::vector<float> CarichiMigliori, MuriMigliori, OpereMigliori, TirantiOrizzontaliMigliori;
  std::vector<int16_t> TipiTirantiMigliori, TirantiMigliori;
  UsciteConci Uscite;  // what the method writes for a circle, which nothing reads
};

// Bell, Sarma and Zeng-Liang.
bool MetodoSnelloProprio(int metodo);

// For a circle whose lean slice data p and s hold: the method's outcome in e.
void FattoreSnelloMetodo(const ModelloAnalisi& m, const ParametriMetodo& pm, float kh, float kv,
                         StatoLavoro& s, PercorsoSnello& p, EsitoMetodo& e);

// With ConservaSnello, s the working state of the circle just settled: keeps what its slice
// results will need.
void ConservaSnelloMetodo(PercorsoSnello& p, const StatoLavoro& s);

// With CompletaSnello, once the base angles of the kept circle are in s: the slice results the
// full way leaves in u.
void CompletaSnelloMetodo(const ModelloAnalisi& m, const ParametriMetodo& pm, StatoLavoro& s,
                          UsciteConci& u, const PercorsoSnello& p);

}  // namespace vardo
