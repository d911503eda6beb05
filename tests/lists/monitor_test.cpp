// The monitor window: its docking place and size rules, the windows it takes the
// shared place from, the close button, and the replay of the playing online song from
// a stored address row.
#include "../player/main_window_fixture.h"

#include "lists/songsearch.h"
#include "platform/mouse.h"
#include "platform/vsflexgrid.h"

#include <QEvent>
#include <QTest>

namespace {

// Button mask passed to the skin-piece and close-button mouse handlers; the grip and drag tests
// pass 0 instead to show that nothing happens without it.
constexpr int L = rt::vbLeftButton;
// Fore colour the monitor grid gives the address row of the slot being played.
constexpr rt::WinColor kPlaying = rt::RGB(77, 163, 12);

// Records the order in which watched windows are hidden.
class HideRecorder : public QObject {
public:
    // Maps the form's widget to the name recorded for it, and filters that widget's events so its
    // hides can be seen in order.
    void watch(rt::Form &form, const QString &name)
    {
        names_[form.widget()] = name;
        form.widget()->installEventFilter(this);
    }
    QStringList hidden;

protected:
    // Returns false so the watched widget still handles every event itself; only Hide events of
    // watched widgets are recorded.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && names_.contains(watched))
            hidden << names_[watched];
        return false;
    }

private:
    QHash<QObject *, QString> names_;
};

class Monitor : public MainWindowFixture {
protected:
    // Loads the main window, keeps the three forms under test and fills a small online grid and
    // play list that every test starts from.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        LoadMain();
        main = &frmMain.peek();
        monitor = &frmstate.peek();
        list = &frmList.peek();
        engine = dynamic_cast<ScriptedEngine *>(main->MP->engine());
        // The replay tests read the addresses the engine was given, so the fixture's engine has to
        // be the scripted one.
        ASSERT_NE(engine, nullptr);
        for (int row = 1; row <= 3; ++row) {
            VSFlexGrid &on = *list->MSF1;
            // Column 0 gets the row number padded to three digits: row 2 becomes "002".
            on.setTextMatrix(row, 0, QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0')));
            on.setTextMatrix(row, 1, QStringLiteral("在线%1").arg(row));
            on.setTextMatrix(row, 2, QStringLiteral("歌手%1").arg(row));
            on.setTextMatrix(row, 3, QStringLiteral("00:00"));
        }
        // Only row 3 has an address in column 4; the radio-station case plays that row.
        list->MSF1->setTextMatrix(3, 4, QStringLiteral("mms://127.0.0.1/station"));
        VSFlexGrid &pl = *list->MSF;
        pl.setTextMatrix(1, 1, QStringLiteral("本地歌"));
        pl.setTextMatrix(1, 4, QStringLiteral("/music/local.mp3"));
        // The address search answers with the slot it was asked for.
        SetSongUrlSource([this] {
            // Every address search is logged with the slot it was asked for, and the returned
            // address carries that slot, so slot 11 plays ".../slot11.mp3" and a test can tell
            // which slot was replayed.
            asked << int(StoredAddressIndex);
            return QStringLiteral("http://127.0.0.1/slot%1.mp3").arg(StoredAddressIndex);
        });
    }

    void TearDown() override
    {
        // The source captures this, so it is removed before the fixture and the shared state go.
        SetSongUrlSource(nullptr);
        ResetSharedState();
        MainWindowFixture::TearDown();
    }

    // Selects the row and calls the online grid's double-click handler directly, which starts that
    // song.
    void OnlineRow(int row)
    {
        list->MSF1->setRow(row);
        list->MSF1_DblClick();
    }
    // The grid's own double-click event on a monitor row.
    void MonitorRow(int row)
    {
        monitor->MSF->setRow(row);
        // Without a connected double-click the helper stops here, so later checks in the test do
        // not run on a dead grid.
        ASSERT_TRUE(monitor->MSF->DblClick) << "the grid's double-click is not connected";
        monitor->MSF->DblClick();
    }

