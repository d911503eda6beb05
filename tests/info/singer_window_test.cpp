// The singer window with its profile reader against the fixture server: lookups of a
// typed name and of the playing song's singer, the skip rule, the second try with the
// other name source, the photo from the cache, from a download and from the
// conversion, names that make no file name, the song-list buttons, the name-source
// toggle, the search box and the discussion board.
#include "info_fixture.h"

#include "download/Donload.h"
#include "info/frmNet.h"
#include "info/playchosen.h"
#include "platform/picture.h"
#include "platform/vsflexgrid.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

const QString kJay = QStringLiteral("周杰伦");
const QString kWait = QStringLiteral("请稍候...");
// Caption of a profile field whose lookup failed.
const QString kFailed = QStringLiteral("获取失败");
// Hint text of the search box; a search box that shows it counts as having no typed name.
const QString kPlaceholder = QStringLiteral("输入歌手名...");

// Helpers that drive the singer window (frmNet) the way its buttons do and read back its labels,
// the player state and the fixture server's request log.
class SingerWindow : public InfoWindowsFixture {
protected:
    // The tests take it that the main player's engine is the scripted one, since they set its
    // metadata and advance its playback.
    ScriptedEngine &Engine() { return *dynamic_cast<ScriptedEngine *>(frmMain->MP->engine()); }

    // The main player plays a song whose media names author (its "Author").
    void PlaySong(const QString &author = QString())
    {
        frmMain->MP->setURL(QStringLiteral("/music/song.mp3"));
        // The artist is added only for a non-empty author, so an empty author plays a song that
        // has no artist tag at all rather than an empty one.
        QHash<QString, QString> meta;
        if (!author.isEmpty())
            meta.insert(QStringLiteral("artist"), author);
        Engine().meta = meta;
        // Playback is advanced before the state check, so every caller starts from a song that is
        // playing.
        Engine().playThrough(200);
        ASSERT_EQ(frmMain->MP->playState(), rt::mpsPlaying);
    }

    // Looks the name in the search box up, as the search button does.
    void LookUpTyped(const QString &name)
    {
        frmNet->Text2->setText(name);
        // A value of 1 takes the name from the search box (Text2); the profile is fetched first
        // and the details second, in the same order the search button uses.
        rt::Integer typed = 1;
        FetchSingerProfile(typed);
        FetchSingerDetails();
    }

    void LookUpPlaying()
    {
        // A value of 0 takes the playing song's singer, from the row or from the media author
        // depending on the name-source mode.
        rt::Integer playing = 0;
        FetchSingerProfile(playing);
        FetchSingerDetails();
    }

    QStringList Fields()
    {
        // The order is name, English name, region, album count, song count, the same order
        // CutProfileFields returns.
        return {frmNet->L1->Caption(), frmNet->L3->Caption(), frmNet->L5->Caption(), frmNet->L7->Caption(),
                frmNet->L9->Caption()};
    }

    // The default photo is recognised by comparing with ReadyIMG's picture, so a freshly shown
    // photo always makes this false.
    bool ShowsDefaultPhoto() { return frmNet->Image1->Picture() == frmNet->ReadyIMG->Picture(); }

    int Searches(const QString &name)
    {
        // The name is encoded in code page 936 exactly as SingerSearchAddress does it, so only a
        // search under that exact name is counted.
        return Requests(QStringLiteral("/music.so?as=t&st=heat&query=") + rt::PercentEncodeCP936(name));
    }

    // Waits until the download control has ended the download of the file.
    bool DownloadEnds(const QString &file)
    {
        // Column 3 of the download control's grid holds a download's file; the download has ended
        // once no row names the file. The wait gives up after 5 seconds.
        return QTest::qWaitFor(
            [&] {
                VSFlexGrid &table = *Donload->Downloader1->MSlabel;
                for (int r = 0; r < table.Rows(); ++r)
                    if (table.TextMatrix(r, 3) == file)
                        return false;
                return true;
            },
            5000);
    }
};

