/*
 * Builds the linear system of the rigid-block model: slice sides become block corners, corners
 * give centroids, lever arms and face normals, and the springs of the active faces are summed into
 * a dense stiffness matrix. CostruisciModelloDEM runs the steps in order of dependence, and all of
 * them work on the shared StatoDEM. A face writes only to the rows of its own block, so
 * AggiornaRigidezzaBlocco can rebuild one block after a change in RigidezzaFacce without a full
 * assembly.
 */
#include "engine/dem_modello.h"

#include <array>
#include <cmath>

#include "model/array_util.h"

namespace vardo {
namespace {

using Matrice3 = std::array<std::array<double, 3>, 3>;

Matrice3 Prodotto(const Matrice3& P, const Matrice3& Q) {
  Matrice3 R{};
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      for (int c = 0; c < 3; ++c) R[a][b] += P[a][c] * Q[c][b];
  return R;
}

Matrice3 Trasposta(const Matrice3& P) {
  Matrice3 R{};
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) R[a][b] = P[b][a];
  return R;
}

// The springs of a face: switched off on the ground surface, where nothing bears, and on the
// right side of the last block, which has no neighbour to bear against.
bool MollaAttiva(const StatoDEM& d, int i, int k) {
  if (k == kFacciaTerreno) return false;
  if (k == kFacciaDestra && i == d.NumeroBlocchi) return false;
  return true;
}

// The facing side of neighbour g seen from block i.
int FacciaOpposta(int i, int g) { return g < i ? kFacciaDestra : kFacciaSinistra; }

// Adds the contributions of face k of block i to the rows of block i.
void AggiungiFaccia(StatoDEM& d, int i, int k) {
  if (!MollaAttiva(d, i, k)) return;
  const double L = d.LunghezzaFaccia(k, i);
  if (L == 0) return;
  const double kn = d.RigidezzaFacce(k, i);
  double s = 0, c = 1;
  SenoCosenoFaccia(d.AngoloNormaleFaccia(k, i), s, c);
  const double rx = d.BraccioFacciaX(k, i), ry = d.BraccioFacciaY(k, i);
  const Matrice3 R{{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
  // To gives minus the displacement of the face midpoint, -(u - ry·ω) along x; Tn below gives the
  // neighbour's with a plus sign, so together they yield neighbour minus own.
  const Matrice3 To{{{-1, 0, ry}, {0, -1, -rx}, {0, 0, -1}}};
  // The rotational term is that of a uniform spring bed, k·L³/12. It takes the mean stiffness, so
  // softening the face leaves it unchanged.
  const Matrice3 D{{{kn * L, 0, 0},
                    {0, kn / d.RapportoRigidezzeDEM * L, 0},
                    {0, 0, d.RigidezzaNormaleMediaDEM * L * L * L / 12.0}}};
  const Matrice3 B = Prodotto(R, To);
  const Matrice3 BtD = Prodotto(Trasposta(B), D);
  const Matrice3 Kii = Prodotto(BtD, B);
  const int r0 = 3 * i - 3;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) d.MatriceRigidezzaDEM(r0 + a + 1, r0 + b + 1) += Kii[a][b];
  const int g = d.BloccoAdiacente(k, i);
  // The base and the left side of the first block have no neighbour: their springs react against
  // fixed ground and add only the diagonal term.
  if (g < 1 || g > d.NumeroBlocchi) return;
  const int kg = FacciaOpposta(i, g);
  const double rxg = d.BraccioFacciaX(kg, g), ryg = d.BraccioFacciaY(kg, g);
  const Matrice3 Tn{{{1, 0, -ryg}, {0, 1, rxg}, {0, 0, 1}}};
  const Matrice3 Kig = Prodotto(BtD, Prodotto(R, Tn));
  const int c0 = 3 * g - 3;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b) d.MatriceRigidezzaDEM(r0 + a + 1, c0 + b + 1) += Kig[a][b];
}

}  // namespace

// Takes the mean of the ratios, not the ratio of the means: kn 1000 and 3000 with kt 500 and 1000
// over 2 layers give knMedio 2000 and rho (2 + 3) / 2 = 2.5. An entry without a positive kt counts
// as ratio 3.
void ParametriRigidezzaDEM(const std::vector<RecordParametriDEM>& parametri,
                           int numeroStratiTerreno, double& knMedio, double& rho) {
  double somma = 0, sommaRapporti = 0;
  for (std::size_t e = 1; e < parametri.size(); ++e) {
    const auto& r = parametri[e];
    const double kn = r.RigidezzaNormale.size() > 1 ? r.RigidezzaNormale[1] : 0.0;
    const double kt = r.RigidezzaTangenziale.size() > 1 ? r.RigidezzaTangenziale[1] : 0.0;
    somma += kn;
    sommaRapporti += kt > 0 ? kn / kt : 3.0;
  }
  const double N = numeroStratiTerreno > 0 ? numeroStratiTerreno : 1;
  knMedio = somma / N;
  rho = sommaRapporti / N;
}

