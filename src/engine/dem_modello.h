#pragma once
// The block model of the sliding mass and its linear system K·d = F: block i is slice i,
// corners 1 bottom-left, 2 top-left, 3 top-right, 4 bottom-right (clockwise, y upward); face k
// runs from corner k to corner k + 1 (1 left side, 2 ground surface, 3 right side, 4 base).
// Unknowns of block i at 3i-2, 3i-1, 3i: u, v of the centroid and the rotation ω.
#include <vector>

#include "engine/dem_dati.h"

namespace vardo {

// k̄n = Σ kn ÷ N and ρ = Σ (kn ÷ kt, or 3 where kt ≤ 0) ÷ N over the DEM entries 1.., with N
// the number of soil layers (element 1 of each entry's stiffness arrays).
void ParametriRigidezzaDEM(const std::vector<RecordParametriDEM>& parametri,
                           int numeroStratiTerreno, double& knMedio, double& rho);

// Corners 1..4 of every block from the slice sides.
void VerticiBlocchi(const StatoLavoro& s, StatoDEM& d);
// Corner 0 = corner 4, signed areas and centroids (left at 0 for a block of no area).
void BaricentriBlocchi(StatoDEM& d);
// Corner 5 = corner 1.
void ChiudiBlocchi(StatoDEM& d);
// Angle of the inward normal of a face running (dx, dy) on a clockwise outline; 0 for a
// face of no length.
double AngoloNormale(double dx, double dy);
// Cosine and sine of a face angle, exact on the axis directions so that a level or vertical
// face carries no spurious coupling.
void SenoCosenoFaccia(double theta, double& seno, double& coseno);
// Midpoints, lever arms, lengths and normal angles of faces 1..4.
void GeometriaFacce(StatoDEM& d);
// Face 1 faces block i - 1, face 3 block i + 1; 0 at the ends and on faces 2 and 4.
void AdiacenzaBlocchi(StatoDEM& d);

// Load vector: gravity, kh on the soil weight, and the horizontal forces of walls
// (ForzaMuriConci), piles, reinforcements and concentrated loads standing strictly inside the
// slice. Anchor forces are not loads of the block model; vertical load components are in the
// slice weights already.
void CarichiBlocchiDEM(const IngressoDEM& in, const StatoLavoro& s, StatoDEM& d);

// Global stiffness from one spring set per face; the ground-surface faces and the right side
// of the last block carry none.
void AssemblaRigidezza(StatoDEM& d);
// Rows of block q rebuilt from its faces' present stiffness (after a face is softened).
void AggiornaRigidezzaBlocco(StatoDEM& d, int q);

// Builds the whole model of the slices in s: stiffness parameters, blocks, faces, loads and
// matrix, with every face starting at k̄n.
void CostruisciModelloDEM(const IngressoDEM& in, const StatoLavoro& s, StatoDEM& d);

}  // namespace vardo
