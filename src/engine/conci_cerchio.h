#pragma once
// Slices of a circular trial surface. The circle (XcCorrente, YcCorrente, RcCorrente of the
// working state) is crossed with the ground profile, tested against the walls and cut into
// NumeroConci slices; then every per-slice array the methods read is filled, in this order:
// angles, loads, layers, water, weights, walls, reinforcements, anchors, vertical loads,
// piles, base strength, horizontal loads.
//
// The engine expects the slope to rise with x (toe on the left): the entry is the crossing
// nearer the toe and the last slice's base angle is never negative. Internal units.
//
// Everything is sized once per run (PreparaConciCerchio); a trial circle allocates nothing.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/forze_conci.h"
#include "engine/geometria_motore.h"
#include "engine/modello_analisi.h"
#include "engine/stato_lavoro.h"

namespace vardo {

// What the slicer keeps from one run to the next circle: the profile segments' slopes and
// intercepts, the surface polyline handed to the anchor and reinforcement routines, and the
// anchors' horizontal components before they are gathered per slice.
struct SpazioConciCerchio {
  int VerticiProfilo = 0;                // nv
  std::vector<float> PendenzeProfilo;    // 1..nv-1, segment i from vertex i to i+1
  std::vector<float> IntercetteProfilo;  // 1..nv-1
  std::vector<float> SuperficieX;        // 1..n+1: entry, inner sides, exit
  std::vector<float> SuperficieY;
  std::vector<float> OrizzontaliTiranti;             // per anchor, scratch
  geometria_motore::LocalizzatorePoligoni Poligoni;  // the layer polygons, by height
  std::vector<int> PoligoniBasi;  // 1..n: the first polygon holding each base point, 0 none
  TrattiPolilinea Falda;          // the water table's segment bounds
  // Scratch of the slicer (1..n): each session has its own space, so a const slicer may use it.
  mutable std::vector<double> RadiciMezzerie;
};

// Options of the slicer that come from the project's search settings.
struct OpzioniConciCerchio {
  bool AmmettiStessoTratto = false;  // a circle may cut one profile segment twice
  // Leaves out the copy of the base heights, the centre-to-base drops and the mid-line arms,
  // which no later step of an analysis reads (a search cuts many circles).
  bool TralasciaNonLetti = false;
};

// y = m x + q of each polyline segment i (vertices i, i+1 of the 1-based x, y; nv vertices).
// A segment whose ends share x keeps what the arrays held.
void PendenzeProfilo(const std::vector<float>& x, const std::vector<float>& y, int nv,
                     std::vector<float>& pendenze, std::vector<float>& intercette);

// The same for stratum line k of the model, into its PendenzaLineeStrati, IntercettaLineeStrati.
void PendenzeLineeStrati(ModelloAnalisi& m, int k);

// Once per run, after the model is built and the working state sized for n slices: the slopes
// of the profile and of every stratum line, and the room every later circle needs.
void PreparaConciCerchio(ModelloAnalisi& m, const StatoLavoro& s, SpazioConciCerchio& w);

// Clears the per-surface arrays before a trial surface: AzzeraIngressoUscita and
// AzzeraAssemblaggio.
void AzzeraConci(StatoLavoro& s);
// The crossings with the profile, all that ConciCerchio and CerchioAccettabile read of what
// AzzeraConci clears.
void AzzeraIngressoUscita(StatoLavoro& s);
// The rest, which only AssemblaConciCerchio and what follows it read: a circle the lean way
// settles leaves it alone.
void AzzeraAssemblaggio(StatoLavoro& s);

// Crossings of the circle with the profile, wall test, sides and heights of the slices.
// Returns true when the circle has an entry and an exit and passes the wall test; otherwise
// the exit x (XIntersezioniProfilo[2]) is 0.
bool ConciCerchio(const ModelloAnalisi& m, const SpazioConciCerchio& w,
                  const OpzioniConciCerchio& o, StatoLavoro& s);

// Moves inner slice sides onto the profile vertices that fall between them (nv vertices).
// discesa: the ground falls from the entry to the exit; the rule is then applied to the mirror
// image, so that a section and its mirror get mirrored sides.
void AggiustaLatiConci(int n, const std::vector<float>& profiloX,
                       const std::vector<float>& profiloY, int nv, StatoLavoro& s,
                       bool discesa = false);

// End sides, base angles (radians, the rise of each base with x) and base lengths.
void AngoliBaseConci(StatoLavoro& s);

// The base angles of a circle's slices from their tangents, left to right. Neighbouring bases
// differ by a small angle: α(i) = α(i-1) + atan z with z = (tan α(i) - tan α(i-1)) /
// (1 + tan α(i) tan α(i-1)), and for |z| up to 0.05 the series of atan z to z¹³ is exact to
// 1e-20, far below the float the angle is kept in. A slice without width breaks the chain.
class CatenaAngoliBase {
 public:
  double Angolo(double tanAlfa) {
    const double denominatore = 1.0 + tanAlfa * tanPrecedente_;
    const double z = (tanAlfa - tanPrecedente_) / denominatore;
    return AngoloDa(tanAlfa, denominatore, z, AtanPiccolo(z));
  }
  // Angolo given what it works out from this tangent and the one before (which only a chain
  // that holds reads): 1 + tan α tan α', z and the series of z, worked out beforehand for
  // several bases at once.
  double AngoloDa(double tanAlfa, double denominatore, double z, double serie) {
    const bool piccolo = catena_ && denominatore > 0.0 && std::fabs(z) <= kDifferenzaTangentiSerie;
    const double alfa = piccolo ? alfaPrecedente_ + serie : std::atan(tanAlfa);
    catena_ = true;
    alfaPrecedente_ = alfa;
    tanPrecedente_ = tanAlfa;
    return alfa;
  }
  void Interrompi() { catena_ = false; }
  // The series in powers of z² is evaluated in independent parts (z², z⁴, z⁸ side by side),
  // which keeps its chain of dependent steps short; for one z or for a lane each.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"  // always inlined into code for the vector unit at hand
  template <class T>
  [[gnu::always_inline]] static T AtanPiccolo(T z) {
    const T z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
    const T a = -1.0 / 3 + z2 * (1.0 / 5), b = -1.0 / 7 + z2 * (1.0 / 9);
    const T c = -1.0 / 11 + z2 * (1.0 / 13);
    return z + z * z2 * (a + z4 * b + z8 * c);
  }
#pragma GCC diagnostic pop

