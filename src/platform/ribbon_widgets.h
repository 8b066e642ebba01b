#pragma once
// The widgets that show ribbon controls; used by ribbon.cpp only.
#include "platform/ribbon.h"

class QFontMetrics;
class QMenu;
class QString;

namespace vardo::ribbon_detail {

// Auto: the kit's automatic style (large when the id has a 32-pixel icon);
// Small: always a 16-pixel icon beside the caption; QuickAccess: icon only when there is one.
enum class Look { Auto, Small, QuickAccess };

bool IsLarge(const RibbonControl& c);

// A large button's caption on two lines: broken at the blank that makes the wider line the
// narrowest; a single word stays on one line.
QString TwoLineCaption(const QString& caption, const QFontMetrics& fm);

// A widget that follows the control's state and turns user actions into the ribbon's events.
QWidget* CreateControlWidget(RibbonControl& c, QWidget* parent, Look look);

// A menu rebuilt from the controls every time it is about to show, after their update pass.
QMenu* CreateMenu(RibbonControls& controls, QWidget* parent, bool largeIcons);

}  // namespace vardo::ribbon_detail
