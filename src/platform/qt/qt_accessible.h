// What a screen reader reads of the tab control beyond what Qt gives: its tabs as a tab list
// whose current page is the selected tab, and of its pages only the current one's controls.
#pragma once

namespace promptcraft::platform::qt {

// Once, before the first window is built.
void InstallAccessibleTabs();

}  // namespace promptcraft::platform::qt
