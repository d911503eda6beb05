#include "download/Downloader.h"

#include "app/globals.h"
#include "download/Donload.h"
#include "pictures/handoffs.h"
#include "info/SingerProfile.h"
#include "player/frmMain.h"
#include "platform/events.h"
#include "platform/http.h"
#include "platform/numbers.h"
#include "platform/rterror.h"
#include "platform/safety.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>

Downloader::Downloader(QWidget *parent) : rt::Control(parent) { init(); }

Downloader::Downloader(rt::Form *form) : rt::Control(form) { init(); }

Downloader::~Downloader()
{
    for (const auto &reply : reads_) {
        if (!reply)
            continue;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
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
    while (!reads_.isEmpty()) {
        QPointer<QNetworkReply> reply = reads_.takeLast();
        if (!reply)
            continue;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        break;
    }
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

void Downloader::StartAsyncRead(const QString &URL, const QString &Name)
{
    if (!rt::IsAllowedAddress(URL, rt::AddressUse::Fetch))
        rt::Raise(rt::errInvalidCall, QStringLiteral("The address is not allowed"));
    QNetworkRequest request{QUrl(URL)};
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The time-out counts silence, not length: a long song keeps loading while bytes come.
    request.setTransferTimeout(rt::NetworkTimeoutMs());
    QNetworkReply *reply = rt::NetworkManager()->get(request);
    if (!reply)
        rt::Raise(rt::errInvalidCall, QStringLiteral("The read cannot be started"));
    reads_.append(reply);

    // The total is the length the server reported (Qt's own total also counts the
    // bytes of an answer without a length once it has ended).
    QObject::connect(reply, &QNetworkReply::downloadProgress, this, [this, reply, Name](qint64 read, qint64) {
        if (HttpFailed(reply) || reply->error() != QNetworkReply::NoError)
            return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        AsyncReadProgress(long(read), length.isValid() ? long(length.toLongLong()) : 0, Name);
    });
    QObject::connect(reply, &QNetworkReply::finished, this, [this, reply, Name] {
        reads_.removeAll(reply);
        reply->deleteLater();
        QByteArray bytes;
        long total = 0;
        if (reply->error() == QNetworkReply::NoError && !HttpFailed(reply)) {
            bytes = reply->readAll();
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid())
                total = long(length.toLongLong());
        }
        AsyncReadComplete(bytes, total, Name);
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

namespace {

// The whole content of a file, replaced at once: a write that fails leaves the old
// file (or none) behind.
bool WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

void Downloader::AsyncReadComplete(const QByteArray &Value, long BytesMax, const QString &SaveFile)
{
    rt::ResumeNext([&] { rt::DoEvents(); });
    LoadError = BytesMax != 0 && WriteWholeFile(SaveFile, Value);
    rt::ResumeNext([&] {
        long max = BytesMax;
        QString file = SaveFile;
        bool loadError = LoadError;
        if (DownloadComplete)
            DownloadComplete(max, file, loadError);
    });
    // A finished thumbnail goes to the picture list.
    HandOverThumbnail(SaveFile, LoadError);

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
    if (!HandOverPictureSet(SaveFile, LoadError))
        return;
    // The singer's photo goes to the singer window.
    rt::ResumeNext([&] { HandOverSingerPhoto(BytesMax, SaveFile); });
}
