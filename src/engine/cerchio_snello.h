#pragma once
// The lean way through a trial circle. For the common model (soil layers, at most a water
// table, walls, anchors, reinforcement elements and loads but no piles, reinforced-earth blocks
// or material zones) and every circular method, the factor of a circle the slicer has cut and
// accepted is worked out in a few passes over its slices, from the slicer's arrays and a few
// flat tables built once per run: the base angles, the heights of the water and of the layer
// lines on each mid line, the layer polygon of each base, and then, four slices at a time, the
// water, the weight and the base strength of each slice and the terms of the method. Every step
// keeps the arithmetic of the full assembly and method in the same order, so the simple
// methods' factor is the one the full way gives; Spencer and Morgenstern-Price solve the same
// equations in fewer steps (spencer_snello.h), within the method's tolerance of its answer, and
// with works follow the method's own iteration; Bell, Sarma and Zeng-Liang run their own
// methods on the lean slice data (cerchio_snello_metodi.h). Only what the record of a kept
// circle reads is written to the working state; the full way still analyses every circle the
// lean way does not serve.
#include <cstddef>
#include <vector>

#include "engine/cerchio_snello_metodi.h"
#include "engine/conci_cerchio.h"
#include "engine/metodi.h"
#include "engine/spencer_snello.h"

namespace vardo {

struct PercorsoSnello {
  bool Attivo = false;  // the run's model and method are served

  // A layer line (1..ns-1) as IntersezioniCerchioStrato reads it, 1..Vertici.
  struct LineaStrato {
    int Vertici = 0;
    bool Crescente = false;  // x never falls: the heights are found by a walk
    std::vector<float> X, Pendenze, Intercette;
  };
  std::vector<LineaStrato> Linee;
  bool Falda = false;  // the water table of record 1 acts
  // Per layer polygon: 0 it takes pore pressure, 1 only where an active polygon after it holds
  // the base, -1 (none) never.
  std::vector<int> SeccoPoligoni;
  // Per layer polygon (0: none), the friction and cohesion of a base in it.
  std::vector<float> AttritoPoligoni, CoesionePoligoni;
  std::vector<double> TanAttritoPoligoni;  // the tangent of each polygon's friction

  // A segment of the water table with what the crossing with a vertical keeps of it from one
  // x to the next (see IntersezioneLinee: the vertical runs 1e5 below and above the segment's
  // first vertex).
  struct TrattoFalda {
    float X1, Y1, Dx, Dy;  // the first vertex and the segment's span
    float Altezza;         // the vertical's span, as the crossing rounds it
    float Divisore;        // the crossing's divisor for a vertical of zero width
    double Sopra;          // (y1 − y3)·0, the first product of the crossing's t
    double ProdottoU;      // (y1 − y3)·Dx, the first product of its u
    double Basso, Alto;    // LimitiTratto of the segment
    double BassoDa;        // the smallest left bound from this segment on
  };
  std::vector<TrattoFalda> Tratti;  // 1..segments

  std::vector<float> SaltiPeso;  // per layer 1..ns+1, the saturated less the unit weight
  // Walls, anchors, reinforcement elements or loads act: each circle's works are assembled by the
  // full way's routines after the weights, and their terms enter the method's as the full way's do.
  bool Opere = false;

  // Scratch of one circle.
  std::size_t PassoQuote = 0;           // the row length of QuoteLinee
  std::vector<float> QuoteLinee;        // row k (1..ns-1): the height of line k on each mid line
  std::vector<double> TanAttritoConci;  // per slice, tan φ of its base
  std::vector<int> Secchi;              // per slice, -1 where its base takes no pore pressure
  std::vector<double> CosBasi, SenBasi, TanBasi;  // per slice 1..n, of its base
  std::vector<float> Acque;                       // per slice, the water table's height
  std::vector<float> Spinte,
      QuoteSpinte;  // per slice, the water's push on its sides and its height
  // With works, per slice: the horizontal forces less the water's push and kh·W (loads, anchors,
  // walls, reinforcements), and the anchors' force along the base Ra.
  std::vector<double> OrizzontaliOpere, TirantiOpere;
  TerminiIterati Iterati;  // 1..n
  // Per slice 1..n, what the base forces of a kept circle read: Fellenius's forces; for the
  // iterating methods the layer polygon of the base (its strength) and tan α (in TanBasi).
  struct Termini {
    float Normale, Tangenziale, Disponibile;  // Fellenius's base forces
  };
  std::vector<Termini> Conci;
  std::vector<int> PoligoniBasi;
  double Fp = 0.0;  // the factor the converged pass of the last circle started from
  // The same of the centre's best circle so far, which CompletaSnello reads.
  std::vector<Termini> ConciMigliori;
  std::vector<int> PoligoniMigliori;
  std::vector<double> TanBasiMigliori;
  TerminiIterati IteratiMigliori;
  double FpMigliore = 0.0;
  SpencerSnello Spencer;  // Spencer and Morgenstern-Price, from Bishop's factor
  SnelloMetodi Metodi;    // Bell, Sarma and Zeng-Liang
};

// Prepares the lean way for a run whose model, slicer space, method parameters and working
// state are built; leaves it inactive when the run needs the full way for every circle.
void PreparaPercorsoSnello(const ModelloAnalisi& m, const SpazioConciCerchio& w,
                           const ParametriMetodo& pm, const StatoLavoro& s, bool metodoSostitutivo,
                           PercorsoSnello& p);

// For a circle that ConciCerchio cut and CerchioAccettabile passed: true with the method's
// outcome in e when the lean way settles it; false when the full way must assemble and analyse
// the circle (it slides towards higher x, which the full way mirrors). Writes the end sides of
// the surface and each slice's base length, weight, base strength, pore pressure and submerged
// flag in s, as the full way does; the rest of what a kept circle shows is left to
// CompletaSnello.
bool FattoreSnello(ModelloAnalisi& m, SpazioConciCerchio& w, const ParametriMetodo& pm, float kh,
                   float kv, StatoLavoro& s, PercorsoSnello& p, EsitoMetodo& e);

// Keeps the terms of the circle FattoreSnello just settled with a factor in s, the centre's best
// so far: most are bettered by the next radius, so the rest of their record waits for the
// centre's end. Nothing FattoreSnello reads is lost: it rewrites every slice's terms for each
// circle.
void ConservaSnello(PercorsoSnello& p, const StatoLavoro& s);

// For the circle kept last by ConservaSnello, whose working state s and outputs u were copied
// when it was kept: what the full way leaves besides, for the record of the surface — the base
// angles in s and the base forces and pore forces of the converged pass in u.
void CompletaSnello(const ModelloAnalisi& m, const ParametriMetodo& pm, StatoLavoro& s,
                    UsciteConci& u, const PercorsoSnello& p);

}  // namespace vardo
