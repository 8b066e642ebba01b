#pragma once
// Working state of the reinforced-earth engine for one typology and one load combination.
// The geometry preparation and the combination set-up fill it; the thrust and check routines
// read it and write their results into it; the store routines copy those back into the
// combination. It is rebuilt by every design run. Internal units: metres, tonnes, t/m², t/m³;
// angles in degrees. Soil arrays are indexed 1 reinforced fill, 2 retained backfill,
// 3 foundation soil; per-layer arrays 1 = the top layer down to m = the bottom layer. Element 0
// of every array is present and holds 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/record_sottosistemi.h"
#include "model/tipi_record.h"

namespace vardo {

// Rows of DatiCuneoTR (column 1), the wedge data SpintaCuneo fills.
enum RigaCuneoTR : int {
  kCuneoYSommita = 1,  // top of the back of the mass
  kCuneoYBase = 2,     // back end of the base
  kCuneoGamma = 3,     // unit weight of soil 2
  kCuneoBeta = 4,      // slope of the backfill
  kCuneoPhi = 5,       // friction angle of soil 2
  kCuneoDelta = 6,     // backfill-to-block friction
  kCuneoCoesione = 7,  // cohesion of soil 2
  kCuneoNota = 8,      // the report's note of the wedge (1 tension crack, 2 cohesive); 0 here
  kCuneoPsi = 9,       // back of the mass from the horizontal
  kCuneoRetroDaVerticale = 10,  // 90 - psi
};

// Rows of CoefficientiCuneoTR (column 1).
enum RigaCoefficientiCuneoTR : int {
  kCoefficientePsiMenoDelta = 1,
  kCoefficienteKa = 2,                 // static active thrust
  kCoefficienteKae = 3,                // active thrust with the seismic angle
  kCoefficienteIncrementoSismico = 4,  // Kae - Ka
};

// Entries of RisultatiMassaTR, the summary of the external checks (and of the combination's
// stored copy, ValoriVerifica).
enum VoceRisultatiMassaTR : std::size_t {
  kMassaCaricoLimite = 1,  // limit load over its resistance factor, force
  kMassaNq = 2,
  kMassaNGamma = 3,
  kMassaNc = 4,
  kMassaSq = 5,
  kMassaSc = 6,
  kMassaSGamma = 7,
  kMassaIq = 8,
  kMassaIc = 9,
  kMassaIGamma = 10,
  kMassaBPrimo = 11,
  kMassaV = 12,
  kMassaH = 13,
  kMassaZGamma = 14,
  kMassaT = 15,     // force along the base
  kMassaN = 16,     // force normal to the base
  kMassaZero = 17,  // always 0
  kMassaTanPhi3 = 18,
  kMassaRs = 19,  // sliding resistance
  kMassaSFScorrimento = 20,
  kMassaSFCaricoLimite = 21,
  kMassaSFRibaltamento = 22,
  kMassaCoesione3 = 23,
};

struct StatoMotoreTR {
  // ---- load combination (set by ImpostaCombinazione) ----
  int16_t InclinazioneTerrapienoTR = 0;  // ground behind the wall, degrees
  float FattorePPM = 1.0f;               // weight of the reinforced mass and blocks
  float FattoreSTE = 1.0f;               // static earth thrust
  float FattoreSSX = 0.0f;               // horizontal seismic terms
  float FattoreSSY = 0.0f;               // vertical seismic terms and inertia
  float GammaRCapacitaPortanteTR = 1.0f;
  float GammaRScorrimentoTR = 1.0f;
  std::array<float, 4> PesoTerreniTR{};      // design unit weights, t/m³
  std::array<float, 4> AttritoTerreniTR{};   // design friction angles, degrees
  std::array<float, 4> CoesioneTerreniTR{};  // design cohesions, t/m²
  float DeltaTR = 0.0f;                      // backfill-to-block friction, degrees
  float CoefficientePulloutTR = 1.0f;
  float PesoBlocchiTR = 0.0f;           // design unit weight of the facing blocks
  float ResistenzaTraBlocchiTR = 0.0f;  // t
  // The typology's loads in internal units, each with its factor of this combination.
  std::vector<SurchargeTR> SovraccarichiTR;

