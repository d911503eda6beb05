#include "download/Downloader.h"

#include "app/globals.h"
#include "download/Donload.h"
#include "pictures/handoffs.h"
#include "info/SingerProfile.h"
#include "player/frmMain.h"
#include "platform/cp936.h"
#include "platform/events.h"
#include "platform/http.h"
#include "platform/numbers.h"
#include "platform/rterror.h"
#include "platform/safety.h"
#include "platform/savefile.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>

Downloader::Downloader(QWidget *parent) : rt::Control(parent)
{
    init();
}

Downloader::Downloader(rt::Form *form) : rt::Control(form)
{
    init();
}

namespace {

// The reply holds at most this many unread bytes (the network stops reading beyond
// them), and its bytes are taken in pieces of at most kPieceBytes: no read holds much
// in memory, and no turn of the event loop spends long on one download.
constexpr qint64 kReadBufferBytes = 1024 * 1024;
constexpr qint64 kPieceBytes = 256 * 1024;

} // namespace

// A read on its way: its reply, and the replacement of its file that its bytes go
// into as they arrive (made at the first byte).
struct Downloader::Read {
    QPointer<QNetworkReply> reply;
    QString name;
    qint64 cap = 0; // the most bytes the read may bring; 0: no bound
    std::unique_ptr<rt::SafeSave> file;
    qint64 received = 0;
    bool writeFailed = false; // the file could not take the bytes
    bool capped = false;      // the answer was larger than the cap

    // True when the read was ended by the control (its file could not take the bytes,
    // or the answer passed the cap).
    bool stopped() const { return writeFailed || capped; }

    // Puts the bytes into the file's replacement, made at the first byte; False when
    // the file cannot take them (it is then dropped).
    bool take(const QByteArray &piece)
    {
        if (stopped())
            return false;
        if (piece.isEmpty())
            return true;
        if (!file) {
            file = std::make_unique<rt::SafeSave>(name);
            file->Open();
        }
        received += piece.size();
        if (!file->Write(piece)) {
            writeFailed = true;
            file.reset();
            return false;
        }
        return true;
    }

    // Marks an answer larger than the cap; what was written is dropped.
    void passCap()
    {
        capped = true;
        file.reset();
    }

    // Takes what the reply holds, piece by piece; False when the read has to end (the
    // file cannot take the bytes, or they pass the cap).
    bool drain()
    {
        while (!stopped() && reply && reply->bytesAvailable() > 0) {
            const QByteArray piece = reply->read(std::min(reply->bytesAvailable(), kPieceBytes));
            if (piece.isEmpty())
                break;
            if (cap > 0 && received + piece.size() > cap) {
                received += piece.size();
                passCap();
                break;
            }
            take(piece);
        }
        return !stopped();
    }

    // Stops the reply without a word to the control; an unfinished file is dropped.
    void drop(QObject *control)
    {
        if (reply) {
            reply->disconnect(control);
            reply->abort();
            reply->deleteLater();
        }
        file.reset();
    }
};

Downloader::~Downloader()
{
    for (const auto &read : reads_)
        read->drop(this);
}

void Downloader::init()
{
    MSlabel = new MSFlexGrid(this);
    MSlabel->setCols(4);
    MSlabel->setRows(2);
    MSlabel->setFixedRows(1);
    MSlabel->Click = [this] { MSlabel_Click(); };
    UserControl_Resize();
}

void Downloader::applyGeometry()
{
    rt::Control::applyGeometry();
    UserControl_Resize();
}

// The table fills the control and carries its headings.
void Downloader::UserControl_Resize()
{
    if (!MSlabel)
        return;
    rt::ResumeNext([&] { MSlabel->Move(0, 0, Width(), Height()); });
    rt::ResumeNext([&] {
        MSlabel->setTextMatrix(0, 0, QStringLiteral("文件名"));
        MSlabel->setTextMatrix(0, 1, QStringLiteral("下载(KB)"));
        MSlabel->setTextMatrix(0, 2, QStringLiteral("总计(KB)"));
        MSlabel->setTextMatrix(0, 3, QStringLiteral("下载路径"));
        MSlabel->setColWidth(0, 1350);
        MSlabel->setColWidth(1, 800);
        MSlabel->setColWidth(2, 800);
    });
}

void Downloader::MSlabel_Click()
{
    rt::ResumeNext([&] { MSlabel->setToolTipText(MSlabel->Text()); });
}

