#pragma once
// Foundation checks of the reinforced-earth engine: the limit load of the wall's base by
// Terzaghi or by Brinch Hansen-Vesic (with the seismic inertial reduction of the gamma term)
// and the contact-pressure diagram under the base by the middle-third rule.
// Internal units: m, t, t/m², t/m³; the unit weight of water is 1.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vardo {

// Input and output items of the bearing routines, 1..18 (element 0 unused); the routines
// read items 1..12 and write 13..18.
using DatiCaricoLimiteTR = std::array<float, 19>;

// Indexes of DatiCaricoLimiteTR.
enum VoceCaricoLimite : std::size_t {
  kCaricoPhi = 1,    // friction angle of the foundation soil, degrees
  kCaricoGamma = 2,  // unit weight of the foundation soil (gamma term)
  kCaricoCoesione = 3,
  kCaricoProfondita = 4,  // depth D
  kCaricoGammaSopra = 5,  // unit weight of the soil above the base level (q term)
  kCaricoLarghezza = 6,   // B
  kCaricoLunghezza = 7,   // L; 0: strip
  kCaricoEccentricitaB = 8,
  kCaricoEccentricitaL = 9,
  kCaricoH = 10,
  kCaricoV = 11,
  kCaricoAcqua = 12,  // 0 dry, 1 water at the base level
  kCaricoBPrimo = 13,
  kCaricoLPrimo = 14,
  kCaricoTermineQ = 15,
  kCaricoTermineC = 16,
  kCaricoTermineGamma = 17,
  kCaricoTermineAcqua = 18,
};

// Factors of one bearing calculation. Every one but zGamma is set to 0 on entry.
struct FattoriCaricoLimite {
  float Nq = 0.0f;
  float NGamma = 0.0f;
  float Nc = 0.0f;
  float sq = 0.0f;
  float sc = 0.0f;
  float sGamma = 0.0f;
  float iq = 0.0f;
  float ic = 0.0f;
  float iGamma = 0.0f;
  float BPrimo = 0.0f;
  float zGamma = 0.0f;
};

// Inertial factor of the gamma term; phi in radians. kh at or beyond tan phi is the limit of
// the formula (z = 0); any other failure gives z = 1.
void FattoreInerziale(float kh, float khi, float phiRad, float& z);

// Terzaghi's Kp-gamma, linear between the table angles; 0 outside 0..50 degrees.
double KpGammaTerzaghi(double phiGradi);

// Both return the limit load per unit length of wall, B' x (sum of the four terms). The
// inertial reduction applies when khi > 0 and the flag is -1.
void CaricoLimiteTerzaghi(DatiCaricoLimiteTR& dati, float& caricoLimite, int16_t flagInerziale,
                          float kh, float khi, FattoriCaricoLimite& f);
void CaricoLimiteHansenVesic(DatiCaricoLimiteTR& dati, float& caricoLimite, int16_t flagInerziale,
                             float kh, float khi, FattoriCaricoLimite& f);

// Contact pressure, rows 1..2 and columns 1..3 used: (1,1) abscissa of the resultant, (2,1) base
// width; column 2 = (pressure, abscissa) of the first end of the diagram, column 3 of the second.
using PressioniFondazione = std::array<std::array<float, 4>, 3>;

// V vertical resultant, M its moment about the toe xA, xB the heel. The array is cleared first;
// a base without width or a resultant at an edge leaves the pressures at 0.
void DiagrammaPressioniFondazione(float V, float M, float xA, float xB, PressioniFondazione& p);

}  // namespace vardo
