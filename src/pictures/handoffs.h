// What the download control hands to the picture windows: the progress of downloads
// to the viewer's bar while it waits for a set, each finished thumbnail of the shown
// page to the picture list, and a complete picture set to the viewer.
#pragma once

#include <QString>

// While the viewer waits for a set, the progress of any download (kilobytes received
// and in all, summed over the download table's rows of the file) moves its bar.
void ShowSetDownloadProgress(double receivedKB, double totalKB);

// A finished download that is a thumbnail of the shown page goes into every slot that
// names its file, while the picture list holds the shared place. A failed download
// (LoadError False) shows nothing.
void HandOverThumbnail(const QString &SaveFile, bool LoadError);

// The set check, while the viewer waits for or shows a set: when the last picture of
// the open set still on its way has settled (on disk or failed), the viewer shows the
// set. False when a picture of the set is still on its way, or when the viewer has
// taken the set already: the completion of the download ends there.
bool HandOverPictureSet(const QString &SaveFile, bool LoadError);

// The viewer's progress displays go and it shows the complete set.
void ShowCompletePictureSet();
