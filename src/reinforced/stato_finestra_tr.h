#pragma once
// The design window's state and the rules of its drawing canvas that need no window: the
// drawing extent of a typology, the point and layer picks, the help topics of the data pages,
// the status-bar toggles and the load's paths. The drawing state, the shown combination and the
// extent are the print preview's "DTV" record; the margins and the page overlay are the wall
// drawing's record: the window reads and writes those records, never a copy.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "reinforced/impostazioni_disegno_tr.h"

namespace vardo {

// Process-wide values of the design window kept beside the two records.
struct StatoTerreRinforzate {
  std::string PercorsoArchivioRinforzi;  // products archive of the program mode
  std::string PercorsoElencoGeogriglie;  // geogrid list; empty in program mode 9
};
StatoTerreRinforzate& statoTerreRinforzate();

// The mouse modes of the drawing.
inline constexpr int32_t kModoMouseNormale = 0;
inline constexpr int32_t kModoMouseZoomFinestra = 100;
inline constexpr int32_t kModoMouseZoomDinamico = 101;
inline constexpr int32_t kModoMousePanoramica = 102;
inline constexpr int32_t kModoMouseMisura = 136;

// The window's variables: they outlive the window (a second opening keeps them).
struct VariabiliFinestraTR {
  int16_t TipologiaCorrente = 0;               // 1-based into TerreRinforzate; 1 after the load
  std::array<std::string, 6> FileRecentiTR{};  // entries 1..4, most recent first
  int32_t ModoMouse = kModoMouseNormale;
  float ScalaDisegno = 0.0f;  // 0: fit the extent
  float ScalaInizioZoom = 0.0f;
  int16_t StatoZoomFinestra = 0;                   // 2 once the left button went down in mode 100
  float PuntoInizioX = 0.0f, PuntoInizioY = 0.0f;  // world, where a button last went down
  float UltimoPuntoX = 0.0f, UltimoPuntoY = 0.0f;  // world, last point of a drag
  int16_t RinforzoEvidenziato = 0;
  int16_t GraficoAnteprima = 0;
  std::string NomeFileTipologie;
  std::string NodoSelezionato;  // key of the combinations tree node
  std::string TestoInfoVerifiche;
  std::vector<std::string> PaletteGrafici;  // 31 names once loaded
  int16_t PrimaAttivazioneFatta = 0;
};
VariabiliFinestraTR& variabiliFinestraTR();

// The chart kit's palette names, index by index.
const std::vector<std::string>& NomiPaletteGrafici();

struct IngombroTR {
  float XMin = 0.0f, XMax = 0.0f, YMin = 0.0f, YMax = 0.0f;
};

// Drawing extent of typology `tipologia`, margins included. Sets imp.MargineVerticaleTR to 2.
// A typology without vertices (or an index the list does not hold) takes 0..30 by 0..30.
IngombroTR CercaIngombro(const std::vector<ReinforcedEarthTypology>& tipologie, int tipologia,
                         ImpostazioniDisegnoTR& imp);

// First point (1-based) at a distance strictly between 0 and 0.5 world units; 0 for none.
int CercaVertice(const std::vector<VertexTR>& punti, double x, double y);

// First layer r (1-based) with X < x < X + Lt and Y - Lf/2 < y < Y + Lf/2; 0 for none.
int CercaRinforzo(const std::vector<ReinforcedEarthTypology>& tipologie, int tipologia, double x,
                  double y);

// The excavation angle written when vertex i of n is dragged on the geometry page, degrees:
// for the last vertex the direction to the one before it, for the one before the last the
// direction to the last less 180; none for the other vertices or i <= 2.
std::optional<double> AngoloScavoTrascinato(const std::vector<VertexTR>& vertici, int i);

// Help topic of data page `pagina` (0..8) for the status bar's help pane; 0 outside.
int32_t ArgomentoGuidaPaginaTR(int pagina);

// The status-bar panes that show or hide a layer of the drawing.
inline constexpr int32_t kPaneDatiTerreni = 30808;
inline constexpr int32_t kPanePressioniRinforzi = 30809;
inline constexpr int32_t kPaneEtichetteRinforzi = 30810;
// The typology field a toggle pane inverts; null for any other pane.
Flag* CampoPaneTR(ReinforcedEarthTypology& t, int32_t pane);

// Every change of TerreRinforzate or ArchivioRinforzi made by the window marks the project
// modified: both lists are saved with it.
void SegnaModificaTR(Progetto& p);

// The geogrid list of program mode `modo`: none in mode 9, else the per-user copy or the one
// in the data folder.
std::string PercorsoElencoGeogriglie(int32_t modo, const std::filesystem::path& cartellaDati,
                                     const std::string& cartellaUtente);

}  // namespace vardo