    // One twip past the main window's right edge, where a docked monitor sits.
    double DockLeft() const { return main->Left() + main->Width() + 1; }

    class frmMain *main = nullptr;
    class frmstate *monitor = nullptr;
    class frmList *list = nullptr;
    ScriptedEngine *engine = nullptr;
    QList<int> asked;
};

TEST_F(Monitor, LoadsHiddenAndDockedAtTheMainWindowsRightEdge)
{
    EXPECT_FALSE(monitor->Visible());
    EXPECT_TRUE(DockedWindows[dockState]);
    EXPECT_EQ(monitor->Top(), main->Top());
    EXPECT_EQ(monitor->Left(), DockLeft());
    EXPECT_EQ(monitor->Width(), 8145);
    EXPECT_EQ(monitor->Height(), 6450);
}

TEST_F(Monitor, AddressRowReplaysThePlayingOnlineSongFromThatSlot)
{
    // Starting the song asks for slot 0 once; that ask is cleared so each case below leaves
    // exactly one.
    OnlineRow(2);
    ASSERT_EQ(asked, (QList<int>{0}));
    asked.clear();

    struct Case {
        int row;
        int slot;
    };
    // The last case double-clicks the row of the address being played: that same
    // slot plays again.
    for (const Case c : {Case{16, 0}, Case{35, 19}, Case{20, 4}, Case{27, 11}, Case{27, 11}}) {
        SCOPED_TRACE(c.row);
        // The replay has to use the playing row 2, not the selected row, and put the selection
        // back on 2.
        list->MSF1->setRow(1); // the user looked at another online row meanwhile
        MonitorRow(c.row);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.last(), c.slot);
        EXPECT_EQ(StoredAddressIndex, c.slot);
        EXPECT_EQ(list->MSF1->Row(), 2);
        EXPECT_EQ(PlayingRow, 2);
        EXPECT_EQ(engine->loads.last(), QStringLiteral("http://127.0.0.1/slot%1.mp3").arg(c.slot));
        EXPECT_EQ(monitor->MSF->CellForeColor(c.row, 2), kPlaying);
        EXPECT_TRUE(monitor->MSF->Cell(flexcpPicture, c.row, 0).isValid());
    }
    // One ask per case, including the repeated row 27.
    EXPECT_EQ(asked.size(), 5);
}

TEST_F(Monitor, RowsAboveTheAddressesAndSongsWithoutAlternativesDoNothing)
{
    // No song started from the online grid yet.
    MonitorRow(20);
    EXPECT_TRUE(asked.isEmpty());

    OnlineRow(2);
    // A slot other than 0 shows whether any of the rows above the addresses moves it.
    StoredAddressIndex = 5;
    asked.clear();
    const int loads = int(engine->loads.size());
    // Rows 0 to 15 lie above the first address row and must neither search nor load.
    for (int row = 0; row <= 15; ++row) {
        MonitorRow(row);
        EXPECT_EQ(StoredAddressIndex, 5) << row;
    }
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(int(engine->loads.size()), loads);

    // A play-list song.
    list->MSF->setRow(1);
    list->MSF_DblClick();
    ASSERT_EQ(PlayingList, 1);
    // A radio station of the online grid.
    RadioListActive = true;
    OnlineRow(3);
    ASSERT_EQ(SongSource, 11);
    // After a play-list song and after a radio station, double-clicking the first and last address
    // rows must leave the loaded address and the slot as they were.
    for (auto play : {std::function<void()>([&] {
                          list->MSF->setRow(1);
                          list->MSF_DblClick();
                      }),
                      std::function<void()>([&] { OnlineRow(3); })}) {
        play();
        const QString playing = engine->loads.last();
        const int index = StoredAddressIndex;
        MonitorRow(16);
        MonitorRow(35);
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(engine->loads.last(), playing);
        EXPECT_EQ(StoredAddressIndex, index);
    }
}

