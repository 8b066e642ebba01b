#pragma once
// The design window's file commands over the typology file: new, open, a recent entry, save
// and save as. The dialogs and what the window shows afterwards come through hooks, so that
// the rules (what is asked, what is kept on a failure) hold without a window.
#include <cstdint>
#include <functional>
#include <string>

#include "model/archivio_impostazioni.h"
#include "model/progetto.h"
#include "reinforced/stato_finestra_tr.h"

namespace vardo {

inline constexpr const char* kApplicazioneRecentiTR = "BRENNIK VARDO DTV";
inline constexpr const char* kPrefissoRecentiTR = "RecentTr";
inline constexpr const char* kFiltroFileTipologie = "File (*.dtv)|*.dtv";

struct AmbienteFileTR {
  Progetto& p;
  VariabiliFinestraTR& v;
  int16_t& MostraDatiTerreniTR;
  std::string& StatoDisegnoTR;
  ArchivioImpostazioni& archivio;
  // The save dialog with the name it starts from, the open dialog; "" when cancelled.
  std::function<std::string(const std::string& nome)> DialogoSalva;
  std::function<std::string()> DialogoApri;
  // The caption of the window for a file name.
  std::function<void(const std::string& nome)> Titolo;
  // After a read: the grid headers, the tabs, typology 1 shown and drawn.
  std::function<void()> DopoLettura;
  // After New: the first pages, the pages from typology 1, the drawing, the tabs.
  std::function<void()> DopoNuovo;
};

// Writes the typologies to NomeFileTipologie, asking for a name when it names no file or when
// `conNome`. False when the dialog was cancelled or the write failed (with a message; the old
// file, the name and the recent list stay as they were).
bool SaveTypologyFile(AmbienteFileTR& a, bool conNome);

// Reads `percorso` and takes its typologies, products, units and flags all together, or shows
// why it cannot and changes nothing. When the file's units differ from those in use and the
// section has a ground profile, the user is asked first. True when the file was taken.
bool LeggiFile(AmbienteFileTR& a, const std::string& percorso);

// The open command, the recent entry `n` (1..4) and the new-file command.
void ComandoApriTR(AmbienteFileTR& a);
void ComandoRecenteTR(AmbienteFileTR& a, int n);
void CmdNew_Click(AmbienteFileTR& a);

// A recent entry can be chosen only when its file is there.
bool RecenteDisponibileTR(const VariabiliFinestraTR& v, int n);

}  // namespace vardo
