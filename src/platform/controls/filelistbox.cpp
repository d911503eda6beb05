/*
 * Lists the names of the files in one folder that match a ';'-separated pattern. Setting the path
 * or the pattern rebuilds the list through Refresh, which reads the folder again.
 */
#include "platform/controls/filelistbox.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalBlocker>

namespace rt {

void FileListBox::setPath(const QString &path)
{
    const QString p = NativePath(path);
    if (!QFileInfo(p).isDir())
        Raise(errPathNotFound, QStringLiteral("Path not found"));
    path_ = p;
    Refresh();
}

void FileListBox::setPattern(const QString &pattern)
{
    pattern_ = pattern;
    Refresh();
}

void FileListBox::Refresh()
{
    // The list's signals stay blocked while it is cleared and refilled.
    const QSignalBlocker quiet(list_);
    list_->clear();
    // With no path set yet, the list stays empty.
    if (path_.isEmpty())
        return;
    QStringList filters;
    for (QString f : pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        f = f.trimmed();
        // "*.*" names every file, with or without an extension.
        if (f == QLatin1String("*.*"))
            f = QStringLiteral("*");
        filters << f;
    }
    // A pattern that is empty or made only of ';' lists every file.
    if (filters.isEmpty())
        filters << QStringLiteral("*");
    const QDir dir(path_);
    const QStringList names = dir.entryList(filters, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    list_->addItems(names);
}

} // namespace rt
