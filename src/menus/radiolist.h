// The radio station list: the cut of one group's stations out of the radio list text
// (bin/radiolist.ini read whole at start, each line followed by "**"), and the group
// keys of the radio menu. Pure functions: no window, no shared variable.
//
// A group's text follows the first occurrence of its key and runs up to the next "["
// after it. It is split at "**" into entries; an entry that is empty or holds no "="
// is no station. A station's name is the text before the entry's first "=", its
// address the text between the first and the second "=" (or the end of the entry).
// Nothing is trimmed; keys are matched exactly, anywhere in the text.
#pragma once

#include <QList>
#include <QString>
#include <optional>

struct RadioStation {
    QString Name;
    QString Address;
};

// The stations of the group Key in Text, in file order. Nothing when no "[" follows the
// group's start. A key that is not in the text gives a group without stations.
std::optional<QList<RadioStation>> CutRadioGroup(const QString &Text, const QString &Key);

// The key of radio group Index (0 to 24), "[zhongyang]" to "[guowai]"; an index outside
// the table raises errSubscript.
QString RadioGroupKey(int Index);
