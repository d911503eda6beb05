// The files of one folder that match the pattern ("*.*" every file; several patterns
// separated by ";"), sorted by name; folders and hidden files are not listed.
#pragma once

#include "platform/controls/listcontrol.h"

#include <QString>

namespace rt {

class FileListBox : public ListControl {
public:
    explicit FileListBox(QWidget *parent) : ListControl(parent) {}
    explicit FileListBox(Form *form) : ListControl(form) {}
    QString Path() const { return path_; }
    void setPath(const QString &path); // raises errPathNotFound for a missing folder
    QString Pattern() const { return pattern_; }
    void setPattern(const QString &pattern);
    QString FileName() const { return Text(); }
    void Refresh();

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

} // namespace rt