// Corners run left base, left ground, right ground, right base, so face k goes from corner k to k
// + 1 and matches the face constants.
void VerticiBlocchi(const StatoLavoro& s, StatoDEM& d) {
  for (int i = 1; i <= d.NumeroBlocchi; ++i) {
    d.VerticiBloccoX(1, i) = s.XLatiConci[i - 1];
    d.VerticiBloccoY(1, i) = s.YSuperficieLatiConci[i - 1];
    d.VerticiBloccoX(2, i) = s.XLatiConci[i - 1];
    d.VerticiBloccoY(2, i) = s.YProfiloLatiConci[i - 1];
    d.VerticiBloccoX(3, i) = s.XLatiConci[i];
    d.VerticiBloccoY(3, i) = s.YProfiloLatiConci[i];
    d.VerticiBloccoX(4, i) = s.XLatiConci[i];
    d.VerticiBloccoY(4, i) = s.YSuperficieLatiConci[i];
  }
}

// Shoelace sums over the four edges, with corner 0 standing for corner 4. For clockwise corners A
// is negative, but the sign cancels in the centroid: a unit square at the origin gives A = -1, Sx
// = -1.5 and x = 0.5. With zero area the division is skipped.
void BaricentriBlocchi(StatoDEM& d) {
  for (int i = 1; i <= d.NumeroBlocchi; ++i) {
    d.VerticiBloccoX(0, i) = d.VerticiBloccoX(4, i);
    d.VerticiBloccoY(0, i) = d.VerticiBloccoY(4, i);
    double A = 0, Sx = 0, Sy = 0;
    for (int j = 0; j <= 3; ++j) {
      const double xj = d.VerticiBloccoX(j, i), yj = d.VerticiBloccoY(j, i);
      const double xk = d.VerticiBloccoX(j + 1, i), yk = d.VerticiBloccoY(j + 1, i);
      const double a = (xj * yk - xk * yj) / 2.0;
      A += a;
      Sx += a * (xj + xk);
      Sy += a * (yj + yk);
    }
    d.AreaBlocco[i] = A;
    if (A != 0) {
      d.BaricentroBloccoX[i] = Sx / 3.0 / A;
      d.BaricentroBloccoY[i] = Sy / 3.0 / A;
    }
  }
}

// Face 4 ends at corner 5, so this must run before GeometriaFacce.
void ChiudiBlocchi(StatoDEM& d) {
  for (int i = 1; i <= d.NumeroBlocchi; ++i) {
    d.VerticiBloccoX(5, i) = d.VerticiBloccoX(1, i);
    d.VerticiBloccoY(5, i) = d.VerticiBloccoY(1, i);
  }
}

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// Right angles get exact values because std::cos(kPi / 2) is about 6e-17, which would leave small
// spurious couplings between normal and tangential directions in the matrix.
void SenoCosenoFaccia(double theta, double& seno, double& coseno) {
  if (theta == 0) {
    seno = 0, coseno = 1;
  } else if (theta == kPi / 2) {
    seno = 1, coseno = 0;
  } else if (theta == -kPi / 2) {
    seno = -1, coseno = 0;
  } else if (theta == kPi) {
    seno = 0, coseno = -1;
  } else {
    seno = std::sin(theta);
    coseno = std::cos(theta);
  }
}

// Direction of the normal to the right of the edge (dx, dy), which points inward for clockwise
// corners. An upward left side gives 0, a level ground face -π/2, a downward right side π, a level
// base π/2; an edge of no length gives 0.
double AngoloNormale(double dx, double dy) {
  if (dy < 0) return kPi - std::atan(dx / dy);
  if (dy > 0) return -std::atan(dx / dy);
  if (dx > 0) return -kPi / 2;
  if (dx < 0) return kPi / 2;
  return 0;
}