TEST_F(SingerWindow, TypedNameFillsProfileBiographySongsAndPhoto)
{
    RouteSinger();
    frmNet->Show();
    frmNet->Text2->setText(QStringLiteral("  周杰伦 "));
    // Image99 is the search button; the name is typed with spaces around it.
    frmNet->Image99_Click(0);

    // Only the trimmed name is searched.
    EXPECT_EQ(Searches(kJay), 1) << RequestLog().toStdString(); // sent trimmed
    EXPECT_EQ(Fields(), QStringList({kJay, QStringLiteral("Jay Chou"), QStringLiteral("台湾"), QStringLiteral("3"),
                                     QStringLiteral("150")}));
    EXPECT_EQ(frmNet->Label1->Caption(), kJay);
    EXPECT_EQ(frmNet->Text1->Text(),
              QStringLiteral("1979年1月18日出生于台湾\r\n2000年发行首张专辑\r\n代表作《七里香》\r\n"));
    ASSERT_EQ(frmNet->List1->ListCount(), 3);
    EXPECT_EQ(frmNet->List1->List(1), QStringLiteral("七里香"));
    EXPECT_EQ(frmNet->Label2->Caption(), QStringLiteral("成功获取3首歌曲"));
    // The select-all, select-none and play buttons appear once songs have arrived.
    for (auto *b : {&frmNet->Image5, &frmNet->Image6, &frmNet->Image7})
        EXPECT_TRUE((*b)[0]->Visible());
    EXPECT_FALSE(frmNet->Frame3->Visible());
    EXPECT_FALSE(frmNet->Timer1.Enabled());
    EXPECT_FALSE(ProfileUnchanged);

    // The photo is downloaded into the singer's folder and shown when it arrives.
    const QString photo = PicTmp(QStringLiteral("周杰伦/jay.png"));
    EXPECT_EQ(SingerPicPath, photo);
    EXPECT_EQ(SingerPicUrl, server.url(QStringLiteral("/photo/jay.png")));
    // The photo downloads after the lookup returns, so the test waits for it; the width then shows
    // that the downloaded picture was loaded rather than the default.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShowsDefaultPhoto(); }, 5000));
    EXPECT_TRUE(QFileInfo::exists(photo));
    EXPECT_EQ(frmNet->Image1->Picture().WidthPixels(), 20);
}

