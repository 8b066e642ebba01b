#pragma once
// Where an unnamed project lives: the folder new projects, imports and the first save start in.
#include <string>

namespace vardo {

// The folder of the most recent project while it exists and can be written to, else the
// user's documents folder (the home folder when there is none). Never the program's folder,
// which an installed program cannot write to.
std::string CartellaProgetti();

// "Noname.sta" in CartellaProgetti(). The path is remembered: it keeps marking the project as
// unnamed after the folder has changed. Nothing is ever written there unless the user saves.
std::string NuovoPercorsoSenzaNome();

// True for "Noname.sta" (any letter case) when it is the path NuovoPercorsoSenzaNome gave
// last, lies in the program's folder, or names no file yet.
bool PercorsoSenzaNomeAttuale(const std::string& nome);

}  // namespace vardo
