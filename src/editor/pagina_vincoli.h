#pragma once
// The search-constraints page of the side panel (tab 5) without widgets: what each search kind
// shows, the fill from the project, the write-back of Apply, the two angle lists of the search
// through two points, and the point series the reinforced-earth checks build. The window
// copies these states into and out of its controls.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "model/superficie_disegno.h"

namespace vardo {

// Rows of the series grid, the heading row included: 49 points, more when the series shown
// holds more (the grid grows to show them all, so that Apply keeps them).
inline constexpr int kRigheSerie = 50;
// The language text of Apply on a kind without inputs.
inline constexpr int kTestoTipoSenzaDati = 805;

// One row of the series grid: "No.", X, Y and the tick that draws the point's number.
struct RigaSerie {
  std::string Numero, X, Y;
  bool Numerato = false;
};

struct StatoPaginaVincoli {
  std::array<std::string, 9> TxtVincoli;  // 1..8, element 0 unused
  std::string Cmbstep, Cmbmaxa;           // the texts the two angle lists show
  std::vector<RigaSerie> Serie = std::vector<RigaSerie>(kRigheSerie);  // rows 1..49 or more
  Colore PictPSerie = 0;
  std::string TitoloCoordinate;  // caption of the coordinates frame
};

// What a kind's option shows when it is chosen. Counts of -1 leave the page as it is.
struct VistaVincolo {
  int Campi = -1;    // TxtVincoli(1) to (Campi) shown, the others hidden
  int Colonne = -1;  // LabelVincoli(1) to (Colonne) shown
  int Angoli = -1;   // 1 the angle lists shown, 0 hidden, -1 unchanged
  int Griglia = -1;  // 1 the series grid shown, 0 hidden, -1 unchanged
  bool Ridisegna = true;
};

// The option of a kind: its place among 0, 1, 3, 4, 6, 8, 9; -1 for the kinds no option has.
int OpzionePerTipo(int tipo);
VistaVincolo VistaPerTipo(int tipo);

// Load_Vincoli without the controls: the fields of the kind (the shortest text of each Single
// with the separator), the series rows 1..m of series 0 when the kind is 9 (its colour into the
// swatch; other rows keep their texts; every tick is cleared first), the two angles.
void RiempiPaginaVincoli(StatoPaginaVincoli& s, const Progetto& p, const std::string& titolo,
                         std::string unita, char separatore);

// The two fields a left press on the canvas writes: the point to two decimals.
void ScriviPuntoVincoli(StatoPaginaVincoli& s, float x, float y, char separatore);

// Sets the kind at once, as an option click does; true when it changed (the project is then
// marked modified).
bool ImpostaTipoRicerca(Progetto& p, int tipo);

enum class EsitoVincoli { Applicati, Invariati, TipoSenzaDati };

// CmdApplicaVincoli: writes the fields of the current kind, every field read with
// ValoreNumerico; kind 9 reads the series grid into series 0, dropping every generated series.
// Kinds without inputs store nothing. A change marks the project modified.
EsitoVincoli ApplicaPaginaVincoli(const StatoPaginaVincoli& s, Progetto& p);

// The number of points of the series grid: the rows before the first whose "No." is not a
// number other than 0; every row when all are numbered.
int PuntiSerie(const StatoPaginaVincoli& s);

// Cmbmaxa and Cmbstep chosen: the leading number (decimal point only) to the nearest whole
// number; the largest angle above 85 is 85 and at or below 0 is 45; a step at or below 0 or above
// the largest angle is an eighth of it (a half to the even number). True when it changed.
bool ScegliAngoloMassimo(Progetto& p, const std::string& testo);
bool ScegliPassoAngolo(Progetto& p, const std::string& testo);

// Command 2160 without its run: kind 9, series 0 left empty, one series per active
// reinforced-earth block (kind = its typology, the typology's layers but the last at the block
// plus the layer's offset), then one series of kind 1 with every reinforcing element.
void GeneraSerieRinforzi(Progetto& p);

// Command 30816: kind 0 and one empty series.
void AzzeraSerieVincoli(Progetto& p);

}  // namespace vardo
