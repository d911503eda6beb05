// The level meter: the idle bars drawn at load, the bars of synthetic buffers handed
// in through a fake capture (a full row of 255 lights the ten rows the frame shows,
// 0 leaves them dark), when the timer reads a buffer, the click that swaps the meter
// and the player's display, one release per capture, and no device at all.
#include "main_window_fixture.h"

#include "platform/wavein.h"
#include "player/meter.h"

#include <array>

namespace {

// What the fake captures did, shared by every capture a test's factory makes.
struct CaptureLog {
    int opens = 0;
    int closes = 0;
    int requeues = 0;
    bool refuseOpen = false;
    QByteArray next;   // the next buffer the "device" fills; empty: not full yet
};

class FakeCapture : public rt::WaveInCapture {
public:
    explicit FakeCapture(CaptureLog &log) : log_(log) {}
    bool Open() override
    {
        ++log_.opens;
        open_ = !log_.refuseOpen;
        return open_;
    }
    bool Done() override { return open_ && !log_.next.isEmpty(); }
    QByteArray Take() override { return log_.next; }
    bool Requeue() override
    {
        ++log_.requeues;
        log_.next.clear();
        return true;
    }
    void Close() override
    {
        if (open_)
            ++log_.closes;
        open_ = false;
    }
    bool IsOpen() const override { return open_; }

private:
    CaptureLog &log_;
    bool open_ = false;
};

QByteArray Buffer(const std::array<unsigned char, 17> &first)
{
    QByteArray b(rt::WaveInCapture::BufferBytes, '\0');
    for (int i = 0; i < 17; ++i)
        b[i] = static_cast<char>(first[i]);
    return b;
}

QByteArray Flat(unsigned char v)
{
    std::array<unsigned char, 17> a;
    a.fill(v);
    return Buffer(a);
}

class LevelMeter : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        rt::SetWaveInFactory([this] { return std::make_unique<FakeCapture>(log); });
        fm = &LoadMain();
        engine = dynamic_cast<ScriptedEngine *>(fm->MP->engine());
        ASSERT_NE(engine, nullptr);
    }

    void TearDown() override
    {
        StopWaveIn();
        rt::SetWaveInFactory({});
        MainWindowFixture::TearDown();
    }

    void Play()
    {
        fm->MP->setURL(QStringLiteral("/music/a.mp3"));
        engine->playThrough(200);
        ASSERT_EQ(fm->MP->playState(), rt::mpsPlaying);
    }

    // The meter shown over the playing player, its capture open.
    void ShowMeter()
    {
        Play();
        fm->MP_Click(1, 0, 0, 0);
        ASSERT_TRUE(fm->Frame1->Visible());
    }

    // Rows of bar i (0..16) that are lit, read back from the drawing.
    QList<int> LitRows(int bar) const
    {
        QList<int> rows;
        const int x = BarGap + bar * (BarWidth + BarGap) + 1;
        for (int j = 0; j <= BarRows; ++j) {
            const rt::WinColor c = fm->picFrequency->Point(x, 3 * j);
            if (c == BarOnColor)
                rows.append(j);
            else
                EXPECT_EQ(c, BarOffColor) << "bar " << bar << " row " << j;
        }
        return rows;
    }

    static QList<int> Range(int from, int to)
    {
        QList<int> r;
        for (int j = from; j <= to; ++j)
            r.append(j);
        return r;
    }

    CaptureLog log;
    class frmMain *fm = nullptr;
    ScriptedEngine *engine = nullptr;
};

TEST_F(LevelMeter, LayoutAndIdleBarsAfterLoad)
{
    EXPECT_EQ(MeterHeight, 89);
    EXPECT_EQ(BarRows, 29);
    EXPECT_FALSE(fm->Frame1->Visible());
    EXPECT_FALSE(fm->Timer6.Enabled());
    // One lit segment at the bottom of each bar, below the band the frame shows.
    for (int bar = 0; bar <= 16; ++bar)
        EXPECT_EQ(LitRows(bar), QList<int>{29}) << "bar " << bar;
    // Between and beyond the bars nothing is drawn.
    EXPECT_EQ(fm->picFrequency->Point(0, 87), rt::WinColor(0));
    EXPECT_EQ(fm->picFrequency->Point(5, 87), rt::WinColor(0));
}

