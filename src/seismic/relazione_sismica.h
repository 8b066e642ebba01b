#pragma once
// The seismic sections of the calculation report: the zone-method data and the 2008-standard
// site data, written at the end of the report document. Texts are literal Italian.
#include <string>

#include "model/record_sottosistemi.h"

namespace vardo {

class ControlloTesto;

// A number with "0.0###" and the report's decimal separator.
std::string FormatoNumeroSismico(double valore, char separatore);

// The zone-method section; nothing when AmaxOpcm or the zone is not above 0. True when
// something was written.
bool RelazioneSismicaOPCM(ControlloTesto& testo, const RecordDatiSismiciZona& z, char separatore);

// The 2008-standard section with its two tables; nothing when ag of SLO is below 1e-8. With
// `separatore` a line of "=" follows the heading.
bool RelazioneSismicaNTC(ControlloTesto& testo, const RecordParametriSismiciSito& s,
                         bool separatore, char separatoreDecimale);

// Hands both writers to the general-data chapter of the calculation report.
void InstallaRelazioneSismica();

}  // namespace vardo
