#include "globals.h"

bool ForceRefresh = false;

namespace {
// Marked at design, like the other default options of Menu.more.
bool forceUpdateMark = true;
} // namespace

bool ForceUpdateChecked()
{
    return forceUpdateMark;
}

void SetForceUpdateChecked(bool checked)
{
    forceUpdateMark = checked;
}