QString Downloader::NameKey(const QString &SaveFile)
{
    const qsizetype slash = std::max(SaveFile.lastIndexOf(QLatin1Char('/')), SaveFile.lastIndexOf(QLatin1Char('\\')));
    const QString name = SaveFile.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool Downloader::CancelAsyncRead()
{
    if (!reads_.isEmpty())
        reads_.takeLast()->drop(this);
    return false;
}

void Downloader::BeginDownload(const QString &URL, const QString &SaveFile)
{
    rt::ErrorExit([&] {
        ::Donload->Text1->setText(QStringLiteral("正在尝试连接源,请稍候"));
        StartAsyncRead(URL, SaveFile);
        for (int r = 0; r < MSlabel->Rows(); ++r)
            if (MSlabel->TextMatrix(r, 3) == SaveFile)
                return; // the file already has its row
        const int last = MSlabel->Rows() - 1;
        if (!MSlabel->TextMatrix(last, 0).isEmpty())
            MSlabel->AddItem(QString());
        MSlabel->setTextMatrix(MSlabel->Rows() - 1, 0, NameKey(SaveFile));
        MSlabel->setTextMatrix(MSlabel->Rows() - 1, 3, SaveFile);
        MSlabel->Refresh();
    });
}

namespace {

// An answer that is an HTTP error carries no file, whatever its body.
bool HttpFailed(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && status.toInt() >= 400;
}

} // namespace

bool Downloader::IsSongSave(const QString &SaveFile)
{
    return SongDownloading && SongDownloadPath == SaveFile;
}

qint64 Downloader::ReadCap(const QString &SaveFile)
{
    return IsSongSave(SaveFile) ? 0 : rt::PageSizeLimit();
}

QString Downloader::RequestAddress(const QString &URL, const QString &SaveFile)
{
    return IsSongSave(SaveFile) ? URL : rt::QueryToCP936(URL);
}

void Downloader::StartAsyncRead(const QString &URL, const QString &Name)
{
    if (!rt::IsAllowedAddress(URL, rt::AddressUse::Fetch))
        rt::Raise(rt::errInvalidCall, QStringLiteral("The address is not allowed"));
    QNetworkRequest request{QUrl(RequestAddress(URL, Name))};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The time-out counts silence, not length: a long song keeps loading while bytes come.
    request.setTransferTimeout(rt::NetworkTimeoutMs());
    QNetworkReply *reply = rt::NetworkManager()->get(request);
    if (!reply)
        rt::Raise(rt::errInvalidCall, QStringLiteral("The read cannot be started"));
    // The network reads no further ahead than this while the bytes wait to be taken.
    reply->setReadBufferSize(kReadBufferBytes);
    auto read = std::make_shared<Read>();
    read->reply = reply;
    read->name = Name;
    read->cap = ReadCap(Name);
    reads_.append(read);
    Read *r = read.get();

    // A length announced past the cap ends the read before its body comes.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, this, [r, reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (r->cap > 0 && !r->stopped() && !(status >= 300 && status < 400) && length.isValid() &&
            length.toLongLong() > r->cap) {
            r->passCap();
            reply->abort();
        }
    });
    // The bytes go to the file's replacement as they come; a file that cannot take
    // them, or bytes past the cap, end the read.
    QObject::connect(reply, &QNetworkReply::readyRead, this, [r, reply] {
        if (r->stopped())
            return;
        if (HttpFailed(reply)) {
            // An error page is no file: its body is not read, however long it runs.
            reply->abort();
            return;
        }
        if (!r->drain())
            reply->abort();
    });
    // The total is the length the server reported (Qt's own total also counts the
    // bytes of an answer without a length once it has ended).
    QObject::connect(reply, &QNetworkReply::downloadProgress, this, [this, r, reply](qint64 read, qint64) {
        if (r->stopped() || HttpFailed(reply) || reply->error() != QNetworkReply::NoError)
            return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        AsyncReadProgress(long(read), length.isValid() ? long(length.toLongLong()) : 0, r->name);
    });
    QObject::connect(reply, &QNetworkReply::finished, this, [this, read, reply] {
        // The completion pumps events: what it needs is kept here, and the reply
        // (whose connection holds this handler) goes only at its end.
        const std::shared_ptr<Read> keep = read;
        reads_.removeAll(keep);
        bool clean = reply->error() == QNetworkReply::NoError && !HttpFailed(reply);
        if (clean) {
            keep->drain(); // the last bytes
            // The network may report a connection closed early as a clean end.
            clean = keep->stopped() || !rt::AnswerCutShort(reply, keep->received);
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        long total = 0;
        if (keep->stopped()) {
            // The answer was there, but the file could not take it or it was larger
            // than the cap.
            total = length.isValid() ? long(length.toLongLong()) : long(keep->received);
        } else if (clean && keep->received > 0) {
            // An answer that ended cleanly is complete; without a length its bytes
            // are its total, and no bytes at all make a total of 0.
            total = length.isValid() ? long(length.toLongLong()) : long(keep->received);
        }
        const QString name = keep->name;
        Complete(total, name, [&keep] { return !keep->stopped() && keep->file && keep->file->Commit(); });
        keep->file.reset(); // a file not replaced by now is dropped
        reply->deleteLater();
    });
}