TEST_F(LevelMeter, BufferBytesSetBarHeights)
{
    ShowMeter();
    ASSERT_TRUE(fm->Timer6.Enabled());
    struct Case {
        unsigned char byte;
        QList<int> lit;
    } cases[] = {
        {255, Range(19, 29)}, // all ten visible rows (19..28) and the one below
        {128, Range(24, 29)},
        {0, {29}},            // the visible rows dark
    };
    for (const Case &c : cases) {
        log.next = Flat(c.byte);
        fm->Timer6.Fire();
        for (int bar = 0; bar <= 16; ++bar)
            EXPECT_EQ(LitRows(bar), c.lit) << "byte " << int(c.byte) << " bar " << bar;
    }
    EXPECT_EQ(log.requeues, 3);

    // Each bar reads its own byte; the bytes after the 17th are not drawn.
    std::array<unsigned char, 17> mixed{};
    mixed[0] = 255;
    mixed[16] = 128;
    log.next = Buffer(mixed);
    log.next[17] = char(255);
    fm->Timer6.Fire();
    EXPECT_EQ(LitRows(0), Range(19, 29));
    EXPECT_EQ(LitRows(1), QList<int>{29});
    EXPECT_EQ(LitRows(16), Range(24, 29));
    EXPECT_EQ(WaveBytes.size(), rt::WaveInCapture::BufferBytes);
}

TEST_F(LevelMeter, TimerReadsOnlyWhileShownAndPlaying)
{
    ShowMeter();
    log.next = Flat(255);
    fm->MP->controls.pause();
    ASSERT_EQ(fm->MP->playState(), rt::mpsPaused);
    // A paused player leaves the full buffer waiting.
    fm->Timer6.Fire();
    EXPECT_EQ(log.requeues, 0);
    EXPECT_EQ(LitRows(0), QList<int>{29});
    // A hidden meter reads nothing either, even while playing.
    Play();
    fm->Frame1->hide();
    fm->Timer6.Fire();
    EXPECT_EQ(log.requeues, 0);
    fm->Frame1->show();
    fm->Timer6.Fire();
    EXPECT_EQ(log.requeues, 1);
    EXPECT_EQ(LitRows(0), Range(19, 29));
    // The buffer queued again and not yet full: a tick does nothing.
    fm->Timer6.Fire();
    EXPECT_EQ(log.requeues, 1);
}

TEST_F(LevelMeter, ClickSwapsMeterAndDisplay)
{
    ShowMeter();
    EXPECT_FALSE(fm->MP->Visible());
    EXPECT_EQ(log.opens, 1);
    EXPECT_TRUE(WaveInOpen());

    fm->picFrequency_Click();
    EXPECT_FALSE(fm->Frame1->Visible());
    EXPECT_TRUE(fm->MP->Visible());
    EXPECT_FALSE(fm->Timer6.Enabled());
    EXPECT_FALSE(WaveInOpen());
    EXPECT_EQ(log.closes, 1);

    // The display's click brings the meter back with a new capture.
    fm->MP_Click(1, 0, 0, 0);
    EXPECT_TRUE(fm->Frame1->Visible());
    EXPECT_EQ(log.opens, 2);
    EXPECT_TRUE(fm->Timer6.Enabled());
}

TEST_F(LevelMeter, CaptureIsReleasedOnce)
{
    ShowMeter();
    // A stop followed by another (a pause, then a click on the meter) closes once.
    StopWaveIn();
    fm->picFrequency_Click();
    EXPECT_EQ(log.closes, 1);
    // Starting while a capture is open (stop leaves it open) closes the old one first.
    StartWaveIn();
    fm->Timer6.setEnabled(false);
    StartWaveIn();
    EXPECT_EQ(log.opens, 3);
    EXPECT_EQ(log.closes, 2);
    EXPECT_TRUE(WaveInOpen());
}

TEST_F(LevelMeter, NoRecordingDeviceStaysStillAndSilent)
{
    log.refuseOpen = true;
    ShowMeter(); // the meter is shown, but nothing records
    EXPECT_FALSE(fm->Timer6.Enabled());
    EXPECT_FALSE(WaveInOpen());
    fm->Timer6.Fire();
    EXPECT_EQ(LitRows(3), QList<int>{29}); // the bars keep their last drawing
    fm->picFrequency_Click();
    EXPECT_TRUE(fm->MP->Visible());
    EXPECT_EQ(log.closes, 0);
}

// The real device: present or not, the timer runs exactly while a capture is open,
// and nothing is asked of the user.
TEST_F(LevelMeter, DefaultDeviceOpensOrStaysSilent)
{
    rt::SetWaveInFactory({});
    ShowMeter();
    EXPECT_EQ(fm->Timer6.Enabled(), WaveInOpen());
    fm->Timer6.Fire();
    fm->picFrequency_Click();
    EXPECT_FALSE(WaveInOpen());
    EXPECT_FALSE(fm->Timer6.Enabled());
}

} // namespace