void GeometriaFacce(StatoDEM& d) {
  for (int i = 1; i <= d.NumeroBlocchi; ++i) {
    for (int k = 1; k <= kFacceBlocco; ++k) {
      const double x1 = d.VerticiBloccoX(k, i), y1 = d.VerticiBloccoY(k, i);
      const double x2 = d.VerticiBloccoX(k + 1, i), y2 = d.VerticiBloccoY(k + 1, i);
      d.PuntoMedioFacciaX(k, i) = (x1 + x2) / 2;
      d.PuntoMedioFacciaY(k, i) = (y1 + y2) / 2;
      d.BraccioFacciaX(k, i) = d.PuntoMedioFacciaX(k, i) - d.BaricentroBloccoX[i];
      d.BraccioFacciaY(k, i) = d.PuntoMedioFacciaY(k, i) - d.BaricentroBloccoY[i];
      d.LunghezzaFaccia(k, i) = std::hypot(x2 - x1, y2 - y1);
      d.AngoloNormaleFaccia(k, i) = AngoloNormale(x2 - x1, y2 - y1);
    }
  }
}

void AdiacenzaBlocchi(StatoDEM& d) {
  const int n = d.NumeroBlocchi;
  for (int i = 1; i <= n; ++i) {
    for (int k = 1; k <= kFacceBlocco; ++k) d.BloccoAdiacente(k, i) = 0;
    if (i > 1) d.BloccoAdiacente(kFacciaSinistra, i) = i - 1;
    if (i < n) d.BloccoAdiacente(kFacciaDestra, i) = i + 1;
  }
}

void CarichiBlocchiDEM(const IngressoDEM& in, const StatoLavoro& s, StatoDEM& d) {
  Redim(d.CarichiDEM, d.NumeroIncogniteDEM);
  for (int i = 1; i <= d.NumeroBlocchi; ++i) {
    const double x0 = s.XLatiConci[i - 1], x1 = s.XLatiConci[i];
    // A positive coefficient pushes towards negative x; the product is rounded to single precision
    // before the other terms are added in double.
    double Fx = static_cast<float>(-in.CoefficienteSismicoKh * s.PesoConciSisma[i]);
    Fx += s.ForzaMuriConci[i];
    Fx += s.ForzaOpereConci[i];
    Fx += s.ForzaRinforziConci[i];
    for (std::size_t c = 1; c < in.CarichiConcentratiModello.size(); ++c) {
      const CaricoDEM& q = in.CarichiConcentratiModello[c];
      // Both bounds are strict, so a load on a side shared by two slices is not counted twice.
      if (q.X > x0 && q.X < x1) Fx -= q.Fx;
    }
    const std::size_t b = 3 * static_cast<std::size_t>(i);
    d.CarichiDEM[b - 2] = Fx;
    d.CarichiDEM[b - 1] = -static_cast<double>(s.PesoConci[i]);
    // The forces are applied at the centroid, so they give no moment.
    d.CarichiDEM[b] = 0;
  }
}

void AssemblaRigidezza(StatoDEM& d) {
  d.MatriceRigidezzaDEM.Dimensiona(d.NumeroIncogniteDEM, d.NumeroIncogniteDEM);
  for (int i = 1; i <= d.NumeroBlocchi; ++i)
    for (int k = 1; k <= kFacceBlocco; ++k) AggiungiFaccia(d, i, k);
}

void AggiornaRigidezzaBlocco(StatoDEM& d, int q) {
  if (q < 1 || q > d.NumeroBlocchi) return;
  // AggiungiFaccia only adds, so the whole rows, neighbour columns included, must be cleared first
  // or the old stiffness would be counted again.
  for (int r = 3 * q - 2; r <= 3 * q; ++r)
    for (int c = 1; c <= d.NumeroIncogniteDEM; ++c) d.MatriceRigidezzaDEM(r, c) = 0;
  for (int k = 1; k <= kFacceBlocco; ++k) AggiungiFaccia(d, q, k);
}

void CostruisciModelloDEM(const IngressoDEM& in, const StatoLavoro& s, StatoDEM& d) {
  d.Dimensiona(s.NumeroConci);
  ParametriRigidezzaDEM(in.ParametriDEMAnalisi, in.NumeroStratiTerreno, d.RigidezzaNormaleMediaDEM,
                        d.RapportoRigidezzeDEM);
  // Every face starts from the mean stiffness, so softening done on an earlier surface does not
  // carry over.
  for (int i = 1; i <= d.NumeroBlocchi; ++i)
    for (int k = 1; k <= kFacceBlocco; ++k) d.RigidezzaFacce(k, i) = d.RigidezzaNormaleMediaDEM;
  VerticiBlocchi(s, d);
  BaricentriBlocchi(d);
  ChiudiBlocchi(d);
  GeometriaFacce(d);
  AdiacenzaBlocchi(d);
  CarichiBlocchiDEM(in, s, d);
  // Comes last because it needs the lengths, angles, lever arms, adjacency and stiffness of all
  // faces.
  AssemblaRigidezza(d);
}

}  // namespace vardo
