#pragma once
// Translation of a window from the language table. Each widget that shows a text of the table
// carries the text's id in the dynamic property "idTesto" (a number, or a text read as one:
// "972." is 972, "12.6" is 13); the window itself carries the id of its title the same way.
// Tab pages carry the id of their tab; item views carry the ids of their column headers as a
// list in "idColonne"; actions (menus, tool bars) carry "idTesto" or have a number as text.
#include <cstdint>
#include <functional>

class QWidget;

namespace vardo {

inline constexpr const char* kProprietaIdTesto = "idTesto";
inline constexpr const char* kProprietaIdColonne = "idColonne";

// Translates the window and its widgets (not the other windows it owns); a form set into
// another window translates its own widgets. The title loses every "&". Labels and actions keep
// their text when the id is not in the table; other widgets are then emptied. With applicaStile
// the installed skin is applied afterwards. Pending events (not user input) are processed once
// at the end.
void TraduciForm(QWidget* form, bool applicaStile);

// The skin routine TraduciForm calls when asked (none until the skins install theirs).
void ImpostaApplicaStileForm(std::function<void(QWidget*)> applica);

// flag -1: the window stays above all others; any other value: normal order. Its position and
// size are kept.
void SempreInPrimoPiano(QWidget* finestra, int16_t flag);

}  // namespace vardo
