// What the download control hands to the picture windows, and the set loader that
// starts those downloads: thumbnails into the picture list, a set into the viewer once
// every picture has settled, the viewer's progress bar, and the loader's cached
// pictures, dead pictures, pages without pictures and a viewer closed while it waits.
#include "picture_site.h"

#include "pictures/handoffs.h"

#include <QTimer>

using picturepages::Query;
using namespace picsite;

namespace {

const QString kSinger = QStringLiteral("王菲");

} // namespace

class HandOffs : public PictureSite {
protected:
    void SetUp() override
    {
        PictureSite::SetUp();
        PictureSinger = kSinger;
        control = Donload->Downloader1;
        control->DownloadComplete = [this](long &max, QString &file, bool &loadError) {
            ++completions;
            // What the viewer's bar shows as the download ends (before the set check).
            if (ShowPic.IsLoaded() && ShowPic->PB1->Visible())
                barMaxima << ShowPic->PB1->Max();
            Donload->Downloader1_DownloadComplete(max, file, loadError);
        };
    }

    // Downloads the server's path into file and waits (bounded) for its completion.
    void Download(const QString &path, const QString &file)
    {
        const int before = completions;
        control->BeginDownload(server.url(path), file);
        ASSERT_TRUE(WaitFor([&] { return completions > before; })) << path.toStdString();
    }
    // The viewer waiting for a set whose files are `files`.
    void WaitForSet(const QStringList &files)
    {
        ViewerOpen = true;
        ViewerLoading = true;
        ShowPic->Show();
        for (int i = 0; i < files.size(); ++i)
            SetFiles[i] = files[i];
        SetLastIndex = rt::Integer(files.size() - 1);
    }
    static bool ViewerShowsTheSet() { return !ShowPic->Label2->Visible() && !ShowPic->Label1->Caption().isEmpty(); }

    Downloader *control = nullptr;
    int completions = 0;
    QList<double> barMaxima;
};

TEST_F(HandOffs, ThumbnailGoesToEverySlotNamingItWhileTheTabIsActive)
{
    server.route(QStringLiteral("/t.jpg"), Picture("JPEG", 30, 20));
    server.route(QStringLiteral("/gone.jpg"), FixtureResponse::NotFound());
    const QString file = CacheFolder(kSinger) + "t.jpg";
    QDir().mkpath(CacheFolder(kSinger));
    ThumbFiles[2] = file;
    ThumbFiles[9] = file;
    for (bool active : {false, true}) {
        PictureTabActive = active;
        Download(QStringLiteral("/t.jpg"), file);
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(!PicList->Image1[2]->Picture().isNull(), active);
        EXPECT_EQ(!PicList->Image1[9]->Picture().isNull(), active);
        EXPECT_TRUE(PicList->Image1[3]->Picture().isNull());
    }
    // An error answer shows nothing and is not cached.
    PicList->Reloadmode();
    QFile::remove(file);
    Download(QStringLiteral("/gone.jpg"), file);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(PicList->Image1[2]->Picture().isNull());
}

TEST_F(HandOffs, SetOpensWhenItsLastPictureArrives)
{
    for (int i = 1; i <= 3; ++i)
        server.route(QStringLiteral("/%1.jpg").arg(i), Picture("JPEG", 40 + 10 * i, 40));
    QDir().mkpath(SetFolder(kSinger));
    const QStringList files{SetFolder(kSinger) + "1.jpg", SetFolder(kSinger) + "2.jpg", SetFolder(kSinger) + "3.jpg"};
    WaitForSet(files);
    ShowPic->PB1->show();
    ShowPic->PB2->show();
    Download(QStringLiteral("/1.jpg"), files[0]);
    Download(QStringLiteral("/3.jpg"), files[2]);
    // One still missing: nothing opens.
    EXPECT_TRUE(ShowPic->Label2->Visible());
    EXPECT_EQ(SetFiles[1], files[1]);
    Download(QStringLiteral("/2.jpg"), files[1]);
    EXPECT_FALSE(ShowPic->Label2->Visible());
    EXPECT_FALSE(ShowPic->PB1->Visible());
    EXPECT_FALSE(ShowPic->PB2->Visible());
    EXPECT_EQ(ShowPic->PB1->Max(), 100);
    EXPECT_EQ(ShowPic->PB1->Value(), 0);
    EXPECT_EQ(ShowPic->Label1->Caption(), QStringLiteral("0  /  3"));
    EXPECT_EQ(ShowPic->Pd->Picture().WidthPixels(), 50);
    EXPECT_TRUE(SetFiles[0].isEmpty());
    // Later completions end at the check: entry 0 is empty.
    EXPECT_FALSE(HandOverPictureSet(files[1], true));
    // With the viewer closed there is no check at all.
    ShowPic.Unload();
    EXPECT_TRUE(HandOverPictureSet(files[1], true));
}

