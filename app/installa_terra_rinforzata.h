#pragma once
// The reinforced-earth windows hooked into the editor at start-up. They sit below the editor,
// so the program (which sees both) puts them into the editor's hooks.
namespace vardo {

class FRM_Disegno;

// Puts the opening of the design window into the editor's hook, which its keys, its works page
// and its new-project pop-up call.
void InstallaTerreRinforzate(FRM_Disegno& editor);
// The editor's refit, refresh and redraw after a hand-over to the slope model.
void InstallaTrasferimentoTR(FRM_Disegno& editor);
// The editor's command 2163 opens the composite checks; the end of the editor's analysis
// refills them.
void InstallaVerificheComposite(FRM_Disegno& editor);

}  // namespace vardo
