#pragma once
// The rules of the project commands that need no window: the unnamed-project marker, the file
// kinds the open dialog offers, the extension of a path and what a new project resets.
#include <cstdint>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "model/tipi_record.h"

namespace vardo {

// The path an unnamed project carries: the program folder and "Noname.sta". Nothing is ever
// written there; it only marks the project as never saved.
std::string PercorsoSenzaNome(const std::string& cartellaProgramma);
// True when nome is that marker, whatever the letter case.
bool ProgettoSenzaNome(const std::string& nome, const std::string& cartellaProgramma);

// The last three characters of the path are "sta": exactly (save-as) or in any case (open).
bool FinisceConSta(const std::string& percorso, bool ignoraMaiuscole);

// The text from the last point of the path to its end, upper-cased; empty without a point.
std::string EstensioneMaiuscola(const std::string& percorso);

// The kinds of file the open dialog offers, in the order of its filter list. The chosen entry
// is turned back into its kind, so a kind added later never shifts what an entry opens.
enum class TipoFileApertura {
  Progetto,
  ProgettoPen,
  ScambioRPX,
  ScambioQLN,
  ScambioHZT,
  SezioniESP,
  ScambioTermola,
  ScambioVKB
};

struct VoceFileApertura {
  TipoFileApertura tipo;
  std::string descrizione;  // shown before the pattern
  std::string modello;      // "*.sta"
};

std::vector<VoceFileApertura> TabellaFileApertura(const std::string& titoloApplicazione);
// The extension row of an exchange kind (".RPXTOVARDO", ...); "" for the project kinds.
std::string EstensioneScambio(TipoFileApertura tipo);

// Program mode, title and settings name of an exchange file's extension, from the start-up's
// extension table.
struct ModoScambio {
  int32_t modo = kModoProfessionale;
  std::string titolo;
  std::string nomeRegistro;
};
ModoScambio ModoDaEstensione(const std::string& estensione);
// The same for a file picked in the open dialog, which gives the Termola and VKB files their
// own captions.
ModoScambio ModoAperturaScambio(const std::string& estensione);
// "Desc (*.a)|*.a|..." of the table; an entry without a description shows its pattern alone.
std::string FiltroDaTabella(const std::vector<VoceFileApertura>& tabella);
// The kind of the 1-based filter position; false outside the table.
bool TipoDaPosizione(const std::vector<VoceFileApertura>& tabella, int posizione,
                     TipoFileApertura& tipo);

// The filters of the save-as dialog: the project file, then the K.O.R.V. text file.
std::string FiltroSalvataggio(const std::string& titoloApplicazione);
// The 1-based filter a chosen save-as path belongs to, read from its ending (the dialog gives
// only the path): 2 for a ".txt" file in any letter case, else 1.
int16_t PosizioneFiltroSalvataggio(const std::string& percorso);

// The name save-as proposes for a named project: the path with every ".pen" removed.
std::string NomeProposto(const std::string& percorso);

// The model steps of a new project, after the reset of the whole model: edit buffers, contour
// and DEM data, the first four material factors, project data (dataOggi: days since
// 30 December 1899), world window and drawing grid, search state and constraints, the default
// data, and the analysis settings that neither names, set to their neutral values.
void ReimpostaNuovoProgetto(Progetto& p, double dataOggi);

// The analysis settings a new project must not inherit: kv 0, resistance, pile and load-scale
// factors 1, reduction off, drained, soil slope, anisotropy off.
void AzzeraImpostazioniAnalisi(Progetto& p);

// The rapid-drawdown switch of the running program (-1 on); a new or opened project clears it.
Flag& svasoRapido();

}  // namespace vardo
