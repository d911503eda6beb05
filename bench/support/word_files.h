// What the tools that count texts of word lists share: each file named on the command
// line, read one line at a time.
#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>
#include <cstdio>

// Calls eachLine(line) for every line of each file named from argv[first] on, and then
// fileDone(name) once the file's lines are read. 1, with a word on the error output,
// where a file cannot be read; else 0.
template <typename EachLine, typename FileDone>
int ForEachLineOfFiles(int argc, char **argv, int first, EachLine eachLine, FileDone fileDone)
{
    for (int i = first; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
        QTextStream in(&file);
        while (!in.atEnd())
            eachLine(in.readLine());
        fileDone(argv[i]);
    }
    return 0;
}
