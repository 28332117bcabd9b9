// What a screen reader reads beyond what Qt gives: the tab control's tabs as a tab list whose
// current page is the selected tab, of its pages only the current one's controls, pictures that
// take clicks as graphics it can press, and the message box as an alert.
#pragma once

#include <QWidget>

namespace promptcraft::platform::qt {

// Once, before the first window is built.
void InstallAccessibleTabs();

// Before the window is first shown: a screen reader takes it for an alert, as a message box.
void MarkAsAlert(QWidget& window);

}  // namespace promptcraft::platform::qt
