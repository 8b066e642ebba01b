#pragma once
// The reinforcement element list as the element editor's grid holds it: filling the grid,
// writing it back (with the snap of every element onto the ground profile), the row a chosen
// product fills, and the stack of new elements up the slope face. The grid is plain data here
// so that every rule is checked without a window.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/gestione_modello.h"
#include "model/progetto.h"
#include "model/record_sottosistemi.h"

namespace vardo {

// Grid columns of the element editor.
enum ColonnaRinforzo {
  kRinNumero = 1,
  kRinProdotto,
  kRinDescrizione,
  kRinX,
  kRinY,
  kRinLunghezza,
  kRinFacciata,
  kRinRipiegatura,
  kRinInclinazione,
  kRinTallow,
  kRinAttrito,
  kRinPullout,
  kRinAttivato,
  kRinColore,
  kColonneRinforzo
};
// Element rows of the grid (row 0 holds the headings).
inline constexpr int kRigheRinforzi = 99;

struct RigaRinforzo {
  std::array<std::string, kColonneRinforzo> Testi{};
  int32_t Colore = 0;  // background of the colour cell, RGB; 0 none
};
// Rows 0..kRigheRinforzi; row 0 is the heading row and is never read.
using GrigliaRinforzi = std::vector<RigaRinforzo>;
inline GrigliaRinforzi GrigliaRinforziVuota() { return GrigliaRinforzi(kRigheRinforzi + 1); }

// Texts the active-state cells show: "0-" + disattivato, "1-" + attivato.
struct TestiAttivazione {
  std::string attivato;
  std::string disattivato;
};

// A meeting of a probe with the ground profile: the point, the profile segment i (vertex i to
// i + 1) and that segment's direction in degrees counter-clockwise from +x.
struct PuntoProfilo {
  float x = 0.0f;
  float y = 0.0f;
  int16_t segmento = 0;
  float direzione = 0.0f;
};

// The ground profile: polyline 0 of LineeSezione, vertices 1..m (empty when there is none).
std::vector<RecordVertice> ProfiloRinforzi(const Progetto& p);

// First profile segment, in vertex order, that the vertical through x meets (ends included:
// at a shared vertex the earlier segment). A vertical segment is never met.
std::optional<PuntoProfilo> IntersezioneProfilo(const std::vector<RecordVertice>& profilo, float x);
// The same scan for the horizontal at height h. A horizontal segment is never met.
std::optional<PuntoProfilo> IntersezioneProfiloOrizzontale(
    const std::vector<RecordVertice>& profilo, float h);

// Rows 1..n of p.ElementiRinforzo into the grid; rows after n are left as they are.
void Load_Elementi(const Progetto& p, GrigliaRinforzi& g, const TestiAttivazione& testi,
                   char separatore);

// The number of rows, from row 1 down, whose number cell starts with a non-zero number.
int FineElementi(const GrigliaRinforzi& g);

// Rebuilds p.ElementiRinforzo from the grid's rows 1..FineElementi. With aggancia = 1 every
// element is moved onto the profile (X, Y and Inclinazione by the snap); an element the
// vertical through its X does not meet keeps what was typed. An element without a colour takes
// entry ((j - 1) mod 22) + 1 of the scale. Returns the numbers of the elements not snapped.
std::vector<int> Save_Elementi(const GrigliaRinforzi& g, Progetto& p, int16_t aggancia,
                               const ScalaColoriFs& scala);

// The row r a chosen product fills: number, description, length and height (metres, shown in
// display units), wrap-around 1, Tallow from the sheet strength in kN/m, friction 32,
// pull-out 1, active, and the sheet colour. X, Y and the inclination keep their cells.
void RiempiProdotto(RigaRinforzo& riga, int r, const ReinforcementProduct& prodotto,
                    float fattoreLunghezze, float fattoreForze, const TestiAttivazione& testi,
                    char separatore);

// The cells a canvas press fills in row r: the number, X and Y rounded to 2 decimals.
void AssegnaCoordinateRiga(RigaRinforzo& riga, int r, float x, float y, char separatore);

struct EsitoDistribuzione {
  int chiesti = 0;
  int aggiunti = 0;
  bool limiteRighe = false;   // fewer added because the grid holds 99 elements
  bool fuoriProfilo = false;  // stopped at a height the profile does not reach
};

// Appends up to k elements, each a copy of the one before it placed where the horizontal one
// facing length above that element meets the profile. Never past 99 elements; stops at the
// first height the profile does not reach, keeping the elements added before it.
EsitoDistribuzione Distribuisci(Progetto& p, int k);

// The list of the product column: "#id;description|" for each product in list order.
std::string ElencoProdottiRinforzo(const std::vector<ReinforcementProduct>& archivio);

}  // namespace vardo
