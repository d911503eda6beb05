// Seek and volume on the main window: the progress knob's drag and release, clicks on
// the filled part and on the bare track, the paused and radio cases, and the volume
// knob's drag, tooltip, mute and release.
#include "main_window_fixture.h"

#include "app/config.h"
#include "app/iniCLS.h"
#include "player/seekvolume.h"

#include <QFile>

namespace {

// Checks the seek and volume knob arithmetic as pure functions first, then drives the main
// window's mouse handlers on a loaded window whose scripted engine records every seek. The
// fixture's Playing and Paused helpers move the engine through start, load of a 200-second song
// and restart, then clear the recorded seeks, so each test sees only the seeks its own clicks
// cause. Knob pictures are compared against the holder images at indexes 1 to 3 to tell which look
// the knob took. The fixture's SetUp resets the shared song source and turns off the heartbeat
// timer, so nothing moves the knob between calls.
TEST(KnobArithmetic, ProgressKnobAndPositionStandForEachOther)
{
    // The cases fit left = 240 + 3720 × position / duration and fill = left − 240: 50 of 200 gives
    // 240 + 930 = 1170, and 1 of 3 gives 240 + 1240 = 1480.
    struct Case {
        double position, duration, left, fill;
    } cases[] = {
        {0, 200, 240, 0}, {50, 200, 1170, 930}, {100, 200, 2100, 1860}, {200, 200, 3960, 3720}, {1, 3, 1480, 1240}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " of " << c.duration);
        EXPECT_DOUBLE_EQ(SeekKnobLeft(c.position, c.duration), c.left);
        // SeekPosition is checked as the inverse of SeekKnobLeft, within 1e-9 to allow for the
        // 1-of-3 case.
        EXPECT_NEAR(SeekPosition(c.left, c.duration), c.position, 1e-9);
        EXPECT_DOUBLE_EQ(SeekFillWidth(c.left), c.fill);
    }
}

TEST(KnobArithmetic, ProgressKnobDragClickAndZone)
{
    // A drag keeps the grabbed point under the pointer, within the track, and only
    // while a song (no radio station) plays, with the left button, from the track.
    struct Drag {
        bool playing;
        int source, button;
        double left, grab, x;
        std::optional<double> to;
    } drags[] = {
        {true, 0, 1, 1000, 150, 250, 1100},
        {true, 2, 1, 1000, 150, -5000, 240},
        {true, 0, 1, 1000, 150, 9000, 3960},
        {true, 0, 1, 240, 0, 0, 240},
        {true, 0, 1, 3960, 0, 10, 3960},
        {false, 0, 1, 1000, 150, 250, std::nullopt},
        {true, 11, 1, 1000, 150, 250, std::nullopt},
        {true, 0, 2, 1000, 150, 250, std::nullopt},
        {true, 0, 1, 239, 0, 100, std::nullopt},
        {true, 0, 1, 3961, 0, 100, std::nullopt},
    };
    // The cases fit left + x − grab, held within 240..3960: 1000 + 250 − 150 = 1100, while −5000
    // stops at 240. A source of 11, a button other than 1, or a knob already outside 240..3960
    // gives no move. Source 2 still drags.
    for (const Drag &d : drags)
        EXPECT_EQ(DragSeekKnob(d.playing, d.source, d.button, d.left, d.grab, d.x), d.to)
            << d.playing << " " << d.source << " " << d.button << " " << d.left << " " << d.x;

    // A click centres the knob (300 wide here) under the pointer, within the track.
    struct Click {
        double x, left;
    } clicks[] = {{2250, 2100}, {240, 240}, {390, 240}, {4260, 3960}, {4000, 3850}};
    // The cases fit x − 150, held within 240..3960: 2250 gives 2100, 390 gives 240 and 4260 gives
    // 3960.
    for (const Click &c : clicks)
        EXPECT_EQ(SeekKnobCentredAt(c.x, 300), c.left) << c.x;

    // The zone: the knob's travel plus its width, 80 down from its top.
    struct Zone {
        double x, y;
        bool in;
    } zones[] = {{240, 1200, true},   {4260, 1280, true}, {2250, 1281, false},
                 {2250, 1199, false}, {239, 1240, false}, {4261, 1240, false}};
    // The zone spans x 240..4260 (3960 + 300) and y 1200..1280. Both ends are inside, and one twip
    // past either end is outside.
    for (const Zone &z : zones)
        EXPECT_EQ(InSeekZone(z.x, z.y, 1200, 300), z.in) << z.x << "," << z.y;
}

