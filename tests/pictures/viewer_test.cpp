// The full-screen viewer on sets in the picture cache: opening, stepping forward and
// back with the counter, the folder's listing order, two sets in one folder, the fit
// rule on a 1024 x 768 screen, clicks while a set loads, keys, the slide show and a
// picture that cannot be read.
#include "picture_site.h"

#include "platform/menus.h"
#include "platform/screen.h"

using namespace picsite;

namespace {

// Every picture of these tests goes into this singer's set folder, and SetUp makes it the current
// PictureSinger.
const QString kSinger = QStringLiteral("王菲");

} // namespace

// Fixture for the ShowPic viewer: a popup responder brackets each test, and the helpers write
// pictures, stand in for the set loader and read back what is shown.
class Viewer : public PictureSite {
protected:
    void SetUp() override
    {
        PictureSite::SetUp();
        PictureSinger = kSinger;
        // Every popup is answered with no chosen item, so a right click only leaves a record in
        // PopupRecords.
        rt::SetPopupResponder([](rt::MenuItem &, QPoint) -> rt::MenuItem * { return nullptr; });
    }
    void TearDown() override
    {
        rt::SetPopupResponder({});
        PictureSite::TearDown();
    }

    // A picture of the set folder, `width` pixels wide so that it can be told apart.
    QString AddPicture(const QString &name, int width, int height = 80, const char *format = "JPEG")
    {
        const QString path = SetFolder(kSinger) + name;
        // ShownWidth reads this width back from the decoded picture, which is how the tests tell
        // which file is shown.
        WriteFile(path, PictureBytes(format, width, height));
        return path;
    }
    // The viewer opened on a set whose files are `files`, as the set loader does.
    void Open(const QStringList &files)
    {
        // Both flags are set as the loader leaves them; the first test checks that opening clears
        // ViewerLoading again.
        ViewerOpen = true;
        ViewerLoading = true;
        for (int i = 0; i < files.size(); ++i)
            SetFiles[i] = files[i];
        ShowPic->Show();
        // Show comes first, then MyChongD_vkq takes over the hand-off: afterwards the tests expect
        // the handed file shown, the folder listed and counted, and the hand-off slots empty.
        ShowPic->MyChongD_vkq();
    }
    // The caption reads "index  /  count" with two spaces on each side of the slash; index 0
    // stands for the handed picture before any step.
    static QString Counter() { return ShowPic->Label1->Caption(); }
    static bool Closed() { return !ShowPic.IsLoaded(); }
    static int ShownWidth() { return ShowPic->Pd->Picture().WidthPixels(); }
};

TEST_F(Viewer, OpeningShowsTheSetsFirstPictureAndEmptiesTheHandOff)
{
    const QString first = AddPicture(QStringLiteral("2.jpg"), 110);
    AddPicture(QStringLiteral("1.jpg"), 100);
    ThumbFiles[4] = QStringLiteral("x");
    Open({first});
    EXPECT_EQ(ShownWidth(), 110);
    EXPECT_EQ(Counter(), QStringLiteral("0  /  2"));
    EXPECT_EQ(ShowPic->CurrentPictureFile, first);
    EXPECT_EQ(ShowPic->CurrentPictureName, QStringLiteral("2.jpg"));
    EXPECT_FALSE(ViewerLoading);
    EXPECT_TRUE(SetFiles[0].isEmpty());
    EXPECT_TRUE(ThumbFiles[4].isEmpty());
    // Centred at its own size.
    EXPECT_EQ(ShowPic->Pd->Left(), (15360 - 110 * 15) / 2);
    EXPECT_EQ(ShowPic->Label1->Top(), 11520 - 250);
}