TEST_F(Monitor, RealDoubleClickOnAnAddressRowReachesTheReplay)
{
    OnlineRow(1);
    asked.clear();
    monitor->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(monitor->widget()));
    VSFlexGrid &g = *monitor->MSF;
    constexpr int target = 30;
    // Scrolls the target row into view; the pending events are processed so TopRow reflects the
    // scroll.
    g.ShowCell(target, 2);
    QCoreApplication::processEvents();
    const int top = g.TopRow();
    ASSERT_LE(top, target);
    // In twips: the header row's height, the heights of the rows from the top row up to the
    // target, then half the target row, which gives the middle of row 30.
    int y = g.RowHeight(0) + g.RowHeight(target) / 2;
    for (int r = top; r < target; ++r)
        y += g.RowHeight(r);
    // Three hundred twips past column 0 puts the click inside column 1.
    const QPoint at(rt::TwipsToPixels(g.ColWidth(0) + 300), rt::TwipsToPixels(y));
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(asked.size(), 1);
    // Row 30 is slot 14.
    EXPECT_EQ(asked.last(), target - 16);
    monitor->Hide();
}

TEST_F(Monitor, GripNeverGoesBelowTheMinimumsAndTheValueColumnFollows)
{
    ASSERT_EQ(main->Width(), 4500); // minimums: 4500 wide, 1920 + 2500 high
    ASSERT_EQ(main->Height(), 1920);
    monitor->Show();
    struct Case {
        double x, y;
        double width, height;
    };
    // Applied one after the other, from 8145 x 6450.
    const Case cases[] = {
        {600, 450, 8745, 6900},     // grows by the pointer's place in the grip
        {-600, -450, 8145, 6450},   // and shrinks back
        {-5000, -4000, 4500, 4420}, // never below the main window's width / height + 2500
        {-15, -15, 4500, 4420},     // at the minimums it stays there
        {300, 150, 4800, 4570},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Piece 7 is the grip: the pointer's x and y are added to width and height, then held at
        // no less than the main window's width and its height plus 2500.
        monitor->skins_MouseMove(7, L, 0, c.x, c.y);
        EXPECT_EQ(monitor->Width(), c.width);
        EXPECT_EQ(monitor->Height(), c.height);
        // The grid keeps a margin of 185 by 975, and column 2 takes what is left after 1710; at
        // width 8745 the grid is 8560 wide, column 2 is 6850 and Picture1 is 450 + 1000 + 6850 -
        // 10 = 8290.
        EXPECT_EQ(monitor->MSF->Width(), c.width - 185);
        EXPECT_EQ(monitor->MSF->Height(), c.height - 975);
        EXPECT_EQ(monitor->MSF->ColWidth(2), c.width - 185 - 1710);
        EXPECT_EQ(monitor->Picture1->Width(), 450 + 1000 + (c.width - 185 - 1710) - 10);
        EXPECT_EQ(monitor->Image2->Top(), 345 + c.height - 975 + 30 + 345 + 15);
        EXPECT_EQ(monitor->chrome.T1->Left(), monitor->chrome.skins[2]->Left() + 350);
    }
    // Without the left button, or on another piece, the grip does nothing.
    monitor->skins_MouseMove(7, 0, 0, 900, 900);
    monitor->skins_MouseMove(4, L, 0, 900, 900);
    EXPECT_EQ(monitor->Width(), 4800);
    EXPECT_EQ(monitor->Height(), 4570);
    monitor->Hide();
}