// When L1 already shows the trimmed name, a lookup is skipped if all four fields are filled or all
// four failed; only a mix of both fetches again.
TEST_F(SingerWindow, SkipRuleLooksUpAgainOnlyWhenSomeFieldsFailed)
{
    RouteSinger();
    struct Case {
        const char *name;
        QStringList fields;
        bool fetches;
    } cases[] = {
        {"complete", {"Jay Chou", "台湾", "3", "150"}, false},
        {"all failed", {kFailed, kFailed, kFailed, kFailed}, false},
        {"partly failed", {"Jay Chou", kFailed, "3", kFailed}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        frmNet->L1->setCaption(kJay);
        // Labels in field order after the name.
        rt::Label *labels[] = {frmNet->L3.get(), frmNet->L5.get(), frmNet->L7.get(), frmNet->L9.get()};
        for (int i = 0; i < 4; ++i)
            labels[i]->setCaption(c.fields[i]);
        // A sentinel status that only a lookup that really runs would replace.
        frmNet->Label2->setCaption(QStringLiteral("unchanged"));
        LookUpTyped(QStringLiteral(" 周杰伦"));
        EXPECT_EQ(Searches(kJay), c.fetches ? 1 : 0);
        EXPECT_EQ(ProfileUnchanged, !c.fetches);
        EXPECT_EQ(frmNet->Label2->Caption() == QStringLiteral("unchanged"), !c.fetches);
    }
}

TEST_F(SingerWindow, FailedLookupOfATypedNameIsNotTriedAgain)
{
    PlaySong(kJay);
    // A playing row with a known singer and a playing author are set up to show that a typed
    // lookup uses neither.
    PlayingList = 2;
    CurrentSinger = QStringLiteral("甲");
    LookUpTyped(QStringLiteral("乙"));
    // No route is set, so the search fails, and the typed name stays as the name with every field
    // failed.
    EXPECT_EQ(Fields(), QStringList({QStringLiteral("乙"), kFailed, kFailed, kFailed, kFailed}));
    EXPECT_EQ(frmNet->Label1->Caption(), QStringLiteral("乙"));
    EXPECT_EQ(frmNet->Label2->Caption(),
              QStringLiteral("歌曲列表获取失败!\n无法获取网页: 127.0.0.1 (bin/sites.ini [sites] musicsite)"));
    EXPECT_FALSE(frmNet->Frame3->Visible());
    // A typed lookup never switches the name source and never retries under the media author.
    EXPECT_FALSE(SingerFromTag);
    EXPECT_EQ(Searches(kJay), 0);
}

// The row's singer "未知" has no route, so the first search fails; the retry uses the media author
// with its blanks trimmed and finds the page.
TEST_F(SingerWindow, FailedLookupOfThePlayingSingerTriesTheMediaAuthorOnce)
{
    RouteSinger();
    PlaySong(QStringLiteral(" 周杰伦 "));
    PlayingList = 2;
    CurrentSinger = QStringLiteral("未知");
    LookUpPlaying();
    EXPECT_TRUE(SingerFromTag); // the try switched the name source
    // The tooltip follows the mode and now offers the way back to mode 1.
    EXPECT_EQ(frmNet->Image8[0]->ToolTipText(), QStringLiteral("切换到模式1"));
    EXPECT_EQ(Searches(QStringLiteral("未知")), 1);
    EXPECT_EQ(Searches(kJay), 1);
    EXPECT_EQ(frmNet->L3->Caption(), QStringLiteral("Jay Chou"));
    EXPECT_EQ(frmNet->Label1->Caption(), kJay);
    EXPECT_EQ(frmNet->List1->ListCount(), 3);
    // The retry flag is cleared once the second try has ended.
    EXPECT_FALSE(ProfileRetrying);

    // When the author is unknown too, the second failure is final.
    server.clearRequests();
    // Back in mode 1 with a row singer and an author that are both unrouted, so each source fails.
    SingerFromTag = false;
    frmNet->Image8[0]->setToolTipText(QStringLiteral("切换到模式2"));
    Engine().meta.insert(QStringLiteral("artist"), QStringLiteral("乙"));
    CurrentSinger = QStringLiteral("甲");
    LookUpPlaying();
    // Exactly two searches, one for each name source; a second failure is never retried again.
    EXPECT_EQ(Requests(QStringLiteral("/music.so")), 2) << RequestLog().toStdString();
    EXPECT_EQ(Searches(QStringLiteral("甲")) + Searches(QStringLiteral("乙")), 2);
    EXPECT_EQ(Fields(), QStringList({QStringLiteral("乙"), kFailed, kFailed, kFailed, kFailed}));
    EXPECT_FALSE(ProfileRetrying);
}

// When the playing song's "Author" reads otherwise (its own tags have come after its
// start), a lookup that took its name from the author is made again under the new
// name, while the window shows it, no lookup has started since and the player still
// plays that address; so is one that wanted the author and, the song giving none yet,
// took the row's unknown singer. Other lookups stay, a row's known singer too.
TEST_F(SingerWindow, ALookupOfTheMediaAuthorFollowsTheAuthorWhileTheWindowShowsIt)
{
    // Every search gets the same template, so any name leads to singer page 1 and the lookup's
    // name is what tells the cases apart.
    server.route(QStringLiteral("/music.so"), FixtureResponse::Template(QStringLiteral("info/singer_search.html")));
    server.route(QStringLiteral("/singer/1.html"), FixtureResponse::Template(QStringLiteral("info/singer.html")));
    // What happens between the first lookup of the playing singer and the author change.
    enum Meanwhile {
        Nothing,
        SameAuthor,
        WindowHidden,
        TypedLookup,
        OtherAddress,
        RowSinger,
        NoAuthor,
        NoAuthorKnownRow
    };
    const struct {
        Meanwhile meanwhile;
        const char *lookup; // the name of the last lookup once the author reads otherwise
    } cases[] = {
        {Nothing, "陆"},     {SameAuthor, "½"}, {WindowHidden, "½"}, {TypedLookup, "甲"},
        {OtherAddress, "½"}, {RowSinger, "乙"}, {NoAuthor, "陆"},    {NoAuthorKnownRow, "乙"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.meanwhile));
        frmNet->Show();
        // In NoAuthor the song has no artist and the row's singer is unknown, so the lookup took
        // that unknown name while wanting the author; NoAuthorKnownRow does the same with a known
        // row singer.
        const bool noAuthor = c.meanwhile == NoAuthor || c.meanwhile == NoAuthorKnownRow;
        PlaySong(noAuthor ? QString() : QStringLiteral("½"));
        PlayingList = 1;
        CurrentSinger = c.meanwhile == NoAuthor ? QStringLiteral("未知") : QStringLiteral("乙");
        // Only RowSinger looks up in mode 1, where the name comes from the row.
        SingerFromTag = c.meanwhile != RowSinger;
        LookUpPlaying();
        if (c.meanwhile == WindowHidden)
            frmNet->Hide();
        if (c.meanwhile == TypedLookup)
            LookUpTyped(QStringLiteral("甲"));
        if (c.meanwhile == OtherAddress)
            frmMain->MP->setURL(QStringLiteral("/music/other.mp3"));
        // In SameAuthor the author stays "½", so it does not read otherwise.
        if (c.meanwhile != SameAuthor)
            Engine().meta.insert(QStringLiteral("artist"), QStringLiteral("陆"));
        server.clearRequests();
        // Called directly, so the outcome does not depend on when the player reports new tags.
        FollowPlayingAuthor();
        EXPECT_EQ(LookupSinger.toStdString(), c.lookup);
        // Only the two cases whose earlier lookup wanted the author and is still current search
        // again.
        EXPECT_EQ(Requests(QStringLiteral("/music.so")), c.meanwhile == Nothing || c.meanwhile == NoAuthor ? 1 : 0)
            << RequestLog().toStdString();
        // Hidden at the end of each case so the next case's Show starts from the same state.
        frmNet->Hide();
    }
}

