#pragma once
// Copying and printing a chart as the chart windows do: the picture goes on the clipboard, and
// printing puts it on one landscape page of the current printer at the highest quality the
// printer offers, after which the printer's settings are put back. A clipboard or printer that
// fails is told once, with its reason.
#include <QImage>

class QWidget;

namespace vardo {

class Chart;

// The captured picture, also on the clipboard; the picture even when the clipboard refused it.
QImage CopiaGrafico(Chart& grafico);
// Capture, clipboard, then one page on the current printer. False when nothing was printed
// (a cancelled PDF file choice included).
bool StampaGrafico(Chart& grafico, QWidget* parent);

}  // namespace vardo