TEST(KnobArithmetic, VolumeKnobDrag)
{
    // The cases fit left + x − 80, held within 2360..3180. The volume is (left − 2360) × 100 / 820
    // with the fraction dropped: 400 gives 48.78, so 48, and 140 gives 17. The fill is left −
    // 2350.
    struct Case {
        int button;
        double left, x;
        bool moves;
        double to;
        int volume;
        double fill;
    } cases[] = {
        {1, 2360, 5000, true, 3180, 100, 830}, {1, 2360, -5000, true, 2360, 0, 10}, {1, 2360, 480, true, 2760, 48, 410},
        {1, 3180, 80, true, 3180, 100, 830},   {1, 2500, 80, true, 2500, 17, 150},  {2, 2360, 480, false, 0, 0, 0},
        {1, 2359, 480, false, 0, 0, 0},        {1, 3181, 0, false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " left " << c.left << " x " << c.x);
        const std::optional<VolumeKnob> knob = DragVolumeKnob(c.button, c.left, c.x);
        // ASSERT, not EXPECT, so that a knob that is missing here is never dereferenced below.
        ASSERT_EQ(knob.has_value(), c.moves);
        if (!knob)
            continue;
        EXPECT_EQ(knob->left, c.to);
        EXPECT_EQ(knob->fill, c.fill);
        EXPECT_EQ(knob->volume, c.volume);
    }
}

constexpr double kDuration = 200;

class SeekVolume : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
        // SongSource is shared state. Zero marks an ordinary song, so radio behaviour only appears
        // where a test sets 11.
        SongSource = 0;
        // With the heartbeat off, only the handlers under test and explicit Timer1_Timer calls can
        // move the knob.
        fm->Timer1.setEnabled(false);
    }

    void Playing()
    {
        fm->MP->setURL(QStringLiteral("/music/song.mp3"));
        engine->started();
        engine->loaded(kDuration);
        engine->restarted();
        ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
        // Starting the song may itself seek, so the list is emptied to keep later last() and
        // isEmpty() checks about the test's own input.
        engine->seeks.clear();
    }
    void Paused()
    {
        Playing();
        fm->MP->controls.pause();
        ASSERT_EQ(fm->MP->playState(), rt::mpsPaused);
    }

    rt::Image &Knob() { return *fm->P1[0]; }
    // Compares the knob's picture with the picture held at the given index, which is the only way
    // these tests tell its look.
    bool KnobShows(int holder) { return Knob().Picture() == fm->P1[holder]->Picture(); }
    // A click on the bare track: the move that finds the zone, the press, the release.
    void ClickTrack(int button, double x, double y)
    {
        fm->Image1_MouseMove(0, 0, x, y);
        fm->Image1_MouseDown(button, 0, x, y);
        fm->Image1_MouseUp(button, 0, x, y);
    }

    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

TEST_F(SeekVolume, ReleaseOnTheKnobSeeksToItsPlaceWithAnyButton)
{
    Playing();
    struct Case {
        double left;
        int button;
        double position;
    };
    for (const Case &c : {Case{2100, 1, 100}, Case{240, 1, 0}, Case{3960, 1, 200}, Case{2100, 2, 100}}) {
        SCOPED_TRACE(c.left);
        Knob().setLeft(c.left);
        Knob().setPicture(fm->P1[2]->Picture());
        // The release seeks to SeekPosition(left) for the second button too, so 2100 gives 100
        // whether the button is 1 or 2.
        fm->P1_MouseUp(0, c.button, 0, 10, 10);
        ASSERT_FALSE(engine->seeks.isEmpty());
        EXPECT_NEAR(engine->seeks.last(), c.position, 1e-9);
        EXPECT_TRUE(KnobShows(1));
    }
}

TEST_F(SeekVolume, KnobDragFollowsThePointerWithinItsTravel)
{
    Playing();
    Knob().setLeft(1000);
    // The press is at a fractional 150.4, yet the move below lands exactly on 1100, so the grab
    // point is taken whole.
    fm->P1_MouseDown(0, 1, 0, 150.4, 20);
    EXPECT_TRUE(fm->SeekKnobDragged());
    EXPECT_TRUE(KnobShows(2));

    fm->P1_MouseMove(0, 1, 0, 250, 20); // grabbed at 150: the knob moves 100
    EXPECT_EQ(Knob().Left(), 1100);
    // 1100 − 240 = 860, the fill width that goes with that knob place.
    EXPECT_EQ(fm->B1->Width(), 860);
    EXPECT_EQ(Knob().MousePointer(), rt::vbCustom);
    EXPECT_TRUE(KnobShows(3));

    fm->P1_MouseMove(0, 1, 0, -5000, 20);
    EXPECT_EQ(Knob().Left(), 240);
    EXPECT_EQ(fm->B1->Width(), 0);
    fm->P1_MouseMove(0, 1, 0, 9000, 20);
    EXPECT_EQ(Knob().Left(), 3960);
    EXPECT_EQ(fm->B1->Width(), 3720);

    // The heartbeat leaves the held knob alone; the release seeks to it.
    engine->pos = 50;
    // The engine reports 50 seconds, which would put the knob at 1170, but it stays at 3960 while
    // held.
    fm->Timer1_Timer();
    EXPECT_EQ(Knob().Left(), 3960);
    fm->P1_MouseUp(0, 1, 0, 9000, 20);
    EXPECT_FALSE(fm->SeekKnobDragged());
    EXPECT_NEAR(engine->seeks.last(), kDuration, 1e-9);
}