TEST_F(SingerWindow, CachedPhotoShowsAtOnce)
{
    RouteSinger();
    // The photo is placed in the singer's folder before the lookup, under the file name the page's
    // photo address gives.
    QDir().mkpath(PicTmp(kJay));
    {
        QFile f(PicTmp(QStringLiteral("周杰伦/jay.png")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PngBytes(12));
    }
    LookUpTyped(kJay);
    EXPECT_EQ(frmNet->Image1->Picture().WidthPixels(), 12);
    // A photo found in the cache leaves only the file name here, unlike the full path set when a
    // download starts.
    EXPECT_EQ(SingerPicPath, QStringLiteral("jay.png"));
    // The photo address is never requested when the file is already there.
    EXPECT_EQ(Requests(QStringLiteral("/photo/")), 0);
}

TEST_F(SingerWindow, PhotoThatFailsLeavesTheDefaultAndNoFile)
{
    RouteSinger();
    server.route(QStringLiteral("/photo/jay.png"), FixtureResponse::NotFound());
    LookUpTyped(kJay);
    // The download control drops the 404 download; DoEvents then lets the photo hand-over run
    // before the checks.
    ASSERT_TRUE(DownloadEnds(SingerPicPath));
    rt::DoEvents();
    EXPECT_TRUE(ShowsDefaultPhoto());
    // A failed download leaves no partial file that a later lookup would take for a cached photo.
    EXPECT_FALSE(QFileInfo::exists(PicTmp(QStringLiteral("周杰伦/jay.png"))));
    EXPECT_EQ(frmNet->L3->Caption(), QStringLiteral("Jay Chou")); // the profile is there all the same
}

TEST_F(SingerWindow, PhotoWithoutALengthShowsWhenItsBytesWereWritten)
{
    // The clipboard is set first so the test can show the photo path never uses or overwrites it.
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
    RouteSinger();
    server.route(QStringLiteral("/photo/jay.png"), FixtureResponse::Bytes(PngBytes(24), "image/png").withoutLength());
    LookUpTyped(kJay);
    const QString photo = PicTmp(QStringLiteral("周杰伦/jay.png"));
    ASSERT_EQ(SingerPicPath, photo);
    // An answer without a length that ends cleanly is written whole and shown from
    // its file; nothing waits for a conversion.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ShowsDefaultPhoto(); }, 5000));
    EXPECT_TRUE(QFileInfo::exists(photo));
    EXPECT_EQ(frmNet->Image1->Picture().WidthPixels(), 24);
    // No conversion is left pending for a download that wrote its file.
    EXPECT_FALSE(ConvertPicPending);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));
}

TEST_F(SingerWindow, LatePhotoOfAnEarlierLookupIsNotShown)
{
    RouteSinger();
    // The photo answer is held for 300 ms, long enough for a second lookup to finish first.
    server.route(QStringLiteral("/photo/jay.png"),
                 FixtureResponse::Stall(300, FixtureResponse::Bytes(PngBytes(20), "image/png")));
    LookUpTyped(kJay);
    const QString photo = PicTmp(QStringLiteral("周杰伦/jay.png"));
    ASSERT_EQ(SingerPicPath, photo);
    // A later lookup fails while the photo is on its way.
    LookUpTyped(QStringLiteral("无名"));
    // The second lookup fails and clears the photo path, so the first photo no longer matches the
    // path.
    ASSERT_EQ(frmNet->L3->Caption(), kFailed);
    EXPECT_TRUE(SingerPicPath.isEmpty());
    ASSERT_TRUE(DownloadEnds(photo));
    // A short wait lets the late photo's hand-over run before the checks.
    QTest::qWait(50);
    EXPECT_TRUE(QFileInfo::exists(photo)); // cached for the next lookup
    EXPECT_TRUE(ShowsDefaultPhoto());
    EXPECT_FALSE(ConvertPicPending);
}