TEST_F(HandOffs, DeadPictureSettlesSoTheSetOpensWithTheOthers)
{
    server.route(QStringLiteral("/1.jpg"), Picture("JPEG", 50, 40));
    server.route(QStringLiteral("/dead.jpg"), FixtureResponse::NotFound());
    QDir().mkpath(SetFolder(kSinger));
    const QStringList files{SetFolder(kSinger) + "1.jpg", SetFolder(kSinger) + "dead.jpg"};
    WaitForSet(files);
    Download(QStringLiteral("/dead.jpg"), files[1]);
    EXPECT_TRUE(ShowPic->Label2->Visible());
    Download(QStringLiteral("/1.jpg"), files[0]);
    EXPECT_FALSE(ShowPic->Label2->Visible());
    EXPECT_EQ(ShowPic->Label1->Caption(), QStringLiteral("0  /  1"));
    EXPECT_FALSE(QFileInfo::exists(files[1]));
}

TEST_F(HandOffs, ACompletionArrivingDuringAnotherKeepsEachItsOwnResult)
{
    // A completion pumps events while it hands over its file, so another completion can
    // run inside it: the dead picture must still settle, whatever the other one brought.
    QDir().mkpath(SetFolder(kSinger));
    const QStringList files{SetFolder(kSinger) + "1.jpg", SetFolder(kSinger) + "dead.jpg"};
    WaitForSet(files);
    const QByteArray picture = PictureBytes("JPEG", 50, 40);
    control->DownloadComplete = [&](long &max, QString &file, bool &loadError) {
        const bool dead = file == files[1];
        Donload->Downloader1_DownloadComplete(max, file, loadError);
        if (dead)
            control->AsyncReadComplete(picture, long(picture.size()), files[0]);
    };
    control->AsyncReadComplete(QByteArray(), 0, files[1]);
    EXPECT_FALSE(ShowPic->Label2->Visible());
    EXPECT_EQ(ShowPic->Label1->Caption(), QStringLiteral("0  /  1"));
    EXPECT_EQ(ShowPic->Pd->Picture().WidthPixels(), 50);
}

TEST_F(HandOffs, ProgressOfASongDownloadMovesTheWaitingViewersBar)
{
    const QByteArray song(200000, 'm');
    server.route(QStringLiteral("/song.mp3"), FixtureResponse::Bytes(song, "audio/mpeg").dripping(20000, 10));
    const QString file = rt::AppPath() + QStringLiteral("Download/song.mp3");
    // Not waiting: the bar keeps its design values.
    Download(QStringLiteral("/song.mp3"), file);
    EXPECT_EQ(ShowPic.IsLoaded(), false);

    ViewerOpen = true;
    ShowPic->Show();
    QList<double> values;
    control->BeginDownload(server.url(QStringLiteral("/song.mp3")), file);
    const int before = completions;
    ASSERT_TRUE(WaitFor([&] {
        if (ShowPic->PB1->Max() == 200 && (values.isEmpty() || values.last() != ShowPic->PB1->Value()))
            values << ShowPic->PB1->Value();
        return completions > before;
    }));
    ASSERT_FALSE(values.isEmpty());
    EXPECT_GT(values.last(), 0);
    EXPECT_LE(values.last(), 200);
}

