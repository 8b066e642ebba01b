#pragma once
// Seismic excess pore pressure at a slice base: a threshold-strain correlation for cohesive
// layers and an arcsine cycle-ratio correlation for cohesionless layers, with the built-in
// table of cycles to liquefaction. The layer data texts are read once per analysis into
// `ContestoSovrapressione`; each slice then costs a few arithmetic operations and no allocation.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/metodi.h"

namespace vardo {

struct Progetto;

// Fields of a layer's pore-pressure data text "Go|G|Dr|OCR|Ip|NL|behaviour".
struct CampiPressioniNeutre {
  float Go = 0;             // small-strain shear modulus (not used by the correlations)
  float G = 0;              // shear modulus, kPa
  float Dr = 0;             // relative density, %
  float OCR = 0;            // over-consolidation ratio
  float Ip = 0;             // plasticity index, %
  float NL = 0;             // cycles that cause liquefaction; 0 = compute it
  float Comportamento = 0;  // 0 cohesionless, 1 cohesive, 2 cohesionless-cohesive
};

// Splits a data text into its seven fields. A text shorter than two characters after
// trimming is empty; a missing field reads 0; numbers are read with the tolerant reading
// (a decimal point or a decimal comma alike), so a project moved between machines keeps its
// values.
CampiPressioniNeutre LeggiDatiPressioniNeutre(std::string_view testo);

// What a soil layer contributes: the friction angle in use (degrees) and its data text.
struct StratoSovrapressione {
  float AngoloAttrito = 0;
  std::string DatiAggiuntivi;
};

// Project values read by the excess (general data and the analysed accelerogram).
struct ParametriSovrapressione {
  int16_t IncrementoPressioniNeutre = 0;
  float AccelerazioneMaxSuG = 0;  // peak ground acceleration, fraction of g
  float IntensitaArias = 0;       // Ia, m/s
  float IntensitaIncroci = 0;     // zero-crossing intensity ν, 1/s
  float DurataTrifunac = 0;       // significant duration Td, s
};

// Everything the excess reads, prepared once per analysis. Layer numbers are those of the
// project (1-based, as `StratoBaseConci` holds them); element 0 stands for "no layer".
struct ContestoSovrapressione {
  ParametriSovrapressione Parametri;
  std::vector<CampiPressioniNeutre> Campi;  // 0..layers
  std::vector<float> AngoloAttrito;         // 0..layers, degrees
};

// `strati` is 1-based like `StratiTerreno` (element 0 is not read).
ContestoSovrapressione PreparaSovrapressione(const ParametriSovrapressione& parametri,
                                             std::span<const StratoSovrapressione> strati);
// The same from the project: the switch and the accelerogram values of DatiAccelerogramma,
// amax of ModelloSezione, the friction angle in use and the data text of every stratum.
ContestoSovrapressione PreparaSovrapressione(const Progetto& p);

// The excess as the methods call it for one slice base: the base length and the pore force
// they formed. The context must outlive the function.
FunzioneSovrapressione FunzioneSovrapressioneBase(const ContestoSovrapressione& c);

// Excess pore pressure at a slice base, t/m² (may be negative; 0 when any input is missing
// or out of range). strato: project layer of the base; W: slice weight, t/m; l: base
// length, m; U: pore force on the base the caller formed, t/m; h: depth of the base below
// the ground on the mid line, m.
float SovrapressioneBase(const ContestoSovrapressione& dati, int strato, float W, float l, float U,
                         float h);

// Cycles to liquefaction at a cyclic stress ratio for a relative density (%), read from the
// built-in curves. Returns false when no value results.
bool CicliLiquefazione(float csr, float dr, float& nl);

// Linear table look-up: stato 0 when a value was produced, 1 otherwise (tables of
// different length, or p outside the table).
void InterpolaLineare(std::span<const float> x, std::span<const float> y, float p, float& valore,
                      int& stato);

}  // namespace vardo
