#pragma once
// The centre-grid page and the analysis-options page of the side panel, without widgets: what
// each page shows of the project (its fill) and how its typed texts and control states go back
// into the project (its apply). The windows copy these states into and out of their controls.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/preferenze.h"
#include "model/progetto.h"
#include "model/superficie_disegno.h"

namespace vardo {

// ---- centre grid ---------------------------------------------------------------------------

// Control indexes of the grid page's edit fields (TxtMagliaC).
inline constexpr int kCampoNumX = 5;
inline constexpr int kCampoNumY = 6;
inline constexpr int kCampoXMin = 9;   // left edge
inline constexpr int kCampoYMin = 10;  // bottom edge
inline constexpr int kCampoXMax = 11;  // right edge
inline constexpr int kCampoYMax = 12;  // top edge

struct StatoPaginaMaglia {
  std::array<std::string, 13> TxtMagliaC;  // only the indexes above are used
  bool ChKQuotaMaglia = false;             // coordinate labels of the grid
  bool ChKQuotaFs = false;                 // safety factors at the grid nodes
  Colore ColorPickerMaglia = 0;            // RGB
};

// Load_Maglia_Centri: the counts, the four edges, the two label flags and the grid colour.
void RiempiPaginaMaglia(StatoPaginaMaglia& s, const Progetto& p,
                        const RecordOpzioniVisualizzazione& v, char separatore);

// The four edges of a grid dragged on the canvas, written into the page's edge fields.
void ScriviBordiPagina(StatoPaginaMaglia& s, float xMin, float yMin, float xMax, float yMax,
                       char separatore);

enum class EsitoMaglia {
  Applicata,
  ConteggiNonValidi,  // an interval count that is not a whole number above 0
  BordiNonValidi,     // left not below right, or bottom not below top
  TroppiNodi,         // more nodes than a project file holds
  NonNumerico,        // a field whose text is not a number as a whole ("4o,5")
};

// Language id and default text of the message of a refused page (0 for Applicata).
int32_t IdMessaggioMaglia(EsitoMaglia esito);
std::string MessaggioMaglia(EsitoMaglia esito);

// The language id of the caption of a field of the page (kCampoNumX ... kCampoYMax).
int32_t IdEtichettaCampoMaglia(int campo);

// CmdOkMaglia: every field must be a number as a whole (a decimal comma or point), the counts
// rounded to the nearest whole number (a half to the even one). A field that is no number or a
// grid the search cannot walk (counts not above 0, edges reversed or equal) is refused, the
// field at fault goes to campo, and nothing is written; otherwise the grid, the two flags and
// the colour are stored and the project is marked modified.
EsitoMaglia ApplicaPaginaMaglia(const StatoPaginaMaglia& s, Progetto& p,
                                RecordOpzioniVisualizzazione& v, int* campo = nullptr);

// ---- analysis options ----------------------------------------------------------------------

inline constexpr int32_t kIdTestoLarghezzaMinima = 852;
inline constexpr float kLarghezzaMinimaPredefinita = 5.0f;  // length unit

struct StatoPaginaOpzioni {
  // List positions, -1 when nothing is chosen.
  int CmbOpzioniAnalisiD = -1;  // drained, undrained
  int CmbOpzioniAnalisiFalda = -1;
  int CmbOpzioniAnalisiFunzMp = -1;  // Morgenstern-Price interslice function
  int CmbOpzioniAnalisiDEM = -1;
  bool ChkOpzAEsc = false;  // ticked: circles entering and leaving on one segment are discarded
  std::string LblOpzAEseg;  // caption with the length unit
  std::string TextE;        // narrowest surface
  std::string CmbJanbu;
  bool Chkrid = false;       // nonlinear DEM iterations
  bool ChkridFacce = false;  // yield tested on the fourth face only
  std::string FlatEditDemMaxNumIteration;
  std::string FlatEditDemToll;
};

// Number of entries of each list, for the positions a fill may select.
inline constexpr int kVociDrenaggio = 2;
inline constexpr int kVociFalda = 2;
inline constexpr int kVociFunzioneMP = 3;
inline constexpr int kVociDEM = 2;

// Load_Opzioni_Analisi. A list whose stored position it does not hold keeps what it showed. A
// narrowest surface not above 0 is set to 5 in the project, without a message.
// etichettaLarghezza is text 785; unita the length-unit label.
void RiempiPaginaOpzioni(StatoPaginaOpzioni& s, Progetto& p, const std::string& etichettaLarghezza,
                         std::string unita, char separatore);

// CmdApplicaOpzioniAnalisi. True when the narrowest surface was not above 0 and 5 was stored
// in its place (the caller then shows text 852). The project is marked modified.
bool ApplicaPaginaOpzioni(const StatoPaginaOpzioni& s, Progetto& p, char separatore);

}  // namespace vardo