class SetLoader : public HandOffs {
protected:
    void SetUp() override
    {
        HandOffs::SetUp();
        // The singer's thumbnails came first and made the singer's folder.
        QDir().mkpath(CacheFolder(kSinger));
    }

    // The thumbnail click, as the picture list makes it.
    void ClickThumbnail(const QString &detailPath)
    {
        PicList->Image1[0]->setTag(server.url(detailPath));
        PicList->Image1_Click(0);
    }
    void RouteDetail(const QString &path, const QStringList &names)
    {
        QStringList addresses;
        for (const QString &n : names)
            addresses << server.url(QStringLiteral("/pics/") + n);
        server.route(path, FixtureResponse::Text(DetailPage(addresses)));
    }
};

TEST_F(SetLoader, CachedPicturesShowAtOnceAndAreNotFetched)
{
    // Told apart by their widths; the folder lists them 1, 2, 3.
    WriteFile(SetFolder(kSinger) + "2.jpg", PictureBytes("JPEG", 40, 40));
    WriteFile(SetFolder(kSinger) + "3.jpg", PictureBytes("JPEG", 50, 40));
    WriteFile(SetFolder(kSinger) + "1.jpg", PictureBytes("JPEG", 60, 40));
    RouteDetail(QStringLiteral("/detail"), {"2.jpg", "3.jpg", "1.jpg"});
    PictureRetried = true;
    ClickThumbnail(QStringLiteral("/detail"));
    EXPECT_EQ(server.requests(), QStringList({Get(QStringLiteral("/detail"))}));
    EXPECT_TRUE(ViewerOpen);
    EXPECT_FALSE(ViewerLoading);
    EXPECT_FALSE(ShowPic->Label2->Visible());
    EXPECT_FALSE(ShowPic->PB1->Visible());
    EXPECT_FALSE(ShowPic->PB2->Visible());
    EXPECT_EQ(ShowPic->Label1->Caption(), QStringLiteral("0  /  3"));
    EXPECT_EQ(SetLastIndex, 2);
    EXPECT_EQ(ShowPic->PB2->Caption(), QStringLiteral("共3张(套图)"));
    EXPECT_FALSE(PictureRetried);
    // The viewer shows the set's first picture, and that is the picture a save copies.
    EXPECT_EQ(ShowPic->Pd->Picture().WidthPixels(), 40);
    EXPECT_EQ(ShowPic->CurrentPictureFile, SetFolder(kSinger) + "2.jpg");
    const QString target = CacheFolder(kSinger) + QStringLiteral("saved.jpg");
    dialogs->answerFile(target);
    ShowPic->SavePic();
    EXPECT_EQ(dialogs->records().back().prompt, QStringLiteral("图片已成功保存到:") + target);
    for (const QString &f : SetFiles)
        EXPECT_TRUE(f.isEmpty());
}

TEST_F(SetLoader, PartlyCachedSetShowsItsFirstPictureAndFinishesWhenTheRestArrives)
{
    WriteFile(SetFolder(kSinger) + "1.jpg", PictureBytes("JPEG", 40, 40));
    WriteFile(SetFolder(kSinger) + "3.jpg", PictureBytes("JPEG", 60, 40));
    server.route(QStringLiteral("/pics/2.jpg"),
                 FixtureResponse::Stall(200, FixtureResponse::Bytes(PictureBytes("JPEG", 50, 40), "image/jpeg")));
    RouteDetail(QStringLiteral("/detail"), {"1.jpg", "2.jpg", "3.jpg"});
    ClickThumbnail(QStringLiteral("/detail"));
    // The cached pictures show at once, from the set's first; the bar and the count
    // stay while the third comes.
    EXPECT_EQ(ShowPic->Pd->Picture().WidthPixels(), 40);
    EXPECT_EQ(ShowPic->CurrentPictureFile, SetFolder(kSinger) + "1.jpg");
    EXPECT_EQ(ShowPic->Label1->Caption(), QStringLiteral("0  /  2"));
    EXPECT_FALSE(ViewerLoading);
    EXPECT_TRUE(ShowPic->PB1->Visible());
    EXPECT_TRUE(ShowPic->PB2->Visible());
    EXPECT_EQ(ShowPic->PB2->Caption(), QStringLiteral("共3张(套图)"));
    // Once it is there the set is listed whole and the progress displays go.
    ASSERT_TRUE(WaitFor([] { return !ShowPic->PB1->Visible(); }));
    EXPECT_FALSE(ShowPic->PB2->Visible());
    EXPECT_FALSE(ShowPic->Label2->Visible());
    EXPECT_EQ(ShowPic->Label1->Caption(), QStringLiteral("0  /  3"));
    EXPECT_EQ(ShowPic->Pd->Picture().WidthPixels(), 40);
    EXPECT_EQ(ShowPic->CurrentPictureFile, SetFolder(kSinger) + "1.jpg");
    for (const QString &f : SetFiles)
        EXPECT_TRUE(f.isEmpty());
}