void Downloader::AsyncReadProgress(long BytesRead, long BytesMax, const QString &SaveFile)
{
    if (BytesMax < 1)
        return;
    rt::ResumeNext([&] { ::Donload->Text1->setText(QStringLiteral("开始下载")); });
    rt::ResumeNext([&] {
        long cur = BytesRead, max = BytesMax;
        QString file = SaveFile;
        if (DownloadProgress)
            DownloadProgress(cur, max, file);
    });

    const QString key = NameKey(SaveFile);
    double receivedKB = 0, totalKB = 0;
    for (int r = 0; r < MSlabel->Rows(); ++r) {
        if (MSlabel->TextMatrix(r, 0) != key)
            continue;
        rt::ResumeNext([&] {
            MSlabel->setTextMatrix(r, 1, QString::number(BytesRead / 1000));
            MSlabel->setTextMatrix(r, 2, QString::number(BytesMax / 1000));
        });
        rt::ResumeNext([&] {
            if (!SongDownloading || SongDownloadPath != MSlabel->TextMatrix(r, 3))
                return;
            frmMain->Li2->setVisible(true);
            frmMain->Li1->setVisible(true);
            const double read = rt::Val(MSlabel->TextMatrix(r, 1));
            const double all = rt::Val(MSlabel->TextMatrix(r, 2));
            if (all == 0)
                rt::Raise(rt::errDivisionByZero, QStringLiteral("Division by zero"));
            frmMain->Li1->setX2(frmMain->Li1->X1() + rt::Int((frmMain->Li2->X2() - frmMain->Li2->X1()) * read / all));
        });
        rt::ResumeNext([&] {
            totalKB += rt::Val(MSlabel->TextMatrix(r, 2));
            receivedKB += rt::Val(MSlabel->TextMatrix(r, 1));
        });
        rt::ResumeNext([&] { ::Donload->Text1->setText(QStringLiteral("正在下载")); });
    }
    // The picture viewer's progress bar takes the two sums while it waits for a set.
    ShowSetDownloadProgress(receivedKB, totalKB);
}

void Downloader::AsyncReadComplete(const QByteArray &Value, long BytesMax, const QString &SaveFile)
{
    Complete(BytesMax, SaveFile, [&] { return rt::SaveWholeFile(SaveFile, Value); });
}

void Downloader::Complete(long BytesMax, const QString &SaveFile, const std::function<bool()> &put)
{
    rt::ResumeNext([&] { rt::DoEvents(); });
    // The steps below pump events, and a completion that comes meanwhile sets LoadError
    // for its own file: this one hands on its own result.
    const bool loaded = BytesMax != 0 && put();
    LoadError = loaded;
    rt::ResumeNext([&] {
        long max = BytesMax;
        QString file = SaveFile;
        bool loadError = loaded;
        if (DownloadComplete)
            DownloadComplete(max, file, loadError);
    });
    // A finished thumbnail goes to the picture list.
    HandOverThumbnail(SaveFile, loaded);

    rt::ResumeNext([&] {
        const QString key = NameKey(SaveFile);
        for (int r = 0; r < MSlabel->Rows(); ++r) {
            rt::DoEvents();
            if (r < MSlabel->Rows() && MSlabel->TextMatrix(r, 0) == key) {
                MSlabel->RemoveItem(r);
                break;
            }
        }
    });
    rt::ResumeNext([&] { MSlabel->Refresh(); });
    // A complete picture set goes to the picture viewer; while the viewer waits for
    // the rest of its set, the completion ends here.
    if (!HandOverPictureSet(SaveFile, loaded))
        return;
    // The singer's photo goes to the singer window.
    rt::ResumeNext([&] { HandOverSingerPhoto(BytesMax, SaveFile); });
}
