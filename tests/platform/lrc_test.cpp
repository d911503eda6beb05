// The lyrics display: reading LRC files (time tags, offset and information tags,
// code page 936 text, damaged files), following the play position, messages,
// colours and alignment, dragging to seek, and asking for width.
#include "platform/cp936.h"
#include "platform/forms.h"
#include "platform/lrc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Uses EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a value;
// on failure the path is still returned.
QString WriteBytes(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Delivers a mouse event straight to the widget, synchronously. button is the button that changed,
// and held is the set of buttons down after the event.
void Mouse(QWidget *w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The form is shown and sized, and an LRC control is placed inside it. Sizes are in twips at 15
// per pixel, as the drag and width tests show.
class LrcDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Show();
        form.Move(0, 0, 6000, 6000);
        // The control's parent is the form, and TearDown's Unload and deferred deletes end it
        // before the next test.
        lrc = new LRC(&form);
        lrc->Move(90, 345, 4635, 4500);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        form.Unload();
        // Deferred deletes are only posted while no event loop runs, so they are flushed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A file of the program's own kind: code page 936, CR LF.
    QString WriteLrc(const QString &name, const QStringList &lines)
    {
        return WriteBytes(dir, name, rt::ToCP936(lines.join(QStringLiteral("\r\n"))));
    }
    std::vector<std::pair<qint64, QString>> Shown() const
    {
        std::vector<std::pair<qint64, QString>> out;
        for (int i = 0; i < lrc->LineCount(); ++i)
            out.emplace_back(lrc->LineTime(i), lrc->LineText(i));
        return out;
    }

    rt::Form form;
    rt::Ctl<LRC> lrc;
    QTemporaryDir dir;
};

using Lines = std::vector<std::pair<qint64, QString>>;

// Parses text without a widget and keeps only each line's time and text.
Lines Parse(const QString &text)
{
    Lines out;
    for (const LRC::Line &l : LRC::ParseLrcText(text).lines)
        out.emplace_back(l.ms, l.text);
    return out;
}

} // namespace