  // ---- geometry (set by ControllaGeometria) ----
  std::array<float, 4> FsRichiestoTR{};  // [1] sliding, [2] overturning, [3] bearing
  float KhTR = 0.0f;
  float KvTR = 0.0f;
  float KhInerzialeTR = 0.0f;
  Flag EffettiInerzialiTR = kFalso;
  float ApprofondimentoTR = 0.0f;  // embedment of the base, m
  float InclinazioneBaseTR = 0.0f;
  float LunghezzaFondazioneTR = 0.0f;        // m
  std::vector<PointTR> ProfiloTR;            // outline, m, points 1..n
  float BetaTerrapienoTR = 0.0f;             // degrees
  float QuotaSommitaTR = 0.0f;               // level of the top of the wall, m
  std::vector<float> ProfonditaRinforziTR;   // depth below the top, m
  std::vector<PointTR> PosizioneRinforziTR;  // front end of the layer, m
  std::vector<float> InterasseRinforziTR;    // horizontal spacing, m
  std::vector<float> LarghezzaRinforziTR;    // strip width or bar diameter, m
  std::vector<float> LunghezzaRinforziTR;    // total length, m
  std::vector<float> SpessoreRinforziTR;     // strip thickness, m
  std::vector<float> TipoRinforziTR;         // product kind: 0 strip, 1 bar, 2 geosynthetic
  std::vector<float> ResistenzaRinforziTR;   // t/m² for strips and bars, t/m for sheets

  // ---- internal check of the layers (set by CalcolaSpinta) ----
  std::array<PointTR, 3> PuntiRotturaTR{};    // [1] toe, [2] far end of the failure line, m
  std::vector<float> TiroRinforziTR;          // tension T, t
  std::vector<float> LunghezzaNonEfficaceTR;  // Lr, in front of the failure line, m
  std::vector<float> LunghezzaEfficaceTR;     // Le, anchored behind it, m
  std::vector<float> LunghezzaTotaleTR;       // Lr + Le, m
  std::vector<float> PressioneOrizzontaleTR;  // t/m²
  std::vector<float> FsSfilamentoTR;          // -100: no tension
  std::vector<float> TensioneRinforziTR;      // T / A, t/m²; -100: no tension
  std::vector<float> FsRotturaTR;             // -100: no tension
  std::vector<float> ResistenzaSfilamentoTR;  // pull-out resistance per metre / spacing
  std::vector<float> ResistenzaUltimaTR;      // A R / spacing

  // ---- bearing capacity ----
  int32_t MetodoCaricoLimite = 0;            // 0 Terzaghi, 1 Brinch Hansen-Vesic
  std::array<float, 19> DatiCaricoLimite{};  // items 1..18
  float SFCaricoLimiteTR = -100.0f;          // bearing ratio of the last check; -100 not computed

  // ---- external checks of the reinforced mass (set by VerificaMassaRinforzata) ----
  float InclinazioneParamentoTR = 90.0f;  // back of the mass from the horizontal, degrees
  int16_t ColonneRisultatiTR = 1;         // columns of the wedge and force tables
  float XRetroTR = 0.0f;                  // top of the back of the mass
  float YSommitaRetroTR = 0.0f;
  float YBaseRetroTR = 0.0f;  // back end of the base
  float XPiedeTR = 0.0f;      // toe
  float YPiedeTR = 0.0f;
  ListaSingoli2D DatiCuneoTR;          // rows 1..10, column 1
  ListaSingoli2D CoefficientiCuneoTR;  // rows 1..4 of 0..8, column 1
  // Forces, rows 0 magnitude, 1 horizontal, 2 vertical, 3 lever arm from the toe, 4 height of
  // the point of application above the base; column 1.
  ListaSingoli2D SpintaStaticaTR;
  ListaSingoli2D SpintaCoesioneTR;
  ListaSingoli2D SpintaSismicaTR;
  ListaSingoli2D IncrementoSismicoTR;
  ListaSingoli2D SpintaSovraccarichiTR;
  ListaSingoli2D SpintaSovraccarichiSismicaTR;
  ListaSingoli2D IncrementoSismicoSovraccarichiTR;
  ListaSingoli2D PesoMassaTR;
  ListaSingoli2D RisultanteTR;  // column 10: rows 1 H, 2 V, 3 Mo - Ms
  float MomentoStabilizzanteTR = 0.0f;
  float MomentoRibaltanteTR = 0.0f;
  float SFRibaltamentoTR = -100.0f;
  float SFScorrimentoTR = -100.0f;
  ListaSingoli2D DiagrammaPressioniTR;  // rows and columns 0..3, as DiagrammaPressioniFondazione
  std::array<float, 24> RisultatiMassaTR{};  // summary of the checks, entries 1..23

  friend bool operator==(const StatoMotoreTR&, const StatoMotoreTR&) = default;
};

}  // namespace vardo
