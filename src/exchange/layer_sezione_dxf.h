#pragma once
// The layers of the section's DXF export: each kind of line on a layer of its own, listed with
// its colour in the file's layer table so that a CAD user can switch them. The ground profile,
// the stratum boundaries and the water table are also written as polylines on the layers the
// section import reads by default ("0", "1", "2", ... and "W"), so that the export imports back.
#include <cstdint>

namespace vardo {

struct LayerSezioneDxf {
  const char* nome;
  int16_t colore;  // DXF colour index
};

inline constexpr LayerSezioneDxf kLayerLineeSezione{"SEZIONE", 7};
inline constexpr LayerSezioneDxf kLayerFalde{"FALDE", 5};
inline constexpr LayerSezioneDxf kLayerPiezometriche{"PIEZOMETRICHE", 4};
inline constexpr LayerSezioneDxf kLayerSubstrato{"SUBSTRATO", 8};
inline constexpr LayerSezioneDxf kLayerOpere{"OPERE", 3};
inline constexpr LayerSezioneDxf kLayerMaglia{"MAGLIA_CENTRI", 9};
inline constexpr LayerSezioneDxf kLayerPiezometri{"PIEZOMETRI", 4};
inline constexpr LayerSezioneDxf kLayerProve{"PROVE", 6};
inline constexpr LayerSezioneDxf kLayerOggetti{"OGGETTI", 7};
inline constexpr LayerSezioneDxf kLayerRisultati{"RISULTATI", 1};
inline constexpr LayerSezioneDxf kLayerQuote{"QUOTE", 7};
inline constexpr LayerSezioneDxf kLayerStrutture{"STRUTTURE_IMPORTATE", 30};
inline constexpr LayerSezioneDxf kLayerCarichi{"CARICHI", 2};
inline constexpr LayerSezioneDxf kLayerLegenda{"LEGENDA", 7};

// The polylines the import reads: the profile, boundary i on layer "i", the water table.
inline constexpr LayerSezioneDxf kLayerProfilo{"0", 3};
inline constexpr int16_t kColoreConfini = 6;
inline constexpr LayerSezioneDxf kLayerFaldaImport{"W", 5};

inline constexpr LayerSezioneDxf kLayerEcoSezione[] = {
    kLayerLineeSezione, kLayerFalde,      kLayerPiezometriche, kLayerSubstrato, kLayerOpere,
    kLayerMaglia,       kLayerPiezometri, kLayerProve,         kLayerOggetti,   kLayerRisultati,
    kLayerQuote,        kLayerStrutture,  kLayerCarichi,       kLayerLegenda};

}  // namespace vardo
