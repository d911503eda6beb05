// The download control: downloads the content of a web address into a local file in
// the background, keeps a table of the running downloads (MSlabel), reports their
// progress and their end as events, and moves the main window's song-download line
// while the song download runs.
//
// Reads run over Qt Network on the user-interface thread's access manager; their
// progress and completion arrive on that thread, progress first, then exactly one
// completion per read. A read that fails on the network, answers an HTTP error or
// stays silent beyond the network time-out completes with a total of 0: nothing is
// written and the completion reports LoadError False.
#pragma once

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/vsflexgrid.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkReply;

class Downloader : public rt::Control {
public:
    explicit Downloader(QWidget *parent);
    explicit Downloader(rt::Form *form);
    ~Downloader() override;

    // ---- Public members ----------------------------------------------------------
    // Cancels the most recent pending read (it then reports nothing) and returns False.
    bool CancelAsyncRead();
    // Starts downloading URL into the file SaveFile and returns at once. An address
    // that is not allowed, or a read that cannot be started, ends the call quietly:
    // no table row and no events.
    void BeginDownload(const QString &URL, const QString &SaveFile);

    // ---- Events ------------------------------------------------------------------
    std::function<void(long &CurBytes, long &MaxBytes, QString &SaveFile)> DownloadProgress;
    std::function<void(long &MaxBytes, QString &SaveFile, bool &LoadError)> DownloadComplete;

    // ---- Controls and state --------------------------------------------------------
    rt::Ctl<MSFlexGrid> MSlabel; // the download table: name key, KB read, KB in all, path
    // True when the last finished read was written to its file; set before every
    // DownloadComplete.
    bool LoadError = false;

    // The table's key of a file: its name (after the last "/" or "\") up to its first
    // full stop.
    static QString NameKey(const QString &SaveFile);

    // ---- Handlers ------------------------------------------------------------------
    void UserControl_Resize();
    void MSlabel_Click();
    // The notifications of an asynchronous read named SaveFile (bytes read, total
    // reported, 0 when unknown).
    void AsyncReadProgress(long BytesRead, long BytesMax, const QString &SaveFile);
    void AsyncReadComplete(const QByteArray &Value, long BytesMax, const QString &SaveFile);

protected:
    void applyGeometry() override;

private:
    void init();
    void StartAsyncRead(const QString &URL, const QString &Name);

    QList<QPointer<QNetworkReply>> reads_; // pending reads, oldest first
};