TEST_F(SeekVolume, PausedKnobIsPressedButNeitherFollowsNorSeeks)
{
    Paused();
    Knob().setLeft(1000);
    fm->P1_MouseDown(0, 1, 0, 150, 20);
    EXPECT_TRUE(fm->SeekKnobDragged());
    EXPECT_TRUE(KnobShows(2));
    fm->P1_MouseMove(0, 1, 0, 900, 20);
    // While paused, the press still changes the picture and sets the drag flag, but moves neither
    // place the knob nor give it the custom pointer.
    EXPECT_EQ(Knob().Left(), 1000);
    EXPECT_EQ(Knob().MousePointer(), rt::vbDefault);
    fm->P1_MouseUp(0, 1, 0, 900, 20);
    EXPECT_FALSE(fm->SeekKnobDragged());
    EXPECT_TRUE(engine->seeks.isEmpty());
    EXPECT_TRUE(KnobShows(3)); // not restored to normal

    // Clicks on the track do nothing either.
    fm->B1_MouseMove(0, 0, 50, 10);
    // A release on the filled part with no prior press, and a full bare-track click, are both
    // tried here.
    fm->B1_MouseUp(1, 0, 50, 10);
    ClickTrack(1, 2000, 1240);
    EXPECT_TRUE(engine->seeks.isEmpty());
}

TEST_F(SeekVolume, RadioKnobDoesNotDragButItsReleaseAndTrackClicksSeek)
{
    Playing();
    // Set after Playing, so the engine is already playing when the source turns into a radio
    // station.
    SongSource = 11;
    Knob().setLeft(2100);
    Knob().setPicture(fm->P1[1]->Picture());
    // The press neither starts a drag nor changes the picture; only the release and track clicks
    // act.
    fm->P1_MouseDown(0, 1, 0, 150, 20);
    EXPECT_FALSE(fm->SeekKnobDragged());
    EXPECT_TRUE(KnobShows(1));
    fm->P1_MouseMove(0, 1, 0, 900, 20);
    EXPECT_EQ(Knob().Left(), 2100);
    fm->P1_MouseUp(0, 1, 0, 900, 20);
    EXPECT_NEAR(engine->seeks.last(), 100, 1e-9);
    EXPECT_TRUE(KnobShows(1));

    ClickTrack(1, 240, 1200);
    EXPECT_NEAR(engine->seeks.last(), 0, 1e-9);
}

TEST_F(SeekVolume, BareTrackSeekZone)
{
    Playing();
    struct Case {
        double x, y;
        int button;
        bool seeks;
        double left, position;
    };
    const Case cases[] = {
        {240, 1200, 1, true, 240, 0},     // left end of the zone
        {4260, 1280, 1, true, 3960, 200}, // right bottom corner
        {2250, 1200, 1, true, 2100, 100}, // the knob centred under the pointer
        {2250, 1281, 1, false, 0, 0},     // below the zone
        {2250, 1199, 1, false, 0, 0},     // above it
        {239, 1240, 1, false, 0, 0},      // left of it
        {4261, 1240, 1, false, 0, 0},     // right of it
        {2250, 1240, 2, false, 0, 0},     // the right button
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " button " << c.button);
        engine->seeks.clear();
        Knob().setLeft(1000);
        ClickTrack(c.button, c.x, c.y);
        // The move inside the zone sets the custom pointer even when a right-button press then
        // does nothing, so only out-of-zone cases keep the default pointer.
        const bool inZone = c.seeks || c.button != 1;
        EXPECT_EQ(fm->Image1->MousePointer(), inZone ? rt::vbCustom : rt::vbDefault);
        if (c.seeks) {
            EXPECT_EQ(fm->B1->MousePointer(), rt::vbCustom);
            EXPECT_EQ(Knob().Left(), c.left);
            // The fill width follows the new knob place: 2100 gives 1860.
            EXPECT_EQ(fm->B1->Width(), c.left - 240);
            ASSERT_EQ(engine->seeks.size(), 1);
            EXPECT_NEAR(engine->seeks.last(), c.position, 1e-9);
        } else {
            EXPECT_EQ(Knob().Left(), 1000);
            EXPECT_TRUE(engine->seeks.isEmpty());
        }
    }
}

