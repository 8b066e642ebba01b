#pragma once
// The analysis model: the engine's own copy of the project in internal units (metres, tonnes,
// t/m², t/m³; angles in radians where a field says so). It is rebuilt whole by PreparaModello
// before every run and only read by the slicing and the methods, except the per-surface heights
// of the water lines and the pull-out coefficient of the reinforcement elements.
//
// Two layer numberings live side by side:
//  - PoligoniModello keeps the project order (polygon 1 is the stratum under the ground profile);
//  - every per-layer array and the stratum lines run from the bottom: analysis layer k is
//    project stratum n - k + 1. A polygon number c becomes the layer index n - c + 1
//    (IndiceStratoDaPoligono).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/stato_lavoro.h"
#include "model/progetto.h"
#include "model/tipi_record.h"
#include "model/unita.h"

namespace vardo {

// A point with 64-bit coordinates (material zones, radius limit line, anchor crossings).
struct PuntoModello {
  double x = 0.0;
  double y = 0.0;
};

// Layer polygon, shaped like the project's stratum polygon: the first field carries the
// stratum's Attivo flag (non-zero: bases inside carry pore pressure), then the vertex count
// (= upper bound of Punti) and the 1-based points in metres.
struct PoligonoModello {
  int16_t Attivo = 0;
  int16_t NumeroVertici = 0;
  std::vector<Punto> Punti;  // 0..NumeroVertici, 1-based
};

// Rock strength envelope of a layer: A, B, T as typed, σc in t/m².
struct RecordParametriRoccia {
  float A = 0.0f;
  float B = 0.0f;
  float T = 0.0f;
  float Sigmac = 0.0f;
};

// A drawing polygon with the material option: it overrides the strength of every slice base
// inside it.
struct RecordZonaMateriale {
  float Attrito = 0.0f;               // radians
  float Coesione = 0.0f;              // t/m²
  std::vector<PuntoModello> Vertici;  // 1..count+1, the last repeats the first
};

// Water line: record 1 is the water table ("F"), or record o is piezometric line o ("P").
struct RecordLineaAcquaModello {
  int16_t IndiceStrato = 0;   // "P": project stratum the line belongs to
  int16_t NumeroVertici = 0;  // "P": vertex count; for "F" the size of X, Y
  std::vector<float> X;       // 1-based, metres
  std::vector<float> Y;
  std::vector<float> QuoteConci;  // 1-based, height on each slice mid line (filled per surface)
};

struct RecordMuroModello {
  float Tipo = 0.0f;  // the wall type's kind value, as stored
  float X = 0.0f;
  float Y = 0.0f;
  float ResistenzaTaglio = 0.0f;  // t/m²
  float LarghezzaFusto = 0.0f;
  float SpessoreBase = 0.0f;
  float LarghezzaPiede = 0.0f;
  float LarghezzaTallone = 0.0f;
  float XBaricentro = 0.0f;
  float YBaricentro = 0.0f;
  float Peso = 0.0f;        // t per metre of wall
  float SpintaMuro = 0.0f;  // t per metre of wall
  float AltezzaFusto = 0.0f;
  float Verso = 1.0f;  // VersoOpere of the model: -1 puts the toe on the right
};

struct RecordTiranteModello {
  float X = 0.0f;  // head
  float Y = 0.0f;
  float LunghezzaTotale = 0.0f;
  float LunghezzaLibera = 0.0f;
  float LunghezzaAncoraggio = 0.0f;
  float Interasse = 0.0f;
  float Inclinazione = 0.0f;  // degrees below the horizontal
  float Forza = 0.0f;         // t
  int16_t TipoTirante = 0;
};

struct RecordPaloModello {
  int16_t Metodo = 0;             // 0 shear of the section, 1 Broms, 2 Ito-Matsui
  float X = 0.0f;                 // axis
  float Y = 0.0f;                 // head
  float ResistenzaTaglio = 0.0f;  // t/m²
  float Interasse = 0.0f;
  float Lunghezza = 0.0f;
  float Diametro = 0.0f;
  float Coesione = 0.0f;       // t/m², soil at the pile
  float PesoUnita = 0.0f;      // t/m³
  float AngoloAttrito = 0.0f;  // degrees
  uint8_t Calcolato = 0;
  float MomentoPlastico = 0.0f;   // kN·m, whatever the display units
  float InclinazionePalo = 0.0f;  // degrees from the horizontal, 90 vertical
};

struct RecordRinforzoModello {
  float X = 0.0f;
  float Y = 0.0f;
  float Lunghezza = 0.0f;
  float Riservato1 = 0.0f;
  float Riservato2 = 0.0f;
  float ResistenzaTrazione = 0.0f;      // t
  float CoefficienteSfilamento = 0.0f;  // set to 1 where not positive when first used
  float AngoloInterfaccia = 0.0f;       // degrees
};

struct RecordLivelloRinforzoModello {
  float X = 0.0f;
  float Y = 0.0f;
  float Lunghezza = 0.0f;
  float ResistenzaUnitaria = 0.0f;  // pull-out resistance per metre of embedded length
  float ResistenzaMassima = 0.0f;   // design tensile strength
};

struct RecordTerraRinforzataModello {
  float X = 0.0f;
  float Y = 0.0f;
  std::vector<RecordLivelloRinforzoModello> Livelli;  // 1-based
};

struct RecordCaricoModello {
  float X = 0.0f;
  float Y = 0.0f;
  float Fx = 0.0f;  // t
  float Fy = 0.0f;
  float M = 0.0f;  // t·m
};

struct RecordCaricoDistribuitoModello {
  float Xi = 0.0f;
  float Yi = 0.0f;
  float Xf = 0.0f;
  float Yf = 0.0f;
  float Q = 0.0f;  // t/m²
};

struct ModelloAnalisi {
  // Failure flag of the last preparation: -1 not built, 0 built.
  Flag Fallimento = kVero;

