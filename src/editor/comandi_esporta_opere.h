#pragma once
// The editor's exports for sibling programs: the section and works files (command 2000) and
// the finite-element model file (command 30965).
#include <cstdint>

class QWidget;

namespace vardo {

class FRM_Disegno;

void RegistraComandiEsportaOpere(FRM_Disegno& editor);

// The two commands' work, with the dialogs' parent.
void Export_Wall_All(QWidget* parent);
void EsportaModelloKorvex(QWidget* parent);

inline constexpr int32_t kTestoEsportazioneFallita = 96902;

}  // namespace vardo