TEST_F(SeekVolume, FilledPartClickSeeks)
{
    Playing();
    fm->B1_MouseMove(0, 0, 50, 10);
    EXPECT_EQ(fm->B1->MousePointer(), rt::vbCustom);
    EXPECT_TRUE(KnobShows(3));
    // The press switches the knob to the picture at index 2 as well, and the release below keeps
    // it.
    fm->B1_MouseDown(1, 0, 100, 10);
    EXPECT_TRUE(KnobShows(2));

    // Less than 120 twips from the filled part's left end: the knob goes to 240.
    fm->B1_MouseUp(1, 0, 100, 10);
    EXPECT_EQ(Knob().Left(), 240);
    EXPECT_NEAR(engine->seeks.last(), 0, 1e-9);
    EXPECT_TRUE(KnobShows(2)); // until the next move

    // Widening by hand sets up a release far along the filled part without going through a seek
    // first.
    fm->B1->setWidth(2000);
    fm->B1_MouseUp(1, 0, 1980, 10); // 270 + 1980 - 150
    EXPECT_EQ(Knob().Left(), 2100);
    EXPECT_NEAR(engine->seeks.last(), 100, 1e-9);

    const auto seeks = engine->seeks.size();
    // A right-button release on the filled part changes nothing, checked by the count of recorded
    // seeks.
    fm->B1_MouseUp(2, 0, 1000, 10);
    EXPECT_EQ(engine->seeks.size(), seeks);
}

TEST_F(SeekVolume, VolumeDragSetsTheVolumeTooltipAndTheVideoPlayer)
{
    struct Case {
        double x;
        double left;
        int volume;
    };
    for (const Case &c : {Case{5000, 3180, 100}, Case{-5000, 2360, 0}, Case{480, 2760, 48}}) {
        SCOPED_TRACE(c.x);
        // Each case restarts from the lower end of the travel with an implicit grab at 80, so x
        // 480 moves the knob by 400.
        fm->P2[0]->setLeft(2360);
        fm->P2_MouseMove(0, 1, 0, c.x, 20);
        EXPECT_EQ(fm->P2[0]->Left(), c.left);
        EXPECT_EQ(fm->B2->Width(), c.left - 2350);
        EXPECT_EQ(fm->MP->settings.volume(), c.volume);
        EXPECT_EQ(fm->P2[0]->ToolTipText(), QStringLiteral("音量:%1%").arg(c.volume));
        EXPECT_EQ(MTV->WMP->settings.volume(), c.volume);
        // During the drag the knob shows the picture at index 3, and the video window's player
        // gets the same volume.
        EXPECT_TRUE(fm->P2[0]->Picture() == fm->P2[3]->Picture());
    }
}

TEST_F(SeekVolume, VolumeKnobWhileMutedAndItsRelease)
{
    EXPECT_EQ(fm->P2[0]->ToolTipText(), QStringLiteral("音量控制"));
    fm->MP->settings.setVolume(40);
    fm->MP->settings.setMute(true);
    fm->P2[0]->setPicture(fm->P2[1]->Picture());
    const double left = fm->P2[0]->Left();
    // While muted, moves leave the knob's place, picture, volume and tooltip untouched.
    fm->P2_MouseMove(0, 1, 0, 2000, 20);
    EXPECT_EQ(fm->P2[0]->Left(), left);
    EXPECT_TRUE(fm->P2[0]->Picture() == fm->P2[1]->Picture());
    EXPECT_EQ(fm->MP->settings.volume(), 40);
    EXPECT_EQ(fm->P2[0]->ToolTipText(), QStringLiteral("音量控制"));

    fm->P2_MouseDown(0, 1, 0, 10, 20);
    EXPECT_TRUE(fm->P2[0]->Picture() == fm->P2[2]->Picture());
    // The config file is removed first, so the value read back below can only come from this
    // release.
    QFile::remove(ConfigFilePath());
    fm->Echo1->setCaption(QStringLiteral("x"));
    fm->P2_MouseUp(0, 1, 0, 10, 20);
    EXPECT_TRUE(fm->P2[0]->Picture() == fm->P2[1]->Picture());
    EXPECT_EQ(fm->Echo1->Caption(), QStringLiteral("准备就绪"));
    iniCLS ini;
    ini.SpecifyIni(ConfigFilePath());
    // The volume saved is the 40 set before muting, stored as text under playmode.
    EXPECT_EQ(ini.ReadString(QStringLiteral("playmode"), QStringLiteral("volume")), QStringLiteral("40"));
}

} // namespace
