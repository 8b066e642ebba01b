#pragma once
// The editor's exports for sibling programs: the section and works files (command 2000) and
// the finite-element model file (command 30965).
#include <cstdint>
#include <vector>

#include "exchange/esporta_opere.h"

class QWidget;

namespace vardo {

class Canvas;
class FRM_Disegno;

void RegistraComandiEsportaOpere(FRM_Disegno& editor);

// The two commands' work, with the dialogs' parent; the works export marks the soil column of
// every work on the canvas, when one is given.
void Export_Wall_All(QWidget* parent, Canvas* canvas = nullptr);
void EsportaModelloKorvex(QWidget* parent);

// Each point of a soil column as a small circle on a horizontal line, dotted light grey, drawn
// into the canvas picture so that it stays until the next redraw.
void SegnaColonneTerreno(Canvas& canvas, const std::vector<SegnoColonna>& segni);

inline constexpr int32_t kTestoEsportazioneFallita = 96902;

}  // namespace vardo