TEST_F(SetLoader, MissingPicturesDownloadWithProgressAndOpenTheSet)
{
    server.route(QStringLiteral("/pics/a.jpg"), Picture("JPEG", 300, 200));
    server.route(QStringLiteral("/pics/b.bmp"), Picture("BMP", 320, 200));
    server.route(QStringLiteral("/pics/c.bmp"), Picture("BMP", 340, 200).dripping(20000, 10));
    RouteDetail(QStringLiteral("/detail"), {"a.jpg", "b.bmp", "c.bmp"});
    PictureRetried = true;
    ClickThumbnail(QStringLiteral("/detail"));
    EXPECT_TRUE(ShowPic->PB1->Visible());
    EXPECT_TRUE(ShowPic->PB2->Visible());
    EXPECT_EQ(ShowPic->PB2->Caption(), QStringLiteral("共3张(套图)"));
    EXPECT_EQ(SetFiles[2], SetFolder(kSinger) + "c.bmp");
    EXPECT_FALSE(PictureRetried);
    ASSERT_TRUE(WaitFor(ViewerShowsTheSet));
    // The bar counted the kilobytes of the downloads on the way.
    ASSERT_EQ(barMaxima.size(), 3);
    for (double max : barMaxima) {
        EXPECT_GT(max, 0);
        EXPECT_NE(max, 100);
    }
    EXPECT_EQ(ShowPic->Label1->Caption(), QStringLiteral("0  /  3"));
    EXPECT_EQ(ShowPic->Pd->Picture().WidthPixels(), 300);
}

TEST_F(SetLoader, DeadPicturesDoNotKeepTheSetWaiting)
{
    server.route(QStringLiteral("/pics/ok.jpg"), Picture("JPEG", 300, 200));
    server.route(QStringLiteral("/pics/gone.jpg"), FixtureResponse::NotFound());
    server.route(QStringLiteral("/pics/nolength.gif"), Picture("GIF", 30, 20).withoutLength());
    server.route(QStringLiteral("/pics/junk.jpg"), FixtureResponse::Garbage(3000, "image/jpeg"));
    RouteDetail(QStringLiteral("/detail"), {"ok.jpg", "gone.jpg", "nolength.gif", "junk.jpg"});
    ClickThumbnail(QStringLiteral("/detail"));
    ASSERT_TRUE(WaitFor(ViewerShowsTheSet));
    // The error answer is not cached; the junk is a file (no picture) that the viewer
    // lists and cannot show.
    EXPECT_FALSE(QFileInfo::exists(SetFolder(kSinger) + "gone.jpg"));
    EXPECT_TRUE(QFileInfo::exists(SetFolder(kSinger) + "junk.jpg"));
    EXPECT_EQ(ShowPic->Pd->Picture().WidthPixels(), 300);
}

