/*
 * Holds one constant table of the canvas tools and answers lookups on it in both directions, from
 * mode to row and from ribbon command to mode. The lookups scan the table from the top, so on a
 * repeated key the first row would win. Nothing here stores the current mode; callers pass it in.
 * A new tool needs its enum value and a row here, or the lookups treat it as no mode.
 */
#include "editor/modo_comando.h"

#include "shell/id_comandi.h"

namespace vardo {

// The columns follow VoceModo: mode, entering command, checked command, cursor, ends by itself.
// The two command columns can differ: kModoZoomTrascinato is entered by a command but shows none
// checked.
const std::vector<VoceModo>& TabellaModi() {
  // Built on the first call and constant afterwards, which keeps the row pointers given out by
  // VoceDelModo valid for the rest of the run.
  static const std::vector<VoceModo> t = {
      {kModoNessuno, kComandoSelezione, kComandoSelezione, kCursoreCroce, false},
      {kModoZoomFinestra, kComandoZoomFinestra, kComandoZoomFinestra, 3, true},
      {kModoZoomTrascinato, kComandoZoomDinamico, 0, 4, false},
      {kModoPan, kComandoSpostaVista, kComandoSpostaVista, 1, true},
      {kModoProfiloInserisci, kComandoInserisciVerticiProfilo, kComandoInserisciVerticiProfilo,
       kCursoreCroce, true},
      {kModoProfiloCancella, kComandoCancellaVerticiProfilo, kComandoCancellaVerticiProfilo,
       kCursoreCroce, true},
      {kModoFaldaInserisci, kComandoInserisciVerticiFalda, kComandoInserisciVerticiFalda,
       kCursoreCroce, true},
      {kModoFaldaCancella, kComandoCancellaVerticiFalda, kComandoCancellaVerticiFalda,
       kCursoreCroce, true},
      {kModoStratoInserisci, kComandoInserisciVerticiStrato, kComandoInserisciVerticiStrato,
       kCursoreCroce, true},
      {kModoStratoCancella, kComandoCancellaVerticiStrato, kComandoCancellaVerticiStrato,
       kCursoreCroce, true},
      {kModoSuperficieInserisci, kComandoInserisciVerticiSuperficie,
       kComandoInserisciVerticiSuperficie, kCursoreCroce, true},
      {kModoSuperficieCancella, kComandoCancellaVerticiSuperficie,
       kComandoCancellaVerticiSuperficie, kCursoreCroce, true},
      {kModoPiezometricaInserisci, kComandoInserisciPiezometrica, kComandoInserisciPiezometrica,
       kCursoreCroce, true},
      {kModoPiezometricaCancella, kComandoCancellaVerticiPiezometrica,
       kComandoCancellaVerticiPiezometrica, kCursoreCroce, true},
      {kModoMuroInserisci, 0, 0, kCursoreCroce, true},
      {kModoMuroModifica, 0, 0, kCursoreCroce, false},
      {kModoMuroCancella, 0, 0, kCursoreCroce, false},
      {kModoTerraInserisci, 0, 0, kCursoreCroce, true},
      {kModoTerraModifica, 0, 0, kCursoreCroce, false},
      {kModoTerraCancella, 0, 0, kCursoreCroce, false},
      {kModoPaloInserisci, 0, 0, 11, true},
      {kModoPaloModifica, 0, 0, kCursoreCroce, false},
      {kModoPaloCancella, 0, 0, kCursoreCroce, false},
      {kModoTiranteInserisci, 0, 0, 12, true},
      {kModoTiranteModifica, 0, 0, kCursoreCroce, false},
      {kModoTiranteCancella, 0, 0, kCursoreCroce, false},
      {kModoDistribuitoInserisci, kComandoInserisciCaricoDistribuito,
       kComandoInserisciCaricoDistribuito, kCursoreCroce, true},
      {kModoDistribuitoModifica, kComandoModificaCaricoDistribuito,
       kComandoModificaCaricoDistribuito, kCursoreCroce, false},
      {kModoDistribuitoCancella, kComandoCancellaCaricoDistribuito,
       kComandoCancellaCaricoDistribuito, kCursoreCroce, false},
      {kModoConcentratoInserisci, kComandoInserisciCaricoConcentrato,
       kComandoInserisciCaricoConcentrato, kCursoreCroce, false},
      {kModoConcentratoModifica, kComandoModificaCaricoConcentrato,
       kComandoModificaCaricoConcentrato, kCursoreCroce, false},
      {kModoConcentratoCancella, kComandoCancellaCaricoConcentrato,
       kComandoCancellaCaricoConcentrato, kCursoreCroce, false},
      {kModoProve, kComandoInserisciProve, kComandoInserisciProve, kCursoreCroce, false},
      {kModoQuote, kComandoQuoteProfilo, kComandoQuoteProfilo, kCursoreCroce, false},
      {kModoMagliaSposta, kComandoSpostaMaglia, kComandoSpostaMaglia, kCursoreCroce, true},
      {kModoLegendaMappa, 0, 0, kCursoreCroce, false},
      {kModoDistanza, kComandoDistanza, kComandoDistanza, kCursoreCroce, false},
      {kModoRaster, kComandoCalibraImmagini, kComandoCalibraImmagini, kCursoreCroce, false},
      {kModoRettangolo, kComandoRettangolo, kComandoRettangolo, kCursoreCroce, false},
      {kModoPoligono, kComandoPoligono, kComandoPoligono, kCursoreCroce, false},
      {kModoTesto, kComandoTesto, kComandoTesto, kCursoreCroce, false},
      {kModoPolilinea, kComandoPolilinea, kComandoPolilinea, kCursoreCroce, false},
      {kModoCerchio, kComandoCerchio, kComandoCerchio, kCursoreCroce, false},
      {kModoTestoDimensione, 0, 0, kCursoreCroce, true},
      {kModoFattoreSicurezza, kComandoFsNelPunto, kComandoFsNelPunto, 8, true},
      {kModoLegendaStrati, kComandoSpostaLegendaStrati, kComandoSpostaLegendaStrati, kCursoreCroce,
       false},
      {kModoTower, kComandoTraliccio, kComandoTraliccio, kCursoreCroce, true},
      {kModoMagliaInserisci, kComandoInserisciMaglia, kComandoInserisciMaglia, kCursoreCroce, true},
  };
  return t;
}

// Searches by value because the mode numbers cannot serve as indices: they start at 100 after 0,
// leave gaps such as 133 and 137, and jump from 148 to 1344.
const VoceModo* VoceDelModo(int32_t valore) {
  for (const VoceModo& v : TabellaModi())
    if (v.modo == valore) return &v;
  // Callers have to test for this before reading the row; 133, for example, ends here.
  return nullptr;
}

int32_t ModoDelComando(int comando) {
  // Rows without an entering command hold 0, so without this test command 0 would match the first
  // of them, kModoMuroInserisci.
  if (comando == 0) return -1;
  for (const VoceModo& v : TabellaModi())
    if (v.comandoIngresso == comando) return v.modo;
  // The miss value is -1 because 0 is itself a mode, kModoNessuno, which kComandoSelezione enters.
  return -1;
}

// A 0 does not tell an unknown value from a known mode without a checked command: 133 and
// kModoMuroInserisci both give it.
int ComandoSelezionatoDelModo(int32_t valore) {
  const VoceModo* v = VoceDelModo(valore);
  return v ? v->comandoSelezionato : 0;
}

}  // namespace vardo
