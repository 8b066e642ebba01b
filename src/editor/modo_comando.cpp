#include "editor/modo_comando.h"

namespace vardo {

const std::vector<VoceModo>& TabellaModi() {
  static const std::vector<VoceModo> t = {
      {kModoNessuno, 998, 998, kCursoreCroce, false},
      {kModoZoomFinestra, 376, 376, 3, true},
      {kModoZoomTrascinato, 377, 0, 4, false},
      {kModoPan, 232, 232, 1, true},
      {kModoProfiloInserisci, 387, 387, kCursoreCroce, true},
      {kModoProfiloCancella, 400, 400, kCursoreCroce, true},
      {kModoFaldaInserisci, 388, 388, kCursoreCroce, true},
      {kModoFaldaCancella, 401, 401, kCursoreCroce, true},
      {kModoStratoInserisci, 389, 389, kCursoreCroce, true},
      {kModoStratoCancella, 402, 402, kCursoreCroce, true},
      {kModoSuperficieInserisci, 2010, 2010, kCursoreCroce, true},
      {kModoSuperficieCancella, 2011, 2011, kCursoreCroce, true},
      {kModoPiezometricaInserisci, 957, 957, kCursoreCroce, true},
      {kModoPiezometricaCancella, 959, 959, kCursoreCroce, true},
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
      {kModoDistribuitoInserisci, 381, 381, kCursoreCroce, true},
      {kModoDistribuitoModifica, 382, 382, kCursoreCroce, false},
      {kModoDistribuitoCancella, 383, 383, kCursoreCroce, false},
      {kModoConcentratoInserisci, 384, 384, kCursoreCroce, false},
      {kModoConcentratoModifica, 385, 385, kCursoreCroce, false},
      {kModoConcentratoCancella, 386, 386, kCursoreCroce, false},
      {kModoProve, 1100, 1100, kCursoreCroce, false},
      {kModoQuote, 949, 949, kCursoreCroce, false},
      {kModoMagliaSposta, 264, 264, kCursoreCroce, true},
      {kModoLegendaMappa, 0, 0, kCursoreCroce, false},
      {kModoDistanza, 607, 607, kCursoreCroce, false},
      {kModoRaster, 935, 935, kCursoreCroce, false},
      {kModoRettangolo, 995, 995, kCursoreCroce, false},
      {kModoPoligono, 996, 996, kCursoreCroce, false},
      {kModoTesto, 246, 246, kCursoreCroce, false},
      {kModoPolilinea, 994, 994, kCursoreCroce, false},
      {kModoCerchio, 997, 997, kCursoreCroce, false},
      {kModoTestoDimensione, 0, 0, kCursoreCroce, true},
      {kModoFattoreSicurezza, 296, 296, 8, true},
      {kModoLegendaStrati, 240, 240, kCursoreCroce, false},
      {kModoTower, 2043, 2043, kCursoreCroce, true},
      {kModoMagliaInserisci, 263, 263, kCursoreCroce, true},
  };
  return t;
}

const VoceModo* VoceDelModo(int32_t valore) {
  for (const VoceModo& v : TabellaModi())
    if (v.modo == valore) return &v;
  return nullptr;
}

int32_t ModoDelComando(int comando) {
  if (comando == 0) return -1;
  for (const VoceModo& v : TabellaModi())
    if (v.comandoIngresso == comando) return v.modo;
  return -1;
}

int ComandoSelezionatoDelModo(int32_t valore) {
  const VoceModo* v = VoceDelModo(valore);
  return v ? v->comandoSelezionato : 0;
}

}  // namespace vardo