TEST(LrcParsing, TimeTagFormatsAndWhatIsNoTime)
{
    struct Case {
        const char *line;
        std::optional<qint64> ms; // nothing: the line shows nothing
    };
    // For example, [01:02.34] gives 60000 + 2000 + 340 = 62340. One fraction digit counts tenths,
    // three count milliseconds, and a fourth is dropped. A colon in place of the dot reads as
    // hundredths. Seconds of 60 or more, a bad digit, a missing bracket, text before the tag, or
    // an information tag all give no line.
    const Case cases[] = {
        {"[01:02]x", 62000},
        {"[01:02.5]x", 62500},
        {"[01:02.34]x", 62340},
        {"[01:02.345]x", 62345},
        {"[01:02.3456]x", 62345},
        {"[01:02:34]x", 62340},
        {"[1:02.00]x", 62000},
        {"[12:00.00]x", 720000},
        {"[ 00:07.00 ]x", 7000},
        {"   [00:03.00]x", 3000},
        {"[00:60.00]x", std::nullopt},
        {"[00:123]x", std::nullopt},
        {"[0a:12.00]x", std::nullopt},
        {"[00:12.]x", std::nullopt},
        {"[00:12.3a]x", std::nullopt},
        {"[-1:12.00]x", std::nullopt},
        {"[:12.00]x", std::nullopt},
        {"[00:12.34 x", std::nullopt},
        {"x [00:12.34]", std::nullopt},
        {"[ti:00:12.34]x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        const Lines got = Parse(QString::fromUtf8(c.line));
        if (c.ms) {
            ASSERT_EQ(got.size(), 1u) << c.line;
            EXPECT_EQ(got[0].first, *c.ms) << c.line;
            EXPECT_EQ(got[0].second, QStringLiteral("x")) << c.line;
        } else {
            EXPECT_TRUE(got.empty()) << c.line;
        }
    }
}

TEST(LrcParsing, SeveralTagsOnALineSortedWithEqualTimesInFileOrder)
{
    // Each of CR LF, LF and a bare CR ends a line.
    const QString text = QStringLiteral("[00:20.00]C\r\n"
                                        "[00:05.00][00:30.00] [00:10.00]A  \n"
                                        "[00:10.00]B\r"
                                        "[00:01.00]\r\n"
                                        "[00:40.00][xx]tail [00:50.00]\r\n"
                                        "no tag at all\r\n");
    // Lines are sorted by time, and the two at 10000 keep file order, A before B. One line with
    // three tags gives A three times, trimmed. A tag with no text still makes a line. An unknown
    // tag stops the tag run, so the rest, including [00:50.00], is plain text. A line with no tag
    // gives nothing.
    const Lines want = {{1000, ""},
                        {5000, "A"},
                        {10000, "A"},
                        {10000, "B"},
                        {20000, "C"},
                        {30000, "A"},
                        {40000, "[xx]tail [00:50.00]"}};
    EXPECT_EQ(Parse(text), want);
}

TEST(LrcParsing, OffsetAndInformationTags)
{
    struct Case {
        const char *text;
        qint64 offset;
    };
    // The key's case does not matter, the sign is optional and spaces are trimmed. A value that is
    // not a number gives 0, and the first offset wins: 300, not 900.
    const Case cases[] = {
        {"[offset:500]", 500},
        {"[offset:+500]", 500},
        {"[OFFSET:-1500]", -1500},
        {"[offset: 250 ]", 250},
        {"[offset:abc]", 0},
        {"[offset:]", 0},
        {"[offset:300]\r\n[offset:900]", 300},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LRC::ParseLrcText(QString::fromUtf8(c.text)).offset, c.offset) << c.text;

    // Keys are stored in lower case. The value keeps everything after the first colon, and an
    // empty value still records the key. A time tag after an information tag on the same line
    // still makes a line.
    const LRC::Parsed p = LRC::ParseLrcText(
        QStringLiteral("[ti:Song: the Title]\r\n[AR:Singer]\r\n[al:]\r\n[by:someone][00:01.00]first\r\n"));
    EXPECT_EQ(p.info.value("ti"), QStringLiteral("Song: the Title"));
    EXPECT_EQ(p.info.value("ar"), QStringLiteral("Singer"));
    EXPECT_TRUE(p.info.contains("al"));
    EXPECT_EQ(p.info.value("by"), QStringLiteral("someone"));
    ASSERT_EQ(p.lines.size(), 1u);
    EXPECT_EQ(p.lines[0].text, QStringLiteral("first"));
}

TEST_F(LrcDisplay, LoadsCodePage936AndGivesThePathBackAsPassed)
{
    const QString chinese = QStringLiteral("\u6708\u4eae\u4ee3\u8868\u6211\u7684\u5fc3");
    const QString path = WriteLrc("a.lrc", {"[ti:\u6708\u4eae]", "[offset:-500]", "[00:02.00]" + chinese,
                                            "[00:01.00]\u7b2c\u4e00\u53e5"});
    EXPECT_TRUE(lrc->LoadLrcFile(path));
    EXPECT_EQ(lrc->LoadedFile(), path);
    // The offset of -500 is read but not applied to line times, which stay at 1000 and 2000,
    // sorted ahead of file order.
    EXPECT_EQ(Shown(), (Lines{{1000, QStringLiteral("\u7b2c\u4e00\u53e5")}, {2000, chinese}}));
    // InfoTag finds "ti" when asked for "TI".
    EXPECT_EQ(lrc->InfoTag("TI"), QStringLiteral("\u6708\u4eae"));
    EXPECT_EQ(lrc->FileOffset(), -500);
    EXPECT_FALSE(lrc->ShowingMessage());

    // The program writes its paths with "\"; the display opens them and answers
    // with the very text it was given.
    QString backslashed = path;
    backslashed.replace(u'/', u'\\');
    EXPECT_TRUE(lrc->LoadLrcFile(backslashed));
    EXPECT_EQ(lrc->LoadedFile(), backslashed);
    EXPECT_EQ(lrc->LineCount(), 2);
}

TEST_F(LrcDisplay, DamagedBytesStillLoadTheRest)
{
    QByteArray bytes = rt::ToCP936(QStringLiteral("[00:01.00]\u4f60\u597d\r\n[00:02.00]"));
    // These bytes do not decode, yet the line survives, holding replacement characters before "
    // bad".
    bytes += QByteArray("\xFF\x81 bad", 6);
    bytes += rt::ToCP936(QStringLiteral("\r\n[00:03.00]\u518d\u89c1\r\n"));
    // The cut tag gives no time, so it adds no line; three lines remain.
    bytes += QByteArray("\x00\x00[00:0", 7); // cut off mid-tag
    const QString path = WriteBytes(dir, "bad.lrc", bytes);
    ASSERT_TRUE(lrc->LoadLrcFile(path));
    ASSERT_EQ(lrc->LineCount(), 3);
    EXPECT_EQ(lrc->LineText(0), QStringLiteral("\u4f60\u597d"));
    EXPECT_TRUE(lrc->LineText(1).endsWith(QStringLiteral(" bad")));
    EXPECT_TRUE(lrc->LineText(1).contains(QChar(0xFFFD)));
    EXPECT_EQ(lrc->LineText(2), QStringLiteral("\u518d\u89c1"));

    // A file written as UTF-8 with a byte order mark reads as UTF-8.
    const QString utf8 = WriteBytes(dir, "u.lrc", "\xEF\xBB\xBF[00:01.00]\xE4\xBD\xA0\xE5\xA5\xBD\r\n");
    ASSERT_TRUE(lrc->LoadLrcFile(utf8));
    EXPECT_EQ(lrc->LineText(0), QStringLiteral("\u4f60\u597d"));
}

TEST_F(LrcDisplay, ReadsAFileUpToSixteenMegabytes)
{
    // 16 MiB is 16777216 bytes. The filler makes the "last" line end exactly at that size, and
    // everything after is dropped, so two lines are read, not three.
    const qsizetype limit = 16 * 1024 * 1024;
    QByteArray bytes = "[00:01.00]first\r\n";
    const QByteArray last = "\r\n[00:02.00]last";
    bytes += QByteArray(limit - bytes.size() - last.size(), ' ');
    bytes += last; // ends exactly at the limit
    bytes += "\r\n[00:03.00]past the limit\r\n";
    ASSERT_TRUE(lrc->LoadLrcFile(WriteBytes(dir, "big.lrc", bytes)));
    ASSERT_EQ(lrc->LineCount(), 2);
    EXPECT_EQ(lrc->LineText(1), QStringLiteral("last"));
}

TEST_F(LrcDisplay, LoadedFileAfterMessageClearAndFailedLoad)
{
    const QString path = WriteLrc("b.lrc", {"[00:01.00]one"});
    ASSERT_TRUE(lrc->LoadLrcFile(path));

    // A CR LF splits the message into two lines, and the leading spaces are kept.
    lrc->ShowMessage(QStringLiteral("       \u81ea\u52a8\u4e0b\u8f7d\r\n\u5f00\u542f\u4f4d\u7f6e"));
    // Showing a message drops the loaded file and its lines.
    EXPECT_EQ(lrc->LoadedFile(), QString());
    EXPECT_TRUE(lrc->ShowingMessage());
    EXPECT_EQ(lrc->MessageLines(), (QStringList{QStringLiteral("       \u81ea\u52a8\u4e0b\u8f7d"),
                                                QStringLiteral("\u5f00\u542f\u4f4d\u7f6e")}));
    EXPECT_EQ(lrc->LineCount(), 0);
    // Positions are passed as text, in seconds.
    lrc->ShowAtTime("1.0"); // nothing to follow under a message
    EXPECT_EQ(lrc->CurrentLine(), -1);

    ASSERT_TRUE(lrc->LoadLrcFile(path));
    EXPECT_FALSE(lrc->ShowingMessage());
    lrc->ClearLyrics();
    EXPECT_EQ(lrc->LoadedFile(), QString());
    EXPECT_EQ(lrc->LineCount(), 0);
    EXPECT_FALSE(lrc->ShowingMessage());

    ASSERT_TRUE(lrc->LoadLrcFile(path));
    // A failed load drops the previous file too, rather than keeping it.
    EXPECT_FALSE(lrc->LoadLrcFile(dir.filePath("missing.lrc")));
    EXPECT_EQ(lrc->LoadedFile(), QString());
    EXPECT_EQ(lrc->LineCount(), 0);
    EXPECT_FALSE(lrc->LoadLrcFile(QString()));
}

TEST_F(LrcDisplay, ShowAtTimePicksTheLastLineNotAfterThePosition)
{
    // The 12.35 line sorts between 12.30 and 12.40, giving indices a 0, b 1, between 2, c 3, d 4.
    // So "12.4" picks 3 and "80.0" picks 4. Positions that are negative, zero, or not numbers pick
    // none.
    ASSERT_TRUE(lrc->LoadLrcFile(WriteLrc("t.lrc", {"[00:01.00]a", "[00:12.30]b", "[00:12.40]c", "[01:20.00]d",
                                                    "[00:12.35]between"})));
    lrc->hide(); // no glide: the scroll lands at once
    struct Case {
        const char *at;
        int line;
    };
    const Case cases[] = {{"0.9", -1}, {"1.0", 0},   {"12.2", 0},  {"12.3", 1}, {"12.4", 3}, {"79.9", 3},
                          {"80.0", 4}, {"999.0", 4}, {"-0.5", -1}, {"abc", -1}, {"12.3", 1}, {"0", -1}};
    for (const Case &c : cases) {
        lrc->ShowAtTime(QString::fromLatin1(c.at));
        EXPECT_EQ(lrc->CurrentLine(), c.line) << c.at;
        const int centred = std::max(c.line, 0);
        EXPECT_DOUBLE_EQ(lrc->ScrollPosition(), centred * lrc->LineHeight() + lrc->LineHeight() / 2.0) << c.at;
    }
}

TEST_F(LrcDisplay, GlidesToTheCurrentLineWhileShown)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("[00:%1.00]line %1").arg(i, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(lrc->LoadLrcFile(WriteLrc("g.lrc", lines)));
    ASSERT_TRUE(lrc->isVisible());
    const double lh = lrc->LineHeight();
    lrc->ShowAtTime("2.0");
    EXPECT_DOUBLE_EQ(lrc->ScrollTarget(), 2.5 * lh);
    EXPECT_LT(lrc->ScrollPosition(), lrc->ScrollTarget()); // on its way, not there yet
    // qWaitFor runs events, so the glide advances. Exact equality means the glide must land
    // exactly on its target.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lrc->ScrollPosition() == lrc->ScrollTarget(); }, 5000));
    // A jump far beyond the view does not glide.
    lrc->ShowAtTime("39.0");
    EXPECT_DOUBLE_EQ(lrc->ScrollPosition(), 39.5 * lh);
}

TEST_F(LrcDisplay, ColoursAlignmentAndFontReadBack)
{
    EXPECT_EQ(lrc->ForeColor(), rt::RGB(76, 97, 143));
    EXPECT_EQ(lrc->BackColor(), rt::RGB(241, 249, 252));
    EXPECT_EQ(lrc->ShowColor(), rt::RGB(38, 100, 199));
    EXPECT_EQ(lrc->Alignment(), 0);
    lrc->setForeColor(rt::RGB(1, 2, 3));
    lrc->setBackColor(rt::RGB(4, 5, 6));
    lrc->setShowColor(rt::RGB(7, 8, 9));
    EXPECT_EQ(lrc->ForeColor(), rt::RGB(1, 2, 3));
    EXPECT_EQ(lrc->BackColor(), rt::RGB(4, 5, 6));
    EXPECT_EQ(lrc->ShowColor(), rt::RGB(7, 8, 9));
    // The alignment is clamped to -1..1, so 2 reads back as 1 and -7 as -1.
    for (auto [set, got] : {std::pair{-1, -1}, {0, 0}, {1, 1}, {2, 1}, {-7, -1}}) {
        lrc->setAlignment(set);
        EXPECT_EQ(lrc->Alignment(), got) << set;
    }

    // The current line is drawn in ShowColor on BackColor.
    ASSERT_TRUE(lrc->LoadLrcFile(WriteLrc("c.lrc", {"[00:01.00]\u2588\u2588\u2588\u2588 HHHH"})));
    lrc->setShowColor(rt::RGB(255, 0, 0));
    lrc->ShowAtTime("1.0");
    const QImage shot = lrc->grab().toImage();
    bool red = false;
    for (int y = 0; y < shot.height() && !red; ++y)
        for (int x = 0; x < shot.width() && !red; ++x)
            red = shot.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
    // The corner pixel shows the background colour set above.
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(4, 5, 6));

    const int before = lrc->LineHeight();
    lrc->setFontSize(30);
    EXPECT_GT(lrc->LineHeight(), before);
    EXPECT_DOUBLE_EQ(lrc->ScrollPosition(), lrc->LineHeight() / 2.0);
}

