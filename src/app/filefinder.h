// cFindFile: a small file search that reports the name, attributes and dates of each
// file it finds, one at a time.
//
// A search is started with Find (a path whose last part may hold the wildcards "*"
// and "?", matched without regard to case) and continued with FindNext. The entries
// of the folder are taken when the search starts; "." and ".." are never reported.
//
// Attributes are given in the classic bit values, from the file's metadata:
//   0x1 read-only (the owner may not write it), 0x2 hidden (the name starts with "."),
//   0x10 folder, 0x800 compressed (the file system's compression flag),
//   0x80 normal when none of those applies.
// Dates are the file's times in local time: creation is the birth time where the
// file system records it (else unknown), last access and last write as recorded.
// There are no short names: GetShortName gives the long name.
#pragma once

#include <QDate>
#include <QFileInfo>
#include <QString>
#include <QTime>
#include <QtGlobal>
#include <vector>

class cFindFile {
public:
    cFindFile();
    ~cFindFile();
    cFindFile(const cFindFile &) = delete;
    cFindFile &operator=(const cFindFile &) = delete;

    // Format of the date texts ("m/d/yy h:nn:ss AM/PM" at first).
    void setDateFormat(const QString &strDateFormat) { dateFormat_ = strDateFormat; }
    // Text for a date the file system does not know ("Unknown" at first).
    void setUnknownDateText(const QString &strUnknownDateText) { unknownDateText_ = strUnknownDateText; }

    // Attributes of the file found last; 0 when no search is open.
    quint32 FileAttributes() const;
    // True when a search is open and the file found last is compressed.
    bool IsCompressed() const;
    // The attribute value of a normal file: always 128.
    quint32 NormalAttribute() const { return 128; }

    // Starts a search; the name of the first file found, or "". With blnShowError a
    // running search is only given up when the user agrees, and a search that finds
    // nothing says so.
    QString Find(const QString &strFile, bool blnShowError = false);
    // The name of the next file found, or "" (the search then closes).
    QString FindNext();
    // The short name of the file found last (its long name); "" with no search open.
    QString GetShortName() const;

    // Date and time of the file found last, as text in the date format; the date and
    // time parts also through the out-parameters. The unknown-date text for a time the
    // file system does not know (out-parameters untouched); "" with no search open.
    QString GetCreationDate(QDate &datDate, QTime &datTime) const;
    QString GetLastAccessDate(QDate &datDate, QTime &datTime) const;
    QString GetLastWriteDate(QDate &datDate, QTime &datTime) const;

    // The file's times as 100-nanosecond intervals since 1 January 1601 (UTC); 0 for
    // a time not known. Public for the date rules' tests.
    struct FoundFile {
        QString name;
        quint32 attributes = 0;
        quint64 creationTime = 0;
        quint64 lastAccessTime = 0;
        quint64 lastWriteTime = 0;
    };
    // Reads one file's record from the file system.
    static FoundFile Describe(const QString &path);
    // Converts a time as above to the text in `format` (the date-format codes: d dd
    // ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, AM/PM am/pm A/P a/p, and m
    // right after an hour meaning minutes), splitting it into date and time; the
    // unknown text when the upper 32 bits of the time are 0.
    static QString DateText(quint64 fileTime, const QString &format, const QString &unknown, QDate &datDate,
                            QTime &datTime);
    // Formats a local date and time with the date-format codes.
    static QString FormatDate(const QDateTime &when, const QString &format);

private:
    void CloseSearch();
    QString DateOf(quint64 FoundFile::*which, QDate &datDate, QTime &datTime) const;

    int handle_ = 0;                // the running search; 0 when none is open
    QString dateFormat_;
    QString unknownDateText_;
    FoundFile found_;               // the file found last
    std::vector<QString> pending_;  // paths still to report
    size_t next_ = 0;
};