  int16_t NumeroStrati = 0;  // n
  float CoefficienteResistenzaAnalisi = 1.0f;
  float LarghezzaMinimaAnalisi = 2.0f;
  float MagliaModelloXMin = 0.0f, MagliaModelloYMin = 0.0f;
  float MagliaModelloXMax = 0.0f, MagliaModelloYMax = 0.0f;
  float QuotaBedrockModello = 0.0f;
  std::string TipoAcquaModello;  // "F", "P" or empty
  Flag AnalisiDEMNonLineare = kFalso;

  // Sizes handed back to the caller: largest vertex count m, profile and surface vertex counts.
  int VerticiMassimi = 0;
  int VerticiProfilo = 0;
  int VerticiSuperficie = 0;

  // Profile and free-form surface (1-based, metres).
  std::vector<float> ProfiloModelloX, ProfiloModelloY;  // 0..nv
  // 1 when the ground rises with x, -1 when it falls: the side the works reach into. An anchor
  // runs down into the slope, a reinforcement runs from its start into the slope and a wall has
  // its toe on the downhill side; the records hold them for ground rising with x.
  float VersoOpere = 1.0f;
  std::vector<float> SuperficieModelloX, SuperficieModelloY;  // 0..number of surface vertices

  // Stratum lines [vertex, line], 0..m+1 by 0..n+1; line k (1..n-1) is the top of layer k.
  Tabella2D<float> LineeStratiX, LineeStratiY;
  std::vector<int16_t> NumeroVerticiLineeStrati;                // 0..n+1
  Tabella2D<float> PendenzaLineeStrati, IntercettaLineeStrati;  // filled by the slicing

  // Layer polygons, project order.
  std::vector<PoligonoModello> PoligoniModello;  // 0..number of polygons

  // Per-layer properties by analysis layer (bottom-up), internal units.
  std::vector<float> PesoUnitaStrati;         // 0..n+2
  std::vector<float> PesoSaturoStrati;        // 0..n+2; n+1 and n+2 are water (1.0)
  std::vector<float> CoesioneStrati;          // 0..n+1, reduced
  std::vector<float> AttritoStrati;           // 0..n+1, radians, reduced; 0 undrained
  Tabella2D<float> CoesioneAnisotropaStrati;  // [1..2, k]: along the horizontal, the vertical
  Tabella2D<float> AttritoAnisotropoStrati;   // [1..2, k], radians
  std::vector<RecordParametriRoccia> ParametriRocciaModello;  // 0..n+1
  // DEM data by analysis layer (DEM method only): cohesion t/m², displacements m, friction
  // radians, stiffnesses t/m³.
  std::vector<RecordParametriDEM> ParametriDEMAnalisi;

  std::vector<RecordZonaMateriale> ZoneMaterialeModello;   // 1-based
  std::vector<PuntoModello> LineaLimiteRaggi;              // 1-based
  std::vector<RecordLineaAcquaModello> LineeAcquaModello;  // 0..w

  // Works (1-based, only those switched on).
  std::vector<RecordMuroModello> MuriModello;
  std::vector<RecordTiranteModello> TirantiModello;
  std::vector<RecordPaloModello> PaliModello;
  std::vector<RecordRinforzoModello> RinforziModello;
  std::vector<RecordTerraRinforzataModello> TerreRinforzateModello;