TEST_F(LrcDisplay, DraggingTheLyricsAsksToSeekToTheLineInTheMiddle)
{
    ASSERT_TRUE(lrc->LoadLrcFile(WriteLrc("d.lrc", {"[00:01.00]a", "[00:02.50]b", "[00:04.00]c", "[00:05.25]d",
                                                    "[00:07.00]e", "[00:09.00]f"})));
    lrc->hide();
    std::vector<double> seeks;
    std::vector<double> downs;
    lrc->SeekRequest = [&](double s) { seeks.push_back(s); };
    // Only the y argument is recorded.
    lrc->MouseDown = [&](int, int, double, double y) { downs.push_back(y); };
    const double lh = lrc->LineHeight();
    const QPointF start(50, 200);

    // A click that hardly moves is no drag.
    Mouse(lrc.get(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    Mouse(lrc.get(), QEvent::MouseMove, start + QPointF(0, 2), Qt::NoButton, Qt::LeftButton);
    Mouse(lrc.get(), QEvent::MouseButtonRelease, start + QPointF(0, 2), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(seeks.empty());
    ASSERT_EQ(downs.size(), 1u);
    // The 200-pixel y arrives as 200 × 15 = 3000.
    EXPECT_DOUBLE_EQ(downs[0], 200 * 15.0); // mouse handlers still get twips

    // Up by three lines: line 3 comes to the middle; the player follows the position
    // it is told, which the display does not move while it is held.
    Mouse(lrc.get(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Dragging up three line heights brings index 3, at 5.25 s, to the middle.
    Mouse(lrc.get(), QEvent::MouseMove, start - QPointF(0, 3 * lh), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(lrc->Dragging());
    lrc->ShowAtTime("1.0");
    // While the drag is held, a new position does not move the scroll from 3.5 line heights.
    EXPECT_DOUBLE_EQ(lrc->ScrollPosition(), 3.5 * lh);
    Mouse(lrc.get(), QEvent::MouseButtonRelease, start - QPointF(0, 3 * lh), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_DOUBLE_EQ(seeks[0], 5.25);
    EXPECT_FALSE(lrc->Dragging());

    // Past either end the drag stops at the first or last line.
    Mouse(lrc.get(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    Mouse(lrc.get(), QEvent::MouseMove, start - QPointF(0, 40 * lh), Qt::NoButton, Qt::LeftButton);
    Mouse(lrc.get(), QEvent::MouseButtonRelease, start - QPointF(0, 40 * lh), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(seeks.size(), 2u);
    // Forty lines up stops at the last line, index 5, at 9.0 s.
    EXPECT_DOUBLE_EQ(seeks[1], 9.0);

    // Without a seek the next position brings the current line back to the middle.
    lrc->ShowAtTime("2.5");
    EXPECT_DOUBLE_EQ(lrc->ScrollPosition(), 1.5 * lh);

    // The right button does not drag.
    Mouse(lrc.get(), QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
    Mouse(lrc.get(), QEvent::MouseMove, start + QPointF(0, 3 * lh), Qt::NoButton, Qt::RightButton);
    Mouse(lrc.get(), QEvent::MouseButtonRelease, start + QPointF(0, 3 * lh), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(seeks.size(), 2u);
}

TEST_F(LrcDisplay, AsksForWidthAfterEveryFileAndForAWideMessage)
{
    std::vector<int> asked;
    lrc->WidthRequest = [&](int w) {
        asked.push_back(w);
        // Widens when asked for more than the current width, and otherwise returns to 4635.
        lrc->setWidth(w > lrc->Width() ? w : 4635); // as the lyrics window gives it
    };
    const QString wide = QStringLiteral("[00:01.00]") + QString(60, QChar(0x6C34));
    ASSERT_TRUE(lrc->LoadLrcFile(WriteLrc("w.lrc", {"[00:00.50]short", wide})));
    ASSERT_EQ(asked.size(), 1u);
    const int textTwips = QFontMetrics(lrc->font()).horizontalAdvance(QString(60, QChar(0x6C34))) * 15;
    // The request is wider than both the current width and the text's width in twips (pixels ×
    // 15), leaving room around the text.
    EXPECT_GT(asked[0], std::max(4635, textTwips));
    EXPECT_EQ(asked[0], lrc->WantedWidth());

    // A file whose lines fit asks too, for less, so that the host narrows again.
    ASSERT_TRUE(lrc->LoadLrcFile(WriteLrc("n.lrc", {"[00:00.50]short"})));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], lrc->WantedWidth());
    EXPECT_LT(asked[1], 4635);
    EXPECT_EQ(lrc->Width(), 4635);

    // A message asks only when a line does not fit.
    lrc->ShowMessage(QStringLiteral("Chartwave"));
    // The short message fits, so no request is made.
    EXPECT_EQ(asked.size(), 2u);
    lrc->ShowMessage(QString(60, QChar(0x6C34)));
    EXPECT_EQ(asked.size(), 3u);

    // Never wider than the screen can hold with the window's border.
    lrc->setWidth(1000);
    ASSERT_TRUE(lrc->LoadLrcFile(WriteLrc("huge.lrc", {QStringLiteral("[00:01.00]") + QString(3000, u'W')})));
    ASSERT_EQ(asked.size(), 4u);
    // The cap is 1024 × 15 − 180 = 15180 twips.
    EXPECT_EQ(asked[3], 1024 * 15 - 180);
}
