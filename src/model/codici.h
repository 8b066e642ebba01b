#pragma once
// Codes the project stores as plain numbers. The records keep their integer fields (the
// project file writes them as they stand); these enums give the values names, and being
// unscoped with the field's own width they compare with a field and assign to it as they are.
#include <cstdint>

namespace vardo {

// Progetto::ModoProgetto, the program mode.
enum ModoProgramma : int32_t {
  kModoStandard = 0,
  kModoProfessionale = 1,  // the mode of every new start and of a file without one
  kModoSezioni = 2,        // geotechnical sections (a .ESP file on the command line)
  kModoRPX = 3,            // models of the sibling programs, opened from their exchange files
  kModoQLNEditor = 4,      // a QLN file opened from the editor
  kModoTerreRinforzate = 5,
  kModoHZT = 6,
  kModoQLN = 7,
  kModoTermola = 8,
  kModoKVor = 9,  // client editions, chosen by the mode file
  kModoVKB = 10,
  kModoCalvom = 11,
};

// The modes of models opened from a sibling program that bring a structure outline of their
// own (OperaImportataX/Y): it is drawn, and every trial circle encloses it.
constexpr bool ModoConStrutturaImportata(int32_t modo) {
  return modo == kModoRPX || modo == kModoQLNEditor || modo == kModoHZT || modo == kModoQLN ||
         modo == kModoTermola;
}

// The two client editions, which keep to circular surfaces and show no new-project choice.
constexpr bool EdizioneCliente(int32_t modo) { return modo == kModoKVor || modo == kModoCalvom; }

// RecordModelloSezione::MetodoCalcolo, the analysis method.
enum MetodoAnalisi : int16_t {
  kMetodoNessuno = 0,  // not chosen yet
  kMetodoFellenius = 1,
  kMetodoBishop = 2,
  kMetodoJanbu = 3,
  kMetodoBell = 4,
  kMetodoDEM = 5,  // free-form surfaces only
  kMetodoSarma = 6,
  kMetodoSpencer = 7,
  kMetodoMorgensternPrice = 8,
  kMetodoZengLiang = 9,
};

// RecordModelloSezione::TipoSuperficie.
enum TipoSuperficieScorrimento : int16_t {
  kSuperficiCircolari = 1,
  kSuperficiQualsiasi = 2,  // free-form, polygonal surfaces
};

// RecordModelloSezione::TipoRicerca, the constraint of the circular search.
enum TipoRicercaCerchi : int16_t {
  kRicercaMaglia = 0,  // no constraint: the grid of centres alone
  kRicercaPunto = 1,
  kRicercaRaggioDato = 2,  // one given circle; also the mode of AnalisiCentro for one radius
  kRicercaTrePunti = 3,
  kRicercaDuePunti = 4,  // two points over an angle range
  kRicercaTangente = 6,
  kRicercaDuePuntiBis = 7,  // a second form of type 4
  kRicercaZone = 8,         // two points with entry and exit intervals
  kRicercaSeriePunti = 9,
};

// RecordModelloSezione::ModoVisualizzazioneSuperfici, which analysed surfaces are drawn.
enum VisualizzazioneSuperfici : int16_t {
  kVisualizzaFiltrate = 1,  // those whose shown flag is set
  kVisualizzaCritica = 2,
  kVisualizzaCorrente = 3,  // SuperficieCorrente
};

// RecordModelloSezione::VistaRisultati, what the results view adds to the section.
enum VistaRisultatiCodice : int16_t {
  kVistaSuperfici = 0,  // the surfaces and the centre mesh
  kVistaMappaColori = 1,
  kVistaFsNodi = 2,  // the safety factor at the grid nodes
  kVistaIsolinee = 3,
};

}  // namespace vardo
