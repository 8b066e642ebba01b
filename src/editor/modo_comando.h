#pragma once
// The canvas has exactly one current tool. The values are fixed: the pointer handlers, the
// dispatcher and the command-state update all branch on them, so they are listed once here
// with what enters each one, the ribbon command shown checked, the cursor and whether the mode
// returns to no tool by itself.
#include <cstdint>
#include <vector>

namespace vardo {

enum ModoStrumento : int32_t {
  kModoNessuno = 0,
  kModoZoomFinestra = 100,
  kModoZoomTrascinato = 101,
  kModoPan = 102,
  kModoProfiloInserisci = 103,
  kModoProfiloCancella = 104,
  kModoFaldaInserisci = 105,
  kModoFaldaCancella = 106,
  kModoStratoInserisci = 107,
  kModoStratoCancella = 108,
  kModoSuperficieInserisci = 109,
  kModoSuperficieCancella = 110,
  kModoPiezometricaInserisci = 111,
  kModoPiezometricaCancella = 112,
  kModoMuroInserisci = 113,
  kModoMuroModifica = 114,
  kModoMuroCancella = 115,
  kModoTerraInserisci = 116,
  kModoTerraModifica = 117,
  kModoTerraCancella = 118,
  kModoPaloInserisci = 119,
  kModoPaloModifica = 120,
  kModoPaloCancella = 121,
  kModoTiranteInserisci = 122,
  kModoTiranteModifica = 123,
  kModoTiranteCancella = 124,
  kModoDistribuitoInserisci = 125,
  kModoDistribuitoModifica = 126,
  kModoDistribuitoCancella = 127,
  kModoConcentratoInserisci = 128,
  kModoConcentratoModifica = 129,
  kModoConcentratoCancella = 130,
  kModoProve = 131,
  kModoQuote = 132,
  kModoMagliaSposta = 134,
  kModoLegendaMappa = 135,
  kModoDistanza = 136,
  kModoRaster = 138,
  kModoRettangolo = 139,
  kModoPoligono = 140,
  kModoTesto = 141,
  kModoPolilinea = 142,
  kModoCerchio = 143,
  kModoTestoDimensione = 145,
  kModoFattoreSicurezza = 146,
  kModoLegendaStrati = 147,
  kModoTower = 148,
  kModoMagliaInserisci = 1344,
};

// Canvas cursor of a mode: the crosshair, or an image of the editor's image list.
inline constexpr int kCursoreCroce = 0;

struct VoceModo {
  ModoStrumento modo;
  int comandoIngresso;     // ribbon command that enters it; 0 = none (works toolbar, pointer)
  int comandoSelezionato;  // ribbon command shown checked while current; 0 = none
  int cursore;             // kCursoreCroce or the image number
  bool terminaDaSolo;      // returns to mode 0 by itself (release, placing click, press)
};

// Every mode, in value order.
const std::vector<VoceModo>& TabellaModi();
// Null for a value that is no mode.
const VoceModo* VoceDelModo(int32_t valore);
// The mode a ribbon command enters; -1 when it enters none.
int32_t ModoDelComando(int comando);
// The ribbon command shown checked for a mode; 0 for none or for a value that is no mode.
int ComandoSelezionatoDelModo(int32_t valore);
// Line entry (103-112): the point buffer is in use.
inline bool ModoInserimentoLinea(int32_t valore) { return valore >= 103 && valore <= 112; }

}  // namespace vardo
