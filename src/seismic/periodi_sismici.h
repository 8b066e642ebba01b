#pragma once
// The chain from the nominal life of a work to the return periods of the four limit states,
// the zone from the SLV ground acceleration, and the address of the seismic-parameter page.
#include <string>

namespace vardo {

struct RecordParametriSismiciSito;

// Nominal life VN of a construction type: 1 -> 10, 2 -> 50, 3 -> 100 years, else 0.
double VitaNominaleTipo(int tipo);

struct VitaRiferimento {
  double vn = 0.0;         // the VN used
  bool vnDelTipo = false;  // a negative VN was replaced by the type's
  double vr = 0.0;         // reference period VR, years
};

// VR = VN x CU (CU 0.7, 1.0, 1.5, 2.0 for the use classes 1..4; another class gives 0), at
// least 35 years as the standard requires; a VN that is not positive gives 0.
VitaRiferimento CalcolaVitaRiferimento(int classe, double vn, int tipoCostruzione);

// TR of limit state i (1 SLO .. 4 SLC) over the reference period: -VR / ln(1 - PVR), kept in
// 30..2475 and rounded to whole years, halves to even.
double CalcolaPeriodoRitorno(int statoLimite, double vr);

// Zone 1..4 of a ground acceleration x = ag/g taken in single precision and rounded to two
// decimals (halves to even); 0 for a value that compares with nothing.
int IndividuaZona(float x);

// Address of the seismic-parameter page for the stored site: the host (an http or https
// address without a trailing slash), the page's path and, when the site is known, a query
// whose values are percent-encoded so that no site text can add parameters of its own.
std::string IndirizzoPaginaParametriSismici(const std::string& host,
                                            const RecordParametriSismiciSito& sito);

// Percent-encoding of a query value: everything but letters, digits and "-._~".
std::string CodificaValoreIndirizzo(const std::string& testo);

}  // namespace vardo