  // Loads (same bounds as the project's).
  std::vector<RecordCaricoModello> CarichiConcentratiModello;
  std::vector<RecordCaricoDistribuitoModello> CarichiDistribuitiModello;

  // The constraint points of types 3, 4 and 8 in metres and ParametroVincolo; the single point
  // and the tangent line are read from the project.
  VincoliRicerca VincoliRicercaModello;

  // Settings of the run, copied from the project so that the slice routines and the methods
  // never read it.
  int16_t CondizioneDrenaggio = 0;  // 0 drained, 1 undrained
  Flag SvasoRapido = kFalso;        // rapid drawdown
  Flag AnalisiAnisotropa = kFalso;
  uint8_t TipoTerreno = 0;  // 0 soil, 1 rock
  int16_t TipoSuperficie = kSuperficiCircolari;
  int16_t MetodoCalcolo = kMetodoFellenius;
  int16_t NumeroConci = 10;
  float CoefficienteSismicoKh = 0.0f;
  float CoefficienteSismicoKv = 0.0f;
  float FattoreCorrezioneJanbu = 0.0f;
  int16_t FunzioneInterconcioMP = 0;
  float FattoreSicurezzaPali = 1.0f;  // corrected to 1 below 0.5
  float AccelerazioneMaxSuG = 0.0f;
  uint8_t RiduzioneParametri = 0;
  float FattoreTanPhi = 1.0f;  // the factors in use (1 when not reducing)
  float FattoreCoesione = 1.0f;
  float FattoreCoesioneNonDrenata = 1.0f;
  float FattorePermanentiSfavorevoli = 1.0f;
  float FattorePermanentiFavorevoli = 1.0f;
};

// Display -> internal factors of the four unit kinds.
struct FattoriUnita {
  float Lunghezze = 1.0f;
  float Pesi = 1.0f;
  float Pressioni = 1.0f;
  float Forze = 1.0f;
};

// The factors of the display units in use.
inline FattoriUnita FattoriDaUnita(const UnitaVisualizzazione& u) {
  return {u.FattoreLunghezze, u.FattorePesi, u.FattorePressioni, u.FattoreForze};
}

// Services of the model routines and of the windows that the preparation calls. Any may be
// empty: without the first two the project is read as it is; without the wall outline a wall
// weighs nothing; without the soil window the DEM question only stops the run.
struct ServiziSezione {
  // Line 0 of LineeSezione rebuilt from the base profile and the walls.
  void (*ProfiloConMuri)(Progetto&) = nullptr;
  // Every stratum polygon rebuilt from the section lines (vertex count = upper bound of Punti).
  void (*PoligonoStrato)(Progetto&) = nullptr;
  // Outline area and centroid of a wall with base point (x0, y0), n steps, height H and the
  // dimensions D1 toe, D2 heel, D3 crest (or stem lean), D4 stem base, D5 base slab.
  void (*AreaBaricentroMuro)(float x0, float y0, int16_t n, float H, float D1, float D2, float D3,
                             float D4, float D5, float& area, float& xg, float& yg) = nullptr;
  // Shows the soil-data window modally.
  void (*ApriDatiGeotecnici)() = nullptr;
};

// Builds the analysis model from the project. `superficie` are the vertices (display units,
// 1-based) of the free-form surface under analysis; empty (or only element 0) for circles.
// `svasoRapido` is the run's rapid-drawdown flag, which the user may switch off here.
// On failure (unusable centre grid for circles; an active water table out of range; the DEM
// method without DEM data for every stratum) the model's Fallimento is -1 and the function
// returns false; the messages have been shown through the user port.
bool PreparaModello(Progetto& p, const std::vector<RecordVertice>& superficie,
                    const FattoriUnita& f, const ServiziSezione& servizi, Flag& svasoRapido,
                    ModelloAnalisi& m);

// The soil a pile meets at mid-length, in display units (degrees, display pressure and unit
// weight), with the submerged unit weight under the water; all 0 when there is no stratum.
struct TerrenoAlPalo {
  float Angolo = 0.0f, Coesione = 0.0f, PesoUnita = 0.0f;
};
TerrenoAlPalo TerrenoPalo(const Progetto& p, const ModelloAnalisi& m, const FattoriUnita& f,
                          float x, float yTesta, float lunghezza);

// Rebuilds TerreRinforzateModello from the project's reinforced-earth blocks, in metres.
void PreparaTerreRinforzate(const Progetto& p, const FattoriUnita& f, ModelloAnalisi& m);

// Analysis layer of a polygon number (project order); 0 (no polygon) gives n + 1.
inline int IndiceStratoDaPoligono(const ModelloAnalisi& m, int c) { return m.NumeroStrati - c + 1; }

}  // namespace vardo