TEST_F(SetLoader, PageWithoutPicturesLeavesTheViewerWaiting)
{
    SetLastIndex = 7;
    SetFiles[3] = QStringLiteral("old");
    PictureRetried = true;
    server.route(QStringLiteral("/detail"), FixtureResponse::Text(DetailPage({})));
    ClickThumbnail(QStringLiteral("/detail"));
    EXPECT_TRUE(ShowPic->Label2->Visible());
    EXPECT_EQ(SetLastIndex, 7);
    for (const QString &f : SetFiles)
        EXPECT_TRUE(f.isEmpty());
    EXPECT_FALSE(PictureRetried);
}

TEST_F(SetLoader, NamesAndAddressesThatMayNotBeFetchedOrWritten)
{
    // A detail page that cannot be fetched, a detail address outside the gate, and
    // pictures whose names cannot be files.
    PictureRetried = true;
    server.route(QStringLiteral("/detail"), FixtureResponse::Empty());
    ClickThumbnail(QStringLiteral("/detail"));
    EXPECT_FALSE(PictureRetried);
    server.clearRequests();
    PicList->Image1[0]->setTag(QStringLiteral("file:///etc/hosts"));
    PicList->Image1_Click(0);
    EXPECT_TRUE(server.requests().isEmpty());

    // A picture whose name cannot be a file is skipped alone: it counts as one that
    // did not come, and the set opens with the others.
    server.route(QStringLiteral("/pics/x.jpg"), Picture("JPEG", 70, 40));
    const QString bad[] = {server.url(QStringLiteral("/pics/..")), server.url(QStringLiteral("/pics/a:b.jpg")),
                           server.url(QStringLiteral("/pics/") + QString(300, QLatin1Char('n')) + ".jpg")};
    server.route(QStringLiteral("/detail"),
                 FixtureResponse::Text(DetailPage({bad[0], bad[1], server.url("/pics/x.jpg"), bad[2]})));
    ClickThumbnail(QStringLiteral("/detail"));
    EXPECT_EQ(SetFiles[0], bad[0]);
    EXPECT_TRUE(SetFilesFailed[0] && SetFilesFailed[1] && SetFilesFailed[3]);
    EXPECT_EQ(SetFiles[2], SetFolder(kSinger) + "x.jpg");
    EXPECT_EQ(SetLastIndex, 3);
    ASSERT_TRUE(WaitFor([] { return !ShowPic->Label2->Visible(); }));
    EXPECT_EQ(ShowPic->Pd->Picture().WidthPixels(), 70);
    EXPECT_EQ(QDir(SetFolder(kSinger)).entryList(QDir::Files), QStringList({QStringLiteral("x.jpg")}));
    server.clearRequests();
    // Without the singer's folder the set folder is not made either.
    QDir(CacheFolder(kSinger)).removeRecursively();
    server.route(QStringLiteral("/detail"), FixtureResponse::Text(DetailPage({server.url("/pics/x.jpg")})));
    ClickThumbnail(QStringLiteral("/detail"));
    EXPECT_EQ(SetFiles[0], server.url("/pics/x.jpg"));
    EXPECT_FALSE(QFileInfo::exists(CacheFolder(kSinger)));
    PictureSinger = QStringLiteral("a:b");
    ClickThumbnail(QStringLiteral("/detail"));
    EXPECT_TRUE(SetFiles[1].isEmpty());
    EXPECT_FALSE(server.requests().contains(Get(QStringLiteral("/pics/x.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(rt::AppPath() + QStringLiteral("bin/PicTmp/a:b")));
}

TEST_F(SetLoader, ClosingTheViewerWhileItsPageIsFetchedEndsTheSet)
{
    WriteFile(SetFolder(kSinger) + "1.jpg", PictureBytes("JPEG", 40, 40));
    server.route(QStringLiteral("/detail"),
                 FixtureResponse::Stall(200, FixtureResponse::Text(DetailPage({server.url("/pics/1.jpg")}))));
    // The viewer is closed once the page has been asked for, while its answer stalls.
    OnRequest close(server, QStringLiteral("/detail"), [] { ShowPic.Unload(); });
    ClickThumbnail(QStringLiteral("/detail"));
    EXPECT_TRUE(close.done);
    EXPECT_FALSE(ShowPic.IsLoaded());
    EXPECT_FALSE(ViewerOpen);
}
