#pragma once
// Seismic coefficients of the 2008 Italian standards: site and topographic amplification, the
// reduction coefficient beta, the sheet-pile rule and the pseudo-static kh and kv of the four
// limit states SLO, SLD, SLV, SLC (elements 1..4 of StatiLimite).
#include <string>

namespace vardo {

struct Progetto;
struct RecordParametriSismiciSito;

// Three values of g, each where the rules put it.
inline constexpr double kGCoefficienti = 9.806;  // Ss, kh, the sheet-pile rule, the zone
inline constexpr double kGBande = 9.81;          // ag/g bands of beta, amax/g of the general data
inline constexpr double kGReport = 9.80665;      // the site-report import

// Warning of a sheet-pile wall whose allowed displacement exceeds 0.005 H.
inline constexpr const char* kAvvisoSpostamento = "Attenzione us>=0.005H";

double CoefficienteSs(const std::string& categoria, double ag, double f0);
double CoefficienteSt(const std::string& categoria);
double CalcolaAmax(double ss, double st, double ag);
double CoefficienteBeta(const std::string& categoria, int tipoOpera, double ag);
double AlfaParatia(const std::string& categoria, double altezza);
double BetaParatia(double spostamento);

// kh, kv, beta, amax and alpha of the four limit states from the record's inputs. Shows the
// displacement warning for sheet piles, and a warning naming a soil or topographic category
// the rules do not amplify (its coefficients come out zero).
void CalcolaCoefficientiSismici(RecordParametriSismiciSito& sito);

// A new project: the site data, the computed coefficients and the zone-method block cleared.
void AzzeraParametriSismici(Progetto& p);

}  // namespace vardo
