#pragma once
// Spencer and Morgenstern-Price on the lean way through a trial circle. The slice terms are
// those MetodoSpencerMP forms, taken from the lean pass's arrays. Without works or loads, F and
// λ are then found by Newton's method on the two equations the method solves, the thrust left
// at the exit (force equilibrium) and the moment of the whole mass, with their exact
// derivatives carried slice by slice, from the factor of simplified Bishop. A circle is settled
// that way only when Newton converges under the method's own rules (both equations hold, F and
// λ moved less than the tolerance) and the method's own iteration would converge to the same
// root fast enough that its answer lies within the tolerance of it; every other circle is left
// to the full way, which then gives exactly its own outcome.
//
// With works or loads the method's iteration on some circles stops farther from the root than
// its tolerance (its factor lags its last step of λ by dF/dλ times that step), so there the
// method's own iteration runs on the lean terms, with its start, passes, stop rules and limits,
// and gives the full way's outcome: the same passes and cause, F and λ to the last places. A
// quick copy of it, which differs from it by rounding alone, serves the circles on which every
// decision of the iteration lies far enough from its threshold that rounding cannot turn it;
// the others, and those the iteration does not settle in a few passes, take an exact copy.
#include <cstddef>
#include <vector>

#include "engine/metodi.h"

namespace vardo {

struct SpencerSnello {
  // The terms of each slice 1..n that stay fixed while F and λ move.
  struct Conci {
    std::vector<double> Seno, Coseno, TanPhi;
    std::vector<double> T, N, R;    // driving, normal and resisting terms
    std::vector<double> Larghezza;  // b
    std::vector<double> BraccioE;   // b·tan α, the arm of the interslice normal forces
    std::vector<double> MomentoH;   // the moment of the horizontal forces over the base
    std::vector<double> Lunghezza, Coesione, UPrimo;
    std::vector<double> Tiranti;     // the anchors' force along the base, Ra
    std::vector<float> ForzaNeutra;  // the pore force the record shows
  };
  Conci Attuali, Migliori;  // the last circle's and the centre's best so far
  // Scratch of one step: per slice what carries E from side to side, and E with its
  // derivatives in F and λ on sides 0..n.
  struct Passo {
    std::vector<double> Psi, Q, Tt, AF, CF, AL, CL;
    std::vector<double> E, EF, EL;
    // The method's iteration: Φ = A + B·F of each slice with its own f and with the f of the
    // side before, at the λ of the pass.
    std::vector<double> A, B, AP, BP;
  };
  Passo Scratch;
  // The quick copy of the method's iteration: the slices in four runs side by side, run j in
  // lane j; step k of lane j is slice j·Passi + k + 1, at k·4 + j (slices past n change nothing).
  struct Corse {
    int Lati = -1;  // the n and interslice function the layout was built for
    bool MezzoSeno = false;
    std::size_t Passi = 0;
    std::vector<std::size_t> Posti;  // where slice i goes
    std::vector<double> Seno, Coseno, TanPhi, T, R, MomentoH, Larghezza, BraccioE;  // of the circle
    std::vector<double> F, FPrima;     // f on the slice's own side and on the side before
    std::vector<double> A, B, AP, BP;  // of the pass's λ
    std::vector<double> E, C;          // per step the run's E from an E of 0 at its entry, and Πψ
  };
  Corse Rapide;
  std::vector<double> Funzione;  // the interslice function on sides 0..n
  int LatiFunzione = -1;         // the n it was built for
  bool MezzoSeno = false;
  // The last circle settled: F, λ and the λ its interslice normal forces are taken at (the
  // method's iteration reports those of its pass before the last step of λ).
  double F = 0, Lambda = 0, LambdaSpinte = 0;
  double FMigliore = 0, LambdaMigliore = 0, LambdaSpinteMigliore = 0;

  void Dimensiona(std::size_t lati);
};

// What the lean pass leaves of a circle, for the rigorous methods: per slice 1..n the base's
// cos α, sin α, tan α and tan φ, and, with water, the push on the slice's sides and its height.
struct BasiSnelle {
  const double *Coseni, *Seni, *Tangenti, *TanAttriti;
  const float *Spinte, *QuoteSpinte;  // null without water
  // With works or loads (null without): per slice the horizontal forces less the water's push
  // and kh·W, and the anchors' force along the base Ra.
  const double *Orizzontali = nullptr, *Tiranti = nullptr;
};

// For a circle the lean pass has served, with Bishop's converged factor fStart (not above 0:
// none): true with the method's outcome in e when the lean way settles it (with works always
// one the full way gives, a factor or none); false when the full way must analyse the circle.
// funzioneInterconcio as MetodoSpencerMP takes it.
bool FattoreSpencerSnello(const ParametriMetodo& pm, float kh, float kv, int funzioneInterconcio,
                          const StatoLavoro& s, const BasiSnelle& basi, double fStart,
                          SpencerSnello& sp, EsitoMetodo& e);

// Keeps the terms of the circle just settled as the centre's best.
void ConservaSpencerSnello(SpencerSnello& sp);

// The interslice and base forces of the centre's best circle, as MetodoSpencerMP gives them
// for its F and λ, into u; its slice data are those of s.
void CompletaSpencerSnello(const SpencerSnello& sp, const StatoLavoro& s, UsciteConci& u);

}  // namespace vardo
