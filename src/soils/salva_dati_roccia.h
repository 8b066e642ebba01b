#pragma once
// The rock-layer grid as plain data (one row per grid row, row 0 the heading row), its filling
// from the project, its row operations and its save into the project's layers. The window only
// mirrors this snapshot on screen. Rock values are kept in the display units they were typed in.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/progetto.h"

namespace vardo {

inline constexpr int kColonneGrigliaRoccia = 11;

// Columns of the rock grid; 0 is the fixed column.
enum ColonnaRoccia : int {
  kRocNumero = 1,
  kRocPeso = 2,
  kRocTabella = 3,  // the Hoek-Brown table button
  kRocA = 4,
  kRocB = 5,
  kRocT = 6,
  kRocSigmaC = 7,
  kRocCampione = 8,  // swatch: texture picture or fill colour
  kRocDescrizione = 9,
  kRocTexture = 10,  // full path of the texture picture
};

// Spare rows below the layers when the grid is filled.
inline constexpr int kRigheScortaRoccia = 20;

// Language id of the message of a row whose values cannot be stored.
inline constexpr int32_t kTestoRocciaNonValida = 1065;

struct RigaGrigliaRoccia {
  std::array<std::string, kColonneGrigliaRoccia> Testi;
  int32_t ColoreSfondo = 0xFFFFFF;  // swatch colour, RGB with red lowest
  // The saved layer whose record (fields the grid does not show, texts, DEM data) this row
  // carries; 0 for a row that came from no saved layer.
  int16_t StratoOrigine = 0;
};

// Element 0 is the heading row.
using GrigliaRoccia = std::vector<RigaGrigliaRoccia>;

// Every layer of the project and `righeScorta` empty rows below. Numbers are written in their
// shortest form with the given decimal separator. A texture whose file is missing keeps its
// path, and the swatch says so.
GrigliaRoccia CaricaGrigliaRoccia(const Progetto& p, int righeScorta, char separatoreDecimale);

// Rows from 1 on whose "Nr." reads as a number other than 0 (the layers a save stores).
int ContaStratiRoccia(const GrigliaRoccia& g);
// Rows from 1 on whose "Nr." text is not empty (the rows insert and delete act on).
int ContaRigheRoccia(const GrigliaRoccia& g);

// The first row among the layers whose values cannot be stored (A or B 0, unit weight or
// compressive strength not above 0); 0 when every layer is sound. T takes part in no test.
int RigaRocciaNonValida(const GrigliaRoccia& g);

// Stores the layers of the grid: first checks every layer (a bad one is returned and nothing is
// stored), then rebuilds the layer lists with the rows (RiordinaListeStrati) and writes unit
// weight, A, B, T and compressive strength as typed, the texture path or else the swatch
// colour, the trimmed description and pore pressure on. Marks the project changed and takes an
// undo snapshot of the state before. Returns 0 when stored, else the bad row.
int SalvaDatiRoccia(Progetto& p, const GrigliaRoccia& g);

// The text of the swatch of a row that names a missing texture file; empty otherwise.
void AggiornaCampioneRoccia(RigaGrigliaRoccia& r);

// Pastes row `sorgente` on row `destinazione`: texts of columns 1..10 and the swatch; the
// destination writes its own number and keeps its saved layer.
void IncollaStratoRoccia(GrigliaRoccia& g, int sorgente, int destinazione);

// Removes `k` rows from `riga` on: the rows below close up with everything of the row, and the
// filled rows are numbered again.
void CancellaStratiRoccia(GrigliaRoccia& g, int riga, int k);

// Inserts `k` empty, numbered rows at `riga` (at most just below the filled rows); the rows from
// there move down with everything of the row, and the grid grows to keep its spare rows.
void InserisciStratiRoccia(GrigliaRoccia& g, int riga, int k);

// For every row from 1: a carriage return, then each cell's text of columns 0..10 and a tab.
std::string TestoStratigrafiaRoccia(const GrigliaRoccia& g);

// ---- Hoek-Brown table ---------------------------------------------------------------------

inline constexpr int kClassiHoekBrown = 6;  // rock-mass classes, best first
inline constexpr int kGruppiHoekBrown = 5;  // rock groups

// "RMR=100\r\nQ=500" for class 1 ... "RMR=3\r\nQ=0.01" for class 6; empty outside.
std::string EtichettaClasseHoekBrown(int classe);
// "A=0.816\r\nB=0.658\r\nT=-0.140" for class 1, group 1; empty outside.
std::string CellaHoekBrown(int classe, int gruppo);
// The hand-over of a cell: element 0 empty, 1..3 the texts of A, B and T as written in the
// cell; a text that is no cell gives the single empty element.
std::vector<std::string> SceltaDaCellaHoekBrown(const std::string& cella);

}  // namespace vardo