TEST_F(Viewer, StepsForwardAndBackWithTheirCounters)
{
    const QString one = AddPicture(QStringLiteral("1.jpg"), 100);
    AddPicture(QStringLiteral("2.jpg"), 110);
    AddPicture(QStringLiteral("3.jpg"), 120);
    Open({one, SetFolder(kSinger) + "2.jpg", SetFolder(kSinger) + "3.jpg"});
    struct Step {
        bool forward;
        int width; // 0: the viewer closes
        const char *counter;
    } steps[] = {
        {true, 100, "1  /  3"},
        {true, 110, "2  /  3"},
        {true, 120, "3  /  3"},
        // Back from the end shows the last one again, one lower.
        {false, 120, "2  /  3"},
        {false, 110, "1  /  3"},
        {false, 100, "0  /  3"},
        {false, 0, nullptr},
    };
    // Each step is one forward (MyMwitch) or back (MyMwitch2) call, checked for picture, counter
    // and a hidden Label2; the loop stops at the step that closes.
    for (const Step &s : steps) {
        if (s.forward)
            ShowPic->MyMwitch();
        else
            ShowPic->MyMwitch2();
        if (s.width == 0) {
            EXPECT_TRUE(Closed());
            break;
        }
        EXPECT_EQ(ShownWidth(), s.width);
        EXPECT_EQ(Counter(), QString::fromLatin1(s.counter));
        EXPECT_FALSE(ShowPic->Label2->Visible());
    }
    EXPECT_FALSE(ViewerOpen);

    // A fourth step forward closes it too.
    Open({one});
    for (int i = 0; i < 3; ++i)
        ShowPic->MyMwitch();
    EXPECT_EQ(Counter(), QStringLiteral("3  /  3"));
    ShowPic->MyMwitch();
    EXPECT_TRUE(Closed());
}

TEST_F(Viewer, ListsEachKindInNameOrderWhateverTheCase)
{
    for (const char *name : {"a.gif", "b.jpg", "c.jpeg", "D.JPG", "e.Jpeg", "f.BMP", "b2.jpg"})
        AddPicture(QString::fromLatin1(name), 40, 30, name[0] == 'a' ? "GIF" : "JPEG");
    // A text file, a PNG and a folder named like a JPEG are left out of the count of 7.
    WriteFile(SetFolder(kSinger) + "notes.txt", "text");
    WriteFile(SetFolder(kSinger) + "raw.png", PictureBytes("PNG", 10, 10));
    QDir().mkpath(SetFolder(kSinger) + "folder.jpg");
    Open({SetFolder(kSinger) + "b.jpg"});
    QStringList listed;
    for (int i = 0; i < ShowPic->List1->ListCount(); ++i)
        listed << ShowPic->List1->List(i);
    // Grouped by extension, .jpeg then .jpg then .bmp then .gif, with names in order and case
    // ignored inside each group: D.JPG follows b2.jpg, and e.Jpeg sits beside c.jpeg.
    EXPECT_EQ(listed, QStringList({"c.jpeg", "e.Jpeg", "b.jpg", "b2.jpg", "D.JPG", "f.BMP", "a.gif"}));
    EXPECT_EQ(Counter(), QStringLiteral("0  /  7"));
    // The first step shows the first listed name, not the handed b.jpg.
    ShowPic->MyMwitch();
    EXPECT_EQ(ShowPic->CurrentPictureName, QStringLiteral("c.jpeg"));
}

TEST_F(Viewer, SecondSetIsBrowsedWithTheFirst)
{
    // Opening a second set while the first is shown adds to the listing, 2 + 3 = 5, and shows the
    // second set's first picture, 60 pixels wide.
    Open({AddPicture(QStringLiteral("s1a.jpg"), 50), AddPicture(QStringLiteral("s1b.jpg"), 50)});
    EXPECT_EQ(Counter(), QStringLiteral("0  /  2"));
    Open({AddPicture(QStringLiteral("s2a.jpg"), 60), AddPicture(QStringLiteral("s2b.jpg"), 60),
          AddPicture(QStringLiteral("s2c.jpg"), 60)});
    EXPECT_EQ(Counter(), QStringLiteral("0  /  5"));
    EXPECT_EQ(ShownWidth(), 60);
}

