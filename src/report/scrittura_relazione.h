#pragma once
// The small writing routines every report shares. They act on the document handed to them and
// always write at its end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/controllo_testo.h"

namespace vardo {

// Registers a chapter heading: a blank field before the last line break holding the title as
// its data, then the bookmark and the index entry (level 0 chapter, 1..4 sub-levels, -1
// unnumbered). The index of the report is created when missing.
void AddReportHeading(ControlloTesto& testo, const std::string& titolo, int16_t livello);

// Appends a paragraph in the given style; `nonUsato` has no effect.
void AppendFormattedText(ControlloTesto& testo, const std::string& s, bool grassetto, bool corsivo,
                         int16_t nonUsato, int allineamento, uint32_t colore);

void ClearTabStops(ControlloTesto& testo);

// One prepared tab stop: position in cm and type (1 left, 2 right, 3 centred).
struct TabulazioneCm {
  float cm = 0;
  int tipo = 1;
};
// Clears the 14 stops, then sets the prepared ones from stop 1 on; the rest stay cleared.
// More than 14 are refused and change nothing.
EsitoTesto SetTabStops(ControlloTesto& testo, const std::vector<TabulazioneCm>& stop);

// Borders on every cell, the heading colour and centred text on row 1, right-aligned text in
// the other rows, then two blanks in a left paragraph after the table. Table 0 is the table at
// the caret; without a table only the two blanks are written.
void StyleReportTable(ControlloTesto& testo, uint32_t coloreIntestazione, int16_t bordato,
                      int tabella);

void SelectCurrentTable(ControlloTesto& testo);

// A tab followed by the value with "######0.0#"; a text that is no number stays as it is.
std::string TabNumber(double valore, char separatore);
std::string TabNumber(std::string_view valore, char separatore);

}  // namespace vardo