 private:
  static constexpr double kDifferenzaTangentiSerie = 0.05;
  // The angle of the base before, unrounded, while the chain of small differences holds.
  bool catena_ = false;
  double alfaPrecedente_ = 0.0, tanPrecedente_ = 0.0;
};

// The tests a sliced circle must pass before it is assembled: an entry and an exit, a span
// above the minimum width (1 when not positive), and no mid line where the arc rises above
// the ground (unless ignoraArcoSopraProfilo).
bool CerchioAccettabile(const StatoLavoro& s, float larghezzaMinima, bool ignoraArcoSopraProfilo);

// Slice of each concentrated load; first and last fully loaded slice and the end parts of each
// distributed load.
void AssegnaCarichiConcentrati(const ModelloAnalisi& m, StatoLavoro& s);
void AssegnaCarichiDistribuiti(const ModelloAnalisi& m, StatoLavoro& s);

// Crossings of the circle with every stratum line and their heights on the mid lines; sets
// PrimoStratoConci. Returns false when a line could not be read.
bool IntersezioniLineeStrati(const ModelloAnalisi& m, StatoLavoro& s);

// Horizontal and vertical components of every anchor force (ForzaTiranti), per metre.
void ComponentiTiranti(ModelloAnalisi& m, StatoLavoro& s);
// Tags the slices that hold an anchor crossing (IncrociTiranti) and gathers each slice's
// horizontal total on the anchor that TiranteConcio names.
void AssegnaTiranti(const ModelloAnalisi& m, SpazioConciCerchio& w, StatoLavoro& s);

// Per-layer weight of slice i in analysis layer k between two heights on its mid line.
void PesoStratoConcio(const ModelloAnalisi& m, StatoLavoro& s, int k, int i, float superiore,
                      float inferiore);
// Weights of the slices inside the crossings of layer k, from the base up to line k.
void PesiPrimoStrato(const ModelloAnalisi& m, StatoLavoro& s, int k);
// Weights of the layers above layer p, by where each mid line falls among the crossings.
void PesiStratiSuperiori(const ModelloAnalisi& m, StatoLavoro& s, int p);

// Whether the base point (x, y) of a slice lies in an active layer polygon, which keeps its
// pore pressure: a base in a layer that carries none (or in no layer) is dry under the table
// too. indice: poligoni was prepared from m's polygons. base, when given, is the first polygon
// holding the point (0 none): none before it holds the point, and only an inactive one sends
// the search on past it.
bool BaseBagnata(const ModelloAnalisi& m, const geometria_motore::LocalizzatorePoligoni& poligoni,
                 bool indice, const int* base, double x, double y);

// Steps of one trial circle after it has been sliced and accepted, up to the base strength
// and the horizontal loads: the per-slice arrays are then ready for a method.
void AssemblaConciCerchio(ModelloAnalisi& m, SpazioConciCerchio& w, StatoLavoro& s);

// What AssemblaConciCerchio adds to a circle whose slice weights are in place for its walls,
// anchors, reinforcements and loads: the walls' and loads' weights, the anchors' and
// reinforcements' forces and the horizontal loads, with the same routines in the same order,
// each works array cleared first. The lean way's assembly of a circle with works.
void AssemblaOpereCerchio(ModelloAnalisi& m, SpazioConciCerchio& w, StatoLavoro& s);

// The whole preparation of one trial circle: reset, slicing, the acceptance tests and, for an
// accepted circle, the assembly. Returns false for a circle that is skipped.
bool PreparaCerchio(ModelloAnalisi& m, SpazioConciCerchio& w, const OpzioniConciCerchio& o,
                    StatoLavoro& s, bool ignoraArcoSopraProfilo = false);

}  // namespace vardo