TEST_F(Viewer, LargePicturesFillTheAreaOthersAreCentred)
{
    EXPECT_EQ(rt::ScreenWidthTwips(), 15360);
    // For 400 x 300, 6000 x 4500 twips centre at (15360 - 6000) / 2 = 4680 and (11520 - 4500) / 2
    // = 3510; 1011 pixels is 15165 twips, under 15360 - 180 = 15180, but 1012 reaches it, and such
    // pictures are stretched to 15180 x 10875 twips at (90, 345).
    struct Case {
        int w, h; // pixels
        bool stretched;
        double left, top;
    } cases[] = {
        {400, 300, false, 4680, 3510},
        {1011, 724, false, (15360 - 1011 * 15) / 2.0, (11520 - 724 * 15) / 2.0},
        // Reaching the screen width less 180 twips, or its height less 645.
        {1012, 100, true, 90, 345},
        {200, 725, true, 90, 345},
        {1600, 1200, true, 90, 345},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w);
        const QString name = QStringLiteral("p%1x%2.jpg").arg(c.w).arg(c.h);
        const QString path = AddPicture(name, c.w, c.h);
        Open({path});
        // The one picture of the folder just added is the last of the listing.
        ShowPic->PictureIndex = rt::Integer(ShowPic->PictureCount - 1);
        ShowPic->MyMwitch();
        ASSERT_EQ(ShowPic->CurrentPictureName, name);
        auto &pd = *ShowPic->Pd;
        EXPECT_EQ(pd.Stretch(), c.stretched);
        EXPECT_EQ(pd.Left(), c.left);
        EXPECT_EQ(pd.Top(), c.top);
        if (c.stretched) {
            EXPECT_EQ(pd.Width(), 15360 - 180);
            EXPECT_EQ(pd.Height(), 11520 - 645);
        } else {
            EXPECT_EQ(pd.Width(), c.w * 15);
            EXPECT_EQ(pd.Height(), c.h * 15);
        }
        EXPECT_EQ(pd.Picture().WidthPixels(), c.w);
        // Removed so the next case's picture is again the only one in the folder.
        QFile::remove(path);
    }
    EXPECT_EQ(ShowPic->PB1->Width(), 5314); // 15360 / 2.89, rounded down
    EXPECT_EQ(ShowPic->Width(), 15360);
    EXPECT_EQ(ShowPic->Height(), 11520);
}

TEST_F(Viewer, ClicksWaitForTheSetButEscStillCloses)
{
    ViewerOpen = true;
    ViewerLoading = true;
    // Shown without MyChongD_vkq, so the set counts as still loading.
    ShowPic->Show();
    ShowPic->Pd_MouseDown(rt::vbRightButton, 0, 100, 100);
    ShowPic->Pd_MouseDown(rt::vbLeftButton, 0, 100, 100);
    ShowPic->Form_MouseDown(rt::vbRightButton, 0, 100, 100);
    ShowPic->bg_MouseDown(rt::vbLeftButton, 0, 10, 10);
    // None of the four clicks opened a popup or closed the viewer while loading, and Label2 stays
    // visible.
    EXPECT_TRUE(rt::PopupRecords().empty());
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(ShowPic->Label2->Visible());
    // Esc is handled even while loading, and closing clears ViewerOpen.
    QTest::keyClick(ShowPic->widget(), Qt::Key_Escape);
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(ViewerOpen);
}

TEST_F(Viewer, RightClickOpensTheViewerMenuWhereTheClickWas)
{
    Open({AddPicture(QStringLiteral("1.jpg"), 400, 300)});
    ShowPic->Pd_MouseDown(rt::vbRightButton, 0, 150, 300);
    ShowPic->Form_MouseDown(rt::vbRightButton, 0, 600, 900);
    ASSERT_EQ(rt::PopupRecords().size(), 2u);
    EXPECT_EQ(rt::PopupRecords()[0].menu, &::Menu->SwitchE);
    const QPoint origin = ShowPic->widget()->mapToGlobal(QPoint(0, 0));
    // Pd sits at (4680, 3510) twips for a 400 x 300 picture, so a click at (150, 300) inside it is
    // (4830, 3810) on the form: (322, 254) pixels from its origin.
    EXPECT_EQ(rt::PopupRecords()[0].globalPx, origin + QPoint((4680 + 150) / 15, (3510 + 300) / 15));
    // Form clicks are already in form twips: (600, 900) / 15 = (40, 60).
    EXPECT_EQ(rt::PopupRecords()[1].globalPx, origin + QPoint(40, 60));
    EXPECT_EQ(Counter(), QStringLiteral("0  /  1"));
}