TEST_F(SingerWindow, PageWithoutAPhotoKeepsTheDefaultPhotoAndFillsTheFields)
{
    const QString fields = QStringLiteral("<dl><dt>无图</dt> <dd>英文名：No Photo</dd> <dd>所属地区：内地</dd> "
                                          "<dd>专辑数：2</dd> <dd>单曲数：9</dd></dl>"
                                          R"(<table id="hotsongTable"><td title="歌"><input></table>)");
    // The third page has a picture but no " onerror=", so no address is cut and no photo is
    // requested.
    const QString pages[] = {
        QStringLiteral("<html><body>") + fields,
        QStringLiteral(R"(<div class="starIntro">)") + fields,
        QStringLiteral(R"(<div class="starIntro"><img src=")") + server.url(QStringLiteral("/p.png")) +
            QStringLiteral(R"(">)") + fields,
    };
    for (const QString &page : pages) {
        SCOPED_TRACE(page.toStdString());
        RouteSingerSearch(QStringLiteral("无图"), FixtureResponse::Template(QStringLiteral("info/singer_search.html")));
        server.route(QStringLiteral("/singer/1.html"), FixtureResponse::Text(page));
        // L1 is cleared so the skip rule never passes over the lookup.
        frmNet->L1->setCaption(QString());
        LookUpTyped(QStringLiteral("无图"));
        EXPECT_EQ(Fields(), QStringList({QStringLiteral("无图"), QStringLiteral("No Photo"), QStringLiteral("内地"),
                                         QStringLiteral("2"), QStringLiteral("9")}));
        EXPECT_TRUE(ShowsDefaultPhoto());
        EXPECT_TRUE(SingerPicUrl.isEmpty());
        EXPECT_TRUE(SingerPicPath.isEmpty());
        EXPECT_EQ(frmNet->Label2->Caption(), QStringLiteral("成功获取1首歌曲"));
    }
    QTest::qWait(50);
    // The wait lets any stray photo request reach the server before the count.
    EXPECT_EQ(Requests(QStringLiteral("/p.png")), 0);
}

TEST_F(SingerWindow, SingerPagesNeverCarryTheChartsAntiCacheQuery)
{
    // A chart load with force update on left the anti-cache flag up.
    ::Menu->more[1].Checked = true;
    ForceRefresh = true;
    RouteSinger();
    LookUpTyped(kJay);
    EXPECT_EQ(Fields()[1], QStringLiteral("Jay Chou"));
    // No request of the lookup carries the anti-cache parameter.
    EXPECT_FALSE(RequestLog().contains(QStringLiteral("fakeParam"))) << RequestLog().toStdString();
}

