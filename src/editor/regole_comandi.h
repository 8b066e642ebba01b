#pragma once
// The one table of the command states: for each command id the rule that enables it, the rule
// that checks it and, for a few, what else the update writes (visibility, caption, text). The
// editor's update applies it control by control; a command the table does not list keeps the
// state it has. The rules read a snapshot of the project and the editor's tool, so the table can
// be tested on plain model states.
#include <cstdint>
#include <vector>

namespace vardo {

class RibbonControl;
struct Progetto;

// What the rules read, worked out once per update call. The counts are upper bounds of the
// project's 1-based arrays: 0 when the array holds only its unused element 0 (or nothing).
struct StatoComandi {
  const Progetto* progetto = nullptr;
  bool P = false;    // the ground profile holds at least one vertex
  bool S = false;    // a stratum boundary line exists after the profile
  bool V = false;    // no line is being drawn
  int TS = 0;        // slip-surface kind: 1 circular, 2 free-form
  bool TT = false;   // rock layers
  int32_t MP = 0;    // program mode
  int32_t modo = 0;  // the editor's tool
  int metodo = 0;
  long falde = 0, piezometri = 0, piezometriche = 0, superfici = 0, superficiQ = 0;
  long distribuiti = 0, concentrati = 0, pali = 0, raster = 0, rinforzi = 0;
  bool grigliaCentri = false;  // the centre grid is wider than zero
  bool annulla = false;        // undo is on and a snapshot exists
  bool analisi = false;        // an analysis has left its results (AnalisiEseguita)
};

StatoComandi StatoPerComandi(const Progetto& p, int32_t modoComando);

using Condizione = bool (*)(const StatoComandi&);
using Scrittura = void (*)(const StatoComandi&, RibbonControl&);

struct RegolaComando {
  std::vector<int32_t> ids;
  Condizione abilitato = nullptr;  // null: the enabled state is left alone
  Condizione spuntato = nullptr;   // null: the checked state is left alone
  Scrittura altro = nullptr;       // visibility, caption or text
};

const std::vector<RegolaComando>& RegoleComandi();
// Null for an id without a rule.
const RegolaComando* RegolaDelComando(int32_t id);
// Writes the control's state by its rule; false when the id has none.
bool ApplicaRegola(const StatoComandi& s, RibbonControl& c);

}  // namespace vardo
