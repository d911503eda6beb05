// Shared variables of the start-up module.
#pragma once

// The anti-cache flag: a page reader raises or lowers it before a fetch as the
// force-update option says and lowers it before a retry; the online song-row
// double-click lowers it. FetchPageToFile only reads it.
extern bool ForceRefresh;

// The force-update option "强制更新榜单": the check mark of the menu item
// Menu.more(1), stored in the configuration as forceupdate. Until the menu form
// holds the item, the mark lives here; the menu form binds these two to its item.
bool ForceUpdateChecked();
void SetForceUpdateChecked(bool checked);
