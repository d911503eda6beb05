// The download control: downloads the content of a web address into a local file in
// the background, keeps a table of the running downloads (MSlabel), reports their
// progress and their end as events, and moves the main window's song-download line
// while the song download runs.
//
// Reads run over Qt Network on the user-interface thread's access manager; their
// progress and completion arrive on that thread, progress first, then exactly one
// completion per read. The characters of an address's query that are not ASCII go as
// their code page 936 bytes, but for the song or video save (RequestAddress). A read
// holds at most a megabyte of unread bytes (the network waits while they are unread)
// and its bytes are taken in pieces of a quarter of a megabyte, each written into the
// file's replacement as it arrives: a video of hundreds of megabytes, or a body without
// end, is never held in memory and never holds up the window. The file is replaced at
// the completion, when the answer ended cleanly. Its total is the length the server
// announced or, without one, the bytes that came. A read that fails on the network,
// answers an HTTP error (ended as soon as its first bytes come, however long its body),
// brings no bytes or stays silent beyond the network time-out completes with a total of
// 0: nothing is written and the completion reports LoadError False.
//
// A picture (every download but the song or video save) may bring at most the page
// size limit: a larger answer (announced, or passing the limit as it comes) is ended
// there and counts as failed, leaving no file. So does a file that cannot be written
// whole (a full disk): the read stops and the old file stays. Both complete with
// LoadError False and the total the server announced (or the bytes that came).
#pragma once

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/vsflexgrid.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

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
    // A download into SaveFile is the song or video save: its file is the one that
    // SongDownloadPath names while SongDownloading is up. Decided as a download starts.
    static bool IsSongSave(const QString &SaveFile);
    // The most bytes a download into SaveFile may bring: no bound (0) for the song or
    // video save; the page size limit for every other download (pictures).
    static qint64 ReadCap(const QString &SaveFile);
    // The address a download into SaveFile asks for: the song or video save asks for the
    // playing address as the player does (its characters as UTF-8), so that the file is
    // the media that plays; every other download sends the characters of its query that
    // are not ASCII as code page 936 bytes (rt::QueryToCP936).
    static QString RequestAddress(const QString &URL, const QString &SaveFile);

    // ---- Handlers ------------------------------------------------------------------
    void UserControl_Resize();
    void MSlabel_Click();
    // The notifications of an asynchronous read named SaveFile (bytes read, total
    // reported, 0 when unknown).
    void AsyncReadProgress(long BytesRead, long BytesMax, const QString &SaveFile);
    // The completion of a read whose bytes are all in Value: written whole when the
    // total is not 0.
    void AsyncReadComplete(const QByteArray &Value, long BytesMax, const QString &SaveFile);

protected:
    void applyGeometry() override;

private:
    struct Read;
    void init();
    void StartAsyncRead(const QString &URL, const QString &Name);
    // The steps of every completion; put writes the file and answers whether
    // it is there whole. It is called only when the total is not 0.
    void Complete(long BytesMax, const QString &SaveFile, const std::function<bool()> &put);

    QList<std::shared_ptr<Read>> reads_; // pending reads, oldest first
};