TEST_F(SingerWindow, PhotoHandOverShowsOrConvertsWhatArrivedWithoutTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
    const QString path = PicTmp(QStringLiteral("photo.jpg"));
    QDir().mkpath(PicTmp());
    struct Case {
        const char *name;
        QByteArray bytes; // what arrived in the file ("" none)
        long total;       // what the download control reports
        bool shown, pending, bitmap;
    } cases[] = {
        // A download that wrote its file (with a length, or without one and ended
        // cleanly): shown from the file as it is.
        {"written", PngBytes(16), 90, true, false, false},
        // A download that wrote nothing: the bytes in the cache file are converted to
        // a bitmap and shown.
        {"converted", PngBytes(16), 0, true, false, true},
        {"no picture", QByteArray("<html>404</html>"), 0, false, true, false},
        {"nothing arrived", QByteArray(), 0, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (!c.bytes.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        // The default photo and a cleared pending flag are restored for each case, and the path is
        // set as if this file were the expected photo.
        frmNet->Image1->setPicture(frmNet->ReadyIMG->Picture());
        ConvertPicPending = false;
        SingerPicPath = path;
        // A total above 0 means the control wrote the file, so it is shown as it is; a total of 0
        // makes the cache file's bytes be converted, and when they are not a picture the
        // conversion stays pending.
        HandOverSingerPhoto(c.total, path);
        EXPECT_EQ(!ShowsDefaultPhoto(), c.shown);
        EXPECT_EQ(ConvertPicPending, c.pending);
        QFile f(path);
        // "BM" is the bitmap signature, so it appears only when the bytes were converted.
        EXPECT_EQ(f.open(QIODevice::ReadOnly) && f.read(2) == "BM", c.bitmap);
        // Another file of the control is not the photo.
        frmNet->Image1->setPicture(frmNet->ReadyIMG->Picture());
        // Only the file whose name matches SingerPicPath is handed over as the photo.
        HandOverSingerPhoto(c.total, path + QStringLiteral(".other"));
        EXPECT_TRUE(ShowsDefaultPhoto());
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));
}

TEST_F(SingerWindow, NamesThatMakeNoFolderNameLeaveTheDefaultPhotoAndTheFieldsCome)
{
    // A slash, ".." and a colon cannot name a folder, so each name must still search and fill the
    // fields without getting a photo.
    for (const QString &name : {QStringLiteral("a/b"), QStringLiteral(".."), QStringLiteral("a:b")}) {
        SCOPED_TRACE(name.toStdString());
        RouteSinger(name);
        server.clearRequests();
        LookUpTyped(name);
        EXPECT_EQ(Searches(name), 1);
        EXPECT_EQ(frmNet->L3->Caption(), QStringLiteral("Jay Chou"));
        EXPECT_EQ(frmNet->L9->Caption(), QStringLiteral("150"));
        EXPECT_TRUE(ShowsDefaultPhoto());
        EXPECT_TRUE(SingerPicPath.isEmpty());
        EXPECT_EQ(frmNet->List1->ListCount(), 3);
        EXPECT_FALSE(frmNet->Frame3->Visible());
        EXPECT_EQ(Requests(QStringLiteral("/photo/")), 0);
        // No folder is made for the name; only the existing Album entry stays.
        EXPECT_EQ(QDir(PicTmp()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList({QStringLiteral("Album")}));
    }
}

TEST_F(SingerWindow, SingerPageVariants)
{
    struct Case {
        const char *name;
        QString page;
        QString status;
        int songs;
        QString biography;
    } cases[] = {
        {"no song rows",
         QStringLiteral(R"(starIntro"><img src="/p.png" onerror=""><dt>A</dt> <dd>英文名：a</dd> <dd>所属地区：b</dd> )"
                        R"(<dd>专辑数：1</dd> <dd>单曲数：0</dd><table id="hotsongTable"></table>)"),
         QStringLiteral("成功获取0首歌曲"), 0, QString()},
        {"no song table", QStringLiteral(R"(starIntro"><img src="/p.png" onerror=""><dt>A</dt>)"),
         QStringLiteral("歌曲列表获取失败!"), 0, QString()},
        {"biography without items",
         QStringLiteral(R"(starIntro"><img src="/p.png" onerror="">歌手资料 <p>x</p> </ul><table id="hotsongTable">)"
                        R"(<td title="晴天"><input>)"),
         QStringLiteral("成功获取1首歌曲"), 1, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RouteSingerSearch(QStringLiteral("A"), FixtureResponse::Template(QStringLiteral("info/singer_search.html")));
        server.route(QStringLiteral("/singer/1.html"), FixtureResponse::Text(c.page));
        frmNet->L1->setCaption(QString());
        LookUpTyped(QStringLiteral("A"));
        EXPECT_EQ(frmNet->Label2->Caption(), c.status);
        EXPECT_EQ(frmNet->List1->ListCount(), c.songs);
        EXPECT_EQ(frmNet->Text1->Text(), c.biography);
        // The play button is shown when songs arrived or the song list was read.
        EXPECT_EQ(frmNet->Image7[0]->Visible(), c.songs > 0 || c.status.startsWith(QStringLiteral("成功")));
        EXPECT_FALSE(frmNet->Frame3->Visible());
    }
}

TEST_F(SingerWindow, PlaysTheChosenSongsInListOrder)
{
    const QString heading = kJay + QStringLiteral("的歌曲列表-----选中播放");
    struct Case {
        std::vector<int> chosen; // in the order they are chosen
        int rows;
    } cases[] = {{{9, 1, 5}, 20}, {{}, 26}};
    // Rows 24 down to 0, so the order of choosing is the reverse of list order.
    for (int i = 0; i < 25; ++i)
        cases[1].chosen.push_back(24 - i);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        frmNet->L1->setCaption(kJay);
        frmNet->List1->Clear();
        for (int i = 0; i < 30; ++i)
            frmNet->List1->AddItem(QStringLiteral("歌%1").arg(i, 2, 10, QLatin1Char('0')));
        for (int i : c.chosen)
            frmNet->List1->setSelected(i, true);
        // State that a new online list must reset: the radio list, the playing row and its stored
        // address index.
        Menu->BList[3].Checked = true;
        RadioListActive = true;
        PlayingList = 2;
        PlayingRow = 1;
        StoredAddressIndex = 4;
        frmNet->Image7_Click(0);

        VSFlexGrid &online = *frmList->MSF1;
        // Three choices still give 20 grid rows, while 25 give 26, a heading row plus one row for
        // each song.
        EXPECT_EQ(online.Rows(), c.rows);
        std::vector<int> order = c.chosen;
        std::sort(order.begin(), order.end());
        for (size_t r = 0; r < order.size(); ++r) {
            // Each row gets a three-digit number, the title in list order, the singer, "00:00" and
            // an empty address.
            EXPECT_EQ(online.TextMatrix(int(r) + 1, 0), rt::Format(double(r + 1), QStringLiteral("000")));
            EXPECT_EQ(online.TextMatrix(int(r) + 1, 1), QStringLiteral("歌%1").arg(order[r], 2, 10, QLatin1Char('0')));
            EXPECT_EQ(online.TextMatrix(int(r) + 1, 2), kJay);
            EXPECT_EQ(online.TextMatrix(int(r) + 1, 3), QStringLiteral("00:00"));
            EXPECT_TRUE(online.TextMatrix(int(r) + 1, 4).isEmpty());
        }
        EXPECT_EQ(OnlineListTitle, heading);
        EXPECT_FALSE(Menu->BList[3].Checked);
        EXPECT_EQ(SelectedTab, 1);
        EXPECT_FALSE(RadioListActive);
        // Row 1 starts as a new song, searched by the engine.
        EXPECT_EQ(PlayingList, 2);
        EXPECT_EQ(PlayingRow, 1);
        EXPECT_EQ(SongSource, 2);
        // An index of 0 means the engine searches the song again instead of reusing an address
        // stored for the old row.
        EXPECT_EQ(StoredAddressIndex, 0);
        EXPECT_EQ(CurrentTitle, online.TextMatrix(1, 1));
        // The choices are cleared after play.
        EXPECT_TRUE(ChosenSongs(*frmNet->List1).isEmpty());
    }
}

