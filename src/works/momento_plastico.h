#pragma once
// The plastic bending moment My of a circular pile section under an axial force N: a
// reinforced-concrete circle with bars on a circle, or a steel tube with an optional concrete
// circle round it. The neutral axis is stepped down from the compressed top edge in equal steps;
// at each depth the section is fully plastic (concrete at fcd where compressed, steel at +-fyd,
// a bar on or below the neutral axis in tension) and gives one pair (N_k, M_k); My is read off
// the pairs by linear interpolation at N.
// Units: m, kN/m2, kN, kN m. Origin at the centre, y upwards; compression is positive, and M is
// positive for compression at the top.
#include <array>
#include <vector>

#include "model/record_sottosistemi.h"

namespace vardo {

// Number of equal depth steps of the scan; the table holds the pure-tension point (depth 0)
// and one pair per step.
inline constexpr int kPassiMomento = 20;

struct TabellaMomento {
  std::array<double, kPassiMomento + 1> N{};
  std::array<double, kPassiMomento + 1> M{};
};

struct BarraSezione {
  double x = 0;
  double y = 0;
  double Diametro = 0;
};

struct RisultatoMomento {
  double My = 0;        // kN m
  bool Errore = false;  // no result: the window shows "--"
};

// The area of a circle of diameter D above a neutral axis at depth x from its top edge (the
// circular segment): 0 for x <= 0, the whole circle for x >= D.
double AreaCompressaCerchio(double D, double x);

// The area of the annulus between D_o and D_i above a neutral axis at depth x from the outer
// top edge: the difference of the two circles' segments cut by the same line.
double AreaCompressaCorona(double Do, double Di, double x);

// n bars of diameter d_b on the circle of radius D/2 - c, 360/n degrees apart, the first on the
// positive x axis.
std::vector<BarraSezione> PosizioniBarre(double D, int n, double db, double copriferro);

// The first interval k with N_k <= N < N_(k+1) (the last one closed at N_20) gives My by linear
// interpolation; false when N lies outside [N_0, N_20].
bool InterpolaMomento(const TabellaMomento& t, double N, double& My);

// Reinforced-concrete circle of diameter D. Error when D, fcd or fyd is not above 0 or N lies
// outside the table. The table, when asked for, is filled whenever the section is valid.
RisultatoMomento MomentoPlasticoSezioneCA(double D, double fcd,
                                          const std::vector<BarraSezione>& barre, double fyd,
                                          double N, TabellaMomento* tabella = nullptr);

// Steel tube D_o/D_i with, when the concrete counts, the concrete circle D_c less the steel
// it holds; one neutral axis for both, the scan over the larger of D_c and D_o. Error when D_o
// is not above 0, D_i is negative or not below D_o, or N lies outside the table.
RisultatoMomento MomentoPlasticoTubolare(double Dc, double Do, double Di, double fyd, double fcd,
                                         double N, bool contaCalcestruzzo,
                                         TabellaMomento* tabella = nullptr);

// The window's entry: section kind 0 is reinforced concrete (bars from the record), any other
// kind the tube (D_i = D_o - 2t; the concrete counts when EscludiContributoCalcestruzzo is 0).
RisultatoMomento CalcolaMomento(int tipoSezione, const RecordDatiMomentoPlastico& d);

}  // namespace vardo