TEST_F(Monitor, DropDocksOnlyStrictlyWithin300TwipsOfItsPlace)
{
    struct Case {
        double dTop, dLeft;
        bool docks;
    };
    // A drop docks only while both offsets are under 300 twips in size: 299.5 docks, 300 does not.
    const Case cases[] = {{299, 299, true}, {-299, -299, true}, {0, 0, true},     {300, 0, false},     {0, 300, false},
                          {-300, 0, false}, {0, -300, false},   {299.5, 0, true}, {1000, -2000, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dTop << "," << c.dLeft);
        // The flag starts opposite to the expected result, so each case proves the drop set it.
        DockedWindows[dockState] = !c.docks;
        const double top = main->Top() + c.dTop;
        const double left = main->Left() + main->Width() + c.dLeft;
        monitor->Move(left, top);
        monitor->skins_MouseUp(1, L, 0, 10, 10);
        EXPECT_EQ(DockedWindows[dockState], c.docks);
        EXPECT_EQ(monitor->Top(), c.docks ? main->Top() : top);
        EXPECT_EQ(monitor->Left(), c.docks ? DockLeft() : left);
    }
}

TEST_F(Monitor, DragMovesByTheTitlePiecesOnly)
{
    monitor->Move(6000, 3000);
    // Press at (100, 60) on title piece 1, then move to (400, 260): the window moves by 300 and
    // 200.
    monitor->skins_MouseDown(1, L, 0, 100, 60);
    monitor->skins_MouseMove(1, L, 0, 400, 260);
    EXPECT_EQ(monitor->Left(), 6300);
    EXPECT_EQ(monitor->Top(), 3200);
    monitor->skins_MouseMove(5, L, 0, 900, 900); // a lower piece does not drag
    EXPECT_EQ(monitor->Left(), 6300);
    EXPECT_EQ(monitor->Top(), 3200);
}

TEST_F(Monitor, ShowingTakesThePlaceFromSingerPicturesAndLyricsHidingGivesNothingBack)
{
    HideRecorder recorder;
    recorder.watch(*frmNet, QStringLiteral("singer"));
    recorder.watch(*PicList, QStringLiteral("pictures"));
    recorder.watch(*frmLrc, QStringLiteral("lyrics"));
    // The second round checks that a later showing hides the others just as the first one after
    // loading does.
    for (int round = 0; round < 2; ++round) { // the first showing after the load, then a later one
        SCOPED_TRACE(round);
        // Each of them takes the place from the others when it shows: put all three up
        // behind their backs.
        for (rt::Form *f : {static_cast<rt::Form *>(&*frmNet), static_cast<rt::Form *>(&*PicList),
                            static_cast<rt::Form *>(&*frmLrc)}) {
            // Showing a form hides the other two, so the first two widgets are shown again below
            // to get all three up at once.
            f->Show();
            f->widget()->show();
        }
        frmNet->widget()->show();
        PicList->widget()->show();
        ASSERT_TRUE(frmNet->Visible() && PicList->Visible() && frmLrc->Visible());
        recorder.hidden.clear();
        monitor->Show();
        // The three are hidden in the order singer, pictures, lyrics.
        EXPECT_EQ(recorder.hidden,
                  (QStringList{QStringLiteral("singer"), QStringLiteral("pictures"), QStringLiteral("lyrics")}));
        monitor->T1_Click();
        EXPECT_FALSE(monitor->Visible());
        EXPECT_FALSE(frmNet->Visible() || PicList->Visible() || frmLrc->Visible());
    }
}

TEST_F(Monitor, CloseButtonShowsPressedAndHoverPicturesAndHides)
{
    SkinChrome &c = monitor->chrome;
    monitor->Show();
    monitor->T1_MouseDown(L, 0, 10, 10);
    // Pressing shows T3's picture, moving over the button shows T4's, and moving over skin piece 3
    // brings back T2's.
    EXPECT_EQ(c.T1->Picture(), c.T3->Picture());
    monitor->T1_MouseMove(0, 0, 10, 10);
    EXPECT_EQ(c.T1->Picture(), c.T4->Picture());
    monitor->skins_MouseMove(3, 0, 0, 10, 10);
    EXPECT_EQ(c.T1->Picture(), c.T2->Picture());
    monitor->T1_Click();
    EXPECT_FALSE(monitor->Visible());
    // Closing hides the form but does not unload it.
    EXPECT_TRUE(frmstate.IsLoaded());
}

} // namespace