TEST_F(SingerWindow, PlayRefusesAnEmptyListAndNoChoice)
{
    struct Case {
        QStringList items;
        std::vector<int> chosen;
        QString message;
    } cases[] = {
        {{}, {}, QStringLiteral("歌曲列表为空!")},
        {{QString(), QStringLiteral("b")}, {1}, QStringLiteral("歌曲列表为空!")},
        {{QStringLiteral("a"), QStringLiteral("b")}, {}, QStringLiteral("未选取任何歌曲!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        frmNet->List1->Clear();
        for (const QString &item : c.items)
            frmNet->List1->AddItem(item);
        for (int i : c.chosen)
            frmNet->List1->setSelected(i, true);
        Menu->BList[3].Checked = true;
        // A sentinel cell that a refused play must leave alone.
        frmList->MSF1->setTextMatrix(1, 1, QStringLiteral("kept"));
        dialogs->clear();
        // The single message box is answered with OK so the click returns.
        dialogs->answerMsgBox(rt::vbOK);
        frmNet->Image7_Click(0);
        ASSERT_EQ(dialogs->records().size(), 1u);
        EXPECT_EQ(dialogs->records()[0].prompt, c.message);
        EXPECT_EQ(dialogs->records()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(dialogs->records()[0].flags, 4144);
        // A refused play leaves the menu check and the online grid as they were.
        EXPECT_TRUE(Menu->BList[3].Checked);
        EXPECT_EQ(frmList->MSF1->TextMatrix(1, 1), QStringLiteral("kept"));
    }
}

TEST_F(SingerWindow, SelectAllAndNone)
{
    for (const char *t : {"a", "b", "c"})
        frmNet->List1->AddItem(QString::fromLatin1(t));
    // Image5 chooses every row; Image6 clears them and switches its own picture to the one at
    // index 2.
    frmNet->Image5_Click(0);
    EXPECT_EQ(ChosenSongs(*frmNet->List1).size(), 3);
    frmNet->Image6_Click(0);
    EXPECT_TRUE(ChosenSongs(*frmNet->List1).isEmpty());
    EXPECT_EQ(frmNet->Image6[0]->Picture(), frmNet->Image6[2]->Picture());
}

// Both names lead to singer page 1, so the checks can follow which name was searched.
TEST_F(SingerWindow, NameSourceToggle)
{
    RouteSinger();
    RouteSinger(QStringLiteral("王菲"));
    struct Case {
        const char *name;
        bool playing;
        int playingList;
        QString typed;
        bool switches;
        QString lookedUp; // "" none
    } cases[] = {
        {"paused", false, 2, kPlaceholder, false, QString()},
        {"no row plays", true, 0, kPlaceholder, true, QString()},
        {"the playing song", true, 2, kPlaceholder, true, kJay},
        {"a typed name", true, 2, QStringLiteral("王菲"), true, QStringLiteral("王菲")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlaySong(kJay);
        // A paused song makes the toggle do nothing at all.
        if (!c.playing)
            frmMain->MP->controls.pause();
        SingerFromTag = false;
        frmNet->Image8[0]->setToolTipText(QStringLiteral("切换到模式2"));
        frmNet->Image8[0]->setPicture(frmNet->Image8[1]->Picture());
        frmNet->L1->setCaption(QString());
        PlayingList = c.playingList;
        // In mode 2 the media author, not this row singer, is looked up.
        CurrentSinger = QStringLiteral("甲"); // mode 2 takes the media's author instead
        frmNet->Text2->setText(c.typed);
        server.clearRequests();
        rt::Integer index = 0;
        // With a placeholder and no playing row, the mode still switches but nothing is looked up;
        // a typed name is looked up in place of the author.
        frmNet->Image8_Click(index);
        EXPECT_EQ(SingerFromTag, c.switches);
        EXPECT_EQ(frmNet->Image8[0]->ToolTipText(),
                  c.switches ? QStringLiteral("切换到模式1") : QStringLiteral("切换到模式2"));
        EXPECT_EQ(frmNet->Image8[0]->Picture() == frmNet->Image8[2]->Picture(), c.switches);
        if (c.lookedUp.isEmpty()) {
            EXPECT_TRUE(server.requests().isEmpty()) << RequestLog().toStdString();
        } else {
            EXPECT_EQ(Searches(c.lookedUp), 1) << RequestLog().toStdString();
            EXPECT_EQ(frmNet->L1->Caption(), kJay); // both names lead to the same singer page
        }
    }
    // A second toggle goes back to mode 1.
    rt::Integer index = 0;
    PlaySong(kJay);
    frmNet->Image8_Click(index);
    EXPECT_FALSE(SingerFromTag);
    EXPECT_EQ(frmNet->Image8[0]->Picture(), frmNet->Image8[1]->Picture());
}

TEST_F(SingerWindow, SearchBoxLooksUpOnlyANewTypedName)
{
    RouteSinger();
    frmNet->L1->setCaption(QStringLiteral("王菲"));
    // The placeholder, blanks, and a name equal to the shown singer after trimming are all ignored
    // on Enter.
    for (const QString &text : {kPlaceholder, QStringLiteral("   "), QStringLiteral(" 王菲 ")}) {
        SCOPED_TRACE(text.toStdString());
        frmNet->Text2->setText(text);
        // 13 is the Enter key code.
        int enter = 13;
        frmNet->Text2_KeyPress(enter);
        EXPECT_TRUE(server.requests().isEmpty());
    }
    frmNet->Text2->setText(kJay);
    int enter = 13;
    frmNet->Text2_KeyPress(enter);
    EXPECT_EQ(Searches(kJay), 1);
    // A new name triggers a lookup, and the song-count field is shown again.
    EXPECT_TRUE(frmNet->L9->Visible());
    EXPECT_EQ(frmNet->L9->Caption(), QStringLiteral("150"));
}

TEST_F(SingerWindow, DiscussionBoardOpensInTheBrowser)
{
    frmNet->Label1->setCaption(QStringLiteral("周 杰伦"));
    // Hovering sets the tooltip from the caption, with its inner space kept.
    frmNet->Label1_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(frmNet->Label1->ToolTipText(), QStringLiteral("访问周 杰伦的说吧"));
    frmNet->Label1_Click();
    ASSERT_EQ(opened.size(), 1);
    // The name is encoded in code page 936 with its inner space kept; the rest of the address is
    // fixed.
    EXPECT_EQ(opened[0], QStringLiteral("http://board.test/t?s=") + rt::PercentEncodeCP936(QStringLiteral("周 杰伦")) +
                             QStringLiteral("&page=1&p=12345678"));

    // A blank caption gives no tooltip, and a click then opens nothing.
    frmNet->Label1->setCaption(QStringLiteral("  "));
    frmNet->Label1_MouseMove(0, 0, 0, 0);
    EXPECT_TRUE(frmNet->Label1->ToolTipText().isEmpty());
    frmNet->Label1_Click();
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(SingerWindow, LayoutSendsTheOtherSideWindowsAwayOnlyWhileShown)
{
    PicList->Show();
    frmLrc->Show(); // its own layout sends the picture list away
    // The picture list is shown again after the lyric window's own layout hid it.
    PicList->setVisible(true);
    frmNet->Hide();
    // A hidden singer window resizing leaves both other windows shown.
    frmNet->setHeight(frmNet->Height() + 15);
    EXPECT_TRUE(PicList->Visible());
    EXPECT_TRUE(frmLrc->Visible());
    frmNet->Show();
    // The same resize while shown hides both of them.
    frmNet->setHeight(frmNet->Height() + 15);
    EXPECT_FALSE(PicList->Visible());
    EXPECT_FALSE(frmLrc->Visible());
}

TEST_F(SingerWindow, NewerLookupWinsOverOneStillWaitingForItsPage)
{
    RouteSinger();
    // The first search is held for 800 ms so the second lookup runs inside that wait.
    RouteSingerSearch(QStringLiteral("慢"),
                      FixtureResponse::Stall(800,
                                             FixtureResponse::Template(QStringLiteral("info/singer_search.html"))));
    // While the first lookup waits, a new song's singer is looked up.
    Later(100, [this] { LookUpTyped(kJay); });
    LookUpTyped(QStringLiteral("慢"));
    // The fields come from the newer lookup, not from the one that started first.
    EXPECT_EQ(Fields(), QStringList({kJay, QStringLiteral("Jay Chou"), QStringLiteral("台湾"), QStringLiteral("3"),
                                     QStringLiteral("150")}));
    EXPECT_EQ(frmNet->Label1->Caption(), kJay);
    EXPECT_EQ(frmNet->List1->ListCount(), 3);
    EXPECT_EQ(frmNet->Label2->Caption(), QStringLiteral("成功获取3首歌曲"));
    // The older one stopped after its search: it did not read its singer page.
    EXPECT_EQ(Requests(QStringLiteral("/singer/1.html")), 1) << RequestLog().toStdString();
    EXPECT_FALSE(frmNet->Frame3->Visible());
}

} // namespace
