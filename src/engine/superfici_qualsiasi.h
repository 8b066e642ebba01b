#pragma once
// Free-form (polygonal) slip surfaces. The surface is used as drawn: it is crossed with every
// model line, the ground between its entry and its exit on the profile is cut into equal
// vertical slices sampled on the polygon by x, and the per-slice arrays are filled for a
// method. The preparation is split into the steps that the back analysis and the critical
// acceleration share, so that they slice a surface once and then vary only what they vary.
// Internal units inside; the surface comes in display units.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/conci_cerchio.h"
#include "engine/dem_analisi.h"
#include "engine/metodi.h"
#include "engine/modello_analisi.h"
#include "engine/sovrapressione.h"
#include "engine/stato_lavoro.h"
#include "model/progetto.h"

namespace vardo {

// Status of one free-form analysis.
inline constexpr int16_t kQualsiasiAnalizzata = 0;
// The analysis model could not be built (its assembly has told the user why).
inline constexpr int16_t kQualsiasiModelloNonCostruito = 1;
// The surface does not cut the ground profile at two points of different x.
inline constexpr int16_t kQualsiasiNonTaglia = 32;
// Between its entry and its exit the surface reaches below the bedrock: not analysed.
inline constexpr int16_t kQualsiasiSottoBedrock = 33;
// A slice base lies in no layer polygon (a fault of the strata): not analysed.
inline constexpr int16_t kQualsiasiFuoriStrati = 34;

inline constexpr int kMaxIntersezioniLinea = 10;  // crossings kept per model line
// Thrust allowed at the first slice by Zeng-Liang on a free-form surface.
inline constexpr float kForzaBaseZengLiangQualsiasi = 0.0f;

// A tension crack at the crest end of a free-form surface: the slices Primo..Ultimo (1-based,
// Primo <= Ultimo) whose sides carry tension from the crest, and the crack's depth, the height
// of the innermost side in tension (internal lengths). Primo 0: no crack.
struct FessuraTrazione {
  int Primo = 0, Ultimo = 0;
  float Profondita = 0.0f;
  bool Presente() const { return Primo > 0; }
};

// The services the free-form paths call.
struct ServiziQualsiasi {
  FattoriUnita Fattori;               // display -> internal
  ServiziSezione Sezione;             // for the model assembly
  OsservatoreDEM OsservatoreBlocchi;  // who watches a DEM run
};

// The working data of the free-form paths. One instance serves a whole search, so that the
// trials reuse its storage.
struct LavoroQualsiasi {
  // The run's rapid-drawdown flag; the model assembly asks whether to switch it off.
  Flag SvasoRapido = kFalso;
  ModelloAnalisi Modello;
  StatoLavoro Stato;
  UsciteConci Uscite;
  SpazioConciCerchio Spazio;  // scratch of the anchor assignment
  ContestoSovrapressione Sovrapressione;
  ParametriMetodo Parametri;
  IngressoDEM DEM;  // built with the model, for method 5
  StatoDEM BlocchiDEM;
  bool Silenzioso = false;  // a search runs: the DEM keeps its data messages to itself
  // 1 plus the model lines the surface does not cross (this path's own count).
  int16_t PrimoStratoConci = 1;
  // y of crossings 1..10 of each model line with the surface [crossing, line]; their x are in
  // Stato.IntersezioniStrati.
  Tabella2D<float> QuoteIntersezioni;
  std::vector<int16_t> IntersezioniLinea;  // per line, how many crossings were found
  // 0..n, the pore pressures the water-table routine gave (the DEM's; all 0 with piezometric
  // lines, and not zeroed outside the layer polygons).
  std::vector<float> PressioniFalda;
  std::vector<float> IncrociX, IncrociY;  // scratch of the crossing routine
  std::vector<float> LineaX, LineaY;      // scratch: one model line as a polyline
  std::vector<float> QuoteLati;           // scratch: heights on the sides
  // The slices whose solution cannot stand, from the last method run (ConciNonAmmissibili).
  std::vector<int> ConciNonAmmissibili;
  // The tension crack at the crest of the last method run's solution, if any.
  FessuraTrazione Fessura;
};

// Language texts of inadmissible solutions and of the tension crack.
inline constexpr int kTestoSoluzioneNonAmmissibile = 93610;
inline constexpr int kTestoScartateNonAmmissibili = 93611;
inline constexpr int kTestoFessuraTrazione = 101005;
inline constexpr int kTestoProfonditaFessura = 101006;
inline constexpr int kTestoSuperficieSottoBedrock = 101003;
inline constexpr int kTestoSuperficieFuoriStrati = 101004;

// The judgement of a method's solution against the scale of the whole sliding mass, its total
// weight: a mass sliding as one body may carry small negative quantities in slivers, never a
// real share of its weight pulled off its base or in tension across its body.
struct GiudizioSoluzione {
  // The slices (1-based) whose solution cannot stand. The slices are taken in parts that each
  // weigh at least a mean slice (slivers join their neighbours); a part whose bases together
  // pull beyond 1 % of the total weight has all its slices here; for Spencer and
  // Morgenstern-Price so has the slice whose side towards the next part carries tension beyond
  // 1 % of the total weight, outside the crack.
  std::vector<int> NonAmmissibili;
  FessuraTrazione Fessura;
};
// The DEM and Zeng-Liang are not judged (every slice admissible, no crack). For Spencer and
// Morgenstern-Price the sides in tension next to the crest end, one after the other, are read
// as a tension crack while the slices they bound weigh at most a tenth of the mass: the crack
// is reported, not held against the surface.
GiudizioSoluzione GiudicaSoluzione(int metodo, const StatoLavoro& s, const UsciteConci& u);
inline std::vector<int> ConciNonAmmissibili(int metodo, const StatoLavoro& s,
                                            const UsciteConci& u) {
  return GiudicaSoluzione(metodo, s, u).NonAmmissibili;
}

// The line that reports a tension crack: its slices and its depth in display units (lengths
// divided by fattoreLunghezze). Empty when there is none.
std::string TestoFessuraTrazione(const FessuraTrazione& f, float fattoreLunghezze);

// Steps shared by every free-form path, on the vertex list (display units, 1-based):
// the model assembly, the crossings, the slices and their heights, the layer tops on the mid
// lines, water, walls, loads, anchors, reinforcements and piles. Returns a status; for
// kQualsiasiNonTaglia the working arrays keep what the steps before the test wrote.
int16_t PreparaSuperficieQualsiasi(Progetto& p, const ServiziQualsiasi& servizi,
                                   const std::vector<RecordVertice>& superficie,
                                   LavoroQualsiasi& w);

// Slice weights walking the model lines from the base up (the free-form rule), the loads added
// to them, the base strength from the layer polygons and the horizontal concentrated loads.
void PesiResistenzeQualsiasi(LavoroQualsiasi& w);

// Slice weights by the layer-by-layer rule of the circle path (the first two crossings of
// every line), the loads added to them and the horizontal concentrated loads; the base
// strength is left to the caller.
void PesiStratiQualsiasi(LavoroQualsiasi& w);

// Runs method `metodo` on the prepared surface with the coefficients kh, kv (the DEM reads its
// own from the model and fills entry `numeroSuperficie` of RisultatiDEM). Fellenius, Bishop
// and any number without a method give no result (FS 20).
EsitoMetodo MetodoQualsiasi(int metodo, float kh, float kv, Progetto& p,
                            const ServiziQualsiasi& servizi, int16_t numeroSuperficie,
                            LavoroQualsiasi& w);

// Analysis of one free-form surface: kh, kv the seismic coefficients, `numero` the surface
// number (in the warning and as the DEM results entry; the search passes 0). `fs` is written
// only when the status is kQualsiasiAnalizzata: the method's factor, or 20 when it found none.
// Its messages (a surface that does not cut the profile twice, reaches below the bedrock or
// outside the strata, a tension crack, an inadmissible solution) are shown or kept quiet; the
// search keeps them quiet.
enum class Avvisi { Mostrati, Taciuti };
int16_t AnalisiSuperficieQualsiasi(Progetto& p, const ServiziQualsiasi& servizi, float kh, float kv,
                                   const std::vector<RecordVertice>& superficie, int16_t numero,
                                   float& fs, LavoroQualsiasi& w, Avvisi avvisi = Avvisi::Mostrati);

// Between its entry and its exit, the prepared surface reaches below the bedrock.
bool SuperficieSottoBedrock(const LavoroQualsiasi& w);

// Text 794, shown when a surface does not cut the ground profile twice.
std::string TestoNonTaglia();
// The texts shown when a given surface reaches below the bedrock, or has a slice base outside
// every stratum.
std::string TestoSuperficieSottoBedrock();
std::string TestoSuperficieFuoriStrati();

}  // namespace vardo
