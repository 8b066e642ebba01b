#pragma once
// Commands 211 to 214, 30927 and the recent files 22100 to 22103; the main window's close,
// preference-file and style-file hooks.
namespace vardo {

class FRM_Disegno;

void RegistraComandiFile(FRM_Disegno& editor);

}  // namespace vardo
