// The songs a user chose in the singer window's song list or the album window's track
// list become the online list, and the first of them starts playing.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace rt {
class ListBox;
}

// What a song list's play button refuses: "歌曲列表为空!" when the first item is empty
// (or the list has none), "未选取任何歌曲!" when no item is chosen; "" when it plays.
QString ChosenSongsRefusal(const rt::ListBox &list);

// The chosen items of the list, in list order.
QStringList ChosenSongs(const rt::ListBox &list);

// Empties the online grid and shows it (no chart or radio group keeps its check mark),
// gives the list the heading, adds one row per title with the singer, "00:00" and no
// address, and trims the grid to its songs (at least 20 rows). Then clearSelection
// runs, and the first row is searched and played as a new song (never as the next
// address of a song that plays, never as a radio station).
void PlayChosenSongs(const QStringList &titles, const QString &singer, const QString &heading,
                     const std::function<void()> &clearSelection);
