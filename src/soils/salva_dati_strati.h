#pragma once
// The layer grid of the soil-layer editor as plain data (one row per grid row, row 0 the
// heading row), its filling from the project, its row operations, and its save into the
// project's layers. The window only mirrors this snapshot on screen.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/numeri.h"
#include "model/progetto.h"

namespace vardo {

inline constexpr int kColonneGrigliaStrati = 15;

// Columns of the layer grid; 0 is the fixed column.
enum ColonnaStrati : int {
  kColNumero = 1,
  kColPreset = 2,
  kColPeso = 3,
  kColPesoSaturo = 4,
  kColCoesione = 5,
  kColCoesioneNonDrenata = 6,
  kColAttritoPicco = 7,
  kColAttritoResiduo = 8,
  kColPermeabilita = 9,  // hidden
  kColPermeabile = 10,
  kColDatiAggiuntivi = 11,
  kColColore = 12,
  kColDescrizione = 13,
  kColTexture = 14,
};

// A colour cell never given a colour shows the grid's white.
inline constexpr int32_t kColoreSfondoPredefinito = 0xFFFFFF;

// Language ids of the two entries of the permeability list.
inline constexpr int32_t kTestoPermeabile = 964;
inline constexpr int32_t kTestoImpermeabile = 965;

struct RigaGrigliaStrati {
  std::array<std::string, kColonneGrigliaStrati> Testi;
  std::string DatiPermeabile;  // value held by the permeability cell: "-1", "0" or empty
  int32_t ColoreSfondo = kColoreSfondoPredefinito;  // colour cell, RGB with red lowest
  int32_t AltezzaRiga = 0;                          // 1/1440 inch; 0 = the grid's own height
  // The saved layer whose record (colour, texture, pore-pressure data, rock fields, DEM data)
  // this row carries; 0 for a row that came from no saved layer.
  int16_t StratoOrigine = 0;
};

// Element 0 is the heading row.
using GrigliaStrati = std::vector<RigaGrigliaStrati>;

// Leading number of a text with a decimal point only (a comma ends it); 0 when none.
double ValoreIniziale(std::string_view testo);

// The rows numbered without a gap from row 1 (a row beyond the last counts as unnumbered).
int16_t ContaStratiGriglia(const GrigliaStrati& g);

// The grid of the project's layers with at least `righeScorta` empty rows below them, so that
// a project of any number of layers fits. A texture that is not found keeps its path.
GrigliaStrati CaricaGrigliaStrati(const Progetto& p, int righeScorta);

// Text shown in the colour cell of a layer whose texture file is missing.
std::string TestoTextureMancante();

// The first cell of a layer row (rows 1..n, columns 3 to 8) that OK must refuse: a text that is
// not a number, nor two numbers joined by "-" (an anisotropic pair), a negative value, or a
// friction angle of 90 degrees or more. An empty cell passes (the data check tells it).
inline constexpr int32_t kTestoStratoCella = 108001;
inline constexpr int32_t kTestoValoreNonValido = 108002;
inline constexpr int32_t kTestoAngoloNonValido = 108003;
struct CellaStratoRifiutata {
  int riga = 0;
  int colonna = 0;
};
std::optional<CellaStratoRifiutata> CellaStratoNonValida(const GrigliaStrati& g);
// The message naming the layer and the field of a refused cell.
std::string MessaggioCellaStrato(const CellaStratoRifiutata& c);

// Saves rows 1..n into StratiTerreno and TestiStrati, each layer starting from the record of
// its row's saved layer; resizes LineeSezione, PoligoniStrati and TestiStrati with the layers;
// derives the friction angle in use from SceltaAngoloAttrito; marks the project changed. An undo
// snapshot is taken before the layers change and another after.
void Salva_Dati(Progetto& p, const GrigliaStrati& g);

// The layer lists for grid rows 1..n, row k carrying the saved layer origini[k] (0 or a number
// outside the list: a new, empty layer): StratiTerreno, TestiStrati and the DEM data move with
// their rows (the DEM list keeps its length); LineeSezione takes n-1 boundary lines after the
// ground profile (new ones without vertices; all kept when n is 0) and PoligoniStrati n
// polygons. The geometry never moves. origini[0] is not used.
void RiordinaListeStrati(Progetto& p, const std::vector<int16_t>& origini);

// The friction angle in use of a peak angle with the choice "critical": atan(2/3 tan φp) in
// degrees, to two decimals with halves to even.
float AngoloCritico(float angoloPicco);

// Marks the project changed and hands it to the undo snapshot routine (when connected).
void RegistraModificaStrati(Progetto& p);
// The undo snapshot routine, connected by the section editor; empty disconnects.
void InstallaFotografiaAnnulla(std::function<void(Progetto&)> fotografia);

// ---- row operations -----------------------------------------------------------------------

// Removes `k` layer rows from `riga` on: the rows below close up carrying everything of the
// row (texts, permeability, colour, height, saved layer), and the numbered rows are
// numbered 1, 2, ... again.
void CancellaStratiGriglia(GrigliaStrati& g, int riga, int k);

// Inserts `k` empty, numbered layer rows at `riga` (at most just below the last layer); the
// layers from there move down with everything of the row, and the grid grows so that no row
// falls off its end.
void InserisciStratiGriglia(GrigliaStrati& g, int riga, int k);

// Copies the texts, permeability and colour of row `sorgente` onto row `destinazione`, which
// takes its own number; the destination keeps its saved layer.
void IncollaStratoGriglia(GrigliaStrati& g, int sorgente, int destinazione);

// After texts were typed or pasted: the permeability value follows the shown text when that is
// one of the list's entries, and the colour cell says whether the texture file is missing.
void AllineaRiga(RigaGrigliaStrati& riga);

// A row whose permeability cell holds no value yet (a new layer) becomes permeable, in value
// and shown text; a row with a chosen value keeps it.
void SegnaNuovoStratoPermeabile(RigaGrigliaStrati& riga);

// Carriage return, then each cell's text and a tab, for every row from 1 to the last.
std::string TestoStratigrafia(const GrigliaStrati& g);

// ---- DEM data hand-over -------------------------------------------------------------------

// What the hand-over put into point 1 of each layer's curves (none where it put nothing).
struct SemiDatiDEM {
  std::vector<std::optional<float>> Coesione;
  std::vector<std::optional<float>> Attrito;
};
// Before the DEM data window: ParametriDEMStrati takes the bounds of StratiTerreno, and each
// layer's first DEM cohesion and friction angle the saved c' and peak angle.
SemiDatiDEM PreparaDatiDEM(Progetto& p);
// After it: column 5 (7) of every row whose saved layer has DEM values takes the first
// cohesion (friction angle) when the window changed it from what was seeded, so that a value
// typed in the editor survives a window that changed nothing.
void RiportaDatiDEM(const Progetto& p, const SemiDatiDEM& semi, GrigliaStrati& g);

}  // namespace vardo
