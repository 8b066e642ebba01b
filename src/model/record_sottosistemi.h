#pragma once
// Records of the project that other subsystems give meaning to (seismic data, accelerograms,
// reinforced earth, DEM, trench, search results, analysed surfaces, stored drawing objects).
// They are held, saved and reset with the project; their field order and widths are fixed here.
#include "model/tipi_record.h"

namespace vardo {

// Placeholders until the layouts are filled in.
struct RecordSuperficie { template <class V> void Campi(V&) {} };
struct RecordConcio { template <class V> void Campi(V&) {} };
struct ReinforcedEarthTypology { template <class V> void Campi(V&) {} };
struct ReinforcementProduct { template <class V> void Campi(V&) {} };
struct RecordStatoLimite { template <class V> void Campi(V&) {} };
struct RecordParametriSismiciSito { template <class V> void Campi(V&) {} };
struct RecordDatiAccelerogramma { template <class V> void Campi(V&) {} };
struct RecordDatiMomentoPlastico { template <class V> void Campi(V&) {} };
struct RecordImpostazioniMappa { template <class V> void Campi(V&) {} };
struct RecordParametriDEM { template <class V> void Campi(V&) {} };
struct RecordRisultatoRicerca { template <class V> void Campi(V&) {} };
struct RecordDatiScavo { template <class V> void Campi(V&) {} };
struct RecordPiezometro { template <class V> void Campi(V&) {} };
struct RecordElementoRinforzo { template <class V> void Campi(V&) {} };
struct RecordDatiTrincea { template <class V> void Campi(V&) {} };
struct RecordOggettoDisegno { template <class V> void Campi(V&) {} };
struct RecordDatiSismiciZona { template <class V> void Campi(V&) {} };
struct RecordConcioDEM { template <class V> void Campi(V&) {} };
struct RecordRisultatoDEM { std::vector<RecordConcioDEM> Conci; };
struct UscitaIsolinee {};

inline void AzzeraIsolinee(RecordImpostazioniMappa&, UscitaIsolinee&) {}

}  // namespace vardo