TEST_F(Viewer, KeysThatClose)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_Q, Qt::NoModifier, true},
        {Qt::Key_Q, Qt::ShiftModifier, true},
        {Qt::Key_F4, Qt::AltModifier, true},
        {Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier, false},
        {Qt::Key_F4, Qt::NoModifier, false},
        {Qt::Key_W, Qt::NoModifier, false},
    };
    // Esc and Q close with or without Shift, F4 closes only with Alt alone, and W does not close.
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.key));
        Open({AddPicture(QStringLiteral("1.jpg"), 100)});
        ::Menu->Switch_Click(4);
        // The slide show runs before each key, so the timer check shows whether closing also
        // stopped it.
        ASSERT_TRUE(ShowPic->Timer1.IsRunning());
        QTest::keyClick(ShowPic->widget(), c.key, c.modifiers);
        EXPECT_EQ(Closed(), c.closes);
        EXPECT_EQ(ShowPic.peek().Timer1.IsRunning(), !c.closes);
        ShowPic.Unload();
    }
}

TEST_F(Viewer, SlideShowStepsOnItsTicksUntilAClick)
{
    const QString one = AddPicture(QStringLiteral("1.jpg"), 100);
    AddPicture(QStringLiteral("2.jpg"), 110);
    AddPicture(QStringLiteral("3.jpg"), 120);
    Open({one});
    EXPECT_EQ(ShowPic->Timer1.Interval(), 0);
    ::Menu->Switch_Click(4);
    ::Menu->Switch_Click(4); // chosen twice: still one picture every 2 s
    EXPECT_EQ(ShowPic->Timer1.Interval(), 2000);
    EXPECT_TRUE(ShowPic->Timer1.IsRunning());
    // Fire runs one tick by hand, and the tick steps forward one picture.
    ShowPic->Timer1.Fire();
    EXPECT_EQ(Counter(), QStringLiteral("1  /  3"));
    // A click on the background steps and lets the show run; a click on the picture
    // steps and ends it.
    ShowPic->Form_MouseDown(rt::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(Counter(), QStringLiteral("2  /  3"));
    EXPECT_EQ(ShowPic->Timer1.Interval(), 2000);
    ShowPic->Pd_MouseDown(rt::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(Counter(), QStringLiteral("3  /  3"));
    EXPECT_EQ(ShowPic->Timer1.Interval(), 0);
    // The show stops by itself past the last picture, and a new viewer starts without one.
    ::Menu->Switch_Click(4);
    // Restarted at 3 / 3, the next tick steps past the last picture and closes the viewer.
    ShowPic->Timer1.Fire();
    EXPECT_TRUE(Closed());
    Open({one});
    EXPECT_EQ(ShowPic->Timer1.Interval(), 0);
}

TEST_F(Viewer, UnreadablePictureShowsThePreviousOneAgain)
{
    const QString good = AddPicture(QStringLiteral("a.jpg"), 100);
    // 5000 bytes that do not decode as a picture, named so that the file is listed after a.jpg.
    WriteFile(SetFolder(kSinger) + "b.jpg", QByteArray(5000, 'z'));
    Open({good});
    ShowPic->MyMwitch();
    const rt::Picture shown = ShowPic->Pd->Picture();
    ShowPic->MyMwitch();
    EXPECT_EQ(ShowPic->Pd->Picture(), shown);
    // The name, file and counter still move on to b.jpg; only the picture stays.
    EXPECT_EQ(ShowPic->CurrentPictureName, QStringLiteral("b.jpg"));
    EXPECT_EQ(ShowPic->CurrentPictureFile, SetFolder(kSinger) + "b.jpg");
    EXPECT_EQ(Counter(), QStringLiteral("2  /  2"));
}

namespace {

// Bitwise CRC-32 as PNG chunks carry it: start from all ones, feed each byte low bit first through
// the reflected polynomial 0xEDB88320, and invert the result.
quint32 Crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : bytes) {
        crc ^= quint8(ch);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims width x height pixels and which holds no pixel data.
QByteArray ClaimingPng(quint32 width, quint32 height)
{
    auto be32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        return be32(quint32(data.size())) + type + data + be32(Crc32(type + data));
    };
    // The header holds the claimed width and height and five fixed bytes; no data chunk comes
    // before IEND, so there are no pixels to decode.
    const QByteArray ihdr = be32(width) + be32(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IEND", QByteArray());
}

} // namespace

TEST_F(Viewer, TruncatedHugeOrFalsePicturesLeaveThePreviousOneShown)
{
    const QString good = AddPicture(QStringLiteral("a.jpg"), 100);
    const QByteArray jpeg = PictureBytes("JPEG", 600, 400);
    WriteFile(SetFolder(kSinger) + "b.jpg", jpeg.left(jpeg.size() / 3));        // truncated
    WriteFile(SetFolder(kSinger) + "c.jpg", ClaimingPng(60000, 60000));         // huge
    WriteFile(SetFolder(kSinger) + "d.jpg", QByteArray());                      // empty
    WriteFile(SetFolder(kSinger) + "e.gif", QByteArray("GIF89a\x10\x00", 8)); // cut in its header
    Open({good});
    ShowPic->MyMwitch();
    ASSERT_EQ(ShowPic->Pd->Picture().WidthPixels(), 100);
    // A truncated JPEG may still give its upper part.
    ShowPic->MyMwitch();
    // Only the name is checked, since the truncated JPEG may or may not give a partial picture.
    EXPECT_EQ(ShowPic->CurrentPictureName, QStringLiteral("b.jpg"));
    // Anything else leaves the picture shown before.
    const rt::Picture before = ShowPic->Pd->Picture();
    for (const char *name : {"c.jpg", "d.jpg", "e.gif"}) {
        ShowPic->MyMwitch();
        EXPECT_EQ(ShowPic->CurrentPictureName, QString::fromLatin1(name));
        EXPECT_EQ(ShowPic->Pd->Picture(), before) << name;
    }
    // Four steps past the handed picture reach 5 of 5, with Label2 hidden and Pd still visible.
    EXPECT_EQ(Counter(), QStringLiteral("5  /  5"));
    EXPECT_FALSE(ShowPic->Label2->Visible());
    EXPECT_TRUE(ShowPic->Pd->Visible());
}

TEST_F(Viewer, EmptyOrMissingFolderCountsNothingAndTheFirstStepCloses)
{
    for (bool back : {false, true}) {
        Open({});
        EXPECT_EQ(Counter(), QStringLiteral("0  /  0"));
        if (back)
            ShowPic->MyMwitch2();
        else
            ShowPic->MyMwitch();
        EXPECT_TRUE(Closed());
    }
}

TEST_F(Viewer, MenuItemsStepSaveAndClose)
{
    const QString one = AddPicture(QStringLiteral("1.jpg"), 100);
    AddPicture(QStringLiteral("2.jpg"), 110);
    Open({one});
    ::Menu->Switch_Click(0);
    ::Menu->Switch_Click(0);
    // Menu item 0 steps forward, so two choices reach 2 / 2; item 1 then steps back one.
    EXPECT_EQ(Counter(), QStringLiteral("2  /  2"));
    ::Menu->Switch_Click(1);
    EXPECT_EQ(Counter(), QStringLiteral("1  /  2"));
    dialogs->cancelFile();
    ::Menu->Switch_Click(2);
    ASSERT_EQ(dialogs->records().size(), 1u);
    EXPECT_EQ(dialogs->records()[0].kind, rt::DialogKind::Save);
    ::Menu->Switch_Click(5);
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(ViewerOpen);
}
